// The rules of the slide show, the card view and the screen tiles, as tables of cases.
#include <gtest/gtest.h>
#include "main/viewer/card_view.h"
#include "main/viewer/screen_tiles.h"
#include "main/viewer/slideshow.h"
#include <string>
#include <vector>

namespace {

// A scripted rand(): the values in turn, then the last again.
std::vector<int> g_rands;
// Counts every draw, also those past the end of the list, so a test can check how many values were
// used.
size_t g_randAt;
int Scripted()
{
    // The list must not be empty: size() - 1 would wrap round.
    const int v = g_rands[g_randAt < g_rands.size() ? g_randAt : g_rands.size() - 1];
    ++g_randAt;
    return v;
}
void Script(std::vector<int> v)
{
    g_rands = std::move(v);
    g_randAt = 0;
}

TEST(SlideShowRules, ShuffleSwapsEachEntryWithTheOneItsRandomValueNames)
{
    // With 16384 each r is 16384 * 4 >> 15 = 2. Swapping entries 0 to 3 in turn with entry 2 gives
    // 2103, 2013, 2013 and at last 2031.
    struct Case {
        std::vector<int> rands;
        std::vector<int> expect;
    } cases[] = {
        // r = rand * n >> 15: 0 and 32767 name the first and the last entry.
        {{0}, {3, 0, 1, 2}},
        {{32767}, {3, 0, 1, 2}},
        {{16384}, {2, 0, 3, 1}},
        {{16384, 32767, 0, 0}, {1, 3, 2, 0}},
        // r equal to i leaves the entry where it is.
        {{0, 8192, 16384, 24576}, {0, 1, 2, 3}},
    };
    for (const Case &c : cases) {
        Script(c.rands);
        std::vector<int> list = {0, 1, 2, 3};
        ShuffleSlideList(list.data(), 4, Scripted);
        EXPECT_EQ(list, c.expect);
    }
}

TEST(SlideShowRules, PicturesAreFittedOnlyWhenTooLargeOrAskedToGrow)
{
    // 1000 x 2000 goes to the height because 1000 * 1024 is below 2000 * 1280, so the width
    // becomes 1000 * 1024 / 2000 = 512. For 100000 x 1 the height would round down to 0 and is
    // held at 1.
    struct Case {
        SIZE pic;
        int small;
        SIZE expect;
    } cases[] = {
        {{800, 600}, 0, {800, 600}},       // fits: as it is
        {{800, 600}, 1, {1280, 960}},      // enlarged
        {{1000, 2000}, 0, {512, 1024}},    // w H <= h W: to the height
        {{4000, 3000}, 0, {1280, 960}},    // else to the width
        {{4000, 1000}, 0, {1280, 320}},
        {{1280, 1024}, 0, {1280, 1024}},
        {{100000, 1}, 0, {1280, 1}},       // never 0 pixels
    };
    for (const Case &c : cases) {
        const SIZE s = FitSlideImageSize(c.pic, 1280, 1024, c.small);
        EXPECT_EQ(s.cx, c.expect.cx) << c.pic.cx << "x" << c.pic.cy;
        EXPECT_EQ(s.cy, c.expect.cy) << c.pic.cx << "x" << c.pic.cy;
    }
}

TEST(SlideShowRules, TheClockWaitsShowsAndEndsAsItsStateSays)
{
    // Elapsed time is in milliseconds and nTime in seconds, so 9999 against 10 still waits and
    // 10000 does not. Position 4 of 5 is the last; position -1 stands before the first, which is
    // why a list of one still advances from it.
    struct Case {
        const char *what;
        SLIDE_CLOCK_IN in;
        SLIDE_CLOCK_STEP expect;
    } cases[] = {
        // bTitle, bHidePanel, bVoicePlaying, bRepeat, bAutoKind, elapsed, nTime, nPos, nList
        {"title shows at least 2 s", {1, 1, 0, 0, 0, 1999, 1, -1, 5}, SCS_WAIT},
        {"and at least the time", {1, 1, 0, 0, 0, 2500, 3, -1, 5}, SCS_WAIT},
        {"then starts by itself", {1, 1, 0, 0, 0, 3000, 3, -1, 5}, SCS_AUTO_START},
        {"a picture waits its time", {0, 0, 0, 0, 0, 9999, 10, 2, 5}, SCS_WAIT},
        {"and for its sound", {0, 0, 1, 0, 0, 60000, 10, 2, 5}, SCS_WAIT},
        {"then the next", {0, 0, 0, 0, 0, 10000, 10, 2, 5}, SCS_ADVANCE},
        {"the last goes back to the title", {0, 0, 0, 0, 0, 10000, 10, 4, 5}, SCS_TITLE},
        {"or round with repeat", {0, 0, 0, 1, 0, 10000, 10, 4, 5}, SCS_ADVANCE},
        {"a run by itself ends after it", {0, 1, 0, 0, 1, 10000, 10, 4, 5}, SCS_CLOSE},
        {"but not before its first", {0, 1, 0, 0, 1, 10000, 10, -1, 1}, SCS_ADVANCE},
    };
    for (const Case &c : cases) EXPECT_EQ(SlideClockStep(c.in), c.expect) << c.what;
}

TEST(SlideShowRules, PreviousAndNextStepWithinTheListOrRound)
{
    // On the title the position given is 0, yet next answers 0 and not 1: the title flag decides,
    // not the number. A step that cannot be made answers moved false with position and title
    // unchanged.
    struct Case {
        const char *what;
        bool next;
        int pos, n;
        bool repeat, title;
        SLIDE_STEP expect;
    } cases[] = {
        {"next on the title shows the first", true, 0, 5, false, true, {true, 0, false}},
        {"also with repeat", true, 0, 5, true, true, {true, 0, false}},
        {"also of a single picture", true, 0, 1, false, true, {true, 0, false}},
        {"previous on the title stays", false, 0, 5, false, true, {false, 0, true}},
        {"with repeat it shows the last", false, 0, 5, true, true, {true, 4, false}},
        {"next", true, 1, 5, false, false, {true, 2, false}},
        {"previous", false, 3, 5, false, false, {true, 2, false}},
        {"next at the end stays", true, 4, 5, false, false, {false, 4, false}},
        {"next at the end with repeat: the first", true, 4, 5, true, false, {true, 0, false}},
        {"previous at the start with repeat: the last", false, 0, 5, true, false, {true, 4, false}},
    };
    for (const Case &c : cases) {
        const SLIDE_STEP s = SlideStepPosition(c.next, c.pos, c.n, c.repeat, c.title);
        EXPECT_EQ(s.moved, c.expect.moved) << c.what;
        EXPECT_EQ(s.nPos, c.expect.nPos) << c.what;
        EXPECT_EQ(s.bTitle, c.expect.bTitle) << c.what;
    }
}

TEST(SlideShowRules, ALongTitleIsCutIntoLinesByItsWidth)
{
    // The expected cuts share the characters out evenly, rounded up: seven characters in four
    // lines give 2, 2, 2 and 1. In the surrogate case an even cut after three units would split
    // the pair, so the first line takes four.
    wchar_t lines[5][128];
    struct Case {
        const wchar_t *name;
        int width;
        std::vector<std::wstring> expect;
    } cases[] = {
        {L"abcdef", 300, {L"abc", L"def"}},
        {L"abcdefghi", 461, {L"abc", L"def", L"ghi"}},
        {L"abcdefghij", 921, {L"ab", L"cd", L"ef", L"gh", L"ij"}},
        {L"abcdefg", 700, {L"ab", L"cd", L"ef", L"g"}},
        // A cut never separates the halves of a surrogate pair.
        {L"ab\xD842\xDFB7" L"c", 300, {L"ab\xD842\xDFB7", L"c"}},
    };
    for (const Case &c : cases) {
        // Empty lines at the end are dropped before the comparison, so the returned count itself
        // is not checked.
        const int n = SplitSlideTitle(c.name, c.width, lines);
        std::vector<std::wstring> got;
        for (int i = 0; i < n; ++i) got.push_back(lines[i]);
        while (!got.empty() && got.back().empty()) got.pop_back();
        EXPECT_EQ(got, c.expect) << c.width;
    }
}

TEST(ShowRules, TilesCoverTheScreenWithTheMiddleOneCentred)
{
    // A 300 x 200 picture centred on 1024 x 768 starts at 362, 284. Two more tiles to the left and
    // above put the origin at 362 - 600 = -238 and 284 - 400 = -116, and five each way reach 1262
    // and 884, past both edges.
    struct Case {
        int W, H, w, h;
        SIZE n;
        POINT origin;
    } cases[] = {
        {1024, 768, 300, 200, {5, 5}, {-238, -116}},
        {1024, 768, 1024, 768, {3, 3}, {-1024, -768}},
        // A picture larger than the screen is drawn once, centred.
        {1024, 768, 2000, 1000, {1, 1}, {-488, -116}},
    };
    for (const Case &c : cases) {
        const SIZE n = CentredTileCounts(c.W, c.H, c.w, c.h);
        const POINT o = CentredTileOrigin(c.W, c.H, c.w, c.h);
        EXPECT_EQ(n.cx, c.n.cx);
        EXPECT_EQ(n.cy, c.n.cy);
        EXPECT_EQ(o.x, c.origin.x);
        EXPECT_EQ(o.y, c.origin.y);
    }
}

TEST(CardViewRules, CardsAreCutByTheirNumberAndThrownWhereTheyOverlapLeast)
{
    // The sides match the square root of the screen area for each card: 1024 * 768 / 12 = 65536
    // gives 256. Ten thousand cards would come to about 8, and the side is held at 16.
    EXPECT_EQ(CardSide(1920, 1080, 1), 1440);
    EXPECT_EQ(CardSide(1024, 768, 10000), 16);
    EXPECT_EQ(CardSide(1024, 768, 12), 256);

    // An empty desk takes the first place drawn.
    RECT placed[3] = {};
    // The first value gives the left edge, the second the top. The free range is 1000 by 800:
    // 16383 of 32767 falls just short of half, 499, and 32767 reaches the full 800.
    Script({16383, 32767});
    RECT r = PlaceCard(placed, 3, 100, 100, 1100, 900, Scripted);
    EXPECT_EQ(r.left, 499);
    EXPECT_EQ(r.top, 800);
    EXPECT_EQ(g_randAt, 2u);
    // Over a card: the place that overlaps it least, the earlier one of two equal ones.
    placed[0] = RECT{0, 0, 600, 900};
    // The first two pairs give left 0 and 499, both wholly on the card. The third gives 1000,
    // clear of it, and the fourth pair stays unread, hence six draws.
    Script({0, 0, 16383, 0, 32767, 0, 32767, 16383});
    r = PlaceCard(placed, 3, 100, 100, 1100, 900, Scripted);
    EXPECT_EQ(r.left, 1000);
    EXPECT_EQ(r.top, 0);
    EXPECT_EQ(g_randAt, 6u);
    // A card larger than the screen may stick out above and left.
    Script({32767});
    // With a count of 0 no placed card is compared, although the array still holds one.
    r = PlaceCard(placed, 0, 1440, 1080, 1920, 1080, Scripted);
    EXPECT_EQ(r.left, 480);
    EXPECT_EQ(r.top, 0);
    // The free height is 1080 - 1440 = -360, so the largest random value gives the top -360.
    Script({0, 32767});
    r = PlaceCard(placed, 0, 1440, 1440, 1920, 1080, Scripted);
    EXPECT_EQ(r.top, -360);

    // Two pixels along one axis or one along both is still a click; three along one or two along
    // both is a drag.
    EXPECT_FALSE(IsCardDrag(POINT{10, 10}, POINT{12, 10}));
    EXPECT_FALSE(IsCardDrag(POINT{10, 10}, POINT{11, 11}));
    EXPECT_TRUE(IsCardDrag(POINT{10, 10}, POINT{13, 10}));
    EXPECT_TRUE(IsCardDrag(POINT{10, 10}, POINT{12, 12}));

    // The icon sits in the bottom right corner: 30 - 16 = 14 and 200 - 16 = 184. On a card of 10
    // the place would be negative and is held at 0.
    EXPECT_EQ(MovieIconSide(30, 200), 16);
    EXPECT_EQ(MovieIconPlace(30, 200).x, 14);
    EXPECT_EQ(MovieIconPlace(30, 200).y, 184);
    EXPECT_EQ(MovieIconSide(100, 80), 32);
    EXPECT_EQ(MovieIconPlace(10, 10).x, 0);
}

TEST(SlideShowRules, ThePanelsButtonsAndItsSelection)
{
    // Buttons are 19 pixels wide, so seven of them end at x = 132, and 133 is already outside. Row
    // 19 still hits, row 20 does not.
    struct Hit {
        int x, y, b;
    } hits[] = {{0, 5, 0}, {18, 5, 0}, {19, 5, 1}, {37, 0, 1}, {38, 19, 2}, {132, 10, 6}, {133, 10, -1}, {50, 20, -1}};
    for (const Hit &h : hits) EXPECT_EQ(SlideButtonAt(h.x, h.y), h.b) << h.x << "," << h.y;

    // The selection passes over the disabled button 3 both ways. It also wraps between 6 and 1, so
    // button 0 is never chosen by it here.
    int states[SLD_BTN_COUNT] = {0, 0, 0, 1, 0, 0, 0};  // pause disabled
    EXPECT_EQ(NextSlideButton(states, 2, true), 4);
    EXPECT_EQ(NextSlideButton(states, 4, false), 2);
    EXPECT_EQ(NextSlideButton(states, 6, true), 1);
    EXPECT_EQ(NextSlideButton(states, 1, false), 6);
}

} // namespace
