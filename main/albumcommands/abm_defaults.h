// The new-album defaults of the album commands.
#pragma once

struct ABM_WND;

// Fills the record with the defaults of a new album ([CreatAbm] of the bookshelf profile).
void InitAbmWnd(ABM_WND *abm_w);
