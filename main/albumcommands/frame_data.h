// A frame's files as one unit: the picture with its memo, rich memo, photo information,
// drawing link and sound; copying a frame into another album; deleting a frame's data with
// the deleted-images album, which keeps what the user deletes.
#pragma once
#include <windows.h>
#include <functional>
#include <vector>

struct ABM_WND;

// Puts the file being inserted into frame n in place at `target` with its attachments.
// Files are copied here, never moved: whether the source goes afterwards is the caller's choice.
// `target` is a name no file has (a file of that name is not replaced: the copy fails); the
// copies' attributes become normal. 1 on success, 0 when a copy failed (what was copied stays).
int CopyFrameFileWithAttachments(ABM_WND *abm_w, int n, const wchar_t *source, const wchar_t *target, int bLink,
                                 int bPictureOnly);
// The path in `dir` for a picture named `name` whose stem (its name up to the extension) no
// file or folder there has yet: the name itself, else "P1(2).PNG", "P1(3).PNG", ... The
// picture's memo, rich memo, photo information and sound go under its stem, so they never
// land on another picture's. False when no such name fits in a path.
bool FreeStemPath(const wchar_t *dir, const wchar_t *name, wchar_t *out);
// Between these, the attachment search above lists each source folder once and answers
// every photo of that folder from the listing while the folder stays unchanged (a job of
// many files), and a copy that reads as a normal one there is not made normal again. Without
// them each photo searches its folder.
void BeginAttachmentListings();
void EndAttachmentListings();
// Copies frame s of `src` (loaded, or read from its profile) into frame t of `dst` (loaded),
// with picture, memo, sound and photo information; dst grows when t lies past its end and an
// empty frame is inserted when t holds a picture. 1, or 0 when a copy failed.
int CopyFrameToAlbum(HWND owner, ABM_WND *src, int s, ABM_WND *dst, int t);
// The same for a caller that deletes frame s for good afterwards (a move): everything that
// deletion takes goes along too, the reference files its photo information registers (into
// dst's "_DRA_", the copy's information naming them there) and the spreadsheet, drawing link
// and schedule of the picture's name. The copy's links go, a photo's to its reference drawings
// and a drawing's to its photos: they stay with the source album (a drawing's copy keeps its
// information file with no photo left).
int CopyFrameToAlbumForMove(HWND owner, ABM_WND *src, int s, ABM_WND *dst, int t);
// After frames from[i] of src were moved that way into frames to[i] of dst, and before the
// source frames are deleted: a photo and a drawing moved together that were linked with each
// other there are linked again in dst, under the names their copies took.
void RelinkFramesMovedTogether(ABM_WND *src, const std::vector<int> &from, ABM_WND *dst, const std::vector<int> &to);
// Empties frame n: the picture goes to the deleted-images album first (trash set) with every
// file the deletion takes (its reference files and drawing files too), then the frame's files
// are deleted and the record cleared; frames loaded here are written back, after a removal
// (bRemove) too. When the deleted-images album cannot take
// the picture nothing is deleted, the user is told, and the result is 0. Pictures of link
// frames lie outside the album (on a card, in the user's folders) and are never deleted,
// unless they lie in the album's linked folder. *pp follows the album when the album array
// moved. bMoved: the frame's picture was moved to another album (a copy taken there first): a
// drawing of this album that loses its last photo keeps its information file, its title and
// reserve, where a deletion takes that file with the last photo.
int DeleteFrameData(HWND owner, ABM_WND **pp, int n, int bRemove, int bTrash, int bMoved = 0);
// The index of the deleted-images album, made when there is none; -1 when it cannot be made.
// *pp follows its album when the album array moved.
int EnsureDeletedImageAlbum(HWND owner, ABM_WND **pp);
// While one lives, frames emptied or removed keep every file they leave in the album folder
// (memo, sound, photo information, drawings): for frames whose picture someone else took away.
struct FrameFilesKept {
    FrameFilesKept();
    ~FrameFilesKept();
    FrameFilesKept(const FrameFilesKept &) = delete;
    FrameFilesKept &operator=(const FrameFilesKept &) = delete;
};
// Renames frame n's picture to `newName` (a name in the picture's folder; with bKeepExt it
// takes the picture's extension) with its memo, rich memo, photo information, drawing link,
// schedule and sound. A name some file of the folder already has as its base refuses the
// change. 1, or 0 after a message.
int RenameFrameFile(HWND owner, ABM_WND *abm_w, int n, const wchar_t *newName, int bKeepExt);

// Copies (bCopy 1) or moves (0) the reference files the photo information registers from the
// source album folder's "_DRA_" into the target's, creating that folder when needed (message
// 1609 when it cannot be made, and the copy fails). A name the target holds already is made unique and the photo
// information's entry follows ("_DRA_/" and the new name). Names that are not a bare file name
// are left alone. With `undo`, a step that undoes each change is appended in the order the
// changes were made, for the caller to run from the last. DRA_FILES_NONE when the photo
// information registers nothing, DRA_FILES_FAILED when a copy or move failed (what was done
// stays, and is in `undo`).
enum DRA_FILES_RESULT { DRA_FILES_NONE = 0, DRA_FILES_DONE, DRA_FILES_FAILED };
DRA_FILES_RESULT CopyDraFilesOf(HWND owner, const wchar_t *sourceFolder, const wchar_t *targetFolder,
                                const wchar_t *photoXml, int bCopy, std::vector<std::function<void()>> *undo);
// The same; 1 when done, 0 when there was nothing to do or a copy failed.
int CopyDraFiles(HWND owner, const wchar_t *sourceFolder, const wchar_t *targetFolder, const wchar_t *photoXml,
                 int bCopy);
