// An album's cover files, the built-in covers and the cover spread.
#include <gtest/gtest.h>
#include "main/design/album_covers.h"
#include "design_fixture.h"

using namespace designtest;
using testing_util::ReadBytes;

namespace {

// Reads a picture straight from the source tree, so the tests compare a written cover with it byte
// for byte; a cover that was decoded and saved again would not match.
std::vector<uint8_t> SourceFile(const wchar_t *rel)
{
    return ReadBytes(testing_util::WinPath(ORV_SOURCE_DIR) + L"\\main\\design\\res\\" + rel);
}

// Compares channel by channel, since the spread draws the pictures at another size. With the
// default 24, a red of 220 matches 200 (difference 20) but not 190 (difference 30). The pure
// colours used below lie 200 or more apart, so they can't be taken for one another.
bool Near(COLORREF a, COLORREF b, int tol = 24)
{
    return std::abs(GetRValue(a) - GetRValue(b)) <= tol && std::abs(GetGValue(a) - GetGValue(b)) <= tol &&
           std::abs(GetBValue(a) - GetBValue(b)) <= tol;
}

} // namespace

TEST(AlbumCovers, AMissingCoverFileIsWrittenFromTheBuiltInCoverAndTheOthersStay)
{
    DesignShelf shelf(L"covers");
    const int i = shelf.AddAlbum(L"表紙", 6, 2);
    ASSERT_GE(i, 0);
    ABM_WND &a = DesignShelf::Album(i);
    // All three files go first and then only front and back come back, which leaves the spine as
    // the one missing file whatever AddAlbum put there.
    for (const wchar_t *f : {L"@FrCvr@", L"@SpCvr@", L"@BkCvr@"}) DeleteFileW(shelf.File(i, f).c_str());
    testing_util::WriteString(shelf.File(i, L"@FrCvr@"), "own front");
    testing_util::WriteString(shelf.File(i, L"@BkCvr@"), "own back");
    EXPECT_EQ(CreateDefaultAlbumCovers(&a), 1);
    EXPECT_EQ(ReadBytes(shelf.File(i, L"@SpCvr@")), SourceFile(L"SPINE2.JPG")) << "the spine of cover 2, as it stands";
    const std::vector<uint8_t> front = ReadBytes(shelf.File(i, L"@FrCvr@"));
    EXPECT_EQ(std::string(front.begin(), front.end()), "own front");

    // A cover number the program does not know writes nothing; its picture is cover 0's.
    a.nCover = 9;
    // The call above has just written the spine. It has to go again, or the unknown number would
    // have no missing file to fill and the 0 would prove nothing.
    DeleteFileW(shelf.File(i, L"@SpCvr@").c_str());
    EXPECT_EQ(CreateDefaultAlbumCovers(&a), 0);
    EXPECT_EQ(GetFileAttributesW(shelf.File(i, L"@SpCvr@").c_str()), INVALID_FILE_ATTRIBUTES);
    void *nine = LoadBuiltinCover(9);
    int w = 0, h = 0;
    EXPECT_TRUE(GetDibSize(nine, &w, &h));
    EXPECT_EQ(w, 316);
    EXPECT_EQ(h, 453);
    // The caller owns the picture that LoadBuiltinCover returns and must release it.
    FreePtr(&nine);

    // Reset: the older ".JPG" forms go too, and the new cover's files come.
    testing_util::WriteString(shelf.File(i, L"@FrCvr@.JPG"), "old form");
    // The album comes in with number 9, its own front and back and no spine. Unlike
    // CreateDefaultAlbumCovers, a reset replaces files that are already there, so "own front" and
    // "own back" must be gone afterwards.
    EXPECT_EQ(ResetAlbumCover(&a, 3), 1);
    EXPECT_EQ(a.nCover, 3);
    EXPECT_EQ(GetFileAttributesW(shelf.File(i, L"@FrCvr@.JPG").c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(ReadBytes(shelf.File(i, L"@FrCvr@")), SourceFile(L"COVER3.JPG"));
    EXPECT_EQ(ReadBytes(shelf.File(i, L"@BkCvr@")), SourceFile(L"COVER3.JPG")) << "the back is the front's picture";
    EXPECT_EQ(ReadBytes(shelf.File(i, L"@SpCvr@")), SourceFile(L"SPINE3.JPG"));
    for (const wchar_t *left : {L"@FrCvr@.new", L"@FrCvr@.old", L"@SpCvr@.new", L"@SpCvr@.old"})
        EXPECT_EQ(GetFileAttributesW(shelf.File(i, left).c_str()), INVALID_FILE_ATTRIBUTES) << left;
}

TEST(AlbumCovers, WithoutAnAlbumPackThereIsNoBuiltInCover)
{
    DesignShelf shelf(L"nopack", false);
    const int i = shelf.AddAlbum(L"表紙");
    ASSERT_GE(i, 0);
    // With the three files gone, the missing pack is the only reason left for nothing being
    // written.
    for (const wchar_t *f : {L"@FrCvr@", L"@SpCvr@", L"@BkCvr@"}) DeleteFileW(shelf.File(i, f).c_str());
    EXPECT_EQ(CreateDefaultAlbumCovers(&DesignShelf::Album(i)), 0);
    EXPECT_EQ(GetFileAttributesW(shelf.File(i, L"@FrCvr@").c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(LoadBuiltinCover(0), nullptr);
    EXPECT_EQ(ComposeBuiltinCoverImage(0), nullptr);
}

// A reset whose new cover cannot be made (no design pack, a cover number the program does not
// know) leaves the album's own cover files and number as they were, and says it failed.
TEST(AlbumCovers, AResetThatCannotMakeTheNewCoverKeepsTheAlbumsOwn)
{
    // Each pass has a single cause of failure: the first asks for the known cover 3 without a
    // pack, the second for the unknown cover 9 with one.
    for (const bool withPack : {false, true}) {
        SCOPED_TRACE(withPack ? "unknown cover number" : "no design pack");
        DesignShelf shelf(withPack ? L"resetkeep" : L"resetnopack", withPack);
        const int i = shelf.AddAlbum(L"表紙", 6, 2);
        ASSERT_GE(i, 0);
        ABM_WND &a = DesignShelf::Album(i);
        const char *own[] = {"own front", "own spine", "own back"};
        const wchar_t *names[] = {L"@FrCvr@", L"@SpCvr@", L"@BkCvr@"};
        // Three different texts, so files swapped with each other would show up as well as files
        // overwritten.
        for (int k = 0; k < 3; ++k) testing_util::WriteString(shelf.File(i, names[k]), own[k]);
        testing_util::WriteString(shelf.File(i, L"@FrCvr@.JPG"), "old form");
        const int before = a.nCover;
        EXPECT_EQ(ResetAlbumCover(&a, withPack ? 9 : 3), 0);
        EXPECT_EQ(a.nCover, before);
        for (int k = 0; k < 3; ++k) {
            const std::vector<uint8_t> b = ReadBytes(shelf.File(i, names[k]));
            EXPECT_EQ(std::string(b.begin(), b.end()), own[k]) << names[k];
        }
        // A successful reset deletes this older form; a failed one must leave it alone.
        EXPECT_NE(GetFileAttributesW(shelf.File(i, L"@FrCvr@.JPG").c_str()), INVALID_FILE_ATTRIBUTES);
        for (const wchar_t *left : {L"@FrCvr@.new", L"@SpCvr@.new", L"@BkCvr@.new"})
            EXPECT_EQ(GetFileAttributesW(shelf.File(i, left).c_str()), INVALID_FILE_ATTRIBUTES) << left;
    }
}

TEST(AlbumCovers, TheSpreadLaysBackSpineAndFrontSideBySide)
{
    DesignShelf shelf(L"spread");
    const std::wstring front = shelf.prog.root + L"\\f.bmp", spine = shelf.prog.root + L"\\s.bmp",
                       back = shelf.prog.root + L"\\b.bmp";
    ASSERT_TRUE(WriteColourPicture(front, 40, 60, RGB(220, 0, 0)));
    ASSERT_TRUE(WriteColourPicture(spine, 8, 60, RGB(0, 200, 0)));
    ASSERT_TRUE(WriteColourPicture(back, 40, 60, RGB(0, 0, 220)));
    // A width of 0 gives the full size. At 256 the parts are 119 + 18 + 119, which fills the width
    // exactly; at 100 they add up to 99, one pixel short.
    struct {
        int width, total, height;
    } const kSizes[] = {{0, 958, 600}, {256, 256, 160}, {100, 99, 63}};
    for (const auto &c : kSizes) {
        void *dib = ComposeCoverSpread(nullptr, front.c_str(), spine.c_str(), back.c_str(), c.width);
        int w = 0, h = 0;
        EXPECT_TRUE(GetDibSize(dib, &w, &h)) << c.width;
        EXPECT_EQ(w, c.total) << c.width << ": the total is not forced to the width";
        EXPECT_EQ(h, c.height) << c.width;
        FreePtr(&dib);
    }
    const COVER_SPREAD_SIZE s = GetCoverSpreadSize(256);
    EXPECT_EQ(s.nPanel, 119);
    EXPECT_EQ(s.nSpine, 18);

    ABM_WND rtl{};
    rtl.PgngOrdr = 1;
    // Without an album the back is on the left; an album with PgngOrdr 1 puts the front there. The
    // casts give both list entries the same type, which the braced list needs.
    for (const ABM_WND *a : {static_cast<const ABM_WND *>(nullptr), static_cast<const ABM_WND *>(&rtl)}) {
        void *dib = ComposeCoverSpread(a, front.c_str(), spine.c_str(), back.c_str(), 0);
        const bool frontLeft = a != nullptr;
        // In the full 958 by 600 spread, x 100 falls in the left panel, 478 in the spine around
        // the middle and 800 in the right panel. The spine stays green in both orders; only the
        // outer panels change places.
        EXPECT_TRUE(Near(DibPixel(dib, 100, 300), frontLeft ? RGB(220, 0, 0) : RGB(0, 0, 220)));
        EXPECT_TRUE(Near(DibPixel(dib, 478, 300), RGB(0, 200, 0)));
        EXPECT_TRUE(Near(DibPixel(dib, 800, 300), frontLeft ? RGB(0, 0, 220) : RGB(220, 0, 0)));
        FreePtr(&dib);
    }
    // A file that cannot be read is a grey panel.
    void *grey = ComposeCoverSpread(nullptr, front.c_str(), L"Z:\\no\\such.jpg", back.c_str(), 0);
    // Compared exactly, without Near, because this panel is a plain fill and not a scaled picture.
    // The point lies on the spine, the one part whose path does not exist.
    EXPECT_EQ(DibPixel(grey, 478, 300), RGB(192, 192, 192));
    FreePtr(&grey);
}

TEST(AlbumCovers, TheBuiltInPreviewPutsBackSpineAndFrontOnWhite)
{
    DesignShelf shelf(L"preview");
    void *p = ComposeBuiltinCoverImage(1);
    int w = 0, h = 0;
    ASSERT_TRUE(GetDibSize(p, &w, &h));
    EXPECT_EQ(w, 256);
    EXPECT_EQ(h, 160);
    // Cover 1 is burgundy cloth: the back (left), the spine and the front are all that colour.
    for (int x : {60, 128, 196}) {
        // By the 119, 18 and 119 split of a 256 wide spread, x 60 is in the back, 128 in the spine
        // (119 to 136) and 196 in the front. White or grey has equal red and green, so a panel
        // left empty fails the margin of 40.
        const COLORREF c = DibPixel(p, x, 80);
        EXPECT_GT(GetRValue(c), GetGValue(c) + 40) << x;
    }
    FreePtr(&p);
}
