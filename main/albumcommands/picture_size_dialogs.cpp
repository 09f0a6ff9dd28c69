// "CONNCTIMAGEDIALOG", "CREATEPLANEIMAGEDIALOG" and "SIZEBATSETUPDIALOG". Each number field
// keeps the value it was last accepted with; a typed value is looked at one second after the
// typing stops (timer 1), corrected or turned back, and written back where the field differs.
// OK deals with typing not yet looked at before it takes the fields.
#include "main/albumcommands/picture_size_dialogs.h"
#include "main/startup/colour_dialog.h"
#include <commdlg.h>
#include "main/startup/globals.h"
#include "main/startup/message_boxes.h"
#include "main/startup/modal.h"
#include "main/startup/profile_writers.h"
#include "platform/Corvell/corvell.h"

namespace {

constexpr UINT_PTR kSettleTimer = 1;
constexpr UINT kSettleMs = 1000;
constexpr int IDC_WIDTH = 10910, IDC_HEIGHT = 10920;
constexpr int IDC_JOIN_VERTICAL = 13279, IDC_JOIN_HORIZONTAL = 13276, IDC_JOIN_LABEL = 13277, IDC_JOIN_SIZE = 13278;
constexpr int IDC_PLANE_COLOUR = 10527, IDC_PLANE_SWATCH = 10520, IDC_KEEP_RATIO = 10261;
const wchar_t kSlowWarning[] = L"お客様のコンピュータの速度によっては、この操作に非常に長い時間を\r\n要する場合があります。";
constexpr long long kLargePicture = 12582912;  // 4096 x 3072 pixels

// The number fields of one dialog and the values they were accepted with.
struct NUMBER_FIELDS {
    int id[2] = {};
    int accepted[2] = {};
    int count = 0;
    bool writing = false, settling = false;

