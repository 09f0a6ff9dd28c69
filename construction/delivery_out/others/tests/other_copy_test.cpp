// KXOtherFileCopy over several media: resume points, the medium counter, and the errors that
// must not pass for a complete delivery.
#include "shared/caldrix/delivery_others.h"
#include "construction/delivery_out/others/tests/others_fixture.h"

using namespace others_test;

namespace {

// Each test works against media of 1 MB. A run is a series of Copy calls: MEDIUM_FULL asks for
// another call with a further medium, and the place to go on from is not passed in but kept
// between the calls.
struct OtherCopy : OthersFixture {
    void SetUp() override
    {
        OthersFixture::SetUp();
        // This is the capacity of a medium in MB. At 1 MB a handful of files of a few hundred KB
        // is enough to fill one, and the sizes in the tests below are worked out against it.
        WriteOutputInt(L"XMLOUT", L"size", 1);
        for (const wchar_t *n : {L"DRAW03.DTD", L"MEET03.DTD", L"PLAN03.DTD", L"OTHRS03.DTD", L"DRAW04.DTD"})
            MakeFileOf(dtd / n, 100, 'd');
        MakeFileOf(xsl / L"DRAW03.XSL", 100, 'x');
    }
    // The medium number only picks the target folder and says nothing about where the copy
    // resumes. In choice the first place stands for drawings, the second for meeting records, the
    // third for plans and the fifth for the other documents.
    int Copy(int medium, const wchar_t *choice = L"11111", int planFlag = 21)
    {
        // The copy gets the path of the database and not the open object, so the fixture lets go
        // of the file first. A test that wants to add rows after a copy has to call cals.Make()
        // again.
        cals.Close();
        return KXOtherFileCopy(calsPath.c_str(), Medium(medium).c_str(), dtd.c_str(), xsl.c_str(), 1, choice, planFlag);
    }
    // The default text tells a counter that was never written from one that holds a number.
    std::wstring DiskNo() { return ReadOutputText(L"OPTION", L"diskNo", L"<none>"); }
    void Drawing(int id, const std::wstring &file, const wchar_t *name, const std::wstring &saf = L"",
                 const wchar_t *safName = L"")
    {
        // The raster count stays 0 even for drawings that get rasters through Raster(). The raster
        // files are copied all the same; the count only matters to the text of the index document.
        cals.Add(L"DRAWINGS20", {{L"ID", id}, {L"図面名", L"図面"}, {L"図面ファイル名", name}, {L"InPutFile", file},
                                 {L"InPutFile2", saf}, {L"SAFファイル名", safName}, {L"ラスタファイル数", 0}});
    }
    void Raster(int id, int parent, const std::wstring &file, const wchar_t *name)
    {
        // ParentsID is the ID of the drawing in DRAWINGS20, not its file name.
        cals.Add(L"DRAWINGS24", {{L"ID", id}, {L"ParentsID", parent}, {L"ラスタファイル名", name}, {L"InPutFile", file}});
    }
    // Three drawings whose second drawing's rasters do not fit on the first medium, and a
    // meeting record after them.
    void ThreeDrawingsAndAMeeting()
    {
        cals.Register(L"10");
        cals.Register(L"20");
        cals.Add(L"DRAWINGS", {{L"ID", 1}, {L"適用要領基準", L"s"}});
        // All drawing files go out before the first SAF file or raster of the second drawing.
        // Medium one takes 3 x 200 KB of drawings, then R1A.TIF and S2.SAF, which makes 1000 KB.
        // R2A.TIF would bring it to 1200 KB, over the 1 MB, so the run stops there.
        Drawing(1, Source(L"d1.p21", 200 * kKB), L"D1.P21");
        Drawing(2, Source(L"d2.p21", 200 * kKB), L"D2.P21", Source(L"s2.saf", 200 * kKB), L"S2.SAF");
        Drawing(3, Source(L"d3.p21", 200 * kKB), L"D3.P21", Source(L"s3.saf", 200 * kKB), L"S3.SAF");
        Raster(1, 1, Source(L"r1a.tif", 200 * kKB), L"R1A.TIF");
        Raster(2, 2, Source(L"r2a.tif", 200 * kKB), L"R2A.TIF");
        Raster(3, 2, Source(L"r2b.tif", 200 * kKB), L"R2B.TIF");
        Raster(4, 3, Source(L"r3a.tif", 200 * kKB), L"R3A.TIF");
        cals.Add(L"MEET1", {{L"ID", 1}, {L"シリアル番号", L"1"}});
        cals.Add(L"MEET3", {{L"ID", 1}, {L"ParentsID", L"1"}, {L"打合せ簿オリジナルファイル名", L"M1.DOC"},
                            {L"InPutFile", Source(L"m1.doc", 10 * kKB)}});
    }
};

TEST_F(OtherCopy, DrawingsContinueOnTheNextMediumWhereTheyStopped)
{
    ThreeDrawingsAndAMeeting();
    ASSERT_EQ(Copy(1, L"11000"), KXOTHERCOPY_MEDIUM_FULL);
    EXPECT_EQ(DiskNo(), L"1");
    const std::wstring d1 = out / L"DISK1", d2 = out / L"DISK2";
    // S2.SAF belongs to the same drawing as the raster that no longer fits, so the resume point
    // lies inside a drawing and not between two of them.
    for (const wchar_t *f : {L"D1.P21", L"D2.P21", L"D3.P21", L"R1A.TIF", L"S2.SAF", L"DRAWINGS.XML", L"DRAW03.DTD"})
        EXPECT_TRUE(Exists(d1 + L"\\DRAWINGS\\" + f)) << f;
    EXPECT_FALSE(Exists(d1 + L"\\DRAWINGS\\R2A.TIF"));
    EXPECT_FALSE(Exists(d1 + L"\\DRAWINGS\\DRAW03.XSL"));  // no stylesheets without [OPTION] sheet
    // Every medium gets the folders of every chosen kind, reached or not.
    EXPECT_TRUE(Exists(d1 + L"\\MEET\\ORG"));
    EXPECT_TRUE(Exists(d1 + L"\\DRAWINGS\\SPEC"));
    // The folder is there but the index document is not, because the run stopped in the drawings
    // before it reached the meeting records.
    EXPECT_FALSE(Exists(d1 + L"\\MEET\\MEET.XML"));

    ASSERT_EQ(Copy(2, L"11000"), KXOTHERCOPY_DONE);
    EXPECT_EQ(DiskNo(), L"2");
    // The index document and its DTD are written again on the second medium, so each medium that
    // carries drawings can be read by itself.
    for (const wchar_t *f : {L"R2A.TIF", L"R2B.TIF", L"S3.SAF", L"R3A.TIF", L"DRAWINGS.XML", L"DRAW03.DTD"})
        EXPECT_TRUE(Exists(d2 + L"\\DRAWINGS\\" + f)) << f;
    // What medium one already holds must not come again. S2.SAF is the close case: it is the last
    // file before the stop, so a resume point that is one step off would show here.
    for (const wchar_t *f : {L"S2.SAF", L"D1.P21", L"D3.P21", L"R1A.TIF"}) EXPECT_FALSE(Exists(d2 + L"\\DRAWINGS\\" + f)) << f;
    EXPECT_TRUE(Exists(d2 + L"\\MEET\\ORG\\M1.DOC"));
    EXPECT_TRUE(Exists(d2 + L"\\MEET\\MEET03.DTD"));
    // The document on the medium is Shift_JIS text.
    const std::wstring meet = ReadSjisFile(d2 + L"\\MEET\\MEET.XML");
    // rfind with position 0 looks at the start of the text only, so this is a test for a prefix.
    EXPECT_EQ(meet.rfind(L"<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>\r\n<!DOCTYPE meetdata", 0), 0u) << meet;
    EXPECT_NE(meet.find(L"<シリアル番号>1</シリアル番号>"), std::wstring::npos);

    // The run is over: the next output starts again with the drawings.
    ASSERT_EQ(Copy(3, L"11000"), KXOTHERCOPY_MEDIUM_FULL);
    EXPECT_TRUE(Exists(out / L"DISK3\\DRAWINGS\\D1.P21"));
}

TEST_F(OtherCopy, ANewDeliveryOutputDoesNotResumeAnAbandonedRun)
{
    ThreeDrawingsAndAMeeting();
    ASSERT_EQ(Copy(1, L"11000"), KXOTHERCOPY_MEDIUM_FULL);
    BeginDeliverySession();  // the next output begins; the abandoned run's medium two never came
    // Null takes the stored counter away. The 1 expected below is then the new run's own count and
    // not one carried on from the abandoned run.
    WriteOutputText(L"OPTION", L"diskNo", nullptr);
    ASSERT_EQ(Copy(5, L"11000"), KXOTHERCOPY_MEDIUM_FULL);
    EXPECT_TRUE(Exists(out / L"DISK5\\DRAWINGS\\D1.P21"));
    EXPECT_EQ(DiskNo(), L"1");
    // Nor does it keep free the room an earlier output's count reserved on every medium.
    CurrentDeliverySession().otherMediumBaseKB = 1000;
    // With 1000 KB reserved about 24 KB of each medium are left, so a 200 KB drawing can never
    // fit. That gives TOO_LARGE and not MEDIUM_FULL, as a further medium would not help.
    EXPECT_EQ(Copy(6, L"11000"), KXOTHERCOPY_TOO_LARGE);
    BeginDeliverySession();
    ASSERT_EQ(Copy(7, L"11000"), KXOTHERCOPY_MEDIUM_FULL);
    EXPECT_TRUE(Exists(out / L"DISK7\\DRAWINGS\\D1.P21"));
}

TEST_F(OtherCopy, StylesheetsFollowTheSheetSwitch)
{
    cals.Register(L"10");
    // The standard's text has to be there, because without it the drawings document comes out
    // empty.
    cals.Add(L"DRAWINGS", {{L"ID", 1}, {L"適用要領基準", L"s"}});
    WriteOutputInt(L"OPTION", L"sheet", 1);
    ASSERT_EQ(Copy(1, L"1"), KXOTHERCOPY_DONE);  // a short choice text counts its missing places as '0'
    // The switch has two effects that belong together: the stylesheet is copied, and the document
    // refers to it by the same name.
    EXPECT_TRUE(Exists(out / L"DISK1\\DRAWINGS\\DRAW03.XSL"));
    EXPECT_NE(ReadSjisFile(out / L"DISK1\\DRAWINGS\\DRAWINGS.XML").find(L"href=\"DRAW03.XSL\""), std::wstring::npos);
    EXPECT_FALSE(Exists(out / L"DISK1\\MEET"));
}

TEST_F(OtherCopy, KindsNotChosenOrNotDeliveredGetNothing)
{
    cals.Register(L"10", L"0");  // registered, not to be delivered
    cals.Register(L"30");
    cals.Add(L"PLAN1", {{L"ID", 1}, {L"シリアル番号", L"1"}});
    cals.Add(L"PLAN2", {{L"ID", 1}, {L"ParentsID", 1}, {L"施工計画書オリジナルファイル名", L"P.DOC"},
                        {L"InPutFile", Source(L"p.doc", 10)}});
    // Drawings are chosen in the first two cases but registered as not to be delivered, so their
    // folder is missing in all three. The plan depends on the third place alone, which "11011"
    // turns off.
    struct { const wchar_t *choice; bool plan; } cases[] = {{L"11111", true}, {L"11011", false}, {L"00000", false}};
    int medium = 1;
    for (const auto &c : cases) {
        // Each case starts without a counter. Otherwise the second case would count on to 2 and
        // the check for 1 would fail.
        WriteOutputText(L"OPTION", L"diskNo", nullptr);
        ASSERT_EQ(Copy(medium, c.choice), KXOTHERCOPY_DONE) << c.choice;
        const std::wstring m = out / (L"DISK" + std::to_wstring(medium));
        EXPECT_FALSE(Exists(m + L"\\DRAWINGS")) << c.choice;
        EXPECT_EQ(Exists(m + L"\\PLAN\\ORG\\P.DOC"), c.plan) << c.choice;
        EXPECT_EQ(DiskNo(), L"1") << c.choice;  // the end of a run opens the next medium for the photos
        ++medium;
    }
}

TEST_F(OtherCopy, WithoutADatabaseNothingHappens)
{
    cals.Close();
    DeleteFileW(calsPath.c_str());
    EXPECT_EQ(Copy(1), KXOTHERCOPY_DONE);
    // The counter stays unwritten here, unlike in a run with the choice "00000" on an existing
    // database, which ends with 1.
    EXPECT_EQ(DiskNo(), L"<none>");
    EXPECT_FALSE(Exists(out / L"DISK1\\DRAWINGS"));
}

TEST_F(OtherCopy, TheSupportToolsOwnFileIsReportedAndLeftOut)
{
    cals.Close();
    std::string jet(2048, '\0');
    // The name has exactly 15 characters, so replacing 15 bytes from offset 4 keeps the length at
    // 2048.
    jet.replace(4, 15, "Standard Jet DB");
    testing_util::WriteString(calsPath, jet);
    // This has to exist before the copy starts, since the copy shows a message that somebody must
    // close. It also counts the messages, which lets the test ask for exactly one.
    OthersBoxCloser boxes;
    EXPECT_EQ(Copy(1), KXOTHERCOPY_DONE);
    EXPECT_EQ(boxes.Seen(), 1);
    EXPECT_FALSE(Exists(out / L"DISK1\\DRAWINGS"));
    EXPECT_EQ(CheckOthersData(calsPath.c_str()), 0);
}

TEST_F(OtherCopy, FilesLargerThanAMediumAbandonTheRun)
{
    cals.Register(L"10");
    cals.Add(L"DRAWINGS", {{L"ID", 1}, {L"適用要領基準", L"s"}});
    Drawing(1, Source(L"small.p21", 10), L"A.P21");
    Drawing(2, Source(L"huge.p21", 1100 * kKB), L"B.P21");
    EXPECT_EQ(Copy(1), KXOTHERCOPY_TOO_LARGE);
    // The run is given up while it handles a drawing, and no medium is counted. An oversized file
    // inside a folder tree behaves differently and leaves the counter at 1.
    EXPECT_EQ(DiskNo(), L"<none>");
    // Nothing of the abandoned run is resumed, and a medium of 0 MB takes no file at all.
    WriteOutputInt(L"XMLOUT", L"size", 0);
    EXPECT_EQ(Copy(2), KXOTHERCOPY_TOO_LARGE);
    EXPECT_FALSE(Exists(out / L"DISK2\\DRAWINGS\\A.P21"));
}

TEST_F(OtherCopy, MissingFilesAndNamesLeavingTheMediumAreFailures)
{
    cals.Register(L"10");
    cals.Add(L"DRAWINGS", {{L"ID", 1}, {L"適用要領基準", L"s"}});
    // A character that Windows does not allow in names is replaced and the copy goes on. A name
    // that climbs out of its folder or starts at a drive is not repaired but fails the copy. The
    // landed path is null where no file is expected.
    struct { std::wstring source; const wchar_t *name; int result; const wchar_t *landed; } cases[] = {
        {Source(L"ok.p21", 10), L"a*b.p21", KXOTHERCOPY_DONE, L"DRAWINGS\\a_b.p21"},
        {work / L"gone.p21", L"GONE.P21", KXOTHERCOPY_FAILED, nullptr},
        {Source(L"evil.p21", 10), L"..\\..\\evil.p21", KXOTHERCOPY_FAILED, nullptr},
        {Source(L"abs.p21", 10), L"C:\\abs.p21", KXOTHERCOPY_FAILED, nullptr},
    };
    int medium = 1;
    for (const auto &c : cases) {
        // A new database for each case keeps the drawing and the registration of the case before
        // out of this one.
        cals.Make();
        cals.Register(L"10");
        cals.Add(L"DRAWINGS", {{L"ID", 1}, {L"適用要領基準", L"s"}});
        Drawing(1, c.source, c.name);
        EXPECT_EQ(Copy(medium), c.result) << c.name;
        if (c.landed) { EXPECT_TRUE(Exists(out / (L"DISK" + std::to_wstring(medium) + L"\\" + c.landed))) << c.name; }
        ++medium;
    }
    EXPECT_FALSE(Exists(work / L"evil.p21.copy"));
    // Seen from DISK3\DRAWINGS, the two steps up in "..\..\evil.p21" lead to the output folder
    // itself, so this is where the file would have landed.
    EXPECT_FALSE(Exists(out / L"evil.p21"));
    EXPECT_FALSE(Exists(work / L"..\\evil.p21"));
    // A registered SAF file that is gone fails as well; a drawing without one does not.
    cals.Make();
    cals.Register(L"10");
    cals.Add(L"DRAWINGS", {{L"ID", 1}, {L"適用要領基準", L"s"}});
    // The drawing file itself exists, so only the missing SAF file can cause the failure.
    Drawing(1, Source(L"d.p21", 10), L"D.P21", work / L"nosaf.saf", L"N.SAF");
    EXPECT_EQ(Copy(medium++), KXOTHERCOPY_FAILED);
}

TEST_F(OtherCopy, ADatabaseErrorIsNotACompleteRun)
{
    cals.Register(L"10");
    cals.Add(L"DRAWINGS", {{L"ID", 1}, {L"適用要領基準", L"s"}});
    // The table goes away while the database stays valid, so the copy can open the file and meets
    // the error in the middle of its work.
    cals.db.Execute(L"DROP TABLE SPEC");
    OthersBoxCloser boxes;
    EXPECT_EQ(Copy(1), KXOTHERCOPY_DB_ERROR);
    EXPECT_EQ(boxes.Seen(), 1);
    // No medium is counted, which keeps the failed run from looking like a finished one to whoever
    // reads the counter.
    EXPECT_EQ(DiskNo(), L"<none>");
}

TEST_F(OtherCopy, AFolderTreeSplitOverTwoMediaGoesOnFromItsFile)
{
    cals.Register(L"90");
    cals.Add(L"OTHRS1", {{L"ID", 1}, {L"その他サブフォルダ名", L"ORG001"}});
    cals.Add(L"OTHRS3", {{L"ID", 2}, {L"ParentsID", 1}, {L"オリジナルファイル名", L"DOC.PDF"},
                         {L"InPutFile", Source(L"doc.pdf", 10)}});
    const std::wstring tree = work / L"tree";
    CreateDirectoryW(tree.c_str(), nullptr);
    // Two files of 400 KB fit on a 1 MB medium beside the tiny DOC.PDF. The third would make 1200
    // KB, so the stop falls inside the tree.
    for (const wchar_t *f : {L"a.dat", L"b.dat", L"c.dat"}) MakeFileOf(tree + L"\\" + f, 400 * kKB);
    // InPutFolder is the source on disk, and Folder is the name it gets below the sub-folder, here
    // ORG001\TREE.
    cals.Add(L"OTHRS5", {{L"ID", 3}, {L"ParentsID", 1}, {L"InPutFolder", tree}, {L"Folder", L"TREE"}});
    ASSERT_EQ(Copy(1, L"00001"), KXOTHERCOPY_MEDIUM_FULL);
    EXPECT_TRUE(Exists(out / L"DISK1\\OTHRS\\ORG001\\DOC.PDF"));
    EXPECT_TRUE(Exists(out / L"DISK1\\OTHRS\\ORG001\\TREE\\b.dat"));
    EXPECT_FALSE(Exists(out / L"DISK1\\OTHRS\\ORG001\\TREE\\c.dat"));
    ASSERT_EQ(Copy(2, L"00001"), KXOTHERCOPY_DONE);
    EXPECT_TRUE(Exists(out / L"DISK2\\OTHRS\\OTHRS.XML"));
    EXPECT_TRUE(Exists(out / L"DISK2\\OTHRS\\ORG001\\TREE\\c.dat"));
    EXPECT_FALSE(Exists(out / L"DISK2\\OTHRS\\ORG001\\TREE\\a.dat"));
    EXPECT_FALSE(Exists(out / L"DISK2\\OTHRS\\ORG001\\DOC.PDF"));
    EXPECT_EQ(DiskNo(), L"2");
}

} // namespace

