#include "main/menus/jpeg_quality.h"
#include "main/menus/settings.h"
#include "main/startup/globals.h"
#include "main/startup/profile_writers.h"
#include "main/startup/tests/test_util.h"
#include <gtest/gtest.h>
#include <functional>

namespace {

struct SettingsTest : ::testing::Test {
    std::wstring dir = MakeTestDir(L"settings");
    std::wstring file = dir + L"\\Profile.dat";
    void SetUp() override
    {
        FreeSettings();
        g.set = SET_INFO{};
        g.bDataWritable = 1;
        g.bViewer = 0;
        g.nDpi = 96;
        g.bks.nActive = 0;
        wcscpy_s(g.szProfile, file.c_str());
    }
    void TearDown() override { FreeSettings(); }
    void Put(const wchar_t *section, const wchar_t *key, int v) { SetProfileInt(section, key, v, file.c_str()); }
    void Put(const wchar_t *section, const wchar_t *key, const wchar_t *v)
    {
        SetProfileString(section, key, v, file.c_str());
    }
    std::wstring Get(const wchar_t *section, const wchar_t *key)
    {
        wchar_t buf[600] = L"";
        GetPrivateProfileStringW(section, key, L"<none>", buf, 600, file.c_str());
        return buf;
    }
    int GetInt(const wchar_t *section, const wchar_t *key) { return _wtoi(Get(section, key).c_str()); }
};

// Every plain key: its default, a stored value, what loading makes of it, what saving writes.
struct KEY_CASE {
    const wchar_t *section, *key;
    int def;         // member after loading an empty file
    int stored;      // value put into the file
    int loaded;      // member after loading it
    int *(*member)();
};
#define MEMBER(m) [] { return reinterpret_cast<int *>(&g.set.m); }
const KEY_CASE kKeys[] = {
    {L"common", L"PcdSize", 0, 3, 3, MEMBER(PcdSize)},
    {L"common", L"VerifyWhileReading", 0, 1, 1, MEMBER(VerifyWhileReading)},
    {L"common", L"ShowVerifyResult", 0, 1, 1, MEMBER(ShowVerifyResult)},
    {L"common", L"BHelp", 1, 0, 0, MEMBER(BHelp)},
    {L"common", L"FiBh", 1, 0, 0, MEMBER(FiBh)},
    {L"common", L"TiBh", 1, 0, 0, MEMBER(TiBh)},
    {L"common", L"DspMenuBtn", 1, 0, 0, MEMBER(DspMenuBtn)},
    {L"common", L"JpegQuality", 0, 85, 85, MEMBER(JpegQuality)},
    {L"common", L"j2kq", 0, 40, 40, MEMBER(j2kq)},
    {L"common", L"ImgWndType", 0, 2, 2, MEMBER(ImgWndType)},
    {L"common", L"CntrScrn", 1, 0, 0, MEMBER(CntrScrn)},
    {L"common", L"AdjustImg", 1, 0, 0, MEMBER(AdjustImg)},
    {L"common", L"MoveToCenter", 1, 0, 0, MEMBER(MoveToCenter)},
    {L"common", L"FulType", 0, 2, 2, MEMBER(FulType)},
    {L"common", L"FulBkClr", 0xFFFFFF, 0x102030, 0x102030, MEMBER(FulBkClr)},
    {L"common", L"ImageSnd", 1, 0, 0, MEMBER(ImageSnd)},
    {L"common", L"Link", 0, 1, 1, MEMBER(Link)},
    {L"common", L"FastThumb", 0, 1, 0, MEMBER(FastThumb)},
    {L"common", L"Jpeg", 0, 1, 1, MEMBER(Jpeg)},
    {L"common", L"UseXaudio", 0, 1, 0, MEMBER(UseXaudio)},
    {L"common", L"pimoff", 1, 0, 1, MEMBER(pimoff)},
    {L"common", L"OldEdit", 0, 1, 0, MEMBER(OldEdit)},
    {L"common", L"OldPrnt", 1, 0, 1, MEMBER(OldPrnt)},
    {L"common", L"IdMedia", 0, 1, 0, MEMBER(IdMedia)},
    {L"common", L"TrashAbm", 1, 0, 0, MEMBER(TrashAbm)},
    {L"common", L"DspDate", 0, 1, 1, MEMBER(DspDate)},
    {L"common", L"DateFormat", 1, 3, 3, MEMBER(DateFormat)},
    {L"common", L"InhSnd", 1, 0, 1, MEMBER(InhSnd)},
    {L"common", L"MenuRec", 4, 7, 7, MEMBER(MenuRec)},
    {L"common", L"menutype", 2, 1, 1, MEMBER(menutype)},
    {L"common", L"easymenu", 0, 1, 1, MEMBER(easymenu)},
    {L"PESK", L"Menu", 0, 1, 1, MEMBER(PeskMenu)},
    {L"PESK", L"Message", 0, 1, 1, MEMBER(PeskMessage)},
    {L"common", L"abmexe", 1, 0, 0, MEMBER(abmexe)},
    {L"common", L"siconw", 32, 48, 48, MEMBER(siconw)},
    {L"VURUD", L"kptool", 1, 0, 0, MEMBER(kptool)},
    {L"common", L"spool", 0, 1, 1, MEMBER(bSpool)},
    {L"common", L"oldsankouzu", 0, 1, 0, MEMBER(oldsankouzu)},
    {L"common", L"AbmLayout", 0, 1, 1, MEMBER(AbmLayout)},
    {L"common", L"offline", 1, 0, 0, MEMBER(offline)},
    {L"common", L"AbmFrmLimit", 1000, 20, 20, MEMBER(AbmFrmLimit)},
    {L"common", L"AbmDataLimit", 500, -1, -1, MEMBER(AbmDataLimit)},
    {L"frame", L"zoom", 0, 150, 150, MEMBER(zoom)},
    {L"common", L"XMLWRN", 0, 1, 1, MEMBER(XMLWRN)},
    {L"common", L"title", 0, 1, 1, MEMBER(title)},
    {L"common", L"sort_type", 1, 4, 4, MEMBER(sort_type)},
    {L"common", L"InitScrn", 0, 1, 1, MEMBER(InitScrn)},
    {L"common", L"img_rotate", 1, 0, 0, MEMBER(img_rotate)},
    {L"common", L"bhlpwait", 800, 1500, 1500, MEMBER(bhlpwait)},
};
#undef MEMBER

} // namespace

