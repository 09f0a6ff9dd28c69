// The album window's commands for real: an album window on a scratch bookshelf gets its
// WM_COMMAND messages as the menus send them, and the frames, files and recent commands are
// read back.
#include "shared/testing/show_closer.h"
#include <gtest/gtest.h>
#include "abmcmd_test_util.h"
#include "box_answerer.h"
#include "main/albumcommands/abm_frame_commands.h"
#include "main/albumcommands/frame_ops.h"
#include "main/albumcommands/frame_pos_dialog.h"
#include "main/albumcommands/outside_tools.h"
#include "main/startup/set_info.h"
#include "main/startup/app_log.h"
#include "shared/testing/trace_file.h"
#include "main/albumwindow/album_geometry.h"
#include "main/albumwindow/album_open.h"
#include "main/albumwindow/album_pictures.h"
#include "main/albumwindow/album_view.h"
#include "main/albumwindow/album_window.h"
#include "main/design/bookmarks.h"
#include "main/entry/clipboard_formats.h"
#include "main/startup/tests/dialog_steps.h"
#include "main/storage/abm_paths.h"
#include "main/storage/album_profile_ops.h"
#include "shared/caldrix/photodb.h"
#include "main/startup/profile_writers.h"
#include "shared/caldrix.h"
#include <cmath>
#include <memory>
#include "platform/Corvell/image_checks.h"
#include "platform/Corvell/url_links.h"
#include <commdlg.h>
#include <dlgs.h>

using namespace abmcmdtest;

namespace {

// One album of the shelf open in its window, with pictures in the given frames.
struct OpenAlbum {
    Shelf &shelf;
    int i;
    HWND hwnd = nullptr;
    OpenAlbum(Shelf &s, std::initializer_list<int> pictures, int frames = 6, int fixed = 0) : shelf(s)
    {
        wcscpy(g.szClsAlbum, L"C00TEST_abmcmd");
        wcscpy(g.szClsAbmList, L"C00TEST_abmcmdlist");
        g.set.MenuRec = 10;
        g.recentAbm = RECENT_CMDS{};
        i = shelf.AddAlbum(L"工事写真", frames, fixed);
        for (int k : pictures) shelf.PutPicture(i, k, (L"P" + std::to_wstring(k) + L".JPG").c_str());
        SaveAlbumProfile(&A(), 1, 0, 1);  // the window loads its frames itself
        OpenAlbumWindow(nullptr, &A(), 1);
        hwnd = A().hWnd;
    }
    ~OpenAlbum()
    {
        if (IsWindow(hwnd)) DestroyWindow(hwnd);
        MSG m;
        while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&m);
    }
    ABM_WND &A() const { return Shelf::Album(i); }
    void Cmd(int id) const { SendMessageW(hwnd, WM_COMMAND, MAKEWPARAM(id, 0), 0); }
    int Recent() const { return g.recentAbm.nCmd[0]; }
};

int TrashIndex()
{
    for (int i = 0; i < g.nAbm; ++i)
        if (IsDeletedImageAlbum(&Shelf::Album(i))) return i;
    return -1;
}

TEST(AbmDispatch, AProtectedAlbumRefusesChangesWhileKindOneStillShowsItsSlideShow)
{
    Shelf shelf;
    OpenAlbum w(shelf, {0, 1});
    ASSERT_TRUE(IsWindow(w.hwnd));
    int frames = w.A().nNum;
    BoxAnswerer boxes;
    w.A().nAbmKind = 1;
    w.Cmd(20108);  // insert a frame
    w.Cmd(20109);  // delete the focus frame
    EXPECT_EQ(w.A().nNum, frames);
    EXPECT_EQ(w.Recent(), 0) << "a refused command is not recorded";
    EXPECT_EQ(boxes.Count(), 0) << "and shows nothing";

    {
        testing_util::SlideShowCloser closer;
        w.Cmd(20110);  // the slide show records itself before it runs
    }
    EXPECT_EQ(w.Recent(), 20110);
    g.recentAbm = RECENT_CMDS{};
    w.A().nAbmKind = 2;
    w.Cmd(20110);
    EXPECT_EQ(w.Recent(), 0);
}

TEST(AbmDispatch, InsertingAndRemovingFrames)
{
    Shelf shelf;
    g.set.TrashAbm = 1;
    OpenAlbum w(shelf, {1});
    ABM_WND *a = &w.A();
    int frames = a->nNum;
    a->nSelect = -1;
    a->nPageAtom = 0;
    w.Cmd(20108);
    a = &w.A();
    EXPECT_EQ(a->nNum, frames + 1);
    EXPECT_EQ(a->nFocus, a->nPageAtom) << "the focus goes to the top of the spread";
    EXPECT_EQ(w.Recent(), 20108);
    int withPicture = -1;
    for (int k = 0; k < a->nNum; ++k)
        if (!wcscmp(a->lpFrame[k].szFile, L"P1.JPG")) withPicture = k;
    ASSERT_GE(withPicture, 0);

    {
        // An empty frame goes without a question.
        BoxAnswerer boxes(IDNO);
        a->nSelect = withPicture == 0 ? 1 : 0;
        w.Cmd(20109);
        a = &w.A();
        EXPECT_EQ(boxes.Count(), 0);
        EXPECT_EQ(a->nNum, frames);
    }
    for (int k = 0; k < a->nNum; ++k)
        if (!wcscmp(a->lpFrame[k].szFile, L"P1.JPG")) withPicture = k;
    {
        // A picture asks first; No keeps it and records nothing.
        BoxAnswerer boxes(IDNO);
        g.recentAbm = RECENT_CMDS{};
        a->nSelect = withPicture;
        w.Cmd(20109);
        a = &w.A();
        EXPECT_EQ(boxes.Count(), 1);
        EXPECT_NE(boxes.Text(0).find(L"画像を削除します。"), std::wstring::npos);
        EXPECT_EQ(a->nNum, frames);
        EXPECT_STREQ(a->lpFrame[withPicture].szFile, L"P1.JPG");
        EXPECT_EQ(w.Recent(), 0);
    }
    {
        BoxAnswerer boxes(IDYES);
        a->nSelect = withPicture;
        w.Cmd(20109);
        a = &w.A();
        EXPECT_EQ(a->nNum, frames - 1);
        EXPECT_EQ(w.Recent(), 20109);
    }
    int t = TrashIndex();
    ASSERT_GE(t, 0) << "the deleted-images album was made for the picture";
    EXPECT_TRUE(Exists(shelf.Folder(t) + L"\\P1.JPG"));
    EXPECT_FALSE(Exists(shelf.Folder(w.i) + L"\\P1.JPG"));
}

TEST(AbmDispatch, AnInsertedFrameTakesTheDisplacedFramesPlaceButNotTheMarksOfWhatItHolds)
{
    Shelf shelf;
    OpenAlbum w(shelf, {1});
    ABM_WND *a = &w.A();
    ASSERT_EQ(a->FixThumb, 0);
    int at = -1;
    for (int k = 0; k < a->nNum; ++k)
        if (!wcscmp(a->lpFrame[k].szFile, L"P1.JPG")) at = k;
    ASSERT_GE(at, 0);
    for (int flag : {FRMFLAG_SOUND, FRMFLAG_MEMO, FRMFLAG_ANIMATED, FRMFLAG_MOVIE, FRMFLAG_WEBLINK, FRMFLAG_PHOTOXML,
                     FRMFLAG_DRAWING, FRMFLAG_OPENS, FRMFLAG_ANIM_HOLD})
        SetFrameFlag(&a->lpFrame[at], flag, TRUE);
    const int page = a->lpFrame[at].nPage;
    a->nSelect = at;
    w.Cmd(20108);
    a = &w.A();
    const ABM_FRAME &made = a->lpFrame[at];
    EXPECT_STREQ(made.szFile, L"");
    EXPECT_EQ(made.nPage, page) << "on the displaced frame's spread";
    for (int flag : {FRMFLAG_SOUND, FRMFLAG_MEMO, FRMFLAG_ANIMATED, FRMFLAG_MOVIE, FRMFLAG_WEBLINK, FRMFLAG_PHOTOXML,
                     FRMFLAG_DRAWING})
        EXPECT_FALSE(GetFrameFlag(&made, flag)) << "mark " << flag << " of the displaced frame's content";
    EXPECT_TRUE(GetFrameFlag(&made, FRMFLAG_OPENS)) << "its settings are taken over";
    EXPECT_TRUE(GetFrameFlag(&made, FRMFLAG_ANIM_HOLD));
    const ABM_FRAME &moved = a->lpFrame[at + 1];
    EXPECT_STREQ(moved.szFile, L"P1.JPG");
    EXPECT_TRUE(GetFrameFlag(&moved, FRMFLAG_MEMO) && GetFrameFlag(&moved, FRMFLAG_SOUND)) << "the photo keeps its own";
}

