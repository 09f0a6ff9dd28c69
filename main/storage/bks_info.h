// BKS_INFO: the state of the open bookshelf, the one global record g.bks.
// Never stored as bytes; the order of the members is kept as the rest of the program knows it.
#pragma once
#include <windows.h>

// Ten command ids, most recent first, 0 for an empty slot.
#ifndef ORV_RECENT_CMDS_DEFINED
#define ORV_RECENT_CMDS_DEFINED
constexpr int RECENT_CMDS_MAX = 10;
struct RECENT_CMDS {
    int nCmd[RECENT_CMDS_MAX];
};
#endif

// Sync types of a bookshelf's album data folder ([common] syncType).
enum : int {
    BKS_SYNC_NONE = 0,
    BKS_SYNC_DROPBOX = 1,
    BKS_SYNC_BOXSYNC = 2,
    BKS_SYNC_BOXWEB = 3,
    BKS_SYNC_BOXDRIVE = 4,
};

struct BKS_INFO {
    RECENT_CMDS recent;          // bookshelf window's recent-command list
    int nSelAbm;                 // window: album selected on the shelf, -1 none
    int nNum;                    // number of bookshelf folders
    int nActive;                 // number of the open bookshelf (-1 while none is open)
    int nLastShown;              // window: bookshelf of the last opening drawing, -1 to run it again

    // window: scroll, spine and painting state
    int nScrollPos;
    int nFocusAbm;               // focused album of the shelf
    int nRClickAbm;              // album under the right-click, -1 none
    POINT ptRClick;              // right-click point, client coordinates

    wchar_t szName[256];         // [common] bksname, empty when unnamed
    wchar_t szDataDir[MAX_PATH]; // album data folder of the open bookshelf
    wchar_t szPhotoXmlInfo[24];  // [common] PhotoXmlInfo, 22 characters "0"/"1"

    // window: design and button state
    int nSkin;
    int nButtonState;

    int nPlanFlag;               // delivery-standard code from the construction information

    // window: further state
    int nSharedMode;

    int bBrowsing;               // open bookshelf is only browsed
    int bBuildingAlbums;         // albums are being created automatically
    int nSyncFolder;             // [common] syncFolder
    int nSyncType;               // [common] syncType, BKS_SYNC_*
};
