// The bookshelf settings dialog: the photo information the albums show, the album data folder,
// the backup reminder and the password of the open bookshelf.
#include "main/menus/bks_settings.h"
#include "main/menus/data_root_move.h"
#include "main/menus/settings.h"
#include "main/composer/composer_commands.h"
#include "main/photoinfo/photo_info_edition.h"
#include "main/startup/globals.h"
#include "main/startup/message_boxes.h"
#include "main/startup/modal.h"
#include "main/startup/profile_writers.h"
#include "main/storage/abm_facts.h"
#include "main/storage/abm_wnd.h"
#include "main/storage/bks_password.h"
#include "shared/password_hash/password_hash.h"
#include "platform/Corvell/corvell.h"
#include "shared/caldrix.h"
#include <commctrl.h>
#include <cstdio>
#include <cwchar>
#include <iterator>

namespace {

constexpr int kTabId = 13100;
constexpr int kMaskChars = 23;
constexpr int kRepairChars = 12;
constexpr int kNameChars = 127;

enum PAGE_KIND : int { PK_STANDARD, PK_EIZEN, PK_PEB, PK_DATADIR, PK_BACKUP, PK_PASSWORD, PK_COUNT };

struct BKS_SETTING_STATE {
    HWND owner;
    HWND pages[PK_COUNT];
    PAGE_KIND kinds[PK_COUNT];
    int nPages;
    PAGE_KIND photoPage;  // PK_COUNT: none
    bool anyLinkedFolder;
    wchar_t pendingDir[MAX_PATH];
    double sizeMB;  // < 0 until measured
    int backupFlag;
    int pwFlag;
    wchar_t password[BKS_PASSWORD_MAX + 1], confirm[BKS_PASSWORD_MAX + 1];
    wchar_t names[7][kNameChars + 1];
    bool updating;
};
BKS_SETTING_STATE *s_bks;

ABM_WND *Albums() { return static_cast<ABM_WND *>(g.lpAbm); }

void Enable(HWND page, int ctl, bool on) { EnableWindow(GetDlgItem(page, ctl), on); }

void VurudPath(wchar_t *out) { swprintf(out, MAX_PATH, L"%ls\\VURUD.XML", g.bks.szDataDir); }

HWND PageOf(PAGE_KIND kind)
{
    for (int i = 0; i < s_bks->nPages; i++)
        if (s_bks->kinds[i] == kind) return s_bks->pages[i];
    return nullptr;
}

PAGE_KIND KindOf(HWND page)
{
    for (int i = 0; i < s_bks->nPages; i++)
        if (s_bks->pages[i] == page) return s_bks->kinds[i];
    return PK_COUNT;
}

INT_PTR TabBackground(WPARAM wp)
{
    SetBkMode(reinterpret_cast<HDC>(wp), TRANSPARENT);
    return INT_PTR(GetSysColorBrush(COLOR_WINDOW));
}

void ReadMask(wchar_t *mask)
{
    GetPrivateProfileStringW(L"common", L"PhotoXmlInfo", L"", mask, 48, g.szBksProf);
}

// ---- photo pages

void InitStandardPage(HWND page)
{
    wchar_t mask[48] = {};
    ReadMask(mask);
    for (int i = 0; i < kMaskChars; i++) {
        bool on = mask[0] ? (mask[i] & 1) != 0 : i != 0;
        CheckDlgButton(page, 3141 + i, on ? BST_CHECKED : BST_UNCHECKED);
    }
    for (const int *c = StandardPageMissingItems(GetPhotoInfoEdition(g.bks.nPlanFlag)); *c; c++) {
        CheckDlgButton(page, *c, BST_UNCHECKED);
        Enable(page, *c, false);
    }
}

bool IsRepairItem(PAGE_KIND kind, int ctl)
{
    if (ctl < 3166 || ctl > 3176) return false;
    return !(kind == PK_EIZEN && (ctl == 3169 || ctl == 3170));
}

void InitRepairPage(HWND page, PAGE_KIND kind)
{
    wchar_t mask[48] = {};
    ReadMask(mask);
    for (int i = 0; i < kRepairChars; i++) {
        bool on = mask[0] ? (mask[i] & 1) != 0 : i != 0;
        CheckDlgButton(page, 3165 + i, on ? BST_CHECKED : BST_UNCHECKED);
    }
    if (kind != PK_PEB) return;
    for (auto &n : s_bks->names) n[0] = 0;
    PHOTO_TAG_INF inf = {};
    wchar_t path[MAX_PATH];
    VurudPath(path);
    if (!GetPhotoTagInf(path, &inf)) return;
    for (int i = 0; i < 7; i++) SetDlgItemTextW(page, 15001 + i, inf.szTagName[i]);
}

// The rectangle of a control in its page's coordinates.
RECT ControlRect(HWND page, int ctl)
{
    RECT rc = {};
    HWND c = GetDlgItem(page, ctl);
    GetWindowRect(c, &rc);
    MapWindowPoints(nullptr, page, reinterpret_cast<POINT *>(&rc), 2);
    return rc;
}

void PaintRepairPage(HWND page, PAGE_KIND kind)
{
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(page, &ps);
    HWND focus = GetFocus();
    if (focus && GetParent(focus) == page && IsRepairItem(kind, GetDlgCtrlID(focus))) {
        RECT rc = ControlRect(page, GetDlgCtrlID(focus));
        DrawDottedRect(hdc, rc.left, rc.top, rc.right, rc.bottom);
    }
    EndPaint(page, &ps);
}

void RepairItemCommand(HWND page, int ctl)
{
    RECT rc = ControlRect(page, ctl);
    InflateRect(&rc, 5, 5);
    InvalidateRect(page, &rc, TRUE);
    HWND focus = GetFocus();
    if (!focus || GetParent(focus) != page || !IsRepairItem(KindOf(page), GetDlgCtrlID(focus))) return;
    RECT own;
    GetClientRect(focus, &own);
    HDC hdc = GetDC(focus);
    DrawDottedRect(hdc, own.left + 2, own.top + 1, own.right - 1, own.bottom - 1);
    ReleaseDC(focus, hdc);
}

void WriteMask()
{
    HWND page = PageOf(s_bks->photoPage);
    if (!page) return;
    wchar_t mask[kMaskChars + 1];
    for (int i = 0; i < kMaskChars; i++) mask[i] = L'0';
    mask[kMaskChars] = 0;
    if (s_bks->photoPage == PK_STANDARD) {
        for (int i = 0; i < kMaskChars; i++)
            if (IsDlgButtonChecked(page, 3141 + i) == BST_CHECKED) mask[i] = L'1';
    } else {
        for (int i = 0; i < kRepairChars; i++)
            if (IsDlgButtonChecked(page, 3165 + i) == BST_CHECKED) mask[i] = L'1';
    }
    SetProfileString(L"common", L"PhotoXmlInfo", mask, g.szBksProf);
    // The albums draw from the open bookshelf's copy: they show the change without a reopening.
    wcscpy_s(g.bks.szPhotoXmlInfo, mask);
}

// ---- data folder page

void ShowPendingDir(HWND page)
{
    wchar_t shown[MAX_PATH];
    if (!_wcsicmp(s_bks->pendingDir, g.szDataMngDir)) wcscpy_s(shown, LoadMyString(g.hInst, 1065));
    else if (!GetLongPath(s_bks->pendingDir, shown)) wcscpy_s(shown, s_bks->pendingDir);
    SetDlgItemTextW(page, 13430, shown);
    size_t n = wcslen(g.szDataMngDir);
    Enable(page, 13432, !(n && !_wcsnicmp(s_bks->pendingDir, g.szDataMngDir, n)));
}

void DataDirCommand(HWND page, int ctl)
{
    if (ctl != 13431 && ctl != 13432) return;
    if (!RunBksCloudGuards(page)) return;
    if (ctl == 13431) {
        if (s_bks->sizeMB < 0) {
            int files = 0;
            s_bks->sizeMB = 0;
            GetFileSizeUnderDir(g.bks.szDataDir, &s_bks->sizeMB, &files);
        }
        wchar_t chosen[MAX_PATH];
        if (!ChooseDataFolder(page, 2, s_bks->sizeMB, chosen)) return;
        wcscpy_s(s_bks->pendingDir, chosen);
    } else {
        wcscpy_s(s_bks->pendingDir, g.szDataMngDir);
    }
    ShowPendingDir(page);
}

// ---- backup and password pages

void InitBackupPage(HWND page)
{
    int v = int(GetPrivateProfileIntW(L"common", L"BKSBackupSetFlag", 0, g.szBksProf));
    if (v != 0 && v != 1) v = 2;
    s_bks->backupFlag = v;
    CheckRadioButton(page, 15034, 15036, v == 2 ? 15034 : v == 1 ? 15035 : 15036);
    // The number of days is a program setting; the page says which it is and where it is set.
    int days = int(GetPrivateProfileIntW(L"common", L"BackupWarnDay", 30, g.szProfile));
    if (days < 0 || days > 999) days = 30;
    wchar_t text[160];
    swprintf(text, std::size(text), L"指定日数は %d 日です。日数はプログラム全体の設定の「バックアップ」で変更できます。", days);
    SetDlgItemTextW(page, 15037, text);
}

void RefreshPasswordPage(HWND page)
{
    Enable(page, 11240, s_bks->pwFlag != 0);
    Enable(page, 11242, s_bks->pwFlag && GetWindowTextLengthW(GetDlgItem(page, 11240)) > 0);
}

void InitPasswordPage(HWND page)
{
    for (int ctl : {11240, 11242}) {
        SendDlgItemMessageW(page, ctl, EM_LIMITTEXT, BKS_PASSWORD_MAX, 0);
        SendDlgItemMessageW(page, ctl, EM_SETPASSWORDCHAR, L'*', 0);
    }
    wchar_t pw[BKS_PASSWORD_BUFFER] = {};
    if (GetBksPassword(g.bks.nActive, pw)) {
        s_bks->pwFlag = 1;
        // A hashed password cannot be shown; its fields stay empty and OK keeps it.
        if (IsPasswordHashText(pw)) pw[0] = 0;
        pw[BKS_PASSWORD_MAX] = 0;
        SetDlgItemTextW(page, 11240, pw);
        SetDlgItemTextW(page, 11242, pw);
    }
    SecureZeroMemory(pw, sizeof pw);
    CheckRadioButton(page, 13385, 13386, s_bks->pwFlag ? 13385 : 13386);
    RefreshPasswordPage(page);
}

// Copies a field into its buffer: a password or an item name, at most 127 characters each.
static_assert(kNameChars == BKS_PASSWORD_MAX);
void TakeField(HWND page, int ctl, wchar_t *buf)
{
    GetDlgItemTextW(page, ctl, buf, kNameChars + 1);
}

// ---- pages

void InitPage(HWND page, PAGE_KIND kind)
{
    s_bks->updating = true;
    switch (kind) {
    case PK_STANDARD: InitStandardPage(page); break;
    case PK_EIZEN:
    case PK_PEB: InitRepairPage(page, kind); break;
    case PK_DATADIR:
        ShowPendingDir(page);
        Enable(page, 13431, !s_bks->anyLinkedFolder);
        break;
    case PK_BACKUP: InitBackupPage(page); break;
    case PK_PASSWORD: InitPasswordPage(page); break;
    default: break;
    }
    s_bks->updating = false;
    if (kind == PK_PEB)
        for (int i = 0; i < 7; i++) TakeField(page, 15001 + i, s_bks->names[i]);
    if (kind == PK_PASSWORD) {
        TakeField(page, 11240, s_bks->password);
        TakeField(page, 11242, s_bks->confirm);
    }
}

void PageCommand(HWND page, int ctl, int code)
{
    if (!s_bks || s_bks->updating) return;
    PAGE_KIND kind = KindOf(page);
    switch (kind) {
    case PK_EIZEN:
    case PK_PEB:
        if (code == EN_CHANGE && ctl >= 15001 && ctl <= 15007) TakeField(page, ctl, s_bks->names[ctl - 15001]);
        else if (code == BN_CLICKED && IsRepairItem(kind, ctl)) RepairItemCommand(page, ctl);
        break;
    case PK_DATADIR:
        if (code == BN_CLICKED) DataDirCommand(page, ctl);
        break;
    case PK_BACKUP:
        if (code == BN_CLICKED && ctl >= 15034 && ctl <= 15036) s_bks->backupFlag = ctl == 15034 ? 2 : ctl == 15035 ? 1 : 0;
        break;
    case PK_PASSWORD:
        if (code == BN_CLICKED && (ctl == 13385 || ctl == 13386)) {
            s_bks->pwFlag = ctl == 13385;
            RefreshPasswordPage(page);
        } else if (code == EN_CHANGE && (ctl == 11240 || ctl == 11242)) {
            TakeField(page, ctl, ctl == 11240 ? s_bks->password : s_bks->confirm);
            RefreshPasswordPage(page);
        }
        break;
    default: break;
    }
}

INT_PTR CALLBACK BksPageProc(HWND page, UINT msg, WPARAM wp, LPARAM lp)
{
    switch (msg) {
    case WM_INITDIALOG: return TRUE;
    case WM_COMMAND: PageCommand(page, LOWORD(wp), HIWORD(wp)); return TRUE;
    case WM_PAINT:
        if (s_bks && (KindOf(page) == PK_EIZEN || KindOf(page) == PK_PEB)) {
            PaintRepairPage(page, KindOf(page));
            return TRUE;
        }
        return FALSE;
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN: return TabBackground(wp);
    }
    (void)lp;
    return FALSE;
}

struct PAGE_DEF {
    PAGE_KIND kind;
    const wchar_t *templ;
    int tabText;
};

void ShowPage(HWND dlg, int index)
{
    for (int i = 0; i < s_bks->nPages; i++) ShowWindow(s_bks->pages[i], i == index ? SW_SHOW : SW_HIDE);
    TabCtrl_SetCurSel(GetDlgItem(dlg, kTabId), index);
}

void CreatePages(HWND dlg)
{
    PAGE_DEF defs[4];
    int n = 0;
    const wchar_t *photo = BksPhotoPageTemplate(g.bks.nPlanFlag);
    s_bks->photoPage = PK_COUNT;
    if (photo) {
        s_bks->photoPage = !wcscmp(photo, L"SETTINGTAB_PEB") ? PK_PEB : !wcscmp(photo, L"SETTINGTAB_EIZEN") ? PK_EIZEN : PK_STANDARD;
        defs[n++] = {s_bks->photoPage, photo, 15008};
    }
    defs[n++] = {PK_DATADIR, L"SETTINGTAB_DATADIR", 2431};
    defs[n++] = {PK_BACKUP, L"SETTINGBKSTAB_BACKUP", 2435};
    defs[n++] = {PK_PASSWORD, L"BKSSETTINGTAB_PW", 2430};
    HWND tab = GetDlgItem(dlg, kTabId);
    for (int i = 0; i < n; i++) {
        TCITEMW item = {TCIF_TEXT};
        item.pszText = const_cast<wchar_t *>(LoadMyString(g.hInst, UINT(defs[i].tabText)));
        TabCtrl_InsertItem(tab, i, &item);
    }
    RECT area;
    GetClientRect(tab, &area);
    TabCtrl_AdjustRect(tab, FALSE, &area);
    MapWindowPoints(tab, dlg, reinterpret_cast<POINT *>(&area), 2);
    for (int i = 0; i < n; i++) {
        HWND page = CreateDialogParamW(g.hInst, defs[i].templ, dlg, BksPageProc, 0);
        SetWindowPos(page, HWND_TOP, area.left, area.top, area.right - area.left, area.bottom - area.top, 0);
        s_bks->kinds[s_bks->nPages] = defs[i].kind;
        s_bks->pages[s_bks->nPages++] = page;
        InitPage(page, defs[i].kind);
    }
    ShowPage(dlg, 0);
}

// The password step of OK: false keeps the dialog open.
bool SavePassword(HWND dlg)
{
    // A password that could not be written (or removed) is not reported as set: the dialog stays.
    if (!s_bks->pwFlag) {
        wchar_t left[2] = L"";
        if (SetProfileString(L"common", L"BksVal", nullptr, g.szBksProf) ||
            !GetPrivateProfileStringW(L"common", L"BksVal", L"", left, 2, g.szBksProf))
            return true;
        ShowErrorMessage(dlg, 1609);
        return false;
    }
    if (!s_bks->password[0] && !s_bks->confirm[0] && GetBksPassword(g.bks.nActive, nullptr)) return true;
    if (!s_bks->password[0]) {
        ShowErrorMessage(dlg, 1647);
        return false;
    }
    if (wcscmp(s_bks->password, s_bks->confirm)) {
        ShowErrorMessage(dlg, 1666);
        return false;
    }
    if (!IsBksPasswordStorable(s_bks->password)) {
        ShowMessageBox(dlg, L"パスワードに使用できない文字が含まれています。\r\n半角の英数字と記号で入力してください。",
                       L"エラー", MB_OK | MB_ICONWARNING);
        return false;
    }
    if (StoreBksPassword(g.szBksProf, s_bks->password)) return true;
    ShowErrorMessage(dlg, 1609);
    return false;
}

void OnOk(HWND dlg)
{
    if (!SavePassword(dlg)) return;
    SaveSettings();
    if (g.bks.nPlanFlag == 76 && !SaveBksPhotoTagNames(dlg)) return;
    SaveBksBackupFlag();
    WriteMask();
    if (g.hwndMain) InvalidateRect(g.hwndMain, nullptr, TRUE);
    EndDialog(dlg, 1);
    for (int i = 0; i < g.nAbm; i++)
        if (Albums()[i].hWnd) InvalidateRect(Albums()[i].hWnd, nullptr, TRUE);
}

} // namespace

