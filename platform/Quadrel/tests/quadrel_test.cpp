// The sorting information of blackboard photos made by the fixtures with exiftool, read
// through the photo metadata library slot by slot.
#include <gtest/gtest.h>
#include "platform/Quadrel/quadrel.h"
#include "platform/Quadrel/tests/fixture_levels.h"
#include "shared/testing/utf8_text.h"
#include <thread>

using namespace quadrel_test;
using testing_util::Utf8Of;

namespace {

bool AllZero(const SORT_INFO_BLOCK &b)
{
    const auto *p = reinterpret_cast<const uint8_t *>(&b);
    return std::all_of(p, p + sizeof b, [](uint8_t c) { return c == 0; });
}

TEST(Quadrel, SlotsTakeTheClassificationLevelsInOrder)
{
    const std::vector<FixturePhoto> photos = FixturePhotos();
    ASSERT_GE(photos.size(), 10u) << "fixtures missing in " << Utf8Of(FixtureFolder());
    for (const FixturePhoto &p : photos) {
        SCOPED_TRACE(Utf8Of(p.file));
        SORT_INFO_BLOCK block = {};
        const int got = GetDiviedInfo((FixtureFolder() + L"\\" + p.file).c_str(), &block);
        if (p.file == L"no_xmp.jpg") {
            EXPECT_EQ(got, 0);
            EXPECT_TRUE(AllZero(block));
            continue;
        }
        EXPECT_EQ(got, 1);
        for (int s = 0; s < SORT_INFO_LEVELS; ++s) {
            std::wstring want = p.levels[size_t(s)].substr(0, SORT_INFO_SLOT_CHARS - 1);
            EXPECT_EQ(Utf8Of(block.szSlot[s]), Utf8Of(want)) << "slot " << s + 1;
        }
        EXPECT_EQ(block.szSlot[6][0], 0);  // no classification remarks in these photos
    }
}

TEST(Quadrel, RemarksAndSpotFillTheLastSlotsAndLongValuesAreCut)
{
    SORT_INFO_BLOCK block = {};
    ASSERT_EQ(GetDiviedInfo((FixtureFolder() + L"\\six_levels.jpg").c_str(), &block), 1);
    EXPECT_STREQ(block.szSlot[7], L"No.12+5.0");
    // 200 characters of level 1: 127 of them and the terminator, nothing past the slot.
    SORT_INFO_BLOCK longer = {};
    ASSERT_EQ(GetDiviedInfo((FixtureFolder() + L"\\long_level.jpg").c_str(), &longer), 1);
    EXPECT_EQ(wcsnlen(longer.szSlot[0], SORT_INFO_SLOT_CHARS), size_t(SORT_INFO_SLOT_CHARS - 1));
    EXPECT_EQ(longer.szSlot[1][0], 0);
}

TEST(Quadrel, PhotosWithoutAFirstLevelLeaveSlotOneEmpty)
{
    for (const wchar_t *file : {L"no_large.jpg", L"only_construction.jpg", L"no_xmp.jpg", L"missing.jpg"}) {
        SCOPED_TRACE(Utf8Of(file));
        SORT_INFO_BLOCK block = {};
        GetDiviedInfo((FixtureFolder() + L"\\" + file).c_str(), &block);
        EXPECT_EQ(block.szSlot[0][0], 0);
    }
    SORT_INFO_BLOCK block = {};
    ASSERT_EQ(GetDiviedInfo((FixtureFolder() + L"\\no_large.jpg").c_str(), &block), 1);
    EXPECT_STREQ(block.szSlot[1], L"施工状況写真");
}

TEST(Quadrel, WorksOnAWorkerThread)
{
    // The sorting program reads on a worker thread of its own, which has not started COM.
    SORT_INFO_BLOCK blocks[4] = {};
    std::vector<std::thread> workers;
    for (SORT_INFO_BLOCK &b : blocks)
        workers.emplace_back([&b] { GetDiviedInfo((FixtureFolder() + L"\\six_levels.jpg").c_str(), &b); });
    for (std::thread &t : workers) t.join();
    for (const SORT_INFO_BLOCK &b : blocks) EXPECT_STREQ(b.szSlot[2], L"道路土工");
}

} // namespace
