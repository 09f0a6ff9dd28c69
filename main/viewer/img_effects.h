// The image effects of an image window and their dialogs with live preview.
#pragma once
#include <windows.h>

struct IMG_WND;

// The effect kind of an image-window command, 0 for any other command.
int EffectKindFromCommand(int nCommand);
// Runs the effect's dialog on the window's picture: 1 with the result picture handed to the
// caller, 0 and null when cancelled or failed.
int RunEffectDialog(IMG_WND *rec, void **ppResult, int nKind);

// The kind in the window's effect block computed from its source into pPreviewDib; nonzero
// on success.
int ComputeEffectDib(IMG_WND *rec);
// The same after freeing an earlier result (the resize kind included), under the wait cursor.
int ComputeEffectResult(IMG_WND *rec);
// With the preview on the result is computed again; the window is fitted to what it shows.
// 0 when the computation failed.
int RefreshEffectPreview(IMG_WND *rec);
// The transparent colour picked on the picture (kinds 1 and 2): 1 with the colour in
// nEffectParam1 and the picture to convert in pPreviewDib, 0 when given up.
int PickTransparentColor(IMG_WND *rec, int nKind);

// The dialog procedures (parameter: the image window's record).
INT_PTR CALLBACK SetFilterParamDialogProc(HWND hdlg, UINT msg, WPARAM wp, LPARAM lp);
INT_PTR CALLBACK SetRotDialogProc(HWND hdlg, UINT msg, WPARAM wp, LPARAM lp);
INT_PTR CALLBACK SizeSetupDialogProc(HWND hdlg, UINT msg, WPARAM wp, LPARAM lp);
INT_PTR CALLBACK ColorResDialogProc(HWND hdlg, UINT msg, WPARAM wp, LPARAM lp);

// How long after the last change the preview is computed (1000 ms; tests shorten it).
extern UINT g_nEffectPreviewMs;
