// Every edition of the table writes documents whose elements nest and close, with the root
// its DTD names, in the encoding its declaration names.
#include "construction/delivery_out/photoxml/tests/photo_xml_fixture.h"
#include "shared/editions/editions.h"

namespace photoxml_test {
namespace {

// The photo-information edition the main program passes for a plan flag.
int InfoEditionOf(int planFlag)
{
    // A plan flag added to the edition table needs a place here too, or the test passes 0 as its
    // edition.
    static const struct { int edition; std::vector<int> flags; } kGroups[] = {
        {1, {1, 2, 3}}, {3, {11, 12, 13, 14, 21, 22, 23, 24}}, {4, {5, 6, 7, 51, 61}}, {5, {70, 71, 72, 73, 75}},
        {6, {8, 111}}, {7, {25}}, {8, {16, 17, 18, 19, 26, 27, 29, 30}}, {9, {15, 62, 74, 80, 81, 82, 83}},
        {11, {90}}, {12, {301, 304}}, {13, {302, 303, 305, 306}}, {20, {511, 521, 531, 561, 571, 581}},
        {40, {801}}, {41, {802}},
    };
    for (auto &g : kGroups)
        for (int f : g.flags)
            if (f == planFlag) return g.edition;
    return 0;
}

// Checks that the tags nest; gives the root element's name, or empty on the first fault.
std::wstring RootOfWellFormed(const std::wstring &text, std::wstring &fault)
{
    // Names of the elements still open, the innermost last. A closing tag must match the last one.
    std::vector<std::wstring> open;
    std::wstring root;
    // Every < counts as the start of a tag, so the check also shows missing escapes. If "No.1<左>"
    // from the first photo were written as it is, it would open an element 左, and the next closing
    // tag would not match.
    for (size_t p = text.find(L'<'); p != std::wstring::npos; p = text.find(L'<', p + 1)) {
        size_t e = text.find(L'>', p);
        if (e == std::wstring::npos) { fault = L"unclosed tag"; return {}; }
        std::wstring tag = text.substr(p + 1, e - p - 1);
        // Skips the declaration, the DOCTYPE and comments. The empty test comes first because the
        // others read the first character.
        if (tag.empty() || tag[0] == L'?' || tag[0] == L'!') continue;
        if (tag[0] == L'/') {
            if (open.empty() || open.back() != tag.substr(1)) { fault = L"unexpected </" + tag.substr(1) + L">"; return {}; }
            open.pop_back();
            if (open.empty() && text.find(L'<', e) != std::wstring::npos) { fault = L"text after the root"; return {}; }
            continue;
        }
        // Cuts off attributes. There is no case for self-closing tags: "<a/>" is pushed as "a/"
        // and ends in a fault, so the documents have to write both tags.
        std::wstring name = tag.substr(0, tag.find(L' '));
        if (open.empty()) {
            if (!root.empty()) { fault = L"second root"; return {}; }
            root = name;
        }
        open.push_back(name);
    }
    if (!open.empty()) { fault = L"<" + open.back() + L"> never closed"; return {}; }
    return root;
}

TEST(PhotoXmlWellFormed, EveryEditionWritesNestedDocumentsWithTheRootItsDoctypeNames)
{
    size_t n = 0;
    const DeliveryEdition *rows = DeliveryEditionRows(&n);
    // One folder serves all editions, since the writer only reads the photo database and deletes
    // its old documents before each run.
    DeliveryTemp temp(OptionList{{L"sheet", L"1"}, {L"jname", L"1"}});
    for (size_t i = 0; i < n; ++i) {
        const DeliveryEdition &e = rows[i];
        SCOPED_TRACE(e.nPlanFlag);
        // Ends the test at the first edition that fails; the trace above gives its plan flag.
        ASSERT_TRUE(KXPhotoXmlCreate(temp.zedir.c_str(), e.nPlanFlag, InfoEditionOf(e.nPlanFlag)));
        UINT cp = e.encoding == EditionEncoding::Utf8 ? CP_UTF8 : 932;
        struct { const wchar_t *file; const wchar_t *root; } docs[] = {
            {L"Photo.xml", L"photodata"}, {e.pszTempIndexFile, IndexRootElement(e.indexRoot)}};
        for (auto &d : docs) {
            // An edition without an index file has a null name here, and only its photo document
            // is checked.
            if (!d.file) continue;
            std::wstring text = Decode(TempFileBytes(d.file), cp);
            ASSERT_FALSE(text.empty()) << d.file;
            std::wstring fault;
            // A fault gives an empty root, which differs from the expected name, so this one
            // comparison covers nesting and root.
            EXPECT_EQ(RootOfWellFormed(text, fault), d.root) << d.file << ": " << fault;
            EXPECT_NE(text.find(L"<!DOCTYPE " + std::wstring(d.root) + L" SYSTEM"), std::wstring::npos) << d.file;
        }
    }
}

}  // namespace
}  // namespace photoxml_test
