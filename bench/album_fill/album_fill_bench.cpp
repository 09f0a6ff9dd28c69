// A folder of camera photos added to a new album through the insertion job (copies, Exif
// data, thumbnails, default photo information), against copying the same files with
// CopyFileW alone in the same run. Usage: album_fill_bench.exe FOLDER. Prints both times and
// the phases of the fill.
#include "main/albumcommands/tests/abmcmd_test_util.h"
#include "main/albumcommands/insert_job.h"
#include "shared/phase_clock.h"
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace {

double Ms(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - since).count();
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

} // namespace

int wmain(int argc, wchar_t **argv)
{
    if (argc < 2) {
        fwprintf(stderr, L"usage: album_fill_bench FOLDER\n");
        return 2;
    }
    std::wstring folder = argv[1];
    std::vector<std::wstring> names = Photos(folder);
    if (names.empty()) {
        fwprintf(stderr, L"no photos in %ls\n", folder.c_str());
        return 1;
    }
    CoInitialize(nullptr);
    abmcmdtest::Shelf shelf;
    g.set.img_rotate = 1;

    // The plain copies, into a folder of the same disk.
    std::wstring copies = shelf.root / L"copies";
    CreateDirectoryW(copies.c_str(), nullptr);
    auto start = std::chrono::steady_clock::now();
    for (const std::wstring &n : names) CopyFileW((folder + L"\\" + n).c_str(), (copies + L"\\" + n).c_str(), FALSE);
    double copyMs = Ms(start);
    for (const std::wstring &n : names) DeleteFileW((copies + L"\\" + n).c_str());

    int i = shelf.AddAlbum(L"album_fill", 6, 0);
    if (i < 0) return 1;
    PhaseClockEnable(true);
    start = std::chrono::steady_clock::now();
    int started = StartInsertJob(nullptr, folder.c_str(), &abmcmdtest::Shelf::Album(i), -1, 0);
    double fillMs = Ms(start);
    const ABM_WND &a = abmcmdtest::Shelf::Album(i);
    int filled = 0;
    for (int k = 0; k < a.nNum; ++k)
        if (a.lpFrame[k].szFile[0]) ++filled;
    wprintf(L"%d photos: CopyFileW %.0f ms, album fill %.0f ms (%d frames filled), ratio %.2f (goal 2 at most)\n",
            int(names.size()), copyMs, fillMs, filled, copyMs > 0 ? fillMs / copyMs : 0.0);
    wprintf(L"%hs", PhaseClockText().c_str());
    CoUninitialize();
    return started && filled == int(names.size()) ? 0 : 1;
}
