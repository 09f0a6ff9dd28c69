// The design settings dialog driven as a user does: the kinds one by one with their delete
// buttons, the total designs, what OK applies and deletes and what Cancel leaves, the lists'
// previews, and the bookshelf preview that must leave the stored choice as it was.
#include <gtest/gtest.h>
#include "main/design/design_ids.h"
#include "main/design/design_packs.h"
#include "main/design/design_settings.h"
#include "main/shelfwindow/shelf_skin.h"
#include "main/shelfwindow/shelf_state.h"
#include "main/shelfwindow/shelf_window.h"
#include "main/shelfwindow/tests/shelf_scratch.h"
#include "design_fixture.h"
#include <functional>

using namespace designtest;

namespace {

std::wstring TestPack(const wchar_t *name) { return testing_util::TestExeFolder() + L"design_packs\\" + name; }
bool Exists(const std::wstring &p) { return GetFileAttributesW(p.c_str()) != INVALID_FILE_ATTRIBUTES; }

int Count(HWND dlg, int id) { return int(SendDlgItemMessageW(dlg, id, CB_GETCOUNT, 0, 0)); }
// CB_GETCURSEL gives -1 when nothing is selected, and the result is then an empty string. A hidden
// list can be read as well, which the total design test makes use of.
std::wstring Shown(HWND dlg, int id)
{
    const int sel = int(SendDlgItemMessageW(dlg, id, CB_GETCURSEL, 0, 0));
    wchar_t text[MAX_PATH] = L"";
    if (sel >= 0) SendDlgItemMessageW(dlg, id, CB_GETLBTEXT, WPARAM(sel), LPARAM(text));
    return text;
}
// CB_SETCURSEL does not notify the parent, so the CBN_SELCHANGE that a user's choice would cause
// is sent by hand. Without it the dialog would not learn of the change.
void Choose(HWND dlg, int id, int index)
{
    SendDlgItemMessageW(dlg, id, CB_SETCURSEL, WPARAM(index), 0);
    SendMessageW(dlg, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), LPARAM(GetDlgItem(dlg, id)));
}
// Posted and not sent: a delete button opens a message box, and a sent message would hold this
// thread until that box was closed, which is this thread's own task.
void Click(HWND dlg, int id) { PostMessageW(dlg, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), LPARAM(GetDlgItem(dlg, id))); }
bool Visible(HWND dlg, int id) { return IsWindowVisible(GetDlgItem(dlg, id)) != 0; }
// RDW_UPDATENOW has the painting done before the call returns, so a check placed after it sees
// what painting did.
void Repaint(HWND dlg) { RedrawWindow(dlg, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW); }

// Runs the dialog while `drive` works it from another thread and ends it.
void RunDialog(std::function<void(HWND dlg)> drive)
{
    // The dialog procedure is expected to return 1 however the dialog ends, by OK, Cancel or
    // WM_CLOSE. Each `drive` must therefore close the dialog as its last step, and its effects are
    // checked through the keys and files afterwards.
    const bool tidy = testing_util::RunDriven([] { EXPECT_EQ(DesignSettingCmdProc(nullptr), 1); },
                                              [&] {
                                                  HWND dlg = testing_util::WaitForDialog(L"デザインの設定");
                                                  // Leaves only this lambda when the dialog never
                                                  // came, so `drive` is not called with a null window.
                                                  ASSERT_TRUE(dlg);
                                                  drive(dlg);
                                              });
    EXPECT_TRUE(tidy) << "the dialog was left open";
}

