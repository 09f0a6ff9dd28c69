// Temporary bodies until the album window's thumbnails and layout exist (PENDING.md).
#include "main/albumwindow/album_thumbs.h"
#include "main/storage/abm_wnd.h"

void SetFrameThumb(ABM_WND *abm_w, int nFrame, void *hImage)
{
    if (abm_w && abm_w->lpFrame && nFrame >= 0 && nFrame < abm_w->nNum) abm_w->lpFrame[nFrame].hImage = hImage;
}

void FreeFrameThumb(ABM_WND *abm_w, int nFrame)
{
    if (!abm_w || !abm_w->lpFrame || nFrame < 0 || nFrame >= abm_w->nNum) return;
    ABM_FRAME &f = abm_w->lpFrame[nFrame];
    // ABM_THUMB_IN_FILE is a marker, not an allocated block, so it must not reach FreePtr; the
    // field is cleared either way.
    if (f.hImage != ABM_THUMB_IN_FILE) FreePtr(&f.hImage);
    f.hImage = nullptr;
}

void *CreateFrameThumb(HWND, ABM_WND *, int, const wchar_t *, int, int *pbAnimated)
{
    // Cleared before the null return, so a caller that reads the flag finds 0.
    if (pbAnimated) *pbAnimated = 0;
    return nullptr;
}

void NormalizeFramePages(ABM_WND *) {}

MY_THREAD *GetAlbumAnimationThread()
{
    // Callers all share this one object, which lasts until the program ends.
    static MY_THREAD thread;
    return &thread;
}
