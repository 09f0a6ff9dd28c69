// The program's private clipboard formats and the frame block "album_atoms": the selected
// frames of an album with the bytes of their files (image and five attachments each).
#pragma once
#include <windows.h>
#include <cstdint>
#include <string>
#include <vector>

// Registers "album_atoms", "album_page9" and "album_files" (in g.cfAlbumAtoms, ...).
void RegisterAlbumClipboardFormats();

// What the clipboard holds; false in viewer mode and when it cannot be opened (message 1614).
int IsAbmPageOnClipboard(HWND owner);
int IsImageOnClipboard(HWND owner);

// Copies of the clipboard's picture (CF_DIB made full colour when 16 or 32 bits, else CF_BITMAP
// as a 24-bit DIB) and of its "album_atoms" block, each null when absent; the caller frees both
// with FreePtr. Either pointer may be null. 0 when the clipboard cannot be opened, or when its
// picture is not whole (shorter than its header says) and no frame block comes with it; each
// after its message.
int GetImageFromClipboard(HWND owner, void **ppImage, void **ppAtoms);

// Puts a picture (a DIB block, copied) and/or a frame block (handed over: the clipboard owns it
// from then on, also on failure) on the clipboard; 1 on success, else 0 after a message.
int PutImageOnClipboard(HWND owner, const void *pImage, void *pAtoms);

struct ABM_WND;

// Puts a picture (a DIB or an animation, whose current picture is taken; copied) and the
// selected frames of an album as a frame block on the clipboard; either may be null. Frames
// without a picture or whose picture is missing or empty are left out, and a selection with no
// such frame puts no block. 1 on success, else 0 after a message.
int CopyImageToClipboard(HWND owner, const void *pImage, ABM_WND *abm_w);
// The album's shown spread as "album_page9"; 1, or 0 after a message.
int CopyAbmPageToClipboard(HWND owner, ABM_WND *abm_w);
// Inserts the spread on the clipboard into the album; 0 without a message when there is none.
int PasteAbmPageFromClipboard(HWND owner, ABM_WND *abm_w);

// The records of one frame in the block, in stored order.
enum ATOM_RECORD { ATOM_IMAGE, ATOM_SOUND, ATOM_MEMO_TXT, ATOM_DRAW_LINK, ATOM_INFO_XML, ATOM_MEMO_RTF, ATOM_RECORDS };
constexpr size_t ATOM_FILE_SIZE = 544;
constexpr size_t ATOM_ENTRY_SIZE = ATOM_FILE_SIZE * ATOM_RECORDS;
static_assert(ATOM_ENTRY_SIZE == 3264);

// One frame's files for the block: full paths, empty where the frame has none. A missing or
// empty image leaves the frame out; missing or empty attachments are left out.
struct ATOM_SOURCE {
    std::wstring path[ATOM_RECORDS];
};
// Appends the frame to a block (started as 4 zero bytes); 0 when its image is missing or empty
// (the block unchanged), -1 when a file cannot be read (message 1659), 1 when added.
int AppendAtomsEntry(std::vector<uint8_t> &block, const ATOM_SOURCE &frame, HWND owner = nullptr);

// One file of a block as read back.
struct ATOM_FILE_VIEW {
    std::wstring name;
    const uint8_t *data = nullptr;
    uint32_t size = 0;
    FILETIME time1 = {}, time2 = {};
};
// The entries of a block, checked against its length: every name a plain file name and every
// file's bytes inside the block. False for a damaged block (nothing is returned then).
bool ReadAtomsBlock(const void *block, size_t cb, std::vector<std::vector<ATOM_FILE_VIEW>> &entries);

// Writes the block's files into `folder` with their time stamps and makes the written images
// the global file list (g.lpFileList, g.nFileList). Information files lose their links to
// reference drawings, which do not travel with the frame. 0 for a missing, empty or damaged
// block or a failed write.
int SaveAtomsToFolder(HWND owner, const void *pAtoms, const wchar_t *folder);
