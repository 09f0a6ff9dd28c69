// What the bookshelf and album commands use of the shared services: the information window, the
// help commands, the updater and the sound effects.
#pragma once
#include <windows.h>

struct ABM_WND;

// The information window of notices and news.
int OpenInformationWindow(HWND owner);
// The help-menu commands and the help button 10823; nonzero when it handled the id.
int HelpCmdProc(HWND owner, int nCmd, ABM_WND *abm_w);
// Asks, downloads the updater and starts it.
int DownloadUpdater(HWND owner);
// Plays one of the program's sound files when sounds are on.
void PlaySoundEffect(const wchar_t *pszWave);
