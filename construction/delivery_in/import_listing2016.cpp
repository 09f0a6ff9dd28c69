// The import preview listing "GXTemp" of the 2016 editions.
#include "construction/delivery_in/delivery_import.h"
#include "construction/delivery_in/listing_rows.h"

using namespace delivery_in;

namespace {

// One set makes two opposite choices: 施工金額 is for plan flag 581 alone, while the 施設情報 heading and
// 施設名称 are for every flag but 581. So 561 and 571 take the facility rows and no amount.
constexpr int kAmount[] = {581};
constexpr ListingRow kConstruction[] = {
    LHead(L"工事件名等"), LItem(L"発注年度", LV_I(発注年度)), LItem(L"工事番号", LV_I(工事番号)),
    LItem(L"工事名称", LV_I(工事名称)), LItem(L"施工金額", LV_I(施工金額), Only(kAmount)),
    LItem(L"工事実績システム登録番号", LV_X(工事実績システム登録番号)), LItem(L"工事分野", LV_X(工事分野)),
    LItem(L"工事業種", LV_X(工事業種)), LRepeat(L"KOUSHU_SEC", L"工種", 1, L"工法型式", 2, {}, 5),
    LRepeat(L"JYUSHO_SEC", L"住所コード", 1, L"住所", 2), LItem(L"工期開始日", LV_I(工期開始日)),
    LItem(L"工期終了日", LV_I(工期終了日)), LItem(L"工事内容", LV_X(工事内容)),
    LHead(L"場所情報"), LItem(L"測地系", LV_X(測地系)), LWater(WaterCodes::NameOnly),
    LHead(L"境界座標"), LItem(L"西側境界座標経度", LV_X(西側境界座標経度)), LItem(L"東側境界座標経度", LV_X(東側境界座標経度)),
    LItem(L"北側境界座標緯度", LV_X(北側境界座標緯度)), LItem(L"南側境界座標緯度", LV_X(南側境界座標緯度)),
    LHead(L"施設情報", AllBut(kAmount)), LItem(L"施設名称", LV_X(施設名称), AllBut(kAmount)),
    LHead(L"発注者情報"), LItem(L"発注者-大分類", LV_I(発注者_大分類)), LItem(L"発注者-中分類", LV_I(発注者_中分類)),
    LItem(L"発注者-小分類", LV_I(発注者_小分類)), LItem(L"発注者コード", LV_I(発注者コード)),
    LHead(L"受注者情報"), LItem(L"受注者名", LV_I(請負者名)), LItem(L"受注者コード", LV_I(請負者コード)),
    LSpareTop(), LTop(L"ソフトメーカ用TAG", LV_B(ソフトメーカ用TAG)),
};

// Design deliveries use the same record as construction ones, so several labels read a field named
// for something else: 設計書コード comes from 工事番号, 履行期間-着手 from 工期開始日, 業務概要 from 工事内容. A change to such
// a field touches both listings.
constexpr ListingRow kDesign[] = {
    LHead(L"業務件名等"), LItem(L"業務実績システムバージョン番号", LV_I(工事実績システムバージョン番号)),
    LItem(L"業務実績システム登録番号", LV_X(工事実績システム登録番号)), LItem(L"設計書コード", LV_I(工事番号)),
    LItem(L"業務名称", LV_I(工事名称)), LRepeat(L"JYUSHO_SEC", L"住所コード", 1, L"住所", 2),
    LItem(L"履行期間-着手", LV_I(工期開始日)), LItem(L"履行期間-完了", LV_I(工期終了日)),
    LHead(L"場所情報"), LItem(L"測地系", LV_X(測地系)), LWater(WaterCodes::CodeAndName),
    LHead(L"境界座標"), LItem(L"西側境界座標経度", LV_X(西側境界座標経度)), LItem(L"東側境界座標経度", LV_X(東側境界座標経度)),
    LItem(L"北側境界座標緯度", LV_X(北側境界座標緯度)), LItem(L"南側境界座標緯度", LV_X(南側境界座標緯度)),
    LHead(L"施設情報"), LItem(L"施設名称", LV_X(施設名称)),
    LHead(L"発注者情報"), LItem(L"発注者機関コード", LV_I(発注者コード)), LItem(L"発注者機関事務所名", LV_I(発注者_小分類)),
    LHead(L"受注者情報"), LItem(L"受注者名", LV_I(請負者名)), LItem(L"受注者コード", LV_I(請負者コード)),
    LHead(L"業務情報"), LItem(L"主な業務の内容", LV_X(主な業務の内容)), LRepeat(L"GYOMUBUN_SEC", L"業務分野コード", 1),
    LRepeat(L"GYOMUKEY_SEC", L"業務キーワード", 2), LItem(L"業務概要", LV_X(工事内容)),
    LSpareTop(), LTop(L"ソフトメーカ用TAG", LV_B(ソフトメーカ用TAG)),
};

struct Edition2016 {
    int planFlag;
    const wchar_t *name;
    bool design;
};
// The name is printed as it stands, full-width blanks included. The last value picks both the
// first heading and the row table.
constexpr Edition2016 kEditions[] = {
    {511, L"国土交通省　土木設計業務等の電子納品形式", true},
    {521, L"国土交通省　土木設計業務等の電子納品形式 　電気通信設備編", true},
    {531, L"国土交通省　土木設計業務等の電子納品形式　機械設備工事編", true},
    {561, L"国土交通省　工事完成図書の電子納品形式", false},
    {571, L"国土交通省　工事完成図書の電子納品形式 　電気通信設備編", false},
    {581, L"国土交通省　工事完成図書の電子納品形式　機械設備工事編", false},
};

} // namespace

bool WriteImportListing2016(int planFlag, int photoEdition, const DELIVERY_BASIC_INF *basic, const ZEDIR_INF *inf,
                            const ZEDIR_INF_EX *infEx, int photoXmlOpened)
{
    const Edition2016 *edition = nullptr;
    for (const Edition2016 &e : kEditions)
        if (e.planFlag == planFlag) edition = &e;
    // An unknown plan flag ends here, before any text is built or written.
    if (!edition) return false;

    const ListingInput in{planFlag, photoEdition, basic, inf, infEx, photoXmlOpened};
    std::wstring main;
    if (!photoXmlOpened) main = std::wstring(L"準拠する要領    ") + edition->name + L"(平成２８年３月)　";
    else if (photoEdition == 20)
        main = std::wstring(L"準拠する要領    ") + edition->name + L"(平成２８年３月)　" +
               L"（平成２８年３月デジタル写真管理情報基準準拠）";
    // Added whichever branch ran, so a case that sets no standards line still begins with an empty
    // line.
    main += L"\n";
    // Built on each call because the first heading depends on the edition. The photo folder row
    // reads 打合せ簿オリジナルファイルフォルダ名 on purpose: the construction index import stores 写真フォルダ名 in that
    // field for 561, 571 and 581.
    const ListingRow head[] = {
        LHead(edition->design ? L"業務管理項目" : L"工事管理項目"), LHead(L"基礎情報"),
        LItem(L"写真フォルダ名", LV_X(打合せ簿オリジナルファイルフォルダ名), {}, true), LEmpty(),
    };
    AppendListingRows(head, in, main);
    if (edition->design) AppendListingRows(kDesign, in, main);
    else AppendListingRows(kConstruction, in, main);
    // Only the value 1 yields photo text, whereas the standards line above tells zero from
    // nonzero.
    std::wstring photo = photoXmlOpened == 1 ? ListingPhotoText(in, L"適用基準") : std::wstring();
    return WriteListingFile(main, photo);
}
