/*
 * Checks path lists, deletion and sound companions on real files, then the fitting, framing and
 * line-breaking helpers on memory DCs. A collected list is one memory block of fixed-size path
 * entries: it is sorted in place, copied out for comparison and released with FreePtr.
 */
#include "platform/Corvell/corvell.h"
#include "test_folder.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Reads the block as n consecutive arrays of MAX_PATH characters. The strings are copies, so they
// outlive the block.
std::vector<std::wstring> Entries(void *list, int n)
{
    auto *e = static_cast<wchar_t(*)[MAX_PATH]>(list);
    return std::vector<std::wstring>(e, e + n);
}

} // namespace

TEST(FileLists, CollectDirectOrDeepSortAndSetAttributes)
{
    TestFolder dir;
    CreateDirectoryW((dir / L"Sub").c_str(), nullptr);
    ASSERT_TRUE(WriteBytes(dir / L"b.jpg", "b"));
    ASSERT_TRUE(WriteBytes(dir / L"A.jpg", "a"));
    ASSERT_TRUE(WriteBytes(dir / L"Sub\\c.jpg", "c"));

    int n = -1;
    void *list = CollectFilePathUnderDir(dir.path.c_str(), 0, 0, &n);
    ASSERT_EQ(n, 2);
    // Sorted first, so the comparison does not depend on the order in which the file system lists
    // names.
    SortPathList(list, n);
    EXPECT_EQ(Entries(list, n), (std::vector<std::wstring>{dir / L"A.jpg", dir / L"b.jpg"}));
    FreePtr(&list);

    list = CollectFilePathUnderDir(dir.path.c_str(), 0, 1, &n);
    ASSERT_EQ(n, 3);
    SortPathList(list, n);
    // The order ignores case: by plain character codes the capital S of Sub would come before
    // b.jpg.
    EXPECT_EQ(Entries(list, n), (std::vector<std::wstring>{dir / L"A.jpg", dir / L"b.jpg", dir / L"Sub\\c.jpg"}));
    FreePtr(&list);

    // With the trailing backslash the entries must still equal the paths built without it, so no
    // doubled separator may appear.
    list = CollectFilePathUnderDir((dir.path + L"\\").c_str(), 1, 1, &n);
    ASSERT_EQ(n, 4);  // the folder itself is listed too, before what it holds
    auto all = Entries(list, n);
    auto sub = std::find(all.begin(), all.end(), dir / L"Sub");
    ASSERT_NE(sub, all.end());
    EXPECT_LT(sub - all.begin(), std::find(all.begin(), all.end(), dir / L"Sub\\c.jpg") - all.begin());
    FreePtr(&list);

    EXPECT_EQ(CollectFilePathUnderDir((dir / L"none").c_str(), 0, 1, &n), nullptr);
    EXPECT_EQ(n, 0);

    SetFileAttributesW((dir / L"Sub\\c.jpg").c_str(), FILE_ATTRIBUTE_READONLY);
    EXPECT_TRUE(SetAllFileAttributesUnderDir(dir.path.c_str(), FILE_ATTRIBUTE_NORMAL));
    // A missing file would fail here too, since its error value has every attribute bit set.
    EXPECT_FALSE(GetFileAttributesW((dir / L"Sub\\c.jpg").c_str()) & FILE_ATTRIBUTE_READONLY);
}

TEST(FileLists, DeleteSoundCompanionsAndMedia)
{
    TestFolder dir;
    std::wstring pic = dir / L"IMG_0001.JPG";
    ASSERT_TRUE(WriteBytes(pic, "p"));
    wchar_t sound[MAX_PATH] = L"unchanged";
    EXPECT_FALSE(FindSoundFile(pic.c_str(), sound));
    EXPECT_STREQ(sound, L"unchanged");
    ASSERT_TRUE(WriteBytes(dir / L"IMG_0001.mp3", "s"));
    ASSERT_TRUE(FindSoundFile(pic.c_str(), sound));
    // Compared without regard to case, so an extension found in capitals would pass as well.
    EXPECT_EQ(CompareStringOrdinal(sound, -1, (dir / L"IMG_0001.mp3").c_str(), -1, TRUE), CSTR_EQUAL);

    // Extensions count with or without the dot and in capitals or small letters.
    struct { const wchar_t *ext; BOOL sound; } exts[] = {{L"WAV", TRUE}, {L".mp3", TRUE}, {L"jpg", FALSE}, {L"", FALSE}};
    for (auto &k : exts) EXPECT_EQ(IsSoundExtension(k.ext), k.sound) << k.ext;

    // DeleteFileW refuses a read-only file, so MyDeleteFile has to deal with the attribute itself.
    SetFileAttributesW(sound, FILE_ATTRIBUTE_READONLY);
    EXPECT_TRUE(MyDeleteFile(sound, 0));
    EXPECT_EQ(CheckFileExistence(sound), 0);
    EXPECT_TRUE(MyDeleteFile(sound, 0));  // already gone
    EXPECT_TRUE(MyDeleteFile(pic.c_str(), 1));
    EXPECT_EQ(CheckFileExistence(pic.c_str()), 0);
    EXPECT_FALSE(MyDeleteFile(dir.path.c_str(), 0));  // a folder is not a file

    EXPECT_NE(GetMediaId2(dir.path.c_str()), 0u);
    EXPECT_EQ(GetMediaId2(L"\\\\server\\share"), 0u);
    EXPECT_FALSE(IsThisFileOnMOdisk(pic.c_str()));
}

