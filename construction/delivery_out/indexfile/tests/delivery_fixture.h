// A delivery's temporary folder built in code for the document validation: "G_PHOTO.mdb" from
// the program folder's template, a "VURUD.XML", a support-tool database and the hand-off file.
#pragma once
#include "construction/delivery_out/common/delivery_options.h"
#include "platform/Brisova/brisova.h"
#include "shared/testing/scratch.h"
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace index_test {

// Turns a Unix path into the Windows form under drive Z:, where Wine maps the Unix root by
// default: "/opt/app" becomes "Z:\opt\app". Each byte is widened on its own, so only ASCII paths
// come through unchanged. The path must be absolute and not null.
inline std::wstring WinPathOf(const char *unixPath)
{
    std::wstring s = L"Z:";
    for (const char *p = unixPath; *p; ++p) s += (*p == '/') ? L'\\' : wchar_t(*p);
    return s;
}
inline std::wstring ProgramFolder() { return WinPathOf(ORV_PROGRAM_DIR); }

// Photo rows that reach the optional parts of both row layouts: a full one with two drawings
// (one a TIFF) and user text that needs escaping, and a bare one.
inline void FillPhotoDatabase(bool full)
{
    std::wstring db = TempFilePath(L"G_PHOTO.mdb");
    // The result is ignored on purpose: no file is there on a first run.
    DeleteFileW(db.c_str());
    // The assertion ends this function only. A caller that must not go on without the database has
    // to check for the failure itself.
    ASSERT_TRUE(CopyFileW((ProgramFolder() + L"\\G_PHOTO.mdb").c_str(), db.c_str(), FALSE));
    JETDAO::CDaoDatabase d;
    d.Open(db.c_str());
    // The question mark is filled from the list after the flag. Photo 1 is inserted in both
    // variants; the bare one differs here only by an empty reserve text.
    d.Execute(L"INSERT INTO 写真ファイル情報 (シリアル番号, 写真ファイル名, 写真ファイル日本語名, メディア番号, 写真ファイル情報予備) "
              L"VALUES (1, 'P0000001.JPG', '現場1.jpg', 0, ?)",
              JETDAO::dbFailOnError, {full ? L"予備&1" : L""});
    // The column name holds a hyphen, so it needs the double quotes; without them SQL would read
    // it as a subtraction.
    d.Execute(L"INSERT INTO 撮影工種区分 (シリアル番号, \"写真-大分類\", 写真区分, 工種, 種別, 細別, 写真タイトル, 工種区分予備) "
              L"VALUES (1, '工事', ?, ?, ?, ?, ?, ?)",
              JETDAO::dbFailOnError,
              {full ? L"施工状況写真" : L"", full ? L"土工" : L"", full ? L"掘削工" : L"", full ? L"床掘り" : L"",
               full ? L"掘削 <A> & \"B\"" : L"", full ? L"区分予備" : L""});
    // In the bare variant photo 1 gets no row at all in the tables below, so a reader meets
    // missing rows there and not just empty values.
    if (full) {
        d.Execute(L"INSERT INTO 撮影情報 (シリアル番号, 撮影箇所, 撮影年月日, 撮影情報予備) VALUES (1, 'No.1<左>', '2004/06/01', '撮影予備')");
        d.Execute(L"INSERT INTO 施工管理値 (シリアル番号, 施工管理値, 施工管理値予備) VALUES (1, '10cm', '管理予備')");
        // Inside the SQL literal two quotes stand for one, so the stored text is 説明'1'.
        d.Execute(L"INSERT INTO その他 (シリアル番号, 状況説明予備, 請負者説明文, 写真情報予備) VALUES (1, '状況', '説明''1''', '写真予備')");
        d.Execute(L"INSERT INTO 代表写真 (シリアル番号, 代表写真, 提出頻度写真) VALUES (1, '1', '1')");
        // Both drawings belong to photo 1 and are told apart by id. Each leaves a different
        // optional column empty: the first its reserve text, the second its Japanese file name.
        d.Execute(L"INSERT INTO 付加情報 (シリアル番号, id, 参考図ファイル名, 参考図ファイル日本語名, 参考図タイトル, 付加情報予備) "
                  L"VALUES (1, 1, 'D0000001.TIF', '図1.tif', '平面図', ''), (1, 2, 'D0000002.JPG', '', '断面図&', '予備')");
        // Photo 2 carries media number 1 where photo 1 has 0, and its unnamed columns are left to
        // the table's defaults.
        d.Execute(L"INSERT INTO 写真ファイル情報 (シリアル番号, 写真ファイル名, 写真ファイル日本語名, メディア番号) "
                  L"VALUES (2, 'P0000002.JPG', '', 1)");
        d.Execute(L"INSERT INTO 撮影工種区分 (シリアル番号, \"写真-大分類\", 写真タイトル) VALUES (2, '着手前', '全景')");
    }
    d.Close();
}

// Every item under its construction and its design-work name, each repeated section twice.
inline std::wstring FullZedirText()
{
    // Ampersands stand unescaped in the names and in one reserve value, so escaping is left to the
    // code that writes the index. The start date uses slashes and the end date hyphens, which
    // covers both forms. The hyphen in 水系‐路線情報 is not the ASCII one; retyping it would change the
    // section's name. The second route and second facility hold little more than a name, to reach
    // the paths for missing items.
    return L"<?xml version=\"1.0\" encoding=\"UTF-16\"?>\r\n<工事情報>\r\n"
           L"<発注年度>2004</発注年度><工事番号>K-001</工事番号><設計書コード>K-001</設計書コード>\r\n"
           L"<工事名称>堤防&改修工事</工事名称><業務名称>堤防&改修設計</業務名称><工事箇所>千代田区</工事箇所>\r\n"
           L"<工期開始日>2004/04/01</工期開始日><工期終了日>2005-03-31</工期終了日>\r\n"
           L"<履行期間-着手>2004/04/01</履行期間-着手><履行期間-完了>2005-03-31</履行期間-完了>\r\n"
           L"<発注者-大分類>国土交通省</発注者-大分類><発注者-中分類>関東地方整備局</発注者-中分類>\r\n"
           L"<発注者-小分類>荒川下流河川事務所</発注者-小分類><発注者コード>12345678</発注者コード>\r\n"
           L"<発注者機関コード>12345678</発注者機関コード><発注者機関事務所名>荒川下流河川事務所</発注者機関事務所名>\r\n"
           L"<請負者名>甲建設</請負者名><受注者名>甲建設</受注者名><請負者コード>C-9</請負者コード><受注者コード>C-9</受注者コード>\r\n"
           L"<工事実績システムバージョン番号>4.0</工事実績システムバージョン番号><CORINSバージョン番号>4.0</CORINSバージョン番号>\r\n"
           L"<業務実績システムバージョン番号>4.0</業務実績システムバージョン番号><施工金額>1000</施工金額>\r\n"
           L"<工事実績システム登録番号>R1</工事実績システム登録番号><業務実績システム登録番号>R1</業務実績システム登録番号>\r\n"
           L"<工事分野>河川</工事分野><工事業種>土木一式工事</工事業種><工事内容>築堤 L=100m</工事内容>\r\n"
           L"<業務概要>設計 一式</業務概要><主な業務の内容>1</主な業務の内容><測地系>01</測地系>\r\n"
           L"<工種・工法型式情報><工種>河川土工</工種><工法型式>掘削工</工法型式></工種・工法型式情報>\r\n"
           L"<工種・工法型式情報><工種>護岸工</工種><工法型式></工法型式></工種・工法型式情報>\r\n"
           L"<住所情報タグ><住所コード>13101</住所コード><住所>千代田区</住所></住所情報タグ>\r\n"
           L"<住所情報タグ><住所コード>13102</住所コード><住所>中央区</住所></住所情報タグ>\r\n"
           L"<水系‐路線情報><対象水系路線コード>86010</対象水系路線コード><対象水系路線名>荒川</対象水系路線名>"
           L"<現道-旧道区分>1</現道-旧道区分><対象河川コード>8601000001</対象河川コード><左右岸上下線コード>01</左右岸上下線コード>"
           L"<業務対象水系路線等コード>86010</業務対象水系路線等コード><業務対象水系路線名>荒川</業務対象水系路線名>"
           L"<測点距離標情報><測点距離標区分>測点</測点距離標区分><p起点側測点-n>10</p起点側測点-n><p終点側測点-n>20</p終点側測点-n>"
           L"</測点距離標情報><測点距離標情報><測点距離標区分>距離標</測点距離標区分><p起点側距離標-n>1</p起点側距離標-n>"
           L"</測点距離標情報></水系‐路線情報>\r\n"
           L"<水系‐路線情報><対象水系路線名>隅田川</対象水系路線名></水系‐路線情報>\r\n"
           L"<西側境界座標経度>1394500</西側境界座標経度><東側境界座標経度>1394600</東側境界座標経度>\r\n"
           L"<北側境界座標緯度>0354100</北側境界座標緯度><南側境界座標緯度>0354000</南側境界座標緯度>\r\n"
           L"<施設情報><施設名称>第1堤防</施設名称><施設コード>F1</施設コード></施設情報>\r\n"
           L"<施設情報><施設名称>第2水門</施設名称></施設情報>\r\n"
           L"<業務分野CODE><業務分野コード>B1</業務分野コード></業務分野CODE>\r\n"
           L"<業務分野KEYWORD><業務分野キーワード名>護岸</業務分野キーワード名></業務分野KEYWORD>\r\n"
           L"<予備>予備1</予備><予備>予備&2</予備>\r\n</工事情報>\r\n";
}

// The support tool's registrations of every kind, with two other-document sub-folders.
inline void MakeCalsMdb(const std::wstring &path)
{
    // Clears the way for Create, which is to start from no file; a missing file is no error here.
    DeleteFileW(path.c_str());
    JETDAO::CDaoDatabase db;
    db.Create(path.c_str());
    db.Execute(L"CREATE TABLE XML (ResultType TEXT, OutPutFile TEXT, XML TEXT)");
    db.Execute(L"CREATE TABLE OTHRS1 (ID INTEGER, その他サブフォルダ名 TEXT, その他サブフォルダ日本語名 TEXT)");
    // Kind 90 is registered before 10 to 40, so the folder elements come out right only if the
    // reader orders them itself.
    db.Execute(L"INSERT INTO XML VALUES ('90', '1', ''), ('10', '1', ''), ('20', '1', ''), ('30', '1', ''), ('40', '1', '')");
    // The first sub-folder's Japanese name needs escaping, the second has none.
    db.Execute(L"INSERT INTO OTHRS1 VALUES (1, 'ORG001', '資料&1'), (2, 'ORG002', '')");
    db.Close();
}

using OptionList = std::vector<std::pair<const wchar_t *, std::wstring>>;

// The option names are borrowed pointers and must outlive the call, as string literals do; the
// values are owned strings.
inline void WriteHandOff(const OptionList &options)
{
    // The section heading is laid down as UTF-16 before any key, so that Japanese values go into a
    // Unicode file.
    testing_util::WriteBytes(OutputSettingsPath(), testing_util::Utf16Bytes(L"[OPTION]\r\n"));
    // A failed write is reported and the remaining options are still written.
    for (auto &o : options) EXPECT_TRUE(WriteOutputText(L"OPTION", o.first, o.second.c_str()));
}

}  // namespace index_test
