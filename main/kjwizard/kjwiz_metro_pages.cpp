// The metropolitan-expressway guideline choice (page 191), its works page 132 (133, 134 and 135
// share the tables of the construction-works pages) and its design-work pages 390, 391, 392 and 393.
#include "main/kjwizard/kjwiz_input_page.h"
#include "main/kjwizard/kjwiz_pages.h"
#include "main/kjwizard/kjwiz_record.h"
#include "main/kjwizard/kjwiz_state.h"
#include "main/kjwizard/kjwiz_texts.h"
#include "main/kjwizard/kjwiz_validate.h"
#include <commctrl.h>
#include <iterator>

namespace {

// Lets the user pick a metropolitan-expressway guideline and kind of work on page 191, and builds
// the input pages that follow from it. The two combo boxes map straight onto the tables below, and
// the chosen entry's plan flag goes into the wizard state that lpKjWiz points to. The other pages
// are tables of rows handed to BuildWizPage with a plan flag, which decides the rows that apply
// and, on page 132, how far down some of them move. Controls are found again by number, so an id
// in a table has to agree with the id that the handlers and callbacks use.
struct METRO_WORK_KIND_ENTRY {
    int nPlanFlag;
    wchar_t szName[260];
};

// One guideline edition with its kinds of work. The kinds are held by pointer, so the pointed-to
// table has to outlive the entry, as the static tables here do.
struct METRO_GUIDELINE_ENTRY {
    const METRO_WORK_KIND_ENTRY *pKinds;
    wchar_t szName[260];
    // Bounds both the filling of the list and the search for a plan flag. It is taken with
    // std::size of the same table that pKinds points to, so adding a kind needs no change here.
    int nKinds;
};

// The order is the order in the combo box, and a list index is used directly as an index into this
// table: index 3, 土木調査設計業務, gives plan flag 301. The first entry, 304, is also the default when
// the stored plan flag is not in the table.
const METRO_WORK_KIND_ENTRY kH2303Kinds[] = {
    {304, L"土木建設工事"},     {305, L"電気通信設備工事"},     {306, L"機械設備工事"},
    {301, L"土木調査設計業務"}, {302, L"電気通信設備設計業務"}, {303, L"機械設備工事設計業務"},
};

const METRO_GUIDELINE_ENTRY kGuidelines[] = {
    {kH2303Kinds, L"平成23年3月", (int)std::size(kH2303Kinds)},
};
// Has to equal the number of rows in kGuidelines. It bounds the loop that fills list 505 and the
// check on the index read back from it, so a new edition shows up only when this is raised too.
constexpr int kGuidelineCount = 1;

// Makes one child control of the wizard window from unscaled page coordinates; each of the four
// measures goes through KjWizScale. The id travels in the menu parameter, as Win32 expects for
// child windows. Returns null when the window can't be made, and the callers then give up the
// page.
HWND MakePageControl(const wchar_t *cls, const wchar_t *text, DWORD style, int id, int x, int y, int w, int h)
{
    HWND c = CreateWindowExW(0, cls, text, WS_CHILD | WS_VISIBLE | style, KjWizScale(x), KjWizScale(y), KjWizScale(w),
                             KjWizScale(h), lpKjWiz->hWnd, (HMENU)(INT_PTR)id, GetModuleHandleW(nullptr), nullptr);
    if (c) SendMessageW(c, WM_SETFONT, (WPARAM)KjWizCommonFont(), TRUE);
    return c;
}

// Replaces the whole content of the kind list. The reset also clears the selection, so a caller
// has to select an entry again before it reads the list.
void FillKinds(HWND list, const METRO_GUIDELINE_ENTRY &g)
{
    // Without the reset, a change of guideline would append the new kinds to the old ones and the
    // list index would no longer match the table.
    SendMessageW(list, CB_RESETCONTENT, 0, 0);
    for (int k = 0; k < g.nKinds; k++) SendMessageW(list, CB_ADDSTRING, 0, (LPARAM)g.pKinds[k].szName);
}

// INF ties a row to a field of KjWizZedirInf, and EX does the same for KjWizZedirInfEx. A row
// without either has no record field named in the table.
#define INF(f) WIZ_FIELD(KjWizZedirInf.f)
#define EX(f) WIZ_FIELD(KjWizZedirInfEx.f)

// The y positions of plan flag 305; shift 1 below the registration row of 304, shift 2 below
// the amount row of 306 too.
const KJWIZ_ROW kBasicRows[] = {
    {485, ROW_LABEL, L"発注年度", 30, 135, 140, 22},
    {301, ROW_YEAR, nullptr, 180, 135, 44, 22, 4, 0, nullptr, INF(発注年度)},
    {486, ROW_LABEL, L"工事実績システムバージョン番号", 310, 135, 300, 22},
    {360, ROW_EDIT, nullptr, 590, 135, 116, 22, 12, ROWF_NUMERIC, nullptr, INF(工事実績システムバージョン番号)},
    {493, ROW_LABEL, L"工事実績システム登録番号", 310, 165, 300, 22, 0, 0, L"304"},
    {317, ROW_EDIT, nullptr, 590, 165, 107, 22, 11, 0, L"304", EX(工事実績システム登録番号)},
    {494, ROW_LABEL, L"契約番号", 30, 165, 190, 22, 0, 0, nullptr, nullptr, 1},
    {343, ROW_EDIT, nullptr, 230, 165, 290, 22, 0, 0, nullptr, INF(契約番号), 1},
    {487, ROW_LABEL, L"しゅん功図書整理番号", 30, 195, 240, 22, 0, 0, nullptr, nullptr, 1},
    {302, ROW_EDIT, nullptr, 230, 195, 290, 22, 0, 0, nullptr, INF(工事番号), 1},
    {488, ROW_LABEL, L"工事名称", 30, 225, 190, 22, 0, 0, nullptr, nullptr, 1},
    {305, ROW_EDIT, nullptr, 230, 225, 535, 22, 254, 0, nullptr, INF(工事名称), 1},
    {492, ROW_LABEL, L"施工金額", 30, 255, 190, 22, 0, 0, L"306", nullptr, 1},
    {311, ROW_EDIT, nullptr, 230, 255, 152, 22, 16, 0, L"306", INF(施工金額), 1},
    {489, ROW_LABEL, L"工事分野", 30, 255, 190, 22, 0, 0, nullptr, nullptr, 2},
    {307, ROW_EDIT, nullptr, 230, 255, 285, 22, 32, 0, nullptr, EX(工事分野), 2},
    {469, ROW_BUTTON, L"選択", 535, 255, 70, 22, 0, 0, nullptr, nullptr, 2},
    {490, ROW_LABEL, L"工事業種", 30, 285, 140, 22, 0, 0, nullptr, nullptr, 2},
    {308, ROW_EDIT, nullptr, 230, 285, 285, 22, 32, 0, nullptr, EX(工事業種), 2},
    {470, ROW_BUTTON, L"選択", 535, 285, 70, 22, 0, 0, nullptr, nullptr, 2},
    {491, ROW_LABEL, L"工種・工法型式", 30, 315, 140, 22, 0, 0, nullptr, nullptr, 2},
    {472, ROW_LIST, nullptr, 60, 345, 250, 110, 0, 0, nullptr, nullptr, 2},
    {471, ROW_BUTTON, L"追加", 320, 433, 70, 22, 0, 0, nullptr, nullptr, 2},
    {501, ROW_LIST, nullptr, 400, 345, 250, 110, 0, 0, nullptr, nullptr, 2},
    {502, ROW_BUTTON, L"追加", 660, 433, 70, 22, 0, 0, nullptr, nullptr, 2},
    {380, ROW_GUIDE, nullptr, 140, 530, 480, 60},
};

// The design pages reuse record fields named for works: 業務名称 (305) is tied to 工事名称, and しゅん功図書整理番号
// (302) to 工事番号. Changing such a field here would part this page from page 132, which uses the
// same ones. No row carries a shift, since the creator passes no shifts.
const KJWIZ_ROW kDesignBasicRows[] = {
    {485, ROW_LABEL, L"年度", 30, 135, 140, 22},
    {301, ROW_YEAR, nullptr, 180, 135, 44, 22, 4, 0, nullptr, INF(発注年度)},
    {486, ROW_LABEL, L"業務実績システムバージョン番号", 310, 135, 330, 22},
    {360, ROW_EDIT, nullptr, 590, 135, 116, 22, 12, ROWF_NUMERIC, nullptr, INF(工事実績システムバージョン番号)},
    {487, ROW_LABEL, L"業務実績システム登録番号", 310, 165, 300, 22},
    {317, ROW_EDIT, nullptr, 590, 165, 107, 22, 11, 0, nullptr, EX(工事実績システム登録番号)},
    {488, ROW_LABEL, L"契約番号", 30, 195, 240, 22},
    {343, ROW_EDIT, nullptr, 230, 195, 278, 22, 0, 0, nullptr, INF(契約番号)},
    {489, ROW_LABEL, L"しゅん功図書整理番号", 30, 225, 240, 22},
    {302, ROW_EDIT, nullptr, 230, 225, 278, 22, 0, 0, nullptr, INF(工事番号)},
    {490, ROW_LABEL, L"業務名称", 30, 255, 140, 22},
    {305, ROW_EDIT, nullptr, 230, 255, 540, 22, 254, 0, nullptr, INF(工事名称)},
    {491, ROW_LABEL, L"住所情報", 30, 285, 140, 22},
    {473, ROW_LIST, nullptr, 60, 315, 590, 110},
    {484, ROW_BUTTON, L"追加", 670, 403, 70, 22},
    {380, ROW_GUIDE, nullptr, 140, 530, 480, 60},
};

// The dates 314 and 315 and the choice 338 name no record field here. The selection of 338 is set
// by SelectMainKind once the page is built, so its id and its choices 1 to 4 belong together with
// that helper.
const KJWIZ_ROW kDesignContentRows[] = {
    {485, ROW_LABEL, L"履行期間-着手", 30, 135, 140, 22},
    {486, ROW_LABEL, L"～", 300, 135, 40, 22},
    {487, ROW_LABEL, L"履行期間-完了", 350, 135, 140, 22},
    {314, ROW_DATE, nullptr, 180, 135, 115, 22},  // 105 cut the last digit of the day off
    {315, ROW_DATE, nullptr, 520, 135, 115, 22},
    {488, ROW_LABEL, L"主な業務の内容", 30, 165, 140, 22},
    {338, ROW_FIXED, L"1|2|3|4", 180, 165, 35, 222},
    {489, ROW_LABEL, L"業務分野・業務キーワード情報", 30, 195, 290, 22},
    {479, ROW_LIST, nullptr, 60, 225, 240, 110},
    {469, ROW_BUTTON, L"追加", 310, 315, 70, 22},
    {476, ROW_LIST, nullptr, 400, 225, 240, 110},
    {470, ROW_BUTTON, L"追加", 650, 315, 70, 22},
    {490, ROW_LABEL, L"業務概要", 30, 375, 140, 22},
    {316, ROW_MULTI, nullptr, 180, 375, 565, 62, 600, 0, nullptr, EX(工事内容)},
    {380, ROW_GUIDE_ALWAYS, nullptr, 140, 530, 480, 60},
};

// Rows 341 and 474 stand at the same place, 190 by 385: the edit field for plan flags 301 and 302,
// the list for 303. Their plan columns must stay disjoint or the two controls would cover each
// other. The list ends at 385 + 110 = 495, clear of the guide box at 530.
const KJWIZ_ROW kDesignLocationRows[] = {
    {485, ROW_LABEL, L"測地系", 30, 135, 150, 22},
    {362, ROW_FIXED, L"00|01", 190, 135, 41, 222},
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
    {341, ROW_EDIT, nullptr, 190, 385, 565, 22, 254, 0, L"301,302", EX(施設名称)},
    {474, ROW_LIST, nullptr, 190, 385, 565, 110, 0, 0, L"303"},
    {380, ROW_GUIDE_ALWAYS, nullptr, 140, 530, 480, 60},
};

// The client rows use the history keys KINF11 and KINF12, while the works tables that tie rows to
// the same record fields use KINFO4 and KINFO3. The contractor rows keep KINFO5 and KINFO6, the
// keys the works tables use as well.
const KJWIZ_ROW kDesignPartiesRows[] = {
    {485, ROW_LABEL, L"発注者機関コード", 30, 135, 140, 22},
    {330, ROW_HISTORY, L"KINF11", 180, 135, 96, 222, 8, ROWF_NUMERIC, nullptr, INF(発注者コード)},
    {486, ROW_LABEL, L"発注者機関事務所名", 30, 165, 160, 22},
    {334, ROW_HISTORY, L"KINF12", 180, 165, 565, 222, 254, 0, nullptr, INF(発注者_小分類)},
    {487, ROW_LABEL, L"受注者名", 30, 195, 140, 22},
    {335, ROW_HISTORY, L"KINFO5", 180, 195, 565, 222, 254, 0, nullptr, INF(請負者名)},
    {488, ROW_LABEL, L"受注者コード", 30, 225, 140, 22},
    {336, ROW_HISTORY, L"KINFO6", 180, 225, 116, 222, 20, 0, nullptr, INF(請負者コード)},
    {489, ROW_LABEL, L"予備", 30, 255, 140, 22},
    {342, ROW_MULTI, nullptr, 180, 255, 565, 62, 0, 0, nullptr, EX(予備)},
    {380, ROW_GUIDE_ALWAYS, nullptr, 140, 530, 480, 60},
};

// An empty main kind of work becomes "1", in the record too; a stored one the list does not
// offer is shown and kept, as on the other design pages.
void SelectMainKind(int) { SelectWizMainKind(true); }

}  // namespace

