#include "main/menus/settings.h"
#include "main/menus/settings_dialog.h"
#include "main/startup/globals.h"
#include "main/startup/tests/dialog_driver.h"
#include "main/startup/tests/test_util.h"
#include "shared/testing/control_fit.h"
#include <commctrl.h>
#include <gtest/gtest.h>
#include <functional>

namespace {

using dlgtest::PageWith;

// Runs `drive` on the settings dialog once it is up.
struct DialogDriver : dlgtest::DialogDriver {
    explicit DialogDriver(std::function<void(HWND)> drive) : dlgtest::DialogDriver(L"設定", std::move(drive), 13100) {}
};

void Click(HWND dlg, int ctl) { SendMessageW(GetDlgItem(PageWith(dlg, ctl), ctl), BM_CLICK, 0, 0); }
void Type(HWND dlg, int ctl, const wchar_t *text) { SetDlgItemTextW(PageWith(dlg, ctl), ctl, text); }

struct SettingsDialogTest : ::testing::Test {
    GLOBAL_DATA saved = g;
    std::wstring dir = MakeTestDir(L"setdlg");
    void SetUp() override
    {
        g.hInst = GetModuleHandleW(nullptr);
        g.bViewer = 0;
        g.bDataWritable = 1;
        g.nDpi = 96;
        g.hwndMain = nullptr;
        wcscpy_s(g.szProfile, (dir + L"\\Profile.dat").c_str());
        wcscpy_s(g.szAppDataDir, dir.c_str());
        wcscpy_s(g.szSettingsDir, dir.c_str());
        FreeSettings();
        g.set = SET_INFO{};
        LoadSettings();
    }
    void TearDown() override
    {
        FreeSettings();
        g = saved;
    }
    int Int(const wchar_t *section, const wchar_t *key, int def = -99)
    {
        return int(GetPrivateProfileIntW(section, key, def, g.szProfile));
    }
};

} // namespace

TEST_F(SettingsDialogTest, ControlsOfEveryPageReachTheSettingsFileOnOk)
{
    DialogDriver drive([](HWND dlg) {
        Click(dlg, 13377);           // pop-up menus
        Type(dlg, 13373, L"7");      // history count
        Click(dlg, 13802);           // hide the camera-link menu
        Click(dlg, 13723);           // small icons
        Click(dlg, 13214);           // no text information in tooltips
        Click(dlg, 13213);           // nor menu icons: tooltips go off too
        Click(dlg, 13228);           // full screen
        Click(dlg, 13253);           // tiled
        Click(dlg, 13329);           // shooting date shown
        Click(dlg, 13804);
        Click(dlg, 13201);           // no intake order
        Click(dlg, 13206);           // no rotation
        Click(dlg, 13286);           // no deleted-images album
        Click(dlg, 15030);           // no backup warnings
        Type(dlg, 15033, L"45");
        Click(dlg, 31007);           // last bookshelf at start
        Click(dlg, 31002);           // no online notices
        Click(dlg, 1088);            // check images at intake
        PostMessageW(dlg, WM_COMMAND, IDOK, 0);
    });
    EXPECT_EQ(SettingCmdProc(nullptr), 1);
    struct { const wchar_t *section, *key; int expected; } keys[] = {
        {L"common", L"menutype", 1}, {L"common", L"MenuRec", 7}, {L"PESK", L"Menu", 1}, {L"common", L"TiBh", 0},
        {L"common", L"DspMenuBtn", 0}, {L"common", L"BHelp", 0}, {L"common", L"siconw", 16},
        {L"common", L"ImgWndType", 2}, {L"common", L"FulType", 2}, {L"common", L"DspDate", 1},
        {L"common", L"DateFormat", 2}, {L"common", L"sort_type", 0}, {L"common", L"img_rotate", 0},
        {L"common", L"TrashAbm", 0}, {L"common", L"AllBackupSet", 0}, {L"common", L"BackupWarnDay", 45},
        {L"common", L"InitScrn", 1}, {L"common", L"offline", 0}, {L"common", L"VerifyWhileReading", 1},
    };
    for (auto &k : keys) EXPECT_EQ(Int(k.section, k.key), k.expected) << k.key;
    EXPECT_EQ(g.set.siconw, 16);
    EXPECT_EQ(g.set.menutype, 1);
}

