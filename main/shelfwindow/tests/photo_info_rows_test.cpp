// Rows of the photo-information list: the rows of one tag of a photo-information file in a real
// list view, with the suppression rules and the bookshelf's own item names.
#include <gtest/gtest.h>
#include <commctrl.h>
#include <string>
#include <vector>

#include "main/shelfwindow/photo_info_rows.h"
#include "main/shelfwindow/tests/shelf_fixture.h"

namespace {

using namespace bkstest;

// Fills a real two-column list view from a small photo-information file and compares the texts it
// then holds. The fixture writes the file as UTF-16 with a byte-order mark, low byte first, and
// creates the list. The tests call AddXmlTagRows with a row counter that it moves on, and Rows()
// reads the labels and values back.
void WriteUtf16(const std::wstring &path, const std::wstring &text)
{
    std::string bytes("\xFF\xFE", 2);
    for (wchar_t c : text) bytes += char(c & 0xFF), bytes += char(c >> 8);
    WriteText(path, bytes);
}

class PhotoInfoRows : public shelftest::ShelfFixture {
protected:
    void SetUp() override
    {
        ShelfFixture::SetUp();
        // The list-view class has to be registered before CreateWindowExW can use it.
        INITCOMMONCONTROLSEX icc = {sizeof icc, ICC_LISTVIEW_CLASSES};
        InitCommonControlsEx(&icc);
        list_ = CreateWindowExW(0, WC_LISTVIEWW, L"", WS_POPUP | LVS_REPORT, 0, 0, 400, 300, nullptr, nullptr,
                                g.hInst, nullptr);
        ASSERT_TRUE(list_);
        // Column 0 takes the label and column 1 the value; in report view a subitem text needs its
        // column to exist.
        for (int c = 0; c < 2; ++c) {
            LVCOLUMNW col = {LVCF_WIDTH, 0, 150};
            SendMessageW(list_, LVM_INSERTCOLUMNW, c, LPARAM(&col));
        }
        xml_ = Join(data_, L"P0001.XML");
        // The declaration names Shift_JIS although the bytes are UTF-16, and the tests expect the
        // Japanese text to be read correctly all the same.
        WriteUtf16(xml_, L"<?xml version=\"1.0\" encoding=\"Shift_JIS\"?><写真情報><工種>道路土工</工種>"
                         L"<工種>舗装工</工種><工種>排水構造物工</工種><代表写真>0</代表写真>"
                         L"<提出頻度写真>1</提出頻度写真><メモ１>北側より</メモ１></写真情報>");
    }
    void TearDown() override
    {
        DestroyWindow(list_);
        ShelfFixture::TearDown();
    }
    std::vector<std::pair<std::wstring, std::wstring>> Rows()
    {
        std::vector<std::pair<std::wstring, std::wstring>> out;
        int n = int(SendMessageW(list_, LVM_GETITEMCOUNT, 0, 0));
        for (int i = 0; i < n; ++i) {
            wchar_t a[128] = L"", b[128] = L"";
            LVITEMW it = {};
            it.pszText = a;
            it.cchTextMax = 128;
            SendMessageW(list_, LVM_GETITEMTEXTW, i, LPARAM(&it));
            // The same item structure serves both reads; only the subitem and the buffer change.
            it.iSubItem = 1;
            it.pszText = b;
            SendMessageW(list_, LVM_GETITEMTEXTW, i, LPARAM(&it));
            out.emplace_back(a, b);
        }
        return out;
    }
    HWND list_ = nullptr;
    std::wstring xml_;
};

TEST_F(PhotoInfoRows, ATagGivesOneRowPerValueTheLabelOnTheFirst)
{
    int row = 0;
    wchar_t first[64] = L"unchanged";
    EXPECT_EQ(AddXmlTagRows(list_, xml_.c_str(), &row, 1, L"工種", first, 64, nullptr), 3);
    EXPECT_EQ(row, 3);
    EXPECT_STREQ(first, L"道路土工");
    using R = std::vector<std::pair<std::wstring, std::wstring>>;
    // Level 1 puts one full-width space before the label, and the label stands only on the first
    // of the three values.
    EXPECT_EQ(Rows(), (R{{L"\x3000工種", L"道路土工"}, {L"", L"舗装工"}, {L"", L"排水構造物工"}}));

    // A missing tag adds nothing and leaves the caller's value alone; a heading has no value.
    wcscpy(first, L"unchanged");
    EXPECT_EQ(AddXmlTagRows(list_, xml_.c_str(), &row, 2, L"細別", first, 64, L"細別の名"), 0);
    EXPECT_STREQ(first, L"unchanged");
    EXPECT_EQ(AddListViewRow(list_, row++, L"撮影情報", nullptr), 1);
    EXPECT_EQ(Rows().back(), (std::pair<std::wstring, std::wstring>{L"撮影情報", L""}));
}

TEST_F(PhotoInfoRows, RepresentativeAndFrequencyMarksOfZeroAddNoRow)
{
    int row = 0;
    // The result counts values found, not rows added: the mark of 0 returns 1 while the row
    // counter stays at 0.
    EXPECT_EQ(AddXmlTagRows(list_, xml_.c_str(), &row, 0, L"代表写真", nullptr, 0, nullptr), 1);
    EXPECT_EQ(row, 0);
    EXPECT_EQ(AddXmlTagRows(list_, xml_.c_str(), &row, 0, L"提出頻度写真", nullptr, 0, nullptr), 1);
    EXPECT_EQ(row, 1) << "a frequency mark of 1 is shown";
}

TEST_F(PhotoInfoRows, TheBookshelfNamesItsOwnItemsAtLevelTen)
{
    std::wstring names;
    // The names are matched by position: the sixth, 現場メモ, replaces the label メモ１, and level 10
    // indents it by two full-width spaces.
    for (const wchar_t *n : {L"大分類名", L"区分名", L"工種名", L"種別名", L"細別名", L"現場メモ", L"備考"})
        names += std::wstring(L"<写真情報TAG名称>") + n + L"</写真情報TAG名称>";
    WriteUtf16(Join(data_, L"VURUD.xml"), L"<?xml version=\"1.0\"?><工事情報>" + names + L"</工事情報>");
    int row = 0;
    AddXmlTagRows(list_, xml_.c_str(), &row, 10, L"メモ１", nullptr, 0, nullptr);
    ASSERT_EQ(row, 1);
    EXPECT_EQ(Rows()[0], (std::pair<std::wstring, std::wstring>{L"\x3000\x3000現場メモ", L"北側より"}));
}

} // namespace
