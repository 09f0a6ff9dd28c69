// Image tests of the photo-database fills: the reserved-frame placeholder and the items of a
// picture that miss a delivery edition's standard (bits as in the error-list checker).
#pragma once
#include "platform/Corvell/corvell.h"

// TRUE when the file is the placeholder picture of a reserved frame.
CORVELL_API BOOL IsReserveImageFile(const wchar_t *pszPath);
// Mask of failed standard items of a photo (kind 0) or a drawing (kind 1).
CORVELL_API DWORD GetPicUnstandardItem(const wchar_t *pszPath, int nPlanFlag, int nKind);
// The same for the editions that also judge the file size and the GPS data.
CORVELL_API DWORD GetPicUnstandardItem2(const wchar_t *pszPath, int nPlanFlag, DWORD dwFileSize, BOOL bGps);
// TRUE when the picture's Exif data holds a GPS position.
CORVELL_API BOOL IsGPSInformation(const wchar_t *pszPath);
