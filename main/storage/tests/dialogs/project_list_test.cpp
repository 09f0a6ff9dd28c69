// The project list as a user meets it: its rows, sorting, moving, deleting and copying
// bookshelves, the checks before a bookshelf is shown, and the record choice dialog.
#include "main/storage/tests/dialogs/project_list_fixture.h"

#include "main/albumprint/ledger_print.h"
#include "main/entry/bookshelf_change.h"
#include "main/storage/bookshelf_profile.h"
#include "main/shelfwindow/shelf_commands.h"
#include "main/storage/netprof_file.h"
#include "main/storage/work_select_dialog.h"
#include "main/albumcommands/del_data_dialog.h"
#include "main/kjwizard/kjwiz_state.h"
#include "main/startup/cloud_sync_guard.h"
#include "shared/testing/pump.h"

using namespace pltest;

namespace {

// The columns sized to their content show their heading and every cell whole.
void ExpectSizedColumnsFit(HWND list)
{
    const int rows = int(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
    // Columns 2, 3 and 4 are left out because their widths are fixed; ExpectSetWidthsKept covers
    // them.
    for (int c : {0, 1, 5, 6, 7, 8}) {
        wchar_t text[600] = {};
        LVCOLUMNW col = {};
        col.mask = LVCF_TEXT;
        col.pszText = text;
        col.cchTextMax = 600;
        SendMessageW(list, LVM_GETCOLUMNW, c, LPARAM(&col));
        const int width = int(SendMessageW(list, LVM_GETCOLUMNWIDTH, c, 0));
        // LVM_GETSTRINGWIDTHW measures the bare text, but the list view needs some room around it
        // before it stops cutting the text to "...". A heading 40 pixels wide therefore asks for a
        // column of at least 52.
        EXPECT_GE(width, int(SendMessageW(list, LVM_GETSTRINGWIDTHW, 0, LPARAM(text))) + 12) << "heading " << c;
        for (int r = 0; r < rows; ++r) {
            LVITEMW it = {};
            it.iSubItem = c;
            it.pszText = text;
            it.cchTextMax = 600;
            SendMessageW(list, LVM_GETITEMTEXTW, r, LPARAM(&it));
            EXPECT_GE(width, int(SendMessageW(list, LVM_GETSTRINGWIDTHW, 0, LPARAM(text))) + 12) << c << "/" << r;
        }
    }
}

// The construction number, name and orderer columns keep the widths they were made with.
void ExpectSetWidthsKept(HWND list)
{
    // Compared exactly, so a long name or orderer in some row must not have widened these columns.
    EXPECT_EQ(int(SendMessageW(list, LVM_GETCOLUMNWIDTH, 2, 0)), 140);
    EXPECT_EQ(int(SendMessageW(list, LVM_GETCOLUMNWIDTH, 3, 0)), 280);
    EXPECT_EQ(int(SendMessageW(list, LVM_GETCOLUMNWIDTH, 4, 0)), 160);
}

// The second question of a bookshelf's deletion asks about all of the bookshelf's data, whole
// within its dialog; then the given button.
DialogStep BookshelfReconfirm(int button)
{
    return [=](HWND box) {
        // The question is kept as a property of the window, so it is read from there and not from
        // a control's text. A missing property fails the comparison with "" and skips the
        // measuring.
        const auto *question = static_cast<const wchar_t *>(GetPropW(box, kReconfirmQuestionProp));
        EXPECT_STREQ(question ? question : L"", L"本当に本棚のデータを全て削除してよろしいですか？");
        if (question) {
            HDC dc = GetDC(box);
            // The width depends on the font, so the text is measured in the one that
            // CreateReconfirmFont supplies. It is selected out again before DeleteObject, because
            // a font still selected in a device context must not be deleted.
            HFONT font = CreateReconfirmFont();
            HGDIOBJ old = SelectObject(dc, font);
            SIZE size = {};
            GetTextExtentPoint32W(dc, question, int(wcslen(question)), &size);
            SelectObject(dc, old);
            DeleteObject(font);
            ReleaseDC(box, dc);
            RECT client;
            GetClientRect(box, &client);
            // The text is taken to start 80 pixels from the left at 96 dpi, scaled to the current
            // resolution: at 144 dpi that is 120 pixels. An nDpi of 0 counts as 96.
            EXPECT_LE(MulDiv(80, g.nDpi ? g.nDpi : 96, 96) + size.cx, client.right) << "the question is cut";
            // 13472 goes on with the deletion and 32766 cancels it.
            for (int id : {13472, 32766}) {
                RECT b;
                GetWindowRect(GetDlgItem(box, id), &b);
                // Turns the rectangle's two corners from screen into client coordinates, hence the
                // count of 2, so that they compare with client.
                MapWindowPoints(nullptr, box, reinterpret_cast<POINT *>(&b), 2);
                EXPECT_TRUE(b.left >= 0 && b.right <= client.right && b.bottom <= client.bottom) << "button " << id;
                EXPECT_GE(b.top, MulDiv(67, g.nDpi ? g.nDpi : 96, 96)) << "button " << id << " below the icon";
            }
        }
        PostMessageW(box, WM_COMMAND, button, 0);
    };
}

// The bookshelf's deletion question paints its picture from the top left corner: some of the
// picture shows above the height where the album's question begins its own; then the button.
DialogStep PictureAtTheTopLeft(int button)
{
    return [=](HWND box) {
        // RDW_UPDATENOW has the window erased and painted before the call returns; without it
        // GetPixel could read a box that is not painted yet.
        RedrawWindow(box, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        const int dpi = g.nDpi ? g.nDpi : 96;
        // The picture is recognised only by differing from the dialog's background colour.
        const COLORREF face = GetSysColor(COLOR_BTNFACE);
        HDC dc = GetDC(box);
        int painted = 0;
        for (int y = 0; y < MulDiv(30, dpi, 96); ++y)
            for (int x = 0; x < MulDiv(48, dpi, 96); ++x) {
                const COLORREF c = GetPixel(dc, x, y);
                // GetPixel gives CLR_INVALID for a point it cannot read, for instance outside the
                // clipping region; such a point must not count as picture.
                if (c != CLR_INVALID && c != face) ++painted;
            }
        ReleaseDC(box, dc);
        // At 96 dpi the area is 48 by 30, or 1440 pixels, of which more than 50 must differ from
        // the background.
        EXPECT_GT(painted, 50) << "no picture above the album question's picture line";
        PostMessageW(box, WM_COMMAND, button, 0);
    };
}

} // namespace

// The four bookshelves stand for four states: information present, information missing, data
// folder missing, and a data folder link that names the bookshelf's own folder.
TEST_F(ProjectList, RowsShowTheConstructionInformationOrWhatIsMissing)
{
    PROJECT dated{L"北区堤防改修工事", 2, L"20240401", L""};
    MakeBks(0, &dated, L"a");
    MakeBks(1, nullptr, L"b");
    MakeBks(2, nullptr, L"c");
    // The link names a folder that was never made, so the row has to report the missing folder,
    // and not missing construction information as for bookshelf 1.
    WritePrivateProfileStringW(L"common", L"DataDir", Join(root_, L"gone").c_str(), Prof(2).c_str());
    // Listed from its own folder's construction information.
    PROJECT own{L"自分のフォルダの工事", 581, L"2025-06-01", L"2026/02/28"};
    MakeBks(3, &own, L"d");
    // The information is found as it is for bookshelf 0, but with DataDir filled in the row
    // carries WORKROW_LOCAL instead of WORKROW_OWN_FOLDER.
    WritePrivateProfileStringW(L"common", L"DataDir", Mng(3).c_str(), Prof(3).c_str());
    Open();

    ASSERT_EQ(Rows(), 4);
    EXPECT_EQ(Column(0), (std::vector<std::wstring>{L"0001", L"0002", L"0003", L"0004"}));
    EXPECT_EQ(Column(1), (std::vector<std::wstring>{L"2024", L"****", L"****", L"2024"}));
    EXPECT_EQ(Column(3), (std::vector<std::wstring>{L"北区堤防改修工事", L"工事情報を登録してください！",
                                                    L"本棚（データフォルダ）が見つかりません！", L"自分のフォルダの工事"}));
    EXPECT_EQ(Cell(0, 4), L"国土交通省 関東地方整備局 河川事務所");
    // All three ways of writing a date come out alike: "20240401", "2025-06-01" and "2026/02/28"
    // are each shown with slashes.
    EXPECT_EQ(Cell(0, 5), L"2024/04/01");
    EXPECT_EQ(Cell(0, 6), L"****");
    EXPECT_EQ(Cell(3, 5), L"2025/06/01");
    EXPECT_EQ(Cell(3, 6), L"2026/02/28");
    EXPECT_EQ(Cell(0, 7), L"［国交省 工事 H13.8］");
    EXPECT_EQ(Cell(0, 8), Mng(0));
    // The path column shows where the link points, even though that folder does not exist.
    EXPECT_EQ(Cell(2, 8), Join(root_, L"gone"));
    EXPECT_EQ((std::vector<int>{Image(0), Image(1), Image(2), Image(3)}),
              (std::vector<int>{WORKROW_OWN_FOLDER, WORKROW_OWN_FOLDER, WORKROW_LOCAL_MISSING, WORKROW_LOCAL}));
    HIMAGELIST images = reinterpret_cast<HIMAGELIST>(SendMessageW(List(), LVM_GETIMAGELIST, LVSIL_SMALL, 0));
    EXPECT_EQ(ImageList_GetImageCount(images), 6);
    // The open bookshelf is preselected.
    EXPECT_EQ(GetSelectedWorkListRow(List()), 0);
    ExpectSizedColumnsFit(List());
    ExpectSetWidthsKept(List());
}

// No MakeBks call is made, so nNum stays 0 and the list has no row that the other buttons could
// act on.
TEST_F(ProjectList, AnEmptyRootLeavesOnlyAddAndEnd)
{
    Open();
    EXPECT_EQ(Rows(), 0);
    // With no rows this checks the headings alone, which must fit without any cell to widen their
    // columns.
    ExpectSizedColumnsFit(List());
    ExpectSetWidthsKept(List());
    EXPECT_TRUE(Enabled(IDC_WORKLIST_ADD));
    EXPECT_TRUE(Enabled(IDC_WORKLIST_END));
    for (int id : {IDC_WORKLIST_DELETE, IDC_WORKLIST_EDIT, IDC_WORKLIST_SHOW, IDC_WORKLIST_UP, IDC_WORKLIST_DOWN})
        EXPECT_FALSE(Enabled(id)) << id;
    // Nothing to show or delete: told so, nothing changes.
    Press(IDC_WORKLIST_END);
    // Ending with no bookshelf chosen reports -1, which cannot be mistaken for bookshelf 0.
    EXPECT_EQ(result_, -1);
}

namespace {
// A window procedure is a plain function with no access to the test's own variables, so the count
// is kept here and the test sets it to zero before use.
int g_ledgerCancels;
// Counts cancel commands and hands every message on to the default procedure, so the window
// otherwise behaves as an ordinary one.
LRESULT CALLBACK LedgerStandIn(HWND h, UINT m, WPARAM wp, LPARAM lp)
{
    if (m == WM_COMMAND && LOWORD(wp) == IDCANCEL) ++g_ledgerCancels;
    return DefWindowProcW(h, m, wp, lp);
}
} // namespace

TEST_F(ProjectList, AnOpenLedgerPrintDialogIsCancelled)
{
    // A bare window is enough, since the test only needs something that can receive the cancel
    // command.
    HWND ledger = CreateWindowW(L"STATIC", L"", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    // Replaces the STATIC class's own procedure, so what arrives at this window passes through
    // LedgerStandIn.
    SetWindowLongPtrW(ledger, GWLP_WNDPROC, LONG_PTR(LedgerStandIn));
    g_ledgerCancels = 0;
    SetPhotoLedgerDialogForTests(ledger);
    Open();
    // Takes the window back out at once, so the second Open below finds no ledger dialog.
    SetPhotoLedgerDialogForTests(nullptr);
    MSG m;
    while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&m);
    // A posted command waits in the queue, so the count is only meaningful after the loop above
    // has dispatched it.
    EXPECT_EQ(g_ledgerCancels, 1);
    // Closed by hand because the second Open overwrites dlg_, and TearDown destroys only the
    // window that dlg_ holds then.
    DestroyWindow(dlg_);
    // Without one nothing is posted.
    Open();
    while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&m);
    // Still 1 from the first Open: the second must not have added another cancel.
    EXPECT_EQ(g_ledgerCancels, 1);
    DestroyWindow(ledger);
}

TEST_F(ProjectList, SortingAndMovingKeepTheRowWhereTheUserSeesIt)
{
    for (int n = 0; n < 3; ++n) {
        // The names are out of step with the numbers, so sorting by name gives bookshelves 0, 2, 1
        // and cannot be confused with sorting by number.
        PROJECT p{n == 0 ? L"ア工事" : n == 1 ? L"ウ工事" : L"イ工事"};
        MakeBks(n, &p, std::to_wstring(n).c_str());
    }
    // Makes the last row the preselected one, which is why "up" is enabled and "down" is not.
    g.bks.nActive = 2;
    Open();
    EXPECT_EQ(GetSelectedWorkListRow(List()), 2);
    EXPECT_TRUE(Enabled(IDC_WORKLIST_UP));
    EXPECT_FALSE(Enabled(IDC_WORKLIST_DOWN));

    // "No." starts ascending, so one click sorts it descending.
    ClickHeader(0);
    EXPECT_EQ(Column(0), (std::vector<std::wstring>{L"0003", L"0002", L"0001"}));
    // The selection follows the bookshelf and not the position: bookshelf 2 was in row 2 and is
    // now in row 0, so the two move buttons swap their states.
    EXPECT_EQ(GetSelectedWorkListRow(List()), 0);
    EXPECT_FALSE(Enabled(IDC_WORKLIST_UP));
    ASSERT_TRUE(Enabled(IDC_WORKLIST_DOWN));

    // Down in descending order exchanges bookshelf 2 with bookshelf 1; the row moves down.
    Press(IDC_WORKLIST_DOWN);
    // The folders themselves have changed numbers: the one tagged "2" is now bookshelf 1, and the
    // one tagged "1" is bookshelf 2.
    EXPECT_EQ(Tag(1), L"2");
    EXPECT_EQ(Tag(2), L"1");
    // No folder with this suffix may be left beside the two that were exchanged.
    EXPECT_FALSE(Exists(Mng(2) + L"XXXX"));
    EXPECT_EQ(GetSelectedWorkListRow(List()), 1);
    // Before the move the rows read イ, ウ, ア. The first two change places, while the "No." column
    // still counts down from 0003, because the numbers belong to the places and not to the
    // projects.
    EXPECT_EQ(Column(3), (std::vector<std::wstring>{L"ウ工事", L"イ工事", L"ア工事"}));
    EXPECT_EQ(Column(0), (std::vector<std::wstring>{L"0003", L"0002", L"0001"}));
    // The open bookshelf changed its number: the caller opens it afresh.
    EXPECT_EQ(g.bks.nActive, -1);

    // Any other column disables moving until "No." sorts again.
    ClickHeader(3);
    // The first click on another column sorts it ascending, although "No." was descending just
    // before.
    EXPECT_EQ(Column(3), (std::vector<std::wstring>{L"ア工事", L"イ工事", L"ウ工事"}));
    EXPECT_FALSE(Enabled(IDC_WORKLIST_UP));
    EXPECT_FALSE(Enabled(IDC_WORKLIST_DOWN));
    ClickHeader(0);
    // Coming back to "No." starts ascending again instead of continuing from the earlier
    // descending order.
    EXPECT_EQ(Column(0), (std::vector<std::wstring>{L"0001", L"0002", L"0003"}));
    // The middle row has a neighbour on both sides, so both move buttons must be enabled.
    Select(1);
    EXPECT_TRUE(Enabled(IDC_WORKLIST_UP));
    EXPECT_TRUE(Enabled(IDC_WORKLIST_DOWN));
}

// Checks the deletion from both ends: cancelling at either question leaves all three bookshelves,
// and confirming both moves the later ones down by one.
TEST_F(ProjectList, DeletingTheFirstOfThreeClosesTheGap)
{
    for (int n = 0; n < 3; ++n) {
        PROJECT p{n == 0 ? L"消す工事" : L"残る工事"};
        MakeBks(n, &p, std::to_wstring(n).c_str());
    }
    // Two album folders give the question its "2 冊"; only folder 0 also has an MMalbum file.
    Populate(Mng(0), {L"0\\", L"1\\", L"0\\MMalbum"});
    // The open bookshelf lies behind the one to be deleted, so the deletion has to change its
    // number.
    g.bks.nActive = 2;
    Open();
    Select(0);

    // "キャンセル" at either question keeps everything.
    Press(IDC_WORKLIST_DELETE, {PictureAtTheTopLeft(32766)});
    EXPECT_EQ(Rows(), 3);
    // The first question is confirmed and the second cancelled, so this reaches further than the
    // call above and must still delete nothing.
    Press(IDC_WORKLIST_DELETE, {Answer(L"消す工事(2 冊", 13472), BookshelfReconfirm(32766)});
    EXPECT_EQ(Rows(), 3);
    EXPECT_EQ(Tag(0), L"0");

    std::wstring seen;
    // The empty text accepts whatever the second box returns, since BookshelfReconfirm has already
    // checked its question.
    Press(IDC_WORKLIST_DELETE, {Answer(L"選択した本棚を削除します。", 13472, &seen), Answer(L"", 13472)});
    EXPECT_EQ(Rows(), 2);
    // The tags show that the folders moved: former bookshelves 1 and 2 now stand at 0 and 1, and
    // nothing remains at 2.
    EXPECT_EQ(Tag(0), L"1");
    EXPECT_EQ(Tag(1), L"2");
    EXPECT_FALSE(IsDir(Mng(2)));
    // "temp" is the prefix that RenameBookshelfRange is given for folders set aside; nothing may
    // remain under it once the deletion is complete.
    EXPECT_FALSE(IsDir(Join(root_, L"temp")));
    EXPECT_EQ(Column(0), (std::vector<std::wstring>{L"0001", L"0002"}));
    // The number stored with the row has to be renewed as well as its text: the second row now
    // stands for bookshelf 1, not 2.
    EXPECT_EQ(GetWorkListRowBks(List(), 1), 1);
    EXPECT_EQ(g.bks.nNum, 2);
    // The open bookshelf went from 2 to 1, so the old number no longer holds, and -1 replaces it
    // just as it does after a move.
    EXPECT_EQ(g.bks.nActive, -1);
    EXPECT_EQ(GetSelectedWorkListRow(List()), 1);  // the open bookshelf, now number 1
}

// The data lies in a folder outside the bookshelf's own, with another user registered there.
// Deleting must remove only this computer's side.
TEST_F(ProjectList, DeletingASharedBookshelfOnlyUnlinksItsDataFolder)
{
    PROJECT p{L"共有の工事"};
    MakeBks(0, nullptr, L"0");
    MakeBks(1, nullptr, L"1");
    const std::wstring shared = Join(root_, L"shared");
    MakeDir(shared);
    // The construction information goes into the shared folder only; bookshelf 1's own folder gets
    // none, and the link set below leads to it.
    WriteProject(shared, p);
    const std::wstring netProf = Join(shared, L"NetProf.dat");
    WriteEmptyIni(netProf);
    MakeComputerId(g.szComputerId);
    RegisterNetProfUser(netProf.c_str());
    // Adds a second user by hand under key "1", next to the registration just made for this
    // computer.
    WritePrivateProfileStringW(L"USED", L"1", L"6f74686572", netProf.c_str());
    WritePrivateProfileStringW(L"common", L"DataDir", shared.c_str(), Prof(1).c_str());
    g.bks.nActive = 0;
    Open();
    Select(1);
    // A single question with the ordinary Yes button, unlike the two boxes with their own button
    // numbers that come before real data is deleted.
    Press(IDC_WORKLIST_DELETE, {Answer(L"データフォルダのリンクを解除します。", IDYES)});
    EXPECT_EQ(Rows(), 1);
    EXPECT_FALSE(IsDir(Mng(1)));
    // The bookshelf's own folder is gone, but the construction information in the shared folder
    // has to survive.
    EXPECT_TRUE(Exists(Join(shared, L"VURUD.XML")));
    // The other user's entry must still be there after the unlinking.
    EXPECT_EQ(CountOtherNetProfUsers(netProf.c_str()), 1);
}

// The copy is put directly behind its source, so the later bookshelves have to move up by one
// before it can take its number.
TEST_F(ProjectList, CopyingAProjectMakesAnEmptyBookshelfBehindIt)
{
    for (int n = 0; n < 3; ++n) {
        PROJECT p{n == 0 ? L"元の工事" : L"後ろの工事"};
        MakeBks(n, &p, std::to_wstring(n).c_str());
    }
    // A recognisable content, compared further down to show that this file really came from the
    // source.
    WriteText(Join(Mng(0), L"ZEVEZEDARAZ.MDB"), "hierarchy");
    // Gives the source an album, so that the listing below can show that albums are not copied.
    Populate(Mng(0), {L"0\\", L"0\\MMalbum"});
    g.bks.nActive = 2;
    Open();
    Select(0);
    // Two dialogs follow each other: the choice between a new and a copied project, set to copy,
    // and then the folder dialog, accepted as it stands.
    Press(IDC_WORKLIST_ADD, {[](HWND choice) {
                                 CheckRadioButton(choice, IDC_ADDWORK_NEW, IDC_ADDWORK_COPY, IDC_ADDWORK_COPY);
                                 PostMessageW(choice, WM_COMMAND, IDC_ADDWORK_OK, 0);
                             },
                             [](HWND folder) { PostMessageW(folder, WM_COMMAND, IDOK, 0); }});
    ASSERT_EQ(Rows(), 4);
    EXPECT_EQ(Tag(1), L"0");  // the copy takes the name of its source
    // Former bookshelf 1 is now 2 and former 2 is now 3, which leaves number 1 free for the copy.
    EXPECT_EQ(Tag(2), L"1");
    EXPECT_EQ(Tag(3), L"2");
    EXPECT_EQ(Column(3), (std::vector<std::wstring>{L"元の工事", L"元の工事", L"後ろの工事", L"後ろの工事"}));
    EXPECT_EQ(Column(0), (std::vector<std::wstring>{L"0001", L"0002", L"0003", L"0004"}));
    // The new row's number is shown whole, not cut to "...".
    ExpectSizedColumnsFit(List());
    ExpectSetWidthsKept(List());
    // The new row is selected, not the source that was selected before.
    EXPECT_EQ(GetSelectedWorkListRow(List()), 1);
    EXPECT_EQ(ReadAll(Join(Mng(1), L"ZEVEZEDARAZ.MDB")), "hierarchy");
    // The whole content is compared, so an album folder "0" copied along would fail here.
    EXPECT_EQ(Listing(Mng(1)), (std::vector<std::wstring>{L"BKSPROF.DAT", L"VURUD.XML", L"ZEVEZEDARAZ.MDB"}));
    // Today's date and a new GUID.
    wchar_t date[64] = {}, guid[64] = {}, profGuid[64] = {};
    KXZedirInfGetDate(Join(Mng(1), L"VURUD.XML").c_str(), date, L"工事日付");
    KXZedirInfGetGuid(Join(Mng(1), L"VURUD.XML").c_str(), guid, L"GUID");
    GetPrivateProfileStringW(L"common", L"GUID", L"", profGuid, 64, Prof(1).c_str());
    SYSTEMTIME st;
    GetLocalTime(&st);
    wchar_t today[16];
    swprintf(today, 16, L"%04d/%02d/%02d", st.wYear, st.wMonth, st.wDay);
    EXPECT_STREQ(date, today);
    // Checked separately, because two empty texts would also pass the comparison that follows.
    EXPECT_NE(guid[0], 0);
    // The construction information and the bookshelf's profile have to carry the same GUID.
    EXPECT_STREQ(guid, profGuid);
    EXPECT_EQ(g.bks.nNum, 4);
    // Bookshelf 2 was open and has moved to 3, so the old number is given up.
    EXPECT_EQ(g.bks.nActive, -1);
}

// The wizard fails to start after "add" is pressed, and neither a folder nor a row nor a higher
// count may remain from the attempt.
TEST_F(ProjectList, AddingWithoutTheWizardTemplateLeavesNoFolder)
{
    PROJECT p{L"工事"};
    MakeBks(0, &p, L"0");
    wcscpy(g.szInstallDir, root_.c_str());  // no "ZEVEZEDARAZ" here
    Open();
    // No row selected: straight to the wizard, without the choice.
    LVITEMW none = {};
    // Only the mask is set and the state stays 0, which means: clear the selected state.
    none.stateMask = LVIS_SELECTED;
    // An index of -1 applies the change to all rows. Open has preselected bookshelf 0, so without
    // this the choice dialog would come up first.
    SendMessageW(List(), LVM_SETITEMSTATE, WPARAM(-1), LPARAM(&none));
    Press(IDC_WORKLIST_ADD, {Answer(L"動作環境に問題があるため工事登録ウィザードを起動できません。", IDOK)});
    EXPECT_FALSE(Exists(Mng(1)));
    EXPECT_EQ(Rows(), 1);
    EXPECT_EQ(g.bks.nNum, 1);
}

// Three bookshelves lead to three outcomes: a refusal, a conversion declined at the second
// question, and a conversion carried out. Only the last ends the dialog.
TEST_F(ProjectList, ShowingChecksTheBookshelfFirst)
{
    PROJECT p{L"工事"};
    MakeBks(0, &p, L"0");
    MakeBks(1, &p, L"1");
    MakeBks(2, &p, L"2");
    WritePrivateProfileStringW(L"common", L"DataDir", Join(root_, L"gone").c_str(), Prof(2).c_str());
    MakeComputerId(g.szComputerId);
    const std::wstring netProf = Join(Mng(1), L"NetProf.dat");
    WriteEmptyIni(netProf);
    // The low version number is what makes the bookshelf count as older and brings up the
    // conversion questions.
    WritePrivateProfileStringW(L"VERSION", L"Version", L"1.0", netProf.c_str());
    Open();

    // A missing data folder.
    Select(2);
    Press(IDC_WORKLIST_SHOW, {Answer(L"切替える工事の本棚は、現在使用できません。", IDOK)});
    EXPECT_TRUE(IsWindow(dlg_));
    // Still the starting value: a refusal leaves the list open with no outcome written.
    EXPECT_EQ(result_, -7);

    // An older shared bookshelf: converted only after two Yes.
    Select(1);
    Press(IDC_WORKLIST_SHOW, {Answer(L"旧バージョンのデータです", IDYES), Answer(L"本当に", IDNO)});
    EXPECT_EQ(result_, -7);
    // Yes followed by No must leave the version in the file untouched, not just keep the dialog
    // open.
    EXPECT_TRUE(IsNetProfVersionOlder(netProf.c_str()));
    Press(IDC_WORKLIST_SHOW, {Answer(L"旧バージョンのデータです", IDYES), Answer(L"本当に", IDYES)});
    EXPECT_FALSE(IsNetProfVersionOlder(netProf.c_str()));
    // The outcome is the number of the bookshelf to show, here 1.
    EXPECT_EQ(result_, 1);
}

// The same album is tried twice, first with another user registered and then without, so that only
// the registration can make the difference.
TEST_F(ProjectList, AnOlderAlbumLayoutIsShownOnlyWhenNobodyElseHasIt)
{
    PROJECT p{L"工事"};
    MakeBks(0, &p, L"0");
    MakeDir(Join(Mng(0), L"0"));
    // The beginning of this file stands for the older album layout that the check has to notice.
    WriteText(Join(Mng(0), L"0\\MMalbum"), "MMabmG8 old layout");
    MakeComputerId(g.szComputerId);
    const std::wstring netProf = Join(Mng(0), L"NetProf.dat");
    WriteEmptyIni(netProf);
    // Gives the profile a version, so the question about an older shared bookshelf does not come
    // up and the album layout is what gets checked.
    EnsureNetProfVersion(netProf.c_str());
    RegisterNetProfUser(netProf.c_str());
    WritePrivateProfileStringW(L"USED", L"7", L"6f74686572", netProf.c_str());
    Open();
    Select(0);
    Press(IDC_WORKLIST_SHOW, {Answer(L"他のコンピュータで使用中", IDOK)});
    EXPECT_EQ(result_, -7);
    // A null value removes the key, which leaves this computer as the only registered user.
    WritePrivateProfileStringW(L"USED", L"7", nullptr, netProf.c_str());
    // No steps are given because no box is expected any more; the outcome is bookshelf 0.
    Press(IDC_WORKLIST_SHOW);
    EXPECT_EQ(result_, 0);
}

// A profile of zero length is treated as damage: the bookshelf is refused and the empty file is
// taken away.
TEST_F(ProjectList, AnEmptyAlbumProfileIsRefusedAndRemoved)
{
    PROJECT p{L"工事"};
    MakeBks(0, &p, L"0");
    MakeDir(Join(Mng(0), L"0"));
    WriteText(Join(Mng(0), L"0\\MMalbum"), "");
    Open();
    Select(0);
    Press(IDC_WORKLIST_SHOW, {Answer(L"切替える工事の本棚は、現在使用できません。", IDOK)});
    EXPECT_EQ(result_, -7);
    // The album folder may stay; what must be gone is the empty file in it.
    EXPECT_FALSE(Exists(Join(Mng(0), L"0\\MMalbum")));
}

// Two separate reasons to refuse editing: bookshelf 1 has no data folder, and bookshelf 0 is
// registered to another computer.
TEST_F(ProjectList, EditingRefusesAMissingDataFolderAndAnotherComputersBookshelf)
{
    PROJECT p{L"工事"};
    MakeBks(0, &p, L"0");
    MakeBks(1, &p, L"1");
    WritePrivateProfileStringW(L"common", L"DataDir", Join(root_, L"gone").c_str(), Prof(1).c_str());
    MakeComputerId(g.szComputerId);
    const std::wstring netProf = Join(Mng(0), L"NetProf.dat");
    WriteEmptyIni(netProf);
    // Only another computer is entered as a user; this one is not registered in the file.
    WritePrivateProfileStringW(L"USED", L"3", L"6f74686572", netProf.c_str());
    Open();
    Select(1);
    Press(IDC_WORKLIST_EDIT, {Answer(L"見つかりません", IDOK)});
    Select(0);
    Press(IDC_WORKLIST_EDIT, {Answer(L"この本棚は他のコンピュータで使用中のため", IDOK)});
    // A refusal must leave the list usable at once, neither disabled nor minimised, as no wizard
    // was started that it would have to wait for.
    EXPECT_TRUE(IsWindowEnabled(dlg_));
    EXPECT_FALSE(IsIconic(dlg_));
}

// A chosen bookshelf without cloud synchronisation is checked with the open bookshelf's sync
// type: a shared one is refused while that client cannot be reached. The open bookshelf's
// type is back afterwards.
TEST_F(ProjectList, AChosenBookshelfWithoutSyncIsCheckedWithTheOpenOnesClient)
{
    PROJECT p{L"工事"};
    MakeBks(0, &p, L"0");
    MakeComputerId(g.szComputerId);
    const std::wstring netProf = Join(Mng(0), L"NetProf.dat");
    WriteEmptyIni(netProf);
    EnsureNetProfVersion(netProf.c_str());
    // Set in g only. The profile of bookshelf 0 names no sync type, so the check has to fall back
    // on this one.
    g.bks.nSyncType = BKS_SYNC_DROPBOX;
    Open();
    Select(0);
    Press(IDC_WORKLIST_SHOW, {Answer(L"この本棚の操作を行うことはできません", IDOK)});
    EXPECT_EQ(result_, -7);
    // The check may change the type while it runs, but the open bookshelf must find its own again
    // even after a refusal.
    EXPECT_EQ(g.bks.nSyncType, BKS_SYNC_DROPBOX);
}

// After the registration wizard the list stays disabled until it comes back 800 ms later,
// then the row is selected and focused in the enabled list.
TEST_F(ProjectList, AfterEditingTheListComesBackWithTheRowLater)
{
    PROJECT p{L"工事"};
    MakeBks(0, &p, L"0");
    MakeBks(1, &p, L"1");
    g.bks.nActive = 0;
    Open();
    Select(1);
    // Press does not come back while the wizard is up, so a timer has to close it. It fires every
    // 300 ms and does nothing until the wizard's window exists. The lambda captures nothing, as it
    // must convert to a plain timer procedure.
    UINT_PTR t = SetTimer(nullptr, 0, 300, [](HWND, UINT, UINT_PTR, DWORD) {
        if (HWND f = FindWindowW(KJWIZ_FRAME_CLASS, nullptr))
            PostMessageW(f, WM_COMMAND, MAKEWPARAM(IDC_KJWIZ_CLOSE, BN_CLICKED), 0);
    });
    Press(IDC_WORKLIST_EDIT);
    KillTimer(nullptr, t);
    // Makes sure that the wizard is really gone, so the disabled state checked below is due to the
    // delay alone.
    ASSERT_EQ(FindWindowW(KJWIZ_FRAME_CLASS, nullptr), nullptr);
    // Moves the selection away from row 1, so that finding it there at the end proves that the
    // dialog has set it again.
    Select(0);  // what the user could not do meanwhile
    EXPECT_FALSE(IsWindowEnabled(dlg_)) << "the list waits for the wizard to be gone";
    // The list comes back after 800 ms, so 1200 ms leaves a margin of 400. Messages have to be
    // pumped meanwhile, or its timer would not be delivered.
    testing_util::PumpFor(1200);
    EXPECT_TRUE(IsWindowEnabled(dlg_));
    EXPECT_FALSE(IsIconic(dlg_));
    // Both flags are asked for and both must be set: the row has to be focused as well as
    // selected.
    EXPECT_EQ(SendMessageW(List(), LVM_GETITEMSTATE, 1, LVIS_SELECTED | LVIS_FOCUSED), LVIS_SELECTED | LVIS_FOCUSED);
}

// The deletion question of a bookshelf is 310 by 110 dialog units; a short text fits in it as it
// stands, its two buttons at the bottom right, "削除" ending with 6 (IDYES).
TEST(ProjectListPieces, TheDeletionQuestionHasItsDialogSize)
{
    // expected starts in dialog units and is turned into pixels inside the step, because the
    // conversion depends on the font of the dialog itself.
    RECT client = {}, expected = {0, 0, 310, 110}, cancel = {};
    INT_PTR r = RunDialogSteps(
        [] { return AskDeleteData(nullptr, L"DELABM", L"選択した本棚を削除します。\n\r\n\r国道１２号(2 冊,    0.02 MB)"); },
        {[&](HWND dlg) {
            GetClientRect(dlg, &client);
            MapDialogRect(dlg, &expected);
            GetWindowRect(GetDlgItem(dlg, 32766), &cancel);
            MapWindowPoints(nullptr, dlg, reinterpret_cast<POINT *>(&cancel), 2);
            Click(dlg, 13472);
        }});
    // Button 13472 has to come out as IDYES, so a caller can treat the result like that of an
    // ordinary message box.
    EXPECT_EQ(r, IDYES);
    EXPECT_EQ(client.right, expected.right);
    EXPECT_EQ(client.bottom, expected.bottom);
    EXPECT_LE(cancel.right, client.right);
    // Measured as shares of the client area, so the test holds at any resolution: in a box 500
    // pixels wide the button must end between 451 and 500.
    EXPECT_GT(cancel.right, client.right * 9 / 10) << "at the right edge";
    EXPECT_GT(cancel.bottom, client.bottom * 8 / 10) << "at the bottom";
}

// Checks the table from dark to light first, and then how a bitmap's pixels are mixed with it.
TEST(ProjectListPieces, GreyIconsFollowTheLuminanceRamp)
{
    COLORREF ramp[256];
    BuildColourRamp(ramp, RGB(255, 255, 255), RGB(0, 0, 0));
    // The expected values equal 255 * i / 256 cut to a whole number: 128 gives 127 and 255 gives
    // 254. Black is reached exactly, white is not.
    EXPECT_EQ(ramp[0], RGB(0, 0, 0));
    EXPECT_EQ(ramp[255], RGB(254, 254, 254));
    EXPECT_EQ(ramp[128], RGB(127, 127, 127));

    // The strength is the share of the grey: at 100 red turns wholly grey, at 0 it stays red. Even
    // then a full channel comes out as 254.
    const struct { COLORREF in; int strength; COLORREF out; } cases[] = {
        {RGB(255, 0, 0), 100, RGB(51, 51, 51)},      // L 53, ramp 52
        {RGB(255, 255, 255), 100, RGB(252, 252, 252)},
        {RGB(255, 0, 0), 0, RGB(254, 0, 0)},         // nothing of the ramp
    };
    HDC dc = CreateCompatibleDC(nullptr);
    for (const auto &c : cases) {
        BITMAPINFO bi = {};
        // The negative height makes the rows run from top to bottom; the bitmap is 2 by 2 pixels
        // with 32 bits each.
        bi.bmiHeader = {sizeof(BITMAPINFOHEADER), 2, -2, 1, 32, BI_RGB};
        void *bits = nullptr;
        HBITMAP bmp = CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
        HGDIOBJ old = SelectObject(dc, bmp);
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 2; ++x) SetPixel(dc, x, y, c.in);
        // The same handle has to come back: the bitmap is changed in place while it is selected in
        // dc, which is why GetPixel can read the result there.
        ASSERT_EQ(MakeGreyBitmap(bmp, c.strength, dc), bmp);
        EXPECT_EQ(GetPixel(dc, 1, 1), c.out) << c.strength;
        // A bitmap that is still selected in a device context cannot be deleted, so it is taken
        // out first.
        SelectObject(dc, old);
        DeleteObject(bmp);
    }
    DeleteDC(dc);
}

