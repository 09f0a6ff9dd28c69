// The listing of a bookshelf whose VURUD.XML the construction-information writer made: the
// items come back through the reader and the text under the names the listing looks for.
#include "construction/delivery_check/design/design_listing.h"
#include "listing_check_fixture.h"
#include "shared/caldrix/records_util.h"
#include <memory>

using namespace listing_check;

namespace {

// Each run writes one set of design-work records to VURUD.XML, reads the file back into fresh
// records and lists those, so a value lost between writer, reader and listing shows up as a
// missing line. Single values come from DesignWork(), while rivers, stations and other repeated
// sections come from the entry history. The cleared listing state and the history must both be in
// place before the file is written.
class DesignRoundTrip : public RoundTripTest {
protected:
    DesignRoundTrip() : RoundTripTest(L"design_roundtrip") {}

    // Writes the bookshelf's file for the plan flag, reads it back as the report maker does and
    // lists it.
    std::wstring WriteReadAndList(int planFlag, const Records &r)
    {
        std::unique_ptr<Records> read = WriteAndReadBack(planFlag, r);
        std::wstring text = planFlag > 500 ? MakeDesignWorkListing2016(planFlag, read->inf, read->infEx, codeFolder.c_str())
                                           : MakeDesignWorkListing(planFlag, read->inf, read->infEx, codeFolder.c_str());
        // WriteAndReadBack left the whole file text in the listing state; it has to stay there
        // until the listing is made.
        FreeZedirXmlText();
        return text;
    }
};

// Design work is stored in the construction fields and listed under other labels: 工事番号 "D-100"
// comes out as 設計書コード, 工事内容 as 業務概要.
Records DesignWork()
{
    Records r;
    r.Set(ZI(工事実績システムバージョン番号), L"4.0")
        .Set(ZX(工事実績システム登録番号), L"1234567890")
        .Set(ZI(工事番号), L"D-100")
        .Set(ZI(工事名称), L"河川設計業務")
        .Set(ZI(工期開始日), L"2016-04-01")
        .Set(ZI(工期終了日), L"2017-03-31")
        .Set(ZX(住所コード), L"13101")
        .Set(ZX(住所), L"東京都千代田区")
        .Set(ZX(測地系), L"01")
        .Set(ZX(西側境界座標経度), L"1394500")
        .Set(ZX(東側境界座標経度), L"1394600")
        .Set(ZX(北側境界座標緯度), L"354000")
        .Set(ZX(南側境界座標緯度), L"353900")
        .Set(ZI(発注者コード), L"10101001")
        .Set(ZI(発注者_小分類), L"東京国道事務所")
        .Set(ZI(請負者名), L"設計株式会社")
        .Set(ZI(請負者コード), L"C-1")
        .Set(ZX(主な業務の内容), L"2")
        .Set(ZX(業務分野コード), L"0101010")
        .Set(ZX(業務キーワード), L"堤防")
        .Set(ZX(工事内容), L"護岸の設計");
    return r;
}

TEST_F(DesignRoundTrip, WrittenDesignWorkListsItsValues)
{
    for (int planFlag : {11, 511}) {
        // Findings accumulate in the state, so without this reset a finding of plan flag 11 would
        // also fail the error check of 511.
        NewReport(nullptr);
        WriteHistory();
        std::wstring text = WriteReadAndList(planFlag, DesignWork());
        // Padding and line end are part of each match: Lb(6, 住所, 32) is 6 spaces, 2 characters and
        // 24 spaces. The station entry is one string, so its heading and two values must be
        // adjacent.
        for (const std::wstring &line : {
                 Line(Lb(6, L"業務実績システムバージョン番号", 35), L"4.0"),
                 Line(Lb(6, L"業務実績システム登録番号", 32), L"1234567890"),
                 Line(Lb(6, L"設計書コード", 28), L"D-100"),
                 Line(Lb(6, L"業務名称", 26), L"河川設計業務"),
                 Line(Lb(6, L"住所コード", 29), L"13101"),
                 Line(Lb(6, L"住所", 32), L"東京都千代田区"),
                 Line(Lb(6, L"履行期間-着手", 29), L"2016-04-01"),
                 Line(Lb(6, L"測地系", 23), L"01"),
                 Line(Lb(6, L"対象水系路線コード", 23), L"11001"),
                 Line(Lb(6, L"対象水系路線名", 19), L"石狩川"),
                 Line(Lb(6, L"現道-旧道区分", 20), L"1"),
                 Line(Lb(6, L"対象河川コード", 19), L"0101"),
                 L"      測点\r\n" + Line(Lb(8, L"起点側測点-n", 23), L"No.1") + Line(Lb(8, L"起点側測点-m", 23), L"20"),
                 Line(Lb(8, L"南側境界座標緯度", 20), L"353900"),
                 Line(Lb(6, L"発注者機関コード", 26), L"10101001"),
                 Line(Lb(6, L"受注者コード", 28), L"C-1"),
                 Line(Lb(6, L"主な業務の内容", 27), L"2"),
                 Line(Lb(6, L"業務分野コード", 27), L"0101010"),
                 Line(Lb(6, L"業務キーワード", 27), L"堤防"),
                 Line(Lb(6, L"業務概要", 30), L"護岸の設計"),
             })
            EXPECT_NE(text.find(line), std::wstring::npos) << planFlag << " " << FirstDifference(text, line);
        EXPECT_TEXT(Errors(), L"");
    }
}

}  // namespace
