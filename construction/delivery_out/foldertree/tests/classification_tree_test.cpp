// Plan flag 31: the classification tree with the drawings beside their photos.
#include "construction/delivery_out/foldertree/tests/tree_fixture.h"

using Listing = std::vector<std::wstring>;

namespace {

// Bytes of a real JPEG picture. Drawings of this kind are converted to bitmaps, so they need
// content that can be decoded, unlike photos that are merely copied.
std::string Jpeg()
{
    return testing_util::ReadString(TreeWinPath(ORV_SOURCE_DIR) + L"\\platform\\Corvell\\tests\\two_halves.jpg");
}

} // namespace

// Covers how many class levels become folders, and how drawings share the photo's base name. An
// empty lower level adds no folder, while an empty major class puts the photo directly into the
// construction folder.
TEST_F(TreeTest, ClassificationLevelsMakeFoldersAndDrawingsLieBesideTheirPhoto)
{
    AddPhoto(1, Source(L"loose.jpg"), 0);                      // no classification
    AddPhoto(2, Source(L"work.jpg"), 0);
    AddClass(2, L"工事", L"施工状況", L"");
    AddPhoto(3, Source(L"nomajor.jpg"), 0);
    AddClass(3, L"", L"施工状況", L"外壁");                  // no major class: construction folder
    AddPhoto(5, Source(L"five.jpg"), 0);
    AddClass(5, L"工事", L"完成", L"塗装");
    // Names are given in drawing order: plan.jpg takes P0000005.BMP, sec.tif takes P0000005.TIF,
    // elev.JPEG finds the .BMP name in use and becomes P0000005(1).BMP, and note.pdf follows as
    // P0000005(2).BMP.
    AddDrawing(5, 1, Source(L"plan.jpg", Jpeg()));
    // The explicit length 7 keeps the zero byte inside the data; a plain literal would end at it.
    AddDrawing(5, 2, Source(L"sec.tif", std::string("II*\0sec", 7)));
    AddDrawing(5, 3, Source(L"elev.JPEG", Jpeg()));
    AddDrawing(5, 4, Source(L"note.pdf", "%PDF"));
    // Several classification rows: the photo goes once, into the first row's folder.
    AddPhoto(6, Source(L"twice.jpg"), 0);
    AddClass(6, L"工事", L"着手前", L"");
    AddClass(6, L"工事", L"完成", L"");

    EXPECT_EQ(KCreateDirectoryFileCopy(out.path.c_str(), 1, 1, L"庁舎", 31), 1);
    EXPECT_EQ(Tree(), (Listing{L"庁舎\\", L"庁舎\\P0000001.JPG", L"庁舎\\P0000003.JPG", L"庁舎\\工事\\",
                            L"庁舎\\工事\\完成\\", L"庁舎\\工事\\完成\\塗装\\", L"庁舎\\工事\\完成\\塗装\\P0000005(1).BMP",
                            L"庁舎\\工事\\完成\\塗装\\P0000005(2).BMP", L"庁舎\\工事\\完成\\塗装\\P0000005.BMP",
                            L"庁舎\\工事\\完成\\塗装\\P0000005.JPG", L"庁舎\\工事\\完成\\塗装\\P0000005.TIF",
                            L"庁舎\\工事\\施工状況\\", L"庁舎\\工事\\施工状況\\P0000002.JPG", L"庁舎\\工事\\着手前\\",
                            L"庁舎\\工事\\着手前\\P0000006.JPG"}));
    // JPEG drawings become bitmap files; other kinds are copied as they are.
    const wchar_t *folder = L"庁舎\\工事\\完成\\塗装\\";
    // "BM" is the signature at the start of a bitmap file, so it shows that the content was
    // converted and not just renamed.
    EXPECT_EQ(OutBytes(std::wstring(folder) + L"P0000005.BMP").substr(0, 2), "BM");
    EXPECT_EQ(OutBytes(std::wstring(folder) + L"P0000005(1).BMP").substr(0, 2), "BM");
    EXPECT_EQ(OutBytes(std::wstring(folder) + L"P0000005(2).BMP"), "%PDF");
    EXPECT_EQ(OutBytes(std::wstring(folder) + L"P0000005.TIF"), std::string("II*\0sec", 7));
}

// Naming 2 keeps the photo's own base name. The spellings .jpg, .jpeg, .tiff and .TIFF are
// replaced by .JPG or .TIF, while .Jpg, .JPG and .png stay as they are.
TEST_F(TreeTest, OwnNamesGetTheirExtensionNormalisedAndClashesNumbered)
{
    // Two source files called same.jpg cannot lie in one folder, so the second one comes from a
    // folder of its own.
    testing_util::ScratchDir other{L"tree_album2"};
    struct { const wchar_t *name; const wchar_t *expected; } cases[] = {
        {L"a.jpeg", L"a.JPG"}, {L"b.Jpg", L"b.Jpg"}, {L"c.tiff", L"c.TIF"}, {L"d.TIFF", L"d.TIF"},
        {L"e.JPG", L"e.JPG"},  {L"f.png", L"f.png"},
    };
    int serial = 1;
    for (const auto &c : cases) AddPhoto(serial++, Source(c.name), 0);
    // Two photos of one own name: the second is numbered; its memo takes the free plain name.
    AddPhoto(serial++, Source(L"same.jpg", "first"), 0);
    std::wstring second = other / L"same.jpg";
    testing_util::WriteString(second, "second");
    testing_util::WriteBytes(other / L"same.txt", testing_util::Utf16Bytes(L"memo"));
    AddPhoto(serial++, second, 0);

    EXPECT_EQ(KCreateDirectoryFileCopy(out.path.c_str(), 1, 2, L"庁舎", 31), 1);
    Listing expected{L"庁舎\\"};
    for (const auto &c : cases) expected.push_back(std::wstring(L"庁舎\\") + c.expected);
    for (const wchar_t *n : {L"庁舎\\same(1).JPG", L"庁舎\\same.JPG", L"庁舎\\same.txt"}) expected.push_back(n);
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(Tree(), expected);
    // The content tells which photo got the number: the earlier one keeps the plain name.
    EXPECT_EQ(OutBytes(L"庁舎\\same(1).JPG"), "second");
    EXPECT_EQ(OutBytes(L"庁舎\\same.txt"), "memo");
}

// Class and construction names come from stored data, and none of them may lead out of the
// construction folder. Characters a folder name cannot hold become underscores, so "C:\Windows"
// turns into the single folder C__Windows.
TEST_F(TreeTest, ClassificationNamesAreConfinedToTheConstructionFolder)
{
    AddPhoto(1, Source(L"a.jpg"), 0);
    AddClass(1, L"..", L"x", L"");            // refused
    AddPhoto(2, Source(L"b.jpg"), 0);
    AddClass(2, L"..", L"x", L"");            // refused, but its second row is usable
    AddClass(2, L"工事", L"C:\\Windows", L"");
    // The result is 0 because photo 1 has no usable row. It is left out altogether and does not
    // fall back to the construction folder, as an unclassified photo would.
    EXPECT_EQ(KCreateDirectoryFileCopy(out.path.c_str(), 1, 1, L"庁舎/旧:棟", 31), 0);
    EXPECT_EQ(Tree(), (Listing{L"庁舎_旧_棟\\", L"庁舎_旧_棟\\工事\\", L"庁舎_旧_棟\\工事\\C__Windows\\",
                            L"庁舎_旧_棟\\工事\\C__Windows\\P0000002.JPG"}));
}
