// What a photo that has just come into a frame gets as its construction photo information: the
// album's classification from "kphotoInf.ini", its file name as title, its shooting date and
// the edition's marks. Every road by which a photo enters a frame ends in GiveNewPhotoDefaults.
#pragma once
#include <windows.h>

struct ABM_WND;

// How the photo came into the frame.
struct NEW_PHOTO {
    const wchar_t *shootTime = nullptr;  // the source file's 14 characters "YYYYMMDDhhmmss", null: none
    bool fromOtherAlbum = false;         // out of another open album, its information with it
    bool reserved = false;               // it filled a reserved frame and its prepared information
    bool titleWanted = false;            // the adding command gives new photos their file name as title
    bool pasted = false;                 // taken from the clipboard
};

// The defaults of frame n's new photo. A photo out of another album keeps its information,
// without the drawings of that album and named after its new file; it gets no defaults. A
// photo with information of its own (a prepared reserved frame, a companion file) keeps it:
// it gets no title in a reserved frame, and nothing after a clipboard paste. Otherwise the
// album's classification creates the information (not under plan flag 4), the title follows
// [common] title, and, when anything was given, the shooting date (for the plan flags whose
// edition asks for it) and the edition's marks.
void GiveNewPhotoDefaults(ABM_WND *abm_w, int n, const NEW_PHOTO &photo);
// The marks the plan flag's photo-information edition gives new photo information: the
// representative photo "0", and in some editions the submission-frequency photo.
void MarkNewPhotoInfo(const wchar_t *xml, int nPlanFlag);

// While a job of many files runs, the album's "kphotoInf.ini" is read once and kept while
// that file stays as it was.
void KeepDefaultPhotoInfoForJob(bool keep);
// A file copied into the album under that settings file's name drops what was kept.
void ForgetKeptDefaultPhotoInfo(const wchar_t *target);
