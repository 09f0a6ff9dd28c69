// The state that passes between the exports of one delivery output. It is reset when an
// output begins, so a run that was abandoned half-way cannot leak into the next one.
#pragma once
#include <map>
#include <string>

// Where the other-deliverable copy stopped when a medium filled up; all counts are rows
// (or files) already finished.
struct OtherCopyResumeState {
    int nPhase = 1;         // 1 DRAWINGS, 2 MEET, 3 PLAN, 4 DRAWINGF, 5 OTHRS
    int nDrawingsStep = 1;  // 1 drawing files, 2 special specifications, 3 SAF and raster files, 4 finished
    int nDrawingfStep = 1;  // 1 drawing files, 2 SAF and raster files
    int nRowCursor = 0;
    int nSpecCursor = 0;
    int nDrawingCursor = 0;
    int bSafDone = 0;
    int nRasterCursor = 0;
    int nFileCursor = 0;
    int bFilesDone = 0;
    int nFolderCursor = 0;
};

struct DeliverySession {
    OtherCopyResumeState otherCopy;
    // Running count of delivered photos and their extra drawings of the last PHOTO.XML written.
    unsigned long uiSerialNo = 0;
    // The kilobytes the other-deliverable estimate kept free on every medium for the edition's
    // own files; the copy places by the same figure, since those files change after the count
    // (-1: this output was counted without the other deliverables).
    long long otherMediumBaseKB = -1;
    // The last media count stored every photo's medium number less one (KXMediaCount), so the
    // photo file adds one whatever the other-deliverable settings say.
    bool mediaCountedLessOne = false;
    // Whether each photo the media count looked at is a reserved frame's placeholder, by its
    // path: the copy takes the same answer, as the media were counted by it, rather than
    // opening every photo a second time.
    std::map<std::wstring, bool> placeholders;
};

// Whether the photo at pszPath is a reserved frame's placeholder, as the media count of this
// output found it (looked at and noted when the count did not see it).
bool IsPlaceholderPhoto(const std::wstring &path);

// The one session of the process (the library serves one delivery output at a time).
DeliverySession &CurrentDeliverySession();
// Starts a new delivery output: clears the session and the medium-copy resume point of the
// folder-tree copy. Called by the first export of every output road (KMDFileSizeGet).
void BeginDeliverySession();
