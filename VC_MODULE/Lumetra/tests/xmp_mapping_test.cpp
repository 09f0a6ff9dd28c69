// The XMP walk into PHOTO_INF, through the system's XML document object.
#include "VC_MODULE/Lumetra/xmp_mapping.h"
#include "jpeg_builder.h"
#include <gtest/gtest.h>
#include <windows.h>
#include <ole2.h>
#include <msxml2.h>

namespace {

// gtest constructs a new fixture object for each test, so the document and the record are not
// shared between tests. Within one test, each Fill parses into the same document again.
class XmpMapping : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The apartment has to be entered first: CreateXmpDocument goes through CoCreateInstance,
        // which fails on a thread where COM is not initialised, and the assertion below would then
        // end the test.
        CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        doc = CreateXmpDocument();
        ASSERT_NE(doc, nullptr);
    }
    void TearDown() override
    {
        if (doc) doc->Release();
    }
    // Fills a zeroed record from a packet whose rdf:Description holds `body` and `attributes`.
    XMP_FILL_RESULT Fill(const std::string &body, const std::string &attributes = "")
    {
        // Cleared so that a call which fails before writing cannot leave values from an earlier
        // Fill to be checked. The wide string is a temporary, but it lives until the end of the
        // full expression, so c_str() stays valid throughout the call.
        rec = PHOTO_INF{};
        return FillPhotoInfFromXmp(doc, Utf8ToWide(WrapXmp(body, attributes)).c_str(), L"20180501", &rec);
    }
    IXMLDOMDocument2 *doc = nullptr;
    PHOTO_INF rec{};
};

// Works on raw bytes so that a stretch of the record spanning several fields can be checked at
// once. A length of 0 counts as all zero.
bool AllZero(const void *p, size_t bytes)
{
    const unsigned char *b = static_cast<const unsigned char *>(p);
    for (size_t i = 0; i < bytes; ++i)
        if (b[i]) return false;
    return true;
}

// Builds one list entry with its values in the order in which the walk joins them. The arguments
// go in unescaped, so they must not contain markup characters.
std::string Item(const char *name, const char *mark, const char *designed, const char *measured, const char *unit)
{
    return std::string("<rdf:li rdf:parseType=\"Resource\">\n") + "<item:Name>" + name + "</item:Name>\n<item:Mark>" +
           mark + "</item:Mark>\n<item:DesignedValue>" + designed + "</item:DesignedValue>\n<item:MeasuredValue>" +
           measured + "</item:MeasuredValue>\n<item:UnitName>" + unit + "</item:UnitName>\n</rdf:li>\n";
}

// Produces the nesting the walk steps through: Measurements, its first child rdf:Description,
// MeasurementItems, the list as first child, then the entries.
std::string Measurements(const std::string &items)
{
    return "<measurement:Measurements>\n <rdf:Description>\n  <measurement:MeasurementItems>\n   <rdf:Seq>\n" + items +
           "   </rdf:Seq>\n  </measurement:MeasurementItems>\n </rdf:Description>\n</measurement:Measurements>";
}

// Text fields accept any of the three known prefixes, as measurement:PhotoClassification and
// item:ConstructionType show. Elements are read after attributes, so other:Title would replace the
// Title attribute if the prefix test did not drop it.
TEST_F(XmpMapping, AttributesAndElementsFillTheirFields)
{
    ASSERT_EQ(Fill("<photo:ShootingSpot>No.3 付近</photo:ShootingSpot>\n"
                   "<photo:LargeClassification>工事</photo:LargeClassification>\n"
                   "<measurement:PhotoClassification>施工状況写真</measurement:PhotoClassification>\n"
                   "<item:ConstructionType>舗装工</item:ConstructionType>\n"
                   "<photo:MiddleClassification>下層路盤工</photo:MiddleClassification>\n"
                   "<photo:SmallClassification>不陸整正</photo:SmallClassification>\n"
                   "<photo:ContractorRemarks>立会い</photo:ContractorRemarks>\n"
                   "<photo:ConstructionName>県道工事</photo:ConstructionName>\n"
                   "<photo:Unknown>x</photo:Unknown>\n"
                   "<other:Title>other prefix</other:Title>",
                   "photo:Title=\"配筋状況\" photo:IsRepresentative=\"True\""),
              XMP_FILL_DONE);
    EXPECT_STREQ(rec.写真タイトル, L"配筋状況");
    EXPECT_STREQ(rec.撮影箇所, L"No.3 付近");
    EXPECT_STREQ(rec.写真_大分類, L"工事");
    EXPECT_STREQ(rec.写真区分, L"施工状況写真");
    EXPECT_STREQ(rec.工種, L"舗装工");
    EXPECT_STREQ(rec.種別, L"下層路盤工");
    EXPECT_STREQ(rec.細別, L"不陸整正");
    EXPECT_STREQ(rec.請負者説明文, L"立会い");
    EXPECT_STREQ(rec.撮影年月日, L"20180501");
    EXPECT_EQ(rec.代表写真, 1);
    EXPECT_EQ(rec.提出頻度写真, 0);
    // A photo-prefixed ConstructionName and unknown names are stored nowhere.
    EXPECT_STREQ(rec.施工管理値, L"");
    EXPECT_TRUE(AllZero(rec.写真ファイル名, offsetof(PHOTO_INF, 写真_大分類)));
    // Checks by offsets from 参考図 up to 撮影箇所, so a stray write between the two shows up even in a
    // field this test does not name.
    EXPECT_TRUE(AllZero(rec.参考図, offsetof(PHOTO_INF, 撮影箇所) - offsetof(PHOTO_INF, 参考図)));
}

