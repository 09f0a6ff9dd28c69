// Exports of Tremmel.dll, the bookshelf selection tree: a check-box tree of bookshelves, boxes
// and albums put into a window of the caller, the list of the checked albums, and the fill of
// the temporary photo database "G_PHOTO.mdb" for them on a worker thread.
#pragma once
#include <windows.h>
#include <cstdint>

#ifdef TREMMEL_BUILD
#define TREMMEL_API extern "C" __declspec(dllexport)
#else
#define TREMMEL_API extern "C"
#endif

// Posted to the tree's parent when the photo-database fill has ended; wParam is the final
// serial number (0: nothing was written), lParam 0, or TREMMEL_FILL_FAILED with a wParam of 0
// when the fill stopped at an album the library could not add (the database is incomplete).
constexpr UINT WM_PHOTOMDB_CREATED = WM_USER + 1001;
constexpr LPARAM TREMMEL_FILL_FAILED = 1;

// The modes of CreateTremmel.
constexpr int TREMMEL_MODE_EXPORT = 0;  // the active bookshelf's construction, with its extra items
constexpr int TREMMEL_MODE_ALL = 1;     // every bookshelf; a locked one opens with its password
constexpr int TREMMEL_MODE_ACTIVE = 2;  // the active bookshelf alone

// The checked albums, one node per bookshelf. Every node is a zero-filled GlobalAlloc block;
// the caller hands the head to FreeSelectedBks. These records pass only between running
// deliverables of the system, so pointers have their natural size.
struct SEL_ABM_INFO {
    int32_t nAbmNo;
    wchar_t szPath[260];  // "<data folder>\<album number>"
    SEL_ABM_INFO *pNext;
};
struct SEL_BOX_INFO {
    wchar_t szName[128];
    int32_t crColor;
    int32_t nAbmFr;   // position of the box's first checked album in the bookshelf's album list
    int32_t nAbmCnt;  // checked albums of the box, one after another from nAbmFr
    SEL_BOX_INFO *pNext;
};
struct SEL_BKS_INFO {
    int32_t nBksNo;
    SEL_BKS_INFO *pNext;
    SEL_BOX_INFO *pBox;
    SEL_ABM_INFO *pAbm;
};

// Creates the tree in the parent's client rectangle (left, top, right, bottom) and fills it;
// 1 when the active bookshelf's folder exists and the tree was filled, else 0.
TREMMEL_API int CreateTremmel(const wchar_t *pszDataRoot, int nActiveBks, const int32_t *pnCheckAbm, int nCheckAbm,
                              int nLeft, int nTop, int nRight, int nBottom, HWND hParent, int nMode);
// Destroys the current tree (and stops a fill that still runs); nothing when there is none.
TREMMEL_API void DestoryTremmel();
// 1 with the list of checked albums in *ppList; 0 (the pointer untouched) when none is checked.
TREMMEL_API int GetSelectedBks(SEL_BKS_INFO **ppList);
TREMMEL_API void FreeSelectedBks(SEL_BKS_INFO *pList);
// Starts the photo-database fill and returns 0 at once; the end arrives as WM_PHOTOMDB_CREATED.
TREMMEL_API int CreatePhotoMdb();
// The other-data flag (the non-photo deliverables); 0 without such an item.
TREMMEL_API int GetOtherData();
// Checks or unchecks the other-data item; 1 when it changed, 0 when the tree has none.
TREMMEL_API int SetOtherData(int nValue);
