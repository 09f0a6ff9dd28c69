// Removable media: each call builds the tree of one medium from the photos the media count
// put on it. The medium is a removable drive letter made onto a scratch folder.
#include "construction/delivery_out/foldertree/tests/tree_fixture.h"
#include "shared/testing/removable_drive.h"
#include <cstring>

using Listing = std::vector<std::wstring>;

namespace {

using testing_util::MountRemovableDrive;

// One drive letter of the test program, a removable drive made onto a folder of its own.
struct MEDIUM_DRIVE {
    std::wstring drive, folder;
    ~MEDIUM_DRIVE()
    {
        if (!drive.empty()) MountRemovableDrive(drive[0], L"");  // no folder: the drive goes
        if (!folder.empty()) testing_util::RemoveTree(folder);
    }
};

const MEDIUM_DRIVE &MediumDrive()
{
    static MEDIUM_DRIVE m;
    if (m.folder.empty()) {
        m.folder = TreeTempFile(L"orv_tree_medium");
        CreateDirectoryW(m.folder.c_str(), nullptr);
        for (wchar_t c = L'P'; c <= L'Y' && m.drive.empty(); ++c) {
            wchar_t letter[3] = {c, L':', 0};
            if (GetDriveTypeW((std::wstring(letter) + L"\\").c_str()) == DRIVE_NO_ROOT_DIR && MountRemovableDrive(c, m.folder))
                m.drive = letter;
        }
    }
    return m;
}

// The medium's content as the fixture's listing gives the output folder's.
struct MediumTest : TreeTest {
    std::wstring drive;
    void SetUp() override
    {
        TreeTest::SetUp();
        drive = MediumDrive().drive;
        ASSERT_FALSE(drive.empty());
        Clear();
    }
    void Clear() const
    {
        testing_util::RemoveTree(MediumDrive().folder);
        CreateDirectoryW(MediumDrive().folder.c_str(), nullptr);
    }
    std::vector<std::wstring> Medium() const
    {
        std::vector<std::wstring> list;
        Walk(MediumDrive().folder, L"", list);
        std::sort(list.begin(), list.end());
        return list;
    }
};

} // namespace

TEST_F(MediumTest, HierarchyMediumTakesItsOwnPhotosAndEveryFolder)
{
    MakeHierarchy({{1, 0, L"ROOT"}, {2, 1, L"建築"}, {3, 1, L"設備"}});
    AddPhoto(1, Source(L"a.jpg"), 2, L"1");
    AddPhoto(2, Source(L"b.jpg"), 2, L"2");
    AddPhoto(3, Source(L"c.jpg"), 3, L"2");
    EXPECT_EQ(KCreateDirectoryFileCopy(drive.c_str(), 2, 1, L"改修", 4), 1);
    EXPECT_EQ(Medium(), (Listing{L"改修\\", L"改修\\建築\\", L"改修\\建築\\P0000002.JPG", L"改修\\設備\\",
                               L"改修\\設備\\P0000003.JPG"}));
}

TEST_F(MediumTest, ClassificationMediaEachTakeTheirOwnPhotosOnce)
{
    // The media count numbers these media 0 and 1.
    AddPhoto(1, Source(L"a.jpg"), 0);
    AddPhoto(2, Source(L"b.jpg"), 1);
    AddClass(2, L"工事", L"完成", L"");
    AddDrawing(2, 1, Source(L"b_sec.tif"));
    AddPhoto(3, Source(L"c.jpg"), 0);
    AddClass(3, L"工事", L"完成", L"");
    AddPhoto(4, Source(L"d.jpg"), 1);

    EXPECT_EQ(KCreateDirectoryFileCopy(drive.c_str(), 1, 1, L"庁舎", 31), 1);
    EXPECT_EQ(Medium(), (Listing{L"庁舎\\", L"庁舎\\P0000001.JPG", L"庁舎\\工事\\", L"庁舎\\工事\\完成\\",
                               L"庁舎\\工事\\完成\\P0000003.JPG"}));
    Clear();
    EXPECT_EQ(KCreateDirectoryFileCopy(drive.c_str(), 2, 1, L"庁舎", 31), 1);
    EXPECT_EQ(Medium(), (Listing{L"庁舎\\", L"庁舎\\P0000004.JPG", L"庁舎\\工事\\", L"庁舎\\工事\\完成\\",
                               L"庁舎\\工事\\完成\\P0000002.JPG", L"庁舎\\工事\\完成\\P0000002.TIF"}));
    // Output into a folder is one medium: every photo, whatever the count stored.
    EXPECT_EQ(KCreateDirectoryFileCopy(out.path.c_str(), 1, 1, L"庁舎", 31), 1);
    EXPECT_EQ(Tree().size(), 8u);
}
