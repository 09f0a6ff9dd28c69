// The music, password, file-name and information pages of the album settings dialog.
#include "main/albumcommands/abm_setting_pages.h"
#include "main/albumcommands/abm_info_text.h"
#include "main/albumcommands/abm_setting_ids.h"
#include "main/albumcommands/abm_setting_state.h"
#include "main/startup/globals.h"
#include "main/startup/message_boxes.h"
#include "main/storage/abm_paths.h"
#include "main/storage/bks_commands.h"
#include "platform/Corvell/corvell.h"
#include "platform/Corvell/album_files.h"

namespace {

constexpr UINT WM_ABS_FILL_INFO = 0x7400;
int s_bPwFilling;

void Check(HWND page, int id, bool on) { CheckDlgButton(page, id, on ? BST_CHECKED : BST_UNCHECKED); }
bool Checked(HWND page, int id) { return IsDlgButtonChecked(page, id) == BST_CHECKED; }

void FillBgmList(HWND page, int sel)
{
    ABM_SETTING_STATE &st = g_abmSetting;
    HWND list = GetDlgItem(page, IDC_ABS_BGM_LIST);
    SendMessageW(list, LB_RESETCONTENT, 0, 0);
    for (int i = 0; i < st.nBgm; ++i)
        SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(GetFileName(st.lpBgm[i])));
    if (st.nBgm > 0) SendMessageW(list, LB_SETCURSEL, sel < 0 ? 0 : sel >= st.nBgm ? st.nBgm - 1 : sel, 0);
}

void SwapBgm(int a, int b)
{
    wchar_t t[MAX_PATH];
    ABM_SETTING_STATE &st = g_abmSetting;
    wcscpy(t, st.lpBgm[a]);
    wcscpy(st.lpBgm[a], st.lpBgm[b]);
    wcscpy(st.lpBgm[b], t);
}

void EnablePasswordControls(HWND page)
{
    ABM_SETTING_STATE &st = g_abmSetting;
    const bool on = st.bPassword != 0;
    EnableWindow(GetDlgItem(page, IDC_ABS_PW_EDIT), on);
    EnableWindow(GetDlgItem(page, IDC_ABS_PW_ENCRYPT), on);
    EnableWindow(GetDlgItem(page, IDC_ABS_PW_CONFIRM), on && st.szPassword[0]);
}

// For an album with a password file: 1 when some frame picture is a key file.
int AnyKeyFile(const ABM_WND *abm_w)
{
    HCURSOR old = SetCursor(LoadCursorW(nullptr, IDC_WAIT));
    int found = 0;
    for (int i = 0; i < abm_w->nNum && !found; ++i) {
        wchar_t path[MAX_PATH];
        if (GetFrameFilePath(abm_w, i, path)) {
            const int k = IsKeyFile(path);
            found = k >= 1 && k <= 999;
        }
    }
    SetCursor(old);
    return found;
}

void ShowPrefixSample(HWND page)
{
    const wchar_t *p = g_abmSetting.szRenamePrefix;
    wchar_t text[600];
    swprintf(text, 600, L"%ls0001, %ls0002, ...", p, p);
    SetDlgItemTextW(page, IDC_ABS_PREFIX_SAMPLE, text);
}

} // namespace

INT_PTR CALLBACK AbmSettingTabBgmDlgProc(HWND page, UINT msg, WPARAM wp, LPARAM)
{
    ABM_SETTING_STATE &st = g_abmSetting;
    if (msg == WM_INITDIALOG) {
        Check(page, IDC_ABS_BGM_ONOPEN, st.work.bBgmOnOpen != 0);
        FillBgmList(page, 0);
        return TRUE;
    }
    if (msg != WM_COMMAND || HIWORD(wp) != BN_CLICKED) return FALSE;
    const int sel = int(SendDlgItemMessageW(page, IDC_ABS_BGM_LIST, LB_GETCURSEL, 0, 0));
    switch (LOWORD(wp)) {
    case IDC_ABS_BGM_ONOPEN: st.work.bBgmOnOpen = Checked(page, IDC_ABS_BGM_ONOPEN); return TRUE;
    case IDC_ABS_BGM_DEL:
        if (sel < 0 || sel >= st.nBgm) return TRUE;
        for (int i = sel; i + 1 < st.nBgm; ++i) wcscpy(st.lpBgm[i], st.lpBgm[i + 1]);
        --st.nBgm;
        FillBgmList(page, sel);
        return TRUE;
    case IDC_ABS_BGM_UP:
        if (st.nBgm < 2 || sel <= 0) return TRUE;
        SwapBgm(sel, sel - 1);
        FillBgmList(page, sel - 1);
        return TRUE;
    case IDC_ABS_BGM_DOWN:
        if (st.nBgm < 2 || sel < 0 || sel + 1 >= st.nBgm) return TRUE;
        SwapBgm(sel, sel + 1);
        FillBgmList(page, sel + 1);
        return TRUE;
    }
    return FALSE;
}

