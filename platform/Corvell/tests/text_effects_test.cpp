// Free-form texts: where the characters land between the guides, the grips, reshaping, the
// text as a picture, and a guide drawn with the mouse.
#include "platform/Corvell/text_effects.h"
#include "platform/Corvell/picture_ops.h"
#include <gtest/gtest.h>
#include <vector>

namespace {

// A white 32-bit drawing surface whose pixels can be read straight from memory. The negative
// height puts the top row first, so pixel (x, y) is px[y * w + x].
struct Sheet {
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bmp = nullptr;
    HGDIOBJ old = nullptr;
    uint32_t *px = nullptr;
    int w, h;
    Sheet(int w_, int h_) : w(w_), h(h_)
    {
        BITMAPINFO bi = {};
        bi.bmiHeader = {sizeof(BITMAPINFOHEADER), w, -h, 1, 32, BI_RGB};
        void *bits = nullptr;
        bmp = CreateDIBSection(dc, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
        px = static_cast<uint32_t *>(bits);
        old = SelectObject(dc, bmp);
        DrawRect(dc, 0, 0, w, h, RGB(255, 255, 255));
    }
    ~Sheet()
    {
        // A bitmap still selected into a context cannot be deleted, so the old one goes back
        // first.
        SelectObject(dc, old);
        DeleteObject(bmp);
        DeleteDC(dc);
    }
    RECT ink()
    {
        // GDI may hold drawing calls in a batch; they must be finished before the pixels are read
        // directly.
        GdiFlush();
        // The box starts inside out, so the first inked pixel sets all four sides. Right and
        // bottom lie one past the last inked pixel, and a blank sheet leaves left greater than
        // right.
        RECT r = {w, h, 0, 0};
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if ((px[y * w + x] & 0xFFFFFF) != 0xFFFFFF) {
                    r.left = std::min<LONG>(r.left, x);
                    r.top = std::min<LONG>(r.top, y);
                    r.right = std::max<LONG>(r.right, x + 1);
                    r.bottom = std::max<LONG>(r.bottom, y + 1);
                }
        return r;
    }
};

// A text between two straight guides, the first from (10, 10) to (210, 10), the second 40 below.
struct Fx {
    // obj points into these vectors and into text, so the Fx must outlive every copy of obj, and
    // the vectors must not grow after the constructor. Reshaping through obj shows up here for the
    // same reason.
    std::vector<POINT> g1, g2;
    std::wstring text = L"工事写真";
    TEXTFX_OBJ obj = {};
    Fx(bool secondAbove = false)
    {
        // Five points per guide, at x = 10, 60, 110, 160 and 210; secondAbove only swaps the
        // heights 10 and 50.
        for (int x = 10; x <= 210; x += 50) g1.push_back({x, secondAbove ? 50 : 10}), g2.push_back({x, secondAbove ? 10 : 50});
        obj.pGuide1 = g1.data();
        obj.pGuide2 = g2.data();
        obj.nGuide1 = int(g1.size());
        obj.nGuide2 = int(g2.size());
        obj.pszText = text.data();
        GetDefFont(&obj.lf, -16);
        // Smoothed edges would bring in blended colours and upset the count of text-coloured
        // palette entries below.
        obj.lf.lfQuality = NONANTIALIASED_QUALITY;
        obj.cr = RGB(0, 0, 160);
    }
};

LRESULT CALLBACK Plain(HWND h, UINT m, WPARAM w, LPARAM l) { return DefWindowProcW(h, m, w, l); }

} // namespace

TEST(TextEffects, CharactersFillTheBandBetweenTheGuides)
{
    for (bool above : {false, true}) {
        Fx fx(above);
        Sheet s(300, 200);
        ASSERT_TRUE(TextFx(s.dc, &fx.obj, nullptr, nullptr)) << above;
        RECT r = s.ink();
        // The limits leave a few pixels beyond the guides, which span x 10 to 210 and y 10 to 50.
        EXPECT_GE(r.left, 8) << above;
        EXPECT_LE(r.right, 214) << above;
        EXPECT_GT(r.right, 170) << above << ": the text runs the whole guide";
        EXPECT_GE(r.top, 8) << above;
        EXPECT_LE(r.bottom, 54) << above;
        EXPECT_GT(r.bottom - r.top, 20) << above << ": as high as the band";
    }
    // Mapped from a 300 x 200 view onto a target twice as large.
    Fx fx;
    Sheet s(600, 400);
    // Everything doubles: the guides at y = 10 and 50 land at 20 and 100, and the limits 16 and
    // 106 allow a small overshoot.
    const RECT view = {0, 0, 300, 200}, target = {0, 0, 600, 400};
    ASSERT_TRUE(TextFx(s.dc, &fx.obj, &target, &view));
    RECT r = s.ink();
    EXPECT_GE(r.top, 16);
    EXPECT_GT(r.right, 340);
    EXPECT_LE(r.bottom, 106);
    // Incomplete records draw nothing.
    fx.obj.nGuide2 = 1;
    EXPECT_FALSE(TextFx(s.dc, &fx.obj, nullptr, nullptr));
}

TEST(TextEffects, GripsReshapingAndThePicture)
{
    Fx fx;
    const struct { POINT pt; int code; } grips[] = {
        {{10, 10}, TEXTFX_GUIDE1_START}, {{213, 8}, TEXTFX_GUIDE1_END}, {{12, 52}, TEXTFX_GUIDE2_START},
        {{210, 50}, TEXTFX_GUIDE2_END},  {{110, 30}, TEXTFX_BODY},      {{110, 70}, 0}, {{250, 30}, 0},
    };
    // A grip is hit from nearby too: (213, 8) is 3 and 2 pixels off the end at (210, 10). A point
    // 20 below the band or 40 past its end gives 0.
    for (const auto &g : grips) EXPECT_EQ(TextFxPortionFromPoint(g.pt, &fx.obj), g.code) << g.pt.x << "," << g.pt.y;
    TEXTFX_OBJ two[2] = {fx.obj, fx.obj};
    // Both records share the same guides, so the later one must win. A miss is -1 because 0 is a
    // valid index.
    EXPECT_EQ(TextFxGetNumFromPoint({110, 30}, 2, two), 1) << "the one on top";
    EXPECT_EQ(TextFxGetNumFromPoint({110, 90}, 2, two), -1);
    EXPECT_EQ(TextFxPortionFromPoint2({10, 10}, 2, two), TEXTFX_GUIDE1_START);

    // The end of the first guide moves; its start stays, its middle goes half the way.
    ASSERT_TRUE(TextFxMargeGuideOffset({210, 30}, TEXTFX_GUIDE1_END, &fx.obj));
    EXPECT_EQ(fx.g1.front().y, 10);
    EXPECT_EQ(fx.g1.back().y, 30);
    // The third of five points is halfway along, so it takes half of the end's 20-pixel move: 10 +
    // 10 = 20.
    EXPECT_EQ(fx.g1[2].y, 20);
    // For the body the point is a distance to move by, not a new position as for the guide's end:
    // x 10 + 5 = 15, y 50 - 3 = 47.
    ASSERT_TRUE(TextFxMargeGuideOffset({5, -3}, TEXTFX_BODY, &fx.obj));
    EXPECT_EQ(fx.g1.front().x, 15);
    EXPECT_EQ(fx.g2.back().y, 47);
    EXPECT_FALSE(TextFxMargeGuideOffset({0, 0}, 999, &fx.obj));

    COLORREF key = 0;
    RECT bound = {};
    void *dib = CreateTextFxDib(&fx.obj, &key, &bound);
    ASSERT_NE(dib, nullptr);
    // The bounds follow from the moves above: the points now span x 15 to 215 and y 7 to 47, and
    // right and bottom are one past that. The picture is therefore 201 by 41.
    EXPECT_EQ(bound.left, 15);
    EXPECT_EQ(bound.top, 7);
    EXPECT_EQ(bound.right, 216);
    EXPECT_EQ(bound.bottom, 48);
    int w = 0, h = 0;
    GetDibSize(dib, &w, &h);
    EXPECT_EQ(w, 201);
    EXPECT_EQ(h, 41);
    void *eight = ChangeDibFormat(dib, 8);
    ASSERT_NE(eight, nullptr);
    auto *bih = static_cast<BITMAPINFOHEADER *>(eight);
    const uint8_t *bits = reinterpret_cast<uint8_t *>(bih + 1) + 256 * 4;
    // The rows are stored bottom-up, so the top-left pixel begins the last one. Each row is padded
    // to (201 + 3) / 4 * 4 = 204 bytes, which puts it at 40 * 204 = 8160.
    const RGBQUAD &corner = reinterpret_cast<RGBQUAD *>(bih + 1)[bits[(h - 1) * ((w + 3) / 4 * 4)]];
    EXPECT_EQ(RGB(corner.rgbRed, corner.rgbGreen, corner.rgbBlue), key) << "the top-left pixel is the background";
    int inked = 0;
    for (int i = 0; i < 256; ++i) {
        const RGBQUAD &q = reinterpret_cast<RGBQUAD *>(bih + 1)[i];
        if (RGB(q.rgbRed, q.rgbGreen, q.rgbBlue) == fx.obj.cr) ++inked;
    }
    EXPECT_EQ(inked, 1) << "only the background and the text colour";
    EXPECT_EQ(bih->biClrUsed, 256u);
    FreePtr(&eight);
    FreePtr(&dib);
}

TEST(TextEffects, AGuideFollowsThePointerUntilTheRelease)
{
    WNDCLASSW wc = {};
    wc.lpfnWndProc = Plain;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"CorvellTextFxTest";
    RegisterClassW(&wc);
    HWND hwnd = CreateWindowW(wc.lpszClassName, L"", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 200, nullptr, nullptr,
                              wc.hInstance, nullptr);
    ASSERT_NE(hwnd, nullptr);
    POINT *pts = nullptr;
    int n = 0;
    // The input is queued beforehand because the call below returns only after the release or a
    // cancel, and this thread could not post anything meanwhile.
    for (int x : {20, 40, 60, 80}) PostMessageW(hwnd, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x, 30 + x / 4));
    PostMessageW(hwnd, WM_LBUTTONUP, 0, MAKELPARAM(100, 60));
    ASSERT_TRUE(TextFxGetGuideLine(hwnd, &pts, &n, 1));
    // Four moves and the release make at least five points; the release position is the last.
    ASSERT_GE(n, 5);
    EXPECT_EQ(pts[n - 1].x, 100);
    EXPECT_EQ(pts[n - 1].y, 60);
    EXPECT_EQ(pts[n - 2].x, 80);
    EXPECT_EQ(GetCapture(), nullptr) << "the capture is given back";
    // Escape cancels: the points already taken stay.
    PostMessageW(hwnd, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(150, 150));
    PostMessageW(hwnd, WM_KEYDOWN, VK_ESCAPE, 0);
    // Kept to show that a cancelled call leaves the caller's pointer to the earlier points alone.
    POINT *keep = pts;
    int count = n;
    EXPECT_FALSE(TextFxGetGuideLine(hwnd, &pts, &count, 2));
    EXPECT_EQ(pts, keep);
    TextFxDelTemp();
    FreePtr(reinterpret_cast<void **>(&pts));
    DestroyWindow(hwnd);
}
