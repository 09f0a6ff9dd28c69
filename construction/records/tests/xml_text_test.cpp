#include "construction/records/xml_text.h"
#include "construction/records/tests/xml_fixture.h"
#include <gtest/gtest.h>

using namespace xmltest;
#include <vector>

namespace {

struct TagCase {
    const wchar_t *text;
    const wchar_t *tag;
    bool found;
    std::vector<std::wstring> values;
};

std::vector<std::wstring> Collect(const wchar_t *text, const wchar_t *tag, uint16_t cap, bool *found)
{
    std::vector<wchar_t *> slots(cap, nullptr);
    uint16_t n = 77;
    *found = GetXmlTagValues(text, tag, slots.data(), cap, &n);
    std::vector<std::wstring> out(slots.begin(), slots.begin() + n);
    FreeStringArray(slots.data(), n);
    for (uint16_t i = 0; i < n; ++i) EXPECT_EQ(slots[i], nullptr);
    return out;
}

} // namespace

TEST(XmlTagValues, FirstOccurrenceRawValueRules)
{
    const TagCase cases[] = {
        {L"<a>x</a><a></a><a>y</a>", L"a", true, {L"x", L"", L"y"}},
        {L"<a>x", L"a", false, {}},
        {L"x</a>", L"a", false, {}},
        {L"</a><a>y</a>", L"a", true, {L"", L"y"}},
        {L"<a><a>x</a></a>", L"a", true, {L"<a>x"}},
        {L"<a b=\"1\">x</a>", L"a", false, {}},
        {L"<a >x</a>", L"a", false, {}},
        {L"<ab>x</ab>", L"a", false, {}},
        {L"<a> x \r\n</a>", L"a", true, {L" x \r\n"}},
        {L"<A>x</A>", L"a", false, {}},
        {L"<水系‐路線情報><a>1</a></水系‐路線情報>", L"水系‐路線情報", true, {L"<a>1</a>"}},
        {L"<水系-路線情報>1</水系-路線情報>", L"水系‐路線情報", false, {}},
    };
    for (const auto &c : cases) {
        bool found = false;
        EXPECT_EQ(Collect(c.text, c.tag, 10, &found), c.values) << c.text;
        EXPECT_EQ(found, c.found) << c.text;
    }
}

TEST(XmlTagValues, StopsAtCapacity)
{
    std::wstring text;
    for (int i = 0; i < 12; ++i) text += L"<a>" + std::to_wstring(i) + L"</a>";
    bool found = false;
    auto values = Collect(text.c_str(), L"a", 10, &found);
    EXPECT_TRUE(found);
    ASSERT_EQ(values.size(), 10u);
    EXPECT_EQ(values[9], L"9");
}

TEST(XmlTagValues, FirstValueOnlyLooksOnce)
{
    wchar_t *slot[1] = {};
    uint16_t n = 9;
    EXPECT_FALSE(GetXmlTagFirstValue(L"<a></a><a>y</a>", L"a", slot, &n));
    EXPECT_EQ(n, 0);
    EXPECT_TRUE(GetXmlTagFirstValue(L"<a>x</a><a>y</a>", L"a", slot, &n));
    EXPECT_EQ(n, 1);
    EXPECT_STREQ(slot[0], L"x");
    FreeStringArray(slot, n);
}

TEST(XmlEntities, DecodeIsOnePassAndEncodeFlattensLineBreaks)
{
    const struct { const wchar_t *src, *decoded; } decodes[] = {
        {L"&quot;&amp;&apos;&lt;&gt;", L"\"&'<>"},
        {L"&amp;lt;", L"&lt;"},
        {L"&#60; & x", L"&#60; & x"},
    };
    for (const auto &c : decodes) {
        wchar_t out[64];
        EXPECT_TRUE(DecodeXmlEntities(c.src, out, 64));
        EXPECT_STREQ(out, c.decoded) << c.src;
    }
    wchar_t out[64];
    EncodeXmlText(L"<>&\"'", out, 64);
    EXPECT_STREQ(out, L"&lt;&gt;&amp;&quot;&apos;");
    EncodeXmlText(L"1\r\n2\n3\r4", out, 64);
    EXPECT_STREQ(out, L"1 2 34");
    wchar_t small[4];
    EncodeXmlText(L"&&", small, 4);
    EXPECT_STREQ(small, L"&am");
}

