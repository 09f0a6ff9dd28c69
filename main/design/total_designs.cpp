// Total designs: a pack of one pack of every kind, a bookend and a name, unpacked into a
// numbered folder of "DEFDESIGN" and chosen as a whole.
#include "main/design/design_packs.h"
#include "main/albumwindow/album_buttons.h"
#include "main/menus/design_pack.h"
#include "main/shelfwindow/shelf_bookend.h"
#include "main/shelfwindow/shelf_skin.h"
#include "main/startup/design_files.h"
#include "main/startup/globals.h"
#include "main/startup/message_boxes.h"
#include "main/startup/paths.h"
#include "main/storage/abm_wnd.h"
#include "platform/Corvell/corvell.h"
#include "platform/scoped_handles.h"
#include <cstdio>

namespace {

constexpr wchar_t kBookendBmp[] = L"BOOKENDBMP";

// The members a total design pack carries, and the files they become.
struct TOTAL_MEMBER {
    const wchar_t *resource, *file;
};
constexpr TOTAL_MEMBER kMembers[] = {
    {L"NAMEINI", L"name.ini"},     {L"RESWIZGPT", L"RESWIZ.GPT"}, {L"RESPCGPT", L"RESPC.GPT"},
    {L"RESMSGPT", L"RESMS.GPT"},   {L"RESBKSGPT", L"RESBKS.GPT"}, {L"RESABMGPT", L"RESABM.GPT"},
    {kBookendBmp, L"bookend.bmp"},
};
constexpr TOTAL_MEMBER kBookendAbk = {L"BOOKENDABK", L"bookend.abk"};

// What a complete total design's folder holds besides "name.ini", in the order it is tested.
constexpr const wchar_t *kTotalPatterns[] = {L"BOOKEND*.*", L"RESABM*.*", L"RESBKS*.*",
                                             L"RESPC*.*",   L"RESMS*.*",  L"RESWIZ*.*"};

// The kinds a total design chooses, in the order their choices are compared.
constexpr DESIGN_KIND kTotalKinds[] = {DESIGN_BOOKSHELF, DESIGN_ALBUM, DESIGN_BOOKEND, DESIGN_MS, DESIGN_PC, DESIGN_WIZARD};

void Join(const wchar_t *folder, const wchar_t *name, wchar_t *out)
{
    _snwprintf(out, MAX_PATH - 1, L"%ls\\%ls", folder, name);
    out[MAX_PATH - 1] = 0;
}

// [scheme] name of a folder's "name.ini" (256 characters), empty when there is none.
void ReadSchemeName(const wchar_t *ini, wchar_t *name)
{
    name[0] = 0;
    if (CheckFileExistence(ini) == 1) GetPrivateProfileStringW(L"scheme", L"name", L"", name, 256, ini);
}

bool FolderHasTotalDesign(const wchar_t *folder)
{
    if (CheckFileExistence(folder) != 2) return false;
    wchar_t found[MAX_PATH];
    for (const wchar_t *pattern : kTotalPatterns)
        if (!FindFirstFileIn(folder, pattern, found)) return false;
    Join(folder, L"name.ini", found);
    return CheckFileExistence(found) == 1;
}

// The design number a chosen path names ("<program>\DEFDESIGN\<n>\..."), -1 for none.
int DesignNumberOf(const wchar_t *path)
{
    wchar_t prefix[MAX_PATH];
    _snwprintf(prefix, MAX_PATH - 1, L"%ls\\DEFDESIGN\\", g.szInstallDir);
    prefix[MAX_PATH - 1] = 0;
    const size_t n = wcslen(prefix);
    if (wcslen(path) < n + 2 || _wcsnicmp(path, prefix, n) != 0) return -1;
    const wchar_t *digits = path + n;
    if (*digits < L'0' || *digits > L'9') return -1;
    int v = 0;
    for (; *digits >= L'0' && *digits <= L'9'; ++digits) v = v * 10 + (*digits - L'0');
    return *digits == L'\\' ? v : -1;
}

} // namespace

BOOL IsTotalDesignFile(const wchar_t *path) { return IsDesignPackFile(DESIGN_TOTAL, path); }

BOOL GetTotalDesignIndex(const wchar_t *path, int *pnIndex, int *pnCount)
{
    wchar_t temp[MAX_PATH];
    if (!CreateTolvarTempFileName(g.szTempDir, temp)) return FALSE;
    wchar_t name[256] = L"";
    if (HMODULE pack = LoadDesignPackFile(path)) {
        if (SaveRawResData(reinterpret_cast<HINSTANCE>(pack), L"NAMEINI", temp)) ReadSchemeName(temp, name);
        FreeDesignPack(pack);
    }
    DeleteFileW(temp);
    if (!name[0]) return FALSE;
    int index = -1, k = 0;
    for (;; ++k) {
        wchar_t folder[MAX_PATH], ini[MAX_PATH], there[256];
        if (!GetTotalDesignFolder(k, folder)) break;
        Join(folder, L"name.ini", ini);
        ReadSchemeName(ini, there);
        if (!there[0]) break;
        if (index < 0 && wcscmp(there, name) == 0) index = k;
    }
    if (pnIndex) *pnIndex = index;
    if (pnCount) *pnCount = k;
    return TRUE;
}

