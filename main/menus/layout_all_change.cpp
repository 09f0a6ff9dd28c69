// One page layout, mount design, fixed-frames setting and text font for every album of the
// open bookshelf.
#include "main/menus/bks_settings.h"
#include "main/menus/layout_all_change.h"
#include "main/storage/abm_facts.h"
#include "main/albumcommands/creatabm_settings.h"
#include "main/albumprint/page_layout.h"
#include "main/design/album_covers.h"
#include "main/design/album_skin.h"
#include "main/entry/bks_selection.h"
#include "main/startup/cloud_sync_guard.h"
#include "main/startup/font_size_hook.h"
#include "main/startup/globals.h"
#include "main/startup/message_boxes.h"
#include "main/startup/modal.h"
#include "main/startup/profile_writers.h"
#include "main/startup/progress.h"
#include "main/storage/abm_paths.h"
#include "main/storage/abm_wnd.h"
#include "main/storage/album_profile_ops.h"
#include "main/storage/box_storage.h"
#include "main/storage/netprof_album_marks.h"
#include "main/storage/netprof_file.h"
#include "platform/Corvell/corvell.h"
#include <commctrl.h>
#include <commdlg.h>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace {

constexpr int kTabId = 13288;

// What the dialog edits, shared by its two window procedures. The rectangles are in the page's
// client coordinates, and `scratch` stands in as the album that SelectLayoutFile asks for.
struct LAYOUT_ALL_STATE {
    LAYOUT_ALL_CHOICES c;
    ABM_WND scratch;
    HWND owner;
    HWND page;
    RECT rcLayout, rcMount;
};
// Set only while the dialog runs. The page's functions use it without a test, so they must not be
// called outside that time.
LAYOUT_ALL_STATE *s_la;

ABM_WND *Albums() { return static_cast<ABM_WND *>(g.lpAbm); }

// This and the helpers below answer true when their kind of storage is not in use, so callers need
// not ask first. A successful BoxLock must be followed by an unlock on every way out.
bool IsBoxWeb() { return g.bks.nSyncFolder && g.bks.nSyncType == BKS_SYNC_BOXWEB; }
bool IsSyncClient()
{
    int t = g.bks.nSyncType;
    return t == BKS_SYNC_DROPBOX || t == BKS_SYNC_BOXSYNC || t == BKS_SYNC_BOXDRIVE;
}
bool BoxLock() { return !IsBoxWeb() || BoxLockAndDownloadNetProf(g.szInstallDir, g.bks.szDataDir) >= 0; }
bool BoxUnlock() { return !IsBoxWeb() || BoxUploadNetProfAndUnlock(g.szInstallDir, g.bks.szDataDir) >= 0; }
bool SyncOk() { return !IsSyncClient() || CheckCloudSyncRunning(); }

void Enable(HWND page, int ctl, bool on) { EnableWindow(GetDlgItem(page, ctl), on); }

// The height is in pixels at 96 dpi and may have either sign: -16 gives 72 * 16 / 96 = 12 points.
int PointsOf(const LOGFONTW &lf) { return 72 * (lf.lfHeight < 0 ? -lf.lfHeight : lf.lfHeight) / 96; }

void ShowFont(HWND page)
{
    SetDlgItemTextW(page, 14843, s_la->c.font.lfFaceName);
    SetDlgItemInt(page, 14845, UINT(PointsOf(s_la->c.font)), FALSE);
}

void RefreshPage(HWND page)
{
    const LAYOUT_ALL_CHOICES &c = s_la->c;
    Enable(page, 12162, c.layoutOn);
    Enable(page, 13330, c.layoutOn);
    for (int ctl = 12164; ctl <= 12171; ctl++) Enable(page, ctl, c.layoutOn);
    for (int ctl : {14843, 14844, 14845}) Enable(page, ctl, c.fontOn);
    // OK needs at least one of the two parts, so ChangeAll is not started with nothing to change.
    Enable(GetParent(page), IDOK, c.layoutOn || c.fontOn);
}

RECT ControlRect(HWND page, int ctl)
{
    RECT rc = {};
    GetWindowRect(GetDlgItem(page, ctl), &rc);
    // Maps the rectangle as two points, from the screen to the page.
    MapWindowPoints(nullptr, page, reinterpret_cast<POINT *>(&rc), 2);
    return rc;
}

