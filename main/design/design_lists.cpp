// The installed packs of each kind with their previews, for the design dialog, and the packs
// the user deleted there.
#include "main/design/design_packs.h"
#include "main/albumwindow/album_geometry.h"
#include "main/shelfwindow/shelf_bookend.h"
#include "main/shelfwindow/shelf_state.h"
#include "main/startup/design_files.h"
#include "main/startup/globals.h"
#include "main/entry/media_playback.h"
#include "platform/Corvell/corvell.h"
#include "platform/Corvell/picture_ops.h"
#include "platform/Corvell/pictures.h"
#include "platform/scoped_handles.h"
#include <cstdio>
#include <string>
#include <vector>

namespace {

// Filled by MarkDesignFileForDeletion and kept between calls until DeleteMarkedDesignFiles or
// ClearDesignDeletionList empties it; marks left by one use of the dialog would otherwise still be
// there in the next.
std::vector<std::wstring> s_marked;

// `out` must hold MAX_PATH characters. _snwprintf writes no terminator when the text fills its
// limit, so the last element is set by hand; a longer path is cut, not refused.
void Join(const wchar_t *folder, const wchar_t *name, wchar_t *out)
{
    _snwprintf(out, MAX_PATH - 1, L"%ls\\%ls", folder, name);
    out[MAX_PATH - 1] = 0;
}

// The count rises only once the block has grown, so a failed allocation leaves the caller's list
// and count as they were. Growing may move the block: pointers to earlier entries do not survive a
// call.
bool Append(int *pnCount, DESIGN_LIST_ENTRY **ppList, const wchar_t *path, int bTotal)
{
    void *grown = ReAllocPtr(*ppList, sizeof(DESIGN_LIST_ENTRY) * size_t(*pnCount + 1));
    if (!grown) return false;
    *ppList = static_cast<DESIGN_LIST_ENTRY *>(grown);
    DESIGN_LIST_ENTRY &e = (*ppList)[(*pnCount)++];
    // Cleared so that an entry whose preview is never made still holds null in both picture
    // fields, which is what FreeDesignListEntry tests.
    e = DESIGN_LIST_ENTRY{};
    lstrcpynW(e.szPath, path, MAX_PATH);
    e.bTotalDesign = bTotal;
    return true;
}

// A bookend's picture (the first frame of an animated one) on a white ground, its top-left
// colour left out.
void *BookendPreview(const wchar_t *path)
{
    void *picture = nullptr;
    if (IsAnimatedBookendFile(path)) {
        ANIMATED_BOOKEND_HEADER h{};
        // Every frame arrives as a block of its own: the first is kept as the picture and the
        // others are freed here. With no frames, picture stays null and the function returns null
        // below.
        std::vector<void *> frames = ReadAnimatedBookendFrames(path, &h);
        for (size_t i = 0; i < frames.size(); ++i)
            if (i == 0) picture = frames[i];
            else FreePtr(&frames[i]);
    } else {
        picture = LoadDibFromFile(path, nullptr, nullptr);
    }
    int w = 0, h = 0;
    if (!picture || !GetDibSize(picture, &w, &h)) {
        FreePtr(&picture);
        return nullptr;
    }
    void *out = CreateDib(w, h, 24, RGB(255, 255, 255));
    RECT all = {0, 0, w, h};
    if (out && !DibSyn(&out, &all, picture, 100, LONG(GetDibTopLeftColor(picture)))) FreePtr(&out);
    FreePtr(&picture);
    return out;
}

// The album pack's first cover on its desk, in the column that ends at the cover's right edge.
HBITMAP AlbumPreview(HINSTANCE pack)
{
    // The desk bitmap is the result on every path: without a usable cover it is returned bare, and
    // without a desk the result is null.
    HBITMAP desk = GetBitmapFromRawDataRes(pack, L"DESK");
    MemBlock cover(GetDibFromRawDataRes(pack, L"COVER0"));
    int cw = 0, ch = 0;
    if (!desk || !cover.get() || !GetDibSize(cover.get(), &cw, &ch)) return desk;
    const RECT &area = AbmSkinMetrics()->rcCoverPic;
    const int side = area.bottom - area.top;
    // The cover is fitted into a square as high as rcCoverPic, then set flush right and centred
    // vertically. With area.top 20, a side of 400 and a fitted height of 300, top is 20 + 50 = 70.
    RECT fit = {0, 0, cw, ch};
    GetJustifyedRect(&fit, side, side, 1);
    BitmapDC dc(nullptr, desk);
    if (!dc.ok()) return desk;
    SetStretchBltMode(dc, COLORONCOLOR);
    const int top = area.top + (side - fit.bottom) / 2;
    StretchDibBlt(dc, area.right - fit.right, top, fit.right, fit.bottom, cover.get(), 0, 0, cw, ch);
    return desk;
}

// Fills at most one of the entry's two picture fields. A pack that cannot be loaded, or a kind
// without a preview name, leaves both null and the entry stays in the list.
void MakePreview(DESIGN_KIND kind, DESIGN_LIST_ENTRY &e)
{
    if (kind == DESIGN_BOOKSHELF) return;  // the dialog paints the bookshelf itself
    if (kind == DESIGN_BOOKEND) {
        e.lpPreviewDib = BookendPreview(e.szPath);
        return;
    }
    HMODULE pack = LoadDesignPackFile(e.szPath);
    if (!pack) return;
    HINSTANCE res = reinterpret_cast<HINSTANCE>(pack);
    if (kind == DESIGN_ALBUM) e.hbmPreview = AlbumPreview(res);
    else if (const wchar_t *name = GetDesignFamily(kind).preview) e.hbmPreview = GetBitmapFromRawDataRes(res, name);
    FreeDesignPack(pack);
}

} // namespace

