// Saving the shown spread's arrangement as a user layout ("Personal\LList\USERnnnn.gll").
#pragma once
#include <windows.h>

struct ABM_WND;

// Saves the shown spread as the next free "USERnnnn.gll" of the user layouts and says so. 1, or 0.
int SaveUserLayoutCmdProc(ABM_WND *abm_w);
// Writes the shown spread as a layout file: the frames without pictures become its frames;
// in a spread where only some frames hold pictures, those pictures become background pictures
// where their frames were, after the background pictures of `sourceCfg` (at most 32 in all).
// The user confirms first. 1, or 0 (the target untouched).
int SaveSpreadAsLayout(ABM_WND *abm_w, const wchar_t *newFile, const wchar_t *sourceCfg);
// The first "USERnnnn.gll" (from 0000) that does not exist in `folder`; 0 when all are taken.
int NextUserLayoutName(const wchar_t *folder, wchar_t *path);
