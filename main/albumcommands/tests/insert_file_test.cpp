// Putting files into frames: copies with unique names and their attachments, links, the choice
// of frame, and the album's default photo information.
#include <gtest/gtest.h>
#include "abmcmd_test_util.h"
#include "main/albumcommands/abm_insert.h"
#include "main/albumcommands/abm_intake.h"
#include "main/albumcommands/drawing_links.h"
#include "main/albumcommands/insert_file.h"
#include "main/albumcommands/insert_job.h"
#include "main/albumcommands/frame_ops.h"
#include "main/storage/album_profile_ops.h"
#include "main/storage/frame_picture_blocks.h"
#include "main/startup/profile_writers.h"
#include "main/startup/progress.h"
#include "shared/caldrix.h"
#include "platform/Corvell/image_checks.h"
#include "platform/Corvell/picture_ops.h"
#include "platform/Corvell/pictures.h"
#include "platform/Corvell/url_links.h"
#include "shared/testing/message_boxes.h"
#include <memory>
#include <vector>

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

// A picture of which no thumbnail can be made (its data cut short after a whole header) is not
// taken, into whatever frame it was meant for: the frames stay as they were, nothing of it stays
// in the album folder (the copies wait in the temporary folder), and the picture and its memo
// where they lie are untouched.
TEST(InsertFile, APictureWithoutThumbnailIsRefusedAndChangesNothing)
{
    Shelf shelf;
    const int i = shelf.AddAlbum(L"A", 6, 0);
    ABM_WND &a = Shelf::Album(i);
    shelf.PutPicture(i, 0, L"KEEP.JPG");
    ScratchDir src(L"insert_broken");
    const std::wstring whole = src / L"whole.png", broken = src / L"BROKEN.png";
    WritePicture(whole);
    std::string bytes = testing_util::ReadString(whole);
    ASSERT_GT(bytes.size(), 50u);
    WriteFile(broken, bytes.substr(0, 45));  // signature and header, then the data breaks off
    WriteFile(src / L"BROKEN.txt", "memo");
    const struct {
        int frame;
        const char *what;
    } cases[] = {{0, "a filled frame (an empty one would go before it)"}, {3, "an empty frame"}, {6, "the end (the album would grow)"}};
    for (const auto &c : cases) {
        const int num = a.nNum;
        std::vector<std::wstring> names;
        for (int k = 0; k < a.nNum; ++k) names.push_back(a.lpFrame[k].szFile);
        wchar_t file[MAX_PATH];
        lstrcpynW(file, broken.c_str(), MAX_PATH);
        EXPECT_EQ(InsertFileToFrame(nullptr, file, &a, c.frame, 0, 0, 0), 0) << c.what;
        EXPECT_EQ(a.nNum, num) << c.what;
        for (int k = 0; k < a.nNum && k < num; ++k) EXPECT_EQ(names[size_t(k)], a.lpFrame[k].szFile) << c.what << " " << k;
        EXPECT_FALSE(Exists(shelf.Folder(i) + L"\\BROKEN.png")) << c.what;
        EXPECT_FALSE(Exists(shelf.Folder(i) + L"\\BROKEN.txt")) << c.what;
    }
    EXPECT_EQ(testing_util::ReadString(broken), bytes.substr(0, 45));
    EXPECT_TRUE(Exists(src / L"BROKEN.txt"));
    // The copies were moved aside, not lost: the temporary folder holds them.
    WIN32_FIND_DATAW fd;
    int aside = 0;
    HANDLE h = FindFirstFileW((shelf.temp + L"\\*.png").c_str(), &fd);
    if (h != INVALID_HANDLE_VALUE) {
        do ++aside;
        while (FindNextFileW(h, &fd));
        FindClose(h);
    }
    EXPECT_EQ(aside, 3);
}

// An Exif block: IFD0 pointing to an Exif directory with the original shooting time.
std::string ExifSegment()
{
    std::string t("II*\0\x08\0\0\0", 8);
    auto u16 = [&](unsigned v) { t += char(v & 0xFF), t += char(v >> 8); };
    auto u32 = [&](unsigned v) { u16(v & 0xFFFF), u16(v >> 16); };
    u16(1), u16(0x8769), u16(4), u32(1), u32(26), u32(0);  // IFD0: the Exif directory at 26
    u16(1), u16(0x9003), u16(2), u32(20), u32(44), u32(0);  // Exif: DateTimeOriginal at 44
    t += std::string("2024:05:06 07:08:09\0", 20);
    std::string seg = std::string("Exif\0\0", 6) + t;
    const size_t len = seg.size() + 2;
    return std::string("\xFF\xE1", 2) + char(len >> 8) + char(len & 0xFF) + seg;
}

