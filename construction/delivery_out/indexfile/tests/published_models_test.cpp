// The shipped DTDs declare the content models of the published editions: documents another
// tool may deliver (and the published texts allow) pass the copies the program puts on a
// medium, and documents the published texts refuse do not pass them either. Each case is a
// small document beside a copy of the program folder's DTD, validated by xmllint.
#include "construction/delivery_out/indexfile/tests/delivery_fixture.h"
#include "shared/testing/delivery_dtds.h"
#include <map>

namespace index_test {
namespace {

using testing_util::ScratchDir;

// Only the first occurrence of a key is replaced, and a key the text does not hold is passed over.
// The map hands out its keys in code-unit order, not in the order a case lists them, and a later
// key also sees what an earlier one put in. Keys that begin with "<" (0x3C) therefore run before
// those that begin with "@" (0x40), and some cases depend on that.
std::wstring Replaced(std::wstring text, const std::map<std::wstring, std::wstring> &parts)
{
    for (const auto &[key, value] : parts) {
        const size_t at = text.find(key);
        if (at != std::wstring::npos) text.replace(at, key.size(), value);
    }
    return text;
}

// The base has one 工種-工法型式 block and one 住所情報 block behind their marks, so filling @WORK@ or
// @ADDRESS@ puts a second block in front of the first. @FACILITY@ and @SMALL@ stand where the base
// has no such element. The name in the DOCTYPE must equal the file name of the DTD a case names,
// because the test puts the DTD beside the document under that name.
const wchar_t kIndexC04[] =
    L"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<!DOCTYPE constdata SYSTEM \"INDE_C04.DTD\">\r\n"
    L"<constdata DTD_version=\"04\">\r\n"
    L"<基礎情報><メディア番号>1</メディア番号><メディア総枚数>1</メディア総枚数><適用要領基準>x</適用要領基準>"
    L"<写真フォルダ名>PHOTO</写真フォルダ名></基礎情報>\r\n"
    L"<工事件名等><発注年度>2024</発注年度><工事番号>K1</工事番号><工事名称>堤防工事</工事名称>"
    L"<工事実績システムバージョン番号>4.0</工事実績システムバージョン番号><工事実績システム登録番号>1</工事実績システム登録番号>"
    L"<工事分野>河川</工事分野><工事業種>土木一式工事</工事業種>"
    L"@WORK@<工種-工法型式><工種>河川土工</工種><工法型式>掘削工</工法型式></工種-工法型式>"
    L"@ADDRESS@<住所情報><住所コード>13101</住所コード><住所>千代田区</住所></住所情報>"
    L"<工期開始日>2024-04-01</工期開始日><工期終了日>2025-03-31</工期終了日><工事内容>築堤</工事内容></工事件名等>\r\n"
    L"<場所情報><測地系>01</測地系><境界座標情報><西側境界座標経度>1394500</西側境界座標経度>"
    L"<東側境界座標経度>1394600</東側境界座標経度><北側境界座標緯度>0354100</北側境界座標緯度>"
    L"<南側境界座標緯度>0354000</南側境界座標緯度></境界座標情報></場所情報>\r\n"
    L"@FACILITY@"
    L"<発注者情報><発注者-大分類>国土交通省</発注者-大分類><発注者-中分類>関東地方整備局</発注者-中分類>"
    L"@SMALL@<発注者コード>12345678</発注者コード></発注者情報>\r\n"
    L"<請負者情報><請負者名>甲建設</請負者名></請負者情報>\r\n"
    L"<ソフトメーカ用TAG>tool</ソフトメーカ用TAG>\r\n</constdata>\r\n";

// The marks here mostly sit at the edges of elements a case may take out: @KIND@ and @RELATED@
// enclose 管理区分, @DONE@ and @FILES@ enclose 完了日付, @RECORD@ and @END@ enclose the whole record. A
// new mark must also go into the list in Document, or a case that leaves it unfilled stops the
// test.
const wchar_t kMeet04[] =
    L"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<!DOCTYPE meetdata SYSTEM \"MEET04.DTD\">\r\n"
    L"<meetdata DTD_version=\"04\">\r\n"
    L"@RECORD@<打合せ簿情報><シリアル番号 上位打合せ簿シリアル番号=\"3\">1</シリアル番号><打合せ簿種類>協議</打合せ簿種類>"
    L"<打合せ簿名称>協議書</打合せ簿名称>@KIND@<管理区分>1</管理区分>"
    L"@RELATED@<関連資料><図面ファイル名>D0GN001Z.P21</図面ファイル名><シリアル番号>12</シリアル番号></関連資料>"
    L"<作成者>受注者</作成者><提出先>発注者</提出先><発行日付>2024-04-01</発行日付><受理日付>2024-04-02</受理日付>"
    L"@DONE@<完了日付>2024-04-03</完了日付>"
    L"@FILES@<オリジナルファイル情報><打合せ簿オリジナルファイル名>MEET0001.DOC</打合せ簿オリジナルファイル名>"
    L"<打合せ簿オリジナルファイル作成ソフトバージョン情報>Writer</打合せ簿オリジナルファイル作成ソフトバージョン情報>"
    L"<オリジナルファイル内容>協議</オリジナルファイル内容></オリジナルファイル情報></打合せ簿情報>@END@\r\n"
    L"@TAG@</meetdata>\r\n";

// @FILES@ has no end mark of its own, so a case that cuts the original files ends the cut at the
// closing tag of the record.
const wchar_t kPlan04[] =
    L"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<!DOCTYPE plandata SYSTEM \"PLAN04.DTD\">\r\n"
    L"<plandata DTD_version=\"04\">\r\n"
    L"@RECORD@<施工計画書情報><シリアル番号>1</シリアル番号><施工計画書名称>施工計画書</施工計画書名称>"
    L"@FILES@<オリジナルファイル情報><施工計画書オリジナルファイル名>PLAN0001.DOC</施工計画書オリジナルファイル名>"
    L"<施工計画書オリジナルファイル作成ソフトバージョン情報>Writer</施工計画書オリジナルファイル作成ソフトバージョン情報>"
    L"<オリジナルファイル内容>計画</オリジナルファイル内容></オリジナルファイル情報></施工計画書情報>@END@\r\n"
    L"@TAG@</plandata>\r\n";

// The marks nest: @DOCUMENT@ to @DEND@ encloses the whole document entry, and @FILES@ to @FEND@
// the original files within it, so either level can be cut without the other.
const wchar_t kOthrs04[] =
    L"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<!DOCTYPE othrsdata SYSTEM \"OTHRS04.DTD\">\r\n"
    L"<othrsdata DTD_version=\"04\">\r\n"
    L"<サブフォルダ情報><その他サブフォルダ名>ORG001</その他サブフォルダ名>"
    L"@DOCUMENT@<その他資料情報><資料名>試験成績</資料名>"
    L"@FILES@<オリジナルファイル情報><シリアル番号>1</シリアル番号><オリジナルファイル名>T1.PDF</オリジナルファイル名>"
    L"<オリジナルファイル作成ソフトバージョン情報>Writer</オリジナルファイル作成ソフトバージョン情報>"
    L"<オリジナルファイル内容>成績</オリジナルファイル内容></オリジナルファイル情報>@FEND@</その他資料情報>@DEND@"
    L"</サブフォルダ情報>\r\n@TAG@</othrsdata>\r\n";

// Placeholders left in a document are dropped.
std::wstring Document(const wchar_t *base, std::map<std::wstring, std::wstring> parts)
{
    // emplace leaves a key that is already there alone, so the parts of a case win and only the
    // unused marks become empty text.
    for (const wchar_t *key : {L"@WORK@", L"@ADDRESS@", L"@FACILITY@", L"@SMALL@", L"@RECORD@", L"@KIND@",
                               L"@RELATED@", L"@DONE@", L"@FILES@", L"@END@", L"@TAG@", L"@DOCUMENT@", L"@FEND@",
                               L"@DEND@"})
        parts.emplace(key, L"");
    std::wstring text = Replaced(base, parts);
    // A part that stands for the removal of what follows it up to its end mark.
    for (auto [from, to] : {std::pair{L"#CUT#", L"#/CUT#"}}) {
        // A cut takes both marks with it, and the search starts again until no start mark is left.
        // "#CUT#" does not occur inside "#/CUT#", so an end mark is never taken for a start. Each
        // start mark a case puts in needs an end mark further on in the text.
        for (size_t at; (at = text.find(from)) != std::wstring::npos;) {
            const size_t end = text.find(to, at);
            text.erase(at, end + wcslen(to) - at);
        }
    }
    return text;
}

// One document, the DTD it is held against and the verdict expected. A key in parts may be a mark
// or a literal piece of the base, such as a tag.
struct ModelCase {
    const char *what;
    const wchar_t *dtd;  // below the program folder's DTD folder
    const wchar_t *base;
    std::map<std::wstring, std::wstring> parts;
    // True when the check must have no finding for the document, false when it must have one.
    bool valid;
};

// Fits the @SMALL@ slot between 発注者-中分類 and 発注者コード.
const wchar_t kSmall[] = L"<発注者-小分類>荒川下流河川事務所</発注者-小分類>";
// Only the head of a second record; the case that uses it adds the remaining elements and the
// closing tag.
const wchar_t kRecord[] = L"<打合せ簿情報><シリアル番号>2</シリアル番号><打合せ簿種類>協議</打合せ簿種類><打合せ簿名称>二</打合せ簿名称>";

// The same documents run against the DTD of each issuer, so a copy that differs from its siblings
// fails under its own path. A document to be refused departs from an accepted one in a single
// place, which leaves one cause for the refusal.
std::vector<ModelCase> Cases()
{
    std::vector<ModelCase> cases;
    for (const wchar_t *issuer : {L"MLIT\\INDE_C04.DTD", L"MAFF\\INDE_C04.DTD", L"METRO\\INDE_C04.DTD"}) {
        cases.push_back({"index file as the program writes it", issuer, kIndexC04, {{L"@SMALL@", kSmall}}, true});
        cases.push_back({"two address blocks", issuer, kIndexC04,
                         {{L"@SMALL@", kSmall},
                          {L"@ADDRESS@", L"<住所情報><住所コード>13102</住所コード><住所>中央区</住所></住所情報>"}},
                         true});
        cases.push_back({"two work-type blocks", issuer, kIndexC04,
                         {{L"@SMALL@", kSmall},
                          {L"@WORK@", L"<工種-工法型式><工種>護岸工</工種><工法型式>護岸</工法型式></工種-工法型式>"}},
                         true});
        // With no parts at all the @SMALL@ mark is dropped, so 発注者コード follows 発注者-中分類 directly.
        cases.push_back({"an orderer without its small division", issuer, kIndexC04, {}, true});
        cases.push_back({"one facility", issuer, kIndexC04,
                         {{L"@SMALL@", kSmall}, {L"@FACILITY@", L"<施設情報><施設名称>第1堤防</施設名称></施設情報>\r\n"}},
                         true});
        // With the accepted cases above, this and the next two hold 施設情報 to at most one block,
        // with one name and without a code.
        cases.push_back({"two facility blocks", issuer, kIndexC04,
                         {{L"@SMALL@", kSmall},
                          {L"@FACILITY@", L"<施設情報><施設名称>一</施設名称></施設情報><施設情報><施設名称>二</施設名称></施設情報>"}},
                         false});
        cases.push_back({"two facility names", issuer, kIndexC04,
                         {{L"@SMALL@", kSmall},
                          {L"@FACILITY@", L"<施設情報><施設名称>一</施設名称><施設名称>二</施設名称></施設情報>"}},
                         false});
        cases.push_back({"a facility code", issuer, kIndexC04,
                         {{L"@SMALL@", kSmall},
                          {L"@FACILITY@", L"<施設情報><施設名称>一</施設名称><施設コード>F1</施設コード></施設情報>"}},
                         false});
    }
    for (const wchar_t *issuer : {L"CALS\\MLIT\\MEET04.DTD", L"CALS\\MAFF\\MEET04.DTD"}) {
        cases.push_back({"meeting records as the program writes them", issuer, kMeet04, {}, true});
        cases.push_back({"meeting records with the maker's tag", issuer, kMeet04,
                         {{L"@TAG@", L"<ソフトメーカ用TAG>tool</ソフトメーカ用TAG>\r\n"}}, true});
        // Two cuts in one document: "#CUT#<管理区分>1</管理区分>#/CUT#" and
        // "#CUT#<完了日付>2024-04-03</完了日付>#/CUT#" both vanish, while 関連資料 between them stays.
        cases.push_back({"a meeting record without management kind and completion date", issuer, kMeet04,
                         {{L"@KIND@", L"#CUT#"}, {L"@RELATED@", L"#/CUT#"}, {L"@DONE@", L"#CUT#"}, {L"@FILES@", L"#/CUT#"}},
                         true});
        // The new 関連資料 in the wrong order ends with a start mark, and the end mark goes in front
        // of 作成者. The cut thus removes the original 関連資料, and only the order of the two children
        // differs from the base.
        cases.push_back({"related photo before the drawing", issuer, kMeet04,
                         {{L"@RELATED@", L"<関連資料><シリアル番号>12</シリアル番号><図面ファイル名>D.P21</図面ファイル名></関連資料>#CUT#"},
                          {L"<作成者>", L"#/CUT#<作成者>"}},
                         false});
        // The second key contains @END@ and must be found before that mark is emptied. It is,
        // because "<" sorts before "@"; otherwise the end mark would never get into the text.
        cases.push_back({"a meeting record without original files", issuer, kMeet04,
                         {{L"@FILES@", L"#CUT#"}, {L"</打合せ簿情報>@END@", L"#/CUT#</打合せ簿情報>"}}, false});
        cases.push_back({"no meeting record", issuer, kMeet04, {{L"@RECORD@", L"#CUT#"}, {L"@END@", L"#/CUT#"}}, false});
        // The added record has no 管理区分, 関連資料 or 完了日付, and its serial number lacks the attribute
        // the first one carries, so this case also shows that those may be left out.
        cases.push_back({"two meeting records", issuer, kMeet04,
                         {{L"@END@", std::wstring(kRecord) +
                                          L"<作成者>a</作成者><提出先>b</提出先><発行日付>2024-04-01</発行日付><受理日付>2024-04-01</受理日付>"
                                          L"<オリジナルファイル情報><打合せ簿オリジナルファイル名>M2.DOC</打合せ簿オリジナルファイル名>"
                                          L"<打合せ簿オリジナルファイル作成ソフトバージョン情報>W</打合せ簿オリジナルファイル作成ソフトバージョン情報>"
                                          L"<オリジナルファイル内容>c</オリジナルファイル内容></オリジナルファイル情報></打合せ簿情報>"}},
                         true});
    }
    for (const wchar_t *issuer : {L"CALS\\MLIT\\PLAN04.DTD", L"CALS\\MAFF\\PLAN04.DTD"}) {
        cases.push_back({"construction plans as the program writes them", issuer, kPlan04, {}, true});
        cases.push_back({"construction plans with the maker's tag", issuer, kPlan04,
                         {{L"@TAG@", L"<ソフトメーカ用TAG>tool</ソフトメーカ用TAG>\r\n"}}, true});
        cases.push_back({"a plan without original files", issuer, kPlan04,
                         {{L"@FILES@", L"#CUT#"}, {L"</施工計画書情報>@END@", L"#/CUT#</施工計画書情報>"}}, false});
        cases.push_back({"no plan", issuer, kPlan04, {{L"@RECORD@", L"#CUT#"}, {L"@END@", L"#/CUT#"}}, false});
    }
    for (const wchar_t *issuer : {L"CALS\\MLIT\\OTHRS04.DTD", L"CALS\\MAFF\\OTHRS04.DTD"}) {
        cases.push_back({"other documents as the program writes them", issuer, kOthrs04, {}, true});
        cases.push_back({"other documents with the maker's tag", issuer, kOthrs04,
                         {{L"@TAG@", L"<ソフトメーカ用TAG>tool</ソフトメーカ用TAG>\r\n"}}, true});
        // Unlike meeting records and plans, a document entry may stand without original files;
        // here the cut runs from @FILES@ to @FEND@ and leaves 資料名 alone in the entry.
        cases.push_back({"a document without original files", issuer, kOthrs04,
                         {{L"@FILES@", L"#CUT#"}, {L"@FEND@", L"#/CUT#"}}, true});
        cases.push_back({"a sub-folder without documents", issuer, kOthrs04,
                         {{L"@DOCUMENT@", L"#CUT#"}, {L"@DEND@", L"#/CUT#"}}, true});
        // The key is the element itself, replaced by nothing, so no cut marks are needed.
        cases.push_back({"a document without its name", issuer, kOthrs04,
                         {{L"<資料名>試験成績</資料名>", L""}}, false});
        cases.push_back({"no sub-folder", issuer, kOthrs04,
                         {{L"<サブフォルダ情報>", L"#CUT#"}, {L"</サブフォルダ情報>", L"#/CUT#"}}, false});
    }
    return cases;
}

// The documents are all laid out first, then the check runs once over the whole tree, and its
// findings are assigned to the cases by folder name.
TEST(PublishedModels, TheShippedDtdsAcceptWhatThePublishedOnesAcceptAndRefuseTheRest)
{
    ScratchDir dir(L"published_models");
    const std::vector<ModelCase> cases = Cases();
    for (size_t i = 0; i < cases.size(); ++i) {
        // A folder for each case, since the documents share the name DOC.XML and the issuers share
        // DTD names. The number is the place in the list: case12 is "one facility" against the
        // second issuer, after eight cases for the first.
        const std::wstring folder = dir / (L"case" + std::to_wstring(i));
        ASSERT_TRUE(CreateDirectoryW(folder.c_str(), nullptr));
        const std::wstring dtd = cases[i].dtd, name = dtd.substr(dtd.find_last_of(L'\\') + 1);
        ASSERT_TRUE(CopyFileW((ProgramFolder() + L"\\DTD\\" + dtd).c_str(), (folder + L"\\" + name).c_str(), FALSE)) << dtd;
        const std::wstring text = Document(cases[i].base, cases[i].parts);
        // A mark that Document does not list, or that stands twice in a base, would survive and
        // spoil the verdict. The documents themselves may therefore hold no "@".
        ASSERT_EQ(text.find(L'@'), std::wstring::npos) << cases[i].what;
        // The length is passed explicitly, so no terminating zero is counted or written; the bytes
        // are UTF-8, as the declarations in the bases say.
        int n = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), int(text.size()), nullptr, 0, nullptr, nullptr);
        std::string bytes(size_t(n), '\0');
        WideCharToMultiByte(CP_UTF8, 0, text.c_str(), int(text.size()), bytes.data(), n, nullptr, nullptr);
        testing_util::WriteString(folder + L"\\DOC.XML", bytes);
    }
    const testing_util::DeliveryDtdCheck check = testing_util::CheckDeliveryAgainstDtdsBeside(dir.path);
    // A document the check passed over would have no finding and look valid, so the count must
    // match before the verdicts are read.
    ASSERT_EQ(check.documents, int(cases.size()));
    for (size_t i = 0; i < cases.size(); ++i) {
        // The closing backslash keeps case1 from matching the findings of case10 to case19.
        const std::string mark = "\\case" + std::to_string(i) + "\\";
        std::string said;
        for (const std::string &f : check.findings)
            if (f.find(mark) != std::string::npos) said = f;
        const std::wstring dtd = cases[i].dtd;
        EXPECT_EQ(said.empty(), cases[i].valid)
            << cases[i].what << " against " << std::string(dtd.begin(), dtd.end()) << ": " << (said.empty() ? "valid" : said);
    }
}

