// Finding the install, documents and data folders, renumbering the bookshelf folders, and
// reading the product name and version: what the window object does while it is constructed.
#pragma once
#include "VC_MODULE/Pomtrel/pomtrel_state.h"

// The folder of the running program, from its command line (first 259 characters): the text
// before "POMTREL.EXE" (any case), without its final backslash unless that follows a drive colon.
std::wstring FindInstallFolder(const wchar_t *commandLine);
// Fills state.dataFolder from the install folder's "Profile.dat"; true when it exists afterwards.
bool FindDataFolder(POMTREL_STATE &state);
// The instance name of a program folder: its short path, "\" and ":" turned to "0", upper case.
std::wstring InstanceNameOf(const std::wstring &folder);
// Closes gaps in "data", "data1", ... and returns the number of bookshelf folders.
int RenumberBookshelfFolders(const std::wstring &dataFolder);
std::wstring ReadProgramName(const std::wstring &installFolder);
void ReadProgramVersion(const std::wstring &installFolder, DWORD &ms, DWORD &ls);

// All of the start-up steps in order, for the given command line.
void CollectPomtrelState(POMTREL_STATE &state, const wchar_t *commandLine);
