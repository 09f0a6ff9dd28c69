// The image-window array, its lookups, the size and zoom arithmetic every image-window part
// shares, the shared resources and the animation thread.
#include "main/viewer/img_wnd.h"
#include "main/albumwindow/album_view.h"
#include "main/albumwindow/album_wnd_class.h"
#include "main/startup/globals.h"
#include "main/startup/paths.h"
#include "main/storage/abm_wnd.h"
#include "main/storage/storage_hooks.h"
#include "main/viewer/album_loader.h"
#include "main/viewer/image_windows.h"
#include "main/viewer/img_paint.h"
#include "platform/Corvell/corvell.h"
#include "platform/Corvell/picture_ops.h"
#include "platform/Corvell/pictures.h"
#include <string>
#include <vector>
#include <algorithm>
#include <cmath>

IMG_WND_GLOBALS g_img = {{}, 0, L"", -1, 0, nullptr, 0, nullptr, nullptr, nullptr, {0, 0}};

namespace {

IMG_WND *Records() { return static_cast<IMG_WND *>(g.lpImgWnd); }

// The area a picture is fitted into: the window rectangle less frame and caption.
SIZE FitArea(const IMG_WND *rec)
{
    RECT r{};
    GetWindowRect(rec->hWnd, &r);
    SIZE a{r.right - r.left, r.bottom - r.top};
    if (!rec->bImageOnly) {
        a.cx -= 2 * GetSystemMetrics(SM_CXFRAME);
        a.cy -= 2 * GetSystemMetrics(SM_CYFRAME) + GetSystemMetrics(SM_CYCAPTION);
    }
    a.cx = std::max<LONG>(a.cx, 1);
    a.cy = std::max<LONG>(a.cy, 1);
    return a;
}

int RoundHalfUp(double v) { return int(std::floor(v + 0.5)); }

} // namespace

int GetImgWndCount() { return Records() ? g.nImgWnd : 0; }

IMG_WND *GetImgWnd(int i) { return i >= 0 && i < GetImgWndCount() ? Records() + i : nullptr; }

IMG_WND *AppendImgWnd(const IMG_WND &rec)
{
    // From the first image window on, storage closes and renumbers them as albums go and move.
    SetImageWindowHooks({CloseImageWindowsOfAlbums, RenumberImageWindowAlbums});
    const int n = GetImgWndCount();
    void *grown = ReAllocPtr(g.lpImgWnd, size_t(n + 1) * sizeof(IMG_WND));
    if (!grown) return nullptr;
    g.lpImgWnd = grown;
    g.nImgWnd = n + 1;
    Records()[n] = rec;
    return Records() + n;
}

void RemoveImgWnd(int i)
{
    const int n = GetImgWndCount();
    if (i < 0 || i >= n) return;
    IMG_WND *r = Records();
    std::move(r + i + 1, r + n, r + i);
    g.nImgWnd = n - 1;
    if (g.nImgWnd == 0) {
        FreePtr(&g.lpImgWnd);
    } else if (void *shrunk = ReAllocPtr(g.lpImgWnd, size_t(g.nImgWnd) * sizeof(IMG_WND))) {
        g.lpImgWnd = shrunk;
    }
}

BOOL FindImageWndRec(HWND hwnd, IMG_WND **ppRec)
{
    if (ppRec) *ppRec = nullptr;
    if (!hwnd) return FALSE;
    for (int i = 0; i < GetImgWndCount(); ++i)
        if (Records()[i].hWnd == hwnd) {
            if (ppRec) *ppRec = Records() + i;
            return TRUE;
        }
    return FALSE;
}

HWND FindImageWindowHandle(HWND hwnd) { return FindImageWndRec(hwnd, nullptr) ? hwnd : nullptr; }

int GetImgWndIndex(const IMG_WND *rec)
{
    const int n = GetImgWndCount();
    if (!rec || !n || rec < Records() || rec >= Records() + n) return -1;
    return int(rec - Records());
}

