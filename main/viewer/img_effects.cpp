// The image window's effects: the kinds with their commands, dialogs and defaults, the effect
// block they fill, the dialogs with a live preview recomputed one second after the last
// change, and the computation through the common library.
#include "main/viewer/img_effects.h"
#include "main/viewer/img_effect_dialogs.h"
#include "main/entry/modal_loop.h"
#include "main/startup/globals.h"
#include "main/startup/message_boxes.h"
#include "main/startup/modal.h"
#include "main/startup/profile_writers.h"
#include "main/viewer/img_paint.h"
#include "main/viewer/img_wnd.h"
#include "platform/Corvell/picture_ops.h"
#include "platform/Corvell/pictures.h"
#include <algorithm>
#include <commctrl.h>
#include <cwchar>
#include <iterator>

// Milliseconds from the last change to the new preview, read each time StartEffectTimer starts the
// timer.
UINT g_nEffectPreviewMs = 1000;
// Filled by RunEffectDialog before a dialog opens and emptied when it returns; outside that time
// hImg is null and EffectRec finds nothing.
EFFECT_DIALOG g_fx;

namespace {

// The at-once kinds use this template as well, but their dialog ends during WM_INITDIALOG and
// never appears.
constexpr wchar_t kFilter[] = L"SETFILTERPARAMDIALOG";

// The order of the columns is that of EFFECT_KIND. Kind 7, for example, starts at 100 and runs
// from 1 to 499, and the rotation's 0 to 3600 are tenths of a degree. Kinds whose range is 0 to 0
// set up their parameters elsewhere.
constexpr EFFECT_KIND kEffects[] = {
    {1, 20359, EFX_PICKER, nullptr, 0, 0, 0, 0, -1},
    {2, 20430, EFX_PICKER, nullptr, 0, 0, 0, 0, -1},
    {3, 20412, EFX_FILTER, kFilter, 1035, 0, -100, 100, -1},
    {4, 20413, EFX_FILTER, kFilter, 1036, 0, -100, 100, -1},
    {5, 20414, EFX_FILTER, kFilter, 1037, 0, 0, 359, -1},
    {6, 20415, EFX_FILTER, kFilter, 1038, 0, -100, 100, -1},
    {7, 20416, EFX_FILTER, kFilter, 1039, 100, 1, 499, -1},
    {8, 20429, EFX_RGB, L"SETRGBFILTERPARAMDIALOG", 1047, 0, -255, 255, -1},
    {9, 20418, EFX_FILTER, kFilter, 1040, 1, 1, 32, -1},
    {10, 20419, EFX_FILTER, kFilter, 1041, 1, 1, 32, -1},
    {11, 20420, EFX_FILTER, kFilter, 1042, 0, -10, 10, -1},
    {12, 20421, EFX_NOISE, L"SETNOISEPARAMDIALOG", 1043, 0, 0, 100, -1},
    {13, 20422, EFX_AT_ONCE, kFilter, 0, 0, 0, 0, -1},
    {14, 20423, EFX_EMBOSS, L"SETEMBOSSPARAMDIALOG", 1044, 50, 0, 100, -1},
    {15, 20424, EFX_AT_ONCE, kFilter, 0, 0, 0, 0, -1},
    {16, 20425, EFX_AT_ONCE, kFilter, 0, 0, 0, 0, -1},
    {17, 20426, EFX_FILTER, kFilter, 1045, 64, 2, 64, -1},
    {18, 20427, EFX_AT_ONCE, kFilter, 0, 0, 0, 0, -1},
    {19, 20428, EFX_FILTER, kFilter, 1046, 3, 3, 10, -1},
    {20, 20409, EFX_COLOR_RES, L"COLORRESDIALOG", 0, 0, 0, 0, -1},
    {21, 20410, EFX_ROTATE, L"SETROTDIALOG", 0, 0, 0, 3600, -1},
    {22, 20408, EFX_RESIZE, L"SIZESETUPDIALOG", 0, 0, 0, 0, -1},
    {23, 20479, EFX_DEFORM, L"SETSPHAREPARAMDIALOG", 1048, 0, 0, 0, CORVELL_3D_SPHERE},
    {24, 20481, EFX_DEFORM, L"SETCOLUMNPARAMDIALOG", 1050, 0, 0, 0, CORVELL_3D_CYLINDER},
    {25, 20480, EFX_DEFORM, L"SETWAVE1PARAMDIALOG", 1049, 0, 0, 0, CORVELL_3D_WAVE1},
    {26, 20482, EFX_DEFORM, L"SETWAVE2PARAMDIALOG", 1051, 0, 0, 0, CORVELL_3D_WAVE2},
    {27, 20483, EFX_DEFORM, L"SETELLIPSEPARAMDIALOG", 1052, 0, 0, 0, CORVELL_3D_ELLIPSE_BLUR},
    {28, 20487, EFX_DEFORM, L"SETELLIPSEPARAMDIALOG", 1053, 0, 0, 0, CORVELL_3D_ELLIPSE},
    {29, 20484, EFX_DEFORM, L"SETDIFFUSEPARAMDIALOG", 1054, 0, 0, 0, CORVELL_3D_DIFFUSE},
    {30, 20485, EFX_DEFORM, L"SETMOSAICPARAMDIALOG", 1055, 0, 0, 0, CORVELL_3D_MOSAIC},
    {31, 20486, EFX_DEFORM, L"SETEARTHQUAQEPARAMDIALOG", 1056, 0, 0, 0, CORVELL_3D_EARTHQUAKE},
};
// FindEffectKind indexes the table with the kind number minus one, so a row out of order would run
// another effect. This check stops the build instead.
constexpr bool RowsInKindOrder()
{
    for (size_t i = 0; i < std::size(kEffects); ++i)
        if (kEffects[i].nKind != int(i) + 1) return false;
    return true;
}
static_assert(RowsInKindOrder(), "the row of kind k is row k - 1");

constexpr UINT kTimer = 1;
constexpr int kPreviewBox = 10440, kBar = 10390, kValue = 10410, kMinLabel = 10420, kMaxLabel = 10430;
constexpr int kRgbBars[3] = {12180, 12181, 12182}, kRgbValues[3] = {12183, 10411, 12184};
constexpr int kNoiseChannel = 11030, kEmbossFirst = 11000, kEmbossLast = 11007;
constexpr UINT kNoiseTexts = 1031;  // 1031 to 1034: all three, red, green, blue
constexpr UINT kOnlyFullColour = 1235, kCannotReduce = 1751, kAskBigSize = 1404;
constexpr wchar_t kCommon[] = L"common", kPreviewKey[] = L"EfctPreview";

// Colour reduction: the bit-depth radios and the palette and dithering radios with their flags.
constexpr int kBits1 = 11040, kBits4 = 11050, kBits8 = 11060, kBits24 = 11071;
// The flags of one palette radio and one dithering radio are combined with OR in ReadReduceChoice.
struct REDUCE_RADIO {
    int id;
    int flags;
};
constexpr REDUCE_RADIO kPalettes[] = {
    {11120, CORVELL_REDUCE_FIXED}, {11080, CORVELL_REDUCE_OPTIMISED}, {11130, CORVELL_REDUCE_SYSTEM}};
constexpr REDUCE_RADIO kDitherings[] = {
    {11160, CORVELL_DITHER_NONE},   {11170, CORVELL_DITHER_FLOYD_STEINBERG}, {11190, CORVELL_DITHER_STUCKI},
    {11180, CORVELL_DITHER_BURKES}, {11200, CORVELL_DITHER_SIERRA},          {11210, CORVELL_DITHER_STEVENSON_ARCE},
    {11220, CORVELL_DITHER_JARVIS}, {11110, CORVELL_DITHER_ORDERED}};
// The bit depths a file's image type cannot take (bits 1, 4, 8 and 24 as 1, 2, 4, 8).
struct REDUCE_TYPE {
    // Unused places are 0, which DisabledDepths skips.
    int types[10];
    unsigned disabled;  // 0xFF: no colour reduction for the type
};
// The bits follow the order of depthIds in InitColorRes, where bit i disables radio i. D1 | D4 is
// 3 and turns off the first two.
constexpr unsigned D1 = 1, D4 = 2, D8 = 4, D24 = 8;
constexpr REDUCE_TYPE kReduceTypes[] = {
    {{1, 3, 6, 14, 17, 55, 56, 74, 75, 87}, 0},
    {{4, 15, 90, 116}, D1 | D4},
    {{76}, D4},
    {{84}, D1 | D24},
    {{2, 54, 91}, D24},
    {{85, 86, 88}, D1 | D4 | D8},
    {{89}, D1 | D4 | D24},
    // This library's own codes for JPEG (grey or full colour) and TIFF.
    {{CORVELL_IMG_JPEG}, D1 | D4},
    {{CORVELL_IMG_TIFF}, 0},
};

// Resize presets in thousandths and their radios; 10260 "カスタム", 10261 keeps the proportions.
struct RESIZE_PRESET {
    int id;
    // 2500 is two and a half times the size: 640 pixels become 1600.
    int per1000;
};
constexpr RESIZE_PRESET kPresets[] = {{10140, 2500}, {10150, 2000}, {10160, 1500}, {10170, 750}, {10180, 500}, {10190, 250}};
constexpr int kWidthEdit = 10910, kHeightEdit = 10920, kCustom = 10260, kKeepAspect = 10261;
// 4096 x 3072 pixels; from this size on ApplyTarget asks before it computes.
constexpr long long kBigPixels = 12582912;

// The resize dialog's sizes: the picture's (W0, H0) and the target.
struct RESIZE_STATE {
    // tw and th are the size wanted; the size last applied is in nEffectParam1 and nEffectParam2.
    // The two differ while a change waits for the timer.
    int w0, h0, tw, th;
    bool busy;  // the dialog writes its own edits
} s_size;

// Shifts a range with a negative minimum so that the scroll bar starts at 0. For -100 to 100 the
// offset is 100, the bar runs from 0 to 200, and position 70 means -30.
int Offset(const EFFECT_PARAM &e) { return e.nMin < 0 ? -e.nMin : 0; }

void SetBar(HWND hdlg, int id, int lo, int hi, int pos)
{
    HWND bar = GetDlgItem(hdlg, id);
    SCROLLINFO si{sizeof si, SIF_RANGE | SIF_POS, lo, hi, 0, pos, 0};
    SetScrollInfo(bar, SB_CTL, &si, TRUE);
}

void SetNumber(HWND hdlg, int id, int v) { SetDlgItemInt(hdlg, id, UINT(v), TRUE); }

void ShowAngle(HWND hdlg, int tenths)
{
    wchar_t t[32];
    // 905 is shown as 90.5.
    swprintf(t, 32, L"%d.%d", tenths / 10, tenths % 10);
    SetDlgItemTextW(hdlg, kValue, t);
}

bool IsAtOnce(const EFFECT_KIND *k) { return k && k->ui == EFX_AT_ONCE; }

// The kind's parameters before its dialog (the picture is w x h).
void SetKindParams(IMG_WND *rec, const EFFECT_KIND &k, int w, int h, LONG transparent)
{
    EFFECT_PARAM &e = rec->effect;
    switch (k.ui) {
    case EFX_AT_ONCE:
    case EFX_PICKER: break;
    case EFX_RGB:
        e.nEffectParam1 = e.nEffectParam2 = e.nEffectParam3 = k.nDefault;
        e.nMin = k.nMin;
        e.nMax = k.nMax;
        break;
    // Depth and image type are set by RunEffectDialog after this call, as they come from the file.
    case EFX_COLOR_RES: break;
    case EFX_ROTATE:
        e.nEffectParam1 = k.nDefault;
        e.nEffectParam2 = 0;
        e.nMin = k.nMin;
        e.nMax = k.nMax;
        // -1 means the file has no transparent colour; the corners laid bare by the turn are then
        // filled with white.
        e.crBack = transparent != -1 ? COLORREF(transparent) : RGB(255, 255, 255);
        break;
    case EFX_RESIZE:
        // The resize starts from the picture's own size, so an unchanged size can be told from a
        // new one.
        e.nEffectParam1 = w;
        e.nEffectParam2 = h;
        break;
    case EFX_DEFORM: SetDeformParams(rec, k.nKind); break;
    default:
        e.nEffectParam1 = k.nDefault;
        // The emboss direction starts at 1, the radio InitKindControls checks; the filter and
        // noise kinds start at 0.
        e.nEffectParam2 = k.ui == EFX_EMBOSS ? 1 : 0;
        e.nMin = k.nMin;
        e.nMax = k.nMax;
        break;
    }
}

// The result into pPreviewDib (any earlier one freed).
int ComputeInto(IMG_WND *rec)
{
    EFFECT_PARAM &e = rec->effect;
    // The earlier result must go first, because ComputeEffectDib overwrites the pointer without
    // freeing it.
    FreePtr(&e.pPreviewDib);
    WaitCursor wait;
    // The resize is computed here and does not go through ComputeEffectDib. Sides below 1 are
    // raised to 1.
    if (e.nEffect == 22) {
        e.pPreviewDib = GetModifyedDib(e.pEffectSrc, std::max(1, e.nEffectParam1), std::max(1, e.nEffectParam2), 1, 1);
        return e.pPreviewDib != nullptr;
    }
    return ComputeEffectDib(rec);
}

// Before OK ends the dialog a pending preview is computed: messages are dispatched until the
// timer has fired.
void WaitForTimer(HWND hdlg)
{
    ModalLoopHooks hooks;
    // The loop ends when bTimer falls, which happens in Timer, in RefreshNow, in EndWith or when
    // the dialog is destroyed.
    hooks.going = [] { return g_fx.bTimer; };
    hooks.balloonHelp = false;
    RepostQuit(RunModalLoop(hdlg, hooks));
    // A dialog that is gone gets no more timer messages, so the flag is cleared here for the next
    // one.
    if (g_fx.bTimer && !IsWindow(hdlg)) g_fx.bTimer = false;
}

void EndWith(HWND hdlg, INT_PTR result)
{
    // The timer is stopped before the dialog ends, so no preview is started for a dialog on its
    // way out.
    if (g_fx.bTimer) KillTimer(hdlg, kTimer);
    g_fx.bTimer = false;
    EndDialog(hdlg, result);
}

// ---- colour reduction

unsigned DisabledDepths(int type)
{
    // Type 0, set when the file's parameters could not be read, must not match the zero filling of
    // the table; like an unlisted type it gives 0xFF.
    for (const REDUCE_TYPE &t : kReduceTypes)
        for (int v : t.types)
            if (v && v == type) return t.disabled;
    return 0xFF;
}

void EnableReduceRadios(HWND hdlg, int bits)
{
    // Palette and dithering matter for 1, 4 and 8 bits; at 24 bits their radios are greyed.
    const BOOL palette = bits <= 8;
    for (const REDUCE_RADIO &r : kPalettes) EnableWindow(GetDlgItem(hdlg, r.id), palette);
    for (const REDUCE_RADIO &r : kDitherings) EnableWindow(GetDlgItem(hdlg, r.id), palette);
}

int CheckedFlags(HWND hdlg, const REDUCE_RADIO *rows, size_t n)
{
    // The first checked row counts; 0 when none is checked.
    for (size_t i = 0; i < n; ++i)
        if (IsDlgButtonChecked(hdlg, rows[i].id) == BST_CHECKED) return rows[i].flags;
    return 0;
}

void ReadReduceChoice(HWND hdlg, EFFECT_PARAM &e)
{
    e.nReduceFlags = e.wBitCount <= 8 ? CheckedFlags(hdlg, kPalettes, std::size(kPalettes)) |
                                            CheckedFlags(hdlg, kDitherings, std::size(kDitherings))
                                      : CORVELL_REDUCE_FULL;
}

bool InitColorRes(HWND hdlg, EFFECT_PARAM &e)
{
    const int bits = e.wBitCount;
    // Depths between the offered ones go up to the next radio: 2 becomes 4, 5 becomes 8, and 16
    // becomes 24. wBitCount is set to the same value, so that the dialog and the parameters agree.
    const int radio = bits == 1 ? kBits1 : bits >= 2 && bits <= 4 ? kBits4 : bits >= 5 && bits <= 8 ? kBits8 : kBits24;
    e.wBitCount = int16_t(radio == kBits1 ? 1 : radio == kBits4 ? 4 : radio == kBits8 ? 8 : 24);
    CheckRadioButton(hdlg, kBits1, kBits24, radio);
    CheckDlgButton(hdlg, 11170, BST_CHECKED);
    CheckDlgButton(hdlg, 11120, BST_CHECKED);
    EnableReduceRadios(hdlg, e.wBitCount);
    const unsigned off = DisabledDepths(e.nImageType);
    // false makes InitEffectDialog end the dialog right after this message.
    if (off == 0xFF) {
        ShowErrorMessage(hdlg, kCannotReduce);
        return false;
    }
    const int depthIds[4] = {kBits1, kBits4, kBits8, kBits24};
    for (int i = 0; i < 4; ++i) EnableWindow(GetDlgItem(hdlg, depthIds[i]), (off & (1u << i)) ? FALSE : TRUE);
    // The choice the dialog shows is the one OK takes, even before a radio is clicked.
    ReadReduceChoice(hdlg, e);
    return true;
}

void ColorResCommand(HWND hdlg, int id, EFFECT_PARAM &e)
{
    // 0 means the click was not on a depth radio. Palette and dithering radios then lead to a new
    // reading of the flags, while other controls are ignored.
    const int depth = id == kBits1 ? 1 : id == kBits4 ? 4 : id == kBits8 ? 8 : id == kBits24 ? 24 : 0;
    auto listed = [id](const REDUCE_RADIO *rows, size_t n) { return std::any_of(rows, rows + n, [id](const REDUCE_RADIO &r) { return r.id == id; }); };
    if (depth) {
        e.wBitCount = int16_t(depth);
        EnableReduceRadios(hdlg, depth);
    } else if (!listed(kPalettes, std::size(kPalettes)) && !listed(kDitherings, std::size(kDitherings))) {
        return;
    }
    ReadReduceChoice(hdlg, e);
    RefreshNow(hdlg);
}

// ---- resize

bool IsPresetSize(int w, int h)
{
    for (const RESIZE_PRESET &p : kPresets)
        if (w == int(s_size.w0 * p.per1000 / 1000.0 + 0.5) && h == int(s_size.h0 * p.per1000 / 1000.0 + 0.5)) return true;
    return false;
}

void WriteSizeEdits(HWND hdlg, int w, int h)
{
    // While busy is set SizeEdited returns at once, so the dialog's own writes are not taken for
    // typing.
    s_size.busy = true;
    SetDlgItemInt(hdlg, kWidthEdit, UINT(w), TRUE);
    SetDlgItemInt(hdlg, kHeightEdit, UINT(h), TRUE);
    s_size.busy = false;
}

// A size typed or chosen: it becomes the target and the preview follows one second later.
void NewTarget(HWND hdlg, const EFFECT_PARAM &e, int w, int h)
{
    // The comparison is with the size already applied, for which no new preview is needed.
    if (w == e.nEffectParam1 && h == e.nEffectParam2) return;
    s_size.tw = w;
    s_size.th = h;
    StartEffectTimer(hdlg);
}

void SizeEdited(HWND hdlg, int id, EFFECT_PARAM &e)
{
    if (s_size.busy) return;
    BOOL ok = FALSE;
    const bool width = id == kWidthEdit;
    int v = int(GetDlgItemInt(hdlg, id, &ok, TRUE));
    if (v == (width ? s_size.tw : s_size.th)) return;
    // GetDlgItemInt gives 0 for an empty or unreadable field too; the field then gets the last
    // target back.
    if (v == 0) {
        v = width ? s_size.tw : s_size.th;
        s_size.busy = true;
        SetDlgItemInt(hdlg, id, UINT(v), TRUE);
        s_size.busy = false;
    }
    const bool keep = IsDlgButtonChecked(hdlg, kKeepAspect) == BST_CHECKED;
    int w = v, h = v;
    // With the proportions kept, the other side follows from the original picture: for 800 x 600 a
    // width of 400 gives a height of 300. Otherwise the other side keeps its applied value.
    if (width) h = keep ? int(v * double(s_size.h0) / s_size.w0 + 0.5) : e.nEffectParam2;
    else w = keep ? int(v * double(s_size.w0) / s_size.h0 + 0.5) : e.nEffectParam1;
    NewTarget(hdlg, e, w, h);
}

// The target taken over when the timer fires; false when the dialog is to end.
bool ApplyTarget(HWND hdlg, EFFECT_PARAM &e)
{
    if (s_size.tw == e.nEffectParam1 && s_size.th == e.nEffectParam2) return true;
    // The product is formed in 64 bits, since two large sides can exceed the range of int.
    if (static_cast<long long>(s_size.tw) * s_size.th >= kBigPixels) {
        wchar_t text[512];
        _snwprintf(text, 511, LoadMyString(g.hInst, kAskBigSize), s_size.tw, s_size.th);
        // _snwprintf writes no terminator when the text fills the space, so the last place is set
        // by hand.
        text[511] = 0;
        if (!ShowQuestion3(hdlg, text, nullptr, 0)) {
            // After a no, the applied size returns to the target and the fields, and true keeps
            // the dialog open.
            s_size.tw = e.nEffectParam1;
            s_size.th = e.nEffectParam2;
            WriteSizeEdits(hdlg, s_size.tw, s_size.th);
            return true;
        }
    }
    // The fields are read as signed numbers, so a target can be negative; each side is at least 1
    // pixel.
    s_size.tw = std::max(1, s_size.tw);
    s_size.th = std::max(1, s_size.th);
    if (!IsPresetSize(s_size.tw, s_size.th)) {
        CheckDlgButton(hdlg, kCustom, BST_CHECKED);
        for (const RESIZE_PRESET &p : kPresets) CheckDlgButton(hdlg, p.id, BST_UNCHECKED);
    }
    e.nEffectParam1 = s_size.tw;
    e.nEffectParam2 = s_size.th;
    IMG_WND *rec = EffectRec();
    const bool ok = rec && RefreshEffectPreview(rec);
    // The fields are written after the computation so that they show the size really used,
    // including a side raised to 1.
    WriteSizeEdits(hdlg, s_size.tw, s_size.th);
    return ok;
}

void ResizeCommand(HWND hdlg, int id, int code, EFFECT_PARAM &e)
{
    for (const RESIZE_PRESET &p : kPresets)
        if (id == p.id && code == BN_CLICKED) {
            CheckDlgButton(hdlg, kCustom, BST_UNCHECKED);
            NewTarget(hdlg, e, int(s_size.w0 * p.per1000 / 1000.0 + 0.5), int(s_size.h0 * p.per1000 / 1000.0 + 0.5));
            return;
        }
    // A typed size is taken when the field loses the focus, not at each key.
    if ((id == kWidthEdit || id == kHeightEdit) && code == EN_KILLFOCUS) SizeEdited(hdlg, id, e);
    // Turning the proportions on keeps the width and derives the height from it.
    if (id == kKeepAspect && code == BN_CLICKED && IsDlgButtonChecked(hdlg, kKeepAspect) == BST_CHECKED) {
        BOOL ok = FALSE;
        const int w = std::max(1, int(GetDlgItemInt(hdlg, kWidthEdit, &ok, TRUE)));
        NewTarget(hdlg, e, w, int(w * double(s_size.h0) / s_size.w0 + 0.5));
    }
}

// OK reads the edits: a size typed and confirmed with Enter is taken as well.
void ReadSizeEdits(HWND hdlg)
{
    BOOL okW = FALSE, okH = FALSE;
    const int w = int(GetDlgItemInt(hdlg, kWidthEdit, &okW, TRUE)), h = int(GetDlgItemInt(hdlg, kHeightEdit, &okH, TRUE));
    // Both fields must hold positive numbers; otherwise the earlier target stays for both sides.
    if (okW && okH && w > 0 && h > 0) {
        s_size.tw = w;
        s_size.th = h;
    }
}

// ---- the dialogs' shared parts

void InitOneValue(HWND hdlg, const EFFECT_PARAM &e)
{
    const int off = Offset(e);
    // For -100 to 100 and a value of 0 the bar gets 0 to 200 with position 100. For 1 to 499 the
    // offset is 0 and the bar shows the values themselves.
    SetBar(hdlg, kBar, std::max(e.nMin, 0), e.nMax + off, e.nEffectParam1 + off);
    SetNumber(hdlg, kValue, e.nEffectParam1);
    SetNumber(hdlg, kMinLabel, e.nMin);
    SetNumber(hdlg, kMaxLabel, e.nMax);
}

// false comes from the deformation dialog alone; the caller then ends the dialog.
bool InitKindControls(HWND hdlg, IMG_WND *rec)
{
    EFFECT_PARAM &e = rec->effect;
    switch (g_fx.kind->ui) {
    case EFX_FILTER: InitOneValue(hdlg, e); break;
    case EFX_RGB: {
        const int off = Offset(e), v[3] = {e.nEffectParam1, e.nEffectParam2, e.nEffectParam3};
        for (int i = 0; i < 3; ++i) {
            SetBar(hdlg, kRgbBars[i], std::max(e.nMin, 0), e.nMax + off, v[i] + off);
            SetNumber(hdlg, kRgbValues[i], v[i]);
        }
        SetNumber(hdlg, kMinLabel, e.nMin);
        SetNumber(hdlg, kMaxLabel, e.nMax);
        break;
    }
    case EFX_NOISE: {
        InitOneValue(hdlg, e);
        HWND combo = GetDlgItem(hdlg, kNoiseChannel);
        for (UINT i = 0; i < 4; ++i) SendMessageW(combo, CB_ADDSTRING, 0, LPARAM(LoadMyString(g.hInst, kNoiseTexts + i)));
        SendMessageW(combo, CB_SETCURSEL, 0, 0);
        // The parameter is set along with the list's selection, so that OK without a choice
        // computes what the dialog shows.
        e.nEffectParam2 = 0;
        break;
    }
    case EFX_EMBOSS:
        InitOneValue(hdlg, e);
        CheckRadioButton(hdlg, kEmbossFirst, kEmbossLast, kEmbossFirst + 1);
        e.nEffectParam2 = 1;
        break;
    case EFX_ROTATE:
        SetBar(hdlg, kBar, 0, 3600, e.nEffectParam1);
        ShowAngle(hdlg, e.nEffectParam1);
        SetNumber(hdlg, kMinLabel, e.nMin);
        // The range is in tenths, the label in whole degrees: 3600 is shown as 360.
        SetNumber(hdlg, kMaxLabel, e.nMax / 10);
        break;
    case EFX_RESIZE:
        // The picture's size and the target start out equal, so nothing is computed before a size
        // changes.
        s_size = {e.nEffectParam1, e.nEffectParam2, e.nEffectParam1, e.nEffectParam2, false};
        WriteSizeEdits(hdlg, e.nEffectParam1, e.nEffectParam2);
        CheckDlgButton(hdlg, kCustom, BST_CHECKED);
        CheckDlgButton(hdlg, kKeepAspect, BST_CHECKED);
        break;
    case EFX_DEFORM: return InitDeformDialog(hdlg, rec);
    default: break;
    }
    return true;
}

// WM_INITDIALOG; FALSE when the dialog has ended already.
bool InitEffectDialog(HWND hdlg)
{
    IMG_WND *rec = EffectRec();
    if (!rec) {
        EndDialog(hdlg, 0);
        return false;
    }
    EFFECT_PARAM &e = rec->effect;
    if (IsAtOnce(g_fx.kind)) {
        // The result is computed while the dialog is being created. Ending it here passes 1 to
        // RunEffectDialog, which picks up the picture.
        const int ok = ComputeEffectResult(rec);
        EndDialog(hdlg, ok ? 1 : 0);
        return false;
    }
    e.bPreview = GetPrivateProfileIntW(kCommon, kPreviewKey, 1, g.szBksProf) != 0;
    CheckDlgButton(hdlg, kPreviewBox, e.bPreview ? BST_CHECKED : BST_UNCHECKED);
    TopLeftWindow(hdlg, g_fx.hImg);
    if (g_fx.kind->ui == EFX_RESIZE) CenterWindow(hdlg);
    if (g_fx.kind->idTitle) SetWindowTextW(hdlg, LoadMyString(g.hInst, g_fx.kind->idTitle));
    if (g_fx.kind->ui == EFX_COLOR_RES && !InitColorRes(hdlg, e)) {
        EndDialog(hdlg, 0);
        return false;
    }
    if (!InitKindControls(hdlg, rec)) {
        EndDialog(hdlg, 0);
        return false;
    }
    // Colour reduction and resize open without a preview, the first until a choice is made and the
    // second until the size changes. For the others a failed first preview ends the dialog.
    if (g_fx.kind->ui != EFX_COLOR_RES && g_fx.kind->ui != EFX_RESIZE && !RefreshEffectPreview(rec)) {
        EndDialog(hdlg, 0);
        return false;
    }
    // The modal state begins after the last step that can fail. bModal tells WM_DESTROY whether
    // there is a state to leave.
    BeginModal();
    g_fx.bModal = true;
    return true;
}

// A scroll bar of the one-value, colour-correction and rotation dialogs moved.
void ValueScrolled(HWND hdlg, HWND bar, WPARAM wp)
{
    EFFECT_PARAM *e = EffectBlock();
    if (!e) return;
    const int off = Offset(*e), id = GetDlgCtrlID(bar);
    // A page step is 50 tenths, or 5 degrees, for the rotation and 10 for the other kinds. The
    // position is clamped with the offset added, as the bar counts from 0 when the minimum is
    // negative.
    const int pos = std::clamp(ScrollTarget(bar, wp, g_fx.kind->ui == EFX_ROTATE ? 50 : 10), e->nMin + off, e->nMax + off);
    SetScrollPos(bar, SB_CTL, pos, TRUE);
    const int v = pos - off;
    if (g_fx.kind->ui == EFX_RGB) {
        for (int i = 0; i < 3; ++i)
            if (id == kRgbBars[i]) {
                (i == 0 ? e->nEffectParam1 : i == 1 ? e->nEffectParam2 : e->nEffectParam3) = v;
                SetNumber(hdlg, kRgbValues[i], v);
            }
    } else if (id == kBar) {
        e->nEffectParam1 = v;
        if (g_fx.kind->ui == EFX_ROTATE) ShowAngle(hdlg, v);
        else SetNumber(hdlg, kValue, v);
    }
    // Each movement starts the wait again, so the costly preview is computed once the bar has come
    // to rest.
    StartEffectTimer(hdlg);
}

void Ok(HWND hdlg)
{
    WaitForTimer(hdlg);
    IMG_WND *rec = EffectRec();
    // Messages were dispatched during the wait, so the window or the dialog may be gone.
    if (!rec || !IsWindow(hdlg)) return;
    EFFECT_PARAM &e = rec->effect;
    if (g_fx.kind->ui == EFX_RESIZE) {
        ReadSizeEdits(hdlg);
        // A size typed just before Enter has not gone through the timer; it is applied here,
        // including the question for a very large picture.
        if ((s_size.tw != e.nEffectParam1 || s_size.th != e.nEffectParam2) && !ApplyTarget(hdlg, e)) {
            EndWith(hdlg, 0);
            return;
        }
    }
    // The preview setting is stored on OK; after Cancel the old one stays.
    SetProfileInt(kCommon, kPreviewKey, e.bPreview ? 1 : 0, g.szBksProf);
    if (g_fx.kind->ui == EFX_DEFORM) SaveDeformSettings(e);
    // With the preview off the result is computed now; so is the colour reduction's before
    // its first preview: OK takes the choice the dialog shows.
    if (!e.bPreview || (g_fx.kind->ui == EFX_COLOR_RES && !e.pPreviewDib)) ComputeEffectResult(rec);
    // Without a result the answer is 0 and the picture stays unchanged, as when a resize with the
    // preview on ends at the original size.
    EndWith(hdlg, e.pPreviewDib ? 1 : 0);
}

void Command(HWND hdlg, int id, int code)
{
    EFFECT_PARAM *e = EffectBlock();
    if (!e) return;
    switch (id) {
    case IDOK: Ok(hdlg); return;
    case IDCANCEL: EndWith(hdlg, 0); return;
    case kPreviewBox:
        if (code != BN_CLICKED) return;
        e->bPreview = IsDlgButtonChecked(hdlg, kPreviewBox) == BST_CHECKED;
        RefreshNow(hdlg);
        return;
    default: break;
    }
    switch (g_fx.kind->ui) {
    case EFX_NOISE:
        if (id == kNoiseChannel && code == CBN_SELCHANGE) {
            e->nEffectParam2 = int(SendDlgItemMessageW(hdlg, kNoiseChannel, CB_GETCURSEL, 0, 0));
            // A choice from a list or a radio is final at once, so its preview does not wait for
            // the timer as a scroll bar's does.
            RefreshNow(hdlg);
        }
        break;
    case EFX_EMBOSS:
        if (id >= kEmbossFirst && id <= kEmbossLast && code == BN_CLICKED) {
            e->nEffectParam2 = id - kEmbossFirst;
            CheckRadioButton(hdlg, kEmbossFirst, kEmbossLast, id);
            RefreshNow(hdlg);
        }
        break;
    case EFX_COLOR_RES:
        if (code == BN_CLICKED) ColorResCommand(hdlg, id, *e);
        break;
    case EFX_RESIZE: ResizeCommand(hdlg, id, code, *e); break;
    default: break;
    }
}

void Timer(HWND hdlg)
{
    // A Windows timer repeats until it is stopped; this makes it fire once. The flag falls before
    // the computation, which also ends the loop in WaitForTimer.
    KillTimer(hdlg, kTimer);
    g_fx.bTimer = false;
    IMG_WND *rec = EffectRec();
    if (!rec) {
        EndDialog(hdlg, 0);
        return;
    }
    // For the resize the new target is taken over first, and ApplyTarget then refreshes the
    // preview itself.
    const bool ok = g_fx.kind->ui == EFX_RESIZE ? ApplyTarget(hdlg, rec->effect) : RefreshEffectPreview(rec) != 0;
    if (!ok) EndDialog(hdlg, 0);
}

INT_PTR RunKindDialog(IMG_WND *rec, DLGPROC proc)
{
    return DialogBoxParamW(g.hInst, g_fx.kind->pszTemplate, rec->hWnd, proc, LPARAM(rec));
}

} // namespace

