// The album settings dialog: a tab control over the pages of its form, the new-album count
// row, and the checks of OK.
#include "main/albumcommands/abm_setting_dialog.h"
#include "main/albumcommands/abm_setting_ids.h"
#include "main/albumcommands/abm_setting_pages.h"
#include "main/albumcommands/abm_setting_state.h"
#include "main/albumcommands/creatabm_settings.h"
#include "main/photoinfo/photo_info_edition.h"
#include "main/shelfwindow/shelf_window.h"
#include "main/startup/globals.h"
#include "main/startup/message_boxes.h"
#include "main/startup/modal.h"
#include "main/startup/profile_writers.h"
#include "main/storage/bks_commands.h"
#include "shared/caldrix/zedir.h"
#include "platform/Corvell/corvell.h"
#include <commctrl.h>
#include <string>

namespace {

// The dialog chooses its pages from the kind of album, the mode and the plan, creates them as
// child dialogs and shows the one whose tab is selected. The pages write their values into the
// shared setting state while the user edits, so OK only has to check that state and end the
// dialog. s_pages holds the pages from WM_INITDIALOG to WM_DESTROY, in the same order as the tabs.
struct PageDef {
    const wchar_t *text;
    const wchar_t *tmpl;
    DLGPROC proc;
};

// The pages the dialog runs with, in tab order.
AbsPages s_pages;

// Falls back to the built-in text when the string resource is missing or empty. The page list
// keeps the returned pointer, so it must stay valid until the tabs are inserted.
const wchar_t *TabText(UINT id, const wchar_t *fallback)
{
    const wchar_t *s = LoadMyString(g.hInst, id);
    return s && *s ? s : fallback;
}

// The control is shrunk to nothing but still exists, so its id can still be read and can still
// send commands. An id that the template lacks is skipped.
void CollapseControl(HWND hdlg, int id)
{
    HWND c = GetDlgItem(hdlg, id);
    if (c) SetWindowPos(c, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// True for an existing album when the viewer runs or when nAbmKind is not 0. A new album never
// gets this form.
bool InfoOnlyForm()
{
    const ABM_WND *a = g_abmSetting.abm_w;
    return !IsCreatingNewAlbum() && (g.bViewer || (a && a->nAbmKind != 0));
}

const wchar_t *SeiriTemplate()
{
    switch (g.bks.nPlanFlag) {
    case 4: return L"ABMSETTINGTAB_ATYPE2";
    case 31: return L"ABMSETTINGTAB_ATYPE4";
    case 76: return L"ABMSETTINGTAB_ATYPE3";
    default: return L"ABMSETTINGTAB_ATYPE";
    }
}

const wchar_t *InfoTemplate()
{
    HDC dc = GetDC(nullptr);
    const int dpi = GetDeviceCaps(dc, LOGPIXELSX);
    ReleaseDC(nullptr, dc);
    // 96 dpi takes the normal template; 97 and above, for example 120, take the larger one.
    return dpi < 97 ? L"ABMSETTINGTAB_INFO" : L"ABMSETTINGTAB_INFO120";
}

// defs must have room for the longest list, because add does not check. An existing album with
// music gives nine pages: organising, four display pages, BGM, password, file name and
// information. A new album without music gives the four display pages.
int BuildPageList(PageDef *defs)
{
    int n = 0;
    const bool change = !IsCreatingNewAlbum();
    const PageDef info = {TabText(2448, L"情報"), InfoTemplate(), AbmSettingTabInfoDlgProc};
    auto add = [&](const PageDef &d) { defs[n++] = d; };
    if (InfoOnlyForm()) {
        add(info);
        return n;
    }
    // These pages need an album that already exists, so a new one gets none of them. The file name
    // page is also left out while the bookshelf is being browsed.
    auto tail = [&] {
        if (!change) return;
        add({TabText(2446, L"パスワード"), L"ABMSETTINGTAB_PW", AbmSettingTabPwDlgProc});
        if (!g.bks.bBrowsing) add({TabText(2449, L"ファイル名"), L"ABMSETTINGTAB_NAME", AbmSettingTabNameDlgProc});
        add(info);
    };
    // The tree view has no use for the display pages, so the list is the name page and the common
    // tail.
    if (IsTreeViewMode()) {
        add({TabText(2440, L"名前"), L"ABMSETTINGTAB_ABMNAME", AbmSettingTabAbmNameDlgProc});
        tail();
        return n;
    }
    if (change) add({L"写真整理情報", SeiriTemplate(), AbmSettingTabAtypeDlgProc});
    add({TabText(2441, L"表示１"), L"ABMSETTINGTAB_SET1", AbmSettingTabSet1DlgProc});
    add({TabText(2442, L"表示２"), L"ABMSETTINGTAB_SET2", AbmSettingTabSet2DlgProc});
    add({TabText(2443, L"表示３"), L"ABMSETTINGTAB2_SET3", AbmSettingTab2Set3DlgProc});
    add({TabText(2444, L"表示４"), L"ABMSETTINGTAB_SET4", AbmSettingTabSet4DlgProc});
    if (g_abmSetting.nBgm > 0) add({TabText(2445, L"BGM"), L"ABMSETTINGTAB_BGM", AbmSettingTabBgmDlgProc});
    tail();
    return n;
}

// Gives -1 for text that is not a number. That is below both lower limits, so CheckNewAlbumCounts
// refuses it like a value out of range.
int ReadCount(HWND hdlg, int id)
{
    BOOL ok = FALSE;
    UINT v = GetDlgItemInt(hdlg, id, &ok, FALSE);
    return ok ? int(v) : -1;
}

void ShowLengthError(HWND hdlg, const wchar_t *item, int nPlanFlag, int length)
{
    wchar_t text[600];
    swprintf(text, 600, L"%lsへの入力文字数が長すぎます。(%ls%d文字)", item, nPlanFlag == 8 ? L"" : L"全角で", length);
    ShowMessageBox(hdlg, text, L"エラー", MB_OK | MB_ICONWARNING);
}

void ShowOrderWarning(HWND hdlg, const wchar_t *text)
{
    ShowMessageBox(hdlg, text, L"警告", MB_OK | MB_ICONWARNING | MB_SETFOREGROUND);
}

// Accepts exactly a letter, a colon and a backslash, such as "C:\", or two backslashes alone. "C:"
// and "C:\a" are not roots.
bool IsDriveRoot(const wchar_t *p)
{
    return (iswalpha(p[0]) && p[1] == L':' && p[2] == L'\\' && !p[3]) || !wcscmp(p, L"\\\\");
}

// A path without a short form is returned as it stands, cut to MAX_PATH.
std::wstring ShortOf(const wchar_t *path)
{
    wchar_t s[MAX_PATH];
    if (!GetShortPath(path, s)) lstrcpynW(s, path, MAX_PATH);
    return s;
}

} // namespace

// The pages of this run (the page procedures look their siblings up here).
const AbsPages &GetAbsPages() { return s_pages; }

int CheckNewAlbumCounts(HWND hdlg, int nPages, int nAlbums)
{
    // 2 to 1000 pages pass. The count is later rounded up to an even number, and as 1000 is even
    // the rounding stays within the limit.
    if (nPages < 2 || nPages > 1000) {
        ShowErrorMessage(hdlg, 1687);
        return 1;
    }
    if (nAlbums < 1 || nAlbums > 100) {
        ShowErrorMessage(hdlg, 1688);
        return 1;
    }
    return 0;
}

int CheckSeiriValues(HWND hdlg, const wchar_t (*v)[MAX_PATH], int plan)
{
    const int limit = 127;
    if (plan == 4) {
        static const wchar_t *const kOrder[4] = {L"建物名称を入力してください", L"工事種目を入力してください",
                                                 L"施工内容を入力してください", L"ｻﾌﾞﾃﾞｨﾚｸﾄﾘ4を入力してください"};
        // Under plan 4 the levels must be filled from the top without gaps. With "A", empty, "B",
        // the loop stops at i = 1 because v[2] is filled, and asks for the second level. The last
        // level needs no message, as nothing comes after it.
        for (int i = 0; i < 4; ++i) {
            if (v[i][0]) continue;
            for (int k = i + 1; k < ABM_SEIRI_VALUES; ++k)
                if (v[k][0]) {
                    ShowOrderWarning(hdlg, kOrder[i]);
                    return 1;
                }
        }
    }
    const wchar_t *names[ABM_SEIRI_VALUES] = {};
    int count = ABM_SEIRI_VALUES;
    // Declared outside the branch that fills it, because names keeps pointers into it until the
    // length check below is over.
    PHOTO_TAG_INF tags{};
    static const wchar_t *const kPlan4[] = {L"建物名称", L"工事種目", L"施工内容", L"ｻﾌﾞﾃﾞｨﾚｸﾄﾘ 4", L"ｻﾌﾞﾃﾞｨﾚｸﾄﾘ 5"};
    static const wchar_t *const kPlan31[] = {L"工事種目", L"施工状況", L"詳細"};
    static const wchar_t *const kOther[] = {L"写真-大分類", L"写真区分", L"工種", L"種別", L"細別"};
    if (plan == 76) {
        wchar_t path[MAX_PATH];
        swprintf(path, MAX_PATH, L"%ls\\VURUD.XML", g.bks.szDataDir);
        GetPhotoTagInf(path, &tags);
        for (int i = 0; i < ABM_SEIRI_VALUES; ++i) names[i] = tags.szTagName[i];
    } else if (plan == 4) {
        for (int i = 0; i < ABM_SEIRI_VALUES; ++i) names[i] = kPlan4[i];
    } else if (plan == 31) {
        // This plan has three values, so the remaining entries are neither named nor measured.
        count = 3;
        for (int i = 0; i < 3; ++i) names[i] = kPlan31[i];
    } else {
        for (int i = 0; i < ABM_SEIRI_VALUES; ++i) names[i] = kOther[i];
    }
    for (int i = 0; i < count; ++i) {
        const int len = CountFullWidthCharsFor(v[i], plan);
        // A count of 127 passes and 128 is refused. The first value that is too long ends the
        // check.
        if (len > limit) {
            ShowLengthError(hdlg, names[i], plan, len);
            return 1;
        }
    }
    return 0;
}

int CheckAbmPasswordEntry(HWND hdlg, int bPassword, const wchar_t *pw, const wchar_t *confirm, int bKeepExisting)
{
    if (!bPassword) return 0;
    // Two empty boxes on an album that has a password mean that it is kept. Once something is
    // typed, the normal rules below apply.
    if (bKeepExisting && !pw[0] && !confirm[0]) return 0;
    if (!pw[0]) {
        ShowErrorMessage(hdlg, 1647);
        return 1;
    }
    if (wcscmp(pw, confirm)) {
        ShowErrorMessage(hdlg, 1666);
        return 1;
    }
    return 0;
}

int CheckAbmLinkFolderEntry(HWND hdlg, int bLink, const wchar_t *folder)
{
    if (!bLink) return 0;
    auto refuse = [&](const wchar_t *text) {
        ShowErrorMessage3(hdlg, text, nullptr, 0);
        return 1;
    };
    if (!folder[0]) return refuse(L"リンクフォルダを入力してください。");
    // Neither the open bookshelf's data folder (which may be kept apart from the program's)
    // nor the program's data root may take the album's pictures as a linked folder.
    for (const wchar_t *dataRoot : {g.bks.szDataDir, g.szAppDataDir}) {
        // An empty root would be a prefix of every path, so it is left out of the comparison.
        if (!dataRoot[0]) continue;
        // Short forms exist only for existing paths: the long forms are compared as well.
        auto inside = [](const std::wstring &f, const std::wstring &d) {
            return !d.empty() && f.size() >= d.size() && !_wcsnicmp(f.c_str(), d.c_str(), d.size());
        };
        if (inside(ShortOf(folder), ShortOf(dataRoot)) || inside(folder, dataRoot))
            return refuse(L"プログラムをインストールしているフォルダを直接指定しないで下さい。");
    }
    // A root is taken as a folder without asking CheckFileExistence. Otherwise 0 means that
    // nothing is there, 2 is a folder, and other results are refused as not being one.
    const int kind = IsDriveRoot(folder) ? 2 : CheckFileExistence(folder);
    if (kind == 0) return refuse(L"存在しないフォルダです。");
    if (kind != 2) return refuse(L"フォルダを指定してください。");
    if (!IsThisDirWritable(folder)) return refuse(L"このドライブまたはフォルダは書き込み禁止です。");
    return 0;
}

INT_PTR CALLBACK AbmSettingDlgProc(HWND hdlg, UINT msg, WPARAM wp, LPARAM lp)
{
    ABM_SETTING_STATE &st = g_abmSetting;
    switch (msg) {
    case WM_INITDIALOG: {
        CenterWindow(hdlg);
        if (IsCreatingNewAlbum()) {
            SetDlgItemInt(hdlg, IDC_ABS_ALBUMS, g_creatAbm.AbmNum < 0 ? 0 : g_creatAbm.AbmNum, FALSE);
            // Below 2 becomes 2, and an odd number goes up to the next even one: 7 gives 8, and 8
            // stays 8.
            int pages = g_creatAbm.PageNum < 2 ? 2 : (g_creatAbm.PageNum + 1) / 2 * 2;
            SetDlgItemInt(hdlg, IDC_ABS_PAGES, pages, FALSE);
        } else {
            // An existing album has no use for the count row, so its boxes and their labels are
            // collapsed.
            for (int id : {IDC_ABS_PAGES, IDC_ABS_ALBUMS, IDC_ABS_PAGES_TEXT, IDC_ABS_ALBUMS_TEXT}) CollapseControl(hdlg, id);
        }
        if (!IsCreatingNewAlbum() && g.bViewer)
            SetWindowTextW(hdlg, LoadMyString(g.hInst, 1134));
        else if (!IsCreatingNewAlbum() && st.abm_w && st.abm_w->nAbmKind != 0)
            SetWindowTextW(hdlg, LoadMyString(g.hInst, 1133));
        if (InfoOnlyForm()) {
            // Nothing can be changed on this form, so one button is enough: OK is collapsed and
            // Cancel gets another caption.
            CollapseControl(hdlg, IDOK);
            SetDlgItemTextW(hdlg, IDCANCEL, LoadMyString(g.hInst, 1030));
        }
        PageDef defs[ABS_MAX_PAGES];
        const int n = BuildPageList(defs);
        s_pages = AbsPages{};
        HWND tab = GetDlgItem(hdlg, IDC_ABS_TAB);
        for (int i = 0; i < n; ++i) {
            TCITEMW item{};
            item.mask = TCIF_TEXT;
            item.pszText = const_cast<wchar_t *>(defs[i].text);
            SendMessageW(tab, TCM_INSERTITEMW, i, reinterpret_cast<LPARAM>(&item));
        }
        // Pages are created in the order of the tabs, because ShowAbsPage treats the selected
        // tab's number as an index into s_pages.
        for (int i = 0; i < n; ++i) {
            HWND page = CreateDialogParamW(g.hInst, defs[i].tmpl, hdlg, defs[i].proc, reinterpret_cast<LPARAM>(&st));
            TabBkgroundColor(page);
            // A page is entered only after its creation returns. During its own WM_INITDIALOG it
            // can find the pages made before it through GetAbsPages, but not itself or later ones.
            // A page that could not be created still takes its slot, so the numbering holds.
            s_pages.hwnd[s_pages.n] = page;
            s_pages.proc[s_pages.n] = defs[i].proc;
            ++s_pages.n;
        }
        PlaceAbsPages(hdlg, s_pages);
        // Paired with EndModal in WM_DESTROY, which is reached however the dialog ends.
        BeginModal();
        return TRUE;
    }
    case WM_NOTIFY: {
        const NMHDR *nm = reinterpret_cast<const NMHDR *>(lp);
        if (nm->idFrom == IDC_ABS_TAB && nm->code == TCN_SELCHANGE) ShowAbsPage(hdlg, s_pages);
        return TRUE;
    }
    case WM_CLOSE:
        // Closing the window takes the same path as Cancel.
        PostMessageW(hdlg, WM_COMMAND, IDCANCEL, 0);
        return TRUE;
    case WM_DESTROY:
        // The page windows go down with the dialog, so their handles must not stay findable.
        s_pages = AbsPages{};
        EndModal(GetWindow(hdlg, GW_OWNER));
        return FALSE;
    case WM_COMMAND:
        switch (LOWORD(wp)) {
        case IDOK: {
            // The collapsed button can still send IDOK, for example through the Enter key. It then
            // counts as closing, with result 0.
            if (InfoOnlyForm()) {
                EndDialog(hdlg, 0);
                return TRUE;
            }
            if (IsCreatingNewAlbum()) {
                const int pages = ReadCount(hdlg, IDC_ABS_PAGES), albums = ReadCount(hdlg, IDC_ABS_ALBUMS);
                // A refused check returns without EndDialog, so the dialog stays open with the
                // user's entries. The checks below work the same way.
                if (CheckNewAlbumCounts(hdlg, pages, albums)) return TRUE;
                SetProfileInt(L"CreatAbm", L"AbmNum", albums, g.szBksProf);
                // Stored as an even number, as it is shown when the dialog opens: 7 typed pages
                // are stored as 8.
                SetProfileInt(L"CreatAbm", L"PageNum", (pages + 1) / 2 * 2, g.szBksProf);
            }
            // The organising page exists only for an existing album outside the tree view, so its
            // values are checked only then.
            if (!IsCreatingNewAlbum() && !IsTreeViewMode() && CheckSeiriValues(hdlg, st.szSeiri, g.bks.nPlanFlag))
                return TRUE;
            const int keep = st.abm_w && !IsCreatingNewAlbum() && ExistAbmPassword(st.abm_w);
            if (CheckAbmPasswordEntry(hdlg, st.bPassword, st.szPassword, st.szConfirm, keep)) return TRUE;
            if (CheckAbmLinkFolderEntry(hdlg, st.bLink, st.szLinkDir)) return TRUE;
            EndDialog(hdlg, 1);
            return TRUE;
        }
        case IDCANCEL:
            EndDialog(hdlg, 0);
            return TRUE;
        }
        break;
    }
    return FALSE;
}

int RunAbmSettingDialog(HWND owner)
{
    // Must come before the dialog is created, because the pages read the target in their
    // WM_INITDIALOG. The 0 keeps their changes out of the new-album defaults.
    SetAbsPageTarget(&g_abmSetting.work, 0);
    return int(DialogBoxParamW(g.hInst, L"ABMSETTINGDIALOG", owner, AbmSettingDlgProc, 0));
}
