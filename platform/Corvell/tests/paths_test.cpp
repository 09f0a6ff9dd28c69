/*
 * Tests the path helpers, first on plain strings and then on real files inside a TestFolder. The
 * string tests run tables of input and expected result; the file tests create a file or folder,
 * ask the helper again and expect the answer to change. Results go into MAX_PATH buffers, several
 * of which are changed in place, so the input is copied afresh where a case needs the old value.
 */
#include "platform/Corvell/corvell.h"
#include "test_folder.h"
#include <gtest/gtest.h>
#include <string>

TEST(Paths, CatPathJoinsWithExactlyOneBackslash)
{
    struct { const wchar_t *path, *name, *want; } cases[] = {
        {L"C:\\a", L"b.txt", L"C:\\a\\b.txt"},
        {L"C:\\a\\", L"b.txt", L"C:\\a\\b.txt"},
        {L"C:\\a\\\\", L"\\b", L"C:\\a\\b"},
        {L"C:\\", L"b", L"C:\\b"},
        {L"C:\\a", L"sub\\c.jpg", L"C:\\a\\sub\\c.jpg"},
    };
    for (auto &k : cases) {
        wchar_t buf[MAX_PATH];
        wcscpy(buf, k.path);
        EXPECT_TRUE(CatPath(buf, k.name));
        EXPECT_STREQ(buf, k.want);
    }
    // Too long for MAX_PATH: refused and left unchanged.
    wchar_t buf[MAX_PATH];
    // 3 + 250 = 253 characters; a backslash and ten more make 264, beyond the 260 of MAX_PATH.
    std::wstring longPath = L"C:\\" + std::wstring(250, L'x');
    wcscpy(buf, longPath.c_str());
    EXPECT_FALSE(CatPath(buf, L"0123456789"));
    EXPECT_EQ(std::wstring(buf), longPath);
}

TEST(Paths, NameAndExtensionParts)
{
    // Only a dot after the last separator starts an extension, so a.dir\b has none, and of several
    // dots the last one counts. Both kinds of slash separate.
    struct { const wchar_t *path, *name, *ext; } cases[] = {
        {L"C:\\a\\b.txt", L"b.txt", L"txt"},
        {L"C:\\a.dir\\b", L"b", L""},
        {L"b.tar.gz", L"b.tar.gz", L"gz"},
        {L"C:\\a\\", L"", L""},
        {L"C:/x/y.JPG", L"y.JPG", L"JPG"},
    };
    for (auto &k : cases) {
        EXPECT_STREQ(GetFileName(k.path), k.name);
        EXPECT_STREQ(GetFileExtension(k.path), k.ext);
    }
    // The same buffer goes through all four changes: the new extension may come with or without
    // its dot, an empty one removes the dot too, and the dot in the folder name is never touched.
    wchar_t buf[MAX_PATH] = L"C:\\d.x\\album.exe";
    EXPECT_TRUE(ChangeFileExtension(buf, L"abm"));
    EXPECT_STREQ(buf, L"C:\\d.x\\album.abm");
    EXPECT_TRUE(ChangeFileExtension(buf, L".tmp"));
    EXPECT_STREQ(buf, L"C:\\d.x\\album.tmp");
    EXPECT_TRUE(ChangeFileExtension(buf, L""));
    EXPECT_STREQ(buf, L"C:\\d.x\\album");
    EXPECT_TRUE(ChangeFileExtension(buf, L"txt"));
    EXPECT_STREQ(buf, L"C:\\d.x\\album.txt");
}

