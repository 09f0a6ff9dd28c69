// The design-work pages 111, 151 and 112 of the older editions: the land ministry's of 2001
// (plan flag 1) and the agriculture ministry's of 2003 and 2004 (plan flags 5 and 51).
#include "main/kjwizard/kjwiz_input_page.h"
#include "main/kjwizard/kjwiz_pages.h"
#include "main/kjwizard/kjwiz_record.h"
#include "main/kjwizard/kjwiz_state.h"
#include "main/kjwizard/kjwiz_validate.h"
#include <iterator>

namespace {

// Builds three design-work pages from tables in which most variants come down to one question,
// whether the plan flag is 1 or not. BuildWizPage turns each table into controls, and pages 111
// and 112 add a callback that sets up controls whose rows name no record field. Values typed into
// the other fields are tied to the same two wizard records that the newer pages use.
#define INF(f) WIZ_FIELD(KjWizZedirInf.f)
#define EX(f) WIZ_FIELD(KjWizZedirInfEx.f)

// This and kMaff are exact opposites, so a pair of rows marked with them yields one control for
// any plan flag.
constexpr const wchar_t *kMlit = L"1";
// Matches every plan flag but 1, not just 5 and 51. A further edition sent to these pages would
// take this side of each pair.
constexpr const wchar_t *kMaff = L"!1";

// The registration number of these editions lives in the record's AGRIS field.
const KJWIZ_ROW kBasicRows[] = {
    {485, ROW_LABEL, L"年度", 30, 135, 140, 22},
    {301, ROW_YEAR, nullptr, 180, 135, 40, 22, 4, 0, nullptr, INF(発注年度)},
    {486, ROW_LABEL, L"TECRIS登録番号", 30, 165, 140, 22, 0, 0, kMlit},
    {486, ROW_LABEL, L"AGRIS登録番号", 30, 165, 140, 22, 0, 0, kMaff},
    {317, ROW_EDIT, nullptr, 180, 165, 95, 22, 10, 0, kMlit, EX(AGRIS登録番号)},
    {317, ROW_EDIT, nullptr, 180, 165, 95, 22, 11, 0, kMaff, EX(AGRIS登録番号)},
    {487, ROW_LABEL, L"設計書コード", 30, 195, 140, 22, 0, 0, kMlit},
    {487, ROW_LABEL, L"案件番号", 30, 195, 140, 22, 0, 0, kMaff},
    {302, ROW_EDIT, nullptr, 180, 195, 278, 22, 30, 0, nullptr, INF(工事番号)},
    {465, ROW_CHECK, L"日本語入力可", 495, 195, 120, 22},
    {488, ROW_LABEL, L"業務名称", 30, 225, 140, 22},
    {305, ROW_EDIT, nullptr, 180, 225, 565, 22, 127, 0, nullptr, INF(工事名称)},
    {489, ROW_LABEL, L"履行期間-着手", 30, 255, 140, 22},
    {314, ROW_DATE, nullptr, 180, 255, 115, 22},
    {490, ROW_LABEL, L"～", 300, 255, 20, 22},
    {491, ROW_LABEL, L"履行期間-完了", 350, 255, 110, 22},
    {315, ROW_DATE, nullptr, 470, 255, 115, 22},
    {492, ROW_LABEL, L"発注者機関コード", 30, 285, 140, 22},
    {330, ROW_HISTORY, L"KINF11", 180, 285, 93, 222, 0, ROWF_NUMERIC, nullptr, INF(発注者コード)},
    {493, ROW_LABEL, L"発注者機関事務所名", 30, 315, 150, 22},  // 160 reached into the field
    {334, ROW_HISTORY, L"KINF12", 180, 315, 565, 222, 0, 0, nullptr, INF(発注者_小分類)},
    {494, ROW_LABEL, L"受注者名", 30, 345, 140, 22},
    {335, ROW_HISTORY, L"KINFO5", 180, 345, 565, 222, 0, 0, nullptr, INF(請負者名)},
    {495, ROW_LABEL, L"受注者コード", 30, 375, 140, 22},
    {336, ROW_HISTORY, L"KINFO6", 180, 375, 93, 222, 0, 0, kMlit, INF(請負者コード)},
    {336, ROW_HISTORY, L"KINFO6", 180, 375, 106, 222, 0, 0, kMaff, INF(請負者コード)},
    {496, ROW_LABEL, L"主な業務の内容", 300, 375, 140, 22},
    {338, ROW_FIXED, L"1|2|3|4", 490, 375, 35, 222, 0, 0, kMlit},
    {338, ROW_FIXED, L"1|2|3|4|5|6|7|8", 490, 375, 35, 222, 0, 0, kMaff},
    {497, ROW_LABEL, L"業務概要", 30, 405, 140, 22},
    {316, ROW_MULTI, nullptr, 180, 405, 565, 62, 600, 0, nullptr, EX(工事内容)},
    {380, ROW_GUIDE, nullptr, 140, 530, 480, 60},
};

// The buttons 469 and 470 exist under every plan flag but carry ROWF_HIDE when it isn't 1, so code
// that looks them up by id still finds a control. Here 471 adds to the address list 473, whereas
// on the works pages it stands beside list 472 and addresses are added with 484. A handler for
// these ids therefore has to know the page.
const KJWIZ_ROW kFieldsRows[] = {
    {485, ROW_LABEL, L"業務分野・業務キーワード情報", 30, 135, 290, 22},
    {479, ROW_LIST, nullptr, 60, 165, 240, 73},
    {469, ROW_BUTTON, L"追加", 310, 215, 70, 22, 0, 0, kMlit},
    {469, ROW_BUTTON, L"追加", 310, 215, 70, 22, 0, ROWF_HIDE, kMaff},
    {476, ROW_LIST, nullptr, 400, 165, 240, 110},
    {470, ROW_BUTTON, L"追加", 650, 255, 70, 22, 0, 0, kMlit},
    {470, ROW_BUTTON, L"追加", 650, 255, 70, 22, 0, ROWF_HIDE, kMaff},
    {486, ROW_LABEL, L"住所情報", 30, 335, 140, 22},
    {473, ROW_LIST, nullptr, 60, 365, 590, 110},
    {471, ROW_BUTTON, L"追加", 670, 455, 70, 22},
    {380, ROW_GUIDE_ALWAYS, nullptr, 140, 530, 480, 60},
};

// Button 484 belongs to the list 482 on this page and carries ROWF_HIDE unless the plan flag is 1.
// The fields 318 to 321 are shared by the three location kinds and name no record field, so they
// depend on ShowWizLocationFields after the build.
const KJWIZ_ROW kLocationRows[] = {
    {485, ROW_LABEL, L"業務対象水系路線情報", 30, 135, 290, 22},
    {482, ROW_LIST, nullptr, 60, 165, 540, 110},
    {484, ROW_BUTTON, L"追加", 620, 250, 70, 22, 0, 0, kMlit},
    {484, ROW_BUTTON, L"追加", 620, 250, 70, 22, 0, ROWF_HIDE, kMaff},
    {486, ROW_LABEL, L"場所情報", 30, 275, 140, 22},
    {350, ROW_RADIO, L"測点", 190, 275, 70, 22, 0, ROWF_FIRST},
    {351, ROW_RADIO, L"距離標", 275, 275, 70, 22},
    {352, ROW_RADIO, L"境界座標", 360, 275, 140, 22},
    {487, ROW_LABEL, L"起点側-n/西側経度", 30, 307, 140, 22},
    {318, ROW_EDIT, nullptr, 190, 305, 60, 22, 0, ROWF_FIRST},
    {488, ROW_LABEL, L"起点側-m/東側経度", 280, 307, 140, 22},
    {319, ROW_EDIT, nullptr, 440, 305, 60, 22},
    {489, ROW_LABEL, L"終点側-n/北側緯度", 30, 337, 140, 22},
    {320, ROW_EDIT, nullptr, 190, 335, 60, 22},
    {490, ROW_LABEL, L"終点側-m/南側緯度", 280, 337, 140, 22},
    {321, ROW_EDIT, nullptr, 440, 335, 60, 22},
    {491, ROW_LABEL, L"施設名称", 30, 367, 140, 22},
    {341, ROW_EDIT, nullptr, 190, 365, 565, 22, 128, 0, nullptr, EX(施設名称)},
    {492, ROW_LABEL, L"予備", 30, 397, 140, 22},
    {342, ROW_MULTI, nullptr, 190, 395, 565, 62, 0, 0, nullptr, EX(予備)},
    {380, ROW_GUIDE_ALWAYS, nullptr, 140, 530, 480, 60},
};

}  // namespace

int CreateOldDesignBasicPage(int pf)
{
    // The callback sets the choice 338, which offers 1 to 4 for plan flag 1 and 1 to 8 otherwise.
    // It has to wait for the rows because the list is made by them. The plan flag it receives
    // isn't needed.
    return BuildWizPage(111, kBasicRows, (int)std::size(kBasicRows), pf, 302, [](int) { SelectWizMainKind(true); });
}
// No callback is needed: this table has neither the main-kind choice nor the location fields.
int CreateOldDesignFieldsPage(int pf) { return BuildWizPage(151, kFieldsRows, (int)std::size(kFieldsRows), pf, 479); }
int CreateOldDesignLocationPage(int pf)
{
    // The callback receives only the plan flag, so the page number 112 is repeated inside the
    // lambda and must stay equal to the one passed to BuildWizPage.
    return BuildWizPage(112, kLocationRows, (int)std::size(kLocationRows), pf, 482,
                        [](int f) { ShowWizLocationFields(112, f); });
}
