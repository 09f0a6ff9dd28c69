// Frame array operations and the deletion of frame data with the deleted-images album, on a
// scratch bookshelf with real album folders and profiles.
#include <gtest/gtest.h>
#include "abmcmd_test_util.h"
#include "main/albumwindow/album_layout.h"
#include "main/albumprint/page_config.h"
#include "main/albumcommands/frame_data.h"
#include "main/albumcommands/frame_ops.h"
#include "main/albumwindow/album_open.h"
#include "main/albumwindow/album_geometry.h"
#include "main/albumwindow/album_thumbs.h"
#include "main/albumwindow/album_window.h"
#include "main/storage/album_profile_ops.h"
#include "main/storage/abm_paths.h"
#include "main/storage/frame_selection.h"
#include "main/albumwindow/album_view.h"
#include "main/albumwindow/album_nav.h"
#include "shared/testing/message_boxes.h"
#include "main/storage/frame_attachments.h"
#include "main/viewer/image_window_open.h"
#include "main/viewer/image_windows.h"
#include "main/startup/media_types.h"
#include "platform/Corvell/album_files.h"
#include "shared/caldrix/photodb.h"
#include <algorithm>
#include <memory>

using namespace abmcmdtest;

namespace {

int TrashAlbumIndex()
{
    for (int i = 0; i < g.nAbm; ++i)
        if (IsDeletedImageAlbum(&Shelf::Album(i))) return i;
    return -1;
}

void AddBookmark(ABM_WND &a, int slot, int frame)
{
    wsprintfW(a.bookmark[slot].szText, L"bm%d", frame);
    a.bookmark[slot].nFrame = uint16_t(frame);
}

TEST(FrameOps, SwapKeepsLayoutWithFixedFramesAndBookmarksFollowPictures)
{
    Shelf shelf;
    for (int fixed : {0, 1}) {
        int i = shelf.AddAlbum(L"A", 6, fixed);
        ASSERT_GE(i, 0);
        ABM_WND &a = Shelf::Album(i);
        shelf.PutPicture(i, 0, L"P0.JPG");
        shelf.PutPicture(i, 3, L"P3.JPG");
        SetSrect(&a.lpFrame[0].rcFrame, 10, 10, 100, 100);
        SetSrect(&a.lpFrame[3].rcFrame, 500, 500, 900, 900);
        AddBookmark(a, 0, 3);
        ASSERT_EQ(SwapFrames(&a, 0, 3), 1);
        EXPECT_STREQ(a.lpFrame[0].szFile, L"P3.JPG");
        EXPECT_STREQ(a.lpFrame[3].szFile, L"P0.JPG");
        EXPECT_EQ(a.lpFrame[0].rcFrame.left, fixed ? 10 : 500);
        EXPECT_EQ(a.lpFrame[0].nPage, fixed ? 0 : 2);
        EXPECT_EQ(a.bookmark[0].nFrame, 0) << "the bookmark follows its picture";
    }
}

TEST(FrameOps, SwapPastTheEndGrowsByWholeSpreads)
{
    Shelf shelf;
    int i = shelf.AddAlbum(L"A", 6, 1);
    ABM_WND &a = Shelf::Album(i);
    shelf.PutPicture(i, 1, L"P1.JPG");
    ASSERT_EQ(SwapFrames(&a, 1, 6), 1);
    EXPECT_EQ(a.nNum, 12) << "one spread of six frames more";
    EXPECT_STREQ(a.lpFrame[6].szFile, L"P1.JPG");
    EXPECT_EQ(a.lpFrame[11].nPage, a.lpFrame[6].nPage);
    EXPECT_EQ(a.lpFrame[6].nPage, a.lpFrame[5].nPage + 2);
}

TEST(FrameOps, MoveOntoEmptySwapsOntoFilledShifts)
{
    Shelf shelf;
    int i = shelf.AddAlbum(L"A", 6, 1);
    ABM_WND &a = Shelf::Album(i);
    for (int k = 0; k < 4; ++k) shelf.PutPicture(i, k, (L"P" + std::to_wstring(k) + L".JPG").c_str());
    ASSERT_EQ(MoveFrame(&a, 0, 5), 1);
    EXPECT_STREQ(a.lpFrame[5].szFile, L"P0.JPG");
    EXPECT_STREQ(a.lpFrame[0].szFile, L"");
    ASSERT_EQ(MoveFrame(&a, 5, 1), 1);
    const wchar_t *expected[] = {L"", L"P0.JPG", L"P1.JPG", L"P2.JPG", L"P3.JPG", L""};
    for (int k = 0; k < 6; ++k) EXPECT_STREQ(a.lpFrame[k].szFile, expected[k]) << k;
}

TEST(FrameOps, AMoveBeyondWhatTheAlbumCanHoldIsNotAMove)
{
    Shelf shelf;
    int i = shelf.AddAlbum(L"A", 6, 1);
    shelf.PutPicture(i, 0, L"P0.JPG");
    {
        testing_util::BoxAnswerer boxes;
        EXPECT_EQ(MoveFrame(&Shelf::Album(i), 0, 40000), 0) << "the album cannot grow that far";
    }
    ABM_WND &a = Shelf::Album(i);
    EXPECT_EQ(a.nNum, 6);
    EXPECT_STREQ(a.lpFrame[0].szFile, L"P0.JPG");
}

TEST(FrameOps, AnEmptiedFrameKeepsTheFlagsOfItsPlace)
{
    Shelf shelf;
    int i = shelf.AddAlbum(L"A", 6, 0);
    shelf.PutPicture(i, 1, L"P1.JPG");
    ABM_WND *a = &Shelf::Album(i);
    for (int flag : {12, 9, 10, 4, int(FRMFLAG_MEMO), int(FRMFLAG_SOUND), int(FRMFLAG_ANIMATED), int(FRMFLAG_PHOTOXML)})
        SetFrameFlag(&a->lpFrame[1], flag, TRUE);
    ASSERT_EQ(DeleteFrameData(nullptr, &a, 1, 0, 0), 1);
    const ABM_FRAME &f = a->lpFrame[1];
    EXPECT_STREQ(f.szFile, L"");
    for (int flag : {12, 9, 10, 4}) EXPECT_TRUE(GetFrameFlag(&f, flag)) << "place flag " << flag;
    for (int flag : {int(FRMFLAG_MEMO), int(FRMFLAG_SOUND), int(FRMFLAG_ANIMATED), int(FRMFLAG_PHOTOXML)})
        EXPECT_FALSE(GetFrameFlag(&f, flag)) << "picture flag " << flag;
}

TEST(FrameOps, AShrinkWarnsOfTheLinkedFolderOnlyWhileItIsThere)
{
    struct Case {
        const wchar_t *link;
        bool linked;
    } cases[] = {
        {L"", false},
        {L"C:\\pc_shrink_gone_folder", false},
        {L"C:\\windows", true},
    };
    for (const Case &c : cases) {
        Shelf shelf;
        int i = shelf.AddAlbum(L"A", 6, 0);
        shelf.PutPicture(i, 5, L"LAST.JPG");
        wcscpy(Shelf::Album(i).szLinkDir, c.link);
        std::vector<std::wstring> texts;
        {
            testing_util::BoxAnswerer boxes(IDNO);
            EXPECT_EQ(SetAbmFrameCount(nullptr, &Shelf::Album(i), 3, 1), 0);
            texts = boxes.Finish();
        }
        ASSERT_FALSE(texts.empty()) << c.link;
        // The linked warning adds that the deleted pictures do not go into the deleted-images album.
        EXPECT_EQ(texts[0].find(L"アルバムには入りません") != std::wstring::npos, c.linked) << c.link;
        EXPECT_EQ(Shelf::Album(i).nNum, 6) << "a refusal keeps every frame";
        EXPECT_TRUE(Exists(shelf.Folder(i) + L"\\LAST.JPG"));
    }
}

TEST(FrameOps, RemovingTheLastFrameIsRefusedBeforeAnythingIsDeleted)
{
    Shelf shelf;
    int i = shelf.AddAlbum(L"A", 6, 0);
    ABM_WND &a = Shelf::Album(i);
    ASSERT_EQ(SetAbmFrameCount(nullptr, &a, 1, 0), 1);
    // Whole spreads stay: 6 frames of pages 0, 2, 4 shrink to the first spread only.
    ASSERT_EQ(a.nNum, 2);
    ASSERT_EQ(RemoveFrame(nullptr, &a, 1), 1);
    ASSERT_EQ(a.nNum, 1);
    shelf.PutPicture(i, 0, L"ONLY.JPG");
    AddBookmark(a, 0, 0);
    {
        testing_util::BoxAnswerer boxes;
        EXPECT_EQ(RemoveFrame(nullptr, &Shelf::Album(i), 0), 1);
        Sleep(100);
        EXPECT_GE(boxes.Seen(), 1) << "the user is told";
    }
    ABM_WND &b = Shelf::Album(i);
    EXPECT_EQ(b.nNum, 1);
    EXPECT_STREQ(b.lpFrame[0].szFile, L"ONLY.JPG");
    EXPECT_TRUE(Exists(shelf.Folder(i) + L"\\ONLY.JPG"));
    EXPECT_STREQ(b.bookmark[0].szText, L"bm0");
    EXPECT_EQ(TrashAlbumIndex(), -1);
}

TEST(FrameOps, DeletionMovesThePictureWithItsFilesIntoTheDeletedImagesAlbum)
{
    Shelf shelf;
    int i = shelf.AddAlbum(L"現場", 6, 0);
    shelf.PutPicture(i, 2, L"P2.JPG");
    WriteFile(shelf.Folder(i) + L"\\P2.txt", std::string("\xFF\xFEm\0", 4));
    WriteFile(shelf.Folder(i) + L"\\P2.wav", "RIFF");
    ABM_WND *a = &Shelf::Album(i);
    ASSERT_EQ(DeleteFrameData(nullptr, &a, 2, 0, 1), 1);
    EXPECT_EQ(a, &Shelf::Album(i)) << "the album follows the grown album array";
    EXPECT_STREQ(a->lpFrame[2].szFile, L"");
    EXPECT_FALSE(Exists(shelf.Folder(i) + L"\\P2.JPG"));
    EXPECT_FALSE(Exists(shelf.Folder(i) + L"\\P2.txt"));
    EXPECT_FALSE(Exists(shelf.Folder(i) + L"\\P2.wav"));
    int t = TrashAlbumIndex();
    ASSERT_GE(t, 0);
    ABM_WND &trash = Shelf::Album(t);
    EXPECT_STREQ(trash.szName, L"削除した画像");
    EXPECT_EQ(trash.nCover, 6) << "the built-in cover of the deleted images";
    EXPECT_EQ(trash.lpFrame, nullptr) << "written back and released";
    EXPECT_TRUE(Exists(shelf.Folder(t) + L"\\P2.JPG"));
    EXPECT_TRUE(Exists(shelf.Folder(t) + L"\\P2.txt"));
    EXPECT_TRUE(Exists(shelf.Folder(t) + L"\\P2.wav"));
    ASSERT_TRUE(LoadAlbumProfile(&trash, 0, 1, 0));
    EXPECT_STREQ(trash.lpFrame[0].szFile, L"P2.JPG");
    EXPECT_EQ(trash.nCover, 6);

    // A full deleted-images album grows by a spread; deleting there deletes for good.
    for (int k = 1; k < trash.nNum; ++k) shelf.PutPicture(t, k, (L"T" + std::to_wstring(k) + L".JPG").c_str());
    int before = trash.nNum;
    ASSERT_TRUE(SaveAlbumProfile(&trash, 1, 0, 1));
    shelf.PutPicture(i, 3, L"P3.JPG");
    a = &Shelf::Album(i);
    ASSERT_EQ(DeleteFrameData(nullptr, &a, 3, 0, 1), 1);
    ABM_WND &trash2 = Shelf::Album(t);
    ASSERT_TRUE(LoadAlbumProfile(&trash2, 0, 1, 0));
    EXPECT_EQ(trash2.nNum, before + LoadPageConfig(&trash2, nullptr, nullptr)) << "one spread of its own layout";
    EXPECT_STREQ(trash2.lpFrame[before].szFile, L"P3.JPG");
    ABM_WND *tp = &trash2;
    ASSERT_EQ(DeleteFrameData(nullptr, &tp, before, 0, 1), 1);
    EXPECT_FALSE(Exists(shelf.Folder(t) + L"\\P3.JPG"));
    EXPECT_EQ(TrashAlbumIndex(), t) << "no second deleted-images album";
}

// Two deleted pictures of one stem ("P1.JPG", then "P1.PNG" of another album) each keep their
// own memo, rich memo, photo information and sound in the deleted-images album: the second
// takes a numbered stem that no file there has.
TEST(FrameOps, DeletedPicturesOfOneStemKeepTheirOwnAttachments)
{
    Shelf shelf;
    const int a1 = shelf.AddAlbum(L"一", 6, 0), a2 = shelf.AddAlbum(L"二", 6, 0);
    auto put = [&](int i, const wchar_t *name, const std::string &mark) {
        shelf.PutPicture(i, 0, name, "PIC" + mark);
        const std::wstring stem = shelf.Folder(i) + L"\\P1";
        WriteFile(stem + L".txt", std::string("\xFF\xFE", 2) + mark[0] + std::string(1, '\0'));
        WriteFile(stem + L".rtf", "{\\rtf1 " + mark + "}");
        WriteFile(stem + L".XML", "<x>" + mark + "</x>");
        WriteFile(stem + L".wav", "RIFF" + mark);
        ABM_FRAME &f = Shelf::Album(i).lpFrame[0];
        SetFrameFlag(&f, 0, TRUE);
        SetFrameFlag(&f, 1, TRUE);
    };
    put(a1, L"P1.JPG", "A");
    put(a2, L"P1.PNG", "B");
    ABM_WND *p = &Shelf::Album(a1);
    ASSERT_EQ(DeleteFrameData(nullptr, &p, 0, 0, 1), 1);
    // The second one from a closed album: its frame is read from its profile.
    ASSERT_TRUE(SaveAlbumProfile(&Shelf::Album(a2), 1, 0, 1));
    p = &Shelf::Album(a2);
    ASSERT_EQ(DeleteFrameData(nullptr, &p, 0, 0, 1), 1);
    const int t = TrashAlbumIndex();
    ASSERT_GE(t, 0);
    const std::wstring trash = shelf.Folder(t);
    ASSERT_TRUE(LoadAlbumProfile(&Shelf::Album(t), 0, 1, 0));
    const ABM_WND &ta = Shelf::Album(t);
    std::vector<std::wstring> names;
    for (int k = 0; k < ta.nNum; ++k)
        if (ta.lpFrame[k].szFile[0]) names.push_back(ta.lpFrame[k].szFile);
    ASSERT_EQ(names, (std::vector<std::wstring>{L"P1.JPG", L"P1(2).PNG"}));
    for (const auto &[stem, mark] : {std::pair<std::wstring, std::string>{L"P1", "A"}, {L"P1(2)", "B"}}) {
        const std::wstring base = trash + L"\\" + stem;
        EXPECT_EQ(testing_util::ReadString(base + L".XML"), "<x>" + mark + "</x>") << stem;
        EXPECT_EQ(testing_util::ReadString(base + L".rtf"), "{\\rtf1 " + mark + "}") << stem;
        EXPECT_EQ(testing_util::ReadString(base + L".wav"), "RIFF" + mark) << stem;
        EXPECT_EQ(testing_util::ReadString(base + L".txt"), std::string("\xFF\xFE", 2) + mark[0] + std::string(1, '\0'))
            << stem;
    }
}

TEST(FrameOps, NothingIsDeletedWhenTheDeletedImagesAlbumCannotTakeThePicture)
{
    Shelf shelf;
    int i = shelf.AddAlbum(L"現場", 6, 0);
    shelf.PutPicture(i, 0, L"KEEP.JPG");
    // No new album can be made: the bookshelf's data folder is read-only for this run.
    g.bDataWritable = 0;
    ABM_WND *a = &Shelf::Album(i);
    {
        testing_util::BoxAnswerer boxes;
        EXPECT_EQ(DeleteFrameData(nullptr, &a, 0, 0, 1), 0);
        Sleep(100);
        EXPECT_GE(boxes.Seen(), 1);
    }
    g.bDataWritable = 1;
    EXPECT_STREQ(a->lpFrame[0].szFile, L"KEEP.JPG");
    EXPECT_TRUE(Exists(shelf.Folder(i) + L"\\KEEP.JPG"));
    shelf.PutPicture(i, 5, L"LATE.JPG");
    {
        testing_util::BoxAnswerer boxes;
        g.bDataWritable = 0;
        EXPECT_EQ(RemoveFrame(nullptr, &Shelf::Album(i), 0), 0);
        EXPECT_EQ(SetAbmFrameCount(nullptr, &Shelf::Album(i), 1, 0), 0) << "a shrink stops at a picture it cannot keep";
        g.bDataWritable = 1;
    }
    EXPECT_TRUE(Exists(shelf.Folder(i) + L"\\KEEP.JPG"));
    EXPECT_TRUE(Exists(shelf.Folder(i) + L"\\LATE.JPG"));
    EXPECT_EQ(Shelf::Album(i).nNum, 6);
}

TEST(FrameOps, DeletingALinkFrameLeavesTheOriginalAlone)
{
    Shelf shelf;
    ScratchDir card(L"card");
    std::wstring original = card / L"DSC0001.JPG";
    WriteFile(original, "JPEG");
    WriteFile(card / L"DSC0001.txt", "memo");
    int i = shelf.AddAlbum(L"現場", 6, 0);
    ABM_WND &a = Shelf::Album(i);
    for (uint32_t mediaId : {0u, 0x1234ABCDu}) {
        wcscpy(a.lpFrame[1].szFile, original.c_str());
        a.lpFrame[1].nKind = ABM_KIND_LINK;
        a.lpFrame[1].dwMediaId = mediaId;
        ABM_WND *p = &Shelf::Album(i);
        ASSERT_EQ(DeleteFrameData(nullptr, &p, 1, 0, 0), 1);
        EXPECT_STREQ(p->lpFrame[1].szFile, L"");
        EXPECT_TRUE(Exists(original)) << mediaId;
        EXPECT_TRUE(Exists(card / L"DSC0001.txt")) << mediaId;
    }
}

// Free layout: a frame dropped on a later page goes before that page's first frame, centred
// on the drop point, with its size kept; the frames between move up by one.
TEST(FrameOps, AFrameMovedToAnotherPageIsCentredOnTheDropPoint)
{
    Shelf shelf;
    wcscpy(g.szClsAlbum, L"C00TEST_abmframeops");
    wcscpy(g.szClsAbmList, L"C00TEST_abmframeopslist");
    int i = shelf.AddAlbum(L"自由配置", 6, 0);
    for (int k = 0; k < 6; ++k) shelf.PutPicture(i, k, (L"F" + std::to_wstring(k) + L".JPG").c_str());
    SaveAlbumProfile(&Shelf::Album(i), 1, 0, 1);
    ASSERT_TRUE(OpenAlbumWindow(nullptr, &Shelf::Album(i), 1));
    ABM_WND &a = Shelf::Album(i);
    ASSERT_TRUE(a.lpFrame);
    const int from = 0, page = a.lpFrame[4].nPage;
    ASSERT_GT(page, a.lpFrame[from].nPage);
    const SRECT before = a.lpFrame[from].rcFrame;
    POINT centre = {GetPageAreaLeft(&a) + GetPageAreaWidth(&a) / 2, GetPageAreaTop(&a) + GetPageAreaHeight(&a) / 2};
    ASSERT_EQ(MoveFrameToPage(&a, from, page, centre), 1);
    int at = -1;
    for (int k = 0; k < a.nNum; ++k)
        if (!wcscmp(a.lpFrame[k].szFile, L"F0.JPG")) at = k;
    ASSERT_GE(at, 0);
    EXPECT_EQ(a.lpFrame[at].nPage, page);
    EXPECT_STREQ(a.lpFrame[at + 1].szFile, L"F4.JPG") << "before the page's first frame";
    EXPECT_STREQ(a.lpFrame[0].szFile, L"F1.JPG");
    EXPECT_EQ(a.nFocus, at);
    const SRECT &r = a.lpFrame[at].rcFrame;
    EXPECT_EQ(r.right - r.left, before.right - before.left);
    EXPECT_EQ(r.bottom - r.top, before.bottom - before.top);
    EXPECT_NEAR((r.left + r.right) / 2, 500, 5);
    EXPECT_NEAR((r.top + r.bottom) / 2, 500, 5);
    EXPECT_EQ(MoveFrameToPage(&a, at, page, centre), 1) << "already on that page";
    EXPECT_EQ(MoveFrameToPage(&a, a.nNum, page, centre), 0);
    DestroyWindow(a.hWnd);
    MSG m;
    while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&m);
}

