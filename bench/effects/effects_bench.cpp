// Each filter of the image window on a 4000 x 3000 photo-like picture, as the effect dialogs
// compute it (a fresh copy of the picture handed to the filter), against one plain pass that
// reads every byte of the same pixels and writes it into a new block: the memory floor.
// Prints the best of three runs per filter and its ratio to the floor of the same run.
#include "platform/Corvell/picture_ops.h"
#include "shared/phase_clock.h"
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>

PHASE_CLOCK_ONE_TABLE

namespace {

constexpr int kW = 4000, kH = 3000, kRuns = 3;

// Smooth gradients with a fine texture, so that neither the filters nor the palettes meet
// a trivial picture.
void *MakePicture()
{
    void *dib = CreateDib(kW, kH, 24, 0);
    auto *bits = static_cast<uint8_t *>(dib) + sizeof(BITMAPINFOHEADER);
    const size_t stride = (size_t(kW) * 3 + 3) / 4 * 4;
    uint32_t seed = 12345;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            seed = seed * 1664525u + 1013904223u;
            uint8_t *p = bits + size_t(y) * stride + size_t(x) * 3;
            const int t = int(seed >> 28);
            p[0] = uint8_t((x * 255 / kW + t) & 255);
            p[1] = uint8_t((y * 255 / kH + t) & 255);
            p[2] = uint8_t(((x + y) * 255 / (kW + kH) + t) & 255);
        }
    return dib;
}

double Best(const std::function<void()> &run)
{
    double best = 1e30;
    for (int i = 0; i < kRuns; ++i) {
        auto t0 = std::chrono::steady_clock::now();
        run();
        double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        if (ms < best) best = ms;
    }
    return best;
}

// The phases of the last timed filter, on one line, and the table emptied for the next.
void PrintPhases()
{
    std::string text = PhaseClockText();
    while (!text.empty() && text.back() == '\n') text.pop_back();
    for (char &c : text)
        if (c == '\n') c = ';';
    wprintf(L"%-40hs%hs\n", "", text.c_str());
    PhaseClockReset();
}

struct Case {
    const char *name;
    int kind, p1, p2, bits, flags;
    const char *group;  // the goal the filter is held to
};

} // namespace

int wmain()
{
    void *src = MakePicture();
    if (!src) {
        fwprintf(stderr, L"no memory for the picture\n");
        return 1;
    }
    const DWORD len = GetPtrLen(src);
    const double floor = Best([&] {
        auto *out = static_cast<uint8_t *>(AllocPtr(len));
        const auto *in = static_cast<const uint8_t *>(src);
        for (DWORD i = 0; i < len; ++i) out[i] = in[i];
        FreePtr(&out);
    });
    wprintf(L"plain read-write pass over %dx%d: %.1f ms\n", kW, kH, floor);

    const Case cases[] = {
        {"brightness +30", CORVELL_FILTER_BRIGHTNESS, 30, 0, 24, 0, "point, goal 3"},
        {"contrast +30", CORVELL_FILTER_CONTRAST, 30, 0, 24, 0, "point, goal 3"},
        {"gamma 1.5", CORVELL_FILTER_GAMMA, 150, 0, 24, 0, "point, goal 3"},
        {"negative", CORVELL_FILTER_NEGATIVE, 0, 0, 24, 0, "point, goal 3"},
        {"grey", CORVELL_FILTER_GREY, 0, 0, 24, 0, "point, goal 3"},
        {"hue 90", CORVELL_FILTER_HUE, 90, 0, 24, 0, "point"},
        {"saturation +30", CORVELL_FILTER_SATURATION, 30, 0, 24, 0, "point"},
        {"posterize 8", CORVELL_FILTER_POSTERIZE, 8, 0, 24, 0, "point"},
        {"equalize", CORVELL_FILTER_EQUALIZE, 0, 0, 24, 0, "point"},
        {"noise 30", CORVELL_FILTER_NOISE, 30, 0, 24, 0, "point"},
        {"blur (mean) 1", CORVELL_FILTER_MEAN, 1, 0, 24, 0, "neighbourhood, goal 15"},
        {"blur (mean) 8", CORVELL_FILTER_MEAN, 8, 0, 24, 0, "neighbourhood, goal 15"},
        {"blur (median) 1", CORVELL_FILTER_MEDIAN, 1, 0, 24, 0, "neighbourhood, goal 15"},
        {"blur (median) 3", CORVELL_FILTER_MEDIAN, 3, 0, 24, 0, "neighbourhood"},
        {"sharpen 5", CORVELL_FILTER_SHARPEN, 5, 0, 24, 0, "neighbourhood, goal 15"},
        {"edges", CORVELL_FILTER_EDGES, 0, 0, 24, 0, "neighbourhood, goal 15"},
        {"emboss 50", CORVELL_FILTER_EMBOSS, 50, 1, 24, 0, "neighbourhood, goal 15"},
        {"oil paint 3", CORVELL_FILTER_OIL, 3, 0, 24, 0, "neighbourhood, goal 15"},
        {"oil paint 10", CORVELL_FILTER_OIL, 10, 0, 24, 0, "neighbourhood"},
        {"colours 8 bits optimised, Floyd Stein", CORVELL_FILTER_REDUCE, 0, 0, 8,
         CORVELL_REDUCE_OPTIMISED | CORVELL_DITHER_FLOYD_STEINBERG, "reduction"},
        {"colours 4 bits fixed, ordered", CORVELL_FILTER_REDUCE, 0, 0, 4, CORVELL_REDUCE_FIXED | CORVELL_DITHER_ORDERED,
         "reduction"},
        {"colours 1 bit fixed, Jarvis", CORVELL_FILTER_REDUCE, 0, 0, 1, CORVELL_REDUCE_FIXED | CORVELL_DITHER_JARVIS,
         "reduction"},
    };
    int failed = 0;
    // Each filter's phases, summed over its three runs, on the line below its ratio.
    PhaseClockReset();
    for (const Case &c : cases) {
        const double ms = Best([&] {
            void *copy = GetPtrCopy(src);
            PhaseClockEnable(true);
            void *out = GetFilteredBitmap(copy, c.kind, c.p1, c.p2, c.bits, c.flags, 0);
            PhaseClockEnable(false);
            if (!out) ++failed;
            FreePtr(&out);
        });
        wprintf(L"%-40hs %8.1f ms  ratio %5.1f  (%hs)\n", c.name, ms, ms / floor, c.group);
        PrintPhases();
    }
    const double rgb = Best([&] {
        PhaseClockEnable(true);
        void *out = ManupilateDibRGB(src, 20, -10, 5);
        PhaseClockEnable(false);
        if (!out) ++failed;
        FreePtr(&out);
    });
    wprintf(L"%-40hs %8.1f ms  ratio %5.1f  (%hs)\n", "colour correction", rgb, rgb / floor, "point");
    PrintPhases();
    FreePtr(&src);
    return failed ? 1 : 0;
}
