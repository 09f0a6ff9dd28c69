// Combining and separating albums on a scratch bookshelf: frames, files, bookmarks and names,
// and the failures that must leave both albums whole.
#include <gtest/gtest.h>
#include "abmcmd_test_util.h"
#include "box_answerer.h"
#include "main/albumcommands/abm_bks_commands.h"
#include "main/albumcommands/abm_combine.h"
#include "main/design/bookmark_add.h"
#include "main/albumcommands/photo_inf_xml.h"
#include "main/startup/tests/dialog_steps.h"
#include "shared/album_profile/album_profile.h"
#include "shared/caldrix/photodb.h"
#include "shared/caldrix/zedir.h"
#include "main/storage/photo_info_lists.h"
#include "main/storage/box_profile_ranges.h"
#include "main/startup/globals.h"
#include "main/startup/media_types.h"
#include "platform/Corvell/album_files.h"
#include <thread>

// Tests only (the memory blocks): the next first allocation of exactly cb bytes through a resize fails.
extern "C" void FailNextFirstResizeForTests(size_t cb);

using namespace abmcmdtest;

namespace {

std::vector<ABM_PROFILE_FRAME> ProfileFrames(const std::wstring &folder, ALBUMPROFILEHDRG9 *hdr = nullptr)
{
    ALBUMPROFILEHDRG9 h{};
    std::vector<ABM_PROFILE_FRAME> frames;
    ReadAbmProfileFile((folder + L"\\MMalbum").c_str(), &h, &frames);
    if (hdr) *hdr = h;
    return frames;
}

void WriteInfo(const std::wstring &path)
{
    PHOTO_INF inf{};
    wcscpy(inf.写真タイトル, L"床掘り");
    inf.代表写真 = inf.提出頻度写真 = 32;
    WritePhotoInfXml(path.c_str(), inf);
}

TEST(CombineAlbums, TheOtherAlbumsFramesFilesAndBookmarksJoinAndItGoes)
{
    Shelf shelf;
    int t = shelf.AddAlbum(L"T");
    shelf.PutPicture(t, 0, L"P1.JPG", "T-P1");
    int s = shelf.AddAlbum(L"S");
    shelf.PutPicture(s, 0, L"P1.JPG", "S-P1");
    WriteFile(shelf.Folder(s) + L"\\P1.txt", "memo of S");
    WriteInfo(shelf.Folder(s) + L"\\P1.XML");
    shelf.PutPicture(s, 3, L"X.JPG", "S-X");
    AddBookmark(&Shelf::Album(s), L"掘削", 3, 2, 0);
    SaveAlbumProfile(&Shelf::Album(t), 1, 0, 1);
    SaveAlbumProfile(&Shelf::Album(s), 1, 0, 1);
    ASSERT_EQ(CombineAlbums(nullptr, t, s, 0), 1);
    ASSERT_EQ(g.nAbm, 1);
    EXPECT_EQ(Shelf::Album(0).nNum, 12);
    ALBUMPROFILEHDRG9 hdr{};
    auto frames = ProfileFrames(shelf.Folder(0), &hdr);
    ASSERT_EQ(frames.size(), 12u);
    EXPECT_STREQ(frames[0].frame.szFile, L"P1.JPG");
    EXPECT_STREQ(frames[6].frame.szFile, L"P1_1.JPG") << "a name the album has already is made unique";
    EXPECT_STREQ(frames[9].frame.szFile, L"X.JPG");
    EXPECT_GT(frames[6].frame.nPage, frames[5].frame.nPage) << "the added frames follow the last spread";
    EXPECT_EQ(testing_util::ReadString(shelf.Folder(0) + L"\\P1_1.JPG"), "S-P1");
    EXPECT_EQ(testing_util::ReadString(shelf.Folder(0) + L"\\P1.JPG"), "T-P1");
    EXPECT_TRUE(Exists(shelf.Folder(0) + L"\\P1_1.txt")) << "the memo goes with its picture";
    EXPECT_TRUE(Exists(shelf.Folder(0) + L"\\P1_1.XML"));
    EXPECT_FALSE(Exists(shelf.Folder(1))) << "the added album is gone";
    EXPECT_STREQ(hdr.bookmark[0].szText, L"掘削");
    EXPECT_EQ(hdr.bookmark[0].nFrame, 9);
}

// The command asks first: No leaves both albums, Yes and the other album chosen combine them.
TEST(CombineAlbums, TheCommandCombinesOnlyAfterYesAndTheChoice)
{
    Shelf shelf;
    int t = shelf.AddAlbum(L"T");
    shelf.PutPicture(t, 0, L"P1.JPG", "T-P1");
    int s = shelf.AddAlbum(L"S");
    shelf.PutPicture(s, 0, L"Q1.JPG", "S-Q1");
    SaveAlbumProfile(&Shelf::Album(t), 1, 0, 1);
    SaveAlbumProfile(&Shelf::Album(s), 1, 0, 1);
    {
        DialogSteps no({{L"#box", [](HWND box) { PostMessageW(box, WM_COMMAND, IDNO, 0); }}});
        EXPECT_EQ(CombineAlbumCmdProc(nullptr, &Shelf::Album(t)), 0);
        EXPECT_EQ(DialogSteps::Done(), 1);
    }
    EXPECT_EQ(g.nAbm, 2);
    std::wstring listed;
    DialogSteps yes({{L"#box", [](HWND box) { PostMessageW(box, WM_COMMAND, IDYES, 0); }},
                     {L"2冊を合わせて1冊にする", [&](HWND dlg) {
                          wchar_t text[256] = L"";
                          GetDlgItemTextW(dlg, 10710, text, 256);
                          listed = text;
                          PostMessageW(dlg, WM_COMMAND, IDOK, 0);
                      }}});
    EXPECT_EQ(CombineAlbumCmdProc(nullptr, &Shelf::Album(t)), 1);
    EXPECT_EQ(DialogSteps::Done(), 2);
    EXPECT_EQ(listed.find(L"S("), 0u) << "the other album is offered, not the album itself";
    ASSERT_EQ(g.nAbm, 1);
    EXPECT_EQ(testing_util::ReadString(shelf.Folder(0) + L"\\Q1.JPG"), "S-Q1");
}

TEST(CombineAlbums, TooManyFramesAreRefusedBeforeAnythingChanges)
{
    Shelf shelf;
    shelf.AddAlbum(L"T");
    shelf.AddAlbum(L"S");
    SaveAlbumProfile(&Shelf::Album(0), 1, 0, 1);
    SaveAlbumProfile(&Shelf::Album(1), 1, 0, 1);
    Shelf::Album(0).nNum = 30000;
    Shelf::Album(1).nNum = 2768;
    BoxAnswerer boxes(IDOK);
    EXPECT_EQ(CombineAlbums(nullptr, 0, 1, 0), 0);
    ASSERT_GE(boxes.Count(), 1);
    EXPECT_NE(boxes.Text(0).find(L"最大32767個"), std::wstring::npos) << boxes.Text(0).c_str();
    EXPECT_EQ(g.nAbm, 2);
    Shelf::Album(0).nNum = 6;
    Shelf::Album(1).nNum = 6;
}

TEST(CombineAlbums, BookmarksBeyondThirtyAreDroppedButThePhotoInformationStays)
{
    Shelf shelf;
    int t = shelf.AddAlbum(L"T", 36);
    for (int k = 0; k < 30; ++k) AddBookmark(&Shelf::Album(t), (L"B" + std::to_wstring(k)).c_str(), k, 1, 0);
    int s = shelf.AddAlbum(L"S");
    shelf.PutPicture(s, 0, L"Q.JPG");
    WriteInfo(shelf.Folder(s) + L"\\Q.XML");
    AddBookmark(&Shelf::Album(s), L"超過", 0, 1, 0);
    SaveAlbumProfile(&Shelf::Album(t), 1, 0, 1);
    SaveAlbumProfile(&Shelf::Album(s), 1, 0, 1);
    g.bks.nPlanFlag = 4;
    {
        BoxAnswerer boxes(IDOK);
        ASSERT_EQ(CombineAlbums(nullptr, t, s, 0), 1);
        ASSERT_EQ(boxes.Count(), 1);
        EXPECT_NE(boxes.Text(0).find(L"「超過」以降のしおりは削除されます"), std::wstring::npos);
    }
    g.bks.nPlanFlag = 0;
    EXPECT_TRUE(Exists(shelf.Folder(0) + L"\\Q.XML")) << "a bookmark that does not fit costs no photo information";
}

TEST(CombineAlbums, AFileThatCannotMoveLeavesBothAlbumsWhole)
{
    Shelf shelf;
    int t = shelf.AddAlbum(L"T");
    int s = shelf.AddAlbum(L"S");
    shelf.PutPicture(s, 0, L"A.JPG");
    shelf.PutPicture(s, 1, L"B.JPG");
    SaveAlbumProfile(&Shelf::Album(t), 1, 0, 1);
    SaveAlbumProfile(&Shelf::Album(s), 1, 0, 1);
    // B.JPG is held open by another program: it cannot be moved.
    HANDLE held = CreateFileW((shelf.Folder(s) + L"\\B.JPG").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    {
        BoxAnswerer boxes(IDOK);
        EXPECT_EQ(CombineAlbums(nullptr, t, s, 0), 0);
        EXPECT_GE(boxes.Count(), 1);
    }
    CloseHandle(held);
    EXPECT_EQ(g.nAbm, 2);
    EXPECT_TRUE(Exists(shelf.Folder(s) + L"\\A.JPG")) << "the picture moved first came back";
    EXPECT_FALSE(Exists(shelf.Folder(t) + L"\\A.JPG"));
    EXPECT_EQ(ProfileFrames(shelf.Folder(t)).size(), 6u);
    auto sf = ProfileFrames(shelf.Folder(s));
    ASSERT_EQ(sf.size(), 6u);
    EXPECT_STREQ(sf[0].frame.szFile, L"A.JPG");
}

// The added album cannot go (a file of its folder held by another program): its photos are in
// the other album, the user is told so, and what stays of it lists none of them.
TEST(CombineAlbums, AnAddedAlbumThatCannotGoListsNoneOfTheMovedPhotos)
{
    Shelf shelf;
    int t = shelf.AddAlbum(L"T");
    int s = shelf.AddAlbum(L"S");
    shelf.PutPicture(s, 0, L"A.JPG", "S-A");
    shelf.PutPicture(s, 1, L"B.JPG", "S-B");
    SaveAlbumProfile(&Shelf::Album(t), 1, 0, 1);
    SaveAlbumProfile(&Shelf::Album(s), 1, 0, 1);
    const std::wstring held = shelf.Folder(s) + L"\\held.doc";
    WriteFile(held, "another program's");
    HANDLE h = CreateFileW(held.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    int r;
    std::wstring text;
    {
        BoxAnswerer boxes(IDOK);
        r = CombineAlbums(nullptr, t, s, 0);
        EXPECT_EQ(boxes.Count(), 1);
        text = boxes.Text(0);
    }
    CloseHandle(h);
    EXPECT_EQ(r, 0);
    ASSERT_EQ(g.nAbm, 2) << "the added album stays on the shelf";
    EXPECT_NE(text.find(L"写真は「T」に移っています"), std::wstring::npos) << testing::PrintToString(text);
    EXPECT_EQ(testing_util::ReadString(shelf.Folder(t) + L"\\A.JPG"), "S-A");
    EXPECT_EQ(testing_util::ReadString(shelf.Folder(t) + L"\\B.JPG"), "S-B");
    auto tf = ProfileFrames(shelf.Folder(t));
    ASSERT_EQ(tf.size(), 12u);
    EXPECT_STREQ(tf[6].frame.szFile, L"A.JPG");
    EXPECT_STREQ(tf[7].frame.szFile, L"B.JPG");
    if (Exists(shelf.Folder(s) + L"\\MMalbum")) {
        for (const ABM_PROFILE_FRAME &f : ProfileFrames(shelf.Folder(s)))
            EXPECT_STREQ(f.frame.szFile, L"") << "a frame of the added album would show a missing file";
    }
}

// Drives the split dialog: one spread up, then OK.
void ChooseSecondSpread()
{
    for (int k = 0; k < 300; ++k) {
        HWND dlg = FindWindowW(L"#32770", L"1冊を分けて2冊にする");
        if (dlg && IsWindowVisible(dlg)) {
            Sleep(100);
            SendMessageW(dlg, WM_VSCROLL, SB_LINEUP, 0);
            wchar_t text[600] = {};
            GetDlgItemTextW(dlg, 10708, text, 600);
            EXPECT_NE(std::wstring(text).find(L"の 4 ページ より後を"), std::wstring::npos);
            PostMessageW(dlg, WM_COMMAND, IDOK, 0);
            return;
        }
        Sleep(20);
    }
    ADD_FAILURE() << "no split dialog";
}

TEST(SeparateAlbum, TheFramesAfterTheChosenPageBecomeTheNextAlbum)
{
    Shelf shelf;
    int a = shelf.AddAlbum(L"現場");
    for (int k = 0; k < 6; ++k) shelf.PutPicture(a, k, (L"F" + std::to_wstring(k) + L".JPG").c_str());
    WriteFile(shelf.Folder(a) + L"\\F5.txt", "memo");
    AddBookmark(&Shelf::Album(a), L"後半", 5, 3, 0);
    SaveAlbumProfile(&Shelf::Album(a), 1, 0, 1);
    std::thread user(ChooseSecondSpread);
    EXPECT_EQ(SeparateAlbumCmdProc(nullptr, &Shelf::Album(a)), 1);
    user.join();
    ASSERT_EQ(g.nAbm, 2);
    EXPECT_STREQ(Shelf::Album(1).szName, L"現場@");
    ALBUMPROFILEHDRG9 hdr{};
    auto moved = ProfileFrames(shelf.Folder(1), &hdr);
    ASSERT_GE(moved.size(), 2u);
    EXPECT_STREQ(moved[0].frame.szFile, L"F4.JPG");
    EXPECT_EQ(moved[0].frame.nPage, 0);
    EXPECT_STREQ(moved[1].frame.szFile, L"F5.JPG");
    EXPECT_STREQ(hdr.bookmark[0].szText, L"後半");
    EXPECT_EQ(hdr.bookmark[0].nFrame, 1);
    EXPECT_TRUE(Exists(shelf.Folder(1) + L"\\F4.JPG"));
    EXPECT_TRUE(Exists(shelf.Folder(1) + L"\\F5.txt"));
    EXPECT_FALSE(Exists(shelf.Folder(0) + L"\\F4.JPG"));
    auto kept = ProfileFrames(shelf.Folder(0), &hdr);
    EXPECT_EQ(Shelf::Album(0).nNum, 4);
    ASSERT_EQ(kept.size(), 4u);
    EXPECT_STREQ(kept[3].frame.szFile, L"F3.JPG");
    EXPECT_STREQ(hdr.bookmark[0].szText, L"");
}

// A picture that cannot move out stops the split: the pictures moved before it come back, the
// new album goes and the album keeps every frame.
TEST(SeparateAlbum, AFileThatCannotMoveLeavesTheAlbumWhole)
{
    Shelf shelf;
    int a = shelf.AddAlbum(L"現場");
    for (int k = 0; k < 6; ++k) shelf.PutPicture(a, k, (L"F" + std::to_wstring(k) + L".JPG").c_str());
    SaveAlbumProfile(&Shelf::Album(a), 1, 0, 1);
    HANDLE held = CreateFileW((shelf.Folder(a) + L"\\F5.JPG").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    {
        BoxAnswerer boxes(IDOK);
        EXPECT_EQ(SeparateAlbum(nullptr, &Shelf::Album(a), 2, L"後半"), 0);
        EXPECT_GE(boxes.Count(), 1);
    }
    CloseHandle(held);
    EXPECT_EQ(g.nAbm, 1);
    for (int k = 0; k < 6; ++k)
        EXPECT_TRUE(Exists(shelf.Folder(a) + L"\\F" + std::to_wstring(k) + L".JPG")) << k;
    EXPECT_FALSE(Exists(shelf.Folder(1) + L"\\F2.JPG"));
    auto kept = ProfileFrames(shelf.Folder(a));
    ASSERT_EQ(kept.size(), 6u);
    EXPECT_STREQ(kept[5].frame.szFile, L"F5.JPG");
}

// An album split whose own profile cannot be written (another program holds it) after the new
// album was saved: the files come back, the new album goes, and the album keeps every frame and
// its bookmark, in memory and on disk; the failure is answered as one. Read for the command or
// with its frames in memory.
TEST(SeparateAlbum, AnAlbumThatCannotBeSavedKeepsItsFramesAndFiles)
{
    for (bool inMemory : {false, true}) {
        SCOPED_TRACE(inMemory ? "frames in memory" : "read for the command");
        Shelf shelf;
        int a = shelf.AddAlbum(L"現場");
        for (int k = 0; k < 6; ++k) shelf.PutPicture(a, k, (L"F" + std::to_wstring(k) + L".JPG").c_str());
        WriteFile(shelf.Folder(a) + L"\\F5.txt", "memo");
        AddBookmark(&Shelf::Album(a), L"後半", 5, 3, 0);
        ASSERT_TRUE(SaveAlbumProfile(&Shelf::Album(a), inMemory ? 0 : 1, 0, 1));
        HANDLE held = CreateFileW((shelf.Folder(a) + L"\\MMalbum").c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                  OPEN_EXISTING, 0, nullptr);
        ASSERT_NE(held, INVALID_HANDLE_VALUE);
        {
            BoxAnswerer boxes(IDOK);
            EXPECT_EQ(SeparateAlbum(nullptr, &Shelf::Album(a), 4, L"後半"), 0) << "the failure is not answered as done";
            EXPECT_GE(boxes.Count(), 1);
        }
        CloseHandle(held);
        EXPECT_EQ(g.nAbm, 1) << "the new album goes";
        for (const wchar_t *f : {L"F0.JPG", L"F4.JPG", L"F5.JPG", L"F5.txt"})
            EXPECT_TRUE(Exists(shelf.Folder(a) + L"\\" + f)) << "back in the album: " << f;
        EXPECT_FALSE(Exists(shelf.Folder(1) + L"\\F4.JPG"));
        ALBUMPROFILEHDRG9 hdr{};
        auto kept = ProfileFrames(shelf.Folder(a), &hdr);
        ASSERT_EQ(kept.size(), 6u);
        EXPECT_STREQ(kept[5].frame.szFile, L"F5.JPG");
        EXPECT_STREQ(hdr.bookmark[0].szText, L"後半");
        ABM_WND &A = Shelf::Album(a);
        EXPECT_EQ(A.lpFrame != nullptr, inMemory);
        if (inMemory) {
            EXPECT_EQ(A.nNum, 6);
            EXPECT_STREQ(A.lpFrame[5].szFile, L"F5.JPG");
            EXPECT_STREQ(A.bookmark[0].szText, L"後半") << "the bookmark stays on its frame";
            EXPECT_EQ(A.bookmark[0].nFrame, 5);
        }
    }
}

// A photo and its reference drawing that end up in different albums forget each other on both
// sides; a pair that stays together keeps its link. A drawing all of whose photos went to the
// other album keeps its information file with its title and reserve.
TEST(SeparateAlbum, LinksBetweenTheTwoAlbumsAreDroppedOnBothSides)
{
    Shelf shelf;
    int a = shelf.AddAlbum(L"現場");
    for (int k = 0; k < 6; ++k) shelf.PutPicture(a, k, (L"F" + std::to_wstring(k) + L".JPG").c_str());
    const std::wstring dir = shelf.Folder(a);
    KXCreateXmlInfo((dir + L"\\F1.XML").c_str(), L"F1.JPG");
    KXCreateXmlInfo((dir + L"\\F5.XML").c_str(), L"F5.JPG");
    // F4 is the drawing of F1, which stays, and of F5, which goes with it.
    ASSERT_TRUE(KXSankouzuSet((dir + L"\\F1.XML").c_str(), L"F1.JPG", (dir + L"\\F4.XML").c_str(), L"F4.JPG"));
    ASSERT_TRUE(KXSankouzuSet((dir + L"\\F5.XML").c_str(), L"F5.JPG", (dir + L"\\F4.XML").c_str(), L"F4.JPG"));
    KXSankouzuInfSet((dir + L"\\F4.XML").c_str(), L"護岸の図", L"");
    // F2 stays, the drawing of F5 alone.
    ASSERT_TRUE(KXSankouzuSet((dir + L"\\F5.XML").c_str(), L"F5.JPG", (dir + L"\\F2.XML").c_str(), L"F2.JPG"));
    ASSERT_EQ(KXSankouzuInfSet((dir + L"\\F2.XML").c_str(), L"位置図", L"予備"), 1);
    ASSERT_EQ(KXxmCheck((dir + L"\\F4.XML").c_str()), 2);
    ASSERT_EQ(LinkedPhotoNames((dir + L"\\F4.XML").c_str()).size(), 2u);
    SaveAlbumProfile(&Shelf::Album(a), 1, 0, 1);
    ASSERT_EQ(SeparateAlbum(nullptr, &Shelf::Album(a), 4, L"後半"), 1);
    const std::wstring moved = shelf.Folder(1);
    ASSERT_TRUE(Exists(moved + L"\\F4.XML"));
    const std::vector<std::wstring> photos = LinkedPhotoNames((moved + L"\\F4.XML").c_str());
    ASSERT_EQ(photos.size(), 1u) << "the drawing forgets the photo that stayed behind";
    EXPECT_EQ(photos[0], L"F5.JPG");
    EXPECT_TRUE(LinkedDrawingNames((dir + L"\\F1.XML").c_str()).empty()) << "and the photo the drawing";
    const std::vector<std::wstring> drawings = LinkedDrawingNames((moved + L"\\F5.XML").c_str());
    ASSERT_EQ(drawings.size(), 1u) << "the pair that moved together stays linked";
    EXPECT_EQ(drawings[0], L"F4.JPG");
    const std::wstring stayed = dir + L"\\F2.XML";
    ASSERT_TRUE(Exists(stayed)) << "the drawing left without photos lost its information file";
    EXPECT_TRUE(LinkedPhotoNames(stayed.c_str()).empty());
    wchar_t title[SANKOU_INF_VALUE_UNITS] = L"", reserve[SANKOU_INF_VALUE_UNITS] = L"";
    EXPECT_EQ(KXSankouzuInfGet(stayed.c_str(), title, reserve), 1);
    EXPECT_STREQ(title, L"位置図");
    EXPECT_STREQ(reserve, L"予備");
}

// Pictures take the lock of the album they go into: an open album's pictures combined into a
// locked one become key files there, and the pictures of a locked album that are split off into
// the new (open) album come out of their key files.
TEST(CombineAlbums, PicturesTakeTheLockOfTheAlbumTheyGoInto)
{
    Shelf shelf;
    const int locked = shelf.AddAlbum(L"鍵", 2, 0), open = shelf.AddAlbum(L"開", 2, 0);
    WriteFile(shelf.Folder(locked) + L"\\Password", std::string(1024, '\x5A'));
    WritePicture(shelf.Folder(open) + L"\\P.PNG");
    wcscpy(Shelf::Album(open).lpFrame[0].szFile, L"P.PNG");
    Shelf::Album(open).lpFrame[0].nKind = CORVELL_KIND_PNG;
    SaveAlbumProfile(&Shelf::Album(open), 1, 0, 1);
    SaveAlbumProfile(&Shelf::Album(locked), 1, 0, 1);
    ASSERT_EQ(CombineAlbums(nullptr, locked, open, 0), 1);
    ASSERT_EQ(g.nAbm, 1);
    std::vector<ABM_PROFILE_FRAME> frames = ProfileFrames(shelf.Folder(locked));
    int at = -1;
    for (size_t k = 0; k < frames.size(); ++k)
        if (frames[k].frame.szFile[0]) at = int(k);
    ASSERT_GT(at, 0) << "the open album's picture came after the locked album's frames";
    const std::wstring key = shelf.Folder(locked) + L"\\" + frames[size_t(at)].frame.szFile;
    EXPECT_GT(IsKeyFile(key.c_str()), 0) << key << ": a key file in the locked album";
    EXPECT_LT(IsKeyFile(key.c_str()), 1000);
    EXPECT_FALSE(Exists(shelf.Folder(locked) + L"\\P.PNG")) << "no plain picture is left beside it";

    // Split off again: the new album has no password, so the picture is a picture there.
    ASSERT_TRUE(LoadAlbumProfile(&Shelf::Album(locked), 0, 1, 0));
    ASSERT_EQ(SeparateAlbum(nullptr, &Shelf::Album(locked), at, L"後半"), 1);
    frames = ProfileFrames(shelf.Folder(1));
    ASSERT_GE(frames.size(), 1u);
    ASSERT_NE(frames[0].frame.szFile[0], 0);
    const std::wstring plain = shelf.Folder(1) + L"\\" + frames[0].frame.szFile;
    EXPECT_EQ(IsKeyFile(plain.c_str()), 0) << plain;
    EXPECT_EQ(IsImage(plain.c_str()), CORVELL_KIND_PNG);
    EXPECT_EQ(frames[0].frame.nKind, uint32_t(GetMediaFileType(plain.c_str())));
}

// An album that keeps its pictures in a linked folder takes the added album's pictures there.
TEST(CombineAlbums, AnAlbumWithALinkedFolderTakesThePicturesThere)
{
    Shelf shelf;
    ScratchDir linked(L"combine_linked");
    const int t = shelf.AddAlbum(L"外", 2, 0), s = shelf.AddAlbum(L"足", 2, 0);
    lstrcpynW(Shelf::Album(t).szLinkDir, linked.path.c_str(), MAX_PATH);
    WritePicture(shelf.Folder(s) + L"\\P.PNG");
    wcscpy(Shelf::Album(s).lpFrame[0].szFile, L"P.PNG");
    Shelf::Album(s).lpFrame[0].nKind = CORVELL_KIND_PNG;
    SaveAlbumProfile(&Shelf::Album(s), 1, 0, 1);
    SaveAlbumProfile(&Shelf::Album(t), 1, 0, 1);
    ASSERT_EQ(CombineAlbums(nullptr, t, s, 0), 1);
    EXPECT_TRUE(Exists(linked.path + L"\\P.PNG")) << "in the linked folder";
    EXPECT_FALSE(Exists(shelf.Folder(t) + L"\\P.PNG"));
    const std::vector<ABM_PROFILE_FRAME> frames = ProfileFrames(shelf.Folder(t));
    int at = -1;
    for (size_t k = 0; k < frames.size(); ++k)
        if (frames[k].frame.szFile[0]) at = int(k);
    ASSERT_GE(at, 0);
    EXPECT_EQ(frames[size_t(at)].frame.nKind, uint32_t(ABM_KIND_LINK));
    EXPECT_EQ(_wcsicmp(frames[size_t(at)].frame.szFile, (linked.path + L"\\P.PNG").c_str()), 0) << frames[size_t(at)].frame.szFile;
}

TEST(SeparateAlbum, AOneSpreadAlbumIsRefusedBeforeAPageIsShown)
{
    Shelf shelf;
    int a = shelf.AddAlbum(L"A", 2);
    Shelf::Album(a).nNum = 2;
    SaveAlbumProfile(&Shelf::Album(a), 1, 0, 1);
    Shelf::Album(a).nNum = 2;
    BoxAnswerer boxes(IDOK);
    EXPECT_EQ(SeparateAlbumCmdProc(nullptr, &Shelf::Album(a)), 1);
    ASSERT_GE(boxes.Count(), 1);
    EXPECT_EQ(boxes.Text(0), L"2 ページのアルバムでは、この操作は行えません。");
    EXPECT_EQ(g.nAbm, 1);
}

} // namespace

namespace {

std::vector<std::wstring> Registered(const std::wstring &xml)
{
    GLOBAL_STRING_ARRAY names = nullptr;
    const int n = KXSanKouFileInfoGet(xml.c_str(), &names, nullptr, nullptr);
    std::vector<std::wstring> out;
    for (int i = 0; i < n; ++i)
        if (names && names[i]) {
            out.push_back(names[i]);
            GlobalFree(names[i]);
        }
    if (names) GlobalFree(names);
    return out;
}

} // namespace

// A reference file whose name the other album's "_DRA_" folder holds already comes in under a
// name of its own, and the photo information follows; should the combining fail later, the
// file, its name in the photo information and the other album's file are as they were.
TEST(CombineAlbums, AReferenceFileOfATakenNameGetsANameOfItsOwn)
{
    for (bool fails : {false, true}) {
        SCOPED_TRACE(fails ? "a later file cannot move" : "combined");
        Shelf shelf;
        int t = shelf.AddAlbum(L"T");
        int s = shelf.AddAlbum(L"S");
        shelf.PutPicture(s, 0, L"A.JPG");
        shelf.PutPicture(s, 1, L"B.JPG");
        const std::wstring tDra = shelf.Folder(t) + L"\\_DRA_", sDra = shelf.Folder(s) + L"\\_DRA_";
        CreateDirectoryW(tDra.c_str(), nullptr);
        CreateDirectoryW(sDra.c_str(), nullptr);
        WriteFile(tDra + L"\\d.nsd", "T's drawing");
        WriteFile(sDra + L"\\d.nsd", "S's drawing");
        const std::wstring xml = shelf.Folder(s) + L"\\A.XML";
        ASSERT_TRUE(KXCreateXmlInfo(xml.c_str(), L"A.JPG"));
        ASSERT_TRUE(KXSanKouFileInfoSet(xml.c_str(), L"_DRA_/d.nsd", L"平面図", L""));
        SaveAlbumProfile(&Shelf::Album(t), 1, 0, 1);
        SaveAlbumProfile(&Shelf::Album(s), 1, 0, 1);
        HANDLE held = INVALID_HANDLE_VALUE;
        if (fails) {
            held = CreateFileW((shelf.Folder(s) + L"\\B.JPG").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
            ASSERT_NE(held, INVALID_HANDLE_VALUE);
        }
        int result = -1;
        {
            BoxAnswerer boxes(IDOK);
            result = CombineAlbums(nullptr, t, s, 0);
        }
        if (held != INVALID_HANDLE_VALUE) CloseHandle(held);
        EXPECT_EQ(testing_util::ReadString(tDra + L"\\d.nsd"), "T's drawing") << "the album's own file stays";
        if (!fails) {
            ASSERT_EQ(result, 1);
            EXPECT_EQ(testing_util::ReadString(tDra + L"\\d(2).nsd"), "S's drawing");
            EXPECT_EQ(Registered(shelf.Folder(t) + L"\\A.XML"), std::vector<std::wstring>{L"_DRA_/d(2).nsd"});
        } else {
            EXPECT_EQ(result, 0);
            EXPECT_EQ(g.nAbm, 2);
            EXPECT_FALSE(Exists(tDra + L"\\d(2).nsd"));
            EXPECT_EQ(testing_util::ReadString(sDra + L"\\d.nsd"), "S's drawing") << "the file came back";
            EXPECT_EQ(Registered(xml), std::vector<std::wstring>{L"_DRA_/d.nsd"}) << "and its name too";
            EXPECT_TRUE(Exists(shelf.Folder(s) + L"\\A.JPG"));
        }
    }
}

// A new album whose frames cannot be read (memory runs out) ends the split: the new album goes,
// and so does the place it took in the BOX of the album split, so that the later BOXes keep
// their own albums.
TEST(SeparateAlbum, ANewAlbumThatCannotBeReadGivesBackItsPlaceInTheBoxes)
{
    Shelf shelf;
    const int a = shelf.AddAlbum(L"現場", 12);
    for (const wchar_t *t : {L"B1", L"B2"}) SaveAlbumProfile(&Shelf::Album(shelf.AddAlbum(t)), 1, 0, 1);
    for (int k = 0; k < 12; ++k) shelf.PutPicture(a, k, (L"F" + std::to_wstring(k) + L".JPG").c_str());
    SaveAlbumProfile(&Shelf::Album(a), 0, 0, 1);
    wchar_t prof[MAX_PATH];
    ASSERT_TRUE(GetBoxProfPath(prof, MAX_PATH));
    ASSERT_GT(InsertBox(prof, L"BOX", 1, 0, 2, TRUE), 0);
    FailNextFirstResizeForTests(6 * sizeof(ABM_FRAME));
    {
        BoxAnswerer boxes(IDOK);
        EXPECT_EQ(SeparateAlbum(nullptr, &Shelf::Album(a), 6, L"後半"), 0);
        EXPECT_GE(boxes.Count(), 1);
    }
    FailNextFirstResizeForTests(0);
    ASSERT_EQ(g.nAbm, 3) << "the new album goes";
    EXPECT_STREQ(Shelf::Album(1).szName, L"B1");
    int first = 0, count = 0;
    ASSERT_TRUE(GetBoxAbmRange(prof, 1, &first, &count));
    EXPECT_EQ(first, 1);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(Shelf::Album(a).nNum, 12);
    for (int k = 0; k < 12; ++k) EXPECT_TRUE(Exists(shelf.Folder(a) + L"\\F" + std::to_wstring(k) + L".JPG")) << k;
}

// The added album's folder cannot go (another program holds a file of it) once its photos are
// in the album combined into: the photos stay there, the added album stays on the shelf and
// in the BOXes as they were, and the combine is not answered as done.
TEST(CombineAlbums, AnAddedAlbumThatCannotGoKeepsTheBoxesAndIsReported)
{
    Shelf shelf;
    const int t = shelf.AddAlbum(L"T"), s = shelf.AddAlbum(L"S");
    SaveAlbumProfile(&Shelf::Album(shelf.AddAlbum(L"X")), 1, 0, 1);
    shelf.PutPicture(s, 0, L"A.JPG", "S-A");
    WriteFile(shelf.Folder(s) + L"\\held.dat", "another program's");
    SaveAlbumProfile(&Shelf::Album(t), 1, 0, 1);
    SaveAlbumProfile(&Shelf::Album(s), 1, 0, 1);
    wchar_t prof[MAX_PATH];
    ASSERT_TRUE(GetBoxProfPath(prof, MAX_PATH));
    ASSERT_GT(InsertBox(prof, L"BOX", 2, 0, 1, TRUE), 0);
    HANDLE held = CreateFileW((shelf.Folder(s) + L"\\held.dat").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    std::vector<std::wstring> texts;
    int result;
    {
        BoxAnswerer boxes(IDOK);
        result = CombineAlbums(nullptr, t, s, 0);
        for (int i = 0; i < boxes.Count(); ++i) texts.push_back(boxes.Text(i));
    }
    CloseHandle(held);
    EXPECT_EQ(result, 0) << "not answered as done";
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_NE(texts[0].find(L"「S」"), std::wstring::npos) << texts[0];
    EXPECT_EQ(g.nAbm, 3);
    int first = 0, count = 0;
    ASSERT_TRUE(GetBoxAbmRange(prof, 1, &first, &count));
    EXPECT_EQ(first, 2) << "the BOX keeps its album";
    EXPECT_EQ(count, 1);
    auto frames = ProfileFrames(shelf.Folder(t));
    ASSERT_EQ(frames.size(), 12u);
    EXPECT_STREQ(frames[6].frame.szFile, L"A.JPG");
    EXPECT_EQ(testing_util::ReadString(shelf.Folder(t) + L"\\A.JPG"), "S-A");
}

// The album combined into cannot be saved (another program holds its profile): every picture
// goes back, and neither album takes the other's frames or bookmarks, on disk or in memory.
TEST(CombineAlbums, AnAlbumThatCannotBeSavedLeavesBothAlbumsWhole)
{
    Shelf shelf;
    const int t = shelf.AddAlbum(L"T"), s = shelf.AddAlbum(L"S");
    shelf.PutPicture(s, 0, L"A.JPG", "S-A");
    AddBookmark(&Shelf::Album(s), L"掘削", 0, 2, 0);
    AddBookmark(&Shelf::Album(t), L"基礎", 0, 2, 0);
    SaveAlbumProfile(&Shelf::Album(t), 0, 0, 1);
    SaveAlbumProfile(&Shelf::Album(s), 1, 0, 1);
    HANDLE held = CreateFileW((shelf.Folder(t) + L"\\MMalbum").c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                              OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    {
        BoxAnswerer boxes(IDOK);
        EXPECT_EQ(CombineAlbums(nullptr, t, s, 0), 0);
        EXPECT_GE(boxes.Count(), 1);
    }
    CloseHandle(held);
    EXPECT_EQ(g.nAbm, 2);
    EXPECT_EQ(testing_util::ReadString(shelf.Folder(s) + L"\\A.JPG"), "S-A");
    EXPECT_FALSE(Exists(shelf.Folder(t) + L"\\A.JPG"));
    ALBUMPROFILEHDRG9 hdr{};
    EXPECT_EQ(ProfileFrames(shelf.Folder(t), &hdr).size(), 6u);
    EXPECT_STREQ(hdr.bookmark[1].szText, L"");
    ABM_WND &T = Shelf::Album(t);
    EXPECT_EQ(T.nNum, 6);
    int marks = 0;
    for (const ABM_BOOKMARK &b : T.bookmark) marks += b.szText[0] != 0;
    EXPECT_EQ(marks, 1) << "only its own bookmark";
    auto sf = ProfileFrames(shelf.Folder(s), &hdr);
    ASSERT_EQ(sf.size(), 6u);
    EXPECT_STREQ(sf[0].frame.szFile, L"A.JPG");
    EXPECT_STREQ(hdr.bookmark[0].szText, L"掘削");
}
