// The photo tests of a fill read a file's head once. Whatever lies beyond that head (an Exif
// block after large segments, a frame header after a large Exif block, an Exif block cut by the
// head's end) must give the answers a reading of the whole file gives.
#include "platform/Corvell/image_checks.h"
#include "platform/Corvell/tests/test_folder.h"
#include <gtest/gtest.h>
#include <string>

namespace {

std::wstring Fixture(const wchar_t *name)
{
    wchar_t dir[MAX_PATH];
    GetCurrentDirectoryW(MAX_PATH, dir);
    return std::wstring(dir) + L"\\corvell_pictures\\" + name;
}

std::string ReadAll(const std::wstring &path)
{
    std::string bytes;
    HANDLE h = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (h == INVALID_HANDLE_VALUE) return bytes;
    LARGE_INTEGER size{};
    GetFileSizeEx(h, &size);
    bytes.resize(size_t(size.QuadPart));
    DWORD got = 0;
    if (!ReadFile(h, bytes.data(), DWORD(bytes.size()), &got, nullptr) || got != bytes.size()) bytes.clear();
    CloseHandle(h);
    return bytes;
}

// Application segments (APP11) of `total` bytes in all, each at most 65,537 bytes.
std::string Filler(size_t total)
{
    std::string out;
    while (total >= 4) {
        size_t seg = total > 65537 ? 65537 : total;
        if (total - seg > 0 && total - seg < 4) seg -= 4;  // leave room for a last whole segment
        const size_t len = seg - 2;
        out += "\xFF\xEB";
        out += char(len >> 8);
        out += char(len & 0xFF);
        out.append(len - 2, 'f');
        total -= seg;
    }
    return out;
}

// Where the Exif APP1 segment of a JPEG starts and ends (0, 0 when it has none).
std::pair<size_t, size_t> ExifSegment(const std::string &jpeg)
{
    size_t pos = 2;
    while (pos + 4 <= jpeg.size() && uint8_t(jpeg[pos]) == 0xFF) {
        const size_t len = size_t(uint8_t(jpeg[pos + 2])) << 8 | uint8_t(jpeg[pos + 3]);
        if (uint8_t(jpeg[pos + 1]) == 0xE1 && jpeg.compare(pos + 4, 4, "Exif") == 0) return {pos, pos + 2 + len};
        if (uint8_t(jpeg[pos + 1]) == 0xDA) break;
        pos += 2 + len;
    }
    return {0, 0};
}

} // namespace

TEST(PhotoChecks, AnswersDoNotDependOnWhereTheHeadEnds)
{
    const DWORD E = CORVELL_PIC_EDITED, O = CORVELL_PIC_OLD_EXIF, G = CORVELL_PIC_NO_GPS;
    struct Source {
        const wchar_t *file;
        DWORD plan8, plan1;
        bool gps;
    } sources[] = {{L"standard.jpg", 0, 0, true}, {L"old_exif_edited.jpg", O | E, E, false}};
    const size_t kHead = 128 * 1024;
    TestFolder dir;
    for (const Source &src : sources) {
        const std::string jpeg = ReadAll(Fixture(src.file));
        ASSERT_FALSE(jpeg.empty()) << src.file;
        const auto [exifAt, exifEnd] = ExifSegment(jpeg);
        ASSERT_GT(exifEnd, exifAt) << src.file;
        const struct { const char *name; std::string bytes; } layouts[] = {
            {"as made", jpeg},
            // Headers inside the head, the file much longer (as a camera's second picture after
            // the first one's end).
            {"data after the picture", jpeg + std::string(300 * 1024, '\x5A')},
            // The Exif block lies wholly beyond the head.
            {"exif far", jpeg.substr(0, 2) + Filler(200 * 1024) + jpeg.substr(2)},
            // The Exif block starts inside the head and ends beyond it.
            {"exif cut by the head", jpeg.substr(0, 2) + Filler(kHead - 2 - 40) + jpeg.substr(2)},
            // Its four head bytes are the last ones of the head.
            {"exif marker at the end", jpeg.substr(0, 2) + Filler(kHead - 2 - 4) + jpeg.substr(2)},
            // The Exif block inside, the frame header far beyond it.
            {"frame far", jpeg.substr(0, exifEnd) + Filler(200 * 1024) + jpeg.substr(exifEnd)},
        };
        for (const auto &l : layouts) {
            const std::wstring path = dir / L"photo.jpg";
            ASSERT_TRUE(WriteBytes(path, l.bytes));
            const DWORD size = DWORD(l.bytes.size());
            const std::string what = std::string(l.name) + " of " + std::string(src.file, src.file + wcslen(src.file));
            EXPECT_EQ(GetPicUnstandardItem(path.c_str(), 8, 0), src.plan8) << what;
            EXPECT_EQ(GetPicUnstandardItem(path.c_str(), 1, 0), src.plan1) << what;
            EXPECT_EQ(IsGPSInformation(path.c_str()), src.gps ? TRUE : FALSE) << what;
            DWORD mask = 0xFFFF;
            EXPECT_FALSE(CheckPhotoFile(path.c_str(), 8, FALSE, &mask)) << what;
            EXPECT_EQ(mask, src.plan8) << what;
            EXPECT_FALSE(CheckPhotoFile(path.c_str(), 90, TRUE, &mask)) << what;
            EXPECT_EQ(mask, GetPicUnstandardItem2(path.c_str(), 90, size, src.gps)) << what;
            EXPECT_EQ(mask, src.plan8 | (src.gps ? 0 : G)) << what;
        }
    }
}

TEST(PhotoChecks, OneReadAnswersLikeTheSeparateTests)
{
    TestFolder dir;
    const std::wstring tpi = dir / L"frame.TPI";
    ASSERT_TRUE(CreateReserveImageFile(tpi.c_str()));
    DWORD mask = 0xFFFF;
    EXPECT_TRUE(CheckPhotoFile(tpi.c_str(), 8, TRUE, &mask)) << "the placeholder of a reserved frame";
    // Files of every kind, damaged ones, a missing file and an empty path.
    for (const wchar_t *name : {L"photo.jpg", L"small.jpg", L"no_exif.jpg", L"alpha.png", L"plain.bmp", L"anim.gif",
                                L"drawing_200.tif", L"empty.jpg", L"header_only.jpg", L"cut_at_scan.jpg",
                                L"exif_ifd0_outside.jpg", L"exif_dirs_outside.jpg", L"missing.jpg"}) {
        const std::wstring path = Fixture(name);
        for (int plan : {1, 4, 8, 90}) {
            EXPECT_FALSE(CheckPhotoFile(path.c_str(), plan, FALSE, &mask)) << name;
            EXPECT_EQ(mask, GetPicUnstandardItem(path.c_str(), plan, 0)) << name << " plan " << plan;
            WIN32_FILE_ATTRIBUTE_DATA fa{};
            DWORD size = GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &fa) ? fa.nFileSizeLow : 0;
            EXPECT_FALSE(CheckPhotoFile(path.c_str(), plan, TRUE, &mask)) << name;
            EXPECT_EQ(mask, GetPicUnstandardItem2(path.c_str(), plan, size, IsGPSInformation(path.c_str())))
                << name << " plan " << plan;
        }
    }
    EXPECT_FALSE(CheckPhotoFile(L"", 8, TRUE, &mask));
    EXPECT_EQ(mask, CORVELL_PIC_FORMAT);
}
