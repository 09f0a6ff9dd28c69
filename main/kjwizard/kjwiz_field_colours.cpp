// The colours of the input fields: light red for an empty field the edition requires, light
// yellow for one it requires under conditions, read from the record being entered.
#include "main/kjwizard/kjwiz_pages.h"
#include "main/kjwizard/kjwiz_record.h"
#include "main/kjwizard/kjwiz_state.h"
#include "main/kjwizard/kjwiz_validate.h"
#include "shared/caldrix/records_util.h"

namespace {

bool Empty(const wchar_t *v) { return !v[0]; }

struct FIELD_MARK {
    int nId;
    bool (*pfnEmpty)(int nPlanFlag);
    PlanSet required;     // empty: none
    PlanSet conditional;  // as above
};

#define INF_EMPTY(f) [](int) { return Empty(KjWizZedirInf.f); }
#define EX_EMPTY(f) [](int) { return Empty(KjWizZedirInfEx.f); }
#define EX_ALL_EMPTY(a, b, c) \
    [](int) { return Empty(KjWizZedirInfEx.a) && Empty(KjWizZedirInfEx.b) && Empty(KjWizZedirInfEx.c); }

constexpr PlanSet kAll = PlanSet().AllBut();
constexpr PlanSet kPlain = PlanSet(kGroupBuilding | kGroupGeneral).AllBut();  // all but the editions without electronic delivery
const wchar_t kWorksKind[] = L"2,6,8,21-27,29,30,61,62,73,74,75,81,90,111,304,305,306,561,571,581,801,802";
const wchar_t kBoundRequired[] =
    L"11,12,16,17,19,21,22,25,26,27,30,70,71,73,74,80,81,82,301,302,304,305,511,521,561,571";
const wchar_t kBoundConditional[] = L"14,15,18,23,24,29,62,75,83,303,306,531,581";

// First match wins.
const FIELD_MARK kMarks[] = {
    {302, INF_EMPTY(工事番号), kPlain, nullptr},
    {304, INF_EMPTY(河川_路線名等), nullptr, kAll},
    {305, INF_EMPTY(工事名称), kAll, nullptr},
    {306, INF_EMPTY(工事箇所), L"2,3,6,7,8,21,22,23,24,29,61,62,73,74,75,90,111,305,306,801,802", nullptr},
    {307, EX_EMPTY(工事分野), kWorksKind, nullptr},
    {308, EX_EMPTY(工事業種), kWorksKind, nullptr},
    {311, INF_EMPTY(施工金額), L"23,24,29,62,75,306,581", nullptr},
    {316, EX_EMPTY(工事内容), kPlain, nullptr},
    {317,
     [](int pf) {
         return Empty(PfIn(pf, L"1,5,51") ? KjWizZedirInfEx.AGRIS登録番号 : KjWizZedirInfEx.工事実績システム登録番号);
     },
     L"!2,3,4,6,7,8,9,21,22,23,24,28,31,61,62,73,74,75,76,90,111,305,306,801,802", nullptr},
    {318, EX_ALL_EMPTY(起点側測点_n, 起点側距離標_n, 西側境界座標経度), nullptr, kAll},
    {319, EX_ALL_EMPTY(起点側測点_m, 起点側距離標_m, 東側境界座標経度), nullptr, kAll},
    {320, EX_ALL_EMPTY(終点側測点_n, 終点側距離標_n, 北側境界座標緯度), nullptr, kAll},
    {321, EX_ALL_EMPTY(終点側測点_m, 終点側距離標_m, 南側境界座標緯度), nullptr, kAll},
    {330, INF_EMPTY(発注者コード), kPlain, nullptr},
    {332, INF_EMPTY(発注者_大分類), kPlain, nullptr},
    {333, INF_EMPTY(発注者_中分類), L"!3,4,7,9,28,31,76", L"3,7,76"},
    {334, INF_EMPTY(発注者_小分類), L"!3,4,7,9,25,28,31,76,81,304", L"3,7,25,76,81,304"},
    {335, INF_EMPTY(請負者名), kPlain, nullptr},
    {336, INF_EMPTY(請負者コード),
     PlanSet(L"1,5,8,11-19,51,70,71,72,80,82,83,111", kGroupNexcoModern | kGroupDesign2016 | kGroupMetroDesign),
     L"2,3,6,7,21-27,29,30,61,62,73,74,75,81,304,305,306,561,571,581"},
    {341, EX_EMPTY(施設名称), L"23,75", L"!23,75"},
    {343, INF_EMPTY(契約番号), L"301-306", nullptr},
    {360, INF_EMPTY(工事実績システムバージョン番号),
     PlanSet(L"11,12,14-19,21,22,24,25,30,62,70,71,73,74,80,81,82,83", kGroupDesign2016 | kGroupMetroDesign | kGroupMetroConstruction), L"13,23,72,75"},
    {366, EX_EMPTY(西側境界座標経度), kBoundRequired, kBoundConditional},
    {367, EX_EMPTY(東側境界座標経度), kBoundRequired, kBoundConditional},
    {368, EX_EMPTY(北側境界座標緯度), kBoundRequired, kBoundConditional},
    {369, EX_EMPTY(南側境界座標緯度), kBoundRequired, kBoundConditional},
};

bool Listed(const PlanSet &set, int pf) { return !set.IsEmpty() && PfIn(pf, set); }

// The combo boxes whose edit fields show their colour, by slot of hComboEdits: the combo box
// (0: a slot no combo box uses) and whether the slot serves its conditional colour.
struct COMBO_SLOT {
    int nCombo;
    bool bConditional;
};
constexpr COMBO_SLOT kComboSlots[KJWIZ_COMBO_EDITS] = {
    {330, false}, {334, false}, {332, false}, {333, false}, {0, false},  {335, false}, {336, false},
    {0, false},   {0, false},   {333, true},  {334, true},  {336, true}, {0, false},
};

// The slot of a combo box under the plan flag: the one of the colour the plan flag gives it
// when empty; -1 when it has none.
int ComboSlot(int id, int pf)
{
    for (const FIELD_MARK &m : kMarks) {
        if (m.nId != id) continue;
        const bool required = Listed(m.required, pf), conditional = !required && Listed(m.conditional, pf);
        if (!required && !conditional) return -1;
        for (int i = 0; i < KJWIZ_COMBO_EDITS; ++i)
            if (kComboSlots[i].nCombo == id && kComboSlots[i].bConditional == conditional) return i;
        return -1;
    }
    return -1;
}

// The combo box whose edit field a control is, looked up in the slots; the slot of a combo
// box not looked up since the page was built is filled from its child windows first.
HWND ComboOfEditField(HWND frame, HWND ctrl)
{
    KJWIZ_STATE *s = lpKjWiz;
    for (int i = 0; i < KJWIZ_COMBO_EDITS; ++i)
        if (kComboSlots[i].nCombo && s->hComboEdits[i] == ctrl) return GetDlgItem(frame, kComboSlots[i].nCombo);
    HWND combo = GetParent(ctrl);
    if (!combo || combo == frame || GetParent(combo) != frame) return nullptr;
    const int slot = ComboSlot(GetDlgCtrlID(combo), s->nPlanFlag);
    if (slot < 0 || s->hComboEdits[slot] != (HWND)(INT_PTR)-1) return nullptr;
    s->hComboEdits[slot] = nullptr;
    EnumChildWindows(combo, CollectWizChildWindow, 0);
    return s->hComboEdits[slot] == ctrl ? combo : nullptr;
}

}  // namespace

