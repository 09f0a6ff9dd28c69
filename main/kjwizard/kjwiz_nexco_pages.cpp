// The expressway works pages 180, 181 and 182.
#include "main/kjwizard/kjwiz_input_page.h"
#include "main/kjwizard/kjwiz_pages.h"
#include "main/kjwizard/kjwiz_record.h"
#include "main/kjwizard/kjwiz_state.h"
#include "main/kjwizard/kjwiz_validate.h"
#include "main/kjwizard/kjwiz_validators.h"
#include <iterator>

namespace {

// Builds the three pages from row tables in which the plan flag picks between variants of the same
// control. Page 182 leaves the whole sequence to BuildWizPage. Pages 180 and 181 go through it
// themselves, title, rows, an extra step and then the finish, because that extra step works on
// controls that the rows have just made.
#define INF(f) WIZ_FIELD(KjWizZedirInf.f)
// For the fields that live in the extended record, KjWizZedirInfEx.
#define EX(f) WIZ_FIELD(KjWizZedirInfEx.f)

// Controls 302 and 304 each appear twice with opposite plan columns, so one variant applies to a
// given plan flag. With 90 the page gets the number row for 302 and the 254 limit for 304; with
// 801 it gets the plain edit row and the 127 limit. A change to one plan column has to be mirrored
// in the other, or a control would be doubled or missing.
const KJWIZ_ROW kBasicRows[] = {
    {485, ROW_LABEL, L"発注年度", 30, 135, 140, 22},
    {301, ROW_YEAR, nullptr, 180, 135, 40, 22, 4, 0, nullptr, INF(発注年度)},
    {486, ROW_LABEL, L"工事番号", 30, 165, 140, 22},
    {302, ROW_EDIT, nullptr, 180, 165, 565, 22, 127, 0, L"801,802", INF(工事番号)},
    {302, ROW_NUMBER, nullptr, 180, 165, 565, 22, 127, 0, L"!801,802", INF(工事番号)},
    {487, ROW_LABEL, L"路線水系名等", 30, 195, 140, 22},
    {304, ROW_EDIT, nullptr, 180, 195, 565, 22, 254, 0, L"90", INF(河川_路線名等)},
    {304, ROW_EDIT, nullptr, 180, 195, 565, 22, 127, 0, L"!90", INF(河川_路線名等)},
    {488, ROW_LABEL, L"工事名称", 30, 225, 140, 22},
    {305, ROW_EDIT, nullptr, 180, 225, 565, 22, 254, 0, nullptr, INF(工事名称)},
    {489, ROW_LABEL, L"工事分野", 30, 255, 140, 22},
    {307, ROW_EDIT, nullptr, 180, 255, 260, 22, 32, 0, nullptr, EX(工事分野)},
    {469, ROW_BUTTON, L"選択", 450, 255, 70, 22},
    {490, ROW_LABEL, L"工事業種", 30, 285, 140, 22},
    {308, ROW_EDIT, nullptr, 180, 285, 260, 22, 32, 0, nullptr, EX(工事業種)},
    {470, ROW_BUTTON, L"選択", 450, 285, 70, 22},
    {491, ROW_LABEL, L"工種・工法型式", 30, 315, 140, 22},
    {472, ROW_LIST, nullptr, 60, 355, 250, 110},
    {471, ROW_BUTTON, L"追加", 320, 440, 70, 22},
    {501, ROW_LIST, nullptr, 400, 355, 250, 110},
    {502, ROW_BUTTON, L"追加", 660, 440, 70, 22},
    {380, ROW_GUIDE, nullptr, 140, 530, 480, 60},
};

// The fields 318 to 321 serve all three location kinds of the radio buttons 350 to 352, which is
// why their labels carry two meanings, such as 起点側-n/西側経度. They and the radio buttons name no
// record field here; ShowWizLocationFields looks after them once the rows exist.
const KJWIZ_ROW kContentRows[] = {
    {485, ROW_LABEL, L"住所情報", 30, 135, 140, 22},
    {473, ROW_LIST, nullptr, 60, 165, 590, 110},
    {484, ROW_BUTTON, L"追加", 670, 253, 70, 22},
    {486, ROW_LABEL, L"工期開始日", 30, 285, 140, 22},
    {487, ROW_LABEL, L"～", 300, 285, 40, 22},
    {488, ROW_LABEL, L"工期終了日", 350, 285, 90, 22},
    {314, ROW_DATE, nullptr, 180, 285, 115, 22},  // 105 cut the last digit of the day off
    {315, ROW_DATE, nullptr, 470, 285, 115, 22},
    {489, ROW_LABEL, L"工事内容", 30, 315, 140, 22},
    {316, ROW_MULTI, nullptr, 180, 315, 565, 40, 254, 0, nullptr, EX(工事内容)},
    {490, ROW_LABEL, L"場所情報", 30, 375, 140, 22},
    {350, ROW_RADIO, L"測点", 180, 375, 70, 22, 0, ROWF_FIRST},
    {351, ROW_RADIO, L"距離標", 270, 375, 70, 22},
    {352, ROW_RADIO, L"境界座標", 360, 375, 140, 22},
    {491, ROW_LABEL, L"起点側-n/西側経度", 180, 407, 140, 22},
    {318, ROW_EDIT, nullptr, 330, 405, 60, 22, 0, ROWF_FIRST},
    {492, ROW_LABEL, L"起点側-m/東側経度", 420, 407, 140, 22},
    {319, ROW_EDIT, nullptr, 580, 405, 60, 22},
    {493, ROW_LABEL, L"終点側-n/北側緯度", 180, 437, 140, 22},
    {320, ROW_EDIT, nullptr, 330, 435, 60, 22},
    {494, ROW_LABEL, L"終点側-m/南側緯度", 420, 437, 140, 22},
    {321, ROW_EDIT, nullptr, 580, 435, 60, 22},
    {495, ROW_LABEL, L"施設名称", 30, 477, 140, 22},
    {341, ROW_EDIT, nullptr, 190, 477, 565, 22, 254, 0, nullptr, EX(施設名称)},
    {380, ROW_GUIDE_ALWAYS, nullptr, 140, 530, 480, 60},
};

// The plan flags whose labels say 受注者 instead of 請負者. It is written out again with AllBut for the
// opposite rows, so both have to start from the same group.
constexpr PlanSet kOrders = PlanSet(kGroupNexcoModern);

// Labels 489 and 490 come in pairs at one position, one for kOrders and one for the remaining plan
// flags. Only the wording differs: the fields 335 and 336 next to them are single rows tied to the
// same record fields under either wording.
const KJWIZ_ROW kPartiesRows[] = {
    {485, ROW_LABEL, L"発注者コード", 30, 135, 140, 22},
    {330, ROW_HISTORY, L"KINFO4", 180, 135, 93, 222, 8, ROWF_UPPER | ROWF_NUMERIC, nullptr, INF(発注者コード)},
    {484, ROW_BUTTON, L"選択", 295, 135, 70, 22},
    {486, ROW_LABEL, L"発注者-大分類", 30, 165, 140, 22},
    {332, ROW_HISTORY, L"KINFO1", 180, 165, 315, 222, 0, 0, nullptr, INF(発注者_大分類)},
    {487, ROW_LABEL, L"発注者-中分類", 30, 195, 140, 22},
    {333, ROW_HISTORY, L"KINFO2", 180, 195, 565, 222, 0, 0, nullptr, INF(発注者_中分類)},
    {488, ROW_LABEL, L"発注者-小分類", 30, 225, 140, 22},
    {334, ROW_HISTORY, L"KINFO3", 180, 225, 565, 222, 0, 0, nullptr, INF(発注者_小分類)},
    {489, ROW_LABEL, L"受注者名", 30, 255, 140, 22, 0, 0, kOrders},
    {489, ROW_LABEL, L"請負者名", 30, 255, 140, 22, 0, 0, PlanSet(kGroupNexcoModern).AllBut()},
    {335, ROW_HISTORY, L"KINFO5", 180, 255, 565, 222, 0, 0, nullptr, INF(請負者名)},
    {490, ROW_LABEL, L"受注者コード", 30, 285, 140, 22, 0, 0, kOrders},
    {490, ROW_LABEL, L"請負者コード", 30, 285, 140, 22, 0, 0, PlanSet(kGroupNexcoModern).AllBut()},
    {336, ROW_HISTORY, L"KINFO6", 180, 285, 565, 222, 0, ROWF_NUMERIC, nullptr, INF(請負者コード)},
    {491, ROW_LABEL, L"予備", 30, 315, 140, 22},
    {342, ROW_MULTI, nullptr, 180, 315, 565, 62, 0, 0, nullptr, EX(予備)},
    {380, ROW_GUIDE_ALWAYS, nullptr, 140, 530, 480, 60},
};

}  // namespace

