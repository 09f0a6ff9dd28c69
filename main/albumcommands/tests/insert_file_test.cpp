// Putting files into frames: copies with unique names and their attachments, links, the choice
// of frame, and the album's default photo information.
#include <gtest/gtest.h>
#include "abmcmd_test_util.h"
#include "main/albumcommands/insert_file.h"
#include "main/albumcommands/insert_job.h"
#include "main/albumcommands/frame_ops.h"
#include "main/startup/profile_writers.h"
#include "shared/caldrix.h"
#include <memory>

using namespace abmcmdtest;

namespace {

TEST(InsertFile, CopiesWithUniqueNamesAndAttachmentsLeavingTheSource)
{
    Shelf shelf;
    int i = shelf.AddAlbum(L"A", 6, 1);
    ScratchDir src(L"insert_src");  // under the temporary folder
    std::wstring pic = src / L"IMG_0001.JPG";
    WritePicture(pic);
    WriteFile(src / L"IMG_0001.txt", "memo text");  // 8-bit memo
    WriteFile(src / L"IMG_0001.wav", "RIFF");
    wchar_t file[MAX_PATH];
    wcscpy(file, pic.c_str());
    ASSERT_EQ(InsertFileToFrame(nullptr, file, &Shelf::Album(i), -1, 0, 0, 0), 1);
    wcscpy(file, pic.c_str());
    ASSERT_EQ(InsertFileToFrame(nullptr, file, &Shelf::Album(i), -1, 0, 1, 0), 1) << "a temporary file is copied, never linked";
    ABM_WND &a = Shelf::Album(i);
    EXPECT_STREQ(a.lpFrame[0].szFile, L"IMG_0001.JPG");
    EXPECT_STREQ(a.lpFrame[1].szFile, L"IMG_0001(2).JPG");
    EXPECT_EQ(a.lpFrame[1].nKind, unsigned(CORVELL_KIND_JPEG));
    EXPECT_TRUE(GetFrameFlag(&a.lpFrame[0], 1)) << "memo";
    EXPECT_TRUE(GetFrameFlag(&a.lpFrame[0], 0)) << "sound";
    EXPECT_TRUE(IsUnicodeTextFile((shelf.Folder(i) + L"\\IMG_0001.txt").c_str()));
    EXPECT_TRUE(Exists(shelf.Folder(i) + L"\\IMG_0001.wav"));
    EXPECT_TRUE(Exists(pic)) << "the source stays where it was";
    EXPECT_TRUE(Exists(src / L"IMG_0001.txt"));
    EXPECT_EQ(a.nFocus, 1);

    // The same file once more into frame 0, which holds it: nothing happens.
    std::wstring inAlbum = shelf.Folder(i) + L"\\IMG_0001.JPG";
    wcscpy(file, inAlbum.c_str());
    EXPECT_EQ(InsertFileToFrame(nullptr, file, &a, 0, 0, 0, 0), 0);
    // Into a filled frame: an empty frame is put before it.
    wcscpy(file, pic.c_str());
    ASSERT_EQ(InsertFileToFrame(nullptr, file, &a, 0, 0, 0, 0), 1);
    EXPECT_STREQ(a.lpFrame[0].szFile, L"IMG_0001(3).JPG");
    EXPECT_STREQ(a.lpFrame[1].szFile, L"IMG_0001.JPG");
    EXPECT_STREQ(a.lpFrame[2].szFile, L"IMG_0001(2).JPG");
}

TEST(InsertFile, ANameTakenInTheAlbumFolderGivesTheNextFreeOne)
{
    Shelf shelf;
    const int i = shelf.AddAlbum(L"A", 6, 0);
    const std::wstring dir = shelf.Folder(i);
    ScratchDir src(L"insert_taken");
    for (const wchar_t *n : {L"IMG_0002.JPG", L"IMG_0003.JPG", L"IMG_0004.JPG"}) WritePicture(src / n);
    WriteFile(src / L"IMG_0003.txt", "memo three");
    // Taken by a folder, by a file of another case, and by nothing.
    ASSERT_TRUE(CreateDirectoryW((dir + L"\\IMG_0002.JPG").c_str(), nullptr));
    WriteFile(dir + L"\\img_0003.jpg", "another picture");
    ABM_WND &a = Shelf::Album(i);
    a.FixThumb = 1;
    for (const wchar_t *n : {L"IMG_0002.JPG", L"IMG_0003.JPG", L"IMG_0004.JPG"}) {
        wchar_t file[MAX_PATH];
        lstrcpynW(file, (src / n).c_str(), MAX_PATH);
        ASSERT_EQ(InsertFileToFrame(nullptr, file, &a, -1, 0, 0, 0), 1) << n;
    }
    a.FixThumb = 0;
    EXPECT_STREQ(a.lpFrame[0].szFile, L"IMG_0002(2).JPG");
    EXPECT_STREQ(a.lpFrame[1].szFile, L"IMG_0003(2).JPG");
    EXPECT_STREQ(a.lpFrame[2].szFile, L"IMG_0004.JPG");
    EXPECT_EQ(testing_util::ReadString(dir + L"\\img_0003.jpg"), "another picture");
    EXPECT_TRUE(GetFrameFlag(&a.lpFrame[1], 1)) << "the memo came under the new name";
    EXPECT_TRUE(Exists(dir + L"\\IMG_0003(2).txt"));
    EXPECT_EQ(CheckFileExistence((dir + L"\\IMG_0002.JPG").c_str()), 2);
}

TEST(InsertFile, LinksFilesOutsideTheBookshelfWhenAsked)
{
    Shelf shelf;
    int i = shelf.AddAlbum(L"A", 6, 0);
    std::wstring dir = L"C:\\orv_link_src_" + std::to_wstring(GetCurrentProcessId());
    CreateDirectoryW(dir.c_str(), nullptr);
    std::wstring pic = dir + L"\\DSC.JPG";
    WritePicture(pic);
    wchar_t file[MAX_PATH];
    wcscpy(file, pic.c_str());
    ASSERT_EQ(InsertFileToFrame(nullptr, file, &Shelf::Album(i), 3, 0, 1, 0), 1);
    ABM_WND &a = Shelf::Album(i);
    EXPECT_EQ(a.lpFrame[3].nKind, uint32_t(ABM_KIND_LINK));
    EXPECT_EQ(std::wstring(a.lpFrame[3].szFile), pic);
    EXPECT_FALSE(Exists(shelf.Folder(i) + L"\\DSC.JPG"));
    EXPECT_EQ(InsertFileToFrame(nullptr, file, &a, 4, 0, 0, 0), 1);
    EXPECT_STREQ(a.lpFrame[4].szFile, L"DSC.JPG") << "without the link request it is copied";
    testing_util::RemoveTree(dir);
}

TEST(InsertFile, DefaultPhotoInformationFromTheAlbumsClassification)
{
    Shelf shelf;
    int i = shelf.AddAlbum(L"A", 6, 1);
    std::wstring ini = shelf.Folder(i) + L"\\kphotoInf.ini";
    WriteUtf16Ini(ini);
    SetProfileString(L"ALBUMXML", L"0", L"工事", ini.c_str());
    SetProfileString(L"ALBUMXML", L"1", L"施工状況写真", ini.c_str());
    SetProfileString(L"ALBUMXML", L"2", L"道路土工", ini.c_str());
    SetProfileInt(L"common", L"title", 1, g.szProfile);
    ScratchDir src(L"insert_src");
    std::wstring pic = src / L"KUSSAKU.JPG";
    WritePicture(pic);
    wchar_t file[MAX_PATH];
    wcscpy(file, pic.c_str());
    g_insertFlags.bTitleFromName = 1;
    ASSERT_EQ(InsertFileToFrame(nullptr, file, &Shelf::Album(i), -1, 0, 0, 0), 1);
    g_insertFlags.bTitleFromName = 0;
    auto p = std::make_unique<PHOTO_INF>();
    ASSERT_EQ(KXPhotoInfGet((shelf.Folder(i) + L"\\KUSSAKU.XML").c_str(), p.get()), 1);
    EXPECT_STREQ(p->写真_大分類, L"工事");
    EXPECT_STREQ(p->写真区分, L"施工状況写真");
    EXPECT_STREQ(p->工種, L"道路土工");
    EXPECT_STREQ(p->写真タイトル, L"KUSSAKU");
}

} // namespace

