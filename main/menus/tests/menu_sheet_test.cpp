/*
 * Checks which commands each button of the command sheet offers for a given menu, context and
 * target, how the sheet's icons and captions are made, and how the open sheet behaves.
 * ShowMenuSheet runs its own message loop and returns only when the sheet ends, so the tests of
 * the open sheet set a thread timer first. Its callback runs inside that loop, looks at or works
 * the sheet, notes the results in static members and posts WM_CLOSE. The test then checks those
 * members, which it must reset before each showing.
 */
#include "main/menus/command_sheet.h"
#include "main/menus/design_pack.h"
#include "main/menus/menu_sheet.h"
#include "main/menus/menu_sheet_buttons.h"
#include "main/menus/window_menus.h"
#include "main/menus/tests/menu_test_env.h"
#include "main/storage/abm_wnd.h"
#include "shared/testing/program_folder.h"
#include <algorithm>
#include <string>
#include <vector>

namespace {

// Copies the commands one button offers for a target, in the order of the list, so that a test can
// compare both the set and the order.
std::vector<int> Collect(HMENU menu, const SHEET_CONTEXT &ctx, int target, int button)
{
    SHEET_COMMAND_LIST list;
    CollectMenuSheetCommands(menu, ctx, target, button, 0, &list);
    return std::vector<int>(list.nCmd, list.nCmd + list.nCount);
}

} // namespace

TEST_F(MenuTest, SheetButtonsOfferOnlyWhatTheBuiltMenuHolds)
{
    ABM_MENU_STATE s = {};
    s.frame = s.spreadShown = true;  // an empty frame
    HMENU menu = BuildAbmMenu(nullptr, s);
    SHEET_CONTEXT ctx = {};
    ctx.nOwnerKind = 1;
    // The context must describe the same situation as the menu state above, since the sheet
    // decides from both.
    ctx.albumTarget = ctx.emptyFrame = ctx.pagesShown = true;
    EXPECT_EQ(Collect(menu, ctx, SHEET_FRAME, 102), (std::vector<int>{20022, 20023}));
    EXPECT_EQ(Collect(menu, ctx, SHEET_FRAME, 306), (std::vector<int>{20059, 20066}));
    // A lone sub-menu is replaced by its entries.
    EXPECT_EQ(Collect(menu, ctx, SHEET_FRAME, 310), (std::vector<int>{20319, 20320, 30998, 20321, 30501}));
    // The same button over the album as target offers one command more than over the frame.
    EXPECT_EQ(Collect(menu, ctx, SHEET_ABM, 102), (std::vector<int>{20022, 20023, 20964}));
    EXPECT_EQ(Collect(menu, ctx, SHEET_ABM, 305), (std::vector<int>{30060, 20003, 20634, 20433, 20710}));

    // One count of commands per button. Index 1 stands for button 100, so button 102 is at 1 + 2 =
    // 3, and the last element is the settings button.
    int visible[SHEET_BUTTON_COUNT] = {};
    FilterMenuSheetButtons(menu, ctx, SHEET_FRAME, 0, visible, nullptr);
    EXPECT_EQ(visible[3], 2);   // 102 with its two commands
    EXPECT_EQ(visible[1], 0);   // 100 is never for frames
    EXPECT_EQ(visible[7], 0);   // 105 has no commands
    EXPECT_GT(visible[SHEET_BUTTON_COUNT - 1], 0);
    g.bViewer = 1;
    // The same array is filled again, so the count above zero from the first call must be
    // overwritten.
    FilterMenuSheetButtons(menu, ctx, SHEET_FRAME, 0, visible, nullptr);
    EXPECT_EQ(visible[SHEET_BUTTON_COUNT - 1], 0);  // no settings button in viewer mode
    DestroyMenu(menu);

    // Plan 4: neither blackboard intake nor the photo-information deletion.
    g.bViewer = 0;
    g.bks.nPlanFlag = 4;
    // The common menus were built under the earlier plan, so they are made again before a menu of
    // plan 4 is built.
    DestroyCommonMenus();
    CreateCommonMenus();
    s.file = true;
    s.frame = true;
    menu = BuildAbmMenu(nullptr, s);
    // The frame now holds a file, and the context has to say so too.
    ctx.emptyFrame = false;
    EXPECT_EQ(Collect(menu, ctx, SHEET_ABM, 102), (std::vector<int>{20022, 20023}));
    std::vector<int> trash = Collect(menu, ctx, SHEET_ABM, 311);
    // Only the absence of 30013 matters here, not the rest of the list.
    EXPECT_EQ(std::count(trash.begin(), trash.end(), 30013), 0);
    EXPECT_EQ(Collect(menu, ctx, SHEET_ABM, 305), (std::vector<int>{20003, 20634, 20433, 20711}));
    DestroyMenu(menu);
}

