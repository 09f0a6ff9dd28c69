// The BOX profile of the open bookshelf: the values of "BOXPROF.DAT" read once into a cache that
// is read again when the file changes, the lookup of an album's BOX and the open BOX list.
#include "main/storage/box_profile.h"
#include "main/storage/box_profile_ranges.h"
#include "main/startup/globals.h"
#include "main/storage/bookshelf_view.h"
#include "main/storage/storage_hooks.h"
#include "main/startup/profile_writers.h"
#include <cwchar>
#include <cwctype>

namespace {

struct BOX_ENTRY {
    wchar_t szName[BOX_NAME_CHARS];
    int nFirst, nCount, nColor;
};

// The whole file as last read; reread when its path, size or write time differ.
struct BOX_CACHE {
    wchar_t szPath[MAX_PATH];
    FILETIME ftWrite;
    DWORD cbFile;
    int bValid;
    int bUnsaved;  // holds values the file could not take
    int nCount;
    BOX_ENTRY box[BOX_MAX_COUNT + 1];  // index = BOX number
};
BOX_CACHE s_cache;

int s_open[BOX_MAX_COUNT + 1];
int s_nOpen;
int s_nHeld;
unsigned s_nGeneration;

void SectionName(int n, wchar_t *out) { swprintf(out, 8, L"BOX%d", n); }

const BOX_CACHE &Load(const wchar_t *path)
{
    if (s_nHeld && s_cache.bValid && !_wcsicmp(s_cache.szPath, path)) return s_cache;
    WIN32_FILE_ATTRIBUTE_DATA fa = {};
    BOOL exists = GetFileAttributesExW(path, GetFileExInfoStandard, &fa) && !(fa.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY);
    if (s_cache.bValid && !_wcsicmp(s_cache.szPath, path) &&
        (exists ? s_cache.cbFile == fa.nFileSizeLow && CompareFileTime(&s_cache.ftWrite, &fa.ftLastWriteTime) == 0
                : s_cache.cbFile == DWORD(-1)))
        return s_cache;
    s_cache = BOX_CACHE{};
    ++s_nGeneration;
    wcsncpy(s_cache.szPath, path, MAX_PATH - 1);
    s_cache.bValid = 1;
    s_cache.cbFile = exists ? fa.nFileSizeLow : DWORD(-1);
    s_cache.ftWrite = fa.ftLastWriteTime;
    if (!exists) return s_cache;
    int n = int(GetPrivateProfileIntW(L"COMMON", L"BOXCNT", 0, path));
    if (n < 0) n = 0;
    if (n > BOX_MAX_COUNT) n = BOX_MAX_COUNT;
    s_cache.nCount = n;
    for (int k = 1; k <= n; ++k) {
        wchar_t sec[8];
        SectionName(k, sec);
        BOX_ENTRY &b = s_cache.box[k];
        GetPrivateProfileStringW(sec, L"NAME", L"", b.szName, BOX_NAME_CHARS, path);
        b.nFirst = int(GetPrivateProfileIntW(sec, L"ABMFR", 0, path));
        b.nCount = int(GetPrivateProfileIntW(sec, L"ABMCNT", 0, path));
        b.nColor = int(GetPrivateProfileIntW(sec, L"COLOR", 0, path));
    }
    return s_cache;
}

} // namespace

BOOL SetBoxProfString(const wchar_t *section, const wchar_t *key, const wchar_t *value, const wchar_t *path)
{
    // A write that reached the file has it read again at the next lookup, with whatever else
    // changed there. One that did not (a data folder that cannot be written) changes the
    // values kept from the unchanged file, so that the shelf shows the BOXes as they now are.
    if (SetProfileString(section, key, value, path)) {
        s_cache.bUnsaved = 0;
        InvalidateBoxCache();
        ++s_nGeneration;
        return TRUE;
    }
    Load(path);
    s_cache.bUnsaved = 1;
    ++s_nGeneration;
    if (!section) return FALSE;
    if (!_wcsicmp(section, L"COMMON")) {
        if (key && !_wcsicmp(key, L"BOXCNT")) {
            int n = value ? _wtoi(value) : 0;
            s_cache.nCount = n < 0 ? 0 : n > BOX_MAX_COUNT ? BOX_MAX_COUNT : n;
        }
        return FALSE;
    }
    if (_wcsnicmp(section, L"BOX", 3) || !iswdigit(section[3])) return FALSE;
    const int n = _wtoi(section + 3);
    if (n < 1 || n > BOX_MAX_COUNT) return FALSE;
    BOX_ENTRY &b = s_cache.box[n];
    if (!key) {
        b = BOX_ENTRY{};  // the section deleted
    } else if (!_wcsicmp(key, L"NAME")) {
        wcsncpy(b.szName, value ? value : L"", BOX_NAME_CHARS - 1);
        b.szName[BOX_NAME_CHARS - 1] = 0;
    } else {
        const int v = value ? _wtoi(value) : 0;
        if (!_wcsicmp(key, L"ABMFR")) b.nFirst = v;
        else if (!_wcsicmp(key, L"ABMCNT")) b.nCount = v;
        else if (!_wcsicmp(key, L"COLOR")) b.nColor = v;
    }
    return FALSE;
}

