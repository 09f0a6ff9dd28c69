// The index documents of the other deliverables, as text, against golden text.
#include "construction/delivery_out/others/others_internal.h"
#include "construction/delivery_out/others/tests/others_fixture.h"

using namespace others_test;
using namespace others_out;

namespace {

// Joins the lines with CRLF, the line break of the documents. The golden text of the edition 03
// drawings has no break after its last line, while the other complete documents in these tests end
// with one.
std::wstring Lines(std::initializer_list<const wchar_t *> lines, bool endWithBreak = true)
{
    std::wstring s;
    for (const wchar_t *l : lines) s += std::wstring(l) + L"\r\n";
    // The check for an empty text is needed because size() - 2 is unsigned and would wrap around
    // to a huge position.
    if (!endWithBreak && !s.empty()) s.erase(s.size() - 2);
    return s;
}

struct OtherDocuments : OthersFixture {
    // Builds the text straight from the open test database without copying anything, so the
    // InPutFile paths in these tests need not exist. The plan flag selects the edition: 21 and 73
    // give version 03, 25 and 81 give version 04.
    std::wstring Build(int phase, int planFlag, bool sheet)
    {
        // The result of the lookup is dereferenced unchecked, so phase must be one that has a
        // kind. The tests use 1 for drawings, 2 for meeting records, 3 for plans, 4 for completion
        // drawings and 5 for other documents.
        return BuildOtherDocument(cals.db, *OtherKindOfPhase(phase), planFlag, sheet);
    }
};

TEST_F(OtherDocuments, DrawingsOfTheVersion03Edition)
{
    cals.Add(L"DRAWINGS", {{L"ID", 1}, {L"適用要領基準", L"A-old"}});
    cals.Add(L"DRAWINGS", {{L"ID", 2}, {L"適用要領基準", L""}});
    cals.Add(L"DRAWINGS", {{L"ID", 3}, {L"適用要領基準", L"B&new"}});  // the last row with a standard counts
    // Work type numbers in the common part are cut to three characters, so "1234" becomes 123. The
    // empty one is skipped, and "20" stays as it is without a leading zero.
    cals.Add(L"DRAWINGS10", {{L"ID", 1}, {L"対象工種-数値", L"1234"}});
    cals.Add(L"DRAWINGS10", {{L"ID", 2}, {L"対象工種-数値", L""}});
    cals.Add(L"DRAWINGS10", {{L"ID", 3}, {L"対象工種-数値", L"20"}});
    // An added work type appears twice in the document: 301 closes the plain list of numbers and
    // then gets a group of its own with its description. Number 302 has no description and appears
    // in neither place.
    cals.Add(L"DRAWINGS11", {{L"追加対象工種-数値", L"301"}, {L"追加対象工種-概要", L"護岸<特殊>"}});
    cals.Add(L"DRAWINGS11", {{L"追加対象工種-数値", L"302"}, {L"追加対象工種-概要", L""}});
    // Within a drawing the numbers are padded, unlike in the common part: work type "5" becomes
    // 005 and the geodetic system "1" becomes 01. The SXF version and the raster count are stored
    // too, but the edition 03 text has no elements for them.
    cals.Add(L"DRAWINGS20", {{L"ID", 1}, {L"図面名", L"一般図"}, {L"図面ファイル名", L"D0GN001Z.P21"},
                             {L"作成者名", L"設計 太郎"}, {L"図面ファイル作成ソフトウェア名", L"CAD&X"},
                             {L"縮尺", L"1:100"}, {L"図面番号", L"1"}, {L"対象工種-数値", L"5"}, {L"測地系", L"1"},
                             {L"SXFバージョン", L"3"}, {L"ラスタファイル数", 0}, {L"InPutFile", L"C:\\d\\1.p21"}});
    // A drawing without its own file is not listed.
    cals.Add(L"DRAWINGS20", {{L"ID", 2}, {L"図面名", L"未登録"}, {L"InPutFile", L""}, {L"InPutFile2", L"C:\\d\\2.saf"}});
    // Layers name their drawing by its file name, whereas the reference points and spare items
    // below use the drawing's ID. The second layer has no description and is left out.
    cals.Add(L"DRAWINGS21", {{L"ID", 1}, {L"ParentsID", L"D0GN001Z.P21"}, {L"新規レイヤ-略語", L"L1"}, {L"新規レイヤ-概要", L"layer"}});
    cals.Add(L"DRAWINGS21", {{L"ID", 2}, {L"ParentsID", L"D0GN001Z.P21"}, {L"新規レイヤ-略語", L"L2"}, {L"新規レイヤ-概要", L""}});
    cals.Add(L"DRAWINGS22", {{L"ID", 1}, {L"ParentsID", 1}, {L"基準点情報緯度", L"35.1"}, {L"基準点情報経度", L"139.2"}});
    // This point belongs to drawing 2, which is not listed, so its coordinates must not turn up
    // under drawing 1.
    cals.Add(L"DRAWINGS22", {{L"ID", 2}, {L"ParentsID", 2}, {L"基準点情報緯度", L"1"}, {L"基準点情報経度", L"2"}});
    cals.Add(L"DRAWINGS30", {{L"ID", 1}, {L"ParentsID", 1}, {L"予備", L"予備1"}});
    // An empty spare item gives no element at all, not an empty one.
    cals.Add(L"DRAWINGS30", {{L"ID", 2}, {L"ParentsID", 1}, {L"予備", L""}});

    // Values are escaped as XML text: "B&new" turns into B&amp;new, and the angle brackets of the
    // added work type into &lt; and &gt;.
    const std::wstring expected = Lines(
        {L"<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>", L"<!DOCTYPE drawingdata SYSTEM \"DRAW03.DTD\">",
         L"<drawingdata DTD_version=\"03\">", L"<共通情報>", L"<適用要領基準>B&amp;new</適用要領基準>",
         L"<対象工種-数値>123</対象工種-数値>", L"<対象工種-数値>20</対象工種-数値>", L"<対象工種-数値>301</対象工種-数値>",
         L"<追加工種>", L"<追加対象工種-数値>301</追加対象工種-数値>", L"<追加対象工種-概要>護岸&lt;特殊&gt;</追加対象工種-概要>",
         L"</追加工種>", L"</共通情報>", L"<図面情報>", L"<図面名>一般図</図面名>", L"<図面ファイル名>D0GN001Z.P21</図面ファイル名>",
         L"<作成者名>設計 太郎</作成者名>", L"<図面ファイル作成ソフトウェア名>CAD&amp;X</図面ファイル作成ソフトウェア名>",
         L"<縮尺>1:100</縮尺>", L"<図面番号>1</図面番号>", L"<対象工種-数値>005</対象工種-数値>", L"<基準点情報>",
         L"<測地系>01</測地系>", L"<緯度経度>", L"<基準点情報緯度>35.1</基準点情報緯度>", L"<基準点情報経度>139.2</基準点情報経度>",
         L"</緯度経度>", L"</基準点情報>", L"<その他>", L"<新規レイヤ>", L"<新規レイヤ-略語>L1</新規レイヤ-略語>",
         L"<新規レイヤ-概要>layer</新規レイヤ-概要>", L"</新規レイヤ>", L"<予備>予備1</予備>", L"</その他>", L"</図面情報>",
         L"</drawingdata>"},
        false);
    EXPECT_EQ(Build(1, 21, false), expected);
}

TEST_F(OtherDocuments, CompletionDrawingsOfTheVersion04EditionCarrySxfSafAndRasters)
{
    cals.Add(L"DRAWINGF", {{L"適用要領基準", L"完成図"}, {L"ID", 1}});
    // The first drawing shows the short values: work type "12" becomes 012, SXF version "3"
    // becomes 03, and the empty SAF name is written as 0. A description alone is enough for the
    // added drawing type group. Author, software, scale and drawing number are not stored here and
    // still appear as empty elements.
    cals.Add(L"DRAWINGF20", {{L"ID", 7}, {L"図面名", L"平面図"}, {L"図面ファイル名", L"C0PL001Z.SFC"}, {L"対象工種-数値", L"12"},
                             {L"追加図面種類-概要", L"概要のみ"}, {L"測地系", L"01"}, {L"SXFバージョン", L"3"},
                             {L"SAFファイル名", L""}, {L"ラスタファイル数", 0}, {L"InPutFile", L"C:\\d\\7.sfc"},
                             {L"発注者説明文", L"発注"}});
    // Two-character values such as "31" and "12" stay unchanged, while the SAF name "1" is padded
    // to 01 just like a number. This drawing has no explanation and no spare item, so its closing
    // group is missing altogether.
    cals.Add(L"DRAWINGF20", {{L"ID", 8}, {L"図面名", L"断面図"}, {L"図面ファイル名", L"C0CS001Z.SFC"}, {L"対象工種-数値", L"123"},
                             {L"測地系", L"12"}, {L"SXFバージョン", L"31"}, {L"SAFファイル名", L"1"}, {L"ラスタファイル数", 2},
                             {L"InPutFile", L"C:\\d\\8.sfc"}});
    // A raster count of 0 lists no names even when rasters are stored.
    cals.Add(L"DRAWINGF24", {{L"ID", 1}, {L"ParentsID", 7}, {L"ラスタファイル名", L"R7.TIF"}});
    // A raster name of a single character is padded as well and comes out as 01, while R8B.TIF is
    // kept.
    cals.Add(L"DRAWINGF24", {{L"ID", 2}, {L"ParentsID", 8}, {L"ラスタファイル名", L"1"}});
    cals.Add(L"DRAWINGF24", {{L"ID", 3}, {L"ParentsID", 8}, {L"ラスタファイル名", L"R8B.TIF"}});
    // The zone number "9" is not padded, and the coordinates keep their sign and decimals as
    // stored. The first drawing has no such row, so its reference point group holds the geodetic
    // system alone.
    cals.Add(L"DRAWINGF23", {{L"ID", 1}, {L"ParentsID", 8}, {L"基準点情報平面直角座標系番号", L"9"},
                             {L"基準点情報平面直角座標X座標", L"-100.5"}, {L"基準点情報平面直角座標Y座標", L"200.25"}});

    const std::wstring expected = Lines({
        L"<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>", L"<!DOCTYPE drawingdata SYSTEM \"DRAW04.DTD\">",
        L"<?xml-stylesheet type=\"text/xsl\" href=\"DRAW04.XSL\"?>", L"<drawingdata DTD_version=\"04\">", L"<共通情報>",
        L"<適用要領基準>完成図</適用要領基準>", L"</共通情報>",
        L"<図面情報>", L"<図面名>平面図</図面名>", L"<図面ファイル名>C0PL001Z.SFC</図面ファイル名>", L"<作成者名></作成者名>",
        L"<図面ファイル作成ソフトウェア名></図面ファイル作成ソフトウェア名>", L"<縮尺></縮尺>", L"<図面番号></図面番号>",
        L"<対象工種-数値>012</対象工種-数値>", L"<SXFのバージョン>03</SXFのバージョン>", L"<SAFファイル名>0</SAFファイル名>",
        L"<ラスタファイル>", L"<ラスタファイル数>0</ラスタファイル数>", L"</ラスタファイル>", L"<追加図面種類>",
        L"<追加図面種類-概要>概要のみ</追加図面種類-概要>", L"</追加図面種類>", L"<基準点情報>", L"<測地系>01</測地系>",
        L"</基準点情報>", L"<その他>", L"<発注者説明文>発注</発注者説明文>", L"</その他>", L"</図面情報>",
        L"<図面情報>", L"<図面名>断面図</図面名>", L"<図面ファイル名>C0CS001Z.SFC</図面ファイル名>", L"<作成者名></作成者名>",
        L"<図面ファイル作成ソフトウェア名></図面ファイル作成ソフトウェア名>", L"<縮尺></縮尺>", L"<図面番号></図面番号>",
        L"<対象工種-数値>123</対象工種-数値>", L"<SXFのバージョン>31</SXFのバージョン>", L"<SAFファイル名>01</SAFファイル名>",
        L"<ラスタファイル>", L"<ラスタファイル数>2</ラスタファイル数>", L"<ラスタファイル名>01</ラスタファイル名>",
        L"<ラスタファイル名>R8B.TIF</ラスタファイル名>", L"</ラスタファイル>", L"<基準点情報>", L"<測地系>12</測地系>",
        L"<平面直角座標>", L"<基準点情報平面直角座標系番号>9</基準点情報平面直角座標系番号>",
        L"<基準点情報平面直角座標X座標>-100.5</基準点情報平面直角座標X座標>",
        L"<基準点情報平面直角座標Y座標>200.25</基準点情報平面直角座標Y座標>", L"</平面直角座標>", L"</基準点情報>",
        L"</図面情報>", L"</drawingdata>"});
    EXPECT_EQ(Build(4, 25, true), expected);
}

TEST_F(OtherDocuments, DrawingsWithoutAStandardGiveAnEmptyDocument)
{
    cals.Add(L"DRAWINGS", {{L"ID", 1}, {L"適用要領基準", L""}});
    // A drawing with a file is present, so the empty result comes from the missing standard alone.
    // Not even the XML head is written, although the stylesheet switch is on.
    cals.Add(L"DRAWINGS20", {{L"ID", 1}, {L"図面名", L"x"}, {L"InPutFile", L"C:\\d\\1.p21"}});
    EXPECT_EQ(Build(1, 21, true), L"");
    EXPECT_EQ(OtherDocumentBytes(L""), 1u);  // the terminating zero alone
}

TEST_F(OtherDocuments, MeetingRecordsWithRelatedItemsDatesAndSpareItems)
{
    // The photo database of the delivery names the album's photo for a "02" item.
    const std::wstring photoDb = TempFilePath(L"G_PHOTO.mdb");
    // Starting without the file keeps photos of an earlier run from changing the serial number
    // that is found.
    DeleteFileW(photoDb.c_str());
    {
        // The inner block ends the life of this database object before the document is built, so
        // the photo file is no longer held open by the test.
        JETDAO::CDaoDatabase p;
        p.Create(photoDb.c_str());
        p.Execute(L"CREATE TABLE 写真ファイル情報 (シリアル番号 VARCHAR(7), 写真ファイル日本語名 VARCHAR(255), ALBUMNAME VARCHAR(255))");
        // Three photos share one file name. The album title rules out number 3, and of the two
        // left in the right album the first one, 0000012, is taken. The document writes it as 12,
        // without the leading zeros.
        p.Execute(L"INSERT INTO 写真ファイル情報 VALUES ('0000003', '杭打ち.jpg', '別アルバム')");
        p.Execute(L"INSERT INTO 写真ファイル情報 VALUES ('0000012', '杭打ち.jpg', '基礎工')");
        p.Execute(L"INSERT INTO 写真ファイル情報 VALUES ('0000013', '杭打ち.jpg', '基礎工')");
        p.Close();
    }
    // A date that does not exist, such as 30 February 2023, gives an empty element, as does an
    // empty date. "2024/2/29" is valid because 2024 is a leap year, and it is rewritten as
    // 2024-02-29.
    cals.Add(L"MEET1", {{L"ID", 1}, {L"シリアル番号", L"1"}, {L"上位打合せ簿シリアル番号", L"3"}, {L"打合せ簿種類", L"協議"},
                        {L"打合せ簿名称", L"A&B協議"}, {L"管理区分", L"1"}, {L"作成者", L"受注者"}, {L"提出先", L"発注者"},
                        {L"発行日付", L""}, {L"受理日付", L"2023/02/30"}, {L"完了日付", L"2024/2/29"},
                        {L"請負者説明文", L"説明"}});
    cals.Add(L"MEET1", {{L"ID", 2}, {L"シリアル番号", L""}});  // no serial number: not listed
    // Serial numbers of related records become attributes, and only where they are filled in: this
    // record gets both, the first one just the upper. Of the dates, one is already in the target
    // form, the next loses its time of day, and "x" gives an empty element.
    cals.Add(L"MEET1", {{L"ID", 3}, {L"シリアル番号", L"2"}, {L"上位打合せ簿シリアル番号", L"1"}, {L"下位打合せ簿シリアル番号", L"5"},
                        {L"発行日付", L"2024-04-01"}, {L"受理日付", L"2024/04/02 10:00:00"}, {L"完了日付", L"x"}});
    // The photo is registered before the drawing; the document lists the drawing first.
    cals.Add(L"MEET2", {{L"ID", 1}, {L"ParentsID", L"1"}, {L"関連資料種類", L"02"}, {L"関連資料", L"杭打ち.jpg"}, {L"AlbumTitle", L"基礎工"}});
    cals.Add(L"MEET2", {{L"ID", 2}, {L"ParentsID", L"1"}, {L"関連資料種類", L"01"}, {L"関連資料", L"D0GN001Z.P21"}});
    // No photo of this name is stored, so the item is dropped without an entry. The next item has
    // the type "03", for which the document has no element either.
    cals.Add(L"MEET2", {{L"ID", 3}, {L"ParentsID", L"1"}, {L"関連資料種類", L"02"}, {L"関連資料", L"ない.jpg"}, {L"AlbumTitle", L"基礎工"}});
    cals.Add(L"MEET2", {{L"ID", 4}, {L"ParentsID", L"1"}, {L"関連資料種類", L"03"}, {L"関連資料", L"other"}});
    cals.Add(L"MEET3", {{L"ID", 1}, {L"ParentsID", L"1"}, {L"打合せ簿オリジナルファイル名", L"MEET0001.DOC"},
                        {L"打合せ簿オリジナルファイル作成ソフトバージョン情報", L"Writer 1"}, {L"オリジナルファイル内容", L"協議書"}});
    cals.Add(L"MEET4", {{L"ID", 1}, {L"ParentsID", 7}, {L"予備", L"予備<7>"}});   // serial number 1 plus 6
    // The number 1 looks like the first record's serial number, but spare items are found by the
    // shifted number. This row therefore belongs to neither of the two records and must not
    // appear.
    cals.Add(L"MEET4", {{L"ID", 2}, {L"ParentsID", 1}, {L"予備", L"別の記録"}});

    // The record without a serial number leaves no trace. The second listed record has no related
    // items, files or explanations, so those groups are missing, while its plain fields appear as
    // empty elements.
    const std::wstring expected = Lines({
        L"<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>", L"<!DOCTYPE meetdata SYSTEM \"MEET04.DTD\">",
        L"<?xml-stylesheet type=\"text/xsl\" href=\"MEET_04.XSL\"?>", L"<meetdata DTD_version=\"04\">",
        L"<打合せ簿情報>", L"<シリアル番号 上位打合せ簿シリアル番号=\"3\">1</シリアル番号>", L"<打合せ簿種類>協議</打合せ簿種類>",
        L"<打合せ簿名称>A&amp;B協議</打合せ簿名称>", L"<管理区分>1</管理区分>", L"<関連資料>",
        L"<図面ファイル名>D0GN001Z.P21</図面ファイル名>", L"<シリアル番号>12</シリアル番号>", L"</関連資料>",
        L"<作成者>受注者</作成者>", L"<提出先>発注者</提出先>", L"<発行日付></発行日付>", L"<受理日付></受理日付>",
        L"<完了日付>2024-02-29</完了日付>", L"<オリジナルファイル情報>",
        L"<打合せ簿オリジナルファイル名>MEET0001.DOC</打合せ簿オリジナルファイル名>",
        L"<打合せ簿オリジナルファイル作成ソフトバージョン情報>Writer 1</打合せ簿オリジナルファイル作成ソフトバージョン情報>",
        L"<オリジナルファイル内容>協議書</オリジナルファイル内容>", L"</オリジナルファイル情報>", L"<その他>",
        L"<請負者説明文>説明</請負者説明文>", L"<予備>予備&lt;7&gt;</予備>", L"</その他>", L"</打合せ簿情報>",
        L"<打合せ簿情報>", L"<シリアル番号 上位打合せ簿シリアル番号=\"1\" 下位打合せ簿シリアル番号=\"5\">2</シリアル番号>",
        L"<打合せ簿種類></打合せ簿種類>", L"<打合せ簿名称></打合せ簿名称>", L"<管理区分></管理区分>", L"<作成者></作成者>",
        L"<提出先></提出先>", L"<発行日付>2024-04-01</発行日付>", L"<受理日付>2024-04-02</受理日付>", L"<完了日付></完了日付>",
        L"</打合せ簿情報>", L"</meetdata>"});
    EXPECT_EQ(Build(2, 81, true), expected);
    // EXPECT_EQ lets the test go on after a mismatch, so the photo database is removed in that
    // case too.
    DeleteFileW(photoDb.c_str());
}

TEST_F(OtherDocuments, ConstructionPlans)
{
    // The ID 4 and the serial number 1 differ on purpose of the check: files and spare items of a
    // plan refer to its ID, without the shift that the spare items of meeting records have.
    cals.Add(L"PLAN1", {{L"ID", 4}, {L"シリアル番号", L"1"}, {L"施工計画書名称", L"施工計画書"}, {L"発注者説明文", L"確認"}});
    cals.Add(L"PLAN2", {{L"ID", 1}, {L"ParentsID", 4}, {L"施工計画書オリジナルファイル名", L"PLAN0001.DOC"},
                        {L"施工計画書オリジナルファイル日本語名", L"計画書.doc"},
                        {L"施工計画書オリジナルファイル作成ソフトバージョン情報", L"Writer"},
                        {L"オリジナルファイル内容", L"本文"}, {L"InPutFile", L"C:\\p\\1.doc"}});
    // A plan file without a registered source is not listed, just as with drawings. Meeting files
    // and the files of other documents appear in these tests without any source set.
    cals.Add(L"PLAN2", {{L"ID", 2}, {L"ParentsID", 4}, {L"施工計画書オリジナルファイル名", L"NOFILE.DOC"}, {L"InPutFile", L""}});
    cals.Add(L"PLAN3", {{L"ID", 1}, {L"ParentsID", 4}, {L"予備", L"r"}});
    const std::wstring expected = Lines({
        L"<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>", L"<!DOCTYPE plandata SYSTEM \"PLAN03.DTD\">",
        L"<plandata DTD_version=\"03\">", L"<施工計画書情報>", L"<シリアル番号>1</シリアル番号>",
        L"<施工計画書名称>施工計画書</施工計画書名称>", L"<オリジナルファイル情報>",
        L"<施工計画書オリジナルファイル名>PLAN0001.DOC</施工計画書オリジナルファイル名>",
        L"<施工計画書オリジナルファイル日本語名>計画書.doc</施工計画書オリジナルファイル日本語名>",
        L"<施工計画書オリジナルファイル作成ソフトバージョン情報>Writer</施工計画書オリジナルファイル作成ソフトバージョン情報>",
        L"<オリジナルファイル内容>本文</オリジナルファイル内容>", L"</オリジナルファイル情報>", L"<その他>",
        L"<発注者説明文>確認</発注者説明文>", L"<予備>r</予備>", L"</その他>", L"</施工計画書情報>", L"</plandata>"});
    EXPECT_EQ(Build(3, 73, false), expected);
}

struct OthrsCase {
    int planFlag;
    const wchar_t *dtdLine;
    const wchar_t *rootLine;
    bool sparePerFile;  // 21 and 73: spare items under each file; 25 and 81: under the document
};

TEST_F(OtherDocuments, OtherDocumentsListTheFilesBetweenTheirDocumentIds)
{
    cals.Add(L"OTHRS1", {{L"ID", 1}, {L"その他サブフォルダ名", L"ORG001"}, {L"その他サブフォルダ日本語名", L"品質"}});
    cals.Add(L"OTHRS2", {{L"ID", 10}, {L"ParentsID", 1}, {L"資料名", L"試験成績"}, {L"請負者説明文", L"c"}});
    cals.Add(L"OTHRS2", {{L"ID", 20}, {L"ParentsID", 1}, {L"資料名", L"出来形"}});
    // All three files have the same parent, the sub-folder, so only the order of the IDs tells
    // which document they belong to. Files 11 and 12 lie between the documents 10 and 20 and go to
    // the first; 21 comes after 20 and goes to the second.
    for (int id : {11, 12, 21})
        cals.Add(L"OTHRS3", {{L"ID", id}, {L"ParentsID", 1}, {L"シリアル番号", std::to_wstring(id).c_str()},
                             {L"オリジナルファイル名", (L"F" + std::to_wstring(id) + L".PDF").c_str()},
                             {L"オリジナルファイル作成ソフトバージョン情報", L"v"}, {L"オリジナルファイル内容", L"c"}});
    // The parent of a spare item is the ID of a file, here 12, and not that of a document, even in
    // the edition that writes it under the document.
    cals.Add(L"OTHRS4", {{L"ID", 1}, {L"ParentsID", 12}, {L"予備", L"spare12"}});

    // Builds the expected block of one file. The ID serves as serial number and is part of the
    // file name, so a file listed under the wrong document shows up in the comparison.
    auto fileBlock = [](int id, bool spare) {
        std::wstring s = Lines({L"<オリジナルファイル情報>"});
        s += L"<シリアル番号>" + std::to_wstring(id) + L"</シリアル番号>\r\n";
        s += L"<オリジナルファイル名>F" + std::to_wstring(id) + L".PDF</オリジナルファイル名>\r\n";
        s += Lines({L"<オリジナルファイル作成ソフトバージョン情報>v</オリジナルファイル作成ソフトバージョン情報>",
                    L"<オリジナルファイル内容>c</オリジナルファイル内容>"});
        if (spare) s += L"<予備>spare12</予備>\r\n";
        return s + L"</オリジナルファイル情報>\r\n";
    };
    for (const OthrsCase &c : {OthrsCase{21, L"<!DOCTYPE othrsdata SYSTEM \"OTHRS03.DTD\">", L"<othrsdata DTD_version=\"03\">", true},
                               OthrsCase{25, L"<!DOCTYPE othrsdata SYSTEM \"OTHRS04.DTD\">", L"<othrsdata DTD_version=\"04\">", false}}) {
        std::wstring expected = Lines({L"<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>", c.dtdLine, c.rootLine,
                                       L"<サブフォルダ情報>", L"<その他サブフォルダ名>ORG001</その他サブフォルダ名>",
                                       L"<その他サブフォルダ日本語名>品質</その他サブフォルダ日本語名>", L"<その他資料情報>",
                                       L"<資料名>試験成績</資料名>"});
        // File 11 has no spare item in either edition. File 12 carries it only in edition 03; in
        // edition 04 it moves to the group after the files.
        expected += fileBlock(11, false) + fileBlock(12, c.sparePerFile);
        expected += Lines({L"<その他>", L"<請負者説明文>c</請負者説明文>"});
        if (!c.sparePerFile) expected += L"<予備>spare12</予備>\r\n";  // the last file of the document
        // The second document has neither an explanation nor a spare item, so it is expected
        // without the closing group.
        expected += Lines({L"</その他>", L"</その他資料情報>", L"<その他資料情報>", L"<資料名>出来形</資料名>"});
        expected += fileBlock(21, false);
        expected += Lines({L"</その他資料情報>", L"</サブフォルダ情報>", L"</othrsdata>"});
        EXPECT_EQ(Build(5, c.planFlag, false), expected) << c.planFlag;
    }
}

struct HeadCase {
    int phase, planFlag;
    bool sheet;
    const wchar_t *head;  // the lines before the first group
};

TEST_F(OtherDocuments, HeadsByEditionAndStylesheetSwitch)
{
    // Both drawing kinds need a standard here, or they would give no text and so no head. The
    // other kinds get their head even though their tables are empty.
    cals.Add(L"DRAWINGS", {{L"ID", 1}, {L"適用要領基準", L"s"}});
    cals.Add(L"DRAWINGF", {{L"適用要領基準", L"s"}, {L"ID", 1}});
    // The cases pin down the stylesheet names. Drawings use the plain name, as in DRAW03.XSL for
    // 73 and DRAW04.XSL for 81. For the other kinds 21, 73 and 81 put an underscore before the
    // edition, as in MEET_03.XSL, while 25 does not, as in MEET04.XSL.
    const HeadCase cases[] = {
        {1, 21, false, L"<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>\r\n<!DOCTYPE drawingdata SYSTEM \"DRAW03.DTD\">\r\n<drawingdata DTD_version=\"03\">\r\n"},
        {1, 73, true, L"<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>\r\n<!DOCTYPE drawingdata SYSTEM \"DRAW03.DTD\">\r\n<?xml-stylesheet type=\"text/xsl\" href=\"DRAW03.XSL\"?>\r\n<drawingdata DTD_version=\"03\">\r\n"},
        {1, 81, true, L"<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>\r\n<!DOCTYPE drawingdata SYSTEM \"DRAW04.DTD\">\r\n<?xml-stylesheet type=\"text/xsl\" href=\"DRAW04.XSL\"?>\r\n<drawingdata DTD_version=\"04\">\r\n"},
        {2, 21, true, L"<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>\r\n<!DOCTYPE meetdata SYSTEM \"MEET03.DTD\">\r\n<?xml-stylesheet type=\"text/xsl\" href=\"MEET_03.XSL\"?>\r\n<meetdata DTD_version=\"03\">\r\n"},
        {2, 25, true, L"<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>\r\n<!DOCTYPE meetdata SYSTEM \"MEET04.DTD\">\r\n<?xml-stylesheet type=\"text/xsl\" href=\"MEET04.XSL\"?>\r\n<meetdata DTD_version=\"04\">\r\n"},
        {3, 25, true, L"<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>\r\n<!DOCTYPE plandata SYSTEM \"PLAN04.DTD\">\r\n<?xml-stylesheet type=\"text/xsl\" href=\"PLAN04.XSL\"?>\r\n<plandata DTD_version=\"04\">\r\n"},
        {3, 81, true, L"<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>\r\n<!DOCTYPE plandata SYSTEM \"PLAN04.DTD\">\r\n<?xml-stylesheet type=\"text/xsl\" href=\"PLAN_04.XSL\"?>\r\n<plandata DTD_version=\"04\">\r\n"},
        {4, 25, false, L"<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>\r\n<!DOCTYPE drawingdata SYSTEM \"DRAW04.DTD\">\r\n<drawingdata DTD_version=\"04\">\r\n"},
        {5, 81, true, L"<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>\r\n<!DOCTYPE othrsdata SYSTEM \"OTHRS04.DTD\">\r\n<?xml-stylesheet type=\"text/xsl\" href=\"OTHRS_04.XSL\"?>\r\n<othrsdata DTD_version=\"04\">\r\n"},
        {5, 73, true, L"<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>\r\n<!DOCTYPE othrsdata SYSTEM \"OTHRS03.DTD\">\r\n<?xml-stylesheet type=\"text/xsl\" href=\"OTHRS_03.XSL\"?>\r\n<othrsdata DTD_version=\"03\">\r\n"},
    };
    for (const HeadCase &c : cases) {
        const std::wstring doc = Build(c.phase, c.planFlag, c.sheet);
        // Only as much of the document as the expected head is long gets compared. substr shortens
        // itself on a text that is too short, so an empty document fails the check and does not
        // throw.
        EXPECT_EQ(doc.substr(0, wcslen(c.head)), c.head) << c.phase << " " << c.planFlag;
    }
}

TEST(OtherMediumNames, StoredNamesStayInsideTheirFolder)
{
    // Forbidden characters and separators become underscores, so "sub\file.pdf" ends up as one
    // flat name. A part that is exactly "." or ".." makes the whole name invalid, while "..name"
    // is an ordinary name. A colon in second place means a drive and is refused; in "ab:c*d?.pdf"
    // it stands later and is just replaced. Device names are matched without regard to case,
    // extension or a space before the dot, but only as whole names.
    struct { const wchar_t *stored; bool ok; const wchar_t *name; } cases[] = {
        {L"D0GN001Z.P21", true, L"D0GN001Z.P21"},
        {L"ab:c*d?.pdf", true, L"ab_c_d_.pdf"},
        {L"a:b.pdf", false, L""},  // drive-relative
        {L"sub\\file.pdf", true, L"sub_file.pdf"},
        {L"..", false, L""},
        {L".", false, L""},
        {L"..\\..\\evil.exe", false, L""},
        {L"a/../b", false, L""},
        {L"C:\\Windows\\x", false, L""},
        {L"\\\\server\\share", false, L""},
        {L"", false, L""},
        {L"..name", true, L"..name"},
        // Device names open the device in any folder, with any extension.
        {L"NUL", false, L""},
        {L"con.txt", false, L""},
        {L"Aux .pdf", false, L""},
        {L"LPT9.P21", false, L""},
        {L"COM0.P21", true, L"COM0.P21"},
        {L"CONSOLE.PDF", true, L"CONSOLE.PDF"},
        {L"NULL", true, L"NULL"},
    };
    for (const auto &c : cases) {
        std::wstring name;
        EXPECT_EQ(ConfinedMediumName(c.stored, name), c.ok) << c.stored;
        // A refused name has to leave the output text empty, so a caller that goes on by mistake
        // has no name to use.
        EXPECT_EQ(name, c.name) << c.stored;
    }
}

} // namespace
