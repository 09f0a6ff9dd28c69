// Reading album transfer files into the open bookshelf.
#pragma once
#include <windows.h>

struct ABM_WND;

// Reads the transfer file into album *pnAbm (-1: none) or a new album beside it; on success
// *pnAbm names the album filled. A file that fails its checks restores nothing and leaves
// the bookshelf as it was; so does a write that fails half-way.
int ImportAbmFile(HWND owner, const wchar_t *path, int *pnAbm);
// True when the last ImportAbmFile ended because the user stopped it in its progress window
// (the import was undone then, and nothing was told).
bool AbmImportStoppedByUser();
// The album is the program's scrapbook (name begins with "スクラップブック", no linked folder).
int IsScrapbookAlbum(const ABM_WND *abm_w);
