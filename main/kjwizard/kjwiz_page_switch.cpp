// The page table and the switch between pages.
#include "main/kjwizard/kjwiz_design.h"
#include "main/kjwizard/kjwiz_pages.h"
#include "main/kjwizard/kjwiz_state.h"
#include "main/kjwizard/kjwiz_texts.h"
#include "main/startup/globals.h"
#include "platform/Corvell/corvell.h"
#include "shared/caldrix/records_util.h"
#include <cwchar>

namespace {

const KJWIZ_PAGE kPages[] = {
    {101, CreateStandardSelectPage, 33000, 33001, nullptr, nullptr},
    {110, CreateMlitDesignEditionPage, 33002, 33194, L"WIZINPUTBMP", DestroyMlitDesignEditionPage},
    {111, CreateOldDesignBasicPage, 0, 0, nullptr, nullptr},
    {112, CreateOldDesignLocationPage, 0, 0, nullptr, nullptr},
    {113, CreateDesignBasicPage, 0, 0, nullptr, nullptr},
    {114, CreateDesignContentPage, 0, 0, nullptr, nullptr},
    {115, CreateDesignPartiesPage, 0, 0, nullptr, nullptr},
    {116, CreateMechDesignBasicPage, 0, 0, nullptr, nullptr},
    {117, CreateMechDesignLocationPage, 0, 0, nullptr, nullptr},
    {118, CreateMechDesignContentPage, 0, 0, nullptr, nullptr},
    {119, CreateMechDesignPartiesPage, 0, 0, nullptr, nullptr},
    {120, CreateMlitWorksEditionPage, 33004, 33194, L"WIZINPUTBMP", DestroyMlitWorksEditionPage},
    {121, CreateOldWorksBasicPage, 0, 0, nullptr, nullptr},
    {122, CreateOldWorksPartiesPage, 0, 0, nullptr, nullptr},
    {123, CreateWorksBasicPage, 0, 0, nullptr, nullptr},
    {124, CreateWorksContentPage, 0, 0, nullptr, nullptr},
    {125, CreateWorksPartiesPage, 0, 0, nullptr, nullptr},
    {126, CreateMechWorksBasicPage, 0, 0, nullptr, nullptr},
    {127, CreateMechWorksLocationPage, 0, 0, nullptr, nullptr},
    {128, CreateMechWorksContentPage, 0, 0, nullptr, nullptr},
    {129, CreateMechWorksPartiesPage, 0, 0, nullptr, nullptr},
    {131, CreatePhotoStdWorksPage, 0, 0, nullptr, nullptr},
    {132, CreateMetroWorksBasicPage, 0, 0, nullptr, nullptr},
    {133, CreateMetroWorksContentPage, 0, 0, nullptr, nullptr},
    {134, CreateMetroWorksLocationPage, 0, 0, nullptr, nullptr},
    {135, CreateMetroWorksPartiesPage, 0, 0, nullptr, nullptr},
    {140, CreateSimpleWorksPage, 0, 0, L"KJWIZSTDBMP", DestroySimpleWorksPage},
    {150, CreateMaffDesignEditionPage, 33010, 33194, L"KJWIZSTDBMP", DestroyMaffDesignEditionPage},
    {151, CreateOldDesignFieldsPage, 0, 0, nullptr, nullptr},
    {152, CreateDesignLocationPage, 0, 0, nullptr, nullptr},
    {160, CreateMaffWorksEditionPage, 33012, 33194, L"KJWIZSTDBMP", DestroyMaffWorksEditionPage},
    {161, CreateOldWorksContentPage, 0, 0, nullptr, nullptr},
    {162, CreateWorksLocationPage, 0, 0, nullptr, nullptr},
    {170, CreateMaffPhotoWorksPage, 0, 0, nullptr, nullptr},
    {180, CreateNexcoWorksBasicPage, 0, 0, nullptr, nullptr},
    {181, CreateNexcoWorksContentPage, 0, 0, nullptr, nullptr},
    {182, CreateNexcoWorksPartiesPage, 0, 0, nullptr, nullptr},
    {189, CreateNexcoEditionPage, 33016, 33194, L"WIZINPUTBMP", DestroyNexcoEditionPage},
    {190, CreateSimpleWorksPage, 33998, 33003, L"WIZINPUTBMP", DestroySimpleWorksPage},
    {191, CreateMetroEditionPage, 33020, 34216, L"WIZINPUTBMP", nullptr},
    {200, CreatePhotoSortInfoPage, 33021, 0, L"WIZINPUTBMP", DestroyPhotoSortInfoPage},
    {250, CreateFolderSelectPage, 33029, 0, L"WIZINPUTBMP", DestroyFolderSelectPage, ShowFolderSelectPage},
    {260, CreateFinishPage, 33031, 0, L"WIZINPUTBMP", DestroyFinishPageCtrls},
    {390, CreateMetroDesignBasicPage, 0, 0, nullptr, nullptr},
    {391, CreateMetroDesignContentPage, 0, 0, nullptr, nullptr},
    {392, CreateMetroDesignLocationPage, 0, 0, nullptr, nullptr},
    {393, CreateMetroDesignPartiesPage, 0, 0, nullptr, nullptr},
};

bool InRange(int v, int lo, int hi) { return v >= lo && v <= hi; }

bool IsFirstInputPage(int p)
{
    static const int first[] = {111, 113, 116, 121, 123, 126, 131, 132, 140, 170, 180, 190, 390};
    for (int f : first)
        if (f == p) return true;
    return false;
}

bool TecrisHiddenForPlan(int f)
{
    static const int maff[] = {5, 15, 51, 70, 71, 72, 80, 82, 83};
    for (int m : maff)
        if (m == f) return true;
    return false;
}

}  // namespace

