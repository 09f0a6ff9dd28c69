// Starting other programs and waiting for them while our windows keep painting.
#pragma once
#include <windows.h>

// The result of RunProgramGetExitCode and RunCommandGetExitCode for a program that could not
// be started: never taken for the program's own answer.
constexpr int LAUNCH_FAILED = -1;

// 1 after the program ended; 0 when it could not be started.
int RunProgramAndWait(HWND owner, const wchar_t *cmdLine, int nShow);
// The program's exit code; LAUNCH_FAILED when it could not be started.
int RunProgramGetExitCode(HWND owner, const wchar_t *cmdLine, int nShow);
// The program's exit code, its window shown normally; LAUNCH_FAILED without a command line
// or when it could not be started.
int RunCommandGetExitCode(const wchar_t *cmdLine);
// 0 after the program associated with the file ended; 1 when no file was given, nothing is
// associated with it or it could not be started.
int RunAssociatedProgram(const wchar_t *file, int nShow);
