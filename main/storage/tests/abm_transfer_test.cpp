// Album transfer files written and read back: the layout, the round trip of every carried
// file, locked albums, and hostile files (cut short, flipped, or naming paths outside the
// album) that must restore nothing.
#include <gtest/gtest.h>
#include "main/albumwindow/tests/six_slot_layout.h"
#include <algorithm>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>
#include <atomic>
#include <thread>

#include "main/albumcommands/tests/abmcmd_test_util.h"
#include "main/storage/abm_export.h"
#include "main/storage/abm_export_header.h"
#include "main/storage/abm_file_scan.h"
#include "main/storage/abm_import.h"
#include "main/storage/album_empty.h"
#include "main/storage/abm_paths.h"
#include "main/storage/abm_password.h"
#include "main/storage/abm_transfer_io.h"
#include "main/startup/folder_serialize.h"
#include "shared/album_profile/album_records.h"
#include "shared/le_bytes.h"
#include "main/storage/tests/folder_snapshot.h"
#include "main/storage/tests/probe_file.h"
#include "shared/testing/message_boxes.h"

using namespace abmcmdtest;
using testing_util::FixChecksum;
using testing_util::Snapshot;

namespace {

uint32_t U32(const char *p) { return le::U32(reinterpret_cast<const uint8_t *>(p)); }
std::string ReadAll(const std::wstring &p) { return testing_util::ReadString(p); }
void WriteAll(const std::wstring &p, const std::string &b) { testing_util::WriteString(p, b); }

uint32_t Sum(const std::string &b, size_t end)
{
    return CalcCheckSum(b.data(), end);
}

// An album with a picture carrying every attachment, a bare picture, and empty frames, plus
// covers, HTML, music, drawings and a page configuration.
struct FullAlbum {
    Shelf &shelf;
    int idx;
    explicit FullAlbum(Shelf &s, int layout = 7) : shelf(s)
    {
        idx = s.AddAlbum(L"第３工区 護岸", 6);
        ABM_WND &a = Shelf::Album(idx);
        a.nLayout = layout;
        a.nZoom = 75;
        wcscpy(a.bookmark[1].szText, L"着工前");
        a.bookmark[1].nFrame = 2;
        const std::wstring f = s.Folder(idx);
        s.PutPicture(idx, 0, L"P001.JPG", std::string("\xFF\xD8JPEG-0", 8));
        WriteAll(f + L"\\P001.wav", "RIFF-sound-bytes");
        WriteAll(f + L"\\P001.txt", std::string("\xFF\xFEm\0e\0m\0o\0", 10));
        WriteAll(f + L"\\P001.rtf", "{\\rtf1 memo}");
        WriteAll(f + L"\\P001.XML", "<photo/>");
        WriteAll(f + L"\\P001.nsd", "drawing-bytes");
        SetFrameFlag(&a.lpFrame[0], FRMFLAG_SOUND, 1);
        s.PutPicture(idx, 2, L"写真２.JPG", std::string("\xFF\xD8" "second", 8));
        a.lpFrame[0].hImage = AllocPtr(5);
        memcpy(a.lpFrame[0].hImage, "THUMB", 5);
        WriteAll(f + L"\\@FrCvr@", "front");
        WriteAll(f + L"\\@SpCvr@", "spine");
        DeleteFileW((f + L"\\@BkCvr@").c_str());
        CreateDirectoryW((f + L"\\_HTML_").c_str(), nullptr);
        CreateDirectoryW((f + L"\\_HTML_\\img").c_str(), nullptr);
        WriteAll(f + L"\\_HTML_\\index.htm", "<html>>>>bgmseparator<<<</html>");
        WriteAll(f + L"\\_HTML_\\empty.txt", "");
        WriteAll(f + L"\\_HTML_\\img\\a.png", "png");
        CreateDirectoryW((f + L"\\_BGM_").c_str(), nullptr);
        WriteAll(f + L"\\_BGM_\\song.mid", "midi");
        CreateDirectoryW((f + L"\\_DRA_").c_str(), nullptr);
        WriteAll(f + L"\\_DRA_\\plan.XML", "<dra/>");
        // A real page configuration: the import reads it as it lays the frames out again.
        testing_util::WriteTestLayoutFile((f + L"\\PageCfg").c_str(), 5);
    }
};

std::wstring Export(Shelf &s, int idx, const wchar_t *name = L"out.abm")
{
    wchar_t path[MAX_PATH];
    wcscpy(path, (s.root / name).c_str());
    EXPECT_EQ(ExportAlbumToFile(nullptr, path, &Shelf::Album(idx), 0, 0, 0), 1);
    return path;
}

} // namespace

TEST(AbmTransfer, EmptyAlbumLayoutAndChecksum)
{
    Shelf s;
    int i = s.AddAlbum(L"空のアルバム", 6);
    for (const wchar_t *c : {L"@FrCvr@", L"@BkCvr@", L"@SpCvr@"}) DeleteFileW((s.Folder(i) + L"\\" + c).c_str());
    std::wstring path = Export(s, i);
    std::string b = ReadAll(path);
    // No covers could be made here or they were: either way the flags say which follow.
    ASSERT_GE(b.size(), 10248u + 6 * 916 + 18 + 12 + 4);
    EXPECT_EQ(b.substr(0, 8), std::string("EXalbG9\0", 8));
    EXPECT_EQ(U32(&b[8]), 6u);
    EXPECT_EQ(U32(&b[8344]), 1u);
    for (int k = 0; k < 6; ++k) {
        EXPECT_EQ(U32(&b[10248 + 916 * k]), 916u);
        EXPECT_EQ(U32(&b[10248 + 916 * k + 32]), 884u);
    }
    EXPECT_EQ(b.substr(10248 + 6 * 916, 18), ">>>bcrceparator<<<");
    EXPECT_EQ(U32(&b[b.size() - 4]), Sum(b, b.size() - 4));
    // Summed in pieces the same as in one.
    EXPECT_EQ(Sum(b, 100) + CalcCheckSum(b.data() + 100, b.size() - 104), Sum(b, b.size() - 4));
}