// "フレームを挿入" from the right-button menu in free layout puts the new frame where the menu was
// opened, a square of 400 per mille clear of the spread's other frames: moved up and to the
// left while it covers one, back at the point itself when no clear place is found that way.
// With fixed frames it takes a layout slot of the spread that no frame holds.
TEST(AbmDispatch, AnInsertedFrameGoesWhereTheMenuWasOpened)
{
    struct Case {
        const char *what;
        SRECT other;  // the one other frame of the spread besides the picture on the first slot
        int x, y;     // where the menu was opened, in per mille of the page area
        int cx, cy;   // the new frame's centre
    } cases[] = {
        {"a clear place on the right page", {30, 360, 250, 630}, 750, 500, 750, 500},
        // 14 steps of 20 up and to the left clear the frame at the bottom right.
        {"walked clear", {650, 650, 900, 900}, 760, 720, 480, 440},
        // No clear place up and to the left of a point beside the left page's frames.
        {"no clear place", {30, 360, 250, 630}, 300, 500, 300, 500},
    };
    for (const Case &c : cases) {
        Shelf shelf;
        OpenAlbum w(shelf, {0});
        ABM_WND *a = &w.A();
        ASSERT_EQ(a->FixThumb, 0);
        SetSrect(&a->lpFrame[0].rcFrame, 30, 40, 250, 310);
        a->lpFrame[1].rcFrame = c.other;
        // The other frames wait in a corner where none of the squares reaches.
        for (int k = 2; k < a->nNum; ++k) SetSrect(&a->lpFrame[k].rcFrame, 950, 20, 985, 60);
        const int before = a->nNum;
        a->nSelect = -1;
        a->nPageAtom = 0;
        // The point as the menu records it: window pixels.
        GetAbmView(a)->ptDrop = POINT{GetPageAreaLeft(a) + int(std::lround(c.x * GetPageAreaWidth(a) / 1000.0)),
                                      GetPageAreaTop(a) + int(std::lround(c.y * GetPageAreaHeight(a) / 1000.0))};
        w.Cmd(20108);
        a = &w.A();
        EXPECT_EQ(a->nNum, before + 1) << c.what;
        EXPECT_EQ(GetAbmView(a)->ptDrop.x | GetAbmView(a)->ptDrop.y, 0) << c.what << ": the point is used once";
        // The new frame is the one square frame.
        const SRECT *r = nullptr;
        for (int k = 0; k < a->nNum; ++k) {
            const SRECT &f = a->lpFrame[k].rcFrame;
            if (!a->lpFrame[k].szFile[0] && f.right - f.left == 400 && f.bottom - f.top == 400) r = &f;
        }
        ASSERT_NE(r, nullptr) << c.what;
        EXPECT_NEAR((r->left + r->right) / 2, c.cx, 2) << c.what;
        EXPECT_NEAR((r->top + r->bottom) / 2, c.cy, 2) << c.what;
    }
}

TEST(AbmDispatch, AFixedAlbumsInsertedFrameTakesAFreeLayoutSlot)
{
    Shelf shelf;
    OpenAlbum w(shelf, {0}, 6, 1);
    ABM_WND *a = &w.A();
    ASSERT_EQ(a->FixThumb, 1);
    // Frames 0 and 1 on the first two slots of six, the others off the slots: slot 2 is free.
    const int frames = a->nNum;
    ASSERT_EQ(a->lpFrame[1].rcFrame.top, 360);
    for (int k = 2; k < frames; ++k) SetSrect(&a->lpFrame[k].rcFrame, 300 + 20 * k, 20, 400 + 20 * k, 120);
    a->nSelect = -1;
    a->nPageAtom = 0;
    w.Cmd(20108);
    a = &w.A();
    ASSERT_EQ(a->nNum, frames + 1) << "a frame was added for the free slot";
    EXPECT_EQ(a->FixThumb, 1) << "the setting is kept";
    int made = -1;
    for (int k = 0; k < a->nNum; ++k)
        if (a->lpFrame[k].rcFrame.left == 30 && a->lpFrame[k].rcFrame.top == 680) made = k;
    ASSERT_GE(made, 0) << "a frame on the third slot of the left page";
    const SRECT &r = a->lpFrame[made].rcFrame;
    EXPECT_TRUE(r.left == 30 && r.top == 680 && r.right == 250 && r.bottom == 950)
        << r.left << "," << r.top << "," << r.right << "," << r.bottom << ": the third slot of the left page";
    EXPECT_STREQ(a->lpFrame[made].szFile, L"");
    int pictures = 0;
    for (int k = 0; k < a->nNum; ++k) pictures += !wcscmp(a->lpFrame[k].szFile, L"P0.JPG");
    EXPECT_EQ(pictures, 1);
}

TEST(AbmDispatch, DeletingTheSelectionPutsEveryPictureIntoTheDeletedImagesAlbum)
{
    Shelf shelf;
    g.set.TrashAbm = 1;
    OpenAlbum w(shelf, {1, 3, 4});
    ABM_WND *a = &w.A();
    int frames = a->nNum;
    int sel[] = {3};
    a->nSelect = 1;
    a->lpSelFrame = sel;
    a->nSelFrame = 1;
    {
        BoxAnswerer boxes(IDNO);  // "キャンセル"
        w.Cmd(20027);
        EXPECT_EQ(boxes.Count(), 1);
        EXPECT_NE(boxes.Text(0).find(L"画像を削除します。"), std::wstring::npos);
        EXPECT_EQ(w.A().nNum, frames);
    }
    {
        BoxAnswerer boxes(IDYES);  // "削除"
        w.Cmd(20027);
    }
    a = &w.A();
    a->lpSelFrame = nullptr;
    a->nSelFrame = 0;
    EXPECT_EQ(a->nNum, frames - 2);
    int t = TrashIndex();
    ASSERT_GE(t, 0);
    for (const wchar_t *name : {L"P1.JPG", L"P3.JPG"}) {
        EXPECT_TRUE(Exists(shelf.Folder(t) + L"\\" + name)) << name;
        EXPECT_FALSE(Exists(shelf.Folder(w.i) + L"\\" + name)) << name;
    }
    EXPECT_TRUE(Exists(shelf.Folder(w.i) + L"\\P4.JPG")) << "the picture outside the selection stays";
    EXPECT_EQ(w.Recent(), 0) << "a command on a multi-selection is not recorded";
}

