// Saves the whole screen as Windows programs see it: `screen_capture.exe NAME` writes
// <ORV_SCREENS_DIR>\NAME.png. tools/run takes its screenshot with it, since a grab of the X
// display misses boxes that Wine shows over another window.
#include "shared/testing/screens.h"
#include <cstdio>

int wmain(int argc, wchar_t **argv)
{
    const wchar_t *name = argc > 1 ? argv[1] : L"screenshot";
    int w = 0, h = 0;
    std::vector<DWORD> px;
    if (!orvtest::detail::GrabPixels(GetDesktopWindow(), false, w, h, px)) {
        orvtest::Log(L"screen_capture: the screen cannot be read\n");
        return 1;
    }
    std::wstring dir = orvtest::ScreensDir();
    CreateDirectoryW(dir.c_str(), nullptr);
    if (!orvtest::detail::WritePng(dir + L"\\" + name + L".png", w, h, px)) {
        orvtest::Log(L"screen_capture: %ls.png cannot be written\n", name);
        return 1;
    }
    return 0;
}
