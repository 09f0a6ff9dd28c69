// A folder of camera photos added to a new album through the insertion job (copies, Exif
// data, thumbnails, default photo information), against copying the same files with
// CopyFileW alone in the same run. Usage: album_fill_bench.exe FOLDER [fill-first]. Prints
// both times and the phases of the fill.
//
// Both sides write some gigabytes, and the disk's speed for that changes within seconds (the
// machine's other writers, its write-back): a side measured whole before or after the other
// meets another disk. So the two go in turns of a few photos each, the one in front changing
// every pair of turns (copy, fill, fill, copy, ...; "fill-first" begins with the fill), and
// both keep what they wrote until the end.
#include "main/albumcommands/tests/abmcmd_test_util.h"
#include "main/albumcommands/insert_job.h"
#include "shared/phase_clock.h"
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::time_point since)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - since).count();
}

std::vector<std::wstring> Photos(const std::wstring &folder)
{
    std::vector<std::wstring> names;
    WIN32_FIND_DATAW fd;
    HANDLE h = FindFirstFileW((folder + L"\\*.jpg").c_str(), &fd);
    if (h != INVALID_HANDLE_VALUE) {
        do names.push_back(fd.cFileName);
        while (FindNextFileW(h, &fd));
        FindClose(h);
    }
    return names;
}

constexpr int kTurn = 25;  // photos a turn: some 100 MB, a small part of a second

} // namespace

int wmain(int argc, wchar_t **argv)
{
    if (argc < 2) {
        fwprintf(stderr, L"usage: album_fill_bench FOLDER [fill-first]\n");
        return 2;
    }
    std::wstring folder = argv[1];
    const bool fillFirst = argc > 2 && !wcscmp(argv[2], L"fill-first");
    std::vector<std::wstring> names = Photos(folder);
    if (names.empty()) {
        fwprintf(stderr, L"no photos in %ls\n", folder.c_str());
        return 1;
    }
    CoInitialize(nullptr);
    abmcmdtest::Shelf shelf;
    g.set.img_rotate = 1;
    int i = shelf.AddAlbum(L"album_fill", 6, 0);
    if (i < 0) return 1;

    // The plain copies go into a folder of the same disk.
    std::wstring copies = shelf.root / L"copies";
    CreateDirectoryW(copies.c_str(), nullptr);
    size_t copied = 0;
    double copyMs = 0, fillMs = 0;
    auto copyTurn = [&] {
        const auto start = Clock::now();
        for (size_t end = std::min(names.size(), copied + kTurn); copied < end; ++copied)
            CopyFileW((folder + L"\\" + names[copied]).c_str(), (copies + L"\\" + names[copied]).c_str(), FALSE);
        copyMs += Ms(start);
    };
    // The fill's steps as the job runs them at once (RunInsertJob), the listing included.
    PhaseClockEnable(true);
    auto start = Clock::now();
    bool filling = SetUpInsertJob(nullptr, folder.c_str(), &abmcmdtest::Shelf::Album(i), -1, 0) != 0;
    const bool started = filling;
    fillMs += Ms(start);
    auto fillTurn = [&] {
        const auto start = Clock::now();
        for (int k = 0; k < kTurn && filling; ++k) {
            filling = InsertJobStep(nullptr) != 0;
            MSG msg;
            if (filling && PeekMessageW(&msg, nullptr, WM_PAINT, WM_PAINT, PM_REMOVE)) DispatchMessageW(&msg);
        }
        fillMs += Ms(start);
    };
    for (int pair = 0; filling || copied < names.size(); ++pair) {
        if ((pair % 2 == 0) != fillFirst) {
            copyTurn();
            fillTurn();
        } else {
            fillTurn();
            copyTurn();
        }
    }

    const ABM_WND &a = abmcmdtest::Shelf::Album(i);
    int filled = 0;
    for (int k = 0; k < a.nNum; ++k)
        if (a.lpFrame[k].szFile[0]) ++filled;
    wprintf(L"%d photos in turns of %d (%ls first): CopyFileW %.0f ms, album fill %.0f ms (%d frames filled), "
            L"ratio %.2f (goal 2 at most); the fill beyond the copies %.2f ms a photo\n",
            int(names.size()), kTurn, fillFirst ? L"fill" : L"copy", copyMs, fillMs, filled,
            copyMs > 0 ? fillMs / copyMs : 0.0, (fillMs - copyMs) / double(names.size()));
    wprintf(L"%hs", PhaseClockText().c_str());
    CoUninitialize();
    return started && filled == int(names.size()) ? 0 : 1;
}