// The deleted-images album is made before the first deletion and written once at the end. A
// write that fails is told and the command does not answer as done; the frames read for it
// leave memory all the same, so that the next deletion reads the profile again and writes its
// own picture into it (frames kept without a window would take that picture and never be
// written). The picture of the failed write lies in the album's folder as a file no frame
// claims, which the next check of the album finds.
TEST(AbmDispatch, DeletingPicturesAfterAFailedWriteOfTheDeletedImagesAlbum)
{
    Shelf shelf;
    g.set.TrashAbm = 1;
    OpenAlbum w(shelf, {1, 3});
    ASSERT_LT(TrashIndex(), 0);
    ABM_WND *a = &w.A();
    // An empty frame alone: the album for the deleted images is made all the same.
    a->nFocus = 0;
    {
        BoxAnswerer boxes(IDOK);
        EXPECT_EQ(DeleteImageCmdProc(w.hwnd, a), 1);
        EXPECT_EQ(boxes.Count(), 0);
    }
    int t = TrashIndex();
    ASSERT_GE(t, 0) << "made before the deletions";
    EXPECT_EQ(Shelf::Album(t).lpFrame, nullptr) << "written and released";
    auto focus = [&](const wchar_t *name) {
        ABM_WND *x = &w.A();
        for (int n = 0; n < x->nNum; ++n)
            if (!wcscmp(x->lpFrame[n].szFile, name)) x->nFocus = n;
        return x;
    };
    auto names = [](const ABM_WND &x, const wchar_t *name) {
        int found = 0;
        for (int n = 0; x.lpFrame && n < x.nNum; ++n) found += !wcscmp(x.lpFrame[n].szFile, name);
        return found;
    };

    // Its write fails.
    wchar_t profile[MAX_PATH];
    ASSERT_TRUE(GetAbmProfilePath(&Shelf::Album(t), profile));
    const std::string before = testing_util::ReadString(profile);
    const std::wstring blocker = std::wstring(profile) + L".tmp";
    ASSERT_TRUE(CreateDirectoryW(blocker.c_str(), nullptr));
    int result = -1;
    {
        BoxAnswerer boxes(IDOK);
        a = focus(L"P3.JPG");
        ASSERT_EQ(wcscmp(a->lpFrame[a->nFocus].szFile, L"P3.JPG"), 0);
        result = DeleteImageCmdProc(w.hwnd, a);
        EXPECT_GE(boxes.Count(), 1) << "the failed write is told";
    }
    RemoveDirectoryW(blocker.c_str());
    EXPECT_EQ(result, 0) << "a failed write is not done";
    t = TrashIndex();
    ASSERT_GE(t, 0);
    EXPECT_EQ(Shelf::Album(t).lpFrame, nullptr) << "no frames are left without a window";
    EXPECT_EQ(testing_util::ReadString(profile), before) << "the profile holds what it held";
    EXPECT_TRUE(Exists(shelf.Folder(t) + L"\\P3.JPG")) << "the picture is in the album's folder";

    // The next deletion is written.
    {
        BoxAnswerer boxes(IDOK);
        a = focus(L"P1.JPG");
        ASSERT_EQ(wcscmp(a->lpFrame[a->nFocus].szFile, L"P1.JPG"), 0);
        EXPECT_EQ(DeleteImageCmdProc(w.hwnd, a), 1);
        EXPECT_EQ(boxes.Count(), 0);
    }
    t = TrashIndex();
    ASSERT_GE(t, 0);
    ABM_WND &trash = Shelf::Album(t);
    EXPECT_EQ(trash.lpFrame, nullptr) << "written and released";
    ASSERT_EQ(LoadAlbumProfile(&trash, 0, 1, 1), 1);
    EXPECT_EQ(names(trash, L"P1.JPG"), 1) << "the profile on disk names the picture deleted next";
    EXPECT_EQ(names(trash, L"P3.JPG"), 0);
    bool unclaimed = false;
    for (int n = 0; n < trash.nUnclaimed; ++n) unclaimed |= !_wcsicmp(trash.lpUnclaimed[n], L"P3.JPG");
    EXPECT_TRUE(unclaimed) << "the picture of the failed write is found as a file no frame claims";
    FreeAlbumFrames(&trash);
}

TEST(AbmDispatch, RotationActsOnTheSelectedFrameOnly)
{
    Shelf shelf;
    OpenAlbum w(shelf, {0, 1, 2});
    ABM_WND &a = w.A();
    a.nSelect = -1;
    w.Cmd(20802);
    for (int k = 0; k < a.nNum; ++k) EXPECT_EQ(a.lpFrame[k].nRotation, 0) << k;
    EXPECT_EQ(w.Recent(), 0);

    a.nSelect = 2;
    w.Cmd(20802);
    EXPECT_EQ(a.lpFrame[2].nRotation, 90);
    EXPECT_EQ(a.nFocus, 2);
    w.Cmd(20803);
    w.Cmd(20803);
    EXPECT_EQ(a.lpFrame[2].nRotation, 270);
    EXPECT_EQ(w.Recent(), 20803);
    a.lpFrame[0].nRotation = 180;
    a.nSelect = -1;
    w.Cmd(20804);  // nothing selected: every frame
    for (int k = 0; k < a.nNum; ++k) EXPECT_EQ(a.lpFrame[k].nRotation, 0) << k;
}

TEST(AbmDispatch, ViewAndFrameModeSwitches)
{
    Shelf shelf;
    OpenAlbum w(shelf, {0});
    ABM_WND &a = w.A();
    a.XmlView = 0;
    g.bks.nPlanFlag = 0;
    w.Cmd(30990);
    EXPECT_EQ(a.XmlView, 1);
    g.bks.nPlanFlag = 4;
    w.Cmd(30990);
    EXPECT_EQ(a.XmlView, 1) << "plan flag 4 has no photo-information view";
    g.bks.nPlanFlag = 0;

    a.FixThumb = 0;
    {
        BoxAnswerer boxes(IDNO);
        w.Cmd(10813);
        EXPECT_EQ(boxes.Count(), 1);
        EXPECT_NE(boxes.Text(0).find(L"固定して"), std::wstring::npos);
    }
    EXPECT_EQ(a.FixThumb, 0);
    {
        BoxAnswerer boxes(IDYES);
        w.Cmd(10813);
    }
    EXPECT_EQ(a.FixThumb, 1);

    int zoom = a.nZoom;
    w.Cmd(20506);  // Ctrl+Up
    EXPECT_EQ(a.nZoom, zoom + 10);
    w.Cmd(20505);  // Shift+Down
    EXPECT_EQ(a.nZoom, zoom + 9);
}

// Putting the frames in reading order leaves a line in the debug trace of a machine that keeps
// one: where the album stood when the order was made.
TEST(AbmDispatch, ReorderingTheFramesIsTraced)
{
    Shelf shelf;
    OpenAlbum w(shelf, {0});
    ABM_WND &a = w.A();
    ScratchDir dir{L"abmcmd_trace"};
    const std::wstring file = dir.path + L"\\trace.txt";
    testing_util::ScopedTraceFile trace(file, ResetDebugTrace);
    a.nFocus = 1;
    a.nSelect = -1;
    EXPECT_EQ(SetFrameOrderCmdProc(&a, 0), 1);
    const std::string text = trace.Text();
    char want[160];
    snprintf(want, sizeof want, "SetFrameOrderCmdProc\tin.  Page:1-2 frm:0-%d nPageAtom:0 Focus:1 Select:-1",
             GetPageFrameCount(&a, 0) - 1);
    EXPECT_NE(text.find(want), std::string::npos) << text;
}

TEST(AbmDispatch, MemoRectangleHidesAndShowsAgain)
{
    Shelf shelf;
    OpenAlbum w(shelf, {0});
    ABM_WND &a = w.A();
    a.nSelect = 0;
    SetSrect(&a.lpFrame[0].rcMemo, 100, 600, 400, 700);
    w.Cmd(20065);
    EXPECT_LT(a.lpFrame[0].rcMemo.right, a.lpFrame[0].rcMemo.left) << "kept in complemented form";
    w.Cmd(20065);  // hidden already: stays hidden
    EXPECT_LT(a.lpFrame[0].rcMemo.right, a.lpFrame[0].rcMemo.left);
    w.Cmd(20066);
    EXPECT_EQ(a.lpFrame[0].rcMemo.left, 100);
    EXPECT_EQ(a.lpFrame[0].rcMemo.bottom, 700);
    EXPECT_EQ(w.Recent(), 20066);
}

