#include "platform/Corvell/corvell.h"
#include "test_folder.h"
#include <gtest/gtest.h>
#include <cwctype>
#include <string>

TEST(WindowHelpers, CenterOverTheOwnerAndKeepOnScreen)
{
    HWND owner = CreateWindowExW(0, L"STATIC", L"owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 600, 400, nullptr, nullptr, nullptr, nullptr);
    HWND dlg = CreateWindowExW(0, L"STATIC", L"dlg", WS_POPUP | WS_VISIBLE, 0, 0, 200, 100, owner, nullptr, nullptr, nullptr);
    ASSERT_TRUE(owner && dlg);
    CenterWindow(dlg);
    RECT ro, rd;
    GetWindowRect(owner, &ro);
    GetWindowRect(dlg, &rd);
    EXPECT_EQ((rd.left + rd.right) / 2, (ro.left + ro.right) / 2);
    EXPECT_EQ((rd.top + rd.bottom) / 2, (ro.top + ro.bottom) / 2);

    // An owner near the screen's corner: the window stays on the work area.
    SetWindowPos(owner, nullptr, -500, -300, 600, 400, SWP_NOZORDER);
    CenterWindow(dlg);
    GetWindowRect(dlg, &rd);
    RECT work;
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    EXPECT_GE(rd.left, work.left);
    EXPECT_GE(rd.top, work.top);
    DestroyWindow(dlg);
    DestroyWindow(owner);
}

TEST(WindowHelpers, DefaultFontAtTheAskedHeight)
{
    LOGFONTW lf;
    ASSERT_TRUE(GetDefFont(&lf, -11));
    EXPECT_EQ(lf.lfHeight, -11);
    EXPECT_NE(lf.lfFaceName[0], 0);
    HFONT f = CreateFontIndirectW(&lf);
    EXPECT_NE(f, nullptr);
    DeleteObject(f);
    ASSERT_TRUE(GetDefFont(&lf, 12));
    EXPECT_EQ(lf.lfHeight, 12);
    ASSERT_TRUE(GetDefAbmTxtFont(&lf));
    EXPECT_NE(lf.lfFaceName[0], 0);
    EXPECT_GT(GetDisplayBpp(), 8);
    EXPECT_FALSE(IsPaletteMode());
}

TEST(ProcessSetup, DataFolderVersionAndProgramStart)
{
    EXPECT_TRUE(InitializeCommonDll(0));
    SetInstallFolder(L"C:\\Prog\\Orvante");
    EXPECT_STREQ(GetInstallFolder(), L"C:\\Prog\\Orvante");

    TestFolder dir;
    // The per-user folder: "Istrelco\TOLVAR\" and the instance name below the user's
    // application data, made by the call (a short folder name keeps its letters, upper case).
    std::wstring prog = dir / L"Orv8dir";
    CreateDirectoryW(prog.c_str(), nullptr);
    wchar_t data[MAX_PATH], appData[MAX_PATH], shortProg[MAX_PATH];
    ASSERT_TRUE(GetMyDataDir(prog.c_str(), data));
    ASSERT_TRUE(GetSystemFolderPath(0x1A /* CSIDL_APPDATA */, appData));
    ASSERT_GT(GetShortPathNameW(prog.c_str(), shortProg, MAX_PATH), 0u);
    std::wstring name = shortProg;
    for (wchar_t &c : name) c = c == L'\\' || c == L':' ? L'0' : wchar_t(towupper(c));
    EXPECT_EQ(std::wstring(data), std::wstring(appData) + L"\\Istrelco\\TOLVAR\\" + name);
    EXPECT_EQ(name.substr(name.size() - 8), L"0ORV8DIR");
    EXPECT_EQ(CheckFileExistence(data), 2);
    wchar_t again[MAX_PATH];
    ASSERT_TRUE(GetMyDataDir((prog + L"\\").c_str(), again));
    EXPECT_STREQ(again, data) << "a trailing separator names the same installation";
    RemoveDirectoryW(data);

    wchar_t exe[MAX_PATH];
    GetModuleFileNameW(nullptr, exe, MAX_PATH);
    DWORD ms = 1, ls = 1;
    EXPECT_FALSE(GetProgramVersion((dir / L"none.exe").c_str(), &ms, &ls));
    EXPECT_EQ(ms, 0u);

    wchar_t sys[MAX_PATH];
    ASSERT_TRUE(GetSystemFolderPath(0x25 /* CSIDL_SYSTEM */, sys));
    EXPECT_TRUE(GetProgramVersion((std::wstring(sys) + L"\\kernel32.dll").c_str(), &ms, &ls));
    EXPECT_NE(ms, 0u);

    // A started program runs on its own; a missing one is a failure.
    std::wstring marker = dir / L"started.txt";
    std::wstring cmd = L"cmd.exe /c echo x > \"" + marker + L"\"";
    ASSERT_TRUE(WinExecUC(cmd.c_str(), SW_HIDE));
    for (int i = 0; i < 300 && CheckFileExistence(marker.c_str()) != 1; ++i) Sleep(20);
    EXPECT_EQ(CheckFileExistence(marker.c_str()), 1);
    EXPECT_FALSE(WinExecUC((dir / L"no_such_program.exe").c_str(), SW_SHOW));
}

// The faces the program's windows and dialogs ask for draw a file name's underscore and full stop
// at their sizes: the fixed-pitch face Wine took for them dropped the underscore at 12 pixels
// ("IMG 01" for "IMG_01"), and the proportional one joined the full stop to the hook of the "J"
// after it ("P0JPG" for "P0.JPG").
TEST(ProcessSetup, TheDefaultAndDialogFontsDrawUnderscoresAndFullStops)
{
    LOGFONTW def{};
    ASSERT_TRUE(GetDefFont(&def, 12));
    struct Case {
        const wchar_t *face;
        int height, weight;
    } cases[] = {
        {def.lfFaceName, 12, FW_NORMAL}, {def.lfFaceName, -12, FW_NORMAL}, {def.lfFaceName, -12, FW_BOLD},
        {L"MS Shell Dlg", -12, FW_NORMAL}, {L"MS UI Gothic", -12, FW_NORMAL}, {L"ＭＳ Ｐゴシック", -12, FW_NORMAL},
    };
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP bmp = CreateCompatibleBitmap(screen, 64, 40);
    ReleaseDC(nullptr, screen);
    HGDIOBJ oldBmp = SelectObject(dc, bmp);
    for (const Case &c : cases) {
        LOGFONTW lf = def;
        lf.lfHeight = c.height;
        lf.lfWeight = c.weight;
        wcscpy(lf.lfFaceName, c.face);
        HFONT font = CreateFontIndirectW(&lf);
        ASSERT_TRUE(font);
        HGDIOBJ oldFont = SelectObject(dc, font);
        RECT all = {0, 0, 64, 40};
        FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        SetTextColor(dc, RGB(0, 0, 0));
        SetBkMode(dc, TRANSPARENT);
        TextOutW(dc, 4, 4, L"__", 2);
        int drawn = 0;
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 64; ++x) drawn += GetPixel(dc, x, y) != RGB(255, 255, 255);
        EXPECT_GT(drawn, 4) << testing::PrintToString(std::wstring(c.face)) << " " << c.height;
        // The columns the text covers, from the left: the full stop must stand alone, with a
        // blank column between it and the J, as wide as it is drawn on its own.
        auto firstRun = [&](const wchar_t *text) {
            FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
            TextOutW(dc, 4, 4, text, int(wcslen(text)));
            int first = -1, last = -1;
            for (int x = 0; x < 64; ++x) {
                bool dark = false;
                for (int y = 0; y < 40 && !dark; ++y) dark = GetPixel(dc, x, y) != RGB(255, 255, 255);
                if (dark && first < 0) first = x;
                if (dark) last = x;
                if (!dark && first >= 0) break;
            }
            return first < 0 ? 0 : last - first + 1;
        };
        const int stop = firstRun(L".");
        EXPECT_GT(stop, 0) << testing::PrintToString(std::wstring(c.face)) << " " << c.height;
        EXPECT_EQ(firstRun(L".JPG"), stop) << testing::PrintToString(std::wstring(c.face)) << " " << c.height;
        SelectObject(dc, oldFont);
        DeleteObject(font);
    }
    SelectObject(dc, oldBmp);
    DeleteObject(bmp);
    DeleteDC(dc);
}
