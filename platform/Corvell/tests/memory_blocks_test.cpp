#include "platform/Corvell/corvell.h"
#include <gtest/gtest.h>

namespace {

bool AllZero(const void *p, size_t from, size_t to)
{
    const auto *b = static_cast<const uint8_t *>(p);
    for (size_t i = from; i < to; ++i)
        if (b[i]) return false;
    return true;
}

} // namespace

TEST(MemoryBlocks, AllocZeroFillsAndKnowsItsSize)
{
    void *p = AllocPtr(1000);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(GetPtrLen(p), 1000u);
    EXPECT_TRUE(AllZero(p, 0, 1000));
    EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % 16, 0u);
    FreePtr(&p);
    EXPECT_EQ(p, nullptr);

    void *empty = AllocPtr(0);
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(GetPtrLen(empty), 0u);
    FreePtr(&empty);
}

TEST(MemoryBlocks, FreePtrClearsAndToleratesNullAndTheStayedInFileMark)
{
    uint8_t *typed = static_cast<uint8_t *>(AllocPtr(16));
    FreePtr(&typed);
    EXPECT_EQ(typed, nullptr);
    FreePtr(&typed);  // a cleared pointer is harmless
    FreePtr(nullptr);

    // A frame record read back holds 1 where the picture stayed in the file.
    void *stayed = reinterpret_cast<void *>(uintptr_t(1));
    EXPECT_EQ(GetPtrLen(stayed), 0u);
    EXPECT_EQ(GetPtrCopy(stayed), nullptr);
    FreePtr(&stayed);
    EXPECT_EQ(stayed, nullptr);
}

TEST(MemoryBlocks, ReAllocKeepsContentsAndZeroFillsGrowth)
{
    auto *p = static_cast<uint8_t *>(ReAllocPtr(nullptr, 10));
    ASSERT_NE(p, nullptr);
    memset(p, 0xAB, 10);
    p = static_cast<uint8_t *>(ReAllocPtr(p, 4));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(GetPtrLen(p), 4u);
    // Growing again must not bring back the bytes given up by the shrink.
    p = static_cast<uint8_t *>(ReAllocPtr(p, 100000));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(GetPtrLen(p), 100000u);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(p[i], 0xAB);
    EXPECT_TRUE(AllZero(p, 4, 100000));
    FreePtr(&p);
}

TEST(MemoryBlocks, ReAllocPtr2GrowsInStepsOneRecordAtATime)
{
    constexpr size_t kRecord = 880, kStep = 0x40000;
    void *frames = nullptr;
    for (size_t n = 1; n <= 400; ++n) {
        void *grown = ReAllocPtr2(frames, n * kRecord, kStep);
        ASSERT_NE(grown, nullptr);
        frames = grown;
        ASSERT_EQ(GetPtrLen(frames), n * kRecord);
        auto *rec = static_cast<uint8_t *>(frames) + (n - 1) * kRecord;
        ASSERT_TRUE(AllZero(rec, 0, kRecord)) << "record " << n;
        memset(rec, int(n & 0xFF), kRecord);
    }
    // Shrink by one record and grow again: the re-added record is zero, the others are kept.
    frames = ReAllocPtr2(frames, 399 * kRecord, kStep);
    frames = ReAllocPtr2(frames, 400 * kRecord, kStep);
    ASSERT_NE(frames, nullptr);
    auto *b = static_cast<uint8_t *>(frames);
    EXPECT_TRUE(AllZero(b, 399 * kRecord, 400 * kRecord));
    EXPECT_EQ(b[0], 1);
    EXPECT_EQ(b[398 * kRecord], 399 & 0xFF);
    // Shrinking to far less than a step gives the room back but keeps the front.
    frames = ReAllocPtr2(frames, kRecord, kStep);
    ASSERT_NE(frames, nullptr);
    EXPECT_EQ(GetPtrLen(frames), kRecord);
    EXPECT_EQ(static_cast<uint8_t *>(frames)[0], 1);
    FreePtr(&frames);
}

TEST(MemoryBlocks, CopyAndGlobalHandleRoundTrip)
{
    auto *p = static_cast<uint8_t *>(AllocPtr(300));
    for (int i = 0; i < 300; ++i) p[i] = uint8_t(i * 7);
    auto *c = static_cast<uint8_t *>(GetPtrCopy(p));
    ASSERT_NE(c, nullptr);
    EXPECT_NE(c, p);
    EXPECT_EQ(GetPtrLen(c), 300u);
    EXPECT_TRUE(EqualPtr(p, c, 300));
    c[299] ^= 1;
    EXPECT_FALSE(EqualPtr(p, c, 300));

    HGLOBAL h = PtrToHandle(c);  // takes the block
    ASSERT_NE(h, nullptr);
    EXPECT_GE(GlobalSize(h), 300u);
    auto *back = static_cast<uint8_t *>(HandleToPtr(h));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back[299], uint8_t((299 * 7) ^ 1));
    GlobalFree(h);
    FreePtr(&back);
    FreePtr(&p);
    EXPECT_EQ(AllocPtr(size_t(1) << 40), nullptr);  // too big is null, not a crash
}
