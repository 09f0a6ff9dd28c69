// The two drawing-tool commands of the album window: a new reference drawing from the blank
// template, or one started from a drawing of the master, drawn in the outside tool, put into
// the album right after the photo as JPEG and linked with the photo both ways; and the master
// browser that chooses the drawing.
#include "main/photoinfo/sankouzu_commands.h"
#include "main/albumcommands/insert_file.h"
#include "main/albumwindow/album_window.h"
#include "main/startup/globals.h"
#include "main/startup/launchers.h"
#include "main/entry/media_playback.h"
#include "main/startup/message_boxes.h"
#include "main/startup/modal.h"
#include "main/storage/abm_paths.h"
#include "main/storage/abm_wnd.h"
#include "main/viewer/img_convert.h"
#include "main/storage/album_profile_ops.h"
#include "main/startup/media_types.h"
#include "platform/Corvell/corvell.h"
#include "platform/Corvell/picture_ops.h"
#include "platform/Corvell/pictures.h"
#include "shared/caldrix.h"
#include <cwchar>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr int IDC_PREVIEW = 31220, IDC_BUNRUI = 31221, IDC_KOUSYU = 31222, IDC_PREV = 31223, IDC_NEXT = 31224,
              IDC_COUNTER = 31225, IDC_MASTER_DELETE = 31226;
constexpr UINT kWriteFailed = 1609, kAskMasterDelete = 32706;
constexpr int kMaxBunrui = PICM_BUNRUI_ENTRIES, kMaxKousyu = PICM_KOUSYU_ENTRIES, kMaxDrawings = PICM_DRAWING_ENTRIES;
constexpr int kLinkedFrame = MEDIA_KIND_LINK;

// The drawing tool's path as the program state keeps it; nothing fills it yet, so the tool
// in the program folder draws.
wchar_t g_szDrawTool[MAX_PATH];

struct DRAWING_TOOL {
    std::wstring program;  // as the command line names it
    const wchar_t *source, *output, *blank;
};

DRAWING_TOOL ChooseTool(bool fullPath)
{
    const wchar_t *name = g_szDrawTool[0] ? GetFileName(g_szDrawTool) : L"";
    if (g_szDrawTool[0] && !_wcsicmp(name, L"Frelwick.exe") && CheckFileExistence(g_szDrawTool) == 1)
        return {g_szDrawTool, L"mpp", L"WMF", L"mametemp.mpp"};
    return {fullPath ? std::wstring(g.szInstallDir) + L"\\plexor5.exe" : std::wstring(L"plexor5.exe"), L"nsd", L"bmp",
            L"dummy.nsd"};
}

std::wstring MasterFolder() { return std::wstring(g.szInstallDir) + L"\\MAMEZU"; }

std::wstring WithExtension(const std::wstring &path, const wchar_t *ext)
{
    wchar_t p[MAX_PATH];
    lstrcpynW(p, path.c_str(), MAX_PATH);
    ChangeFileExtension(p, ext);
    return p;
}

// The album's frames are loaded and n is one of them.
bool HasFrame(const ABM_WND *abm_w, int n) { return abm_w && abm_w->lpFrame && n >= 0 && n < abm_w->nNum; }

struct PHOTO_FILES {
    wchar_t szName[MAX_PATH];   // the photo's file name
    wchar_t szImage[MAX_PATH];  // its picture
    std::wstring info;          // its photo information file
};

PHOTO_FILES PhotoOf(const ABM_WND *abm_w, int n)
{
    PHOTO_FILES p{};
    const ABM_FRAME &f = abm_w->lpFrame[n];
    lstrcpynW(p.szName, GetFileName(f.szFile), MAX_PATH);
    if (f.nKind == kLinkedFrame) {
        lstrcpynW(p.szImage, f.szFile, MAX_PATH);
    } else {
        wchar_t dir[MAX_PATH] = {};
        GetAbmDir(abm_w, dir);
        swprintf(p.szImage, MAX_PATH, L"%ls\\%ls", dir, p.szName);
    }
    p.info = WithExtension(p.szImage, L"xml");
    return p;
}

