// Opening a file for viewing: the one entry that sends a file to the web browser, a frame-text
// command, the program the settings name for its kind, the movie player, the full-screen view,
// the image window already showing it, or a new image window; and the image window's class,
// its message table and its creation.
#include "main/viewer/image_window_open.h"
#include "main/albumcommands/abm_commands.h"
#include "main/albumcommands/outside_tools.h"
#include "main/albumwindow/album_bks_services.h"
#include "main/shelfwindow/shelf_window.h"
#include "main/entry/drag_drop.h"
#include "main/startup/globals.h"
#include "main/startup/table_class.h"
#include "main/startup/launchers.h"
#include "main/entry/media_playback.h"
#include "main/startup/media_types.h"
#include "main/startup/message_boxes.h"
#include "main/menus/menu_items.h"
#include "main/storage/abm_paths.h"
#include "main/storage/abm_wnd.h"
#include "main/storage/frame_sound.h"
#include "main/viewer/album_loader.h"
#include "main/viewer/img_handlers.h"
#include "main/viewer/img_paint.h"
#include "main/viewer/img_wnd.h"
#include "main/viewer/multipage_panel.h"
#include "main/viewer/photo_window.h"
#include "main/viewer/viewer_services.h"
#include "platform/Corvell/album_files.h"
#include "platform/Corvell/media_files.h"
#include "platform/Corvell/picture_ops.h"
#include "platform/Corvell/pictures.h"
#include "platform/Corvell/url_links.h"
#include "platform/scoped_handles.h"
#include "shared/phase_clock.h"
#include <string>

