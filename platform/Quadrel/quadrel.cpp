/*
 * Reads a photo's record through a function bound at run time and copies eight of its text fields,
 * in table order, into the caller's block. The block is written only after the read has succeeded.
 */
#include "platform/Quadrel/quadrel.h"
#include "shared/photo_inf.h"
#include <memory>

namespace {

using LumetraProc = int(__cdecl *)(const wchar_t *imagePath, PHOTO_INF *record);

// The fields of the photo information that fill slots 1 to 8, in slot order.
constexpr wchar_t (PHOTO_INF::*kSlotFields[SORT_INFO_SLOTS])[255] = {
    &PHOTO_INF::写真_大分類, &PHOTO_INF::写真区分, &PHOTO_INF::工種, &PHOTO_INF::種別,
    &PHOTO_INF::細別, &PHOTO_INF::写真タイトル, &PHOTO_INF::工種区分予備, &PHOTO_INF::撮影箇所,
};

// The static initialiser runs once even with several threads calling. A failed load is remembered
// too and not tried again.
LumetraProc Reader()
{
    static const LumetraProc reader = [] {
        HMODULE module = LoadLibraryW(L"Lumetra.dll");
        return module ? reinterpret_cast<LumetraProc>(GetProcAddress(module, "Lumetra")) : nullptr;
    }();
    return reader;
}

// At most 127 units, never ending on the first half of a surrogate pair.
void CopySlot(wchar_t *slot, const wchar_t *value, size_t valueChars)
{
    size_t n = 0;
    while (n < valueChars && n + 1 < size_t(SORT_INFO_SLOT_CHARS) && value[n]) ++n;
    // With a pair at value[126] and value[127], n drops from 127 to 126 and the terminator goes to
    // slot[126].
    if (n && n + 1 == size_t(SORT_INFO_SLOT_CHARS) && IS_HIGH_SURROGATE(value[n - 1]) && value[n]) --n;
    for (size_t i = 0; i < n; ++i) slot[i] = value[i];
    slot[n] = 0;
}

} // namespace

int GetDiviedInfo(const wchar_t *path, SORT_INFO_BLOCK *block)
{
    const LumetraProc read = Reader();
    if (!read || !path || !block) return 0;
    auto inf = std::make_unique<PHOTO_INF>();
    if (!read(path, inf.get())) return 0;
    for (int s = 0; s < SORT_INFO_SLOTS; ++s) CopySlot(block->szSlot[s], inf.get()->*kSlotFields[s], 255);
    return 1;
}
