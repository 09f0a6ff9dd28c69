// The cover of an album: the three pictures "@FrCvr@", "@SpCvr@" and "@BkCvr@" in its folder
// (JPEG, no extension), the built-in covers "COVER0".."COVER6" and "SPINE0".."SPINE6" of the
// album design pack or the program, and the cover spread: back cover, spine and front cover
// side by side as the cover lies open, 958 x 600 at full size.
#pragma once
#include <windows.h>

struct ABM_WND;

constexpr int COVER_SPREAD_WIDTH = 958, COVER_SPREAD_HEIGHT = 600;
constexpr int COVER_PANEL_WIDTH = 445, COVER_SPINE_WIDTH = 68;
constexpr int COVER_SPINE_LEFT = 445, COVER_RIGHT_LEFT = 513;  // x of the spine and of the right panel
constexpr int BUILTIN_COVER_LAST = 6;  // the loaders take 0..6, the choosers offer 0..5

// A spread of width W (0: full size): the panel width, the spine width and the height, each
// W x full / 958 rounded half up. The total width is spine + 2 x panel, not always W.
struct COVER_SPREAD_SIZE {
    int nPanel, nSpine, nHeight;
};
COVER_SPREAD_SIZE GetCoverSpreadSize(int nWidth);

// The album's cover pictures as new packed DIBs (FreePtr); none when the file is missing or
// unreadable.
void *LoadAlbumFrontCover(const ABM_WND *abm_w);
void *LoadAlbumSpineCover(const ABM_WND *abm_w);
void *LoadAlbumBackCover(const ABM_WND *abm_w);
// Built-in cover n (0 for a number outside 0..6): the album pack's picture, else the program's;
// none without an album pack.
void *LoadBuiltinCover(int nCover);
void *LoadBuiltinSpine(int nCover);
void *LoadBuiltinBackCover(int nCover);
// The 256 x 160 preview of built-in cover n on white; none when a picture is missing.
void *ComposeBuiltinCoverImage(int nCover);
// The spread of three picture files as a 24-bit DIB: the back cover on the left, unless the
// album pages right to left; a file that cannot be read shows as a grey panel.
void *ComposeCoverSpread(const ABM_WND *abm_w, const wchar_t *front, const wchar_t *spine, const wchar_t *back,
                         int nWidth);
void *ComposeAlbumCoverSpread(const ABM_WND *abm_w);
// The album's cover file paths (MAX_PATH each); 0 when the album is not in the album array.
int GetAlbumCoverPaths(const ABM_WND *abm_w, wchar_t *front, wchar_t *spine, wchar_t *back);

// Writes the missing cover files from the album's built-in cover number as it stands (nothing
// for a number outside 0..6 or without an album pack). 1 when all three files are there after.
int CreateDefaultAlbumCovers(ABM_WND *abm_w);
// The album's cover becomes built-in cover n: its cover files (also the old ".JPG" forms) are
// deleted and written again, and the windows showing them repaint. 0 without an album.
int ResetAlbumCover(ABM_WND *abm_w, int nCover);
// Drops the cached pictures made of the cover files (the closed book of an open album window,
// the bookshelf's spines), and with bPages the page background too, so they are made again.
void DropAlbumCoverPictures(ABM_WND *abm_w, int bPages);
// After the cover files changed: drops the cached pictures and repaints the album window (when
// open) and the bookshelf window.
void RepaintAlbumCover(ABM_WND *abm_w);
