// The registration wizard's frame on its first page and on the edition pages, as pictures.
#include "shared/testing/screens.h"
#include "main/kjwizard/kjwiz_pages.h"
#include "main/kjwizard/kjwiz_state.h"
#include "main/startup/globals.h"
#include "platform/Corvell/corvell.h"
#include <cstdio>

namespace {

int failures;

void Save(const wchar_t *name)
{
    if (!orvtest::SaveWindowPng(lpKjWiz->hWnd, name)) {
        fwprintf(stderr, L"kjwizard_screens: %ls not saved\n", name);
        failures++;
    }
}

void PickTileAndGoOn(int nTile)
{
    const RECT &r = lpKjWiz->tiles[nTile].rc;
    SendMessageW(lpKjWiz->hWnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2));
    SendMessageW(lpKjWiz->hWnd, WM_COMMAND, MAKEWPARAM(IDC_KJWIZ_NEXT, BN_CLICKED), 0);
}

void Back() { SendMessageW(lpKjWiz->hWnd, WM_COMMAND, MAKEWPARAM(IDC_KJWIZ_BACK, BN_CLICKED), 0); }

}  // namespace

int wmain()
{
    g.nDpi = 96;
    g.bDataWritable = 1;
    nKjWizPlanFlag = 0;
    lpKjWiz = (KJWIZ_STATE *)AllocPtr(sizeof(KJWIZ_STATE));
    static const COLORREF std[4] = {RGB(251, 223, 15), RGB(1, 220, 2), RGB(12, 220, 248), RGB(244, 115, 121)};
    for (int i = 0; i < 4; i++) lpKjWiz->hbrStd[i] = CreateSolidBrush(std[i]);
    lpKjWiz->hbrWhite = CreateSolidBrush(RGB(255, 255, 255));
    if (!CreateKjWizFrame(nullptr)) {
        fwprintf(stderr, L"kjwizard_screens: no frame\n");
        return 1;
    }
    orvtest::PumpFor(300);
    Save(L"kjwizard_first_page");
    PickTileAndGoOn(1);
    Save(L"kjwizard_mlit_design_edition");
    Back();
    PickTileAndGoOn(7);
    Save(L"kjwizard_maff_design_edition");
    Back();
    PickTileAndGoOn(8);
    Save(L"kjwizard_maff_works_edition");
    Back();
    PickTileAndGoOn(13);
    Save(L"kjwizard_nexco_edition");
    CloseKjWizFrame(lpKjWiz->hWnd);
    FreePtr(&lpKjWiz);
    return failures ? 1 : 0;
}
