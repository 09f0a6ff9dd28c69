/*
 * Builds the bookmark menu under plans 9 and 4, with TagDisp on and off, and compares a text dump
 * of each menu with the expected entries. The same swatch bitmaps serve all four menus, so they
 * are freed only after the last menu is destroyed. The global state is copied first and put back
 * last.
 */
#include "main/menus/bookmark_menu.h"
#include "main/design/bookmark_tabs.h"
#include "main/menus/tests/menu_dump.h"
#include "main/startup/globals.h"
#include "main/storage/abm_wnd.h"
#include <gtest/gtest.h>
#include <memory>

TEST(BookmarkMenu, EntriesByPlanAndIndexWindowWithTheColourChecked)
{
    GLOBAL_DATA saved = g;
    g.hInst = GetModuleHandleW(nullptr);
    auto abm = std::make_unique<ABM_WND>();
    abm->bookmark[2].nStyle = 5;
    HBITMAP swatches[BOOKMARK_COLOURS];
    ASSERT_TRUE(CreateBookmarkColorBitmaps(swatches));
    std::wstring colours = L"20355[";
    for (int n = 0; n < BOOKMARK_COLOURS; n++) colours += (n ? L" " : L"") + std::to_wstring(20360 + n);
    colours += L"]";
    struct { int plan, tagDisp, index; std::wstring dump; } rows[] = {
        {9, 0, 2, L"20354 - " + colours + L" - 20356"},
        {4, 0, 2, colours},
        // No tab windows yet: the first tab cannot go up, and none can go down.
        {9, 1, 0, L"20623~ 20624~ - 20354 - " + colours + L" - 20356"},
        {4, 1, 2, L"20623 20624~ - " + colours},
    };
    for (auto &r : rows) {
        g.bks.nPlanFlag = r.plan;
        abm->TagDisp = r.tagDisp;
        HMENU menu = BuildBookmarkMenu(abm.get(), r.index, swatches);
        EXPECT_EQ(DumpMenu(menu), r.dump) << r.plan << " " << r.tagDisp;
        // The colour sub-menu is the last entry under plan 4. Under plan 9 a separator and 20356
        // follow it, so it sits at count - 3.
        HMENU sub = GetSubMenu(menu, GetMenuItemCount(menu) - (r.plan == 4 ? 1 : 3));
        for (int n = 0; n < BOOKMARK_COLOURS; n++) {
            UINT state = GetMenuState(sub, UINT(20360 + n), MF_BYCOMMAND);
            EXPECT_EQ((state & MF_CHECKED) != 0, n == abm->bookmark[r.index].nStyle) << n;
        }
        DestroyMenu(menu);
    }
    // The swatches carry the palette.
    HDC dc = CreateCompatibleDC(nullptr);
    // GDI does not delete a bitmap that is still selected into a DC, so the old object goes back
    // before the swatches are freed.
    HGDIOBJ old = SelectObject(dc, swatches[13]);
    EXPECT_EQ(GetPixel(dc, 31, 15), RGB(255, 255, 160));
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteBookmarkColorBitmaps(swatches);
    EXPECT_EQ(swatches[0], nullptr);
    g = saved;
}
