/*
 * Exercises the folder, media, line-break and file-comparison helpers on real files in scratch
 * folders. Most tests run a table of inputs with expected results. The media copy tests are chains
 * of calls instead, because a copy that stops on a full medium leaves a resume point which the
 * next call picks up, so the order of their calls matters. They also replace the volume query, a
 * process-wide setting, through an object that must live as long as the test.
 */
#include <gtest/gtest.h>
#include "shared/caldrix/records_util.h"
#include "construction/records/fileutil_media.h"
#include "construction/records/media_size.h"
#include "construction/records/fileutil_paths.h"
#include "fileutil_fixture.h"
#include <winioctl.h>
#include <shlobj.h>

namespace {

// Data-folder tests refuse the temporary folder, so these folders live beside the tests.
struct LocalDir {
    std::wstring path;
    // TestExeFolder already ends in a backslash. A folder left by an earlier run is removed first,
    // because some cases depend on exactly what a folder holds.
    explicit LocalDir(const wchar_t *name) : path(TestExeFolder() + L"orvrec_" + name)
    {
        RemoveTree(path);
        CreateDirectoryW(path.c_str(), nullptr);
    }
    ~LocalDir() { RemoveTree(path); }
    std::wstring operator/(const std::wstring &part) const { return path + L"\\" + part; }
};

std::wstring Upper(std::wstring s)
{
    // Converts in place and takes the length without the closing null.
    CharUpperBuffW(s.data(), DWORD(s.size()));
    return s;
}

// 0 is a refusal, 1 goes to a folder with something in it and 2 to an empty one or one that does
// not exist yet. A set flag also refuses network shares and the documents folder. The flag is
// passed by address and may be null.
TEST(FolderChangeable, BookshelvesAndSystemFoldersAreRefused)
{
    LocalDir dir(L"changeable");
    CreateDirectoryW((dir / L"empty").c_str(), nullptr);
    CreateDirectoryW((dir / L"one").c_str(), nullptr);
    WriteBytes(dir / L"one\\a.txt", "a");
    CreateDirectoryW((dir / L"shelf").c_str(), nullptr);
    // An empty file is enough: its presence marks the folder, not its content. The subfolder made
    // next holds no such file and is refused because of its parent.
    WriteBytes(dir / L"shelf\\BksProf.dat", "");
    CreateDirectoryW((dir / L"shelf\\sub").c_str(), nullptr);
    CreateDirectoryW((dir / L"kouji").c_str(), nullptr);
    CreateDirectoryW((dir / L"kouji\\VURUD.XML").c_str(), nullptr);   // a folder, not the file
    wchar_t sysRoot[MAX_PATH], temp[MAX_PATH];
    GetEnvironmentVariableW(L"SystemRoot", sysRoot, MAX_PATH);
    GetTempPathW(MAX_PATH, temp);
    wchar_t docs[MAX_PATH] = {}, desktop[MAX_PATH] = {};
    SHGetFolderPathW(nullptr, CSIDL_PERSONAL, nullptr, 0, docs);
    SHGetFolderPathW(nullptr, CSIDL_DESKTOPDIRECTORY, nullptr, 0, desktop);
    int strict = 1, loose = 0;
    struct { std::wstring folder; const int *flag; int result; } cases[] = {
        {dir / L"empty", &loose, 2},
        {dir / L"one", &loose, 1},
        {dir / L"shelf", &loose, 0},
        {dir / L"shelf\\sub", &loose, 0},
        {Upper(dir / L"shelf\\sub"), nullptr, 0},
        {dir / L"kouji", &loose, 1},
        {L"C:\\", &loose, 1},
        {std::wstring(sysRoot) + L"\\data", &loose, 0},
        {Upper(std::wstring(sysRoot) + L"\\data"), &loose, 0},   // another letter case is the same folder
        {std::wstring(temp) + L"data", &loose, 0},
        {L"\\\\server\\share\\data", &strict, 0},
        {dir / L"empty", &strict, 2},
        {std::wstring(docs) + L"\\新しい本棚", &strict, 0},
        {std::wstring(docs) + L"\\新しい本棚", &loose, 2},
        {Upper(std::wstring(desktop)) + L"\\本棚", &loose, 0},
    };
    for (auto &c : cases) EXPECT_EQ(CheckFolderChangeable(c.folder.c_str(), c.flag), c.result) << c.folder;
}

// PHOTO passes although its photo.xml is in lower case, so letter case is free for the XML but not
// for the DTD. PHOTOS holds both files and fails on its name alone, and a trailing backslash is
// refused too.
TEST(PhotoFolder, NameXmlAndUpperCaseDtd)
{
    LocalDir dir(L"photo");
    for (const wchar_t *f : {L"PHOTO", L"PHOTOS", L"lower", L"Photo2"}) CreateDirectoryW((dir / f).c_str(), nullptr);
    WriteBytes(dir / L"PHOTO\\photo.xml", "x");
    WriteBytes(dir / L"PHOTO\\PHOTO05.DTD", "x");
    WriteBytes(dir / L"PHOTOS\\PHOTO.XML", "x");
    WriteBytes(dir / L"PHOTOS\\PHOTO05.DTD", "x");
    CreateDirectoryW((dir / L"lower\\photo").c_str(), nullptr);
    WriteBytes(dir / L"lower\\photo\\PHOTO.XML", "x");
    WriteBytes(dir / L"lower\\photo\\photo05.dtd", "x");
    struct { std::wstring folder; int result; } cases[] = {
        {dir / L"PHOTO", 1}, {dir / L"PHOTO\\", 0}, {dir / L"PHOTOS", 0}, {dir / L"lower\\photo", 0},
    };
    for (auto &c : cases) EXPECT_EQ(CheckPhotoFolder(c.folder.c_str()), c.result) << c.folder;
}

TEST(FolderSize, SumsTreesInSixtyFourBits)
{
    ScratchDir dir(L"size");
    WriteBytes(dir / L"a", std::string(1000, 'a'));
    CreateDirectoryW((dir / L"sub").c_str(), nullptr);
    WriteBytes(dir / L"sub\\b", std::string(24, 'b'));
    // 1000 + 24 bytes, the plain sum of the file lengths without rounding to clusters.
    EXPECT_EQ(GetFolderSize(dir.path.c_str()), 1024u);
    EXPECT_EQ(GetFolderSize((dir / L"a").c_str()), 1000u);
    EXPECT_EQ(GetFolderSize((dir / L"none").c_str()), 0u);
    // A sparse 5 GB file does not wrap.
    HANDLE h = CreateFileW((dir / L"sub\\big").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    DWORD ret;
    // Lets the file reach 5 GB in length without taking that much disk space.
    DeviceIoControl(h, FSCTL_SET_SPARSE, nullptr, 0, nullptr, 0, &ret, nullptr);
    LARGE_INTEGER five;
    five.QuadPart = 5ll << 30;
    bool sized = SetFilePointerEx(h, five, nullptr, FILE_BEGIN) && SetEndOfFile(h);
    CloseHandle(h);
    // 5 << 30 is 5,368,709,120; cut to 32 bits it would come out as 1,073,741,824. Where the file
    // system cannot make such a file, the check is left out.
    if (sized) { EXPECT_EQ(GetFolderSize(dir.path.c_str()), (5ull << 30) + 1024); }
}

TEST(PathParts, AppendFoldsDoubledBackslashes)
{
    struct { const wchar_t *path, *part, *result; } cases[] = {
        {L"C:\\data\\", L"a.xml", L"C:\\data\\a.xml"},
        {L"C:\\data", L"a.xml", L"C:\\data\\a.xml"},
        {L"\\\\server\\share", L"a", L"\\\\server\\share\\a"},
        {L"C:\\x\\\\", L"a", L"C:\\x\\\\a"},   // three in a row become two
    };
    for (auto &c : cases) {
        wchar_t buf[MAX_PATH];
        // The append works in place, so each case starts from a fresh copy in a buffer of full
        // size.
        wcscpy(buf, c.path);
        AppendPathPart(buf, MAX_PATH, c.part);
        // The two backslashes that open a server path must survive the folding.
        EXPECT_STREQ(buf, c.result) << c.path;
    }
}

// Every medium of these tests is a volume with 4,096-byte clusters, whatever Wine reports.
struct FourKClusters {
    // 8 sectors of 512 bytes make the 4,096-byte cluster that the expected kilobyte counts below
    // are worked out from.
    FourKClusters()
    {
        SetVolumeQueryForTests([](const wchar_t *, VolumeFacts *f) {
            f->hasRoot = true;
            f->totalKnown = true;
            f->totalBytes = 1ull << 30;
            f->geometryKnown = true;
            f->sectorsPerCluster = 8;
            f->bytesPerSector = 512;
            return true;
        });
    }
    // Ends the replacement even when a failed ASSERT leaves the test early, so later tests do not
    // see this volume.
    ~FourKClusters() { SetVolumeQueryForTests(nullptr); }
};

TEST(MediaSpace, XmlFilesOfTheFolderAndItsPhotoFolder)
{
    ScratchDir dir(L"xmlsize");
    // This file and the next are both 100 bytes long, yet the expected sum has a single term for
    // that size: 100 + 100 + 1024 = 1,224. Just one of the two is counted.
    WriteBytes(dir / L"INDEX_C.XML", std::string(100, 'x'));
    WriteBytes(dir / L"a.b.xml", std::string(100, 'x'));
    WriteBytes(dir / L"note.txt", std::string(100, 'x'));
    CreateDirectoryW((dir / L"PHOTO").c_str(), nullptr);
    WriteBytes(dir / L"PHOTO\\PHOTO05.DTD", std::string(5000, 'x'));
    WriteBytes(dir / L"PHOTO\\PHOTO05.XSL", std::string(4096, 'x'));
    CreateDirectoryW((dir / L"OTHRS").c_str(), nullptr);
    // Must not appear in the sum, since of the subfolders only PHOTO is looked into.
    WriteBytes(dir / L"OTHRS\\OTHRS.XML", std::string(100, 'x'));
    // size + size mod cluster + 1,024: the medium rule, not whole clusters.
    EXPECT_EQ(GetXmlFilesSize(dir.path.c_str(), 4096), (100u + 100 + 1024) + (5000 + 904 + 1024) + (4096 + 0 + 1024));
    // A cluster size of zero gives 0 instead of a division by zero.
    EXPECT_EQ(GetXmlFilesSize(dir.path.c_str(), 0), 0u);
}

bool Exists(const std::wstring &p) { return GetFileAttributesW(p.c_str()) != INVALID_FILE_ATTRIBUTES; }

// The other-deliverable copy starts every medium with its own total, as these tests do.
TEST(MediaCopy, ResumesOnTheNextMedium)
{
    FourKClusters clusters;
    ScratchDir src(L"mediasrc"), m1(L"medium1"), m2(L"medium2"), m3(L"medium3");
    for (const wchar_t *f : {L"1.jpg", L"2.jpg", L"3.jpg"}) WriteBytes(src / f, std::string(600 * 1024, 'p'));
    uint32_t used = 0;
    // The limit of 1 means 1,024 KB. Each file counts 614,400 / 1024 + 1 = 601 KB, with no
    // remainder as it fills whole clusters, so a second one would make 1,202 and has to wait.
    ASSERT_EQ(CopyFolderToMedia(src.path.c_str(), m1.path.c_str(), 1, &used), kMediaFull);
    EXPECT_EQ(used, 601u);  // the 600 KB file that opens the next medium, with its extra kilobyte
    EXPECT_TRUE(Exists(m1 / L"1.jpg"));
    EXPECT_FALSE(Exists(m1 / L"2.jpg"));
    // On a full medium the count comes back already holding the waiting file. Keeping it would
    // count that file twice, 601 + 601, and nothing would fit.
    used = 0;
    ASSERT_EQ(CopyFolderToMedia(src.path.c_str(), m2.path.c_str(), 1, &used), kMediaFull);
    EXPECT_FALSE(Exists(m2 / L"1.jpg"));
    EXPECT_TRUE(Exists(m2 / L"2.jpg"));
    used = 0;
    ASSERT_EQ(CopyFolderToMedia(src.path.c_str(), m3.path.c_str(), 1, &used), kMediaCopyDone);
    EXPECT_TRUE(Exists(m3 / L"3.jpg"));
    EXPECT_EQ(used, 601u);
}

TEST(MediaCopy, CountsTheSameKilobytesAsTheEstimate)
{
    FourKClusters clusters;
    ScratchDir src(L"mediarule"), m1(L"mediarule1"), m2(L"mediarule2");
    // 6,000 bytes take (6000 + 1904) / 1024 + 1 = 8 KB, a whole-cluster rounding would give 9.
    for (int i = 0; i < 4; ++i) WriteBytes(src / (L"f" + std::to_wstring(i) + L".jpg"), std::string(6000, 'r'));
    // Four files of 8 KB need 32. From 992 they end at exactly 1,024. From 993 the first three
    // reach 1,017 and the fourth would make 1,025, so it waits and the count becomes its own 8 KB.
    struct { uint32_t usedBefore; int result; uint32_t usedAfter; } cases[] = {
        {1024 - 32, kMediaCopyDone, 1024},  // exactly filling the medium stays on it
        {1024 - 31, kMediaFull, 8},         // one kilobyte less room: the last file moves on
    };
    for (const auto &c : cases) {
        // Both cases copy the same tree and each has to begin at its first file, whatever resume
        // point is left.
        ResetCopyFolderToMedia();
        uint32_t used = c.usedBefore;
        // The second case copies over files that the first one left on this medium, which must not
        // count as a failure.
        EXPECT_EQ(CopyFolderToMedia(src.path.c_str(), m1.path.c_str(), 1, &used), c.result) << c.usedBefore;
        EXPECT_EQ(used, c.usedAfter) << c.usedBefore;
    }
    // The resumed copy goes on with the file that did not fit, counted on the new medium.
    uint32_t used = 0;
    // Depends on the full-medium case being last in the table, as its resume point is used here.
    EXPECT_EQ(CopyFolderToMedia(src.path.c_str(), m2.path.c_str(), 1, &used), kMediaCopyDone);
    EXPECT_EQ(used, 8u);
    EXPECT_TRUE(Exists(m2 / L"f3.jpg"));
    EXPECT_FALSE(Exists(m2 / L"f2.jpg"));
}

TEST(MediaCopy, ResumeEntersTheSubfolderOfTheResumeFile)
{
    FourKClusters clusters;
    ScratchDir src(L"mediasub"), m1(L"mediasub1"), m2(L"mediasub2");
    // Entries are listed in name order: a.jpg, b (folder: 1.jpg, 2.jpg), c.jpg.
    WriteBytes(src / L"a.jpg", std::string(400 * 1024, 'a'));
    CreateDirectoryW((src / L"b").c_str(), nullptr);
    WriteBytes(src / L"b\\1.jpg", std::string(400 * 1024, '1'));
    WriteBytes(src / L"b\\2.jpg", std::string(400 * 1024, '2'));
    WriteBytes(src / L"c.jpg", std::string(100 * 1024, 'c'));
    uint32_t used = 0;
    // a.jpg and b\1.jpg take 401 KB each, 802 together; b\2.jpg would make 1,203. The copy
    // therefore stops inside the subfolder, not between two entries of the top folder.
    ASSERT_EQ(CopyFolderToMedia(src.path.c_str(), m1.path.c_str(), 1, &used), kMediaFull);
    EXPECT_TRUE(Exists(m1 / L"b\\1.jpg"));
    used = 0;
    ASSERT_EQ(CopyFolderToMedia(src.path.c_str(), m2.path.c_str(), 1, &used), kMediaCopyDone);
    EXPECT_FALSE(Exists(m2 / L"a.jpg"));
    EXPECT_FALSE(Exists(m2 / L"b\\1.jpg"));
    // The new medium starts empty, so the resumed copy has to create the subfolder again before it
    // can place this file.
    EXPECT_TRUE(Exists(m2 / L"b\\2.jpg"));
    EXPECT_TRUE(Exists(m2 / L"c.jpg"));
    EXPECT_EQ(used, 401u + 101u);
}

TEST(MediaCopy, TooLargeAndFailedCopiesAreReported)
{
    FourKClusters clusters;
    ScratchDir src(L"mediabig"), m(L"mediabig1");
    WriteBytes(src / L"big.jpg", std::string(1100 * 1024, 'b'));
    uint32_t used = 0;
    // The file counts 1,101 KB, more than the 1,024 of an empty medium. Changing the medium would
    // not help, hence a result of its own instead of kMediaFull.
    EXPECT_EQ(CopyFolderToMedia(src.path.c_str(), m.path.c_str(), 1, &used), kMediaFileTooLarge);
    // No resume point is left: the same tree starts from its first file again.
    WriteBytes(src / L"a.jpg", std::string(10, 'a'));
    used = 0;
    EXPECT_EQ(CopyFolderToMedia(src.path.c_str(), m.path.c_str(), 1, &used), kMediaFileTooLarge);
    // a.jpg sorts before big.jpg, so its arrival shows that the second call began at the start of
    // the tree.
    EXPECT_TRUE(Exists(m / L"a.jpg"));
    ScratchDir src2(L"mediafail");
    WriteBytes(src2 / L"x.jpg", "x");
    used = 0;
    // A destination folder that does not exist is an error and is not created.
    EXPECT_EQ(CopyFolderToMedia(src2.path.c_str(), (m / L"no\\such\\folder").c_str(), 1, &used), kMediaCopyFailed);
    // A source folder that does not exist counts as nothing to copy, which is success.
    EXPECT_EQ(CopyFolderToMedia((src2 / L"missing").c_str(), m.path.c_str(), 1, &used), kMediaCopyDone);
}

TEST(LineBreaks, NormalisedToCrLf)
{
    ScratchDir dir(L"crlf");
    // LF followed by CR is one break, while two CRs are two. UTF-16 text with a little-endian mark
    // is converted by character. The big-endian case states its length of 6 because the text
    // contains zero bytes, which would otherwise end it early.
    struct { std::string in, out; } cases[] = {
        {"a\nb\rc\r\n", "a\r\nb\r\nc\r\n"},
        {"x\n", "x\r\n"},
        {"x\n\ry", "x\r\ny"},
        {"x\r\ry", "x\r\n\r\ny"},
        {Utf16Bytes(L"一\n二\r"), Utf16Bytes(L"一\r\n二\r\n")},
        {std::string("\xFE\xFF\0a\0\n", 6), std::string("\xFE\xFF\0a\0\n", 6)},  // big-endian text passes
    };
    for (auto &c : cases) {
        std::wstring f = dir / L"t.txt";
        WriteBytes(f, c.in);
        EXPECT_TRUE(ConvertFileCRLF(f.c_str(), 1));
        EXPECT_EQ(ReadBytes(f), c.out);
    }
    std::wstring f = dir / L"t.txt";
    WriteBytes(f, "a\n");
    // With the flag at 0 the call reports false and leaves the file alone.
    EXPECT_FALSE(ConvertFileCRLF(f.c_str(), 0));
    EXPECT_EQ(ReadBytes(f), "a\n");
    EXPECT_FALSE(ConvertFileCRLF((dir / L"none").c_str(), 1));
    EXPECT_FALSE(ConvertFileCRLF(nullptr, 1));
}

TEST(LineBreaks, FailedReplacementKeepsTheOldFile)
{
    ScratchDir dir(L"crlfheld");
    std::wstring f = dir / L"memo.txt";
    std::string old = "one\ntwo\nthree\n";
    WriteBytes(f, old);
    // Another program reads the file and allows no one to replace it.
    HANDLE held = CreateFileW(f.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    // The holder lets others read but not write or delete, so the text can be converted and only
    // the replacement fails.
    EXPECT_FALSE(ConvertFileCRLF(f.c_str(), 1));
    CloseHandle(held);
    EXPECT_EQ(ReadBytes(f), old);
    WIN32_FIND_DATAW fd;
    HANDLE find = FindFirstFileW((dir / L"*").c_str(), &fd);
    ASSERT_NE(find, INVALID_HANDLE_VALUE);
    std::vector<std::wstring> names;
    do {
        // The two entries for the folder itself and its parent are no leftovers.
        if (wcscmp(fd.cFileName, L".") && wcscmp(fd.cFileName, L"..")) names.push_back(fd.cFileName);
    } while (FindNextFileW(find, &fd));
    FindClose(find);
    EXPECT_EQ(names, std::vector<std::wstring>{L"memo.txt"});   // nothing is left beside it
    // The same call succeeds once the handle is closed, so the open handle was the cause of the
    // failure.
    EXPECT_TRUE(ConvertFileCRLF(f.c_str(), 1));
    EXPECT_EQ(ReadBytes(f), "one\r\ntwo\r\nthree\r\n");
}

TEST(FileCheck, SameSizeAndSecond)
{
    ScratchDir dir(L"filecheck");
    std::wstring a = dir / L"a", b = dir / L"b", c = dir / L"c";
    WriteBytes(a, "12345");
    WriteBytes(b, "54321");
    WriteBytes(c, "123456");
    FILETIME t = {0x12345678, 0x01D00000};
    // One time for all three files, so that a and c differ only in size, while a and b differ only
    // in content.
    for (const std::wstring &p : {a, b, c}) {
        HANDLE h = CreateFileW(p.c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr, OPEN_EXISTING, 0, nullptr);
        SetFileTime(h, nullptr, nullptr, &t);
        CloseHandle(h);
    }
    // Content is not compared: "12345" and "54321" count as the same file.
    EXPECT_EQ(KZFileCheck(a.c_str(), b.c_str()), 1);
    EXPECT_EQ(KZFileCheck(a.c_str(), c.c_str()), 0);
    EXPECT_EQ(KZFileCheck(a.c_str(), (dir / L"none").c_str()), 0);
    // 20,000,000 units of 100 ns are two seconds. The low half stays far below its 32-bit limit,
    // so no carry into the high half is needed.
    FILETIME later = {t.dwLowDateTime + 20000000, t.dwHighDateTime};
    HANDLE h = CreateFileW(b.c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    SetFileTime(h, nullptr, nullptr, &later);
    CloseHandle(h);
    EXPECT_EQ(KZFileCheck(a.c_str(), b.c_str()), 0);
    // Folders are found as files are: equal times give 1.
    std::wstring d1 = dir / L"d1", d2 = dir / L"d2";
    CreateDirectoryW(d1.c_str(), nullptr);
    CreateDirectoryW(d2.c_str(), nullptr);
    auto setFolderTime = [](const std::wstring &p, const FILETIME &ft) {
        // A folder can only be opened as a handle with FILE_FLAG_BACKUP_SEMANTICS.
        HANDLE d = CreateFileW(p.c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                               OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
        ASSERT_NE(d, INVALID_HANDLE_VALUE);
        SetFileTime(d, nullptr, nullptr, &ft);
        CloseHandle(d);
    };
    setFolderTime(d1, t);
    setFolderTime(d2, t);
    EXPECT_EQ(KZFileCheck(d1.c_str(), d2.c_str()), 1);
    EXPECT_EQ(KZFileCheck(d1.c_str(), (dir / L"none").c_str()), 0);
    setFolderTime(d2, later);
    EXPECT_EQ(KZFileCheck(d1.c_str(), d2.c_str()), 0);
    EXPECT_EQ(KZFileCheck(L"", a.c_str()), 0);
    EXPECT_EQ(KZFileCheck(nullptr, a.c_str()), 0);
    EXPECT_EQ(KXPhotoSizeGet(c.c_str()), 6u);
    HANDLE held = CreateFileW(c.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    // A size of 0 can therefore mean a file that could not be opened, not only an empty one.
    EXPECT_EQ(KXPhotoSizeGet(c.c_str()), 0u);   // another program holds it
    CloseHandle(held);
}

} // namespace
