// The optional image-editing add-on "TAVREDIT\TAVREDIT.DLL" of the program folder.
#pragma once
#include <windows.h>

struct ABM_WND;

// The add-on's editing entry: the address of a global memory handle holding a packed DIB (in:
// the picture, out: the edited one, possibly a new handle); nonzero when the user finished.
typedef int(WINAPI *EXT_EDITOR_ENTRY)(HGLOBAL *phDib);

// 1 when the add-on was loaded and its entry found; without it the editing commands are off.
int LoadExtEditor();
void FreeExtEditor();
int IsExtEditorLoaded();
// Edits the picture of the file (pDib is taken over). The edited picture, the caller's to save;
// none when the file is no still image, the user cancelled or nothing changed.
void *EditImageByExtEditor(HWND owner, void *pDib, const wchar_t *path);
// The same for the picture of an album frame.
void *EditFrameByExtEditor(HWND owner, ABM_WND *abm_w, int nFrame);
