// Pullmar: the download program. It asks whether to look for an updater, lets the service
// client search for it and download it, and records the downloaded file in the program
// settings so that the update takes effect at the next start of the program.
#pragma once
#include <windows.h>
#include <string>
#include "shared/mirelon.h"

// The program folder from the program's command line: the text before "Pullmar.exe" (any
// case), without a leading quote and without a final backslash unless it follows ":".
std::wstring PullmarFolder(const wchar_t *commandLine);
// The instance lock's name: the folder's short form joined with "Pullmar.exe", "\" and ":" as
// "0", upper case; empty when the short form cannot be had.
std::wstring PullmarMutexName(const std::wstring &folder);
// The request record for the installation in folder; false after telling the user (1646).
bool FillPullmarRecord(const std::wstring &folder, ONLINE_CLIENT_PARAM &record);
// "Profile.dat" of the program folder when its [common] Checked is "1", else the data folder's.
std::wstring PullmarSettingsFile(const std::wstring &folder);
// Brings a running instance's box to the front; true when one was found.
bool BringRunningPullmarForward();
// The whole run with the service client's updater; the exit code (always 0).
int RunPullmar(const wchar_t *commandLine, int (*getUpdater)(ONLINE_CLIENT_PARAM *));
