// The selection exports run their real dialogs; a second thread picks entries as a user would.
#include <gtest/gtest.h>
#include <algorithm>
#include <climits>
#include "dialog_driver.h"
#include "maltrevi.h"
#include "resource.h"
#include "shared/testing/program_folder.h"
#include "shared/testing/scratch.h"
#include <commctrl.h>
#include <cstring>

namespace {

using namespace maltrevi_test;

// Capacity handed over with the buffers, counted in wchar_t including the terminator, not in
// bytes.
constexpr int kCap = 256;

// Four output buffers with contents that depend only on their position, so two fresh instances are
// equal. A second one built next to the first therefore serves as the picture of how it looked
// before the call.
struct Buffers {
    wchar_t b[4][kCap];
    Buffers()
    {
        for (int i = 0; i < 4; ++i) {
            // The fill runs over the whole array and differs from buffer to buffer: b[2][9] gets
            // 'A' + 2 + 2 = 'E'. It writes no terminator, so the copy of "preset" has to follow
            // it.
            for (int j = 0; j < kCap; ++j) b[i][j] = wchar_t(L'A' + i + (j % 7));
            wcscpy(b[i], L"preset");
            // "preset" takes indexes 0 to 5 and its terminator index 6, which makes 7 the first
            // element behind the string.
            b[i][7] = L'x'; // bytes after the terminator must survive too
        }
    }
    // Compares the full arrays and not the strings, so a write behind a terminator or into a
    // buffer the call has no use for counts as a change.
    bool Same(const Buffers &o) const { return memcmp(b, o.b, sizeof b) == 0; }
};

// The folder the exports are to read from. It is returned by value: in Master().c_str() the
// temporary lives until the end of the full expression, which covers the whole blocking call.
std::wstring Master() { return testing_util::ProgramDir(); }

// The first lambda works the open dialog, the second makes the call that blocks until the dialog
// closes, and WithDialog hands back that call's result. An ASSERT inside the first lambda leaves
// just the lambda, so the checks after WithDialog still run.
TEST(SelectExports, WorkTypeChosenAndReturned)
{
    Buffers buf;
    int r = WithDialog(L"工種の選択", [](HWND dlg) {
        EXPECT_FALSE(OkEnabled(dlg));
        EXPECT_GE(ListCount(dlg, IDC_LIST1), 7);
        EXPECT_EQ(ListText(dlg, IDC_LIST1, 0), L"001：河川土工");
        Press(dlg, IDOK); // nothing chosen: stays
        EXPECT_TRUE(StillOpen(dlg));
        // Entries are picked by the start of their text, here the code in front of the name; the
        // double click below then has to accept the choice as OK would.
        ASSERT_TRUE(Choose(dlg, IDC_LIST1, L"004"));
        EXPECT_TRUE(OkEnabled(dlg));
        DoubleClick(dlg, IDC_LIST1);
    }, [&] { return KMSKousyu(buf.b[0], kCap, buf.b[1], kCap, Master().c_str()); });
    EXPECT_EQ(r, 1);
    EXPECT_STREQ(buf.b[0], L"004");
    EXPECT_STREQ(buf.b[1], L"舗装工");
}

TEST(SelectExports, SingleListsReturnTheChosenEntry)
{
    // One row for each export that has a single list and returns a code and a name; the same steps
    // run for all three.
    struct Run {
        const wchar_t *caption, *prefix, *code, *name;
        // The lambdas capture nothing, so they convert to this plain function pointer; kCap is a
        // constant expression and needs no capture.
        int (*call)(wchar_t *, wchar_t *, const wchar_t *);
        bool scrollsAcross; // the construction-industry list has no horizontal scroll bar
    } runs[] = {
        {L"工事分野コードの選択", L"09", L"09", L"下水道",
         [](wchar_t *c, wchar_t *n, const wchar_t *f) { return KMSZedirBunya(c, kCap, n, kCap, f); }, true},
        {L"工事業種コードの選択", L"29", L"29", L"解体工事",
         [](wchar_t *c, wchar_t *n, const wchar_t *f) { return KMSZedirGyoumu(c, kCap, n, kCap, f); }, false},
        {L"工種の選択", L"013", L"013", L"防護柵工",
         [](wchar_t *c, wchar_t *n, const wchar_t *f) { return KMSKousyu(c, kCap, n, kCap, f); }, true},
    };
    for (const Run &run : runs) {
        // Set anew in every round, so a call that returned 1 without writing would show "preset"
        // and not the result of the round before.
        wchar_t code[kCap] = L"preset", name[kCap] = L"preset";
        int r = WithDialog(run.caption, [&](HWND dlg) {
            // A range far wider than the list shows its horizontal scroll bar, where it has one.
            HWND list = GetDlgItem(dlg, IDC_LIST1);
            // Kept so that the list has its own scroll range again before an entry is chosen.
            const LRESULT extent = SendMessageW(list, LB_GETHORIZONTALEXTENT, 0, 0);
            SendMessageW(list, LB_SETHORIZONTALEXTENT, 5000, 0);
            // Read while the wide range is in force, since the style bit goes with the bar being
            // shown; after the range is put back it would say nothing about whether the list can
            // have one.
            EXPECT_EQ((GetWindowLongW(list, GWL_STYLE) & WS_HSCROLL) != 0, run.scrollsAcross) << run.caption;
            SendMessageW(list, LB_SETHORIZONTALEXTENT, WPARAM(extent), 0);
            ASSERT_TRUE(Choose(dlg, IDC_LIST1, run.prefix)) << run.caption;
            DoubleClick(dlg, IDC_LIST1);
        }, [&] { return run.call(code, name, Master().c_str()); });
        EXPECT_EQ(r, 1) << run.caption;
        EXPECT_STREQ(code, run.code);
        EXPECT_STREQ(name, run.name);
    }
}

// An entry is selected before the cancel, so the test covers a dialog that already has something
// it could return. A result of 0 and four unchanged buffers are expected from each export.
TEST(SelectExports, CancelLeavesEveryBufferAsPassed)
{
    struct Run {
        const wchar_t *caption;
        // Takes the whole Buffers, because the exports fill between one and four of them; those
        // not passed on are compared as well.
        int (*call)(Buffers &, const wchar_t *);
    } runs[] = {
        {L"工事分野コードの選択", [](Buffers &b, const wchar_t *f) { return KMSZedirBunya(b.b[0], kCap, b.b[1], kCap, f); }},
        {L"工事業種コードの選択", [](Buffers &b, const wchar_t *f) { return KMSZedirGyoumu(b.b[0], kCap, b.b[1], kCap, f); }},
        {L"住所選択", [](Buffers &b, const wchar_t *f) { return KMSJyusyo(b.b[0], kCap, b.b[1], kCap, f); }},
        {L"対象水系路線の選択", [](Buffers &b, const wchar_t *f) { return KMSTaisixyousuikei(b.b[0], kCap, b.b[1], kCap, f); }},
        {L"発注者機関コードの選択", [](Buffers &b, const wchar_t *f) {
             return KMSHaxTutyusya(b.b[0], kCap, b.b[1], kCap, b.b[2], kCap, b.b[3], kCap, f);
         }},
        {L"工種、工法・型式の選択", [](Buffers &b, const wchar_t *f) {
             return KMSKouhou(b.b[0], kCap, b.b[1], kCap, b.b[2], kCap, b.b[3], kCap, f);
         }},
        {L"業務分野コードの選択", [](Buffers &b, const wchar_t *f) { return KMSGyoumuBunya(b.b[0], kCap, f, 0); }},
        {L"業務キーワードの選択", [](Buffers &b, const wchar_t *f) { return KMSGyoumuKey(b.b[0], kCap, b.b[1], kCap, f, 531); }},
    };
    for (const Run &run : runs) {
        // A new pair for each row, so one export's writes cannot be blamed on the next.
        Buffers buf, before;
        int r = WithDialog(run.caption, [](HWND dlg) {
            EXPECT_GT(ListCount(dlg, IDC_LIST1), 1);
            SendMessageW(GetDlgItem(dlg, IDC_LIST1), LB_SETCURSEL, 0, 0);
            // LB_SETCURSEL sends the parent no notification, unlike a user's click. Without this
            // message the dialog would not learn of the selection.
            SendMessageW(dlg, WM_COMMAND, MAKEWPARAM(IDC_LIST1, LBN_SELCHANGE), LPARAM(GetDlgItem(dlg, IDC_LIST1)));
            // Posted and not sent, so this thread goes on at once and does not wait inside a
            // dialog that is closing.
            PostMessageW(dlg, WM_COMMAND, IDCANCEL, 0);
        }, [&] { return run.call(buf, Master().c_str()); });
        EXPECT_EQ(r, 0) << run.caption;
        EXPECT_TRUE(buf.Same(before)) << run.caption;
    }
}

// These calls run without a driver thread: a dialog that opened here would wait for input and hang
// the test. Each call has one null buffer among valid ones, at differing positions, and must
// return -1.
TEST(SelectExports, NullBuffersAreRefusedWithoutADialog)
{
    wchar_t a[kCap] = L"a", b[kCap] = L"b", c[kCap] = L"c", d[kCap] = L"d";
    EXPECT_EQ(KMSHaxTutyusya(a, kCap, b, kCap, nullptr, kCap, d, kCap, L"x"), -1);
    EXPECT_EQ(KMSHaxTutyusya(a, kCap, b, kCap, c, kCap, nullptr, kCap, L"x"), -1);
    EXPECT_EQ(KMSKouhou(a, kCap, b, kCap, c, kCap, nullptr, kCap, L"x"), -1);
    EXPECT_EQ(KMSKousyu(nullptr, kCap, b, kCap, L"x"), -1);
    EXPECT_EQ(KMSGyoumuBunya(nullptr, kCap, L"x", 0), -1);
    EXPECT_EQ(KMSGyoumuKey(a, kCap, nullptr, kCap, L"x", 521), -1);
    // Not a null check: KMSFinish gets a folder path alone and is expected to return 1 for this
    // one.
    EXPECT_EQ(KMSFinish(L"Z:\\no\\such\\folder"), 1);
}

TEST(SelectExports, WorkTypeAndMethodCascade)
{
    Buffers buf;
    int r = WithDialog(L"工種、工法・型式の選択", [](HWND dlg) {
        ASSERT_TRUE(Choose(dlg, IDC_LIST1, L"001"));
        // The second list is filled by the choice in the first, so its count can be checked as
        // soon as Choose has returned.
        EXPECT_EQ(ListCount(dlg, IDC_LIST2), 2);
        ASSERT_TRUE(Choose(dlg, IDC_LIST2, L"0010002"));
        EXPECT_TRUE(OkEnabled(dlg));
        // The same work type again keeps the methods and the choice.
        ASSERT_TRUE(Choose(dlg, IDC_LIST1, L"001"));
        EXPECT_TRUE(OkEnabled(dlg));
        // LB_GETCURSEL gives the index of the selection or LB_ERR, which is -1; zero or more means
        // the method is still selected.
        EXPECT_GE(SendDlgItemMessageW(dlg, IDC_LIST2, LB_GETCURSEL, 0, 0), 0);
        // Another work type empties the methods and disables OK.
        ASSERT_TRUE(Choose(dlg, IDC_LIST1, L"007"));
        EXPECT_FALSE(OkEnabled(dlg));
        EXPECT_EQ(SendDlgItemMessageW(dlg, IDC_LIST2, LB_GETCURSEL, 0, 0), LB_ERR);
        // Method codes start with the code of their work type: 007 leads to 0070002, as 001 led to
        // 0010002 above.
        ASSERT_TRUE(Choose(dlg, IDC_LIST2, L"0070002"));
        Press(dlg, IDOK);
    }, [&] { return KMSKouhou(buf.b[0], kCap, buf.b[1], kCap, buf.b[2], kCap, buf.b[3], 5, Master().c_str()); });
    // Success is reported even though the last name was given a capacity of 5, room for four
    // characters and the terminator.
    EXPECT_EQ(r, 1);
    EXPECT_STREQ(buf.b[0], L"007");
    EXPECT_STREQ(buf.b[1], L"トンネル工");
    EXPECT_STREQ(buf.b[2], L"0070002");
    EXPECT_STREQ(buf.b[3], L"シールド"); // cut to its capacity of 5 with the terminator
}

TEST(SelectExports, AddressReturnsTheLookedUpRow)
{
    Buffers buf;
    int r = WithDialog(L"住所選択", [](HWND dlg) {
        ASSERT_TRUE(Choose(dlg, IDC_LIST1, L"27"));
        EXPECT_GE(ListCount(dlg, IDC_LIST2), 30);
        ASSERT_TRUE(Choose(dlg, IDC_LIST2, L"205"));
        DoubleClick(dlg, IDC_LIST2);
    }, [&] { return KMSJyusyo(buf.b[0], kCap, buf.b[1], kCap, Master().c_str()); });
    EXPECT_EQ(r, 1);
    // The code is that of both lists joined, 27 and 205, and the name likewise runs from the
    // prefecture to the city.
    EXPECT_STREQ(buf.b[0], L"27205");
    EXPECT_STREQ(buf.b[1], L"大阪府吹田市");
}

namespace {

// Makes a list of the dialog narrower than some of its entries (the widths of the entries depend
// on the face the system gives the dialog font), so that the cases of cut entries come up.
void NarrowList(HWND dlg, int id)
{
    HWND list = GetDlgItem(dlg, id);
    RECT r;
    GetWindowRect(list, &r);
    // With SWP_NOMOVE the two zeros are ignored and the list keeps its place; only the width
    // changes, for example from 300 to 200 pixels. GetWindowRect gives screen coordinates, but
    // just their differences are used.
    SetWindowPos(list, nullptr, 0, 0, (r.right - r.left) * 2 / 3, r.bottom - r.top, SWP_NOMOVE | SWP_NOZORDER);
}

} // namespace

TEST(SelectExports, OrderingBodyReturnsClassNamesAndOrganisationCode)
{
    Buffers buf;
    int r = WithDialog(L"発注者機関コードの選択", [](HWND dlg) {
        // A detail list narrower than its longest names, whatever the face's widths.
        NarrowList(dlg, IDC_LIST4);
        ASSERT_TRUE(Choose(dlg, IDC_LIST1, L"1："));
        ASSERT_TRUE(Choose(dlg, IDC_LIST2, L"01："));
        ASSERT_TRUE(Choose(dlg, IDC_LIST3, L"01："));
        ASSERT_TRUE(Choose(dlg, IDC_LIST4, L"004："));
        EXPECT_TRUE(OkEnabled(dlg));
        // The detail names are wider than their list: it scrolls sideways to them.
        RECT rc;
        // A client rectangle starts at 0, so rc.right is the visible width the scroll range has to
        // exceed.
        GetClientRect(GetDlgItem(dlg, IDC_LIST4), &rc);
        EXPECT_GT(SendDlgItemMessageW(dlg, IDC_LIST4, LB_GETHORIZONTALEXTENT, 0, 0), rc.right);
        // Another large class empties lists 2 to 4, their scroll ranges, and disables OK.
        ASSERT_TRUE(Choose(dlg, IDC_LIST1, L"3："));
        EXPECT_FALSE(OkEnabled(dlg));
        // List 2 is left out of the empty checks because the new large class has entries of its
        // own for it; lists 3 and 4 wait for a choice above them.
        EXPECT_EQ(ListCount(dlg, IDC_LIST3), 0);
        EXPECT_EQ(ListCount(dlg, IDC_LIST4), 0);
        EXPECT_EQ(SendDlgItemMessageW(dlg, IDC_LIST4, LB_GETHORIZONTALEXTENT, 0, 0), 0);
        ASSERT_TRUE(Choose(dlg, IDC_LIST2, L"13："));
        ASSERT_TRUE(Choose(dlg, IDC_LIST3, L"02："));
        ASSERT_TRUE(Choose(dlg, IDC_LIST4, L"001："));
        DoubleClick(dlg, IDC_LIST4);
    }, [&] { return KMSHaxTutyusya(buf.b[0], kCap, buf.b[1], kCap, buf.b[2], kCap, buf.b[3], kCap, Master().c_str()); });
    EXPECT_EQ(r, 1);
    EXPECT_STREQ(buf.b[0], L"東京都");
    EXPECT_STREQ(buf.b[1], L"港湾局");
    EXPECT_STREQ(buf.b[2], L"東京港建設事務所");
    // The code joins the prefixes of all four lists: 3, 13, 02 and 001 give 31302001. Names come
    // back for three levels only.
    EXPECT_STREQ(buf.b[3], L"31302001");
}

TEST(SelectExports, WaterSystemReturnsTheRowsCodeAndName)
{
    Buffers buf;
    int r = WithDialog(L"対象水系路線の選択", [](HWND dlg) {
        ASSERT_TRUE(Choose(dlg, IDC_LIST1, L"1："));
        ASSERT_TRUE(Choose(dlg, IDC_LIST2, L"2："));
        ASSERT_TRUE(Choose(dlg, IDC_LIST3, L"003："));
        Press(dlg, IDOK);
    }, [&] { return KMSTaisixyousuikei(buf.b[0], kCap, buf.b[1], kCap, Master().c_str()); });
    EXPECT_EQ(r, 1);
    // Joined from the three lists in order: 1, 2 and 003.
    EXPECT_STREQ(buf.b[0], L"12003");
    EXPECT_STREQ(buf.b[1], L"相模川水系");
}

TEST(SelectExports, BusinessFieldByPlanFlag)
{
    // The flag decides which set of entries the same dialog offers: 0 leads to codes of digits,
    // 521 to codes that start with a letter.
    struct Case {
        int plan;
        const wchar_t *path[4];
        const wchar_t *code;
    } cases[] = {
        {0, {L"02：", L"01：", L"02：", L"02："}, L"0201021"},
        {521, {L"B：", L"01：", L"2：", L"02："}, L"B0121"},
    };
    for (const Case &c : cases) {
        wchar_t code[kCap] = L"preset";
        int r = WithDialog(L"業務分野コードの選択", [&](HWND dlg) {
            // Relies on the four list ids being consecutive. The order matters too, as each list
            // gets its entries from the choice in the one before.
            for (int k = 0; k < 4; ++k) ASSERT_TRUE(Choose(dlg, IDC_LIST1 + k, c.path[k])) << c.plan << " " << k;
            Press(dlg, IDOK);
        }, [&] { return KMSGyoumuBunya(code, kCap, Master().c_str(), c.plan); });
        EXPECT_EQ(r, 1) << c.plan;
        EXPECT_STREQ(code, c.code);
    }
}

// The flag chooses between two dialogs: with 0 the four-list field dialog returns a code and a
// name, with 521 the two-list keyword dialog returns a name and leaves the code buffer alone.
TEST(SelectExports, BusinessKeywordDialogsByPlanFlag)
{
    wchar_t code[kCap] = L"preset", name[kCap] = L"preset";
    int r = WithDialog(L"業務分野コードの選択", [](HWND dlg) {
        ASSERT_TRUE(Choose(dlg, IDC_LIST1, L"03："));
        ASSERT_TRUE(Choose(dlg, IDC_LIST2, L"01："));
        ASSERT_TRUE(Choose(dlg, IDC_LIST3, L"01："));
        ASSERT_TRUE(Choose(dlg, IDC_LIST4, L"0300103："));
        Press(dlg, IDOK);
    }, [&] { return KMSGyoumuKey(code, kCap, name, kCap, Master().c_str(), 0); });
    EXPECT_EQ(r, 1);
    EXPECT_STREQ(code, L"0300103");
    EXPECT_STREQ(name, L"PC桁");

    // Only the code is set back, so finding "preset" afterwards shows that the second call did not
    // write it. The name still holds the first call's result, which the second must replace.
    wcscpy(code, L"preset");
    r = WithDialog(L"業務キーワードの選択", [](HWND dlg) {
        // Field names alone, in the database's order; bare keywords sorted by text.
        EXPECT_EQ(ListText(dlg, IDC_LIST1, 0), L"河川・砂防・海岸");
        ASSERT_TRUE(Choose(dlg, IDC_LIST1, L"橋梁・トンネル"));
        EXPECT_EQ(ListCount(dlg, IDC_LIST2), 4);
        EXPECT_FALSE(OkEnabled(dlg));
        ASSERT_TRUE(Choose(dlg, IDC_LIST2, L"山岳トンネル"));
        DoubleClick(dlg, IDC_LIST2);
    }, [&] { return KMSGyoumuKey(code, kCap, name, kCap, Master().c_str(), 521); });
    EXPECT_EQ(r, 1);
    EXPECT_STREQ(code, L"preset");
    EXPECT_STREQ(name, L"山岳トンネル");
}

TEST(SelectExports, SecondFolderIsReadByTheSecondCall)
{
    testing_util::ScratchDir dir(L"maltrevi_folder");
    // Both calls get the same buffers and both are cancelled, so the one comparison at the end
    // covers them together.
    Buffers buf, before;
    // After a call with the master folder, a folder without Code.mdb: empty list, only
    // cancel is possible.
    int r = WithDialog(L"工種の選択", [](HWND dlg) {
        EXPECT_GT(ListCount(dlg, IDC_LIST1), 0);
        PostMessageW(dlg, WM_COMMAND, IDCANCEL, 0);
    }, [&] { return KMSKousyu(buf.b[0], kCap, buf.b[1], kCap, Master().c_str()); });
    EXPECT_EQ(r, 0);
    r = WithDialog(L"工種の選択", [](HWND dlg) {
        // Entries kept from the first call's folder would show up here as a count above 0.
        EXPECT_EQ(ListCount(dlg, IDC_LIST1), 0);
        PostMessageW(dlg, WM_COMMAND, IDCANCEL, 0);
    }, [&] { return KMSKousyu(buf.b[0], kCap, buf.b[1], kCap, dir.path.c_str()); });
    EXPECT_EQ(r, 0);
    EXPECT_TRUE(buf.Same(before));
}

TEST(SelectExports, TestDialogOnlyEverCancels)
{
    std::wstring boxText;
    int r = WithDialog(L"MALTREVI", [&](HWND dlg) {
        // Counts on the radio buttons having consecutive ids; the fourth one is clicked.
        SendDlgItemMessageW(dlg, IDC_TEST_RADIO0 + 3, BM_CLICK, 0, 0);
        // Posted, because handling OK opens a message box that waits for an answer. A sent message
        // would block this thread, which is the one that has to give it.
        PostMessageW(dlg, WM_COMMAND, IDOK, 0);
        // The box has the dialog's caption: it is the other one.
        boxText = AnswerBox(dlg, L"MALTREVI");
        ASSERT_NE(boxText, L"(no box)");
        EXPECT_TRUE(StillOpen(dlg));
        PostMessageW(dlg, WM_COMMAND, IDCANCEL, 0);
    }, [&] { return KMSTest(Master().c_str()); });
    // Closing the box leaves the dialog open, so the 0 comes from the cancel posted after it.
    EXPECT_EQ(r, 0);
    EXPECT_EQ(boxText, L"this function has bean despend");
}

} // namespace

