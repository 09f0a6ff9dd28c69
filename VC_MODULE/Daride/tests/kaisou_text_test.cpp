#include <gtest/gtest.h>
#include "VC_MODULE/Daride/app/daride_state.h"
#include "VC_MODULE/Daride/kaisou_captions.h"
#include "VC_MODULE/Daride/kaisou_protocol.h"
#include "VC_MODULE/Daride/kaisou_ref_tree.h"
#include "VC_MODULE/Daride/kaisou_tree.h"
#include "shared/testing/scratch.h"

TEST(KaisouText, LabelsTravelWithoutTheirCounts)
{
    const struct { const wchar_t *label, *wire; } cases[] = {
        {L"工種A (3/10)", L"工種A"}, {L"A/B (1/2)", L"A/B"}, {L"A/B", L"A/B"}, {L"工種A (3)", L"工種A (3)"},
        // Names of their own that hold "/" and "(" travel whole; only a whole count suffix goes.
        {L"A/B(1)", L"A/B(1)"}, {L"区間(仮)/2", L"区間(仮)/2"}, {L"A/B(1) (2/5)", L"A/B(1)"}, {L"A (x/2)", L"A (x/2)"},
        {L"A (1/2) B", L"A (1/2) B"}, {L"A (1/)", L"A (1/)"}, {L"A (-1/3)", L"A"}};
    for (auto &c : cases) {
        EXPECT_EQ(KaisouWireName(c.label), c.wire) << c.label;
        EXPECT_EQ(KaisouItemName(c.label), c.wire) << c.label;
    }
    EXPECT_EQ(KaisouPackPoint(300, 20), LPARAM(19660820));
    EXPECT_EQ(KaisouPackPoint(5, -1) & 0xFFFF, 0xFFFF);   // a negative y stays in the low word
    EXPECT_EQ(KaisouPackPoint(5, -1) >> 16, 5);
    EXPECT_EQ(CutKaisouLines(L"a\nb\nc", 2), L"a\nb");
    EXPECT_EQ(CutKaisouLines(L"a\nb", 5), L"a\nb");
    EXPECT_EQ(JoinKaisouLines({L"x", L"y"}), L"x\ny");
}

TEST(KaisouText, CountsArePaddedPerLevelForPlanFlag4Only)
{
    EXPECT_EQ(FormatKaisouItemText(L"掘削工", 0, 12, 3, 4), L"掘削工" + std::wstring(21, L' ') + L"(0/12)");
    EXPECT_EQ(FormatKaisouItemText(L"掘削工", 0, 12, 1, 4).size(), 30u + 6);
    EXPECT_EQ(FormatKaisouItemText(L"掘削工", 5, 12, 3, 8), L"掘削工");
    EXPECT_EQ(FormatKaisouItemText(L"工事", 5, 12, 0, 4), L"工事");
    EXPECT_EQ(KaisouShownActual(FormatKaisouItemText(L"A", 7, 9, 2, 4)), 7);
    EXPECT_EQ(KaisouShownActual(L"A"), 0);
}

TEST(KaisouText, LabelAndFileNameChecks)
{
    EXPECT_EQ(FindForbiddenChar(L"a,b"), L',');
    EXPECT_EQ(FindForbiddenChar(L"工種/種別"), L'/');
    EXPECT_EQ(FindForbiddenChar(L"\U00020BB7野家"), 0);
    EXPECT_EQ(FindForbiddenChar(L"普通の名前"), 0);
    for (const wchar_t *bad : {L"..", L"a\\b", L"a/b", L"CON", L"con.txt", L"LPT1", L"COM9.dat", L"名前.", L"", L"a\tb"})
        EXPECT_FALSE(IsSafeKaisouFileName(bad)) << bad;
    for (const wchar_t *good : {L"道路土工", L"COM10", L"CONSOLE", L"a.b"}) EXPECT_TRUE(IsSafeKaisouFileName(good)) << good;
    EXPECT_TRUE(IsSafeKaisouFileName(std::wstring(127, L'名')));
    EXPECT_FALSE(IsSafeKaisouFileName(std::wstring(128, L'名')));
}

