// The export wizard refuses to start without its nine arguments and the hand-off files the
// main program leaves, each with a message that says what is wrong.
#include <gtest/gtest.h>
#include "shared/testing/program_folder.h"
#include "VC_MODULE/Tremmel/tests/wizard_probe.h"
#include "shared/testing/scratch.h"
#include "VC_MODULE/Quillout/quillout_start.h"

namespace {

struct QuilloutStart : ::testing::Test {
    testing_util::ScratchDir shelf{L"quillout_shelf"};
    std::wstring list = TempPath(L"G_ALBUMLIST.dat"), out = TempPath(L"G_OUTPUTXML.dat");
    std::vector<std::wstring> args;
    void SetUp() override
    {
        args = {shelf.path, L"0", L"16", L"0", L"0", L"", L"", shelf.path, shelf.path};
        WritePrivateProfileStringW(L"COMMON", L"DataDir", shelf.path.c_str(), list.c_str());
        WritePrivateProfileStringW(L"OPTION", L"photo", L"0", out.c_str());
    }
    void TearDown() override
    {
        DeleteFileW(list.c_str());
        DeleteFileW(out.c_str());
    }
    std::wstring Check()
    {
        QuilloutState s;
        return CheckStart(args, s);
    }
};

TEST_F(QuilloutStart, RefusalsSayWhatIsWrong)
{
    EXPECT_EQ(Check(), L"");
    args.pop_back();
    EXPECT_EQ(Check(), L"このプログラムは、TavrelonSeldarinと連携したときのみ有効です。");
    args.push_back(L"x");
    args.push_back(L"y");
    EXPECT_EQ(Check(), L"このプログラムは、TavrelonSeldarinと連携したときのみ有効です。");
    args.pop_back();

    for (const std::wstring &root : {std::wstring(L"data"), shelf.path + L"\\..\\" + L"x", std::wstring(L"")}) {
        WritePrivateProfileStringW(L"COMMON", L"DataDir", root.c_str(), list.c_str());
        EXPECT_NE(Check().find(L"データフォルダ"), std::wstring::npos) << root;
    }
    WritePrivateProfileStringW(L"COMMON", L"DataDir", shelf.path.c_str(), list.c_str());

    // A list of three albums of which only two were written: cut off.
    const int32_t two[2] = {0, 1};
    WritePrivateProfileStructW(L"COMMON", L"SelectedAbm", const_cast<int32_t *>(two), sizeof two, list.c_str());
    WritePrivateProfileStringW(L"COMMON", L"SelectedAbmNum", L"3", list.c_str());
    EXPECT_NE(Check().find(L"途中で切れているか壊れています"), std::wstring::npos);
    WritePrivateProfileStringW(L"COMMON", L"SelectedAbmNum", L"2", list.c_str());
    EXPECT_EQ(Check(), L"");

    DeleteFileW(out.c_str());
    EXPECT_NE(Check().find(L"G_OUTPUTXML.dat"), std::wstring::npos);
    DeleteFileW(list.c_str());
    EXPECT_NE(Check().find(L"G_ALBUMLIST.dat"), std::wstring::npos);
}

// The built program with eight arguments: the message, exit code 0, no page.
TEST(QuilloutProgram, WrongArgumentCountEndsWithZero)
{
    std::wstring cmd = L"\"" + testing_util::ProgramDir() + L"\\Quillout.exe\" 1 2 3 4 5 6 7 8";
    std::wstring text;
    const DWORD code = wizard_probe::RunRefused(cmd, &text);
    EXPECT_EQ(text, L"このプログラムは、TavrelonSeldarinと連携したときのみ有効です。");
    EXPECT_EQ(code, 0u);
}

} // namespace