TEST(AbmTransfer, EveryCarriedFileComesBackByteForByte)
{
    Shelf s;
    FullAlbum src(s);
    const auto before = Snapshot(s.Folder(src.idx));
    FILETIME t1, t2;
    GetFileFileTime((s.Folder(src.idx) + L"\\P001.JPG").c_str(), &t1, &t2);
    std::wstring path = Export(s, src.idx);
    std::string b = ReadAll(path);
    // The drawing's extension stands over the record length.
    EXPECT_EQ(std::wstring(reinterpret_cast<const wchar_t *>(&b[10248 + 28]), 3), L"nsd");
    EXPECT_EQ(U32(&b[9116]), 1u);
    EXPECT_EQ(U32(&b[9120]), 1u);

    int target = -1;
    ASSERT_EQ(ImportAbmFile(nullptr, path.c_str(), &target), 1);
    ASSERT_EQ(target, 1);
    ABM_WND &a = Shelf::Album(target);
    EXPECT_STREQ(a.szName, L"第３工区 護岸");
    EXPECT_EQ(a.nZoom, 75);
    EXPECT_STREQ(a.bookmark[1].szText, L"着工前");
    const auto after = Snapshot(s.Folder(target));
    for (const wchar_t *n : {L"P001.JPG", L"P001.wav", L"P001.txt", L"P001.rtf", L"P001.XML", L"P001.nsd",
                             L"写真２.JPG", L"@FrCvr@", L"@SpCvr@", L"_HTML_\\index.htm", L"_HTML_\\empty.txt",
                             L"_HTML_\\img\\a.png", L"_BGM_\\song.mid", L"_DRA_\\plan.XML", L"PageCfg"}) {
        ASSERT_TRUE(after.count(n)) << n;
        EXPECT_EQ(after.at(n), before.at(n)) << n;
    }
    ASSERT_EQ(LoadAlbumProfile(&a, 0, 1, 0), 1);
    EXPECT_STREQ(a.lpFrame[0].szFile, L"P001.JPG");
    EXPECT_STREQ(a.lpFrame[2].szFile, L"写真２.JPG");
    EXPECT_EQ(a.lpFrame[1].szFile[0], 0);
    EXPECT_EQ(CompareFileTime(&a.lpFrame[0].ftFile[0], &t1), 0);
    FILETIME r1, r2;
    GetFileFileTime((s.Folder(target) + L"\\P001.JPG").c_str(), &r1, &r2);
    EXPECT_EQ(CompareFileTime(&r1, &t1), 0);
}

// An album of more bytes than the export writes between two of its early flushes: the file is
// flushed on a second thread while later frames are still being written and its header is
// written last, over the placeholder. The file must be the one the frames make: each unit at
// its place with its picture, the header and the checksum right, and the import gives back
// every picture byte for byte.
TEST(AbmTransfer, AnExportFlushedWhileWritingHoldsEveryFrameInPlace)
{
    Shelf s;
    const int i = s.AddAlbum(L"大きなアルバム", 6);  // the last frame stays empty
    constexpr size_t kPicture = 14u << 20;  // five of them pass two of the flushes' stretches
    std::vector<std::string> pictures;
    std::mt19937 rng(7);
    for (int k = 0; k < 5; ++k) {
        std::string b(kPicture + size_t(k) * 4099, '\0');
        b[0] = '\xFF';
        b[1] = '\xD8';
        for (size_t n = 2; n < b.size(); n += 512) b[n] = char(rng());
        wchar_t name[16];
        swprintf(name, 16, L"P%03d.JPG", k);
        s.PutPicture(i, k, name, b);
        pictures.push_back(std::move(b));
    }
    const std::wstring path = Export(s, i);
    const std::string b = ReadAll(path);
    ASSERT_GT(b.size(), 5 * kPicture);
    EXPECT_EQ(b.substr(0, 8), std::string("EXalbG9\0", 8));
    EXPECT_EQ(U32(&b[8]), 6u);
    EXPECT_EQ(U32(&b[b.size() - 4]), Sum(b, b.size() - 4));
    size_t at = 10248;
    for (int k = 0; k < 5; ++k) {
        ASSERT_LT(at + 916, b.size());
        // The unit's length covers its thumbnail and files; the picture, the frame's only
        // file, closes it.
        const size_t total = U32(&b[at]);
        ASSERT_EQ(U32(&b[at + 4]), pictures[k].size()) << k;
        ASSERT_GE(total, 916u + pictures[k].size());
        ASSERT_LE(at + total, b.size());
        EXPECT_EQ(b.compare(at + total - pictures[k].size(), pictures[k].size(), pictures[k]), 0) << k;
        at += total;
    }
    EXPECT_EQ(U32(&b[at]), 916u);  // the empty frame's unit
    EXPECT_EQ(b.substr(at + 916, 18), ">>>bcrceparator<<<");
    int target = -1;
    ASSERT_EQ(ImportAbmFile(nullptr, path.c_str(), &target), 1);
    const auto after = Snapshot(s.Folder(target));
    for (int k = 0; k < 5; ++k) {
        wchar_t name[16];
        swprintf(name, 16, L"P%03d.JPG", k);
        ASSERT_TRUE(after.count(name)) << k;
        EXPECT_TRUE(after.at(name) == pictures[k]) << k;
    }
}