TEST(AbmDispatch, DeletingAMemoAsksAndTakesOnlyTheMemo)
{
    Shelf shelf;
    OpenAlbum w(shelf, {0});
    ABM_WND &a = w.A();
    std::wstring memo = shelf.Folder(w.i) + L"\\P0.txt", rich = shelf.Folder(w.i) + L"\\P0.rtf";
    WriteFile(memo, "\xFF\xFE" "a\0");
    WriteFile(rich, "{\\rtf1 a}");
    SetFrameFlag(&a.lpFrame[0], FRMFLAG_MEMO, TRUE);
    a.nSelect = 0;
    {
        BoxAnswerer boxes(IDNO);
        w.Cmd(20060);
        EXPECT_EQ(boxes.Count(), 1);
    }
    EXPECT_TRUE(Exists(memo));
    {
        BoxAnswerer boxes(IDYES);
        w.Cmd(20060);
    }
    EXPECT_FALSE(Exists(memo));
    EXPECT_FALSE(Exists(rich)) << "the rich-text memo goes with the plain one";
    EXPECT_FALSE(GetFrameFlag(&a.lpFrame[0], FRMFLAG_MEMO));
    EXPECT_TRUE(Exists(shelf.Folder(w.i) + L"\\P0.JPG"));
    EXPECT_EQ(w.Recent(), 20060);
}

// A memo or sound mark whose file has gone, or a memo holding only its byte-order mark: the
// delete commands ask nothing, and the mark (and the empty memo) goes.
TEST(AbmDispatch, DeletingAMemoOrSoundThatIsNoLongerThereClearsItsMark)
{
    const struct {
        int cmd;
        int flag;
        const wchar_t *file;  // the frame's file left for the command, or none
    } cases[] = {
        {20060, FRMFLAG_MEMO, nullptr},
        {20060, FRMFLAG_MEMO, L"P0.txt"},
        {20057, FRMFLAG_SOUND, nullptr},
        {20130, FRMFLAG_MEMO, nullptr},
        {20130, FRMFLAG_MEMO, L"P0.txt"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::to_string(c.cmd) + (c.file ? " empty memo" : " file gone"));
        Shelf shelf;
        OpenAlbum w(shelf, {0});
        ABM_WND &a = w.A();
        const std::wstring path = c.file ? shelf.Folder(w.i) + L"\\" + c.file : std::wstring();
        if (c.file) WriteFile(path, std::string("\xFF\xFE", 2));
        SetFrameFlag(&a.lpFrame[0], c.flag, TRUE);
        a.nSelect = 0;
        a.nFocus = 0;
        {
            BoxAnswerer boxes(IDYES);
            w.Cmd(c.cmd);
            Sleep(100);
            EXPECT_EQ(boxes.Count(), 0) << "nothing to delete: no question";
        }
        EXPECT_FALSE(GetFrameFlag(&a.lpFrame[0], c.flag)) << "the stale mark goes";
        if (c.file) EXPECT_FALSE(Exists(path));
        EXPECT_TRUE(Exists(shelf.Folder(w.i) + L"\\P0.JPG"));
    }
}

// Emptying the album takes its bookmarks with their tabs: none is left standing on the page edge.
TEST(AbmDispatch, EmptyingTheAlbumTakesTheBookmarkTabs)
{
    Shelf shelf;
    OpenAlbum w(shelf, {0, 1});
    ABM_WND &a = w.A();
    lstrcpynW(a.bookmark[0].szText, L"着工前", 128);
    a.bookmark[0].nFrame = 0;
    SendMessageW(w.hwnd, WM_KEYDOWN, VK_RIGHT, 0);  // onto the first spread
    RefreshBookmarks(&a);
    ABM_VIEW *v = GetAbmView(&a);
    ASSERT_TRUE(v && v->hBookmarkTab[0]);
    HWND tab = v->hBookmarkTab[0];
    {
        BoxAnswerer boxes(IDYES);
        w.Cmd(20074);
        EXPECT_GE(boxes.Count(), 1);
    }
    EXPECT_FALSE(Exists(shelf.Folder(w.i) + L"\\P0.JPG")) << "the album was emptied";
    ABM_WND &after = w.A();  // the album list may have grown by the deleted-images album
    EXPECT_STREQ(after.bookmark[0].szText, L"");
    v = GetAbmView(&after);
    if (v) EXPECT_EQ(v->hBookmarkTab[0], nullptr);
    EXPECT_FALSE(IsWindow(tab)) << "the tab of the bookmark goes with it";
}

// Emptying a protected album from its window is no refusal, as on the bookshelf: the question
// comes, and No keeps the pictures and the protection.
TEST(AbmDispatch, EmptyingAProtectedAlbumAsksItsQuestion)
{
    Shelf shelf;
    OpenAlbum w(shelf, {0, 1});
    for (int id : {20074, 20537}) {
        w.A().nAbmKind = 1;
        BoxAnswerer boxes(IDNO);
        w.Cmd(id);
        ASSERT_EQ(boxes.Count(), 1) << id;
        EXPECT_NE(boxes.Text(0).find(L"の内容を全て削除します。"), std::wstring::npos) << boxes.Text(0);
        EXPECT_TRUE(Exists(shelf.Folder(w.i) + L"\\P0.JPG")) << id;
        EXPECT_EQ(w.A().nAbmKind, 1) << id;
    }
}

TEST(AbmDispatch, TheFramesTextIsEditedAndItsPhotoInformationRemoved)
{
    Shelf shelf;
    OpenAlbum w(shelf, {0});
    ABM_WND &a = w.A();
    a.nSelect = 0;
    // The editor of the settings, a batch file that writes the text it is given.
    const std::wstring editor = shelf.root / L"editor.bat";
    WriteFile(editor, "@echo edited> %1\r\n");
    wcscpy(g.set.TextEditor, editor.c_str());
    w.Cmd(20059);
    g.set.TextEditor[0] = 0;
    EXPECT_EQ(testing_util::ReadString(shelf.Folder(w.i) + L"\\P0.txt").substr(0, 6), "edited");
    EXPECT_EQ(w.Recent(), 20059);

    wchar_t xml[MAX_PATH];
    ASSERT_TRUE(GetFrameXmlPath(&a, 0, xml));
    ASSERT_TRUE(KXCreateXmlInfo(xml, L"P0.JPG"));
    w.Cmd(30012);
    EXPECT_FALSE(Exists(xml));
    EXPECT_TRUE(Exists(shelf.Folder(w.i) + L"\\P0.JPG"));
    EXPECT_EQ(w.Recent(), 30012);
}

TEST(AbmDispatch, DrawingOrderMovesWithinTheSpreadOnly)
{
    Shelf shelf;
    OpenAlbum w(shelf, {0, 1, 2});
    ABM_WND &a = w.A();
    int first = 0, count = 0;
    while (count < a.nNum && a.lpFrame[count].nPage == a.lpFrame[0].nPage) ++count;
    ASSERT_GE(count, 2);
    a.nSelect = 1;
    w.Cmd(20662);  // to the front
    EXPECT_STREQ(a.lpFrame[first].szFile, L"P1.JPG");
    EXPECT_STREQ(a.lpFrame[1].szFile, L"P0.JPG");
    EXPECT_EQ(a.nFocus, first);
    a.nSelect = first;
    w.Cmd(20664);  // one place forward from the first: nothing
    EXPECT_STREQ(a.lpFrame[first].szFile, L"P1.JPG");
    w.Cmd(20665);  // one place back
    EXPECT_STREQ(a.lpFrame[1].szFile, L"P1.JPG");
    if (count == 2) {
        EXPECT_STREQ(a.lpFrame[2].szFile, L"P2.JPG") << "the next spread is not touched";
    }
    EXPECT_EQ(w.Recent(), 20665);
}

