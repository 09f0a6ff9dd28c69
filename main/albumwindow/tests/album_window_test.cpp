// The album window for real: opened on a scratch album, driven by keys, wheel and mouse, and
// read back from the frame records and the profile file after it closed.
#include <gtest/gtest.h>
#include "main/storage/bks_info.h"
#include "main/storage/album_profile_ops.h"
#include <set>
#include "album_fixture.h"
#include "main/albumwindow/album_window.h"
#include "main/startup/window_kinds.h"
#include "main/startup/media_types.h"
#include "main/albumwindow/album_open.h"
#include "main/albumwindow/album_edit.h"
#include "main/albumwindow/album_paint.h"
#include "main/albumwindow/album_pictures.h"
#include "main/albumwindow/album_thumbs.h"
#include "main/albumwindow/album_loader_thread.h"
#include "main/albumwindow/album_wnd_class.h"
#include "main/albumwindow/album_frame_drag.h"
#include "main/albumwindow/album_drop.h"
#include "main/albumwindow/album_view.h"
#include "main/albumwindow/album_geometry.h"
#include "shared/album_profile/album_profile.h"
#include "main/storage/album_profile_ops.h"
#include "main/storage/abm_paths.h"
#include "main/storage/frame_memos.h"
#include "platform/Corvell/image_checks.h"
#include "platform/Corvell/pictures.h"
#include "shared/testing/program_folder.h"
#include "main/startup/globals.h"
#include "shared/testing/message_boxes.h"
#include "shared/testing/utf8_text.h"
#include "main/menus/show_menu.h"
#include "main/photoinfo/tests/sheet_driver.h"
#include "main/photoinfo/tests/dialog_script.h"
#include "shared/caldrix/photodb.h"
#include "shared/caldrix/zedir.h"
#include "shared/phase_clock.h"
#include "shared/testing/drawn_pixels.h"
#include <thread>
#include <shellapi.h>
#include <shlobj.h>

using namespace abmwtest;

namespace {

ABM_VIEW *View(ABM_WND &a) { return GetAbmView(&a); }

void Key(HWND hwnd, UINT vk) { SendMessageW(hwnd, WM_KEYDOWN, vk, 0); }

// A press at `from`, moves along the way and the release at `to`, as the loop reads them.
void Drag(ABM_WND &a, POINT from, POINT to, int steps = 4)
{
    View(a)->dwActivationTick = GetTickCount() - 5000;
    for (int i = 1; i <= steps; ++i) {
        int x = from.x + (to.x - from.x) * i / steps, y = from.y + (to.y - from.y) * i / steps;
        PostMessageW(a.hWnd, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x, y));
    }
    PostMessageW(a.hWnd, WM_LBUTTONUP, 0, MAKELPARAM(to.x, to.y));
    SendMessageW(a.hWnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(from.x, from.y));
}

void Close(ABM_WND &a)
{
    HWND hwnd = a.hWnd;
    DestroyWindow(hwnd);
    Pump(20);
}

std::vector<ABM_PROFILE_FRAME> ReadFrames(const std::wstring &profile)
{
    ALBUMPROFILEHDRG9 hdr{};
    std::vector<ABM_PROFILE_FRAME> frames;
    ReadAbmProfileFile(profile.c_str(), &hdr, &frames);
    return frames;
}

// Whole paints of album windows since the phase clock was last reset.
int WholePaints()
{
    const std::string text = PhaseClockText();
    const std::string name = "album paint: whole paints: ";
    const size_t at = text.find(name);
    if (at == std::string::npos) return 0;
    const size_t open = text.find('(', at), close = text.find(')', open);
    return std::stoi(text.substr(open + 1, close - open - 1));
}

struct PhaseClockOnForTest {
    PhaseClockOnForTest()
    {
        PhaseClockReset();
        PhaseClockEnable(true);
    }
    ~PhaseClockOnForTest()
    {
        PhaseClockEnable(false);
        PhaseClockReset();
    }
};

} // namespace

TEST(AlbumWindow, OpensAsABookAndTurnsPages)
{
    ScratchShelf shelf(24);
    ABM_WND &a = shelf[0];
    for (int k = 0; k < a.nNum; ++k) FreeFrameThumb(&a, k);
    FreePtr(&a.lpFrame);  // the window loads the profile itself
    ASSERT_EQ(OpenAlbumWindow(nullptr, &a, 1), 1);
    ASSERT_TRUE(IsWindow(a.hWnd));
    EXPECT_TRUE(IsAlbumWindow(a.hWnd));
    ASSERT_NE(View(a), nullptr);
    EXPECT_EQ(a.nNum, 24);
    EXPECT_TRUE(View(a)->bFrontCover);
    RECT rc;
    GetClientRect(a.hWnd, &rc);
    EXPECT_EQ(rc.right, GetPageWidth(&a));
    EXPECT_EQ(OpenAlbumWindow(nullptr, &a, 1), 1);  // already open: brought to the front only

    Key(a.hWnd, VK_RIGHT);  // opens the book at its first spread
    EXPECT_FALSE(View(a)->bFrontCover);
    EXPECT_EQ(a.nPageAtom, 0);
    Pump(50);
    // Thumbnails made for the shown spread, and the spread painted with them.
    for (int k = 0; k < 6; ++k) EXPECT_EQ(GetFramePictureKind(a.lpFrame[k].hImage, GetPtrLen(a.lpFrame[k].hImage)), FRMPIC_DIB);
    EXPECT_NE(View(a)->load[0].pDisplay, nullptr);

    Key(a.hWnd, VK_NEXT);
    EXPECT_EQ(a.nPageAtom, 6);
    SendMessageW(a.hWnd, WM_MOUSEWHEEL, MAKEWPARAM(0, WORD(-120)), 0);
    EXPECT_EQ(a.nPageAtom, 12);
    SendMessageW(a.hWnd, WM_MOUSEWHEEL, MAKEWPARAM(0, 60), 0);
    EXPECT_EQ(a.nPageAtom, 12);  // half a notch
    SendMessageW(a.hWnd, WM_MOUSEWHEEL, MAKEWPARAM(0, 60), 0);
    EXPECT_EQ(a.nPageAtom, 6);
    Key(a.hWnd, VK_END);
    EXPECT_TRUE(View(a)->bBackCover);
    EXPECT_EQ(a.nPageAtom, 18);
    Key(a.hWnd, VK_RIGHT);  // nothing beyond the back cover
    EXPECT_TRUE(View(a)->bBackCover);
    Key(a.hWnd, VK_HOME);  // opens at the spread shown before it closed
    EXPECT_FALSE(View(a)->bBackCover);
    EXPECT_EQ(a.nPageAtom, 18);
    Key(a.hWnd, VK_HOME);
    EXPECT_TRUE(View(a)->bFrontCover);

    // Curls: the next curl opens the closed book, then turns forward.
    Key(a.hWnd, VK_RIGHT);
    POINT next = {GetPageAreaRight(&a) - 4, GetPageAreaBottom(&a) - 4};
    View(a)->dwActivationTick = GetTickCount() - 5000;
    SendMessageW(a.hWnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(next.x, next.y));
    EXPECT_EQ(a.nPageAtom, 6);
    POINT prev = {GetPageAreaLeft(&a) + 4, GetPageAreaBottom(&a) - 4};
    SendMessageW(a.hWnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(prev.x, prev.y));
    EXPECT_EQ(a.nPageAtom, 0);
    EXPECT_EQ(a.nFocus, 5);  // the last frame of the previous spread

    // Right to left: the Right key goes back.
    a.PgngOrdr = 1;
    Key(a.hWnd, VK_NEXT);
    EXPECT_EQ(a.nPageAtom, 6);
    Key(a.hWnd, VK_RIGHT);
    EXPECT_EQ(a.nPageAtom, 0);
    a.PgngOrdr = 0;
    Close(a);
    EXPECT_EQ(a.hWnd, nullptr);
    EXPECT_EQ(a.lpView, nullptr);
    EXPECT_EQ(a.lpFrame, nullptr);  // saved and released with the window
    EXPECT_EQ(ReadFrames(shelf.Profile(0)).size(), 24u);
}

TEST(AlbumWindow, FrameAndMemoEditsAreSavedWithTheAlbum)
{
    ScratchShelf shelf(12);
    ABM_WND &a = shelf[0];
    ASSERT_EQ(OpenAlbumWindow(nullptr, &a, 1), 1);
    Key(a.hWnd, VK_RIGHT);
    Pump(30);
    SRECT before = a.lpFrame[1].rcFrame;
    RECT pic = GetFrameImageRect(&a, 1);
    POINT from = {(pic.left + pic.right) / 2, (pic.top + pic.bottom) / 2};
    Drag(a, from, POINT{from.x + 61, from.y + 43});
    EXPECT_EQ(a.lpFrame[1].rcFrame.left, before.left + 100);
    EXPECT_EQ(a.lpFrame[1].rcFrame.top, before.top + 99);
    EXPECT_EQ(a.lpFrame[1].rcFrame.right - a.lpFrame[1].rcFrame.left, before.right - before.left);

    // A move of one pixel is no move.
    SRECT still = a.lpFrame[2].rcFrame;
    pic = GetFrameImageRect(&a, 2);
    from = POINT{(pic.left + pic.right) / 2, (pic.top + pic.bottom) / 2};
    {
        // Released where it was pressed, the press is a click that opens the frame's picture.
        testing_util::BoxAnswerer boxes;
        Drag(a, from, POINT{from.x + 3, from.y}, 1);
        Drag(a, from, POINT{from.x + 1, from.y}, 1);
    }
    EXPECT_EQ(a.lpFrame[2].rcFrame.left, still.left);

    // The memo's bottom-right handle sizes it.
    SRECT memo = a.lpFrame[0].rcMemo;
    RECT m = GetFrameMemoRect(&a, 0);
    POINT corner = {m.right - 2, m.bottom - 2};
    int f = -1;
    ASSERT_EQ(HitTestFrameHandle(&a, corner, &f), 4);
    Drag(a, corner, POINT{corner.x - 61, corner.y});
    EXPECT_EQ(a.lpFrame[0].rcMemo.right, memo.right - 100);
    EXPECT_EQ(a.lpFrame[0].rcMemo.left, memo.left);

    // A picture's bottom-right size handle.
    pic = GetFrameImageRect(&a, 0);
    SRECT frame0 = a.lpFrame[0].rcFrame;
    POINT handle = {pic.right - 2, pic.bottom - 2};
    ASSERT_EQ(HitTestFrameImage(&a, handle, &f), 4);
    Drag(a, handle, POINT{handle.x + 61, handle.y});
    EXPECT_EQ(a.lpFrame[0].rcFrame.right, frame0.right + 100);

    // The rotation handle right of the top-right corner, turned against the clock.
    pic = GetFrameImageRect(&a, 0);
    POINT rot = {pic.right + 3, pic.top + 3};
    ASSERT_EQ(HitTestFrameImage(&a, rot, &f), 12);
    POINT c = {(pic.left + pic.right) / 2, (pic.top + pic.bottom) / 2};
    // A quarter turn back: from the right of the centre to above it.
    Drag(a, rot, POINT{c.x + (rot.y - c.y), c.y - (rot.x - c.x)}, 1);
    EXPECT_EQ(a.lpFrame[0].nRotation, 270);

    SRECT moved = a.lpFrame[1].rcFrame, sized = a.lpFrame[0].rcMemo;
    Close(a);
    auto frames = ReadFrames(shelf.Profile(0));
    ASSERT_EQ(frames.size(), 12u);
    EXPECT_EQ(frames[1].frame.rcFrame.left, moved.left);
    EXPECT_EQ(frames[1].frame.rcFrame.top, moved.top);
    EXPECT_EQ(frames[0].frame.rcMemo.right, sized.right);
    EXPECT_EQ(frames[0].frame.nRotation, 270);

    // Seen again after reopening.
    ASSERT_EQ(OpenAlbumWindow(nullptr, &a, 1), 1);
    EXPECT_EQ(a.lpFrame[1].rcFrame.left, moved.left);
    Close(a);
}

