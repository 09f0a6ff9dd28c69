// The image effects of an image window and their dialogs with live preview.
#pragma once
#include <windows.h>

struct IMG_WND;

// The effect kind of an image-window command, 0 for any other command.
int EffectKindFromCommand(int nCommand);
// Runs the effect's dialog on the window's picture: 1 with the result picture handed to the
// caller, 0 and null when cancelled or failed.
int RunEffectDialog(IMG_WND *rec, void **ppResult, int nKind);
