// The export wizard walked through its pages as a user does: the albums in the selection
// tree and the photo-database fill, the options, the check report, the photo list, the output
// folder and the summary, and the hand-off file Finish leaves.
#include <gtest/gtest.h>
#include <commctrl.h>
#include "shared/testing/program_folder.h"
#include "shared/testing/utf16_files.h"
#include "VC_MODULE/Quillout/quillout_pages.h"
#include "VC_MODULE/Tremmel/tests/tremmel_fixture.h"
#include "VC_MODULE/Tremmel/tests/wizard_probe.h"

using namespace tremmel_test;
using wizard_probe::Boxes;

namespace {


struct QuilloutWizard : ::testing::Test {
    DataRoot root;
    testing_util::ScratchDir outParent{L"quillout_out"};
    QuilloutState st;
    std::wstring shelf;

    void Prepare(int standard)
    {
        TremmelDll::Get();  // the photo database template beside the test program
        // The character lists the text checks read beside the running program.
        for (const wchar_t *f : {L"unicode_list.dat", L"NeedTransformation.dat"})
            CopyFileW((testing_util::ProgramDir() + L"\\" + f).c_str(), (testing_util::TestExeFolder() + f).c_str(), FALSE);
        shelf = root.AddBks(0, L"河川改修工事", standard, L"K-1");
        root.AddAlbum(shelf, 0, L"着手前", Photos(2));
        root.AddAlbum(shelf, 1, L"完成", Photos(1));
        const std::wstring list = TempPath(L"G_ALBUMLIST.dat"), out = TempPath(L"G_OUTPUTXML.dat");
        DeleteFileW(list.c_str());
        WritePrivateProfileStringW(L"COMMON", L"DataDir", root.dir.path.c_str(), list.c_str());
        WritePrivateProfileStringW(L"COMMON", L"SelectedBks", L"0", list.c_str());
        WritePrivateProfileStringW(L"COMMON", L"SelectedAbmNum", L"1", list.c_str());
        int32_t first = 0;
        WritePrivateProfileStructW(L"COMMON", L"SelectedAbm", &first, 4, list.c_str());
        testing_util::WriteBytes(out, testing_util::Utf16Bytes(L"[OPTION]\r\nphototype=1\r\n"));
        const std::wstring a[9] = {shelf, L"0", std::to_wstring(standard), L"0", L"0", L"", L"", shelf, shelf};
        TakeArguments(st, a);
        st.m_strProgramDir = testing_util::ProgramDir() + L"\\";
    }
    void TearDown() override
    {
        DestoryTremmel();
        DeleteFileW(TempPath(L"G_ALBUMLIST.dat").c_str());
        DeleteFileW(TempPath(L"G_OUTPUTXML.dat").c_str());
    }
};

bool WaitForPage(ClassLib::CPropertySheet &sheet, int index, int ms = 30000)
{
    for (int t = 0; t < ms && sheet.GetActiveIndex() != index && !sheet.IsDone(); t += 20) Pump(20);
    return sheet.GetActiveIndex() == index;
}

TEST_F(QuilloutWizard, IndexFileStandardFromAlbumsToFinish)
{
    Prepare(16);
    Boxes boxes;
    CWizSheet sheet(st);
    ASSERT_EQ(sheet.GetPageCount(), 6);
    ASSERT_TRUE(sheet.Create());
    Pump(300);
    HWND page = sheet.GetPage(0)->m_hWnd;
    HWND tree = GetDlgItem(page, 1001);
    ASSERT_TRUE(tree);
    EXPECT_GE(TreeView_GetCount(tree), 3u);

    sheet.PressButton(PSBTN_NEXT);  // fills the photo database, then moves on by itself
    ASSERT_TRUE(WaitForPage(sheet, 1)) << "the fill did not move the wizard on";
    EXPECT_TRUE(IsWindowEnabled(sheet.m_hWnd));

    sheet.PressButton(PSBTN_NEXT);  // options -> check report
    if (!WaitForPage(sheet, 2))
        for (auto &t : boxes.Stop()) ADD_FAILURE() << "box: " << testing::PrintToString(t);
    ASSERT_EQ(sheet.GetActiveIndex(), 2);
    HWND report = GetDlgItem(sheet.GetPage(2)->m_hWnd, 1013);
    EXPECT_GT(ListView_GetItemCount(report), 0);
    EXPECT_TRUE(GetDlgItem(sheet.m_hWnd, 1323)) << "no save button on the frame";
    EXPECT_EQ(st.m_strRowColours.size(), size_t(ListView_GetItemCount(report)) * 2);

    sheet.PressButton(PSBTN_NEXT);  // photo list
    ASSERT_TRUE(WaitForPage(sheet, 3));
    EXPECT_FALSE(GetDlgItem(sheet.m_hWnd, 1323));
    HWND photos = GetDlgItem(sheet.GetPage(3)->m_hWnd, 1013);
    ASSERT_EQ(ListView_GetItemCount(photos), 2);
    wchar_t cell[64] = L"";
    ListView_GetItemText(photos, 0, 0, cell, 64);
    EXPECT_STREQ(cell, L"0000001");

    sheet.PressButton(PSBTN_NEXT);  // output folder
    ASSERT_TRUE(WaitForPage(sheet, 4));
    HWND folderPage = sheet.GetPage(4)->m_hWnd;
    const std::wstring out = outParent.path + L"\\納品";
    SetDlgItemTextW(folderPage, 1014, out.c_str());
    SetDlgItemTextW(folderPage, 1003, L"650");
    sheet.PressButton(PSBTN_NEXT);  // asks to create the folder: yes
    ASSERT_TRUE(WaitForPage(sheet, 5));
    EXPECT_NE(GetFileAttributesW(out.c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_GE(ListView_GetItemCount(GetDlgItem(sheet.GetPage(5)->m_hWnd, 1030)), 10);

    sheet.PressButton(PSBTN_FINISH);
    for (int i = 0; i < 200 && !sheet.IsDone(); ++i) Pump(20);
    EXPECT_TRUE(sheet.IsDone());
    const std::wstring handOff = testing_util::ReadUtf16Text(TempPath(L"G_OUTPUTXML.dat"));
    EXPECT_NE(handOff.find(L"[XMLOUT]\r\nfoldertype=16\r\nphototype=1\r\ntype=1\r\nfolder=" + out + L"\r\nsize=650\r\n"),
              std::wstring::npos)
        << handOff;
    wchar_t v[16] = L"";
    GetPrivateProfileStringW(L"OPTION", L"sheet", L"", v, 16, TempPath(L"G_OUTPUTXML.dat").c_str());
    EXPECT_STREQ(v, L"1");
    const std::vector<std::wstring> texts = boxes.Stop();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_NE(texts[0].find(L"新規に作成しますか"), std::wstring::npos);
}

TEST_F(QuilloutWizard, BuildingRepairFillThatWritesNothingKeepsThePage)
{
    Prepare(4);
    Boxes boxes;
    CWizSheet sheet(st);
    ASSERT_EQ(sheet.GetPageCount(), 4);
    ASSERT_TRUE(sheet.Create());
    Pump(300);
    HWND tree = GetDlgItem(sheet.GetPage(0)->m_hWnd, 1001);
    ASSERT_TRUE(tree);
    sheet.PressButton(PSBTN_NEXT);
    for (int i = 0; i < 100; ++i) Pump(20);
    EXPECT_EQ(sheet.GetActiveIndex(), 0);
    std::vector<std::wstring> texts = boxes.Stop();
    // Without the bookshelf's hierarchy database the building-repair fill writes nothing (and
    // says so itself first); the page then keeps the wizard with the warning of its code.
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts.back(), L"工事写真が１枚も登録されていません");
    EXPECT_TRUE(IsWindowEnabled(sheet.m_hWnd));
    sheet.PressButton(PSBTN_CANCEL);
    for (int i = 0; i < 100 && !sheet.IsDone(); ++i) Pump(20);
}

} // namespace