// Each value goes in twice, as an attribute for one mark and as an element for the other, because
// the two reach WriteXmpValue through different loops.
TEST_F(XmpMapping, MarksAreOneOnlyForExactTrue)
{
    const struct {
        const char *value;
        uint16_t mark;
    } cases[] = {{"True", 1}, {"true", 0}, {"TRUE", 0}, {"1", 0}, {"", 0}, {"Yes", 0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.value);
        ASSERT_EQ(Fill(std::string("<photo:IsFrequencyOfSubmission>") + c.value + "</photo:IsFrequencyOfSubmission>",
                       std::string("photo:IsRepresentative=\"") + c.value + "\""),
                  XMP_FILL_DONE);
        EXPECT_EQ(rec.代表写真, c.mark);
        EXPECT_EQ(rec.提出頻度写真, c.mark);
    }
}

// The middle entry adds only 工事名: Unlisted has no table row, and photo:Name has a row but lacks
// the item prefix that appending requires. The single space around it shows that skipped values
// leave no gap.
TEST_F(XmpMapping, MeasurementItemsJoinInDocumentOrder)
{
    ASSERT_EQ(Fill(Measurements(Item("幅", "W", "3000", "3005", "mm") + "<rdf:li rdf:parseType=\"Resource\">"
                                "<item:Unlisted>9</item:Unlisted><item:ConstructionName>工事名</item:ConstructionName>"
                                "<photo:Name>not an item</photo:Name></rdf:li>\n" +
                                Item("厚さ", "t", "300", "298", "mm"))),
              XMP_FILL_DONE);
    EXPECT_STREQ(rec.施工管理値, L"幅 W 3000 3005 mm 工事名 厚さ t 300 298 mm");
}

// One group is 38 characters, or 39 with the space after it. Six groups take 234 of the 255
// characters, so the seventh is cut after 21, in the middle of its third value, and later appends
// change nothing.
TEST_F(XmpMapping, ManagementValueIsCutTo255Characters)
{
    std::string items;
    for (int i = 0; i < 20; ++i) items += Item("測点", "ABCDEFGHIJ", "1234567890", "1234567891", "mm");
    ASSERT_EQ(Fill(Measurements(items)), XMP_FILL_DONE);
    std::wstring one = L"測点 ABCDEFGHIJ 1234567890 1234567891 mm";
    std::wstring all;
    for (int i = 0; i < 20; ++i) all += (i ? L" " : L"") + one;
    EXPECT_EQ(std::wstring(rec.施工管理値), all.substr(0, 255));
    EXPECT_EQ(rec.施工管理値予備[0], 0);  // the neighbour stays untouched
    EXPECT_EQ(rec.撮影情報予備[255], 0);
}

// Two limits are at work: a width of 255 units keeps 254 characters and a width of 256 keeps 255,
// since one unit goes to the terminator. The remaining checks look for text spilling into other
// fields.
TEST_F(XmpMapping, LongValuesAreCutToTheirFieldsOnly)
{
    std::string title(300, 'T'), spot(300, 'S'), remarks(300, 'R');
    ASSERT_EQ(Fill("<photo:ShootingSpot>" + spot + "</photo:ShootingSpot>\n<photo:ContractorRemarks>" + remarks +
                       "</photo:ContractorRemarks>",
                   "photo:Title=\"" + title + "\""),
              XMP_FILL_DONE);
    EXPECT_EQ(std::wstring(rec.写真タイトル), std::wstring(254, L'T'));
    EXPECT_EQ(std::wstring(rec.撮影箇所), std::wstring(254, L'S'));
    EXPECT_EQ(std::wstring(rec.請負者説明文), std::wstring(255, L'R'));
    EXPECT_STREQ(rec.工種区分予備, L"");
    EXPECT_STREQ(rec.撮影年月日, L"20180501");
    EXPECT_STREQ(rec.発注者説明文, L"");
}

