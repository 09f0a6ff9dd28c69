// The newer camera generation's sorting file against files made here from its layout: the
// writer byte for byte with its check value, the reader and its size rules, and damaged files
// whose group counts reach past the names they hold.
#include <gtest/gtest.h>
#include "VC_MODULE/Lintaro3/sortinfo_group.h"
#include "shared/testing/damage_run.h"

namespace {

// A file as the camera reads it: header, 30 group words, the names, the check value.
std::vector<uint8_t> Layout(const std::vector<uint16_t> &words, const std::vector<std::wstring> &names, bool check = true)
{
    std::vector<uint8_t> b(232 + 128 * names.size() + 4, 0);
    auto put16 = [&b](size_t at, uint16_t v) {
        b[at] = uint8_t(v);
        b[at + 1] = uint8_t(v >> 8);
    };
    put16(0, 0x0300);
    put16(2, 0x1E1E);
    put16(4, 0x0080);
    put16(6, 0x0080);
    for (size_t w = 0; w < words.size(); ++w) put16(168 + 2 * w, words[w]);
    for (size_t n = 0; n < names.size(); ++n)
        for (size_t i = 0; i < names[n].size(); ++i) put16(232 + 128 * n + 2 * i, uint16_t(names[n][i]));
    if (check) {
        uint32_t sum = 0;
        for (size_t at = 8; at < 232 + 128 * names.size(); at += 2) sum += uint32_t(b[at] | b[at + 1] << 8);
        const uint32_t v = 0u - sum;
        for (int k = 0; k < 4; ++k) b[232 + 128 * names.size() + size_t(k)] = uint8_t(v >> (8 * k));
    }
    return b;
}

std::vector<uint16_t> Words(std::initializer_list<uint16_t> groups, int others)
{
    std::vector<uint16_t> w(groups);
    for (int i = 0; i < others; ++i) w.push_back(1);
    w.resize(30, 0);
    return w;
}

// Six empty groups and 24 other-name words, the last counting two names.
std::vector<uint16_t> TwentyFiveOthers()
{
    std::vector<uint16_t> w = Words({0x8000, 0x8000, 0x8000, 0x8000, 0x8000, 0x8000}, 24);
    w[29] = 2;
    return w;
}

PeskNode Groups(std::vector<std::vector<std::wstring>> perNode)
{
    PeskNode root;
    perNode.resize(7);
    for (auto &names : perNode) {
        PeskNode node;
        for (auto &n : names) node.children.push_back(PeskNode{n, {}});
        root.children.push_back(std::move(node));
    }
    return root;
}

std::vector<std::vector<std::wstring>> NamesOf(const PeskNode &root)
{
    std::vector<std::vector<std::wstring>> out;
    for (const PeskNode &n : root.children) {
        out.emplace_back();
        for (const PeskNode &c : n.children) out.back().push_back(c.name);
    }
    return out;
}

TEST(SortInfoGroup, WriterMatchesTheLayout)
{
    struct Case {
        const char *what;
        std::vector<std::vector<std::wstring>> names;
        std::vector<uint8_t> expected;
    } cases[] = {
        {"one name in group 2", {{}, {L"A"}},
         Layout(Words({0x8000, 0x8001, 0x8000, 0x8000, 0x8000, 0x8000}, 0), {L"A"})},
        {"two other names", {{}, {}, {}, {}, {}, {}, {L"他1", L"他2"}},
         Layout(Words({0x8000, 0x8000, 0x8000, 0x8000, 0x8000, 0x8000}, 2), {L"他1", L"他2"})},
        {"nothing", {}, Layout(Words({0x8000, 0x8000, 0x8000, 0x8000, 0x8000, 0x8000}, 0), {})},
        {"names in order of the groups",
         {{L"g1a", L"g1b"}, {}, {L"工事"}, {}, {}, {std::wstring(63, L'x')}, {L"o"}},
         Layout(Words({0x8002, 0x8000, 0x8001, 0x8000, 0x8000, 0x8001}, 1),
                {L"g1a", L"g1b", L"工事", std::wstring(63, L'x'), L"o"})},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<uint8_t> written = WriteGroupSortFile(Groups(c.names));
        EXPECT_EQ(written, c.expected);
        PeskNode back;
        ASSERT_EQ(ReadGroupSortFile(c.expected.data(), c.expected.size(), &back), SORT_FILE_OK);
        auto want = c.names;
        want.resize(7);
        EXPECT_EQ(NamesOf(back), want);
    }
    EXPECT_EQ(WriteGroupSortFile(Groups({{}, {L"A"}})).size(), 364u);
}

TEST(SortInfoGroup, FullFileRoundTrips)
{
    std::vector<std::vector<std::wstring>> names(7);
    for (int g = 0; g < 7; ++g)
        for (int i = 0; i < (g < 6 ? 30 : 24); ++i) names[size_t(g)].push_back(L"名" + std::to_wstring(g) + L"_" + std::to_wstring(i));
    const std::vector<uint8_t> file = WriteGroupSortFile(Groups(names));
    ASSERT_EQ(file.size(), 26348u);
    PeskNode back;
    ASSERT_EQ(ReadGroupSortFile(file.data(), file.size(), &back), SORT_FILE_OK);
    EXPECT_EQ(NamesOf(back), names);
    EXPECT_EQ(WriteGroupSortFile(back), file);
}

TEST(SortInfoGroup, ReaderTakesWhatTheFormatAllows)
{
    PeskNode tree;
    // 236 bytes with 0x0300: empty groups.
    const std::vector<uint8_t> empty = Layout(Words({}, 0), {});
    ASSERT_EQ(ReadGroupSortFile(empty.data(), empty.size(), &tree), SORT_FILE_OK);
    EXPECT_EQ(NamesOf(tree), std::vector<std::vector<std::wstring>>(7));
    // A changed second header value is accepted: the check value does not cover the header.
    std::vector<uint8_t> noMark = Layout(Words({0x8001}, 0), {L"a"});
    noMark[2] = noMark[3] = 0;
    EXPECT_EQ(ReadGroupSortFile(noMark.data(), noMark.size(), &tree), SORT_FILE_OK);
    // 0x8005 and 0x0005 are five names each; an other-names word 2 takes two.
    const std::vector<std::wstring> twelve = {L"1", L"2", L"3", L"4", L"5", L"6", L"7", L"8", L"9", L"10", L"o1", L"o2"};
    std::vector<uint16_t> words = Words({0x8005, 0x0005}, 0);
    words[6] = 2;
    const std::vector<uint8_t> counted = Layout(words, twelve);
    ASSERT_EQ(ReadGroupSortFile(counted.data(), counted.size(), &tree), SORT_FILE_OK);
    const auto got = NamesOf(tree);
    EXPECT_EQ(got[0].size(), 5u);
    EXPECT_EQ(got[1].size(), 5u);
    EXPECT_EQ(got[6], (std::vector<std::wstring>{L"o1", L"o2"}));
}

TEST(SortInfoGroup, RefusesSizesHeadersAndCountsPastTheFile)
{
    const std::vector<uint8_t> good = Layout(Words({0x8002}, 0), {L"a", L"b"});
    std::vector<uint8_t> wrongHeader = good;
    wrongHeader[1] = 0x02;
    struct Case {
        const char *what;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"235 bytes", std::vector<uint8_t>(235, 0)},
        {"237 bytes", std::vector<uint8_t>(237, 0)},
        {"26,476 bytes", std::vector<uint8_t>(26476, 0)},
        {"the older generation's size", std::vector<uint8_t>(1897472, 0)},
        {"first value 0x0200", wrongHeader},
        // Group counts that take more names than the file holds (the names would come from
        // beyond it), more than a group may have, or other names past 24.
        {"count past the names held", Layout(Words({0x8003}, 0), {L"a", L"b"})},
        {"0x0FFF names", Layout(Words({0x8FFF}, 0), {L"a"})},
        {"31 names in a group", Layout(Words({0x801F}, 0), std::vector<std::wstring>(31, L"n"))},
        {"25 other names", Layout(TwentyFiveOthers(), std::vector<std::wstring>(25, L"o"))},
        {"a name without its terminator", Layout(Words({0x8001}, 0), {std::wstring(64, L'z')})},
    };
    for (const Case &c : cases) {
        PeskNode tree = Groups({{L"kept"}});
        EXPECT_EQ(ReadGroupSortFile(c.bytes.data(), c.bytes.size(), &tree), SORT_FILE_UNSUPPORTED) << c.what;
        EXPECT_EQ(tree.children.at(0).children.at(0).name, L"kept") << c.what;
    }
}

