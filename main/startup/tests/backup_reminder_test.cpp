/*
 * Tests the backup reminder from its two decisions up to the dialog itself. Two tables call
 * IsBackupReminded and IsBackupDue directly; the last test lays out bookshelf folders on disk,
 * points g at them and runs ShowBackupReminder. As the dialog occupies the calling thread,
 * RunReminder lets a watcher thread find it, read its controls by messages and answer OK. The runs
 * in that test build on each other: each one changes files left by the one before, so their order
 * matters.
 */
#include "main/entry/backup_reminder.h"
#include "main/startup/data_folder.h"
#include "main/startup/globals.h"
#include "main/startup/tests/test_util.h"
#include "shared/testing/dialog_user.h"
#include "shared/testing/program_folder.h"
#include <commctrl.h>
#include <gtest/gtest.h>
#include <thread>

TEST(BackupReminder, WhichBookshelvesAreReminded)
{
    // With all at 1 a bookshelf is reminded unless yuse is 1 and its flag is 1; with all at 0 it
    // needs yuse 1 and flag 2. While yuse is 0 the flag does not count: {1, 0, 1} is reminded, {0,
    // 0, 2} is not. An all of 2 with flag 0 gives no reminder.
    struct {
        int all, yuse, flag, reminded;
    } cases[] = {
        {1, 1, 0, 1}, {1, 1, 1, 0}, {1, 1, 2, 1}, {1, 0, 1, 1}, {1, 0, 0, 1},
        {0, 1, 2, 1}, {0, 1, 0, 0}, {0, 1, 1, 0}, {0, 0, 2, 0}, {2, 1, 0, 0},
    };
    for (auto &c : cases)
        EXPECT_EQ(IsBackupReminded({c.all, c.yuse, 30}, c.flag), c.reminded) << c.all << c.yuse << c.flag;
}

TEST(BackupReminder, ABackupIsDueAfterMoreThanTheWarningDays)
{
    SYSTEMTIME now = {};
    now.wYear = 2026, now.wMonth = 12, now.wDay = 16, now.wHour = 10;
    // From 2026/11/16 to 2026/12/16 is exactly 30 days, which is not yet due; 2026/11/15 makes 31
    // and is. The all-zero date is due, while a date in the future or one that cannot be read is
    // not.
    struct {
        const wchar_t *date;
        int due;
    } cases[] = {
        {L"0000/00/00", 1}, {L"2026/11/16", 0}, {L"2026/11/15", 1}, {L"2026/12/16", 0},
        {L"2027/01/01", 0}, {L"2025/12/16", 1}, {L"不明", 0},
    };
    for (auto &c : cases) EXPECT_EQ(IsBackupDue(c.date, 30, now), c.due) << c.date;
}

