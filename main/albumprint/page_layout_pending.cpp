// Temporary bodies until the layout lists are built (PENDING.md).
#include "main/albumprint/page_layout.h"
#include "main/storage/abm_wnd.h"
#include "main/storage/album_profile_ops.h"

// Frames keep their places; the album's header and, with bFont, the frames' font are saved.
int ApplyPageConfigToAlbum(ABM_WND *abm_w, int bFont, int)
{
    auto giveFont = [&] {
        if (bFont && abm_w->lpFrame)
            for (int i = 0; i < abm_w->nNum; i++) abm_w->lpFrame[i].lfMemo = abm_w->AbmTxtF;
    };
    if (abm_w->lpFrame) {
        giveFont();
        return 1;
    }
    if (abm_w->nNum <= 0) return SaveToAlbumProfile(nullptr, abm_w);
    if (!LoadAlbumProfile(abm_w, 0, 1, 0)) return 0;
    giveFont();
    return SaveAlbumProfile(abm_w, 1, 0, 1);
}
void SaveLayoutChoice(const wchar_t *) {}
int SelectLayoutFile(ABM_WND *, wchar_t *) { return 0; }
HBITMAP LoadLayoutThumbnail(const wchar_t *) { return nullptr; }
