// A window drawn only through the common library's drawing functions: an album spine title
// written upright and sideways, a photo caption cut to its width, a memo in vertical columns,
// a picture blended at 50 % with a transparent colour, a drop shadow, and a free-form text
// bent between two guide lines with its guides shown. Saved as a picture.
#include "platform/Corvell/picture_ops.h"
#include "platform/Corvell/text_drawing.h"
#include "platform/Corvell/text_effects.h"
#include <cmath>
#include <vector>
#include "shared/testing/screens.h"
#include <cstdio>

namespace {

void *g_photo = nullptr;

HFONT MakeFont(int height, bool bold)
{
    LOGFONTW lf = {};
    GetDefFont(&lf, -height);
    lf.lfWeight = bold ? FW_BOLD : FW_NORMAL;
    return CreateFontIndirectW(&lf);
}

void Paint(HDC dc, const RECT &client)
{
    DrawRect(dc, 0, 0, client.right, client.bottom, RGB(236, 233, 216));
    SetBkMode(dc, TRANSPARENT);
    HFONT title = MakeFont(18, true), body = MakeFont(14, false);
    HGDIOBJ old = SelectObject(dc, title);

    // Two spines: upright characters, and the same title turned sideways.
    for (int k = 0; k < 2; ++k) {
        const int x = 20 + k * 70;
        DrawRect(dc, x, 20, 56, 300, k ? RGB(40, 70, 120) : RGB(120, 40, 40));
        DrawRectShadow(dc, x, 20, x + 56, 320, 6, 6);
        SetTextColor(dc, RGB(255, 255, 255));
        RECT box = {x + 4, 36, x + 52, 304};
        DrawMultiLineTextVertical(dc, &box, k ? L"第2工区 2026年度" : L"国道１２号（第2工区）\r\n橋梁下部工", k ? CORVELL_VT_SIDEWAYS | CORVELL_VT_CENTER : 0);
    }

    // A memo in vertical columns from the right, on ruled paper.
    SelectObject(dc, body);
    DrawRect(dc, 180, 20, 200, 300, RGB(255, 255, 255));
    DrawWaku(dc, 180, 20, 380, 320, 1, RGB(128, 128, 128));
    SetTextColor(dc, RGB(0, 0, 0));
    RECT memo = {188, 30, 372, 310};
    DrawMultiLineTextVertical(dc, &memo, L"施工状況写真。\r\n掘削完了後、床付け面の状態を確認した（測点No.12～No.15）。\r\n立会者：監督員", 0);

    // A photo with a magenta key, drawn blended over a caption band, then a caption cut to width.
    MyDibBlt(dc, 400, 20, 240, 180, g_photo, 0, 0, 120, 90, 100, LONG(RGB(255, 0, 255)), 1);
    DrawRectShadow(dc, 400, 20, 640, 200, 8, 8);
    DrawRect(dc, 400, 150, 240, 50, RGB(0, 0, 0));
    MyDibBlt(dc, 400, 150, 240, 50, g_photo, 0, 65, 120, 25, 50, LONG(RGB(255, 0, 255)), 1);
    SetTextColor(dc, RGB(255, 255, 255));
    TextOutWithWidth(dc, 406, 160, L"道路土工 掘削工 施工状況 床付け面確認 測点No.12", 228);
    SetTextColor(dc, RGB(0, 0, 0));
    TextOutWithWidth(dc, 400, 222, L"写真番号 0012  撮影日 2026/12/17", 240);

    // A free-form text along an arc, its guides and grips shown.
    std::vector<POINT> top, foot;
    for (int i = 0; i <= 24; ++i) {
        const double t = i / 24.0, y = 40 * std::sin(t * 3.14159);
        top.push_back({LONG(410 + 230 * t), LONG(300 - y)});
        foot.push_back({LONG(410 + 230 * t), LONG(344 - y * 0.6)});
    }
    std::wstring text = L"祝 竣工 令和8年度";
    TEXTFX_OBJ fx = {};
    fx.pGuide1 = top.data();
    fx.pGuide2 = foot.data();
    fx.nGuide1 = fx.nGuide2 = int(top.size());
    fx.pszText = text.data();
    GetDefFont(&fx.lf, -20);
    fx.lf.lfWeight = FW_BOLD;
    fx.cr = RGB(160, 0, 0);
    TextFxShowGuide(dc, &fx);
    TextFx(dc, &fx, nullptr, nullptr);

    SelectObject(dc, old);
    DeleteObject(title);
    DeleteObject(body);
}

LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
{
    if (msg == WM_PAINT) {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        RECT rc;
        GetClientRect(hwnd, &rc);
        Paint(dc, rc);
        EndPaint(hwnd, &ps);
        return 0;
    }
    return DefWindowProcW(hwnd, msg, wp, lp);
}

// A 120 x 90 picture: sky and ground, a grey pier, magenta corners that stay out.
void *MakePhoto()
{
    void *p = CreateDib(120, 90, 24, RGB(150, 190, 230));
    RECT ground = {0, 55, 120, 90}, pier = {50, 20, 70, 60};
    void *brown = CreateDib(1, 1, 24, RGB(140, 110, 70)), *grey = CreateDib(1, 1, 24, RGB(128, 128, 128)),
         *key = CreateDib(1, 1, 24, RGB(255, 0, 255));
    DibSyn(&p, &ground, brown, 100, -1);
    DibSyn(&p, &pier, grey, 100, -1);
    for (RECT c : {RECT{0, 0, 12, 12}, RECT{108, 0, 120, 12}, RECT{0, 78, 12, 90}, RECT{108, 78, 120, 90}})
        DibSyn(&p, &c, key, 100, -1);
    FreePtr(&brown);
    FreePtr(&grey);
    FreePtr(&key);
    return p;
}

} // namespace

int wmain()
{
    g_photo = MakePhoto();
    WNDCLASSW wc = {};
    wc.lpfnWndProc = Proc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.lpszClassName = L"CorvellDrawingScreen";
    RegisterClassW(&wc);
    HWND hwnd = CreateWindowExW(0, wc.lpszClassName, L"共通ライブラリの描画", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 30, 30, 680,
                                400, nullptr, nullptr, wc.hInstance, nullptr);
    if (!hwnd) return 1;
    orvtest::PumpFor(800);
    bool ok = orvtest::SaveWindowPng(hwnd, L"corvell_drawing");
    if (!ok) orvtest::Log(L"corvell_drawing_screens: no picture\n");
    DestroyWindow(hwnd);
    FreePtr(&g_photo);
    return ok ? 0 : 1;
}
