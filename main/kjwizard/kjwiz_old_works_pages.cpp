// The construction-works pages of the older editions: 121, 161 and 122 of the land-ministry
// and agriculture-ministry works editions of 2001 to 2004, and the one-page editions 131
// (photo standard) and 170 (agriculture photo data).
#include "main/kjwizard/kjwiz_input_page.h"
#include "main/kjwizard/kjwiz_pages.h"
#include "main/kjwizard/kjwiz_record.h"
#include "main/kjwizard/kjwiz_state.h"
#include "main/kjwizard/kjwiz_validate.h"
#include <iterator>

namespace {

// Builds the older works pages from row tables, with the plan flag choosing labels and limits. Two
// tables serve more than one page: the parties table takes its page number from the caller, and
// the one-page table is used for both 131 and 170. Page 161 also replaces the window procedure of
// its content field, so that Tab leaves the field for the location buttons. That procedure reads
// the plan flag and the window from the shared wizard state each time it runs.
#define INF(f) WIZ_FIELD(KjWizZedirInf.f)
// Like INF, but for KjWizZedirInfEx. Both names are defined per file, so the tables can be read
// without looking elsewhere.
#define EX(f) WIZ_FIELD(KjWizZedirInfEx.f)

// Only the label of 302 depends on the plan flag, 工事番号 for 2 and 案件番号 for the others; the value is
// tied to the record field 工事番号 in both cases. The checkbox 465 names no record field.
const KJWIZ_ROW kBasicRows[] = {
    {485, ROW_LABEL, L"発注年度", 30, 135, 140, 22},
    {301, ROW_YEAR, nullptr, 180, 135, 40, 22, 4, 0, nullptr, INF(発注年度)},
    {486, ROW_LABEL, L"工事番号", 30, 165, 140, 22, 0, 0, L"2"},
    {486, ROW_LABEL, L"案件番号", 30, 165, 140, 22, 0, 0, L"!2"},
    {302, ROW_EDIT, nullptr, 180, 165, 420, 22, 127, 0, nullptr, INF(工事番号)},
    {465, ROW_CHECK, L"日本語入力可", 610, 165, 120, 22},
    {487, ROW_LABEL, L"路線水系名等", 30, 195, 140, 22},
    {304, ROW_EDIT, nullptr, 180, 195, 565, 22, 128, 0, nullptr, INF(河川_路線名等)},
    {488, ROW_LABEL, L"工事名称", 30, 225, 140, 22},
    {305, ROW_EDIT, nullptr, 180, 225, 565, 22, 254, 0, nullptr, INF(工事名称)},
    {489, ROW_LABEL, L"工事分野", 30, 255, 140, 22},
    {307, ROW_EDIT, nullptr, 180, 255, 260, 22, 32, 0, nullptr, EX(工事分野)},
    {469, ROW_BUTTON, L"選択", 460, 255, 70, 22},
    {490, ROW_LABEL, L"工事業種", 30, 285, 140, 22},
    {308, ROW_EDIT, nullptr, 180, 285, 260, 22, 32, 0, nullptr, EX(工事業種)},
    {470, ROW_BUTTON, L"選択", 460, 285, 70, 22},
    {491, ROW_LABEL, L"工種・工法型式", 30, 315, 340, 22},
    {472, ROW_LIST, nullptr, 60, 355, 250, 110},
    {471, ROW_BUTTON, L"追加", 320, 440, 70, 22},
    {501, ROW_LIST, nullptr, 400, 355, 250, 110},
    {502, ROW_BUTTON, L"追加", 660, 440, 70, 22},
    {380, ROW_GUIDE, nullptr, 140, 530, 480, 60},
};

// The location fields 318 to 321 are number rows here, where the expressway page 181 has plain
// edit rows. The radio buttons must keep the consecutive ids 350 to 352, because
// LocationTabSubclassProc walks through that range to find the chosen one.
const KJWIZ_ROW kContentRows[] = {
    {485, ROW_LABEL, L"住所情報", 30, 135, 140, 22},
    {473, ROW_LIST, nullptr, 60, 165, 590, 110},
    {484, ROW_BUTTON, L"追加", 670, 253, 70, 22},
    {486, ROW_LABEL, L"工期開始日", 30, 285, 140, 22},
    {314, ROW_DATE, nullptr, 180, 285, 115, 22},  // 105 cut the last digit of the day off
    {487, ROW_LABEL, L"～", 300, 285, 40, 22},
    {488, ROW_LABEL, L"工期終了日", 350, 285, 90, 22},
    {315, ROW_DATE, nullptr, 470, 285, 115, 22},
    {489, ROW_LABEL, L"工事内容", 30, 315, 140, 22},
    {316, ROW_MULTI, nullptr, 180, 315, 565, 40, 254, 0, nullptr, EX(工事内容)},
    {490, ROW_LABEL, L"場所情報", 30, 375, 140, 22},
    {350, ROW_RADIO, L"測点", 180, 375, 70, 22, 0, ROWF_FIRST},
    {351, ROW_RADIO, L"距離標", 270, 375, 70, 22},
    {352, ROW_RADIO, L"境界座標", 360, 375, 140, 22},
    {491, ROW_LABEL, L"起点側-n/西側経度", 180, 407, 140, 22},
    {318, ROW_NUMBER, nullptr, 330, 405, 60, 22, 0, ROWF_FIRST},
    {492, ROW_LABEL, L"起点側-m/東側経度", 420, 407, 140, 22},
    {319, ROW_NUMBER, nullptr, 580, 405, 60, 22},
    {493, ROW_LABEL, L"終点側-n/北側緯度", 180, 437, 140, 22},
    {320, ROW_NUMBER, nullptr, 330, 435, 60, 22},
    {494, ROW_LABEL, L"終点側-m/南側緯度", 420, 437, 140, 22},
    {321, ROW_NUMBER, nullptr, 580, 435, 60, 22},
    {495, ROW_LABEL, L"施設名称", 30, 467, 140, 22},
    {341, ROW_EDIT, nullptr, 180, 465, 565, 22, 128, 0, nullptr, EX(施設名称)},
    {380, ROW_GUIDE_ALWAYS, nullptr, 140, 530, 480, 60},
};

// The code field 336 carries ROWF_UPPER but not ROWF_NUMERIC, so it differs from the client code
// 330 above it, which is numeric. The table has no plan columns, so a page built from it has the
// same rows under any plan flag.
const KJWIZ_ROW kPartiesRows[] = {
    {485, ROW_LABEL, L"発注者コード", 30, 135, 140, 22},
    {330, ROW_HISTORY, L"KINFO4", 180, 135, 93, 222, 0, ROWF_NUMERIC, nullptr, INF(発注者コード)},
    {484, ROW_BUTTON, L"選択", 300, 135, 70, 22},
    {486, ROW_LABEL, L"発注者-大分類", 30, 165, 140, 22},
    {332, ROW_HISTORY, L"KINFO1", 180, 165, 315, 222, 0, 0, nullptr, INF(発注者_大分類)},
    {487, ROW_LABEL, L"発注者-中分類", 30, 195, 140, 22},
    {333, ROW_HISTORY, L"KINFO2", 180, 195, 565, 222, 0, 0, nullptr, INF(発注者_中分類)},
    {488, ROW_LABEL, L"発注者-小分類", 30, 225, 140, 22},
    {334, ROW_HISTORY, L"KINFO3", 180, 225, 315, 222, 0, 0, nullptr, INF(発注者_小分類)},
    {489, ROW_LABEL, L"請負者名", 30, 255, 140, 22},
    {335, ROW_HISTORY, L"KINFO5", 180, 255, 565, 222, 0, 0, nullptr, INF(請負者名)},
    {490, ROW_LABEL, L"請負者コード", 30, 285, 140, 22},
    {336, ROW_HISTORY, L"KINFO6", 180, 285, 565, 222, 0, ROWF_UPPER, nullptr, INF(請負者コード)},
    {491, ROW_LABEL, L"予備", 30, 315, 140, 22},
    {342, ROW_MULTI, nullptr, 180, 315, 565, 62, 0, 0, nullptr, EX(予備)},
    {380, ROW_GUIDE_ALWAYS, nullptr, 140, 530, 480, 60},
};

// Pages 131 (plan flag 3) and 170 (plan flag 7): every item on one page. The number label is
// narrower than the other labels so that it stays clear of its field.
const KJWIZ_ROW kOnePageRows[] = {
    {485, ROW_LABEL, L"発注年度", 30, 135, 140, 22},
    {301, ROW_YEAR, nullptr, 180, 135, 40, 22, 4, 0, nullptr, INF(発注年度)},
    {486, ROW_LABEL, L"工事番号", 330, 135, 100, 22, 0, 0, L"!7"},
    {486, ROW_LABEL, L"案件番号", 330, 135, 100, 22, 0, 0, L"7"},
    {302, ROW_EDIT, nullptr, 440, 135, 165, 22, 0, 0, nullptr, INF(工事番号)},
    {465, ROW_CHECK, L"日本語入力可", 610, 135, 120, 22},
    {487, ROW_LABEL, L"河川-路線名等", 30, 165, 140, 22, 0, 0, L"!7"},
    {487, ROW_LABEL, L"路線水系名等", 30, 165, 140, 22, 0, 0, L"7"},
    {304, ROW_EDIT, nullptr, 180, 165, 565, 22, 128, 0, nullptr, INF(河川_路線名等)},
    {488, ROW_LABEL, L"工事名称", 30, 195, 140, 22},
    {305, ROW_EDIT, nullptr, 180, 195, 565, 22, 254, 0, nullptr, INF(工事名称)},
    {489, ROW_LABEL, L"工事箇所", 30, 225, 140, 22},
    {306, ROW_EDIT, nullptr, 180, 225, 565, 22, 128, 0, nullptr, INF(工事箇所)},
    {490, ROW_LABEL, L"工期開始日", 30, 255, 140, 22},
    {314, ROW_DATE, nullptr, 180, 255, 115, 22},
    {491, ROW_LABEL, L"～", 300, 255, 20, 22},
    {492, ROW_LABEL, L"工期終了日", 350, 255, 90, 22},
    {315, ROW_DATE, nullptr, 470, 255, 115, 22},
    {496, ROW_LABEL, L"発注者コード", 30, 285, 140, 22},
    {330, ROW_HISTORY, L"KINFO4", 180, 285, 96, 222, 8, ROWF_NUMERIC, L"!7", INF(発注者コード)},
    {330, ROW_HISTORY, L"KINFO4", 180, 285, 96, 222, 0, ROWF_NUMERIC, L"7", INF(発注者コード)},
    {484, ROW_BUTTON, L"選択", 300, 285, 70, 22},
    {493, ROW_LABEL, L"発注者-大分類", 30, 315, 140, 22},
    {332, ROW_HISTORY, L"KINFO1", 180, 315, 315, 222, 0, 0, nullptr, INF(発注者_大分類)},
    {494, ROW_LABEL, L"発注者-中分類", 30, 345, 140, 22},
    {333, ROW_HISTORY, L"KINFO2", 180, 345, 315, 222, 0, 0, nullptr, INF(発注者_中分類)},
    {495, ROW_LABEL, L"発注者-小分類", 30, 375, 140, 22},
    {334, ROW_HISTORY, L"KINFO3", 180, 375, 315, 222, 0, 0, nullptr, INF(発注者_小分類)},
    {497, ROW_LABEL, L"請負者名", 30, 405, 140, 22},
    {335, ROW_HISTORY, L"KINFO5", 180, 405, 565, 222, 0, 0, nullptr, INF(請負者名)},
    {498, ROW_LABEL, L"請負者コード", 30, 435, 140, 22},
    {336, ROW_HISTORY, L"KINFO6", 180, 435, 565, 222, 0, 0, nullptr, INF(請負者コード)},
    {499, ROW_LABEL, L"請負者備考", 30, 465, 140, 22},
    {337, ROW_MULTI, nullptr, 180, 465, 565, 40, 254, 0, nullptr, INF(請負者備考)},
    {380, ROW_GUIDE, nullptr, 140, 530, 480, 60},
};

// The content field's own window procedure, saved by AfterContentRows. There is one variable for
// the process, which is enough as long as a single content field is subclassed at a time.
WNDPROC g_contentProc;

}  // namespace