TEST(FrameOps, FrameCountGrowsAndShrinksByWholeSpreads)
{
    Shelf shelf;
    int i = shelf.AddAlbum(L"A", 6, 0);
    ABM_WND &a = Shelf::Album(i);
    ASSERT_EQ(SetAbmFrameCount(nullptr, &a, 7, 0), 1);
    EXPECT_EQ(a.nNum, 12);
    // The new spread's frames take the slots of the page configuration, as the spreads before.
    const std::vector<ABM_PAGE_SLOT> slotList = GetAbmPageSlots(&a);
    const ABM_PAGE_SLOT *slots = slotList.data();
    const int nSlots = int(slotList.size());
    ASSERT_EQ(nSlots, 6);
    for (int k = 6; k < 12; ++k) {
        EXPECT_EQ(a.lpFrame[k].rcFrame.left, slots[k - 6].rcFrame.left) << k;
        EXPECT_EQ(a.lpFrame[k].rcFrame.bottom, slots[k - 6].rcFrame.bottom) << k;
        EXPECT_EQ(a.lpFrame[k].rcMemo.right, slots[k - 6].rcMemo.right) << k;
    }
    ASSERT_EQ(SetAbmFrameCount(nullptr, &a, 5, 0), 1);
    EXPECT_EQ(a.nNum, 6) << "frame 4 starts page 4, which stays whole";
    shelf.PutPicture(i, 5, L"LAST.JPG");
    a.nPageAtom = a.nFocus = 4;
    ASSERT_EQ(SetAbmFrameCount(nullptr, &Shelf::Album(i), 3, 0), 1);
    ABM_WND &b = Shelf::Album(i);
    EXPECT_EQ(b.nNum, 4);
    EXPECT_LT(b.nPageAtom, 4);
    EXPECT_FALSE(Exists(shelf.Folder(i) + L"\\LAST.JPG"));
    int t = TrashAlbumIndex();
    ASSERT_GE(t, 0);
    EXPECT_TRUE(Exists(shelf.Folder(t) + L"\\LAST.JPG"));
}

