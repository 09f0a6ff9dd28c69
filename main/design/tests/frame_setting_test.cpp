// The frame settings dialog driven as a user does: the text saved (and an empty one removed),
// the picture renamed with the extension it must keep, the text page's settings on every
// frame, and only the information for a digital book.
#include <gtest/gtest.h>
#include "main/design/design_ids.h"
#include "main/design/frame_setting.h"
#include <richedit.h>
#include "main/startup/memo_files.h"
#include "main/storage/abm_paths.h"
#include "design_fixture.h"
#include "shared/testing/real_input.h"
#include <functional>

using namespace designtest;
using testing_util::ReadBytes;

namespace {

bool Exists(const std::wstring &p) { return GetFileAttributesW(p.c_str()) != INVALID_FILE_ATTRIBUTES; }

// The page of the dialog that holds the control.
HWND PageWith(HWND dlg, int id)
{
    for (HWND c = GetWindow(dlg, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
        if (GetDlgItem(c, id)) return c;
    return nullptr;
}

void SetCheck(HWND page, int id, bool on)
{
    if ((IsDlgButtonChecked(page, id) == BST_CHECKED) != on) SendMessageW(GetDlgItem(page, id), BM_CLICK, 0, 0);
}

// Opens the dialog on frame k while `drive` works it from another thread, which ends it.
int RunDialog(ABM_WND &a, int k, std::function<void(HWND dlg)> drive, const wchar_t *caption = L"フレームの設定")
{
    int r = 0;
    const bool tidy = testing_util::RunDriven([&] { r = FrameSettingDialog(nullptr, &a, k, 0); },
                                              [&] {
                                                  HWND dlg = testing_util::WaitForDialog(caption);
                                                  ASSERT_TRUE(dlg);
                                                  drive(dlg);
                                              });
    EXPECT_TRUE(tidy) << "the dialog was left open";
    return r;
}

struct FramedShelf : DesignShelf {
    int i;
    FramedShelf() : DesignShelf(L"frmset")
    {
        i = AddAlbum(L"現場", 6);
        for (int k = 0; k < 3; ++k) {
            const std::wstring name = L"P" + std::to_wstring(k) + L".JPG";
            abmcmdtest::WritePicture(File(i, name.c_str()));
            wcscpy(Album(i).lpFrame[k].szFile, name.c_str());
            Album(i).lpFrame[k].nKind = 1;
            SetSrect(&Album(i).lpFrame[k].rcFrame, 100, 100, 400, 400);
            SetSrect(&Album(i).lpFrame[k].rcMemo, 420, 100, 620, 400);
        }
    }
    ABM_WND &A() { return Album(i); }
};

} // namespace

TEST(FrameSetting, TheTextIsSavedAndAnEmptyTextRemovesItsFile)
{
    FramedShelf shelf;
    const std::wstring txt = shelf.File(shelf.i, L"P0.txt");
    testing_util::WriteString(txt, std::string("\xFF\xFE" "a\0b\0", 6));
    EXPECT_EQ(RunDialog(shelf.A(), 0,
                        [](HWND dlg) {
                            HWND page = PageWith(dlg, IDC_FRMSET_RICHEDIT);
                            SetWindowTextW(GetDlgItem(page, IDC_FRMSET_RICHEDIT), L"基礎\r\n配筋");
                            PostMessageW(dlg, WM_COMMAND, IDOK, 0);
                        }),
              1);
    const std::vector<uint8_t> saved = ReadBytes(txt);
    const std::wstring expected = L"\xFEFF基礎\r\n配筋";
    ASSERT_EQ(saved.size(), expected.size() * 2);
    EXPECT_EQ(std::wstring(reinterpret_cast<const wchar_t *>(saved.data()), expected.size()), expected);

    EXPECT_EQ(RunDialog(shelf.A(), 0,
                        [](HWND dlg) {
                            SetWindowTextW(GetDlgItem(PageWith(dlg, IDC_FRMSET_RICHEDIT), IDC_FRMSET_RICHEDIT), L"");
                            PostMessageW(dlg, WM_COMMAND, IDOK, 0);
                        }),
              1);
    EXPECT_FALSE(Exists(txt)) << "an empty text deletes the frame's text file";
}

// The text box breaks lines the simple way and wraps at word breaks: what the dialog asks of
// the rich edit as it opens (seen on the way in; the rich edit here reports back neither).
namespace {
LPARAM s_typography = -1, s_wrapMode = -1;
LRESULT CALLBACK SeeRichEditSettings(int code, WPARAM wp, LPARAM lp)
{
    if (code == HC_ACTION) {
        const auto *m = reinterpret_cast<const CWPSTRUCT *>(lp);
        if (m->message == EM_SETTYPOGRAPHYOPTIONS) s_typography = LPARAM(m->wParam & m->lParam);
        if (m->message == EM_SETWORDWRAPMODE) s_wrapMode = LPARAM(m->wParam);
    }
    return CallNextHookEx(nullptr, code, wp, lp);
}
} // namespace

TEST(FrameSetting, TheTextBreaksSimplyAndWrapsAtWords)
{
    FramedShelf shelf;
    s_typography = s_wrapMode = -1;
    HHOOK hook = SetWindowsHookExW(WH_CALLWNDPROC, SeeRichEditSettings, nullptr, GetCurrentThreadId());
    ASSERT_TRUE(hook);
    EXPECT_EQ(RunDialog(shelf.A(), 0, [&](HWND dlg) { PostMessageW(dlg, WM_COMMAND, IDCANCEL, 0); }), 0);
    UnhookWindowsHookEx(hook);
    EXPECT_EQ(s_typography, LPARAM(TO_SIMPLELINEBREAK));
    EXPECT_EQ(s_wrapMode, LPARAM(WBF_WORDWRAP | WBF_WORDBREAK));
}

// OK with a disk that takes no more than the byte-order mark: the frame's text stays as it was,
// the failed write is said and the dialog stays open with the new text; once there is room, OK
// saves it.
TEST(FrameSetting, ATextThatCannotBeWrittenKeepsTheOldOneAndTheDialogOpen)
{
    FramedShelf shelf;
    const std::wstring txt = shelf.File(shelf.i, L"P0.txt");
    const std::string old("\xFF\xFE" "a\0b\0", 6);
    testing_util::WriteString(txt, old);
    std::wstring said, kept;
    std::vector<uint8_t> between;
    bool stayed = false;
    EXPECT_EQ(RunDialog(shelf.A(), 0,
                        [&](HWND dlg) {
                            HWND rich = GetDlgItem(PageWith(dlg, IDC_FRMSET_RICHEDIT), IDC_FRMSET_RICHEDIT);
                            SetWindowTextW(rich, L"基礎\r\n配筋");
                            LimitMemoWritesForTests(2);
                            PostMessageW(dlg, WM_COMMAND, IDOK, 0);
                            HWND box = testing_util::WaitForWindow([dlg] {
                                HWND b = testing_util::FindOurDialog(nullptr);
                                return b && b != dlg ? b : HWND(nullptr);
                            });
                            LimitMemoWritesForTests(-1);
                            ASSERT_TRUE(box) << "the failed write is said";
                            Sleep(100);
                            wchar_t text[256] = L"";
                            GetDlgItemTextW(box, 0xFFFF, text, 256);
                            said = text;
                            PostMessageW(box, WM_COMMAND, IDOK, 0);
                            ASSERT_TRUE(testing_util::WaitGone(box));
                            ASSERT_TRUE(testing_util::WaitUntil([dlg] { return IsWindowEnabled(dlg) != FALSE; }));
                            between = ReadBytes(txt);
                            stayed = IsWindowVisible(dlg) != FALSE;
                            wchar_t now[64] = L"";
                            GetWindowTextW(rich, now, 64);
                            kept = now;
                            if (stayed) PostMessageW(dlg, WM_COMMAND, IDOK, 0);
                        }),
              1);
    EXPECT_NE(said.find(L"書き込みに失敗"), std::wstring::npos);
    EXPECT_EQ(between, std::vector<uint8_t>(old.begin(), old.end())) << "the old text is still there";
    EXPECT_TRUE(stayed) << "the dialog stays open";
    EXPECT_EQ(kept, L"基礎\r\n配筋") << "with the new text in it";
    const std::vector<uint8_t> saved = ReadBytes(txt);
    const std::wstring expected = L"\xFEFF基礎\r\n配筋";
    ASSERT_EQ(saved.size(), expected.size() * 2) << "saved at the second OK";
    EXPECT_EQ(std::wstring(reinterpret_cast<const wchar_t *>(saved.data()), expected.size()), expected);
}

// Typed as an input method hands it over, on the text tab clicked open: what reaches the
// frame's text file is what was typed, Japanese and symbols alike.
TEST(FrameSetting, TypedJapaneseReachesTheTextFileAsTyped)
{
    FramedShelf shelf;
    const std::wstring txt = shelf.File(shelf.i, L"P2.txt");
    const std::wstring typed = L"測点No.3　擁壁工①～②、ｶﾅ";
    std::wstring shown;
    EXPECT_EQ(RunDialog(shelf.A(), 2,
                        [&](HWND dlg) {
                            HWND tab = GetDlgItem(dlg, IDC_FRMSET_TAB);
                            const int n = int(SendMessageW(tab, TCM_GETITEMCOUNT, 0, 0));
                            for (int k = 0; k < n; ++k) {
                                wchar_t text[64] = L"";
                                TCITEMW item{};
                                item.mask = TCIF_TEXT;
                                item.pszText = text;
                                item.cchTextMax = 64;
                                RECT r{};
                                if (!SendMessageW(tab, TCM_GETITEMW, k, LPARAM(&item)) || wcscmp(text, L"文章") ||
                                    !SendMessageW(tab, TCM_GETITEMRECT, k, LPARAM(&r)))
                                    continue;
                                testing_util::RealClickAt(tab, POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
                            }
                            HWND rich = GetDlgItem(PageWith(dlg, IDC_FRMSET_RICHEDIT), IDC_FRMSET_RICHEDIT);
                            ASSERT_TRUE(IsWindowVisible(rich)) << "the text tab is not shown";
                            testing_util::RealClick(rich);
                            testing_util::RealType(typed);
                            wchar_t got[128] = L"";
                            GetWindowTextW(rich, got, 128);
                            shown = got;
                            testing_util::RealClick(GetDlgItem(dlg, IDOK));
                        }),
              1);
    EXPECT_EQ(shown, typed) << "the control shows what was typed";
    const std::vector<uint8_t> saved = ReadBytes(txt);
    const std::wstring expected = L"\xFEFF" + typed;
    ASSERT_EQ(saved.size(), expected.size() * 2);
    EXPECT_EQ(std::wstring(reinterpret_cast<const wchar_t *>(saved.data()), expected.size()), expected);
}

TEST(FrameSetting, ARenamedPictureKeepsItsFormerExtension)
{
    FramedShelf shelf;
    const struct {
        const wchar_t *shown, *entered, *file;
    } kCases[] = {{L"P1", L"spring", L"spring.JPG"},
                  {L"spring", L"summer.png", L"summer.png.JPG"},
                  {L"summer.png", L"autumn.jpg", L"autumn.jpg"}};
    for (const auto &c : kCases) {
        ABM_WND &a = shelf.A();
        RunDialog(a, 1, [&](HWND dlg) {
            HWND page = PageWith(dlg, IDC_FRMSET_NAME);
            ASSERT_TRUE(page);
            wchar_t shown[MAX_PATH];
            GetDlgItemTextW(page, IDC_FRMSET_NAME, shown, MAX_PATH);
            EXPECT_STREQ(shown, c.shown) << "the extension of the picture's real type is not shown";
            SetDlgItemTextW(page, IDC_FRMSET_NAME, c.entered);
            PostMessageW(dlg, WM_COMMAND, IDOK, 0);
        });
        EXPECT_STREQ(a.lpFrame[1].szFile, c.file) << c.entered;
        EXPECT_TRUE(Exists(shelf.File(shelf.i, c.file))) << c.entered;
    }
}

TEST(FrameSetting, TheTextPageSettingsGoToEveryFrameAndTheVerticalTextStays)
{
    FramedShelf shelf;
    ABM_WND &a = shelf.A();
    SetFrameFlag(&a.lpFrame[0], 13, TRUE);  // vertical text, which the dialog does not show
    InvertSrect(&a.lpFrame[2].rcMemo);      // a hidden text
    SetSrect(&a.lpFrame[1].rcMemo, 0, 0, 0, 0);
    const std::wstring other = shelf.File(shelf.i, L"P1.txt");
    testing_util::WriteString(other, std::string("\xFF\xFE" "x\0", 4));
    RunDialog(a, 0, [](HWND dlg) {
        HWND page = PageWith(dlg, IDC_FRMSET_SHOWTEXT);
        SetCheck(page, IDC_FRMSET_SHOWTEXT, true);
        SetCheck(page, IDC_FRMSET_TEXTBACK, false);
        SetCheck(dlg, IDC_FRMSET_APPLY_ALL, true);
        PostMessageW(dlg, WM_COMMAND, IDOK, 0);
    });
    EXPECT_TRUE(GetFrameFlag(&a.lpFrame[0], 13)) << "the vertical-text setting is kept";
    for (int k = 0; k < 3; ++k) {
        EXPECT_TRUE(GetFrameFlag(&a.lpFrame[k], 4)) << k << ": no text ground on every frame";
        EXPECT_TRUE(HasFrameMemoRect(&a, k)) << k << ": the text is shown on every frame";
    }
    EXPECT_EQ(a.lpFrame[2].rcMemo.left, 420) << "the hidden text came back where it was";
    EXPECT_FALSE(IsSrectEmpty(&a.lpFrame[1].rcMemo)) << "an empty rectangle is placed beside the frame";
    const std::vector<uint8_t> kept = ReadBytes(other);
    EXPECT_EQ(std::string(kept.begin(), kept.end()), std::string("\xFF\xFE" "x\0", 4)) << "other frames keep their texts";
}

TEST(FrameSetting, ADigitalBookShowsOnlyThePictureInformation)
{
    FramedShelf shelf;
    ABM_WND &a = shelf.A();
    a.nAbmKind = 2;
    EXPECT_EQ(RunDialog(
                  a, 0,
                  [](HWND dlg) {
                      EXPECT_FALSE(PageWith(dlg, IDC_FRMSET_RICHEDIT)) << "no text page";
                      EXPECT_FALSE(PageWith(dlg, IDC_FRMSET_NAME)) << "no name page";
                      EXPECT_TRUE(PageWith(dlg, IDC_FRMSET_INFO));
                      EXPECT_FALSE(IsWindowVisible(GetDlgItem(dlg, IDC_FRMSET_APPLY_ALL)));
                      PostMessageW(dlg, WM_COMMAND, IDOK, 0);
                  },
                  L"画像の情報"),
              0)
        << "OK with only the information changes nothing";
}

TEST(FrameSetting, PointSizesSnapToTheNearestCommonSize)
{
    HDC dc = GetDC(nullptr);
    const int dpi = GetDeviceCaps(dc, LOGPIXELSY);
    struct {
        int points, snapped;
    } const kCases[] = {{8, 8}, {13, 12}, {15, 14}, {30, 28}, {33, 36}, {100, 72}, {3, 4}};
    for (const auto &c : kCases) EXPECT_EQ(SnapPointSize(dc, -MulDiv(c.points, dpi, 72)), c.snapped * 20) << c.points;
    ReleaseDC(nullptr, dc);
}
