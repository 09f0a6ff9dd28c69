// Folder and medium helpers that the delivery writers use as well.
#pragma once
#include <cstdint>

void CreateFolder(const wchar_t *path);
// The drive named by the first two characters of the path is a network drive.
bool IsRemoteDrive(const wchar_t *path);
// Medium space in bytes of the XML, DTD and stylesheet files of a delivery folder (and its
// PHOTO subfolder): size + size mod cluster + 1,024 for each file, the rule of media_size.h.
uint64_t GetXmlFilesSize(const wchar_t *folder, uint32_t clusterSize);

// Results of CopyFolderToMedia.
enum MediaCopyResult : int {
    kMediaCopyFailed = -1,  // a folder or file could not be written to the medium
    kMediaFull = 0,         // the medium is full; the next call resumes at the file that did not fit
    kMediaCopyDone = 1,
    kMediaFileTooLarge = 2, // one file alone exceeds a medium
};
// Copies a folder tree onto a medium of `capacityMB`, resuming where the previous call
// stopped; *usedKB is the medium's running use, in and out. Every file counts FileOnMediumKB
// with the cluster size of the target's volume. On kMediaFull *usedKB holds the kilobytes of
// the file that did not fit; it is counted again when the next call copies it.
int CopyFolderToMedia(const wchar_t *source, const wchar_t *target, uint32_t capacityMB, uint32_t *usedKB);
// Forgets the resume point (a new delivery output begins).
void ResetCopyFolderToMedia();
