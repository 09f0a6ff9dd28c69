// The image window's editing as pictures: every kind of effect dialog over the window showing
// its preview, the transparent-colour picker's hatch, a trim rectangle being corrected, the
// shape settings, shapes and a picture composed over the photo with the selected item's frame,
// and the transparency dialog.
#include "main/viewer/tests/edit_fixture.h"
#include "main/startup/globals.h"
#include "main/viewer/img_effects.h"
#include "main/viewer/img_items.h"
#include "main/viewer/img_paint.h"
#include "main/viewer/img_shapes.h"
#include "main/viewer/img_trim.h"
#include "platform/Corvell/picture_ops.h"
#include "platform/Corvell/pictures.h"
#include "shared/testing/screens.h"
#include <cmath>
#include <cstdio>
#include <functional>

using namespace viewertest;

namespace {

int s_failures;

void Save(HWND hwnd, const wchar_t *name)
{
    if (!hwnd || !orvtest::SaveWindowPng(hwnd, name)) {
        fwprintf(stderr, L"img_edit_screens: %ls not saved\n", name);
        s_failures++;
    }
}

// The window as the screen shows it now, without letting it paint again (the picker and the
// rubber band draw straight onto it).
void SaveAsShown(HWND hwnd, const wchar_t *name)
{
    int w = 0, h = 0;
    std::vector<DWORD> px;
    if (!orvtest::detail::GrabPixels(hwnd, false, w, h, px) ||
        !orvtest::detail::WritePng(orvtest::ScreensDir() + L"\\" + name + L".png", w, h, px)) {
        fwprintf(stderr, L"img_edit_screens: %ls not saved\n", name);
        s_failures++;
    }
}

// A site photo of sorts: sky, a hillside, a grey wall with a darker opening.
COLORREF Photo(int x, int y)
{
    if (x > 380 && x < 520 && y > 170 && y < 330) return (x > 420 && x < 480 && y > 230) ? RGB(60, 55, 50) : RGB(150, 148, 140);
    const double hill = 250 + 40 * std::sin(x / 90.0);
    if (y < hill) return RGB(110 + y / 4, 160 + y / 5, 235);
    return RGB(90 + (x * 7 + y * 3) % 40, 120 + y / 8, 50);
}

COLORREF Badge(int x, int y)
{
    const int dx = x - 40, dy = y - 40;
    return dx * dx + dy * dy < 38 * 38 ? RGB(250, 200, 30) : RGB(0, 0, 0);
}

struct EffectShot {
    int kind;
    const wchar_t *caption;
    const wchar_t *name;
    std::function<void(HWND)> change;  // what the user changes before the picture is taken
};

// The dialog of the effect with its change made, saved with the window's preview behind it.
void ShootEffect(EditFixture &f, const EffectShot &s)
{
    DialogSteps steps({{s.caption, [&](HWND dlg) {
        if (s.change) s.change(dlg);
        PumpUntil([] { return false; }, 300);
        Save(f.hwnd, (std::wstring(s.name) + L"_preview").c_str());
        Save(dlg, s.name);
        Click(dlg, IDCANCEL);
    }}});
    void *out = nullptr;
    RunEffectDialog(f.Again(), &out, s.kind);
    FreePtr(&out);
    if (steps.Done() != 1) {
        fwprintf(stderr, L"img_edit_screens: %ls did not open\n", s.name);
        s_failures++;
    }
}

// A thread timer: runs once, inside whatever loop the window's tool is running.
void After(UINT ms, std::function<void()> act)
{
    static std::function<void()> s_act;
    s_act = std::move(act);
    SetTimer(nullptr, 0, ms, [](HWND, UINT, UINT_PTR id, DWORD) {
        KillTimer(nullptr, id);
        auto a = std::move(s_act);
        if (a) a();
    });
}

} // namespace

