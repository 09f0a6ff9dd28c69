/*
 * Reminds the user at start-up of bookshelves whose backup is missing or too old.
 * ShowBackupReminder reads the settings, gathers the due bookshelves and opens the modal dialog
 * only when there are some, passing the rows by pointer. The dialog procedure fills its list from
 * those rows, or gathers them itself when it is opened without any. The decisions lie in
 * IsBackupReminded and IsBackupDue, which take all they need as arguments, so both ways of opening
 * follow the same rules.
 */
#include "main/entry/backup_reminder.h"
#include "main/startup/data_folder.h"
#include "main/menus/settings.h"
#include "shared/phase_clock.h"
#include "main/startup/globals.h"
#include "main/startup/message_boxes.h"
#include "main/storage/bookshelf_folders.h"
#include "platform/Corvell/corvell.h"
#include "shared/caldrix.h"
#include <commctrl.h>
#include <shellapi.h>
#include <string>
#include <vector>

namespace {

constexpr int IDC_BACKUP_LIST = 15028;
constexpr int IDC_BACKUP_CLOUD = 20962;
constexpr wchar_t kNoDate[] = L"0000/00/00";

// The list view's own procedure, saved when InitBackupReminder puts the subclass in place; the
// subclass passes every message but WM_SETFOCUS on to it.
WNDPROC s_listProc;

// The list never shows a focus mark.
LRESULT CALLBACK BackupListSubclassProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
{
    if (msg == WM_SETFOCUS) return 0;
    return CallWindowProcW(s_listProc, hwnd, msg, wp, lp);
}

// Positions are written for 96 dpi: at 144 dpi, 20 becomes 30. An nDpi of 0 counts as 96.
int Scaled(int v) { return MulDiv(v, g.nDpi ? g.nDpi : 96, 96); }

BACKUP_REMINDER_SETTINGS ReadReminderSettings()
{
    // The values follow the field order of the struct. With no entries in the profile the result
    // is {1, 1, 30}, which reminds of bookshelves whose flag is 0 or 2.
    return {int(GetPrivateProfileIntW(L"common", L"AllBackupSet", 1, g.szProfile)),
            int(GetPrivateProfileIntW(L"common", L"BKSBackupSetYuse", 1, g.szProfile)),
            int(GetPrivateProfileIntW(L"common", L"BackupWarnDay", 30, g.szProfile))};
}

void AddRow(HWND list, const wchar_t *name, const wchar_t *date)
{
    LVITEMW item = {};
    item.mask = LVIF_TEXT;
    item.iItem = ListView_GetItemCount(list);
    item.pszText = const_cast<wchar_t *>(name);
    int row = ListView_InsertItem(list, &item);
    ListView_SetItemText(list, row, 1, const_cast<wchar_t *>(date));
}

struct BACKUP_ROW {
    std::wstring name, date;
};

// The bookshelves to remind of, as the list shows them.
std::vector<BACKUP_ROW> BackupRows(const BACKUP_REMINDER_SETTINGS &s)
{
    std::vector<BACKUP_ROW> rows;
    SYSTEMTIME now;
    GetLocalTime(&now);
    for (int n = 0; n < g.bks.nNum; ++n) {
        wchar_t dataDir[MAX_PATH] = L"", mngDir[MAX_PATH] = L"", prof[MAX_PATH] = L"";
        GetBksDataDir(n, dataDir);
        bool hasAlbums = CheckFileExistence((std::wstring(dataDir) + L"\\0").c_str()) == 2;
        if (!hasAlbums) continue;
        GetBksDataMngDir(n, mngDir);
        GetBksProfPath(mngDir, prof);
        // A bookshelf without the entry counts as flag 0, which follows the general setting.
        int flag = int(GetPrivateProfileIntW(L"common", L"BKSBackupSetFlag", 0, prof));
        if (!IsBackupReminded(s, flag)) continue;
        // The construction's information is read only of the bookshelves that may be listed,
        // its name only of those that are due.
        std::wstring xml = std::wstring(dataDir) + L"\\VURUD.xml";
        wchar_t name[512] = L"", date[64] = L"";
        // A file without a date gives "0000/00/00": never backed up, so due. One that cannot be
        // read leaves the date empty.
        KXZedirInfGetDate(xml.c_str(), date, L"工事日付");
        if (!IsBackupDue(date, s.nBackupWarnDay, now)) continue;
        if (!KXZedirInfGet2(xml.c_str(), name)) name[0] = 0;
        if (!name[0] && !date[0]) continue;  // nothing could be read of this bookshelf
        rows.push_back({name, wcscmp(date, kNoDate) ? date : L"----/--/--"});
    }
    return rows;
}

void PaintBackupReminder(HWND hdlg)
{
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hdlg, &ps);
    LOGFONTW lf = {};
    lf.lfHeight = Scaled(12);
    lf.lfWeight = FW_NORMAL;
    lf.lfCharSet = SHIFTJIS_CHARSET;
    wcscpy(lf.lfFaceName, L"ＭＳ Ｐゴシック");
    HFONT font = CreateFontIndirectW(&lf);
    HGDIOBJ old = SelectObject(dc, font);
    SetBkMode(dc, TRANSPARENT);
    DrawIconEx(dc, Scaled(20), Scaled(18), LoadIconW(nullptr, IDI_WARNING), Scaled(48), Scaled(48), 0, nullptr,
               DI_NORMAL);
    struct {
        int x, y;
        COLORREF color;
        const wchar_t *text;
    } lines[] = {
        {80, 18, 0, L"以下の本棚はバックアップをしていないか、前回のバックアップから指定日数"},
        {80, 34, 0, L"を経過しています。"},
        {80, 50, 0, L"該当本棚を開いてメニューの「本棚のバックアップを作成」を実行してください。"},
        {80, 66, RGB(255, 0, 0), L"コンピュータの障害などによりデータを復旧する場合、バックアップファイルが必要です。"},
        {40, 320, 0, L"※このメッセージは設定により停止することができます。"},
    };
    for (auto &l : lines) {
        SetTextColor(dc, l.color);
        TextOutW(dc, Scaled(l.x), Scaled(l.y), l.text, int(wcslen(l.text)));
    }
    SelectObject(dc, old);
    DeleteObject(font);
    EndPaint(hdlg, &ps);
}