// ---- shared with the deformation dialogs

IMG_WND *EffectRec()
{
    IMG_WND *rec = nullptr;
    // The record is looked up by window handle at each call, so a window closed behind the dialog
    // gives null rather than a stale pointer.
    return g_fx.hImg && FindImageWndRec(g_fx.hImg, &rec) ? rec : nullptr;
}

EFFECT_PARAM *EffectBlock()
{
    IMG_WND *rec = EffectRec();
    return rec ? &rec->effect : nullptr;
}

void StartEffectTimer(HWND hdlg)
{
    // Setting a timer with the same number replaces the pending one, so the full delay starts
    // again.
    SetTimer(hdlg, kTimer, g_nEffectPreviewMs, nullptr);
    g_fx.bTimer = true;
}

void RefreshNow(HWND hdlg)
{
    // A pending timer would compute the same preview a second time.
    if (g_fx.bTimer) KillTimer(hdlg, kTimer);
    g_fx.bTimer = false;
    IMG_WND *rec = EffectRec();
    if (!rec || !RefreshEffectPreview(rec)) EndDialog(hdlg, 0);
}

int ScrollTarget(HWND bar, WPARAM wp, int page)
{
    SCROLLINFO si{sizeof si, SIF_ALL, 0, 0, 0, 0, 0};
    GetScrollInfo(bar, SB_CTL, &si);
    int pos = si.nPos;
    switch (LOWORD(wp)) {
    case SB_LINELEFT: pos -= 1; break;
    case SB_LINERIGHT: pos += 1; break;
    case SB_PAGELEFT: pos -= page; break;
    case SB_PAGERIGHT: pos += page; break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
        // The message carries 16 bits of the position; a wider range is read from the bar.
        pos = si.nMin >= 0 && si.nMax <= 0xFFFF ? int(HIWORD(wp)) : si.nTrackPos;
        break;
    // Other codes, such as SB_ENDSCROLL, leave the position where it is.
    default: break;
    }
    return std::clamp(pos, si.nMin, si.nMax);
}

