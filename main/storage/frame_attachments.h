// The photo information and reference drawings attached to a frame (frame flags 17 and 23),
// its sound put in or replaced, and names free in two album folders.
#pragma once
#include <windows.h>
#include <string>
#include <vector>

struct ABM_WND;

// The drawing files a photo information file registers, as bare names inside "_DRA_"; a
// name that would leave the folder is left out.
std::vector<std::wstring> RegisteredDrawings(const wchar_t *photoXml);
// Deletes the frame's photo-information file; clears bit 17.
void DeleteFrameXml(ABM_WND *abm_w, int nFrame);
// 1 when the frame has a picture and a photo-information file of that kind (photo
// information, reference-drawing information); 0 while the photo information sheet is open.
int IsFrameXmlPhoto(ABM_WND *abm_w, int nFrame);
int IsFrameXmlSankouzu(ABM_WND *abm_w, int nFrame);
// 1 when the frame is a reference drawing: its information file, or its drawing link file, is
// reference-drawing information; 0 while the photo information sheet is open.
int IsFrameSankouzu(ABM_WND *abm_w, int nFrame);
// 1 when the frame's photo information lists a linked reference drawing (0 while the sheet
// is open), or any linked or registered drawing at all.
int HasFrameSankouzuLink(ABM_WND *abm_w, int nFrame);
int HasFrameSankouzuInfo(ABM_WND *abm_w, int nFrame);
// Bit 23: set when a registered drawing exists in the album's "_DRA_" folder or a linked one
// in the album folder; returns it.
int CheckFrameSankouzu(ABM_WND *abm_w, int nFrame);
// The sound becomes a copy of `source` under the frame's sound name with the source's
// extension, or the 58-byte placeholder when `source` is null. Sets bit 0; 0 after message
// 1609 when the copy fails.
int SetFrameWav(HWND owner, ABM_WND *abm_w, int nFrame, const wchar_t *source);
// Changes the bare name of `path` until no file of that name is in either album folder.
void GetUniqueNameInTwoAbms(int nAbmA, int nAbmB, wchar_t *path);
// Whether a file of the folder has `stem` as its base name, whatever its extension (or none);
// compared without regard to case.
bool FileStemTaken(const std::wstring &folder, const std::wstring &stem);
// Changes the bare name of `path` (its extension kept) until no file of its folder shares its
// base name, so that the picture and every file saved beside it under other extensions are new
// files: "P1.JPG" becomes "P1(2).JPG". false when no such name fits.
bool MakeFileStemFree(wchar_t *path);
// Replaces the frame's photo-information file by `source` (UTF-16), keeping the frame's own
// shooting date, linked drawings and registered drawing files and naming its picture; 1 when
// it did. 0 when nothing was taken in: either side is reference-drawing information, there is
// no source, or (after message 1609) the copy failed.
int ImportFrameXml(HWND owner, ABM_WND *abm_w, int nFrame, const wchar_t *source);
// After an import from `source`: a source that brought a shooting date leaves a frame whose
// information has none dated by its picture's own time. A placeholder frame is left undated.
void DateImportedFrameXml(ABM_WND *abm_w, int nFrame, const wchar_t *source);
// Removes the frame's photo information: its registered drawings with their files (after a
// question), its name from the photo lists of its linked drawings, and the file itself; 1.
// A file that cannot be deleted (another program holds it) is named to the user and keeps
// everything, the frame's mark too; 0.
int DeleteFramePhotoInfo(HWND owner, ABM_WND *abm_w, int nFrame);

// Links between photos and reference drawings live in both information files: a photo's lists
// its drawings (<参考図>), a drawing's lists its photos (<写真ファイル名>).
// The information file of `other`, a photo or drawing linked with frame k (whose picture is
// `picture`): that of the album's frame holding a picture of that name; else the name with
// "XML" in the album folder or beside the picture (beside it first for a link frame), the first
// that exists, or the first of them. Empty when there is no such place. A rename looks in the
// album folder first for a link frame too; a frame whose files stay outside the album looks
// only at information files inside the album folder.
enum LINKED_INFO_LOOKUP { LINKED_INFO_BESIDE_FIRST = 0, LINKED_INFO_ALBUM_FIRST, LINKED_INFO_ALBUM_ONLY };
std::wstring GetLinkedInfoPath(ABM_WND *abm_w, int nFrame, const wchar_t *picture, const wchar_t *other,
                               LINKED_INFO_LOOKUP lookup = LINKED_INFO_BESIDE_FIRST);
// After frame k's picture (and its information file) took a new name: each drawing of a photo
// lists it under `newPath`'s name instead of `oldName`, each photo of a drawing names the
// drawing anew; every list keeps one entry per link.
void RelinkFrameDrawings(ABM_WND *abm_w, int nFrame, const wchar_t *oldName, const wchar_t *newPath);
// Before frame k's files are deleted: a photo leaves the list of each drawing it is linked
// with, a drawing leaves the <参考図> of each of its photos. bAlbumFilesOnly: only information
// files inside the album folder change (the frame's own files stay where they are, outside).
// bKeepDrawingFiles: a drawing the photo was the last photo of keeps its information file, its
// title and reserve (the photo moved to another album; the drawing stays here), where
// otherwise the file goes with its last photo.
void UnlinkFrameDrawings(ABM_WND *abm_w, int nFrame, bool bAlbumFilesOnly = false, bool bKeepDrawingFiles = false);
