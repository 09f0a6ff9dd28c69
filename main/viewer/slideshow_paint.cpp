// What the slide show puts on its window: the title screen made from the album's cover, the
// current picture centred or tiled with the frame's memo text, and the animation thread that
// asks the window for the next picture of an animation.
#include "main/viewer/slideshow.h"
#include "main/viewer/animation_watch.h"
#include "main/viewer/screen_tiles.h"
#include "main/albumcommands/frame_full_dib.h"
#include "main/albumwindow/album_cover_title.h"
#include "main/design/album_covers.h"
#include "main/startup/globals.h"
#include "main/storage/abm_paths.h"
#include "main/storage/abm_wnd.h"
#include "platform/Corvell/picture_ops.h"
#include "platform/Corvell/pictures.h"
#include "platform/scoped_handles.h"
#include <algorithm>
#include <cwchar>

namespace {

constexpr COLORREF kTitleShadow = RGB(0x20, 0x20, 0x20);
// The title grows while it stays below this extent.
constexpr int kTitleMaxW = 238, kTitleMaxH = 60, kTitleStartHeight = 16;
// The caller owns the font. An album without a face name gets the default title font, and width 0
// lets the glyph widths follow the height.
HFONT TitleFont(int height)
{
    LOGFONTW lf = g_sld.abm ? g_sld.abm->AbmBkTtlF : LOGFONTW{};
    if (!lf.lfFaceName[0]) GetDefAbmBkTitleFont(&lf);
    lf.lfHeight = height;
    lf.lfWidth = 0;
    return CreateFontIndirectW(&lf);
}

SIZE Extent(HDC dc, const wchar_t *s)
{
    SIZE e = {};
    GetTextExtentPoint32W(dc, s, int(wcslen(s)), &e);
    return e;
}

// The album name on the cover's title area (coordinates of the screen).
void DrawTitleText(HDC dc, const RECT &area)
{
    const wchar_t *name = g_sld.szAbmName;
    if (!name[0]) return;
    // The loop stops at the first height whose extent reaches a limit. If that is already 16, the
    // name is too wide at the smallest size and is split into lines. Otherwise one step back gives
    // the last height that fitted: stopping at 30 means drawing at 29. The 1000 bound ends the
    // loop for a font whose extent does not grow.
    int height = kTitleStartHeight;
    SIZE e = {};
    for (;;) {
        ScopedFont f(TitleFont(height));
        if (!f) return;
        ScopedSelect sel(dc, f);
        e = Extent(dc, name);
        if (e.cx >= kTitleMaxW || e.cy >= kTitleMaxH || height >= 1000) break;
        ++height;
    }
    wchar_t lines[5][128] = {};
    int count = 1;
    if (height == kTitleStartHeight) {
        count = SplitSlideTitle(name, int(e.cx), lines);
    } else {
        --height;
        lstrcpynW(lines[0], name, 128);
    }
    ScopedFont font(TitleFont(height));
    if (!font) return;
    ScopedSelect sel(dc, font);
    const SIZE first = Extent(dc, lines[0]);
    const int aw = area.right - area.left, ah = area.bottom - area.top;
    // A short name can leave its last lines empty, so counting stops at the first empty one and
    // the block is centred on real text only.
    int shown = 0;
    while (shown < count && lines[shown][0]) ++shown;
    int tops[6];
    GetCoverTitleLineTops(shown, area.top + (ah - first.cy) / 2, first.cy, tops);
    const bool own = g_sld.bOwnTitleColour != 0;
    // The automatic colour depends on what the dc already holds in the area, so the cover has to
    // be drawn before the title.
    const COLORREF colour = own ? g_sld.crTitle : GetCoverTitleAutoColor(GetCoverTitleAverage(dc, area));
    // The first line alone is centred; the others share its left edge.
    const int x = area.left + (aw - first.cx) / 2;
    SetBkMode(dc, TRANSPARENT);
    // Pass 0 draws the shadow 2 pixels right and down, pass 1 the text over it. An album with its
    // own title colour skips the shadow.
    for (int pass = own ? 1 : 0; pass < 2; ++pass) {
        SetTextColor(dc, pass ? colour : kTitleShadow);
        const int d = pass ? 0 : 2;
        for (int i = 0; i < shown; ++i) TextOutW(dc, x + d, tops[i] + d, lines[i], int(wcslen(lines[i])));
    }
}

// The cover photo in its square, made at the first title of the run.
void DrawCoverPhoto(HDC dc, const RECT &square)
{
    const int s = square.right - square.left;
    if (!g_sld.bCoverMade && g_sld.abm) {
        // Set before loading, so a photo that cannot be loaded is not tried again at each repaint;
        // FreeSlideCoverPhoto clears it.
        g_sld.bCoverMade = 1;
        const int k = g_sld.abm->nCoverFrame;
        MemBlock pic(GetFrameFullDib(g_sld.hWnd, g_sld.abm, k, nullptr, nullptr, nullptr, 0));
        if (pic) {
            if (void *fitted = GetJustifyedDib(pic.get(), s, s, 1, 1, 0)) pic.reset(fitted);
            int w = 0, h = 0;
            GetDibSize(pic.get(), &w, &h);
            // Kept relative to the square, so it stays valid wherever the cover lands. With s =
            // 400, a 400 x 300 photo gives {0, 50, 400, 350}.
            g_sld.rcCover = RECT{(s - w) / 2, (s - h) / 2, (s - w) / 2 + w, (s - h) / 2 + h};
            g_sld.pCoverDib = pic.release();
        }
    }
    if (!g_sld.pCoverDib) return;
    RECT r = g_sld.rcCover;
    OffsetRect(&r, square.left, square.top);
    DrawRectShadow(dc, r.left, r.top, r.right, r.bottom, 8, 8);
    DibBlt(dc, r.left, r.top, r.right - r.left, r.bottom - r.top, g_sld.pCoverDib, 0, 0);
}

void DrawTitleScreen(HDC dc)
{
    DrawRect(dc, 0, 0, g_sld.W, g_sld.H, g_sld.set.clrBack);
    if (g.bWizardOpen || !g_sld.abm) return;
    MemBlock cover(LoadAlbumFrontCover(g_sld.abm));
    int cw = 0, ch = 0;
    if (!cover || !GetDibSize(cover.get(), &cw, &ch)) return;
    const int SW = GetSystemMetrics(SM_CXSCREEN), SH = GetSystemMetrics(SM_CYSCREEN);
    const RECT R = {(SW - cw) / 2, (SH - ch) / 2, (SW + cw) / 2, (SH + ch) / 2};
    DibBlt(dc, R.left, R.top, cw, ch, cover.get(), 0, 0);
    if (g_sld.abm->nAbmKind != 0 || g_sld.abm->ndtai != 0) return;
    // The photo square is 8/10 of the cover's width and the title area lies above it. For a 500 x
    // 700 cover, s = 400, m = 50 and q = 275: the title takes rows 25 to 250 and the photo rows
    // 275 to 675.
    const int s = cw * 8 / 10, m = (cw - s) / 2, q = ch - m / 2 - s;
    const RECT area = {R.left + m, R.top + m / 2, R.left + m + s, R.top + q - m / 2};
    DrawTitleText(dc, area);
    DrawCoverPhoto(dc, RECT{R.left + m, R.top + q, R.left + m + s, R.top + q + s});
}

// The current picture centred, or repeated over the screen with the middle copy centred.
void DrawPicture(HDC dc)
{
    MemBlock frame;
    const void *pic = g_sld.pDib;
    if (g_sld.bAnimation) {
        // The lock covers only the taking of the frame from the animation; the drawing below uses
        // the separate frame, which MemBlock frees.
        AnimationLock lock(&g_sld.thread);
        frame.reset(GetDibFromAnimation(g_sld.pDib, 1, -1));
        pic = frame.get();
    }
    int w = 0, h = 0;
    // The background comes before the checks, so a picture that yields no frame leaves a plain
    // screen.
    DrawRect(dc, 0, 0, g_sld.W, g_sld.H, g_sld.set.clrBack);
    if (!pic || !GetDibSize(pic, &w, &h) || w <= 0 || h <= 0) return;
    // Black in a photo stays black: no colour of the picture lets the background through.
    if (g_sld.set.bTiling) DrawCentredDibTiles(dc, pic, g_sld.W, g_sld.H);
    else DibBlt(dc, (g_sld.W - w) / 2, (g_sld.H - h) / 2, w, h, pic, 0, 0);
}

} // namespace