namespace {

struct ReminderShelf {
    const wchar_t *name;
    int daysAgo;  // of the last backup; -1: none recorded
    // True creates a subfolder "0" in the bookshelf's folder, which makes it count as having
    // albums.
    bool albums;
    int flag;     // BKSBackupSetFlag; -1: not written
};

// Local time passes through both conversions without a time-zone shift, so the result is a local
// calendar date.
std::wstring DateDaysAgo(int days)
{
    SYSTEMTIME now;
    GetLocalTime(&now);
    FILETIME ft;
    SystemTimeToFileTime(&now, &ft);
    // FILETIME holds two 32-bit halves; joined into one 64-bit number, the subtraction can borrow
    // across them.
    ULARGE_INTEGER u = {{ft.dwLowDateTime, ft.dwHighDateTime}};
    // FILETIME counts units of 100 ns, 10,000,000 to the second. Forty days are 34,560,000,000,000
    // units, far beyond 32 bits, so the cast comes before the multiplication.
    u.QuadPart -= ULONGLONG(days) * 24 * 60 * 60 * 10000000ULL;
    ft = {u.LowPart, u.HighPart};
    SYSTEMTIME d;
    FileTimeToSystemTime(&ft, &d);
    wchar_t text[16];
    swprintf(text, 16, L"%04u/%02u/%02u", d.wYear, d.wMonth, d.wDay);
    return text;
}

std::wstring ListText(HWND list, int row, int col)
{
    wchar_t text[256] = L"";
    LVITEMW item = {};
    item.iSubItem = col;
    item.pszText = text;
    item.cchTextMax = 256;
    // The call waits until the dialog's thread has filled the buffer. The pointer is valid there
    // because both threads belong to this process.
    SendMessageW(list, LVM_GETITEMTEXTW, WPARAM(row), LPARAM(&item));
    return text;
}

struct SEEN_REMINDER {
    // The starting values are the opposite of what the first run expects, so a dialog that was
    // never read cannot pass.
    bool shown = false, cloudShown = true;
    std::vector<std::wstring> rows;
    std::wstring headers[2];
};

// Shows the reminder as start-up does; a second thread reads the dialog and closes it.
SEEN_REMINDER RunReminder()
{
    SEEN_REMINDER seen;
    std::thread watcher([&] {
        // When no dialog comes, the watcher gives up after the wait and shown stays false; a run
        // that expects nothing therefore takes the whole wait.
        HWND dlg = testing_util::WaitForWindow([] { return testing_util::FindOurDialog(L"本棚バックアップ促進"); }, 3000);
        if (!dlg) return;
        seen.shown = true;
        HWND list = GetDlgItem(dlg, 15028);
        for (int r = 0, n = int(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0)); r < n; ++r)
            seen.rows.push_back(ListText(list, r, 0) + L"|" + ListText(list, r, 1));
        HWND header = HWND(SendMessageW(list, LVM_GETHEADER, 0, 0));
        for (int c = 0; c < 2; ++c) {
            wchar_t text[64] = L"";
            HDITEMW hd = {};
            hd.mask = HDI_TEXT;
            hd.pszText = text;
            hd.cchTextMax = 64;
            SendMessageW(header, HDM_GETITEMW, WPARAM(c), LPARAM(&hd));
            seen.headers[c] = text;
        }
        seen.cloudShown = IsWindowVisible(GetDlgItem(dlg, 20962)) != 0;
        // Comes after all the reading, since OK closes the dialog and its controls go with it.
        // Posting does not wait for the dialog to act on it.
        PostMessageW(dlg, WM_COMMAND, IDOK, 0);
    });
    ShowBackupReminder();
    // The watcher writes to seen by reference, so it must have ended before seen is returned.
    watcher.join();
    return seen;
}

} // namespace

