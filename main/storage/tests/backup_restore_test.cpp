// Backup files ".gbk" of each layout, built here from their byte layout and restored in place
// of every bookshelf; damaged and hostile files are refused before anything is deleted.
#include <gtest/gtest.h>
#include <algorithm>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "main/startup/globals.h"
#include "main/storage/album_transfer.h"
#include "main/storage/backup_restore.h"
#include "main/storage/bookshelf_file_helpers.h"
#include "main/storage/bks_commands.h"
#include "main/storage/bookshelf_folders.h"
#include "main/storage/tests/folder_snapshot.h"
#include "main/storage/tests/probe_file.h"
#include "main/storage/tests/progress_watcher.h"
#include "shared/testing/removable_drive.h"
#include "platform/Corvell/corvell.h"
#include "platform/Corvell/serialized_units.h"
#include "shared/confined_path/confined_path.h"
#include "shared/testing/message_boxes.h"
#include "shared/testing/program_folder.h"
#include "platform/Brisova/brisova.h"
#include "shared/testing/scratch.h"

using testing_util::FixChecksum;
using testing_util::ReadString;
using testing_util::ScratchDir;
using testing_util::Snapshot;
using testing_util::WriteString;

namespace {

using Units = std::vector<std::pair<std::wstring, std::string>>;

// Pairs the head text of a backup layout with the type GetBackupFileType has to report for it.
struct Layout {
    const char *magic;
    int type;
};
// Tests pick layouts by index, so the order matters: 0 and 5 serve as layouts without a checksum,
// 4 as one with it, 1 as the version-6 backup and 2 as the one with hierarchy exchange files. Add
// new layouts at the end.
const Layout kLayouts[] = {
    {"Tolvar_BackupFileHeader", GBK_TYPE1},  {"Dorvik_BackupFileHeade2", GBK_TYPE2},
    {"Dorvik_BackupFileHeadeG", GBK_TYPE9},  {"Dorvik_BackupFileHeadG3", GBK_TYPE10},
    {"Dorvik_BackupFileHeadG4", GBK_TYPE11}, {"Dorvik_BackupFileHeadG9", GBK_TYPE16},
};

// Serializes one file as a fixed-size header followed directly by its bytes. The header is zeroed
// first, so whatever is not set here, including the rest of the path field, is zero in the file.
std::string Unit(const std::wstring &path, const std::string &bytes)
{
    SERIALIZEDFILEUNITHDR h = {};
    memcpy(h.szMagic, "serializeedfileuni1W", 20);
    wcsncpy(h.szPath, path.c_str(), 259);
    // Counts the content only, without the header. An empty file gives 0, and the next unit's
    // header then follows at once.
    h.dwSize = uint32_t(bytes.size());
    h.ftTime1 = {0x5A000000u, 0x01D9A000u};
    h.ftTime2 = h.ftTime1;
    return std::string(reinterpret_cast<const char *>(&h), sizeof h) + bytes;
}

// Builds a whole backup in memory: the head, then the units in the order given, then a checksum if
// the layout has one. The head takes 23 bytes, so the first unit header starts at byte 23, which
// the damaged-file cases rely on.
std::string Backup(const Layout &l, const Units &units)
{
    std::string b(l.magic, GBK_MAGIC_SIZE);
    for (const auto &u : units) b += Unit(u.first, u.second);
    if (BackupTypeHasChecksum(l.type)) {
        // The four bytes must be in place before FixChecksum runs over the finished string.
        // Layouts without a checksum end with the last unit's content and carry no end mark.
        b += std::string(4, '\0');
        FixChecksum(&b);
    }
    return b;
}

// Puts the byte order mark FF FE before the text and leaves out the terminating null. With the
// mark, the Windows private profile functions read the file as Unicode, so the Japanese names
// survive.
std::string Utf16(const wchar_t *text)
{
    return std::string("\xFF\xFE", 2) + std::string(reinterpret_cast<const char *>(text), wcslen(text) * 2);
}

// Three bookshelves and a settings file. The order is part of the fixture, as tests cut the list
// by position: the first three units lack the settings, the first five end after the second
// profile, and dropping the first leaves bookshelf "data" without its profile. DataDir,
// NetProf.dat and Profile.dat are carried on purpose, to check that the restore does not take them
// over.
const Units kShelves = {
    {L"data\\BKSPROF.DAT", Utf16(L"[common]\r\nbksname=復元本棚\r\nDataDir=C:\\elsewhere\r\n")},
    {L"data\\0\\MMalbum", std::string(300, '\x33')},
    {L"data\\0\\写真.JPG", "restored jpeg"},
    {L"data\\NetProf.dat", "net"},
    {L"data1\\BKSPROF.DAT", Utf16(L"[common]\r\nbksname=二番目\r\n")},
    {L"data2\\BKSPROF.DAT", Utf16(L"[common]\r\nbksname=三番目\r\n")},
    {L"data2\\0\\empty.dat", ""},
    {L"Profile.dat", "a restored settings file"},
};

// An installation of two bookshelves, the settings file in a folder of its own.
struct Install {
    // Has to stay the first member: the paths below are initialized from it in order of
    // declaration. It is also destroyed after the destructor's body has run, so windows and albums
    // go before the folder object does.
    ScratchDir root{L"gbk"};
    std::wstring apps = root / L"apps", settings = root / L"settings", prog = root / L"prog";
    // Points the program's globals at the scratch folders and resets the state an earlier test may
    // have left, then creates two bookshelves with one album file each. Since the globals are
    // shared, only one Install should be alive at a time.
    Install()
    {
        for (const std::wstring &d : {apps, settings, prog}) CreateDirectoryW(d.c_str(), nullptr);
        wcscpy(g.szAppDataDir, apps.c_str());
        wcscpy(g.szSettingsDir, settings.c_str());
        wcscpy(g.szInstallDir, prog.c_str());
        wcscpy(g.szProfile, (settings + L"\\Profile.dat").c_str());
        // A text unlike the Profile.dat in the backups, so a test can tell which of the two is in
        // place after a restore.
        WriteString(g.szProfile, "the settings in force");
        g.bViewer = 0;
        g.bDataWritable = 1;
        g.hwndMain = nullptr;
        g.lpAbm = nullptr;
        g.nAbm = 0;
        g.bks = BKS_INFO{};
        g.bks.nNum = 2;
        g.bks.nActive = 0;
        for (int n = 0; n < 2; ++n) {
            wchar_t mng[MAX_PATH], prof[MAX_PATH];
            GetBksDataMngDir(n, mng);
            CreateDirectoryW(mng, nullptr);
            CreateDirectoryW((std::wstring(mng) + L"\\0").c_str(), nullptr);
            GetBksProfPath(mng, prof);
            // The byte order mark has to be there before the profile is written to. Without it
            // WritePrivateProfileStringW would create an ANSI file, and the Japanese name would
            // depend on the system's code page.
            WriteString(prof, std::string("\xFF\xFE", 2));
            WritePrivateProfileStringW(L"common", L"bksname", L"古い本棚", prof);
            // Marks the old state: the file has to be gone after a restore and still there after a
            // refusal.
            WriteString(std::wstring(mng) + L"\\0\\old.JPG", "old jpeg");
        }
        // Makes the first bookshelf the open one, matching nActive = 0, with its folder serving as
        // its data folder too.
        GetBksDataMngDir(0, g.szDataMngDir);
        wcscpy(g.bks.szDataDir, g.szDataMngDir);
        GetBksProfPath(g.szDataMngDir, g.szBksProf);
    }
    // A command may have set the window or the album record since the constructor cleared them.
    // Both are released and the count is zeroed, so the next Install finds nothing pointing at
    // freed memory.
    ~Install()
    {
        if (g.hwndMain && IsWindow(g.hwndMain)) DestroyWindow(g.hwndMain);
        g.hwndMain = nullptr;
        if (g.lpAbm) FreePtr(&g.lpAbm);
        g.nAbm = 0;
    }
    std::wstring File(const std::wstring &rel) const { return apps + L"\\" + rel; }
};

// True for folders as well as files, since only the attributes are asked for.
bool Exists(const std::wstring &p) { return GetFileAttributesW(p.c_str()) != INVALID_FILE_ATTRIBUTES; }

// Reads the conversion mark from a bookshelf's profile. A missing key and a missing profile both
// give an empty string, so an expected empty mark does not show that the profile exists.
std::wstring Mark(const Install &in, const wchar_t *shelf)
{
    wchar_t v[16] = L"";
    GetPrivateProfileStringW(L"VURUD", L"VERUP", L"", v, 16, in.File(std::wstring(shelf) + L"\\BKSPROF.DAT").c_str());
    return v;
}

} // namespace

