// Whole delivery outputs over three media, driven as the main program drives the library.
#include <gtest/gtest.h>
#include "construction/delivery_out/tests/delivery_road.h"
#include "construction/delivery_out/common/delivery_options.h"
#include "construction/records/media_size.h"
#include "shared/testing/delivery_dtds.h"
#include "shared/testing/scratch.h"
#include "construction/delivery_out/others/tests/cals_fixture.h"
#include <set>

using namespace road_test;

namespace {

bool ClusterOf1024(const wchar_t *, VolumeFacts *f)
{
    f->hasRoot = true;
    wcscpy(f->fsName, L"NTFS");
    f->totalKnown = true;
    f->totalBytes = 1ull << 30;
    f->geometryKnown = true;
    f->sectorsPerCluster = 2;
    f->bytesPerSector = 512;
    return true;
}

// Nine photos of 280 KB on the medium in three albums, a TIFF among them; photo 2 has a
// drawing and photos 5 and 6 share one. Three photos and their drawings fill a medium of
// 1 MB, so the delivery takes three media.
std::vector<RoadPhoto> NinePhotos()
{
    std::vector<RoadPhoto> photos;
    for (int i = 0; i < 9; ++i)
        photos.push_back({L"album" + std::to_wstring(i / 3 + 1), L"IMG_" + std::to_wstring(i) + (i == 4 ? L".TIF" : L".JPG"),
                          size_t(279 * 1024)});
    return photos;
}

std::vector<RoadDrawing> Drawings()
{
    return {{2, L"D0000001.JPG", L"plan1.jpg", 40 * 1024},
            {5, L"D0000002.JPG", L"shared.jpg", 40 * 1024},
            {6, L"D0000002.JPG", L"shared.jpg", 40 * 1024}};
}

std::string Utf8(const std::wstring &w)
{
    int n = WideCharToMultiByte(CP_UTF8, 0, w.c_str(), -1, nullptr, 0, nullptr, nullptr);
    std::string s(size_t(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, w.c_str(), -1, s.data(), n, nullptr, nullptr);
    s.resize(s.size() ? s.size() - 1 : 0);
    return s;
}

// Every document of every medium is valid against the DTD the medium carries beside it.
void ExpectMediaValidAgainstTheirDtds(const char *what, const std::vector<DeliveredMedium> &media)
{
    for (const DeliveredMedium &m : media) {
        const testing_util::DeliveryDtdCheck c = testing_util::CheckDeliveryAgainstDtdsBeside(m.folder);
        EXPECT_GE(c.documents, 2) << what << ": medium " << m.number << " has no index and photo file to validate";
        for (const std::string &f : c.findings) ADD_FAILURE() << what << ": medium " << m.number << ": " << f;
    }
}

// The program folder's DTDs and stylesheets beside the test program for the whole run.
struct ProgramDataEnvironment : ::testing::Environment {
    void SetUp() override { InstallProgramData(); }
    void TearDown() override
    {
        RemoveProgramData();
        ReleaseRemovableDrive();
    }
};
const auto *g_programData = ::testing::AddGlobalTestEnvironment(new ProgramDataEnvironment);

struct Road {
    const char *what;
    OutputKind kind;
    int planFlag;
    int sheet = 0;  // [OPTION] sheet: the stylesheets go onto every medium too
};

class DeliveryRoadTest : public ::testing::TestWithParam<Road> {
protected:
    testing_util::ScratchDir shelf{L"road_shelf"}, output{L"road_out"};
    void SetUp() override { SetVolumeQueryForTests(ClusterOf1024); }
    void TearDown() override
    {
        SetVolumeQueryForTests(nullptr);
        for (const wchar_t *n : {L"G_OUTPUTXML.dat", L"Photo.xml", L"G_PHOTO.mdb"}) DeleteFileW(TempFilePath(n).c_str());
    }
};

} // namespace

TEST_P(DeliveryRoadTest, EveryPhotoLandsOnTheMediumItsPhotoFileNames)
{
    const Road &road = GetParam();
    ASSERT_TRUE(MakeDeliveryBookshelf(shelf.path, road.planFlag, NinePhotos(), Drawings()));
    WriteOutputInt(L"OPTION", L"sheet", road.sheet);
    RoadResult r = RunIndexEditionOutput(road.kind, road.planFlag, shelf.path, output.path, 1);
    ASSERT_TRUE(r.ok) << Utf8(r.failure);
    EXPECT_EQ(r.plannedMedia, 3);
    ASSERT_EQ(r.media.size(), 3u);
    for (const std::wstring &p : CheckDeliveredMedia(road.planFlag, r.media, 9)) ADD_FAILURE() << road.what << ": " << Utf8(p);
    ExpectMediaValidAgainstTheirDtds(road.what, r.media);
    if (road.sheet)
        for (const DeliveredMedium &m : r.media) {
            std::string xsl = testing_util::ReadString(m.folder + L"\\PHOTO\\PHOTO05.XSL");
            EXPECT_FALSE(xsl.empty()) << road.what << ": medium " << m.number;
            EXPECT_EQ(xsl.find("@@@@@"), std::string::npos) << road.what << ": the stylesheet is filled in";
        }
}

INSTANTIATE_TEST_SUITE_P(IndexEdition, DeliveryRoadTest,
                         ::testing::Values(Road{"folder, construction works", OutputKind::Folder, 26},
                                           Road{"removable medium, construction works", OutputKind::Removable, 26},
                                           Road{"folder, design works", OutputKind::Folder, 16},
                                           Road{"folder with stylesheets", OutputKind::Folder, 26, 2},
                                           Road{"removable medium with stylesheets", OutputKind::Removable, 26, 3},
                                           Road{"folder, expressway photo rules in UTF-8", OutputKind::Folder, 90}),
                         [](const ::testing::TestParamInfo<Road> &i) {
                             return std::string(i.param.kind == OutputKind::Folder ? "Folder" : "Removable") +
                                    std::to_string(i.param.planFlag) + (i.param.sheet ? "Sheet" : "");
                         });

// The check itself: a photo moved to another medium, a missing drawing and a stale index
// number are each found.
TEST_F(DeliveryRoadTest, TheMediaCheckFindsMisplacedAndMissingFiles)
{
    ASSERT_TRUE(MakeDeliveryBookshelf(shelf.path, 26, NinePhotos(), Drawings()));
    RoadResult r = RunIndexEditionOutput(OutputKind::Folder, 26, shelf.path, output.path, 1);
    ASSERT_TRUE(r.ok);
    ASSERT_EQ(r.media.size(), 3u);
    ASSERT_TRUE(CheckDeliveredMedia(26, r.media, 9).empty());
    const std::wstring disk1 = r.media[0].folder, disk2 = r.media[1].folder;
    ASSERT_TRUE(MoveFileW((disk1 + L"\\PHOTO\\PIC\\P0000001.JPG").c_str(), (disk2 + L"\\PHOTO\\PIC\\P0000001.JPG").c_str()));
    EXPECT_EQ(CheckDeliveredMedia(26, r.media, 9).size(), 2u) << "missing on medium 1, unnamed on medium 2";
    ASSERT_TRUE(MoveFileW((disk2 + L"\\PHOTO\\PIC\\P0000001.JPG").c_str(), (disk1 + L"\\PHOTO\\PIC\\P0000001.JPG").c_str()));
    ASSERT_TRUE(DeleteFileW((disk2 + L"\\PHOTO\\DRA\\D0000002.JPG").c_str()));
    EXPECT_EQ(CheckDeliveredMedia(26, r.media, 9).size(), 2u) << "the shared drawing of photos 5 and 6";
    std::vector<DeliveredMedium> renumbered = r.media;
    std::swap(renumbered[0].number, renumbered[1].number);
    EXPECT_GE(CheckDeliveredMedia(26, renumbered, 9).size(), 4u);
}

// Support-tool editions: three meeting records of 400 KB fill the first medium and part of the
// second; the photos follow them there and fill a third.
class SupportToolRoadTest : public DeliveryRoadTest {
protected:
    void MakeSupportToolDatabase(const std::wstring &shelfFolder)
    {
        cals_fixture::CalsDatabase cals(shelfFolder + L"\\CALS.mdb");
        ASSERT_TRUE(cals.Make());
        cals.Register(L"20");
        cals.Add(L"MEET1", {{L"ID", 1}, {L"シリアル番号", L"1"}});
        for (int id = 1; id <= 3; ++id) {
            std::wstring source = shelfFolder + L"\\meeting" + std::to_wstring(id) + L".doc";
            testing_util::WriteString(source, std::string(399 * 1024, char('a' + id)));
            cals.Add(L"MEET3", {{L"ID", id}, {L"ParentsID", L"1"},
                                {L"打合せ簿オリジナルファイル名", (L"M" + std::to_wstring(id) + L".DOC").c_str()},
                                {L"InPutFile", source}});
            cals.Add(L"CopyFiles", {{L"ID", id}, {L"InPutFile", source}, {L"InPutFileSize", 399 * 1024}});
        }
        cals.Close();
        WriteOutputInt(L"OPTION", L"folder", 1);
        WriteOutputInt(L"OPTION", L"othrsData", 1);
        WriteOutputText(L"OPTION", L"othrsDataCreateFlag", L"01000");
    }
};

TEST_P(SupportToolRoadTest, OtherDeliverablesComeFirstAndThePhotosFollowThemOnTheirLastMedium)
{
    const Road &road = GetParam();
    std::vector<RoadPhoto> photos = NinePhotos();
    photos.resize(5);
    ASSERT_TRUE(MakeDeliveryBookshelf(shelf.path, road.planFlag, photos, {{2, L"D0000001.JPG", L"plan1.jpg", 40 * 1024}}));
    MakeSupportToolDatabase(shelf.path);
    RoadResult r = RunIndexEditionOutput(road.kind, road.planFlag, shelf.path, output.path, 1);
    ASSERT_TRUE(r.ok) << Utf8(r.failure);
    EXPECT_EQ(r.plannedMedia, 3);
    ASSERT_EQ(r.media.size(), 3u);
    for (const std::wstring &p : CheckDeliveredMedia(road.planFlag, r.media, 5)) ADD_FAILURE() << road.what << ": " << Utf8(p);
    ExpectMediaValidAgainstTheirDtds(road.what, r.media);
    // Every meeting record on exactly one medium, the first two on the first.
    std::multiset<std::wstring> meetings;
    for (const DeliveredMedium &m : r.media)
        for (const wchar_t *f : {L"M1.DOC", L"M2.DOC", L"M3.DOC"})
            if (GetFileAttributesW((m.folder + L"\\MEET\\ORG\\" + f).c_str()) != INVALID_FILE_ATTRIBUTES)
                meetings.insert(std::to_wstring(m.number) + L":" + f);
    EXPECT_EQ(meetings, (std::multiset<std::wstring>{L"1:M1.DOC", L"1:M2.DOC", L"2:M3.DOC"}));
}

INSTANTIATE_TEST_SUITE_P(SupportTool, SupportToolRoadTest,
                         ::testing::Values(Road{"folder, support tool", OutputKind::Folder, 25},
                                           Road{"removable medium, support tool", OutputKind::Removable, 25}),
                         [](const ::testing::TestParamInfo<Road> &i) {
                             return std::string(i.param.kind == OutputKind::Folder ? "Folder" : "Removable") +
                                    std::to_string(i.param.planFlag) + (i.param.sheet ? "Sheet" : "");
                         });

// Building repair (plan flag 4): the hierarchy tree, one medium into a folder, three removable
// media, every photo under its item on the medium the count gave it.
class RepairRoadTest : public DeliveryRoadTest {};

TEST_P(RepairRoadTest, BuildingRepairTreesHoldEveryPhotoOnceUnderItsItem)
{
    const Road &road = GetParam();
    ASSERT_TRUE(MakeRepairBookshelf(shelf.path, {{L"外装", {L"工事", L"建築"}, 5, 279 * 1024},
                                                  {L"空調", {L"設備"}, 4, 279 * 1024}}));
    RoadResult r = RunBuildingRepairOutput(road.kind, 4, shelf.path, output.path, 1);
    ASSERT_TRUE(r.ok) << Utf8(r.failure);
    const bool removable = road.kind == OutputKind::Removable;
    EXPECT_EQ(r.plannedMedia, removable ? 3 : 1);
    ASSERT_EQ(r.media.size(), removable ? 3u : 1u);
    for (const std::wstring &p : CheckRepairMedia(4, r.media, L"庁舎改修工事", L"", removable))
        ADD_FAILURE() << road.what << ": " << Utf8(p);
}

INSTANTIATE_TEST_SUITE_P(BuildingRepair, RepairRoadTest,
                         ::testing::Values(Road{"folder, building repair", OutputKind::Folder, 4},
                                           Road{"removable medium, building repair", OutputKind::Removable, 4}),
                         [](const ::testing::TestParamInfo<Road> &i) {
                             return std::string(i.param.kind == OutputKind::Folder ? "Folder" : "Removable");
                         });

// A photo that grew after the count needs one medium more than planned: the output command's
// fix-ups give every photo in PHOTO.XML the medium that holds it and every index file the
// number of media written.
TEST_F(DeliveryRoadTest, MoreMediaThanPlannedAreNumberedAfterTheCopy)
{
    ASSERT_TRUE(MakeDeliveryBookshelf(shelf.path, 26, NinePhotos(), Drawings()));
    testing_util::WriteString(shelf / L"album1\\IMG_2.JPG", std::string(500 * 1024, 'g'));
    RoadResult r = RunIndexEditionOutput(OutputKind::Folder, 26, shelf.path, output.path, 1);
    ASSERT_TRUE(r.ok) << Utf8(r.failure);
    EXPECT_EQ(r.plannedMedia, 3);
    ASSERT_EQ(r.media.size(), 4u);
    for (const std::wstring &p : CheckDeliveredMedia(26, r.media, 9)) ADD_FAILURE() << Utf8(p);
    ExpectMediaValidAgainstTheirDtds("more media than planned", r.media);
}

// Building repair by classification (plan flag 31): the classification tree on every medium,
// each medium with the photos the count gave it.
TEST_P(RepairRoadTest, ClassificationTreesHoldEveryPhotoOnceOnItsMedium)
{
    const Road &road = GetParam();
    ASSERT_TRUE(MakeDeliveryBookshelf(shelf.path, 31, NinePhotos(), {}));
    RoadResult r = RunBuildingRepairOutput(road.kind, 31, shelf.path, output.path, 1);
    ASSERT_TRUE(r.ok) << Utf8(r.failure);
    const bool removable = road.kind == OutputKind::Removable;
    EXPECT_EQ(r.plannedMedia, 3);
    ASSERT_EQ(r.media.size(), removable ? 3u : 1u);
    for (const std::wstring &p : CheckRepairMedia(31, r.media, L"河川改修工事", L"工事\\施工状況写真\\土工", removable))
        ADD_FAILURE() << road.what << ": " << Utf8(p);
}
