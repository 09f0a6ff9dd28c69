// The effect commands an image window hands on: applied and remembered for a picture of a
// normal album, taken and ignored for one of a protected album.
#include <gtest/gtest.h>

#include "main/composer/viewer_effects.h"
#include "main/menus/recent_commands.h"
#include "main/startup/globals.h"
#include "main/viewer/img_items.h"
#include "main/viewer/tests/viewer_fixture.h"
#include "shared/testing/message_boxes.h"
#include "platform/Corvell/picture_ops.h"

using namespace viewertest;

TEST(ViewerEffects, TheEffectCommandsAndNoOther)
{
    for (int cmd : {20412, 20416, 20418, 20424, 20429, 20479, 20487}) EXPECT_TRUE(IsImageEffectCommand(cmd)) << cmd;
    for (int cmd : {20411, 20417, 20430, 20478, 20488, 0}) EXPECT_FALSE(IsImageEffectCommand(cmd)) << cmd;
}

TEST(ViewerEffects, AProtectedAlbumsPictureIsLeftAlone)
{
    ViewerFixture fx;
    const std::wstring file = fx.Loose(L"photo.bmp");
    ASSERT_TRUE(WritePicture(file, 64, 48, CORVELL_KIND_BMP, Halves));
    IMG_WND *rec = fx.Open(file);
    ASSERT_TRUE(rec);
    HWND hwnd = rec->hWnd;
    RECENT_CMDS *recent = RecentListOf(hwnd);
    ASSERT_TRUE(recent);
    *recent = RECENT_CMDS{};
    g.set.MenuRec = 5;

    // The image window's own commands go on to its own handling.
    EXPECT_EQ(ForwardViewerImageCmd(rec, hwnd, 20417), 0);

    const COLORREF before = DibPixel(rec->pDib, 2, 2);
    rec->nAbmKind = 1;
    {
        testing_util::BoxAnswerer boxes(IDOK);
        EXPECT_EQ(ForwardViewerImageCmd(rec, hwnd, MAKEWPARAM(20424, 1)), 1);
        EXPECT_EQ(boxes.Finish().size(), 0u) << "nothing is run for a protected album";
    }
    EXPECT_EQ(recent->nCmd[0], 0) << "and nothing is remembered";
    EXPECT_EQ(DibPixel(rec->pDib, 2, 2), before);

    // A normal album's picture gets the effect (inversion has no dialog of its own) and the
    // command is remembered, also when it comes to the window as a menu command.
    rec->nAbmKind = 0;
    SendMessageW(hwnd, WM_COMMAND, 20424, 0);
    EXPECT_EQ(recent->nCmd[0], 20424);
    rec = ViewerFixture::Rec(hwnd);
    ASSERT_TRUE(rec);
    EXPECT_EQ(DibPixel(rec->pDib, 2, 2), RGB(255 - GetRValue(before), 255 - GetGValue(before), 255 - GetBValue(before)))
        << "the picture is inverted";
    RevertImageEdits(hwnd, rec);  // no question about saving when the window closes
}
