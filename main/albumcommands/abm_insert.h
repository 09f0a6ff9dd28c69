// Files handed to an album by the album window (a drop) go through the insertion job.
#pragma once
#include <windows.h>

struct ABM_WND;

// Runs the insertion job over the files at once, from nFirstFrame on (-1: the album chooses),
// deleting each source after its insertion with bMove; bDropMark: the files were dropped on the
// album's drop mark; bBackup: the pictures are first copied to the image backup folder when
// the settings name one (CopySourceFilesToTemp); bReserved: the one file takes the place of the
// reserved frame nFirstFrame. The number of files inserted.
int InsertFilesToAlbum(HWND hOwner, ABM_WND *abm_w, int nFirstFrame, const wchar_t (*files)[MAX_PATH], int nFiles,
                       int bMove, int bDropMark = 0, int bBackup = 0, int bReserved = 0);
