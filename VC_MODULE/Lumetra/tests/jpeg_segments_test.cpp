// The segment walk over built files and the fixtures, and the packet cut.
#include "platform/JpegMeta/jpeg_segments.h"
#include "platform/JpegMeta/exif_date.h"
#include "jpeg_builder.h"
#include <gtest/gtest.h>

namespace {

const std::string kPacket = WrapXmp("<photo:Title>T</photo:Title>");

JpegSegment App0() { return {0xFFE0, Bytes{'J', 'F', 'I', 'F', 0, 1, 1, 0, 0, 1, 0, 1, 0, 0}}; }
JpegSegment App1Exif(const std::string &id = std::string("Exif\0\0", 6))
{
    ExifLayout layout;
    layout.identifier = id;
    layout.entries.push_back(AsciiEntry(36867, "2018:05:01 10:20:30"));
    return {0xFFE1, BuildExif(layout)};
}
JpegSegment App1Xmp() { return {0xFFE1, XmpPayload(kPacket)}; }
JpegSegment App2() { return {0xFFE2, Bytes(40, 0x11)}; }

struct WalkCase {
    const char *what;
    std::vector<JpegSegment> segments;
    JPEG_WALK_MODE mode;
    bool found;
    int exifIndex;  // segment index of the expected Exif segment, -1: none
    int xmpIndex;   // segment index of the expected XMP segment, -1: none
};

TEST(JpegWalk, FindsSegmentsByModeAndOrder)
{
    const WalkCase cases[] = {
        {"APP0 then XMP", {App0(), App1Xmp()}, JPEG_WALK_XMP_AND_EXIF, true, -1, 1},
        {"Exif, APP2, XMP", {App1Exif(), App2(), App1Xmp()}, JPEG_WALK_XMP_AND_EXIF, true, 0, 2},
        {"Exif, APP2, XMP (XMP only)", {App1Exif(), App2(), App1Xmp()}, JPEG_WALK_XMP_ONLY, true, -1, 2},
        {"Exif, APP2, XMP (Exif only)", {App1Exif(), App2(), App1Xmp()}, JPEG_WALK_EXIF_ONLY, true, 0, -1},
        {"XMP before Exif", {App0(), App1Xmp(), App1Exif()}, JPEG_WALK_XMP_AND_EXIF, true, -1, 1},
        {"XMP before Exif (Exif only)", {App0(), App1Xmp(), App1Exif()}, JPEG_WALK_EXIF_ONLY, true, 2, -1},
        {"capital EXIF", {App1Exif(std::string("EXIF\0\0", 6)), App1Xmp()}, JPEG_WALK_XMP_AND_EXIF, true, 0, 1},
        {"capital EXIF (Exif only)", {App1Exif(std::string("EXIF\0\0", 6)), App1Xmp()}, JPEG_WALK_EXIF_ONLY, false, -1, -1},
        {"later Exif replaces earlier", {App1Exif(), App2(), App1Exif(), App1Xmp()}, JPEG_WALK_XMP_AND_EXIF, true, 2, 3},
        {"no XMP at all", {App0(), App1Exif(), App2()}, JPEG_WALK_XMP_AND_EXIF, false, 1, -1},
        {"no Exif at all", {App0(), App2()}, JPEG_WALK_EXIF_ONLY, false, -1, -1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        std::wstring path = WriteScratch(L"walk.jpg", BuildJpeg(c.segments));
        JPEG_SEGMENT_INFO info = LocateJpegSegments(path.c_str(), c.mode);
        EXPECT_EQ(info.found, c.found);
        EXPECT_EQ(info.exifOffset, c.exifIndex < 0 ? JPEG_NO_OFFSET : SegmentOffset(c.segments, c.exifIndex));
        if (c.xmpIndex < 0) {
            EXPECT_EQ(info.xmpOffset, JPEG_NO_OFFSET);
        } else {
            EXPECT_EQ(info.xmpOffset, SegmentOffset(c.segments, c.xmpIndex) + 33);
            EXPECT_EQ(info.xmpLength, kPacket.size());
        }
    }
}

TEST(JpegWalk, MalformedFilesGiveNothingAndEnd)
{
    JpegSegment tiny0 = App2();
    tiny0.lengthOverride = 0;
    JpegSegment tiny1 = App2();
    tiny1.lengthOverride = 1;
    // An XMP segment whose length does not even cover its own identifier.
    JpegSegment shortXmp = App1Xmp();
    shortXmp.lengthOverride = 20;
    // An XMP segment claiming more bytes than the file has.
    JpegSegment longXmp = App1Xmp();
    longXmp.lengthOverride = 0xFFF0;

    struct Case {
        const char *what;
        Bytes file;
    } cases[] = {
        {"segment length 0", BuildJpeg({tiny0})},
        {"segment length 1", BuildJpeg({tiny1})},
        {"XMP length below its header", BuildJpeg({shortXmp}, {})},
        {"XMP packet past the end", BuildJpeg({longXmp}, {})},
        {"no start of image", Bytes{0xFF, 0xD9, 0xFF, 0xE1, 0x00, 0x10}},
        {"empty file", Bytes{}},
        {"one byte", Bytes{0xFF}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        std::wstring path = WriteScratch(L"bad.jpg", c.file);
        for (JPEG_WALK_MODE mode : {JPEG_WALK_XMP_AND_EXIF, JPEG_WALK_XMP_ONLY, JPEG_WALK_EXIF_ONLY})
            EXPECT_FALSE(LocateJpegSegments(path.c_str(), mode).found);
    }
    EXPECT_FALSE(LocateJpegSegments(ScratchPath(L"missing.jpg").c_str(), JPEG_WALK_XMP_ONLY).found);
    std::wstring folder = ScratchPath(L"");
    EXPECT_FALSE(LocateJpegSegments(folder.c_str(), JPEG_WALK_XMP_ONLY).found);
    EXPECT_FALSE(LocateJpegSegments(L"", JPEG_WALK_XMP_ONLY).found);
}

// Zero-filled regions read as segments of length 0, and a large photo without an XMP packet
// used to be walked to its end one small read at a time: seconds per call. The walk now ends
// where the header segments end, so every mode answers at once whatever follows.
TEST(JpegWalk, LargeFilesWithoutPacketAnswerAtOnce)
{
    Bytes zeros = {0xFF, 0xD8};
    zeros.resize(2 + 8 * 1024 * 1024, 0);
    Bytes photo = BuildJpeg({App0(), App1Exif(), App2()}, {});
    photo.insert(photo.end(), {0xFF, 0xDB, 0x00, 0x43});
    photo.resize(photo.size() + 0x41, 0x01);
    photo.insert(photo.end(), {0xFF, 0xDA, 0x00, 0x0C});
    // Scan data of a 12-MP photo's size, with the byte stuffing of real scans.
    uint32_t seed = 12345;
    while (photo.size() < 6 * 1024 * 1024) {
        seed = seed * 1103515245u + 12345u;
        const uint8_t b = uint8_t(seed >> 16);
        photo.push_back(b);
        if (b == 0xFF) photo.push_back(0x00);
    }
    photo.insert(photo.end(), {0xFF, 0xD9});
    struct Case {
        const char *what;
        const Bytes *file;
        bool exifFound;
    } cases[] = {{"FF D8 and 8 MiB of zeros", &zeros, false}, {"6 MiB photo without XMP", &photo, true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        std::wstring path = WriteScratch(L"large.jpg", *c.file);
        for (JPEG_WALK_MODE mode : {JPEG_WALK_XMP_AND_EXIF, JPEG_WALK_XMP_ONLY, JPEG_WALK_EXIF_ONLY}) {
            const DWORD start = GetTickCount();
            JPEG_SEGMENT_INFO info = LocateJpegSegments(path.c_str(), mode);
            const DWORD took = GetTickCount() - start;
            EXPECT_LT(took, 300u) << "mode " << int(mode);
            EXPECT_EQ(info.found, mode == JPEG_WALK_EXIF_ONLY && c.exifFound);
            EXPECT_EQ(info.exifOffset != JPEG_NO_OFFSET, mode != JPEG_WALK_XMP_ONLY && c.exifFound);
        }
        const DWORD start = GetTickCount();
        wchar_t when[32] = {};
        ComputeExifTime(path.c_str(), when, 32);
        EXPECT_LT(GetTickCount() - start, 300u);
    }
}

// Segments after the start of scan are compressed data, not headers.
TEST(JpegWalk, EndsAtTheStartOfScan)
{
    Bytes afterScan = BuildJpeg({App0()}, {0xFF, 0xDA, 0x00, 0x02});
    const Bytes xmp = BuildJpeg({App1Xmp()}, {});
    afterScan.insert(afterScan.end(), xmp.begin() + 2, xmp.end());
    std::wstring path = WriteScratch(L"after_scan.jpg", afterScan);
    EXPECT_FALSE(LocateJpegSegments(path.c_str(), JPEG_WALK_XMP_ONLY).found);
}

TEST(JpegWalk, FixtureOffsetsAreTrueFileOffsets)
{
    std::wstring path = FixturePath(L"blackboard.jpg");
    Bytes file = ReadBytes(path);
    ASSERT_FALSE(file.empty());
    JPEG_SEGMENT_INFO info = LocateJpegSegments(path.c_str(), JPEG_WALK_XMP_AND_EXIF);
    ASSERT_TRUE(info.found);
    ASSERT_NE(info.exifOffset, JPEG_NO_OFFSET);
    EXPECT_EQ(file[info.exifOffset], 0xFF);
    EXPECT_EQ(file[info.exifOffset + 1], 0xE1);
    EXPECT_EQ(std::string(file.begin() + info.exifOffset + 4, file.begin() + info.exifOffset + 8), "Exif");
    const uint32_t segLen = uint32_t(file[info.xmpOffset - 31]) << 8 | file[info.xmpOffset - 30];
    EXPECT_EQ(info.xmpLength, segLen - 31);
    EXPECT_EQ(info.xmpOffset + info.xmpLength, info.xmpOffset - 33 + 2 + segLen);

    JPEG_SEGMENT_INFO exifOnly = LocateJpegSegments(path.c_str(), JPEG_WALK_EXIF_ONLY);
    EXPECT_TRUE(exifOnly.found);
    EXPECT_EQ(exifOnly.exifOffset, info.exifOffset);
}

TEST(XmpPacket, CutsToXmpmetaAndConvertsToAnsi)
{
    const std::string body = "junk before <x:xmpmeta a=\"1\">路体 \xE2\x82\xAC</x:xmpmeta> junk after";
    Bytes file(8, 0x55);
    file.insert(file.end(), body.begin(), body.end());
    FILE_IMAGE image{file.data(), uint32_t(file.size())};
    XMP_PACKET packet;
    ASSERT_TRUE(ExtractXmpPacket(image, 8, uint32_t(body.size()), &packet));
    // The euro sign has no place in code page 932 and becomes its default character.
    const std::string expected = WideToAnsi(L"<x:xmpmeta a=\"1\">路体 ") + "?</x:xmpmeta>";
    EXPECT_EQ(std::string(packet.text), expected);
    EXPECT_EQ(packet.bytes, int(expected.size() + 1));
    FreeXmpPacket(&packet);
}

TEST(XmpPacket, MissingMarksOrRangeGiveNoPacket)
{
    struct Case {
        const char *what;
        std::string body;
        uint32_t lengthExtra;
    } cases[] = {
        {"no closing mark", "<x:xmpmeta>abc", 0},
        {"no opening mark", "abc</x:xmpmeta>", 0},
        {"closing mark first", "</x:xmpmeta><x:xmpmeta>", 0},
        {"marks after a zero byte", std::string("ab\0<x:xmpmeta></x:xmpmeta>", 26), 0},
        {"packet past the end", "<x:xmpmeta></x:xmpmeta>", 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        Bytes file(c.body.begin(), c.body.end());
        FILE_IMAGE image{file.data(), uint32_t(file.size())};
        XMP_PACKET packet;
        EXPECT_FALSE(ExtractXmpPacket(image, 0, uint32_t(c.body.size()) + c.lengthExtra, &packet));
        EXPECT_EQ(packet.text, nullptr);
    }
}

TEST(WholeFile, ReadsExactSizeIntoDoubledZeroedBlock)
{
    Bytes content = {1, 2, 3, 4, 5};
    std::wstring path = WriteScratch(L"whole.bin", content);
    FILE_IMAGE image;
    ASSERT_TRUE(ReadWholeFile(path.c_str(), 0, &image));
    EXPECT_EQ(image.size, 5u);
    EXPECT_EQ(Bytes(image.data, image.data + 5), content);
    EXPECT_EQ(GlobalSize(image.data), 10u);
    for (int i = 5; i < 10; ++i) EXPECT_EQ(image.data[i], 0);
    FreeFileImage(&image);
    EXPECT_FALSE(ReadWholeFile(L"", 0, &image));
    EXPECT_FALSE(ReadWholeFile(ScratchPath(L"missing.bin").c_str(), 0, &image));
}

// A camera photo's megabytes of picture data after its headers are not read with them: the head
// up to the end of the segments found gives the same packet and Exif date, at true offsets.
TEST(WholeFile, OnlyTheHeadersOfAPhotoAreReadWithTheWalk)
{
    Bytes file = BuildJpeg({App1Exif(), App2(), App1Xmp()});
    const size_t headers = file.size();
    file.push_back(0xFF);
    file.push_back(0xDA);
    file.resize(headers + 3 * 1024 * 1024, 0x5A);
    std::wstring path = WriteScratch(L"camera.jpg", file);
    FILE_IMAGE image;
    JPEG_SEGMENT_INFO info = ReadJpegSegments(path.c_str(), JPEG_WALK_XMP_AND_EXIF, &image);
    ASSERT_TRUE(info.found);
    const JPEG_SEGMENT_INFO walked = LocateJpegSegments(path.c_str(), JPEG_WALK_XMP_AND_EXIF);
    EXPECT_EQ(info.xmpOffset, walked.xmpOffset);
    EXPECT_EQ(info.exifOffset, walked.exifOffset);
    EXPECT_LT(image.size, 200u * 1024) << "the picture data stays unread";
    EXPECT_EQ(Bytes(image.data, image.data + image.size), Bytes(file.begin(), file.begin() + image.size));
    XMP_PACKET packet;
    ASSERT_TRUE(ExtractXmpPacket(image, info.xmpOffset, info.xmpLength, &packet));
    EXPECT_NE(std::string(packet.text).find("<photo:Title>T</photo:Title>"), std::string::npos);
    FreeXmpPacket(&packet);
    EXPECT_STREQ(ReadExifDateTexts(image, info.exifOffset).original, L"2018:05:01 10:20:30");
    FreeFileImage(&image);

    // Nothing found: no image is handed out.
    path = WriteScratch(L"plain.jpg", BuildJpeg({App0(), App2()}));
    EXPECT_FALSE(ReadJpegSegments(path.c_str(), JPEG_WALK_XMP_ONLY, &image).found);
    EXPECT_EQ(image.data, nullptr);
}

} // namespace
