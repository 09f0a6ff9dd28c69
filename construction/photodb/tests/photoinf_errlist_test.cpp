/*
 * Pins down which error rows the photo check and the drawing check write for a set of flags and a
 * plan number. The flags go to AddPhotoCheckErrors or AddDrawingCheckErrors on a recordset of a
 * newly made database; a second recordset then reads the rows back for comparison as text. The
 * table is emptied after each reading, so the cases of one test share the database without seeing
 * each other's rows.
 */
#include "construction/photodb/errlist_rows.h"
#include "photoinf_fixture.h"
#include <vector>

namespace {

struct ErrorRow {
    std::wstring photo, detail, album, path, shown, bksNo, bksName;
};

// Null and non-text values become an empty string, so an empty field in ErrorRow does not tell
// whether the column was null.
std::wstring Text(const JETDAO::CDaoVariant &v) { return v.vt == VT_BSTR && v.bstrVal ? v.bstrVal : L""; }

struct ErrorList : InfFolder {
    std::wstring db = dir / L"G_PHOTO.mdb";
    void SetUp() override
    {
        JETDAO::CDaoDatabase d;
        d.Create(db.c_str());
        d.Execute(L"create table エラーリスト (写真ファイル日本語名 text, 詳細 text, ALBUMNAME text, ALBUMPATH text, "
                  L"表示 text, BKSNO text, BKSNAME text)");
    }
    // Runs `add` on a recordset as the build opens it and returns the rows it wrote.
    template <class Add> std::vector<ErrorRow> Rows(Add add, int *result = nullptr)
    {
        JETDAO::CDaoDatabase d;
        d.Open(db.c_str(), FALSE, FALSE, L"");
        {
            // The inner block ends the writer's recordset before the table is read, so the rows
            // below come from a new query and not from the recordset that added them.
            JETDAO::CDaoRecordset rs(&d);
            rs.Open(JETDAO::dbOpenDynaset, L"select * from エラーリスト", JETDAO::dbConsistent);
            int r = add(&rs);
            if (result) *result = r;
        }
        std::vector<ErrorRow> rows;
        JETDAO::CDaoRecordset rs(&d);
        rs.Open(JETDAO::dbOpenDynaset, L"select * from エラーリスト", JETDAO::dbReadOnly);
        for (; !rs.IsEOF(); rs.MoveNext())
            rows.push_back({Text(rs.GetFieldValue(L"写真ファイル日本語名")), Text(rs.GetFieldValue(L"詳細")),
                            Text(rs.GetFieldValue(L"ALBUMNAME")), Text(rs.GetFieldValue(L"ALBUMPATH")),
                            Text(rs.GetFieldValue(L"表示")), Text(rs.GetFieldValue(L"BKSNO")),
                            Text(rs.GetFieldValue(L"BKSNAME"))});
        // SetUp runs once per test, not once per case: without this the second case would also
        // read the first one's rows.
        d.Execute(L"delete from エラーリスト");
        return rows;
    }
    std::vector<std::wstring> PhotoDetails(uint32_t flags, int plan, const wchar_t *photo = L"P0001.JPG")
    {
        std::vector<std::wstring> out;
        // The select has no order by, so the expected lists count on the rows coming back in the
        // order they were written.
        for (const ErrorRow &r : Rows([&](JETDAO::CDaoRecordset *rs) {
                 return AddPhotoCheckErrors(flags, rs, photo, L"アルバム", L"C:\\data\\1", plan, L"[0001]本棚");
             }))
            out.push_back(r.detail);
        return out;
    }
    // With `content`, the drawing's file holds those bytes and the rows are given its path.
    std::vector<std::wstring> DrawingDetails(uint32_t flags, int plan, const wchar_t *drawing,
                                             const std::string *content = nullptr)
    {
        // Without content the function gets a null path, not an empty one, and has only the
        // drawing's name to go by.
        std::wstring file;
        if (content) {
            file = dir / drawing;
            WriteBytes(file, *content);
        }
        std::vector<std::wstring> out;
        for (const ErrorRow &r : Rows([&](JETDAO::CDaoRecordset *rs) {
                 return AddDrawingCheckErrors(flags, rs, L"P0001.JPG", L"アルバム", L"C:\\data\\1", plan, drawing,
                                              L"[0001]本棚", content ? file.c_str() : nullptr);
             }))
            out.push_back(r.detail);
        return out;
    }
};

const std::wstring m201 = L"Exif情報がバージョン２．１未満です。", m202 = L"編集・加工されている可能性があります。",
                   m203 = L"JPEGファイルのExif情報が存在しません。", m204 = L"画像形式がJPEGではありません。",
                   m205 = L"写真画像ファイルサイズが５００KBを超えています。",
                   m206 = L"参考図（TIFF(G4)形式）の解像度が、150～200dpiではありません。",
                   m208 = L"編集・加工されています。", m209 = L"有効画素数が80万画素以上ありません。",
                   m210 = L"写真画素数が、1024-1280×768-1024pixelではありません。",
                   m211 = L"参考図（JPEG形式）のファイルサイズが、５００KBを越えています。",
                   m212 = L"参考図（TIFF(G4)形式）のファイルサイズが、１MBを越えています。", m213 = L"GPS情報がありません。";

using V = std::vector<std::wstring>;

} // namespace

