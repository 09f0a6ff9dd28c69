// The scrap store: pictures another program collected, with the full paths of their sources,
// brought into albums as linked frames. A scrap file ("MMscrap") fills an album's free frames;
// the loose scrap atom files of the program folder's "Scrap" become a new album "スクラップブック"
// at the front of the shelf when a bookshelf is opened.
#pragma once
#include <windows.h>
#include <cstdint>

struct ABM_WND;

constexpr uint32_t SCRAP_TAG_BYTES = 16;        // UTF-16 "MMscrap" and its terminator
constexpr uint32_t SCRAP_RECORD_HEAD = 524;     // int32 total length, 260-unit source path
constexpr uint32_t SCRAP_ATOM_HEAD = 284;       // 20-byte tag, 260-byte path, u32 length
constexpr uint32_t SCRAP_ATOM_MAX_PICTURE = 49152;

// The first 20 bytes of the file into `tag20`; 1 when they could be read and begin with the
// scrap-file tag.
int ReadScrapFileTag(const wchar_t *path, uint8_t *tag20);
// 1 for a valid atom file. Without a name buffer only the tag is tested; with one the source
// path is read too (260 units) and must be a full path the store accepts; with a picture
// pointer too, the picture is read into a new block the caller owns. Both are emptied first;
// on failure no block stays allocated.
int ReadScrapAtomFile(const wchar_t *path, wchar_t *name, void **ppPicture);
// A source path a scrap record may name: a full path on a drive or a share, with no relative
// or device components, outside the program's own folders.
bool IsAcceptableScrapSource(const wchar_t *path);

// Makes the scrapbook album from the atom files of the "Scrap" folder; 0 when the album cannot
// be made or loaded (the folder is left as it was), else 1. Atom files that cannot be read are
// kept aside as "*.bad" and the user is told.
int CreateScrapbookFromScrapFolder(HWND owner = nullptr);
