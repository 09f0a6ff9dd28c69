// An album of 300 camera-size photos written to a transfer file and read back into a new
// album, against a plain copy of the same bytes (the photos concatenated into one file, and
// that file split back into 300 files) in the same run. Usage: album_transfer_bench.exe
// PHOTO_FOLDER (the JPEG photos are used three times each, under their own names). The album is
// open, its frames and thumbnails in memory, as when the command is given from its window.
// Prints the medians, then the phases of the last round (the export's, the import's and the
// plain copies'). The export flushes its file before it takes its name, which a plain copy
// need not: the same plain copy flushed as well is timed too, the floor the disk sets. With a
// second argument, the first round's export is also kept as that file (to compare builds).
#include "bench/bench_clock.h"
#include "main/storage/abm_facts.h"
#include "main/menus/settings.h"
#include "main/startup/globals.h"
#include "main/storage/abm_export.h"
#include "main/storage/abm_import.h"
#include "main/storage/album_profile_ops.h"
#include "main/storage/bookshelf_album_array.h"
#include "platform/Corvell/corvell.h"
#include "shared/phase_clock.h"
#include "shared/testing/scratch.h"
#include <algorithm>
#include <chrono>
#include <cstring>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int kFrames = 300;
constexpr int kRounds = 3;
constexpr size_t kThumbBytes = 160 * 120 * 3 + 40;

ABM_WND &Album(int i) { return static_cast<ABM_WND *>(g.lpAbm)[i]; }