// A photo that carries shooting data over a picture that cannot be read is refused even where
// its thumbnail needs no reading (an album keeping no pictures of its photos): the frames stay,
// nothing of it stays in the album folder, the copy waits in the temporary folder. The same
// shooting data over a whole picture comes in with its time.
TEST(InsertFile, APhotoWhoseShootingDataCannotBeReadIsRefused)
{
    Shelf shelf;
    const int i = shelf.AddAlbum(L"A", 6, 0);
    ABM_WND &a = Shelf::Album(i);
    a.ThumbType = 2;
    shelf.PutPicture(i, 0, L"KEEP.JPG");
    ScratchDir src(L"insert_exif");
    const std::wstring plain = src / L"plain.jpg", good = src / L"GOOD.jpg", bad = src / L"BAD.jpg";
    WritePicture(plain);
    const std::string body = testing_util::ReadString(plain);
    ASSERT_GT(body.size(), 4u);
    WriteFile(good, body.substr(0, 2) + ExifSegment() + body.substr(2));
    WriteFile(bad, "\xFF\xD8" + ExifSegment() + "\xFF\xD9");
    ASSERT_EQ(IsExifFile(bad.c_str()), 1);
    wchar_t file[MAX_PATH];
    for (int frame : {0, 3}) {
        const int num = a.nNum;
        lstrcpynW(file, bad.c_str(), MAX_PATH);
        EXPECT_EQ(InsertFileToFrame(nullptr, file, &a, frame, 0, 0, 0), 0) << frame;
        EXPECT_EQ(a.nNum, num) << frame;
        EXPECT_STREQ(a.lpFrame[0].szFile, L"KEEP.JPG") << frame;
        EXPECT_FALSE(HasFrameImage(&a, 1)) << frame;
        EXPECT_FALSE(HasFrameImage(&a, 3)) << frame;
        EXPECT_FALSE(Exists(shelf.Folder(i) + L"\\BAD.jpg")) << frame;
    }
    EXPECT_TRUE(Exists(bad));
    WIN32_FIND_DATAW fd;
    int aside = 0;
    HANDLE h = FindFirstFileW((shelf.temp + L"\\*.jpg").c_str(), &fd);
    if (h != INVALID_HANDLE_VALUE) {
        do ++aside;
        while (FindNextFileW(h, &fd));
        FindClose(h);
    }
    EXPECT_EQ(aside, 2);

    lstrcpynW(file, good.c_str(), MAX_PATH);
    ASSERT_EQ(InsertFileToFrame(nullptr, file, &a, 3, 0, 0, 0), 1);
    EXPECT_STREQ(a.lpFrame[3].szFile, L"GOOD.jpg");
    EXPECT_EQ(std::wstring(a.lpFrame[3].szShootDate, 14), L"20240506070809");
}

// A still picture that cannot be decoded (no Exif to tell it by) is refused whatever kind of
// thumbnail the album keeps: under type 2 the frame keeps no picture of its own, so a frame
// would stand there that never shows one.
TEST(InsertFile, ADamagedStillPictureIsRefusedUnderEveryThumbnailType)
{
    Shelf shelf;
    const int i = shelf.AddAlbum(L"A", 6, 0);
    ABM_WND &a = Shelf::Album(i);
    shelf.PutPicture(i, 0, L"KEEP.JPG");
    ScratchDir src(L"insert_damaged");
    const std::wstring bad = src / L"CUT.jpg";
    WritePicture(src / L"whole.jpg");
    const std::string body = testing_util::ReadString(src / L"whole.jpg");
    ASSERT_GT(body.size(), 200u);
    WriteFile(bad, body.substr(0, 180));  // the header is there, the picture is not
    ASSERT_EQ(IsExifFile(bad.c_str()), 0);
    for (int type : {0, 1, 2}) {
        SCOPED_TRACE(type);
        a.ThumbType = type;
        const int num = a.nNum;
        wchar_t file[MAX_PATH];
        lstrcpynW(file, bad.c_str(), MAX_PATH);
        testing_util::BoxAnswerer boxes(IDOK);
        EXPECT_EQ(InsertFileToFrame(nullptr, file, &a, 3, 0, 0, 0), 0);
        boxes.Finish();
        EXPECT_EQ(a.nNum, num);
        EXPECT_FALSE(HasFrameImage(&a, 3));
        EXPECT_FALSE(Exists(shelf.Folder(i) + L"\\CUT.jpg"));
    }
    a.ThumbType = 2;
    wchar_t file[MAX_PATH];
    lstrcpynW(file, (src / L"whole.jpg").c_str(), MAX_PATH);
    ASSERT_EQ(InsertFileToFrame(nullptr, file, &a, 3, 0, 0, 0), 1);
    EXPECT_EQ(GetFramePictureKind(a.lpFrame[3].hImage, GetPtrLen(a.lpFrame[3].hImage)), FRMPIC_NULLMARK)
        << "a whole picture keeps the null marker";
}

