// The album window on a scratch album of 24 pictures: the closed book, the first spreads, a
// selected frame, the back cover and the album list view, each saved as a picture.
#include "main/albumwindow/tests/album_fixture.h"
#include "main/albumwindow/album_list.h"
#include "main/albumwindow/album_thumbs.h"
#include "main/albumwindow/album_window.h"
#include "main/menus/settings.h"
#include "main/startup/globals.h"
#include "shared/testing/program_folder.h"
#include "shared/testing/screens.h"
#include <cstdio>

namespace {

int s_failures;

void Save(HWND hwnd, const wchar_t *name)
{
    orvtest::PumpFor(400);
    if (!hwnd || !orvtest::SaveWindowPng(hwnd, name)) {
        fwprintf(stderr, L"album_screens: %ls not saved\n", name);
        s_failures++;
    }
}

void Key(HWND hwnd, UINT vk)
{
    SendMessageW(hwnd, WM_KEYDOWN, vk, 0);
    orvtest::PumpFor(300);
}

} // namespace

int wmain()
{
    g.hInst = GetModuleHandleW(nullptr);
    wcscpy_s(g.szInstallDir, testing_util::ProgramDir().c_str());
    {
        abmwtest::ScratchShelf shelf(24);
        ABM_WND &a = shelf[0];
        for (int k = 0; k < a.nNum; ++k) FreeFrameThumb(&a, k);
        FreePtr(&a.lpFrame);  // the window reads the profile itself
        if (OpenAlbumWindow(nullptr, &a, 1) != 1 || !IsWindow(a.hWnd)) {
            fwprintf(stderr, L"album_screens: the album window did not open\n");
            return 1;
        }
        SetWindowPos(a.hWnd, HWND_TOP, 20, 20, 0, 0, SWP_NOSIZE);
        Save(a.hWnd, L"album_front_cover");
        Key(a.hWnd, VK_RIGHT);
        Save(a.hWnd, L"album_first_spread");
        Key(a.hWnd, VK_NEXT);
        Save(a.hWnd, L"album_second_spread");
        Key(a.hWnd, VK_END);
        Save(a.hWnd, L"album_back_cover");
        Key(a.hWnd, VK_HOME);
        Key(a.hWnd, VK_HOME);
        Key(a.hWnd, VK_RIGHT);
        SwitchAbmToListView(&a);
        orvtest::PumpFor(800);
        HWND list = nullptr;
        for (HWND h : orvtest::WindowsOf(GetCurrentProcessId()))
            if (IsAbmListWindow(h)) list = h;
        Save(list, L"album_list_view");
        if (list) DestroyWindow(list);
        if (a.hWnd) DestroyWindow(a.hWnd);
        orvtest::PumpFor(100);
    }
    return s_failures ? 1 : 0;
}
