#include "construction/records/phototag_xml.h"
#include "construction/records/tests/zedir_fixture.h"
#include <gtest/gtest.h>
#include <vector>

TEST(PhotoTagXml, NthValueGetAndSet)
{
    const wchar_t *text = L"<t>x</t><t>y</t>";
    const struct { int index; bool ok; const wchar_t *out; uint16_t count; } gets[] = {
        {1, true, L"x", 2}, {2, true, L"y", 2}, {3, false, L"-", 2}, {0, false, L"-", 2},
    };
    for (const auto &c : gets) {
        wchar_t out[16] = L"-";
        uint16_t n = 99;
        EXPECT_EQ(GetXmlStrEx(text, L"t", c.index, out, 16, &n), c.ok) << c.index;
        EXPECT_STREQ(out, c.out) << c.index;
        EXPECT_EQ(n, c.count) << c.index;
    }
    wchar_t out[16] = L"-";
    uint16_t n = 99;
    EXPECT_FALSE(GetXmlStrEx(text, L"u", 1, out, 16, &n));
    EXPECT_EQ(n, 0);
    EXPECT_TRUE(GetXmlStrEx(L"<t>abcdef</t>", L"t", 1, out, 4, &n));
    EXPECT_STREQ(out, L"abc");

    const struct { int index; const wchar_t *value, *result; uint16_t count; } sets[] = {
        {2, L"z", L"<t>x</t><t>z</t>", 2}, {3, L"z", L"<t>x</t><t>y</t>", 2}, {1, L"", L"<t></t><t>y</t>", 1},
        {1, L"&<", L"<t>&<</t><t>y</t>", 1},
    };
    for (const auto &c : sets) {
        wchar_t buf[64];
        wcscpy(buf, text);
        EXPECT_TRUE(SetXmlStr(buf, 64, L"t", c.index, c.value, &n));
        EXPECT_STREQ(buf, c.result);
        EXPECT_EQ(n, c.count);
    }
    // The element asked for has its end tag before its start tag: nothing is replaced and the
    // count stops short of the index. Earlier damaged elements count as the reader sees them.
    const struct { const wchar_t *text; int index; bool replaced; const wchar_t *result; uint16_t count; } damaged[] = {
        {L"</t><t>x</t>", 1, false, L"</t><t>x</t>", 0},
        {L"<t>a</t></t><t>b</t>", 2, false, L"<t>a</t></t><t>b</t>", 1},
        {L"<t>a</t></t><t>b</t>", 1, true, L"<t>z</t></t><t>b</t>", 1},
        {L"</t><t>x</t>", 2, true, L"</t><t>z</t>", 2},
    };
    for (const auto &c : damaged) {
        std::wstring t = c.text;
        uint16_t count = 99;
        EXPECT_EQ(ReplaceXmlElementText(t, L"t", c.index, L"z", &count), c.replaced) << c.text << c.index;
        EXPECT_EQ(t, c.result) << c.text << c.index;
        EXPECT_EQ(count, c.count) << c.text << c.index;
    }
    // A result that does not fit the buffer leaves it unchanged.
    wchar_t small[20];
    wcscpy(small, text);
    EXPECT_FALSE(SetXmlStr(small, 20, L"t", 1, L"longer value", &n));
    EXPECT_STREQ(small, text);
}

