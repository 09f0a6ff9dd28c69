// Free-form texts: one line of text laid between two guide lines that the user draws with the
// mouse. The first guide runs along the top of the characters, the second along their foot;
// each character takes its share of both lines by its width, so the text bends, narrows and
// widens with them. Guide points are window pixels while they are drawn and edited.
#pragma once
#include "platform/Corvell/corvell.h"
#include <cstdint>

struct TEXTFX_OBJ {
    POINT *pGuide1;   // memory blocks of this library (FreePtr)
    POINT *pGuide2;
    int32_t nGuide1;
    int32_t nGuide2;
    wchar_t *pszText; // one line, at most 128 characters
    LOGFONTW lf;      // face, weight and style; the guides give the size
    COLORREF cr;
    uint8_t reserved[256 - 2 * sizeof(POINT *) - 8 - sizeof(wchar_t *) - sizeof(LOGFONTW) - sizeof(COLORREF)];
};
static_assert(sizeof(TEXTFX_OBJ) == 256, "the text-effect record is 256 bytes");

// Grips of a free-form text: the two ends of each guide, and the text as a whole.
constexpr int TEXTFX_GUIDE1_START = 1000, TEXTFX_GUIDE1_END = 1001, TEXTFX_GUIDE2_START = 1002,
              TEXTFX_GUIDE2_END = 1003, TEXTFX_BODY = 1004;

// Both guides are there (more than one point each) and there is text.
CORVELL_API BOOL IsTextFxComplete(const TEXTFX_OBJ *p);
// Draws the text. The guides' points are in prcView's coordinates and are mapped onto
// prcTarget of the context (either null: drawn as they stand).
CORVELL_API BOOL TextFx(HDC hdc, const TEXTFX_OBJ *p, const RECT *prcTarget, const RECT *prcView);
// Draws both guides as dotted lines with a square grip at each end.
CORVELL_API void TextFxShowGuide(HDC hdc, const TEXTFX_OBJ *p);
// Lets the user draw a guide in the window while the left button is held (call it on the
// press): the pointer's path in client pixels goes into a new block in *ppPoints (the old
// block is freed) and its count into *pnPoints; the line shows while it is drawn. nWhich 1 or
// 2 names the guide (the second is drawn dashed). FALSE, the old points kept, when Escape or
// the right button cancels, the capture is lost, or fewer than two points were taken. The
// line stays shown until TextFxDelTemp.
CORVELL_API BOOL TextFxGetGuideLine(HWND hWnd, POINT **ppPoints, int *pnPoints, int nWhich);
// Ends a free-form text under construction: the window of the last guide drawing is
// repainted, so a guide that was shown there goes. Harmless when nothing is under way.
CORVELL_API void TextFxDelTemp(void);
// The grip under the point: TEXTFX_GUIDE1_START ... TEXTFX_GUIDE2_END within 4 pixels of a
// guide's end, TEXTFX_BODY inside the area between the guides, 0 elsewhere.
CORVELL_API int TextFxPortionFromPoint(POINT pt, const TEXTFX_OBJ *p);
// The same over an array of texts (the last one on top wins), and the index of the text under
// the point (-1 for none).
CORVELL_API int TextFxPortionFromPoint2(POINT pt, int nCount, const TEXTFX_OBJ *pArray);
CORVELL_API int TextFxGetNumFromPoint(POINT pt, int nCount, const TEXTFX_OBJ *pArray);
// Reshapes the text: for a guide's end (1000 to 1003) pt is where that end goes, the guide
// following it more the nearer its points lie to that end; for TEXTFX_BODY pt is an offset
// by which both guides move.
CORVELL_API BOOL TextFxMargeGuideOffset(POINT pt, int nCode, TEXTFX_OBJ *p);
// The text as a picture of its guides' bounding rectangle (*prcBound, window pixels), the
// background in a colour that the text does not use (*pcrTransparent).
CORVELL_API void *CreateTextFxDib(const TEXTFX_OBJ *p, COLORREF *pcrTransparent, RECT *prcBound);
