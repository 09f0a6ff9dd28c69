// The sorting run: every listed photo copied into the folder below the destination that its
// sorting information names, the folders made on the way. The work of the sorting dialog's
// worker thread, with a stop request tested before each photo. The source photos are only
// read: no copy ever goes over one of them.
#pragma once
#include "VC_MODULE/Sorvent/photo_list.h"
#include <atomic>
#include <functional>
#include <string>

constexpr wchar_t SORT_UNSORTED_FOLDER[] = L"(未設定)";
constexpr size_t SORT_MAX_FOLDER_CHARS = 244;  // a target folder path longer than this stops the run
constexpr size_t SORT_MAX_FILE_CHARS = 260;    // a target file path this long or longer does too

// What happens when the target folder already holds a file of the photo's name.
enum SORT_DUPLICATE_POLICY { SORT_RENAME = 111, SORT_SKIP = 112, SORT_OVERWRITE = 113 };

struct SortRunOptions {
    std::wstring destination;
    bool copyUnsorted = true;   // photos without sorting information go to "(未設定)"
    bool writeText = false;     // the sorting information beside each sorted copy
    SORT_DUPLICATE_POLICY policy = SORT_RENAME;
};

enum SORT_RUN_RESULT {
    SORT_RUN_DONE = 1,        // every photo handled, or stopped at a path too long (pathsFit false)
    SORT_RUN_CANCELLED = 2,
    SORT_RUN_PROBLEM = 1005,  // a folder or a copy failed, or the destination cannot be listed
};

struct SortRunOutcome {
    SORT_RUN_RESULT result = SORT_RUN_DONE;
    bool pathsFit = true;
    std::wstring failedPath;  // the folder or copy that failed
};

// A level name as a folder name below the destination: the characters a file name cannot hold
// (\ / : * ? " < > | and control characters) become "_", dots and blanks at its end go (the
// file system would drop them and "." or ".." would leave the folder), a name left empty
// becomes "_", and a device name (CON, NUL, LPT1.txt, ...) gets a "_" before it. A name that
// can be a folder name stays as it is.
std::wstring LevelFolderName(const std::wstring &level);
// The first free name of the form "<stem>(<n>)<extension>" for n = 1, 2, ...: the counter goes
// before the extension of the file's own name, never into a folder of the path.
std::wstring MakeUniqueCopyName(const std::wstring &path);
// The sorting text file of a copy: the copy's path with its extension replaced by "txt".
std::wstring SortTextFileName(const std::wstring &path);
// FF FE, then the levels separated by LF.
bool WriteSortTextFile(const std::wstring &path, const std::wstring &text);

// True when the destination is a folder whose entries can be listed.
bool CanListFolder(const std::wstring &folder);

// Copies the photos of the list; `step` runs after each photo (copied or not).
SortRunOutcome CopySortedPhotos(const SORT_PHOTO_LIST &list, const SortRunOptions &options,
                                const std::atomic<bool> &stop, const std::function<void()> &step);