// What a button offers comes from the built menu and the target's own list, nothing more: the
// album window's menu holds the continuous ledger print, the frame deletion, the project choice
// and the bookshelf settings as far as it holds them, and the sheet offers no more of them.
TEST_F(MenuTest, SheetButtonsOfferOnlyTheirTargetsCandidates)
{
    ABM_MENU_STATE s = {};
    s.frame = s.spreadShown = s.file = s.filePresent = true;  // a frame with its picture
    HMENU menu = BuildAbmMenu(nullptr, s);
    SHEET_CONTEXT ctx = {};
    ctx.nOwnerKind = 1;
    ctx.albumTarget = ctx.pagesShown = true;
    auto has = [](const std::vector<int> &v, int id) { return std::find(v.begin(), v.end(), id) != v.end(); };
    // 印刷: the continuous print only for a shelf multi-selection, a focused BOX or the bookshelf.
    std::vector<int> print = Collect(menu, ctx, SHEET_ABM, 204);
    EXPECT_TRUE(has(print, 20304));
    EXPECT_FALSE(has(print, 20950));
    // Only the context changes and the menu stays the same, so the menu held 20950 all along and
    // the target's list kept it back.
    ctx.focusedBox = true;
    EXPECT_TRUE(has(Collect(menu, ctx, SHEET_ABM, 204), 20950));
    ctx.focusedBox = false;
    // ごみ箱に捨てる: a frame holding a picture offers its picture's deletions, not the frame's.
    std::vector<int> trash = Collect(menu, ctx, SHEET_FRAME, 311);
    EXPECT_TRUE(has(trash, 20027));
    EXPECT_FALSE(has(trash, 20109));
    // The settings button over an album window: no project choice, no bookshelf settings; the
    // program's and the design's settings and the album's own.
    std::vector<int> settings = Collect(menu, ctx, SHEET_ABM, 350);
    EXPECT_FALSE(has(settings, 30031));
    EXPECT_FALSE(has(settings, 20088));
    EXPECT_TRUE(has(settings, 20094));
    EXPECT_TRUE(has(settings, 20099));
    DestroyMenu(menu);
    ABM_MENU_STATE e = {};
    e.frame = e.spreadShown = true;  // an empty frame: the frame itself goes
    // The menu is built again because the entries for an empty frame differ from those of a frame
    // with a picture. The context is switched with it.
    menu = BuildAbmMenu(nullptr, e);
    ctx.emptyFrame = true;
    EXPECT_TRUE(has(Collect(menu, ctx, SHEET_FRAME, 311), 20109));
    DestroyMenu(menu);
}

TEST_F(MenuTest, TheDefaultDesignPackIsFoundAndRecognisedWithoutRunningIt)
{
    wcscpy_s(g.szInstallDir, testing_util::ProgramDir().c_str());
    wcscpy_s(g.szBksProf, (dir + L"\\BKSPROF.DAT").c_str());
    g.bDataWritable = 1;
    wchar_t path[MAX_PATH];
    // No choice is stored yet, so the default pack is looked up in the program folder.
    ASSERT_TRUE(GetMsResourceFile(path));
    EXPECT_TRUE(IsMsResourceFile(path));
    wchar_t stored[MAX_PATH] = L"";
    GetPrivateProfileStringW(L"common", L"msres", L"", stored, MAX_PATH, g.szBksProf);
    // The choice is stored as a bare file name without a folder.
    EXPECT_STREQ(stored, L"RESMS.GPT");

    // A library without the mark is no pack, whatever its name.
    std::wstring fake = dir + L"\\resms_fake.gpt";
    // A real library with a fitting name, so the refusal can only come from its contents.
    ASSERT_TRUE(CopyFileW((std::wstring(testing_util::ProgramDir().c_str()) + L"\\CORVELL.DLL").c_str(), fake.c_str(), FALSE));
    EXPECT_FALSE(IsMsResourceFile(fake.c_str()));
    // No file of this name is there, so the check must also cope with a path that cannot be
    // opened.
    EXPECT_FALSE(IsMsResourceFile((std::wstring(path) + L".dll").c_str()));

    // A stored choice outside the program folder is not followed.
    WritePrivateProfileStringW(L"common", L"msres", (L"..\\..\\" + fake).c_str(), g.szBksProf);
    ASSERT_TRUE(GetMsResourceFile(path));
    // The default pack is found again in place of the stored path.
    EXPECT_NE(std::wstring(path).find(L"RESMS.GPT"), std::wstring::npos);

    g.set.siconw = 32;
    // The icon sizes follow from siconw: with 32 the small icon is 32 wide and the large one 64
    // wide and 128 high.
    ASSERT_EQ(LoadMenuSheetIcons(), 1);
    BITMAP bm = {};
    ASSERT_TRUE(GetMenuSheetIcon(0));
    GetObjectW(GetMenuSheetIcon(0), sizeof bm, &bm);
    EXPECT_EQ(bm.bmWidth, 64);
    EXPECT_EQ(bm.bmHeight, 128);
    GetObjectW(GetMenuSheetSmallIcon(0), sizeof bm, &bm);
    EXPECT_EQ(bm.bmWidth, 32);
    EXPECT_STREQ(GetMenuSheetTip(0), L"画像を登録");
    FreeMenuSheetIcons();
}

