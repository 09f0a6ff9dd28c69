// What the album commands use of an album's bookmarks.
#pragma once

struct ABM_WND;

// Sorts the 30 slots by frame number, used slots first, and updates the bookmark tabs.
void SortBookmarks(ABM_WND *abm_w);
// Removes the bookmark of the slot; the later slots move down.
void DeleteBookmark(ABM_WND *abm_w, int nSlot);
