// Deliveries made by our own writers read back: the edition is recognised again and the
// construction and photo information come back.
#include "import_fixture.h"
#include "shared/editions/editions.h"
#include "construction/delivery_out/photoxml/tests/photo_xml_fixture.h"

namespace {

struct RoundTrip {
    int planFlag, infoEdition;
    const wchar_t *dtdComment;  // what the DTD copy of the edition says of its version
};

// One edition of each issuer group, and a 2016 edition.
const RoundTrip kRoundTrips[] = {
    {26, 8, L""}, {80, 9, L"<!-- INDE_D04.DTD / 2011/03 -->"}, {304, 12, L""}, {90, 11, L""}, {561, 20, L""},
};

// A date as its digits: the delivery writes it with hyphens, the bookshelf keeps its own form.
std::wstring DateDigits(const wchar_t *date)
{
    std::wstring d;
    for (const wchar_t *p = date; *p; ++p)
        if (iswdigit(*p)) d += *p;
    return d;
}

bool CopyInto(const std::wstring &from, const std::wstring &to) { return CopyFileW(from.c_str(), to.c_str(), FALSE) != 0; }

TEST(RoundTrip, OurDeliveriesComeBackAsTheyWent)
{
    for (const RoundTrip &c : kRoundTrips) {
        SCOPED_TRACE(c.planFlag);
        photoxml_test::DeliveryTemp temp({});
        ASSERT_TRUE(KXPhotoXmlCreate(temp.zedir.c_str(), c.planFlag, c.infoEdition));
        const DeliveryEdition *e = FindDeliveryEdition(c.planFlag);
        ASSERT_TRUE(e && e->pszIndexFile && e->pszIndexDtd);

        // The delivery folder as the output lays it out.
        ScratchDir delivery(L"roundtrip"), work(L"roundwork");
        CreateDirectoryW((delivery / L"PHOTO").c_str(), nullptr);
        ASSERT_TRUE(CopyInto(TempFolder() + L"Photo.xml", delivery / L"PHOTO\\PHOTO.XML"));
        ASSERT_TRUE(CopyInto(TempFolder() + e->pszTempIndexFile, delivery / e->pszIndexFile));
        WriteText(delivery / e->pszIndexDtd, c.dtdComment, Enc::Sjis);

        wchar_t indexName[260] = {};
        ASSERT_EQ(GetPlanFlag(delivery.path.c_str(), indexName), c.planFlag);
        EXPECT_EQ(_wcsicmp(indexName, e->pszIndexFile), 0);

        MessageRecorder messages;
        const int photos = KXXmlRead2(delivery.path.c_str(), work.path.c_str(), 1, c.planFlag);
        ASSERT_EQ(photos, 3) << (messages.Count() ? messages.Last() : L"");

        ZEDIR_INF sent = {}, back = {};
        ZEDIR_INF_EX sentEx = {}, backEx = {};
        ASSERT_TRUE(KXZedirInfGet(temp.zedir.c_str(), &sent, &sentEx, c.planFlag));
        ASSERT_TRUE(KXZedirInfGet((work / L"VURUD.XML").c_str(), &back, &backEx, c.planFlag));
        EXPECT_STREQ(back.工事名称, sent.工事名称);
        EXPECT_STREQ(back.工事番号, sent.工事番号);
        EXPECT_EQ(DateDigits(back.工期開始日), DateDigits(sent.工期開始日));
        EXPECT_EQ(DateDigits(back.工期終了日), DateDigits(sent.工期終了日));
        EXPECT_STREQ(back.請負者名, sent.請負者名);
        EXPECT_STREQ(back.発注者コード, sent.発注者コード);

        std::wstring first = ReadUtf16(work / L"P0000001.XML");
        EXPECT_NE(first.find(L"<写真ファイル名>P0000001.JPG</写真ファイル名>"), std::wstring::npos);
        EXPECT_NE(first.find(L"<写真-大分類>工事</写真-大分類>"), std::wstring::npos);
        EXPECT_NE(first.find(L"<撮影年月日>20040601</撮影年月日>"), std::wstring::npos);
        // Typed text comes back as it was typed (a line break was delivered as a blank), "&",
        // "<" and ">" as they are.
        EXPECT_NE(first.find(L"<写真タイトル>掘削 & 床付 完了</写真タイトル>"), std::wstring::npos);
        EXPECT_NE(first.find(L"<撮影箇所>No.1<左></撮影箇所>"), std::wstring::npos);
        EXPECT_NE(first.find(L"<請負者説明文>説明\"1\"</請負者説明文>"), std::wstring::npos);
        EXPECT_NE(ReadUtf16(work / L"D0000002.XML").find(L"<付加情報予備>予備'</付加情報予備>"), std::wstring::npos);
        EXPECT_NE(ReadUtf16(work / L"P0000002.XML"), L"<no mark>");
        EXPECT_NE(ReadUtf16(work / L"P0000003.XML"), L"<no mark>");

        // The preview gives the photo database its photos back.
        ASSERT_TRUE(KXXmlRead(delivery.path.c_str(), c.planFlag));
        EXPECT_EQ(Column(L"写真ファイル情報", L"写真ファイル名"),
                  (std::vector<std::wstring>{L"P0000001.JPG", L"P0000002.TIF", L"P0000003.JPG"}));
        EXPECT_EQ(Column(L"撮影工種区分", L"写真-大分類"), (std::vector<std::wstring>{L"工事", L"工事", L"着手前"}));
        EXPECT_EQ(Column(L"撮影工種区分", L"写真タイトル")[0], L"掘削 & 床付 完了");
        EXPECT_EQ(Column(L"撮影情報", L"撮影箇所")[0], L"No.1<左>");
        EXPECT_EQ(Column(L"付加情報", L"付加情報予備"), (std::vector<std::wstring>{L"<null>", L"予備'"}));
        EXPECT_EQ(messages.Count(), 0u);
    }
}

} // namespace
