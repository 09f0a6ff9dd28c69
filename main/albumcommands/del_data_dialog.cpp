// "IDD_DEL_DATA": the question before pictures are deleted. Only its two buttons end it.
#include "main/albumcommands/abm_frame_commands.h"
#include "main/startup/globals.h"
#include "main/startup/modal.h"
#include "platform/Corvell/corvell.h"

namespace {

constexpr int IDC_DEL_TEXT = 16028, IDC_DEL_YES = 13472, IDC_DEL_NO = 32766;

struct DEL_DATA {
    HWND owner;
    HBITMAP hbm;
    int cx, cy;
};

int Scaled(int n) { return MulDiv(n, g.nDpi ? g.nDpi : 96, 96); }

void PaintPicture(HWND hdlg, const DEL_DATA *d)
{
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hdlg, &ps);
    if (d && d->hbm) {
        HDC mem = CreateCompatibleDC(dc);
        HGDIOBJ old = SelectObject(mem, d->hbm);
        // Pure red is the picture's transparent colour.
        TransparentBlt(dc, Scaled(7), Scaled(30), Scaled(d->cx), Scaled(d->cy), mem, 0, 0, d->cx, d->cy, RGB(255, 0, 0));
        SelectObject(mem, old);
        DeleteDC(mem);
    } else if (HICON icon = static_cast<HICON>(LoadImageW(nullptr, IDI_WARNING, IMAGE_ICON, 0, 0, LR_SHARED))) {
        DrawIconEx(dc, Scaled(7), Scaled(30), icon, Scaled(32), Scaled(32), 0, nullptr, DI_NORMAL);
    }
    EndPaint(hdlg, &ps);
}

INT_PTR CALLBACK DelDataDlgProc(HWND hdlg, UINT msg, WPARAM wp, LPARAM lp)
{
    auto *d = reinterpret_cast<DEL_DATA *>(GetWindowLongPtrW(hdlg, DWLP_USER));
    switch (msg) {
    case WM_INITDIALOG: {
        d = reinterpret_cast<DEL_DATA *>(lp);
        SetWindowLongPtrW(hdlg, DWLP_USER, LONG_PTR(d));
        EnableMenuItem(GetSystemMenu(hdlg, FALSE), SC_CLOSE, MF_BYCOMMAND | MF_GRAYED);
        d->hbm = GetBitmapFromRawDataRes(g.hInst, L"DELIMG");
        BITMAP bm = {};
        if (d->hbm && GetObjectW(d->hbm, sizeof bm, &bm)) d->cx = bm.bmWidth, d->cy = bm.bmHeight;
        SetDlgItemTextW(hdlg, IDC_DEL_TEXT,
                        L"画像を削除します。\n\r\n\rこの操作によって画像に付属する参考図、文章や音も\n\r\n\r削除されます。");
        return TRUE;
    }
    case WM_PAINT: PaintPicture(hdlg, d); return TRUE;
    case WM_CLOSE: return TRUE;  // neither the close box nor Escape ends it
    case WM_COMMAND:
        if (LOWORD(wp) == IDC_DEL_YES) EndDialog(hdlg, IDYES);
        else if (LOWORD(wp) == IDC_DEL_NO) EndDialog(hdlg, IDNO);
        return TRUE;
    case WM_DESTROY:
        if (d) {
            EndModal(d->owner);
            if (d->hbm) DeleteObject(d->hbm);
            d->hbm = nullptr;
        }
        return FALSE;
    default: return FALSE;
    }
}

} // namespace

int AskDeleteImages(HWND owner, ABM_WND *)
{
    DEL_DATA d = {owner, nullptr, 0, 0};
    BeginModal();
    INT_PTR r = DialogBoxParamW(g.hInst, L"IDD_DEL_DATA", owner, DelDataDlgProc, LPARAM(&d));
    if (r == -1) EndModal(owner);
    return r == IDYES ? IDYES : IDNO;
}
