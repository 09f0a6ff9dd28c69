// Numbered names for a destination that is taken.
#include "construction/delivery_out/foldertree/tests/tree_fixture.h"
#include "construction/delivery_out/foldertree/tree_internal.h"

TEST(TreeUniquePath, FirstFreeNumberBeforeTheLastExtension)
{
    testing_util::ScratchDir dir{L"tree_unique"};
    CreateDirectoryW((dir / L"a.b").c_str(), nullptr);
    for (const wchar_t *taken : {L"P0000001.JPG", L"P0000001(1).JPG", L"memo", L"x.tar.gz", L"a.b\\file"})
        testing_util::WriteString(dir / taken, "x");
    CreateDirectoryW((dir / L"dir(1).JPG").c_str(), nullptr); // a folder takes a name too
    // Each expected name follows from the files made above: two P0000001 names are taken, so the
    // first free number is 2. dir.JPG itself does not exist, yet it still gets a number, because
    // MakeUniqueFilePath never tests the path it is given.
    const struct { const wchar_t *path, *expected; } cases[] = {
        {L"P0000001.JPG", L"P0000001(2).JPG"},
        {L"memo", L"memo(1)"},
        {L"x.tar.gz", L"x.tar(1).gz"},
        {L"a.b\\file", L"a.b\\file(1)"},
        {L"dir.JPG", L"dir(2).JPG"},
    };
    for (const auto &c : cases) {
        wchar_t buf[MAX_PATH];
        wcscpy(buf, (dir / c.path).c_str());
        ASSERT_TRUE(MakeUniqueFilePath(buf)) << c.path;
        EXPECT_EQ(std::wstring(buf), dir / c.expected);
    }
    // No numbered name fits the path buffer.
    std::wstring full = dir.path + L"\\" + std::wstring(MAX_PATH - dir.path.size() - 6, L'n') + L".J";
    // The path is MAX_PATH - 3 units long, 257 of 260, and fits the buffer with its terminator.
    // Adding "(1)" makes 260 and leaves no room for one.
    wchar_t buf[MAX_PATH];
    wcscpy(buf, full.c_str());
    EXPECT_FALSE(MakeUniqueFilePath(buf));
    EXPECT_EQ(std::wstring(buf), full);
}