TEST(KaisouText, SelectorsAndCaptions)
{
    const struct { int flag, c1, t1, t2; } cases[] = {{8, 2, 8, 1}, {302, 1, 9, 1}, {999, 1, 0, 0}, {801, 4, 8, 3}, {70, 1, 3, 0}};
    for (auto &c : cases) {
        MasterSelector s = MasterSelectorFor(c.flag);
        EXPECT_EQ(s.code1, c.c1) << c.flag;
        EXPECT_EQ(s.type1, c.t1) << c.flag;
        EXPECT_EQ(s.type2, c.t2) << c.flag;
    }
    EXPECT_EQ(KaisouLevelCaption(KaisouCaptions::Hierarchy, 2), L"  写真区分");
    EXPECT_EQ(KaisouLevelCaption(KaisouCaptions::Hierarchy, 6), L"");
    EXPECT_EQ(KaisouLevelCaption(KaisouCaptions::Hierarchy, -1), L"");
    EXPECT_EQ(KaisouLevelCaption(HierarchyCaptionsFor(31, 3), 3), L"詳　　細");
    // The other constructions: the second tool's building-repair captions stand one blank in.
    EXPECT_EQ(OtherConstructionsCaption(31, 0, false), L"工事名称");
    EXPECT_EQ(OtherConstructionsCaption(31, 0, true), L" 工事名称");
    EXPECT_EQ(OtherConstructionsCaption(31, 3, true), L" 詳　　細");
    EXPECT_EQ(OtherConstructionsCaption(31, 4, true), L"");
    EXPECT_EQ(OtherConstructionsCaption(8, 0, true), L"  工事名称");
    EXPECT_EQ(KaisouLevelCaption(HierarchyCaptionsFor(31, 5), 5), L"   細  別");
}

TEST(DarideArgs, EightArgumentsAndTheSharedDataFolder)
{
    testing_util::ScratchDir dir(L"daride_args");
    CreateDirectoryW((dir / L"data").c_str(), nullptr);
    CreateDirectoryW((dir / L"data2").c_str(), nullptr);
    DarideState s;
    EXPECT_FALSE(ParseDarideArgs({L"0", L"a", L"b", L"4", L"0", L"1", L"0"}, s));
    EXPECT_FALSE(ParseDarideArgs({L"0", L"a", L"b", L"4", L"0", L"1", L"0", L"m", L""}, s));
    ASSERT_TRUE(ParseDarideArgs({L"0", dir / L"data", dir.path, L"4", L"1", L"2", L"1", L"M"}, s));
    EXPECT_EQ(s.planFlag, 4);
    EXPECT_EQ(s.editLock, 1);
    EXPECT_EQ(s.classMaster, L"M\\分類.mdb");
    EXPECT_EQ(s.exchangeFile, L"M\\TempDir\\kaisou.dat");
    EXPECT_FALSE(s.sharedDataDir);
    EXPECT_EQ(s.netProf, dir / L"data\\NetProf.dat");
    // A DataDir equal to the bookshelf folder is not shared; another one is.
    WritePrivateProfileStringW(L"COMMON", L"DataDir", (dir / L"data2").c_str(), (dir / L"data2\\BKSPROF.DAT").c_str());
    ASSERT_TRUE(ParseDarideArgs({L"2", L"x", dir.path, L"8", L"0", L"1", L"1", L"M"}, s));
    EXPECT_FALSE(s.sharedDataDir);
    WritePrivateProfileStringW(L"COMMON", L"DataDir", L"Z:\\elsewhere", (dir / L"data2\\BKSPROF.DAT").c_str());
    ASSERT_TRUE(ParseDarideArgs({L"2", L"x", dir.path, L"8", L"0", L"1", L"1", L"M"}, s));
    EXPECT_TRUE(s.sharedDataDir);
    EXPECT_EQ(s.netProf, L"Z:\\elsewhere\\NetProf.dat");
    EXPECT_EQ(StripStandardBrackets(L"［要領不明］"), L"要領不明");
    EXPECT_EQ(ComputerIdOf(L"PC1"), L"504331");
}
