#include "main/photoinfo/sankouzu_info_dialog.h"
#include "shared/editions/editions.h"
#include "main/photoinfo/photo_sheet.h"
#include "main/photoinfo/photo_sheet_checks.h"
#include "main/photoinfo/photo_info_edition.h"
#include "main/albumcommands/insert_file.h"
#include "main/startup/globals.h"
#include "main/startup/message_boxes.h"
#include "main/startup/modal.h"
#include "main/albumwindow/album_window.h"
#include "shared/caldrix.h"
#include <vector>
#include "main/startup/paths.h"
#include "main/storage/abm_paths.h"
#include "main/storage/abm_wnd.h"
#include "platform/Corvell/corvell.h"
#include <cwchar>
#include <iterator>

namespace {

struct INFO_DIALOG {
    wchar_t *title, *reserve;
    bool titleGiven;
    HBRUSH white, required, help;
    COLORREF requiredColour = RGB(255, 208, 208);
    bool onFile = false;  // the album's own dialog on the drawing information file
};

// The album's own dialog on the drawing information file: the editions whose title has a help
// text and a limit of its own (18, 19, 29, 30 and 82 are not among them).
int FileTitleLimitOf(int plan, UINT *help)
{
    static const int k254[] = {9,  11, 12, 13, 14, 15, 16, 17, 21,  22,  23,  24,  25,  26,  27,  62,  70,  71,
                               72, 73, 74, 75, 76, 80, 81, 83, 90, 301, 302, 303, 304, 305, 306, 511, 521, 531,
                               561, 571, 581, 801, 802};
    for (int f : k254)
        if (f == plan) return *help = 32025, 254;
    return *help = 0, 0;
}

int TitleLimitOf(int plan, UINT *help, bool onFile = false)
{
    static const int k80[] = {1, 2, 3, 5, 6, 7, 8, 51, 61, 111};
    for (int f : k80)
        if (f == plan) return *help = 32008, 80;
    if (plan == 28 || plan == 31) return *help = 32054, 254;
    if (onFile) return FileTitleLimitOf(plan, help);
    if (plan == 9 || (plan >= 11 && plan <= 19) || (plan >= 21 && plan <= 27) || plan == 29 || plan == 30 || plan == 62 ||
        (plan >= 70 && plan <= 76) || (plan >= 80 && plan <= 83) || (plan >= 301 && plan <= 306) ||
        EditionIsKind(plan, EditionKind::Edition2016) || InEditionGroups(plan, kGroupNexcoModern))
        return *help = 32025, 254;
    return *help = 0, 0;
}

bool CheckInfo(HWND dlg, INFO_DIALOG *d)
{
    const int plan = g.bks.nPlanFlag;
    wchar_t msg[256];
    if (plan == 31) {
        wchar_t m1[256] = {}, m2[256] = {};
        GetDlgItemTextW(dlg, 31473, m1, 255);
        GetDlgItemTextW(dlg, 31474, m2, 255);
        const wchar_t *labels[] = {d->onFile ? L"メモ1" : L"メモ１", d->onFile ? L"メモ2" : L"メモ２"};
        wchar_t *texts[] = {m1, m2};
        for (int i = 0; i < 2; ++i) {
            int len = CountFullWidthChars(texts[i]);
            if (int(wcslen(texts[i])) >= 128) {
                swprintf(msg, std::size(msg), L"%lsへの入力文字数が長すぎます。(全角で%d文字)", labels[i], len);
                ShowMessageBox(dlg, msg, L"エラー", MB_OK | MB_ICONWARNING);
                SetFocus(GetDlgItem(dlg, 31473 + i));
                return false;
            }
        }
        lstrcpynW(d->title, m1, 256);
        lstrcpynW(d->reserve, m2, 256);
        return true;
    }
    UINT help;
    int limit = TitleLimitOf(plan, &help, d->onFile) / 2;
    if (!limit) limit = 127;
    bool convert = plan != 9 && plan != 76;
    wchar_t title[256] = {}, reserve[512] = {};
    // On the drawing's own file the character list is asked before the substitution table.
    // The dialog's messages are cut to 127 characters.
    if (!CheckPhotoInfoFieldEx(dlg, 31473, L"参考図タイトル", limit, title, 256, -1, convert, d->onFile, 127)) return false;
    if (!CheckPhotoInfoFieldEx(dlg, 31474, L"付加情報予備", 127, reserve, 512, -1, convert, d->onFile, 127)) return false;
    lstrcpynW(d->title, title, 256);
    lstrcpynW(d->reserve, reserve, 512);
    return true;
}

// While OK or Cancel has the focus the help line is empty.
void ClearHelpOnButtons(HWND dlg)
{
    HWND focus = GetFocus();
    if (!focus || (focus != GetDlgItem(dlg, IDOK) && focus != GetDlgItem(dlg, IDCANCEL))) return;
    HWND line = GetDlgItem(dlg, 31011);
    if (line && GetWindowTextLengthW(line) > 0) SetWindowTextW(line, L"");
}

INT_PTR CALLBACK SankouzuFileInfoDlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp)
{
    INFO_DIALOG *d = reinterpret_cast<INFO_DIALOG *>(GetWindowLongPtrW(dlg, DWLP_USER));
    const int plan = g.bks.nPlanFlag;
    if (d && msg != WM_COMMAND && msg != WM_DESTROY && msg != WM_NCDESTROY) ClearHelpOnButtons(dlg);
    switch (msg) {
    case WM_INITDIALOG: {
        d = reinterpret_cast<INFO_DIALOG *>(lp);
        SetWindowLongPtrW(dlg, DWLP_USER, lp);
        SetDlgItemTextW(dlg, 31473, d->title);
        SetDlgItemTextW(dlg, 31474, d->reserve);
        SendDlgItemMessageW(dlg, 31474, EM_LIMITTEXT, 254, 0);
        UINT help;
        if (int limit = TitleLimitOf(plan, &help, d->onFile)) SendDlgItemMessageW(dlg, 31473, EM_LIMITTEXT, limit, 0);
        CenterWindow(dlg);
        if (g.bBrowseBks || g.bViewer) {
            EnableWindow(GetDlgItem(dlg, 31473), FALSE);
            EnableWindow(GetDlgItem(dlg, 31474), FALSE);
        }
        if (d->onFile) BeginModal();
        SetFocus(GetDlgItem(dlg, 31473));
        return FALSE;
    }
    case WM_DESTROY:
        if (d && d->onFile) EndModal(GetWindow(dlg, GW_OWNER));
        return FALSE;
    case WM_COMMAND: {
        int id = LOWORD(wp), code = HIWORD(wp);
        if (id == IDOK && code == BN_CLICKED) {
            if (g.bViewer || g.bBrowseBks) {
                EndDialog(dlg, 0);  // shown only: nothing is written
                return TRUE;
            }
            if (CheckInfo(dlg, d)) EndDialog(dlg, IDOK);
            return TRUE;
        }
        if (id == IDCANCEL) {
            EndDialog(dlg, 0);
            return TRUE;
        }
        // The album's own dialog shows a field's help on any of its notifications and leaves the
        // line as it is for a title without help; the sheet's on the gain of focus.
        if ((id == 31473 || id == 31474) && (code == EN_SETFOCUS || (d && d->onFile))) {
            UINT help = 0;
            if (id == 31473) TitleLimitOf(plan, &help, d && d->onFile);
            else help = plan == 31 ? 32054 : 32009;
            if (help || !d || !d->onFile) SetDlgItemTextW(dlg, 31011, help ? LoadMyString(g.hInst, help) : L"");
        }
        if ((id == 31473 || id == 31474) && code == EN_SETFOCUS) SetImeOpenStatus(dlg, 1);
        if ((id == 31473 || id == 31474) && code == EN_KILLFOCUS) SetImeOpenStatus(dlg, 0);
        ClearHelpOnButtons(dlg);
        return FALSE;
    }
    case WM_CTLCOLORSTATIC:
        if (GetDlgCtrlID(HWND(lp)) == 31011) {
            SetBkMode(HDC(wp), TRANSPARENT);
            SetTextColor(HDC(wp), RGB(0, 0, 0));
            return INT_PTR(d->help);
        }
        return FALSE;
    case WM_CTLCOLOREDIT:
        if (GetDlgCtrlID(HWND(lp)) == 31473) {
            bool white = d->titleGiven || plan == 31;
            SetTextColor(HDC(wp), RGB(0, 0, 0));
            SetBkColor(HDC(wp), white ? RGB(255, 255, 255) : d->requiredColour);
            return INT_PTR(white ? d->white : d->required);
        }
        return FALSE;
    }
    return FALSE;
}

} // namespace

