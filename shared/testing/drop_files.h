// A drop of files as the shell hands it over (the block a WM_DROPFILES carries), for tests.
#pragma once
#include <windows.h>
#include <shellapi.h>
#include <shlobj.h>
#include <string>
#include <vector>

namespace testing_util {

// The drop's point is in the target window's client coordinates.
inline HDROP MakeDrop(const std::vector<std::wstring> &files, POINT pt = POINT{0, 0})
{
    size_t chars = 1;
    for (const auto &f : files) chars += f.size() + 1;
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(DROPFILES) + chars * sizeof(wchar_t));
    auto *d = static_cast<DROPFILES *>(GlobalLock(h));
    d->pFiles = sizeof(DROPFILES);
    d->pt = pt;
    d->fWide = TRUE;
    auto *p = reinterpret_cast<wchar_t *>(d + 1);
    for (const auto &f : files) {
        wcscpy(p, f.c_str());
        p += f.size() + 1;
    }
    GlobalUnlock(h);
    return HDROP(h);
}

} // namespace testing_util
