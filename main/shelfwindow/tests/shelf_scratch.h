// A scratch bookshelf in a temporary folder, shared by the bookshelf window's tests and its
// screens driver: the folders and profiles of the program point into it, albums are written as
// profiles and BOXes into "BOXPROF.DAT".
#pragma once
#include <windows.h>
#include <cwchar>
#include <string>
#include <vector>

#include "main/startup/globals.h"
#include "main/storage/box_profile.h"
#include "main/storage/tests/bookshelf_test_util.h"
#include "platform/Corvell/corvell.h"
#include "shared/album_profile/album_profile.h"

namespace shelftest {

struct ScratchShelf {
    std::wstring root, data, temp;
};

// Makes <temp>\<name>_...\data and \TempDir and points the program's folders, profiles and
// names at them; the bookshelf window classes get the prefix clsPrefix.
inline ScratchShelf SetUpScratchShelf(const wchar_t *name, const std::wstring &programDir, const wchar_t *bksName,
                                      const wchar_t *clsPrefix, const wchar_t *title)
{
    using namespace bkstest;
    ScratchShelf s;
    s.root = NewDir(name);
    s.data = Join(s.root, L"data");
    s.temp = Join(s.root, L"TempDir");
    MakeDir(s.data);
    MakeDir(s.temp);
    wcscpy(g.szInstallDir, programDir.c_str());
    SetInstallFolder(g.szInstallDir);
    wcscpy(g.szAppDataDir, s.root.c_str());
    wcscpy(g.szDataMngDir, s.data.c_str());
    wcscpy(g.bks.szDataDir, s.data.c_str());
    wcscpy(g.szBksProf, Join(s.data, L"BKSPROF.DAT").c_str());
    wcscpy(g.szProfile, Join(s.root, L"Profile.dat").c_str());
    wcscpy(g.szTempDir, s.temp.c_str());
    WriteEmptyIni(g.szBksProf);
    WriteEmptyIni(g.szProfile);
    WritePrivateProfileStringW(L"common", L"bksname", bksName, g.szBksProf);
    wcsncpy(g.bks.szName, bksName, _countof(g.bks.szName) - 1);
    swprintf(g.szClsItiran, _countof(g.szClsItiran), L"%ls_itiran", clsPrefix);
    swprintf(g.szClsTv, _countof(g.szClsTv), L"%ls_tv", clsPrefix);
    swprintf(g.szClsAlbum, _countof(g.szClsAlbum), L"%ls_album", clsPrefix);
    swprintf(g.szClsAbmList, _countof(g.szClsAbmList), L"%ls_abmlist", clsPrefix);
    wcsncpy(g.szTitle, title, _countof(g.szTitle) - 1);
    g.hInst = GetModuleHandleW(nullptr);
    g.hwndMain = nullptr;
    g.bViewer = 0;
    // The window would start the hierarchy tool of the program folder, which outlives the run.
    g.set.kptool = 0;
    g.bDataWritable = 1;
    g.bChangingBks = 1;  // destroying the window must not end the caller's message loop
    g.bks.nActive = 0;
    g.bks.nNum = 1;
    g.bks.nSyncType = 0;
    g.bks.nFocusAbm = 0;
    g.bks.nScrollPos = 0;
    g.nDpi = 96;
    g.lpAbm = nullptr;
    g.nAbm = 0;
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &g.rcWork, 0);
    g.hCursor[CUR_HAND] = g.hCursor[CUR_HAND2] = g.hCursor[CUR_DRAGMOVE] = LoadCursorW(nullptr, IDC_HAND);
    g.slider.hbm = GetBitmapFromRawDataRes(g.hInst, L"SLIDER");
    return s;
}

// Frees what SetUpScratchShelf loaded and removes the folder.
inline void TearDownScratchShelf(const ScratchShelf &s)
{
    if (g.slider.hbm) DeleteObject(g.slider.hbm);
    g.slider.hbm = nullptr;
    bkstest::RemoveTree(s.root);
}

// Album folder <data>\<i> with a profile of `frames` empty frames, cover number i % 6.
inline bool WriteScratchAlbum(const ScratchShelf &s, int i, const wchar_t *name, int frames)
{
    std::wstring dir = bkstest::Join(s.data, std::to_wstring(i));
    bkstest::MakeDir(dir);
    ALBUMPROFILEHDRG9 h = {};
    h.nNum = frames;
    h.nCover = i % 6;
    wcsncpy(h.szName, name, _countof(h.szName) - 1);
    std::vector<ABM_PROFILE_FRAME> f(static_cast<size_t>(frames));
    return WriteAbmProfileFile(bkstest::Join(dir, L"MMalbum").c_str(), s.temp.c_str(), h, f) != 0;
}

// [BOX<n>] of "BOXPROF.DAT" holding albums first ... first + count - 1; the BOX count becomes n.
inline void WriteScratchBox(const ScratchShelf &s, int n, const wchar_t *name, int first, int count, int color)
{
    std::wstring p = bkstest::Join(s.data, L"BOXPROF.DAT"), sec = L"BOX" + std::to_wstring(n);
    if (!bkstest::Exists(p)) bkstest::WriteEmptyIni(p);
    WritePrivateProfileStringW(sec.c_str(), L"NAME", name, p.c_str());
    WritePrivateProfileStringW(sec.c_str(), L"ABMCNT", std::to_wstring(count).c_str(), p.c_str());
    WritePrivateProfileStringW(sec.c_str(), L"ABMFR", std::to_wstring(first).c_str(), p.c_str());
    WritePrivateProfileStringW(sec.c_str(), L"COLOR", std::to_wstring(color).c_str(), p.c_str());
    WritePrivateProfileStringW(L"COMMON", L"BOXCNT", std::to_wstring(n).c_str(), p.c_str());
}

} // namespace shelftest
