// The fills' transactions: a photo whose rows fail is undone alone inside the album's own
// transaction and reported; a fill killed in the middle of an album leaves a database that
// opens and holds whole photos only.
#include "construction/photodb/tests/pdb_fixture.h"
#include "platform/Corvell/image_checks.h"
#include <commctrl.h>

namespace {

std::wstring FullPhoto(const std::wstring &title, const std::wstring &date)
{
    return E(L"写真-大分類", L"工事") + E(L"写真区分", L"施工状況写真") + E(L"工種", L"土工") + E(L"写真タイトル", title) +
           E(L"撮影年月日", date) + E(L"撮影箇所", L"No.1") + E(L"施工管理値", L"10") + E(L"請負者説明文", L"説明");
}

std::vector<PHOTO_SPEC> Photos(const std::wstring &prefix, int n)
{
    std::vector<PHOTO_SPEC> photos;
    for (int i = 1; i <= n; ++i)
        photos.push_back({prefix + std::to_wstring(i) + L".jpg", FullPhoto(prefix + std::to_wstring(i), L"20150601")});
    return photos;
}

// The serials present in each per-photo table, as one text per table.
std::vector<std::wstring> SerialsByTable()
{
    std::vector<std::wstring> out;
    for (const wchar_t *t : {L"写真ファイル情報", L"撮影工種区分", L"撮影情報", L"施工管理値", L"その他", L"写真情報Temp"})
        out.push_back(t + (L":" + Column(std::wstring(L"SELECT IFNULL(group_concat(シリアル番号, ','), '') FROM (SELECT "
                                                      L"シリアル番号 FROM \"") + t + L"\" ORDER BY シリアル番号)")[0]));
    return out;
}

std::vector<std::wstring> SerialsByTable(const std::wstring &serials)
{
    std::vector<std::wstring> out;
    for (const wchar_t *t : {L"写真ファイル情報", L"撮影工種区分", L"撮影情報", L"施工管理値", L"その他", L"写真情報Temp"})
        out.push_back(t + (L":" + serials));
    return out;
}

TEST_F(PhotoDbTest, FailedPhotoIsUndoneAloneAndReported)
{
    // The third photo's shooting row is refused after its file row and classification row
    // were written: none of its rows may stay, the two before it stay whole.
    std::wstring a = MakeAlbum(1, L"A", Photos(L"a", 5));
    {
        JETDAO::CDaoDatabase db;
        db.Open(TempDbPath().c_str());
        db.Execute(L"CREATE TRIGGER refuse BEFORE INSERT ON \"撮影情報\" WHEN NEW.シリアル番号 = '0000003' "
                   L"BEGIN SELECT RAISE(ABORT, 'refused'); END");
        db.Close();
    }
    {
        PdbErrorBoxCloser boxes;
        EXPECT_EQ(Fill(a, 0, 2), 2);
        EXPECT_GE(boxes.closed, 1);
    }
    EXPECT_EQ(SerialsByTable(), SerialsByTable(L"0000001,0000002"));
    EXPECT_EQ(Column(L"SELECT COUNT(*) FROM エラーリスト WHERE 写真ファイル日本語名 = 'a3.jpg'"),
              std::vector<std::wstring>{L"0"});

    // The next album goes on from the serial returned, in a transaction of its own.
    {
        JETDAO::CDaoDatabase db;
        db.Open(TempDbPath().c_str());
        db.Execute(L"DROP TRIGGER refuse");
        db.Close();
    }
    std::wstring b = MakeAlbum(2, L"B", Photos(L"b", 2));
    EXPECT_EQ(Fill(b, 2, 2), 4);
    EXPECT_EQ(SerialsByTable(), SerialsByTable(L"0000001,0000002,0000003,0000004"));
    EXPECT_EQ(Column(L"SELECT 写真ファイル日本語名 FROM 写真ファイル情報 WHERE シリアル番号 = '0000003'"),
              std::vector<std::wstring>{L"b1.jpg"});
}

TEST_F(PhotoDbTest, FailedPhotoOfADatedFillKeepsTheAlbumAndItsOrder)
{
    // Date order: the photos before the failed one are renumbered and kept with the album.
    std::wstring a = MakeAlbum(1, L"A", {{L"x.jpg", FullPhoto(L"x", L"20150603")},
                                         {L"y.jpg", FullPhoto(L"y", L"20150601")},
                                         {L"z.jpg", FullPhoto(L"z", L"20150602")}});
    {
        JETDAO::CDaoDatabase db;
        db.Open(TempDbPath().c_str());
        db.Execute(L"CREATE TRIGGER refuse BEFORE INSERT ON \"写真情報Temp\" WHEN NEW.photofilename = 'z.jpg' "
                   L"BEGIN SELECT RAISE(ABORT, 'refused'); END");
        db.Close();
    }
    {
        PdbErrorBoxCloser boxes;
        EXPECT_EQ(Fill(a, 0, 8), 2);
        EXPECT_GE(boxes.closed, 1);
    }
    EXPECT_EQ(Column(L"SELECT シリアル番号 || ':' || 写真ファイル日本語名 FROM 写真ファイル情報 ORDER BY シリアル番号"),
              (std::vector<std::wstring>{L"0000001:y.jpg", L"0000002:x.jpg"}));
    for (const wchar_t *t : {L"撮影工種区分", L"撮影情報", L"写真情報Temp"})
        EXPECT_EQ(Column(std::wstring(L"SELECT COUNT(*) FROM \"") + t + L"\""), std::vector<std::wstring>{L"2"}) << t;
}

// A long album with frames without an information file among its photos and a linked photo:
// each photo gets its own record under its own serial, and a photo that fails late in a second
// album stops that album there.
TEST_F(PhotoDbTest, LongAlbumGetsEachPhotosOwnRecordAndStopsCleanly)
{
    testing_util::ScratchDir other(L"pdbahead");
    std::vector<PHOTO_SPEC> photos;
    std::vector<std::wstring> titles;
    for (int i = 1; i <= 90; ++i) {
        std::wstring title = L"t" + std::to_wstring(i);
        if (i % 7 == 0) {
            photos.push_back({L"none" + std::to_wstring(i) + L".jpg", L""});
            continue;
        }
        photos.push_back({i == 45 ? other / L"far.jpg" : L"p" + std::to_wstring(i) + L".jpg", FullPhoto(title, L"20150601")});
        titles.push_back(title);
    }
    std::wstring a = MakeAlbum(1, L"A", photos);
    ASSERT_EQ(Fill(a, 0, 2), int(titles.size()));
    auto rows = Column(L"SELECT シリアル番号 || ':' || 写真タイトル FROM 撮影工種区分 ORDER BY シリアル番号");
    ASSERT_EQ(rows.size(), titles.size());
    for (size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(rows[i], SerialText(uint32_t(i + 1)) + L":" + titles[i]);

    {
        JETDAO::CDaoDatabase db;
        db.Open(TempDbPath().c_str());
        db.Execute(L"CREATE TRIGGER refuse BEFORE INSERT ON \"撮影情報\" WHEN NEW.シリアル番号 = '0000081' "
                   L"BEGIN SELECT RAISE(ABORT, 'refused'); END");
        db.Close();
    }
    std::wstring b = MakeAlbum(2, L"B", Photos(L"b", 90));
    PdbErrorBoxCloser boxes;
    EXPECT_EQ(Fill(b, int(titles.size()), 2), 80);
}

TEST_F(PhotoDbTest, PicturesCheckedAheadOfTheWritingStayWithTheirOwnPhotos)
{
    // Far more frames than are read ahead at a time: each photo's file row, missing-picture
    // row and placeholder row must be its own, in album order.
    std::wstring a = MakeAlbum(1, L"A", Photos(L"p", 70));
    std::vector<std::wstring> expected;
    for (int i = 1; i <= 70; ++i) {
        std::wstring name = L"p" + std::to_wstring(i) + L".jpg", file = a + L"\\" + name;
        if (i % 10 == 3) {
            ASSERT_TRUE(DeleteFileW(file.c_str()));
            expected.push_back(name + L":画像ファイルが存在しません。");
        } else if (i % 9 == 5) {
            DeleteFileW(file.c_str());
            ASSERT_TRUE(CreateReserveImageFile(file.c_str()));
            expected.push_back(name + L":予約フレームのままでは出力できません。画像を取り込んでください。");
        }
    }
    ASSERT_EQ(Fill(a, 0, 2), 70);
    EXPECT_EQ(Column(L"SELECT 写真ファイル日本語名 || ':' || 詳細 FROM エラーリスト WHERE 詳細 LIKE '画像ファイルが%' "
                     L"OR 詳細 LIKE '予約フレーム%' ORDER BY rowid"),
              expected);
    auto files = Query(L"SELECT シリアル番号, 写真ファイル日本語名, IFNULL(FILEPATH, '') FROM 写真ファイル情報 ORDER BY rowid");
    ASSERT_EQ(files.size(), 70u);
    for (size_t i = 0; i < files.size(); ++i) {
        std::wstring name = L"p" + std::to_wstring(i + 1) + L".jpg";
        EXPECT_EQ(files[i].at(L"0"), SerialText(uint32_t(i + 1)));
        EXPECT_EQ(files[i].at(L"1"), name);
        // A missing picture has no file information; every other row names its own file.
        if ((i + 1) % 10 == 3) EXPECT_EQ(files[i].at(L"2"), L"") << name;
        else EXPECT_EQ(_wcsicmp(files[i].at(L"2").c_str(), (a + L"\\" + name).c_str()), 0) << files[i].at(L"2");
    }
}

// ---- A fill killed in the middle of an album ------------------------------------------------

constexpr wchar_t kChildAlbumVar[] = L"ORV_PDB_KILLED_FILL_ALBUM";
constexpr wchar_t kKillPointEvent[] = L"orv_pdb_fill_kill_point";
constexpr int kKillAtFrame = 12;

// Stands in for the caller's progress bar: when the fill moves to frame kKillAtFrame (the
// photos before it written inside the album's transaction) it signals the parent and waits
// to be killed.
LRESULT CALLBACK KillPointProc(HWND h, UINT msg, WPARAM wp, LPARAM lp)
{
    static WPARAM pos = 0;
    if (msg == PBM_GETPOS) return LRESULT(pos);
    if (msg == PBM_SETPOS) {
        pos = wp;
        if (pos == kKillAtFrame) {
            if (HANDLE ev = OpenEventW(EVENT_MODIFY_STATE, FALSE, kKillPointEvent)) SetEvent(ev);
            for (;;) Sleep(1000);
        }
        return 0;
    }
    return DefWindowProcW(h, msg, wp, lp);
}

// Runs only in the child process the test below starts.
TEST(PhotoDbKilledFillChild, FillsUntilKilled)
{
    wchar_t album[MAX_PATH] = {};
    if (!GetEnvironmentVariableW(kChildAlbumVar, album, MAX_PATH)) GTEST_SKIP() << "runs as a child of KilledFill";
    WNDCLASSW wc{};
    wc.lpfnWndProc = KillPointProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"PdbKillPoint";
    RegisterClassW(&wc);
    HWND bar = CreateWindowExW(0, wc.lpszClassName, L"", 0, 0, 0, 10, 10, HWND_MESSAGE, nullptr, wc.hInstance, nullptr);
    ASSERT_TRUE(bar);
    wchar_t item[260] = {};
    KMPhotomdb(album, 30, item, 0, 0, 2, L"[0003]東橋工事", bar);
    ADD_FAILURE() << "the fill ended before the kill point";
}

TEST_F(PhotoDbTest, KilledFillLeavesWholePhotosOnly)
{
    std::wstring first = MakeAlbum(1, L"A", Photos(L"a", 30));
    ASSERT_EQ(Fill(first, 0, 2), 30);
    std::wstring second = MakeAlbum(2, L"B", Photos(L"b", 20));

    HANDLE ev = CreateEventW(nullptr, TRUE, FALSE, kKillPointEvent);
    ASSERT_TRUE(ev);
    wchar_t exe[MAX_PATH];
    GetModuleFileNameW(nullptr, exe, MAX_PATH);
    std::wstring cmd = L"\"" + std::wstring(exe) + L"\" --gtest_filter=PhotoDbKilledFillChild.FillsUntilKilled";
    SetEnvironmentVariableW(kChildAlbumVar, second.c_str());
    STARTUPINFOW si{sizeof si};
    PROCESS_INFORMATION pi{};
    BOOL started = CreateProcessW(nullptr, cmd.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi);
    SetEnvironmentVariableW(kChildAlbumVar, nullptr);
    ASSERT_TRUE(started);
    HANDLE waits[] = {ev, pi.hProcess};
    DWORD woke = WaitForMultipleObjects(2, waits, FALSE, 120000);
    // Killed inside the album's transaction: its journal is still there.
    bool journal = FileExists(TempDbPath() + L"-journal");
    TerminateProcess(pi.hProcess, 9);
    WaitForSingleObject(pi.hProcess, 30000);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    CloseHandle(ev);
    ASSERT_EQ(woke, WAIT_OBJECT_0) << "the child ended before the kill point";
    EXPECT_TRUE(journal);

    // The database opens, is sound, and holds the first album whole and nothing of the second.
    EXPECT_EQ(Column(L"PRAGMA integrity_check"), std::vector<std::wstring>{L"ok"});
    std::wstring serials;
    for (int i = 1; i <= 30; ++i) serials += (i > 1 ? L"," : L"") + SerialText(uint32_t(i));
    EXPECT_EQ(SerialsByTable(), SerialsByTable(serials));
    EXPECT_EQ(Column(L"SELECT COUNT(*) FROM 写真ファイル情報 WHERE ALBUMNAME = 'B'"), std::vector<std::wstring>{L"0"});

    // And the album can be filled again.
    EXPECT_EQ(Fill(second, 30, 2), 50);
    EXPECT_EQ(Column(L"SELECT COUNT(*) FROM 撮影情報"), std::vector<std::wstring>{L"50"});
}

} // namespace
