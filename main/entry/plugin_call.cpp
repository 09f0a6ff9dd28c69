// Calling one plug-in: the parameter block filled for the caller, the library loaded by its full
// path for the call only, and the result taken back.
#include "main/entry/plugins.h"
#include "main/entry/plugin_callbacks.h"
#include "main/menus/plugin_table.h"
#include "main/menus/recent_commands.h"
#include "main/startup/globals.h"
#include "main/startup/modal.h"
#include "main/storage/abm_wnd.h"
#include "main/storage/album_profile_ops.h"
#include "main/entry/bookshelf_change.h"
#include "main/storage/frame_selection.h"
#include "main/albumwindow/album_thumbs.h"
#include "platform/Corvell/corvell.h"
#include "platform/Corvell/picture_ops.h"
#include <cwchar>

namespace {

PLUGIN_PARAM g_param;

void ClearBlock()
{
    FreePtr(&g_param.lpBgm);
    for (void *&c : g_param.lpCover) FreePtr(&c);
    FreeH(&g_param.hImage);
    g_param = PLUGIN_PARAM{};
}

void CallLibrary(HWND hwnd, const PLUGIN_ENTRY &e)
{
    wchar_t folder[MAX_PATH];
    _snwprintf(folder, MAX_PATH - 1, L"%ls\\Plugin", g.szInstallDir);
    folder[MAX_PATH - 1] = 0;
    SetCurrentDirectoryW(folder);
    BeginModal();
    if (HMODULE lib = LoadLibraryExW(e.szPath, nullptr, LOAD_WITH_ALTERED_SEARCH_PATH)) {
        if (auto fn = reinterpret_cast<PLUGIN_FUNCTION>(GetProcAddress(lib, "PluginFunction"))) fn(&g_param);
        FreeLibrary(lib);
    }
    EndModal(hwnd);
    SetCurrentDirectoryW(g.szInstallDir);
}

// A CRC of the bytes a memory handle holds; 0 for none.
DWORD HandleCheckSum(HGLOBAL h)
{
    const void *p = h ? GlobalLock(h) : nullptr;
    if (!p) return 0;
    const DWORD sum = CalcCheckSum2(p, GlobalSize(h));
    GlobalUnlock(h);
    return sum;
}

void FreeFrames(ABM_WND *a)
{
    for (int i = 0; i < a->nNum; ++i)
        if (a->lpFrame[i].hImage && a->lpFrame[i].hImage != ABM_THUMB_IN_FILE) FreeFrameThumb(a, i);
    FreePtr(&a->lpFrame);
}

} // namespace

namespace {

// One bookshelf plug-in entry: an album plug-in (types 1 and 4) on the album, a bookshelf or
// work-list plug-in (10, 20) on the open bookshelf. False when the album's frames could not be
// read: the command ends there, later entries of its id do not run.
bool RunShelfPluginEntry(HWND hwnd, const PLUGIN_ENTRY &e, ABM_WND *abm_w)
{
    const bool shelf = e.nType == 10 || e.nType == 20;
    if (shelf) abm_w = nullptr;  // bookshelf plug-ins work on the bookshelf, not on an album
    if (!shelf && !abm_w) return true;
    ClearBlock();
    bool loadedHere = false;
    if (abm_w && !abm_w->lpFrame) {
        if (!LoadAlbumProfile(abm_w, 1, 1, 0)) return false;
        loadedHere = true;
    }
    g_param.hInst = g.hInst;
    g_param.nType = e.nType;
    g_param.abm_w = abm_w;
    g_param.crTransparent = -1;
    if (shelf) {
        g_param.pszName = g.bks.szName;
        g_param.nCount = g.bks.nNum;
        g_param.nIndex = g.bks.nActive;
        wcsncpy(g_param.szPath, e.nType == 10 ? g.bks.szDataDir : g.szTempDir, PLUGIN_PATH_CHARS - 1);
        if (e.nType == 20) g_param.pfnWriteWorkList = WriteWorkListCsv;
    } else {
        g_param.pszName = abm_w->szName;
        g_param.nCount = HasAbmMultiSelection(abm_w) ? abm_w->nSelFrame + 1 : abm_w->nNum;
    }
    if (abm_w) {
        g_param.pfnLoadImage = LoadPluginImage;
        g_param.pfnShowImage = ShowPluginImage;
        g_param.nAbmValue = abm_w->PgngOrdr;  // the mirrored layout: pages run right to left
        g_param.pfnExportAlbum = ExportPluginAlbumFile;
    }
    g_param.pfnCollectBgm = CollectPluginBgmFiles;
    g_param.pfnLoadCovers = LoadPluginCovers;
    CallLibrary(hwnd, e);
    ClearBlock();
    // The plug-in may have changed the frames (a picture saved back through ShowPluginImage
    // refreshes its frame): what it was loaded for is written back before it is freed.
    if (loadedHere) SaveAlbumProfile(abm_w, 1, 1, 1);
    if (e.nType != 20) {
        PushRecentCommand(hwnd, e.nId);
        return true;
    }
    wchar_t link[MAX_PATH];
    _snwprintf(link, MAX_PATH - 1, L"%ls\\_APLINK.DAT", g.szTempDir);
    link[MAX_PATH - 1] = 0;
    int n = int(GetPrivateProfileIntW(L"APLINK", L"nActive", -1, link)) - 1;
    if (n >= 0 && n < g.bks.nNum && n != g.bks.nActive) ChangeBookshelf(n);
    return true;
}

} // namespace

