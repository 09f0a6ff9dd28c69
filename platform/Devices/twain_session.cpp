// The event loop of an enabled TWAIN source and its native transfers, shared by the device
// event of the bookshelf window and the acquisition of the common library.
#include "platform/Devices/devices.h"
#include <functional>

namespace {

// A source that answers a native transfer with a bitmap rather than a DIB in global memory (the
// gphoto2 source of Wine does) still hands over its picture: as a 24-bit packed DIB.
HGLOBAL DibOfBitmap(HBITMAP bmp)
{
    BITMAP bm = {};
    if (!GetObjectW(bmp, sizeof bm, &bm) || bm.bmWidth <= 0 || bm.bmHeight <= 0) return nullptr;
    BITMAPINFOHEADER bih = {sizeof bih, bm.bmWidth, bm.bmHeight, 1, 24, BI_RGB};
    const size_t stride = ((size_t(bm.bmWidth) * 24 + 31) / 32) * 4;
    const size_t bits = stride * size_t(bm.bmHeight);
    HGLOBAL mem = GlobalAlloc(GMEM_MOVEABLE, sizeof bih + bits);
    auto *p = mem ? static_cast<BITMAPINFOHEADER *>(GlobalLock(mem)) : nullptr;
    if (!p) {
        if (mem) GlobalFree(mem);
        return nullptr;
    }
    *p = bih;
    p->biSizeImage = DWORD(bits);
    HDC dc = GetDC(nullptr);
    const int lines = GetDIBits(dc, bmp, 0, UINT(bm.bmHeight), p + 1, reinterpret_cast<BITMAPINFO *>(p), DIB_RGB_COLORS);
    ReleaseDC(nullptr, dc);
    GlobalUnlock(mem);
    if (lines != bm.bmHeight) {
        GlobalFree(mem);
        return nullptr;
    }
    return mem;
}

} // namespace

HGLOBAL DevTakeNativeImage(TW_HANDLE image)
{
    if (!image) return nullptr;
    if (GetObjectType(image) == OBJ_BITMAP) {
        HGLOBAL dib = DibOfBitmap(static_cast<HBITMAP>(image));
        DeleteObject(image);
        return dib;
    }
    return static_cast<HGLOBAL>(image);
}

namespace {

// Ends the transfer that failed and, when the source took that, the ones still pending. False
// when the source could not end them: it refused, or its count did not go down (Wine's camera
// source says 3 for ever and never asks to be closed).
bool EndFailedTransfers(const std::function<TW_UINT16(TW_UINT16, TW_MEMREF)> &pendingXfers)
{
    TW_PENDINGXFERS pending = {};
    if (pendingXfers(MSG_ENDXFER, &pending) != TWRC_SUCCESS) return false;
    for (TW_UINT16 last = pending.Count; pending.Count != 0;) {
        if (pendingXfers(MSG_ENDXFER, &pending) != TWRC_SUCCESS || pending.Count >= last) return false;
        last = pending.Count;
    }
    return true;
}

} // namespace

bool DevRunTwainSource(DSMENTRYPROC entry, TW_IDENTITY *app, TW_IDENTITY *src, const DEV_TWAIN_IMAGE_FN &onImage,
                       DEV_TWAIN_QUIT *quit)
{
    auto call = [&](TW_UINT32 dg, TW_UINT16 dat, TW_UINT16 msg, TW_MEMREF data) {
        return entry(app, src, dg, dat, msg, data);
    };
    auto pendingXfers = [&](TW_UINT16 msg, TW_MEMREF data) { return call(DG_CONTROL, DAT_PENDINGXFERS, msg, data); };
    bool transferred = false;
    *quit = DEV_TWAIN_QUIT{};
    // The source's user may scan again and again while its window is open: the loop ends when
    // the source asks to be closed, not when a batch is done.
    for (bool close = false; !close;) {
        MSG m;
        const bool got = PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE) != 0;
        if (got && m.message == WM_QUIT) {
            quit->asked = true;
            quit->code = m.wParam;
            break;
        }
        // A source may keep its events until it is asked: with nothing in the queue it is asked
        // with an empty message, and the loop then waits a little for input.
        MSG idle = {};
        TW_EVENT ev = {got ? &m : &idle, MSG_NULL};
        const TW_UINT16 rc = call(DG_CONTROL, DAT_EVENT, MSG_PROCESSEVENT, &ev);
        if (got && rc == TWRC_NOTDSEVENT) {
            TranslateMessage(&m);
            DispatchMessageW(&m);
        }
        if (ev.TWMessage == MSG_XFERREADY) {
            // One image after the other until none is pending or the source fails one.
            for (;;) {
                TW_HANDLE handle = nullptr;
                const TW_UINT16 x = call(DG_IMAGE, DAT_IMAGENATIVEXFER, MSG_GET, &handle);
                if (x != TWRC_XFERDONE) {
                    // A source that cannot end its transfers will not come to ask to be closed
                    // either: the loop does not wait for it.
                    if (!EndFailedTransfers(pendingXfers)) close = true;
                    break;
                }
                transferred = true;
                HGLOBAL dib = DevTakeNativeImage(handle);
                const bool more = !dib || onImage(dib);
                if (dib) GlobalFree(dib);
                TW_PENDINGXFERS pending = {};
                if (pendingXfers(MSG_ENDXFER, &pending) != TWRC_SUCCESS || pending.Count == 0) break;
                if (!more) {
                    pendingXfers(MSG_RESET, &pending);
                    close = true;
                    break;
                }
            }
        }
        if (ev.TWMessage == MSG_CLOSEDSREQ || ev.TWMessage == MSG_CLOSEDSOK) close = true;
        if (!got && !close) MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
    }
    return transferred;
}