// The attribute puts 先頭 in the field before the child elements are read, so the Bag entries are
// appended to it instead of replacing it.
TEST_F(XmpMapping, ListsJoinWithSpacesAfterWhatIsThere)
{
    ASSERT_EQ(Fill("<photo:ClassificationRemarks>\n <rdf:Seq>\n  <rdf:li>A</rdf:li>\n  <rdf:li>B</rdf:li>\n"
                   "  <rdf:li>C</rdf:li>\n </rdf:Seq>\n</photo:ClassificationRemarks>\n"
                   "<measurement:Remarks><rdf:Bag><rdf:li>R1</rdf:li><rdf:li>R2</rdf:li></rdf:Bag></measurement:Remarks>",
                   "photo:Remarks=\"先頭\""),
              XMP_FILL_DONE);
    EXPECT_STREQ(rec.工種区分予備, L"A B C");
    EXPECT_STREQ(rec.施工管理値予備, L"先頭 R1 R2");

    std::string many;
    for (int i = 0; i < 100; ++i) many += "<rdf:li>abcd</rdf:li>";
    ASSERT_EQ(Fill("<photo:ClassificationRemarks><rdf:Seq>" + many + "</rdf:Seq></photo:ClassificationRemarks>"),
              XMP_FILL_DONE);
    // 51 entries of four characters with 50 spaces make exactly 254, which fills a width of 255.
    // The other 49 entries find no room, not even for their space.
    EXPECT_EQ(wcslen(rec.工種区分予備), 254u);
    EXPECT_EQ(rec.細別[0], 0);
}

// An rdf:Description as first child takes over the walk. The outer attributes are already stored
// by then, so the outer title stays, while the sibling after the inner element is not visited.
TEST_F(XmpMapping, InnerDescriptionAloneIsWalked)
{
    ASSERT_EQ(Fill("<rdf:Description photo:ConstructionType=\"inner\">\n"
                   "<photo:ShootingSpot>inner spot</photo:ShootingSpot></rdf:Description>\n"
                   "<photo:SmallClassification>sibling</photo:SmallClassification>",
                   "photo:Title=\"outer\""),
              XMP_FILL_DONE);
    EXPECT_STREQ(rec.写真タイトル, L"outer");
    EXPECT_STREQ(rec.工種, L"inner");
    EXPECT_STREQ(rec.撮影箇所, L"inner spot");
    EXPECT_STREQ(rec.細別, L"");
}

TEST_F(XmpMapping, MeasurementItemsAttributeIsParsedFromItsText)
{
    // The attribute carries a document of its own, escaped. It is read from the text alone.
    const std::string inner =
        "&lt;rdf:RDF xmlns:rdf=&quot;http://www.w3.org/1999/02/22-rdf-syntax-ns#&quot; xmlns:item=&quot;urn:i&quot;&gt;"
        "&lt;rdf:Description item:Name=&quot;幅&quot; item:UnitName=&quot;mm&quot;/&gt;&lt;/rdf:RDF&gt;";
    ASSERT_EQ(Fill("", "measurement:MeasurementItems=\"" + inner + "\""), XMP_FILL_DONE);
    EXPECT_STREQ(rec.施工管理値, L"幅 mm");

    // An external entity naming a local file is not fetched.
    const std::wstring secret = WriteScratch(L"secret.txt", Bytes{'S', 'E', 'C', 'R', 'E', 'T'});
    // A file URL takes forward slashes, so the backslashes of the Windows path are converted
    // below.
    std::string url = "file:///" + WideToAnsi(secret);
    for (auto &ch : url)
        if (ch == '\\') ch = '/';
    // Two levels of escaping are needed. The outer parse turns &amp;e; into &e;, which is plain
    // text in the attribute value and becomes an entity reference only when that value is parsed
    // as a document.
    const std::string withEntity = "&lt;!DOCTYPE rdf:RDF [&lt;!ENTITY e SYSTEM &quot;" + url +
                                   "&quot;&gt;]&gt;&lt;rdf:RDF xmlns:rdf=&quot;http://www.w3.org/1999/02/22-rdf-syntax-ns#&quot;"
                                   " xmlns:photo=&quot;urn:p&quot;&gt;&lt;rdf:Description&gt;&lt;photo:Title&gt;[&amp;e;]"
                                   "&lt;/photo:Title&gt;&lt;/rdf:Description&gt;&lt;/rdf:RDF&gt;";
    ASSERT_EQ(Fill("", "measurement:MeasurementItems=\"" + withEntity + "\""), XMP_FILL_DONE);
    // Only the absence of the file's text is required; whatever else the title holds is left open.
    EXPECT_EQ(std::wstring(rec.写真タイトル).find(L"SECRET"), std::wstring::npos);

    // Not XML at all: nothing more is filled, the rest stays.
    ASSERT_EQ(Fill("<photo:Title>kept</photo:Title>", "measurement:MeasurementItems=\"not xml &lt;\""), XMP_FILL_DONE);
    EXPECT_STREQ(rec.写真タイトル, L"kept");
}