// Returns the index of the first row with the given plan flag, or -1 when there is none, which
// includes a count of zero. The table comes in untyped and is cast, so it must consist of rows
// laid out exactly like METRO_WORK_KIND_ENTRY; another row size would make the loop read its flags
// from the wrong offsets.
int FindPlanFlagEntry(int nKey, const void *pRows, int nCount)
{
    const METRO_WORK_KIND_ENTRY *rows = (const METRO_WORK_KIND_ENTRY *)pRows;
    for (int i = 0; i < nCount; i++)
        if (rows[i].nPlanFlag == nKey) return i;
    return -1;
}

// Builds page 191 and brings lists and plan flag into agreement. A stored plan flag found in a
// guideline's table selects that guideline and kind; otherwise the first of each is selected and
// the plan flag is overwritten. Returns 0 as soon as a control or the guide box can't be made, 1
// when the page is complete.
int CreateMetroEditionPage(int)
{
    KJWIZ_STATE *s = lpKjWiz;
    if (!MakePageControl(L"STATIC", KjWizText(33410), SS_LEFT, 507, 55, 155, 230, 22)) return 0;
    // The height of 222 covers the dropped-down list, not just the closed box. The style has no
    // sorting, which keeps list positions equal to table positions.
    HWND guide = MakePageControl(L"COMBOBOX", L"", CBS_DROPDOWNLIST | WS_BORDER | WS_TABSTOP, 505, 330, 155, 300, 222);
    if (!guide) return 0;
    if (!MakePageControl(L"STATIC", KjWizText(33409), SS_LEFT, 508, 55, 200, 230, 22)) return 0;
    HWND kind = MakePageControl(L"COMBOBOX", L"", CBS_DROPDOWNLIST | WS_BORDER | WS_TABSTOP, 506, 330, 200, 300, 222);
    if (!kind) return 0;
    bool found = false;
    for (int i = 0; i < kGuidelineCount; i++) {
        const METRO_GUIDELINE_ENTRY &g = kGuidelines[i];
        SendMessageW(guide, CB_ADDSTRING, 0, (LPARAM)g.szName);
        // For a stored plan flag of 302 this gives 4, and the kind list then opens on 電気通信設備設計業務.
        int j = FindPlanFlagEntry(s->nPlanFlag, g.pKinds, g.nKinds);
        if (j < 0) continue;
        FillKinds(kind, g);
        SendMessageW(guide, CB_SETCURSEL, i, 0);
        SendMessageW(kind, CB_SETCURSEL, j, 0);
        found = true;
    }
    // Reached on a first visit or with a plan flag from another family of editions. The flag is
    // set together with the selection, so that leaving the page without touching the lists still
    // yields the kind that is shown, 304.
    if (!found) {
        FillKinds(kind, kGuidelines[0]);
        SendMessageW(guide, CB_SETCURSEL, 0, 0);
        SendMessageW(kind, CB_SETCURSEL, 0, 0);
        s->nPlanFlag = kGuidelines[0].pKinds[0].nPlanFlag;
    }
    // The box has to exist before SetWizGuideText fills it.
    if (!EnsureWizGuideBox()) return 0;
    // Starts out empty, so a lookup that writes nothing leaves an empty text rather than stray
    // memory.
    wchar_t text[1024] = L"";
    GetZedirInfoText(L"D0001", L"4", text, 1024);
    SetWizGuideText(text);
    return 1;
}

