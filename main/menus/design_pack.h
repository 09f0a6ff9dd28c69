// Command-sheet design packs ("*.gpt"): resource-only libraries marked by the export
// MsResourceMarkerProc. They are only ever opened as data, never run.
#pragma once
#include <windows.h>

BOOL IsMsResourceFile(const wchar_t *path);
BOOL GetMsResourceFile(wchar_t *out);  // MAX_PATH; FALSE and empty when there is none
HMODULE LoadMsResourceFile();          // as a data file; null when none
void FreeMsResource(HMODULE pack);
void SaveMsResourceName(const wchar_t *path);
int ChangeMsResourceFile(const wchar_t *path);
BOOL FindInstalledMsResource(const wchar_t *path, wchar_t *out);
void InstallMsResourceFile(const wchar_t *path);

// The icons cut from the pack for the sheet's buttons (index = group button index, 42 = the
// settings button). Each full icon is 64 x 128 (highlighted above normal), each small icon
// siconw square.
constexpr int SHEET_BUTTON_COUNT = 43;  // 15 + 14 + 13 and the settings button
int LoadMenuSheetIcons();
// The same at the first ask of an icon or tip below, from the pack chosen now (1 when there is
// one): the program's start, which seldom opens the sheet at once; cutting the icons costs it
// about 20 ms under Wine.
void LoadMenuSheetIconsLater();
void FreeMenuSheetIcons();
HBITMAP GetMenuSheetIcon(int index);
HBITMAP GetMenuSheetSmallIcon(int index);
const wchar_t *GetMenuSheetTip(int index);
