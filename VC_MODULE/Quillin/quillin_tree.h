// The folder tree of building-repair data and the album records made from its checked items,
// on a tree-view control.
#pragma once
#include <windows.h>
#include <commctrl.h>
#include "VC_MODULE/Quillin/quillin_state.h"

// Image indexes of the tree's image list.
enum { IMG_BOX = 0, IMG_CHECKED = 1, IMG_DOTTED = 2, IMG_DOTTED_CHECKED = 3, IMG_BLANK = 4 };

// The tree's image list (made once) and the click handling that toggles a mark by its icon.
void PrepareTargetTree(HWND tree);
bool IsItemChecked(HWND tree, HTREEITEM item);
void SetItemChecked(HWND tree, HTREEITEM item, bool checked);

// Copies the hierarchy template, fills the tree and its rows; *skipped when a folder name was
// too long (the message shown). Messages go to `owner`.
void BuildTargetTree(HWND owner, HWND tree, const QuillinState &s, bool *skipped);

enum CollectResult { COLLECT_OK = 0, COLLECT_NO_PHOTO = 1, COLLECT_TOO_MANY = 2 };
// Makes the album records of the checked items into the state.
CollectResult CollectAlbums(HWND tree, QuillinState &s);
