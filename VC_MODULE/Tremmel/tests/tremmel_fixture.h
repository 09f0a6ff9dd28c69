// A data root built in code for the selection tree: bookshelf folders with their construction
// file, albums written through the album profile writer, boxes, and Tremmel.dll bound by name
// from the program folder as its callers bind it.
#pragma once
#include <string>
#include <vector>
#include "shared/testing/scratch.h"
#include "shared/tremmel.h"

namespace tremmel_test {

struct TremmelDll {
    HMODULE module = nullptr;
    decltype(&CreateTremmel) create = nullptr;
    decltype(&DestoryTremmel) destroy = nullptr;
    decltype(&GetSelectedBks) selected = nullptr;
    decltype(&FreeSelectedBks) freeSelected = nullptr;
    decltype(&CreatePhotoMdb) photoMdb = nullptr;
    decltype(&GetOtherData) getOther = nullptr;
    decltype(&SetOtherData) setOther = nullptr;
    static TremmelDll &Get();
};

// One photo of an album: its picture and, when classified, its information file.
struct Photo {
    std::wstring file;
    std::wstring bunrui;  // 写真-大分類; empty: no information file
};

// n photos "P1.JPG".. "Pn.JPG" of the classification 工事.
inline std::vector<Photo> Photos(int n)
{
    std::vector<Photo> p;
    for (int i = 0; i < n; ++i) p.push_back({L"P" + std::to_wstring(i + 1) + L".JPG", L"工事"});
    return p;
}

struct DataRoot {
    testing_util::ScratchDir dir{L"tremmel_root"};
    std::wstring Bks(int n) const { return dir.path + (n ? L"\\data" + std::to_wstring(n) : std::wstring(L"\\data")); }
    // A bookshelf folder with "VURUD.XML" (no file when name is null) and, optionally, its
    // data folder elsewhere (DataDir) and a stored password value.
    std::wstring AddBks(int n, const wchar_t *name, int plan = 16, const wchar_t *number = L"K-1",
                        const std::wstring &dataDir = L"", const wchar_t *bksVal = nullptr);
    // An album folder "<n>" of a data folder; layout current unless `old`, album kind `kind`.
    bool AddAlbum(const std::wstring &dataFolder, int n, const wchar_t *name, const std::vector<Photo> &photos = {},
                  int kind = 0, bool old = false);
    void AddBox(const std::wstring &dataFolder, int b, const wchar_t *name, int from, int count, int colour = 0x123456);
};

// A top-level window that records the WM_PHOTOMDB_CREATED it gets.
struct Host {
    HWND hwnd = nullptr;
    Host();
    ~Host();
    // Waits (pumping) for the completion; its wParam, or -1 after the time limit.
    int WaitForCompletion(int ms = 60000);
    std::vector<WPARAM> completions;
};

void Pump(int ms);
// The tree window of the host, the text and check state of its items in tree order.
struct Shown {
    std::wstring text;
    int depth, state, image;
};
std::vector<Shown> ShownItems(HWND tree);
HWND TreeOf(HWND host);

} // namespace tremmel_test
