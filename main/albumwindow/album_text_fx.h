// A free-form text on the album's pages: after its command asked for the text, the album window
// takes the two guide lines it runs between (the first along the top of the characters, the
// second along their foot), lets the user reshape and move it by the guides' ends and its body,
// and turns it into a picture frame of the shown spread when the user does anything else.
#pragma once
#include <windows.h>

struct ABM_WND;

// A text waits for its guide lines (its command has run, the pointer is kept on the pages).
int IsAbmTextFxPlacing(const ABM_WND *abm_w);
// Both guides are drawn: the text is being edited on the page.
int IsAbmTextFxEditing(const ABM_WND *abm_w);
// The press while a text waits: the guide line drawn now (the first, then the second). A guide
// that was not drawn (Escape, the right button, a lost capture, a mere click) gives up the
// placing. After the second the text stands on the page and the pointer is free again. 1.
int ToggleTextFxGuide(ABM_WND *abm_w, HWND hwnd);
// The grip of the edited text under the point (1000 to 1004), 0 for none or without an edit.
int AbmTextFxPortion(const ABM_WND *abm_w, POINT pt);
// A press on a grip, followed until release: a guide's end goes with the pointer, the body
// moves the whole text. 1.
int TrackTextFxGuide(ABM_WND *abm_w, POINT pt, int nPart);
// The edited text becomes a picture (PNG with a transparent background) in a new frame at the
// top of the shown spread, placed where the text stood. 1 when the frame was made; the edit
// ends either way.
int CommitTextFx(ABM_WND *abm_w);
// What every other input ends: a text waiting for its guides is given up, an edited one is
// committed.
void EndAbmTextFxStates(ABM_WND *abm_w);
// The edited text and its guides, drawn over the page.
void DrawAbmTextFx(HDC hdc, ABM_WND *abm_w);
// Frees the edit without making a frame (the window is going and nothing may be added).
void FreeAbmTextFx(ABM_WND *abm_w);
