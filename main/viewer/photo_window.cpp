// The photo window's records, its opening (which first sends files of a configured kind to
// their program and movies to the player), its splitters and its closing.
#include "main/viewer/photo_window.h"
#include "main/albumcommands/frame_ops.h"
#include "main/albumwindow/album_bks_services.h"
#include "main/albumwindow/album_geometry.h"
#include "main/shelfwindow/shelf_layout.h"
#include "main/shelfwindow/shelf_window.h"
#include "main/startup/app_log.h"
#include "main/startup/globals.h"
#include "main/startup/table_class.h"
#include "main/startup/launchers.h"
#include "main/entry/media_playback.h"
#include "main/startup/media_types.h"
#include "main/startup/message_boxes.h"
#include "main/storage/abm_wnd.h"
#include "main/viewer/album_loader.h"
#include "main/viewer/image_copy.h"
#include "main/viewer/img_wnd.h"
#include "main/viewer/viewer_services.h"
#include "platform/Corvell/album_files.h"
#include "platform/Corvell/corvell.h"
#include "platform/Corvell/picture_ops.h"
#include "platform/Corvell/pictures.h"
#include <cwchar>
#include <new>
#include <vector>

namespace {

// Never destroyed: the photo-window thread may still read it while the program exits.
std::vector<PHOTO_WND *> &s_photos = *new std::vector<PHOTO_WND *>;
wchar_t s_pendingPath[MAX_PATH];
int s_pendingAbm = -1;
int s_pendingFrame;  // the frame whose rotation turns the picture
bool s_inDestroy;

void Trace(const wchar_t *who, const wchar_t *text) { WriteDebugTrace(who, text); }

// The photo-window thread: it visits one window every 10 ms and closes an animated one whose
// file has gone. It reads the records only inside its lock, and they change only while it is
// suspended. It runs until the program ends.
MY_THREAD s_thread;
bool s_threadReady;
HBITMAP s_panelBitmap;
size_t s_nextVisit;

void VisitNextPhoto(MY_THREAD *, void *)
{
    if (s_photos.empty()) return;
    if (s_nextVisit >= s_photos.size()) s_nextVisit = 0;
    PHOTO_WND *p = s_photos[s_nextVisit];
    if (p->hWnd && p->bAnimation && p->pDib && IsItTheTimeToRedrawAnimation(p->pDib) && CheckFileExistence(p->szFile) != 1)
        PostMessageW(p->hWnd, WM_CLOSE, 0, 0);
    ++s_nextVisit;
}

int PhotoThreadProc(MY_THREAD *t) { return RunMyThreadSteps(t, VisitNextPhoto, nullptr, 10); }

// Once per run: the thread's body and the multi-page panel picture.
bool InitPhotoWindowThread()
{
    if (s_threadReady) return true;
    s_thread.pfnBody = PhotoThreadProc;
    s_panelBitmap = GetBitmapFromRawDataRes(g.hInst, L"MPIMGCPL");
    s_threadReady = s_panelBitmap != nullptr;
    return s_threadReady;
}

int MakePhotoWindow(const wchar_t *path, int nAbm, int nFrame);

const wchar_t *PhotoClass() { return g.szClsPhoto[0] ? g.szClsPhoto : L"ORVANTE_photo"; }

bool IsMovieKind(unsigned kind) { return kind == 59 || kind == 4097 || kind == 4098 || kind == 4101; }

std::wstring ConfiguredProgram(unsigned kind, const wchar_t *path) { return GetPhotoProgram(kind, path); }

// A program that exists, or a bare name that the search path finds.
bool ProgramFound(const std::wstring &program)
{
    if (CheckFileExistence(program.c_str()) == 1) return true;
    if (program.find_first_of(L"\\/:") != std::wstring::npos) return false;
    wchar_t found[MAX_PATH];
    return SearchPathW(nullptr, program.c_str(), nullptr, MAX_PATH, found, nullptr) != 0;
}

ABM_WND *TreeAlbum() { return g_tvFrame.nSelAbm >= 0 ? ShelfAlbum(g_tvFrame.nSelAbm) : nullptr; }

void *TurnedByFrame(void *dib, const ABM_WND *a, int nFrame)
{
    if (!dib || !a || !a->lpFrame || nFrame < 0 || nFrame >= a->nNum) return dib;
    const int degrees = a->lpFrame[nFrame].nRotation % 360;
    if (!degrees) return dib;
    if (void *turned = RotateDib(dib, degrees * 100, RGB(255, 255, 255))) {
        FreePtr(&dib);
        return turned;
    }
    return dib;
}

// The file lies in the program's temporary folder.
// Destroys the image windows showing the file of the album (or loose, -1), the last one first:
// each one's going closes up the array.
void CloseImageWindowsOf(int nAbm, const wchar_t *path)
{
    for (int i = GetImgWndCount() - 1; i >= 0; --i) {
        const IMG_WND *r = GetImgWnd(i);
        if (r && r->nAbm == nAbm && !wcscmp(r->szFile, path)) DestroyWindow(r->hWnd);
    }
}

bool InTempFolder(const wchar_t *path)
{
    const size_t n = wcslen(g.szTempDir);
    return n && !_wcsnicmp(path, g.szTempDir, n);
}

LRESULT PhotoMsgCreate(HWND hwnd, UINT, WPARAM, LPARAM)
{
    Trace(L"PhotoMsgCreate", L"in");
    auto *p = static_cast<PHOTO_WND *>(AllocPtr(sizeof(PHOTO_WND)));
    if (!p) {
        ShowErrorMessage(hwnd, 1602);
        return -1;
    }
    p->hWnd = hwnd;
    lstrcpynW(p->szFile, s_pendingPath, MAX_PATH);
    s_pendingPath[0] = 0;
    HCURSOR old = SetCursor(LoadCursorW(nullptr, IDC_WAIT));
    if (s_pendingAbm != -1) StopAlbumThread(ShelfAlbum(s_pendingAbm));
    p->pDib = LoadDibFromFile(p->szFile, &p->bAnimation, nullptr);
    if (!p->pDib) {
        SetCursor(old);
        FreePtr(&p);
        ShowErrorMessage(hwnd, 1626);
        BringWindowToTop(hwnd);
        return -1;
    }
    p->pDib = TurnedByFrame(p->pDib, s_pendingAbm >= 0 ? ShelfAlbum(s_pendingAbm) : nullptr, s_pendingFrame);
    // The window's large icon is the picture.
    SetImageWindowIcon(hwnd, p->pDib);
    SetCursor(old);
    p->nAbm = s_pendingAbm;
    ABM_WND *a = s_pendingAbm >= 0 ? ShelfAlbum(s_pendingAbm) : nullptr;
    p->nAbmKind = a ? unsigned(a->nAbmKind) : 0;
    try {
        s_photos.push_back(p);
    } catch (const std::bad_alloc &) {
        FreePtr(&p->pDib);
        FreePtr(&p);
        ShowErrorMessage(hwnd, 1602);
        BringWindowToTop(hwnd);
        return -1;
    }
    // Only a window that is kept is linked: an album waiting for a window on its multi-frame image
    // file takes this one.
    for (int i = 0; i < g.nAbm; ++i) {
        ABM_WND *m = ShelfAlbum(i);
        if (m && m->hWnd && m->bWaitMultiImg && !_wcsicmp(m->szMultiImgFile, p->szFile)) {
            m->hwndMultiImg = hwnd;
            break;
        }
    }
    BringWindowToTop(hwnd);
    Trace(L"PhotoMsgCreate", L"out");
    return 0;
}

void PlacePanes(const PHOTO_WND *p, int w, int h)
{
    RECT rc;
    GetClientRect(p->hWnd, &rc);
    const int W = rc.right, H = rc.bottom;
    if (p->hDtlImg) MoveWindow(p->hDtlImg, 0, 0, w, h, TRUE);
    if (p->hDtlTxt) MoveWindow(p->hDtlTxt, w + 4, 0, W - w - 4, h, TRUE);
    if (p->hDtlLst) MoveWindow(p->hDtlLst, 0, h + 2, W, H - h - 2, TRUE);
}

SIZE ImagePaneSize(const PHOTO_WND *p)
{
    RECT r = {};
    if (p->hDtlImg) GetWindowRect(p->hDtlImg, &r);
    return SIZE{r.right - r.left, r.bottom - r.top};
}

LRESULT PhotoMsgSize(HWND hwnd, UINT, WPARAM wp, LPARAM)
{
    PHOTO_WND *p = FindPhotoWndRec(hwnd);
    if (!p || wp == SIZE_MINIMIZED) return 0;
    const SIZE s = ImagePaneSize(p);
    PlacePanes(p, s.cx, s.cy);
    return 0;
}

// The cursor over the band from the image pane's bottom edge to two pixels below it: the
// splitter above the strip.
bool OnStripSplitter(const PHOTO_WND *p)
{
    POINT cur;
    GetCursorPos(&cur);
    RECT r = {};
    if (p->hDtlImg) GetWindowRect(p->hDtlImg, &r);
    return cur.y >= r.bottom && cur.y <= r.bottom + 2;
}

HCURSOR SplitCursor(bool vertical)
{
    HCURSOR c = ProgramCursor(vertical ? CUR_SPLITV : CUR_SPLITH);
    return c ? c : LoadCursorW(nullptr, vertical ? IDC_SIZENS : IDC_SIZEWE);
}

LRESULT PhotoMsgMousemove(HWND hwnd, UINT, WPARAM, LPARAM)
{
    if (PHOTO_WND *p = FindPhotoWndRec(hwnd)) SetCursor(SplitCursor(OnStripSplitter(p)));
    return 0;
}

LRESULT PhotoMsgLbuttondown(HWND hwnd, UINT, WPARAM, LPARAM)
{
    PHOTO_WND *p = FindPhotoWndRec(hwnd);
    if (!p) return 0;
    POINT press;
    GetCursorPos(&press);
    const SIZE s = ImagePaneSize(p);
    const bool strip = OnStripSplitter(p);
    SetCapture(hwnd);
    MSG m;
    for (;;) {
        SetCursor(SplitCursor(strip));
        // The panes follow the cursor once more on the pass that takes the release, so that a
        // quick drag still ends where the button was let go.
        const bool released = PeekMessageW(&m, nullptr, WM_LBUTTONUP, WM_LBUTTONUP, PM_REMOVE);
        // A lost capture ends the drag too.
        if (!released && GetCapture() != hwnd) break;
        while (PeekMessageW(&m, nullptr, WM_PAINT, WM_PAINT, PM_REMOVE)) DispatchMessageW(&m);
        POINT cur;
        GetCursorPos(&cur);
        RECT rc;
        GetClientRect(hwnd, &rc);
        if (strip) {
            int h = s.cy + (cur.y - press.y);
            h = h < 0 ? 0 : (h > rc.bottom - 2 ? rc.bottom - 2 : h);
            PlacePanes(p, s.cx, h);
        } else {
            int w = s.cx + (cur.x - press.x);
            w = w < 0 ? 0 : (w > rc.right - 4 ? rc.right - 4 : w);
            PlacePanes(p, w, s.cy);
        }
        if (released) break;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
    }
    ReleaseCapture();
    InvalidateRect(hwnd, nullptr, FALSE);
    return 0;
}

LRESULT PhotoMsgKeydown(HWND hwnd, UINT, WPARAM wp, LPARAM)
{
    if (wp == VK_ESCAPE) PostMessageW(hwnd, WM_CLOSE, 0, 0);
    return 0;
}

LRESULT PhotoMsgDestroy(HWND hwnd, UINT, WPARAM, LPARAM)
{
    if (s_inDestroy) return 0;
    s_inDestroy = true;
    Trace(L"PhotoMsgDestroy", L"in");
    PHOTO_WND *p = FindPhotoWndRec(hwnd);
    if (p) {
        if (!g.bViewer && p->nAbmKind == 0 && InTempFolder(p->szFile) && CheckFileExistence(p->szFile) == 1 &&
            ShowQuestion(hwnd, 2019))
            SaveImageAs(hwnd, p->pDib, p->szFile, nullptr, 1);
        if (s_thread.hThread) SuspendMyThread(&s_thread);
        // The image windows opened on the photo or one of its drawings go with it.
        CloseImageWindowsOf(p->nAbm, p->szFile);
        for (int k = p->nDrawNum - 1; k >= 0; --k) CloseImageWindowsOf(p->nAbm, p->pDraws[k].szFile);
        FreePhotoDrawings(p);
        FreePtr(&p->pDib);
        p->bAnimation = 0;
        // The album window turns to the photo's spread with its frame focused.
        ABM_WND *a = p->nAbm >= 0 ? ShelfAlbum(p->nAbm) : nullptr;
        if (a && a->hWnd && a->lpFrame && p->nFrame >= 0 && p->nFrame < a->nNum && a->nFocus != p->nFrame) {
            a->nFocus = p->nFrame;
            a->nPageAtom = GetPageTopFrame(a, p->nFrame);
            InvalidateRect(a->hWnd, nullptr, TRUE);
        }
        // No album keeps this window as the one showing its multi-frame file.
        for (int i = 0; i < g.nAbm; ++i)
            if (ABM_WND *m = ShelfAlbum(i); m && m->hwndMultiImg == hwnd) m->hwndMultiImg = nullptr;
        for (size_t i = 0; i < s_photos.size(); ++i)
            if (s_photos[i] == p) {
                s_photos.erase(s_photos.begin() + long(i));
                break;
            }
        FreePtr(&p);
        if (s_photos.empty())
            if (HWND scope = GetScopeWindow()) ShowWindow(scope, SW_HIDE);
        if (s_thread.hThread) ResumeMyThread(&s_thread);
    }
    s_inDestroy = false;
    Trace(L"PhotoMsgDestroy", L"out");
    return 0;
}

constexpr MSG_HANDLER kPhotoTable[] = {
    {WM_CREATE, PhotoMsgCreate},       {WM_SIZE, PhotoMsgSize},       {WM_LBUTTONDOWN, PhotoMsgLbuttondown},
    {WM_MOUSEMOVE, PhotoMsgMousemove}, {WM_KEYDOWN, PhotoMsgKeydown}, {WM_DESTROY, PhotoMsgDestroy},
    {0, nullptr},
};

bool RegisterPhotoClass()
{
    // The mouse waits while a command chosen on the command sheet is on its way.
    return RegisterTableClassOnce(PhotoClass(), CS_OWNDC | CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW, nullptr,
                                  HBRUSH(COLOR_BTNFACE + 1),
                                  TABLE_CLASS{kPhotoTable, MouseWhileSheetCommandPending, true, nullptr});
}

// A photo window already showing exactly this path comes forward.
bool BringExisting(const wchar_t *path)
{
    for (PHOTO_WND *p : s_photos)
        if (!wcscmp(p->szFile, path)) {
            if (IsIconic(p->hWnd)) ShowWindow(p->hWnd, SW_RESTORE);
            SetForegroundWindow(p->hWnd);
            return true;
        }
    return false;
}

} // namespace

