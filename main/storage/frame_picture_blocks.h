// Frame picture blocks: what an album profile keeps per frame as its picture (a thumbnail, the
// null marker, a DIB or an animation), read, made from the frame's file, and replaced.
#pragma once
#include <windows.h>
#include <cstdint>

struct ABM_WND;

enum FramePictureKind : int {
    FRMPIC_NONE = 0,
    FRMPIC_JFIF,      // u32 length, then a JPEG with a JFIF header
    FRMPIC_J2K,       // u32 length, then a JPEG 2000 codestream
    FRMPIC_NULLMARK,  // "tolvarnullthumb": no picture kept; it is read from the file
    FRMPIC_DIB,       // a packed DIB block of the common library
    FRMPIC_ANIMATION, // an animation block of the common library
};

// The kind of a picture block by its bytes, in the order the profile reader tells them.
int GetFramePictureKind(const void *pBlock, size_t cb);
// A new 16-byte null-marker block.
void *CreateNullThumbBlock();
// A JFIF thumbnail block of the picture (u32 length, then the JPEG stream) at the quality
// (0: the library's default); null when it cannot be made.
void *MakeJfifThumb(const void *pDib, int nQuality);
// The block's picture as a new 24-bit packed DIB; none for the null marker or a block that
// cannot be read. An animation gives the picture GetDibFromAnimation makes with nAnimMode and
// nAnimIndex: its current picture for (1, -1), as the album painter asks; its first for (0, 0).
void *DibFromFramePicture(const void *pBlock, int nAnimMode = 1, int nAnimIndex = -1);
// The frame's picture turned by its rotation (degrees clockwise, 0 none): `pDib` is taken over
// and the turned copy, fitted into `fit` when that is not empty, is answered; the unturned
// picture comes back when the turn fails. The corners the turn uncovers take crBackground
// (the file's transparent colour), button face for -1. Safe on the image-loader thread.
void *TurnFramePicture(void *pDib, int nRotation, SIZE fit, LONG crBackground = -1);
// The transparent colour of a picture file, -1 for none (a JPEG has none, unread).
LONG GetPictureFileTransparentColor(const wchar_t *path);
// DibFromFile of a frame's file; a key file is read through a decoded temporary copy, which is
// deleted again.
void *DibFromFrameFile(const wchar_t *path, int *pbAnimated, const SIZE *pWant);
// A frame stored without a picture block gets one made from its file now (the null marker when
// none can be made), its animation flag set to match. Nothing for a frame that has a block.
// Call with the album-animation thread paused.
// *ppFitted, when asked for: the fitted picture the block was encoded from (the caller frees it;
// none when the block is the picture itself or no picture).
void MakeFrameThumbFromFile(ABM_WND *abm_w, int nFrame, void **ppFitted = nullptr);
// Makes the missing blocks of at most nMax frames, from frame *pnNext on; answers whether frames
// without a block remain after *pnNext (which moves on).
bool MakeMissingFrameThumbs(ABM_WND *abm_w, int *pnNext, int nMax);
// The size to decode a picture at so that, once turned by nRotation, it fits `want`.
SIZE DecodeSizeForRotation(SIZE want, int nRotation);
// The picture of a closed album's frame straight from its profile (none while the album has a
// window, for an index beyond its frames, a frame stored without a block or a damaged profile):
// an animation's first picture, a thumbnail decoded, the kept picture, or for the marker the
// frame's file read at 256 x 256 at most. The caller frees it.
void *ReadFrameThumbFromProfile(const ABM_WND *abm_w, int nFrame);
// The transparent colour of the frame's picture file (its 3-D view's background, button face,
// for a frame turned in 3-D whose file has none), -1 for none; read from the profile when the
// album's frames are not in memory.
LONG GetFrameTransparentColor(const ABM_WND *abm_w, int nFrame);

// Stores the picture handle (a block, none, or the marker 1) as the frame's picture.
void SetFrameThumb(ABM_WND *abm_w, int nFrame, void *hImage);
// Releases the frame's picture block and clears its handle.
void FreeFrameThumb(ABM_WND *abm_w, int nFrame);
// A new thumbnail block made from the picture file, or from the picture `pDib` when one is
// given (it stays the caller's; `path` then names the file it stands for, or none); none when
// it cannot be made. *pbAnimated tells whether the picture is animated.
void *CreateFrameThumb(HWND owner, ABM_WND *abm_w, int nFrame, const wchar_t *path, const void *pDib, int *pbAnimated);
// What a frame's thumbnail is made from besides its file: the size it is fitted into (the
// frame's box while the album is open in its window, else 256 x 256), the album's thumbnail
// kind and JPEG quality, the frame's turn, and whether fitting smooths.
struct FRAME_THUMB_RECIPE {
    SIZE want;
    int nThumbType;
    int nJpegQuality;
    int nRotation;
    int bSmooth;
    bool operator==(const FRAME_THUMB_RECIPE &o) const
    {
        return want.cx == o.want.cx && want.cy == o.want.cy && nThumbType == o.nThumbType &&
               nJpegQuality == o.nJpegQuality && nRotation == o.nRotation && bSmooth == o.bSmooth;
    }
};
FRAME_THUMB_RECIPE GetFrameThumbRecipe(const ABM_WND *abm_w, int nFrame);
// CreateFrameThumb by the recipe: it touches no album, so another thread may call it (with COM
// set up there).
// *ppFitted, when asked for, gets the picture the block was made from, before it was encoded
// (none for an animation).
void *CreateThumbByRecipe(const FRAME_THUMB_RECIPE &recipe, const wchar_t *path, int *pbAnimated, void **ppFitted = nullptr);
// The number of picture-block changes made while the album-animation thread was not paused
// (it must stay 0; the album window's tests read it).
long GetUnpausedPictureChanges();
