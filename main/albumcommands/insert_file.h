// Putting one file into a frame: the one road by which a file becomes a frame's content.
#pragma once
#include <windows.h>

struct ABM_WND;

// Set by the adding commands for the files of one insertion.
struct INSERT_FILE_FLAGS {
    int bBlackboard;     // the files are blackboard photos: their photo information comes along
    int bTitleFromName;  // a new photo gets its file name as title ([common] title)
};
extern INSERT_FILE_FLAGS g_insertFlags;

// Puts `file` into a frame of the album: frame -1 lets the album choose (after the last
// picture with fixed frames, the shown spread without); a filled frame gets an empty frame
// inserted before it, or, in reserved mode, a reserved frame is filled in place. The file is
// copied into the album folder under a unique name with its attachments, or linked where it
// lies (bLink, or [common] Link, for files outside the bookshelf and the temporary folders).
// A source file is never moved or deleted. 1 when the file went into a frame.
int InsertFileToFrame(HWND owner, wchar_t *file, ABM_WND *abm_w, int frame, int spare, int bLink, int bReserved);
// The media kind of a file (GetMediaFileType) with its key-file answer.
struct INSERT_SOURCE_KIND {
    unsigned kind;
    int key;
};
// InsertFileToFrame of a file whose kind its caller has just read (null: it is read here).
int InsertKnownFileToFrame(HWND owner, wchar_t *file, ABM_WND *abm_w, int frame, int spare, int bLink, int bReserved,
                           const INSERT_SOURCE_KIND *known);
// A picture made by a command (a packed DIB) put into the frame through a temporary bitmap
// file of the temporary folder, which goes afterwards; 0 after message 1609 when it cannot be
// written.
int InsertPictureToFrame(HWND owner, ABM_WND *abm_w, int nFrame, const void *pDib);
// Whether the path lies inside the album's "_HTML_" folder (both existing), below it.
int IsInAbmHtmlDir(const ABM_WND *abm_w, const wchar_t *path);
// A reserved placeholder picture in an empty frame, so that attachments have a frame to
// belong to. 1 when the frame now has a picture.
int AddReserveFrame(HWND owner, ABM_WND *abm_w, int nFrame);
// While a job puts many files into frames, a second thread reads each new photo's Exif facts
// and makes its thumbnail from the source file while the file is copied into the album. The job
// starts it before its first file and ends it with itself (waiting for the thread to end);
// without it, or for what it cannot answer, the copy is read on the calling thread as before.
void StartFramePictureReader();
void EndFramePictureReader();
