#include "platform/JpegMeta/global_mem.h"

// Blocks of 2 GB or more are refused: the callers size them from file lengths.
void *GlobalAllocChecked(SIZE_T bytes)
{
    if (bytes >= SIZE_T(0x80000000u)) return nullptr;
    return GlobalAlloc(GMEM_FIXED | GMEM_ZEROINIT, bytes ? bytes : 1);
}

bool IsReadableMemory(const void *p, SIZE_T bytes)
{
    if (!p) return false;
    const BYTE *at = static_cast<const BYTE *>(p);
    const BYTE *end = at + bytes;
    while (at < end) {
        MEMORY_BASIC_INFORMATION mbi{};
        if (!VirtualQuery(at, &mbi, sizeof mbi) || mbi.State != MEM_COMMIT) return false;
        const DWORD readable = PAGE_READONLY | PAGE_READWRITE | PAGE_WRITECOPY | PAGE_EXECUTE_READ |
                               PAGE_EXECUTE_READWRITE | PAGE_EXECUTE_WRITECOPY;
        if (!(mbi.Protect & readable) || (mbi.Protect & PAGE_GUARD)) return false;
        at = static_cast<const BYTE *>(mbi.BaseAddress) + mbi.RegionSize;
    }
    return true;
}

// Outside callers hand back whatever they hold, so a stale or wild pointer is tolerated.
void GlobalFreeChecked(void **block)
{
    if (!IsReadableMemory(block, sizeof *block) || !*block) return;
    if (IsReadableMemory(*block, 1)) GlobalFree(*block);
    *block = nullptr;
}