// A 24-bit picture of w x h on the clipboard, as a screenshot program leaves it.
bool PutPictureOnClipboard(HWND owner, int w, int h)
{
    size_t stride = (size_t(w) * 3 + 3) / 4 * 4;
    HGLOBAL mem = GlobalAlloc(GMEM_MOVEABLE, sizeof(BITMAPINFOHEADER) + stride * h);
    auto *bih = static_cast<BITMAPINFOHEADER *>(GlobalLock(mem));
    *bih = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), w, h, 1, 24, BI_RGB, DWORD(stride * h)};
    memset(bih + 1, 0x80, stride * h);
    GlobalUnlock(mem);
    if (!OpenClipboard(owner)) return false;
    EmptyClipboard();
    bool ok = SetClipboardData(CF_DIB, mem) != nullptr;
    CloseClipboard();
    return ok;
}

TEST(AbmDispatch, APictureFromTheClipboardFillsTheSelectedFrame)
{
    Shelf shelf;
    OpenAlbum w(shelf, {0});
    ASSERT_TRUE(PutPictureOnClipboard(w.hwnd, 64, 48));
    ABM_WND *a = &w.A();
    a->nSelect = 1;
    w.Cmd(20025);
    a = &w.A();
    ASSERT_NE(a->lpFrame[1].szFile[0], 0) << "the picture went into the selected frame";
    EXPECT_TRUE(Exists(shelf.Folder(w.i) + L"\\" + a->lpFrame[1].szFile));
    EXPECT_STREQ(a->lpFrame[0].szFile, L"P0.JPG");
    EXPECT_EQ(w.Recent(), 20025);
    WIN32_FIND_DATAW fd;
    HANDLE h = FindFirstFileW((shelf.temp + L"\\*.BMP").c_str(), &fd);
    EXPECT_EQ(h, INVALID_HANDLE_VALUE) << "the temporary picture is gone";
    if (h != INVALID_HANDLE_VALUE) FindClose(h);
}

} // namespace

namespace {

void WriteSizedPicture(const std::wstring &path, int w, int h)
{
    void *dib = CreateDib(w, h, 24, RGB(90, 140, 60));
    SaveImage(path.c_str(), dib, CORVELL_KIND_JPEG, 0, -1, 1);
    FreePtr(&dib);
}

bool Same(const SRECT &r, const SRECT &e) { return r.left == e.left && r.top == e.top && r.right == e.right && r.bottom == e.bottom; }

std::string Show(const SRECT &r)
{
    char text[64];
    snprintf(text, sizeof text, "(%d, %d, %d, %d)", r.left, r.top, r.right, r.bottom);
    return text;
}

// An empty frame is moved as it is, by the reading direction of the album.
TEST(FramePlacement, EmptyFramesMoveToCornersEdgesAndPageHalves)
{
    Shelf shelf;
    OpenAlbum w(shelf, {});
    ABM_WND &a = w.A();
    const struct {
        int cmd, rtl;
        SRECT from, to;
    } cases[] = {
        {20570, 0, {100, 200, 300, 500}, {0, 0, 200, 300}},      {20570, 1, {100, 200, 300, 500}, {800, 0, 1000, 300}},
        {20577, 0, {100, 200, 301, 500}, {399, 350, 600, 650}},  {20584, 0, {100, 200, 300, 500}, {800, 700, 1000, 1000}},
        {20571, 0, {100, 200, 300, 500}, {300, 0, 500, 300}},    {20571, 1, {100, 200, 300, 500}, {500, 0, 700, 300}},
        {20583, 1, {100, 200, 300, 500}, {300, 700, 500, 1000}}, {20646, 0, {100, 200, 300, 500}, {0, 0, 500, 1000}},
        {20646, 1, {100, 200, 300, 500}, {500, 0, 1000, 1000}},  {20647, 0, {100, 200, 300, 500}, {500, 0, 1000, 1000}},
        {20593, 0, {100, 200, 300, 500}, {0, 0, 1000, 1000}},    {20644, 0, {100, 200, 300, 500}, {0, 0, 1000, 1000}},
    };
    for (const auto &c : cases) {
        a.PgngOrdr = c.rtl;
        a.lpFrame[0].rcFrame = c.from;
        a.nSelect = 0;
        w.Cmd(c.cmd);
        EXPECT_TRUE(Same(a.lpFrame[0].rcFrame, c.to)) << c.cmd << " rtl " << c.rtl << ": " << Show(a.lpFrame[0].rcFrame);
    }
    a.PgngOrdr = 0;
    EXPECT_EQ(w.Recent(), 20644);
    const SRECT before{100, 200, 300, 500};
    for (int cmd : {20585, 20586, 20639}) {
        a.lpFrame[0].rcFrame = before;
        BoxAnswerer boxes(IDOK);
        w.Cmd(cmd);
        EXPECT_TRUE(Same(a.lpFrame[0].rcFrame, before)) << cmd;
        ASSERT_EQ(boxes.Count(), 1) << cmd;
        EXPECT_EQ(boxes.Text(0), L"この機能は空きフレームでは実行できません。");
    }
}

// A frame with a picture first closes round the drawn picture, then is placed; the fitting
// commands follow the picture's shape.
TEST(FramePlacement, FramesWithAPictureFollowItsShape)
{
    Shelf shelf;
    OpenAlbum w(shelf, {});
    ABM_WND &a = w.A();
    WriteSizedPicture(shelf.Folder(w.i) + L"\\WIDE.JPG", 400, 100);
    wcscpy(a.lpFrame[0].szFile, L"WIDE.JPG");
    a.lpFrame[0].nKind = 1;
    auto aspect = [&] { return double(GetFrameWidth(&a, 0)) / GetFrameHeight(&a, 0); };

    a.lpFrame[0].rcFrame = SRECT{0, 300, 500, 800};
    a.nSelect = 0;
    w.Cmd(20572);  // top centre
    const SRECT &r = a.lpFrame[0].rcFrame;
    EXPECT_EQ(r.top, 0);
    EXPECT_EQ(r.left + r.right, 1000) << Show(r);
    EXPECT_NEAR(aspect(), 4.0, 0.25) << "the frame closed round the picture: " << Show(r);

    a.nSelect = 0;
    w.Cmd(20585);  // page height
    EXPECT_EQ(r.left, 0);
    EXPECT_EQ(r.top, 0);
    EXPECT_EQ(r.bottom, 1000);
    const int gap = GetFrameWidth(&a, 0) - FitPictureSize(SIZE{400, 100}, SIZE{GetFrameWidth(&a, 0), GetFrameHeight(&a, 0)}).cx;
    EXPECT_GE(gap, 2) << Show(r);
    EXPECT_LE(gap, 6) << Show(r);

    a.nSelect = 0;
    w.Cmd(20644);  // cover the spread: full height, overflowing left and right alike
    EXPECT_EQ(r.top, 0);
    EXPECT_EQ(r.bottom, 1000);
    EXPECT_LT(r.left, 0) << Show(r);
    EXPECT_EQ(r.left + r.right, 1000) << Show(r);
    EXPECT_NEAR(aspect(), 4.0, 0.25) << Show(r);
}

// A picture far wider than the spread: the frame grows as far as its coordinates reach and never
// comes back round to the other side; covering the spread and taking the picture's own size
// keep the frame centred where it was.
TEST(FramePlacement, AVeryWidePictureKeepsItsFrameOnItsSide)
{
    Shelf shelf;
    OpenAlbum w(shelf, {});
    ABM_WND &a = w.A();
    const std::wstring band = shelf.Folder(w.i) + L"\\BAND.JPG";
    WriteSizedPicture(band, 8000, 2);
    ASSERT_NE(GetFileAttributesW(band.c_str()), INVALID_FILE_ATTRIBUTES);
    wcscpy(a.lpFrame[0].szFile, L"BAND.JPG");
    a.lpFrame[0].nKind = 1;
    const struct {
        int cmd;
        int zoom;
        int centre;  // doubled centre the frame keeps, -1 none
    } cases[] = {{20585, 100, -1}, {20644, 100, 1000}, {20639, 20, 1000}};
    const int zoom = a.nZoom;
    for (const auto &c : cases) {
        a.lpFrame[0].rcFrame = SRECT{400, 450, 600, 550};
        a.nSelect = 0;
        a.nZoom = c.zoom;  // the picture's own size at a small zoom is far wider than the spread
        w.Cmd(c.cmd);
        a.nZoom = zoom;
        const SRECT &r = a.lpFrame[0].rcFrame;
        EXPECT_GT(r.right, 1000) << c.cmd << ": " << Show(r);
        EXPECT_LT(r.left, r.right) << c.cmd << ": " << Show(r);
        if (c.centre >= 0) {
            EXPECT_LT(r.left, 0) << c.cmd << ": " << Show(r);
            EXPECT_NEAR(r.left + r.right, c.centre, 1) << c.cmd << ": " << Show(r);
        } else {
            EXPECT_EQ(r.left, 0) << c.cmd << ": " << Show(r);
        }
    }
}

// Fitting to the page width: a square picture on a landscape spread fills the half-spread's
// width, and the frame ends just below the picture.
TEST(FramePlacement, ASquarePictureFitToThePageWidthFillsIt)
{
    Shelf shelf;
    OpenAlbum w(shelf, {});
    ABM_WND &a = w.A();
    WriteSizedPicture(shelf.Folder(w.i) + L"\\SQ.JPG", 200, 200);
    wcscpy(a.lpFrame[0].szFile, L"SQ.JPG");
    a.lpFrame[0].nKind = 1;
    a.lpFrame[0].rcFrame = SRECT{0, 0, 1000, 1000};
    ASSERT_GT(GetFrameWidth(&a, 0) / 2, GetFrameHeight(&a, 0) / 2) << "a landscape spread";
    a.lpFrame[0].rcFrame = SRECT{100, 300, 300, 500};
    a.nSelect = 0;
    w.Cmd(20586);
    const SRECT &r = a.lpFrame[0].rcFrame;
    EXPECT_EQ(r.left, 0);
    EXPECT_EQ(r.top, 0);
    EXPECT_EQ(r.right, 500);
    const SIZE frame{GetFrameWidth(&a, 0), GetFrameHeight(&a, 0)};
    const SIZE drawn = FitPictureSize(SIZE{200, 200}, frame);
    EXPECT_GE(drawn.cx, frame.cx - 1) << "the picture fills the width: " << Show(r);
    EXPECT_GE(frame.cy - drawn.cy, 2) << Show(r);
    EXPECT_LE(frame.cy - drawn.cy, 6) << Show(r);
}

} // namespace