int wmain()
{
    EditFixture f;
    g_nEffectPreviewMs = 50;
    if (!f.OpenPicture(L"現場写真.png", 640, 480, Photo)) {
        fwprintf(stderr, L"img_edit_screens: no image window\n");
        return 1;
    }
    MoveWindow(f.hwnd, 380, 60, 700, 560, TRUE);
    Save(f.hwnd, L"img_edit_window");

    const EffectShot shots[] = {
        {3, L"明るさ", L"img_effect_brightness", [](HWND d) { Scroll(d, 10390, SB_THUMBPOSITION, 140); }},
        {14, L"エンボス", L"img_effect_emboss", [](HWND d) { Click(d, 11003); }},
        {12, L"ノイズ", L"img_effect_noise", [](HWND d) { Scroll(d, 10390, SB_THUMBPOSITION, 40); }},
        {8, L"色補正", L"img_effect_colour_correction", [](HWND d) { Scroll(d, 12182, SB_THUMBPOSITION, 255 - 80); }},
        {21, L"回転(度数指定)", L"img_effect_rotation", [](HWND d) { Scroll(d, 10390, SB_THUMBPOSITION, 125); }},
        {22, L"拡大・縮小", L"img_effect_resize", [](HWND d) { Click(d, 10170); }},
        {20, L"色数変換", L"img_effect_colour_reduction", [](HWND d) { Click(d, 11050); }},
        {23, L"球面", L"img_effect_sphere", nullptr},
        {24, L"円柱", L"img_effect_cylinder", [](HWND d) { Scroll(d, 10510, SB_THUMBPOSITION, 30); }},
        {26, L"波2", L"img_effect_wave2", [](HWND d) { Scroll(d, 10510, SB_THUMBPOSITION, 120); }},
        {28, L"楕円", L"img_effect_ellipse", nullptr},
        {30, L"モザイク", L"img_effect_mosaic", nullptr},
        {31, L"地震", L"img_effect_earthquake", nullptr},
    };
    for (const EffectShot &s : shots) ShootEffect(f, s);

    // The transparent-colour picker: the hatch where the sky's colour would become transparent.
    {
        DialogSteps steps({{L"#box", [&](HWND box) {
            Save(box, L"img_pick_transparent_info");
            PostMessageW(box, WM_COMMAND, IDOK, 0);
            // Over the wall once the pointer has settled in the window.
            After(300, [&] {
                PostMouse(f.hwnd, WM_MOUSEMOVE, 450, 200);
                After(300, [&] {
                    SaveAsShown(f.hwnd, L"img_pick_transparent");
                    PostMouse(f.hwnd, WM_RBUTTONDOWN, 40, 20, MK_RBUTTON);
                });
            });
        }}});
        void *out = nullptr;
        RunEffectDialog(f.Again(), &out, 2);
        FreePtr(&out);
    }

    // A trim rectangle drawn and waiting for its confirmation.
    {
        PostMouse(f.hwnd, WM_LBUTTONDOWN, 120, 90, MK_LBUTTON);
        PostMouse(f.hwnd, WM_MOUSEMOVE, 420, 330);
        PostMouse(f.hwnd, WM_LBUTTONUP, 420, 330);
        After(400, [&] {
            SaveAsShown(f.hwnd, L"img_trim_rectangle");
            PostMouse(f.hwnd, WM_RBUTTONDOWN, 5, 5, MK_RBUTTON);
        });
        void *cut = nullptr;
        RECT rc{};
        TrackTrimRect(f.Again(), f.Again()->pDib, &cut, &rc);
        FreePtr(&cut);
    }

    // The shape settings with a red rectangle chosen.
    {
        DialogSteps steps({{L"図形描画", [&](HWND dlg) {
            Click(dlg, 31113);
            Click(dlg, 31145);
            Save(dlg, L"img_shape_settings");
            Click(dlg, IDCANCEL);
        }}});
        DrawShapeCmdProc(f.hwnd, f.Again());
    }

    // Shapes and a picture composed over the photo, the picture selected.
    AddShapeItem(f.hwnd, f.Again(), 4, PS_INSIDEFRAME, 4, RGB(255, 0, 0), 3, RECT{60, 400, 360, 300});
    AddShapeItem(f.hwnd, f.Again(), 5, PS_INSIDEFRAME, 4, RGB(255, 255, 0), 0, RECT{400, 160, 520, 340});
    AddShapeItem(f.hwnd, f.Again(), 6, PS_INSIDEFRAME, 2, RGB(0, 0, 255), 0, RECT{40, 40, 200, 140});
    AddComposedItem(f.Again(), MakeDib(80, 80, Badge), LONG(RGB(0, 0, 0)), POINT{560, 80});
    f.Again()->nItemSel = f.Again()->nItemNum - 1;
    InvalidateRect(f.hwnd, nullptr, FALSE);
    Save(f.hwnd, L"img_composed_items");
    {
        DialogSteps steps({{L"透明度の設定", [&](HWND dlg) {
            Scroll(dlg, 10390, SB_THUMBPOSITION, 40);
            PumpUntil([] { return false; }, 200);
            Save(dlg, L"img_item_transparency");
            Save(f.hwnd, L"img_item_transparency_preview");
            Click(dlg, IDCANCEL);
        }}});
        SetItemTransparencyCmdProc(f.hwnd, f.Again());
    }
    return s_failures ? 1 : 0;
}