// A picker opens beside the selection button the caller pressed (the control with the focus),
// not at the screen's corner over the fields: to its right where there is room, else below the
// button's row or above it, never over the field on the button's left while any of these fits.
TEST(SelectExports, DialogsOpenBesideTheCallersButton)
{
    HWND caller = CreateWindowW(L"STATIC", L"", WS_POPUP | WS_VISIBLE, 100, 200, 700, 300, nullptr, nullptr, nullptr, nullptr);
    ASSERT_TRUE(caller);
    RECT work;
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    enum Side { Right, Below, Above };
    // The button's screen position; the four-list orderer picker is wider than the kind picker.
    struct Case { int x, y; bool wide; Side side; } cases[] = {
        {300, 200, false, Right},
        {int(work.right) - 100, 200, false, Below},
        {int(work.right) - 100, 200, true, Below},
        {int(work.right) - 100, int(work.bottom) - 60, true, Above},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y << (c.wide ? " wide" : ""));
        // The popup has no frame, so its client area starts at its corner and the button at (200,
        // 40) inside it lands on (x, y). For x = 300 and y = 200 the caller goes to (100, 160).
        SetWindowPos(caller, nullptr, c.x - 200, c.y - 40, 300, 100, SWP_NOZORDER);
        HWND field = CreateWindowW(L"EDIT", L"", WS_CHILD | WS_VISIBLE | WS_BORDER, 10, 40, 180, 24, caller, nullptr, nullptr, nullptr);
        HWND button = CreateWindowW(L"BUTTON", L"選択", WS_CHILD | WS_VISIBLE, 200, 40, 60, 24, caller, nullptr, nullptr, nullptr);
        SetActiveWindow(caller);
        SetFocus(button);
        RECT b, f, d{}, none{};
        GetWindowRect(button, &b);
        GetWindowRect(field, &f);
        WithDialog(c.wide ? L"発注者機関コードの選択" : L"工種の選択", [&](HWND dlg) {
            // Taken while the dialog is open, since its window is gone once WithDialog has
            // returned and the position is checked.
            GetWindowRect(dlg, &d);
            Press(dlg, IDCANCEL);
        }, [&] {
            wchar_t s1[64] = L"", s2[64] = L"", s3[64] = L"", s4[64] = L"";
            return c.wide ? KMSHaxTutyusya(s1, 64, s2, 64, s3, 64, s4, 64, Master().c_str())
                          : KMSKousyu(s1, 64, s2, 64, Master().c_str());
        });
        EXPECT_GE(d.left, work.left);
        EXPECT_LE(d.right, work.right);
        EXPECT_GE(d.top, work.top);
        EXPECT_LE(d.bottom, work.bottom);
        // IntersectRect reports a real overlap; rectangles that just touch along an edge do not
        // count.
        EXPECT_FALSE(IntersectRect(&none, &d, &b)) << "over the button";
        EXPECT_FALSE(IntersectRect(&none, &d, &f)) << "over the field";
        switch (c.side) {
        case Right: EXPECT_GE(d.left, b.right); EXPECT_EQ(d.top, b.top) << "level with the button"; break;
        // The gap may be 0 to 16 pixels, so the picker has to be near the button and not merely on
        // the proper side.
        case Below: EXPECT_GE(d.top, b.bottom); EXPECT_LE(d.top - b.bottom, 16); break;
        case Above: EXPECT_LE(d.bottom, b.top); EXPECT_LE(b.top - d.bottom, 16); break;
        }
        DestroyWindow(button);
        DestroyWindow(field);
    }
    DestroyWindow(caller);
}

