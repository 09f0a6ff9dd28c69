// The sorting file of the older camera generation, "varnholt_koji.qdt" in the card's root: a
// fixed image of 1,897,472 bytes with a used flag and a 256-byte UTF-16 name for each of the
// 7,380 slots of a tree four levels deep with at most nine folders under each.
#pragma once
#include "VC_MODULE/Lintaro2/card_drives.h"
#include "VC_MODULE/Lintaro2/pesk_item.h"
#include <cstddef>
#include <cstdint>
#include <vector>

namespace sortfixed {
constexpr uint32_t kSignature = 512;
constexpr int kLevels = 4;
constexpr int kFanOut = 9;
constexpr size_t kNameBytes = 256;
constexpr size_t kNameUnits = kNameBytes / 2;
// Slots per level and the offsets of their flags and names.
constexpr int kSlots[kLevels] = {9, 81, 729, 6561};
constexpr size_t kFlagOffset[kLevels] = {8, 17, 98, 827};
constexpr size_t kNameOffset[kLevels] = {8192, 10496, 31232, 217856};
constexpr size_t kFileSize = 1897472;
constexpr bool LayoutIsClosed()
{
    for (int l = 0; l + 1 < kLevels; ++l)
        if (kFlagOffset[l] + size_t(kSlots[l]) != kFlagOffset[l + 1] ||
            kNameOffset[l] + size_t(kSlots[l]) * kNameBytes != kNameOffset[l + 1])
            return false;
    return kFlagOffset[3] + 6561 == 7388 && kNameOffset[3] + 6561 * kNameBytes == kFileSize;
}
static_assert(LayoutIsClosed());
} // namespace sortfixed

// The file image of a tree (root unnamed; at most four levels, nine folders under each, names
// of at most 127 characters: deeper folders, further siblings and longer names are left out).
std::vector<uint8_t> WriteFixedSortFile(const PeskNode &root);
// The tree of a file image. SORT_FILE_UNSUPPORTED for a wrong size or header, or a used
// slot whose name field has no terminating zero or holds a name the editor refuses (blank, or
// with one of the characters a folder name cannot hold).
SORT_FILE_RESULT ReadFixedSortFile(const uint8_t *data, size_t size, PeskNode *root);