// The working copy in the temporary folder: a name derived from the photo's that its folder
// does not have yet, with the tool's source extension.
std::wstring WorkingCopy(const PHOTO_FILES &p, const DRAWING_TOOL &t)
{
    wchar_t unique[MAX_PATH];
    lstrcpynW(unique, p.szImage, MAX_PATH);
    GetUniqueFileName(unique);
    return WithExtension(std::wstring(g.szTempDir) + L'\\' + GetFileName(unique), t.source);
}

void DeleteWorkingFiles(const std::wstring &copy, const DRAWING_TOOL &t)
{
    DeleteFileW(copy.c_str());
    DeleteFileW(WithExtension(copy, t.output).c_str());
}

bool RunTool(HWND hwnd, const DRAWING_TOOL &t, const std::wstring &copy, bool longPath)
{
    // Both paths are quoted: a folder name with spaces ("C:\\Program Files\\...") must not
    // let the system take a shorter path for the program or split the drawing's path.
    std::wstring cmd = L"\"" + t.program + L"\"";
    if (longPath) {
        wchar_t lp[MAX_PATH] = {};
        GetLongPath(copy.c_str(), lp);
        cmd.append(L"  \"").append(lp).append(L"\"");
    } else {
        cmd.append(L" \"").append(copy).append(L"\"");
    }
    return RunProgramAndWait(hwnd, cmd.c_str(), SW_SHOWNORMAL) != 0;
}

// The frame's picture as a JPEG with the program's quality setting, under the same name with the
// extension "JPG" and the old file's times; a JPEG stays as it is.
void ConvertDrawingToJpeg(ABM_WND *abm_w, int k)
{
    if (ConvertFrameImage(nullptr, abm_w, k, CONVERT_ANY_JPEG, 0, 0, 0, -1)) SaveAlbumProfile(abm_w, 0, 0, 1);
}

// Steps shared by both commands once the tool has ended: the drawing into the frame after the
// photo, converted, linked, with its source beside it.
int TakeDrawing(HWND hwnd, ABM_WND *abm_w, int n, const PHOTO_FILES &p, const DRAWING_TOOL &t, const std::wstring &copy,
                bool freshInfo)
{
    wchar_t image[MAX_PATH];
    lstrcpynW(image, WithExtension(copy, t.output).c_str(), MAX_PATH);
    if (!InsertFileToFrame(hwnd, image, abm_w, n + 1, 0, 0, 0)) {
        DeleteWorkingFiles(copy, t);
        return 1;
    }
    DeleteFileW(image);
    wchar_t d[MAX_PATH] = {};
    GetFrameFilePath(abm_w, n + 1, d);
    DeleteFileW(WithExtension(d, L"xml").c_str());
    ConvertDrawingToJpeg(abm_w, n + 1);
    GetFrameFilePath(abm_w, n + 1, d);
    const std::wstring drawInfo = WithExtension(d, L"xml");
    if (freshInfo) DeleteFileW(drawInfo.c_str());
    if (!KXSankouzuSet(p.info.c_str(), p.szName, drawInfo.c_str(), GetFileName(d)))
        KZMessage(L"参考図情報の登録に失敗しました");
    MoveFileExW(copy.c_str(), WithExtension(d, t.source).c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_COPY_ALLOWED);
    RedrawAlbumWindow(abm_w, nullptr);
    return 1;
}

// The tool on the working copy (the path in its long form for a new drawing), then the
// drawing taken; 0 with the working files gone when the tool cannot be started.
int DrawAndTake(HWND hwnd, ABM_WND *abm_w, int n, const PHOTO_FILES &p, const DRAWING_TOOL &t, const std::wstring &copy,
                bool fromMaster)
{
    if (!RunTool(hwnd, t, copy, !fromMaster)) {
        DeleteWorkingFiles(copy, t);
        return 0;
    }
    return TakeDrawing(hwnd, abm_w, n, p, t, copy, fromMaster);
}

