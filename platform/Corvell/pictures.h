// Picture files as packed DIBs (BITMAPINFOHEADER, colour table, pixels, in one memory block
// freed with FreePtr): reading, writing, the facts of a file, its Exif data and time.
// Formats read: JPEG (lossless ones too), PNG, GIF (every frame), BMP, TIFF and icons. JPEG
// 2000 is recognised but no codec reads it: such a file is an unreadable picture (null /
// FALSE, last error ERROR_NOT_SUPPORTED). A file that is damaged, truncated before its first picture, or that
// declares an empty size or more than 30,000 pixels a side (120 million in all) is unreadable
// too (last error ERROR_INVALID_DATA); nothing is decoded before the declared size is checked.
#pragma once
#include "platform/Corvell/corvell.h"

// Picture kinds of SaveImage and GetImageParam.
constexpr int CORVELL_IMG_GIF = 2;
constexpr int CORVELL_IMG_BMP = 6;
constexpr int CORVELL_IMG_TIFF = 7;
constexpr int CORVELL_IMG_ICO = 8;
constexpr int CORVELL_IMG_PNG = 75;
// Written, not read: PCX (24 bits in three run-length planes), TARGA (uncompressed 24 bits), a
// layered-image document (its merged RGB picture only), Sun raster (24 bits) and a placeable
// Windows metafile drawing the picture.
constexpr int CORVELL_IMG_PCX = 1;
constexpr int CORVELL_IMG_TGA = 4;
constexpr int CORVELL_IMG_WMF = 15;
constexpr int CORVELL_IMG_RAS = 55;
constexpr int CORVELL_IMG_PSD = 76;
constexpr int CORVELL_IMG_JPEG = 8192;
constexpr int CORVELL_IMG_J2K = 8193;  // known, not readable

// The first picture of a file as a 24-bit bottom-up DIB; transparent parts lie on white, or,
// in a file with a transparent colour (GetTransparentColor), show that colour. With
// a wanted size a larger picture is shrunk to fit it, keeping its proportions (a JPEG photo is
// then decoded at 1/2, 1/4 or 1/8 of its size, or taken from its Exif thumbnail when that
// covers the size). When pbAnimation is given and the file holds several pictures (GIF), the
// answer is an animation block of all of them (see IsThisAnimation) and *pbAnimation gets 1;
// otherwise *pbAnimation gets 0. Null when the file cannot be read.
CORVELL_API void *DibFromFile(const wchar_t *pszPath, int *pbAnimation, const SIZE *pWant);  // also in corvell.h
// A picture file's bytes in memory (JPEG, PNG, ...) as a 24-bit DIB; null when unreadable.
CORVELL_API void *DibFromMemoryImage(const void *pData, DWORD cb);
// The pixel size of a JPEG stream in memory, read from its frame header without decoding.
CORVELL_API BOOL GetMemoryJpegSize(const void *pData, DWORD cb, int *pnWidth, int *pnHeight);

// SaveDib (corvell.h) writes a packed DIB as a Windows bitmap file.
// The same for a DIB in a global memory handle (as scanners hand them over).
CORVELL_API BOOL SaveDibH(const wchar_t *pszPath, HGLOBAL hDib);
// A JPEG file with a JFIF header. nQuality 1 to 100; 0 (or less) means the default, 75, and
// more than 100 (the quality settings reach 255) is 100.
CORVELL_API BOOL SaveDibWithJFIF(const wchar_t *pszPath, const void *pDib, int nQuality);
// The same JPEG stream in a new memory block (its length is the block's); null on failure.
CORVELL_API void *JfifFromDib(const void *pDib, int nQuality);
// The picture saved so that every pixel reads back exactly, for pictures whose colours must
// stay (a transparent colour, a page background): a lossless JPEG (file kind 4104), in full
// colour, or one grey component for a grey palette picture. Nonzero on success.
CORVELL_API BOOL SaveDibWithLosslessJpeg(const wchar_t *pszPath, const void *pDib);
// Writes the picture as a file of the kind (CORVELL_IMG_..., or a file-kind code of IsImage:
// every JPEG code, 4104 the lossless JPEG, the TIFF codes, 6 and 74 bitmap; PCX, TARGA, layered document, Sun raster
// and metafile by their codes above). For JPEG nQuality is the quality (0: 75);
// for PNG and GIF, crTransparent other than -1 (as a COLORREF) becomes the file's transparent
// colour (GetTransparentColor); the last argument is kept for callers and not used. Nonzero
// on success.
CORVELL_API BOOL SaveImage(const wchar_t *pszPath, const void *pDib, int nKind, int nQuality, LONG crTransparent,
                           int nReserved);

