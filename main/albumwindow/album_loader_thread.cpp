// The loader pass makes the blocks of the shown spread's frames anew at their drawn size and
// posts each to the window; the window thread puts it in its frame and the page load list
// while the album-animation thread is paused. The pass never sees the album record, so nothing
// it holds can be freed under it, and no picture the animation thread reads changes while it
// runs.
#include "main/albumwindow/album_loader_thread.h"
#include "main/albumwindow/album_animation.h"
#include "main/albumcommands/frame_ops.h"
#include "platform/Corvell/pictures.h"
#include "main/albumwindow/album_view.h"
#include "main/albumwindow/album_pictures.h"
#include "main/albumwindow/album_thumbs.h"
#include "main/albumwindow/album_wnd_class.h"
#include "main/storage/abm_paths.h"
#include "main/storage/abm_wnd.h"
#include "main/storage/storage_hooks.h"
#include "main/albumwindow/album_threads.h"
#include "main/composer/pc_state.h"
#include "main/startup/globals.h"
#include "main/storage/frame_media.h"
#include "main/viewer/album_loader.h"
#include "main/shelfwindow/shelf_window.h"

struct ABM_LOADER_JOB {
    HWND hwnd;
    int nGeneration;
    int n;
    struct Item {
        int nPlace, nFrame;
        FRAME_THUMB_RECIPE recipe;
        const void *pSource;
        wchar_t szPath[MAX_PATH];
    } item[ABM_SPREAD_MAX_FRAMES];
};

namespace {

// Waits while the pass is paused; false when it is to stop.
bool Honour(MY_THREAD *t)
{
    for (;;) {
        if (t->dwStop) return false;
        if (!t->dwPause) {
            t->dwPauseAck = 0;
            return true;
        }
        t->dwPauseAck = 1;
        Sleep(10);
    }
}

int AbmLoaderThread(MY_THREAD *t)
{
    const ABM_LOADER_JOB *job = reinterpret_cast<const ABM_LOADER_JOB *>(t->nUser);
    for (int i = 0; job && i < job->n; ++i) {
        // A file dragged out of the program ends the pass: the drop may move the files.
        if (!Honour(t) || g.bDragging) break;
        const auto &it = job->item[i];
        // A file that cannot be read is reported too (without a block): the frame keeps the
        // picture it shows and is not read again at every paint.
        int animated = 0;
        void *fitted = nullptr;
        void *block = CreateThumbByRecipe(it.recipe, it.szPath, &animated, &fitted);
        auto *p = static_cast<ABM_LOADED_PICTURE *>(AllocPtr(sizeof(ABM_LOADED_PICTURE)));
        if (p) *p = ABM_LOADED_PICTURE{job->nGeneration, it.nPlace, it.nFrame, fitted, block, animated, it.pSource};
        if (!p || !PostMessageW(job->hwnd, WM_ABM_PICTURE_LOADED, 0, reinterpret_cast<LPARAM>(p))) {
            FreePtr(&fitted);
            FreePtr(&block);
            FreePtr(&p);
        }
    }
    // The end of the pass: the window repaints once.
    if (job && !t->dwStop) {
        auto *end = static_cast<ABM_LOADED_PICTURE *>(AllocPtr(sizeof(ABM_LOADED_PICTURE)));
        if (end) *end = ABM_LOADED_PICTURE{job->nGeneration, -1, -1, nullptr, nullptr, 0, nullptr};
        if (end && !PostMessageW(job->hwnd, WM_ABM_PICTURE_LOADED, 0, reinterpret_cast<LPARAM>(end))) FreePtr(&end);
    }
    return 0;
}

bool AlbumShowsSpread(const ABM_WND *a)
{
    const ABM_VIEW *v = GetAbmView(a);
    return a->hWnd && a->lpFrame && v && !v->bFrontCover && !v->bBackCover;
}

// One turn serves one album window that shows a spread: each animated frame of the spread
// whose next picture is due is played. The frames are looked at again after every 1 ms pause,
// as the window thread may change them while this thread sits in its pause.
void PlayAlbumAnimations(MY_THREAD *t, int &a)
{
    ABM_WND *abm = static_cast<ABM_WND *>(g.lpAbm);
    int n = abm ? g.nAbm : 0;
    while (a < n && !AlbumShowsSpread(&abm[a])) ++a;
    if (a >= n) {
        a = 0;
        return;
    }
    const int page = abm[a].nPageAtom < abm[a].nNum ? abm[a].lpFrame[abm[a].nPageAtom].nPage : -1;
    for (int j = abm[a].nPageAtom;; ++j) {
        LeaveCriticalSection(&t->cs);
        Sleep(1);
        EnterCriticalSection(&t->cs);
        if (t->dwStop || t->dwPause) break;
        abm = static_cast<ABM_WND *>(g.lpAbm);
        if (!abm || a >= g.nAbm) break;
        ABM_WND &album = abm[a];
        if (!AlbumShowsSpread(&album) || IsIconic(album.hWnd) || j >= album.nNum || album.lpFrame[j].nPage != page ||
            g.bDragging)
            break;
        if (!HasFrameImage(&album, j)) continue;
        const ABM_FRAME &f = album.lpFrame[j];
        if (!GetFrameFlag(&f, FRMFLAG_ANIMATED) || !f.hImage || f.hImage == ABM_THUMB_IN_FILE ||
            GetFramePictureKind(f.hImage, GetPtrLen(f.hImage)) != FRMPIC_ANIMATION ||
            !IsItTheTimeToRedrawAnimation(f.hImage))
            continue;
        if (!DrawFrameAnimation(t, &album, j)) break;
    }
    ++a;
}

int AbmAnimationThread(MY_THREAD *t)
{
    int a = 0;
    while (!t->dwStop) {
        if (t->dwPause) {
            t->dwPauseAck = 1;
            Sleep(10);
            continue;
        }
        t->dwPauseAck = 0;
        EnterCriticalSection(&t->cs);
        // Nothing plays while the print composer is open or a file is dragged out.
        if (g.nAbm > 0 && !GetPcState() && !g.bDragging) PlayAlbumAnimations(t, a);
        LeaveCriticalSection(&t->cs);
        Sleep(10);
    }
    return 0;
}

} // namespace

