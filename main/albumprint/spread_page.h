// A whole spread of an album as one memory block: its frames with their pictures and files and
// the spread's background, to paste into the same or another album.
#pragma once
#include <windows.h>
#include <cstdint>
#include <vector>

struct ABM_WND;

// The 56-byte head: a 24-character UTF-16 tag, the number of items (frames + 1) and the
// checksum of the source album's page configuration.
constexpr uint32_t kSpreadBlockHeadSize = 56;
constexpr wchar_t kSpreadBlockTag[] = L"tolvar_spreadpagefile001";
constexpr size_t kSpreadBlockTagChars = 24;

// One item of a block as read: the 880-byte frame record and its parts (absent: null, 0).
struct SPREAD_ITEM {
    const uint8_t *frame = nullptr;  // 880 bytes
    bool hasPicture = false;
    const uint8_t *part[8] = {};     // picture, image, memo, sound, XLS, NSD, rtf, xml
    uint32_t len[8] = {};
};
struct SPREAD_BLOCK {
    uint32_t checksum = 0;
    std::vector<SPREAD_ITEM> items;
};
// Checks a block of `size` bytes whole: the tag, an item count of 1..1025, every length inside
// the block. false leaves `out` empty; no part is read past the end.
bool ParseSpreadBlock(const void *block, size_t size, SPREAD_BLOCK *out);

// The shown spread in a new block (a common-library block the caller frees); 1, or 0.
int CopySpreadPage(ABM_WND *abm_w, void **ppBlock);
// Inserts the frames of the block (a common-library block, read within its length) before the
// shown spread; the caller keeps the block. Files go into the album folder (or its linked
// folder) under their bare names made unique. 1, or 0; on a failure part-way the frames not yet
// pasted are left empty, so that no two frames name the same file.
int PasteSpreadPage(ABM_WND *abm_w, const void *pBlock);
