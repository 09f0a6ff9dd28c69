#include "main/albumcommands/abm_settings_apply.h"
#include "main/design/cover_catalog.h"
#include "main/design/album_covers.h"
#include "main/design/bookmarks.h"
#include "main/storage/abm_paths.h"
#include "main/startup/globals.h"
#include "main/startup/message_boxes.h"
#include "main/startup/profile_writers.h"
#include "main/albumwindow/album_bks_services.h"
#include "main/albumwindow/album_view.h"
#include "platform/Corvell/corvell.h"
#include <string>

BKCVR_CATALOG *g_lpCoverCatalog;

namespace {

constexpr int kBgmMax = 1024;
constexpr wchar_t kSeiriSection[] = L"ALBUMXML";

bool GrowBgm(ABM_SETTING_STATE *st)
{
    void *p = ReAllocPtr(st->lpBgm, size_t(st->nBgm + 1) * sizeof *st->lpBgm);
    if (!p) return false;
    st->lpBgm = static_cast<wchar_t(*)[MAX_PATH]>(p);
    return true;
}

std::wstring ShortOf(const wchar_t *path)
{
    wchar_t s[MAX_PATH];
    if (!GetShortPath(path, s)) lstrcpynW(s, path, MAX_PATH);
    return s;
}

bool SameText(const std::wstring &a, const std::wstring &b) { return _wcsicmp(a.c_str(), b.c_str()) == 0; }

bool StartsWithNoCase(const std::wstring &s, const std::wstring &prefix)
{
    return s.size() >= prefix.size() && _wcsnicmp(s.c_str(), prefix.c_str(), prefix.size()) == 0;
}

} // namespace

void FreeAbmBgmList(ABM_SETTING_STATE *st)
{
    FreePtr(reinterpret_cast<void **>(&st->lpBgm));
    st->nBgm = 0;
}

void ReadAbmBgmList(const ABM_WND *abm_w, ABM_SETTING_STATE *st)
{
    FreeAbmBgmList(st);
    wchar_t path[MAX_PATH];
    for (int i = 0; i < kBgmMax && GetAbmPageBgm(abm_w, path, i); ++i) {
        if (!GrowBgm(st)) break;
        lstrcpynW(st->lpBgm[st->nBgm++], path, MAX_PATH);
    }
}

