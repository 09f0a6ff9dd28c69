// The deformation effects (sphere, cylinder, two waves, elliptic blur, ellipse, diffusion,
// mosaic, earthquake): their parameters, the centre picked on a thumbnail of the picture, the
// tilt axis drawn over it, the type buttons and the colour outside the picture.
#include "main/viewer/img_effect_dialogs.h"
#include "main/viewer/img_effects.h"
#include "main/startup/globals.h"
#include "main/startup/colour_dialog.h"
#include "main/startup/profile_writers.h"
#include "main/viewer/img_wnd.h"
#include "platform/Corvell/picture_ops.h"
#include "platform/Corvell/pictures.h"
#include <algorithm>
#include <cmath>
#include <commdlg.h>
#include <cwchar>

namespace {

// The numbers are compared as ranges, so their order matters: sphere to ellipse have a centre,
// diffusion and above use the degree bar, and sphere to diffusion save their margin colour. A kind
// inserted in between would change all three tests.
constexpr int kSphere = 23, kCylinder = 24, kWave1 = 25, kWave2 = 26, kEllipseBlur = 27, kEllipse = 28, kDiffuse = 29,
              kMosaic = 30;
constexpr int kThumbFrame = 10485, kCentreLabel = 10500, kCentreX = 10498, kCentreY = 10499;
// The type buttons must keep consecutive ids, because the id minus the first one is stored as the
// variant: 10501 gives 0, 10508 gives 7.
constexpr int kFirstType = 10501, kLastType = 10508, kOutsideColour = 10520;
constexpr wchar_t kCommon[] = L"common", kMarginKey[] = L"MrgnClr";

// A parameter on a scroll bar: its value label and bound labels, and where it is stored.
enum PARAM { P_RADIUS, P_WAVES, P_HEIGHT, P_TILT, P_RX, P_RY, P_DEGREE };
// Ties one parameter to its controls, so that setup and scrolling can both run from a single
// table.
struct DEFORM_BAR {
    PARAM what;
    int bar, value, lowLabel, highLabel;  // 0: no such label
};
constexpr DEFORM_BAR kBars[] = {
    {P_RADIUS, 10490, 10486, 0, 10488}, {P_WAVES, 10492, 10489, 10494, 10493}, {P_HEIGHT, 10491, 10495, 10497, 10496},
    {P_TILT, 10510, 10509, 0, 10511},   {P_RX, 10514, 10512, 10513, 10515},    {P_RY, 10518, 10516, 10517, 10519},
    {P_DEGREE, 10522, 10521, 0, 10523},
};

// The dialog's thumbnail and the picture's size, from WM_INITDIALOG to WM_DESTROY.
struct DEFORM_STATE {
    // Owned by the dialog and freed in WM_DESTROY. It stays null for kinds without a centre, and
    // painting and clicking depend on that.
    void *thumb;
    // In client coordinates of the dialog, like the mouse positions and the paint DC it is used
    // with.
    RECT rcThumb;
    int w, h;
} s_d;

bool HasCentre(int kind) { return kind >= kSphere && kind <= kEllipse; }
bool HasAxis(int kind) { return kind == kCylinder || kind == kWave2; }
// The sphere and cylinder keep their centre in p2, p3; the others in p1, p2.
bool CentreAfterSize(int kind) { return kind == kSphere || kind == kCylinder; }

// Gives 0 when no kind is set; the centre is then taken from p1, p2.
int Kind() { return g_fx.kind ? g_fx.kind->nKind : 0; }

// Decides which bars are set up for a kind. The waves and the ellipses both keep values in p3 and
// p4, which works because no kind uses both pairs of bars.
bool Uses(int kind, PARAM p)
{
    switch (p) {
    case P_RADIUS: return kind == kSphere || kind == kCylinder;
    case P_WAVES:
    case P_HEIGHT: return kind == kWave1 || kind == kWave2;
    case P_TILT: return HasAxis(kind);
    case P_RX:
    case P_RY: return kind == kEllipseBlur || kind == kEllipse;
    case P_DEGREE: return kind >= kDiffuse;
    }
    return false;
}

// The bar's range for the picture.
void Range(PARAM p, int *lo, int *hi)
{
    *lo = 1;
    switch (p) {
    case P_RADIUS: *hi = std::max(s_d.w, s_d.h); break;
    case P_WAVES: *hi = 999; break;
    case P_HEIGHT: *hi = 100; break;
    case P_TILT: *lo = 0; *hi = 180; break;
    // Half of a picture one pixel wide is 0, which would put the upper bound below the lower bound
    // of 1.
    case P_RX: *hi = std::max(1, s_d.w / 2); break;
    case P_RY: *hi = std::max(1, s_d.h / 2); break;
    case P_DEGREE: *hi = 64; break;
    }
}

// The value a bar shows, and the parameter it is stored in.
int &Stored(EFFECT_PARAM &e, PARAM p)
{
    switch (p) {
    case P_WAVES: return e.nEffectParam3;  // stored as 999 - the number of waves
    case P_HEIGHT: return e.nEffectParam4;
    case P_TILT: return e.nEffectParam5;
    case P_RX: return e.nEffectParam3;
    case P_RY: return e.nEffectParam4;
    default: return e.nEffectParam1;
    }
}
// The inverse of what scrolling stores: a stored 100 is shown as 899, and moving the bar to 899
// stores 100 again.
int Shown(EFFECT_PARAM &e, PARAM p) { return p == P_WAVES ? 999 - e.nEffectParam3 : Stored(e, p); }

// Returns a reference, so the same function reads the centre and sets it. The field depends on the
// current kind, not on the block passed in.
int &CentreX(EFFECT_PARAM &e) { return CentreAfterSize(Kind()) ? e.nEffectParam2 : e.nEffectParam1; }
int &CentreY(EFFECT_PARAM &e) { return CentreAfterSize(Kind()) ? e.nEffectParam3 : e.nEffectParam2; }

void SetBar(HWND hdlg, int id, int lo, int hi, int pos)
{
    SCROLLINFO si{sizeof si, SIF_RANGE | SIF_POS, lo, hi, 0, pos, 0};
    SetScrollInfo(GetDlgItem(hdlg, id), SB_CTL, &si, TRUE);
}

void ShowCentre(HWND hdlg, EFFECT_PARAM &e, SwprintfFormat<int, int> format)
{
    wchar_t t[48];
    swprintf(t, 48, format, CentreX(e), CentreY(e));
    SetDlgItemTextW(hdlg, kCentreLabel, t);
}

// Where a picture point lies on the thumbnail.
POINT OnThumb(double x, double y)
{
    const int tw = s_d.rcThumb.right - s_d.rcThumb.left, th = s_d.rcThumb.bottom - s_d.rcThumb.top;
    // With a thumbnail 200 wide starting at 10 and a picture 800 wide, x = 400 lands on 10 + 200 *
    // 400 / 800 = 110.
    return {s_d.rcThumb.left + LONG(tw * x / s_d.w), s_d.rcThumb.top + LONG(th * y / s_d.h)};
}

// The axis through the centre at the tilt, cut to the picture; false when it misses it.
bool AxisInPicture(EFFECT_PARAM &e, double *x0, double *y0, double *x1, double *y1)
{
    // The tilt is in degrees. As y grows downwards, 45 runs from the upper left to the lower
    // right.
    const double a = e.nEffectParam5 * 3.14159265358979323846 / 180, dx = std::cos(a), dy = std::sin(a);
    const double cx = CentreX(e), cy = CentreY(e);
    // The range of t starts practically unbounded and each clip narrows it. For a 400 x 300
    // picture with centre (200, 150) and tilt 0, x gives t from -200 to 200 and y sets no limit,
    // so the axis runs from (0, 150) to (400, 150).
    double lo = -1e18, hi = 1e18;
    // The line cx + t dx, cy + t dy inside 0..w and 0..h.
    auto clip = [&](double p, double d, double max) {
        // A line parallel to this pair of edges has no crossing to divide for; it is either
        // between them or misses the picture. The tolerance is needed because the cosine of 90
        // degrees comes out as a tiny nonzero number.
        if (std::fabs(d) < 1e-12) return p >= 0 && p <= max;
        double t0 = (0 - p) / d, t1 = (max - p) / d;
        // With a negative direction, such as dx at a tilt of 135, the far edge is met first.
        if (t0 > t1) std::swap(t0, t1);
        lo = std::max(lo, t0);
        hi = std::min(hi, t1);
        return true;
    };
    // The centre may lie outside the picture; when the x and y ranges of t then do not overlap,
    // the line passes by a corner.
    if (!clip(cx, dx, s_d.w) || !clip(cy, dy, s_d.h) || lo > hi) return false;
    *x0 = cx + lo * dx;
    *y0 = cy + lo * dy;
    *x1 = cx + hi * dx;
    *y1 = cy + hi * dy;
    return true;
}

void Paint(HWND hdlg)
{
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hdlg, &ps);
    EFFECT_PARAM *e = EffectBlock();
    if (s_d.thumb && e) {
        const RECT &r = s_d.rcThumb;
        DibBlt(dc, r.left, r.top, r.right - r.left, r.bottom - r.top, s_d.thumb, 0, 0);
        HPEN pen = CreatePen(PS_SOLID, 2, RGB(255, 0, 0));
        HGDIOBJ old = SelectObject(dc, pen);
        if (HasAxis(Kind())) {
            double x0, y0, x1, y1;
            if (AxisInPicture(*e, &x0, &y0, &x1, &y1)) {
                const POINT a = OnThumb(x0, y0), b = OnThumb(x1, y1);
                MoveToEx(dc, a.x, a.y, nullptr);
                LineTo(dc, b.x, b.y);
            }
        } else {
            const POINT c = OnThumb(CentreX(*e), CentreY(*e));
            // The bars can move the centre off the picture, and then no mark is drawn. The square
            // of 5 starts 2 pixels before the point to be centred on it.
            if (PtInRect(&r, c)) DrawRect(dc, c.x - 2, c.y - 2, 5, 5, RGB(255, 0, 0));
        }
        // The pen has to leave the DC before it can be deleted.
        SelectObject(dc, old);
        DeleteObject(pen);
    }
    EndPaint(hdlg, &ps);
}

