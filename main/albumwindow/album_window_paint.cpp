// The album painter: the spread or the closed book composed off screen and copied at once.
#include "main/design/bookmark_tabs.h"
#include "main/albumwindow/album_text_fx.h"
#include "main/albumwindow/album_window.h"
#include "main/albumwindow/album_paint.h"
#include "main/albumwindow/album_page_background.h"
#include "main/albumwindow/album_media.h"
#include "main/albumcommands/insert_job.h"
#include "main/albumcommands/abm_bks_commands.h"
#include "main/albumwindow/album_view.h"
#include "main/albumwindow/album_thumbs.h"
#include "main/albumwindow/album_loader_thread.h"
#include "main/albumwindow/album_animation.h"
#include "main/albumwindow/album_wnd_class.h"
#include "main/storage/abm_wnd.h"
#include "main/storage/frame_selection.h"
#include "main/startup/globals.h"
#include "main/shelfwindow/shelf_window.h"
#include "platform/scoped_handles.h"
#include "shared/phase_clock.h"
#include <algorithm>
#include <optional>

namespace {

int g_bPainting;
int g_bRedrawing;

// A memory DC with its bitmap, released on every way out.


} // namespace

namespace {

// The spread composed in full into `dc`: background, frames (as the drag state admits them),
// the text, then the desk, page edges, title band, numbers, slider and curls.
void ComposeSpread(HDC dc, ABM_WND *a, const RECT *prc)
{
    ABM_VIEW *v = GetAbmView(a);
    PhaseClock desk("album paint: spread desk and page background");
    DrawDesk(dc, a);
    DrawPageBackground(dc, a, nullptr);
    desk.Stop();
    DrawPageFrames(dc, a);
    // A text being dragged is drawn over the kept layer, not into it.
    PhaseClock texts("album paint: spread texts");
    if (v->nDragState != 0x10003) DrawAbmTextFx(dc, a);
    texts.Stop();
    PhaseClock edges("album paint: spread page edges and title band");
    DrawPageEdges(dc, a, prc);
    edges.Stop();
    PhaseClock numbers("album paint: spread page numbers");
    DrawPageNumbers(dc, a, GetCurPage(a) + 1);
    numbers.Stop();
    PhaseClock slider("album paint: spread slider and curls");
    DrawPageSlider(dc, a);
    DrawPageCurls(dc, a);
}

// A memory DC with a w x h bitmap like `like` selected, kept by the view in the three fields;
// false (and nothing kept) when either cannot be made.
bool MakeKeptBitmap(HDC like, int w, int h, HDC *dc, HBITMAP *bm, HGDIOBJ *old)
{
    HDC made = CreateCompatibleDC(like);
    HBITMAP bitmap = made ? CreateComposeBitmap(like, w, h) : nullptr;
    if (!bitmap) {
        if (made) DeleteDC(made);
        return false;
    }
    *dc = made;
    *bm = bitmap;
    *old = SelectObject(made, bitmap);
    return true;
}

void FreeKeptBitmap(HDC *dc, HBITMAP *bm, HGDIOBJ *old)
{
    if (!*dc) return;
    SelectObject(*dc, *old);
    DeleteObject(*bm);
    DeleteDC(*dc);
    *dc = nullptr;
    *bm = nullptr;
    *old = nullptr;
}

// The layer kept through a drag: the window without the frames being dragged.
bool MakeDragLayer(HDC like, ABM_VIEW *v, int w, int h)
{
    return v->hLayerDC || MakeKeptBitmap(like, w, h, &v->hLayerDC, &v->hLayerBmp, &v->hLayerOld);
}

// The window's kept back buffer at this size, made (again) when there is none of it; null when
// it cannot be made.
HDC KeptBackBuffer(HDC like, ABM_VIEW *v, int w, int h)
{
    if (v->hBackDC && v->szBack.cx == w && v->szBack.cy == h) return v->hBackDC;
    PhaseClock making("album paint: back buffer made");
    FreeAbmBackBuffer(v);
    if (!MakeKeptBitmap(like, w, h, &v->hBackDC, &v->hBackBmp, &v->hBackOld)) return nullptr;
    v->szBack = SIZE{w, h};
    return v->hBackDC;
}

// Where a whole paint composes: the kept back buffer when it goes to the window itself (a new
// memory DC and bitmap cost about 0.5 ms a paint under Wine), a bitmap of its own for any other
// device. Every whole paint draws the desk over all of it first.
class ComposeBuffer {
public:
    ComposeBuffer(HDC target, ABM_VIEW *v, int w, int h)
    {
        if (GetObjectType(target) == OBJ_DC) dc_ = KeptBackBuffer(target, v, w, h);
        if (!dc_) {
            own_.emplace(target, w, h);
            dc_ = own_->ok() ? own_->get() : nullptr;
        }
    }
    HDC get() const { return dc_; }

private:
    std::optional<OffScreenDC> own_;
    HDC dc_ = nullptr;
};

} // namespace

