// Changes of "BOXPROF.DAT": the BOX ranges that follow album inserts, removals and moves, and
// the insertion and removal of BOX sections. Every write goes to the file first and into the
// read cache after it, which keeps it also where the file cannot be written.
#include <algorithm>
#include <cwchar>
#include <vector>

#include "main/startup/globals.h"
#include "main/startup/profile_writers.h"
#include "main/storage/box_profile.h"
#include "main/storage/box_profile_ranges.h"
#include "main/storage/storage_hooks.h"
#include "platform/Corvell/corvell.h"

namespace {

struct BoxValues {
    wchar_t szName[BOX_NAME_CHARS];
    int nFirst, nCount, nColor;
};

void SectionName(int n, wchar_t *out) { swprintf(out, 8, L"BOX%d", n); }

BoxValues ReadBox(const wchar_t *path, int n)
{
    BoxValues b = {};
    GetBoxName(path, n, b.szName);
    GetBoxAbmRange(path, n, &b.nFirst, &b.nCount);
    GetBoxColor(path, n, &b.nColor);
    return b;
}

void SetBoxProfInt(const wchar_t *section, const wchar_t *key, int value, const wchar_t *path)
{
    wchar_t v[16];
    swprintf(v, 16, L"%d", value);
    SetBoxProfString(section, key, v, path);
}

void WriteInt(const wchar_t *path, int n, const wchar_t *key, int value)
{
    wchar_t sec[8];
    SectionName(n, sec);
    SetBoxProfInt(sec, key, value, path);
}

// A whole section in the order a new section takes: NAME, ABMCNT, ABMFR, COLOR.
void WriteBox(const wchar_t *path, int n, const BoxValues &b)
{
    wchar_t sec[8];
    SectionName(n, sec);
    SetBoxProfString(sec, L"NAME", b.szName, path);
    SetBoxProfInt(sec, L"ABMCNT", b.nCount, path);
    SetBoxProfInt(sec, L"ABMFR", b.nFirst, path);
    SetBoxProfInt(sec, L"COLOR", b.nColor, path);
}

// The section as another bookshelf's file gets it, past the read cache of the open one.
void WriteBoxToFile(const wchar_t *path, int n, const BoxValues &b)
{
    wchar_t sec[8];
    SectionName(n, sec);
    SetProfileString(sec, L"NAME", b.szName, path);
    SetProfileInt(sec, L"ABMCNT", b.nCount, path);
    SetProfileInt(sec, L"ABMFR", b.nFirst, path);
    SetProfileInt(sec, L"COLOR", b.nColor, path);
}

void MoveOpenState(int from, int to)
{
    bool wasOpen = IsBoxOpen(from);
    CloseBoxOnShelf(from);
    CloseBoxOnShelf(to);
    if (wasOpen) OpenBoxOnShelf(to);
}

struct Ranges {
    std::vector<int> first, count;  // index = BOX number
    std::vector<bool> changed;
};

Ranges ReadRanges(const wchar_t *path, int n)
{
    Ranges r{std::vector<int>(n + 1), std::vector<int>(n + 1), std::vector<bool>(n + 1)};
    for (int k = 1; k <= n; ++k) GetBoxAbmRange(path, k, &r.first[k], &r.count[k]);
    return r;
}

void WriteRanges(const wchar_t *path, const Ranges &r)
{
    for (size_t k = 1; k < r.first.size(); ++k) {
        if (!r.changed[k]) continue;
        WriteInt(path, int(k), L"ABMCNT", r.count[k]);
        WriteInt(path, int(k), L"ABMFR", r.first[k]);
    }
}

} // namespace

BOOL GetBoxAbmCount(const wchar_t *path, int nBox, int *pnCount)
{
    int first = 0;
    return GetBoxAbmRange(path, nBox, &first, pnCount);
}

BOOL SetBoxName(const wchar_t *path, int nBox, const wchar_t *name)
{
    wchar_t sec[8];
    SectionName(nBox, sec);
    SetBoxProfString(sec, L"NAME", name, path);
    return TRUE;
}

