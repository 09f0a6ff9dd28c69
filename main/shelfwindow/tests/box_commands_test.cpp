// The BOX commands: the BOX dialog run for real, creating, editing, deleting and moving BOXes.
#include <gtest/gtest.h>
#include <algorithm>
#include <string>
#include <vector>
#include <utility>

#include "main/shelfwindow/shelf_state.h"
#include "main/startup/globals.h"
#include "main/storage/bks_commands.h"
#include "main/shelfwindow/box_commands.h"
#include "main/shelfwindow/shelf_layout.h"
#include "main/shelfwindow/shelf_window.h"
#include "main/storage/tests/bookshelf_test_util.h"
#include "main/storage/tests/dialog_driver.h"

using namespace bkstest;

namespace {

// Runs the BOX commands on a real profile in a scratch folder and reads the result back through
// the storage functions. The fixture points the program's global state at that folder, and each
// case sets the focused album or the selection before it calls a command. Commands that ask
// something run inside RunDialogSteps, whose steps act in order on the dialogs and message boxes
// that appear. BOX numbers start at 1 and follow the order of the albums on the shelf, so
// creating, deleting or moving one BOX can renumber others.
TEST(CopyStringByChars, CountsASurrogatePairAsOneCharacter)
{
    // One character made of two wchar_t units, so three copies are six units long and a limit of 2
    // must keep four of them.
    const std::wstring pair = L"\xD842\xDFB7";  // one character outside the BMP
    const struct {
        std::wstring src;
        // A limit in characters, not in units and without the terminator. A source shorter than
        // the limit is copied whole, as "AB" with 4 shows.
        int n;
        std::wstring want;
    } cases[] = {
        {L"ABCDEF", 4, L"ABCD"},
        {L"AB", 4, L"AB"},
        {pair + pair + pair, 2, pair + pair},
        {L"A" + pair + L"B", 2, L"A" + pair},
        {std::wstring(40, L'箱'), 32, std::wstring(32, L'箱')},
        {L"A\xD842" L"B", 3, L"A\xD842" L"B"},  // a lone lead unit is one character
    };
    for (const auto &c : cases) {
        // A character can take two units, so n characters need up to 2n + 1 with the terminator:
        // 65 for the largest limit here, 32.
        wchar_t out[100] = {};
        CopyStringByChars(c.src.c_str(), out, c.n);
        EXPECT_EQ(std::wstring(out), c.want) << c.n;
    }
}

// Gives each test an empty shelf of 20 albums with four named colours, and puts the two global
// records back afterwards. The small readers below return what storage reports for a BOX number.
class BoxCommands : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Both records are copied whole before anything is changed. The copies keep pointers as
        // they are, so memory that a test allocates for the selection must be released by that
        // test, not by the restoring assignment.
        saved_ = g;
        savedShelf_ = g_shelf;
        // The saved copy still holds the former selection pointer; clearing the live one keeps the
        // tests from reading or freeing that list.
        g_shelf.pAbmSelect = nullptr;
        g_shelf.nAbmSelect = 0;
        g.hInst = GetModuleHandleW(nullptr);
        g.hwndMain = nullptr;
        // Albums may be moved; the test of a creation that is taken back sets this to 0 so that
        // the gathering of albums fails.
        g.bDataWritable = 1;
        root_ = NewDir(L"boxcmd");
        wcscpy(g.bks.szDataDir, root_.c_str());
        wcscpy(g.szInstallDir, root_.c_str());
        MakeDir(Join(root_, L"COVER"));
        MakeDir(Join(root_, L"COVER\\BOX"));
        ini_ = Join(root_, L"COVER\\BOX\\BOX.ini");
        WriteEmptyIni(ini_);
        const wchar_t *colors[] = {L"赤", L"青", L"緑", L"黄"};
        // The keys count from 0 while a BOX stores its colour from 1: the third entry, key 2, is
        // stored as colour 3.
        for (int i = 0; i < 4; ++i) WritePrivateProfileStringW(L"COLOR", std::to_wstring(i).c_str(), colors[i], ini_.c_str());
        GetBoxProfPath(path_, MAX_PATH);
        // Storage keeps BOX data in memory between calls, so whatever an earlier test left there
        // has to go before the new profile is used.
        ResetBoxCache();
        // Valid album indexes are 0 to 19, which makes 25 a target beyond the shelf in the moving
        // test.
        g.nAbm = 20;
        g.bks.nFocusAbm = 0;
    }
    void TearDown() override
    {
        ResetBoxCache();
        RemoveTree(root_);
        g_shelf = savedShelf_;
        g = saved_;
    }
    // Returns the index of the first album and the number of albums, not the last index: albums 2
    // to 4 give {2, 3}.
    std::pair<int, int> Range(int n)
    {
        int first = 0, count = 0;
        GetBoxAbmRange(path_, n, &first, &count);
        return {first, count};
    }
    std::wstring Name(int n)
    {
        wchar_t name[BOX_NAME_CHARS];
        GetBoxName(path_, n, name);
        return name;
    }
    int Color(int n)
    {
        // Starts at -1 so that a colour that was not delivered differs from colour number 0, which
        // is a valid result.
        int c = -1;
        GetBoxColor(path_, n, &c);
        return c;
    }
    GLOBAL_DATA saved_;
    BKS_SHELF savedShelf_;
    std::wstring root_, ini_;
    wchar_t path_[MAX_PATH];
};