// The mount preview keeps the proportions of the mount design pictures (4:3, as
// ComposeMountDesignImage makes them).
RECT MountRect(HWND page)
{
    RECT frame = ControlRect(page, 12174);
    InflateRect(&frame, -2, -2);
    // Only the ratio of 4 to 3 matters here; the result is centred in the frame. A fit of 100 x 75
    // in a 100 x 100 frame starts 12 pixels down.
    RECT fit = {0, 0, 4, 3};
    GetJustifyedRect(&fit, frame.right - frame.left, frame.bottom - frame.top, 1);
    int w = fit.right - fit.left, h = fit.bottom - fit.top;
    if (w <= 0 || h <= 0) return frame;
    int x = frame.left + (frame.right - frame.left - w) / 2, y = frame.top + (frame.bottom - frame.top - h) / 2;
    return RECT{x, y, x + w, y + h};
}

void InitPage(HWND page)
{
    s_la->page = page;
    s_la->rcLayout = ControlRect(page, 12163);
    InflateRect(&s_la->rcLayout, -2, -2);
    s_la->rcMount = MountRect(page);
    // The two frames only give the places: the page draws the previews there itself.
    ShowWindow(GetDlgItem(page, 12163), SW_HIDE);
    // PaintPage still measures the hidden controls to draw the sunken edges, so they must stay in
    // the dialog template.
    ShowWindow(GetDlgItem(page, 12174), SW_HIDE);
    const LAYOUT_ALL_CHOICES &c = s_la->c;
    CheckDlgButton(page, 14846, c.layoutOn ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(page, 13330, c.fixed ? BST_CHECKED : BST_UNCHECKED);
    CheckRadioButton(page, 12164, 12171, 12164 + (c.sfc >= 0 && c.sfc <= 7 ? c.sfc : 0));
    CheckDlgButton(page, 14842, c.fontOn ? BST_CHECKED : BST_UNCHECKED);
    ShowFont(page);
    RefreshPage(page);
}

// Scales the bitmap into `into` with its proportions kept and centres it; a handle that is no
// bitmap, or an empty one, draws nothing.
void DrawFitted(HDC hdc, HBITMAP bmp, const RECT &into)
{
    BITMAP bm;
    if (!GetObjectW(bmp, sizeof bm, &bm) || bm.bmWidth <= 0 || bm.bmHeight <= 0) return;
    RECT fit = {0, 0, bm.bmWidth, bm.bmHeight};
    GetJustifyedRect(&fit, into.right - into.left, into.bottom - into.top, 1);
    int w = fit.right - fit.left, h = fit.bottom - fit.top;
    int x = into.left + (into.right - into.left - w) / 2, y = into.top + (into.bottom - into.top - h) / 2;
    HDC mem = CreateCompatibleDC(hdc);
    HGDIOBJ old = SelectObject(mem, bmp);
    SetStretchBltMode(hdc, HALFTONE);
    StretchBlt(hdc, x, y, w, h, mem, 0, 0, bm.bmWidth, bm.bmHeight, SRCCOPY);
    SelectObject(mem, old);
    DeleteDC(mem);
}

// The chosen mount design's paper from the album design, stretched into the preview; while no
// album design is loaded, each design shows as its own paper tone with its number.
void DrawMount(HDC hdc, int sfc, const RECT &rc)
{
    if (void *dib = ComposeMountDesignImage(sfc & 7)) {
        const auto *bi = static_cast<const BITMAPINFOHEADER *>(dib);
        // A negative height marks a picture stored top-down; only its size is wanted here.
        const int w = bi->biWidth, h = bi->biHeight < 0 ? -bi->biHeight : bi->biHeight;
        // The pixels follow the header and the colour table: a 40-byte header with 256 colours
        // puts them at 40 + 1024 = 1064.
        const BYTE *bits = reinterpret_cast<const BYTE *>(bi) + bi->biSize + bi->biClrUsed * sizeof(RGBQUAD);
        SetStretchBltMode(hdc, COLORONCOLOR);
        StretchDIBits(hdc, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top, 0, 0, w, h, bits,
                      reinterpret_cast<const BITMAPINFO *>(bi), DIB_RGB_COLORS, SRCCOPY);
        FreePtr(&dib);
        FrameRect(hdc, &rc, GetSysColorBrush(COLOR_BTNSHADOW));
        return;
    }
    static const COLORREF kTones[8] = {RGB(250, 248, 240), RGB(236, 226, 204), RGB(214, 228, 214), RGB(214, 224, 240),
                                       RGB(240, 218, 218), RGB(230, 230, 230), RGB(60, 60, 66), RGB(242, 232, 180)};
    HBRUSH b = CreateSolidBrush(kTones[sfc & 7]);
    FillRect(hdc, &rc, b);
    DeleteObject(b);
    FrameRect(hdc, &rc, GetSysColorBrush(COLOR_BTNSHADOW));
    wchar_t n[4];
    swprintf(n, 4, L"%d", sfc + 1);
    SetBkMode(hdc, TRANSPARENT);
    // Design 6 has the one dark tone, on which the grey number would be hard to read.
    SetTextColor(hdc, sfc == 6 ? RGB(255, 255, 255) : RGB(64, 64, 64));
    RECT t = rc;
    DrawTextW(hdc, n, -1, &t, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

void PaintPage(HWND page)
{
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(page, &ps);
    for (int ctl : {12163, 12174}) {
        RECT frame = ControlRect(page, ctl);
        DrawEdge(hdc, &frame, EDGE_SUNKEN, BF_RECT);
    }
    wchar_t file[MAX_PATH];
    wcscpy_s(file, s_la->c.layoutFile);
    // An empty choice previews the default layout, but the choice itself stays empty.
    if (!file[0]) GetDefaultLayoutListPath(file);
    if (HBITMAP thumb = LoadLayoutThumbnail(file)) {
        DrawFitted(hdc, thumb, s_la->rcLayout);
        DeleteObject(thumb);
    }
    DrawMount(hdc, s_la->c.sfc, s_la->rcMount);
    EndPaint(page, &ps);
}

void ChangeFont(HWND page)
{
    int dpi = g.nDpi > 0 ? g.nDpi : 96;
    LOGFONTW lf = s_la->c.font;
    // The choice keeps its height for 96 dpi while the font dialog works at the screen's. At 144
    // dpi, -16 becomes 12 points and then -24; after the dialog the same steps turn -24 back into
    // -16. Without this the size would change with each visit on a scaled screen.
    lf.lfHeight = -MulDiv(-MulDiv(lf.lfHeight, 72, 96), dpi, 72);
    CHOOSEFONTW cf = {sizeof cf};
    cf.hwndOwner = page;
    cf.lpLogFont = &lf;
    cf.Flags = CF_SCREENFONTS | CF_TTONLY | CF_NOVERTFONTS | CF_INITTOLOGFONTSTRUCT | CF_LIMITSIZE | CF_ENABLEHOOK;
    cf.nSizeMin = 4;
    cf.nSizeMax = 24;
    cf.lpfnHook = FontSizeListHookProc;
    // Cancelling leaves the font in the choices untouched, as `lf` is a copy.
    if (!ChooseFontW(&cf)) return;
    lf.lfHeight = -MulDiv(-MulDiv(lf.lfHeight, 72, dpi), 96, 72);
    s_la->c.font = lf;
    ShowFont(page);
}

void PageCommand(HWND page, int ctl, int code)
{
    if (code != BN_CLICKED) return;
    LAYOUT_ALL_CHOICES &c = s_la->c;
    bool checked = IsDlgButtonChecked(page, ctl) == BST_CHECKED;
    switch (ctl) {
    case 12162: {
        wchar_t path[MAX_PATH];
        // SelectLayoutFile works on a copy, so a cancelled selection keeps the earlier file.
        wcscpy_s(path, c.layoutFile);
        if (SelectLayoutFile(&s_la->scratch, path)) {
            wcscpy_s(c.layoutFile, path);
            InvalidateRect(page, nullptr, TRUE);
        }
        break;
    }
    case 13330: c.fixed = checked; break;
    case 14846: c.layoutOn = checked; RefreshPage(page); break;
    case 14842: c.fontOn = checked; RefreshPage(page); break;
    case 14844: ChangeFont(page); break;
    default:
        // The eight radio buttons stand for designs 0 to 7: 12167 is design 3. Only the mount
        // preview needs painting again.
        if (ctl >= 12164 && ctl <= 12171 && checked) {
            c.sfc = ctl - 12164;
            InvalidateRect(page, &s_la->rcMount, TRUE);
        }
        break;
    }
}

INT_PTR CALLBACK LayoutAllChgPageDlgProc(HWND page, UINT msg, WPARAM wp, LPARAM lp)
{
    switch (msg) {
    // Nothing is set up here: the message arrives while the page is being created, before it has
    // its final place. LayoutAllChgDlgProc calls InitPage after that.
    case WM_INITDIALOG: return TRUE;
    case WM_COMMAND: PageCommand(page, LOWORD(wp), HIWORD(wp)); return TRUE;
    case WM_PAINT: PaintPage(page); return TRUE;
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
        SetBkMode(reinterpret_cast<HDC>(wp), TRANSPARENT);
        // These colour messages return their brush directly from a dialog procedure. It is a
        // system brush and must not be deleted.
        return INT_PTR(GetSysColorBrush(COLOR_WINDOW));
    }
    (void)lp;
    return FALSE;
}

HWND s_owner;  // the owner of the command's messages while the albums change

// True also for an empty file, with `out` empty; on failure `out` is empty too, so only the result
// tells them apart.
bool ReadFileBytes(const wchar_t *path, std::vector<uint8_t> *out)
{
    out->clear();
    HANDLE h = CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (h == INVALID_HANDLE_VALUE) return false;
    LARGE_INTEGER size = {};
    // The limit of 1 GB keeps the size within the DWORD that ReadFile takes.
    bool ok = GetFileSizeEx(h, &size) && size.QuadPart < (LONGLONG(1) << 30);
    if (ok) {
        out->resize(size_t(size.QuadPart));
        DWORD done = 0;
        ok = out->empty() || (ReadFile(h, out->data(), DWORD(out->size()), &done, nullptr) && done == out->size());
    }
    CloseHandle(h);
    if (!ok) out->clear();
    return ok;
}

// Puts back what ReadFileBytes saved. CREATE_ALWAYS cuts the file first, so nothing of a longer
// new layout remains behind the old bytes.
void WriteFileBytes(const wchar_t *path, const std::vector<uint8_t> &bytes)
{
    HANDLE h = CreateFileW(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return;
    DWORD done = 0;
    if (!bytes.empty()) WriteFile(h, bytes.data(), DWORD(bytes.size()), &done, nullptr);
    CloseHandle(h);
}

// Marks or unmarks every album as in use by this computer.
void MarkAll(bool on)
{
    for (int i = 0; i < g.nAbm; i++) SetAbmIndexInUse(i, on);
}

// The shared-folder steps before the dialog: 1 go on, 0 back to the bookshelf choice, -1 refused.
int TakeSharedAlbums(HWND owner)
{
    // The lock comes before the users are counted and the marks set, so both work on the profile
    // just downloaded.
    if (!BoxLock() || !SyncOk()) return 0;
    if (CountNetProfUsers() > 1) {
        // A refusal has to give the lock back as well.
        if (IsBoxWeb()) BoxUploadNetProfAndUnlock(g.szInstallDir, g.bks.szDataDir);
        ShowMessageBox(owner, LoadMyString(g.hInst, 32720), L"エラー", MB_OK | MB_ICONWARNING);
        return -1;
    }
    MarkAll(true);
    // Unlocking uploads the profile, and with it the marks set just before.
    return BoxUnlock() ? 1 : 0;
}

// Cancelled: the marks set before the dialog go again. 0 when a guard failed.
int ReleaseSharedAlbums()
{
    // Without a shared bookshelf no marks were set, so there is nothing to release.
    if (!g.bShared) return 1;
    if (!BoxLock() || !SyncOk()) return 0;
    MarkAll(false);
    return BoxUnlock() ? 1 : 0;
}

// Gives the album the chosen font; 0 when its profile cannot be read.
int ApplyFont(ABM_WND &a, const LOGFONTW &font)
{
    // An album that already has this font is neither loaded nor saved.
    if (!memcmp(&a.AbmTxtF, &font, sizeof(LOGFONTW))) return 1;
    a.AbmTxtF = font;
    // Remembers whether the frames were absent on entry, because loading fills a.lpFrame and the
    // test could not be made afterwards.
    bool loadedHere = !a.lpFrame;
    if (loadedHere && a.nNum > 0 && !LoadAlbumProfile(&a, 0, 1, 0)) return 0;
    // Each frame carries its own memo font, so changing the album's alone would leave the existing
    // memos as they were.
    for (int k = 0; a.lpFrame && k < a.nNum; k++) a.lpFrame[k].lfMemo = font;
    if (loadedHere) {
        if (a.lpFrame) return SaveAlbumProfile(&a, 1, 0, 1);
        // An album without frames has only its own settings to save.
        return SaveToAlbumProfile(nullptr, &a);
    }
    return 1;
}

// Result of one album: 1 done, 0 the command ends with 0 (after ReturnToBksSelection when
// `backToChoice`).
int ChangeAlbum(int i, const LAYOUT_ALL_CHOICES &c, bool *backToChoice)
{
    // `backToChoice` stays true for failures of the shared storage, after which the bookshelf has
    // to be chosen again. Failures in laying out or in the font set it to false, and the bookshelf
    // stays open.
    ABM_WND &a = Albums()[i];
    *backToChoice = true;
    if (IsBoxWeb() && BoxDownloadAlbum(g.szInstallDir, g.bks.szDataDir, i) < 0) return 0;
    if (c.layoutOn) {
        wchar_t cfg[MAX_PATH];
        GetAbmPageCfgPath(&a, cfg);
        // The album's own layout file stays until the new one has been laid over its frames: an
        // album the new layout could not be applied to keeps its layout, design and frames.
        std::vector<uint8_t> oldCfg;
        const bool hadCfg = ReadFileBytes(cfg, &oldCfg);
        const int oldSfc = a.AbmSfc, oldFixed = a.FixThumb;
        // The new design and frame setting go into the album before ApplyPageConfigToAlbum, which
        // gets them only through `a`.
        a.AbmSfc = c.sfc;
        a.FixThumb = c.fixed;
        SaveLayoutChoice(c.layoutFile);
        const bool copied = CopyFileW(c.layoutFile, cfg, FALSE) != 0;
        if (!copied || !ApplyPageConfigToAlbum(&a, 0, 0)) {
            // Undoes the file according to what was there: an earlier layout is written back,
            // while a file that exists only through this copy is deleted.
            if (hadCfg) WriteFileBytes(cfg, oldCfg);
            else if (copied) DeleteFileW(cfg);
            a.AbmSfc = oldSfc;
            a.FixThumb = oldFixed;
            if (!copied) ShowFileCreateError(s_owner, cfg);
            *backToChoice = false;
            return 0;
        }
        CreateDefaultAlbumCovers(&a);
    }
    if (c.fontOn && !ApplyFont(a, c.font)) {
        *backToChoice = false;
        return 0;
    }
    if (g.bShared) {
        if (!SyncOk()) return 0;
        // The mark goes as soon as this album is finished, not at the end of the run.
        SetAbmIndexInUse(i, 0);
    }
    StepProgress(i);
    if (IsBoxWeb()) {
        wchar_t dir[MAX_PATH];
        swprintf(dir, MAX_PATH, L"%ls\\%d", g.bks.szDataDir, i);
        // Comes last, so that the uploaded folder holds every change made above. Album 3 lies in
        // the subfolder "3" of the data folder.
        if (BoxUploadAlbum(g.szInstallDir, dir, i) < 0) return 0;
    }
    return 1;
}

// Holds the lock over the whole run and gives up at the first album that fails. Albums finished
// before that keep their new look.
int ChangeAll(HWND owner, const LAYOUT_ALL_CHOICES &c)
{
    s_owner = owner;
    StartProgress(nullptr, g.nAbm, 0);
    if (!BoxLock()) {
        EndProgress();
        ReturnToBksSelection(owner);
        return 0;
    }
    for (int i = 0; i < g.nAbm; i++) {
        bool backToChoice = false;
        // If album 4 of 10 (counted from 0) fails, 0 to 3 are done and already unmarked; the marks
        // of 4 to 9 are cleared below.
        if (ChangeAlbum(i, c, &backToChoice)) continue;
        EndProgress();
        // The albums not reached keep no in-use mark of ours.
        if (g.bShared)
            for (int k = i; k < g.nAbm; k++) SetAbmIndexInUse(k, 0);
        // The result is not needed, since the command already ends with 0.
        if (IsBoxWeb()) BoxUploadNetProfAndUnlock(g.szInstallDir, g.bks.szDataDir);
        if (backToChoice) ReturnToBksSelection(owner);
        return 0;
    }
    if (!BoxUnlock()) {
        EndProgress();
        ReturnToBksSelection(owner);
        return 0;
    }
    EndProgress();
    // The font becomes the bookshelf's default and that of new albums only after all albums have
    // taken it.
    if (c.fontOn) {
        SetProfileStruct(L"common", L"AllAbmDefFont", &c.font, sizeof(LOGFONTW), g.szBksProf);
        SetProfileStruct(L"CreatAbm", L"AbmTxtF", &c.font, sizeof(LOGFONTW), g.szBksProf);
    }
    if (g.hwndMain) InvalidateRect(g.hwndMain, nullptr, TRUE);
    return 1;
}

} // namespace

void GetLayoutAllDefaults(LAYOUT_ALL_CHOICES *c)
{
    *c = LAYOUT_ALL_CHOICES{};
    // Starts from the settings for creating an album, so the dialog opens with what a new album
    // would get.
    GetCreatAbmLayoutFile(nullptr, c->layoutFile);
    c->fixed = 1;
    c->sfc = GetCreatAbmSfc();
    GetCreatAbmTxtFont(&c->font);
}

// Null while the dialog is not open; the pointer must not be kept beyond it.
LAYOUT_ALL_CHOICES *GetLayoutAllWorkCopy() { return s_la ? &s_la->c : nullptr; }

INT_PTR CALLBACK LayoutAllChgDlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp)
{
    switch (msg) {
    case WM_INITDIALOG: {
        CenterWindow(dlg);
        HWND tab = GetDlgItem(dlg, kTabId);
        RECT area;
        GetClientRect(tab, &area);
        InflateRect(&area, -4, -4);
        // The page is a child of the dialog, not of the tab, so the tab's inner area is converted
        // to the dialog's coordinates.
        MapWindowPoints(tab, dlg, reinterpret_cast<POINT *>(&area), 2);
        HWND page = CreateDialogParamW(g.hInst, L"LAYOUTALLCHGDIALOG_SET1", dlg, LayoutAllChgPageDlgProc, 0);
        SetWindowPos(page, HWND_TOP, area.left, area.top, area.right - area.left, area.bottom - area.top, 0);
        // Runs after the page has its final size and before it is shown, because it measures the
        // controls for the previews.
        InitPage(page);
        ShowWindow(page, SW_SHOW);
        BeginModal();
        return TRUE;
    }
    case WM_COMMAND:
        if (LOWORD(wp) == IDOK) EndDialog(dlg, 1);
        else if (LOWORD(wp) == IDCANCEL) EndDialog(dlg, 0);
        return TRUE;
    case WM_CLOSE: EndDialog(dlg, 0); return TRUE;
    // Balances BeginModal from WM_INITDIALOG, however the dialog was closed. `s_la` is still set
    // here, as it is cleared only after DialogBoxParamW returns.
    case WM_DESTROY: EndModal(s_la ? s_la->owner : nullptr); return TRUE;
    }
    (void)lp;
    return FALSE;
}

// Returns 0 when a storage step or an album failed, and 1 otherwise, including refusal and
// cancelling.
int ChangeAllLayoutCmdProc(HWND owner)
{
    auto state = std::make_unique<LAYOUT_ALL_STATE>();
    GetLayoutAllDefaults(&state->c);
    InitAbmWnd(&state->scratch);
    state->owner = owner;
    // Albums open in a window rule the command out. This is tested before any mark is set, so
    // leaving here needs no clean-up.
    for (int i = 0; i < g.nAbm; i++)
        if (Albums()[i].hWnd) {
            ShowMessageBox(owner, LoadMyString(g.hInst, 32721), L"エラー", MB_OK | MB_ICONWARNING);
            return 1;
        }
    if (g.bShared) {
        int r = TakeSharedAlbums(owner);
        if (r < 0) return 1;
        if (r == 0) {
            ReturnToBksSelection(owner);
            return 0;
        }
    }
    s_la = state.get();
    INT_PTR r = DialogBoxParamW(g.hInst, L"LAYOUTALLCHGDIALOG", owner, LayoutAllChgDlgProc, 0);
    s_la = nullptr;
    // DialogBoxParamW gives -1 when the dialog cannot be created, which therefore counts as
    // cancelled.
    bool go = r == 1 && ShowMessageBox(owner, LoadMyString(g.hInst, 16022), L"レイアウト変更確認",
                                       MB_OKCANCEL | MB_ICONWARNING) == IDOK;
    if (!go) {
        // Reached from a cancelled dialog and from a declined confirmation alike; both must take
        // back the marks of TakeSharedAlbums.
        if (!ReleaseSharedAlbums()) {
            ReturnToBksSelection(owner);
            return 0;
        }
        return 1;
    }
    return ChangeAll(owner, state->c);
}