// All 23 bytes of the head count: followed by other data it is recognized, one byte short it is
// not. A bookshelf file, a missing file and an empty path all give GBK_NONE.
TEST(BackupFile, LayoutIsToldByTheFirst23Bytes)
{
    ScratchDir d(L"gbktype");
    for (const Layout &l : kLayouts) {
        const std::wstring p = d / L"t.gbk";
        WriteString(p, std::string(l.magic, 23) + "rest");
        EXPECT_EQ(GetBackupFileType(p.c_str()), l.type) << l.magic;
        WriteString(p, std::string(l.magic, 22));
        EXPECT_EQ(GetBackupFileType(p.c_str()), GBK_NONE) << "cut short: " << l.magic;
    }
    const std::wstring p = d / L"t.gbk";
    WriteString(p, "Tolvar_BookshelfFileHeadG9 and more");
    EXPECT_EQ(GetBackupFileType(p.c_str()), GBK_NONE);
    EXPECT_EQ(GetBackupFileType((d / L"missing.gbk").c_str()), GBK_NONE);
    EXPECT_EQ(GetBackupFileType(L""), GBK_NONE);
}

// IsBookshelfOrBackupFile has to agree with asking GetBksFileType and GetBackupFileType in turn,
// whatever the file begins with. A new file kind known to only one side would break this.
TEST(BackupFile, OneReadTellsBookshelfAndBackupFilesAsTheirTwoReaders)
{
    ScratchDir d(L"shelfkinds");
    // Besides real heads, the list holds an empty file, a JPEG head and near misses such as a
    // bookshelf head without its last character. The loop below adds each backup head whole and
    // one byte short.
    std::vector<std::string> heads = {"", "\xFF\xD8\xFF\xE1 a camera photo's head, long enough to compare",
                                      "Tolvar_BookshelfFileHeadG9", "Tolvar_BookshelfFileHeadG", "Tolvar_BookshelfFileHeader+",
                                      "Tolvar_BookshelfFileHeade1", "Dorvik_BackupFileHeade2", "Dorvik_BackupFileHeade2abc"};
    for (const Layout &l : kLayouts) {
        heads.push_back(std::string(l.magic, 23));
        heads.push_back(std::string(l.magic, 22));
    }
    const std::wstring p = d / L"f.dat";
    for (const std::string &h : heads) {
        WriteString(p, h);
        // What is expected comes from the two readers themselves, not from a table, so the test
        // checks agreement and not which kind was found.
        const bool two = GetBksFileType(p.c_str()) > 0 || GetBackupFileType(p.c_str()) > 0;
        EXPECT_EQ(IsBookshelfOrBackupFile(p.c_str()), two) << h;
    }
    // Neither reader gets at a missing file or one held by a writer.
    WriteString(p, "Tolvar_BookshelfFileHeadG9");
    // This handle does permit others to read. The readers still fail because opening a file also
    // requires their own share mode to allow the write access already granted here.
    HANDLE held = CreateFileW(p.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetBksFileType(p.c_str()), BKSFILE_NONE);
    EXPECT_FALSE(IsBookshelfOrBackupFile(p.c_str()));
    CloseHandle(held);
    // The same file is recognized once the handle is closed, so it was the open handle and not the
    // content that made the difference.
    EXPECT_TRUE(IsBookshelfOrBackupFile(p.c_str()));
    EXPECT_FALSE(IsBookshelfOrBackupFile((d / L"missing.dat").c_str()));
    EXPECT_FALSE(IsBookshelfOrBackupFile(L""));
}

