// A frame's picture at its full size, for printing, the clipboard and the picture commands.
#include "main/albumcommands/frame_full_dib.h"
#include "main/albumwindow/album_pictures.h"
#include "main/storage/frame_picture_blocks.h"
#include "main/entry/media_playback.h"
#include "main/storage/abm_paths.h"
#include "main/storage/frame_media.h"
#include "platform/Corvell/album_files.h"
#include "platform/Corvell/corvell.h"
#include "platform/Corvell/picture_ops.h"
#include "platform/Corvell/pictures.h"
#include "shared/phase_clock.h"

namespace {

int BitsPerPixel(const void *dib)
{
    return GetPtrLen(dib) >= sizeof(BITMAPINFOHEADER) ? static_cast<const BITMAPINFOHEADER *>(dib)->biBitCount : 0;
}

// The picture laid over a white 24-bit one with the transparent colour left out (-1: nothing
// left out). A 24-bit picture without a transparent colour is that already.
void *OverWhite(void *dib, LONG transparent)
{
    if (transparent == 0 || (transparent == -1 && BitsPerPixel(dib) == 24)) return dib;
    int w = 0, h = 0;
    void *white = GetDibSize(dib, &w, &h) ? CreateDib(w, h, 24, RGB(255, 255, 255)) : nullptr;
    RECT rc{0, 0, w, h};
    if (!white || !DibSyn(&white, &rc, dib, 100, transparent)) {
        FreePtr(&white);
        return dib;
    }
    FreePtr(&dib);
    return white;
}

} // namespace

// A picture turned as the frame shows it. The corners a turn uncovers take the transparent colour
// (button face for a picture without one), which becomes the picture's transparent colour; a
// quarter turn uncovers none and keys nothing.
static void *TurnAsShown(void *dib, int turn, LONG *transparent)
{
    const LONG ground = *transparent != -1 ? *transparent : LONG(GetSysColor(COLOR_BTNFACE));
    void *turned = TurnFramePicture(dib, turn, SIZE{0, 0}, ground);
    if (turned != dib && turn % 90) *transparent = ground;
    return turned;
}

void *GetFrameFullDib(HWND, ABM_WND *abm_w, int nFrame, void *pAnimation, const SIZE *pWant, int *pTransparent, int bApply3d)
{
    wchar_t path[MAX_PATH];
    if (!GetFrameFilePath(abm_w, nFrame, path) || GetFileAttributesW(path) == INVALID_FILE_ATTRIBUTES) return nullptr;
    // The frame's shown picture will do when it is at least the size asked for; a frame that
    // holds no still picture (a movie, a page link) has only its shown picture to give.
    SIZE shownSize{0, 0};
    void *shown = GetFrameDib(abm_w, nFrame, &shownSize, 0, 0);
    const bool shownEnough = shown && pWant && shownSize.cx >= pWant->cx && shownSize.cy >= pWant->cy;
    const bool stillPicture = GetFrameImageType(abm_w, nFrame) != 0;
    if (shown && stillPicture && !shownEnough) FreePtr(&shown);
    const int turn = abm_w->lpFrame && nFrame >= 0 && nFrame < abm_w->nNum ? abm_w->lpFrame[nFrame].nRotation : 0;
    HCURSOR old = SetCursor(LoadCursorW(nullptr, IDC_WAIT));
    PhaseClock colour("frame picture: transparent colour read");
    LONG transparent = GetTransparentColor(path);
    colour.Stop();
    void *dib = shown;
    if (dib) {
        // The shown picture of a frame turned by other than quarter turns has its corners in
        // button face when its file has no transparent colour; a quarter turn leaves none.
        if (turn % 90 && transparent == -1) transparent = LONG(GetSysColor(COLOR_BTNFACE));
    } else if (stillPicture) {
        PhaseClock loading("frame picture: loaded");
        // A turned picture is read at the size it has once turned into the size asked for.
        SIZE turnedWant = pWant ? *pWant : SIZE{0, 0};
        if (pWant && bApply3d && turn) turnedWant = DecodeSizeForRotation(*pWant, turn);
        dib = LoadDibFromFile(path, static_cast<int *>(pAnimation), pWant ? &turnedWant : nullptr);
        loading.Stop();
        if (dib && bApply3d && turn) dib = TurnAsShown(dib, turn, &transparent);
    }
    SetCursor(old);
    if (!dib) return nullptr;
    if (pTransparent) {
        *pTransparent = int(transparent);
        return dib;
    }
    return OverWhite(dib, transparent);
}

void *PlainFramePicture(const wchar_t *path, const SIZE *pWant, bool *pLocked, int nRotation)
{
    *pLocked = false;
    if (!path || !path[0] || GetFileAttributesW(path) == INVALID_FILE_ATTRIBUTES) return nullptr;
    if (IsKeyFile(path) > 0) {
        *pLocked = true;
        return nullptr;
    }
    LONG transparent = GetTransparentColor(path);
    SIZE turnedWant = pWant ? *pWant : SIZE{0, 0};
    if (pWant && nRotation) turnedWant = DecodeSizeForRotation(*pWant, nRotation);
    void *dib = DibFromFile(path, nullptr, pWant ? &turnedWant : nullptr);
    if (dib && nRotation) dib = TurnAsShown(dib, nRotation, &transparent);  // corners go white below
    return dib ? OverWhite(dib, transparent) : nullptr;
}