BOOL SetBoxColor(const wchar_t *path, int nBox, int nColor)
{
    WriteInt(path, nBox, L"COLOR", nColor);
    return TRUE;
}

BOOL ExistFileNotDir(const wchar_t *path)
{
    DWORD a = GetFileAttributesW(path);
    return a != INVALID_FILE_ATTRIBUTES && !(a & FILE_ATTRIBUTE_DIRECTORY);
}

void UpdateBoxProfForRemove(int nAbm)
{
    wchar_t path[MAX_PATH];
    GetBoxProfPath(path, MAX_PATH);
    int n = GetBoxCount(path);
    if (n == 0) return;
    BOX_POS pos = {};
    FindBoxOfAlbum(path, nAbm, &pos);
    Ranges r = ReadRanges(path, n);
    if (pos.nBox) {
        --r.count[pos.nBox];
        r.changed[pos.nBox] = true;
    }
    for (int k = pos.nNext; k >= 1 && k <= n; ++k) {
        --r.first[k];
        r.changed[k] = true;
    }
    WriteRanges(path, r);
    RemoveEmptyBoxes(path);
}

BOOL UpdateBoxProfForInsert(const wchar_t *path, int nAbm, BOOL bJoin)
{
    int n = GetBoxCount(path);
    if (n == 0) return TRUE;
    BOX_POS pos = {};
    FindBoxOfAlbum(path, nAbm, &pos);
    Ranges r = ReadRanges(path, n);
    for (int k = pos.nBox ? pos.nBox : pos.nNext; k >= 1 && k <= n; ++k) {
        if (k == pos.nBox && bJoin) ++r.count[k];
        else ++r.first[k];
        r.changed[k] = true;
    }
    WriteRanges(path, r);
    return TRUE;
}

BOOL UpdateBoxProfForInsertIntoEmptyBox(const wchar_t *path, int nBox)
{
    const int n = GetBoxCount(path);
    if (nBox < 1 || nBox > n) return FALSE;
    Ranges r = ReadRanges(path, n);
    if (r.count[nBox] != 0) return FALSE;
    r.count[nBox] = 1;
    r.changed[nBox] = true;
    for (int k = nBox + 1; k <= n; ++k) {
        ++r.first[k];
        r.changed[k] = true;
    }
    WriteRanges(path, r);
    return TRUE;
}

BOOL UpdateBoxProfForMove(const wchar_t *path, int nFrom, int nTo, BOOL bJoin)
{
    int n = GetBoxCount(path);
    if (n == 0) return TRUE;
    BOX_POS a = {}, b = {};
    FindBoxOfAlbum(path, nFrom, &a);
    FindBoxOfAlbum(path, nTo, &b);
    if (!a.nBox && !b.nBox && a.nNext == b.nNext) return TRUE;
    Ranges r = ReadRanges(path, n);
    bool front = nFrom > nTo || (nFrom == 0 && nTo == 0);
    int from = front ? (b.nBox ? b.nBox : b.nNext) : (a.nBox ? a.nBox : a.nNext);
    int to = front ? (a.nBox ? a.nBox : a.nPrev) : (b.nBox ? b.nBox : b.nPrev);
    for (int k = from; k <= to && k >= 1 && k <= n; ++k) {
        r.changed[k] = true;
        if (front) {
            if (k == a.nBox) --r.count[k];
            if (k == b.nBox && bJoin) ++r.count[k];
            else ++r.first[k];
        } else {
            if (k == b.nBox && bJoin) ++r.count[k];
            if (k == a.nBox) --r.count[k];
            else --r.first[k];
        }
    }
    WriteRanges(path, r);
    return RemoveEmptyBoxes(path);
}

BOOL UpdateBoxProfForMoveList(const wchar_t *path, int *list, int count, int nTo, BOOL bJoin)
{
    if (!list || count <= 0) return TRUE;
    std::sort(list, list + count);
    int i = int(std::upper_bound(list, list + count, nTo) - list);
    // The albums before the target go in nearest first, then those after it.
    for (int j = i - 1; j >= 0; --j) UpdateBoxProfForMove(path, list[j], nTo, bJoin);
    for (int j = i; j < count; ++j) UpdateBoxProfForMove(path, list[j], nTo, bJoin);
    return TRUE;
}

