// Memory blocks: a small header before the caller's bytes holds the requested size and the
// room reserved, so that GetPtrLen needs no bookkeeping elsewhere.
#include "platform/Corvell/corvell.h"

namespace {

struct BlockHeader {
    size_t cb;       // size as requested
    size_t cbRoom;   // bytes usable after the header
    uint32_t magic;
    uint32_t reserved;
    uint64_t pad;    // keeps the caller's bytes 16-byte aligned
};
static_assert(sizeof(BlockHeader) == 32, "block header keeps 16-byte alignment");

constexpr uint32_t kBlockMagic = 0x4B4C4256;  // "VBLK"
constexpr size_t kMaxBlock = 0xFFFFFFFFu - sizeof(BlockHeader);  // GetPtrLen answers in 32 bits

bool IsBlockValue(const void *p) { return reinterpret_cast<uintptr_t>(p) >= CORVELL_NOT_A_BLOCK; }

BlockHeader *HeaderOf(const void *p)
{
    return reinterpret_cast<BlockHeader *>(const_cast<uint8_t *>(static_cast<const uint8_t *>(p)) - sizeof(BlockHeader));
}

void *NewBlock(size_t cb, size_t cbRoom)
{
    if (cb > kMaxBlock || cbRoom > kMaxBlock || cbRoom < cb) return nullptr;
    auto *h = static_cast<BlockHeader *>(HeapAlloc(GetProcessHeap(), HEAP_ZERO_MEMORY, sizeof(BlockHeader) + cbRoom));
    if (!h) return nullptr;
    h->cb = cb;
    h->cbRoom = cbRoom;
    h->magic = kBlockMagic;
    return h + 1;
}

const void *s_failNextResize = nullptr;
size_t s_failNextFirstResize = 0;

void *Resize(void *p, size_t cb, size_t cbStep)
{
    if (p && p == s_failNextResize) {
        s_failNextResize = nullptr;
        return nullptr;
    }
    if (!IsBlockValue(p)) {
        if (cb && cb == s_failNextFirstResize) {
            s_failNextFirstResize = 0;
            return nullptr;
        }
        size_t room = cb;
        if (cbStep > 1) {
            if (cb > kMaxBlock - cbStep) return nullptr;
            room = (cb + cbStep - 1) / cbStep * cbStep;
        }
        return NewBlock(cb, room);
    }
    BlockHeader *h = HeaderOf(p);
    if (cb > kMaxBlock) return nullptr;
    if (cbStep > 1 && cb <= h->cbRoom && cb + cbStep > h->cbRoom) {
        // Within the reserved room (and not a full step too big): only the size changes.
        if (cb > h->cb) memset(static_cast<uint8_t *>(p) + h->cb, 0, cb - h->cb);
        h->cb = cb;
        return p;
    }
    size_t room = cb;
    if (cbStep > 1) {
        if (cb > kMaxBlock - cbStep) return nullptr;
        room = (cb + cbStep - 1) / cbStep * cbStep;
    }
    size_t oldCb = h->cb;
    auto *n = static_cast<BlockHeader *>(HeapReAlloc(GetProcessHeap(), HEAP_ZERO_MEMORY, h, sizeof(BlockHeader) + room));
    if (!n) return nullptr;
    n->cbRoom = room;
    n->cb = cb;
    // HEAP_ZERO_MEMORY zeroes only bytes beyond the old allocation; bytes given up by an earlier
    // shrink inside the old room may still hold data.
    if (cb > oldCb) memset(reinterpret_cast<uint8_t *>(n + 1) + oldCb, 0, std::min(cb, room) - oldCb);
    return n + 1;
}

} // namespace

size_t s_failNextAlloc = 0;

CORVELL_API void *AllocPtr(size_t cb)
{
    if (cb && cb == s_failNextAlloc) {
        s_failNextAlloc = 0;
        return nullptr;
    }
    return NewBlock(cb, cb);
}

CORVELL_API void FailNextAllocForTests(size_t cb) { s_failNextAlloc = cb; }

CORVELL_API void FailNextResizeForTests(const void *pBlock) { s_failNextResize = pBlock; }

// Tests only: the next resize of no block yet (a first allocation) to exactly cb bytes fails;
// 0 clears it.
CORVELL_API void FailNextFirstResizeForTests(size_t cb) { s_failNextFirstResize = cb; }

CORVELL_API void *ReAllocPtr(void *pBlock, size_t cb) { return Resize(pBlock, cb, 0); }

CORVELL_API void *ReAllocPtr2(void *pBlock, size_t cb, size_t cbStep) { return Resize(pBlock, cb, cbStep); }

CORVELL_API void FreePtr(void *ppBlock)
{
    if (!ppBlock) return;
    void *&p = *static_cast<void **>(ppBlock);
    if (IsBlockValue(p)) HeapFree(GetProcessHeap(), 0, HeaderOf(p));
    p = nullptr;
}

CORVELL_API DWORD GetPtrLen(const void *pBlock)
{
    return IsBlockValue(pBlock) ? DWORD(HeaderOf(pBlock)->cb) : 0;
}

CORVELL_API void *GetPtrCopy(const void *pBlock)
{
    if (!IsBlockValue(pBlock)) return nullptr;
    size_t cb = HeaderOf(pBlock)->cb;
    void *p = NewBlock(cb, cb);
    if (p && cb) memcpy(p, pBlock, cb);
    return p;
}

CORVELL_API BOOL EqualPtr(const void *a, const void *b, size_t cb)
{
    if (!cb) return TRUE;
    if (!a || !b) return FALSE;
    return memcmp(a, b, cb) == 0;
}

CORVELL_API HGLOBAL PtrToHandle(void *pBlock)
{
    if (!IsBlockValue(pBlock)) return nullptr;
    size_t cb = HeaderOf(pBlock)->cb;
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, cb ? cb : 1);
    if (!h) return nullptr;
    void *dst = GlobalLock(h);
    if (!dst) {
        GlobalFree(h);
        return nullptr;
    }
    memcpy(dst, pBlock, cb);
    GlobalUnlock(h);
    FreePtr(&pBlock);
    return h;
}

CORVELL_API void FreeH(HGLOBAL *phMem)
{
    if (!phMem || !*phMem) return;
    GlobalFree(*phMem);
    *phMem = nullptr;
}

CORVELL_API void *HandleToPtr(HGLOBAL hMem)
{
    if (!hMem) return nullptr;
    SIZE_T cb = GlobalSize(hMem);
    const void *src = GlobalLock(hMem);
    if (!src) return nullptr;
    void *p = NewBlock(cb, cb);
    if (p && cb) memcpy(p, src, cb);
    GlobalUnlock(hMem);
    return p;
}
