/*
 * Estimates the space files take on a medium and finds the cluster size for that estimate.
 * GetClusterSize has the current query function fill a VolumeFacts, and ClusterSizeFromFacts
 * decides from those facts without touching the system. The query function is shared state that
 * tests can swap, so a replacement stays in force until it is reset.
 */
#include "construction/records/media_size.h"
#include <windows.h>
#include <cwchar>

namespace {

bool QuerySystemVolume(const wchar_t *path, VolumeFacts *f)
{
    if (path[0] != L'\\' && path[0]) {
        wchar_t root[4];
        swprintf(root, 4, L"%lc:\\", path[0]);
        f->hasRoot = true;
        wchar_t fs[512] = {};
        if (GetVolumeInformationW(root, nullptr, 0, nullptr, nullptr, nullptr, fs, 512))
            wcsncpy(f->fsName, fs, 63);
        DWORD spc = 0, bps = 0, freeClusters = 0, clusters = 0;
        if (GetDiskFreeSpaceW(root, &spc, &bps, &freeClusters, &clusters)) {
            f->geometryKnown = true;
            f->sectorsPerCluster = spc;
            f->bytesPerSector = bps;
        }
    }
    ULARGE_INTEGER avail, total, freeBytes;
    if (GetDiskFreeSpaceExW(path, &avail, &total, &freeBytes)) {
        f->totalKnown = true;
        f->totalBytes = total.QuadPart;
    }
    return true;
}

VolumeQueryFn g_query = QuerySystemVolume;

} // namespace

uint32_t SizeOnMediumKB(uint64_t bytes, uint32_t cluster)
{
    // For 5,000 bytes and a cluster of 4,096 the remainder is 904, and 5,904 / 1,024 gives 5. A
    // zero cluster adds nothing and avoids a division by zero.
    uint64_t rest = cluster ? bytes % cluster : 0;
    return uint32_t((bytes + rest) / 1024);
}

uint32_t ClusterSizeFromFacts(const VolumeFacts &f)
{
    // Megabytes compared as a signed 32-bit value; an unreadable size counts as a small volume.
    int32_t mb = f.totalKnown ? int32_t(f.totalBytes >> 20) : 0;
    // Small drives use their real geometry, or 4,096 if it is unreadable. Paths without a drive
    // letter go on to the size steps below: a share of 600 MB gets 1,024.
    if (mb < 2048 && f.hasRoot) {
        uint32_t c = f.geometryKnown ? f.sectorsPerCluster * f.bytesPerSector : 0;
        return c ? c : 4096;
    }
    if (wcscmp(f.fsName, L"FAT32") == 0 && mb >= 2048) {
        if (mb < 8192) return 4096;
        if (mb < 16384) return 8192;
        return 16384;
    }
    if (wcsncmp(f.fsName, L"FAT", 3) == 0 && wcscmp(f.fsName, L"FAT32") != 0 && mb >= 2048) return 65536;
    if (mb < 512) return 512;
    if (mb < 1024) return 1024;
    if (mb < 2048) return 2048;
    return 4096;
}

uint32_t GetClusterSize(const wchar_t *path)
{
    VolumeFacts facts;
    if (!path || !g_query(path, &facts)) return 4096;
    return ClusterSizeFromFacts(facts);
}

void SetVolumeQueryForTests(VolumeQueryFn fn) { g_query = fn ? fn : QuerySystemVolume; }
