// What hangs on a frame besides its picture: photo information, reference drawings, sound,
// and a name free in two album folders.
#include <gtest/gtest.h>
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "main/albumcommands/tests/abmcmd_test_util.h"
#include "main/storage/abm_paths.h"
#include "main/storage/frame_attachments.h"
#include "main/storage/frame_sound.h"
#include "main/storage/tests/modal_probe.h"
#include "shared/caldrix/photodb.h"
#include "shared/caldrix/zedir.h"
#include "shared/testing/message_boxes.h"
#include "platform/Corvell/media_files.h"
#include "shared/testing/removable_drive.h"

using namespace abmcmdtest;

TEST(FrameAttachments, PhotoInformationAndDrawingsFollowTheFiles)
{
    Shelf s;
    const int idx = s.AddAlbum(L"付属", 2);
    ABM_WND &a = Shelf::Album(idx);
    s.PutPicture(idx, 0, L"A.JPG");
    wchar_t xml[MAX_PATH], dra[MAX_PATH];
    ASSERT_TRUE(GetFrameXmlPath(&a, 0, xml));
    ASSERT_TRUE(KXCreateXmlInfo(xml, L"A.JPG"));
    EXPECT_EQ(IsFrameXmlPhoto(&a, 0), 1);
    EXPECT_EQ(IsFrameXmlSankouzu(&a, 0), 0);
    EXPECT_EQ(IsFrameXmlPhoto(&a, 1), 0) << "no picture";
    EXPECT_EQ(IsFrameSankouzu(&a, 0), 0);

    // A registered drawing counts once its file is in the drawing folder.
    ASSERT_TRUE(KXSanKouFileInfoSet(xml, L"_DRA_/d.nsd", L"図", L""));
    EXPECT_EQ(HasFrameSankouzuInfo(&a, 0), 1);
    EXPECT_EQ(HasFrameSankouzuLink(&a, 0), 0);
    EXPECT_EQ(CheckFrameSankouzu(&a, 0), 0);
    ASSERT_TRUE(GetAbmDraDir(&a, dra));
    CreateDirectoryW(dra, nullptr);
    WriteFile(std::wstring(dra) + L"\\d.nsd", "NSD");
    EXPECT_EQ(CheckFrameSankouzu(&a, 0), 1);
    EXPECT_TRUE(GetFrameFlag(&a.lpFrame[0], 23));

    SetFrameFlag(&a.lpFrame[0], FRMFLAG_PHOTOXML, TRUE);
    DeleteFrameXml(&a, 0);
    EXPECT_EQ(GetFileAttributesW(xml), INVALID_FILE_ATTRIBUTES);
    EXPECT_FALSE(GetFrameFlag(&a.lpFrame[0], FRMFLAG_PHOTOXML));
    EXPECT_EQ(CheckFrameSankouzu(&a, 0), 0) << "the drawing counts only through the information";
}

TEST(FrameAttachments, AReferenceDrawingByItsInformationOrLinkFile)
{
    Shelf s;
    const int idx = s.AddAlbum(L"参考図", 2);
    ABM_WND &a = Shelf::Album(idx);
    s.PutPicture(idx, 0, L"D1.JPG");
    s.PutPicture(idx, 1, L"D2.JPG");
    wchar_t xml[MAX_PATH], link[MAX_PATH];
    const std::wstring photo = s.root / L"photo.XML";
    ASSERT_TRUE(KXCreateXmlInfo(photo.c_str(), L"P.JPG"));
    // Frame 0: drawing information as its own information file.
    ASSERT_TRUE(GetFrameXmlPath(&a, 0, xml));
    ASSERT_TRUE(KXSankouzuSet(photo.c_str(), L"P.JPG", xml, L"D1.JPG"));
    EXPECT_EQ(IsFrameXmlSankouzu(&a, 0), 1);
    EXPECT_EQ(IsFrameSankouzu(&a, 0), 1);
    // Frame 1: drawing information in its drawing link file only.
    EXPECT_EQ(IsFrameSankouzu(&a, 1), 0);
    ASSERT_TRUE(GetFrameDrawLinkPath(&a, 1, link));
    ASSERT_TRUE(KXSankouzuSet(photo.c_str(), L"P.JPG", link, L"D2.JPG"));
    ASSERT_EQ(KXxmCheck(link), 2);
    EXPECT_EQ(IsFrameXmlSankouzu(&a, 1), 0);
    EXPECT_EQ(IsFrameSankouzu(&a, 1), 1);
}