    int Typed(HWND dlg, int k) const
    {
        BOOL ok = FALSE;
        const int v = int(GetDlgItemInt(dlg, id[k], &ok, TRUE));
        return ok ? v : accepted[k];
    }
    void Show(HWND dlg, int k, int v)
    {
        writing = true;
        BOOL ok = FALSE;
        const int shown = int(GetDlgItemInt(dlg, id[k], &ok, TRUE));
        if (!ok || shown != v) SetDlgItemInt(dlg, id[k], UINT(v), TRUE);
        writing = false;
    }
    void ShowAll(HWND dlg)
    {
        for (int k = 0; k < count; ++k) Show(dlg, k, accepted[k]);
    }
    // The field's update notification: a typed value other than the accepted one (re)starts
    // the timer. True when the notification was one of the fields'.
    bool Changed(HWND dlg, WPARAM wp)
    {
        if (HIWORD(wp) != EN_CHANGE || writing) return false;
        for (int k = 0; k < count; ++k)
            if (LOWORD(wp) == id[k]) {
                if (Typed(dlg, k) != accepted[k]) {
                    settling = true;
                    SetTimer(dlg, kSettleTimer, kSettleMs, nullptr);
                }
                return true;
            }
        return false;
    }
    // Before OK and Cancel: true when typing was still waiting to be looked at.
    bool TakePending(HWND dlg)
    {
        if (!settling) return false;
        KillTimer(dlg, kSettleTimer);
        settling = false;
        return true;
    }
};

int ReadCommonInt(const wchar_t *key, int def) { return int(GetPrivateProfileIntW(L"common", key, def, g.szBksProf)); }

// What every one of these dialogs does as it opens and closes.
void Opened(HWND dlg, void *state)
{
    SetWindowLongPtrW(dlg, DWLP_USER, LONG_PTR(state));
    CenterWindow(dlg);
    BeginModal();
}
template <class T> void Closed(HWND dlg, T *state)
{
    EndModal(GetWindow(dlg, GW_OWNER));
    delete state;
    SetWindowLongPtrW(dlg, DWLP_USER, 0);
}

// Cancel and the close box drop typing not yet settled and end the dialog; its end frees the
// record. True for those messages, with what the dialog procedure returns in `result`.
template <class T> bool EndMessage(HWND dlg, UINT msg, WPARAM wp, T *d, INT_PTR *result)
{
    if (d && (msg == WM_CLOSE || (msg == WM_COMMAND && LOWORD(wp) == IDCANCEL))) {
        d->f.TakePending(dlg);
        EndDialog(dlg, 0);
        *result = TRUE;
        return true;
    }
    if (msg != WM_DESTROY) return false;
    Closed(dlg, d);
    *result = FALSE;
    return true;
}

// CONNCTIMAGEDIALOG: one edit for the mode shown; index 0 is the width of a vertical join,
// 1 the height of a horizontal one.
struct CONNECT_DIALOG {
    CONNECT_IMAGE_SIZE *out;
    NUMBER_FIELDS f;
    int value[2];
    int mode;
};

void ShowJoinMode(HWND dlg, CONNECT_DIALOG *d)
{
    SetDlgItemTextW(dlg, IDC_JOIN_LABEL, d->mode == 1 ? L"高さ" : L"幅");
    d->f.accepted[0] = d->value[d->mode];
    d->f.ShowAll(dlg);
}

void SettleJoin(HWND dlg, CONNECT_DIALOG *d)
{
    int typed = d->f.Typed(dlg, 0);
    if (typed < 1) typed = 1;
    if (typed != d->value[d->mode]) {
        if (typed > 639 && !ConfirmOperation3(dlg, kSlowWarning, nullptr, 0)) typed = d->value[d->mode];
        d->value[d->mode] = typed;
    }
    d->f.accepted[0] = d->value[d->mode];
    d->f.ShowAll(dlg);
}

// The two-field dialogs: the plane picture (32 pixels at least) and the resize box (1 at least).
struct SIZE_DIALOG {
    int *outWidth, *outHeight;
    COLORREF *outColour;  // the plane picture's colour, none for the resize box
    COLORREF colour;
    int minimum;
    long long askFrom;   // a size of this many pixels or more is confirmed first
    NUMBER_FIELDS f;
    RECT swatch;
};

void SettleSize(HWND dlg, SIZE_DIALOG *d)
{
    int w = d->f.Typed(dlg, 0), h = d->f.Typed(dlg, 1);
    if (w != d->f.accepted[0] || h != d->f.accepted[1]) {
        if ((long long)w * h >= d->askFrom && !ConfirmOperation3(dlg, kSlowWarning, nullptr, 0)) {
            w = d->f.accepted[0];
            h = d->f.accepted[1];
        }
        d->f.accepted[0] = w < d->minimum ? d->minimum : w;
        d->f.accepted[1] = h < d->minimum ? d->minimum : h;
    }
    d->f.ShowAll(dlg);
}

void ChooseSwatchColour(HWND dlg, SIZE_DIALOG *d)
{
    if (!ChooseColourFromWhite(dlg, &d->colour, TRUE)) return;
    InvalidateRect(dlg, &d->swatch, TRUE);
}

INT_PTR SizeDialog(HWND dlg, UINT msg, WPARAM wp, LPARAM lp, SIZE_DIALOG *d)
{
    if (INT_PTR r; EndMessage(dlg, msg, wp, d, &r)) return r;
    switch (msg) {
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(dlg, &ps);
        if (d && d->outColour) {
            HBRUSH brush = CreateSolidBrush(d->colour);
            FillRect(dc, &d->swatch, brush);
            DeleteObject(brush);
            FrameRect(dc, &d->swatch, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        }
        EndPaint(dlg, &ps);
        return TRUE;
    }
    case WM_TIMER:
        if (wp == kSettleTimer && d && d->f.TakePending(dlg)) SettleSize(dlg, d);
        return TRUE;
    case WM_COMMAND:
        if (!d) break;
        if (d->f.Changed(dlg, wp)) return TRUE;
        switch (LOWORD(wp)) {
        case IDC_PLANE_COLOUR: ChooseSwatchColour(dlg, d); return TRUE;
        case IDOK:
            if (d->f.TakePending(dlg)) SettleSize(dlg, d);
            *d->outWidth = d->f.Typed(dlg, 0);
            *d->outHeight = d->f.Typed(dlg, 1);
            if (d->outColour) *d->outColour = d->colour;
            else SetProfileInt(L"common", L"RetBR", IsDlgButtonChecked(dlg, IDC_KEEP_RATIO) == BST_CHECKED, g.szBksProf);
            EndDialog(dlg, 1);
            return TRUE;
        }
        break;
    }
    (void)lp;
    return FALSE;
}

SIZE_DIALOG *OpenSizeDialog(HWND dlg, int w, int h)
{
    auto *d = new SIZE_DIALOG{};
    d->f.id[0] = IDC_WIDTH;
    d->f.id[1] = IDC_HEIGHT;
    d->f.count = 2;
    d->f.accepted[0] = w;
    d->f.accepted[1] = h;
    Opened(dlg, d);
    return d;
}

} // namespace

int GetConnectDirection() { return ReadCommonInt(L"ConImg", 2); }
int GetKeepAspectRatio() { return ReadCommonInt(L"RetBR", 1); }

