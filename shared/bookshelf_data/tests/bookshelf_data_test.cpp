// The shared readers of the main program's stored data.
#include "shared/bookshelf_data/bookshelf_data.h"
#include "platform/Corvell/corvell.h"
#include "shared/le_bytes.h"
#include "shared/testing/scratch.h"
#include <gtest/gtest.h>

using namespace bksdata;

// Checks the folder-name rules, the choice of the data folder and the settings read from real
// profile files in scratch folders. The name test goes from text to number and back; the other two
// first ask for a setting that is absent, then write it and ask again, so their steps depend on
// the order. The limit of 255 makes 254 the highest number accepted.
TEST(BookshelfData, FolderNamesAndTheirNumbers)
{
    EXPECT_EQ(BookshelfFolderName(0), L"data");
    EXPECT_EQ(BookshelfFolderName(12), L"data12");
    struct {
        const wchar_t *name;
        int number;
    } cases[] = {{L"data", 0},   {L"DATA3", 3},     {L"data12", 12}, {L"data0", -1},  {L"data07", -1},
                 {L"data7x", -1}, {L"data~1", -1},  {L"dat", -1},    {L"data255", -1}, {L"data254", 254},
                 {L"temp1", -1},  {L"data123456", -1}};
    for (const auto &c : cases) EXPECT_EQ(BookshelfNumberOfName(c.name, 255), c.number) << c.name;
    for (int n : {0, 1, 9, 10, 254}) EXPECT_EQ(BookshelfNumberOfName(BookshelfFolderName(n), 255), n);
}

TEST(BookshelfData, DataFolderAndBookshelfRoot)
{
    testing_util::ScratchDir program(L"bksdata_prog");
    // Starts as true, so on a system without per-user folders the function has to write false for
    // the check to pass.
    bool perUser = true;
    // No "Profile.dat" in the program folder: the per-user folder where the system has them.
    std::wstring chosen = ChooseDataFolder(program.path + L"\\", &perUser);
    EXPECT_EQ(perUser, IsWin2KorXP() != 0);
    if (perUser) {
        wchar_t dir[MAX_PATH] = L"";
        ASSERT_TRUE(GetMyDataDir(program.path.c_str(), dir));
        EXPECT_EQ(chosen, dir);
    }
    WritePrivateProfileStringW(L"common", L"Checked", L"1", (program / L"Profile.dat").c_str());
    // The earlier call passed a trailing backslash; this one compares the result with the bare
    // path, the form in which the program folder is returned.
    EXPECT_EQ(ChooseDataFolder(program.path, &perUser), program.path);
    EXPECT_FALSE(perUser);

    // "Profile.dat" already exists here with [common] Checked, so this covers a missing key rather
    // than a missing file.
    EXPECT_EQ(BookshelfRootSetting(program.path), L"");
    WritePrivateProfileStringW(L"common", L"RootDir", L"D:\\棚", (program / L"Profile.dat").c_str());
    EXPECT_EQ(BookshelfRootSetting(program.path), L"D:\\棚");
    // A trailing backslash on the data folder must lead to the same profile.
    EXPECT_EQ(BookshelfRootSetting(program.path + L"\\"), L"D:\\棚");

    EXPECT_EQ(BookshelfAlbumFolderSetting(program.path), L"");
    WritePrivateProfileStringW(L"common", L"DataDir", L"E:\\写真", (program / L"BKSPROF.DAT").c_str());
    EXPECT_EQ(BookshelfAlbumFolderSetting(program.path), L"E:\\写真");
}

TEST(BookshelfData, PrinterOfTheAlbumPrintSettings)
{
    testing_util::ScratchDir dir(L"bksdata_prnt");
    const std::wstring profile = dir / L"BKSPROF.DAT";
    uint8_t block[kPrntAbmOptionSize];
    // A recognisable fill, so that a failed read which wrote into the block would show.
    memset(block, 0xAB, sizeof block);
    EXPECT_FALSE(ReadPrntAbmOption(profile.c_str(), block));
    EXPECT_EQ(block[0], 0xAB);  // untouched

    uint8_t stored[kPrntAbmOptionSize] = {};
    le::PutWStr(stored + kPrntAbmPrinterOffset, kPrntAbmPrinterChars, L"台帳用プリンタ");
    ASSERT_TRUE(WritePrivateProfileStructW(L"PrntAbm", L"Option", stored, UINT(sizeof stored), profile.c_str()));
    ASSERT_TRUE(ReadPrntAbmOption(profile.c_str(), block));
    EXPECT_EQ(PrntAbmPrinterName(block), L"台帳用プリンタ");

    // A name that fills the field to the block's end without a terminator is cut there.
    for (size_t i = 0; i < kPrntAbmPrinterChars; ++i) le::PutU16(block + kPrntAbmPrinterOffset + 2 * i, L'P');
    // All 466 units are "P" and the block ends there, so the length of the result shows that
    // reading stopped at the field's end.
    EXPECT_EQ(PrntAbmPrinterName(block), std::wstring(kPrntAbmPrinterChars, L'P'));

    // A block of another size is not this record.
    WritePrivateProfileStructW(L"PrntAbm", L"Option", stored, 100, profile.c_str());
    // The stored entry now holds 100 bytes instead of 1376, and the read must fail rather than
    // fill part of the block.
    EXPECT_FALSE(ReadPrntAbmOption(profile.c_str(), block));
}
