// Finding, recognising, installing and cutting command-sheet design packs.
#include "main/menus/design_pack.h"
#include "main/menus/menu_sheet_buttons.h"
#include "main/startup/design_files.h"
#include "main/startup/globals.h"
#include "main/startup/message_boxes.h"
#include "main/startup/profile_writers.h"
#include "platform/Corvell/corvell.h"
#include "shared/le_bytes.h"
#include <cstdio>
#include <vector>

namespace {

HBITMAP s_full[SHEET_BUTTON_COUNT], s_small[SHEET_BUTTON_COUNT];
wchar_t s_tip[SHEET_BUTTON_COUNT][64];

bool HasGptExtension(const wchar_t *path)
{
    const wchar_t *dot = wcsrchr(path, L'.');
    return dot && !_wcsicmp(dot, L".gpt");
}

bool FileExists(const wchar_t *path) { return CheckFileExistence(path) == 1; }

// A stored choice names a file below the install folder: a relative path without "..".
bool IsConfinedName(const wchar_t *name)
{
    if (!name[0] || name[0] == L'\\' || name[0] == L'/' || wcschr(name, L':')) return false;
    for (const wchar_t *p = name; *p;) {
        const wchar_t *end = p;
        while (*end && *end != L'\\' && *end != L'/') end++;
        if (end - p == 2 && p[0] == L'.' && p[1] == L'.') return false;
        p = *end ? end + 1 : end;
    }
    return true;
}

} // namespace

BOOL IsMsResourceFile(const wchar_t *path)
{
    if (!path || !HasGptExtension(path)) return FALSE;
    static const char *const kMarker[] = {"MsResourceMarkerProc"};
    return FileExportsAnyOf(path, kMarker, 1);
}

BOOL GetMsResourceFile(wchar_t *out)
{
    out[0] = 0;
    wchar_t name[MAX_PATH] = L"", candidate[MAX_PATH] = L"";
    GetPrivateProfileStringW(L"common", L"msres", L"", name, MAX_PATH, g.szBksProf);
    if (name[0] && IsConfinedName(name)) swprintf(candidate, MAX_PATH, L"%ls\\%ls", g.szInstallDir, name);
    if (!candidate[0] || !FileExists(candidate)) {
        wchar_t folder[MAX_PATH];
        swprintf(folder, MAX_PATH, L"%ls\\DEFDESIGN\\0", g.szInstallDir);
        if (!FindFirstFileIn(folder, L"RESMS*.*", candidate)) candidate[0] = 0;
    }
    if (!candidate[0] || !FileExists(candidate)) {
        swprintf(candidate, MAX_PATH, L"%ls\\RESMS.GPT", g.szInstallDir);
        if (!FileExists(candidate) && !FindFirstFileIn(g.szInstallDir, L"resms*.gpt", candidate)) return FALSE;
        SetProfileString(L"common", L"msres", wcsrchr(candidate, L'\\') + 1, g.szBksProf);
    }
    wcscpy_s(out, MAX_PATH, candidate);
    return TRUE;
}

HMODULE LoadMsResourceFile()
{
    wchar_t path[MAX_PATH];
    if (!GetMsResourceFile(path)) return nullptr;
    return LoadLibraryExW(path, nullptr, LOAD_LIBRARY_AS_DATAFILE);
}

void FreeMsResource(HMODULE pack)
{
    if (pack) FreeLibrary(pack);
}

void SaveMsResourceName(const wchar_t *path)
{
    size_t n = wcslen(g.szInstallDir);
    if (wcslen(path) > n + 1 && !_wcsnicmp(path, g.szInstallDir, n))
        SetProfileString(L"common", L"msres", path + n + 1, g.szBksProf);
}

int ChangeMsResourceFile(const wchar_t *path)
{
    if (!IsMsResourceFile(path)) return 0;
    SaveMsResourceName(path);
    FreeMenuSheetIcons();
    return LoadMenuSheetIcons();
}

