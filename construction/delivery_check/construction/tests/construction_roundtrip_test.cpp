// The listing of a bookshelf whose VURUD.XML the construction-information writer made: the
// items come back through the reader and the text under the names the listing looks for.
#include "construction/delivery_check/construction/construction_listing.h"
#include "construction/delivery_check/design/tests/listing_check_fixture.h"
#include <memory>

using namespace listing_check;

namespace {

class ConstructionRoundTrip : public RoundTripTest {
protected:
    ConstructionRoundTrip() : RoundTripTest(L"construction_roundtrip") {}

    std::wstring WriteReadAndList(int planFlag, const Records &r)
    {
        std::unique_ptr<Records> read = WriteAndReadBack(planFlag, r);
        std::wstring text =
            planFlag > 500 ? WriteConstructionCheckListing2016(planFlag, read->inf, read->infEx, codeFolder.c_str())
                           : WriteConstructionCheckListing(planFlag, read->inf, read->infEx, codeFolder.c_str());
        FreeZedirXmlText();
        return text;
    }
};

TEST_F(ConstructionRoundTrip, WrittenConstructionListsItsValues)
{
    Records r;
    r.Set(ZI(発注年度), L"2016")
        .Set(ZI(工事番号), L"C-100")
        .Set(ZI(工事名称), L"河川改修工事")
        .Set(ZX(工事実績システム登録番号), L"9876543210")
        .Set(ZX(工事分野), L"河川")
        .Set(ZX(工事業種), L"土木一式工事")
        .Set(ZI(工期開始日), L"2016-04-01")
        .Set(ZI(工期終了日), L"2016-12-31")
        .Set(ZX(工事内容), L"護岸工事")
        .Set(ZX(測地系), L"01")
        .Set(ZX(西側境界座標経度), L"1394500")
        .Set(ZX(東側境界座標経度), L"1394600")
        .Set(ZX(北側境界座標緯度), L"354000")
        .Set(ZX(南側境界座標緯度), L"353900")
        .Set(ZX(施設名称), L"排水機場")
        .Set(ZI(発注者_大分類), L"国土交通省")
        .Set(ZI(発注者_中分類), L"関東地方整備局")
        .Set(ZI(発注者_小分類), L"東京国道事務所")
        .Set(ZI(発注者コード), L"10101001")
        .Set(ZI(請負者名), L"施工株式会社")
        .Set(ZI(請負者コード), L"K-1");
    for (int planFlag : {26, 561}) {
        NewReport(nullptr);
        WriteHistory();
        std::wstring text = WriteReadAndList(planFlag, r);
        for (const std::wstring &line : {
                 Line(Lt(6, L"発注年度", 12), L"2016"),
                 Line(Lt(6, L"工事番号", 12), L"C-100"),
                 Line(Lt(6, L"工事名称", 12), L"河川改修工事"),
                 Line(Lt(6, L"工事実績システム登録番号", 12), L"9876543210"),
                 Line(Lt(6, L"工事分野", 12), L"河川"),
                 Line(Lt(6, L"工事業種", 12), L"土木一式工事"),
                 Line(Lt(6, L"工種", 16), L"河川土工"),
                 Line(Lt(6, L"工法型式", 12), L"掘削工"),
                 Line(Lt(6, L"住所コード", 18), L"13101"),
                 Line(Lt(6, L"住所", 24), L"東京都千代田区"),
                 Line(Lt(6, L"工期開始日", 10), L"2016-04-01"),
                 Line(Lt(6, L"工事内容", 12), L"護岸工事"),
                 Line(Lt(6, L"測地系", 14), L"01"),
                 Line(Lt(6, L"対象水系路線名", 6), L"石狩川"),
                 Line(Lt(6, L"現道-旧道区分", 7), L"1"),
                 Line(Lt(6, L"対象河川コード", 6), L"0101"),
                 Line(Lt(6, L"左右岸上下線コード", 2), L"01"),
                 L"      測点\r\n" + Line(Lt(8, L"起点側測点-n", 8), L"No.1") + Line(Lt(8, L"起点側測点-m", 8), L"20"),
                 Line(Lt(8, L"南側境界座標緯度", 4), L"353900"),
                 Line(Lt(6, L"施設名称", 12), L"排水機場"),
                 Line(Lt(4, L"発注者コード", 8), L"10101001"),
                 Line(Lt(6, L"受注者名", 12), L"施工株式会社"),
                 Line(Lt(6, L"受注者コード", 8), L"K-1"),
             })
            EXPECT_NE(text.find(line), std::wstring::npos) << planFlag << " " << FirstDifference(text, line);
        EXPECT_TEXT(Errors(), L"");
    }
}

}  // namespace
