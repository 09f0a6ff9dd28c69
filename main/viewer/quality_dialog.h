// The picture quality dialog "SETQTYDIALOG".
#pragma once
#include <windows.h>

constexpr int QUALITY_KIND_JPEG = 0;

// Asks for a quality (0-255) of the given kind, with the question text nTextChoice; the new
// quality, or -1 when the dialog was cancelled.
int AskPictureQuality(HWND owner, int nKind, int nTextChoice, int nQuality);
