// Viewer output: chosen albums written with a runnable copy of the program (in viewer mode),
// its design packs and settings into an empty folder, with the launcher "VISTOREL.EXE" beside
// it, so that they can be browsed on a computer without a licence.
#pragma once
#include <windows.h>
#include <vector>

// The album indexes of the open bookshelf the output may offer: the selected albums (the
// focused one counting as selected) when any is selected, else every album, less those with
// an album password. A new block of the common library the caller frees.
int GetUnlockedAlbumList(int **ppList, int *pnCount);
// Nonzero for a program-folder file the copy leaves out; bOnlyJpeg: every picture of the
// output is JPEG, so the imaging library's extra codecs are not needed.
int IsExcludedFromViewer(const wchar_t *name, int bOnlyJpeg);
// Rewrites the copied album's profile so that its linked frames name files brought into the
// copy (kept under their own names with bKeepNames, else made unique), with their sound, memo
// and photo-information companions. 0 when the profile cannot be read or written, and when a
// linked photo or one of its reference drawings could not be copied (that frame keeps its link).
int CopyLinkedFramesIntoAlbumCopy(const wchar_t *albumFolder, int bKeepNames);
// Copies the reference drawings a photo-information file lists (by full path or relative to
// photoFolder, the folder of the photo it describes) into the album's "_DRA_" folder and names
// them there; an entry whose file is not there stays as it was. 0 when that folder cannot be
// made or a listed drawing there could not be copied (its entry stays as it was).
int CopyRefDrawingsToAlbumFolder(const wchar_t *xmlPath, const wchar_t *albumFolder, const wchar_t *photoFolder);
// 1 when the folder holds nothing besides "." and "..", or cannot be listed.
int IsFolderEmpty(const wchar_t *folder);
INT_PTR CALLBACK ViewerOutputDlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp);