BoxProfileHold::BoxProfileHold(const wchar_t *path)
{
    if (!s_nHeld && path && path[0]) Load(path);
    ++s_nHeld;
}
BoxProfileHold::~BoxProfileHold() { --s_nHeld; }

// Values kept only here stay while the file is as it was: reading it again would put the BOXes
// back on albums that moved or went.
void InvalidateBoxCache()
{
    if (!s_cache.bUnsaved) s_cache.bValid = 0;
}

struct BoxCacheCopy::Values : BOX_CACHE {};

BoxCacheCopy::BoxCacheCopy() : values_(new Values)
{
    static_cast<BOX_CACHE &>(*values_) = s_cache;
}
BoxCacheCopy::~BoxCacheCopy() = default;

void BoxCacheCopy::Restore() const
{
    s_cache = *values_;
    ++s_nGeneration;
}

unsigned GetBoxProfileGeneration() { return s_nGeneration; }

void ResetBoxCache()
{
    s_cache = BOX_CACHE{};
    ++s_nGeneration;
    CloseAllBoxesOnShelf();
}

BOOL GetBoxProfPath(wchar_t *out, int chars)
{
    swprintf(out, size_t(chars), L"%ls\\BOXPROF.DAT", g.bks.szDataDir);
    return TRUE;
}

BOOL ReadBoxCount(const wchar_t *path, int *pnCount)
{
    *pnCount = Load(path).nCount;
    return TRUE;
}

int GetBoxCount(const wchar_t *path) { return Load(path).nCount; }

BOOL GetBoxAbmRange(const wchar_t *path, int nBox, int *pnFirst, int *pnCount)
{
    const BOX_CACHE &c = Load(path);
    bool in = nBox >= 1 && nBox <= c.nCount;
    *pnFirst = in ? c.box[nBox].nFirst : 0;
    *pnCount = in ? c.box[nBox].nCount : 0;
    return TRUE;
}

BOOL GetBoxName(const wchar_t *path, int nBox, wchar_t *out)
{
    const BOX_CACHE &c = Load(path);
    out[0] = 0;
    if (nBox >= 1 && nBox <= c.nCount) wcscpy(out, c.box[nBox].szName);
    return TRUE;
}

BOOL GetBoxColor(const wchar_t *path, int nBox, int *pnColor)
{
    const BOX_CACHE &c = Load(path);
    if (nBox < 1 || nBox > c.nCount) return FALSE;
    *pnColor = c.box[nBox].nColor;
    return TRUE;
}

// The answer of a walk from BOX 1: BOXes are ascending and disjoint.
BOOL FindBoxOfAlbum(const wchar_t *path, int nAbm, BOX_POS *pos)
{
    const BOX_CACHE &c = Load(path);
    if (c.nCount == 0) return FALSE;
    BOX_POS r = {};
    r.nNext = c.nCount + 1;
    r.nPrev = c.nCount;
    for (int k = 1; k <= c.nCount; ++k) {
        const BOX_ENTRY &b = c.box[k];
        if (nAbm < b.nFirst) {
            r.nNext = k;
            r.nPrev = k - 1;
            break;
        }
        if (nAbm <= b.nFirst + b.nCount - 1) {
            r.nBox = k;
            r.nNext = k + 1;
            r.nPrev = k - 1;
            r.nPos = nAbm - b.nFirst + 1;
            r.bFirst = r.nPos == 1;
            r.bLast = r.nPos == b.nCount;
            break;
        }
    }
    *pos = r;
    return r.nBox != 0;
}

BOOL IsBoxOpen(int nBox)
{
    for (int i = 0; i < s_nOpen; ++i)
        if (s_open[i] == nBox) return TRUE;
    return FALSE;
}

// An open BOX shows its albums, a closed one stands as one box: either way the shelf's
// scroll range follows, and a position beyond the range of a closed BOX comes back to it.
void OpenBoxOnShelf(int nBox)
{
    if (nBox >= 1 && !IsBoxOpen(nBox) && s_nOpen < BOX_MAX_COUNT + 1) s_open[s_nOpen++] = nBox;
    ShelfScrollMax();
}

void CloseBoxOnShelf(int nBox)
{
    for (int i = 0; i < s_nOpen; ++i)
        if (s_open[i] == nBox) {
            for (int j = i + 1; j < s_nOpen; ++j) s_open[j - 1] = s_open[j];
            --s_nOpen;
            break;
        }
    ClampShelfScrollPos(ShelfScrollMax());
}

void CloseAllBoxesOnShelf() { s_nOpen = 0; }
