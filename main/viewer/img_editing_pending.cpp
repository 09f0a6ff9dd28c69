// Temporary bodies until the image window's editing tools land (PENDING.md): effects, trim
// selection, shapes and composed items say that the function is not available yet; no item is
// ever added, so the painter draws the picture alone.
#include "main/viewer/img_effects.h"
#include "main/viewer/img_items.h"
#include "main/viewer/img_shapes.h"
#include "main/viewer/img_trim.h"
#include "main/viewer/img_wnd.h"
#include "main/startup/not_ready.h"
#include "platform/Corvell/picture_ops.h"
#include "platform/Corvell/pictures.h"

// 0 is no kind number, so a command looked up here never leads to an effect.
int EffectKindFromCommand(int) { return 0; }

int RunEffectDialog(IMG_WND *rec, void **ppResult, int)
{
    // The result is cleared before the notice, so ExecImageEffect finds no picture and treats the
    // effect as cancelled.
    if (ppResult) *ppResult = nullptr;
    ShowNotReady(rec ? rec->hWnd : nullptr);
    return 0;
}

int TrackTrimRect(IMG_WND *rec, const void *, void **ppCropped, RECT *)
{
    // Returning 1 without a cropped picture makes ExecImageTrim leave the window's picture as it
    // is.
    if (ppCropped) *ppCropped = nullptr;
    ShowNotReady(rec ? rec->hWnd : nullptr);
    return 1;
}

int DrawShapeCmdProc(HWND owner, IMG_WND *) { return ShowNotReady(owner); }

int AddComposedItem(IMG_WND *rec, void *pDib, LONG, POINT)
{
    if (!pDib) return 0;
    // The caller hands the picture over and does not free it afterwards, so it has to be freed
    // here even though no item is added.
    FreePtr(&pDib);
    ShowNotReady(rec ? rec->hWnd : nullptr);
    return 0;
}

int LoadTransparentImageFile(HWND, const wchar_t *, void **ppDib, LONG *pcr)
{
    if (ppDib) *ppDib = nullptr;
    // -1 stands for no transparent colour. With 0 returned, DropFileOnImage goes on to its own
    // check of the media type.
    if (pcr) *pcr = -1;
    return 0;
}

void PaintComposedItems(IMG_WND *rec, HDC hdc, const void *shown, int)
{
    int w = 0, h = 0;
    if (rec && GetDibSize(shown, &w, &h)) DibBlt(hdc, 0, 0, w, h, shown, 0, 0);
}

int HitTestComposedItem(IMG_WND *, POINT, int *pIndex)
{
    if (pIndex) *pIndex = -1;
    return 0;
}

int DragComposedItem(IMG_WND *, POINT) { return 0; }
int SetItemTransparencyCmdProc(HWND owner, IMG_WND *) { return ShowNotReady(owner); }
// 1 counts as merged; 0 would make CommitImageEdits report a failed commit.
int MergeComposedItems(IMG_WND *) { return 1; }
int RevertImageEdits(HWND owner, IMG_WND *) { return ShowNotReady(owner); }
void CloseAllImageWindows() { ShowNotReady(nullptr); }

// The caller owns the copy and frees it. Null comes back without a record or picture.
void *GetImageWndDibCopy(const IMG_WND *rec)
{
    if (!rec || !rec->pDib) return nullptr;
    if (rec->bAnimation && IsThisAnimation(rec->pDib)) return GetDibFromAnimation(rec->pDib, 0, 0);
    return GetPtrCopy(rec->pDib);
}
