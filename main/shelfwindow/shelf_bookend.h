// Bookends: the picture right of the last album, a plain picture or an animated bookend file
// ("Tolvar_AnimatedBookend", 60-byte header, then equal-length 24-bit packed DIB frames).
#pragma once
#include <windows.h>
#include <cstdint>
#include <vector>

constexpr int BOOKEND_HEADER_SIZE = 60;

struct ANIMATED_BOOKEND_HEADER {
    uint32_t nFrames;
    int32_t nWidth, nHeight;
    uint32_t dwPeriod;
};

// The bookend file of the open bookshelf; FALSE when there is none.
BOOL GetBookendFileName(wchar_t *out);
void StoreBookendKey(const wchar_t *path);
BOOL IsAnimatedBookendFile(const wchar_t *path);
BOOL IsBookendFile(const wchar_t *path);
// Header of an animated bookend file; FALSE for a short file, another magic, no frame, or a
// period beyond 60000 ms.
BOOL ReadAnimatedBookendHeader(const wchar_t *path, ANIMATED_BOOKEND_HEADER *h);
// The frames of an animated bookend file as packed DIB blocks (FreePtr each); empty on failure.
// pbNoMemory, when given, is set when memory for the file or one of its frames could not be had
// (the list is then empty), and cleared otherwise.
std::vector<void *> ReadAnimatedBookendFrames(const wchar_t *path, ANIMATED_BOOKEND_HEADER *h, bool *pbNoMemory = nullptr);
// Size of the bookend picture (the header's values for an animated file).
BOOL GetBookendPictureSize(int *pw, int *ph);
BOOL SelectBookendFile(const wchar_t *path);
// An installed "bookend*.*" of the program folder with the same content; its path in out.
BOOL FindSameBookend(const wchar_t *path, wchar_t *out);
// A dropped bookend file copied into the program folder as "bookend.<ext>" (made unique) and
// selected, unless the data folder is read-only, it is no bookend file or is installed already.
BOOL InstallBookendFile(HWND owner, const wchar_t *path);
void SelectBrowsingBookend();
BOOL GetVBookendFileName(wchar_t *out);
