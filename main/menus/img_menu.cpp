// The image window's right-button menu: four forms, each a table of rows.
#include "main/menus/common_menus.h"
#include "main/menus/effect_menus.h"
#include "main/menus/menu_forms.h"
#include "main/menus/menu_sheet.h"
#include "main/menus/window_menus.h"
#include "main/shelfwindow/shelf_window.h"

namespace {

// Conditions of this window, numbered on from T_WINDOW_FIRST so that they share one 64-bit set
// with the global terms without colliding. A new one also needs its line in ImgTerms, or its rows
// never see it set.
enum : int {
    I_ALBUM_ANIME = T_WINDOW_FIRST, I_COMPOSING, I_ITEM_HIT, I_STILL_TYPE, I_STILL, I_PALETTE, I_CHANGED, I_ZOOM,
    I_DIGITAL, I_PHOTOXML, I_DRAWXML, I_IMGCLIP, I_ZOOM_OR_FULL, I_VIEWER_SEP, I_CHANGED_OR_HIT,
};

constexpr uint64_t P4 = T(T_PLAN_4), P31 = T(T_PLAN_31), EASY = T(T_EASY), REF = T(T_REFERENCE),
                   EDIT = T(T_EDIT_STD), STILL = T(I_STILL), DRAW = T(I_DRAWXML);

// In a row the first mask names the terms it needs and the second those that hide it: 30012 needs
// photo XML, while 30015 disappears under P4.
constexpr MENU_ROW kPhotoInfo[] = {Cmd(30011), Cmd(30015, 0, P4), Cmd(30012, T(I_PHOTOXML))};
// A conditional separator carries the same terms as the rows it sets off, so it vanishes with them
// and leaves no double line.
constexpr MENU_ROW kEdit[] = {
    Cmd(20611, T(T_ADDON)), Sep(T(T_ADDON)), Cmd(20806), Sep(), Sub(20344, kRotateMirrorRows), Cmd(20408), Cmd(20409),
    Cmd(20328), Cmd(30900), Sep(), Sub(20411, kEffectRows), Sub(20478, kDeformationRows), Cmd(20359), Cmd(20430),
    Sep(T(T_CLIP_ART)), Cmd(20553, T(T_CLIP_ART)), Sep(T(I_CHANGED)), Cmd(20325, T(I_CHANGED)),
};
constexpr MENU_ROW kImageUse[] = {Cmd(20603), Cmd(20607, 0, EASY), Cmd(20041, 0, EASY)};
constexpr MENU_ROW kClip[] = {Cmd(20025, T(I_IMGCLIP) | EDIT)};
constexpr MENU_ROW kFullScreen[] = {Cmd(20658), Cmd(20659), Cmd(20660)};
constexpr MENU_ROW kDisplay[] = {Cmd(20655), Cmd(20656), Sub(20657, kFullScreen)};

// Where neighbouring rows have different conditions, their separator needs a term of its own:
// 20678 shows when zoomed and 20654 outside the easy menus, so the line before them uses
// I_ZOOM_OR_FULL. Changing a row's masks means checking the separators around it and the combined
// terms in ImgTerms.
constexpr MENU_ROW kNormal[] = {
    Special(ROW_IMAGE_PLUGIN, 0, STILL, EASY), Sub(30010, kPhotoInfo, STILL, DRAW | P4), Sep(STILL, DRAW | P4 | P31),
    Cmd(30032, STILL | T(I_PHOTOXML) | P4, DRAW), Sep(STILL | T(I_PHOTOXML) | P4, DRAW),
    Cmd(20020, T(I_CHANGED), REF), Sep(T(I_CHANGED), REF), Cmd(20059), Sep(),
    Sub(20105, kEdit, STILL | EDIT, REF), Sep(STILL | EDIT, REF), Sub(20609, kImageUse), Sep(),
    Sub(20030, kClip, T(I_IMGCLIP) | EDIT, EASY), Sep(T(I_ZOOM_OR_FULL)), Cmd(20678, T(I_ZOOM)),
    Sub(20654, kDisplay, 0, EASY), Sep(0, EASY), Cmd(20034), Sep(), Cmd(20094), Sep(), Special(ROW_ONLINE), Sep(),
    Shared(CM_HELP, 20308), Sep(), Cmd(20330), Cmd(20331), Special(ROW_RECENT),
};

constexpr uint64_t kHitItem = T(I_ITEM_HIT);
// I_CHANGED_OR_HIT repeats the conditions of the rows above its separator; it must follow when
// their masks change.
constexpr MENU_ROW kComposing[] = {
    Cmd(20118, 0, REF), Sep(0, REF), Cmd(20325, T(I_CHANGED), REF), Cmd(20477, kHitItem, T(I_PALETTE) | REF),
    Cmd(20119, kHitItem, REF), Sep(T(I_CHANGED_OR_HIT)), Shared(CM_HELP, 20308), Sep(), Cmd(20331),
};

constexpr MENU_ROW kDigital[] = {
    Special(ROW_IMAGE_PLUGIN, 1, STILL, EASY), Cmd(20678, T(I_ZOOM)), Sub(20654, kDisplay, 0, EASY),
    Sep(T(I_ZOOM_OR_FULL)), Cmd(20034), Sep(), Cmd(20094), Sep(), Special(ROW_ONLINE), Sep(), Shared(CM_HELP, 20308),
    Sep(), Cmd(20330), Cmd(20331),
};

constexpr MENU_ROW kViewer[] = {
    Cmd(20031, 0, EASY), Sep(0, EASY), Sub(20609, kImageUse, T(I_STILL_TYPE), T(I_DIGITAL)), Sep(T(I_VIEWER_SEP)),
    Cmd(20678, T(I_ZOOM)), Sub(20654, kDisplay, 0, T(I_DIGITAL) | EASY), Sep(0, T(I_DIGITAL)), Cmd(20034), Sep(),
    Shared(CM_HELP, 20308), Sep(), Cmd(20330), Cmd(20331),
};

// Ordered from the particular to the general. kNormal asks for no term and fits any state, so it
// has to stay last. The entry for album animation has no rows at all.
constexpr MENU_FORM kForms[] = {
    FORM(kViewer, T(T_VIEWER), 0), MENU_FORM{nullptr, 0, T(I_ALBUM_ANIME), 0}, FORM(kComposing, T(I_COMPOSING), 0),
    FORM(kDigital, T(I_DIGITAL), 0), FORM(kNormal, 0, 0),
};

// Adds this window's terms to the global ones and clears none of those.
uint64_t ImgTerms(const IMG_MENU_STATE &s, uint64_t global)
{
    uint64_t t = global;
    auto set = [&](int term, bool on) {
        if (on) t |= T(term);
    };
    // These three build on each other: an album animation rules out composing, and a hit counts
    // only while composing. An animated picture with both flags set therefore gets I_ALBUM_ANIME
    // but neither I_COMPOSING nor I_ITEM_HIT.
    bool albumAnime = s.animated && s.albumAnimation;
    bool composing = !albumAnime && s.composing;
    bool hit = composing && s.itemSelected && s.itemHit;
    bool full = !(global & T(T_EASY));
    // Photo XML wins over drawing XML: with both present, I_DRAWXML stays off and the rows it
    // would hide remain.
    bool photoXml = s.photoXml;
    set(I_ALBUM_ANIME, albumAnime);
    set(I_COMPOSING, composing);
    set(I_ITEM_HIT, hit);
    set(I_STILL_TYPE, s.stillType);
    set(I_STILL, !s.animated && s.stillType);
    set(I_PALETTE, s.stillType && s.palettePicture);
    set(I_CHANGED, s.changed);
    set(I_ZOOM, s.zoomNot100);
    set(I_DIGITAL, s.digitalBook);
    set(I_PHOTOXML, photoXml);
    set(I_DRAWXML, !photoXml && s.drawingXml);
    set(I_IMGCLIP, s.imageOnClipboard);
    set(I_ZOOM_OR_FULL, s.zoomNot100 || full);
    set(I_VIEWER_SEP, s.zoomNot100 || (!s.digitalBook && full));
    set(I_CHANGED_OR_HIT, s.changed || (hit && !(global & T(T_REFERENCE))));
    return t;
}

} // namespace

HMENU BuildImgMenu(HWND hwnd, const IMG_MENU_STATE &s)
{
    MENU_REQUEST_STATE state = {hwnd, ImgTerms(s, GlobalMenuTerms()), 0};
    return BuildMenuForm(kForms, state);
}

// Returns 0 without a menu in tree view, otherwise 1, whatever the user picks. `s` must not be
// null.
int ShowImgPopupMenu(HWND hwnd, POINT *pt, const IMG_MENU_STATE *s)
{
    if (IsTreeViewMode()) return 0;
    SHEET_CONTEXT ctx = {};
    ctx.nOwnerKind = 2;
    ctx.pendingItems = s->composing;
    ctx.albumKindNormal = !s->digitalBook;
    SetSheetCaptions(ctx, nullptr, 0, 3106, s->pszFile);
    // Set before the menu opens, so that the sheet's context already describes this picture and
    // its file.
    SetMenuSheetContext(ctx);
    ShowBuiltMenu(hwnd, pt, [&] { return BuildImgMenu(hwnd, *s); });
    return 1;
}