TEST(FrameOps, RemoveWithFixedFramesKeepsTheCount)
{
    Shelf shelf;
    int i = shelf.AddAlbum(L"A", 6, 1);
    ABM_WND &a = Shelf::Album(i);
    for (int k = 0; k < 6; ++k) shelf.PutPicture(i, k, (L"P" + std::to_wstring(k) + L".JPG").c_str());
    SetSrect(&a.lpFrame[5].rcFrame, 1, 2, 3, 4);
    ASSERT_EQ(RemoveFrame(nullptr, &a, 2), 1);
    ABM_WND &b = Shelf::Album(i);
    EXPECT_EQ(b.nNum, 6);
    const wchar_t *expected[] = {L"P0.JPG", L"P1.JPG", L"P3.JPG", L"P4.JPG", L"P5.JPG", L""};
    for (int k = 0; k < 6; ++k) EXPECT_STREQ(b.lpFrame[k].szFile, expected[k]) << k;
    EXPECT_EQ(b.lpFrame[5].rcFrame.left, 1) << "the last slot keeps its layout";
    EXPECT_TRUE(GetFrameFlag(&b.lpFrame[5], 5));
}

// The multi-selection names pictures: a frame removed before them moves their places down
// with them, and a frame emptied in place only leaves the selection.
TEST(FrameOps, TheSelectionFollowsItsPicturesWhenFramesGoOrEmpty)
{
    Shelf shelf;
    wcscpy(g.szClsAlbum, L"C00TEST_abmframesel");
    wcscpy(g.szClsAbmList, L"C00TEST_abmframesellist");
    int i = shelf.AddAlbum(L"選択", 6, 0);
    for (int k : {0, 2, 3, 4, 5}) shelf.PutPicture(i, k, (L"S" + std::to_wstring(k) + L".JPG").c_str());
    SaveAlbumProfile(&Shelf::Album(i), 1, 0, 1);
    ASSERT_TRUE(OpenAlbumWindow(nullptr, &Shelf::Album(i), 1));
    ABM_WND &a = Shelf::Album(i);
    a.nFocus = 0;
    ASSERT_EQ(ChangeAbmSelectionList(nullptr, &a, 3, FALSE, TRUE), 1);
    ASSERT_EQ(ChangeAbmSelectionList(nullptr, &a, 5, FALSE, TRUE), 1);
    ASSERT_EQ(RemoveFrame(a.hWnd, &a, 1), 1);
    ASSERT_EQ(a.nNum, 5);
    std::vector<std::wstring> chosen;
    for (int k = 0; k < a.nNum; ++k)
        if (IsAbmFrameSelected(&a, k)) chosen.push_back(a.lpFrame[k].szFile);
    EXPECT_EQ(chosen, (std::vector<std::wstring>{L"S3.JPG", L"S5.JPG"}));

    ABM_WND *p = &a;
    const int s3 = 2;
    ASSERT_STREQ(p->lpFrame[s3].szFile, L"S3.JPG");
    g.set.TrashAbm = 0;
    ASSERT_EQ(DeleteFrameData(a.hWnd, &p, s3, 0, 0), 1);
    g.set.TrashAbm = 1;
    EXPECT_FALSE(IsAbmFrameSelected(p, s3)) << "the emptied frame is no longer chosen";
    EXPECT_TRUE(IsAbmFrameSelected(p, 4)) << "the others keep their places";
    EXPECT_STREQ(p->lpFrame[4].szFile, L"S5.JPG");
    DestroyWindow(p->hWnd);
    MSG m;
    while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&m);
}

// With fixed frames a frame that was put off its layout slot gives no slot away: it leaves
// the array, and the pictures after it keep their own places.
TEST(FrameOps, RemovingAFixedFrameOffItsSlotRemovesTheRecord)
{
    Shelf shelf;
    int i = shelf.AddAlbum(L"A", 6, 1);
    ABM_WND &a = Shelf::Album(i);
    for (int k = 0; k < 6; ++k) shelf.PutPicture(i, k, (L"P" + std::to_wstring(k) + L".JPG").c_str());
    const SRECT third = a.lpFrame[3].rcFrame;
    SetSrect(&a.lpFrame[2].rcFrame, 440, 440, 460, 460);
    ASSERT_EQ(RemoveFrame(nullptr, &a, 2), 1);
    ABM_WND &b = Shelf::Album(i);
    EXPECT_EQ(b.nNum, 5);
    const wchar_t *expected[] = {L"P0.JPG", L"P1.JPG", L"P3.JPG", L"P4.JPG", L"P5.JPG"};
    for (int k = 0; k < 5; ++k) EXPECT_STREQ(b.lpFrame[k].szFile, expected[k]) << k;
    EXPECT_EQ(b.lpFrame[2].rcFrame.left, third.left) << "P3 keeps its own rectangle";
}

// Whenever a removed frame's record leaves the array, the bookmarks of the later frames come
// down with them and still name their own pictures: fixed frames off their slot, fixed frames
// under a background frame, and free frames alike. A slot handed on moves the pictures and
// their bookmarks by swaps.
TEST(FrameOps, BookmarksStayWithTheirPicturesWhenAFrameIsRemoved)
{
    struct Case {
        const char *what;
        int fixed;
        bool offSlot, background;
        int count;  // frames left
    };
    for (const Case &c : {Case{"fixed, off its slot", 1, true, false, 5}, Case{"fixed, background frame", 1, false, true, 5},
                          Case{"free frames", 0, false, false, 5}, Case{"fixed, on its slot", 1, false, false, 6}}) {
        Shelf shelf;
        int i = shelf.AddAlbum(L"A", 6, c.fixed);
        ABM_WND &a = Shelf::Album(i);
        for (int k = 0; k < 6; ++k) shelf.PutPicture(i, k, (L"P" + std::to_wstring(k) + L".JPG").c_str());
        if (c.offSlot) SetSrect(&a.lpFrame[2].rcFrame, 440, 440, 460, 460);
        if (c.background) SetFrameFlag(&a.lpFrame[0], 12, TRUE);
        AddBookmark(a, 0, 1);
        AddBookmark(a, 1, 2);
        AddBookmark(a, 2, 3);
        AddBookmark(a, 3, 5);
        ASSERT_EQ(RemoveFrame(nullptr, &a, 2), 1) << c.what;
        ABM_WND &b = Shelf::Album(i);
        ASSERT_EQ(b.nNum, c.count) << c.what;
        std::vector<std::wstring> named;
        for (const ABM_BOOKMARK &bm : b.bookmark)
            if (bm.szText[0]) named.push_back(bm.nFrame < b.nNum ? b.lpFrame[bm.nFrame].szFile : L"?");
        EXPECT_EQ(named, (std::vector<std::wstring>{L"P1.JPG", L"P3.JPG", L"P5.JPG"})) << c.what;
    }
}

