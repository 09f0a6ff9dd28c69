// The online service client library Mirelon.dll: notices of the product and program updates.
// Every export takes the caller's request record.
#pragma once
#include <windows.h>

#ifdef MIRELON_BUILD
#define MIRELON_API extern "C" __declspec(dllexport)
#else
#define MIRELON_API extern "C"
#endif

typedef void (*ONLINE_COMPLETION)(int nResult);

// Cleared to zeros by the caller; texts are 8-bit in the system code page.
struct ONLINE_CLIENT_PARAM {
    char szProductCode[64];
    char szVersion[64];       // "%d.%d.%d.%d"
    int nEdition;             // 2 for the variants 3, 4 and 5, else 1
    HWND hWndOwner;           // owner of the call's windows, 0 for none
    ONLINE_COMPLETION pfnCompletion;  // result of GetInformationAsync, called on the library's thread
    char szDownloadPath[264]; // the downloaded updater, written by GetUpdater
};

// Outcomes.
constexpr int ONLINE_OK = 0;
constexpr int ONLINE_NOT_STARTED = 2;    // GetInformationAsync: no thread; GetUpdater: declined or nothing offered
constexpr int ONLINE_UNEXPECTED = 100;   // GetUpdater: failed, handled silently
constexpr int ONLINE_NO_NOTICE = 200;    // GetInformationSync: no connection, failed, or no notice

// Copies the record and fetches the notices on a thread of its own, then calls pfnCompletion.
MIRELON_API int GetInformationAsync(ONLINE_CLIENT_PARAM *param);
MIRELON_API int GetInformationSync(ONLINE_CLIENT_PARAM *param);
// The notice window, modal to hWndOwner.
MIRELON_API void OpenInformation(ONLINE_CLIENT_PARAM *param);
// The notice window when new notices open by themselves; 200 when it was shown, else 0.
MIRELON_API int OpenInformationNewArrival(ONLINE_CLIENT_PARAM *param);
// Asks, looks for an updater of the installed version and downloads it: 0 with its full path in
// szDownloadPath; any other outcome after the library has told the user what it needed to.
MIRELON_API int GetUpdater(ONLINE_CLIENT_PARAM *param);
