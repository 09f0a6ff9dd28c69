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

using testing_util::OutsideTempDir;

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
