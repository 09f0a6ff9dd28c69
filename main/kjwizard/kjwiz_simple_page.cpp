// The simple works page (140 and 190): the few items of the building-works photo standards and
// the general works without electronic delivery, kept in the slots hSimpleWorks.
#include "main/kjwizard/kjwiz_design.h"
#include "main/kjwizard/kjwiz_input_page.h"
#include "main/kjwizard/kjwiz_pages.h"
#include "main/kjwizard/kjwiz_record.h"
#include "main/kjwizard/kjwiz_state.h"
#include "main/kjwizard/kjwiz_texts.h"
#include "main/kjwizard/kjwiz_validate.h"
#include "main/startup/globals.h"
#include <iterator>

namespace {

#define INF(f) WIZ_FIELD(KjWizZedirInf.f)

constexpr const wchar_t *kFree = L"9,76";    // letters allowed in the codes
constexpr const wchar_t *kDigits = L"!9,76";

// The labels take the ids 485 to 494 so that the slot list can find them; the Part gives them none.
const KJWIZ_ROW kRows[] = {
    {485, ROW_LABEL, L"年度", 30, 135, 140, 22},
    {301, ROW_YEAR, nullptr, 180, 135, 40, 22, 4, 0, nullptr, INF(発注年度)},
    {486, ROW_LABEL, L"工事番号", 30, 165, 140, 22},
    {302, ROW_EDIT, nullptr, 180, 165, 565, 22, 127, ROWF_NUMERIC, kDigits, INF(工事番号)},
    {302, ROW_EDIT, nullptr, 180, 165, 565, 22, 127, 0, kFree, INF(工事番号)},
    {487, ROW_LABEL, L"工事名称", 30, 195, 140, 22},
    {305, ROW_EDIT, nullptr, 180, 195, 565, 22, 254, 0, nullptr, INF(工事名称)},
    {488, ROW_LABEL, L"工期開始日", 30, 225, 140, 22},
    {314, ROW_DATE, nullptr, 180, 225, 115, 22},  // 100 cut the last digit of the day off
    {489, ROW_LABEL, L"～", 310, 225, 20, 22},
    {490, ROW_LABEL, L"工期終了日", 350, 225, 90, 22},
    {315, ROW_DATE, nullptr, 450, 225, 115, 22},
    {491, ROW_LABEL, L"発注者コード", 30, 255, 140, 22},
    {330, ROW_HISTORY, L"KINF21", 180, 255, 93, 222, 0, ROWF_NUMERIC, kDigits, INF(発注者コード)},
    {330, ROW_HISTORY, L"KINF21", 180, 255, 93, 222, 0, 0, kFree, INF(発注者コード)},
    {492, ROW_LABEL, L"発注者名称", 30, 285, 140, 22},
    {331, ROW_HISTORY, L"KINF22", 180, 285, 565, 222, 0, 0, nullptr, INF(発注者名称)},
    {493, ROW_LABEL, L"受注者コード", 30, 315, 140, 22, 0, 0, L"31"},
    {493, ROW_LABEL, L"請負者コード", 30, 315, 140, 22, 0, 0, L"!31"},
    {336, ROW_HISTORY, L"KINFO6", 180, 315, 565, 222, 0, ROWF_NUMERIC, kDigits, INF(請負者コード)},
    {336, ROW_HISTORY, L"KINFO6", 180, 315, 565, 222, 0, 0, kFree, INF(請負者コード)},
    {494, ROW_LABEL, L"受注者名称", 30, 345, 140, 22, 0, 0, L"31"},
    {494, ROW_LABEL, L"請負者名称", 30, 345, 140, 22, 0, 0, L"!31"},
    {335, ROW_HISTORY, L"KINFO5", 180, 345, 565, 222, 254, 0, nullptr, INF(請負者名)},
    {380, ROW_GUIDE, nullptr, 140, 530, 480, 60},
};

// The slot order of the simple works page.
const int kSlotIds[19] = {485, 301, 486, 302, 487, 305, 488, 314, 489, 490, 315,
                          491, 330, 492, 331, 493, 336, 494, 335};

struct PAGE140_TITLE {
    int nPlanFlag;
    UINT uTitle, uSubTitle;
    const wchar_t *pszPicture;
};
const PAGE140_TITLE kTitles[] = {{4, 33008, 34210, L"KJWIZSTDBMP"},
                                 {31, 33008, 34227, L"KJWIZSTDBMP"},
                                 {76, 33042, 33003, L"KJWIZSTDBMP"},
                                 {9, 33998, 33003, L"WIZINPUTBMP"}};

}  // namespace

int CreateSimpleWorksPage(int pf)
{
    KJWIZ_STATE *s = lpKjWiz;
    if (s->nPageId == 140)
        for (const PAGE140_TITLE &t : kTitles)
            if (t.nPlanFlag == pf) {
                wcsncpy(s->szTitle, KjWizText(t.uTitle), 127);
                wcsncpy(s->szSubTitle, KjWizText(t.uSubTitle), 511);
                SetWizPagePicture(t.pszPicture);
            }
    int ok = BuildWizRows(kRows, (int)std::size(kRows), pf);
    for (int i = 0; i < 19; i++) s->hSimpleWorks[i] = GetDlgItem(s->hWnd, kSlotIds[i]);
    if (!ok) return 0;
    EnableSimpleWorksCtrls();
    if (!g.bks.bBrowsing && !g.bViewer)
        if (HWND c = GetDlgItem(s->hWnd, 302)) SetFocus(c);
    InvalidateRect(s->hWnd, nullptr, FALSE);
    return 1;
}

void EnableSimpleWorksCtrls()
{
    bool off = g.bks.bBrowsing || g.bViewer;
    for (HWND h : lpKjWiz->hSimpleWorks)
        if (h) EnableWindow(h, !off);
}

void DestroySimpleWorksPage()
{
    KJWIZ_STATE *s = lpKjWiz;
    for (HWND &h : s->hSimpleWorks) {
        if (h && IsWindow(h)) DestroyWindow(h);
        h = nullptr;
    }
    if (s->hGuideEdit) {
        DestroyWindow(s->hGuideEdit);
        s->hGuideEdit = nullptr;
    }
}