// Returns the number of lines, 2 to 5, of which the last may be empty. Characters past 127 in a
// line are dropped.
int SplitSlideTitle(const wchar_t *name, int width, wchar_t lines[5][128])
{
    for (int i = 0; i < 5; ++i) lines[i][0] = 0;
    const int L = int(wcslen(name));
    const int k = width > 920 ? 4 : width > 690 ? 3 : width > 460 ? 2 : 1;
    int at = 0;
    for (int i = 0; i <= k; ++i) {
        // The share is rounded up, and the last line takes the rest. 20 characters at width 500
        // end at 7, 14 and 20; 6 characters over five lines end at 2, 4, 6, 6 and 6, leaving two
        // empty.
        int end = i < k ? (L + k) / (k + 1) * (i + 1) : L;
        if (end > L) end = L;
        if (end < at) end = at;
        // A line never ends between the two halves of a surrogate pair.
        if (i < k && end > at && end < L && name[end - 1] >= 0xD800 && name[end - 1] <= 0xDBFF) ++end;
        const int n = std::min(127, end - at);
        wcsncpy(lines[i], name + at, size_t(n));
        lines[i][n] = 0;
        at = end;
    }
    return k + 1;
}

void DrawSlideShow(HDC hdc, int, MY_THREAD *)
{
    if (g_sld.hMov) {
        DrawRect(hdc, 0, 0, g_sld.W, g_sld.H, g_sld.set.clrBack);
        return;
    }
    // A loaded picture wins over the title flag, so the title screen appears only once pDib has
    // been freed, as BackToTitle does.
    if (!g_sld.pDib && !g_sld.bTitle) return;
    // Composed off the screen and put on it in one piece.
    OffScreenDC mem(hdc, g_sld.W, g_sld.H);
    if (!mem.ok()) return;
    if (g_sld.pDib) {
        DrawPicture(mem);
        if (g_sld.set.bText) DrawSlideText(mem);
    } else {
        DrawTitleScreen(mem);
    }
    BitBlt(hdc, 0, 0, g_sld.W, g_sld.H, mem, 0, 0, SRCCOPY);
}

