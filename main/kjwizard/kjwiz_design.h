// The wizard's design pack: the picture library the frame is drawn from, and the drawing of
// its pictures.
#pragma once
#include <windows.h>

// The pack to load into pszPath (MAX_PATH): the bookshelf's remembered choice, the default
// design folder's, else the program folder's own; 1 when one was found.
int GetKjWizResourceFile(wchar_t *pszPath);
// The loaded pack; null when none was found or it cannot be loaded.
HMODULE LoadKjWizResource();
// A picture of the loaded pack (a packed DIB freed with FreePtr); null when it has none.
void *LoadKjWizPicture(const wchar_t *pszName);
// The frame's own pictures (background, buttons, note box) into the run's record, and out.
void LoadKjWizFramePictures();
void FreeKjWizFramePictures();

// The page's picture: the old one freed, the named one (null: none) loaded and shown.
void SetWizPagePicture(const wchar_t *pszName);

// Cell nCell of a picture made of nCells equal cells stacked vertically, into rc; with
// bRightHalf only the right half of the picture is the strip.
void DrawWizCell(HDC dc, const void *pDib, int nCell, int nCells, const RECT &rc, bool bRightHalf = false);
// The cork board over the whole client rectangle.
void DrawWizCork(HDC dc, const RECT &rc);
// A note box around rc (pixels): rc filled with the note picture's centre cell, its edges and corners
// one cell outside.
void DrawWizNoteBox(HDC dc, const RECT &rc);
// rc filled with the note picture's centre cell only.
void FillWizNote(HDC dc, const RECT &rc);
// Icon nIndex of a strip of 64 x 64 icons at (x, y), scaled; the strip's background colour
// (247, 231, 214) is left out.
void DrawWizIcon(HDC dc, const void *pStrip, int nIndex, int x, int y);
// A bitmap of the picture scaled to w x h (the caller deletes it); null without a picture.
HBITMAP MakeWizScaledBitmap(const void *pDib, int w, int h);
// A header text (title or subtitle) broken into at most 32 lines of its place's width (at 96
// dots per inch), written in a note box whose bottom follows the lines; the height of the
// lines in pixels, 0 when there is no text and nothing is drawn.
int PaintWizHeaderText(HDC dc, const wchar_t *pszText, const RECT &rcPlace, int nHeight, int nWeight);