// The start puts the icons off to their first ask: they are then cut as a load at once cuts
// them, and icons freed before any ask are not cut any more.
TEST_F(MenuTest, IconsPutOffAreCutAtTheFirstAskAsALoadAtOnceCutsThem)
{
    wcscpy_s(g.szInstallDir, testing_util::ProgramDir().c_str());
    wcscpy_s(g.szBksProf, (dir + L"\\BKSPROF.DAT").c_str());
    g.set.siconw = 32;
    // Reads a bitmap as 32-bit pixels. The negative height asks for rows from the top down, and at
    // four bytes per pixel the rows need no padding, so the buffer holds exactly width times
    // height values.
    auto pixels = [](HBITMAP hbm) {
        BITMAP bm = {};
        GetObjectW(hbm, sizeof bm, &bm);
        BITMAPINFO bi = {{sizeof(BITMAPINFOHEADER), bm.bmWidth, -bm.bmHeight, 1, 32, BI_RGB, 0, 0, 0, 0, 0}, {}};
        std::vector<DWORD> px(size_t(bm.bmWidth) * size_t(bm.bmHeight));
        HDC dc = GetDC(nullptr);
        GetDIBits(dc, hbm, 0, UINT(bm.bmHeight), px.data(), &bi, DIB_RGB_COLORS);
        ReleaseDC(nullptr, dc);
        return px;
    };
    ASSERT_EQ(LoadMenuSheetIcons(), 1);
    ASSERT_TRUE(GetMenuSheetIcon(3) && GetMenuSheetSmallIcon(3));
    // The pixels and the tip are copied out, because the handles and the pointer may not outlast
    // the second load.
    const std::vector<DWORD> full = pixels(GetMenuSheetIcon(3)), small = pixels(GetMenuSheetSmallIcon(3));
    const std::wstring tip = GetMenuSheetTip(3);
    LoadMenuSheetIconsLater();
    ASSERT_TRUE(GetMenuSheetIcon(3) && GetMenuSheetSmallIcon(3));
    EXPECT_TRUE(pixels(GetMenuSheetIcon(3)) == full);
    EXPECT_TRUE(pixels(GetMenuSheetSmallIcon(3)) == small);
    EXPECT_EQ(GetMenuSheetTip(3), tip);
    // The load is put off again and dropped by the free before any icon is asked for, so the next
    // ask must give none.
    LoadMenuSheetIconsLater();
    FreeMenuSheetIcons();
    EXPECT_FALSE(GetMenuSheetIcon(3));
}

namespace {

// A timer without a window calls back from the message loop of its thread, here the loop inside
// ShowMenuSheet. Such timers repeat, so the callback first kills its own by the id it is given.
struct TilesSeen {
    static inline int count, target;
    static void CALLBACK Look(HWND, UINT, UINT_PTR id, DWORD)
    {
        KillTimer(nullptr, id);
        count = GetMenuSheetTiles(&target);
        // Without this the sheet would stay open and ShowMenuSheet would not return.
        if (HWND w = GetMenuSheetWindow()) PostMessageW(w, WM_CLOSE, 0, 0);
    }
};

} // namespace

// On the shelf the sheet shows the bookshelf behind the album chosen; several albums, or the
// albums of the focused BOX, are the only target.
TEST_F(MenuTest, TheSheetsTilesFollowWhatTheShelfChose)
{
    wcscpy_s(g.szInstallDir, testing_util::ProgramDir().c_str());
    wcscpy_s(g.szBksProf, (dir + L"\\BKSPROF.DAT").c_str());
    g.bDataWritable = 1;
    g.set.siconw = 32;
    // The sheet's window classes must be registered before the first showing.
    ASSERT_EQ(RegisterMenuSheetClasses(), 1);
    HWND owner = CreateWindowExW(0, L"STATIC", L"本棚", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr,
                                 g.hInst, nullptr);
    struct Case {
        const char *what;
        bool target, multi, box;
        int tiles, active;
    } cases[] = {
        {"nothing chosen", false, false, false, 1, SHEET_BKS},
        {"an album", true, false, false, 2, SHEET_ABM},
        {"several albums", true, true, false, 1, SHEET_ABM},
        {"the focused BOX", true, false, true, 1, SHEET_ABM},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh context for each case, so no flag carries over from the one before.
        SHEET_CONTEXT ctx = {};
        ctx.shelfTarget = c.target;
        ctx.shelfMulti = c.multi;
        ctx.focusedBox = c.box;
        SetMenuSheetContext(ctx);
        HMENU menu = CreatePopupMenu();
        // One entry is enough, since these cases look at the tiles and not at the commands.
        AppendMenuW(menu, MF_STRING, 20094, L"プログラム全体の設定...");
        POINT pt = {100, 100};
        // The request keeps a pointer to pt, so pt must live until ShowMenuSheet has returned.
        POPUP_MENU_REQUEST req = {menu, &pt, TPM_RIGHTBUTTON, owner};
        // -1 is neither a count nor a target expected below, so a callback that did not run shows
        // up as a failure.
        TilesSeen::count = TilesSeen::target = -1;
        SetTimer(nullptr, 0, 300, TilesSeen::Look);
        EXPECT_EQ(ShowMenuSheet(&req, 0), 1);
        EXPECT_EQ(TilesSeen::count, c.tiles);
        EXPECT_EQ(TilesSeen::target, c.active);
        DestroyMenu(menu);
    }
    DestroyWindow(owner);
    FreeMenuSheet();
}

