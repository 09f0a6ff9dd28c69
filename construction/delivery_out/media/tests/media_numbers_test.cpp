// Medium numbers in the index files and in the photo file, in the encodings they are written in.
#include "media_fixture.h"
#include "shared/caldrix/delivery_media.h"
#include "platform/Corvell/corvell.h"
#include <functional>

using namespace media_test;

namespace {

// The first call only measures, the second fills a string of exactly that many bytes. Since the
// length is passed in, no terminator is counted, and the result can be compared byte for byte with
// a file's content.
std::string Encode(const std::wstring &text, UINT codePage)
{
    int n = WideCharToMultiByte(codePage, 0, text.data(), int(text.size()), nullptr, 0, nullptr, nullptr);
    std::string out(size_t(n), '\0');
    WideCharToMultiByte(codePage, 0, text.data(), int(text.size()), out.data(), n, nullptr, nullptr);
    return out;
}

// Only the declared encoding, the medium number and the total vary. Comparing the whole text
// therefore also shows a change to a neighbouring element, a line end or the Japanese text. The
// encoding is merely named in the declaration; the caller has to convert the text to match it.
std::wstring IndexText(const wchar_t *encoding, int number, int total)
{
    return std::wstring(L"<?xml version=\"1.0\" encoding=\"") + encoding +
           L"\"?>\r\n<constdata DTD_version=\"05\">\r\n<基礎情報>\r\n<メディア番号>" + std::to_wstring(number) +
           L"</メディア番号>\r\n<メディア総枚数>" + std::to_wstring(total) +
           L"</メディア総枚数>\r\n<工事名称>河川改修工事</工事名称>\r\n</基礎情報>\r\n</constdata>\r\n";
}

} // namespace

struct MediaNumbersTest : DeliveryFixture {
    void TearDown() override
    {
        // The base fixture leaves these index files behind, and a later test that expects a
        // missing index file would find them.
        for (const wchar_t *n : {L"index_c.xml", L"index_md.xml", L"PHOTO_JH.XML"}) DeleteFileW(TempFilePath(n).c_str());
        DeliveryFixture::TearDown();
    }
};

// The number written is the first medium plus the ordinal less one: with first medium 5, ordinal 2
// gives 6. The ordinal counts media of this run, while the number is the one the delivery shows.
TEST_F(MediaNumbersTest, EveryMediumGetsItsNumberAndTheFirstOneSetsThePlannedTotal)
{
    struct Step {
        int ordinal;
        int expectedNumber;
    };
    const struct {
        int firstMedium;
        std::vector<Step> steps;
    } runs[] = {
        {1, {{1, 1}, {2, 2}, {3, 3}}},
        {5, {{1, 5}, {2, 6}}},
    };
    for (const auto &run : runs) {
        WriteOutputInt(L"OPTION", L"media", run.firstMedium);
        std::wstring path = TempFilePath(L"index_c.xml");
        // Each run starts again from number 1 of 1. Within a run the steps build on one another's
        // result, so the total of 3 set at ordinal 1 must still stand after the later ones.
        testing_util::WriteString(path, Encode(IndexText(L"Shift_JIS", 1, 1), 932));
        for (const Step &s : run.steps) {
            ASSERT_TRUE(KXmlIndexMediaNoSet(s.ordinal, 3, 26));
            EXPECT_EQ(testing_util::ReadString(path), Encode(IndexText(L"Shift_JIS", s.expectedNumber, 3), 932))
                << "first " << run.firstMedium << ", medium " << s.ordinal << ": Shift_JIS without a mark";
        }
    }
}

