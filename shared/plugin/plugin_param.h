// The block the program hands to a plug-in's PluginFunction, and the plug-in's three exports.
// The plug-ins are libraries "*.plg" of the program folder's "Plugin" folder, built for the same
// machine as the program; the fields keep their order with the machine's own sizes.
#pragma once
#include <windows.h>
#include <cstddef>

struct ABM_WND;

// The callbacks take no arguments: they work on the one block the program filled.
typedef void(WINAPI *PLUGIN_CALLBACK)();
typedef wchar_t *(WINAPI *PLUGIN_EXPORT_CALLBACK)();

constexpr int PLUGIN_PATH_CHARS = 260;
constexpr int PLUGIN_ALBUM_FILE_CHARS = 32;

struct PLUGIN_PARAM {
    HINSTANCE hInst;            // the program
    int bCancel;                // 0 on entry; nonzero afterwards: the result is not taken back
    int nType;                  // entry type of the plug-in called
    const wchar_t *pszName;     // album title (album callers), bookshelf name (10, 20), none (image window)
    ABM_WND *abm_w;             // album record or none
    PLUGIN_CALLBACK pfnLoadImage;   // LoadPluginImage, or none
    PLUGIN_CALLBACK pfnShowImage;   // ShowPluginImage, or none
    int nCount;                 // items to process: the album window gives 1 for types 2 and 5, its
                                // frame count for type 3, else the selection's or all frames
    int nIndex;                 // current item: the album window gives 0 for types 2 and 5, -1 for
                                // types 1 and 4
    HGLOBAL hImage;             // packed DIB handed over or taken back
    wchar_t szPath[PLUGIN_PATH_CHARS];   // current picture; type 10 the bookshelf's data folder; type 20 the temporary folder
    wchar_t szMemo[PLUGIN_PATH_CHARS];   // memo text file of the current frame, empty when none
    wchar_t szSound[PLUGIN_PATH_CHARS];  // sound file of the current frame, empty when none
    int nAbmValue;              // the album's mirrored layout (pages right to left) for album
                                // callers; 0 from the image window
    LONG crTransparent;         // transparent colour of the picture file, -1 when none
    PLUGIN_CALLBACK pfnCollectBgm;  // CollectPluginBgmFiles
    wchar_t (*lpBgm)[PLUGIN_PATH_CHARS];  // background-music paths
    int nBgm;
    PLUGIN_CALLBACK pfnLoadCovers;  // LoadPluginCovers
    void *lpCover[3];           // front cover, spine cover, back cover (packed DIBs)
    PLUGIN_EXPORT_CALLBACK pfnExportAlbum;  // ExportPluginAlbumFile (album callers)
    wchar_t szAlbumFile[PLUGIN_ALBUM_FILE_CHARS];  // name of the temporary album file
    PLUGIN_CALLBACK pfnWriteWorkList;  // WriteWorkListCsv (type 20 only)
};

// The exports of a plug-in library.
typedef void(WINAPI *PLUGIN_GET_MENU_STRING)(wchar_t *buffer);  // the program offers 4356 characters
typedef void(WINAPI *PLUGIN_GET_TYPE)(int *pnType, int *pnValue);
typedef void(WINAPI *PLUGIN_FUNCTION)(PLUGIN_PARAM *param);
constexpr int PLUGIN_MENU_BUFFER_CHARS = 4356;