// The program ending while the sheet is open (WM_QUIT) takes the sheet down, and the quit goes on
// to the program's own loop instead of being lost in the sheet's.
TEST_F(MenuTest, AQuitEndsTheSheetAndGoesOnToTheProgram)
{
    wcscpy_s(g.szInstallDir, testing_util::ProgramDir().c_str());
    wcscpy_s(g.szBksProf, (dir + L"\\BKSPROF.DAT").c_str());
    g.bDataWritable = 1;
    g.set.siconw = 32;
    ASSERT_EQ(RegisterMenuSheetClasses(), 1);
    HWND owner = CreateWindowExW(0, L"STATIC", L"本棚", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr,
                                 g.hInst, nullptr);
    SetMenuSheetContext(SHEET_CONTEXT{});
    HMENU menu = CreatePopupMenu();
    AppendMenuW(menu, MF_STRING, 20094, L"プログラム全体の設定...");
    POINT pt = {100, 100};
    POPUP_MENU_REQUEST req = {menu, &pt, TPM_RIGHTBUTTON, owner};
    // Static because the timer callback is a plain function pointer and its lambda cannot capture
    // anything.
    static HWND seen;
    seen = nullptr;
    UINT_PTR t = SetTimer(nullptr, 0, 300, [](HWND, UINT, UINT_PTR id, DWORD) {
        KillTimer(nullptr, id);
        seen = GetMenuSheetWindow();
        // The exit code 6 is arbitrary. It is looked for again below to show that this very quit
        // came through.
        PostQuitMessage(6);
    });
    EXPECT_EQ(ShowMenuSheet(&req, 0), 1);
    KillTimer(nullptr, t);
    EXPECT_TRUE(seen) << "the sheet was open when the program ended";
    EXPECT_EQ(GetMenuSheetWindow(), nullptr);
    EXPECT_FALSE(seen && IsWindow(seen)) << "the sheet is left open";
    MSG quit{};
    // The quit must be taken out of the queue, or it would end the second sheet as well.
    ASSERT_TRUE(PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) << "the quit was swallowed";
    EXPECT_EQ(quit.wParam, 6u);
    // A sheet opens again afterwards.
    t = SetTimer(nullptr, 0, 300, [](HWND, UINT, UINT_PTR id, DWORD) {
        KillTimer(nullptr, id);
        if (HWND w = GetMenuSheetWindow()) PostMessageW(w, WM_CLOSE, 0, 0);
    });
    EXPECT_EQ(ShowMenuSheet(&req, 0), 1);
    KillTimer(nullptr, t);
    DestroyMenu(menu);
    DestroyWindow(owner);
    FreeMenuSheet();
}

