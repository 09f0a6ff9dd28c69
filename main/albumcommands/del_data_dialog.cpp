// "IDD_DEL_DATA": the deletion question. Only its two buttons end it.
#include "main/albumcommands/del_data_dialog.h"
#include "main/albumcommands/abm_frame_commands.h"
#include "main/startup/globals.h"
#include "main/startup/modal.h"
#include "main/storage/abm_facts.h"
#include "main/storage/abm_wnd.h"
#include "main/storage/album_profile_ops.h"
#include "platform/Corvell/corvell.h"
#include <cwchar>

namespace {

constexpr int IDC_DEL_TEXT = 16028, IDC_DEL_YES = 13472, IDC_DEL_NO = 32766;

struct DEL_DATA {
    HWND owner;
    const wchar_t *picture, *text;
    HBITMAP hbm;
    int cx, cy;
    wchar_t own[700];  // the text made by the dialog itself (the album's question)
    bool bTopLeft;     // the picture at the dialog's top left corner (the bookshelf's question)
};

// Sizes at the screen's dpi, divided as whole numbers.
int Scaled(int n) { return n * (g.nDpi ? g.nDpi : 96) / 96; }

// The album's frames that hold a picture, read for the question (0 when they cannot be read).
// Frames loaded only to be counted go again, whether the user goes on or declines.
int CountPictures(ABM_WND *a)
{
    const bool loaded = a->lpFrame != nullptr;
    if (!loaded && !LoadAlbumProfile(a, 1, 1, 0)) return 0;
    int n = 0;
    for (int i = 0; i < a->nNum; ++i)
        if (HasFrameImage(a, i)) ++n;
    if (!loaded) FreeAlbumFrames(a);
    return n;
}

void PaintPicture(HWND hdlg, const DEL_DATA *d)
{
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hdlg, &ps);
    if (d && d->hbm) {
        HDC mem = CreateCompatibleDC(dc);
        HGDIOBJ old = SelectObject(mem, d->hbm);
        // Pure red is the picture's transparent colour.
        const int x = d->bTopLeft ? 0 : Scaled(7), y = d->bTopLeft ? 0 : Scaled(30);
        TransparentBlt(dc, x, y, Scaled(d->cx), Scaled(d->cy), mem, 0, 0, d->cx, d->cy, RGB(255, 0, 0));
        SelectObject(mem, old);
        DeleteDC(mem);
    } else if (HICON icon = static_cast<HICON>(LoadImageW(nullptr, IDI_WARNING, IMAGE_ICON, 0, 0, LR_SHARED))) {
        DrawIconEx(dc, Scaled(7), Scaled(30), icon, Scaled(32), Scaled(32), 0, nullptr, DI_NORMAL);
    }
    EndPaint(hdlg, &ps);
}

RECT ChildRect(HWND hdlg, HWND c)
{
    RECT r;
    GetWindowRect(c, &r);
    MapWindowPoints(nullptr, hdlg, reinterpret_cast<POINT *>(&r), 2);
    return r;
}

