// Fixtures of the design-work and construction listing tests: the program folder's character
// list and master codes, construction records filled in code, the report state set up as the
// report makers leave it, and the literal forms of the listing lines.
#pragma once
#include <gtest/gtest.h>
#include <windows.h>
#include <string>
#include "construction/delivery_check/listing/listing.h"
#include "construction/delivery_out/common/delivery_options.h"
#include "construction/records/zedir_fields.h"
#include "shared/caldrix/records_util.h"
#include "shared/testing/history_entries.h"
#include "shared/testing/program_folder.h"
#include "shared/testing/scratch.h"
#include "shared/testing/utf8_text.h"
#include <initializer_list>
#include <memory>

namespace listing_check {

using testing_util::CharacterListAside;
using testing_util::ProgramDir;
using testing_util::TestExeFolder;
using testing_util::WinPath;

// The two records of a bookshelf, zeroed, filled field by field.
struct Records {
    ZEDIR_INF inf{};
    ZEDIR_INF_EX infEx{};
    Records &Set(FieldRef f, const std::wstring &v)
    {
        SetField(ZedirBlocks{&inf, &infEx}, f, v);
        return *this;
    }
};

// The listing state as a report maker leaves it before the call. A null text means the report
// maker had no VURUD.XML.
class ListingTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { testing_util::PlaceCharacterList(); }
    void SetUp() override
    {
        DeleteFileW(OutputSettingsPath().c_str());
        NewReport(nullptr);
    }
    // The state of a new report: cleared, the two blocks set, the text given.
    static void NewReport(const wchar_t *xml)
    {
        ResetListingState();
        LISTING_STATE &st = CurrentListingState();
        st.strBasicInfo = L"<basic>\r\n";
        st.strSoftware = L"<software>\r\n";
        SetXml(xml);
    }
    void TearDown() override
    {
        DeleteFileW(OutputSettingsPath().c_str());
        ResetListingState();
    }
    static void SetXml(const wchar_t *text)
    {
        LISTING_STATE &st = CurrentListingState();
        if (!text) {
            st.zedirXmlStorage.clear();
            st.pszZedirXmlText = nullptr;
            return;
        }
        st.zedirXmlStorage = text;
        st.pszZedirXmlText = st.zedirXmlStorage.c_str();
    }
    static const std::wstring &Errors() { return CurrentListingState().strErrors; }
    static bool ErrorFound() { return CurrentListingState().bErrorFound != 0; }
    std::wstring codeFolder = ProgramDir();
};

// A bookshelf whose VURUD.XML the construction-information writer made, read back as the
// report maker reads it: the records, and the whole text into the listing state. The caller
// lists the records and frees the text.
class RoundTripTest : public ListingTest {
protected:
    explicit RoundTripTest(const wchar_t *folderName) : dir(folderName) {}
    testing_util::ScratchDir dir;
    void TearDown() override
    {
        KMInitKojiInfo();
        ListingTest::TearDown();
    }

    std::unique_ptr<Records> WriteAndReadBack(int planFlag, const Records &r)
    {
        auto set = std::make_unique<ZEDIR_INF_SET>();
        memset(set.get(), 0, sizeof *set);
        set->inf = r.inf;
        set->infEx = r.infEx;
        EXPECT_EQ(KXZedirInfSet(planFlag, dir.path.c_str(), *set), 1);
        std::wstring path = dir / L"VURUD.XML";
        auto read = std::make_unique<Records>();
        EXPECT_TRUE(KXZedirInfGet(path.c_str(), &read->inf, &read->infEx, planFlag));
        EXPECT_TRUE(LoadZedirXmlText(path.c_str()));
        return read;
    }
};

// One entry of a repeated item in the entry history, which the writer takes the repeated
// sections from.
inline void AddHistory(const wchar_t *section, std::initializer_list<const wchar_t *> fields)
{
    ASSERT_TRUE(testing_util::AppendHistoryEntry(section, fields)) << section;
}

// The history of a bookshelf: an address, a field of work, a keyword, a work kind, a river
// with a river code, a bank code and a station entry.
inline void WriteHistory()
{
    ASSERT_TRUE(KMInitKojiInfo());
    AddHistory(L"JYUSHO_SEC", {L"13101", L"東京都千代田区"});
    AddHistory(L"GYOMUBUN_SEC", {L"0101010", L"河川計画"});
    AddHistory(L"GYOMUKEY_SEC", {L"0100102", L"堤防"});
    AddHistory(L"KOUSHU_SEC", {L"河川土工", L"掘削工"});
    AddHistory(L"WATERINFOM_SEC", {L"11001", L"石狩川", L"1"});
    ZEDIR_HISTORY_ENTRY river{};
    int count = 0;
    ASSERT_TRUE(KMGetKojiInfo(L"WATERINFOM_SEC", 1, &river, &count));
    AddHistory(river.szField[3], {L"0101"});
    AddHistory(river.szField[4], {L"01"});
    AddHistory(river.szField[5], {L"測点", L"No.1", L"20"});
}

// Labels as the item tables write them: indent/width, or lead/name/trail.
inline std::wstring Lb(int indent, const std::wstring &name, int width)
{
    std::wstring s(size_t(indent), L' ');
    s += name;
    if (int(s.size()) < width) s.append(size_t(width) - s.size(), L' ');
    return s;
}
inline std::wstring Lt(int lead, const std::wstring &name, int trail)
{
    return std::wstring(size_t(lead), L' ') + name + std::wstring(size_t(trail), L' ');
}

constexpr wchar_t kCrLf[] = L"\r\n";

inline std::wstring Line(const std::wstring &label, const std::wstring &value) { return label + value + kCrLf; }
inline std::wstring Missing(const std::wstring &label)
{
    return label + L"--**B001**--" + L"＊＊＊必須入力項目です＊＊＊" + kCrLf;
}
inline std::wstring MissingError(const std::wstring &label) { return label + L"＊＊＊必須入力項目です＊＊＊" + kCrLf; }
inline std::wstring Prohibited(const std::wstring &label, const std::wstring &chars)
{
    return label + L"--**B002**--" + L"禁則文字'" + chars + L"'が使用されています。" + kCrLf;
}
inline std::wstring ProhibitedError(const std::wstring &label, const std::wstring &chars)
{
    return label + L"禁則文字'" + chars + L"'が使用されています。" + kCrLf;
}
inline std::wstring MasterFinding(const std::wstring &label, const std::wstring &message)
{
    return label + L"--**B003**--" + message + kCrLf;
}
inline std::wstring MasterError(const std::wstring &label, const std::wstring &message)
{
    return label + message + kCrLf;
}

// Where two long texts first differ, for a readable failure.
inline std::string FirstDifference(const std::wstring &actual, const std::wstring &expected)
{
    size_t i = 0;
    while (i < actual.size() && i < expected.size() && actual[i] == expected[i]) ++i;
    size_t lineStart = expected.rfind(L'\n', i == 0 ? 0 : i - 1);
    lineStart = lineStart == std::wstring::npos ? 0 : lineStart + 1;
    auto narrow = testing_util::Utf8Of;
    return "at " + std::to_string(i) + "\nexpected line: [" + narrow(expected.substr(lineStart, 120)) +
           "]\nactual   line: [" + narrow(actual.substr(std::min(lineStart, actual.size()), 120)) + "]";
}

#define EXPECT_TEXT(actual, expected) EXPECT_TRUE((actual) == (expected)) << listing_check::FirstDifference(actual, expected)

}  // namespace listing_check
