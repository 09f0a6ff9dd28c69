// Frame memos: the memo test and the master text copied into an album's memos.
#include <gtest/gtest.h>
#include <string>

#include "main/albumcommands/tests/abmcmd_test_util.h"
#include "main/storage/bks_commands.h"
#include "main/storage/frame_memos.h"
#include "main/albumwindow/album_geometry.h"
#include "main/albumwindow/album_nav.h"
#include "main/albumwindow/album_window.h"
#include "main/storage/album_profile_ops.h"
#include "shared/testing/message_boxes.h"

using namespace abmcmdtest;

namespace {

std::string U16(const std::wstring &t)
{
    return std::string("\xFF\xFE", 2) + std::string(reinterpret_cast<const char *>(t.data()), t.size() * 2);
}

// An album of three frames: a picture with a memo, a picture without one, and an empty frame;
// the master text is 8-bit text of the system code page.
struct MemoAlbum {
    Shelf s;
    int idx = s.AddAlbum(L"文章", 3);
    std::wstring f = s.Folder(idx);
    MemoAlbum()
    {
        wcscpy(g.szAppDataDir, s.root.path.c_str());
        testing_util::WriteString(s.root / L"MASTER.TXT", "\x83\x7D\x83\x58\x83\x5E\x81\x5B");  // マスター
        s.PutPicture(idx, 0, L"A.JPG");
        s.PutPicture(idx, 1, L"B.JPG");
        testing_util::WriteString(f + L"\\A.txt", U16(L"元の文章"));
    }
};

} // namespace

TEST(FrameMemos, MasterTextGoesIntoEmptyMemosOrIsAppended)
{
    {
        MemoAlbum m;
        testing_util::BoxAnswerer yes(IDYES);
        ASSERT_EQ(SetTextMasterToEmptyMemos(nullptr, &Shelf::Album(m.idx)), 1);
        yes.Finish();
        EXPECT_EQ(testing_util::ReadString(m.f + L"\\A.txt"), U16(L"元の文章"));
        EXPECT_EQ(testing_util::ReadString(m.f + L"\\B.txt"), U16(L"マスター"));
        EXPECT_TRUE(GetFrameFlag(&Shelf::Album(m.idx).lpFrame[1], FRMFLAG_MEMO));
    }
    {
        MemoAlbum m;
        testing_util::BoxAnswerer yes(IDYES);
        ASSERT_EQ(AppendTextMasterToMemos(nullptr, &Shelf::Album(m.idx)), 1);
        yes.Finish();
        EXPECT_EQ(testing_util::ReadString(m.f + L"\\A.txt"), U16(L"元の文章\r\nマスター"));
        EXPECT_EQ(testing_util::ReadString(m.f + L"\\B.txt"), U16(L"マスター"));
    }
    {
        MemoAlbum m;
        testing_util::BoxAnswerer no(IDNO);
        EXPECT_EQ(AppendTextMasterToMemos(nullptr, &Shelf::Album(m.idx)), 1) << "declining is no failure";
        no.Finish();
        EXPECT_EQ(GetFileAttributesW((m.f + L"\\B.txt").c_str()), INVALID_FILE_ATTRIBUTES);
    }
}

// With the album window open, each frame of the shown spread that takes the master text is
// brought up in turn (the focus follows it); a frame on another spread turns no page.
TEST(FrameMemos, TheShownSpreadFollowsTheMasterTextFrameByFrame)
{
    MemoAlbum m;
    ABM_WND &a = Shelf::Album(m.idx);
    m.s.PutPicture(m.idx, 2, L"C.JPG");
    SaveAlbumProfile(&a, 1, 0, 1);
    ABM_WND &open = Shelf::Album(m.idx);
    ASSERT_TRUE(OpenAlbumWindow(nullptr, &open, 1));
    ASSERT_TRUE(open.hWnd);
    OpenClosedBook(&open);
    ASSERT_EQ(GetPageTopFrame(&open, 1), open.nPageAtom) << "frame 1 is on the shown spread";
    ASSERT_NE(GetPageTopFrame(&open, 2), open.nPageAtom) << "frame 2 is not";
    const int atom = open.nPageAtom;
    open.nFocus = 0;
    {
        testing_util::BoxAnswerer yes(IDYES);
        ASSERT_EQ(SetTextMasterToEmptyMemos(nullptr, &open), 1);
        yes.Finish();
    }
    EXPECT_EQ(testing_util::ReadString(m.f + L"\\C.txt"), U16(L"マスター"));
    EXPECT_EQ(open.nFocus, 1) << "the last frame of the spread that took the text";
    EXPECT_EQ(open.nPageAtom, atom) << "no page was turned";
    DestroyWindow(open.hWnd);
}

TEST(FrameMemos, AnEmptyMemoIsNoMemoAndGoes)
{
    MemoAlbum m;
    ABM_WND &a = Shelf::Album(m.idx);
    EXPECT_EQ(HasFrameMemo(&a, 0), 1);
    testing_util::WriteString(m.f + L"\\B.txt", "\xFF\xFE");
    testing_util::WriteString(m.f + L"\\B.rtf", "{\\rtf1}");
    SetFrameFlag(&a.lpFrame[1], FRMFLAG_MEMO, TRUE);
    EXPECT_EQ(HasFrameMemo(&a, 1), 0);
    EXPECT_EQ(GetFileAttributesW((m.f + L"\\B.txt").c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(GetFileAttributesW((m.f + L"\\B.rtf").c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_FALSE(GetFrameFlag(&a.lpFrame[1], FRMFLAG_MEMO));
    EXPECT_EQ(HasFrameMemo(&a, 2), 0) << "no picture";
    EXPECT_EQ(HasFrameMemo(&a, 3), 0) << "no such frame";
}
