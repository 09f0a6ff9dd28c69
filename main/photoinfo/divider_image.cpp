// Divider pictures: the title as the album's name picture, put into a frame.
#include "main/photoinfo/divider_image.h"
#include "main/albumcommands/insert_file.h"
#include "main/albumwindow/album_strays.h"
#include "main/startup/globals.h"
#include "main/storage/abm_paths.h"
#include "platform/Corvell/corvell.h"
#include <cwchar>
#include <string>

namespace {

// Whether a file of the folder has this base name, whatever its extension: a frame's
// companions (photo information, memo, sound) are named by the base, so two pictures of one
// base would share them.
bool BaseTaken(const std::wstring &folder, const std::wstring &base)
{
    WIN32_FIND_DATAW fd;
    HANDLE h = FindFirstFileW((folder + L"\\" + base + L".*").c_str(), &fd);
    bool taken = false;
    if (h != INVALID_HANDLE_VALUE) {
        do {
            const std::wstring n = fd.cFileName;
            taken = !_wcsicmp(n.substr(0, n.find_last_of(L'.')).c_str(), base.c_str());
        } while (!taken && FindNextFileW(h, &fd));
        FindClose(h);
    }
    return taken;
}

// The divider's base name in the album: the title, or "title(2)", "title(3)", ... when a file
// of the album has it already; empty when the title is no file name.
std::wstring DividerBase(const ABM_WND *abm_w, const wchar_t *text)
{
    wchar_t dir[MAX_PATH] = {};
    if (!IsValidFileName(text) || GetAbmDir(abm_w, dir) <= 0) return L"";
    for (int k = 1; k < 100; ++k) {
        const std::wstring base = k == 1 ? std::wstring(text) : std::wstring(text) + L"(" + std::to_wstring(k) + L")";
        if (wcslen(g.szTempDir) + base.size() + 5 >= MAX_PATH || wcslen(dir) + base.size() + 5 >= MAX_PATH) return L"";
        if (!BaseTaken(dir, base)) return base;
    }
    return L"";
}

} // namespace

int InsertDividerImage(HWND hwndAbm, ABM_WND *abm_w, int nFrame, const wchar_t *text)
{
    if (!abm_w || !text) return 0;
    void *dib = CreateNamePictureDib(text);
    if (!dib) return 0;
    // The picture goes into the album under the title's name ("一階.bmp", "一階(2).bmp" beside
    // another file of that base), so that the divider's file says what it is; a title that
    // cannot be a file name (a user's bookmark text may hold ":" or "/") goes in under a
    // temporary name and still shows in full.
    wchar_t path[MAX_PATH] = {};
    CreateDirectoryW(g.szTempDir, nullptr);
    const std::wstring base = DividerBase(abm_w, text);
    if (!base.empty()) {
        swprintf(path, MAX_PATH, L"%ls\\%ls.bmp", g.szTempDir, base.c_str());
    } else {
        if (!CreateTolvarTempFileName(g.szTempDir, path)) {
            FreePtr(&dib);
            return 0;
        }
        ChangeFileExtension(path, L"bmp");
    }
    const BOOL saved = SaveDib(path, dib);
    FreePtr(&dib);
    if (!saved) {
        DeleteFileW(path);
        return 0;
    }
    const int ok = InsertFileToFrame(hwndAbm, path, abm_w, nFrame, 0, 0, 0);
    DeleteFileW(path);
    return ok;
}
