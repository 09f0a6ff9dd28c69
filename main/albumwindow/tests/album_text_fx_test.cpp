// Free-form texts placed on an open album window for real: the text asked for by its command,
// the two guide lines drawn with presses, moves and releases, the text moved by its body, and
// the frame it becomes read back from the frame records and the profile after the window closed.
#include <gtest/gtest.h>
#include "album_fixture.h"
#include "main/albumwindow/album_text_fx.h"
#include "main/albumwindow/album_open.h"
#include "main/albumwindow/album_paint.h"
#include "main/albumwindow/album_window.h"
#include "main/albumwindow/album_pictures.h"
#include "main/albumwindow/album_thumbs.h"
#include "main/albumcommands/abm_frame_commands.h"
#include "main/startup/globals.h"
#include "main/startup/tests/dialog_steps.h"
#include "main/storage/abm_paths.h"
#include "main/storage/album_profile_ops.h"
#include "shared/album_profile/album_profile.h"
#include "platform/Corvell/text_effects.h"
#include "platform/Corvell/pictures.h"
#include "platform/Corvell/picture_ops.h"
#include <functional>

using namespace abmwtest;

namespace {

ABM_VIEW *View(ABM_WND &a) { return GetAbmView(&a); }

// A guide drawn as the user draws it: the pointer at `from`, the press, moves and the release.
void DrawLine(ABM_WND &a, POINT from, POINT to)
{
    POINT s = from;
    ClientToScreen(a.hWnd, &s);
    SetCursorPos(s.x, s.y);
    View(a)->dwActivationTick = GetTickCount() - 5000;
    for (int i = 1; i <= 4; ++i) {
        int x = from.x + (to.x - from.x) * i / 4, y = from.y + (to.y - from.y) * i / 4;
        PostMessageW(a.hWnd, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x, y));
    }
    PostMessageW(a.hWnd, WM_LBUTTONUP, 0, MAKELPARAM(to.x, to.y));
    SendMessageW(a.hWnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(from.x, from.y));
}

// The command that asks for the text, answered with `text`.
void AskForText(ABM_WND &a, const wchar_t *text)
{
    std::wstring t = text;
    DialogSteps steps({{L"自由型の文章を追加",
                        [t](HWND d) {
                            SetDlgItemTextW(d, 13620, t.c_str());
                            PostMessageW(d, WM_COMMAND, IDOK, 0);
                        }},
                       {L"#box", [](HWND b) { PostMessageW(b, WM_COMMAND, IDOK, 0); }}});
    AddFxTextCmdProc(a.hWnd, &a);
}

int CountFiles(const std::wstring &pattern)
{
    WIN32_FIND_DATAW fd;
    HANDLE h = FindFirstFileW(pattern.c_str(), &fd);
    if (h == INVALID_HANDLE_VALUE) return 0;
    int n = 0;
    do ++n;
    while (FindNextFileW(h, &fd));
    FindClose(h);
    return n;
}

bool PointerConfined()
{
    RECT clip, screen = {GetSystemMetrics(SM_XVIRTUALSCREEN), GetSystemMetrics(SM_YVIRTUALSCREEN),
                         GetSystemMetrics(SM_XVIRTUALSCREEN) + GetSystemMetrics(SM_CXVIRTUALSCREEN),
                         GetSystemMetrics(SM_YVIRTUALSCREEN) + GetSystemMetrics(SM_CYVIRTUALSCREEN)};
    GetClipCursor(&clip);
    return !EqualRect(&clip, &screen);
}

