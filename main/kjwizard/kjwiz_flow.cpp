// Next and Back: which page follows which, when pages are checked and when the wizard finishes.
#include "main/kjwizard/kjwiz_finish.h"
#include "main/kjwizard/kjwiz_guide.h"
#include "main/kjwizard/kjwiz_input_page.h"
#include "main/kjwizard/kjwiz_pages.h"
#include "main/kjwizard/kjwiz_record.h"
#include "main/kjwizard/kjwiz_state.h"
#include "main/kjwizard/kjwiz_validate.h"
#include "main/startup/globals.h"
#include "main/startup/paths.h"
#include "shared/editions/editions.h"
#include <commctrl.h>
#include <cwchar>
#include <string>

namespace {

const int kChains[][4] = {
    {111, 151, 112}, {113, 114, 152, 115}, {116, 118, 117, 119}, {121, 161, 122}, {123, 124, 162, 125},
    {126, 128, 127, 129}, {132, 133, 134, 135}, {390, 391, 392, 393}, {180, 181, 182},
};

// The edition-choice pages: the issuer and kind of work whose editions a page offers, and the
// edition it takes when the bookshelf's is not among them.
struct EDITION_ROUTE {
    int nPage;
    DeliveryIssuer issuer;
    uint32_t work;
    int nDefault;
};
const EDITION_ROUTE kRoutes[] = {
    {110, DeliveryIssuer::Mlit, kGroupDesign, 511},  {120, DeliveryIssuer::Mlit, kGroupConstruction, 561},
    {150, DeliveryIssuer::Maff, kGroupDesign, 80},   {160, DeliveryIssuer::Maff, kGroupConstruction, 81},
    {189, DeliveryIssuer::Jh, 0, 802},               {191, DeliveryIssuer::Metro, 0, 304},
};

bool IsOneOf(int v, std::initializer_list<int> l)
{
    for (int x : l)
        if (x == v) return true;
    return false;
}

bool IsFirstInput(int p) { return IsOneOf(p, {111, 113, 116, 121, 123, 126, 131, 132, 140, 170, 180, 190, 390}); }
bool IsLastInput(int p) { return IsOneOf(p, {112, 115, 119, 122, 125, 129, 131, 135, 140, 170, 182, 190, 393}); }
bool DateCheckFirst(int p) { return IsOneOf(p, {111, 114, 118, 391, 124, 128, 133, 161, 181}); }
bool DateCheckAfter(int p) { return IsOneOf(p, {131, 140, 170, 190}); }

const EDITION_ROUTE *Route(int page)
{
    for (const EDITION_ROUTE &r : kRoutes)
        if (r.nPage == page) return &r;
    return nullptr;
}

// The dates of the two pickers into the record; 0 (after the message) when the end is first.
int CheckWizDates(int page)
{
    HWND frame = lpKjWiz->hWnd;
    SYSTEMTIME a = {}, b = {};
    HWND s = GetDlgItem(frame, 314), e = GetDlgItem(frame, 315);
    if (!s || !e) return 1;
    if (SendMessageW(s, DTM_GETSYSTEMTIME, 0, (LPARAM)&a) != GDT_VALID) GetLocalTime(&a);
    if (SendMessageW(e, DTM_GETSYSTEMTIME, 0, (LPARAM)&b) != GDT_VALID) GetLocalTime(&b);
    bool design = IsOneOf(page, {111, 114, 118, 391});
    // A stored date the picker could not show (no day of the calendar) stays as it is until the
    // user picks one; the page does not go on while it shows a date it would not store.
    const struct {
        HWND picker;
        const wchar_t *name, *stored;
    } kept[2] = {{s, design ? L"履行期間-着手" : L"工期開始日", KjWizZedirInf.工期開始日},
                 {e, design ? L"履行期間-完了" : L"工期終了日", KjWizZedirInf.工期終了日}};
    for (const auto &k : kept)
        if (IsWindowEnabled(k.picker) && WizDateKeepsStored(k.picker)) {
            WizReject(frame, L"%lsに記録されている「%ls」は正しい日付ではありません。日付を選んでください。", k.name, k.stored);
            SetFocus(k.picker);
            return 0;
        }
    if (!WizDateKeepsStored(s)) _snwprintf(KjWizZedirInf.工期開始日, 11, L"%4u%02u%02u", a.wYear, a.wMonth, a.wDay);
    if (!WizDateKeepsStored(e)) _snwprintf(KjWizZedirInf.工期終了日, 11, L"%4u%02u%02u", b.wYear, b.wMonth, b.wDay);
    // A kept date that is no number of eight digits cannot be told to be before the other.
    auto eightDigits = [](const wchar_t *d) { return wcslen(d) == 8 && wcsspn(d, L"0123456789") == 8; };
    if (!eightDigits(KjWizZedirInf.工期開始日) || !eightDigits(KjWizZedirInf.工期終了日)) return 1;
    if (_wtoi(KjWizZedirInf.工期終了日) >= _wtoi(KjWizZedirInf.工期開始日)) return 1;
    WizReject(frame, L"%ls", design ? L"履行期間-完了は履行期間-着手より前の日付は指定できません。"
                                     : L"工期終了日は工期開始日より前の日付は指定できません。");
    return 0;
}

int ValidateShown(int page)
{
    const KJWIZ_PAGE_CTRLS *c = GetWizPageCtrls(page);
    if (!c) return 1;
    return ValidateWizPage(lpKjWiz->hWnd, c->pIds, c->nCount, page, lpKjWiz->nPlanFlag);
}

void DestroyShown(int page)
{
    const KJWIZ_PAGE *p = FindKjWizPage(page);
    if (p && p->pfnDestroy) p->pfnDestroy();
    else DestroyWizPageById(page);
}

// The issuing body changed since the last visit of page 101: earlier entries go. The hierarchy
// files go only from the folder made for this run's new bookshelf: for a stored bookshelf the
// folder is still that of the last bookshelf made, whose files are the user's.
void DiscardEntries()
{
    szKjWizFolder[0] = 0;
    std::wstring dir = bKjWizEditBks ? L"" : szKjWizNewBksDir;
    if (!dir.empty()) {
        DeleteFileW((dir + L"\\ZEVEZEDARAZ.MDB").c_str());
        DeleteFileW((dir + L"\\new.dat").c_str());
    }
    ClearKojiRecord();
}

}  // namespace

