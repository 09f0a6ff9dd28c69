// Pictures leave the program's windows by OLE drag and drop as a CF_HDROP file list, copy only.
// Two starters: files of a window (file drag) and the selected frames of an album (album-item
// drag, whose list the source window renders on request through message 29711).
#pragma once
#include <windows.h>
#include <ole2.h>

constexpr UINT WM_RENDER_ABM_DRAG = 29711;

// `list` holds n paths of MAX_PATH characters each. The file drag answers the result of
// DoDragDrop (DRAGDROP_S_DROP without dragging when refused); the album-item drag answers the
// final drop effect after a drop, else -1 (cancelled or refused).
HRESULT StartFileDrag(HWND src, int n, const wchar_t *list);
int StartAbmItemDrag(HWND src, int n, const wchar_t *list);

// Message 29711 of the bookshelf, album and image windows: wParam a clipboard format, lParam the
// address of an HGLOBAL that receives the current album-item drag's CF_HDROP block (null for
// other formats). Returns 0.
LRESULT RenderAbmDragData(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);

// The storage kind of a clipboard format: GDI, metafile picture, enhanced metafile or HGLOBAL.
DWORD TymedOfClipboardFormat(UINT cf);
// A DROPFILES block (wide names, each terminated, one more zero at the end) of n paths of
// MAX_PATH characters, moveable and zero-filled; null when out of memory.
HGLOBAL BuildHdrop(int n, const wchar_t *list);

// The OLE objects of both drags, each with one reference. The file drag's data object holds
// no data until SetData; the album-item drag's offers CF_HDROP and asks `src` with `msg`.
IDataObject *CreateFileDataObject();
IDropSource *CreateFileDropSource();
IDataObject *CreateAbmDragDataObject(HWND src, UINT msg);
IDropSource *CreateAbmDragDropSource(DWORD dragButton);  // MK_LBUTTON or MK_RBUTTON

// The drag cursor for the window under `pt` while the file drag (bAbmDrag 0) or the album-item
// drag (1) is on, with album pages turned on their corners. Always S_OK.
HRESULT FileDragFeedback(int bAbmDrag, DWORD effect, POINT pt);
// Sets a drag's list and source as its starter does; tests use it to look at the feedback.
void SetDragStateForTest(int bAbmDrag, HWND src, int n, const wchar_t *list, POINT start);
// Whether the drag played its sound.
int DragSoundPlayed(int bAbmDrag);