// The files beside a picture are found whatever the case of their names on disk, a sound of
// any sound extension goes with its picture, and a frame marked with a sound that is not
// there loses the mark and carries none.
TEST(AbmTransfer, FilesBesideAPictureWhateverTheirCase)
{
    Shelf s;
    int i = s.AddAlbum(L"名前の大小", 6);
    const std::wstring f = s.Folder(i);
    ABM_WND &a = Shelf::Album(i);
    s.PutPicture(i, 0, L"P001.JPG", "jpeg-0");
    WriteAll(f + L"\\p001.MP3", "mp3-sound");
    WriteAll(f + L"\\p001.Xml", "<photo/>");
    SetFrameFlag(&a.lpFrame[0], FRMFLAG_SOUND, 1);
    s.PutPicture(i, 1, L"Q.JPG", "jpeg-1");
    SetFrameFlag(&a.lpFrame[1], FRMFLAG_SOUND, 1);
    WriteAll(f + L"\\q.TXT", std::string("\xFF\xFEq\0", 4));
    WriteAll(f + L"\\Q.XLS", "sheet");
    // A folder named as a picture's memo is no memo.
    s.PutPicture(i, 2, L"R.JPG", "jpeg-2");
    CreateDirectoryW((f + L"\\R.txt").c_str(), nullptr);
    std::wstring path = Export(s, i);
    EXPECT_TRUE(GetFrameFlag(&a.lpFrame[0], FRMFLAG_SOUND));
    EXPECT_FALSE(GetFrameFlag(&a.lpFrame[1], FRMFLAG_SOUND));

    int target = -1;
    ASSERT_EQ(ImportAbmFile(nullptr, path.c_str(), &target), 1);
    const auto after = Snapshot(s.Folder(target));
    const std::map<std::wstring, std::string> carried = {
        {L"P001.JPG", "jpeg-0"}, {L"P001.mp3", "mp3-sound"}, {L"P001.XML", "<photo/>"}, {L"Q.JPG", "jpeg-1"},
        {L"Q.txt", std::string("\xFF\xFEq\0", 4)}, {L"Q.xls", "sheet"}, {L"R.JPG", "jpeg-2"}};
    for (const auto &[name, bytes] : carried) {
        auto it = std::find_if(after.begin(), after.end(),
                               [&](const auto &e) { return _wcsicmp(e.first.c_str(), name.c_str()) == 0; });
        ASSERT_TRUE(it != after.end()) << name;
        EXPECT_EQ(it->second, bytes) << name;
    }
    for (const auto &e : after) {
        EXPECT_NE(_wcsicmp(e.first.c_str(), L"Q.wav"), 0);
        EXPECT_NE(_wcsicmp(e.first.c_str(), L"R.txt"), 0);
    }
}

TEST(AbmTransfer, AFailedExportLeavesTheFileItWouldHaveReplaced)
{
    Shelf s;
    FullAlbum full(s);
    const std::wstring path = Export(s, full.idx);
    const std::string before = ReadAll(path);
    ASSERT_FALSE(before.empty());
    // An album without frames gives no file: the one of that name stays whole, and nothing of
    // the attempt is left beside it.
    int empty = s.AddAlbum(L"空", 6);
    ASSERT_EQ(LoadAlbumProfile(&Shelf::Album(empty), 0, 1, 0), 1);
    Shelf::Album(empty).nNum = 0;
    wchar_t again[MAX_PATH];
    wcscpy(again, path.c_str());
    testing_util::BoxAnswerer boxes(IDOK);
    EXPECT_EQ(ExportAlbumToFile(nullptr, again, &Shelf::Album(empty), 0, 0, 0), 0);
    EXPECT_EQ(boxes.Finish().size(), 1u);
    EXPECT_TRUE(ReadAll(path) == before);
    WIN32_FIND_DATAW fd;
    HANDLE h = FindFirstFileW((s.root / L"*.tmp").c_str(), &fd);
    EXPECT_EQ(h, INVALID_HANDLE_VALUE) << "left: " << (h != INVALID_HANDLE_VALUE ? fd.cFileName : L"");
    if (h != INVALID_HANDLE_VALUE) FindClose(h);
    // A second export of the album replaces the file.
    wcscpy(again, path.c_str());
    WriteAll(path, "old bytes");
    EXPECT_EQ(ExportAlbumToFile(nullptr, again, &Shelf::Album(full.idx), 0, 0, 0), 1);
    EXPECT_TRUE(ReadAll(path).substr(0, 8) == std::string("EXalbG9\0", 8));
}

TEST(AbmTransfer, NameAndFolderRules)
{
    Shelf s;
    int i = s.AddAlbum(L"名前", 6);
    s.PutPicture(i, 0, L"a.JPG");
    CreateDirectoryW((s.root / L"docs").c_str(), nullptr);
    wcscpy(g.szMyDocuments, (s.root / L"docs").c_str());
    // A given path never changes SaveAbmDir, and its extension becomes abm.
    wchar_t path[MAX_PATH];
    wcscpy(path, (s.root / L"given.exe").c_str());
    ASSERT_EQ(ExportAlbumToFile(nullptr, path, &Shelf::Album(i), 0, 0, 0), 1);
    EXPECT_EQ(std::wstring(path), s.root / L"given.abm");
    EXPECT_TRUE(Exists(s.root / L"given.abm"));
    EXPECT_FALSE(Exists(s.root / L"given.exe"));
    wchar_t dir[MAX_PATH] = L"";
    GetPrivateProfileStringW(L"common", L"SaveAbmDir", L"", dir, MAX_PATH, g.szProfile);
    EXPECT_STREQ(dir, L"");
    // An empty path: the documents folder, the album name, then remembered.
    path[0] = 0;
    ASSERT_EQ(ExportAlbumToFile(nullptr, path, &Shelf::Album(i), 0, 0, 0), 1);
    EXPECT_TRUE(Exists(s.root / L"docs\\名前.abm"));
    GetPrivateProfileStringW(L"common", L"SaveAbmDir", L"", dir, MAX_PATH, g.szProfile);
    EXPECT_EQ(std::wstring(dir), s.root / L"docs");
    // A long remembered folder and a long album name: the default name stays inside the buffer.
    struct {
        wchar_t path[MAX_PATH];
        wchar_t canary[8];
    } buf;
    for (wchar_t &c : buf.canary) c = L'#';
    std::wstring deep(240, L'D');
    WritePrivateProfileStringW(L"common", L"SaveAbmDir", (L"C:\\" + deep).c_str(), g.szProfile);
    std::wstring longName(120, L'長');
    wcscpy(Shelf::Album(i).szName, longName.c_str());
    buf.path[0] = 0;
    {
        testing_util::BoxAnswerer boxes(IDOK);  // the folder is not there: its error is answered
        ExportAlbumToFile(nullptr, buf.path, &Shelf::Album(i), 0, 0, 0);
    }
    EXPECT_LT(wcslen(buf.path), size_t(MAX_PATH));
    for (wchar_t c : buf.canary) EXPECT_EQ(c, L'#');
}

TEST(AbmTransfer, LockedAlbumCarriesItsPasswordBlock)
{
    Shelf s;
    int i = s.AddAlbum(L"鍵付き", 6);
    s.PutPicture(i, 0, L"a.JPG");
    std::wstring plain = Export(s, i, L"plain.abm");
    ASSERT_EQ(LockAbmKeyFiles(nullptr, &Shelf::Album(i), L"秘密", FALSE), 1);
    std::string block = ReadAll(s.Folder(i) + L"\\Password");
    std::wstring locked = Export(s, i, L"locked.abm");
    std::string b = ReadAll(locked);
    EXPECT_EQ(b.size(), ReadAll(plain).size() + 1024);
    EXPECT_EQ(b.substr(0, 8), std::string("EXlkaG9\0", 8));
    EXPECT_EQ(b.substr(10248, 1024), block);
    EXPECT_EQ(U32(&b[11272]), 916u + 8);
    int target = -1;
    ASSERT_EQ(ImportAbmFile(nullptr, locked.c_str(), &target), 1);
    EXPECT_EQ(CheckAbmPassword(&Shelf::Album(target), L"秘密"), 1);
    EXPECT_EQ(CheckAbmPassword(&Shelf::Album(target), L"ちがう"), 0);
}