int KjWizChainNext(int page)
{
    for (const auto &c : kChains)
        for (int i = 0; i < 3; i++)
            if (c[i] == page) return c[i + 1];
    return 0;
}

int KjWizChainPrev(int page)
{
    for (const auto &c : kChains)
        for (int i = 1; i < 4; i++)
            if (c[i] == page) return c[i - 1];
    return 0;
}

int KjWizLastPage(int pf)
{
    if (pf == 9) return 190;
    int p = KjWizFirstPage(pf);
    if (!p || p == 101) return 0;
    while (KjWizChainNext(p)) p = KjWizChainNext(p);
    return p;
}

int KjWizNextPage()
{
    KJWIZ_STATE *s = lpKjWiz;
    int P = s->nPageId;
    CreateGuidString(szKojiGuid);
    if (P == 101) {
        int next = 0;
        int plan = KjWizKindPlan(s->nStdKind, &next);
        if (!plan) return 1;
        if (s->nStdKind != nKjWizPrevKind) DiscardEntries();
        nKjWizPrevKind = s->nStdKind;
        s->nPlanFlag = plan;
        ShowKjWizPage(next);
        return 1;
    }
    if (const EDITION_ROUTE *r = Route(P)) {
        if (P == 191) DestroyWizPageById(191);
        else DestroyShown(P);
        if (!WizardChoiceOffers(r->issuer, r->work, s->nPlanFlag)) s->nPlanFlag = r->nDefault;
        nKjWizPlanFlag = s->nPlanFlag;
        ShowKjWizPage(KjWizFirstPage(s->nPlanFlag));
        return 1;
    }
    if (P == 250) {
        DestroyFolderSelectPage();
        ShowKjWizPage(200);
        return 1;
    }
    if (P == 200) {
        DestroyPhotoSortInfoPage();
        // The finish page takes no typing: the input method the hierarchy program may have left
        // open is closed.
        SetImeOpen(s->hWnd, 0);
        ShowKjWizPage(260);
        return 1;
    }
    if (P == 260) return FinishNewBookshelf(s->nPlanFlag);
    if (!GetWizPageCtrls(P)) return 1;
    if (P == 190 && g.bViewer && szKjWizNameCopy[0]) {
        CloseKjWiz(s->hWnd);
        return 0;
    }
    if (IsLastInput(P) && bKjWizEditBks && g.bViewer) {
        CloseKjWiz(s->hWnd);
        return 0;
    }
    if (IsFirstInput(P) && !szKjWizNameCopy[0]) return 1;
    if (DateCheckFirst(P) && !CheckWizDates(P)) return 0;
    if (!ValidateShown(P)) return 1;
    if (DateCheckAfter(P) && !CheckWizDates(P)) return 0;
    if (!IsLastInput(P)) {
        DestroyWizPageById(P);
        ShowKjWizPage(KjWizChainNext(P));
        return 1;
    }
    if (bKjWizEditBks) return FinishStoredBookshelf(P, s->nPlanFlag);
    if (P == 190) s->nPlanFlag = 9;
    // The one page of the simple editions keeps its histories before the folder page.
    if (P == 140 || P == 190) PushHistoriesOf(P);
    DestroyShown(P);
    ShowKjWizPage(250);
    return 1;
}