// ---- The master browser ---------------------------------------------------------------

struct MASTER_BROWSER {
    std::wstring folder, database;
    std::vector<std::wstring> bunrui, kousyu, drawings;
    int nBunrui = 0, nKousyu = 0;  // selections
    int nCurrent = 0;              // one-based; 0 with no drawing
    void *pPreview = nullptr;
    RECT rcPreview{};
    bool bPlaceTaken = false;
    wchar_t szChosen[PICM_ENTRY_UNITS] = {};
    bool bEnding = false;     // EndDialog called: late notifications reload nothing
    bool bReloading = false;  // a 大分類 reload is under way (its warning box moves the focus)
};

bool LoadList(int count, std::vector<std::wstring> &out, int max,
              const std::function<bool(wchar_t (*)[PICM_ENTRY_UNITS])> &get)
{
    out.clear();
    if (count < 0) return false;
    if (count > max) count = max;
    // Room for every entry the list may fill, not only the counted ones: the list is read
    // after the count, and the master may have changed between the two.
    std::vector<wchar_t> buf(size_t(max) * PICM_ENTRY_UNITS, 0);
    auto *list = reinterpret_cast<wchar_t (*)[PICM_ENTRY_UNITS]>(buf.data());
    if (count > 0 && !get(list)) return false;
    for (int i = 0; i < count; ++i) out.push_back(list[i]);
    return true;
}

std::wstring At(const std::vector<std::wstring> &list, int i)
{
    return i >= 0 && i < int(list.size()) ? list[size_t(i)] : std::wstring();
}

bool LoadBunrui(MASTER_BROWSER &m)
{
    const wchar_t *db = m.database.c_str();
    return LoadList(KMDBunruiCount(db), m.bunrui, kMaxBunrui, [&](auto *l) { return KMDBunruiListGet(db, l); });
}

bool LoadKousyu(MASTER_BROWSER &m)
{
    const wchar_t *db = m.database.c_str();
    const std::wstring b = At(m.bunrui, m.nBunrui);
    return LoadList(KMDKousyuCount(db, b.c_str()), m.kousyu, kMaxKousyu,
                    [&](auto *l) { return KMDKousyuListGet(db, b.c_str(), l); });
}

bool LoadDrawings(MASTER_BROWSER &m)
{
    const wchar_t *db = m.database.c_str();
    const std::wstring b = At(m.bunrui, m.nBunrui);
    const std::wstring k = At(m.kousyu, m.nKousyu);
    wchar_t first[PICM_ENTRY_UNITS] = {};
    return LoadList(KMDraCount(db, b.c_str(), k.c_str(), first, int(PICM_ENTRY_UNITS)), m.drawings, kMaxDrawings,
                    [&](auto *l) { return KMDraListGet(db, b.c_str(), k.c_str(), l); });
}

void FillBox(HWND dlg, int id, const std::vector<std::wstring> &items)
{
    SendDlgItemMessageW(dlg, id, CB_RESETCONTENT, 0, 0);
    for (const std::wstring &s : items) SendDlgItemMessageW(dlg, id, CB_ADDSTRING, 0, LPARAM(s.c_str()));
    SendDlgItemMessageW(dlg, id, CB_SETCURSEL, 0, 0);
}

void ShowCounter(HWND dlg, const MASTER_BROWSER &m)
{
    wchar_t t[32];
    swprintf(t, 32, L"%d/%d", m.nCurrent, int(m.drawings.size()));
    SetDlgItemTextW(dlg, IDC_COUNTER, t);
}

void ResetNavigation(HWND dlg, MASTER_BROWSER &m)
{
    const int n = int(m.drawings.size());
    m.nCurrent = n >= 2 ? 1 : n;
    EnableWindow(GetDlgItem(dlg, IDC_NEXT), n >= 2);
    EnableWindow(GetDlgItem(dlg, IDC_PREV), FALSE);
    ShowCounter(dlg, m);
}

