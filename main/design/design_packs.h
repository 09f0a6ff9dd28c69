// Design packs: resource libraries "*.gpt" whose pictures give the bookshelf window, the album
// windows, the command sheet, the print composer, the book-cover editor and the registration
// wizard their look, each kind marked by one export the program never calls. One chosen pack
// per kind and bookshelf ([common] of "BKSPROF.DAT", relative to the program folder), found by
// one resolver with the fallbacks of the family table. A pack is only ever read as data: its
// export table is read from the file, and it is mapped as a resource file, never run.
#pragma once
#include <windows.h>

enum DESIGN_KIND : int {
    DESIGN_WIZARD,      // the book-cover editor's frame
    DESIGN_PC,          // the print composer
    DESIGN_ALBUM,       // the album skin and the built-in covers
    DESIGN_MS,          // the command sheet
    DESIGN_BOOKSHELF,   // the bookshelf window
    DESIGN_BOOKEND,     // a picture (or animated bookend file), not a library
    DESIGN_KJWIZARD,    // the construction registration wizard
    DESIGN_TOTAL,       // a pack of one pack of every kind, unpacked under "DEFDESIGN"
    DESIGN_KIND_COUNT
};

// One row of the family table.
struct DESIGN_FAMILY {
    DESIGN_KIND kind;
    const char *marker[2];          // marker exports, either one will do; none: nothing is tested
    const wchar_t *key;             // choice key; none for total designs
    const wchar_t *fixedName;       // the pack's own name in the program folder; none for bookends
    const wchar_t *programPattern;  // installed packs of the kind in the program folder
    const wchar_t *defaultPattern;  // the kind's member in a total design's folder
    bool bKeyOrMissing;             // a chosen pack that went missing falls back to the default design first
    const wchar_t *preview;         // the RCDATA picture the design dialog shows; none: made otherwise
};
const DESIGN_FAMILY &GetDesignFamily(DESIGN_KIND kind);

// "<program folder>\DEFDESIGN\<n>" (n 0: the default design) into out (MAX_PATH).
BOOL GetTotalDesignFolder(int n, wchar_t *out);

// The file is a pack of the kind: extension "gpt" and a marker export in its export table
// (a bookend: a bookend file; the registration wizard's pack: the extension only).
BOOL IsDesignPackFile(DESIGN_KIND kind, const wchar_t *path);
// The chosen pack of the kind as a full path in out (MAX_PATH, emptied first); FALSE when none
// is found. A fallback taken from the program folder is written back as the choice. A stored
// choice that leaves the program folder (a root, a drive, "..") counts as a pack gone missing.
BOOL ResolveDesignFile(DESIGN_KIND kind, wchar_t *out);
// Keeps a full path inside the program folder as the kind's choice; nothing for another path.
void SaveDesignChoice(DESIGN_KIND kind, const wchar_t *path);
// An installed pack of the kind in the program folder with the same content; its path in out
// (MAX_PATH, or null).
BOOL FindInstalledDesign(DESIGN_KIND kind, const wchar_t *path, wchar_t *out);
// The file mapped for its resources only (LOAD_LIBRARY_AS_DATAFILE | ..._AS_IMAGE_RESOURCE).
HMODULE LoadDesignPackFile(const wchar_t *path);
// The kind's chosen pack, loaded as data; none when there is none. Free with FreeDesignPack.
HMODULE LoadDesignPack(DESIGN_KIND kind);
void FreeDesignPack(HMODULE pack);
// A dropped file installed as the kind's pack: copied under the unique form of `targetName` in
// the program folder (the fixed name when null) and chosen with `select`, then information
// 1206. Nothing for a read-only data folder, another kind's file or a twin already installed;
// a restricted user gets error 1622. 1 when installed.
int InstallDesignPack(DESIGN_KIND kind, HWND owner, const wchar_t *path, const wchar_t *targetName,
                      BOOL (*select)(const wchar_t *path));

// The book-cover editor's pack.
BOOL IsWizardDesignFile(const wchar_t *path);
BOOL GetWizardDesignFileName(wchar_t *out);
void SaveWizardDesignChoice(const wchar_t *path);
BOOL SetWizardDesignFile(const wchar_t *path);  // test, then the choice; nothing is reloaded
HMODULE LoadWizardDesign();
void FreeResourceLibrary(HMODULE pack);
BOOL FindInstalledWizardDesign(const wchar_t *path, wchar_t *out);
int InstallWizardDesignFile(HWND owner, const wchar_t *path);

