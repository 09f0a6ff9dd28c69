// The edition choice dialogs, driven as modeless dialogs on the test's thread.
#include <gtest/gtest.h>
#include <memory>
#include "photoinfo_fixture.h"
#include "main/photoinfo/plan_choice.h"
#include "main/startup/globals.h"
#include "shared/caldrix.h"
#include "shared/testing/utf16_files.h"

using namespace photoinfotest;

namespace {

std::wstring Vurud() { return std::wstring(g.bks.szDataDir) + L"\\VURUD.XML"; }

TEST(PlanChoice, BasisPlanListLeavesOut28AndOkWritesTheChoice)
{
    PhotoShelf shelf(0);
    g.bks.nActive = 0;
    EXPECT_EQ(SetBksPlanFlag(0, 0), 0);
    EXPECT_FALSE(Exists(Vurud()));
    int param = 0;
    HWND dlg = CreateDialogParamW(g.hInst, L"BASISPLANDIALOG", nullptr, BasisPlanDlgProc, reinterpret_cast<LPARAM>(&param));
    ASSERT_TRUE(dlg);
    HWND list = GetDlgItem(dlg, 14820);
    EXPECT_EQ(SendMessageW(list, LB_GETCOUNT, 0, 0), 55);
    EXPECT_EQ(SendMessageW(list, LB_GETCURSEL, 0, 0), 0) << "no edition yet: the first row";
    bool saw31 = false;
    int row31 = -1;
    for (int i = 0; i < 55; ++i) {
        int f = int(SendMessageW(list, LB_GETITEMDATA, i, 0));
        EXPECT_NE(f, 28);
        if (f == 31) saw31 = true, row31 = i;
    }
    ASSERT_TRUE(saw31);
    SendMessageW(list, LB_SETCURSEL, row31, 0);
    SendMessageW(dlg, WM_COMMAND, 14824, 0);
    EXPECT_EQ(param, 31);
    DestroyWindow(dlg);
    ASSERT_TRUE(Exists(Vurud())) << "a bookshelf without VURUD.XML gets one";
    EXPECT_EQ(KCheckStandard(g.bks.szDataDir), 31);
    EXPECT_EQ(SetBksPlanFlag(0, 16), 1);
    EXPECT_EQ(KCheckStandard(g.bks.szDataDir), 16);
}

// The bookshelf's file gets only its own repeated items, whatever another bookshelf left in
// the entry history: none for a new file, its own for one it has.
TEST(PlanChoice, TheFileHoldsNoEntriesOfAnotherBookshelf)
{
    PhotoShelf shelf(0);
    g.bks.nActive = 0;
    auto leave = [](const wchar_t *town) {
        ASSERT_TRUE(KMInitKojiInfo());
        ZEDIR_HISTORY_ENTRY e = {};
        wcscpy(e.szField[0], L"13101");
        wcscpy(e.szField[1], town);
        int n = 0;
        ASSERT_TRUE(KMSetKojiInfo(L"JYUSHO_SEC", 1, &e, &n));
    };
    leave(L"他の本棚の町");
    ASSERT_EQ(SetBksPlanFlag(0, 16), 1);
    ASSERT_TRUE(Exists(Vurud()));
    EXPECT_EQ(testing_util::ReadUtf16Text(Vurud()).find(L"他の本棚の町"), std::wstring::npos) << "a new file";

    // The bookshelf's own address is in its file; another's is left in the history.
    leave(L"この本棚の町");
    auto set = std::make_unique<ZEDIR_INF_SET>();
    memset(set.get(), 0, sizeof *set);
    ASSERT_EQ(KXZedirInfSet(16, g.bks.szDataDir, *set), 1);
    ASSERT_NE(testing_util::ReadUtf16Text(Vurud()).find(L"この本棚の町"), std::wstring::npos);
    for (int plan : {16, 17}) {
        leave(L"他の本棚の町");
        ASSERT_EQ(SetBksPlanFlag(0, plan), 1) << plan;
        const std::wstring text = testing_util::ReadUtf16Text(Vurud());
        EXPECT_EQ(text.find(L"他の本棚の町"), std::wstring::npos) << plan;
        EXPECT_NE(text.find(L"この本棚の町"), std::wstring::npos) << plan;
        EXPECT_EQ(KCheckStandard(g.bks.szDataDir), plan);
    }
}

TEST(PlanChoice, EditionChangeWithinTheFamily)
{
    PhotoShelf shelf(28);
    g.bks.nActive = 0;
    SetBksPlanFlag(0, 28);
    HWND dlg = CreateDialogParamW(g.hInst, L"SELKJYRDIALOG", nullptr, SelKjYrDlgProc, 0);
    ASSERT_TRUE(dlg);
    HWND list = GetDlgItem(dlg, 12204);
    ASSERT_EQ(SendMessageW(list, LB_GETCOUNT, 0, 0), 1);
    wchar_t text[64] = {};
    SendMessageW(list, LB_GETTEXT, 0, reinterpret_cast<LPARAM>(text));
    EXPECT_STREQ(text, L"［国交省 営繕 H28］");
    EXPECT_EQ(SendMessageW(list, LB_GETCURSEL, 0, 0), LB_ERR) << "no row selected at first";
    SendMessageW(dlg, WM_COMMAND, IDOK, 0);
    EXPECT_EQ(g.bks.nPlanFlag, 28) << "OK without a row keeps the edition";
    SendMessageW(list, LB_SETCURSEL, 0, 0);
    SendMessageW(dlg, WM_COMMAND, IDOK, 0);
    DestroyWindow(dlg);
    EXPECT_EQ(g.bks.nPlanFlag, 31);
    EXPECT_EQ(KCheckStandard(g.bks.szDataDir), 31);

    const int *flags;
    const wchar_t *const *names;
    int n;
    EXPECT_EQ(GetPlanChangeCandidates(9, &flags, &names, &n), 10);
    EXPECT_EQ(n, 31);
    EXPECT_EQ(flags[0], 511);
    EXPECT_EQ(flags[30], 306);
    EXPECT_EQ(GetPlanChangeCandidates(25, &flags, &names, &n), 0);
    EXPECT_EQ(n, 0);
}

} // namespace
