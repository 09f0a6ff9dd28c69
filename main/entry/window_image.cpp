// Window image capture: the window's own painting into an off-screen bitmap, reduced for a
// target size, with the selection emphasised by darkening what is not selected.
#include "main/entry/window_image.h"
#include "main/albumwindow/album_geometry.h"
#include "main/albumwindow/album_open.h"
#include "main/albumwindow/album_paint.h"
#include "main/albumwindow/album_view.h"
#include "main/albumwindow/album_window.h"
#include "main/shelfwindow/shelf_layout.h"
#include "main/shelfwindow/shelf_paint.h"
#include "main/startup/globals.h"
#include "main/startup/window_kinds.h"
#include "main/storage/abm_wnd.h"
#include "main/storage/box_profile.h"
#include "main/storage/box_profile_ranges.h"
#include "main/storage/frame_selection.h"
#include "main/viewer/image_windows.h"
#include "platform/Corvell/corvell.h"
#include "platform/Corvell/picture_ops.h"
#include "platform/Corvell/pictures.h"
#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// The same grey that EmphasisMask writes into the kept blocks; DibSyn is given it together with
// that mask, so the two values must change together.
constexpr COLORREF kKeep = RGB(190, 190, 190);

// Paints the window into the memory context; false for a window of another kind.
bool PaintInto(HWND hwnd, HDC mem)
{
    if (IsBookshelfWindow(hwnd)) return PaintBookshelf(mem, -1, 0, nullptr) != FALSE;
    if (IsAlbumWindow(hwnd)) {
        ABM_WND *a = nullptr;
        if (!GetAbmWndFromHwnd(hwnd, &a) || !a) return false;
        DrawAlbumWindow(mem, a, nullptr);
        return true;
    }
    IMG_WND *rec = nullptr;
    if (IsImageWindow(hwnd) && FindImageWndRec(hwnd, &rec) && rec) {
        PaintImageWindow(mem, rec, 0, 0, nullptr);
        return true;
    }
    return false;
}

// The rectangles of the client that stay bright.
std::vector<RECT> KeptRects(HWND hwnd)
{
    std::vector<RECT> out;
    if (IsBookshelfWindow(hwnd)) {
        wchar_t box[MAX_PATH] = L"";
        GetBoxProfPath(box, MAX_PATH);
        const int focusedBox = GetShelfFocusedBox();
        auto add = [&](int n, bool openBoxTop) {
            if (!GetAlbumSpinePos(n, nullptr, nullptr)) return;
            RECT r;
            GetAlbumSpineRect(n, &r);
            // For an album in an open box just the upper three quarters of the spine stay bright:
            // a spine from 100 to 300 ends at 100 + 200 * 3 / 4 = 250.
            BOX_POS pos{};
            if (openBoxTop && FindBoxOfAlbum(box, n, &pos) && pos.nBox && IsBoxOpen(pos.nBox))
                r.bottom = r.top + (r.bottom - r.top) * 3 / 4;
            out.push_back(r);
        };
        // With several albums selected, or no box in focus, the focus album and the selected ones
        // are kept. Otherwise the focused box decides, and its albums are kept at full spine
        // height.
        if (IsAlbumMultiSelected() || !focusedBox) {
            for (int n = 0; n < g.nAbm; ++n)
                if (n == g.bks.nFocusAbm || IsAlbumSelected(n)) add(n, true);
        } else {
            int first = 0, count = 0;
            // The box's range is also cut at g.nAbm, so a range reaching past the last album adds
            // nothing for the excess.
            if (GetBoxAbmRange(box, focusedBox, &first, &count))
                for (int n = first; n < first + count && n < g.nAbm; ++n) add(n, false);
        }
        return out;
    }
    ABM_WND *a = nullptr;
    if (!IsAlbumWindow(hwnd) || !GetAbmWndFromHwnd(hwnd, &a) || !a || !a->lpFrame) return out;
    // An open cover keeps no frame. The empty list leaves the mask black all over.
    if (a->lpView && (a->lpView->bFrontCover || a->lpView->bBackCover)) return out;
    if (a->nFocus < 0 || a->nFocus >= a->nNum) return out;
    // The focus counts as one and nSelFrame is added for a multiple selection: with nSelFrame 3, k
    // runs from 0 to 3. Without one, nSelFrame is ignored and just k = 0 is asked for.
    const int selected = 1 + (HasAbmMultiSelection(a) ? a->nSelFrame : 0), page = GetCurPage(a);
    for (int k = 0; k < selected; ++k) {
        const int f = GetAbmSelectedFrame(a, k);
        if (f >= 0 && f < a->nNum && a->lpFrame[f].nPage == page) out.push_back(GetFrameImageRect(a, f));
    }
    return out;
}

