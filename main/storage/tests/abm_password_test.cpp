// Album passwords: both forms of the "Password" block, the upgrade of the older form, locking
// and unlocking, and the password question run as a real dialog.
#include <gtest/gtest.h>
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "main/startup/globals.h"
#include "main/storage/abm_password.h"
#include "main/storage/abm_paths.h"
#include "main/storage/bks_commands.h"
#include "main/storage/bookshelf_new_profile.h"
#include "main/storage/tests/bookshelf_test_util.h"
#include "main/storage/tests/dialog_driver.h"

using namespace bkstest;

namespace {

TEST(AbmPasswordBlock, BothFormsMatchExactlyTheirPassword)
{
    const std::wstring ja = L"現場写真２０２６";
    struct Case {
        const wchar_t *stored, *entered;
        BOOL match;
    } cases[] = {
        {L"secret", L"secret", TRUE},  {L"secret", L"Secret", FALSE}, {L"secret", L"secre", FALSE},
        {L"secret", L"secrets", FALSE}, {L"", L"", TRUE},              {L"", L"x", FALSE},
        {ja.c_str(), ja.c_str(), TRUE}, {ja.c_str(), L"現場写真２０２５", FALSE},
    };
    for (const Case &c : cases) {
        BYTE older[ABM_PASSWORD_BLOCK], hashed[ABM_PASSWORD_BLOCK];
        BuildAbmPasswordBlock(older, c.stored);
        ASSERT_TRUE(BuildAbmPasswordHashBlock(hashed, c.stored));
        EXPECT_FALSE(IsAbmPasswordHashBlock(older));
        EXPECT_TRUE(IsAbmPasswordHashBlock(hashed));
        EXPECT_EQ(AbmPasswordBlockMatches(older, c.entered), c.match) << "older";
        EXPECT_EQ(AbmPasswordBlockMatches(hashed, c.entered), c.match) << "hashed";
    }
}

TEST(AbmPasswordBlock, TheOlderLayoutIsKeptAndTheHashedOneHidesThePassword)
{
    BYTE b[ABM_PASSWORD_BLOCK];
    BuildAbmPasswordBlock(b, L"Ab1");
    EXPECT_EQ(b[512], BYTE(~'A'));
    EXPECT_EQ(b[513], BYTE(~'b'));
    EXPECT_EQ(b[514], BYTE(~'1'));
    EXPECT_EQ(b[515], 0xFF);
    wchar_t out[16];
    EXPECT_TRUE(ExtractAbmPasswordFromBlock(b, out, 16));
    EXPECT_STREQ(out, L"Ab1");

    BYTE h1[ABM_PASSWORD_BLOCK], h2[ABM_PASSWORD_BLOCK];
    ASSERT_TRUE(BuildAbmPasswordHashBlock(h1, L"Ab1"));
    ASSERT_TRUE(BuildAbmPasswordHashBlock(h2, L"Ab1"));
    EXPECT_NE(memcmp(h1, h2, ABM_PASSWORD_BLOCK), 0);  // salted
    EXPECT_FALSE(ExtractAbmPasswordFromBlock(h1, out, 16));
    const BYTE plain[] = {BYTE(~'A'), BYTE(~'b'), BYTE(~'1'), 0xFF};
    EXPECT_EQ(std::search(h1, h1 + ABM_PASSWORD_BLOCK, plain, plain + 4), h1 + ABM_PASSWORD_BLOCK);
}

class AbmPassword : public ::testing::Test {
protected:
    void SetUp() override
    {
        saved_ = g;
        g.hInst = GetModuleHandleW(nullptr);
        g.bDataWritable = 1;
        g.bks.bBrowsing = 0;
        root_ = NewDir(L"abmpw");
        wcscpy(g.bks.szDataDir, root_.c_str());
        abm_.assign(1, ABM_WND{});
        g.lpAbm = abm_.data();
        g.nAbm = 1;
        ASSERT_TRUE(CreateNewAlbumProfile(Join(root_, L"0").c_str(), 2, L"鍵", 0, 0, 0, 0));
        abm_[0].nNum = 2;
        file_ = Join(root_, L"0\\Password");
    }
    void TearDown() override
    {
        RemoveTree(root_);
        g = saved_;
    }
    void WriteBlock(const BYTE *b, size_t n = ABM_PASSWORD_BLOCK)
    {
        WriteText(file_, std::string(reinterpret_cast<const char *>(b), n));
    }
    bool StoredHashed()
    {
        std::string s = ReadAll(file_);
        return s.size() == ABM_PASSWORD_BLOCK && IsAbmPasswordHashBlock(reinterpret_cast<const BYTE *>(s.data()));
    }
    GLOBAL_DATA saved_;
    std::vector<ABM_WND> abm_;
    std::wstring root_, file_;
};

TEST_F(AbmPassword, AnOlderFileIsAcceptedOnceAndReplacedByTheHash)
{
    EXPECT_FALSE(ExistAbmPassword(&abm_[0]));
    EXPECT_EQ(CheckAbmPassword(&abm_[0], L""), 1);  // no file: the empty password
    BYTE b[ABM_PASSWORD_BLOCK];
    BuildAbmPasswordBlock(b, L"橋梁A");
    WriteBlock(b, 1000);
    EXPECT_EQ(CheckAbmPassword(&abm_[0], L"橋梁A"), -1);  // shorter than a block
    WriteBlock(b);
    EXPECT_EQ(CheckAbmPassword(&abm_[0], L"橋梁B"), 0);
    EXPECT_FALSE(StoredHashed());
    EXPECT_EQ(CheckAbmPassword(&abm_[0], L"橋梁A"), 1);
    EXPECT_TRUE(StoredHashed());
    EXPECT_EQ(CheckAbmPassword(&abm_[0], L"橋梁A"), 1);
    EXPECT_EQ(CheckAbmPassword(&abm_[0], L"橋梁B"), 0);
}

// Where the program writes nothing, a right entry of an older file is still accepted and the
// file stays as it is.
TEST_F(AbmPassword, AnOlderFileIsNotRewrittenWhereNothingMayBeWritten)
{
    BYTE b[ABM_PASSWORD_BLOCK];
    BuildAbmPasswordBlock(b, L"橋梁A");
    for (bool viewer : {true, false}) {
        SCOPED_TRACE(viewer ? "viewer mode" : "read-only data folder");
        WriteBlock(b);
        const std::string before = ReadAll(file_);
        if (viewer) g.bViewer = 1;
        else g.bDataWritable = 0;
        EXPECT_EQ(CheckAbmPassword(&abm_[0], L"橋梁B"), 0);
        EXPECT_EQ(CheckAbmPassword(&abm_[0], L"橋梁A"), 1);
        g.bViewer = 0;
        g.bDataWritable = 1;
        EXPECT_TRUE(ReadAll(file_) == before) << "the older file stays as it was";
        EXPECT_EQ(Listing(Join(root_, L"0")), (std::vector<std::wstring>{L"MMalbum", L"Password"}));
    }
}

TEST_F(AbmPassword, LockWritesTheHashAndUnlockRemovesIt)
{
    EXPECT_EQ(LockAbmKeyFiles(nullptr, &abm_[0], L"old", FALSE), 1);
    EXPECT_EQ(LockAbmKeyFiles(nullptr, &abm_[0], L"new", FALSE), 1);
    EXPECT_TRUE(ExistAbmPassword(&abm_[0]));
    EXPECT_TRUE(StoredHashed());
    EXPECT_EQ(CheckAbmPassword(&abm_[0], L"old"), 0);
    EXPECT_EQ(CheckAbmPassword(&abm_[0], L"new"), 1);
    EXPECT_EQ(Listing(Join(root_, L"0")), (std::vector<std::wstring>{L"MMalbum", L"Password"}));  // no temporary left
    EXPECT_EQ(UnlockAbmKeyFiles(&abm_[0]), 1);
    EXPECT_FALSE(ExistAbmPassword(&abm_[0]));
    EXPECT_EQ(UnlockAbmKeyFiles(&abm_[0]), 1);
}

TEST_F(AbmPassword, TheQuestionStaysUntilTheRightPasswordOrCancel)
{
    ASSERT_EQ(LockAbmKeyFiles(nullptr, &abm_[0], L"Kouji-7", FALSE), 1);
    std::wstring caption, prompt, refusal;
    WCHAR pwChar = 0;
    LRESULT limit = 0;
    RECT client = {}, resource = {0, 0, 220, 86};
    int r = int(RunDialogSteps([&] { return INT_PTR(QueryAbmPassword(nullptr, &abm_[0])); },
                               {
                                   [&](HWND d) {
                                       GetClientRect(d, &client);
                                       MapDialogRect(d, &resource);
                                       caption = WindowText(d);
                                       prompt = DlgText(d, IDC_QUERYPW_TEXT);
                                       pwChar = WCHAR(SendDlgItemMessageW(d, IDC_QUERYPW_EDIT, EM_GETPASSWORDCHAR, 0, 0));
                                       limit = SendDlgItemMessageW(d, IDC_QUERYPW_EDIT, EM_GETLIMITTEXT, 0, 0);
                                       SetDlgItemTextW(d, IDC_QUERYPW_EDIT, L"kouji-7");
                                       PostMessageW(d, WM_COMMAND, IDOK, 0);
                                   },
                                   [&](HWND box) {
                                       refusal = MessageBoxText(box);
                                       PostMessageW(box, WM_COMMAND, IDOK, 0);
                                   },
                                   [&](HWND d) {
                                       SetDlgItemTextW(d, IDC_QUERYPW_EDIT, L"Kouji-7");
                                       PostMessageW(d, WM_COMMAND, IDOK, 0);
                                   },
                               }));
    EXPECT_EQ(r, 1);
    EXPECT_EQ(caption, L"パスワードの入力");
    EXPECT_EQ(prompt, L"パスワードを入力してください。");
    EXPECT_EQ(pwChar, L'*');
    EXPECT_EQ(limit, 127);
    EXPECT_EQ(refusal, L"パスワードが間違っています。");
    // The question is the dialog resource the bookshelf asks with, in its size.
    EXPECT_EQ(client.right, resource.right);
    EXPECT_EQ(client.bottom, resource.bottom);

    r = int(RunDialogSteps([&] { return INT_PTR(QueryAbmPassword(nullptr, &abm_[0])); },
                           {[&](HWND d) { PostMessageW(d, WM_COMMAND, IDCANCEL, 0); }}));
    EXPECT_EQ(r, 0);
    EXPECT_EQ(UnlockAbmKeyFiles(&abm_[0]), 1);
    EXPECT_EQ(QueryAbmPassword(nullptr, &abm_[0]), 1);  // no password: nothing to ask
}

// An album without frames has nothing to turn back: the right password opens it.
TEST_F(AbmPassword, AnAlbumWithoutFramesOpensWithItsPassword)
{
    ASSERT_TRUE(CreateNewAlbumProfile(Join(root_, L"0").c_str(), 0, L"鍵", 0, 0, 0, 0));
    abm_[0].nNum = 0;
    ASSERT_EQ(LockAbmKeyFiles(nullptr, &abm_[0], L"Kouji-7", FALSE), 1);
    const int r = int(RunDialogSteps([&] { return INT_PTR(QueryAbmPassword(nullptr, &abm_[0])); },
                                     {[&](HWND d) {
                                         SetDlgItemTextW(d, IDC_QUERYPW_EDIT, L"Kouji-7");
                                         PostMessageW(d, WM_COMMAND, IDOK, 0);
                                     }}));
    EXPECT_EQ(r, 1);
    EXPECT_FALSE(StepsCancelled());
}

TEST_F(AbmPassword, ADamagedPasswordFileIsToldAndKeepsTheAlbumShut)
{
    BYTE b[ABM_PASSWORD_BLOCK];
    BuildAbmPasswordHashBlock(b, L"Kouji-7");
    WriteBlock(b, 1000);
    const std::string before = ReadAll(file_);
    std::wstring told;
    const int r = int(RunDialogSteps([&] { return INT_PTR(QueryAbmPassword(nullptr, &abm_[0])); },
                                     {
                                         [&](HWND d) {
                                             SetDlgItemTextW(d, IDC_QUERYPW_EDIT, L"Kouji-7");
                                             PostMessageW(d, WM_COMMAND, IDOK, 0);
                                         },
                                         [&](HWND box) {
                                             told = MessageBoxText(box);
                                             PostMessageW(box, WM_COMMAND, IDOK, 0);
                                         },
                                     }));
    EXPECT_EQ(r, 0) << "never opened without a whole password file";
    EXPECT_EQ(told, L"パスワードファイルが壊れているため、このアルバムを開けません。");
    EXPECT_EQ(ReadAll(file_), before);
    EXPECT_TRUE(ExistAbmPassword(&abm_[0]));
}

} // namespace
