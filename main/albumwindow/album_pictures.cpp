// The pictures drawn from frames' picture blocks at a frame's size.
#include "main/albumwindow/album_pictures.h"
#include "main/albumwindow/album_geometry.h"
#include "main/storage/abm_paths.h"
#include "main/storage/abm_facts.h"
#include "main/storage/abm_wnd.h"
#include "main/startup/globals.h"
#include "platform/Corvell/pictures.h"
#include "platform/Corvell/corvell.h"
#include "platform/Corvell/media_files.h"

SIZE FitPictureSize(SIZE pic, SIZE frame)
{
    if (pic.cx <= 0 || pic.cy <= 0 || frame.cx <= 0 || frame.cy <= 0) return SIZE{0, 0};
    SIZE s = frame;
    if (LONGLONG(pic.cx) * frame.cy > LONGLONG(pic.cy) * frame.cx) s.cy = LONG(LONGLONG(pic.cy) * frame.cx / pic.cx);
    else s.cx = LONG(LONGLONG(pic.cx) * frame.cy / pic.cy);
    if (s.cx < 1) s.cx = 1;
    if (s.cy < 1) s.cy = 1;
    return s;
}

SIZE GetFrameDrawSize(const ABM_WND *a, int i, SIZE kept, SIZE box)
{
    if (a && a->lpFrame && i >= 0 && i < a->nNum) {
        const ABM_FRAME &f = a->lpFrame[i];
        // By the stored kind and the name: a paint and every hit test ask, and a file read for
        // each would be felt.
        const wchar_t *ext = GetFileExtension(f.szFile);
        if (f.nKind == ABM_KIND_URL || f.nKind == CORVELL_KIND_CONTROL || !_wcsicmp(ext, L"url") || !_wcsicmp(ext, L"ctl"))
            return box;
    }
    return FitPictureSize(kept, box);
}

int GetFrameImageSize(const ABM_WND *a, int i, int *pnWidth, int *pnHeight)
{
    if (!a || !a->lpFrame || i < 0 || i >= a->nNum || !HasFrameImage(a, i)) return 0;
    const void *block = a->lpFrame[i].hImage;
    const size_t cb = block == ABM_THUMB_IN_FILE ? 0 : GetPtrLen(block);
    int w = 0, h = 0;
    switch (block == ABM_THUMB_IN_FILE ? FRMPIC_NULLMARK : GetFramePictureKind(block, cb)) {
    case FRMPIC_JFIF:
    case FRMPIC_J2K: {
        const auto *b = static_cast<const uint8_t *>(block);
        const DWORD n = DWORD(b[0]) | DWORD(b[1]) << 8 | DWORD(b[2]) << 16 | DWORD(b[3]) << 24;
        if (n > cb - 4 || !GetMemoryJpegSize(b + 4, n, &w, &h)) return 0;
        break;
    }
    case FRMPIC_NULLMARK: {
        // No picture kept (or it is still in the profile): the file's size fitted into the box.
        wchar_t path[MAX_PATH];
        if (!GetFrameFilePath(a, i, path) || !GetImageSize(path, &w, &h) || w <= 0 || h <= 0) return 0;
        RECT fit = {0, 0, w, h};
        GetJustifyedRect(&fit, GetFrameWidth(a, i), GetFrameHeight(a, i), 1);
        w = fit.right - fit.left, h = fit.bottom - fit.top;
        break;
    }
    case FRMPIC_ANIMATION:
        if (!GetAnimationSize(block, &w, &h)) return 0;
        break;
    case FRMPIC_DIB:
        if (!GetDibSize(block, &w, &h)) return 0;
        break;
    default: return 0;
    }
    if (pnWidth) *pnWidth = w > 0 ? w : 1;
    if (pnHeight) *pnHeight = h > 0 ? h : 1;
    return 1;
}

BOOL GetFrameDrawSize(const ABM_WND *a, int i, SIZE *pDrawn, SIZE *pKept)
{
    if (pDrawn) *pDrawn = SIZE{0, 0};
    if (pKept) *pKept = SIZE{0, 0};
    int w = 0, h = 0;
    if (!GetFrameImageSize(a, i, &w, &h)) return FALSE;
    if (pKept) *pKept = SIZE{w, h};
    if (pDrawn) *pDrawn = GetFrameDrawSize(a, i, SIZE{w, h}, SIZE{GetFrameWidth(a, i), GetFrameHeight(a, i)});
    return TRUE;
}

namespace {

// The null marker keeps no picture: the frame's file is read at the frame's size (128 x 128
// for a frame without one), turned by the frame's rotation.
void *DibFromNullMarkedFrame(ABM_WND *a, int i)
{
    wchar_t path[MAX_PATH];
    if (!GetFrameFilePath(a, i, path)) return nullptr;
    SIZE want = {GetFrameWidth(a, i), GetFrameHeight(a, i)};
    if (want.cx <= 0 || want.cy <= 0) want = SIZE{128, 128};
    int rotation = a->lpFrame[i].nRotation;
    SIZE decode = DecodeSizeForRotation(want, rotation);
    void *dib = DibFromFrameFile(path, nullptr, &decode);
    if (!dib) return nullptr;
    if (!rotation) {
        // Read larger than the box by more than 4 pixels, or smaller: fitted to the box.
        int w = 0, h = 0;
        GetDibSize(dib, &w, &h);
        RECT fit = {0, 0, w, h};
        GetJustifyedRect(&fit, want.cx, want.cy, 1);
        if (w > fit.right + 4 || h > fit.bottom + 4 || w < fit.right || h < fit.bottom) {
            if (void *fitted = GetJustifyedDib(dib, want.cx, want.cy, 1, !g.set.FastThumb, 0)) {
                FreePtr(&dib);
                dib = fitted;
            }
        }
        return dib;
    }
    return TurnFramePicture(dib, rotation, want, GetPictureFileTransparentColor(path));
}

} // namespace

void *GetFrameDib(ABM_WND *a, int i, SIZE *pKept, int nAnimMode, int nAnimIndex)
{
    if (pKept) *pKept = SIZE{0, 0};
    if (!a->lpFrame || i < 0 || i >= a->nNum) return nullptr;
    const void *block = a->lpFrame[i].hImage;
    void *dib = GetFramePictureKind(block, GetPtrLen(block)) == FRMPIC_NULLMARK ? DibFromNullMarkedFrame(a, i)
                                                                                : DibFromFramePicture(block, nAnimMode, nAnimIndex);
    if (dib && pKept) {
        const auto *h = static_cast<const BITMAPINFOHEADER *>(dib);
        *pKept = SIZE{h->biWidth, h->biHeight < 0 ? -h->biHeight : h->biHeight};
    }
    return dib;
}

void DrawDib(HDC hdc, const void *pDib, int x, int y, int w, int h, int nStretchMode)
{
    if (!pDib) return;
    const auto *bih = static_cast<const BITMAPINFOHEADER *>(pDib);
    const BYTE *bits = static_cast<const BYTE *>(pDib) + bih->biSize;
    int old = SetStretchBltMode(hdc, nStretchMode);
    if (nStretchMode == HALFTONE) SetBrushOrgEx(hdc, 0, 0, nullptr);
    StretchDIBits(hdc, x, y, w, h, 0, 0, bih->biWidth, bih->biHeight < 0 ? -bih->biHeight : bih->biHeight, bits,
                  reinterpret_cast<const BITMAPINFO *>(bih), DIB_RGB_COLORS, SRCCOPY);
    SetStretchBltMode(hdc, old);
}
