#include "main/storage/bookshelf_new_profile.h"

#include <string>
#include <vector>

#include "shared/album_profile/album_profile.h"
#include "main/storage/bookshelf_fs.h"
#include "main/startup/globals.h"

BOOL CreateNewAlbumProfile(const wchar_t *folder, int nFrames, const wchar_t *name, int nCover, int nLayout,
                           int nSurface, int)
{
    if (!bksfs::IsDir(folder) && !CreateDirectoryW(folder, nullptr)) return FALSE;
    ALBUMPROFILEHDRG9 h = {};
    h.nNum = nFrames;
    if (name) wcsncpy(h.szName, name, 127);
    h.nCover = nCover;
    h.nLayout = nLayout;
    h.AbmSfc = nSurface;
    std::vector<ABM_PROFILE_FRAME> frames(size_t(nFrames > 0 ? nFrames : 0));
    const std::wstring profile = bksfs::Join(folder, ABM_PROFILE_NAME);
    return WriteAbmProfileFile(profile.c_str(), g.szTempDir, h, frames) ? TRUE : FALSE;
}
