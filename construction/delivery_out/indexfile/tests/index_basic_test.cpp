// The basic block of the index file: media placeholders, the standard element and the folders,
// including the folders named by the support-tool registrations.
#include "construction/delivery_out/common/delivery_options.h"
#include "construction/delivery_out/indexfile/tests/index_fixture.h"
#include "platform/Brisova/brisova.h"
#include "shared/testing/message_boxes.h"
#include "shared/testing/scratch.h"
#include "shared/testing/utf8_text.h"
#include <gtest/gtest.h>

using namespace index_test;

namespace {

const wchar_t *const kMedia[] = {L"<メディア番号>1</メディア番号>", L"<メディア総枚数>1</メディア総枚数>"};
const wchar_t kPhoto[] = L"<写真フォルダ名>PHOTO</写真フォルダ名>";

std::wstring Basic(std::initializer_list<const wchar_t *> inner)
{
    std::wstring out = Lines({L"<基礎情報>", kMedia[0], kMedia[1]});
    out += Lines(inner);
    return out + Lines({L"</基礎情報>"});
}

std::wstring BasicOf(int nPlanFlag, const IndexContentOptions &o)
{
    Zedir z;
    z.options = o;
    return BuildIndexBasicBlock(z.Source(nPlanFlag));
}

IndexContentOptions Changed(const wchar_t *text)
{
    IndexContentOptions o;
    o.nKoujiChange = 1;
    o.strKoujiJh = text;
    return o;
}

IndexContentOptions Folder(int n)
{
    IndexContentOptions o;
    o.nFolder = n;
    return o;
}

const std::wstring kDesignFolders = Lines({L"<報告書フォルダ名>REPORT</報告書フォルダ名>",
                                           L"<報告書オリジナルファイルフォルダ名>REPORT/ORG</報告書オリジナルファイルフォルダ名>",
                                           L"<図面フォルダ名>DRAWING</図面フォルダ名>", kPhoto,
                                           L"<測量データフォルダ名>SURVEY</測量データフォルダ名>",
                                           L"<地質データフォルダ名>BORING</地質データフォルダ名>"});

TEST(IndexBasicBlock, StandardAndFoldersByEdition)
{
    struct Case {
        int plan;
        IndexContentOptions options;
        std::wstring expected;
    } cases[] = {
        {26, {}, Basic({L"<適用要領基準>土木201009-01</適用要領基準>", kPhoto})},
        {16, Folder(0), Basic({L"<適用要領基準>土木200805-01</適用要領基準>", kPhoto})},
        {82, {}, Basic({L"<適用要領基準>農村振興電通201303-01</適用要領基準>", kPhoto})},
        {30, {}, Basic({L"<適用要領基準>土木201009-02</適用要領基準>", kPhoto})},
        // With KOUJICHANGE the user's text replaces the standard; an empty text leaves the
        // empty element for some editions and nothing for others.
        {22, Changed(L"独自基準 A&B"), Basic({L"<適用要領基準>独自基準 A&amp;B</適用要領基準>", kPhoto})},
        {11, Changed(L""), Basic({L"<適用要領基準></適用要領基準>", kPhoto})},
        {17, Changed(L""), Basic({kPhoto})},
        {305, Changed(L""), Basic({kPhoto})},
        {304, Changed(L""), Basic({L"<適用要領基準></適用要領基準>", kPhoto})},   // its DTD requires the element
        {561, Changed(L""), Basic({L"<適用要領基準></適用要領基準>", kPhoto})},
        // The expressway rules keep their fixed element whatever KOUJICHANGE holds.
        {90, Changed(L"X"), Basic({L"<適用要領>工事記録写真等撮影要領  平成24年7月</適用要領>", kPhoto})},
        {802, {}, Basic({L"<適用要領>工事記録写真等撮影要領 平成29年7月</適用要領>", kPhoto})},
        {8, {}, Basic({kPhoto})},
        {23, {}, Basic({kPhoto})},
        // 2016 editions write the photo folder only, whatever "folder" holds.
        {511, Folder(1), Basic({L"<適用要領基準>土木201603-01</適用要領基準>", kPhoto})},
    };
    for (const Case &c : cases) EXPECT_EQ(BasicOf(c.plan, c.options), c.expected) << c.plan;

    std::wstring full = Lines({L"<基礎情報>", kMedia[0], kMedia[1], L"<適用要領基準>土木200805-01</適用要領基準>"}) +
                        kDesignFolders + Lines({L"</基礎情報>"});
    EXPECT_EQ(BasicOf(16, Folder(1)), full);
    // The older design editions always list the whole design set, without a standard element.
    EXPECT_EQ(BasicOf(5, {}), Lines({L"<基礎情報>", kMedia[0], kMedia[1]}) + kDesignFolders + Lines({L"</基礎情報>"}));
    EXPECT_EQ(BasicOf(13, {}), Lines({L"<基礎情報>", kMedia[0], kMedia[1]}) + kDesignFolders + Lines({L"</基礎情報>"}));
    EXPECT_EQ(BasicOf(4, {}), L"");
}

// The support tool's database as the tests need it: the registrations and the sub-folders.
void MakeCalsMdb(const std::wstring &path, std::initializer_list<std::pair<const wchar_t *, const wchar_t *>> xmlRows,
                 std::initializer_list<std::pair<const wchar_t *, const wchar_t *>> subFolders)
{
    JETDAO::CDaoDatabase db;
    db.Create(path.c_str());
    db.Execute(L"CREATE TABLE XML (ResultType TEXT, OutPutFile TEXT, XML TEXT)");
    db.Execute(L"CREATE TABLE OTHRS1 (ID INTEGER, その他サブフォルダ名 TEXT, その他サブフォルダ日本語名 TEXT)");
    for (auto &r : xmlRows)
        db.Execute(L"INSERT INTO XML (ResultType, OutPutFile, XML) VALUES (?, ?, '')", JETDAO::dbFailOnError,
                   {r.first, r.second});
    int id = 0;
    for (auto &f : subFolders)
        db.Execute(L"INSERT INTO OTHRS1 VALUES (?, ?, ?)", JETDAO::dbFailOnError, {++id, f.first, f.second});
    db.Close();
}

IndexContentOptions Registered(const std::wstring &mdb, const wchar_t *flags, int othrsData = 1)
{
    IndexContentOptions o;
    o.nOthrsData = othrsData;
    o.strCalsMdb = mdb;
    o.strOthrsDataCreateFlag = flags;
    return o;
}

TEST(IndexBasicBlock, FoldersOfTheRegisteredDeliverables)
{
    testing_util::ScratchDir dir(L"index_cals");
    const wchar_t *std21 = L"<適用要領基準>土木200406-01</適用要領基準>";

    std::wstring a = dir / L"a.mdb";
    MakeCalsMdb(a, {{L"10", L"1"}, {L"40", L"1"}}, {});
    EXPECT_EQ(BasicOf(21, Registered(a, L"10010")),
              Basic({std21, L"<発注図フォルダ名>DRAWINGS</発注図フォルダ名>",
                     L"<特記仕様書オリジナルファイルフォルダ名>DRAWINGS/SPEC</特記仕様書オリジナルファイルフォルダ名>",
                     L"<完成図フォルダ名>DRAWINGF</完成図フォルダ名>", kPhoto}));
    // Kinds not chosen are left out; a completion-drawing row always names the photo folder.
    EXPECT_EQ(BasicOf(21, Registered(a, L"00000")), Basic({std21, kPhoto}));
    // A choice text shorter than the kinds counts as "0" beyond its end.
    EXPECT_EQ(BasicOf(21, Registered(a, L"1")),
              Basic({std21, L"<発注図フォルダ名>DRAWINGS</発注図フォルダ名>",
                     L"<特記仕様書オリジナルファイルフォルダ名>DRAWINGS/SPEC</特記仕様書オリジナルファイルフォルダ名>",
                     kPhoto}));

    // Sub-folders of the other documents, sorted by name; names from the tool are escaped, and
    // named as the copy names their folders on the medium.
    std::wstring b = dir / L"b.mdb";
    MakeCalsMdb(b, {{L"20", L"1"}, {L"30", L"1"}, {L"90", L"1"}, {L"40", L"0"}, {L"10", L"0"}},
                {{L"B&1", L"図面<旧>"}, {L"", L"無名"}, {L"A", L"資料"}, {L"C:\\d", L"x"}});
    EXPECT_EQ(BasicOf(81, Registered(b, L"01101")),
              Basic({L"<適用要領基準>農村振興土木201103-01</適用要領基準>",
                     L"<打合せ簿フォルダ名>MEET</打合せ簿フォルダ名>",
                     L"<打合せ簿オリジナルファイルフォルダ名>MEET/ORG</打合せ簿オリジナルファイルフォルダ名>",
                     L"<施工計画書フォルダ名>PLAN</施工計画書フォルダ名>",
                     L"<施工計画書オリジナルファイルフォルダ名>PLAN/ORG</施工計画書オリジナルファイルフォルダ名>",
                     kPhoto, L"<その他フォルダ名>OTHRS</その他フォルダ名>", L"<その他オリジナルフォルダ情報>",
                     L"<その他オリジナルファイルフォルダ名>OTHRS/A</その他オリジナルファイルフォルダ名>",
                     L"<その他オリジナルファイルフォルダ日本語名>資料</その他オリジナルファイルフォルダ日本語名>",
                     L"</その他オリジナルフォルダ情報>", L"<その他オリジナルフォルダ情報>",
                     L"<その他オリジナルファイルフォルダ名>OTHRS/B&amp;1</その他オリジナルファイルフォルダ名>",
                     L"<その他オリジナルファイルフォルダ日本語名>図面&lt;旧&gt;</その他オリジナルファイルフォルダ日本語名>",
                     L"</その他オリジナルフォルダ情報>", L"<その他オリジナルフォルダ情報>",
                     L"<その他オリジナルファイルフォルダ名>OTHRS/C__d</その他オリジナルファイルフォルダ名>",
                     L"<その他オリジナルファイルフォルダ日本語名>x</その他オリジナルファイルフォルダ日本語名>",
                     L"</その他オリジナルフォルダ情報>"}));

    // The index DTDs take the folders in their own order, each once: registrations kept in
    // another order, or a kind registered twice, change neither.
    std::wstring c = dir / L"c.mdb";
    MakeCalsMdb(c, {{L"90", L"1"}, {L"40", L"0"}, {L"40", L"1"}, {L"10", L"1"}, {L"90", L"1"}, {L"10", L"1"}}, {});
    EXPECT_EQ(BasicOf(25, Registered(c, L"10011")),
              Basic({L"<適用要領基準>土木200805-01</適用要領基準>", L"<発注図フォルダ名>DRAWINGS</発注図フォルダ名>",
                     L"<特記仕様書オリジナルファイルフォルダ名>DRAWINGS/SPEC</特記仕様書オリジナルファイルフォルダ名>",
                     L"<完成図フォルダ名>DRAWINGF</完成図フォルダ名>", kPhoto, L"<その他フォルダ名>OTHRS</その他フォルダ名>"}));

    // A path that names none of our databases registers nothing, so the photos' folder stands
    // alone: a missing file, a folder (the data-management folder itself), and the support
    // tool's own file, which is never handed to the engine (no database error is shown).
    std::wstring foreign = dir / L"foreign.mdb";
    testing_util::WriteString(foreign, std::string("\0\1\0\0Standard Jet DB\0", 20) + std::string(4000, 'x'));
    for (const std::wstring &none : {dir / L"missing.mdb", dir.path, foreign}) {
        testing_util::BoxAnswerer boxes;
        EXPECT_EQ(BasicOf(25, Registered(none, L"11111")), Basic({L"<適用要領基準>土木200805-01</適用要領基準>", kPhoto}))
            << testing_util::Utf8Of(none);
        EXPECT_EQ(boxes.Seen(), 0) << testing_util::Utf8Of(none);
    }
    // Without othrsData the registrations are not read, and other editions never read them.
    EXPECT_EQ(BasicOf(21, Registered(a, L"10010", 0)), Basic({std21, kPhoto}));
    EXPECT_EQ(BasicOf(26, Registered(a, L"10010")), Basic({L"<適用要領基準>土木201009-01</適用要領基準>", kPhoto}));
}

// The writer's settings as the content reads them: each key only for the editions that read it.
TEST(IndexBasicBlock, OptionsReadPerEdition)
{
    std::wstring path = OutputSettingsPath();
    DeleteFileW(path.c_str());
    testing_util::WriteBytes(path, std::vector<uint8_t>{0xFF, 0xFE});
    WriteOutputText(L"OPTION", L"folder", L"1");
    WriteOutputText(L"OPTION", L"KOUJICHANGE", L"1");
    WriteOutputText(L"OPTION", L"KOUJIJH", L"基準X");
    WriteOutputText(L"OPTION", L"calsmdb", L"C:\\data\\CALS.mdb");
    WriteOutputText(L"OPTION", L"othrsDataCreateFlag", L"1010");

    IndexContentOptions o16 = ReadIndexContentOptions(16);
    EXPECT_EQ(o16.nFolder, 1);
    EXPECT_EQ(o16.nKoujiChange, 1);
    EXPECT_EQ(o16.strKoujiJh, L"基準X");
    EXPECT_EQ(o16.nOthrsData, 0);
    EXPECT_EQ(o16.strCalsMdb, L"");
    EXPECT_EQ(ReadIndexContentOptions(17).nFolder, 0);  // 17 does not read "folder"

    IndexContentOptions o21 = ReadIndexContentOptions(21);
    EXPECT_EQ(o21.nOthrsData, 1);  // default when the key is missing
    EXPECT_EQ(o21.strOthrsDataCreateFlag, L"1010");
    EXPECT_EQ(o21.strCalsMdb, L"C:\\data\\CALS.mdb");
    EXPECT_EQ(ReadIndexContentOptions(18).strCalsMdb, L"");  // 18 reads othrsData but not calsmdb

    WriteOutputText(L"OPTION", L"KOUJICHANGE", L"0");
    EXPECT_EQ(ReadIndexContentOptions(16).strKoujiJh, L"");
    DeleteFileW(path.c_str());
}

}  // namespace