namespace {

TEST_F(OtherCopy, AFileInAFolderTreeLargerThanAMediumEndsTheRunAfterThisMedium)
{
    cals.Register(L"90");
    cals.Add(L"OTHRS1", {{L"ID", 1}, {L"その他サブフォルダ名", L"ORG001"}});
    const std::wstring tree = work / L"bigtree";
    CreateDirectoryW(tree.c_str(), nullptr);
    MakeFileOf(tree + L"\\huge.dat", 1100 * kKB);
    cals.Add(L"OTHRS5", {{L"ID", 3}, {L"ParentsID", 1}, {L"InPutFolder", tree}, {L"Folder", L"TREE"}});
    EXPECT_EQ(Copy(1, L"00001"), KXOTHERCOPY_TOO_LARGE);
    // The medium is counted although the run ends with an error. This differs from an oversized
    // drawing, which leaves the counter unwritten.
    EXPECT_EQ(DiskNo(), L"1");
    // A tree that is gone, or a folder name leaving the sub-folder, is a failure.
    for (const wchar_t *folder : {L"..", L"TREE"}) {
        cals.Make();
        cals.Register(L"90");
        cals.Add(L"OTHRS1", {{L"ID", 1}, {L"その他サブフォルダ名", L"ORG001"}});
        // The name ".." is paired with a tree that exists and the good name with one that is gone,
        // so each round has a single cause for its failure.
        cals.Add(L"OTHRS5", {{L"ID", 3}, {L"ParentsID", 1}, {L"InPutFolder", wcscmp(folder, L"..") ? work / L"gone" : tree},
                             {L"Folder", folder}});
        EXPECT_EQ(Copy(2, L"00001"), KXOTHERCOPY_FAILED) << folder;
    }
}

// Names of the support-tool database that would put a file or folder anywhere but below its
// kind's folder on the medium: each fails the copy and nothing lands outside the medium.
TEST_F(OtherCopy, HostileStoredNamesFailTheCopy)
{
    const std::wstring tree = work / L"hostiletree";
    CreateDirectoryW(tree.c_str(), nullptr);
    MakeFileOf(tree + L"\\t.dat", 10);
    struct Case {
        const wchar_t *what, *choice, *name;
    } cases[] = {
        {L"drawing", L"10000", L"NUL"},          {L"drawing", L"10000", L"com1.p21"},
        {L"drawing", L"10000", L"Aux .P21"},     {L"meeting", L"01000", L"CON.DOC"},
        {L"meeting", L"01000", L"..\\M.DOC"},    {L"sub-folder", L"00001", L"..\\..\\ESCAPED"},
        {L"sub-folder", L"00001", L"C:\\ESCAPED"}, {L"sub-folder", L"00001", L"PRN"},
        {L"tree", L"00001", L"LPT1"},            {L"tree", L"00001", L"..\\ESCAPED"},
    };
    int medium = 1;
    for (const Case &c : cases) {
        cals.Make();
        const std::wstring what = c.what;
        if (what == L"drawing") {
            cals.Register(L"10");
            Drawing(1, Source(L"h.p21", 10), c.name);
        } else if (what == L"meeting") {
            cals.Register(L"20");
            cals.Add(L"MEET3", {{L"ID", 1}, {L"ParentsID", L"1"}, {L"打合せ簿オリジナルファイル名", c.name},
                                {L"InPutFile", Source(L"h.doc", 10)}});
        } else {
            // The name under test goes either into the sub-folder or into the tree's folder, and
            // the other one gets a harmless name. The failure can then be traced to one field.
            const bool sub = what == L"sub-folder";
            cals.Register(L"90");
            cals.Add(L"OTHRS1", {{L"ID", 1}, {L"その他サブフォルダ名", sub ? c.name : L"ORG001"}});
            cals.Add(L"OTHRS5", {{L"ID", 2}, {L"ParentsID", 1}, {L"InPutFolder", tree}, {L"Folder", sub ? L"TREE" : c.name}});
        }
        // Each case writes to a medium of its own, so nothing left by one case can hide or cause
        // the result of the next.
        EXPECT_EQ(Copy(medium++, c.choice), KXOTHERCOPY_FAILED) << c.what << " " << c.name;
    }
    EXPECT_FALSE(Exists(work / L"ESCAPED"));
    EXPECT_FALSE(Exists(out / L"ESCAPED"));
    EXPECT_FALSE(Exists(L"C:\\ESCAPED"));
    // After the loop, medium is one past the last number used, so this goes over every medium of
    // the test.
    for (int m = 1; m < medium; ++m) EXPECT_FALSE(Exists(out / (L"DISK" + std::to_wstring(m)) / L"ESCAPED")) << m;
}

} // namespace
