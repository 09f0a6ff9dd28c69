// Operations on an album's frame array as a whole: exchange, move, insert, remove, pack and
// the frame count, which grows and shrinks by whole spreads. Each suspends the
// album-animation thread around its change.
#pragma once
#include <windows.h>
#include "main/storage/abm_facts.h"
#include "main/storage/album_animation_thread.h"

struct ABM_WND;

int SwapFrames(ABM_WND *abm_w, int a, int b);
int MoveFrame(ABM_WND *abm_w, int from, int to);
// Free layout: frame n goes to page `page`, its frame centred on the drop point (client pixels
// of the album window); its record moves before the first frame of that page. 1, 0 when the
// frame is not there.
int MoveFrameToPage(ABM_WND *abm_w, int n, int page, POINT pt);
// Empty frame at `pos` (-1: the first frame of the shown spread).
int InsertEmptyFrame(HWND hwnd, ABM_WND *abm_w, int pos);
// Whether InsertEmptyFrame, called now, adds a record of its own (free layouts, and fixed
// frames with a free layout slot on the shown spread) rather than moving the pictures from
// the position one slot on.
bool InsertEmptyFrameAddsRecord(const ABM_WND *abm_w);
// Undoes InsertEmptyFrame at `pos` when the frame there is still empty: the record added goes
// (bRecordAdded) or the pictures go back one slot, and the album returns to nNumBefore frames
// when it grew. 0 when it could not be undone.
int TakeBackEmptyFrame(HWND hwnd, ABM_WND *abm_w, int pos, int nNumBefore, bool bRecordAdded);
// Removes frame n; its picture goes to the deleted-images album first. Nothing is deleted
// when the frame cannot be removed (the album's last frame) or the picture cannot be kept.
// 0 on failure. bMoved: the picture was moved to another album (see DeleteFrameData).
int RemoveFrame(HWND hwnd, ABM_WND *abm_w, int n, int bMoved = 0);
// Pictures moved forward into the empty frames before them. 0 when the frames cannot be read,
// or when frames read for it alone cannot be written back (after a message).
int PackAlbumFrames(ABM_WND *abm_w);
// 1 when the album has the frame count (rounded to whole spreads); 0 on failure (after
// message 1658) and when the user declined to lose pictures.
int SetAbmFrameCount(HWND hwnd, ABM_WND *abm_w, int nCount, int bAsk);