// A change of the frame count while the window shows the closed book at its back cover opens
// the book on the last spread.
TEST(FrameOps, AFrameCountChangeOnTheBackCoverShowsTheLastSpread)
{
    Shelf shelf;
    wcscpy(g.szClsAlbum, L"C00TEST_abmframeback");
    wcscpy(g.szClsAbmList, L"C00TEST_abmframebacklist");
    int i = shelf.AddAlbum(L"裏表紙", 6, 0);
    SaveAlbumProfile(&Shelf::Album(i), 1, 0, 1);
    ASSERT_TRUE(OpenAlbumWindow(nullptr, &Shelf::Album(i), 1));
    ABM_WND &a = Shelf::Album(i);
    CloseOntoBackCover(&a);
    ASSERT_TRUE(GetAbmView(&a)->bBackCover);
    ASSERT_EQ(SetAbmFrameCount(a.hWnd, &a, 7, 0), 1);
    ASSERT_EQ(a.nNum, 12);
    EXPECT_FALSE(GetAbmView(&a)->bBackCover);
    EXPECT_EQ(a.nPageAtom, 6) << "the first frame of the new last spread";
    EXPECT_EQ(a.nFocus, 6);
    DestroyWindow(a.hWnd);
    MSG m;
    while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&m);
}

// Fixed frames with every slot of the spread taken: the pictures move one slot on and the empty
// frame takes the exact place of the slot it arrived at.
TEST(FrameOps, AnEmptyFrameInsertedAmongFixedFramesTakesItsSlotsPlace)
{
    Shelf shelf;
    int i = shelf.AddAlbum(L"A", 6, 1);
    ABM_WND &a = Shelf::Album(i);
    if (a.nZoom <= 0) a.nZoom = 100;
    const std::vector<ABM_PAGE_SLOT> slots = GetAbmPageSlots(&a);
    ASSERT_EQ(slots.size(), 6u);
    for (int k = 0; k < 6; ++k) {
        shelf.PutPicture(i, k, (L"P" + std::to_wstring(k) + L".JPG").c_str());
        a.lpFrame[k].nPage = 0;
        a.lpFrame[k].rcFrame = slots[size_t(k)].rcFrame;
        a.lpFrame[k].rcMemo = slots[size_t(k)].rcMemo;
    }
    a.nPageAtom = a.nFocus = 0;
    a.lpFrame[2].rcFrame.left = int16_t(a.lpFrame[2].rcFrame.left + 1);
    a.lpFrame[2].rcFrame.right = int16_t(a.lpFrame[2].rcFrame.right + 1);
    a.lpFrame[2].nRotation = 90;
    a.lpFrame[2].dwMediaId = 0x1234;
    a.lpFrame[2].ftFile[0].dwLowDateTime = 77;
    ASSERT_EQ(InsertEmptyFrame(nullptr, &a, 2), 1);
    ABM_WND &b = Shelf::Album(i);
    EXPECT_EQ(b.nNum, 12) << "the last picture needed a new spread";
    EXPECT_STREQ(b.lpFrame[2].szFile, L"");
    EXPECT_STREQ(b.lpFrame[3].szFile, L"P2.JPG");
    // Nothing of the displaced picture's turn, medium or times stays with the empty frame.
    EXPECT_EQ(b.lpFrame[2].nRotation, 0);
    EXPECT_EQ(b.lpFrame[2].dwMediaId, 0u);
    EXPECT_EQ(b.lpFrame[2].ftFile[0].dwLowDateTime, 0u);
    EXPECT_EQ(b.lpFrame[3].nRotation, 90);
    EXPECT_EQ(b.lpFrame[3].dwMediaId, 0x1234u);
    EXPECT_EQ(b.lpFrame[2].rcFrame.left, slots[2].rcFrame.left);
    EXPECT_EQ(b.lpFrame[2].rcFrame.right, slots[2].rcFrame.right);
}

TEST(FrameOps, AnEmptyFrameInsertedInAFreeLayoutTakesNothingOfTheDisplacedPicture)
{
    Shelf shelf;
    int i = shelf.AddAlbum(L"A", 6, 0);
    ABM_WND &a = Shelf::Album(i);
    for (int k = 0; k < 3; ++k) shelf.PutPicture(i, k, (L"P" + std::to_wstring(k) + L".JPG").c_str());
    a.lpFrame[1].nRotation = 270;
    a.lpFrame[1].dwMediaId = 0x55;
    a.lpFrame[1].ftFile[1].dwHighDateTime = 9;
    wcscpy(a.lpFrame[1].szShootDate, L"20250101120000");
    ASSERT_EQ(InsertEmptyFrame(nullptr, &a, 1), 1);
    ABM_WND &b = Shelf::Album(i);
    EXPECT_STREQ(b.lpFrame[1].szFile, L"");
    EXPECT_STREQ(b.lpFrame[2].szFile, L"P1.JPG");
    EXPECT_EQ(b.lpFrame[1].nRotation, 0) << "a photo put in would come turned";
    EXPECT_EQ(b.lpFrame[1].dwMediaId, 0u);
    EXPECT_EQ(b.lpFrame[1].ftFile[1].dwHighDateTime, 0u);
    EXPECT_STREQ(b.lpFrame[1].szShootDate, L"");
    EXPECT_EQ(b.lpFrame[2].nRotation, 270) << "the picture keeps its own";
}

TEST(FrameOps, PackMovesPicturesForward)
{
    Shelf shelf;
    int i = shelf.AddAlbum(L"A", 6, 0);
    shelf.PutPicture(i, 1, L"B.JPG");
    shelf.PutPicture(i, 4, L"E.JPG");
    ASSERT_EQ(PackAlbumFrames(&Shelf::Album(i)), 1);
    ABM_WND &a = Shelf::Album(i);
    EXPECT_STREQ(a.lpFrame[0].szFile, L"B.JPG");
    EXPECT_STREQ(a.lpFrame[1].szFile, L"E.JPG");
    EXPECT_STREQ(a.lpFrame[2].szFile, L"");
}

// Frames read for the packing alone are written back; when that write fails the packing says
// so instead of reporting success, and the profile stays as it was.
TEST(FrameOps, PackOfAClosedAlbumTellsAFailedSave)
{
    Shelf shelf;
    int i = shelf.AddAlbum(L"A", 6, 0);
    shelf.PutPicture(i, 1, L"B.JPG");
    ABM_WND &a = Shelf::Album(i);
    ASSERT_EQ(SaveAlbumProfile(&a, 1, 0, 1), 1);
    ASSERT_EQ(a.lpFrame, nullptr);
    wchar_t profile[MAX_PATH];
    ASSERT_TRUE(GetAbmProfilePath(&a, profile));
    const std::string before = testing_util::ReadString(profile);
    HANDLE held = CreateFileW(profile, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    int packed = -1;
    {
        testing_util::BoxAnswerer boxes(IDOK);
        packed = PackAlbumFrames(&a);
        boxes.Finish();
    }
    CloseHandle(held);
    EXPECT_EQ(packed, 0);
    EXPECT_EQ(testing_util::ReadString(profile), before);
}

} // namespace

namespace {

TEST(FrameRename, AttachmentsFollowAndClashesRefuse)
{
    Shelf shelf;
    int i = shelf.AddAlbum(L"A", 6, 0);
    ABM_WND &a = Shelf::Album(i);
    std::wstring dir = shelf.Folder(i);
    shelf.PutPicture(i, 0, L"DSC01.JPG");
    WriteFile(dir + L"\\DSC01.txt", "m");
    WriteFile(dir + L"\\DSC01.rtf", "r");
    WriteFile(dir + L"\\DSC01.wav", "s");
    WriteFile(dir + L"\\TAKEN.png", "x");
    ASSERT_EQ(RenameFrameFile(nullptr, &a, 0, L"P0000001", 1), 1);
    EXPECT_STREQ(a.lpFrame[0].szFile, L"P0000001.JPG");
    for (const wchar_t *n : {L"P0000001.JPG", L"P0000001.txt", L"P0000001.rtf", L"P0000001.wav"})
        EXPECT_TRUE(Exists(dir + L"\\" + n)) << n;
    EXPECT_FALSE(Exists(dir + L"\\DSC01.txt"));

    // Same base, another extension: only the picture changes.
    ASSERT_EQ(RenameFrameFile(nullptr, &a, 0, L"P0000001.jpeg", 0), 1);
    EXPECT_STREQ(a.lpFrame[0].szFile, L"P0000001.jpeg");
    EXPECT_TRUE(Exists(dir + L"\\P0000001.txt"));

    {
        testing_util::BoxAnswerer boxes;
        EXPECT_EQ(RenameFrameFile(nullptr, &a, 0, L"TAKEN", 1), 0) << "a file of that base name exists";
        EXPECT_EQ(RenameFrameFile(nullptr, &a, 0, L"..\\OUT", 1), 0);
    }
    EXPECT_STREQ(a.lpFrame[0].szFile, L"P0000001.jpeg");
    EXPECT_TRUE(Exists(dir + L"\\P0000001.jpeg"));
}

// A comma or semicolon is a fine file name; a name too long for the folder is told as such.
TEST(FrameRename, CommasPassAndTooLongIsToldFirst)
{
    Shelf shelf;
    int i = shelf.AddAlbum(L"A", 6, 0);
    ABM_WND &a = Shelf::Album(i);
    std::wstring dir = shelf.Folder(i);
    shelf.PutPicture(i, 0, L"DSC01.JPG");
    ASSERT_EQ(RenameFrameFile(nullptr, &a, 0, L"P1,2.JPG", 0), 1);
    EXPECT_STREQ(a.lpFrame[0].szFile, L"P1,2.JPG");
    EXPECT_TRUE(Exists(dir + L"\\P1,2.JPG"));
    ASSERT_EQ(RenameFrameFile(nullptr, &a, 0, L"P1;3.JPG", 0), 1);
    EXPECT_TRUE(Exists(dir + L"\\P1;3.JPG"));
    std::vector<std::wstring> texts;
    {
        testing_util::BoxAnswerer boxes;
        EXPECT_EQ(RenameFrameFile(nullptr, &a, 0, std::wstring(256, L'L').append(L".JPG").c_str(), 0), 0);
        texts = boxes.Finish();
    }
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0], LoadMyString(g.hInst, 1617));
    EXPECT_STREQ(a.lpFrame[0].szFile, L"P1;3.JPG");
    EXPECT_TRUE(Exists(dir + L"\\P1;3.JPG"));
}

} // namespace