void FreeAbmBackBuffer(ABM_VIEW *v)
{
    if (!v) return;
    FreeKeptBitmap(&v->hBackDC, &v->hBackBmp, &v->hBackOld);
    v->szBack = SIZE{};
}

void FreeAbmDragLayer(ABM_WND *a)
{
    if (ABM_VIEW *v = GetAbmView(a)) FreeKeptBitmap(&v->hLayerDC, &v->hLayerBmp, &v->hLayerOld);
}

void DrawAlbumWindow(HDC hdc, ABM_WND *a, const RECT *prc)
{
    ABM_VIEW *v = GetAbmView(a);
    if (IsTreeViewMode() || g_bPainting || !a || !a->lpFrame || !a->hWnd || !v || IsIconic(a->hWnd) ||
        v->bPaintSuspended)
        return;
    StopAbmLoader(a);
    PhaseClock painting("album paint: whole paints");
    g_bPainting = 1;
    {
        AbmAnimationPause pause;
        if (!v->bFrontCover && !v->bBackCover) FreePtr(&v->pFrontCoverDib);
        if (v->bFrontCover) FreePtr(&v->pBackCoverDib);
        const int w = GetDeskWidth(a), h = GetDeskHeight(a);
        RECT all = {0, 0, w, h};
        const RECT &r = prc ? *prc : all;
        const bool cover = v->bFrontCover || v->bBackCover;
        const int mode = v->nDragState & 0xFFFF;
        // A drag whose layer is gone (or was never made) makes it first.
        if (!cover && mode && !v->hLayerDC) v->nDragState |= 0x10000;
        const bool rebuild = (v->nDragState >> 16) != 0;
        // The movies and links laid over the frames go with the spread they belong to.
        if (cover || v->nTurnState != 0) CloseFloatWindows(1);
        if (cover) {
            PhaseClock covering("album paint: cover");
            ComposeBuffer mem(hdc, v, w, h);
            if (mem.get()) {
                if (v->bFrontCover) {
                    PhaseClock drawing("album paint: cover drawn");
                    DrawFrontCover(mem.get(), a);
                    drawing.Stop();
                    v->nTurnState = 2;
                } else {
                    DrawBackCover(mem.get(), a);
                    v->nTurnState = 3;
                }
                PhaseClock copying("album paint: copied to the window");
                BitBlt(hdc, r.left, r.top, r.right - r.left, r.bottom - r.top, mem.get(), r.left, r.top, SRCCOPY);
            }
        } else if (mode && !rebuild) {
            // During a drag only the dragged frames are drawn, over the kept layer.
            OffScreenDC tmp(hdc, w, h);
            if (tmp.ok()) {
                BitBlt(tmp.get(), r.left, r.top, r.right - r.left, r.bottom - r.top, v->hLayerDC, r.left, r.top, SRCCOPY);
                SetFramePositions(a);
                FillPageLoadList(a);
                DrawPageFrames(tmp.get(), a);
                DrawAbmTextFx(tmp.get(), a);
                BitBlt(hdc, r.left, r.top, r.right - r.left, r.bottom - r.top, tmp.get(), r.left, r.top, SRCCOPY);
            }
            v->nTurnState = 0;
        } else {
            const bool turned = v->nTurnState != 0;
            // Without its background the spread is not drawn; the window keeps what it shows.
            PhaseClock background("album paint: background");
            if (!PrepareAbmBackground(hdc, a)) goto finish;
            background.Stop();
            {
                // A drag composes into the layer it keeps, any other paint into the back buffer.
                std::optional<ComposeBuffer> own;
                if (!mode) own.emplace(hdc, v, w, h);
                HDC mem = mode ? (MakeDragLayer(hdc, v, w, h) ? v->hLayerDC : nullptr) : own->get();
                if (!mem) goto finish;
                SetFramePositions(a);
                FillPageLoadList(a);
                ComposeSpread(mem, a, prc);
                if (turned) {
                    RestartFrameAnimations(a);
                    PostMessageW(a->hWnd, WM_ABM_OPEN_HTML, 0, 0);
                }
                PhaseClock copying("album paint: copied to the window");
                BitBlt(hdc, r.left, r.top, r.right - r.left, r.bottom - r.top, mem, r.left, r.top, SRCCOPY);
                if (mode) {
                    // The dragged frames over the layer on the target.
                    const int kept = v->nDragState;
                    v->nDragState = mode;
                    DrawPageFrames(hdc, a);
                    if (mode == 3) DrawAbmTextFx(hdc, a);
                    v->nDragState = kept;
                }
            }
            v->nTurnState = 0;
        }
    finish:
        v->nDragState &= 0xFFFF;
        // After the drag the layer goes.
        if (!v->nDragState) FreeAbmDragLayer(a);
        if (!cover) v->uLoadTimer = SetTimer(a->hWnd, ABM_TIMER_LOAD, 1000, nullptr);
    }
    g_bPainting = 0;
    // The bookmark tabs stand by the pages shown now.
    FollowShownSpread(a);
}

