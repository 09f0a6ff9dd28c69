// The medium size rule and the allocation unit of the output volume.
#include <gtest/gtest.h>
#include "construction/records/media_size.h"
#include <cwchar>

namespace {

// Builds the facts of one volume. The size is given in megabytes, so the tables can sit right at a
// limit; 2048 << 20 is 2 GB in bytes.
VolumeFacts Facts(bool root, const wchar_t *fs, bool totalKnown, uint64_t mb, bool geometry = false, uint32_t spc = 0,
                  uint32_t bps = 0)
{
    VolumeFacts f;
    f.hasRoot = root;
    wcsncpy(f.fsName, fs, 63);
    f.totalKnown = totalKnown;
    f.totalBytes = mb << 20;
    f.geometryKnown = geometry;
    f.sectorsPerCluster = spc;
    f.bytesPerSector = bps;
    return f;
}

// What FakeVolume hands out whatever path it gets. A test must set it before calling
// GetClusterSize.
VolumeFacts g_facts;
bool FakeVolume(const wchar_t *, VolumeFacts *f)
{
    *f = g_facts;
    return true;
}

} // namespace

// The formula is (bytes + bytes % cluster) / 1024, rounded down. For 6000 and 4096 that is 7904 /
// 1024 = 7, where whole clusters would give 8. The last row needs 64-bit byte counts: 3 * 2^32 /
// 2^10 = 3 * 2^22.
TEST(MediaSize, SizeOnMediumAddsTheRemainderByTheClusterNotAWholeCluster)
{
    const struct {
        uint64_t bytes;
        uint32_t cluster;
        uint32_t kb;
    } cases[] = {
        {0, 4096, 0},
        {1023, 4096, 1},          // (1023 + 1023) / 1024
        {1024, 4096, 2},          // (1024 + 1024) / 1024
        {4096, 4096, 4},          // no remainder
        {4097, 4096, 4},          // 4097 + 1 = 4098
        {6000, 4096, 7},          // 6000 + 1904 = 7904
        {1536, 1024, 2},          // 1536 + 512
        {5000, 512, 5},           // 5000 + 392
        {3ull << 32, 4096, 3u << 22},  // above 4 GB
    };
    for (const auto &c : cases) EXPECT_EQ(SizeOnMediumKB(c.bytes, c.cluster), c.kb) << c.bytes << " / " << c.cluster;
    // The 7 from the table above plus 1.
    EXPECT_EQ(FileOnMediumKB(6000, 4096), 8u) << "photos and drawings count one kilobyte more";
    // A cluster of 0 must be caught before the remainder is taken, as it would divide by zero.
    // What is left is 5000 / 1024 = 4.
    EXPECT_EQ(SizeOnMediumKB(5000, 0), 4u) << "an unknown cluster adds nothing";
}

// Drives with a root and less than 2 GB use their geometry, such as 8 * 512 = 4096, or 4096 when
// it is unknown. Larger ones go by file system name, and shares by size alone. In the wrapping row
// 2^31 becomes -2147483648, which is below 512.
TEST(MediaSize, ClusterSizeByFileSystemAndVolumeSize)
{
    const struct {
        const char *what;
        VolumeFacts facts;
        uint32_t cluster;
    } cases[] = {
        {"small drive: its own geometry", Facts(true, L"NTFS", true, 1500, true, 8, 512), 4096},
        {"small drive, other geometry", Facts(true, L"FAT", true, 1400, true, 4, 512), 2048},
        {"small drive without geometry", Facts(true, L"NTFS", true, 1500), 4096},
        {"unreadable size counts as small", Facts(true, L"NTFS", false, 0, true, 1, 512), 512},
        {"FAT32 2 GB", Facts(true, L"FAT32", true, 2048), 4096},
        {"FAT32 below 8 GB", Facts(true, L"FAT32", true, 8191), 4096},
        {"FAT32 8 GB", Facts(true, L"FAT32", true, 8192), 8192},
        {"FAT32 below 16 GB", Facts(true, L"FAT32", true, 16383), 8192},
        {"FAT32 16 GB and more", Facts(true, L"FAT32", true, 100000), 16384},
        {"FAT16 2 GB", Facts(true, L"FAT", true, 2048), 65536},
        {"FAT12 large", Facts(true, L"FAT12", true, 4000), 65536},
        {"NTFS large", Facts(true, L"NTFS", true, 500000), 4096},
        {"network share below 512 MB", Facts(false, L"", true, 511), 512},
        {"network share 512 MB", Facts(false, L"", true, 512), 1024},
        {"network share 1 GB", Facts(false, L"", true, 1024), 2048},
        {"network share 2 GB", Facts(false, L"", true, 2048), 4096},
        {"network share, size unknown", Facts(false, L"", false, 0), 512},
        // Megabytes compare as a signed 32-bit value: 2^31 MB and more wrap below zero.
        {"huge share wraps", Facts(false, L"", true, 1ull << 31), 512},
    };
    for (const auto &c : cases) EXPECT_EQ(ClusterSizeFromFacts(c.facts), c.cluster) << c.what;
}

TEST(MediaSize, GetClusterSizeAsksTheVolumeQuery)
{
    g_facts = Facts(false, L"", true, 700);
    SetVolumeQueryForTests(FakeVolume);
    EXPECT_EQ(GetClusterSize(L"\\\\server\\share\\out"), 1024u);
    // 2 sectors * 512 bytes = 1024.
    g_facts = Facts(true, L"NTFS", true, 1500, true, 2, 512);
    EXPECT_EQ(GetClusterSize(L"E:\\out"), 1024u);
    // Null puts the real query back, both for the check below and for later tests.
    SetVolumeQueryForTests(nullptr);
    EXPECT_GT(GetClusterSize(L"C:\\"), 0u);
}
