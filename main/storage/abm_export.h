// Writing an album of the open bookshelf into one transfer file ".abm".
#pragma once
#include <windows.h>

struct ABM_WND;

// Writes the album to `path` (260 characters in and out; empty: [common] SaveAbmDir of
// "Profile.dat" or the documents folder, with the album name). The extension is always "abm".
// bAsk shows the save dialog and the size question, bProgress the progress per frame.
// 1 when the file was written whole; a file left incomplete is deleted.
int ExportAlbumToFile(HWND owner, wchar_t *path, ABM_WND *abm_w, int bAsk, int bProgress, int reserved);
// 0 when the album folder is above 4,000 MB (after message 1588), or, with bAsk, when the user
// declines; else 1.
int ConfirmAlbumBackupSize(HWND owner, const ABM_WND *abm_w, int bAsk);

// The failure list "ERROR.TXT" of the last export, in the user's temporary folder.
void GetAbmExportFailureListPath(wchar_t *out);

// A batch album backup while it writes its albums: every export then steps the batch's one
// progress display per frame (its maximum the frames of all the batch's albums), and one whose
// folders could not be stored whole offers its failure list as an export the user asked for
// does. The scope ends the batch.
class AbmBatchBackupScope {
public:
    AbmBatchBackupScope(int nTotalFrames, int nFileType);
    ~AbmBatchBackupScope();
    AbmBatchBackupScope(const AbmBatchBackupScope &) = delete;
    AbmBatchBackupScope &operator=(const AbmBatchBackupScope &) = delete;
};
// The frames the running batch has written so far, -1 when no batch runs.
int GetAbmBatchFramesDone();

