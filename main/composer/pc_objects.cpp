// The composer's page: its objects, the page view's place in the frame, drawing a page into
// any rectangle of any device context, and turning the page.
#include "main/composer/pc_composer.h"
#include "platform/Corvell/picture_ops.h"
#include "platform/Corvell/text_drawing.h"
#include "platform/scoped_handles.h"
#include "shared/phase_clock.h"
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

PC_STATE &Pc() { return *GetPcState(); }

template <class T> BOOL Append(T *&array, int &count, const T &item)
{
    void *grown = ReAllocPtr(array, sizeof(T) * size_t(count + 1));
    if (!grown) return FALSE;
    array = static_cast<T *>(grown);
    array[count++] = item;
    return TRUE;
}

template <class T> void RemoveAt(T *array, int &count, int index)
{
    if (index < 0 || index >= count) return;
    std::move(array + index + 1, array + count, array + index);
    --count;
    array[count] = T{};
}

void Invert(HDC hdc, int x, int y, int w, int h) { PatBlt(hdc, x, y, w, h, DSTINVERT); }

void InvertCorners(HDC hdc, const RECT &r)
{
    Invert(hdc, r.left, r.top, 8, 8);
    Invert(hdc, r.right - 8, r.top, 8, 8);
    Invert(hdc, r.left, r.bottom - 8, 8, 8);
    Invert(hdc, r.right - 8, r.bottom - 8, 8, 8);
}

// The grips of a picture: the corners, the turn squares beside them and the mirror squares
// outside the middle of each side (where the hit test finds them).
void DrawImageGrips(HDC hdc, const RECT &r)
{
    InvertCorners(hdc, r);
    const int L = r.left, T = r.top, R = r.right, B = r.bottom;
    const int squares[8][2] = {{L + 8, T - 4}, {L - 4, T + 8}, {R - 12, T - 4}, {R, T + 8},
                               {L - 4, B - 12}, {L + 8, B},    {R, B - 12},     {R - 12, B}};
    for (const auto &s : squares) Invert(hdc, s[0], s[1], 4, 4);
    const int cx = L + (R - L) / 2, cy = T + (B - T) / 2;
    Invert(hdc, cx - 2, T - 8, 4, 4);
    Invert(hdc, cx - 2, B + 4, 4, 4);
    Invert(hdc, L - 8, cy - 2, 4, 4);
    Invert(hdc, R + 4, cy - 2, 4, 4);
}

void DrawPcGrid(HDC hdc)
{
    const PC_STATE &pc = Pc();
    const int s = pc.nGrid;
    if (!s) return;
    const int w = PcViewWidth(), h = PcViewHeight();
    ScopedGdiObject<HPEN> pen(CreatePen(PS_SOLID, 1, ~pc.crPaper & 0xFFFFFF));
    ScopedSelect sel(hdc, pen);
    for (int i = 0; i <= w / s; ++i) {
        MoveToEx(hdc, i * s, 0, nullptr);
        LineTo(hdc, i * s, h);
    }
    for (int i = 0; i <= h / s; ++i) {
        MoveToEx(hdc, 0, i * s, nullptr);
        LineTo(hdc, w, i * s);
    }
}

void DrawPcImages(HDC hdc, const RECT &target, int mode)
{
    PC_STATE &pc = Pc();
    for (int i = 0; i < pc.nImage; ++i) {
        const PC_IMAGE &o = pc.lpImage[i];
        if (o.nPage != pc.nPage || !o.lpDib) continue;
        const RECT d = PerMilleRectToPlace(o.rc, target);
        int sw = 0, sh = 0;
        GetDibSize(o.lpDib, &sw, &sh);
        // The printer takes an opaque picture by its own stretching; a transparent colour is
        // left out pixel by pixel everywhere, without reading back what the target shows.
        const LONG transparent = o.crTransparent;
        if (mode == PCR_PRINTER && transparent == -1)
            MyDibBlt(hdc, d.left, d.top, d.right - d.left, d.bottom - d.top, o.lpDib, 0, 0, sw, sh, 100, -1, 0);
        else
            MyDibBlt2(hdc, d.left, d.top, d.right - d.left, d.bottom - d.top, o.lpDib, 0, 0, sw, sh, transparent);
        if (mode == PCR_SCREEN) DrawImageGrips(hdc, d);
    }
}

