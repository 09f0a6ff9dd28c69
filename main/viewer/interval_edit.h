// The seconds field of the slide-show and album-play settings dialogs: a number edit that
// takes 1 to 3600; a value typed outside is replaced by the nearest allowed one a second
// after the last change, and that value is what the dialog stores.
#pragma once
#include <windows.h>

struct INTERVAL_EDIT {
    HWND hDlg;
    int nId;
    int nPending;     // the value the dialog stores
    UINT_PTR nTimer;  // the one-second timer, 0 when not running
    int bWriting;     // the edit is being written by the dialog itself
};

constexpr UINT_PTR INTERVAL_EDIT_TIMER = 1;
constexpr int INTERVAL_MIN = 1, INTERVAL_MAX = 3600;

// Puts the value into the edit (as stored, also out of range) and makes it the pending one.
void InitIntervalEdit(INTERVAL_EDIT &e, HWND dlg, int nId, int nValue);
// EN_UPDATE of the edit.
void OnIntervalEditUpdate(INTERVAL_EDIT &e);
// WM_TIMER of INTERVAL_EDIT_TIMER: the pending value goes back into the edit.
void OnIntervalEditTimer(INTERVAL_EDIT &e);
// Before the dialog ends: a replacement still waiting for its second is made now.
void FlushIntervalEdit(INTERVAL_EDIT &e);
