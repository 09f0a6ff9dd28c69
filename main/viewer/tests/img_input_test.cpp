// The image window's input for real: arrows step through the album's pictures and wrap, the
// wheel counts whole notches, the press-and-hold zoom, Escape, the multi-page panel and the
// magnifier.
#include <gtest/gtest.h>
#include "viewer_fixture.h"
#include "main/startup/globals.h"
#include "main/viewer/image_windows.h"
#include "main/viewer/img_paint.h"
#include "main/viewer/magnifier.h"
#include "main/viewer/multipage_panel.h"
#include "main/viewer/viewer_services.h"
#include "platform/Corvell/pictures.h"
#include "platform/Corvell/picture_ops.h"
#include "shared/testing/message_boxes.h"
#include "shared/testing/test_movie.h"

using namespace viewertest;

namespace {

std::wstring TestDir()
{
    wchar_t dir[MAX_PATH];
    GetCurrentDirectoryW(MAX_PATH, dir);
    return dir;
}

COLORREF Red(int, int) { return RGB(255, 0, 0); }
COLORREF Green(int, int) { return RGB(0, 255, 0); }
COLORREF Blue(int, int) { return RGB(0, 0, 255); }

class ImgInput : public ::testing::Test, public ViewerFixture {
protected:
    // Album 0: frames 0 and 2 hold pictures of their own colour, frame 1 is empty and frame 3
    // names a file that is not there.
    HWND OpenAlbumFrame(int frame)
    {
        MakeAlbums(1, {L"F0.BMP", L"", L"F2.BMP", L"F3.BMP"});
        WritePicture(AlbumFolder(0) + L"\\F0.BMP", 40, 30, CORVELL_IMG_BMP, Red);
        WritePicture(AlbumFolder(0) + L"\\F2.BMP", 40, 30, CORVELL_IMG_BMP, Green);
        IMG_WND *rec = Open(AlbumFolder(0) + L"\\" + Album(0).lpFrame[frame].szFile, 0, frame);
        return rec ? rec->hWnd : nullptr;
    }
    static void Key(HWND hwnd, UINT vk) { SendMessageW(hwnd, WM_KEYDOWN, vk, 0); }
    // The left button pressed at a client point, the pointer put there first as a hand does.
    static void Press(HWND hwnd, int x, int y)
    {
        POINT p{x, y};
        ClientToScreen(hwnd, &p);
        SetCursorPos(p.x, p.y);
        SendMessageW(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
    }
    static void Release(HWND hwnd, int x, int y) { SendMessageW(hwnd, WM_LBUTTONUP, 0, MAKELPARAM(x, y)); }
    static void Wheel(HWND hwnd, int delta) { SendMessageW(hwnd, WM_MOUSEWHEEL, MAKEWPARAM(0, delta), MAKELPARAM(10, 10)); }
};

TEST_F(ImgInput, ArrowsStepThroughTheAlbumsExistingPicturesAndWrap)
{
    HWND hwnd = OpenAlbumFrame(0);
    ASSERT_TRUE(hwnd);
    struct Step {
        UINT key;
        int frame;
        COLORREF colour;
    } steps[] = {
        {VK_RIGHT, 2, RGB(0, 255, 0)},  // past the empty frame
        {VK_DOWN, 0, RGB(255, 0, 0)},   // past the missing file, wrapping to the first
        {VK_LEFT, 2, RGB(0, 255, 0)},   // backwards wraps to the last existing picture
        {VK_UP, 0, RGB(255, 0, 0)},
    };
    for (const Step &s : steps) {
        Key(hwnd, s.key);
        IMG_WND *rec = Rec(hwnd);
        ASSERT_TRUE(rec);
        EXPECT_EQ(rec->nFrame, s.frame) << s.key;
        EXPECT_EQ(DibPixel(rec->pDib, 5, 5), s.colour) << s.key;
    }
    // Read right to left, Right steps backwards.
    Album(0).PgngOrdr = 1;
    Key(hwnd, VK_RIGHT);
    EXPECT_EQ(Rec(hwnd)->nFrame, 2);
}

// A movie frame reached with the arrows plays whether or not frame sounds are to be played:
// the setting is for sounds only. (A played movie leaves its first frame as the frame's
// picture, which is what shows it played.)
TEST_F(ImgInput, AMovieReachedWithTheArrowsPlaysWithoutTheSoundSetting)
{
    MakeAlbums(1, {L"F0.BMP", L"M1.avi"});
    WritePicture(AlbumFolder(0) + L"\\F0.BMP", 40, 30, CORVELL_IMG_BMP, Red);
    ASSERT_TRUE(testing_util::WriteTestMovie((AlbumFolder(0) + L"\\M1.avi").c_str(), 44, 28, 3, RGB(0, 0, 200)));
    if (!Album(0).lpFrame[1].hImage) Album(0).lpFrame[1].hImage = CreateDib(8, 8, 24, RGB(0, 0, 0));
    IMG_WND *rec = Open(AlbumFolder(0) + L"\\F0.BMP", 0, 0);
    ASSERT_TRUE(rec);
    HWND hwnd = rec->hWnd;
    ASSERT_EQ(g.set.ImageSnd, 0);
    Key(hwnd, VK_RIGHT);
    ASSERT_TRUE(Rec(hwnd));
    EXPECT_EQ(Rec(hwnd)->nFrame, 1);
    int w = 0, h = 0;
    ASSERT_TRUE(Album(0).lpFrame[1].hImage) << "the movie did not play";
    ASSERT_TRUE(GetDibSize(Album(0).lpFrame[1].hImage, &w, &h));
    EXPECT_EQ(w, 44);
    EXPECT_EQ(h, 28);
}

TEST_F(ImgInput, TheWheelStepsOncePerWholeNotch)
{
    HWND hwnd = OpenAlbumFrame(0);
    ASSERT_TRUE(hwnd);
    Wheel(hwnd, -240);  // two notches down: forward twice
    EXPECT_EQ(Rec(hwnd)->nFrame, 0) << "0 -> 2 -> 0";
    Wheel(hwnd, -60);
    EXPECT_EQ(Rec(hwnd)->nFrame, 0) << "half a notch does nothing yet";
    Wheel(hwnd, -60);
    EXPECT_EQ(Rec(hwnd)->nFrame, 2) << "the second half makes one";
    // With Shift held the wheel zooms at the pointer instead.
    BYTE keys[256];
    GetKeyboardState(keys);
    keys[VK_SHIFT] = 0x80;
    SetKeyboardState(keys);
    const int zoom = Rec(hwnd)->nZoom;
    Wheel(hwnd, 120);
    keys[VK_SHIFT] = 0;
    SetKeyboardState(keys);
    EXPECT_EQ(Rec(hwnd)->nZoom, int(zoom * 1.2 + 0.5));
    EXPECT_EQ(Rec(hwnd)->nFrame, 2);
}

TEST_F(ImgInput, PressAndHoldZoomsOnceAndAShortClickTurnsTheDirection)
{
    const std::wstring file = Loose(L"hold.bmp");
    ASSERT_TRUE(WritePicture(file, 300, 200, CORVELL_IMG_BMP, Halves));
    IMG_WND *rec = Open(file);
    ASSERT_TRUE(rec);
    HWND hwnd = rec->hWnd;
    const int start = rec->nZoom;
    // A short click: nothing zooms, the next hold goes the other way.
    Press(hwnd, 50, 50);
    Release(hwnd, 50, 50);
    EXPECT_EQ(Rec(hwnd)->nZoom, start);
    EXPECT_EQ(Rec(hwnd)->nClickZoom, -1);
    SendMessageW(hwnd, WM_LBUTTONUP, 0, 0);  // a release without a press changes nothing
    EXPECT_EQ(Rec(hwnd)->nClickZoom, -1);
    // Holding still zooms in one step (after the second short click turned it back).
    Press(hwnd, 50, 50);
    Release(hwnd, 50, 50);
    ASSERT_EQ(Rec(hwnd)->nClickZoom, 1);
    Press(hwnd, 50, 50);
    Pump(400);
    Release(hwnd, 50, 50);
    EXPECT_EQ(Rec(hwnd)->nZoom, int(start * 1.2 + 0.5)) << "one step per press, however long";
    EXPECT_EQ(Rec(hwnd)->nClickZoom, -1);
}

TEST_F(ImgInput, DraggingOutWithoutMemoryForTheFileListSaysSoAndStartsNoDrag)
{
    const std::wstring file = Loose(L"dragout.bmp");
    ASSERT_TRUE(WritePicture(file, 300, 200, CORVELL_IMG_BMP, Halves));
    IMG_WND *rec = Open(file);
    ASSERT_TRUE(rec);
    HWND hwnd = rec->hWnd;
    Press(hwnd, 50, 50);
    ASSERT_EQ(GetCapture(), hwnd);
    RECT client;
    GetClientRect(hwnd, &client);
    FailNextAllocForTests(sizeof(wchar_t) * MAX_PATH * 3);
    testing_util::BoxAnswerer boxes;
    SendMessageW(hwnd, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(client.right + 20, 50));
    Pump(300);
    FailNextAllocForTests(0);
    const auto texts = boxes.Finish();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_NE(texts[0].find(L"メモリーが足りません。"), std::wstring::npos);
    ASSERT_TRUE(Rec(hwnd));
    EXPECT_FALSE(Rec(hwnd)->bDragOut) << "no drag was started";
    EXPECT_NE(GetCapture(), hwnd);
    EXPECT_TRUE(IsWindow(hwnd));
}

// The entries of the temporary folder, by name.
std::vector<std::wstring> TempEntries()
{
    std::vector<std::wstring> out;
    WIN32_FIND_DATAW fd;
    HANDLE h = FindFirstFileW((std::wstring(g.szTempDir) + L"\\*").c_str(), &fd);
    if (h == INVALID_HANDLE_VALUE) return out;
    do
        if (wcscmp(fd.cFileName, L".") && wcscmp(fd.cFileName, L"..")) out.push_back(fd.cFileName);
    while (FindNextFileW(h, &fd));
    FindClose(h);
    return out;
}

// A changed picture dragged out goes as a saved copy in the temporary folder; taken by no
// window, the copy goes when the drag ends. (A copy that was dropped somewhere lies in a work
// folder that the program's clean-up of its temporary work files removes.)
TEST_F(ImgInput, TheCopyOfAChangedPictureDraggedOutDoesNotStayBehind)
{
    const std::wstring file = Loose(L"changed.bmp");
    ASSERT_TRUE(WritePicture(file, 300, 200, CORVELL_IMG_BMP, Halves));
    IMG_WND *rec = Open(file);
    ASSERT_TRUE(rec);
    HWND hwnd = rec->hWnd;
    rec->pUndoDib = GetPtrCopy(rec->pDib);  // the picture was changed
    const std::vector<std::wstring> before = TempEntries();
    Press(hwnd, 50, 50);
    ASSERT_EQ(GetCapture(), hwnd);
    RECT client;
    GetClientRect(hwnd, &client);
    // The system's drag ends where no window is.
    ASSERT_TRUE(SetCursorPos(GetSystemMetrics(SM_CXSCREEN) - 1, GetSystemMetrics(SM_CYSCREEN) - 1));
    SendMessageW(hwnd, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(client.right + 20, 50));
    Pump(300);
    EXPECT_EQ(TempEntries(), before) << "the copy stayed in the temporary folder";
    if (IMG_WND *r = Rec(hwnd)) FreePtr(&r->pUndoDib);
}

TEST_F(ImgInput, HoldingToZoomOutLandsOnTheFitAndDropsTheScrollBars)
{
    const std::wstring file = Loose(L"out.bmp");
    ASSERT_TRUE(WritePicture(file, 300, 200, CORVELL_IMG_BMP, Halves));
    IMG_WND *rec = Open(file);
    ASSERT_TRUE(rec);
    HWND hwnd = rec->hWnd;
    const int fit = GetFitZoomRounded(rec);
    RECT cr;
    GetClientRect(hwnd, &cr);
    // Zoomed in so far that one step out (x 0.8) stays above the fit.
    ZoomImageWindow(rec, POINT{cr.right / 2, cr.bottom / 2}, IMG_ZOOM_SET, fit * 2, 0);
    rec = Rec(hwnd);
    ASSERT_GT(rec->nHScrollMax, 0);
    rec->nClickZoom = -1;
    Press(hwnd, 20, 20);
    Pump(300);
    Release(hwnd, 20, 20);
    EXPECT_EQ(Rec(hwnd)->nZoom, int(fit * 2 * 0.8 + 0.5));
    // From a tenth above the fit the step would pass it.
    ZoomImageWindow(Rec(hwnd), POINT{cr.right / 2, cr.bottom / 2}, IMG_ZOOM_SET, fit + fit / 10 + 1, 0);
    ASSERT_GT(Rec(hwnd)->nHScrollMax, 0);
    Rec(hwnd)->nClickZoom = -1;
    Press(hwnd, 20, 20);
    Pump(300);
    Release(hwnd, 20, 20);
    rec = Rec(hwnd);
    EXPECT_EQ(rec->nZoom, fit) << "never below the fit";
    EXPECT_EQ(rec->nHScrollMax, 0);
    EXPECT_EQ(rec->nVScrollMax, 0);
    EXPECT_EQ(rec->nHScrollPos, 0);
}

TEST_F(ImgInput, EscapeClosesTheWindow)
{
    const std::wstring file = Loose(L"esc.bmp");
    ASSERT_TRUE(WritePicture(file, 40, 30, CORVELL_IMG_BMP, Red));
    IMG_WND *rec = Open(file);
    ASSERT_TRUE(rec);
    HWND hwnd = rec->hWnd;
    Key(hwnd, VK_ESCAPE);
    Pump(50);
    EXPECT_FALSE(IsWindow(hwnd));
    EXPECT_EQ(GetImgWndCount(), 0);
}

TEST_F(ImgInput, TheMultiPagePanelTurnsThePagesAndStopsAtTheEnds)
{
    const std::wstring tif = Loose(L"pages.tif");
    ASSERT_TRUE(CopyFileW((TestDir() + L"\\corvell_pictures\\pages.tif").c_str(), tif.c_str(), FALSE));
    IMG_WND *rec = Open(tif);
    ASSERT_TRUE(rec);
    HWND hwnd = rec->hWnd;
    EXPECT_EQ(rec->nPageNum, 3);
    EXPECT_EQ(rec->nPage, 0);
    ASSERT_TRUE(rec->hMpCpl) << "a multi-page file gets its panel";
    HWND panel = rec->hMpCpl;
    const int zoom = rec->nZoom;
    auto next = [&] { SendMessageW(panel, WM_COMMAND, MAKEWPARAM(101, BN_CLICKED), 0); };
    auto prev = [&] { SendMessageW(panel, WM_COMMAND, MAKEWPARAM(100, BN_CLICKED), 0); };
    next();
    rec = Rec(hwnd);
    EXPECT_EQ(rec->nPage, 1);
    EXPECT_EQ(GetImgWndImageSize(rec).cx, 30);
    EXPECT_EQ(DibPixel(rec->pDib, 3, 3), RGB(0, 255, 0));
    EXPECT_EQ(rec->nZoom, zoom) << "the zoom stays";
    next();
    next();  // on the last page: nothing
    EXPECT_EQ(Rec(hwnd)->nPage, 2);
    prev();
    prev();
    prev();  // on the first page: nothing
    EXPECT_EQ(Rec(hwnd)->nPage, 0);
    // A single-page file gets no panel, and the panel goes with the window.
    const std::wstring one = Loose(L"one.bmp");
    ASSERT_TRUE(WritePicture(one, 40, 30, CORVELL_IMG_BMP, Red));
    IMG_WND *single = Open(one);
    ASSERT_TRUE(single);
    EXPECT_FALSE(single->hMpCpl);
    DestroyWindow(hwnd);
    EXPECT_FALSE(IsWindow(panel));
}

class Magnifier : public ImgInput {
protected:
    void SetUp() override { ASSERT_TRUE(CreateScopeWindow()); }
    void TearDown() override
    {
        DestroyAllImageWindows();
        if (HWND scope = GetScopeWindow()) DestroyWindow(scope);
    }
};

TEST_F(Magnifier, ShowsBesideAZoomedPictureAndItsFrameScrollsTheWindow)
{
    const std::wstring file = Loose(L"scope.bmp");
    ASSERT_TRUE(WritePicture(file, 400, 200, CORVELL_IMG_BMP, Halves));
    IMG_WND *rec = Open(file);
    ASSERT_TRUE(rec);
    HWND hwnd = rec->hWnd;
    SetWindowPos(hwnd, nullptr, 300, 300, 300, 250, SWP_NOZORDER);
    SetForegroundWindow(hwnd);
    rec = Rec(hwnd);
    ShowScopeWindow(rec);
    EXPECT_FALSE(IsWindowVisible(GetScopeWindow())) << "a picture that fits shows no magnifier";
    RECT cr;
    GetClientRect(hwnd, &cr);
    ZoomImageWindow(rec, POINT{cr.right / 2, cr.bottom / 2}, IMG_ZOOM_SET, 300, 0);
    rec = Rec(hwnd);
    ASSERT_GT(rec->nHScrollMax, 0);
    ShowScopeWindow(rec);
    HWND scope = GetScopeWindow();
    ASSERT_TRUE(IsWindowVisible(scope));
    RECT sr, wr, sc;
    GetWindowRect(scope, &sr);
    GetWindowRect(hwnd, &wr);
    GetClientRect(scope, &sc);
    EXPECT_EQ(sc.right, 100);
    EXPECT_EQ(sc.bottom, 100);
    EXPECT_EQ(sr.right, wr.left) << "left of the window, outside it";
    EXPECT_EQ(sr.bottom, wr.top);

    // The wide picture is 100 wide and centred from top to bottom; the frame dragged to the
    // right end scrolls to the end exactly.
    RECT view, area;
    GetScopeViewRect(&view, &area, rec);
    EXPECT_EQ(area.right - area.left, 100);
    EXPECT_EQ(area.top, (100 - (area.bottom - area.top)) / 2);
    const POINT inside{(view.left + view.right) / 2, (view.top + view.bottom) / 2};
    SendMessageW(scope, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(inside.x, inside.y));
    SendMessageW(scope, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(inside.x + 200, inside.y));
    SendMessageW(scope, WM_LBUTTONUP, 0, MAKELPARAM(inside.x + 200, inside.y));
    rec = Rec(hwnd);
    EXPECT_EQ(rec->nHScrollPos, rec->nHScrollMax);
    EXPECT_EQ(GetScrollPos(hwnd, SB_HORZ), rec->nHScrollMax);

    // Closed for this window it stays hidden for it, not for another window.
    SendMessageW(scope, WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindowVisible(scope));
    EXPECT_TRUE(IsWindow(scope)) << "hidden, not destroyed";
    ShowScopeWindow(Rec(hwnd));
    EXPECT_FALSE(IsWindowVisible(scope));
    const std::wstring other = Loose(L"other.bmp");
    ASSERT_TRUE(WritePicture(other, 400, 200, CORVELL_IMG_BMP, Blue));
    IMG_WND *second = Open(other);
    ASSERT_TRUE(second);
    HWND h2 = second->hWnd;
    ZoomImageWindow(second, POINT{10, 10}, IMG_ZOOM_SET, 400, 0);
    ShowScopeWindow(Rec(h2));
    EXPECT_TRUE(IsWindowVisible(scope));
    EXPECT_EQ(GetScopeTargetRec(), Rec(h2));
}

} // namespace
