// One running copy per program folder: the instance name, its window classes and mutex, and
// the hand-over of a second start's request to the running copy.
#pragma once
#include <windows.h>

constexpr UINT WM_HANDOVER_CMDFILE = 29702;     // wParam: atom of a command file's path
constexpr UINT WM_HANDOVER_STILLIMAGE = 29703;  // wParam: device atom, lParam: event atom
constexpr UINT WM_HANDOVER_FILE = 29705;        // wParam: atom of the first file's path

// In place: "\" and ":" become "0", a to z are upper-cased. Returns `name`.
wchar_t *MakeInstanceName(wchar_t *name, int chars);
// g.szStiDevice and g.szStiEvent from a command line beginning with "/StiDevice:".
void ParseStillImageCommandLine(const wchar_t *cmdLine);
// g.szInstanceName from g.szInstallDir, which the start has made the short form of the program
// folder, and the six class names from it.
void MakeWindowClassNames();
// 1: this is the only copy and holds g.hMutex; 0: another copy runs; -1: no mutex at all.
int CreateInstanceMutex();
// Hands the command line's request to the running copy. 0, or the negative result of a
// command file that names no file.
int HandOverToRunningInstance(const wchar_t *cmdLine);