TEST(BackupRestore, EachLayoutReplacesEveryBookshelfAndKeepsTheSettings)
{
    // A new Install for each layout, so no layout starts from the bookshelves the previous one
    // restored.
    for (const Layout &l : kLayouts) {
        SCOPED_TRACE(l.magic);
        Install in;
        const std::wstring file = in.root / L"all.gbk";
        WriteString(file, Backup(l, kShelves));
        // Answers Yes to the message boxes the command shows. Finish hands back their texts, which
        // the checks below read in the order shown.
        testing_util::BoxAnswerer yes(IDYES);
        const int r = RestoreAllAlbumsCmdProc(nullptr, file.c_str());
        const auto texts = yes.Finish();
        // Looks for the word for "failed" before the result is asserted, so a failing run still
        // reports the text of the box.
        for (const std::wstring &t : texts) EXPECT_EQ(t.find(L"失敗"), std::wstring::npos) << t;
        ASSERT_EQ(r, 1);
        ASSERT_GE(texts.size(), 2u);
        // The first box has to warn that all data will be deleted, before anything is.
        EXPECT_NE(texts[0].find(L"全てのデータが削除されます"), std::wstring::npos);

        EXPECT_FALSE(Exists(in.File(L"data\\0\\old.JPG")));
        EXPECT_FALSE(Exists(in.File(L"data1\\0\\old.JPG")));
        EXPECT_EQ(ReadString(in.File(L"data\\0\\写真.JPG")), "restored jpeg");
        EXPECT_EQ(ReadString(in.File(L"data\\0\\MMalbum")), std::string(300, '\x33'));
        EXPECT_TRUE(Exists(in.File(L"data2\\0\\empty.dat")));
        // The installation had two bookshelves and the file brings data, data1 and data2, so the
        // count must follow the file.
        EXPECT_EQ(g.bks.nNum, 3);
        // Another folder's album data and the other program's lock belong to no restored shelf.
        wchar_t dataDir[MAX_PATH] = L"";
        GetPrivateProfileStringW(L"common", L"DataDir", L"", dataDir, MAX_PATH, in.File(L"data\\BKSPROF.DAT").c_str());
        // The file's first profile names C:\elsewhere as its data folder. The restored profile
        // must have this emptied, or the bookshelf would work on a folder the backup did not
        // bring.
        EXPECT_STREQ(dataDir, L"");
        EXPECT_FALSE(Exists(in.File(L"data\\NetProf.dat")));
        // The settings in force survive; the one the file carried is not taken.
        EXPECT_EQ(ReadString(g.szProfile), "the settings in force");
        // Only GBK_TYPE9 leaves the "G2" mark in the restored profiles; the other layouts leave
        // none. The third bookshelf is checked too, as the mark has to reach each one and not just
        // the open one.
        EXPECT_EQ(Mark(in, L"data"), l.type == GBK_TYPE9 ? L"G2" : L"");
        EXPECT_EQ(Mark(in, L"data2"), l.type == GBK_TYPE9 ? L"G2" : L"");
    }
}

TEST(BackupRestore, AlbumDataOutsideItsBookshelfFolderStays)
{
    Install in;
    const std::wstring elsewhere = in.root / L"elsewhere";
    CreateDirectoryW(elsewhere.c_str(), nullptr);
    WriteString(elsewhere + L"\\kept.JPG", "kept");
    // Points the second bookshelf's album data at a folder outside the data folder. Replacing the
    // bookshelf must not follow this entry and delete what lies there.
    WritePrivateProfileStringW(L"common", L"DataDir", elsewhere.c_str(), in.File(L"data1\\BKSPROF.DAT").c_str());
    const std::wstring file = in.root / L"all.gbk";
    WriteString(file, Backup(kLayouts[4], kShelves));
    testing_util::BoxAnswerer yes(IDYES);
    ASSERT_EQ(RestoreAllAlbumsCmdProc(nullptr, file.c_str()), 1);
    yes.Finish();
    EXPECT_EQ(ReadString(elsewhere + L"\\kept.JPG"), "kept");
    // The folder inside the bookshelf is still replaced, even though the profile named another
    // one.
    EXPECT_FALSE(Exists(in.File(L"data1\\0\\old.JPG")));
}

// Each of these is refused by the reader; those run through the whole command leave the
// installation, the settings and the file's folder as they were.
TEST(BackupRestore, DamagedOrHostileFilesChangeNothing)
{
    const std::string good = Backup(kLayouts[4], kShelves);
    std::string flipped = good;
    // Byte 200 lies in the first unit's header (23 + 177). The checksum is not recomputed
    // afterwards, so it no longer matches.
    flipped[200] ^= 0x40;
    const std::string g9 = Backup(kLayouts[5], kShelves);
    std::string oldUnit = Backup(kLayouts[0], {{L"data\\x.txt", "x"}});
    // Overwrites the 20-byte mark of the first unit header, right after the 23-byte head, with
    // that of the older form. Layout 0 has no checksum, so nothing else needs adjusting.
    memcpy(&oldUnit[23], "serializeedfileuni0A", 20);
    struct Case {
        const char *what;
        std::string bytes;
        int scan;      // what the reader says
        bool whole;    // also run through the command
    } cases[] = {
        {"checksum of a G4 file does not match", flipped, GBK_SCAN_DAMAGED, true},
        {"a G9 file cut inside a unit", g9.substr(0, g9.size() - 5), GBK_SCAN_DAMAGED, true},
        // Without a checksum or an end mark, a cut between two units shows in what is missing.
        {"a G9 file cut exactly after its third unit", Backup(kLayouts[5], Units(kShelves.begin(), kShelves.begin() + 3)),
         GBK_SCAN_DAMAGED, true},
        {"a G9 file without the settings file", Backup(kLayouts[5], Units(kShelves.begin(), kShelves.end() - 1)),
         GBK_SCAN_DAMAGED, true},
        {"a G9 file whose bookshelf lacks its profile", Backup(kLayouts[5], Units(kShelves.begin() + 1, kShelves.end())),
         GBK_SCAN_DAMAGED, false},
        {"an old file cut exactly after a unit", Backup(kLayouts[0], Units(kShelves.begin(), kShelves.begin() + 5)),
         GBK_SCAN_DAMAGED, false},
        {"a unit header cut short", g9.substr(0, 23 + 600), GBK_SCAN_DAMAGED, false},
        {"only the head", g9.substr(0, 23), GBK_SCAN_DAMAGED, false},
        {"a unit of the older form", oldUnit, GBK_SCAN_DAMAGED, false},
        {"a path climbing out", Backup(kLayouts[0], {{L"data\\0\\x.JPG", "a"}, {L"..\\evil.exe", "MZ"}}),
         GBK_SCAN_BAD_NAME, true},
        {"an absolute path", Backup(kLayouts[3], {{L"C:\\windows\\evil.exe", "MZ"}}), GBK_SCAN_BAD_NAME, false},
        {"a device name", Backup(kLayouts[5], {{L"data\\CON", "x"}}), GBK_SCAN_BAD_NAME, false},
        {"a stream name", Backup(kLayouts[5], {{L"data\\a.txt:hidden", "x"}}), GBK_SCAN_BAD_NAME, false},
        {"a bookshelf file", "Tolvar_BookshelfFileHeadG9" + std::string(100, '\0'), GBK_SCAN_NOT_GBK, false},
    };
    // Each case gets its own installation. The reader's verdict is checked for all of them, the
    // full command only where whole is set.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Install in;
        const std::wstring file = in.root / L"bad.gbk";
        WriteString(file, c.bytes);
        GBK_SCAN scan;
        EXPECT_EQ(ScanBackupFile(file.c_str(), &scan, true), c.scan);
        if (!c.whole) continue;
        // Taken after the backup file is written, so the comparison covers that file and its
        // folder as well as the bookshelves and the settings.
        const auto before = Snapshot(in.root.path);
        // Yes to whatever is asked, so the refusal has to come from the command and not from the
        // answer.
        testing_util::BoxAnswerer answer(IDYES);
        EXPECT_EQ(RestoreAllAlbumsCmdProc(nullptr, file.c_str()), 0);
        const auto texts = answer.Finish();
        ASSERT_FALSE(texts.empty());
        // The last box must name the right reason: a path leading out of the data folder is
        // reported as that, everything else run here as a damaged file.
        EXPECT_NE(texts.back().find(c.scan == GBK_SCAN_BAD_NAME ? L"データフォルダの外" : L"壊れています"),
                  std::wstring::npos);
        EXPECT_TRUE(Snapshot(in.root.path) == before);
        EXPECT_EQ(g.bks.nNum, 2);
    }
}