TEST_F(SettingsTest, AMissingFileGivesTheDefaultsAndSavingWritesEveryKey)
{
    LoadSettings();
    for (const KEY_CASE &k : kKeys) EXPECT_EQ(*k.member(), k.def) << k.key;
    EXPECT_EQ(g.set.JpegTnQuality, -1);
    EXPECT_EQ(GetOldJpegTnQuality(), -1);
    EXPECT_EQ(g.set.JpegThumb, -1);
    EXPECT_EQ(g.set.nViewerPrg, 0);
    EXPECT_TRUE(IsRectEmpty(&g.rcBookshelf));
    EXPECT_NE(g.set.MenuFont.lfFaceName[0], 0);
    EXPECT_EQ(g.set.MenuFont.lfHeight, 16);
    EXPECT_EQ(g.set.nPageAnimeSteps, 1);
    EXPECT_EQ(g.set.bD3DFlip, 0);

    SaveSettings();
    for (const KEY_CASE &k : kKeys) {
        if (!wcscmp(k.key, L"bhlpwait"))
            EXPECT_EQ(Get(k.section, k.key), L"<none>");
        else
            EXPECT_EQ(GetInt(k.section, k.key), k.def) << k.key;
    }
    EXPECT_EQ(GetInt(L"common", L"Dpi"), 96);
    EXPECT_EQ(Get(L"common", L"Kanren39"), L"");
    EXPECT_EQ(Get(L"common", L"RootDir"), L"");
    EXPECT_NE(Get(L"common", L"MenuFont"), L"<none>");
    EXPECT_NE(Get(L"common", L"j2kopt"), L"<none>");
    EXPECT_NE(Get(L"search2", L"SRCHSTRCT_0"), L"<none>");
}

