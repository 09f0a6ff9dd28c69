// Temporary body of the album emptying until the whole-album commands land (PENDING.md): every
// frame is emptied through the frame deletion, so that the pictures go to the deleted-images
// album while that is on; the rest of the album folder is not cleaned up yet.
#include "main/albumcommands/abm_bks_commands.h"
#include "main/albumcommands/abm_commands.h"
#include "main/albumcommands/frame_data.h"
#include "main/startup/globals.h"
#include "main/startup/message_boxes.h"
#include "main/startup/progress.h"
#include "main/storage/abm_wnd.h"
#include "main/storage/album_profile_ops.h"

int ClearAlbumCmdProc(HWND owner, ABM_WND *abm_w, int bAsk)
{
    if (!abm_w || GetAbmIndex(abm_w) < 0) return 0;
    if (bAsk && !ShowQuestionDN3(owner, L"本当に実行してよろしいですか?", nullptr, 0)) return 0;
    const int index = GetAbmIndex(abm_w);
    bool loadedHere = false;
    if (!abm_w->lpFrame) {
        if (!LoadAlbumProfile(abm_w, 0, 1, 0)) return 0;
        loadedHere = true;
    }
    int result = 1;
    int frames = abm_w->nNum;
    StartProgress(L"アルバムの内容を削除しています", frames, TRUE);
    for (int n = 0; n < frames; ++n) {
        if (IsProgressAborted()) {
            result = 2;
            break;
        }
        if (!DeleteFrameData(owner, &abm_w, n, 0, 1)) {
            result = 0;
            break;
        }
        StepProgress(n + 1);
    }
    EndProgress();
    abm_w = static_cast<ABM_WND *>(g.lpAbm) + index;
    if (loadedHere && !SaveAlbumProfile(abm_w, 1, 0, 1)) result = 0;
    return result;
}
