// The bookshelf file ".BKS": written from a bookshelf, read back into a new one, and refused
// whole when it is cut short, flipped, or names a path outside the bookshelf.
#include <gtest/gtest.h>
#include <algorithm>
#include <map>
#include <random>
#include <string>

#include "main/startup/folder_serialize.h"
#include "main/startup/globals.h"
#include "main/startup/progress.h"
#include "main/storage/abm_wnd.h"
#include "main/storage/bks_file.h"
#include "main/storage/bks_password.h"
#include "main/storage/bookshelf_folders.h"
#include "main/storage/bookshelf_view.h"
#include "main/storage/storage_hooks.h"
#include "main/storage/removable_media.h"
#include "platform/Corvell/corvell.h"
#include "main/storage/tests/folder_snapshot.h"
#include "main/storage/tests/probe_file.h"
#include "main/storage/tests/progress_watcher.h"
#include "shared/testing/removable_drive.h"
#include "platform/Brisova/brisova.h"
#include "shared/caldrix/records_util.h"
#include "shared/confined_path/confined_path.h"
#include "shared/testing/message_boxes.h"
#include "shared/testing/program_folder.h"
#include "shared/testing/scratch.h"

using testing_util::FixChecksum;
using testing_util::ScratchDir;
using testing_util::Snapshot;

namespace {

std::string ReadAll(const std::wstring &p) { return testing_util::ReadString(p); }
void WriteAll(const std::wstring &p, const std::string &b) { testing_util::WriteString(p, b); }
bool Exists(const std::wstring &p) { return GetFileAttributesW(p.c_str()) != INVALID_FILE_ATTRIBUTES; }

// Bookshelf "data" of a scratch data-management root, with two albums' files.
struct BksShelf {
    ScratchDir root{L"bksfile"};
    std::wstring apps = root / L"apps";
    std::vector<uint8_t> abm = std::vector<uint8_t>(2 * sizeof(ABM_WND));
    BksShelf()
    {
        CreateDirectoryW(apps.c_str(), nullptr);
        wcscpy(g.szAppDataDir, apps.c_str());
        g.bViewer = 0;
        g.bDataWritable = 1;
        g.hwndMain = nullptr;
        g.bks = BKS_INFO{};
        g.bks.nActive = 0;
        g.bks.nNum = 1;
        GetBksDataMngDir(0, g.szDataMngDir);
        CreateDirectoryW(g.szDataMngDir, nullptr);
        wcscpy(g.bks.szDataDir, g.szDataMngDir);
        GetBksProfPath(g.szDataMngDir, g.szBksProf);
        WriteAll(g.szBksProf, std::string("\xFF\xFE", 2));
        WritePrivateProfileStringW(L"common", L"bksname", L"試験本棚", g.szBksProf);
        WritePrivateProfileStringW(L"common", L"GUID", L"0123456789ABCDEF0123456789ABCDEF", g.szBksProf);
        wcscpy(g.bks.szName, L"試験本棚");
        const std::wstring d = g.bks.szDataDir;
        CreateDirectoryW((d + L"\\0").c_str(), nullptr);
        CreateDirectoryW((d + L"\\1").c_str(), nullptr);
        WriteAll(d + L"\\0\\MMalbum", std::string(300, '\x11'));
        WriteAll(d + L"\\0\\写真.JPG", "jpeg bytes");
        WriteAll(d + L"\\1\\MMalbum", std::string(200, '\x22'));
        WriteAll(d + L"\\1\\empty.dat", "");
        WriteAll(d + L"\\NetProf.dat", "net");
        memset(abm.data(), 0, abm.size());
        g.lpAbm = abm.data();
        g.nAbm = 2;
    }
    ~BksShelf()
    {
        g.lpAbm = nullptr;
        g.nAbm = 0;
    }
};

} // namespace