int GetPhotoProgramKey(unsigned kind, const wchar_t *path, bool jpeg)
{
    if (IsMovieKind(kind) && kind != 4101) {
        const wchar_t *ext = GetFileExtension(path);
        if (!_wcsicmp(ext, L"avi")) return 26;
        if (!_wcsicmp(ext, L"mov")) return 28;
        if (!_wcsicmp(ext, L"mpeg") || !_wcsicmp(ext, L"mpg")) return 36;
        if (!_wcsicmp(ext, L"wmv")) return 38;
        if (!_wcsicmp(ext, L"asf")) return 39;
        return 27;
    }
    if (jpeg) return 3;
    static const struct {
        unsigned kind;
        int key;
    } kKeys[] = {{1, 5},   {4, 8},   {5, 15},  {6, 1},   {14, 12}, {74, 12}, {15, 14}, {16, 11}, {50, 24},
                 {51, 18}, {52, 20}, {53, 19}, {54, 16}, {55, 17}, {56, 13}, {57, 6},  {66, 21}, {67, 21},
                 {68, 21}, {69, 22}, {70, 22}, {71, 23}, {72, 23}, {73, 23}, {75, 9},  {76, 10}, {80, 25},
                 {4096, 7}};
    for (const auto &k : kKeys)
        if (k.kind == kind) return k.key;
    return 0;
}

