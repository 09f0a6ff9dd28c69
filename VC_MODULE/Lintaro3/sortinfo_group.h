// The sorting file of the newer camera generation, "varnholt_koji.qdt" in the card's root as
// for the older one: six groups of at most 30 names and a list of at most 24 other names, as
// a header, 30 group words, the names (128 bytes each) and a check value.
#pragma once
#include "VC_MODULE/Lintaro2/pesk_item.h"
#include <cstddef>
#include <cstdint>
#include <vector>

namespace sortgroup {
constexpr int kGroups = 6;
constexpr int kGroupNames = 30;       // names of one group at most
constexpr int kOtherNames = 24;       // other names at most
constexpr int kNodes = kGroups + 1;   // the groups, then the other-names node
constexpr int kMaxNames = kGroups * kGroupNames + kOtherNames;
constexpr int kWords = 30;
constexpr size_t kWordsOffset = 168;
constexpr size_t kNamesOffset = 232;
constexpr size_t kNameBytes = 128;
constexpr size_t kNameUnits = kNameBytes / 2;
constexpr size_t kSumFrom = 8;
constexpr size_t kBufferBytes = 26352;
constexpr uint16_t kHeader[4] = {0x0300, 0x1E1E, 0x0080, 0x0080};
constexpr uint16_t kGroupFlag = 0x8000;
constexpr uint16_t kCountMask = 0x0FFF;
constexpr size_t FileSize(int names) { return kNamesOffset + kNameBytes * size_t(names) + 4; }
static_assert(kMaxNames == 204);
static_assert(kWordsOffset + 2 * kWords + 4 == kNamesOffset);
static_assert(FileSize(0) == 236 && FileSize(kMaxNames) == 26348 && FileSize(kMaxNames) <= kBufferBytes);
} // namespace sortgroup

// The file of a tree whose root holds the six groups and the other-names node in order, names
// under them (extra nodes, names beyond a node's limit and text beyond 63 characters are left
// out).
std::vector<uint8_t> WriteGroupSortFile(const PeskNode &root);
// The seven nodes of a file, each with its names. SORT_FILE_UNSUPPORTED for a size out of
// range, a first value other than 0x0300, a check value that does not match, group counts that
// take more names than the file holds or more than a node may have, a name field without its
// terminating zero or a name the editor refuses (blank, or with a forbidden character).
SORT_FILE_RESULT ReadGroupSortFile(const uint8_t *data, size_t size, PeskNode *root);
// -(sum of the 16-bit words from offset 8 up to `end`), modulo 2^32.
int32_t GroupSortCheckValue(const uint8_t *image, size_t end);