// The texts differ in length: the text area widens until its longest line fits (at most to
// what the screen leaves), then grows to the height of the text wrapped at that width. The
// question and buttons below it move down, the buttons on its right move right, and the
// dialog grows about its centre.
void FitText(HWND hdlg)
{
    HWND text = GetDlgItem(hdlg, IDC_DEL_TEXT);
    if (!text) return;
    RECT rc = ChildRect(hdlg, text);
    const int w0 = rc.right - rc.left, h0 = rc.bottom - rc.top;
    wchar_t buf[768];
    GetWindowTextW(text, buf, 768);
    RECT win;
    GetWindowRect(hdlg, &win);
    MONITORINFO mi = {sizeof mi};
    if (!GetMonitorInfoW(MonitorFromWindow(hdlg, MONITOR_DEFAULTTONEAREST), &mi))
        SetRect(&mi.rcWork, 0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
    const int widest = (mi.rcWork.right - mi.rcWork.left) - ((win.right - win.left) - w0) - Scaled(16);

    HDC dc = GetDC(text);
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(text, WM_GETFONT, 0, 0)));
    RECT one = {0, 0, 0, 0};
    DrawTextW(dc, buf, -1, &one, DT_CALCRECT | DT_EXPANDTABS);
    int w = one.right > w0 ? one.right : w0;
    if (w > widest) w = widest > w0 ? widest : w0;
    RECT wrapped = {0, 0, w, 0};
    DrawTextW(dc, buf, -1, &wrapped, DT_CALCRECT | DT_WORDBREAK | DT_EXPANDTABS);
    SelectObject(dc, old);
    ReleaseDC(text, dc);

    const int growX = w - w0, growY = wrapped.bottom > h0 ? wrapped.bottom - h0 : 0;
    if (growX <= 0 && growY <= 0) return;
    for (HWND c = GetWindow(hdlg, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
        if (c == text) continue;
        RECT r = ChildRect(hdlg, c);
        int dy = r.top >= rc.bottom - 2 ? growY : 0;
        if (r.left > rc.left + 2)
            SetWindowPos(c, nullptr, r.left + growX, r.top + dy, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        else
            SetWindowPos(c, nullptr, r.left, r.top + dy, r.right - r.left + growX, r.bottom - r.top, SWP_NOZORDER);
    }
    SetWindowPos(text, nullptr, 0, 0, w, h0 + growY, SWP_NOMOVE | SWP_NOZORDER);
    int x = win.left - growX / 2, y = win.top - growY / 2;
    const int cx = win.right - win.left + growX, cy = win.bottom - win.top + growY;
    if (x + cx > mi.rcWork.right) x = mi.rcWork.right - cx;
    if (y + cy > mi.rcWork.bottom) y = mi.rcWork.bottom - cy;
    if (x < mi.rcWork.left) x = mi.rcWork.left;
    if (y < mi.rcWork.top) y = mi.rcWork.top;
    SetWindowPos(hdlg, nullptr, x, y, cx, cy, SWP_NOZORDER);
}

INT_PTR CALLBACK DelDataDlgProc(HWND hdlg, UINT msg, WPARAM wp, LPARAM lp)
{
    auto *d = reinterpret_cast<DEL_DATA *>(GetWindowLongPtrW(hdlg, DWLP_USER));
    switch (msg) {
    case WM_INITDIALOG: {
        d = reinterpret_cast<DEL_DATA *>(lp);
        SetWindowLongPtrW(hdlg, DWLP_USER, LONG_PTR(d));
        EnableMenuItem(GetSystemMenu(hdlg, FALSE), SC_CLOSE, MF_BYCOMMAND | MF_GRAYED);
        d->hbm = GetBitmapFromRawDataRes(g.hInst, d->picture);
        BITMAP bm = {};
        if (d->hbm && GetObjectW(d->hbm, sizeof bm, &bm)) d->cx = bm.bmWidth, d->cy = bm.bmHeight;
        SetDlgItemTextW(hdlg, IDC_DEL_TEXT, d->text);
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

// "IDD_DEL_DATA" over an album: the dialog parameter is the album record; the question names
// the album and the number of its pictures.
INT_PTR CALLBACK DelAlbumDlgProc(HWND hdlg, UINT msg, WPARAM wp, LPARAM lp)
{
    if (msg == WM_INITDIALOG) {
        auto *a = reinterpret_cast<ABM_WND *>(lp);
        auto *d = new DEL_DATA{GetWindow(hdlg, GW_OWNER), L"DELABM", nullptr, nullptr, 0, 0, {}};
        _snwprintf(d->own, 699, L"アルバム「%ls」を削除します。\n\r\n\rこのアルバムには %d 枚の画像が入っています。",
                   a ? a->szName : L"", a ? CountPictures(a) : 0);
        d->own[699] = 0;
        d->text = d->own;
        return DelDataDlgProc(hdlg, msg, wp, LPARAM(d));
    }
    INT_PTR r = DelDataDlgProc(hdlg, msg, wp, lp);
    if (msg == WM_NCDESTROY) delete reinterpret_cast<DEL_DATA *>(GetWindowLongPtrW(hdlg, DWLP_USER));
    return r;
}

INT_PTR AskDeleteAlbum(HWND owner, ABM_WND *a)
{
    BeginModal();
    INT_PTR r = DialogBoxParamW(g.hInst, L"IDD_DEL_DATA", owner, DelAlbumDlgProc, LPARAM(a));
    if (r == -1) EndModal(owner);
    return r;
}

INT_PTR AskDeleteData(HWND owner, const wchar_t *pszPicture, const wchar_t *pszText, bool bTopLeft)
{
    DEL_DATA d = {owner, pszPicture, pszText ? pszText : L"", nullptr, 0, 0, {}, bTopLeft};
    BeginModal();
    INT_PTR r = DialogBoxParamW(g.hInst, L"IDD_DEL_DATA", owner, DelDataDlgProc, LPARAM(&d));
    if (r == -1) EndModal(owner);
    return r;
}

int AskDeleteImages(HWND owner, ABM_WND *)
{
    INT_PTR r = AskDeleteData(owner, L"DELIMG",
                              L"画像を削除します。\n\r\n\rこの操作によって画像に付属する参考図、文章や音も\n\r\n\r削除されます。");
    return r == IDYES ? IDYES : IDNO;
}
