// Thumbnails of every JPEG photo of a folder at a cell size through the common library.
// Usage: thumbnails_bench.exe FOLDER CX CY. Prints the milliseconds per picture.
#include "platform/Corvell/pictures.h"
#include "shared/phase_clock.h"
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

PHASE_CLOCK_ONE_TABLE

int wmain(int argc, wchar_t **argv)
{
    if (argc < 4) {
        fwprintf(stderr, L"usage: thumbnails_bench FOLDER CX CY\n");
        return 2;
    }
    std::wstring folder = argv[1];
    SIZE want = {_wtoi(argv[2]), _wtoi(argv[3])};
    std::vector<std::wstring> files;
    WIN32_FIND_DATAW fd;
    HANDLE h = FindFirstFileW((folder + L"\\*.jpg").c_str(), &fd);
    if (h != INVALID_HANDLE_VALUE) {
        do files.push_back(folder + L"\\" + fd.cFileName);
        while (FindNextFileW(h, &fd));
        FindClose(h);
    }
    if (files.empty()) {
        fwprintf(stderr, L"no photos in %ls\n", folder.c_str());
        return 1;
    }
    // One picture first, so that the codecs are loaded before the clock runs.
    void *warm = DibFromFile(files[0].c_str(), nullptr, &want);
    FreePtr(&warm);
    int ok = 0, w = 0, hh = 0;
    PhaseClockEnable(true);
    auto start = std::chrono::steady_clock::now();
    for (const std::wstring &f : files) {
        void *dib = DibFromFile(f.c_str(), nullptr, &want);
        if (dib) {
            ++ok;
            GetDibSize(dib, &w, &hh);
        }
        FreePtr(&dib);
    }
    double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    PhaseClockEnable(false);
    wprintf(L"%d of %d photos, thumbnails %dx%d, %.2f ms per picture\n%hs", ok, int(files.size()), w, hh,
            ms / files.size(), PhaseClockText().c_str());
    return ok == int(files.size()) ? 0 : 1;
}