IMG_WND *FindImgWndByFile(const wchar_t *path, bool ignoreCase)
{
    if (!path) return nullptr;
    for (int i = GetImgWndCount() - 1; i >= 0; --i) {
        const wchar_t *f = Records()[i].szFile;
        if (ignoreCase ? !_wcsicmp(f, path) : !wcscmp(f, path)) return Records() + i;
    }
    return nullptr;
}

SIZE GetImgWndImageSize(const IMG_WND *rec)
{
    SIZE s{0, 0};
    if (!rec) return s;
    const void *p = rec->effect.pPreviewDib && rec->effect.bPreview ? rec->effect.pPreviewDib : rec->pDib;
    int w = 0, h = 0;
    if (p && (rec->bAnimation && IsThisAnimation(p) ? GetAnimationSize(p, &w, &h) : GetDibSize(p, &w, &h))) {
        s.cx = w;
        s.cy = h;
    }
    return s;
}

int ZoomImageValue(const IMG_WND *rec, int value) { return int(double(value) * rec->nZoom / 100.0 + 0.9); }

int UnzoomImageValue(const IMG_WND *rec, int value)
{
    return rec->nZoom > 0 ? int(double(value) * 100.0 / rec->nZoom + 0.9) : value;
}

SIZE GetZoomedImageSize(const IMG_WND *rec)
{
    const SIZE s = GetImgWndImageSize(rec);
    return {std::max(1, ZoomImageValue(rec, s.cx)), std::max(1, ZoomImageValue(rec, s.cy))};
}

SIZE GetImgWndFrameSize(const IMG_WND *rec, SIZE client)
{
    if (rec->bImageOnly) return client;
    return {client.cx + 2 * GetSystemMetrics(SM_CXFRAME),
            client.cy + 2 * GetSystemMetrics(SM_CYFRAME) + GetSystemMetrics(SM_CYCAPTION)};
}

int GetFitZoom(const IMG_WND *rec)
{
    const SIZE a = FitArea(rec), p = GetImgWndImageSize(rec);
    if (p.cx <= 0 || p.cy <= 0) return rec->nZoom;
    int zoom;
    if (double(p.cx) / p.cy < double(a.cx) / a.cy)
        zoom = int(a.cy * 100LL / p.cy);
    else
        zoom = int(a.cx * 100LL / p.cx);
    return std::max(zoom, IMG_ZOOM_MIN);
}

int GetFitZoomRounded(const IMG_WND *rec)
{
    if (IsIconic(rec->hWnd)) return rec->nZoom;
    const SIZE a = FitArea(rec), p = GetImgWndImageSize(rec);
    if (p.cx <= 0 || p.cy <= 0) return rec->nZoom;
    return std::min(RoundHalfUp(a.cx * 100.0 / p.cx), RoundHalfUp(a.cy * 100.0 / p.cy));
}

RECT GetImgWorkArea()
{
    RECT r = g.rcWork;
    if (r.right <= r.left || r.bottom <= r.top) SystemParametersInfoW(SPI_GETWORKAREA, 0, &r, 0);
    return r;
}

int GetInitialZoom(IMG_WND *rec)
{
    const RECT wa = GetImgWorkArea();
    rec->nZoom = 100;
    for (;;) {
        const SIZE need = GetImgWndFrameSize(rec, GetZoomedImageSize(rec));
        if ((need.cx <= wa.right - wa.left && need.cy <= wa.bottom - wa.top) || rec->nZoom < 6) break;
        rec->nZoom -= 5;
    }
    return rec->nZoom;
}

int MakeScopeDib(IMG_WND *rec)
{
    if (rec->bAnimation) {
        FreePtr(&rec->pScopeDib);
        return 1;
    }
    if (rec->pScopeDib) return 1;
    rec->pScopeDib = GetJustifyedDib(rec->pDib, IMG_SCOPE_SIDE, IMG_SCOPE_SIDE, 1, 1, 0);
    return rec->pScopeDib ? 1 : 0;
}

void FreeImgViewDib(IMG_WND *rec)
{
    if (rec) FreePtr(&rec->pViewDib);
}