const wchar_t *BksPhotoPageTemplate(int nPlanFlag)
{
    if (nPlanFlag == 76) return L"SETTINGTAB_PEB";
    if (nPlanFlag == 31) return L"SETTINGTAB_EIZEN";
    return GetPhotoInfoEdition(nPlanFlag) ? L"IDD_KOUJIJYOHODIALOG" : nullptr;
}

const int *StandardPageMissingItems(int group)
{
    static const int kA[] = {3152, 3154, 3155, 3157, 3162, 3163, 0};
    static const int kB[] = {3152, 3154, 3155, 3157, 3163, 0};
    static const int kC[] = {3152, 3154, 3155, 3156, 3157, 0};
    static const int kD[] = {3142, 3152, 3154, 3155, 3156, 3157, 3162, 0};
    static const int kOther[] = {3142, 3162, 3163, 0};
    switch (group) {
    case 2: case 3: case 5: case 9: case 13: return kA;
    case 7: case 12: return kB;
    case 8: case 20: return kC;
    case 11: case 40: case 41: return kD;
    default: return kOther;
    }
}

void DrawDottedRect(HDC hdc, int left, int top, int right, int bottom)
{
    const int x0 = left - 2, y0 = top - 1;
    auto dot = [hdc](int x, int y) {
        MoveToEx(hdc, x, y, nullptr);
        LineTo(hdc, x + 1, y);
    };
    for (int x = x0; x <= right; x += 2) {
        dot(x, y0);
        dot(x, bottom);
    }
    for (int y = y0; y <= bottom; y += 2) {
        dot(x0, y);
        dot(right, y);
    }
}

