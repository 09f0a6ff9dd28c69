// The cover page of the album settings dialogs (a scrolling grid of the built-in and catalogue
// covers) and the new-album defaults dialog on the album settings template.
#include "main/albumcommands/abm_setting_dialog.h"
#include "main/albumcommands/abm_setting_ids.h"
#include "main/albumcommands/abm_setting_pages.h"
#include "main/albumcommands/abm_setting_state.h"
#include "main/albumcommands/abm_settings_apply.h"
#include "main/albumcommands/creatabm_settings.h"
#include "main/design/album_covers.h"
#include "main/design/cover_catalog.h"
#include "main/startup/globals.h"
#include "main/startup/message_boxes.h"
#include "main/startup/modal.h"
#include "main/startup/progress.h"
#include "platform/Corvell/corvell.h"
#include "platform/Corvell/pictures.h"
#include <commctrl.h>

namespace {

// Per cover page: the catalogue area (page coordinates) and whether the grid is built.
struct CoverPageState {
    RECT area;
    // Set only at the end of a complete BuildCatalog, so after a failed build the next check of
    // the box tries again. Cleared when the page opens and when the catalogue is managed.
    int bBuilt;
    int bDefaults;
};

CoverPageState s_cover[2];  // [0] album dialog, [1] defaults dialog
AbsPages s_defPages;
// Takes the place of an album record while the defaults dialog is open: FillDefWork fills it from
// g_creatAbm and SetAbsPageTarget hands it to the pages, until WM_DESTROY points them back at
// g_abmSetting.work.
ABM_WND s_defWork;

// Hides the grid instead of destroying it, so that clearing and setting the check box again keeps
// the thumbnails and the selection.
void ShowCatalog(HWND page, bool show)
{
    if (g_lpCoverCatalog && g_lpCoverCatalog->hWnd) ShowWindow(g_lpCoverCatalog->hWnd, show ? SW_SHOW : SW_HIDE);
    ShowWindow(GetDlgItem(page, IDC_ABS_COVER_TEXT), show ? SW_SHOW : SW_HIDE);
    ShowWindow(GetDlgItem(page, IDC_ABS_COVER_MANAGE), show ? SW_SHOW : SW_HIDE);
}

// False when the grid could not be built (the box is then unchecked, or the page ends).
bool BuildCatalog(HWND page, CoverPageState &ps)
{
    BKCVR_CATALOG *cat = g_lpCoverCatalog;
    if (!cat) return false;
    wchar_t (*names)[MAX_PATH] = nullptr;
    int m = 0;
    // Without a single catalogue file no grid is built, although the built-in covers would exist:
    // the user is told, and bCoverChange is cleared together with the box so that no cover choice
    // is taken over.
    if (!ListCatalogCovers(&names, &m) || m <= 0) {
        FreePtr(&names);
        ShowErrorMessage3(page, L"ブックカバーデータは存在しません。", nullptr, 0);
        CheckDlgButton(page, IDC_ABS_COVER_CHECK, BST_UNCHECKED);
        g_abmSetting.bCoverChange = 0;
        return false;
    }
    // Built-in covers take the first cells and catalogue files follow, so names[2] lands in cell
    // BUILTIN_COVER_COUNT + 2. CoverPreselection and StoreDefaultsCoverChoice rely on this order
    // to tell the two kinds apart.
    const int cells = m + BUILTIN_COVER_COUNT;
    cat->lpEntry = static_cast<BKCVR_CATALOG_ENTRY *>(AllocPtr(sizeof(BKCVR_CATALOG_ENTRY) * size_t(cells)));
    if (!cat->lpEntry) {
        FreePtr(&names);
        return false;
    }
    for (int i = 0; i < m; ++i) lstrcpynW(cat->lpEntry[BUILTIN_COVER_COUNT + i].szPath, names[i], MAX_PATH);
    FreePtr(&names);
    RegisterBkCvrClgClasses();
    const RECT &a = ps.area;
    cat->hWnd = CreateWindowExW(0, BKCVR_CATALOG_CLASS, L"", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_BORDER | WS_VSCROLL,
                                a.left, a.top, a.right - a.left, a.bottom - a.top, page, nullptr, g.hInst, cat);
    if (!cat->hWnd) {
        EndDialog(page, 0);
        return false;
    }
    RECT client;
    GetClientRect(cat->hWnd, &client);
    const BKCVR_GRID grid = GetCoverGrid(a.right - a.left);
    cat->nCellCx = grid.nCellCx;
    cat->nCellCy = grid.nCellCy;
    StartProgress(L"", cells, 0);
    for (int i = 0; i < cells; ++i) {
        BKCVR_CATALOG_ENTRY &c = cat->lpEntry[i];
        if (i >= BUILTIN_COVER_COUNT) {
            c.lpThumb = ComposeCatalogCover(c.szPath, grid.nThumbCx);
        } else {
            // A built-in cover is composed at full size and then reduced, and the full picture is
            // released at once. A cover that cannot be composed leaves a null thumbnail but still
            // gets its cell.
            void *full = ComposeBuiltinCoverImage(i);
            c.lpThumb = full ? GetModifyedDib(full, grid.nThumbCx, grid.nThumbCy, 0, 0) : nullptr;
            FreePtr(&full);
        }
        const POINT o = GetCoverCellOrigin(grid, i);
        // Raised cell by cell, before the window is created, so that entry i is counted by the
        // time its window exists and the cleanup loops reach every thumbnail made so far.
        cat->nEntries = i + 1;
        // The cell's index doubles as its child window ID.
        c.hWnd = CreateWindowExW(0, BKCVR_CELL_CLASS, L"", WS_CHILD | WS_VISIBLE, o.x, o.y, grid.nCellCx, grid.nCellCy,
                                 cat->hWnd, reinterpret_cast<HMENU>(INT_PTR(i)), g.hInst, cat);
        StepProgress(i + 1);
    }
    EndProgress();
    cat->nScrollMax = GetCoverScrollMax(grid, cells, a.bottom - a.top);
    cat->nScrollPos = 0;
    SCROLLINFO si{sizeof si, SIF_RANGE | SIF_POS, 0, cat->nScrollMax, 0, 0, 0};
    SetScrollInfo(cat->hWnd, SB_VERT, &si, TRUE);
    cat->nSelected = 0;
    // Only a new album or the defaults dialog has a stored default cover to start from; for an
    // existing album the selection stays on cell 0.
    if (IsCreatingNewAlbum() || ps.bDefaults) {
        // The paths are copied into a plain array with the same indexes as the cells, the form
        // CoverPreselection takes. If the memory is missing, cell 0 stays selected.
        wchar_t (*cellNames)[MAX_PATH] = static_cast<wchar_t(*)[MAX_PATH]>(AllocPtr(sizeof(wchar_t[MAX_PATH]) * size_t(cells)));
        if (cellNames) {
            for (int i = 0; i < cells; ++i) lstrcpynW(cellNames[i], cat->lpEntry[i].szPath, MAX_PATH);
            cat->nSelected = CoverPreselection(g_creatAbm.covertype, g_creatAbm.coverfile, cellNames, cells);
            FreePtr(&cellNames);
        }
        // Brings the row of the selected cell to the top, three cells to a row and 8 pixels
        // between rows. With cell 7 selected and cells 100 high, row 2 gives position 216, cut
        // down to nScrollMax if that is smaller.
        const int row = cat->nSelected / 3;
        const int pos = row * (grid.nCellCy + 8);
        cat->nScrollPos = pos > cat->nScrollMax ? cat->nScrollMax : pos;
        si.fMask = SIF_POS;
        si.nPos = cat->nScrollPos;
        SetScrollInfo(cat->hWnd, SB_VERT, &si, TRUE);
        // Setting the scroll bar moves no child window, and the cells were created at their
        // unscrolled places, so each one is shifted up by the scroll position here.
        for (int i = 0; i < cells; ++i) {
            const POINT o = GetCoverCellOrigin(grid, i);
            SetWindowPos(cat->lpEntry[i].hWnd, nullptr, o.x, o.y - cat->nScrollPos, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        }
        InvalidateRect(cat->hWnd, nullptr, TRUE);
    }
    ps.bBuilt = 1;
    return true;
}

void DestroyCatalog()
{
    BKCVR_CATALOG *cat = g_lpCoverCatalog;
    if (!cat) return;
    // The window goes before the thumbnails and entries, since its cells were created with a
    // pointer to this catalogue and could otherwise paint from freed memory. The catalogue record
    // itself stays.
    if (cat->hWnd && IsWindow(cat->hWnd)) DestroyWindow(cat->hWnd);
    cat->hWnd = nullptr;
    for (int i = 0; cat->lpEntry && i < cat->nEntries; ++i) FreePtr(&cat->lpEntry[i].lpThumb);
    FreePtr(&cat->lpEntry);
    cat->nEntries = 0;
}

// The grid is built when the box is first checked, not when the page opens, so that composing the
// thumbnails costs nothing to a user who leaves the cover alone. After a failed build the text and
// the manage button stay hidden.
void EvaluateCheck(HWND page, CoverPageState &ps)
{
    g_abmSetting.bCoverChange = IsDlgButtonChecked(page, IDC_ABS_COVER_CHECK) == BST_CHECKED;
    if (g_abmSetting.bCoverChange && !ps.bBuilt && !BuildCatalog(page, ps)) return;
    ShowCatalog(page, g_abmSetting.bCoverChange != 0);
}

// Serves the cover page of both dialogs; ps holds the state of the one concerned, and defaults
// tells whether the page also owns the catalogue and must free it.
INT_PTR CoverPageProc(HWND page, UINT msg, WPARAM wp, LPARAM lp, CoverPageState &ps, bool defaults)
{
    switch (msg) {
    case WM_INITDIALOG: {
        HWND area = GetDlgItem(page, IDC_ABS_COVER_AREA);
        // The control only marks the place of the grid. Its rectangle comes in screen coordinates
        // and is mapped as two points into those of the page, where BuildCatalog creates its child
        // window.
        GetWindowRect(area, &ps.area);
        MapWindowPoints(nullptr, page, reinterpret_cast<POINT *>(&ps.area), 2);
        ShowWindow(area, SW_HIDE);
        ShowWindow(GetDlgItem(page, IDC_ABS_COVER_TEXT), SW_HIDE);
        ShowWindow(GetDlgItem(page, IDC_ABS_COVER_MANAGE), SW_HIDE);
        g_abmSetting.bCoverChange = 0;
        ps.bBuilt = 0;
        ps.bDefaults = defaults;
        return TRUE;
    }
    case WM_COMMAND:
        if (LOWORD(wp) == IDC_ABS_COVER_CHECK && HIWORD(wp) == BN_CLICKED) {
            EvaluateCheck(page, ps);
            return TRUE;
        }
        if (LOWORD(wp) == IDC_ABS_COVER_MANAGE && HIWORD(wp) == BN_CLICKED) {
            // The windows and thumbnails must go while the catalogue record still exists. With
            // bBuilt cleared and a fresh record allocated after the dialog, EvaluateCheck then
            // builds the grid anew from the covers as the user left them.
            DestroyCatalog();
            FreeCoverCatalog();
            ps.bBuilt = 0;
            BookCoverListDialog(page);
            AllocCoverCatalog();
            EvaluateCheck(page, ps);
            return TRUE;
        }
        return FALSE;
    case WM_MOUSEWHEEL:
        if (g_lpCoverCatalog && g_lpCoverCatalog->hWnd) SendMessageW(g_lpCoverCatalog->hWnd, msg, wp, lp);
        return TRUE;
    case WM_DESTROY:
        // A parent gets WM_DESTROY before its children are destroyed, so the grid still exists and
        // only the thumbnails are released here. In the album dialog the catalogue must outlive
        // the page: CreateNewAlbum still reads the choice from it and frees it afterwards.
        if (g_lpCoverCatalog)
            for (int i = 0; g_lpCoverCatalog->lpEntry && i < g_lpCoverCatalog->nEntries; ++i)
                FreePtr(&g_lpCoverCatalog->lpEntry[i].lpThumb);
        if (defaults) FreeCoverCatalog();
        return FALSE;
    }
    return FALSE;
}

// Reads the selection from the live catalogue, so it has to run before the dialog ends. With the
// cover box unchecked the stored default cover stays as it was.
void StoreDefaultsCoverChoice()
{
    BKCVR_CATALOG *cat = g_lpCoverCatalog;
    if (!g_abmSetting.bCoverChange || !cat) return;
    const int sel = cat->nSelected < 0 ? 0 : cat->nSelected;
    // A marked cell is not taken as a default; the earlier choice is kept.
    if (cat->lpEntry && sel < cat->nEntries && cat->lpEntry[sel].bMarked) return;
    CREATABM_INFO &c = g_creatAbm;
    if (sel < BUILTIN_COVER_COUNT) {
        c.covertype = 0;
        // A built-in cover is stored as its number counted from 1: cell 0 becomes "1", cell 4
        // becomes "5". CoverPreselection and SetCreatAbmCover subtract the 1 again.
        swprintf(c.coverfile, MAX_PATH, L"%d", sel + 1);
    } else if (cat->lpEntry && sel < cat->nEntries && CheckFileExistence(cat->lpEntry[sel].szPath) == 1) {
        c.covertype = 1;
        lstrcpynW(c.coverfile, cat->lpEntry[sel].szPath, MAX_PATH);
    } else {
        // The catalogue file has disappeared since the grid was built: the first built-in cover
        // takes its place.
        c.covertype = 0;
        lstrcpyW(c.coverfile, L"1");
    }
}

void FillDefWork()
{
    const CREATABM_INFO &c = g_creatAbm;
    // Cleared first, so that fields not copied below do not carry values over from an earlier
    // opening of the dialog.
    s_defWork = ABM_WND{};
    ABM_WND &w = s_defWork;
    lstrcpynW(w.szName, c.AbmTitle, 128);
    w.AbmSfc = c.AbmSfc;
    w.FixThumb = c.FixThumb;
    w.ThumbType = c.ThumbType;
    w.jpegq = c.jpegq;
    w.PgngOrdr = c.PgngOrdr;
    w.Opening = c.Opening;
    w.AbmTxtF = c.AbmTxtF;
    w.XmlView = c.XmlView;
    w.HideSldr = c.HideSldr;
    w.HideCurl = c.HideCurl;
    w.TagDisp = c.TagDisp;
    w.DspIco = c.DspIco;
    w.ndselr = c.ndselr;
    w.HidePgNum = c.HidePgNum;
    w.AbmBkTtlF = c.AbmBkTtlF;
    w.ftc = c.ftc;
    w.tc = COLORREF(c.tc);
    w.ndbktn = c.ndbktn;
    w.ndtai = c.ndtai;
    w.YokoTitle = c.YokoTitle;
    w.stdwdt = c.stdwdt;
    w.hidekm = c.hidekm;
}

} // namespace

// Returns the cell for a stored cover, and cell 0 whenever the stored value fits none. Catalogue
// paths are compared without regard to case, and only from the first cell after the built-in
// covers.
int CoverPreselection(int covertype, const wchar_t *coverfile, const wchar_t (*names)[MAX_PATH], int nCells)
{
    if (covertype == 1) {
        for (int i = BUILTIN_COVER_COUNT; i < nCells; ++i)
            if (!_wcsicmp(names[i], coverfile)) return i;
        return 0;
    }
    // "3" gives cell 2. Empty or non-numeric text converts to 0 and so gives -1, which falls back
    // to cell 0, as does a number beyond the built-in covers.
    const int n = _wtoi(coverfile) - 1;
    return n >= 0 && n < nCells && n < BUILTIN_COVER_COUNT ? n : 0;
}

INT_PTR CALLBACK AbmSettingTab2Set3DlgProc(HWND page, UINT msg, WPARAM wp, LPARAM lp)
{
    return CoverPageProc(page, msg, wp, lp, s_cover[0], false);
}

INT_PTR CALLBACK CreatAbmTab2Set3DlgProc(HWND page, UINT msg, WPARAM wp, LPARAM lp)
{
    return CoverPageProc(page, msg, wp, lp, s_cover[1], true);
}

// These pages behave as in the album dialog; what they work on is decided by SetAbsPageTarget, not
// by the procedure.
INT_PTR CALLBACK CreatAbmTabSet1DlgProc(HWND p, UINT m, WPARAM w, LPARAM l) { return AbmSettingTabSet1DlgProc(p, m, w, l); }
INT_PTR CALLBACK CreatAbmTabSet2DlgProc(HWND p, UINT m, WPARAM w, LPARAM l) { return AbmSettingTabSet2DlgProc(p, m, w, l); }
INT_PTR CALLBACK CreatAbmTabSet4DlgProc(HWND p, UINT m, WPARAM w, LPARAM l) { return AbmSettingTabSet4DlgProc(p, m, w, l); }

INT_PTR CALLBACK CreatAbmSettingDlgProc(HWND hdlg, UINT msg, WPARAM wp, LPARAM lp)
{
    switch (msg) {
    case WM_INITDIALOG: {
        CenterWindow(hdlg);
        SetDlgItemInt(hdlg, IDC_ABS_ALBUMS, g_creatAbm.AbmNum < 0 ? 0 : g_creatAbm.AbmNum, FALSE);
        // Pages are counted in pairs: 7 is shown as 8, and anything below 2 as 2.
        SetDlgItemInt(hdlg, IDC_ABS_PAGES, g_creatAbm.PageNum < 2 ? 2 : (g_creatAbm.PageNum + 1) / 2 * 2, FALSE);
        struct {
            UINT text;
            const wchar_t *fallback, *tmpl;
            DLGPROC proc;
        } defs[4] = {{2441, L"表示１", L"ABMSETTINGTAB_SET1", CreatAbmTabSet1DlgProc},
                     {2442, L"表示２", L"ABMSETTINGTAB_SET2", CreatAbmTabSet2DlgProc},
                     {2443, L"表示３", L"ABMSETTINGTAB2_SET3", CreatAbmTab2Set3DlgProc},
                     {2444, L"表示４", L"ABMSETTINGTAB_SET4", CreatAbmTabSet4DlgProc}};
        // Catalogue, work record and page target must be ready before the pages are made, because
        // CreateDialogParamW runs each page's WM_INITDIALOG before it returns.
        AllocCoverCatalog();
        FillDefWork();
        SetAbsPageTarget(&s_defWork, 1);
        s_defPages = AbsPages{};
        HWND tab = GetDlgItem(hdlg, IDC_ABS_TAB);
        for (int i = 0; i < 4; ++i) {
            const wchar_t *s = LoadMyString(g.hInst, defs[i].text);
            TCITEMW item{};
            item.mask = TCIF_TEXT;
            item.pszText = const_cast<wchar_t *>(s && *s ? s : defs[i].fallback);
            SendMessageW(tab, TCM_INSERTITEMW, i, reinterpret_cast<LPARAM>(&item));
        }
        for (int i = 0; i < 4; ++i) {
            s_defPages.hwnd[i] = CreateDialogParamW(g.hInst, defs[i].tmpl, hdlg, defs[i].proc, 0);
            TabBkgroundColor(s_defPages.hwnd[i]);
            s_defPages.proc[i] = defs[i].proc;
        }
        s_defPages.n = 4;
        PlaceAbsPages(hdlg, s_defPages);
        BeginModal();
        return TRUE;
    }
    case WM_NOTIFY: {
        const NMHDR *nm = reinterpret_cast<const NMHDR *>(lp);
        if (nm->idFrom == IDC_ABS_TAB && nm->code == TCN_SELCHANGE) ShowAbsPage(hdlg, s_defPages);
        return TRUE;
    }
    case WM_CLOSE:
        // Closing by the caption takes the cancel path, so that the settings are reloaded there
        // too.
        PostMessageW(hdlg, WM_COMMAND, IDCANCEL, 0);
        return TRUE;
    case WM_DESTROY:
        s_defPages = AbsPages{};
        SetAbsPageTarget(&g_abmSetting.work, 0);
        EndModal(GetWindow(hdlg, GW_OWNER));
        return FALSE;
    case WM_COMMAND:
        if (LOWORD(wp) == IDOK) {
            BOOL okP = FALSE, okA = FALSE;
            const int pages = int(GetDlgItemInt(hdlg, IDC_ABS_PAGES, &okP, FALSE));
            const int albums = int(GetDlgItemInt(hdlg, IDC_ABS_ALBUMS, &okA, FALSE));
            // A field that holds no valid number is passed as -1. A nonzero result leaves the
            // dialog open for correction.
            if (CheckNewAlbumCounts(hdlg, okP ? pages : -1, okA ? albums : -1)) return TRUE;
            g_creatAbm.AbmNum = albums;
            g_creatAbm.PageNum = (pages + 1) / 2 * 2;
            // Must come before EndDialog: the destruction of the cover page frees the catalogue.
            StoreDefaultsCoverChoice();
            EndDialog(hdlg, 1);
            return TRUE;
        }
        if (LOWORD(wp) == IDCANCEL) {
            // The defaults are reloaded, so that nothing changed in g_creatAbm while the dialog
            // was open survives a cancel.
            LoadCreatAbmSettings();
            EndDialog(hdlg, 0);
            return TRUE;
        }
        break;
    }
    return FALSE;
}

int RunCreatAbmSettingDialog(HWND owner)
{
    g_abmSetting.bCoverChange = 0;
    const int r = int(DialogBoxParamW(g.hInst, L"ABMSETTINGDIALOG", owner, CreatAbmSettingDlgProc, 0));
    // Covers the case where the cover page was never created and its WM_DESTROY could not free the
    // catalogue.
    FreeCoverCatalog();
    return r;
}
