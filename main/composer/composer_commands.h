// The print composer and the album data moves of the outputs subsystem.
#pragma once
#include <windows.h>

struct ABM_WND;

// The print composer of kind nKind.
int RunPrintComposer(HWND owner, void *pItems, ABM_WND *abm_w, int nKind);
int MoveAlbumFilesToFolderCmdProc(HWND owner, ABM_WND *abm_w);
int MoveLinkedFilesToAlbum(HWND owner, ABM_WND *abm_w, int bAsk);
// TRUE when the album has a linked folder.
int CheckAbmLinkFolder(const ABM_WND *abm_w);
// The delivery output with the viewer for the bookshelf's current album (nMode 1: its
// slide-show form).
int OutputWithViewerCmdProc(HWND owner, int, int nMode, int, int);
