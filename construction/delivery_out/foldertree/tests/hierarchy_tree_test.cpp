// Plan flag 4: the tree of the construction hierarchy, its faults and its medium selection.
#include "construction/delivery_out/foldertree/tests/tree_fixture.h"

using Listing = std::vector<std::wstring>;

// Runs the same hierarchy under both naming choices. Folders are made for every item, so the last
// one appears although it has no photo.
TEST_F(TreeTest, HierarchyNestsTheItemsAndTheRootTakesTheConstructionName)
{
    // Each item is its ID, its parent's ID and its name. Parent 0 marks the root, whose stored
    // name ROOT gives way to the construction name.
    MakeHierarchy({{1, 0, L"ROOT"}, {2, 1, L"建築"}, {3, 2, L"外壁"}, {4, 1, L"設備"}});
    AddPhoto(1, Source(L"IMG_0001.jpg"), 3, L"1");
    testing_util::WriteBytes(album / L"IMG_0001.txt", testing_util::Utf16Bytes(L"外壁\n東面"));
    // A TIFF keeps its own extension; under its own name (naming 2) the name stays.
    AddPhoto(2, Source(L"scan.tif", std::string("II*\0tiff", 8)), 2, L"1");
    AddPhoto(3, Source(L"other.jpg"), 2, L"2"); // the next medium's
    AddDrawing(1, 1, Source(L"plan.tif"));      // this edition delivers no drawings

    EXPECT_EQ(KCreateDirectoryFileCopy(out.path.c_str(), 1, 1, L"庁舎改修", 4), 1);
    EXPECT_EQ(Tree(), (Listing{L"庁舎改修\\", L"庁舎改修\\建築\\", L"庁舎改修\\建築\\P0000002.TIF", L"庁舎改修\\建築\\外壁\\",
                            L"庁舎改修\\建築\\外壁\\P0000001.JPG", L"庁舎改修\\建築\\外壁\\P0000001.txt",
                            L"庁舎改修\\設備\\"}));
    // The whole content is compared, including the zero byte, to show that a TIFF is copied
    // unchanged.
    EXPECT_EQ(OutBytes(L"庁舎改修\\建築\\P0000002.TIF"), std::string("II*\0tiff", 8));
    // The memo arrives as Shift_JIS text with CR LF.
    EXPECT_EQ(OutBytes(L"庁舎改修\\建築\\外壁\\P0000001.txt"), "\x8A\x4F\x95\xC7\r\n\x93\x8C\x96\xCA");

    // The root can take the construction name only while no folder of that name exists, so the
    // first tree has to go before the second run.
    testing_util::RemoveTree(out / L"庁舎改修");
    EXPECT_EQ(KCreateDirectoryFileCopy(out.path.c_str(), 1, 2, L"庁舎改修", 4), 1);
    EXPECT_EQ(Tree(), (Listing{L"庁舎改修\\", L"庁舎改修\\建築\\", L"庁舎改修\\建築\\scan.TIF", L"庁舎改修\\建築\\外壁\\",
                            L"庁舎改修\\建築\\外壁\\IMG_0001.JPG", L"庁舎改修\\建築\\外壁\\IMG_0001.txt",
                            L"庁舎改修\\設備\\"}));
}

TEST_F(TreeTest, BrokenHierarchiesAreReportedAndEverySoundItemIsStillDelivered)
{
    // 2 hangs below 7, which comes later in ID order; 5 and 6 are each other's parents; 8 names a
    // missing parent; 9 and 10 have names that would leave their folder; 11 has characters no
    // folder name may hold.
    MakeHierarchy({{1, 0, L"ROOT"},
                   {2, 7, L"外構"},
                   {5, 6, L"輪A"},
                   {6, 5, L"輪B"},
                   {7, 1, L"工事"},
                   {8, 99, L"孤立"},
                   {9, 1, L".."},
                   {10, 1, L" . "},
                   {11, 1, L"a\\b:c?"}});
    // Photo i + 1 belongs to items[i]: photo 1 to item 2, photo 7 to item 11. Those two are the
    // only ones that can arrive.
    const int items[] = {2, 5, 6, 8, 9, 10, 11};
    for (int i = 0; i < 7; ++i) AddPhoto(i + 1, Source(L"p" + std::to_wstring(i) + L".jpg"), items[i], L"1");

    // Faulty items make the result 0 but do not stop the run. Item 2 still lands below item 7, so
    // parents are resolved whatever their ID order, and the loop of 5 and 6 must not hang the
    // call.
    EXPECT_EQ(KCreateDirectoryFileCopy(out.path.c_str(), 1, 1, L"改修", 4), 0);
    EXPECT_EQ(Tree(), (Listing{L"改修\\", L"改修\\a_b_c_\\", L"改修\\a_b_c_\\P0000007.JPG", L"改修\\工事\\",
                            L"改修\\工事\\外構\\", L"改修\\工事\\外構\\P0000001.JPG"}));
}

