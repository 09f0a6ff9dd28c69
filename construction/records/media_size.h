// The one size rule of every delivery estimate and copy, and the cluster size it rounds with.
#pragma once
#include <cstdint>

// Kilobytes a file of `bytes` takes on a medium whose allocation unit is `cluster` bytes:
// (bytes + bytes mod cluster) div 1,024. It is an estimate, not a rounding to whole clusters;
// the estimates and the copies must keep using this same rule so that every file lands on
// the medium the estimate gave it. Photos and drawings count one kilobyte more (FileOnMediumKB).
uint32_t SizeOnMediumKB(uint64_t bytes, uint32_t cluster);
inline uint32_t FileOnMediumKB(uint64_t bytes, uint32_t cluster) { return SizeOnMediumKB(bytes, cluster) + 1; }

// What the system reports of a volume, for GetClusterSize.
struct VolumeFacts {
    bool hasRoot = false;         // the path has a drive letter ("X:\")
    wchar_t fsName[64] = {};      // file-system name; empty for a network path
    bool totalKnown = false;
    uint64_t totalBytes = 0;
    bool geometryKnown = false;   // sectors per cluster and bytes per sector could be read
    uint32_t sectorsPerCluster = 0, bytesPerSector = 0;
};

// Allocation-unit size in bytes of the volume that holds the path.
uint32_t GetClusterSize(const wchar_t *path);
// The decision of GetClusterSize from the facts alone.
uint32_t ClusterSizeFromFacts(const VolumeFacts &facts);
// Tests replace the volume query (null restores the system's).
using VolumeQueryFn = bool (*)(const wchar_t *path, VolumeFacts *facts);
void SetVolumeQueryForTests(VolumeQueryFn fn);
