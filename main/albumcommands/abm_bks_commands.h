// The album commands that the bookshelf window runs on its focused album (none: a new album).
#pragma once
#include <windows.h>

struct ABM_WND;

int AddImageFilesCmdProc(HWND owner, ABM_WND *abm_w, int nFrame);
int AddImagesFromDirCmdProc(HWND owner, ABM_WND *abm_w, int nFrame, int nCmd);
int ImportCameraMediaCmdProc(HWND owner, ABM_WND *abm_w, int nFrame);
int AcquireTwainCmdProc(HWND owner, ABM_WND *abm_w, int nFrame);
int CreatePlaneImageCmdProc(HWND owner, ABM_WND *abm_w, int nFrame);
int CaptureScreenToFrame(HWND owner, ABM_WND *abm_w, int nCmd);
int AddBlackboardPhotosCmdProc(HWND owner, ABM_WND *abm_w, int nFrame, int nCmd);
int AddLinkFolderImages(HWND owner, ABM_WND *abm_w);
int ModifyPageNumCmdProc(HWND owner, ABM_WND *abm_w);
int SeparateAlbumCmdProc(HWND owner, ABM_WND *abm_w);
int CombineAlbumCmdProc(HWND owner, ABM_WND *abm_w);
int SortFramesCmdProc(HWND owner, ABM_WND *abm_w, int nCmd);
int DeleteAllSoundsCmdProc(HWND owner, ABM_WND *abm_w);
int DeleteAllMemosCmdProc(HWND owner, ABM_WND *abm_w);
int DeleteAllPhotoInfoCmdProc(HWND owner, ABM_WND *abm_w);
int TidyAlbumCmdProc(HWND owner, ABM_WND *abm_w);
// A new album at nPos (-1: behind the last).
int CreateNewAlbum(HWND owner, int nPos, int bAsk);
int SaveAbmImagesCmdProc(HWND owner, ABM_WND *abm_w);
int ChangeAbmSettings(HWND owner, ABM_WND *abm_w);
int SortAlbumsCmdProc(HWND owner, int nCmd);
// Command 20666: asks whether the copy is to hold reserved frames, then duplicates the
// bookshelf's current album after it. 1 when cancelled, else the duplication's result.
int DuplicateAlbumCmdProc(HWND owner, ABM_WND *abm_w);
int ApplySeiriInfoCmdProc(HWND owner, int nCmd);
int SlideShowCmdProc(HWND owner, ABM_WND *abm_w, int nCmd);
int ExportWebPageCmdProc(HWND owner, ABM_WND *abm_w);
// Closes the movie and link windows laid over the album pages (with Shift held, a link frame
// keeps the picture its window showed as its thumbnail); TRUE when any was open.
BOOL CloseFloatWindows(int bAll);
// TRUE while movies play over an album page.
BOOL ExistFloatWindow();
// Asks the album window to open the movies and links of its spread (0x7408); 0 while the
// print composer is open or the album has no window.
BOOL PostAbmHtmlMsg(ABM_WND *abm_w);
// The album choice "SELABMDIALOG"; lParam points to the int that receives the chosen index.
INT_PTR CALLBACK SelAbmDlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp);
// The folder the pictures of command 20082/20083 go to (BKSPROF.DAT [common] SaveSelDir).
const wchar_t *GetSaveAbmImagesDir();
// Empties every frame of the album (the pictures go to the deleted-images album while that is
// on), asking first with bAsk. 1 when all were emptied, 2 when the user stopped it part-way, 0
// when refused, declined or failed.
int ClearAlbumCmdProc(HWND owner, ABM_WND *abm_w, int bAsk);