// A protected album is named in the sheet by its two names, not by its title.
TEST_F(MenuTest, AProtectedAlbumIsCaptionedByItsNames)
{
    struct Case {
        const char *what;
        int kind;
        const wchar_t *name1, *name2, *caption;
        bool protectedCaption;
    } cases[] = {
        {"an ordinary album", 0, L"", L"", L"「基礎工事」の操作", false},
        {"both names", 1, L"出版元", L"第2版", L"出版元 (第2版)", true},
        {"the first name only", 2, L"出版元", L"", L"出版元", true},
        {"no name", 1, L"", L"", L"このVelmoraは著作権保護されています。", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        SHEET_CONTEXT ctx = {};
        // Kind 0 takes the title and the other kinds take the two names. With 出版元 and 第2版 the
        // caption is 出版元 (第2版), without a second name the brackets go too, and without either name
        // a general notice stands there.
        SetSheetCaptions(ctx, L"基礎工事", c.kind, 0, nullptr, c.name1, c.name2);
        EXPECT_STREQ(ctx.szCaption[1], c.caption);
        EXPECT_EQ(ctx.protectedCaption, c.protectedCaption);
    }
}

namespace {

// Two timers work together: Press sends Esc to the tooltip, and Fallback closes a sheet that is
// still open later, so that a failure ends the test and does not hang it.
struct TipEscape {
    static inline bool tipFound, closedByFallback;
    static void CALLBACK Press(HWND, UINT, UINT_PTR id, DWORD)
    {
        KillTimer(nullptr, id);
        // The tooltip is a window of its own and is found by its class name.
        HWND tip = FindWindowW(L"TAVR_MENUSHEETTXT_WND", nullptr);
        tipFound = tip != nullptr;
        if (tip) SendMessageW(tip, WM_KEYDOWN, VK_ESCAPE, 0);
    }
    static void CALLBACK Fallback(HWND, UINT, UINT_PTR id, DWORD)
    {
        KillTimer(nullptr, id);
        if (HWND w = GetMenuSheetWindow()) {
            // Set only when the sheet was still there, that is, when Esc did not end it.
            closedByFallback = true;
            PostMessageW(w, WM_CLOSE, 0, 0);
        }
    }
};

} // namespace

// Esc on the sheet's tooltip ends the sheet as Esc on the sheet does.
TEST_F(MenuTest, EscapeOnTheTooltipEndsTheSheet)
{
    wcscpy_s(g.szInstallDir, testing_util::ProgramDir().c_str());
    wcscpy_s(g.szBksProf, (dir + L"\\BKSPROF.DAT").c_str());
    g.bDataWritable = 1;
    g.set.siconw = 32;
    ASSERT_EQ(RegisterMenuSheetClasses(), 1);
    HWND owner = CreateWindowExW(0, L"STATIC", L"本棚", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr,
                                 g.hInst, nullptr);
    SetMenuSheetContext(SHEET_CONTEXT{});
    HMENU menu = CreatePopupMenu();
    AppendMenuW(menu, MF_STRING, 20094, L"プログラム全体の設定...");
    POINT pt = {100, 100};
    POPUP_MENU_REQUEST req = {menu, &pt, TPM_RIGHTBUTTON, owner};
    TipEscape::tipFound = TipEscape::closedByFallback = false;
    // For a timer without a window the system picks the id, so the return value is needed to kill
    // it later.
    UINT_PTR press = SetTimer(nullptr, 0, 300, TipEscape::Press);
    UINT_PTR fallback = SetTimer(nullptr, 0, 2000, TipEscape::Fallback);
    EXPECT_EQ(ShowMenuSheet(&req, 0), 1);
    KillTimer(nullptr, press);
    // When Esc works, this timer has not fired yet. If it were left running, it could close the
    // sheet of a later test.
    KillTimer(nullptr, fallback);
    EXPECT_TRUE(TipEscape::tipFound);
    EXPECT_FALSE(TipEscape::closedByFallback) << "Esc on the tooltip left the sheet open";
    EXPECT_EQ(GetMenuSheetWindow(), nullptr);
    DestroyMenu(menu);
    DestroyWindow(owner);
    FreeMenuSheet();
}

namespace {

struct TipSize {
    static inline int height;
    static void CALLBACK Hover(HWND, UINT, UINT_PTR id, DWORD)
    {
        KillTimer(nullptr, id);
        HWND sheet = GetMenuSheetWindow();
        POINT pt{};
        // Asks the sheet for a point on the settings button, so the test does not depend on the
        // layout.
        if (sheet && GetMenuSheetClickPoint(350, &pt)) {
            // The message is sent, so the tooltip can be looked for as soon as the call returns.
            SendMessageW(sheet, WM_MOUSEMOVE, 0, MAKELPARAM(pt.x, pt.y));
            RECT r{};
            if (HWND tip = FindWindowW(L"TAVR_MENUSHEETTXT_WND", nullptr); tip && GetWindowRect(tip, &r))
                height = r.bottom - r.top;
        }
        // Closes the sheet even when no tooltip was found. The height then stays 0 and the
        // comparison fails.
        if (sheet) PostMessageW(sheet, WM_CLOSE, 0, 0);
    }
};

} // namespace

// The tooltip's text is the program's face at 14 pixels (at 96 dpi), with its 2-pixel margins.
TEST_F(MenuTest, TheTooltipTextIsFourteenPixelsHigh)
{
    wcscpy_s(g.szInstallDir, testing_util::ProgramDir().c_str());
    wcscpy_s(g.szBksProf, (dir + L"\\BKSPROF.DAT").c_str());
    g.bDataWritable = 1;
    g.set.siconw = 32;
    // The font size depends on the resolution, so it is fixed at 96 dpi for the comparison.
    g.nDpi = 96;
    ASSERT_EQ(RegisterMenuSheetClasses(), 1);
    HWND owner = CreateWindowExW(0, L"STATIC", L"本棚", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr,
                                 g.hInst, nullptr);
    SetMenuSheetContext(SHEET_CONTEXT{});
    HMENU menu = CreatePopupMenu();
    AppendMenuW(menu, MF_STRING, 20094, L"プログラム全体の設定...");
    POINT pt = {100, 100};
    POPUP_MENU_REQUEST req = {menu, &pt, TPM_RIGHTBUTTON, owner};
    TipSize::height = 0;
    SetTimer(nullptr, 0, 300, TipSize::Hover);
    EXPECT_EQ(ShowMenuSheet(&req, 0), 1);
    LOGFONTW lf = {};
    // The expected height is measured with the same default font and not written as a number,
    // because it depends on the face installed.
    GetDefFont(&lf, 14);
    HFONT font = CreateFontIndirectW(&lf);
    HDC dc = GetDC(nullptr);
    HGDIOBJ old = SelectObject(dc, font);
    SIZE sz{};
    GetTextExtentPoint32W(dc, L"各種設定", 4, &sz);
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    DeleteObject(font);
    // The 4 is the margin of 2 pixels above and 2 below the text.
    EXPECT_EQ(TipSize::height, sz.cy + 4);
    DestroyMenu(menu);
    DestroyWindow(owner);
    FreeMenuSheet();
}

// The frame caption names a file in its long form, and one of the open bookshelf's data folder
// by its name alone.
TEST_F(MenuTest, TheFrameCaptionNamesTheFileInItsLongForm)
{
    const std::wstring outside = dir + L"\\linked pictures folder";
    ASSERT_TRUE(CreateDirectoryW(outside.c_str(), nullptr) || GetLastError() == ERROR_ALREADY_EXISTS);
    const std::wstring file = outside + L"\\site photograph 001.jpg";
    HANDLE h = CreateFileW(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    CloseHandle(h);
    wchar_t shortPath[MAX_PATH] = L"";
    GetShortPathNameW(file.c_str(), shortPath, MAX_PATH);
    // Short names can be switched off for a volume. The path then comes back unchanged or empty
    // and there is nothing to test.
    if (!shortPath[0] || file == shortPath) GTEST_SKIP() << "no short names on this file system";
    const std::wstring data = dir + L"\\data";
    CreateDirectoryW(data.c_str(), nullptr);
    // The data folder is next to the picture's folder, not above it, so the full path is expected.
    wcscpy_s(g.bks.szDataDir, data.c_str());
    SHEET_CONTEXT ctx = {};
    SetSheetCaptions(ctx, L"基礎工事", 0, 3106, shortPath);
    EXPECT_EQ(std::wstring(ctx.szCaption[2]), L"「" + file + L"」の操作");

    // Now the picture's own folder is the data folder, and the same short path must give only the
    // file name. It has to be matched in its long form for that.
    wcscpy_s(g.bks.szDataDir, outside.c_str());
    SetSheetCaptions(ctx, L"基礎工事", 0, 3106, shortPath);
    EXPECT_STREQ(ctx.szCaption[2], L"「site photograph 001.jpg」の操作");
}

namespace {

struct CaptionCursor {
    static inline bool closeHand, helpHand;
    static void CALLBACK Look(HWND, UINT, UINT_PTR id, DWORD)
    {
        KillTimer(nullptr, id);
        HWND sheet = GetMenuSheetWindow();
        if (!sheet) return;
        for (int button : {100, 101}) {
            // The arrow is set before each button, so a hand left over from the first cannot count
            // for the second.
            SetCursor(LoadCursorW(nullptr, IDC_ARROW));
            // 100 and 101 are child windows of the sheet here, not the command buttons of the same
            // numbers that the tests above collect from.
            HWND b = GetDlgItem(sheet, button);
            // The message is what Windows sends when the mouse moves over a window, so the real
            // pointer need not be there.
            SendMessageW(b, WM_SETCURSOR, WPARAM(b), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
            (button == 100 ? closeHand : helpHand) = GetCursor() == ProgramCursor(CUR_HAND);
        }
        PostMessageW(sheet, WM_CLOSE, 0, 0);
    }
};

} // namespace

// The sheet's close and help buttons show the hand.
TEST_F(MenuTest, TheCaptionButtonsShowTheHand)
{
    wcscpy_s(g.szInstallDir, testing_util::ProgramDir().c_str());
    wcscpy_s(g.szBksProf, (dir + L"\\BKSPROF.DAT").c_str());
    g.bDataWritable = 1;
    g.set.siconw = 32;
    ASSERT_EQ(RegisterMenuSheetClasses(), 1);
    // A missing hand cursor would be null and make the comparison in the callback meaningless.
    ASSERT_TRUE(ProgramCursor(CUR_HAND));
    HWND owner = CreateWindowExW(0, L"STATIC", L"本棚", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr,
                                 g.hInst, nullptr);
    SetMenuSheetContext(SHEET_CONTEXT{});
    HMENU menu = CreatePopupMenu();
    AppendMenuW(menu, MF_STRING, 20094, L"プログラム全体の設定...");
    POINT pt = {100, 100};
    POPUP_MENU_REQUEST req = {menu, &pt, TPM_RIGHTBUTTON, owner};
    CaptionCursor::closeHand = CaptionCursor::helpHand = false;
    SetTimer(nullptr, 0, 300, CaptionCursor::Look);
    EXPECT_EQ(ShowMenuSheet(&req, 0), 1);
    EXPECT_TRUE(CaptionCursor::closeHand);
    EXPECT_TRUE(CaptionCursor::helpHand);
    DestroyMenu(menu);
    DestroyWindow(owner);
    FreeMenuSheet();
}

namespace {

struct AlbumTile {
    static inline HWND shelf, album;
    static inline bool shelfMarked, albumMarked;
    static void CALLBACK Look(HWND, UINT, UINT_PTR id, DWORD)
    {
        KillTimer(nullptr, id);
        // The source is the window a tile pictures, and the flag tells whether the album is marked
        // in that picture.
        shelf = GetMenuSheetTileSource(SHEET_BKS, &shelfMarked);
        album = GetMenuSheetTileSource(SHEET_ABM, &albumMarked);
        if (HWND w = GetMenuSheetWindow()) PostMessageW(w, WM_CLOSE, 0, 0);
    }
};

} // namespace

// The album tile of the shelf's sheet pictures the focused album's own window, unmarked, when it
// is open, and the shelf with the album marked while it is closed.
TEST_F(MenuTest, TheAlbumTileShowsTheAlbumsOwnWindowWhenItIsOpen)
{
    wcscpy_s(g.szInstallDir, testing_util::ProgramDir().c_str());
    wcscpy_s(g.szBksProf, (dir + L"\\BKSPROF.DAT").c_str());
    g.bDataWritable = 1;
    g.set.siconw = 32;
    ASSERT_EQ(RegisterMenuSheetClasses(), 1);
    HWND owner = CreateWindowExW(0, L"STATIC", L"本棚", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr,
                                 g.hInst, nullptr);
    HWND albumWnd = CreateWindowExW(0, L"STATIC", L"アルバム", WS_POPUP | WS_VISIBLE, 420, 0, 150, 300, nullptr,
                                    nullptr, g.hInst, nullptr);
    // The vector owns the two albums and the globals only point into it, so the pointer is cleared
    // before the vector goes out of scope.
    std::vector<ABM_WND> albums(2);
    g.lpAbm = albums.data();
    g.nAbm = 2;
    // The second album has the focus, so a sheet that took the first would show in the open case.
    g.bks.nFocusAbm = 1;
    for (bool open : {false, true}) {
        SCOPED_TRACE(open ? "window open" : "window closed");
        albums[1].hWnd = open ? albumWnd : nullptr;
        SHEET_CONTEXT ctx = {};
        ctx.shelfTarget = true;
        SetMenuSheetContext(ctx);
        HMENU menu = CreatePopupMenu();
        AppendMenuW(menu, MF_STRING, 20094, L"プログラム全体の設定...");
        POINT pt = {100, 100};
        POPUP_MENU_REQUEST req = {menu, &pt, TPM_RIGHTBUTTON, owner};
        AlbumTile::shelf = AlbumTile::album = nullptr;
        SetTimer(nullptr, 0, 300, AlbumTile::Look);
        EXPECT_EQ(ShowMenuSheet(&req, 0), 1);
        EXPECT_EQ(AlbumTile::shelf, owner);
        EXPECT_FALSE(AlbumTile::shelfMarked);
        EXPECT_EQ(AlbumTile::album, open ? albumWnd : owner);
        // Closed, the album is shown as a mark on the shelf's picture; open, its window is
        // pictured without a mark.
        EXPECT_EQ(AlbumTile::albumMarked, !open);
        DestroyMenu(menu);
    }
    g.lpAbm = nullptr;
    g.nAbm = 0;
    DestroyWindow(albumWnd);
    DestroyWindow(owner);
    FreeMenuSheet();
}

namespace {

// Press checks the highlight and starts a drag, and Look measures the result later. The work is
// split because the sheet must be back in its own loop to handle the drag.
struct SheetMoves {
    static inline bool invalidated, lit;
    static inline RECT before, after;
    static void CALLBACK Press(HWND, UINT, UINT_PTR id, DWORD)
    {
        KillTimer(nullptr, id);
        HWND sheet = GetMenuSheetWindow();
        POINT pt{};
        if (!sheet || !GetMenuSheetClickPoint(350, &pt)) return;
        // Pending painting is finished first. Otherwise the normal colour could be read too early,
        // and an old update region would count as caused by the highlight.
        UpdateWindow(sheet);
        HDC dc = GetDC(sheet);
        const COLORREF normal = GetPixel(dc, pt.x, pt.y);
        SendMessageW(sheet, WM_MOUSEMOVE, 0, MAKELPARAM(pt.x, pt.y));
        RECT r{};
        // A non-empty update region would mean that the highlight had marked part of the sheet for
        // repainting.
        invalidated = GetUpdateRect(sheet, &r, FALSE) != 0;
        lit = GetPixel(dc, pt.x, pt.y) != normal;
        ReleaseDC(sheet, dc);
        // A press on the background (the bottom left corner holds nothing), a move, the release.
        GetWindowRect(sheet, &before);
        RECT client;
        GetClientRect(sheet, &client);
        POINT from = {3, client.bottom - 3}, to;
        ClientToScreen(sheet, &from);
        to = {from.x + 40, from.y + 30};
        // The press, then from another thread the cursor's travel and the release, while the
        // sheet follows.
        SetCursorPos(from.x, from.y);
        // Posted, so that Press has returned before the sheet starts to follow the mouse.
        PostMessageW(sheet, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, client.bottom - 3));
        // Static because the thread's function cannot capture, and because the values must outlive
        // this callback.
        static POINT s_to;
        s_to = to;
        static HWND s_sheet;
        s_sheet = sheet;
        // Closing the handle does not stop the thread; it only gives up the reference to it.
        CloseHandle(CreateThread(nullptr, 0, [](LPVOID) -> DWORD {
            Sleep(30);
            SetCursorPos(s_to.x, s_to.y);
            // The message carries 0 as its position, so the sheet can only arrive at the right
            // place by asking for the cursor's own position.
            PostMessageW(s_sheet, WM_MOUSEMOVE, MK_LBUTTON, 0);
            Sleep(30);
            PostMessageW(s_sheet, WM_LBUTTONUP, 0, 0);
            return 0;
        }, nullptr, 0, nullptr));
        // The thread needs about 60 ms for the move and the release, so the drag is over well
        // before this fires.
        SetTimer(nullptr, 0, 500, Look);
    }
    static void CALLBACK Look(HWND, UINT, UINT_PTR id, DWORD)
    {
        KillTimer(nullptr, id);
        HWND sheet = GetMenuSheetWindow();
        if (!sheet) return;
        GetWindowRect(sheet, &after);
        PostMessageW(sheet, WM_CLOSE, 0, 0);
    }
};

} // namespace

// Moving onto a button lights it by drawing it alone (nothing of the sheet is repainted); a
// press on the background drags the sheet along with the cursor until the button is let go.
TEST_F(MenuTest, TheSheetLightsAButtonAloneAndFollowsADrag)
{
    wcscpy_s(g.szInstallDir, testing_util::ProgramDir().c_str());
    wcscpy_s(g.szBksProf, (dir + L"\\BKSPROF.DAT").c_str());
    g.bDataWritable = 1;
    g.set.siconw = 32;
    ASSERT_EQ(RegisterMenuSheetClasses(), 1);
    HWND owner = CreateWindowExW(0, L"STATIC", L"本棚", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr,
                                 g.hInst, nullptr);
    SetMenuSheetContext(SHEET_CONTEXT{});
    HMENU menu = CreatePopupMenu();
    AppendMenuW(menu, MF_STRING, 20094, L"プログラム全体の設定...");
    POINT pt = {100, 100};
    POPUP_MENU_REQUEST req = {menu, &pt, TPM_RIGHTBUTTON, owner};
    // Both flags start at the failing value, so a Press that leaves early fails the test.
    SheetMoves::invalidated = true;
    SheetMoves::lit = false;
    SheetMoves::before = SheetMoves::after = RECT{};
    UINT_PTR press = SetTimer(nullptr, 0, 300, SheetMoves::Press);
    EXPECT_EQ(ShowMenuSheet(&req, 0), 1);
    KillTimer(nullptr, press);
    EXPECT_FALSE(SheetMoves::invalidated) << "the sheet was repainted for the highlight";
    EXPECT_TRUE(SheetMoves::lit) << "the button under the pointer is drawn lit";
    // The cursor travels 40 to the right and 30 down, and the sheet must have moved by the same
    // amount, give or take one pixel.
    EXPECT_NEAR(SheetMoves::after.left - SheetMoves::before.left, 40, 1);
    EXPECT_NEAR(SheetMoves::after.top - SheetMoves::before.top, 30, 1);
    // The width is the same as before, so the sheet was moved and not resized.
    EXPECT_EQ(SheetMoves::after.right - SheetMoves::after.left, SheetMoves::before.right - SheetMoves::before.left);
    DestroyMenu(menu);
    DestroyWindow(owner);
    FreeMenuSheet();
}
