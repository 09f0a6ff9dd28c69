// The program settings dialog. Every check box and radio button of the pages is one row of a
// table naming the member of the working copy it edits; the pages add their enabling rules.
#include "main/menus/settings_dialog.h"
#include "main/startup/colour_dialog.h"
#include "main/menus/data_root_move.h"
#include "main/menus/menu_sheet.h"
#include "main/menus/settings.h"
#include "main/albumcommands/abm_setting_dialog.h"
#include "main/albumcommands/creatabm_settings.h"
#include "main/photoinfo/image_info_text.h"
#include "main/storage/bookshelf_datadir_ops.h"
#include "main/viewer/image_windows.h"
#include "main/startup/globals.h"
#include "main/startup/message_boxes.h"
#include "main/startup/modal.h"
#include "main/startup/profile_writers.h"
#include "platform/Corvell/corvell.h"
#include <commctrl.h>
#include <commdlg.h>
#include <cstddef>
#include <cstdio>

namespace {

constexpr int kTabId = 13100;

// PG_COUNT serves both as the size of the page arrays and as the answer for a window that is not a
// page; no row of kControls carries it.
enum PAGE : int { PG_DISP, PG_MENU, PG_IMG, PG_IMGTORI, PG_DATAADM, PG_BACKUP, PG_CHECKEXIF, PG_ALT, PG_COUNT };

struct PAGE_DEF {
    PAGE page;
    const wchar_t *templ;
    int tabText;
};
// The order here is the order of the tabs. `templ` names the dialog template and `tabText` is the
// string resource with the label.
constexpr PAGE_DEF kPages[] = {
    {PG_DISP, L"SETTINGTAB_DISP", 2420}, {PG_MENU, L"SETTINGTAB_MENU", 2422}, {PG_IMG, L"SETTINGTAB_IMG", 2423},
    {PG_IMGTORI, L"SETTINGTAB_IMGTORI", 2437}, {PG_DATAADM, L"SETTINGTAB_DATAADM", 2434},
    {PG_BACKUP, L"SETTINGTAB_BACKUP", 2435}, {PG_CHECKEXIF, L"SETTINGTAB_CHECKEXIF", 2436},
    {PG_ALT, L"SETTINGTAB_ALT", 2428},
};

// A control that sets a member: a check box (value 1 when checked, 0 when not) or one radio
// button of a group (its value when checked).
struct CONTROL_MEMBER {
    PAGE page;
    int ctl;
    // Must be the offset of an int member, since Member casts to int without a check.
    size_t offset;
    int value;
    bool radio;
};
#define M(m) offsetof(SET_INFO, m)
// Radio rows with the same member form one group: 13217, 13218 and 13723 set siconw to 48, 32 and
// 16. The value 0 of sort_type has no row, because the separate check box 13201 stands for it and
// PageCommand handles it by hand. A control listed here needs no further code unless it affects
// others.
constexpr CONTROL_MEMBER kControls[] = {
    {PG_DISP, 13210, M(BHelp), 1, false}, {PG_DISP, 13214, M(TiBh), 1, false}, {PG_DISP, 13211, M(FiBh), 1, false},
    {PG_DISP, 13213, M(DspMenuBtn), 1, false}, {PG_DISP, 13217, M(siconw), 48, true},
    {PG_DISP, 13218, M(siconw), 32, true}, {PG_DISP, 13723, M(siconw), 16, true},
    {PG_DISP, 31001, M(AbmLayout), 1, false},
    {PG_MENU, 13377, M(menutype), 1, true}, {PG_MENU, 13378, M(menutype), 2, true},
    {PG_MENU, 13382, M(easymenu), 1, false}, {PG_MENU, 13802, M(PeskMenu), 1, false},
    {PG_IMG, 13226, M(ImgWndType), 0, true}, {PG_IMG, 13227, M(ImgWndType), 1, true},
    {PG_IMG, 13228, M(ImgWndType), 2, true}, {PG_IMG, 13229, M(CntrScrn), 1, false},
    {PG_IMG, 13230, M(AdjustImg), 1, false}, {PG_IMG, 13231, M(MoveToCenter), 1, false},
    {PG_IMG, 13284, M(FulType), 0, true}, {PG_IMG, 13252, M(FulType), 1, true}, {PG_IMG, 13253, M(FulType), 2, true},
    {PG_IMG, 13254, M(ImageSnd), 1, false}, {PG_IMG, 13329, M(DspDate), 1, false},
    {PG_IMG, 13803, M(DateFormat), 1, true}, {PG_IMG, 13804, M(DateFormat), 2, true},
    {PG_IMG, 13805, M(DateFormat), 3, true},
    {PG_IMGTORI, 13200, M(title), 1, false}, {PG_IMGTORI, 13202, M(sort_type), 1, true},
    {PG_IMGTORI, 13203, M(sort_type), 2, true}, {PG_IMGTORI, 13204, M(sort_type), 3, true},
    {PG_IMGTORI, 13205, M(sort_type), 4, true}, {PG_IMGTORI, 13206, M(img_rotate), 1, false},
    {PG_DATAADM, 13286, M(TrashAbm), 1, false}, {PG_DATAADM, 13299, M(bChangeBaseDir), 1, false},
    {PG_ALT, 31002, M(offline), 1, false}, {PG_ALT, 31000, M(kptool), 1, false}, {PG_ALT, 31514, M(bSpool), 1, false},
    {PG_ALT, 31006, M(XMLWRN), 1, false}, {PG_ALT, 31007, M(InitScrn), 1, false},
};
#undef M

// Lives on the stack of SettingCmdProc for one run of the command. The pages edit `work`, so
// Cancel needs no undo for those members: the copy is simply dropped.
struct DIALOG_STATE {
    SET_INFO work;
    // pages and pageOf run in parallel, with the first nPages entries filled. Their index is also
    // the tab index, which is not the PAGE value when pages are left out.
    HWND pages[PG_COUNT];
    int nPages;
    PAGE pageOf[PG_COUNT];
    int verify, showVerify;         // the image-check page's values
    int allBackup, bksBackupUse, warnDays;
    LOGFONTW abmTxtFont;
    // The last accepted numbers, put back into the field when an entry is out of range.
    int lastMenuRec, lastWarnDays;
    HWND owner;
    // Set while the code itself fills controls, so that the EN_CHANGE messages this causes are not
    // taken for typing.
    bool updating;
    // -1 means not measured yet. The empty braces in SettingCmdProc zero the other members but
    // keep this initial value.
    double rootMB = -1;  // the size of the data-management root, measured at the first move asked
};
// Null when no settings command is running. The page and dialog procedures use it without a test,
// so it has to be set before the dialog is created.
DIALOG_STATE *s_state;

int &Member(SET_INFO &set, size_t offset) { return *reinterpret_cast<int *>(reinterpret_cast<char *>(&set) + offset); }

// A page's window is entered in the arrays after its creation has returned, so messages it sends
// while being created get PG_COUNT.
PAGE PageOfWindow(HWND page)
{
    for (int i = 0; i < s_state->nPages; i++)
        if (s_state->pages[i] == page) return s_state->pageOf[i];
    return PG_COUNT;
}

void ShowControlsFromWork(HWND page, PAGE p)
{
    for (const CONTROL_MEMBER &c : kControls) {
        if (c.page != p) continue;
        int v = Member(s_state->work, c.offset);
        // A radio button needs an exact match, whereas any non-zero value checks a check box. With
        // siconw 32 just 13218 is checked; with 40 none of the three would be.
        CheckDlgButton(page, c.ctl, (c.radio ? v == c.value : v != 0) ? BST_CHECKED : BST_UNCHECKED);
    }
}

// A click on a table control writes its member; true when the control is in the table.
bool TakeControl(HWND page, PAGE p, int ctl)
{
    for (const CONTROL_MEMBER &c : kControls) {
        if (c.page != p || c.ctl != ctl) continue;
        bool checked = IsDlgButtonChecked(page, ctl) == BST_CHECKED;
        if (c.radio) {
            // An unchecked radio button leaves the member alone, because the button that took over
            // writes the value. With menutype 2, a click on 13377 makes it 1.
            if (checked) Member(s_state->work, c.offset) = c.value;
        } else {
            Member(s_state->work, c.offset) = checked ? c.value : 0;
        }
        return true;
    }
    return false;
}

void Enable(HWND page, int ctl, bool on) { EnableWindow(GetDlgItem(page, ctl), on); }
void Show(HWND page, int ctl, bool on) { ShowWindow(GetDlgItem(page, ctl), on ? SW_SHOW : SW_HIDE); }

// The place used when RootDir is empty: the settings folder if there is one, else the application
// data folder. The result points at a global buffer and is not to be freed.
const wchar_t *StandardRoot() { return g.szSettingsDir[0] ? g.szSettingsDir : g.szAppDataDir; }

// Works out enabling and visibility from the working copy alone and changes no member, so it can
// be called again after any edit. The edit must be in `work` first, or the page shows the old
// state.
void RefreshPage(HWND page, PAGE p)
{
    SET_INFO &w = s_state->work;
    switch (p) {
    case PG_DISP:
        Enable(page, 13214, w.BHelp);
        Enable(page, 13213, w.BHelp);
        // These two need both switches: BHelp on with TiBh off leaves them grey.
        Enable(page, 13211, w.BHelp && w.TiBh);
        Enable(page, 13212, w.BHelp && w.TiBh);
        for (int ctl : {13219, 13217, 13218, 13723}) Enable(page, ctl, w.BHelp && w.DspMenuBtn);
        break;
    case PG_MENU:
        for (int ctl : {13374, 13351, 13264, 13372, 13373}) Enable(page, ctl, w.menutype == 1);
        break;
    case PG_IMG:
        // The three placement boxes belong to window types 0 and 1, the FulType buttons to type 2,
        // so one of the two sets is grey at a time.
        for (int ctl : {13229, 13230, 13231}) Enable(page, ctl, w.ImgWndType == 0 || w.ImgWndType == 1);
        for (int ctl : {13284, 13252, 13253}) Enable(page, ctl, w.ImgWndType == 2);
        Enable(page, 13285, w.ImgWndType == 2 && w.FulType == 1);
        for (int ctl : {13803, 13804, 13805}) Enable(page, ctl, w.DspDate);
        break;
    case PG_IMGTORI:
        for (int ctl : {13202, 13203, 13204, 13205}) Enable(page, ctl, w.sort_type != 0);
        break;
    case PG_DATAADM: {
        // A stored root that equals the standard one, ignoring case, counts as standard, so the
        // way back to the standard folder is offered just when it would change something.
        bool other = w.RootDir[0] && _wcsicmp(w.RootDir, StandardRoot());
        Show(page, 13806, w.bChangeBaseDir || other);
        Show(page, 31003, w.bChangeBaseDir || other);
        Show(page, 31004, w.bChangeBaseDir);
        Show(page, 31008, w.bChangeBaseDir);
        Enable(page, 31008, other);
        wchar_t shown[MAX_PATH];
        if (other && GetLongPath(w.RootDir, shown)) SetDlgItemTextW(page, 31003, shown);
        else SetDlgItemTextW(page, 31003, other ? w.RootDir : LoadMyString(g.hInst, 1065));
        break;
    }
    default: break;
    }
}

// Fills a page once after its creation. Table controls come first, then those without a row, and
// the enabling last, since it depends on the final values.
void InitPage(HWND page, PAGE p)
{
    SET_INFO &w = s_state->work;
    s_state->updating = true;
    ShowControlsFromWork(page, p);
    switch (p) {
    case PG_MENU:
        SetDlgItemTextW(page, 13351, w.MenuFont.lfFaceName);
        SetDlgItemInt(page, 13373, UINT(w.MenuRec), FALSE);
        // Must match the number just shown, as this is what CheckNumberField restores after a bad
        // entry.
        s_state->lastMenuRec = w.MenuRec;
        break;
    case PG_IMGTORI:
        CheckDlgButton(page, 13201, w.sort_type ? BST_CHECKED : BST_UNCHECKED);
        // A stored value outside 1 to 4, say 7, is shown as the first sort button. The member
        // keeps its value until a button is clicked.
        if (w.sort_type < 1 || w.sort_type > 4) {
            if (w.sort_type) CheckDlgButton(page, 13202, BST_CHECKED);
        }
        break;
    case PG_BACKUP:
        CheckRadioButton(page, 15029, 15030, s_state->allBackup ? 15029 : 15030);
        CheckRadioButton(page, 15031, 15032, s_state->bksBackupUse ? 15032 : 15031);
        SetDlgItemInt(page, 15033, UINT(s_state->warnDays), FALSE);
        s_state->lastWarnDays = s_state->warnDays;
        break;
    case PG_CHECKEXIF:
        CheckDlgButton(page, 1088, s_state->verify ? BST_CHECKED : BST_UNCHECKED);
        CheckDlgButton(page, 1089, s_state->showVerify ? BST_CHECKED : BST_UNCHECKED);
        Enable(page, 1088, !g.bViewer);
        Enable(page, 1090, !g.bViewer);
        // No image-verification library is available here: its switch and notes stay hidden.
        for (int ctl : {1089, 1091, 1092, 1093}) Show(page, ctl, false);
        break;
    case PG_ALT: {
        // The new-album choice is not part of the working copy; it is asked from its own module
        // each time the page is filled.
        const bool own = GetCreatAbmSetType() == 1;
        CheckRadioButton(page, 15056, 15057, own ? 15057 : 15056);
        Enable(page, 15058, own);
        break;
    }
    default: break;
    }
    s_state->updating = false;
    RefreshPage(page, p);
}

void ChangeMenuFont(HWND page)
{
    // The font dialog edits a local copy, so cancelling it leaves the working copy and the shown
    // name as they were.
    LOGFONTW lf = s_state->work.MenuFont;
    CHOOSEFONTW cf = {sizeof cf};
    cf.hwndOwner = page;
    cf.lpLogFont = &lf;
    // The dialog starts from the present font and offers TrueType screen fonts, limited to 8 to 24
    // points by the two size fields below.
    cf.Flags = CF_SCREENFONTS | CF_TTONLY | CF_INITTOLOGFONTSTRUCT | CF_LIMITSIZE;
    cf.nSizeMin = 8;
    cf.nSizeMax = 24;
    if (!ChooseFontW(&cf)) return;
    s_state->work.MenuFont = lf;
    SetDlgItemTextW(page, 13351, lf.lfFaceName);
}

void ChooseFullScreenColour(HWND page)
{
    ChooseColourFromWhite(page, &s_state->work.FulBkClr);
}

// A number field keeps the last value inside its range.
void CheckNumberField(HWND page, int ctl, int maxValue, int *last, int *target, bool box)
{
    // The unsigned read reports failure for letters, a minus sign or a number too large for it, so
    // `ok` rejects those before the range test.
    BOOL ok = FALSE;
    int v = int(GetDlgItemInt(page, ctl, &ok, FALSE));
    wchar_t text[16];
    GetDlgItemTextW(page, ctl, text, 16);
    // An empty field is let through so the user can clear it and type anew. The target keeps the
    // last accepted number meanwhile.
    if (!text[0]) return;
    // With a maximum of 10, typing "1" is accepted and stored in both places; adding "2" makes 12,
    // which is refused, and the field goes back to 1.
    if (ok && v >= 0 && v <= maxValue) {
        *last = *target = v;
        return;
    }
    if (box)
        MessageBoxW(page, L"バックアップ警告経過する日数範囲は0～999日です。", L"エラー", MB_OK | MB_ICONWARNING);
    else
        ShowErrorMessage(page, 1629);
    // SetDlgItemInt sends EN_CHANGE before it returns. Without the flag this would enter the check
    // again from inside itself.
    s_state->updating = true;
    SetDlgItemInt(page, ctl, UINT(*last), FALSE);
    s_state->updating = false;
}

void PageCommand(HWND page, int ctl, int code)
{
    PAGE p = PageOfWindow(page);
    SET_INFO &w = s_state->work;
    // Drops the messages caused by InitPage and by the restored number.
    if (s_state->updating) return;
    if (code == EN_CHANGE) {
        if (p == PG_MENU && ctl == 13373) CheckNumberField(page, ctl, 10, &s_state->lastMenuRec, &w.MenuRec, false);
        if (p == PG_BACKUP && ctl == 15033) CheckNumberField(page, ctl, 999, &s_state->lastWarnDays, &s_state->warnDays, true);
        return;
    }
    if (code != BN_CLICKED) return;
    // Only a warning: the click is taken by TakeControl afterwards whatever happens in the box.
    if (p == PG_MENU && ctl == 13382 && IsDlgButtonChecked(page, ctl) == BST_CHECKED)
        MessageBoxW(page, LoadMyString(g.hInst, 15107), LoadMyString(g.hInst, 15108), MB_OK | MB_ICONWARNING);
    if (TakeControl(page, p, ctl)) {
        // With both parts switched off the main switch goes off too. If TiBh is already 0 and the
        // user clears 13213, BHelp becomes 0. CheckDlgButton sends no click, so the member has to
        // be set here by hand.
        if (p == PG_DISP && (ctl == 13214 || ctl == 13213) && !w.TiBh && !w.DspMenuBtn) {
            w.BHelp = 0;
            CheckDlgButton(page, 13210, BST_UNCHECKED);
        }
        RefreshPage(page, p);
        return;
    }
    switch (ctl) {
    case 13212: AskImageInfoItems(page); break;
    case 13264: ChangeMenuFont(page); break;
    case 13285: ChooseFullScreenColour(page); break;
    // The sort switch: on starts with sort type 1 and its button 13202, off stores 0 and clears
    // all four buttons. RefreshPage then greys or enables them.
    case 13201:
        if (IsDlgButtonChecked(page, ctl) == BST_CHECKED) {
            w.sort_type = 1;
            CheckRadioButton(page, 13202, 13205, 13202);
        } else {
            w.sort_type = 0;
            for (int r = 13202; r <= 13205; r++) CheckDlgButton(page, r, BST_UNCHECKED);
        }
        RefreshPage(page, p);
        break;
    case 31004: {
        // Adding up the files can take long, so it is done at the first request and the figure is
        // reused while the dialog stays open.
        if (s_state->rootMB < 0) {
            int files = 0;
            s_state->rootMB = 0;
            GetFileSizeUnderDir(g.szAppDataDir, &s_state->rootMB, &files);
        }
        wchar_t chosen[MAX_PATH];
        if (ChooseDataFolder(page, 1, s_state->rootMB, chosen)) {
            // Just the wish is noted here; the data moves in SettingCmdProc after OK. If no long
            // form can be had, the path is kept as chosen.
            if (!GetLongPath(chosen, w.RootDir)) wcscpy_s(w.RootDir, chosen);
            RefreshPage(page, p);
        }
        break;
    }
    case 31008:
        if (MessageBoxW(page, L"基本フォルダを標準位置に戻しますか？", L"Tavrelon・確認",
                        MB_YESNO | MB_ICONQUESTION | MB_SETFOREGROUND) == IDYES) {
            // Empty stands for the standard folder, so no path is copied in. The data itself stays
            // where it is until OK.
            w.RootDir[0] = 0;
            RefreshPage(page, p);
        }
        break;
    case 15056:
    case 15057:
        // The new albums' layout choice takes effect at once; "設定" edits the saved defaults.
        SetCreatAbmSetType(ctl == 15057 ? 1 : 0);
        Enable(page, 15058, ctl == 15057);
        break;
    case 15058: RunCreatAbmSettingDialog(page); break;
    case 15029: case 15030: s_state->allBackup = ctl == 15029; break;
    case 15031: case 15032: s_state->bksBackupUse = ctl == 15032; break;
    case 1088: s_state->verify = IsDlgButtonChecked(page, ctl) == BST_CHECKED; break;
    case 1089: s_state->showVerify = IsDlgButtonChecked(page, ctl) == BST_CHECKED; break;
    default: break;
    }
}

// WM_INITDIALOG does nothing here, because the page is not yet in s_state then. CreatePages calls
// InitPage once it is.
INT_PTR CALLBACK SettingPageProc(HWND page, UINT msg, WPARAM wp, LPARAM lp)
{
    switch (msg) {
    case WM_INITDIALOG: return TRUE;
    case WM_COMMAND: PageCommand(page, LOWORD(wp), HIWORD(wp)); return TRUE;
    }
    (void)lp;
    return FALSE;
}

void ShowPage(HWND dlg, int index)
{
    for (int i = 0; i < s_state->nPages; i++) ShowWindow(s_state->pages[i], i == index ? SW_SHOW : SW_HIDE);
    // Setting the selection from code sends no TCN_SELCHANGE, so this does not call itself through
    // SettingDlgProc.
    TabCtrl_SetCurSel(GetDlgItem(dlg, kTabId), index);
    (void)dlg;
}

// Goes through kPages twice, labels first and windows second. Both loops must skip the same pages,
// or tab and page indexes drift apart. The viewer gets a single tab, the image check, which
// therefore has index 0.
void CreatePages(HWND dlg)
{
    HWND tab = GetDlgItem(dlg, kTabId);
    int n = 0;
    for (const PAGE_DEF &d : kPages) {
        if (g.bViewer && d.page != PG_CHECKEXIF) continue;
        TCITEMW item = {TCIF_TEXT};
        item.pszText = const_cast<wchar_t *>(LoadMyString(g.hInst, UINT(d.tabText)));
        TabCtrl_InsertItem(tab, n++, &item);
    }
    // The page area is known only once every label is in: the labels may take more than one row.
    RECT area;
    GetClientRect(tab, &area);
    TabCtrl_AdjustRect(tab, FALSE, &area);
    // The area was in the tab control's coordinates, while the pages are created with the dialog
    // as their parent and are placed in its coordinates.
    MapWindowPoints(tab, dlg, reinterpret_cast<POINT *>(&area), 2);
    for (const PAGE_DEF &d : kPages) {
        if (g.bViewer && d.page != PG_CHECKEXIF) continue;
        HWND page = CreateDialogParamW(g.hInst, d.templ, dlg, SettingPageProc, 0);
        TabBkgroundColor(page);
        // HWND_TOP puts the page above the tab control, which covers the same area and could
        // otherwise hide it.
        SetWindowPos(page, HWND_TOP, area.left, area.top, area.right - area.left, area.bottom - area.top, 0);
        // The page is entered before InitPage so that PageOfWindow can already find it.
        s_state->pageOf[s_state->nPages] = d.page;
        s_state->pages[s_state->nPages++] = page;
        InitPage(page, d.page);
    }
    ShowPage(dlg, 0);
}

// These values are not members of SET_INFO, so they are read from the file each time the dialog
// opens.
void ReadBackupValues()
{
    s_state->allBackup = int(GetPrivateProfileIntW(L"common", L"AllBackupSet", 1, g.szProfile));
    s_state->bksBackupUse = int(GetPrivateProfileIntW(L"common", L"BKSBackupSetYuse", 1, g.szProfile));
    int days = int(GetPrivateProfileIntW(L"common", L"BackupWarnDay", 30, g.szProfile));
    // 0 and 999 are kept; -1 or 1000 falls back to 30, so the field starts inside the range
    // CheckNumberField enforces.
    s_state->warnDays = days < 0 || days > 999 ? 30 : days;
    if (!GetPrivateProfileStructW(L"common", L"AbmTxtF", &s_state->abmTxtFont, sizeof(LOGFONTW), g.szProfile))
        GetDefAbmTxtFont(&s_state->abmTxtFont);
}

} // namespace

