// Folder and medium helpers that the delivery writers use as well.
#pragma once
#include <cstdint>

void CreateFolder(const wchar_t *path);
// The drive named by the first two characters of the path is a network drive.
bool IsRemoteDrive(const wchar_t *path);
// Medium space of the XML, DTD and stylesheet files of a delivery folder (and its PHOTO
// subfolder), each file rounded up to whole clusters plus 1,024 bytes.
uint64_t GetXmlFilesSize(const wchar_t *folder, uint32_t clusterSize);

// Results of CopyFolderToMedia.
enum MediaCopyResult : int {
    kMediaCopyFailed = -1,  // a folder or file could not be written to the medium
    kMediaFull = 0,         // the medium is full; the next call resumes at the file that did not fit
    kMediaCopyDone = 1,
    kMediaFileTooLarge = 2, // one file alone exceeds a medium
};
// Copies a folder tree onto a medium of `capacityMB`, resuming where the previous call
// stopped; *usedKB is the medium's running use, in and out.
int CopyFolderToMedia(const wchar_t *source, const wchar_t *target, uint32_t capacityMB, uint32_t *usedKB);
// Forgets the resume point (a new delivery output begins).
void ResetCopyFolderToMedia();
// Kilobytes a file of `size` bytes takes on a medium with that cluster size.
uint32_t MediaKilobytes(uint64_t size, uint32_t clusterSize);