void ApplyAbmBgmList(HWND owner, ABM_WND *abm_w, ABM_SETTING_STATE *st)
{
    wchar_t dir[MAX_PATH];
    if (!GetAbmBgmDir(abm_w, dir)) {
        FreeAbmBgmList(st);
        return;
    }
    if (st->nBgm == 0) {
        if (CheckFileExistence(dir) == 2) DeleteAllFilesUnderDir(dir);
        FreeAbmBgmList(st);
        return;
    }
    if (CheckFileExistence(dir) != 2 && !CreateDirectoryW(dir, nullptr)) {
        FreeAbmBgmList(st);
        return;
    }
    std::wstring shortDir = ShortOf(dir);
    // Entries from outside the folder are copied in first; a failed copy leaves the folder and
    // "BGM.DAT" as they were.
    for (int i = 0; i < st->nBgm; ++i) {
        if (StartsWithNoCase(ShortOf(st->lpBgm[i]), shortDir + L"\\")) continue;
        wchar_t to[MAX_PATH];
        lstrcpynW(to, dir, MAX_PATH);
        if (!CatPath(to, GetFileName(st->lpBgm[i])) || !GetUniqueFileName(to) ||
            !CopyFileW(st->lpBgm[i], to, TRUE)) {
            ShowErrorMessage(owner, 1609);
            FreeAbmBgmList(st);
            return;
        }
        SetFileAttributesW(to, FILE_ATTRIBUTE_NORMAL);
        lstrcpynW(st->lpBgm[i], to, MAX_PATH);
    }
    // Files of the folder the list no longer names go.
    WIN32_FIND_DATAW fd;
    HANDLE h = FindFirstFileW((std::wstring(dir) + L"\\*").c_str(), &fd);
    if (h != INVALID_HANDLE_VALUE) {
        do {
            if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
            if (!_wcsicmp(fd.cFileName, ABM_BGM_DAT)) continue;
            std::wstring file = std::wstring(dir) + L"\\" + fd.cFileName, shortFile = ShortOf(file.c_str());
            bool named = false;
            for (int i = 0; i < st->nBgm && !named; ++i) named = SameText(ShortOf(st->lpBgm[i]), shortFile);
            if (!named) {
                SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_NORMAL);
                DeleteFileW(file.c_str());
            }
        } while (FindNextFileW(h, &fd));
        FindClose(h);
    }
    int n = 0;
    for (int i = 0; i < st->nBgm; ++i)
        if (CheckFileExistence(st->lpBgm[i]) == 1) {
            if (n != i) lstrcpynW(st->lpBgm[n], st->lpBgm[i], MAX_PATH);
            ++n;
        }
    int written = 0;
    while (written < n && SetAbmPageBgm(abm_w, st->lpBgm[written], written)) ++written;
    // The keys from the first unwritten one up to 1023 (or the list length) go; only those
    // the file holds are touched.
    const int last = n > kBgmMax - 1 ? n : kBgmMax - 1;
    wchar_t dat[MAX_PATH];
    lstrcpynW(dat, dir, MAX_PATH);
    if (CatPath(dat, ABM_BGM_DAT) && CheckFileExistence(dat) == 1) {
        static wchar_t keys[32768];
        DWORD got = GetPrivateProfileStringW(L"BGM", nullptr, L"", keys, ARRAYSIZE(keys), dat);
        for (const wchar_t *k = keys; got && *k; k += wcslen(k) + 1) {
            wchar_t *end = nullptr;
            long v = wcstol(k, &end, 10);
            if (end && !*end && v >= written && v <= last) SetAbmPageBgm(abm_w, nullptr, int(v));
        }
    }
    // The music starts again from the first entry of the new list.
    if (ABM_VIEW *v = GetAbmView(abm_w)) v->nBgmIndex = 0;
    FreeAbmBgmList(st);
}

void TrimSeiriValue(wchar_t *text)
{
    auto space = [](wchar_t c) { return c == L' ' || c == 0x3000; };
    size_t n = wcslen(text), b = 0;
    while (b < n && space(text[b])) ++b;
    while (n > b && space(text[n - 1])) --n;
    if (b) memmove(text, text + b, (n - b) * sizeof(wchar_t));
    text[n - b] = 0;
}

void ReadAbmSeiriValues(const ABM_WND *abm_w, ABM_SETTING_STATE *st)
{
    wchar_t ini[MAX_PATH] = ABM_KPHOTOINF_INI;
    const bool have = GetAbmFilePath(abm_w, ini) != 0;
    for (int i = 0; i < ABM_SEIRI_VALUES; ++i) {
        st->szSeiri[i][0] = 0;
        if (!have) continue;
        wchar_t key[4];
        swprintf(key, 4, L"%d", i);
        GetPrivateProfileStringW(kSeiriSection, key, L"", st->szSeiri[i], 260, ini);
        st->szSeiri[i][259] = 0;
        TrimSeiriValue(st->szSeiri[i]);
    }
}

void WriteAbmSeiriValues(const ABM_WND *abm_w, ABM_SETTING_STATE *st)
{
    wchar_t ini[MAX_PATH] = ABM_KPHOTOINF_INI;
    if (!GetAbmFilePath(abm_w, ini)) return;
    for (int i = 0; i < ABM_SEIRI_VALUES; ++i) {
        TrimSeiriValue(st->szSeiri[i]);
        wchar_t key[4];
        swprintf(key, 4, L"%d", i);
        SetProfileString(kSeiriSection, key, st->szSeiri[i], ini);
    }
}

