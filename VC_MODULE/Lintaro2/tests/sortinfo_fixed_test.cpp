// The older camera generation's sorting file against images made here from its layout: the
// writer byte for byte, the reader, round trips, and damaged files.
#include <gtest/gtest.h>
#include "VC_MODULE/Lintaro2/sortinfo_fixed.h"
#include "shared/testing/damage_run.h"

namespace {

constexpr size_t kSize = 1897472;
constexpr size_t kFlags[4] = {8, 17, 98, 827};
constexpr size_t kNames[4] = {8192, 10496, 31232, 217856};

// An image as the camera reads it: 512, 0, and the given slots used with their names.
struct Image {
    std::vector<uint8_t> bytes = std::vector<uint8_t>(kSize, 0);
    Image()
    {
        bytes[0] = 0x00;
        bytes[1] = 0x02;  // 512
    }
    Image &Use(int level, int slot, const std::wstring &name)
    {
        bytes[kFlags[level] + size_t(slot)] = 1;
        uint8_t *field = bytes.data() + kNames[level] + 256 * size_t(slot);
        for (size_t i = 0; i < name.size(); ++i) {
            field[2 * i] = uint8_t(name[i]);
            field[2 * i + 1] = uint8_t(name[i] >> 8);
        }
        return *this;
    }
};

PeskNode Folder(const wchar_t *name, std::vector<PeskNode> children = {}) { return PeskNode{name, std::move(children)}; }
PeskNode Tree(std::vector<PeskNode> children) { return PeskNode{L"", std::move(children)}; }

std::wstring Shape(const PeskNode &n)
{
    std::wstring s = n.name;
    if (!n.children.empty()) {
        s += L"(";
        for (size_t i = 0; i < n.children.size(); ++i) s += (i ? L"," : L"") + Shape(n.children[i]);
        s += L")";
    }
    return s;
}

size_t FirstDifference(const std::vector<uint8_t> &a, const std::vector<uint8_t> &b)
{
    for (size_t i = 0; i < a.size() && i < b.size(); ++i)
        if (a[i] != b[i]) return i;
    return a.size() == b.size() ? SIZE_MAX : std::min(a.size(), b.size());
}

TEST(SortInfoFixed, WriterMatchesTheLayout)
{
    struct Case {
        const char *what;
        PeskNode tree;
        Image expected;
    } cases[] = {
        {"one level-1 folder", Tree({Folder(L"A")}), Image().Use(0, 0, L"A")},
        // The third child of the second level-1 folder is level-2 slot 11: flag 28, name 13,312.
        {"slot 11", Tree({Folder(L"X"), Folder(L"Y", {Folder(L"a"), Folder(L"b"), Folder(L"c")})}),
         Image().Use(0, 0, L"X").Use(0, 1, L"Y").Use(1, 9, L"a").Use(1, 10, L"b").Use(1, 11, L"c")},
        {"four levels, last positions",
         Tree({Folder(L"1"), Folder(L"2"), Folder(L"3"), Folder(L"4"), Folder(L"5"), Folder(L"6"), Folder(L"7"),
               Folder(L"8"), Folder(L"工事", {Folder(L"a"), Folder(L"b"), Folder(L"c"), Folder(L"d"), Folder(L"e"),
                                             Folder(L"f"), Folder(L"g"), Folder(L"h"),
                                             Folder(L"土工", {Folder(L"x", {Folder(L"最深")})})})}),
         Image().Use(0, 0, L"1").Use(0, 1, L"2").Use(0, 2, L"3").Use(0, 3, L"4").Use(0, 4, L"5").Use(0, 5, L"6")
             .Use(0, 6, L"7").Use(0, 7, L"8").Use(0, 8, L"工事").Use(1, 72, L"a").Use(1, 73, L"b").Use(1, 74, L"c")
             .Use(1, 75, L"d").Use(1, 76, L"e").Use(1, 77, L"f").Use(1, 78, L"g").Use(1, 79, L"h").Use(1, 80, L"土工")
             .Use(2, 720, L"x").Use(3, 6480, L"最深")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<uint8_t> written = WriteFixedSortFile(c.tree);
        ASSERT_EQ(written.size(), kSize);
        EXPECT_EQ(FirstDifference(written, c.expected.bytes), SIZE_MAX);
        PeskNode back;
        ASSERT_EQ(ReadFixedSortFile(c.expected.bytes.data(), c.expected.bytes.size(), &back), SORT_FILE_OK);
        EXPECT_EQ(Shape(back), Shape(c.tree));
        EXPECT_EQ(FirstDifference(WriteFixedSortFile(back), c.expected.bytes), SIZE_MAX);
    }
}

TEST(SortInfoFixed, ReaderFollowsUsedParentsAndClosesGaps)
{
    // Level-1 flag 4 clear: its level-2 slots 36 to 44 are never looked at.
    Image orphans;
    orphans.Use(0, 3, L"D");
    for (int s = 36; s <= 44; ++s) orphans.Use(1, s, L"orphan");
    PeskNode tree;
    ASSERT_EQ(ReadFixedSortFile(orphans.bytes.data(), kSize, &tree), SORT_FILE_OK);
    EXPECT_EQ(Shape(tree), L"(D)");

    // Flags 0 and 2: two folders at positions 0 and 1; written again, the second is slot 1.
    Image gap;
    gap.Use(0, 0, L"A").Use(0, 2, L"C").Use(1, 18, L"c1");
    ASSERT_EQ(ReadFixedSortFile(gap.bytes.data(), kSize, &tree), SORT_FILE_OK);
    EXPECT_EQ(Shape(tree), L"(A,C(c1))");
    const std::vector<uint8_t> again = WriteFixedSortFile(tree);
    EXPECT_EQ(FirstDifference(again, Image().Use(0, 0, L"A").Use(0, 1, L"C").Use(1, 9, L"c1").bytes), SIZE_MAX);

    // A 127-character name read from a card stays whole and goes back whole.
    const std::wstring long127(127, L'長');
    Image full;
    full.Use(0, 0, long127);
    ASSERT_EQ(ReadFixedSortFile(full.bytes.data(), kSize, &tree), SORT_FILE_OK);
    EXPECT_EQ(tree.children.at(0).name, long127);
    EXPECT_EQ(FirstDifference(WriteFixedSortFile(tree), full.bytes), SIZE_MAX);
}

TEST(SortInfoFixed, RefusesWrongSizesHeadersAndUnterminatedNames)
{
    Image good;
    good.Use(0, 0, L"A");
    std::vector<uint8_t> shorter(good.bytes.begin(), good.bytes.end() - 1), longer = good.bytes;
    longer.push_back(0);
    std::vector<uint8_t> v511 = good.bytes, second = good.bytes, unterminated = good.bytes;
    v511[0] = 0xFF;
    v511[1] = 0x01;
    second[4] = 1;
    // A used slot whose 128 units hold no zero: the name is never taken from the next field.
    for (size_t i = 0; i < 256; i += 2) unterminated[8192 + i] = 'x';
    PeskNode tree = Tree({Folder(L"kept")});
    for (const auto *bad : {&shorter, &longer, &v511, &second, &unterminated}) {
        EXPECT_EQ(ReadFixedSortFile(bad->data(), bad->size(), &tree), SORT_FILE_UNSUPPORTED);
        EXPECT_EQ(Shape(tree), L"(kept)");  // nothing taken from a refused file
    }
    // Used slots whose names the editor would refuse (blank, or with a character a folder name
    // cannot hold), at every level: taken as the card holds them, so that the card opens and
    // can be mended, and written back byte for byte.
    for (const wchar_t *name : {L"a\\b", L"x/y", L"C:", L"*", L"?", L"\"", L"<", L">", L"|", L"", L"   ", L"　"}) {
        for (int level = 0; level < 4; ++level) {
            Image img;
            img.Use(0, 0, level == 0 ? name : L"A");
            if (level >= 1) img.Use(1, 0, level == 1 ? name : L"B");
            if (level >= 2) img.Use(2, 0, level == 2 ? name : L"C");
            if (level >= 3) img.Use(3, 0, name);
            PeskNode read = Tree({Folder(L"kept")});
            ASSERT_EQ(ReadFixedSortFile(img.bytes.data(), img.bytes.size(), &read), SORT_FILE_OK)
                << testing::PrintToString(std::wstring(name)) << " at level " << level + 1;
            const PeskNode *at = &read;
            for (int l = 0; l <= level; ++l) {
                ASSERT_EQ(at->children.size(), 1u);
                at = &at->children[0];
            }
            EXPECT_EQ(at->name, name) << " at level " << level + 1;
            EXPECT_EQ(FirstDifference(WriteFixedSortFile(read), img.bytes), SIZE_MAX);
        }
    }
    // The same bytes in an unused slot do not matter.
    std::vector<uint8_t> unusedSlot = good.bytes;
    for (size_t i = 0; i < 256; i += 2) unusedSlot[8192 + 256 + i] = 'x';
    EXPECT_EQ(ReadFixedSortFile(unusedSlot.data(), unusedSlot.size(), &tree), SORT_FILE_OK);
}

TEST(SortInfoFixed, DamagedFilesAreRefusedOrReadWithinTheirLimits)
{
    Image original;
    original.Use(0, 0, L"工事").Use(0, 1, L"B").Use(1, 9, L"b1").Use(2, 81, L"c1").Use(3, 729, L"d1");
    damage_run::Options opt;
    opt.format = "older sorting file";
    opt.maxTruncations = 128;
    opt.mutations = 120;
    const auto figures = damage_run::RunDamage(opt, original.bytes, [](const std::vector<uint8_t> &bytes) {
        PeskNode tree;
        if (ReadFixedSortFile(bytes.data(), bytes.size(), &tree) != SORT_FILE_OK) return damage_run::Outcome::Refused;
        // What is read fits the tree's limits, so a save writes it back the same way.
        std::function<bool(const PeskNode &, int)> fits = [&](const PeskNode &n, int level) {
            if (n.children.size() > 9 || (level == 4 && !n.children.empty()) || n.name.size() > 127) return false;
            for (const PeskNode &c : n.children)
                if (!fits(c, level + 1)) return false;
            return true;
        };
        EXPECT_TRUE(fits(tree, 0));
        EXPECT_EQ(WriteFixedSortFile(tree).size(), bytes.size());
        return damage_run::Outcome::Accepted;
    });
    EXPECT_GT(figures.refused, 0);
}

} // namespace