TEST(XmlElements, RemoveFirstElementAndKeepTextOtherwise)
{
    std::wstring out;
    EXPECT_TRUE(RemoveXmlElement(L"<r><m>1</m>\r\n<n/></r>", L"m", out));
    EXPECT_EQ(out, L"<r>\r\n<n/></r>");
    EXPECT_FALSE(RemoveXmlElement(L"<r></r>", L"m", out));
    EXPECT_EQ(out, L"");
    // Nothing lost or repeated when the element cannot be cut.
    EXPECT_FALSE(RemoveXmlElement(L"<r><m>1</r>", L"m", out));
    EXPECT_EQ(out, L"<r><m>1</r>");
    EXPECT_FALSE(RemoveXmlElement(L"</m><m>1", L"m", out));
    EXPECT_EQ(out, L"</m><m>1");
    EXPECT_EQ(FormatXmlElement(L"a", L"x&<y"), L"<a>x&<y</a>\r\n");
}

TEST(XmlPaths, ExtensionsAndFolders)
{
    const struct { const wchar_t *path, *ext; } exts[] = {
        {L"C:\\a.b\\c", L""}, {L"C:\\a\\b.txt", L"txt"}, {L"C:\\a\\b.", L""},
        {L"C:\\a\\b. x", L""}, {L"C:\\a/b.c", L"c"},
    };
    for (const auto &c : exts) EXPECT_STREQ(FindFileExtension(c.path), c.ext) << c.path;

    const struct { const wchar_t *path, *result; } sets[] = {
        {L"C:\\a\\b.tif", L"C:\\a\\b.jpg"}, {L"C:\\a\\b", L"C:\\a\\b.jpg"}, {L"C:\\a\\b.", L"C:\\a\\b.jpg"},
    };
    for (const auto &c : sets) {
        wchar_t buf[MAX_PATH];
        wcscpy(buf, c.path);
        SetPathExtension(buf, MAX_PATH, L"jpg");
        EXPECT_STREQ(buf, c.result) << c.path;
    }
    wchar_t cut[8] = L"C:\\ab";
    SetPathExtension(cut, 8, L"jpeg");
    EXPECT_STREQ(cut, L"C:\\ab.j");

    const struct { const wchar_t *folder, *path; int result; } unders[] = {
        {L"C:\\d", L"C:\\d\\e", 1}, {L"C:\\d", L"C:\\de", 0}, {L"C:\\d", L"C:\\d", 1},
        {L"C:\\d\\", L"C:\\d\\x", 1}, {L"c:\\d", L"C:\\d\\e", 0},
    };
    for (const auto &c : unders) EXPECT_EQ(IsPathUnderFolder(c.folder, c.path), c.result) << c.folder << L" " << c.path;
}

TEST(XmlFiles, ByteOrderMarkAndFileKind)
{
    ScratchDir dir(L"xmlfiles");
    const struct { const char *bytes; size_t n; int bom; } boms[] = {
        {"", 0, 0}, {"\xFF", 1, 0}, {"\xFE\xFF<\0", 4, 0}, {"\xFF\xFE", 2, 1},
    };
    for (const auto &c : boms) {
        WriteBytes(dir / L"b.xml", std::string(c.bytes, c.n));
        EXPECT_EQ(HasUtf16Bom((dir / L"b.xml").c_str()), c.bom);
    }
    EXPECT_EQ(HasUtf16Bom((dir / L"missing.xml").c_str()), 0);

    WriteBytes(dir / L"both.xml", Utf16Bytes(L"<参考図情報></参考図情報><写真情報></写真情報>"));
    EXPECT_EQ(KXxmCheck((dir / L"both.xml").c_str()), 1);
    // An ANSI file in code page 932.
    WriteBytes(dir / L"ref.xml", "<?xml version=\"1.0\"?><\x8E\x51\x8D\x6C\x90\x7D\x8F\xEE\x95\xF1>x</\x8E\x51\x8D\x6C\x90\x7D\x8F\xEE\x95\xF1>");
    EXPECT_EQ(KXxmCheck((dir / L"ref.xml").c_str()), 2);
    EXPECT_EQ(KXxmCheck((dir / L"none.xml").c_str()), 0);
}

