/*
 * Draws the composer's page off screen and returns its colours, and writes the picture and text
 * files that the composer is then opened on. PagePixels needs an open composer, as it renders the
 * current objects.
 */
#include "composer_fixture.h"
#include "platform/Corvell/picture_ops.h"
#include "platform/scoped_handles.h"

namespace pctest {

std::vector<COLORREF> PagePixels(int w, int h, int mode)
{
    std::vector<COLORREF> px;
    ScopedGetDC screen(nullptr);
    OffScreenDC off(screen, w, h);
    // An empty vector tells the caller that no off-screen surface could be made.
    if (!off.ok()) return px;
    const RECT all = {0, 0, w, h};
    RenderPcObjects(off, &all, mode);
    px.reserve(size_t(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) px.push_back(GetPixel(off, x, y));
    return px;
}

bool WritePicture(const std::wstring &path, int w, int h, COLORREF colour)
{
    MemBlock dib(CreateDib(w, h, 24, colour));
    if (!dib) return false;
    return SaveDib(path.c_str(), dib.get()) != 0;
}

bool WriteText(const std::wstring &path, const wchar_t *text)
{
    ScopedHandle f(CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
    DWORD done = 0;
    const DWORD n = DWORD(wcslen(text) * sizeof(wchar_t));
    // A short write counts as failure too.
    return f && WriteFile(f.get(), text, n, &done, nullptr) && done == n;
}

} // namespace pctest
