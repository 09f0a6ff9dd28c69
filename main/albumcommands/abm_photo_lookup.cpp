// Albums looked up by a photo's classification.
#include "main/albumcommands/abm_photo_lookup.h"
#include "main/startup/globals.h"
#include "main/storage/abm_paths.h"
#include "main/storage/abm_wnd.h"
#include "shared/photo_inf.h"

namespace {


// Albums are searched in list order and the first match wins, either by the fixed title of the
// unsorted album or by the five classification values read from a photo. The photo search compares
// each value with the album's own ini file.
ABM_WND *AlbumAt(int i) { return static_cast<ABM_WND *>(g.lpAbm) + i; }

} // namespace

// The title is compared exactly, so a renamed album no longer counts. A null album gives false.
BOOL IsUnsortedAlbum(const ABM_WND *abm_w) { return abm_w && !wcscmp(abm_w->szName, kUnsortedAlbumTitle); }

int FindUnsortedAlbum()
{
    for (int i = 0; g.lpAbm && i < g.nAbm; ++i)
        if (IsUnsortedAlbum(AlbumAt(i))) return i;
    return -1;
}

int FindAlbumByPhotoInf(const wchar_t *path, PHOTO_INF *inf)
{
    const LUMETRA_PROC reader = path && inf ? BlackboardReader() : nullptr;
    if (!reader) return -1;
    *inf = PHOTO_INF{};
    if (!reader(path, inf)) return -1;
    const wchar_t *items[5] = {inf->写真_大分類, inf->写真区分, inf->工種, inf->種別, inf->細別};
    bool any = false;
    for (const wchar_t *t : items) any = any || t[0];
    // A missing ini key reads as empty text. Without this test, a photo with five empty values
    // would match the first album that has no classification.
    if (!any) return -1;
    for (int i = 0; g.lpAbm && i < g.nAbm; ++i) {
        wchar_t ini[MAX_PATH] = ABM_KPHOTOINF_INI;
        if (!GetAbmFilePath(AlbumAt(i), ini)) continue;
        bool same = true;
        // Stops at the first value that differs.
        for (int k = 0; same && k < 5; ++k) {
            wchar_t key[4], v[256];
            wsprintfW(key, L"%d", k);
            GetPrivateProfileStringW(L"ALBUMXML", key, L"", v, 256, ini);
            same = !wcscmp(v, items[k]);
        }
        if (same) return i;
    }
    return -1;
}
