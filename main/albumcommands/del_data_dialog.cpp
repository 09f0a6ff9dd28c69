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

// The template is shared with the album deletion, whose text is shorter: the text grows to
// what it needs and the question and buttons below it move down with the dialog.
void FitText(HWND hdlg)
{
    HWND text = GetDlgItem(hdlg, IDC_DEL_TEXT);
    if (!text) return;
    RECT rc;
    GetWindowRect(text, &rc);
    MapWindowPoints(nullptr, hdlg, reinterpret_cast<POINT *>(&rc), 2);
    wchar_t buf[512];
    GetWindowTextW(text, buf, 512);
    HDC dc = GetDC(text);
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(text, WM_GETFONT, 0, 0)));
    RECT calc = {0, 0, rc.right - rc.left, 0};
    DrawTextW(dc, buf, -1, &calc, DT_CALCRECT | DT_WORDBREAK);
    SelectObject(dc, old);
    ReleaseDC(text, dc);
    int grow = calc.bottom - (rc.bottom - rc.top);
    if (grow <= 0) return;
    for (HWND c = GetWindow(hdlg, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
        if (c == text) continue;
        RECT r;
        GetWindowRect(c, &r);
        MapWindowPoints(nullptr, hdlg, reinterpret_cast<POINT *>(&r), 2);
        if (r.top >= rc.bottom - 2) SetWindowPos(c, nullptr, r.left, r.top + grow, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    }
    SetWindowPos(text, nullptr, 0, 0, rc.right - rc.left, calc.bottom, SWP_NOMOVE | SWP_NOZORDER);
    RECT w;
    GetWindowRect(hdlg, &w);
    SetWindowPos(hdlg, nullptr, 0, 0, w.right - w.left, w.bottom - w.top + grow, SWP_NOMOVE | SWP_NOZORDER);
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
        FitText(hdlg);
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
