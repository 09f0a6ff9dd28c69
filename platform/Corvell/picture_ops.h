// Operations on pictures (packed DIBs in memory blocks freed with FreePtr) and drawing them
// on device contexts: turning, mirroring, cutting, converting, composing, blits with an
// opacity and a transparent colour, filled rectangles, drop shadows, and pictures of GDI
// bitmaps and windows. Every operation that makes a picture answers a new 24-bit bottom-up
// DIB (ChangeDibFormat: the bits asked for), or null on failure. Source pictures may be
// 1-, 4-, 8-, 24- or 32-bit, bottom-up or top-down. Rectangles in pictures count from the top-left
// pixel. A colour argument of -1 means "no transparent colour".
#pragma once
#include "platform/Corvell/pictures.h"

// The picture turned clockwise by nAngle hundredths of a degree (9000 = 90 degrees, negative
// turns the other way) on a canvas that just holds it; corners outside the picture get
// crBack. Quarter turns move pixels exactly; other angles sample between pixels.
CORVELL_API void *RotateDib(const void *pDib, int nAngle, COLORREF crBack);
// Quarter turns, clockwise and anticlockwise: every pixel moved exactly, width and height
// exchanged.
CORVELL_API void *Rotate90CW(const void *pDib);
CORVELL_API void *Rotate90CCW(const void *pDib);
// Mirrored copies: left and right exchanged (Horz), top and bottom exchanged (Vert).
CORVELL_API void *MirrorHorz(const void *pDib);
CORVELL_API void *MirrorVert(const void *pDib);
// The part of the picture inside *prc (cut to the picture) into *ppOut. FALSE, and *ppOut
// null, when nothing of the rectangle lies inside the picture.
CORVELL_API BOOL CropDib(const void *pDib, const RECT *prc, void **ppOut);
// A copy without the rows and columns along the edges that are wholly of the colour; null when
// every pixel is of it.
CORVELL_API void *EraseTransparentMargin(const void *pDib, COLORREF crTransparent);
// A copy at 8 (a palette of the picture's colours, at most 256; more are reduced), 24 or 32
// bits per pixel.
CORVELL_API void *ChangeDibFormat(const void *pDib, int nBits);

// Deformations: a block of eleven 32-bit values {kind, eight parameters p1 to p8, background
// colour, variant}; where a deformed pixel comes from outside the picture it shows the
// background. Kind 0 sphere: a lens of radius p1 about (p2, p3). Kind 1: rings of waves about
// (p1, p2), p3 their length in tenths of a pixel, p4 their height in pixels. Kind 2 cylinder:
// a lens across a band p1 wide about a line through (p2, p3) at p5 degrees. Kind 3: straight
// waves as kind 1, running at p5 degrees. Kind 4: the picture inside the ellipse about
// (p1, p2) with radii p3, p4, fading into the background towards its edge; kind 5 the same
// with a sharp edge. Kind 6 scatters every pixel up to p1 away; kind 7 makes squares of p1
// (1 or more); kind 8 shakes bands of rows sideways by up to p1; kind 9 turns the picture by
// p1 hundredths of a degree on an enlarged canvas. Other kinds give null. The variant (0 to 7)
// makes the lenses (kinds 0 and 2) magnify their middle more strongly at each step, sets the
// phase of the waves (kinds 1 and 3) in eighths of a wave, and widens the fading edge of
// kind 4 (a fifth of the radii, a tenth more a step); the other kinds have none.
constexpr int CORVELL_3D_PARAMS = 11;
constexpr int CORVELL_3D_SPHERE = 0, CORVELL_3D_WAVE1 = 1, CORVELL_3D_CYLINDER = 2, CORVELL_3D_WAVE2 = 3,
              CORVELL_3D_ELLIPSE_BLUR = 4, CORVELL_3D_ELLIPSE = 5, CORVELL_3D_DIFFUSE = 6, CORVELL_3D_MOSAIC = 7,
              CORVELL_3D_EARTHQUAKE = 8, CORVELL_3D_ROTATE = 9;