void CopyWorkDisplaySettings(HWND owner, ABM_WND *a, const ABM_WND *w, int bCreating)
{
    a->HideSldr = w->HideSldr;
    a->HideCurl = w->HideCurl;
    a->YokoTitle = w->YokoTitle;
    a->AbmBkTtlF = w->AbmBkTtlF;
    a->Play1Snd = w->Play1Snd;
    a->ndbktn = w->ndbktn;
    a->ndselr = w->ndselr;
    a->ftc = w->ftc;
    a->tc = w->tc;
    a->ndbktxt = w->ndbktxt;
    a->ndtai = w->ndtai;
    a->stdwdt = w->stdwdt;
    a->hidekm = w->hidekm;
    a->hidelam = w->hidelam;
    a->hidelm = w->hidelm;
    a->jpegq = w->jpegq;
    a->j2kq = w->j2kq;
    a->Opening = w->Opening;
    if (a->TagDisp != w->TagDisp) {
        // A new display style orders the bookmarks again from the frames.
        a->TagDisp = w->TagDisp;
        ClearBookmarkOrder(a);
        RefreshBookmarks(a);
    }
    if (a->PgngOrdr != w->PgngOrdr) {
        a->PgngOrdr = w->PgngOrdr;
        a->bSpineRedraw = 1;
        if (a->hWnd) InvalidateRect(a->hWnd, nullptr, TRUE);
    }
    a->HidePgNum = w->HidePgNum;
    a->FixThumb = w->FixThumb;
    a->DspIco = w->DspIco;
    a->bBgmOnOpen = w->bBgmOnOpen;
    if (bCreating) a->XmlView = w->XmlView;
    if (wcscmp(a->szName, w->szName)) lstrcpynW(a->szName, w->szName, ARRAYSIZE(a->szName));
    if (a->AbmSfc != w->AbmSfc) a->AbmSfc = w->AbmSfc;
    if (bCreating) a->nLayout = w->nLayout;
    if (a->ThumbType != w->ThumbType) {
        a->ThumbType = w->ThumbType;
        if (a->lpFrame) RebuildThumbs(a, -1);
    }
    (void)owner;
}

int GetCoverChoice(const ABM_SETTING_STATE *st, const BKCVR_CATALOG *cat, int *pnBuiltin, wchar_t *frontCover)
{
    *pnBuiltin = -1;
    frontCover[0] = 0;
    if (!st->bCoverChange || !cat) return 0;
    const int sel = cat->nSelected < 0 ? 0 : cat->nSelected;
    if (cat->lpEntry && sel < cat->nEntries && cat->lpEntry[sel].bMarked) return 0;
    if (sel < BUILTIN_COVER_COUNT) {
        *pnBuiltin = sel;
        return 1;
    }
    if (!cat->lpEntry || sel >= cat->nEntries) return 0;
    lstrcpynW(frontCover, cat->lpEntry[sel].szPath, MAX_PATH);
    return 1;
}

void ApplyCoverChoice(ABM_WND *abm_w, int nBuiltin, const wchar_t *frontCover)
{
    if (nBuiltin >= 0)
        ResetAlbumCover(abm_w, nBuiltin);
    else if (frontCover[0] && CheckFileExistence(frontCover) == 1)
        SetAlbumCoverFromCatalog(abm_w, frontCover);
}

void AllocCoverCatalog()
{
    FreeCoverCatalog();
    g_lpCoverCatalog = static_cast<BKCVR_CATALOG *>(AllocPtr(sizeof(BKCVR_CATALOG)));
}

void FreeCoverCatalog()
{
    if (!g_lpCoverCatalog) return;
    if (g_lpCoverCatalog->hWnd && IsWindow(g_lpCoverCatalog->hWnd)) DestroyWindow(g_lpCoverCatalog->hWnd);
    for (int i = 0; g_lpCoverCatalog->lpEntry && i < g_lpCoverCatalog->nEntries; ++i)
        FreePtr(&g_lpCoverCatalog->lpEntry[i].lpThumb);
    FreePtr(reinterpret_cast<void **>(&g_lpCoverCatalog->lpEntry));
    FreePtr(reinterpret_cast<void **>(&g_lpCoverCatalog));
}
