// The frame multi-selection: Ctrl and Shift clicks, removal after a deletion, refusals.
#include <gtest/gtest.h>
#include <initializer_list>
#include <vector>

#include "main/albumwindow/album_window.h"
#include "main/startup/globals.h"
#include "main/storage/abm_wnd.h"
#include "main/storage/frame_selection.h"

namespace {

// An open album of 12 frames; the frames in `empty` hold no picture.
class FrameSelection : public ::testing::Test {
protected:
    // Builds the open album by hand: twelve frames, each with a file name so that it counts as
    // holding a picture, and no focus chosen, since each test sets its own.
    void SetUp() override
    {
        // The whole global record is copied because the tests change several of its fields;
        // TearDown puts it back.
        saved_ = g;
        g.bViewer = 0;
        frames_.assign(12, ABM_FRAME{});
        for (auto &f : frames_) wcscpy(f.szFile, L"p.jpg");
        a_ = ABM_WND{};
        a_.nNum = 12;
        // The album borrows the vector's storage, so frames_ must not be resized after this or
        // lpFrame would dangle.
        a_.lpFrame = frames_.data();
        // A plain STATIC window, created without the visible style, gives the album the non-null
        // handle that makes it count as open.
        a_.hWnd = CreateWindowW(L"STATIC", L"", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
        g.lpAbm = &a_;  // an album of the bookshelf
        g.nAbm = 1;
    }
    void TearDown() override
    {
        ClearAbmSelection(&a_);
        FreePtr(&a_.lpSelFrame);
        DestroyWindow(a_.hWnd);
        // Restored last, so the calls above still find a_ as the bookshelf's album; without it
        // g.lpAbm would point into a destroyed fixture.
        g = saved_;
    }
    void Empty(std::initializer_list<int> ks)
    {
        for (int k : ks) frames_[k].szFile[0] = 0;
    }
    // Copies the list in its stored order, so comparisons check the sorting as well as the
    // members.
    std::vector<int> Listed() const { return std::vector<int>(a_.lpSelFrame, a_.lpSelFrame + a_.nSelFrame); }
    int Shift(int k) { return ChangeAbmSelection(nullptr, &a_, k, TRUE, FALSE); }
    int Ctrl(int k) { return ChangeAbmSelection(nullptr, &a_, k, FALSE, TRUE); }
    GLOBAL_DATA saved_;
    std::vector<ABM_FRAME> frames_;
    ABM_WND a_;
};

TEST_F(FrameSelection, ShiftSelectsTheRangeToTheFocusAndDropsTheEarlierRange)
{
    a_.nFocus = 5;
    EXPECT_EQ(Shift(2), 1);
    EXPECT_EQ(Listed(), (std::vector<int>{2, 3, 4}));
    EXPECT_EQ(Shift(8), 1);
    EXPECT_EQ(Listed(), (std::vector<int>{6, 7, 8}));
    // Walked in frame order with the focus counted once.
    EXPECT_EQ(GetAbmSelectedFrame(&a_, 0), 5);
    EXPECT_EQ(GetAbmSelectedFrame(&a_, 3), 8);
    // The walk is 5, 6, 7, 8 at positions 0 to 3, so position 4 is past its end. The 0 given there
    // is also a valid frame number and cannot by itself mark the end.
    EXPECT_EQ(GetAbmSelectedFrame(&a_, 4), 0);
    EXPECT_TRUE(IsAbmFrameSelected(&a_, 7));
    EXPECT_FALSE(IsAbmFrameSelected(&a_, 5));  // the focus is not listed
}

TEST_F(FrameSelection, ShiftSkipsFramesWithoutPicture)
{
    Empty({3, 4});
    a_.nFocus = 0;
    EXPECT_EQ(Shift(6), 1);
    EXPECT_EQ(Listed(), (std::vector<int>{1, 2, 5, 6}));
}

TEST_F(FrameSelection, CtrlTogglesAndKeepsTheListSorted)
{
    a_.nFocus = 5;
    EXPECT_EQ(Ctrl(9), 1);
    EXPECT_EQ(Ctrl(7), 1);
    EXPECT_EQ(Listed(), (std::vector<int>{7, 9}));
    EXPECT_EQ(Ctrl(2), 1);
    EXPECT_EQ(Ctrl(2), 1);  // taken out again, 7 and 9 remain
    EXPECT_EQ(Listed(), (std::vector<int>{7, 9}));
    // Ctrl on the focus: the first listed frame takes the focus.
    EXPECT_EQ(Ctrl(5), 1);
    // From focus 5 and list 7, 9, frame 7 moves out of the list into the focus and 5 drops out
    // altogether.
    EXPECT_EQ(a_.nFocus, 7);
    EXPECT_EQ(Listed(), (std::vector<int>{9}));
    // Ctrl on the only listed frame empties the list and gives 0.
    EXPECT_EQ(Ctrl(9), 0);
    // A result of 0 does not mean that nothing changed: here the list went from one frame to none.
    EXPECT_EQ(a_.nSelFrame, 0);
    EXPECT_FALSE(HasAbmMultiSelection(&a_));
    // Ctrl on the focus with an empty list never puts the focus into the list.
    EXPECT_EQ(Ctrl(7), 0);
    EXPECT_EQ(a_.nSelFrame, 0);
    EXPECT_EQ(GetAbmSelectedFrame(&a_, 1), 0);
}

TEST_F(FrameSelection, RefusedChangesLeaveTheSelectionAlone)
{
    Empty({4, 10});
    a_.nFocus = 5;
    ASSERT_EQ(Ctrl(8), 1);
    // Each row breaks one condition, starting from focus 5 and list 8. Frame 12 is the first
    // number beyond the album's 0 to 11.
    struct Case {
        const char *what;
        int frame, shift, ctrl, viewer, kind, focusEmpty;
    } cases[] = {
        {"neither modifier", 2, 0, 0, 0, 0, 0},
        {"both modifiers", 2, 1, 1, 0, 0, 0},
        {"shift on the focus", 5, 1, 0, 0, 0, 0},
        {"ctrl on a frame without picture", 4, 0, 1, 0, 0, 0},
        {"viewer mode", 2, 1, 0, 1, 0, 0},
        {"protected album", 2, 1, 0, 0, 1, 0},
        {"focus without picture", 2, 1, 0, 0, 0, 1},
        {"outside the album", 12, 0, 1, 0, 0, 0},
    };
    for (const Case &c : cases) {
        g.bViewer = c.viewer;
        a_.nAbmKind = c.kind;
        if (c.focusEmpty) frames_[5].szFile[0] = 0;
        EXPECT_EQ(ChangeAbmSelection(nullptr, &a_, c.frame, c.shift, c.ctrl), 0) << c.what;
        EXPECT_EQ(Listed(), (std::vector<int>{8})) << c.what;
        EXPECT_EQ(a_.nFocus, 5) << c.what;
        // Undone for every row, so that a refusal comes from that row's own condition and not from
        // one left over.
        g.bViewer = 0;
        a_.nAbmKind = 0;
        wcscpy(frames_[5].szFile, L"p.jpg");
    }
}

TEST_F(FrameSelection, RemoveFollowsADeletedFrame)
{
    a_.nFocus = 1;
    ASSERT_EQ(Ctrl(4), 1);
    ASSERT_EQ(Ctrl(6), 1);
    ASSERT_EQ(Ctrl(9), 1);
    // TRUE also renumbers: 4 leaves the list, and 6 and 9 become 5 and 8 as the later frames move
    // down.
    EXPECT_EQ(RemoveAbmSelection(&a_, 4, TRUE), 1);
    EXPECT_EQ(Listed(), (std::vector<int>{5, 8}));
    // FALSE only takes the frame out, so 8 keeps its number.
    EXPECT_EQ(RemoveAbmSelection(&a_, 5, FALSE), 1);
    EXPECT_EQ(Listed(), (std::vector<int>{8}));
    ClearAbmSelection(&a_);
    EXPECT_EQ(a_.nSelFrame, 0);
    EXPECT_EQ(RemoveAbmSelection(&a_, 8, TRUE), 0);  // no multi-selection
}

TEST_F(FrameSelection, NormalizeDropsFramesThatLostTheirPicture)
{
    a_.nFocus = 0;
    ASSERT_EQ(Shift(5), 1);
    Empty({2, 4});
    // Emptying frames does not touch the list, which still holds 1 to 5 until this call drops 2
    // and 4.
    EXPECT_EQ(NormalizeAbmSelection(&a_), 1);
    EXPECT_EQ(Listed(), (std::vector<int>{1, 3, 5}));
}

TEST_F(FrameSelection, AClosedAlbumHasNoMultiSelection)
{
    a_.nFocus = 0;
    ASSERT_EQ(Shift(3), 1);
    HWND w = a_.hWnd;
    // Only the handle is taken away, yet frame 2, selected a moment ago, no longer counts. The
    // handle is put back so TearDown can destroy the window.
    a_.hWnd = nullptr;
    EXPECT_FALSE(HasAbmMultiSelection(&a_));
    EXPECT_FALSE(IsAbmFrameSelected(&a_, 2));
    EXPECT_EQ(GetAbmSelectedFrame(&a_, 1), 0);
    a_.hWnd = w;
}

} // namespace
