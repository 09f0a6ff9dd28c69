// The print composer under test: the program's state it needs (resources, the program folder
// with its composer pack, a scratch data and temporary folder), a composer opened without its
// modal loop and shown, and the mouse as the view receives it.
#pragma once
#include <windows.h>
#include <string>
#include <vector>
#include "main/albumwindow/tests/album_fixture.h"
#include "main/composer/pc_composer.h"
#include "main/startup/globals.h"
#include "main/entry/init_app.h"
#include "shared/testing/program_folder.h"
#include "shared/testing/scratch.h"

namespace pctest {

using testing_util::ScratchDir;

struct ComposerEnv {
    ScratchDir dir{L"composer"};
    std::wstring temp = dir / L"TempDir";
    ComposerEnv()
    {
        g.hInst = GetModuleHandleW(nullptr);
        wcscpy_s(g.szInstallDir, testing_util::ProgramDir().c_str());
        g.nDpi = 96;
        g.bViewer = 0;
        g.bDataWritable = 1;
        SystemParametersInfoW(SPI_GETWORKAREA, 0, &g.rcWork, 0);
        wcscpy_s(g.szProfile, (dir / L"Profile.dat").c_str());
        wcscpy_s(g.szAppDataDir, dir.path.c_str());
        CreateDirectoryW(temp.c_str(), nullptr);
        wcscpy_s(g.szTempDir, temp.c_str());
        if (!g.slider.hbm) LoadAppCursors();
    }
    ~ComposerEnv() { Close(); }
    static void Close()
    {
        if (GetPcState()) DestroyPrintComposer(nullptr);
    }
};

inline PC_STATE &Pc() { return *GetPcState(); }

using abmwtest::Pump;

// Opens the composer as RunPrintComposer does, without its loop, and shows it.
inline bool Open(const wchar_t *source, ABM_WND *abm_w, int kind)
{
    if (!CreatePrintComposer(nullptr, source, abm_w, kind)) return false;
    SendMessageW(Pc().hwndFrame, WM_TIMER, PC_SHOW_TIMER, 0);
    Pump(50);
    return true;
}

// A press at `from`, moves to `to` in steps, and the release, as the view's drag loop reads
// them from the queue.
inline void Drag(POINT from, POINT to, int steps = 6, WPARAM keys = MK_LBUTTON)
{
    HWND view = Pc().hwndView;
    for (int i = 1; i <= steps; ++i)
        PostMessageW(view, WM_MOUSEMOVE, keys,
                     MAKELPARAM(from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps));
    PostMessageW(view, WM_LBUTTONUP, 0, MAKELPARAM(to.x, to.y));
    SendMessageW(view, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(from.x, from.y));
    Pump(20);
}

// A rectangle of thousandths in view pixels (the hit tests' rule).
inline RECT ViewRect(const RECT &pm) { return PerMilleRectToPixels(pm, RECT{0, 0, PcViewWidth(), PcViewHeight()}); }

// The page as the view draws it, in w x h pixels (RGB values, row by row).
std::vector<COLORREF> PagePixels(int w, int h, int mode = PCR_PICTURE);
// Writes a w x h 24-bit bitmap file of one colour with a darker frame.
bool WritePicture(const std::wstring &path, int w, int h, COLORREF colour);
// Writes UTF-16 text without a byte-order mark.
bool WriteText(const std::wstring &path, const wchar_t *text);

} // namespace pctest
