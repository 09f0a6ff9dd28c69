/*
 * Gates each command by number range, then by the picture's state, before running the effect and
 * recording it.
 */
#include "main/composer/viewer_effects.h"
#include "main/menus/recent_commands.h"
#include "main/viewer/img_edits.h"
#include "main/viewer/img_wnd.h"

bool IsImageEffectCommand(int nCmd)
{
    return (nCmd >= 20412 && nCmd <= 20416) || (nCmd >= 20418 && nCmd <= 20429) || (nCmd >= 20479 && nCmd <= 20487);
}

int ForwardViewerImageCmd(IMG_WND *rec, HWND hwnd, WPARAM wp)
{
    const int cmd = LOWORD(wp);
    if (!IsImageEffectCommand(cmd)) return 0;
    // A null record also gives 1, so the caller counts the command as handled though nothing ran.
    if (!rec || rec->nAbmKind) return 1;
    ExecImageEffect(hwnd, rec, cmd, 0);
    PushRecentCommand(hwnd, cmd);
    return 1;
}