TEST_F(SettingsTest, StoredValuesAreReadForcedOnesResetAndAllWrittenBack)
{
    for (const KEY_CASE &k : kKeys) Put(k.section, k.key, k.stored);
    for (int n = 0; n < 40; n++) Put(L"common", (L"Kanren" + std::to_wstring(n)).c_str(), (L"再生" + std::to_wstring(n) + L".exe").c_str());
    Put(L"common", L"TextEditor", L"C:\\ツール\\edit.exe");
    Put(L"common", L"SoundRecorder", L"rec.exe");
    Put(L"common", L"PicTool", L"pic.exe");
    Put(L"common", L"PicToolPara", L"%s %s");
    Put(L"common", L"RootDir", dir.c_str());
    Put(L"ViewerPrg", L"name0", L"ビューア");
    Put(L"ViewerPrg", L"path0", L"C:\\v.exe");
    Put(L"ViewerPrg", L"name1", L"二番目");
    Put(L"ViewerPrg", L"path1", L"C:\\w.exe");
    Put(L"ViewerPrg", L"name2", L"道なし");
    Put(L"ViewerPrg", L"name3", L"読まれない");
    Put(L"ViewerPrg", L"path3", L"C:\\x.exe");
    LoadSettings();
    for (const KEY_CASE &k : kKeys) EXPECT_EQ(*k.member(), k.loaded) << k.key;
    EXPECT_STREQ(g.set.Kanren[0], L"再生0.exe");
    EXPECT_STREQ(g.set.Kanren[39], L"再生39.exe");
    EXPECT_STREQ(g.set.TextEditor, L"C:\\ツール\\edit.exe");
    EXPECT_STREQ(g.set.PicToolPara, L"%s %s");
    EXPECT_STREQ(g.set.RootDir, dir.c_str());
    ASSERT_EQ(g.set.nViewerPrg, 2);  // a pair without its path ends the list
    EXPECT_STREQ(g.set.lpViewerPrg[1].name, L"二番目");

    // Saved into a fresh file, every key comes back as loaded (forced ones as forced).
    DeleteFileW(file.c_str());
    SaveSettings();
    for (const KEY_CASE &k : kKeys)
        if (wcscmp(k.key, L"bhlpwait")) { EXPECT_EQ(GetInt(k.section, k.key), k.loaded) << k.key; }
    EXPECT_EQ(Get(L"common", L"Kanren17"), L"再生17.exe");
    EXPECT_EQ(Get(L"common", L"PicTool"), L"pic.exe");
    EXPECT_EQ(Get(L"common", L"SoundRecorder"), L"rec.exe");
    EXPECT_EQ(Get(L"ViewerPrg", L"path1"), L"C:\\w.exe");
    EXPECT_EQ(Get(L"ViewerPrg", L"name2"), L"<none>");

    SET_INFO first = g.set;
    FreeSettings();
    LoadSettings();
    EXPECT_EQ(memcmp(&first.MenuFont, &g.set.MenuFont, sizeof(LOGFONTW)), 0);
    EXPECT_STREQ(first.Kanren[5], g.set.Kanren[5]);
}

TEST_F(SettingsTest, EnumeratedKeysAreMappedAndMenuRecIsClamped)
{
    struct { const wchar_t *key; int stored, loaded; int SET_INFO::*member; } cases[] = {
        {L"menutype", 0, 1, &SET_INFO::menutype},
        {L"menutype", 3, 2, &SET_INFO::menutype},
        {L"Jpeg", 2, 0, &SET_INFO::Jpeg},
        {L"MenuRec", 25, 10, &SET_INFO::MenuRec},
        {L"MenuRec", -3, 0, &SET_INFO::MenuRec},
    };
    for (auto &c : cases) {
        Put(L"common", c.key, c.stored);
        LoadSettings();
        EXPECT_EQ(g.set.*c.member, c.loaded) << c.key << " " << c.stored;
    }
}

TEST_F(SettingsTest, TheBookshelfRectangleFollowsTheDpiAndTooSmallOnesAreDropped)
{
    Put(L"common", L"Dpi", 96);
    const int bks[4] = {-200, 100, 600, 500};
    const wchar_t *bk[4] = {L"Bookshelf_x1", L"Bookshelf_y1", L"Bookshelf_x2", L"Bookshelf_y2"};
    const wchar_t *tk[4] = {L"tv_x1", L"tv_y1", L"tv_x2", L"tv_y2"};
    for (int i = 0; i < 4; i++) Put(L"common", bk[i], bks[i]), Put(L"common", tk[i], bks[i] + 1);
    LOGFONTW lf = {};
    lf.lfHeight = -20;
    wcscpy_s(lf.lfFaceName, L"MS UI Gothic");
    SetProfileStruct(L"common", L"MenuFont", &lf, sizeof lf, file.c_str());
    g.nDpi = 144;
    LoadSettings();
    EXPECT_EQ(g.rcBookshelf.left, -300);
    EXPECT_EQ(g.rcBookshelf.top, 150);
    EXPECT_EQ(g.rcBookshelf.right, 900);
    EXPECT_EQ(g.rcBookshelf.bottom, 750);
    EXPECT_EQ(g.rcTreeView.left, -199);
    EXPECT_EQ(g.rcTreeView.bottom, 501);
    EXPECT_EQ(g.set.MenuFont.lfHeight, -30);
    EXPECT_STREQ(g.set.MenuFont.lfFaceName, L"MS UI Gothic");
    SaveSettings();
    EXPECT_EQ(GetInt(L"common", L"Dpi"), 144);
    EXPECT_EQ(GetInt(L"common", L"Bookshelf_x2"), 900);
    // Halves are cut off, on either side of zero.
    Put(L"common", L"Dpi", 96);
    Put(L"common", L"Bookshelf_x1", -201), Put(L"common", L"Bookshelf_y1", 101);
    LoadSettings();
    EXPECT_EQ(g.rcBookshelf.left, -301);
    EXPECT_EQ(g.rcBookshelf.top, 151);

    // 64 pixels wide after rescaling: the default placement.
    Put(L"common", L"Dpi", 96);
    Put(L"common", L"Bookshelf_x1", 0), Put(L"common", L"Bookshelf_x2", 42);
    LoadSettings();
    EXPECT_TRUE(IsRectEmpty(&g.rcBookshelf) && g.rcBookshelf.left == 0 && g.rcBookshelf.bottom == 0);

    // A stored dpi of 0 counts as the current one; viewer mode never keeps a rectangle.
    Put(L"common", L"Dpi", 0);
    Put(L"common", L"Bookshelf_x2", 600);
    LoadSettings();
    EXPECT_EQ(g.rcBookshelf.right, 600);
    g.bViewer = 1;
    LoadSettings();
    EXPECT_EQ(g.rcBookshelf.right, 0);
}