// The 200 nested elements are followed as first children, one level each, and the walk gives up
// beyond level 64, so the title inside is not reached. That still counts as XMP_FILL_DONE.
TEST_F(XmpMapping, OddShapesDoNotStopTheWalk)
{
    std::string deep;
    for (int i = 0; i < 200; ++i) deep += "<rdf:Description>";
    deep += "<photo:Title>deep</photo:Title>";
    for (int i = 0; i < 200; ++i) deep += "</rdf:Description>";
    ASSERT_EQ(Fill(deep + "<photo:ShootingSpot>x</photo:ShootingSpot>"), XMP_FILL_DONE);
    EXPECT_STREQ(rec.写真タイトル, L"");  // too deep to be a blackboard packet

    // Covers a text node where an element is expected, an empty list, a comment between
    // properties, and a remark without list entries. The title comes last, so it is filled only if
    // the walk gets past all of them.
    ASSERT_EQ(Fill("<measurement:Measurements>text first</measurement:Measurements>\n"
                   "<measurement:MeasurementItems/>\n"
                   "<!-- a comment -->\n"
                   "<photo:ClassificationRemarks>plain</photo:ClassificationRemarks>\n"
                   "<photo:Remarks/>\n"
                   "<photo:Title>after</photo:Title>"),
              XMP_FILL_DONE);
    EXPECT_STREQ(rec.写真タイトル, L"after");
    EXPECT_STREQ(rec.工種区分予備, L"");
}

// Both failures must leave the caller's record as it was. The 0x5A pattern reveals any write,
// including a clearing one, which a zeroed record would hide.
TEST_F(XmpMapping, ParseFailureAndMissingDescription)
{
    PHOTO_INF before;
    memset(&before, 0x5A, sizeof before);
    rec = before;
    EXPECT_EQ(FillPhotoInfFromXmp(doc, L"<x:xmpmeta><unclosed></x:xmpmeta>", L"20180501", &rec), XMP_FILL_PARSE_FAILED);
    EXPECT_EQ(memcmp(&rec, &before, sizeof rec), 0);
    // This packet is well formed but has no rdf:Description, so it passes the parse and fails at
    // the next step.
    EXPECT_EQ(FillPhotoInfFromXmp(doc, L"<x:xmpmeta xmlns:x=\"adobe:ns:meta/\"><a/></x:xmpmeta>", L"20180501", &rec),
              XMP_FILL_NO_DESCRIPTION);
    EXPECT_EQ(memcmp(&rec, &before, sizeof rec), 0);
}

// The lookup distinguishes case and trailing blanks. The number 0 stands here for a null result,
// which works because the numbers expected for found names start at 1.
TEST(XmpFieldTable, NamesMatchExactly)
{
    const struct {
        const wchar_t *name;
        int number;
    } names[] = {{L"ConstructionName", 1}, {L"Contructor", 2}, {L"LargeClassification", 3}, {L"Title", 8},
                 {L"IsFrequencyOfSubmission", 12}, {L"Measurements", 13}, {L"UnitName", 19}, {L"Remarks", 20},
                 {L"title", 0}, {L"Constructor", 0}, {L"Title ", 0}, {L"", 0}};
    for (const auto &n : names) {
        const XMP_FIELD_ENTRY *e = FindXmpField(n.name);
        EXPECT_EQ(e ? e->number : 0, n.number);
    }
}

} // namespace
