// Entry of the construction registration wizard, its run record and modal loop.
#include "main/entry/balloon_help.h"
#include "main/entry/modal_loop.h"
#include "main/kjwizard/kjwiz_design.h"
#include "main/kjwizard/kjwiz_pages.h"
#include "main/kjwizard/kjwiz_state.h"
#include "main/startup/globals.h"
#include "main/startup/modal.h"
#include "platform/Corvell/corvell.h"
#include "shared/caldrix/records_util.h"
#include "shared/editions/editions.h"
#include <cwchar>

int CreateKjWizFrameWindow(HWND owner);

KJWIZ_STATE *lpKjWiz;
int nKjWizPlanFlag;
int bKjWizEditBks;
int nKjWizBks = -1;
wchar_t szKjWizBksDir[MAX_PATH];
wchar_t szKjWizBksProf[MAX_PATH];
wchar_t szKjWizNewBksDir[MAX_PATH];
wchar_t szKjWizFolder[MAX_PATH];
int bKjWizNoCancel;
int bKjWizBlackboard;
int bKjWizFinished;
int bKjWizJapanese;
int nKjWizPrevKind = -1;

namespace {

void DeleteBrushes(KJWIZ_STATE *s)
{
    for (HBRUSH &b : s->hbrStd) {
        if (b) DeleteObject(b);
        b = nullptr;
    }
    HBRUSH *others[] = {&s->hbrWhite, &s->hbrFieldMark, &s->hbrFieldMark2};
    for (HBRUSH *b : others) {
        if (*b) DeleteObject(*b);
        *b = nullptr;
    }
}

}  // namespace

int KjWizFirstPage(int f)
{
    // No standard chosen yet: the issuing-body page.
    return f == 0 ? 101 : WizardFirstPageOf(f);
}

int RunKjWizForNewBookshelf(HWND owner, const wchar_t *pszFolder, int bNoCancel)
{
    nKjWizPlanFlag = 0;
    bKjWizNoCancel = bNoCancel;
    wcsncpy(szKjWizNewBksDir, pszFolder ? pszFolder : L"", MAX_PATH - 1);
    szKjWizNewBksDir[MAX_PATH - 1] = 0;
    bKjWizEditBks = 0;
    nKjWizBks = -1;
    KMInitKojiInfo();
    bKjWizBlackboard = 0;
    nKjWizPrevKind = -1;
    return RunKjWiz(owner);
}

int RunKjWiz(HWND owner)
{
    if (!g.bViewer && (g.bSlideAutoPlay || !g.bDataWritable)) {
        if (lpKjWiz) FreePtr(&lpKjWiz);
        return 0;
    }
    // Only the finish step reports a finished wizard; a run that is closed in any other way yields 0.
    bKjWizFinished = 0;
    if (!lpKjWiz) lpKjWiz = (KJWIZ_STATE *)AllocPtr(sizeof(KJWIZ_STATE));
    if (!lpKjWiz) return 0;
    KJWIZ_STATE *s = lpKjWiz;
    static const COLORREF std[4] = {RGB(251, 223, 15), RGB(1, 220, 2), RGB(12, 220, 248), RGB(244, 115, 121)};
    for (int i = 0; i < 4; i++) s->hbrStd[i] = CreateSolidBrush(std[i]);
    s->hbrWhite = CreateSolidBrush(RGB(255, 255, 255));
    s->hbrFieldMark = CreateSolidBrush(RGB(255, 208, 208));
    s->hbrFieldMark2 = CreateSolidBrush(RGB(255, 255, 192));
    if (!CreateKjWizFrame(owner)) {
        DeleteBrushes(s);
        FreePtr(&lpKjWiz);
        return 0;
    }
    BeginModal();
    // Esc never reaches the pages nor closes the wizard; Tab and the arrow keys move among the
    // page controls.
    ModalLoopHooks hooks;
    hooks.filter = [](MSG &msg) { return msg.message == WM_KEYDOWN && msg.wParam == VK_ESCAPE; };
    hooks.dialog = lpKjWiz->hWnd;
    const ModalLoopEnd end = RunModalLoop(lpKjWiz->hWnd, hooks);
    // The program is ending: the wizard goes with it (nothing of the open page is taken).
    if (lpKjWiz->hWnd && IsWindow(lpKjWiz->hWnd)) DestroyWindow(lpKjWiz->hWnd);
    FreeKjWizResource();
    DeleteBrushes(lpKjWiz);
    FreePtr(&lpKjWiz);
    EndModal(owner);
    if (owner) InvalidateRect(owner, nullptr, FALSE);
    HWND focus = GetFocus();
    if (focus && focus != owner) InvalidateRect(focus, nullptr, FALSE);
    RepostQuit(end);
    return bKjWizFinished;
}

int CreateKjWizFrame(HWND owner)
{
    // Without its design pack the wizard does not open.
    if (!lpKjWiz->hResModule) lpKjWiz->hResModule = LoadKjWizResource();
    if (!lpKjWiz->hResModule) return 0;
    if (!CreateKjWizFrameWindow(owner)) {
        FreeKjWizResource();
        return 0;
    }
    lpKjWiz->nStdKind = 1;
    lpKjWiz->nPageId = 0;
    lpKjWiz->nPlanFlag = nKjWizPlanFlag;
    if (nKjWizPlanFlag == 0) szKjWizFolder[0] = 0;
    int first = KjWizFirstPage(nKjWizPlanFlag);
    if (first) ShowKjWizPage(first);
    g.bWizardOpen = 1;
    return 1;
}

void FreeKjWizResource()
{
    if (lpKjWiz) {
        FreeKjWizFramePictures();
        if (lpKjWiz->hResModule) FreeLibrary(lpKjWiz->hResModule);
        lpKjWiz->hResModule = nullptr;
    }
    g.bWizardOpen = 0;
}

int IsKjWizWindow(HWND hwnd)
{
    wchar_t cls[257];
    for (int i = 0; i < 2 && hwnd; i++) {
        if (GetClassNameW(hwnd, cls, 257) && wcsncmp(cls, L"TAVR_KWWIZ_", 11) == 0) return 1;
        hwnd = GetParent(hwnd);
    }
    return 0;
}
