// Reference drawings drawn in a spreadsheet workbook beside the drawing frame: a new drawing
// from the program's workbook template (command 30513) and the edit of a drawing frame's
// workbook. The spreadsheet program runs as a process of its own; the album window's thread
// watches it until the workbook signals, through a marker file beside it, that the drawing's
// picture is on the clipboard.
#pragma once
#include <windows.h>

struct ABM_WND;

// 1 while a drawing's workbook is edited, 0 while a new drawing is made.
extern int g_nDrawMode;
// Set by the album window around EditAlbumDrawCmdProc on a double-click: the edited drawing's
// picture becomes JPEG at the end.
extern int g_bDrawDoubleClick;
// Set by the dispatcher around SetLinkDraAddCmdProc: the inserted drawing becomes JPEG.
extern int g_bDrawingLink;

// 1 when frame n is a reference drawing (its picture no key file) whose drawing link is a
// workbook ("XLS") and the spreadsheet program is installed, so the workbook can be opened.
int IsExecDrawPr(ABM_WND *abm_w, int nFrame);

// Opens frame n's workbook in the spreadsheet program on a working copy and takes the edited
// drawing back. 1, or 0 when nothing was opened.
int EditAlbumDrawCmdProc(HWND hwnd, ABM_WND *abm_w, int nFrame);

// A new drawing from the workbook template, put in after frame n and linked with its photo.
void SetLinkDraAddCmdProc(HWND hwnd, ABM_WND *abm_w, int nFrame);

// Opens the workbook and watches the spreadsheet program until a marker file beside the
// workbook ("loc" or "lc2") says that its picture is on the clipboard, or the program ends.
// The command line is only traced. The program's exit code (259 while it still runs).
int KjExecProgram(HWND hwnd, ABM_WND *abm_w, int nFrame, const wchar_t *cmdLine, int flag, const wchar_t *workbook);

// Takes the clipboard's picture as the drawing (edited frame n, or a new drawing after it, by
// the drawing mode), or frames copied from another album from frame n + 1 on. nCmd must be
// 20025. 1 when something was pasted.
int KjPasteFromCBCmdProc(HWND hwnd, ABM_WND *abm_w, int nFrame, int nCmd, const wchar_t *workbook);

// The spreadsheet program's opening of a workbook (KExecExcelProc); tests put their own in
// place, null restores it.
void SetWorkbookOpenerForTests(HWND (*open)(const wchar_t *workbook));