TEST(AbmTransfer, ImportIntoAnAlbumWithPicturesInsertsBeforeIt)
{
    Shelf s;
    FullAlbum src(s, 5);
    std::wstring path = Export(s, src.idx);
    const auto kept = Snapshot(s.Folder(src.idx));
    int target = src.idx;
    ASSERT_EQ(ImportAbmFile(nullptr, path.c_str(), &target), 1);
    EXPECT_EQ(target, 0);
    EXPECT_EQ(g.nAbm, 2);
    EXPECT_TRUE(Snapshot(s.Folder(1)) == kept);
    // Layout type 5 never restores the page configuration.
    EXPECT_FALSE(Exists(s.Folder(0) + L"\\PageCfg"));
}

// An album whose profile cannot be read whole may hold pictures: it is not empty, so an import
// aimed at it makes an album of its own before it, and the damaged profile stays as it was.
TEST(AbmTransfer, AnAlbumWhoseProfileCannotBeReadIsNotFilledInPlace)
{
    struct Case {
        const char *what;
        std::function<std::string(const std::string &)> damage;
    };
    const Case cases[] = {
        {"unknown magic", [](const std::string &b) { return "MMxxxxx" + b.substr(7); }},
        {"cut inside the frames", [](const std::string &b) { return b.substr(0, b.size() - 300); }},
        {"cut inside the header", [](const std::string &b) { return b.substr(0, 600); }},
    };
    for (const Case &c : cases) {
        Shelf s;
        FullAlbum src(s);
        const std::wstring path = Export(s, src.idx);
        int target = s.AddAlbum(L"読めない", 6);
        s.PutPicture(target, 0, L"MINE.JPG", std::string("\xFF\xD8mine", 6));
        ASSERT_TRUE(SaveAlbumProfile(&Shelf::Album(target), 1, 0, 1));
        ASSERT_EQ(IsAlbumEmpty(&Shelf::Album(target)), 0);
        const std::wstring profile = s.Folder(target) + L"\\MMalbum";
        const std::string damaged = c.damage(ReadAll(profile));
        WriteAll(profile, damaged);
        EXPECT_EQ(IsAlbumEmpty(&Shelf::Album(target)), 0) << c.what;
        const int albums = g.nAbm;
        int idx = target;
        testing_util::BoxAnswerer boxes(IDOK);
        EXPECT_EQ(ImportAbmFile(nullptr, path.c_str(), &idx), 1) << c.what;
        boxes.Finish();
        EXPECT_EQ(g.nAbm, albums + 1) << c.what << ": the import made an album of its own";
        EXPECT_EQ(idx, target) << c.what;
        EXPECT_TRUE(ReadAll(s.Folder(target + 1) + L"\\MMalbum") == damaged) << c.what << ": the damaged profile was replaced";
        EXPECT_TRUE(Exists(s.Folder(target + 1) + L"\\MINE.JPG")) << c.what;
    }
    // A profile held by another program without sharing cannot be read either; one that reads
    // whole with no picture is empty.
    Shelf s;
    const int i = s.AddAlbum(L"空", 6);
    ASSERT_TRUE(SaveAlbumProfile(&Shelf::Album(i), 1, 0, 1));
    EXPECT_EQ(IsAlbumEmpty(&Shelf::Album(i)), 1);
    HANDLE held = CreateFileW((s.Folder(i) + L"\\MMalbum").c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    EXPECT_EQ(IsAlbumEmpty(&Shelf::Album(i)), 0);
    CloseHandle(held);
    EXPECT_EQ(IsAlbumEmpty(&Shelf::Album(i)), 1);
}

// A file that scans well but cannot be restored whole (the first frame's sound cannot be
// written over the folder of that name in the album filled in place) leaves that album as it
// was: the picture already written is closed and removed again.
TEST(AbmTransfer, AnImportThatFailsHalfWayRemovesThePicturesItWrote)
{
    Shelf s;
    FullAlbum src(s);
    std::wstring path = Export(s, src.idx);
    int target = s.AddAlbum(L"空", 6);
    const std::wstring folder = s.Folder(target);
    ASSERT_TRUE(CreateDirectoryW((folder + L"\\P001.wav").c_str(), nullptr));
    const auto before = Snapshot(folder);
    testing_util::BoxAnswerer boxes(IDOK);
    int idx = target;
    EXPECT_EQ(ImportAbmFile(nullptr, path.c_str(), &idx), 0);
    EXPECT_EQ(boxes.Finish().size(), 1u);
    EXPECT_TRUE(Snapshot(folder) == before);
    for (const wchar_t *n : {L"P001.JPG", L"写真２.JPG"}) EXPECT_FALSE(Exists(folder + L"\\" + n)) << n;
}

// An import that fails at its very end (the album's profile cannot be put in place) leaves the
// album filled in place with the page configuration it had, or with none when it had none: the
// one the import itself laid down on the way is not taken for the user's.
TEST(AbmTransfer, AFailedImportLeavesThePageConfigurationAsItWas)
{
    Shelf s;
    FullAlbum src(s);
    const std::wstring path = Export(s, src.idx);
    // The installed default list, which the import lays down for an album without one.
    const std::wstring lists = std::wstring(g.szInstallDir) + L"\\LList";
    CreateDirectoryW(lists.c_str(), nullptr);
    CreateDirectoryW((lists + L"\\000").c_str(), nullptr);
    ASSERT_TRUE(testing_util::WriteTestLayoutFile((lists + L"\\000\\__def000.gll").c_str(), 3));
    struct Case {
        const char *what;
        bool had;
    } cases[] = {{"none", false}, {"the user's own", true}};
    for (const Case &c : cases) {
        const int target = s.AddAlbum(L"空", 6);
        const std::wstring folder = s.Folder(target);
        if (!c.had) ASSERT_TRUE(DeleteFileW((folder + L"\\PageCfg").c_str()));
        const auto before = Snapshot(folder);
        HANDLE held = CreateFileW((folder + L"\\MMalbum").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
        ASSERT_NE(held, INVALID_HANDLE_VALUE);
        // Only the message boxes (with their icon) are answered: the progress window stays for
        // the import to run.
        std::atomic<bool> stop{false};
        std::vector<std::wstring> texts;
        std::thread answerer([&] {
            while (!stop) {
                HWND box = nullptr;
                for (HWND h = FindWindowW(L"#32770", nullptr); h && !box; h = FindWindowExW(nullptr, h, L"#32770", nullptr)) {
                    wchar_t text[512] = L"";
                    if (testing_util::OursAndVisible(h) && GetDlgItem(h, 1088)) {
                        box = h;
                        Sleep(100);  // the box fills in its text
                        GetDlgItemTextW(h, 0xFFFF, text, 512);
                        texts.push_back(text);
                    }
                }
                if (box) {
                    PostMessageW(box, WM_COMMAND, IDOK, 0);
                    testing_util::WaitPostedHandled(box);
                }
                Sleep(10);
            }
        });
        // Handed over as a file the program left in its temporary folder, which goes only once
        // it has been taken in: a failed import keeps it.
        const std::wstring handed = std::wstring(g.szTempDir) + L"\\tmp_import.abm";
        ASSERT_TRUE(CopyFileW(path.c_str(), handed.c_str(), FALSE));
        int idx = target;
        const int r = ImportAbmFile(nullptr, handed.c_str(), &idx);
        stop = true;
        answerer.join();
        CloseHandle(held);
        EXPECT_EQ(r, 0) << c.what;
        ASSERT_EQ(texts.size(), 1u) << c.what;
        EXPECT_EQ(Exists(folder + L"\\PageCfg"), c.had) << c.what;
        EXPECT_TRUE(Snapshot(folder) == before) << c.what;
        EXPECT_TRUE(Exists(handed)) << c.what << ": the file that could not be taken in is kept";
        DeleteFileW(handed.c_str());
    }
}

// A file that fails its checksum is read only when the user agrees to go on, and only when
// every piece of it lies where it says; a refusal or a failed read changes nothing. An album
// of a layout type before the page configurations is laid out by one from then on.
TEST(AbmTransfer, ADamagedFileIsReadOnlyWhenTheUserAgrees)
{
    Shelf s;
    FullAlbum src(s, 5);
    const std::wstring path = Export(s, src.idx);
    std::string bad = ReadAll(path);
    const size_t at = bad.find("JPEG-0");
    ASSERT_NE(at, std::string::npos);
    bad[at] = 'j';
    const std::wstring damaged = s.root / L"damaged.abm", cut = s.root / L"cut.abm";
    WriteAll(damaged, bad);
    WriteAll(cut, bad.substr(0, bad.size() / 2));
    const auto before = Snapshot(s.data);
    const int albums = g.nAbm;
    const std::wstring question = L"このアルバムのバックアップはどこかに壊れている部分があります。";
    struct Case {
        const wchar_t *file;
        std::vector<int> answers;
        size_t boxes;
    } refused[] = {{damaged.c_str(), {IDNO}, 1}, {cut.c_str(), {IDYES, IDOK}, 2}};
    for (const Case &c : refused) {
        testing_util::BoxAnswerer user(c.answers);
        int target = -1;
        EXPECT_EQ(ImportAbmFile(nullptr, c.file, &target), 0) << c.file;
        const auto texts = user.Finish();
        ASSERT_EQ(texts.size(), c.boxes) << c.file;
        EXPECT_EQ(texts[0].find(question), 0u) << texts[0];
        if (c.boxes == 2) {
            EXPECT_NE(texts[1].find(L"アルバムのバックアップが壊れているか"), std::wstring::npos) << texts[1];
        }
        EXPECT_EQ(g.nAbm, albums);
        EXPECT_TRUE(Snapshot(s.data) == before) << c.file;
    }

    testing_util::BoxAnswerer yes(IDYES);
    int target = -1;
    ASSERT_EQ(ImportAbmFile(nullptr, damaged.c_str(), &target), 1);
    EXPECT_EQ(yes.Finish().size(), 1u);
    ABM_WND &a = Shelf::Album(target);
    EXPECT_EQ(ReadAll(s.Folder(target) + L"\\P001.JPG"), std::string("\xFF\xD8jPEG-0", 8)) << "as the file has it";
    EXPECT_EQ(a.nLayout, 7);
    EXPECT_EQ(a.FixThumb, 1);
    EXPECT_EQ(a.DspIco, 1);
}

// A damaged file the user reads all the same whose third frame unit cannot be placed: the
// frame loop ends there, the frames before it come back, the album keeps the header's count
// of frames with the rest empty, and the sections behind the units are still restored. The
// file itself is not touched.
TEST(AbmTransfer, ADamagedUnitEndsTheFrameLoopAndTheSectionsAreStillRead)
{
    Shelf s;
    FullAlbum src(s);
    const std::wstring path = Export(s, src.idx);
    std::string b = ReadAll(path);
    size_t unit = 10248;
    for (int k = 0; k < 2; ++k) unit += U32(&b[unit]);
    for (int k = 0; k < 4; ++k) b[unit + k] = char(0xF0 | k);   // far beyond the file
    const std::wstring bad = s.root / L"unit-damaged.abm";
    WriteAll(bad, b);
    {
        // Without the user's agreement nothing is read.
        const auto before = Snapshot(s.data);
        const int albums = g.nAbm;
        testing_util::BoxAnswerer no(IDNO);
        int target = -1;
        EXPECT_EQ(ImportAbmFile(nullptr, bad.c_str(), &target), 0);
        EXPECT_EQ(no.Finish().size(), 1u);
        EXPECT_EQ(g.nAbm, albums);
        EXPECT_TRUE(Snapshot(s.data) == before);
    }
    testing_util::BoxAnswerer yes(IDYES);
    int target = -1;
    ASSERT_EQ(ImportAbmFile(nullptr, bad.c_str(), &target), 1);
    EXPECT_EQ(yes.Finish().size(), 1u) << "only the question about the damaged file";
    ABM_WND &a = Shelf::Album(target);
    ASSERT_EQ(LoadAlbumProfile(&a, 0, 1, 0), 1);
    EXPECT_EQ(a.nNum, 6);
    EXPECT_STREQ(a.lpFrame[0].szFile, L"P001.JPG");
    const std::wstring f = s.Folder(target);
    EXPECT_EQ(ReadAll(f + L"\\P001.JPG"), std::string("\xFF\xD8JPEG-0", 8));
    EXPECT_EQ(ReadAll(f + L"\\P001.wav"), "RIFF-sound-bytes");
    EXPECT_FALSE(Exists(f + L"\\写真２.JPG")) << "the damaged unit restores nothing";
    for (int k = 2; k < a.nNum; ++k) EXPECT_EQ(a.lpFrame[k].szFile[0], L'\0') << k;
    EXPECT_EQ(ReadAll(f + L"\\@FrCvr@"), "front");
    EXPECT_EQ(ReadAll(f + L"\\_HTML_\\index.htm"), "<html>>>>bgmseparator<<<</html>");
    EXPECT_EQ(ReadAll(f + L"\\_HTML_\\img\\a.png"), "png");
    EXPECT_EQ(ReadAll(f + L"\\_BGM_\\song.mid"), "midi");
    EXPECT_TRUE(ReadAll(bad) == b) << "the file read stays as it was";
}

// The scan decides for every import; it is run over every length the file can be cut to and
// over flipped bytes, with and without a checksum made to match.
TEST(AbmTransferHostile, EveryTruncationAndFlipIsRefusedByTheScan)
{
    Shelf s;
    int i = s.AddAlbum(L"小", 6);
    s.PutPicture(i, 0, L"a.JPG", "pic");
    WriteAll(s.Folder(i) + L"\\a.txt", std::string("\xFF\xFEx\0", 4));
    CreateDirectoryW((s.Folder(i) + L"\\_HTML_").c_str(), nullptr);
    WriteAll(s.Folder(i) + L"\\_HTML_\\p.htm", "page");
    std::wstring path = Export(s, i);
    const std::string good = ReadAll(path);
    ABM_SCAN *scan = new ABM_SCAN;
    ASSERT_EQ(ScanAbmFile(path.c_str(), scan), ABM_SCAN_OK);
    testing_util::ProbeFile probe(s.root / L"probe.abm", good);
    int refused = 0;
    for (size_t n = good.size(); n-- > 0;) {
        probe.Truncate(n);
        refused += ScanAbmFile(probe.path().c_str(), scan) != ABM_SCAN_OK;
    }
    EXPECT_EQ(refused, int(good.size()));
    probe.Reset();
    ASSERT_EQ(ScanAbmFile(probe.path().c_str(), scan), ABM_SCAN_OK) << "the probe is read as the file itself";
    std::mt19937 rng(20261217);
    int accepted = 0;
    for (int t = 0; t < 3000; ++t) {
        std::string m = good;
        size_t at = rng() % (m.size() - 4);
        m[at] = char(m[at] ^ (1 + rng() % 255));
        probe.PutByte(at, m[at]);
        ASSERT_NE(ScanAbmFile(probe.path().c_str(), scan), ABM_SCAN_OK) << at;
        probe.PutChecksum(m, CalcCheckSum);
        if (ScanAbmFile(probe.path().c_str(), scan) == ABM_SCAN_OK) {
            ++accepted;
            // Whatever passes restores only bare names inside the album folder.
            for (const ABM_SCAN_UNIT &u : scan->units) {
                ABM_FRAME f = {};
                AbmFrameFromBytes(f, u.frame);
                if (u.u.dwImageSize) { EXPECT_TRUE(IsSafeBareFileName(f.szFile)); }
            }
            for (const auto &h : scan->html) EXPECT_TRUE(IsSafeUnitPath(h.path.c_str()));
        }
        probe.PutByte(at, good[at]);
        probe.PutChecksum(good, CalcCheckSum);
    }
    printf("[ figures ] .abm scan: %zu truncations refused, 3000 flips refused, %d of 3000 flips with a "
           "matching checksum accepted (settings and picture bytes)\n", good.size(), accepted);
    delete scan;
}

TEST(AbmTransferHostile, RefusedImportsLeaveTheBookshelfAsItWas)
{
    Shelf s;
    FullAlbum src(s);
    std::wstring path = Export(s, src.idx);
    const std::string good = ReadAll(path);
    int empty = s.AddAlbum(L"空", 6);
    ASSERT_EQ(LoadAlbumProfile(&Shelf::Album(empty), 0, 1, 0), 1);
    SaveAlbumProfile(&Shelf::Album(empty), 1, 0, 1);
    const auto before = Snapshot(s.data);
    const std::wstring probe = s.root / L"probe.abm";
    std::vector<std::string> files;
    // Cut at each boundary of the layout and inside each piece.
    std::vector<size_t> cuts = {8, 10248, 10248 + 916, good.size() / 2, good.size() - 4, good.size() - 1};
    for (size_t c : cuts) files.push_back(good.substr(0, c));
    std::mt19937 rng(7);
    for (int t = 0; t < 3; ++t) {
        std::string m = good;
        m[rng() % (m.size() - 4)] ^= 0x5A;
        files.push_back(m);
    }
    // A frame named outside the album, with a checksum that matches.
    {
        std::string m = good;
        const wchar_t evil[] = L"..\\..\\evil.exe";
        memcpy(&m[10248 + 36 + 4], evil, sizeof evil);
        FixChecksum(&m);
        files.push_back(m);
        std::string d = good;
        const wchar_t dev[] = L"CON.JPG";
        memset(&d[10248 + 36 + 4], 0, 520);
        memcpy(&d[10248 + 36 + 4], dev, sizeof dev);
        FixChecksum(&d);
        files.push_back(d);
    }
    testing_util::BoxAnswerer boxes(IDOK);
    for (size_t f = 0; f < files.size(); ++f) {
        WriteAll(probe, files[f]);
        auto with = Snapshot(s.data);
        for (int target : {-1, empty}) {
            int t = target;
            EXPECT_EQ(ImportAbmFile(nullptr, probe.c_str(), &t), 0) << f;
            EXPECT_EQ(g.nAbm, 2) << f;
            EXPECT_TRUE(Snapshot(s.data) == with) << f;
        }
    }
    DeleteFileW(probe.c_str());
    EXPECT_TRUE(Snapshot(s.data) == before);
    EXPECT_FALSE(Exists(s.root / L"evil.exe"));
}

TEST(AbmTransferHelpers, MarkersAcrossChunksAndBlocks)
{
    ScratchDir d(L"abm_io");
    std::string body(100, 'x');
    body.replace(10, 18, ">>>htmseparator<<<");
    body.replace(45, 18, ">>>htmseparator<<<");   // the later one counts
    body.replace(70, 18, ">>>bgmseparator<<<");   // straddles the 80-byte chunk
    WriteAll(d / L"m.bin", body);
    HANDLE h = CreateFileW((d / L"m.bin").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ABM_MARKER t[] = {{">>>htmseparator<<<", 9}, {">>>bgmseparator<<<", 9}, {">>>draseparator<<<", 9}};
    EXPECT_EQ(FindSectionMarkers(h, t, 3, 0, 80), 1);
    EXPECT_EQ(t[0].pos, 63u);
    EXPECT_EQ(t[1].pos, 88u);
    EXPECT_EQ(t[2].pos, 0u);
    CloseHandle(h);

    HANDLE out = CreateFileW((d / L"o.bin").c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD sum = 0;
    EXPECT_EQ(WriteFileBlock(nullptr, out, (d / L"missing").c_str(), &sum, TRUE), 1);
    EXPECT_EQ(WriteFileBlock(nullptr, out, (d / L"m.bin").c_str(), &sum, TRUE), 1);
    EXPECT_EQ(sum, CalcCheckSum(body.data(), 100) + 100);   // the length 100 as four bytes, then the bytes
    LARGE_INTEGER zero = {};
    SetFilePointerEx(out, zero, nullptr, FILE_BEGIN);
    {
        testing_util::BoxAnswerer boxes(IDOK);
        EXPECT_EQ(ReadBlockToFile(nullptr, out, (d / L"no\\such\\dir.bin").c_str(), 10), 0);
        auto texts = boxes.Finish();
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_NE(texts[0].find(L"ファイルの書き込みに失敗しました"), std::wstring::npos);
    }
    CloseHandle(out);

    LOGFONTA la = {};
    la.lfHeight = -12;
    strcpy(la.lfFaceName, "\x82\x6c\x82\x72 \x83\x53\x83\x56\x83\x62\x83\x4e");  // ＭＳ ゴシック in code page 932
    LOGFONTW lw = {};
    LogFontAToW(&la, &lw);
    EXPECT_EQ(lw.lfHeight, -12);
    if (GetACP() == 932) { EXPECT_STREQ(lw.lfFaceName, L"ＭＳ ゴシック"); }
    LogFontAToW(nullptr, &lw);   // nothing happens
}

// An export that no user started by hand (a copy dragged off the shelf, a plug-in's file, the
// size measured for the quality dialog) still tells that files of the album's folders could
// not be stored, as the backup command does.
TEST(AbmTransfer, AnExportWithoutTheSaveDialogTellsWhatItCouldNotStore)
{
    Shelf s;
    FullAlbum src(s);
    const std::wstring held = s.Folder(src.idx) + L"\\_HTML_\\index.htm";
    HANDLE h = CreateFileW(held.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    wchar_t path[MAX_PATH];
    wcscpy(path, (s.root / L"dragged.abm").c_str());
    testing_util::BoxAnswerer no(IDNO);
    EXPECT_EQ(ExportAlbumToFile(nullptr, path, &Shelf::Album(src.idx), 0, 0, 0), 1);
    const auto texts = no.Finish();
    CloseHandle(h);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_NE(texts[0].find(L"一部のファイルを保存できませんでした"), std::wstring::npos) << texts[0];
}

// A frame that links a picture outside the album carries the drawing beside that picture, and
// the import puts it beside the frame's picture.
TEST(AbmTransfer, ALinkedPictureTakesItsDrawingAlong)
{
    Shelf s;
    const int idx = s.AddAlbum(L"リンク", 6);
    const std::wstring outside = s.root / L"outside";
    CreateDirectoryW(outside.c_str(), nullptr);
    WriteAll(outside + L"\\P100.JPG", std::string("\xFF\xD8linked", 8));
    WriteAll(outside + L"\\P100.xls", "sheet-bytes");
    ABM_WND &a = Shelf::Album(idx);
    wcscpy(a.lpFrame[0].szFile, (outside + L"\\P100.JPG").c_str());
    a.lpFrame[0].nKind = ABM_KIND_LINK;
    const std::wstring path = Export(s, idx);
    const std::string b = ReadAll(path);
    EXPECT_EQ(std::wstring(reinterpret_cast<const wchar_t *>(&b[10248 + 28]), 3), L"xls");
    int target = -1;
    ASSERT_EQ(ImportAbmFile(nullptr, path.c_str(), &target), 1);
    EXPECT_EQ(ReadAll(s.Folder(target) + L"\\P100.JPG"), std::string("\xFF\xD8linked", 8));
    EXPECT_EQ(ReadAll(s.Folder(target) + L"\\P100.xls"), "sheet-bytes");
}

// A file whose first unit states a wrong length (its thumbnail, by that length, longer than
// its picture) fails its checksum; read anyway, the unit takes its length from the record
// length behind the six sizes, and every frame comes back whole.
TEST(AbmTransfer, AWrongFirstUnitLengthIsTakenFromItsRecordLength)
{
    Shelf s;
    const int idx = s.AddAlbum(L"長さ違い", 6);
    ABM_WND &a = Shelf::Album(idx);
    s.PutPicture(idx, 0, L"P001.JPG", std::string("\xFF\xD8" "first", 7));
    s.PutPicture(idx, 1, L"P002.JPG", std::string("\xFF\xD8" "second", 8));
    a.lpFrame[0].hImage = AllocPtr(5);
    memcpy(a.lpFrame[0].hImage, "THUMB", 5);
    const std::wstring path = Export(s, idx);
    std::string b = ReadAll(path);
    const size_t unit = 10248;
    ASSERT_EQ(U32(&b[unit + 32]), 884u + 5u) << "the record length of a unit without a drawing";
    const uint32_t wrong = U32(&b[unit]) + 4096;
    for (int k = 0; k < 4; ++k) b[unit + k] = char(wrong >> (8 * k));
    const std::wstring bad = s.root / L"wrong-length.abm";
    WriteAll(bad, b);

    testing_util::BoxAnswerer yes(IDYES);
    int target = -1;
    ASSERT_EQ(ImportAbmFile(nullptr, bad.c_str(), &target), 1);
    const auto texts = yes.Finish();
    ASSERT_EQ(texts.size(), 1u) << "only the question about the damaged file";
    EXPECT_EQ(texts[0].find(L"このアルバムのバックアップはどこかに壊れている部分があります。"), 0u) << texts[0];
    EXPECT_EQ(ReadAll(s.Folder(target) + L"\\P001.JPG"), std::string("\xFF\xD8" "first", 7));
    EXPECT_EQ(ReadAll(s.Folder(target) + L"\\P002.JPG"), std::string("\xFF\xD8" "second", 8));
}

// The same wrong first length on a unit that carries a drawing: the drawing's extension stands
// over the record length, so nothing tells where the unit ends. The frame loop ends there and
// no picture, drawing or later frame is taken from bytes that are not theirs.
TEST(AbmTransfer, AWrongFirstUnitLengthWithADrawingEndsTheFrames)
{
    Shelf s;
    const int idx = s.AddAlbum(L"長さ違い 図面", 6);
    ABM_WND &a = Shelf::Album(idx);
    s.PutPicture(idx, 0, L"P001.JPG", std::string("\xFF\xD8" "first", 7));
    WriteAll(s.Folder(idx) + L"\\P001.nsd", "drawing-bytes");
    s.PutPicture(idx, 1, L"P002.JPG", std::string("\xFF\xD8" "second", 8));
    a.lpFrame[0].hImage = AllocPtr(5);
    memcpy(a.lpFrame[0].hImage, "THUMB", 5);
    const std::wstring path = Export(s, idx);
    std::string b = ReadAll(path);
    const size_t unit = 10248;
    ASSERT_EQ(std::wstring(reinterpret_cast<const wchar_t *>(&b[unit + 28]), 3), L"nsd");
    // Still inside the file, so that the unit could be read with it.
    const uint32_t wrong = U32(&b[unit]) + 64;
    for (int k = 0; k < 4; ++k) b[unit + k] = char(wrong >> (8 * k));
    const std::wstring bad = s.root / L"wrong-length-drawing.abm";
    WriteAll(bad, b);

    testing_util::BoxAnswerer yes(IDYES);
    int target = -1;
    ImportAbmFile(nullptr, bad.c_str(), &target);
    yes.Finish();
    ASSERT_GE(target, 0);
    ASSERT_NE(target, idx);
    const auto after = Snapshot(s.Folder(target));
    for (const wchar_t *n : {L"P001.JPG", L"P001.nsd", L"P002.JPG"}) EXPECT_FALSE(after.count(n)) << n;
    ABM_WND &t = Shelf::Album(target);
    ASSERT_EQ(LoadAlbumProfile(&t, 0, 1, 0), 1);
    for (int i = 0; i < t.nNum; ++i) EXPECT_EQ(t.lpFrame[i].szFile[0], 0) << i;
}

// The same wrong first length where the record length behind the sizes is too short for the
// record itself: nothing tells where the unit ends, and the frame loop ends there instead of
// taking the picture from the wrong bytes.
TEST(AbmTransfer, AWrongFirstUnitLengthWithAShortRecordLengthEndsTheFrames)
{
    Shelf s;
    const int idx = s.AddAlbum(L"長さ違い 記録", 6);
    ABM_WND &a = Shelf::Album(idx);
    s.PutPicture(idx, 0, L"P001.JPG", std::string("\xFF\xD8" "first", 7));
    s.PutPicture(idx, 1, L"P002.JPG", std::string("\xFF\xD8" "second", 8));
    a.lpFrame[0].hImage = AllocPtr(5);
    memcpy(a.lpFrame[0].hImage, "THUMB", 5);
    const std::wstring path = Export(s, idx);
    std::string b = ReadAll(path);
    const size_t unit = 10248;
    ASSERT_EQ(U32(&b[unit + 32]), 884u + 5u);
    for (int k = 0; k < 4; ++k) b[unit + 32 + k] = char(uint32_t(100) >> (8 * k));
    const uint32_t wrong = U32(&b[unit]) + 64;
    for (int k = 0; k < 4; ++k) b[unit + k] = char(wrong >> (8 * k));
    const std::wstring bad = s.root / L"wrong-length-record.abm";
    WriteAll(bad, b);

    testing_util::BoxAnswerer yes(IDYES);
    int target = -1;
    ImportAbmFile(nullptr, bad.c_str(), &target);
    yes.Finish();
    ASSERT_GE(target, 0);
    ASSERT_NE(target, idx);
    const auto after = Snapshot(s.Folder(target));
    for (const wchar_t *n : {L"P001.JPG", L"P002.JPG"}) EXPECT_FALSE(after.count(n)) << n;
}

// A file whose album is a scrapbook gives the album its name, fonts and bookmarks but keeps the
// album's own settings: its zoom and its cover and shelf thumbnail frames stay.
TEST(AbmTransfer, AScrapbookKeepsItsOwnSettingsAndCoverFrames)
{
    Shelf s;
    const int idx = s.AddAlbum(L"スクラップブック 現場", 6);
    ABM_WND &a = Shelf::Album(idx);
    s.PutPicture(idx, 0, L"P001.JPG");
    s.PutPicture(idx, 3, L"P004.JPG");
    a.nZoom = 75;
    a.nCoverFrame = 3;
    a.nShelfThumbFrame = 3;
    wcscpy(a.bookmark[0].szText, L"着工前");
    const std::wstring path = Export(s, idx);
    int target = -1;
    ASSERT_EQ(ImportAbmFile(nullptr, path.c_str(), &target), 1);
    ABM_WND &b = Shelf::Album(target);
    ABM_WND defaults;
    InitAbmWnd(&defaults);
    EXPECT_STREQ(b.szName, L"スクラップブック 現場");
    EXPECT_STREQ(b.bookmark[0].szText, L"着工前");
    EXPECT_EQ(b.nZoom, defaults.nZoom);
    EXPECT_EQ(b.nCoverFrame, defaults.nCoverFrame);
    EXPECT_EQ(b.nShelfThumbFrame, defaults.nShelfThumbFrame);
    EXPECT_EQ(ReadAll(s.Folder(target) + L"\\P004.JPG"), ReadAll(s.Folder(idx) + L"\\P004.JPG"));
}
