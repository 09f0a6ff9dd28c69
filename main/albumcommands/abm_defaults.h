// The built-in defaults of an album record.
#pragma once

struct ABM_WND;

// Clears the record and gives it the built-in album defaults (6 frames, layout type 7, mount
// design 3, slider hidden, default fonts and title); independent of the new-album defaults.
void InitAbmWnd(ABM_WND *abm_w);
