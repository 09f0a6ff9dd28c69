// Where the other deliverables end: the estimate, and that it agrees with the copy.
#include "shared/caldrix/delivery_others.h"
#include "construction/delivery_out/others/other_estimate.h"
#include "construction/delivery_out/others/others_internal.h"
#include "construction/delivery_out/others/tests/others_fixture.h"
#include <algorithm>

using namespace others_test;

namespace {

// With a medium of 1,024 KB the totals can be traced by hand, the folder taking 29 + 9 = 38 KB.
// From 986 the sum reaches 1,024 and nothing moves. From 990 a.dat gives 1,019 and b.dat would
// give 1,028, so b.dat starts the next medium with 9. From 1,000 a.dat itself would give 1,029, so
// both files land on the next medium with 38.
TEST(OtherFolderCount, MediumChangesWhenTheWholeMediumIsExceeded)
{
    ScratchDir tree(L"othertree");
    MakeFileOf(tree / L"a.dat", 28 * kKB);  // 29 KB on a medium
    CreateDirectoryW((tree / L"sub").c_str(), nullptr);
    MakeFileOf(tree / L"sub\\b.dat", 8 * kKB);  // 9 KB
    ScratchDir big(L"othertreebig");
    // These take 1,101 KB, more than an empty medium holds, so moving to another medium cannot
    // help and the count answers -1.
    MakeFileOf(big / L"huge.dat", 1100 * kKB);
    ScratchDir empty(L"othertreeempty");
    // A missing or an empty folder hands the running total back unchanged (77 stays 77), so
    // neither counts as a failure.
    struct { std::wstring folder; int64_t total; int64_t result; int index; } cases[] = {
        {tree.path, 0, 38, 0},
        {tree.path, 986, 1024, 0},  // exactly filling the medium stays on it
        {tree.path, 1000, 38, 1},   // a.dat opens medium 2, b.dat joins it
        {tree.path, 990, 9, 1},     // a.dat still fits, b.dat opens medium 2
        {big.path, 0, -1, 0},
        {tree / L"missing", 77, 77, 0},
        {empty.path, 77, 77, 0},
    };
    // There is no fixture here to set and reset the volume query. It has to be put back at the
    // end, or later tests in the process would go on with these clusters.
    SetVolumeQueryForTests(FourKClusterVolume);
    for (const auto &c : cases) {
        int index = 0;
        EXPECT_EQ(CountFolderToMedia(c.folder.c_str(), 4096, 1, c.total, &index), c.result) << c.total;
        if (c.result >= 0) { EXPECT_EQ(index, c.index) << c.total; }
    }
    SetVolumeQueryForTests(nullptr);
}

// Expectations are built from DocumentKB, which measures the document built from the same
// database, so a change in the document's text moves both sides and leaves the comparison valid.
struct OtherEstimate : OthersFixture {
    void SetUp() override
    {
        OthersFixture::SetUp();
        // This agrees with the medium size of 1 that the tests pass to the count and the copy.
        WriteOutputInt(L"XMLOUT", L"size", 1);
        for (const wchar_t *n : {L"DRAW03.DTD", L"MEET03.DTD"}) MakeFileOf(dtd / n, 100, 'd');
    }
    int Count(int *index, const wchar_t *switches = L"11111", int planFlag = 21)
    {
        // The count opens the database by its path, so the fixture's own connection is closed
        // first. Tests may still register further rows through cals afterwards.
        cals.Close();
        return CountOtherDataMedia(calsPath.c_str(), dtd.c_str(), xsl.c_str(), 1, switches, index, planFlag);
    }
    int64_t DocumentKB(int phase, int planFlag = 21, bool sheet = false)
    {
        JETDAO::CDaoDatabase db;
        db.Open(calsPath.c_str());
        // The phase must be that of a known kind, because the pointer is dereferenced without a
        // check.
        std::wstring text = others_out::BuildOtherDocument(db, *others_out::OtherKindOfPhase(phase), planFlag, sheet);
        return FileOnMediumKB(others_out::OtherDocumentBytes(text), 4096);
    }
};

TEST_F(OtherEstimate, NothingToCount)
{
    // The odd start value shows that the count leaves the caller's index alone when there is
    // nothing to add, be it for want of rows, of switches or of the database.
    int index = 4;
    EXPECT_EQ(Count(&index), 0);  // no kind registered
    cals.Register(L"10");
    EXPECT_EQ(Count(&index, L"00000"), 0);
    EXPECT_EQ(index, 4);
    DeleteFileW(calsPath.c_str());
    EXPECT_EQ(Count(&index), 0);
    EXPECT_EQ(index, 4);
}

TEST_F(OtherEstimate, UnregisteredFilesStillTakeAKilobyteEach)
{
    cals.Register(L"10");
    cals.Add(L"DRAWINGS", {{L"ID", 1}, {L"適用要領基準", L"s"}});
    for (int id = 1; id <= 3; ++id) cals.Add(L"DRAWINGS20", {{L"ID", id}, {L"InPutFile", L""}});
    cals.Close();
    // The document is measured after the last row is added, since its text is built from the rows.
    const int64_t doc = DocumentKB(1);
    int index = 0;
    // The document, the DTD (1 KB), three drawing files and three SAF files of 1 KB each.
    EXPECT_EQ(Count(&index, L"10000"), doc + 1 + 3 + 3);
    EXPECT_EQ(index, 0);
}

TEST_F(OtherEstimate, TheEditionChoosesTheDtdAndTheSwitchTheStylesheet)
{
    cals.Register(L"10");
    cals.Add(L"DRAWINGS", {{L"ID", 1}, {L"適用要領基準", L"s"}});
    MakeFileOf(dtd / L"DRAW04.DTD", 12 * kKB);  // 13 KB; DRAW03.DTD takes 1 KB
    MakeFileOf(xsl / L"DRAW03.XSL", 20 * kKB);  // 21 KB; DRAW04.XSL is missing and takes 1 KB
    cals.Close();
    // Flags 21 and 73 take the 03 files, 25 and 81 the 04 files. The last case is 13 KB for
    // DRAW04.DTD plus 1 KB for the stylesheet that does not exist.
    struct { int planFlag, sheet; int64_t files; } cases[] = {{21, 0, 1}, {73, 0, 1}, {25, 0, 13}, {21, 1, 1 + 21}, {81, 1, 13 + 1}};
    for (const auto &c : cases) {
        WriteOutputInt(L"OPTION", L"sheet", c.sheet);
        int index = 0;
        // A switch string of one character is enough to choose the first kind. The document is
        // built with the same sheet setting as the count reads, so only the accompanying files
        // differ between the cases.
        EXPECT_EQ(Count(&index, L"1", c.planFlag), DocumentKB(1, c.planFlag, c.sheet != 0) + c.files)
            << c.planFlag << " " << c.sheet;
    }
}

TEST_F(OtherEstimate, AFileLargerThanTheRoomOfAMediumFailsTheCount)
{
    cals.Register(L"20");
    cals.Add(L"MEET3", {{L"ID", 1}, {L"ParentsID", L"1"}, {L"InPutFile", Source(L"big.doc", 1100 * kKB)}});
    int index = 3;
    // The file takes 1,101 KB against 1,024 for a whole medium. The failure must leave the index
    // at 3.
    EXPECT_EQ(Count(&index, L"01000"), -1);
    EXPECT_EQ(index, 3);
}

// Twelve files of 201 KB are counted and then really copied. At most five fit on a medium (5 x 201
// = 1,005, 6 x 201 = 1,206), so three media are the least possible, which is index 2.
TEST_F(OtherEstimate, TheEstimateEndsOnTheMediumWhereTheCopyEnds)
{
    cals.Register(L"10");
    cals.Register(L"20");
    cals.Add(L"DRAWINGS", {{L"ID", 1}, {L"適用要領基準", L"s"}});
    for (int id = 1; id <= 7; ++id)
        cals.Add(L"DRAWINGS20", {{L"ID", id}, {L"図面ファイル名", (L"D" + std::to_wstring(id) + L".P21").c_str()},
                                 {L"InPutFile", Source(L"d" + std::to_wstring(id), 200 * kKB)}});
    cals.Add(L"MEET1", {{L"ID", 1}, {L"シリアル番号", L"1"}});
    for (int id = 1; id <= 5; ++id)
        cals.Add(L"MEET3", {{L"ID", id}, {L"ParentsID", L"1"}, {L"打合せ簿オリジナルファイル名", (L"M" + std::to_wstring(id)).c_str()},
                            {L"InPutFile", Source(L"m" + std::to_wstring(id), 200 * kKB)}});
    int index = 0;
    const int used = Count(&index, L"11000");
    EXPECT_EQ(index, 2);

    int medium = 1, r = KXOTHERCOPY_MEDIUM_FULL;
    // The copy is called again with the next folder as long as it reports a full medium. The limit
    // of five ends the loop if it never reports anything else.
    for (; medium <= 5 && r == KXOTHERCOPY_MEDIUM_FULL; ++medium) {
        std::wstring m = out / (L"DISK" + std::to_wstring(medium));
        CreateDirectoryW(m.c_str(), nullptr);
        r = KXOtherFileCopy(calsPath.c_str(), m.c_str(), dtd.c_str(), xsl.c_str(), 1, L"11000", 21);
    }
    EXPECT_EQ(r, KXOTHERCOPY_DONE);
    // The loop has advanced medium once more after the last copy, hence the minus one, while index
    // counts from 0: medium 4 and index 2 both mean DISK3.
    EXPECT_EQ(medium - 1, index + 1);  // the copy ended on the estimate's medium
    // What the estimate leaves used on the last medium is exactly the files the copy put there...
    int onLast = 0;
    for (const wchar_t *sub : {L"DRAWINGS", L"MEET\\ORG"}) {
        WIN32_FIND_DATAW fd;
        HANDLE h = FindFirstFileW((out / L"DISK3" / sub / L"*").c_str(), &fd);
        // A kind that did not reach this medium has no folder here, which is no error.
        if (h == INVALID_HANDLE_VALUE) continue;
        do {
            std::wstring n = fd.cFileName;
            // Documents and DTDs are left out because they are added below as heads. The length
            // test comes first, since for "." or ".." the subtraction would wrap and substr would
            // throw.
            const bool fixedFile = n.size() > 4 && (n.substr(n.size() - 4) == L".XML" || n.substr(n.size() - 4) == L".DTD");
            if (!(fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && !fixedFile) ++onLast;
        } while (FindNextFileW(h, &fd));
        FindClose(h);
    }
    EXPECT_GT(onLast, 0);
    // ... with the document and DTD of every kind that is on it.
    int64_t heads = 0;
    for (int phase : {1, 2}) {
        const auto &kind = *others_out::OtherKindOfPhase(phase);
        if (Exists(out / L"DISK3" / kind.pszFolder / kind.pszDocument)) heads += DocumentKB(phase) + 1;
    }
    EXPECT_GT(heads, 0);
    // Files of 200 KB take 201, so the equation fails if the copy put one file more or less on the
    // last medium than the estimate did.
    EXPECT_EQ(used, heads + 201 * onLast);
    EXPECT_TRUE(Exists(out / L"DISK3\\MEET\\ORG\\M5"));
}

// A file of exactly `kb` on a medium of 4,096-byte clusters: S(b) = 4q + j for b = 4,096q + 512j.
size_t BytesTakingKB(int64_t kb)
{
    // One kilobyte is always added on a medium, so it comes off first. For 301 the rest of 300 is
    // 75 clusters, or 307,200 bytes; for 7 the rest of 6 is one cluster and two steps of 512, or
    // 5,120 bytes. kb must be at least 1, which gives an empty file.
    const int64_t s = kb - 1;
    return size_t((s / 4) * 4096 + (s % 4) * 512);
}

// The source path is the key that links a placement reported by the estimate to the place where
// the copied file must appear.
struct RegisteredFile {
    std::wstring source;
    std::wstring target;  // below the medium folder
};

// One kind with three files: the second straddles the end of the first medium by `delta` KB.
struct BoundaryKind {
    int phase;
    const wchar_t *switches;
};

// For each kind the second of three files is sized to end just before, on or just after the end of
// the first medium. The estimate's placement of each file is then compared with where the copy
// really put it.
TEST_F(OtherEstimate, NearAMediumBoundaryEveryFileLandsWhereTheEstimatePutIt)
{
    const BoundaryKind kinds[] = {{1, L"10000"}, {2, L"01000"}, {3, L"00100"}, {4, L"00010"}, {5, L"00001"}};
    const int deltas[] = {-3, -1, 0, 1, 2, 5};
    for (const BoundaryKind &k : kinds) {
        for (int delta : deltas) {
            SCOPED_TRACE(testing::Message() << "kind " << k.phase << ", " << delta << " KB past the medium");
            // Each pass starts from a new database, an empty output folder and a new session. Rows
            // or copied files left by the pass before would otherwise be found again and spoil the
            // comparison.
            cals.Close();
            ASSERT_TRUE(cals.Make());
            testing_util::RemoveTree(out);
            CreateDirectoryW(out.c_str(), nullptr);
            BeginDeliverySession();
            const std::wstring a = work / L"a.dat", b = work / L"b.dat", c = work / L"c.dat";
            const std::wstring tree = work / L"tree";
            std::vector<RegisteredFile> files;
            // The cases list their files in the order in which they are placed, because the sizes
            // and the check below treat the one at position 1 as the straddling file.
            switch (k.phase) {
            case 1:
                cals.Register(L"10");
                cals.Add(L"DRAWINGS20", {{L"ID", 1}, {L"図面ファイル名", L"D1.P21"}, {L"InPutFile", a}});
                cals.Add(L"SPEC", {{L"ID", 1}, {L"オリジナルファイル名", L"SP1.PDF"}, {L"InPutFile", b}});
                cals.Add(L"DRAWINGS24", {{L"ID", 1}, {L"ParentsID", 1}, {L"ラスタファイル名", L"R1.TIF"}, {L"InPutFile", c}});
                files = {{a, L"DRAWINGS\\D1.P21"}, {b, L"DRAWINGS\\SPEC\\SP1.PDF"}, {c, L"DRAWINGS\\R1.TIF"}};
                break;
            case 2:
            case 3: {
                // These two kinds differ only in table, column and folder names, so they share the
                // registration.
                const bool meet = k.phase == 2;
                cals.Register(meet ? L"20" : L"30");
                const wchar_t *name = meet ? L"打合せ簿オリジナルファイル名" : L"施工計画書オリジナルファイル名";
                int id = 0;
                for (const auto &[src, n] : {std::pair{a, L"A.DOC"}, std::pair{b, L"B.DOC"}, std::pair{c, L"C.DOC"}}) {
                    cals.Add(meet ? L"MEET3" : L"PLAN2", {{L"ID", ++id}, {L"ParentsID", 1}, {name, n}, {L"InPutFile", src}});
                    files.push_back({src, std::wstring(meet ? L"MEET" : L"PLAN") + L"\\ORG\\" + n});
                }
                break;
            }
            case 4:
                cals.Register(L"40");
                // Here the straddling file is the SAF file, so the boundary separates it from the
                // drawing registered in the same row.
                cals.Add(L"DRAWINGF20", {{L"ID", 1}, {L"図面ファイル名", L"F1.P21"}, {L"InPutFile", a},
                                         {L"SAFファイル名", L"F1.SAF"}, {L"InPutFile2", b}});
                cals.Add(L"DRAWINGF24", {{L"ID", 1}, {L"ParentsID", 1}, {L"ラスタファイル名", L"F1.TIF"}, {L"InPutFile", c}});
                files = {{a, L"DRAWINGF\\F1.P21"}, {b, L"DRAWINGF\\F1.SAF"}, {c, L"DRAWINGF\\F1.TIF"}};
                break;
            default:
                // The boundary falls inside a folder tree, between a sub-folder's file and the next one's.
                cals.Register(L"90");
                cals.Add(L"OTHRS1", {{L"ID", 1}, {L"その他サブフォルダ名", L"SUBA"}});
                cals.Add(L"OTHRS1", {{L"ID", 2}, {L"その他サブフォルダ名", L"SUBB"}});
                cals.Add(L"OTHRS3", {{L"ID", 1}, {L"ParentsID", 1}, {L"オリジナルファイル名", L"A.PDF"}, {L"InPutFile", a}});
                cals.Add(L"OTHRS5", {{L"ID", 1}, {L"ParentsID", 1}, {L"InPutFolder", tree}, {L"Folder", L"TREE"}});
                cals.Add(L"OTHRS3", {{L"ID", 2}, {L"ParentsID", 2}, {L"オリジナルファイル名", L"C.PDF"}, {L"InPutFile", c}});
                testing_util::RemoveTree(tree);
                // The folder is made now because b.dat is written into it only once its size has
                // been worked out.
                CreateDirectoryW(tree.c_str(), nullptr);
                files = {{a, L"OTHRS\\SUBA\\A.PDF"}, {tree / L"b.dat", L"OTHRS\\SUBA\\TREE\\b.dat"}, {c, L"OTHRS\\SUBB\\C.PDF"}};
                break;
            }
            cals.Close();
            // The document and the DTD (1 KB) go on every medium the kind is on, beside the
            // edition's own files that follow (Photo.xml takes 21 KB here).
            MakeFileOf(TempFilePath(L"Photo.xml"), 20 * kKB);
            const int64_t head = DocumentKB(k.phase) + 1;
            const int64_t base = OtherStartOverheadKB(21, 4096, false);
            MakeFileOf(files[0].source, BytesTakingKB(301));
            // Edition files, head, first file and this one add up to 1,024 + delta. A delta of 0
            // fills the medium exactly and the file stays, while 1 gives 1,025 and sends it to the
            // next one.
            MakeFileOf(files[1].source, BytesTakingKB(1024 + delta - base - head - 301));
            MakeFileOf(files[2].source, BytesTakingKB(301));

            std::vector<OtherFilePlacement> placed;
            int index = 0;
            const int used = CountOtherDataMediaPlacing(calsPath.c_str(), dtd.c_str(), xsl.c_str(), 1, k.switches,
                                                        &index, 21, &placed);
            ASSERT_GE(used, 0);
            // The medium numbers written into Photo.xml after the count make it grow.
            MakeFileOf(TempFilePath(L"Photo.xml"), 30 * kKB);
            int medium = 0, r = KXOTHERCOPY_MEDIUM_FULL;
            // medium is raised before the call, so after the loop it names the last medium used
            // and needs no correction when compared with index + 1.
            while (r == KXOTHERCOPY_MEDIUM_FULL && medium < 5) r = KXOtherFileCopy(calsPath.c_str(), Medium(++medium).c_str(),
                                                                                  dtd.c_str(), xsl.c_str(), 1, k.switches, 21);
            ASSERT_EQ(r, KXOTHERCOPY_DONE);
            EXPECT_EQ(medium, index + 1);

            int found = 0;
            for (const OtherFilePlacement &p : placed) {
                if (p.source.empty()) continue;  // a drawing without SAF file counts, nothing is copied
                auto f = std::find_if(files.begin(), files.end(), [&](const RegisteredFile &x) { return x.source == p.source; });
                ASSERT_NE(f, files.end()) << "the estimate counted a file nobody registered";
                ++found;
                // Looking on every medium used finds a file that is missing from its estimated
                // medium as well as one that was copied twice.
                for (int m = 1; m <= medium; ++m)
                    EXPECT_EQ(Exists(out / (L"DISK" + std::to_wstring(m)) / f->target), m == p.mediumIndex + 1)
                        << f->target << " on medium " << m << ", estimated on " << p.mediumIndex + 1;
                if (f - files.begin() == 1) { EXPECT_EQ(p.mediumIndex, delta <= 0 ? 0 : 1) << "the straddling file"; }
            }
            // Without this count an estimate that reported no placements would pass, since the
            // loop above would check nothing.
            EXPECT_EQ(found, 3);
        }
    }
    // The file lies in the temporary folder, outside the fixture's scratch folder, so it is
    // removed here.
    DeleteFileW(TempFilePath(L"Photo.xml").c_str());
}

} // namespace
