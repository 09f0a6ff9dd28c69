// Applying edits to an image window's picture: a new picture taken with the old one kept for
// undo, composed items committed, dropped and pasted pictures, trim, effects and turns, and the
// window's own saves. (Writing an edited picture back to its file: edited_image.h.)
#pragma once
#include <windows.h>

struct IMG_WND;
struct SAVE_CHANGE_ANSWER;

// The new picture becomes the window's, the current one its undo picture; the window is fitted.
void ReplaceImgWndPicture(IMG_WND *rec, void *pNewDib);
// The save-changes dialog for the window's picture, then the save it asks for; 1 when saved,
// 0 when nothing was written.
int AskAndSaveImgWndEdits(HWND hwnd, IMG_WND *rec);
// 20020: over its file; 1 when nothing was changed or the save succeeded.
int SaveImageWndEdits(HWND hwnd, IMG_WND *rec);
// 20041: a copy of the picture saved under a new name or format.
int SaveImageWndAs(HWND hwnd, IMG_WND *rec);
// Composed items merged into the picture; an album's multi-frame animation made a file of its
// own (bInform: say how it reaches an album). 1.
int CommitImageEdits(HWND hwnd, IMG_WND *rec, int bInform);
// With bSave the window is saved after asking and closed afterwards.
int ExecImageTrim(HWND hwnd, IMG_WND *rec, int bSave);
int ExecImageEffect(HWND hwnd, IMG_WND *rec, int nCommand, int bSave);
int ExecImageRotateCmd(HWND hwnd, IMG_WND *rec, int nCommand, int bSave);
// A dropped picture file composed over the picture at the client point.
void DropFileOnImage(HWND hwnd, IMG_WND *rec, const wchar_t *path, POINT client);
// 1, 0 when the temporary file cannot be written.
int PasteImageFromClipboard(HWND hwnd, IMG_WND *rec);
void ClearComposedItems(IMG_WND *rec, int bNoNewArray);
void DeleteSelectedItem(HWND hwnd, IMG_WND *rec);
// The answer record of the window's picture for the save-changes dialog.
SAVE_CHANGE_ANSWER ImgWndAnswer(const IMG_WND *rec);