TEST(FrameAttachments, SoundPlaceholderOrCopy)
{
    Shelf s;
    const int idx = s.AddAlbum(L"音", 1);
    ABM_WND &a = Shelf::Album(idx);
    s.PutPicture(idx, 0, L"A.JPG");
    ASSERT_EQ(SetFrameWav(nullptr, &a, 0, nullptr), 1);
    EXPECT_TRUE(GetFrameFlag(&a.lpFrame[0], FRMFLAG_SOUND));
    wchar_t wav[MAX_PATH];
    ASSERT_TRUE(GetFrameWavPath(&a, 0, wav));
    const std::string placeholder = testing_util::ReadString(wav);
    ASSERT_EQ(placeholder.size(), 58u);
    EXPECT_EQ(placeholder.substr(0, 4), "RIFF");
    EXPECT_EQ(placeholder.substr(8, 4), "WAVE");

    const std::wstring src = s.root / L"voice.wav";
    WriteFile(src, "RIFF-real-sound");
    ASSERT_EQ(SetFrameWav(nullptr, &a, 0, src.c_str()), 1);
    EXPECT_EQ(testing_util::ReadString(wav), "RIFF-real-sound");
}

// A frame holds a picture when it has a picture block or names its file; a link frame when it
// has a picture block or a photo-information path can be formed from its stored path; a
// record outside the bookshelf's album array holds none.
TEST(FrameAttachments, WhatCountsAsAFramesPicture)
{
    Shelf s;
    const int idx = s.AddAlbum(L"画像", 6);
    ABM_WND &a = Shelf::Album(idx);
    s.PutPicture(idx, 0, L"A.JPG");
    a.lpFrame[1].hImage = ABM_THUMB_IN_FILE;
    a.lpFrame[2].nKind = ABM_KIND_LINK;
    wcscpy(a.lpFrame[2].szFile, L"D:\\photos\\far.JPG");
    a.lpFrame[3].nKind = ABM_KIND_LINK;
    wcscpy(a.lpFrame[3].szFile, L"x.j");  // too short to name its information file
    a.lpFrame[4].nKind = ABM_KIND_LINK;
    a.lpFrame[4].hImage = ABM_THUMB_IN_FILE;
    const int expected[6] = {1, 1, 1, 0, 1, 0};
    for (int k = 0; k < 6; ++k) EXPECT_EQ(HasFrameImage(&a, k), expected[k]) << "frame " << k;
    EXPECT_EQ(HasFrameImage(&a, 6), 0) << "no such frame";
    ABM_WND copy = a;  // the same frames, but no album of the bookshelf
    EXPECT_EQ(HasFrameImage(&copy, 0), 0);
    a.lpFrame[1].hImage = nullptr;
    a.lpFrame[4].hImage = nullptr;
}

