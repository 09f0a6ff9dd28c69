// The photo information sheet: opening, the page sets by plan flag, the callback that
// creates every page before the user can press OK, and what the pages share.
#include "main/photoinfo/photo_sheet.h"
#include "main/photoinfo/photo_info_edition.h"
#include "main/albumwindow/album_view.h"
#include "main/design/bookmark_tabs.h"
#include "main/startup/globals.h"
#include "main/storage/abm_wnd.h"
#include "platform/Corvell/corvell.h"
#include "platform/Corvell/image_checks.h"
#include <commctrl.h>
#include <imm.h>
#include <cwchar>
#include <iterator>
#include <memory>

namespace {

PHOTO_SHEET_STATE g_sheet;
SHEET_PAGE_SET g_set;

struct PAGE_SET_ROW {
    SHEET_PAGE_SET set;
    int planFlags[40];  // ends at the first 0
};
const PAGE_SET_ROW kPageSets[] = {
    {SHEET_DIVIDER, {4}},
    {SHEET_SIX, {1, 2, 3, 5, 6, 7, 8, 51, 61, 111}},
    {SHEET_THREE, {9,  11, 12, 13, 14, 15, 16, 17, 18, 19, 21,  22,  23,  24,  25,  26,  27,  29,  30,  62,
                   70, 71, 72, 73, 74, 75, 80, 81, 82, 83, 90,  301, 302, 303, 304, 305, 306, 511, 521, 531}},
    {SHEET_THREE, {561, 571, 581, 801, 802}},
    {SHEET_TAG_KGCHK, {28, 31}},
    {SHEET_TAG_PEB, {76}},
};

struct PAGE_DEF {
    const wchar_t *templ;
    DLGPROC proc;
};
const PAGE_DEF kSixPages[] = {
    {L"IDD_BUNRUI_DIALOG", BunruiPageProc},   {L"IDD_SATUEIINFO_DIALOG", SatueiInfoPageProc},
    {L"IDD_SEKOUKANRITI_DIALOG", SekouKanritiPageProc}, {L"IDD_JYOKYO_DIALOG", JyokyoPageProc},
    {L"IDD_SONOTA_DIALOG", SonotaPageProc},   {L"IDD_SANKOUZU_DIALOG", SankouzuPageProc},
};
const PAGE_DEF kThreePages[] = {
    {L"IDD_SATUEIKOSHU_DIALOG", SatueiKoshuPageProc},
    {L"IDD_SATUEISEKOU_DIALOG", SatueiSekouPageProc},
    {L"IDD_SANKOUZU_DIALOG", SankouzuPageProc},
};
const PAGE_DEF kKgchkPages[] = {{L"IDD_KGCHKJPHOTOINF_DIALOG", TagPageProc}, {L"IDD_SANKOUZU_DIALOG", SankouzuPageProc}};
const PAGE_DEF kPebPages[] = {{L"IDD_PEBKJPHOTOINF_DIALOG", TagPageProc}, {L"IDD_SANKOUZU_DIALOG", SankouzuPageProc}};
const PAGE_DEF kDividerPages[] = {{L"IDD_SIKIRI_DIALOG", SikiriPageProc}};

int CALLBACK PhotoInfoSheetCallback(HWND sheet, UINT msg, LPARAM)
{
    if (msg != PSCB_INITIALIZED) return 0;
    PHOTO_SHEET_STATE &s = g_sheet;
    s.hSheet = sheet;
    g.hPhotoInfoDlg = sheet;
    s.edition = GetSheetEditionGroup(g.bks.nPlanFlag);
    if (g_set == SHEET_DIVIDER) return 0;
    // Every page is created now, so that each fills its controls and stores them on OK; the
    // last one made stays the current page.
    int last = g_set == SHEET_SIX ? 5 : 3;
    for (int i = 1; i <= last; ++i) SendMessageW(sheet, PSM_SETCURSEL, i, 0);
    SetWindowLongPtrW(sheet, GWL_EXSTYLE, GetWindowLongPtrW(sheet, GWL_EXSTYLE) & ~WS_EX_CONTEXTHELP);
    return 0;
}

void CreatePhotoInfoSheet(HWND owner)
{
    PHOTO_SHEET_STATE &s = g_sheet;
    LoadSheetPhotoInfo();
    s.display = PHOTO_INF{};
    s.display.提出頻度写真 = 1;
    g_set = GetSheetPageSet(g.bks.nPlanFlag);
    const PAGE_DEF *pages = nullptr;
    size_t n = 0;
    switch (g_set) {
    case SHEET_DIVIDER: pages = kDividerPages, n = std::size(kDividerPages); break;
    case SHEET_SIX: pages = kSixPages, n = std::size(kSixPages); break;
    case SHEET_THREE: pages = kThreePages, n = std::size(kThreePages); break;
    case SHEET_TAG_KGCHK: pages = kKgchkPages, n = std::size(kKgchkPages); break;
    case SHEET_TAG_PEB: pages = kPebPages, n = std::size(kPebPages); break;
    case SHEET_NONE: break;
    }
    if (g_set == SHEET_THREE) s.bThreePage = true;
    HINSTANCE inst = owner ? HINSTANCE(GetWindowLongPtrW(owner, GWLP_HINSTANCE)) : g.hInst;
    if (!inst || !FindResourceW(inst, L"IDD_SANKOUZU_DIALOG", RT_DIALOG)) inst = g.hInst;
    HPROPSHEETPAGE handles[6] = {};
    for (size_t i = 0; i < n; ++i) {
        PROPSHEETPAGEW p{};
        p.dwSize = sizeof p;
        p.hInstance = inst;
        p.pszTemplate = pages[i].templ;
        p.pfnDlgProc = pages[i].proc;
        handles[i] = CreatePropertySheetPageW(&p);
    }
    if (!n) {
        // A bookshelf whose delivery standard has no photo information has nothing to show.
        MessageBoxW(owner, L"この電子納品要領では工事写真情報を入力できません。", L"工事写真情報", MB_OK | MB_ICONINFORMATION);
        return;
    }
    PROPSHEETHEADERW h{};
    h.dwSize = sizeof h;
    h.dwFlags = PSH_NOAPPLYNOW | PSH_USECALLBACK;
    h.hwndParent = owner;
    h.hInstance = inst;
    h.pszCaption = g_set == SHEET_DIVIDER ? L"仕切り情報" : L"工事写真情報";
    h.nPages = UINT(n);
    h.phpage = handles;
    h.pfnCallback = PFNPROPSHEETCALLBACK(PhotoInfoSheetCallback);
    PropertySheetW(&h);
}

} // namespace

