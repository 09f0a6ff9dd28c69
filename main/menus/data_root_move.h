// Moving the data-management root (the folder of the bookshelf folders "data", "data1", ...).
#pragma once
#include <windows.h>

enum : int { ROOT_MOVE_FAILED = 0, ROOT_MOVE_DONE = 1, ROOT_MOVE_DECLINED = 2 };

// Moves every bookshelf folder from g.szAppDataDir to `pendingRoot` after asking. The program
// switches to the new root only once every folder was copied, so a failed copy leaves the old
// root whole and in use (ROOT_MOVE_FAILED: do not save the settings). Once switched the move
// counts as done even when old folders cannot be removed: that is reported, and the settings
// must be saved so that the next start uses the complete new root. `pendingRoot` is emptied
// when it is the standard location `standardRoot`; on No it gets `oldSetting` back.
int MoveDataRoot(HWND owner, wchar_t *pendingRoot, const wchar_t *oldSetting, const wchar_t *standardRoot);

// The folder choice of the data-folder moves: mode 1 the data-management root, 2 a bookshelf's
// data folder. Asks again until a folder passes the checks (not a drive root, writable, empty,
// room for `sizeMB`); FALSE when the user cancelled. `prompt` replaces the dialog's prompt.
BOOL ChooseDataFolder(HWND owner, int mode, double sizeMB, wchar_t *out, const wchar_t *prompt = nullptr);
// The checks of one chosen folder: 0 when it passes, else the number of the message refusing it.
int CheckDataFolderChoice(const wchar_t *folder, double sizeMB);