BOOL CALLBACK CollectWizChildWindow(HWND child, LPARAM)
{
    if (!lpKjWiz) return FALSE;
    for (HWND &slot : lpKjWiz->hComboEdits)
        if (!slot) {
            slot = child;
            return TRUE;
        }
    return FALSE;
}

int KjWizFieldMark(int id, int pf)
{
    for (const FIELD_MARK &m : kMarks) {
        if (m.nId != id) continue;
        bool required = Listed(m.required, pf), conditional = !required && Listed(m.conditional, pf);
        if ((!required && !conditional) || !m.pfnEmpty(pf)) return KJWIZ_MARK_NONE;
        return required ? KJWIZ_MARK_REQUIRED : KJWIZ_MARK_CONDITIONAL;
    }
    return KJWIZ_MARK_NONE;
}

HBRUSH KjWizFieldColour(HWND frame, HWND ctrl, HDC dc)
{
    KJWIZ_STATE *s = lpKjWiz;
    // The edit field inside a combo box answers for the combo box.
    HWND combo = ComboOfEditField(frame, ctrl);
    HWND field = combo ? combo : ctrl;
    // The record decides, not the field's text: the colour goes when the value is stored.
    int mark = KjWizFieldMark(GetDlgCtrlID(field), s->nPlanFlag);
    static const COLORREF colours[] = {RGB(255, 255, 255), RGB(255, 208, 208), RGB(255, 255, 192)};
    HBRUSH brushes[] = {s->hbrWhite, s->hbrFieldMark, s->hbrFieldMark2};
    SetTextColor(dc, RGB(0, 0, 0));
    SetBkMode(dc, OPAQUE);
    SetBkColor(dc, colours[mark]);
    return brushes[mark] ? brushes[mark] : (HBRUSH)GetStockObject(WHITE_BRUSH);
}
