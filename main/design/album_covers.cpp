// The album's cover files, the built-in covers and the cover spread.
#include "main/design/album_covers.h"
#include "main/albumwindow/album_page_background.h"
#include "main/albumwindow/album_view.h"
#include "main/albumwindow/album_window.h"
#include "main/design/design_packs.h"
#include "main/shelfwindow/shelf_paint.h"
#include "main/startup/globals.h"
#include "main/entry/media_playback.h"
#include "main/storage/abm_paths.h"
#include "main/storage/abm_wnd.h"
#include "platform/Corvell/corvell.h"
#include "platform/Corvell/picture_ops.h"
#include "platform/scoped_handles.h"
#include <cstdio>

namespace {

constexpr COLORREF kMissingPanel = RGB(192, 192, 192);

// W x full / 958, rounded half up.
int ScaleToSpread(int w, int full) { return (2 * w * full + COVER_SPREAD_WIDTH) / (2 * COVER_SPREAD_WIDTH); }

void *LoadCoverFile(const ABM_WND *a, const wchar_t *name)
{
    wchar_t path[MAX_PATH];
    wcscpy(path, name);
    if (!a || !GetAbmFilePath(a, path) || CheckFileExistence(path) != 1) return nullptr;
    return LoadDibFromFile(path, nullptr, nullptr);
}

void BuiltinName(const wchar_t *stem, int n, wchar_t *out) { swprintf(out, 16, L"%ls%d", stem, n); }

void *LoadBuiltin(const wchar_t *stem, int n)
{
    HMODULE pack = LoadAbmDesignModule();
    if (!pack) return nullptr;
    if (n < 0 || n > BUILTIN_COVER_LAST) n = 0;
    wchar_t name[16];
    BuiltinName(stem, n, name);
    if (void *dib = GetDibFromRawDataRes(reinterpret_cast<HINSTANCE>(pack), name)) return dib;
    return GetDibFromRawDataRes(g.hInst, name);
}

// The picture stretched into x, y, w, h of the context; a grey panel when there is none.
void DrawPanel(HDC dc, const void *dib, int x, int y, int w, int h)
{
    int sw = 0, sh = 0;
    if (dib && GetDibSize(dib, &sw, &sh) && sw > 0 && sh > 0)
        MyDibBlt(dc, x, y, w, h, dib, 0, 0, sw, sh, 100, -1, 0);
    else
        DrawRect(dc, x, y, w, h, kMissingPanel);
}

} // namespace

COVER_SPREAD_SIZE GetCoverSpreadSize(int w)
{
    if (w <= 0) return {COVER_PANEL_WIDTH, COVER_SPINE_WIDTH, COVER_SPREAD_HEIGHT};
    return {ScaleToSpread(w, COVER_PANEL_WIDTH), ScaleToSpread(w, COVER_SPINE_WIDTH), ScaleToSpread(w, COVER_SPREAD_HEIGHT)};
}

void *LoadAlbumFrontCover(const ABM_WND *a) { return LoadCoverFile(a, ABM_FRONT_COVER); }
void *LoadAlbumSpineCover(const ABM_WND *a) { return LoadCoverFile(a, ABM_SPINE_COVER); }
void *LoadAlbumBackCover(const ABM_WND *a) { return LoadCoverFile(a, ABM_BACK_COVER); }

void *LoadBuiltinCover(int n) { return LoadBuiltin(L"COVER", n); }
void *LoadBuiltinSpine(int n) { return LoadBuiltin(L"SPINE", n); }
void *LoadBuiltinBackCover(int n) { return LoadBuiltinCover(n); }

