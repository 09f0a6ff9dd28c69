// The picture-effect commands of the image window's effect menu (adjustments, filters and
// distortions), which the image window hands on before its own command handling.
#pragma once
#include <windows.h>

struct IMG_WND;

// One of the effect commands: 20412-20416, 20418-20429 and 20479-20487 (20417 is not one).
bool IsImageEffectCommand(int nCmd);
// 1 when the command (its low word) is an effect command and so handled here: applied to the
// window's picture and remembered among its recent commands, or ignored for a picture of a
// protected album (album kind not 0). 0 for any other command.
int ForwardViewerImageCmd(IMG_WND *rec, HWND hwnd, WPARAM wp);
