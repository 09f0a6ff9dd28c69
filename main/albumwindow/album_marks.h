// The attachment marks on frame pictures (sound, memo, reference drawing, movie) drawn from the
// program's picture "ABMBTN", and the sound and memo buttons they make of a picture's corner.
#pragma once
#include <windows.h>

struct ABM_WND;

// Rows of the mark picture.
enum AbmMark : int {
    ABMMARK_SOUND = 0,
    ABMMARK_MICROPHONE,
    ABMMARK_MEMO,
    ABMMARK_VERIFY1,
    ABMMARK_VERIFY2,
    ABMMARK_DRAWING,
    ABMMARK_WARNING,
};

// The cell size the album window lays marks and buttons out with: the picture's width / 4 and
// its height / 6; 0 when the picture cannot be loaded.
int GetAbmMarkCellWidth();
int GetAbmMarkCellHeight();
// Draws a mark, (cell width - 2) x (cell height - 6) pixels at (x, y), at 75 % over what the
// context shows.
void DrawAbmMark(HDC hdc, int nMark, int x, int y);

// The verification result of the frame's picture: 1 or 2 the two marks, 3 a result without
// a mark, 0 none known.
int GetFrameVerifyResult(const ABM_WND *abm_w, int nFrame);

// What a frame's picture carries at its bottom-right corner.
struct ABM_FRAME_ATTACHMENTS {
    bool sound;    // a sound, and a sound device to play it
    bool memo;     // a memo text whose rectangle is not shown
    bool drawing;  // a reference drawing, with the photo information shown
};
ABM_FRAME_ATTACHMENTS GetFrameAttachments(const ABM_WND *abm_w, int nFrame);
// The slots (1 the picture's right-most cell) of the sound and memo buttons, 0 for none.
struct ABM_BUTTON_SLOTS {
    int sound, memo, drawing;
};
ABM_BUTTON_SLOTS GetFrameButtonSlots(const ABM_FRAME_ATTACHMENTS &at);

// The marks of one frame over its drawn picture (window rectangle `pic`).
void DrawFrameAttachmentMarks(HDC hdc, ABM_WND *abm_w, int nFrame, const RECT &pic);

// The button under the point: *pnButton 0 sound, 2 memo, -1 none (the reference drawing's mark
// takes no clicks); *pnFrame the frame when one was found, else -1. Answers whether a button was
// found. The memo is looked for as `HasFrameMemo` does, which refreshes the frame's memo flag.
int HitTestFrameButton(ABM_WND *abm_w, POINT pt, int *pnFrame, int *pnButton);
// The press on a sound or memo button, followed until release: the sound plays or the memo
// opens when released on the same button. 1 when it took the press; *pnFrame and *pnButton tell
// the button even when the pointer left it.
int TrackFrameButton(ABM_WND *abm_w, POINT pt, int *pnFrame, int *pnButton);
