// A window of the screen captured into a frame: the overlay takes the click, a click on the
// owner or Escape changes nothing, the chosen window's client area becomes the frame's picture.
// A second thread moves the pointer and clicks as the user would, while the overlay's loop runs.
#include <gtest/gtest.h>
#include "abmcmd_test_util.h"
#include "main/albumcommands/abm_bks_commands.h"
#include "main/albumcommands/abm_frame_commands.h"
#include "main/startup/globals.h"
#include "platform/Corvell/pictures.h"
#include "shared/testing/control_fit.h"
#include "shared/testing/utf8_text.h"
#include <atomic>
#include <thread>

using namespace abmcmdtest;

namespace {

// Up to 30 s: on a loaded machine the box or the overlay can be slow to show, and a user who
// gave up early would leave the overlay's loop waiting for a click for ever.
HWND WaitForWindow(const wchar_t *cls, const wchar_t *title)
{
    for (int k = 0; k < 1500; ++k) {
        HWND h = FindWindowW(cls, title);
        if (h && IsWindowVisible(h)) return h;
        Sleep(20);
    }
    return nullptr;
}

// Answers the information box with OK, then clicks at each point in turn on the overlay and
// ends with Escape when asked; each click waits for the overlay to be shown again.
struct User {
    std::thread t;
    std::atomic<bool> overlayStayed{false};
    User(std::vector<POINT> clicks, bool escape, int captureButton = 0)
    {
        t = std::thread([=, this] {
            HWND box = WaitForWindow(L"#32770", nullptr);
            if (box) PostMessageW(box, WM_COMMAND, IDOK, 0);
            for (POINT pt : clicks) {
                HWND overlay = WaitForWindow(L"ZenCapWnd", nullptr);
                if (!overlay) return;
                SetCursorPos(pt.x, pt.y);
                Sleep(50);
                PostMessageW(overlay, WM_LBUTTONDOWN, MK_LBUTTON, 0);
                Sleep(300);
                overlayStayed = IsWindow(overlay) && IsWindowVisible(overlay);
            }
            if (escape) {
                HWND overlay = WaitForWindow(L"ZenCapWnd", nullptr);
                if (overlay) PostMessageW(overlay, WM_KEYDOWN, VK_ESCAPE, 0);
            }
            if (captureButton) {
                HWND dlg = WaitForWindow(L"#32770", L"ウィンドウのキャプチャ");
                if (dlg) PostMessageW(dlg, WM_COMMAND, captureButton, 0);
                // A refused click leaves the overlay waiting: end it rather than the test.
                else if (HWND overlay = FindWindowW(L"ZenCapWnd", nullptr)) PostMessageW(overlay, WM_KEYDOWN, VK_ESCAPE, 0);
            }
        });
    }
    ~User() { t.join(); }
};

HWND MakeTarget(int x, int y, int w, int h)
{
    // A button, as a static control lets the pointer's hit test pass through it.
    return CreateWindowExW(WS_EX_TOPMOST, L"BUTTON", L"対象", WS_POPUP | WS_VISIBLE | WS_BORDER, x, y, w, h, nullptr,
                           nullptr, nullptr, nullptr);
}

} // namespace

TEST(ScreenCapture, ClickingTheOwnerKeepsTheOverlayAndEscapeChangesNothing)
{
    Shelf shelf;
    int i = shelf.AddAlbum(L"工事写真", 6, 0);
    HWND owner = MakeTarget(100, 100, 200, 150);
    {
        User user({POINT{150, 150}}, true);
        EXPECT_EQ(CaptureScreenToFrame(owner, &Shelf::Album(i), 20050), 1);
        user.t.join();
        user.t = std::thread([] {});
        EXPECT_TRUE(user.overlayStayed) << "the owner cannot be taken";
    }
    EXPECT_EQ(FindWindowW(L"ZenCapWnd", nullptr), nullptr);
    for (int k = 0; k < Shelf::Album(i).nNum; ++k) EXPECT_EQ(Shelf::Album(i).lpFrame[k].szFile[0], 0) << k;
    DestroyWindow(owner);
}

TEST(ScreenCapture, TheChosenWindowsClientAreaGoesIntoTheSelectedFrame)
{
    Shelf shelf;
    int i = shelf.AddAlbum(L"工事写真", 6, 0);
    Shelf::Album(i).nSelect = 2;
    HWND target = MakeTarget(900, 650, 160, 120);
    RECT client;
    GetClientRect(target, &client);
    {
        User user({POINT{980, 700}}, false, IDCANCEL);  // "クライアント領域のみをキャプチャ"
        EXPECT_EQ(CaptureScreenToFrame(nullptr, &Shelf::Album(i), 20050), 1);
    }
    ABM_WND &a = Shelf::Album(i);
    ASSERT_NE(a.lpFrame[2].szFile[0], 0);
    int w = 0, h = 0;
    ASSERT_TRUE(GetImageSize((shelf.Folder(i) + L"\\" + a.lpFrame[2].szFile).c_str(), &w, &h));
    EXPECT_EQ(w, client.right);
    EXPECT_EQ(h, client.bottom);
    if (IsWindow(a.hWnd)) DestroyWindow(a.hWnd);  // opened for the capture
    DestroyWindow(target);
}

TEST(ScreenCapture, AThumbnailCaptureNeedsASelectedFrame)
{
    Shelf shelf;
    int i = shelf.AddAlbum(L"工事写真", 6, 0);
    Shelf::Album(i).nSelect = -1;
    EXPECT_EQ(CaptureScreenToFrame(nullptr, &Shelf::Album(i), 20051), 0);
    EXPECT_EQ(FindWindowW(L"ZenCapWnd", nullptr), nullptr);
}

// The choice of what to capture shows its texts whole ("クライアント領域のみをキャプチャ" ran
// through its button's edge).
TEST(ScreenCapture, TheChoiceShowsItsTextsWhole)
{
    HWND dlg = CreateDialogParamW(g.hInst, L"CAPTUREWINDIALOG", nullptr, CaptureWinDlgProc, 0);
    ASSERT_TRUE(dlg);
    for (const std::wstring &f : testing_util::LayoutFaults(dlg)) ADD_FAILURE() << testing_util::Utf8Of(f);
    DestroyWindow(dlg);
}
