// The placing of a free-form text: the text asked for, then the album window waits for the two
// lines the text goes between, with the pointer kept on its pages.
#include "main/albumcommands/abm_frame_commands.h"
#include "main/albumwindow/album_geometry.h"
#include "main/startup/globals.h"
#include "main/startup/message_boxes.h"
#include "main/startup/text_dialogs.h"
#include "main/storage/abm_wnd.h"
#include "platform/Corvell/corvell.h"

int AddFxTextCmdProc(HWND owner, ABM_WND *a)
{
    if (!a) return 1;
    TEXT_DIALOG_PARAM p{};
    p.lpText = static_cast<wchar_t *>(AllocPtr(sizeof(wchar_t)));
    if (!p.lpText) return 1;
    p.lpText[0] = 0;
    GetDefFont(&p.lf, 24);
    p.cr = RGB(0, 0, 0);
    p.nSizePercent = 100;
    // The template has no kind buttons: the text is taken as typed, up to the dialog's limit.
    p.nKind = TEXT_KIND_ASK;
    const INT_PTR r = DialogBoxParamW(g.hInst, L"ADDFXTEXTDIALOG", owner, AddTextDlgProc, LPARAM(&p));
    if (r != IDOK || !p.lpText[0]) {
        FreePtr(&p.lpText);
        return 1;
    }
    ShowInformation3(owner, L"マウスで２本の線を引いてください。\r\nそれらの線の間に文章が入ります。", nullptr, 0);
    ABM_WND::FX_TEXT_PLACING &fx = a->fxPlacing;
    FreePtr(&fx.lpText);  // a placing not finished before is dropped
    fx.nState = 1;
    fx.bSecond = 1;
    fx.lpText = p.lpText;
    fx.lf = p.lf;
    fx.cr = p.cr;
    fx.nZero = 0;
    if (HWND w = a->hWnd) {
        RECT area{GetPageAreaLeft(a), GetPageAreaTop(a), GetPageAreaRight(a), GetPageAreaBottom(a)};
        MapWindowPoints(w, nullptr, reinterpret_cast<POINT *>(&area), 2);
        SetCursorPos((area.left + area.right) / 2, (area.top + area.bottom) / 2);
        SetCursor(LoadCursorW(nullptr, IDC_ARROW));
        ClipCursor(&area);
        SetFocus(w);
    }
    return 1;
}
