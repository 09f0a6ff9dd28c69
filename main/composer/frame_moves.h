// Frame files moved between an album's folder and its link folder: a frame's picture with its
// memo, photo-information or drawing file, drawing link and sound as one unit. Inside the
// album folder a frame names its file by name; in a link folder by full path (kind 4100).
#pragma once
#include <windows.h>

struct ABM_WND;

// With bMove the files are moved (copied when a move fails), else copied. Each returns 1 when
// the frame's files are at their new place and the frame names them there, 0 when nothing
// changed: the picture goes first and the companions after it, and a companion that cannot
// follow brings everything back.
int MoveFrameFileIn(ABM_WND *abm_w, int nFrame, const wchar_t *folder, int bMove);
int MoveFrameFileOut(ABM_WND *abm_w, int nFrame, const wchar_t *folder, int bMove);
// The same for every frame with a picture, under the progress display (bAbortable: its stop
// button ends the run; frames done so far stay done).
void MoveAlbumFilesIn(ABM_WND *abm_w, const wchar_t *folder, int bAbortable, int bMove);
void MoveAlbumFilesOut(ABM_WND *abm_w, const wchar_t *folder, int bAbortable, int bMove);
// Every frame's files moved out to the folder as one step with the album's profile: they go as
// copies, and the originals go once the profile naming the new places is saved; a profile that
// cannot be saved brings the frames back to their old files and the copies go. The frames stay
// in memory either way. 1 when saved.
int MoveAlbumFilesOutSaved(ABM_WND *abm_w, const wchar_t *folder, int bDispProg);
// One linked frame's files into the album folder (asking for the medium or a retry where the
// picture cannot be brought); 1 when done.
int MoveLinkedFrameToAlbum(HWND owner, ABM_WND *abm_w, int nFrame, int bMove);