std::vector<std::wstring> SplitLines(const wchar_t *text)
{
    std::vector<std::wstring> lines(1);
    for (const wchar_t *p = text ? text : L""; *p; ++p) {
        if (*p == L'\r' && p[1] == L'\n') {
            lines.emplace_back();
            ++p;
        } else if (*p == L'\n') {
            lines.emplace_back();
        } else {
            lines.back() += *p;
        }
    }
    return lines;
}

int TextWidth(HDC dc, const std::wstring &s)
{
    SIZE sz = {};
    if (!s.empty()) GetTextExtentPoint32W(dc, s.c_str(), int(s.size()), &sz);
    return sz.cx;
}

void DrawPcText(HDC hdc, const RECT &target, int mode, PC_TEXT &o)
{
    const int tw = target.right - target.left, th = target.bottom - target.top;
    LOGFONTW lf = o.lf;
    lf.lfHeight = o.lf.lfHeight * tw / 640;
    ScopedFont font(CreateFontIndirectW(&lf));
    ScopedGetDC desk(nullptr);
    int eightW = 0, lineH = 0, column = 0, blockW = 0;
    const std::vector<std::wstring> lines = SplitLines(o.lpText);
    {
        ScopedSelect sel(desk, font);
        SIZE eight = {};
        GetTextExtentPoint32W(desk, L"8", 1, &eight);
        eightW = eight.cx;
        lineH = eight.cy;
        const int italic = lf.lfItalic ? eightW / 2 : 0;
        blockW = eightW;
        for (const std::wstring &line : lines) {
            blockW = std::max(blockW, TextWidth(desk, line) + italic);
            const size_t colon = line.find(L" : ");
            if (o.bColon && colon != std::wstring::npos) column = std::max(column, TextWidth(desk, line.substr(0, colon + 3)));
        }
    }
    int blockH = lineH * int(lines.size());
    const int x = PerMilleToPixel(o.rc.left, tw) + target.left, y = PerMilleToPixel(o.rc.top, th) + target.top;
    {
        ScopedSelect sel(hdc, font);
        const COLORREF oldColour = SetTextColor(hdc, o.cr);
        const int oldMode = SetBkMode(hdc, TRANSPARENT);
        if (o.bVertical) {
            RECT rc = {x, y, x + blockH, y + blockW};
            DrawMultiLineTextVertical(hdc, &rc, o.lpText ? o.lpText : L"", 0);
            std::swap(blockW, blockH);
        } else {
            for (size_t k = 0; k < lines.size(); ++k) {
                const std::wstring &line = lines[k];
                const int ly = y + int(k) * lineH;
                if (o.bColon) {
                    const size_t colon = line.find(L" : ");
                    if (colon == std::wstring::npos) continue;
                    TextOutW(hdc, x, ly, line.c_str(), int(colon + 3));
                    TextOutW(hdc, x + column, ly, line.c_str() + colon + 3, int(line.size() - colon - 3));
                } else if (!line.empty()) {
                    TextOutW(hdc, x, ly, line.c_str(), int(line.size()));
                }
            }
        }
        SetBkMode(hdc, oldMode);
        SetTextColor(hdc, oldColour);
    }
    o.rc.right = o.rc.left + PixelToPerMille(blockW, tw);
    o.rc.bottom = o.rc.top + PixelToPerMille(blockH, th);
    if (mode == PCR_SCREEN) DrawPcAreaMarks(hdc, RECT{x, y, x + blockW, y + blockH});
}

void DrawPcFxTexts(HDC hdc, const RECT &target, int mode)
{
    PC_STATE &pc = Pc();
    const RECT view = {0, 0, PcViewWidth(), PcViewHeight()};
    for (int i = 0; i < pc.nTextFx; ++i) {
        if (mode == PCR_SCREEN) TextFxShowGuide(hdc, &pc.lpTextFx[i]);
        TextFx(hdc, &pc.lpTextFx[i], &target, &view);
    }
}

} // namespace

