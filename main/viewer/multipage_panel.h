// The floating panel of a multi-page picture ("TAVRELON_V10_MPIMGCPL_WND"): a previous-page
// button, a next-page button and the page counter, owned by the image window.
#pragma once
#include <windows.h>

struct IMG_WND;

// 1, 0 when the image window is missing or a window cannot be made.
int CreateMpCplWindow(IMG_WND *rec);
// The record whose panel is the window; 1/0.
int FindImgWndRecByMpCpl(HWND hwnd, IMG_WND **ppRec);
void DestroyMpCplWindow(IMG_WND *rec);
// Shows page nPage of the record's file (the page buttons do this); 0 when it cannot be read.
int ShowImgWndPage(IMG_WND *rec, int nPage);