BOOL RemoveBoxSection(const wchar_t *path, int nBox)
{
    int n = GetBoxCount(path);
    if (nBox < 1 || nBox > n) return FALSE;
    CloseBoxOnShelf(nBox);
    for (int k = nBox + 1; k <= n; ++k) {
        WriteBox(path, k - 1, ReadBox(path, k));
        MoveOpenState(k, k - 1);
    }
    wchar_t sec[8];
    SectionName(n, sec);
    SetBoxProfString(sec, nullptr, nullptr, path);
    CloseBoxOnShelf(n);
    SetBoxProfInt(L"COMMON", L"BOXCNT", n - 1, path);
    // A data folder that cannot be written keeps its file: the BOXes are gone only from view.
    if (n - 1 == 0 && g.bDataWritable) {
        DeleteFileW(path);
        InvalidateBoxCache();
    }
    // The pictures drawn for the last number are let go with it.
    ShelfBoxesLeft(n - 1);
    return TRUE;
}

BOOL RemoveEmptyBoxes(const wchar_t *path)
{
    for (int k = 1; k <= GetBoxCount(path);) {
        int count = 0;
        GetBoxAbmCount(path, k, &count);
        if (count == 0) RemoveBoxSection(path, k);
        else ++k;
    }
    ShelfBoxesLeft(GetBoxCount(path));
    return TRUE;
}

int InsertBox(const wchar_t *path, const wchar_t *name, int nFirst, int nColor, int nCount, BOOL bOpen)
{
    if (nFirst < 0 || nFirst > g.nAbm) return 0;
    int n = GetBoxCount(path);
    int at = n + 1;
    for (int k = 1; k <= n; ++k) {
        int first = 0, count = 0;
        GetBoxAbmRange(path, k, &first, &count);
        if (first > nFirst) {
            at = k;
            break;
        }
        if (nFirst <= first + count - 1) {
            at = k + 1;
            break;
        }
    }
    for (int k = n; k >= at; --k) {
        WriteBox(path, k + 1, ReadBox(path, k));
        MoveOpenState(k, k + 1);
    }
    BoxValues b = {};
    wcsncpy(b.szName, name ? name : L"", BOX_NAME_CHARS - 1);
    b.nFirst = nFirst;
    b.nCount = nCount;
    b.nColor = nColor;
    WriteBox(path, at, b);
    CloseBoxOnShelf(at);
    SetBoxProfInt(L"COMMON", L"BOXCNT", n + 1, path);
    if (bOpen) OpenBoxOnShelf(at);
    return at;
}

BOOL WriteBoxProfEntries(const BOX_INFO *info, int count, const wchar_t *folder, int nFirstAbm)
{
    if (!info || count <= 0) return FALSE;
    wchar_t path[MAX_PATH];
    swprintf(path, MAX_PATH, L"%ls\\BOXPROF.DAT", folder);
    int e = int(GetPrivateProfileIntW(L"COMMON", L"BOXCNT", 0, path));
    if (e <= 0) {
        e = 0;
        wchar_t exe[MAX_PATH] = {}, ver[32] = L"0.0";
        DWORD ms = 0, ls = 0;
        GetModuleFileNameW(nullptr, exe, MAX_PATH);
        if (GetProgramVersion(exe, &ms, &ls)) swprintf(ver, 32, L"%d.%d", int(HIWORD(ms)), int(LOWORD(ms)));
        SetProfileString(L"VERSION", L"VER", ver, path);
    }
    for (int i = 0; i < count; ++i) {
        BoxValues b = {};
        wcsncpy(b.szName, info[i].szName, BOX_NAME_CHARS - 1);
        b.nCount = info[i].nCount;
        b.nFirst = nFirstAbm + info[i].nFirst;
        b.nColor = info[i].nColor;
        WriteBoxToFile(path, e + i + 1, b);
    }
    SetProfileInt(L"COMMON", L"BOXCNT", e + count, path);
    InvalidateBoxCache();
    return TRUE;
}
