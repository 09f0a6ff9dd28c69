// The program state the menu tests build their menus in.
#pragma once
#include "main/menus/common_menus.h"
#include "main/startup/globals.h"
#include "main/startup/tests/test_util.h"
#include "main/menus/tests/menu_dump.h"
#include "platform/Corvell/corvell.h"
#include <gtest/gtest.h>

struct MenuTest : ::testing::Test {
    GLOBAL_DATA saved = g;
    std::wstring dir = MakeTestDir(L"menus");
    void SetUp() override
    {
        g.hInst = GetModuleHandleW(nullptr);
        g.bViewer = 0;
        g.set.easymenu = 0;
        g.set.menutype = 2;
        g.set.MenuRec = 4;
        g.set.PeskMenu = 0;
        g.set.nViewerPrg = 0;
        g.bks.nPlanFlag = 9;
        g.bks.bBrowsing = 0;
        g.bks.nNum = 1;
        g.nAbm = 3;
        g.bExcel = 0;
        g.bTressimPlg = 0;
        g.bClipArt = 0;
        g.nVariant = 0;
        wcscpy_s(g.bks.szDataDir, dir.c_str());
        wcscpy_s(g.szUrlDat, (dir + L"\\url.dat").c_str());
        g.bks.recent = RECENT_CMDS{};
        g.recentAbm = RECENT_CMDS{};
        g.recentImg = RECENT_CMDS{};
        CreateCommonMenus();
    }
    void TearDown() override
    {
        DestroyCommonMenus();
        g = saved;
    }
    template <class F> std::wstring Dump(F build)
    {
        DestroyCommonMenus();
        CreateCommonMenus();
        HMENU m = build();
        std::wstring d = DumpMenu(m);
        DestroyMenu(m);
        DestroyCommonMenus();
        CreateCommonMenus();
        return d;
    }
    // The online-service sub-menu holds the update only for an administrator.
    static std::wstring Online() { return IsAdministrator() ? L"20455[20471]" : L"20455[]"; }
};