TEST(BackupRestore, DecliningEitherQuestionChangesNothing)
{
    Install in;
    const std::wstring file = in.root / L"all.gbk";
    WriteString(file, Backup(kLayouts[4], kShelves));
    const auto before = Snapshot(in.root.path);
    testing_util::BoxAnswerer no(IDNO);
    EXPECT_EQ(RestoreAllAlbumsCmdProc(nullptr, file.c_str()), 0);
    // Exactly one box: the first No ends the command, so no further question follows.
    EXPECT_EQ(no.Finish().size(), 1u);
    EXPECT_TRUE(Snapshot(in.root.path) == before);
}

// Every length of a small file and a fixed run of flipped bytes: the reader refuses each one
// that is not whole (without a checksum, a cut between two units lacks the units after it),
// and what it accepts names only files inside the data folder.
TEST(BackupRestore, ReaderSurvivesTruncationAndMutation)
{
    Install in;
    // Small, so that trying every length stays quick, yet complete, with both profiles and the
    // settings. The settings come last, so any cut between two units loses them and can be noticed
    // without a checksum.
    const Units small = {{L"data\\BKSPROF.DAT", "s"}, {L"data\\0\\a.JPG", "abc"}, {L"data1\\BKSPROF.DAT", "b"},
                         {L"data1\\b.txt", "b"}, {L"Profile.dat", "p"}};
    for (const Layout &l : {kLayouts[4], kLayouts[5]}) {
        SCOPED_TRACE(l.magic);
        const std::string whole = Backup(l, small);
        testing_util::ProbeFile probe(in.root / L"probe.gbk", whole);
        {
            GBK_SCAN scan;
            // The uncut file has to be accepted first. Otherwise the refusals below would prove
            // nothing.
            ASSERT_EQ(ScanBackupFile(probe.path().c_str(), &scan, true), GBK_SCAN_OK);
        }
        int refused = 0;
        // Downward: each cut keeps the bytes before it.
        for (size_t n = whole.size(); n-- > 0;) {
            // n runs from whole.size() - 1 down to 0, so the empty file is tried and the complete
            // one is not.
            probe.Truncate(n);
            GBK_SCAN scan;
            ASSERT_NE(ScanBackupFile(probe.path().c_str(), &scan, true), GBK_SCAN_OK) << n;
            ++refused;
        }
        probe.Reset();
        int accepted = 0;
        // The fixed seed gives the same 1500 changes on each run, so a failure can be repeated.
        std::mt19937 rng(20);
        for (int i = 0; i < 1500; ++i) {
            std::string m = whole;
            const size_t at = rng() % m.size();
            // The value combined by XOR is 1 to 255 and never 0, so the byte really changes each
            // time.
            m[at] = char(m[at] ^ (1 + rng() % 255));
            // Without a matching checksum the changed files would be refused for that alone, and
            // the reading of the units behind it would go untested.
            if (BackupTypeHasChecksum(l.type)) FixChecksum(&m);
            probe.Put(0, m);
            GBK_SCAN scan;
            // Being accepted is no failure, as a changed content byte leaves a readable file. Only
            // the paths of accepted files are held to a rule.
            if (ScanBackupFile(probe.path().c_str(), &scan, true) != GBK_SCAN_OK) continue;
            ++accepted;
            for (const GBK_UNIT &u : scan.units) {
                std::wstring out;
                // ConfinePath must be able to place each accepted path under the data folder. The
                // settings file is let through by its exact name only.
                ASSERT_TRUE(u.path == L"Profile.dat" || ConfinePath(in.apps, u.path, &out)) << at;
            }
        }
        printf("[ figures ] .gbk scan (%s): %d of %zu truncations refused, %d of 1500 flips%s accepted, each naming "
               "only files inside the data folder\n",
               l.magic, refused, whole.size(), accepted, BackupTypeHasChecksum(l.type) ? " with a matching checksum" : "");
    }
}

