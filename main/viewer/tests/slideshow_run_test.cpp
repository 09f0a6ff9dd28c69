// The slide show for real: its dialog, its window and panel driven by keys, the wheel and
// clicks from a script that runs inside the show's own message loop, and what it leaves in
// the profile and on the desktop.
#include <gtest/gtest.h>
#include "show_fixture.h"
#include "main/viewer/slideshow.h"
#include "main/viewer/viewer_commands.h"
#include "main/storage/abm_paths.h"
#include "platform/Corvell/corvell.h"
#include "shared/le_bytes.h"
#include "shared/testing/on_screen.h"
#include "shared/testing/real_input.h"
#include "shared/testing/test_movie.h"
#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

using namespace showtest;

namespace {

const wchar_t kShowClass[] = L"TAVRELON_V10_SLIDESHOW_WND";

HWND Show() { return FindThreadWindow(kShowClass); }
HWND Dialog() { return FindDialog(L"設定"); }

// Sent and not posted: the show has handled the key when this returns, so a step may read g_sld on
// its next line.
void Key(HWND hwnd, UINT vk) { SendMessageW(hwnd, WM_KEYDOWN, vk, 0); }

// A click at a point of the panel: the release waits in the queue behind the press.
void ClickPanel(int x, int y, int upX, int upY)
{
    // Neither message is handled before the calling step returns, so the result of a click has to
    // be read in a later step.
    PostMessageW(g_sld.hPanel, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
    PostMessageW(g_sld.hPanel, WM_LBUTTONUP, 0, MAKELPARAM(upX, upY));
}

// Everything but the three arguments keeps its default. The assertion leaves only this helper when
// it fails; the calling test runs on.
void StoreSettings(const std::wstring &profile, int nTime, int bHidePanel, int bBgm = 1)
{
    SLIDESHOW_SETTINGS s;
    DefaultSlideShowSettings(s);
    s.nTime = nTime;
    s.bHideCtrlPanel = bHidePanel;
    s.bBgm = bBgm;
    ASSERT_TRUE(WriteSlideShowProfile(profile.c_str(), s));
}

SLIDESHOW_SETTINGS StoredSettings(const std::wstring &profile)
{
    SLIDESHOW_SETTINGS s{};
    uint8_t b[SLIDESHOW_SETTINGS_BYTES] = {};
    // The call fails when the stored size or checksum does not match, and then the bytes stay zero
    // and the test is marked as failed.
    EXPECT_TRUE(GetPrivateProfileStructW(L"SlideShow", L"Data1", b, sizeof b, profile.c_str()));
    SlideShowSettingsFromBytes(s, b);
    return s;
}

// The state in force for the session, which can differ from the value stored in the registry that
// the next function reads.
BOOL ScreenSaverActive()
{
    BOOL on = FALSE;
    SystemParametersInfoW(SPI_GETSCREENSAVEACTIVE, 0, &on, 0);
    return on;
}

std::wstring StoredScreenSaverSetting()
{
    wchar_t v[16] = L"";
    // RegGetValueW counts the buffer in bytes, not characters. If the read fails, the text stays
    // empty.
    DWORD cb = sizeof v;
    RegGetValueW(HKEY_CURRENT_USER, L"Control Panel\\Desktop", L"ScreenSaveActive", RRF_RT_REG_SZ, nullptr, v, &cb);
    return v;
}

// A script that ends a show or dialog still open when it runs out of time.
Script EndingScript(int ms)
{
    // The script is returned as a temporary and so is built directly in the caller's variable; its
    // address does not change, which the waits and the timer map depend on.
    return Script(ms, [] {
        // Closing whichever is open lets the blocked RunSlideShow return, so a stuck test fails by
        // its time limit and does not hang.
        if (HWND d = Dialog()) EndDialog(d, IDCANCEL);
        if (g_sld.hWnd) PostMessageW(g_sld.hWnd, WM_CLOSE, 0, 0);
    });
}

} // namespace

// RunSlideShow blocks until the show is over, so all input and all readings come from the script,
// and the expectations after the call check what the steps noted down.
TEST(SlideShow, ADialogStartedShowStepsThroughTheAlbumAndLeavesTheDesktopAsItWas)
{
    ShowShelf shelf(4);
    ABM_WND &a = shelf[0];
    // Turned on and stored first, so that an inactive saver during the show is the show's doing
    // and the stored value has something to be compared with.
    SystemParametersInfoW(SPI_SETSCREENSAVEACTIVE, TRUE, nullptr, SPIF_UPDATEINIFILE);
    const std::wstring storedSaver = StoredScreenSaverSetting();
    bool bgmDisabled = false, saverOffDuring = false, settingKept = false, panelShown = false;
    std::vector<int> positions;
    SIZE shown = {};
    Script s = EndingScript(20000);
    s.Then([] { return Dialog() != nullptr; })
        .Then([&] {
            HWND d = Dialog();
            // The scratch album has no music, so the music box must be both disabled and
            // unchecked.
            bgmDisabled = !IsWindowEnabled(GetDlgItem(d, 13641)) && IsDlgButtonChecked(d, 13641) == BST_UNCHECKED;
            // A value out of range, the start pressed within its second: the nearest one is stored.
            SetDlgItemTextW(d, 13707, L"5000");
            SendMessageW(d, WM_COMMAND, IDOK, 0);
            return true;
        })
        .Then([] { return Show() && IsWindowVisible(Show()); })
        .Then([&] {
            saverOffDuring = !ScreenSaverActive();
            settingKept = StoredScreenSaverSetting() == storedSaver;
            panelShown = g_sld.hPanel && IsWindowVisible(g_sld.hPanel);
            // -1 stands for the title here, whatever nPos holds at that moment.
            positions.push_back(g_sld.bTitle ? -1 : g_sld.nPos);
            Key(Show(), VK_RIGHT);  // the title goes, the first picture comes
            positions.push_back(g_sld.nPos);
            if (g_sld.pDib) GetDibSize(g_sld.pDib, reinterpret_cast<int *>(&shown.cx), reinterpret_cast<int *>(&shown.cy));
            // The wheel delta is in the high word; a negative one, towards the user, steps
            // forward.
            SendMessageW(Show(), WM_MOUSEWHEEL, MAKEWPARAM(0, WORD(-WHEEL_DELTA)), 0);
            positions.push_back(g_sld.nPos);
            Key(Show(), VK_DOWN);
            positions.push_back(g_sld.nPos);
            Key(Show(), VK_UP);
            positions.push_back(g_sld.nPos);
            SendMessageW(Show(), WM_RBUTTONDOWN, 0, 0);
            positions.push_back(g_sld.nPos);
            SendMessageW(Show(), WM_RBUTTONDOWN, 0, 0);
            positions.push_back(g_sld.nPos);
            Key(Show(), VK_RIGHT);  // the last: without repeat it stays
            positions.push_back(g_sld.nPos);
            // The left button steps back, the right one forward.
            SendMessageW(Show(), WM_LBUTTONDOWN, 0, 0);
            positions.push_back(g_sld.nPos);
            Key(Show(), VK_ESCAPE);
            return true;
        });
    s.Start();
    EXPECT_EQ(RunSlideShow(nullptr, 0, &a), 1);
    ASSERT_FALSE(s.TimedOut());
    EXPECT_EQ(Show(), nullptr);
    EXPECT_TRUE(bgmDisabled);
    EXPECT_TRUE(panelShown);
    // Read in order: the title, right to 0, wheel to 1, down to 2, up to 1, two right clicks to 2
    // and 3, right again stays at 3, left click back to 2.
    EXPECT_EQ(positions, (std::vector<int>{-1, 0, 1, 2, 1, 2, 3, 3, 2}));
    EXPECT_EQ(shown.cx, 320);
    EXPECT_EQ(shown.cy, 240);
    EXPECT_TRUE(saverOffDuring);
    EXPECT_TRUE(settingKept) << "the user's screen-saver setting was written";
    EXPECT_TRUE(ScreenSaverActive());
    // The 5000 typed into the dialog was brought down to the largest interval, 3600 seconds.
    EXPECT_EQ(StoredSettings(shelf.profile).nTime, 3600);
    EXPECT_EQ(StoredSettings(shelf.profile).bHideCtrlPanel, 0);
}

// The single step never answers true, so it samples the state at each timer tick until the show
// ends. The script is then still unfinished, and TimedOut() tells whether it was cut off.
TEST(SlideShow, ARunByItselfShowsTheTitleThenEveryPictureForItsTimeAndEnds)
{
    ShowShelf shelf(3);
    // The stored setting leaves the panel shown, so it is the automatic kind that has to keep it
    // hidden.
    StoreSettings(shelf.profile, 1, 0);
    struct Seen {
        DWORD at;
        int title, pos;
    };
    std::vector<Seen> seen;
    bool panelHidden = true;
    DWORD start = GetTickCount();
    Script s = EndingScript(12000);
    s.Then([&] {
        if (g_sld.hPanel && IsWindowVisible(g_sld.hPanel)) panelHidden = false;
        // Only a change of title flag or position is recorded, with its time since the start;
        // staying on one picture adds nothing.
        if (g_sld.hWnd && (seen.empty() || seen.back().title != g_sld.bTitle || seen.back().pos != g_sld.nPos))
            seen.push_back(Seen{GetTickCount() - start, g_sld.bTitle, g_sld.nPos});
        return false;
    });
    s.Start();
    EXPECT_EQ(RunSlideShow(nullptr, SLD_KIND_AUTO, &shelf[0]), 1);
    const DWORD total = GetTickCount() - start;
    ASSERT_FALSE(s.TimedOut());
    EXPECT_TRUE(panelHidden);
    // The title, then the three pictures in turn, a second each; the title stays at least 2 s.
    std::vector<int> order;
    for (const Seen &e : seen)
        if (!e.title) order.push_back(e.pos);
    // The leading -1 is the state in which the title flag is already clear but no picture has been
    // reached.
    EXPECT_EQ(order, (std::vector<int>{-1, 0, 1, 2}));
    DWORD first = 0;
    for (const Seen &e : seen)
        if (!e.title && e.pos == 0) first = e.at;
    // The limits leave room for timer jitter: 1900 ms for the title's two seconds, and 950 ms for
    // each of two pictures after the first. With the first picture at 2000 ms the run must last at
    // least 3900 ms.
    EXPECT_GE(first, 1900u);
    EXPECT_GE(total, first + 2 * 950u);
    EXPECT_LT(total, 9000u);
}

// Three seconds a picture leave whole seconds to count on both sides of a pause. The waits of 1100
// ms lie just past one tick of the clock, so each pause should find two seconds left.
TEST(SlideShow, PauseKeepsTheTimeLeftAndPlayGoesOnFromItAlsoAfterASecondPause)
{
    ShowShelf shelf(3);
    StoreSettings(shelf.profile, 3, 0);
    int remainAtFirstPause = -1, remainAtSecondPause = -1, posWhilePaused = -1;
    DWORD resumed = 0, advanced = 0;
    Script s = EndingScript(15000);
    s.Then([] { return Dialog() != nullptr; })
        .Then([] {
            SendMessageW(Dialog(), WM_COMMAND, IDOK, 0);
            return true;
        })
        .Then([] { return g_sld.hPanel != nullptr; })
        .Then([] {
            Key(g_sld.hPanel, VK_RETURN);  // play: the first picture
            return true;
        })
        .Wait(1100)
        .Then([&] {
            Key(g_sld.hPanel, VK_RETURN);  // pause
            // A clock timer still running gives -2, so a remainder of 2 is accepted only when the
            // show has really paused.
            remainAtFirstPause = g_sld.nClockTimer ? -2 : g_sld.nRemain;
            return true;
        })
        .Wait(2500)
        .Then([&] {
            // The 2500 ms wait is longer than the two seconds left, so a clock that ran on would
            // have moved to picture 1 by now.
            posWhilePaused = g_sld.nPos;
            Key(g_sld.hPanel, VK_RETURN);  // play again
            resumed = GetTickCount();
            return true;
        })
        .Then([&] {
            // Polled at each tick, so the time noted is late by little more than 20 ms.
            if (g_sld.nPos != 1) return false;
            advanced = GetTickCount();
            return true;
        })
        .Wait(1100)
        .Then([&] {
            Key(g_sld.hPanel, VK_RETURN);
            remainAtSecondPause = g_sld.nRemain;
            Key(g_sld.hWnd, VK_ESCAPE);
            return true;
        });
    s.Start();
    EXPECT_EQ(RunSlideShow(nullptr, 0, &shelf[0]), 1);
    ASSERT_FALSE(s.TimedOut());
    EXPECT_EQ(remainAtFirstPause, 2);
    EXPECT_EQ(posWhilePaused, 0);
    // 1 of 3 seconds had gone: the next picture follows 2 seconds after play.
    EXPECT_GE(int(advanced - resumed), 1700);
    // A restart of the full three seconds would come out above this limit, and a remainder lost in
    // the pause would fall below the lower one.
    EXPECT_LE(int(advanced - resumed), 2700);
    // The second picture began with a full three seconds, so 1100 ms into it two are left again;
    // nothing carries over from the first pause.
    EXPECT_EQ(remainAtSecondPause, 2);
}

TEST(SlideShow, ThePanelActsOnAButtonLetGoOverItAndEndsTheShowByItsCloseButton)
{
    ShowShelf shelf(4);
    StoreSettings(shelf.profile, 10, 0);
    std::wstring captionTitle, captionFirst;
    // -9 is no position or button, so a step that was never reached shows up in the expectations.
    int posAfterNext = -9, posAfterMissedNext = -9, selAfterMissedNext = -9, hiAfterRight = -9;
    Script s = EndingScript(15000);
    s.Then([] { return Dialog() != nullptr; })
        .Then([] {
            SendMessageW(Dialog(), WM_COMMAND, IDOK, 0);
            return true;
        })
        .Then([&] {
            if (!g_sld.hPanel) return false;
            wchar_t c[64];
            GetSlideCaption(c, 64);
            captionTitle = c;
            // Buttons are 19 pixels wide: 100 / 19 = 5, the next button.
            ClickPanel(100, 10, 100, 10);  // next, let go over it
            return true;
        })
        .Then([&] {
            // Leaving the title is the sign that the posted click has been handled.
            if (g_sld.bTitle) return false;
            posAfterNext = g_sld.nPos;
            wchar_t c[64];
            GetSlideCaption(c, 64);
            captionFirst = c;
            // The press is on button 5, but the release at x = 10 is on button 0, so neither may
            // act.
            ClickPanel(100, 10, 10, 10);  // next, let go elsewhere
            return true;
        })
        .Wait(200)
        .Then([&] {
            // A click that does nothing leaves no change to poll for, hence the fixed wait before
            // this step.
            posAfterMissedNext = g_sld.nPos;
            selAfterMissedNext = g_sld.nSelBtn;
            // The missed click left next selected, so one key to the right highlights close, the
            // last button.
            Key(g_sld.hPanel, VK_RIGHT);
            hiAfterRight = g_sld.nHiBtn;
            // 19 * 6 + 5 = 119 lies five pixels inside button 6.
            ClickPanel(19 * 6 + 5, 10, 19 * 6 + 5, 10);  // close
            return true;
        });
    s.Start();
    EXPECT_EQ(RunSlideShow(nullptr, 0, &shelf[0]), 1);
    ASSERT_FALSE(s.TimedOut());
    // The title counts as picture 0. The seconds stay at 0 although 10 are stored, because play
    // has not been pressed.
    EXPECT_EQ(captionTitle, L"0/4 - 0 sec.");
    EXPECT_EQ(posAfterNext, 0);
    EXPECT_EQ(captionFirst, L"1/4 - 0 sec.");
    EXPECT_EQ(posAfterMissedNext, 0);
    EXPECT_EQ(selAfterMissedNext, SLD_BTN_NEXT);
    EXPECT_EQ(hiAfterRight, SLD_BTN_CLOSE);
    EXPECT_EQ(Show(), nullptr);
}

// The panel is on the display over the full-screen show, also where the program stacks the
// windows itself, and stays so when the show window takes the input back; the user's clicks on
// it step the show on from its title and end it.
TEST(SlideShow, ThePanelIsSeenOverTheShowAndTakesTheUsersClicks)
{
    ShowShelf shelf(3);
    StoreSettings(shelf.profile, 10, 0);
    double shownFirst = 0, shownAgain = 0;
    // -1 remains when the driver gives up before the click on next, and then the check for 0
    // fails.
    int titleAfterNext = -1;
    bool ended = false;
    // The first function runs the blocking show, the second drives it with real input. An
    // assertion that fails in the driver leaves only the driver, so the checks after the call
    // still run.
    const bool tidy = testing_util::RunDriven([&] { EXPECT_EQ(RunSlideShow(nullptr, 0, &shelf[0]), 1); },
                                              [&] {
                                                  HWND dlg = testing_util::WaitForDialog(L"設定");
                                                  ASSERT_TRUE(dlg);
                                                  testing_util::RealClick(GetDlgItem(dlg, IDOK));
                                                  HWND panel = testing_util::WaitForWindow([] {
                                                      // A panel that exists but is hidden counts as not
                                                      // there yet, so the wait goes on until it can be
                                                      // seen.
                                                      return g_sld.hPanel && IsWindowVisible(g_sld.hPanel) ? g_sld.hPanel
                                                                                                           : HWND(nullptr);
                                                  });
                                                  EXPECT_TRUE(panel) << "the panel is not shown";
                                                  if (!panel) {
                                                      // Without this the show would go on with nobody left
                                                      // to end it, and the first function would not
                                                      // return.
                                                      if (HWND show = g_sld.hWnd) PostMessageW(show, WM_CLOSE, 0, 0);
                                                      return;
                                                  }
                                                  shownFirst = testing_util::WaitShownOnScreen(panel);
                                                  testing_util::RealClickAt(panel, POINT{100, 10});  // next
                                                  testing_util::WaitUntil([] { return !g_sld.bTitle; }, 5000);
                                                  // The result of the wait is not used; the flag
                                                  // itself shows afterwards whether the click arrived
                                                  // in time.
                                                  titleAfterNext = g_sld.bTitle;
                                                  // A click on the picture (a step back) gives the show window the input.
                                                  testing_util::RealClickAt(g_sld.hWnd, POINT{g_sld.W / 2, g_sld.H / 2});
                                                  // Measured a second time because the click has just
                                                  // activated the show window, which covers the full
                                                  // screen.
                                                  shownAgain = testing_util::WaitShownOnScreen(panel);
                                                  testing_util::RealClickAt(panel, POINT{19 * 6 + 5, 10});  // close
                                                  // g_sld.hWnd goes back to null when the show ends,
                                                  // so it serves as the sign of the end.
                                                  ended = testing_util::WaitUntil([] { return !g_sld.hWnd; }, 5000);
                                                  // A show left running would keep the test waiting.
                                                  if (HWND show = g_sld.hWnd) PostMessageW(show, WM_CLOSE, 0, 0);
                                              });
    EXPECT_TRUE(tidy);
    EXPECT_GE(shownFirst, testing_util::kMostShown) << "the show covers its panel";
    EXPECT_EQ(titleAfterNext, 0) << "the click on the panel's next button reached it";
    EXPECT_GE(shownAgain, testing_util::kMostShown) << "a click on the show window put it over its panel";
    EXPECT_TRUE(ended) << "the panel's close button ended the show";
}

// The show opens normally and loses the file of frame 1 only afterwards, so the failure has to
// come when the clock gets there, neither at the start nor through the script.
TEST(SlideShow, AFrameWhoseFileHasGoneEndsTheShowWhenItIsReached)
{
    ShowShelf shelf(3);
    StoreSettings(shelf.profile, 1, 0);
    wchar_t gone[MAX_PATH];
    // The path is taken while the file still exists; the step deletes it once the panel is up.
    ASSERT_TRUE(GetFrameFilePath(&shelf[0], 1, gone));
    DWORD played = 0;
    Script s = EndingScript(10000);
    s.Then([] { return Dialog() != nullptr; })
        .Then([&] {
            SendMessageW(Dialog(), WM_COMMAND, IDOK, 0);
            return true;
        })
        .Then([&] {
            if (!g_sld.hPanel) return false;
            DeleteFileW(gone);
            Key(g_sld.hPanel, VK_RETURN);  // play; the clock reaches the second frame a second later
            played = GetTickCount();
            return true;
        })
        .Then([] { return false; });
    // The last step never answers true, which keeps the time limit in force: a show that survived
    // the lost file would be closed after ten seconds and reported as timed out.
    s.Start();
    EXPECT_EQ(RunSlideShow(nullptr, 0, &shelf[0]), 1);
    EXPECT_FALSE(s.TimedOut());
    // Zero means the step that presses play was never reached, and the times below would mean
    // nothing.
    ASSERT_NE(played, 0u);
    const DWORD shown = GetTickCount() - played;
    // The first picture must still get its second, less 100 ms for jitter; ending sooner would
    // mean the loss was noticed before its turn.
    EXPECT_GE(shown, 900u);
    EXPECT_LT(shown, 4000u);
}

// One visit to the dialog checks three things: the list it was opened with, its controls, and that
// cancelling writes nothing. No show window is needed.
TEST(SlideShow, TheDialogShowsTheAlbumsMusicAndKeepsTheIntervalInRange)
{
    ShowShelf shelf(5);
    ABM_WND &a = shelf[0];
    // Two pieces of music in the album's list.
    wchar_t dir[MAX_PATH];
    ASSERT_TRUE(GetAbmDir(&a, dir));
    const std::wstring bgm = std::wstring(dir) + L"\\_BGM_";
    CreateDirectoryW(bgm.c_str(), nullptr);
    for (const wchar_t *name : {L"a.wav", L"b.wav"}) {
        // The files are empty, as the dialog is only asked whether there is music and nothing is
        // played.
        HANDLE h = CreateFileW((bgm + L"\\" + name).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        CloseHandle(h);
    }
    // BGM.DAT is an ini file whose numbered keys name the pieces.
    WritePrivateProfileStringW(L"BGM", L"0", L"a.wav", (bgm + L"\\BGM.DAT").c_str());
    WritePrivateProfileStringW(L"BGM", L"1", L"b.wav", (bgm + L"\\BGM.DAT").c_str());
    StoreSettings(shelf.profile, 10, 0, 1);
    // The show's list: the selected frames that hold pictures, in frame order.
    HWND stand = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    // The album gets a bare hidden window to stand in for its own during the call.
    a.hWnd = stand;
    a.lpFrame[2].szFile[0] = 0;
    a.nFocus = 3;
    // Frame 2 has just lost its file name and drops out, while the focused frame 3 joins although
    // it is not in this array. That makes 0, 3, 4 out of the selection 0, 2, 4.
    int sel[3] = {0, 2, 4};
    a.lpSelFrame = sel;
    a.nSelFrame = 3;
    bool bgmOn = false, fontOffAfterText = false;
    std::wstring edit;
    std::vector<int> list;
    Script s = EndingScript(10000);
    s.Then([] { return Dialog() != nullptr; })
        .Then([&] {
            HWND d = Dialog();
            // Copied while the dialog is open, because the list in g_sld is looked at again only
            // after the call has returned.
            list.assign(g_sld.pList, g_sld.pList + g_sld.nList);
            bgmOn = IsWindowEnabled(GetDlgItem(d, 13641)) && IsDlgButtonChecked(d, 13641) == BST_CHECKED;
            // The click switches the text option off, and the font button beside it must go grey
            // with it.
            SendMessageW(GetDlgItem(d, 13714), BM_CLICK, 0, 0);
            fontOffAfterText = !IsWindowEnabled(GetDlgItem(d, 13715));
            // Zero is below the smallest interval. The wait that follows is longer than a second,
            // which gives the dialog time to correct the field by itself to 1.
            SetDlgItemTextW(d, 13707, L"0");
            return true;
        })
        .Wait(1300)
        .Then([&] {
            wchar_t t[16] = L"";
            GetDlgItemTextW(Dialog(), 13707, t, 16);
            edit = t;
            SendMessageW(Dialog(), WM_COMMAND, IDCANCEL, 0);
            return true;
        });
    // The raw text of the entry is compared, so a rewrite that changed a single setting would
    // show.
    const std::wstring before = [&] {
        wchar_t t[1024] = L"";
        GetPrivateProfileStringW(L"SlideShow", L"Data1", L"", t, 1024, shelf.profile.c_str());
        return std::wstring(t);
    }();
    s.Start();
    EXPECT_EQ(RunSlideShow(nullptr, 0, &a), 1);
    // The selection array is a local of this test and the window is about to be destroyed, so the
    // album must let go of both before the shelf is torn down.
    a.lpSelFrame = nullptr;
    a.nSelFrame = 0;
    a.hWnd = nullptr;
    DestroyWindow(stand);
    ASSERT_FALSE(s.TimedOut());
    EXPECT_EQ(list, (std::vector<int>{0, 3, 4}));
    EXPECT_TRUE(bgmOn);
    EXPECT_TRUE(fontOffAfterText);
    EXPECT_EQ(edit, L"1");
    // Cancelled: nothing stored.
    wchar_t after[1024] = L"";
    GetPrivateProfileStringW(L"SlideShow", L"Data1", L"", after, 1024, shelf.profile.c_str());
    EXPECT_EQ(before, after);
}

// The box is unchecked and disabled for such an album, so storing its state on OK would turn the
// user's setting from 1 to 0.
TEST(SlideShow, AnAlbumWithoutMusicLeavesTheStoredMusicSettingAsItWas)
{
    ShowShelf shelf(2);
    StoreSettings(shelf.profile, 10, 0, 1);
    Script s = EndingScript(8000);
    s.Then([] { return Dialog() != nullptr; }).Then([] {
        SendMessageW(Dialog(), WM_COMMAND, IDOK, 0);
        return true;
    });
    // Steps are added to the end of the list, so a script may be built in several statements as
    // long as it is complete before Start.
    s.Then([] { return g_sld.hWnd != nullptr; }).Then([] {
        Key(g_sld.hWnd, VK_ESCAPE);
        return true;
    });
    s.Start();
    EXPECT_EQ(RunSlideShow(nullptr, 0, &shelf[0]), 1);
    ASSERT_FALSE(s.TimedOut());
    EXPECT_EQ(StoredSettings(shelf.profile).bBgm, 1);
}

// The movie stands between two pictures, so the position alone tells whether a step was carried
// out during it (2 too early) or held back.
TEST(SlideShow, AMovieFramePlaysInTheShowAndAStepAskedMeanwhileWaitsForItsEnd)
{
    ShowShelf shelf(3);
    ABM_WND &a = shelf[0];
    // Frame 1 a movie of two seconds.
    const std::wstring movie = shelf.Folder(0) + L"\\現場.avi";
    // The file is written into the album's folder and then put in place of the picture in frame 1.
    ASSERT_TRUE(testing_util::WriteTestMovie(movie.c_str(), 64, 48, 20, RGB(0, 0, 200)));
    wcscpy(a.lpFrame[1].szFile, L"現場.avi");
    StoreSettings(shelf.profile, 10, 0);
    bool moviePlayed = false;
    int posDuringMovie = -9, posAfterMovie = -9;
    DWORD asked = 0, answered = 0;
    Script s = EndingScript(20000);
    s.Then([] { return Dialog() != nullptr; })
        .Then([] {
            SendMessageW(Dialog(), WM_COMMAND, IDOK, 0);
            return true;
        })
        .Then([] {
            if (!g_sld.hWnd) return false;
            // Posted so that the step returns at once. A sent key would hold this step until it
            // had been handled, and with it the whole script, since a busy script is not entered
            // again.
            PostMessageW(g_sld.hWnd, WM_KEYDOWN, VK_RIGHT, 0);  // the first picture
            PostMessageW(g_sld.hWnd, WM_KEYDOWN, VK_RIGHT, 0);  // the movie
            return true;
        })
        .Then([&] {
            // hMov is set only while a movie is open, so this catches the moment it starts.
            if (!g_sld.hMov) return false;
            moviePlayed = true;
            posDuringMovie = g_sld.nPos;
            PostMessageW(g_sld.hWnd, WM_KEYDOWN, VK_RIGHT, 0);  // asked while it plays
            asked = GetTickCount();
            return true;
        })
        .Then([&] {
            // Both must hold: the movie closed and the next picture reached. Ten seconds a picture
            // keep the clock from making this step itself.
            if (g_sld.hMov || g_sld.nPos != 2) return false;
            answered = GetTickCount();
            posAfterMovie = g_sld.nPos;
            PostMessageW(g_sld.hWnd, WM_KEYDOWN, VK_ESCAPE, 0);
            return true;
        });
    s.Start();
    EXPECT_EQ(RunSlideShow(nullptr, 0, &a), 1);
    ASSERT_FALSE(s.TimedOut());
    EXPECT_TRUE(moviePlayed);
    EXPECT_EQ(posDuringMovie, 1);
    EXPECT_EQ(posAfterMovie, 2);
    // The step waited for the movie to be stopped, not for its two seconds.
    EXPECT_LT(answered - asked, 1500u);
}

// The panel's caption stays in its strip right of the buttons, also with three-digit counts and
// seconds (it ran over the buttons and the panel's edge): what the caption changes lies in the
// caption area, and the buttons are drawn as the strip holds them.
TEST(SlideShow, ThePanelsCaptionKeepsToItsAreaWithThreeDigitSeconds)
{
    // No show runs here, so the test loads what the drawing needs and frees it at the end.
    ASSERT_EQ(LoadSlideShowResources(), 1);
    // The whole global state is copied and put back at the end, so the values set for drawing do
    // not reach later tests.
    const SLIDESHOW_STATE kept = g_sld;
    g_sld.set.bHideCtrlPanel = 0;
    g_sld.bTitle = 0;
    g_sld.nClockTimer = 0;
    // Draws the panel into a bitmap in memory and returns its pixels row by row, so pixel x, y is
    // at y * SLD_PANEL_W + x. The position is given as the caption counts it, from 1.
    auto draw = [](int pos, int count, int seconds) {
        g_sld.nPos = pos - 1;
        g_sld.nList = count;
        g_sld.nRemain = seconds;
        HDC screen = GetDC(nullptr);
        HDC dc = CreateCompatibleDC(screen);
        // Made from the screen's DC: a new memory DC holds a monochrome bitmap, and one compatible
        // with it would lose the colours.
        HBITMAP bmp = CreateCompatibleBitmap(screen, SLD_PANEL_W, SLD_PANEL_H);
        ReleaseDC(nullptr, screen);
        HGDIOBJ old = SelectObject(dc, bmp);
        DrawSlideCtrlPanel(dc);
        std::vector<COLORREF> px;
        for (int y = 0; y < SLD_PANEL_H; ++y)
            for (int x = 0; x < SLD_PANEL_W; ++x) px.push_back(GetPixel(dc, x, y));
        // A bitmap cannot be deleted while it is selected into a DC.
        SelectObject(dc, old);
        DeleteObject(bmp);
        DeleteDC(dc);
        return px;
    };
    // The short caption is the reference; buttons and background are the same in every drawing, so
    // only caption pixels can differ from it.
    const std::vector<COLORREF> shortOne = draw(1, 6, 5);
    for (auto [pos, count, seconds] : {std::tuple{2, 6, 120}, std::tuple{120, 150, 999}, std::tuple{1000, 1000, 3600}}) {
        const std::vector<COLORREF> px = draw(pos, count, seconds);
        // Left and right start outside the panel on the wrong sides; if nothing differs, right
        // stays -1 and the next assertion stops the test.
        int left = SLD_PANEL_W, right = -1;
        for (int y = 0; y < SLD_PANEL_H; ++y)
            for (int x = 0; x < SLD_PANEL_W; ++x)
                if (px[size_t(y) * SLD_PANEL_W + x] != shortOne[size_t(y) * SLD_PANEL_W + x])
                    left = std::min(left, x), right = std::max(right, x);
        ASSERT_GE(right, 0) << pos << "/" << count << " - " << seconds;
        // Seven buttons of 19 pixels take columns 0 to 132, so the caption may begin at 133.
        EXPECT_GE(left, 133) << pos << "/" << count << " - " << seconds << " sec. reaches the buttons";
        // The last column is SLD_PANEL_W - 1 and has to stay as it was.
        EXPECT_LE(right, SLD_PANEL_W - 2) << pos << "/" << count << " - " << seconds << " sec. reaches the edge";
    }
    FreeSlideShowResources();
    g_sld = kept;
}

// An album without a front cover picture opens on a title screen of the background colour
// alone: no cover is made up for it.
TEST(SlideShow, WithoutACoverPictureTheTitleIsTheBackgroundAlone)
{
    ShowShelf shelf(2);
    // The panel is switched off, since it would otherwise lie over the show and could put its own
    // colours into the samples.
    StoreSettings(shelf.profile, 10, 1);
    // The buffer goes in holding the file name and comes back holding the full path.
    wchar_t cover[MAX_PATH] = ABM_FRONT_COVER;
    ASSERT_TRUE(GetAbmFilePath(&shelf[0], cover));
    DeleteFileW(cover);
    // Makes sure the cover has really gone; with it still there the test would be looking at the
    // wrong title screen.
    ASSERT_NE(CheckFileExistence(cover), 1);
    int others = -1, seen = 0;
    COLORREF first = 0;
    Script s = EndingScript(15000);
    s.Then([] { return Dialog() != nullptr; })
        .Then([] {
            SendMessageW(Dialog(), WM_COMMAND, IDOK, 0);
            return true;
        })
        .Then([] { return Show() && IsWindowVisible(Show()) && g_sld.bTitle; })
        .Wait(300)
        .Then([&] {
            HWND w = Show();
            // Paints what is still outstanding, so the pixels read below are the finished title.
            UpdateWindow(w);
            RECT rc;
            GetClientRect(w, &rc);
            HDC dc = GetDC(w);
            // It starts at -1 and is set to 0 only here, so a run that never reaches the sampling
            // fails the last check.
            others = 0;
            // The middle half of the screen, where a cover would stand.
            for (int y = rc.bottom / 4; y < rc.bottom * 3 / 4; y += 7)
                for (int x = rc.right / 4; x < rc.right * 3 / 4; x += 7) {
                    ++seen;
                    const COLORREF c = GetPixel(dc, x, y);
                    // The count goes up only for a pixel of another colour, and the first such
                    // colour is kept for the message.
                    if (c != g_sld.set.clrBack && !others++) first = c;
                }
            ReleaseDC(w, dc);
            Key(w, VK_ESCAPE);
            return true;
        });
    s.Start();
    EXPECT_EQ(RunSlideShow(nullptr, 0, &shelf[0]), 1);
    ASSERT_FALSE(s.TimedOut());
    // Guards against a client area so small that hardly a point was looked at. At 1024 x 768 the
    // steps of 7 give 74 by 55 points, 4070 in all.
    EXPECT_GT(seen, 100);
    EXPECT_EQ(others, 0) << std::hex << first << " on " << g_sld.set.clrBack;
}
