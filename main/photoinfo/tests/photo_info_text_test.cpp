// The photo information as display text: items by the bookshelf's mask or the text command's
// choice, labels by edition, and the reference-drawing lines.
#include <gtest/gtest.h>
#include "photoinfo_fixture.h"
#include "main/photoinfo/photo_info_text.h"
#include "shared/caldrix/photodb.h"
#include "shared/testing/utf8_text.h"

using namespace photoinfotest;

namespace {

void WriteUtf16(const std::wstring &path, const std::wstring &text)
{
    std::string bytes("\xFF\xFE", 2);
    bytes.append(reinterpret_cast<const char *>(text.data()), text.size() * 2);
    testing_util::WriteString(path, bytes);
}

std::wstring Info(const std::wstring &items)
{
    return L"<?xml version=\"1.0\" encoding=\"unicode\"?>\n<写真情報>\n" + items + L"</写真情報>\n";
}

std::wstring Text(const std::wstring &xml, int noLabels, int useShelfMask, int isDrawing = 0)
{
    wchar_t *t = MakePhotoInfoText(xml.c_str(), noLabels, useShelfMask, isDrawing);
    if (!t) return L"<none>";
    std::wstring s = t;
    FreePtr(&t);
    return s;
}

// A mask with the given positions on.
void SetMask(std::initializer_list<int> on)
{
    std::wstring m(23, L'0');
    for (int p : on) m[p] = L'1';
    wcscpy(g.bks.szPhotoXmlInfo, m.c_str());
}

void SetAllMask() { wcscpy(g.bks.szPhotoXmlInfo, L"01111111111111111111111"); }

const wchar_t *const kEveryItem = L"<写真-大分類>工事</写真-大分類>\n<写真区分>施工状況写真</写真区分>\n<工種>土工</工種>\n"
                                  L"<写真タイトル>掘削</写真タイトル>\n<撮影年月日>20240105</撮影年月日>\n"
                                  L"<撮影情報予備>SY</撮影情報予備>\n<施工管理値予備>KY</施工管理値予備>\n"
                                  L"<状況説明予備>JY</状況説明予備>\n<請負者説明文>説明</請負者説明文>\n"
                                  L"<写真情報予備>PY</写真情報予備>\n<代表写真>1</代表写真>\n<提出頻度写真>1</提出頻度写真>\n";

TEST(PhotoInfoText, ShelfMaskItemsByEdition)
{
    struct Case {
        int plan;
        bool all;  // every position on, else the positions given
        std::initializer_list<int> on;
        int noLabels;
        const wchar_t *expect;
    } cases[] = {
        // Edition 1 (plan flag 1): no representative mark, the reserve items are written.
        {1, true, {}, 0,
         L"【写真タイトル】掘削\r\n【写真‐大分類】工事\r\n【写真区分】施工状況写真\r\n【工種】土工\r\n【撮影年月日】20240105\r\n"
         L"【撮影情報予備】SY\r\n【施工管理値予備】KY\r\n【状況説明予備】JY\r\n【請負者説明文】説明\r\n【写真情報予備】PY"},
        // Edition 2 (plan flag 9): the mark, never the four reserve items, in either form.
        {9, true, {}, 0,
         L"【代表写真】\r\n【写真タイトル】掘削\r\n【写真‐大分類】工事\r\n【写真区分】施工状況写真\r\n【工種】土工\r\n"
         L"【撮影年月日】20240105\r\n【請負者説明文】説明"},
        {9, true, {}, 1, L"代表写真\r\n掘削\r\n工事\r\n施工状況写真\r\n土工\r\n20240105\r\n説明"},
        // Edition 8 (plan flag 16), both explanation positions on: the 受注者 label alone, or the
        // value once; the submission-frequency mark is written.
        {16, false, {15, 22, 21, 1}, 0, L"【代表写真】\r\n【提出頻度写真】\r\n【受注者説明文】説明"},
        {16, false, {15, 22}, 1, L"説明"},
        // Edition 8 with only the 請負者 position: it is turned into the 受注者 line.
        {16, false, {15}, 0, L"【受注者説明文】説明"},
        // An item switched on with an empty value adds nothing; the next becomes the first line.
        {1, false, {7, 10, 4}, 0, L"【写真区分】施工状況写真"},
        {1, false, {}, 0, L""},
        // 代表写真 outside the representative editions: no line.
        {1, false, {1, 2}, 0, L"【写真タイトル】掘削"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.plan << " " << testing_util::Utf8Of(c.expect));
        PhotoShelf shelf(c.plan);
        WriteUtf16(shelf.Info(), Info(kEveryItem));
        if (c.all) SetAllMask(); else SetMask(c.on);
        EXPECT_EQ(Text(shelf.Info(), c.noLabels, 1), c.expect);
    }
}

TEST(PhotoInfoText, TextCommandChoiceAndNamedItems)
{
    {
        PhotoShelf shelf(16);
        WriteUtf16(shelf.Info(), Info(kEveryItem));
        SetAllMask();  // not read for the text command
        int saved[PHOTO_TEXT_ITEM_COUNT];
        memcpy(saved, PHOTO_TEXT_ITEMS, sizeof saved);
        memset(PHOTO_TEXT_ITEMS, 0, sizeof PHOTO_TEXT_ITEMS);
        PHOTO_TEXT_ITEMS[0] = PHOTO_TEXT_ITEMS[18] = 1;
        EXPECT_EQ(Text(shelf.Info(), 0, 0), L"【写真タイトル】掘削\r\n【受注者説明文】説明");
        memcpy(PHOTO_TEXT_ITEMS, saved, sizeof saved);
    }
    {
        // Plan flag 31: its own labels, the memo values from the photo's file.
        PhotoShelf shelf(31);
        WriteUtf16(shelf.Info(), Info(std::wstring(kEveryItem) + L"<メモ１>M1</メモ１>\n<メモ２>M2</メモ２>\n"));
        SetAllMask();
        EXPECT_EQ(Text(shelf.Info(), 0, 1), L"【工事種目】工事\r\n【施工状況】施工状況写真\r\n【詳細】土工\r\n【メモ１】M1\r\n【メモ２】M2");
    }
    {
        // Plan flag 76: the labels are the bookshelf's item names, read again at every call.
        PhotoShelf shelf(76);
        WriteUtf16(shelf.Info(), Info(std::wstring(kEveryItem) + L"<メモ２>M2</メモ２>\n"));
        const std::wstring vurud = std::wstring(g.bks.szDataDir) + L"\\VURUD.XML";
        std::wstring tags;
        for (int k = 1; k <= 7; ++k) tags += L"<写真情報TAG名称>項目" + std::to_wstring(k) + L"</写真情報TAG名称>\n";
        WriteUtf16(vurud, L"<?xml version=\"1.0\" encoding=\"unicode\"?>\n<工事情報>\n" + tags + L"</工事情報>\n");
        PHOTO_TAG_INF names{};
        ASSERT_TRUE(GetPhotoTagInf(vurud.c_str(), &names));
        SetMask({1, 7});
        EXPECT_EQ(Text(shelf.Info(), 0, 1), L"【項目1】工事\r\n【項目7】M2");
        wcscpy(names.szTagName[0], L"新しい名前");
        ASSERT_TRUE(SetPhotoTagInf(vurud.c_str(), &names));
        EXPECT_EQ(Text(shelf.Info(), 0, 1), L"【新しい名前】工事\r\n【項目7】M2");
        int saved[PEB_TEXT_ITEM_COUNT];
        memcpy(saved, PEB_TEXT_ITEMS, sizeof saved);
        memset(PEB_TEXT_ITEMS, 0, sizeof PEB_TEXT_ITEMS);
        PEB_TEXT_ITEMS[2] = 1;
        EXPECT_EQ(Text(shelf.Info(), 1, 0), L"土工");
        memcpy(PEB_TEXT_ITEMS, saved, sizeof saved);
    }
}

TEST(PhotoInfoText, ReferenceDrawingLines)
{
    PhotoShelf shelf(1);
    const std::wstring links = L"<参考図>D1.JPG</参考図>\n<参考図>D2.JPG</参考図>\n"
                               L"<参考図情報>\n<参考図ファイル名>_DRA_/D3.JPG</参考図ファイル名>\n</参考図情報>\n";
    WriteUtf16(shelf.Info(), Info(L"<写真タイトル>T</写真タイトル>\n" + links));
    SetMask({2, 17});
    EXPECT_EQ(Text(shelf.Info(), 0, 1), L"【写真タイトル】T\r\n【参考図】\r\n  D1.JPG\r\n  D2.JPG\r\n  D3.JPG");
    SetMask({17});
    EXPECT_EQ(Text(shelf.Info(), 1, 1), L"D1.JPG\r\n  D2.JPG\r\n  D3.JPG");
    EXPECT_EQ(Text(shelf.Info(), 0, 0), L"") << "the text command writes no drawing lines";

    // A drawing's own file: title, additional text and the photos that registered it.
    const std::wstring drawing = shelf.Info(L"D1.XML");
    WriteUtf16(drawing, L"<?xml version=\"1.0\" encoding=\"unicode\"?>\n<参考図情報>\n"
                        L"<写真ファイル名>P0.JPG</写真ファイル名>\n<写真ファイル名>P1.JPG</写真ファイル名>\n</参考図情報>\n");
    SetMask({18, 19, 20});
    EXPECT_EQ(Text(drawing, 0, 1, 1), L"【参考図を登録した写真】\r\n  P0.JPG\r\n  P1.JPG");
    EXPECT_EQ(Text(drawing, 1, 1, 1), L"P0.JPG\r\n  P1.JPG");
    EXPECT_EQ(Text(drawing, 0, 0, 1), L"");
    ASSERT_TRUE(KXSankouzuInfSet(drawing.c_str(), L"配筋図", L"付加"));
    EXPECT_EQ(Text(drawing, 0, 1, 1), L"【参考図タイトル】配筋図\r\n【付加情報予備】付加\r\n【参考図を登録した写真】\r\n  P0.JPG\r\n  P1.JPG");
    EXPECT_EQ(Text(shelf.Info(L"none.XML"), 0, 1), L"") << "an unreadable file gives an empty text";
}

} // namespace
