// The parts the album list window "ALBUMA" is made of share these: its classes, the album of
// a part, drawing helpers and the creation of each pane (album_list.cpp, album_list_cells.cpp,
// album_list_pane.cpp, album_list_preview.cpp, album_list_status.cpp).
#pragma once
#include <windows.h>
#include "main/startup/table_class.h"

struct ABM_WND;

namespace abmlist {

// The program's list class ("<instance>_abmlist"), "ALBUMA" before the instance is named.
const wchar_t *ListClass();
inline constexpr wchar_t kPaneClass[] = L"TAVR_ABMLISTVIEW_WND";
inline constexpr wchar_t kPreviewClass[] = L"TAVR_ABMLISTPREVIEW_WND";
inline constexpr wchar_t kStatusClass[] = L"TAVR_STBAR_WND";
inline constexpr wchar_t kCellClass[] = L"TAVR_THUMB_WND";
int Dpi();
ABM_WND *AlbumOfList(HWND hwnd);
ABM_WND *AlbumOfChild(HWND child);
ABM_WND *AlbumOfCell(HWND cell);
bool IsSelected(const ABM_WND *a, int k);
HFONT MinchoFont(int px, int weight);
// The memo text of a frame, without its trailing end-of-file mark; none when it has none.
void *FrameMemoText(const ABM_WND *a, int k);
// The text broken into lines no wider than `width`, drawn from (x, y) down by `step`; the number
// of lines drawn.
int DrawTextLines(HDC dc, const wchar_t *text, int width, int x, int y, int step, int maxLines);
// A drop on a cell (its frame) or on the pane (-1): nothing while an image window is active;
// afterwards the cells and the status follow the album.
void ListDrop(ABM_WND *a, HWND target, HDROP drop, int k);
void Scroll(HWND pane, int *pos, int range, int code, int track);
// A wheel turn of the pane: every 120 of delta is a page up or down; a turn that arrives while
// the last one is still being handled is dropped.
void WheelPane(HWND pane, int *acc, int *busy, short delta);
// The panes take no mouse input while the command sheet is open.
bool HeldBack(UINT msg);
void CheckSizeMenu(HWND hwnd, int size);
void RepaintCells(ABM_WND *a);
void DestroyCells(ABM_WND *a);
bool RegisterChildClass(const wchar_t *name, const TABLE_CLASS &cls, UINT style, HBRUSH background);

// The panes of an album list window, made by CreateAbmListWindow.
bool CreateAbmListPane(ABM_WND *a);
bool CreateAbmListPreview(ABM_WND *a);
bool CreateAbmListStatusBar(ABM_WND *a);

}  // namespace abmlist