namespace {

TEST(InsertJob, AFolderFillsTheAlbumInNameOrder)
{
    Shelf shelf;
    int i = shelf.AddAlbum(L"A", 6, 0);
    ScratchDir src(L"job_src");
    for (const wchar_t *n : {L"C.JPG", L"A.JPG", L"B.PNG"}) WritePicture(src / n);
    CreateDirectoryW((src / L"sub").c_str(), nullptr);
    WritePicture(src / L"sub\\D.JPG");
    shelf.PutPicture(i, 0, L"OLD.JPG");
    ASSERT_EQ(StartInsertJob(nullptr, src.path.c_str(), &Shelf::Album(i), -1, 0), 1);
    ABM_WND &a = Shelf::Album(i);
    const wchar_t *expected[] = {L"OLD.JPG", L"A.JPG", L"B.PNG", L"C.JPG", L"", L""};
    for (int k = 0; k < 6; ++k) EXPECT_STREQ(a.lpFrame[k].szFile, expected[k]) << k;
    EXPECT_EQ(a.FixThumb, 0) << "restored after the job";
    EXPECT_TRUE(Exists(src / L"A.JPG"));

    // Recursing, into a full album: it grows so that every file finds a frame.
    for (int k = 4; k < 6; ++k) shelf.PutPicture(i, k, (L"F" + std::to_wstring(k) + L".JPG").c_str());
    ASSERT_EQ(StartInsertJob(nullptr, src.path.c_str(), &a, -1, 1), 1);
    ABM_WND &b = Shelf::Album(i);
    EXPECT_GE(b.nNum, 10);
    int found = 0;
    for (int k = 0; k < b.nNum; ++k)
        if (!wcscmp(b.lpFrame[k].szFile, L"D.JPG")) ++found;
    EXPECT_EQ(found, 1);
}

TEST(InsertJob, TheProgramsOwnTemporaryPicturesGoOthersStay)
{
    Shelf shelf;
    int i = shelf.AddAlbum(L"A", 6, 0);
    std::wstring own = shelf.temp + L"\\CAPTURE.BMP";
    WritePicture(own);
    ScratchDir user(L"job_user");
    std::wstring mine = user / L"MINE.JPG";
    WritePicture(mine);
    INSERT_JOB &j = g_insertJob;
    j = INSERT_JOB{};
    j.abm_w = &Shelf::Album(i);
    j.nStartFrame = -1;
    j.nCount = 2;
    j.lpFiles = static_cast<wchar_t(*)[MAX_PATH]>(AllocPtr(2 * MAX_PATH * sizeof(wchar_t)));
    wcscpy(j.lpFiles[0], own.c_str());
    wcscpy(j.lpFiles[1], mine.c_str());
    ASSERT_EQ(RunInsertJob(0), 1);
    EXPECT_FALSE(Exists(own));
    EXPECT_TRUE(Exists(mine)) << "a file of the system's temporary folder is the user's";
    EXPECT_TRUE(Exists(shelf.Folder(i) + L"\\CAPTURE.BMP"));
    EXPECT_TRUE(Exists(shelf.Folder(i) + L"\\MINE.JPG"));
    EXPECT_EQ(j.lpFiles, nullptr);
}

} // namespace
