// Whether an album holds any picture.
#include "main/albumcommands/album_empty.h"
#include "main/albumcommands/frame_ops.h"
#include "main/storage/abm_paths.h"
#include "main/storage/abm_wnd.h"
#include "shared/album_profile/album_profile.h"
#include <vector>

// Stops at the first frame that holds a picture, searching the loaded frames or, without them, the
// album profile on disk. A null album, no profile path, or a read result of 0 or less also counts
// as empty.
int IsAlbumEmpty(const ABM_WND *a)
{
    if (!a) return 1;
    if (a->lpFrame) {
        for (int k = 0; k < a->nNum; ++k)
            if (HasFrameImage(a, k)) return 0;
        return 1;
    }
    wchar_t path[MAX_PATH];
    if (!GetAbmProfilePath(a, path)) return 1;
    ALBUMPROFILEHDRG9 hdr{};
    std::vector<ABM_PROFILE_FRAME> frames;
    if (ReadAbmProfileFile(path, &hdr, &frames) <= 0) return 1;
    // Here a recorded file name is enough; the picture file itself is not looked for.
    for (const ABM_PROFILE_FRAME &f : frames)
        if (f.frame.szFile[0]) return 0;
    return 1;
}