int RunPluginCommand(HWND hwnd, int nId, ABM_WND *abm_w)
{
    if (nId < PLUGIN_ID_FIRST || nId > PLUGIN_ID_LAST) return 0;
    // Every entry of the id runs, in table order; the bookshelf runs only its own kinds.
    const int count = GetPluginCount();
    for (int i = 0; i < count; ++i) {
        if (GetPluginMenuId(i) != nId) continue;
        const PLUGIN_ENTRY *e = GetPluginEntry(i);
        if (!e || (e->nType != 1 && e->nType != 4 && e->nType != 10 && e->nType != 20)) continue;
        // A work-list plug-in may switch the bookshelf: the album is then gone.
        const PLUGIN_ENTRY entry = *e;
        if (!RunShelfPluginEntry(hwnd, entry, abm_w)) break;
        if (entry.nType == 20) abm_w = nullptr;
    }
    return 1;
}

int RunAbmPluginCommand(HWND hwnd, int nId, ABM_WND *abm_w)
{
    if (nId < PLUGIN_ID_FIRST || nId > PLUGIN_ID_LAST) return 0;
    const PLUGIN_ENTRY *e = FindPluginEntry(nId);
    // The album window runs the album and picture plug-ins only.
    if (!e || !abm_w || e->nType < 1 || e->nType > 5) return 0;
    ClearBlock();
    bool loadedHere = false;
    if (!abm_w->lpFrame) {
        if (!LoadAlbumProfile(abm_w, 0, 0, 0)) return 0;
        loadedHere = true;
    }
    const int type = e->nType;
    const bool onePicture = type == 2 || type == 5;
    g_param.hInst = g.hInst;
    g_param.nType = type;
    g_param.pszName = abm_w->szName;
    g_param.abm_w = abm_w;
    g_param.pfnLoadImage = LoadPluginImage;
    g_param.pfnShowImage = ShowPluginImage;
    g_param.nCount = onePicture ? 1 : type == 3 ? abm_w->nNum
                                                 : HasAbmMultiSelection(abm_w) ? abm_w->nSelFrame + 1 : abm_w->nNum;
    // Type 3 was handed the record's int after nSelect, which is the zoom.
    g_param.nIndex = onePicture ? 0 : type == 3 ? abm_w->nZoom : -1;
    g_param.nAbmValue = abm_w->PgngOrdr;
    g_param.crTransparent = -1;
    g_param.pfnCollectBgm = CollectPluginBgmFiles;
    g_param.pfnLoadCovers = LoadPluginCovers;
    g_param.pfnExportAlbum = ExportPluginAlbumFile;
    // A picture plug-in gets the focus frame's picture at once; without one it does not run.
    DWORD before = 0;
    bool ran = true;
    if (onePicture) {
        LoadPluginImage();
        if (g_param.hImage) before = HandleCheckSum(g_param.hImage);
        else ran = false;
    }
    if (ran) {
        CallLibrary(hwnd, *e);
        if (onePicture && g_param.hImage && !g_param.bCancel && HandleCheckSum(g_param.hImage) != before)
            ShowPluginImage();
    }
    ClearBlock();
    if (loadedHere) FreeFrames(abm_w);
    if (ran) PushRecentCommand(hwnd, nId);
    return ran ? 1 : 0;
}

int RunImagePlugin(HWND hwnd, int nId, void **ppDib, const wchar_t *pszFile, const wchar_t *pszMemo,
                   const wchar_t *pszSound)
{
    const PLUGIN_ENTRY *e = FindPluginEntry(nId);
    if (!e || (e->nType != 2 && e->nType != 5) || !ppDib || !*ppDib) return 0;
    ClearBlock();
    void *copy = GetPtrCopy(*ppDib);
    if (!copy) return 0;
    const DWORD before = CalcCheckSum2(copy, GetPtrLen(copy));
    g_param.hInst = g.hInst;
    g_param.nType = e->nType;
    g_param.nCount = 1;
    g_param.crTransparent = pszFile ? GetTransparentColor(pszFile) : -1;
    if (pszFile) wcsncpy(g_param.szPath, pszFile, PLUGIN_PATH_CHARS - 1);
    if (pszMemo) wcsncpy(g_param.szMemo, pszMemo, PLUGIN_PATH_CHARS - 1);
    if (pszSound) wcsncpy(g_param.szSound, pszSound, PLUGIN_PATH_CHARS - 1);
    g_param.pfnCollectBgm = CollectPluginBgmFiles;
    g_param.pfnLoadCovers = LoadPluginCovers;
    g_param.hImage = PtrToHandle(copy);
    if (!g_param.hImage) {
        FreePtr(&copy);
        return 0;
    }
    CallLibrary(hwnd, *e);
    int replaced = 0;
    if (!g_param.bCancel && g_param.hImage) {
        void *back = HandleToPtr(g_param.hImage);
        if (back && CalcCheckSum2(back, GetPtrLen(back)) != before) {
            FreePtr(ppDib);
            *ppDib = back;
            replaced = 1;
        } else {
            FreePtr(&back);
        }
    }
    ClearBlock();
    return replaced;
}

PLUGIN_PARAM *GetPluginParam() { return &g_param; }
