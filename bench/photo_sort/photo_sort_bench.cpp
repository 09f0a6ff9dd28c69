// 1,000 camera-size blackboard photos sorted into their folders (their sorting information read
// from each, the tree made, every photo copied), against CopyFileW of the same files into one
// folder in the same run. Usage: photo_sort_bench.exe PHOTO_FOLDER (its ten photos are copied
// 100 times each into the source first, which is not timed). The two are run in turns, each
// first in one round, and the medians compared.
#include "bench/bench_clock.h"
#include "VC_MODULE/Sorvent/sort_reading.h"
#include "VC_MODULE/Sorvent/sort_run.h"
#include "shared/phase_clock.h"
#include "shared/testing/scratch.h"
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int kPhotos = 1000;
constexpr int kRounds = 2;

void RemoveTree(const std::wstring &dir)
{
    WIN32_FIND_DATAW fd;
    HANDLE h = FindFirstFileW((dir + L"\\*").c_str(), &fd);
    if (h != INVALID_HANDLE_VALUE) {
        do {
            const std::wstring name = fd.cFileName;
            if (name == L"." || name == L"..") continue;
            const std::wstring path = dir + L"\\" + name;
            if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                RemoveTree(path);
            else
                DeleteFileW(path.c_str());
        } while (FindNextFileW(h, &fd));
        FindClose(h);
    }
    RemoveDirectoryW(dir.c_str());
}

} // namespace

int wmain(int argc, wchar_t **argv)
{
    if (argc < 2) {
        fwprintf(stderr, L"usage: photo_sort_bench PHOTO_FOLDER\n");
        return 2;
    }
    testing_util::ScratchDir root(L"photo_sort_bench");
    const std::wstring source = root.path + L"\\DCIM";
    CreateDirectoryW(source.c_str(), nullptr);
    std::vector<std::wstring> files;
    uint64_t bytes = 0;
    for (int i = 0; i < kPhotos; ++i) {
        wchar_t from[MAX_PATH], name[32];
        swprintf(from, MAX_PATH, L"%ls\\photo_%d0.jpg", argv[1], i % 10);
        swprintf(name, 32, L"IMG_%04d.JPG", i);
        files.push_back(source + L"\\" + name);
        // The card's thousand photos are links to the ten made ones where the file system has
        // them: the same bytes to read, a tenth of the room (each copy below takes gigabytes).
        if (!CreateHardLinkW(files.back().c_str(), from, nullptr) && !CopyFileW(from, files.back().c_str(), FALSE)) {
            fwprintf(stderr, L"cannot copy %ls\n", from);
            return 1;
        }
        WIN32_FILE_ATTRIBUTE_DATA a;
        GetFileAttributesExW(files.back().c_str(), GetFileExInfoStandard, &a);
        bytes += a.nFileSizeLow;
    }

    std::vector<double> sortMs, readMs, copyMs;
    int folders = 0;
    for (int round = 0; round < kRounds; ++round) {
        const std::wstring sorted = root.path + L"\\sorted", plain = root.path + L"\\plain";
        auto sort = [&] {
            CreateDirectoryW(sorted.c_str(), nullptr);
            PhaseClockEnable(true);
            const auto t0 = Clock::now();
            SORT_PHOTO_LIST list;
            uint64_t total = 0;
            std::atomic<bool> stop{false};
            if (ReadSortSource(source, list, total, stop, {}) != SORT_READ_DONE) {
                fwprintf(stderr, L"the reading failed\n");
                exit(1);
            }
            const auto t1 = Clock::now();
            SortRunOptions options;
            options.destination = sorted;
            const SortRunOutcome out = CopySortedPhotos(list, options, stop, [] {});
            const auto t2 = Clock::now();
            PhaseClockEnable(false);
            if (out.result != SORT_RUN_DONE || !out.pathsFit) {
                fwprintf(stderr, L"the sorting failed at %ls\n", out.failedPath.c_str());
                exit(1);
            }
            readMs.push_back(Ms(t0, t1));
            sortMs.push_back(Ms(t0, t2));
        };
        auto copy = [&] {
            CreateDirectoryW(plain.c_str(), nullptr);
            const auto t0 = Clock::now();
            for (const std::wstring &f : files) {
                const std::wstring to = plain + f.substr(source.size());
                if (!CopyFileW(f.c_str(), to.c_str(), FALSE)) {
                    fwprintf(stderr, L"CopyFileW failed\n");
                    exit(1);
                }
            }
            copyMs.push_back(Ms(t0, Clock::now()));
            RemoveTree(plain);
        };
        // One copy of the photos at a time stands on the disk: each is removed once timed.
        if (round % 2) copy();
        sort();
        if (round == 0) {
            // Every photo where its information puts it, at the sixth level.
            int found = 0;
            for (int k = 0; k < 10; ++k) {
                static const wchar_t *types[] = {L"道路土工", L"舗装工", L"排水構造物工", L"擁壁工", L"道路土工"};
                wchar_t leaf[MAX_PATH];
                swprintf(leaf, MAX_PATH, L"%ls\\工事\\施工状況写真\\%ls\\種別%d\\細別%d\\状況 %d", sorted.c_str(), types[k % 5],
                         k % 3, k, k);
                WIN32_FIND_DATAW fd;
                HANDLE h = FindFirstFileW((std::wstring(leaf) + L"\\*.JPG").c_str(), &fd);
                if (h == INVALID_HANDLE_VALUE) continue;
                ++folders;
                do ++found;
                while (FindNextFileW(h, &fd));
                FindClose(h);
            }
            if (found != kPhotos) {
                fwprintf(stderr, L"%d of %d photos where they belong\n", found, kPhotos);
                return 1;
            }
        }
        RemoveTree(sorted);
        if (round % 2 == 0) copy();
    }
    const double s = Median(sortMs), r = Median(readMs), c = Median(copyMs);
    wprintf(L"photos: %d (%.1f MB), %d leaf folders, %d rounds\n", kPhotos, double(bytes) / 1e6, folders, kRounds);
    wprintf(L"sorting (read + copy): %.0f ms (reading the information %.0f ms)\n", s, r);
    wprintf(L"CopyFileW:             %.0f ms\n", c);
    wprintf(L"ratio: %.2f (goal <= 1.3)\n", s / c);
    wprintf(L"phases of the sorting, summed over the %d rounds:\n%hs", kRounds, PhaseClockText().c_str());
    return 0;
}
