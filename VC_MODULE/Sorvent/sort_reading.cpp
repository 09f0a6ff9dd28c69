/*
 * Lists a source, then goes through the list once, filling each record's sorting information and
 * adding up the file sizes. The sum is kept apart and handed over at the end, so the caller's
 * total stays 0 when the reading is cancelled or fails.
 */
#include "VC_MODULE/Sorvent/sort_reading.h"
#include "shared/phase_clock.h"

SORT_READ_RESULT ReadSortSource(const std::wstring &source, SORT_PHOTO_LIST &list, uint64_t &totalBytes,
                                const std::atomic<bool> &stop, const SortReadProgress &progress)
{
    totalBytes = 0;
    PhaseClock listing("photo sort: source folder listed");
    if (ScanSourceFolder(source, list) == 0) return SORT_READ_NO_PHOTO;
    listing.Stop();
    if (progress.range) progress.range(list.Count());
    uint64_t total = 0;
    for (SORT_PHOTO_RECORD &r : list.records) {
        if (stop) return SORT_READ_CANCELLED;
        const std::wstring path = JoinPath(r.szFolder, r.szFile);
        // The size comes with the file's attributes: a photo another program holds open is
        // still read.
        PhaseClock sizing("photo sort: file sizes");
        WIN32_FILE_ATTRIBUTE_DATA a;
        // A photo gone since the scan ends the reading; the records before it stay filled.
        if (!GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &a) || (a.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
            return SORT_READ_PROBLEM;
        // Widened before the shift: high part 1 and low part 5 give 4294967301 bytes.
        total += uint64_t(a.nFileSizeHigh) << 32 | a.nFileSizeLow;
        sizing.Stop();
        PhaseClock reading("photo sort: sorting information read");
        SORT_INFO_BLOCK block = {};
        GetDiviedInfo(path.c_str(), &block);
        reading.Stop();
        r.info = block;
        if (progress.step) progress.step();
    }
    totalBytes = total;
    return SORT_READ_DONE;
}
