// Inside the viewer: the image window's message handlers, for its one message table.
#pragma once
#include <windows.h>

struct IMG_WND;

LRESULT ImgMsgCreate(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
LRESULT ImgMsgSetfocus(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
LRESULT ImgMsgKillfocus(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
LRESULT ImgMsgWindowposchanging(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
LRESULT ImgMsgSize(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
LRESULT ImgMsgGetminmaxinfo(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
LRESULT ImgMsgPaint(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
LRESULT ImgMsgKeydown(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
LRESULT ImgMsgKeyup(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
LRESULT ImgMsgLbuttondown(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
LRESULT ImgMsgLbuttonup(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
LRESULT ImgMsgRbuttondown(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
LRESULT ImgMsgMousemove(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
LRESULT ImgMsgMousewheel(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
LRESULT ImgMsgCapturechanged(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
LRESULT ImgMsgTimer(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
LRESULT ImgMsgHscroll(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
LRESULT ImgMsgVscroll(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
LRESULT ImgMsgCommand(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
LRESULT ImgMsgDropfiles(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
LRESULT ImgMsgDestroy(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);

// The picture shown replaced by another file's (the arrow keys): the old picture's changes
// asked for and saved, the new one fitted. 1 when the window now shows the file.
int ShowImageInWindow(HWND hwnd, const wchar_t *path, int nFrame);
// The window's picture swapped with the animation thread paused: the old pictures freed, the
// new one taken with its icon, pages and panel; items cleared.
void TakeNewPicture(IMG_WND *rec, void *pDib, int bAnimation, const wchar_t *path);