namespace {

// Ctrl+C asks which data to copy: Cancel copies nothing, the picture puts the frame's picture
// (with the frame) on the clipboard, and Ctrl+V then takes it into the selected frame.
TEST(FrameClipboard, CopyAsksWhichDataAndPasteTakesThePictureBack)
{
    Shelf shelf;
    OpenAlbum w(shelf, {});
    ABM_WND *a = &w.A();
    WriteSizedPicture(shelf.Folder(w.i) + L"\\P0.JPG", 64, 48);
    wcscpy(a->lpFrame[0].szFile, L"P0.JPG");
    a->lpFrame[0].nKind = 1;
    RegisterAlbumClipboardFormats();
    ASSERT_TRUE(OpenClipboard(w.hwnd));
    EmptyClipboard();
    CloseClipboard();
    EXPECT_EQ(CopyToClipboardCmdProc(w.hwnd, a, 0, 20031), 0) << "the closed book shows its cover: nothing to copy";
    GetAbmView(a)->bFrontCover = 0;  // the book opened at its first spread
    std::wstring question;
    {
        DialogSteps cancel({{L"選択してください", [&](HWND dlg) {
                                 wchar_t t[128] = L"";
                                 GetDlgItemTextW(dlg, 11937, t, 128);
                                 question = t;
                                 PostMessageW(dlg, WM_COMMAND, IDCANCEL, 0);
                             }}});
        a->nSelect = 0;
        w.Cmd(20502);
        EXPECT_EQ(DialogSteps::Done(), 1);
    }
    EXPECT_EQ(question, L"どちらのデータをクリップボードにコピーしますか?");
    EXPECT_FALSE(IsImageOnClipboard(w.hwnd));
    {
        DialogSteps picture({{L"選択してください", [](HWND dlg) {
                                  EXPECT_EQ(IsDlgButtonChecked(dlg, 11935), BST_CHECKED) << "the picture is offered first";
                                  PostMessageW(dlg, WM_COMMAND, IDOK, 0);
                              }}});
        a->nSelect = 0;
        w.Cmd(20502);
        EXPECT_EQ(DialogSteps::Done(), 1);
    }
    EXPECT_TRUE(IsImageOnClipboard(w.hwnd));
    a = &w.A();
    a->nFocus = 2;  // Ctrl+V takes the focus frame
    w.Cmd(20503);
    a = &w.A();
    ASSERT_NE(a->lpFrame[2].szFile[0], 0) << "the copied picture came into the focus frame";
    EXPECT_TRUE(Exists(shelf.Folder(w.i) + L"\\" + a->lpFrame[2].szFile));
    EXPECT_STREQ(a->lpFrame[0].szFile, L"P0.JPG");
}

} // namespace

namespace {

TEST(FramePosDialog, TypedValuesAreCorrectedAgainstTheOtherEdge)
{
    const struct {
        int field, typed, other, want;
    } cases[] = {
        {0, 995, 1000, 990}, {1, -150, 1000, -100}, {2, 5, 0, 10},    {3, 1200, 0, 1100},
        {2, 500, 495, 505},  {0, 995, 2000, 990},   {4, 300, 305, 295}, {7, 8, -50, 10},
    };
    for (const auto &c : cases)
        EXPECT_EQ(CorrectFramePosValue(c.field, c.typed, c.other), c.want) << c.field << " " << c.typed;
}

// A right-to-left album shows its frame mirrored; a typed value is corrected and the frame
// takes it back mirrored. A frame without a memo rectangle has its memo fields off.
TEST(FramePosDialog, ShowsTheFrameAsTheReaderSeesItAndStoresItBack)
{
    Shelf shelf;
    OpenAlbum w(shelf, {});
    ABM_WND &a = w.A();
    a.PgngOrdr = 1;
    a.lpFrame[0].rcFrame = SRECT{100, 0, 300, 500};
    a.lpFrame[0].rcMemo = SRECT{0, 0, 0, 0};  // no memo rectangle
    std::vector<std::wstring> shown;
    BOOL memoEnabled = TRUE;
    DialogSteps steps({{L"フレームの位置とサイズ", [&](HWND dlg) {
                            for (int id = 12241; id <= 12244; ++id) {
                                wchar_t t[16] = L"";
                                GetDlgItemTextW(dlg, id, t, 16);
                                shown.push_back(t);
                            }
                            memoEnabled = IsWindowEnabled(GetDlgItem(dlg, 12245));
                            SetDlgItemTextW(dlg, 12243, L"1200");  // beyond the most a right edge may be
                            PostMessageW(dlg, WM_COMMAND, IDOK, 0);
                        }}});
    a.nSelect = 0;
    w.Cmd(20592);
    EXPECT_EQ(DialogSteps::Done(), 1);
    EXPECT_EQ(shown, (std::vector<std::wstring>{L"700", L"0", L"900", L"500"}));
    EXPECT_FALSE(memoEnabled);
    EXPECT_TRUE(Same(a.lpFrame[0].rcFrame, SRECT{-100, 0, 300, 500})) << Show(a.lpFrame[0].rcFrame);
    a.PgngOrdr = 0;
}

} // namespace