TEST_F(ProjectList, ClosingTheGapStopsAtAFolderThatCannotMove)
{
    // Bookshelf 0 was just deleted; bookshelf 2 is held open by another program.
    MakeBks(1, nullptr, L"1");
    MakeBks(2, nullptr, L"2");
    MakeBks(3, nullptr, L"3");
    // FILE_SHARE_DELETE is left out, so the folder cannot be renamed while the handle is open.
    // FILE_FLAG_BACKUP_SEMANTICS is needed to open a folder at all.
    HANDLE h = CreateFileW(Mng(2).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                           FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    // Bookshelf 1 moves to 0, then 2 cannot move to 1. The result is the number of the folder that
    // stayed, and 3 is not touched.
    EXPECT_EQ(CloseBookshelfGap(0), 2);
    CloseHandle(h);
    EXPECT_TRUE(IsDir(Mng(0)));
    EXPECT_FALSE(IsDir(Mng(1)));
    EXPECT_TRUE(IsDir(Mng(2))) << "the walk went on past the folder that stayed";
    EXPECT_TRUE(IsDir(Mng(3)));
    // Once it is free the gap it left closes.
    EXPECT_EQ(CloseBookshelfGap(1), 0);
    // Starting from the gap at 1, bookshelf 2 moves to 1 and 3 to 2. The 0 returned above means
    // that no folder stayed behind.
    EXPECT_TRUE(IsDir(Mng(1)));
    EXPECT_TRUE(IsDir(Mng(2)));
    EXPECT_FALSE(IsDir(Mng(3)));
}

TEST_F(ProjectList, RenamingBackTellsAFolderThatStayed)
{
    // Bookshelves 0 and 1 were set aside for a deletion; something now stands at bookshelf 0's
    // own name, so its folder cannot come back.
    MakeBks(0, nullptr, L"0");
    MakeBks(1, nullptr, L"1");
    wchar_t temp0[MAX_PATH], temp1[MAX_PATH];
    // Asks for the set-aside paths instead of building them here, so the checks look where the
    // renaming puts the folders.
    GetWorkListBksFolder(0, L"temp", temp0);
    GetWorkListBksFolder(1, L"temp", temp1);
    ASSERT_TRUE(RenameBookshelfRange(0, L"data", L"temp", TRUE));
    // A plain file named like bookshelf 0's folder is enough to block the name. Its handle is
    // closed at once; the file itself is the obstacle.
    CloseHandle(CreateFileW(Mng(0).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr));
    // False tells that a folder stayed, even though bookshelf 1 came back.
    EXPECT_FALSE(RenameBookshelfRange(0, L"temp", L"data", FALSE));
    EXPECT_TRUE(IsDir(temp0));
    EXPECT_TRUE(IsDir(Mng(1))) << "the walk went on past the folder that stayed";
    DeleteFileW(Mng(0).c_str());
    // With the obstacle gone a second run brings back bookshelf 0. That bookshelf 1 is already in
    // place must not count as a failure.
    EXPECT_TRUE(RenameBookshelfRange(0, L"temp", L"data", FALSE));
    EXPECT_TRUE(IsDir(Mng(0)));
    EXPECT_FALSE(IsDir(temp1));
}

// The bookshelf with the highest number is thrown away only while bBrowsing is set; the first
// call, with the flag at 0, must leave the folder alone.
TEST_F(ProjectList, DeleteLastBookshelfThrowsAwayTheBrowsingBookshelf)
{
    MakeBks(0, nullptr, L"0");
    g.bks.nNum = 1;
    DeleteLastBookshelf();
    EXPECT_TRUE(IsDir(Mng(0)));
    // Also raises nNum to 2, so bookshelf 1 is the last one when the second call is made.
    MakeBks(1, nullptr, L"1");
    Populate(Mng(1), {L"0\\", L"0\\MMalbum"});
    g.bks.bBrowsing = 1;
    DeleteLastBookshelf();
    EXPECT_FALSE(Exists(Mng(1)));
    // The count and the flag have to change together with the folder; otherwise a repeated call
    // would go for bookshelf 0.
    EXPECT_EQ(g.bks.nNum, 1);
    EXPECT_EQ(g.bks.bBrowsing, 0);
}

TEST(WorkSelect, ListsTheRecordsAndReturnsTheChosenPosition)
{
    // This test does not use the fixture, so it saves and restores g itself.
    GLOBAL_DATA saved = g;
    g.hInst = GetModuleHandleW(nullptr);
    const std::wstring dir = NewDir(L"worksel"), file = Join(dir, L"list.ini");
    WritePrivateProfileStringW(L"ReadFd", L"0", L"登録,111,護岸工事,2024/04/01,2025/03/31,余分,もっと", file.c_str());
    WritePrivateProfileStringW(L"ReadFd", L"1", L"区切りのない記録", file.c_str());
    // Key 2 is left out on purpose. Reading stops at the first missing number, so this record is
    // not listed and the row count is 2.
    WritePrivateProfileStringW(L"ReadFd", L"3", L"番号が飛んだ記録", file.c_str());

    auto cell = [](HWND d, int row, int col) {
        wchar_t buf[300] = {};
        LVITEMW it = {};
        it.iSubItem = col;
        it.pszText = buf;
        it.cchTextMax = 300;
        SendDlgItemMessageW(d, IDC_WORKSEL_LIST, LVM_GETITEMTEXTW, row, LPARAM(&it));
        return std::wstring(buf);
    };
    auto header = [](HWND d, int col) {
        wchar_t buf[64] = {};
        LVCOLUMNW c = {};
        c.mask = LVCF_TEXT;
        c.pszText = buf;
        c.cchTextMax = 64;
        SendDlgItemMessageW(d, IDC_WORKSEL_LIST, LVM_GETCOLUMNW, col, LPARAM(&c));
        return std::wstring(buf);
    };
    int rows = -1;
    std::wstring texts;
    int r = int(RunDialogSteps([&] { return INT_PTR(ChooseWorkRecord(nullptr, 1, file.c_str())); },
                               {[&](HWND d) {
                                    rows = int(SendDlgItemMessageW(d, IDC_WORKSEL_LIST, LVM_GETITEMCOUNT, 0, 0));
                                    // Taken while the dialog is open, since its controls are gone
                                    // afterwards. The last cell is empty because the second record
                                    // has no comma, so the joined text ends with a separator.
                                    texts = header(d, 1) + L"|" + cell(d, 0, 0) + L"|" + cell(d, 0, 4) + L"|" +
                                            cell(d, 1, 0) + L"|" + cell(d, 1, 1);
                                    LVITEMW sel = {};
                                    // The mask says which state bits the message may change, so it
                                    // has to name the same bit as the state.
                                    sel.state = sel.stateMask = LVIS_SELECTED;
                                    SendDlgItemMessageW(d, IDC_WORKSEL_LIST, LVM_SETITEMSTATE, 1, LPARAM(&sel));
                                    PostMessageW(d, WM_COMMAND, IDC_WORKSEL_OK, 0);
                                }}));
    EXPECT_EQ(rows, 2);
    EXPECT_EQ(texts, L"CORINS番号|登録|2025/03/31|区切りのない記録|");
    // The result is the position in the list, counted from 0, so the second row gives 1.
    EXPECT_EQ(r, 1);

    // An empty list: "OK" warns and stays, "CANCEL" gives -1. The dialog keeps its own caption
    // for both kinds of record file; only the warning names the kind.
    DeleteFileW(file.c_str());
    std::wstring seen;
    wchar_t cancel[32] = L"", caption[64] = L"";
    r = int(RunDialogSteps([&] { return INT_PTR(ChooseWorkRecord(nullptr, 0, file.c_str())); },
                           {[&](HWND d) {
                                texts = header(d, 1);
                                GetDlgItemTextW(d, IDC_WORKSEL_CANCEL, cancel, 32);
                                GetWindowTextW(d, caption, 64);
                                PostMessageW(d, WM_COMMAND, IDC_WORKSEL_OK, 0);
                            },
                            Answer(L"読み込み対象の業務を選択して下さい。", IDOK, &seen),
                            [](HWND d) { PostMessageW(d, WM_COMMAND, IDC_WORKSEL_CANCEL, 0); }}));
    // The kind passed to ChooseWorkRecord chooses this heading: 0 gives TECRIS, and 1 gave CORINS
    // above.
    EXPECT_EQ(texts, L"TECRIS番号");
    EXPECT_STREQ(cancel, L"CANCEL");
    EXPECT_STREQ(caption, L"工事選択ダイアログ");
    EXPECT_EQ(r, -1);
    RemoveTree(dir);
    g = saved;
}

// A bookshelf chosen in the project list whose opening fails (its Box web storage cannot be
// reached) is not remembered as the one to open at the next start.
TEST_F(ProjectList, ABookshelfThatCouldNotBeOpenedIsNotRemembered)
{
    PROJECT p{L"工事"};
    MakeBks(0, &p, L"0");
    MakeBks(1, &p, L"1");
    // The sync type and the sync folder together make opening bookshelf 1 depend on the web
    // storage; bookshelf 0 stays local.
    WritePrivateProfileStringW(L"common", BKSPROF_SYNCTYPE, L"3", Prof(1).c_str());
    WritePrivateProfileStringW(L"common", BKSPROF_SYNCFOLDER, L"1", Prof(1).c_str());
    wcscpy(g.szInstallDir, root_.c_str());  // no Box transfer program here
    // The number remembered from before, which has to survive the failed opening of bookshelf 1.
    WritePrivateProfileStringW(L"common", L"activebks", L"0", g.szProfile);
    g.hwndMain = nullptr;
    std::vector<std::wstring> seen;
    const INT_PTR r = RunDialogSteps([] { return INT_PTR(SelectBookshelfCmdProc(nullptr, 0)); },
                                     {[](HWND d) {
                                          HWND list = GetDlgItem(d, IDC_WORKLIST_LIST);
                                          // Looks for the row by its bookshelf number, so the step
                                          // does not depend on how the list is sorted.
                                          for (int row = 0; row < int(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0)); ++row)
                                              if (GetWorkListRowBks(list, row) == 1) SelectWorkListRow(list, row);
                                          PostMessageW(d, WM_COMMAND, IDC_WORKLIST_SHOW, 0);
                                      },
                                      // The failed download is told, and the list comes back: closed.
                                      [&](HWND box) {
                                          seen.push_back(MessageBoxText(box));
                                          PostMessageW(box, WM_COMMAND, IDOK, 0);
                                      },
                                      [](HWND d) { PostMessageW(d, WM_COMMAND, IDCANCEL, 0); }});
    // Cancelling the list that came back gives a negative result, not the number of the bookshelf
    // tried before.
    EXPECT_LT(r, 0);
    // The failure is told once only.
    EXPECT_EQ(seen.size(), 1u);
    // The default of -9 tells a key that was removed from one that still holds 0.
    EXPECT_EQ(GetPrivateProfileIntW(L"common", L"activebks", -9, g.szProfile), 0)
        << "the bookshelf that could not be opened would open at the next start";
}