INT_PTR CALLBACK AbmSettingTabPwDlgProc(HWND page, UINT msg, WPARAM wp, LPARAM)
{
    ABM_SETTING_STATE &st = g_abmSetting;
    switch (msg) {
    case WM_INITDIALOG:
        s_bPwFilling = 1;
        SendDlgItemMessageW(page, IDC_ABS_PW_EDIT, EM_LIMITTEXT, 127, 0);
        SendDlgItemMessageW(page, IDC_ABS_PW_CONFIRM, EM_LIMITTEXT, 127, 0);
        SetDlgItemTextW(page, IDC_ABS_PW_EDIT, st.szPassword);
        SetDlgItemTextW(page, IDC_ABS_PW_CONFIRM, st.szConfirm);
        s_bPwFilling = 0;
        st.bEncrypt = st.abm_w && ExistAbmPassword(st.abm_w) ? AnyKeyFile(st.abm_w) : 1;
        st.bEncryptShown = st.bEncrypt;
        Check(page, IDC_ABS_PW_ENCRYPT, st.bEncrypt != 0);
        CheckRadioButton(page, IDC_ABS_PW_ON, IDC_ABS_PW_OFF, st.bPassword ? IDC_ABS_PW_ON : IDC_ABS_PW_OFF);
        EnablePasswordControls(page);
        return TRUE;
    case WM_COMMAND:
        switch (LOWORD(wp)) {
        case IDC_ABS_PW_ON:
        case IDC_ABS_PW_OFF:
            if (HIWORD(wp) != BN_CLICKED) return FALSE;
            st.bPassword = LOWORD(wp) == IDC_ABS_PW_ON;
            EnablePasswordControls(page);
            return TRUE;
        case IDC_ABS_PW_ENCRYPT:
            st.bEncrypt = Checked(page, IDC_ABS_PW_ENCRYPT);
            return TRUE;
        case IDC_ABS_PW_EDIT:
        case IDC_ABS_PW_CONFIRM:
            if (HIWORD(wp) != EN_CHANGE || s_bPwFilling) return FALSE;
            GetDlgItemTextW(page, LOWORD(wp), LOWORD(wp) == IDC_ABS_PW_EDIT ? st.szPassword : st.szConfirm, 128);
            EnablePasswordControls(page);
            return TRUE;
        }
        break;
    }
    return FALSE;
}

INT_PTR CALLBACK AbmSettingTabNameDlgProc(HWND page, UINT msg, WPARAM wp, LPARAM)
{
    ABM_SETTING_STATE &st = g_abmSetting;
    switch (msg) {
    case WM_INITDIALOG:
        s_bPwFilling = 1;
        SendDlgItemMessageW(page, IDC_ABS_PREFIX, EM_LIMITTEXT, 8, 0);
        SetDlgItemTextW(page, IDC_ABS_PREFIX, st.szRenamePrefix);
        s_bPwFilling = 0;
        CheckRadioButton(page, IDC_ABS_RENAME_OFF, IDC_ABS_RENAME_ON, st.bRename ? IDC_ABS_RENAME_ON : IDC_ABS_RENAME_OFF);
        EnableWindow(GetDlgItem(page, IDC_ABS_PREFIX), st.bRename != 0);
        ShowPrefixSample(page);
        return TRUE;
    case WM_COMMAND:
        switch (LOWORD(wp)) {
        case IDC_ABS_RENAME_OFF:
        case IDC_ABS_RENAME_ON:
            if (HIWORD(wp) != BN_CLICKED) return FALSE;
            st.bRename = LOWORD(wp) == IDC_ABS_RENAME_ON;
            EnableWindow(GetDlgItem(page, IDC_ABS_PREFIX), st.bRename != 0);
            return TRUE;
        case IDC_ABS_PREFIX: {
            if (HIWORD(wp) != EN_CHANGE || s_bPwFilling) return FALSE;
            wchar_t text[16] = {};
            GetDlgItemTextW(page, IDC_ABS_PREFIX, text, 9);
            if (text[0] && (wcschr(text, L'.') || !IsValidFileName(text))) {
                wchar_t msgText[512];
                wsprintfW(msgText, LoadMyString(g.hInst, 1451), L"\\ / : , ; * ? \" < > | .");
                ShowErrorMessage3(page, msgText, nullptr, 0);
                lstrcpyW(st.szRenamePrefix, L"P000");
                s_bPwFilling = 1;
                SetDlgItemTextW(page, IDC_ABS_PREFIX, st.szRenamePrefix);
                s_bPwFilling = 0;
            } else {
                lstrcpynW(st.szRenamePrefix, text, 256);
            }
            ShowPrefixSample(page);
            return TRUE;
        }
        }
        break;
    }
    return FALSE;
}

INT_PTR CALLBACK AbmSettingTabInfoDlgProc(HWND page, UINT msg, WPARAM, LPARAM)
{
    switch (msg) {
    case WM_INITDIALOG:
        SetWindowLongPtrW(page, DWLP_USER, 0);
        return TRUE;
    case WM_PAINT:
        if (!(GetWindowLongPtrW(page, DWLP_USER) & 1)) {
            SetWindowLongPtrW(page, DWLP_USER, 1);
            PostMessageW(page, WM_ABS_FILL_INFO, 0, 0);
        }
        return FALSE;
    case WM_ABS_FILL_INFO: {
        if (GetWindowLongPtrW(page, DWLP_USER) & 2) return TRUE;
        SetWindowLongPtrW(page, DWLP_USER, 3);
        wchar_t *text = nullptr;
        if (g_abmSetting.abm_w && GetAbmInfoText(g_abmSetting.abm_w, &text)) {
            SetDlgItemTextW(page, IDC_ABS_INFO, text);
            FreePtr(&text);
        }
        return TRUE;
    }
    }
    return FALSE;
}