INT_PTR CALLBACK ConnectImageDlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp)
{
    auto *d = reinterpret_cast<CONNECT_DIALOG *>(GetWindowLongPtrW(dlg, DWLP_USER));
    if (INT_PTR r; EndMessage(dlg, msg, wp, d, &r)) return r;
    switch (msg) {
    case WM_INITDIALOG: {
        d = new CONNECT_DIALOG{};
        d->out = reinterpret_cast<CONNECT_IMAGE_SIZE *>(lp);
        d->value[0] = d->out->nWidth < 1 ? 1 : d->out->nWidth;
        d->value[1] = d->out->nHeight < 1 ? 1 : d->out->nHeight;
        d->f.id[0] = IDC_JOIN_SIZE;
        d->f.count = 1;
        d->mode = GetConnectDirection() == 2 ? 1 : 0;
        Opened(dlg, d);
        CheckRadioButton(dlg, IDC_JOIN_HORIZONTAL, IDC_JOIN_VERTICAL, d->mode ? IDC_JOIN_HORIZONTAL : IDC_JOIN_VERTICAL);
        ShowJoinMode(dlg, d);
        return TRUE;
    }
    case WM_TIMER:
        if (wp == kSettleTimer && d && d->f.TakePending(dlg)) SettleJoin(dlg, d);
        return TRUE;
    case WM_COMMAND: {
        if (!d) break;
        if (d->f.Changed(dlg, wp)) return TRUE;
        const int id = LOWORD(wp);
        if ((id == IDC_JOIN_HORIZONTAL || id == IDC_JOIN_VERTICAL) && HIWORD(wp) == BN_CLICKED) {
            if (d->f.TakePending(dlg)) SettleJoin(dlg, d);
            d->mode = id == IDC_JOIN_HORIZONTAL ? 1 : 0;
            CheckRadioButton(dlg, IDC_JOIN_HORIZONTAL, IDC_JOIN_VERTICAL, id);
            ShowJoinMode(dlg, d);
            return TRUE;
        }
        if (id == IDOK) {
            if (d->f.TakePending(dlg)) SettleJoin(dlg, d);
            const int v = d->f.Typed(dlg, 0);
            d->out->nWidth = d->mode ? 0 : v;
            d->out->nHeight = d->mode ? v : 0;
            SetProfileInt(L"common", L"ConImg", d->mode ? 2 : 1, g.szBksProf);
            EndDialog(dlg, 1);
            return TRUE;
        }
        break;
    }
    }
    return FALSE;
}

INT_PTR CALLBACK CreatePlaneImageDlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp)
{
    auto *d = reinterpret_cast<SIZE_DIALOG *>(GetWindowLongPtrW(dlg, DWLP_USER));
    if (msg == WM_INITDIALOG) {
        auto *spec = reinterpret_cast<PLANE_IMAGE_SPEC *>(lp);
        d = OpenSizeDialog(dlg, spec->nWidth, spec->nHeight);
        d->outWidth = &spec->nWidth;
        d->outHeight = &spec->nHeight;
        d->outColour = &spec->cr;
        d->colour = spec->cr;
        d->minimum = 32;
        d->askFrom = kLargePicture;
        // The dialog paints the swatch where the static lies; the static itself takes no room.
        HWND swatch = GetDlgItem(dlg, IDC_PLANE_SWATCH);
        GetWindowRect(swatch, &d->swatch);
        MapWindowPoints(nullptr, dlg, reinterpret_cast<POINT *>(&d->swatch), 2);
        SetWindowPos(swatch, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOZORDER);
        d->f.ShowAll(dlg);
        return TRUE;
    }
    return SizeDialog(dlg, msg, wp, lp, d);
}

INT_PTR CALLBACK SizeBatSetupDlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp)
{
    auto *d = reinterpret_cast<SIZE_DIALOG *>(GetWindowLongPtrW(dlg, DWLP_USER));
    if (msg == WM_INITDIALOG) {
        auto *box = reinterpret_cast<RESIZE_BOX *>(lp);
        d = OpenSizeDialog(dlg, box->nWidth < 1 ? 1 : box->nWidth, box->nHeight < 1 ? 1 : box->nHeight);
        d->outWidth = &box->nWidth;
        d->outHeight = &box->nHeight;
        d->minimum = 1;
        d->askFrom = kLargePicture;
        CheckDlgButton(dlg, IDC_KEEP_RATIO, GetKeepAspectRatio() ? BST_CHECKED : BST_UNCHECKED);
        d->f.ShowAll(dlg);
        return TRUE;
    }
    return SizeDialog(dlg, msg, wp, lp, d);
}

int AskConnectImageSize(HWND owner, CONNECT_IMAGE_SIZE *size)
{
    return int(DialogBoxParamW(g.hInst, L"CONNCTIMAGEDIALOG", owner, ConnectImageDlgProc, LPARAM(size))) == 1;
}
int AskPlaneImage(HWND owner, PLANE_IMAGE_SPEC *spec)
{
    return int(DialogBoxParamW(g.hInst, L"CREATEPLANEIMAGEDIALOG", owner, CreatePlaneImageDlgProc, LPARAM(spec))) == 1;
}
int AskResizeBox(HWND owner, RESIZE_BOX *box)
{
    return int(DialogBoxParamW(g.hInst, L"SIZEBATSETUPDIALOG", owner, SizeBatSetupDlgProc, LPARAM(box))) == 1;
}
