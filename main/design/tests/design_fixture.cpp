#include "design_fixture.h"
#include "platform/Corvell/picture_ops.h"
#include "platform/scoped_handles.h"

namespace designtest {

COLORREF DibPixel(const void *dib, int x, int y)
{
    int w = 0, h = 0;
    if (!GetDibSize(dib, &w, &h)) return CLR_INVALID;
    ScopedGetDC screen(nullptr);
    OffScreenDC mem(screen, w, h);
    DibBlt(mem, 0, 0, w, h, dib, 0, 0);
    return GetPixel(mem, x, y);
}

} // namespace designtest