bool NeedsReload(int drawn, int kept)
{
    if (kept <= 0) return false;
    int d = drawn - kept;
    if (d < 0) d = -d;
    return d * 100 / kept >= 3;
}

void StopAbmLoader(ABM_WND *a)
{
    if (!a) return;
    StopAlbumThread(a);
    KillMyThread(&a->thread);
    ABM_VIEW *v = GetAbmView(a);
    if (!v) return;
    if (v->uLoadTimer && a->hWnd) KillTimer(a->hWnd, ABM_TIMER_LOAD);
    v->uLoadTimer = 0;
    FreePtr(&v->lpLoaderJob);
    ++v->nLoaderGeneration;  // pictures of the ended pass still in the queue are dropped
}

void StartAbmLoader(ABM_WND *a)
{
    SetAlbumLoaderStopper(StopAlbumThreads);
    StopAbmLoader(a);
    ABM_VIEW *v = GetAbmView(a);
    if (!v || !a->hWnd || !a->lpFrame || v->bFrontCover || v->bBackCover || v->bLoaderOff || IsIconic(a->hWnd)) return;
    if (v->load[0].nFrame >= a->nNum) return;
    auto *job = static_cast<ABM_LOADER_JOB *>(AllocPtr(sizeof(ABM_LOADER_JOB)));
    if (!job) return;
    job->hwnd = a->hWnd;
    job->nGeneration = v->nLoaderGeneration;
    int n = GetPageFrameCount(a, a->nPageAtom);
    for (int i = 0; i < n && i < ABM_SPREAD_MAX_FRAMES; ++i) {
        ABM_LOAD_ENTRY &e = v->load[i];
        int f = e.nFrame;
        if (!e.bNeedsLoading || f < a->nPageAtom || f >= a->nNum) continue;
        const ABM_FRAME &fr = a->lpFrame[f];
        auto &it = job->item[job->n];
        bool file = GetFrameFilePath(a, f, it.szPath) && GetFileAttributesW(it.szPath) != INVALID_FILE_ATTRIBUTES;
        bool nullMark = GetFramePictureKind(fr.hImage, GetPtrLen(fr.hImage)) == FRMPIC_NULLMARK;
        // The block is made again when the picture it keeps is drawn at another size.
        SIZE drawn{0, 0}, kept{0, 0};
        bool skip = !file || nullMark || IsFrameMovie(a, f);
        if (!skip) skip = !GetFrameDrawSize(a, f, &drawn, &kept) || !kept.cx || !kept.cy || !NeedsReload(drawn.cx, kept.cx);
        if (skip) {
            e.bNeedsLoading = 0;
            continue;
        }
        it.nPlace = i;
        it.nFrame = f;
        it.recipe = GetFrameThumbRecipe(a, f);
        it.pSource = fr.hImage;
        ++job->n;
    }
    if (!job->n) {
        FreePtr(&job);
        return;
    }
    v->lpLoaderJob = job;
    v->bLoaderReplaced = 0;
    a->thread.pfnBody = AbmLoaderThread;
    a->thread.nUser = reinterpret_cast<INT_PTR>(job);
    if (!IsTreeViewMode()) CreateMyThread(&a->thread);
}