TEST(PhotoTagXml, TagNamesOfTheConstructionFile)
{
    ScratchDir dir(L"phototag");
    std::wstring path = dir / L"VURUD.XML";
    std::wstring five;
    for (const wchar_t *name : {L"a", L"b", L"c", L"d", L"e"}) five += std::wstring(L"<写真情報TAG名称>") + name + L"</写真情報TAG名称>";
    WriteBytes(path, Utf16Bytes(L"<写真情報TAG>" + five + L"</写真情報TAG>"));
    PHOTO_TAG_INF tags{};
    ASSERT_TRUE(GetPhotoTagInf(path.c_str(), &tags));
    EXPECT_STREQ(tags.szTagName[4], L"e");
    EXPECT_STREQ(tags.szTagName[5], L"");
    std::string before = ReadBytes(path);
    PHOTO_TAG_INF empty{};
    ASSERT_TRUE(SetPhotoTagInf(path.c_str(), &empty));
    EXPECT_EQ(ReadBytes(path), before);
    PHOTO_TAG_INF seven{};
    for (int i = 0; i < 7; ++i) seven.szTagName[i][0] = wchar_t(L'１' + i);
    ASSERT_TRUE(SetPhotoTagInf(path.c_str(), &seven));
    ASSERT_TRUE(GetPhotoTagInf(path.c_str(), &tags));
    EXPECT_STREQ(tags.szTagName[0], L"１");
    EXPECT_STREQ(tags.szTagName[4], L"５");
    EXPECT_STREQ(tags.szTagName[5], L"");
    HANDLE h = CreateFileW(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    EXPECT_FALSE(GetPhotoTagInf(path.c_str(), &tags));
    EXPECT_FALSE(SetPhotoTagInf(path.c_str(), &seven));
    CloseHandle(h);
    EXPECT_FALSE(GetPhotoTagInf((dir / L"none.xml").c_str(), &tags));
    // The second name's end tag stands before its start tag: it cannot be set, and nothing is.
    WriteBytes(path, Utf16Bytes(L"<写真情報TAG><写真情報TAG名称>a</写真情報TAG名称></写真情報TAG名称><写真情報TAG名称>b</写真情報TAG>"));
    before = ReadBytes(path);
    EXPECT_FALSE(SetPhotoTagInf(path.c_str(), &seven));
    EXPECT_EQ(ReadBytes(path), before);
}

TEST(PhotoTagXml, MemosOfAPhotoInformationFile)
{
    ScratchDir dir(L"photomemo");
    std::wstring path = dir / L"P0001.XML";
    const std::wstring decl = L"<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>";
    PHOTO_MEMO_INF memo{};
    ASSERT_TRUE(SetPebPhotoMemoTagInf(path.c_str(), &memo));
    EXPECT_EQ(ReadBytes(path), Utf16Bytes(decl + L"<写真情報></写真情報>"));

    WriteBytes(path, Utf16Bytes(decl + L"\r\n<写真情報>\r\n<写真ファイル名>a.jpg</写真ファイル名>\r\n</写真情報>\r\n"));
    Put(memo.szMemo1, L"A&<b>");
    ASSERT_TRUE(SetPebPhotoMemoTagInf(path.c_str(), &memo));
    EXPECT_EQ(FileText(path), decl + L"\r\n<写真情報>\r\n<写真ファイル名>a.jpg</写真ファイル名>\r\n<メモ１>A&<b></メモ１></写真情報>");
    PHOTO_MEMO_INF back{};
    Put(back.szMemo2, L"stale");
    ASSERT_TRUE(GetPebPhotoMemoTagInf(path.c_str(), &back));
    EXPECT_STREQ(back.szMemo1, L"A&<b>");
    EXPECT_STREQ(back.szMemo2, L"");
    PHOTO_MEMO_INF none{};
    ASSERT_TRUE(SetPebPhotoMemoTagInf(path.c_str(), &none));
    EXPECT_EQ(FileText(path), decl + L"\r\n<写真情報>\r\n<写真ファイル名>a.jpg</写真ファイル名>\r\n</写真情報>");

    // Not a photo information file: nothing read, nothing written.
    WriteBytes(path, Utf16Bytes(L"<参考図情報></参考図情報>"));
    Put(back.szMemo1, L"kept");
    EXPECT_FALSE(GetPebPhotoMemoTagInf(path.c_str(), &back));
    EXPECT_STREQ(back.szMemo1, L"kept");
    EXPECT_FALSE(SetPebPhotoMemoTagInf(path.c_str(), &memo));
    EXPECT_EQ(ReadBytes(path), Utf16Bytes(L"<参考図情報></参考図情報>"));
}

// Drawing blocks hold memos of their own (a drawing's title and reserve under some plans):
// the photo's memos are read and written outside them, and a block is never cut into.
TEST(PhotoTagXml, MemosOfThePhotoNotOfItsDrawings)
{
    ScratchDir dir(L"photomemo_blocks");
    std::wstring path = dir / L"P0001.XML";
    const std::wstring decl = L"<?xml version=\"1.0\" encoding=\"unicode\"?>";
    const std::wstring block = L"<参考図情報><写真ファイル名>_DRA_/D1.JPG</写真ファイル名><メモ１>図の題</メモ１>"
                               L"<メモ２>図の予備</メモ２></参考図情報>";
    const std::wstring head = decl + L"<写真情報><写真ファイル名>a.jpg</写真ファイル名>";
    PHOTO_MEMO_INF memo{};
    Put(memo.szMemo1, L"写真のメモ");

    // No memo of the photo: nothing is read from the block, and setting one leaves it.
    WriteBytes(path, Utf16Bytes(head + block + L"</写真情報>"));
    PHOTO_MEMO_INF back{};
    Put(back.szMemo1, L"stale");
    ASSERT_TRUE(GetPebPhotoMemoTagInf(path.c_str(), &back));
    EXPECT_STREQ(back.szMemo1, L"");
    EXPECT_STREQ(back.szMemo2, L"");
    ASSERT_TRUE(SetPebPhotoMemoTagInf(path.c_str(), &memo));
    EXPECT_EQ(FileText(path), head + block + L"<メモ１>写真のメモ</メモ１></写真情報>");
    ASSERT_TRUE(GetPebPhotoMemoTagInf(path.c_str(), &back));
    EXPECT_STREQ(back.szMemo1, L"写真のメモ");
    EXPECT_STREQ(back.szMemo2, L"");
    PHOTO_MEMO_INF none{};
    ASSERT_TRUE(SetPebPhotoMemoTagInf(path.c_str(), &none));
    EXPECT_EQ(FileText(path), head + block + L"</写真情報>");

    // The photo's memos before its blocks, as the sheet writes them, go with every older one
    // of the photo; the new ones go last into the record and the block's stay.
    WriteBytes(path, Utf16Bytes(head + L"<メモ１>旧</メモ１><メモ２>旧2</メモ２>" + block + L"<メモ１>旧旧</メモ１></写真情報>"));
    ASSERT_TRUE(GetPebPhotoMemoTagInf(path.c_str(), &back));
    EXPECT_STREQ(back.szMemo1, L"旧");
    EXPECT_STREQ(back.szMemo2, L"旧2");
    ASSERT_TRUE(SetPebPhotoMemoTagInf(path.c_str(), &memo));
    EXPECT_EQ(FileText(path), head + block + L"<メモ１>写真のメモ</メモ１></写真情報>");

    // Damaged files, where the photo's own items cannot be told from a block's or a rewrite
    // would lose what lies behind a zero unit: nothing is written.
    const std::wstring damaged[] = {
        head + L"<参考図情報><メモ１>図の題</メモ１></写真情報>",
        head + block + L"</参考図情報><メモ１>x</メモ１></写真情報>",
        head + L"<参考図情報><メモ１>図</メモ１>" + block + L"</写真情報>",
        head + L"<メモ１>x<メモ１>y</メモ１></写真情報>",
        head + block + std::wstring(1, L'\0') + block + L"</写真情報>",
        head + L"<メモ１>x" + block + L"</メモ１></写真情報>",
    };
    for (size_t i = 0; i < std::size(damaged); ++i) {
        SCOPED_TRACE(i);
        WriteBytes(path, Utf16Bytes(damaged[i]));
        const std::string before = ReadBytes(path);
        EXPECT_FALSE(SetPebPhotoMemoTagInf(path.c_str(), &memo));
        EXPECT_FALSE(SetPebPhotoMemoTagInf(path.c_str(), &none));
        EXPECT_EQ(ReadBytes(path), before);
    }
}

TEST(PhotoTagXml, ListOfAllValues)
{
    ScratchDir dir(L"taglist");
    std::wstring text;
    for (int i = 0; i < 300; ++i) text += L"<v>" + std::to_wstring(i) + L"</v>";
    text += L"<w>" + std::wstring(400, L'w') + L"</w>";
    WriteBytes(dir / L"a.xml", Utf16Bytes(text));
    auto list = std::make_unique<TAG_VALUE_LIST>();
    EXPECT_EQ(KvXmlListGet((dir / L"a.xml").c_str(), L"v", list.get()), 256);
    EXPECT_STREQ(list->szValue[255], L"255");
    EXPECT_EQ(KvXmlListGet((dir / L"a.xml").c_str(), L"w", list.get()), 1);
    EXPECT_EQ(wcslen(list->szValue[0]), 259u);
    EXPECT_EQ(KvXmlListGet((dir / L"none.xml").c_str(), L"v", list.get()), 0);
}
