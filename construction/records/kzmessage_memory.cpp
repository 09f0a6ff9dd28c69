#include "construction/records/kzmessage_memory.h"
#include "construction/records/xml_text.h"

void *GlobalReAllocChecked(void *block, SIZE_T newSize)
{
    SIZE_T oldSize = GlobalSizeChecked(block);
    if (!oldSize) return GlobalAllocChecked(newSize);
    if (oldSize == newSize) return block;
    void *fresh = GlobalAllocChecked(newSize);
    if (!fresh) return nullptr;
    memcpy(fresh, block, std::min(oldSize, newSize));
    GlobalFreeChecked(&block);
    return fresh;
}
