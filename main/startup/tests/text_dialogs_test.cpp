/*
 * Drives the add and edit text dialogs through their real templates and procedures, and checks the
 * result, the kind and the text left in the parameter block. Each dialog is modal, so a driver is
 * set up first and works on the window while DialogBoxParamW blocks. Refusals appear as a nested
 * message box, which a BoxAnswerer reads and closes. The parameter block lives in the fixture, so
 * several dialogs in one test share its text and kind.
 */
#include "main/startup/text_dialogs.h"
#include "main/startup/globals.h"
#include "main/startup/tests/dialog_driver.h"
#include "main/startup/tests/test_util.h"
#include "platform/Corvell/corvell.h"
#include <gtest/gtest.h>
#include <functional>
#include <string>

namespace {

using Driver = dlgtest::DialogDriver;

struct TextDialogTest : ::testing::Test {
    GLOBAL_DATA saved = g;
    TEXT_DIALOG_PARAM p = {};
    void SetUp() override
    {
        g.hInst = GetModuleHandleW(nullptr);
        // The text must be a block from AllocPtr: the dialogs may replace it with a larger one,
        // and TearDown releases whichever is current with FreePtr.
        p.lpText = static_cast<wchar_t *>(AllocPtr(16 * sizeof(wchar_t)));
        wcscpy_s(p.lpText, 16, L"前の文章");
        p.lf.lfHeight = -20;
        p.nSizePercent = 100;
        p.nKind = TEXT_KIND_ASK;
    }
    void TearDown() override
    {
        FreePtr(&p.lpText);
        g = saved;
    }
    // Types the text, chooses the kind's button (0: none) and presses OK; then Cancel when the
    // dialog is still open. The message of a refusal lands in `message`.
    INT_PTR Add(const wchar_t *templ, const wchar_t *caption, const std::wstring &text, int kindButton,
                std::wstring *message = nullptr)
    {
        Driver d(caption, [&](HWND dlg) {
            SetDlgItemTextW(dlg, 13620, text.c_str());
            if (kindButton) SendDlgItemMessageW(dlg, kindButton, BM_CLICK, 0, 0);
            {
                BoxAnswerer ok(IDOK, [&](HWND box) {
                    wchar_t t[256] = L"";
                    // 0xFFFF is the control id of the text in a standard message box.
                    GetDlgItemTextW(box, 0xFFFF, t, 256);
                    if (message) *message = t;
                });
                // Sent rather than posted, so any refusal box has opened and been answered before
                // the answerer goes out of scope.
                SendMessageW(dlg, WM_COMMAND, IDOK, 0);
            }
            if (IsWindow(dlg)) PostMessageW(dlg, WM_COMMAND, IDCANCEL, 0);
        });
        return DialogBoxParamW(g.hInst, templ, nullptr, AddTextDlgProc, LPARAM(&p));
    }
};

} // namespace

TEST_F(TextDialogTest, FreeFormTextsKeepTheirLimits)
{
    std::wstring msg;
    // 64 full-width characters count as 128 half-width ones, exactly the limit; the 65 used below
    // count as 130 and are refused.
    EXPECT_EQ(Add(L"ADDTEXTDIALOG", L"テキストを入力", std::wstring(64, L'全'), 13624, &msg), IDOK);
    EXPECT_EQ(p.nKind, TEXT_KIND_FREE);
    EXPECT_EQ(std::wstring(p.lpText), std::wstring(64, L'全'));
    EXPECT_EQ(msg, L"");

    p.nKind = TEXT_KIND_ASK;
    EXPECT_EQ(Add(L"ADDTEXTDIALOG", L"テキストを入力", std::wstring(65, L'全'), 13624, &msg), 0);
    EXPECT_EQ(msg, L"文章の文字数が多すぎます。\r\n自由型の文章は半角で128文字、全角で64文字に制限されています。");
    EXPECT_STREQ(p.lpText, L"");  // then cancelled

    p.nKind = TEXT_KIND_FREE;  // the free-form dialog, kind preset
    msg.clear();
    EXPECT_EQ(Add(L"ADDFXTEXTDIALOG", L"自由型の文章を追加", std::wstring(128, L'a'), 0, &msg), IDOK);
    EXPECT_EQ(msg, L"");
    // Half-width letters count singly, so 129 is the first length over the limit.
    EXPECT_EQ(Add(L"ADDFXTEXTDIALOG", L"自由型の文章を追加", std::wstring(129, L'a'), 0, &msg), 0);
    EXPECT_NE(msg, L"");
}

TEST_F(TextDialogTest, LineBreaksOnlyOutsideFreeFormTexts)
{
    std::wstring msg;
    EXPECT_EQ(Add(L"ADDTEXTDIALOG", L"テキストを入力", L"一行目\r\n二行目", 13618, &msg), IDOK);
    EXPECT_EQ(p.nKind, TEXT_KIND_VERTICAL);
    EXPECT_STREQ(p.lpText, L"一行目\r\n二行目");
    p.nKind = TEXT_KIND_ASK;
    // The same two lines that the vertical kind accepted are refused for the free-form kind.
    EXPECT_EQ(Add(L"ADDTEXTDIALOG", L"テキストを入力", L"一行目\r\n二行目", 13624, &msg), 0);
    EXPECT_EQ(msg, L"自由型の文章を追加する場合は、改行を含まないでください。");
}

TEST_F(TextDialogTest, EmptyAddStaysOpenAndCancelEmptiesTheText)
{
    // OK on an empty text does not end the dialog, so the 0 comes from the Cancel that follows.
    // With no button chosen, the kind ends as horizontal.
    EXPECT_EQ(Add(L"ADDTEXTDIALOG", L"テキストを入力", L"", 0), 0);
    EXPECT_STREQ(p.lpText, L"");
    EXPECT_EQ(p.nKind, TEXT_KIND_HORIZONTAL);
}

TEST_F(TextDialogTest, EditDialogShowsTheTextAndCancelKeepsIt)
{
    std::wstring shown;
    {
        Driver d(L"テキストを編集", [&](HWND dlg) {
            wchar_t t[64];
            GetDlgItemTextW(dlg, 13620, t, 64);
            shown = t;
            SetDlgItemTextW(dlg, 13620, L"変えた");
            PostMessageW(dlg, WM_COMMAND, IDCANCEL, 0);
        });
        EXPECT_EQ(DialogBoxParamW(g.hInst, L"EDITTEXTDIALOG", nullptr, EditTextDlgProc, LPARAM(&p)), 0);
    }
    EXPECT_EQ(shown, L"前の文章");
    EXPECT_STREQ(p.lpText, L"前の文章");
    // 300 characters cannot fit the 16-character block from SetUp, so OK has to replace the block
    // and update p.lpText.
    std::wstring longer(300, L'長');
    Driver d(L"テキストを編集", [&](HWND dlg) {
        SetDlgItemTextW(dlg, 13620, longer.c_str());
        PostMessageW(dlg, WM_COMMAND, IDOK, 0);
    });
    EXPECT_EQ(DialogBoxParamW(g.hInst, L"EDITTEXTDIALOG", nullptr, EditTextDlgProc, LPARAM(&p)), IDOK);
    EXPECT_EQ(std::wstring(p.lpText), longer);  // the block grew to fit
}