using R = std::pair<int, int>;

// Reads the texts of the colour list in display order. It has to be called from a dialog step,
// because the control exists only while the dialog is open.
std::vector<std::wstring> ComboItems(HWND dlg)
{
    std::vector<std::wstring> out;
    int n = int(SendDlgItemMessageW(dlg, IDC_BOX_COLOR, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < n; ++i) {
        wchar_t buf[256] = {};
        SendDlgItemMessageW(dlg, IDC_BOX_COLOR, CB_GETLBTEXT, i, LPARAM(buf));
        out.push_back(buf);
    }
    return out;
}

TEST_F(BoxCommands, CreatingFromTheFocusedAlbumAsksNameAndColour)
{
    // Nothing else is selected, so the new BOX holds just this album and its range becomes {6, 1}.
    g.bks.nFocusAbm = 6;
    std::wstring caption, name;
    std::vector<std::wstring> colors;
    // CB_GETCURSEL gives -1 when nothing is selected, so -2 can only mean that the step did not
    // run.
    int sel = -2;
    INT_PTR r = RunDialogSteps([] { return INT_PTR(CreateBoxFromSelection()); },
                               {[&](HWND d) {
                                   caption = WindowText(d);
                                   name = DlgText(d, IDC_BOX_NAME);
                                   colors = ComboItems(d);
                                   sel = int(SendDlgItemMessageW(d, IDC_BOX_COLOR, CB_GETCURSEL, 0, 0));
                                   // Forty characters are typed to show the limit: the stored name
                                   // is cut to 32.
                                   SetDlgItemTextW(d, IDC_BOX_NAME, std::wstring(40, L'箱').c_str());
                                   // Index 2 is the third colour and must come back as colour
                                   // number 3.
                                   SendDlgItemMessageW(d, IDC_BOX_COLOR, CB_SETCURSEL, 2, 0);
                                   Click(d, IDC_BOX_OK);
                               }});
    EXPECT_EQ(r, TRUE);
    EXPECT_EQ(caption, L"BOXの作成");
    EXPECT_EQ(name, L"新しいBOX");
    EXPECT_EQ(colors, (std::vector<std::wstring>{L"赤", L"青", L"緑", L"黄"}));
    EXPECT_EQ(sel, 0);
    EXPECT_EQ(GetBoxCount(path_), 1);
    EXPECT_EQ(Range(1), R(6, 1));
    EXPECT_EQ(Name(1), std::wstring(32, L'箱'));
    EXPECT_EQ(Color(1), 3);
    EXPECT_TRUE(IsBoxOpen(1));
    wchar_t ver[8] = {};
    GetPrivateProfileStringW(L"VERSION", L"VER", L"", ver, 8, path_);
    EXPECT_STREQ(ver, L"8.0");
}

TEST_F(BoxCommands, CreationIsRefusedForAnAlbumInABoxAndCancelWritesNothing)
{
    // The arguments after the name are first album, colour, number of albums and open state, so
    // this BOX holds albums 3 and 4.
    ASSERT_EQ(InsertBox(path_, L"既", 3, 1, 2, FALSE), 1);
    g.bks.nFocusAbm = 4;
    // Set only inside the dialog step. It tells a refusal before the dialog (album 4, inside the
    // BOX) from a dialog that was cancelled (album 8, in no BOX), since both return FALSE.
    bool asked = false;
    EXPECT_EQ(RunDialogSteps([] { return INT_PTR(CreateBoxFromSelection()); },
                             {[&](HWND d) { asked = true, Click(d, IDC_BOX_CANCEL); }}),
              FALSE);
    EXPECT_FALSE(asked);
    g.bks.nFocusAbm = 8;
    EXPECT_EQ(RunDialogSteps([] { return INT_PTR(CreateBoxFromSelection()); },
                             {[&](HWND d) { asked = true, Click(d, IDC_BOX_CANCEL); }}),
              FALSE);
    EXPECT_TRUE(asked);
    EXPECT_EQ(GetBoxCount(path_), 1);
}

TEST_F(BoxCommands, TheTwoHundredFiftyFirstBoxIsRefusedWithAWarning)
{
    WriteEmptyIni(path_);
    // Writing the count alone puts the profile at the limit without creating 250 BOXes; the cache
    // is then dropped so that the new count is read.
    WritePrivateProfileStringW(L"COMMON", L"BOXCNT", L"250", path_);
    ResetBoxCache();
    std::wstring text, caption;
    EXPECT_EQ(RunDialogSteps([] { return INT_PTR(CreateBoxFromSelection()); },
                             {[&](HWND box) {
                                 text = MessageBoxText(box);
                                 caption = WindowText(box);
                                 PostMessageW(box, WM_COMMAND, IDOK, 0);
                             }}),
              FALSE);
    EXPECT_EQ(text, L"一つの本棚に２５０個以上のＢＯＸ作成は許可されていません。");
    EXPECT_EQ(caption, L"ＢＯＸ作成エラー");
}

// Albums that cannot be brought together take the new BOX back: the profile and the other
// BOXes' open states are as they were, and the user is told why.
TEST_F(BoxCommands, ABoxWhoseAlbumsCannotMoveTogetherIsTakenBack)
{
    // A BOX created at album 2 would come first and push these two to numbers 2 and 3. Taking it
    // back must therefore also return the open state from 3 to 2, which the checks after the
    // command look at.
    ASSERT_EQ(InsertBox(path_, L"既", 4, 1, 2, FALSE), 1);  // 4-5, closed
    ASSERT_EQ(InsertBox(path_, L"後", 12, 2, 2, TRUE), 2);  // 12-13, open
    g.bDataWritable = 0;  // no album moves
    g.bks.nFocusAbm = 2;
    // Albums 7 and 9 lie apart from the focused album 2, so the three must be moved together
    // before they can form a BOX. The list comes from AllocPtr to match the FreePtr at the end.
    g_shelf.pAbmSelect = static_cast<int *>(AllocPtr(2 * sizeof(int)));
    g_shelf.pAbmSelect[0] = 7;
    g_shelf.pAbmSelect[1] = 9;
    g_shelf.nAbmSelect = 2;
    std::wstring text;
    INT_PTR r = RunDialogSteps([] { return INT_PTR(CreateBoxFromSelection()); },
                               {[](HWND d) { Click(d, IDC_BOX_OK); },
                                [&](HWND box) {
                                    text = MessageBoxText(box);
                                    PostMessageW(box, WM_COMMAND, IDOK, 0);
                                }});
    EXPECT_EQ(r, FALSE);
    EXPECT_EQ(text, L"BOXのアルバムを移動できなかったため、BOXの作成を取り消しました。");
    // The open states are checked before the cache is dropped; the count, ranges and name
    // afterwards come from the profile.
    EXPECT_FALSE(IsBoxOpen(1));
    EXPECT_TRUE(IsBoxOpen(2));
    EXPECT_FALSE(IsBoxOpen(3));
    ResetBoxCache();  // what the file says
    EXPECT_EQ(GetBoxCount(path_), 2);
    EXPECT_EQ(Range(1), R(4, 2));
    EXPECT_EQ(Name(1), L"既");
    EXPECT_EQ(Range(2), R(12, 2));
    EXPECT_EQ(g_shelf.nAbmSelect, 2) << "the selection stays";
    FreePtr(&g_shelf.pAbmSelect);
    g_shelf.nAbmSelect = 0;
}

TEST_F(BoxCommands, EditingShowsTheBoxAndWritesWhatIsChosen)
{
    ASSERT_EQ(InsertBox(path_, L"基礎工", 2, 2, 3, FALSE), 1);
    std::wstring caption, name;
    int sel = -2;
    EXPECT_EQ(RunDialogSteps([] { return INT_PTR(EditBoxProperties(1)); },
                             {[&](HWND d) {
                                 caption = WindowText(d);
                                 name = DlgText(d, IDC_BOX_NAME);
                                 // Colour 2 is shown as index 1, and choosing index 3 below stores
                                 // colour 4.
                                 sel = int(SendDlgItemMessageW(d, IDC_BOX_COLOR, CB_GETCURSEL, 0, 0));
                                 SetDlgItemTextW(d, IDC_BOX_NAME, L"躯体工");
                                 SendDlgItemMessageW(d, IDC_BOX_COLOR, CB_SETCURSEL, 3, 0);
                                 Click(d, IDC_BOX_OK);
                             }}),
              TRUE);
    EXPECT_EQ(caption, L"BOXの設定");
    EXPECT_EQ(name, L"基礎工");
    EXPECT_EQ(sel, 1);
    EXPECT_EQ(Name(1), L"躯体工");
    EXPECT_EQ(Color(1), 4);
    EXPECT_EQ(Range(1), R(2, 3));

    // Closing the window counts as cancelling, so the name typed here must not reach the profile.
    EXPECT_EQ(RunDialogSteps([] { return INT_PTR(EditBoxProperties(1)); },
                             {[&](HWND d) {
                                 SetDlgItemTextW(d, IDC_BOX_NAME, L"取消");
                                 PostMessageW(d, WM_CLOSE, 0, 0);
                             }}),
              FALSE);
    EXPECT_EQ(Name(1), L"躯体工");
}

TEST_F(BoxCommands, AnEmptyColourListGivesColourNumberZero)
{
    // The colour names come from this file, so without it the list is empty and has no selection.
    // The index is then -1, which the count from 1 turns into 0, replacing the BOX's colour 2.
    DeleteFileW(ini_.c_str());
    ASSERT_EQ(InsertBox(path_, L"無色", 2, 2, 1, FALSE), 1);
    size_t items = 99;
    EXPECT_EQ(RunDialogSteps([] { return INT_PTR(EditBoxProperties(1)); },
                             {[&](HWND d) {
                                 items = ComboItems(d).size();
                                 Click(d, IDC_BOX_OK);
                             }}),
              TRUE);
    EXPECT_EQ(items, 0u);
    EXPECT_EQ(Color(1), 0);
}

TEST_F(BoxCommands, DeletingTheFocusedBoxKeepsTheAlbumsAndTheOtherOpenStates)
{
    ASSERT_EQ(InsertBox(path_, L"一", 0, 1, 2, FALSE), 1);
    ASSERT_EQ(InsertBox(path_, L"二", 4, 1, 2, FALSE), 2);
    ASSERT_EQ(InsertBox(path_, L"三", 8, 1, 2, TRUE), 3);
    // Album 5 lies in the second BOX, albums 4 and 5, so that is the BOX the command asks about.
    g.bks.nFocusAbm = 5;
    std::wstring question;
    EXPECT_EQ(RunDialogSteps([] { return INT_PTR(DeleteBox(L"")); }, {}), FALSE);  // another file: no such BOX
    EXPECT_EQ(RunDialogSteps([&] { return INT_PTR(DeleteBox(path_)); },
                             {[&](HWND box) {
                                 question = MessageBoxText(box);
                                 PostMessageW(box, WM_COMMAND, IDNO, 0);
                             }}),
              FALSE);
    EXPECT_EQ(question, L"BOX「二」を削除します。\nよろしいですか?");
    EXPECT_EQ(GetBoxCount(path_), 3);
    // The pictures drawn for the last number go with it.
    HandShelfHooksToStorage();
    // The entry of the highest number is filled by hand with a colour and bitmaps. Once three
    // BOXes have become two, nothing may be left under number 3, or a later BOX with that number
    // could show old pictures.
    g_shelf.box[3].nColor = 2;
    for (HBITMAP &h : g_shelf.box[3].hbm) h = CreateBitmap(4, 4, 1, 32, nullptr);
    EXPECT_EQ(RunDialogSteps([&] { return INT_PTR(DeleteBox(path_)); },
                             {[&](HWND box) { PostMessageW(box, WM_COMMAND, IDYES, 0); }}),
              TRUE);
    EXPECT_EQ(GetBoxCount(path_), 2);
    // The third BOX moves up to number 2 with its name and open state, but its range stays {8, 2}:
    // deleting a BOX removes no album.
    EXPECT_EQ(Name(2), L"三");
    EXPECT_EQ(Range(2), R(8, 2));
    EXPECT_TRUE(IsBoxOpen(2));
    EXPECT_FALSE(IsBoxOpen(3));
    EXPECT_EQ(g_shelf.box[3].nColor, 0);
    for (HBITMAP h : g_shelf.box[3].hbm) EXPECT_FALSE(h);
}

TEST_F(BoxCommands, DeletingTheOnlyBoxDeletesTheFile)
{
    ASSERT_EQ(InsertBox(path_, L"一", 0, 1, 2, FALSE), 1);
    g.bks.nFocusAbm = 1;
    EXPECT_EQ(RunDialogSteps([&] { return INT_PTR(DeleteBox(path_)); },
                             {[&](HWND box) { PostMessageW(box, WM_COMMAND, IDYES, 0); }}),
              TRUE);
    // With no BOX left the profile itself goes, rather than staying behind with a count of 0.
    EXPECT_FALSE(Exists(path_));
}

// MoveBox returns the BOX's new number, or 0 when it refuses. A target is an album index, and one
// inside the moved BOX itself is refused.
TEST_F(BoxCommands, MovingABoxRefilesItAtItsNewPlace)
{
    ASSERT_EQ(InsertBox(path_, L"一", 2, 1, 3, TRUE), 1);   // albums 2-4
    ASSERT_EQ(InsertBox(path_, L"二", 10, 2, 2, FALSE), 2);  // albums 10-11
    EXPECT_EQ(MoveBox(path_, 1, 3), 0);                     // onto itself
    EXPECT_EQ(Range(1), R(2, 3));
    // Towards the back, onto BOX 2: it lands just after it.
    EXPECT_EQ(MoveBox(path_, 1, 10), 2);
    // The three albums moved away from in front, so the other BOX slides from 10 to 7 and covers 7
    // and 8; the moved BOX follows at 9 to 11.
    EXPECT_EQ(Range(1), R(7, 2));
    EXPECT_EQ(Name(2), L"一");
    EXPECT_EQ(Range(2), R(9, 3));
    EXPECT_FALSE(IsBoxOpen(2));  // it was closed by the refused move and stays so
    // Towards the front, to an album in no BOX.
    EXPECT_EQ(MoveBox(path_, 2, 0), 1);
    // Back at the front, the moved BOX covers 0 to 2 and pushes the other from 7 to 10 again.
    EXPECT_EQ(Name(1), L"一");
    EXPECT_EQ(Range(1), R(0, 3));
    EXPECT_EQ(Range(2), R(10, 2));
    EXPECT_EQ(MoveBox(path_, 1, 25), 0);  // beyond the shelf
    EXPECT_EQ(Range(1), R(0, 3));
}

TEST_F(BoxCommands, SelectedBoxesAreCountedAmongTheSelectedAlbums)
{
    ASSERT_EQ(InsertBox(path_, L"甲", 2, 1, 3, FALSE), 1);  // 2-4
    ASSERT_EQ(InsertBox(path_, L"乙", 8, 3, 2, FALSE), 2);  // 8-9
    // Album 2 is left out on purpose: the first BOX has three albums, but only two of them are
    // selected, and the count reported is 2.
    int sel[] = {3, 4, 6, 8, 9};
    g_shelf.pAbmSelect = sel;
    g_shelf.nAbmSelect = 5;
    g.bks.nFocusAbm = 0;
    BOX_INFO *info = nullptr;
    ASSERT_EQ(CollectSelectedBoxes(&info), 2);
    EXPECT_STREQ(info[0].szName, L"甲");
    // A position in the selection, not an album index. With the focused album 0 counted in, the
    // order is 0, 3, 4, 6, 8, 9, so album 3 stands at position 1 and album 8 at position 4.
    EXPECT_EQ(info[0].nFirst, 1);
    EXPECT_EQ(info[0].nCount, 2);
    EXPECT_EQ(info[1].nFirst, 4);
    EXPECT_EQ(info[1].nCount, 2);
    EXPECT_EQ(info[1].nColor, 3);
    FreePtr(&info);
    // The selection points at a local array here, so it is taken off the global record before the
    // array ends and is not given to FreePtr.
    g_shelf.pAbmSelect = nullptr;
    g_shelf.nAbmSelect = 0;
}

TEST_F(BoxCommands, BoxesJoinTheSelectionByTheFocusedBoxOrByTheirFirstAlbums)
{
    ASSERT_EQ(InsertBox(path_, L"甲", 2, 1, 3, FALSE), 1);  // 2-4, closed
    ASSERT_EQ(InsertBox(path_, L"乙", 8, 2, 2, FALSE), 2);  // 8-9, closed
    ASSERT_EQ(InsertBox(path_, L"丙", 12, 3, 2, TRUE), 3);  // 12-13, open
    const struct {
        int flag, focus;
        // `further` is the selection besides the focused album, and `added` is what the call must
        // put in. Albums already focused or selected are not reported: focus 3 in BOX 2-4 adds 2
        // and 4. In the row with 2, 8 and 12, the closed BOXes add 3, 4 and 9, while the open one
        // adds nothing.
        std::vector<int> further, added;
    } cases[] = {
        {1, 3, {}, {2, 4}},            // the focused BOX, whichever of its albums has the focus
        {0, 2, {}, {3, 4}},            // the focused BOX also without the flag
        {0, 2, {6}, {}},               // further albums and no flag: the selection stays
        {1, 0, {2, 8, 12}, {3, 4, 9}},  // closed BOXes whose first album is selected
        {1, 0, {3, 9}, {}},            // albums inside a BOX but not its first
        {1, 0, {}, {}},                // the focused album in no BOX
        {0, 12, {}, {}},               // an open BOX is no focused BOX
    };
    for (const auto &c : cases) {
        g.bks.nFocusAbm = c.focus;
        // One element more than needed, so that a case without further albums still has a real
        // list of nonzero size.
        g_shelf.pAbmSelect = static_cast<int *>(AllocPtr(sizeof(int) * (c.further.size() + 1)));
        g_shelf.nAbmSelect = int(c.further.size());
        for (size_t i = 0; i < c.further.size(); ++i) g_shelf.pAbmSelect[i] = c.further[i];
        int *added = nullptr, nAdded = 0;
        EXPECT_EQ(SelectAlbumsInBoxes(c.flag, &added, &nAdded), int(c.added.size())) << c.flag << " " << c.focus;
        std::vector<int> got(added, added + nAdded);
        // The order in which albums are reported is not part of the check, so both sides are
        // compared in ascending order.
        std::sort(got.begin(), got.end());
        EXPECT_EQ(got, c.added) << c.flag << " " << c.focus;
        for (int a : c.added) EXPECT_TRUE(IsAlbumSelected(a)) << a;
        // Takes out just the albums the call added, which is why the command hands back that list.
        UnselectAlbumList(&added, &nAdded);
        std::vector<int> left(g_shelf.pAbmSelect, g_shelf.pAbmSelect + g_shelf.nAbmSelect);
        std::vector<int> want = c.further;
        std::sort(want.begin(), want.end());
        EXPECT_EQ(left, want) << "the user's selection afterwards";
        FreePtr(&g_shelf.pAbmSelect);
        g_shelf.nAbmSelect = 0;
    }
}

} // namespace
