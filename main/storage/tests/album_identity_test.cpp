// The publisher code: what is accepted, when the dialog is shown and what it stores.
#include <gtest/gtest.h>

#include "main/startup/globals.h"
#include "main/storage/album_identity.h"
#include "main/storage/tests/bookshelf_test_util.h"
#include "main/storage/tests/dialog_driver.h"

using namespace bkstest;

namespace {

TEST(PublisherCode, OnlyFourHalfWidthLettersOrDigitsAreAccepted)
{
    // "ABC" and "ABCDE" bracket the length of four. The surrogate pair, full-width, space and
    // hyphen rows are each four wchar_t long, so a length check alone would let them through.
    const struct {
        const wchar_t *code;
        BOOL ok;
    } cases[] = {
        {L"AB12", TRUE},  {L"zz09", TRUE},         {L"ABC", FALSE},       {L"ABCDE", FALSE},
        {L"", FALSE},     {L"\xD842\xDFB7" L"AB", FALSE},  // a surrogate pair first
        {L"ＡＢ12", FALSE}, {L"AB 1", FALSE},      {L"AB-1", FALSE},
    };
    for (const auto &c : cases) EXPECT_EQ(IsValidPublisherCode(c.code), c.ok) << testing::PrintToString(std::wstring(c.code));
}

// Gives each test its own folder with an empty profile, and puts the whole of g back afterwards so
// that paths and flags do not leak into other tests.
class PublisherCodeStartup : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Must come before the first write to g, since TearDown restores from this copy.
        saved_ = g;
        g.hInst = GetModuleHandleW(nullptr);
        g.bDataWritable = 1;
        root_ = NewDir(L"pbls");
        wcscpy(g.szProfile, Join(root_, L"Profile.dat").c_str());
        WriteEmptyIni(g.szProfile);
    }
    void TearDown() override
    {
        RemoveTree(root_);
        g = saved_;
    }
    std::wstring Stored()
    {
        // Room for 15 characters, so a stored code longer than four would show up here; a missing
        // key reads as "".
        wchar_t buf[16] = {};
        GetPrivateProfileStringW(L"common", L"pblscode", L"", buf, 16, g.szProfile);
        return buf;
    }
    GLOBAL_DATA saved_;
    std::wstring root_;
};

TEST_F(PublisherCodeStartup, AStoredCodeIsTakenWithoutAsking)
{
    WritePrivateProfileStringW(L"common", L"pblscode", L"K7QX", g.szProfile);
    bool asked = false;
    // The step runs only if a dialog appears. It then records that and presses OK.
    RunDialogSteps([] { GetPublisherCode(); return INT_PTR(0); }, {[&](HWND d) { asked = true; Click(d, IDOK); }});
    EXPECT_FALSE(asked);
    EXPECT_STREQ(g_szPublisherCode, L"K7QX");
}

TEST_F(PublisherCodeStartup, AShortCodeAsksUntilAValidOneIsTyped)
{
    // Three characters, one short of a valid code.
    WritePrivateProfileStringW(L"common", L"pblscode", L"K7Q", g.szProfile);
    std::wstring caption, editAfterRefusal, refusal;
    const int kEdit = 1001;
    RunDialogSteps([] { GetPublisherCode(); return INT_PTR(0); },
                   {
                       [&](HWND d) {
                           caption = WindowText(d);
                           EXPECT_EQ(DlgText(d, kEdit), L"");  // the short code is not offered
                           // Four UTF-16 units, so the refusal has to come from the characters,
                           // not the length.
                           SetDlgItemTextW(d, kEdit, L"\xD842\xDFB7" L"AB");
                           // Posted, not sent: the step returns without waiting for the refusal
                           // box to be closed, which is the next step's work.
                           PostMessageW(d, WM_COMMAND, IDOK, 0);
                       },
                       [&](HWND box) {
                           refusal = MessageBoxText(box);
                           PostMessageW(box, WM_COMMAND, IDOK, 0);
                       },
                       [&](HWND d) {
                           editAfterRefusal = DlgText(d, kEdit);
                           PostMessageW(d, WM_CLOSE, 0, 0);  // no way out without a code
                       },
                       [&](HWND d) {
                           // Reaching this step shows that a dialog is still there after WM_CLOSE.
                           SetDlgItemTextW(d, kEdit, L"AB12");
                           PostMessageW(d, WM_COMMAND, IDOK, 0);
                       },
                   });
    EXPECT_EQ(caption, L"出版社コード");
    EXPECT_EQ(refusal, L"出版社コードは半角英数字４文字を入力してください。");
    EXPECT_EQ(editAfterRefusal, L"");
    // The accepted code must reach both the profile and the global.
    EXPECT_EQ(Stored(), L"AB12");
    EXPECT_STREQ(g_szPublisherCode, L"AB12");
}

} // namespace
