// Photo and drawing copy onto the media, medium after medium.
#include "media_fixture.h"
#include "shared/caldrix/delivery_media.h"
#include "construction/delivery_out/media/media_paths.h"
#include "platform/Corvell/image_checks.h"
#include "shared/testing/scratch.h"

using namespace media_test;

namespace {

// Runs KXmlFileCopy on a small photo database and real files, then checks what lies on disk. A
// test adds photo and drawing rows, builds folders that stand for media with MakeMedium, and
// passes the same row counter to successive calls, which is how a copy resumes on the next medium.
// Most checks compare three things: the result code, the counter and the files in PIC and DRA. A
// capacity argument of 1 means 1,024 KB, and each file takes its size plus 1 KB.
struct Medium {
    std::wstring folder, photo, pic, dra;
};

Medium MakeMedium(const ScratchDir &root, int n)
{
    Medium m;
    m.folder = root / (L"DISK" + std::to_wstring(n));
    m.photo = m.folder + L"\\PHOTO";
    m.pic = m.photo + L"\\PIC";
    m.dra = m.photo + L"\\DRA";
    // Parents come first in the list because CreateDirectoryW makes only the last level of a path.
    for (const std::wstring *p : {&m.folder, &m.photo, &m.pic, &m.dra}) CreateDirectoryW(p->c_str(), nullptr);
    return m;
}

// Counts the files directly in the folder; subfolders are neither counted nor entered. A folder
// that cannot be searched gives 0.
int CountFiles(const std::wstring &folder)
{
    int n = 0;
    WIN32_FIND_DATAW fd;
    HANDLE h = FindFirstFileW((folder + L"\\*").c_str(), &fd);
    if (h == INVALID_HANDLE_VALUE) return 0;
    do
        if (!(fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) ++n;
    while (FindNextFileW(h, &fd));
    FindClose(h);
    return n;
}

} // namespace

struct MediaCopyTest : DeliveryFixture {
    ScratchDir out{L"media_out"};
    // A source picture of `kb` kilobytes on the medium (S + 1 with 1,024-byte clusters).
    std::wstring Picture(const std::wstring &name, int kb)
    {
        std::wstring p = files / name;
        // One kilobyte less than asked for, because the medium adds it back: Picture(name, 300)
        // writes 299 * 1024 bytes and takes up 300 KB.
        MakeFile(p, size_t(kb - 1) * 1024);
        return p;
    }
};

TEST_F(MediaCopyTest, EachMediumTakesItsOwnPhotosAndTheNextCallResumes)
{
    for (int i = 1; i <= 3; ++i) {
        std::wstring name = L"P" + SerialText(i) + L".JPG";
        // The last value is the medium number of the row: 0, 0, 1. All three photos would fit one
        // medium (about 900 of 1,024 KB), so the split tested here comes from that number and not
        // from lack of space.
        AddPhoto({i, name, L"x.jpg", Picture(L"src" + std::to_wstring(i) + L".jpg", 300), 299 * 1024, i < 3 ? 0 : 1});
    }
    int rows = 0;
    Medium m1 = MakeMedium(out, 1);
    // The first argument is the caller's progress target and changes nothing.
    EXPECT_EQ(KXmlFileCopy(1, 1, m1.folder.c_str(), m1.photo.c_str(), 1, &rows), KXFILECOPY_NEXT_MEDIUM);
    EXPECT_EQ(rows, 2);
    EXPECT_EQ(ReadOutputInt(L"OPTION", L"diskNo", -1), 1) << "the number of the row that belongs to the next medium";
    EXPECT_TRUE(FileExists(m1.pic + L"\\P0000001.JPG"));
    EXPECT_TRUE(FileExists(m1.pic + L"\\P0000002.JPG"));
    EXPECT_FALSE(FileExists(m1.pic + L"\\P0000003.JPG"));

    // rows still holds 2 from the first call, so this one starts at the third photo. It goes on
    // counting over all media, hence 3 at the end although only one file is copied.
    Medium m2 = MakeMedium(out, 2);
    EXPECT_EQ(KXmlFileCopy(1000, 1, m2.folder.c_str(), m2.photo.c_str(), 1, &rows), KXFILECOPY_FINISHED);
    EXPECT_EQ(rows, 3);
    EXPECT_EQ(CountFiles(m2.pic), 1);
    EXPECT_TRUE(FileExists(m2.pic + L"\\P0000003.JPG"));
}

TEST_F(MediaCopyTest, AFullMediumTakesBackTheWholeGroupAndTheNextMediumReceivesItAgain)
{
    AddPhoto({1, L"P0000001.JPG", L"a.jpg", Picture(L"a.jpg", 400), 0});
    AddPhoto({2, L"P0000002.JPG", L"b.jpg", Picture(L"b.jpg", 300), 0});
    // A reduced drawing is moved onto the medium; it must survive the roll-back.
    std::wstring reducedTemp = Picture(L"d1_reduced.jpg", 100);
    // The reduced copy of 100 KB is what goes onto the medium, not the 200 KB source.
    AddDrawing({2, 1, L"D0000001.JPG", L"d1.jpg", Picture(L"d1.jpg", 200), 0, reducedTemp, true});
    AddDrawing({2, 2, L"D0000002.JPG", L"d2.jpg", Picture(L"d2.jpg", 300), 0});

    int rows = 0;
    Medium m1 = MakeMedium(out, 1);
    // 1 + 400 + 300 + 100 fits; the second drawing (300 more) does not.
    EXPECT_EQ(KXmlFileCopy(0, 1, m1.folder.c_str(), m1.photo.c_str(), 1, &rows), KXFILECOPY_NEXT_MEDIUM);
    // Rows are counted per drawing: the first photo is row 0, and the second photo with its two
    // drawings is rows 1 and 2. Going back to 1 repeats the whole group, so a photo and its
    // drawings never end up on different media.
    EXPECT_EQ(rows, 1) << "the copy resumes at the first row of the photo that did not fit";
    EXPECT_EQ(CountFiles(m1.pic), 1);
    EXPECT_EQ(CountFiles(m1.dra), 0);
    EXPECT_TRUE(FileExists(reducedTemp));

    Medium m2 = MakeMedium(out, 2);
    EXPECT_EQ(KXmlFileCopy(0, 1, m2.folder.c_str(), m2.photo.c_str(), 1, &rows), KXFILECOPY_FINISHED);
    EXPECT_EQ(rows, 3);
    EXPECT_TRUE(FileExists(m2.pic + L"\\P0000002.JPG"));
    EXPECT_TRUE(FileExists(m2.dra + L"\\D0000001.JPG"));
    EXPECT_TRUE(FileExists(m2.dra + L"\\D0000002.JPG"));
    // The source drawing would have 199 * 1024 bytes, so the size tells which of the two files
    // arrived.
    EXPECT_EQ(testing_util::ReadBytes(m2.dra + L"\\D0000001.JPG").size(), 99u * 1024) << "the reduced copy is delivered";
    EXPECT_FALSE(FileExists(reducedTemp)) << "a delivered reduced copy is moved";
}

TEST_F(MediaCopyTest, DeliveredNamesExtensionsAndDrawingsSharedOnAMedium)
{
    std::wstring reducedTemp = Picture(L"c_small.tif", 10);
    AddPhoto({1, L"P0000001.jpeg", L"a.jpeg", Picture(L"a.jpeg", 10), 0});
    AddPhoto({2, L"P0000002.JPEG", L"b.JPEG", Picture(L"b.jpeg", 10), 0});
    AddPhoto({3, L"P0000003.TIF", L"c.tif", Picture(L"c.tif", 20), 0, 0, reducedTemp, true});
    AddDrawing({1, 1, L"D0000001.tiff", L"d.tiff", Picture(L"d.tiff", 10), 0});
    // Shares its delivered name and source with the drawing of the first photo, so it makes a row
    // but no second file.
    AddDrawing({2, 1, L"D0000001.tiff", L"d.tiff", files / L"d.tiff", 0});  // the same drawing again
    AddDrawing({2, 2, L"D0000002.jpg", L"e.jpg", Picture(L"e.jpg", 10), 0});

    int rows = 0;
    Medium m = MakeMedium(out, 1);
    EXPECT_EQ(KXmlFileCopy(0, 1, m.folder.c_str(), m.photo.c_str(), 1, &rows), KXFILECOPY_FINISHED);
    // One row for the first photo, two for the second with its two drawings, and one for the
    // third, which has none.
    EXPECT_EQ(rows, 4);
    // Extensions are delivered in capitals, with .jpeg shortened to .JPG and .tiff to .TIF, while
    // .JPEG already in capitals keeps its four letters.
    struct Expect {
        std::wstring path;
        bool present;
    } expected[] = {
        {m.pic + L"\\P0000001.JPG", true},   {m.pic + L"\\P0000002.JPEG", true},
        {m.pic + L"\\P0000003.TIF", true},   {m.dra + L"\\D0000001.TIF", true},
        {m.dra + L"\\D0000002.JPG", true},
    };
    for (const Expect &e : expected) EXPECT_EQ(FileExists(e.path), e.present) << std::string(e.path.begin(), e.path.end());
    EXPECT_EQ(CountFiles(m.pic), 3);
    EXPECT_EQ(CountFiles(m.dra), 2);
    EXPECT_EQ(testing_util::ReadBytes(m.pic + L"\\P0000003.TIF").size(), 9u * 1024);
    EXPECT_FALSE(FileExists(reducedTemp));
}

// A delivered photo is the source's bytes with its last write time and its read-only mark, a
// reserved frame's placeholder goes onto no medium, and an empty photo is delivered empty.
TEST_F(MediaCopyTest, DeliveredPhotosKeepTheirBytesAndTimeAndPlaceholdersStayBehind)
{
    std::wstring a = files / L"a.jpg", empty = files / L"empty.jpg", frame = files / L"frame.jpg";
    std::string bytes(3 << 20, '\0');
    // i * 7 alone repeats after 256 bytes, so every 4,096-byte block would look the same. Adding i
    // >> 12 makes neighbouring blocks differ, and a block written in the wrong place shows up in
    // the comparison.
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = char(i * 7 + (i >> 12));
    testing_util::WriteString(a, bytes);
    testing_util::WriteString(empty, "");
    ASSERT_TRUE(CreateReserveImageFile(frame.c_str()));
    FILETIME when{0x12345600, 0x01D00000};
    HANDLE h = CreateFileW(a.c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    ASSERT_TRUE(SetFileTime(h, nullptr, nullptr, &when));
    CloseHandle(h);
    SetFileAttributesW(a.c_str(), FILE_ATTRIBUTE_READONLY);
    AddPhoto({1, L"P0000001.JPG", L"a.jpg", a, 3 << 20, 0});
    // The row records a size of 699 KB, yet what keeps the file off the medium is that it is a
    // placeholder, not its size.
    AddPhoto({2, L"P0000002.JPG", L"frame.jpg", frame, 699 * 1024LL, 0});
    AddPhoto({3, L"P0000003.JPG", L"empty.jpg", empty, 0, 0});
    Medium m = MakeMedium(out, 1);
    int rows = 0;
    // A capacity of 100 MB, because the first photo alone has 3 MB.
    EXPECT_EQ(KXmlFileCopy(0, 100, m.folder.c_str(), m.photo.c_str(), 1, &rows), KXFILECOPY_FINISHED);
    // The placeholder's row counts as done although no file is made for it.
    EXPECT_EQ(rows, 3);
    const std::wstring delivered = m.pic + L"\\P0000001.JPG";
    EXPECT_TRUE(testing_util::ReadString(delivered) == bytes);
    WIN32_FILE_ATTRIBUTE_DATA fa{};
    ASSERT_TRUE(GetFileAttributesExW(delivered.c_str(), GetFileExInfoStandard, &fa));
    EXPECT_EQ(CompareFileTime(&fa.ftLastWriteTime, &when), 0);
    EXPECT_TRUE(fa.dwFileAttributes & FILE_ATTRIBUTE_READONLY);
    // DeleteFileW refuses a read-only file, so the mark is taken off both the delivered photo and
    // its source before the scratch folders are cleared.
    SetFileAttributesW(delivered.c_str(), FILE_ATTRIBUTE_NORMAL);
    SetFileAttributesW(a.c_str(), FILE_ATTRIBUTE_NORMAL);
    EXPECT_FALSE(FileExists(m.pic + L"\\P0000002.JPG"));
    EXPECT_TRUE(FileExists(m.pic + L"\\P0000003.JPG"));
    EXPECT_EQ(testing_util::ReadString(m.pic + L"\\P0000003.JPG"), "");
}

TEST_F(MediaCopyTest, AFileThatCannotBeDeliveredIsReportedAndNotCounted)
{
    struct Case {
        const char *what;
        std::wstring photoName, japaneseName, photoPath, drawingPath;
        int photoType;
    };
    // In each case the first photo is good and the second one fails. Type 2 delivers under the
    // photo's own name, where the last part of "album\.." is ".." and cannot name a file.
    const Case cases[] = {
        {"missing photo", L"P0000002.JPG", L"b.jpg", files / L"gone.jpg", L"", 1},
        {"missing drawing", L"P0000002.JPG", L"b.jpg", files / L"b.jpg", files / L"gone_d.jpg", 1},
        {"own name that is no file name", L"P0000002.JPG", L"album\\..", files / L"b.jpg", L"", 2},
    };
    Picture(L"b.jpg", 10);
    for (const Case &c : cases) {
        // Rows and the temporary G_OUTPUTXML.dat are removed so that no case sees what the one
        // before it left.
        Exec(L"delete from 写真ファイル情報");
        Exec(L"delete from 付加情報");
        DeleteFileW(TempFilePath(L"G_OUTPUTXML.dat").c_str());
        AddPhoto({1, L"P0000001.JPG", L"a.jpg", Picture(L"a.jpg", 10), 0});
        AddPhoto({2, c.photoName, c.japaneseName, c.photoPath, 0});
        if (!c.drawingPath.empty()) AddDrawing({2, 1, L"D0000001.JPG", L"d.jpg", c.drawingPath, 0});
        ScratchDir root(L"media_fail");
        Medium m = MakeMedium(root, 1);
        int rows = 0;
        EXPECT_EQ(KXmlFileCopy(0, 1, m.folder.c_str(), m.photo.c_str(), c.photoType, &rows), KXFILECOPY_COPY_FAILED)
            << c.what;
        // With the missing drawing the photo itself could be copied, but it comes off again with
        // its group, so the counter stays behind the first photo.
        EXPECT_EQ(rows, 1) << c.what;
        EXPECT_EQ(CountFiles(m.pic), 1) << c.what << ": only the photo before it stays";
        EXPECT_EQ(CountFiles(m.dra), 0) << c.what;
    }
}

TEST_F(MediaCopyTest, OwnNamesLandInThePhotoFolderUnderTheirLastPart)
{
    AddPhoto({1, L"P0000001.JPG", L"album one\\first shot.jpg", Picture(L"a.jpg", 10), 0});
    // Only the part after the last backslash is used, so the steps upward have no effect, and the
    // colon, which a file name may not hold, becomes an underscore.
    AddPhoto({2, L"P0000002.JPG", L"..\\..\\second: shot.jpg", Picture(L"b.jpg", 10), 0});
    Medium m = MakeMedium(out, 1);
    int rows = 0;
    EXPECT_EQ(KXmlFileCopy(0, 1, m.folder.c_str(), m.photo.c_str(), 2, &rows), KXFILECOPY_FINISHED);
    EXPECT_TRUE(FileExists(m.pic + L"\\first shot.JPG"));
    EXPECT_TRUE(FileExists(m.pic + L"\\second_ shot.JPG"));
    EXPECT_EQ(CountFiles(m.pic), 2);
    // The PHOTO folder inside does not count, as CountFiles looks at files only.
    EXPECT_EQ(CountFiles(m.folder), 0) << "nothing above the photo folder";
}

TEST_F(MediaCopyTest, APhotoLargerThanAMediumGivesTwoAndADatabaseErrorItsOwnResult)
{
    // 1,100 KB is more than an empty medium's 1,024 KB, so another medium would not help and the
    // result must differ from the one that asks for the next.
    AddPhoto({1, L"P0000001.JPG", L"a.jpg", Picture(L"a.jpg", 1100), 0});
    Medium m = MakeMedium(out, 1);
    int rows = 0;
    EXPECT_EQ(KXmlFileCopy(0, 1, m.folder.c_str(), m.photo.c_str(), 1, &rows), KXFILECOPY_TOO_LARGE);
    EXPECT_EQ(rows, 0);
    EXPECT_EQ(CountFiles(m.pic), 0);

    // Without its database file the next call cannot open the database, which brings about the
    // error result.
    DeleteFileW(db.c_str());
    DaoErrorBoxCloser closer;
    EXPECT_EQ(KXmlFileCopy(0, 1, m.folder.c_str(), m.photo.c_str(), 1, &rows), KXFILECOPY_DB_ERROR)
        << "not the result of a full medium, which would have the caller open media without end";
    EXPECT_EQ(rows, 0);
}

TEST_F(MediaCopyTest, PathKinds)
{
    std::wstring file = files / L"f.txt";
    MakeFile(file, 3);
    // A trailing backslash does not change the answer: a file stays a file and a missing name
    // stays missing. The empty string and null count as missing too.
    const struct {
        std::wstring path;
        int kind;
    } cases[] = {
        {L"C:\\", kPathFolder}, {files.path + L"\\", kPathFolder}, {files.path, kPathFolder}, {file, kPathFile},
        {file + L"\\", kPathFile}, {L"x", kPathMissing}, {L"", kPathMissing}, {files / L"none", kPathMissing},
        {files / L"none\\", kPathMissing},
    };
    for (const auto &c : cases) EXPECT_EQ(GetPathKind(c.path.c_str()), c.kind) << std::string(c.path.begin(), c.path.end());
    EXPECT_EQ(GetPathKind(nullptr), kPathMissing);
}

// The copy takes the media count's answer for a reserved frame's placeholder, and every count
// looks afresh: a frame that got its picture after one output is delivered by the next.
TEST_F(MediaCopyTest, AFrameGivenItsPictureAfterAnOutputIsDeliveredByTheNext)
{
    const std::wstring a = Picture(L"a.jpg", 10), frame = files / L"frame.jpg";
    ASSERT_TRUE(CreateReserveImageFile(frame.c_str()));
    AddPhoto({1, L"P0000001.JPG", L"a.jpg", a, 10 * 1024, 0});
    AddPhoto({2, L"P0000002.JPG", L"frame.jpg", frame, 10 * 1024, 0});
    // The first pass meets the placeholder and the second the picture copied over it at the end of
    // the first. The rows stay the same, so only a new look at the file can tell the two apart.
    for (int output = 1; output <= 2; ++output) {
        // Must run before each copy, since the copy relies on this count's answer about
        // placeholders. An answer kept from the first pass would leave the frame out of the
        // second.
        ASSERT_EQ(KXMediaCount(100, 3, KXMEDIA_OUTPUT_FOLDER), 1) << output;
        ScratchDir root(L"media_again");
        Medium m = MakeMedium(root, 1);
        int rows = 0;
        EXPECT_EQ(KXmlFileCopy(0, 100, m.folder.c_str(), m.photo.c_str(), 1, &rows), KXFILECOPY_FINISHED) << output;
        EXPECT_TRUE(FileExists(m.pic + L"\\P0000001.JPG")) << output;
        EXPECT_EQ(FileExists(m.pic + L"\\P0000002.JPG"), output == 2) << output;
        // The user puts a picture into the reserved frame before the next output.
        ASSERT_TRUE(CopyFileW(a.c_str(), frame.c_str(), FALSE));
    }
}

// The copies of a medium are made side by side; a copy that fails still ends the medium where
// one made after another would have: the photos before it stay, the rest come off, the reduced
// copies of the photos taken off keep their temporary place, and the next call resumes there.
TEST_F(MediaCopyTest, AFailedCopyAmongManyKeepsThePhotosBeforeItAndTheNextCallResumes)
{
    enum { kMissing, kLocked };
    // Both kinds end alike, but a missing source can be noticed before any copying, while a locked
    // one exists and fails only when it is opened.
    for (int kind : {kMissing, kLocked}) {
        const char *what = kind == kMissing ? "missing source" : "source no one may read";
        Exec(L"delete from 写真ファイル情報");
        const std::wstring bad = files / L"bad.jpg";
        DeleteFileW(bad.c_str());
        HANDLE lock = INVALID_HANDLE_VALUE;
        if (kind == kLocked) {
            Picture(L"bad.jpg", 10);
            // Share mode 0 makes every other attempt to open the file fail until this handle is
            // closed.
            lock = CreateFileW(bad.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
            ASSERT_NE(lock, INVALID_HANDLE_VALUE);
        }
        // Seventeen places, so that the index is the serial number from 1 to 16; place 0 stays
        // unused.
        std::vector<std::wstring> temps(17);
        for (int i = 1; i <= 16; ++i) {
            const std::wstring name = L"P" + SerialText(i) + L".JPG", src = L"s" + std::to_wstring(i) + L".jpg";
            // Photo 3 lies before the failing photo 6 and is delivered, so its reduced copy is
            // moved. Photos 8 and 12 lie after it, and their reduced copies must still be there
            // for the next call.
            const bool reduced = i == 3 || i == 8 || i == 12;
            if (reduced) temps[i] = Picture(L"small" + std::to_wstring(i) + L".jpg", 5);
            AddPhoto({i, name, src, i == 6 ? bad : Picture(src, 10), 10 * 1024, 0, temps[i], reduced});
        }
        ScratchDir root(L"media_many");
        Medium m = MakeMedium(root, 1);
        int rows = 0;
        EXPECT_EQ(KXmlFileCopy(0, 1, m.folder.c_str(), m.photo.c_str(), 1, &rows), KXFILECOPY_COPY_FAILED) << what;
        // All sixteen photos together need about 160 KB, so the stop after five comes from the bad
        // source and not from a full medium.
        EXPECT_EQ(rows, 5) << what;
        EXPECT_EQ(CountFiles(m.pic), 5) << what;
        for (int i = 1; i <= 5; ++i) EXPECT_TRUE(FileExists(m.pic + L"\\P" + SerialText(i) + L".JPG")) << what << i;
        EXPECT_FALSE(FileExists(temps[3])) << what << ": a delivered reduced copy is moved";
        EXPECT_TRUE(FileExists(temps[8]) && FileExists(temps[12])) << what << ": the reduced copies not delivered stay";

        // The source is made readable, by releasing the lock or by creating the missing file. The
        // next call then goes on with rows at 5 on the same medium, which ends up with all sixteen
        // photos.
        if (lock != INVALID_HANDLE_VALUE) CloseHandle(lock);
        else Picture(L"bad.jpg", 10);
        EXPECT_EQ(KXmlFileCopy(0, 1, m.folder.c_str(), m.photo.c_str(), 1, &rows), KXFILECOPY_FINISHED) << what;
        EXPECT_EQ(rows, 16) << what;
        EXPECT_EQ(CountFiles(m.pic), 16) << what;
        // The reduced copy has 4 * 1024 bytes and the source 9 * 1024, so the resumed call must
        // have used the reduced one.
        EXPECT_EQ(testing_util::ReadBytes(m.pic + L"\\P0000008.JPG").size(), 4u * 1024) << what;
        EXPECT_FALSE(FileExists(temps[8]) || FileExists(temps[12])) << what;
    }
}

// Two photos delivered under one name: the later one is on the medium, as when the copies are
// made one after another.
TEST_F(MediaCopyTest, TwoPhotosOfOneDeliveredNameLeaveTheLaterOne)
{
    const std::wstring first = files / L"first.jpg", second = files / L"second.jpg";
    ASSERT_TRUE(testing_util::WriteString(first, "first"));
    ASSERT_TRUE(testing_util::WriteString(second, "second"));
    for (int i = 1; i <= 8; ++i) {
        // Photos 2 and 7 both end up as "same" once the folder part is dropped, as Windows file
        // names ignore case. Eight rows therefore give seven files.
        const std::wstring own = i == 2 ? L"a\\same.jpg" : i == 7 ? L"b\\SAME.jpg" : L"own" + std::to_wstring(i) + L".jpg";
        const std::wstring src = i == 2 ? first : i == 7 ? second : Picture(L"o" + std::to_wstring(i) + L".jpg", 10);
        AddPhoto({i, L"P" + SerialText(i) + L".JPG", own, src, 10 * 1024, 0});
    }
    Medium m = MakeMedium(out, 1);
    int rows = 0;
    EXPECT_EQ(KXmlFileCopy(0, 1, m.folder.c_str(), m.photo.c_str(), 2, &rows), KXFILECOPY_FINISHED);
    EXPECT_EQ(rows, 8);
    EXPECT_EQ(CountFiles(m.pic), 7);
    // The contents decide: photo 7 must win even if its copy is finished before that of photo 2.
    EXPECT_EQ(testing_util::ReadString(m.pic + L"\\same.JPG"), "second");
}
