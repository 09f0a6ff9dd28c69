// The picture's rotations and mirrors, effects (adjustments and filters) and deformations as
// menu rows, by their commands; the album and image windows' edit menus hold them as three
// sub-menus beside the resizing, colour reduction, trimming and shape drawing, so that the
// command sheet's "画像の編集" finds every one of them in the built menu.
#pragma once
#include "main/menus/menu_rows.h"

inline constexpr MENU_ROW kRotateMirrorRows[] = {
    Cmd(20339), Cmd(20340), Cmd(20341), Sep(), Cmd(20342), Cmd(20343), Sep(), Cmd(20410),
};
inline constexpr MENU_ROW kEffectRows[] = {
    Cmd(20412), Cmd(20413), Cmd(20414), Cmd(20415), Cmd(20416), Cmd(20429), Sep(), Cmd(20418), Cmd(20419),
    Cmd(20420), Cmd(20421), Cmd(20422), Cmd(20423), Sep(), Cmd(20424), Cmd(20425), Cmd(20426), Cmd(20427),
    Cmd(20428),
};
inline constexpr MENU_ROW kDeformationRows[] = {
    Cmd(20479), Cmd(20481), Cmd(20480), Cmd(20482), Cmd(20483), Cmd(20487), Cmd(20484), Cmd(20485), Cmd(20486),
};
