// Reading a source: every photo below it listed, then its sorting information read photo by
// photo, the sizes added up. The work of the reading dialog's worker thread, which runs it
// with a stop request tested before each photo.
#pragma once
#include "VC_MODULE/Sorvent/photo_list.h"
#include <atomic>
#include <cstdint>
#include <functional>

// Results of a reading (and of the reading dialog).
enum SORT_READ_RESULT {
    SORT_READ_DONE = 1,       // every photo read; the total size is valid
    SORT_READ_CANCELLED = 2,
    SORT_READ_PROBLEM = 1005, // a listed photo was no longer there (or the worker did not start)
    SORT_READ_NO_PHOTO = 1006,
};

struct SortReadProgress {
    std::function<void(int photos)> range;  // once, after the scan
    std::function<void()> step;             // after each photo
};

// Fills the empty list from `source`; the result, and the total size of the listed photos.
SORT_READ_RESULT ReadSortSource(const std::wstring &source, SORT_PHOTO_LIST &list, uint64_t &totalBytes,
                                const std::atomic<bool> &stop, const SortReadProgress &progress);