// The current drawing as the preview; true with none to show.
bool LoadPreview(HWND dlg, MASTER_BROWSER &m)
{
    if (m.pPreview) FreePtr(&m.pPreview);
    if (m.nCurrent < 1) {
        InvalidateRect(dlg, nullptr, TRUE);
        return true;
    }
    if (!m.bPlaceTaken) {
        HWND place = GetDlgItem(dlg, IDC_PREVIEW);
        GetWindowRect(place, &m.rcPreview);
        MapWindowPoints(nullptr, dlg, reinterpret_cast<POINT *>(&m.rcPreview), 2);
        SetWindowPos(place, nullptr, 0, 0, 0, 0, SWP_NOZORDER | SWP_NOMOVE | SWP_NOACTIVATE);
        m.bPlaceTaken = true;
    }
    const std::wstring path = m.folder + L'\\' + m.drawings[size_t(m.nCurrent - 1)];
    m.pPreview = LoadDibFromFile(path.c_str(), nullptr, nullptr);
    InvalidateRect(dlg, nullptr, TRUE);
    return m.pPreview != nullptr;
}

void PaintPreview(HWND dlg, const MASTER_BROWSER &m)
{
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(dlg, &ps);
    if (m.pPreview && m.nCurrent >= 1) {
        const auto *bih = static_cast<const BITMAPINFOHEADER *>(m.pPreview);
        const BYTE *bits = reinterpret_cast<const BYTE *>(bih) + bih->biSize + (bih->biClrUsed ? bih->biClrUsed : bih->biBitCount <= 8 ? (1u << bih->biBitCount) : 0) * sizeof(RGBQUAD);
        SetStretchBltMode(dc, COLORONCOLOR);
        const LONG h = bih->biHeight < 0 ? -bih->biHeight : bih->biHeight;
        StretchDIBits(dc, m.rcPreview.left, m.rcPreview.top, m.rcPreview.right - m.rcPreview.left,
                      m.rcPreview.bottom - m.rcPreview.top, 0, 0, bih->biWidth, h, bits,
                      reinterpret_cast<const BITMAPINFO *>(bih), DIB_RGB_COLORS, SRCCOPY);
    }
    EndPaint(dlg, &ps);
}

void EndBrowser(HWND dlg, INT_PTR result)
{
    if (auto *m = reinterpret_cast<MASTER_BROWSER *>(GetWindowLongPtrW(dlg, DWLP_USER))) m->bEnding = true;
    EndDialog(dlg, result);
}

// Marked as ending before the warning: the box takes the focus from the lists, and their
// notifications must not reload (and warn) again meanwhile.
void Close(HWND dlg, const wchar_t *warning)
{
    if (auto *m = reinterpret_cast<MASTER_BROWSER *>(GetWindowLongPtrW(dlg, DWLP_USER))) m->bEnding = true;
    if (warning) KZMessage(warning);
    EndBrowser(dlg, 0);
}

void BunruiChanged(HWND dlg, MASTER_BROWSER &m)
{
    const LRESULT sel = SendDlgItemMessageW(dlg, IDC_BUNRUI, CB_GETCURSEL, 0, 0);
    m.nBunrui = sel < 0 ? 0 : int(sel);
    const std::wstring b = At(m.bunrui, m.nBunrui);
    wchar_t t[700];
    if (!LoadKousyu(m)) {
        swprintf(t, 700, L"大分類 : %ls \r\nの工種名取得に失敗しました", b.c_str());
        return Close(dlg, t);
    }
    FillBox(dlg, IDC_KOUSYU, m.kousyu);
    m.nKousyu = 0;
    if (!LoadDrawings(m)) {
        swprintf(t, 700, L"大分類 : %ls \r\n工種 : %ls \r\nの参考図取得に失敗しました", b.c_str(),
                 m.kousyu.empty() ? L"" : m.kousyu[0].c_str());
        return Close(dlg, t);
    }
    ResetNavigation(dlg, m);
    if (!LoadPreview(dlg, m)) Close(dlg, L"参考図のロードに失敗しました");
}

