// Start-up, the message loop and the exit of ORVANTE.BIN.
#pragma once
#include <windows.h>

// 1: run the loop; 0 or less: end at once.
int InitApplication(HINSTANCE hInst, const wchar_t *cmdLine);
int MessageLoop();
int TranslateWindowAccelerator(MSG *msg);
void ExitApplication();

int LoadAppCursors();
void FreeAppGlobals();
// Creates the main window for the opened bookshelf; 1 on success.
int OpenMainWindow(int nBks);
void CheckFreeDiskSpace();
void CheckTempFolderSize();

// The start-up bookshelf of a "bksno=" command line, -1 without one.
int ParseStartupBookshelf(const wchar_t *cmdLine);
// The folder of the running program file, without a trailing "\" unless it is a drive root.
void GetProgramFolder(wchar_t *out);
