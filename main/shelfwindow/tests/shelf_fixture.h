// A scratch bookshelf for the bookshelf window: albums written as profiles, BOXes in
// "BOXPROF.DAT", the program folder of the build for the design pack and the pictures.
#pragma once
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "main/shelfwindow/shelf_state.h"
#include "main/startup/globals.h"
#include "main/storage/abm_wnd.h"
#include "shared/album_profile/album_profile.h"
#include "main/storage/box_profile.h"
#include "main/storage/tests/bookshelf_test_util.h"
#include "platform/Corvell/corvell.h"
#include "shared/testing/program_folder.h"

namespace shelftest {

using namespace bkstest;

using testing_util::ProgramDir;

class ShelfFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        saved_ = g;
        root_ = NewDir(L"shelf");
        data_ = Join(root_, L"data");
        MakeDir(data_);
        temp_ = Join(root_, L"TempDir");
        MakeDir(temp_);
        wcscpy(g.szInstallDir, ProgramDir().c_str());
        SetInstallFolder(g.szInstallDir);
        wcscpy(g.szAppDataDir, root_.c_str());
        wcscpy(g.szDataMngDir, data_.c_str());
        wcscpy(g.bks.szDataDir, data_.c_str());
        wcscpy(g.szBksProf, Join(data_, L"BKSPROF.DAT").c_str());
        wcscpy(g.szProfile, Join(root_, L"Profile.dat").c_str());
        wcscpy(g.szTempDir, temp_.c_str());
        WriteEmptyIni(g.szBksProf);
        WriteEmptyIni(g.szProfile);
        WritePrivateProfileStringW(L"common", L"bksname", L"試験本棚", g.szBksProf);
        wcscpy(g.bks.szName, L"試験本棚");
        wcscpy(g.szClsItiran, L"ORVTEST_itiran");
        wcscpy(g.szTitle, L"試験");
        g.hInst = GetModuleHandleW(nullptr);
        g.hwndMain = nullptr;
        g.bViewer = 0;
        g.bDataWritable = 1;
        g.bChangingBks = 1;  // destroying the window must not end the test's message loop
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
        g_shelf = BKS_SHELF{};
        ResetBoxCache();
    }
    void TearDown() override
    {
        if (g.hwndMain) DestroyWindow(g.hwndMain);
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
        if (g.slider.hbm) DeleteObject(g.slider.hbm);
        FreePtr(&g.lpAbm);
        ResetBoxCache();
        RemoveTree(root_);
        g = saved_;
    }
    void MakeAlbum(int i, const wchar_t *name, int frames)
    {
        std::wstring dir = Join(data_, std::to_wstring(i));
        MakeDir(dir);
        ALBUMPROFILEHDRG9 h = {};
        h.nNum = frames;
        h.nCover = i % 6;
        wcscpy(h.szName, name);
        std::vector<ABM_PROFILE_FRAME> f(static_cast<size_t>(frames));
        ASSERT_TRUE(WriteAbmProfileFile(Join(dir, L"MMalbum").c_str(), temp_.c_str(), h, f));
    }
    void WriteBox(int n, const wchar_t *name, int first, int count, int color)
    {
        std::wstring p = Join(data_, L"BOXPROF.DAT"), sec = L"BOX" + std::to_wstring(n);
        if (!Exists(p)) WriteEmptyIni(p);
        WritePrivateProfileStringW(sec.c_str(), L"NAME", name, p.c_str());
        WritePrivateProfileStringW(sec.c_str(), L"ABMCNT", std::to_wstring(count).c_str(), p.c_str());
        WritePrivateProfileStringW(sec.c_str(), L"ABMFR", std::to_wstring(first).c_str(), p.c_str());
        WritePrivateProfileStringW(sec.c_str(), L"COLOR", std::to_wstring(color).c_str(), p.c_str());
        WritePrivateProfileStringW(L"COMMON", L"BOXCNT", std::to_wstring(n).c_str(), p.c_str());
    }
    // Albums 0 ... 29 of 6 frames, cover number i % 6; BOXes 3-7, 12-15 and 20-25.
    void MakeShelfOf30()
    {
        for (int i = 0; i < 30; ++i) MakeAlbum(i, (L"アルバム " + std::to_wstring(i + 1)).c_str(), 6);
        WriteBox(1, L"基礎工", 3, 5, 1);
        WriteBox(2, L"躯体工", 12, 4, 2);
        WriteBox(3, L"外構工", 20, 6, 3);
    }
    ABM_WND &Album(int i) { return static_cast<ABM_WND *>(g.lpAbm)[i]; }

    GLOBAL_DATA saved_;
    std::wstring root_, data_, temp_;
};

} // namespace shelftest
