// What the scrolling thumbnail grids of the design dialogs (the cover catalogue, the clip-art
// catalogue) share: a white list window whose cells are child windows moved by its vertical
// scroll bar, the mouse wheel turned into pages, and the cell's number label.
#pragma once
#include <windows.h>
#include "main/startup/globals.h"

// The scroll position a WM_VSCROLL asks for: lines are a tenth of a cell, pages a cell, the
// thumb its own position. *pKnown false for other requests.
int GridScrollRequest(WPARAM wp, int pos, int cellCy, bool *pKnown);
// Scrolls the list window and its cells to pos, kept within 0 .. max; *pCur follows.
void ScrollGridTo(HWND list, int *pCur, int max, int pos);
// Adds the wheel delta to *pAcc and sends a page up (each full 120 up) or down to the list
// window; a wheel message arriving while one is handled (*pBusy) is dropped.
void WheelGridPages(HWND list, int *pAcc, int *pBusy, WPARAM wp);
// The label " <n>" of cell `index` (from 0) at (1, 1), black, in the default face at a tenth of
// the cell height.
void DrawGridCellNumber(HDC dc, int index, int cellCy);
// WM_PAINT of a list window: white.
LRESULT GridListMsgPaint(HWND hwnd, UINT, WPARAM, LPARAM);
// Window procedure body of a grid window: the creation parameter is kept as the window's user
// data, then the table answers.
LRESULT GridWndProc(const MSG_HANDLER *table, HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
// Registers the list window class and the cell class once (the cells with the hand cursor).
void RegisterGridClasses(const wchar_t *listClass, WNDPROC listProc, const wchar_t *cellClass, WNDPROC cellProc);