const EFFECT_KIND *FindEffectKind(int nKind)
{
    // Numbers outside the table, 0 among them, give null.
    return nKind >= 1 && nKind <= int(std::size(kEffects)) ? &kEffects[nKind - 1] : nullptr;
}

// ---- the interfaces

int EffectKindFromCommand(int nCommand)
{
    for (const EFFECT_KIND &k : kEffects)
        if (k.nCommand == nCommand) return k.nKind;
    return 0;
}

// Chooses the library call by the kind and stores the result in pPreviewDib without freeing an
// earlier one; ComputeInto does that first. The resize does not come here.
int ComputeEffectDib(IMG_WND *rec)
{
    EFFECT_PARAM &e = rec->effect;
    void *out = nullptr;
    const EFFECT_KIND *k = FindEffectKind(e.nEffect);
    if (!k || !e.pEffectSrc) return 0;
    if (e.nEffect == 8) {
        out = ManupilateDibRGB(e.pEffectSrc, e.nEffectParam1, e.nEffectParam2, e.nEffectParam3);
    } else if (e.nEffect == 21) {
        // The dialog counts in tenths of a degree and RotateDib in hundredths: 900 becomes 9000
        // for a quarter turn.
        out = RotateDib(e.pEffectSrc, e.nEffectParam1 * 10, e.crBack);
    } else if (k->ui == EFX_DEFORM) {
        // The order of the values is the library's: type, eight parameters, background colour and
        // variant.
        const int32_t block[CORVELL_3D_PARAMS] = {k->nDeformType,   e.nEffectParam1, e.nEffectParam2, e.nEffectParam3,
                                                  e.nEffectParam4, e.nEffectParam5, e.nEffectParam6, e.nEffectParam7,
                                                  e.nEffectParam8, int32_t(e.crBack), e.nVariant};
        out = Get3dTransformedDib(e.pEffectSrc, block);
    } else if (void *copy = GetPtrCopy(e.pEffectSrc)) {
        // The filter gets a copy because pEffectSrc is the window's own picture, which must
        // survive for the next preview and for Cancel.
        out = GetFilteredBitmap(copy, e.nEffect, e.nEffectParam1, e.nEffectParam2, e.wBitCount, e.nReduceFlags, e.wReserved);
    }
    e.pPreviewDib = out;
    return out != nullptr;
}