// Follows a change in either list and stores the plan flag of the selected kind. Calls without a
// wizard state or on a page other than 191 do nothing, so the ids 505 and 506 are not looked up
// elsewhere.
void KjWizMetroListChange(int nCtrlId)
{
    KJWIZ_STATE *s = lpKjWiz;
    if (!s || s->nPageId != 191) return;
    HWND f = s->hWnd;
    int i = (int)SendDlgItemMessageW(f, 505, CB_GETCURSEL, 0, 0);
    // Also catches CB_ERR, which is -1, when nothing is selected.
    if (i < 0 || i >= kGuidelineCount) return;
    const METRO_GUIDELINE_ENTRY &g = kGuidelines[i];
    if (nCtrlId == 505) {
        FillKinds(GetDlgItem(f, 506), g);
        // Setting the selection by message raises no change notification, so the plan flag has to
        // be read and stored further down in this same call.
        SendDlgItemMessageW(f, 506, CB_SETCURSEL, 0, 0);
    }
    int j = (int)SendDlgItemMessageW(f, 506, CB_GETCURSEL, 0, 0);
    if (j >= 0 && j < g.nKinds) s->nPlanFlag = g.pKinds[j].nPlanFlag;
}

// Moves the lower rows down to make room for the one extra row that 304 or 306 has. For 304 the
// shifts are 0, 30, 30 and the contract number goes from 165 to 195, below the registration
// number. For 306 they are 0, 0, 30 and 工事分野 goes from 255 to 285, below the amount. For 305
// nothing moves. The lowest lists then end at 345 + 30 + 110 = 485, above the guide box at 530.
int CreateMetroWorksBasicPage(int pf)
{
    int s1 = pf == 304 ? 30 : 0;
    int shifts[3] = {0, s1, s1 + (pf == 306 ? 30 : 0)};
    return BuildWizPage(132, kBasicRows, (int)std::size(kBasicRows), pf, 301, nullptr, shifts);
}

int CreateMetroDesignBasicPage(int pf)
{
    return BuildWizPage(390, kDesignBasicRows, (int)std::size(kDesignBasicRows), pf, 301);
}

// SelectMainKind is handed over as a callback because it sets control 338, which doesn't exist
// until the rows are built.
int CreateMetroDesignContentPage(int pf)
{
    return BuildWizPage(391, kDesignContentRows, (int)std::size(kDesignContentRows), pf, 314, SelectMainKind);
}

int CreateMetroDesignLocationPage(int pf)
{
    // The lambda fits the two-argument SelectWizGeodetic to the callback, which receives only the
    // plan flag.
    return BuildWizPage(392, kDesignLocationRows, (int)std::size(kDesignLocationRows), pf, 362,
                        [](int f) { SelectWizGeodetic(f, nullptr); });
}

int CreateMetroDesignPartiesPage(int pf)
{
    return BuildWizPage(393, kDesignPartiesRows, (int)std::size(kDesignPartiesRows), pf, 330);
}
