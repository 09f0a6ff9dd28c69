// Album play for real: the album window on the stage turned by the page timer (sent by the
// test, so that no interval is waited for), held while a frame's sound plays, ended by a key,
// and given back as it was; the settings dialog and its stored values.
#include <gtest/gtest.h>
#include "show_fixture.h"
#include "main/viewer/viewer_commands.h"
#include "main/albumwindow/album_geometry.h"
#include "main/albumwindow/album_view.h"
#include "main/albumwindow/album_window.h"
#include "main/albumwindow/album_thumbs.h"
#include "shared/testing/message_boxes.h"
#include <string>
#include <vector>

using namespace showtest;

namespace {

const wchar_t kStageClass[] = L"TAVRELON_V10_PLAYABM_WND";

HWND Stage() { return FindThreadWindow(kStageClass); }

// What the album window shows: 'F' front cover, 'B' back cover, else the page of the spread.
std::wstring Shown(ABM_WND &a)
{
    const ABM_VIEW *v = a.lpView;
    if (!v) return L"-";
    if (v->bFrontCover) return L"F";
    if (v->bBackCover) return L"B";
    return std::to_wstring(GetCurPage(&a));
}

// One tick of the page timer, and the page turn it may have posted.
void Tick()
{
    SendMessageW(Stage(), WM_TIMER, 1, 0);
    abmwtest::Pump(60);
}

struct PlayAlbumFixture : testing::Test {
    ShowShelf shelf{12};
    ABM_WND &a = shelf[0];
    void SetUp() override
    {
        for (int k = 0; k < a.nNum; ++k) FreeFrameThumb(&a, k);
        FreePtr(&a.lpFrame);
        ASSERT_EQ(OpenAlbumWindow(nullptr, &a, 1), 1);
        abmwtest::Pump(100);
    }
    // Starts the play through its dialog with the repeat box as given.
    int Start(bool loop)
    {
        Script s(5000, [] {
            if (HWND d = FindDialog(L"設定")) EndDialog(d, IDCANCEL);
        });
        s.Then([] { return FindDialog(L"設定") != nullptr; }).Then([loop] {
            HWND d = FindDialog(L"設定");
            CheckDlgButton(d, 13709, loop ? BST_CHECKED : BST_UNCHECKED);
            SendMessageW(d, WM_COMMAND, IDOK, 0);
            return true;
        });
        s.Start();
        const int r = PlayAlbum(nullptr, &a);
        abmwtest::Pump(50);
        return r;
    }
};

TEST_F(PlayAlbumFixture, ThePagesTurnFromTheFrontCoverToTheBackCoverAndTheWindowComesBack)
{
    RECT before;
    GetWindowRect(a.hWnd, &before);
    JumpToFrame(&a, a.nNum - 1);  // wherever it was, the play starts at the front cover
    ASSERT_EQ(Start(false), 1);
    ASSERT_TRUE(IsPlayAlbumActive());
    HWND stage = Stage();
    ASSERT_TRUE(stage && IsWindowVisible(stage));
    EXPECT_EQ(GetAncestor(a.hWnd, GA_PARENT), stage);
    EXPECT_FALSE(IsWindowEnabled(a.hWnd));
    // Centred on the screen.
    RECT r;
    GetWindowRect(a.hWnd, &r);
    const int W = GetSystemMetrics(SM_CXSCREEN), H = GetSystemMetrics(SM_CYSCREEN);
    EXPECT_LE(std::abs((r.left + r.right) - W), 1);
    EXPECT_LE(std::abs((r.top + r.bottom) - H), 1);

    std::vector<std::wstring> seen = {Shown(a)};
    for (int i = 0; i < 12 && IsWindow(stage); ++i) {
        Tick();
        if (IsWindow(stage)) seen.push_back(Shown(a));
    }
    abmwtest::Pump(50);
    // Front cover, each spread, the back cover for one interval, then the end.
    const int last = a.lpFrame[a.nNum - 1].nPage;
    std::vector<std::wstring> expect = {L"F"};
    for (int p = 0; p <= last; p += 2) expect.push_back(std::to_wstring(p));
    expect.push_back(L"B");
    EXPECT_EQ(seen, expect);
    EXPECT_FALSE(IsWindow(stage));
    EXPECT_FALSE(IsPlayAlbumActive());
    EXPECT_EQ(GetAncestor(a.hWnd, GA_PARENT), GetDesktopWindow());
    EXPECT_TRUE(IsWindowEnabled(a.hWnd));
    EXPECT_EQ(Shown(a), L"F");
    GetWindowRect(a.hWnd, &r);
    EXPECT_EQ(r.left, before.left);
    EXPECT_EQ(r.top, before.top);
    EXPECT_EQ(GetPrivateProfileIntW(L"PlyAbm", L"interval", 0, shelf.profile.c_str()), 5u);
    EXPECT_EQ(GetPrivateProfileIntW(L"PlyAbm", L"loop", 9, shelf.profile.c_str()), 0u);
}

TEST_F(PlayAlbumFixture, RepeatingStartsAgainAtTheFrontAndAKeyEndsIt)
{
    ASSERT_EQ(Start(true), 1);
    HWND stage = Stage();
    ASSERT_TRUE(stage);
    std::vector<std::wstring> seen;
    for (int i = 0; i < 8; ++i) {
        Tick();
        seen.push_back(Shown(a));
    }
    const auto back = std::find(seen.begin(), seen.end(), L"B");
    ASSERT_NE(back, seen.end());
    ASSERT_NE(back + 1, seen.end());
    EXPECT_EQ(*(back + 1), L"F");
    EXPECT_TRUE(IsWindow(stage));
    // While a frame's sound plays the page stays.
    const std::wstring page = Shown(a);
    HWND sound = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    a.lpView->hSoundWnd = sound;
    Tick();
    Tick();
    EXPECT_EQ(Shown(a), page);
    a.lpView->hSoundWnd = nullptr;
    DestroyWindow(sound);
    SendMessageW(stage, WM_KEYDOWN, 'A', 0);
    abmwtest::Pump(50);
    EXPECT_FALSE(IsWindow(stage));
    EXPECT_TRUE(IsWindowEnabled(a.hWnd));
    EXPECT_EQ(GetPrivateProfileIntW(L"PlyAbm", L"loop", 0, shelf.profile.c_str()), 1u);
}

TEST_F(PlayAlbumFixture, TheDialogStoresTheIntervalInRangeAndACancelChangesNothing)
{
    WritePrivateProfileStringW(L"PlyAbm", L"interval", L"7000", shelf.profile.c_str());
    std::wstring shownStored;
    Script cancel(5000);
    cancel.Then([] { return FindDialog(L"設定") != nullptr; }).Then([&] {
        wchar_t t[16] = L"";
        GetDlgItemTextW(FindDialog(L"設定"), 13707, t, 16);
        shownStored = t;
        SendMessageW(FindDialog(L"設定"), WM_COMMAND, IDCANCEL, 0);
        return true;
    });
    cancel.Start();
    EXPECT_EQ(PlayAlbum(nullptr, &a), 1);
    EXPECT_FALSE(IsPlayAlbumActive());
    // A stored value out of range is shown as it is and stays when not edited.
    EXPECT_EQ(shownStored, L"7000");
    EXPECT_EQ(GetPrivateProfileIntW(L"PlyAbm", L"interval", 0, shelf.profile.c_str()), 7000u);

    Script typed(5000);
    typed.Then([] { return FindDialog(L"設定") != nullptr; }).Then([] {
        HWND d = FindDialog(L"設定");
        SetDlgItemTextW(d, 13707, L"0");
        SendMessageW(d, WM_COMMAND, IDOK, 0);  // within the second: the nearest value
        return true;
    });
    typed.Start();
    EXPECT_EQ(PlayAlbum(nullptr, &a), 1);
    EXPECT_TRUE(IsPlayAlbumActive());
    EXPECT_EQ(GetPrivateProfileIntW(L"PlyAbm", L"interval", 0, shelf.profile.c_str()), 1u);
    SendMessageW(Stage(), WM_LBUTTONDOWN, 0, 0);
    abmwtest::Pump(50);
    EXPECT_FALSE(IsPlayAlbumActive());
}

TEST(PlayAlbum, AnAlbumWithoutPicturesIsRefusedWithItsMessage)
{
    ShowShelf shelf(2);
    for (int k = 0; k < 2; ++k) shelf[0].lpFrame[k].szFile[0] = 0;
    testing_util::BoxAnswerer boxes;
    EXPECT_EQ(PlayAlbum(nullptr, &shelf[0]), 0);
    const std::vector<std::wstring> texts = boxes.Finish();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0], L"このアルバムには利用できる画像が1枚もありません。");
    EXPECT_FALSE(IsPlayAlbumActive());
}

} // namespace