// A program folder of two print composer packs, one album pack and two bookends.
struct Packs : ProgramFolder {
    // The base constructor has run by now, so Path and SetKey already lead into the scratch
    // folder. The two print composer packs come from different files, and each kind that has files
    // here also has its first one stored as the choice; the other three kinds have neither files
    // nor a choice.
    Packs(const wchar_t *name) : ProgramFolder(name)
    {
        CopyFileW(TestPack(L"probe_pack.gpt").c_str(), Path(L"RESPC.GPT").c_str(), FALSE);
        CopyFileW(TestPack(L"pc_pack.gpt").c_str(), Path(L"RESPC2.GPT").c_str(), FALSE);
        CopyFromBuild(L"RESABM.GPT", L"RESABM.GPT");
        WriteColourPicture(Path(L"bookend1.bmp"), 40, 60, RGB(200, 30, 30));
        WriteColourPicture(Path(L"bookend2.bmp"), 40, 60, RGB(30, 30, 200));
        SetKey(L"pcres", L"RESPC.GPT");
        SetKey(L"abmres", L"RESABM.GPT");
        SetKey(L"BkEnd", L"bookend1.bmp");
    }
};

// The members are placeholders of one or two bytes. Folders must be made from 0 upwards without a
// gap, because the list of total designs ends at the first incomplete one.
void TouchTotalDesign(ProgramFolder &prog, int n)
{
    const std::wstring folder = L"DEFDESIGN\\" + std::to_wstring(n) + L"\\";
    for (const wchar_t *f : {L"bookend.bmp", L"RESABM.GPT", L"RESBKS.GPT", L"RESPC.GPT", L"RESMS.GPT", L"RESWIZ.GPT"})
        prog.Touch(folder + f);
    prog.Write(folder + L"name.ini", "[scheme]\r\nname=design" + std::to_string(n) + "\r\n");
}

constexpr int kKindLists[] = {IDC_DESIGN_BKS_LIST, IDC_DESIGN_ABM_LIST, IDC_DESIGN_BKEND_LIST,
                              IDC_DESIGN_MS_LIST,  IDC_DESIGN_PC_LIST,  IDC_DESIGN_WIZ_LIST};

} // namespace

TEST(DesignSettings, OneByOneADeletedPackGoesOnlyOnOkAndOnlyTheChangedKindIsApplied)
{
    Packs prog(L"dsgone");
    RunDialog([](HWND dlg) {
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dlg, IDC_DESIGN_TOTAL))) << "no total design installed";
        EXPECT_EQ(IsDlgButtonChecked(dlg, IDC_DESIGN_SINGLE), BST_CHECKED);
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dlg, IDC_DESIGN_TOTAL_LIST)));
        EXPECT_FALSE(Visible(dlg, IDC_DESIGN_ABM_DELETE)) << "a single album pack cannot be deleted";
        EXPECT_TRUE(Visible(dlg, IDC_DESIGN_PC_DELETE));
        EXPECT_FALSE(Visible(dlg, IDC_DESIGN_WIZ_DELETE)) << "no pack at all";
        EXPECT_EQ(Count(dlg, IDC_DESIGN_PC_LIST), 2);
        EXPECT_EQ(Shown(dlg, IDC_DESIGN_PC_LIST), L"RESPC.GPT") << "the choice in force";
        EXPECT_EQ(Shown(dlg, IDC_DESIGN_BKEND_LIST), L"bookend1.bmp");
        // Entry 1 is RESPC2.GPT, while the stored choice is entry 0.
        Choose(dlg, IDC_DESIGN_PC_LIST, 1);
        Click(dlg, IDC_DESIGN_PC_DELETE);
        // The dialog itself is passed as the window to leave out, so that it is not taken for the
        // message box.
        EXPECT_EQ(AnswerBox(dlg, IDNO), L"RESPC2.GPT を削除します。");
        EXPECT_EQ(Count(dlg, IDC_DESIGN_PC_LIST), 2) << "No keeps it";
        Click(dlg, IDC_DESIGN_PC_DELETE);
        EXPECT_EQ(AnswerBox(dlg, IDYES), L"RESPC2.GPT を削除します。");
        // After Yes the entry leaves the list at once, but the file stays until OK. With one pack
        // left the delete button disappears, as it did for the album pack from the start.
        EXPECT_EQ(Count(dlg, IDC_DESIGN_PC_LIST), 1);
        EXPECT_EQ(Shown(dlg, IDC_DESIGN_PC_LIST), L"RESPC.GPT") << "the entry before it";
        EXPECT_FALSE(Visible(dlg, IDC_DESIGN_PC_DELETE));
        Click(dlg, IDCANCEL);
    });
    EXPECT_TRUE(Exists(prog.Path(L"RESPC2.GPT"))) << "Cancel deletes nothing";

    RunDialog([](HWND dlg) {
        // Cancel restored nothing because nothing had been deleted, so the second run again finds
        // two packs.
        Choose(dlg, IDC_DESIGN_PC_LIST, 1);
        Click(dlg, IDC_DESIGN_PC_DELETE);
        EXPECT_EQ(AnswerBox(dlg, IDYES), L"RESPC2.GPT を削除します。");
        Choose(dlg, IDC_DESIGN_BKEND_LIST, 1);
        Click(dlg, IDOK);
    });
    EXPECT_FALSE(Exists(prog.Path(L"RESPC2.GPT")));
    EXPECT_TRUE(Exists(prog.Path(L"RESPC.GPT")));
    EXPECT_EQ(prog.Key(L"BkEnd"), L"bookend2.bmp");
    // Deleting RESPC2.GPT moved the selection back to RESPC.GPT, the stored choice, so this key
    // stays; of the three choices only the bookend differs.
    EXPECT_EQ(prog.Key(L"pcres"), L"RESPC.GPT");
    EXPECT_EQ(prog.Key(L"abmres"), L"RESABM.GPT");

    // Deleting the pack in force applies the one that takes its place.
    RunDialog([](HWND dlg) {
        // bookend2.bmp is the stored choice since the previous run. Once it is deleted the
        // selection falls back to bookend1.bmp, and OK has to store that, or the key would name a
        // file that is gone.
        Choose(dlg, IDC_DESIGN_BKEND_LIST, 1);
        Click(dlg, IDC_DESIGN_BKEND_DELETE);
        EXPECT_EQ(AnswerBox(dlg, IDYES), L"bookend2.bmp を削除します。");
        Click(dlg, IDOK);
    });
    EXPECT_FALSE(Exists(prog.Path(L"bookend2.bmp")));
    EXPECT_EQ(prog.Key(L"BkEnd"), L"bookend1.bmp");
}

