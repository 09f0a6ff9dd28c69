// A scratch bookshelf with one album of picture files for the album window tests.
#pragma once
#include <windows.h>
#include <string>
#include <vector>
#include "shared/testing/scratch.h"
#include "shared/testing/drop_files.h"
#include "main/storage/abm_wnd.h"
#include "main/albumwindow/album_view.h"

namespace abmwtest {

// A folder outside every temporary folder: pictures taken in from a temporary folder move,
// those from here are copied and stay. Removed with what it holds at the end.
struct OutsideTempDir {
    std::wstring path;
    explicit OutsideTempDir(const wchar_t *name)
    {
        static int counter;
        path = std::wstring(L"C:\\orv_") + name + L"_" + std::to_wstring(GetCurrentProcessId()) + L"_" +
               std::to_wstring(++counter);
        testing_util::RemoveTree(path);
        CreateDirectoryW(path.c_str(), nullptr);
    }
    ~OutsideTempDir() { testing_util::RemoveTree(path); }
    OutsideTempDir(const OutsideTempDir &) = delete;
    OutsideTempDir &operator=(const OutsideTempDir &) = delete;
    std::wstring operator/(const std::wstring &part) const { return path + L"\\" + part; }
};

using testing_util::MakeDrop;
using testing_util::ScratchDir;

// An album record in memory with `n` frames on spreads of `perSpread`, each frame k given
// the rectangle of a 3 x 2 grid; a view when `withView`.
// While it lives it is the bookshelf's only album, unless the test has an album array of its own.
struct MemAlbum {
    ABM_WND a{};
    ABM_VIEW view{};
    bool bInArray = false;
    MemAlbum(int n, int perSpread = 6, bool withView = true);
    ~MemAlbum();
};

// Bookshelf in a scratch folder: album 0 holds `nPictures` bitmap files "IMG_k.BMP" and a
// profile with that many frames (no thumbnails yet).
struct ScratchShelf {
    ScratchDir data{L"abmwnd"};
    ScratchDir temp{L"abmwnd_tmp"};
    std::vector<ABM_WND> abm;
    ScratchShelf(int nPictures, int nAlbums = 1);
    ~ScratchShelf();
    std::wstring Folder(int i) const { return data.path + L"\\" + std::to_wstring(i); }
    std::wstring Profile(int i) const { return Folder(i) + L"\\MMalbum"; }
    ABM_WND &operator[](int i) { return abm[size_t(i)]; }
};

// Writes a w x h bitmap file with a gradient of the seed's colour.
bool WriteTestPicture(const std::wstring &path, int w, int h, int seed);
// Runs the thread's messages for about `ms` milliseconds.
void Pump(int ms);
// The pixels of the area (row by row) as the frames of the shown spread draw them.
std::vector<COLORREF> PagePixels(ABM_WND &a, RECT area);

} // namespace abmwtest
