// A scratch bookshelf for the album command tests: data folder, settings files and albums
// made the way the program makes them.
#pragma once
#include "main/albumwindow/tests/six_slot_layout.h"
#include <windows.h>
#include <string>
#include "shared/testing/scratch.h"
#include "main/startup/globals.h"
#include "main/storage/abm_wnd.h"
#include "main/storage/bookshelf_album_array.h"
#include "main/storage/album_profile_ops.h"
#include "main/storage/abm_facts.h"
#include "main/menus/settings.h"
#include "platform/Corvell/corvell.h"
#include "platform/Corvell/picture_ops.h"
#include "shared/album_profile/album_profile.h"
#include <vector>

namespace abmcmdtest {

using testing_util::ScratchDir;

using testing_util::OutsideTempDir;

inline bool Exists(const std::wstring &p) { return GetFileAttributesW(p.c_str()) != INVALID_FILE_ATTRIBUTES; }

inline void WriteUtf16Ini(const std::wstring &path) { testing_util::WriteString(path, std::string("\xFF\xFE", 2)); }

inline void WriteFile(const std::wstring &path, const std::string &bytes) { testing_util::WriteString(path, bytes); }

// A small real picture of the kind its extension names: PNG, BMP, else JPEG.
inline void WritePicture(const std::wstring &path)
{
    void *dib = CreateDib(8, 6, 24, RGB(40, 120, 200));
    const wchar_t *ext = GetFileExtension(path.c_str());
    int kind = !_wcsicmp(ext, L"png") ? CORVELL_KIND_PNG : !_wcsicmp(ext, L"bmp") ? CORVELL_KIND_BMP : CORVELL_KIND_JPEG;
    SaveImage(path.c_str(), dib, kind, 0, -1, 1);
    FreePtr(&dib);
}

// The file names of the frames an album's profile holds, empty frames left out.
inline std::vector<std::wstring> ProfileNames(const std::wstring &folder)
{
    ALBUMPROFILEHDRG9 hdr{};
    std::vector<ABM_PROFILE_FRAME> frames;
    ReadAbmProfileFile((folder + L"\\MMalbum").c_str(), &hdr, &frames);
    std::vector<std::wstring> names;
    for (const auto &f : frames)
        if (f.frame.szFile[0]) names.push_back(f.frame.szFile);
    return names;
}

struct Shelf {
    ScratchDir root{L"abmcmd"};
    std::wstring data = root / L"data", temp = root / L"temp", install = root / L"install";
    // The tests find their tools and photos in the current folder, which commands such as
    // the slide show change to the program folder: it is given back at the end.
    wchar_t cwd[MAX_PATH] = L"";
    Shelf()
    {
        GetCurrentDirectoryW(MAX_PATH, cwd);
        CreateDirectoryW(data.c_str(), nullptr);
        CreateDirectoryW(temp.c_str(), nullptr);
        CreateDirectoryW(install.c_str(), nullptr);
        g.hInst = GetModuleHandleW(nullptr);
        g.hwndMain = nullptr;
        g.bDataWritable = 1;
        g.bViewer = 0;
        g.nDpi = 96;
        g.bks = BKS_INFO{};
        g.bks.nActive = 0;
        wcscpy(g.bks.szDataDir, data.c_str());
        wcscpy(g.szTempDir, temp.c_str());
        wcscpy(g.szInstallDir, install.c_str());
        wcscpy(g.szProfile, (root / L"Profile.dat").c_str());
        wcscpy(g.szBksProf, (root / L"BKSPROF.DAT").c_str());
        WriteUtf16Ini(g.szProfile);
        WriteUtf16Ini(g.szBksProf);
        LoadSettings();
        g.lpAbm = nullptr;
        g.nAbm = 0;
    }
    ~Shelf()
    {
        for (int i = 0; i < g.nAbm; ++i) {
            ABM_WND &a = Album(i);
            for (int k = 0; a.lpFrame && k < a.nNum; ++k)
                if (a.lpFrame[k].hImage != ABM_THUMB_IN_FILE) FreePtr(&a.lpFrame[k].hImage);
            FreePtr(&a.lpFrame);
            FreePtr(&a.lpUnclaimed);
        }
        FreePtr(&g.lpAbm);
        g.nAbm = 0;
        if (cwd[0]) SetCurrentDirectoryW(cwd);
    }
    static ABM_WND &Album(int i) { return static_cast<ABM_WND *>(g.lpAbm)[i]; }
    std::wstring Folder(int i) const { return data + L"\\" + std::to_wstring(i); }

    // Appends an album of `frames` frames (rounded up to 6 by the storage), laid out by six
    // frames a spread, and loads them.
    int AddAlbum(const wchar_t *title, int frames = 6, int fixed = 0)
    {
        ABM_WND rec;
        InitAbmWnd(&rec);
        lstrcpynW(rec.szName, title, 128);
        rec.nNum = frames;
        rec.FixThumb = fixed;
        if (!AddNewAlbum(nullptr, &rec)) return -1;
        int i = g.nAbm - 1;
        if (!testing_util::WriteSixSlotPageConfig(&Album(i))) return -1;
        if (!LoadAlbumProfile(&Album(i), 0, 1, 0)) return -1;
        for (int k = 0; k < Album(i).nNum; ++k) Album(i).lpFrame[k].nPage = uint16_t(k / 2 * 2);
        return i;
    }
    // Puts a picture file (and optional memo) into frame k of album i.
    void PutPicture(int i, int k, const wchar_t *name, const std::string &bytes = "JPEGDATA")
    {
        WriteFile(Folder(i) + L"\\" + name, bytes);
        wcscpy(Album(i).lpFrame[k].szFile, name);
        Album(i).lpFrame[k].nKind = 1;
    }
};

// A sample photo of the folder beside the tests (the tests run there).
inline std::wstring Photo(const wchar_t *name)
{
    wchar_t dir[MAX_PATH];
    GetCurrentDirectoryW(MAX_PATH, dir);
    return std::wstring(dir) + L"\\abmcmd_photos\\" + name;
}

} // namespace abmcmdtest
