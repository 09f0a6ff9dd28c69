// The photo information sheet under Wine, driven through its controls: the pages by plan
// flag, the checks, the file written on OK and shown again, cancel and the viewer mode.
#include <gtest/gtest.h>
#include "photoinfo_fixture.h"
#include "sheet_driver.h"
#include "main/photoinfo/photo_sheet.h"
#include "main/photoinfo/divider_image.h"
#include "shared/testing/utf8_text.h"
#include "main/albumwindow/album_open.h"
#include "main/albumwindow/album_view.h"
#include "main/design/bookmark_tabs.h"
#include "shared/testing/pump.h"
#include "shared/testing/real_input.h"
#include <algorithm>

using namespace photoinfotest;

namespace {

struct Seen {
    std::wstring caption;
    int pages = 0;
    std::vector<std::wstring> texts;
};

// Opens the sheet on frame 0 and runs the steps on it.
void Edit(PhotoShelf &shelf, std::vector<SheetDriver::Step> steps, std::vector<std::wstring> *boxes = nullptr)
{
    SheetDriver d(std::move(steps));
    EXPECT_EQ(EditFramePhotoInfo(nullptr, &shelf.A(), 0), 1);
    EXPECT_TRUE(d.sawSheet);
    if (boxes) *boxes = d.boxes;
}

SheetDriver::Step Look(Seen *seen, std::vector<std::pair<int, int>> fields = {})
{
    return [seen, fields](SheetDriver &, HWND sheet) {
        seen->caption = Caption(sheet);
        seen->pages = SheetPageCount(sheet);
        for (auto [page, id] : fields) seen->texts.push_back(Text(SheetPage(sheet, page), id));
    };
}

SheetDriver::Step Type(int page, int id, std::wstring text)
{
    return [=](SheetDriver &, HWND sheet) { SetDlgItemTextW(SheetPage(sheet, page), id, text.c_str()); };
}

SheetDriver::Step OkWithBox(std::wstring *box)
{
    return [box](SheetDriver &d, HWND sheet) {
        PressOk(d, sheet);
        *box = d.AnswerBox(sheet);
    };
}

TEST(PhotoSheet, SixPagesStoreEveryPageAndShowTheValuesAgain)
{
    PhotoShelf shelf(1);
    Seen seen;
    Edit(shelf, {Look(&seen), Type(0, 32770, L"床掘り完了"),  Type(0, 32771, L"工事"), Type(0, 32773, L"土工"),
                 Type(1, 32783, L"No.12+5"), Type(2, 32785, L"H=1.20m"), Type(4, 32788, L"立会あり"), PressOk});
    EXPECT_EQ(seen.caption, L"工事写真情報");
    EXPECT_EQ(seen.pages, 6);
    PHOTO_INF inf{};
    ASSERT_TRUE(KXPhotoInfGet(shelf.Info().c_str(), &inf));
    EXPECT_STREQ(inf.写真ファイル名, L"P0.JPG");
    EXPECT_STREQ(inf.写真タイトル, L"床掘り完了");
    EXPECT_STREQ(inf.写真_大分類, L"工事");
    EXPECT_STREQ(inf.工種, L"土工");
    EXPECT_STREQ(inf.撮影箇所, L"No.12+5");
    EXPECT_STREQ(inf.施工管理値, L"H=1.20m");
    EXPECT_STREQ(inf.請負者説明文, L"立会あり");
    EXPECT_EQ(inf.撮影年月日[0], 0) << "the general group does not tick the date of a new photo";
    EXPECT_TRUE(GetFrameFlag(&shelf.A().lpFrame[0], FRMFLAG_PHOTOXML)) << "the frame is marked as having photo information";
    std::wstring ini = shelf.Folder(shelf.album) + L"\\kphotoInf.ini";
    wchar_t hist[64] = {};
    GetPrivateProfileStringW(L"写真タイトル", L"1", L"", hist, 64, ini.c_str());
    EXPECT_STREQ(hist, L"床掘り完了");

    Seen again;
    Edit(shelf, {Look(&again, {{0, 32770}, {0, 32773}, {1, 32783}, {4, 32788}}), PressCancel});
    ASSERT_EQ(again.texts.size(), 4u);
    EXPECT_EQ(again.texts[0], L"床掘り完了");
    EXPECT_EQ(again.texts[1], L"土工");
    EXPECT_EQ(again.texts[2], L"No.12+5");
    EXPECT_EQ(again.texts[3], L"立会あり");
}

TEST(PhotoSheet, ALimitBrokenKeepsTheSheetOpenAndWritesNothing)
{
    PhotoShelf shelf(1);
    std::wstring box;
    std::wstring title41(41, L'あ');
    Edit(shelf, {Type(0, 32770, title41), OkWithBox(&box), PressCancel});
    EXPECT_EQ(box, L"写真タイトルへの入力文字数が長すぎます。(全角で41文字)");
    EXPECT_FALSE(Exists(shelf.Info()));
    Edit(shelf, {Type(0, 32770, std::wstring(40, L'あ')), Type(0, 32771, std::wstring(9, L'工')), OkWithBox(&box),
                 PressCancel});
    EXPECT_EQ(box, L"写真大分類への入力文字数が長すぎます。(全角で9文字)");
    Edit(shelf, {Type(1, 32783, std::wstring(65, L'位')), OkWithBox(&box), PressCancel});
    EXPECT_EQ(box, L"撮影箇所への入力文字数が長すぎます。(全角で65文字)");
    EXPECT_FALSE(Exists(shelf.Info()));
}

TEST(PhotoSheet, ProhibitedCharactersAreConvertedByTheUsersRulesOrRefused)
{
    PhotoShelf shelf(1);
    std::wstring rules = L"\xFEFF①,(1)\r\n";
    testing_util::WriteString(shelf.root.path + L"\\kinsoku.dat",
                              std::string(reinterpret_cast<const char *>(rules.data()), rules.size() * 2));
    Edit(shelf, {Type(0, 32770, L"杭①打設"), PressOk});
    PHOTO_INF inf{};
    ASSERT_TRUE(KXPhotoInfGet(shelf.Info().c_str(), &inf));
    EXPECT_STREQ(inf.写真タイトル, L"杭(1)打設");
    std::wstring box;
    Edit(shelf, {Type(0, 32770, L"杭②打設"), OkWithBox(&box), PressCancel});
    EXPECT_EQ(box, L"写真タイトルに禁則文字'②'が使用されています。");
}

TEST(PhotoSheet, ThreePagesTickTheDateOfANewPhotoAndStoreTheMarks)
{
    PhotoShelf shelf(11);
    Seen seen;
    Edit(shelf, {Look(&seen), Type(0, 32770, L"完成"),
                 [](SheetDriver &, HWND sheet) {
                     HWND p0 = SheetPage(sheet, 0), p1 = SheetPage(sheet, 1);
                     EXPECT_TRUE(IsWindowVisible(GetDlgItem(p0, 31012)) || !IsWindowVisible(p0));
                     EXPECT_EQ(IsDlgButtonChecked(p1, 32779), BST_CHECKED);
                     SendDlgItemMessageW(p0, 31012, BM_SETCHECK, BST_CHECKED, 0);
                     SYSTEMTIME st{};
                     st.wYear = 2024, st.wMonth = 3, st.wDay = 9;
                     SendDlgItemMessageW(p1, 32780, DTM_SETSYSTEMTIME, GDT_VALID, LPARAM(&st));
                 },
                 PressOk});
    EXPECT_EQ(seen.pages, 3);
    PHOTO_INF inf{};
    ASSERT_TRUE(KXPhotoInfGet(shelf.Info().c_str(), &inf));
    EXPECT_STREQ(inf.写真タイトル, L"完成");
    EXPECT_STREQ(inf.撮影年月日, L"20240309");
    EXPECT_EQ(inf.代表写真, 1);
    std::wstring text = testing_util::ReadUtf16Text(shelf.Info());
    EXPECT_EQ(text.find(L"<提出頻度写真>"), std::wstring::npos) << "group 3 writes no submission mark";
}

// The date label of the shooting page outside the groups that require a date: its colour
// follows the date the page took when it was shown, not the box ticked or unticked since.
TEST(PhotoSheet, TheDateLabelFollowsTheDateTakenWhenThePageWasShown)
{
    for (int planFlag : {1, 9}) {  // six pages (general group), three pages (general group)
        SCOPED_TRACE(planFlag);
        PhotoShelf shelf(planFlag);
        ASSERT_TRUE(KXPhotoInfSetJacic(shelf.Info().c_str(), L"工事", L"施工状況写真", L"", L"", L"", L"題名", L"", L"", L"20240309",
                                       L"", L"", 0, 0));
        INT_PTR shown = -1, unticked = -1, again = -1;
        HBRUSH conditional = nullptr;
        auto label = [](HWND page) {
            HWND l = GetDlgItem(page, 32792);
            HDC dc = GetDC(l);
            const INT_PTR b = SendMessageW(page, WM_CTLCOLORSTATIC, WPARAM(dc), LPARAM(l));
            ReleaseDC(l, dc);
            return b;
        };
        Edit(shelf, {[&](SheetDriver &, HWND sheet) {
                         HWND page = SheetPage(sheet, 1);
                         conditional = PhotoSheet().hbrConditional;
                         EXPECT_EQ(IsDlgButtonChecked(page, 32779), BST_CHECKED);
                         shown = label(page);
                         CheckDlgButton(page, 32779, BST_UNCHECKED);
                         SendMessageW(page, WM_COMMAND, MAKEWPARAM(32779, BN_CLICKED), LPARAM(GetDlgItem(page, 32779)));
                         unticked = label(page);
                         SheetPage(sheet, 0);
                         again = label(SheetPage(sheet, 1));
                     },
                     PressCancel});
        ASSERT_NE(conditional, nullptr);
        EXPECT_NE(shown, INT_PTR(conditional)) << "a date taken: normal";
        EXPECT_NE(unticked, INT_PTR(conditional)) << "unticked since: still as shown";
        EXPECT_EQ(again, INT_PTR(conditional)) << "shown again without a date";
    }
}

// Viewer mode on a new photo where the date is proposed: the box shows unticked, but the
// proposal stands, so the label of the date is not marked as a missing required field.
TEST(PhotoSheet, AReadOnlySheetUnticksTheProposedDateButKeepsItsFlag)
{
    PhotoShelf shelf(11);
    bool ticked = true, flag = false;
    INT_PTR brush = -1;
    HBRUSH required = nullptr;
    g.bViewer = 1;
    Edit(shelf, {[&](SheetDriver &, HWND sheet) {
                     HWND page = SheetPage(sheet, 1);
                     ticked = IsDlgButtonChecked(page, 32779) == BST_CHECKED;
                     flag = PhotoSheet().bDateSet;
                     required = PhotoSheet().hbrRequired;
                     HWND l = GetDlgItem(page, 32792);
                     HDC dc = GetDC(l);
                     brush = SendMessageW(page, WM_CTLCOLORSTATIC, WPARAM(dc), LPARAM(l));
                     ReleaseDC(l, dc);
                 },
                 PressCancel});
    g.bViewer = 0;
    EXPECT_FALSE(ticked);
    EXPECT_TRUE(flag);
    ASSERT_NE(required, nullptr);
    EXPECT_NE(brush, INT_PTR(required));
}

// An empty INI file in UTF-16, as the album's history file is.
void NewUtf16Ini(const std::wstring &path)
{
    HANDLE h = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    DWORD put = 0;
    WriteFile(h, "\xFF\xFE", 2, &put, nullptr);
    CloseHandle(h);
}

// Once every page has been made, the last page of the set is the current one; the class and
// kind drop-downs offer the album's history alone (keys "1" to "4" of their sections).
TEST(PhotoSheet, OpensOnTheLastPageWithTheHistoryOffered)
{
    for (int planFlag : {11, 561}) {
        PhotoShelf shelf(planFlag);
        const std::wstring ini = shelf.Folder(shelf.album) + L"\\kphotoInf.ini";
        NewUtf16Ini(ini);
        const wchar_t *kept[] = {L"調査", L"工事", L"現場独自の分類", L"設計", L"五番目"};
        for (int k = 0; k < 5; ++k)
            ASSERT_TRUE(WritePrivateProfileStringW(L"写真‐大分類", std::to_wstring(k + 1).c_str(), kept[k], ini.c_str()));
        int current = -1, pages = 0;
        HWND known = nullptr;
        std::vector<std::wstring> classes, kinds;
        Edit(shelf, {[&](SheetDriver &, HWND sheet) {
                         known = g.hPhotoInfoDlg;   // the balloon help keeps quiet while it is set
                         EXPECT_EQ(known, sheet);
                         HWND tabs = HWND(SendMessageW(sheet, PSM_GETTABCONTROL, 0, 0));
                         current = int(SendMessageW(tabs, TCM_GETCURSEL, 0, 0));
                         pages = SheetPageCount(sheet);
                         HWND p0 = SheetPage(sheet, 0);
                         auto Items = [&](int id) {
                             std::vector<std::wstring> out;
                             HWND c = GetDlgItem(p0, id);
                             for (int i = 0, n = int(SendMessageW(c, CB_GETCOUNT, 0, 0)); i < n; ++i) {
                                 wchar_t t[256] = {};
                                 SendMessageW(c, CB_GETLBTEXT, i, LPARAM(t));
                                 out.push_back(t);
                             }
                             return out;
                         };
                         classes = Items(32771);
                         kinds = Items(32772);
                     },
                     [](SheetDriver &, HWND sheet) { PostMessageW(sheet, WM_COMMAND, IDCANCEL, 0); }});
        EXPECT_GT(pages, 1) << planFlag;
        EXPECT_EQ(current, pages - 1) << planFlag;
        EXPECT_EQ(g.hPhotoInfoDlg, nullptr) << planFlag;
        EXPECT_EQ(classes, (std::vector<std::wstring>{L"調査", L"工事", L"現場独自の分類", L"設計"})) << planFlag;
        EXPECT_TRUE(kinds.empty()) << planFlag << ": " << testing::PrintToString(kinds);
    }
}

TEST(PhotoSheet, DropDownsAreAsWideAsTheirLongestEntry)
{
    PhotoShelf shelf(561);
    const std::wstring ini = shelf.Folder(shelf.album) + L"\\kphotoInf.ini";
    const wchar_t *longTitle = L"国道１号線道路改良工事　第３工区　橋梁下部工　Ｐ３橋脚　フーチング配筋状況（上段）";
    WritePrivateProfileStringW(L"写真タイトル", L"1", longTitle, ini.c_str());
    int dropped = 0, box = 0, need = 0;
    Edit(shelf, {[&](SheetDriver &, HWND sheet) {
                     HWND p0 = SheetPage(sheet, 0);
                     HWND c = GetDlgItem(p0, 32770);
                     dropped = int(SendMessageW(c, CB_GETDROPPEDWIDTH, 0, 0));
                     RECT r;
                     GetWindowRect(c, &r);
                     box = r.right - r.left;
                     HDC dc = GetDC(c);
                     HGDIOBJ old = SelectObject(dc, HGDIOBJ(SendMessageW(c, WM_GETFONT, 0, 0)));
                     SIZE sz{};
                     GetTextExtentPoint32W(dc, longTitle, int(wcslen(longTitle)), &sz);
                     SelectObject(dc, old);
                     ReleaseDC(c, dc);
                     need = sz.cx;
                 },
                 [](SheetDriver &, HWND sheet) { PostMessageW(sheet, WM_COMMAND, IDCANCEL, 0); }});
    ASSERT_GT(need, box) << "the title must be longer than its box";
    EXPECT_GE(dropped, need);
    EXPECT_LE(dropped, GetSystemMetrics(SM_CXSCREEN));
}

TEST(PhotoSheet, TagAndDividerPagesAndCancel)
{
    {
        PhotoShelf shelf(28);
        Seen seen;
        Edit(shelf, {Look(&seen), Type(0, 15023, L"躯体"), Type(0, 15021, L"メモです"), PressOk});
        EXPECT_EQ(seen.pages, 2);
        PHOTO_INF inf{};
        ASSERT_TRUE(KXPhotoInfGet(shelf.Info().c_str(), &inf));
        EXPECT_STREQ(inf.写真_大分類, L"躯体");
        PHOTO_MEMO_INF memo{};
        ASSERT_TRUE(GetPebPhotoMemoTagInf(shelf.Info().c_str(), &memo));
        EXPECT_STREQ(memo.szMemo1, L"メモです");
    }
    {
        // The plan-28 page has no fields for 種別 and 細別: a photo that came with them keeps
        // them when the page is saved.
        PhotoShelf shelf(28);
        ASSERT_TRUE(KXCreateXmlInfo(shelf.Info().c_str(), L"P0.JPG"));
        KXPhotoInfSet(shelf.Info().c_str(), L"写真", L"施工状況写真", L"土工", L"掘削工", L"床掘り");
        Edit(shelf, {Type(0, 15023, L"躯体"), PressOk});
        PHOTO_INF inf{};
        ASSERT_TRUE(KXPhotoInfGet(shelf.Info().c_str(), &inf));
        EXPECT_STREQ(inf.写真_大分類, L"躯体");
        EXPECT_STREQ(inf.写真区分, L"施工状況写真");
        EXPECT_STREQ(inf.種別, L"掘削工");
        EXPECT_STREQ(inf.細別, L"床掘り");
    }
    {
        // A delivered photo's file items stay when the building-repair sheet is saved.
        PhotoShelf shelf(31);
        std::wstring text = L"<?xml version=\"1.0\" encoding=\"unicode\"?>\n<写真情報>\n<写真ファイル名>P0.JPG</写真ファイル名>\n"
                            L"<写真ファイル日本語名>基礎.JPG</写真ファイル日本語名>\n<メディア番号>2</メディア番号>\n</写真情報>";
        std::string bytes("\xFF\xFE", 2);
        bytes.append(reinterpret_cast<const char *>(text.data()), text.size() * 2);
        testing_util::WriteString(shelf.Info(), bytes);
        Edit(shelf, {Type(0, 15023, L"躯体"), PressOk});
        PHOTO_INF inf{};
        ASSERT_TRUE(KXPhotoInfGet(shelf.Info().c_str(), &inf));
        EXPECT_STREQ(inf.写真_大分類, L"躯体");
        EXPECT_STREQ(inf.写真ファイル日本語名, L"基礎.JPG");
        EXPECT_STREQ(inf.メディア番号, L"2");
    }
    {
        PhotoShelf shelf(31);
        std::wstring box;
        Edit(shelf, {Type(0, 15023, L"a/b"), OkWithBox(&box), PressCancel});
        EXPECT_EQ(box, L"工事種目ににフォルダとして使用できない文字が指定されているか、登録されている情報が長すぎます。");
        EXPECT_FALSE(Exists(shelf.Info()));
    }
    {
        PhotoShelf shelf(4);
        wcscpy(shelf.A().bookmark[0].szText, L"一階");
        shelf.A().bookmark[0].nFrame = 0;
        Seen seen;
        std::wstring box;
        Edit(shelf, {Look(&seen, {{0, 32800}}), Type(0, 32801, L"本館:"), OkWithBox(&box), PressCancel});
        EXPECT_EQ(seen.caption, L"仕切り情報");
        EXPECT_EQ(seen.pages, 1);
        ASSERT_EQ(seen.texts.size(), 1u);
        EXPECT_EQ(seen.texts[0], L"一階");
        EXPECT_EQ(box, L"建物名称に:は入力できません。");
        // The lower levels are named as a user knows them, not by the folder's internal word.
        Edit(shelf, {Type(0, 32804, L"x:"), OkWithBox(&box), PressCancel});
        EXPECT_EQ(box, L"ｻﾌﾞﾃﾞｨﾚｸﾄﾘ4に:は入力できません。");
        Edit(shelf, {Type(0, 32801, L"本館"), PressOk});
        wchar_t v[5][255] = {};
        SikiriInfGet(shelf.Info().c_str(), v[0], v[1], v[2], v[3], v[4]);
        EXPECT_STREQ(v[0], L"本館");
    }
    {
        PhotoShelf shelf(1);
        Edit(shelf, {Type(0, 32770, L"取り消す"), PressCancel});
        EXPECT_FALSE(Exists(shelf.Info()));
        g.bViewer = 1;
        Edit(shelf, {Type(0, 32770, L"見るだけ"), PressOk});
        g.bViewer = 0;
        EXPECT_FALSE(Exists(shelf.Info())) << "viewer mode writes nothing";
    }
    // A file that cannot be written keeps the sheet open and says so; the old file stays.
    {
        PhotoShelf shelf(16);
        ASSERT_TRUE(KXCreateXmlInfo(shelf.Info().c_str(), L"P0.JPG"));
        // Held open for reading only by another program: it cannot be replaced.
        HANDLE held = CreateFileW(shelf.Info().c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
        ASSERT_NE(held, INVALID_HANDLE_VALUE);
        std::wstring box;
        Edit(shelf, {Type(0, 32770, L"書けない"), Type(0, 32771, L"工事"), Type(0, 32772, L"施工状況写真"),
                     Type(0, 32773, L"河川土工"), OkWithBox(&box), PressCancel});
        CloseHandle(held);
        EXPECT_EQ(box, L"工事写真情報を保存できませんでした。");
        PHOTO_INF inf{};
        EXPECT_TRUE(KXPhotoInfGet(shelf.Info().c_str(), &inf));
        EXPECT_STREQ(inf.写真タイトル, L"");
    }
    // A browsing bookshelf shows the TAG and divider pages but writes nothing on OK.
    for (int plan : {28, 4}) {
        SCOPED_TRACE(plan);
        PhotoShelf shelf(plan);
        wcscpy(shelf.A().bookmark[0].szText, L"一階");
        shelf.A().bookmark[0].nFrame = 0;
        g.bBrowseBks = 1;
        Edit(shelf, {Type(0, plan == 4 ? 32801 : 15023, L"本館"), PressOk});
        g.bBrowseBks = 0;
        EXPECT_FALSE(Exists(shelf.Info()));
    }
    // Nor does it check the divider's stored texts: one a new divider could not take (a
    // delivered folder name with a colon) does not hold the sheet open on disabled fields.
    {
        PhotoShelf shelf(4);
        wcscpy(shelf.A().bookmark[0].szText, L"一階");
        shelf.A().bookmark[0].nFrame = 0;
        ASSERT_TRUE(KXCreateXmlInfo(shelf.Info().c_str(), L"P0.JPG"));
        KXPhotoInfSet(shelf.Info().c_str(), L"本館:旧", L"躯体", L"", L"", L"");
        const std::string before = testing_util::ReadString(shelf.Info());
        g.bBrowseBks = 1;
        std::vector<std::wstring> boxes;
        Edit(shelf, {PressOk}, &boxes);
        g.bBrowseBks = 0;
        EXPECT_TRUE(boxes.empty()) << boxes.front();
        EXPECT_EQ(testing_util::ReadString(shelf.Info()), before);
    }
}

// The TAG and divider pages write the photo's file themselves: one that cannot be written
// (read-only here) is said so, the sheet stays open with what was typed, and the file stays.
TEST(PhotoSheet, TagAndDividerPagesThatCannotWriteStayOpenWithTheirEntries)
{
    struct Case {
        int plan;
        int field;  // a field the user fills
        const wchar_t *text;
    } const cases[] = {{28, 15023, L"躯体"}, {28, 15021, L"メモです"}, {76, 15022, L"二つ目"}, {4, 32801, L"本館"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.plan << " " << c.field);
        PhotoShelf shelf(c.plan);
        wcscpy(shelf.A().bookmark[0].szText, L"一階");
        shelf.A().bookmark[0].nFrame = 0;
        ASSERT_TRUE(KXCreateXmlInfo(shelf.Info().c_str(), L"P0.JPG"));
        const std::string before = testing_util::ReadString(shelf.Info());
        ASSERT_TRUE(SetFileAttributesW(shelf.Info().c_str(), FILE_ATTRIBUTE_READONLY));
        std::wstring box, kept;
        bool open = false;
        Edit(shelf, {Type(0, c.field, c.text), OkWithBox(&box),
                     [&](SheetDriver &, HWND sheet) {
                         open = IsWindow(sheet) && IsWindowVisible(sheet);
                         kept = Text(SheetPage(sheet, 0), c.field);
                     },
                     PressCancel});
        SetFileAttributesW(shelf.Info().c_str(), FILE_ATTRIBUTE_NORMAL);
        EXPECT_EQ(box, L"工事写真情報を保存できませんでした。");
        EXPECT_TRUE(open) << "the sheet stays open";
        EXPECT_EQ(kept, c.text);
        EXPECT_EQ(testing_util::ReadString(shelf.Info()), before);
    }
}

// While the sheet edits a frame, the album cannot be turned to another bookmark: its tabs and
// the buttons that scroll them are disabled, and enabled again when the sheet closes.
TEST(PhotoSheet, TheAlbumsBookmarksWaitWhileTheSheetIsOpen)
{
    PhotoShelf shelf(1);
    const int i = shelf.AddAlbum(L"しおり", 24, 1);
    ASSERT_GE(i, 0);
    ABM_WND &a = shelf.Album(i);
    shelf.PutPicture(i, 0, L"P0.JPG");
    for (int s = 0; s < 10; ++s) {  // more bookmarks than the window has room for
        wsprintfW(a.bookmark[s].szText, L"区切り%d", s + 1);
        a.bookmark[s].nFrame = uint16_t(2 * s);
    }
    a.rcWnd = RECT{40, 40, 40 + 660, 40 + 300};
    ASSERT_EQ(OpenAlbumWindow(nullptr, &a, 1), 1);
    MoveWindow(a.hWnd, 40, 40, 660, 300, TRUE);
    SendMessageW(a.hWnd, WM_KEYDOWN, VK_RIGHT, 0);
    testing_util::PumpFor(150);
    const ABM_VIEW *v = GetAbmView(&a);
    ASSERT_TRUE(v);
    std::vector<HWND> controls;
    for (int s = 0; s < 10; ++s)
        if (HWND t = GetBookmarkTabWindow(&a, s)) controls.push_back(t);
    ASSERT_TRUE(v->hBookmarkNext) << "more bookmarks than tabs: the next-bookmarks button";
    controls.push_back(v->hBookmarkNext);
    if (v->hBookmarkPrev) controls.push_back(v->hBookmarkPrev);
    ASSERT_GE(controls.size(), 2u);
    for (HWND c : controls) ASSERT_TRUE(IsWindowEnabled(c));

    std::vector<int> enabledDuring;
    SheetDriver d({[&](SheetDriver &, HWND) {
                       for (HWND c : controls) enabledDuring.push_back(IsWindowEnabled(c) ? 1 : 0);
                   },
                   [](SheetDriver &, HWND sheet) { PostMessageW(sheet, WM_COMMAND, IDCANCEL, 0); }});
    EXPECT_EQ(EditFramePhotoInfo(nullptr, &a, 0), 1);
    EXPECT_TRUE(d.sawSheet);
    ASSERT_EQ(enabledDuring.size(), controls.size());
    for (size_t k = 0; k < controls.size(); ++k) {
        EXPECT_EQ(enabledDuring[k], 0) << "control " << k << " while the sheet is open";
        EXPECT_TRUE(IsWindowEnabled(controls[k])) << "control " << k << " after the sheet closed";
    }
    DestroyWindow(a.hWnd);
}

// A divider's picture is the album's name picture of its title (white, the title in black over a
// grey shadow, 8 bits a pixel), in the album under the title's own name; a title that is no file
// name still makes the picture, under a name of the temporary folder's.
TEST(PhotoSheet, TheDividerPictureIsTheNamePictureOfItsTitle)
{
    PhotoShelf shelf(4);
    // A photo "二階.JPG" with its information: a divider of that title must not share it.
    WritePicture(shelf.Folder(shelf.album) + L"\\二階.JPG");
    ASSERT_TRUE(KXCreateXmlInfo(shelf.Info(L"二階.XML").c_str(), L"二階.JPG"));
    const std::string photoInfo = testing_util::ReadString(shelf.Info(L"二階.XML"));
    struct Case {
        const wchar_t *title, *file;  // file: null for a temporary name
    } cases[] = {{L"一階", L"一階.bmp"}, {L"本館:旧/東", nullptr}, {L"二階", L"二階(2).bmp"}};
    int frame = 1;
    for (const Case &c : cases) {
        SCOPED_TRACE(testing_util::Utf8Of(c.title));
        ASSERT_NE(InsertDividerImage(nullptr, &shelf.A(), frame, c.title), 0);
        const ABM_FRAME &f = shelf.A().lpFrame[frame];
        ASSERT_NE(f.szFile[0], 0);
        if (c.file) EXPECT_STREQ(f.szFile, c.file);
        else EXPECT_EQ(_wcsicmp(wcsrchr(f.szFile, L'.'), L".bmp"), 0) << testing_util::Utf8Of(f.szFile);
        const std::vector<uint8_t> b = testing_util::ReadBytes(shelf.Folder(shelf.album) + L"\\" + f.szFile);
        ASSERT_GE(b.size(), 54u + 1024u + 320u * 240u);
        auto i32 = [&](size_t at) { return int(b[at] | b[at + 1] << 8 | b[at + 2] << 16 | b[at + 3] << 24); };
        EXPECT_EQ(i32(18), 320);
        EXPECT_EQ(i32(22), 240);
        EXPECT_EQ(b[28], 8) << "bits a pixel";
        const size_t bits = size_t(i32(10));
        int white = 0, black = 0, shadow = 0;
        for (size_t k = bits; k < bits + 320u * 240u && k < b.size(); ++k) {
            const uint8_t grey = b[54 + 4 * b[k]];  // the palette is a grey ramp
            white += grey == 255;
            black += grey < 64;
            shadow += grey == 192;
        }
        EXPECT_EQ(b[54 + 4 * b[bits]], 255) << "a white corner, no card or frame";
        EXPECT_GT(white, 320 * 240 / 2);
        EXPECT_GT(black, 50) << "the title in black";
        EXPECT_GT(shadow, 50) << "its grey shadow";
        ++frame;
    }
    EXPECT_EQ(testing_util::ReadString(shelf.Info(L"二階.XML")), photoInfo) << "the photo's information is its own";
    // Nothing is left in the temporary folder.
    WIN32_FIND_DATAW fd;
    HANDLE h = FindFirstFileW((shelf.temp + L"\\*.bmp").c_str(), &fd);
    EXPECT_EQ(h, INVALID_HANDLE_VALUE) << testing_util::Utf8Of(fd.cFileName);
    if (h != INVALID_HANDLE_VALUE) FindClose(h);
}

// A divider renamed on its page gets a new picture in its own frame, the bookmark and the levels
// go with it; when the new picture cannot be made the album stays as it was: the photo after the
// divider keeps its place and its own classification, and the sheet says why it stays open.
TEST(PhotoSheet, RenamingADividerTouchesNoOtherFrame)
{
    PhotoShelf shelf(4);
    // The album's record is looked up each time: removing a frame may move the album list.
    auto A = [&]() -> ABM_WND & { return shelf.A(); };
    ASSERT_TRUE(KXCreateXmlInfo(shelf.Info().c_str(), L"P0.JPG"));
    KXPhotoInfSet(shelf.Info().c_str(), L"写真", L"施工状況写真", L"土工", L"掘削工", L"床掘り");
    const std::string photoInfo = testing_util::ReadString(shelf.Info());
    ASSERT_NE(InsertDividerImage(nullptr, &A(), 0, L"一階"), 0);
    ASSERT_STREQ(A().lpFrame[1].szFile, L"P0.JPG");
    wcscpy(A().bookmark[0].szText, L"一階");
    A().bookmark[0].nFrame = 0;
    wchar_t dividerInfo[MAX_PATH] = {};
    ASSERT_TRUE(GetFrameXmlPath(&A(), 0, dividerInfo));
    ASSERT_TRUE(KXCreateXmlInfo(dividerInfo, A().lpFrame[0].szFile));
    KXPhotoInfSet(dividerInfo, L"本館", L"躯体", L"", L"", L"");
    const int frames = A().nNum;
    auto bookmarksOf = [&](int frame) {
        std::vector<std::wstring> texts;
        for (const ABM_BOOKMARK &b : A().bookmark)
            if (b.szText[0] && b.nFrame == frame) texts.push_back(b.szText);
        return texts;
    };

    // The temporary folder cannot be made: no picture for the new name.
    const std::wstring blocker = shelf.root.path + L"\\blocker";
    testing_util::WriteString(blocker, "x");
    wcscpy(g.szTempDir, (blocker + L"\\temp").c_str());
    std::wstring box;
    Edit(shelf, {Type(0, 32800, L"二階"), OkWithBox(&box), PressCancel});
    wcscpy(g.szTempDir, shelf.temp.c_str());
    EXPECT_EQ(box, L"仕切りの絵を作れませんでした。仕切り名称は変わっていません。");
    EXPECT_EQ(A().nNum, frames);
    EXPECT_STREQ(A().lpFrame[0].szFile, L"一階.bmp");
    EXPECT_STREQ(A().lpFrame[1].szFile, L"P0.JPG");
    EXPECT_EQ(bookmarksOf(0), std::vector<std::wstring>{L"一階"});
    EXPECT_TRUE(bookmarksOf(1).empty());
    EXPECT_EQ(testing_util::ReadString(shelf.Info()), photoInfo) << "the photo's classification is its own";
    wchar_t v[5][255] = {};
    SikiriInfGet(dividerInfo, v[0], v[1], v[2], v[3], v[4]);
    EXPECT_STREQ(v[0], L"本館");

    // With room for it the rename goes through in the divider's own frame.
    Edit(shelf, {Type(0, 32800, L"二階"), Type(0, 32802, L"基礎"), PressOk});
    EXPECT_STREQ(A().lpFrame[0].szFile, L"二階.bmp");
    EXPECT_STREQ(A().lpFrame[1].szFile, L"P0.JPG");
    EXPECT_EQ(bookmarksOf(0), std::vector<std::wstring>{L"二階"});
    EXPECT_TRUE(bookmarksOf(1).empty());
    for (const ABM_BOOKMARK &b : A().bookmark) EXPECT_NE(std::wstring(b.szText), L"一階");
    EXPECT_FALSE(Exists(shelf.Folder(shelf.album) + L"\\一階.bmp"));
    EXPECT_EQ(testing_util::ReadString(shelf.Info()), photoInfo);
    wchar_t renamedInfo[MAX_PATH] = {};
    ASSERT_TRUE(GetFrameXmlPath(&A(), 0, renamedInfo));
    SikiriInfGet(renamedInfo, v[0], v[1], v[2], v[3], v[4]);
    EXPECT_STREQ(v[0], L"本館");
    EXPECT_STREQ(v[1], L"基礎");
}

// The other page has no field for the orderer's explanation: one the photo's file holds (from a
// delivery taken in, or written by the orderer's side) is kept when the sheet is saved.
TEST(PhotoSheet, TheOrderersExplanationIsKept)
{
    PhotoShelf shelf(1);
    std::wstring text = L"<?xml version=\"1.0\" encoding=\"unicode\"?>\n<写真情報>\n<写真ファイル名>P0.JPG</写真ファイル名>\n"
                        L"<発注者説明文>確認済</発注者説明文>\n</写真情報>";
    std::string bytes("\xFF\xFE", 2);
    bytes.append(reinterpret_cast<const char *>(text.data()), text.size() * 2);
    testing_util::WriteString(shelf.Info(), bytes);
    Edit(shelf, {Type(0, 32770, L"床掘り"), Type(4, 32788, L"立会あり"), PressOk});
    PHOTO_INF inf{};
    ASSERT_TRUE(KXPhotoInfGet(shelf.Info().c_str(), &inf));
    EXPECT_STREQ(inf.写真タイトル, L"床掘り");
    EXPECT_STREQ(inf.請負者説明文, L"立会あり");
    EXPECT_STREQ(inf.発注者説明文, L"確認済");
}

// Texts holding "&", "<", ">" or what looks like an entity are stored as they stand: OK on an
// unchanged sheet writes the same file again, however often, and a typed value reads back as
// typed. Links, drawing blocks and memos keep their text as well as the items of the pages.
TEST(PhotoSheet, MarkupCharactersInValuesSurviveEveryOpenAndSave)
{
    PhotoShelf shelf(16);
    std::wstring text = L"<?xml version=\"1.0\" encoding=\"unicode\"?>\n<写真情報>\n<写真ファイル名>P0.JPG</写真ファイル名>\n"
                        L"<写真タイトル>&lt;注&gt;</写真タイトル>\n<メモ１>A&B</メモ１>\n<メモ２>&amp;amp;</メモ２>\n"
                        L"<参考図>A&B.JPG</参考図>\n<参考図情報>\n<参考図ファイル名>_DRA_/C&amp;D.JPG</参考図ファイル名>\n"
                        L"<参考図タイトル>&lt;平面図&gt;</参考図タイトル>\n<付加情報予備>x > y & z</付加情報予備>\n"
                        L"</参考図情報>\n<撮影箇所>No.1 <左> & 右</撮影箇所>\n</写真情報>";
    std::string bytes("\xFF\xFE", 2);
    bytes.append(reinterpret_cast<const char *>(text.data()), text.size() * 2);
    testing_util::WriteString(shelf.Info(), bytes);
    Edit(shelf, {PressOk});
    const std::wstring first = testing_util::ReadUtf16Text(shelf.Info());
    for (const wchar_t *raw : {L"<写真タイトル>&lt;注&gt;</写真タイトル>", L"<メモ１>A&B</メモ１>", L"<メモ２>&amp;amp;</メモ２>",
                               L"<参考図>A&B.JPG</参考図>", L"<参考図ファイル名>_DRA_/C&amp;D.JPG</参考図ファイル名>",
                               L"<参考図タイトル>&lt;平面図&gt;</参考図タイトル>", L"<付加情報予備>x > y & z</付加情報予備>",
                               L"<撮影箇所>No.1 <左> & 右</撮影箇所>"})
        EXPECT_NE(first.find(raw), std::wstring::npos) << raw << L"\n" << first;
    for (int i = 0; i < 2; ++i) {
        Edit(shelf, {PressOk});
        EXPECT_EQ(testing_util::ReadUtf16Text(shelf.Info()), first) << "save " << i + 2;
    }
    // Typed on the first page, shown again as typed.
    Seen seen;
    Edit(shelf, {Type(0, 32770, L"A&B <c> &amp;"), PressOk});
    Edit(shelf, {Look(&seen, {{0, 32770}}), PressCancel});
    ASSERT_EQ(seen.texts.size(), 1u);
    EXPECT_EQ(seen.texts[0], L"A&B <c> &amp;");
    PHOTO_INF inf{};
    ASSERT_TRUE(KXPhotoInfGet(shelf.Info().c_str(), &inf));
    EXPECT_STREQ(inf.写真タイトル, L"A&B <c> &amp;");
    EXPECT_STREQ(inf.撮影箇所, L"No.1 <左> & 右");
}

} // namespace

// A photo without an information file, its classification chosen from the drop-downs with the
// mouse: the drop-downs hold the album's history and nothing else (the work-type master does
// not add to them or narrow them, before or after a work type is chosen); the submission mark
// starts ticked; on OK each chosen entry moves to key "1" and the others shift down, a title
// typed anew goes first and the fifth entry, which the box never showed, is not kept by an
// entry that was in the list.
TEST(PhotoSheet, TheDropDownsHoldTheHistoryAndOkMovesTheChoicesFirst)
{
    PhotoShelf shelf(561);
    ASSERT_TRUE(CopyFileW((testing_util::ProgramDir() + L"\\工種.mdb").c_str(), (shelf.root.path + L"\\工種.mdb").c_str(), FALSE));
    const std::wstring ini = shelf.Folder(shelf.album) + L"\\kphotoInf.ini";
    struct History {
        const wchar_t *section;
        std::vector<std::wstring> entries;
    };
    const History before[] = {
        {L"写真タイトル", {L"床掘状況", L"埋戻状況", L"転圧状況", L"出来形確認", L"五番目の題"}},
        {L"写真‐大分類", {L"工事"}},
        {L"写真区分", {L"品質管理写真", L"施工状況写真"}},
        {L"工種", {L"護岸工", L"道路土工"}},
        {L"種別", {L"コンクリートブロック工", L"掘削工", L"現場独自の種別"}},
        {L"細別", {L"コンクリートブロック積", L"土砂掘削"}},
    };
    NewUtf16Ini(ini);
    for (const History &h : before)
        for (size_t k = 0; k < h.entries.size(); ++k)
            ASSERT_TRUE(WritePrivateProfileStringW(h.section, std::to_wstring(k + 1).c_str(), h.entries[k].c_str(), ini.c_str()));
    auto items = [](HWND combo) {
        std::vector<std::wstring> out;
        for (int i = 0, n = int(SendMessageW(combo, CB_GETCOUNT, 0, 0)); i < n; ++i) {
            wchar_t t[256] = {};
            SendMessageW(combo, CB_GETLBTEXT, i, LPARAM(t));
            out.push_back(t);
        }
        return out;
    };
    std::vector<std::wstring> titles, firstKinds, roadKinds, digDetails;
    UINT frequency = 99;
    bool frequencyShown = false;
    Edit(shelf, {[&](SheetDriver &, HWND sheet) {
                     HWND p = SheetPage(sheet, 0);
                     frequencyShown = IsWindowVisible(GetDlgItem(p, 31014)) != FALSE;
                     frequency = IsDlgButtonChecked(p, 31014);
                     titles = items(GetDlgItem(p, 32770));
                     firstKinds = items(GetDlgItem(p, 32774));
                     testing_util::RealClick(GetDlgItem(p, 32770));
                     testing_util::RealType(L"掘削状況");
                     EXPECT_TRUE(testing_util::RealChoose(GetDlgItem(p, 32771), L"工事"));
                     EXPECT_TRUE(testing_util::RealChoose(GetDlgItem(p, 32772), L"施工状況写真"));
                     EXPECT_TRUE(testing_util::RealChoose(GetDlgItem(p, 32773), L"道路土工"));
                     roadKinds = items(GetDlgItem(p, 32774));
                     EXPECT_TRUE(testing_util::RealChoose(GetDlgItem(p, 32774), L"掘削工"));
                     digDetails = items(GetDlgItem(p, 32775));
                     EXPECT_TRUE(testing_util::RealChoose(GetDlgItem(p, 32775), L"土砂掘削"));
                 },
                 [](SheetDriver &d, HWND sheet) {
                     testing_util::RealClick(GetDlgItem(sheet, IDOK));
                     EXPECT_EQ(d.AnswerBox(sheet), L"");
                 }});
    EXPECT_TRUE(frequencyShown);
    EXPECT_EQ(frequency, UINT(BST_CHECKED)) << "a photo without information starts as a submission-frequency photo";
    EXPECT_EQ(titles, (std::vector<std::wstring>{L"床掘状況", L"埋戻状況", L"転圧状況", L"出来形確認"})) << "key 5 is not shown";
    EXPECT_EQ(firstKinds, before[4].entries);
    EXPECT_EQ(roadKinds, before[4].entries) << "a work type chosen changes no other list";
    EXPECT_EQ(digDetails, before[5].entries);
    PHOTO_INF inf{};
    ASSERT_TRUE(KXPhotoInfGet(shelf.Info().c_str(), &inf));
    EXPECT_STREQ(inf.工種, L"道路土工");
    EXPECT_STREQ(inf.種別, L"掘削工");
    EXPECT_STREQ(inf.細別, L"土砂掘削");
    EXPECT_EQ(inf.提出頻度写真, 1);
    const History after[] = {
        {L"写真タイトル", {L"掘削状況", L"床掘状況", L"埋戻状況", L"転圧状況", L"出来形確認"}},
        {L"写真‐大分類", {L"工事", L""}},
        {L"写真区分", {L"施工状況写真", L"品質管理写真", L""}},
        {L"工種", {L"道路土工", L"護岸工", L""}},
        {L"種別", {L"掘削工", L"コンクリートブロック工", L"現場独自の種別", L""}},
        {L"細別", {L"土砂掘削", L"コンクリートブロック積", L""}},
    };
    for (const History &h : after) {
        std::vector<std::wstring> got;
        for (size_t k = 0; k < h.entries.size(); ++k) {
            wchar_t v[64] = {};
            GetPrivateProfileStringW(h.section, std::to_wstring(k + 1).c_str(), L"", v, 64, ini.c_str());
            got.push_back(v);
        }
        EXPECT_EQ(got, h.entries) << testing::PrintToString(std::wstring(h.section));
    }
}
