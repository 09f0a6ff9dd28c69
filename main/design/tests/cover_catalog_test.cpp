// The cover catalogue: its naming, the cover an album takes from it, and the catalogue dialog
// driven as a user does, marking covers and deleting them only after OK and a yes.
#include <gtest/gtest.h>
#include "main/design/album_covers.h"
#include "main/design/cover_catalog.h"
#include "main/design/design_ids.h"
#include "design_fixture.h"
#include "shared/testing/message_boxes.h"
#include <atomic>
#include <functional>

using namespace designtest;
using testing_util::BoxAnswerer;
using testing_util::ReadBytes;

namespace {

// Builds a small COVER tree of plain coloured pictures in a test program folder, then checks the
// catalogue functions by what they return and by which files are left on disk. PutCover fills the
// FRONT, BACK and SPINE folders before a dialog opens. RunDriven then opens the dialog while a
// driver on another thread finds its cells with Cells, presses them with Click and ends it with a
// command message. The file checks come after RunDriven returns, when the dialog and any question
// after it have been dealt with.
bool Exists(const std::wstring &p) { return GetFileAttributesW(p.c_str()) != INVALID_FILE_ATTRIBUTES; }

// The back cover always takes the front's file name, while the spine has a name of its own because
// the catalogue may derive it. An empty spine name leaves that file out.
void PutCover(const FolderFiles &prog, const std::wstring &front, const std::wstring &spine, COLORREF c)
{
    prog.Write(L"COVER\\FRONT\\" + front, "");
    WriteColourPicture(prog.Path(L"COVER\\FRONT\\" + front), 44, 60, c);
    prog.Write(L"COVER\\BACK\\" + front, "");
    WriteColourPicture(prog.Path(L"COVER\\BACK\\" + front), 44, 60, c);
    if (!spine.empty()) {
        prog.Write(L"COVER\\SPINE\\" + spine, "");
        WriteColourPicture(prog.Path(L"COVER\\SPINE\\" + spine), 7, 60, c);
    }
}


// Gives the cells in reading order, so that a test can name one by its index: row by row, then
// left to right. Scrolling shifts all cells alike and so does not change the order.
std::vector<HWND> Cells(HWND list)
{
    std::vector<HWND> out;
    for (HWND c = GetWindow(list, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) out.push_back(c);
    // In creation order, whichever way the window manager keeps them.
    std::sort(out.begin(), out.end(), [](HWND a, HWND b) {
        RECT ra, rb;
        GetWindowRect(a, &ra);
        GetWindowRect(b, &rb);
        return ra.top != rb.top ? ra.top < rb.top : ra.left < rb.left;
    });
    return out;
}

// Runs the catalogue dialog while `drive` works it from another thread (as a user would); when
// the dialog has gone, the question that follows it gets `answer` (0: none is expected). The
// texts of the questions answered.
std::vector<std::wstring> RunDriven(std::function<void(HWND dlg, HWND list)> drive, int answer = 0)
{
    std::vector<std::wstring> asked;
    // An ASSERT inside the driver leaves only that lambda. If the question never comes, the list
    // stays empty and the caller's comparison fails as well.
    const bool tidy = testing_util::RunDriven([] { BookCoverListDialog(nullptr); }, [&] {
        HWND dlg = testing_util::WaitForDialog(L"ブックカバーの選択と管理");
        ASSERT_TRUE(dlg);
        HWND list = FindWindowExW(dlg, nullptr, BKCVR_CATALOG_CLASS, nullptr);
        ASSERT_TRUE(list);
        drive(dlg, list);
        // The question comes up only after the dialog has closed, so the driver waits for that
        // before it looks for a box, this time without a title.
        testing_util::WaitGone(dlg);
        if (!answer) return;
        HWND box = testing_util::WaitForDialog(nullptr);
        ASSERT_TRUE(box);
        wchar_t text[512] = L"";
        // 0xFFFF is the id of a message box's text control. The text has to be read before the
        // answer is posted, since the answer closes the box.
        GetDlgItemTextW(box, 0xFFFF, text, 512);
        asked.push_back(text);
        PostMessageW(box, WM_COMMAND, WPARAM(answer), 0);
    });
    EXPECT_TRUE(tidy) << "a dialog was left open";
    return asked;
}

// The press alone marks a cell; no release is sent. Waiting until it is handled lets the caller
// check the Delete button straight afterwards.
void Click(HWND w)
{
    PostMessageW(w, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    testing_util::WaitPostedHandled(w);
}

} // namespace

TEST(CoverCatalog, TheSpineOfACoverIsItsNameElseTheNameWithSpineForCover)
{
    ProgramFolder prog(L"spine");
    prog.Touch(L"COVER\\SPINE\\bluespine");
    prog.Touch(L"COVER\\SPINE\\redspine");
    prog.Touch(L"COVER\\SPINE\\abccover.jpg");
    // bluecover gives bluespine; redcover01.jpg also loses what follows "cover"; abccover.jpg
    // keeps its name because a spine file so named exists, which wins over the derived abcspine.
    // greenCOVER.jpg shows that case is ignored and that the derived file need not exist.
    // plain.jpg has no "cover" to replace.
    const struct {
        const wchar_t *front, *spine;
    } kCases[] = {{L"bluecover", L"bluespine"},
                  {L"redcover01.jpg", L"redspine"},
                  {L"abccover.jpg", L"abccover.jpg"},
                  {L"greenCOVER.jpg", L"greenspine"},
                  {L"plain.jpg", L"plain.jpg"}};
    for (const auto &c : kCases) {
        wchar_t out[MAX_PATH];
        GetCatalogSpinePath(prog.Path(std::wstring(L"COVER\\FRONT\\") + c.front).c_str(), out);
        EXPECT_EQ(std::wstring(out), prog.Path(std::wstring(L"COVER\\SPINE\\") + c.spine)) << c.front;
    }
}

TEST(CoverCatalog, TheListIsSortedAndACatalogueCoverBecomesTheAlbumsCover)
{
    DesignShelf shelf(L"catalogue");
    PutCover(shelf.prog, L"Bcover.jpg", L"Bspine", RGB(0, 0, 200));
    PutCover(shelf.prog, L"acover.jpg", L"acover.jpg", RGB(200, 0, 0));
    wchar_t (*names)[MAX_PATH] = nullptr;
    int n = 0;
    EXPECT_EQ(ListCatalogCovers(&names, &n), 2);
    ASSERT_EQ(n, 2);
    // By character code "B" would come before "a", so this order holds only if the sort ignores
    // case.
    EXPECT_EQ(std::wstring(GetFileName(names[0])), L"acover.jpg");
    EXPECT_EQ(std::wstring(GetFileName(names[1])), L"Bcover.jpg");
    // Copied out because the next line frees the array, which belongs to the caller.
    const std::wstring front = names[1];
    FreePtr(&names);
    EXPECT_EQ(ListCatalogCovers(nullptr, nullptr), 2);

    const int i = shelf.AddAlbum(L"青");
    ABM_WND &a = DesignShelf::Album(i);
    EXPECT_EQ(SetAlbumCoverFromCatalog(&a, nullptr), 0);
    EXPECT_EQ(SetAlbumCoverFromCatalog(&a, front.c_str()), 1);
    EXPECT_EQ(ReadBytes(shelf.File(i, L"@FrCvr@")), ReadBytes(shelf.prog.Path(L"COVER\\FRONT\\Bcover.jpg")));
    EXPECT_EQ(ReadBytes(shelf.File(i, L"@SpCvr@")), ReadBytes(shelf.prog.Path(L"COVER\\SPINE\\Bspine")));
    EXPECT_EQ(ReadBytes(shelf.File(i, L"@BkCvr@")), ReadBytes(shelf.prog.Path(L"COVER\\BACK\\Bcover.jpg")));
}

TEST(CoverCatalog, TheDialogDeletesMarkedCoversOnlyAfterOkAndYes)
{
    DesignShelf shelf(L"dialog");
    // The list opens with six built-in cells, 0 to 5, so c0 to c3 are cells 6 to 9.
    for (int k = 0; k < 4; ++k)
        PutCover(shelf.prog, L"c" + std::to_wstring(k) + L"cover.jpg", L"c" + std::to_wstring(k) + L"spine", RGB(40 * k, 90, 160));

    // Four covers give ten cells in four rows; only catalogue covers can be marked.
    RunDriven([](HWND dlg, HWND list) {
        const std::vector<HWND> cells = Cells(list);
        EXPECT_EQ(cells.size(), 10u);
        RECT r0, r9;
        GetWindowRect(cells[0], &r0);
        GetWindowRect(cells[9], &r9);
        EXPECT_EQ(r9.left, r0.left) << "cell 9 starts the fourth row";
        EXPECT_GT(r9.top, r0.top);
        HWND del = GetDlgItem(dlg, IDC_BKCVR_DELETE);
        EXPECT_FALSE(IsWindowEnabled(del));
        Click(cells[3]);
        EXPECT_FALSE(IsWindowEnabled(del)) << "a built-in cover cannot be deleted";
        Click(cells[7]);
        EXPECT_TRUE(IsWindowEnabled(del));
        // Sent, so the Delete click has been handled before Cancel is posted. Delete by itself
        // leaves the files alone.
        SendMessageW(del, BM_CLICK, 0, 0);
        PostMessageW(dlg, WM_COMMAND, IDCANCEL, 0);
    });
    EXPECT_TRUE(Exists(shelf.prog.Path(L"COVER\\FRONT\\c1cover.jpg"))) << "Cancel deletes nothing";

    const std::vector<std::wstring> no = RunDriven(
        [](HWND dlg, HWND list) {
            // The handles are taken once, so 6 and 8 keep the numbering the list opened with.
            const std::vector<HWND> cells = Cells(list);
            for (int k : {6, 8}) {
                Click(cells[size_t(k)]);
                SendMessageW(GetDlgItem(dlg, IDC_BKCVR_DELETE), BM_CLICK, 0, 0);
            }
            PostMessageW(dlg, WM_COMMAND, IDOK, 0);
        },
        IDNO);
    // Two covers marked for deletion still bring a single question.
    EXPECT_EQ(no.size(), 1u);
    EXPECT_TRUE(Exists(shelf.prog.Path(L"COVER\\FRONT\\c0cover.jpg"))) << "No deletes nothing";
    EXPECT_TRUE(Exists(shelf.prog.Path(L"COVER\\FRONT\\c2cover.jpg")));

    const std::vector<std::wstring> yes = RunDriven(
        [](HWND dlg, HWND list) {
            // The two earlier runs deleted nothing, so cell 6 is still c0.
            Click(Cells(list)[6]);
            SendMessageW(GetDlgItem(dlg, IDC_BKCVR_DELETE), BM_CLICK, 0, 0);
            PostMessageW(dlg, WM_COMMAND, IDOK, 0);
        },
        IDYES);
    EXPECT_EQ(yes, (std::vector<std::wstring>{L"本当に選択したデザインを削除してよろしいですか?"}));
    for (const wchar_t *gone : {L"COVER\\FRONT\\c0cover.jpg", L"COVER\\SPINE\\c0spine", L"COVER\\BACK\\c0cover.jpg"})
        EXPECT_FALSE(Exists(shelf.prog.Path(gone))) << gone;
    EXPECT_TRUE(Exists(shelf.prog.Path(L"COVER\\FRONT\\c1cover.jpg")));
}

TEST(CoverCatalog, TheWheelPagesTheListByWholeNotches)
{
    DesignShelf shelf(L"wheel");
    // Twelve covers and the six built-in cells make six rows of three, enough for the position to
    // reach three pages.
    for (int k = 0; k < 12; ++k) PutCover(shelf.prog, L"w" + std::to_wstring(k) + L"cover.jpg", L"", RGB(90, 90, 90));
    RunDriven([](HWND dlg, HWND list) {
        auto pos = [&] { return GetScrollPos(list, SB_VERT); };
        RECT cell;
        GetClientRect(Cells(list)[0], &cell);
        const int page = cell.bottom;
        // The high word carries the signed wheel distance, 120 to a notch. The steps -60, -60,
        // -240 and +120 lead to pages 0, 1, 3 and 2.
        SendMessageW(list, WM_MOUSEWHEEL, MAKEWPARAM(0, WORD(-60)), 0);
        EXPECT_EQ(pos(), 0) << "half a notch does nothing yet";
        SendMessageW(list, WM_MOUSEWHEEL, MAKEWPARAM(0, WORD(-60)), 0);
        EXPECT_EQ(pos(), page) << "two halves page once";
        SendMessageW(list, WM_MOUSEWHEEL, MAKEWPARAM(0, WORD(-240)), 0);
        EXPECT_EQ(pos(), 3 * page);
        SendMessageW(list, WM_MOUSEWHEEL, MAKEWPARAM(0, WORD(120)), 0);
        EXPECT_EQ(pos(), 2 * page);
        PostMessageW(dlg, WM_COMMAND, IDCANCEL, 0);
    });
}

TEST(CoverCatalog, WithoutCatalogueCoversTheDialogSaysSoAndDoesNotOpen)
{
    DesignShelf shelf(L"empty");
    // Has to be in place before the call, which does not return until its message box is answered.
    BoxAnswerer boxes;
    EXPECT_EQ(BookCoverListDialog(nullptr), 1);
    EXPECT_EQ(boxes.Finish(), (std::vector<std::wstring>{L"ブックカバーデータは存在しません。"}));
}