// Tab in the content field of page 161 goes on to the chosen location button instead of
// inserting a tab; Shift+Tab goes back to the end date and is passed on as well.
LRESULT CALLBACK LocationTabSubclassProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
{
    // The special Tab handling applies to these plan flags only; for others every message goes
    // straight on. The null check comes first, since the window can still receive messages when
    // there is no wizard state.
    const bool located = lpKjWiz && PfIn(lpKjWiz->nPlanFlag, L"2,6,61,8,90");
    if (msg == WM_KEYDOWN && wp == VK_TAB && located) {
        HWND f = lpKjWiz->hWnd;
        // The high bit of the key state tells that Shift is held down.
        if (GetKeyState(VK_SHIFT) & 0x8000) {
            SetFocus(GetDlgItem(f, 315));
        } else {
            // Focus goes to the checked button rather than the first one, so tabbing through
            // doesn't change the choice: with 351 checked, Tab lands on 351. When none is checked
            // the focus stays in the field and the key is still consumed.
            for (int id = 350; id <= 352; id++)
                if (IsDlgButtonChecked(f, id) == BST_CHECKED) {
                    SetFocus(GetDlgItem(f, id));
                    break;
                }
            // Ending here keeps the key press from the edit control, but the WM_CHAR that goes
            // with it is a separate message and still arrives, hence the second check below.
            return 0;
        }
    }
    // The tab character itself never goes into the content.
    if (msg == WM_CHAR && wp == L'\t' && located) return 0;
    // Must go through the saved procedure, which does the actual editing and drawing of the field.
    return CallWindowProcW(g_contentProc, hwnd, msg, wp, lp);
}

