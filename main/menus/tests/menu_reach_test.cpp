// Both forms of the right-button menus offer the same commands: every command the Windows pop-up
// menu of a window holds is reached from a button of the command sheet over that window, but for
// those a button offers only to other targets (a
// button's sub-menu counts with its whole contents), and the sheet's "画像の編集" offers the
// rotations, colour reduction, shapes, effects and deformations of the pictures.
#include "main/menus/menu_sheet_buttons.h"
#include "main/menus/window_menus.h"
#include "main/menus/tests/menu_test_env.h"
#include <set>
#include <string>

namespace {

void Leaves(HMENU m, std::set<int> &out)
{
    for (int i = 0; i < GetMenuItemCount(m); ++i) {
        if (HMENU sub = GetSubMenu(m, i)) {
            Leaves(sub, out);
            continue;
        }
        const UINT id = GetMenuItemID(m, i);
        if (id && id != UINT(-1)) out.insert(int(id));
    }
}

// What the sheet's buttons offer for the targets, through their sub-menus too.
std::set<int> OnTheSheet(HMENU menu, const SHEET_CONTEXT &ctx, std::initializer_list<int> targets)
{
    std::set<int> out;
    for (int t : targets)
        for (int group = 1; group <= SHEET_GROUPS; ++group)
            for (int order = 0; order <= kSheetGroupSize[group - 1]; ++order) {
                const int id = order == kSheetGroupSize[group - 1] ? 350 : SheetButtonId(group, order);
                SHEET_COMMAND_LIST list;
                CollectMenuSheetCommands(menu, ctx, t, id, 0, &list);
                for (int k = 0; k < list.nCount; ++k) {
                    if (list.hSub[k]) Leaves(list.hSub[k], out);
                    else out.insert(list.nCmd[k]);
                }
            }
    return out;
}

std::string Missing(HMENU menu, const std::set<int> &sheet)
{
    std::set<int> all;
    Leaves(menu, all);
    std::string s;
    for (int id : all)
        if (!sheet.count(id)) s += " " + std::to_string(id);
    return s;
}

std::vector<int> Offered(HMENU menu, const SHEET_CONTEXT &ctx, int button)
{
    SHEET_COMMAND_LIST list;
    CollectMenuSheetCommands(menu, ctx, SHEET_FRAME, button, 0, &list);
    return std::vector<int>(list.nCmd, list.nCmd + list.nCount);
}

} // namespace

TEST_F(MenuTest, EveryCommandOfThePopUpMenusIsOnTheCommandSheet)
{
    g.bClipArt = 1;
    {
        ABM_MENU_STATE s = {};
        s.spreadShown = s.frame = s.file = s.filePresent = s.photoXml = true;
        HMENU menu = BuildAbmMenu(nullptr, s);
        SHEET_CONTEXT ctx = {};
        ctx.nOwnerKind = 1;
        ctx.albumTarget = ctx.pagesShown = ctx.albumKindNormal = true;
        // The continuous ledger print belongs to the bookshelf, a BOX or several albums, and a
        // frame that holds a picture loses the picture first, the frame after.
        EXPECT_EQ(Missing(menu, OnTheSheet(menu, ctx, {SHEET_ABM, SHEET_FRAME})), " 20109 20950") << "album window, a frame";
        const std::vector<int> edit = Offered(menu, ctx, 209);
        EXPECT_EQ(edit, (std::vector<int>{20806, 20344, 20408, 20409, 20328, 30900, 20411, 20478}));
        DestroyMenu(menu);
    }
    {
        ABM_MENU_STATE s = {};
        s.spreadShown = s.frame = s.file = s.multiSelection = s.stillSelection = true;
        HMENU menu = BuildAbmMenu(nullptr, s);
        SHEET_CONTEXT ctx = {};
        ctx.nOwnerKind = 1;
        ctx.albumTarget = ctx.pagesShown = ctx.abmMulti = ctx.albumKindNormal = true;
        EXPECT_EQ(Missing(menu, OnTheSheet(menu, ctx, {SHEET_FRAME})), " 20950") << "album window, a multi-selection";
        DestroyMenu(menu);
    }
    {
        IMG_MENU_STATE s = {};
        s.stillType = s.changed = s.zoomNot100 = true;
        HMENU menu = BuildImgMenu(nullptr, s);
        SHEET_CONTEXT ctx = {};
        ctx.nOwnerKind = 2;
        ctx.albumKindNormal = true;
        EXPECT_EQ(Missing(menu, OnTheSheet(menu, ctx, {SHEET_FRAME})), "") << "image window";
        const std::vector<int> edit = Offered(menu, ctx, 209);
        EXPECT_EQ(edit, (std::vector<int>{20325, 20806, 20344, 20408, 20409, 20328, 30900, 20411, 20478, 20359, 20430}));
        DestroyMenu(menu);
    }
    {
        BKS_MENU_STATE s = {};
        s.onAlbum = s.noneInBox = true;
        HMENU menu = BuildBksMenu(nullptr, s);
        SHEET_CONTEXT ctx = {};
        ctx.shelfTarget = true;
        EXPECT_EQ(Missing(menu, OnTheSheet(menu, ctx, {SHEET_BKS, SHEET_ABM})), "") << "bookshelf window";
        DestroyMenu(menu);
    }
}