CORVELL_API void *Get3dTransformedDib(const void *pDib, const int32_t *pParams);
// Filters. GetFilteredBitmap takes the picture block over: it answers the block itself
// changed, or a new block after freeing it, or null after freeing it (an unknown kind, no
// memory). The answer is a 24-bit bottom-up DIB, or a 1-, 4- or 8-bit one from the colour
// reduction. Grey values are (299 red + 587 green + 114 blue) / 1000, rounded; squares about a
// pixel repeat the picture's edge pixels beyond its border. The kinds, with p1 and p2:
// - BRIGHTNESS: p1 -100 to 100 adds p1 × 255 / 100 to every channel.
// - CONTRAST: p1 -100 to 100 scales every channel's distance from 127.5 by (100 + p1) / 100
//   when p1 is 0 or less, by 100 / (100 - p1) above (100: a threshold at 128).
// - HUE: p1 degrees turn each pixel's hue (HSV); saturation and value stay.
// - SATURATION: p1 -100 to 100 scales each channel's distance from the pixel's grey value by
//   (100 + p1) / 100 (-100: grey).
// - GAMMA: p1 1 to 499 (100 = 1.0) maps v to 255 × (v / 255) ^ (100 / p1).
// - MEAN: the mean of the (2 p1 + 1)² square; MEDIAN: its median, channel by channel.
// - SHARPEN: p1 -10 to 10; v + k × (v - m), m the mean of the 3 x 3 square, k = p1 / 4 above 0
//   and p1 / 10 below (-10 gives m).
// - NOISE: p1 0 to 100; uniform offsets of up to p1 × 127 / 100 added to every channel (p2 0),
//   to red (1), green (2) or blue (3) only; the same picture and parameters give the same noise.
// - EDGES: nine times each value less its eight neighbours.
// - EMBOSS: p1 0 to 100, p2 direction 0 to 7 (0 above, then anticlockwise: above left, left,
//   below left, below, below right, right, above right); grey 128 + (g - n) × p1 / 50, g the
//   pixel's grey value and n its neighbour's towards the direction.
// - NEGATIVE: 255 - v. GREY: every channel the grey value.
// - EQUALIZE: each channel spread over 0 to 255 by its cumulative histogram.
// - POSTERIZE: p1 levels (2 to 64) evenly spread from 0 to 255, each value to the nearest.
// - OIL: p1 3 to 10; in the square of side 2 (p1 / 2) + 1 the pixels fall into 20 grey
//   levels; the pixel takes the mean colour of the level most of them fall in (the darker on a tie).
// - REDUCE: nBitCount 1, 4 or 8 (24 or any other: a 24-bit copy), by nReduceFlags: a palette
//   (FIXED: black and white, the 16 display colours, or the 6 x 6 x 6 colour cube with 40
//   greys; OPTIMISED: median cut of the picture's own colours, exact when they are few enough;
//   SYSTEM: the colours of the system's default palette at 8 bits) plus a dithering code.
constexpr int CORVELL_FILTER_BRIGHTNESS = 3, CORVELL_FILTER_CONTRAST = 4, CORVELL_FILTER_HUE = 5,
              CORVELL_FILTER_SATURATION = 6, CORVELL_FILTER_GAMMA = 7, CORVELL_FILTER_MEAN = 9,
              CORVELL_FILTER_MEDIAN = 10, CORVELL_FILTER_SHARPEN = 11, CORVELL_FILTER_NOISE = 12,
              CORVELL_FILTER_EDGES = 13, CORVELL_FILTER_EMBOSS = 14, CORVELL_FILTER_NEGATIVE = 15,
              CORVELL_FILTER_EQUALIZE = 16, CORVELL_FILTER_POSTERIZE = 17, CORVELL_FILTER_GREY = 18,
              CORVELL_FILTER_OIL = 19, CORVELL_FILTER_REDUCE = 20;
constexpr int CORVELL_REDUCE_FIXED = 1, CORVELL_REDUCE_OPTIMISED = 2, CORVELL_REDUCE_FULL = 4,
              CORVELL_REDUCE_SYSTEM = 8;
constexpr int CORVELL_DITHER_NONE = 0, CORVELL_DITHER_FLOYD_STEINBERG = 0x10000, CORVELL_DITHER_STUCKI = 0x20000,
              CORVELL_DITHER_BURKES = 0x30000, CORVELL_DITHER_SIERRA = 0x40000,
              CORVELL_DITHER_STEVENSON_ARCE = 0x50000, CORVELL_DITHER_JARVIS = 0x60000,
              CORVELL_DITHER_ORDERED = 0x70000;
CORVELL_API void *GetFilteredBitmap(void *pDib, int nKind, int nParam1, int nParam2, int nBitCount, int nReduceFlags,
                                    int nReserved);