// A photo whose memo cannot be read fails once its picture is copied: the user is told the
// write failed, the picture's copy does not stay in the album folder without a frame, and the
// frames are as they were.
TEST(InsertFile, ACopyThatFailsHalfwayLeavesNothingInTheAlbum)
{
    Shelf shelf;
    const int i = shelf.AddAlbum(L"A", 6, 0);
    ABM_WND &a = Shelf::Album(i);
    shelf.PutPicture(i, 0, L"KEEP.JPG");
    ScratchDir src(L"insert_halfway");
    WritePicture(src / L"E.jpg");
    WriteFile(src / L"E.txt", "memo");
    HANDLE held = CreateFileW((src / L"E.txt").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    const int num = a.nNum;
    wchar_t file[MAX_PATH];
    lstrcpynW(file, (src / L"E.jpg").c_str(), MAX_PATH);
    std::vector<std::wstring> texts;
    {
        testing_util::BoxAnswerer boxes(IDOK);
        EXPECT_EQ(InsertFileToFrame(nullptr, file, &a, 0, 0, 0, 0), 0);
        texts = boxes.Finish();
    }
    CloseHandle(held);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_NE(texts[0].find(L"ファイルの書き込みに失敗しました。"), std::wstring::npos) << texts[0];
    EXPECT_EQ(a.nNum, num);
    EXPECT_STREQ(a.lpFrame[0].szFile, L"KEEP.JPG");
    EXPECT_FALSE(Exists(shelf.Folder(i) + L"\\E.jpg"));
    EXPECT_TRUE(Exists(src / L"E.jpg"));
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

// A picture of another extension in the album folder already owns the memo, rich memo, photo
// information and sound of its stem: a new picture of the same stem takes a stem of its own,
// with or without companions, and the other picture's files stay as they were.
TEST(InsertFile, ThePicturesStemIsOneNoFileOfTheAlbumFolderHas)
{
    Shelf shelf;
    const int i = shelf.AddAlbum(L"A", 6, 0);
    const std::wstring dir = shelf.Folder(i);
    const char *owned[][2] = {{"txt", "their memo"},
                              {"rtf", "their rich memo"},
                              {"XML", "their photo information"},
                              {"wav", "RIFF theirs"}};
    WriteFile(dir + L"\\IMG1.PNG", "another picture");
    WriteFile(dir + L"\\IMG2.PNG", "a second picture");
    WriteFile(dir + L"\\IMG2.txt", "the second memo");
    for (auto &o : owned) {
        const std::wstring ext(o[0], o[0] + strlen(o[0]));
        WriteFile(dir + L"\\IMG1." + ext, o[1]);
    }
    ScratchDir src(L"insert_stem");
    WritePicture(src / L"IMG1.JPG");
    WriteFile(src / L"IMG1.txt", "new memo");
    WriteFile(src / L"IMG1.rtf", "new rich memo");
    WriteFile(src / L"IMG1.XML", "new photo information");
    WriteFile(src / L"IMG1.wav", "RIFF new");
    WritePicture(src / L"IMG2.JPG");  // no companions of its own
    ABM_WND &a = Shelf::Album(i);
    a.FixThumb = 1;
    for (const wchar_t *n : {L"IMG1.JPG", L"IMG2.JPG"}) {
        wchar_t file[MAX_PATH];
        lstrcpynW(file, (src / n).c_str(), MAX_PATH);
        ASSERT_EQ(InsertFileToFrame(nullptr, file, &a, -1, 0, 0, 0), 1) << n;
    }
    a.FixThumb = 0;
    EXPECT_STREQ(a.lpFrame[0].szFile, L"IMG1(2).JPG");
    EXPECT_STREQ(a.lpFrame[1].szFile, L"IMG2(2).JPG");
    for (auto &o : owned) {
        const std::wstring ext(o[0], o[0] + strlen(o[0]));
        EXPECT_EQ(testing_util::ReadString(dir + L"\\IMG1." + ext), o[1]) << o[0];
        EXPECT_TRUE(Exists(dir + L"\\IMG1(2)." + ext)) << "the new picture's own " << o[0];
    }
    EXPECT_EQ(testing_util::ReadString(dir + L"\\IMG1.PNG"), "another picture");
    EXPECT_EQ(testing_util::ReadString(dir + L"\\IMG2.txt"), "the second memo");
    EXPECT_TRUE(GetFrameFlag(&a.lpFrame[0], 1)) << "memo";
    EXPECT_TRUE(GetFrameFlag(&a.lpFrame[0], 0)) << "sound";
    EXPECT_FALSE(GetFrameFlag(&a.lpFrame[1], 1)) << "the other picture's memo is not taken over";
    EXPECT_FALSE(Exists(dir + L"\\IMG2(2).txt"));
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

// A photo information file's text, UTF-16 or Shift_JIS.
std::wstring XmlText(const std::wstring &path)
{
    const std::string b = testing_util::ReadString(path);
    if (b.size() >= 2 && (unsigned char)b[0] == 0xFF && (unsigned char)b[1] == 0xFE)
        return std::wstring(reinterpret_cast<const wchar_t *>(b.data() + 2), (b.size() - 2) / 2);
    std::wstring w(b.size(), L'\0');
    w.resize(size_t(MultiByteToWideChar(932, 0, b.data(), int(b.size()), w.data(), int(w.size()))));
    return w;
}

// A new photo's defaults by the bookshelf's plan flag: the album's classification, then the
// shooting date where the edition asks for it and the edition's marks; nothing under plan
// flag 4. Every road into a frame gives them the same way: a file put in directly and one
// that comes through the insertion job.
TEST(InsertFile, NewPhotosGetTheirShootingDateAndTheEditionsMarks)
{
    Shelf shelf;
    const int i = shelf.AddAlbum(L"A", 6, 1);
    const std::wstring dir = shelf.Folder(i), ini = dir + L"\\kphotoInf.ini";
    WriteUtf16Ini(ini);
    SetProfileString(L"ALBUMXML", L"0", L"工事", ini.c_str());
    SetProfileString(L"ALBUMXML", L"1", L"施工状況写真", ini.c_str());
    const int plan = g.bks.nPlanFlag;
    struct Case {
        int plan;
        bool viaJob;
        bool info;
        const wchar_t *date;      // 撮影年月日 as written, "" none
        const wchar_t *rep, *freq;  // 代表写真 and 提出頻度写真, null: absent
    } cases[] = {
        {25, false, true, L"20260401", L"0", L"1"},   // photo-information edition 7
        {26, true, true, L"20260401", L"0", L"1"},    // edition 8, through the job
        {15, false, true, L"20260401", L"0", L"0"},   // edition 9
        {11, true, true, L"20260401", L"0", nullptr}, // edition 3
        {2, false, true, L"", nullptr, nullptr},      // an older edition: no date, no marks
        {4, false, false, L"", nullptr, nullptr},     // building works: no default information
    };
    int k = 0;
    for (const Case &c : cases) {
        g.bks.nPlanFlag = c.plan;
        ScratchDir src(L"newphoto_src");
        const std::wstring name = L"P" + std::to_wstring(c.plan) + L".jpg";
        ASSERT_TRUE(CopyFileW(Photo(L"camera.jpg").c_str(), (src / name).c_str(), FALSE));
        ABM_WND &a = Shelf::Album(i);
        if (c.viaJob) {
            wchar_t list[1][MAX_PATH];
            lstrcpynW(list[0], (src / name).c_str(), MAX_PATH);
            ASSERT_EQ(InsertFilesToAlbum(nullptr, &a, k, list, 1, 0), 1) << c.plan;
        } else {
            wchar_t file[MAX_PATH];
            lstrcpynW(file, (src / name).c_str(), MAX_PATH);
            ASSERT_EQ(InsertFileToFrame(nullptr, file, &a, k, 0, 0, 0), 1) << c.plan;
        }
        ++k;
        std::wstring xml = dir + L"\\" + name;
        xml.replace(xml.size() - 3, 3, L"XML");
        if (!c.info) {
            EXPECT_FALSE(Exists(xml)) << c.plan;
            continue;
        }
        const std::wstring text = XmlText(xml);
        auto item = [&](const wchar_t *tag) -> std::wstring {
            const std::wstring open = std::wstring(L"<") + tag + L">", close = std::wstring(L"</") + tag + L">";
            size_t s = text.find(open), e = text.find(close);
            if (s == std::wstring::npos || e == std::wstring::npos) return L"(none)";
            return text.substr(s + open.size(), e - s - open.size());
        };
        EXPECT_EQ(item(L"写真区分"), L"施工状況写真") << c.plan;
        if (c.date[0]) EXPECT_EQ(item(L"撮影年月日").substr(0, 8), c.date) << c.plan;
        else EXPECT_EQ(item(L"撮影年月日"), L"(none)") << c.plan;
        EXPECT_EQ(item(L"代表写真"), c.rep ? c.rep : L"(none)") << c.plan;
        EXPECT_EQ(item(L"提出頻度写真"), c.freq ? c.freq : L"(none)") << c.plan;
    }
    g.bks.nPlanFlag = plan;
}

// A classification without its first value still counts: the shooting date and the edition's
// marks are given, though no classification was written.
TEST(InsertFile, ALaterClassificationValueAloneStillGivesTheDate)
{
    Shelf shelf;
    const int i = shelf.AddAlbum(L"A", 6, 1);
    const std::wstring dir = shelf.Folder(i), ini = dir + L"\\kphotoInf.ini";
    WriteUtf16Ini(ini);
    SetProfileString(L"ALBUMXML", L"2", L"道路土工", ini.c_str());
    const int plan = g.bks.nPlanFlag;
    g.bks.nPlanFlag = 25;
    ScratchDir src(L"laterclass_src");
    ASSERT_TRUE(CopyFileW(Photo(L"camera.jpg").c_str(), (src / L"L.jpg").c_str(), FALSE));
    wchar_t file[MAX_PATH];
    lstrcpynW(file, (src / L"L.jpg").c_str(), MAX_PATH);
    ASSERT_EQ(InsertFileToFrame(nullptr, file, &Shelf::Album(i), 0, 0, 0, 0), 1);
    g.bks.nPlanFlag = plan;
    const std::wstring text = XmlText(dir + L"\\L.XML");
    EXPECT_NE(text.find(L"<撮影年月日>20260401"), std::wstring::npos) << text.c_str();
}

// [common] Jpeg = 1: a copied picture of another kind becomes JPEG; a picture with a
// transparent colour stays as it is, and so does a JPEG.
TEST(InsertFile, JpegSettingConvertsCopiedPictures)
{
    Shelf shelf;
    const int i = shelf.AddAlbum(L"A", 6, 1);
    const std::wstring dir = shelf.Folder(i);
    ScratchDir src(L"jpeg_src");
    ASSERT_TRUE(CopyFileW(Photo(L"picture.png").c_str(), (src / L"plain.png").c_str(), FALSE));
    {
        void *dib = CreateDib(40, 30, 24, RGB(0, 255, 0));
        ASSERT_TRUE(SaveImage((src / L"clear.png").c_str(), dib, CORVELL_KIND_PNG, 0, RGB(0, 255, 0), 1));
        FreePtr(&dib);
    }
    ASSERT_NE(GetTransparentColor((src / L"clear.png").c_str()), -1);
    ASSERT_TRUE(CopyFileW(Photo(L"camera.jpg").c_str(), (src / L"shot.jpg").c_str(), FALSE));
    const int kept = g.set.Jpeg;
    g.set.Jpeg = 1;
    ABM_WND &a = Shelf::Album(i);
    int k = 0;
    for (const wchar_t *n : {L"plain.png", L"clear.png", L"shot.jpg"}) {
        wchar_t file[MAX_PATH];
        lstrcpynW(file, (src / n).c_str(), MAX_PATH);
        ASSERT_EQ(InsertFileToFrame(nullptr, file, &a, k++, 0, 0, 0), 1) << n;
    }
    g.set.Jpeg = kept;
    EXPECT_STREQ(a.lpFrame[0].szFile, L"plain.JPG");
    EXPECT_TRUE(IsJpegFormat(int(a.lpFrame[0].nKind))) << a.lpFrame[0].nKind;
    EXPECT_FALSE(Exists(dir + L"\\plain.png")) << "the converted copy replaced the album's png";
    EXPECT_TRUE(Exists(src / L"plain.png")) << "the source stays";
    EXPECT_STREQ(a.lpFrame[1].szFile, L"clear.png");
    EXPECT_STREQ(a.lpFrame[2].szFile, L"shot.jpg");
}

// The first luminance quantizer of a JPEG file: small for a high quality, large for a low one.
int FirstLuminanceQuantizer(const std::wstring &path)
{
    const std::string b = testing_util::ReadString(path);
    for (size_t k = 2; k + 5 < b.size(); ++k)
        if (uint8_t(b[k]) == 0xFF && uint8_t(b[k + 1]) == 0xDB) return uint8_t(b[k + 5]);
    return -1;
}

// A reference drawing that comes in as a picture of another kind is kept as a JPEG in the
// program's quality, not in the album's own conversion quality; its thumbnail is of the JPEG.
TEST(InsertFile, ADrawingComesInAsAJpegOfTheProgramsQuality)
{
    Shelf shelf;
    const int i = shelf.AddAlbum(L"A", 6, 1);
    ScratchDir src(L"drawing_src");
    ASSERT_TRUE(CopyFileW(Photo(L"picture.png").c_str(), (src / L"drawing.png").c_str(), FALSE));
    ABM_WND &a = Shelf::Album(i);
    const int keptQuality = g.set.JpegQuality, keptAlbum = a.jpegq;
    g.set.JpegQuality = 95;
    a.jpegq = 10;
    wchar_t file[MAX_PATH];
    lstrcpynW(file, (src / L"drawing.png").c_str(), MAX_PATH);
    g_bDrawingLink = 1;
    const int put = InsertFileToFrame(nullptr, file, &a, 0, 0, 0, 0);
    g_bDrawingLink = 0;
    g.set.JpegQuality = keptQuality;
    a.jpegq = keptAlbum;
    ASSERT_EQ(put, 1);
    EXPECT_STREQ(a.lpFrame[0].szFile, L"drawing.JPG");
    EXPECT_TRUE(IsJpegFormat(int(a.lpFrame[0].nKind))) << a.lpFrame[0].nKind;
    const int q = FirstLuminanceQuantizer(shelf.Folder(i) + L"\\drawing.JPG");
    EXPECT_GT(q, 0);
    EXPECT_LE(q, 4) << "written in the program's quality 95, not the album's 10";
    EXPECT_NE(a.lpFrame[0].hImage, nullptr) << "the thumbnail is there";
}

// A page of the album's own "_HTML_" folder comes in as a shortcut to it ("file:" and its path
// below "_HTML_"), the page staying where it is; a page directly in "_HTML_" is told to go into
// a sub-folder and takes no frame. Among several dropped files such a page is taken too.
TEST(InsertFile, LocalWebPagesComeInAsLinks)
{
    Shelf shelf;
    const int i = shelf.AddAlbum(L"A", 6, 1);
    const std::wstring html = shelf.Folder(i) + L"\\_HTML_";
    ASSERT_TRUE(CreateDirectoryW(html.c_str(), nullptr));
    ASSERT_TRUE(CreateDirectoryW((html + L"\\Site").c_str(), nullptr));
    const std::wstring page = html + L"\\Site\\index.htm", loose = html + L"\\top.htm";
    WriteFile(page, "<html><body>現場</body></html>");
    WriteFile(loose, "<html></html>");
    ABM_WND &a = Shelf::Album(i);
    wchar_t file[MAX_PATH];
    lstrcpynW(file, page.c_str(), MAX_PATH);
    ASSERT_EQ(InsertFileToFrame(nullptr, file, &a, 0, 0, 0, 0), 1);
    EXPECT_EQ(a.lpFrame[0].nKind, unsigned(CORVELL_KIND_URL_LINK));
    EXPECT_STREQ(a.lpFrame[0].szFile, L"index.url");
    wchar_t url[MAX_PATH];
    ASSERT_TRUE(GetUrlFromUrlLinkFile((shelf.Folder(i) + L"\\index.url").c_str(), url));
    EXPECT_STREQ(url, L"file:SITE\\INDEX.HTM");
    EXPECT_TRUE(IsLocalUrlLinkFile((shelf.Folder(i) + L"\\index.url").c_str(), nullptr));
    EXPECT_TRUE(Exists(page)) << "the page stays";
    {
        testing_util::BoxAnswerer boxes;
        lstrcpynW(file, loose.c_str(), MAX_PATH);
        EXPECT_EQ(InsertFileToFrame(nullptr, file, &a, 1, 0, 0, 0), 1);
        const auto texts = boxes.Finish();
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_NE(texts[0].find(L"サブフォルダ"), std::wstring::npos);
    }
    EXPECT_STREQ(a.lpFrame[1].szFile, L"");
    EXPECT_TRUE(Exists(loose));
    // Several files at once: the page and a picture, moved (as a Shift drop from the program's
    // windows would): the picture goes, the page stays.
    WriteFile(html + L"\\Site\\map.htm", "<html></html>");
    ScratchDir src(L"insert_pages");
    ASSERT_TRUE(CopyFileW(Photo(L"camera.jpg").c_str(), (src / L"shot.jpg").c_str(), FALSE));
    wchar_t list[2][MAX_PATH];
    lstrcpynW(list[0], (html + L"\\Site\\map.htm").c_str(), MAX_PATH);
    lstrcpynW(list[1], (src / L"shot.jpg").c_str(), MAX_PATH);
    EXPECT_EQ(InsertFilesToAlbum(nullptr, &a, 2, list, 2, 1), 2);
    EXPECT_STREQ(a.lpFrame[2].szFile, L"map.url");
    EXPECT_TRUE(Exists(html + L"\\Site\\map.htm"));
}

// Names a copy cannot keep: ".key" on a file that is no key file, and no extension at all,
// take the extension of the content.
TEST(InsertFile, NamesTakeTheExtensionTheirContentCallsFor)
{
    Shelf shelf;
    const int i = shelf.AddAlbum(L"A", 6, 1);
    ScratchDir src(L"insert_names");
    ASSERT_TRUE(CopyFileW(Photo(L"camera.jpg").c_str(), (src / L"scan.key").c_str(), FALSE));
    ASSERT_TRUE(CopyFileW(Photo(L"picture.png").c_str(), (src / L"noext").c_str(), FALSE));
    ABM_WND &a = Shelf::Album(i);
    int k = 0;
    for (const wchar_t *n : {L"scan.key", L"noext"}) {
        wchar_t file[MAX_PATH];
        lstrcpynW(file, (src / n).c_str(), MAX_PATH);
        ASSERT_EQ(InsertFileToFrame(nullptr, file, &a, k++, 0, 0, 0), 1) << n;
    }
    EXPECT_STREQ(a.lpFrame[0].szFile, L"scan.jpg");
    EXPECT_STREQ(a.lpFrame[1].szFile, L"noext.png");
    EXPECT_TRUE(Exists(shelf.Folder(i) + L"\\noext.png"));
    EXPECT_FALSE(Exists(shelf.Folder(i) + L"\\noext"));
}

// The album's linked folder: a new picture goes out into it and the frame links it there; a
// linked folder that is gone is told, forgotten, and the picture stays in the album folder. A
// scrapbook links what it is given.
TEST(InsertFile, LinkedFoldersAndScrapbooks)
{
    Shelf shelf;
    const int i = shelf.AddAlbum(L"A", 6, 1);
    ScratchDir src(L"insert_linked"), linked(L"insert_linkdir");
    ASSERT_TRUE(CopyFileW(Photo(L"camera.jpg").c_str(), (src / L"one.jpg").c_str(), FALSE));
    ASSERT_TRUE(CopyFileW(Photo(L"camera.jpg").c_str(), (src / L"two.jpg").c_str(), FALSE));
    ABM_WND &a = Shelf::Album(i);
    lstrcpynW(a.szLinkDir, linked.path.c_str(), MAX_PATH);
    wchar_t file[MAX_PATH];
    lstrcpynW(file, (src / L"one.jpg").c_str(), MAX_PATH);
    ASSERT_EQ(InsertFileToFrame(nullptr, file, &a, 0, 0, 0, 0), 1);
    EXPECT_EQ(a.lpFrame[0].nKind, unsigned(ABM_KIND_LINK));
    EXPECT_EQ(std::wstring(a.lpFrame[0].szFile), linked / L"one.jpg");
    EXPECT_TRUE(Exists(linked / L"one.jpg"));
    EXPECT_FALSE(Exists(shelf.Folder(i) + L"\\one.jpg")) << "moved out of the album folder";
    EXPECT_TRUE(Exists(src / L"one.jpg")) << "the source stays";

    const std::wstring gone = linked.path + L"\\removed";
    lstrcpynW(a.szLinkDir, gone.c_str(), MAX_PATH);
    {
        testing_util::BoxAnswerer boxes;
        lstrcpynW(file, (src / L"two.jpg").c_str(), MAX_PATH);
        ASSERT_EQ(InsertFileToFrame(nullptr, file, &a, 1, 0, 0, 0), 1);
        const auto texts = boxes.Finish();
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_NE(texts[0].find(L"は存在しません"), std::wstring::npos);
        EXPECT_NE(texts[0].find(gone), std::wstring::npos);
    }
    EXPECT_STREQ(a.szLinkDir, L"");
    EXPECT_STREQ(a.lpFrame[1].szFile, L"two.jpg");

    // A scrapbook album links a picture outside the bookshelf.
    std::wstring dir = L"C:\\orv_scrap_src_" + std::to_wstring(GetCurrentProcessId());
    CreateDirectoryW(dir.c_str(), nullptr);
    ASSERT_TRUE(CopyFileW(Photo(L"camera.jpg").c_str(), (dir + L"\\clip.jpg").c_str(), FALSE));
    const std::wstring name = a.szName;
    lstrcpynW(a.szName, L"スクラップブック", 128);
    lstrcpynW(file, (dir + L"\\clip.jpg").c_str(), MAX_PATH);
    ASSERT_EQ(InsertFileToFrame(nullptr, file, &a, 2, 0, 0, 0), 1);
    lstrcpynW(a.szName, name.c_str(), 128);
    EXPECT_EQ(a.lpFrame[2].nKind, unsigned(ABM_KIND_LINK));
    EXPECT_EQ(std::wstring(a.lpFrame[2].szFile), dir + L"\\clip.jpg");
    testing_util::RemoveTree(dir);
}

// A file the insertion refuses before it looks for a frame (no media kind; a picture of another
// album whose window is closed) leaves a closed album closed, its frames on disk.
TEST(InsertFile, ARefusedFileLeavesAClosedAlbumClosed)
{
    Shelf shelf;
    const int i = shelf.AddAlbum(L"A", 6, 0), other = shelf.AddAlbum(L"B", 6, 0);
    ASSERT_TRUE(CopyFileW(Photo(L"camera.jpg").c_str(), (shelf.Folder(other) + L"\\B1.jpg").c_str(), FALSE));
    wcscpy(Shelf::Album(other).lpFrame[0].szFile, L"B1.jpg");
    Shelf::Album(other).lpFrame[0].nKind = 1;
    ASSERT_TRUE(SaveAlbumProfile(&Shelf::Album(other), 1, 0, 1));
    ASSERT_TRUE(SaveAlbumProfile(&Shelf::Album(i), 1, 0, 1));
    ScratchDir src(L"insert_refused");
    testing_util::WriteString(src / L"notes.xyz", "not a picture");
    const std::string profile = testing_util::ReadString(shelf.Folder(i) + L"\\MMalbum");
    struct Case {
        const wchar_t *what;
        std::wstring file;
    } cases[] = {{L"no media kind", src / L"notes.xyz"}, {L"closed album's picture", shelf.Folder(other) + L"\\B1.jpg"}};
    for (const Case &c : cases) {
        ABM_WND &a = Shelf::Album(i);
        wchar_t file[MAX_PATH];
        lstrcpynW(file, c.file.c_str(), MAX_PATH);
        EXPECT_EQ(InsertFileToFrame(nullptr, file, &a, -1, 0, 0, 0), 0) << c.what;
        EXPECT_FALSE(a.hWnd) << c.what << ": the album window was opened";
        EXPECT_FALSE(a.lpFrame) << c.what;
        if (IsWindow(a.hWnd)) DestroyWindow(a.hWnd);
        EXPECT_EQ(testing_util::ReadString(shelf.Folder(i) + L"\\MMalbum"), profile) << c.what;
    }
}

} // namespace

namespace {

// The progress display follows the job file by file, also for a job of many files.
int g_progressShown;
void CountProgress(int, bool) { ++g_progressShown; }

TEST(InsertJob, TheProgressStepsWithEveryFile)
{
    Shelf shelf;
    const int i = shelf.AddAlbum(L"A", 6, 0);
    HWND status = CreateWindowW(L"STATIC", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ASSERT_TRUE(status);
    SetProgressStatusBar(status, CountProgress);
    const int n = 450;
    std::unique_ptr<wchar_t[][MAX_PATH]> files(new wchar_t[n][MAX_PATH]);
    for (int k = 0; k < n; ++k) swprintf(files[k], MAX_PATH, L"C:\\orv_no_such_folder\\%d.xyz", k);
    g_progressShown = 0;
    EXPECT_EQ(InsertFilesToAlbum(nullptr, &Shelf::Album(i), -1, files.get(), n, 0, 0, 0, 0), 0);
    SetProgressStatusBar(nullptr, nullptr);
    DestroyWindow(status);
    EXPECT_GE(g_progressShown, n) << "a step for each file, besides the start and the end";
}

TEST(InsertJob, AFolderFillsTheAlbumInNameOrder)
{
    Shelf shelf;
    int i = shelf.AddAlbum(L"A", 6, 0);
    OutsideTempDir src(L"job_src");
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

// A picture of a temporary folder, the program's own or the system's, moves into the album with
// the files of its name; one elsewhere is copied and stays, and so does a command file's photo.
TEST(InsertJob, TemporaryPicturesMoveInOthersStay)
{
    Shelf shelf;
    int i = shelf.AddAlbum(L"A", 6, 0);
    std::wstring own = shelf.temp + L"\\CAPTURE.BMP";
    WritePicture(own);
    ScratchDir sysTemp(L"job_systemp");
    const std::wstring moved = sysTemp / L"MAIL.JPG", handed = sysTemp / L"HANDED.JPG";
    WritePicture(moved);
    WritePicture(handed);
    WriteFile(sysTemp / L"MAIL.txt", std::string("\xFF\xFEm\0", 4));
    WriteFile(sysTemp / L"MAIL.XML", "<x/>");
    WriteFile(sysTemp / L"MAIL.NSD", "drawing");
    const std::wstring outside = L"C:\\orv_job_user_" + std::to_wstring(GetCurrentProcessId());
    CreateDirectoryW(outside.c_str(), nullptr);
    const std::wstring mine = outside + L"\\MINE.JPG";
    WritePicture(mine);
    WriteFile(outside + L"\\MINE.txt", std::string("\xFF\xFEm\0", 4));
    auto run = [&](std::vector<std::wstring> files) {
        INSERT_JOB &j = g_insertJob;
        j = INSERT_JOB{};
        j.abm_w = &Shelf::Album(i);
        j.nStartFrame = -1;
        j.nCount = int(files.size());
        j.lpFiles = static_cast<wchar_t(*)[MAX_PATH]>(AllocPtr(files.size() * MAX_PATH * sizeof(wchar_t)));
        for (size_t k = 0; k < files.size(); ++k) wcscpy(j.lpFiles[k], files[k].c_str());
        EXPECT_EQ(RunInsertJob(0), 1);
        EXPECT_EQ(j.lpFiles, nullptr);
    };
    run({own, moved, mine});
    EXPECT_FALSE(Exists(own));
    for (const wchar_t *ext : {L"JPG", L"txt", L"XML", L"NSD"}) {
        EXPECT_FALSE(Exists(sysTemp / (std::wstring(L"MAIL.") + ext))) << ext << " left in the system's temporary folder";
        EXPECT_TRUE(Exists(shelf.Folder(i) + L"\\MAIL." + ext)) << ext;
    }
    EXPECT_TRUE(Exists(mine)) << "a file elsewhere is the user's";
    EXPECT_TRUE(Exists(outside + L"\\MINE.txt"));
    EXPECT_TRUE(Exists(shelf.Folder(i) + L"\\CAPTURE.BMP"));
    EXPECT_TRUE(Exists(shelf.Folder(i) + L"\\MINE.JPG"));
    g_bCommandFilePhotos = 1;
    run({handed});
    g_bCommandFilePhotos = 0;
    EXPECT_TRUE(Exists(handed)) << "a command file's photo stays";
    EXPECT_TRUE(Exists(shelf.Folder(i) + L"\\HANDED.JPG"));
    testing_util::RemoveTree(outside);
}

// A reserved frame takes only the picture: a temporary picture dropped on it moves in, and the
// memo and photo information beside it, which the frame did not take, stay where they are.
TEST(InsertJob, ATemporaryPictureOnAReservedFrameLeavesItsFilesBehind)
{
    Shelf shelf;
    int i = shelf.AddAlbum(L"A", 6, 0);
    ABM_WND &a = Shelf::Album(i);
    ASSERT_TRUE(CreateReserveImageFile((shelf.Folder(i) + L"\\R1.TPI").c_str()));
    wcscpy(a.lpFrame[1].szFile, L"R1.TPI");
    a.lpFrame[1].nKind = ABM_KIND_RESERVED;
    ScratchDir sysTemp(L"job_reserved");
    const std::wstring picture = sysTemp / L"P1.JPG";
    WritePicture(picture);
    WriteFile(sysTemp / L"P1.XML", "<x/>");
    WriteFile(sysTemp / L"P1.txt", std::string("\xFF\xFEm\0", 4));
    INSERT_JOB &j = g_insertJob;
    j = INSERT_JOB{};
    j.abm_w = &a;
    j.nStartFrame = 1;
    j.bReserved = 1;
    j.nCount = 1;
    j.lpFiles = static_cast<wchar_t(*)[MAX_PATH]>(AllocPtr(MAX_PATH * sizeof(wchar_t)));
    wcscpy(j.lpFiles[0], picture.c_str());
    EXPECT_EQ(RunInsertJob(0), 1);
    ABM_WND &b = Shelf::Album(i);
    EXPECT_STREQ(b.lpFrame[1].szFile, L"P1.JPG");
    EXPECT_TRUE(Exists(shelf.Folder(i) + L"\\P1.JPG"));
    EXPECT_FALSE(Exists(picture)) << "the picture moved in";
    for (const wchar_t *ext : {L"XML", L"txt"})
        EXPECT_TRUE(Exists(sysTemp / (std::wstring(L"P1.") + ext))) << ext << " was not taken and must stay";
}

} // namespace

namespace {

// A reserved slot put into an empty frame holds the placeholder as a reserved picture (its own
// extension, its own kind), leaves no temporary file and has the owner drawn anew.
TEST(InsertFile, AReservedSlotHoldsThePlaceholderAsAReservedPicture)
{
    Shelf shelf;
    const int i = shelf.AddAlbum(L"A", 6, 0);
    ABM_WND &a = Shelf::Album(i);
    HWND owner = CreateWindowExW(0, L"STATIC", L"", WS_POPUP | WS_VISIBLE, 0, 0, 80, 60, nullptr, nullptr, nullptr, nullptr);
    ASSERT_TRUE(owner);
    UpdateWindow(owner);
    ValidateRect(owner, nullptr);
    ASSERT_EQ(AddReserveFrame(owner, &a, 2), 1);
    RECT dirty{};
    EXPECT_TRUE(GetUpdateRect(owner, &dirty, FALSE)) << "the owner is drawn anew";
    DestroyWindow(owner);
    const std::wstring name = a.lpFrame[2].szFile;
    ASSERT_GT(name.size(), 4u);
    EXPECT_EQ(_wcsicmp(name.substr(name.size() - 4).c_str(), L".TPI"), 0) << name;
    EXPECT_EQ(a.lpFrame[2].nKind, uint32_t(ABM_KIND_RESERVED)) << name;
    EXPECT_TRUE(Exists(shelf.Folder(i) + L"\\" + name));
    WIN32_FIND_DATAW fd;
    HANDLE h = FindFirstFileW((shelf.temp + L"\\*.TPI").c_str(), &fd);
    EXPECT_EQ(h, INVALID_HANDLE_VALUE) << "the temporary placeholder went";
    if (h != INVALID_HANDLE_VALUE) FindClose(h);
    EXPECT_EQ(AddReserveFrame(nullptr, &a, 2), 1) << "a frame with a picture keeps it";
    EXPECT_EQ(std::wstring(a.lpFrame[2].szFile), name);
}

} // namespace

// A picture put into an album whose window is closed opens that window, also when a caller has
// the album's frames in memory already: the window takes those frames, and the picture shows
// there. The intake of a closed album writes its profile with the window keeping the frames.
TEST(InsertFile, AClosedAlbumOpensItsWindowForThePicture)
{
    Shelf shelf;
    const int i = shelf.AddAlbum(L"A", 6, 0);
    ABM_WND &a = Shelf::Album(i);
    ASSERT_TRUE(a.lpFrame);
    ASSERT_FALSE(a.hWnd);
    ScratchDir src(L"insert_opens");
    ASSERT_TRUE(CopyFileW(Photo(L"camera.jpg").c_str(), (src / L"P1.jpg").c_str(), FALSE));
    ASSERT_TRUE(CopyFileW(Photo(L"camera.jpg").c_str(), (src / L"P2.jpg").c_str(), FALSE));
    wchar_t file[MAX_PATH];
    lstrcpynW(file, (src / L"P1.jpg").c_str(), MAX_PATH);
    const ABM_FRAME *frames = a.lpFrame;
    ASSERT_EQ(InsertFileToFrame(nullptr, file, &a, 0, 0, 0, 0), 1);
    ASSERT_TRUE(a.hWnd && IsWindow(a.hWnd)) << "the album window was not opened";
    EXPECT_EQ(a.lpFrame, frames) << "the window took the frames in memory";
    EXPECT_STREQ(a.lpFrame[0].szFile, L"P1.jpg");
    DestroyWindow(a.hWnd);
    ASSERT_FALSE(a.hWnd);

    // The same through the intake's hand-over, the frames read from the profile first.
    if (a.lpFrame) ASSERT_TRUE(SaveAlbumProfile(&a, 1, 0, 1));
    auto *list = static_cast<wchar_t(*)[MAX_PATH]>(AllocPtr(sizeof(wchar_t[MAX_PATH])));
    ASSERT_TRUE(list);
    lstrcpynW(list[0], (src / L"P2.jpg").c_str(), MAX_PATH);
    ASSERT_EQ(HandOverListToInsertJob(nullptr, &a, list, 1, 1, 0, 1), 1);
    ASSERT_TRUE(a.hWnd && IsWindow(a.hWnd));
    ASSERT_TRUE(a.lpFrame) << "the frames went from under the open window";
    EXPECT_STREQ(a.lpFrame[1].szFile, L"P2.jpg");
    EXPECT_EQ(ProfileNames(shelf.Folder(i)), (std::vector<std::wstring>{L"P1.jpg", L"P2.jpg"}));
    DestroyWindow(a.hWnd);
}

// An open window whose frames were let go takes no picture: nothing is put into frames that are
// not there, and the album's record is left as it was.
TEST(InsertFile, AnOpenWindowWithoutItsFramesTakesNoPicture)
{
    Shelf shelf;
    const int i = shelf.AddAlbum(L"A", 3, 0);
    ABM_WND &a = Shelf::Album(i);
    ScratchDir src(L"insert_no_frames");
    ASSERT_TRUE(CopyFileW(Photo(L"camera.jpg").c_str(), (src / L"P1.jpg").c_str(), FALSE));
    wchar_t file[MAX_PATH];
    lstrcpynW(file, (src / L"P1.jpg").c_str(), MAX_PATH);
    ASSERT_EQ(InsertFileToFrame(nullptr, file, &a, 0, 0, 0, 0), 1);
    ASSERT_TRUE(a.hWnd && a.lpFrame);
    ASSERT_TRUE(SaveAlbumProfile(&a, 1, 0, 1));
    ASSERT_TRUE(a.hWnd && !a.lpFrame);
    const int num = a.nNum;
    for (int frame : {1, -1}) {
        lstrcpynW(file, (src / L"P1.jpg").c_str(), MAX_PATH);
        EXPECT_EQ(InsertFileToFrame(nullptr, file, &a, frame, 0, 0, 0), 0) << "frame " << frame;
        EXPECT_FALSE(a.lpFrame);
        EXPECT_EQ(a.nNum, num);
    }
    ASSERT_EQ(LoadAlbumProfile(&a, 0, 1, 0), 1);
    EXPECT_EQ(ProfileNames(shelf.Folder(i)), (std::vector<std::wstring>{L"P1.jpg"}));
    DestroyWindow(a.hWnd);
}
