/*
 * Checks the frame flags and the small rectangle and point helpers by setting values and reading
 * them back. The flag tests use a stand-alone record, so that the raw bytes before and inside the
 * flag area can be inspected as well as the getter's answers.
 */
#include "platform/Corvell/corvell.h"
#include <gtest/gtest.h>

namespace {

// The shape callers give the frame record: the flag area under its name.
struct FakeFrame {
    // Puts the flag area at offset 744; these bytes also reveal a write that lands in front of it.
    uint8_t before[744];
    uint8_t abFlags[FRAME_FLAG_AREA_SIZE];
};

} // namespace

TEST(FrameFlags, EachOfTheTwentyFourBitsIsIndependent)
{
    FakeFrame f{};
    for (int n = 0; n < FRAME_FLAG_COUNT; ++n) {
        // Flags go on in rising order, so after step n just 0 to n may read TRUE; a bit shared by
        // two flags would show.
        SetFrameFlag(&f, n, TRUE);
        for (int m = 0; m < FRAME_FLAG_COUNT; ++m) EXPECT_EQ(GetFrameFlag(&f, m), m <= n ? TRUE : FALSE) << n << "," << m;
    }
    SetFrameFlag(&f, 5, FALSE);
    EXPECT_FALSE(GetFrameFlag(&f, 5));
    EXPECT_TRUE(GetFrameFlag(&f, 4));
    EXPECT_TRUE(GetFrameFlag(&f, 6));
    SetFrameFlag(&f, 2, 7);  // any non-zero value sets
    EXPECT_EQ(GetFrameFlag(&f, 2), TRUE);
}

TEST(FrameFlags, StayInTheFirstThreeBytesOfTheFlagArea)
{
    FakeFrame f{};
    // -1 and 24 lie just outside the valid range 0 to 23, and 31 would still fall within a fourth
    // byte.
    for (int n : {-1, 24, 31, 1000}) {
        SetFrameFlag(&f, n, TRUE);
        EXPECT_FALSE(GetFrameFlag(&f, n));
    }
    for (uint8_t b : f.before) ASSERT_EQ(b, 0);
    for (uint8_t b : f.abFlags) ASSERT_EQ(b, 0);

    SetFrameFlag(&f, 0, TRUE);
    SetFrameFlag(&f, 23, TRUE);
    SetFrameFlag(&f, 17, TRUE);
    EXPECT_EQ(f.abFlags[0], 0x01);
    EXPECT_EQ(f.abFlags[1], 0x00);
    // Flag 17 is bit 1 and flag 23 is bit 7 of the third byte: 0x02 | 0x80 = 0x82.
    EXPECT_EQ(f.abFlags[2], 0x82);
    for (size_t i = 3; i < FRAME_FLAG_AREA_SIZE; ++i) ASSERT_EQ(f.abFlags[i], 0);
}

TEST(Srect, SetCopyAndEmptiness)
{
    SRECT r;
    SetSrect(&r, 100, 200, 900, 800);
    EXPECT_EQ(r.left, 100);
    EXPECT_EQ(r.bottom, 800);
    EXPECT_FALSE(IsSrectEmpty(&r));
    SRECT c;
    CopySrect(&c, &r);
    EXPECT_EQ(memcmp(&c, &r, sizeof r), 0);

    struct { int l, t, r, b; BOOL empty; } cases[] = {
        {0, 0, 0, 0, TRUE},       {10, 10, 10, 20, TRUE}, {10, 10, 20, 10, TRUE},
        {20, 10, 10, 20, TRUE},   {0, 0, 1, 1, FALSE},
        // A hidden memo rectangle holds the complements of its values: it reads as empty.
        {~100, ~200, ~900, ~800, TRUE},
        {-500, -500, -100, -100, FALSE},
    };
    for (auto &k : cases) {
        SetSrect(&r, k.l, k.t, k.r, k.b);
        EXPECT_EQ(IsSrectEmpty(&r), k.empty) << k.l << " " << k.t << " " << k.r << " " << k.b;
    }
    SetSrectEmpty(&c);
    EXPECT_TRUE(IsSrectEmpty(&c));
    // The OR is 0 only when all four sides are 0.
    EXPECT_EQ(c.left | c.top | c.right | c.bottom, 0);

    POINT p, q;
    SetPoint(&p, -3, 42);
    CopyPoint(&q, &p);
    EXPECT_EQ(q.x, -3);
    EXPECT_EQ(q.y, 42);
}
