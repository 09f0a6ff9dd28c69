#include "VC_MODULE/Lintaro2/sortinfo_fixed.h"
#include "shared/le_bytes.h"
#include <cwchar>

using namespace sortfixed;

namespace {

size_t FlagAt(int level, int slot) { return kFlagOffset[level] + size_t(slot); }
size_t NameAt(int level, int slot) { return kNameOffset[level] + size_t(slot) * kNameBytes; }

void PutFolders(uint8_t *image, const PeskNode &parent, int level, int parentSlot)
{
    const size_t count = parent.children.size() < size_t(kFanOut) ? parent.children.size() : size_t(kFanOut);
    for (size_t p = 0; p < count; ++p) {
        const int slot = parentSlot * kFanOut + int(p);
        image[FlagAt(level, slot)] = 1;
        le::PutWStr(image + NameAt(level, slot), kNameUnits, parent.children[p].name.c_str());
        if (level + 1 < kLevels) PutFolders(image, parent.children[p], level + 1, slot);
    }
}

// A name field holds its terminator within its own 128 units, or the file is damaged. The
// name is taken as the card holds it: the camera's own names are not ours to judge, and a card
// whose file holds a blank name or a sign a folder name cannot hold must still open to be mended.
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

bool TakeFolders(const uint8_t *image, PeskNode *parent, int level, int parentSlot)
{
    for (int p = 0; p < kFanOut; ++p) {
        const int slot = parentSlot * kFanOut + p;
        if (!image[FlagAt(level, slot)]) continue;
        PeskNode folder;
        if (!TakeName(image + NameAt(level, slot), &folder.name)) return false;
        if (level + 1 < kLevels && !TakeFolders(image, &folder, level + 1, slot)) return false;
        parent->children.push_back(std::move(folder));
    }
    return true;
}

} // namespace

std::vector<uint8_t> WriteFixedSortFile(const PeskNode &root)
{
    std::vector<uint8_t> image(kFileSize, 0);
    le::PutU32(image.data(), kSignature);
    le::PutU32(image.data() + 4, 0);
    PutFolders(image.data(), root, 0, 0);
    return image;
}

SORT_FILE_RESULT ReadFixedSortFile(const uint8_t *data, size_t size, PeskNode *root)
{
    if (!data || size != kFileSize || le::U32(data) != kSignature || le::U32(data + 4) != 0)
        return SORT_FILE_UNSUPPORTED;
    PeskNode tree;
    if (!TakeFolders(data, &tree, 0, 0)) return SORT_FILE_UNSUPPORTED;
    *root = std::move(tree);
    return SORT_FILE_OK;
}