int ComputeEffectResult(IMG_WND *rec) { return rec ? ComputeInto(rec) : 0; }

int RefreshEffectPreview(IMG_WND *rec)
{
    if (!rec) return 0;
    // With the preview off nothing is computed and the call succeeds; OK computes the result
    // later.
    if (rec->effect.bPreview && !ComputeEffectResult(rec)) return 0;
    FreeImgViewDib(rec);
    SIZE z = GetZoomedImageSize(rec);
    // A small result would otherwise ask for a window below the minimum size of the system.
    z.cx = std::max<LONG>(z.cx, GetSystemMetrics(SM_CXMIN));
    z.cy = std::max<LONG>(z.cy, GetSystemMetrics(SM_CYMIN));
    FitImageWindowSize(rec, z, 0);
    InvalidateRect(rec->hWnd, nullptr, FALSE);
    return 1;
}

INT_PTR CALLBACK SetFilterParamDialogProc(HWND hdlg, UINT msg, WPARAM wp, LPARAM lp)
{
    // The deformation dialogs see their messages first and leave the rest to the shared handling.
    // WM_INITDIALOG is excepted, since InitEffectDialog calls their setup itself.
    if (g_fx.kind && g_fx.kind->ui == EFX_DEFORM && msg != WM_INITDIALOG && DeformDialogMessage(hdlg, msg, wp, lp))
        return TRUE;
    switch (msg) {
    case WM_INITDIALOG: InitEffectDialog(hdlg); return TRUE;
    case WM_HSCROLL:
    case WM_VSCROLL:
        if (lp) ValueScrolled(hdlg, HWND(lp), wp);
        return TRUE;
    case WM_COMMAND: Command(hdlg, LOWORD(wp), HIWORD(wp)); return TRUE;
    case WM_TIMER:
        if (wp == kTimer) Timer(hdlg);
        return TRUE;
    // Closing the dialog is turned into Cancel, so both take the same way out.
    case WM_CLOSE: PostMessageW(hdlg, WM_COMMAND, IDCANCEL, 0); return TRUE;
    case WM_DESTROY:
        // Some failures call EndDialog directly and skip EndWith, so the timer and the modal state
        // are cleaned up here, where every ending passes.
        if (g_fx.bTimer) KillTimer(hdlg, kTimer);
        g_fx.bTimer = false;
        if (g_fx.bModal) EndModal(g_fx.hImg);
        g_fx.bModal = false;
        return FALSE;
    default: return FALSE;
    }
}

