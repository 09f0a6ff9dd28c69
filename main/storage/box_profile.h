// BOX groups of the open bookshelf, "BOXPROF.DAT" beside its album folders: named, coloured
// runs of consecutive albums. BOX numbers count from 1, album indexes from 0.
#pragma once
#include <windows.h>

constexpr int BOX_NAME_CHARS = 128;
constexpr int BOX_MAX_COUNT = 250;

// Where an album stands among the BOXes (FindBoxOfAlbum).
struct BOX_POS {
    int nBox;       // BOX holding the album, 0 none
    int nNext;      // first BOX that begins after the album (count + 1 when none)
    int nPrev;
    int nPos;       // place in its BOX from 1, 0 none
    int bFirst;
    int bLast;
};

// While one lives, the BOX profile is taken as it was read when the first hold began, without
// looking at the file again at each lookup: for a run of lookups in which nothing writes it (the
// albums coming in as a bookshelf opens, the spines of one paint). The first hold looks at the
// file (path; none when it cannot be had). A write of ours still has it read again; the file
// is looked at again at the first lookup after the last hold ends.
class BoxProfileHold {
public:
    explicit BoxProfileHold(const wchar_t *path);
    ~BoxProfileHold();
    BoxProfileHold(const BoxProfileHold &) = delete;
    BoxProfileHold &operator=(const BoxProfileHold &) = delete;
};

// Changes each time the BOX values are read from the file again or dropped (a change of the
// file, of the bookshelf, a write of ours): lookups between two equal answers saw the same BOXes.
unsigned GetBoxProfileGeneration();
// Empties the BOX read cache: every slot, the BOX count 0, the bookshelf it was filled for -1.
void ResetBoxCache();
BOOL GetBoxProfPath(wchar_t *out, int chars);
// "BOXCNT" (0 when absent) of the file; TRUE.
BOOL ReadBoxCount(const wchar_t *path, int *pnCount);
int GetBoxCount(const wchar_t *path);
BOOL GetBoxName(const wchar_t *path, int nBox, wchar_t *out);  // room for BOX_NAME_CHARS
// FALSE with nothing read when nBox is 0 or above the BOX count.
BOOL GetBoxColor(const wchar_t *path, int nBox, int *pnColor);
// TRUE when a BOX holds the album. With no BOX at all FALSE, and *pos is left untouched.
BOOL FindBoxOfAlbum(const wchar_t *path, int nAbm, BOX_POS *pos);

// BOXes opened on the shelf; every BOX starts closed when a bookshelf opens.
BOOL IsBoxOpen(int nBox);
void OpenBoxOnShelf(int nBox);
void CloseBoxOnShelf(int nBox);
void CloseAllBoxesOnShelf();