TEST(XmlFiles, TextByMarkAnsiOrUtf8)
{
    ScratchDir dir(L"xmltext");
    std::wstring text;
    WriteBytes(dir / L"u16.xml", Utf16Bytes(L"<a>工事</a>") + "x");  // odd last byte dropped
    ASSERT_TRUE(LoadXmlFileText((dir / L"u16.xml").c_str(), XmlTextMode::Automatic, 0, text));
    EXPECT_EQ(text, L"<a>工事</a>");
    // A UTF-16 file that lost its mark is still read as UTF-16, not as ANSI.
    WriteBytes(dir / L"nobom.xml", Utf16Bytes(L"<a>工事</a>", false));
    ASSERT_TRUE(LoadXmlFileText((dir / L"nobom.xml").c_str(), XmlTextMode::Automatic, 0, text));
    EXPECT_EQ(text, L"<a>工事</a>");
    WriteBytes(dir / L"ansi.xml", std::string("<a>\x8D\x48\x8E\x96</a>"));
    ASSERT_TRUE(LoadXmlFileText((dir / L"ansi.xml").c_str(), XmlTextMode::Automatic, 0, text));
    EXPECT_EQ(text, L"<a>工事</a>");
    WriteBytes(dir / L"utf8.xml", std::string("\xEF\xBB\xBF<a>\xE5\xB7\xA5\xE4\xBA\x8B</a>"));
    ASSERT_TRUE(LoadXmlFileText((dir / L"utf8.xml").c_str(), XmlTextMode::Utf8, 0, text));
    EXPECT_EQ(text, L"\xFEFF<a>工事</a>");
    EXPECT_FALSE(LoadXmlFileText((dir / L"missing.xml").c_str(), XmlTextMode::Automatic, 0, text));
    EXPECT_EQ(ReadXmlFileText((dir / L"missing.xml").c_str(), XmlTextMode::Automatic), nullptr);
}

TEST(XmlBasicItems, CopiersDecodeAndCut)
{
    DELIVERY_BASIC_INF basic{};
    wcscpy(basic.メーカ名, L"kept");
    std::wstring longTag(100, L't');
    std::wstring text = L"<写真フォルダ名>PHOTO</写真フォルダ名><適用要領>A&amp;B</適用要領><適用要領基準>C</適用要領基準>"
                        L"<ソフトメーカ用TAG>" + longTag + L"</ソフトメーカ用TAG>";
    ReadBasicInfoItems(text.c_str(), &basic);
    EXPECT_STREQ(basic.写真フォルダ名, L"PHOTO");
    EXPECT_STREQ(basic.適用要領基準, L"A&B");
    EXPECT_STREQ(basic.メーカ名, L"kept");
    EXPECT_EQ(wcslen(basic.ソフトメーカ用TAG), 63u);
    ReadSoftwareInfoItems(text.c_str(), &basic);
    EXPECT_EQ(wcslen(basic.ソフトメーカ用TAG), 100u);
    for (wchar_t c : basic.szSpare1) EXPECT_EQ(c, 0);
    for (wchar_t c : basic.szSpare5) EXPECT_EQ(c, 0);
}

TEST(XmlGlobalMemory, GuardedBlocks)
{
    void *p = GlobalAllocChecked(0);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(GlobalSizeChecked(p), 1u);
    GlobalFreeChecked(&p);
    EXPECT_EQ(p, nullptr);
    EXPECT_EQ(GlobalAllocChecked(SIZE_T(1) << 31), nullptr);
    EXPECT_EQ(GlobalSizeChecked(nullptr), 0u);
    GlobalFreeChecked(nullptr);
}
