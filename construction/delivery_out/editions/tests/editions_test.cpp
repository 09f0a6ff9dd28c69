/*
 * Pins the edition table and the lookups built on it by comparing paths, names, document types and
 * issuers with literals written out here. The explicit-folder path tests go through PathsIn, while
 * the table tests walk the rows and check that their columns agree with one another. One test
 * writes and deletes the real hand-off settings file, so it must not run beside anything else that
 * uses that file.
 */
#include "construction/delivery_out/editions/edition_files.h"
#include "construction/delivery_out/common/delivery_options.h"
#include "construction/records/fileutil_paths.h"
#include <gtest/gtest.h>
#include <windows.h>
#include <string>
#include <vector>

namespace {

// The outputs stand in parameter order: index DTD, temporary index file, index stylesheet, photo
// DTD, photo stylesheet. PathCase.expected follows the same order.
struct DtdPaths {
    wchar_t out[5][kEditionNameCapacity];
    int result;
};

// Uses the variant that takes its folders and stylesheet choice as arguments, so the expected
// paths can be plain literals on every machine.
DtdPaths PathsIn(int planFlag, int sheet, const wchar_t *program = L"C:\\P\\", const wchar_t *temp = L"C:\\T\\")
{
    DtdPaths p;
    // An output that the function fails to empty would still read "stale" and differ even where an
    // empty string is expected.
    for (auto &o : p.out) wcscpy(o, L"stale");
    p.result = GetEditionDtdPathsIn(planFlag, program, temp, sheet, p.out[0], p.out[1], p.out[2], p.out[3], p.out[4]);
    return p;
}

struct PathCase {
    int planFlag, sheet;
    const wchar_t *expected[5];
    int result;
};

TEST(EditionDtdPaths, NamedEditionsGiveTheirFilesBelowTheProgramAndTemporaryFolders)
{
    // Flag 26 with choice 2 gives PHOTO05_5.XSL because its set starts at _4 (2 + 3 = 5), while
    // flag 74 with choice 2 gives PHOTO05_2.XSL. Flag 8 returns 1 although both stylesheet outputs
    // are empty, since that edition delivers none.
    const PathCase cases[] = {
        {26, 2, {L"C:\\P\\DTD\\MLIT\\INDE_C05.DTD", L"C:\\T\\INDEX_C.XML", L"C:\\P\\XSLT\\MLIT\\INDE_C05.XSL",
                 L"C:\\P\\DTD\\MLIT\\PHOTO05.DTD", L"C:\\P\\XSLT\\MLIT\\PHOTO05_5.XSL"}, 1},
        {22, 1, {L"C:\\P\\DTD\\MLIT\\IND_EC03.DTD", L"C:\\T\\INDEX_EC.XML", L"C:\\P\\XSLT\\MLIT\\INDEX_EC.XSL",
                 L"C:\\P\\DTD\\MLIT\\PHOTO04.DTD", L"C:\\P\\XSLT\\MLIT\\PHOTO04_1.XSL"}, 1},
        {304, 3, {L"C:\\P\\DTD\\METRO\\INDE_C04.DTD", L"C:\\T\\INDEX_C.XML", L"C:\\P\\XSLT\\METRO\\INDE_C04.XSL",
                  L"C:\\P\\DTD\\METRO\\PHOTO05.DTD", L"C:\\P\\XSLT\\METRO\\PHOTO05_3.XSL"}, 1},
        {8, 1, {L"C:\\P\\DTD\\JH\\PHOT_JH1.DTD", L"C:\\T\\PHOTO_JH.XML", L"", L"C:\\P\\DTD\\JH\\PHOTO03.DTD", L""}, 1},
        {90, 1, {L"C:\\P\\DTD\\JH\\PHOT_JH4.DTD", L"C:\\T\\PHOTO_JH.XML", L"C:\\P\\XSLT\\JH\\PHOT_JH4.XSL",
                 L"C:\\P\\DTD\\JH\\PHOTO04.DTD", L"C:\\P\\XSLT\\JH\\PHOTO04_1.XSL"}, 1},
        {74, 2, {L"C:\\P\\DTD\\MAFF\\IND_EC03.DTD", L"C:\\T\\INDEX_EC.XML", L"C:\\P\\XSLT\\MAFF\\INDEX_EC.XSL",
                 L"C:\\P\\DTD\\MAFF\\PHOTO05.DTD", L"C:\\P\\XSLT\\MAFF\\PHOTO05_2.XSL"}, 1},
        // The "_4".."_6" set belongs to six editions only, not to every PHOTO05 edition.
        {571, 1, {L"C:\\P\\DTD\\MLIT\\IND_EC05.DTD", L"C:\\T\\INDEX_EC.XML", L"C:\\P\\XSLT\\MLIT\\IND_EC05.XSL",
                  L"C:\\P\\DTD\\MLIT\\PHOTO05.DTD", L"C:\\P\\XSLT\\MLIT\\PHOTO05_4.XSL"}, 1},
        {29, 3, {L"C:\\P\\DTD\\MLIT\\IND_MC03.DTD", L"C:\\T\\INDEX_MC.XML", L"C:\\P\\XSLT\\MLIT\\IND_MC03.XSL",
                 L"C:\\P\\DTD\\MLIT\\PHOTO05.DTD", L"C:\\P\\XSLT\\MLIT\\PHOTO05_3.XSL"}, 1},
        // Choice 0 (or out of range): everything but the photo stylesheet, result 0.
        {26, 0, {L"C:\\P\\DTD\\MLIT\\INDE_C05.DTD", L"C:\\T\\INDEX_C.XML", L"C:\\P\\XSLT\\MLIT\\INDE_C05.XSL",
                 L"C:\\P\\DTD\\MLIT\\PHOTO05.DTD", L""}, 0},
        {15, 4, {L"C:\\P\\DTD\\MAFF\\IND_MD02.DTD", L"C:\\T\\INDEX_MD.XML", L"C:\\P\\XSLT\\MAFF\\IND_MD02.XSL",
                 L"C:\\P\\DTD\\MAFF\\PHOTO05.DTD", L""}, 0},
    };
    for (const PathCase &c : cases) {
        DtdPaths p = PathsIn(c.planFlag, c.sheet);
        EXPECT_EQ(p.result, c.result) << c.planFlag;
        for (int i = 0; i < 5; ++i) EXPECT_STREQ(p.out[i], c.expected[i]) << c.planFlag << " output " << i + 1;
    }
}

TEST(EditionDtdPaths, EditionsWithoutLocatedFilesGiveNothing)
{
    // Two groups share this result: flags without a row, such as 0, 4, 28 and -1, and flags that
    // have a row but no located files, such as 1, 13, 75 and 111.
    for (int planFlag : {0, 1, 2, 3, 4, 5, 6, 7, 9, 13, 23, 28, 31, 51, 61, 72, 75, 76, 111, 500, -1}) {
        DtdPaths p = PathsIn(planFlag, 1);
        EXPECT_EQ(p.result, 0) << planFlag;
        for (auto &o : p.out) EXPECT_STREQ(o, L"") << planFlag;
    }
}

TEST(EditionDtdPaths, NetworkProgramFolderKeepsItsLeadingPair)
{
    // The doubled backslash at the start is the network prefix and must survive the joining. The
    // temporary folder is given without a trailing backslash, so the join has to add one.
    DtdPaths p = PathsIn(21, 1, L"\\\\server\\share\\prog\\", L"\\\\server\\tmp");
    EXPECT_EQ(p.result, 1);
    EXPECT_STREQ(p.out[0], L"\\\\server\\share\\prog\\DTD\\MLIT\\INDE_C03.DTD");
    EXPECT_STREQ(p.out[1], L"\\\\server\\tmp\\INDEX_C.XML");
    EXPECT_STREQ(p.out[2], L"\\\\server\\share\\prog\\XSLT\\MLIT\\INDE_C03.XSL");
    EXPECT_STREQ(p.out[4], L"\\\\server\\share\\prog\\XSLT\\MLIT\\PHOTO04_1.XSL");
}

TEST(EditionDtdPaths, ReadsTheProgramFolderAndTheStylesheetChoiceOfTheHandOffFile)
{
    std::wstring settings = OutputSettingsPath();
    // Options left by an earlier run are removed first, so the sheet value written next is the
    // only one in the file.
    DeleteFileW(settings.c_str());
    ASSERT_TRUE(WriteOutputInt(L"OPTION", L"sheet", 3));
    wchar_t out[5][kEditionNameCapacity];
    EXPECT_EQ(GetEditionDtdPaths(561, out[0], out[1], out[2], out[3], out[4]), 1);
    EXPECT_EQ(std::wstring(out[0]), ExeFolder() + L"DTD\\MLIT\\INDE_C05.DTD");
    EXPECT_EQ(std::wstring(out[1]), TempFolder() + L"INDEX_C.XML");
    EXPECT_EQ(std::wstring(out[4]), ExeFolder() + L"XSLT\\MLIT\\PHOTO05_6.XSL");
    DeleteFileW(settings.c_str());
    EXPECT_EQ(GetEditionDtdPaths(561, out[0], out[1], out[2], out[3], out[4]), 0);  // no file: choice 0
    EXPECT_STREQ(out[4], L"");
}

TEST(EditionNames, LookupsEmptyTheirOutputsAndAnswerOnlyForLocatedEditions)
{
    wchar_t file[kEditionNameCapacity] = L"x", dtd[kEditionNameCapacity] = L"x";
    EXPECT_EQ(GetIndexFileAndDtdName(83, file, dtd), 1);
    EXPECT_STREQ(file, L"INDEX_MD.XML");
    EXPECT_STREQ(dtd, L"IND_MD03.DTD");
    // Both buffers still hold the names of flag 83, so the empty strings below prove that a failed
    // lookup clears them. Flag 13 has a row but no located files.
    EXPECT_EQ(GetIndexFileAndDtdName(13, file, dtd), 0);
    EXPECT_STREQ(file, L"");
    EXPECT_STREQ(dtd, L"");
    wcscpy(dtd, L"x");
    EXPECT_EQ(GetPhotoDtdName(74, dtd), 1);
    EXPECT_STREQ(dtd, L"PHOTO05.DTD");
    EXPECT_EQ(GetPhotoDtdName(7, dtd), 0);
    EXPECT_STREQ(dtd, L"");
}

// Rules of the whole table that the writers and the media steps rely on.
TEST(EditionTable, RowsAgreeWithTheirOwnColumns)
{
    size_t n = 0;
    const DeliveryEdition *rows = DeliveryEditionRows(&n);
    // Keeps the loop below from passing on an empty or badly shortened table.
    ASSERT_GT(n, 50u);
    for (size_t i = 0; i < n; ++i) {
        const DeliveryEdition &e = rows[i];
        SCOPED_TRACE(e.nPlanFlag);
        // Comparing addresses also catches a flag entered twice: the lookup returns one row for a
        // flag, so the other row would fail here.
        EXPECT_EQ(FindDeliveryEdition(e.nPlanFlag), &e);
        // An index file has a temporary name that differs from it by case only.
        EXPECT_EQ(e.pszIndexFile == nullptr, e.pszTempIndexFile == nullptr);
        if (e.pszIndexFile) {
            EXPECT_EQ(_wcsicmp(e.pszIndexFile, e.pszTempIndexFile), 0);
            EXPECT_NE(e.indexRoot, IndexRoot::None);
            EXPECT_NE(e.pszIndexDtd, nullptr);
            EXPECT_NE(e.pszIndexDtdVersion, nullptr);
        }
        // Comparing two conditions checks both directions: a PhotoOnly row must lack an index
        // file, and a row of another kind must have one. The next two checks work the same way.
        EXPECT_EQ(e.kind == EditionKind::PhotoOnly, e.pszIndexFile == nullptr);
        EXPECT_EQ(e.encoding == EditionEncoding::Utf8, (e.traits & kTraitJhModern) != 0);
        EXPECT_EQ(e.kind == EditionKind::Expressway, e.issuer == DeliveryIssuer::Jh);
        // GetPhotoDtdName gets no edition argument, so a located edition needs a fixed photo DTD
        // in its row. The reverse is not required.
        if (e.traits & kTraitDtdTable) {
            EXPECT_NE(e.pszPhotoDtd, nullptr);
        }
        EXPECT_NE(e.issuer, DeliveryIssuer::None);
    }
    EXPECT_EQ(FindDeliveryEdition(4), nullptr);
    EXPECT_EQ(FindDeliveryEdition(31), nullptr);
}

TEST(EditionTable, PhotoHeaderFollowsTheEditionArgumentOnlyWhereTheTableSaysSo)
{
    // For flag 26 the argument decides: 8 gives PHOTO05.DTD and 0 gives PHOTO03.DTD. For flag 561,
    // 20 gives PHOTO05.DTD and 8 gives no document type. A null dtd marks the cases where the
    // function must return false.
    struct { int planFlag, infoEdition; const wchar_t *dtd, *version; } cases[] = {
        {2, 1, L"PHOTO02.DTD", L"02"},      {61, 4, L"PHOTO02N.DTD", L"02_200304"},
        {111, 6, L"PHOTO03.DTD", L"03"},    {73, 5, L"PHOTO03.DTD", L"03"},
        {802, 41, L"PHOTO04.DTD", L"04"},   {21, 3, L"PHOTO04.DTD", L"04"},
        {25, 7, L"PHOTO05.DTD", L"05"},     {26, 8, L"PHOTO05.DTD", L"05"},
        {82, 9, L"PHOTO05.DTD", L"05"},     {301, 12, L"PHOTO05.DTD", L"05"},
        {305, 13, L"PHOTO03.DTD", L"03"},   {26, 0, L"PHOTO03.DTD", L"03"},
        {561, 20, L"PHOTO05.DTD", L"05"},   {561, 8, nullptr, nullptr},
        {4, 0, nullptr, nullptr},
    };
    for (auto &c : cases) {
        // Non-null start values show that a null result was really written by the call.
        const wchar_t *dtd = L"x", *version = L"x";
        EXPECT_EQ(GetPhotoHeaderDtd(c.planFlag, c.infoEdition, &dtd, &version), c.dtd != nullptr) << c.planFlag;
        if (c.dtd) {
            EXPECT_STREQ(dtd, c.dtd) << c.planFlag;
            EXPECT_STREQ(version, c.version) << c.planFlag;
        } else {
            EXPECT_EQ(dtd, nullptr);
        }
    }
}

}  // namespace

