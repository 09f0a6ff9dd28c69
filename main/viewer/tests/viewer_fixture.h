// Image windows for real in a scratch bookshelf: the globals they read, an album of picture
// files in the album array, picture files written from pixels, and the window's painted pixels.
#pragma once
#include <windows.h>
#include <string>
#include <vector>
#include "main/storage/abm_wnd.h"
#include "main/viewer/img_wnd.h"
#include "shared/testing/scratch.h"

namespace viewertest {

using testing_util::ScratchDir;

// A w x h 24-bit picture, every pixel from the function of its position.
void *MakeDib(int w, int h, COLORREF (*pixel)(int x, int y));
COLORREF DibPixel(const void *dib, int x, int y);
// The picture written as a file of the kind (SaveImage's kinds).
bool WritePicture(const std::wstring &path, int w, int h, int kind, COLORREF (*pixel)(int x, int y));
// Left half red, right half blue.
COLORREF Halves(int x, int y);
COLORREF Plain(int x, int y);

class ViewerFixture {
public:
    ViewerFixture();
    ~ViewerFixture();
    ViewerFixture(const ViewerFixture &) = delete;
    ViewerFixture &operator=(const ViewerFixture &) = delete;

    // nAlbums albums of the bookshelf; album 0 holds `pictures` (file names in its folder).
    void MakeAlbums(int nAlbums, const std::vector<std::wstring> &pictures);
    ABM_WND &Album(int i) { return abm_[size_t(i)]; }
    std::wstring AlbumFolder(int i) const;
    std::wstring Loose(const wchar_t *name) const { return loose.path + L"\\" + name; }

    // Opens the file as the album window or the tree view do; the new window's record.
    IMG_WND *Open(const std::wstring &path, int nAbm = -1, int nFrame = 0);
    static IMG_WND *Rec(HWND hwnd);
    // The client as PaintImageWindow draws it.
    static std::vector<COLORREF> Paint(IMG_WND *rec, SIZE *client = nullptr);
    static std::wstring Title(HWND hwnd);

    ScratchDir data{L"viewer"};
    ScratchDir temp{L"viewer_tmp"};
    ScratchDir loose{L"viewer_loose"};

private:
    std::vector<ABM_WND> abm_;
};

// Runs this thread's messages for about `ms` milliseconds.
void Pump(int ms);

} // namespace viewertest
