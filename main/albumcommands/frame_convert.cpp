// A frame's picture written again as a JPEG under the same base name.
#include "main/albumcommands/frame_convert.h"
#include "main/storage/abm_wnd.h"
#include "main/viewer/img_convert.h"

// A JPEG stays as it is; anything else becomes one with the album's quality, through the
// viewer's conversion (file times, key state and drawing links follow).
int ConvertFramePictureToJpeg(ABM_WND *abm_w, int n)
{
    if (!abm_w || !abm_w->lpFrame || n < 0 || n >= abm_w->nNum) return 0;
    return ConvertFrameImage(nullptr, abm_w, n, CONVERT_ANY_JPEG, 0, 0, 0, abm_w->jpegq);
}