// The pointer is into SettingCmdProc's stack, so callers must not keep it beyond the dialog.
SET_INFO *GetSettingWorkCopy() { return s_state ? &s_state->work : nullptr; }

// Counterpart of ReadBackupValues, with the same keys. It needs the dialog's state and does
// nothing when no settings command is running.
void SaveBackupSettings()
{
    if (!s_state) return;
    SetProfileInt(L"common", L"AllBackupSet", s_state->allBackup, g.szProfile);
    SetProfileInt(L"common", L"BKSBackupSetYuse", s_state->bksBackupUse, g.szProfile);
    SetProfileInt(L"common", L"BackupWarnDay", s_state->warnDays, g.szProfile);
    SetProfileStruct(L"common", L"AbmTxtF", &s_state->abmTxtFont, sizeof(LOGFONTW), g.szProfile);
}

INT_PTR CALLBACK SettingDlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp)
{
    switch (msg) {
    case WM_INITDIALOG:
        s_state->verify = g.set.VerifyWhileReading;
        s_state->showVerify = g.set.ShowVerifyResult;
        ReadBackupValues();
        // Loaded on opening and again on Cancel, which replaces changes made through the PG_ALT
        // page with the saved ones.
        LoadCreatAbmSettings();
        CreatePages(dlg);
        CenterWindow(dlg);
        BeginModal();
        return TRUE;
    case WM_NOTIFY:
        if (reinterpret_cast<NMHDR *>(lp)->idFrom == kTabId && reinterpret_cast<NMHDR *>(lp)->code == TCN_SELCHANGE)
            ShowPage(dlg, TabCtrl_GetCurSel(GetDlgItem(dlg, kTabId)));
        return TRUE;
    case WM_COMMAND:
        if (LOWORD(wp) == IDOK) {
            // The page is searched for by its kind, as its index depends on which pages were made.
            // In the viewer the loop finds none and the type stays as it is.
            for (int i = 0; i < s_state->nPages; i++)
                if (s_state->pageOf[i] == PG_ALT)
                    SetCreatAbmSetType(IsDlgButtonChecked(s_state->pages[i], 15057) == BST_CHECKED ? 1 : 0);
            // Also the viewer's dialog, which has no page for the layout choice.
            SaveCreatAbmSettings();
            // Written to the working copy as well, since SettingCmdProc later assigns that copy to
            // g.set and would otherwise bring the old values back.
            g.set.VerifyWhileReading = s_state->work.VerifyWhileReading = s_state->verify;
            g.set.ShowVerifyResult = s_state->work.ShowVerifyResult = s_state->showVerify;
            SaveBackupSettings();
            EndDialog(dlg, 1);
        } else if (LOWORD(wp) == IDCANCEL) {
            LoadCreatAbmSettings();
            EndDialog(dlg, 0);
        }
        return TRUE;
    // Closing the window is sent down the Cancel path, so the new-album settings are reloaded
    // there too.
    case WM_CLOSE: PostMessageW(dlg, WM_COMMAND, IDCANCEL, 0); return TRUE;
    // Ends what BeginModal started. Both OK and Cancel lead to WM_DESTROY, so one call covers
    // them.
    case WM_DESTROY: EndModal(s_state->owner); return TRUE;
    }
    return FALSE;
}

