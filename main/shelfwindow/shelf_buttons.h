// The button bar at the right end of the header: up to nine owner-drawn picture buttons,
// ids 10820 (exit) to 10828 (select bookshelf).
#pragma once
#include <windows.h>

void CreateBksButtons();
void LayoutBksButtons();
void ShowBksButtons(BOOL bShow);
void DestroyBksButtons();
void DrawBksButton(int id, const DRAWITEMSTRUCT *dis);
// Which buttons the bar has for the program's state, in creation order; returns their count.
int GetBksButtonIds(int *ids);
