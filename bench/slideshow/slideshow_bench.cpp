// A slide show of ten 4000 x 3000 camera photos, stepped by the next key: the time from the
// key to the new picture painted (loading, fitting to the screen, putting it on the window and
// the window's paint, without a transition), against decoding the same photo and scaling it
// to the screen alone, measured in the same run. Usage: slideshow_bench.exe PHOTO_FOLDER.
#include "bench/bench_clock.h"
#include "main/viewer/slideshow.h"
#include "main/viewer/viewer_commands.h"
#include "main/storage/album_profile_ops.h"
#include "main/storage/abm_wnd.h"
#include "main/startup/globals.h"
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

constexpr int kPhotos = 10;
constexpr int kRounds = 3;

std::vector<std::wstring> Photos(const std::wstring &folder)
{
    std::vector<std::wstring> out;
    WIN32_FIND_DATAW fd;
    HANDLE h = FindFirstFileW((folder + L"\\*.jpg").c_str(), &fd);
    if (h == INVALID_HANDLE_VALUE) return out;
    do out.push_back(folder + L"\\" + fd.cFileName);
    while (FindNextFileW(h, &fd) && out.size() < size_t(kPhotos) * 10);
    FindClose(h);
    std::sort(out.begin(), out.end());
    // One of each picture: the folder holds ten pictures in several copies.
    std::vector<std::wstring> pick;
    for (size_t i = 0; i < out.size() && pick.size() < size_t(kPhotos); i += out.size() / kPhotos) pick.push_back(out[i]);
    return pick;
}

// The screen size a picture of w x h is fitted to, as the show fits it.
SIZE Fitted(int w, int h) { return FitSlideImageSize(SIZE{w, h}, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN), 0); }

double DecodeAndScale(const std::wstring &path, bool wanted)
{
    const SIZE screen = {GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    const auto t0 = Clock::now();
    void *dib = DibFromFile(path.c_str(), nullptr, wanted ? &screen : nullptr);
    int w = 0, h = 0;
    GetDibSize(dib, &w, &h);
    const SIZE fit = Fitted(w, h);
    void *scaled = fit.cx != w || fit.cy != h ? GetModifyedDib(dib, fit.cx, fit.cy, 1, 1) : nullptr;
    const auto t1 = Clock::now();
    FreePtr(&scaled);
    FreePtr(&dib);
    return Ms(t0, t1);
}

struct ShowTimes {
    std::vector<double> steps;
    bool firstDone = false;
};

ShowTimes *g_times;
int g_stepsLeft;

void CALLBACK Step(HWND, UINT, UINT_PTR id, DWORD)
{
    if (HWND d = FindWindowW(L"#32770", L"設定")) {
        SendMessageW(d, WM_COMMAND, IDOK, 0);
        return;
    }
    if (!g_sld.hWnd) return;
    if (g_stepsLeft-- <= 0) {
        KillTimer(nullptr, id);
        PostMessageW(g_sld.hWnd, WM_CLOSE, 0, 0);
        return;
    }
    // The first step leaves the title: neither its time nor its phases count.
    const bool counted = g_times->firstDone;
    g_times->firstDone = true;
    PhaseClockEnable(counted);
    const auto t0 = Clock::now();
    SendMessageW(g_sld.hWnd, WM_KEYDOWN, VK_RIGHT, 0);
    UpdateWindow(g_sld.hWnd);
    GdiFlush();
    const auto t1 = Clock::now();
    PhaseClockEnable(false);
    g_times->steps.push_back(Ms(t0, t1));
}

} // namespace

int wmain(int argc, wchar_t **argv)
{
    if (argc < 2) {
        fwprintf(stderr, L"usage: slideshow_bench PHOTO_FOLDER\n");
        return 2;
    }
    const std::vector<std::wstring> photos = Photos(argv[1]);
    if (photos.size() < size_t(kPhotos)) {
        fwprintf(stderr, L"slideshow_bench: fewer than %d photos in %ls\n", kPhotos, argv[1]);
        return 2;
    }
    testing_util::ScratchDir data(L"sldbench"), temp(L"sldbench_tmp");
    g.hInst = GetModuleHandleW(nullptr);
    g.nDpi = 96;
    g.bDataWritable = 1;
    wcscpy(g.bks.szDataDir, data.path.c_str());
    wcscpy(g.szTempDir, temp.path.c_str());
    const std::wstring profile = data.path + L"\\Profile.dat";
    wcscpy(g.szProfile, profile.c_str());
    std::vector<ABM_WND> abm(1);
    g.lpAbm = abm.data();
    g.nAbm = 1;
    const std::wstring folder = data.path + L"\\0";
    CreateDirectoryW(folder.c_str(), nullptr);
    ABM_WND &a = abm[0];
    wcscpy(a.szName, L"現場写真 10枚");
    a.nZoom = a.nPrevZoom = 100;
    a.nNum = kPhotos;
    a.lpFrame = static_cast<ABM_FRAME *>(AllocPtr(sizeof(ABM_FRAME) * kPhotos));
    for (int k = 0; k < kPhotos; ++k) {
        const std::wstring name = L"P" + std::to_wstring(k) + L".jpg";
        CopyFileW(photos[size_t(k)].c_str(), (folder + L"\\" + name).c_str(), FALSE);
        wcscpy(a.lpFrame[k].szFile, name.c_str());
        a.lpFrame[k].nKind = 1;
        a.lpFrame[k].nPage = uint16_t(k / 6 * 2);
    }
    SLIDESHOW_SETTINGS st;
    DefaultSlideShowSettings(st);
    st.bRepeat = 1;   // round and round
    st.bEffect = 0;   // put on the screen at once: no transition's waiting
    st.bText = 0;
    st.nTime = 3600;  // the clock never steps by itself
    WriteSlideShowProfile(profile.c_str(), st);

    // Warm the file cache and the decoder once.
    for (const std::wstring &p : photos) DecodeAndScale(p, false);
    std::vector<double> full, wanted;
    for (int r = 0; r < kRounds; ++r)
        for (int k = 0; k < kPhotos; ++k) {
            full.push_back(DecodeAndScale(folder + L"\\P" + std::to_wstring(k) + L".jpg", false));
            wanted.push_back(DecodeAndScale(folder + L"\\P" + std::to_wstring(k) + L".jpg", true));
        }
    ShowTimes times;
    g_times = &times;
    g_stepsLeft = kRounds * kPhotos + 1;
    SetTimer(nullptr, 0, 50, Step);
    RunSlideShow(nullptr, 0, &a);
    if (times.steps.size() > 1) times.steps.erase(times.steps.begin());  // the first step leaves the title
    FreePtr(&a.lpFrame);
    g.lpAbm = nullptr;
    g.nAbm = 0;
    if (times.steps.empty()) {
        fwprintf(stderr, L"slideshow_bench: the show did not step\n");
        return 1;
    }
    const double step = Median(times.steps), base = Median(full), scaledBase = Median(wanted);
    wprintf(L"slide show, next picture painted: %.1f ms (median of %d steps on a %dx%d screen)\n", step,
            int(times.steps.size()), GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
    wprintf(L"decode and scale alone, full decode: %.1f ms; decoded at the screen's size: %.1f ms\n", base, scaledBase);
    wprintf(L"ratio to decode and scale alone: %.2f (goal 1.3 at most); to the reduced decode alone: %.2f\n",
            step / base, step / scaledBase);
    wprintf(L"phases of the %d steps, summed:\n%hs", int(times.steps.size()), PhaseClockText().c_str());
    return 0;
}