// A backup file on a removable magneto-optical disk is restored from a copy in the temporary
// folder, which is gone afterwards; the disk's file stays as it was.
TEST(BackupRestore, AFileOnARemovableDiskIsReadFromACopyThatGoesAfterwards)
{
    Install in;
    const std::wstring temp = in.root / L"temp", disk = in.root / L"mo";
    CreateDirectoryW(temp.c_str(), nullptr);
    CreateDirectoryW(disk.c_str(), nullptr);
    wcscpy(g.szTempDir, temp.c_str());
    Units units = kShelves;
    // Adds 24 << 20 = 25,165,824 bytes after the settings unit, so this file also shows that the
    // settings need not come last.
    units.push_back({L"data\\0\\大きな写真.JPG", std::string(24 << 20, 'p')});
    const std::string bytes = Backup(kLayouts[5], units);
    WriteString(disk + L"\\all.gbk", bytes);
    // From here on drive R: stands for the disk folder. The command is given the R: path, while
    // the checks reach the same file through the folder.
    ASSERT_TRUE(testing_util::MountRemovableDrive(L'R', disk));
    // Atomic, so the watcher's callback may set it from another thread while the command runs on
    // this one.
    std::atomic<bool> copySeen{false};
    int result = 0;
    {
        // Looks for the copy while the restore is in progress, because afterwards it is expected
        // to be gone.
        storagetest::ProgressWatcher watcher([&](HWND) { copySeen = storagetest::AnyFileLike(temp + L"\\all*.gbk"); });
        testing_util::BoxAnswerer yes(IDYES);
        result = RestoreAllAlbumsCmdProc(nullptr, L"R:\\all.gbk");
        watcher.Finish();
        for (const std::wstring &t : yes.Finish()) EXPECT_EQ(t.find(L"失敗"), std::wstring::npos) << t;
    }
    // An empty folder takes the drive away again. This comes before the checks, so that none of
    // them leaves R: mounted for later tests.
    testing_util::MountRemovableDrive(L'R', L"");
    EXPECT_EQ(result, 1);
    EXPECT_TRUE(copySeen) << "read from a copy in the temporary folder";
    EXPECT_FALSE(storagetest::AnyFileLike(temp + L"\\*.gbk")) << "the copy is gone";
    EXPECT_EQ(ReadString(disk + L"\\all.gbk"), bytes) << "the disk's file stays";
    EXPECT_EQ(ReadString(in.File(L"data\\0\\大きな写真.JPG")).size(), size_t(24 << 20));
}

namespace {

// Builds a normal unit and then replaces its two times, so that tests can give values SetFileTime
// does not accept. The header is copied out and back with memcpy because the string's bytes need
// not be aligned for the struct.
std::string TimedUnit(const std::wstring &path, const std::string &bytes, FILETIME written, FILETIME read)
{
    std::string u = Unit(path, bytes);
    SERIALIZEDFILEUNITHDR h;
    memcpy(&h, u.data(), sizeof h);
    h.ftTime1 = written;
    h.ftTime2 = read;
    memcpy(&u[0], &h, sizeof h);
    return u;
}

// Puts head and checksum around units that are already serialized, which lets a test mix ordinary
// units with ones from TimedUnit. It has to stay in step with Backup.
std::string BackupOf(const Layout &l, const std::string &units)
{
    std::string b = std::string(l.magic, GBK_MAGIC_SIZE) + units;
    if (BackupTypeHasChecksum(l.type)) {
        b += std::string(4, '\0');
        FixChecksum(&b);
    }
    return b;
}

std::string UnitsOf(const Units &units)
{
    std::string s;
    for (const auto &u : units) s += Unit(u.first, u.second);
    return s;
}

// The folder inside the data folder that keeps the replaced bookshelves. The leading backslash
// lets it be appended to a path, and comparisons with message texts skip that one character.
const std::wstring kAside = L"\\復元前のデータ";

// The bookshelf folders of a snapshot of the data folder.
std::map<std::wstring, std::string> ShelvesOf(const std::map<std::wstring, std::string> &snapshot)
{
    // Keeps the entries whose path begins with "data", that is data, data1 and so on. Backup
    // files, the "extra" folder and the folder for replaced data drop out.
    std::map<std::wstring, std::string> m;
    for (const auto &e : snapshot)
        if (e.first.compare(0, 4, L"data") == 0) m.insert(e);
    return m;
}

} // namespace

// A layout without a checksum cannot tell a file cut between two units from a whole one when
// the settings and the bookshelf profiles come first. Every such cut is either refused, and
// then nothing changed, or restored with what it replaces kept byte for byte in a folder of its
// own that the user is told of; a file of the settings alone is refused.
TEST(BackupRestore, AFileWithoutAChecksumKeepsWhatItReplacesWhateverTheOrderOfItsUnits)
{
    // The settings and both profiles come first, so every cut after the second unit or later looks
    // like a complete file. With k units kept, k = 1 is the settings alone, k = 2 brings one
    // bookshelf and k = 3 or more brings two.
    const Units reordered = {
        {L"Profile.dat", "a restored settings file"},
        {L"data\\BKSPROF.DAT", Utf16(L"[common]\r\nbksname=復元本棚\r\n")},
        {L"data1\\BKSPROF.DAT", Utf16(L"[common]\r\nbksname=二番目\r\n")},
        {L"data\\0\\MMalbum", std::string(300, '\x33')},
        {L"data\\0\\写真.JPG", "restored jpeg"},
        {L"data1\\0\\b.JPG", "restored b"},
    };
    for (const Layout &l : {kLayouts[0], kLayouts[5]}) {
        int restored = 0;
        for (size_t k = 1; k <= reordered.size(); ++k) {
            SCOPED_TRACE(std::string(l.magic) + ", units: " + std::to_string(k));
            Install in;
            const std::wstring file = in.root / L"all.gbk";
            WriteString(file, Backup(l, Units(reordered.begin(), reordered.begin() + k)));
            const auto before = Snapshot(in.root.path);
            const auto shelves = ShelvesOf(Snapshot(in.apps));
            GBK_SCAN scan;
            // Asks the reader first; the command run below then has to reach the same verdict on
            // the same file.
            const bool readable = ScanBackupFile(file.c_str(), &scan, true) == GBK_SCAN_OK;
            // The settings alone do not read.
            if (k == 1) EXPECT_FALSE(readable);
            testing_util::BoxAnswerer yes(IDYES);
            const int r = RestoreAllAlbumsCmdProc(nullptr, file.c_str());
            const auto texts = yes.Finish();
            if (!readable) {
                EXPECT_EQ(r, 0);
                EXPECT_TRUE(Snapshot(in.root.path) == before);
                continue;
            }
            ++restored;
            EXPECT_EQ(r, 1);
            ASSERT_FALSE(texts.empty());
            // The last box has to name the folder with the kept data and the data folder it lies
            // in, or the user could not find the old bookshelves again.
            EXPECT_NE(texts.back().find(L"「" + kAside.substr(1) + L"」\r\nデータフォルダ：\r\n" + in.apps),
                      std::wstring::npos)
                << texts.back();
            EXPECT_EQ(texts.back().find(L"失敗"), std::wstring::npos) << texts.back();
            // Snapshot paths are relative to the folder given, so the kept folder must hold data
            // and data1 under their old names, with the same content.
            EXPECT_TRUE(Snapshot(in.apps + kAside) == shelves) << "the old bookshelves are kept whole";
            EXPECT_EQ(ReadString(in.File(L"data\\BKSPROF.DAT")), reordered[1].second);
            EXPECT_FALSE(Exists(in.File(L"data\\0\\old.JPG")));
            EXPECT_EQ(ReadString(g.szProfile), "the settings in force");
            // With two units the file brings only data, so one bookshelf remains; from the third
            // unit on there is data1 as well. The folder with the old data must not be counted.
            EXPECT_EQ(g.bks.nNum, k >= 3 ? 2 : 1) << "the kept folder is no bookshelf";
        }
        // Of the six cuts only the one with the settings alone may be refused, so five restores
        // are expected. This keeps the test from passing by refusing everything.
        EXPECT_EQ(restored, int(reordered.size()) - 1);
    }
}

