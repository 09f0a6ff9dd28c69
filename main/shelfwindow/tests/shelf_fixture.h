// The bookshelf window's test fixture: a scratch bookshelf (shelf_scratch.h) with the program
// folder of the build for the design pack and the pictures; the program state is put back after.
#pragma once
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "main/shelfwindow/shelf_state.h"
#include "main/shelfwindow/shelf_window.h"
#include "main/startup/globals.h"
#include "main/storage/abm_wnd.h"
#include "shared/album_profile/album_profile.h"
#include "main/storage/box_profile.h"
#include "main/storage/tests/bookshelf_test_util.h"
#include "main/shelfwindow/tests/shelf_scratch.h"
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
        shelf_ = SetUpScratchShelf(L"shelf", ProgramDir(), L"試験本棚", L"ORVTEST", L"試験");
        root_ = shelf_.root;
        data_ = shelf_.data;
        temp_ = shelf_.temp;
        g_shelf = BKS_SHELF{};
        ResetBoxCache();
    }
    void TearDown() override
    {
        if (g.hwndMain) DestroyWindow(g.hwndMain);
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
        FreePtr(&g.lpAbm);
        ResetBoxCache();
        TearDownScratchShelf(shelf_);
        g = saved_;
    }
    void MakeAlbum(int i, const wchar_t *name, int frames) { ASSERT_TRUE(WriteScratchAlbum(shelf_, i, name, frames)); }
    void WriteBox(int n, const wchar_t *name, int first, int count, int color)
    {
        WriteScratchBox(shelf_, n, name, first, count, color);
    }
    // Albums 0 ... n-1 named "アルバム 1", "アルバム 2", ...
    void MakeAlbums(int n, int frames)
    {
        for (int i = 0; i < n; ++i) MakeAlbum(i, (L"アルバム " + std::to_wstring(i + 1)).c_str(), frames);
    }
    // The bookshelf window opened on n such albums.
    HWND OpenShelf(int n, int frames)
    {
        MakeAlbums(n, frames);
        HWND hwnd = CreateBookshelfWindow(2);
        EXPECT_TRUE(hwnd);
        return hwnd;
    }
    // Albums 0 ... 29 of 6 frames, cover number i % 6; BOXes 3-7, 12-15 and 20-25.
    void MakeShelfOf30()
    {
        MakeAlbums(30, 6);
        WriteBox(1, L"基礎工", 3, 5, 1);
        WriteBox(2, L"躯体工", 12, 4, 2);
        WriteBox(3, L"外構工", 20, 6, 3);
    }
    ABM_WND &Album(int i) { return static_cast<ABM_WND *>(g.lpAbm)[i]; }

    GLOBAL_DATA saved_;
    ScratchShelf shelf_;
    std::wstring root_, data_, temp_;
};

} // namespace shelftest