TEST_F(ErrorList, RowColumns)
{
    int r = 0;
    auto rows = Rows([](JETDAO::CDaoRecordset *rs) {
        return AddPhotoCheckErrors(PIC_NOT_STANDARD_FORMAT, rs, L"写真.BMP", L"第1アルバム", L"C:\\d\\1", 1,
                                   L"[0012]とても長い本棚の名前です");
    }, &r);
    EXPECT_EQ(r, 1);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].photo, L"写真.BMP");
    EXPECT_EQ(rows[0].detail, m204);
    EXPECT_EQ(rows[0].album, L"第1アルバム");
    EXPECT_EQ(rows[0].path, L"C:\\d\\1");
    EXPECT_EQ(rows[0].shown, L"0");
    // The shelf text is split behind the closing bracket: the number keeps its brackets, and the
    // rest becomes the name.
    EXPECT_EQ(rows[0].bksNo, L"[0012]");
    EXPECT_EQ(rows[0].bksName, L"とても長い本棚の名前です");
    // With no flag set no row is written and the result is 0, against 1 for the single row above.
    rows = Rows([](JETDAO::CDaoRecordset *rs) { return AddPhotoCheckErrors(0, rs, L"P", L"A", L"F", 1, L"[0001]x"); }, &r);
    EXPECT_EQ(r, 0);
    EXPECT_TRUE(rows.empty());
    rows = Rows([](JETDAO::CDaoRecordset *rs) { return AddDrawingCheckErrors(0, rs, L"P", L"A", L"F", 8, L"D.JPG", L"x"); }, &r);
    EXPECT_EQ(r, 0);
}