PHOTO_SHEET_STATE &PhotoSheet() { return g_sheet; }

int GetSheetEditionGroup(int nPlanFlag)
{
    if (nPlanFlag == 111) return 0;
    switch (int e = GetPhotoInfoEdition(nPlanFlag)) {
    case 3: case 5: case 6: case 7: case 8: case 9: case 11: case 12: case 13: case 20: case 40: case 41: return e;
    default: return 0;
    }
}

SHEET_PAGE_SET GetSheetPageSet(int nPlanFlag)
{
    for (const PAGE_SET_ROW &r : kPageSets)
        for (int f : r.planFlags) {
            if (!f) break;
            if (f == nPlanFlag) return r.set;
        }
    return SHEET_NONE;
}

int OpenPhotoInfoSheet(HWND owner, ABM_WND *abm_w, const wchar_t *infoPath, const wchar_t *abmDir,
                       const wchar_t *photoPath, int nFrame)
{
    if (!abm_w) return 0;
    PHOTO_SHEET_STATE &s = g_sheet;
    auto links = std::make_unique<TAG_VALUE_LIST>();
    s = PHOTO_SHEET_STATE{};
    s.album = abm_w;
    s.frame = nFrame;
    s.links = links.get();
    lstrcpynW(s.szInfoPath, infoPath ? infoPath : L"", 260);
    lstrcpynW(s.szAbmDir, abmDir ? abmDir : L"", 260);
    lstrcpynW(s.szPhotoPath, photoPath ? photoPath : L"", 260);
    s.bReadOnly = g.bBrowseBks || g.bViewer;
    s.bReserve = s.szPhotoPath[0] && IsReserveImageFile(s.szPhotoPath);
    s.nBookmark = -1;
    for (int i = 0; i < ABM_BOOKMARK_MAX; ++i)
        if (abm_w->bookmark[i].szText[0] && abm_w->bookmark[i].nFrame == nFrame) s.nBookmark = i;
    for (HWND &h : s.hComboEdit) h = HWND(-1);
    // The album is not turned to another bookmark while the sheet edits one of its frames:
    // its tabs and the two buttons that scroll them wait until the sheet is closed.
    HWND tabs[ABM_BOOKMARK_MAX + 2] = {};
    for (int i = 0; i < ABM_BOOKMARK_MAX; ++i) tabs[i] = GetBookmarkTabWindow(abm_w, i);
    if (const ABM_VIEW *v = GetAbmView(abm_w)) {
        tabs[ABM_BOOKMARK_MAX] = v->hBookmarkNext;
        tabs[ABM_BOOKMARK_MAX + 1] = v->hBookmarkPrev;
    }
    for (HWND &t : tabs)
        if (t && IsWindow(t) && IsWindowEnabled(t))
            EnableWindow(t, FALSE);
        else
            t = nullptr;
    s.hbrWhite = CreateSolidBrush(RGB(255, 255, 255));
    s.hbrRequired = CreateSolidBrush(RGB(255, 208, 208));
    s.hbrConditional = CreateSolidBrush(RGB(255, 255, 192));
    s.hbrHelp = CreateSolidBrush(RGB(224, 240, 240));
    CreatePhotoInfoSheet(owner);
    g.hPhotoInfoDlg = nullptr;
    s.hSheet = nullptr;
    DeleteObject(s.hbrWhite);
    DeleteObject(s.hbrRequired);
    DeleteObject(s.hbrConditional);
    DeleteObject(s.hbrHelp);
    for (HWND t : tabs)
        if (t && IsWindow(t)) EnableWindow(t, TRUE);
    FreePtr(&s.drawings);
    s.nDrawings = 0;
    s.links = nullptr;
    s.album = nullptr;
    return 1;
}