// What the reader can see would fail once the restore is under way is refused before anything
// is touched: file times SetFileTime does not take, names too long to write in the data folder,
// a name both a file and a folder on the way. The longest name that fits is restored.
TEST(BackupRestore, WhatTheRestoreCouldNotWriteIsRefusedBeforeAnythingChanges)
{
    const FILETIME good = {0x5A000000u, 0x01D9A000u};
    const std::string shelves = UnitsOf(kShelves);
    // The units are made by a function of the data folder's path, because the lengths to be tested
    // depend on how long the scratch path turns out to be.
    struct Case {
        const char *what;
        std::function<std::string(const std::wstring &apps)> units;
        const wchar_t *says;  // null: restored
    } cases[] = {
        {"a write time SetFileTime refuses",
         [&](const std::wstring &) { return shelves + TimedUnit(L"data\\0\\t.JPG", "t", {0, 0x80000000u}, good); },
         L"壊れています"},
        {"an access time SetFileTime refuses",
         [&](const std::wstring &) { return TimedUnit(L"data\\0\\t.JPG", "t", good, {5, 0xFFFFFFFFu}) + shelves; },
         L"壊れています"},
        {"a name too long to write",
         [&](const std::wstring &apps) {
             // The folder path, its separator and "data\0\" take apps.size() + 8 characters, so
             // the whole path is MAX_PATH - 4 = 256 characters long. That is two more than the
             // longest name that is restored.
             return shelves + Unit(L"data\\0\\" + std::wstring(MAX_PATH - 4 - apps.size() - 8, L'n'), "n");
         },
         L"書き込めない長さ"},
        {"a folder too long to make",
         [&](const std::wstring &apps) {
             // Here the folder is the problem, not the file: the folder path has MAX_PATH - 11 =
             // 249 characters, one more than CreateDirectoryW takes, while the file in it comes to
             // 253 and would fit.
             return shelves + Unit(L"data\\" + std::wstring(MAX_PATH - 11 - apps.size() - 6, L'f') + L"\\a.J", "f");
         },
         L"書き込めない長さ"},
        {"a name that is a file and a folder on the way",
         [&](const std::wstring &) { return shelves + Unit(L"data\\0\\x.JPG", "x") + Unit(L"data\\0\\x.JPG\\y", "y"); },
         L"壊れています"},
        {"the longest name that fits",
         [&](const std::wstring &apps) {
             // Gives a path of MAX_PATH - 6 = 254 characters, which has to be restored. Together
             // with the 256 above it guards against a limit that is too strict.
             return shelves + Unit(L"data\\0\\" + std::wstring(MAX_PATH - 6 - apps.size() - 8, L'n'), "n");
         },
         nullptr},
    };
    for (const Case &c : cases) {
        for (const Layout &l : {kLayouts[4], kLayouts[5]}) {
            SCOPED_TRACE(std::string(c.what) + ", " + l.magic);
            Install in;
            const std::wstring file = in.root / L"all.gbk";
            // BackupOf gives layout 4 a checksum made for these units, so a refusal must come from
            // the unit itself.
            WriteString(file, BackupOf(l, c.units(in.apps)));
            const auto before = Snapshot(in.root.path);
            testing_util::BoxAnswerer yes(IDYES);
            const int r = RestoreAllAlbumsCmdProc(nullptr, file.c_str());
            const auto texts = yes.Finish();
            ASSERT_FALSE(texts.empty());
            // The one case without an expected message has to succeed fully, which shows that the
            // length check does not refuse usable names.
            if (!c.says) {
                EXPECT_EQ(r, 1);
                for (const std::wstring &t : texts) EXPECT_EQ(t.find(L"失敗"), std::wstring::npos) << t;
                EXPECT_EQ(ReadString(in.File(L"data\\0\\写真.JPG")), "restored jpeg");
                continue;
            }
            EXPECT_EQ(r, 0);
            EXPECT_NE(texts.back().find(c.says), std::wstring::npos) << texts.back();
            EXPECT_TRUE(Snapshot(in.root.path) == before);
            EXPECT_EQ(g.bks.nNum, 2);
        }
    }
}

