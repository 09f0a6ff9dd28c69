// Media kinds of files as frames store them: pictures by content, movies, the reserved-frame
// placeholder, and the files that are no media (missing, sound, unreadable, JPEG 2000).
#include "main/startup/media_types.h"
#include "main/startup/tests/test_util.h"
#include "platform/Corvell/picture_ops.h"
#include "platform/Corvell/image_checks.h"
#include <gtest/gtest.h>

TEST(MediaTypes, KindsOfPicturesMoviesAndFilesThatAreNoMedia)
{
    std::wstring dir = MakeTestDir(L"media");
    void *dib = CreateDib(6, 4, 24, RGB(200, 30, 30));
    ASSERT_TRUE(SaveImage((dir + L"\\photo.jpg").c_str(), dib, CORVELL_KIND_JPEG, 0, -1, 1));
    ASSERT_TRUE(SaveImage((dir + L"\\named.bmp").c_str(), dib, CORVELL_KIND_PNG, 0, -1, 1));  // content decides
    FreePtr(&dib);
    ASSERT_TRUE(CreateReserveImageFile((dir + L"\\reserved.bmp").c_str()));
    WriteBytes(dir + L"\\clip.mpg", "\0\0\1\xBA", 4);
    WriteBytes(dir + L"\\voice.wav", "RIFF....WAVE", 12);
    WriteBytes(dir + L"\\broken.jpg", "JPEG", 4);
    WriteBytes(dir + L"\\plan.jp2", "\0\0\0\x0CjP  \r\n\x87\n\0\0\0\0", 16);
    const struct { const wchar_t *name; unsigned kind; } cases[] = {
        {L"photo.jpg", CORVELL_KIND_JPEG}, {L"named.bmp", CORVELL_KIND_PNG}, {L"reserved.bmp", CORVELL_KIND_RESERVED},
        {L"clip.mpg", CORVELL_KIND_MOVIE}, {L"voice.wav", 0}, {L"broken.jpg", 0}, {L"plan.jp2", 0}, {L"none.jpg", 0},
    };
    for (const auto &c : cases) EXPECT_EQ(GetMediaFileType((dir + L"\\" + c.name).c_str()), c.kind) << c.name;
    EXPECT_EQ(GetMediaFileType(dir.c_str()), 0u) << "a folder";
    EXPECT_EQ(GetMediaFileType(nullptr), 0u);

    // A movie's kind is kept for the run; a missing file is still no media.
    DeleteFileW((dir + L"\\clip.mpg").c_str());
    EXPECT_EQ(GetMediaFileType((dir + L"\\clip.mpg").c_str()), 0u);
    RemoveTree(dir);
}
