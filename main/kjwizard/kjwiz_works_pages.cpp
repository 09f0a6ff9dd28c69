// The construction-works pages 123, 124, 162 and 125 of the current land-ministry and
// agriculture-ministry editions; the metropolitan works pages 133, 134 and 135 share their tables.
#include "main/kjwizard/kjwiz_input_page.h"
#include "main/kjwizard/kjwiz_pages.h"
#include "main/kjwizard/kjwiz_record.h"
#include "main/kjwizard/kjwiz_state.h"
#include "main/kjwizard/kjwiz_validate.h"
#include <cwchar>
#include <iterator>

namespace {

// Describes the construction-works pages as tables of rows and has BuildWizPage turn them into
// controls. A row gives control id, kind, text, position, size, limit, flags, the editions that
// show it, the stored field and a shift index. Several rows may carry the same id for different
// editions, so their plan sets must not overlap. The metropolitan pages reuse the tables under
// their own page numbers, and the same ids return on other pages with another meaning: 484 adds an
// address on one page and selects on the next.
#define INF(f) WIZ_FIELD(KjWizZedirInf.f)
#define EX(f) WIZ_FIELD(KjWizZedirInfEx.f)

// The two sets are exact opposites because their rows share one place: an edition shows either the
// registration number 317 or the version number 360 there. A flag added to one list must be added
// to the other.
constexpr const wchar_t *kRegRow1 = L"26,27,29,30,561,571,581";
constexpr const wchar_t *kVersionRow = L"!26,27,29,30,561,571,581";
// These editions show the version number on the first line and the registration number on a line
// of its own below it, which is why the rows underneath move down.
constexpr const wchar_t *kRegRow2 = L"25,81";
// No flag is in both this list and kRegRow2, so the two extra rows do not occur together.
constexpr const wchar_t *kAmount = L"24,29,62,581";

// Shift 1: below the extra registration row; shift 2: below the amount row too.
const KJWIZ_ROW kBasicRows[] = {
    {485, ROW_LABEL, L"発注年度", 30, 135, 140, 22},
    {301, ROW_YEAR, nullptr, 180, 135, 44, 22, 4, 0, nullptr, INF(発注年度)},
    {493, ROW_LABEL, L"工事実績システム登録番号", 310, 135, 300, 22, 0, 0, kRegRow1},
    {317, ROW_EDIT, nullptr, 590, 135, 107, 22, 11, 0, kRegRow1, EX(工事実績システム登録番号)},
    {486, ROW_LABEL, L"工事実績システムバージョン番号", 310, 135, 300, 22, 0, 0, kVersionRow},
    {360, ROW_EDIT, nullptr, 590, 135, 116, 22, 12, ROWF_NUMERIC, kVersionRow, INF(工事実績システムバージョン番号)},
    {493, ROW_LABEL, L"工事実績システム登録番号", 310, 165, 300, 22, 0, 0, kRegRow2},
    {317, ROW_EDIT, nullptr, 590, 165, 107, 22, 11, 0, kRegRow2, EX(工事実績システム登録番号)},
    {487, ROW_LABEL, L"工事番号", 30, 165, 140, 22, 0, 0, nullptr, nullptr, 1},
    {302, ROW_EDIT, nullptr, 180, 165, 420, 22, 0, 0, nullptr, INF(工事番号), 1},
    {465, ROW_CHECK, L"日本語入力可", 610, 165, 120, 22, 0, 0, nullptr, nullptr, 1},
    {488, ROW_LABEL, L"工事名称", 30, 195, 140, 22, 0, 0, nullptr, nullptr, 1},
    {305, ROW_EDIT, nullptr, 180, 195, 565, 22, 254, 0, nullptr, INF(工事名称), 1},
    {492, ROW_LABEL, L"施工金額", 30, 225, 140, 22, 0, 0, kAmount, nullptr, 1},
    {311, ROW_EDIT, nullptr, 180, 225, 152, 22, 16, 0, kAmount, INF(施工金額), 1},
    {489, ROW_LABEL, L"工事分野", 30, 225, 140, 22, 0, 0, nullptr, nullptr, 2},
    {307, ROW_EDIT, nullptr, 180, 225, 315, 22, 32, 0, nullptr, EX(工事分野), 2},
    {469, ROW_BUTTON, L"選択", 505, 225, 70, 22, 0, 0, nullptr, nullptr, 2},
    {490, ROW_LABEL, L"工事業種", 30, 255, 140, 22, 0, 0, nullptr, nullptr, 2},
    {308, ROW_EDIT, nullptr, 180, 255, 315, 22, 32, 0, nullptr, EX(工事業種), 2},
    {470, ROW_BUTTON, L"選択", 505, 255, 70, 22, 0, 0, nullptr, nullptr, 2},
    {491, ROW_LABEL, L"工種・工法型式", 30, 285, 140, 22, 0, 0, nullptr, nullptr, 2},
    {472, ROW_LIST, nullptr, 60, 315, 250, 110, 0, 0, nullptr, nullptr, 2},
    {471, ROW_BUTTON, L"追加", 320, 403, 70, 22, 0, 0, nullptr, nullptr, 2},
    {501, ROW_LIST, nullptr, 400, 315, 250, 110, 0, 0, nullptr, nullptr, 2},
    {502, ROW_BUTTON, L"追加", 660, 403, 70, 22, 0, 0, nullptr, nullptr, 2},
    {380, ROW_GUIDE, nullptr, 140, 530, 480, 60},
};

// Used by page 124 and page 133 alike. The rows have no plan set, so a change here reaches both
// pages in each of their editions.
const KJWIZ_ROW kContentRows[] = {
    {485, ROW_LABEL, L"住所情報", 30, 135, 140, 22},
    {473, ROW_LIST, nullptr, 60, 165, 590, 110},
    {484, ROW_BUTTON, L"追加", 670, 253, 70, 22},
    {486, ROW_LABEL, L"工期開始日", 30, 285, 140, 22},
    {487, ROW_LABEL, L"～", 300, 285, 40, 22},
    {488, ROW_LABEL, L"工期終了日", 350, 285, 90, 22},
    {314, ROW_DATE, nullptr, 180, 285, 115, 22},  // 100 cut the last digit of the day off
    {315, ROW_DATE, nullptr, 470, 285, 115, 22},
    {489, ROW_LABEL, L"工事内容", 30, 315, 140, 22},
    {316, ROW_MULTI, nullptr, 180, 315, 565, 100, 254, 0, nullptr, EX(工事内容)},
    {380, ROW_GUIDE_ALWAYS, nullptr, 140, 530, 480, 60},
};

// Editions whose choice for control 362 includes the third value, 02.
constexpr PlanSet kJgd2011 = PlanSet(L"30", kGroupConstruction2016);
// The facility name is left out for the editions of kAmount and for 306.
constexpr const wchar_t *kFacility = L"!24,29,62,581,306";

// Control 362 has three alternative rows. The second one excludes 30, 561, 571, 581 and 304-306;
// the third serves 304-306 with a wider box, so the first must cover 30, 561, 571 and 581 through
// kJgd2011, or such an edition would have no control 362.
const KJWIZ_ROW kLocationRows[] = {
    {485, ROW_LABEL, L"測地系", 30, 135, 150, 22},
    {362, ROW_FIXED, L"00|01|02", 190, 135, 41, 222, 0, 0, kJgd2011},
    {362, ROW_FIXED, L"00|01", 190, 135, 41, 222, 0, 0, L"!30,561,571,581,304-306"},
    {362, ROW_FIXED, L"00|01", 190, 135, 51, 222, 0, 0, L"304-306"},
    {486, ROW_LABEL, L"水系・路線情報", 30, 165, 150, 22},
    {475, ROW_LIST, nullptr, 60, 195, 590, 110},
    {484, ROW_BUTTON, L"選択", 670, 283, 70, 22},
    {487, ROW_LABEL, L"境界座標", 30, 335, 140, 22},
    {488, ROW_LABEL, L"西側経度", 190, 335, 140, 22},
    {366, ROW_GROUP, nullptr, 280, 335, 80, 22, 8, ROWF_NUMERIC, nullptr, EX(西側境界座標経度)},
    {489, ROW_LABEL, L"東側経度", 440, 335, 140, 22},
    {367, ROW_EDIT, nullptr, 530, 335, 80, 22, 8, ROWF_NUMERIC, nullptr, EX(東側境界座標経度)},
    {490, ROW_LABEL, L"北側緯度", 190, 365, 140, 22},
    {368, ROW_EDIT, nullptr, 280, 365, 80, 22, 8, ROWF_NUMERIC, nullptr, EX(北側境界座標緯度)},
    {491, ROW_LABEL, L"南側緯度", 440, 365, 140, 22},
    {369, ROW_EDIT, nullptr, 530, 365, 80, 22, 8, ROWF_NUMERIC, nullptr, EX(南側境界座標緯度)},
    {492, ROW_LABEL, L"施設名称", 30, 395, 140, 22, 0, ROWF_OPTIONAL, kFacility},
    {341, ROW_EDIT, nullptr, 190, 395, 565, 22, 254, ROWF_OPTIONAL, kFacility, EX(施設名称)},
    {380, ROW_GUIDE_ALWAYS, nullptr, 140, 530, 480, 60},
};

constexpr const wchar_t *kGroupA = L"26,27,29";
constexpr const wchar_t *kGroupB = L"30,561,571,581";
// Opposite of kGroupAB: labels 489 and 490 each have one wording for either set at the same place,
// so the two lists must change together.
constexpr const wchar_t *kGroupC = L"!26,27,29,30,561,571,581";
constexpr const wchar_t *kGroupAB = L"26,27,29,30,561,571,581";

// Control 330 has five alternative rows whose sets divide the plan flags without gap or overlap:
// 27 takes the first, 30 the second, 571 the third, 305 the fourth and 23 the last. A flag moved
// in one of them must also be moved in the negated list of the last row. Button 484 follows the
// same division, but 30, 561, 571 and 581 have no row for it.
const KJWIZ_ROW kPartiesRows[] = {
    {485, ROW_LABEL, L"発注者コード", 30, 135, 140, 22},
    {330, ROW_HISTORY, L"KINFO4", 180, 135, 480, 222, 254, 0, kGroupA, INF(発注者コード)},
    {330, ROW_HISTORY, L"KINFO4", 180, 135, 140, 222, 12, 0, L"30", INF(発注者コード)},
    {330, ROW_HISTORY, L"KINFO4", 180, 135, 140, 222, 8, 0, L"561,571,581", INF(発注者コード)},
    {330, ROW_HISTORY, L"KINFO4", 180, 135, 93, 222, 0, ROWF_UPPER | ROWF_NUMERIC, L"21,22,24,25,304-306", INF(発注者コード)},
    {330, ROW_HISTORY, L"KINFO4", 180, 135, 93, 222, 0, ROWF_UPPER, L"!21,22,24-27,29,30,304-306,561,571,581",
     INF(発注者コード)},
    {484, ROW_BUTTON, L"選択", 670, 135, 70, 22, 0, 0, kGroupA},
    {484, ROW_BUTTON, L"選択", 295, 135, 70, 22, 0, 0, L"21,22,24,25,304-306"},
    {484, ROW_BUTTON, L"選択", 295, 135, 70, 22, 0, ROWF_HIDE, L"!21,22,24-27,29,30,304-306,561,571,581"},
    {486, ROW_LABEL, L"発注者-大分類", 30, 165, 140, 22},
    {332, ROW_HISTORY, L"KINFO1", 180, 165, 315, 222, 32, 0, nullptr, INF(発注者_大分類)},
    {487, ROW_LABEL, L"発注者-中分類", 30, 195, 140, 22},
    {333, ROW_HISTORY, L"KINFO2", 180, 195, 565, 222, 64, 0, nullptr, INF(発注者_中分類)},
    {488, ROW_LABEL, L"発注者-小分類", 30, 225, 140, 22},
    {334, ROW_HISTORY, L"KINFO3", 180, 225, 565, 222, 60, 0, nullptr, INF(発注者_小分類)},
    {489, ROW_LABEL, L"受注者名", 30, 255, 140, 22, 0, 0, kGroupAB},
    {489, ROW_LABEL, L"請負者名", 30, 255, 140, 22, 0, 0, kGroupC},
    {335, ROW_HISTORY, L"KINFO5", 180, 255, 565, 222, 254, 0, nullptr, INF(請負者名)},
    {490, ROW_LABEL, L"受注者コード", 30, 285, 140, 22, 0, 0, kGroupAB},
    {490, ROW_LABEL, L"請負者コード", 30, 285, 140, 22, 0, 0, kGroupC},
    {336, ROW_HISTORY, L"KINFO6", 180, 285, 565, 222, 254, ROWF_NUMERIC, nullptr, INF(請負者コード)},
    {491, ROW_LABEL, L"予備", 30, 315, 140, 22},
    {342, ROW_MULTI, nullptr, 180, 315, 565, 62, 0, 0, nullptr, EX(予備)},
    {380, ROW_GUIDE_ALWAYS, nullptr, 140, 530, 480, 60},
};

// Handed to BuildWizPage as a function taking the plan flag alone, so the set kJgd2011 is bound
// here; it is the same set that decides which row of 362 offers 02.
void SelectGeodetic(int pf) { SelectWizGeodetic(pf, kJgd2011); }

}  // namespace

