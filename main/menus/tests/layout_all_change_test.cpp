/*
 * Runs the command that changes the layout or font of every album against a temporary bookshelf
 * with two albums. A driver works the modal dialog from inside: it clicks controls on the page,
 * writes choices straight into the dialog's work copy and posts OK or Cancel, while a box answerer
 * deals with the message boxes that follow. The results are then read from the album structures,
 * the profiles on disk and the in-use marks. The command returns 1 when it finishes, is refused or
 * is cancelled, and 0 when the pass over the albums stops on an error.
 */
#include "main/menus/bks_settings.h"
#include "main/menus/layout_all_change.h"
#include "main/albumprint/page_config_file.h"
#include "shared/album_profile/album_profile.h"
#include "main/albumcommands/tests/abmcmd_test_util.h"
#include "main/startup/tests/dialog_driver.h"
#include "main/startup/tests/test_util.h"
#include "main/storage/abm_paths.h"
#include "main/design/album_skin.h"
#include "shared/testing/program_folder.h"
#include <set>
#include <gtest/gtest.h>
#include <functional>
#include <optional>
#include <string>

namespace {

using abmcmdtest::Shelf;

// Runs `drive` on the layout dialog once it is up.
struct LayoutDriver : dlgtest::DialogDriver {
    explicit LayoutDriver(std::function<void(HWND)> drive) : dlgtest::DialogDriver(L"レイアウト一括変更", std::move(drive)) {}
};

// The option controls sit in a child dialog (#32770 is the system's dialog class), so GetDlgItem
// must be asked on this child. OK and Cancel belong to the outer dialog.
HWND Page(HWND dlg) { return FindWindowExW(dlg, nullptr, L"#32770", nullptr); }
// BM_CLICK is sent, not posted, so the page has handled the click when this returns and its effect
// can be read on the next line.
void Click(HWND dlg, int ctl) { SendMessageW(GetDlgItem(Page(dlg), ctl), BM_CLICK, 0, 0); }

// The members are built in this order, so the globals are copied before the shelf is set up. The
// shelf is destroyed after TearDown has run.
struct LayoutAllTest : ::testing::Test {
    GLOBAL_DATA saved = g;
    Shelf shelf;
    void SetUp() override
    {
        // The asserted return values fix the album indexes at 0 and 1, which the tests use
        // directly.
        ASSERT_EQ(shelf.AddAlbum(L"一"), 0);
        ASSERT_EQ(shelf.AddAlbum(L"二"), 1);
        // As at a bookshelf opening: the frames are not in memory.
        for (int i = 0; i < g.nAbm; i++) ASSERT_EQ(SaveAlbumProfile(&Shelf::Album(i), 1, 0, 1), 1);
        wcscpy_s(g.szNetProf, (shelf.data + L"\\NetProf.dat").c_str());
        // The tests of a shared folder look for this id as the mark of this computer.
        wcscpy_s(g.szComputerId, L"6f7276");
        g.bShared = 0;
    }
    void TearDown() override
    {
        // The current globals are copied first because the restore would otherwise lose the album
        // pointer and count that the shelf's destructor still needs.
        GLOBAL_DATA now = g;
        g = saved;
        g.lpAbm = now.lpAbm;  // the shelf frees its albums
        g.nAbm = now.nAbm;
    }
    // Gives the id of the computer marked as using album i, or an empty string when there is no
    // mark.
    std::wstring Used(int i)
    {
        wchar_t v[64] = L"";
        GetPrivateProfileStringW(L"USEDABM", std::to_wstring(i).c_str(), L"", v, 64, g.szNetProf);
        return v;
    }
    // If the profile's attributes cannot be read, the time stays zero.
    FILETIME Written(int i)
    {
        WIN32_FILE_ATTRIBUTE_DATA a = {};
        GetFileAttributesExW((shelf.Folder(i) + L"\\MMalbum").c_str(), GetFileExInfoStandard, &a);
        return a.ftLastWriteTime;
    }
};

// A negative height asks GDI for a character height, not a cell height. The fields not set here
// stay zero.
LOGFONTW Font(const wchar_t *face, int height)
{
    LOGFONTW lf = {};
    lf.lfHeight = height;
    lf.lfCharSet = SHIFTJIS_CHARSET;
    wcscpy_s(lf.lfFaceName, face);
    return lf;
}

} // namespace

