// The design-work pages 113, 114, 152 and 115 of the current land-ministry and
// agriculture-ministry design editions.
#include "main/kjwizard/kjwiz_input_page.h"
#include "main/kjwizard/kjwiz_pages.h"
#include "main/kjwizard/kjwiz_record.h"
#include "main/kjwizard/kjwiz_state.h"
#include "main/kjwizard/kjwiz_validate.h"
#include <cwchar>
#include <iterator>

namespace {

#define INF(f) WIZ_FIELD(KjWizZedirInf.f)
#define EX(f) WIZ_FIELD(KjWizZedirInfEx.f)

constexpr PlanSet kGroupL = PlanSet(L"11,12,14,16-19", kGroupDesign2016);
constexpr PlanSet kGroupL16 = PlanSet(kGroupDesign2016);
constexpr const wchar_t *kGroupA = L"15,70,71,80,82,83";

const KJWIZ_ROW kBasicRows[] = {
    {485, ROW_LABEL, L"年度", 30, 135, 140, 22},
    {301, ROW_YEAR, nullptr, 180, 135, 44, 22, 4, 0, nullptr, INF(発注年度)},
    {486, ROW_LABEL, L"業務実績システムバージョン番号", 310, 135, 330, 22},
    {360, ROW_EDIT, nullptr, 590, 135, 116, 22, 12, ROWF_NUMERIC, nullptr, INF(工事実績システムバージョン番号)},
    {487, ROW_LABEL, L"業務実績システム登録番号", 310, 165, 300, 22},
    {317, ROW_EDIT, nullptr, 590, 165, 107, 22, 11, 0, nullptr, EX(工事実績システム登録番号)},
    {488, ROW_LABEL, L"設計書コード", 30, 195, 140, 22},
    {302, ROW_EDIT, nullptr, 180, 195, 278, 22, 0, 0, nullptr, INF(工事番号)},
    {465, ROW_CHECK, L"日本語入力可", 495, 195, 120, 22},
    {489, ROW_LABEL, L"業務名称", 30, 225, 140, 22},
    {305, ROW_EDIT, nullptr, 180, 225, 565, 22, 254, 0, nullptr, INF(工事名称)},
    {490, ROW_LABEL, L"住所情報", 30, 255, 140, 22},
    {473, ROW_LIST, nullptr, 60, 285, 590, 110},
    {484, ROW_BUTTON, L"追加", 670, 373, 70, 22},
    {380, ROW_GUIDE, nullptr, 140, 530, 480, 60},
};

const KJWIZ_ROW kContentRows[] = {
    {485, ROW_LABEL, L"履行期間-着手", 30, 135, 140, 22},
    {486, ROW_LABEL, L"～", 300, 135, 40, 22},
    {487, ROW_LABEL, L"履行期間-完了", 350, 135, 140, 22},
    {314, ROW_DATE, nullptr, 180, 135, 115, 22},  // 100 cut the last digit of the day off
    {315, ROW_DATE, nullptr, 520, 135, 115, 22},
    {488, ROW_LABEL, L"主な業務の内容", 30, 165, 140, 22},
    {338, ROW_FIXED, L"1|2|3|4", 180, 165, 35, 222, 0, 0, kGroupL},
    {338, ROW_FIXED, L"1|2|3|4|5|6|7|8", 180, 165, 35, 222, 0, 0, kGroupA},
    {489, ROW_LABEL, L"業務分野・業務キーワード情報", 30, 195, 290, 22},
    {479, ROW_LIST, nullptr, 60, 225, 240, 110, 0, 0, kGroupL16},
    {479, ROW_LIST, nullptr, 60, 225, 240, 73, 0, 0, PlanSet(kGroupDesign2016).AllBut()},
    {469, ROW_BUTTON, L"追加", 310, 315, 70, 22, 0, 0, kGroupL16},
    {469, ROW_BUTTON, L"追加", 310, 275, 70, 22, 0, 0, L"11,12,14,16-18"},
    {469, ROW_BUTTON, L"追加", 310, 275, 70, 22, 0, ROWF_HIDE, kGroupA},
    {476, ROW_LIST, nullptr, 400, 225, 345, 110, 0, 0, kGroupA},
    {476, ROW_LIST, nullptr, 400, 225, 240, 110, 0, 0, L"!15,70,71,80,82,83"},
    {470, ROW_BUTTON, L"追加", 650, 315, 70, 22, 0, 0, PlanSet(L"11,12,14,16-18", kGroupDesign2016)},
    {470, ROW_BUTTON, L"追加", 650, 315, 70, 22, 0, ROWF_HIDE, kGroupA},
    {490, ROW_LABEL, L"業務概要", 30, 375, 140, 22},
    {316, ROW_MULTI, nullptr, 180, 375, 565, 62, 600, 0, nullptr, EX(工事内容)},
    {380, ROW_GUIDE_ALWAYS, nullptr, 140, 530, 480, 60},
};

constexpr PlanSet kJgd2011 = PlanSet(L"19", kGroupDesign2016);
constexpr const wchar_t *kFacilityList = L"14,15,18,83";

const KJWIZ_ROW kLocationRows[] = {
    {485, ROW_LABEL, L"測地系", 30, 135, 150, 22},
    {362, ROW_FIXED, L"00|01|02", 190, 135, 41, 222, 0, 0, kJgd2011},
    {362, ROW_FIXED, L"00|01", 190, 135, 41, 222, 0, 0, PlanSet(L"19", kGroupDesign2016).AllBut()},
    {486, ROW_LABEL, L"水系・路線情報", 30, 165, 150, 22},
    {475, ROW_LIST, nullptr, 60, 195, 590, 110},
    {484, ROW_BUTTON, L"選択", 670, 283, 70, 22},
    {487, ROW_LABEL, L"境界座標", 30, 325, 140, 22},
    {488, ROW_LABEL, L"西側経度", 190, 325, 140, 22},
    {366, ROW_GROUP, nullptr, 280, 325, 80, 22, 8, ROWF_NUMERIC, nullptr, EX(西側境界座標経度)},
    {489, ROW_LABEL, L"東側経度", 440, 325, 140, 22},
    {367, ROW_EDIT, nullptr, 530, 325, 80, 22, 8, ROWF_NUMERIC, nullptr, EX(東側境界座標経度)},
    {490, ROW_LABEL, L"北側緯度", 190, 355, 140, 22},
    {368, ROW_EDIT, nullptr, 280, 355, 80, 22, 8, ROWF_NUMERIC, nullptr, EX(北側境界座標緯度)},
    {491, ROW_LABEL, L"南側緯度", 440, 355, 140, 22},
    {369, ROW_EDIT, nullptr, 530, 355, 80, 22, 8, ROWF_NUMERIC, nullptr, EX(南側境界座標緯度)},
    {492, ROW_LABEL, L"施設名称", 30, 385, 140, 22},
    {474, ROW_LIST, nullptr, 190, 385, 565, 110, 0, 0, kFacilityList},
    {341, ROW_EDIT, nullptr, 190, 385, 565, 22, 254, 0, L"!14,15,18,83", EX(施設名称)},
    {380, ROW_GUIDE_ALWAYS, nullptr, 140, 530, 480, 60},
};

constexpr const wchar_t *kDigitsAgency = L"!15,19,70,71,80,82,83";

const KJWIZ_ROW kPartiesRows[] = {
    {485, ROW_LABEL, L"発注者機関コード", 30, 135, 140, 22},
    {330, ROW_HISTORY, L"KINF11", 180, 135, 120, 222, 12, 0, L"19", INF(発注者コード)},
    {330, ROW_HISTORY, L"KINF11", 180, 135, 96, 222, 8, 0, L"15,70,71,80,82,83", INF(発注者コード)},
    {330, ROW_HISTORY, L"KINF11", 180, 135, 96, 222, 8, ROWF_NUMERIC, kDigitsAgency, INF(発注者コード)},
    {486, ROW_LABEL, L"発注者機関事務所名", 30, 165, 160, 22},
    {334, ROW_HISTORY, L"KINF12", 180, 165, 565, 222, 254, 0, nullptr, INF(発注者_小分類)},
    {487, ROW_LABEL, L"受注者名", 30, 195, 140, 22},
    {335, ROW_HISTORY, L"KINFO5", 180, 195, 565, 222, 254, 0, nullptr, INF(請負者名)},
    {488, ROW_LABEL, L"受注者コード", 30, 225, 140, 22},
    {336, ROW_HISTORY, L"KINFO6", 180, 225, 116, 222, 10, 0, L"19", INF(請負者コード)},
    {336, ROW_HISTORY, L"KINFO6", 180, 225, 116, 222, 20, 0, L"!19", INF(請負者コード)},
    {489, ROW_LABEL, L"予備", 30, 255, 140, 22},
    {342, ROW_MULTI, nullptr, 180, 255, 565, 62, 0, 0, nullptr, EX(予備)},
    {380, ROW_GUIDE_ALWAYS, nullptr, 140, 530, 480, 60},
};

// A stored main kind the edition does not offer is shown and kept as stored; an empty one
// becomes "1".
void SelectMainKind(int pf)
{
    SelectWizMainKind(!KjWizZedirInfEx.主な業務の内容 && (PfIn(pf, kGroupL) || PfIn(pf, kGroupA)));
}

}  // namespace

int CreateDesignBasicPage(int pf)
{
    return BuildWizPage(113, kBasicRows, (int)std::size(kBasicRows), pf, 301);
}

int CreateDesignContentPage(int pf)
{
    return BuildWizPage(114, kContentRows, (int)std::size(kContentRows), pf, 314, SelectMainKind);
}

int CreateDesignLocationPage(int pf)
{
    return BuildWizPage(152, kLocationRows, (int)std::size(kLocationRows), pf, 362,
                        [](int f) { SelectWizGeodetic(f, kJgd2011); });
}

int CreateDesignPartiesPage(int pf)
{
    return BuildWizPage(115, kPartiesRows, (int)std::size(kPartiesRows), pf, 330);
}