// Runs the dialog on a copy and applies the result in steps: menu icons, album windows, data
// folder, then the whole copy and the file. Returns 1 after success and after Cancel, and 0 when
// the chosen folder is not available or the move failed.
int SettingCmdProc(HWND owner)
{
    if (g.hwndMain && IsIconic(g.hwndMain)) ShowWindow(g.hwndMain, SW_RESTORE);
    DIALOG_STATE state = {};
    state.work = g.set;
    state.owner = owner;
    s_state = &state;
    INT_PTR r = DialogBoxParamW(g.hInst, L"SETTINGDIALOG", owner, SettingDlgProc, 0);
    // Covers Cancel, which gives 0, and a dialog that could not be created, which gives -1.
    if (r != 1) {
        s_state = nullptr;
        return 1;
    }
    SET_INFO &w = state.work;
    // Switching PeskMenu off in this run also clears PeskMessage; if it was off before, the
    // message value is left alone.
    if (g.set.PeskMenu && !w.PeskMenu) w.PeskMessage = 0;
    // The new size goes into g.set ahead of the general copy below, so code run by the rebuilding
    // already finds it there.
    if (w.siconw != g.set.siconw) {
        g.set.siconw = w.siconw;
        FreeMenuSheet();
        RegisterMenuSheetClasses();
    }
    if (w.AbmLayout != g.set.AbmLayout) {
        // Album windows are made again with or without their layout button.
        DestroyAllImageWindows();
        CloseAllAlbumWindows();
    }
    // Both sides are turned into real paths before comparing. An empty RootDir and one that spells
    // out the standard folder are thus equal, and no move is started.
    const wchar_t *target = w.RootDir[0] ? w.RootDir : StandardRoot();
    const wchar_t *current = g.set.RootDir[0] ? g.set.RootDir : StandardRoot();
    if (_wcsicmp(target, current)) {
        if (CheckFileExistence(target) != 2) {
            // The chosen root has gone since it was chosen (removed, or on a drive no longer
            // there): nothing can move, and saving it would have the next start look for the
            // bookshelves where none are. The command ends as a failed move does.
            wchar_t text[MAX_PATH + 128];
            swprintf(text, _countof(text), L"基本フォルダ「%ls」が見つかりません。\r\n設定は保存されませんでした。",
                     target);
            ShowErrorMessage3(owner, text, nullptr, 0);
            s_state = nullptr;
            return 0;
        }
        wchar_t pending[MAX_PATH];
        wcscpy_s(pending, target);
        // The move runs before g.set is replaced, so it still gets the old root from there, and a
        // failure leaves RootDir unchanged.
        if (MoveDataRoot(owner, pending, g.set.RootDir, StandardRoot()) == ROOT_MOVE_FAILED) {
            s_state = nullptr;
            return 0;
        }
        // The buffer's content after the call is what gets saved, so a path altered by
        // MoveDataRoot is taken over.
        wcscpy_s(w.RootDir, pending);
    }
    // The viewer-program list is not edited here: the working copy shares it.
    g.set = w;
    // Comes after the assignment because SaveSettings writes from g.set and knows nothing of the
    // working copy.
    SaveSettings();
    // `state` ends with this function, so the pointer must be cleared on each way out;
    // GetSettingWorkCopy and SaveBackupSettings test it.
    s_state = nullptr;
    if (owner) InvalidateRect(owner, nullptr, TRUE);
    if (g.hwndMain) InvalidateRect(g.hwndMain, nullptr, TRUE);
    return 1;
}