int SaveBksPhotoTagNames(HWND dlg)
{
    static const wchar_t *const kMessages[7] = {
        L"写真整理情報の項目名称１が不正です、この必須項目の最大文字数は5文字です。",
        L"写真整理情報の項目名称２が不正です、この必須項目の最大文字数は5文字です。",
        L"写真整理情報の項目名称３が不正です、この必須項目の最大文字数は5文字です。",
        L"写真整理情報の項目名称４が不正です、この必須項目の最大文字数は5文字です。",
        L"写真整理情報の項目名称５が不正です、この必須項目の最大文字数は5文字です。",
        L"その他の項目名称１が不正です、この必須項目の最大文字数は5文字です。",
        L"その他の項目名称２が不正です、この必須項目の最大文字数は5文字です。",
    };
    if (!s_bks) return 0;
    for (int i = 0; i < 7; i++) {
        int n = CountFullWidthChars(s_bks->names[i]);
        if (n >= 1 && n <= 5) continue;
        ShowMessageBox(dlg, kMessages[i], L"工事写真情報エラー", MB_OK | MB_ICONWARNING);
        HWND page = PageOf(PK_PEB);
        if (page) {
            for (int k = 0; k < s_bks->nPages; k++)
                if (s_bks->pages[k] == page) ShowPage(dlg, k);
            SetFocus(GetDlgItem(page, 15001 + i));
        }
        return 0;
    }
    PHOTO_TAG_INF inf = {};
    for (int i = 0; i < 7; i++) wcscpy_s(inf.szTagName[i], s_bks->names[i]);
    wchar_t path[MAX_PATH];
    VurudPath(path);
    if (!SetPhotoTagInf(path, &inf)) {
        ShowFileCreateError(dlg, L"VURUD.XML");
        return 0;
    }
    return 1;
}