void KousyuChanged(HWND dlg, MASTER_BROWSER &m)
{
    const LRESULT sel = SendDlgItemMessageW(dlg, IDC_KOUSYU, CB_GETCURSEL, 0, 0);
    if (sel < 0 || int(sel) == m.nKousyu) return;
    m.nKousyu = int(sel);
    if (!LoadDrawings(m)) {
        wchar_t t[700];
        swprintf(t, 700, L"大分類 : %ls \r\n工種 : %ls \r\nの参考図取得に失敗しました", m.bunrui[size_t(m.nBunrui)].c_str(),
                 m.kousyu[size_t(m.nKousyu)].c_str());
        return Close(dlg, t);
    }
    ResetNavigation(dlg, m);
    if (!LoadPreview(dlg, m)) Close(dlg, L"参考図のロードに失敗しました");
}

void Step(HWND dlg, MASTER_BROWSER &m, int by)
{
    const int n = int(m.drawings.size());
    m.nCurrent += by;
    if (m.nCurrent < 1) m.nCurrent = 1;
    if (m.nCurrent > n) m.nCurrent = n;
    EnableWindow(GetDlgItem(dlg, IDC_PREV), m.nCurrent > 1);
    EnableWindow(GetDlgItem(dlg, IDC_NEXT), m.nCurrent < n);
    ShowCounter(dlg, m);
    if (!LoadPreview(dlg, m)) EndBrowser(dlg, 0);
}

// The first entries of both boxes, their drawings and the first preview; false after a failure
// (the warnings only with `warn`).
bool OpenFirst(HWND dlg, MASTER_BROWSER &m, bool warn)
{
    if (!LoadBunrui(m)) return Close(dlg, warn ? L"参考図マスタの大分類情報の取得に失敗しました" : nullptr), false;
    FillBox(dlg, IDC_BUNRUI, m.bunrui);
    m.nBunrui = 0;
    if (!LoadKousyu(m)) return Close(dlg, warn ? L"参考図マスタの工種情報の取得に失敗しました" : nullptr), false;
    FillBox(dlg, IDC_KOUSYU, m.kousyu);
    m.nKousyu = 0;
    if (!LoadDrawings(m)) return Close(dlg, warn ? L"参考図マスタの参考図の一覧情報の取得に失敗しました" : nullptr), false;
    ResetNavigation(dlg, m);
    if (!LoadPreview(dlg, m)) return Close(dlg, warn ? L"参考図マスタの参考図ファイルの取得に失敗しました" : nullptr), false;
    return true;
}

void DeleteFromMaster(HWND dlg, MASTER_BROWSER &m)
{
    if (m.nCurrent < 1) return;
    // The entry shown now: the question box takes the focus, and the lists may reload meanwhile.
    const std::wstring b = m.bunrui[size_t(m.nBunrui)], k = m.kousyu[size_t(m.nKousyu)],
                       name = m.drawings[size_t(m.nCurrent - 1)];
    if (ShowQuestion(dlg, kAskMasterDelete) != IDYES || m.bEnding) return;
    if (!KMDraDel(m.database.c_str(), b.c_str(), k.c_str(), name.c_str())) {
        InvalidateRect(dlg, nullptr, TRUE);
        return;
    }
    if (!LoadBunrui(m)) return Close(dlg, L"大分類の取得に失敗しました");
    OpenFirst(dlg, m, false);
}

