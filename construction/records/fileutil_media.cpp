// Space estimates of delivery media and the copy of a folder tree over several media. Both
// use the one size rule of media_size.h, so a copy lands where the estimate put it.
#include "construction/records/fileutil_media.h"
#include "construction/records/fileutil_paths.h"
#include "construction/records/media_size.h"
#include "construction/records/xml_text.h"
#include <windows.h>
#include <string>

namespace {

// The copy resumes at this file when the previous medium filled up.
bool s_resume = false;
std::wstring s_resumePath;
// The tree being copied; a call for another tree starts afresh.
std::wstring s_resumeSource;

void ClearMediaResumePoint()
{
    s_resume = false;
    s_resumePath.clear();
}

bool IsDots(const wchar_t *name) { return !wcscmp(name, L".") || !wcscmp(name, L".."); }

uint64_t FoundFileSize(const WIN32_FIND_DATAW &fd) { return uint64_t(fd.nFileSizeHigh) << 32 | fd.nFileSizeLow; }

int CopyTreeToMedia(const std::wstring &source, const std::wstring &target, uint32_t cluster, uint64_t capacityKB,
                    uint32_t *usedKB)
{
    uint32_t running = *usedKB;
    WIN32_FIND_DATAW fd;
    HANDLE h = FindFirstFileW(JoinPath(source, L"*").c_str(), &fd);
    if (h == INVALID_HANDLE_VALUE) return kMediaCopyDone;
    int result = kMediaCopyDone;
    do {
        if (IsDots(fd.cFileName)) continue;
        std::wstring from = JoinPath(source, fd.cFileName), to = JoinPath(target, fd.cFileName);
        if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
            if (s_resume && !IsPathUnderFolder(from.c_str(), s_resumePath.c_str())) continue;
            CreateFolder(to.c_str());
            if (GetFileAttributesW(to.c_str()) == INVALID_FILE_ATTRIBUTES) { result = kMediaCopyFailed; break; }
            int r = CopyTreeToMedia(from, to, cluster, capacityKB, &running);
            if (r != kMediaCopyDone) { result = r; break; }
        } else {
            if (s_resume && _wcsicmp(from.c_str(), s_resumePath.c_str()) != 0) continue;
            s_resume = false;
            uint32_t k = FileOnMediumKB(FoundFileSize(fd), cluster);
            if (uint64_t(running) + k > capacityKB) {
                if (k > capacityKB) {
                    ClearMediaResumePoint();
                    running = 0;
                    result = kMediaFileTooLarge;
                } else {
                    // The file opens the next medium; the caller's total tells what it will take there.
                    s_resume = true;
                    s_resumePath = from;
                    running = k;
                    result = kMediaFull;
                }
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
        uint64_t size = FoundFileSize(fd);
        sum += size + size % clusterSize + 1024;
    } while (FindNextFileW(h, &fd));
    FindClose(h);
    return sum;
}

int CopyFolderToMedia(const wchar_t *source, const wchar_t *target, uint32_t capacityMB, uint32_t *usedKB)
{
    if (!source || !target || !usedKB) return kMediaCopyFailed;
    if (GetFileAttributesW(source) == INVALID_FILE_ATTRIBUTES) return kMediaCopyDone;
    if (_wcsicmp(s_resumeSource.c_str(), source) != 0) ClearMediaResumePoint();
    s_resumeSource = source;
    int r = CopyTreeToMedia(source, target, GetClusterSize(target), uint64_t(capacityMB) * 1024, usedKB);
    if (r != kMediaFull) ClearMediaResumePoint();
    return r;
}

void ResetCopyFolderToMedia()
{
    ClearMediaResumePoint();
    s_resumeSource.clear();
}