// A 24-bit copy of a 24-bit picture with the offsets (-255 to 255) added to its red, green and
// blue values; null for a picture of any other bit count.
CORVELL_API void *ManupilateDibRGB(const void *pDib, int nRed, int nGreen, int nBlue);
// The angle in radians (-pi to pi, positive clockwise on the screen) that the pointer has
// turned about the centre of the rectangle, from ptPress to ptNow. 0 when either point is
// the centre.
CORVELL_API double CalcRot(const RECT *prc, POINT ptNow, POINT ptPress);

// The transparent colour of a picture file: a GIF's transparent palette entry, a PNG's single
// transparent colour (its tRNS entry); -1 for files without one (a PNG with graded alpha has
// none: its transparent parts are put on white when it is read). DibFromFile gives such a
// file's transparent pixels exactly this colour.
CORVELL_API LONG GetTransparentColor(const wchar_t *pszPath);

// *ppDib is replaced by a copy with pItem laid into *prc (stretched to it), at nOpacity
// percent (100 covers), pixels of crTransparent in the item left out. FALSE, *ppDib
// unchanged, on failure.
CORVELL_API BOOL DibSyn(void **ppDib, const RECT *prc, const void *pItem, int nOpacity, LONG crTransparent);

// The colour of the picture's top-left pixel, whatever its depth (the colour a picture drawn
// with its ground left out names as transparent); white for no picture.
CORVELL_API COLORREF GetDibTopLeftColor(const void *pDib);

// Drawing on a device context. Source rectangles are in picture (bitmap) pixels from the
// top-left. With nOpacity below 100 the picture is blended over what the context shows;
// pixels of crTransparent (not -1) leave the context untouched. A stretched blit with a
// transparent colour or an opacity picks source pixels (so the transparent colour stays
// exact); an opaque one follows the context's stretch mode. nMode is kept for callers.
CORVELL_API BOOL MyDibBlt(HDC hdc, int x, int y, int w, int h, const void *pDib, int sx, int sy, int sw, int sh,
                          int nOpacity, LONG crTransparent, int nMode);
// The picture's source rectangle stretched over the destination, pixels of crTransparent (not
// -1) left out, without reading what the context shows: it draws on printers and metafiles as
// on the screen. The pixels picked are MyDibBlt's at full opacity. -1 draws the whole picture.
CORVELL_API BOOL MyDibBlt2(HDC hdc, int x, int y, int w, int h, const void *pDib, int sx, int sy, int sw, int sh,
                           LONG crTransparent);
// A GDI bitmap's part at (sx, sy), w x h, unscaled at (x, y); the same with a source size.
CORVELL_API BOOL MyBitBlt(HDC hdc, int x, int y, int w, int h, HBITMAP hbm, int sx, int sy, int nOpacity,
                          LONG crTransparent);
CORVELL_API BOOL MyBitBlt2(HDC hdc, int x, int y, int w, int h, HBITMAP hbm, int sx, int sy, int sw, int sh,
                           int nOpacity, LONG crTransparent);
// The picture's part at (sx, sy), w x h, unscaled at (x, y); StretchDibBlt stretches the
// source rectangle over the destination one.
CORVELL_API BOOL DibBlt(HDC hdc, int x, int y, int w, int h, const void *pDib, int sx, int sy);
CORVELL_API BOOL StretchDibBlt(HDC hdc, int x, int y, int w, int h, const void *pDib, int sx, int sy, int sw, int sh);
// w x h at (x, y) filled with the colour.
CORVELL_API void DrawRect(HDC hdc, int x, int y, int w, int h, COLORREF cr);
// A soft drop shadow of the rectangle, moved dx right and dy down: what the context shows
// there, outside the rectangle itself, is darkened, most near the rectangle.
CORVELL_API void DrawRectShadow(HDC hdc, int left, int top, int right, int bottom, int dx, int dy);

// A 32 x 32 icon of the picture fitted into it, keeping its proportions (the rest of the
// square is transparent); the caller destroys it. hInst is kept for callers. Null on failure.
CORVELL_API HICON CreateIconFromDib(const void *pDib, HINSTANCE hInst);

// The shooting data (an Exif APP1 segment) and photo information (XMP APP1 segments) of a JPEG
// file: a mask of CORVELL_META_EXIF and CORVELL_META_XMP, 0 for none or no JPEG.
constexpr int CORVELL_META_EXIF = 1, CORVELL_META_XMP = 2;
CORVELL_API int GetJpegMetadataKinds(const wchar_t *pszPath);
// Writes the JPEG file pszTarget again with the Exif and XMP segments of the JPEG file
// pszSource in place of its own (a JFIF header gives way to carried Exif); its times stay.
// TRUE when done, also when the source has none; FALSE, the target unchanged, when either file
// is no readable JPEG or the target cannot be written.
CORVELL_API BOOL CopyJpegMetadata(const wchar_t *pszSource, const wchar_t *pszTarget);