namespace {

// OpenImageWindow tries its destinations in a fixed order, and the first that applies ends the
// call; creating an image window comes last. CreateWindowExW sends WM_CREATE before it returns, so
// file, album and rotation travel to ImgMsgCreate through the pending fields of g_img.
// ImgMsgCreate decodes the picture, adds the window's record to the list and fits the window; its
// -1 makes the creation fail after it has shown the message itself. The frame number is added to
// the record only afterwards.
constexpr UINT kNotThere = 1750, kCannotHandle = 1607, kNoResources = 1641, kCannotShow = 1626, kNoMemory = 1602,
               kKeyNotOutside = 1223;
constexpr int kCmdOrdinaryWindow = 20655, kCmdImageOnly = 20656;

// A new message goes above the closing {0, nullptr} row.
const MSG_HANDLER kImgTable[] = {
    {WM_CREATE, ImgMsgCreate},
    {WM_SETFOCUS, ImgMsgSetfocus},
    {WM_KILLFOCUS, ImgMsgKillfocus},
    {WM_WINDOWPOSCHANGING, ImgMsgWindowposchanging},
    {WM_SIZE, ImgMsgSize},
    {WM_GETMINMAXINFO, ImgMsgGetminmaxinfo},
    {WM_PAINT, ImgMsgPaint},
    {WM_MEASUREITEM, MenuMsgMeasureitem},
    {WM_DRAWITEM, MenuMsgDrawitem},
    {WM_KEYDOWN, ImgMsgKeydown},
    {WM_KEYUP, ImgMsgKeyup},
    {WM_LBUTTONDOWN, ImgMsgLbuttondown},
    {WM_LBUTTONUP, ImgMsgLbuttonup},
    {WM_RBUTTONDOWN, ImgMsgRbuttondown},
    {WM_MOUSEMOVE, ImgMsgMousemove},
    {WM_MOUSEWHEEL, ImgMsgMousewheel},
    {WM_CAPTURECHANGED, ImgMsgCapturechanged},
    {WM_TIMER, ImgMsgTimer},
    {WM_HSCROLL, ImgMsgHscroll},
    {WM_VSCROLL, ImgMsgVscroll},
    {WM_RENDER_ABM_DRAG, RenderAbmDragData},
    {WM_COMMAND, ImgMsgCommand},
    {WM_DROPFILES, ImgMsgDropfiles},
    {WM_DESTROY, ImgMsgDestroy},
    {0, nullptr},
};

// Registration and creation both take the name from here, so they agree whether or not the
// settings text is filled.
const wchar_t *ImgClass() { return g.szClsGazo[0] ? g.szClsGazo : L"ORVANTE_gazo"; }

// While a command chosen on the menu sheet is on its way, the mouse does nothing here.
bool RegisterImgClass()
{
    // The null brush means that the system erases nothing, so the WM_PAINT handler has to cover
    // the whole client area.
    return RegisterTableClassOnce(ImgClass(), CS_OWNDC | CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW, nullptr,
                                  static_cast<HBRUSH>(GetStockObject(NULL_BRUSH)),
                                  TABLE_CLASS{kImgTable, MouseWhileSheetCommandPending, true, nullptr});
}

// The program the settings name for the file's kind; "" when none applies.
std::wstring ProgramForKind(unsigned kind, const wchar_t *path)
{
    int key = 0;
    if (!IsJpegFormat(int(kind))) {
        if (kind == 2) key = 2;
        else if (kind == 3 || kind == 17 || kind == 63 || (kind >= 85 && kind <= 88) || (kind >= 93 && kind <= 97)) key = 4;
    }
    if (!key) key = GetPhotoProgramKey(kind, path, IsJpegFormat(int(kind)) != 0);
    const bool movie = kind == 59 || kind == 4097 || kind == 4098;
    // The kind's own slot comes first, then slot 27 for movies, then the general slot 0, which may
    // be empty. Kind 3 has key 4: with Kanren[4] empty it gets Kanren[0]. The range check keeps a
    // key from GetPhotoProgramKey inside the array.
    if (key > 0 && key < KANREN_COUNT && g.set.Kanren[key][0]) return g.set.Kanren[key];
    if (movie && g.set.Kanren[27][0]) return g.set.Kanren[27];
    return g.set.Kanren[0];
}

bool ProgramFound(const std::wstring &program)
{
    if (program.empty()) return false;
    if (CheckFileExistence(program.c_str()) == 1) return true;
    // Only a bare name is looked for along the system's search path; one with a folder or drive
    // has had its chance above. No default extension is given, so a name without its extension is
    // not completed.
    if (program.find_first_of(L"\\/:") != std::wstring::npos) return false;
    wchar_t found[MAX_PATH];
    return SearchPathW(nullptr, program.c_str(), nullptr, MAX_PATH, found, nullptr) != 0;
}

// A command-line argument in double quotes as the system's argument parser reads it back: inner
// quotes escaped, backslashes before a quote doubled.
std::wstring QuotedArgument(const wchar_t *text)
{
    // Backslashes are counted and held back until the next character shows whether they must be
    // doubled. For a\"b one backslash is waiting at the quote, so three are written before it: the
    // doubled one and the quote's escape.
    std::wstring out = L"\"";
    size_t slashes = 0;
    for (const wchar_t *p = text; *p; ++p) {
        if (*p == L'\\') {
            ++slashes;
            continue;
        }
        if (*p == L'"') out.append(slashes * 2 + 1, L'\\');
        else out.append(slashes, L'\\');
        slashes = 0;
        out += *p;
    }
    out.append(slashes * 2, L'\\');
    out += L'"';
    return out;
}

// A "file:" URL of an album frame names a page inside the album's "_HTML_" folder; a name that
// would leave that folder is not followed.
bool ResolveAlbumPage(ABM_WND *a, const wchar_t *url, wchar_t *out)
{
    if (wcsncmp(url, L"file:", 5) != 0 || !a) return false;
    const wchar_t *rel = url + 5;
    // Refuses an empty name, one starting at a root, and one with a colon anywhere, such as a
    // drive letter.
    if (!*rel || rel[0] == L'\\' || rel[0] == L'/' || wcschr(rel, L':')) return false;
    // Walks the parts between slashes of either kind and refuses a part that is exactly two dots:
    // a/../b fails, while a..b passes.
    for (const wchar_t *p = rel; *p;) {
        const wchar_t *end = p + wcscspn(p, L"\\/");
        if (end - p == 2 && p[0] == L'.' && p[1] == L'.') return false;
        p = *end ? end + 1 : end;
    }
    wchar_t html[MAX_PATH];
    if (!GetAbmHtmlDir(a, html)) return false;
    wchar_t page[MAX_PATH];
    lstrcpynW(page, html, MAX_PATH);
    if (!CatPath(page, rel) || CheckFileExistence(page) != 1) return false;
    // Written only on success, so the caller's address is untouched after a refusal; `out` needs
    // room for MAX_PATH characters.
    lstrcpynW(out, page, MAX_PATH);
    return true;
}

// -1 tells the caller to go on as with any other file; 0 (no browser set) and 1 (browser run) end
// the opening.
int OpenUrlLink(HWND owner, const wchar_t *path, ABM_WND *a)
{
    wchar_t url[MAX_PATH * 2] = L"";
    if (!GetUrlFromUrlLinkFile(path, url)) return -1;  // not a link after all
    if (!g.szBrowser[0]) return 0;
    wchar_t page[MAX_PATH];
    if (ResolveAlbumPage(a, url, page)) lstrcpynW(url, page, MAX_PATH * 2);
    // The address goes to the browser as one argument, whatever it holds.
    const std::wstring cmd = QuotedArgument(g.szBrowser) + L" " + QuotedArgument(url);
    RunProgramAndWait(owner, cmd.c_str(), SW_SHOWNORMAL);
    return 1;
}

void FillFrameShootTime(ABM_WND *a, int k, const wchar_t *path)
{
    if (!a || !a->lpFrame || k < 0 || k >= a->nNum) return;
    ABM_FRAME &f = a->lpFrame[k];
    // A date that is already valid is kept; the file is asked only when the frame has none.
    if (IsCorrectImgTime(f.szShootDate)) return;
    wchar_t t[15] = {};
    // Copies the 14 characters of the time and no terminator.
    if (ImageTimeStr(path, t)) wmemcpy(f.szShootDate, t, 14);
}

// An image window already showing the file comes to the front, in the mode asked for.
bool BringExisting(const wchar_t *path, bool imageOnly)
{
    IMG_WND *rec = FindImgWndByFile(path, false);
    if (!rec) return false;
    HWND hwnd = rec->hWnd;
    if (IsIconic(hwnd)) ShowWindow(hwnd, SW_RESTORE);
    SetForegroundWindow(hwnd);
    // Sends the same command as the menu would, so the switch of mode is complete on return.
    if (bool(rec->bImageOnly) != imageOnly)
        SendMessageW(hwnd, WM_COMMAND, MAKEWPARAM(imageOnly ? kCmdImageOnly : kCmdOrdinaryWindow, 0), 0);
    return true;
}

} // namespace