INT_PTR CALLBACK SankouzuSelectDlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp)
{
    auto *m = reinterpret_cast<MASTER_BROWSER *>(GetWindowLongPtrW(dlg, DWLP_USER));
    switch (msg) {
    case WM_INITDIALOG:
        SetWindowLongPtrW(dlg, DWLP_USER, lp);
        CenterWindow(dlg);
        BeginModal();
        OpenFirst(dlg, *reinterpret_cast<MASTER_BROWSER *>(lp), true);
        return TRUE;
    case WM_PAINT:
        if (!m) return FALSE;
        PaintPreview(dlg, *m);
        return TRUE;
    case WM_COMMAND:
        if (!m) return FALSE;
        switch (LOWORD(wp)) {
        // Whatever the 大分類 box reports (a drop-down, a close-up, a new selection) starts the browser
        // again from its current entry; the 工種 box only when its selection moved.
        case IDC_BUNRUI:
            if (!m->bEnding && !m->bReloading) {
                m->bReloading = true;
                BunruiChanged(dlg, *m);
                m->bReloading = false;
            }
            return TRUE;
        case IDC_KOUSYU:
            if (!m->bEnding) KousyuChanged(dlg, *m);
            return TRUE;
        case IDC_PREV: Step(dlg, *m, -1); return TRUE;
        case IDC_NEXT: Step(dlg, *m, 1); return TRUE;
        case IDC_MASTER_DELETE: DeleteFromMaster(dlg, *m); return TRUE;
        case IDOK:
            if (m->nCurrent >= 1) {
                lstrcpynW(m->szChosen, m->drawings[size_t(m->nCurrent - 1)].c_str(), int(PICM_ENTRY_UNITS));
                EndBrowser(dlg, IDOK);
            } else {
                EndBrowser(dlg, 0);
            }
            return TRUE;
        case IDCANCEL: EndBrowser(dlg, 0); return TRUE;
        }
        return FALSE;
    case WM_CLOSE: EndBrowser(dlg, 0); return TRUE;
    case WM_DESTROY:
        if (m && m->pPreview) FreePtr(&m->pPreview);
        EndModal(GetWindow(dlg, GW_OWNER));
        return FALSE;
    }
    return FALSE;
}

} // namespace

int DrawNewSankouzuCmdProc(HWND hwnd, ABM_WND *abm_w, int nFrame)
{
    if (!HasFrame(abm_w, nFrame)) return 0;
    const PHOTO_FILES p = PhotoOf(abm_w, nFrame);
    const DRAWING_TOOL t = ChooseTool(true);
    const std::wstring copy = WorkingCopy(p, t);
    if (!CopyFileW((MasterFolder() + L'\\' + t.blank).c_str(), copy.c_str(), FALSE)) {
        ShowErrorMessage(hwnd, kWriteFailed);
        return 0;
    }
    return DrawAndTake(hwnd, abm_w, nFrame, p, t, copy, false);
}

int DrawSankouzuFromMasterCmdProc(HWND hwnd, ABM_WND *abm_w, int nFrame)
{
    if (!HasFrame(abm_w, nFrame)) return 0;
    const PHOTO_FILES p = PhotoOf(abm_w, nFrame);
    MASTER_BROWSER m;
    m.folder = MasterFolder();
    m.database = m.folder + L"\\PICM.mdb";
    if (KMDBunruiCount(m.database.c_str()) <= 0) {
        KZMessage(L"参照できる参考図がありません");
        return 1;
    }
    const DRAWING_TOOL t = ChooseTool(false);
    if (DialogBoxParamW(g.hInst, L"KSANKOUZU3DIALOG", hwnd, SankouzuSelectDlgProc, reinterpret_cast<LPARAM>(&m)) != IDOK)
        return 1;
    const std::wstring copy = WorkingCopy(p, t);
    const std::wstring chosen = m.folder + L'\\' + m.szChosen;
    if (!CopyFileW(WithExtension(chosen, t.output).c_str(), WithExtension(copy, t.output).c_str(), FALSE))
        CopyFileW(chosen.c_str(), WithExtension(copy, t.output).c_str(), FALSE);
    if (!CopyFileW(WithExtension(chosen, t.source).c_str(), copy.c_str(), FALSE)) {
        DeleteWorkingFiles(copy, t);
        ShowErrorMessage(hwnd, kWriteFailed);
        return 0;
    }
    return DrawAndTake(hwnd, abm_w, nFrame, p, t, copy, true);
}