TEST_F(LayoutAllTest, OpenAlbumWindowRefusesTheCommand)
{
    // Any window handle will do here: a plain STATIC window stands for the open album window.
    HWND fake = CreateWindowW(L"STATIC", L"", 0, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    Shelf::Album(1).hWnd = fake;
    std::wstring message;
    {
        // 0xFFFF is the control id of the text in a system message box. The text is copied while
        // the box is up, before it is answered.
        BoxAnswerer ok(IDOK, [&](HWND box) {
            wchar_t t[256] = L"";
            GetDlgItemTextW(box, 0xFFFF, t, 256);
            message = t;
        });
        EXPECT_EQ(ChangeAllLayoutCmdProc(nullptr), 1);
    }
    // The handle is cleared before the window is destroyed, so the album does not keep a dead one.
    Shelf::Album(1).hWnd = nullptr;
    DestroyWindow(fake);
    EXPECT_EQ(message, L"表示中のアルバムがあるため、この操作を行なうことはできません。");
}

TEST_F(LayoutAllTest, OkNeedsOneOfTheTwoChanges)
{
    // Each flag starts at the opposite of its expected value, so a driver that did not run would
    // fail the test.
    bool okAtStart = true, okLayout = false, okNone = true, okFont = false, fontFieldAtStart = true;
    LayoutDriver drive([&](HWND dlg) {
        HWND ok = GetDlgItem(dlg, IDOK);
        okAtStart = IsWindowEnabled(ok);
        fontFieldAtStart = IsWindowEnabled(GetDlgItem(Page(dlg), 14844));
        Click(dlg, 14846);
        okLayout = IsWindowEnabled(ok);
        // A second click switches the layout change off again, so neither change is chosen at this
        // point.
        Click(dlg, 14846);
        okNone = IsWindowEnabled(ok);
        Click(dlg, 14842);
        okFont = IsWindowEnabled(ok);
        // Posted, so that the driver returns before the dialog starts to close.
        PostMessageW(dlg, WM_COMMAND, IDCANCEL, 0);
    });
    EXPECT_EQ(ChangeAllLayoutCmdProc(nullptr), 1);
    EXPECT_FALSE(okAtStart);
    EXPECT_FALSE(fontFieldAtStart);
    EXPECT_TRUE(okLayout);
    EXPECT_FALSE(okNone);
    EXPECT_TRUE(okFont);
}

TEST_F(LayoutAllTest, FontOnlyChangesFontsAndRecordsTheBookshelfDefault)
{
    LOGFONTW chosen = Font(L"MS Gothic", -16);
    Shelf::Album(0).AbmTxtF = chosen;  // already has it: neither loaded nor saved
    // Memory and disk now agree on the font, so nothing is left to change in album 0.
    ASSERT_EQ(SaveToAlbumProfile(nullptr, &Shelf::Album(0)), 1);
    int sfc0 = Shelf::Album(0).AbmSfc, sfc1 = Shelf::Album(1).AbmSfc;
    FILETIME before0 = Written(0);
    // Lets the clock move on, so that a rewrite of the profile would show as a different write
    // time.
    Sleep(20);
    // Declared outside the lambda so that it outlives the driver and is there when the posted OK
    // brings up the confirmation. It is filled only once the choices are made.
    std::optional<BoxAnswerer> confirm;
    LayoutDriver drive([&](HWND dlg) {
        Click(dlg, 14842);
        // The work copy is written directly, which avoids going through a font dialog.
        GetLayoutAllWorkCopy()->font = chosen;
        Click(dlg, 12171);  // a mount design while the layout change is off: not applied
        confirm.emplace(IDOK);
        PostMessageW(dlg, WM_COMMAND, IDOK, 0);
    });
    int r = ChangeAllLayoutCmdProc(nullptr);
    EXPECT_EQ(r, 1);
    FILETIME after0 = Written(0);
    EXPECT_EQ(CompareFileTime(&before0, &after0), 0);
    EXPECT_EQ(Shelf::Album(0).AbmSfc, sfc0);
    EXPECT_EQ(Shelf::Album(1).AbmSfc, sfc1);
    EXPECT_EQ(memcmp(&Shelf::Album(1).AbmTxtF, &chosen, sizeof chosen), 0);
    EXPECT_EQ(Shelf::Album(1).lpFrame, nullptr);  // freed again
    // The frames on disk carry the font.
    ASSERT_EQ(LoadAlbumProfile(&Shelf::Album(1), 0, 1, 0), 1);
    // The font must reach the memo of each frame, not just the album's own text font.
    for (int k = 0; k < Shelf::Album(1).nNum; k++)
        EXPECT_STREQ(Shelf::Album(1).lpFrame[k].lfMemo.lfFaceName, L"MS Gothic") << k;
    LOGFONTW stored = {};
    EXPECT_TRUE(GetPrivateProfileStructW(L"common", L"AllAbmDefFont", &stored, sizeof stored, g.szBksProf));
    EXPECT_EQ(memcmp(&stored, &chosen, sizeof stored), 0);
    // Cleared so that the second read cannot pass on values left by the first.
    stored = {};
    EXPECT_TRUE(GetPrivateProfileStructW(L"CreatAbm", L"AbmTxtF", &stored, sizeof stored, g.szBksProf));
    EXPECT_EQ(stored.lfHeight, -16);
}

TEST_F(LayoutAllTest, LayoutChangeSetsMountFixedFramesAndPageConfig)
{
    std::wstring gll = shelf.root / L"mine.gll";
    ASSERT_TRUE(testing_util::WriteTestLayoutFile(gll.c_str(), 5));
    std::optional<BoxAnswerer> confirm;
    LayoutDriver drive([&](HWND dlg) {
        Click(dlg, 14846);
        // The design buttons count from 12164, so 12166 is index 2, the value expected in AbmSfc
        // below.
        Click(dlg, 12166);  // design 3
        Click(dlg, 13330);  // free frames
        wcscpy_s(GetLayoutAllWorkCopy()->layoutFile, gll.c_str());
        confirm.emplace(IDOK);
        PostMessageW(dlg, WM_COMMAND, IDOK, 0);
    });
    EXPECT_EQ(ChangeAllLayoutCmdProc(nullptr), 1);
    for (int i = 0; i < g.nAbm; i++) {
        EXPECT_EQ(Shelf::Album(i).AbmSfc, 2) << i;
        EXPECT_EQ(Shelf::Album(i).FixThumb, 0) << i;
        wchar_t cfg[MAX_PATH];
        GetAbmPageCfgPath(&Shelf::Album(i), cfg);
        // The layout file is taken over byte for byte as each album's page configuration.
        EXPECT_EQ(testing_util::ReadBytes(cfg), testing_util::ReadBytes(gll)) << i;
    }
    // The font change was not chosen, so no default font may be recorded for the bookshelf.
    wchar_t font[8] = L"";
    GetPrivateProfileStringW(L"common", L"AllAbmDefFont", L"", font, 8, g.szBksProf);
    EXPECT_STREQ(font, L"");
}

TEST_F(LayoutAllTest, SharedFolderMarksGoAgainWhenTheConfirmationIsCancelled)
{
    g.bShared = 1;
    std::wstring during0;
    std::optional<BoxAnswerer> confirm;
    LayoutDriver drive([&](HWND dlg) {
        // Read while the dialog is open: the album is already marked as used by this computer.
        during0 = Used(0);
        Click(dlg, 14842);
        confirm.emplace(IDCANCEL);
        PostMessageW(dlg, WM_COMMAND, IDOK, 0);
    });
    EXPECT_EQ(ChangeAllLayoutCmdProc(nullptr), 1);
    // Shows that the confirmation did come up, so the marks went because of the cancel and not
    // because OK did nothing.
    EXPECT_GE(BoxAnswerer::s_seen, 1);
    EXPECT_EQ(during0, L"6f7276");
    EXPECT_EQ(Used(0), L"");
    EXPECT_EQ(Used(1), L"");
}

TEST_F(LayoutAllTest, SharedFolderUsedByAnotherComputerIsRefused)
{
    g.bShared = 1;
    // USED holds ids of computers, unlike USEDABM, which is keyed by album. The first entry is
    // this computer's own id from SetUp and the second is a different one, which causes the
    // refusal.
    WritePrivateProfileStringW(L"USED", L"0", L"6f7276", g.szNetProf);
    WritePrivateProfileStringW(L"USED", L"1", L"616263", g.szNetProf);
    std::wstring message;
    {
        BoxAnswerer ok(IDOK, [&](HWND box) {
            wchar_t t[256] = L"";
            GetDlgItemTextW(box, 0xFFFF, t, 256);
            message = t;
        });
        EXPECT_EQ(ChangeAllLayoutCmdProc(nullptr), 1);
    }
    EXPECT_EQ(message, L"この本棚は他のコンピュータで使用中のため、\r\nこの操作を行うことはできません。");
    EXPECT_EQ(Used(0), L"");
}

TEST_F(LayoutAllTest, AlbumThatCannotBeReadStopsThePassWithoutLeavingMarks)
{
    g.bShared = 1;
    // The contents are not a valid profile, so the pass fails on the first album it loads.
    abmcmdtest::WriteFile(shelf.Folder(0) + L"\\MMalbum", "broken");
    std::optional<BoxAnswerer> confirm;  // the confirmation, then the profile's own message
    LayoutDriver drive([&](HWND dlg) {
        Click(dlg, 14842);
        GetLayoutAllWorkCopy()->font = Font(L"MS Mincho", -20);
        confirm.emplace(IDOK);
        PostMessageW(dlg, WM_COMMAND, IDOK, 0);
    });
    int r = ChangeAllLayoutCmdProc(nullptr);
    EXPECT_EQ(r, 0);
    EXPECT_EQ(Used(0), L"");
    EXPECT_EQ(Used(1), L"");
    // The bookshelf's default font is not recorded when the pass stops early.
    wchar_t font[8] = L"";
    GetPrivateProfileStringW(L"common", L"AllAbmDefFont", L"", font, 8, g.szBksProf);
    EXPECT_STREQ(font, L"");
}

TEST_F(LayoutAllTest, AnAlbumTheLayoutCannotBeAppliedToKeepsItsOwnLayout)
{
    std::wstring gll = shelf.root / L"five.gll";
    ASSERT_TRUE(testing_util::WriteTestLayoutFile(gll.c_str(), 5));
    wchar_t cfg[MAX_PATH];
    ASSERT_TRUE(GetAbmPageCfgPath(&Shelf::Album(0), cfg));
    const auto before = testing_util::ReadBytes(cfg);
    // An empty file would make the comparison after the command meaningless.
    ASSERT_FALSE(before.empty());
    const int sfc = Shelf::Album(0).AbmSfc, fixed = Shelf::Album(0).FixThumb;
    // Broken only after the original values were noted. The page configuration is a separate file
    // and stays intact.
    abmcmdtest::WriteFile(shelf.Folder(0) + L"\\MMalbum", "broken");
    std::optional<BoxAnswerer> confirm;  // the confirmation, then the profile's own message
    LayoutDriver drive([&](HWND dlg) {
        Click(dlg, 14846);
        Click(dlg, 12166);
        Click(dlg, 13330);
        wcscpy_s(GetLayoutAllWorkCopy()->layoutFile, gll.c_str());
        confirm.emplace(IDOK);
        PostMessageW(dlg, WM_COMMAND, IDOK, 0);
    });
    EXPECT_EQ(ChangeAllLayoutCmdProc(nullptr), 0);
    EXPECT_EQ(testing_util::ReadBytes(cfg), before) << "the album's layout file is its own again";
    EXPECT_EQ(Shelf::Album(0).AbmSfc, sfc);
    EXPECT_EQ(Shelf::Album(0).FixThumb, fixed);
    // The same buffer now takes the path of album 1, which the pass must not have reached.
    ASSERT_TRUE(GetAbmPageCfgPath(&Shelf::Album(1), cfg));
    EXPECT_NE(testing_util::ReadBytes(cfg), testing_util::ReadBytes(gll)) << "the pass stopped at the first album";
}

// The new layout is laid over the frames only after they were read: when that fails there, the
// profile is not written with the new design and frames-fixed flag over the old layout.
TEST_F(LayoutAllTest, ALayoutThatFailsOverTheReadFramesLeavesTheProfileAsItWas)
{
    std::wstring gll = shelf.root / L"five.gll";
    ASSERT_TRUE(testing_util::WriteTestLayoutFile(gll.c_str(), 5));
    const std::wstring profile = shelf.Folder(0) + L"\\MMalbum";
    const auto before = testing_util::ReadBytes(profile);
    ALBUMPROFILEHDRG9 old{};
    std::vector<ABM_PROFILE_FRAME> frames;
    ASSERT_TRUE(ReadAbmProfileFile(profile.c_str(), &old, &frames));
    ASSERT_TRUE(old.AbmSfc != 2 || old.FixThumb != 0) << "the choices below change the profile";
    std::optional<BoxAnswerer> confirm;
    LayoutDriver drive([&](HWND dlg) {
        Click(dlg, 14846);
        Click(dlg, 12166);  // design 3
        Click(dlg, 13330);  // free frames
        wcscpy_s(GetLayoutAllWorkCopy()->layoutFile, gll.c_str());
        confirm.emplace(IDOK);
        // The five frame places of the new layout find no memory.
        FailNextAllocForTests(sizeof(FRAME_GEOM) * 5);
        // The size matches an allocation for exactly five places, which is why the layout file was
        // written with 5. It is set just before OK is posted, after the other preparations.
        PostMessageW(dlg, WM_COMMAND, IDOK, 0);
    });
    EXPECT_EQ(ChangeAllLayoutCmdProc(nullptr), 0);
    // Disarms the failure, so that one not yet used up cannot hit a later allocation.
    FailNextAllocForTests(0);
    ALBUMPROFILEHDRG9 now{};
    ASSERT_TRUE(ReadAbmProfileFile(profile.c_str(), &now, &frames));
    EXPECT_EQ(now.AbmSfc, old.AbmSfc);
    EXPECT_EQ(now.FixThumb, old.FixThumb);
    EXPECT_TRUE(testing_util::ReadBytes(profile) == before) << "the profile stays as it was";
    // The album in memory must agree with the profile on disk, so the new design and flag may not
    // stay there either.
    EXPECT_EQ(Shelf::Album(0).AbmSfc, int(old.AbmSfc));
    EXPECT_EQ(Shelf::Album(0).FixThumb, int(old.FixThumb));
    EXPECT_EQ(Shelf::Album(0).lpFrame, nullptr) << "the frames read for it are let go";
}

TEST_F(LayoutAllTest, TheMountPreviewShowsTheChosenDesignsPaper)
{
    ASSERT_TRUE(CopyFileW((testing_util::ProgramDir() + L"\\RESABM.GPT").c_str(),
                          (shelf.install + L"\\RESABM.GPT").c_str(), FALSE));
    // The design is freed before loading, so that the skin comes from the file just copied.
    FreeAlbumDesign();
    ASSERT_EQ(LoadAlbumDesign(), 1);
    // The colours of a design's paper, read from the skin's own picture.
    auto paper = [](int design) {
        std::set<COLORREF> colours;
        HDC screen = GetDC(nullptr), mem = CreateCompatibleDC(screen);
        HGDIOBJ old = SelectObject(mem, GetAlbumSkin().hbmSurface[design]);
        const SIZE size = GetAlbumSkin().szSurface;
        for (int y = 0; y < size.cy; ++y)
            for (int x = 0; x < size.cx; ++x) colours.insert(GetPixel(mem, x, y));
        // The surface belongs to the skin, so it is only taken out of the DC here and not deleted.
        SelectObject(mem, old);
        DeleteDC(mem);
        ReleaseDC(nullptr, screen);
        return colours;
    };
    // Two designs are shown one after the other, so a preview that stays at the first choice is
    // caught.
    struct Sample {
        int design;
        std::vector<COLORREF> shown;
    } samples[] = {{5, {}}, {2, {}}};
    LayoutDriver drive([&](HWND dlg) {
        HWND page = Page(dlg);
        Click(dlg, 14846);
        RECT frame;
        GetWindowRect(GetDlgItem(page, 12174), &frame);
        // Two points are mapped because the rectangle is converted as its two corners, from screen
        // to page coordinates.
        MapWindowPoints(nullptr, page, reinterpret_cast<POINT *>(&frame), 2);
        const int cx = (frame.left + frame.right) / 2, cy = (frame.top + frame.bottom) / 2;
        for (Sample &s : samples) {
            Click(dlg, 12164 + s.design);
            // Forces the pending paint now; without it GetPixel could still read the previous
            // design.
            UpdateWindow(page);
            HDC dc = GetDC(page);
            // Three points around the centre are read. With a centre of (150, 100) they are (150,
            // 100), (138, 94) and (162, 106).
            for (POINT p : {POINT{cx, cy}, POINT{cx - 12, cy - 6}, POINT{cx + 12, cy + 6}})
                s.shown.push_back(GetPixel(dc, p.x, p.y));
            ReleaseDC(page, dc);
        }
        PostMessageW(dlg, WM_COMMAND, IDCANCEL, 0);
    });
    EXPECT_EQ(ChangeAllLayoutCmdProc(nullptr), 1);
    for (const Sample &s : samples) {
        const std::set<COLORREF> colours = paper(s.design);
        // It is enough that the colour occurs somewhere in the paper, so the test does not depend
        // on which part of the picture the preview shows.
        for (COLORREF c : s.shown) EXPECT_TRUE(colours.count(c)) << "design " << s.design << " shows " << std::hex << c;
    }
    FreeAlbumDesign();
}