void RegisterSimpleViewerClass() {}  // the image windows register their class with the first of them
void FreeSimpleViewerList() {}

// Non-zero means that the request was dealt with, not that a window exists: a link, a control
// command, an outside program and the movie player also return 1. Checks that need no decoding
// come first, and their order decides which destination wins.
int OpenImageWindow(HWND owner, const wchar_t *path, int nAbm, int nFrame, int bPlaySound, int bImageWindowOnly)
{
    if (!path || !path[0]) return 0;
    // An index outside the album array gives null, and the file is then treated as one of no
    // album.
    ABM_WND *a = nAbm >= 0 && nAbm < g.nAbm && g.lpAbm ? static_cast<ABM_WND *>(g.lpAbm) + nAbm : nullptr;
    if (a) {
        FillFrameShootTime(a, nFrame, path);
        StopAlbumThread(a);
    }
    PhaseClock checks("image window: file checks and kind");
    if (CheckFileExistence(path) != 1) {
        ShowErrorMessage(owner, kNotThere);
        return 0;
    }
    unsigned kind = 0;
    // A kind of 0 is asked for again, up to four times in all, before the file is refused.
    for (int tries = 0; tries < 4 && !kind; ++tries) kind = GetMediaFileType(path);
    checks.Stop();
    if (!kind) {
        ShowErrorMessage(owner, kCannotHandle);
        return 0;
    }
    if (kind == 4107) return 1;
    if (kind == 4103 && IsUrlLinkFile(path)) {
        const int r = OpenUrlLink(owner, path, a);
        if (r >= 0) return r;
    }
    if (kind == 4106 && a && IsCtrlFile(path)) {
        DWORD value = 0;
        if (GetCtrlFromCtrlFile(path, &value)) RunFrameControlCmdProc(a, nFrame, value);
        return 1;
    }
    // Albums of kind 2 and above stop here without a message; their links and control files have
    // been handled above.
    if (a && a->nAbmKind >= 2) return 0;

    // bImageWindowOnly passes over the outside programs and, further down, the full-screen and
    // image-only settings. Movies still go to the player.
    std::wstring program = bImageWindowOnly ? std::wstring() : ProgramForKind(kind, path);
    if (!program.empty() && IsKeyFile(path)) {
        ShowInformation(owner, kKeyNotOutside);
        // With the name cleared, the file goes on to the program's own viewing after the message.
        program.clear();
    }
    // A program that cannot be found is passed over silently, and the file is opened here instead.
    if (!program.empty() && ProgramFound(program)) {
        const std::wstring cmd = program + L" " + QuotedArgument(path);
        // Checksums from before and after the run show whether the program changed the file; only
        // then is the album frame's thumbnail rebuilt.
        const DWORD before = CalcFileCheckSum(path);
        RunProgramAndWait(owner, cmd.c_str(), 1);
        if (a && CalcFileCheckSum(path) != before) RebuildThumbs(a, nFrame);
        return 1;
    }
    if (kind == 59 || kind == 4097 || kind == 4098 || kind == 4101) {
        PlayMovie(owner, path, a, nFrame);
        return 1;
    }
    bool imageOnly = false;
    if (!bImageWindowOnly) {
        if (g.set.ImgWndType == 2) return CreateZenImgWindow(owner, path, a, nFrame, g.set.FulType);
        imageOnly = g.set.ImgWndType == 1;
    }
    // Comes after the full-screen branch, so an image window already showing the file does not
    // keep the full-screen view from opening.
    if (BringExisting(path, imageOnly)) return 1;
    if (!LoadImageWndResources()) {
        ShowErrorMessage(owner, kNoResources);
        return 0;
    }

    HWND hwnd = nullptr;
    {
        ImgWndPause pause;
        // The pending fields must be complete before CreateWindowExW, because ImgMsgCreate reads
        // them during that call.
        lstrcpynW(g_img.szPending, path, MAX_PATH);
        g_img.nPendingAbm = a ? nAbm : -1;
        // Whole turns are dropped, so 450 is stored as 90; a file of no album or a frame number
        // out of range gets 0.
        g_img.wPendingRotation =
            a && a->lpFrame && nFrame >= 0 && nFrame < a->nNum ? uint16_t(a->lpFrame[nFrame].nRotation % 360) : 0;
        if (RegisterImgClass()) {
            const RECT wa = GetImgWorkArea();
            // ImgMsgCreate tells the image-only mode by WS_POPUP in this style, so the ordinary
            // style must not contain it.
            const DWORD style = imageOnly ? WS_POPUP : WS_OVERLAPPEDWINDOW | WS_HSCROLL | WS_VSCROLL | WS_CLIPCHILDREN;
            const int x = g.set.MoveToCenter ? 0 : CW_USEDEFAULT, y = g.set.MoveToCenter ? 0 : CW_USEDEFAULT;
            hwnd = CreateWindowExW(g.bViewer ? 0 : WS_EX_ACCEPTFILES, ImgClass(), L"", style, x, y, wa.right - wa.left,
                                   wa.bottom - wa.top, nullptr, nullptr, g.hInst, nullptr);
        }
        if (hwnd) {
            IMG_WND *rec = nullptr;
            // Set after creation, so the frame number is not yet known while ImgMsgCreate runs.
            if (FindImageWndRec(hwnd, &rec)) rec->nFrame = nFrame;
            PhaseClock showing("image window: shown");
            ShowWindow(hwnd, SW_SHOWNORMAL);
            showing.Stop();
            UpdateWindow(hwnd);
            if (g.set.ImageSnd && bPlaySound && a && HasFrameWav(a, nFrame)) {
                wchar_t wav[MAX_PATH];
                if (GetFrameWavPath(a, nFrame, wav)) PlayMediaFile(hwnd, wav);
            }
            // While the main window is disabled, a new image window is disabled too, so it takes
            // no input either; tree view mode is the exception.
            if (!IsTreeViewMode() && g.hwndMain && !IsWindowEnabled(g.hwndMain)) EnableWindow(hwnd, FALSE);
        } else {
            // Needed when the class was not registered: ImgMsgCreate, which otherwise empties the
            // name, has then not run.
            g_img.szPending[0] = 0;
        }
    }
    // Started after the block above, so its ImgWndPause has already ended.
    if (hwnd) StartImgWndAnimationThread();
    return hwnd ? 1 : 0;
}