// A hierarchy without items counts as success even though a photo is waiting, and not even the
// construction folder is made.
TEST_F(TreeTest, EmptyHierarchyWritesNothing)
{
    MakeHierarchy({});
    AddPhoto(1, Source(L"a.jpg"), 1, L"1");
    EXPECT_EQ(KCreateDirectoryFileCopy(out.path.c_str(), 1, 1, L"改修", 4), 1);
    EXPECT_TRUE(Tree().empty());
}

// The first run's folder already holds the construction name, so the second tree stays under ROOT.
// The result 0 reports this, and the first tree is neither merged into nor replaced.
TEST_F(TreeTest, SecondRunIntoTheSameFolderKeepsTheRootNameAndSaysSo)
{
    MakeHierarchy({{1, 0, L"ROOT"}, {2, 1, L"建築"}});
    AddPhoto(1, Source(L"a.jpg"), 2, L"1");
    EXPECT_EQ(KCreateDirectoryFileCopy(out.path.c_str(), 1, 1, L"改修", 4), 1);
    EXPECT_EQ(KCreateDirectoryFileCopy(out.path.c_str(), 1, 1, L"改修", 4), 0);
    EXPECT_EQ(Tree(), (Listing{L"ROOT\\", L"ROOT\\建築\\", L"ROOT\\建築\\P0000001.JPG", L"改修\\", L"改修\\建築\\",
                            L"改修\\建築\\P0000001.JPG"}));
}

// Covers two failures: a missing photo file, after which the folders still stand, and a missing
// hierarchy database, which ends in an error box.
TEST_F(TreeTest, MissingSourceOrDatabaseIsAFailure)
{
    MakeHierarchy({{1, 0, L"ROOT"}});
    AddPhoto(1, album / L"gone.jpg", 1, L"1");
    EXPECT_EQ(KCreateDirectoryFileCopy(out.path.c_str(), 1, 1, L"改修", 4), 0);
    EXPECT_EQ(Tree(), (Listing{L"改修\\"}));

    DeleteFileW(TreeTempFile(L"ZEVEZEDARAZ.MDB").c_str());
    // Must exist before the call, because an error box holds up the calling thread until it is
    // closed.
    TreeErrorBoxCloser boxes;
    EXPECT_EQ(KCreateDirectoryFileCopy(out.path.c_str(), 1, 1, L"改修", 4), 0);
    EXPECT_GE(boxes.Seen(), 1);
}

// A folder whose path grows too long is passed over together with its photo, while its short
// neighbour is still delivered.
TEST_F(TreeTest, PathsThatDoNotFitArePassedOverAndReported)
{
    // Below the output folder the photo's path would need 4 + 240 + 13 = 257 characters, which
    // leaves almost nothing of the usual Windows limit of 260 for the output folder itself.
    std::wstring longName(240, L'長');
    MakeHierarchy({{1, 0, L"ROOT"}, {2, 1, longName.c_str()}, {3, 1, L"短"}});
    AddPhoto(1, Source(L"a.jpg"), 2, L"1");
    AddPhoto(2, Source(L"b.jpg"), 3, L"1");
    EXPECT_EQ(KCreateDirectoryFileCopy(out.path.c_str(), 1, 1, L"改修", 4), 0);
    EXPECT_EQ(Tree(), (Listing{L"改修\\", L"改修\\短\\", L"改修\\短\\P0000002.JPG"}));
}
