// Image tests of the photo-database fills and the delivery checks: the reserved-frame
// placeholder and the items of a picture that miss a delivery edition's standard (bits as in
// the error-list checker).
#pragma once
#include "platform/Corvell/corvell.h"

// The placeholder picture of a reserved frame: a small bitmap file with the library's mark
// in its file header. The extension does not matter.
CORVELL_API BOOL IsReserveImageFile(const wchar_t *pszPath);
CORVELL_API BOOL CreateReserveImageFile(const wchar_t *pszPath);

// Bits of the items a file misses (0 when it meets them all).
constexpr DWORD CORVELL_PIC_FORMAT = 0x001;      // photo not JPEG; drawing neither JPEG nor TIFF
constexpr DWORD CORVELL_PIC_PIXELS = 0x002;      // pixel count outside the edition's range
constexpr DWORD CORVELL_PIC_EDITED = 0x004;      // Exif says the file was changed after shooting
constexpr DWORD CORVELL_PIC_FILE_SIZE = 0x008;   // larger than the edition allows
constexpr DWORD CORVELL_PIC_NO_EXIF = 0x010;     // a JPEG without Exif
constexpr DWORD CORVELL_PIC_OLD_EXIF = 0x020;    // Exif version below 2.1
constexpr DWORD CORVELL_PIC_TIFF_DPI = 0x040;    // a TIFF drawing not at 150 to 200 dpi
constexpr DWORD CORVELL_PIC_NO_GPS = 0x400;      // no GPS position

// Mask of failed standard items of a photo (kind 0) or a drawing (kind 1) under the plan flag.
// Every edition: the format, Exif presence and signs of editing. Plan flag 4: at least 800,000
// pixels. Plan flags 8, 90, 111, 801, 802: 1,024 to 1,280 by 768 to 1,024 pixels (either way
// round), Exif 2.1 or later, files of at most 500 KB (drawings: JPEG 500 KB, TIFF 1 MB), TIFF
// drawings at 150 to 200 dpi.
CORVELL_API DWORD GetPicUnstandardItem(const wchar_t *pszPath, int nPlanFlag, int nKind);
// The format a drawing's checks take the file for, from its content whatever its name:
// CORVELL_KIND_JPEG, CORVELL_KIND_TIFF, or 0 for any other file (or none).
CORVELL_API int GetDrawingFileFormat(const wchar_t *pszPath);
// The same for a photo of the editions that also judge the file size (given by the caller)
// and the GPS data (bGps: the picture holds a position).
CORVELL_API DWORD GetPicUnstandardItem2(const wchar_t *pszPath, int nPlanFlag, DWORD dwFileSize, BOOL bGps);
// TRUE when the picture's Exif data holds a GPS position (latitude and longitude).
CORVELL_API BOOL IsGPSInformation(const wchar_t *pszPath);
// The photo tests of a fill from one read of the file: TRUE when it is a reserved frame's
// placeholder (IsReserveImageFile); otherwise FALSE with *pdwMask set as GetPicUnstandardItem
// (kind 0) sets it, or, with bSizeAndGps, as GetPicUnstandardItem2 with the file's size (its
// low 32 bits) and IsGPSInformation.
CORVELL_API BOOL CheckPhotoFile(const wchar_t *pszPath, int nPlanFlag, BOOL bSizeAndGps, DWORD *pdwMask);
