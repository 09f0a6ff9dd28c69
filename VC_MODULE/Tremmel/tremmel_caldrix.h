// The CALDRIX.DLL functions the selection tree binds by name, from the library's own folder.
#pragma once
#include <windows.h>
#include "shared/caldrix/zedir.h"

struct TremmelCaldrix {
    int (*KCheckStandard)(const wchar_t *folder) = nullptr;
    int (*KXZedirInfoGetForLoadZedir)(const wchar_t *path, ZEDIR_INF *inf) = nullptr;
    bool (*KXZedirInfGet2)(const wchar_t *path, wchar_t *name) = nullptr;
    int (*KMPhotomdb)(const wchar_t *albumDir, int serial, wchar_t *albumItem, int locked, int reserved, int planFlag,
                      const wchar_t *bksLabel, HWND progress) = nullptr;
    int (*KMPhotomdb4)(const wchar_t *albumDir, int serial, wchar_t *albumItem, int locked, int reserved, int planFlag,
                       const wchar_t *bksLabel, HWND progress) = nullptr;
    int (*CheckOthersData)(const wchar_t *calsMdb) = nullptr;
    HMODULE module = nullptr;

    // Every function is bound.
    bool Complete() const
    {
        return KCheckStandard && KXZedirInfoGetForLoadZedir && KXZedirInfGet2 && KMPhotomdb && KMPhotomdb4 && CheckOthersData;
    }
};

// Loads "CALDRIX.DLL" of the folder that holds the code of this library (never the current
// folder or the search path) and binds the six functions; an unloadable library leaves them null.
TremmelCaldrix BindTremmelCaldrix();
void ReleaseTremmelCaldrix(TremmelCaldrix &c);
// The module (DLL or program) that holds this library's code and resources.
HMODULE TremmelModule();