namespace {

// Other tooltip windows can exist on the desktop at the same time, so the search goes on through
// the class until it finds the one owned by this dialog; null if there is none.
HWND TipOf(HWND dlg)
{
    for (HWND w = FindWindowW(TOOLTIPS_CLASSW, nullptr); w; w = FindWindowExW(nullptr, w, TOOLTIPS_CLASSW, nullptr))
        if (GetWindow(w, GW_OWNER) == dlg) return w;
    return nullptr;
}

// A tool is found by its window and its id together, and here both must be the list's handle. If
// the tip knows no such tool, the text stays empty.
std::wstring TipText(HWND tip, HWND list)
{
    wchar_t text[256] = L"";
    TTTOOLINFOW ti{};
    ti.cbSize = sizeof ti;
    ti.hwnd = list;
    ti.uId = UINT_PTR(list);
    ti.lpszText = text;
    SendMessageW(tip, TTM_GETTEXTW, 256, LPARAM(&ti));
    return text;
}

} // namespace

// An entry cut at the right edge of its list is shown whole in a tip while the pointer rests
// on it; an entry that fits has none.
TEST(SelectExports, CutEntriesAreShownWholeInATip)
{
    WithDialog(L"発注者機関コードの選択", [](HWND dlg) {
        ASSERT_TRUE(Choose(dlg, IDC_LIST1, L"1："));
        ASSERT_TRUE(Choose(dlg, IDC_LIST2, L"01："));
        ASSERT_TRUE(Choose(dlg, IDC_LIST3, L"01："));
        HWND list = GetDlgItem(dlg, IDC_LIST4);
        HDC dc = GetDC(list);
        // A fresh DC has the system's default font selected; the widths would not match what the
        // list draws without its own.
        HGDIOBJ old = SelectObject(dc, HGDIOBJ(SendMessageW(list, WM_GETFONT, 0, 0)));
        // The list as wide as the middle of its entries' widths (which depend on the face the
        // system gives the dialog font): some are cut, others fit.
        int shortest = INT_MAX, longest = 0;
        for (int i = 0, n = ListCount(dlg, IDC_LIST4); i < n; ++i) {
            std::wstring t = ListText(dlg, IDC_LIST4, i);
            SIZE sz{};
            GetTextExtentPoint32W(dc, t.c_str(), int(t.size()), &sz);
            shortest = std::min<int>(shortest, sz.cx);
            longest = std::max<int>(longest, sz.cx);
        }
        RECT client, frame;
        GetClientRect(list, &client);
        GetWindowRect(list, &frame);
        // Halfway between the extremes: entries of 80 to 200 pixels give 142. The 2 is the same
        // margin the comparisons below add to a text's width.
        const int want = (shortest + longest) / 2 + 2;
        // The width set is that of the whole window, so borders and scroll bar are added: a frame
        // of 210 around a client area of 190 needs 162 for 142.
        SetWindowPos(list, nullptr, 0, 0, frame.right - frame.left - client.right + want, frame.bottom - frame.top,
                     SWP_NOMOVE | SWP_NOZORDER);
        GetClientRect(list, &client);
        // First entry of each kind, -1 while none is found; equal widths throughout would leave
        // one at -1 and stop at the checks below.
        int cut = -1, whole = -1;
        for (int i = 0, n = ListCount(dlg, IDC_LIST4); i < n; ++i) {
            std::wstring t = ListText(dlg, IDC_LIST4, i);
            SIZE sz{};
            GetTextExtentPoint32W(dc, t.c_str(), int(t.size()), &sz);
            if (sz.cx + 2 > client.right && cut < 0) cut = i;
            if (sz.cx + 2 <= client.right && whole < 0) whole = i;
        }
        SelectObject(dc, old);
        ReleaseDC(list, dc);
        // Checked after the DC is released, because a failing ASSERT returns from the lambda at
        // once.
        ASSERT_GE(cut, 0) << "no entry longer than the list";
        ASSERT_GE(whole, 0) << "no entry that fits";
        // Moves the real cursor and also sends the move, which the list has handled by the time
        // SendMessageW returns. The tip's state can then be checked without waiting.
        auto RestOn = [&](int item) {
            RECT r;
            SendMessageW(list, LB_GETITEMRECT, item, LPARAM(&r));
            POINT p = {(r.left + 20), (r.top + r.bottom) / 2};
            POINT s = p;
            ClientToScreen(list, &s);
            SetCursorPos(s.x, s.y);
            SendMessageW(list, WM_MOUSEMOVE, 0, MAKELPARAM(p.x, p.y));
        };
        RestOn(cut);
        HWND tip = TipOf(dlg);
        ASSERT_TRUE(tip);
        EXPECT_TRUE(IsWindowVisible(tip));
        EXPECT_EQ(TipText(tip, list), ListText(dlg, IDC_LIST4, cut));
        // Moving straight from a cut entry to one that fits must hide the same tip window again.
        RestOn(whole);
        EXPECT_FALSE(IsWindowVisible(tip)) << "a tip over an entry that fits";
        Press(dlg, IDCANCEL);
    }, [] {
        wchar_t a[64], b[64], c[64], d[64];
        return KMSHaxTutyusya(a, 64, b, 64, c, 64, d, 64, Master().c_str());
    });
}