void RedrawAlbumWindow(ABM_WND *a, const RECT *prc)
{
    ABM_VIEW *v = GetAbmView(a);
    if (g_bRedrawing || !a || !a->hWnd || !v || IsIconic(a->hWnd) || v->bPaintSuspended || !a->lpFrame) return;
    HDC dc = GetDC(a->hWnd);
    if (!dc) return;
    g_bRedrawing = 1;
    // The first paint of a drag builds its layer off the screen, which keeps what it shows.
    if (v->nDragState >> 16) {
        RECT wr;
        GetWindowRect(a->hWnd, &wr);
        OffScreenDC off(dc, wr.right - wr.left, wr.bottom - wr.top);
        DrawAlbumWindow(off.ok() ? off.get() : dc, a, prc);
    } else {
        DrawAlbumWindow(dc, a, prc);
    }
    ReleaseDC(a->hWnd, dc);
    g_bRedrawing = 0;
    ValidateRect(a->hWnd, prc);
}

void RedrawFrames(ABM_WND *a, int nFrame)
{
    ABM_VIEW *v = GetAbmView(a);
    if (!v || v->bFrontCover || v->bBackCover || g_insertJob.lpFiles) return;
    if (nFrame == -1) {
        RedrawAlbumWindow(a, nullptr);
        return;
    }
    RECT run = {GetPageAreaRight(a), GetPageAreaBottom(a), GetPageAreaLeft(a), GetPageAreaTop(a)};
    int end = a->nPageAtom + v->nFramePositions;
    for (int k = a->nPageAtom; k < end && k < a->nNum; ++k) {
        bool sel = false;
        for (int i = 0; a->lpSelFrame && i < a->nSelFrame; ++i) sel |= a->lpSelFrame[i] == k;
        if (k != a->nFocus && k != nFrame && !sel) continue;
        RECT p = GetFrameImageRect(a, k), m = GetFrameMemoRect(a, k);
        InflateRect(&p, 4, 4);  // the focus border and the shadow
        InflateRect(&m, 2, 2);
        run.left = std::min(run.left, std::min(p.left, m.left));
        run.top = std::min(run.top, std::min(p.top, m.top));
        run.right = std::max(run.right, std::max(p.right, m.right));
        run.bottom = std::max(run.bottom, std::max(p.bottom, m.bottom));
    }
    RECT area = {GetPageAreaLeft(a), GetPageAreaTop(a), GetPageAreaRight(a), GetPageAreaBottom(a)}, x;
    RedrawAlbumWindow(a, IntersectRect(&x, &run, &area) ? &run : nullptr);
}

int ChangeAbmSelection(HWND owner, ABM_WND *a, int nFrame, BOOL bShift, BOOL bCtrl)
{
    if (!ChangeAbmSelectionList(owner, a, nFrame, bShift, bCtrl)) return 0;
    RedrawFrames(a, -1);
    return 1;
}

void JumpToFrame(ABM_WND *a, int nFrame)
{
    ABM_VIEW *v = GetAbmView(a);
    StopFrameSound(a);
    StopAbmLoader(a);
    if (!v) return;
    AbmAnimationPause pause;
    if (nFrame >= a->nNum || v->bFrontCover || v->bBackCover) return;
    int b = GetPageTopFrame(a, nFrame);
    if (b != a->nPageAtom) v->nTurnState = a->nPageAtom <= nFrame ? 1 : -1;
    a->nPageAtom = b;
    if (a->nPageAtom >= a->nNum && v->nTurnState == 1) v->nTurnState = 0;
    bool modifier = (GetKeyState(VK_SHIFT) | GetKeyState(VK_CONTROL)) & 0x8000;
    if (a->nSelFrame <= 0 && !modifier) a->nFocus = nFrame;
    SetFramePositions(a);
    RedrawAlbumWindow(a, nullptr);
}