// In the product variant that plays audio CDs, a track of a CD becomes a link file to the
// track on that disc (found as the frame's sound); elsewhere, and for any other sound, the
// file is copied.
TEST(FrameAttachments, ACdTrackIsKeptAsALinkToTheDisc)
{
    Shelf s;
    const int idx = s.AddAlbum(L"音", 1);
    ABM_WND &a = Shelf::Album(idx);
    s.PutPicture(idx, 0, L"A.JPG");
    const std::wstring disc = s.root / L"disc";
    CreateDirectoryW(disc.c_str(), nullptr);
    // The drive's description of track 3: "RIFF", "CDDA", a "fmt " chunk of 24 bytes.
    std::string cda = std::string("RIFF\x24\0\0\0CDDAfmt \x18\0\0\0\x01\0\x03\0", 24) + std::string(20, '\0');
    WriteFile(disc + L"\\Track03.cda", cda);
    WriteFile(disc + L"\\Track07.cda", "unreadable");
    ASSERT_TRUE(testing_util::MountTestDrive(L'Q', disc, DRIVE_CDROM));
    struct Unmount {
        ~Unmount() { testing_util::MountTestDrive(L'Q', L"", DRIVE_CDROM); }
    } unmount;
    ASSERT_EQ(MyGetDriveType(L"Q:\\"), UINT(DRIVE_CDROM));
    const int was = g.nVariant;
    struct Case {
        const char *what;
        int variant;
        const wchar_t *source;
        int track;  // 0: copied
    } cases[] = {
        {"variant 2, track from the file", 2, L"Q:\\Track03.cda", 3},
        {"variant 2, track from the name", 2, L"Q:\\Track07.cda", 7},
        {"another variant copies", 0, L"Q:\\Track03.cda", 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        g.nVariant = c.variant;
        ASSERT_EQ(SetFrameWav(nullptr, &a, 0, c.source), 1);
        EXPECT_TRUE(GetFrameFlag(&a.lpFrame[0], FRMFLAG_SOUND));
        wchar_t wav[MAX_PATH], device[MAX_PATH];
        ASSERT_TRUE(GetFrameWavPath(&a, 0, wav));
        int first = 0, last = 0;
        if (c.track) {
            ASSERT_TRUE(GetTrackNumberFromCDDAtrackLinkFile(wav, device, &first, &last)) << "a link, not a copy";
            EXPECT_STREQ(device, L"Q:");
            EXPECT_EQ(first, c.track);
            EXPECT_EQ(last, -1);
            EXPECT_EQ(HasFrameWav(&a, 0), 1) << "the link is the frame's sound";
        } else {
            EXPECT_FALSE(IsCDDAtrackLinkFile(wav));
            EXPECT_EQ(testing_util::ReadString(s.Folder(idx) + L"\\A.cda"), cda) << "copied under its own extension";
            DeleteFileW((s.Folder(idx) + L"\\A.cda").c_str());
        }
        DeleteFrameWav(&a, 0);
    }
    g.nVariant = was;
}

// A sound that is missing clears the frame's sound mark unless the album's linked folder is
// there, or is away on a drive that may come back; a 58-byte placeholder counts as no sound.
TEST(FrameAttachments, MissingSoundAndTheLinkedFolder)
{
    Shelf s;
    const int idx = s.AddAlbum(L"音", 1);
    ABM_WND &a = Shelf::Album(idx);
    s.PutPicture(idx, 0, L"A.JPG");
    const std::wstring linked = s.root / L"linked";
    CreateDirectoryW(linked.c_str(), nullptr);
    struct {
        const char *what;
        std::wstring link;
        int expected;
    } cases[] = {
        {"no linked folder", L"", 0},
        {"linked folder present", linked, 1},
        {"linked folder gone from a fixed disk", L"C:\no such linked folder 7f3a", 0},
        {"linked folder on a network share that is away", L"\\nohost7f3a\share\photos", 1},
    };
    wchar_t wav[MAX_PATH];
    ASSERT_TRUE(GetFrameWavPath(&a, 0, wav));
    for (auto &c : cases) {
        SCOPED_TRACE(c.what);
        DeleteFileW(wav);
        lstrcpynW(a.szLinkDir, c.link.c_str(), MAX_PATH);
        SetFrameFlag(&a.lpFrame[0], FRMFLAG_SOUND, TRUE);
        EXPECT_EQ(HasFrameWav(&a, 0), c.expected);
        EXPECT_EQ(GetFrameFlag(&a.lpFrame[0], FRMFLAG_SOUND) ? 1 : 0, c.expected);
    }
    a.szLinkDir[0] = 0;
    ASSERT_EQ(SetFrameWav(nullptr, &a, 0, nullptr), 1);
    EXPECT_EQ(HasFrameWav(&a, 0), 0) << "the placeholder is no sound";
    EXPECT_EQ(GetFileAttributesW(wav), INVALID_FILE_ATTRIBUTES) << "and is deleted";
}

TEST(FrameAttachments, NameFreeInBothAlbumFolders)
{
    Shelf s;
    const int one = s.AddAlbum(L"一", 1), two = s.AddAlbum(L"二", 1);
    WriteFile(s.Folder(one) + L"\\A.JPG", "x");
    WriteFile(s.Folder(two) + L"\\A(1).JPG", "x");
    WriteFile(s.Folder(two) + L"\\A.JPG", "x");
    std::wstring path = s.Folder(one) + L"\\A.JPG";
    wchar_t buf[MAX_PATH];
    wcscpy(buf, path.c_str());
    GetUniqueNameInTwoAbms(one, two, buf);
    const std::wstring got = buf;
    EXPECT_EQ(got.substr(0, s.Folder(one).size()), s.Folder(one)) << "the folder stays";
    const std::wstring name = got.substr(s.Folder(one).size() + 1);
    EXPECT_NE(name, L"A.JPG");
    EXPECT_NE(name, L"A(1).JPG");
    EXPECT_EQ(GetFileAttributesW((s.Folder(two) + L"\\" + name).c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(GetFileAttributesW((s.Folder(one) + L"\\" + name).c_str()), INVALID_FILE_ATTRIBUTES);
}

namespace {

std::vector<std::wstring> LinkList(const wchar_t *xml)
{
    auto list = std::make_unique<TAG_VALUE_LIST>();
    std::vector<std::wstring> out;
    for (int i = 0, n = KXPLinkSListGet(xml, list.get()); i < n; ++i) out.push_back(list->szValue[i]);
    return out;
}

// The names of the files in a folder, sorted.
std::vector<std::wstring> FilesIn(const std::wstring &folder)
{
    std::vector<std::wstring> names;
    WIN32_FIND_DATAW fd;
    HANDLE h = FindFirstFileW((folder + L"\\*").c_str(), &fd);
    if (h == INVALID_HANDLE_VALUE) return names;
    do
        if (!(fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) names.push_back(fd.cFileName);
    while (FindNextFileW(h, &fd));
    FindClose(h);
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<std::wstring> RegisteredList(const wchar_t *xml)
{
    GLOBAL_STRING_ARRAY names = nullptr;
    std::vector<std::wstring> out;
    const int n = KXSanKouFileInfoGet(xml, &names, nullptr, nullptr);
    for (int i = 0; i < n; ++i) {
        out.push_back(names[i] ? names[i] : L"");
        if (names[i]) GlobalFree(names[i]);
    }
    if (names) GlobalFree(names);
    return out;
}

// Frame 0 holds A.JPG with photo information dated 2020-01-02, linked to drawing D.JPG (whose
// information lists A.JPG) and with the registered drawing d.nsd in the drawing folder.
struct InfoAlbum {
    Shelf s;
    int idx = s.AddAlbum(L"情報", 1);
    ABM_WND &a = Shelf::Album(idx);
    wchar_t xml[MAX_PATH] = L"", dra[MAX_PATH] = L"";
    std::wstring drawInfo = s.Folder(idx) + L"\\D.XML";
    InfoAlbum()
    {
        s.PutPicture(idx, 0, L"A.JPG");
        GetFrameXmlPath(&a, 0, xml);
        KXCreateXmlInfo(xml, L"A.JPG");
        KXPhotoDateSet(xml, L"20200102");
        KXSankouzuSet(xml, L"A.JPG", drawInfo.c_str(), L"D.JPG");
        KXSanKouFileInfoSet(xml, L"_DRA_/d.nsd", L"図", L"");
        GetAbmDraDir(&a, dra);
        CreateDirectoryW(dra, nullptr);
        WriteFile(std::wstring(dra) + L"\\d.nsd", "NSD");
    }
};

} // namespace

TEST(FrameAttachments, ImportedPhotoInformationKeepsWhatBelongsToTheFrame)
{
    InfoAlbum f;
    const std::wstring src = f.s.root / L"other.XML";
    ASSERT_TRUE(KXCreateXmlInfo(src.c_str(), L"OTHER.JPG"));
    KXPhotoDateSet(src.c_str(), L"19990909");
    KXPhotoTitleSet(src.c_str(), L"持ち込み");
    KXSankouzuSet(src.c_str(), L"OTHER.JPG", (f.s.root / L"X.XML").c_str(), L"X.JPG");
    KXSanKouFileInfoSet(src.c_str(), L"_DRA_/x.nsd", L"他", L"");
    // The drawing's own information, which the import only re-points at the picture.
    ASSERT_EQ(KXSankouzuInfSet(f.drawInfo.c_str(), L"位置図", L"予備"), 1);

    ASSERT_EQ(ImportFrameXml(nullptr, &f.a, 0, src.c_str()), 1);
    wchar_t title[SANKOU_INF_VALUE_UNITS] = L"", reserve[SANKOU_INF_VALUE_UNITS] = L"";
    EXPECT_EQ(KXSankouzuInfGet(f.drawInfo.c_str(), title, reserve), 1);
    EXPECT_STREQ(title, L"位置図") << "the import lost the drawing's title";
    EXPECT_STREQ(reserve, L"予備");
    auto inf = std::make_unique<PHOTO_INF>();
    ASSERT_TRUE(KXPhotoInfGet(f.xml, inf.get()));
    EXPECT_STREQ(inf->写真タイトル, L"持ち込み") << "the source's information";
    EXPECT_STREQ(inf->撮影年月日, L"20200102");
    EXPECT_STREQ(inf->写真ファイル名, L"A.JPG");
    EXPECT_EQ(LinkList(f.xml), std::vector<std::wstring>{L"D.JPG"});
    EXPECT_EQ(RegisteredList(f.xml), std::vector<std::wstring>{L"_DRA_/d.nsd"});
    EXPECT_EQ(KXSLinkPCount(f.drawInfo.c_str()), 1) << "the drawing lists the picture once";

    // Reference-drawing information is never taken in, nor replaced, and the answer says that
    // nothing was; so is a source that is not there.
    const std::string before = testing_util::ReadString(f.xml);
    EXPECT_EQ(ImportFrameXml(nullptr, &f.a, 0, f.drawInfo.c_str()), 0);
    EXPECT_EQ(ImportFrameXml(nullptr, &f.a, 0, (f.s.root / L"none.XML").c_str()), 0);
    EXPECT_EQ(testing_util::ReadString(f.xml), before);
}

// The shooting date is the frame's: a frame whose information had no date, or that had no
// information at all, does not take the source's date with the import.
TEST(FrameAttachments, AnImportedDateStaysOnlyWhereTheFrameHadOne)
{
    InfoAlbum f;
    const std::wstring src = f.s.root / L"dated.XML";
    ASSERT_TRUE(KXCreateXmlInfo(src.c_str(), L"OTHER.JPG"));
    ASSERT_TRUE(KXPhotoDateSet(src.c_str(), L"19990909"));
    auto inf = std::make_unique<PHOTO_INF>();
    ASSERT_TRUE(KXPhotoDateSet(f.xml, L""));
    ASSERT_EQ(ImportFrameXml(nullptr, &f.a, 0, src.c_str()), 1);
    ASSERT_TRUE(KXPhotoInfGet(f.xml, inf.get()));
    EXPECT_STREQ(inf->撮影年月日, L"") << "undated information took the source's date";
    ASSERT_TRUE(DeleteFileW(f.xml));
    ASSERT_EQ(ImportFrameXml(nullptr, &f.a, 0, src.c_str()), 1);
    ASSERT_TRUE(KXPhotoInfGet(f.xml, inf.get()));
    EXPECT_STREQ(inf->撮影年月日, L"") << "a frame without information took the source's date";
}

// A source that cannot be copied is told as a failed write, and the frame keeps its own
// information whole (the copy is made beside it and only a whole one replaces it).
TEST(FrameAttachments, AFailedImportKeepsTheFramesInformation)
{
    InfoAlbum f;
    const std::wstring src = f.s.root / L"other.XML";
    ASSERT_TRUE(KXCreateXmlInfo(src.c_str(), L"OTHER.JPG"));
    const std::string before = testing_util::ReadString(f.xml);
    const std::vector<std::wstring> files = FilesIn(f.s.Folder(f.idx));
    HANDLE held = CreateFileW(src.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    {
        testing_util::BoxAnswerer ok(IDOK);
        EXPECT_EQ(ImportFrameXml(nullptr, &f.a, 0, src.c_str()), 0);
        EXPECT_EQ(ok.Finish().size(), 1u) << "the failure is told";
    }
    CloseHandle(held);
    EXPECT_EQ(testing_util::ReadString(f.xml), before);
    EXPECT_EQ(FilesIn(f.s.Folder(f.idx)), files) << "no work file is left";
    EXPECT_EQ(LinkList(f.xml), std::vector<std::wstring>{L"D.JPG"});
}

// A file of the user's named like the import's work copy ("A.XML.tmp") is not the frame's: it
// stays byte for byte, the information lands all the same, and nothing else is left beside it.
TEST(FrameAttachments, AnImportKeepsTheUsersFileBesideTheInformation)
{
    InfoAlbum f;
    const std::wstring src = f.s.root / L"other.XML";
    ASSERT_TRUE(KXCreateXmlInfo(src.c_str(), L"OTHER.JPG"));
    KXPhotoTitleSet(src.c_str(), L"持ち込み");
    const std::wstring users = std::wstring(f.xml) + L".tmp";
    testing_util::WriteString(users, "the user's own notes");
    const std::wstring folder = f.s.Folder(f.idx);
    const std::vector<std::wstring> before = FilesIn(folder);
    {
        testing_util::BoxAnswerer ok(IDOK);
        EXPECT_EQ(ImportFrameXml(nullptr, &f.a, 0, src.c_str()), 1);
        EXPECT_EQ(ok.Finish().size(), 0u);
    }
    EXPECT_EQ(testing_util::ReadString(users), "the user's own notes");
    auto inf = std::make_unique<PHOTO_INF>();
    ASSERT_TRUE(KXPhotoInfGet(f.xml, inf.get()));
    EXPECT_STREQ(inf->写真タイトル, L"持ち込み");
    EXPECT_EQ(LinkList(f.xml), std::vector<std::wstring>{L"D.JPG"});
    EXPECT_EQ(FilesIn(folder), before) << "no work file is left";
}

TEST(FrameAttachments, DeletingPhotoInformationAsksForRegisteredDrawings)
{
    InfoAlbum f;
    {
        bkstest::ModalProbe probe;
        testing_util::BoxAnswerer cancel(IDCANCEL);
        EXPECT_EQ(DeleteFramePhotoInfo(nullptr, &f.a, 0), 1);
        EXPECT_EQ(cancel.Finish().size(), 1u);
        EXPECT_EQ(probe.Finish(), 1) << "the question holds the modal state";
    }
    EXPECT_EQ(g.bModal, 0);
    EXPECT_NE(GetFileAttributesW(f.xml), INVALID_FILE_ATTRIBUTES);
    {
        testing_util::BoxAnswerer ok(IDOK);
        EXPECT_EQ(DeleteFramePhotoInfo(nullptr, &f.a, 0), 1);
        EXPECT_EQ(ok.Finish().size(), 1u);
    }
    EXPECT_EQ(GetFileAttributesW(f.xml), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(GetFileAttributesW((std::wstring(f.dra) + L"\\d.nsd").c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(KXSLinkPCount(f.drawInfo.c_str()), 0);
}

// Another program holds the information file (reading it is allowed): the delete does not go
// half-way. The file stays whole with the drawings it registers and the links it names, the
// frame keeps its mark, the user is told which file stayed, and the answer is not done.
TEST(FrameAttachments, DeletingHeldPhotoInformationKeepsEverything)
{
    InfoAlbum f;
    SetFrameFlag(&f.a.lpFrame[0], FRMFLAG_PHOTOXML, TRUE);
    const std::string before = testing_util::ReadString(f.xml);
    const std::wstring drawing = std::wstring(f.dra) + L"\\d.nsd";
    HANDLE held = CreateFileW(f.xml, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    std::vector<std::wstring> texts;
    {
        testing_util::BoxAnswerer ok(IDOK);
        EXPECT_EQ(DeleteFramePhotoInfo(nullptr, &f.a, 0), 0);
        texts = ok.Finish();
    }
    CloseHandle(held);
    // The held file cannot be read for its registered drawings either: the failure is the box
    // that ends the command.
    ASSERT_FALSE(texts.empty());
    EXPECT_NE(texts.back().find(L"ファイルを削除できませんでした。"), std::wstring::npos) << texts.back();
    EXPECT_NE(texts.back().find(f.xml), std::wstring::npos) << "names the file: " << texts.back();
    EXPECT_EQ(testing_util::ReadString(f.xml), before);
    EXPECT_TRUE(GetFrameFlag(&f.a.lpFrame[0], FRMFLAG_PHOTOXML));
    EXPECT_NE(GetFileAttributesW(drawing.c_str()), INVALID_FILE_ATTRIBUTES) << "the registered drawing stays";
    EXPECT_EQ(KXSLinkPCount(f.drawInfo.c_str()), 1) << "the drawing still lists the picture";
    EXPECT_EQ(GetFileAttributesW((std::wstring(f.xml) + L".del").c_str()), INVALID_FILE_ATTRIBUTES);

    // Once let go, the same command removes it all.
    {
        testing_util::BoxAnswerer ok(IDOK);
        EXPECT_EQ(DeleteFramePhotoInfo(nullptr, &f.a, 0), 1);
        EXPECT_EQ(ok.Finish().size(), 1u);
    }
    EXPECT_EQ(GetFileAttributesW(f.xml), INVALID_FILE_ATTRIBUTES);
    EXPECT_FALSE(GetFrameFlag(&f.a.lpFrame[0], FRMFLAG_PHOTOXML));
    EXPECT_EQ(GetFileAttributesW(drawing.c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(GetFileAttributesW((std::wstring(f.xml) + L".del").c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(KXSLinkPCount(f.drawInfo.c_str()), 0);
}

// Files of the user's that already bear the names the information file is moved aside under
// are not the program's to delete: they stay as they were, and the information is still removed.
TEST(FrameAttachments, DeletingPhotoInformationKeepsTheUsersFilesOfTheAsideName)
{
    InfoAlbum f;
    SetFrameFlag(&f.a.lpFrame[0], FRMFLAG_PHOTOXML, TRUE);
    const std::wstring del = std::wstring(f.xml) + L".del";
    const std::wstring del2 = std::wstring(f.xml) + L".del2";
    testing_util::WriteString(del, "the user's own notes");
    testing_util::WriteString(del2, "a second");
    SetFileAttributesW(del.c_str(), FILE_ATTRIBUTE_READONLY);
    {
        testing_util::BoxAnswerer ok(IDOK);
        EXPECT_EQ(DeleteFramePhotoInfo(nullptr, &f.a, 0), 1);
        EXPECT_EQ(ok.Finish().size(), 1u) << "only the question about the registered drawings";
    }
    EXPECT_EQ(GetFileAttributesW(f.xml), INVALID_FILE_ATTRIBUTES);
    EXPECT_FALSE(GetFrameFlag(&f.a.lpFrame[0], FRMFLAG_PHOTOXML));
    EXPECT_EQ(testing_util::ReadString(del), "the user's own notes");
    EXPECT_EQ(testing_util::ReadString(del2), "a second");
    EXPECT_EQ(GetFileAttributesW((std::wstring(f.xml) + L".del3").c_str()), INVALID_FILE_ATTRIBUTES)
        << "the copy moved aside is gone";
    EXPECT_EQ(KXSLinkPCount(f.drawInfo.c_str()), 0);
    SetFileAttributesW(del.c_str(), FILE_ATTRIBUTE_NORMAL);
}
