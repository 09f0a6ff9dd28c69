// Backups of several albums at once: chosen in the bookshelf selection tree, written as album
// transfer files into one folder, one file per album named after it.
#pragma once
#include <windows.h>
#include <string>
#include <vector>

struct SEL_BKS_INFO;

// What the dialog hands back: the checked albums and the chosen file type (0 or 1).
struct ALBUMSAVE_SELECTION {
    SEL_BKS_INFO *pList;
    int nType;
};

enum : int {
    IDC_ALBUMSAVE_TYPE = 16023,
    IDC_ALBUMSAVE_OK = 16024,
    IDC_ALBUMSAVE_CANCEL = 16025,
    IDC_ALBUMSAVE_TEXT = 16026,
    IDC_ALBUMSAVE_TYPE_LABEL = 16027,
    IDC_ALBUMSAVE_NOTE = 16028,
};

// "IDD_ALBUMSAVE_DIALOG"; lParam: the ALBUMSAVE_SELECTION. Ends with 1 when albums are checked.
INT_PTR CALLBACK AlbumSaveDlgProc(HWND hdlg, UINT msg, WPARAM wp, LPARAM lp);
INT_PTR ShowAlbumSaveDialog(HWND owner, ALBUMSAVE_SELECTION *sel);

// The file for the album name in `folder`: "name.abm", else "name(1).abm", "name(2).abm", ...
// the first that does not exist. Characters a file name cannot hold become "_". A name too long
// for the path to stay within MAX_PATH is cut; empty when the folder leaves no room for a name.
std::wstring AlbumBackupPath(const wchar_t *folder, const wchar_t *albumName);

// Measures the albums (indexes into the open bookshelf), then asks for the output folder with
// the folder browser when `folder` is none or empty, asks the size question and writes each
// into the folder. 1 when every album was written; a too large album (before any folder is
// asked), a cancelled browser or too little space writes nothing (the space text goes into
// *pNoSpace for the caller to show).
int WriteAlbumBackups(HWND owner, const wchar_t *folder, const std::vector<int> &albums, int nType,
                      std::wstring *pNoSpace);

// Writes backups of many albums.
int BackupAlbumsCmdProc(HWND owner);
