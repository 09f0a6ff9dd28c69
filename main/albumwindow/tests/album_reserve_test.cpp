// Picture blocks of an album outside its window. Its pictures turned into reserved-frame
// placeholders (the light copy of an album), on
// an album open in its window and on a closed one: the placeholders replace the album folder's
// own pictures, a linked picture and a file that may not be deleted stay, and the profile
// written afterwards names the placeholders.
#include <gtest/gtest.h>
#include "album_fixture.h"
#include "main/albumwindow/album_reserve.h"
#include "main/albumwindow/album_open.h"
#include "main/albumwindow/album_pictures.h"
#include "main/albumwindow/album_thumbs.h"
#include "main/storage/album_profile_ops.h"
#include "main/startup/globals.h"
#include "shared/album_profile/album_profile.h"
#include "platform/Corvell/image_checks.h"

using namespace abmwtest;

namespace {

bool Exists(const std::wstring &p) { return GetFileAttributesW(p.c_str()) != INVALID_FILE_ATTRIBUTES; }

// Frame 1 links a picture outside the album folder, frame 2's file is read-only, frame 4 is empty.
void Prepare(ScratchShelf &shelf, const std::wstring &outside)
{
    ABM_WND &a = shelf[0];
    WriteTestPicture(outside, 200, 150, 9);
    a.lpFrame[1].nKind = ABM_KIND_LINK;
    lstrcpynW(a.lpFrame[1].szFile, outside.c_str(), MAX_PATH);
    SetFileAttributesW((shelf.Folder(0) + L"\\IMG_2.BMP").c_str(), FILE_ATTRIBUTE_READONLY);
    DeleteFileW((shelf.Folder(0) + L"\\IMG_4.BMP").c_str());
    a.lpFrame[4].szFile[0] = 0;
    a.lpFrame[4].nKind = 0;
    SaveAlbumProfile(&a, 0, 0, 1);
}

void ExpectReserved(ScratchShelf &shelf, const std::vector<ABM_PROFILE_FRAME> &frames, const std::wstring &outside)
{
    const std::wstring dir = shelf.Folder(0);
    for (int k : {0, 3, 5}) {
        EXPECT_EQ(frames[size_t(k)].frame.nKind, ABM_KIND_RESERVED) << k;
        EXPECT_EQ(std::wstring(frames[size_t(k)].frame.szFile), L"IMG_" + std::to_wstring(k) + L".TPI") << k;
        EXPECT_TRUE(IsReserveImageFile((dir + L"\\IMG_" + std::to_wstring(k) + L".TPI").c_str())) << k;
        EXPECT_FALSE(Exists(dir + L"\\IMG_" + std::to_wstring(k) + L".BMP")) << k;
    }
    EXPECT_EQ(frames[1].frame.nKind, ABM_KIND_LINK);
    EXPECT_EQ(std::wstring(frames[1].frame.szFile), outside);
    EXPECT_TRUE(Exists(outside)) << "a linked picture is not the album's to replace";
    EXPECT_EQ(frames[2].frame.nKind, 1);
    EXPECT_TRUE(Exists(dir + L"\\IMG_2.BMP"));
    EXPECT_FALSE(Exists(dir + L"\\IMG_2.TPI"));
    EXPECT_EQ(frames[4].frame.szFile[0], 0);
    EXPECT_FALSE(Exists(dir + L"\\IMG_4.TPI"));
}

} // namespace

TEST(AlbumReserve, OpenAlbumsPicturesBecomePlaceholders)
{
    ScratchShelf shelf(6);
    ScratchDir elsewhere{L"abmreserve_out"};
    const std::wstring outside = elsewhere.path + L"\\site.bmp";
    Prepare(shelf, outside);
    ABM_WND &a = shelf[0];
    ASSERT_EQ(OpenAlbumWindow(nullptr, &a, 1), 1);
    SendMessageW(a.hWnd, WM_KEYDOWN, VK_RIGHT, 0);
    Pump(30);
    void *before0 = a.lpFrame[0].hImage;
    ASSERT_TRUE(ReserveAllFrameImages(a.hWnd, &a));
    // In memory at once: the frames hold the placeholders' pictures, the window stays open.
    EXPECT_EQ(a.lpFrame[0].nKind, ABM_KIND_RESERVED);
    EXPECT_NE(a.lpFrame[0].hImage, nullptr);
    EXPECT_NE(a.lpFrame[0].hImage, before0) << "the placeholder's picture replaces the photo's";
    EXPECT_TRUE(IsWindow(a.hWnd));
    SendMessageW(a.hWnd, WM_PAINT, 0, 0);
    DestroyWindow(a.hWnd);
    Pump(20);
    ALBUMPROFILEHDRG9 hdr{};
    std::vector<ABM_PROFILE_FRAME> frames;
    ASSERT_TRUE(ReadAbmProfileFile(shelf.Profile(0).c_str(), &hdr, &frames));
    ASSERT_EQ(frames.size(), 6u);
    ExpectReserved(shelf, frames, outside);
    SetFileAttributesW((shelf.Folder(0) + L"\\IMG_2.BMP").c_str(), FILE_ATTRIBUTE_NORMAL);
}