LRESULT ImgMsgCreate(HWND hwnd, UINT, WPARAM, LPARAM lp)
{
    IMG_WND rec{};
    rec.hWnd = hwnd;
    lstrcpynW(rec.szFile, g_img.szPending, MAX_PATH);
    g_img.szPending[0] = 0;
    const int nAbm = g_img.nPendingAbm;
    WaitCursor wait;
    ABM_WND *a = nAbm >= 0 && nAbm < g.nAbm && g.lpAbm ? static_cast<ABM_WND *>(g.lpAbm) + nAbm : nullptr;
    if (a) StopAlbumThread(a);
    int animation = 0;
    PhaseClock decoding("image window: decode");
    void *dib = LoadDibFromFile(rec.szFile, &animation, nullptr);
    decoding.Stop();
    if (!dib) {
        ShowErrorMessage(hwnd, kCannotShow);
        return -1;
    }
    rec.bAnimation = animation && IsThisAnimation(dib);
    // RotateDib takes hundredths of a degree, so 90 is passed as 9000. An animation is left
    // unturned, and if turning fails the unturned picture is shown.
    if (g_img.wPendingRotation && !rec.bAnimation) {
        if (void *turned = RotateDib(dib, int(g_img.wPendingRotation) * 100, RGB(255, 255, 255))) {
            FreePtr(&dib);
            dib = turned;
        }
    }
    rec.pDib = dib;
    rec.nPageNum = 1;
    PhaseClock pages("image window: page count");
    // An animation keeps the page count 1 and so gets no page panel; a count below 1 is raised to
    // 1.
    if (!rec.bAnimation) rec.nPageNum = std::max(1, GetTotalPageNum(rec.szFile));
    pages.Stop();
    PhaseClock icon("image window: icon");
    SetImageWindowIcon(hwnd, dib);
    icon.Stop();
    rec.nZoom = 100;
    rec.nItemSel = -1;
    rec.bImageOnly = (reinterpret_cast<const CREATESTRUCTW *>(lp)->style & WS_POPUP) ? 1 : 0;
    rec.nFileType = GetMediaFileType(rec.szFile);
    rec.nAbm = a ? nAbm : -1;
    rec.nAbmKind = a ? uint32_t(a->nAbmKind) : 0;
    rec.nClickZoom = 1;
    rec.effect.hWnd = hwnd;
    IMG_WND *r = nullptr;
    {
        // OpenImageWindow already holds an ImgWndPause while this runs, so the pauses must be able
        // to nest.
        ImgWndPause pause;
        r = AppendImgWnd(rec);
    }
    // From here on r, the record in the list, counts and no longer the local rec. Without a record
    // nobody owns the picture, so it is freed here.
    if (!r) {
        FreePtr(&dib);
        ShowErrorMessage(hwnd, kNoMemory);
        return -1;
    }
    for (int i = 0; i < g.nAbm; ++i) {
        ABM_WND *m = static_cast<ABM_WND *>(g.lpAbm) + i;
        // The first album waiting for this file, compared without regard to case, receives the
        // window's handle; the search stops there.
        if (m->bWaitMultiImg && m->szMultiImgFile[0] && !_wcsicmp(m->szMultiImgFile, r->szFile)) {
            m->hwndMultiImg = hwnd;
            r->bAbmMulti = 1;
            break;
        }
    }
    PhaseClock fitting("image window: zoom and fit");
    // The zoom must be settled first, since the window is fitted to the zoomed size.
    GetInitialZoom(r);
    FitImageWindowSize(r, GetZoomedImageSize(r), g.set.CntrScrn);
    fitting.Stop();
    r->nHScrollPos = r->nHScrollMax = r->nVScrollPos = r->nVScrollMax = 0;
    if (r->nPageNum > 1) CreateMpCplWindow(r);
    if (r->bAnimation) ResetJpegAnimationCount(r->pDib, 1);
    BringWindowToTop(hwnd);
    return 0;
}
