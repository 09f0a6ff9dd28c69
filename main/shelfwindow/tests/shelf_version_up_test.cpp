// The one-time version-up of an old bookshelf, run by the bookshelf window's builder: pictures
// out of the shared folder "PIC" into their albums and the organising desk rebuilt.
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "main/shelfwindow/shelf_state.h"
#include "main/shelfwindow/shelf_window.h"
#include "main/shelfwindow/tests/shelf_fixture.h"
#include "shared/testing/message_boxes.h"

namespace {

using namespace bkstest;
using testing_util::BoxAnswerer;

// Drives the version-up end to end: an old-style bookshelf is written to disk, the real window is
// opened on it, and the result is read back from the album folders, the profile marker and the
// global state. OldShelf has to run before CreateBookshelfWindow, because the conversion happens
// while the window is built. The tests cover a full conversion, one blocked by a single picture,
// and markers that must not start it.
class ShelfVersionUp : public shelftest::ShelfFixture {
protected:
    // Writes only the profile that names the pictures, not the picture files. The profile has six
    // frames, so pass at most six names; a seventh would be written past the end of f.
    void AlbumOf(int i, std::vector<std::wstring> pictures)
    {
        std::wstring dir = Join(data_, std::to_wstring(i));
        MakeDir(dir);
        ALBUMPROFILEHDRG9 h = {};
        h.nNum = 6;
        wcscpy(h.szName, (L"アルバム " + std::to_wstring(i)).c_str());
        std::vector<ABM_PROFILE_FRAME> f(6);
        for (size_t k = 0; k < pictures.size(); ++k) wcscpy(f[k].frame.szFile, pictures[k].c_str());
        ASSERT_TRUE(WriteAbmProfileFile(Join(dir, L"MMalbum").c_str(), temp_.c_str(), h, f));
    }
    std::wstring Pic() { return Join(data_, L"PIC"); }
    std::wstring In(int album, const wchar_t *name) { return Join(Join(data_, std::to_wstring(album)), name); }
    std::wstring Marker()
    {
        // The default is empty, so a removed key and an empty value both read as "".
        wchar_t v[8] = L"";
        GetPrivateProfileStringW(L"VURUD", L"VERUP", L"", v, 8, g.szBksProf);
        return v;
    }
    // An old bookshelf: album 0 the desk, pictures of albums 1 and 3 in "PIC" and in album 2's
    // old folder, one picture in "PIC" that no album uses.
    void OldShelf(const wchar_t *marker)
    {
        AlbumOf(0, {L"DESK.JPG"});
        AlbumOf(1, {L"A.JPG"});
        AlbumOf(2, {L"S.JPG"});
        // S.JPG is also named by album 2 and lies in that album's folder, so album 3 needs a copy
        // of it, while A2.JPG comes from "PIC".
        AlbumOf(3, {L"S.JPG", L"A2.JPG"});
        MakeDir(Pic());
        WriteText(Join(Pic(), L"A.JPG"), "picture A");
        WriteText(Join(Pic(), L"A.nsd"), "sketch A");
        WriteText(Join(Pic(), L"A2.JPG"), "picture A2");
        WriteText(Join(Pic(), L"LEFT.JPG"), "left over");
        WriteText(In(0, L"DESK.JPG"), "desk");
        WriteText(In(2, L"S.JPG"), "shared S");
        WritePrivateProfileStringW(L"VURUD", L"VERUP", marker, g.szBksProf);
        // Set to a nonzero value so that a conversion which left the setting at 0 would show.
        g.set.TrashAbm = 1;
    }
};

TEST_F(ShelfVersionUp, PicturesGoToTheirAlbumsAndTheRestToTheOrganisingDesk)
{
    OldShelf(L"G2");
    HWND hwnd;
    {
        BoxAnswerer boxes;
        hwnd = CreateBookshelfWindow(2);
    }
    ASSERT_TRUE(hwnd);
    EXPECT_EQ(ReadAll(In(1, L"A.JPG")), "picture A");
    EXPECT_EQ(ReadAll(In(1, L"A.nsd")), "sketch A") << "the companion comes along";
    EXPECT_EQ(ReadAll(In(3, L"A2.JPG")), "picture A2");
    EXPECT_EQ(ReadAll(In(3, L"S.JPG")), "shared S") << "found in album 2's old folder";
    EXPECT_EQ(ReadAll(In(2, L"S.JPG")), "shared S") << "copied, not moved";
    EXPECT_EQ(ReadAll(In(0, L"LEFT.JPG")), "left over");
    EXPECT_STREQ(Album(0).szName, L"整理机（未整理画像）");
    // AlbumOf gave album 0 six frames, so 12 or more can only come from the rebuilt desk.
    EXPECT_GE(Album(0).nNum, 12) << "12 frames, in whole spreads";
    EXPECT_TRUE(Listing(Pic()).empty());
    EXPECT_EQ(Marker(), L"");
    EXPECT_EQ(g.set.TrashAbm, 1) << "the deleted-images setting is put back";
}

TEST_F(ShelfVersionUp, APictureThatCannotBePlacedKeepsTheOldDataAndTheMarker)
{
    OldShelf(L"G2");
    // Must follow OldShelf, which makes album 1's folder.
    MakeDir(In(1, L"A.JPG"));  // the picture's place is taken by a folder: the move fails
    HWND hwnd;
    {
        BoxAnswerer boxes;
        hwnd = CreateBookshelfWindow(2);
    }
    ASSERT_TRUE(hwnd);
    EXPECT_EQ(ReadAll(Join(Pic(), L"A.JPG")), "picture A");
    EXPECT_EQ(ReadAll(Join(Pic(), L"LEFT.JPG")), "left over") << "the desk is not rebuilt from an incomplete walk";
    EXPECT_EQ(Marker(), L"G2") << "the conversion runs again at the next opening";
    EXPECT_EQ(ReadAll(In(3, L"A2.JPG")), "picture A2") << "what could be placed is placed";
    EXPECT_STRNE(Album(0).szName, L"整理机（未整理画像）");
}

TEST_F(ShelfVersionUp, OtherMarkersChangeNothing)
{
    for (const wchar_t *marker : {L"V6", L"XX"}) {
        SCOPED_TRACE(testing::Message() << static_cast<const void *>(marker));
        OldShelf(marker);
        HWND hwnd = CreateBookshelfWindow(2);
        ASSERT_TRUE(hwnd);
        EXPECT_EQ(Marker(), marker);
        // A.JPG, A.nsd, A2.JPG and LEFT.JPG: everything OldShelf put there.
        EXPECT_EQ(Listing(Pic()).size(), 4u);
        EXPECT_FALSE(Exists(In(1, L"A.JPG")));
        DestroyWindow(hwnd);
        // The next pass opens another window on the same globals, so this pass's album array and
        // its count are cleared together, after the window that shows them is gone.
        FreePtr(&g.lpAbm);
        g.nAbm = 0;
    }
}

} // namespace
