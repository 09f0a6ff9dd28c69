// The album profile operations of the program: an album record's frames loaded and saved,
// its header rewritten, older profiles converted at bookshelf open. Built on album_profile.h.
#pragma once
#include <windows.h>
#include <cstdint>
#include <string>
#include <vector>
#include "main/storage/abm_wnd.h"

// Writes the album's header and frames (temporary file, then replace). bFreeMem releases the
// thumbnails and the frame array afterwards. Nothing is written in viewer mode, while the data
// folder is not writable, or with bSaveThumb 0. 1 on success, 0 after a message.
int SaveAlbumProfile(ABM_WND *abm_w, int bFreeMem, int bDispProg, int bSaveThumb);
// Writes back frames a caller read from the profile for one request. A picture put in meanwhile
// may have opened the album's window, which took those frames: then they stay in memory for it;
// else they leave memory with the save. The result is SaveAlbumProfile's.
int SaveFramesReadForRequest(ABM_WND *abm_w);
// Reads the album's frames (and thumbnails with bLoadThumb; else they stay in the file, marked
// ABM_THUMB_IN_FILE). A frame stored without a thumbnail gets one made from its file, except
// with bLoadThumb ABM_LOAD_STORED_THUMBS: then it has none, for the caller to make when it is
// needed. bCheck collects the album folder's files no frame claims. A profile that cannot be
// read is kept as it is and the result is 0.
constexpr int ABM_LOAD_STORED_THUMBS = 2;
// With bDispProg, a read or write of more than 128 frames shows the progress display.
int LoadAlbumProfile(ABM_WND *abm_w, int bDispProg, int bLoadThumb, int bCheck);
// Frees the loaded frames and their thumbnails without writing anything.
void FreeAlbumFrames(ABM_WND *abm_w);
// TRUE when the album's last load stopped at a damaged record or count: the frames in memory
// are not all its profile holds, so they say nothing of what the album is without.
bool IsAbmProfileReadShort(const ABM_WND *abm_w);
// The check of bCheck on its own, for an album whose frames are loaded: the album folder's files
// that no frame claims become the album's unclaimed list. 0 when it did not run (viewer mode, a
// data folder that may not be changed, an album outside the bookshelf).
int CollectUnclaimedAlbumFiles(ABM_WND *abm_w);
// Rewrites only the header of an album whose frames are not in memory.
int SaveToAlbumProfile(HWND owner, ABM_WND *abm_w);
DWORD CALLBACK SaveProfileMoveProgress(LARGE_INTEGER total, LARGE_INTEGER moved, LARGE_INTEGER streamSize,
                                       LARGE_INTEGER streamMoved, DWORD stream, DWORD reason, HANDLE src, HANDLE dst,
                                       LPVOID ctx);

// The current header of album nAbm for the bookshelf opening, converting an older profile in
// place first. 0 when there is no usable profile: a missing one, or one that could not be read
// or converted, which is then moved aside as "MMalbum.bad" and logged, so that a new profile
// never takes the place of its frames.
int ReadAbmProfileHdr(uint8_t *hdr10240, int nAbm);
int MMalbum8ToMMalbum9(const wchar_t *out, const wchar_t *in, int nAbm);
// The previous-layout form of the profile in a new block (free with FreePtr); its length, 0 on failure.
DWORD MMalbum9ToMMalbum8(void **ppBlock, const wchar_t *path, int nAbm);
// Text and XML files of the album folder that are still 8-bit become UTF-16.
void ConvertAbmTextsToUnicode(int nAbm);

// Set when MMalbum8ToMMalbum9 converted a profile; the bookshelf opening clears and reads it.
extern int g_bProfileConverted;

// An older profile converted with the frames read whole, some of its records damaged: the
// album's number and where its old profile was kept beside (empty when it could not be told).
struct ABM_DAMAGED_CONVERSION {
    int nAbm;
    std::wstring kept;
};
// The damaged conversions since the last call, each given once; the bookshelf opening tells
// the user of them.
std::vector<ABM_DAMAGED_CONVERSION> TakeDamagedConversions();