TEST(AlbumReserve, ClosedAlbumIsLoadedChangedAndSaved)
{
    ScratchShelf shelf(6);
    ScratchDir elsewhere{L"abmreserve_out"};
    const std::wstring outside = elsewhere.path + L"\\site.bmp";
    Prepare(shelf, outside);
    ABM_WND &a = shelf[0];
    for (int k = 0; k < a.nNum; ++k) FreeFrameThumb(&a, k);
    FreePtr(&a.lpFrame);
    ASSERT_TRUE(ReserveAllFrameImages(nullptr, &a));
    EXPECT_EQ(a.lpFrame, nullptr) << "loaded for the change, saved and let go again";
    ALBUMPROFILEHDRG9 hdr{};
    std::vector<ABM_PROFILE_FRAME> frames;
    ASSERT_TRUE(ReadAbmProfileFile(shelf.Profile(0).c_str(), &hdr, &frames));
    ASSERT_EQ(frames.size(), 6u);
    ExpectReserved(shelf, frames, outside);
    EXPECT_FALSE(frames[0].thumb.empty()) << "the placeholder's thumbnail is stored";
    // An album whose profile cannot be read is refused.
    DeleteFileW(shelf.Profile(0).c_str());
    a.nNum = 0;
    EXPECT_FALSE(ReserveAllFrameImages(nullptr, &a));
    SetFileAttributesW((shelf.Folder(0) + L"\\IMG_2.BMP").c_str(), FILE_ATTRIBUTE_NORMAL);
}

// A closed album's frame pictures read straight from its profile: a kept picture as it is, a
// JFIF thumbnail decoded, the marker's file read at 256 x 256 at most; nothing for a frame kept
// without a picture, an index past the last frame, an open album or a profile of another kind.
TEST(AlbumPictureBlocks, ReadFromAClosedAlbumsProfile)
{
    ScratchShelf shelf(6);
    ABM_WND &a = shelf[0];
    WriteTestPicture(shelf.Folder(0) + L"\\IMG_4.BMP", 600, 300, 4);
    auto path = [&](int k) { return shelf.Folder(0) + L"\\IMG_" + std::to_wstring(k) + L".BMP"; };
    SetFrameThumb(&a, 0, CreateFrameThumb(nullptr, &a, 0, path(0).c_str(), 0, nullptr));
    void *dib = DibFromFrameFile(path(3).c_str(), nullptr, nullptr);
    SetFrameThumb(&a, 3, MakeJfifThumb(dib, 80));
    FreePtr(&dib);
    SetFrameThumb(&a, 4, CreateNullThumbBlock());
    SaveAlbumProfile(&a, 1, 0, 1);
    ASSERT_EQ(a.lpFrame, nullptr);
    auto size = [](void *p) {
        int w = 0, h = 0;
        if (p) GetDibSize(p, &w, &h);
        FreePtr(&p);
        return SIZE{w, h};
    };
    EXPECT_EQ(size(ReadFrameThumbFromProfile(&a, 0)).cx, 256) << "made at a closed album's 256 x 256";
    EXPECT_EQ(size(ReadFrameThumbFromProfile(&a, 3)).cx, 320) << "the JFIF thumbnail decoded";
    const SIZE marked = size(ReadFrameThumbFromProfile(&a, 4));
    EXPECT_EQ(marked.cx, 256);
    EXPECT_EQ(marked.cy, 128);
    EXPECT_EQ(ReadFrameThumbFromProfile(&a, 5), nullptr) << "kept without a picture";
    EXPECT_EQ(ReadFrameThumbFromProfile(&a, 6), nullptr) << "one past the last frame";
    ASSERT_EQ(OpenAlbumWindow(nullptr, &a, 1), 1);
    EXPECT_EQ(ReadFrameThumbFromProfile(&a, 0), nullptr) << "an open album's pictures are in memory";
    DestroyWindow(a.hWnd);
    Pump(20);
    // A profile whose magic this program does not know.
    HANDLE f = CreateFileW(shelf.Profile(0).c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    DWORD n = 0;
    WriteFile(f, "MMalbuX", 7, &n, nullptr);
    CloseHandle(f);
    EXPECT_EQ(ReadFrameThumbFromProfile(&a, 0), nullptr);
}
