// The file insertion job: files put into an album's frames.
#pragma once
#include <windows.h>

struct ABM_WND;

// Puts the picture files into the frames from nFirstFrame on (empty frames first, the album
// growing by whole spreads when it runs out), copying them into the album folder (moving them
// with bMove). The number of files inserted.
int InsertFilesToAlbum(HWND hOwner, ABM_WND *abm_w, int nFirstFrame, const wchar_t (*files)[MAX_PATH], int nFiles,
                       int bMove);
