// The photo-management block's standard line: the report's own wording for the older and the
// expressway editions, the edition's photo standard text under "適用要領基準" for the others.
#include "construction/delivery_check/report/report_tables.h"
#include <gtest/gtest.h>

TEST(ReportTables, StandardLineOfThePhotoManagementBlock)
{
    struct {
        int planFlag;
        const wchar_t *line;  // empty: no block
    } cases[] = {
        {1, L"    適用基準            デジタル写真管理情報基準(案)平成14年7月国土交通省"},
        {61, L"    適用基準            電子化写真データの作成要領(案)平成15年4月農林水産省"},
        {8, L"    適用要領基準            工事記録写真等撮影要領　平成18年7月"},
        {90, L"    適用要領                工事記録写真等撮影要領 平成24年7月"},
        {802, L"    適用要領基準            工事記録写真等撮影要領 平成29年7月"},
        {25, L"    適用要領基準            土木200805-01"},
        {74, L"    適用要領基準            農村振興電通201103-01"},
        {306, L"    適用要領基準            首都高機械200904-01"},
        {571, L"    適用要領基準            電通201603-01"},
        {111, L""},
        {3, L""},
        {4, L""},
    };
    for (const auto &c : cases) {
        std::wstring block = PhotoManagementBlock(c.planFlag);
        if (!*c.line) {
            EXPECT_TRUE(block.empty()) << c.planFlag;
            continue;
        }
        std::wstring expected = std::wstring(c.line) + L"--**SSJH**--\r\n";
        ASSERT_GE(block.size(), expected.size()) << c.planFlag;
        EXPECT_EQ(block.substr(block.size() - expected.size()), expected) << c.planFlag;
        EXPECT_EQ(block.find(L"    適用", 0), block.size() - expected.size()) << c.planFlag;  // one standard line
    }
}
