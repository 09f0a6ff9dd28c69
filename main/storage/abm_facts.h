// Facts of an album record that storage and every window above it ask: its place in the
// album array, whether a frame holds a picture, its link folder, and the built-in defaults of
// a new record.
#pragma once

struct ABM_WND;

// String of the new album's title ("新しいアルバム").
enum : unsigned { IDS_NEW_ALBUM_TITLE = 343 };

// Index of the record in the album array, -1 when none or not found.
int GetAbmIndex(const ABM_WND *abm_w);
// Whether the frame holds a picture (a file name or a picture block).
int HasFrameImage(const ABM_WND *abm_w, int nFrame);
// Empties the frame's record but keeps its place: page, frame and memo rectangles, memo font
// and colour, and its cell. The frame's files and thumbnail are the caller's.
void ClearFrameKeepingPlace(ABM_WND *abm_w, int nFrame);
// Clears the record and gives it the built-in album defaults (6 frames, layout type 7, mount
// design 3, slider hidden, default fonts and title); independent of the new-album defaults.
void InitAbmWnd(ABM_WND *abm_w);
// Nonzero when the album has a link folder; a link folder on a fixed drive that no longer
// exists is cleared first (one on a removable or network drive stays).
int CheckAbmLinkFolder(ABM_WND *abm_w);
