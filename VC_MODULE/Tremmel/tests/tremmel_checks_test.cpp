// The check rules on trees built in code: each row of a model is an item with its kind, its
// fixed flag and its state.
#include <gtest/gtest.h>
#include "VC_MODULE/Tremmel/tremmel_checks.h"

namespace {

struct ModelTree : ::testing::Test {
    HWND frame = nullptr, tree = nullptr;
    std::vector<SEL_TREE_ITEM *> records;

    void SetUp() override
    {
        INITCOMMONCONTROLSEX icc{sizeof icc, ICC_TREEVIEW_CLASSES};
        InitCommonControlsEx(&icc);
        frame = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 300, 300, nullptr, nullptr, nullptr, nullptr);
        tree = CreateWindowExW(0, WC_TREEVIEWW, L"", WS_CHILD | TVS_HASBUTTONS, 0, 0, 300, 300, frame, nullptr, nullptr, nullptr);
        HIMAGELIST states = ImageList_Create(16, 16, ILC_COLOR32, 6, 1);
        for (int i = 0; i < 6; ++i) ImageList_AddIcon(states, LoadIcon(nullptr, IDI_APPLICATION));
        TreeView_SetImageList(tree, states, TVSIL_STATE);
    }
    void TearDown() override
    {
        DestroyWindow(frame);
        for (auto *r : records) delete r;
    }
    HTREEITEM Add(HTREEITEM parent, int kind, bool fixed, int state)
    {
        auto *r = new SEL_TREE_ITEM{};
        r->nKind = kind;
        r->bFixed = fixed;
        records.push_back(r);
        TVINSERTSTRUCTW ins{};
        ins.hParent = parent ? parent : TVI_ROOT;
        ins.hInsertAfter = TVI_LAST;
        ins.item.mask = TVIF_PARAM | TVIF_STATE | TVIF_TEXT;
        ins.item.pszText = const_cast<wchar_t *>(L"x");
        ins.item.lParam = LPARAM(r);
        ins.item.stateMask = TVIS_STATEIMAGEMASK;
        ins.item.state = INDEXTOSTATEIMAGEMASK(state);
        return HTREEITEM(SendMessageW(tree, TVM_INSERTITEMW, 0, LPARAM(&ins)));
    }
    int S(HTREEITEM i) { return GetCheck(tree, i); }
};

TEST_F(ModelTree, BoxClicksCheckThenUncheckAndSetTheBookshelf)
{
    HTREEITEM bks = Add(nullptr, SEL_BKS, false, CHK_OFF);
    HTREEITEM loose = Add(bks, SEL_ABM, false, CHK_OFF);
    HTREEITEM box = Add(bks, SEL_BOX, false, CHK_OFF);
    HTREEITEM a = Add(box, SEL_ABM, false, CHK_OFF), b = Add(box, SEL_ABM, false, CHK_OFF);
    ToggleCheck(tree, box);
    EXPECT_EQ(S(a), CHK_ON);
    EXPECT_EQ(S(b), CHK_ON);
    EXPECT_EQ(S(box), CHK_ON);
    EXPECT_EQ(S(bks), CHK_PARTLY);  // the loose album stays unchecked
    SetCheckState(tree, loose, true);
    EXPECT_EQ(S(bks), CHK_ON);
    ToggleCheck(tree, box);  // everything below checked: unchecks it all
    EXPECT_EQ(S(a), CHK_OFF);
    EXPECT_EQ(S(b), CHK_OFF);
    EXPECT_EQ(S(bks), CHK_PARTLY);
}

TEST_F(ModelTree, HalfCheckedBoxGetsChecked)
{
    HTREEITEM bks = Add(nullptr, SEL_BKS, false, CHK_OFF);
    HTREEITEM box = Add(bks, SEL_BOX, false, CHK_OFF);
    HTREEITEM a = Add(box, SEL_ABM, false, CHK_OFF), b = Add(box, SEL_ABM, false, CHK_OFF);
    SetCheckState(tree, a, true);
    EXPECT_EQ(S(box), CHK_PARTLY);
    ToggleCheck(tree, box);
    EXPECT_EQ(S(b), CHK_ON);
    EXPECT_EQ(S(box), CHK_ON);
}

TEST_F(ModelTree, FixedUncheckedAlbumKeepsItsParentsPartlyChecked)
{
    HTREEITEM bks = Add(nullptr, SEL_BKS, false, CHK_OFF);
    HTREEITEM box = Add(bks, SEL_BOX, false, CHK_OFF);
    HTREEITEM ok = Add(box, SEL_ABM, false, CHK_OFF), locked = Add(box, SEL_FIXED_ABM, true, CHK_OFF_GREY);
    ToggleCheck(tree, bks);
    EXPECT_EQ(S(ok), CHK_ON);
    EXPECT_EQ(S(locked), CHK_OFF_GREY);
    EXPECT_EQ(S(box), CHK_PARTLY);
    EXPECT_EQ(S(bks), CHK_PARTLY);
    // The fixed album does not keep "all checked" from being true: a second click unchecks.
    ToggleCheck(tree, bks);
    EXPECT_EQ(S(ok), CHK_OFF);
}

TEST_F(ModelTree, FixedPropagationGreysEmptyAndAllFixedParents)
{
    HTREEITEM empty = Add(nullptr, SEL_BKS, false, CHK_OFF);
    FixedPropagation(tree, empty);
    EXPECT_EQ(S(empty), CHK_OFF_GREY);
    EXPECT_TRUE(SelItemRecord(tree, empty)->bFixed);

    HTREEITEM bks = Add(nullptr, SEL_ACTIVE_BKS, false, CHK_OFF);
    Add(bks, SEL_ZEDIR, true, CHK_ON_GREY);
    HTREEITEM f = Add(bks, SEL_FIXED_ABM, true, CHK_OFF_GREY);
    RecomputeAncestors(tree, f, false);
    EXPECT_EQ(S(bks), CHK_PARTLY);  // checked construction information beside an unchecked album
    FixedPropagation(tree, f);
    EXPECT_TRUE(SelItemRecord(tree, bks)->bFixed);
    EXPECT_EQ(S(bks), CHK_ON_GREY);
}

TEST_F(ModelTree, FixedItemSpreadsItsOwnSenseAndKeepsItsState)
{
    HTREEITEM bks = Add(nullptr, SEL_BKS, false, CHK_OFF);
    HTREEITEM z = Add(bks, SEL_ZEDIR, true, CHK_ON_GREY);
    EXPECT_EQ(SetCheckState(tree, z, false), 0);
    EXPECT_EQ(S(z), CHK_ON_GREY);
    EXPECT_EQ(S(bks), CHK_ON);
}

TEST_F(ModelTree, AllCheckedCountsFixedAndPartlyChecked)
{
    HTREEITEM bks = Add(nullptr, SEL_BKS, false, CHK_OFF);
    EXPECT_TRUE(AllChecked(tree, bks));
    HTREEITEM box = Add(bks, SEL_BOX, false, CHK_PARTLY);
    Add(box, SEL_USED_ABM, true, CHK_OFF_GREY);
    HTREEITEM a = Add(box, SEL_ABM, false, CHK_ON);
    EXPECT_TRUE(AllChecked(tree, bks));
    SetCheck(tree, a, CHK_OFF);
    EXPECT_FALSE(AllChecked(tree, bks));
}

} // namespace
