// The import wizard walked through its pages as a user does, for building-repair folder data
// and for a folder that is no delivery, and the hand-off file Finish leaves.
#include <gtest/gtest.h>
#include <algorithm>
#include <commctrl.h>
#include "shared/testing/program_folder.h"
#include "shared/testing/real_input.h"
#include "shared/testing/utf16_files.h"
#include "VC_MODULE/Quillin/quillin_pages.h"
#include "VC_MODULE/Quillin/quillin_tree.h"
#include "VC_MODULE/Daride/kaisou_master_db.h"
#include "VC_MODULE/Quillin/tests/quillin_fixture.h"

using namespace quillin_test;

namespace {

struct QuillinWizard : ::testing::Test {
    testing_util::ScratchDir temp{L"quillin_wtmp"}, data{L"quillin_wdata"};
    QuillinState st;
    std::wstring root;
    void SetUp() override
    {
        root = data.path + L"\\新庁舎改修";
        CreateDirectoryW(root.c_str(), nullptr);
        MakeRepairTree(root);
        st.m_strDataDir = data.path;
        st.m_nBookshelfNumber = 4;
        st.m_strTempDir = temp.path + L"\\";
        st.m_strProgramDir = testing_util::ProgramDir() + L"\\";
        InitCommonControls();
    }
};

bool WaitForPage(ClassLib::CPropertySheet &sheet, int index, int ms = 20000)
{
    for (int t = 0; t < ms && sheet.GetActiveIndex() != index && !sheet.IsDone(); t += 20) Pump(20);
    return sheet.GetActiveIndex() == index;
}

HWND Page(ClassLib::CPropertySheet &sheet) { return sheet.GetActivePage()->m_hWnd; }

TEST_F(QuillinWizard, BuildingRepairFromRootToFinish)
{
    Boxes boxes;
    CWizSheet sheet(st);
    ASSERT_EQ(sheet.GetPageCount(), 8);
    ASSERT_TRUE(sheet.Create());
    Pump(300);
    SetDlgItemTextW(Page(sheet), IDC_PATH_EDIT, root.c_str());
    Pump(100);
    EXPECT_EQ(st.m_strDeliveryRoot, root);
    sheet.PressButton(PSBTN_NEXT);
    ASSERT_TRUE(WaitForPage(sheet, 1)); // 142
    EXPECT_EQ(st.m_nRootKind, 2);
    sheet.PressButton(PSBTN_NEXT);
    ASSERT_TRUE(WaitForPage(sheet, 2)); // 138
    HWND tree = GetDlgItem(Page(sheet), IDC_TARGET_TREE);
    EXPECT_EQ(TreeView_GetCount(tree), 7u);
    EXPECT_TRUE(st.m_bTreeBuilt);

    // A click on an icon toggles its check: 外壁 becomes checked.
    HTREEITEM top = TreeView_GetRoot(tree);
    HTREEITEM a = TreeView_GetChild(tree, top);
    wchar_t t[100] = L"";
    TVITEMW tv{TVIF_TEXT};
    tv.hItem = a;
    tv.pszText = t;
    tv.cchTextMax = 100;
    TreeView_GetItem(tree, &tv);
    if (std::wstring(t) != L"建築 (1 枚)") a = TreeView_GetNextSibling(tree, a);
    HTREEITEM b = TreeView_GetChild(tree, a);
    tv.hItem = b;
    TreeView_GetItem(tree, &tv);
    if (std::wstring(t) != L"着工前 (2 枚)") b = TreeView_GetNextSibling(tree, b);
    HTREEITEM c = TreeView_GetChild(tree, b);
    RECT r{};
    memcpy(&r, &c, sizeof(HTREEITEM));  // the item goes in the rectangle
    ASSERT_TRUE(SendMessageW(tree, TVM_GETITEMRECT, TRUE, LPARAM(&r)));
    const LPARAM at = MAKELPARAM(r.left - 8, (r.top + r.bottom) / 2);
    SendMessageW(tree, WM_LBUTTONDOWN, MK_LBUTTON, at);
    SendMessageW(tree, WM_LBUTTONUP, 0, at);
    EXPECT_TRUE(IsItemChecked(tree, c));

    sheet.PressButton(PSBTN_NEXT);
    ASSERT_TRUE(WaitForPage(sheet, 6)); // 133
    EXPECT_EQ(st.m_nAlbumCount, 4);      // 建築, 着工前 (own photos only), 外壁, 完成
    EXPECT_EQ(st.m_nPhotoCount, 9);
    wchar_t folder[300] = L"";
    GetDlgItemTextW(Page(sheet), IDC_PATH_EDIT, folder, 300);
    EXPECT_EQ(std::wstring(folder), data.path + L"\\data4");
    sheet.PressButton(PSBTN_NEXT);
    ASSERT_TRUE(WaitForPage(sheet, 7)); // 141
    HWND list = GetDlgItem(Page(sheet), IDC_SUMMARY_LIST);
    EXPECT_GT(ListView_GetItemCount(list), 12);
    // Every label and value is whole in its column, and the labels take no more than they need.
    int widestLabel = 0;
    for (int i = 0; i < ListView_GetItemCount(list); ++i)
        for (int c = 0; c < 2; ++c) {
            wchar_t cell[300] = L"";
            ListView_GetItemText(list, i, c, cell, 300);
            const int w = int(SendMessageW(list, LVM_GETSTRINGWIDTHW, 0, LPARAM(cell)));
            if (c == 0) widestLabel = std::max(widestLabel, w);
            EXPECT_LT(w, ListView_GetColumnWidth(list, c)) << "row " << i << ": " << testing::PrintToString(std::wstring(cell));
        }
    EXPECT_LE(ListView_GetColumnWidth(list, 0), widestLabel + 20);
    sheet.PressButton(PSBTN_FINISH);
    for (int i = 0; i < 200 && !sheet.IsDone(); ++i) Pump(20);
    EXPECT_TRUE(sheet.IsDone());
    const std::wstring text = testing_util::ReadUtf16Text(st.m_strTempDir + L"G_INPUTXML.dat");
    EXPECT_EQ(text.rfind(L"[XMLIN]\r\nimportmode=1\r\nfolder=" + root + L"\r\ntype=3\r\nphotonum=9\r\nfilename=31\r\nsize=4\r\n", 0), 0u)
        << text;
    EXPECT_NE(text.find(L"[ALBUM4]"), std::wstring::npos);
    EXPECT_TRUE(boxes.Stop().empty());
}

TEST_F(QuillinWizard, NoDeliveryStaysWithTheMessage)
{
    Boxes boxes;
    MakeFile(root + L"\\plan.pdf");
    CWizSheet sheet(st);
    ASSERT_TRUE(sheet.Create());
    Pump(300);
    SetDlgItemTextW(Page(sheet), IDC_PATH_EDIT, root.c_str());
    sheet.PressButton(PSBTN_NEXT);
    Pump(1500);
    EXPECT_EQ(sheet.GetActiveIndex(), 0);
    SetDlgItemTextW(Page(sheet), IDC_PATH_EDIT, (root + L"\\none").c_str());
    SetFocus(GetDlgItem(Page(sheet), 12324)); // focus away from the box: the message on Next
    sheet.PressButton(PSBTN_NEXT);
    Pump(1500);
    EXPECT_EQ(sheet.GetActiveIndex(), 0);
    sheet.PressButton(PSBTN_CANCEL);
    for (int i = 0; i < 100 && !sheet.IsDone(); ++i) Pump(20);
    const std::vector<std::wstring> texts = boxes.Stop();
    ASSERT_GE(texts.size(), 2u);
    EXPECT_EQ(texts[0], L"電子納品データの要領が判定できません。");
    EXPECT_NE(texts.back().find(L"が存在しません。"), std::wstring::npos);
    EXPECT_EQ(GetFileAttributesW((st.m_strTempDir + L"G_INPUTXML.dat").c_str()), INVALID_FILE_ATTRIBUTES);
}

// A standard delivery already read: the listing and the photo database in the temporary folder.
TEST_F(QuillinWizard, StandardDeliveryPagesAndDivision)
{
    const std::wstring standard = L"土木工事等の情報共有システム活用ガイドライン";
    const std::wstring del = MakeReadDelivery(data.path, st.m_strTempDir, testing_util::ProgramDir() + L"\\", standard);
    ASSERT_FALSE(del.empty());
    Boxes boxes;
    CWizSheet sheet(st);
    ASSERT_TRUE(sheet.Create());
    Pump(300);
    SetDlgItemTextW(Page(sheet), IDC_PATH_EDIT, del.c_str());
    st.m_bDeliveryRead = true; // as after KXXmlRead
    sheet.PressButton(PSBTN_NEXT);
    ASSERT_TRUE(WaitForPage(sheet, 3)); // 130
    EXPECT_EQ(st.m_nRootKind, 1);
    EXPECT_EQ(st.m_strStandardName, standard);
    HWND list = GetDlgItem(Page(sheet), IDC_LIST);
    // The 50-character name in rows of the standard name's width (22): 22, 22 and 6.
    EXPECT_EQ(ListView_GetItemCount(list), 1 + 3 + 1);
    sheet.PressButton(PSBTN_NEXT);
    ASSERT_TRUE(WaitForPage(sheet, 4)); // 136
    list = GetDlgItem(Page(sheet), IDC_LIST);
    EXPECT_EQ(ListView_GetItemCount(list), 4);
    wchar_t cell[100] = L"";
    ListView_GetItemText(list, 0, 0, cell, 100);
    EXPECT_EQ(std::wstring(cell), L"0000001");
    EXPECT_EQ(IsDlgButtonChecked(Page(sheet), IDC_MODE_1), BST_CHECKED);
    testing_util::RealClick(GetDlgItem(Page(sheet), IDC_MODE_2));
    EXPECT_EQ(IsDlgButtonChecked(Page(sheet), IDC_MODE_2), BST_CHECKED);
    EXPECT_EQ(IsDlgButtonChecked(Page(sheet), IDC_MODE_1), BST_UNCHECKED);
    EXPECT_EQ(st.m_bByJapaneseName, 1);
    sheet.PressButton(PSBTN_NEXT);
    ASSERT_TRUE(WaitForPage(sheet, 5)); // 134
    CKaisouMasterDB rows(0, 1);
    rows.SetDatabasePath(st.m_strTempDir + L"ZEVEZEDARAZ.MDB");
    EXPECT_EQ(rows.CountItems(), 8); // ROOT, 土木, 施工状況, O'Neil工, 種A, 細1, 細2, 完成

    HWND page = Page(sheet);
    // A box left empty is refused when the focus leaves it: the prompt, the focus back in the
    // box and the count as it was.
    HWND count = GetDlgItem(page, IDC_COUNT_EDIT);
    SetFocus(count);
    SetDlgItemTextW(page, IDC_COUNT_EDIT, L"");
    SetFocus(GetDlgItem(sheet.m_hWnd, 0x3023));
    Pump(300);
    EXPECT_EQ(GetFocus(), count);
    wchar_t shown[16] = L"";
    GetDlgItemTextW(page, IDC_COUNT_EDIT, shown, 16);
    EXPECT_STREQ(shown, L"200");
    EXPECT_EQ(st.m_nPhotoCount, 200);
    for (const wchar_t *bad : {L"0", L"801"}) {
        SetDlgItemTextW(page, IDC_COUNT_EDIT, bad);
        sheet.PressButton(PSBTN_NEXT);
        Pump(600);
        EXPECT_EQ(sheet.GetActiveIndex(), 5) << bad;
    }
    // Mode 2 with classification 5, as a user chooses them: a click on the way's text, the
    // arrow keys back and forth in its group, a click on 工種別. The count is not looked at.
    testing_util::RealClick(GetDlgItem(page, IDC_MODE_2));
    EXPECT_EQ(IsDlgButtonChecked(page, IDC_MODE_2), BST_CHECKED) << "the click only moved the focus";
    EXPECT_EQ(IsDlgButtonChecked(page, IDC_MODE_1), BST_UNCHECKED);
    EXPECT_EQ(st.m_nAlbumMode, 2);
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(page, IDC_CLASS_5)));
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(page, IDC_COUNT_EDIT)));
    testing_util::RealKey(VK_UP);
    EXPECT_EQ(IsDlgButtonChecked(page, IDC_MODE_1), BST_CHECKED);
    EXPECT_EQ(st.m_nAlbumMode, 1);
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(page, IDC_COUNT_EDIT)));
    testing_util::RealKey(VK_DOWN);
    EXPECT_EQ(IsDlgButtonChecked(page, IDC_MODE_2), BST_CHECKED);
    EXPECT_EQ(GetFocus(), GetDlgItem(page, IDC_MODE_2));
    EXPECT_EQ(st.m_nAlbumMode, 2);
    testing_util::RealClick(GetDlgItem(page, IDC_CLASS_5));
    EXPECT_EQ(IsDlgButtonChecked(page, IDC_CLASS_5), BST_CHECKED);
    EXPECT_EQ(IsDlgButtonChecked(page, IDC_CLASS_1 + 1), BST_UNCHECKED);
    sheet.PressButton(PSBTN_NEXT);
    ASSERT_TRUE(WaitForPage(sheet, 6)); // 133
    // Reference only.
    page = Page(sheet);
    testing_util::RealClick(GetDlgItem(page, IDC_MODE_2));
    EXPECT_EQ(IsDlgButtonChecked(page, IDC_MODE_2), BST_CHECKED);
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(page, IDC_BROWSE)));
    sheet.PressButton(PSBTN_NEXT);
    ASSERT_TRUE(WaitForPage(sheet, 7)); // 141
    sheet.PressButton(PSBTN_FINISH);
    for (int i = 0; i < 200 && !sheet.IsDone(); ++i) Pump(20);
    EXPECT_TRUE(sheet.IsDone());
    EXPECT_EQ(testing_util::ReadUtf16Text(st.m_strTempDir + L"G_INPUTXML.dat"),
              L"[XMLIN]\r\nimportmode=2\r\nfolder=" + del + L"\r\ntype=2\r\nsize=5\r\nfilename=2\r\n");
    const std::vector<std::wstring> texts = boxes.Stop();
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0], L"整数を入力してください。");
    EXPECT_EQ(texts[1], L"1から800までの整数を入力してください。");
}