// The same bytes the export reads and writes, by plain file calls through one buffer; with
// `flush`, the file is then flushed to the disk as the export flushes its own.
void PlainOut(const std::vector<std::wstring> &files, const std::wstring &out, bool flush = false)
{
    HANDLE h = CreateFileW(out.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    std::vector<char> buf;
    for (const std::wstring &f : files) {
        DWORD len = 0, done = 0;
        PhaseClock read(flush ? "plain out flushed: file reads" : "plain out: file reads");
        HANDLE in = CreateFileW(f.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
        buf.resize(size_t(GetFileSize(in, nullptr)));
        ReadFile(in, buf.data(), DWORD(buf.size()), &len, nullptr);
        CloseHandle(in);
        read.Stop();
        PhaseClock write(flush ? "plain out flushed: writes" : "plain out: writes");
        WriteFile(h, buf.data(), len, &done, nullptr);
        write.Stop();
    }
    if (flush) {
        PhaseClock wait("plain out flushed: flush");
        FlushFileBuffers(h);
    }
    CloseHandle(h);
}

// Each file written as the program writes one: beside its place, flushed, then put in place.
void PlainIn(const std::wstring &in, const std::vector<std::wstring> &files, const std::wstring &dir)
{
    HANDLE h = CreateFileW(in.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    CreateDirectoryW(dir.c_str(), nullptr);
    std::vector<char> buf;
    for (const std::wstring &f : files) {
        DWORD len = DWORD(GetFileLen(f.c_str())), got = 0;
        buf.resize(len);
        PhaseClock read("plain in: reads");
        ReadFile(h, buf.data(), len, &got, nullptr);
        read.Stop();
        std::wstring target = dir + L"\\" + GetFileName(f.c_str());
        PhaseClock write("plain in: file writes");
        SaveFile(target.c_str(), buf.data(), got, nullptr, nullptr);
    }
    CloseHandle(h);
}

} // namespace

int wmain(int argc, wchar_t **argv)
{
    if (argc < 2) {
        fwprintf(stderr, L"usage: album_transfer_bench PHOTO_FOLDER [KEEP_EXPORT_AS]\n");
        return 2;
    }
    testing_util::ScratchDir root(L"abm_transfer_bench");
    const std::wstring data = root.path + L"\\data", temp = root.path + L"\\temp";
    CreateDirectoryW(data.c_str(), nullptr);
    CreateDirectoryW(temp.c_str(), nullptr);
    g.hInst = GetModuleHandleW(nullptr);
    g.bDataWritable = 1;
    g.nDpi = 96;
    wcscpy(g.bks.szDataDir, data.c_str());
    wcscpy(g.szTempDir, temp.c_str());
    wcscpy(g.szProfile, (root.path + L"\\Profile.dat").c_str());
    wcscpy(g.szBksProf, (root.path + L"\\BKSPROF.DAT").c_str());
    testing_util::WriteString(g.szProfile, std::string("\xFF\xFE", 2));
    testing_util::WriteString(g.szBksProf, std::string("\xFF\xFE", 2));
    LoadSettings();

    ABM_WND rec;
    InitAbmWnd(&rec);
    wcscpy(rec.szName, L"工事写真 300枚");
    rec.nNum = kFrames;
    if (!AddNewAlbum(nullptr, &rec) || !LoadAlbumProfile(&Album(0), 0, 1, 0)) return 1;
    std::vector<std::wstring> photos, inAlbum;
    WIN32_FIND_DATAW fd;
    HANDLE find = FindFirstFileW((std::wstring(argv[1]) + L"\\*.jpg").c_str(), &fd);
    if (find == INVALID_HANDLE_VALUE) return 1;
    do photos.push_back(std::wstring(argv[1]) + L"\\" + fd.cFileName);
    while (FindNextFileW(find, &fd));
    FindClose(find);
    std::sort(photos.begin(), photos.end());
    uint64_t bytes = 0;
    for (int k = 0; k < kFrames; ++k) {
        wchar_t name[64];
        swprintf(name, 64, L"P%03d.JPG", k);
        std::wstring dst = data + L"\\0\\" + name;
        CopyFileW(photos[size_t(k) % photos.size()].c_str(), dst.c_str(), FALSE);
        inAlbum.push_back(dst);
        bytes += GetFileLen(dst.c_str());
        ABM_FRAME &f = Album(0).lpFrame[k];
        wcscpy(f.szFile, name);
        f.nKind = 1;
        // A thumbnail of the size an album keeps for a photo, as an opened album holds it.
        if (f.hImage && f.hImage != ABM_THUMB_IN_FILE) FreePtr(&f.hImage);
        f.hImage = AllocPtr(kThumbBytes);
        memset(f.hImage, k & 0xFF, kThumbBytes);
    }

    std::vector<double> ex, im, plainEx, plainIm, flushedEx;
    for (int r = 0; r < kRounds; ++r) {
        wchar_t path[MAX_PATH];
        swprintf(path, MAX_PATH, L"%ls\\out%d.abm", root.path.c_str(), r);
        fwprintf(stderr, L"round %d\n", r);
        PhaseClockReset();
        PhaseClockEnable(r == kRounds - 1);
        auto t0 = Clock::now();
        if (!ExportAlbumToFile(nullptr, path, &Album(0), 0, 0, 0)) return 1;
        auto t1 = Clock::now();
        fwprintf(stderr, L"exported in %.0f ms\n", Ms(t0, t1));
        if (r == 0 && argc > 2) CopyFileW(path, argv[2], FALSE);
        int target = -1;
        if (!ImportAbmFile(nullptr, path, &target)) return 1;
        auto t2 = Clock::now();
        std::wstring plain = root.path + L"\\plain" + std::to_wstring(r) + L".bin";
        PlainOut(inAlbum, plain);
        auto t3 = Clock::now();
        PlainIn(plain, inAlbum, root.path + L"\\plain" + std::to_wstring(r));
        auto t4 = Clock::now();
        std::wstring flushed = root.path + L"\\flushed" + std::to_wstring(r) + L".bin";
        PlainOut(inAlbum, flushed, true);
        auto t5 = Clock::now();
        DeleteFileW(flushed.c_str());
        flushedEx.push_back(Ms(t4, t5));
        ex.push_back(Ms(t0, t1));
        im.push_back(Ms(t1, t2));
        plainEx.push_back(Ms(t2, t3));
        plainIm.push_back(Ms(t3, t4));
        DeleteAbmEntry(nullptr, target);
        DeleteFileW(path);
        DeleteFileW(plain.c_str());
    }
    const double e = Median(ex), i = Median(im), pe = Median(plainEx), pi = Median(plainIm), fe = Median(flushedEx);
    wprintf(L"album of %d photos, %.1f MB, median of %d rounds\n", kFrames, double(bytes) / 1048576.0, kRounds);
    wprintf(L"export %.0f ms, plain copy into one file %.0f ms: %.2f x\n", e, pe, e / pe);
    wprintf(L"  the disk's floor: the same plain copy flushed to the disk %.0f ms (%.2f x the plain copy); export "
            L"against it %.2f x\n",
            fe, fe / pe, e / fe);
    wprintf(L"import %.0f ms, plain copy out of one file %.0f ms: %.2f x\n", i, pi, i / pi);
    wprintf(L"phases of the last round (export %.0f ms, import %.0f ms, plain %.0f + %.0f ms, plain flushed %.0f "
            L"ms):\n%hs",
            ex.back(), im.back(), plainEx.back(), plainIm.back(), flushedEx.back(), PhaseClockText().c_str());
    FreePtr(&g.lpAbm);
    return 0;
}
