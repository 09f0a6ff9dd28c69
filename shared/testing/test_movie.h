// A small uncompressed movie for the player tests: `frames` frames of w x h at 10 frames a
// second, the first filled with `first` and the others grey, or with `moving` a yellow block
// going along green ground under the sky (for a picture of the player at work). Written
// through the system's AVI file functions (link avifil32).
#pragma once
#include <windows.h>
#include <vfw.h>
#include <vector>

namespace testing_util {

inline bool WriteTestMovie(const wchar_t *path, int w, int h, int frames, COLORREF first, bool moving = false)
{
    DeleteFileW(path);
    AVIFileInit();
    PAVIFILE file = nullptr;
    bool ok = AVIFileOpenW(&file, path, OF_WRITE | OF_CREATE, nullptr) == 0;
    PAVISTREAM stream = nullptr;
    const LONG stride = w * 4;  // 32-bit rows: the system's player draws 24-bit ones short
    if (ok) {
        AVISTREAMINFOW info{};
        info.fccType = streamtypeVIDEO;
        info.dwScale = 1;
        info.dwRate = 10;
        info.dwSuggestedBufferSize = DWORD(stride * h);
        SetRect(&info.rcFrame, 0, 0, w, h);
        ok = AVIFileCreateStreamW(file, &stream, &info) == 0;
    }
    BITMAPINFOHEADER bh{sizeof bh, w, h, 1, 32, BI_RGB, DWORD(stride * h), 0, 0, 0, 0};
    ok = ok && AVIStreamSetFormat(stream, 0, &bh, sizeof bh) == 0;
    std::vector<BYTE> bits(size_t(stride) * h);
    for (int i = 0; ok && i < frames; ++i) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                BYTE *p = &bits[size_t(y) * stride + size_t(x) * 4];
                COLORREF c = i ? RGB(128, 128, 128) : first;
                if (i && moving) {
                    // Rows go bottom up: the ground is the first third.
                    const int side = h / 4, left = (i * 3) % (w + side) - side;
                    c = y < h / 3 ? RGB(70, 140, 60) : RGB(150, 200, 240);
                    if (y >= h / 3 && y < h / 3 + side && x >= left && x < left + side) c = RGB(240, 200, 40);
                }
                p[0] = GetBValue(c);
                p[1] = GetGValue(c);
                p[2] = GetRValue(c);
            }
        ok = AVIStreamWrite(stream, i, 1, bits.data(), LONG(bits.size()), AVIIF_KEYFRAME, nullptr, nullptr) == 0;
    }
    if (stream) AVIStreamRelease(stream);
    if (file) AVIFileRelease(file);
    AVIFileExit();
    return ok;
}

} // namespace testing_util
