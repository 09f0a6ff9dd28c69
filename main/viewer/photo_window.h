// The photo window: one album photo shown with its photo management information and its
// reference drawings, one window per file. Three panes: the picture at the top left, the list of
// photo management items at the top right, the strip of reference-drawing thumbnails below.
#pragma once
#include <windows.h>

struct PHOTO_DRAWING {
    HWND hWnd;              // the thumbnail window
    wchar_t szFile[MAX_PATH];
    void *pDib;             // turned by the frame's rotation when the drawing is a frame of the album
    int nAbm;
    int nFrame;             // the album frame whose file is szFile, -1 none
};

struct PHOTO_WND {
    HWND hWnd;
    int nScrollPos, nScrollMax;   // the drawing strip, pixels
    wchar_t szFile[MAX_PATH];
    void *pDib;                   // the picture, turned by the frame's rotation
    int bAnimation;
    int nAbm;
    unsigned nAbmKind;
    int nFrame;
    HWND hDtlImg, hDtlTxt, hDtlLst;
    int nDrawNum;
    PHOTO_DRAWING *pDraws;
    WNDPROC pfnTxtProc;
};

// Opens the file in a photo window (or brings the one showing it forward). nAbm and nFrame
// name the album and frame in delivered data; -1 and 0 take the album and frame shown in the
// tree-view frame. 1 when the file was handled (shown, handed to the program the settings name
// for its kind, or played as a movie), 0 when it was refused or failed.
int CreatePhotoWindow(HWND owner, const wchar_t *path, int nAbm, int nFrame, int, int);
// Sends WM_CLOSE to every photo window, the last one first; with a folder, only to those whose
// file lies in it.
void ClosePhotoWindows(const wchar_t *folder);

// The open photo windows.
int GetPhotoWndCount();
PHOTO_WND *GetPhotoWnd(int i);
PHOTO_WND *FindPhotoWndRec(HWND hwnd);
// The record's place among the open photo windows, or -1.
int GetPhotoWndIndex(const PHOTO_WND *rec);
// The "Kanren" key of the program settings that names the program for a file of this media
// kind (the path gives a movie's extension); 0 when the kind has no key of its own.
int GetPhotoProgramKey(unsigned kind, const wchar_t *path, bool jpeg);
// The program the settings name for a file of this kind (the key above when its program is
// set, a JPEG kind's own row when the JPEG program is not, else key 0; a movie without its own
// program takes key 27); empty when none.
const wchar_t *GetPhotoProgram(unsigned kind, const wchar_t *path);

// The panes (photo_panes.cpp).
int CreateDtlImgWindow(PHOTO_WND *p);
int CreateDtlTxtWindow(PHOTO_WND *p);
int CreateDtlLstWindow(PHOTO_WND *p);
// The rows of the photo's photo-information file; 0 when it cannot be read (no rows).
int FillDtlTxtList(PHOTO_WND *p, int nAbm, int nFrame);
// The thumbnails of the photo's reference drawings.
void LoadPhotoDrawings(PHOTO_WND *p);
// The picture fitted and centred into the window's client area; 0 when nothing was drawn.
int RedrawThumbWnd(HWND hwnd, HDC dc, const void *pDib);
void FreePhotoDrawings(PHOTO_WND *p);
