// Camera-card and scanner intakes into albums on a scratch bookshelf: a card mounted as a
// removable drive, and the scanner stand-in with and without a device and with a failing save.
#include <gtest/gtest.h>
#include "abmcmd_test_util.h"
#include "box_answerer.h"
#include "main/albumcommands/abm_bks_commands.h"
#include "shared/album_profile/album_profile.h"
#include "shared/testing/removable_drive.h"

using namespace abmcmdtest;

namespace {

std::vector<std::wstring> ProfileNames(const std::wstring &folder)
{
    ALBUMPROFILEHDRG9 hdr{};
    std::vector<ABM_PROFILE_FRAME> frames;
    ReadAbmProfileFile((folder + L"\\MMalbum").c_str(), &hdr, &frames);
    std::vector<std::wstring> names;
    for (const auto &f : frames)
        if (f.frame.szFile[0]) names.push_back(f.frame.szFile);
    return names;
}

void SetWriteTime(const std::wstring &path, int minutes)
{
    HANDLE h = CreateFileW(path.c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    SYSTEMTIME st{2026, 4, 0, 1, 9, WORD(minutes), 0, 0};
    FILETIME ft;
    SystemTimeToFileTime(&st, &ft);
    SetFileTime(h, nullptr, nullptr, &ft);
    CloseHandle(h);
}

TEST(CameraCard, TheFirstCardsPicturesComeInByShootingOrderIntoANewAlbum)
{
    Shelf shelf;
    std::wstring card = shelf.root / L"card";
    CreateDirectoryW(card.c_str(), nullptr);
    CreateDirectoryW((card + L"\\DCIM").c_str(), nullptr);
    CreateDirectoryW((card + L"\\DCIM\\100CAMRA").c_str(), nullptr);
    WritePicture(card + L"\\DCIM\\ROOT.JPG");  // only files inside DCIM's sub-folders count
    const wchar_t *names[] = {L"DSC003.JPG", L"DSC001.JPG", L"DSC002.JPG"};
    const int minutes[] = {5, 30, 10};
    for (int k = 0; k < 3; ++k) {
        WritePicture(card + L"\\DCIM\\100CAMRA\\" + names[k]);
        SetWriteTime(card + L"\\DCIM\\100CAMRA\\" + names[k], minutes[k]);
    }
    ASSERT_TRUE(testing_util::MountRemovableDrive(L'R', card));
    {
        BoxAnswerer boxes(IDYES);
        EXPECT_EQ(ImportCameraMediaCmdProc(nullptr, nullptr, -1), 1);
    }
    testing_util::MountRemovableDrive(L'R', L"");
    ASSERT_EQ(g.nAbm, 1);
    std::vector<std::wstring> got = ProfileNames(shelf.Folder(0));
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[0], L"DSC003.JPG");
    EXPECT_EQ(got[1], L"DSC002.JPG");
    EXPECT_EQ(got[2], L"DSC001.JPG");
    EXPECT_TRUE(Exists(card + L"\\DCIM\\100CAMRA\\DSC001.JPG")) << "the card keeps its pictures";
}

TEST(CameraCard, NoCardIsReported)
{
    Shelf shelf;
    BoxAnswerer boxes(IDYES);
    EXPECT_EQ(ImportCameraMediaCmdProc(nullptr, nullptr, -1), 0);
    ASSERT_EQ(boxes.Count(), 2);
    EXPECT_EQ(boxes.Text(1), L"画像ファイルが入っているメモリーカードを見つけられませんでした。");
    EXPECT_EQ(g.nAbm, 0);
}

struct ScannerDevice {
    explicit ScannerDevice(const std::wstring &folder, const wchar_t *failAt = nullptr)
    {
        SetEnvironmentVariableW(L"CORVELL_TWAIN_DEVICE_FOLDER", folder.empty() ? nullptr : folder.c_str());
        SetEnvironmentVariableW(L"CORVELL_TWAIN_FAIL_AT", failAt);
    }
    ~ScannerDevice()
    {
        SetEnvironmentVariableW(L"CORVELL_TWAIN_DEVICE_FOLDER", nullptr);
        SetEnvironmentVariableW(L"CORVELL_TWAIN_FAIL_AT", nullptr);
    }
};

TEST(Scanner, WithoutADeviceNothingIsMade)
{
    Shelf shelf;
    ScannerDevice none(L"");
    BoxAnswerer boxes(IDOK);
    EXPECT_EQ(AcquireTwainCmdProc(nullptr, nullptr, -1), 0);
    ASSERT_EQ(boxes.Count(), 1);
    EXPECT_EQ(boxes.Text(0), L"TWAIN機器を選択できませんでした。");
    EXPECT_EQ(g.nAbm, 0);
}

TEST(Scanner, EachImageGoesIntoTheNextFrameAndOnlyTheScannedFilesComeIn)
{
    Shelf shelf;
    int a = shelf.AddAlbum(L"スキャン");
    shelf.PutPicture(a, 0, L"KEEP.JPG");
    SaveAlbumProfile(&Shelf::Album(a), 1, 0, 1);
    std::wstring device = shelf.root / L"device";
    CreateDirectoryW(device.c_str(), nullptr);
    for (const wchar_t *n : {L"1.png", L"2.png", L"3.png"}) WritePicture(device + L"\\" + n);
    // An unrelated file in the temporary folder stays out of the album.
    WritePicture(shelf.temp + L"\\unrelated.jpg");
    {
        ScannerDevice dev(device, L"3");
        BoxAnswerer boxes(IDOK);
        EXPECT_EQ(AcquireTwainCmdProc(nullptr, &Shelf::Album(a), 1), 1);
    }
    std::vector<std::wstring> got = ProfileNames(shelf.Folder(a));
    ASSERT_EQ(got.size(), 3u) << "the third save failed: two images came in";
    EXPECT_EQ(got[0], L"KEEP.JPG");
    for (size_t k = 1; k < got.size(); ++k) EXPECT_EQ(got[k].find(L"TWAIN"), 0u) << k;
    EXPECT_TRUE(Exists(shelf.temp + L"\\unrelated.jpg"));
}

} // namespace
