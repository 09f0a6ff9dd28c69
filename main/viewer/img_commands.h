// The image window's commands: one table of rows, looked up by command.
#pragma once
#include <windows.h>

struct IMG_WND;

// Row flags.
enum : unsigned {
    IMGCMD_GUARDED = 1u,         // nothing in a protected album's picture (nAbmKind not 0)
    IMGCMD_RECENT = 2u,          // pushed to the image window's recent commands when done
    IMGCMD_ALBUM_FRAME = 4u,     // only for an album frame's picture
    IMGCMD_EDIT_STANDARD = 8u,   // only where the delivery standard allows editing pictures
};

typedef int (*IMG_COMMAND_PROC)(HWND hwnd, IMG_WND *rec, int nCmd);
struct IMG_COMMAND {
    int nFirst, nLast;  // the command, or a range of them
    unsigned flags;
    IMG_COMMAND_PROC proc;
};

const IMG_COMMAND *FindImgCommand(int nCmd);

// 20655, 20656 (ordinary window, image only), 20658 to 20660 (full-screen view modes): 1 when
// done, 0 when the window is in that mode already or a temporary file cannot be written.
int ImgViewModeCmd(HWND hwnd, IMG_WND *rec, int nCmd);
// The picture on the clipboard; 0 when no copy could be made.
int CopyImageWndToClipboard(HWND hwnd, IMG_WND *rec);
// The print composer on a copy of the picture (20603) or its photo information (20607).
int PrintImageWnd(HWND hwnd, IMG_WND *rec, int nCmd);
// 20806: the picture edited in the paint program the settings name.
int EditInPaintProgramCmd(HWND hwnd, IMG_WND *rec, int nCmd);