TEST(SortInfoGroup, CheckValueAndNamesAreTakenAsTheyStand)
{
    // A check value that does not add up is the camera's to test: one off, or the names or a
    // group word changed after it was made, the file opens as it is.
    const std::vector<uint8_t> good = Layout(Words({0x8002}, 0), {L"a", L"b"});
    std::vector<uint8_t> oneOff = good, renamed = good, unmarked = good;
    std::vector<uint8_t> zero = Layout(Words({0x8002}, 0), {L"a", L"b"}, false);
    ++oneOff[oneOff.size() - 4];
    renamed[232] = 'c';
    unmarked[169] = 0x00;  // 0x8002 read as 0x0002: the same two names, another sum
    for (const auto *bytes : {&oneOff, &unmarked, &zero}) {
        PeskNode tree;
        ASSERT_EQ(ReadGroupSortFile(bytes->data(), bytes->size(), &tree), SORT_FILE_OK);
        EXPECT_EQ(NamesOf(tree)[0], (std::vector<std::wstring>{L"a", L"b"}));
    }
    PeskNode tree;
    ASSERT_EQ(ReadGroupSortFile(renamed.data(), renamed.size(), &tree), SORT_FILE_OK);
    EXPECT_EQ(NamesOf(tree)[0], (std::vector<std::wstring>{L"c", L"b"}));
    EXPECT_EQ(WriteGroupSortFile(tree).size(), renamed.size());  // saved again with a right value

    // Names the editor would refuse are taken as the card holds them, and written back the same.
    for (const wchar_t *name : {L"a\\b", L"x/y", L"C:", L"*", L"?", L"\"", L"<", L">", L"|", L"", L" ", L"　　"}) {
        const std::vector<uint8_t> file = WriteGroupSortFile(Groups({{L"良い"}, {}, {name}}));
        PeskNode read;
        ASSERT_EQ(ReadGroupSortFile(file.data(), file.size(), &read), SORT_FILE_OK) << testing::PrintToString(std::wstring(name));
        EXPECT_EQ(NamesOf(read)[2], std::vector<std::wstring>{name});
        EXPECT_EQ(WriteGroupSortFile(read), file);
    }
    // Spaces inside and at the ends stay too.
    const std::vector<std::wstring> kept = {L"工事 1", L" 端 ", L"ａｂｃ", L"ﾃﾞｼﾞ"};
    const std::vector<uint8_t> file = WriteGroupSortFile(Groups({{}, kept}));
    ASSERT_EQ(ReadGroupSortFile(file.data(), file.size(), &tree), SORT_FILE_OK);
    EXPECT_EQ(NamesOf(tree)[1], kept);
}