struct TextAlbum {
    ScratchShelf shelf{6};
    ABM_WND &a = shelf[0];
    TextAlbum()
    {
        EXPECT_EQ(OpenAlbumWindow(nullptr, &a, 1), 1);
        SendMessageW(a.hWnd, WM_KEYDOWN, VK_RIGHT, 0);  // the first spread
        Pump(30);
    }
    ~TextAlbum() { ClipCursor(nullptr); }
    // Two guides across the left page, 40 pixels apart.
    POINT top1() const { return {GetPageAreaLeft(&a) + 40, GetPageAreaTop(&a) + 60}; }
    POINT top2() const { return {GetPageAreaLeft(&a) + 240, GetPageAreaTop(&a) + 60}; }
    POINT foot1() const { return {GetPageAreaLeft(&a) + 40, GetPageAreaTop(&a) + 100}; }
    POINT foot2() const { return {GetPageAreaLeft(&a) + 240, GetPageAreaTop(&a) + 100}; }
};

} // namespace

TEST(AlbumTextFx, TwoGuidesPlaceTheTextWhichMovesAndBecomesAFrame)
{
    TextAlbum t;
    ABM_WND &a = t.a;
    AskForText(a, L"床掘り完了");
    ASSERT_TRUE(IsAbmTextFxPlacing(&a));
    EXPECT_TRUE(PointerConfined());

    DrawLine(a, t.top1(), t.top2());
    EXPECT_TRUE(IsAbmTextFxPlacing(&a)) << "one line drawn: the second is still to come";
    EXPECT_GE(View(a)->textFx.nGuide1, 2);
    EXPECT_EQ(a.fxPlacing.bSecond, 0);
    DrawLine(a, t.foot1(), t.foot2());
    EXPECT_FALSE(IsAbmTextFxPlacing(&a));
    ASSERT_TRUE(IsAbmTextFxEditing(&a));
    EXPECT_FALSE(PointerConfined()) << "the pointer is free once the text stands";
    EXPECT_STREQ(View(a)->textFx.pszText, L"床掘り完了");
    EXPECT_EQ(a.fxPlacing.lpText, nullptr) << "the text went over to the edit";

    // The body dragged 30 to the right and 20 down takes both guides along.
    POINT mid = {(t.top1().x + t.top2().x) / 2, (t.top1().y + t.foot1().y) / 2};
    EXPECT_EQ(AbmTextFxPortion(&a, mid), TEXTFX_BODY);
    const POINT before = View(a)->textFx.pGuide1[0];
    DrawLine(a, mid, POINT{mid.x + 30, mid.y + 20});
    ASSERT_TRUE(IsAbmTextFxEditing(&a));
    EXPECT_EQ(View(a)->textFx.pGuide1[0].x, before.x + 30);
    EXPECT_EQ(View(a)->textFx.pGuide1[0].y, before.y + 20);
    // With Shift held the text keeps its line: a drag mostly to the right moves it only across.
    {
        BYTE keys[256];
        GetKeyboardState(keys);
        keys[VK_SHIFT] = 0x80;
        SetKeyboardState(keys);
        const POINT moved = View(a)->textFx.pGuide1[0], at = {mid.x + 30, mid.y + 20};
        DrawLine(a, at, POINT{at.x + 40, at.y + 12});
        EXPECT_EQ(View(a)->textFx.pGuide1[0].x, moved.x + 40);
        EXPECT_EQ(View(a)->textFx.pGuide1[0].y, moved.y);
        DrawLine(a, POINT{at.x + 40, at.y}, POINT{at.x, at.y - 9});  // and back along its line
        keys[VK_SHIFT] = 0;
        SetKeyboardState(keys);
        EXPECT_EQ(View(a)->textFx.pGuide1[0].x, moved.x);
        EXPECT_EQ(View(a)->textFx.pGuide1[0].y, moved.y);
    }

    // A press elsewhere puts the text on the page as a frame at the top of the spread.
    const int n = a.nNum;
    const std::wstring firstBefore = a.lpFrame[0].szFile;
    View(a)->dwActivationTick = GetTickCount() - 5000;
    POINT away = {GetPageAreaRight(&a) - 60, GetPageAreaBottom(&a) - 60};
    PostMessageW(a.hWnd, WM_LBUTTONUP, 0, MAKELPARAM(away.x, away.y));
    SendMessageW(a.hWnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(away.x, away.y));
    EXPECT_FALSE(IsAbmTextFxEditing(&a));
    ASSERT_EQ(a.nNum, n + 1);
    const ABM_FRAME &f = a.lpFrame[0];
    EXPECT_EQ(_wcsicmp(GetFileExtension(f.szFile), L"png"), 0) << f.szFile;
    EXPECT_EQ(a.lpFrame[1].szFile, firstBefore);
    // Where the text stood: from about 70 to 270 pixels of a 610-pixel page area across.
    const int w = GetPageAreaRight(&a) - GetPageAreaLeft(&a);
    EXPECT_NEAR(f.rcFrame.left, 70 * 1000 / w, 25);
    EXPECT_NEAR(f.rcFrame.right, 270 * 1000 / w, 25);
    EXPECT_LT(f.rcFrame.top, f.rcFrame.bottom);
    wchar_t png[MAX_PATH];
    ASSERT_TRUE(GetFrameFilePath(&a, 0, png));
    EXPECT_NE(GetFileAttributesW(png), INVALID_FILE_ATTRIBUTES);
    const LONG see = GetTransparentColor(png);
    EXPECT_NE(see, -1) << "the text's background stays see-through";
    // Drawn over the page: the corner of the picture (the text's background) is not painted.
    RedrawAlbumWindow(&a, nullptr);
    RECT pic = GetFrameImageRect(&a, 0);
    auto corner = PagePixels(a, RECT{pic.left, pic.top, pic.left + 2, pic.top + 2});
    ASSERT_FALSE(corner.empty());
    EXPECT_NE(corner[0], COLORREF(see));
    EXPECT_EQ(CountFiles(t.shelf.temp.path + L"\\*.png"), 0) << "the rendered text left in the temporary folder";

    // Closed and read back: the frame is in the profile.
    const std::wstring name = f.szFile;
    DestroyWindow(a.hWnd);
    Pump(20);
    ALBUMPROFILEHDRG9 hdr{};
    std::vector<ABM_PROFILE_FRAME> frames;
    ASSERT_TRUE(ReadAbmProfileFile(t.shelf.Profile(0).c_str(), &hdr, &frames));
    ASSERT_EQ(int(frames.size()), n + 1);
    EXPECT_EQ(std::wstring(frames[0].frame.szFile), name);
}

