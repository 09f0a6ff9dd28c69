// Where the other deliverables end: the estimate, and that it agrees with the copy.
#include "shared/caldrix/delivery_others.h"
#include "construction/delivery_out/others/other_estimate.h"
#include "construction/delivery_out/others/others_internal.h"
#include "construction/delivery_out/others/tests/others_fixture.h"

using namespace others_test;

namespace {

TEST(OtherFolderCount, MediumChangesWhenTheWholeMediumIsExceeded)
{
    ScratchDir tree(L"othertree");
    MakeFileOf(tree / L"a.dat", 28 * kKB);  // 29 KB on a medium
    CreateDirectoryW((tree / L"sub").c_str(), nullptr);
    MakeFileOf(tree / L"sub\\b.dat", 8 * kKB);  // 9 KB
    ScratchDir big(L"othertreebig");
    MakeFileOf(big / L"huge.dat", 1100 * kKB);
    ScratchDir empty(L"othertreeempty");
    struct { std::wstring folder; int64_t total; int64_t result; int index; } cases[] = {
        {tree.path, 0, 38, 0},
        {tree.path, 986, 1024, 0},  // exactly filling the medium stays on it
        {tree.path, 1000, 38, 1},   // a.dat opens medium 2, b.dat joins it
        {tree.path, 990, 9, 1},     // a.dat still fits, b.dat opens medium 2
        {big.path, 0, -1, 0},
        {tree / L"missing", 77, 77, 0},
        {empty.path, 77, 77, 0},
    };
    SetVolumeQueryForTests(FourKClusterVolume);
    for (const auto &c : cases) {
        int index = 0;
        EXPECT_EQ(CountFolderToMedia(c.folder.c_str(), 4096, 1, c.total, &index), c.result) << c.total;
        if (c.result >= 0) EXPECT_EQ(index, c.index) << c.total;
    }
    SetVolumeQueryForTests(nullptr);
}

struct OtherEstimate : OthersFixture {
    void SetUp() override
    {
        OthersFixture::SetUp();
        WriteOutputInt(L"XMLOUT", L"size", 1);
        for (const wchar_t *n : {L"DRAW03.DTD", L"MEET03.DTD"}) MakeFileOf(dtd / n, 100, 'd');
    }
    int Count(int *index, const wchar_t *switches = L"11111", int planFlag = 21)
    {
        cals.Close();
        return CountOtherDataMedia(calsPath.c_str(), dtd.c_str(), xsl.c_str(), 1, switches, index, planFlag);
    }
    int64_t DocumentKB(int phase, int planFlag = 21, bool sheet = false)
    {
        JETDAO::CDaoDatabase db;
        db.Open(calsPath.c_str());
        std::wstring text = others_out::BuildOtherDocument(db, *others_out::OtherKindOfPhase(phase), planFlag, sheet);
        return FileOnMediumKB(others_out::OtherDocumentBytes(text), 4096);
    }
};

TEST_F(OtherEstimate, NothingToCount)
{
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
    struct { int planFlag, sheet; int64_t files; } cases[] = {{21, 0, 1}, {73, 0, 1}, {25, 0, 13}, {21, 1, 1 + 21}, {81, 1, 13 + 1}};
    for (const auto &c : cases) {
        WriteOutputInt(L"OPTION", L"sheet", c.sheet);
        int index = 0;
        EXPECT_EQ(Count(&index, L"1", c.planFlag), DocumentKB(1, c.planFlag, c.sheet != 0) + c.files)
            << c.planFlag << " " << c.sheet;
    }
}

TEST_F(OtherEstimate, AFileLargerThanTheRoomOfAMediumFailsTheCount)
{
    cals.Register(L"20");
    cals.Add(L"MEET3", {{L"ID", 1}, {L"ParentsID", L"1"}, {L"InPutFile", Source(L"big.doc", 1100 * kKB)}});
    int index = 3;
    EXPECT_EQ(Count(&index, L"01000"), -1);
    EXPECT_EQ(index, 3);
}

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
    for (; medium <= 5 && r == KXOTHERCOPY_MEDIUM_FULL; ++medium) {
        std::wstring m = out / (L"DISK" + std::to_wstring(medium));
        CreateDirectoryW(m.c_str(), nullptr);
        r = KXOtherFileCopy(calsPath.c_str(), m.c_str(), dtd.c_str(), xsl.c_str(), 1, L"11000", 21);
    }
    EXPECT_EQ(r, KXOTHERCOPY_DONE);
    EXPECT_EQ(medium - 1, index + 1);  // the copy ended on the estimate's medium
    // What the estimate leaves used on the last medium is exactly the files the copy put there.
    int onLast = 0;
    for (const wchar_t *sub : {L"DRAWINGS", L"MEET\\ORG"}) {
        WIN32_FIND_DATAW fd;
        HANDLE h = FindFirstFileW((out / L"DISK3" / sub / L"*").c_str(), &fd);
        if (h == INVALID_HANDLE_VALUE) continue;
        do {
            std::wstring n = fd.cFileName;
            const bool fixedFile = n.size() > 4 && (n.substr(n.size() - 4) == L".XML" || n.substr(n.size() - 4) == L".DTD");
            if (!(fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && !fixedFile) ++onLast;
        } while (FindNextFileW(h, &fd));
        FindClose(h);
    }
    EXPECT_GT(onLast, 0);
    EXPECT_EQ(used, 201 * onLast);
    EXPECT_TRUE(Exists(out / L"DISK3\\MEET\\ORG\\M5"));
}

} // namespace