bool ShowSankouzuInfoDialog(HWND owner, wchar_t *title, wchar_t *reserve)
{
    INFO_DIALOG d{title, reserve, title[0] != 0};
    d.white = CreateSolidBrush(RGB(255, 255, 255));
    d.required = CreateSolidBrush(RGB(255, 208, 208));
    d.help = CreateSolidBrush(RGB(224, 240, 240));
    INT_PTR r = DialogBoxParamW(g.hInst, g.bks.nPlanFlag == 31 ? L"SANKOUZUINFO1" : L"SANKOUZUINFO", owner, SankouzuFileInfoDlgProc,
                                LPARAM(&d));
    DeleteObject(d.white);
    DeleteObject(d.required);
    DeleteObject(d.help);
    return r == IDOK;
}

int EditSankouzuInfoCmdProc(HWND hwnd, ABM_WND *abm_w, int nFrame)
{
    const int plan = g.bks.nPlanFlag;
    wchar_t file[MAX_PATH] = {};
    GetFrameXmlPath(abm_w, nFrame, file);
    constexpr size_t kUnits = SANKOU_INF_VALUE_UNITS;
    std::vector<wchar_t> title(kUnits), reserve(kUnits), m1(kUnits), m2(kUnits);
    // Without its information file there is nothing to edit; the user is told so, and no OK
    // pretends the values were kept.
    if (!file[0] || CheckFileExistence(file) != 1) {
        ShowMessageBox(hwnd, L"この参考図の情報ファイルが見つからないため、参考図情報を編集できません。", L"エラー",
                       MB_OK | MB_ICONWARNING);
        return 1;
    }
    const bool hasTitle = KXSankouzuInfGet(file, title.data(), reserve.data()) && (title[0] || reserve[0]);
    const bool hasMemo = KXSankouzuInfGet1(file, m1.data(), m2.data()) && (m1[0] || m2[0]);
    if (!hasTitle) {
        title.assign(kUnits, 0);
        reserve.assign(kUnits, 0);
        if (hasMemo) {
            title = m1;
            reserve = m2;
        }
    }
    INFO_DIALOG d{title.data(), reserve.data(), plan == 31 ? m1[0] != 0 : hasTitle && title[0] != 0};
    d.onFile = true;
    d.requiredColour = RGB(255, 224, 224);
    d.white = CreateSolidBrush(RGB(255, 255, 255));
    d.required = CreateSolidBrush(d.requiredColour);
    d.help = CreateSolidBrush(RGB(192, 240, 240));
    const INT_PTR r =
        DialogBoxParamW(g.hInst, plan == 31 ? L"SANKOUZUINFO1" : L"SANKOUZUINFO", hwnd, SankouzuFileInfoDlgProc, LPARAM(&d));
    DeleteObject(d.white);
    DeleteObject(d.required);
    DeleteObject(d.help);
    if (r != IDOK) return 1;
    const int written = plan == 31 ? KXSankouzuInfSet1(file, title.data(), reserve.data())
                                   : KXSankouzuInfSet(file, title.data(), reserve.data());
    if (!written)
        ShowMessageBox(hwnd, L"参考図情報を書き込めませんでした。", L"エラー", MB_OK | MB_ICONWARNING);
    if (hwnd) InvalidateRect(hwnd, nullptr, FALSE);
    return 1;
}

