// Temporary body: the album windows draw with their built-in skin values, so nothing is read
// from the program folder or an album design pack yet; the desk and the close button are
// built-in pictures drawn here.
#include "main/design/album_skin.h"
#include "platform/scoped_handles.h"

namespace {

struct BUILTIN_PICTURE {
    HBITMAP hbm;
    SIZE size;
};
BUILTIN_PICTURE s_desk, s_close;

// A new w x h picture drawn by `draw` on a screen-compatible bitmap.
template <class Draw> void MakePicture(BUILTIN_PICTURE &p, int w, int h, Draw draw)
{
    ScopedGetDC screen(nullptr);
    HBITMAP bm = CreateCompatibleBitmap(screen, w, h);
    {
        BitmapDC dc(screen, bm);
        if (!dc.ok()) {
            if (bm) DeleteObject(bm);
            return;
        }
        draw(dc.get());
    }
    p.hbm = bm;
    p.size = SIZE{w, h};
}

// A wooden desk with its edge: the desk picture's inner part (5, 25, w - 10, h - 30) is what
// the card view stretches over the screen.
void MakeDesk()
{
    MakePicture(s_desk, 320, 240, [](HDC dc) {
        for (int y = 0; y < 240; ++y) {
            const int grain = (y * 37 % 23) - 11;
            ScopedBrush b(CreateSolidBrush(RGB(112 + grain, 86 + grain / 2, 60 + grain / 3)));
            RECT row = {0, y, 320, y + 1};
            FillRect(dc, &row, b);
        }
    });
}

// A round red button with a white cross on white, which the view draws as transparent.
void MakeCloseButton()
{
    constexpr int side = 32;
    MakePicture(s_close, side, side, [](HDC dc) {
        RECT all = {0, 0, side, side};
        FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        ScopedBrush red(CreateSolidBrush(RGB(200, 40, 40)));
        ScopedGdiObject<HPEN> rim(CreatePen(PS_SOLID, 2, RGB(120, 20, 20)));
        {
            ScopedSelect b(dc, red), p(dc, rim);
            Ellipse(dc, 1, 1, side - 1, side - 1);
        }
        ScopedGdiObject<HPEN> cross(CreatePen(PS_SOLID, 4, RGB(250, 250, 250)));
        ScopedSelect p(dc, cross);
        MoveToEx(dc, 10, 10, nullptr);
        LineTo(dc, side - 10, side - 10);
        MoveToEx(dc, side - 10, 10, nullptr);
        LineTo(dc, 10, side - 10);
    });
}

HBITMAP Give(BUILTIN_PICTURE &p, void (*make)(), SIZE *pSize)
{
    if (!p.hbm) make();
    if (pSize) *pSize = p.hbm ? p.size : SIZE{0, 0};
    return p.hbm;
}

} // namespace

int LoadAlbumDesign() { return 1; }

void FreeAlbumDesign()
{
    for (BUILTIN_PICTURE *p : {&s_desk, &s_close}) {
        if (p->hbm) DeleteObject(p->hbm);
        *p = BUILTIN_PICTURE{};
    }
}

HBITMAP GetAlbumDeskBitmap(SIZE *pSize) { return Give(s_desk, MakeDesk, pSize); }
HBITMAP GetCloseImgBitmap(SIZE *pSize) { return Give(s_close, MakeCloseButton, pSize); }
