// Laying an album out by its page configuration, the layout groups and the remembered choice.
#include "main/albumprint/page_layout.h"
#include "main/albumprint/layout_files.h"
#include "main/albumprint/page_config.h"
#include "main/albumcommands/frame_ops.h"
#include "main/albumwindow/album_open.h"
#include "main/albumwindow/album_thumbs.h"
#include "main/startup/globals.h"
#include "main/startup/message_boxes.h"
#include "main/startup/profile_writers.h"
#include "main/storage/abm_paths.h"
#include "main/storage/abm_wnd.h"
#include "main/storage/album_profile_ops.h"
#include "main/viewer/album_loader.h"
#include "main/storage/album_animation_thread.h"
#include "platform/Corvell/corvell.h"
#include <algorithm>
#include <cstring>
#include <cwchar>
#include <vector>

namespace {

constexpr const wchar_t *kUserGroup = L"Personal\\LList";

} // namespace

int ApplyPageConfigToAlbum(ABM_WND *abm_w, int bFont, int nPages)
{
    if (!abm_w) return 0;
    // The configuration is read whole before the album is touched: a damaged one changes
    // nothing of the album.
    if (!CheckAlbumPageConfig(abm_w)) return 0;
    const bool loadedHere = abm_w->lpFrame == nullptr;
    if (loadedHere && abm_w->nNum > 0 && !LoadAlbumProfile(abm_w, 0, 1, 0)) return 0;
    int result = 0;
    {
        AbmAnimationPause pause;
        StopAlbumThread(abm_w);
        FreeAbmPageCache(abm_w);
        FRAME_GEOM *geoms = nullptr;
        uint8_t *flags = nullptr;
        // The built-in configuration hands out clear flag words: a frame laid out by it loses
        // the layout flags an earlier layout gave it.
        const int n = LoadPageConfig(abm_w, &geoms, &flags);
        if (n > 0) {
            int total = nPages > 0 ? nPages / 2 * n : n * ((abm_w->nNum + n - 1) / n);
            total = std::max(total, n);
            // Frames with pictures beyond the new count are cut only when the user agrees.
            bool cutsPictures = false;
            for (int k = total; k < abm_w->nNum; ++k) cutsPictures = cutsPictures || HasFrameImage(abm_w, k);
            const HWND owner = abm_w->hWnd ? abm_w->hWnd : g.hwndMain;
            if (!cutsPictures || ConfirmOperation(owner, 1835)) {
                // The pictures of the frames that are cut off are taken before the array
                // shrinks (their records go with it) and freed once the shrink has succeeded.
                std::vector<void *> cutPictures;
                std::vector<HWND> cutCells;
                for (int k = total; k < abm_w->nNum; ++k) {
                    if (abm_w->lpFrame[k].hImage && abm_w->lpFrame[k].hImage != ABM_THUMB_IN_FILE)
                        cutPictures.push_back(abm_w->lpFrame[k].hImage);
                    if (abm_w->lpFrame[k].hCell) cutCells.push_back(abm_w->lpFrame[k].hCell);
                }
                void *grown = ReAllocPtr2(abm_w->lpFrame, sizeof(ABM_FRAME) * size_t(total), 0x40000);
                if (grown) {
                    abm_w->lpFrame = static_cast<ABM_FRAME *>(grown);
                    for (void *picture : cutPictures) FreePtr(&picture);
                    for (HWND cell : cutCells)
                        if (IsWindow(cell)) DestroyWindow(cell);
                    for (int k = abm_w->nNum; k < total; ++k) abm_w->lpFrame[k] = ABM_FRAME{};
                    for (int s = 0; s < total; s += n)
                        for (int p = 0; p < n && s + p < total; ++p) {
                            ABM_FRAME &f = abm_w->lpFrame[s + p];
                            FRAME_GEOM geo = geoms[p];
                            geo.nPage = uint16_t(2 * s / n);
                            PutFrameGeom(&f, geo);
                            // Only the layout's own flags are the layout's to set (or clear):
                            // the marks of what the frame holds stay the frame's.
                            PutLayoutFrameFlags(&f, flags + size_t(p) * FRAME_FLAG_AREA_SIZE);
                        }
                    abm_w->nNum = total;
                    abm_w->nFocus = 0;
                    abm_w->nPageAtom = 0;
                    if (bFont)
                        for (int k = 0; k < total; ++k) abm_w->lpFrame[k].lfMemo = abm_w->AbmTxtF;
                    result = 1;
                }
            }
        }
        FreePtr(&geoms);
        FreePtr(&flags);
    }
    // A layout that was not laid over the frames writes nothing: the profile keeps the design
    // and the frames-fixed flag of the layout its frames still have.
    if (loadedHere && !result) {
        FreeAlbumFrames(abm_w);
        return 0;
    }
    if (loadedHere && abm_w->lpFrame) return SaveAlbumProfile(abm_w, 1, 0, 1);
    if (loadedHere) return SaveToAlbumProfile(nullptr, abm_w);
    return result;
}