// A picture turned by its rotation handle keeps a thumbnail turned as it stands, so that the
// list, the shelf and the saved album show it turned too.
TEST(AlbumWindow, ATurnedPictureKeepsATurnedThumbnail)
{
    ScratchShelf shelf(6);
    ABM_WND &a = shelf[0];
    ASSERT_EQ(OpenAlbumWindow(nullptr, &a, 1), 1);
    Key(a.hWnd, VK_RIGHT);
    Pump(30);
    SIZE kept{};
    void *before = GetFrameDib(&a, 0, &kept);
    FreePtr(&before);
    ASSERT_GT(kept.cx, kept.cy);  // the 320 x 240 picture lies wide
    RECT pic = GetFrameImageRect(&a, 0);
    POINT rot = {pic.right + 3, pic.top + 3};
    int f = -1;
    ASSERT_EQ(HitTestFrameImage(&a, rot, &f), 12);
    POINT c = {(pic.left + pic.right) / 2, (pic.top + pic.bottom) / 2};
    Drag(a, rot, POINT{c.x + (rot.y - c.y), c.y - (rot.x - c.x)}, 1);
    ASSERT_EQ(a.lpFrame[0].nRotation, 270);
    void *after = GetFrameDib(&a, 0, &kept);
    FreePtr(&after);
    EXPECT_LT(kept.cx, kept.cy) << "the kept thumbnail stands upright";
    // The spread shows it upright at once, from the picture made for it.
    Pump(30);
    RECT now = GetFrameImageRect(&a, 0);
    EXPECT_LT(now.right - now.left, now.bottom - now.top);
    Close(a);
}

// A frame kept for a picture to come (or a movie, a document) has size handles but no rotation
// handles: only a picture turns.
TEST(AlbumWindow, OnlyPicturesHaveRotationHandles)
{
    ScratchShelf shelf(6);
    ABM_WND &a = shelf[0];
    ASSERT_EQ(OpenAlbumWindow(nullptr, &a, 1), 1);
    Key(a.hWnd, VK_RIGHT);
    Pump(30);
    RECT pic = GetFrameImageRect(&a, 0);
    const POINT rot = {pic.right + 3, pic.top + 3}, size = {pic.right - 2, pic.bottom - 2};
    int f = -1;
    ASSERT_EQ(HitTestFrameImage(&a, rot, &f), 12);
    a.lpFrame[0].nKind = MEDIA_KIND_RESERVED;
    EXPECT_EQ(HitTestFrameImage(&a, rot, &f), 0);
    EXPECT_EQ(HitTestFrameImage(&a, size, &f), 4);
    a.lpFrame[0].nKind = 1;
    Close(a);
}

// A press on the slider's track beside the knob turns to the spread under the press; moving the
// pointer afterwards does not drag the knob along.
TEST(AlbumWindow, APressOnTheSliderTrackChoosesOneSpread)
{
    ScratchShelf shelf(24);  // four spreads: the last spread's page is 6
    ABM_WND &a = shelf[0];
    ASSERT_EQ(OpenAlbumWindow(nullptr, &a, 1), 1);
    Key(a.hWnd, VK_RIGHT);  // from the front cover to the first spread
    Pump(30);
    ASSERT_EQ(a.nPageAtom, 0);
    const int T = GetSliderTrackWidth(&a), kw = GetSliderKnobWidth(&a), kh = GetSliderKnobHeight(&a);
    const int t0 = (GetDeskWidth(&a) - T - kw) / 2, y = GetSliderTop(&a) + kh / 2;
    const POINT press = {t0 + kw / 2 + 2 * T / 3, y};  // two thirds along: page 4
    ASSERT_EQ(HitTestPageSlider(&a, press), 101);
    Drag(a, press, POINT{t0 + kw / 2, y});
    Pump(30);
    EXPECT_EQ(a.nPageAtom, 12) << "the spread of pages 5 and 6";
    // The knob itself is dragged.
    const POINT knob = {GetSliderKnobLeft(&a) + kw / 2, y};
    ASSERT_EQ(HitTestPageSlider(&a, knob), 1);
    Drag(a, knob, POINT{t0 + kw / 2, y});
    Pump(30);
    EXPECT_EQ(a.nPageAtom, 0);
    Close(a);
}

// A frame dragged above the first one of its page becomes the first in the album's order too:
// the saved album lists the spread as it is read, and the focus stays on the moved picture.
TEST(AlbumWindow, AMovedFrameTakesItsPlaceInTheReadingOrder)
{
    ScratchShelf shelf(12);
    ABM_WND &a = shelf[0];
    ASSERT_EQ(OpenAlbumWindow(nullptr, &a, 1), 1);
    Key(a.hWnd, VK_RIGHT);
    Pump(30);
    RECT pic = GetFrameImageRect(&a, 1);
    POINT from = {(pic.left + pic.right) / 2, (pic.top + pic.bottom) / 2};
    // Up past the first frame's middle, a little to the right so that no slot takes it.
    Drag(a, from, POINT{from.x + 30, from.y - 160});
    EXPECT_STREQ(a.lpFrame[0].szFile, L"IMG_1.BMP");
    EXPECT_STREQ(a.lpFrame[1].szFile, L"IMG_0.BMP");
    EXPECT_STREQ(a.lpFrame[2].szFile, L"IMG_2.BMP");
    EXPECT_EQ(a.nFocus, 0);
    const SRECT moved = a.lpFrame[0].rcFrame;
    EXPECT_LT((moved.top + moved.bottom) / 2, (a.lpFrame[1].rcFrame.top + a.lpFrame[1].rcFrame.bottom) / 2);
    // The painter draws each picture at its own new place.
    RECT now = GetFrameImageRect(&a, 0);
    EXPECT_LT(now.top, GetFrameImageRect(&a, 1).top);
    Close(a);
    auto frames = ReadFrames(shelf.Profile(0));
    ASSERT_EQ(frames.size(), 12u);
    EXPECT_STREQ(frames[0].frame.szFile, L"IMG_1.BMP");
    EXPECT_EQ(frames[0].frame.rcFrame.top, moved.top);
    EXPECT_STREQ(frames[1].frame.szFile, L"IMG_0.BMP");
}

TEST(AlbumWindow, LostCaptureEndsADragWithTheFrameInPlace)
{
    ScratchShelf shelf(6);
    ABM_WND &a = shelf[0];
    ASSERT_EQ(OpenAlbumWindow(nullptr, &a, 1), 1);
    Key(a.hWnd, VK_RIGHT);
    Pump(30);
    SRECT before = a.lpFrame[1].rcFrame;
    RECT pic = GetFrameImageRect(&a, 1);
    POINT from = {(pic.left + pic.right) / 2, (pic.top + pic.bottom) / 2};
    View(a)->dwActivationTick = GetTickCount() - 5000;
    HWND hwnd = a.hWnd;
    for (int i = 1; i <= 3; ++i) PostMessageW(hwnd, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(from.x + 20 * i, from.y));
    // No release ever comes: another window takes the capture.
    std::thread other([hwnd] {
        Sleep(300);
        SendMessageW(hwnd, WM_CANCELMODE, 0, 0);
    });
    DWORD t0 = GetTickCount();
    SendMessageW(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(from.x, from.y));
    other.join();
    EXPECT_LT(GetTickCount() - t0, 5000u);
    EXPECT_EQ(a.lpFrame[1].rcFrame.left, before.left);
    EXPECT_EQ(GetCapture(), nullptr);
    Close(a);
}

