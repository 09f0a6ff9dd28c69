#include <gtest/gtest.h>
#include "platform/ClassLib/controls.h"
#include "platform/ClassLib/dialog.h"
#include "test_ids.h"
#include "ui_helpers.h"

using namespace ClassLib;

namespace {

class ControlsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        classlib_test::InitControls();
        ASSERT_TRUE(dlg.Create());
    }
    void TearDown() override { dlg.DestroyWindow(); }
    CDialog dlg{IDD_FORM};
};

} // namespace

TEST_F(ControlsTest, TreeBuildsAndWalksItems)
{
    CTreeCtrl tree;
    tree.Attach(dlg.m_hWnd, IDC_TREE);
    HTREEITEM root = tree.InsertItem(L"工種", TVI_ROOT, TVI_LAST, 0, 0, 10);
    HTREEITEM a = tree.InsertItem(L"種別A", root, TVI_LAST, 1, 1, 11);
    HTREEITEM b = tree.InsertItem(L"種別B", root, TVI_LAST, 2, 2, 12);
    ASSERT_TRUE(root && a && b);
    EXPECT_EQ(tree.GetCount(), 3);
    EXPECT_EQ(tree.GetRootItem(), root);
    EXPECT_EQ(tree.GetChildItem(root), a);
    EXPECT_EQ(tree.GetNextSiblingItem(a), b);
    EXPECT_EQ(tree.GetNextSiblingItem(b), nullptr);
    EXPECT_EQ(tree.GetParentItem(b), root);
    EXPECT_EQ(tree.GetItemText(b).str(), L"種別B");
    EXPECT_EQ(tree.GetItemData(a), 11);

    std::wstring longName(1000, L'長');
    ASSERT_TRUE(tree.SetItemText(a, longName.c_str()));
    EXPECT_EQ(tree.GetItemText(a).str(), longName);
    int img = -1, sel = -1;
    ASSERT_TRUE(tree.SetItemImage(b, 2, 3));
    ASSERT_TRUE(tree.GetItemImage(b, img, sel));
    EXPECT_EQ(img, 2);
    EXPECT_EQ(sel, 3);
    EXPECT_TRUE(tree.SelectItem(b));
    EXPECT_EQ(tree.GetSelectedItem(), b);
    tree.Expand(root);
    EXPECT_TRUE(tree.GetItemState(root, TVIS_EXPANDED) & TVIS_EXPANDED);
    EXPECT_TRUE(tree.DeleteItem(a));
    EXPECT_EQ(tree.GetChildItem(root), b);
    tree.DeleteAllItems();
    EXPECT_EQ(tree.GetCount(), 0);
}

TEST_F(ControlsTest, ListViewRowsAndColumns)
{
    CListCtrl view;
    view.Attach(dlg.m_hWnd, IDC_VIEW);
    EXPECT_EQ(view.InsertColumn(0, L"名前", 80), 0);
    EXPECT_EQ(view.InsertColumn(1, L"サイズ", 40), 1);
    EXPECT_EQ(view.InsertItem(0, L"a.jpg", 100), 0);
    EXPECT_EQ(view.InsertItem(99, L"b.jpg", 200), 1);
    EXPECT_TRUE(view.SetItemText(1, 1, L"12 KB"));
    EXPECT_EQ(view.GetItemCount(), 2);
    EXPECT_EQ(view.GetItemText(1, 0).str(), L"b.jpg");
    EXPECT_EQ(view.GetItemText(1, 1).str(), L"12 KB");
    EXPECT_EQ(view.GetItemData(1), 200);
    EXPECT_EQ(view.GetSelectedItem(), -1);
    view.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
    EXPECT_EQ(view.GetSelectedItem(), 1);
    EXPECT_TRUE(view.DeleteItem(0));
    EXPECT_EQ(view.GetItemData(0), 200);
    view.DeleteAllItems();
    EXPECT_EQ(view.GetItemCount(), 0);
}

TEST_F(ControlsTest, ListBoxKeepsTextsAndData)
{
    CListBox list;
    list.Attach(dlg.m_hWnd, IDC_LIST);
    list.AddString(L"data");
    list.AddString(L"data1");
    list.InsertString(0, L"先頭");
    list.SetItemData(2, 42);
    EXPECT_EQ(list.GetCount(), 3);
    EXPECT_EQ(list.GetText(0).str(), L"先頭");
    EXPECT_EQ(list.GetText(5).str(), L"");
    EXPECT_EQ(list.GetItemData(2), 42);
    EXPECT_EQ(list.FindStringExact(L"data1"), 2);
    EXPECT_EQ(list.GetCurSel(), LB_ERR);
    list.SetCurSel(1);
    EXPECT_EQ(list.GetCurSel(), 1);
    list.DeleteString(0);
    EXPECT_EQ(list.GetText(0).str(), L"data");
    list.ResetContent();
    EXPECT_EQ(list.GetCount(), 0);
}

TEST_F(ControlsTest, ComboBoxChoices)
{
    CComboBox combo;
    combo.Attach(dlg.m_hWnd, IDC_COMBO);
    combo.AddString(L"国土交通省");
    combo.AddString(L"農林水産省");
    combo.SetItemData(1, 531);
    EXPECT_EQ(combo.GetCount(), 2);
    EXPECT_EQ(combo.GetCurSel(), CB_ERR);
    EXPECT_EQ(combo.SetCurSel(1), 1);
    EXPECT_EQ(combo.GetLBText(combo.GetCurSel()).str(), L"農林水産省");
    EXPECT_EQ(combo.GetItemData(1), 531);
    EXPECT_EQ(combo.FindStringExact(L"国土交通省"), 0);
    EXPECT_EQ(combo.GetLBText(7).str(), L"");
    combo.ResetContent();
    EXPECT_EQ(combo.GetCount(), 0);
}

TEST_F(ControlsTest, StatusBarAndProgress)
{
    CStatusBar bar;
    ASSERT_TRUE(bar.Create(dlg.m_hWnd, 3000));
    const int edges[] = {100, -1};
    EXPECT_TRUE(bar.SetParts(2, edges));
    EXPECT_TRUE(bar.SetText(1, L"読み込み中"));
    EXPECT_EQ(bar.GetText(1).str(), L"読み込み中");
    EXPECT_EQ(bar.GetText(0).str(), L"");

    CProgressCtrl prog;
    prog.Attach(dlg.m_hWnd, IDC_PROGRESS);
    prog.SetRange(0, 250);
    EXPECT_EQ(prog.GetRangeHigh(), 250);
    prog.SetPos(40);
    prog.SetStep(10);
    prog.StepIt();
    EXPECT_EQ(prog.GetPos(), 50);
    prog.SetPos(999); // beyond the range it stops at the end
    EXPECT_EQ(prog.GetPos(), 250);
}