namespace {

// A link frame's URL is shown for changing; OK writes the new one into the shortcut file and
// Cancel leaves it.
TEST(UrlLink, TheLinkFramesUrlIsChangedInItsShortcut)
{
    Shelf shelf;
    OpenAlbum w(shelf, {});
    ABM_WND &a = w.A();
    const std::wstring link = shelf.Folder(w.i) + L"\\LINK.URL";
    WriteFile(link, "[InternetShortcut]\r\nURL=http://old.example/page\r\n");
    wcscpy(a.lpFrame[0].szFile, L"LINK.URL");
    a.lpFrame[0].nKind = CORVELL_KIND_URL_LINK;
    std::wstring shown;
    for (int ok : {0, 1}) {
        DialogSteps steps({{L"インターネットリンクを変更...", [&](HWND dlg) {
                                wchar_t t[256] = L"";
                                GetDlgItemTextW(dlg, 13380, t, 256);
                                shown = t;
                                SetDlgItemTextW(dlg, 13380, L"http://new.example/");
                                PostMessageW(dlg, WM_COMMAND, ok ? IDOK : IDCANCEL, 0);
                            }}});
        a.nSelect = 0;
        w.Cmd(20559);
        EXPECT_EQ(DialogSteps::Done(), 1);
        EXPECT_EQ(shown, L"http://old.example/page");
        wchar_t url[MAX_PATH] = L"";
        ASSERT_TRUE(GetUrlFromUrlLinkFile(link.c_str(), url));
        EXPECT_STREQ(url, ok ? L"http://new.example/" : L"http://old.example/page") << ok;
    }
}

} // namespace

namespace {

// The chosen picture takes the reserved frame's place; cancelling the file dialog takes nothing.
TEST(ReservedFrame, TheChosenPictureReplacesThePlaceholder)
{
    Shelf shelf;
    OpenAlbum w(shelf, {});
    ABM_WND *a = &w.A();
    ASSERT_TRUE(CreateReserveImageFile((shelf.Folder(w.i) + L"\\R1.TPI").c_str()));
    wcscpy(a->lpFrame[1].szFile, L"R1.TPI");
    a->lpFrame[1].nKind = ABM_KIND_RESERVED;
    ScratchDir src(L"reserved_src");
    WriteSizedPicture(src / L"現場.jpg", 40, 30);
    auto choose = [](const std::wstring &name) {
        return [name](HWND dlg) {
            SendMessageW(dlg, CDM_SETCONTROLTEXT, edt1, LPARAM(name.c_str()));
            SetDlgItemTextW(dlg, cmb13, name.c_str());
            PostMessageW(dlg, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), LPARAM(GetDlgItem(dlg, IDOK)));
        };
    };
    {
        DialogSteps cancel({{L"画像ファイルを読み込み", [](HWND dlg) { PostMessageW(dlg, WM_COMMAND, IDCANCEL, 0); }}});
        EXPECT_EQ(AddImageToReservedFrameCmdProc(w.hwnd, a, 1), 0);
        EXPECT_EQ(DialogSteps::Done(), 1);
    }
    EXPECT_STREQ(a->lpFrame[1].szFile, L"R1.TPI");
    {
        DialogSteps pick({{L"画像ファイルを読み込み", choose(src / L"現場.jpg")}});
        EXPECT_EQ(AddImageToReservedFrameCmdProc(w.hwnd, a, 1), 1);
        EXPECT_EQ(DialogSteps::Done(), 1);
    }
    a = &w.A();
    EXPECT_STREQ(a->lpFrame[1].szFile, L"現場.jpg");
    EXPECT_NE(a->lpFrame[1].nKind, unsigned(ABM_KIND_RESERVED));
    EXPECT_STREQ(a->lpFrame[2].szFile, L"") << "no frame was pushed on";
    EXPECT_EQ(AddImageToReservedFrameCmdProc(w.hwnd, a, a->nNum + 1), 0) << "a frame outside the album";
}

// A reserved frame keeps what was prepared for it: its photo information and memo take the
// picture's name, the information gets the photo's shooting date and names the new file, and
// the album's default information does not replace it. No placeholder file stays behind.
TEST(ReservedFrame, ThePreparedInformationFollowsThePicture)
{
    Shelf shelf;
    OpenAlbum w(shelf, {0});
    ABM_WND *a = &w.A();
    const std::wstring dir = shelf.Folder(w.i);
    ASSERT_TRUE(CreateReserveImageFile((dir + L"\\R1.TPI").c_str()));
    wcscpy(a->lpFrame[1].szFile, L"R1.TPI");
    a->lpFrame[1].nKind = ABM_KIND_RESERVED;
    const std::wstring prepared = dir + L"\\R1.XML";
    ASSERT_TRUE(KXCreateXmlInfo(prepared.c_str(), L"R1.TPI"));
    ASSERT_TRUE(KXPhotoInfSet(prepared.c_str(), L"工事", L"出来形管理写真", L"舗装工", L"表層工", L"密粒度"));
    ASSERT_TRUE(KXPhotoTitleSet(prepared.c_str(), L"測点12 舗装厚"));
    WriteFile(dir + L"\\R1.txt", "\xFF\xFE");
    SetFrameFlag(&a->lpFrame[1], FRMFLAG_MEMO, TRUE);
    // The album's defaults would name another work type and the file name would be the title.
    const std::wstring ini = dir + L"\\kphotoInf.ini";
    WriteUtf16Ini(ini);
    SetProfileString(L"ALBUMXML", L"0", L"工事", ini.c_str());
    SetProfileString(L"ALBUMXML", L"1", L"施工状況写真", ini.c_str());
    SetProfileString(L"ALBUMXML", L"2", L"道路土工", ini.c_str());
    SetProfileInt(L"common", L"title", 1, g.szProfile);
    const int plan = g.bks.nPlanFlag;
    g.bks.nPlanFlag = 25;  // an edition whose new photos get their shooting date
    OutsideTempDir src(L"reserved_info");
    ASSERT_TRUE(CopyFileW(Photo(L"camera.jpg").c_str(), (src / L"現場.jpg").c_str(), FALSE));
    const std::string bytes = testing_util::ReadString(src / L"現場.jpg");
    {
        DialogSteps pick({{L"画像ファイルを読み込み", [&](HWND dlg) {
                               const std::wstring name = src / L"現場.jpg";
                               SendMessageW(dlg, CDM_SETCONTROLTEXT, edt1, LPARAM(name.c_str()));
                               SetDlgItemTextW(dlg, cmb13, name.c_str());
                               PostMessageW(dlg, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), LPARAM(GetDlgItem(dlg, IDOK)));
                           }}});
        EXPECT_EQ(AddImageToReservedFrameCmdProc(w.hwnd, a, 1), 1);
        EXPECT_EQ(DialogSteps::Done(), 1);
    }
    g.bks.nPlanFlag = plan;
    SetProfileInt(L"common", L"title", 0, g.szProfile);
    a = &w.A();
    EXPECT_STREQ(a->lpFrame[1].szFile, L"現場.jpg");
    EXPECT_NE(a->lpFrame[1].nKind, unsigned(ABM_KIND_RESERVED));
    EXPECT_STREQ(a->lpFrame[2].szFile, L"");
    EXPECT_TRUE(GetFrameFlag(&a->lpFrame[1], FRMFLAG_MEMO));
    for (const wchar_t *gone : {L"R1.TPI", L"R1.XML", L"R1.txt"})
        EXPECT_FALSE(Exists(dir + L"\\" + gone)) << "left behind: " << gone;
    EXPECT_TRUE(Exists(dir + L"\\現場.txt")) << "the memo followed";
    EXPECT_EQ(testing_util::ReadString(dir + L"\\現場.jpg"), bytes) << "the picture itself";
    EXPECT_EQ(testing_util::ReadString(src / L"現場.jpg"), bytes) << "the source stays";
    auto p = std::make_unique<PHOTO_INF>();
    ASSERT_EQ(KXPhotoInfGet((dir + L"\\現場.XML").c_str(), p.get()), 1);
    EXPECT_STREQ(p->写真区分, L"出来形管理写真") << "the prepared information, not the album's";
    EXPECT_STREQ(p->工種, L"舗装工");
    EXPECT_STREQ(p->細別, L"密粒度");
    EXPECT_STREQ(p->写真タイトル, L"測点12 舗装厚") << "no file name as title";
    EXPECT_STREQ(p->写真ファイル名, L"現場.jpg");
    EXPECT_EQ(std::wstring(p->撮影年月日).substr(0, 8), L"20260401") << "the photo's shooting date";
}

} // namespace