namespace {

// Finishes page 161 after its rows are built: sets up the location fields, then puts the Tab
// handling in front of the content field. Both steps need the controls to exist, so it runs as the
// builder's callback.
void AfterContentRows(int pf)
{
    ShowWizLocationFields(161, pf);
    // When control 316 isn't there the subclassing is skipped and the rest of the page stays
    // usable.
    if (HWND c = GetDlgItem(lpKjWiz->hWnd, 316)) {
        WNDPROC old = (WNDPROC)SetWindowLongPtrW(c, GWLP_WNDPROC, (LONG_PTR)LocationTabSubclassProc);
        // If the field is already subclassed, the old procedure is LocationTabSubclassProc itself.
        // Saving that would make it call itself without end, so the earlier saved procedure is
        // kept.
        if (old != LocationTabSubclassProc) g_contentProc = old;
    }
}

}  // namespace

int CreateOldWorksBasicPage(int pf) { return BuildWizPage(121, kBasicRows, (int)std::size(kBasicRows), pf, 302); }
int CreateOldWorksContentPage(int pf)
{
    // The callback names page 161 on its own, so a change of the number here has to be made there
    // too.
    return BuildWizPage(161, kContentRows, (int)std::size(kContentRows), pf, 473, AfterContentRows);
}
// Takes the page number as a parameter and isn't local to this file, so the same rows can serve
// other pages; page 122 is the one built here.
int BuildOldWorksPartiesPage(int page, int pf)
{
    return BuildWizPage(page, kPartiesRows, (int)std::size(kPartiesRows), pf, 330);
}
int CreateOldWorksPartiesPage(int pf) { return BuildOldWorksPartiesPage(122, pf); }
// Plan flag 3 falls on the "!7" side of each pair, so it gets the labels 工事番号 and 河川-路線名等 and a
// limit of 8 on the client code 330.
int CreatePhotoStdWorksPage(int pf) { return BuildWizPage(131, kOnePageRows, (int)std::size(kOnePageRows), pf, 301); }
// The same table under plan flag 7 yields 案件番号, 路線水系名等 and a 0 in place of that 8. An edit to a
// row without a plan column changes both pages.
int CreateMaffPhotoWorksPage(int pf) { return BuildWizPage(170, kOnePageRows, (int)std::size(kOnePageRows), pf, 301); }
