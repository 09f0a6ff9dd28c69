#include "main/startup/paths.h"
#include "main/startup/globals.h"
#include "main/startup/tests/test_util.h"
#include "main/storage/abm_wnd.h"
#include <gtest/gtest.h>

namespace {

struct PathsTest : ::testing::Test {
    GLOBAL_DATA saved = g;
    // Outside the system temporary folder, so that only g.szTempDir can match.
    std::wstring base = L"C:\\orvst_paths";
    void SetUp() override
    {
        RemoveTree(base);
        CreateDirectoryW(base.c_str(), nullptr);
        for (const wchar_t *d : {L"\\TempDir", L"\\TempDir2", L"\\data", L"\\data1"})
            CreateDirectoryW((base + d).c_str(), nullptr);
        for (const wchar_t *f : {L"\\TempDir\\a.jpg", L"\\TempDir2\\b.jpg", L"\\data\\c.jpg", L"\\data1\\d.jpg"})
            WriteBytes(base + f, "x", 1);
        wcscpy(g.szTempDir, (base + L"\\TempDir").c_str());
        wcscpy(g.bks.szDataDir, (base + L"\\data").c_str());
        g.bViewer = 0;
    }
    void TearDown() override
    {
        g = saved;
        RemoveTree(base);
    }
};

} // namespace

TEST_F(PathsTest, FolderTestsCompareWholePathComponents)
{
    wchar_t sysTemp[MAX_PATH];
    GetTempPathW(MAX_PATH, sysTemp);
    std::wstring inSysTemp = MakeTestDir(L"systemp") + L"\\e.jpg";
    WriteBytes(inSysTemp, "x", 1);
    struct {
        std::wstring path;
        int inTemp, inSysTemp, inData, inWork;
    } cases[] = {
        {base + L"\\TempDir\\a.jpg", 1, 0, 0, 0},
        {base + L"\\TEMPDIR\\A.JPG", 1, 0, 0, 0},
        {base + L"\\TempDir", 1, 0, 0, 0},
        {base + L"\\TempDir2\\b.jpg", 0, 0, 0, 0},  // a sibling that merely begins with the name
        {base + L"\\TempDir\\missing.jpg", 0, 0, 0, 0},
        {base + L"\\data\\c.jpg", 0, 0, 1, 1},
        {base + L"\\data", 0, 0, 1, 1},
        {base + L"\\data1\\d.jpg", 0, 0, 0, 0},
        {base + L"\\data\\..\\TempDir\\a.jpg", 1, 0, 0, 0},  // climbs out of the data folder
        {base + L"\\data\\.\\c.jpg", 0, 0, 1, 1},
        {base + L"\\data\\\\c.jpg", 0, 0, 1, 1},
        {base + L"\\data/c.jpg", 0, 0, 1, 1},
        {L"Z:\\nowhere\\x.jpg", 0, 0, 0, 0},
        {inSysTemp, 1, 1, 0, 1},
        {L"", 0, 0, 0, 0},
    };
    for (auto &c : cases) {
        EXPECT_EQ(IsInTempFolder(c.path.c_str()), c.inTemp) << c.path;
        EXPECT_EQ(IsInSystemTempFolder(c.path.c_str()), c.inSysTemp) << c.path;
        EXPECT_EQ(IsInBksDataDir(c.path.c_str()), c.inData) << c.path;
        EXPECT_EQ(IsInWorkFolder(c.path.c_str()), c.inWork) << c.path;
    }
    EXPECT_EQ(IsPathInFolder((base + L"\\data\\c.jpg").c_str(), L"C:\\"), 1);
}

TEST_F(PathsTest, CreateDirDoesNothingInViewerMode)
{
    std::wstring dir = base + L"\\new";
    g.bViewer = 1;
    EXPECT_EQ(CreateDir(dir.c_str()), 1);
    EXPECT_FALSE(FileExists(dir));
    g.bViewer = 0;
    EXPECT_EQ(CreateDir(dir.c_str()), 1);
    EXPECT_TRUE(FileExists(dir));
    EXPECT_EQ(CreateDir(dir.c_str()), 0);  // exists already
}