// The check itself: a document whose DTD is not beside it is a finding, and so is one that
// breaks its DTD; a folder without documents validates nothing.
TEST(PublishedModels, TheDeliveryCheckFindsAMissingDtdAndAnInvalidDocument)
{
    ScratchDir dir(L"published_models_check");
    // Must come before the files below are written, while the folder is still empty.
    EXPECT_EQ(testing_util::CheckDeliveryAgainstDtdsBeside(dir.path).documents, 0);
    testing_util::WriteString(dir / L"A.XML", "<?xml version=\"1.0\"?>\r\n<!DOCTYPE a SYSTEM \"A.DTD\">\r\n<a/>\r\n");
    testing_util::WriteString(dir / L"B.XML", "<?xml version=\"1.0\"?>\r\n<!DOCTYPE a SYSTEM \"B.DTD\">\r\n<a><b/></a>\r\n");
    testing_util::WriteString(dir / L"B.DTD", "<!ELEMENT a EMPTY>\r\n");
    // Names B.DTD although the file is C.XML, so the DTD has to be looked up by the DOCTYPE and
    // not by the document's own name.
    testing_util::WriteString(dir / L"C.XML", "<?xml version=\"1.0\"?>\r\n<!DOCTYPE a SYSTEM \"B.DTD\">\r\n<a/>\r\n");
    testing_util::WriteString(dir / L"plain.xml", "<?xml version=\"1.0\"?>\r\n<x/>\r\n");  // names no DTD
    const testing_util::DeliveryDtdCheck check = testing_util::CheckDeliveryAgainstDtdsBeside(dir.path);
    // A, B and C count, including the one without its DTD; plain.xml does not.
    EXPECT_EQ(check.documents, 3);
    // Stops the test here on another number, since the next line reads both entries by index.
    ASSERT_EQ(check.findings.size(), 2u) << testing::PrintToString(check.findings);
    // Joined into one text so that the order of the findings does not matter.
    const std::string all = check.findings[0] + "\n" + check.findings[1];
    EXPECT_NE(all.find("A.XML (A.DTD): no DTD beside it"), std::string::npos) << all;
    EXPECT_NE(all.find("B.XML (B.DTD)"), std::string::npos) << all;
    EXPECT_EQ(all.find("C.XML"), std::string::npos) << all;
}

}  // namespace
}  // namespace index_test