void TakeLoadedPicture(ABM_WND *a, ABM_LOADED_PICTURE *p)
{
    ABM_VIEW *v = GetAbmView(a);
    if (v && p->nPlace == -1) {
        // One repaint for the pass, and none when it replaced nothing.
        if (p->nGeneration == v->nLoaderGeneration && v->bLoaderReplaced) InvalidateRect(a->hWnd, nullptr, FALSE);
        if (p->nGeneration == v->nLoaderGeneration) v->bLoaderReplaced = 0;
        return;
    }
    if (!v || p->nGeneration != v->nLoaderGeneration || p->nPlace < 0 || p->nPlace >= ABM_SPREAD_MAX_FRAMES ||
        v->load[p->nPlace].nFrame != p->nFrame || v->nLoadSpread != a->nPageAtom)
        return;
    ABM_LOAD_ENTRY &e = v->load[p->nPlace];
    e.bNeedsLoading = 0;
    const int f = p->nFrame;
    // The frame must still hold the block the pass was planned from.
    if (!p->pBlock || !a->lpFrame || f < 0 || f >= a->nNum || a->lpFrame[f].hImage != p->pSource) return;
    AbmAnimationPause pause;
    FreeFrameThumb(a, f);
    SetFrameThumb(a, f, p->pBlock);
    p->pBlock = nullptr;
    SetFrameFlag(&a->lpFrame[f], FRMFLAG_ANIMATED, p->bAnimated != 0);
    // The picture shown is the one the block was made from, or the block's own.
    void *shown = p->pDib ? p->pDib : GetFrameDib(a, f, nullptr);
    p->pDib = nullptr;
    FreePtr(&e.pDisplay);
    e.pDisplay = shown;
    e.pSource = a->lpFrame[f].hImage;
    v->bLoaderReplaced = 1;
}

void FreeLoadedPicture(ABM_LOADED_PICTURE *p)
{
    if (!p) return;
    FreePtr(&p->pDib);
    FreePtr(&p->pBlock);
}

void DropPostedPictures(HWND hwnd)
{
    MSG m;
    while (PeekMessageW(&m, hwnd, WM_ABM_PICTURE_LOADED, WM_ABM_PICTURE_LOADED, PM_REMOVE)) {
        auto *p = reinterpret_cast<ABM_LOADED_PICTURE *>(m.lParam);
        FreeLoadedPicture(p);
        FreePtr(&p);
    }
}

void StartAlbumAnimationThread()
{
    MY_THREAD *t = GetAlbumAnimationThread();
    if (t->hThread) return;
    t->pfnBody = AbmAnimationThread;
    CreateMyThread(t);
}

void StopAlbumAnimationThread() { KillMyThread(GetAlbumAnimationThread()); }
