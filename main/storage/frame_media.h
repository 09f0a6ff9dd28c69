// What a frame holds as media, by the media-kind table (main/startup/media_types.h).
#pragma once

struct ABM_WND;

// GetMediaFileType, but 0 for the kinds kept out of still-image operations (movies, links to
// pages, control files, kind 4107).
unsigned GetStillImageType(const wchar_t *path);
// True when frame nFrame holds a movie (by its kind, or by the extension of its file).
bool IsFrameMovie(const ABM_WND *abm_w, int nFrame);
// The frame's picture kind for still-image operations: 0 for movies, links to pages, control
// files and reserved slots; 1 for a "jpg" or "bmp" file or a missing one; else its media kind.
unsigned GetFrameImageType(const ABM_WND *abm_w, int nFrame);