namespace {

// The names one side of a photo-drawing link lists: a photo's drawings, a drawing's photos.
std::vector<std::wstring> DrawingsOf(const std::wstring &photoXml)
{
    auto list = std::make_unique<TAG_VALUE_LIST>();
    const int n = KXPLinkSListGet(photoXml.c_str(), list.get());
    std::vector<std::wstring> out;
    for (int k = 0; k < n && k < 256; ++k) out.push_back(list->szValue[k]);
    return out;
}
std::vector<std::wstring> PhotosOf(const std::wstring &drawingXml)
{
    auto list = std::make_unique<TAG_VALUE_LIST>();
    const int n = KXSLinkPCount(drawingXml.c_str());
    std::vector<std::wstring> out;
    if (n > 0 && KXSLinkPListGet(drawingXml.c_str(), list.get()))
        for (int k = 0; k < n && k < 256; ++k) out.push_back(list->szValue[k]);
    return out;
}
using Names = std::vector<std::wstring>;

// Frames 0 and 2 photos, frame 1 a reference drawing linked with both; with `linkedPhoto` the
// first photo is a link frame whose picture and information lie in a folder outside.
struct LinkedShelf {
    Shelf shelf;
    ScratchDir outside{L"linked_photos"};
    int i;
    std::wstring dir;
    std::wstring photoDir;
    explicit LinkedShelf(bool linkedPhoto = false)
    {
        wcscpy(g.szClsGazo, L"C00TEST_links_gazo");
        i = shelf.AddAlbum(L"参考図", 6, 0);
        dir = shelf.Folder(i);
        photoDir = linkedPhoto ? outside.path : dir;
        ABM_WND &a = Shelf::Album(i);
        WritePicture(photoDir + L"\\P1.PNG");
        if (linkedPhoto) {
            wcscpy(a.lpFrame[0].szFile, (photoDir + L"\\P1.PNG").c_str());
            a.lpFrame[0].nKind = ABM_KIND_LINK;
        } else {
            wcscpy(a.lpFrame[0].szFile, L"P1.PNG");
            a.lpFrame[0].nKind = 1;
        }
        WritePicture(dir + L"\\D.PNG");
        wcscpy(a.lpFrame[1].szFile, L"D.PNG");
        a.lpFrame[1].nKind = 1;
        WritePicture(dir + L"\\P2.PNG");
        wcscpy(a.lpFrame[2].szFile, L"P2.PNG");
        a.lpFrame[2].nKind = 1;
        KXCreateXmlInfo((photoDir + L"\\P1.XML").c_str(), L"P1.PNG");
        KXCreateXmlInfo((dir + L"\\P2.XML").c_str(), L"P2.PNG");
        KXSankouzuSet((photoDir + L"\\P1.XML").c_str(), L"P1.PNG", (dir + L"\\D.XML").c_str(), L"D.PNG");
        KXSankouzuSet((dir + L"\\P2.XML").c_str(), L"P2.PNG", (dir + L"\\D.XML").c_str(), L"D.PNG");
        KXSankouzuInfSet((dir + L"\\D.XML").c_str(), L"護岸の図", L"");
        SaveAlbumProfile(&a, 0, 0, 0);
    }
    ABM_WND &A() { return Shelf::Album(i); }
};

} // namespace