// The thumbnail with its marks drawn again (the marks reach a little beyond it).
void RepaintThumb(HWND hdlg)
{
    RECT r = s_d.rcThumb;
    InflateRect(&r, 3, 3);
    InvalidateRect(hdlg, &r, TRUE);
}

void Scrolled(HWND hdlg, HWND bar, WPARAM wp)
{
    EFFECT_PARAM *e = EffectBlock();
    if (!e) return;
    const int id = GetDlgCtrlID(bar), pos = ScrollTarget(bar, wp, 10);
    SetScrollPos(bar, SB_CTL, pos, TRUE);
    // The centre bars run from 0 to three times the picture size, standing for -size to 2 * size.
    // With a width of 400, position 500 means x = 100 and position 0 means x = -400.
    if (id == kCentreX || id == kCentreY) {
        (id == kCentreX ? CentreX(*e) : CentreY(*e)) = pos - (id == kCentreX ? s_d.w : s_d.h);
        ShowCentre(hdlg, *e, L"(%d, %d)");
        RepaintThumb(hdlg);
    } else {
        for (const DEFORM_BAR &b : kBars)
            if (b.bar == id) {
                Stored(*e, b.what) = b.what == P_WAVES ? 999 - pos : pos;
                SetDlgItemInt(hdlg, b.value, UINT(pos), TRUE);
                // Of these parameters only the tilt changes what is drawn over the thumbnail.
                if (b.what == P_TILT) RepaintThumb(hdlg);
            }
    }
    // A drag brings many changes in a row, so the preview waits for the timer, while a click on
    // the picture or a button refreshes at once.
    StartEffectTimer(hdlg);
}

