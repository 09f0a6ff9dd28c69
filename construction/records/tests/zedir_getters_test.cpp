/*
 * Checks the functions that read or change single elements of a VURUD.XML without loading the
 * whole record. A test writes a small document into a scratch folder, calls one function and
 * compares the text it hands back or the bytes left on disk. Several buffers are preset to "-",
 * which tells an element that is present but empty from one that was not found.
 */
#include "construction/records/tests/zedir_fixture.h"
#include <gtest/gtest.h>

namespace {

struct ZedirGetters : ::testing::Test {
    // Must stand before path, which is built from it.
    ScratchDir dir{L"zedirget"};
    std::wstring path = dir / L"VURUD.XML";
    void File(const std::wstring &body) { WriteBytes(path, Utf16Bytes(L"<工事情報>\r\n" + body + L"</工事情報>\r\n")); }
};

} // namespace

TEST_F(ZedirGetters, ListedItemsPreferTheDesignWorkNames)
{
    // An empty 設計書コード does not win: in the third row the number falls through to 工事番号, 456. In the
    // last row 案件番号, 789, goes before 工事番号.
    const struct { std::wstring body; const wchar_t *number, *name, *start; } cases[] = {
        {L"<設計書コード>123</設計書コード><業務名称>X</業務名称><履行期間-着手>2014/04/01</履行期間-着手>", L"123", L"X", L"2014/04/01"},
        {L"<工事番号>456</工事番号><工事名称>Y</工事名称><工期開始日>2014-04-01</工期開始日>", L"456", L"Y", L"2014-04-01"},
        {L"<設計書コード></設計書コード><工事番号>456</工事番号>", L"456", L"", L""},
        {L"<案件番号>789</案件番号><工事番号>456</工事番号>", L"789", L"", L""},
    };
    for (const auto &c : cases) {
        File(c.body);
        ZEDIR_INF inf{};
        // A field outside the listed items, to show that the function leaves it alone.
        Put(inf.請負者名, L"kept");
        ASSERT_EQ(KXZedirInfoGetForLoadZedir(path.c_str(), &inf), 1);
        EXPECT_STREQ(inf.工事番号, c.number) << c.body;
        EXPECT_STREQ(inf.工事名称, c.name) << c.body;
        EXPECT_STREQ(inf.工期開始日, c.start) << c.body;
        EXPECT_STREQ(inf.請負者名, L"kept");
    }
    ZEDIR_INF inf{};
    EXPECT_EQ(KXZedirInfoGetForLoadZedir((dir / L"none.xml").c_str(), &inf), 0);
}

TEST_F(ZedirGetters, NameAndNumber)
{
    // Here an element that is present counts even when empty, so the empty 工事名称 hides 業務名称 in the
    // first row. For the number 工事番号 goes before 設計書コード, and element returns the name of the tag
    // that was used.
    const struct { std::wstring body; bool nameFound; const wchar_t *name; bool numFound; const wchar_t *num, *element; } cases[] = {
        {L"<工事名称></工事名称><業務名称>B</業務名称>", true, L"", false, L"-", L"-"},
        {L"<業務名称>B</業務名称><設計書コード></設計書コード>", true, L"B", true, L"", L"設計書コード"},
        {L"<設計書コード>D</設計書コード><工事番号>456</工事番号>", false, L"-", true, L"456", L"工事番号"},
        {L"<案件番号>A</案件番号>", false, L"-", true, L"A", L"案件番号"},
        {L"<工事名称>" + std::wstring(300, L'n') + L"</工事名称>", true, nullptr, false, L"-", L"-"},
    };
    for (const auto &c : cases) {
        File(c.body);
        wchar_t name[260] = L"-", num[260] = L"-", element[260] = L"-";
        EXPECT_EQ(KXZedirInfGet2(path.c_str(), name), c.nameFound) << c.body;
        // A null name marks the row of 300 characters, which must come back cut to 259, the buffer
        // of 260 less its terminator.
        if (c.name) EXPECT_STREQ(name, c.name) << c.body;
        else EXPECT_EQ(std::wstring(name), std::wstring(259, L'n'));
        EXPECT_EQ(KXZedirInfGetNum(path.c_str(), num, element), c.numFound) << c.body;
        EXPECT_STREQ(num, c.num) << c.body;
        EXPECT_STREQ(element, c.element) << c.body;
    }
    // The same buffer for path and name.
    File(L"<工事名称>Y</工事名称>");
    wchar_t buf[260];
    wcscpy(buf, path.c_str());
    // Passes as long as the path is no longer needed once the name is stored over it.
    EXPECT_TRUE(KXZedirInfGet2(buf, buf));
    EXPECT_STREQ(buf, L"Y");
    // The expressway index files are UTF-8, with or without a mark.
    WriteBytes(dir / L"INDEX_C.XML", "\xEF\xBB\xBF<\xE5\xB7\xA5\xE4\xBA\x8B\xE7\x95\xAA\xE5\x8F\xB7>N-1</\xE5\xB7\xA5\xE4\xBA\x8B\xE7\x95\xAA\xE5\x8F\xB7>");
    wchar_t num[260] = {}, element[260] = {};
    EXPECT_TRUE(KXZedirInfGetNum_UTF8((dir / L"INDEX_C.XML").c_str(), num, element));
    EXPECT_STREQ(num, L"N-1");
    EXPECT_STREQ(element, L"工事番号");
}

