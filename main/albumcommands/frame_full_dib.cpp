// A frame's picture at its full size, for printing, the clipboard and the picture commands.
#include "main/albumcommands/frame_full_dib.h"
#include "main/entry/media_playback.h"
#include "main/storage/abm_paths.h"
#include "platform/Corvell/album_files.h"
#include "platform/Corvell/corvell.h"
#include "platform/Corvell/picture_ops.h"
#include "platform/Corvell/pictures.h"
#include "shared/phase_clock.h"

namespace {

// The picture laid over white with the transparent colour left out (as it is without one).
void *OverWhite(void *dib, LONG transparent)
{
    if (transparent == 0 || transparent == -1) return dib;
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

void *GetFrameFullDib(HWND, ABM_WND *abm_w, int nFrame, void *pAnimation, const SIZE *pWant, int *pTransparent, int)
{
    wchar_t path[MAX_PATH];
    if (!GetFrameFilePath(abm_w, nFrame, path) || GetFileAttributesW(path) == INVALID_FILE_ATTRIBUTES) return nullptr;
    HCURSOR old = SetCursor(LoadCursorW(nullptr, IDC_WAIT));
    PhaseClock colour("frame picture: transparent colour read");
    const LONG transparent = GetTransparentColor(path);
    colour.Stop();
    PhaseClock loading("frame picture: loaded");
    void *dib = LoadDibFromFile(path, static_cast<int *>(pAnimation), pWant);
    loading.Stop();
    SetCursor(old);
    if (!dib) return nullptr;
    if (pTransparent) {
        *pTransparent = int(transparent);
        return dib;
    }
    return OverWhite(dib, transparent);
}

void *PlainFramePicture(const wchar_t *path, const SIZE *pWant, bool *pLocked)
{
    *pLocked = false;
    if (!path || !path[0] || GetFileAttributesW(path) == INVALID_FILE_ATTRIBUTES) return nullptr;
    if (IsKeyFile(path) > 0) {
        *pLocked = true;
        return nullptr;
    }
    const LONG transparent = GetTransparentColor(path);
    void *dib = DibFromFile(path, nullptr, pWant);
    return dib ? OverWhite(dib, transparent) : nullptr;
}