TEST_F(SettingsTest, OneTimeKeysActOnceAndOldSearchConditionsMoveToTheNewSection)
{
    Put(L"common", L"JpegTnQuality", 70);
    Put(L"common", L"JpegThumb", 1);
    uint8_t block[SRCHSTRCT_SIZE];
    for (int i = 0; i < SRCHSTRCT_SIZE; i++) block[i] = uint8_t(i * 7);
    SetProfileStruct(L"search", L"SRCHSTRCT_0", block, SRCHSTRCT_SIZE, file.c_str());
    LoadSettings();
    EXPECT_EQ(g.set.JpegTnQuality, 70);
    EXPECT_EQ(GetOldJpegTnQuality(), 70);
    EXPECT_EQ(g.set.JpegThumb, 1);
    EXPECT_EQ(Get(L"common", L"JpegTnQuality"), L"<none>");
    EXPECT_EQ(Get(L"common", L"JpegThumb"), L"<none>");
    EXPECT_EQ(Get(L"search", L"SRCHSTRCT_0"), L"<none>");
    EXPECT_EQ(memcmp(g.abSrchStrct, block, SRCHSTRCT_SIZE), 0);
    SaveSettings();
    EXPECT_EQ(Get(L"common", L"JpegThumb"), L"<none>");
    memset(g.abSrchStrct, 0, SRCHSTRCT_SIZE);
    LoadSettings();
    EXPECT_EQ(g.set.JpegTnQuality, -1);
    EXPECT_EQ(g.set.JpegThumb, -1);
    EXPECT_EQ(memcmp(g.abSrchStrct, block, SRCHSTRCT_SIZE), 0);

    // An empty value is no value.
    Put(L"common", L"JpegThumb", L"");
    LoadSettings();
    EXPECT_EQ(g.set.JpegThumb, -1);
}

TEST_F(SettingsTest, RecentListsSkipPluginCommandsAndLeaveNoStaleEntriesBehind)
{
    const int stored[] = {20010, 19005, 20020, 20030, 0};
    for (int n = 0; n < 5; n++) Put(L"Menu", (L"abm_menu" + std::to_wstring(n)).c_str(), stored[n]);
    Put(L"Menu", L"abm_menu5", 20999);  // after the end mark: not part of the list
    Put(L"Menu", L"bks_menu0", 20100);
    LoadSettings();
    EXPECT_EQ(g.recentAbm.nCmd[0], 20010);
    EXPECT_EQ(g.recentAbm.nCmd[1], 19005);
    EXPECT_EQ(g.recentAbm.nCmd[3], 20030);
    EXPECT_EQ(g.recentAbm.nCmd[5], 0);
    EXPECT_EQ(g.bks.recent.nCmd[0], 20100);
    EXPECT_EQ(g.recentImg.nCmd[0], 0);

    SaveSettings();
    LoadSettings();
    const int expected[] = {20010, 20020, 20030, 0, 0, 0, 0, 0, 0, 0};
    for (int n = 0; n < 10; n++) EXPECT_EQ(g.recentAbm.nCmd[n], expected[n]) << n;
    EXPECT_EQ(GetInt(L"Menu", L"abm_menu5"), 0);
}

TEST_F(SettingsTest, NothingIsWrittenWhileTheDataFolderIsNotWritable)
{
    LoadSettings();
    g.bDataWritable = 0;
    SaveSettings();
    EXPECT_FALSE(FileExists(file));
}