// Facts of a picture file, read from its header (no picture is decoded for JPEG, PNG, GIF, BMP).
struct CORVELL_IMAGE_PARAM {
    int nWidth;
    int nHeight;
    int nBitCount;    // bits per pixel as the file stores them
    int nImageType;   // CORVELL_IMG_...
    int nFrames;      // pictures in the file (GIF), else 1
};
CORVELL_API BOOL GetImageSize(const wchar_t *pszPath, int *pnWidth, int *pnHeight);
CORVELL_API BOOL GetImageParam(const wchar_t *pszPath, CORVELL_IMAGE_PARAM *pParam);
// IsKeyFile of the file into *pnKey and, when that is 0, GetImageSize of it, from one read of
// its head where the head settles both; FALSE (the size untouched) for a key file.
CORVELL_API BOOL GetImageSizeUnlessKeyFile(const wchar_t *pszPath, int *pnKey, int *pnWidth, int *pnHeight);
// Pages of a multi-page picture file (TIFF): their number, 1 for any other readable picture
// file, 0 for a file that cannot be read. DibFromMultipageImageFile gives page nPage (from 0)
// as a 24-bit DIB; null when the file has no such page or it cannot be decoded.
CORVELL_API int GetTotalPageNum(const wchar_t *pszPath);
CORVELL_API void *DibFromMultipageImageFile(const wchar_t *pszPath, int nPage);
// The header a DIB of the file's first picture would have at its real size (24 bits).
CORVELL_API BOOL GetDibInfoFromFile(const wchar_t *pszPath, BITMAPINFOHEADER *pbih);

// Exif: 1 when the file carries shooting data (an Exif block with its Exif directory, or a
// TIFF file's directory); 0 otherwise. This library knows no print-optimisation data (2).
CORVELL_API int IsExifFile(const wchar_t *pszPath);
// The shooting time as 14 digits "YYYYMMDDhhmmss" into pTime (exactly 14 characters, the
// field of a frame record; no terminator is written): the Exif original time, else the
// digitised time, else the file's Exif date. No time found: 14 NULs and FALSE.
CORVELL_API BOOL ImageTimeStr(const wchar_t *pszPath, wchar_t *pTime);
// The 14 characters are digits of a real date and time.
CORVELL_API BOOL IsCorrectImgTime(const wchar_t *pTime);
// The Exif orientation (1 to 8) of the file; 0 when it states none.
CORVELL_API int GetExifOrientation(const wchar_t *pszPath);
// The three above from one read of the file, for callers that want them all: returns what
// IsExifFile returns; when 1, pTime (14 characters, no terminator) and *pnOrientation hold what
// ImageTimeStr and GetExifOrientation give, else they are left as they were.
CORVELL_API int GetExifShootingFacts(const wchar_t *pszPath, wchar_t *pTime, int *pnOrientation);
// The verification property of a picture (1, 2 or 3 for the marks of verified pictures).
// No picture this library reads carries verification data: always 0.
CORVELL_API int GetPicProperty(const wchar_t *pszPath);

// The image information record: five groups of labelled items and eight photo-sorting
// entries. Labels and choices belong to the caller; GetImageInfo writes only the values.
struct IMAGE_INFO_ITEM {
    wchar_t szLabel[128];
    wchar_t szValue[255];
    uint8_t bSelected;
};
struct IMAGE_INFO_SORT {
    wchar_t szLabel[128];
    wchar_t szValue[134];
};
constexpr int IMAGE_INFO_GENERAL = 11, IMAGE_INFO_TIFF = 16, IMAGE_INFO_EXIF1 = 10, IMAGE_INFO_EXIF2 = 15,
              IMAGE_INFO_EXIF3 = 12, IMAGE_INFO_SORTS = 8;