void Clicked(HWND hdlg, POINT pt)
{
    EFFECT_PARAM *e = EffectBlock();
    // A point inside the rectangle also proves that it is not empty, so the divisions below cannot
    // be by zero.
    if (!e || !s_d.thumb || !HasCentre(Kind()) || !PtInRect(&s_d.rcThumb, pt)) return;
    const int tw = s_d.rcThumb.right - s_d.rcThumb.left, th = s_d.rcThumb.bottom - s_d.rcThumb.top;
    // The reverse of OnThumb: 50 pixels into a thumbnail 200 wide, for a picture 800 wide, gives
    // 200. The product is formed in 64 bits so that it cannot overflow.
    CentreX(*e) = int((pt.x - s_d.rcThumb.left) * static_cast<long long>(s_d.w) / tw);
    CentreY(*e) = int((pt.y - s_d.rcThumb.top) * static_cast<long long>(s_d.h) / th);
    ShowCentre(hdlg, *e, L"(%d,%d)");
    SetScrollPos(GetDlgItem(hdlg, kCentreX), SB_CTL, s_d.w + CentreX(*e), TRUE);
    SetScrollPos(GetDlgItem(hdlg, kCentreY), SB_CTL, s_d.h + CentreY(*e), TRUE);
    RepaintThumb(hdlg);
    RefreshNow(hdlg);
}

