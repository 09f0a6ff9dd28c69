// The file insertion job: a list of files taken into an album one file per step, at once or
// one file per tick of timer 17 on the bookshelf window.
#pragma once
#include <windows.h>

struct ABM_WND;

constexpr UINT_PTR INSERT_JOB_TIMER = 17;

struct INSERT_JOB {
    HWND hOwner;
    ABM_WND *abm_w;
    int bMove;         // delete each source after it was inserted
    int bLink;
    int nStartFrame;   // -1: InsertFileToFrame chooses
    int nInserted;
    int nCount;
    int nCurrent;
    POINT ptStart;
    UINT_PTR uTimer;
    wchar_t (*lpFiles)[MAX_PATH];  // Corvell block, freed at the end of the job
    int bReserved;
    int bDropMark;     // the files were dropped on the album's drop mark
    int bStopped;      // the user stopped the job before its last file
    // A job over several albums: the album index of each file (an AllocPtr block the job
    // frees at its end), null when every file goes into abm_w. abm_w is then the album of the
    // file taken last.
    int *lpAlbumOf;
};
extern INSERT_JOB g_insertJob;
// Set by the album window's paste commands for their insertion: pictures from the clipboard
// are the user's own, so they are not tested against the delivery standard.
extern int g_bPasteFromClipboard;
// Set while the photos of a command file are taken in for its pending command: those lying in
// the system's temporary folder were handed over to be shown, and stay where they are.
extern int g_bCommandFilePhotos;

// A new picture that does not conform to the delivery standard: the masked result bits
// 0x01, 0x08, 0x10, 0x20, 0x02, (none), 0x40, 0x04, (none), the kind (1, 2, 3 for 0x80,
// 0x100, 0x200), the album index, the frame index and the entry number from 1.
struct INSERT_CONFORMITY {
    int v[13];
};
// The entries of the running or last job (VerifyWhileReading), null when none.
const INSERT_CONFORMITY *GetInsertConformityResults(int *pnCount);

// Collects the files of the folder through the shared folder scan with its options reset
// (recursing with bRecurse), grows the album so that every file finds a frame, and runs the
// job at once. 0 when nothing could be started (the list could not be made, the album could
// not grow, the album is protected); a folder with nothing to take is no failure.
int StartInsertJob(HWND owner, const wchar_t *folder, ABM_WND *abm_w, int nStartFrame, int bRecurse);
// The same job set up without running it: the caller takes its steps with InsertJobStep (or
// RunInsertJob).
int SetUpInsertJob(HWND owner, const wchar_t *folder, ABM_WND *abm_w, int nStartFrame, int bRecurse);
// Gives the one insertion job to a new insertion of nCount files (an AllocPtr block the job
// takes over): the owner, album, start frame, link setting and drop point are set, every other
// option cleared. While a job still steps on its timer there is one insertion at a time: the
// running job keeps its files, 1752 is shown, the new files are freed and null is answered.
// True while a job steps on its timer (a new insertion is then refused with 1752).
bool InsertJobStepping();
// The rule of one insertion at a time for a command that is about to prepare a new one (make
// an album, copy files for it): while a job steps, 1752 is shown on owner and true answered.
bool RefuseWhileInsertJobSteps(HWND owner);
// A job stepping on its timer on host ends now, since that window or the job's album goes
// (host null: whichever window it steps on): bTakeRest takes the files still to come first
// (the caller saves the album afterwards), else they are left out. Its end steps run either
// way; nothing happens when no job steps, or when it steps on another window than host.
void EndSteppingInsertJob(HWND host, bool bTakeRest);
// One job over the albums of its files: albumOf (an AllocPtr block the job takes over, freed
// with the files) gives each file's album index, files of one album lying together. An album
// whose frames are not in memory has them read when its first file comes and written back
// after its last (let go again unless a window or the tree view shows it by then). The job is
// set up as BeginInsertJob does, on the album of the first file; null when it cannot be.
INSERT_JOB *BeginSharedInsertJob(HWND owner, wchar_t (*files)[MAX_PATH], int *albumOf, int nCount);
INSERT_JOB *BeginInsertJob(HWND owner, ABM_WND *abm_w, wchar_t (*files)[MAX_PATH], int nCount, int nStartFrame);
// bTimer 0 runs the set-up job to its end now; 1 starts timer 17 for it.
int RunInsertJob(int bTimer);
// Takes the next file; 1 while files remain, 0 when the job has ended.
int InsertJobStep(HWND hwnd);