TEST(SortInfoGroup, DamagedFilesAreRefusedOrReadWithinTheFile)
{
    const std::vector<uint8_t> original =
        Layout(Words({0x8002, 0x8000, 0x8001, 0x8000, 0x8000, 0x8000}, 2), {L"A", L"B", L"工事", L"o1", L"o2"});
    damage_run::Options opt;
    opt.format = "newer sorting file";
    opt.mutations = 400;
    const auto figures = damage_run::RunDamage(opt, original, [](const std::vector<uint8_t> &bytes) {
        PeskNode tree;
        if (ReadGroupSortFile(bytes.data(), bytes.size(), &tree) != SORT_FILE_OK) return damage_run::Outcome::Refused;
        size_t names = 0;
        for (size_t g = 0; g < tree.children.size(); ++g) {
            EXPECT_LE(tree.children[g].children.size(), g < 6 ? 30u : 24u);
            names += tree.children[g].children.size();
            for (const PeskNode &n : tree.children[g].children) EXPECT_LE(n.name.size(), 63u);
        }
        EXPECT_LE(232 + 128 * names + 4, bytes.size());  // never more names than the file holds
        // What was read is saved again within the file's bounds.
        EXPECT_LE(WriteGroupSortFile(tree).size(), bytes.size());
        return damage_run::Outcome::Accepted;
    });
    EXPECT_GT(figures.refused, 0);
}

} // namespace
