// Image information as text, its item dialog, and the commands that write photo or image
// information into frame memos, driven through their dialogs.
#include <gtest/gtest.h>
#include "photoinfo_fixture.h"
#include "dialog_script.h"
#include "main/photoinfo/delivery_commands.h"
#include "main/photoinfo/image_info_text.h"
#include "main/photoinfo/info_memo_commands.h"
#include "main/photoinfo/photo_info_text.h"
#include "main/viewer/viewer_services.h"
#include "platform/Corvell/pictures.h"
#include "shared/testing/utf8_text.h"
#include "shared/testing/control_fit.h"
#include "main/startup/profile_writers.h"
#include "main/storage/album_profile_ops.h"
#include <commctrl.h>

using namespace photoinfotest;

namespace {

void WriteUtf16(const std::wstring &path, const std::wstring &text)
{
    std::string bytes("\xFF\xFE", 2);
    bytes.append(reinterpret_cast<const char *>(text.data()), text.size() * 2);
    testing_util::WriteString(path, bytes);
}

std::wstring Take(wchar_t *t)
{
    if (!t) return L"<none>";
    std::wstring s = t;
    FreePtr(&t);
    return s;
}

// Every item off but the ones given (group index, item index).
void Choose(std::initializer_list<std::pair<int, int>> on)
{
    IMAGE_INFO *i = GetImageInfoItems();
    IMAGE_INFO_ITEM *groups[] = {i->general, i->tiff, i->exif1, i->exif2, i->exif3};
    const int counts[] = {IMAGE_INFO_GENERAL, IMAGE_INFO_TIFF, IMAGE_INFO_EXIF1, IMAGE_INFO_EXIF2, IMAGE_INFO_EXIF3};
    for (int gi = 0; gi < 5; ++gi)
        for (int k = 0; k < counts[gi]; ++k) groups[gi][k].bSelected = 0;
    for (auto p : on) groups[p.first][p.second].bSelected = 1;
}

// Columns as the aligned text counts them.
int Columns(const std::wstring &s)
{
    int n = 0;
    for (wchar_t c : s) n += c <= 0xFF && c != 0xD7 ? 1 : 2;
    return n;
}

std::vector<std::wstring> Lines(const std::wstring &t)
{
    std::vector<std::wstring> out;
    size_t p = 0;
    for (size_t e; (e = t.find(L"\r\n", p)) != std::wstring::npos; p = e + 2) out.push_back(t.substr(p, e - p));
    if (p < t.size()) out.push_back(t.substr(p) + L"<no line end>");
    return out;
}

TEST(ImageInfoText, ItemsHeadingsAndAlignment)
{
    PhotoShelf shelf(1);
    LoadImageInfoItems();
    const std::wstring pic = shelf.Folder(shelf.album) + L"\\P0.JPG";
    // The default choice: the file name alone; one line, no heading, ending in CR LF.
    std::wstring t = Take(MakeImageInfoText(pic.c_str(), nullptr, 1, 0));
    ASSERT_EQ(Lines(t).size(), 1u) << testing_util::Utf8Of(t);
    EXPECT_EQ(t, L"【ファイル名】" + std::wstring(36 - 14, L' ') + L"P0.JPG\r\n");
    EXPECT_EQ(Take(MakeImageInfoText(pic.c_str(), nullptr, 1, 1)), L"【ファイル名】P0.JPG\r\n");

    // Width × height counts its "×" twice: the value starts at column 36 like the others.
    Choose({{0, 0}, {0, 7}});
    t = Take(MakeImageInfoText(pic.c_str(), nullptr, 1, 0));
    std::vector<std::wstring> lines = Lines(t);
    ASSERT_EQ(lines.size(), 2u) << testing_util::Utf8Of(t);
    EXPECT_EQ(lines[1].substr(0, lines[1].find(L"】") + 1), L"【幅×高さ(ピクセル)】");
    const size_t value = lines[1].find_first_not_of(L' ', lines[1].find(L"】") + 1);
    EXPECT_EQ(Columns(lines[1].substr(0, value)), 36);
    EXPECT_EQ(lines[1].substr(value), L"8×6");

    // Without the selected-only switch every item with a value is written; a picture that
    // cannot be read gives no text.
    t = Take(MakeImageInfoText(pic.c_str(), nullptr, 0, 1));
    EXPECT_NE(t.find(L"【ファイルサイズ】"), std::wstring::npos);
    EXPECT_EQ(Take(MakeImageInfoText((shelf.Folder(shelf.album) + L"\\none.JPG").c_str(), nullptr, 0, 0)), L"<none>");
}

TEST(ImageInfoText, TheDialogKeepsTheChoiceOnlyWhenConfirmed)
{
    PhotoShelf shelf(1);
    LoadImageInfoItems();
    IMAGE_INFO *items = GetImageInfoItems();
    EXPECT_STREQ(items->tiff[1].szLabel, L"幅の解像度");
    auto tick = [](HWND dlg) {
        HWND tab = GetDlgItem(dlg, 13998);
        TabCtrl_SetCurSel(tab, 1);
        NMHDR n{tab, 13998, UINT(TCN_SELCHANGE)};
        SendMessageW(dlg, WM_NOTIFY, 13998, LPARAM(&n));
        // The TIFF page: the second item, and the hidden names switch.
        for (HWND page = FindWindowExW(dlg, nullptr, L"#32770", nullptr); page; page = FindWindowExW(dlg, page, L"#32770", nullptr))
            if (GetDlgItem(page, 14101)) DialogScript::Check(page, 14101, true);
        DialogScript::Check(dlg, 13999, true);
    };
    {
        DialogScript script({{[&](HWND dlg) {
            tick(dlg);
            DialogScript::Press(dlg, IDCANCEL);
        }}});
        EXPECT_EQ(AskImageInfoItems(nullptr), 0);
    }
    EXPECT_EQ(items->tiff[1].bSelected, 0);
    EXPECT_EQ(IsImageInfoNameHidden(), 0);
    EXPECT_EQ(GetPrivateProfileIntW(L"tifinf", L"1", -1, g.szProfile), -1) << "cancel writes nothing";
    {
        DialogScript script({{[&](HWND dlg) {
            tick(dlg);
            DialogScript::Press(dlg, IDOK);
        }}});
        EXPECT_EQ(AskImageInfoItems(nullptr), 1);
        EXPECT_EQ(script.Captions().at(0), L"画像情報");
    }
    EXPECT_EQ(items->tiff[1].bSelected, 1);
    EXPECT_EQ(GetPrivateProfileIntW(L"tifinf", L"1", -1, g.szProfile), 1);
    EXPECT_EQ(GetPrivateProfileIntW(L"geninf", L"0", -1, g.szProfile), 1);
    EXPECT_EQ(GetPrivateProfileIntW(L"common", L"hideiiname", -1, g.szProfile), 1);
    LoadImageInfoItems();
    EXPECT_EQ(items->tiff[1].bSelected, 1) << "read back from the settings";
    // Names hidden: each line is the value alone.
    Choose({{0, 0}});
    EXPECT_EQ(Take(MakeImageInfoText((shelf.Folder(shelf.album) + L"\\P0.JPG").c_str(), nullptr, 1, 0)), L"P0.JPG\r\n");
    SetProfileInt(L"common", L"hideiiname", 0, g.szProfile);
    { DialogScript script({{[](HWND dlg) { DialogScript::Press(dlg, IDOK); }}}); AskImageInfoItems(nullptr); }
    EXPECT_EQ(IsImageInfoNameHidden(), 0);
}

struct MemoShelf : PhotoShelf {
    explicit MemoShelf(int plan) : PhotoShelf(plan)
    {
        WriteUtf16(Info(), L"<?xml version=\"1.0\" encoding=\"unicode\"?>\n<写真情報>\n<写真ファイル名>P0.JPG</写真ファイル名>\n"
                           L"<写真タイトル>掘削</写真タイトル>\n<請負者説明文>説明</請負者説明文>\n</写真情報>\n");
    }
    std::wstring Memo(int k = 0) { return Folder(album) + L"\\P" + std::to_wstring(k) + L".txt"; }
};

TEST(InfoMemoCommands, PhotoInformationIntoOneMemo)
{
    MemoShelf shelf(16);  // edition 8: the 受注者 label
    bool disabled = false, enabled = false;
    {
        DialogScript script({{[&](HWND dlg) {
            disabled = !IsWindowEnabled(GetDlgItem(dlg, 31414));
            enabled = IsWindowEnabled(GetDlgItem(dlg, 31419)) != 0;
            DialogScript::Check(dlg, 31419, true);
            DialogScript::Press(dlg, IDOK);
        }}});
        EXPECT_EQ(InsertPhotoInfoText(nullptr, &shelf.A(), 0), 1);
        EXPECT_EQ(script.Captions().at(0), L"工事写真情報");
    }
    EXPECT_TRUE(disabled) << "請負者説明文 is not offered";
    EXPECT_TRUE(enabled);
    EXPECT_EQ(testing_util::ReadUtf16Text(shelf.Memo()), L"【写真タイトル】掘削\r\n【受注者説明文】説明");
    EXPECT_TRUE(GetFrameFlag(&shelf.A().lpFrame[0], FRMFLAG_MEMO));

    // A memo is there: No keeps it and opens no dialog.
    {
        DialogScript script({{[](HWND dlg) { DialogScript::Press(dlg, IDNO); }}, {}});
        EXPECT_EQ(InsertPhotoInfoText(nullptr, &shelf.A(), 0), 1);
        Sleep(300);
        EXPECT_EQ(script.Done(), 1u);
    }
    EXPECT_EQ(testing_util::ReadUtf16Text(shelf.Memo()), L"【写真タイトル】掘削\r\n【受注者説明文】説明");
    // Yes, then the names switch: the values alone replace the memo.
    {
        DialogScript script({{}, {[](HWND dlg) {
                                  DialogScript::Check(dlg, 31417, true);
                                  DialogScript::Press(dlg, IDOK);
                              }}});
        EXPECT_EQ(InsertPhotoInfoText(nullptr, &shelf.A(), 0), 1);
    }
    EXPECT_EQ(testing_util::ReadUtf16Text(shelf.Memo()), L"掘削");

    // A frame without photo information, and a protected album.
    WritePicture(shelf.Folder(shelf.album) + L"\\P1.JPG");
    wcscpy(shelf.A().lpFrame[1].szFile, L"P1.JPG");
    shelf.A().lpFrame[1].nKind = 1;
    {
        DialogScript script({DialogStep{}});
        EXPECT_EQ(InsertPhotoInfoText(nullptr, &shelf.A(), 1), 0);
        EXPECT_EQ(script.Texts().at(0), L"文章にする工事写真情報が登録されていません。");
    }
    shelf.A().nAbmKind = 1;
    EXPECT_EQ(InsertPhotoInfoText(nullptr, &shelf.A(), 0), 0);
    shelf.A().nAbmKind = 0;
}

// A memo is replaced in one step: when the new text cannot take its place (the memo held open
// by another program) the old memo stays, with its formatted form and its mark; a read-only
// memo is replaced, and its formatted form goes with it.
TEST(InfoMemoCommands, AMemoThatCannotBeReplacedStaysAsItWas)
{
    MemoShelf shelf(16);
    const std::wstring rtf = shelf.Folder(shelf.album) + L"\\P0.rtf";
    auto giveMemo = [&] {
        SetFileAttributesW(shelf.Memo().c_str(), FILE_ATTRIBUTE_NORMAL);
        WriteUtf16(shelf.Memo(), L"前のメモ");
        testing_util::WriteString(rtf, "{\\rtf1 前のメモ}");
        SetFrameFlag(&shelf.A().lpFrame[0], FRMFLAG_MEMO, TRUE);
    };
    giveMemo();
    {
        HANDLE held = CreateFileW(shelf.Memo().c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
        ASSERT_NE(held, INVALID_HANDLE_VALUE);
        // The replacement question, the items, the failure.
        DialogScript script({{}, {}, {}});
        EXPECT_EQ(InsertPhotoInfoText(nullptr, &shelf.A(), 0), 0);
        CloseHandle(held);
        ASSERT_EQ(script.Texts().size(), 3u);
        EXPECT_EQ(script.Texts()[2], LoadMyString(g.hInst, 1609));
    }
    EXPECT_EQ(testing_util::ReadUtf16Text(shelf.Memo()), L"前のメモ");
    EXPECT_TRUE(Exists(rtf)) << "the formatted memo stays with its text";
    EXPECT_TRUE(GetFrameFlag(&shelf.A().lpFrame[0], FRMFLAG_MEMO));

    giveMemo();
    SetFileAttributesW(shelf.Memo().c_str(), FILE_ATTRIBUTE_READONLY);
    {
        DialogScript script({{}, {}});
        EXPECT_EQ(InsertPhotoInfoText(nullptr, &shelf.A(), 0), 1);
    }
    EXPECT_EQ(testing_util::ReadUtf16Text(shelf.Memo()), L"【写真タイトル】掘削");
    EXPECT_FALSE(Exists(rtf));
    EXPECT_TRUE(GetFrameFlag(&shelf.A().lpFrame[0], FRMFLAG_MEMO));
}

// Each form of the item dialog shows its texts whole, the switch for the names beside the
// buttons rather than under them.
TEST(InfoMemoCommands, TheItemDialogsShowTheirTextsWhole)
{
    MemoShelf shelf(16);
    struct Form {
        const wchar_t *tmpl;
        DLGPROC proc;
        LPARAM plan;
    } forms[] = {{L"XMLINFODIALOG", XmlInfoDlgProc, 16}, {L"XMLEIZENINFODIALOG", XmlInfoDlgProc, 31},
                 {L"XMLPEBINFODIALOG", XmlPebInfoDlgProc, 0}};
    for (const Form &f : forms) {
        HWND dlg = CreateDialogParamW(g.hInst, f.tmpl, nullptr, f.proc, f.plan);
        ASSERT_TRUE(dlg) << testing::PrintToString(std::wstring(f.tmpl));
        EXPECT_TRUE(testing_util::LayoutFaults(dlg).empty())
            << testing::PrintToString(std::wstring(f.tmpl)) << testing::PrintToString(testing_util::LayoutFaults(dlg));
        DestroyWindow(dlg);
    }
}

TEST(InfoMemoCommands, EveryFrameOfAnAlbumWhoseFramesAreNotOpen)
{
    MemoShelf shelf(1);
    WritePicture(shelf.Folder(shelf.album) + L"\\P1.JPG");
    wcscpy(shelf.A().lpFrame[1].szFile, L"P1.JPG");
    shelf.A().lpFrame[1].nKind = 1;
    ASSERT_TRUE(SaveAlbumProfile(&shelf.A(), 1, 0, 1));
    ASSERT_EQ(shelf.A().lpFrame, nullptr);
    {
        // The replacement question, the items, the last question.
        DialogScript script({{}, {}, {}});
        EXPECT_EQ(InsertAllImageInfoText(nullptr, &shelf.A()), 1);
        EXPECT_EQ(script.Captions().at(1), L"画像情報");
    }
    EXPECT_EQ(shelf.A().lpFrame, nullptr) << "the frames are released again";
    EXPECT_EQ(testing_util::ReadUtf16Text(shelf.Memo(0)), L"【ファイル名】" + std::wstring(22, L' ') + L"P0.JPG\r\n");
    EXPECT_EQ(testing_util::ReadUtf16Text(shelf.Memo(1)), L"【ファイル名】" + std::wstring(22, L' ') + L"P1.JPG\r\n");
    ASSERT_TRUE(LoadAlbumProfile(&shelf.A(), 0, 0, 0));
    EXPECT_TRUE(GetFrameFlag(&shelf.A().lpFrame[0], FRMFLAG_MEMO)) << "the memo marks were saved";
    EXPECT_TRUE(GetFrameFlag(&shelf.A().lpFrame[1], FRMFLAG_MEMO));

    // The photo information of every frame that has it; No at the last question changes nothing.
    {
        DialogScript script({{}, {}, {[](HWND dlg) { DialogScript::Press(dlg, IDNO); }}});
        EXPECT_EQ(InsertAllPhotoInfoText(nullptr, &shelf.A()), 1);
    }
    EXPECT_NE(testing_util::ReadUtf16Text(shelf.Memo(0)).find(L"P0.JPG"), std::wstring::npos);
    {
        DialogScript script({{}, {}, {}});
        EXPECT_EQ(InsertAllPhotoInfoText(nullptr, &shelf.A()), 1);
    }
    EXPECT_EQ(testing_util::ReadUtf16Text(shelf.Memo(0)), L"【写真タイトル】掘削");
    EXPECT_NE(testing_util::ReadUtf16Text(shelf.Memo(1)).find(L"P1.JPG"), std::wstring::npos) << "no photo information: kept";
}

} // namespace

// The item pages lie on the tab control's body in its colour: the page's ground and its
// check boxes' ground are the window colour, on every tab.
TEST(ImageInfoText, TheItemPagesTakeTheTabsColour)
{
    PhotoShelf shelf(1);
    auto pixel = [](HWND w, int x, int y) {
        POINT p{x, y};
        ClientToScreen(w, &p);
        HDC screen = GetDC(nullptr);
        const COLORREF c = GetPixel(screen, p.x, p.y);
        ReleaseDC(nullptr, screen);
        return c;
    };
    std::vector<COLORREF> ground, boxes;
    {
        DialogScript script({{[&](HWND dlg) {
            HWND tab = GetDlgItem(dlg, 13998);
            for (int t = 0; t < 5; ++t) {
                TabCtrl_SetCurSel(tab, t);
                NMHDR n{tab, 13998, UINT(TCN_SELCHANGE)};
                SendMessageW(dlg, WM_NOTIFY, 13998, LPARAM(&n));
                Sleep(300);
                for (HWND page = FindWindowExW(dlg, nullptr, L"#32770", nullptr); page;
                     page = FindWindowExW(dlg, page, L"#32770", nullptr)) {
                    if (!IsWindowVisible(page)) continue;
                    RECT rc;
                    GetClientRect(page, &rc);
                    ground.push_back(pixel(page, rc.right - 3, rc.bottom - 3));
                    HWND box = FindWindowExW(page, nullptr, L"Button", nullptr);
                    RECT rb;
                    GetWindowRect(box, &rb);
                    MapWindowPoints(nullptr, box, reinterpret_cast<POINT *>(&rb), 2);
                    boxes.push_back(pixel(box, rb.right - 2, (rb.top + rb.bottom) / 2));
                }
            }
            DialogScript::Press(dlg, IDCANCEL);
        }}});
        EXPECT_EQ(AskImageInfoItems(nullptr), 0);
    }
    ASSERT_EQ(ground.size(), 5u) << "one page shown at a time";
    ASSERT_EQ(boxes.size(), 5u);
    for (int t = 0; t < 5; ++t) {
        EXPECT_EQ(ground[t], GetSysColor(COLOR_WINDOW)) << "page " << t + 1;
        EXPECT_EQ(boxes[t], GetSysColor(COLOR_WINDOW)) << "check box ground of page " << t + 1;
    }
}