namespace {

// The issuer lists are kept apart from the table on purpose of comparison: a new row must be
// entered here as well, or the count at the end differs.
TEST(EditionTable, IssuerFoldersOfEveryEdition)
{
    struct { DeliveryIssuer issuer; std::vector<int> flags; } groups[] = {
        {DeliveryIssuer::Mlit, {1, 2, 3, 11, 12, 13, 14, 16, 17, 18, 19, 21, 22, 23, 24, 25, 26, 27, 29, 30, 511, 521, 531,
                                561, 571, 581}},
        {DeliveryIssuer::Maff, {5, 6, 7, 15, 51, 61, 62, 70, 71, 72, 73, 74, 75, 80, 81, 82, 83}},
        {DeliveryIssuer::Jh, {8, 90, 111, 801, 802}},
        {DeliveryIssuer::Metro, {301, 302, 303, 304, 305, 306}},
    };
    size_t total = 0;
    for (auto &g : groups) {
        for (int f : g.flags) {
            const DeliveryEdition *e = FindDeliveryEdition(f);
            ASSERT_NE(e, nullptr) << f;
            EXPECT_EQ(e->issuer, g.issuer) << f;
        }
        total += g.flags.size();
    }
    size_t n = 0;
    DeliveryEditionRows(&n);
    // The lists hold 26 + 17 + 5 + 6 = 54 different flags, each found above, so an equal row count
    // leaves no room for an unlisted row.
    EXPECT_EQ(n, total);  // no edition outside the four issuers
}

}  // namespace
