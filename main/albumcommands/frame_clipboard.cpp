// Copying the focus frame's picture or the shown spread to the clipboard.
#include "main/albumcommands/abm_frame_commands.h"
#include "main/albumcommands/frame_full_dib.h"
#include "main/albumcommands/sel_data_dialog.h"
#include "main/albumwindow/album_view.h"
#include "main/entry/clipboard_formats.h"
#include "main/startup/globals.h"
#include "main/storage/abm_paths.h"
#include "main/storage/abm_wnd.h"
#include "platform/Corvell/corvell.h"
#include "platform/Corvell/picture_ops.h"
#include "platform/Corvell/pictures.h"

namespace {

// The frame's picture at its full size, turned as the frame shows it (a quarter turn is 9000
// hundredths of a degree).
void *FrameFullPicture(ABM_WND *a, int n)
{
    if (!a->lpFrame || n < 0 || n >= a->nNum) return nullptr;
    int transparent = -1;
    void *dib = GetFrameFullDib(nullptr, a, n, nullptr, nullptr, &transparent, 0);
    const int turn = a->lpFrame[n].nRotation % 360;
    if (dib && turn) {
        void *turned = RotateDib(dib, turn * 100, RGB(255, 255, 255));
        if (turned) {
            FreePtr(&dib);
            dib = turned;
        }
    }
    return dib;
}

} // namespace

int CopyToClipboardCmdProc(HWND owner, ABM_WND *a, int n, int nCmd)
{
    if (g.bViewer || !a || a->nAbmKind != 0) return 0;
    if (const ABM_VIEW *v = GetAbmView(a); v && (v->bFrontCover || v->bBackCover)) return 0;
    int what = 0;
    switch (nCmd) {
    case 20031: what = SELDATA_PICTURE; break;
    case 20033: what = SELDATA_SPREAD; break;
    case 20501: what = AskClipboardData(owner, SELDATA_DELETE); break;
    case 20502: what = AskClipboardData(owner, SELDATA_COPY); break;
    default: return 0;
    }
    if (what == SELDATA_SPREAD) return CopyAbmPageToClipboard(owner, a) ? 2 : 0;
    if (what != SELDATA_PICTURE) return 0;
    void *dib = FrameFullPicture(a, n);
    if (!dib) return 0;
    const int ok = CopyImageToClipboard(owner, dib, a);
    FreePtr(&dib);
    return ok ? 1 : 0;
}