// The bookshelves with albums whose backup is missing or older than the warning days are listed;
// with none due the dialog never shows.
TEST(BackupReminder, TheDialogListsTheBookshelvesDueAndNeverShowsWithoutOne)
{
    GLOBAL_DATA saved = g;
    const std::wstring root = MakeTestDir(L"reminder");
    // Maps the program for its resources only; none of its code runs.
    HMODULE program = LoadLibraryExW((testing_util::ProgramDir() + L"\\ORVANTE.BIN").c_str(), nullptr,
                                     LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    ASSERT_TRUE(program);
    g.hInst = program;  // the dialog and its texts are the program's
    g.bViewer = 0;
    wcscpy(g.szAppDataDir, root.c_str());
    wcscpy(g.szInstallDir, root.c_str());
    wcscpy(g.szProfile, (root + L"\\Profile.dat").c_str());
    wcscpy(g.szUrlDat, (root + L"\\url.dat").c_str());
    const ReminderShelf shelves[] = {
        {L"河川改修工事", -1, true, -1},    // never backed up: listed with no date
        {L"道路改良工事", 40, true, 0},     // 40 days ago: listed with its date
        {L"橋梁補修工事", 3, true, 0},      // recent: not listed
        {L"歩道整備工事", -1, true, 1},     // never reminded by its own setting
        {L"排水路工事", -1, false, -1},     // no albums: not listed
    };
    g.bks.nNum = int(std::size(shelves));
    for (int i = 0; i < g.bks.nNum; ++i) {
        const ReminderShelf &s = shelves[i];
        // The first bookshelf's folder has no number: data, data1, data2 and so on.
        const std::wstring dir = root + L"\\" + (i ? L"data" + std::to_wstring(i) : std::wstring(L"data"));
        CreateDirectoryW(dir.c_str(), nullptr);
        if (s.albums) CreateDirectoryW((dir + L"\\0").c_str(), nullptr);
        std::wstring xml = L"<?xml version=\"1.0\" encoding=\"UTF-16\"?>\r\n<工事情報><工事件名等><工事名称>" + std::wstring(s.name) +
                           L"</工事名称></工事件名等>";
        if (s.daysAgo >= 0) xml += L"<工事日付>" + DateDaysAgo(s.daysAgo) + L"</工事日付>";
        xml += L"</工事情報>\r\n";
        WriteBytes(dir + L"\\VURUD.xml", testing_util::Utf16Bytes(xml));
        // With -1 there is no BKSPROF.DAT at all, which tests the fallback; such a bookshelf with
        // albums is still reminded.
        if (s.flag >= 0)
            WritePrivateProfileStringW(L"common", L"BKSBackupSetFlag", std::to_wstring(s.flag).c_str(),
                                       (dir + L"\\BKSPROF.DAT").c_str());
    }

    SEEN_REMINDER seen = RunReminder();
    ASSERT_TRUE(seen.shown);
    EXPECT_EQ(seen.headers[0], L"工事名");
    EXPECT_EQ(seen.headers[1], L"前回の本棚のバックアップ作成日");
    // Two of the five remain, in the order of the bookshelves. One without a recorded date shows
    // dashes in place of the date.
    ASSERT_EQ(seen.rows.size(), 2u);
    EXPECT_EQ(seen.rows[0], L"河川改修工事|----/--/--");
    EXPECT_EQ(seen.rows[1], L"道路改良工事|" + DateDaysAgo(40));
    EXPECT_FALSE(seen.cloudShown);

    // The camera maker's channel offers its cloud backup page.
    WritePrivateProfileStringW(L"sales", L"com", L"VAZ", g.szUrlDat);
    seen = RunReminder();
    EXPECT_TRUE(seen.shown);
    EXPECT_TRUE(seen.cloudShown);

    // Told never to remind: nothing shows.
    WritePrivateProfileStringW(L"common", L"AllBackupSet", L"0", g.szProfile);
    // Only the file changes, not g, so the reminder has to read these settings again on each run.
    WritePrivateProfileStringW(L"common", L"BKSBackupSetYuse", L"0", g.szProfile);
    EXPECT_FALSE(RunReminder().shown);
    // Reminding again, with every bookshelf backed up lately: nothing shows.
    WritePrivateProfileStringW(L"common", L"AllBackupSet", L"1", g.szProfile);
    WritePrivateProfileStringW(L"common", L"BKSBackupSetYuse", L"1", g.szProfile);
    // Just the two listed before need a new date: data2 is recent already, data3 is kept out by
    // its flag and data4 has no albums.
    for (const wchar_t *d : {L"\\data", L"\\data1"})
        WriteBytes(root + d + L"\\VURUD.xml",
                   testing_util::Utf16Bytes(L"<工事情報><工事件名等><工事名称>工事</工事名称></工事件名等><工事日付>" + DateDaysAgo(1) +
                                            L"</工事日付></工事情報>"));
    EXPECT_FALSE(RunReminder().shown);

    // g is restored before the module is freed, so that g.hInst never refers to an unloaded
    // module.
    g = saved;
    FreeLibrary(program);
    RemoveTree(root);
}