int InstallTotalDesignFile(HWND owner, const wchar_t *path)
{
    int index = -1, count = 0;
    if (!g.bDataWritable || !IsTotalDesignFile(path) || !GetTotalDesignIndex(path, &index, &count)) return 0;
    if (index >= 0) return SelectTotalDesign(index), 1;
    if (IsRestrictedUser()) {
        ShowErrorMessage(owner, 1622);
        return 0;
    }
    // A total design cut short would unpack members it no longer holds: like a file that
    // does not load, it is no pack.
    if (!IsWholeLibraryFile(path)) return 0;
    wchar_t root[MAX_PATH], folder[MAX_PATH];
    _snwprintf(root, MAX_PATH - 1, L"%ls\\DEFDESIGN", g.szInstallDir);
    root[MAX_PATH - 1] = 0;
    if (CheckFileExistence(root) != 2) CreateDir(root);
    if (!GetTotalDesignFolder(count, folder) || (CheckFileExistence(folder) != 2 && !CreateDir(folder))) {
        ShowErrorMessage(owner, 1609);
        return 0;
    }
    HMODULE pack = LoadDesignPackFile(path);
    if (!pack) return 0;
    HINSTANCE res = reinterpret_cast<HINSTANCE>(pack);
    bool ok = true;
    for (const TOTAL_MEMBER &m : kMembers) {
        // The bookend comes as a picture, or else as an animated bookend.
        const TOTAL_MEMBER &use = m.resource == kBookendBmp && !FindResourceW(res, m.resource, RT_RCDATA) ? kBookendAbk : m;
        wchar_t file[MAX_PATH];
        Join(folder, use.file, file);
        if (!SaveRawResData(res, use.resource, file)) {
            ok = false;
            break;
        }
    }
    FreeDesignPack(pack);
    if (!ok) {
        DeleteAllFilesUnderDir(folder);
        ShowErrorMessage(owner, 1609);
        return 0;
    }
    SelectTotalDesign(count);
    return 1;
}

BOOL EnumTotalDesigns(int *pnCount, TOTAL_DESIGN_ENTRY **ppList)
{
    *pnCount = 0;
    *ppList = nullptr;
    for (int k = 0;; ++k) {
        wchar_t folder[MAX_PATH];
        if (!GetTotalDesignFolder(k, folder) || !FolderHasTotalDesign(folder)) break;
        void *grown = ReAllocPtr(*ppList, sizeof(TOTAL_DESIGN_ENTRY) * size_t(k + 1));
        if (!grown) break;
        *ppList = static_cast<TOTAL_DESIGN_ENTRY *>(grown);
        TOTAL_DESIGN_ENTRY &e = (*ppList)[k];
        wcscpy(e.szDir, folder);
        wchar_t ini[MAX_PATH];
        Join(folder, L"name.ini", ini);
        GetPrivateProfileStringW(L"scheme", L"name", L"no name", e.szName, 256, ini);
        *pnCount = k + 1;
    }
    return *pnCount > 0;
}

BOOL GetCurrentTotalDesign(int *pnNumber)
{
    int number = -1;
    for (DESIGN_KIND kind : kTotalKinds) {
        wchar_t path[MAX_PATH];
        if (!ResolveDesignFile(kind, path)) return FALSE;
        const int n = DesignNumberOf(path);
        if (n < 0 || (number >= 0 && n != number)) return FALSE;
        number = n;
    }
    if (pnNumber) *pnNumber = number;
    return number >= 0;
}

BOOL SelectTotalDesign(int n)
{
    wchar_t folder[MAX_PATH], file[MAX_PATH];
    if (!GetTotalDesignFolder(n, folder)) return FALSE;
    Join(folder, L"bookend.bmp", file);
    if (CheckFileExistence(file) != 1) Join(folder, L"bookend.abk", file);
    SelectBookendFile(file);
    Join(folder, L"RESBKS.GPT", file);
    SelectBookshelfDesignFile(file);
    if (g.hwndMain && IsWindow(g.hwndMain)) InvalidateRect(g.hwndMain, nullptr, FALSE);
    Join(folder, L"RESABM.GPT", file);
    SelectAlbumDesignFile(file);
    ABM_WND *albums = static_cast<ABM_WND *>(g.lpAbm);
    for (int i = 0; albums && i < g.nAbm; ++i) {
        if (albums[i].hWnd) InvalidateRect(albums[i].hWnd, nullptr, FALSE);
        InvalidateAbmButtons(&albums[i]);
    }
    Join(folder, L"RESMS.GPT", file);
    ChangeMsResourceFile(file);
    Join(folder, L"RESPC.GPT", file);
    SetPcResourceFile(file);
    Join(folder, L"RESWIZ.GPT", file);
    return SetWizardDesignFile(file);
}
