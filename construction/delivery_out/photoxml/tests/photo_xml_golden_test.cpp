// PHOTO.XML and the index file of one construction and one design-work edition of every
// issuer, an older and a photo-only edition and two 2016 editions, against golden files.
// ORV_UPDATE_GOLDEN=1 rewrites the golden files from the output.
#include "construction/delivery_out/photoxml/tests/photo_xml_fixture.h"
#include "shared/editions/editions.h"
#include <cstdlib>

namespace photoxml_test {
namespace {

// The name is the first part of the golden file names. The plan flag and info edition must be a
// pair that has a DTD, or KXPhotoXmlCreate returns false.
struct GoldenCase {
    const wchar_t *name;
    int planFlag, infoEdition;
    OptionList options;
};

// The options are spread over the cases so that each setting is met somewhere, including markup
// characters in SYASHIJH and an empty KOUJIJH. A new row fails until its golden files have been
// written with ORV_UPDATE_GOLDEN.
const GoldenCase kGoldenCases[] = {
    {L"mlit_c26", 26, 8, {{L"sheet", L"1"}}},
    {L"mlit_d16", 16, 8, {{L"folder", L"1"}, {L"jname", L"1"}}},
    {L"maff_c81", 81, 9, {}},
    {L"maff_d80", 80, 9, {{L"sheet", L"2"}}},
    {L"metro_c304", 304, 12, {}},
    {L"metro_d301", 301, 12, {{L"KOUJICHANGE", L"1"}, {L"SYASHIJH", L"独自<基準>"}, {L"KOUJIJH", L""}}},
    {L"jh_8", 8, 6, {{L"jname", L"1"}}},
    {L"jh_90", 90, 11, {{L"sheet", L"1"}}},
    {L"older_c2", 2, 1, {}},
    {L"photo_3", 3, 1, {}},
    {L"y2016_c561", 561, 20, {}},
    {L"y2016_d531", 531, 20, {{L"sheet", L"3"}}},
};

std::wstring GoldenPath(const GoldenCase &c, const wchar_t *kind)
{
    return SourceFile(std::wstring(L"construction\\delivery_out\\photoxml\\tests\\golden\\") + c.name + L"." + kind + L".xml");
}

UINT CodePageOf(int planFlag)
{
    // 932 is the Windows code page for Shift-JIS. The edition is used without a null test, so the
    // flag must be in the edition table.
    return FindDeliveryEdition(planFlag)->encoding == EditionEncoding::Utf8 ? CP_UTF8 : 932;
}

// The bytes as delivered: no byte-order mark, CR LF only, strictly in the edition's encoding.
void ExpectDeliveredBytes(const std::string &bytes, UINT codePage, const std::wstring &label)
{
    ASSERT_GE(bytes.size(), 5u) << label;
    EXPECT_EQ(bytes.substr(0, 5), "<?xml") << label << ": no mark before the declaration";
    // Each LF needs a CR before it and each CR an LF after it. A lone LF fails, and "\r\r\n" fails
    // at its first CR.
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\n') {
            ASSERT_TRUE(i > 0 && bytes[i - 1] == '\r') << label << " at " << i;
        } else if (bytes[i] == '\r') {
            ASSERT_TRUE(i + 1 < bytes.size() && bytes[i + 1] == '\n') << label << " at " << i;
        }
    }
    std::wstring text = Decode(bytes, codePage);
    ASSERT_FALSE(text.empty()) << label << ": not valid in code page " << codePage;
    // Code page 932 has more than one byte pair for some characters. Strict decoding accepts them
    // all, but only the usual pair survives the way back.
    EXPECT_EQ(Encode(text, codePage), bytes) << label;
    // The encoding name is compared for UTF-8 only; for code page 932 the first line just has to
    // declare one.
    std::wstring declared = codePage == CP_UTF8 ? L"encoding=\"UTF-8\"" : L"encoding=\"";
    EXPECT_NE(text.substr(0, text.find(L'\n')).find(declared), std::wstring::npos) << label;
}

void CompareWithGolden(const std::wstring &actual, const std::wstring &goldenPath)
{
    // In this mode nothing is compared. Golden files are kept in UTF-8 whatever the edition's own
    // encoding, so the byte checks have to be made separately on the output.
    if (getenv("ORV_UPDATE_GOLDEN")) {
        WriteString(goldenPath, Encode(actual, CP_UTF8));
        return;
    }
    std::wstring golden = Decode(ReadString(goldenPath), CP_UTF8);
    ASSERT_FALSE(golden.empty()) << "missing golden file " << goldenPath;
    if (actual == golden) return;
    // Name the first line that differs, which says more than two whole documents.
    size_t at = 0, line = 1;
    // Stops at the first different character or at the end of the shorter text, so a text that is
    // cut short is reported too.
    while (at < actual.size() && at < golden.size() && actual[at] == golden[at]) {
        if (actual[at] == L'\n') ++line;
        ++at;
    }
    auto lineAt = [](const std::wstring &s, size_t pos) {
        // The search starts one before pos, so that a newline at pos itself ends the line instead
        // of starting it. In "a\r\nbc" with pos 4 it finds index 2, and the line is "bc".
        size_t b = s.rfind(L'\n', pos == 0 ? 0 : pos - 1);
        b = b == std::wstring::npos ? 0 : b + 1;
        return s.substr(b, s.find(L'\r', b) - b);
    };
    ADD_FAILURE() << goldenPath << " differs at line " << line << "\n  got:  " << lineAt(actual, at)
                  << "\n  want: " << lineAt(golden, at);
}

TEST(PhotoXmlGolden, EveryIssuerGroupWritesItsDocumentsAsTheGoldenFiles)
{
    for (const GoldenCase &c : kGoldenCases) {
        SCOPED_TRACE(c.name);
        // Made anew for each case, so that the options of one do not reach the next.
        DeliveryTemp temp(c.options);
        ASSERT_TRUE(KXPhotoXmlCreate(temp.zedir.c_str(), c.planFlag, c.infoEdition));
        const DeliveryEdition *e = FindDeliveryEdition(c.planFlag);
        UINT cp = CodePageOf(c.planFlag);

        std::string photo = TempFileBytes(L"Photo.xml");
        ExpectDeliveredBytes(photo, cp, std::wstring(c.name) + L" photo");
        CompareWithGolden(Decode(photo, cp), GoldenPath(c, L"photo"));

        if (e->pszTempIndexFile) {
            std::string index = TempFileBytes(e->pszTempIndexFile);
            ExpectDeliveredBytes(index, cp, std::wstring(c.name) + L" index");
            CompareWithGolden(Decode(index, cp), GoldenPath(c, L"index"));
        }
    }
}

}  // namespace
}  // namespace photoxml_test
