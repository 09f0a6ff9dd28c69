// The image information of a picture as text, and the choice of its items ("画像情報").
// The labels and choices themselves are reached through main/viewer/viewer_services.h
// (LoadImageInfoItems at start-up, SaveImageInfoItems at exit, GetImageInfoItems).
#pragma once
#include <windows.h>

// The picture's image information as lines "【name】 value" (aligned at column 36, or
// directly after the name with compact), only the chosen items with selectedOnly, under the
// group headings; without compact and selectedOnly the photo-sorting entries follow. An
// AllocPtr block of 24,576 units the caller frees with FreePtr; null when the picture cannot
// be read. shootTime is the frame's 14-character shooting time.
wchar_t *MakeImageInfoText(const wchar_t *imagePath, const wchar_t *shootTime, int selectedOnly, int compact);

INT_PTR CALLBACK ImageInfoDlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp);
// Shows "画像情報"; 1 when it was confirmed (the new choice is then kept and saved).
int AskImageInfoItems(HWND owner);