// A click in place of a line, a key or the wheel give the waiting text up: no frame, no text
// kept, and the pointer free again.
TEST(AlbumTextFx, AnythingButALineGivesTheTextUp)
{
    TextAlbum t;
    ABM_WND &a = t.a;
    const int n = a.nNum;
    struct Case {
        const char *what;
        std::function<void()> act;
    } cases[] = {
        {"a click", [&] { DrawLine(a, t.top1(), t.top1()); }},
        {"a key after the first line",
         [&] {
             DrawLine(a, t.top1(), t.top2());
             SendMessageW(a.hWnd, WM_KEYDOWN, VK_SHIFT, 0);
         }},
        {"the wheel", [&] { SendMessageW(a.hWnd, WM_MOUSEWHEEL, MAKEWPARAM(0, 30), 0); }},
    };
    for (const Case &c : cases) {
        AskForText(a, L"法面整形");
        ASSERT_TRUE(IsAbmTextFxPlacing(&a)) << c.what;
        c.act();
        EXPECT_FALSE(IsAbmTextFxPlacing(&a)) << c.what;
        EXPECT_FALSE(IsAbmTextFxEditing(&a)) << c.what;
        EXPECT_EQ(a.fxPlacing.lpText, nullptr) << c.what;
        EXPECT_EQ(View(a)->textFx.pGuide1, nullptr) << c.what;
        EXPECT_FALSE(PointerConfined()) << c.what;
        EXPECT_EQ(a.nNum, n) << c.what;
    }
}