int AddSankouzuToPhoto(const wchar_t *source, const wchar_t *title, const wchar_t *reserve, int bCopy,
                       ABM_WND *abm_w, int nFrame)
{
    wchar_t info[MAX_PATH] = {}, dir[MAX_PATH] = {}, photo[MAX_PATH] = {};
    GetFrameXmlPath(abm_w, nFrame, info);
    GetAbmDir(abm_w, dir);
    GetFrameFilePath(abm_w, nFrame, photo);
    const int plan = g.bks.nPlanFlag;
    if (plan == 31) {
        HANDLE h = CreateFileW(info, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
        if (h != INVALID_HANDLE_VALUE) {
            wchar_t head[2001] = {};
            DWORD got = 0;
            ReadFile(h, head, 2000 * sizeof(wchar_t), &got, nullptr);
            CloseHandle(h);
            if (wcsstr(head, L"</参考図>")) {
                ShowMessageBox(abm_w->hWnd, L"この工事写真には、すでに参考図が登録されています。", L"エラー",
                               MB_OK | MB_ICONWARNING);
                return 1;
            }
        }
    }
    if (bCopy) {
        wchar_t dra[MAX_PATH];
        swprintf(dra, MAX_PATH, L"%ls\\_DRA_", dir);
        if (CheckFileExistence(dra) != 2 && !CreateDir(dra)) ShowErrorMessage(GetFocus(), 1609);
        wchar_t target[MAX_PATH];
        swprintf(target, MAX_PATH, L"%ls\\%ls", dra, GetFileName(source));
        GetUniqueFileName(target);
        if (!CopyFileW(source, target, FALSE)) {
            // Nothing is recorded for a copy that is not there.
            ShowErrorMessage(GetFocus(), 1609);
            return 0;
        }
        SetFileAttributesW(target, FILE_ATTRIBUTE_NORMAL);
        wchar_t name[MAX_PATH + 8];
        swprintf(name, std::size(name), L"%ls/%ls", L"_DRA_", GetFileName(target));
        KXSanKouFileInfoSet(info, name, title, reserve);
        return 1;
    }
    if (CheckFileExistence(info) != 1 && !KXCreateXmlInfo(info, GetFileName(photo))) {
        ShowMessageBox(GetFocus(), L"XMLファイルの作成に失敗しました。", L"エラー", MB_OK | MB_ICONWARNING);
        return 0;
    }
    wchar_t src[MAX_PATH];
    lstrcpynW(src, source, MAX_PATH);
    if (!InsertFileToFrame(abm_w->hWnd, src, abm_w, nFrame + 1, 0, 0, 0)) return 0;
    wchar_t drawPath[MAX_PATH] = {}, drawInfo[MAX_PATH] = {};
    GetFrameFilePath(abm_w, nFrame + 1, drawPath);
    GetFrameXmlPath(abm_w, nFrame + 1, drawInfo);
    DeleteFileW(drawInfo);
    KXSankouzuSet(info, GetFileName(photo), drawInfo, GetFileName(drawPath));
    if (plan == 31)
        KXSankouzuInfSet1(drawInfo, title, reserve);
    else
        KXSankouzuInfSet(drawInfo, title, reserve);
    return 1;
}