TEST_F(ZedirGetters, DateAndGuid)
{
    wchar_t v[260];
    File(L"<GUID>{1}</GUID><日本語入力>1</日本語入力>");
    wcscpy(v, L"-");
    // A missing element gives the zero date, while an empty tag name leaves the buffer alone. The
    // GUID getter below leaves it alone for a missing element too.
    EXPECT_FALSE(KXZedirInfGetDate(path.c_str(), v, L"工事日付"));
    EXPECT_STREQ(v, L"0000/00/00");
    wcscpy(v, L"-");
    EXPECT_FALSE(KXZedirInfGetDate(path.c_str(), v, L""));
    EXPECT_STREQ(v, L"-");
    EXPECT_TRUE(KXZedirInfGetDate(path.c_str(), v, L"日本語入力"));
    EXPECT_STREQ(v, L"1");
    EXPECT_TRUE(KXZedirInfGetGuid(path.c_str(), v, L"GUID"));
    EXPECT_STREQ(v, L"{1}");
    wcscpy(v, L"-");
    EXPECT_FALSE(KXZedirInfGetGuid(path.c_str(), v, L"工事日付"));
    EXPECT_STREQ(v, L"-");
    // Written in the ANSI code page: not found.
    WriteBytes(path, "<\x8D\x48\x8E\x96\x93\xFA\x95\x74>2015/04/01</\x8D\x48\x8E\x96\x93\xFA\x95\x74>");
    EXPECT_FALSE(KXZedirInfGetDate(path.c_str(), v, L"工事日付"));
    EXPECT_STREQ(v, L"0000/00/00");
}

TEST_F(ZedirGetters, SettingSingleElements)
{
    const std::wstring photoTags = L"<写真情報TAG><写真情報TAG名称>a</写真情報TAG名称></写真情報TAG>\r\n";
    const std::wstring base = L"<工事情報>\r\n<工事日付>2015/04/01</工事日付>\r\n</工事情報>\r\n" + photoTags;
    // A missing 日本語入力 goes to the end of the file, after the photo names; a missing GUID goes in
    // before the root's end tag. An empty value changes nothing, and neither does a file with no
    // root to put the date in, yet both return 1.
    const struct { const wchar_t *tag, *value; std::wstring before, after; } cases[] = {
        {L"工事日付", L"2016/01/02", base, L"<工事情報>\r\n<工事日付>2016/01/02</工事日付>\r\n</工事情報>\r\n" + photoTags},
        {L"GUID", L"{X}", base, L"<工事情報>\r\n<工事日付>2015/04/01</工事日付>\r\n<GUID>{X}</GUID>\r\n</工事情報>\r\n" + photoTags},
        {L"日本語入力", L"1", base, base + L"<日本語入力>1</日本語入力>\r\n"},
        {L"日本語入力", L"1", L"<工事情報><日本語入力>0</日本語入力></工事情報>", L"<工事情報><日本語入力>1</日本語入力></工事情報>"},
        {L"工事日付", L"", base, base},
        {L"工事日付", L"2016/01/02", L"<a></a>", L"<a></a>"},
    };
    for (const auto &c : cases) {
        WriteBytes(path, Utf16Bytes(c.before));
        EXPECT_EQ(KXZedirInfSetDate(path.c_str(), c.value, c.tag), 1) << c.tag;
        EXPECT_EQ(ReadBytes(path), Utf16Bytes(c.after)) << c.tag;
    }
    // The GUID setter never appends at the end.
    WriteBytes(path, Utf16Bytes(base));
    EXPECT_EQ(KXZedirInfSetGuid(path.c_str(), L"1", L"日本語入力"), 1);
    EXPECT_NE(FileText(path).find(L"<日本語入力>1</日本語入力>\r\n</工事情報>"), std::wstring::npos);

    // The element's end tag stands before its start tag: nothing is set, and the setters say so.
    const std::wstring damaged = L"<工事情報>\r\n</工事日付></GUID>\r\n<工事日付>2015/04/01<GUID>{G}\r\n</工事情報>\r\n";
    for (auto set : {KXZedirInfSetDate, KXZedirInfSetGuid})
        for (const wchar_t *tag : {L"工事日付", L"GUID"}) {
            WriteBytes(path, Utf16Bytes(damaged));
            EXPECT_EQ(set(path.c_str(), L"2016/01/02", tag), 0) << tag;
            EXPECT_EQ(ReadBytes(path), Utf16Bytes(damaged)) << tag;
        }

    WriteBytes(path, Utf16Bytes(base));
    // An empty tag is refused with 0, unlike an empty value.
    EXPECT_EQ(KXZedirInfSetDate(path.c_str(), L"x", L""), 0);
    EXPECT_EQ(ReadBytes(path), Utf16Bytes(base));
    EXPECT_EQ(KXZedirInfSetDate((dir / L"none.xml").c_str(), L"x", L"工事日付"), 0);
    // Share mode 0 shuts out other opens until CloseHandle, so the handle has to be closed before
    // ReadBytes looks at the file.
    HANDLE h = CreateFileW(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    EXPECT_EQ(KXZedirInfSetDate(path.c_str(), L"x", L"工事日付"), 0);
    CloseHandle(h);
    EXPECT_EQ(ReadBytes(path), Utf16Bytes(base));
}