void PickOutsideColour(HWND hdlg)
{
    EFFECT_PARAM *e = EffectBlock();
    if (!e) return;
    COLORREF cr = e->crBack;
    // The block is fetched again after the colour dialog, since the pointer from before may no
    // longer hold. On cancel the old colour stays and nothing is recomputed.
    if (!ChooseColourFromWhite(hdlg, &cr) || (e = EffectBlock()) == nullptr) return;
    e->crBack = cr;
    RefreshNow(hdlg);
}

} // namespace

// Clears every parameter first, so nothing is left from another kind, then derives the defaults
// from the picture. An 800 x 600 picture gives a sphere of radius 300 around (400, 300).
void SetDeformParams(IMG_WND *rec, int nKind)
{
    EFFECT_PARAM &e = rec->effect;
    int w = 0, h = 0;
    GetDibSize(rec->pDib, &w, &h);
    e.nEffectParam1 = e.nEffectParam2 = e.nEffectParam3 = e.nEffectParam4 = 0;
    e.nEffectParam5 = e.nEffectParam6 = e.nEffectParam7 = e.nEffectParam8 = 0;
    e.nVariant = e.nMax = e.nMin = 0;
    switch (nKind) {
    case kSphere:
    case kCylinder:
        e.nEffectParam1 = std::min(w, h) / 2;
        e.nEffectParam2 = w / 2;
        e.nEffectParam3 = h / 2;
        break;
    case kWave1:
    case kWave2:
        e.nEffectParam1 = w / 2;
        e.nEffectParam2 = h / 2;
        // Appears on the bar as 899 waves.
        e.nEffectParam3 = 100;
        e.nEffectParam4 = 5;
        break;
    case kEllipseBlur:
    case kEllipse:
        e.nEffectParam1 = w / 2;
        e.nEffectParam2 = h / 2;
        e.nEffectParam3 = w / 2;
        e.nEffectParam4 = h / 2;
        break;
    case kDiffuse: e.nEffectParam1 = 3; break;
    case kMosaic: e.nEffectParam1 = 8; break;
    default: e.nEffectParam1 = 8; break;  // earthquake
    }
    const LONG transparent = GetTransparentColor(rec->szFile);
    // The mosaic always gets 0. Otherwise the picture's transparent colour comes first, then the
    // colour saved in the profile, then white; -1 means that the picture has none.
    e.crBack = nKind == kMosaic ? 0
               : transparent != -1 ? COLORREF(transparent)
                                   : COLORREF(GetPrivateProfileIntW(kCommon, kMarginKey, int(RGB(255, 255, 255)), g.szBksProf));
}

