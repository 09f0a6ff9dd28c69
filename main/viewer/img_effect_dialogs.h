// Inside the viewer: what the effect dialogs of one kind of effect share with the others (the
// table of kinds, the state of the one open effect dialog and its preview timer).
#pragma once
#include <windows.h>

struct IMG_WND;
struct EFFECT_PARAM;

// How an effect asks for its parameters.
enum EFFECT_UI {
    EFX_AT_ONCE,      // no parameters: computed at once, nothing shown
    EFX_PICKER,       // the transparent colour picked on the picture
    EFX_FILTER,       // one value on a scroll bar
    EFX_RGB,          // red, green and blue offsets
    EFX_NOISE,        // one value and the channel
    EFX_EMBOSS,       // one value and the direction
    EFX_COLOR_RES,    // bits per pixel, palette and dithering
    EFX_ROTATE,       // an angle in tenths of a degree
    EFX_RESIZE,       // width and height
    EFX_DEFORM,       // the deformation parameters, centre and tilt
};

struct EFFECT_KIND {
    int nKind;
    int nCommand;
    EFFECT_UI ui;
    const wchar_t *pszTemplate;  // the dialog, null for the picker
    UINT idTitle;                // the caption's string, 0: the template's own
    int nDefault, nMin, nMax;    // nEffectParam1 and its range
    int nDeformType;             // the deformation's type for the library, -1 for the others
};

// The kind's row, null for a number that is no kind.
const EFFECT_KIND *FindEffectKind(int nKind);

// The state of the open effect dialog (one at a time).
struct EFFECT_DIALOG {
    HWND hImg;                 // the image window; its record is found again by handle
    const EFFECT_KIND *kind;
    bool bTimer;               // the preview timer is pending
    bool bModal;               // the dialog entered the program's modal state
};
extern EFFECT_DIALOG g_fx;

// The image window's record and its effect block while the dialog is open; null when the
// window went.
IMG_WND *EffectRec();
EFFECT_PARAM *EffectBlock();
// (Re)starts the one-shot preview timer of the dialog.
void StartEffectTimer(HWND hdlg);
// Cancels the timer and recomputes the preview now; ends the dialog with 0 when that fails.
void RefreshNow(HWND hdlg);
// The new position of a scroll bar for a scroll message (line steps of 1, page steps of
// `page`, the thumb's position), clamped to its range.
int ScrollTarget(HWND bar, WPARAM wp, int page);

// The deformations (kinds 23 to 31): their parameters before the dialog, and their part of
// SetFilterParamDialogProc. The handlers return TRUE when they took the message.
void SetDeformParams(IMG_WND *rec, int nKind);
// false when the thumbnail the centre is picked on could not be made.
bool InitDeformDialog(HWND hdlg, IMG_WND *rec);
BOOL DeformDialogMessage(HWND hdlg, UINT msg, WPARAM wp, LPARAM lp);
// On OK: the background colour kept for the next deformation (kinds 23 to 29).
void SaveDeformSettings(const EFFECT_PARAM &e);