// Grey blocks of the kept rectangles (scaled by `scale`) on black, the picture's size.
void *EmphasisMask(int w, int h, const std::vector<RECT> &kept, double scale)
{
    void *mask = CreateDib(w, h, 24, RGB(0, 0, 0));
    if (!mask) return nullptr;
    // A 24-bit block has no colour table, so the pixels follow the header directly.
    auto *bits = static_cast<BYTE *>(mask) + static_cast<BITMAPINFOHEADER *>(mask)->biSize;
    // DIB rows are padded to a multiple of four bytes: 5 pixels take 15 bytes and occupy 16.
    const size_t stride = size_t((w * 3 + 3) & ~3);
    for (RECT r : kept) {
        // The clamping keeps the writes inside the mask when a spine or frame reaches beyond the
        // client area; a rectangle wholly outside gives an empty loop.
        const int left = std::max(0, int(std::lround(r.left * scale))), right = std::min(w, int(std::lround(r.right * scale)));
        const int top = std::max(0, int(std::lround(r.top * scale))), bottom = std::min(h, int(std::lround(r.bottom * scale)));
        for (int y = top; y < bottom; ++y) {
            BYTE *row = bits + size_t(h - 1 - y) * stride;  // bottom-up rows
            for (int x = left; x < right; ++x) row[x * 3] = row[x * 3 + 1] = row[x * 3 + 2] = 190;
        }
    }
    return mask;
}

} // namespace

void *CreateWindowImage(HWND hwnd, const SIZE *pTarget, int bEmphasize)
{
    if (!hwnd || !(IsBookshelfWindow(hwnd) || IsAlbumWindow(hwnd) || IsImageWindow(hwnd))) return nullptr;
    RECT client;
    GetClientRect(hwnd, &client);
    const int cw = client.right, ch = client.bottom;
    if (cw <= 0 || ch <= 0) return nullptr;
    HDC desk = GetDC(nullptr);
    HDC mem = CreateCompatibleDC(desk);
    HBITMAP bmp = CreateCompatibleBitmap(desk, cw, ch);
    if (!mem || !bmp) {
        if (bmp) DeleteObject(bmp);
        if (mem) DeleteDC(mem);
        ReleaseDC(nullptr, desk);
        return nullptr;
    }
    HGDIOBJ old = SelectObject(mem, bmp);
    // A failed painting does not return at once: the device contexts and the bitmap still have to
    // be released below, and the result is then null.
    const bool painted = PaintInto(hwnd, mem);
    int w = cw, h = ch;
    if (painted && pTarget && pTarget->cx > 0 && pTarget->cy > 0) {
        RECT fit = client;
        GetJustifyedRect(&fit, pTarget->cx, pTarget->cy, 0);
        // A fifth is added to the fitted size: 400 by 300 becomes 480 by 360. Both sides must stay
        // below the client's, so a client 450 wide is not reduced in that case.
        const int sw = fit.right * 6 / 5, sh = fit.bottom * 6 / 5;
        if (sw < cw && sh < ch) {
            HDC small = CreateCompatibleDC(desk);
            HBITMAP sbmp = CreateCompatibleBitmap(desk, sw, sh);
            if (small && sbmp) {
                HGDIOBJ sold = SelectObject(small, sbmp);
                SetStretchBltMode(small, COLORONCOLOR);
                StretchBlt(small, 0, 0, sw, sh, mem, 0, 0, cw, ch, SRCCOPY);
                // A bitmap can be selected into one device context at a time, so the small one
                // leaves its own before it takes the big one's place in mem. Updating bmp, old, w
                // and h as well lets the clean-up and the mask below work alike with or without
                // the reduction.
                SelectObject(small, sold);
                SelectObject(mem, old);
                DeleteObject(bmp);
                bmp = sbmp;
                old = SelectObject(mem, bmp);
                w = sw, h = sh;
            } else if (sbmp) {
                DeleteObject(sbmp);
            }
            if (small) DeleteDC(small);
        }
    }
    // The bitmap has to be out of the device context before it is converted and deleted; GDI does
    // not delete a selected bitmap.
    SelectObject(mem, old);
    DeleteDC(mem);
    ReleaseDC(nullptr, desk);
    void *picture = painted ? DibFromBitmap(bmp, nullptr, 24) : nullptr;
    DeleteObject(bmp);
    if (!picture || !bEmphasize || IsImageWindow(hwnd)) return picture;
    // KeptRects measures in client coordinates, while the picture may be reduced. One factor
    // serves both axes: a client 1200 wide reduced to 480 gives 0.4, so an edge at 300 lands at
    // 120.
    void *mask = EmphasisMask(w, h, KeptRects(hwnd), double(w) / cw);
    // Without a mask the picture is returned as painted, not given up.
    if (mask) {
        RECT all = {0, 0, w, h};
        DibSyn(&picture, &all, mask, 75, LONG(kKeep));
        FreePtr(&mask);
    }
    return picture;
}