// A renamed photo is listed under its new name by its drawings, a renamed drawing by its
// photos; every list keeps one entry per link.
TEST(FrameRename, DrawingLinksFollowTheNewName)
{
    struct Case {
        const char *what;
        bool linkedPhoto;
        int frame;
        const wchar_t *newName;
        Names drawingLists, p1Drawings, p2Drawings;
        const wchar_t *drawingXml;
        int keepExt = 1;
        const wchar_t *p1Xml = L"P1.XML", *p1Name = L"P1.PNG";
    } cases[] = {
        {"photo", false, 0, L"Q1", {L"P2.PNG", L"Q1.PNG"}, {L"D.PNG"}, {L"D.PNG"}, L"D.XML", 1, L"Q1.XML", L"Q1.PNG"},
        {"linked photo", true, 0, L"Q1", {L"P2.PNG", L"Q1.PNG"}, {L"D.PNG"}, {L"D.PNG"}, L"D.XML", 1, L"Q1.XML", L"Q1.PNG"},
        {"drawing", false, 1, L"E", {L"P1.PNG", L"P2.PNG"}, {L"E.PNG"}, {L"E.PNG"}, L"E.XML"},
        // Only the extension changes: the information keeps its name and follows all the same.
        {"photo's extension", false, 0, L"P1.JPG", {L"P1.JPG", L"P2.PNG"}, {L"D.PNG"}, {L"D.PNG"}, L"D.XML", 0,
         L"P1.XML", L"P1.JPG"},
        {"linked photo's extension", true, 0, L"P1.JPG", {L"P1.JPG", L"P2.PNG"}, {L"D.PNG"}, {L"D.PNG"}, L"D.XML", 0,
         L"P1.XML", L"P1.JPG"},
        {"drawing's extension", false, 1, L"D.JPG", {L"P1.PNG", L"P2.PNG"}, {L"D.JPG"}, {L"D.JPG"}, L"D.XML", 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        LinkedShelf s(c.linkedPhoto);
        ASSERT_EQ(IsFrameXmlSankouzu(&s.A(), 1), 1);
        ASSERT_EQ(HasFrameSankouzuLink(&s.A(), 0), 1);
        ASSERT_EQ(RenameFrameFile(nullptr, &s.A(), c.frame, c.newName, c.keepExt), 1);
        Names photos = PhotosOf(s.dir + L"\\" + c.drawingXml);
        std::sort(photos.begin(), photos.end());
        EXPECT_EQ(photos, c.drawingLists);
        const std::wstring p1 = s.photoDir + L"\\" + c.p1Xml;
        EXPECT_EQ(DrawingsOf(p1), c.p1Drawings);
        auto inf = std::make_unique<PHOTO_INF>();
        ASSERT_TRUE(KXPhotoInfGet(p1.c_str(), inf.get()));
        EXPECT_STREQ(inf->写真ファイル名, c.p1Name) << "the photo information names its picture";
        EXPECT_EQ(DrawingsOf(s.dir + L"\\P2.XML"), c.p2Drawings);
        wchar_t title[2560] = L"", reserve[2560] = L"";
        KXSankouzuInfGet((s.dir + L"\\" + c.drawingXml).c_str(), title, reserve);
        EXPECT_STREQ(title, L"護岸の図") << "the drawing keeps its information";
    }
}

// Deleting a photo takes it off its drawings' lists, deleting a drawing takes it off its
// photos; the image windows that show the deleted frame close.
TEST(FrameOps, DeletingAFrameUnlinksItAndClosesItsImageWindows)
{
    struct Case {
        const char *what;
        int frame;
        Names drawingList, p2Drawings;
    } cases[] = {
        {"photo", 0, {L"P2.PNG"}, {L"D.PNG"}},
        {"drawing", 1, {}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        LinkedShelf s;
        const std::wstring shown = s.dir + L"\\" + s.A().lpFrame[c.frame].szFile;
        ASSERT_TRUE(OpenImageWindow(nullptr, shown.c_str(), s.i, c.frame, 0, 0));
        ASSERT_TRUE(OpenImageWindow(nullptr, (s.dir + L"\\P2.PNG").c_str(), s.i, 2, 0, 0));
        ASSERT_EQ(GetImgWndCount(), 2);
        ABM_WND *a = &s.A();
        ASSERT_EQ(DeleteFrameData(nullptr, &a, c.frame, 0, 0), 1);
        EXPECT_FALSE(Exists(shown));
        if (c.frame == 0) {
            EXPECT_EQ(PhotosOf(s.dir + L"\\D.XML"), c.drawingList);
        }
        EXPECT_EQ(DrawingsOf(s.dir + L"\\P2.XML"), c.p2Drawings);
        EXPECT_EQ(FindImgWndByFile(shown.c_str(), true), nullptr) << "the deleted frame's window is closed";
        EXPECT_NE(FindImgWndByFile((s.dir + L"\\P2.PNG").c_str(), true), nullptr) << "another frame's stays";
        DestroyAllImageWindows();
    }
}

// Deleting a frame takes the frame's own files and no other file of its name: a photo takes
// its spreadsheet and leaves a drawing file and a schedule of its name where they are, a
// picture leaves an XML that is no information; a reference drawing takes its drawing link and
// its schedule along.
TEST(FrameOps, DeletingAFrameTakesOnlyItsOwnFiles)
{
    struct Case {
        const char *what;
        int frame;
        const wchar_t *stem;
        bool foreignXml;  // the frame's XML replaced by one of no known kind
        Names gone, kept;
    } cases[] = {
        {"photo", 0, L"P1", false, {L"PNG", L"XML", L"txt", L"xls"}, {L"NSD", L"mpp"}},
        {"drawing", 1, L"D", false, {L"PNG", L"XML", L"NSD", L"mpp", L"txt"}, {}},
        {"picture with another XML", 2, L"P2", true, {L"PNG", L"txt", L"xls"}, {L"XML", L"NSD", L"mpp"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        LinkedShelf s;
        const std::wstring stem = s.dir + L"\\" + c.stem;
        for (const wchar_t *ext : {L"NSD", L"mpp", L"txt"}) WriteFile(stem + L"." + ext, "user's");
        if (c.frame != 1) WriteFile(stem + L".xls", "sheet");
        if (c.foreignXml) WriteFile(stem + L".XML", "<other/>");
        ABM_WND *a = &s.A();
        ASSERT_EQ(DeleteFrameData(nullptr, &a, c.frame, 0, 0), 1);
        for (const std::wstring &ext : c.gone) EXPECT_FALSE(Exists(stem + L"." + ext)) << "kept: " << ext;
        for (const std::wstring &ext : c.kept) EXPECT_TRUE(Exists(stem + L"." + ext)) << "deleted: " << ext;
    }
}

// A linked photo outside any link folder (a scrap-store frame, say) is the user's own file:
// deleting its frame leaves the picture and its information as they were, and the album's
// drawing no longer lists it, unless another frame still shows that picture.
TEST(FrameOps, DeletingALinkedPhotoUnlinksItAndLeavesItsFilesAlone)
{
    struct Case {
        const char *what;
        bool shownTwice;
        int removeSlot;
        Names drawingList;
    } cases[] = {
        {"frame cleared", false, 0, {L"P2.PNG"}},
        {"frame removed", false, 1, {L"P2.PNG"}},
        {"picture shown by another frame too", true, 0, {L"P1.PNG", L"P2.PNG"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        LinkedShelf s(true);
        ASSERT_EQ(s.A().szLinkDir[0], 0);
        if (c.shownTwice) {
            wcscpy(s.A().lpFrame[3].szFile, s.A().lpFrame[0].szFile);
            s.A().lpFrame[3].nKind = ABM_KIND_LINK;
        }
        const std::wstring picture = s.photoDir + L"\\P1.PNG", info = s.photoDir + L"\\P1.XML";
        const std::string pictureBytes = testing_util::ReadString(picture), infoBytes = testing_util::ReadString(info);
        ABM_WND *a = &s.A();
        ASSERT_EQ(DeleteFrameData(nullptr, &a, 0, c.removeSlot, 0), 1);
        Names photos = PhotosOf(s.dir + L"\\D.XML");
        std::sort(photos.begin(), photos.end());
        EXPECT_EQ(photos, c.drawingList);
        EXPECT_EQ(DrawingsOf(s.dir + L"\\P2.XML"), Names{L"D.PNG"}) << "the other photo keeps its drawing";
        EXPECT_EQ(testing_util::ReadString(picture), pictureBytes) << "the user's picture is left alone";
        EXPECT_EQ(testing_util::ReadString(info), infoBytes) << "and its information too";
    }
}

// The drawing's last photo deleted takes the drawing's information file with it; the last photo
// moved to another album leaves it, with its title and reserve and no photo listed, and the
// drawing still a drawing. Its own frame deleted afterwards then takes its drawing link and
// schedule too. The photo's frame emptied or removed, in the album folder or linked outside it.
TEST(FrameOps, ADrawingKeepsItsInformationOnlyWhenItsLastPhotoMovesAway)
{
    struct Case {
        const char *what;
        bool linkedPhoto;
        int bRemove, bMoved;
    } cases[] = {
        {"deleted", false, 0, 0},
        {"removed", false, 1, 0},
        {"linked photo deleted", true, 0, 0},
        {"moved", false, 0, 1},
        {"moved, frame removed", false, 1, 1},
        {"linked photo moved", true, 1, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        LinkedShelf s(c.linkedPhoto);
        const std::wstring drawing = s.dir + L"\\D.XML";
        ASSERT_EQ(KXSankouzuInfSet(drawing.c_str(), L"護岸の図", L"予備"), 1);
        // P2 goes first for good: P1 is the drawing's last photo then.
        ABM_WND *a = &s.A();
        ASSERT_EQ(DeleteFrameData(nullptr, &a, 2, 0, 0), 1);
        ASSERT_EQ(PhotosOf(drawing), Names{L"P1.PNG"});
        ASSERT_EQ(DeleteFrameData(nullptr, &a, 0, c.bRemove, 0, c.bMoved), 1);
        if (!c.bMoved) {
            EXPECT_FALSE(Exists(drawing)) << "the drawing's file outlived its last photo";
            continue;
        }
        ASSERT_TRUE(Exists(drawing)) << "the drawing that stays lost its information";
        EXPECT_EQ(KXxmCheck(drawing.c_str()), 2);
        EXPECT_TRUE(PhotosOf(drawing).empty());
        wchar_t title[SANKOU_INF_VALUE_UNITS] = L"", reserve[SANKOU_INF_VALUE_UNITS] = L"";
        EXPECT_EQ(KXSankouzuInfGet(drawing.c_str(), title, reserve), 1);
        EXPECT_STREQ(title, L"護岸の図");
        EXPECT_STREQ(reserve, L"予備");
        const int d = c.bRemove ? 0 : 1;
        ASSERT_EQ(std::wstring(a->lpFrame[d].szFile), L"D.PNG");
        EXPECT_EQ(IsFrameXmlSankouzu(a, d), 1);
        // The drawing moved after its photo: its own files all go with it.
        for (const wchar_t *ext : {L"NSD", L"mpp"}) WriteFile(s.dir + L"\\D." + ext, "drawing's");
        ASSERT_EQ(DeleteFrameData(nullptr, &a, d, c.bRemove, 0, c.bMoved), 1);
        for (const wchar_t *ext : {L"XML", L"NSD", L"mpp"}) EXPECT_FALSE(Exists(s.dir + L"\\D." + ext)) << "kept: " << ext;
    }
}

// A frame copied into a locked album becomes a key file there; a key file copied into an album
// without a password becomes its picture again.
TEST(FrameCopy, KeyFilesFollowTheTargetAlbumsLock)
{
    Shelf shelf;
    const int open = shelf.AddAlbum(L"開", 6, 0), locked = shelf.AddAlbum(L"鍵", 6, 0), back = shelf.AddAlbum(L"戻", 6, 0);
    WritePicture(shelf.Folder(open) + L"\\P.PNG");
    wcscpy(Shelf::Album(open).lpFrame[0].szFile, L"P.PNG");
    Shelf::Album(open).lpFrame[0].nKind = CORVELL_KIND_PNG;
    WriteFile(shelf.Folder(locked) + L"\\Password", std::string(1024, '\x5A'));
    ASSERT_EQ(CopyFrameToAlbum(nullptr, &Shelf::Album(open), 0, &Shelf::Album(locked), 0), 1);
    const std::wstring key = shelf.Folder(locked) + L"\\" + Shelf::Album(locked).lpFrame[0].szFile;
    EXPECT_GT(IsKeyFile(key.c_str()), 0) << key;
    EXPECT_LT(IsKeyFile(key.c_str()), 1000);
    EXPECT_EQ(IsKeyFile((shelf.Folder(open) + L"\\P.PNG").c_str()), 0) << "the source stays a picture";
    WIN32_FIND_DATAW fd;
    HANDLE h = FindFirstFileW((shelf.Folder(locked) + L"\\*.PNG").c_str(), &fd);
    EXPECT_EQ(h, INVALID_HANDLE_VALUE) << "no plain copy is left beside the key file";
    if (h != INVALID_HANDLE_VALUE) FindClose(h);

    ASSERT_EQ(CopyFrameToAlbum(nullptr, &Shelf::Album(locked), 0, &Shelf::Album(back), 0), 1);
    const std::wstring plain = shelf.Folder(back) + L"\\" + Shelf::Album(back).lpFrame[0].szFile;
    EXPECT_EQ(IsKeyFile(plain.c_str()), 0) << plain;
    EXPECT_EQ(IsImage(plain.c_str()), CORVELL_KIND_PNG);
    EXPECT_EQ(_wcsicmp(GetFileExtension(plain.c_str()), L"PNG"), 0);
    EXPECT_EQ(Shelf::Album(back).lpFrame[0].nKind, uint32_t(GetMediaFileType(plain.c_str())));
}

// A copy that fails part-way (the source's memo cannot be read) leaves nothing of itself in the
// target album: no picture or attachment file, no frame, the frames where they were.
TEST(FrameCopy, ACopyThatFailsPartWayLeavesTheTargetAsItWas)
{
    Shelf shelf;
    const int from = shelf.AddAlbum(L"元", 6, 0), to = shelf.AddAlbum(L"先", 6, 0);
    shelf.PutPicture(from, 0, L"P.JPG");
    WriteFile(shelf.Folder(from) + L"\\P.XML", "<x/>");
    WriteFile(shelf.Folder(from) + L"\\P.txt", "memo");
    shelf.PutPicture(to, 0, L"KEEP.JPG");
    shelf.PutPicture(to, 1, L"NEXT.JPG");
    auto files = [](const std::wstring &dir) {
        std::vector<std::wstring> names;
        WIN32_FIND_DATAW fd;
        HANDLE h = FindFirstFileW((dir + L"\\*").c_str(), &fd);
        if (h == INVALID_HANDLE_VALUE) return names;
        do
            if (!(fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) names.push_back(fd.cFileName);
        while (FindNextFileW(h, &fd));
        FindClose(h);
        std::sort(names.begin(), names.end());
        return names;
    };
    const auto before = files(shelf.Folder(to));
    ABM_WND &t = Shelf::Album(to);
    const int num = t.nNum;
    HANDLE held = CreateFileW((shelf.Folder(from) + L"\\P.txt").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    int copied = -1;
    {
        testing_util::BoxAnswerer boxes(IDOK);
        copied = CopyFrameToAlbum(nullptr, &Shelf::Album(from), 0, &Shelf::Album(to), 0);
        boxes.Finish();
    }
    CloseHandle(held);
    EXPECT_EQ(copied, 0);
    ABM_WND &after = Shelf::Album(to);
    EXPECT_EQ(after.nNum, num);
    EXPECT_STREQ(after.lpFrame[0].szFile, L"KEEP.JPG");
    EXPECT_STREQ(after.lpFrame[1].szFile, L"NEXT.JPG");
    for (int k = 2; k < after.nNum; ++k) EXPECT_FALSE(HasFrameImage(&after, k)) << k;
    EXPECT_EQ(files(shelf.Folder(to)), before);
    EXPECT_STREQ(Shelf::Album(from).lpFrame[0].szFile, L"P.JPG");
}

// A copied frame takes its sound and memo along when it has them: a closed album's frame as its
// record's flags say.
TEST(FrameCopy, ASoundAndMemoGoAlongWhenTheFrameHasThem)
{
    Shelf shelf;
    const int from = shelf.AddAlbum(L"元", 6, 0), to = shelf.AddAlbum(L"先", 6, 0);
    const std::wstring dir = shelf.Folder(from), dst = shelf.Folder(to);
    const wchar_t *names[] = {L"P", L"Q", L"R"};
    for (int k = 0; k < 3; ++k) {
        const std::wstring base = dir + L"\\" + names[k];
        shelf.PutPicture(from, k, (std::wstring(names[k]) + L".JPG").c_str());
        WriteFile(base + L".txt", "memo");
        WriteFile(base + L".rtf", "{\\rtf1 memo}");
        WriteFile(base + L".WAV", "RIFF....WAVEfmt sound of the frame");
    }
    KXCreateXmlInfo((dir + L"\\P.XML").c_str(), L"P.JPG");
    auto copyOf = [&](const wchar_t *name, const wchar_t *ext) { return Exists(dst + L"\\" + name + L"." + ext); };
    // The album open: what its frame has, whatever its flags.
    SetFrameFlag(&Shelf::Album(from).lpFrame[0], FRMFLAG_SOUND, FALSE);
    SetFrameFlag(&Shelf::Album(from).lpFrame[0], FRMFLAG_MEMO, FALSE);
    ASSERT_EQ(CopyFrameToAlbum(nullptr, &Shelf::Album(from), 0, &Shelf::Album(to), 0), 1);
    for (const wchar_t *ext : {L"JPG", L"txt", L"rtf", L"WAV", L"XML"}) EXPECT_TRUE(copyOf(L"P", ext)) << ext;
    EXPECT_TRUE(GetFrameFlag(&Shelf::Album(to).lpFrame[0], FRMFLAG_SOUND) && GetFrameFlag(&Shelf::Album(to).lpFrame[0], FRMFLAG_MEMO));
    // The album closed: its record's flags tell the sound and the memo.
    ABM_WND &a = Shelf::Album(from);
    for (int k : {1, 2}) {
        SetFrameFlag(&a.lpFrame[k], FRMFLAG_SOUND, k == 2);
        SetFrameFlag(&a.lpFrame[k], FRMFLAG_MEMO, k == 2);
    }
    ASSERT_TRUE(SaveAlbumProfile(&a, 1, 0, 1));
    ASSERT_EQ(Shelf::Album(from).lpFrame, nullptr);
    for (int k : {1, 2}) ASSERT_EQ(CopyFrameToAlbum(nullptr, &Shelf::Album(from), k, &Shelf::Album(to), k), 1) << k;
    for (const wchar_t *ext : {L"txt", L"rtf", L"WAV"}) {
        EXPECT_FALSE(copyOf(L"Q", ext)) << ext << " of a frame whose flags say it has none";
        EXPECT_TRUE(copyOf(L"R", ext)) << ext;
    }
    const ABM_FRAME &q = Shelf::Album(to).lpFrame[1], &r = Shelf::Album(to).lpFrame[2];
    EXPECT_FALSE(GetFrameFlag(&q, FRMFLAG_SOUND) || GetFrameFlag(&q, FRMFLAG_MEMO));
    EXPECT_TRUE(GetFrameFlag(&r, FRMFLAG_SOUND) && GetFrameFlag(&r, FRMFLAG_MEMO));
}

// A picture put into a frame under another name brings its photo information naming it so.
TEST(FrameCopy, ThePhotoInformationNamesTheCopiedPicture)
{
    Shelf shelf;
    ScratchDir src(L"copy_info");
    WritePicture(src / L"DSC1.JPG");
    ASSERT_TRUE(KXCreateXmlInfo((src / L"DSC1.XML").c_str(), L"DSC1.JPG"));
    const int i = shelf.AddAlbum(L"写", 6, 0);
    const std::wstring target = shelf.Folder(i) + L"\\DSC1(2).JPG";
    ASSERT_EQ(CopyFrameFileWithAttachments(&Shelf::Album(i), 0, (src / L"DSC1.JPG").c_str(), target.c_str(), 0, 0), 1);
    auto inf = std::make_unique<PHOTO_INF>();
    ASSERT_TRUE(KXPhotoInfGet((shelf.Folder(i) + L"\\DSC1(2).XML").c_str(), inf.get()));
    EXPECT_STREQ(inf->写真ファイル名, L"DSC1(2).JPG");
    ASSERT_TRUE(KXPhotoInfGet((src / L"DSC1.XML").c_str(), inf.get()));
    EXPECT_STREQ(inf->写真ファイル名, L"DSC1.JPG") << "the source's own stays";
}

TEST(FrameCopy, TheCopyTakesTheShootingTimeOfItsPicture)
{
    Shelf shelf;
    const int i = shelf.AddAlbum(L"元", 6, 0), j = shelf.AddAlbum(L"先", 6, 0);
    shelf.PutPicture(i, 0, L"CAM.JPG");
    shelf.PutPicture(i, 1, L"PLAIN.JPG");
    ASSERT_TRUE(CopyFileW(Photo(L"camera.jpg").c_str(), (shelf.Folder(i) + L"\\CAM.JPG").c_str(), FALSE));
    WritePicture(shelf.Folder(i) + L"\\PLAIN.JPG");
    for (int k : {0, 1}) wcscpy(Shelf::Album(i).lpFrame[k].szShootDate, L"19990101000000");
    ASSERT_EQ(CopyFrameToAlbum(nullptr, &Shelf::Album(i), 0, &Shelf::Album(j), 0), 1);
    EXPECT_STREQ(Shelf::Album(j).lpFrame[0].szShootDate, L"20260401093000") << "the time the picture states";
    ASSERT_EQ(CopyFrameToAlbum(nullptr, &Shelf::Album(i), 1, &Shelf::Album(j), 1), 1);
    EXPECT_STREQ(Shelf::Album(j).lpFrame[1].szShootDate, L"19990101000000") << "a picture without a time keeps its frame's";
}

namespace {

// The reference file names a photo information registers, as written there.
Names RegisteredNames(const std::wstring &xml)
{
    Names out;
    GLOBAL_STRING_ARRAY names = nullptr;
    const int n = KXSanKouFileInfoGet(xml.c_str(), &names, nullptr, nullptr);
    for (int k = 0; names && k < n; ++k) {
        if (names[k]) out.push_back(names[k]);
        if (names[k]) GlobalFree(names[k]);
    }
    if (names) GlobalFree(names);
    return out;
}

// A photo of album i in frame 0 whose information registers the reference file "_DRA_/R.PDF".
void PutPhotoWithReference(Shelf &shelf, int i, const wchar_t *stem, const std::string &reference)
{
    const std::wstring dir = shelf.Folder(i);
    shelf.PutPicture(i, 0, (std::wstring(stem) + L".JPG").c_str(), "PIC" + reference);
    ASSERT_TRUE(KXCreateXmlInfo((dir + L"\\" + stem + L".XML").c_str(), (std::wstring(stem) + L".JPG").c_str()));
    ASSERT_EQ(KXSanKouFileInfoSet((dir + L"\\" + stem + L".XML").c_str(), L"_DRA_/R.PDF", L"平面図", L""), 1);
    CreateDirectoryW((dir + L"\\_DRA_").c_str(), nullptr);
    WriteFile(dir + L"\\_DRA_\\R.PDF", reference);
    WriteFile(dir + L"\\" + stem + L".xls", "sheet" + reference);
}

} // namespace

// A photo deleted into the deleted-images album takes its reference files and its spreadsheet
// along: the copy there still finds every file its information names, a second reference file
// of the same name taking a name of its own. Deleting there deletes them for good.
TEST(FrameOps, ADeletedPhotoKeepsItsReferenceFilesInTheDeletedImagesAlbum)
{
    Shelf shelf;
    const int a1 = shelf.AddAlbum(L"一", 6, 0), a2 = shelf.AddAlbum(L"二", 6, 0);
    PutPhotoWithReference(shelf, a1, L"P1", "refA");
    PutPhotoWithReference(shelf, a2, L"Q1", "refB");
    for (int i : {a1, a2}) {
        ABM_WND *p = &Shelf::Album(i);
        ASSERT_EQ(DeleteFrameData(nullptr, &p, 0, 0, 1), 1);
        EXPECT_FALSE(Exists(shelf.Folder(i) + L"\\_DRA_\\R.PDF"));
        EXPECT_FALSE(Exists(shelf.Folder(i) + L"\\_DRA_")) << "the emptied reference folder goes";
    }
    const int t = TrashAlbumIndex();
    ASSERT_GE(t, 0);
    const std::wstring trash = shelf.Folder(t);
    for (const auto &[stem, mark] : {std::pair<std::wstring, std::string>{L"P1", "refA"}, {L"Q1", "refB"}}) {
        SCOPED_TRACE(testing::Message() << mark);
        const Names names = RegisteredNames(trash + L"\\" + stem + L".XML");
        ASSERT_EQ(names.size(), 1u);
        ASSERT_EQ(names[0].compare(0, 6, L"_DRA_/"), 0);
        EXPECT_EQ(testing_util::ReadString(trash + L"\\_DRA_\\" + names[0].substr(6)), mark);
        EXPECT_EQ(testing_util::ReadString(trash + L"\\" + stem + L".xls"), "sheet" + mark);
    }
    EXPECT_NE(RegisteredNames(trash + L"\\P1.XML"), RegisteredNames(trash + L"\\Q1.XML"));

    ASSERT_TRUE(LoadAlbumProfile(&Shelf::Album(t), 0, 1, 0));
    ABM_WND *tp = &Shelf::Album(t);
    ASSERT_STREQ(tp->lpFrame[0].szFile, L"P1.JPG");
    const Names kept = RegisteredNames(trash + L"\\Q1.XML");
    ASSERT_EQ(DeleteFrameData(nullptr, &tp, 0, 0, 1), 1);
    EXPECT_FALSE(Exists(trash + L"\\P1.xls"));
    EXPECT_FALSE(Exists(trash + L"\\_DRA_\\R.PDF"));
    EXPECT_TRUE(Exists(trash + L"\\_DRA_\\" + kept[0].substr(6))) << "the other photo's reference stays";
}

// A reference drawing deleted into the deleted-images album keeps its drawing link and its
// schedule there.
TEST(FrameOps, ADeletedDrawingKeepsItsDrawingFilesInTheDeletedImagesAlbum)
{
    LinkedShelf s;
    WriteFile(s.dir + L"\\D.NSD", "drawing");
    WriteFile(s.dir + L"\\D.mpp", "schedule");
    ABM_WND *a = &s.A();
    ASSERT_EQ(DeleteFrameData(nullptr, &a, 1, 0, 1), 1);
    EXPECT_FALSE(Exists(s.dir + L"\\D.NSD"));
    const int t = TrashAlbumIndex();
    ASSERT_GE(t, 0);
    EXPECT_EQ(testing_util::ReadString(s.shelf.Folder(t) + L"\\D.NSD"), "drawing");
    EXPECT_EQ(testing_util::ReadString(s.shelf.Folder(t) + L"\\D.mpp"), "schedule");
}

// Removing a frame of a closed album writes its frames back: the album no longer names the
// picture whose files went.
TEST(FrameOps, RemovingAFrameOfAClosedAlbumWritesItsFramesBack)
{
    Shelf shelf;
    const int i = shelf.AddAlbum(L"閉", 6, 0);
    for (int k = 0; k < 3; ++k) shelf.PutPicture(i, k, (L"C" + std::to_wstring(k) + L".JPG").c_str());
    ASSERT_TRUE(SaveAlbumProfile(&Shelf::Album(i), 1, 0, 1));
    ASSERT_EQ(Shelf::Album(i).lpFrame, nullptr);
    ABM_WND *p = &Shelf::Album(i);
    // A frame the album does not have: nothing happens, and the frames read for it go again.
    for (int outside : {-1, 99}) {
        EXPECT_EQ(DeleteFrameData(nullptr, &p, outside, 0, 0), 0) << outside;
        EXPECT_EQ(p->lpFrame, nullptr) << outside;
    }
    ASSERT_EQ(DeleteFrameData(nullptr, &p, 1, 1, 0), 1);
    EXPECT_FALSE(Exists(shelf.Folder(i) + L"\\C1.JPG"));
    // What the album's profile says, not what is left in memory.
    ABM_WND &a = Shelf::Album(i);
    FreeAlbumFrames(&a);
    ASSERT_TRUE(LoadAlbumProfile(&a, 0, 1, 0));
    Names names;
    for (int k = 0; k < a.nNum; ++k)
        if (a.lpFrame[k].szFile[0]) names.push_back(a.lpFrame[k].szFile);
    EXPECT_EQ(names, (Names{L"C0.JPG", L"C2.JPG"}));
}

// Reference files follow their photo information into another album folder: a name the target
// holds already is made unique and the information names the copy; a target whose "_DRA_"
// cannot be made fails the move after the message and leaves the source where it was.
TEST(FrameOps, ReferenceFilesFollowIntoAnotherAlbumFolder)
{
    ScratchDir from(L"dra_from"), to(L"dra_to");
    const std::wstring xml = from / L"P.XML";
    ASSERT_TRUE(KXCreateXmlInfo(xml.c_str(), L"P.JPG"));
    ASSERT_EQ(KXSanKouFileInfoSet(xml.c_str(), L"_DRA_/R.PDF", L"平面図", L""), 1);
    CreateDirectoryW((from / L"_DRA_").c_str(), nullptr);
    WriteFile(from / L"_DRA_\\R.PDF", "ref");

    WriteFile(to / L"_DRA_", "a file where the folder goes");
    {
        testing_util::BoxAnswerer boxes;
        EXPECT_EQ(CopyDraFiles(nullptr, from.path.c_str(), to.path.c_str(), xml.c_str(), 0), 0);
        const std::vector<std::wstring> texts = boxes.Finish();
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_NE(texts[0].find(L"ファイルの書き込みに失敗しました。"), std::wstring::npos);
    }
    EXPECT_EQ(testing_util::ReadString(from / L"_DRA_\\R.PDF"), "ref");
    EXPECT_EQ(RegisteredNames(xml), Names{L"_DRA_/R.PDF"});

    DeleteFileW((to / L"_DRA_").c_str());
    CreateDirectoryW((to / L"_DRA_").c_str(), nullptr);
    WriteFile(to / L"_DRA_\\R.PDF", "theirs");
    ASSERT_EQ(CopyDraFiles(nullptr, from.path.c_str(), to.path.c_str(), xml.c_str(), 0), 1);
    EXPECT_EQ(testing_util::ReadString(to / L"_DRA_\\R.PDF"), "theirs");
    const Names names = RegisteredNames(xml);
    ASSERT_EQ(names.size(), 1u);
    ASSERT_NE(names[0], L"_DRA_/R.PDF");
    EXPECT_EQ(testing_util::ReadString(to / (L"_DRA_\\" + names[0].substr(6))), "ref");
    EXPECT_FALSE(Exists(from / L"_DRA_\\R.PDF"));
}

// A linked photo's drawing information of the same name beside the picture, outside the album,
// is the user's: neither deleting the frame nor renaming it changes that file; the album's own
// drawing information follows, also when no frame of the album shows the drawing.
TEST(FrameOps, ALinkedPhotoLeavesTheDrawingInformationBesideItAlone)
{
    for (bool rename : {false, true}) {
        SCOPED_TRACE(rename ? "rename" : "delete");
        LinkedShelf s(true);
        s.A().lpFrame[1].szFile[0] = 0;  // only D.XML in the album folder names the drawing
        const std::wstring outsideInfo = s.photoDir + L"\\D.XML";
        ASSERT_TRUE(CopyFileW((s.dir + L"\\D.XML").c_str(), outsideInfo.c_str(), FALSE));
        const std::string outsideBytes = testing_util::ReadString(outsideInfo);
        ABM_WND *a = &s.A();
        if (rename) {
            ASSERT_EQ(RenameFrameFile(nullptr, a, 0, L"Q1", 1), 1);
        } else {
            ASSERT_EQ(DeleteFrameData(nullptr, &a, 0, 0, 0), 1);
        }
        EXPECT_EQ(testing_util::ReadString(outsideInfo), outsideBytes);
        Names photos = PhotosOf(s.dir + L"\\D.XML");
        std::sort(photos.begin(), photos.end());
        EXPECT_EQ(photos, rename ? (Names{L"P2.PNG", L"Q1.PNG"}) : Names{L"P2.PNG"});
    }
}

// A link frame that names the removable medium of its picture: its files go with the frame only
// from the album's own folders, and only while that very medium is in the drive; a picture of
// that medium elsewhere is the user's and stays.
TEST(FrameOps, APictureOfARemovableMediumGoesOnlyFromTheAlbumsFoldersOnThatMedium)
{
    struct Case {
        const char *what;
        int where;  // 0 linked folder, 1 album folder, 2 outside
        bool sameMedium;
        bool gone;
    } cases[] = {
        {"linked folder, that medium", 0, true, true},
        {"linked folder, another medium", 0, false, false},
        {"album folder, that medium", 1, true, true},
        {"album folder, another medium", 1, false, false},
        {"outside, that medium", 2, true, false},
    };
    const int trashBefore = g.set.TrashAbm;
    g.set.TrashAbm = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Shelf shelf;
        const int i = shelf.AddAlbum(L"媒", 6, 0);
        ScratchDir link(L"media_link"), outside(L"media_out");
        ABM_WND &a = Shelf::Album(i);
        wcscpy(a.szLinkDir, link.path.c_str());
        const std::wstring dir = c.where == 0 ? link.path : c.where == 1 ? shelf.Folder(i) : outside.path;
        const std::wstring pic = dir + L"\\M1.JPG", memo = dir + L"\\M1.txt";
        WritePicture(pic);
        WriteFile(memo, std::string("\xFF\xFEm\0", 4));
        wcscpy(a.lpFrame[0].szFile, pic.c_str());
        a.lpFrame[0].nKind = ABM_KIND_LINK;
        const DWORD id = GetMediaId2(pic.c_str());
        ASSERT_NE(id, 0u);
        a.lpFrame[0].dwMediaId = c.sameMedium ? id : id + 1;
        ABM_WND *p = &a;
        ASSERT_EQ(DeleteFrameData(nullptr, &p, 0, 0, 0), 1);
        EXPECT_EQ(Exists(pic), !c.gone);
        EXPECT_EQ(Exists(memo), !c.gone);
        EXPECT_FALSE(HasFrameImage(p, 0)) << "the frame is emptied either way";
    }
    g.set.TrashAbm = trashBefore;
}
