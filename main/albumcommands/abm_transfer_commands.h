// The album backup commands: writing an album's backup file and reading backup files into
// albums, with their file choices and questions.
#pragma once
#include <windows.h>
#include <string>
#include <vector>

struct ABM_WND;

// Reads an album backup into the album or a new one.
int ImportAlbumCmdProc(HWND owner, ABM_WND *abm_w);
// Writes a backup of the album.
int ExportAlbumCmdProc(HWND owner, ABM_WND *abm_w, int nMode);
// The import command's work once files are chosen: each into a new album (at the end of the
// open BOX of album nAbm, or beside the previous file's album). The last result.
int ImportAbmFiles(HWND owner, int nAbm, const std::vector<std::wstring> &files);
