// Operations on pictures (packed DIBs in memory blocks freed with FreePtr) and drawing them
// on device contexts: turning, mirroring, cutting, converting, composing, blits with an
// opacity and a transparent colour, filled rectangles, drop shadows, and pictures of GDI
// bitmaps and windows. Every operation that makes a picture answers a new 24-bit bottom-up
// DIB (ChangeDibFormat: the bits asked for), or null on failure. Source pictures may be
// 8-, 24- or 32-bit, bottom-up or top-down. Rectangles in pictures count from the top-left
// pixel. A colour argument of -1 means "no transparent colour".
#pragma once
#include "platform/Corvell/pictures.h"

// The picture turned clockwise by nAngle hundredths of a degree (9000 = 90 degrees, negative
// turns the other way) on a canvas that just holds it; corners outside the picture get
// crBack. Quarter turns move pixels exactly; other angles sample between pixels.
CORVELL_API void *RotateDib(const void *pDib, int nAngle, COLORREF crBack);
// Mirrored copies: left and right exchanged (Horz), top and bottom exchanged (Vert).
CORVELL_API void *MirrorHorz(const void *pDib);
CORVELL_API void *MirrorVert(const void *pDib);
// The part of the picture inside *prc (cut to the picture) into *ppOut. FALSE, and *ppOut
// null, when nothing of the rectangle lies inside the picture.
CORVELL_API BOOL CropDib(const void *pDib, const RECT *prc, void **ppOut);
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
// p1 hundredths of a degree on an enlarged canvas. Other kinds give null.
constexpr int CORVELL_3D_PARAMS = 11;
constexpr int CORVELL_3D_SPHERE = 0, CORVELL_3D_WAVE1 = 1, CORVELL_3D_CYLINDER = 2, CORVELL_3D_WAVE2 = 3,
              CORVELL_3D_ELLIPSE_BLUR = 4, CORVELL_3D_ELLIPSE = 5, CORVELL_3D_DIFFUSE = 6, CORVELL_3D_MOSAIC = 7,
              CORVELL_3D_EARTHQUAKE = 8, CORVELL_3D_ROTATE = 9;
CORVELL_API void *Get3dTransformedDib(const void *pDib, const int32_t *pParams);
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

// Drawing on a device context. Source rectangles are in picture (bitmap) pixels from the
// top-left. With nOpacity below 100 the picture is blended over what the context shows;
// pixels of crTransparent (not -1) leave the context untouched. A stretched blit with a
// transparent colour or an opacity picks source pixels (so the transparent colour stays
// exact); an opaque one follows the context's stretch mode. nMode is kept for callers.
CORVELL_API BOOL MyDibBlt(HDC hdc, int x, int y, int w, int h, const void *pDib, int sx, int sy, int sw, int sh,
                          int nOpacity, LONG crTransparent, int nMode);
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

// GDI bitmaps and windows.
CORVELL_API HBITMAP CopyBitmap(HBITMAP hbm);               // a new bitmap with the same pixels; null on failure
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
constexpr int CORVELL_KIND_RESERVED = 4108;
CORVELL_API int IsImage(const wchar_t *pszPath);
// A JPEG kind code (also SaveImage's CORVELL_IMG_JPEG).
CORVELL_API BOOL IsJpegFormat(int nKind);
