// The album window's commands for real: an album window on a scratch bookshelf gets its
// WM_COMMAND messages as the menus send them, and the frames, files and recent commands are
// read back.
#include <gtest/gtest.h>
#include "abmcmd_test_util.h"
#include "box_answerer.h"
#include "main/albumcommands/frame_ops.h"
#include "main/albumwindow/album_open.h"
#include "main/albumwindow/album_view.h"
#include "main/albumwindow/album_window.h"
#include "main/storage/album_profile_ops.h"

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

    w.Cmd(20110);  // the slide show records itself before it runs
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
    std::wstring memo = shelf.Folder(w.i) + L"\\P0.txt";
    WriteFile(memo, "\xFF\xFE" "a\0");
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
    EXPECT_FALSE(GetFrameFlag(&a.lpFrame[0], FRMFLAG_MEMO));
    EXPECT_TRUE(Exists(shelf.Folder(w.i) + L"\\P0.JPG"));
    EXPECT_EQ(w.Recent(), 20060);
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