void SaveLayoutChoice(const wchar_t *layoutFile)
{
    if (!layoutFile || !layoutFile[0]) return;
    const wchar_t *name = GetFileName(layoutFile);
    wchar_t dir[MAX_PATH];
    lstrcpynW(dir, layoutFile, MAX_PATH);
    size_t cut = size_t(name - layoutFile);
    if (cut > 0) dir[cut - 1] = 0;
    const wchar_t *last = wcsrchr(dir, L'\\');
    SetProfileString(L"Layout", L"Name", name, g.szProfile);
    SetProfileString(L"Layout", L"Dir", last ? last + 1 : dir, g.szProfile);
}

int GetDefaultLayoutFile(wchar_t *path)
{
    path[0] = 0;
    std::wstring p = std::wstring(g.szInstallDir) + L"\\LList\\000\\__def000.gll";
    if (GetFileAttributesW(p.c_str()) == INVALID_FILE_ATTRIBUTES) return 0;
    lstrcpynW(path, p.c_str(), MAX_PATH);
    return 1;
}

void GetLayoutGroupFolder(const wchar_t *group, wchar_t *folder)
{
    std::wstring f;
    if (!_wcsicmp(group, kUserGroup)) f = std::wstring(g.szAppDataDir) + L"\\" + kUserGroup;
    else if (!wcscmp(group, L".")) f = std::wstring(g.szInstallDir) + L"\\LList";
    else f = std::wstring(g.szInstallDir) + L"\\LList\\" + group;
    lstrcpynW(folder, f.c_str(), MAX_PATH);
}

int GetLayoutGroupFiles(wchar_t **ppList, int *pnCount, const wchar_t *group, wchar_t *displayName)
{
    if (ppList) *ppList = nullptr;
    if (pnCount) *pnCount = 0;
    wchar_t folder[MAX_PATH];
    GetLayoutGroupFolder(group, folder);
    int n = 0;
    void *list = CollectFilePathUnderDir(folder, 0, 0, &n);
    if (list && n > 0 && ppList) {
        SortPathList(list, n);
        *ppList = static_cast<wchar_t *>(list);
    } else {
        FreePtr(&list);
    }
    if (pnCount) *pnCount = n;
    if (displayName) {
        std::wstring ini = std::wstring(folder) + L"\\name.ini";
        GetPrivateProfileStringW(L"name", L"0", L"", displayName, 256, ini.c_str());
    }
    return n;
}

int InstallLayoutFile(HWND owner, const wchar_t *path)
{
    // The whole file is checked, its pictures decoded: a layout that cannot be read in full
    // is never installed.
    if (CheckPageConfigFile(path) != PAGECFG_OK) {
        ShowErrorMessage(owner, 1659);
        return 0;
    }
    if (IsRestrictedUser()) {
        ShowErrorMessage(owner, 1622);
        return 0;
    }
    std::wstring folder = std::wstring(g.szInstallDir) + L"\\LList";
    CreateDirectoryW(folder.c_str(), nullptr);
    wchar_t target[MAX_PATH];
    lstrcpynW(target, (folder + L"\\" + GetFileName(path)).c_str(), MAX_PATH);
    GetUniqueFileName(target);
    if (CopyFileW(path, target, FALSE)) return 1;
    ShowFileCreateError(owner, target);
    return 0;
}

void SharpenDib24(uint8_t *pixels, int width, int height, int radius, double amount)
{
    if (!pixels || width <= 0 || height <= 0) return;
    const int stride = (width * 3 + 3) & ~3;
    std::vector<uint8_t> blur(size_t(stride) * size_t(height));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            for (int c = 0; c < 3; ++c) {
                int sum = 0, cnt = 0;
                for (int dy = -radius; dy <= radius; ++dy)
                    for (int dx = -radius; dx <= radius; ++dx) {
                        const int xx = x + dx, yy = y + dy;
                        if (xx < 0 || yy < 0 || xx >= width || yy >= height) continue;
                        sum += pixels[size_t(yy) * size_t(stride) + size_t(xx) * 3 + size_t(c)];
                        ++cnt;
                    }
                blur[size_t(y) * size_t(stride) + size_t(x) * 3 + size_t(c)] = uint8_t(sum / cnt);
            }
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            for (int c = 0; c < 3; ++c) {
                uint8_t &v = pixels[size_t(y) * size_t(stride) + size_t(x) * 3 + size_t(c)];
                const int r = int(v + (v - blur[size_t(y) * size_t(stride) + size_t(x) * 3 + size_t(c)]) * amount);
                // A result outside the range keeps the value: no wrapped colours at the edges.
                if (r >= 0 && r <= 255) v = uint8_t(r);
            }
}
