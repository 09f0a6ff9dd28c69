/*
 * Checks the documents that KXZedirInfSet and the Build functions produce, and that a failed write
 * leaves the stored file as it was. For the edition groups the expected text is put together: two
 * tables hold the lines of each item, summaries list the rows an edition uses, GroupGolden joins
 * them and Document adds the declaration, date and GUID. The lines repeat the values of FullSet
 * and FillHistory, so a change in that fixture has to be made here too. Later tests call the
 * builders directly for edge cases, or make writes fail on purpose.
 */
#include "construction/records/zedir_items.h"
#include "construction/records/phototag_xml.h"
#include "construction/records/tests/zedir_fixture.h"
#include <gtest/gtest.h>
#include <functional>
#include <vector>

namespace {

constexpr const wchar_t *kDecl = L"<?xml version=\"1.0\" encoding=\"unicode\"?>";

const wchar_t *const kAddress[] = {L"<住所情報タグ>", L"<住所コード>13101</住所コード>", L"<住所>千代田区</住所>", L"</住所情報タグ>"};
const wchar_t *const kWorkFields[] = {
    L"<業務分野CODE>", L"<業務分野コード>B1</業務分野コード>", L"<業務分野コード名>分野名</業務分野コード名>", L"</業務分野CODE>",
    L"<業務分野KEYWORD>", L"<業務キーワード>K1</業務キーワード>", L"<業務分野キーワード名>キー名</業務分野キーワード名>",
    L"</業務分野KEYWORD>",
};
// Starts after the group's opening tag, because a design row puts the water-system code between
// the two. The closing tag is part of it.
const wchar_t *const kWaterLinked[] = {
    L"<対象水系路線名>利根川</対象水系路線名>", L"<現道-旧道区分>1</現道-旧道区分>", L"<対象河川コード>R1</対象河川コード>",
    L"<対象河川コード>R2</対象河川コード>", L"<左右岸上下線コード>L</左右岸上下線コード>", L"<測点距離標情報>",
    L"<測点距離標区分>距離標</測点距離標区分>", L"<p起点側距離標-n>1</p起点側距離標-n>", L"<p起点側距離標-m>2</p起点側距離標-m>",
    L"<p終点側距離標-n>3</p終点側距離標-n>", L"<p終点側距離標-m>4</p終点側距離標-m>", L"</測点距離標情報>", L"</水系‐路線情報>",
};
const wchar_t *const kBoundary[] = {L"<西側境界座標経度>139</西側境界座標経度>", L"<東側境界座標経度>140</東側境界座標経度>",
                                    L"<北側境界座標緯度>35</北側境界座標緯度>", L"<南側境界座標緯度>36</南側境界座標緯度>"};
// The facility of the record; the one from the history, 施設H, is spelled out in the rows that use
// it.
const wchar_t *const kFacility[] = {L"<施設情報>", L"<施設名称>S施設</施設名称>", L"</施設情報>"};
const wchar_t *const kWorkTypes[] = {L"<工種・工法型式情報>", L"<工種>W1</工種>", L"<工法型式>M1</工法型式>", L"</工種・工法型式情報>"};
const wchar_t *const kOrderer4[] = {L"<発注者-大分類>O1</発注者-大分類>", L"<発注者-中分類>O2</発注者-中分類>",
                                    L"<発注者-小分類>O3</発注者-小分類>", L"<発注者コード>OC</発注者コード>"};
const wchar_t *const kSpares[] = {L"<予備>A</予備>", L"<予備>B</予備>"};

// Collects the expected text and ends each line with CR LF. A single line goes to the first
// operator and a table of lines to the second, which passes them on one by one.
struct Doc {
    std::wstring s;
    Doc &operator<<(const wchar_t *line) { s += std::wstring(line) + L"\r\n"; return *this; }
    template <size_t N> Doc &operator<<(const wchar_t *const (&lines)[N])
    {
        for (const wchar_t *l : lines) *this << l;
        return *this;
    }
};

std::wstring Frame(int flag) { return L"<電子納品基準案>" + std::to_wstring(flag) + L"</電子納品基準案>"; }

// Lines of each row of the item tables for FullSet() and FillHistory(), and the rows of
// each edition group as the group summaries list them.
using RowLines = std::vector<std::vector<const wchar_t *>>;

std::vector<const wchar_t *> Join(std::initializer_list<std::vector<const wchar_t *>> parts)
{
    std::vector<const wchar_t *> out;
    for (const auto &p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}
// Copies the pointers and not the text, which is enough because they point to literals.
template <size_t N> std::vector<const wchar_t *> V(const wchar_t *const (&a)[N]) { return {a, a + N}; }

// The position in the list is the row number used in kDesignSummaries, and the empty row 0 makes
// the count start at 1. A row put in the middle shifts the numbers of those after it, so the
// summaries have to change with it. "@frame" holds the place of the line with the plan flag, which
// GroupGolden fills in.
const RowLines &DesignRows()
{
    // Some rows share a tag but not a source: for the TECRIS number row 3 gives A1 and row 5 gives
    // T1. Rows 22 and 23 are the facility of the history and that of the record, and no summary
    // lists both.
    static const RowLines rows = {
        {},
        {L"<工事情報>", L"@frame"},
        {L"<発注年度>2014</発注年度>"},
        {L"<TECRIS登録番号>A1</TECRIS登録番号>"},
        {L"<TECRISバージョン番号>V1</TECRISバージョン番号>"},
        {L"<TECRIS登録番号>T1</TECRIS登録番号>"},
        {L"<AGRIS登録番号>A1</AGRIS登録番号>"},
        {L"<業務実績システムバージョン番号>V1</業務実績システムバージョン番号>"},
        {L"<業務実績システム登録番号>T1</業務実績システム登録番号>"},
        {L"<設計書コード>K-1</設計書コード>"},
        {L"<案件番号>K-1</案件番号>"},
        {L"<業務名称>N工事</業務名称>"},
        V(kAddress),
        {L"<水系‐路線情報>", L"<業務対象水系路線等コード>8601</業務対象水系路線等コード>", L"<業務対象水系路線名>利根川</業務対象水系路線名>", L"</水系‐路線情報>"},
        {L"<履行期間-着手>20140401</履行期間-着手>"},
        {L"<履行期間-完了>20150331</履行期間-完了>"},
        {L"<測地系>01</測地系>"},
        {L"<水系‐路線情報>", L"<対象水系路線コード>8601</対象水系路線コード>", L"<対象水系路線名>利根川</対象水系路線名>", L"</水系‐路線情報>"},
        {L"<起点側測点-n>1</起点側測点-n>", L"<起点側測点-m>2</起点側測点-m>", L"<終点側測点-n>3</終点側測点-n>", L"<終点側測点-m>4</終点側測点-m>"},
        {L"<測地系>01</測地系>"},
        Join({{L"<水系‐路線情報>", L"<対象水系路線コード>8601</対象水系路線コード>"}, V(kWaterLinked)}),
        V(kBoundary),
        {L"<施設情報>", L"<施設名称>施設H</施設名称>", L"</施設情報>"},
        V(kFacility),
        {L"<発注者機関コード>OC</発注者機関コード>"},
        {L"<発注者機関事務所名>O3</発注者機関事務所名>"},
        {L"<受注者名>CN</受注者名>"},
        {L"<受注者コード>CC</受注者コード>"},
        {L"<主な業務の内容>2</主な業務の内容>"},
        {kWorkFields[0], kWorkFields[1], kWorkFields[2], kWorkFields[3]},
        {kWorkFields[4], kWorkFields[5], kWorkFields[6], kWorkFields[7]},
        {L"<業務概要>C&<</業務概要>"},
        V(kSpares),
        {L"<契約番号>KN</契約番号>"},
        {L"</工事情報>"},
    };
    return rows;
}

// Numbered like DesignRows. Rows 18, 19 and 20 are three forms of the water-system group and rows
// 26 and 27 two forms of the contractor; a summary lists one of each. Row 19 takes its stations,
// 10 to 40, from SHOUKTEN_SEC, while row 22 takes 1 to 4 from the record.
const RowLines &ConstructionRows()
{
    static const RowLines rows = {
        {},
        {L"<工事情報>", L"@frame"},
        {L"<発注年度>2014</発注年度>"},
        {L"<工事番号>K-1</工事番号>"},
        {L"<案件番号>K-1</案件番号>"},
        {L"<工事名称>N工事</工事名称>"},
        {L"<工事実績システムバージョン番号>V1</工事実績システムバージョン番号>"},
        {L"<工事実績システム登録番号>T1</工事実績システム登録番号>"},
        {L"<施工金額>1000</施工金額>"},
        {L"<CORINSバージョン番号>V1</CORINSバージョン番号>"},
        {L"<工事分野>F</工事分野>"},
        {L"<工事業種>I</工事業種>"},
        V(kWorkTypes),
        V(kAddress),
        {L"<工期開始日>20140401</工期開始日>"},
        {L"<工期終了日>20150331</工期終了日>"},
        {L"<工事内容>C&<</工事内容>"},
        {L"<測地系>01</測地系>"},
        Join({{L"<水系‐路線情報>"}, V(kWaterLinked)}),
        {L"<水系‐路線情報>", L"<路線水系名等>R川</路線水系名等>", L"<測点距離標情報>", L"<測点距離標区分>測点</測点距離標区分>",
         L"<p起点側測点-n>10</p起点側測点-n>", L"<p起点側測点-m>20</p起点側測点-m>", L"<p終点側測点-n>30</p終点側測点-n>",
         L"<p終点側測点-m>40</p終点側測点-m>", L"</測点距離標情報>", L"</水系‐路線情報>"},
        {L"<水系‐路線情報>", L"<路線水系名等>R川</路線水系名等>", L"</水系‐路線情報>"},
        V(kBoundary),
        {L"<起点側測点-n>1</起点側測点-n>", L"<起点側測点-m>2</起点側測点-m>", L"<終点側測点-n>3</終点側測点-n>", L"<終点側測点-m>4</終点側測点-m>"},
        {L"<施設情報>", L"<施設コード>SC</施設コード>", L"<施設名称>施設H</施設名称>", L"</施設情報>"},
        V(kFacility),
        V(kOrderer4),
        {L"<請負者名>CN</請負者名>", L"<請負者コード>CC</請負者コード>"},
        {L"<受注者名>CN</受注者名>", L"<受注者コード>CC</受注者コード>"},
        V(kSpares),
        {L"<契約番号>KN</契約番号>"},
        {L"</工事情報>"},
    };
    return rows;
}

struct GroupSummary {
    int flag;
    std::vector<int> rows;
};

// Both ends of a range count: {1, 3} and {9, 9} give 1, 2, 3, 9. The ranges keep their order,
// which is the order of the lines in the document.
std::vector<int> R(std::initializer_list<std::pair<int, int>> ranges)
{
    std::vector<int> out;
    for (auto [a, b] : ranges)
        for (int i = a; i <= b; ++i) out.push_back(i);
    return out;
}

// One plan flag stands for an edition group. The numbers are rows of DesignRows: 51 takes row 10,
// 案件番号, where 1 takes row 9, 設計書コード.
const GroupSummary kDesignSummaries[] = {
    {1, R({{1, 3}, {9, 9}, {11, 15}, {18, 18}, {23, 32}, {34, 34}})},                      // D1
    {51, R({{1, 2}, {6, 6}, {10, 15}, {18, 18}, {23, 32}, {34, 34}})},                     // D2
    {72, R({{1, 2}, {4, 5}, {9, 9}, {11, 12}, {14, 18}, {22, 22}, {24, 32}, {34, 34}})},   // D3
    {531, R({{1, 2}, {7, 9}, {11, 12}, {14, 15}, {19, 21}, {23, 32}, {34, 34}})},          // D4
    {83, R({{1, 2}, {7, 9}, {11, 12}, {14, 15}, {19, 22}, {24, 32}, {34, 34}})},           // D5
    {302, R({{1, 2}, {7, 9}, {11, 12}, {14, 15}, {19, 21}, {23, 34}})},                    // D6
    {303, R({{1, 2}, {7, 9}, {11, 12}, {14, 15}, {19, 22}, {24, 34}})},                    // D7
};

// The numbers are rows of ConstructionRows. Flags 2 and 8 list the same ones; they part in the
// limit on work types, which the single entry of FillHistory does not reach and
// BuilderRulesFromTheEdgeCaseLists checks.
const GroupSummary kConstructionSummaries[] = {
    {2, R({{1, 3}, {5, 5}, {10, 16}, {20, 20}, {22, 22}, {24, 26}, {28, 28}, {30, 30}})},           // C1
    {61, R({{1, 2}, {4, 5}, {10, 16}, {20, 20}, {22, 22}, {24, 26}, {28, 28}, {30, 30}})},          // C2
    {8, R({{1, 3}, {5, 5}, {10, 16}, {20, 20}, {22, 22}, {24, 26}, {28, 28}, {30, 30}})},           // C3
    {74, R({{1, 3}, {5, 6}, {10, 18}, {21, 21}, {24, 26}, {28, 28}, {30, 30}})},                    // C4
    {75, R({{1, 3}, {5, 5}, {8, 17}, {19, 19}, {21, 21}, {23, 23}, {25, 26}, {28, 28}, {30, 30}})}, // C5
    {62, R({{1, 3}, {5, 6}, {8, 8}, {10, 18}, {21, 21}, {24, 26}, {28, 28}, {30, 30}})},            // C6
    {81, R({{1, 3}, {5, 7}, {10, 18}, {21, 21}, {24, 26}, {28, 28}, {30, 30}})},                    // C7
    {571, R({{1, 3}, {5, 5}, {7, 7}, {10, 18}, {21, 21}, {24, 25}, {27, 28}, {30, 30}})},           // C8
    {581, R({{1, 3}, {5, 5}, {7, 8}, {10, 18}, {21, 21}, {24, 25}, {27, 28}, {30, 30}})},           // C9
    {802, R({{1, 3}, {5, 5}, {10, 16}, {20, 20}, {22, 22}, {24, 25}, {27, 28}, {30, 30}})},         // C10
    {304, R({{1, 3}, {5, 7}, {10, 18}, {21, 21}, {24, 26}, {28, 30}})},                             // C11
    {305, R({{1, 3}, {5, 6}, {10, 18}, {21, 21}, {24, 26}, {28, 30}})},                             // C12
    {306, R({{1, 3}, {5, 6}, {8, 8}, {10, 18}, {21, 21}, {25, 26}, {28, 30}})},                     // C13
};

std::wstring GroupGolden(const RowLines &rows, const GroupSummary &g)
{
    Doc d;
    // The temporary string from Frame lives until the end of the statement, by which time Doc has
    // copied its text.
    for (int r : g.rows)
        for (const wchar_t *line : rows[size_t(r)])
            d << (std::wstring(line) == L"@frame" ? Frame(g.flag).c_str() : line);
    return d.s;
}

// Adds what the row tables leave out: the declaration in front, then the date and the GUID before
// the root's end tag. The items must contain that end tag, since an insert at npos throws.
std::wstring Document(const std::wstring &items)
{
    std::wstring s = std::wstring(kDecl) + L"\r\n" + items;
    size_t pos = s.find(L"</工事情報>");
    s.insert(pos, std::wstring(L"<工事日付>2015/04/01</工事日付>\r\n") + L"<GUID>{G}</GUID>\r\n");
    return s;
}

struct ZedirWriter : ::testing::Test {
    ScratchDir dir{L"zedirwrite"};
    std::wstring path = dir / L"VURUD.XML";
    // The history is state outside the fixture, so it is filled anew before each test; tests that
    // need it empty clear it first.
    void SetUp() override { FillHistory(); }
    // A stored file gives the date of registration.
    void Stored() { WriteBytes(path, Utf16Bytes(L"<工事情報>\r\n<工事日付>2015/04/01</工事日付>\r\n</工事情報>\r\n")); }
};

} // namespace

TEST_F(ZedirWriter, GoldenDocumentsOfTheEditionGroups)
{
    auto set = FullSet();
    std::vector<std::pair<int, std::wstring>> cases;
    for (const auto &g : kDesignSummaries) cases.push_back({g.flag, GroupGolden(DesignRows(), g)});
    for (const auto &g : kConstructionSummaries) cases.push_back({g.flag, GroupGolden(ConstructionRows(), g)});
    // Three documents that the row tables do not cover. Flag 3 takes the river name from the
    // record and writes it in a group of its own; flag 1000 gives a frame of 0, placed before the
    // root.
    const struct { int flag; std::wstring items; } others[] = {
        {3, Lines({L"<工事情報>", L"<電子納品基準案>3</電子納品基準案>", L"<発注年度>2014</発注年度>", L"<工事番号>K-1</工事番号>",
                   L"<水系‐路線情報>", L"<河川-路線名等>R川</河川-路線名等>", L"</水系‐路線情報>", L"<工事名称>N工事</工事名称>",
                   L"<工事箇所>P所</工事箇所>", L"<工期開始日>20140401</工期開始日>", L"<工期終了日>20150331</工期終了日>",
                   L"<発注者-大分類>O1</発注者-大分類>", L"<発注者-中分類>O2</発注者-中分類>", L"<発注者-小分類>O3</発注者-小分類>",
                   L"<発注者コード>OC</発注者コード>", L"<請負者名>CN</請負者名>", L"<請負者コード>CC</請負者コード>",
                   L"<請負者備考>CR</請負者備考>", L"</工事情報>"})},
        {31, Lines({L"<工事情報>", L"<電子納品基準案>31</電子納品基準案>", L"<発注年度>2014</発注年度>", L"<工事番号>K-1</工事番号>",
                    L"<工事名称>N工事</工事名称>", L"<工期開始日>20140401</工期開始日>", L"<工期終了日>20150331</工期終了日>",
                    L"<発注者コード>OC</発注者コード>", L"<発注者名称>ON</発注者名称>", L"<受注者名>CN</受注者名>",
                    L"<受注者コード>CC</受注者コード>", L"</工事情報>"})},
        {1000, Lines({L"<電子納品基準案>0</電子納品基準案>", L"<工事情報>", L"<工事名称>基準案が選択されていません</工事名称>",
                      L"</工事情報>"})},
    };
    for (const auto &o : others) cases.push_back({o.flag, o.items});
    for (const auto &[flag, items] : cases) {
        // Written anew for each flag, so that the date is the fixed 2015/04/01 and not today's.
        Stored();
        ASSERT_EQ(KXZedirInfSet(flag, dir.path.c_str(), *set), 1) << flag;
        EXPECT_EQ(ReadBytes(path), Utf16Bytes(Document(items))) << flag << L"\n" << FileText(path);
    }
}

TEST_F(ZedirWriter, EmptyRecordsAndSpecialLines)
{
    KMInitKojiInfo();
    auto empty = ZeroSet();
    // Ten characters and the terminator fit. With no stored file the writer takes the local date
    // in this form.
    wchar_t today[16];
    SYSTEMTIME st;
    GetLocalTime(&st);
    swprintf(today, 16, L"%04d/%02d/%02d", st.wYear, st.wMonth, st.wDay);
    std::wstring date = std::wstring(L"<工事日付>") + today + L"</工事日付>";
    // What is left when nothing is filled in: 23 still writes its water-system group with an empty
    // name, 90 adds 日本語入力 0, 9 says in 工事名称 that no name could be had, and 76 adds seven default
    // photo names after the root.
    const struct { int flag; std::wstring text; } cases[] = {
        {3, Lines({kDecl, L"<工事情報>", L"<電子納品基準案>3</電子納品基準案>", date.c_str(), L"</工事情報>"})},
        {11, Lines({kDecl, L"<工事情報>", L"<電子納品基準案>11</電子納品基準案>", date.c_str(), L"</工事情報>"})},
        {23, Lines({kDecl, L"<工事情報>", L"<電子納品基準案>23</電子納品基準案>", L"<水系‐路線情報>", L"<路線水系名等></路線水系名等>",
                    L"</水系‐路線情報>", date.c_str(), L"</工事情報>"})},
        {90, Lines({kDecl, L"<工事情報>", L"<電子納品基準案>90</電子納品基準案>", date.c_str(), L"<日本語入力>0</日本語入力>", L"</工事情報>"})},
        {9, Lines({kDecl, L"<電子納品基準案>9</電子納品基準案>", L"<工事情報>", L"<工事名称>工事名称を取得できませんでした</工事名称>",
                   date.c_str(), L"</工事情報>"})},
        {111, Lines({kDecl, L"<電子納品基準案>0</電子納品基準案>", L"<工事情報>", L"<工事名称>基準案が選択されていません</工事名称>",
                     date.c_str(), L"</工事情報>"})},
        {76, Lines({kDecl, L"<工事情報>", L"<電子納品基準案>76</電子納品基準案>", date.c_str(), L"</工事情報>", L"<写真情報TAG>",
                    L"<写真情報TAG名称>工事種目</写真情報TAG名称>", L"<写真情報TAG名称>施工内容１</写真情報TAG名称>",
                    L"<写真情報TAG名称>施工内容２</写真情報TAG名称>", L"<写真情報TAG名称>施工内容３</写真情報TAG名称>",
                    L"<写真情報TAG名称>施工内容４</写真情報TAG名称>", L"<写真情報TAG名称>メモ１</写真情報TAG名称>",
                    L"<写真情報TAG名称>メモ２</写真情報TAG名称>", L"</写真情報TAG>"})},
    };
    for (const auto &c : cases) {
        DeleteFileW(path.c_str());
        ASSERT_EQ(KXZedirInfSet(c.flag, dir.path.c_str(), *empty), 1) << c.flag;
        EXPECT_EQ(FileText(path), c.text) << c.flag;
        EXPECT_EQ(ReadBytes(path).substr(0, 2), "\xFF\xFE");
    }
    // Plan flag 9 with a name is a building-works document.
    Put(empty->inf.工事名称, L"X");
    // With a name the frame stands inside the root; without one, as in the table above, it comes
    // before it.
    ASSERT_EQ(KXZedirInfSet(9, dir.path.c_str(), *empty), 1);
    EXPECT_NE(FileText(path).find(L"<工事情報>\r\n<電子納品基準案>9</電子納品基準案>\r\n<工事名称>X</工事名称>\r\n"), std::wstring::npos);
}

TEST_F(ZedirWriter, RewriteKeepsDateAndPhotoTagNames)
{
    auto set = ZeroSet();
    // The stored date is taken over as text, without a check: an empty one stays empty and 昨日
    // stays as it is.
    const struct { std::wstring stored; const wchar_t *date; } dates[] = {
        {L"<工事情報><工事日付>2015/04/01</工事日付></工事情報>", L"<工事日付>2015/04/01</工事日付>"},
        {L"<工事情報><工事日付></工事日付></工事情報>", L"<工事日付></工事日付>"},
        {L"<工事情報><工事日付>昨日</工事日付></工事情報>", L"<工事日付>昨日</工事日付>"},
    };
    for (const auto &c : dates) {
        WriteBytes(path, Utf16Bytes(c.stored));
        ASSERT_EQ(KXZedirInfSet(2, dir.path.c_str(), *set), 1);
        EXPECT_NE(FileText(path).find(c.date), std::wstring::npos) << c.stored;
    }
    WriteBytes(path, Utf16Bytes(L"<工事情報></工事情報><写真情報TAG><写真情報TAG名称>甲</写真情報TAG名称><写真情報TAG名称></写真情報TAG名称>"
                                L"<写真情報TAG名称>丙</写真情報TAG名称></写真情報TAG>"));
    // The names keep their places: the empty second one stays empty, and the fourth, which the
    // file lacks, is empty too and not the default 施工内容３.
    ASSERT_EQ(KXZedirInfSet(76, dir.path.c_str(), *set), 1);
    EXPECT_NE(FileText(path).find(Lines({L"<写真情報TAG>", L"<写真情報TAG名称>甲</写真情報TAG名称>", L"<写真情報TAG名称></写真情報TAG名称>",
                                         L"<写真情報TAG名称>丙</写真情報TAG名称>", L"<写真情報TAG名称></写真情報TAG名称>"})),
              std::wstring::npos);
}

TEST_F(ZedirWriter, BuilderRulesFromTheEdgeCaseLists)
{
    KMInitKojiInfo();
    auto s = ZeroSet();
    ZEDIR_INF &i = s->inf;
    ZEDIR_INF_EX &x = s->infEx;
    Put(i.工期開始日, L"2014/04/01");
    Put(i.工期終了日, L"2015-3-31");
    // The empty 発注年度 is filled from the start date: 2014/04/01 gives 2014. Separators are dropped
    // with no padding, so 2015-3-31 becomes 2015331, seven characters.
    EXPECT_EQ(BuildPhotoStandardItems(3, i), Lines({L"<工事情報>", L"<電子納品基準案>3</電子納品基準案>", L"<発注年度>2014</発注年度>",
                                                    L"<工期開始日>20140401</工期開始日>", L"<工期終了日>2015331</工期終了日>", L"</工事情報>"}));
    // A ten-character date without separators stays whole in the photo-standard and building
    // editions; the construction editions keep nine characters.
    Put(i.工期開始日, L"2014040100");
    for (const std::wstring &t : {BuildPhotoStandardItems(3, i), BuildPhotoStandardItems(7, i), BuildBuildingWorkItems(4, i),
                                  BuildBuildingWorkItems(31, i)})
        EXPECT_NE(t.find(L"<工期開始日>2014040100</工期開始日>"), std::wstring::npos) << t;
    // The tenth character, the last 0, is lost here.
    EXPECT_NE(BuildConstructionItems(2, i, x).find(L"<工期開始日>201404010</工期開始日>"), std::wstring::npos);

    // A name without a code, and the location kind of plan flag 1.
    ZEDIR_INF none{};
    Put(none.請負者名, L"CN");
    std::wstring b28 = BuildBuildingWorkItems(28, none);
    EXPECT_NE(b28.find(L"<請負者名>CN</請負者名>"), std::wstring::npos);
    // With no codes in the record, this one search covers the tags of the different codes at once.
    EXPECT_EQ(b28.find(L"コード>"), std::wstring::npos);
    auto full = FullSet();
    // Kind '1' is covered by the golden documents. '2' gives the distance posts, '3' the boundary
    // and 0 neither, and none of the three gives stations.
    for (wchar_t kind : {L'2', L'3', L'\0'}) {
        full->infEx.場所情報 = kind;
        std::wstring t = BuildDesignWorkItems(1, full->inf, full->infEx);
        EXPECT_EQ(t.find(L"測点-n>") != std::wstring::npos, false) << int(kind);
        EXPECT_EQ(t.find(L"<起点側距離標-n>5") != std::wstring::npos, kind == L'2');
        EXPECT_EQ(t.find(L"<西側境界座標経度>139") != std::wstring::npos, kind == L'3');
    }
    // Plan flag 8 keeps five work types, plan flag 2 all seven.
    for (int k = 0; k < 7; ++k) AddEntry(L"KOUSHU_SEC", Entry({L"W", L"M"}));
    auto count = [](const std::wstring &t, const wchar_t *what) {
        size_t n = 0;
        for (size_t p = t.find(what); p != std::wstring::npos; p = t.find(what, p + 1)) ++n;
        return n;
    };
    // The history holds seven entries for both calls. The limit of five applies to the writing and
    // removes none of them, as the next line still counts seven.
    EXPECT_EQ(count(BuildConstructionItems(8, s->inf, s->infEx), L"<工種・工法型式情報>"), 5u);
    EXPECT_EQ(count(BuildConstructionItems(2, s->inf, s->infEx), L"<工種・工法型式情報>"), 7u);
    // An address entry with only the name; an empty one gives nothing.
    KMInitKojiInfo();
    AddEntry(L"JYUSHO_SEC", Entry({L"", L"X"}));
    AddEntry(L"JYUSHO_SEC", Entry({L"", L""}));
    std::wstring t = BuildDesignWorkItems(11, s->inf, s->infEx);
    // An empty code leaves out its own line but not the group.
    EXPECT_NE(t.find(Lines({L"<住所情報タグ>", L"<住所>X</住所>", L"</住所情報タグ>"})), std::wstring::npos);
    EXPECT_EQ(count(t, L"<住所情報タグ>"), 1u);
    // A water-system entry with only a code writes no group in the construction editions.
    ZEDIR_HISTORY_ENTRY w = Entry({L"8601"});
    // Called directly and not through AddEntry, because w must receive the section names; field 5
    // is used below.
    int n = 0;
    KMSetKojiInfo(L"WATERINFOM_SEC", 1, &w, &n);
    EXPECT_EQ(BuildConstructionItems(25, s->inf, s->infEx).find(L"水系"), std::wstring::npos);
    // A station entry with an empty kind still gives its two tags.
    AddEntry(w.szField[5], Entry({L""}));
    // The station entry gives the water-system group something to hold. The name is still empty,
    // so its line is left out.
    EXPECT_NE(BuildConstructionItems(25, s->inf, s->infEx).find(Lines({L"<水系‐路線情報>", L"<測点距離標情報>", L"</測点距離標情報>"})),
              std::wstring::npos);
    // 306 writes no facility group; 23 writes the history's facilities only.
    Put(x.施設名称, L"S");
    EXPECT_EQ(BuildConstructionItems(306, s->inf, s->infEx).find(L"施設"), std::wstring::npos);
    // The history was cleared above and has no facility since, so the S of the record must not
    // turn up here.
    EXPECT_EQ(BuildConstructionItems(23, s->inf, s->infEx).find(L"施設"), std::wstring::npos);
    // Without spare entries the record's spare text.
    Put(x.予備, L"Y");
    EXPECT_NE(BuildDesignWorkItems(303, s->inf, s->infEx).find(L"<予備>Y</予備>"), std::wstring::npos);
}

TEST_F(ZedirWriter, FailedWriteLeavesTheStoredFile)
{
    auto set = FullSet();
    Stored();
    std::string before = ReadBytes(path);
    // The new file cannot be created beside the old one.
    CreateDirectoryW((path + L".new").c_str(), nullptr);
    // A folder of that name stands in the way of the new file. It is removed before the next case,
    // which needs the name free.
    EXPECT_EQ(KXZedirInfSet(11, dir.path.c_str(), *set), 0);
    EXPECT_EQ(ReadBytes(path), before);
    RemoveDirectoryW((path + L".new").c_str());
    // The stored file is held open by another program.
    HANDLE h = CreateFileW(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    // The handle shares nothing, so the stored file can be neither read nor replaced until it is
    // closed.
    EXPECT_EQ(KXZedirInfSet(11, dir.path.c_str(), *set), 0);
    CloseHandle(h);
    EXPECT_EQ(ReadBytes(path), before);
    EXPECT_EQ(GetFileAttributesW((path + L".new").c_str()), INVALID_FILE_ATTRIBUTES);
    // A missing folder.
    EXPECT_EQ(KXZedirInfSet(11, (dir / L"missing").c_str(), *set), 0);
}

// Every writer of this family puts the whole new file beside the old one first: a write that
// stops part-way (a full disk, a share that drops) leaves the old file byte for byte.
TEST_F(ZedirWriter, WriteFailingPartWayLeavesTheFile)
{
    auto set = FullSet();
    std::wstring photo = dir / L"P0001.XML";
    const std::string zedir = Utf16Bytes(L"<工事情報>\r\n<工事日付>2015/04/01</工事日付>\r\n<GUID>{G}</GUID>\r\n</工事情報>\r\n"
                                         L"<写真情報TAG><写真情報TAG名称>甲</写真情報TAG名称></写真情報TAG>\r\n");
    // The declaration says Shift_JIS, but the bytes are UTF-16, as in the other file.
    const std::string info = Utf16Bytes(L"<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>\r\n<写真情報>\r\n"
                                        L"<写真ファイル名>a.jpg</写真ファイル名>\r\n<メモ１>旧</メモ１></写真情報>");
    PHOTO_TAG_INF tags{};
    Put(tags.szTagName[0], L"乙");
    PHOTO_MEMO_INF memo{};
    Put(memo.szMemo1, L"新しいメモ");
    // A road names the file it changes, the content to put back before a run, and the call, which
    // gives true when the function reports success. The lambdas refer to locals of this test and
    // must not outlive it.
    const struct {
        const char *what;
        std::wstring target;
        const std::string *before;
        std::function<bool()> run;
    } roads[] = {
        {"SetDate", path, &zedir, [&] { return KXZedirInfSetDate(path.c_str(), L"2016/01/02", L"工事日付") == 1; }},
        {"SetGuid", path, &zedir, [&] { return KXZedirInfSetGuid(path.c_str(), L"{H}", L"GUID") == 1; }},
        {"Set", path, &zedir, [&] { return KXZedirInfSet(76, dir.path.c_str(), *set) == 1; }},
        {"PlanFlag", path, &zedir, [&] { return KZedirXmlPlanFlagSet(path.c_str(), 11) == 1; }},
        {"PhotoTags", path, &zedir, [&] { return SetPhotoTagInf(path.c_str(), &tags); }},
        {"Memo", photo, &info, [&] { return SetPebPhotoMemoTagInf(photo.c_str(), &memo); }},
    };
    for (long long limit : {0LL, 2LL, 51LL}) {
        for (const auto &r : roads) {
            WriteBytes(r.target, *r.before);
            LimitUtf16WritesForTests(limit);
            // The result is kept and checked after -1 has taken the limit off, so the limit covers
            // just this one call.
            bool ok = r.run();
            LimitUtf16WritesForTests(-1);
            EXPECT_FALSE(ok) << r.what << " " << limit;
            EXPECT_EQ(ReadBytes(r.target), *r.before) << r.what << " " << limit;
            EXPECT_EQ(GetFileAttributesW((r.target + L".new").c_str()), INVALID_FILE_ATTRIBUTES) << r.what;
        }
        // A memo file that did not exist is not created half written.
        DeleteFileW(photo.c_str());
        LimitUtf16WritesForTests(limit);
        EXPECT_FALSE(SetPebPhotoMemoTagInf(photo.c_str(), &memo));
        LimitUtf16WritesForTests(-1);
        EXPECT_EQ(GetFileAttributesW(photo.c_str()), INVALID_FILE_ATTRIBUTES);
    }
    // With room on the disk every road goes through and leaves the UTF-16 file with its mark.
    for (const auto &r : roads) {
        WriteBytes(r.target, *r.before);
        EXPECT_TRUE(r.run()) << r.what;
        std::string after = ReadBytes(r.target);
        // Catches a road that reports success without changing the file.
        EXPECT_NE(after, *r.before) << r.what;
        EXPECT_EQ(after.substr(0, 2), "\xFF\xFE") << r.what;
        EXPECT_EQ(GetFileAttributesW((r.target + L".new").c_str()), INVALID_FILE_ATTRIBUTES) << r.what;
    }
    EXPECT_NE(FileText(photo).find(L"<メモ１>新しいメモ</メモ１></写真情報>"), std::wstring::npos);
    // PhotoTags is the last road to write path, so its names are what is left there. Another road
    // on path added after it would put the old content back first and break this check.
    EXPECT_NE(FileText(path).find(L"<写真情報TAG名称>乙</写真情報TAG名称>"), std::wstring::npos);

    // A name too long to take ".new" is written beside under a name of its own, and nothing stays.
    ScratchDir deep(L"zedirlong");
    // Aims at a full name of 259 characters: in a folder of 40 the name gets 218, and the
    // separator adds one. With ".new" that would be 263, past MAX_PATH. The two asserts hold the
    // length between 256 and 259.
    std::wstring longName = deep / std::wstring(MAX_PATH - 2 - deep.path.size(), L'a');
    ASSERT_LT(longName.size(), size_t(MAX_PATH));
    ASSERT_GE(longName.size() + 4, size_t(MAX_PATH));
    WriteBytes(longName, zedir);
    EXPECT_EQ(KXZedirInfSetDate(longName.c_str(), L"2016/01/02", L"工事日付"), 1);
    EXPECT_NE(FileText(longName).find(L"<工事日付>2016/01/02</工事日付>"), std::wstring::npos);
    WIN32_FIND_DATAW fd;
    HANDLE find = FindFirstFileW((deep / L"*").c_str(), &fd);
    int files = 0;
    // If the search fails, files stays 0 and the check below fails as well.
    if (find != INVALID_HANDLE_VALUE) {
        do
            if (!(fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) ++files;
        while (FindNextFileW(find, &fd));
        FindClose(find);
    }
    // Folders are not counted, so the one file is longName itself and the file written beside it
    // is gone.
    EXPECT_EQ(files, 1);
}