TEST(BksFile, WrittenAndReadBackAsANewBookshelf)
{
    BksShelf s;
    const auto before = Snapshot(g.bks.szDataDir);
    const std::wstring out = s.root / L"shelf.BKS";
    ASSERT_EQ(WriteBksFile(nullptr, out.c_str(), 0), 1);
    std::string b = ReadAll(out);
    EXPECT_EQ(b.substr(0, 26), "Tolvar_BookshelfFileHeadG9");
    EXPECT_EQ(b.substr(32, 129), std::string(129, '\0')) << "no password, no password bytes";
    EXPECT_EQ(VerifyBksFileChecksum(nullptr, out.c_str(), 2, 2, 4), 1);

    ASSERT_EQ(ReadBksFile(nullptr, out.c_str(), L"", 0, 0), 1);
    EXPECT_EQ(g.bks.nNum, 2);
    wchar_t mng1[MAX_PATH];
    GetBksDataMngDir(1, mng1);
    auto after = Snapshot(mng1);
    for (const auto &kv : before) {
        if (kv.first == L"BKSPROF.DAT" || kv.first == L"NetProf.dat") continue;
        ASSERT_TRUE(after.count(kv.first)) << kv.first;
        EXPECT_EQ(after.at(kv.first), kv.second) << kv.first;
    }
    // The copy has an identity of its own and no album data folder of another bookshelf.
    wchar_t guid[64] = L"", name[64] = L"", dataDir[MAX_PATH] = L"";
    std::wstring prof = std::wstring(mng1) + L"\\BKSPROF.DAT";
    GetPrivateProfileStringW(L"common", L"GUID", L"", guid, 64, prof.c_str());
    GetPrivateProfileStringW(L"common", L"bksname", L"", name, 64, prof.c_str());
    GetPrivateProfileStringW(L"common", L"DataDir", L"", dataDir, MAX_PATH, prof.c_str());
    EXPECT_EQ(wcslen(guid), 32u);
    EXPECT_STRNE(guid, L"0123456789ABCDEF0123456789ABCDEF");
    EXPECT_STREQ(name, L"試験本棚");
    EXPECT_STREQ(dataDir, L"");
    EXPECT_FALSE(Exists(std::wstring(mng1) + L"\\NetProf.dat"));
}

// A bookshelf read in is opened as the current one; in the tree view it is first shown as a
// node of its own, on the shelf not.
TEST(BksFile, TheNewBookshelfIsShownInTheTreeBeforeItOpens)
{
    static std::vector<std::wstring> calls;
    for (int tree : {1, 0}) {
        SCOPED_TRACE(tree ? "tree view" : "shelf");
        BksShelf s;
        const std::wstring out = s.root / L"shelf.BKS";
        ASSERT_EQ(WriteBksFile(nullptr, out.c_str(), 0), 1);
        calls.clear();
        BOOKSHELF_WINDOW_HOOKS h = {};
        h.pfnChangeBookshelf = [](int n) {
            calls.push_back(L"open " + std::to_wstring(n));
            return 1;
        };
        h.pfnBookshelfAdded = [](int n) { calls.push_back(L"node " + std::to_wstring(n)); };
        SetBookshelfWindowHooks(h);
        SetTreeViewMode(tree);
        EXPECT_EQ(ReadBksFile(nullptr, out.c_str(), L"", 0, 1), 1);
        SetTreeViewMode(0);
        SetBookshelfWindowHooks(BOOKSHELF_WINDOW_HOOKS{});
        const std::vector<std::wstring> expected =
            tree ? std::vector<std::wstring>{L"node 1", L"open 1"} : std::vector<std::wstring>{L"open 1"};
        EXPECT_EQ(calls, expected);
    }
}

