// The rules of the photo writer that a golden file does not single out: the running count of
// delivered items, the medium-number rule, and every way the output can fail.
#include "construction/delivery_out/photoxml/tests/photo_xml_fixture.h"
#include "construction/delivery_out/common/delivery_session.h"
#include "shared/editions/editions.h"

namespace photoxml_test {
namespace {

std::vector<std::wstring> ElementValues(const std::wstring &text, const std::wstring &tag)
{
    std::vector<std::wstring> out;
    const std::wstring st = L"<" + tag + L">", et = L"</" + tag + L">";
    for (size_t p = text.find(st); p != std::wstring::npos; p = text.find(st, p + 1)) {
        size_t b = p + st.size(), e = text.find(et, b);
        out.push_back(text.substr(b, e - b));
    }
    return out;
}

std::wstring PhotoText(UINT cp = 932) { return Decode(TempFileBytes(L"Photo.xml"), cp); }

bool TempFileExists(const wchar_t *name) { return GetFileAttributesW(TempPath(name).c_str()) != INVALID_FILE_ATTRIBUTES; }

TEST(PhotoXmlWriter, SerialCountAddsOneForEveryPhotoAndEveryDrawingPastTheFirst)
{
    std::vector<Photo> photos = StandardPhotos();
    photos[1].drawings = {{L"D0000003.JPG", L"", L"", L""}};
    DeliveryTemp temp({{L"uiSerialNo", L"99"}}, photos);
    CurrentDeliverySession().uiSerialNo = 77;
    ASSERT_TRUE(KXPhotoXmlCreate(temp.zedir.c_str(), 26, 8));
    // 2 drawings: 2, one drawing: 1, none: 1.
    EXPECT_EQ(ReadOutputInt(L"OPTION", L"uiSerialNo", -1), 4);
    EXPECT_EQ(CurrentDeliverySession().uiSerialNo, 4u);
}

TEST(PhotoXmlWriter, MediumNumbersCountFromOneUnlessTheMediaStepAlreadyDid)
{
    struct {
        int planFlag, infoEdition;
        OptionList options;
        std::vector<std::wstring> written;  // of stored 0, 1 and null
    } cases[] = {
        {21, 3, {{L"othrsData", L"0"}}, {L"1", L"2", L""}},
        {21, 3, {}, {L"0", L"1", L""}},  // othrsData defaults to 1
        {21, 3, {{L"othrsData", L"0"}, {L"xml", L"1"}, {L"folder", L"1"}}, {L"0", L"1", L""}},
        {21, 3, {{L"othrsData", L"0"}, {L"xml", L"1"}, {L"folder", L"0"}}, {L"1", L"2", L""}},
        // Editions that do not read othrsData, xml or folder always add 1.
        {26, 8, {{L"othrsData", L"1"}}, {L"1", L"2", L""}},
        {27, 8, {{L"othrsData", L"0"}, {L"xml", L"1"}, {L"folder", L"1"}}, {L"1", L"2", L""}},
        {561, 20, {{L"othrsData", L"1"}}, {L"1", L"2", L""}},
        {8, 6, {}, {L"1", L"2", L""}},
    };
    for (auto &c : cases) {
        DeliveryTemp temp(c.options);
        ASSERT_TRUE(KXPhotoXmlCreate(temp.zedir.c_str(), c.planFlag, c.infoEdition)) << c.planFlag;
        EXPECT_EQ(ElementValues(PhotoText(), L"メディア番号"), c.written) << c.planFlag;
    }
}

// Labelling a TIFF as "image/jpeg" (a photo of any name, or a drawing named ".tif" in lower
// case) would tell the receiver the wrong format: every TIFF is labelled "image/tiff".
TEST(PhotoXmlWriter, OlderEditionsLabelEveryTiffPhotoAndDrawingAsTiffNeverAsJpeg)
{
    std::vector<Photo> photos = StandardPhotos();
    photos[0].drawings = {{L"A.TIF", L"", L"", L""}, {L"A.tif", L"", L"", L""}, {L"A.TIFF", L"", L"", L""},
                          {L"A.JPG", L"", L"", L""}, {L"", L"", L"題", L""}};
    DeliveryTemp temp(OptionList{}, photos);
    ASSERT_TRUE(KXPhotoXmlCreate(temp.zedir.c_str(), 2, 1));
    std::wstring text = PhotoText();
    // A TIFF photo or drawing is named as one whatever the case of its extension.
    EXPECT_EQ(ElementValues(text, L"写真MIME"), (std::vector<std::wstring>{L"image/jpeg", L"image/tiff", L"image/jpeg"}));
    EXPECT_EQ(ElementValues(text, L"参考図MIME"),
              (std::vector<std::wstring>{L"image/tiff", L"image/tiff", L"image/tiff", L"image/jpeg", L""}));

    ASSERT_TRUE(KXPhotoXmlCreate(temp.zedir.c_str(), 90, 11));
    text = PhotoText(CP_UTF8);
    EXPECT_TRUE(ElementValues(text, L"写真MIME").empty());
    EXPECT_TRUE(ElementValues(text, L"参考図MIME").empty());
    ASSERT_TRUE(KXPhotoXmlCreate(temp.zedir.c_str(), 26, 8));
    EXPECT_TRUE(ElementValues(PhotoText(), L"参考図MIME").empty());
}

TEST(PhotoXmlWriter, StandardTextOfTheUserReplacesTheFixedOne)
{
    struct {
        int planFlag, infoEdition;
        OptionList options;
        const wchar_t *line;
    } cases[] = {
        {801, 40, {{L"KOUJICHANGE", L"1"}, {L"SYASHIJH", L"独自要領"}}, L"<適用要領>独自要領</適用要領>"},
        {801, 40, {}, L"<適用要領>工事記録写真等撮影要領 平成28年7月</適用要領>"},
        {5, 4, {{L"KOUJICHANGE", L"1"}}, L"<適用基準></適用基準>"},
        {26, 8, {{L"KOUJICHANGE", L"1"}}, L"<適用要領基準></適用要領基準>"},
        {26, 8, {{L"KOUJICHANGE", L"0"}, {L"SYASHIJH", L"無視"}}, L"<適用要領基準>土木201009-01</適用要領基準>"},
        {571, 20, {{L"KOUJICHANGE", L"1"}, {L"SYASHIJH", L"A&B"}}, L"<適用要領基準>A&amp;B</適用要領基準>"},
    };
    for (auto &c : cases) {
        DeliveryTemp temp(c.options);
        ASSERT_TRUE(KXPhotoXmlCreate(temp.zedir.c_str(), c.planFlag, c.infoEdition)) << c.planFlag;
        UINT cp = FindDeliveryEdition(c.planFlag)->encoding == EditionEncoding::Utf8 ? CP_UTF8 : 932;
        EXPECT_NE(PhotoText(cp).find(std::wstring(c.line) + L"\r\n"), std::wstring::npos) << c.planFlag;
    }
}

// A failed run leaves neither document behind, so that nothing of an earlier run can be
// delivered in its place.
TEST(PhotoXmlWriter, FailuresAreReportedAndLeaveNoDocument)
{
    auto stale = [] {
        WriteString(TempPath(L"Photo.xml"), "stale");
        WriteString(TempPath(L"index_c.xml"), "stale");
    };
    auto neither = [&](const char *what) {
        EXPECT_FALSE(TempFileExists(L"Photo.xml")) << what;
        EXPECT_FALSE(TempFileExists(L"index_c.xml")) << what;
    };
    {
        DeliveryTemp temp(OptionList{});
        stale();
        EXPECT_FALSE(KXPhotoXmlCreate((temp.dir / L"missing.xml").c_str(), 26, 8));
        neither("no VURUD.XML");
    }
    {
        // A construction file cut short (a save that never ended): its items would read as
        // empty, and the delivery would go out without its construction name and number.
        DeliveryTemp temp(OptionList{});
        const std::string whole = ReadString(temp.zedir);
        WriteString(temp.zedir, whole.substr(0, whole.size() / 2));
        stale();
        EXPECT_FALSE(KXPhotoXmlCreate(temp.zedir.c_str(), 26, 8));
        neither("VURUD.XML cut short");
        EXPECT_EQ(ReadString(temp.zedir), whole.substr(0, whole.size() / 2)) << "the file is left as it was";
    }
    {
        DeliveryTemp temp(OptionList{});
        stale();
        DeleteFileW(TempPath(L"G_PHOTO.mdb").c_str());
        EXPECT_FALSE(KXPhotoXmlCreate(temp.zedir.c_str(), 26, 8));
        neither("no photo database");
    }
    {
        DeliveryTemp temp(OptionList{});
        JETDAO::CDaoDatabase db;
        db.Open(TempPath(L"G_PHOTO.mdb").c_str());
        db.Execute(L"DROP VIEW q_XmlCreate");
        db.Close();
        EXPECT_FALSE(KXPhotoXmlCreate(temp.zedir.c_str(), 26, 8));
        neither("no photo query");
    }
    for (const wchar_t *locked : {L"Photo.xml", L"index_c.xml"}) {
        DeliveryTemp temp(OptionList{});
        stale();
        HANDLE h = CreateFileW(TempPath(locked).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
        ASSERT_NE(h, INVALID_HANDLE_VALUE);
        EXPECT_FALSE(KXPhotoXmlCreate(temp.zedir.c_str(), 26, 8));
        CloseHandle(h);
        const wchar_t *other = wcscmp(locked, L"Photo.xml") ? L"Photo.xml" : L"index_c.xml";
        EXPECT_FALSE(TempFileExists(other)) << "locked " << locked;
        DeleteFileW(TempPath(locked).c_str());
    }
    // Plan flags without a photo document: nothing malformed is written.
    for (auto [planFlag, infoEdition] : {std::pair{0, 0}, {4, 0}, {31, 14}, {76, 0}, {9, 2}, {561, 8}}) {
        DeliveryTemp temp(OptionList{});
        WriteString(TempPath(L"Photo.xml"), "stale");
        EXPECT_FALSE(KXPhotoXmlCreate(temp.zedir.c_str(), planFlag, infoEdition)) << planFlag;
        EXPECT_FALSE(TempFileExists(L"Photo.xml")) << planFlag;
    }
}

TEST(PhotoXmlWriter, SecondRunCarriesTheStoredMediumNumbers)
{
    DeliveryTemp temp(OptionList{{L"othrsData", L"0"}});
    ASSERT_TRUE(KXPhotoXmlCreate(temp.zedir.c_str(), 25, 7));
    JETDAO::CDaoDatabase db;
    db.Open(TempPath(L"G_PHOTO.mdb").c_str());
    db.Execute(L"UPDATE 写真ファイル情報 SET メディア番号 = 2");
    db.Close();
    ASSERT_TRUE(KXPhotoXmlCreate(temp.zedir.c_str(), 25, 7));
    EXPECT_EQ(ElementValues(PhotoText(), L"メディア番号"), (std::vector<std::wstring>{L"3", L"3", L"3"}));
}

TEST(PhotoXmlWriter, DrawingsGoUnderTheirOwnPhotoInIdOrder)
{
    DeliveryTemp temp({});
    {
        // Rows added out of order, ids shared between photos, and a drawing of no photo.
        JETDAO::CDaoDatabase d;
        d.Open(TempPath(L"G_PHOTO.mdb").c_str());
        const wchar_t *insert = L"INSERT INTO 付加情報 (シリアル番号, id, 参考図ファイル名, 参考図タイトル) VALUES (?, ?, ?, ?)";
        d.Execute(insert, JETDAO::dbFailOnError, {L"3", 2, L"C2.JPG", L"c2"});
        d.Execute(insert, JETDAO::dbFailOnError, {L"1", 0, L"A0.JPG", L"a0"});
        d.Execute(insert, JETDAO::dbFailOnError, {JETDAO::CDaoParam(), 1, L"N1.JPG", L"n1"});
        d.Execute(insert, JETDAO::dbFailOnError, {L"3", 1, L"C1.JPG", L"c1"});
        d.Execute(insert, JETDAO::dbFailOnError, {L"", 1, L"E1.JPG", L"e1"});
        d.Close();
    }
    ASSERT_TRUE(KXPhotoXmlCreate(temp.zedir.c_str(), 26, 8));
    const std::wstring text = PhotoText();
    std::vector<std::vector<std::wstring>> perPhoto;
    for (size_t p = text.find(L"<写真情報>"); p != std::wstring::npos;) {
        size_t next = text.find(L"<写真情報>", p + 1);
        perPhoto.push_back(ElementValues(text.substr(p, next == std::wstring::npos ? next : next - p), L"参考図ファイル名"));
        p = next;
    }
    EXPECT_EQ(perPhoto, (std::vector<std::vector<std::wstring>>{
                            {L"A0.JPG", L"D0000001.TIF", L"D0000002.JPG"}, {}, {L"C1.JPG", L"C2.JPG"}}));
    // 3 + 1 + 2 delivered items.
    EXPECT_EQ(ReadOutputInt(L"OPTION", L"uiSerialNo", -1), 6);
}

}  // namespace
}  // namespace photoxml_test
