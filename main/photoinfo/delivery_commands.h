// Photo information, search and delivery exchange as the bookshelf commands use them.
#pragma once
#include <windows.h>

struct ABM_WND;

// The delivery output; nonzero when it ran to its end.
int ExportDeliveryDataCmdProc(HWND owner);
// Gives up what the delivery output held.
void ReleaseXmlOutLocks();
// The delivery data import.
int ImportDeliveryDataCmdProc(HWND owner);
// What must be done before the program ends.
void BeforeExitProgram(HWND owner);
int InsertAllImageInfoText(HWND owner, ABM_WND *abm_w);
int InsertAllPhotoInfoText(HWND owner, ABM_WND *abm_w);
int ReplacePhotoInfoFromBlackboard(HWND owner, ABM_WND *abm_w, int nFrame);
int SearchTextCmdProc(HWND owner, ABM_WND *abm_w);
int SearchSameImageCmdProc(HWND owner, ABM_WND *abm_w);
int SearchNoExifImageCmdProc(HWND owner, ABM_WND *abm_w);
int SearchFileCmdProc(HWND owner, ABM_WND *abm_w);
int SearchPhotoInfoCmdProc(HWND owner, ABM_WND *abm_w);
int SearchPhotoInfoForPrintCmdProc(HWND owner, ABM_WND *abm_w);
