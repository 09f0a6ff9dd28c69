// Composed items on an image window's picture: pictures and shapes laid over it that can still
// be moved, resized, made transparent or deleted until they are merged into the picture.
#pragma once
#include <windows.h>

struct IMG_WND;

// Appends the picture (the item takes it over) centred on the point in picture pixels; 1, or 0
// when the picture is null.
int AddComposedItem(IMG_WND *rec, void *pDib, LONG crTransparent, POINT pt);
// Appends the picture (taken over) as an item lying on the rectangle in picture pixels; the
// picture before the first item is kept for undo. 1, or 0 when the picture is null.
int AppendComposedItem(IMG_WND *rec, void *pDib, const RECT &rc, LONG crTransparent);
// 1 with the file's picture and its transparent colour when the file has one; else 0, no
// picture and -1.
int LoadTransparentImageFile(HWND owner, const wchar_t *path, void **ppDib, LONG *pcrTransparent);
// Paints the shown picture (the window's visible part at its zoom) with the items over it;
// bFramesOnly during a drag.
void PaintComposedItems(IMG_WND *rec, HDC hdc, const void *shown, int bFramesOnly);
// 1..4 a corner (top-left, top-right, bottom-left, bottom-right), 5 inside, 0 none; the item's
// index into *pIndex.
int HitTestComposedItem(IMG_WND *rec, POINT client, int *pIndex);
// The left-button press given to the items first: 1 when an item took it.
int DragComposedItem(IMG_WND *rec, POINT client);
// 20477: the selected item's transparency in a dialog with a preview.
int SetItemTransparencyCmdProc(HWND owner, IMG_WND *rec);
INT_PTR CALLBACK ItemTransparencyDialogProc(HWND hdlg, UINT msg, WPARAM wp, LPARAM lp);
// The items merged into the picture for good; 0 when the picture cannot be copied.
int MergeComposedItems(IMG_WND *rec);
// Back to the picture before the last change.
int RevertImageEdits(HWND owner, IMG_WND *rec);
void CloseAllImageWindows();
// A new copy of the current picture (the first picture of an animation); null on failure.
void *GetImageWndDibCopy(const IMG_WND *rec);

// How long after the last change the transparency preview is painted (500 ms; tests shorten it).
extern UINT g_nItemPreviewMs;