TEST_F(SettingsDialogTest, OutOfRangeNumbersAreRefusedAndCancelChangesNothing)
{
    int boxes = 0;
    DialogDriver drive([&](HWND dlg) {
        BoxAnswerer ok(IDOK, [&](HWND) { ++boxes; });
        Click(dlg, 13377);
        Type(dlg, 13373, L"11");  // refused: the field returns to 4
        wchar_t text[8];
        GetDlgItemTextW(PageWith(dlg, 13373), 13373, text, 8);
        EXPECT_STREQ(text, L"4");
        Type(dlg, 13373, L"10");
        PostMessageW(dlg, WM_COMMAND, IDCANCEL, 0);
    });
    // The refusal's message box runs its own loop; the answerer closes it.
    EXPECT_EQ(SettingCmdProc(nullptr), 1);
    EXPECT_EQ(g.set.menutype, 2);
    EXPECT_EQ(g.set.MenuRec, 4);
    EXPECT_EQ(Int(L"common", L"menutype"), -99);  // nothing saved
    EXPECT_EQ(boxes, 1);
}

// Every page shows each of its texts whole, nothing over anything else.
TEST_F(SettingsDialogTest, EveryPageShowsItsTextsWhole)
{
    std::vector<std::wstring> faults;
    int pages = 0;
    DialogDriver drive([&](HWND dlg) {
        for (HWND c = GetWindow(dlg, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
            wchar_t cls[16] = L"";
            GetClassNameW(c, cls, 16);
            if (wcscmp(cls, L"#32770")) continue;
            ++pages;
            for (const std::wstring &f : testing_util::LayoutFaults(c)) faults.push_back(f);
        }
        PostMessageW(dlg, WM_COMMAND, IDCANCEL, 0);
    });
    SettingCmdProc(nullptr);
    EXPECT_GE(pages, 7);
    EXPECT_TRUE(faults.empty()) << testing::PrintToString(faults);
}

// "その他" shows the new albums' layout choice as saved and keeps the one chosen;
// "ファイル情報の選択" opens the image-information items.
TEST_F(SettingsDialogTest, TheNewAlbumsLayoutChoiceAndTheInfoItemsAreReachable)
{
    bool infoShown = false, stdChecked = false, editableBefore = true, editableAfter = false;
    {
        DialogSteps steps({
            {L"設定",
             [&](HWND dlg) {
                 HWND alt = PageWith(dlg, 15058);
                 stdChecked = IsDlgButtonChecked(alt, 15056) == BST_CHECKED;
                 editableBefore = IsWindowEnabled(GetDlgItem(alt, 15058)) != 0;
                 Click(dlg, 15057);
                 editableAfter = IsWindowEnabled(GetDlgItem(alt, 15058)) != 0;
                 PostMessageW(GetDlgItem(PageWith(dlg, 13212), 13212), BM_CLICK, 0, 0);
             },
             13100},
            {L"画像情報",
             [&](HWND info) {
                 infoShown = true;
                 PostMessageW(info, WM_COMMAND, IDCANCEL, 0);
             }},
            {L"設定", [](HWND dlg) { PostMessageW(dlg, WM_COMMAND, IDOK, 0); }, 13100},
        });
        EXPECT_EQ(SettingCmdProc(nullptr), 1);
    }
    EXPECT_TRUE(stdChecked) << "nothing saved: the program's own layout";
    EXPECT_FALSE(editableBefore);
    EXPECT_TRUE(editableAfter);
    EXPECT_TRUE(infoShown);
    EXPECT_EQ(Int(L"CreatAbm", L"SetType"), 1);

    // Opened again, the page shows the saved choice; Cancel keeps it.
    bool ownChecked = false;
    {
        DialogDriver drive([&](HWND dlg) {
            HWND alt = PageWith(dlg, 15058);
            ownChecked = IsDlgButtonChecked(alt, 15057) == BST_CHECKED && IsWindowEnabled(GetDlgItem(alt, 15058));
            PostMessageW(dlg, WM_COMMAND, IDCANCEL, 0);
        });
        EXPECT_EQ(SettingCmdProc(nullptr), 1);
    }
    EXPECT_TRUE(ownChecked);
    EXPECT_EQ(Int(L"CreatAbm", L"SetType"), 1);
}

// The viewer's dialog has the image-check page only; its OK still saves the new-album defaults
// it read when it opened, as every OK does.
TEST_F(SettingsDialogTest, TheViewersOkSavesTheNewAlbumDefaults)
{
    g.bViewer = 1;
    int tabs = -1;
    DialogDriver drive([&](HWND dlg) {
        tabs = int(SendMessageW(GetDlgItem(dlg, 13100), TCM_GETITEMCOUNT, 0, 0));
        PostMessageW(dlg, WM_COMMAND, IDOK, 0);
    });
    EXPECT_EQ(SettingCmdProc(nullptr), 1);
    EXPECT_EQ(tabs, 1);
    EXPECT_EQ(Int(L"CreatAbm", L"SetType"), 0);
    EXPECT_NE(Int(L"CreatAbm", L"PageNum"), -99);
}

namespace {

std::wstring s_errorText;

BOOL CALLBACK TakeErrorBox(HWND hwnd, LPARAM)
{
    wchar_t cls[16] = L"", caption[64] = L"";
    GetClassNameW(hwnd, cls, 16);
    GetWindowTextW(hwnd, caption, 64);
    if (wcscmp(cls, L"#32770") || !IsWindowVisible(hwnd) || !wcscmp(caption, L"設定")) return TRUE;
    for (HWND c = GetWindow(hwnd, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
        wchar_t text[512] = L"";
        GetWindowTextW(c, text, 512);
        if (wcsstr(text, L"基本フォルダ")) s_errorText = text;
    }
    PostMessageW(hwnd, WM_COMMAND, IDOK, 0);
    return FALSE;
}

void CALLBACK AnswerErrorBox(HWND, UINT, UINT_PTR, DWORD) { EnumThreadWindows(GetCurrentThreadId(), TakeErrorBox, 0); }

} // namespace

// A root chosen in the dialog that is gone by OK moves nothing and saves nothing: the next
// start still finds the bookshelves in the root that holds them.
TEST_F(SettingsDialogTest, ARootThatIsGoneAtOkIsNotSaved)
{
    const std::wstring gone = dir + L"\\moved-away";
    DialogDriver drive([&](HWND dlg) {
        Click(dlg, 13377);  // another change of the same visit
        wcscpy_s(GetSettingWorkCopy()->RootDir, gone.c_str());
        PostMessageW(dlg, WM_COMMAND, IDOK, 0);
    });
    s_errorText.clear();
    UINT_PTR timer = SetTimer(nullptr, 0, 150, AnswerErrorBox);
    EXPECT_EQ(SettingCmdProc(nullptr), 0);
    KillTimer(nullptr, timer);
    EXPECT_NE(s_errorText.find(gone), std::wstring::npos) << "the user is told which folder is missing";
    EXPECT_STREQ(g.set.RootDir, L"");
    EXPECT_EQ(g.set.menutype, 2);
    wchar_t stored[MAX_PATH] = L"";
    GetPrivateProfileStringW(L"common", L"RootDir", L"(none)", stored, MAX_PATH, g.szProfile);
    EXPECT_STREQ(stored, L"(none)") << "nothing saved";
}