int CreateWorksBasicPage(int pf)
{
    int s1 = PfIn(pf, kRegRow2) ? 30 : 0;
    // The offset for each shift index: index 1 counts the registration row, index 2 the amount row
    // as well. Edition 25 gets {0, 30, 30}, so 工事番号 moves from 165 to 195 and 工事分野 from 225 to
    // 255. Edition 24 gets {0, 0, 30}: 工事番号 stays and 工事分野 makes room for the amount at 225.
    int shifts[3] = {0, s1, s1 + (PfIn(pf, kAmount) ? 30 : 0)};
    return BuildWizPage(123, kBasicRows, (int)std::size(kBasicRows), pf, 301, nullptr, shifts);
}

int CreateWorksContentPage(int pf) { return BuildWizPage(124, kContentRows, (int)std::size(kContentRows), pf, 473); }
int CreateWorksLocationPage(int pf)
{
    // SelectGeodetic goes along because 362 is a choice from fixed values and has no stored field
    // in its row.
    return BuildWizPage(162, kLocationRows, (int)std::size(kLocationRows), pf, 362, SelectGeodetic);
}
int CreateWorksPartiesPage(int pf) { return BuildWizPage(125, kPartiesRows, (int)std::size(kPartiesRows), pf, 330); }
int CreateMetroWorksContentPage(int pf) { return BuildWizPage(133, kContentRows, (int)std::size(kContentRows), pf, 473); }
int CreateMetroWorksLocationPage(int pf)
{
    // The metropolitan page needs its facility row as much as every other row.
    KJWIZ_ROW rows[std::size(kLocationRows)];
    for (size_t i = 0; i < std::size(kLocationRows); i++) {
        // The table is constant and also serves page 162, so the change is made on a copy. The
        // copy lives on the stack, and nothing may keep a pointer to it after this function
        // returns.
        rows[i] = kLocationRows[i];
        // Clears that one bit; other flags such as ROWF_NUMERIC stay.
        rows[i].nFlags &= ~ROWF_OPTIONAL;
    }
    return BuildWizPage(134, rows, (int)std::size(rows), pf, 362, SelectGeodetic);
}
int CreateMetroWorksPartiesPage(int pf)
{
    // The same rows as page 125; the page number is the sole difference.
    return BuildWizPage(135, kPartiesRows, (int)std::size(kPartiesRows), pf, 330);
}
