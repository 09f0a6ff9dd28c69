// The delivery import: the state one run shares between the command, the album builders and
// the next-medium dialog, and their entry points.
#pragma once
#include <windows.h>
#include "shared/caldrix.h"

struct IMPORT_STATE {
    wchar_t szImportZedirNo[260];     // construction number of the new bookshelf (import mode)
    wchar_t szImportZedirNoTag[260];  // the element it came from
    MEDIA_LIST *pImportMedia;         // medium numbers of the photo database; bDone once read
    int nImportMedia;
    int nImportMediaNo;               // the medium being read
    int nImportFrame;                 // next frame of the album being built (count albums)
    int nImportStep;
    bool bImportProgress;
    BUNRUI_INF *pImportBunruiList;    // classifications present (albums by classification)
    int nImportBunruiList;
    BUNRUI_INF *pImportAlbumBunrui;   // one per album of the bookshelf: classification and counters
    int nImportAlbumBunrui;
    int bBrowse;                      // browse mode: frames link to the delivered files
    int nImportMissing;               // delivered photos and drawings whose files were not found
    int nFolderTotal;                 // folder entries of a folder-tree import (progress maximum)
};
IMPORT_STATE &ImportState();
// Photos of one classification album before the next album of the group begins (800; tests
// lower it).
int ImportAlbumPhotoLimit();
void SetImportAlbumPhotoLimitForTests(int n);
// Megabytes a folder-tree import copies, from the [ALBUM<i>] sections of the hand-off file.
double EstimateFolderImportSize(const wchar_t *inputDat);
// The counts of the hand-off file bounded by what it holds: the sections [ALBUM1], [ALBUM2], …
// present one after another from the first, and of an album section the folder keys "1",
// "2", … with a value, one after another; at most `declared` of either.
int CountImportAlbums(const wchar_t *inputDat, int declared);
int CountImportAlbumFolders(const wchar_t *inputDat, const wchar_t *section, int declared);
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
// The folder's components from the one equal to `base` on: levels 1 to 5 (260 units each)
// and the last component in `last`; nothing when no component equals the base.
void SplitFolderLevels(const wchar_t *base, wchar_t *last, const wchar_t *folder, wchar_t levels[5][260]);
// JPEG files directly in the folder (those of its subfolders are counted apart).
int CountJpegFiles(const wchar_t *folder);
// BOX groups by the parent classification, or by the wizard's box paths (plan flag 31).
int CreateImportBoxes(int nAlbums, int nLevel);
// The album set-up of an import: added (appended for a negative index, else inserted there)
// with the new-album defaults; `title` (when given; "空白" for an empty one) survives them and
// nFrames >= 0 gives the album exactly that many frames. The index, -1 after the message.
int CreateImportAlbum(HWND owner, int index, const wchar_t *title = nullptr, int nFrames = -1);
// A delivered file into the album at `frame`: copied in import mode, linked in browse mode
// unless bForceCopy. Frames of an album without window are loaded for it.
bool InsertImportFile(HWND owner, const wchar_t *file, int album, int frame, int bForceCopy = 0);
// Done with album i for now: its window closed, or the frames the import loaded written back.
void ReleaseImportAlbum(int i);
void ReleaseImportAlbums();
BOOL WriteAlbumBunruiIni(const wchar_t *albumDir, const wchar_t *const values[5]);

// The next medium of a delivery spread over several: FALSE when all are read or the user
// gave up; TRUE with the accepted root in `folder` (260 units).
BOOL AskNextMedia(HWND owner, wchar_t *folder);
BOOL CheckNextMediaFolder(const wchar_t *path);
BOOL FindDeliveryIndexFile(const wchar_t *root, wchar_t *file);
void MarkMediaImported(int nMediaNo);
INT_PTR CALLBACK ReadPathDlgProc(HWND, UINT, WPARAM, LPARAM);
