// The full-screen photo view (CreateZenImgWindow, IsFullScreenWindow: viewer_services.h): its
// modes and the rules of its close button and its stepping.
#pragma once
#include <windows.h>

// Display modes: fitted into three quarters of the screen with a shadow over a tiled
// background, fitted into the screen, or at its own size repeated over the screen.
enum : int { ZEN_MODE_SHADOW = 0, ZEN_MODE_FIT = 1, ZEN_MODE_TILE = 2 };

// The close button of bs pixels lies 20 pixels in from the top right corner of a W-wide view.
bool HitTestZenCloseButton(int x, int y, int W, SIZE button);
// Down, and Right of an album paged left to right (Left of one paged right to left), go forward.
bool IsZenStepForward(UINT vk, int nPageOrder);
// The frame a step goes to from `current` of n: the first that qualifies after it in that
// direction, round the album, the current one last; -1 when none does.
int FindZenStep(int current, int n, bool forward, bool (*qualifies)(void *ctx, int k), void *ctx);

// The open view, its frame and its picture; none while it is closed.
HWND GetZenImgWindow();
int GetZenImgFrame();
const void *GetZenImgPicture();
