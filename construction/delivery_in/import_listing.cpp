// The import preview listing "GXTemp" of the editions before 2016.
#include "construction/delivery_in/delivery_import.h"
#include "shared/editions/editions.h"
#include "construction/delivery_in/listing_rows.h"

using namespace delivery_in;

namespace {

struct EditionName {
    int planFlag;
    const wchar_t *name;
};

#define MLIT L"国土交通省　土木設計業務等の電子納品形式"
#define MLIC L"国土交通省　工事完成図書の電子納品形式"
#define MAFD L"農林水産省　設計業務等の電子納品形式"
#define MAFC L"農林水産省　工事完成図書の電子納品形式"
#define ELEC L" 　電気通信設備編"
#define MECH L"　機械設備工事編"
#define MEX L"首都高速道路　電子納品等運用ガイドライン(H23.3版)"
constexpr EditionName kEditionNames[] = {
    {1, MLIT L"(平成１３年８月版)　"},
    {2, MLIC L"(平成１３年８月版)　"},
    {3, L"国土交通省　デジタル写真のみ形式"},
    {5, MAFD},
    {6, MAFC},
    {7, L"農林水産省　電子化写真のみ形式"},
    {8, L"NEXCO 工事記録写真等撮影要領（平成１８年７月版準拠）"},
    {11, MLIT L"(平成１６年６月版)　"},
    {12, MLIT ELEC L"(平成１６年６月版)　"},
    {13, MLIT MECH L"(平成１６年３月版)　"},
    {14, MLIT MECH L"(平成１８年３月版)　"},
    {15, MAFD MECH L"　H19.4版"},
    {16, MLIT L"(平成２０年５月版)　"},
    {17, MLIT ELEC L"(平成２２年９月版)　"},
    {18, MLIT MECH L"(平成２４年１２月版)　"},
    {19, L"国土交通省 土木設計業務等の電子納品要領（案） 平成20年5月 H27.4正誤訂正版"},
    {21, MLIC L"(平成１６年６月版)　"},
    {22, MLIC ELEC L"(平成１６年６月版)　"},
    {23, MLIC MECH L"(平成１６年３月版)　"},
    {24, MLIC MECH L"(平成１８年３月版)　"},
    {25, MLIC L"(平成２０年５月版)　"},
    {26, MLIC L"(平成２２年９月版)　"},
    {27, MLIC ELEC L"(平成２２年９月版)　"},
    {29, MLIC MECH L"(平成２４年１２月版)　"},
    {30, L"国土交通省 工事完成図書の電子納品等要領 平成22年9月 H27.4正誤訂正版"},
    {51, MAFD ELEC},
    {61, MAFC ELEC},
    {62, MAFC MECH L"　H19.4版"},
    {70, MAFD},
    {71, MAFD ELEC},
    {72, MAFD MECH L"　H17.4版"},
    {73, MAFC},
    {74, MAFC ELEC},
    {75, MAFC MECH L"　H17.4版"},
    {80, MAFD},
    {81, MAFC},
    {82, MAFD ELEC},
    {83, MAFD MECH L"　H26.3版"},
    {90, L"NEXCO 工事記録写真等撮影要領（平成２４年７月版準拠）"},
    {111, L"日本道路公団　工事記録写真等撮影要領（施設編）（平成１５年１２月版準拠）"},
    {301, MEX L"　土木調査設計業務"},
    {302, MEX L"　電気通信設備設計業務"},
    {303, MEX L"　機械設備工事設計業務"},
    {304, MEX L"　土木建設工事"},
    {305, MEX L"　電気通信設備工事"},
    {306, MEX L"　機械設備工事"},
    {801, L"NEXCO 工事記録写真等撮影要領（平成２８年７月版準拠）"},
    {802, L"NEXCO 工事記録写真等撮影要領（平成２９年７月版準拠）"},
};

constexpr int kAnyEdition = -1, kNoText = -2;
struct PhotoStandardText {
    PlanSet plans;
    int edition;  // kAnyEdition, kNoText or one photo-information edition
    const wchar_t *text;
};
constexpr int kPsOld[] = {1, 2, 3, 11, 12, 13, 21, 22, 23};
constexpr int kPsNew[] = {1, 2, 3, 11, 12, 13, 14, 21, 22, 23, 24};
constexpr int kPsMaf03[] = {5, 6, 7, 51, 61};
constexpr int kPsMaf05[] = {70, 71, 72, 73, 75};
constexpr int kPs11[] = {15, 62, 74, 82};
constexpr int kPs8081[] = {80, 81};
constexpr int kPs83[] = {83};
constexpr int kPs22[] = {16, 18, 29};
constexpr int kPs22e8[] = {17, 26, 27};
constexpr int kPs1930[] = {19, 30};
constexpr int kPs25[] = {25};
constexpr int kPs801[] = {801};
constexpr int kPs802[] = {802};
constexpr int kPsNone[] = {8, 90, 111, 301, 302, 303, 304, 305, 306};
constexpr PhotoStandardText kPhotoStandardTexts[] = {
    {Only(kPsOld), 1, L"（平成１４年７月デジタル写真管理情報基準(案)準拠）"},
    {Only(kPsOld), 2, L"（平成１１年８月デジタル写真管理情報基準(案)準拠）"},
    {Only(kPsNew), 3, L"（平成１６年６月または平成１８年１月デジタル写真管理情報基準(案)準拠）"},
    {Only(kPsNew), 4, L"（平成１８年１月デジタル写真管理情報基準(案)準拠）"},
    {Only(kPsMaf03), kAnyEdition, L"（平成１５年４月電子化写真データの作成要領(案)準拠）"},
    {Only(kPsMaf05), kAnyEdition, L"（平成１７年４月電子化写真データの作成要領(案)準拠）"},
    {Only(kPs11), kAnyEdition, L"（平成２３年３月デジタル写真管理情報基準準拠）"},
    {Only(kPs8081), 9, L"（平成２３年３月デジタル写真管理情報基準準拠）"},
    {Only(kPs83), 9, L"(平成２３年３月電子化写真データの作成要領(案)準拠)"},
    {Only(kPs22), kAnyEdition, L"（平成２２年９月デジタル写真管理情報基準準拠）"},
    {Only(kPs22e8), 8, L"（平成２２年９月デジタル写真管理情報基準準拠）"},
    {Only(kPs1930), 8, L"　(デジタル写真管理情報基準 平成22年9月準拠)"},
    {Only(kPs25), 7, L"（平成２０年５月デジタル写真管理情報基準(案)準拠）"},
    {Only(kPs801), 40, L"（工事記録写真等撮影要領　平成２８年７月）"},
    {Only(kPs802), 41, L"（工事記録写真等撮影要領　平成２９年７月）"},
    {Only(kPsNone), kNoText, L""},
};

const wchar_t *FindEditionName(int planFlag)
{
    for (const EditionName &e : kEditionNames)
        if (e.planFlag == planFlag) return e.name;
    return nullptr;
}

// The compliance line; empty when the photo standard is not one the edition knows.
std::wstring ComplianceLine(const ListingInput &in, const wchar_t *name)
{
    std::wstring line = std::wstring(L"準拠する要領    ") + name;
    if (!in.photoXmlOpened) return line;
    for (const PhotoStandardText &t : kPhotoStandardTexts) {
        if (!t.plans.Holds(in.planFlag)) continue;
        if (t.edition == kNoText) return line;
        if (t.edition == kAnyEdition || t.edition == in.photoEdition) return line + t.text;
    }
    return {};
}

// Design work before 2004.
constexpr int kTecris[] = {1};
constexpr int kAgris[] = {5, 51};
constexpr ListingRow kDesignOld[] = {
    LHead(L"業務管理項目"), LHead(L"基礎情報"),
    LItem(L"写真フォルダ名", LV_X(打合せ簿オリジナルファイルフォルダ名), {}, true), LEmpty(),
    LHead(L"ソフトウエア情報"), LItem(L"ソフトウェア名", LV_B(ソフトウェア名)), LItem(L"バージョン情報", LV_B(バージョン情報)),
    LItem(L"メーカ名", LV_B(メーカ名)), LItem(L"メーカ連絡先", LV_B(メーカ連絡先)), LEmpty(),
    LHead(L"業務件名等"), LItem(L"TECRIS登録番号", LV_X(AGRIS登録番号), Only(kTecris)),
    LItem(L"設計書コード", LV_I(工事番号), Only(kTecris)), LItem(L"AGRIS登録番号", LV_X(AGRIS登録番号), Only(kAgris)),
    LItem(L"案件番号", LV_I(工事番号), Only(kAgris)), LItem(L"業務名称", LV_I(工事名称)),
    LRepeat(L"JYUSHO_SEC", L"住所コード", 1, L"住所", 2),
    LRepeat(L"WATERINFOS_SEC", L"業務対象水系路線等コード", 1, L"業務対象水系路線名", 2),
    LItem(L"履行期間-着手", LV_I(工期開始日)), LItem(L"履行期間-完了", LV_I(工期終了日)),
    LHead(L"場所情報"), LSingle(), LHead(L"施設情報"), LItem(L"施設名称", LV_X(施設名称)),
    LHead(L"発注者情報"), LItem(L"発注者機関コード", LV_I(発注者コード)), LItem(L"発注者機関事務所名", LV_I(発注者_小分類)),
    LHead(L"受注者情報"), LItem(L"受注者名", LV_I(請負者名)), LItem(L"受注者コード", LV_I(請負者コード)),
    LHead(L"業務情報"), LItem(L"主な業務の内容", LV_X(主な業務の内容)), LRepeat(L"GYOMUBUN_SEC", L"業務分野コード", 1),
    LRepeat(L"GYOMUKEY_SEC", L"業務キーワード", 2), LItem(L"業務概要", LV_X(工事内容)), LSpareTop(),
};

// Construction before 2004 and the expressway editions.
constexpr int kPhotoEighth[] = {2, 6, 61};
constexpr int kPhotoFourth[] = {8, 90, 111, 801, 802};
constexpr int kWorkNumber[] = {2, 8, 90, 111, 801, 802};
constexpr int kCaseNumber[] = {6, 61};
constexpr int kContractor[] = {2, 6, 8, 61, 111};
constexpr int kReceiver[] = {90, 801, 802};
constexpr ListingRow kConstructionOld[] = {
    LHead(L"工事管理項目"), LHead(L"基礎情報"),
    LItem(L"写真フォルダ名", LV_X(写真フォルダ名), Only(kPhotoEighth), true),
    LItem(L"写真フォルダ名", LV_X(打合せ簿オリジナルファイルフォルダ名), Only(kPhotoFourth), true), LEmpty(),
    LHead(L"ソフトウエア情報"), LItem(L"ソフトウェア名", LV_B(ソフトウェア名)), LItem(L"バージョン情報", LV_B(バージョン情報)),
    LItem(L"メーカ名", LV_B(メーカ名)), LItem(L"メーカ連絡先", LV_B(メーカ連絡先)), LEmpty(),
    LHead(L"工事件名等"), LItem(L"発注年度", LV_I(発注年度)), LItem(L"工事番号", LV_I(工事番号), Only(kWorkNumber)),
    LItem(L"案件番号", LV_I(工事番号), Only(kCaseNumber)), LItem(L"路線水系名等", LV_I(河川_路線名等)),
    LItem(L"工事名称", LV_I(工事名称)), LItem(L"工事分野", LV_X(工事分野)), LItem(L"工事業種", LV_X(工事業種)),
    LRepeat(L"KOUSHU_SEC", L"工種", 1, L"工法型式", 2, {}, 5), LRepeat(L"JYUSHO_SEC", L"住所コード", 1, L"住所", 2),
    LItem(L"工期開始日", LV_I(工期開始日)), LItem(L"工期終了日", LV_I(工期終了日)), LItem(L"工事内容", LV_X(工事内容)),
    LHead(L"場所情報"), LSingle(), LHead(L"施設情報"), LItem(L"施設名称", LV_X(施設名称)),
    LHead(L"発注者情報"), LItem(L"発注者-大分類", LV_I(発注者_大分類)), LItem(L"発注者-中分類", LV_I(発注者_中分類)),
    LItem(L"発注者-小分類", LV_I(発注者_小分類)), LItem(L"発注者コード", LV_I(発注者コード)),
    LHead(L"請負者情報", Only(kContractor)), LItem(L"請負者名", LV_I(請負者名), Only(kContractor)),
    LItem(L"請負者コード", LV_I(請負者コード), Only(kContractor)),
    LHead(L"受注者情報", Only(kReceiver)), LItem(L"受注者名", LV_I(請負者名), Only(kReceiver)),
    LItem(L"受注者コード", LV_I(請負者コード), Only(kReceiver)), LSpareTop(),
};

// The photo-only editions.
constexpr int kPlan3[] = {3};
constexpr int kPlan7[] = {7};
constexpr ListingRow kPhotoOnly[] = {
    LHead(L"基礎情報"), LItem(L"写真フォルダ名", LV_B(写真フォルダ名), {}, true), LEmpty(),
    LHead(L"ソフトウエア情報"), LItem(L"ソフトウェア名", LV_B(ソフトウェア名)), LItem(L"バージョン情報", LV_B(バージョン情報)),
    LItem(L"メーカ名", LV_B(メーカ名)), LItem(L"メーカ連絡先", LV_B(メーカ連絡先)), LEmpty(),
    LHead(L"工事情報"), LSubHead(L"工事件名等"), LSubItem(L"発注年度", LV_I(発注年度)),
    LSubItem(L"工事番号", LV_I(工事番号), Only(kPlan3)),
    LSubItem(L"河川-路線名等", LV_I(河川_路線名等), Only(kPlan3), EditionCond::One),
    LSubItem(L"河川路線名等", LV_I(河川_路線名等), Only(kPlan3), EditionCond::Two),
    LSubItem(L"路線水系名等", LV_I(河川_路線名等), Only(kPlan3), EditionCond::Other),
    LSubItem(L"案件番号", LV_I(工事番号), Only(kPlan7)), LSubItem(L"路線水系名等", LV_I(河川_路線名等), Only(kPlan7)),
    LSubItem(L"工事名称", LV_I(工事名称)), LSubItem(L"工事箇所", LV_I(工事箇所)),
    LSubItem(L"工期開始日", LV_I(工期開始日)), LSubItem(L"工期終了日", LV_I(工期終了日)),
    LSubHead(L"発注者情報"), LSubItem(L"発注者-大分類", LV_I(発注者_大分類)), LSubItem(L"発注者-中分類", LV_I(発注者_中分類)),
    LSubItem(L"発注者-小分類", LV_I(発注者_小分類)), LSubItem(L"発注者コード", LV_I(発注者コード)),
    LSubHead(L"請負者情報"), LSubItem(L"請負者名", LV_I(請負者名)), LSubItem(L"請負者コード", LV_I(請負者コード)),
    LSubItem(L"請負者備考", LV_I(請負者備考)),
};

// Design work from 2004.
constexpr int kTecrisEditions[] = {13, 72};
constexpr int kMex[] = {301, 302, 303};
constexpr int kWaterCodeName[] = {13, 72, 301, 302, 303};
constexpr int kFacilityItem[] = {11, 12, 16, 17, 19, 70, 71, 80, 82};
constexpr int kFacilityList[] = {13, 14, 15, 18, 72, 83, 301, 302, 303};
constexpr ListingRow kDesignNew[] = {
    LHead(L"業務管理項目"), LHead(L"基礎情報"),
    LItem(L"写真フォルダ名", LV_X(打合せ簿オリジナルファイルフォルダ名), {}, true), LEmpty(),
    LHead(L"業務件名等"),
    LItem(L"業務実績システムバージョン番号", LV_I(工事実績システムバージョン番号), AllBut(kTecrisEditions)),
    LItem(L"業務実績システム登録番号", LV_X(工事実績システム登録番号), AllBut(kTecrisEditions)),
    LItem(L"TECRISバージョン番号", LV_I(工事実績システムバージョン番号), Only(kTecrisEditions)),
    LItem(L"TECRIS登録番号", LV_X(工事実績システム登録番号), Only(kTecrisEditions)),
    LItem(L"設計書コード", LV_I(工事番号), AllBut(kMex)), LItem(L"設計書コード", LV_NONE, Only(kMex)),
    LItem(L"*しゅん功図書整理番号", LV_I(工事番号), Only(kMex)), LItem(L"業務名称", LV_I(工事名称)),
    LRepeat(L"JYUSHO_SEC", L"住所コード", 1, L"住所", 2),
    LRepeat(L"WATERINFOS_SEC", L"対象水系路線コード", 1, L"対象水系路線名", 2, Only(kTecrisEditions)),
    LItem(L"履行期間-着手", LV_I(工期開始日)), LItem(L"履行期間-完了", LV_I(工期終了日)),
    LHead(L"場所情報"), LItem(L"測地系", LV_X(測地系)),
    LWater(WaterCodes::CodeAndName, AllBut(kWaterCodeName)), LWater(WaterCodes::RouteClass, Only(kMex)),
    LHead(L"境界座標", AllBut(kTecrisEditions)),
    LItem(L"西側境界座標経度", LV_X(西側境界座標経度), AllBut(kTecrisEditions)),
    LItem(L"東側境界座標経度", LV_X(東側境界座標経度), AllBut(kTecrisEditions)),
    LItem(L"北側境界座標緯度", LV_X(北側境界座標緯度), AllBut(kTecrisEditions)),
    LItem(L"南側境界座標緯度", LV_X(南側境界座標緯度), AllBut(kTecrisEditions)),
    LSingle(Only(kTecrisEditions)),
    LHead(L"施設情報"), LItem(L"施設名称", LV_X(施設名称), Only(kFacilityItem)),
    LRepeat(L"SISETU_SEC", L"施設名称", 2, nullptr, 0, Only(kFacilityList)),
    LHead(L"発注者情報"), LItem(L"発注者機関コード", LV_I(発注者コード)), LItem(L"発注者機関事務所名", LV_I(発注者_小分類)),
    LHead(L"受注者情報"), LItem(L"受注者名", LV_I(請負者名)), LItem(L"受注者コード", LV_I(請負者コード)),
    LHead(L"業務情報"), LItem(L"主な業務の内容", LV_X(主な業務の内容)), LRepeat(L"GYOMUBUN_SEC", L"業務分野コード", 1),
    LRepeat(L"GYOMUKEY_SEC", L"業務キーワード", 2), LItem(L"業務概要", LV_X(工事内容)),
    LSpareTop(AllBut(kMex)), LSpareContract(Only(kMex)), LTop(L"ソフトメーカ用TAG", LV_B(ソフトメーカ用TAG)),
};

// Construction from 2004.
constexpr int kPhotoFourthNew[] = {26, 27, 30};
constexpr int kMexC[] = {304, 305, 306};
constexpr int kStations[] = {23, 75};
constexpr int kAmount[] = {23, 24, 29, 62, 75, 306};
constexpr int kRecordVersion[] = {21, 22, 24, 25, 62, 73, 74, 81, 304, 305, 306};
constexpr int kRecordNumber[] = {25, 26, 27, 29, 30, 81, 304};
constexpr int kNoFacility[] = {29};
constexpr int kFacilityItemC[] = {21, 22, 25, 26, 27, 30, 73, 74, 81};
constexpr int kLedger[] = {24, 62};
constexpr int kReceiverNew[] = {26, 27, 29, 30};
constexpr ListingRow kConstructionNew[] = {
    LHead(L"工事管理項目"), LHead(L"基礎情報"),
    LItem(L"写真フォルダ名", LV_X(写真フォルダ名), AllBut(kPhotoFourthNew), true),
    LItem(L"写真フォルダ名", LV_X(打合せ簿オリジナルファイルフォルダ名), Only(kPhotoFourthNew), true), LEmpty(),
    LHead(L"工事件名等"), LItem(L"発注年度", LV_I(発注年度)), LItem(L"工事番号", LV_I(工事番号), AllBut(kMexC)),
    LItem(L"工事番号", LV_NONE, Only(kMexC)), LItem(L"*しゅん功図書整理番号", LV_I(工事番号), Only(kMexC)),
    LItem(L"路線水系名等", LV_I(河川_路線名等), Only(kStations)), LItem(L"工事名称", LV_I(工事名称)),
    LItem(L"施工金額", LV_I(施工金額), Only(kAmount)),
    LItem(L"工事実績システムバージョン番号", LV_I(工事実績システムバージョン番号), Only(kRecordVersion)),
    LItem(L"CORINSバージョン番号", LV_I(工事実績システムバージョン番号), Only(kStations)),
    LItem(L"工事実績システム登録番号", LV_X(工事実績システム登録番号), Only(kRecordNumber)),
    LItem(L"工事分野", LV_X(工事分野)), LItem(L"工事業種", LV_X(工事業種)),
    LRepeat(L"KOUSHU_SEC", L"工種", 1, L"工法型式", 2, {}, 5), LRepeat(L"JYUSHO_SEC", L"住所コード", 1, L"住所", 2),
    LItem(L"工期開始日", LV_I(工期開始日)), LItem(L"工期終了日", LV_I(工期終了日)), LItem(L"工事内容", LV_X(工事内容)),
    LHead(L"場所情報"), LItem(L"測地系", LV_X(測地系)), LWater(WaterCodes::NameOnly, AllBut(kStations)),
    LStations(Only(kStations)),
    LHead(L"境界座標"), LItem(L"西側境界座標経度", LV_X(西側境界座標経度)), LItem(L"東側境界座標経度", LV_X(東側境界座標経度)),
    LItem(L"北側境界座標緯度", LV_X(北側境界座標緯度)), LItem(L"南側境界座標緯度", LV_X(南側境界座標緯度)),
    LHead(L"施設情報", AllBut(kNoFacility)), LItem(L"施設名称", LV_X(施設名称), Only(kFacilityItemC)),
    LRepeat(L"SISETU_SEC", L"施設コード", 1, L"施設名称", 2, Only(kStations), 0, true),
    LRepeat(L"SISETU_SEC", L"施設名称", 2, nullptr, 0, Only(kMexC)),
    LItem(L"台帳フォルダ", LV_X(施設名称), Only(kLedger)),
    LHead(L"発注者情報"), LItem(L"発注者-大分類", LV_I(発注者_大分類)), LItem(L"発注者-中分類", LV_I(発注者_中分類)),
    LItem(L"発注者-小分類", LV_I(発注者_小分類)), LItem(L"発注者コード", LV_I(発注者コード)),
    LHead(L"請負者情報", AllBut(kReceiverNew)), LItem(L"請負者名", LV_I(請負者名), AllBut(kReceiverNew)),
    LItem(L"請負者コード", LV_I(請負者コード), AllBut(kReceiverNew)),
    LHead(L"受注者情報", Only(kReceiverNew)), LItem(L"受注者名", LV_I(請負者名), Only(kReceiverNew)),
    LItem(L"受注者コード", LV_I(請負者コード), Only(kReceiverNew)),
    LSpareTop(AllBut(kMexC)), LSpareContract(Only(kMexC)), LTop(L"ソフトメーカ用TAG", LV_B(ソフトメーカ用TAG)),
};

struct Layout {
    PlanSet plans;
    const ListingRow *rows;
    size_t n;
};
constexpr int kLayoutDesignOld[] = {1, 5, 51};
constexpr int kLayoutConstructionOld[] = {2, 6, 8, 61, 90, 111, 801, 802};
constexpr int kLayoutPhotoOnly[] = {3, 7};
constexpr int kLayoutDesignNew[] = {11, 12, 13, 14, 15, 16, 17, 18, 19, 70, 71, 72, 80, 82, 83, 301, 302, 303};
constexpr int kLayoutConstructionNew[] = {21, 22, 23, 24, 25, 26, 27, 29, 30, 62, 73, 74, 75, 81, 304, 305, 306};
#define ROWS(a) a, sizeof(a) / sizeof(a[0])
constexpr Layout kLayouts[] = {
    {Only(kLayoutDesignOld), ROWS(kDesignOld)},
    {Only(kLayoutConstructionOld), ROWS(kConstructionOld)},
    {Only(kLayoutPhotoOnly), ROWS(kPhotoOnly)},
    {Only(kLayoutDesignNew), ROWS(kDesignNew)},
    {Only(kLayoutConstructionNew), ROWS(kConstructionNew)},
};
#undef ROWS

} // namespace