int PcViewWidth() { return GetPcState() ? Pc().rcView.right - Pc().rcView.left : 0; }
int PcViewHeight() { return GetPcState() ? Pc().rcView.bottom - Pc().rcView.top : 0; }

void DrawPcAreaMarks(HDC hdc, const RECT &r)
{
    ScopedGdiObject<HPEN> pen(CreatePen(PS_DOT, 1, RGB(255, 0, 0)));
    ScopedSelect selPen(hdc, pen);
    ScopedSelect selBrush(hdc, GetStockObject(NULL_BRUSH));
    const int oldMode = SetBkMode(hdc, TRANSPARENT);
    Rectangle(hdc, r.left, r.top, r.right, r.bottom);
    SetBkMode(hdc, oldMode);
    InvertCorners(hdc, r);
}

BOOL AppendPcImage(const PC_IMAGE &image) { return Append(Pc().lpImage, Pc().nImage, image); }
BOOL AppendPcText(const PC_TEXT &text) { return Append(Pc().lpText, Pc().nText, text); }
BOOL AppendPcFxText(const PC_FXTEXT &fx) { return Append(Pc().lpTextFx, Pc().nTextFx, fx); }

void FreePcImage(PC_IMAGE &o)
{
    FreePtr(&o.lpDib);
    FreePtr(&o.lpDib2);
}
void FreePcText(PC_TEXT &o) { FreePtr(&o.lpText); }
void FreePcFxText(PC_FXTEXT &o)
{
    FreePtr(&o.pGuide1);
    FreePtr(&o.pGuide2);
    FreePtr(&o.pszText);
}

void RemovePcImage(int i)
{
    PC_STATE &pc = Pc();
    if (i < 0 || i >= pc.nImage) return;
    FreePcImage(pc.lpImage[i]);
    RemoveAt(pc.lpImage, pc.nImage, i);
}
void RemovePcText(int i)
{
    PC_STATE &pc = Pc();
    if (i < 0 || i >= pc.nText) return;
    FreePcText(pc.lpText[i]);
    RemoveAt(pc.lpText, pc.nText, i);
}
void RemovePcFxText(int i)
{
    PC_STATE &pc = Pc();
    if (i < 0 || i >= pc.nTextFx) return;
    FreePcFxText(pc.lpTextFx[i]);
    RemoveAt(pc.lpTextFx, pc.nTextFx, i);
}

void CancelPcFxText()
{
    PC_STATE *pc = GetPcState();
    TextFxDelTemp();
    if (!pc) return;
    if (pc->bFxBusy) ClipCursor(nullptr);
    FreePcFxText(pc->fxNew);
    pc->fxNew = PC_FXTEXT{};
    pc->bFxBusy = 0;
    pc->nFxNextGuide = 0;
}

void PcFreeObjects()
{
    PC_STATE &pc = Pc();
    CancelPcFxText();
    for (int i = 0; i < pc.nTextFx; ++i) FreePcFxText(pc.lpTextFx[i]);
    for (int i = 0; i < pc.nImage; ++i) FreePcImage(pc.lpImage[i]);
    for (int i = 0; i < pc.nText; ++i) FreePcText(pc.lpText[i]);
    FreePtr(&pc.lpTextFx);
    FreePtr(&pc.lpImage);
    FreePtr(&pc.lpText);
    pc.nTextFx = pc.nImage = pc.nText = 0;
}

int RenderPcObjects(HDC hdc, const RECT *target, int mode)
{
    PC_STATE &pc = Pc();
    SetStretchBltMode(hdc, COLORONCOLOR);
    DrawRect(hdc, target->left, target->top, target->right - target->left, target->bottom - target->top, pc.crPaper);
    if (mode == PCR_SCREEN) DrawPcGrid(hdc);
    {
        PhaseClock images("composer page: placed pictures");
        DrawPcImages(hdc, *target, mode);
    }
    if (pc.nKind == PCK_CATALOG) RenderCatalog(hdc, target, mode);
    if (pc.nKind == PCK_SIMPLE_ALBUM || pc.nKind == PCK_ALBUM) DrawAlbumArea(hdc, target, mode);
    PhaseClock texts("composer page: texts");
    for (int i = 0; i < pc.nText; ++i) DrawPcText(hdc, *target, mode, pc.lpText[i]);
    if (pc.nTextFx > 0) DrawPcFxTexts(hdc, *target, mode);
    return 1;
}