struct IMAGE_INFO {
    IMAGE_INFO_ITEM general[IMAGE_INFO_GENERAL];  // file name, size, memory size, shooting time, file time,
                                                  // format, compression, width x height, bits, play time,
                                                  // transparent colour
    IMAGE_INFO_ITEM tiff[IMAGE_INFO_TIFF];        // orientation, resolutions, unit, ... copyright
    IMAGE_INFO_ITEM exif1[IMAGE_INFO_EXIF1];      // version, colour space, ... original and digitised time
    IMAGE_INFO_ITEM exif2[IMAGE_INFO_EXIF2];      // exposure ... flash energy
    IMAGE_INFO_ITEM exif3[IMAGE_INFO_EXIF3];      // spectral sensitivity ... CFA pattern
    IMAGE_INFO_SORT sort[IMAGE_INFO_SORTS];
};
// Fills the values of the record for the file. pTime is the frame's 14-character shooting
// time (or null); when it is a correct time it is the shown shooting time. The orientation
// value is the Japanese row-column text ("上・左", "右・上", "下・右", "左・下", ...); the Exif
// version is "02.30" style; times are "YYYY/MM/DD hh:mm:ss". FALSE when the file is no
// readable picture.
CORVELL_API BOOL GetImageInfo(const wchar_t *pszPath, const wchar_t *pTime, int nReserved, IMAGE_INFO *pInfo);

// Animations: a memory block (freed with FreePtr) holding every picture of an animated file
// at one size, each with its delay, and the playing state: the current picture, the time it
// is due to change, the loops played. A file's loop count is the number of repeats after the
// first play (0: endless).
CORVELL_API BOOL IsThisAnimation(const void *pBlock);
CORVELL_API BOOL GetAnimationSize(const void *pAnim, int *pnWidth, int *pnHeight);
CORVELL_API int GetAnimationFrameCount(const void *pAnim);
// A new DIB from the animation. nMode 0: picture nIndex (0 the first); nMode 1: the current
// picture (nIndex not used, callers pass -1); nMode 2: every picture side by side as one strip.
CORVELL_API void *GetDibFromAnimation(const void *pAnim, int nMode, int nIndex);
// A new animation with every picture resized to w x h; null on failure.
CORVELL_API void *GetResizedAnimation(const void *pAnim, int w, int h);
// TRUE when the animation plays and its current picture's delay has passed; the animation
// then moves to its next picture (and ends playing after its last loop).
CORVELL_API BOOL IsItTheTimeToRedrawAnimation(void *pAnim);
// Back to the first picture with no loop played; bPlay 1 plays it, 0 holds it still.
CORVELL_API void ResetJpegAnimationCount(void *pAnim, int bPlay);
CORVELL_API BOOL IsPlayingJpegAnimation(const void *pAnim);


// Pictures made and fitted.
// A new bottom-up DIB of w x h at 24 or 32 bits per pixel, every pixel the fill colour; null
// for other bit counts or sizes beyond the picture limits.
CORVELL_API void *CreateDib(int w, int h, int nBits, COLORREF crFill);
// A 24-bit copy of the picture fitted into cx x cy keeping its proportions (GetJustifyedRect's
// rule: nMode 1 also enlarges, 0 only shrinks). bSmooth 1 averages or blends pixels, 0 picks
// the nearest ones. The last argument is kept for callers and not used. Null on failure.
CORVELL_API void *GetJustifyedDib(const void *pDib, int cx, int cy, int nMode, int bSmooth, int nReserved);
// A 24-bit copy of the picture resized to exactly w x h (smoothed). The last two arguments are
// kept for callers (they pass 1, 1) and not used. Null on failure.
CORVELL_API void *GetModifyedDib(const void *pDib, int w, int h, int nReserved1, int nReserved2);
// The part of the picture inside *prcPart (cut to the picture) scaled to exactly w x h as a
// new 24-bit DIB, in one pass over the source; bSmooth 0 picks the nearest pixels. Null when
// nothing of the part lies inside the picture.
CORVELL_API void *GetScaledDibPart(const void *pDib, const RECT *prcPart, int w, int h, int bSmooth);