TEST(DesignSettings, TotalDesignsChooseTheirMemberInEveryListAndCannotBeDeleted)
{
    Packs prog(L"dstotal");
    for (int n : {0, 1, 2}) TouchTotalDesign(prog, n);
    RunDialog([](HWND dlg) {
        EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dlg, IDC_DESIGN_TOTAL)));
        EXPECT_EQ(IsDlgButtonChecked(dlg, IDC_DESIGN_SINGLE), BST_CHECKED) << "single packs are in force";
        EXPECT_EQ(Count(dlg, IDC_DESIGN_TOTAL_LIST), 3);
        EXPECT_EQ(Count(dlg, IDC_DESIGN_PC_LIST), 5) << "two single packs and one per total design";
        // BM_CLICK makes the button notify the dialog by itself. It can be sent here because no
        // message box follows.
        SendDlgItemMessageW(dlg, IDC_DESIGN_TOTAL, BM_CLICK, 0, 0);
        EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dlg, IDC_DESIGN_TOTAL_LIST)));
        EXPECT_FALSE(Visible(dlg, IDC_DESIGN_PC_LIST));
        EXPECT_FALSE(Visible(dlg, IDC_DESIGN_PC_DELETE));
        Choose(dlg, IDC_DESIGN_TOTAL_LIST, 2);
        // Entry 2 is the folder DEFDESIGN\2, and the kinds' lists label it "デザイン 3", counting from
        // one. They are hidden at this point but must follow the total design.
        for (int id : kKindLists) EXPECT_EQ(Shown(dlg, id), L"デザイン 3") << id;
        SendDlgItemMessageW(dlg, IDC_DESIGN_SINGLE, BM_CLICK, 0, 0);
        EXPECT_TRUE(Visible(dlg, IDC_DESIGN_PC_LIST));
        // Back at the single packs, the list still stands on the member of the total design, so
        // the delete button meets an entry that may not go. It answers with a message instead of a
        // question, and all five entries remain.
        Click(dlg, IDC_DESIGN_PC_DELETE);
        EXPECT_EQ(AnswerBox(dlg, IDOK), L"このデザインは削除できません。");
        EXPECT_EQ(Count(dlg, IDC_DESIGN_PC_LIST), 5);
        Click(dlg, IDCANCEL);
    });
    EXPECT_EQ(prog.Key(L"pcres"), L"RESPC.GPT");

    // With every choice in design 1, the dialog opens on it.
    const struct {
        const wchar_t *key, *file;
    } kChoices[] = {{L"bksres", L"RESBKS.GPT"}, {L"abmres", L"RESABM.GPT"}, {L"BkEnd", L"bookend.bmp"},
                    {L"msres", L"RESMS.GPT"},   {L"pcres", L"RESPC.GPT"},   {L"wizres", L"RESWIZ.GPT"}};
    // Now all six keys point into one folder, which is what makes a total design the current one.
    for (const auto &c : kChoices) prog.SetKey(c.key, (std::wstring(L"DEFDESIGN\\1\\") + c.file).c_str());
    RunDialog([](HWND dlg) {
        EXPECT_EQ(IsDlgButtonChecked(dlg, IDC_DESIGN_TOTAL), BST_CHECKED);
        EXPECT_EQ(SendDlgItemMessageW(dlg, IDC_DESIGN_TOTAL_LIST, CB_GETCURSEL, 0, 0), 1);
        EXPECT_EQ(Shown(dlg, IDC_DESIGN_ABM_LIST), L"デザイン 2");
        // Closing the window must count as Cancel: the dialog ends and the stored choice stays.
        SendMessageW(dlg, WM_CLOSE, 0, 0);
    });
    EXPECT_EQ(prog.Key(L"abmres"), L"DEFDESIGN\\1\\RESABM.GPT");
}

