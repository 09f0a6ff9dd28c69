#include "VC_MODULE/Lintaro3/sortinfo_group.h"
#include "shared/le_bytes.h"

using namespace sortgroup;

namespace {

constexpr int NodeLimit(int node) { return node < kGroups ? kGroupNames : kOtherNames; }

// A name ends within its field, or the file is damaged. It is taken as the card holds it, as
// the older generation's reader takes its names.
bool TakeName(const uint8_t *field, std::wstring *name)
{
    name->clear();
    for (size_t i = 0; i < kNameUnits; ++i) {
        const wchar_t c = wchar_t(le::U16(field + 2 * i));
        if (!c) return true;
        *name += c;
    }
    return false;
}

} // namespace

int32_t GroupSortCheckValue(const uint8_t *image, size_t end)
{
    uint32_t sum = 0;
    for (size_t at = kSumFrom; at + 1 < end; at += 2) sum += le::U16(image + at);
    return int32_t(0u - sum);
}

std::vector<uint8_t> WriteGroupSortFile(const PeskNode &root)
{
    std::vector<uint8_t> image(kBufferBytes, 0);
    for (int i = 0; i < 4; ++i) le::PutU16(image.data() + 2 * i, kHeader[i]);
    int names = 0;
    int otherWord = kGroups;
    for (int node = 0; node < kNodes && size_t(node) < root.children.size(); ++node) {
        const PeskNode &n = root.children[size_t(node)];
        const int count = int(n.children.size()) < NodeLimit(node) ? int(n.children.size()) : NodeLimit(node);
        for (int i = 0; i < count; ++i) {
            le::PutWStr(image.data() + kNamesOffset + kNameBytes * size_t(names++), kNameUnits,
                        n.children[size_t(i)].name.c_str());
            if (node == kGroups) le::PutU16(image.data() + kWordsOffset + 2 * size_t(otherWord++), 1);
        }
        if (node < kGroups) le::PutU16(image.data() + kWordsOffset + 2 * size_t(node), uint16_t(kGroupFlag | count));
    }
    const size_t end = kNamesOffset + kNameBytes * size_t(names);
    le::PutI32(image.data() + end, GroupSortCheckValue(image.data(), end));
    image.resize(FileSize(names));
    return image;
}

SORT_FILE_RESULT ReadGroupSortFile(const uint8_t *data, size_t size, PeskNode *root)
{
    if (!data || size < FileSize(0) || size - FileSize(0) > 0x6600 || (size + 20) % 128 != 0) return SORT_FILE_UNSUPPORTED;
    // The file lies in a zeroed buffer of the largest size; its names end 4 bytes before its end.
    std::vector<uint8_t> image(kBufferBytes, 0);
    memcpy(image.data(), data, size);
    if (le::U16(image.data()) != kHeader[0]) return SORT_FILE_UNSUPPORTED;
    const int held = int((size - FileSize(0)) / kNameBytes);
    // The check value is the camera's to test: a file whose value does not add up opens all the
    // same, and a save writes it anew. Counts past the names held, or past what a group or the
    // other names may have (the writer and the editor keep to those), make the file unreadable.

    PeskNode tree;
    tree.children.resize(kNodes);
    int next = 0;
    for (int w = 0; w < kWords; ++w) {
        const int node = w < kGroups ? w : kGroups;
        const int count = le::U16(image.data() + kWordsOffset + 2 * size_t(w)) & kCountMask;
        PeskNode &n = tree.children[size_t(node)];
        if (count > held - next || int(n.children.size()) + count > NodeLimit(node)) return SORT_FILE_UNSUPPORTED;
        for (int i = 0; i < count; ++i) {
            PeskNode name;
            if (!TakeName(image.data() + kNamesOffset + kNameBytes * size_t(next++), &name.name))
                return SORT_FILE_UNSUPPORTED;
            n.children.push_back(std::move(name));
        }
    }
    *root = std::move(tree);
    return SORT_FILE_OK;
}
