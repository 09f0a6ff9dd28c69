// "FRAMEPOSDIALOG": the focus frame's picture and memo rectangles typed in thousandths of the
// spread, corrected a moment after typing stops and drawn in a small preview of the spread.
#include "main/albumcommands/frame_pos_dialog.h"
#include "main/albumcommands/frame_ops.h"
#include "main/startup/globals.h"
#include "main/startup/modal.h"
#include "main/storage/abm_paths.h"
#include "main/storage/abm_wnd.h"
#include "platform/Corvell/corvell.h"

namespace {

// Edits one frame's rectangles on a private copy and writes them to the album only on OK.
// WM_INITDIALOG copies the focus frame's rectangles into a state block hung on the dialog. Each
// readable edit is corrected against its opposite edge and kept at once, while the field's text
// and the preview catch up when a timer runs out. OK settles first, turns right-to-left values
// back and stores them with the animation paused. WM_DESTROY frees the state.
enum { IDC_FRAMEPOS_PREVIEW = 12240, IDC_FRAMEPOS_FIRST = 12241, IDC_FRAMEPOS_LAST = 12248 };
constexpr UINT_PTR kSettleTimer = 1;
constexpr UINT kSettleMs = 1000;

// The values stay in the orientation shown, so right-to-left albums need mirroring on the way in
// and again on the way out. `writing` marks the dialog's own changes to the fields, `settling` a
// timer that is still running.
struct FRAMEPOS_DIALOG {
    ABM_WND *abm_w;
    int nFrame;
    bool rtl, memoOn, writing, settling;
    int value[8];  // accepted: frame left, top, right, bottom, then the memo's
    RECT preview;
};

// Right-to-left albums are shown as the reader sees them.
void Mirror(int *r) { const int left = r[0]; r[0] = 1000 - r[2]; r[2] = 1000 - left; }

void Load(int *out, const SRECT &r) { out[0] = r.left, out[1] = r.top, out[2] = r.right, out[3] = r.bottom; }
SRECT Store(const int *v) { return SRECT{int16_t(v[0]), int16_t(v[1]), int16_t(v[2]), int16_t(v[3])}; }

// Field k shows value[k], the control ids being consecutive. Fields that already read correctly
// are left alone; one that is empty or not a number gets the accepted value back.
void WriteFields(HWND dlg, FRAMEPOS_DIALOG *d)
{
    d->writing = true;
    for (int k = 0; k < 8; ++k) {
        BOOL ok = FALSE;
        const int shown = int(GetDlgItemInt(dlg, IDC_FRAMEPOS_FIRST + k, &ok, TRUE));
        if (!ok || shown != d->value[k]) SetDlgItemInt(dlg, IDC_FRAMEPOS_FIRST + k, UINT(d->value[k]), TRUE);
    }
    d->writing = false;
}

// The timer would repeat until killed, so it is stopped here, whether it fired or OK came first.
void Settle(HWND dlg, FRAMEPOS_DIALOG *d)
{
    if (d->settling) KillTimer(dlg, kSettleTimer);
    d->settling = false;
    WriteFields(dlg, d);
    InvalidateRect(dlg, &d->preview, TRUE);
}

// Thousandths are scaled to the area and rounded: 500 across a width of 200 lies 100 pixels from
// the left edge. The null brush leaves the inside unfilled, so the memo outline does not cover the
// frame's.
void DrawOutline(HDC dc, const RECT &area, const int *v, COLORREF colour)
{
    auto at = [](LONG edge, LONG extent, int c) { return edge + LONG((double(c) * extent) / 1000.0 + 0.5); };
    const LONG w = area.right - area.left, h = area.bottom - area.top;
    HPEN pen = CreatePen(PS_SOLID, 1, colour);
    HGDIOBJ oldPen = SelectObject(dc, pen), oldBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
    Rectangle(dc, at(area.left, w, v[0]), at(area.top, h, v[1]), at(area.left, w, v[2]), at(area.top, h, v[3]));
    SelectObject(dc, oldBrush);
    SelectObject(dc, oldPen);
    DeleteObject(pen);
}

} // namespace

// Keeps the two edges at least 10 apart, testing that before the outer limits. With the right edge
// at 500, a left of 495 becomes 490 and one of -300 becomes -100.
int CorrectFramePosValue(int k, int v, int other)
{
    // The low two bits give the side for both rectangles: 4 to 7 of the memo count as 0 to 3.
    if ((k & 3) < 2) {  // left or top against the opposite edge
        if (other - v < 10) return other - 10;
        if (v >= 990) return 990;
        if (v < -100) return -100;
        return v;
    }
    if (v - other < 10) return other + 10;  // right or bottom against the near edge
    if (v <= 10) return 10;
    if (v > 1100) return 1100;
    return v;
}