int LoadImageWndResources()
{
    if (!g_img.thread.pfnBody) g_img.thread.pfnBody = ImgWndAnimationThread;
    if (!g_img.bMpCplLoaded) {
        g_img.hMpCplBitmap = GetBitmapFromRawDataRes(g.hInst, L"MPIMGCPL");
        g_img.bMpCplLoaded = g_img.hMpCplBitmap != nullptr;
    }
    g_img.bResourcesLoaded = g_img.bMpCplLoaded;
    return g_img.bMpCplLoaded;
}

void FreeImageWndResources()
{
    if (g_img.bMpCplLoaded && g_img.hMpCplBitmap) DeleteObject(g_img.hMpCplBitmap);
    g_img.hMpCplBitmap = nullptr;
    g_img.bMpCplLoaded = 0;
    g_img.bResourcesLoaded = 0;
}

void StartImgWndAnimationThread()
{
    if (g_img.thread.hThread) return;
    if (!g_img.thread.pfnBody) g_img.thread.pfnBody = ImgWndAnimationThread;
    CreateMyThread(&g_img.thread);
}

namespace {

// The image window served by the next turn: one window a turn, in turn.
int s_nextAnimWnd = 0;
// Windows whose picture file went and that were asked to close, so that a window still asking
// its user about the close is not asked again.
std::vector<HWND> s_closeAsked;

// One turn: the next image window, when its animation's next picture is due, gets it. The
// painter draws the picture itself and leaves the strip's further pictures, which follow every
// 20 ms outside the lock. A window whose picture file is gone closes.
void DrawDueAnimation(MY_THREAD *t, void *)
{
    const int n = GetImgWndCount();
    if (n <= 0) return;
    int &i = s_nextAnimWnd;
    if (i >= n || i < 0) i = 0;
    s_closeAsked.erase(std::remove_if(s_closeAsked.begin(), s_closeAsked.end(), [](HWND w) { return !IsWindow(w); }),
                       s_closeAsked.end());
    IMG_WND *rec = GetImgWnd(i);
    if (!rec || !rec->hWnd || !rec->bAnimation || !rec->pDib || !IsItTheTimeToRedrawAnimation(rec->pDib)) {
        ++i;
        return;
    }
    if (rec->szFile[0] && CheckFileExistence(rec->szFile) == 0) {
        if (std::find(s_closeAsked.begin(), s_closeAsked.end(), rec->hWnd) == s_closeAsked.end()) {
            s_closeAsked.push_back(rec->hWnd);
            PostMessageW(rec->hWnd, WM_CLOSE, 0, 0);
        }
        ++i;
        return;
    }
    const HWND hwnd = rec->hWnd;
    HDC dc = GetDC(hwnd);
    if (!dc) {
        ++i;
        return;
    }
    IMG_ANIM_FRAME strip{};
    PaintImageWindow(dc, rec, 0, 0, &strip);
    ReleaseDC(hwnd, dc);
    if (!strip.pDib) {
        ++i;
        return;
    }
    // The part of each further picture that is shown: from the scroll position, as much as the
    // window shows, when the picture is larger than the window; else all of it.
    const int w = strip.rcFrame.right - strip.rcFrame.left, h = strip.rcFrame.bottom - strip.rcFrame.top;
    const bool wide = rec->nHScrollMax > 0, high = rec->nVScrollMax > 0;
    const int sx = wide ? rec->nHScrollPos : 0, sw = wide ? w - rec->nHScrollMax : w;
    const int sy = high ? rec->nVScrollPos : 0, sh = high ? h - rec->nVScrollMax : h;
    const RECT &d = strip.rcVisible;
    for (int j = 1; j < strip.n; ++j) {
        LeaveCriticalSection(&t->cs);
        Sleep(20);
        EnterCriticalSection(&t->cs);
        if (t->dwStop || t->dwPause) {
            // Cut short: the same window plays again on the next turn.
            FreePtr(&strip.pDib);
            return;
        }
        if (!IsWindow(hwnd)) break;
        if (HDC step = GetDC(hwnd)) {
            SetStretchBltMode(step, COLORONCOLOR);
            StretchDibBlt(step, d.left, d.top, d.right - d.left, d.bottom - d.top, strip.pDib, sx, sy + h * j, sw, sh);
            ReleaseDC(hwnd, step);
        }
    }
    FreePtr(&strip.pDib);
    ++i;
}

} // namespace

