// The sound file attached to a frame (frame flag 0).
#pragma once

struct ABM_WND;

// Brings the frame's sound flag up to date from its sound file and answers it: a file there
// sets the flag, except the 58-byte placeholder sound, which is deleted; no file clears the
// flag, unless the album links an outside folder that is missing and may come back (not on a
// fixed drive).
int HasFrameWav(ABM_WND *abm_w, int nFrame);
// Deletes the frame's sound file and clears the flag.
void DeleteFrameWav(ABM_WND *abm_w, int nFrame);