TEST_F(ErrorList, PhotoRowsByPlanFlag)
{
    // The plan decides whether a flag gives a row and with which text. Flag 0x002 gives m209 under
    // plan 4, m210 under plan 8 and nothing under plan 1. Flag 0x010 gives m203 for P.jpeg but not
    // for P.png under plan 1, while plans 28 and 31 report the png too. Under plan 1, 0x080
    // together with 0x100 gives only 未編集, and 0x100 alone gives m208.
    struct Case {
        uint32_t flags;
        int plan;
        const wchar_t *photo;
        V details;
    } cases[] = {
        {0x001 | 0x002, 4, L"P.JPG", {m204, m209}},
        {0x001 | 0x002, 8, L"P.JPG", {m204, m210}},
        {0x001 | 0x002, 1, L"P.JPG", {m204}},
        {0x010, 1, L"P.png", {}},
        {0x010, 1, L"P.jpeg", {m203}},
        {0x010, 31, L"P.png", {m203}},
        {0x010, 28, L"P.png", {m203}},
        {0x080 | 0x100, 1, L"P.JPG", {L"未編集"}},
        {0x100, 1, L"P.JPG", {m208}},
        {0x400, 1, L"P.JPG", {}},
        {0x400, 802, L"P.JPG", {m213}},
        {0x7FF, 90, L"P.JPG", {m204, m205, m210, m203, m201, L"未編集", m202, m213}},
        {0x7FF, 3, L"P.JPG", {m204, m203, L"未編集", m202}},
        {0x7FF, 9, L"P.JPG", {}},
        {0x004, 581, L"P.JPG", {m202}},
    };
    // The order of the rows is compared too, and it is not the order of the bits: with 0x7FF under
    // plan 90, m202, which 0x004 gives, comes after m203 and 未編集.
    for (const Case &c : cases) EXPECT_EQ(PhotoDetails(c.flags, c.plan, c.photo), c.details) << c.flags << " " << c.plan;
}

TEST_F(ErrorList, DrawingRowsByPlanFlag)
{
    const std::wstring format = L"参考図ファイル（D.bmp）の画像形式がJPEGまたはTIFFではありません";
    // What the file holds decides over its name; without a file the name decides.
    const std::string jpegBytes = "\xFF\xD8\xFF\xE0 JPEG", tiffBytes("II*\0\x08\0\0\0", 8), bitmapBytes = "BM bitmap";
    // Pointers let a case tell "no file" (nullptr) from a file with content. The TIFF header
    // contains zero bytes, so its string is built with an explicit length of 8; a plain literal
    // would end after "II*".
    const std::string *jpeg = &jpegBytes, *tiff = &tiffBytes, *bitmap = &bitmapBytes;
    // Flag 0x008 gives m211 for a JPEG and m212 for a TIFF, and 0x040 gives m206 for a TIFF only.
    // So 0x048 on D.bmp with TIFF bytes under plan 90 gives two rows, on D.JPG under plan 8 one,
    // and on D.tif under plan 1 none.
    struct Case {
        uint32_t flags;
        int plan;
        const wchar_t *drawing;
        const std::string *content;
        V details;
    } cases[] = {
        {0x001, 1, L"D.bmp", nullptr, {format}},
        {0x008 | 0x040, 1, L"D.tif", nullptr, {}},
        {0x001 | 0x008 | 0x040, 90, L"D.tif", nullptr,
         {L"参考図ファイル（D.tif）の画像形式がJPEGまたはTIFFではありません", m212, m206}},
        {0x008 | 0x040, 8, L"D.JPG", nullptr, {m211}},
        {0x040, 801, L"D.TIFF", nullptr, {m206}},
        {0x008, 90, L"D.bmp", jpeg, {m211}},
        {0x008, 90, L"D.tif", jpeg, {m211}},
        {0x008 | 0x040, 90, L"D.bmp", tiff, {m212, m206}},
        {0x008, 8, L"D.JPG", tiff, {m212}},
        // Neither JPEG nor TIFF, by content or name: no size row without a message to give.
        {0x008 | 0x040, 90, L"D.bmp", bitmap, {}},
        {0x001 | 0x008, 90, L"D.bmp", nullptr, {format}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(DrawingDetails(c.flags, c.plan, c.drawing, c.content), c.details)
            << c.flags << " " << c.plan << " " << c.drawing << (c.content ? " with content" : "");
    // These plans have no drawing rows even with all the flags set. The photo check still gives a
    // row for each of them, which shows that the plan number itself is not what keeps the list
    // empty.
    for (int plan : {16, 17, 19, 25, 26, 27, 30, 80, 81, 511, 521, 531, 561, 571, 581, 4, 28, 31}) {
        EXPECT_TRUE(DrawingDetails(0x7FF, plan, L"D.bmp").empty()) << plan;
        EXPECT_FALSE(PhotoDetails(0x001, plan).empty()) << plan;
    }
}