// The NEXCO edition of 平成24年7月 as the import listing names it (its bracket full-width):
// photos go into albums under their file names only, and the list has no Japanese names.
TEST_F(QuillinWizard, Nexco2012DeliveryOffersNoJapaneseNames)
{
    const std::wstring standard = L"NEXCO 工事記録写真等撮影要領（平成２４年７月版準拠）";
    const std::wstring del = MakeReadDelivery(data.path, st.m_strTempDir, testing_util::ProgramDir() + L"\\", standard);
    ASSERT_FALSE(del.empty());
    Boxes boxes;
    CWizSheet sheet(st);
    ASSERT_TRUE(sheet.Create());
    Pump(300);
    SetDlgItemTextW(Page(sheet), IDC_PATH_EDIT, del.c_str());
    st.m_bDeliveryRead = true; // as after KXXmlRead
    sheet.PressButton(PSBTN_NEXT);
    ASSERT_TRUE(WaitForPage(sheet, 3)); // 130
    EXPECT_EQ(st.m_strStandardName, standard);
    sheet.PressButton(PSBTN_NEXT);
    ASSERT_TRUE(WaitForPage(sheet, 4)); // 136
    HWND page = Page(sheet);
    for (int id : {int(IDC_NAME_TEXT), int(IDC_MODE_1), int(IDC_MODE_2)})
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(page, id))) << id;
    testing_util::RealClick(GetDlgItem(page, IDC_MODE_2));
    EXPECT_EQ(IsDlgButtonChecked(page, IDC_MODE_1), BST_CHECKED);
    EXPECT_EQ(st.m_bByFileName, 1);
    EXPECT_EQ(st.m_bByJapaneseName, 0);
    HWND header = ListView_GetHeader(GetDlgItem(page, IDC_LIST));
    std::vector<std::wstring> titles;
    for (int i = 0; i < Header_GetItemCount(header); ++i) {
        wchar_t t[64] = L"";
        HDITEMW hd{};
        hd.mask = HDI_TEXT;
        hd.pszText = t;
        hd.cchTextMax = 64;
        Header_GetItem(header, i, &hd);
        titles.push_back(t);
    }
    ASSERT_GE(titles.size(), 3u);
    EXPECT_EQ(titles[1], L"写真ﾌｧｲﾙ名");
    EXPECT_EQ(std::count(titles.begin(), titles.end(), L"写真ﾌｧｲﾙ日本語名"), 0);
    EXPECT_EQ(std::count(titles.begin(), titles.end(), L"代表写真"), 0);
    sheet.PressButton(PSBTN_CANCEL);
    for (int i = 0; i < 100 && !sheet.IsDone(); ++i) Pump(20);
    EXPECT_TRUE(boxes.Stop().empty());
}

} // namespace
