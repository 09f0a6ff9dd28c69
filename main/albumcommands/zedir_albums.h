// Albums created from the hierarchy tool's list "new.dat": one album per hierarchy entry,
// each sub-entry a divider page with its bookmark and its photo classification.
#pragma once
#include <windows.h>

constexpr int NEW_DAT_LEVELS = 5;
constexpr int NEW_DAT_BOOKMARKS = 30;

// One entry of "new.dat".
struct NEW_DAT_ALBUM {
    wchar_t name[129];                           // the last level name: the album's title
    wchar_t level[NEW_DAT_LEVELS][129];          // the first five level names
    int nLevels;                                 // pieces of the path (may exceed five)
    wchar_t bookmark[NEW_DAT_BOOKMARKS][515];    // the bookmark paths below the album's level
    int nBookmarks;
};

// Builds the albums of "new.dat" in the open bookshelf's album data folder and deletes it.
void KjCreateZedirAlbums();
// Parses the section's path `kaisou` and reads its bookmarks from `datPath` into *out (zeroed
// by the caller).
void ReadNewDatAlbum(const wchar_t *section, const wchar_t *kaisou, const wchar_t *datPath, NEW_DAT_ALBUM *out);
// Makes the album of one entry at the end of the bookshelf; 0 when it could not be created.
int KjCreateZedirAlbum(HWND owner, NEW_DAT_ALBUM e);
