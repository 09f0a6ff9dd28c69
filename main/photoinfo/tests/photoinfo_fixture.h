// A scratch bookshelf for the photo information tests, with the character data files the
// checks read placed beside the test program.
#pragma once
#include "main/albumcommands/tests/abmcmd_test_util.h"
#include "shared/testing/program_folder.h"
#include "shared/testing/utf16_files.h"

namespace photoinfotest {

using abmcmdtest::Exists;
using abmcmdtest::WritePicture;

inline std::wstring SourcePath(const wchar_t *rel) { return testing_util::WinPath(ORV_SOURCE_DIR) + L"\\" + rel; }

inline void PlaceCharacterData()
{
    for (const wchar_t *name : {L"unicode_list.dat", L"NeedTransformation.dat"})
        CopyFileW(SourcePath((std::wstring(L"construction\\records\\data\\") + name).c_str()).c_str(),
                  (testing_util::TestExeFolder() + name).c_str(), FALSE);
}

// A bookshelf of the given plan flag with one album of six frames, a picture in frame 0.
struct PhotoShelf : abmcmdtest::Shelf {
    int album = -1;
    explicit PhotoShelf(int planFlag)
    {
        PlaceCharacterData();
        g.bks.nPlanFlag = planFlag;
        wcscpy(g.szAppDataDir, root.path.c_str());
        g.bBrowseBks = 0;
        album = AddAlbum(L"写真", 6, 1);
        WritePicture(Folder(album) + L"\\P0.JPG");
        wcscpy(Album(album).lpFrame[0].szFile, L"P0.JPG");
        Album(album).lpFrame[0].nKind = 1;
    }
    ~PhotoShelf() { g.bks.nPlanFlag = 0; }
    ABM_WND &A() { return Album(album); }
    std::wstring Info(const wchar_t *name = L"P0.XML") { return Folder(album) + L"\\" + name; }
};

} // namespace photoinfotest