// Expects the parameters to be set already, as the bars and labels are filled from them. Returns
// false only when a kind with a centre gets no thumbnail.
bool InitDeformDialog(HWND hdlg, IMG_WND *rec)
{
    EFFECT_PARAM &e = rec->effect;
    const int kind = Kind();
    s_d = DEFORM_STATE{nullptr, {}, 0, 0};
    // Read before anything else, because the bar ranges and the mapping to the thumbnail depend on
    // the size.
    GetDibSize(rec->pDib, &s_d.w, &s_d.h);
    if (HasCentre(kind)) {
        HWND frame = GetDlgItem(hdlg, kThumbFrame);
        RECT r{};
        GetWindowRect(frame, &r);
        MapWindowPoints(nullptr, hdlg, reinterpret_cast<POINT *>(&r), 2);
        s_d.thumb = GetJustifyedDib(rec->pDib, r.right - r.left, r.bottom - r.top, 1, 1, 0);
        int tw = 0, th = 0;
        GetDibSize(s_d.thumb, &tw, &th);
        // The thumbnail can be smaller than the frame and is centred in it: 150 high in a frame of
        // 200 starts 25 lower.
        const int x = r.left + (r.right - r.left - tw) / 2, y = r.top + (r.bottom - r.top - th) / 2;
        s_d.rcThumb = RECT{x, y, x + tw, y + th};
        // The frame control only marks the place; once its rectangle is known it is shrunk to
        // nothing.
        SetWindowPos(frame, nullptr, 0, 0, 0, 0, SWP_NOZORDER | SWP_NOACTIVATE);
        SetBar(hdlg, kCentreX, 0, 3 * s_d.w, s_d.w + CentreX(e));
        SetBar(hdlg, kCentreY, 0, 3 * s_d.h, s_d.h + CentreY(e));
        ShowCentre(hdlg, e, L"(%d,%d)");
    }
    for (const DEFORM_BAR &b : kBars) {
        if (!Uses(kind, b.what)) continue;
        int lo = 0, hi = 0;
        Range(b.what, &lo, &hi);
        SetBar(hdlg, b.bar, lo, hi, Shown(e, b.what));
        SetDlgItemInt(hdlg, b.value, UINT(Shown(e, b.what)), TRUE);
        if (b.lowLabel) SetDlgItemInt(hdlg, b.lowLabel, UINT(lo), TRUE);
        if (b.highLabel) SetDlgItemInt(hdlg, b.highLabel, UINT(hi), TRUE);
    }
    // Matches the variant 0 that SetDeformParams leaves.
    CheckRadioButton(hdlg, kFirstType, kLastType, kFirstType);
    return !HasCentre(kind) || s_d.thumb != nullptr;
}

BOOL DeformDialogMessage(HWND hdlg, UINT msg, WPARAM wp, LPARAM lp)
{
    switch (msg) {
    case WM_HSCROLL:
    case WM_VSCROLL:
        // Only a scroll bar control passes its handle here; it is null for a window's own scroll
        // bars.
        if (lp) Scrolled(hdlg, HWND(lp), wp);
        return TRUE;
    case WM_LBUTTONDOWN: Clicked(hdlg, POINT{short(LOWORD(lp)), short(HIWORD(lp))}); return TRUE;
    case WM_PAINT:
        // Leaves the painting to the default handling when there is no thumbnail to draw.
        if (!s_d.thumb) return FALSE;
        Paint(hdlg);
        return TRUE;
    case WM_COMMAND: {
        const int id = LOWORD(wp);
        if (HIWORD(wp) != BN_CLICKED) return FALSE;
        if (id >= kFirstType && id <= kLastType) {
            if (EFFECT_PARAM *e = EffectBlock()) e->nVariant = id - kFirstType;
            CheckRadioButton(hdlg, kFirstType, kLastType, id);
            RefreshNow(hdlg);
            return TRUE;
        }
        if (id == kOutsideColour) {
            PickOutsideColour(hdlg);
            return TRUE;
        }
        return FALSE;
    }
    case WM_DESTROY: FreePtr(&s_d.thumb); return FALSE;  // the common part ends the modal state
    default: return FALSE;
    }
}

void SaveDeformSettings(const EFFECT_PARAM &e)
{
    // Stops before the mosaic, whose fixed 0 would otherwise replace the saved colour that the
    // other kinds start from.
    if (e.nEffect >= kSphere && e.nEffect <= kDiffuse) SetProfileInt(kCommon, kMarginKey, int(e.crBack), g.szBksProf);
}