// Gathers paths first, single packs and then total designs, and makes the pictures last. Three
// single packs and two total designs give five entries, the singles at 0 to 2. A kind without a
// program pattern returns FALSE with the list already empty, so FreeDesignList can follow either
// result.
BOOL EnumDesigns(DESIGN_KIND kind, int *pnCount, DESIGN_LIST_ENTRY **ppList)
{
    *pnCount = 0;
    *ppList = nullptr;
    const DESIGN_FAMILY &f = GetDesignFamily(kind);
    if (!f.programPattern) return FALSE;
    // Reading the bookends must not race the shelf's animation of the one in use.
    ThreadPause pause(kind == DESIGN_BOOKEND ? &g_shelf.bookendThread : nullptr);
    wchar_t spec[MAX_PATH];
    Join(g.szInstallDir, f.programPattern, spec);
    WIN32_FIND_DATAW fd;
    HANDLE h = FindFirstFileW(spec, &fd);
    if (h != INVALID_HANDLE_VALUE) {
        do {
            if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
            wchar_t path[MAX_PATH];
            Join(g.szInstallDir, fd.cFileName, path);
            // The pattern matches names only; the kind's own test decides whether the file is
            // listed.
            if (IsDesignPackFile(kind, path)) Append(pnCount, ppList, path, 0);
        } while (FindNextFileW(h, &fd));
        FindClose(h);
    }
    int totals = 0;
    TOTAL_DESIGN_ENTRY *list = nullptr;
    EnumTotalDesigns(&totals, &list);
    for (int n = 0; n < totals; ++n) {
        wchar_t path[MAX_PATH];
        // Kinds with a fixed name take it in the design's folder without a search. Bookends have
        // none, as their extension varies, so they are looked up by pattern and a folder without
        // one is passed over.
        if (f.fixedName) Join(list[n].szDir, f.fixedName, path);
        else if (!FindFirstFileIn(list[n].szDir, f.programPattern, path)) continue;
        Append(pnCount, ppList, path, 1);
    }
    FreePtr(&list);
    // Runs after the last Append, when the block no longer moves and a reference to an entry stays
    // valid.
    for (int i = 0; i < *pnCount; ++i) MakePreview(kind, (*ppList)[i]);
    return *pnCount > 0;
}

BOOL EnumWizardDesigns(int *pnCount, DESIGN_LIST_ENTRY **ppList) { return EnumDesigns(DESIGN_WIZARD, pnCount, ppList); }
BOOL EnumPcDesigns(int *pnCount, DESIGN_LIST_ENTRY **ppList) { return EnumDesigns(DESIGN_PC, pnCount, ppList); }
BOOL EnumMsDesigns(int *pnCount, DESIGN_LIST_ENTRY **ppList) { return EnumDesigns(DESIGN_MS, pnCount, ppList); }
BOOL EnumAlbumDesigns(int *pnCount, DESIGN_LIST_ENTRY **ppList) { return EnumDesigns(DESIGN_ALBUM, pnCount, ppList); }
BOOL EnumBookshelfDesigns(int *pnCount, DESIGN_LIST_ENTRY **ppList) { return EnumDesigns(DESIGN_BOOKSHELF, pnCount, ppList); }
BOOL EnumBookendImages(int *pnCount, DESIGN_LIST_ENTRY **ppList) { return EnumDesigns(DESIGN_BOOKEND, pnCount, ppList); }

// Frees the pictures but not the entry itself, which lies inside the list's block.
void FreeDesignListEntry(DESIGN_LIST_ENTRY *e)
{
    if (!e) return;
    if (e->hbmPreview) DeleteObject(e->hbmPreview);
    e->hbmPreview = nullptr;
    FreePtr(&e->lpPreviewDib);
}

// The pictures must go before the block that holds their handles. A null list is accepted.
void FreeDesignList(int *pnCount, DESIGN_LIST_ENTRY **ppList)
{
    for (int i = 0; *ppList && i < *pnCount; ++i) FreeDesignListEntry(&(*ppList)[i]);
    FreePtr(ppList);
    *pnCount = 0;
}

// Null and empty paths are ignored. A path marked twice is stored twice; the second deletion then
// finds no file and changes nothing.
void MarkDesignFileForDeletion(const wchar_t *path)
{
    if (path && path[0]) s_marked.emplace_back(path);
}

void DeleteMarkedDesignFiles()
{
    for (const std::wstring &p : s_marked) {
        // DeleteFileW refuses a read-only file, so the attributes are reset first. Neither result
        // is looked at: one file that cannot be deleted does not stop the rest.
        SetFileAttributesW(p.c_str(), FILE_ATTRIBUTE_NORMAL);
        DeleteFileW(p.c_str());
    }
    s_marked.clear();
}

void ClearDesignDeletionList() { s_marked.clear(); }
