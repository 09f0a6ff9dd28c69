// Fixtures of the design tests: a scratch program folder with its bookshelf profile, made the
// program's own for the lifetime of the object.
#pragma once
#include <windows.h>
#include <functional>
#include <string>
#include "main/startup/globals.h"
#include "main/startup/profile_writers.h"
#include "shared/testing/dialog_user.h"
#include "shared/testing/program_folder.h"
#include "shared/testing/scratch.h"

namespace designtest {

// The files of a program folder: paths, writing files with their folders, the choice keys of
// its bookshelf profile.
struct FolderFiles {
    std::wstring root, prog, prof;  // scratch root, program folder, bookshelf profile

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

// "<scratch>\prog" as the program folder (so that "..\x" stays inside the scratch folder), its
// "BKSPROF.DAT" as the open bookshelf's profile and "<scratch>\temp" as the temporary folder.
struct ProgramFolder : FolderFiles {
    testing_util::ScratchDir dir;
    wchar_t keptInstall[MAX_PATH], keptProf[MAX_PATH], keptTemp[MAX_PATH];
    int keptWritable;

    explicit ProgramFolder(const wchar_t *name) : dir(name)
    {
        root = dir.path;
        prog = dir.path + L"\\prog";
        prof = prog + L"\\BKSPROF.DAT";
        const std::wstring temp = dir.path + L"\\temp";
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
};

} // namespace designtest

#include "main/albumcommands/tests/abmcmd_test_util.h"
#include "platform/Corvell/corvell.h"
#include "platform/Corvell/picture_ops.h"

namespace designtest {

// A bookshelf of albums as the album commands' tests make it, with the build's default album
// pack in its program folder (the built-in covers come from it).
struct DesignShelf : abmcmdtest::Shelf {
    FolderFiles prog;
    explicit DesignShelf(const wchar_t *, bool withAlbumPack = true)
    {
        prog.root = root.path;
        prog.prog = install;
        prog.prof = g.szBksProf;
        if (withAlbumPack) prog.CopyFromBuild(L"RESABM.GPT", L"RESABM.GPT");
    }
    std::wstring File(int i, const wchar_t *name) const { return Folder(i) + L"\\" + name; }
    // An album of `frames` frames with built-in cover `cover`, its frames loaded.
    int AddAlbum(const wchar_t *title, int frames = 6, int cover = 0)
    {
        const int i = Shelf::AddAlbum(title, frames);
        if (i >= 0) Album(i).nCover = cover;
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

using testing_util::WaitForWindow;
// A message box of this process other than `except`: its text, answered with `answer`
// ("(no box)" when none came).
std::wstring AnswerBox(HWND except, int answer);

} // namespace designtest