TEST(Paths, ExistenceUniqueNamesAndTempNamesOnRealFiles)
{
    TestFolder dir;
    std::wstring f = dir / L"photo.jpg";
    EXPECT_EQ(CheckFileExistence(f.c_str()), 0);
    EXPECT_EQ(CheckFileExistence(dir.path.c_str()), 2);
    EXPECT_EQ(CheckFileExistence(L""), 0);

    wchar_t buf[MAX_PATH];
    wcscpy(buf, f.c_str());
    EXPECT_TRUE(GetUniqueFileName(buf));
    EXPECT_EQ(std::wstring(buf), f);  // nothing there yet: unchanged

    ASSERT_TRUE(WriteBytes(f, "a"));
    EXPECT_EQ(CheckFileExistence(f.c_str()), 1);
    EXPECT_TRUE(GetUniqueFileName(buf));
    EXPECT_EQ(std::wstring(buf), dir / L"photo(2).jpg");
    ASSERT_TRUE(WriteBytes(buf, "b"));
    // Starts from the original name again: with photo.jpg and photo(2).jpg taken, the next free
    // number is 3.
    wcscpy(buf, f.c_str());
    EXPECT_TRUE(GetUniqueFileName(buf));
    EXPECT_EQ(std::wstring(buf), dir / L"photo(3).jpg");

    // A folder counts as taken too, and a name without extension gets the number at its end.
    CreateDirectoryW((dir / L"data").c_str(), nullptr);
    wcscpy(buf, (dir / L"data").c_str());
    EXPECT_TRUE(GetUniqueFileName(buf));
    EXPECT_EQ(std::wstring(buf), dir / L"data(2)");

    wchar_t t1[MAX_PATH], t2[MAX_PATH];
    // The call only makes up a name and creates no file. Writing the file below is what takes the
    // name, so that the second call has to find another.
    ASSERT_TRUE(CreateTolvarTempFileName(dir.path.c_str(), t1));
    EXPECT_EQ(CheckFileExistence(t1), 0);
    EXPECT_TRUE(PathMatchSpecW(GetFileName(t1), L"tmp*.tmp"));
    EXPECT_EQ(std::wstring(t1).substr(0, dir.path.size() + 1), dir.path + L"\\");
    ASSERT_TRUE(WriteBytes(t1, ""));
    ASSERT_TRUE(CreateTolvarTempFileName(dir.path.c_str(), t2));
    EXPECT_STRNE(t1, t2);

    wchar_t tmp[MAX_PATH];
    DWORD n = MyGetTempPath(tmp);
    ASSERT_GT(n, 0u);
    EXPECT_EQ(tmp[n - 1], L'\\');
}

TEST(Paths, ShortAndLongFormsOfARealFile)
{
    TestFolder dir;
    std::wstring sub = dir / L"a long folder name";
    ASSERT_TRUE(CreateDirectoryW(sub.c_str(), nullptr));
    std::wstring f = sub + L"\\a long file name.jpeg";
    ASSERT_TRUE(WriteBytes(f, "x"));

    wchar_t shortForm[MAX_PATH], longForm[MAX_PATH];
    ASSERT_TRUE(GetShortPath(f.c_str(), shortForm));
    // Holds only on a volume that keeps short 8.3 names; elsewhere the blanks would remain.
    EXPECT_EQ(wcschr(GetFileName(shortForm), L' '), nullptr) << shortForm;
    EXPECT_EQ(CheckFileExistence(shortForm), 1);
    ASSERT_TRUE(GetLongPath(shortForm, longForm));
    // Compared without regard to case.
    EXPECT_EQ(CompareStringOrdinal(longForm, -1, f.c_str(), -1, TRUE), CSTR_EQUAL) << longForm;

    // A path that does not exist comes back as it was.
    std::wstring missing = dir / L"no such file.txt";
    ASSERT_TRUE(GetLongPath(missing.c_str(), longForm));
    EXPECT_EQ(std::wstring(longForm), missing);

    wchar_t cur[MAX_PATH], shortCur[MAX_PATH];
    // The current directory belongs to the whole process, so it is put back for whatever runs
    // later.
    GetCurrentDirectoryW(MAX_PATH, cur);
    SetCurrentDirectoryW(sub.c_str());
    EXPECT_TRUE(GetCurrentDirectoryShortPath(shortCur));
    EXPECT_EQ(wcschr(shortCur, L' '), nullptr) << shortCur;
    SetCurrentDirectoryW(cur);
}