// Returns 0 without finishing the page when a row fails.
int CreateNexcoWorksBasicPage(int pf)
{
    SetWizPageTitle(180, pf);
    if (!BuildWizRows(kBasicRows, (int)std::size(kBasicRows), pf)) return 0;
    // The condition repeats the plan column of the ROW_NUMBER variant of 302 and has to change
    // with it. Under 801 and 802 the field is a plain edit and stays open to other characters.
    // This must follow BuildWizRows, which makes the control.
    if (!PfIn(pf, L"801,802")) SubclassNumericEdit(302);
    FinishWizPage(180, 301);
    return 1;
}

int CreateNexcoWorksContentPage(int pf)
{
    SetWizPageTitle(181, pf);
    if (!BuildWizRows(kContentRows, (int)std::size(kContentRows), pf)) return 0;
    // Comes after the rows because it works on their location controls. The page number tells the
    // helper which page it is on, and has to match the one given to the title and finish calls.
    ShowWizLocationFields(181, pf);
    FinishWizPage(181, 473);
    return 1;
}

int CreateNexcoWorksPartiesPage(int pf)
{
    // Needs no step between rows and finish, so the common builder is enough.
    return BuildWizPage(182, kPartiesRows, (int)std::size(kPartiesRows), pf, 330);
}