void SaveBksBackupFlag()
{
    if (s_bks) SetProfileInt(L"common", L"BKSBackupSetFlag", s_bks->backupFlag, g.szBksProf);
}

INT_PTR CALLBACK BksSettingDlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp)
{
    switch (msg) {
    case WM_INITDIALOG:
        for (int i = 0; i < g.nAbm; i++)
            if (CheckAbmLinkFolder(&Albums()[i])) s_bks->anyLinkedFolder = true;
        SetWindowTextW(dlg, LoadMyString(g.hInst, 1112));
        s_bks->pwFlag = 0;
        s_bks->password[0] = s_bks->confirm[0] = 0;
        CreatePages(dlg);
        CenterWindow(dlg);
        BeginModal();
        return TRUE;
    case WM_NOTIFY:
        if (reinterpret_cast<NMHDR *>(lp)->idFrom == kTabId && reinterpret_cast<NMHDR *>(lp)->code == TCN_SELCHANGE)
            ShowPage(dlg, TabCtrl_GetCurSel(GetDlgItem(dlg, kTabId)));
        return TRUE;
    case WM_COMMAND:
        if (LOWORD(wp) == IDOK) OnOk(dlg);
        else if (LOWORD(wp) == IDCANCEL) EndDialog(dlg, 0);
        return TRUE;
    case WM_CLOSE: PostMessageW(dlg, WM_COMMAND, IDCANCEL, 0); return TRUE;
    case WM_DESTROY: EndModal(s_bks->owner); return TRUE;
    }
    return FALSE;
}

int BksSettingCmdProc(HWND owner)
{
    if (g.hwndMain && IsIconic(g.hwndMain)) ShowWindow(g.hwndMain, SW_RESTORE);
    BKS_SETTING_STATE state = {};
    state.owner = owner;
    state.sizeMB = -1;
    wcscpy_s(state.pendingDir, g.bks.szDataDir);
    s_bks = &state;
    INT_PTR r = DialogBoxParamW(g.hInst, L"BKSSETTINGDIALOG", owner, BksSettingDlgProc, 0);
    s_bks = nullptr;
    SecureZeroMemory(state.password, sizeof state.password);
    SecureZeroMemory(state.confirm, sizeof state.confirm);
    if (r != 1) return 1;
    if (!MoveBksDataFolder(owner, state.pendingDir)) return 0;
    if (owner) InvalidateRect(owner, nullptr, TRUE);
    if (g.hwndMain) InvalidateRect(g.hwndMain, nullptr, TRUE);
    return 1;
}