const KJWIZ_PAGE *FindKjWizPage(int nPageId)
{
    for (const KJWIZ_PAGE &p : kPages)
        if (p.nPageId == nPageId) return &p;
    return nullptr;
}

int ShowKjWizPage(int P)
{
    KJWIZ_STATE *s = lpKjWiz;
    if (!s || P == s->nPageId) return 0;
    if (s->nPageId < P) DestroyStandardSelectPage();
    if (s->pPageDib) FreePtr(&s->pPageDib);
    for (HWND &h : s->hComboEdits) h = (HWND)(INT_PTR)-1;

    if (s->hBackBtn && s->hWnd) {
        RECT rc;
        GetClientRect(s->hWnd, &rc);
        // One state of the Back picture (70 x 32 without one).
        int bw = 70, bh = 96;
        if (s->pBackDib) GetDibSize(s->pBackDib, &bw, &bh);
        int w = KjWizScale(bw), h3 = KjWizScale(bh / 3);
        int y = rc.bottom - KjWizScale(8) - h3;
        MoveWindow(s->hBackBtn, rc.right - KjWizScale(8) - 2 * w - KjWizScale(32), y, w, h3, FALSE);
        MoveWindow(s->hNextBtn, rc.right - KjWizScale(8) - w, y, w, h3, FALSE);
        if (P == 101 || (bKjWizEditBks && IsFirstInputPage(P))) MoveWindow(s->hBackBtn, 0, 0, 0, 0, TRUE);
    }
    if (s->hTecrisBtn && s->hCorinsBtn) {
        // A bookshelf that is only browsed takes no imported record either.
        bool hideAll = g.bViewer || g.bks.bBrowsing;
        bool tecris = !hideAll && (InRange(P, 111, 119) || P == 151 || P == 152 || InRange(P, 390, 393)) &&
                      !TecrisHiddenForPlan(s->nPlanFlag);
        bool corins = !hideAll && (InRange(P, 121, 129) || InRange(P, 131, 135) || P == 161 || P == 162 ||
                                   P == 170 || InRange(P, 180, 182));
        ShowWindow(s->hTecrisBtn, tecris ? SW_SHOWNA : SW_HIDE);
        ShowWindow(s->hCorinsBtn, corins ? SW_SHOWNA : SW_HIDE);
    }
    s->pShownDib = nullptr;
    for (KJWIZ_TILE &t : s->tiles) t.bVisible = 0;
    s->nPageId = P;
    s->szTitle[0] = 0;
    s->szSubTitle[0] = 0;

    const KJWIZ_PAGE *page = FindKjWizPage(P);
    if (page) {
        if (page->uTitle) wcsncpy(s->szTitle, KjWizText(page->uTitle), 127);
        if (page->uSubTitle) wcsncpy(s->szSubTitle, KjWizText(page->uSubTitle), 511);
        if (page->uTitle && page->pszPicture) SetWizPagePicture(page->pszPicture);
        if (page->pfnBuild) page->pfnBuild(s->nPlanFlag);
        if (page->pfnBuild && page->pfnShow) page->pfnShow(SW_SHOW);
        if (P == 101) {
            KMInitKojiInfo();
            bKjWizJapanese = 0;
        }
    }
    if (s->hWnd) {
        InvalidateRect(s->hWnd, nullptr, FALSE);
        if (s->hBackBtn) {
            InvalidateRect(s->hNextBtn, nullptr, FALSE);
            InvalidateRect(s->hBackBtn, nullptr, FALSE);
            InvalidateRect(s->hCorinsBtn, nullptr, FALSE);
            InvalidateRect(s->hTecrisBtn, nullptr, FALSE);
        }
    }
    return 1;
}