// The rotation, resize and colour-reduction dialogs share the mechanics of the filter dialog.
INT_PTR CALLBACK SetRotDialogProc(HWND hdlg, UINT msg, WPARAM wp, LPARAM lp) { return SetFilterParamDialogProc(hdlg, msg, wp, lp); }
INT_PTR CALLBACK SizeSetupDialogProc(HWND hdlg, UINT msg, WPARAM wp, LPARAM lp) { return SetFilterParamDialogProc(hdlg, msg, wp, lp); }
INT_PTR CALLBACK ColorResDialogProc(HWND hdlg, UINT msg, WPARAM wp, LPARAM lp) { return SetFilterParamDialogProc(hdlg, msg, wp, lp); }

int RunEffectDialog(IMG_WND *rec, void **ppResult, int nKind)
{
    if (ppResult) *ppResult = nullptr;
    const EFFECT_KIND *k = FindEffectKind(nKind);
    // Animations are refused, as the effects work on a single picture.
    if (!rec || !ppResult || !k || !rec->pDib || rec->bAnimation) return 0;
    const HWND hwnd = rec->hWnd;
    // The window's thread stays paused while the effect block is set up and the dialog runs.
    ImgWndPause pause;
    int w = 0, h = 0;
    GetDibSize(rec->pDib, &w, &h);
    const LONG transparent = GetTransparentColor(rec->szFile);
    EFFECT_PARAM &e = rec->effect;
    e.hWnd = hwnd;
    // The source is borrowed from the record and not freed with the effect block.
    e.pEffectSrc = rec->pDib;
    FreePtr(&e.pPreviewDib);
    e.nEffect = nKind;
    SetKindParams(rec, *k, w, h, transparent);
    // The colour offsets need 24 bits per pixel; other depths get the notice and no dialog.
    if (nKind == 8 && GetDibBitCount(rec->pDib) != 24) {
        pause.Resume();
        ShowInformation(hwnd, kOnlyFullColour);
        return 0;
    }
    if (nKind == 20) {
        e.wReserved = 0;
        CORVELL_IMAGE_PARAM p{};
        if (GetImageParam(rec->szFile, &p)) {
            e.nImageType = p.nImageType;
            // The depth comes from the file when it can be read, since the loaded picture may have
            // another one.
            e.wBitCount = int16_t(p.nBitCount);
        } else {
            e.nImageType = 0;
            e.wBitCount = int16_t(GetDibBitCount(rec->pDib));
        }
    }
    // Set before the dialog opens, because its procedure reads the kind from the first message on.
    g_fx = EFFECT_DIALOG{hwnd, k, false, false};
    INT_PTR done = 0;
    switch (k->ui) {
    case EFX_PICKER: done = PickTransparentColor(rec, nKind); break;
    case EFX_ROTATE: done = RunKindDialog(rec, SetRotDialogProc); break;
    case EFX_RESIZE: done = RunKindDialog(rec, SizeSetupDialogProc); break;
    case EFX_COLOR_RES: done = RunKindDialog(rec, ColorResDialogProc); break;
    default: done = RunKindDialog(rec, SetFilterParamDialogProc); break;
    }
    g_fx = EFFECT_DIALOG{};
    pause.Resume();
    // The window may have closed during the dialog; its record, and with it the result, is then no
    // longer touched.
    if (!FindImageWndRec(hwnd, &rec)) return 0;
    if (done == 1 && rec->effect.pPreviewDib) {
        *ppResult = rec->effect.pPreviewDib;
        // The caller owns the picture now; clearing the pointer keeps the next effect from freeing
        // it.
        rec->effect.pPreviewDib = nullptr;
        return 1;
    }
    FreePtr(&rec->effect.pPreviewDib);
    // A preview may have changed the window's size, so after Cancel or a failure it is fitted to
    // the unchanged picture again.
    FitImageWindowSize(rec, GetZoomedImageSize(rec), 0);
    return 0;
}
