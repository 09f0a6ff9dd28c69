// Reading ahead of a photo-database fill. Opening a file costs far more than writing a
// photo's rows, and every photo has two to open (its information file and its picture), so
// two reader threads open, read and check the frames to come while the fill writes the rows
// of the frame in hand. The readers touch no database and no window; the fill still writes
// in album order, and a frame is written from what was read for it exactly as if it had
// been read at that moment.
#pragma once
#include "platform/scoped_handles.h"
#include "shared/photo_inf.h"
#include <windows.h>
#include <memory>
#include <string>
#include <vector>

// One frame of the album, as the fill needs it.
struct PDB_FRAME_JOB {
    std::wstring folder, name;
    std::wstring info;  // the photo information file beside the picture; empty when there is none
    // The picture's entry in the folder listing its information file was found in: it is there,
    // without asking the file system once more (its facts are still read from the opened file).
    // False: the picture is not in that listing and is asked about by its path.
    bool listed = false;
    WIN32_FILE_ATTRIBUTE_DATA facts{};
};

// What the readers found for one frame.
struct PDB_FRAME_READ {
    bool parsed = false;  // the information file was read and understood
    std::wstring text;    // its text
    std::unique_ptr<PHOTO_INF> inf;
    // The picture's file facts as the file row records them: whether it exists, and its full
    // path, time and size when ReadPhotoFileInfo could read them.
    std::wstring file;
    bool exists = false, infoRead = false;
    bool timeFault = false;  // not read because its time could not be converted
    wchar_t full[260] = {}, time[20] = {}, size[10] = {};
    std::wstring picture;  // the full path the check below was made on
    bool checked = false;  // the picture was checked for `plan` and `gps`: placeholder and mask below
    int plan = 0;
    BOOL gps = FALSE, placeholder = FALSE;
    DWORD mask = 0;
};

// The frames of an album's profile in album order, its name, and the frame count its header
// gives (for the progress bar).
struct PDB_ALBUM_FRAMES {
    std::wstring albumName;
    uint32_t headerFrames = 0;
    std::vector<PDB_FRAME_JOB> jobs;
};
// False when the profile cannot be opened. The album name also goes into pszAlbumItem (260
// units) when given.
bool ReadAlbumFrameJobs(const wchar_t *pszAlbumDir, wchar_t *pszAlbumItem, PDB_ALBUM_FRAMES &album);

class PdbReadAhead {
public:
    // Reads the jobs' frames from the first on; `checkPictures` false leaves the pictures
    // unread (a locked bookshelf writes nothing).
    PdbReadAhead(const std::vector<PDB_FRAME_JOB> &jobs, int nPlanFlag, bool checkPictures);
    ~PdbReadAhead();
    PdbReadAhead(const PdbReadAhead &) = delete;
    PdbReadAhead &operator=(const PdbReadAhead &) = delete;

    // What was read for frame i, waiting for it when needed; frames are taken in order.
    PDB_FRAME_READ &Take(size_t i);
    // Frame i is written: its memory goes, and the readers may go further.
    void Release(size_t i);

private:
    static DWORD WINAPI ReaderMain(void *self);
    void ReadFrame(size_t i);

    const std::vector<PDB_FRAME_JOB> &m_jobs;
    std::vector<PDB_FRAME_READ> m_reads;
    std::vector<char> m_ready;
    int m_plan;
    bool m_checkPictures, m_gps;
    size_t m_next = 0, m_released = 0;
    bool m_stop = false;
    CRITICAL_SECTION m_lock;
    CONDITION_VARIABLE m_changed;
    ThreadGroup<2> m_threads;
};

// What the readers found of the picture about to be written, used by its file row when it asks
// about that same file (else the row reads it for itself). Cleared by the next KeepFrameRead
// or by ForgetFrameRead.
void KeepFrameRead(const PDB_FRAME_READ &read);
void ForgetFrameRead();
bool PathExistsKept(const std::wstring &path);
bool ReadPhotoFileInfoKept(const wchar_t *pszPath, wchar_t *pszFullPath, wchar_t *pszTime, wchar_t *pszSize,
                           size_t nSizeUnits, bool *pbTimeFault = nullptr);
BOOL CheckPhotoFileKept(const wchar_t *pszPath, int nPlanFlag, BOOL bSizeAndGps, DWORD *pdwMask);
