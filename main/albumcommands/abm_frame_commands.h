// The frame commands of the album window that act on one frame or on the selection: placing
// and ordering frames, memos and sounds, the frame picture commands and the intake of the
// clipboard and of reserved frames.
#pragma once
#include <windows.h>

struct ABM_WND;

// Before an album window closes: 1 within [common] AbmDataLimit (or not tested), 0 over it
// after telling the user to divide the album. The window closes in either case.
int CheckAbmDataLimit(HWND owner, ABM_WND *abm_w);
// While B, K and E are held down: the album's still pictures, all of one size, written as an
// animated bookend file chosen by the user, with the interval asked. 1 when written.
int CreateAnimatedBookend(HWND owner, ABM_WND *abm_w);
// Puts the frames of the shown spread (bSpreadOnly) or of the whole album in reading order.
int SetFrameOrderCmdProc(ABM_WND *abm_w, int bSpreadOnly);
int SetFramePositionCmdProc(HWND owner, ABM_WND *abm_w, int nFrame, int nCmd);
// The frame's entry of the shown spread's page load list is dropped, so that the frame is drawn
// anew. Call with the album-animation thread paused.
void DropFrameDisplayPicture(ABM_WND *abm_w, int nFrame);
int SetFrameZOrderCmdProc(HWND owner, ABM_WND *abm_w, int nFrame, int nCmd);
int DeleteFrameMemoCmdProc(HWND owner, ABM_WND *abm_w, int nFrame);
int DeleteFrameWavCmdProc(HWND owner, ABM_WND *abm_w, int nFrame);
int PlayFrameWavCmdProc(HWND owner, ABM_WND *abm_w, int nFrame);
int EditUrlLinkCmdProc(HWND owner, ABM_WND *abm_w, int nFrame);
int AddFxTextCmdProc(HWND owner, ABM_WND *abm_w);
int SetThumbFromFileCmdProc(HWND owner, ABM_WND *abm_w, int nFrame);
int SaveFrameImageAsCmdProc(HWND owner, ABM_WND *abm_w, int nFrame);
// 1 when the frame's picture was taken, 2 when the spread was, 0 when nothing.
int CopyToClipboardCmdProc(HWND owner, ABM_WND *abm_w, int nFrame, int nCmd);
int RotateFrameImageCmdProc(HWND owner, ABM_WND *abm_w, int nFrame, int nCmd);
int ResizeImagesCmdProc(HWND owner, ABM_WND *abm_w, int nFrame, int bAll);
int ConnectSelectedImagesCmdProc(HWND owner, ABM_WND *abm_w);
int ConnectAllImagesCmdProc(HWND owner, ABM_WND *abm_w);
// The selected pictures (or the focus frame's) into the deleted-images album.
int DeleteImageCmdProc(HWND owner, ABM_WND *abm_w);
// Before pictures of the album may go into the deleted-images album of a shared bookshelf:
// making that album needs the bookshelf used by this computer alone, filling it needs it free
// of other computers. True when the deletion may go on (always off a shared bookshelf, for the
// deleted-images album itself, an empty album, or with the feature off).
bool GuardDeletedImagesAlbum(HWND owner, ABM_WND *abm_w);
int PrintFrameImagesCmdProc(HWND owner, ABM_WND *abm_w, int bInfo);
int PasteFromClipboardCmdProc(HWND owner, ABM_WND *abm_w, int nFrame, int nCmd);
int AddImageToReservedFrameCmdProc(HWND owner, ABM_WND *abm_w, int nFrame);
// The "IDD_DEL_DATA" question before pictures are deleted: IDYES "削除", IDNO "キャンセル".
int AskDeleteImages(HWND owner, ABM_WND *abm_w);
// "CAPTUREWINDIALOG" of the window capture: 1 the whole window, 0 its client area, -1 closed.
INT_PTR CALLBACK CaptureWinDlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp);