TEST(DesignSettings, TheListsHoldValidPacksWithTheirPreviews)
{
    Packs prog(L"dslists");
    // The name fits the print composer packs, so three files are candidates and only the missing
    // marker can rule this one out.
    CopyFileW(TestPack(L"nomarker_pack.gpt").c_str(), prog.Path(L"RESPC3.GPT").c_str(), FALSE);
    int n = 0;
    DESIGN_LIST_ENTRY *list = nullptr;
    EXPECT_TRUE(EnumPcDesigns(&n, &list));
    EXPECT_EQ(n, 2) << "a library without the marker is no pack";
    // The list is freed before n and list are used again for the next kind, as the next call
    // overwrites both. Freeing also sets the pointer to null, which is checked below.
    FreeDesignList(&n, &list);
    ASSERT_TRUE(EnumAlbumDesigns(&n, &list));
    ASSERT_EQ(n, 1);
    BITMAP bm{};
    ASSERT_TRUE(list[0].hbmPreview);
    GetObjectW(list[0].hbmPreview, sizeof bm, &bm);
    EXPECT_GT(bm.bmWidth, 300) << "the first cover on the desk";
    FreeDesignList(&n, &list);
    EXPECT_EQ(list, nullptr);
    ASSERT_TRUE(EnumBookendImages(&n, &list));
    ASSERT_EQ(n, 2);
    int w = 0, h = 0;
    ASSERT_TRUE(GetDibSize(list[0].lpPreviewDib, &w, &h));
    EXPECT_EQ(w, 40);
    EXPECT_EQ(h, 60);
    // The bookend was written in a single colour, RGB(200, 30, 30), so the whole picture is its
    // own ground and the preview must show white there.
    EXPECT_EQ(DibPixel(list[0].lpPreviewDib, 5, 5), RGB(255, 255, 255)) << "its own ground colour left out";
    FreeDesignList(&n, &list);
}

