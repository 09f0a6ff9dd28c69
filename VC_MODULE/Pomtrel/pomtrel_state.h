// The program state of the environment check, filled once before its window shows.
#pragma once
#include <windows.h>
#include <string>

using IsWow64ProcessProc = BOOL(WINAPI *)(HANDLE, PBOOL);
using GetProductInfoProc = BOOL(WINAPI *)(DWORD, DWORD, DWORD, DWORD, PDWORD);

struct POMTREL_STATE {
    std::wstring installFolder;   // where POMTREL.EXE, ORVANTE.BIN and Profile.dat lie
    std::wstring documentsFolder; // the user's documents
    std::wstring dataFolder;      // root of the bookshelf folders; may stay empty
    int bookshelfCount = 0;
    std::wstring productName;
    DWORD versionMS = 0, versionLS = 0; // file version of ORVANTE.BIN
    std::wstring report;
    // Bound by name at start-up; null where the system lacks them.
    IsWow64ProcessProc pIsWow64Process = nullptr;
    GetProductInfoProc pGetProductInfo = nullptr;
};