namespace {

// The thumbnail comes from the chosen picture while the frame keeps its own file.
TEST(FrameThumb, AnotherPictureGivesTheThumbnailAndTheFileStays)
{
    Shelf shelf;
    OpenAlbum w(shelf, {});
    ABM_WND *a = &w.A();
    WriteSizedPicture(shelf.Folder(w.i) + L"\\P0.JPG", 64, 48);
    wcscpy(a->lpFrame[0].szFile, L"P0.JPG");
    a->lpFrame[0].nKind = 1;
    ScratchDir src(L"thumb_src");
    WriteSizedPicture(src / L"other.jpg", 30, 60);
    {
        DialogSteps cancel({{L"画像ファイルを読み込み", [](HWND dlg) { PostMessageW(dlg, WM_COMMAND, IDCANCEL, 0); }}});
        EXPECT_EQ(SetThumbFromFileCmdProc(w.hwnd, a, 0), 1) << "cancelled: nothing to do";
    }
    const std::wstring name = src / L"other.jpg";
    DialogSteps pick({{L"画像ファイルを読み込み", [&](HWND dlg) {
                           SendMessageW(dlg, CDM_SETCONTROLTEXT, edt1, LPARAM(name.c_str()));
                           SetDlgItemTextW(dlg, cmb13, name.c_str());
                           PostMessageW(dlg, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), LPARAM(GetDlgItem(dlg, IDOK)));
                       }}});
    EXPECT_EQ(SetThumbFromFileCmdProc(w.hwnd, a, 0), 1);
    EXPECT_EQ(DialogSteps::Done(), 1);
    ASSERT_NE(a->lpFrame[0].hImage, nullptr);
    void *dib = DibFromFramePicture(a->lpFrame[0].hImage);
    ASSERT_NE(dib, nullptr);
    const auto *bih = static_cast<const BITMAPINFOHEADER *>(dib);
    EXPECT_LT(bih->biWidth, std::abs(bih->biHeight)) << "the chosen picture's upright shape, not the frame's wide one";
    FreePtr(&dib);
    EXPECT_STREQ(a->lpFrame[0].szFile, L"P0.JPG");
}

} // namespace

// A registered viewer program run as a tool on the selected frame: the run is recorded, the
// file is changed only by the tool; a number without a program does nothing.
TEST(AbmDispatch, AnOutsideToolRunsOnTheSelectedFrame)
{
    Shelf shelf;
    OpenAlbum w(shelf, {0});
    wchar_t dir[MAX_PATH];
    GetCurrentDirectoryW(MAX_PATH, dir);
    VIEWER_PRG tool{};
    wcscpy(tool.name, L"tool");
    wcscpy(tool.path, (std::wstring(dir) + L"\\abmcmd_tool.exe").c_str());
    g.set.lpViewerPrg = &tool;
    g.set.nViewerPrg = 1;
    ABM_WND *a = &w.A();
    WritePicture(shelf.Folder(w.i) + L"\\EDIT1.JPG");
    wcscpy(a->lpFrame[1].szFile, L"EDIT1.JPG");
    a->lpFrame[1].nKind = 1;
    const std::string before = testing_util::ReadString(shelf.Folder(w.i) + L"\\EDIT1.JPG");
    const std::string kept = testing_util::ReadString(shelf.Folder(w.i) + L"\\P0.JPG");
    a->nSelect = 1;
    w.Cmd(21000);
    EXPECT_EQ(testing_util::ReadString(shelf.Folder(w.i) + L"\\EDIT1.JPG"), before + "edited");
    EXPECT_EQ(w.Recent(), 21000);
    g.recentAbm = RECENT_CMDS{};
    a->nSelect = 0;
    w.Cmd(21000);
    EXPECT_EQ(testing_util::ReadString(shelf.Folder(w.i) + L"\\P0.JPG"), kept);
    EXPECT_EQ(w.Recent(), 21000) << "recorded also when the file stayed as it was";
    g.recentAbm = RECENT_CMDS{};
    w.Cmd(21001);
    EXPECT_EQ(w.Recent(), 0) << "no program for that number";
    g.set.lpViewerPrg = nullptr;
    g.set.nViewerPrg = 0;
}

// A control file's jump to a page beyond the album shows the last spread.
TEST(FrameControl, AJumpPastTheEndShowsTheLastSpread)
{
    Shelf shelf;
    OpenAlbum w(shelf, {0}, 18);
    ABM_WND &a = w.A();
    const int last = GetFramePage(&a, a.nNum) - 1;
    ASSERT_GT(last, 0);
    EXPECT_EQ(RunFrameControlCmdProc(&a, 0, MAKELONG(20688, 500)), 1);
    EXPECT_EQ(a.nPageAtom, GetSpreadTopFrame(&a, last));
    EXPECT_GT(a.nPageAtom, 0);
    EXPECT_EQ(a.nFocus, a.nPageAtom);
    EXPECT_EQ(RunFrameControlCmdProc(&a, 0, MAKELONG(20999, 0)), 0) << "an unknown command";
}

// Paint edits a copy: a copy it changed is kept over the frame's file once the user says so, a
// copy it left alone goes and the frame's file stays; the command is recorded either way.
TEST(AbmDispatch, PaintEditsACopyOfTheFocusFrame)
{
    for (bool change : {true, false}) {
        Shelf shelf;
        OpenAlbum w(shelf, {});
        ABM_WND *a = &w.A();
        const std::wstring file = shelf.Folder(w.i) + L"\\P0.BMP";
        WritePicture(file);
        wcscpy(a->lpFrame[0].szFile, L"P0.BMP");
        a->lpFrame[0].nKind = 1;
        a->nFocus = 0;
        g.set.kptool = 0;  // no hierarchy tool to start again
        const std::string before = testing_util::ReadString(file);
        SetEnvironmentVariableW(L"ABMCMD_TOOL_KEEP", change ? nullptr : L"1");
        {
            std::vector<DialogSteps::Step> steps{{L"#box", [](HWND b) { PostMessageW(b, WM_COMMAND, IDOK, 0); }}};
            if (change)
                steps.push_back({L"編集された画像の扱い", [](HWND d) {
                                     CheckRadioButton(d, 13463, 13465, 13463);
                                     PostMessageW(d, WM_COMMAND, IDOK, 0);
                                 }});
            DialogSteps run(steps);
            w.Cmd(20806);
            EXPECT_EQ(DialogSteps::Done(), int(steps.size())) << change;
        }
        SetEnvironmentVariableW(L"ABMCMD_TOOL_KEEP", nullptr);
        EXPECT_EQ(testing_util::ReadString(file) != before, change);
        EXPECT_EQ(w.Recent(), 20806);
        WIN32_FIND_DATAW fd;
        HANDLE h = FindFirstFileW((std::wstring(g.szTempDir) + L"\\*.BMP").c_str(), &fd);
        EXPECT_EQ(h, INVALID_HANDLE_VALUE) << "the copy went";
        if (h != INVALID_HANDLE_VALUE) FindClose(h);
    }
}
