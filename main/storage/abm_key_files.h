// An album's pictures as key files, the common library's scrambled form that other programs do
// not show: the album password's kind (1 to 999) and the digital-book kind (1000 and up).
#pragma once
#include <windows.h>
#include <memory>

struct ABM_WND;
struct ABM_FRAME;

// Whether the walks below may rename the album's files: not in viewer mode nor in a data folder
// that cannot be written, where the profile naming the frames' files would not be written back
// and would no longer agree with them. Where they may not, every walk fails before it renames
// anything.
BOOL AbmKeyFileWalksAllowed();

// Turns every picture of the album that is an ordinary image file into a key file of the
// password's kind; the files the frame finds by its picture's stem (sound, memo, photo
// information, drawing links) follow the key file's name. The frames must be in memory.
void ConvertAbmPicturesToKeyFiles(ABM_WND *abm_w);
// Turns the album's key files of the password's kind back into pictures; a picture that comes
// back under another name takes those files along. 0 when the frames could not be read
// (nothing changed then) or not be written back.
//
// A walk that notes its renames for a write-back (its own, or an AbmKeyFileWalkJournal's)
// keeps each picture's old file under a second name first; where none can be made it stops at
// that frame, tells which file, and the walk answers 0 (the conversion above stops the same way).
int RestoreAbmPasswordKeyFiles(ABM_WND *abm_w);

// 1 when a picture of the album is a key file of the digital-book kind.
int HasAbmVelmoraKeyFiles(ABM_WND *abm_w);
// Turns the digital-book key files back into pictures with their thumbnails made again; an
// album of a digital-book kind (album kind not 0) has them made anew. 0 when the frames could
// not be read or not be written back.
int UnlockAbmVelmoraKeyFiles(ABM_WND *abm_w);
// Turns the album's pictures into key files of the digital-book kind; 0 when the frames could
// not be read or not be written back.
int RelockAbmVelmoraKeyFiles(ABM_WND *abm_w);

// The step that turns a key file back into its picture, for a test to make it fail; null gives
// back the common library's own.
void SetKeyFileRestorerForTests(BOOL (*restore)(const wchar_t *key, wchar_t *picture));
// The step that keeps a picture's old file under a second name for a write-back, for a test to
// make it fail; null gives back the own one (a hard link, else a copy).
void SetSecondNameMakerForTests(BOOL (*keep)(const wchar_t *path, const wchar_t *kept));

// For a command that read an album's frames itself and writes them back at its end: while it
// lives, every file the walks above rename on those frames is noted. When the command's write
// fails, Undo puts every file back under its old name and the frames in memory with them (a
// file that cannot go back is told and its frame names where it is); otherwise the end of the
// journal lets the old files go.
class AbmKeyFileWalkJournal {
public:
    explicit AbmKeyFileWalkJournal(ABM_WND *abm_w);
    ~AbmKeyFileWalkJournal();
    void Undo();
    AbmKeyFileWalkJournal(const AbmKeyFileWalkJournal &) = delete;
    AbmKeyFileWalkJournal &operator=(const AbmKeyFileWalkJournal &) = delete;

private:
    struct Held;
    ABM_WND *a_;
    std::unique_ptr<Held> held_;
};

// For a command other than the walks that renames or writes over a frame's files while an
// AbmKeyFileWalkJournal lives (none: nothing is noted): a picture moved (its frame as it was
// before), an attachment moved, a file about to be written over. Its Undo puts them back with
// the walks' files, latest first.
void NoteAbmFrameFileMoved(int k, const ABM_FRAME &before, const wchar_t *from, const wchar_t *to);
void NoteAbmAttachmentMoved(int k, const wchar_t *from, const wchar_t *to);
void NoteAbmFileRewrite(const wchar_t *path);
