#include "construction/delivery_check/listing/construction_info_listing.h"
#include "construction/delivery_check/listing/listing.h"
#include "construction/delivery_check/listing/tests/listing_fixture.h"
#include "shared/testing/wide_fields.h"
#include <cwchar>

namespace {

using namespace check_fixture;
using testing_util::PutField;

// The sample with a date written without separators and a field the listing leaves out.
ZEDIR_INF FilledInf()
{
    ZEDIR_INF z = SampleConstructionInf();
    PutField(z.工期終了日, L"20180331");
    PutField(z.請負者備考, L"");
    PutField(z.発注者名称, L"not listed");
    return z;
}

class ConstructionInfoListing : public ::testing::Test {
protected:
    static void SetUpTestSuite() { PlaceCharacterList(); }
    void SetUp() override
    {
        ResetListingState();
        CurrentListingState().strBasicInfo = L"<basic>\r\n";
        CurrentListingState().strSoftware = L"<software>\r\n";
    }
    std::wstring codeFolder = ProgramDir();
};

TEST_F(ConstructionInfoListing, CleanPhotoOnlyListingOfPlanFlag3)
{
    std::wstring text = MakeConstructionInfoListing(3, FilledInf(), codeFolder.c_str());
    EXPECT_EQ(text, L"準拠する要領          国土交通省　デジタル写真のみ形式　H14.7版(平成１４年７月デジタル写真管理情報基準(案)準拠)\r\n"
                    L"<basic>\r\n<software>\r\n"
                    L"  工事情報\r\n"
                    L"  工事件名等\r\n"
                    L"    発注年度            2018\r\n"
                    L"    工事番号            K-0012\r\n"
                    L"    河川路線名等        一般国道1号\r\n"
                    L"    工事名称            橋梁補修工事\r\n"
                    L"    工事箇所            東京都千代田区\r\n"
                    L"    工期開始日            2018-01-24\r\n"
                    L"    工期終了日            2018-03-31\r\n"
                    L"  発注者情報\r\n"
                    L"    発注者-大分類       国土交通省\r\n"
                    L"    発注者-中分類       関東地方整備局\r\n"
                    L"    発注者-小分類       東京国道事務所\r\n"
                    L"    発注者コード        10101001\r\n"
                    L"  請負者情報\r\n"
                    L"    請負者名            株式会社見本建設\r\n"
                    L"    請負者コード        123456\r\n"
                    L"    請負者備考          \r\n"
                    L"\r\n");
    EXPECT_EQ(CurrentListingState().bErrorFound, 0);
    EXPECT_TRUE(CurrentListingState().strErrors.empty());
}

TEST_F(ConstructionInfoListing, FindingsOfPlanFlag7)
{
    ZEDIR_INF z = FilledInf();
    PutField(z.工期開始日, L"");
    PutField(z.発注者_大分類, L"");
    PutField(z.発注者_中分類, L"");
    PutField(z.発注者コード, L"99999998");
    PutField(z.工事名称, L"①橋梁");
    CurrentListingState().strErrors = L"earlier\r\n";
    std::wstring text = MakeConstructionInfoListing(7, z, codeFolder.c_str());
    EXPECT_TRUE(text.starts_with(L"準拠する要領          農林水産省　電子化写真のみ形式　H15.4版"
                                 L"(平成１５年４月電子化写真データの作成要領(案)準拠)\r\n<basic>\r\n<software>\r\n"));
    const wchar_t *lines[] = {
        L"    案件番号            K-0012\r\n",
        L"    路線水系名等        一般国道1号\r\n",
        L"    工事名称            --**B002**--禁則文字'①'が使用されています。\r\n",
        L"    工期開始日            --**B001**--＊＊＊必須入力項目です＊＊＊\r\n",
        L"    発注者-大分類       --**B001**--＊＊＊必須入力項目です＊＊＊\r\n",
        L"    発注者-中分類       \r\n",
        L"    発注者コード        --**B003**--記入されている内容はCORINSの[発注者コード]にありません。\r\n",
    };
    size_t at = 0;
    for (const wchar_t *line : lines) {
        size_t found = text.find(line, at);
        EXPECT_NE(found, std::wstring::npos) << line;
        if (found != std::wstring::npos) at = found;
    }
    EXPECT_EQ(CurrentListingState().strErrors,
              L"earlier\r\n"
              L"    工事名称            禁則文字'①'が使用されています。\r\n"
              L"    工期開始日            ＊＊＊必須入力項目です＊＊＊\r\n"
              L"    発注者-大分類       ＊＊＊必須入力項目です＊＊＊\r\n"
              L"    発注者コード        記入されている内容はCORINSの[発注者コード]にありません。\r\n");
    EXPECT_EQ(CurrentListingState().bErrorFound, 1);
    EXPECT_TRUE(text.ends_with(L"    請負者備考          \r\n\r\n"));
}

TEST_F(ConstructionInfoListing, FieldWithoutTerminatorStaysInsideItsRecord)
{
    ZEDIR_INF z = FilledInf();
    // A field filled to its width without a zero ends at its width, not in the next field.
    for (wchar_t &c : z.発注年度) c = L'9';
    std::wstring text = MakeConstructionInfoListing(3, z, codeFolder.c_str());
    EXPECT_NE(text.find(L"    発注年度            99999\r\n"), std::wstring::npos);
}

} // namespace
