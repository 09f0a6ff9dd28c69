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
// Replaces the frame's photo-information file by `source` (UTF-16), keeping the frame's own
// shooting date, linked drawings and registered drawing files and naming its picture; nothing
// is done (1) when either side is reference-drawing information. 0 after message 1609.
int ImportFrameXml(HWND owner, ABM_WND *abm_w, int nFrame, const wchar_t *source);
// Removes the frame's photo information: its registered drawings with their files (after a
// question), its name from the photo lists of its linked drawings, and the file itself; 1.
int DeleteFramePhotoInfo(HWND owner, ABM_WND *abm_w, int nFrame);