void SetImeOpenStatus(HWND hwnd, int bOpen)
{
    HIMC imc = ImmGetContext(hwnd);
    if (!imc) return;
    ImmSetOpenStatus(imc, bOpen);
    ImmReleaseContext(hwnd, imc);
}

void ReportSheetChange(HWND page) { SendMessageW(GetParent(page), PSM_CHANGED, WPARAM(page), 0); }

void SetHelpLine(HWND page, UINT idString)
{
    SetDlgItemTextW(page, 31011, idString ? LoadMyString(g.hInst, idString) : L"");
}

HBRUSH SheetFieldBrush(HDC dc, int need, bool empty)
{
    PHOTO_SHEET_STATE &s = g_sheet;
    HBRUSH b = !empty || need == 0 ? s.hbrWhite : need == 2 ? s.hbrRequired : s.hbrConditional;
    LOGBRUSH lb{};
    GetObjectW(b, sizeof lb, &lb);
    SetBkColor(dc, lb.lbColor);
    SetTextColor(dc, RGB(0, 0, 0));
    return b;
}

HBRUSH SheetHelpBrush(HDC dc)
{
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(0, 0, 0));
    return g_sheet.hbrHelp;
}

void FocusSheetField(HWND page, int index, int idControl)
{
    if (index >= 0 && g_sheet.hSheet) SendMessageW(g_sheet.hSheet, PSM_SETCURSEL, index, 0);
    if (HWND c = GetDlgItem(page, idControl)) SetFocus(c);
}