void *ComposeBuiltinCoverImage(int n)
{
    MemBlock front(LoadBuiltinCover(n)), spine(LoadBuiltinSpine(n)), back(LoadBuiltinBackCover(n));
    if (!front.get() || !spine.get() || !back.get()) return nullptr;
    void *preview = CreateDib(256, 160, 24, RGB(255, 255, 255));
    if (!preview) return nullptr;
    const RECT rcBack = {0, 0, 119, 160}, rcSpine = {119, 0, 137, 160}, rcFront = {137, 0, 256, 160};
    DibSyn(&preview, &rcBack, back.get(), 100, -1);
    DibSyn(&preview, &rcSpine, spine.get(), 100, -1);
    DibSyn(&preview, &rcFront, front.get(), 100, -1);
    return preview;
}

void *ComposeCoverSpread(const ABM_WND *a, const wchar_t *front, const wchar_t *spine, const wchar_t *back, int w)
{
    const COVER_SPREAD_SIZE s = GetCoverSpreadSize(w);
    const int total = s.nSpine + 2 * s.nPanel;
    if (total <= 0 || s.nHeight <= 0) return nullptr;
    ScopedGetDC screen(nullptr);
    ScopedBitmap bm(CreateCompatibleBitmap(screen, total, s.nHeight));
    if (!bm.get()) return nullptr;
    MemBlock f(front ? LoadDibFromFile(front, nullptr, nullptr) : nullptr);
    MemBlock sp(spine ? LoadDibFromFile(spine, nullptr, nullptr) : nullptr);
    MemBlock b(back ? LoadDibFromFile(back, nullptr, nullptr) : nullptr);
    const bool rightToLeft = a && a->PgngOrdr == 1;
    {
        BitmapDC mem(screen, bm.get());
        if (!mem.ok()) return nullptr;
        SetStretchBltMode(mem, HALFTONE);
        DrawPanel(mem, rightToLeft ? f.get() : b.get(), 0, 0, s.nPanel, s.nHeight);
        DrawPanel(mem, sp.get(), s.nPanel, 0, s.nSpine, s.nHeight);
        DrawPanel(mem, rightToLeft ? b.get() : f.get(), s.nPanel + s.nSpine, 0, s.nPanel, s.nHeight);
    }
    return DibFromBitmap(bm.get(), nullptr, 24);
}

int GetAlbumCoverPaths(const ABM_WND *a, wchar_t *front, wchar_t *spine, wchar_t *back)
{
    wcscpy(front, ABM_FRONT_COVER);
    wcscpy(spine, ABM_SPINE_COVER);
    wcscpy(back, ABM_BACK_COVER);
    return a && GetAbmFilePath(a, front) && GetAbmFilePath(a, spine) && GetAbmFilePath(a, back);
}

void *ComposeAlbumCoverSpread(const ABM_WND *a)
{
    wchar_t front[MAX_PATH], spine[MAX_PATH], back[MAX_PATH];
    if (!GetAlbumCoverPaths(a, front, spine, back)) return nullptr;
    return ComposeCoverSpread(a, front, spine, back, 0);
}

int CreateDefaultAlbumCovers(ABM_WND *a)
{
    HMODULE pack = LoadAbmDesignModule();
    if (!a || !pack) return 0;
    struct {
        const wchar_t *file, *stem;
    } const kFiles[] = {{ABM_FRONT_COVER, L"COVER"}, {ABM_BACK_COVER, L"COVER"}, {ABM_SPINE_COVER, L"SPINE"}};
    int there = 0;
    for (const auto &k : kFiles) {
        wchar_t path[MAX_PATH];
        wcscpy(path, k.file);
        if (!GetAbmFilePath(a, path)) return 0;
        if (CheckFileExistence(path) == 1) {
            ++there;
            continue;
        }
        // The number as it stands: a cover the program does not know gets no files.
        if (a->nCover < 0 || a->nCover > BUILTIN_COVER_LAST) continue;
        wchar_t name[16];
        BuiltinName(k.stem, a->nCover, name);
        if (SaveRawResData(reinterpret_cast<HINSTANCE>(pack), name, path) || SaveRawResData(g.hInst, name, path)) ++there;
    }
    return there == 3;
}