const wchar_t *GetPhotoProgram(unsigned kind, const wchar_t *path)
{
    const bool movie = kind == 59 || kind == 4097 || kind == 4098;
    auto set = [](int key) { return key > 0 && key < KANREN_COUNT && g.set.Kanren[key][0]; };
    if (movie) {
        const int key = GetPhotoProgramKey(kind, path, false);
        return g.set.Kanren[set(key) ? key : 27];
    }
    // The rows are taken in order, each when its program is set: a JPEG kind with a row of its
    // own falls to that row when the JPEG program is not set.
    if (IsJpegFormat(int(kind)) && set(3)) return g.set.Kanren[3];
    const int key = GetPhotoProgramKey(kind, path, false);
    return g.set.Kanren[set(key) ? key : 0];
}

int GetPhotoWndCount() { return int(s_photos.size()); }
PHOTO_WND *GetPhotoWnd(int i) { return i >= 0 && i < int(s_photos.size()) ? s_photos[size_t(i)] : nullptr; }

PHOTO_WND *FindPhotoWndRec(HWND hwnd)
{
    for (PHOTO_WND *p : s_photos)
        if (p->hWnd == hwnd) return p;
    return nullptr;
}

int GetPhotoWndIndex(const PHOTO_WND *rec)
{
    for (size_t i = 0; i < s_photos.size(); ++i)
        if (s_photos[i] == rec) return int(i);
    return -1;
}

