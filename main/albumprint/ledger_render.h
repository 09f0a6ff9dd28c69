// The photo-ledger renderers and what they share: the header, footer and page-number bands,
// the drawing helpers and the companion text of a cell. Every renderer draws one page into a
// memory DC for the preview (no document description) or prints the whole run to the printer
// DC (with one); positions are worked out in printer pixels and scaled by target / printable
// size, so preview and print agree.
#pragma once
#include <windows.h>

struct ABM_WND;

// The grid ledger (nCols x nRows cells); the album's page layout, one page per sheet; the
// album's spread layout, one spread per sheet. 1 when the run ended, 0 when a font could not
// be made. `dlg` (the preview dialog, or none) gets the caption and the page buttons.
int PrintAlbum1(HWND dlg, HDC dc, int w, int h, const DOCINFOW *di);
int PrintAlbum2(HWND dlg, HDC dc, int w, int h, const DOCINFOW *di);
int PrintAlbum3(HWND dlg, HDC dc, int w, int h, const DOCINFOW *di);
// The renderer the settings choose: PrintAlbum1 with a frame selection or layout printing,
// else PrintAlbum2 for page printing, else PrintAlbum3.
int RunLedgerRenderer(HWND dlg, HDC dc, int w, int h, const DOCINFOW *di);
// The size the grid ledger decodes each picture for on that target, the same for every cell.
SIZE GridLedgerPictureSize(HDC dc, int w, int h);

// Header and footer field codes replaced by their values (each code once); mode 0 a page (or
// a spread's left page), 1 a whole spread, 2 a spread's right page. At most 511 characters.
const wchar_t *ExpandHeaderFooterFields(const wchar_t *text, int mode);
// The text with the first occurrence of the code replaced by the value.
const wchar_t *ReplaceFirstText(const wchar_t *text, const wchar_t *code, const wchar_t *value);
// The band heights and the frame area from the print area and the settings.
void UpdatePrintBands();
// Sizes lfText, lfPageNo, lfHeader and lfFooter of the settings for the DC.
void FitPrintFonts(HDC dc, int textBoxH, int pageNoBand, int headerBand, int footerBand);

// Fits the size of a rectangle at (0, 0) into the box keeping its proportions.
void FitSizeToBox(RECT *rc, int maxW, int maxH, int enlarge);
// Horizontal rules at each multiple of `spacing` below the top, none on the top edge.
void DrawRuledLines(HDC dc, int l, int t, int r, int b, double spacing, int thick);
// The album's cover as the ledger's cover page on a target of w x h at (x, y).
void DrawAlbumCoverPage(HDC dc, ABM_WND *abm_w, int w, int h, int x, int y);
// The frame's shooting date at the bottom right of its picture.
void DrawPrintDateStamp(HDC dc, int il, int it, int ir, int ib, int fl, int ft, int fr, int fb, int frame, int outline);