int DrawPcView(HDC hdc, int w, int h)
{
    OffScreenDC off(hdc, w, h);
    if (!off.ok()) return 0;
    const RECT all = {0, 0, w, h};
    RenderPcObjects(off, &all, PCR_SCREEN);
    BitBlt(hdc, 0, 0, w, h, off, 0, 0, SRCCOPY);
    return 1;
}

void RedrawPcViewNow()
{
    PC_STATE *pc = GetPcState();
    if (!pc || !pc->hwndView) return;
    ScopedGetDC dc(pc->hwndView);
    DrawPcView(dc, PcViewWidth(), PcViewHeight());
}

void LayoutPcView()
{
    PC_STATE &pc = Pc();
    RECT client = {};
    GetClientRect(pc.hwndFrame, &client);
    const int W = client.right, H = client.bottom;
    const bool landscape = pc.nOrientation == 1;
    const int availW = std::max(landscape ? W * 3 / 5 - 16 : W / 2 - 16, 0), availH = std::max(H - 64, 0);
    const int left = landscape ? W * 2 / 5 : W / 2;
    RECT fit = {0, 0, pc.nPageCx, pc.nPageCy};
    GetJustifyedRect(&fit, availW, availH, 1);
    const int top = (H - fit.bottom) / 2;
    pc.rcView = RECT{left, top, left + fit.right, top + fit.bottom};
}

BOOL CreatePcViewWindow()
{
    PC_STATE &pc = Pc();
    LayoutPcView();
    pc.hwndView = CreateWindowExW(WS_EX_ACCEPTFILES, PC_VIEW_CLASS, L"", WS_CHILD | WS_VISIBLE, pc.rcView.left,
                                  pc.rcView.top, PcViewWidth(), PcViewHeight(), pc.hwndFrame, nullptr,
                                  HINSTANCE(GetWindowLongPtrW(pc.hwndFrame, GWLP_HINSTANCE)), nullptr);
    pc.crPaper = RGB(255, 255, 255);
    return pc.hwndView != nullptr;
}

void MovePcView()
{
    PC_STATE &pc = Pc();
    LayoutPcView();
    if (!pc.hwndView) return;
    MoveWindow(pc.hwndView, pc.rcView.left, pc.rcView.top, PcViewWidth(), PcViewHeight(), TRUE);
    InvalidateRect(pc.hwndView, nullptr, FALSE);
}

void TurnPcPage(int landscape)
{
    PC_STATE &pc = Pc();
    landscape = landscape ? 1 : 0;
    if (pc.nOrientation == landscape) return;
    const double oldW = PcViewWidth(), oldH = PcViewHeight();
    pc.nOrientation = landscape;
    std::swap(pc.nPageCx, pc.nPageCy);
    MovePcView();
    LayoutPcControls();
    const double newW = PcViewWidth(), newH = PcViewHeight();
    if (newW <= 0 || newH <= 0) return;
    const double rx = oldW / newW, ry = oldH / newH;
    // Pictures keep their size in view pixels about their centres.
    auto scale = [&](RECT &r) {
        const double cx = (r.left + r.right) / 2.0, cy = (r.top + r.bottom) / 2.0;
        const double w = r.right - r.left, h = r.bottom - r.top;
        r.left = LONG(std::floor(cx - w * rx / 2 + 0.5));
        r.top = LONG(std::floor(cy - h * ry / 2 + 0.5));
        r.right = LONG(std::floor(cx + w * rx / 2 + 0.5));
        r.bottom = LONG(std::floor(cy + h * ry / 2 + 0.5));
    };
    for (int i = 0; i < pc.nImage; ++i) scale(pc.lpImage[i].rc);
    if (pc.nKind == PCK_SIMPLE_ALBUM || pc.nKind == PCK_ALBUM) scale(pc.rcAlbum);
    if (pc.hwndView) InvalidateRect(pc.hwndView, nullptr, FALSE);
}