void OpenCloudBackupPage(HWND hdlg)
{
    // g.szBrowser is only tested here; the page itself is opened through the shell. An entry
    // missing from the profile leaves url empty, and then nothing happens.
    if (!g.szBrowser[0]) {
        ShowErrorMessage(hdlg, 1703);
        return;
    }
    wchar_t url[129] = L"";
    GetPrivateProfileStringW(L"vazcloudnavi", L"url", L"", url, 129, g.szUrlDat);
    if (url[0]) ShellExecuteW(hdlg, L"open", url, nullptr, nullptr, SW_SHOWNORMAL);
}

BOOL InitBackupReminder(HWND hdlg, const std::vector<BACKUP_ROW> *rows)
{
    HWND list = GetDlgItem(hdlg, IDC_BACKUP_LIST);
    ListView_SetExtendedListViewStyle(list, LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    s_listProc = WNDPROC(SetWindowLongPtrW(list, GWLP_WNDPROC, LONG_PTR(BackupListSubclassProc)));
    CenterWindow(hdlg);
    RECT rc;
    GetClientRect(list, &rc);
    LVCOLUMNW col = {};
    col.mask = LVCF_TEXT | LVCF_WIDTH;
    col.cx = rc.right / 2 - 5;
    col.pszText = const_cast<wchar_t *>(L"工事名");
    ListView_InsertColumn(list, 0, &col);
    col.cx = rc.right / 2;
    col.pszText = const_cast<wchar_t *>(L"前回の本棚のバックアップ作成日");
    ListView_InsertColumn(list, 1, &col);
    HWND cloud = GetDlgItem(hdlg, IDC_BACKUP_CLOUD);
    if (GetSalesChannel() == 2) {
        SetWindowPos(cloud, nullptr, Scaled(40), Scaled(335), Scaled(260), Scaled(20), SWP_NOZORDER);
        SetWindowTextW(cloud, LoadMyString(g.hInst, 20960));
        ShowWindow(cloud, SW_SHOW);
    } else {
        ShowWindow(cloud, SW_HIDE);
    }
    // Shown by ShowBackupReminder, the rows come with it; otherwise they are looked for here.
    std::vector<BACKUP_ROW> own;
    // own is declared outside this block because rows points to it until the list is filled.
    if (!rows) {
        const BACKUP_REMINDER_SETTINGS s = ReadReminderSettings();
        if (g.bViewer || (s.nAllBackupSet == 0 && s.nBksBackupSetYuse == 0)) {
            // Ending the dialog during WM_INITDIALOG closes it before it is ever shown.
            EndDialog(hdlg, 0);
            return TRUE;
        }
        own = BackupRows(s);
        rows = &own;
    }
    for (const BACKUP_ROW &r : *rows) AddRow(list, r.name.c_str(), r.date.c_str());
    if (ListView_GetItemCount(list) == 0) EndDialog(hdlg, 0);
    return TRUE;
}

} // namespace

