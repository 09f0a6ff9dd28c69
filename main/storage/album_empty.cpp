// Whether an album holds any picture, how many of its frames are empty, and the size of its data.
#include "main/storage/album_empty.h"
#include "main/startup/globals.h"
#include "main/storage/abm_facts.h"
#include "main/storage/abm_paths.h"
#include "main/storage/abm_wnd.h"
#include "main/storage/album_profile_ops.h"
#include "main/storage/frame_memos.h"
#include "main/storage/frame_sound.h"
#include "shared/album_profile/album_profile.h"
#include <vector>

int IsAlbumEmpty(const ABM_WND *a)
{
    if (!a) return 1;
    if (a->lpFrame) {
        for (int k = 0; k < a->nNum; ++k)
            if (HasFrameImage(a, k)) return 0;
        return 1;
    }
    // A profile that cannot be read whole (held by another program, cut short, of an unknown
    // kind) may list pictures: such an album is never taken for an empty one.
    wchar_t path[MAX_PATH];
    if (!GetAbmProfilePath(a, path)) return 0;
    ALBUMPROFILEHDRG9 hdr{};
    std::vector<ABM_PROFILE_FRAME> frames;
    if (ReadAbmProfileFile(path, &hdr, &frames) <= 0) return 0;
    if (hdr.nNum < 0 || frames.size() < size_t(hdr.nNum)) return 0;
    for (const ABM_PROFILE_FRAME &f : frames)
        if (f.frame.szFile[0]) return 0;
    return 1;
}

int CountEmptyFrames(const ABM_WND *a)
{
    if (!a) return 0;
    int n = 0;
    if (a->lpFrame) {
        for (int k = 0; k < a->nNum; ++k)
            if (!HasFrameImage(a, k)) ++n;
        return n;
    }
    wchar_t path[MAX_PATH];
    if (!GetAbmProfilePath(a, path)) return 0;
    ALBUMPROFILEHDRG9 hdr{};
    std::vector<ABM_PROFILE_FRAME> frames;
    if (ReadAbmProfileFile(path, &hdr, &frames) <= 0) return 0;
    for (const ABM_PROFILE_FRAME &f : frames)
        if (!f.frame.szFile[0]) ++n;
    return n;
}

namespace {

ULONGLONG FileBytes(const wchar_t *path)
{
    WIN32_FILE_ATTRIBUTE_DATA d;
    if (!GetFileAttributesExW(path, GetFileExInfoStandard, &d) || (d.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
        return 0;
    return (ULONGLONG(d.nFileSizeHigh) << 32) | d.nFileSizeLow;
}

} // namespace

// Counted in 64 bits: an album of more than 4 GB is no rarity with camera photos.
ULONGLONG GetAbmDataSize(ABM_WND *a)
{
    if (!a) return 0;
    const int index = GetAbmIndex(a);
    const bool loadedHere = !a->lpFrame;
    if (loadedHere && !LoadAlbumProfile(a, 0, 1, 0)) return 0;
    ULONGLONG total = 0;
    for (int k = 0; k < a->nNum; ++k) {
        wchar_t path[MAX_PATH];
        if (!HasFrameImage(a, k) || !GetFrameFilePath(a, k, path) || GetFileAttributesW(path) == INVALID_FILE_ATTRIBUTES)
            continue;
        total += FileBytes(path);
        if (HasFrameWav(a, k) && GetFrameWavPath(a, k, path)) total += FileBytes(path);
        if (HasFrameMemo(a, k) && GetFrameTxtPath(a, k, path)) total += FileBytes(path);
    }
    if (loadedHere && index >= 0) SaveAlbumProfile(static_cast<ABM_WND *>(g.lpAbm) + index, 1, 0, 1);
    return total;
}