TEST(DesignSettings, TheBookshelfPreviewLeavesTheStoredChoiceAsItWas)
{
    Packs prog(L"dsbks");
    // The pack in force cannot be loaded again (it is no bookshelf pack); two valid ones are listed.
    CopyFileW(TestPack(L"nomarker_pack.gpt").c_str(), prog.Path(L"RESBKS.GPT").c_str(), FALSE);
    prog.CopyFromBuild(L"RESBKS.GPT", L"RESBKS2.GPT");
    prog.CopyFromBuild(L"RESBKS.GPT", L"RESBKS3.GPT");
    prog.SetKey(L"bksres", L"RESBKS.GPT");
    // A plain window takes the place of the main window while the dialog runs.
    HWND shelf = CreateWindowExW(0, L"STATIC", L"", WS_POPUP | WS_VISIBLE, 0, 0, 640, 480, nullptr, nullptr, nullptr, nullptr);
    const HWND keptMain = g.hwndMain;
    g.hwndMain = shelf;
    RunDialog([&](HWND dlg) {
        // RESBKS.GPT is the stored choice but has no marker, so the list holds only the other two.
        EXPECT_EQ(Count(dlg, IDC_DESIGN_BKS_LIST), 2);
        Choose(dlg, IDC_DESIGN_BKS_LIST, 1);
        Repaint(dlg);
        // Checked while the dialog is still open, since a choice changed for the preview and put
        // back on closing would pass the check after Cancel.
        EXPECT_EQ(prog.Key(L"bksres"), L"RESBKS.GPT") << "after painting the preview";
        Click(dlg, IDCANCEL);
    });
    EXPECT_EQ(prog.Key(L"bksres"), L"RESBKS.GPT");
    FreeBookshelfDesign();
    // The former handle goes back before the window is destroyed, so g.hwndMain does not name a
    // dead window.
    g.hwndMain = keptMain;
    DestroyWindow(shelf);
}

// With the bookshelf open, its preview shows the bookshelf painted with the chosen pack.
TEST(DesignSettings, TheBookshelfPreviewShowsTheBookshelf)
{
    // The whole global state is copied, as the scratch bookshelf and its window change more of it
    // than one would want to restore field by field.
    const GLOBAL_DATA saved = g;
    shelftest::ScratchShelf shelf =
        shelftest::SetUpScratchShelf(L"dsbkspv", testing_util::ProgramDir(), L"試験本棚", L"ORVDSPV", L"試験");
    g_shelf = BKS_SHELF{};
    for (int i = 0; i < 4; ++i) ASSERT_TRUE(shelftest::WriteScratchAlbum(shelf, i, L"工事写真", 4));
    HWND bks = CreateBookshelfWindow(2);
    ASSERT_TRUE(bks);
    // If the driving part never gets to count, -1 and 0 remain and the comparison after the dialog
    // fails.
    int shown = -1, all = 0;
    RunDialog([&](HWND dlg) {
        Repaint(dlg);
        RECT r;
        GetWindowRect(GetDlgItem(dlg, IDC_DESIGN_BKS_PREVIEW), &r);
        // The rectangle is in screen coordinates, but the pixels are read from the dialog's client
        // area. Both corners are converted as two points.
        MapWindowPoints(nullptr, dlg, reinterpret_cast<POINT *>(&r), 2);
        HDC dc = GetDC(dlg);
        // Four pixels outside the preview's corner, which gives the dialog's ground colour to
        // compare with.
        const COLORREF ground = GetPixel(dc, r.left - 4, r.top - 4);
        shown = 0;
        // Takes every second pixel in both directions. A preview of 300 x 200 would give 150 x 100
        // = 15,000 samples, of which more than 5,000 must differ from the ground.
        for (int y = r.top; y < r.bottom; y += 2)
            for (int x = r.left; x < r.right; x += 2, ++all) shown += GetPixel(dc, x, y) != ground;
        ReleaseDC(dlg, dc);
        Click(dlg, IDCANCEL);
    });
    EXPECT_GT(shown, all / 3) << "the bookshelf fills its preview";
    DestroyWindow(bks);
    // Handles the messages still waiting after the window is destroyed, while the scratch
    // bookshelf and its global state are still in place.
    MSG m;
    while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&m);
    // Has to come before g is restored: the assignment overwrites this pointer, and the album's
    // memory could then no longer be freed.
    FreePtr(&g.lpAbm);
    shelftest::TearDownScratchShelf(shelf);
    g = saved;
}