// The print composer's pack.
BOOL IsPcResourceFile(const wchar_t *path);
BOOL GetPcResourceFile(wchar_t *out);
void SavePcResourceChoice(const wchar_t *path);
BOOL SetPcResourceFile(const wchar_t *path);
HMODULE LoadPcResource();
void FreePcResource(HMODULE pack);
BOOL FindInstalledPcResource(const wchar_t *path, wchar_t *out);
int InstallPcResourceFile(HWND owner, const wchar_t *path);

// The album pack: the album skin and the built-in covers.
BOOL IsAlbumDesignFile(const wchar_t *path);
BOOL GetAlbumDesignFileName(wchar_t *out);
void SaveAlbumDesignChoice(const wchar_t *path);
// Test, choice, and the album skin built again from it; the open albums then drop their cover
// and page pictures. FALSE when the file is no album pack or the skin could not be built.
BOOL SelectAlbumDesignFile(const wchar_t *path);
BOOL FindInstalledAlbumDesign(const wchar_t *path, wchar_t *out);
// The chosen album pack, loaded for its resources only; one at a time. None when there is none.
HMODULE LoadAbmDesignModule();
int InstallAlbumDesignFile(HWND owner, const wchar_t *path);

// Total designs: "DEFDESIGN\<n>" with "name.ini" ([scheme] name) and one pack of each kind.
struct TOTAL_DESIGN_ENTRY {
    wchar_t szDir[MAX_PATH];
    wchar_t szName[256];
};
BOOL IsTotalDesignFile(const wchar_t *path);
// The number of the installed total design named as the pack (-1 none) and the first free number.
BOOL GetTotalDesignIndex(const wchar_t *path, int *pnIndex, int *pnCount);
// Unpacks the members into the first free "DEFDESIGN\<n>" and selects it; a design of the same
// name is only selected. All or nothing: a member that cannot be written removes what was
// written, with error 1609. 1 when the design was installed or selected.
int InstallTotalDesignFile(HWND owner, const wchar_t *path);
// The complete total designs from 0 up, in a new block of *pnCount entries (FreePtr).
BOOL EnumTotalDesigns(int *pnCount, TOTAL_DESIGN_ENTRY **ppList);
// The total design every current choice points into; FALSE while single packs are in force.
BOOL GetCurrentTotalDesign(int *pnNumber);
// Every member of design n chosen: bookend, bookshelf, album, command sheet, composer, wizard.
BOOL SelectTotalDesign(int n);

// The design dialog's lists: one entry per installed pack of a kind, the single packs of the
// program folder first, then the kind's member of every total design in number order.
struct DESIGN_LIST_ENTRY {
    wchar_t szPath[MAX_PATH];
    HBITMAP hbmPreview;   // the pack's preview picture; none for bookshelf packs and bookends
    void *lpPreviewDib;   // a bookend's (first) picture on white
    int bTotalDesign;     // the kind's member of an installed total design
};
BOOL EnumWizardDesigns(int *pnCount, DESIGN_LIST_ENTRY **ppList);
BOOL EnumPcDesigns(int *pnCount, DESIGN_LIST_ENTRY **ppList);
BOOL EnumMsDesigns(int *pnCount, DESIGN_LIST_ENTRY **ppList);
BOOL EnumAlbumDesigns(int *pnCount, DESIGN_LIST_ENTRY **ppList);
BOOL EnumBookshelfDesigns(int *pnCount, DESIGN_LIST_ENTRY **ppList);
BOOL EnumBookendImages(int *pnCount, DESIGN_LIST_ENTRY **ppList);
BOOL EnumDesigns(DESIGN_KIND kind, int *pnCount, DESIGN_LIST_ENTRY **ppList);
void FreeDesignListEntry(DESIGN_LIST_ENTRY *e);  // its previews
void FreeDesignList(int *pnCount, DESIGN_LIST_ENTRY **ppList);

// Packs the user deleted in the design dialog; they go only when the dialog is confirmed.
void MarkDesignFileForDeletion(const wchar_t *path);
void DeleteMarkedDesignFiles();   // attributes cleared, each file deleted; the list emptied
void ClearDesignDeletionList();