void ClosePhotoWindows(const wchar_t *folder)
{
    const size_t n = folder ? wcslen(folder) : 0;
    for (int i = int(s_photos.size()) - 1; i >= 0; --i) {
        if (i >= int(s_photos.size())) continue;
        PHOTO_WND *p = s_photos[size_t(i)];
        if (!folder || !_wcsnicmp(p->szFile, folder, n)) SendMessageW(p->hWnd, WM_CLOSE, 0, 0);
    }
}

int CreatePhotoWindow(HWND owner, const wchar_t *path, int nAbm, int nFrame, int, int)
{
    Trace(L"CreatePhotoWindow", L"in");
    ABM_WND *a = nAbm >= 0 ? ShelfAlbum(nAbm) : nullptr;
    if (a) {
        if (a->lpFrame && nFrame >= 0 && nFrame < a->nNum && path) {
            ABM_FRAME &f = a->lpFrame[nFrame];
            if (!IsCorrectImgTime(f.szShootDate)) ImageTimeStr(path, f.szShootDate);
        }
        StopAlbumThread(a);
    }
    if (!path || CheckFileExistence(path) != 1) {
        ShowErrorMessage(owner, 1750);
        return 0;
    }
    unsigned kind = 0;
    for (int i = 0; i < 4 && !kind; ++i) kind = GetMediaFileType(path);
    if (!kind) {
        ShowErrorMessage(owner, 1607);
        return 0;
    }
    if (a && a->nAbmKind >= 2) return 0;
    std::wstring program = ConfiguredProgram(kind, path);
    if (!program.empty() && IsKeyFile(path)) {
        ShowInformation(owner, 1223);
        program.clear();
    }
    if (!program.empty() && ProgramFound(program)) {
        const std::wstring cmd = program + L" \"" + path + L"\"";
        const DWORD before = CalcFileCheckSum(path);
        RunProgramAndWait(owner, cmd.c_str(), SW_SHOWNORMAL);
        if (a && nFrame >= 0 && CalcFileCheckSum(path) != before) RebuildThumbs(a, nFrame);
        return 1;
    }
    if (IsMovieKind(kind)) return PlayMovie(owner, path, a, nFrame) ? 1 : 0;
    // Without an album the tree view's album and its frame are shown.
    if (g.set.ImgWndType == 2)
        return CreateZenImgWindow(owner, path, a ? a : TreeAlbum(), a ? nFrame : g_tvFrame.nFocus, g.set.FulType);
    if (BringExisting(path)) return 1;
    if (!InitPhotoWindowThread()) {
        ShowErrorMessage(owner, 1641);
        return 0;
    }
    const bool suspended = s_thread.hThread != nullptr;
    if (suspended) {
        SuspendMyThread(&s_thread);
        Trace(L"CreatePhotoWindow", L"Suspended");
    }
    const int made = MakePhotoWindow(path, nAbm, nFrame);
    {
        wchar_t out[80];
        swprintf(out, 80, L"out   %ls  g.photo.nNum:%d", made ? L"TRUE" : L"FALSE", int(s_photos.size()));
        Trace(L"CreatePhotoWindow", out);
    }
    if (suspended) ResumeMyThread(&s_thread);
    if (made && !s_thread.hThread) CreateMyThread(&s_thread);
    return made;
}

