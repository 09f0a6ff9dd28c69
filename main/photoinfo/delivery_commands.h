// Photo information, search and delivery exchange as the bookshelf commands use them.
#pragma once
#include <windows.h>

struct ABM_WND;

// The delivery output; nonzero when it ran to its end.
int ExportDeliveryDataCmdProc(HWND owner);
// Ends a delivery output's hand-off: the bookshelf locks it recorded are released and the
// hand-off files deleted. 0 when a cloud-synchronised bookshelf's check failed (the open
// bookshelf is then closed and the list of locks kept for the next run).
int ReleaseXmlOutLocks();
// The delivery data import.
int ImportDeliveryDataCmdProc(HWND owner);
// What must be done before the program ends.
void BeforeExitProgram(HWND owner);
int InsertAllImageInfoText(HWND owner, ABM_WND *abm_w);
int InsertAllPhotoInfoText(HWND owner, ABM_WND *abm_w);
// The blackboard entries of the frame's picture (or of every frame, nFrame -1) replace its
// photo information, after the question; 1 when finished or declined, 0 when the reader is
// missing or a file could not be written (both said).
int ReplacePhotoInfoFromBlackboard(HWND owner, ABM_WND *abm_w, int nFrame);
// One frame, silently: 1 written, 0 when the picture carries no blackboard data, -1 when its
// information file could not be written.
int SetPhotoInfoFromBlackboard(ABM_WND *abm_w, int nFrame);
// After a command changed album nAbm of a bookshelf kept in web storage: the album uploaded;
// 0 after returning to the bookshelf selection when that fails, else 1.
int UploadChangedAlbum(HWND owner, int nAbm);
int SearchTextCmdProc(HWND owner, ABM_WND *abm_w);
int SearchSameImageCmdProc(HWND owner, ABM_WND *abm_w);
int SearchNoExifImageCmdProc(HWND owner, ABM_WND *abm_w);
int SearchFileCmdProc(HWND owner, ABM_WND *abm_w);
int SearchPhotoInfoCmdProc(HWND owner, ABM_WND *abm_w);
int SearchPhotoInfoForPrintCmdProc(HWND owner, ABM_WND *abm_w);