// Plan flag 15 works on index_md.xml in Shift_JIS, while 90, 801 and 802 share PHOTO_JH.XML in
// UTF-8. No first medium is stored here, so the ordinal itself is the expected number.
TEST_F(MediaNumbersTest, EachEditionUsesItsIndexFileAndEncoding)
{
    std::wstring md = TempFilePath(L"index_md.xml"), jh = TempFilePath(L"PHOTO_JH.XML");
    testing_util::WriteString(md, Encode(IndexText(L"Shift_JIS", 1, 1), 932));
    testing_util::WriteString(jh, Encode(IndexText(L"UTF-8", 1, 1), CP_UTF8));
    EXPECT_TRUE(KXmlIndexMediaNoSet(1, 2, 15));
    EXPECT_EQ(testing_util::ReadString(md), Encode(IndexText(L"Shift_JIS", 1, 2), 932));
    for (int plan : {90, 801, 802}) {
        // Written anew for each flag; otherwise the result of the flag before would satisfy the
        // comparison even if this call changed nothing.
        testing_util::WriteString(jh, Encode(IndexText(L"UTF-8", 1, 1), CP_UTF8));
        EXPECT_TRUE(KXmlIndexMediaNoSet(2, 4, plan)) << plan;
        EXPECT_EQ(testing_util::ReadString(jh), Encode(IndexText(L"UTF-8", 2, 4), CP_UTF8)) << plan;
    }
    EXPECT_FALSE(KXmlIndexMediaNoSet(1, 2, 3)) << "photo-only edition: no index file";
    // SetUp deleted index_c.xml and this test does not create it, which makes the call for flag 26
    // fail.
    EXPECT_FALSE(KXmlIndexMediaNoSet(1, 2, 26)) << "index file missing";
}

// The planned total is passed in along with the used one and replaced only where the file still
// holds it. Number 3 stays the same throughout.
TEST_F(MediaNumbersTest, TheUsedTotalReplacesThePlannedOneWithoutLeftovers)
{
    ScratchDir medium(L"disk");
    std::wstring path = medium / L"INDEX_C.XML";
    testing_util::WriteString(path, Encode(IndexText(L"Shift_JIS", 3, 10), 932));
    // Going from 10 to 9 shortens the file by one byte, so a rewrite that did not cut the file
    // would leave a stray byte at its end.
    KXmlIndexMediaTotalNoSet(medium.path.c_str(), 9, 10, 26);
    EXPECT_EQ(testing_util::ReadString(path), Encode(IndexText(L"Shift_JIS", 3, 9), 932));
    // The file now says 9, so a search for a total of 10 finds nothing and 12 must not be written.
    KXmlIndexMediaTotalNoSet(medium.path.c_str(), 12, 10, 26);
    EXPECT_EQ(testing_util::ReadString(path), Encode(IndexText(L"Shift_JIS", 3, 9), 932)) << "10 is no longer there";
    KXmlIndexMediaTotalNoSet(medium.path.c_str(), 12, 9, 3);  // no index file for plan flag 3
    EXPECT_EQ(testing_util::ReadString(path), Encode(IndexText(L"Shift_JIS", 3, 9), 932));
}

