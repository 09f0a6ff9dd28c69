// Space estimates of delivery media and the copy of a folder tree over several media.
#include "construction/records/fileutil_media.h"
#include "construction/records/fileutil_paths.h"
#include "construction/records/xml_text.h"
#include <windows.h>
#include <string>

namespace {

// The copy resumes at this file when the previous medium filled up.
bool s_resume = false;
std::wstring s_resumePath;
// The resume file's kilobytes were already handed back as the new medium's use.
bool s_resumeCounted = false;
// The tree being copied; a call for another tree starts afresh.
std::wstring s_resumeSource;

uint64_t RoundToClusters(uint64_t size, uint32_t cluster)
{
    return cluster ? (size + cluster - 1) / cluster * cluster : size;
}

uint32_t ClusterSize(const wchar_t *target)
{
    wchar_t root[MAX_PATH] = {};
    if (!GetVolumePathNameW(target, root, MAX_PATH)) return 4096;
    DWORD sectorsPerCluster = 0, bytesPerSector = 0, freeClusters = 0, clusters = 0;
    if (!GetDiskFreeSpaceW(root, &sectorsPerCluster, &bytesPerSector, &freeClusters, &clusters)) return 4096;
    DWORD c = sectorsPerCluster * bytesPerSector;
    return c ? c : 4096;
}

bool IsDots(const wchar_t *name) { return !wcscmp(name, L".") || !wcscmp(name, L".."); }

int CopyTree(const std::wstring &source, const std::wstring &target, uint32_t cluster, uint64_t capacityKB,
             uint32_t *usedKB)
{
    uint32_t running = *usedKB;
    WIN32_FIND_DATAW fd;
    HANDLE h = FindFirstFileW(JoinPath(source, L"*").c_str(), &fd);
    if (h == INVALID_HANDLE_VALUE) { *usedKB = running; return kMediaCopyDone; }
    int result = kMediaCopyDone;
    do {
        if (IsDots(fd.cFileName)) continue;
        std::wstring from = JoinPath(source, fd.cFileName), to = JoinPath(target, fd.cFileName);
        if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
            if (s_resume && !IsPathUnderFolder(from.c_str(), s_resumePath.c_str())) continue;
            CreateFolder(to.c_str());
            if (GetFileAttributesW(to.c_str()) == INVALID_FILE_ATTRIBUTES) { result = kMediaCopyFailed; break; }
            uint32_t sub = running;
            int r = CopyTree(from, to, cluster, capacityKB, &sub);
            running = sub;
            if (r != kMediaCopyDone) { result = r; break; }
        } else {
            if (s_resume && _wcsicmp(from.c_str(), s_resumePath.c_str()) != 0) continue;
            uint32_t k = MediaKilobytes(uint64_t(fd.nFileSizeHigh) << 32 | fd.nFileSizeLow, cluster);
            if (s_resume && s_resumeCounted) k = 0;
            else if (uint64_t(running) + k > capacityKB) {
                s_resume = true;
                s_resumePath = from;
                s_resumeCounted = k <= capacityKB;
                running = k > capacityKB ? 0 : k;   // the file opens the next medium
                result = k > capacityKB ? kMediaFileTooLarge : kMediaFull;
                break;
            }
            if (!CopyFileW(from.c_str(), to.c_str(), FALSE)) { result = kMediaCopyFailed; break; }
            running += k;
        }
        s_resume = false;
    } while (FindNextFileW(h, &fd));
    FindClose(h);
    *usedKB = running;
    return result;
}

} // namespace

uint32_t MediaKilobytes(uint64_t size, uint32_t clusterSize)
{
    return uint32_t((RoundToClusters(size, clusterSize) + 1023) / 1024);
}

uint64_t GetXmlFilesSize(const wchar_t *folder, uint32_t clusterSize)
{
    if (!folder || !clusterSize) return 0;
    uint64_t sum = 0;
    WIN32_FIND_DATAW fd;
    HANDLE h = FindFirstFileW(JoinPath(folder, L"*").c_str(), &fd);
    if (h == INVALID_HANDLE_VALUE) return 0;
    do {
        if (IsDots(fd.cFileName)) continue;
        if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
            if (_wcsicmp(fd.cFileName, L"PHOTO") == 0)
                sum += GetXmlFilesSize(JoinPath(folder, fd.cFileName).c_str(), clusterSize);
            continue;
        }
        // The extension is everything after the first full stop from the second character on.
        const wchar_t *dot = fd.cFileName[0] ? wcschr(fd.cFileName + 1, L'.') : nullptr;
        if (!dot) continue;
        if (_wcsicmp(dot + 1, L"xml") && _wcsicmp(dot + 1, L"dtd") && _wcsicmp(dot + 1, L"xsl")) continue;
        sum += RoundToClusters(uint64_t(fd.nFileSizeHigh) << 32 | fd.nFileSizeLow, clusterSize) + 1024;
    } while (FindNextFileW(h, &fd));
    FindClose(h);
    return sum;
}

int CopyFolderToMedia(const wchar_t *source, const wchar_t *target, uint32_t capacityMB, uint32_t *usedKB)
{
    if (!source || !target || !usedKB) return kMediaCopyFailed;
    if (GetFileAttributesW(source) == INVALID_FILE_ATTRIBUTES) return kMediaCopyDone;
    if (_wcsicmp(s_resumeSource.c_str(), source) != 0) { s_resume = false; s_resumeCounted = false; s_resumePath.clear(); }
    s_resumeSource = source;
    int r = CopyTree(source, target, ClusterSize(target), uint64_t(capacityMB) * 1024, usedKB);
    if (r == kMediaCopyDone || r == kMediaCopyFailed) { s_resume = false; s_resumeCounted = false; s_resumePath.clear(); }
    return r;
}

void ResetCopyFolderToMedia()
{
    s_resume = false;
    s_resumeCounted = false;
    s_resumePath.clear();
    s_resumeSource.clear();
}