// A backup written over an earlier one of the same name: a write that fails keeps the earlier
// file as it was, and no work file stays beside it.
TEST(BksFile, AFailedBackupKeepsTheEarlierFileOfItsName)
{
    BksShelf s;
    const std::wstring out = s.root / L"shelf.BKS";
    ASSERT_EQ(WriteBksFile(nullptr, out.c_str(), 0), 1);
    const std::string earlier = ReadAll(out);
    auto filesBeside = [&] {
        std::vector<std::wstring> names;
        WIN32_FIND_DATAW fd;
        HANDLE f = FindFirstFileW((s.root / L"*").c_str(), &fd);
        if (f == INVALID_HANDLE_VALUE) return names;
        do
            if (!(fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) names.push_back(fd.cFileName);
        while (FindNextFileW(f, &fd));
        FindClose(f);
        return names;
    };
    const auto folder = filesBeside();
    // A file of the bookshelf that another program holds open cannot be read.
    const std::wstring held = std::wstring(g.bks.szDataDir) + L"\\0\\写真.JPG";
    HANDLE h = CreateFileW(held.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    {
        testing_util::BoxAnswerer boxes(IDOK);
        EXPECT_EQ(WriteBksFile(nullptr, out.c_str(), 0), 0);
        EXPECT_EQ(boxes.Finish().size(), 1u) << "the failed write is told";
    }
    CloseHandle(h);
    EXPECT_EQ(ReadAll(out), earlier);
    EXPECT_EQ(filesBeside(), folder) << "no work file left beside the backup";
    // Once the file can be read again the backup takes the earlier one's place.
    WriteAll(held, "other jpeg bytes");
    ASSERT_EQ(WriteBksFile(nullptr, out.c_str(), 0), 1);
    EXPECT_NE(ReadAll(out), earlier);
    EXPECT_EQ(filesBeside(), folder);
}

namespace {
std::vector<int> g_barPercents;
void RecordBar(int nPercent, bool) { g_barPercents.push_back(nPercent); }
} // namespace

// The bar of a backup: the writing fills its first half and the check after it the second;
// the import's check fills the second quarter and the restore the third.
TEST(BksFile, TheBarMovesThroughTheCheckAndTheRestore)
{
    BksShelf s;
    WriteAll(std::wstring(g.bks.szDataDir) + L"\\0\\big.JPG", std::string(16u << 20, 'p'));
    HWND status = CreateWindowW(L"STATIC", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(status, nullptr);
    SetProgressStatusBar(status, RecordBar);
    const std::wstring out = s.root / L"shelf.BKS";
    g_barPercents.clear();
    const int written = WriteBksFile(nullptr, out.c_str(), 0);
    const std::vector<int> writing = g_barPercents;
    g_barPercents.clear();
    const int read = ReadBksFile(nullptr, out.c_str(), L"", 0, 0);
    const std::vector<int> reading = g_barPercents;
    SetProgressStatusBar(nullptr, nullptr);
    DestroyWindow(status);
    ASSERT_EQ(written, 1);
    ASSERT_EQ(read, 1);
    const int wroteTo = *std::max_element(writing.begin(), writing.end());
    EXPECT_GE(wroteTo, 90) << "the check after writing fills the second half";
    EXPECT_TRUE(std::count_if(writing.begin(), writing.end(), [](int p) { return p >= 40 && p <= 60; }))
        << "the writing ends near half";
    const int readTo = *std::max_element(reading.begin(), reading.end());
    EXPECT_GE(readTo, 70) << "the restore fills the third quarter";
    EXPECT_LE(readTo, 80) << "the opening keeps the last quarter";
    EXPECT_TRUE(std::count_if(reading.begin(), reading.end(), [](int p) { return p >= 25 && p <= 50; }))
        << "the check fills the second quarter";
}

TEST(BksFile, PasswordTravelsAsItsStoredValue)
{
    BksShelf s;
    ASSERT_EQ(StoreBksPassword(g.szBksProf, L"genba-2024"), 1);
    const std::wstring out = s.root / L"locked.BKS";
    ASSERT_EQ(WriteBksFile(nullptr, out.c_str(), 0), 1);
    BKS_FILE_SCAN scan;
    ASSERT_EQ(ScanBksFile(out.c_str(), &scan), BKS_SCAN_OK);
    EXPECT_TRUE(BksPasswordMatches(scan.password.c_str(), L"genba-2024"));
    EXPECT_FALSE(BksPasswordMatches(scan.password.c_str(), L"Genba-2024"));
    std::string b = ReadAll(out);
    EXPECT_EQ(b.find("genba"), std::string::npos);
    EXPECT_NE(b[32], 0);
}

namespace {

const wchar_t kMasterXml[] =
    L"\xFEFF<?xml version=\"1.0\" encoding=\"shift_jis\"?>\r\n<kouji-master>\r\n"
    L"<項目><名称>工事</名称><項目id>1</項目id><子id>2</子id><弟id>0</弟id><親id>0</親id></項目>\r\n"
    L"<項目><名称>道路土工</名称><項目id>2</項目id><子id>3</子id><弟id>0</弟id><親id>1</親id></項目>\r\n"
    L"<項目><名称>掘削工</名称><項目id>3</項目id><子id>0</子id><弟id>0</弟id><親id>2</親id></項目>\r\n"
    L"</kouji-master>\r\n";

std::string Utf16(const wchar_t *w) { return std::string(reinterpret_cast<const char *>(w), wcslen(w) * 2); }

std::vector<std::wstring> LevelNames(const std::wstring &mdb, int level)
{
    wchar_t *block = nullptr;
    const int n = KMSeiriInfo(mdb.c_str(), &block, level);
    std::vector<std::wstring> out;
    for (int i = 0; block && i < n; ++i) out.push_back(block + i * 255);
    if (block) GlobalFree(block);
    return out;
}

// The old construction database of the versions that kept the construction information in it.
void WriteOldConstructionDb(const std::wstring &path)
{
    JETDAO::CDaoDatabase d;
    d.Create(path.c_str());
    d.Execute(L"CREATE TABLE 基礎情報 (バージョン情報 TEXT)");
    d.Execute(L"CREATE TABLE 工事情報 (工事ID INTEGER, 発注年度 TEXT, 工事番号 TEXT, 河川路線名等 TEXT, 工事名称 TEXT, 工事箇所 TEXT, "
              L"工期開始日 TEXT, 工期終了日 TEXT, \"発注者-大分類\" TEXT, \"発注者-中分類\" TEXT, \"発注者-小分類\" TEXT, "
              L"発注者コード TEXT, 請負者名 TEXT, 請負者コード TEXT, 発注者備考 TEXT, 請負者備考 TEXT)");
    d.Execute(L"INSERT INTO 工事情報 (工事ID, 発注年度, 工事名称) VALUES (0, '2008', '旧版の道路改良工事')");
}

} // namespace

// A bookshelf file of an older version brings its hierarchy as the exchange file and may bring
// its construction information in the old database: the new bookshelf gets its hierarchy
// database and construction file from them and is marked to convert its photo information. A
// hierarchy that cannot be read leaves the database the file brought as it was.
TEST(BksFile, OlderDataOfTheFileBecomesTheBookshelfsOwn)
{
    const std::wstring install = testing_util::ProgramDir();
    ASSERT_TRUE(Exists(install + L"\\ZEVEZEDARAZ")) << "the hierarchy template of the program folder";
    struct Case {
        const char *what;
        bool goodMaster, carriedDb, oldDb, currentXml;
    };
    const Case cases[] = {
        {"hierarchy exchange file", true, false, false, false},
        {"exchange file over a carried database", true, true, false, false},
        {"unreadable exchange file", false, true, false, false},
        {"old construction database", false, false, true, false},
        {"old database beside a construction file", false, false, true, true},
    };
    for (const Case &c : cases) {
        BksShelf s;
        testing_util::BoxAnswerer boxes(IDOK);  // none is expected; a database error would wait
        wcscpy(g.szInstallDir, install.c_str());
        const std::wstring d = g.bks.szDataDir;
        if (c.goodMaster) WriteAll(d + L"\\VURUD-MASTER.XML", Utf16(kMasterXml));
        else if (!c.oldDb) WriteAll(d + L"\\VURUD-MASTER.XML", "\xFF");
        if (c.carriedDb) WriteAll(d + L"\\ZEVEZEDARAZ.MDB", "the carried hierarchy");
        if (c.oldDb) WriteOldConstructionDb(d + L"\\VURUD.MDB");
        if (c.currentXml) WriteAll(d + L"\\VURUD.XML", Utf16(L"\xFEFF<工事情報><工事名称>今の工事</工事名称></工事情報>"));
        const std::wstring out = s.root / L"old.BKS";
        ASSERT_EQ(WriteBksFile(nullptr, out.c_str(), 0), 1) << c.what;
        ASSERT_EQ(ReadBksFile(nullptr, out.c_str(), L"", 0, 0), 1) << c.what;
        wchar_t mng1[MAX_PATH];
        GetBksDataMngDir(1, mng1);
        const std::wstring n = mng1;
        wchar_t mark[8] = L"";
        GetPrivateProfileStringW(L"VURUD", L"VERUP", L"", mark, 8, (n + L"\\BKSPROF.DAT").c_str());
        EXPECT_FALSE(Exists(n + L"\\ZEVEZEDARAZ~new.MDB")) << c.what;
        if (c.goodMaster) {
            EXPECT_FALSE(Exists(n + L"\\VURUD-MASTER.XML")) << c.what;
            const std::wstring db = n + L"\\ZEVEZEDARAZ.MDB";
            EXPECT_TRUE(Exists(db)) << c.what;
            if (Exists(db)) EXPECT_EQ(LevelNames(db, 1), std::vector<std::wstring>{L"掘削工"}) << c.what;
            EXPECT_STREQ(mark, L"V8") << c.what;
        } else if (!c.oldDb) {
            EXPECT_TRUE(Exists(n + L"\\VURUD-MASTER.XML")) << c.what;  // kept for a later try
            EXPECT_EQ(ReadAll(n + L"\\ZEVEZEDARAZ.MDB"), "the carried hierarchy") << c.what;
            EXPECT_STREQ(mark, L"V8") << c.what;
        } else {
            EXPECT_STREQ(mark, L"") << c.what;
            const std::string xml = ReadAll(n + L"\\VURUD.XML");
            // The import stamps the file with its date and a new identity either way.
            EXPECT_EQ(xml.find(Utf16(L"今の工事")) != std::string::npos, c.currentXml) << c.what;
            EXPECT_EQ(xml.find(Utf16(L"旧版の道路改良工事")) != std::string::npos, !c.currentXml) << c.what;
        }
        EXPECT_TRUE(boxes.Finish().empty()) << c.what;
    }
}

// A bookshelf file on a removable magneto-optical disk is read from a copy in the temporary
// folder, which is gone afterwards; the disk's file stays as it was.
TEST(BksFile, AFileOnARemovableDiskIsReadFromACopyThatGoesAfterwards)
{
    BksShelf s;
    const std::wstring temp = s.root / L"temp", disk = s.root / L"mo";
    CreateDirectoryW(temp.c_str(), nullptr);
    CreateDirectoryW(disk.c_str(), nullptr);
    wcscpy(g.szTempDir, temp.c_str());
    WriteAll(std::wstring(g.bks.szDataDir) + L"\\0\\大きな写真.JPG", std::string(24 << 20, 'p'));
    ASSERT_EQ(WriteBksFile(nullptr, (disk + L"\\shelf.BKS").c_str(), 0), 1);
    const std::string bytes = ReadAll(disk + L"\\shelf.BKS");
    ASSERT_TRUE(testing_util::MountRemovableDrive(L'R', disk));
    std::atomic<bool> copySeen{false};
    int result = 0;
    {
        storagetest::ProgressWatcher watcher([&](HWND) { copySeen = storagetest::AnyFileLike(temp + L"\\shelf*.BKS"); });
        testing_util::BoxAnswerer boxes(IDOK);
        result = ReadBksFile(nullptr, L"R:\\shelf.BKS", L"", 0, 0);
        watcher.Finish();
        EXPECT_TRUE(boxes.Finish().empty());
    }
    testing_util::MountRemovableDrive(L'R', L"");
    EXPECT_EQ(result, 1);
    EXPECT_TRUE(copySeen) << "read from a copy in the temporary folder";
    EXPECT_FALSE(storagetest::AnyFileLike(temp + L"\\*.BKS")) << "the copy is gone";
    EXPECT_EQ(ReadAll(disk + L"\\shelf.BKS"), bytes) << "the disk's file stays";
    wchar_t mng1[MAX_PATH];
    GetBksDataMngDir(1, mng1);
    EXPECT_EQ(ReadAll(std::wstring(mng1) + L"\\0\\大きな写真.JPG").size(), size_t(24 << 20));
}

TEST(BksFilePassword, OlderValuesAreReadAndReplacedByTheHash)
{
    BksShelf s;
    wchar_t old[BKS_PASSWORD_BUFFER] = L"abc";
    ASSERT_EQ(EncodeBksPassword(old), 1);
    WritePrivateProfileStringW(L"common", L"BksVal", old, g.szBksProf);
    wchar_t v[BKS_PASSWORD_BUFFER];
    ASSERT_EQ(ReadBksPasswordValue(g.szBksProf, v), 1);
    EXPECT_STREQ(v, L"abc");
    EXPECT_TRUE(BksPasswordMatches(v, L"abc"));
    UpgradeBksPassword(g.szBksProf, v);
    ASSERT_EQ(ReadBksPasswordValue(g.szBksProf, v), 1);
    EXPECT_EQ(std::wstring(v).rfind(L"$pbkdf2-sha256$", 0), 0u);
    EXPECT_TRUE(BksPasswordMatches(v, L"abc"));
    EXPECT_FALSE(BksPasswordMatches(v, L"abd"));
    // Japanese text is hashed whole (the older form could not hold it).
    ASSERT_EQ(StoreBksPassword(g.szBksProf, L"現場写真"), 1);
    ASSERT_EQ(ReadBksPasswordValue(g.szBksProf, v), 1);
    EXPECT_TRUE(BksPasswordMatches(v, L"現場写真"));
    EXPECT_FALSE(BksPasswordMatches(v, L"現場写"));
    // Damaged hash texts match nothing.
    for (const wchar_t *bad : {L"$pbkdf2-sha256$", L"$pbkdf2-sha256$0$00$00", L"$pbkdf2-sha256$20000$zz"})
        EXPECT_FALSE(BksPasswordMatches(bad, L"")) << bad;
    ASSERT_EQ(StoreBksPassword(g.szBksProf, L""), 1);
    EXPECT_EQ(ReadBksPasswordValue(g.szBksProf, v), 0);
    g.bViewer = 1;
    StoreBksPassword(g.szBksProf, L"x");
    EXPECT_EQ(ReadBksPasswordValue(g.szBksProf, v), 0) << "viewer mode has no password";
    g.bViewer = 0;
}

TEST(BksFileHostile, RefusedFilesCreateNoBookshelf)
{
    BksShelf s;
    const std::wstring out = s.root / L"shelf.BKS";
    ASSERT_EQ(WriteBksFile(nullptr, out.c_str(), 0), 1);
    const std::string good = ReadAll(out);
    BKS_FILE_SCAN scan;
    // The scan over every length and a run of flips (fixed seed), with and without a checksum
    // made to match.
    int refused = 0;
    {
        testing_util::ProbeFile probe(s.root / L"probe.BKS", good);
        for (size_t n = good.size(); n-- > 0;) {
            probe.Truncate(n);
            refused += ScanBksFile(probe.path().c_str(), &scan) != BKS_SCAN_OK;
        }
        probe.Reset();
        ASSERT_EQ(ScanBksFile(probe.path().c_str(), &scan), BKS_SCAN_OK) << "the probe is read as the file itself";
        EXPECT_EQ(refused, int(good.size()));
    }
    testing_util::ProbeFile probe(s.root / L"probe.BKS", good);
    std::mt19937 rng(2151);
    int accepted = 0;
    for (int t = 0; t < 2000; ++t) {
        std::string m = good;
        size_t at = rng() % (m.size() - 4);
        m[at] = char(m[at] ^ (1 + rng() % 255));
        probe.PutByte(at, m[at]);
        ASSERT_NE(ScanBksFile(probe.path().c_str(), &scan), BKS_SCAN_OK);
        probe.PutChecksum(m, CalcCheckSum);
        if (ScanBksFile(probe.path().c_str(), &scan) == BKS_SCAN_OK) {
            ++accepted;
            for (const auto &u : scan.units) EXPECT_TRUE(IsSafeUnitPath(u.path.c_str()) && IsConfinedName(u.path)) << u.path;
        }
        probe.PutByte(at, good[at]);
        probe.PutChecksum(good, CalcCheckSum);
    }
    printf("[ figures ] .BKS scan: %zu truncations refused, 2000 flips refused, %d of 2000 flips with a matching "
           "checksum accepted\n", good.size(), accepted);

    // Full imports of refused files: no bookshelf folder appears, nothing changes.
    std::vector<std::string> files = {good.substr(0, 1030), good.substr(0, good.size() - 1)};
    {
        std::string m = good;
        const size_t at = 1024 + 20;   // the first unit's path
        const wchar_t evil[] = L"..\\evil.txt";
        memcpy(&m[at], evil, sizeof evil);
        FixChecksum(&m);
        files.push_back(m);
        std::string d = good;
        const wchar_t dev[] = L"0\\NUL";
        memset(&d[at], 0, 520);
        memcpy(&d[at], dev, sizeof dev);
        FixChecksum(&d);
        files.push_back(d);
        // A stored write time that SetFileTime refuses: the file it belongs to cannot be
        // written, and what the import wrote before it goes again.
        std::string t = good;
        uint32_t first = 0;
        memcpy(&first, &good[1024 + 540], 4);
        const size_t second = 1024 + 1024 + first;  // the second unit's header
        ASSERT_LT(second + 1024, good.size());
        t[second + 540 + 4 + 7] = char(0x80);
        FixChecksum(&t);
        files.push_back(t);
    }
    const auto before = Snapshot(s.apps);
    const std::wstring refusedFile = s.root / L"refused.BKS";
    testing_util::BoxAnswerer boxes(IDOK);
    for (size_t f = 0; f < files.size(); ++f) {
        WriteAll(refusedFile, files[f]);
        EXPECT_EQ(ReadBksFile(nullptr, refusedFile.c_str(), L"", 0, 0), 0) << f;
        EXPECT_EQ(g.bks.nNum, 1);
        EXPECT_TRUE(Snapshot(s.apps) == before) << f;
    }
    EXPECT_EQ(boxes.Finish().size(), files.size());
    EXPECT_FALSE(Exists(s.root / L"evil.txt"));
}

TEST(RemovableMedia, DrivesAndTheIdentificationThatStaysOff)
{
    EXPECT_FALSE(IsRemovableDrive(L"C:\\photos\\a.jpg"));
    EXPECT_FALSE(IsRemovableDrive(L"\\\\server\\share\\a.jpg"));
    EXPECT_FALSE(IsRemovableDrive(L""));
    EXPECT_EQ(WaitForAbmMedia(nullptr, L"D:\\a.jpg", 1234), 0);
    EXPECT_FALSE(IsFrameOnCdRom(nullptr, 0));
    EXPECT_EQ(RegisterMediaName(nullptr, L"D:\\", 0), 0);
    ScratchDir d(L"media");
    std::wstring prof = d / L"Profile.dat";
    WriteAll(prof, std::string("\xFF\xFE", 2));
    wcscpy(g.szProfile, prof.c_str());
    uint8_t e[MEDIA_ENTRY_SIZE] = {};
    e[0] = 7;
    const wchar_t name[] = L"工事CD";
    memcpy(e + 4, name, sizeof name);
    WritePrivateProfileStructW(L"cdrom", L"0", e, sizeof e, prof.c_str());
    e[0] = 9;
    WritePrivateProfileStructW(L"cdrom", L"1", e, sizeof e, prof.c_str());
    wchar_t found[256];
    EXPECT_EQ(FindMediaName(9, found), 1);
    EXPECT_STREQ(found, L"工事CD");
    EXPECT_EQ(FindMediaName(5, found), 2);
    EXPECT_STREQ(found, L"");
}

// An album data folder chosen apart from the new bookshelf's folder keeps the albums; the
// bookshelf folder takes the profile with the name and settings, also when the two lie on
// different drives. A bookshelf folder that cannot take the profile ends the import, which
// leaves nothing of itself behind.
TEST(BksFile, AnAlbumDataFolderApartGivesTheProfileToTheBookshelfFolder)
{
    // Another drive: the memory file system, which a rename from the scratch folder cannot reach.
    const std::wstring other = L"Z:\\dev\\shm\\orv_bksapart_" + std::to_wstring(GetCurrentProcessId());
    {
        BksShelf s;
        CreateDirectoryW(other.c_str(), nullptr);
        const std::wstring probe = s.root / L"probe.txt", moved = other + L"\\probe.txt";
        WriteAll(probe, "p");
        const bool crosses = !MoveFileExW(probe.c_str(), moved.c_str(), 0);
        DeleteFileW(moved.c_str());
        RemoveDirectoryW(other.c_str());
        if (!crosses) GTEST_SKIP() << "no second drive that a plain rename cannot reach";
    }
    struct Case {
        const char *what;
        bool blocked;
    } cases[] = {{"on another drive", false}, {"a bookshelf folder that cannot take the profile", true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        BksShelf s;
        const std::wstring out = s.root / L"shelf.BKS";
        ASSERT_EQ(WriteBksFile(nullptr, out.c_str(), 0), 1);
        wchar_t mng1[MAX_PATH];
        GetBksDataMngDir(1, mng1);
        const std::wstring mng = mng1, prof = mng + L"\\BKSPROF.DAT";
        if (c.blocked) {
            CreateDirectoryW(mng.c_str(), nullptr);
            CreateDirectoryW(prof.c_str(), nullptr);  // a folder where the profile would go
        }
        testing_util::BoxAnswerer boxes(IDOK);
        const int r = ReadBksFile(nullptr, out.c_str(), other.c_str(), 0, 0);
        const auto texts = boxes.Finish();
        const bool otherLeft = Exists(other);
        const std::string albumMMalbum = ReadAll(other + L"\\0\\MMalbum");
        wchar_t name[64] = L"", dataDir[MAX_PATH] = L"";
        if (!c.blocked) {
            GetPrivateProfileStringW(L"common", L"bksname", L"", name, 64, prof.c_str());
            GetPrivateProfileStringW(L"common", L"DataDir", L"", dataDir, MAX_PATH, prof.c_str());
        }
        const bool profLeftApart = Exists(other + L"\\BKSPROF.DAT");
        DeleteAllFilesUnderDir(other.c_str());
        RemoveDirectoryW(other.c_str());
        if (c.blocked) {
            RemoveDirectoryW(prof.c_str());
            EXPECT_EQ(r, 0);
            EXPECT_EQ(g.bks.nNum, 1);
            EXPECT_FALSE(otherLeft) << "the folder the import made goes again";
            ASSERT_EQ(texts.size(), 1u);
            EXPECT_NE(texts[0].find(L"失敗"), std::wstring::npos) << texts[0];
            continue;
        }
        EXPECT_EQ(r, 1);
        EXPECT_TRUE(texts.empty()) << texts[0];
        EXPECT_EQ(albumMMalbum, std::string(300, '\x11'));
        EXPECT_STREQ(name, L"試験本棚");
        EXPECT_EQ(std::wstring(dataDir), other);
        EXPECT_FALSE(profLeftApart);
    }
}

// A file of the older backup layout puts loose files into the folder "PIC" of the chosen
// folder; when that folder cannot be made (a file of that name is there), the import ends with
// the write error and the chosen folder keeps what it held.
TEST(BksFile, AnOlderLayoutWhosePictureFolderCannotBeMadeChangesNothing)
{
    BksShelf s;
    const std::wstring out = s.root / L"shelf.BKS";
    ASSERT_EQ(WriteBksFile(nullptr, out.c_str(), 0), 1);
    std::string older = std::string("Dorvik_BackupFileHeade2") + ReadAll(out).substr(1024);
    FixChecksum(&older);
    const std::wstring file = s.root / L"older.BKS";
    WriteAll(file, older);
    const std::wstring chosen = s.root / L"chosen";
    CreateDirectoryW(chosen.c_str(), nullptr);
    WriteAll(chosen + L"\\PIC", "a file in the way");
    WriteAll(chosen + L"\\mine.txt", "the user's own");
    const auto before = Snapshot(s.root.path);
    testing_util::BoxAnswerer boxes(IDOK);
    EXPECT_EQ(ReadBksFile(nullptr, file.c_str(), chosen.c_str(), 0, 0), 0);
    const auto texts = boxes.Finish();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0], L"ファイルの書き込みに失敗しました。\r\nディスク容量が足りない可能性があります。");
    EXPECT_EQ(g.bks.nNum, 1);
    EXPECT_TRUE(Snapshot(s.root.path) == before);
}
