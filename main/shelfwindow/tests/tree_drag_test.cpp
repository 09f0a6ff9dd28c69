// Drags in the tree-view frame for real: album and BOX nodes moved onto other nodes (album
// order, BOX ranges, the node selected afterwards), the shared-bookshelf refusal, and files
// dropped on the thumbnail pane.
#include <gtest/gtest.h>
#include <algorithm>
#include <commctrl.h>
#include <shellapi.h>
#include <shlobj.h>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "main/shelfwindow/tests/tree_fixture.h"
#include "main/shelfwindow/tree_drag.h"
#include "main/viewer/photo_window.h"
#include "main/shelfwindow/tree_selection.h"
#include "main/shelfwindow/tree_geometry.h"
#include "main/albumcommands/frame_ops.h"
#include "main/albumcommands/insert_file.h"
#include "main/albumcommands/abm_intake.h"
#include "main/albumcommands/insert_job.h"
#include "main/storage/abm_paths.h"
#include "main/storage/album_profile_ops.h"
#include "shared/album_profile/album_profile.h"
#include "shared/caldrix/photodb.h"
#include "shared/testing/message_boxes.h"
#include "shared/testing/picture_bytes.h"
// A small real JPEG: a picture the album takes (one it cannot make a thumbnail of is refused).
static std::string TinyJpeg()
{
    const std::vector<uint8_t> b = testing_util::JpegBytes(8, 6, RGB(90, 140, 200));
    return std::string(b.begin(), b.end());
}