INT_PTR CALLBACK FramePosDlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp)
{
    auto *d = reinterpret_cast<FRAMEPOS_DIALOG *>(GetWindowLongPtrW(dlg, DWLP_USER));
    switch (msg) {
    case WM_INITDIALOG: {
        d = new FRAMEPOS_DIALOG{};
        d->abm_w = reinterpret_cast<ABM_WND *>(lp);
        d->nFrame = d->abm_w->nFocus;
        SetWindowLongPtrW(dlg, DWLP_USER, LONG_PTR(d));
        CenterWindow(dlg);
        BeginModal();
        const ABM_FRAME &f = d->abm_w->lpFrame[d->nFrame];
        d->rtl = d->abm_w->PgngOrdr == 1;
        Load(d->value, f.rcFrame);
        Load(d->value + 4, f.rcMemo);
        // Mirroring is its own inverse: 100 to 400 is shown as 600 to 900, and OK turns it back
        // the same way.
        if (d->rtl) {
            Mirror(d->value);
            Mirror(d->value + 4);
        }
        d->memoOn = HasFrameMemoRect(d->abm_w, d->nFrame) != 0;
        for (int k = 4; k < 8; ++k) EnableWindow(GetDlgItem(dlg, IDC_FRAMEPOS_FIRST + k), d->memoOn);
        WriteFields(dlg, d);
        if (!d->memoOn) {
            d->writing = true;
            for (int k = 4; k < 8; ++k) SetDlgItemTextW(dlg, IDC_FRAMEPOS_FIRST + k, L"");
            d->writing = false;
        }
        HWND preview = GetDlgItem(dlg, IDC_FRAMEPOS_PREVIEW);
        GetWindowRect(preview, &d->preview);
        // Painting uses the dialog's own DC, so the screen rectangle is converted to dialog client
        // coordinates.
        MapWindowPoints(nullptr, dlg, reinterpret_cast<POINT *>(&d->preview), 2);
        ShowWindow(preview, SW_HIDE);  // the dialog draws the spread there itself
        return TRUE;
    }
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(dlg, &ps);
        if (d) {
            FillRect(dc, &d->preview, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
            FrameRect(dc, &d->preview, static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH)));
            DrawOutline(dc, d->preview, d->value, RGB(255, 0, 0));
            if (d->memoOn) DrawOutline(dc, d->preview, d->value + 4, RGB(0, 255, 0));
        }
        EndPaint(dlg, &ps);
        return TRUE;
    }
    case WM_TIMER:
        if (wp == kSettleTimer && d) Settle(dlg, d);
        return TRUE;
    case WM_COMMAND: {
        const int id = LOWORD(wp);
        // Setting a field's text also raises EN_CHANGE; `writing` keeps that from being taken for
        // typing.
        if (d && id >= IDC_FRAMEPOS_FIRST && id <= IDC_FRAMEPOS_LAST && HIWORD(wp) == EN_CHANGE && !d->writing) {
            const int k = id - IDC_FRAMEPOS_FIRST;
            BOOL ok = FALSE;
            const int typed = int(GetDlgItemInt(dlg, id, &ok, TRUE));
            if (ok && typed != d->value[k]) {
                const int other = (k & 3) < 2 ? d->value[k + 2] : d->value[k - 2];
                // Only the stored value is corrected here. Typing 450 as a right edge with left at
                // 100 stores 110, 110, then 450, and the half-typed text is not overwritten.
                d->value[k] = CorrectFramePosValue(k, typed, other);
                d->settling = true;
                // Setting the same timer again restarts its wait, so it runs out only after a
                // pause in typing.
                SetTimer(dlg, kSettleTimer, kSettleMs, nullptr);
            }
            return TRUE;
        }
        if (id == IDOK && d) {
            Settle(dlg, d);  // the last typing is dealt with before the values are taken
            int frame[4], memo[4];
            for (int k = 0; k < 4; ++k) frame[k] = d->value[k], memo[k] = d->value[k + 4];
            if (d->rtl) {
                Mirror(frame);
                Mirror(memo);
            }
            {
                AbmAnimationPause pause;
                ABM_FRAME &f = d->abm_w->lpFrame[d->nFrame];
                f.rcFrame = Store(frame);
                // A frame without a memo rectangle in use keeps its stored one untouched.
                if (d->memoOn) f.rcMemo = Store(memo);
            }
            EndDialog(dlg, 1);
            return TRUE;
        }
        if (id == IDCANCEL) {
            if (d && d->settling) KillTimer(dlg, kSettleTimer);
            EndDialog(dlg, 0);
            return TRUE;
        }
        break;
    }
    case WM_CLOSE: SendMessageW(dlg, WM_COMMAND, IDCANCEL, 0); return TRUE;
    case WM_DESTROY:
        EndModal(GetWindow(dlg, GW_OWNER));
        delete d;
        // Messages arriving after this find a null pointer instead of the freed state.
        SetWindowLongPtrW(dlg, DWLP_USER, 0);
        return FALSE;
    }
    return FALSE;
}