TEST(Geometry, JustifyKeepsProportions)
{
    // The smaller of the two scales decides: 640 x 480 in 1280 x 720 could grow by 2 or by 1.5, so
    // it becomes 960 x 720. For 1000 x 1 in 10 x 10 the height would be 0.01 and is raised to 1.
    struct { int w, h, cx, cy, mode, fw, fh; } cases[] = {
        {640, 480, 1280, 720, 1, 960, 720},  // enlarged to the height
        {640, 480, 320, 480, 1, 320, 240},   // shrunk to the width
        {640, 480, 1280, 720, 0, 640, 480},  // mode 0 does not enlarge
        {640, 480, 320, 480, 0, 320, 240},
        {1000, 1, 10, 10, 1, 10, 1},         // never below one pixel
    };
    for (auto &k : cases) {
        // The rectangle is both input and output; as it starts at 0, 0, its right and bottom are
        // the fitted size.
        RECT r = {0, 0, k.w, k.h};
        EXPECT_TRUE(GetJustifyedRect(&r, k.cx, k.cy, k.mode));
        EXPECT_EQ(r.right, k.fw) << k.w << "x" << k.h << " in " << k.cx << "x" << k.cy;
        EXPECT_EQ(r.bottom, k.fh);
    }
    RECT empty = {0, 0, 0, 10};
    // Without a width there is no proportion to keep, so the call reports failure.
    EXPECT_FALSE(GetJustifyedRect(&empty, 50, 40, 1));
}

TEST(Geometry, DrawWakuPaintsOnlyTheEdge)
{
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    // Made from the screen DC, because a new memory DC holds a monochrome bitmap and one
    // compatible with it would lose the red.
    HBITMAP bmp = CreateCompatibleBitmap(screen, 20, 20);
    ReleaseDC(nullptr, screen);
    HGDIOBJ old = SelectObject(dc, bmp);
    RECT all = {0, 0, 20, 20};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    // Right and bottom are exclusive: a frame 2 thick covers columns 2, 3, 16 and 17, so 4 is
    // already inside and 18 outside.
    DrawWaku(dc, 2, 2, 18, 18, 2, RGB(255, 0, 0));
    EXPECT_EQ(GetPixel(dc, 2, 2), RGB(255, 0, 0));
    EXPECT_EQ(GetPixel(dc, 3, 10), RGB(255, 0, 0));
    EXPECT_EQ(GetPixel(dc, 17, 17), RGB(255, 0, 0));
    EXPECT_EQ(GetPixel(dc, 4, 4), RGB(255, 255, 255));  // inside the frame
    EXPECT_EQ(GetPixel(dc, 1, 1), RGB(255, 255, 255));  // outside it
    EXPECT_EQ(GetPixel(dc, 18, 18), RGB(255, 255, 255));
    SelectObject(dc, old);
    DeleteObject(bmp);
    DeleteDC(dc);
}

TEST(Geometry, TextArrayBreaksAtLineEndsAndWidth)
{
    HDC dc = CreateCompatibleDC(nullptr);
    LOGFONTW lf;
    GetDefFont(&lf, -12);
    HFONT font = CreateFontIndirectW(&lf);
    HGDIOBJ old = SelectObject(dc, font);
    SIZE one;
    // Widths below are multiples of this measured character, so the breaks hold for whichever font
    // is found.
    GetTextExtentPoint32W(dc, L"写", 1, &one);

    const wchar_t *text = L"写真写真写真\r\n\r\nab\nc";
    // Room for the worst case, each character on its own line with its own terminator, plus one.
    std::vector<wchar_t> buf(2 * wcslen(text) + 1);
    wchar_t *lines[16];
    int n = 0;
    // Four characters fit, so the first six split into 4 and 2. The blank line is kept as an empty
    // string, and a lone \n breaks like \r\n.
    ASSERT_TRUE(GetTextArray(dc, one.cx * 4, text, lines, &n, 16, buf.data()));
    ASSERT_EQ(n, 5);
    EXPECT_STREQ(lines[0], L"写真写真");
    EXPECT_STREQ(lines[1], L"写真");
    EXPECT_STREQ(lines[2], L"");
    EXPECT_STREQ(lines[3], L"ab");
    EXPECT_STREQ(lines[4], L"c");

    ASSERT_TRUE(GetTextArray(dc, one.cx * 4, text, lines, &n, 2, buf.data()));
    EXPECT_EQ(n, 2);  // at most the maximum
    ASSERT_TRUE(GetTextArray(dc, 1, L"写真", lines, &n, 16, buf.data()));
    EXPECT_EQ(n, 2);  // narrower than one character: one character per line
    // The font must leave the DC before it can be deleted.
    SelectObject(dc, old);
    DeleteObject(font);
    DeleteDC(dc);
}
