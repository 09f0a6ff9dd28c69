// Start-up, the message loop and the exit of ORVANTE.BIN.
#pragma once
#include <windows.h>

// 1: run the loop; 0 or less: end at once.
int InitApplication(HINSTANCE hInst, const wchar_t *cmdLine);
int MessageLoop();
int TranslateWindowAccelerator(MSG *msg);
void ExitApplication();
// The first step of the exit: the album-print settings of a print dialog still open.
void SavePrintSettingsAtExit();

// The registered messages and clipboard format shared with the hierarchy tool and the other
// programs of the system, kept in g.
void RegisterSharedMessages();
int LoadAppCursors();
// The default font, the cursors and the slider picture; a missing one shows box 1641 and gives 0.
int LoadAppResources();
// The project list or the bookshelf of last time; 0 when the list gave no bookshelf or the
// bookshelf opened no main window, which ends start-up.
int OpenStartupBookshelf(int bListRequested);
// The bookshelf window or the tree-view frame is there.
int HasMainWindow();
void FreeAppGlobals();
// Creates the main window for the opened bookshelf; 1 on success.
int OpenMainWindow(int nBks);
void CheckFreeDiskSpace();
void CheckTempFolderSize();

// The start-up bookshelf of a "bksno=" command line, -1 without one.
int ParseStartupBookshelf(const wchar_t *cmdLine);
// The file version of a loaded module from its own version resource, when the module's file
// is named `fileName`; FALSE (nothing set) otherwise or without such a resource.
BOOL GetModuleVersion(HMODULE module, const wchar_t *fileName, DWORD *ms, DWORD *ls);
// The folder of the running program file, without a trailing "\" unless it is a drive root.
void GetProgramFolder(wchar_t *out);
