// Files dropped on an album window.
#pragma once
#include <windows.h>
#include <shellapi.h>

struct ABM_WND;

// At most this many files are taken from one drop on the album list view or the bookshelf
// tree, folders searched included (a drop on the album window takes them all).
constexpr size_t ABM_DROP_MAX_FILES = 2000;

LRESULT AbmMsgDropfiles(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
// A file handed over in a global atom (lp) by an image window: inserted from frame wp when the
// album's frames are fixed, else from the shown spread's top, as if dropped at the page area's
// centre; the file is deleted once a frame took it, and kept when it could not go in.
LRESULT AbmMsgAddFileAtom(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
// Once such a message is posted: the picture handed over in `atom` follows the frame that
// shows `picture` (full path). The message then looks for that frame again, so that frames
// moved or removed meanwhile do not misplace it; wp counts only when the frame is not noted.
void NoteHandOverFollows(ATOM atom, const wchar_t *picture);
// The files of the dropped paths, folders searched through, at most ABM_DROP_MAX_FILES, in a
// new block of MAX_PATH entries (*ppOut, free with FreePtr); their number. *pUnlisted, when
// given, tells whether a folder could not be listed (for another reason than a refused access,
// or nested too deep); *pLeftOut, when given, gets the number of files found beyond the bound.
int CollectDroppedFiles(const wchar_t *const *paths, int n, wchar_t (**ppOut)[MAX_PATH], bool *pUnlisted = nullptr,
                        int *pLeftOut = nullptr);
// Files found beyond the bound of one drop (leftOut of them, `taken` kept) are never dropped
// without a word: the user is asked whether the first ones are to be taken alone; false when
// nothing is to be taken. True at once when nothing was left out.
bool TakeFirstOfTooMany(HWND owner, int taken, int leftOut);
// The files of a drop on the album list view: from the cell's frame on, or behind the last
// picture for nFrame -1 (the pane); a reserved frame takes one file only. Finishes the drop;
// the number of files inserted.
int DropFilesToAbmList(HWND hTarget, HDROP hDrop, ABM_WND *abm_w, int nFrame);