namespace {

using namespace bkstest;
using testing_util::BoxAnswerer;

using TreeDrag = shelftest::TreeFixture;

TEST_F(TreeDrag, AlbumOntoAlbumTakesItsPlace)
{
    Open(8);
    TV_NODE five = AlbumNode(5), two = AlbumNode(2);
    EXPECT_TRUE(TvMoveDraggedNode(g_tvFrame.hwndFrame, five, &two));
    EXPECT_EQ(Names(), Moved(8, Sequence(8, 5, 2)));
    EXPECT_EQ(Selected().nAbm, 2);
    EXPECT_EQ(g_tvFrame.nSelAbm, 2);

    TV_NODE back = AlbumNode(2), onto = AlbumNode(5);
    EXPECT_TRUE(TvMoveDraggedNode(g_tvFrame.hwndFrame, back, &onto));
    EXPECT_EQ(Names(), Moved(8, {0, 1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(Selected().nAbm, 5);

    // The node onto itself, onto the bookshelf node, or onto another bookshelf: nothing moves.
    TV_NODE self = AlbumNode(3), shelfNode = AlbumNode(-1), other = AlbumNode(4);
    other.nBks = g_tvFrame.nBks + 1;
    EXPECT_FALSE(TvMoveDraggedNode(g_tvFrame.hwndFrame, self, &self));
    EXPECT_FALSE(TvMoveDraggedNode(g_tvFrame.hwndFrame, self, &shelfNode));
    EXPECT_FALSE(TvMoveDraggedNode(g_tvFrame.hwndFrame, self, &other));
    EXPECT_FALSE(TvMoveDraggedNode(g_tvFrame.hwndFrame, self, nullptr));
    EXPECT_EQ(Names(), Moved(8, {0, 1, 2, 3, 4, 5, 6, 7}));
}

POINT Centre(HTREEITEM item)
{
    RECT r = {};
    TreeView_GetItemRect(g_tvFrame.hwndTree, item, &r, TRUE);
    return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

TEST_F(TreeDrag, PressMoveAndReleaseInTheTree)
{
    Open(8);
    HWND tree = g_tvFrame.hwndTree;
    HTREEITEM five = TvFindItem(nullptr, g_tvFrame.nBks, 5);
    TreeView_SelectItem(tree, five);
    ASSERT_EQ(g_tvFrame.nSelAbm, 5);
    // A plain click on the selected node moves nothing and leaves the press to the control.
    POINT p5 = Centre(five);
    PostMessageW(tree, WM_LBUTTONUP, 0, MAKELPARAM(p5.x, p5.y));
    SendMessageW(tree, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(p5.x, p5.y));
    EXPECT_EQ(Names(), Moved(8, {0, 1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(GetCapture(), nullptr);
    // Dragged onto album 2's node and released there.
    POINT p2 = Centre(TvFindItem(nullptr, g_tvFrame.nBks, 2));
    PostMessageW(tree, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(p2.x, p2.y));
    PostMessageW(tree, WM_LBUTTONUP, 0, MAKELPARAM(p2.x, p2.y));
    SendMessageW(tree, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(p5.x, p5.y));
    EXPECT_EQ(Names(), Moved(8, Sequence(8, 5, 2)));
    EXPECT_EQ(Selected().nAbm, 2);
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(TreeView_GetDropHilight(tree), nullptr);
}

TEST_F(TreeDrag, AlbumOntoBoxNode)
{
    struct Case {
        bool open;
        int from;
        int want;                 // the album's new index
        std::pair<int, int> box;  // the BOX's first album and count afterwards
    } cases[] = {
        {true, 3, 9, {6, 4}},    // an open BOX takes it as its last album
        {true, 12, 10, {7, 4}},
        {false, 3, 9, {6, 3}},   // a closed BOX is passed over
        {false, 12, 7, {8, 3}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.open) + " from " + std::to_string(c.from));
        Open(14, 7, 3, c.open);
        TV_NODE src = AlbumNode(c.from), box = BoxNode(1);
        EXPECT_TRUE(TvMoveDraggedNode(g_tvFrame.hwndFrame, src, &box));
        EXPECT_EQ(Names(), Moved(14, Sequence(14, c.from, c.want)));
        EXPECT_EQ(Range(1), c.box);
        EXPECT_EQ(Selected().nAbm, c.want);
        TearDown();
        SetUp();
    }
}

TEST_F(TreeDrag, BoxOntoAlbumMovesItsAlbumsInFront)
{
    Open(14, 8, 3, true);
    TV_NODE box = BoxNode(1), two = AlbumNode(2);
    EXPECT_TRUE(TvMoveDraggedNode(g_tvFrame.hwndFrame, box, &two));
    EXPECT_EQ(Names(), Moved(14, {0, 1, 8, 9, 10, 2, 3, 4, 5, 6, 7, 11, 12, 13}));
    EXPECT_EQ(Range(1), std::make_pair(2, 3));
    TV_NODE sel = Selected();
    EXPECT_EQ(sel.nAbm, -1);
    EXPECT_EQ(sel.nBox, 1);

    // And behind an album further on: the albums land in front of the target's successor.
    TV_NODE again = BoxNode(1), twelve = AlbumNode(12);
    EXPECT_TRUE(TvMoveDraggedNode(g_tvFrame.hwndFrame, again, &twelve));
    EXPECT_EQ(Names(), Moved(14, {0, 1, 2, 3, 4, 5, 6, 7, 11, 12, 8, 9, 10, 13}));
    EXPECT_EQ(Range(1), std::make_pair(10, 3));
}

// An album folder that another program holds cannot move. A BOX dragged with such an album
// stays where it was with all its albums, every folder still holds its own album, and the
// user is told; with the folder free again the same drag goes through.
TEST_F(TreeDrag, ABoxWhoseAlbumCannotMoveStaysWithItsAlbums)
{
    Open(14, 8, 3, true);
    for (int i = 0; i < 14; ++i) WriteText(Join(Join(data_, std::to_wstring(i)), L"who.txt"), std::to_string(i));
    auto folders = [&] {
        std::vector<int> out;
        for (int i = 0; i < g.nAbm; ++i) out.push_back(std::stoi("0" + ReadAll(Join(Join(data_, std::to_wstring(i)), L"who.txt"))));
        return out;
    };
    // Album 10, the BOX's last, moves last: the two before it have moved when it fails.
    HANDLE held = CreateFileW(Join(data_, L"10").c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    std::vector<std::wstring> seen;
    {
        BoxAnswerer boxes;
        TV_NODE box = BoxNode(1), two = AlbumNode(2);
        EXPECT_FALSE(TvMoveDraggedNode(g_tvFrame.hwndFrame, box, &two));
        seen = boxes.Finish();
    }
    CloseHandle(held);
    EXPECT_EQ(Names(), Moved(14, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}));
    EXPECT_EQ(folders(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}));
    EXPECT_EQ(Range(1), std::make_pair(8, 3));
    ASSERT_FALSE(seen.empty());
    EXPECT_NE(seen.back().find(L"BOXの移動を取り消しました"), std::wstring::npos) << seen.back();

    TV_NODE box = BoxNode(1), two = AlbumNode(2);
    EXPECT_TRUE(TvMoveDraggedNode(g_tvFrame.hwndFrame, box, &two));
    EXPECT_EQ(Names(), Moved(14, {0, 1, 8, 9, 10, 2, 3, 4, 5, 6, 7, 11, 12, 13}));
    EXPECT_EQ(folders(), (std::vector<int>{0, 1, 8, 9, 10, 2, 3, 4, 5, 6, 7, 11, 12, 13}));
    EXPECT_EQ(Range(1), std::make_pair(2, 3));
}

// A sync client that does not run, or a Box step that fails, before a node moves: nothing
// moves, and the frame is sent back to the bookshelf choice through its own message (which
// also closes the photo windows) instead of the choice coming up at once.
TEST_F(TreeDrag, AFailedSyncCheckSendsTheFrameToTheBookshelfChoice)
{
    Open(6);
    if (!g.msgZedirSelect) g.msgZedirSelect = RegisterWindowMessageW(L"TavrelonZedirSelect");
    bkstest::WriteEmptyIni(g.szNetProf);
    struct Case {
        int type;
        const wchar_t *why;
    } cases[] = {{1, L"a Dropbox folder without its client"}, {3, L"Box storage without its transfer program"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.why);
        g.bks.nSyncType = c.type;
        g.bks.nSyncFolder = 1;
        static bool choice;
        choice = false;
        // A bookshelf choice that came up at once is noted and cancelled.
        const UINT_PTR timer = SetTimer(nullptr, 0, 50, [](HWND, UINT, UINT_PTR, DWORD) {
            EnumThreadWindows(
                GetCurrentThreadId(),
                [](HWND h, LPARAM) -> BOOL {
                    wchar_t cls[16] = L"";
                    GetClassNameW(h, cls, 16);
                    if (IsWindowVisible(h) && !wcscmp(cls, L"#32770") && FindWindowExW(h, nullptr, WC_LISTVIEWW, nullptr)) {
                        choice = true;
                        PostMessageW(h, WM_COMMAND, IDCANCEL, 0);
                    }
                    return TRUE;
                },
                0);
        });
        {
            BoxAnswerer boxes;
            TV_NODE src = AlbumNode(4), dst = AlbumNode(1);
            EXPECT_FALSE(TvMoveDraggedNode(g_tvFrame.hwndFrame, src, &dst));
            boxes.Finish();
        }
        KillTimer(nullptr, timer);
        EXPECT_FALSE(choice) << "the bookshelf choice came up from inside the drop";
        EXPECT_EQ(Names(), Moved(6, {0, 1, 2, 3, 4, 5}));
        MSG m;
        EXPECT_TRUE(PeekMessageW(&m, g_tvFrame.hwndFrame, g.msgZedirSelect, g.msgZedirSelect, PM_REMOVE))
            << "the frame was not told to go back to the bookshelf choice";
        while (PeekMessageW(&m, g_tvFrame.hwndFrame, WM_CLOSE, WM_CLOSE, PM_REMOVE)) {}
    }
    g.bks.nSyncType = 0;
    g.bks.nSyncFolder = 0;
}

TEST_F(TreeDrag, SharedBookshelfInUseElsewhereRefuses)
{
    Open(6);
    std::wstring netProf = Join(data_, L"NetProf.dat");
    WriteEmptyIni(netProf);
    WritePrivateProfileStringW(L"USED", L"0", L"PC-A", netProf.c_str());
    WritePrivateProfileStringW(L"USED", L"1", L"PC-B", netProf.c_str());
    wcscpy(g.szNetProf, netProf.c_str());
    BoxAnswerer boxes;
    TV_NODE src = AlbumNode(4), dst = AlbumNode(1);
    EXPECT_FALSE(TvMoveDraggedNode(g_tvFrame.hwndFrame, src, &dst));
    std::vector<std::wstring> seen = boxes.Finish();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_NE(seen[0].find(L"この本棚は他のコンピュータで使用中"), std::wstring::npos);
    EXPECT_EQ(Names(), Moved(6, {0, 1, 2, 3, 4, 5}));
}

class TreePaneDrop : public TreeDrag {
protected:
    std::wstring Picture(const std::wstring &dir, const wchar_t *name)
    {
        MakeDir(dir);
        std::wstring p = Join(dir, name);
        WriteText(p, TinyJpeg());
        return p;
    }
    // Drops on the pane (nCell -1) or a cell; the handle is finished on every way through.
    static void Drop(const std::vector<std::wstring> &files, int nCell = -1)
    {
        HDROP h = testing_util::MakeDrop(files);
        TvThumbPaneMsgDropfiles(g_tvFrame.hwndThumbPane, WPARAM(h), nCell);
        EXPECT_EQ(GlobalSize(HGLOBAL(h)), 0u) << "the drop handle was not finished";
    }
    void Show(int nAbm) { Select(TvFindItem(nullptr, g_tvFrame.nBks, nAbm)); }
    // The focused thumbnail of the shown album (with the selected ones) dropped on a node.
    static BOOL DropOn(HTREEITEM target, int copy)
    {
        return TvDropThumbOnItem(TvFindItem(nullptr, g_tvFrame.nBks, g_tvFrame.nSelAbm), g_tvFrame.nFocus, target, copy);
    }
    // The files of the album's frames as its profile on disk holds them.
    std::vector<std::wstring> SavedNames(int i)
    {
        wchar_t path[MAX_PATH] = L"";
        std::vector<std::wstring> names;
        if (!GetAbmProfilePath(&Album(i), path)) return names;
        ALBUMPROFILEHDRG9 hdr{};
        std::vector<ABM_PROFILE_FRAME> frames;
        ReadAbmProfileFile(path, &hdr, &frames);
        for (const ABM_PROFILE_FRAME &f : frames)
            if (f.frame.szFile[0]) names.push_back(f.frame.szFile);
        return names;
    }
    // An insertion of the files into the album, left stepping on the frame's timer.
    static void StartSteppingInsertion(ABM_WND &a, const std::vector<std::wstring> &pics)
    {
        auto *list = static_cast<wchar_t(*)[MAX_PATH]>(AllocPtr(sizeof(wchar_t[MAX_PATH]) * pics.size()));
        ASSERT_TRUE(list);
        for (size_t k = 0; k < pics.size(); ++k) wcscpy(list[k], pics[k].c_str());
        ASSERT_TRUE(HandOverListToInsertJob(g_tvFrame.hwndFrame, &a, list, int(pics.size()), 0, 0, 1));
        ASSERT_TRUE(InsertJobStepping()) << "the insertion runs on the frame's timer";
    }
    int Pictures(const ABM_WND &a)
    {
        int n = 0;
        for (int k = 0; k < a.nNum; ++k) n += HasFrameImage(&a, k) ? 1 : 0;
        return n;
    }
};

TEST_F(TreePaneDrop, FolderGoesInWithItsSubFoldersBehindTheLastPicture)
{
    Open(3);
    Show(1);
    ASSERT_EQ(g_tvFrame.nSelAbm, 1);
    ABM_WND &a = Album(1);
    ASSERT_TRUE(a.lpFrame);
    std::wstring src = Join(root_, L"drop");
    Picture(src, L"P1.JPG");
    Picture(Join(src, L"sub"), L"P2.JPG");
    std::wstring single = Picture(Join(root_, L"one"), L"P3.JPG");
    Drop({src, single});
    EXPECT_EQ(Pictures(a), 3);
    for (int k = 0; k < 3; ++k) EXPECT_TRUE(HasFrameImage(&a, k)) << k;
    // A second drop goes behind them.
    Drop({Picture(Join(root_, L"two"), L"P4.JPG")});
    EXPECT_EQ(Pictures(a), 4);
    EXPECT_TRUE(HasFrameImage(&a, 3));
}

TEST_F(TreePaneDrop, RefusedDrops)
{
    Open(3, 0, 2, true);
    std::wstring pic = Picture(Join(root_, L"src"), L"P.JPG");
    // A BOX selected: message 16020 and nothing taken.
    HTREEITEM boxItem = TreeView_GetParent(g_tvFrame.hwndTree, TvFindItem(nullptr, g_tvFrame.nBks, 0));
    TreeView_SelectItem(g_tvFrame.hwndTree, boxItem);
    ASSERT_EQ(g_tvFrame.nBox, 1);
    {
        BoxAnswerer boxes;
        Drop({pic});
        std::vector<std::wstring> seen = boxes.Finish();
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_NE(seen[0].find(L"BOX選択状態では"), std::wstring::npos);
    }
    // A missing file is reported with 1778, the readable one still goes in.
    Show(2);
    ABM_WND &a = Album(2);
    {
        BoxAnswerer boxes;
        Drop({Join(root_, L"none.jpg"), pic});
        std::vector<std::wstring> seen = boxes.Finish();
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_NE(seen[0].find(L"読み込めないファイルが存在します。"), std::wstring::npos);
        EXPECT_NE(seen[0].find(L"使用されている可能性があります。"), std::wstring::npos);
        EXPECT_EQ(seen[0].find(L"none.jpg"), std::wstring::npos) << "the message stands alone";
    }
    EXPECT_EQ(Pictures(a), 1);
    // Several pictures on a reserved frame: 1652, nothing inserted; one picture replaces it.
    a.lpFrame[2].nKind = ABM_KIND_RESERVED;
    std::wstring p2 = Picture(Join(root_, L"src"), L"Q.JPG"), p3 = Picture(Join(root_, L"src"), L"R.JPG");
    {
        BoxAnswerer boxes;
        Drop({p2, p3}, 2);
        std::vector<std::wstring> seen = boxes.Finish();
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_NE(seen[0].find(L"予約フレームに複数画像"), std::wstring::npos);
    }
    EXPECT_EQ(Pictures(a), 1);
    Drop({p2}, 2);
    EXPECT_TRUE(HasFrameImage(&a, 2));
    EXPECT_EQ(Pictures(a), 2);
}

// Closing the frame while an insertion steps on its timer: the insertion takes the rest of its
// files, the album is saved with all of them, and nothing of the job stays to refuse the next.
TEST_F(TreePaneDrop, ClosingTheFrameWhileAnInsertionStepsTakesAllItsFilesAndSavesThem)
{
    Open(3);
    Show(1);
    ABM_WND &a = Album(1);
    ASSERT_TRUE(a.lpFrame);
    const std::wstring src = Join(root_, L"src");
    StartSteppingInsertion(a, {Picture(src, L"P1.JPG"), Picture(src, L"P2.JPG"), Picture(src, L"P3.JPG")});
    SendMessageW(g_tvFrame.hwndFrame, WM_CLOSE, 0, 0);
    MSG m;
    while (PeekMessageW(&m, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
    }
    ASSERT_FALSE(g_tvFrame.hwndFrame);
    EXPECT_FALSE(g_insertJob.lpFiles) << "the job's list outlived its frame";
    EXPECT_EQ(g_insertJob.uTimer, 0u);
    EXPECT_EQ(SavedNames(1), (std::vector<std::wstring>{L"P1.JPG", L"P2.JPG", L"P3.JPG"})) << "the saved album";

    // The frame opened again takes a drop at once.
    ASSERT_TRUE(CreateTvFrameWindow());
    Show(1);
    std::vector<std::wstring> seen;
    {
        BoxAnswerer boxes;
        Drop({Picture(Join(root_, L"later"), L"P4.JPG")});
        seen = boxes.Finish();
    }
    EXPECT_TRUE(seen.empty()) << (seen.empty() ? std::wstring() : seen[0]);
    EXPECT_EQ(Pictures(Album(1)), 4);
}

// Another album shown while an insertion steps into the shown one: the insertion takes the rest
// of its files before the album's frames go, and the album is saved with all of them.
TEST_F(TreePaneDrop, ShowingAnotherAlbumWhileAnInsertionStepsTakesAllItsFilesFirst)
{
    Open(3);
    Show(1);
    ABM_WND &a = Album(1);
    ASSERT_TRUE(a.lpFrame);
    const std::wstring src = Join(root_, L"src");
    StartSteppingInsertion(a, {Picture(src, L"P1.JPG"), Picture(src, L"P2.JPG"), Picture(src, L"P3.JPG")});
    Show(2);
    EXPECT_EQ(g_tvFrame.nSelAbm, 2);
    EXPECT_FALSE(g_insertJob.lpFiles) << "the job outlived its album's frames";
    EXPECT_FALSE(Album(1).lpFrame);
    EXPECT_EQ(SavedNames(1), (std::vector<std::wstring>{L"P1.JPG", L"P2.JPG", L"P3.JPG"})) << "the saved album";
    EXPECT_EQ(Pictures(Album(2)), 0) << "nothing went into the album shown now";
}

// Files dropped on the pane while an insertion still runs on its timer are refused with a
// word: the running insertion keeps its files and inserts every one of them.
TEST_F(TreePaneDrop, ADropWhileAnInsertionRunsIsRefusedAndTheInsertionGoesOn)
{
    Open(3);
    Show(1);
    ABM_WND &a = Album(1);
    ASSERT_TRUE(a.lpFrame);
    const std::wstring src = Join(root_, L"src");
    const std::wstring p1 = Picture(src, L"P1.JPG"), p2 = Picture(src, L"P2.JPG"), p3 = Picture(src, L"P3.JPG");
    auto *list = static_cast<wchar_t(*)[MAX_PATH]>(AllocPtr(sizeof(wchar_t[MAX_PATH]) * 2));
    ASSERT_TRUE(list);
    wcscpy(list[0], p1.c_str());
    wcscpy(list[1], p2.c_str());
    ASSERT_TRUE(HandOverListToInsertJob(g_tvFrame.hwndFrame, &a, list, 2, 0, 0, 1));
    ASSERT_TRUE(g_insertJob.lpFiles) << "the insertion runs on its timer";
    std::vector<std::wstring> seen;
    {
        BoxAnswerer boxes;
        Drop({p3});
        seen = boxes.Finish();
    }
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_NE(seen[0].find(L"現在実行中の処理を終了させて"), std::wstring::npos);
    for (DWORD end = GetTickCount() + 20000; g_insertJob.lpFiles && GetTickCount() < end;) {
        MSG m;
        while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&m);
            DispatchMessageW(&m);
        }
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
    EXPECT_FALSE(g_insertJob.lpFiles) << "the insertion did not end";
    EXPECT_EQ(Pictures(a), 2);
    std::vector<std::wstring> names;
    for (int k = 0; k < a.nNum; ++k) {
        wchar_t path[MAX_PATH] = L"";
        if (HasFrameImage(&a, k) && GetFrameFilePath(&a, k, path)) names.push_back(GetFileName(path));
    }
    EXPECT_EQ(names, (std::vector<std::wstring>{L"P1.JPG", L"P2.JPG"}));
}

// The picture names of the album's frames, "" for a frame without one.
std::vector<std::wstring> FrameNames(const ABM_WND &a)
{
    std::vector<std::wstring> out;
    for (int k = 0; k < a.nNum; ++k) {
        wchar_t path[MAX_PATH] = L"";
        out.push_back(HasFrameImage(&a, k) && GetFrameFilePath(&a, k, path) ? GetFileName(path) : L"");
    }
    while (!out.empty() && out.back().empty()) out.pop_back();
    return out;
}

TEST_F(TreePaneDrop, ThumbnailsMoveWithinTheAlbumAndGoToOtherAlbums)
{
    Open(3);
    Show(1);
    ABM_WND &a = Album(1);
    std::wstring src = Join(root_, L"src");
    Drop({Picture(src, L"P1.JPG"), Picture(src, L"P2.JPG"), Picture(src, L"P3.JPG")});
    ASSERT_EQ(FrameNames(a), (std::vector<std::wstring>{L"P1.JPG", L"P2.JPG", L"P3.JPG"}));

    // Forward onto a picture: it takes that place, the pictures from there move back, its old
    // place stays empty. Back onto an empty frame: the two change places.
    g_tvFrame.nFocus = 0;
    EXPECT_EQ(MoveSelectedTvFrames(2), 2);
    EXPECT_EQ(FrameNames(a), (std::vector<std::wstring>{L"", L"P2.JPG", L"P1.JPG", L"P3.JPG"}));
    g_tvFrame.nFocus = 3;
    EXPECT_EQ(MoveSelectedTvFrames(0), 0);
    EXPECT_EQ(FrameNames(a), (std::vector<std::wstring>{L"P3.JPG", L"P2.JPG", L"P1.JPG"}));

    // The same by a drag with the mouse: cell 0 dropped on cell 2. The pressed cell has the
    // mouse, so the messages carry points in its own coordinates.
    auto cell = [&](int i) { return a.lpFrame[i].hCell; };
    auto at = [&](int from, int to) {
        POINT p = {20, 20};
        MapWindowPoints(cell(to), cell(from), &p, 1);
        return MAKELPARAM(p.x, p.y);
    };
    ASSERT_TRUE(cell(0) && cell(2));
    PostMessageW(cell(0), WM_MOUSEMOVE, MK_LBUTTON, at(0, 2));
    PostMessageW(cell(0), WM_LBUTTONUP, 0, at(0, 2));
    SendMessageW(cell(0), WM_LBUTTONDOWN, MK_LBUTTON, at(0, 0));
    EXPECT_EQ(FrameNames(a), (std::vector<std::wstring>{L"", L"P2.JPG", L"P3.JPG", L"P1.JPG"}));
    EXPECT_EQ(g_tvFrame.nFocus, 2);
    EXPECT_EQ(GetCapture(), nullptr);

    // PageDown during the press begins the drag at once (the pane cannot scroll here); on a
    // frame without a picture it ends the press.
    PostMessageW(cell(1), WM_KEYDOWN, VK_NEXT, 0);
    PostMessageW(cell(1), WM_LBUTTONUP, 0, at(1, 0));
    SendMessageW(cell(1), WM_LBUTTONDOWN, MK_LBUTTON, at(1, 1));
    EXPECT_EQ(FrameNames(a), (std::vector<std::wstring>{L"P2.JPG", L"", L"P3.JPG", L"P1.JPG"}));
    EXPECT_EQ(g_tvFrame.nFocus, 0);
    EXPECT_EQ(MoveSelectedTvFrames(1), 1);
    PostMessageW(cell(0), WM_KEYDOWN, VK_NEXT, 0);
    SendMessageW(cell(0), WM_LBUTTONDOWN, MK_LBUTTON, at(0, 0));
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(FrameNames(a), (std::vector<std::wstring>{L"", L"P2.JPG", L"P3.JPG", L"P1.JPG"}));

    // No press is taken while the cells are still being made.
    g_tvFrame.nLoadTimer = 99;
    PostMessageW(cell(1), WM_MOUSEMOVE, MK_LBUTTON, at(1, 3));
    PostMessageW(cell(1), WM_LBUTTONUP, 0, at(1, 3));
    SendMessageW(cell(1), WM_LBUTTONDOWN, MK_LBUTTON, at(1, 1));
    g_tvFrame.nLoadTimer = 0;
    EXPECT_EQ(GetCapture(), nullptr);
    MSG m;
    while (PeekMessageW(&m, cell(1), 0, 0, PM_REMOVE)) {
    }
    EXPECT_EQ(FrameNames(a), (std::vector<std::wstring>{L"", L"P2.JPG", L"P3.JPG", L"P1.JPG"}));

    // Copied onto album 2's node, then moved there: the later pictures close the gap.
    HTREEITEM two = TvFindItem(nullptr, g_tvFrame.nBks, 2), one = TvFindItem(nullptr, g_tvFrame.nBks, 1);
    // The target album's classification goes to a picture without photo information; a
    // picture that has its own keeps it.
    std::wstring ini = Join(Join(data_, L"2"), L"kphotoInf.ini");
    WritePrivateProfileStringW(L"ALBUMXML", L"0", L"施工状況写真", ini.c_str());
    WritePrivateProfileStringW(L"ALBUMXML", L"1", L"施工中", ini.c_str());
    wchar_t own[MAX_PATH] = L"";
    ASSERT_TRUE(GetFrameFilePath(&a, 1, own));
    ASSERT_TRUE(ChangeFileExtension(own, L"XML"));
    ASSERT_TRUE(KXPhotoInfSet(own, L"品質管理写真", L"", L"", L"", L""));
    g_tvFrame.nFocus = 1;
    EXPECT_FALSE(DropOn(one, 1)) << "the shown album's own node takes nothing";
    EXPECT_TRUE(DropOn(two, 1));
    EXPECT_EQ(FrameNames(a), (std::vector<std::wstring>{L"", L"P2.JPG", L"P3.JPG", L"P1.JPG"}));
    g_tvFrame.nFocus = 2;
    // With [common] title 1 after files were taken in, a picture given the album's photo
    // information is titled with its own name.
    WritePrivateProfileStringW(L"common", L"title", L"1", g.szProfile);
    g_insertFlags.bTitleFromName = 1;
    EXPECT_TRUE(DropOn(two, 0));
    g_insertFlags.bTitleFromName = 0;
    WritePrivateProfileStringW(L"common", L"title", nullptr, g.szProfile);
    EXPECT_EQ(FrameNames(a), (std::vector<std::wstring>{L"", L"P2.JPG", L"P1.JPG"}));
    ABM_WND &b = Album(2);
    EXPECT_FALSE(b.lpFrame) << "the target album is saved and let go";
    ASSERT_TRUE(LoadAlbumProfile(&b, 0, 0, 0));
    EXPECT_EQ(Pictures(b), 2);
    auto classOf = [&](int k) {
        wchar_t path[MAX_PATH] = L"", c[5][256] = {};
        EXPECT_TRUE(GetFrameFilePath(&b, k, path));
        EXPECT_TRUE(Exists(path));
        ChangeFileExtension(path, L"XML");
        SikiriInfGet(path, c[0], c[1], c[2], c[3], c[4]);
        return std::wstring(c[0]);
    };
    EXPECT_EQ(classOf(0), L"品質管理写真");
    EXPECT_EQ(classOf(1), L"施工状況写真");
    {
        wchar_t path[MAX_PATH] = L"";
        ASSERT_TRUE(GetFrameFilePath(&b, 1, path));
        ChangeFileExtension(path, L"XML");
        auto p = std::make_unique<PHOTO_INF>();
        ASSERT_EQ(KXPhotoInfGet(path, p.get()), 1);
        std::wstring stem = GetFileName(path);
        stem.resize(stem.rfind(L'.'));
        EXPECT_EQ(std::wstring(p->写真タイトル), stem);
    }
    Album(2).nAbmKind = 1;
    EXPECT_FALSE(DropOn(two, 1)) << "a protected album takes nothing";
    Album(2).nAbmKind = 0;
}

TEST_F(TreePaneDrop, ForwardOntoAPictureMovesEveryLaterPictureBack)
{
    Open(3);
    Show(1);
    ABM_WND &a = Album(1);
    std::wstring src = Join(root_, L"src");
    Drop({Picture(src, L"P1.JPG"), Picture(src, L"P2.JPG"), Picture(src, L"P3.JPG")});
    // Back onto empty frames: the two change places, which leaves an empty frame behind P1.
    g_tvFrame.nFocus = 0;
    ASSERT_EQ(MoveSelectedTvFrames(2), 2);
    g_tvFrame.nFocus = 1;
    ASSERT_EQ(MoveSelectedTvFrames(0), 0);
    g_tvFrame.nFocus = 2;
    ASSERT_EQ(MoveSelectedTvFrames(1), 1);
    ASSERT_EQ(FrameNames(a), (std::vector<std::wstring>{L"P2.JPG", L"P1.JPG", L"", L"P3.JPG"}));

    // P2 dropped on P1: every later picture moves one place back, the one beyond the empty
    // frame too, and P2's old place stays empty.
    g_tvFrame.nFocus = 0;
    EXPECT_EQ(MoveSelectedTvFrames(1), 1);
    EXPECT_EQ(FrameNames(a), (std::vector<std::wstring>{L"", L"P2.JPG", L"P1.JPG", L"", L"P3.JPG"}));
}

// What the drag loop shows at a moment between its messages: a key the loop takes and ignores
// (F24 let go), posted to a window of its own, notes the cursor as the loop takes it.
struct CursorProbe {
    static inline std::vector<HCURSOR> seen;
    static inline HWND probe = nullptr;
    HWND hwnd = nullptr;
    HHOOK hook = nullptr;
    CursorProbe()
    {
        WNDCLASSW wc = {};
        wc.lpfnWndProc = DefWindowProcW;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.lpszClassName = L"ORVTEST_cursor_probe";
        RegisterClassW(&wc);
        hwnd = probe = CreateWindowW(wc.lpszClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, wc.hInstance, nullptr);
        hook = SetWindowsHookExW(
            WH_GETMESSAGE,
            [](int code, WPARAM wp, LPARAM lp) -> LRESULT {
                const MSG *m = reinterpret_cast<const MSG *>(lp);
                if (code == HC_ACTION && wp == PM_REMOVE && m->hwnd == probe && m->message == WM_KEYUP && m->wParam == VK_F24)
                    seen.push_back(GetCursor());
                return CallNextHookEx(nullptr, code, wp, lp);
            },
            nullptr, GetCurrentThreadId());
        seen.clear();
    }
    ~CursorProbe()
    {
        UnhookWindowsHookEx(hook);
        DestroyWindow(hwnd);
        probe = nullptr;
    }
    void Post() const { PostMessageW(hwnd, WM_KEYUP, VK_F24, 0); }
};

// A window that counts what reaches it while a cell holds the mouse and afterwards.
struct Bystander {
    static inline int during = 0, after = 0, commands = 0;
    HWND hwnd = nullptr;
    Bystander()
    {
        WNDCLASSW wc = {};
        wc.lpfnWndProc = [](HWND h, UINT msg, WPARAM wp, LPARAM lp) -> LRESULT {
            if (msg == WM_TIMER || msg == WM_COMMAND || msg == WM_APP || msg == WM_CHAR || msg == WM_SYSKEYDOWN) {
                ++(GetCapture() ? during : after);
                if (msg == WM_COMMAND) ++commands;
            }
            return DefWindowProcW(h, msg, wp, lp);
        };
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.lpszClassName = L"ORVTEST_bystander";
        RegisterClassW(&wc);
        hwnd = CreateWindowW(wc.lpszClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, wc.hInstance, nullptr);
        during = after = commands = 0;
    }
    ~Bystander() { DestroyWindow(hwnd); }
};

class TreeThumbDrag : public TreePaneDrop {
protected:
    ABM_WND *a_ = nullptr;
    // Album 1 shown with the pictures P1.JPG ...; real ones (a cover picture of the program) for
    // windows that show them.
    void SetUpAlbum(int pictures, bool real = false)
    {
        Open(3);
        Show(1);
        a_ = &Album(1);
        std::vector<std::wstring> files;
        const std::wstring jpg = Join(Join(testing_util::ProgramDir(), L"COVER\\BOX\\BOXBK"), L"BOXBK_01.JPG");
        for (int i = 1; i <= pictures; ++i) {
            files.push_back(Picture(Join(root_, L"src"), (L"P" + std::to_wstring(i) + L".JPG").c_str()));
            if (real) ASSERT_TRUE(CopyFileW(jpg.c_str(), files.back().c_str(), FALSE));
        }
        Drop(files);
        ASSERT_EQ(Pictures(*a_), pictures);
        SetForegroundWindow(g_tvFrame.hwndFrame);
    }
    HWND Cell(int i) const { return a_->lpFrame[i].hCell; }
    // A point in the pressed cell's coordinates (the cell has the mouse) over a screen point.
    static LPARAM At(HWND pressed, POINT screen)
    {
        ScreenToClient(pressed, &screen);
        return MAKELPARAM(screen.x, screen.y);
    }
    static POINT OnCell(HWND cell)
    {
        POINT p = {20, 20};
        ClientToScreen(cell, &p);
        return p;
    }
    static POINT OnNode(HTREEITEM item)
    {
        RECT r = {};
        TreeView_GetItemRect(g_tvFrame.hwndTree, item, &r, TRUE);
        POINT p = {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
        ClientToScreen(g_tvFrame.hwndTree, &p);
        return p;
    }
    static void Press(HWND cell)
    {
        SendMessageW(cell, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, 20));
        MSG m;
        while (PeekMessageW(&m, nullptr, WM_MOUSEFIRST, WM_MOUSELAST, PM_REMOVE)) {}
    }
};

// Ctrl pressed and released while the thumbnail hangs over an album node: the cursor turns to
// the copy cursor at the key and back to the move cursor at its release.
TEST_F(TreeThumbDrag, CtrlOverAnAlbumNodeChangesTheCursorAtTheKey)
{
    SetUpAlbum(2);
    CursorProbe probe;
    const POINT node = OnNode(TvFindItem(nullptr, g_tvFrame.nBks, 2));
    ASSERT_EQ(WindowFromPoint(node), g_tvFrame.hwndTree);
    HWND c0 = Cell(0);
    PostMessageW(c0, WM_MOUSEMOVE, MK_LBUTTON, At(c0, node));
    probe.Post();
    PostMessageW(c0, WM_KEYDOWN, VK_CONTROL, 0);
    probe.Post();
    PostMessageW(c0, WM_KEYUP, VK_CONTROL, 0);
    probe.Post();
    PostMessageW(c0, WM_KEYDOWN, VK_ESCAPE, 0);
    Press(c0);
    ASSERT_EQ(CursorProbe::seen.size(), 3u);
    EXPECT_EQ(CursorProbe::seen[0], ProgramCursor(CUR_DRAGMOVE));
    EXPECT_EQ(CursorProbe::seen[1], ProgramCursor(CUR_DRAGCOPY)) << "not the copy cursor at the key";
    EXPECT_EQ(CursorProbe::seen[2], ProgramCursor(CUR_DRAGMOVE)) << "not the move cursor at the release";
    EXPECT_EQ(FrameNames(*a_), (std::vector<std::wstring>{L"P1.JPG", L"P2.JPG"})) << "Esc dropped nothing";
    EXPECT_EQ(GetCapture(), nullptr);
}

// The copy mode is the tree's: Ctrl pressed while the thumbnail hangs over a cell leaves the
// move, and the drop on an album node then moves the picture. Before the drag begins Esc is
// no cancel: the release that follows with Ctrl held is a Ctrl-click.
TEST_F(TreeThumbDrag, CtrlCountsOverTheTreeAndEscOnceTheDragRuns)
{
    SetUpAlbum(2);
    g_tvFrame.nFocus = 0;
    HWND c1 = Cell(1);
    PostMessageW(c1, WM_KEYDOWN, VK_ESCAPE, 0);
    PostMessageW(c1, WM_LBUTTONUP, MK_CONTROL, MAKELPARAM(20, 20));
    Press(c1);
    EXPECT_TRUE(IsTvThumbSelected(1)) << "Esc before the drag ended the press";
    EXPECT_EQ(GetCapture(), nullptr);
    ClearTvThumbSelection();

    CursorProbe probe;
    const POINT node = OnNode(TvFindItem(nullptr, g_tvFrame.nBks, 2));
    ASSERT_EQ(WindowFromPoint(node), g_tvFrame.hwndTree);
    HWND c0 = Cell(0);
    g_tvFrame.nFocus = 0;
    PostMessageW(c0, WM_MOUSEMOVE, MK_LBUTTON, At(c0, OnCell(c1)));
    PostMessageW(c0, WM_KEYDOWN, VK_CONTROL, 0);
    PostMessageW(c0, WM_MOUSEMOVE, MK_LBUTTON | MK_CONTROL, At(c0, node));
    probe.Post();
    PostMessageW(c0, WM_LBUTTONUP, MK_CONTROL, At(c0, node));
    Press(c0);
    ASSERT_EQ(CursorProbe::seen.size(), 1u);
    EXPECT_EQ(CursorProbe::seen[0], ProgramCursor(CUR_DRAGMOVE));
    EXPECT_EQ(Pictures(*a_), 1) << "the picture was copied, not moved";
    EXPECT_EQ(FrameNames(*a_)[0], L"P2.JPG");
    ABM_WND &b = Album(2);
    if (!b.lpFrame) ASSERT_TRUE(LoadAlbumProfile(&b, 0, 0, 0));
    EXPECT_EQ(Pictures(b), 1);
    EXPECT_EQ(GetCapture(), nullptr);
}

// A drag begun by a move of more than 4 pixels or by a page key focuses the pressed cell, which
// takes the keys while the thumbnail hangs over the pane; a cancelled drag leaves it so.
TEST_F(TreeThumbDrag, TheDragFocusesThePressedCell)
{
    SetUpAlbum(2);
    HWND c1 = Cell(1);
    for (const bool byKey : {false, true}) {
        SCOPED_TRACE(byKey ? "page key" : "move");
        g_tvFrame.nFocus = 0;
        SetFocus(g_tvFrame.hwndTree);
        ASSERT_EQ(GetFocus(), g_tvFrame.hwndTree);
        if (byKey) {
            PostMessageW(c1, WM_KEYDOWN, VK_NEXT, 0);
        } else {
            POINT p = OnCell(c1);
            p.x += 6;
            PostMessageW(c1, WM_MOUSEMOVE, MK_LBUTTON, At(c1, p));
        }
        PostMessageW(c1, WM_KEYDOWN, VK_ESCAPE, 0);
        Press(c1);
        EXPECT_EQ(g_tvFrame.nFocus, 1);
        EXPECT_EQ(GetFocus(), c1);
        EXPECT_EQ(GetCapture(), nullptr);
    }
    EXPECT_EQ(FrameNames(*a_), (std::vector<std::wstring>{L"P1.JPG", L"P2.JPG"}));
}

// While a cell holds the mouse only keys and the mouse are taken: a timer that falls due, a
// posted command or message, characters and Alt keys reach no window, so nothing runs that
// could change the album under the drag. The command and the message arrive once it ends.
TEST_F(TreeThumbDrag, NothingButKeysAndTheMouseRunsDuringThePress)
{
    SetUpAlbum(2);
    Bystander other;
    ASSERT_TRUE(SetTimer(other.hwnd, 1, 10, nullptr));
    PostMessageW(other.hwnd, WM_COMMAND, 4711, 0);
    PostMessageW(other.hwnd, WM_APP, 0, 0);
    PostMessageW(other.hwnd, WM_CHAR, L'a', 0);
    PostMessageW(other.hwnd, WM_SYSKEYDOWN, VK_MENU, 0x20000000);
    HWND c0 = Cell(0);
    PostMessageW(c0, WM_KEYDOWN, VK_NEXT, 0);  // begins the drag and waits 100 ms: the timer falls due
    PostMessageW(c0, WM_KEYDOWN, VK_ESCAPE, 0);
    Press(c0);
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(Bystander::during, 0) << "a message ran while the cell held the mouse";
    const DWORD until = GetTickCount() + 200;
    MSG m;
    while (GetTickCount() < until) {
        while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&m);
        Sleep(5);
    }
    KillTimer(other.hwnd, 1);
    EXPECT_EQ(Bystander::commands, 1) << "the command posted meanwhile was lost";
    EXPECT_GE(Bystander::after, 3) << "the timer and the message come after the press";
    EXPECT_EQ(FrameNames(*a_), (std::vector<std::wstring>{L"P1.JPG", L"P2.JPG"}));
}

// In the viewer a thumbnail drags with the copy cursor, and its drop changes no album.
TEST_F(TreeThumbDrag, InTheViewerTheDragShowsTheCopyCursorAndChangesNothing)
{
    SetUpAlbum(3);
    CursorProbe probe;
    g.bViewer = 1;
    HWND c0 = Cell(0);
    const POINT onTwo = OnCell(Cell(2));
    PostMessageW(c0, WM_MOUSEMOVE, MK_LBUTTON, At(c0, onTwo));
    probe.Post();
    PostMessageW(c0, WM_LBUTTONUP, 0, At(c0, onTwo));
    Press(c0);
    g.bViewer = 0;
    ASSERT_EQ(CursorProbe::seen.size(), 1u);
    EXPECT_EQ(CursorProbe::seen[0], ProgramCursor(CUR_DRAGCOPY));
    EXPECT_EQ(FrameNames(*a_), (std::vector<std::wstring>{L"P1.JPG", L"P2.JPG", L"P3.JPG"}));
    EXPECT_EQ(GetCapture(), nullptr);
}

// Dropped inside the span of the dragged frames nothing moves, and their selection ends.
TEST_F(TreeThumbDrag, ADropInsideTheDraggedFramesEndsTheirSelection)
{
    SetUpAlbum(3);
    g_tvFrame.nFocus = 0;
    ASSERT_TRUE(SelectTvThumb(2, false, true));
    HWND c0 = Cell(0);
    const POINT onOne = OnCell(Cell(1));
    PostMessageW(c0, WM_MOUSEMOVE, MK_LBUTTON, At(c0, onOne));
    PostMessageW(c0, WM_LBUTTONUP, 0, At(c0, onOne));
    Press(c0);
    EXPECT_FALSE(HasTvThumbSelection());
    EXPECT_EQ(FrameNames(*a_), (std::vector<std::wstring>{L"P1.JPG", L"P2.JPG", L"P3.JPG"}));
    EXPECT_EQ(GetCapture(), nullptr);
}

// The pressed picture's file gone meanwhile (removed from outside): nothing goes to the other
// album, not even the selected pictures that are still there.
TEST_F(TreeThumbDrag, NothingGoesWhenThePressedPictureIsGone)
{
    SetUpAlbum(2);
    wchar_t path[MAX_PATH] = L"";
    ASSERT_TRUE(GetFrameFilePath(a_, 1, path));
    ASSERT_TRUE(DeleteFileW(path));
    g_tvFrame.nFocus = 1;
    ASSERT_TRUE(SelectTvThumb(0, false, true));
    EXPECT_FALSE(DropOn(TvFindItem(nullptr, g_tvFrame.nBks, 2), 1));
    ABM_WND &b = Album(2);
    if (!b.lpFrame) ASSERT_TRUE(LoadAlbumProfile(&b, 0, 0, 0));
    EXPECT_EQ(Pictures(b), 0);
}

// Pictures moved to another album close the photo windows that show them at their old place;
// a photo window of a picture that stays is left open.
TEST_F(TreeThumbDrag, MovedPicturesCloseTheirPhotoWindows)
{
    SetUpAlbum(2, true);
    wchar_t moved[MAX_PATH] = L"", stays[MAX_PATH] = L"";
    ASSERT_TRUE(GetFrameFilePath(a_, 0, moved));
    ASSERT_TRUE(GetFrameFilePath(a_, 1, stays));
    ASSERT_EQ(CreatePhotoWindow(nullptr, moved, 1, 0, 0, 0), 1);
    ASSERT_EQ(CreatePhotoWindow(nullptr, stays, 1, 1, 0, 0), 1);
    ASSERT_EQ(GetPhotoWndCount(), 2);
    g_tvFrame.nFocus = 0;
    EXPECT_TRUE(DropOn(TvFindItem(nullptr, g_tvFrame.nBks, 2), 0));
    EXPECT_EQ(GetPhotoWndCount(), 1);
    ClosePhotoWindows(nullptr);
}

// A drag out of the frame window that is cancelled with the cursor back over the tree goes
// on: the release over another cell then moves the picture there.
TEST_F(TreeThumbDrag, ADragOutCancelledInsideTheFrameGoesOn)
{
    SetUpAlbum(3);
    g_tvFrame.nFocus = 0;
    HWND c0 = Cell(0);
    RECT frame;
    GetWindowRect(g_tvFrame.hwndFrame, &frame);
    ASSERT_LT(frame.right + 40, GetSystemMetrics(SM_CXSCREEN));
    const POINT outside = {frame.right + 30, (frame.top + frame.bottom) / 2};
    // The system's drag sees the cursor over the tree and gives up there.
    const POINT overTree = OnNode(TreeView_GetRoot(g_tvFrame.hwndTree));
    ASSERT_TRUE(SetCursorPos(overTree.x, overTree.y));
    const POINT onTwo = OnCell(Cell(2));
    const LPARAM there = At(c0, onTwo);
    std::thread after([c0, there] {
        // Once the system's drag has ended, the mouse goes on to cell 2 and is released.
        const DWORD end = GetTickCount() + 10000;
        while (!*static_cast<volatile int *>(&g.bDragging) && GetTickCount() < end) Sleep(1);
        while (*static_cast<volatile int *>(&g.bDragging) && GetTickCount() < end) Sleep(1);
        Sleep(200);
        PostMessageW(c0, WM_MOUSEMOVE, MK_LBUTTON, there);
        PostMessageW(c0, WM_LBUTTONUP, 0, there);
    });
    PostMessageW(c0, WM_MOUSEMOVE, MK_LBUTTON, At(c0, outside));
    SendMessageW(c0, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, 20));
    after.join();
    MSG m;
    while (PeekMessageW(&m, nullptr, WM_MOUSEFIRST, WM_MOUSELAST, PM_REMOVE)) {}
    EXPECT_EQ(FrameNames(*a_), (std::vector<std::wstring>{L"", L"P2.JPG", L"P1.JPG", L"P3.JPG"}));
    EXPECT_EQ(g_tvFrame.nFocus, 2);
    EXPECT_EQ(GetCapture(), nullptr);
}

// A picture dragged forward onto the last one grows the album, and the pane shows its end.
TEST_F(TreeThumbDrag, AnAlbumGrownByADragShowsItsEnd)
{
    Open(3);
    Show(1);
    a_ = &Album(1);
    MoveWindow(g_tvFrame.hwndFrame, 0, 0, 520, 360, TRUE);
    // Pictures until every frame holds one and the last row is full.
    int cols = 0, n = 0;
    for (int guard = 0; guard < 40; ++guard) {
        RECT pane;
        GetClientRect(g_tvFrame.hwndThumbPane, &pane);
        cols = TvThumbColumns(pane.right, g_tvFrame.nThumbSize ? g_tvFrame.nThumbSize : 120);
        if (Pictures(*a_) == a_->nNum && cols > 0 && a_->nNum % cols == 0 && g_tvFrame.nScrollMax > 0) break;
        Drop({Picture(Join(root_, L"src"), (L"Q" + std::to_wstring(++n) + L".JPG").c_str())});
    }
    ASSERT_EQ(Pictures(*a_), a_->nNum);
    const int last = a_->nNum - 1;
    TvScrollThumbPane(g_tvFrame.nScrollMax);
    ASSERT_GT(g_tvFrame.nScrollMax, 0) << "the pane needs no scrolling";
    const int before = g_tvFrame.nScrollMax;
    SetForegroundWindow(g_tvFrame.hwndFrame);
    HWND from = Cell(last - 1);
    const POINT onLast = OnCell(Cell(last));
    ASSERT_EQ(WindowFromPoint(onLast), Cell(last));
    PostMessageW(from, WM_MOUSEMOVE, MK_LBUTTON, At(from, onLast));
    PostMessageW(from, WM_LBUTTONUP, 0, At(from, onLast));
    Press(from);
    EXPECT_GT(a_->nNum, last + 1) << "the album did not grow";
    EXPECT_GT(g_tvFrame.nScrollMax, before);
    EXPECT_EQ(g_tvFrame.nScrollPos, g_tvFrame.nScrollMax);
    EXPECT_EQ(GetScrollPos(g_tvFrame.hwndThumbPane, SB_VERT), g_tvFrame.nScrollMax);
}

TEST_F(TreePaneDrop, AFileLeftInTheAlbumFolderIsTakenInWhenTheAlbumIsShown)
{
    Open(3);
    Picture(Join(data_, L"2"), L"STRAY.JPG");
    Show(2);
    ASSERT_EQ(g_tvFrame.nSelAbm, 2);
    const std::vector<std::wstring> names = FrameNames(Album(2));
    EXPECT_NE(std::find(names.begin(), names.end(), L"STRAY.JPG"), names.end());
}

TEST_F(TreePaneDrop, SelectedThumbnailsGoTogether)
{
    Open(3);
    Show(1);
    ABM_WND &a = Album(1);
    std::wstring src = Join(root_, L"src");
    Drop({Picture(src, L"P1.JPG"), Picture(src, L"P2.JPG"), Picture(src, L"P3.JPG"), Picture(src, L"P4.JPG"),
          Picture(src, L"P5.JPG")});
    ASSERT_EQ(FrameNames(a).size(), 5u);
    auto click = [&](int i, WPARAM keys) {
        HWND c = a.lpFrame[i].hCell;
        ASSERT_TRUE(c);
        PostMessageW(c, WM_LBUTTONUP, keys, MAKELPARAM(20, 20));
        SendMessageW(c, WM_LBUTTONDOWN, MK_LBUTTON | keys, MAKELPARAM(20, 20));
    };
    // A plain click focuses; a Ctrl click adds to the selection, a plain one clears it again.
    click(0, 0);
    EXPECT_EQ(g_tvFrame.nFocus, 0);
    click(2, MK_CONTROL);
    EXPECT_EQ(GetTvThumbSelection(), std::vector<int>{2});
    EXPECT_EQ(g_tvFrame.nFocus, 0);
    click(3, 0);
    EXPECT_FALSE(HasTvThumbSelection());
    EXPECT_EQ(g_tvFrame.nFocus, 3);

    // Frames 0 and 2 dragged behind frame 4: the pictures from there make room, the two land
    // side by side and their old places stay empty.
    click(0, 0);
    click(2, MK_CONTROL);
    EXPECT_EQ(MoveSelectedTvFrames(4), 4);
    EXPECT_EQ(FrameNames(a), (std::vector<std::wstring>{L"", L"P2.JPG", L"", L"P4.JPG", L"P1.JPG", L"P3.JPG", L"P5.JPG"}));
    EXPECT_FALSE(HasTvThumbSelection());

    // Frames 1 and 3 moved to album 2: the frame between them has no picture; the rest close up.
    g_tvFrame.nFocus = 1;
    click(3, MK_CONTROL);
    ASSERT_EQ(GetTvThumbSelection(), std::vector<int>{3});
    // Under plan flag 4 the moved pictures' bookmarks go and the later ones follow their
    // pictures forward.
    const int plan = g.bks.nPlanFlag;
    g.bks.nPlanFlag = 4;
    auto mark = [&](int k, const wchar_t *text, int frame) {
        wcscpy(a.bookmark[k].szText, text);
        a.bookmark[k].nFrame = uint16_t(frame);
    };
    mark(0, L"A", 1);
    mark(1, L"B", 4);
    mark(2, L"C", 5);
    EXPECT_TRUE(DropOn(TvFindItem(nullptr, g_tvFrame.nBks, 2), 0));
    g.bks.nPlanFlag = plan;
    EXPECT_EQ(FrameNames(a), (std::vector<std::wstring>{L"", L"P1.JPG", L"P3.JPG", L"P5.JPG"}));
    EXPECT_STREQ(a.bookmark[0].szText, L"B");
    EXPECT_EQ(a.bookmark[0].nFrame, 1);
    EXPECT_STREQ(a.bookmark[1].szText, L"C");
    EXPECT_EQ(a.bookmark[1].nFrame, 2);
    EXPECT_EQ(a.bookmark[2].szText[0], L'\0');
    ABM_WND &b = Album(2);
    ASSERT_TRUE(LoadAlbumProfile(&b, 0, 0, 0));
    EXPECT_EQ(FrameNames(b), (std::vector<std::wstring>{L"P2.JPG", L"P4.JPG"}));
}

// Thumbnails dropped on a BOX node, on an album another computer works on, or on an album
// behind a password go nowhere; the first two say why.
TEST_F(TreePaneDrop, ThumbnailsGoOnlyToAnAlbumThatMayTakeThem)
{
    Open(4, 2, 2, true);
    Show(1);
    ABM_WND &a = Album(1);
    std::wstring src = Join(root_, L"src");
    Drop({Picture(src, L"P1.JPG"), Picture(src, L"P2.JPG")});
    const std::vector<std::wstring> before = FrameNames(a);
    ASSERT_EQ(before.size(), 2u);
    auto targetPictures = [&](int i) {
        ABM_WND &t = Album(i);
        if (!t.lpFrame && !LoadAlbumProfile(&t, 0, 0, 0)) return -1;
        int n = Pictures(t);
        FreePtr(&t.lpFrame);
        return n;
    };
    HTREEITEM box = nullptr;
    for (HTREEITEM it = TreeView_GetChild(g_tvFrame.hwndTree, TreeView_GetRoot(g_tvFrame.hwndTree)); it && !box;
         it = TreeView_GetNextSibling(g_tvFrame.hwndTree, it))
        if (GetTvItemKind(it) == TVK_BOX) box = it;
    ASSERT_TRUE(box);
    g_tvFrame.nFocus = 0;
    {
        BoxAnswerer boxes;
        EXPECT_FALSE(DropOn(box, 1));
        EXPECT_EQ(boxes.Finish(), std::vector<std::wstring>{L"BOX名への操作では、アルバムへのファイル移動･コピーは行なえません。\n"
                                                            L"ファイルを移動する場合は、アルバム名に直接ドロップしてください。"});
    }
    // Album 0 is used by another computer of the shared bookshelf.
    std::wstring netProf = Join(data_, L"NetProf.dat");
    WriteEmptyIni(netProf);
    WritePrivateProfileStringW(L"USEDABM", L"0", L"PC-OTHER", netProf.c_str());
    wcscpy(g.szNetProf, netProf.c_str());
    {
        BoxAnswerer boxes;
        EXPECT_FALSE(DropOn(TvFindItem(nullptr, g_tvFrame.nBks, 0), 0));
        EXPECT_EQ(boxes.Finish(), std::vector<std::wstring>{L"このアルバムは他のコンピュータで使用中のため、\r\nこの操作を行うことはできません。"});
    }
    EXPECT_EQ(targetPictures(0), 0);
    EXPECT_EQ(FrameNames(a), before) << "nothing moved away";
    DeleteFileW(netProf.c_str());
    // Album 0 has a password and was never opened.
    wchar_t password[MAX_PATH] = L"";
    ASSERT_TRUE(GetAbmPasswordPath(&Album(0), password));
    WriteText(password, "locked");
    {
        BoxAnswerer boxes;
        EXPECT_FALSE(DropOn(TvFindItem(nullptr, g_tvFrame.nBks, 0), 1));
        EXPECT_TRUE(boxes.Finish().empty());
    }
    EXPECT_EQ(targetPictures(0), 0);
    DeleteFileW(password);
    EXPECT_TRUE(DropOn(TvFindItem(nullptr, g_tvFrame.nBks, 0), 1)) << "a free album takes them";
    EXPECT_EQ(targetPictures(0), 1);
}

// A picture between the selected frames that is not selected itself stays where it was.
TEST_F(TreePaneDrop, OnlyTheSelectedPicturesGoToAnotherAlbum)
{
    Open(3);
    Show(1);
    ABM_WND &a = Album(1);
    std::wstring src = Join(root_, L"src");
    Drop({Picture(src, L"P1.JPG"), Picture(src, L"P2.JPG"), Picture(src, L"P3.JPG"), Picture(src, L"P4.JPG"),
          Picture(src, L"P5.JPG")});
    ASSERT_EQ(FrameNames(a).size(), 5u);
    struct Case {
        int copy;
        std::vector<std::wstring> source, target;
    } cases[] = {
        {1, {L"P1.JPG", L"P2.JPG", L"P3.JPG", L"P4.JPG", L"P5.JPG"}, {L"P2.JPG", L"P4.JPG"}},
        {0, {L"P1.JPG", L"P3.JPG", L"P5.JPG"}, {L"P2.JPG", L"P4.JPG", L"P2_1.JPG", L"P4_1.JPG"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.copy);
        g_tvFrame.nFocus = 1;
        ClearTvThumbSelection();
        ASSERT_TRUE(SelectTvThumb(3, false, true));
        ASSERT_TRUE(DropOn(TvFindItem(nullptr, g_tvFrame.nBks, 2), c.copy));
        EXPECT_EQ(FrameNames(a), c.source);
        ABM_WND &b = Album(2);
        ASSERT_TRUE(LoadAlbumProfile(&b, 0, 0, 0));
        std::vector<std::wstring> names = FrameNames(b);
        names.erase(std::remove(names.begin(), names.end(), L""), names.end());
        EXPECT_EQ(names.size(), c.target.size());
        EXPECT_EQ(names.size() >= 2 ? std::vector<std::wstring>(names.begin(), names.begin() + 2) : names,
                  (std::vector<std::wstring>{L"P2.JPG", L"P4.JPG"}));
    }
}

// A photo moved onto another album's node takes the reference files its photo information
// registers into that album's "_DRA_" (a name taken there by another photo's file made unique),
// and the moved photo's information names them there: the move deletes the source's for good.
// A copy leaves the source's files and information as they were.
TEST_F(TreePaneDrop, AMovedPhotoTakesItsReferenceFilesAlong)
{
    Open(3);
    Show(1);
    ABM_WND &a = Album(1);
    const std::wstring src = Join(root_, L"src");
    Drop({Picture(src, L"P1.JPG"), Picture(src, L"P2.JPG")});
    ASSERT_EQ(FrameNames(a), (std::vector<std::wstring>{L"P1.JPG", L"P2.JPG"}));
    wchar_t from[MAX_PATH] = L"", to[MAX_PATH] = L"";
    ASSERT_GT(GetAbmDir(&a, from), 0);
    ASSERT_GT(GetAbmDir(&Album(2), to), 0);
    const std::wstring fromDir = from, toDir = to;
    auto registered = [](const std::wstring &xml) {
        std::vector<std::wstring> out;
        GLOBAL_STRING_ARRAY names = nullptr;
        const int n = KXSanKouFileInfoGet(xml.c_str(), &names, nullptr, nullptr);
        for (int k = 0; names && k < n; ++k)
            if (names[k]) {
                out.push_back(names[k]);
                GlobalFree(names[k]);
            }
        if (names) GlobalFree(names);
        return out;
    };
    // Each photo registers "_DRA_/R<k>.PDF"; the target holds a file of P1's name already.
    for (int k = 0; k < 2; ++k) {
        const std::wstring stem = L"P" + std::to_wstring(k + 1), ref = L"_DRA_/R" + std::to_wstring(k + 1) + L".PDF";
        const std::wstring xml = Join(fromDir, stem + L".XML");
        ASSERT_TRUE(KXCreateXmlInfo(xml.c_str(), (stem + L".JPG").c_str()));
        ASSERT_EQ(KXSanKouFileInfoSet(xml.c_str(), ref.c_str(), L"平面図", L""), 1);
        MakeDir(Join(fromDir, L"_DRA_"));
        WriteText(Join(Join(fromDir, L"_DRA_"), L"R" + std::to_wstring(k + 1) + L".PDF"), "ref" + std::to_string(k + 1));
    }
    MakeDir(Join(toDir, L"_DRA_"));
    WriteText(Join(Join(toDir, L"_DRA_"), L"R1.PDF"), "theirs");

    // Copied: the source keeps its reference file and its information names it still.
    g_tvFrame.nFocus = 1;
    ClearTvThumbSelection();
    ASSERT_TRUE(DropOn(TvFindItem(nullptr, g_tvFrame.nBks, 2), 1));
    EXPECT_EQ(ReadAll(Join(Join(fromDir, L"_DRA_"), L"R2.PDF")), "ref2");
    EXPECT_EQ(registered(Join(fromDir, L"P2.XML")), std::vector<std::wstring>{L"_DRA_/R2.PDF"});

    // Moved: P1 leaves the source, its reference file lives on beside the target's own.
    g_tvFrame.nFocus = 0;
    ClearTvThumbSelection();
    ASSERT_TRUE(DropOn(TvFindItem(nullptr, g_tvFrame.nBks, 2), 0));
    EXPECT_EQ(FrameNames(a), (std::vector<std::wstring>{L"P2.JPG"}));
    EXPECT_FALSE(Exists(Join(fromDir, L"P1.JPG")));
    EXPECT_EQ(ReadAll(Join(Join(fromDir, L"_DRA_"), L"R2.PDF")), "ref2") << "the photo left behind keeps its own";
    ABM_WND &b = Album(2);
    ASSERT_TRUE(LoadAlbumProfile(&b, 0, 0, 0));
    int moved = -1;
    for (int k = 0; k < b.nNum; ++k)
        if (HasFrameImage(&b, k) && !lstrcmpiW(b.lpFrame[k].szFile, L"P1.JPG")) moved = k;
    ASSERT_GE(moved, 0) << "the moved photo is in the target album";
    wchar_t xml[MAX_PATH] = L"";
    ASSERT_TRUE(GetFrameFilePath(&b, moved, xml));
    ASSERT_TRUE(ChangeFileExtension(xml, L"XML"));
    const std::vector<std::wstring> names = registered(xml);
    ASSERT_EQ(names.size(), 1u) << "the moved photo still names its reference file";
    ASSERT_EQ(names[0].compare(0, 6, L"_DRA_/"), 0);
    EXPECT_NE(names[0], L"_DRA_/R1.PDF") << "the target's own file of that name is not taken";
    EXPECT_EQ(ReadAll(Join(Join(toDir, L"_DRA_"), names[0].substr(6))), "ref1");
    EXPECT_EQ(ReadAll(Join(Join(toDir, L"_DRA_"), L"R1.PDF")), "theirs");
    FreeAlbumFrames(&b);
}

// A reference drawing moved onto another album's node keeps, in its information there, only the
// links to photos moved along with it (its file and title stay when none went along); a photo
// moved with it stays linked with it. The photos left behind no longer name the drawing.
TEST_F(TreePaneDrop, AMovedDrawingKeepsOnlyThePhotosMovedWithIt)
{
    Open(3);
    Show(1);
    ABM_WND &a = Album(1);
    const std::wstring src = Join(root_, L"src");
    // The drawing M links P1 and P2, the drawing N links Q alone.
    Drop({Picture(src, L"P1.JPG"), Picture(src, L"P2.JPG"), Picture(src, L"M.JPG"), Picture(src, L"Q.JPG"),
          Picture(src, L"N.JPG")});
    ASSERT_EQ(FrameNames(a), (std::vector<std::wstring>{L"P1.JPG", L"P2.JPG", L"M.JPG", L"Q.JPG", L"N.JPG"}));
    wchar_t from[MAX_PATH] = L"", to[MAX_PATH] = L"";
    ASSERT_GT(GetAbmDir(&a, from), 0);
    ASSERT_GT(GetAbmDir(&Album(2), to), 0);
    for (const auto &link : {std::pair<const wchar_t *, const wchar_t *>{L"P1", L"M"}, {L"P2", L"M"}, {L"Q", L"N"}}) {
        const std::wstring xml = Join(from, std::wstring(link.first) + L".XML"), name = std::wstring(link.first) + L".JPG";
        const std::wstring drawing = Join(from, std::wstring(link.second) + L".XML");
        if (!Exists(xml)) ASSERT_TRUE(KXCreateXmlInfo(xml.c_str(), name.c_str()));
        ASSERT_TRUE(KXSankouzuSet(xml.c_str(), name.c_str(), drawing.c_str(), (std::wstring(link.second) + L".JPG").c_str()));
        ASSERT_EQ(KXSankouzuInfSet(drawing.c_str(), L"位置図", L""), 1);
    }
    auto photosOf = [](const std::wstring &drawing) {
        auto list = std::make_unique<TAG_VALUE_LIST>();
        const int n = KXSLinkPCount(drawing.c_str());
        std::vector<std::wstring> photos;
        if (n && KXSLinkPListGet(drawing.c_str(), list.get()))
            for (int i = 0; i < n; ++i) photos.push_back(list->szValue[i]);
        return photos;
    };
    auto list = std::make_unique<TAG_VALUE_LIST>();
    const struct {
        const char *what;
        int focus, along;  // the drawing's frame, a photo's frame moved with it (-1 none)
        const wchar_t *drawing, *stayed;
        std::vector<std::wstring> kept;
    } cases[] = {{"N alone", 4, -1, L"N", L"Q", {}}, {"M with P2", 2, 1, L"M", L"P1", {L"P2.JPG"}}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        g_tvFrame.nFocus = c.focus;
        ClearTvThumbSelection();
        if (c.along >= 0) ASSERT_TRUE(SelectTvThumb(c.along, false, true));
        ASSERT_TRUE(DropOn(TvFindItem(nullptr, g_tvFrame.nBks, 2), 0));
        const std::wstring moved = Join(to, std::wstring(c.drawing) + L".XML");
        ASSERT_TRUE(Exists(moved)) << "the moved drawing lost its information file";
        EXPECT_EQ(KXxmCheck(moved.c_str()), 2);
        wchar_t title[SANKOU_INF_VALUE_UNITS] = L"", reserve[SANKOU_INF_VALUE_UNITS] = L"";
        EXPECT_EQ(KXSankouzuInfGet(moved.c_str(), title, reserve), 1);
        EXPECT_STREQ(title, L"位置図");
        EXPECT_EQ(photosOf(moved), c.kept) << "the moved drawing links the wrong photos";
        for (const std::wstring &p : c.kept) {
            const std::wstring photo = Join(to, p.substr(0, p.size() - 4) + L".XML");
            ASSERT_EQ(KXPLinkSListGet(photo.c_str(), list.get()), 1) << "the photo moved along lost its link";
            EXPECT_EQ(list->szValue[0], std::wstring(c.drawing) + L".JPG");
        }
        const std::wstring stayed = Join(from, std::wstring(c.stayed) + L".XML");
        EXPECT_EQ(KXPLinkSListGet(stayed.c_str(), list.get()), 0) << "the photo that stayed names the moved drawing";
    }
    EXPECT_EQ(FrameNames(a), (std::vector<std::wstring>{L"P1.JPG", L"Q.JPG"}));
}

// The only photo of a reference drawing moved onto another album's node: the drawing that stays
// keeps its information file with its title and reserve and lists no photo. Moved together
// with its drawing, the photo first, nothing of the drawing is left in the source folder.
TEST_F(TreePaneDrop, TheDrawingOfAPhotoMovedAwayKeepsItsInformation)
{
    Open(3);
    Show(1);
    ABM_WND &a = Album(1);
    const std::wstring src = Join(root_, L"src");
    // M is P1's drawing, N is P2's.
    Drop({Picture(src, L"P1.JPG"), Picture(src, L"M.JPG"), Picture(src, L"P2.JPG"), Picture(src, L"N.JPG")});
    ASSERT_EQ(FrameNames(a), (std::vector<std::wstring>{L"P1.JPG", L"M.JPG", L"P2.JPG", L"N.JPG"}));
    wchar_t from[MAX_PATH] = L"", to[MAX_PATH] = L"";
    ASSERT_GT(GetAbmDir(&a, from), 0);
    ASSERT_GT(GetAbmDir(&Album(2), to), 0);
    for (const auto &link : {std::pair<const wchar_t *, const wchar_t *>{L"P1", L"M"}, {L"P2", L"N"}}) {
        const std::wstring xml = Join(from, std::wstring(link.first) + L".XML"), name = std::wstring(link.first) + L".JPG";
        const std::wstring drawing = Join(from, std::wstring(link.second) + L".XML");
        if (!Exists(xml)) ASSERT_TRUE(KXCreateXmlInfo(xml.c_str(), name.c_str()));
        ASSERT_TRUE(KXSankouzuSet(xml.c_str(), name.c_str(), drawing.c_str(), (std::wstring(link.second) + L".JPG").c_str()));
        ASSERT_EQ(KXSankouzuInfSet(drawing.c_str(), L"位置図", L"予備"), 1);
        for (const wchar_t *ext : {L".NSD", L".mpp"}) WriteText(Join(from, std::wstring(link.second) + ext), "drawing's");
    }

    // P2 with N, P2 first.
    g_tvFrame.nFocus = 2;
    ClearTvThumbSelection();
    ASSERT_TRUE(SelectTvThumb(3, false, true));
    ASSERT_TRUE(DropOn(TvFindItem(nullptr, g_tvFrame.nBks, 2), 0));
    EXPECT_EQ(FrameNames(a), (std::vector<std::wstring>{L"P1.JPG", L"M.JPG"}));
    for (const wchar_t *ext : {L".JPG", L".XML", L".NSD", L".mpp"})
        EXPECT_FALSE(Exists(Join(from, std::wstring(L"N") + ext))) << "left in the source: " << ext;
    const std::wstring moved = Join(to, L"N.XML");
    ASSERT_TRUE(Exists(moved));
    EXPECT_EQ(KXSLinkPCount(moved.c_str()), 1) << "the photo moved along lost its link";
    for (const wchar_t *ext : {L".NSD", L".mpp"}) EXPECT_EQ(ReadAll(Join(to, std::wstring(L"N") + ext)), "drawing's") << ext;

    // P1 alone.
    g_tvFrame.nFocus = 0;
    ClearTvThumbSelection();
    ASSERT_TRUE(DropOn(TvFindItem(nullptr, g_tvFrame.nBks, 2), 0));
    EXPECT_EQ(FrameNames(a), (std::vector<std::wstring>{L"M.JPG"}));
    const std::wstring stayed = Join(from, L"M.XML");
    ASSERT_TRUE(Exists(stayed)) << "the drawing that stays lost its information file";
    EXPECT_EQ(KXxmCheck(stayed.c_str()), 2);
    EXPECT_EQ(KXSLinkPCount(stayed.c_str()), 0) << "the drawing names the photo moved away";
    wchar_t title[SANKOU_INF_VALUE_UNITS] = L"", reserve[SANKOU_INF_VALUE_UNITS] = L"";
    EXPECT_EQ(KXSankouzuInfGet(stayed.c_str(), title, reserve), 1);
    EXPECT_STREQ(title, L"位置図");
    EXPECT_STREQ(reserve, L"予備");
}

// Pictures moved onto an album whose profile cannot be written stay in the source album: the
// target gives its new frames and their files up again, and the save's failure is said. The
// target either read from its file for the move or already open.
TEST_F(TreePaneDrop, AMoveOntoAnAlbumThatCannotBeSavedKeepsThePictures)
{
    Open(3);
    Show(1);
    ABM_WND &a = Album(1);
    std::wstring src = Join(root_, L"src");
    Drop({Picture(src, L"P1.JPG"), Picture(src, L"P2.JPG")});
    ASSERT_EQ(FrameNames(a), (std::vector<std::wstring>{L"P1.JPG", L"P2.JPG"}));
    const std::wstring folder = Join(data_, L"2");
    auto pictureFiles = [&] {
        std::vector<std::wstring> out;
        for (const wchar_t *pattern : {L"*.JPG", L"*.XML"}) {
            WIN32_FIND_DATAW fd;
            HANDLE h = FindFirstFileW(Join(folder, pattern).c_str(), &fd);
            if (h == INVALID_HANDLE_VALUE) continue;
            do out.push_back(fd.cFileName);
            while (FindNextFileW(h, &fd));
            FindClose(h);
        }
        return out;
    };
    for (bool open : {false, true}) {
        SCOPED_TRACE(open ? "the target open" : "the target read for the move");
        ABM_WND &b = Album(2);
        wchar_t prof[MAX_PATH] = L"";
        ASSERT_TRUE(GetAbmProfilePath(&b, prof));
        const int frames = b.nNum;
        if (open) ASSERT_TRUE(LoadAlbumProfile(&b, 0, 1, 1));
        else ASSERT_FALSE(b.lpFrame);
        // Another program reads the file and lets nobody replace it meanwhile.
        HANDLE held = CreateFileW(prof, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
        ASSERT_NE(held, INVALID_HANDLE_VALUE);
        g_tvFrame.nFocus = 0;
        ClearTvThumbSelection();
        ASSERT_TRUE(SelectTvThumb(1, false, true));
        std::vector<std::wstring> seen;
        {
            BoxAnswerer boxes;
            EXPECT_FALSE(DropOn(TvFindItem(nullptr, g_tvFrame.nBks, 2), 0));
            seen = boxes.Finish();
        }
        CloseHandle(held);
        EXPECT_FALSE(seen.empty()) << "the failed save is said";
        EXPECT_EQ(FrameNames(a), (std::vector<std::wstring>{L"P1.JPG", L"P2.JPG"}));
        for (int k = 0; k < 2; ++k) {
            wchar_t path[MAX_PATH] = L"";
            ASSERT_TRUE(GetFrameFilePath(&a, k, path));
            EXPECT_TRUE(Exists(path)) << k;
        }
        EXPECT_EQ(b.nNum, frames);
        EXPECT_EQ(bool(b.lpFrame), open) << "an album read for the move is let go";
        if (b.lpFrame) {
            EXPECT_TRUE(FrameNames(b).empty());
        }
        EXPECT_EQ(pictureFiles(), std::vector<std::wstring>{}) << "no stray copy lies in the target folder";
        FreeAlbumFrames(&b);
        ASSERT_TRUE(LoadAlbumProfile(&b, 0, 0, 0));
        EXPECT_TRUE(FrameNames(b).empty());
        EXPECT_EQ(b.nNum, frames);
        FreeAlbumFrames(&b);
    }
}

// The status bar names the focused picture with its colour count: 2 to the power of its bits,
// also for 32-bit pictures, whose count does not fit 32 bits.
TEST_F(TreePaneDrop, TheStatusBarCountsTheColoursOfDeepPictures)
{
    Open(2);
    Show(1);
    std::wstring src = Join(root_, L"src");
    MakeDir(src);
    auto bmp = [&](const wchar_t *name, int bits) {
        const int w = 2, h = 2, row = (w * bits / 8 + 3) / 4 * 4;
        std::string b(54 + row * h, '\0');
        auto put = [&](size_t at, uint32_t v, int n) {
            for (int i = 0; i < n; ++i) b[at + i] = char((v >> (8 * i)) & 0xFF);
        };
        b[0] = 'B', b[1] = 'M';
        put(2, uint32_t(b.size()), 4);
        put(10, 54, 4);
        put(14, 40, 4);
        put(18, w, 4);
        put(22, h, 4);
        put(26, 1, 2);
        put(28, uint32_t(bits), 2);
        std::wstring p = Join(src, name);
        WriteText(p, b);
        return p;
    };
    Drop({bmp(L"深い.bmp", 32), bmp(L"普通.bmp", 24)});
    ABM_WND &a = Album(1);
    ASSERT_EQ(Pictures(a), 2);
    struct Case {
        int frame;
        const wchar_t *colours;
    } cases[] = {{0, L"4294967296 色"}, {1, L"16777216 色"}};
    for (const Case &c : cases) {
        g_tvFrame.nFocus = c.frame;
        TvUpdateStatusText();
        std::wstring text = g_tvFrame.szStatus;
        EXPECT_NE(text.find(c.colours), std::wstring::npos) << text;
        EXPECT_NE(text.find(L"2×2 pixels"), std::wstring::npos) << text;
    }
}

} // namespace
