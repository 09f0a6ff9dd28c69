// The picture of a frame at full size.
#pragma once
#include <windows.h>

struct ABM_WND;

// The frame's picture at full size as a new packed DIB (free with FreePtr); none when its file
// is missing or cannot be read. With pTransparent the picture is as stored and the file's
// transparent colour (-1 none) goes there; without, a transparent colour is laid over white.
// pAnimation is handed to the picture reader. With pWant (a SIZE) a larger picture comes shrunk
// to fit that size, keeping its proportions (printing asks for the size it draws). With bTurn
// a picture read from its file is turned by the frame's rotation as the album shows it (the
// shown picture is turned already); the uncovered corners take the transparent colour.
void *GetFrameFullDib(HWND owner, ABM_WND *abm_w, int nFrame, void *pAnimation, const SIZE *pWant, int *pTransparent,
                      int bTurn);
// What GetFrameFullDib gives (no animation, a transparent colour laid over white) for the file
// of a frame that holds a still picture (GetFrameImageType not 0) and is not locked, from any
// thread: no wait cursor, the album animation left running. None
// when the file cannot be read; *pLocked true, and none, for a locked album's key file, which
// only GetFrameFullDib reads. A rotation (degrees clockwise) turns the picture as
// GetFrameFullDib does with its turn flag, the corners white.
void *PlainFramePicture(const wchar_t *path, const SIZE *pWant, bool *pLocked, int nRotation = 0);
