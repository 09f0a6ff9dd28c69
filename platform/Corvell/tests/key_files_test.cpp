// Key files made from pictures and turned back, decoded copies, damaged key files, and the
// album transfer files recognised by their headers.
#include "platform/Corvell/album_files.h"
#include "platform/Corvell/picture_ops.h"
#include "test_folder.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <cstring>
#include <vector>

namespace {

bool Exists(const std::wstring &path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

std::string Picture()
{
    std::string s = "\xFF\xD8\xFF\xE0 not really a JPEG, but bytes to keep";
    for (int i = 0; i < 3000; ++i) s += char(i * 7);
    return s;
}

} // namespace

TEST(KeyFiles, ConvertDecodeAndRestore)
{
    TestFolder dir;
    const std::string pic = Picture();
    ASSERT_TRUE(WriteBytes(dir / L"IMG_1.JPG", pic));
    EXPECT_EQ(IsKeyFile((dir / L"IMG_1.JPG").c_str()), 0);
    EXPECT_EQ(IsKeyFile((dir / L"none.JPG").c_str()), 0);

    wchar_t key[MAX_PATH];
    ASSERT_TRUE(ConvertToKeyfile((dir / L"IMG_1.JPG").c_str(), key, nullptr, 0));
    EXPECT_EQ(std::wstring(key), dir / L"IMG_1.key");
    EXPECT_FALSE(Exists(dir / L"IMG_1.JPG"));
    EXPECT_EQ(IsKeyFile(key), 1);
    EXPECT_EQ(ReadBytes(key).find("not really"), std::string::npos);  // the picture is not readable as it was
    wchar_t name[MAX_PATH];
    ASSERT_TRUE(GetOriginalNameOfKeyFile(key, name));
    EXPECT_STREQ(name, L"IMG_1.JPG");
    // A key file is not made again from a key file.
    wchar_t again[MAX_PATH];
    EXPECT_FALSE(ConvertToKeyfile(key, again, nullptr, 0));

    wchar_t tmp[MAX_PATH];
    ASSERT_TRUE(GetKeyDecodedFile(key, tmp));
    EXPECT_EQ(std::wstring(GetFileExtension(tmp)), L"JPG");
    EXPECT_EQ(ReadBytes(tmp), pic);
    DeleteFileW(tmp);
    EXPECT_TRUE(Exists(key));

    // Restored under its name; a file that took the name meanwhile is left alone.
    ASSERT_TRUE(WriteBytes(dir / L"IMG_1.JPG", "other"));
    wchar_t back[MAX_PATH];
    ASSERT_TRUE(RetlieveFromKeyfile(key, back));
    EXPECT_EQ(std::wstring(back), dir / L"IMG_1(2).JPG");
    EXPECT_EQ(ReadBytes(back), pic);
    EXPECT_EQ(ReadBytes(dir / L"IMG_1.JPG"), "other");
    EXPECT_FALSE(Exists(key));

    // Mode 1 makes the other family, under a recorded name of the caller's; a taken key name
    // gives another.
    ASSERT_TRUE(WriteBytes(dir / L"IMG_1.key", "plain"));
    ASSERT_TRUE(ConvertToKeyfile(back, key, L"C:\\elsewhere\\Photo.bmp", 1));
    EXPECT_EQ(std::wstring(key), dir / L"IMG_1(2).key");
    EXPECT_EQ(IsKeyFile(key), 1000);
    ASSERT_TRUE(GetOriginalNameOfKeyFile(key, name));
    EXPECT_STREQ(name, L"Photo.bmp");
    EXPECT_EQ(IsKeyFile((dir / L"IMG_1.key").c_str()), 0);
}

TEST(KeyFiles, DamagedKeyFilesAreRefused)
{
    TestFolder dir;
    const std::string pic = Picture();
    ASSERT_TRUE(WriteBytes(dir / L"a.bmp", pic));
    wchar_t key[MAX_PATH], out[MAX_PATH];
    ASSERT_TRUE(ConvertToKeyfile((dir / L"a.bmp").c_str(), key, nullptr, 0));
    const std::string whole = ReadBytes(key);

    struct Case {
        const char *what;
        std::string bytes;
        int kind;  // what IsKeyFile says
    } cases[] = {
        {"cut short", whole.substr(0, whole.size() - 10), -1},
        {"head only", whole.substr(0, 20), -1},
        {"one byte changed", whole.substr(0, 100) + char(whole[100] ^ 1) + whole.substr(101), 1},
        {"a name with a folder", whole.substr(0, 28) + std::string("\\\0", 2) + whole.substr(30), -1},
        {"no magic", "ORVKEX" + whole.substr(6), 0},
    };
    for (const Case &c : cases) {
        ASSERT_TRUE(WriteBytes(key, c.bytes));
        EXPECT_EQ(IsKeyFile(key), c.kind) << c.what;
        EXPECT_FALSE(GetKeyDecodedFile(key, out)) << c.what;
        EXPECT_STREQ(out, L"") << c.what;
        EXPECT_FALSE(RetlieveFromKeyfile(key, out)) << c.what;
        EXPECT_TRUE(Exists(key)) << c.what;
    }
    EXPECT_FALSE(Exists(dir / L"a.bmp"));
}

TEST(AlbumFiles, HeadersByTheirMagic)
{
    TestFolder dir;
    auto header = [](const char *magic, size_t size) {
        std::string h(size, '\0');
        memcpy(&h[0], magic, 8);
        const wchar_t name[] = L"工事アルバム";
        for (size_t i = 0; name[i]; ++i) {
            h[12 + 2 * i] = char(name[i] & 0xFF);
            h[13 + 2 * i] = char(name[i] >> 8);
        }
        return h;
    };
    struct Case {
        const char *file;
        std::string bytes;
        int kind;
        bool header;
    } cases[] = {
        {"current.abm", header("EXalbG9", 10248 + 500), 1, true},
        {"locked.abm", header("EXlkaG9", 11272), 1, true},
        {"locked_short.abm", header("EXlkaG9", 10300), 1, false},
        {"short.abm", header("EXalbG9", 5000), 1, false},
        {"older.abm", header("EXalbG7", 10248), 0, false},
        {"older5.abm", header("EXlkaG5", 10248), 0, false},
        {"other.abm", header("EXalbGX", 10248), -1, false},
        {"tiny.abm", "EX", -1, false},
    };
    for (const Case &c : cases) {
        std::wstring path = dir / std::wstring(c.file, c.file + strlen(c.file));
        ASSERT_TRUE(WriteBytes(path, c.bytes));
        EXPECT_EQ(IsAlbumFile(path.c_str()), c.kind) << c.file;
        std::vector<BYTE> buf(ALBUM_FILE_HEADER_SIZE, 0xCC);
        wchar_t name[130] = L"x";
        EXPECT_EQ(GetAlbumFileHeader(path.c_str(), buf.data(), name) != FALSE, c.header) << c.file;
        if (c.header) {
            EXPECT_STREQ(name, L"工事アルバム") << c.file;
            EXPECT_EQ(memcmp(buf.data(), c.bytes.data(), 10248), 0) << c.file;
            EXPECT_EQ(buf[ALBUM_FILE_HEADER_SIZE - 1], 0) << c.file;
        } else {
            EXPECT_STREQ(name, L"") << c.file;
        }
    }
    EXPECT_EQ(IsAlbumFile((dir / L"missing.abm").c_str()), -1);
}

// The album, key and picture answers of one read are those of the three single readers, for
// every kind of file the fill meets, whole, damaged or unreadable.
TEST(FileKinds, OneReadAnswersAsTheThreeReaders)
{
    TestFolder dir;
    ASSERT_TRUE(WriteBytes(dir / L"a.jpg", Picture()));
    wchar_t key[MAX_PATH];
    ASSERT_TRUE(ConvertToKeyfile((dir / L"a.jpg").c_str(), key, nullptr, 0));
    const std::string whole = ReadBytes(key);
    std::string album(10248, '\0');
    memcpy(&album[0], "EXalbG9", 8);
    std::string book = whole;
    book[8] = char(0xE8), book[9] = 3;  // kind 1000
    // Files longer than the first bytes that the one read looks at: a photo, a key file made of
    // one, and a JPEG whose Exif segment comes after 192 KB of other header segments.
    const std::string longPhoto = ReadBytes(PictureFixture(L"photo.jpg").c_str()) + std::string(200000, '\0');
    ASSERT_TRUE(WriteBytes(dir / L"long.jpg", longPhoto));
    wchar_t longKey[MAX_PATH];
    ASSERT_TRUE(ConvertToKeyfile((dir / L"long.jpg").c_str(), longKey, nullptr, 0));
    std::string lateExif = "\xFF\xD8";
    for (int k = 0; k < 3; ++k) lateExif.append("\xFF\xE2\xFF\xFF").append(65533, 'i');
    lateExif += std::string("\xFF\xE1\x00\x10" "Exif\0\0" "II*\0\x08\0\0\0", 18);
    lateExif += std::string("\xFF\xDA\x00\x02\x01\x02\xFF\xD9", 8);
    const struct {
        const wchar_t *name;
        std::string bytes;
    } written[] = {
        {L"key.key", whole},
        {L"book.key", book},
        {L"key_cut.key", whole.substr(0, whole.size() - 10)},
        {L"key_head.key", whole.substr(0, 20)},
        {L"key_magic.key", whole.substr(0, 8)},
        {L"key_folder.key", whole.substr(0, 28) + std::string("\\\0", 2) + whole.substr(30)},
        {L"key_longer.key", whole + "x"},
        {L"album.abm", album},
        {L"album_old.abm", "EXalbG7" + album.substr(7)},
        {L"album_tiny.abm", "EXalb"},
        {L"album.jpg", album},
        {L"one.bin", "E"},
        {L"movie.avi", whole},
        {L"page.url", "[InternetShortcut]\r\nURL=http://example.invalid/\r\n"},
        {L"page_empty.url", "[InternetShortcut]\r\n"},
        {L"text.txt", "not a picture"},
        {L"late_exif.jpg", lateExif},
    };
    std::vector<std::wstring> paths;
    for (const auto &w : written) {
        ASSERT_TRUE(WriteBytes(dir / w.name, w.bytes));
        paths.push_back(dir / w.name);
    }
    for (const wchar_t *name : {L"photo.jpg", L"no_exif.jpg", L"small.jpg", L"plain.bmp", L"cut.bmp", L"alpha.png",
                                L"anim.gif", L"pages.tif", L"picture.jp2", L"cut_in_half.jpg", L"header_only.jpg",
                                L"empty.jpg", L"zero_size.jpg"})
        paths.push_back(PictureFixture(name));
    paths.push_back(dir / L"long.jpg");
    paths.push_back(longKey);
    paths.push_back(dir / L"missing.jpg");
    paths.push_back(dir.path);
    paths.push_back(L"");
    // A file another program holds open for writing is refused by the key check alone.
    const std::wstring held = dir / L"held.key";
    ASSERT_TRUE(WriteBytes(held, whole));
    HANDLE h = CreateFileW(held.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0,
                           nullptr);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    paths.push_back(held);
    for (const std::wstring &path : paths) {
        int a = 7, k = 7, i = 7;
        GetFileKinds(path.c_str(), &a, &k, &i);
        EXPECT_EQ(a, IsAlbumFile(path.c_str())) << path;
        EXPECT_EQ(k, IsKeyFile(path.c_str())) << path;
        EXPECT_EQ(i, IsImage(path.c_str())) << path;
        // The same kinds with the first bytes it read, as the file holds them.
        char head[40];
        DWORD n = 99;
        int a2 = 7, k2 = 7, i2 = 7;
        const BOOL read = GetFileKindsAndHead(path.c_str(), &a2, &k2, &i2, head, sizeof head, &n);
        EXPECT_TRUE(a2 == a && k2 == k && i2 == i) << path;
        if (!read) {
            EXPECT_EQ(n, 0u) << path;
            continue;
        }
        DWORD len = 0;
        void *whole = LoadFile(path.c_str(), &len);
        ASSERT_NE(whole, nullptr) << path;
        EXPECT_EQ(n, std::min<DWORD>(len, sizeof head)) << path;
        EXPECT_EQ(memcmp(head, whole, n), 0) << path;
        FreePtr(&whole);
    }
    CloseHandle(h);
    int i = 0;
    GetFileKinds((dir / L"late_exif.jpg").c_str(), nullptr, nullptr, &i);
    EXPECT_EQ(i, CORVELL_KIND_EXIF_JPEG) << "the Exif segment beyond the first bytes is found";
    int k = 0;
    GetFileKinds(longKey, nullptr, &k, nullptr);
    EXPECT_GT(k, 0) << "a long key file is one";
    GetFileKinds(key, nullptr, nullptr, nullptr);  // no answer asked
}