void DrawSlideText(HDC hdc)
{
    const int k = g_sld.nPos >= 0 && g_sld.nPos < g_sld.nList ? g_sld.pList[g_sld.nPos] : -1;
    wchar_t path[MAX_PATH] = L"";
    if (k < 0 || !g_sld.abm || !GetFrameTxtPath(g_sld.abm, k, path) || CheckFileExistence(path) != 1) return;
    ScopedFont made(CreateFontIndirectW(&g_sld.set.lfFont));
    // Declared after the font, so the old font is selected back before this one is deleted.
    ScopedSelect sel(hdc, made ? made.get() : GetStockObject(SYSTEM_FONT));
    // At least 1, because the screen height is divided by it below.
    const int u = std::max<int>(1, Extent(hdc, L"8").cy);
    MemBlock text(LoadFrameText(path));
    if (!text) return;
    const auto *t = text.as<wchar_t>();
    const size_t len = wcslen(t);
    // 260 is the size of the lines array, so this cap must change with it.
    const int maxLines = std::min(260, g_sld.H / u);
    if (!len || maxLines <= 0) return;
    MemBlock work(AllocPtr((2 * len + 1) * sizeof(wchar_t)));
    wchar_t *lines[260] = {};
    int count = 0;
    if (!work || !GetTextArray(hdc, g_sld.W, t, lines, &count, maxLines, work.as<wchar_t>()) || count <= 0) return;
    int wmax = 0, hl = 0;
    for (int i = 0; i < count; ++i) {
        const SIZE e = Extent(hdc, lines[i]);
        wmax = std::max<int>(wmax, e.cx);
        hl = std::max<int>(hl, e.cy);
    }
    SetTextColor(hdc, g_sld.set.clrFont);
    SetBkMode(hdc, TRANSPARENT);
    const int x = (g_sld.W - wmax) / 2;
    // The block stands on the bottom edge with a quarter line beneath: H = 1080, three lines of 20
    // and u = 20 give y = 1015. A block too tall for the screen starts at 0.
    int y = g_sld.H - hl * count - u / 4;
    if (y <= 0) y = 0;
    for (int i = 0; i < count && y <= g_sld.H; ++i, y += hl) TextOutW(hdc, x, y, lines[i], int(wcslen(lines[i])));
}

int SlideShowThreadProc(MY_THREAD *t)
{
    // Addresses are passed because the window, picture and animation flag change while the thread
    // runs.
    return RunAnimationWatch(t, ANIMATION_WATCH{&g_sld.hWnd, &g_sld.pDib, &g_sld.bAnimation, WM_SLD_ANIMATION});
}

LRESULT SlideShowMsgAnimation(HWND hwnd, UINT, WPARAM, LPARAM)
{
    AnimationAsked(&g_sld.thread);
    if (HDC dc = GetDC(hwnd)) {
        DrawSlideShow(dc, 0, nullptr);
        ReleaseDC(hwnd, dc);
    }
    return 0;
}

// Also clears the made flag, so the next title screen loads the photo afresh.
void FreeSlideCoverPhoto()
{
    FreePtr(&g_sld.pCoverDib);
    g_sld.bCoverMade = 0;
    SetRectEmpty(&g_sld.rcCover);
}