BOOL FindInstalledMsResource(const wchar_t *path, wchar_t *out)
{
    wchar_t spec[MAX_PATH];
    swprintf(spec, MAX_PATH, L"%ls\\resms*.gpt", g.szInstallDir);
    WIN32_FIND_DATAW fd;
    HANDLE h = FindFirstFileW(spec, &fd);
    if (h == INVALID_HANDLE_VALUE) return FALSE;
    BOOL found = FALSE;
    do {
        swprintf(out, MAX_PATH, L"%ls\\%ls", g.szInstallDir, fd.cFileName);
        if (EqualFile(out, path)) found = TRUE;
    } while (!found && FindNextFileW(h, &fd));
    FindClose(h);
    if (!found) out[0] = 0;
    return found;
}

void InstallMsResourceFile(const wchar_t *path)
{
    wchar_t installed[MAX_PATH];
    if (!g.bDataWritable || !IsMsResourceFile(path) || FindInstalledMsResource(path, installed)) return;
    if (IsRestrictedUser()) {
        ShowErrorMessage(GetFocus(), 1622);
        return;
    }
    wchar_t target[MAX_PATH];
    swprintf(target, MAX_PATH, L"%ls\\RESMS.GPT", g.szInstallDir);
    GetUniqueFileName(target);
    if (!CopyFileW(path, target, FALSE)) return;
    ChangeMsResourceFile(target);
    ShowInformation(GetFocus(), 1206);
}

int LoadMenuSheetIcons()
{
    HMODULE pack = LoadMsResourceFile();
    if (!pack) return 0;
    HBITMAP strip = GetBitmapFromRawDataRes(reinterpret_cast<HINSTANCE>(pack), L"MSICONS");
    FreeMsResource(pack);
    if (!strip) return 0;
    BITMAP bm = {};
    GetObjectW(strip, sizeof bm, &bm);
    int cells = bm.bmHeight >= 2 ? bm.bmWidth / (bm.bmHeight / 2) : 0;
    int s = g.set.siconw > 0 ? g.set.siconw : 32;
    HDC screen = GetDC(nullptr);
    HDC src = CreateCompatibleDC(screen), dst = CreateCompatibleDC(screen);
    HGDIOBJ oldSrc = SelectObject(src, strip);
    int index = 0;
    for (int group = 1; group <= SHEET_GROUPS + 1; group++) {
        int n = group <= SHEET_GROUPS ? kSheetGroupSize[group - 1] : 1;
        for (int order = 0; order < n; order++, index++) {
            int cell = group <= SHEET_GROUPS ? SheetButtonIcon(group, order) : SheetButtonIcon(0, 0);
            UINT textId = group == 1 ? 3000 : group == 2 ? 3030 : group == 3 ? 3060 : 3090;
            wcscpy_s(s_tip[index], LoadMyString(g.hInst, textId + (group <= SHEET_GROUPS ? UINT(order) : 0)));
            if (cell >= cells) continue;
            s_full[index] = CreateCompatibleBitmap(screen, 64, 128);
            HGDIOBJ old = SelectObject(dst, s_full[index]);
            BitBlt(dst, 0, 0, 64, 128, src, 64 * cell, 0, SRCCOPY);
            if (group <= SHEET_GROUPS) {
                s_small[index] = CreateCompatibleBitmap(screen, s, s);
                SelectObject(dst, s_small[index]);
                SetStretchBltMode(dst, HALFTONE);
                StretchBlt(dst, 0, 0, s, s, src, 64 * cell, 0, 64, 64, SRCCOPY);
            }
            SelectObject(dst, old);
        }
    }
    SelectObject(src, oldSrc);
    DeleteDC(src);
    DeleteDC(dst);
    ReleaseDC(nullptr, screen);
    DeleteObject(strip);
    return 1;
}

void FreeMenuSheetIcons()
{
    for (int i = 0; i < SHEET_BUTTON_COUNT; i++) {
        if (s_full[i]) DeleteObject(s_full[i]);
        if (s_small[i]) DeleteObject(s_small[i]);
        s_full[i] = s_small[i] = nullptr;
    }
}

HBITMAP GetMenuSheetIcon(int index) { return index >= 0 && index < SHEET_BUTTON_COUNT ? s_full[index] : nullptr; }
HBITMAP GetMenuSheetSmallIcon(int index)
{
    return index >= 0 && index < SHEET_BUTTON_COUNT ? s_small[index] : nullptr;
}
const wchar_t *GetMenuSheetTip(int index) { return index >= 0 && index < SHEET_BUTTON_COUNT ? s_tip[index] : L""; }