int ImgWndAnimationThread(MY_THREAD *t) { return RunMyThreadSteps(t, DrawDueAnimation, nullptr, 10); }

ABM_WND *ImgWndAlbum(const IMG_WND *rec)
{
    if (!rec || rec->nAbm < 0 || rec->nAbm >= g.nAbm || !g.lpAbm) return nullptr;
    return static_cast<ABM_WND *>(g.lpAbm) + rec->nAbm;
}

ABM_WND *ReleaseAbmMultiFile(IMG_WND *rec)
{
    if (!rec) return nullptr;
    ABM_WND *a = FindAbmByHwnd(rec->hWnd);
    if (!a) return nullptr;
    if (a->szMultiImgFile[0]) {
        SetFileAttributesW(a->szMultiImgFile, FILE_ATTRIBUTE_NORMAL);
        DeleteFileW(a->szMultiImgFile);
    }
    a->hwndMultiImg = nullptr;
    if (a->nMultiImgTimer && a->hWnd) KillTimer(a->hWnd, a->nMultiImgTimer);
    a->nMultiImgTimer = 0;
    rec->bAbmMulti = 0;
    return a;
}

int SetImageWindowIcon(HWND hwnd, const void *pDib)
{
    if (!hwnd || !pDib) return 0;
    void *first = nullptr;
    const void *src = pDib;
    if (IsThisAnimation(pDib)) {
        first = GetDibFromAnimation(pDib, 0, 0);
        if (!first) return 0;
        src = first;
    }
    HICON icon = CreateIconFromDib(src, g.hInst);
    FreePtr(&first);
    if (!icon) return 0;
    HICON old = reinterpret_cast<HICON>(SendMessageW(hwnd, WM_SETICON, ICON_BIG, LPARAM(icon)));
    if (old) DestroyIcon(old);
    return 1;
}

void StopAlbumThread(ABM_WND *abm_w)
{
    if (!abm_w) return;
    KillMyThread(&abm_w->thread);
    ABM_VIEW *v = GetAbmView(abm_w);
    if (v && v->uLoadTimer) {
        if (abm_w->hWnd) KillTimer(abm_w->hWnd, ABM_TIMER_LOAD);
        v->uLoadTimer = 0;
    }
}

void CloseImageWindowsOfAlbums(int first, int last)
{
    if (g.nAbm <= 0) return;
    int lo = std::min(first, last), hi = std::max(first, last);
    lo = std::min(lo, g.nAbm - 1);
    hi = std::min(hi, g.nAbm - 1);
    for (int i = GetImgWndCount() - 1; i >= 0; --i) {
        IMG_WND *rec = GetImgWnd(i);
        if (rec && rec->nAbm >= lo && rec->nAbm <= hi) DestroyWindow(rec->hWnd);
    }
}

void DestroyAllImageWindows()
{
    for (int i = GetImgWndCount() - 1; i >= 0; --i)
        if (IMG_WND *rec = GetImgWnd(i)) DestroyWindow(rec->hWnd);
}

void RenumberImageWindowAlbums(int a, int b)
{
    if (a == b) return;
    const int lo = std::min(a, b), hi = std::max(a, b);
    for (int i = 0; i < GetImgWndCount(); ++i) {
        IMG_WND *rec = GetImgWnd(i);
        if (rec->nAbm < lo || rec->nAbm > hi) continue;
        const int old = rec->nAbm;
        rec->nAbm = old == a ? b : (a < b ? old - 1 : old + 1);
        // The album's folder is named by its index: the path follows the move.
        wchar_t from[MAX_PATH], to[MAX_PATH];
        swprintf(from, MAX_PATH, L"%ls\\%d\\", g.bks.szDataDir, old);
        swprintf(to, MAX_PATH, L"%ls\\%d\\", g.bks.szDataDir, rec->nAbm);
        const size_t n = wcslen(from);
        if (!_wcsnicmp(rec->szFile, from, n)) {
            std::wstring moved = std::wstring(to) + (rec->szFile + n);
            if (moved.size() < MAX_PATH) wcscpy(rec->szFile, moved.c_str());
        }
    }
}
