// The new-album defaults: [CreatAbm] of the settings file, their copy into a new album and the
// record of an album's display settings in the bookshelf profile.
#include <gtest/gtest.h>
#include "abmcmd_test_util.h"
#include "main/albumcommands/creatabm_settings.h"
#include "main/startup/profile_writers.h"

using namespace abmcmdtest;

namespace {

// Writes one key of [CreatAbm] into the settings file g.szProfile. The tests call it after
// building their Shelf and before the load or album call they check, as values are always passed
// as text, numbers included.
void Put(const wchar_t *key, const wchar_t *value) { SetProfileString(L"CreatAbm", key, value, g.szProfile); }

// The three other keys hold valid values that differ from the defaults (6 against 3, 40 against
// 6), so a load that read them despite SetType 0 would show at once.
TEST(CreatAbmSettings, SetTypeZeroIgnoresEveryOtherKey)
{
    Shelf shelf;
    Put(L"SetType", L"0");
    Put(L"AbmSfc", L"6");
    Put(L"PageNum", L"40");
    Put(L"AbmTitle", L"工事A");
    LoadCreatAbmSettings();
    EXPECT_EQ(g_creatAbm.SetType, 0);
    EXPECT_EQ(g_creatAbm.AbmSfc, 3);
    EXPECT_EQ(g_creatAbm.PageNum, 6);
    EXPECT_STREQ(g_creatAbm.AbmTitle, L"新しいアルバム");
}

// With no other key written, each expected value is what the load supplies for a missing key.
// HideSldr is 0 here, while InitAbmWnd alone gives an album 1.
TEST(CreatAbmSettings, SetTypeOneAloneGivesTheDefaults)
{
    Shelf shelf;
    Put(L"SetType", L"1");
    LoadCreatAbmSettings();
    const CREATABM_INFO &c = g_creatAbm;
    EXPECT_EQ(c.SetType, 1);
    EXPECT_EQ(c.AbmSfc, 3);
    EXPECT_EQ(c.ThumbType, 1);
    EXPECT_EQ(c.DspIco, 1);
    EXPECT_EQ(c.FixThumb, 1);
    EXPECT_EQ(c.XmlView, 1);
    EXPECT_EQ(c.PageNum, 6);
    EXPECT_EQ(c.AbmNum, 1);
    EXPECT_EQ(c.HideSldr, 0);
    EXPECT_STREQ(c.AbmTitle, L"新しいアルバム");
    EXPECT_EQ(std::wstring(c.llistfile), shelf.install + L"\\LList\\000\\__def000.gll");
    EXPECT_EQ(c.covertype, 0);
    EXPECT_STREQ(c.coverfile, L"1");
}

TEST(CreatAbmSettings, SavedValuesAndMissingFilesFallBack)
{
    Shelf shelf;
    std::wstring layout = shelf.root / L"mine.gll";
    // The layout file has to exist before the load: the second half of the test deletes it and the
    // same saved path is then dropped.
    WriteFile(layout, "gll");
    Put(L"SetType", L"1");
    Put(L"AbmSfc", L"6");
    Put(L"HideSldr", L"1");
    Put(L"PageNum", L"20");
    Put(L"AbmTitle", L"舗装工");
    Put(L"llistgroup", L"3");
    Put(L"llistfile", layout.c_str());
    Put(L"covertype", L"1");
    Put(L"coverfile", (shelf.root / L"gone.jpg").c_str());
    LOGFONTW common{};
    common.lfHeight = -21;
    wcscpy(common.lfFaceName, L"IPAGothic");
    SetProfileStruct(L"common", L"AbmTxtF", &common, sizeof common, g.szProfile);
    LoadCreatAbmSettings();
    const CREATABM_INFO &c = g_creatAbm;
    EXPECT_EQ(c.AbmSfc, 6);
    EXPECT_EQ(c.HideSldr, 1);
    EXPECT_EQ(c.PageNum, 20);
    EXPECT_STREQ(c.AbmTitle, L"舗装工");
    EXPECT_EQ(c.llistgroup, 3);
    EXPECT_EQ(std::wstring(c.llistfile), layout);
    EXPECT_EQ(c.covertype, 0) << "a catalogue cover that is gone gives built-in cover 1";
    EXPECT_STREQ(c.coverfile, L"1");
    EXPECT_EQ(c.AbmTxtF.lfHeight, -21) << "[common] AbmTxtF serves when [CreatAbm] has none";

    // The settings still name group 3 and the deleted file. Both fall back together, so the group
    // never points away from the layout actually used.
    DeleteFileW(layout.c_str());
    LoadCreatAbmSettings();
    EXPECT_EQ(g_creatAbm.llistgroup, 0);
    EXPECT_EQ(std::wstring(g_creatAbm.llistfile), shelf.install + L"\\LList\\000\\__def000.gll");
}

TEST(CreatAbmSettings, SavingWithFactoryChoiceOverwritesTheUsersDefaults)
{
    Shelf shelf;
    Put(L"SetType", L"1");
    Put(L"AbmSfc", L"6");
    Put(L"AbmTitle", L"舗装工");
    LoadCreatAbmSettings();
    SetCreatAbmSetType(0);
    SaveCreatAbmSettings();
    // The default of -1 tells a missing key from a saved one. The 3 here has replaced the user's 6
    // in the file itself, not just in g_creatAbm.
    EXPECT_EQ(GetPrivateProfileIntW(L"CreatAbm", L"AbmSfc", -1, g.szProfile), 3u);
    wchar_t title[64];
    GetPrivateProfileStringW(L"CreatAbm", L"AbmTitle", L"", title, 64, g.szProfile);
    EXPECT_STREQ(title, L"新しいアルバム");

    SetCreatAbmSetType(1);
    g_creatAbm.AbmSfc = 5;
    g_creatAbm.AbmTxtF.lfHeight = -30;
    SaveCreatAbmSettings();
    LoadCreatAbmSettings();
    EXPECT_EQ(g_creatAbm.AbmSfc, 5);
    EXPECT_EQ(g_creatAbm.AbmTxtF.lfHeight, -30);
}

// No LoadCreatAbmSettings is called here, yet the album receives the values just put into the
// file, so the calls that prepare an album must read the profile themselves. InitAbmWnd comes
// first and its HideSldr 1 and XmlView 0 are then overturned by SetCreatAbmDefaults.
TEST(CreatAbmSettings, NewAlbumTakesTheDefaultsAndPlanFlagFourHidesXml)
{
    Shelf shelf;
    Put(L"SetType", L"1");
    Put(L"AbmSfc", L"2");
    Put(L"ThumbType", L"0");
    Put(L"AbmTitle", L"橋梁");
    Put(L"tc", L"255");
    ABM_WND a;
    InitAbmWnd(&a);
    EXPECT_EQ(a.HideSldr, 1);
    EXPECT_EQ(a.XmlView, 0);
    SetCreatAbmDefaults(&a);
    EXPECT_EQ(a.AbmSfc, 2);
    EXPECT_EQ(a.ThumbType, 0);
    EXPECT_EQ(a.HideSldr, 0);
    EXPECT_EQ(a.XmlView, 1);
    EXPECT_EQ(a.nLayout, 7);
    // A COLORREF keeps red in its lowest byte, so the decimal 255 of the file is pure red.
    EXPECT_EQ(a.tc, COLORREF(255));
    EXPECT_STREQ(a.szName, L"橋梁");

    g.bks.nPlanFlag = 4;
    SetCreatAbmDefaults(&a);
    EXPECT_EQ(a.XmlView, 0);
    // g is shared by the tests, so the flag is put back before going on.
    g.bks.nPlanFlag = 0;

    a.PgngOrdr = 1;
    a.jpegq = 80;
    SaveAbmSettingsToBksProf(&a);
    EXPECT_EQ(GetPrivateProfileIntW(L"CreatAbm", L"PgngOrdr", -1, g.szBksProf), 1u);
    EXPECT_EQ(GetPrivateProfileIntW(L"CreatAbm", L"jpegq", -1, g.szBksProf), 80u);
    EXPECT_EQ(GetPrivateProfileIntW(L"CreatAbm", L"tc", -1, g.szBksProf), 255u);
    LOGFONTW lf{};
    EXPECT_TRUE(GetPrivateProfileStructW(L"CreatAbm", L"AbmTxtF", &lf, sizeof lf, g.szBksProf));
    // UINT(-1) is the call's own default coming back, which means the key is absent.
    EXPECT_EQ(GetPrivateProfileIntW(L"CreatAbm", L"XmlView", -1, g.szBksProf), UINT(-1)) << "not a bookshelf key";
}

TEST(CreatAbmSettings, TheBookshelfProfileTakesTheDisplayKeysInItsOwnOrder)
{
    Shelf shelf;
    ABM_WND a;
    InitAbmWnd(&a);
    SaveAbmSettingsToBksProf(&a);
    wchar_t keys[4096] = {};
    // A null key name asks for all key names of the section, each ended by a null and the list by
    // one more.
    GetPrivateProfileStringW(L"CreatAbm", nullptr, L"", keys, 4096, g.szBksProf);
    std::wstring order;
    // Steps over a name and its null, so AbmSfc moves k by 7, and stops at the empty name. Each
    // name gets a trailing space, hence the one that ends the expected text.
    for (const wchar_t *k = keys; *k; k += wcslen(k) + 1) order += std::wstring(k) + L" ";
    EXPECT_EQ(order, L"AbmSfc HideSldr HidePgNum HideCurl Play1Snd ndbktn ndselr ftc tc ndbktxt ndtai stdwdt hidekm "
                     L"hidelam hidelm jpegq j2kq YokoTitle PgngOrdr Opening ThumbType TagDisp DspIco AbmTxtF AbmBkTtlF ");
}

TEST(CreatAbmSettings, BuiltInAlbumDefaults)
{
    Shelf shelf;
    ABM_WND a;
    // A value unlike the default shows that InitAbmWnd overwrites what the album held.
    a.nNum = 99;
    InitAbmWnd(&a);
    EXPECT_EQ(a.nNum, 6);
    EXPECT_EQ(a.nLayout, 7);
    EXPECT_EQ(a.AbmSfc, 3);
    EXPECT_EQ(a.HideSldr, 1);
    EXPECT_EQ(a.bBgmOnOpen, 1);
    EXPECT_EQ(a.FixThumb, 1);
    EXPECT_EQ(a.DspIco, 1);
    EXPECT_EQ(a.ThumbType, 1);
    EXPECT_EQ(a.nZoom, 125);
    EXPECT_STREQ(a.szName, L"新しいアルバム");
    EXPECT_NE(a.AbmTxtF.lfFaceName[0], 0);
}

} // namespace
