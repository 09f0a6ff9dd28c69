// A 4000 x 3000 camera photo opened in an image window: the time from the open request to the
// window's first paint (decoding, the window and its icon, fitting, scaling the visible part),
// against decoding the same photo alone through the common library, measured in the same run.
// Usage: image_window_bench.exe PHOTO_FOLDER.
#include "bench/bench_clock.h"
#include "main/startup/globals.h"
#include "main/viewer/image_window_open.h"
#include "main/viewer/image_windows.h"
#include "platform/Corvell/pictures.h"
#include "shared/phase_clock.h"
#include "shared/testing/scratch.h"
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

// The library's phases (the decoders') go into this program's table.
PHASE_CLOCK_ONE_TABLE

namespace {

constexpr int kPhotos = 5;
constexpr int kRounds = 3;

std::vector<std::wstring> Photos(const std::wstring &folder)
{
    std::vector<std::wstring> out;
    WIN32_FIND_DATAW fd;
    HANDLE h = FindFirstFileW((folder + L"\\*.jpg").c_str(), &fd);
    if (h == INVALID_HANDLE_VALUE) return out;
    do out.push_back(folder + L"\\" + fd.cFileName);
    while (FindNextFileW(h, &fd) && out.size() < 200);
    FindClose(h);
    std::sort(out.begin(), out.end());
    std::vector<std::wstring> pick;
    for (size_t i = 0; i < out.size() && pick.size() < size_t(kPhotos); i += std::max<size_t>(1, out.size() / kPhotos))
        pick.push_back(out[i]);
    return pick;
}

double Decode(const std::wstring &path)
{
    const auto t0 = Clock::now();
    void *dib = DibFromFile(path.c_str(), nullptr, nullptr);
    const auto t1 = Clock::now();
    FreePtr(&dib);
    return Ms(t0, t1);
}

// The window is made, fitted and painted inside the open request (it updates itself).
double Open(const std::wstring &path)
{
    const auto t0 = Clock::now();
    const int opened = OpenImageWindow(nullptr, path.c_str(), -1, 0, 0, 1);
    const auto t1 = Clock::now();
    if (!opened) {
        fwprintf(stderr, L"image_window_bench: %ls did not open\n", path.c_str());
        return -1;
    }
    DestroyAllImageWindows();
    MSG m;
    while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&m);
    return Ms(t0, t1);
}

} // namespace

int wmain(int argc, wchar_t **argv)
{
    if (argc < 2) return 2;
    g.hInst = GetModuleHandleW(nullptr);
    wcscpy(g.szClsGazo, L"ORVBENCH_gazo");
    g.nDpi = 96;
    g.set.MoveToCenter = g.set.CntrScrn = g.set.AdjustImg = 1;
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &g.rcWork, 0);
    testing_util::ScratchDir temp(L"imgwnd_bench");
    wcscpy(g.szTempDir, temp.path.c_str());
    const std::vector<std::wstring> photos = Photos(argv[1]);
    if (photos.empty()) return 3;
    Open(photos[0]);  // the window class and the codecs' first use
    Decode(photos[0]);
    std::vector<double> opened, decoded;
    PhaseClockReset();
    for (int r = 0; r < kRounds; ++r)
        for (const std::wstring &p : photos) {
            decoded.push_back(Decode(p));
            // Only the opens are timed by phase: the decode alone is the floor.
            PhaseClockEnable(true);
            const double t = Open(p);
            PhaseClockEnable(false);
            if (t < 0) return 1;
            opened.push_back(t);
        }
    const double o = Median(opened), d = Median(decoded);
    wprintf(L"image window to first paint: %.1f ms; decoding alone: %.1f ms; ratio %.2f (goal at most 1.30)\n", o, d, o / d);
    wprintf(L"phases of the %d opens, summed:\n%hs", int(opened.size()), PhaseClockText().c_str());
    return 0;
}