namespace {

int MakePhotoWindow(const wchar_t *path, int nAbm, int nFrame)
{
    if (!RegisterPhotoClass()) return 0;
    lstrcpynW(s_pendingPath, path, MAX_PATH);
    // Without an album the tree view's album and frame are meant; a frame given with its album
    // is taken as it is, frame 0 included.
    s_pendingAbm = nAbm != -1 ? nAbm : g_tvFrame.nSelAbm;
    s_pendingFrame = nAbm != -1 ? nFrame : g_tvFrame.nFocus;
    const int dpi = g.nDpi > 0 ? g.nDpi : 96;
    RECT work = g.rcWork;
    if (IsRectEmpty(&work)) SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    int w = 800 * dpi / 96, h = 600 * dpi / 96;
    if (w > work.right - work.left) w = work.right - work.left;
    if (h > work.bottom - work.top) h = work.bottom - work.top;
    wchar_t line[80];
    _snwprintf(line, 79, L"in. rcWorkArea:(%d:%d:%d:%d)", int(work.left), int(work.top), int(work.right), int(work.bottom));
    line[79] = 0;
    Trace(L"CreatePhotoWindow", line);
    HWND hwnd = CreateWindowExW(0, PhotoClass(), L"", WS_OVERLAPPEDWINDOW | WS_VISIBLE | WS_CLIPCHILDREN, CW_USEDEFAULT,
                                CW_USEDEFAULT, w, h, nullptr, nullptr, g.hInst, nullptr);
    PHOTO_WND *p = hwnd ? FindPhotoWndRec(hwnd) : nullptr;
    if (!p) {
        s_pendingPath[0] = 0;
        if (hwnd) DestroyWindow(hwnd);
        Trace(L"CreatePhotoWindow", L"Err  CreateWindowEx()");
        return 0;
    }
    p->nFrame = s_pendingFrame;
    CreateDtlImgWindow(p);
    CreateDtlTxtWindow(p);
    CreateDtlLstWindow(p);
    SetWindowTextW(hwnd, GetFileName(p->szFile));
    FillDtlTxtList(p, p->nAbm, p->nFrame);
    LoadPhotoDrawings(p);
    ShowWindow(hwnd, SW_SHOWNORMAL);
    UpdateWindow(hwnd);
    return 1;
}

} // namespace
