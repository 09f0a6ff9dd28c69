// Album-level commands: the layout file and type, and which album or frame holds a file.
#pragma once
#include "main/storage/abm_facts.h"

struct ABM_WND;

// Gives the album its page configuration back from the default layout list of its layout type
// (the album then has a page configuration of its own, type 7); non-zero on success.
int RestoreAbmLayoutFile(ABM_WND *abm_w);
// Changes the album's layout type; an open window is made again in place with the open mode.
int SetAbmLayoutType(ABM_WND *abm_w, int nType, int nOpenMode);
// Index of the album that holds the file: for a file directly in a numbered album folder of
// the data folder that album (abm_w included), else an album other than abm_w whose window is
// open and one of whose frames links the file; -1 none.
int FindAlbumOfFile(const ABM_WND *abm_w, const wchar_t *path);
// Index of the frame whose picture file is the path, -1 none (the frames must be loaded).
int FindFrameByFile(const ABM_WND *abm_w, const wchar_t *path);
