#include "main/startup/colour_dialog.h"
#include <commdlg.h>

BOOL ChooseColourFromWhite(HWND owner, COLORREF *pcr, BOOL bFullOpen)
{
    if (!pcr) return FALSE;
    COLORREF custom[16];
    for (COLORREF &c : custom) c = RGB(255, 255, 255);
    CHOOSECOLORW cc = {sizeof cc};
    cc.hwndOwner = owner;
    cc.rgbResult = *pcr;
    cc.lpCustColors = custom;
    cc.Flags = CC_RGBINIT | (bFullOpen ? CC_FULLOPEN : 0);
    if (!ChooseColorW(&cc)) return FALSE;
    *pcr = cc.rgbResult;
    return TRUE;
}
