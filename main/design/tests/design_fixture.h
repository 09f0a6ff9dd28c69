// Fixtures of the design tests: a scratch program folder with its bookshelf profile, made the
// program's own for the lifetime of the object.
#pragma once
#include <windows.h>
#include <string>
#include "main/startup/globals.h"
#include "main/startup/profile_writers.h"
#include "shared/testing/program_folder.h"
#include "shared/testing/scratch.h"

namespace designtest {

// "<scratch>\prog" as the program folder (so that "..\x" stays inside the scratch folder), its
// "BKSPROF.DAT" as the open bookshelf's profile and "<scratch>\temp" as the temporary folder.
struct ProgramFolder {
    testing_util::ScratchDir dir;
    std::wstring prog, prof, temp;
    wchar_t keptInstall[MAX_PATH], keptProf[MAX_PATH], keptTemp[MAX_PATH];
    int keptWritable;

    explicit ProgramFolder(const wchar_t *name) : dir(name)
    {
        prog = dir.path + L"\\prog";
        prof = prog + L"\\BKSPROF.DAT";
        temp = dir.path + L"\\temp";
        CreateDirectoryW(prog.c_str(), nullptr);
        CreateDirectoryW(temp.c_str(), nullptr);
        wcscpy(keptInstall, g.szInstallDir);
        wcscpy(keptProf, g.szBksProf);
        wcscpy(keptTemp, g.szTempDir);
        keptWritable = g.bDataWritable;
        wcscpy(g.szInstallDir, prog.c_str());
        wcscpy(g.szBksProf, prof.c_str());
        wcscpy(g.szTempDir, temp.c_str());
        g.bDataWritable = 1;
    }
    ~ProgramFolder()
    {
        wcscpy(g.szInstallDir, keptInstall);
        wcscpy(g.szBksProf, keptProf);
        wcscpy(g.szTempDir, keptTemp);
        g.bDataWritable = keptWritable;
    }
    ProgramFolder(const ProgramFolder &) = delete;
    ProgramFolder &operator=(const ProgramFolder &) = delete;

    std::wstring Path(const std::wstring &rel) const { return prog + L"\\" + rel; }

    // Makes the folders of the relative path and writes the bytes as its file.
    void Write(const std::wstring &rel, const std::string &bytes) const
    {
        const std::wstring full = Path(rel);
        for (size_t at = prog.size() + 1; (at = full.find(L'\\', at)) != std::wstring::npos; ++at)
            CreateDirectoryW(full.substr(0, at).c_str(), nullptr);
        HANDLE h = CreateFileW(full.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        DWORD put = 0;
        if (h != INVALID_HANDLE_VALUE) {
            if (!bytes.empty()) WriteFile(h, bytes.data(), DWORD(bytes.size()), &put, nullptr);
            CloseHandle(h);
        }
    }
    void Touch(const std::wstring &rel) const { Write(rel, rel.size() % 2 ? "a" : "bb"); }
    // A copy of a file of the build's program folder under the relative name.
    bool CopyFromBuild(const wchar_t *name, const std::wstring &rel) const
    {
        Write(rel, "");
        return CopyFileW((testing_util::ProgramDir() + L"\\" + name).c_str(), Path(rel).c_str(), FALSE) != 0;
    }

    void SetKey(const wchar_t *key, const wchar_t *value) const
    {
        SetProfileString(L"common", key, value && value[0] ? value : nullptr, prof.c_str());
    }
    std::wstring Key(const wchar_t *key) const
    {
        wchar_t v[MAX_PATH] = L"";
        GetPrivateProfileStringW(L"common", key, L"", v, MAX_PATH, prof.c_str());
        return v;
    }
};

} // namespace designtest

#include "main/albumcommands/abm_defaults.h"
#include "main/storage/abm_wnd.h"
#include "main/storage/bookshelf_album_array.h"
#include "main/storage/album_profile_ops.h"
#include "platform/Corvell/corvell.h"
#include "platform/Corvell/picture_ops.h"

namespace designtest {

// A bookshelf of albums in a scratch data folder, with the build's default album pack in the
// program folder (the built-in covers come from it).
struct DesignShelf {
    ProgramFolder prog;
    std::wstring data;
    wchar_t keptData[MAX_PATH];
    void *keptAbm;
    int keptNum;
    explicit DesignShelf(const wchar_t *name, bool withAlbumPack = true) : prog(name)
    {
        data = prog.dir.path + L"\\data";
        CreateDirectoryW(data.c_str(), nullptr);
        if (withAlbumPack) prog.CopyFromBuild(L"RESABM.GPT", L"RESABM.GPT");
        wcscpy(keptData, g.bks.szDataDir);
        wcscpy(g.bks.szDataDir, data.c_str());
        keptAbm = g.lpAbm;
        keptNum = g.nAbm;
        g.lpAbm = nullptr;
        g.nAbm = 0;
        g.hInst = GetModuleHandleW(nullptr);
    }
    ~DesignShelf()
    {
        for (int i = 0; i < g.nAbm; ++i) {
            ABM_WND &a = Album(i);
            for (int k = 0; a.lpFrame && k < a.nNum; ++k)
                if (a.lpFrame[k].hImage != ABM_THUMB_IN_FILE) FreePtr(&a.lpFrame[k].hImage);
            FreePtr(&a.lpFrame);
            FreePtr(&a.lpUnclaimed);
        }
        FreePtr(&g.lpAbm);
        g.lpAbm = keptAbm;
        g.nAbm = keptNum;
        wcscpy(g.bks.szDataDir, keptData);
    }
    DesignShelf(const DesignShelf &) = delete;
    DesignShelf &operator=(const DesignShelf &) = delete;
    static ABM_WND &Album(int i) { return static_cast<ABM_WND *>(g.lpAbm)[i]; }
    std::wstring Folder(int i) const { return data + L"\\" + std::to_wstring(i); }
    std::wstring File(int i, const wchar_t *name) const { return Folder(i) + L"\\" + name; }
    // An album of `frames` frames with built-in cover `cover`, its frames loaded.
    int AddAlbum(const wchar_t *title, int frames = 6, int cover = 0)
    {
        ABM_WND rec;
        InitAbmWnd(&rec);
        lstrcpynW(rec.szName, title, 128);
        rec.nNum = frames;
        rec.nCover = cover;
        if (!AddNewAlbum(nullptr, &rec)) return -1;
        const int i = g.nAbm - 1;
        if (!LoadAlbumProfile(&Album(i), 0, 1, 0)) return -1;
        for (int k = 0; k < Album(i).nNum; ++k) Album(i).lpFrame[k].nPage = uint16_t(k / 2 * 2);
        return i;
    }
};

// A w x h picture file of one colour: JPEG unless the name ends in ".bmp".
inline bool WriteColourPicture(const std::wstring &path, int w, int h, COLORREF c)
{
    void *dib = CreateDib(w, h, 24, c);
    const bool bmp = path.size() > 4 && !_wcsicmp(path.c_str() + path.size() - 4, L".bmp");
    const BOOL ok = bmp ? SaveDib(path.c_str(), dib) : SaveImage(path.c_str(), dib, 8192, 95, -1, 0);
    FreePtr(&dib);
    return ok != 0;
}

// The colour of a pixel of a packed DIB, counted from the top-left.
COLORREF DibPixel(const void *dib, int x, int y);

} // namespace designtest
