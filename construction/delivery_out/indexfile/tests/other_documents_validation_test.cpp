// The index documents of the other deliverables, as the copy onto a medium writes them, left
// in "index_validation" for validate.sh to check against the program folder's DTD\CALS files.
#include "construction/delivery_out/common/delivery_session.h"
#include "construction/delivery_out/indexfile/tests/delivery_fixture.h"
#include "construction/delivery_out/others/tests/cals_fixture.h"
#include "shared/caldrix/delivery_others.h"
#include "shared/testing/delivery_dtds.h"
#include <fstream>

namespace index_test {
namespace {

using cals_fixture::CalsDatabase;
using testing_util::ScratchDir;

// Writes a four-byte file into the folder and returns its full path, so that an InPutFile column
// names a file that really exists when the copy runs. The folder has to outlive the copy, not just
// the filling of the tables.
std::wstring SourceFile(const ScratchDir &dir, const wchar_t *name)
{
    std::wstring p = dir / name;
    testing_util::WriteString(p, "data");
    return p;
}

// One registration of every kind, with the optional parts of each document set.
void FillRegistrations(CalsDatabase &cals, const ScratchDir &src)
{
    // Registration decides what the copy produces: with these five kinds the test below expects
    // five documents, while the later test registers 90 alone, fills only OTHRS tables and expects
    // one.
    for (const wchar_t *kind : {L"10", L"20", L"30", L"40", L"90"}) cals.Register(kind);
    // Both drawing sets use tables of the same shape, named by prefix and number, for example
    // DRAWINGS20 and DRAWINGF20. The same source files are simply written again with the same
    // content on the second pass.
    for (const wchar_t *t : {L"DRAWINGS", L"DRAWINGF"}) {
        const std::wstring T = t;
        // The & here and the < and > in the next table are markup characters, so the document
        // stays well-formed only if the writer escapes them.
        cals.Add(t, {{L"ID", 1}, {L"適用要領基準", L"土木&201009"}});
        cals.Add((T + L"10").c_str(), {{L"ID", 1}, {L"対象工種-数値", L"12"}});
        cals.Add((T + L"11").c_str(), {{L"追加対象工種-数値", L"301"}, {L"追加対象工種-概要", L"護岸<特殊>"}});
        cals.Add((T + L"20").c_str(), {{L"ID", 1}, {L"図面名", L"一般図"}, {L"図面ファイル名", L"D0GN001Z.P21"},
                                       {L"作成者名", L"設計"}, {L"対象工種-数値", L"5"}, {L"追加図面種類-略語", L"X"},
                                       {L"測地系", L"1"}, {L"SXFバージョン", L"3"}, {L"SAFファイル名", L"S1.SAF"},
                                       {L"ラスタファイル数", 1}, {L"InPutFile", SourceFile(src, L"d1.p21")},
                                       {L"InPutFile2", SourceFile(src, L"s1.saf")}, {L"受注者説明文", L"説明"}});
        // This link to the drawing is its file name, whereas tables 22, 23, 24 and 30 link by the
        // number 1, the ID of the row in table 20.
        cals.Add((T + L"21").c_str(), {{L"ID", 1}, {L"ParentsID", L"D0GN001Z.P21"}, {L"新規レイヤ-略語", L"L1"},
                                       {L"新規レイヤ-概要", L"layer"}});
        cals.Add((T + L"22").c_str(), {{L"ID", 1}, {L"ParentsID", 1}, {L"基準点情報緯度", L"35.1"}, {L"基準点情報経度", L"139.2"}});
        cals.Add((T + L"23").c_str(), {{L"ID", 1}, {L"ParentsID", 1}, {L"基準点情報平面直角座標系番号", L"9"},
                                       {L"基準点情報平面直角座標X座標", L"1"}, {L"基準点情報平面直角座標Y座標", L"2"}});
        cals.Add((T + L"24").c_str(), {{L"ID", 1}, {L"ParentsID", 1}, {L"ラスタファイル名", L"R1.TIF"},
                                       {L"InPutFile", SourceFile(src, L"r1.tif")}});
        cals.Add((T + L"30").c_str(), {{L"ID", 1}, {L"ParentsID", 1}, {L"予備", L"予備1"}});
    }
    cals.Add(L"SPEC", {{L"ID", 1}, {L"オリジナルファイル名", L"SPEC01.PDF"}, {L"InPutFile", SourceFile(src, L"spec.pdf")}});
    // One date is left empty between filled columns, so the document is also checked with a date
    // that was never entered.
    cals.Add(L"MEET1", {{L"ID", 1}, {L"シリアル番号", L"1"}, {L"上位打合せ簿シリアル番号", L"3"}, {L"打合せ簿種類", L"協議"},
                        {L"打合せ簿名称", L"A&B協議"}, {L"管理区分", L"1"}, {L"発行日付", L""}, {L"受理日付", L"2024/04/02"},
                        {L"完了日付", L"2024/04/03"}, {L"請負者説明文", L"説明"}});
    cals.Add(L"MEET2", {{L"ID", 1}, {L"ParentsID", L"1"}, {L"関連資料種類", L"01"}, {L"関連資料", L"D0GN001Z.P21"}});
    cals.Add(L"MEET3", {{L"ID", 1}, {L"ParentsID", L"1"}, {L"打合せ簿オリジナルファイル名", L"MEET0001.DOC"},
                        {L"打合せ簿オリジナルファイル日本語名", L"協議書.doc"}, {L"InPutFile", SourceFile(src, L"m1.doc")}});
    cals.Add(L"MEET4", {{L"ID", 1}, {L"ParentsID", 7}, {L"予備", L"予備<7>"}});
    // The ID 4 differs from the serial number 1 on purpose of the links: the PLAN2 and PLAN3 rows
    // carry ParentsID 4, so following the serial number would find neither.
    cals.Add(L"PLAN1", {{L"ID", 4}, {L"シリアル番号", L"1"}, {L"施工計画書名称", L"施工計画書"}, {L"発注者説明文", L"確認"}});
    cals.Add(L"PLAN2", {{L"ID", 1}, {L"ParentsID", 4}, {L"施工計画書オリジナルファイル名", L"PLAN0001.DOC"},
                        {L"オリジナルファイル内容", L"計画"}, {L"InPutFile", SourceFile(src, L"p1.doc")}});
    cals.Add(L"PLAN3", {{L"ID", 1}, {L"ParentsID", 4}, {L"予備", L"r"}});
    cals.Add(L"OTHRS1", {{L"ID", 1}, {L"その他サブフォルダ名", L"ORG001"}, {L"その他サブフォルダ日本語名", L"品質"}});
    // The document and the file row below both carry ParentsID 1, the ID of the sub-folder; the
    // file does not name document 10. Only the OTHRS4 row goes a level deeper, with the file's ID
    // 11.
    cals.Add(L"OTHRS2", {{L"ID", 10}, {L"ParentsID", 1}, {L"資料名", L"試験成績"}, {L"請負者説明文", L"c"}});
    cals.Add(L"OTHRS3", {{L"ID", 11}, {L"ParentsID", 1}, {L"シリアル番号", L"11"}, {L"オリジナルファイル名", L"T11.PDF"},
                         {L"InPutFile", SourceFile(src, L"t11.pdf")}});
    cals.Add(L"OTHRS4", {{L"ID", 1}, {L"ParentsID", 11}, {L"予備", L"spare11"}});
    // All rows must be added before this point, as the copy is later handed the database by its
    // path.
    cals.Close();
}

TEST(DeliveredDocuments, OtherDeliverableDocumentsWrittenForValidation)
{
    // The results go below the working folder rather than into a scratch folder, because the
    // script needs them after the test has ended. The folder may already exist, so the result of
    // creating it is not checked.
    wchar_t cwd[MAX_PATH];
    GetCurrentDirectoryW(MAX_PATH, cwd);
    const std::wstring outDir = std::wstring(cwd) + L"\\index_validation";
    CreateDirectoryW(outDir.c_str(), nullptr);
    // Binary mode keeps each line end a single LF for the shell script.
    std::ofstream manifest(std::string(outDir.begin(), outDir.end()) + "\\manifest_others.txt", std::ios::binary);
    const std::wstring program = ProgramFolder();

    // The version is the two-digit end of the DTD name: plan 21 with "03" gives DRAW03.DTD in the
    // MLIT folder.
    struct Edition {
        int plan;
        const wchar_t *issuer;
        const char *version;
    };
    int written = 0;
    for (const Edition &e : {Edition{21, L"MLIT", "03"}, Edition{25, L"MLIT", "04"}, Edition{73, L"MAFF", "03"},
                             Edition{81, L"MAFF", "04"}}) {
        // New folders for each edition keep the documents of the previous one out of the count
        // taken on the medium.
        ScratchDir work(L"index_others");
        ScratchDir src(L"index_others_src");
        CalsDatabase cals(work / L"CALS.mdb");
        ASSERT_TRUE(cals.Make());
        FillRegistrations(cals, src);
        // The settings are written again for each edition, and before the session begins; the copy
        // comes after both. DISK1 lies directly below the folder named here.
        WriteHandOff({{L"sheet", L"1"}, {L"media", L"1"}});
        WriteOutputText(L"XMLOUT", L"folder", work.path.c_str());
        WriteOutputInt(L"XMLOUT", L"size", 100);
        BeginDeliverySession();
        const std::wstring medium = work / L"DISK1";
        CreateDirectoryW(medium.c_str(), nullptr);
        const std::wstring dtd = program + L"\\DTD\\CALS\\" + e.issuer, xsl = program + L"\\XSLT\\CALS\\" + e.issuer;
        ASSERT_EQ(KXOtherFileCopy(cals.path.c_str(), medium.c_str(), dtd.c_str(), xsl.c_str(), 1, L"11111", e.plan),
                  KXOTHERCOPY_DONE)
            << e.plan;
        // On the medium each document stands beside the DTD it names.
        const testing_util::DeliveryDtdCheck beside = testing_util::CheckDeliveryAgainstDtdsBeside(medium);
        // Two drawing sets, MEET, PLAN and OTHRS make five; the SPEC row adds no document to this
        // count.
        EXPECT_EQ(beside.documents, 5) << e.plan;
        // Findings do not stop the test, so the documents are still left for the script when one
        // fails its DTD.
        for (const std::string &f : beside.findings) ADD_FAILURE() << e.plan << ": " << f;

        struct Document {
            const wchar_t *folder, *file;
            const char *dtd;
        } documents[] = {{L"DRAWINGS", L"DRAWINGS.XML", "DRAW"}, {L"DRAWINGF", L"DRAWINGF.XML", "DRAW"},
                         {L"MEET", L"MEET.XML", "MEET"}, {L"PLAN", L"PLAN.XML", "PLAN"}, {L"OTHRS", L"OTHRS.XML", "OTHRS"}};
        for (const Document &d : documents) {
            const std::wstring from = medium + L"\\" + d.folder + L"\\" + d.file;
            // The folder is part of the name because both drawing sets share the DRAW DTD and
            // would otherwise overwrite each other: others_21_DRAW_DRAWINGS.xml and
            // others_21_DRAW_DRAWINGF.xml.
            const std::string name = "others_" + std::to_string(e.plan) + "_" + std::string(d.dtd) + "_" +
                                     std::string(d.folder, d.folder + wcslen(d.folder)) + ".xml";
            ASSERT_TRUE(CopyFileW(from.c_str(), (outDir + L"\\" + std::wstring(name.begin(), name.end())).c_str(), FALSE))
                << e.plan << L" " << d.file;
            manifest << name << " CP932 DTD/CALS/" << std::string(e.issuer, e.issuer + wcslen(e.issuer)) << "/" << d.dtd
                     << e.version << ".DTD\n";
            ++written;
        }
    }
    EXPECT_EQ(written, 4 * 5);
    DeleteFileW(OutputSettingsPath().c_str());
}

// The writer lists a sub-folder that holds no document yet and a document that holds no file
// yet: the DTD the copy puts beside OTHRS.XML on the medium accepts both, in every edition.
TEST(DeliveredDocuments, OtherDocumentsWithAnEmptySubFolderAndADocumentWithoutFilesPassTheirDtd)
{
    const std::wstring program = ProgramFolder();
    for (const auto &[plan, issuer] : {std::pair{21, L"MLIT"}, std::pair{25, L"MLIT"}, std::pair{73, L"MAFF"},
                                       std::pair{81, L"MAFF"}}) {
        // Adds the plan flag to every failure in this pass, since the checks below do not print it
        // themselves.
        SCOPED_TRACE(plan);
        ScratchDir work(L"index_others_empty");
        ScratchDir src(L"index_others_empty_src");
        CalsDatabase cals(work / L"CALS.mdb");
        ASSERT_TRUE(cals.Make());
        cals.Register(L"90");
        cals.Add(L"OTHRS1", {{L"ID", 1}, {L"その他サブフォルダ名", L"ORG001"}, {L"その他サブフォルダ日本語名", L"品質"}});
        cals.Add(L"OTHRS1", {{L"ID", 2}, {L"その他サブフォルダ名", L"ORG002"}});  // no document
        cals.Add(L"OTHRS2", {{L"ID", 10}, {L"ParentsID", 1}, {L"資料名", L"試験成績"}});
        // One OTHRS3 row for two documents leaves one of them without a file.
        cals.Add(L"OTHRS2", {{L"ID", 20}, {L"ParentsID", 1}, {L"資料名", L"段階確認"}});  // no file
        cals.Add(L"OTHRS3", {{L"ID", 11}, {L"ParentsID", 1}, {L"シリアル番号", L"11"}, {L"オリジナルファイル名", L"T11.PDF"},
                             {L"InPutFile", SourceFile(src, L"t11.pdf")}});
        cals.Close();
        WriteHandOff({{L"sheet", L"1"}, {L"media", L"1"}});
        WriteOutputText(L"XMLOUT", L"folder", work.path.c_str());
        WriteOutputInt(L"XMLOUT", L"size", 100);
        BeginDeliverySession();
        const std::wstring medium = work / L"DISK1";
        CreateDirectoryW(medium.c_str(), nullptr);
        const std::wstring dtd = program + L"\\DTD\\CALS\\" + issuer, xsl = program + L"\\XSLT\\CALS\\" + issuer;
        ASSERT_EQ(KXOtherFileCopy(cals.path.c_str(), medium.c_str(), dtd.c_str(), xsl.c_str(), 1, L"11111", plan),
                  KXOTHERCOPY_DONE);
        const std::string xml = testing_util::ReadString(medium + L"\\OTHRS\\OTHRS.XML");
        // Without this check a writer that dropped the empty sub-folder would pass, as the DTD
        // would never meet the case. The name is ASCII, so it can be searched for in the raw
        // bytes.
        ASSERT_NE(xml.find("ORG002"), std::string::npos);
        const testing_util::DeliveryDtdCheck beside = testing_util::CheckDeliveryAgainstDtdsBeside(medium);
        EXPECT_EQ(beside.documents, 1);
        for (const std::string &f : beside.findings) ADD_FAILURE() << f;
    }
    DeleteFileW(OutputSettingsPath().c_str());
}

}  // namespace
}  // namespace index_test