// With AllBackupSet 1 a bookshelf is left out only if BKSBackupSetYuse is not 0 and its flag is
// neither 0 nor 2; with 0 it is taken only if BKSBackupSetYuse is 1 and its flag is 2. So {1, 1}
// with flag 1 gives 0, while {1, 0} with flag 1 gives 1. Other values of AllBackupSet remind of
// nothing.
int IsBackupReminded(const BACKUP_REMINDER_SETTINGS &s, int nBksFlag)
{
    if (s.nAllBackupSet == 1) return s.nBksBackupSetYuse == 0 || nBksFlag == 0 || nBksFlag == 2;
    if (s.nAllBackupSet == 0) return s.nBksBackupSetYuse == 1 && nBksFlag == 2;
    return 0;
}

int IsBackupDue(const wchar_t *date, int nWarnDays, const SYSTEMTIME &now)
{
    if (!date || !wcscmp(date, kNoDate)) return 1;
    SYSTEMTIME d = {};
    // An empty or malformed date is not due, unlike a null one or 0000/00/00.
    if (swscanf(date, L"%hu/%hu/%hu", &d.wYear, &d.wMonth, &d.wDay) != 3) return 0;
    FILETIME fd, fn;
    SYSTEMTIME n = now;
    if (!SystemTimeToFileTime(&d, &fd) || !SystemTimeToFileTime(&n, &fn)) return 0;
    ULARGE_INTEGER a = {{fd.dwLowDateTime, fd.dwHighDateTime}}, b = {{fn.dwLowDateTime, fn.dwHighDateTime}};
    // A date in the future is not due; without this test the unsigned subtraction below would wrap
    // to a huge number of days.
    if (b.QuadPart < a.QuadPart) return 0;
    // File times count units of 100 nanoseconds, 10,000,000 to the second. The date stands for its
    // midnight and part days are dropped: with 30 warning days, a backup of 1 March is not yet due
    // on 31 March (30 days) and is due on 1 April (31 days).
    long long days = (long long)((b.QuadPart - a.QuadPart) / (10000000ULL * 60 * 60 * 24));
    return days > nWarnDays;
}

INT_PTR CALLBACK BackupListDlgProc(HWND hdlg, UINT msg, WPARAM wp, LPARAM lp)
{
    switch (msg) {
    case WM_INITDIALOG:
        return InitBackupReminder(hdlg, reinterpret_cast<const std::vector<BACKUP_ROW> *>(lp));
    case WM_PAINT:
        PaintBackupReminder(hdlg);
        return TRUE;
    case WM_COMMAND:
        switch (LOWORD(wp)) {
        case IDOK:
        case IDCANCEL:
            EndDialog(hdlg, LOWORD(wp));
            return TRUE;
        case IDC_BACKUP_CLOUD:
            OpenCloudBackupPage(hdlg);
            InvalidateRect(hdlg, nullptr, TRUE);
            return TRUE;
        }
        break;
    }
    return FALSE;
}

void ShowBackupReminder()
{
    // Nothing to remind of, the dialog is not made at all: it would end before it shows, and
    // a dialog with its list costs every start some tens of milliseconds.
    const BACKUP_REMINDER_SETTINGS s = ReadReminderSettings();
    // With both settings 0 IsBackupReminded refuses every flag, so the bookshelves need not be
    // searched.
    if (g.bViewer || (s.nAllBackupSet == 0 && s.nBksBackupSetYuse == 0)) return;
    const std::vector<BACKUP_ROW> rows = BackupRows(s);
    PhaseClockSince("start-up: backup reminder's rows");
    if (rows.empty()) return;
    // DialogBoxParamW returns only when the dialog has ended, so the local rows live as long as
    // the pointer handed over here is used.
    DialogBoxParamW(g.hInst, L"BACKUPLISTDLG", nullptr, BackupListDlgProc, LPARAM(&rows));
}
