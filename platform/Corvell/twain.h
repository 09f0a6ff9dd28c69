// Scanner and camera acquisition through TWAIN: the system's data source manager where it is
// installed, its selection dialog and the chosen source's own user interface; without a manager
// no device can be selected. A test may stand a folder in for the device, whose pictures it
// hands over one by one (environment variable CORVELL_TWAIN_DEVICE_FOLDER); setting
// CORVELL_TWAIN_FAIL_AT to n makes the save of image n (from 1) fail.
#pragma once
#include <windows.h>
#include "platform/Corvell/corvell.h"

constexpr int TWAIN_CONNECTION_SIZE = 1612;

// The head every acquisition record starts with; the rest belongs to the caller.
struct TWAIN_IMAGE_REC {
    int nCount;                // images saved so far (the caller counts)
    wchar_t szFolder[260];     // where SaveImageFromTwain writes
    HGLOBAL hImage;            // the current image (a DIB in global memory), set by the caller
    wchar_t szSaved[260];      // path of the image last saved
};

// Per image: the first argument is unused, the image handle, the caller's record. 0 stops.
typedef int (*TWAIN_IMAGE_PROC)(int nUnused, HGLOBAL hImage, void *pRecord);

// The connection record starts with its size (1612) and the owner window.
CORVELL_API BOOL TwainInitSession(void *pConnection);
CORVELL_API BOOL SelectTwainDevice(void *pConnection);
// Calls the procedure once per acquired image until it returns 0 or the device has no more;
// the number of images handed over.
CORVELL_API int AcquireFromTwainDevice(void *pConnection, TWAIN_IMAGE_PROC pfn, void *pRecord);
// Writes the record's image into its folder under a new name and the path into szSaved.
CORVELL_API BOOL SaveImageFromTwain(TWAIN_IMAGE_REC *pRecord);
CORVELL_API void TwainEndSession(void *pConnection);