TEST(AlbumWindow, LoaderReplacesThumbnailsWithFullPictures)
{
    ScratchShelf shelf(6);
    ABM_WND &a = shelf[0];
    // A thumbnail made while the album was closed (256 pixels wide), smaller than the frame
    // shows it at 200 %.
    const std::wstring first = shelf.Folder(0) + L"\IMG_0.BMP";
    ASSERT_TRUE(WriteTestPicture(first, 1200, 900, 0));
    SetFrameThumb(&a, 0, CreateFrameThumb(nullptr, &a, 0, first.c_str(), nullptr, nullptr));
    a.nZoom = 200;
    ASSERT_EQ(OpenAlbumWindow(nullptr, &a, 1), 1);
    Key(a.hWnd, VK_RIGHT);
    Pump(30);
    ABM_VIEW *v = View(a);
    auto width = [](const void *dib) { return dib ? static_cast<const BITMAPINFOHEADER *>(dib)->biWidth : 0; };
    int thumb = width(v->load[0].pDisplay);
    ASSERT_GT(thumb, 0);
    EXPECT_EQ(v->load[0].bNeedsLoading, 1u);
    SendMessageW(a.hWnd, WM_TIMER, ABM_TIMER_LOAD, 0);  // the load timer's expiry
    for (int i = 0; i < 200 && v->load[0].bNeedsLoading; ++i) Pump(10);
    EXPECT_EQ(v->load[0].bNeedsLoading, 0u);
    const int shown = width(v->load[0].pDisplay);
    EXPECT_GT(shown, thumb);
    // The frame's own block is made anew at the size it is drawn, and the list shows it.
    void *kept = DibFromFramePicture(a.lpFrame[0].hImage);
    EXPECT_EQ(width(kept), shown);
    FreePtr(&kept);
    EXPECT_EQ(v->load[0].pSource, a.lpFrame[0].hImage);
    // Coming back to the spread, nothing is read again.
    v->nLoadSpread = -1;
    RedrawWindow(a.hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    ASSERT_EQ(v->nLoadSpread, a.nPageAtom);
    SendMessageW(a.hWnd, WM_TIMER, ABM_TIMER_LOAD, 0);
    EXPECT_EQ(v->lpLoaderJob, nullptr) << "the spread's pictures are read again after every change of spread";
    EXPECT_EQ(v->load[0].bNeedsLoading, 0u);
    Close(a);
}

// The end of a loader pass repaints the window only when the pass replaced a picture.
TEST(AlbumWindow, ALoaderPassRepaintsOnlyWhenItReplacedAPicture)
{
    ScratchShelf shelf(6);
    ABM_WND &a = shelf[0];
    ASSERT_EQ(OpenAlbumWindow(nullptr, &a, 1), 1);
    Pump(30);
    ABM_VIEW *v = View(a);
    for (int replaced : {0, 1}) {
        StopAbmLoader(&a);
        v->bLoaderReplaced = replaced;
        auto *end = static_cast<ABM_LOADED_PICTURE *>(AllocPtr(sizeof(ABM_LOADED_PICTURE)));
        ASSERT_NE(end, nullptr);
        *end = ABM_LOADED_PICTURE{v->nLoaderGeneration, -1, -1, nullptr, nullptr, 0, nullptr};
        ValidateRect(a.hWnd, nullptr);
        SendMessageW(a.hWnd, WM_ABM_PICTURE_LOADED, 0, reinterpret_cast<LPARAM>(end));
        EXPECT_EQ(GetUpdateRect(a.hWnd, nullptr, FALSE) != FALSE, replaced != 0) << "replaced " << replaced;
    }
    Close(a);
}

// A picture whose file can no longer be read keeps the picture it shows and loses its
// "needs loading" mark: its spread is not read and painted again at every load timer.
TEST(AlbumWindow, APictureThatFailsToLoadIsNotReadAgain)
{
    ScratchShelf shelf(6);
    ABM_WND &a = shelf[0];
    a.nZoom = 200;
    ASSERT_EQ(OpenAlbumWindow(nullptr, &a, 1), 1);
    Key(a.hWnd, VK_RIGHT);
    Pump(30);
    ABM_VIEW *v = View(a);
    const void *shown = v->load[0].pDisplay;
    ASSERT_NE(shown, nullptr);
    ASSERT_EQ(v->load[0].bNeedsLoading, 1u);
    const int f = v->load[0].nFrame;
    const std::wstring file = shelf.Folder(0) + L"\\" + a.lpFrame[f].szFile;
    {
        HANDLE h = CreateFileW(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        ASSERT_NE(h, INVALID_HANDLE_VALUE);
        DWORD done = 0;
        WriteFile(h, "not a picture", 13, &done, nullptr);
        CloseHandle(h);
    }
    SendMessageW(a.hWnd, WM_TIMER, ABM_TIMER_LOAD, 0);  // the load timer's expiry
    for (int i = 0; i < 200 && v->load[0].bNeedsLoading; ++i) Pump(10);
    EXPECT_EQ(v->load[0].bNeedsLoading, 0u) << "the frame is read again at every paint";
    EXPECT_EQ(v->load[0].pDisplay, shown) << "the frame keeps the picture it showed";
    // Once the spread's other pictures are in, the next expiry has nothing left to read.
    auto waiting = [&] {
        for (int i = 0; i < GetPageFrameCount(&a, a.nPageAtom) && i < ABM_SPREAD_MAX_FRAMES; ++i)
            if (v->load[i].bNeedsLoading) return true;
        return false;
    };
    for (int i = 0; i < 300 && waiting(); ++i) Pump(10);
    SendMessageW(a.hWnd, WM_TIMER, ABM_TIMER_LOAD, 0);
    EXPECT_EQ(v->lpLoaderJob, nullptr);
    Close(a);
}

// Open, page and close in a loop while the loader runs and frame pictures change, with the
// album-animation thread reading the pictures of every shown spread: no picture may change
// while that thread is not paused.
TEST(AlbumWindow, StressOpenPageCloseWithThreads)
{
    ScratchShelf shelf(18);
    ABM_WND &a = shelf[0];
    for (int k = 0; k < a.nNum; ++k) SetFrameFlag(&a.lpFrame[k], FRMFLAG_ANIMATED, TRUE);
    SaveAlbumProfile(&a, 1, 0, 1);
    StartAlbumAnimationThread();
    long before = GetUnpausedPictureChanges();
    for (int round = 0; round < 12; ++round) {
        ASSERT_EQ(OpenAlbumWindow(nullptr, &a, 1), 1);
        for (int k = 0; k < a.nNum; ++k) SetFrameFlag(&a.lpFrame[k], FRMFLAG_ANIMATED, TRUE);
        Key(a.hWnd, VK_RIGHT);
        for (int step = 0; step < 3; ++step) {
            SendMessageW(a.hWnd, WM_TIMER, ABM_TIMER_LOAD, 0);
            Pump(5 + round % 3 * 10);
            // A frame's picture changes, as a command would change it.
            SuspendMyThread(GetAlbumAnimationThread());
            int k = a.nPageAtom + step;
            FreeFrameThumb(&a, k);
            ResumeMyThread(GetAlbumAnimationThread());
            RedrawAlbumWindow(&a, nullptr);
            Key(a.hWnd, step % 2 ? VK_PRIOR : VK_NEXT);
        }
        Close(a);
    }
    StopAlbumAnimationThread();
    EXPECT_EQ(GetUnpausedPictureChanges(), before);
}

// A profile that keeps the thumbnails of some frames only: the window opens without making the
// others, the shown spread makes its own, and the rest follow after the paints.
TEST(AlbumWindow, FramesOffTheSpreadGetThumbnailsAfterIt)
{
    ScratchShelf shelf(30);
    ABM_WND &a = shelf[0];
    for (int k = 0; k < 3; ++k) {
        wchar_t path[MAX_PATH];
        ASSERT_TRUE(GetFrameFilePath(&a, k, path));
        SetFrameThumb(&a, k, CreateFrameThumb(nullptr, &a, k, path, 0, nullptr));
    }
    ASSERT_EQ(SaveAlbumProfile(&a, TRUE, FALSE, TRUE), 1);  // closed, as on the shelf
    ASSERT_EQ(a.lpFrame, nullptr);
    ASSERT_EQ(OpenAlbumWindow(nullptr, &a, 1), 1);
    auto made = [&](int from, int to) {
        int n = 0;
        for (int k = from; k < to; ++k) n += a.lpFrame[k].hImage != nullptr;
        return n;
    };
    EXPECT_EQ(made(3, 30), 0) << "no thumbnail is made while the window opens";
    Key(a.hWnd, VK_RIGHT);
    int spread = View(a)->nFramePositions;
    ASSERT_GT(spread, 3);
    EXPECT_EQ(made(0, spread), spread);
    EXPECT_EQ(made(spread, 30), 0) << "the spread painted before any frame off it";
    for (int i = 0; i < 300 && made(0, 30) < 30; ++i) Pump(10);
    EXPECT_EQ(made(0, 30), 30);
    Close(a);
    // They are kept with the album.
    auto frames = ReadFrames(shelf.Profile(0));
    ASSERT_EQ(frames.size(), 30u);
    int kept = 0;
    for (auto &f : frames) kept += !f.thumb.empty();
    EXPECT_EQ(kept, 30);
}

TEST(AlbumWindow, DoubleClickOnAMemoOpensWhatItShows)
{
    // The drawing dialog checks the title against the character tables beside the program.
    for (const wchar_t *name : {L"unicode_list.dat", L"NeedTransformation.dat"})
        CopyFileW((testing_util::ProgramDir() + L"\\" + name).c_str(), (testing_util::TestExeFolder() + name).c_str(), FALSE);
    ScratchShelf shelf(6);
    ABM_WND &a = shelf[0];
    ASSERT_EQ(OpenAlbumWindow(nullptr, &a, 1), 1);
    Key(a.hWnd, VK_RIGHT);
    Pump(30);
    auto dblclk = [&](int k) {
        RECT m = GetFrameMemoRect(&a, k);
        SendMessageW(a.hWnd, WM_LBUTTONDBLCLK, 0, MAKELPARAM((m.left + m.right) / 2, (m.top + m.bottom) / 2));
    };

    // Photo information shown in the memos: the frame's sheet opens.
    a.XmlView = 1;
    g.bks.nPlanFlag = 1;
    {
        photoinfotest::SheetDriver d({photoinfotest::PressCancel});
        dblclk(0);
        EXPECT_TRUE(d.sawSheet);
    }
    // The memo shown: the memo editor, which still says that it is not there.
    a.XmlView = 0;
    {
        testing_util::BoxAnswerer boxes;
        dblclk(0);
        EXPECT_EQ(boxes.Finish().size(), 1u);
    }
    // A reference drawing's information file opens the drawing's own dialog on it, not the
    // photo sheet; an empty frame in viewer mode opens nothing.
    wchar_t photo[MAX_PATH], xml[MAX_PATH];
    ASSERT_TRUE(GetFrameXmlPath(&a, 0, photo) && GetFrameXmlPath(&a, 1, xml));
    ASSERT_TRUE(KXCreateXmlInfo(photo, a.lpFrame[0].szFile));
    ASSERT_TRUE(KXSankouzuSet(photo, a.lpFrame[0].szFile, xml, a.lpFrame[1].szFile));
    ASSERT_TRUE(KXSankouzuInfSet(xml, L"配筋図", L""));
    ASSERT_EQ(KXxmCheck(xml), 2);
    a.XmlView = 1;
    a.lpFrame[2].szFile[0] = 0;
    FreeFrameThumb(&a, 2);
    {
        std::wstring shown;
        photoinfotest::SheetDriver d({photoinfotest::PressCancel});
        {
            photoinfotest::DialogScript script({{[&](HWND dlg) {
                wchar_t t[64] = {};
                GetDlgItemTextW(dlg, 31473, t, 64);
                shown = t;
                photoinfotest::DialogScript::SetText(dlg, 31473, L"配筋図２");
                photoinfotest::DialogScript::Press(dlg, IDOK);
            }}});
            dblclk(1);
            EXPECT_EQ(script.Done(), 1u);
        }
        EXPECT_FALSE(d.sawSheet);
        EXPECT_EQ(shown, L"配筋図");
        wchar_t title[2560] = {}, reserve[2560] = {};
        KXSankouzuInfGet(xml, title, reserve);
        EXPECT_STREQ(title, L"配筋図２");
    }
    g.bViewer = 1;
    {
        testing_util::BoxAnswerer boxes;
        photoinfotest::SheetDriver d({photoinfotest::PressCancel});
        dblclk(2);
        Pump(50);
        EXPECT_FALSE(d.sawSheet);
        EXPECT_EQ(boxes.Finish().size(), 0u);
    }
    g.bViewer = 0;
    g.bks.nPlanFlag = 0;
    Close(a);
}

// Delete over an empty focused frame removes it without a question; over a picture it asks,
// and No keeps the picture; outside the frames it does nothing. The focus makes the album the
// bookshelf's current one, and Esc closes the window.
TEST(AlbumWindow, DeleteFocusAndEscapeKeys)
{
    ScratchShelf shelf(12);
    ABM_WND &a = shelf[0];
    // The pointer goes back where it was: a window opened under it would take a hover focus.
    POINT before;
    GetCursorPos(&before);
    struct Restore {
        POINT p;
        ~Restore() { SetCursorPos(p.x, p.y); }
    } restore{before};
    ASSERT_EQ(OpenAlbumWindow(nullptr, &a, 1), 1);
    Key(a.hWnd, VK_RIGHT);
    Pump(30);
    auto pointAt = [&](int k) {
        RECT r = GetFrameImageRect(&a, k);
        POINT p = {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
        ClientToScreen(a.hWnd, &p);
        SetCursorPos(p.x, p.y);
    };
    a.lpFrame[2].szFile[0] = 0;
    FreeFrameThumb(&a, 2);
    int frames = a.nNum;
    std::wstring third = a.lpFrame[3].szFile;
    {
        testing_util::BoxAnswerer boxes(32766);  // the deletion question's "キャンセル"
        // Outside the frames: nothing.
        POINT desk = {2, 2};
        ClientToScreen(a.hWnd, &desk);
        SetCursorPos(desk.x, desk.y);
        a.nFocus = 2;
        Key(a.hWnd, VK_DELETE);
        EXPECT_EQ(std::wstring(a.lpFrame[3].szFile), third);
        // The empty focused frame goes; the frames behind it move up.
        pointAt(1);
        Key(a.hWnd, VK_DELETE);
        EXPECT_EQ(std::wstring(a.lpFrame[2].szFile), third);
        EXPECT_LE(a.nNum, frames);
        EXPECT_EQ(boxes.Seen(), 0);
        // A picture: the question, answered No.
        a.nFocus = 1;
        Key(a.hWnd, VK_DELETE);
        EXPECT_EQ(boxes.Finish().size(), 1u);
        EXPECT_STREQ(a.lpFrame[1].szFile, L"IMG_1.BMP");
    }
    g.bks.nFocusAbm = 5;
    SendMessageW(a.hWnd, WM_SETFOCUS, 0, 0);
    EXPECT_EQ(g.bks.nFocusAbm, 0);
    Key(a.hWnd, VK_ESCAPE);
    Pump(50);
    EXPECT_EQ(a.hWnd, nullptr);
}

// Five pictures dropped on the closed book of a full album: one spread more, filled from its
// first frame, and the book opens there. Two pictures on a reserved frame are refused; a drop
// on an album paging right to left keeps its point mirrored.
TEST(AlbumWindow, DropsOnTheClosedBookAndOnAReservedFrame)
{
    ScratchShelf shelf(6);
    ABM_WND &a = shelf[0];
    OutsideTempDir source{L"abmdrop_src"};  // outside the program's own folders
    std::vector<std::wstring> pictures;
    for (int i = 0; i < 5; ++i) {
        pictures.push_back(source.path + L"\\drop_" + std::to_wstring(i) + L".bmp");
        ASSERT_TRUE(WriteTestPicture(pictures.back(), 64, 48, 20 + i));
    }
    ASSERT_EQ(OpenAlbumWindow(nullptr, &a, 1), 1);
    ASSERT_TRUE(View(a)->bFrontCover);
    ASSERT_EQ(a.nNum, 6);
    SendMessageW(a.hWnd, WM_DROPFILES, WPARAM(MakeDrop(pictures, POINT{50, 50})), 0);
    EXPECT_EQ(a.nNum, 12);
    EXPECT_FALSE(View(a)->bFrontCover);
    EXPECT_EQ(a.nPageAtom, 6);
    for (int k = 6; k < 11; ++k) EXPECT_NE(a.lpFrame[k].szFile[0], 0) << k;
    EXPECT_EQ(a.lpFrame[11].szFile[0], 0);

    // Two pictures on a reserved frame: message 1652, nothing taken.
    a.lpFrame[11].nKind = 4108;
    RECT r = GetFrameImageRect(&a, 11);
    POINT on = {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    ASSERT_EQ(HitTestFrame(&a, on, nullptr), 11);
    EXPECT_EQ(a.lpFrame[11].szFile[0], 0);
    {
        testing_util::BoxAnswerer boxes;
        SendMessageW(a.hWnd, WM_DROPFILES, WPARAM(MakeDrop({pictures[0], pictures[1]}, on)), 0);
        auto texts = boxes.Finish();
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_NE(texts[0].find(L"予約フレームに複数画像"), std::wstring::npos);
    }
    EXPECT_EQ(a.lpFrame[11].szFile[0], 0);
    EXPECT_EQ(a.nNum, 12);

    // Paging right to left, a picture dropped on a frame of the left page goes into a new
    // frame made there, on the left page.
    a.PgngOrdr = 1;
    SetFramePositions(&a);
    const POINT drop = {100, 60};
    SendMessageW(a.hWnd, WM_DROPFILES, WPARAM(MakeDrop({pictures[2]}, drop)), 0);
    int landed = -1;
    for (int k = a.nPageAtom; k < a.nNum; ++k)
        if (!_wcsnicmp(a.lpFrame[k].szFile, L"drop_2", 6) && GetPageTopFrame(&a, k) == a.nPageAtom) landed = k;
    ASSERT_GE(landed, 0) << "on the shown spread";
    SetFramePositions(&a);
    const RECT box = GetFrameImageRect(&a, landed);
    EXPECT_LT((box.left + box.right) / 2, GetPageWidth(&a) / 2)
        << box.left << "," << box.top << "," << box.right << "," << box.bottom;
    a.PgngOrdr = 0;
    Close(a);
}

// A single memo or sound file dropped on a frame is attached to it, not put into a frame of its
// own; dropped beside the frames a memo is refused with a message; a bookshelf design pack is
// installed, not inserted; any other single file goes into the frame under the point.
TEST(AlbumWindow, SingleFilesDroppedOnAFrameAttachToIt)
{
    ScratchShelf shelf(6);
    ABM_WND &a = shelf[0];
    testing_util::ScratchDir source{L"abmdrop_att"};
    const std::wstring memo = source.path + L"\\note.txt", sound = source.path + L"\\voice.wav",
                       picture = source.path + L"\\extra.bmp";
    {
        HANDLE f = CreateFileW(memo.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        const char text[] = "\xEF\xBB\xBF" "床掘り 深さ1.2m";
        DWORD n = 0;
        WriteFile(f, text, DWORD(sizeof text - 1), &n, nullptr);
        CloseHandle(f);
    }
    {
        // A short silent PCM wave.
        HANDLE f = CreateFileW(sound.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        const unsigned char wav[] = {'R', 'I', 'F', 'F', 40, 0, 0, 0, 'W', 'A', 'V', 'E', 'f', 'm', 't', ' ', 16, 0, 0, 0, 1, 0, 1, 0,
                                     0x40, 0x1F, 0, 0, 0x40, 0x1F, 0, 0, 1, 0, 8, 0, 'd', 'a', 't', 'a', 4, 0, 0, 0, 128, 128, 128, 128};
        DWORD n = 0;
        WriteFile(f, wav, sizeof wav, &n, nullptr);
        CloseHandle(f);
    }
    ASSERT_TRUE(WriteTestPicture(picture, 64, 48, 3));
    // Frame 5 is empty.
    DeleteFileW((shelf.Folder(0) + L"\\IMG_5.BMP").c_str());
    a.lpFrame[5].szFile[0] = 0;
    a.lpFrame[5].nKind = 0;
    ASSERT_EQ(OpenAlbumWindow(nullptr, &a, 1), 1);
    Key(a.hWnd, VK_RIGHT);
    Pump(20);
    auto centre = [&](int k) {
        RECT r = GetFrameImageRect(&a, k);
        return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    };
    const int pictures = [&] {
        int n = 0;
        for (int k = 0; k < a.nNum; ++k) n += a.lpFrame[k].szFile[0] != 0;
        return n;
    }();
    SendMessageW(a.hWnd, WM_DROPFILES, WPARAM(MakeDrop({memo}, centre(1))), 0);
    EXPECT_TRUE(HasFrameMemo(&a, 1)) << "the memo went to frame 1";
    wchar_t txt[MAX_PATH];
    ASSERT_TRUE(GetFrameTxtPath(&a, 1, txt));
    EXPECT_NE(GetFileAttributesW(txt), INVALID_FILE_ATTRIBUTES);
    SendMessageW(a.hWnd, WM_DROPFILES, WPARAM(MakeDrop({sound}, centre(2))), 0);
    EXPECT_TRUE(GetFrameFlag(&a.lpFrame[2], FRMFLAG_SOUND));
    int now = 0;
    for (int k = 0; k < a.nNum; ++k) now += a.lpFrame[k].szFile[0] != 0;
    EXPECT_EQ(now, pictures) << "no attachment became a picture of its own";
    // Beside the frames a memo has nowhere to go.
    {
        testing_util::BoxAnswerer boxes;
        SendMessageW(a.hWnd, WM_DROPFILES, WPARAM(MakeDrop({memo}, POINT{GetPageAreaLeft(&a) + 2, GetPageAreaTop(&a) + 2})), 0);
        auto texts = boxes.Finish();
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_NE(texts[0].find(L"縮小画像の上に落としてください"), std::wstring::npos);
    }
    // A bookshelf design pack alone is installed (or declined), never put into a frame.
    const std::wstring pack = source.path + L"\\RESBKS.GPT";
    ASSERT_TRUE(CopyFileW((testing_util::ProgramDir() + L"\\RESBKS.GPT").c_str(), pack.c_str(), FALSE));
    {
        testing_util::BoxAnswerer boxes(IDNO);
        SendMessageW(a.hWnd, WM_DROPFILES, WPARAM(MakeDrop({pack}, centre(0))), 0);
    }
    now = 0;
    for (int k = 0; k < a.nNum; ++k) now += a.lpFrame[k].szFile[0] != 0;
    EXPECT_EQ(now, pictures);
    // A placeholder file of no album is no picture.
    const std::wstring stray = source.path + L"\\stray.TPI";
    ASSERT_TRUE(CreateReserveImageFile(stray.c_str()));
    SendMessageW(a.hWnd, WM_DROPFILES, WPARAM(MakeDrop({stray}, centre(0))), 0);
    now = 0;
    for (int k = 0; k < a.nNum; ++k) now += a.lpFrame[k].szFile[0] != 0;
    EXPECT_EQ(now, pictures);
    // Any other single file still goes into the frame under the point.
    SendMessageW(a.hWnd, WM_DROPFILES, WPARAM(MakeDrop({picture}, centre(0))), 0);
    now = 0;
    for (int k = 0; k < a.nNum; ++k) now += a.lpFrame[k].szFile[0] != 0;
    EXPECT_EQ(now, pictures + 1);
    Close(a);
}

// A press on the focus mark shows the window's reduced system menu: no Move, Size or Maximise.
TEST(AlbumWindow, FocusMarkShowsTheReducedSystemMenu)
{
    ScratchShelf shelf(6);
    ABM_WND &a = shelf[0];
    ASSERT_EQ(OpenAlbumWindow(nullptr, &a, 1), 1);
    POINT mark = {(GetFocusMarkLeft(&a) + GetFocusMarkRight(&a)) / 2, (GetFocusMarkTop(&a) + GetFocusMarkBottom(&a)) / 2};
    ASSERT_TRUE(IsPointOnFocusMark(&a, mark));
    static bool s_shown, s_othersShut;
    s_shown = s_othersShut = false;
    UINT_PTR timer = SetTimer(nullptr, 0, 150, [](HWND, UINT, UINT_PTR, DWORD) {
        s_shown = FindWindowW(L"#32768", nullptr) != nullptr;
        // The program's own pop-up menus are refused while it is up.
        s_othersShut = IsAbmSysMenuTracking() != 0;
        EndMenu();
    });
    View(a)->dwActivationTick = GetTickCount() - 5000;
    SendMessageW(a.hWnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(mark.x, mark.y));
    KillTimer(nullptr, timer);
    EXPECT_TRUE(s_shown);
    EXPECT_TRUE(s_othersShut);
    EXPECT_EQ(IsAbmSysMenuTracking(), 0);
    HMENU sys = GetSystemMenu(a.hWnd, FALSE);
    for (UINT item : {SC_MOVE, SC_SIZE, SC_MAXIMIZE}) EXPECT_EQ(GetMenuState(sys, item, MF_BYCOMMAND), UINT(-1)) << item;
    EXPECT_NE(GetMenuState(sys, SC_CLOSE, MF_BYCOMMAND), UINT(-1));
    EXPECT_EQ(GetMenuState(sys, SC_RESTORE, MF_BYCOMMAND) & MF_GRAYED, 0u);
    Close(a);
}

// A frame drag out lists the focused picture and the selected ones in frame order; Ctrl adds
// each picture's existing companions; a memo drag lists memo files, and nothing when a frame
// has none. When timer 11 comes, the frames whose listed files are gone are taken out, but not
// a frame on removable media nor one whose file is still there.
TEST(AlbumWindow, FramesDraggedOutAsFiles)
{
    ScratchShelf shelf(6);
    ABM_WND &a = shelf[0];
    ASSERT_EQ(OpenAlbumWindow(nullptr, &a, 1), 1);
    Pump(30);
    auto file = [&](int k) { wchar_t p[MAX_PATH] = {}; GetFrameFilePath(&a, k, p); return std::wstring(p); };
    auto memo = [&](int k) { wchar_t p[MAX_PATH] = {}; GetFrameTxtPath(&a, k, p); return std::wstring(p); };
    auto write = [](const std::wstring &p) {
        HANDLE h = CreateFileW(p.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        DWORD n = 0;
        WriteFile(h, "memo", 4, &n, nullptr);
        CloseHandle(h);
    };
    a.nFocus = 3;
    a.lpSelFrame = static_cast<int *>(AllocPtr(sizeof(int) * 2));
    a.lpSelFrame[a.nSelFrame++] = 1;
    a.lpSelFrame[a.nSelFrame++] = 3;
    SetFrameFlag(&a.lpFrame[3], FRMFLAG_MEMO, TRUE);
    write(memo(3));
    a.XmlView = 0;
    using List = std::vector<std::wstring>;
    EXPECT_EQ(BuildFrameDragList(&a, 0, 0), (List{file(1), file(3)}));
    EXPECT_EQ(BuildFrameDragList(&a, 0, 1), (List{file(1), file(3), memo(3)}));
    EXPECT_EQ(BuildFrameDragList(&a, 1, 0), List{});
    write(memo(1));
    EXPECT_EQ(BuildFrameDragList(&a, 1, 0), (List{memo(1), memo(3)}));
    // An empty memo is no memo; in the photo-information view a drawing's information is none.
    auto xml = [&](int k) { wchar_t p[MAX_PATH] = {}; GetFrameXmlPath(&a, k, p); return std::wstring(p); };
    auto writeXml = [](const std::wstring &p, const wchar_t *root) {
        std::wstring text = L"\xFEFF<?xml version=\"1.0\" encoding=\"unicode\"?><" + std::wstring(root) + L"></" + root + L">";
        HANDLE h = CreateFileW(p.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        DWORD n = 0;
        WriteFile(h, text.data(), DWORD(text.size() * sizeof(wchar_t)), &n, nullptr);
        CloseHandle(h);
    };
    CloseHandle(CreateFileW(memo(1).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
    EXPECT_EQ(BuildFrameDragList(&a, 1, 0), List{}) << "an empty memo was dragged out";
    write(memo(1));
    a.XmlView = 1;
    writeXml(xml(1), L"写真情報");
    writeXml(xml(3), L"参考図情報");
    EXPECT_EQ(BuildFrameDragList(&a, 1, 0), List{}) << "a drawing's information was dragged out as photo information";
    writeXml(xml(3), L"写真情報");
    EXPECT_EQ(BuildFrameDragList(&a, 1, 0), (List{xml(1), xml(3)}));
    a.XmlView = 0;
    FreePtr(&a.lpSelFrame);
    a.nSelFrame = 0;
    a.nFocus = -1;
    EXPECT_EQ(BuildFrameDragList(&a, 0, 0), List{});

    // The drop moved pictures 1 and 4 away; 4 lies on removable media, 2 is still there.
    ABM_VIEW *v = GetAbmView(&a);
    ASSERT_NE(v, nullptr);
    List listed = {file(1), file(2), file(4)};
    v->lpDragFiles = static_cast<wchar_t(*)[MAX_PATH]>(AllocPtr(listed.size() * sizeof(wchar_t[MAX_PATH])));
    for (size_t i = 0; i < listed.size(); ++i) lstrcpynW(v->lpDragFiles[i], listed[i].c_str(), MAX_PATH);
    v->nDragFiles = int(listed.size());
    a.lpFrame[4].dwMediaId = 7;
    // Frame 1's memo and photo information were not dragged: they stay in the album folder.
    const std::wstring memo1 = memo(1), xml1 = shelf.Folder(0) + L"\\IMG_1.XML";
    write(xml1);
    ASSERT_TRUE(DeleteFileW(listed[0].c_str()));
    ASSERT_TRUE(DeleteFileW(listed[2].c_str()));
    SendMessageW(a.hWnd, WM_TIMER, ABM_TIMER_MOVED_FRAMES, 0);
    EXPECT_NE(GetFileAttributesW(memo1.c_str()), INVALID_FILE_ATTRIBUTES) << "the memo is kept";
    EXPECT_NE(GetFileAttributesW(xml1.c_str()), INVALID_FILE_ATTRIBUTES) << "the photo information is kept";
    auto holds = [&](const wchar_t *name) {
        for (int k = 0; k < a.nNum; ++k)
            if (!lstrcmpiW(a.lpFrame[k].szFile, name)) return true;
        return false;
    };
    EXPECT_FALSE(holds(L"IMG_1.BMP"));
    EXPECT_TRUE(holds(L"IMG_2.BMP"));
    EXPECT_TRUE(holds(L"IMG_4.BMP"));
    EXPECT_EQ(v->lpDragFiles, nullptr);
    a.lpFrame[4].dwMediaId = 0;
}

// A frame of a fixed layout does not move under a drag: its file goes out at once. A memo
// dragged off the page gives up its move and its text goes out.
TEST(AlbumWindow, DragsOutOfFixedFramesAndOffThePage)
{
    ScratchShelf shelf(6);
    ABM_WND &a = shelf[0];
    ASSERT_EQ(OpenAlbumWindow(nullptr, &a, 1), 1);
    Key(a.hWnd, VK_RIGHT);
    Pump(30);
    ABM_VIEW *v = View(a);
    auto dragged = [&] {
        std::vector<std::wstring> files;
        for (int i = 0; v->lpDragFiles && i < v->nDragFiles; ++i) files.push_back(v->lpDragFiles[i]);
        KillTimer(a.hWnd, ABM_TIMER_MOVED_FRAMES);
        FreeFrameDragList(&a);
        return files;
    };
    wchar_t file1[MAX_PATH], memo0[MAX_PATH];
    GetFrameFilePath(&a, 1, file1);
    GetFrameTxtPath(&a, 0, memo0);
    a.FixThumb = 1;
    const SRECT before = a.lpFrame[1].rcFrame;
    RECT pic = GetFrameImageRect(&a, 1);
    POINT from = {(pic.left + pic.right) / 2, (pic.top + pic.bottom) / 2};
    Drag(a, from, POINT{from.x + 40, from.y + 20});
    // The drag out took the pointer from the first move on; what the test had queued after it is
    // not the user's any more.
    for (MSG msg; PeekMessageW(&msg, a.hWnd, WM_MOUSEFIRST, WM_MOUSELAST, PM_REMOVE);) {
    }
    EXPECT_EQ(a.lpFrame[1].rcFrame.left, before.left);
    EXPECT_EQ(dragged(), std::vector<std::wstring>{file1});
    a.FixThumb = 0;

    HANDLE h = CreateFileW(memo0, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD n = 0;
    WriteFile(h, "memo", 4, &n, nullptr);
    CloseHandle(h);
    SetFrameFlag(&a.lpFrame[0], FRMFLAG_MEMO, TRUE);
    a.XmlView = 0;
    const SRECT memo = a.lpFrame[0].rcMemo;
    RECT m = GetFrameMemoRect(&a, 0);
    from = POINT{(m.left + m.right) / 2, (m.top + m.bottom) / 2};
    Drag(a, from, POINT{from.x, GetPageAreaTop(&a) - 5});
    EXPECT_EQ(a.lpFrame[0].rcMemo.top, memo.top);
    EXPECT_EQ(dragged(), std::vector<std::wstring>{memo0});
    Close(a);
}

// Dragging a corner zooms the window by the distance the pointer went, the opposite corner
// staying where it was; the zoom keeps to 50 ... 500.
TEST(AlbumWindow, CornerDragsZoomTheWindow)
{
    ScratchShelf shelf(6);
    ABM_WND &a = shelf[0];
    ASSERT_EQ(OpenAlbumWindow(nullptr, &a, 1), 1);
    Key(a.hWnd, VK_RIGHT);
    Pump(30);
    // The bottom-right corner dragged until the window is `width` wide.
    auto dragCorner = [&](int width, bool diagonal, int zoom) {
        RECT r0;
        GetWindowRect(a.hWnd, &r0);
        const int W0 = r0.right - r0.left, H0 = r0.bottom - r0.top;
        const POINT press = {W0 - 2, H0 - 2};
        const int dx = width - W0, dy = diagonal ? dx : 0;
        Drag(a, press, POINT{press.x + dx, press.y + dy}, 1);
        EXPECT_EQ(a.nZoom, zoom) << width;
        RECT r;
        GetWindowRect(a.hWnd, &r);
        EXPECT_EQ(r.left, r0.left) << width;
        EXPECT_EQ(r.top, r0.top) << width;
        EXPECT_EQ(r.right - r.left, GetPageWidth(&a)) << width;
        EXPECT_FALSE(View(a)->bPaintSuspended);
    };
    dragCorner(960, false, 150);
    dragCorner(200, true, 50);
    dragCorner(640, false, 100);
    // The top-left corner keeps the bottom-right one in place.
    RECT r0;
    GetWindowRect(a.hWnd, &r0);
    Drag(a, POINT{2, 2}, POINT{2 - 320, 2 - 320}, 1);
    EXPECT_EQ(a.nZoom, 150);
    RECT r;
    GetWindowRect(a.hWnd, &r);
    EXPECT_EQ(r.right, r0.right);
    EXPECT_EQ(r.bottom, r0.bottom);
    dragCorner(4000, false, 500);
    Close(a);
}

// The loader reads a spread's picture again when its kept picture is drawn 3 % larger or
// smaller; a movie frame keeps the picture it has.
TEST(AlbumWindow, TheLoaderRereadsPicturesButNotMovies)
{
    ScratchShelf shelf(6);
    ABM_WND &a = shelf[0];
    ASSERT_EQ(OpenAlbumWindow(nullptr, &a, 1), 1);
    Key(a.hWnd, VK_RIGHT);
    Pump(100);
    ABM_VIEW *v = GetAbmView(&a);
    ASSERT_NE(v, nullptr);
    ASSERT_EQ(v->nLoadSpread, a.nPageAtom);
    auto tryLoad = [&]() {
        StopAbmLoader(&a);
        ABM_LOAD_ENTRY &e = v->load[0];
        // The frame keeps a picture far smaller than its box.
        ABM_FRAME &kept = a.lpFrame[e.nFrame];
        if (kept.hImage != ABM_THUMB_IN_FILE) FreePtr(&kept.hImage);
        kept.hImage = CreateDib(10, 10, 24, RGB(50, 50, 50));
        e.bNeedsLoading = 1;
        StartAbmLoader(&a);
        bool waiting = e.bNeedsLoading != 0;
        StopAbmLoader(&a);
        return waiting;
    };
    EXPECT_TRUE(tryLoad());
    int f = v->load[0].nFrame;
    ASSERT_TRUE(CopyFileW((shelf.Folder(0) + L"\\" + a.lpFrame[f].szFile).c_str(),
                          (shelf.Folder(0) + L"\\CLIP.AVI").c_str(), FALSE));
    wcscpy(a.lpFrame[f].szFile, L"CLIP.AVI");
    EXPECT_FALSE(tryLoad());
    SendMessageW(a.hWnd, WM_CLOSE, 0, 0);
    Pump(20);
}

namespace {

// The Box transfer stand-in put into a scratch program folder, with the cloud copy of album n
// in its "store\n".
struct BoxStandIn {
    testing_util::ScratchDir install{L"open_box"};
    std::wstring keptInstall = g.szInstallDir;
    BoxStandIn()
    {
        wchar_t self[MAX_PATH];
        GetModuleFileNameW(nullptr, self, MAX_PATH);
        std::wstring dir = self;
        dir = dir.substr(0, dir.rfind(L'\\'));
        EXPECT_TRUE(CopyFileW((dir + L"\\cloventa_stand_in.exe").c_str(), (install.path + L"\\Cloventa.exe").c_str(), FALSE));
        wcscpy(g.szInstallDir, install.path.c_str());
        g.bks.nSyncType = BKS_SYNC_BOXWEB;
        g.bks.nSyncFolder = 1;
    }
    ~BoxStandIn()
    {
        g.bks.nSyncType = 0;
        g.bks.nSyncFolder = 0;
        wcscpy(g.szInstallDir, keptInstall.c_str());
    }
    // The cloud's copy of an album folder: its files as they are now, and one more.
    void Store(const std::wstring &folder, int n, const wchar_t *extra)
    {
        const std::wstring store = install.path + L"\\store", to = store + L"\\" + std::to_wstring(n);
        CreateDirectoryW(store.c_str(), nullptr);
        CreateDirectoryW(to.c_str(), nullptr);
        WIN32_FIND_DATAW fd;
        HANDLE h = FindFirstFileW((folder + L"\\*").c_str(), &fd);
        ASSERT_NE(h, INVALID_HANDLE_VALUE);
        do {
            if (!(fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
                CopyFileW((folder + L"\\" + fd.cFileName).c_str(), (to + L"\\" + fd.cFileName).c_str(), FALSE);
        } while (FindNextFileW(h, &fd));
        FindClose(h);
        HANDLE f = CreateFileW((to + L"\\" + extra).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        ASSERT_NE(f, INVALID_HANDLE_VALUE);
        CloseHandle(f);
    }
    std::string Calls() const
    {
        HANDLE h = CreateFileW((install.path + L"\\calls.txt").c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
        if (h == INVALID_HANDLE_VALUE) return {};
        char buf[4096] = {};
        DWORD n = 0;
        ReadFile(h, buf, sizeof buf - 1, &n, nullptr);
        CloseHandle(h);
        return std::string(buf, n);
    }
};

} // namespace

// On a Box bookshelf an album is brought down from the cloud before its window reads it, so the
// window shows the album as the other computers left it.
TEST(AlbumWindow, ABoxBookshelfsAlbumComesDownBeforeItOpens)
{
    ScratchShelf shelf(2, 2);
    ABM_WND &a = shelf[0];
    ASSERT_TRUE(SaveAlbumProfile(&a, 1, 0, 1));  // the frames leave memory: the window reads them
    BoxStandIn box;
    box.Store(shelf.Folder(0), 0, L"CLOUD.TXT");
    ASSERT_EQ(OpenAlbumWindow(nullptr, &a, 1), 1);
    ASSERT_NE(a.hWnd, nullptr);
    EXPECT_NE(GetFileAttributesW((shelf.Folder(0) + L"\\CLOUD.TXT").c_str()), INVALID_FILE_ATTRIBUTES)
        << "the folder is the cloud's copy";
    const std::string calls = box.Calls();
    const size_t down = calls.find("/download");
    ASSERT_NE(down, std::string::npos) << calls;
    EXPECT_NE(calls.find("\"/0\"", down), std::string::npos) << "album 0: " << calls;
    ASSERT_NE(a.lpFrame, nullptr);
    EXPECT_STREQ(a.lpFrame[1].szFile, L"IMG_1.BMP") << "its frames read after the download";
    Close(a);
}

// A download that fails opens nothing, keeps the local folder as it was and leaves the
// bookshelf (the choice of a bookshelf, cancelled here).
TEST(AlbumWindow, ABoxAlbumThatCannotComeDownDoesNotOpen)
{
    ScratchShelf shelf(2, 2);
    ABM_WND &a = shelf[0];
    ASSERT_TRUE(SaveAlbumProfile(&a, 1, 0, 1));
    BoxStandIn box;
    {
        HANDLE f = CreateFileW((box.install.path + L"\\results.txt").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        ASSERT_NE(f, INVALID_HANDLE_VALUE);
        DWORD n = 0;
        WriteFile(f, "-5\n", 3, &n, nullptr);
        CloseHandle(f);
    }
    int answer = -1;
    {
        testing_util::BoxAnswerer boxes(IDCANCEL);  // the Box message, then no bookshelf chosen
        answer = OpenAlbumWindow(nullptr, &a, 1);
        EXPECT_GE(boxes.Seen(), 1) << "the Box program's failure is told";
    }
    EXPECT_EQ(answer, 0);
    EXPECT_EQ(a.hWnd, nullptr);
    EXPECT_NE(GetFileAttributesW((shelf.Folder(0) + L"\\MMalbum").c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_NE(GetFileAttributesW((shelf.Folder(0) + L"\\IMG_1.BMP").c_str()), INVALID_FILE_ATTRIBUTES);
}

// The mark on a digital-book album's closed front cover asks before it opens the site; other
// albums, and an open book, have no mark to press.
TEST(AlbumWindow, TheCoverMarkAsksBeforeOpeningTheSite)
{
    ScratchShelf shelf(6);
    ABM_WND &a = shelf[0];
    ASSERT_EQ(OpenAlbumWindow(nullptr, &a, 1), 1);
    ASSERT_TRUE(View(a)->bFrontCover);
    a.nAbmKind = 1;
    POINT mark = {(GetCoverMarkLeft(&a) + GetCoverMarkRight(&a)) / 2, (GetCoverMarkTop(&a) + GetCoverMarkBottom(&a)) / 2};
    EXPECT_TRUE(IsPointOnCoverMark(&a, mark));
    EXPECT_FALSE(IsPointOnCoverMark(&a, POINT{GetCoverMarkRight(&a), mark.y}));
    {
        // The mark is the skin's picture, not a plate of one colour.
        const int w = GetDeskWidth(&a), h = GetDeskHeight(&a);
        HDC screen = GetDC(nullptr);
        HDC mem = CreateCompatibleDC(screen);
        HBITMAP bmp = CreateCompatibleBitmap(screen, w, h);
        ReleaseDC(nullptr, screen);
        HGDIOBJ old = SelectObject(mem, bmp);
        DrawFrontCover(mem, &a);
        std::set<COLORREF> colours;
        for (int y = GetCoverMarkTop(&a); y < GetCoverMarkBottom(&a); ++y)
            for (int x = GetCoverMarkLeft(&a); x < GetCoverMarkRight(&a); ++x) colours.insert(GetPixel(mem, x, y));
        SelectObject(mem, old);
        DeleteObject(bmp);
        DeleteDC(mem);
        EXPECT_GE(colours.size(), 3u) << "the cover mark shows its picture";
    }
    {
        testing_util::BoxAnswerer boxes(IDNO);
        View(a)->dwActivationTick = GetTickCount() - 5000;
        SendMessageW(a.hWnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(mark.x, mark.y));
        std::vector<std::wstring> texts = boxes.Finish();
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_NE(texts[0].find(L"オフィシャルサイト"), std::wstring::npos) << texts[0];
    }
    EXPECT_TRUE(View(a)->bFrontCover);
    a.nAbmKind = 0;
    EXPECT_FALSE(IsPointOnCoverMark(&a, mark));
    a.nAbmKind = 1;
    Key(a.hWnd, VK_RIGHT);
    EXPECT_FALSE(IsPointOnCoverMark(&a, mark));
    a.nAbmKind = 0;
    Close(a);
}

// The horizontal scroll bar moves half a frame width a line and a frame width a page, the
// thumb to its point, always within its range.
TEST(AlbumWindow, HorizontalScrollSteps)
{
    ScratchShelf shelf(6);
    ABM_WND &a = shelf[0];
    ASSERT_EQ(OpenAlbumWindow(nullptr, &a, 1), 1);
    SetScrollRange(a.hWnd, SB_HORZ, 0, 1000, FALSE);
    SetScrollPos(a.hWnd, SB_HORZ, 0, FALSE);
    int w = GetFrameWidth(&a, 0);
    ASSERT_GT(w, 10);
    struct Step {
        WPARAM code;
        int want;
    } steps[] = {
        {SB_LINERIGHT, w / 2},
        {SB_PAGERIGHT, w / 2 + w},
        {SB_LINELEFT, w},
        {MAKEWPARAM(SB_THUMBTRACK, 5000), 1000},
        {SB_PAGERIGHT, 1000},
        {MAKEWPARAM(SB_THUMBPOSITION, 300), 300},
        {SB_PAGELEFT, 300 - w > 0 ? 300 - w : 0},
        {MAKEWPARAM(SB_THUMBTRACK, 0), 0},
        {SB_LINELEFT, 0},
    };
    for (const Step &s : steps) {
        SendMessageW(a.hWnd, WM_HSCROLL, s.code, 0);
        EXPECT_EQ(GetScrollPos(a.hWnd, SB_HORZ), s.want) << LOWORD(s.code);
    }
    Close(a);
}

// A picture handed over in a global atom goes into the shown spread and its file is deleted;
// an album of another kind takes nothing, and the atom is gone either way.
TEST(AlbumWindow, AFileHandedOverInAnAtom)
{
    ScratchShelf shelf(6);
    ABM_WND &a = shelf[0];
    testing_util::ScratchDir source{L"abmatom_src"};
    ASSERT_EQ(OpenAlbumWindow(nullptr, &a, 1), 1);
    Key(a.hWnd, VK_RIGHT);
    Pump(30);
    auto handOver = [&](const std::wstring &name) {
        std::wstring p = source.path + L"\\" + name;
        EXPECT_TRUE(WriteTestPicture(p, 64, 48, 50));
        ATOM atom = GlobalAddAtomW(p.c_str());
        SendMessageW(a.hWnd, WM_ABM_ADD_FILE_ATOM, 0, atom);
        EXPECT_EQ(GlobalFindAtomW(p.c_str()), 0);
        return p;
    };
    a.nAbmKind = 1;
    std::wstring refused = handOver(L"refused.bmp");
    a.nAbmKind = 0;
    EXPECT_STREQ(a.lpFrame[a.nPageAtom].szFile, L"IMG_0.BMP");
    EXPECT_NE(GetFileAttributesW(refused.c_str()), INVALID_FILE_ATTRIBUTES);
    std::wstring taken = handOver(L"handed.bmp");
    EXPECT_STREQ(a.lpFrame[a.nPageAtom].szFile, L"handed.bmp");
    EXPECT_EQ(GetFileAttributesW(taken.c_str()), INVALID_FILE_ATTRIBUTES);
    // A handed picture that cannot go in is told and stays where it is.
    {
        const std::wstring broken = source.path + L"\\broken.jpg";
        HANDLE f = CreateFileW(broken.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        const char bytes[] = "\xFF\xD8\xFF\xE0 no picture follows";
        DWORD n = 0;
        WriteFile(f, bytes, DWORD(sizeof bytes - 1), &n, nullptr);
        CloseHandle(f);
        testing_util::BoxAnswerer boxes;
        SendMessageW(a.hWnd, WM_ABM_ADD_FILE_ATOM, 0, GlobalAddAtomW(broken.c_str()));
        const auto texts = boxes.Finish();
        EXPECT_EQ(texts.size(), 1u);
        for (int k = 0; k < a.nNum; ++k) EXPECT_STRNE(a.lpFrame[k].szFile, L"broken.jpg") << k;
        EXPECT_NE(GetFileAttributesW(broken.c_str()), INVALID_FILE_ATTRIBUTES) << "the handed file is kept";
    }
    Close(a);
}

// A dropped folder with more files than the list holds, some of them in folders nested deeper
// than the scan goes: the list stops at its bound and every entry is a whole path; what was left
// out is counted, and the too deep folder is told. Dropped on an album window, the folder is
// taken whole: nothing asks whether the first files are to be taken alone.
TEST(AlbumWindow, ADroppedFileListStopsAtItsBound)
{
    testing_util::ScratchDir source{L"abmdrop_many"};
    std::wstring deep = source.path;
    for (int d = 0; d < 40; ++d) {
        deep += L"\\d";
        CreateDirectoryW(deep.c_str(), nullptr);
    }
    CloseHandle(CreateFileW((deep + L"\\too_deep.jpg").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
    for (size_t i = 0; i < ABM_DROP_MAX_FILES + 150; ++i) {
        std::wstring f = source.path + L"\\p" + std::to_wstring(i) + L".jpg";
        CloseHandle(CreateFileW(f.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
    }
    const wchar_t *paths[] = {source.path.c_str(), source.path.c_str()};
    wchar_t(*list)[MAX_PATH] = nullptr;
    bool unlisted = false;
    int leftOut = -1;
    const int n = CollectDroppedFiles(paths, 2, &list, &unlisted, &leftOut);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(n, int(ABM_DROP_MAX_FILES));
    EXPECT_EQ(leftOut, int(2 * (ABM_DROP_MAX_FILES + 150) - ABM_DROP_MAX_FILES));
    EXPECT_TRUE(unlisted) << "the folder nested too deep";
    for (int i = 0; i < n; ++i) {
        ASSERT_LT(wcslen(list[i]), size_t(MAX_PATH)) << i;
        EXPECT_EQ(_wcsnicmp(list[i], source.path.c_str(), source.path.size()), 0) << i;
    }
    FreePtr(&list);

    ScratchShelf shelf(6);
    ABM_WND &a = shelf[0];
    ASSERT_EQ(OpenAlbumWindow(nullptr, &a, 1), 1);
    Key(a.hWnd, VK_RIGHT);
    Pump(20);
    const int frames = a.nNum;
    std::vector<std::wstring> texts;
    {
        testing_util::BoxAnswerer boxes(IDNO);
        SendMessageW(a.hWnd, WM_DROPFILES, WPARAM(MakeDrop({source.path}, POINT{50, 50})), 0);
        texts = boxes.Finish();
    }
    bool asked = false;
    for (const auto &t : texts)
        asked |= t.find(std::to_wstring(ABM_DROP_MAX_FILES + 150)) != std::wstring::npos &&
                 t.find(std::to_wstring(ABM_DROP_MAX_FILES)) != std::wstring::npos;
    EXPECT_FALSE(asked) << "the drop on the album window takes every file without a question";
    // Only the folder nested too deep is told.
    for (const auto &t : texts)
        EXPECT_NE(t.find(L"読み込めないファイルが存在します。"), std::wstring::npos) << testing_util::Utf8Of(t);
    EXPECT_GE(a.nNum, frames);
    Close(a);
}

// The window caption and the title band follow the book: the pages and zoom on the cover and on
// each spread, and the focused frame's file with its size below them.
TEST(AlbumWindow, CaptionAndFrameDescription)
{
    ScratchShelf shelf(24);
    ABM_WND &a = shelf[0];
    ASSERT_EQ(OpenAlbumWindow(nullptr, &a, 1), 1);
    auto caption = [&] {
        wchar_t t[512] = L"";
        GetWindowTextW(a.hWnd, t, 512);
        return std::wstring(t);
    };
    EXPECT_EQ(caption(), std::wstring(a.szName) + L" (8 ページ, 拡大率：100 ％, 文章を表示)");
    Key(a.hWnd, VK_RIGHT);
    Key(a.hWnd, VK_NEXT);
    EXPECT_EQ(caption(), std::wstring(a.szName) + L" (3&4/8 ページ, 拡大率：100 ％, 文章を表示)");
    // The caption is set again only when its line changes: a focus change keeps it, a page
    // turn back or a new name shows at once.
    Key(a.hWnd, VK_RIGHT);
    EXPECT_EQ(caption(), std::wstring(a.szName) + L" (3&4/8 ページ, 拡大率：100 ％, 文章を表示)");
    Key(a.hWnd, VK_PRIOR);
    EXPECT_EQ(caption(), std::wstring(a.szName) + L" (1&2/8 ページ, 拡大率：100 ％, 文章を表示)");
    Key(a.hWnd, VK_NEXT);
    wcscpy(a.szName, L"改名した写真帳");
    RedrawAlbumWindow(&a, nullptr);
    EXPECT_EQ(caption(), L"改名した写真帳 (3&4/8 ページ, 拡大率：100 ％, 文章を表示)");
    a.XmlView = 1;
    RedrawAlbumWindow(&a, nullptr);
    EXPECT_NE(caption().find(L"工事写真情報を表示"), std::wstring::npos);
    // A digital book names its kind in the title band only; the caption keeps what the memos show.
    a.nAbmKind = 1;
    RedrawAlbumWindow(&a, nullptr);
    wchar_t band[512];
    GetAbmTitleLine(&a, band, 0);
    EXPECT_EQ(std::wstring(band), std::wstring(a.szName) + L" (3&4/8 ページ, 拡大率：100 ％, Velmora)");
    EXPECT_EQ(caption(), std::wstring(a.szName) + L" (3&4/8 ページ, 拡大率：100 ％, 工事写真情報を表示)");
    a.nAbmKind = 0;
    wchar_t d[512];
    GetFrameDescription(&a, 6, d);
    EXPECT_EQ(std::wstring(d).rfind(L"IMG_6.BMP (320x240, ", 0), 0u) << d;
    a.lpFrame[7].nKind = ABM_KIND_RESERVED;
    GetFrameDescription(&a, 7, d);
    EXPECT_STREQ(d, L"予約フレーム");
    a.lpFrame[8].szFile[0] = 0;
    FreeFrameThumb(&a, 8);
    GetFrameDescription(&a, 8, d);
    EXPECT_STREQ(d, L"");
    Close(a);
}

// The closed front cover shows the cover frame's picture in its box, except on a protected book.
TEST(AlbumWindow, FrontCoverShowsTheCoverFramesPicture)
{
    ScratchShelf shelf(6);
    ABM_WND &a = shelf[0];
    ASSERT_EQ(OpenAlbumWindow(nullptr, &a, 1), 1);
    ASSERT_TRUE(View(a)->bFrontCover);
    RedrawAlbumWindow(&a, nullptr);
    const RECT photoAt = View(a)->rcCoverPhoto;
    ASSERT_FALSE(IsRectEmpty(&photoAt));
    const POINT box = {(photoAt.left + photoAt.right) / 2, (photoAt.top + photoAt.bottom) / 2};
    auto shown = [&] {
        FreePtr(&View(a)->pFrontCoverDib);  // composed anew with the frames as they are now
        RedrawAlbumWindow(&a, nullptr);
        HDC dc = GetDC(a.hWnd);
        COLORREF c = GetPixel(dc, box.x, box.y);
        ReleaseDC(a.hWnd, dc);
        return c;
    };
    const COLORREF photo = shown();
    a.nAbmKind = 1;
    const COLORREF plain = shown();
    a.nAbmKind = 0;
    EXPECT_NE(photo, plain);
    // Without pictures the box is the cover itself.
    for (int k = 0; k < a.nNum; ++k) {
        a.lpFrame[k].szFile[0] = 0;
        FreeFrameThumb(&a, k);
    }
    FreeAbmPageCache(&a);
    EXPECT_EQ(shown(), plain);
    Close(a);
}

// Opening paints the cover once, also after the check of the album folder, which finds nothing
// to move; the key paints the spread once; the window that loses the focus as it closes is not
// painted again.
TEST(AlbumWindow, EveryShowingIsPaintedOnce)
{
    ScratchShelf shelf(8);
    ABM_WND &a = shelf[0];
    for (int k = 0; k < a.nNum; ++k) FreeFrameThumb(&a, k);
    FreePtr(&a.lpFrame);  // the window loads the profile and checks the folder after showing
    {
        PhaseClockOnForTest clock;
        ASSERT_EQ(OpenAlbumWindow(nullptr, &a, 1), 1);
        Pump(50);
        EXPECT_EQ(WholePaints(), 1);
        Key(a.hWnd, VK_RIGHT);
        Pump(50);
        EXPECT_EQ(WholePaints(), 2);
        SetFocus(a.hWnd);
        Close(a);
        EXPECT_EQ(WholePaints(), 2);
    }
}

namespace {

// What the window shows after a paint through its back buffer, beside what the same state
// painted into a bitmap of its own gives.
void ExpectPaintAsAFreshBitmap(ABM_WND &a, const char *when)
{
    RECT rc;
    GetClientRect(a.hWnd, &rc);
    RedrawAlbumWindow(&a, nullptr);
    HDC window = GetDC(a.hWnd);
    const std::vector<DWORD> shown = testing_util::DrawnPixels(rc.right, rc.bottom, [&](HDC mem) {
        return BitBlt(mem, 0, 0, rc.right, rc.bottom, window, 0, 0, SRCCOPY) != 0;
    });
    ReleaseDC(a.hWnd, window);
    const std::vector<DWORD> fresh = testing_util::DrawnPixels(rc.right, rc.bottom, [&](HDC mem) {
        DrawAlbumWindow(mem, &a, nullptr);
        return true;
    });
    // The caption buttons are windows of their own over the paint.
    std::vector<RECT> children;
    for (HWND c = GetWindow(a.hWnd, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
        if (!IsWindowVisible(c)) continue;
        RECT r;
        GetWindowRect(c, &r);
        MapWindowPoints(nullptr, a.hWnd, reinterpret_cast<POINT *>(&r), 2);
        children.push_back(r);
    }
    size_t differ = 0;
    for (size_t i = 0; i < shown.size() && i < fresh.size(); ++i) {
        const POINT p = {LONG(i % size_t(rc.right)), LONG(i / size_t(rc.right))};
        bool covered = false;
        for (const RECT &r : children) covered |= PtInRect(&r, p) != 0;
        differ += !covered && shown[i] != fresh[i];
    }
    EXPECT_EQ(shown.size(), fresh.size()) << when;
    EXPECT_EQ(differ, 0u) << when;
}

} // namespace

// The window's paints compose in a back buffer kept between them: the spread after the cover,
// the cover after the spread and a spread at another zoom (another window size) show what a
// paint into a new bitmap shows.
TEST(AlbumWindow, TheKeptBackBufferPaintsAsANewOne)
{
    ScratchShelf shelf(12);
    ABM_WND &a = shelf[0];
    ASSERT_EQ(OpenAlbumWindow(nullptr, &a, 1), 1);
    ExpectPaintAsAFreshBitmap(a, "the front cover");
    Key(a.hWnd, VK_RIGHT);
    ExpectPaintAsAFreshBitmap(a, "the first spread after the cover");
    Key(a.hWnd, VK_NEXT);
    ExpectPaintAsAFreshBitmap(a, "the second spread");
    const LONG bufferWidth = View(a)->szBack.cx;
    SetAbmZoom(&a, a.nZoom + 20);
    ASSERT_GT(GetPageWidth(&a), bufferWidth) << "a larger window than the buffer was made for";
    ExpectPaintAsAFreshBitmap(a, "the spread at another zoom");
    Key(a.hWnd, VK_END);
    ExpectPaintAsAFreshBitmap(a, "the back cover after the spreads");
    Close(a);
}

// On the closed book the frames are not redrawn, yet the focus mark follows the focus: the
// active half when the window takes the focus, the inactive half when another window takes it.
TEST(AlbumWindow, TheFocusMarkOnTheCoverFollowsTheFocus)
{
    ScratchShelf shelf(6);
    ABM_WND &a = shelf[0];
    ASSERT_EQ(OpenAlbumWindow(nullptr, &a, 1), 1);
    ASSERT_TRUE(View(a)->bFrontCover);
    const POINT mark = {(GetFocusMarkLeft(&a) + GetFocusMarkRight(&a)) / 2, (GetFocusMarkTop(&a) + GetFocusMarkBottom(&a)) / 2};
    auto shown = [&] {
        Pump(20);
        HDC dc = GetDC(a.hWnd);
        const COLORREF c = GetPixel(dc, mark.x, mark.y);
        ReleaseDC(a.hWnd, dc);
        return c;
    };
    // Off the album window, so that the mark stays in sight.
    HWND other = CreateWindowExW(0, L"STATIC", L"other", WS_POPUP | WS_VISIBLE, GetSystemMetrics(SM_CXSCREEN) - 40,
                                 GetSystemMetrics(SM_CYSCREEN) - 40, 40, 40, nullptr, nullptr, nullptr, nullptr);
    ASSERT_TRUE(other);
    SetForegroundWindow(a.hWnd);
    SetFocus(a.hWnd);
    ASSERT_EQ(GetForegroundWindow(), a.hWnd);
    RedrawAlbumWindow(&a, nullptr);
    const COLORREF active = shown();
    SetForegroundWindow(other);
    SetFocus(other);
    ASSERT_NE(GetForegroundWindow(), a.hWnd);
    const COLORREF inactive = shown();
    EXPECT_NE(active, inactive) << "the mark kept its active look";
    SetForegroundWindow(a.hWnd);
    SetFocus(a.hWnd);
    EXPECT_EQ(shown(), active) << "the mark kept its inactive look";
    DestroyWindow(other);
    Close(a);
}
