// The delivery import: the state one run shares between the command, the album builders and
// the next-medium dialog, and their entry points.
#pragma once
#include <windows.h>
#include "shared/caldrix.h"

struct IMPORT_STATE {
    wchar_t szZedirNo[260];     // construction number of the new bookshelf (import mode)
    wchar_t szZedirNoTag[260];  // the element it came from
    MEDIA_LIST *pMedia;         // medium numbers of the photo database; bDone once read
    int nMedia;
    int nMediaNo;               // the medium being read
    int nFrame;                 // next frame of the album being built (count albums)
    int nStep;
    bool bProgress;
    BUNRUI_INF *pBunruiList;    // classifications present (albums by classification)
    int nBunruiList;
    BUNRUI_INF *pAlbumBunrui;   // one per album of the bookshelf: classification and counters
    int nAlbumBunrui;
    int bBrowse;                // browse mode: frames link to the delivered files
    int nFolderTotal;           // folder entries of a folder-tree import (progress maximum)
};
IMPORT_STATE &ImportState();
// Megabytes a folder-tree import copies, from the [ALBUM<i>] sections of the hand-off file.
double EstimateFolderImportSize(const wchar_t *inputDat);
// Adds the size of each file directly in the folder, in megabytes.
void GetFolderFileSizeMB(const wchar_t *folder, double *sum);
// Frees the three lists.
void FreeImportLists();

// Albums of the current medium: a fixed number of photos each, or by classification; the
// album count afterwards, or the number of groups handled.
int CreateCountAlbumsFromImport(HWND owner, int nPhotos, int nPerAlbum, const wchar_t *picDir, const wchar_t *workDir,
                                const wchar_t *draDir, int nNameOption);
int CreateBunruiAlbumsFromImport(HWND owner, int nPhotos, int nLevel, const wchar_t *picDir, const wchar_t *workDir,
                                 const wchar_t *draDir, int nNameOption);
// Albums of a folder-tree delivery (plan flags 4 and 31).
int CreateAlbumsFromImport(HWND owner, int nPhotos, int nAlbums, const wchar_t *bsFolder, const wchar_t *inputDat);
// BOX groups by the parent classification, or by the wizard's box paths (plan flag 31).
int CreateImportBoxes(int nAlbums, int nLevel);
BOOL WriteAlbumBunruiIni(const wchar_t *albumDir, const wchar_t *const values[5]);

// The next medium of a delivery spread over several: FALSE when all are read or the user
// gave up; TRUE with the accepted root in `folder` (260 units).
BOOL AskNextMedia(HWND owner, wchar_t *folder);
BOOL CheckNextMediaFolder(const wchar_t *path);
BOOL FindDeliveryIndexFile(const wchar_t *root, wchar_t *file);
void MarkMediaImported(int nMediaNo);
INT_PTR CALLBACK ReadPathDlgProc(HWND, UINT, WPARAM, LPARAM);