TEST_F(PathsTest, DeleteTempWorkFilesRemovesOnlyTmEntries)
{
    std::wstring t = g.szTempDir;
    for (const wchar_t *f : {L"\\a.tmp", L"\\b.tm1", L"\\ro.tmp", L"\\keep.txt", L"\\tmp.jpg"}) WriteBytes(t + f, "x", 1);
    SetFileAttributesW((t + L"\\ro.tmp").c_str(), FILE_ATTRIBUTE_READONLY);
    CreateDirectoryW((t + L"\\work.tmp").c_str(), nullptr);
    WriteBytes(t + L"\\work.tmp\\inner.jpg", "x", 1);
    DeleteTempWorkFiles();
    for (const wchar_t *gone : {L"\\a.tmp", L"\\b.tm1", L"\\ro.tmp", L"\\work.tmp\\inner.jpg"}) EXPECT_FALSE(FileExists(t + gone)) << gone;
    // A work folder is emptied, not removed.
    EXPECT_EQ(GetFileAttributesW((t + L"\\work.tmp").c_str()) & FILE_ATTRIBUTE_DIRECTORY, (DWORD)FILE_ATTRIBUTE_DIRECTORY);
    for (const wchar_t *kept : {L"\\keep.txt", L"\\tmp.jpg", L"\\a.jpg"}) EXPECT_TRUE(FileExists(t + kept)) << kept;
}

TEST(PathHelpers, GuidStringsAreThirtyTwoUpperHexDigits)
{
    wchar_t a[40], b[40];
    CreateGuidString(a);
    CreateGuidString(b);
    EXPECT_EQ(wcslen(a), 32u);
    EXPECT_EQ(wcsspn(a, L"0123456789ABCDEF"), 32u);
    EXPECT_STRNE(a, b);
}

TEST(PathHelpers, FittingFontSizeStopsAtTheFirstHeightThatDoesNotFit)
{
    HDC dc = CreateCompatibleDC(nullptr);
    LOGFONTW lf = {};
    wcscpy(lf.lfFaceName, L"IPAGothic");
    EXPECT_EQ(GetFittingFontSize(dc, L"本棚", &lf, SIZE{0, 0}), 2);
    EXPECT_EQ(lf.lfHeight, 1);

    SIZE box = {200, 40};
    int stop = GetFittingFontSize(dc, L"本棚アルバム", &lf, box);
    ASSERT_GT(lf.lfHeight, 5);
    EXPECT_EQ(stop, lf.lfHeight + 2);
    auto extent = [&](int h) {
        LOGFONTW l = lf;
        l.lfHeight = h;
        HFONT f = CreateFontIndirectW(&l);
        HGDIOBJ old = SelectObject(dc, f);
        SIZE sz;
        GetTextExtentPoint32W(dc, L"本棚アルバム", 6, &sz);
        SelectObject(dc, old);
        DeleteObject(f);
        return sz;
    };
    SIZE fits = extent(lf.lfHeight), over = extent(lf.lfHeight + 1);
    EXPECT_TRUE(fits.cx < box.cx && fits.cy < box.cy);
    EXPECT_TRUE(over.cx >= box.cx || over.cy >= box.cy);
    DeleteDC(dc);
}

TEST(PathHelpers, ExcludedExtensions)
{
    struct {
        const wchar_t *ext;
        int excluded;
    } cases[] = {{L"jpg", 0}, {L"Txt", 1}, {L"EXE", 1}, {L"bks", 1}, {L"gid", 1}, {L"8bf", 1},
                 {L"", 0}, {nullptr, 0}, {L"tx", 0}, {L"txtx", 0}, {L"png", 0}};
    for (auto &c : cases) EXPECT_EQ(IsExcludedFileExtension(c.ext), c.excluded) << (c.ext ? c.ext : L"(null)");
}

TEST(PathHelpers, FindAbmByHwndLooksThroughTheAlbumArray)
{
    GLOBAL_DATA saved = g;
    ABM_WND albums[3] = {};
    albums[0].hWnd = HWND(0x100);
    albums[2].hWnd = HWND(0x300);
    g.lpAbm = albums;
    g.nAbm = 3;
    EXPECT_EQ(FindAbmByHwnd(HWND(0x300)), &albums[2]);
    EXPECT_EQ(FindAbmByHwnd(HWND(0x100)), &albums[0]);
    EXPECT_EQ(FindAbmByHwnd(HWND(0x200)), nullptr);
    EXPECT_EQ(FindAbmByHwnd(nullptr), nullptr);  // closed albums have no window
    g.nAbm = 0;
    EXPECT_EQ(FindAbmByHwnd(HWND(0x100)), nullptr);
    g = saved;
}