// The picture as it comes back from compression: nKind 1 is JPEG at nQuality (as
// SaveDibWithJFIF takes it); any other kind is JPEG 2000, which no codec here writes (FALSE).
// *ppOut gets a new 24-bit DIB of the decoded stream, *pdwBytes the stream's size and
// *pdRatio that size in per cent of a full-colour bitmap file of the picture. pOptions is kept
// for callers (they pass zeros). FALSE, and *ppOut null, on failure.
CORVELL_API BOOL GetCompressedImage(const void *pDib, int nQuality, const void *pOptions, int nKind, void **ppOut,
                                    DWORD *pdwBytes, double *pdRatio);

// GDI bitmaps and windows.
CORVELL_API HBITMAP CopyBitmap(HBITMAP hbm);               // a new bitmap with the same pixels; null on failure
// A new bitmap of the given size made of the bitmap's part from the origin to its far corner,
// stretched when the sizes differ (a crop when they agree); null on failure or an origin
// outside the bitmap.
CORVELL_API HBITMAP CropBitmap2(HBITMAP hbm, SIZE size, POINT origin);
CORVELL_API void *DibFromBitmap(HBITMAP hbm, HPALETTE hPal, int nBits);  // nBits 24 (others: null)
CORVELL_API HBITMAP BitmapFromDib(const void *pDib, HPALETTE hPal);      // a screen-compatible bitmap
// What the screen shows of the window: the whole window with its frame (bWhole 1) or its
// client area (0). Null when the window has no size.
CORVELL_API void *DibFromWindow(HWND hWnd, int bWhole);

// File kinds: the common kind codes of picture and media files, read from the file's content
// (pictures, the reserved-frame placeholder, internet shortcuts) or, for movies, its
// extension. 0 for anything else, a missing file, and JPEG 2000 (no codec reads it).
constexpr int CORVELL_KIND_GIF = 2;
constexpr int CORVELL_KIND_TIFF = 3;
constexpr int CORVELL_KIND_BMP = 6;
constexpr int CORVELL_KIND_ICON = 8;
constexpr int CORVELL_KIND_JPEG = 10;        // JFIF or plain JPEG
constexpr int CORVELL_KIND_PNG = 75;
constexpr int CORVELL_KIND_EXIF_JPEG = 98;
constexpr int CORVELL_KIND_MOVIE = 4097;     // avi, mpg, mpeg, wmv, asf
constexpr int CORVELL_KIND_MOVIE_QT = 4098;  // mov, mp4, m4v, 3gp
constexpr int CORVELL_KIND_URL_LINK = 4103;
constexpr int CORVELL_KIND_LOSSLESS_JPEG = 4104;  // a JPEG of the lossless process
constexpr int CORVELL_KIND_RESERVED = 4108;
CORVELL_API int IsImage(const wchar_t *pszPath);
// IsAlbumFile, IsKeyFile and IsImage of one file, answered from one read of it where it can
// be read whole; each pointer may be null.
CORVELL_API void GetFileKinds(const wchar_t *pszPath, int *pnAlbum, int *pnKey, int *pnImage);
// The same, handing out the first bytes of the file that it read: up to cbHead of them into
// pHead and their number in *pcbHead (fewer only where the file ends). FALSE when it read none
// (a file missing, empty, unreadable or of 2 GB or more): whoever needs them reads the file.
CORVELL_API BOOL GetFileKindsAndHead(const wchar_t *pszPath, int *pnAlbum, int *pnKey, int *pnImage, void *pHead,
                                     DWORD cbHead, DWORD *pcbHead);
// A JPEG kind code (also SaveImage's CORVELL_IMG_JPEG).
CORVELL_API BOOL IsJpegFormat(int nKind);
// The file's content is a JPEG picture (any JPEG kind of IsImage).
CORVELL_API BOOL IsJpegFile(const wchar_t *pszPath);
// The extension (without the dot, lower case, at most 15 characters) of the picture kind the
// file's content is; FALSE and "" for a file that is no picture.
CORVELL_API BOOL DefineFileExtension(const wchar_t *pszPath, wchar_t *pszExt);