int ResetAlbumCover(ABM_WND *a, int n)
{
    // The new cover's files are made beside the album's own first: without them (no design
    // pack, a cover the program does not know, a failed write) the album keeps its cover.
    HMODULE pack = LoadAbmDesignModule();
    if (!a || !pack || n < 0 || n > BUILTIN_COVER_LAST) return 0;
    struct CoverFile {
        const wchar_t *file, *older, *stem;
        wchar_t path[MAX_PATH], made[MAX_PATH], kept[MAX_PATH];
        bool moved, placed;
    } files[] = {{ABM_FRONT_COVER, L"@FrCvr@.JPG", L"COVER"}, {ABM_BACK_COVER, L"@BkCvr@.JPG", L"COVER"},
                 {ABM_SPINE_COVER, L"@SpCvr@.JPG", L"SPINE"}};
    auto removeMade = [&] {
        for (CoverFile &f : files) DeleteFileW(f.made);
    };
    for (CoverFile &f : files) {
        wcscpy(f.path, f.file);
        if (!GetAbmFilePath(a, f.path) || wcslen(f.path) + 4 >= MAX_PATH) return 0;
        swprintf(f.made, MAX_PATH, L"%ls.new", f.path);
        swprintf(f.kept, MAX_PATH, L"%ls.old", f.path);
        f.moved = f.placed = false;
    }
    for (CoverFile &f : files) {
        wchar_t name[16];
        BuiltinName(f.stem, n, name);
        DeleteFileW(f.made);
        if (!SaveRawResData(reinterpret_cast<HINSTANCE>(pack), name, f.made) && !SaveRawResData(g.hInst, name, f.made)) {
            removeMade();
            return 0;
        }
    }
    // The album's files step aside, the new ones take their names; a step that fails puts
    // every file back as it was.
    bool ok = true;
    for (CoverFile &f : files) {
        DeleteFileW(f.kept);
        if (CheckFileExistence(f.path) == 1 && !MoveFileExW(f.path, f.kept, MOVEFILE_REPLACE_EXISTING)) {
            ok = false;
            break;
        }
        f.moved = CheckFileExistence(f.kept) == 1;
        if (!MoveFileExW(f.made, f.path, MOVEFILE_REPLACE_EXISTING)) {
            if (f.moved) MoveFileExW(f.kept, f.path, MOVEFILE_REPLACE_EXISTING);
            f.moved = false;
            ok = false;
            break;
        }
        f.placed = true;
    }
    if (!ok) {
        for (CoverFile &f : files) {
            if (f.moved) MoveFileExW(f.kept, f.path, MOVEFILE_REPLACE_EXISTING);
            else if (f.placed) DeleteFileW(f.path);
        }
        removeMade();
        return 0;
    }
    for (CoverFile &f : files) {
        DeleteFileW(f.kept);
        wchar_t older[MAX_PATH];
        wcscpy(older, f.older);
        if (GetAbmFilePath(a, older) && CheckFileExistence(older) == 1) DeleteFileW(older);
    }
    a->nCover = n;
    RepaintAlbumCover(a);
    return 1;
}

void DropAlbumCoverPictures(ABM_WND *a, int bPages)
{
    if (!a) return;
    if (ABM_VIEW *v = GetAbmView(a)) {
        FreePtr(&v->pFrontCoverDib);
        FreePtr(&v->pBackCoverDib);
        if (bPages) FreeAbmBackground(a);
    }
    a->bSpineRedraw = 1;
    FreeSpineCaches();
}

void RepaintAlbumCover(ABM_WND *a)
{
    DropAlbumCoverPictures(a, 0);
    if (a && a->hWnd && IsWindow(a->hWnd)) InvalidateRect(a->hWnd, nullptr, FALSE);
    if (g.hwndMain && IsWindow(g.hwndMain)) InvalidateRect(g.hwndMain, nullptr, FALSE);
}