// Failures no reading can foresee. What the restore replaces cannot be moved aside (a file of
// the data folder held open where a unit goes): nothing changes. A unit cannot be written (the
// settings file held open) and the user stops: the old bookshelves come back as they were.
// The user goes on past it instead: the restore says it failed and where the old data lie,
// byte for byte.
TEST(BackupRestore, AFailureDuringTheRestoreNeverCostsTheOldData)
{
    // answers are the replies to the boxes, says is a part of the last box's text, and putBack
    // tells whether everything must be as before or the old data must lie in the kept folder.
    struct Case {
        const char *what;
        bool holdSettings;
        std::vector<int> answers;
        int result;
        const wchar_t *says;
        bool putBack;
    } cases[] = {
        {"what it replaces cannot be moved aside", false, {IDYES}, 0, L"退避できない", true},
        {"a unit cannot be written and the user stops", true, {IDYES, IDYES, IDNO, IDOK}, 0, L"戻しました", true},
        {"a unit cannot be written and the user goes on", true, {IDYES}, 1, kAside.c_str() + 1, false},
    };
    for (const Case &c : cases) {
        for (const Layout &l : {kLayouts[4], kLayouts[5]}) {
            SCOPED_TRACE(std::string(c.what) + ", " + l.magic);
            Install in;
            Units units = kShelves;
            CreateDirectoryW(in.File(L"extra").c_str(), nullptr);
            WriteString(in.File(L"extra\\held.txt"), "the user's own file");
            // Placed among the units of the first bookshelf, so the file that cannot be moved is
            // neither the first nor the last the restore has to deal with.
            if (!c.holdSettings) units.insert(units.begin() + 2, {L"extra\\held.txt", "from the backup"});
            const std::wstring file = in.root / L"all.gbk";
            WriteString(file, Backup(l, units));
            const auto before = Snapshot(in.root.path);
            const auto shelves = ShelvesOf(Snapshot(in.apps));
            const std::wstring heldPath = c.holdSettings ? std::wstring(g.szProfile) : in.File(L"extra\\held.txt");
            // Shares reading only. While the handle is open, nobody else can write, rename or
            // delete the file, but a snapshot or a copy could still read it.
            HANDLE held = CreateFileW(heldPath.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
            ASSERT_NE(held, INVALID_HANDLE_VALUE);
            testing_util::BoxAnswerer answers(c.answers);
            const int r = RestoreAllAlbumsCmdProc(nullptr, file.c_str());
            const auto texts = answers.Finish();
            // Held until the command has returned, so a retry or the putting back meets the same
            // obstacle as the first attempt.
            CloseHandle(held);
            EXPECT_EQ(r, c.result);
            ASSERT_FALSE(texts.empty());
            EXPECT_NE(texts.back().find(c.says), std::wstring::npos) << texts.back();
            // Two bookshelves when the old state came back, three when the user went on and the
            // file's bookshelves are in use.
            EXPECT_EQ(g.bks.nNum, c.putBack ? 2 : 3);
            if (c.putBack) {
                // Covers the whole scratch folder, so after putting back no folder for replaced
                // data may be left behind either.
                EXPECT_TRUE(Snapshot(in.root.path) == before);
                continue;
            }
            EXPECT_NE(texts.back().find(L"失敗"), std::wstring::npos) << texts.back();
            EXPECT_TRUE(Snapshot(in.apps + kAside) == shelves) << "the old bookshelves are kept whole";
            // Going on past the unit that failed still restores the others.
            EXPECT_EQ(ReadString(in.File(L"data\\0\\写真.JPG")), "restored jpeg");
        }
    }
}

namespace {

// Creates a database at the scratch path, lets the caller fill it and returns its bytes for use as
// a unit. The file is deleted before and after, so one path can serve several calls in turn.
std::string DatabaseBytes(const std::wstring &scratch, const std::function<void(JETDAO::CDaoDatabase &)> &fill)
{
    DeleteFileW(scratch.c_str());
    {
        JETDAO::CDaoDatabase d;
        d.Create(scratch.c_str());
        fill(d);
    }
    std::string bytes = ReadString(scratch);
    DeleteFileW(scratch.c_str());
    return bytes;
}

// Returns the names of a bookshelf's hierarchy in id order, each followed by a semicolon. An empty
// table gives an empty string, while a file that cannot be opened or queried gives "(unreadable)",
// so the two can be told apart.
std::wstring Hierarchy(const Install &in, const wchar_t *shelf)
{
    std::wstring names;
    try {
        JETDAO::CDaoDatabase d;
        // Opened shared and read-only, so that looking does not change the file under test.
        d.Open(in.File(std::wstring(shelf) + L"\\ZEVEZEDARAZ.MDB").c_str(), FALSE, TRUE, L"");
        JETDAO::CDaoRecordset rs(&d);
        rs.Open(JETDAO::dbOpenDynaset, L"select 名称 from ZEVEZEDARAZ order by 項目ＩＤ", JETDAO::dbReadOnly);
        for (; !rs.IsEOF(); rs.MoveNext()) {
            JETDAO::CDaoVariant v = rs.GetFieldValue(L"名称");
            names += std::wstring(v.vt == VT_BSTR && v.bstrVal ? v.bstrVal : L"") + L";";
        }
    } catch (JETDAO::CDaoException *e) {
        // DAO exceptions are thrown as pointers, and the handler that catches one has to free it
        // with Delete.
        e->Delete();
        return L"(unreadable)";
    }
    return names;
}

} // namespace

// The conversions of older backups take the place of what the file brought only once they
// worked: an album's old photo database stays when its photo information could not be written
// from it, and a hierarchy database the file brought stays when its exchange file cannot be
// read.
TEST(BackupRestore, OlderDataGoOnlyOnceConverted)
{
    const std::wstring program = testing_util::ProgramDir();
    // Checked before either part runs, since both copy this template and would otherwise fail in
    // ways harder to explain.
    ASSERT_TRUE(Exists(program + L"\\ZEVEZEDARAZ")) << "the hierarchy template of the program folder";
    {
        SCOPED_TRACE("photo databases of a version-6 backup");
        Install in;
        // The template from the program folder, copied into the installation's own folder: the
        // program folder's other files (its page layouts) stay out of later tests.
        ASSERT_TRUE(CopyFileW((program + L"\\ZEVEZEDARAZ").c_str(), (in.prog + L"\\ZEVEZEDARAZ").c_str(), FALSE));
        const std::wstring scratch = in.root / L"made.mdb";
        const std::string oldDb = DatabaseBytes(scratch, [](JETDAO::CDaoDatabase &d) {
            d.Execute(L"CREATE TABLE 基礎情報 (バージョン情報 TEXT)");
            d.Execute(L"INSERT INTO 基礎情報 VALUES ('Ver.6.0')");
            d.Execute(L"CREATE TABLE 工事情報 (工事ID INTEGER, 発注年度 TEXT, 工事番号 TEXT, 河川路線名等 TEXT, 工事名称 TEXT, "
                      L"工事箇所 TEXT, 工期開始日 TEXT, 工期終了日 TEXT, \"発注者-大分類\" TEXT, \"発注者-中分類\" TEXT, "
                      L"\"発注者-小分類\" TEXT, 発注者コード TEXT, 請負者名 TEXT, 請負者コード TEXT, 発注者備考 TEXT, 請負者備考 TEXT)");
            d.Execute(L"INSERT INTO 工事情報 (工事ID, 工事名称) VALUES (0, '旧版の工事')");
        });
        const std::string photos = DatabaseBytes(scratch, [](JETDAO::CDaoDatabase &d) {
            std::wstring sql = L"create table 写真情報 (写真ファイル名 text, 写真整理フラグ text";
            for (const wchar_t *c :
                 {L"写真‐大分類", L"写真区分", L"工種", L"種別", L"細別", L"写真タイトル", L"工種区分予備１", L"参考図１",
                  L"参考図２", L"参考図３", L"撮影箇所", L"付加情報予備", L"撮影年月日", L"フィルム番号", L"コマ番号",
                  L"撮影情報予備", L"施工管理値", L"施工管理値予備", L"状況説明予備", L"請負者説明文", L"発注者説明文",
                  L"写真情報予備１"})
                sql += std::wstring(L", ") + c + L" text";
            d.Execute((sql + L")").c_str());
            // The file name matches the unit data\0\P1.JPG, and the photo information is expected
            // in P1.XML beside it.
            d.Execute(L"insert into 写真情報 (写真ファイル名, 写真タイトル) values ('P1.JPG', '一枚目')");
        });
        // A database whose photo table cannot be read.
        const std::string unreadable = DatabaseBytes(scratch, [](JETDAO::CDaoDatabase &d) {
            // A sound database that merely lacks the table 写真情報, so the conversion fails on
            // reading the photos and not on opening the file.
            d.Execute(L"create table 別の表 (a text)");
        });
        // Album 0 carries a photo database that converts and album 1 one that does not. One
        // restore thus shows that a failure in one album leaves the other's conversion alone.
        const Units units = {
            {L"data\\VURUD.MDB", oldDb},
            {L"data\\BKSPROF.DAT", Utf16(L"[common]\r\nbksname=旧版\r\n")},
            {L"data\\0\\MMalbum", std::string(300, '\x33')},
            {L"data\\0\\P1.JPG", "jpeg"},
            {L"data\\0\\PHOT.MDB", photos},
            {L"data\\1\\MMalbum", std::string(300, '\x33')},
            {L"data\\1\\P2.JPG", "jpeg"},
            {L"data\\1\\PHOT.MDB", unreadable},
        };
        const std::wstring file = in.root / L"v6.gbk";
        WriteString(file, Backup(kLayouts[1], units));
        testing_util::BoxAnswerer yes(IDYES);
        // The command still reports success although album 1 could not be converted.
        EXPECT_EQ(RestoreAllAlbumsCmdProc(nullptr, file.c_str()), 1);
        yes.Finish();
        EXPECT_EQ(Mark(in, L"data"), L"V6");
        EXPECT_TRUE(Exists(in.File(L"data\\0\\P1.XML")));
        EXPECT_FALSE(Exists(in.File(L"data\\0\\PHOT.MDB"))) << "converted, so it goes";
        // Compared byte for byte, so the failed attempt may not have altered the old database
        // either.
        EXPECT_EQ(ReadString(in.File(L"data\\1\\PHOT.MDB")), unreadable) << "not converted, so it stays";
        EXPECT_FALSE(Exists(in.File(L"data\\VURUD.MDB")));
    }
    {
        SCOPED_TRACE("hierarchy databases of a backup with exchange files");
        Install in;
        // The template from the program folder, copied into the installation's own folder: the
        // program folder's other files (its page layouts) stay out of later tests.
        ASSERT_TRUE(CopyFileW((program + L"\\ZEVEZEDARAZ").c_str(), (in.prog + L"\\ZEVEZEDARAZ").c_str(), FALSE));
        // The text begins with a byte order mark and is stored as UTF-16 although its declaration
        // says shift_jis, so the reader has to go by the mark. The two entries form a parent and a
        // child: id 1 names 2 as its child, id 2 names 1 as its parent, and 0 stands for none.
        const wchar_t kMaster[] =
            L"\xFEFF<?xml version=\"1.0\" encoding=\"shift_jis\"?>\r\n<kouji-master>\r\n"
            L"<項目><名称>工事</名称><項目id>1</項目id><子id>2</子id><弟id>0</弟id><親id>0</親id></項目>\r\n"
            L"<項目><名称>道路土工</名称><項目id>2</項目id><子id>0</子id><弟id>0</弟id><親id>1</親id></項目>\r\n"
            L"</kouji-master>\r\n";
        // Beyond the three bookshelves described below, data3 brings neither a database nor an
        // exchange file and must end up with an empty hierarchy.
        const Units units = {
            // A good exchange file over a carried database; a damaged one over another; none.
            {L"data\\BKSPROF.DAT", Utf16(L"[common]\r\nbksname=一\r\n")},
            {L"data\\ZEVEZEDARAZ.MDB", "the carried hierarchy 0"},
            {L"data\\VURUD-MASTER.XML", std::string(reinterpret_cast<const char *>(kMaster), wcslen(kMaster) * 2)},
            {L"data1\\BKSPROF.DAT", Utf16(L"[common]\r\nbksname=二\r\n")},
            {L"data1\\ZEVEZEDARAZ.MDB", "the carried hierarchy 1"},
            {L"data1\\VURUD-MASTER.XML", "\xFF"},
            {L"data2\\BKSPROF.DAT", Utf16(L"[common]\r\nbksname=三\r\n")},
            {L"data2\\ZEVEZEDARAZ.MDB", "the carried hierarchy 2"},
            {L"data3\\BKSPROF.DAT", Utf16(L"[common]\r\nbksname=四\r\n")},
        };
        const std::wstring file = in.root / L"g.gbk";
        WriteString(file, Backup(kLayouts[2], units));
        testing_util::BoxAnswerer yes(IDYES);
        EXPECT_EQ(RestoreAllAlbumsCmdProc(nullptr, file.c_str()), 1);
        yes.Finish();
        // The carried file held plain text and not a database, so any names read here must come
        // from the exchange file.
        const std::wstring filled = Hierarchy(in, L"data");
        EXPECT_NE(filled.find(L"道路土工;"), std::wstring::npos) << testing::PrintToString(filled);
        EXPECT_FALSE(Exists(in.File(L"data\\VURUD-MASTER.XML")));
        // The single byte in this bookshelf's exchange file cannot be read as a hierarchy, so the
        // carried file has to remain exactly as it was.
        EXPECT_EQ(ReadString(in.File(L"data1\\ZEVEZEDARAZ.MDB")), "the carried hierarchy 1");
        EXPECT_TRUE(Exists(in.File(L"data1\\VURUD-MASTER.XML"))) << "kept for a later try";
        EXPECT_EQ(ReadString(in.File(L"data2\\ZEVEZEDARAZ.MDB")), "the carried hierarchy 2");
        EXPECT_EQ(Hierarchy(in, L"data3"), L"") << "an empty hierarchy where none was";
        for (const wchar_t *shelf : {L"data", L"data1", L"data2", L"data3"}) {
            // The mark is set on data1 too, although its exchange file could not be read.
            EXPECT_EQ(Mark(in, shelf), L"G2");
            // No half-made database may remain under the temporary name, whether the conversion
            // worked, failed or was not needed.
            EXPECT_FALSE(Exists(in.File(std::wstring(shelf) + L"\\ZEVEZEDARAZ~new.MDB")));
        }
    }
}