void KjWizNext() { KjWizNextPage(); }

void KjWizBack()
{
    KJWIZ_STATE *s = lpKjWiz;
    int P = s->nPageId, pf = s->nPlanFlag;
    if (IsOneOf(P, {110, 120, 150, 160, 189, 191})) {
        nKjWizPrevKind = s->nStdKind;
        if (P == 191) DestroyWizPageById(191);
        else DestroyShown(P);
        ShowKjWizPage(101);
        return;
    }
    if (P == 250) {
        int last = KjWizLastPage(pf);
        if (!last) return;
        DestroyFolderSelectPage();
        ShowKjWizPage(last);
        return;
    }
    if (P == 200) {
        DestroyPhotoSortInfoPage();
        ShowKjWizPage(250);
        return;
    }
    if (P == 260) {
        DestroyFinishPageCtrls();
        ShowKjWizPage(200);
        return;
    }
    if (!GetWizPageCtrls(P)) return;
    int prev = KjWizChainPrev(P);
    if (!prev) {
        if (P == 390 && !PfIn(pf, PlanSet(kGroupMetroDesign))) return;
        if (P == 190 && bKjWizEditBks) {
            CloseKjWiz(s->hWnd);
            return;
        }
        switch (P) {
        case 111: prev = pf == 1 ? 110 : 150; break;
        case 113: prev = PfIn(pf, PlanSet(L"11,12,14,16-19", kGroupDesign2016)) ? 110 : 150; break;
        case 116: prev = pf == 13 ? 110 : 150; break;
        case 121: prev = pf == 2 ? 120 : 160; break;
        case 123: prev = PfIn(pf, L"21,22,24-27,29,30,561,571,581") ? 120 : 160; break;
        case 126: prev = pf == 23 ? 120 : 160; break;
        case 132: prev = 191; break;
        case 180: prev = 189; break;
        case 390: prev = 191; break;
        default: prev = 101; break;
        }
        nKjWizPrevKind = s->nStdKind;
    }
    ValidateShown(P);
    DestroyShown(P);
    ShowKjWizPage(prev);
}
