// Editing an image window for real: a window opened on a picture made from pixels, the
// settings file the effect dialogs write, the dialogs driven from inside their own message
// loops, and the mouse given to the rubber bands and drags as the messages it would post.
#pragma once
#include <windows.h>
#include <functional>
#include <string>
#include <vector>
#include "viewer_fixture.h"
#include "main/startup/tests/dialog_steps.h"

namespace viewertest {

class EditFixture : public ViewerFixture {
public:
    EditFixture();
    ~EditFixture();
    // A window on a w x h picture file of the kind (PNG keeps the pixels exactly).
    IMG_WND *OpenPicture(const wchar_t *name, int w, int h, COLORREF (*pixel)(int x, int y), int kind = 75);
    // The record of the window again (records move when windows open and close).
    IMG_WND *Again() const { return Rec(hwnd); }
    std::wstring profile;  // the bookshelf profile, "BKSPROF.DAT" of the scratch data folder
    HWND hwnd = nullptr;
};

// Dispatches this thread's messages until the condition holds or the time is up.
bool PumpUntil(const std::function<bool()> &done, int timeoutMs = 5000);
// The mouse as the window would get it: a message with the client point.
void PostMouse(HWND hwnd, UINT msg, int x, int y, WPARAM keys = 0);
// A scroll message from a scroll bar of the dialog.
void Scroll(HWND dlg, int bar, int code, int pos = 0, UINT msg = WM_HSCROLL);
// A button of the dialog clicked as the user would.
void Click(HWND dlg, int id);
// The pixel (x, y) of any picture of the library, or black when there is none.
COLORREF PixelOf(const void *dib, int x, int y);
SIZE SizeOf(const void *dib);
// What a window's client area shows on the screen (after its painting has run).
struct Shot {
    int w = 0, h = 0;
    std::vector<COLORREF> px;
    COLORREF At(int x, int y) const { return x >= 0 && y >= 0 && x < w && y < h ? px[size_t(y) * w + x] : CLR_INVALID; }
};
Shot ClientShot(HWND hwnd);

// Colours for pictures.
COLORREF Grey100(int, int);
COLORREF LeftRedRightBlue(int x, int);  // at x < 20 red, else blue
COLORREF Quadrants(int x, int y);       // 100 x 100 quadrants: red, green / blue, white

} // namespace viewertest
