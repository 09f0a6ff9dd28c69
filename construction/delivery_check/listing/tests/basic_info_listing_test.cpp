#include "construction/delivery_check/listing/basic_info_listing.h"
#include "construction/delivery_check/listing/listing.h"
#include <gtest/gtest.h>

namespace {

constexpr wchar_t kConstructionHead[] = L"  工事管理項目\r\n    基礎情報\r\n";
constexpr wchar_t kDesignHead[] = L"  業務管理項目\r\n    基礎情報\r\n";
constexpr wchar_t kPhoto[] = L"      写真フォルダ名    PHOTO\r\n";
constexpr wchar_t kDesignFolders[] = L"      報告書フォルダ名      REPORT\r\n"
                                     L"      報告書オリジナルファイルフォルダ名    REPORT/ORG\r\n"
                                     L"      図面フォルダ名      DRAWING\r\n"
                                     L"      写真フォルダ名    PHOTO\r\n"
                                     L"      測量データフォルダ名      SURVEY\r\n"
                                     L"      地質データフォルダ名    BORING\r\n";
// The construction folders of plan flag 26 (every variant line at its default).
constexpr wchar_t kPlainConstructionFolders[] = L"      発注図面フォルダ名      DRAWINGS\r\n"
                                                L"      特記仕様書オリジナルファイルフォルダ名    DRAWINGS/SPEC\r\n"
                                                L"      打合せ簿フォルダ名      MEET\r\n"
                                                L"      打合せ簿オリジナルファイルフォルダ名    MEET/ORG\r\n"
                                                L"      施工計画書フォルダ名      PLAN\r\n"
                                                L"      施工計画書オリジナルファイルフォルダ名    PLAN/ORG\r\n"
                                                L"      完成図面フォルダ名      DRAWINGF\r\n"
                                                L"      写真フォルダ名    PHOTO\r\n"
                                                L"      その他フォルダ名      OTHRS\r\n";

std::wstring Std(const wchar_t *line) { return std::wstring(line) + L"--**KJJH**--\r\n"; }

TEST(BasicInfoListing, BlocksByPlanFlagAndFolderOption)
{
    const std::wstring std26 = Std(L"      適用要領基準            土木201009-01");
    struct Case { int planFlag; int folder; std::wstring block; } cases[] = {
        {26, 1, kConstructionHead + std26 + kPlainConstructionFolders},
        {26, 0, kConstructionHead + std26 + kPhoto},
        {26, -10, kConstructionHead + std26 + kPlainConstructionFolders},
        {30, 1, kConstructionHead + Std(L"    適用要領基準            土木201009-02") + kPlainConstructionFolders},
        {5, 0, kDesignHead + std::wstring(kDesignFolders)},
        {16, 0, kDesignHead + Std(L"      適用要領基準            土木200805-01") + kPhoto},
        {16, 1, kDesignHead + Std(L"      適用要領基準            土木200805-01") + kDesignFolders},
        {72, 1, kDesignHead + std::wstring(kDesignFolders)},
        {72, 0, kDesignHead + std::wstring(kPhoto)},
        {82, 0, kDesignHead + Std(L"      適用要領基準            農村振興電通201303-01") + kPhoto},
        {8, 1, kConstructionHead + std::wstring(kPhoto)},
        {801, 1, kConstructionHead + std::wstring(kPhoto)},
        {75, 0, kConstructionHead + std::wstring(kPhoto)},
        {3, 1, L"  基礎情報\r\n    写真フォルダ名      PHOTO/PIC\r\n    参考図フォルダ名    PHOTO/DRA\r\n" +
                   Std(L"    適用基準            デジタル写真管理情報基準(案)平成14年7月国土交通省")},
        {4, 1, L""},
        {31, 0, L""},
        {0, 1, L""},
        {561, 1, L""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(MakeBasicInfoListing(c.planFlag, kMarkerStandard, c.folder), c.block) << c.planFlag << "/" << c.folder;
}

TEST(BasicInfoListing, ConstructionFolderVariants)
{
    // Mechanical books: no completion-drawing line, the fifteen book and drawing lines, OTHRS/ORG.
    std::wstring b23 = MakeBasicInfoListing(23, kMarkerStandard, 0);
    EXPECT_EQ(b23.find(L"DRAWINGF"), std::wstring::npos);
    EXPECT_NE(b23.find(L"      B施工図面フォルダ名       K_BOOK/B_INST\r\n"), std::wstring::npos);
    EXPECT_NE(b23.find(L"      D取扱説明書フォルダ名     K_DRAW/D_MANUAL\r\n      写真フォルダ名    PHOTO\r\n"
                       L"      その他フォルダ名      OTHRS\r\n      その他オリジナルファイルフォルダ名    OTHRS/ORG\r\n"),
              std::wstring::npos);
    EXPECT_EQ(b23.find(L"KJJH"), std::wstring::npos);
    size_t lines23 = 0;
    for (wchar_t c : b23) lines23 += c == L'\n';
    EXPECT_EQ(lines23, 2u + 6 + 15 + 3);

    std::wstring b306 = MakeBasicInfoListing(306, kMarkerStandard, 1);
    EXPECT_NE(b306.find(L"      発注図フォルダ名        DRAWINGS\r\n"), std::wstring::npos);
    EXPECT_NE(b306.find(L"      施工図面完成図フォルダ名      DRAWINGF\r\n      完成図書フォルダ名          K_BOOK\r\n"),
              std::wstring::npos);
    EXPECT_NE(b306.find(L"      B施工図フォルダ名         K_BOOK/B_INST\r\n"), std::wstring::npos);
    EXPECT_EQ(b306.find(L"K_DRAW"), std::wstring::npos);
    EXPECT_TRUE(b306.ends_with(L"      その他フォルダ名      OTHRS\r\n      台帳フォルダ名      K_LDR\r\n"));

    std::wstring b61 = MakeBasicInfoListing(61, kMarkerStandard, 0);
    EXPECT_NE(b61.find(L"      特別仕様書オリジナルファイルフォルダ名    DRAWINGS/SPEC\r\n"), std::wstring::npos);
    EXPECT_TRUE(b61.ends_with(L"      その他オリジナルファイルフォルダ名    OTHRS/ORG\r\n"
                              L"      完成図書フォルダ名                    FACILITY\r\n"
                              L"      完成図書オリジナルファイルフォルダ名          FACILITY/ORG\r\n"));

    std::wstring b22 = MakeBasicInfoListing(22, kMarkerStandard, 1);
    EXPECT_NE(b22.find(L"      完成図フォルダ名        DRAWINGF\r\n"), std::wstring::npos);
    EXPECT_TRUE(b22.ends_with(L"      その他フォルダ名      OTHRS\r\n"
                              L"      設備図書フォルダ名                    FACILITY\r\n"
                              L"      設備図書オリジナルファイルフォルダ名          FACILITY/ORG\r\n"));
}

TEST(BasicInfoListing, Editions2016HaveThePhotoLineOnly)
{
    EXPECT_EQ(MakeBasicInfoListing2016(561, kMarkerStandard),
              kConstructionHead + Std(L"    適用要領基準            土木201603-01") + kPhoto);
    EXPECT_EQ(MakeBasicInfoListing2016(511, kMarkerStandard),
              kDesignHead + Std(L"    適用要領基準            土木201603-01") + kPhoto);
    EXPECT_EQ(MakeBasicInfoListing2016(581, kMarkerStandard),
              kConstructionHead + Std(L"    適用要領基準            機械201603-01") + kPhoto);
    EXPECT_EQ(MakeBasicInfoListing2016(26, kMarkerStandard), L"");
}

} // namespace
