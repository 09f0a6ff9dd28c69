// Media kinds of files as frames store them: pictures by content, movies, the reserved-frame
// placeholder, and the files that are no media (missing, sound, unreadable, JPEG 2000).
#include "main/startup/media_types.h"
#include "main/startup/tests/test_util.h"
#include "platform/Corvell/picture_ops.h"
#include "platform/Corvell/image_checks.h"
#include "platform/Corvell/album_files.h"
#include "shared/testing/test_movie.h"
#include <gtest/gtest.h>
#include <vector>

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

namespace {

// The files of the temporary folder, by name.
std::vector<std::wstring> TempFiles()
{
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    std::vector<std::wstring> names;
    WIN32_FIND_DATAW fd;
    HANDLE h = FindFirstFileW((std::wstring(temp) + L"*").c_str(), &fd);
    if (h == INVALID_HANDLE_VALUE) return names;
    do
        if (!(fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) names.push_back(fd.cFileName);
    while (FindNextFileW(h, &fd));
    FindClose(h);
    return names;
}

} // namespace

// The run's cache keeps the kind of a file that took opening it together with the picture's
// facts, and only when the library could read those facts; a flush forgets every entry.
TEST(MediaTypes, TheCacheKeepsKindAndFactsOfFilesTheLibraryCouldRead)
{
    FlushMFbuf();
    std::wstring dir = MakeTestDir(L"mfbuf");
    void *dib = CreateDib(12, 7, 24, RGB(20, 90, 200));
    const std::wstring jpg = dir + L"\\plain.jpg", locked = dir + L"\\locked.jpg", text = dir + L"\\note.bmp";
    ASSERT_TRUE(SaveImage(jpg.c_str(), dib, CORVELL_KIND_JPEG, 0, -1, 1));
    ASSERT_TRUE(SaveImage(locked.c_str(), dib, CORVELL_KIND_JPEG, 0, -1, 1));
    FreePtr(&dib);
    wchar_t key[MAX_PATH] = L"", keyText[MAX_PATH] = L"";
    ASSERT_TRUE(ConvertToKeyfile(locked.c_str(), key, nullptr, 0));
    WriteBytes(text, "not a picture at all", 20);
    ASSERT_TRUE(ConvertToKeyfile(text.c_str(), keyText, nullptr, 0));
    testing_util::WriteTestMovie((dir + L"\\clip.avi").c_str(), 8, 6, 2, RGB(0, 0, 0));
    const auto before = TempFiles();

    // A key-encoded picture: its kind and its facts from the decoded copy, which never stays.
    EXPECT_EQ(GetMediaFileType(key), unsigned(CORVELL_KIND_JPEG));
    unsigned kind = 0;
    CORVELL_IMAGE_PARAM p{};
    ASSERT_TRUE(FindFromMFbuf(key, &kind, &p));
    EXPECT_EQ(kind, unsigned(CORVELL_KIND_JPEG));
    EXPECT_EQ(p.nWidth, 12);
    EXPECT_EQ(p.nHeight, 7);
    EXPECT_EQ(TempFiles(), before) << "a decoded copy stayed in the temporary folder";
    // The second question is answered from the entry, without reading the file again.
    const std::vector<unsigned char> keyBytes = ReadBytes(key);
    WriteBytes(key, "JUNKJUNKJUNK", 12);
    EXPECT_EQ(GetMediaFileType(key), unsigned(CORVELL_KIND_JPEG)) << "asked the file again";
    WriteBytes(key, reinterpret_cast<const char *>(keyBytes.data()), keyBytes.size());

    // Files that get no entry: a plain picture (its kind is read at once), a key file whose
    // content the library cannot read, and a movie, whose facts the library's picture reader
    // does not give.
    for (const std::wstring &f : {jpg, std::wstring(keyText), dir + L"\\clip.avi"}) {
        GetMediaFileType(f.c_str());
        EXPECT_FALSE(FindFromMFbuf(f.c_str(), nullptr, nullptr)) << f.c_str();
    }
    EXPECT_EQ(TempFiles(), before);

    // A flush forgets: the damaged file is asked again and is no media.
    FlushMFbuf();
    EXPECT_FALSE(FindFromMFbuf(key, nullptr, nullptr));
    WriteBytes(key, "JUNKJUNKJUNK", 12);
    EXPECT_EQ(GetMediaFileType(key), 0u);
    EXPECT_FALSE(FindFromMFbuf(nullptr, nullptr, nullptr));
    RemoveTree(dir);
}
