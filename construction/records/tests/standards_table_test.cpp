#include "construction/records/standards_table.h"
#include "construction/records/tests/xml_fixture.h"
#include <gtest/gtest.h>

using namespace xmltest;
#include <set>

TEST(StandardsTable, NamesByPositionAndByPlanFlag)
{
    struct Case {
        int mode, key, kind;
        int result;
        const wchar_t *name;  // null: buffer untouched
    };
    const Case cases[] = {
        {1, 0, 0, 1, L" 国土交通省 土木設計業務等の電子納品要領（案）(H13.8版)"},
        {1, 55, 1, 76, L"［一般建築］"},
        {1, 56, 0, -1, nullptr},
        {1, -1, 0, -1, nullptr},
        {1, 44, 0, 301, L" 首都高速道路\u3000電子納品等運用ガイドライン(H23.3版)\u3000土木調査設計業務"},
        {0, 802, 1, 53, L"［NEXCO H29.7］"},
        {0, 1, 1, 0, L"［国交省 設計 H13.8］"},
        {0, 111, 1, 0, L"［要領不明］"},
        {0, 28, 0, 25, L" 国土交通省 営繕工事写真撮影要領(H24版)"},
    };
    for (const auto &c : cases) {
        wchar_t buf[260] = L"untouched";
        EXPECT_EQ(ExchangeBaseName(c.mode, c.key, c.kind, buf), c.result) << c.mode << L"/" << c.key;
        EXPECT_STREQ(buf, c.name ? c.name : L"untouched") << c.mode << L"/" << c.key;
    }
}

TEST(StandardsTable, EveryRowHasItemsAndOneGroupOfEachKind)
{
    std::set<int> flags;
    int pos = 0;
    wchar_t buf[260];
    for (int flag; (flag = ExchangeBaseName(1, pos, 1, buf)) != -1; ++pos) {
        EXPECT_TRUE(flags.insert(flag).second) << flag;
        EditionGroups g = FindEditionGroups(flag);
        EXPECT_NE(g.builder, ItemBuilder::None) << flag;
        EXPECT_NE(g.nReaderGroup, 0) << flag;
        EXPECT_TRUE(g.bAlwaysGrouped || g.nFlatGroup) << flag;
    }
    EXPECT_EQ(pos, 56);
    EXPECT_EQ(FindEditionGroups(19).builder, ItemBuilder::DesignWork);
    EXPECT_EQ(FindEditionGroups(30).builder, ItemBuilder::Construction);
    for (int none : {0, 111, 10, 1000, -5}) EXPECT_EQ(FindEditionGroups(none).builder, ItemBuilder::None) << none;
}

TEST(StandardsTable, PlanFlagOfAFolder)
{
    ScratchDir dir(L"kcheck");
    const struct { std::wstring body; int result; } cases[] = {
        {L"<電子納品基準案>28</電子納品基準案>", 31},
        {L"<電子納品基準案>31</電子納品基準案>", 31},
        {L"<電子納品基準案>19</電子納品基準案>", 0},
        {L"<電子納品基準案>30</電子納品基準案>", 0},
        {L"<電子納品基準案>111</電子納品基準案>", 0},
        {L"<電子納品基準案> 561</電子納品基準案>", 561},
        {L"<電子納品基準案>\r\n\t25x</電子納品基準案>", 25},
        {L"<電子納品基準案>11</電子納品基準案><電子納品基準案>11</電子納品基準案>", 0},
        {L"<工事情報></工事情報>", 0},
    };
    for (const auto &c : cases) {
        WriteBytes(dir / L"VURUD.XML", Utf16Bytes(L"<?xml version=\"1.0\"?>\r\n" + c.body));
        EXPECT_EQ(KCheckStandard(dir.path.c_str()), c.result) << c.body;
    }
    // Shift_JIS text gives the same answer.
    WriteBytes(dir / L"VURUD.XML", "<\x93\x64\x8E\x71\x94\x5B\x95\x69\x8A\xEE\x8F\x80\x88\xC4>26</\x93\x64\x8E\x71\x94\x5B\x95\x69\x8A\xEE\x8F\x80\x88\xC4>");
    EXPECT_EQ(KCheckStandard(dir.path.c_str()), 26);
    // Held open by another program.
    HANDLE h = CreateFileW((dir / L"VURUD.XML").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    EXPECT_EQ(KCheckStandard(dir.path.c_str()), 0);
    CloseHandle(h);
    DeleteFileW((dir / L"VURUD.XML").c_str());
    EXPECT_EQ(KCheckStandard(dir.path.c_str()), 0);
    EXPECT_EQ(KCheckStandard(std::wstring(300, L'a').c_str()), 0);
}