// KXXmlReplace looks for an anchor text and changes the medium number that follows it. The first
// photo's number stays 1 throughout, which shows that the search begins at the anchor and not at
// the top of the file.
TEST_F(MediaNumbersTest, PhotoFileNumbersAreFixedUpInTheEncodingTheFileWasWrittenIn)
{
    auto photoText = [](const wchar_t *encoding, const wchar_t *first, const wchar_t *second) {
        return std::wstring(L"<?xml version=\"1.0\" encoding=\"") + encoding +
               L"\"?>\r\n<photodata>\r\n<写真情報>\r\n<写真ファイル名>P0000001.JPG</写真ファイル名>\r\n<メディア番号>" +
               first + L"</メディア番号>\r\n</写真情報>\r\n<写真情報>\r\n<写真ファイル名>P0000002.JPG</写真ファイル名>\r\n"
               L"<メディア番号>" + second + L"</メディア番号>\r\n</写真情報>\r\n</photodata>\r\n";
    };
    ScratchDir dir(L"photoxml");
    std::wstring path = dir / L"Photo.xml";
    // The same steps run once per encoding. The bytes function must fit the declared name, because
    // the expected content is built with it too.
    const struct {
        const char *what;
        const wchar_t *declared;
        std::function<std::string(const std::wstring &)> bytes;
    } encodings[] = {
        {"Shift_JIS", L"Shift_JIS", [](const std::wstring &t) { return Encode(t, 932); }},
        {"UTF-8", L"UTF-8", [](const std::wstring &t) { return Encode(t, CP_UTF8); }},
        {"UTF-16", L"UTF-16", [](const std::wstring &t) { return testing_util::Utf16String(t); }},
    };
    for (const auto &e : encodings) {
        testing_util::WriteString(path, e.bytes(photoText(e.declared, L"1", L"1")));
        // From "1" to "12" the text grows, and the next call shrinks it again to "3"; the elements
        // behind the number have to move along both times.
        KXXmlReplace(path.c_str(), L"P0000002.JPG", L"12");
        EXPECT_EQ(testing_util::ReadString(path), e.bytes(photoText(e.declared, L"1", L"12"))) << e.what;
        KXXmlReplace(path.c_str(), L"P0000002.JPG", L"3");
        EXPECT_EQ(testing_util::ReadString(path), e.bytes(photoText(e.declared, L"1", L"3"))) << e.what << ": shorter";
        KXXmlReplace(path.c_str(), L"P0000009.JPG", L"7");
        EXPECT_EQ(testing_util::ReadString(path), e.bytes(photoText(e.declared, L"1", L"3"))) << e.what << ": no anchor";
    }
    // A file that another program holds stays as it is, in its encoding.
    testing_util::WriteString(path, Encode(photoText(L"Shift_JIS", L"1", L"1"), 932));
    // Sharing only for reading lets the tested function open the file to read it but not to write
    // it back, so the failure comes at the write.
    HANDLE held = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    KXXmlReplace(path.c_str(), L"P0000002.JPG", L"4");
    CloseHandle(held);
    EXPECT_EQ(testing_util::ReadString(path), Encode(photoText(L"Shift_JIS", L"1", L"1"), 932));
    // The working copy beside the file must be gone even though the replacement could not be
    // finished.
    EXPECT_FALSE(FileExists(path + L".utf16"));
    // An anchor that occurs twice: only the number after its first occurrence changes.
    std::wstring twice = L"<a>X</a>\r\n<メディア番号>1</メディア番号>\r\n<a>X</a>\r\n<メディア番号>1</メディア番号>\r\n";
    testing_util::WriteString(path, Encode(twice, 932));
    KXXmlReplace(path.c_str(), L"X", L"2");
    EXPECT_EQ(testing_util::ReadString(path),
              Encode(L"<a>X</a>\r\n<メディア番号>2</メディア番号>\r\n<a>X</a>\r\n<メディア番号>1</メディア番号>\r\n", 932));
}

TEST_F(MediaNumbersTest, TheMediumNumberOfADeliveredIndexFileReadsTheSameInEveryEncoding)
{
    ScratchDir dir(L"delivered");
    std::wstring sjis = dir / L"a.xml", utf16 = dir / L"b.xml", utf8 = dir / L"c.xml";
    testing_util::WriteString(sjis, Encode(IndexText(L"Shift_JIS", 12, 14), 932));
    testing_util::WriteString(utf16, testing_util::Utf16String(IndexText(L"UTF-16", 12, 14)));
    testing_util::WriteString(utf8, Encode(IndexText(L"UTF-8", 12, 14), CP_UTF8));
    // The first buffer starts with a visible text, so a call that returns true without writing the
    // number would be noticed.
    wchar_t a[260] = L"unchanged", b[260] = L"", c[260] = L"";
    EXPECT_TRUE(KXGetMediaNo(sjis.c_str(), a));
    EXPECT_TRUE(KXGetMediaNo(utf16.c_str(), b));
    // The UTF-8 file is read through its own function; the other two encodings go through
    // KXGetMediaNo.
    EXPECT_TRUE(KXGetMediaNo2407(utf8.c_str(), c));
    EXPECT_STREQ(a, L"12");
    EXPECT_STREQ(b, L"12");
    EXPECT_STREQ(c, L"12");
    // Set back once for both failures below, a missing file and a file without a number element.
    // The check at the end shows that neither of them touched the buffer.
    wcscpy(a, L"unchanged");
    EXPECT_FALSE(KXGetMediaNo((dir / L"none.xml").c_str(), a));
    testing_util::WriteString(sjis, "<constdata></constdata>");
    EXPECT_FALSE(KXGetMediaNo(sjis.c_str(), a));
    EXPECT_STREQ(a, L"unchanged");
}

// Without an entry in the hand-off file the first medium is 1; a stored value replaces that
// default.
TEST_F(MediaNumbersTest, FirstMediumNumberComesFromTheHandOffFile)
{
    EXPECT_EQ(KXmlIndexMediaKaisiNoSet(), 1);
    WriteOutputInt(L"OPTION", L"media", 4);
    EXPECT_EQ(KXmlIndexMediaKaisiNoSet(), 4);
}
