#include "VC_MODULE/Daride/kaisou_images.h"

namespace {

constexpr int kSize = 16;

struct Canvas {
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bmp;
    HGDIOBJ old;
    explicit Canvas(int count, COLORREF background)
    {
        BITMAPINFO bi = {};
        bi.bmiHeader = {sizeof(BITMAPINFOHEADER), kSize * count, kSize, 1, 24, BI_RGB};
        void *bits = nullptr;
        bmp = CreateDIBSection(dc, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
        old = SelectObject(dc, bmp);
        RECT r = {0, 0, kSize * count, kSize};
        HBRUSH b = CreateSolidBrush(background);
        FillRect(dc, &r, b);
        DeleteObject(b);
    }
    ~Canvas()
    {
        SelectObject(dc, old);
        DeleteObject(bmp);
        DeleteDC(dc);
    }
    void Box(int i, int l, int t, int r, int b, COLORREF fill, COLORREF edge)
    {
        HBRUSH br = CreateSolidBrush(fill);
        HPEN pen = CreatePen(PS_SOLID, 1, edge);
        HGDIOBJ ob = SelectObject(dc, br), op = SelectObject(dc, pen);
        Rectangle(dc, i * kSize + l, t, i * kSize + r, b);
        SelectObject(dc, ob);
        SelectObject(dc, op);
        DeleteObject(br);
        DeleteObject(pen);
    }
    // A box whose frame is dotted: every other pixel of the edge, the rest left white.
    void DottedBox(int i, int l, int t, int r, int b, COLORREF fill, COLORREF edge)
    {
        Box(i, l, t, r, b, fill, fill);
        const int x0 = i * kSize + l, x1 = i * kSize + r - 1, y0 = t, y1 = b - 1;
        auto dot = [&](int x, int y) { SetPixel(dc, x, y, (x - x0 + y - y0) % 2 ? RGB(255, 255, 255) : edge); };
        for (int x = x0; x <= x1; ++x) dot(x, y0), dot(x, y1);
        for (int y = y0; y <= y1; ++y) dot(x0, y), dot(x1, y);
    }
    void Tick(int i, COLORREF colour)
    {
        HPEN pen = CreatePen(PS_SOLID, 2, colour);
        HGDIOBJ op = SelectObject(dc, pen);
        const POINT pts[] = {{i * kSize + 4, 8}, {i * kSize + 7, 11}, {i * kSize + 12, 4}};
        Polyline(dc, pts, 3);
        SelectObject(dc, op);
        DeleteObject(pen);
    }
    HIMAGELIST List(int count, COLORREF mask)
    {
        SelectObject(dc, old);
        HIMAGELIST list = ImageList_Create(kSize, kSize, ILC_COLOR24 | ILC_MASK, 0, 3);
        ImageList_AddMasked(list, bmp, mask);
        old = SelectObject(dc, bmp);
        (void)count;
        return list;
    }
};

} // namespace

HIMAGELIST MakeKaisouItemImages()
{
    // Black is the transparent colour of these.
    Canvas c(6, RGB(0, 0, 0));
    c.Box(0, 3, 3, 13, 13, RGB(255, 255, 255), RGB(96, 96, 96));              // plain
    c.Box(1, 3, 3, 13, 13, RGB(255, 255, 200), RGB(96, 96, 96));              // open
    c.Box(1, 5, 7, 11, 9, RGB(96, 96, 96), RGB(96, 96, 96));
    c.Box(2, 2, 1, 14, 15, RGB(60, 110, 200), RGB(20, 40, 120));              // album: a book
    c.Box(2, 4, 3, 12, 6, RGB(255, 255, 255), RGB(255, 255, 255));
    c.Box(3, 1, 4, 15, 13, RGB(120, 190, 90), RGB(40, 90, 30));               // photo
    c.Box(3, 5, 6, 11, 11, RGB(255, 255, 255), RGB(40, 90, 30));
    c.Box(4, 1, 1, 11, 13, RGB(60, 110, 200), RGB(20, 40, 120));              // album and photo
    c.Box(4, 6, 7, 15, 15, RGB(120, 190, 90), RGB(40, 90, 30));
    c.Box(5, 2, 2, 14, 14, RGB(230, 230, 230), RGB(150, 150, 150));           // drag
    return c.List(6, RGB(0, 0, 0));
}

HIMAGELIST MakeKaisouCheckImages()
{
    // White is the transparent colour of these.
    Canvas c(5, RGB(255, 255, 255));
    c.Box(0, 2, 2, 14, 14, RGB(254, 254, 254), RGB(0, 0, 0));
    c.Box(1, 2, 2, 14, 14, RGB(254, 254, 254), RGB(0, 0, 0));
    c.Tick(1, RGB(0, 0, 0));
    c.DottedBox(2, 2, 2, 14, 14, RGB(254, 254, 254), RGB(0, 0, 0));   // a group: not checkable itself
    c.DottedBox(3, 2, 2, 14, 14, RGB(254, 254, 254), RGB(0, 0, 0));
    c.Tick(3, RGB(128, 128, 128));
    return c.List(5, RGB(255, 255, 255));
}

int KaisouFolderImageAfter(int image, UINT action)
{
    switch (action & 0xFF) {
    case TVE_COLLAPSE: return image == 1 ? 0 : image;
    case TVE_EXPAND: return image == 0 ? 1 : image;
    case TVE_TOGGLE: return image == 0 ? 1 : image == 1 ? 0 : image;
    default: return image;
    }
}