bool WriteImportListing(int planFlag, int photoEdition, const DELIVERY_BASIC_INF *basic, const ZEDIR_INF *inf,
                        const ZEDIR_INF_EX *infEx, int photoXmlOpened)
{
    if (EditionIsKind(planFlag, EditionKind::Edition2016))
        return WriteImportListing2016(planFlag, photoEdition, basic, inf, infEx, photoXmlOpened);
    const wchar_t *name = FindEditionName(planFlag);
    const Layout *layout = nullptr;
    for (const Layout &l : kLayouts)
        if (l.plans.Holds(planFlag)) layout = &l;
    if (!name || !layout) return false;

    const ListingInput in{planFlag, photoEdition, basic, inf, infEx, photoXmlOpened};
    std::wstring main = ComplianceLine(in, name) + L"\n";
    AppendListingRows(layout->rows, layout->n, in, main);
    std::wstring photo;
    if (photoXmlOpened == 1 && planFlag != 3 && planFlag != 7) {
        const wchar_t *label = photoEdition == 3 || photoEdition == 4                     ? L"適用要領基準"
                               : EditionHas(planFlag, kTraitJhModern)               ? L"適用要領"
                                                                                        : L"適用基準";
        photo = ListingPhotoText(in, label);
    }
    return WriteListingFile(main, photo);
}
