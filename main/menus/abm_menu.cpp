// The album window's right-button menu: five forms, each a table of rows.
#include "main/menus/effect_menus.h"
#include "main/menus/common_menus.h"
#include "main/menus/menu_forms.h"
#include "main/menus/menu_sheet.h"
#include "main/menus/window_menus.h"

namespace {

enum : int {
    A_FRAME = T_WINDOW_FIRST, A_FILE, A_FILE_PRESENT, A_NONIMAGE, A_URL, A_CTRL, A_IMAGE, A_STILL, A_STILL_OR_EMPTY,
    A_RESERVED, A_PHOTOXML, A_DRAWXML, A_MEMO, A_IMGCLIP, A_FILE_OR_IMGCLIP, A_SPREADCLIP, A_SPREAD, A_LINKED,
    A_PASSWORD, A_MULTI, A_DIGITAL, A_KIND_LT2, A_BOOKMARKS, A_FIXED, A_FRAME_OR_UNFIXED, A_FILE_OR_NOFRAME,
    A_INDEX_CLOSED, A_DELETED, A_TEXT_MENU,
};
static_assert(A_TEXT_MENU < 64);

constexpr uint64_t P4 = T(T_PLAN_4), P31 = T(T_PLAN_31), P4_31 = T(T_PLAN_4) | T(T_PLAN_31), EASY = T(T_EASY),
                   REF = T(T_REFERENCE), EDIT = T(T_EDIT_STD), RES = T(A_RESERVED), DRAW = T(A_DRAWXML);

constexpr MENU_ROW kSearch[] = {
    Cmd(30060, 0, P4), Cmd(20003), Cmd(20634), Cmd(20433), Cmd(20710, T(T_PLAN_9_76)), Cmd(20711, 0, T(T_PLAN_9_76)),
};
constexpr MENU_ROW kSearchShort[] = {Cmd(20003), Cmd(20634)};

constexpr MENU_ROW kPhotoInfo[] = {
    Cmd(30011), Cmd(30015, 0, P4), Cmd(30012, T(A_PHOTOXML)),
    Cmd(30513, T(T_SPREADSHEET) | T(A_PHOTOXML), T(T_PLAN_76) | P31 | RES), Cmd(30514, T(A_PHOTOXML), RES),
};
constexpr MENU_ROW kThumb[] = {Cmd(20051), Cmd(20052)};

constexpr MENU_ROW kPageLayout[] = {Cmd(20530), Cmd(20534)};
constexpr MENU_ROW kPageInsert[] = {Cmd(20531), Cmd(20538)};
constexpr MENU_ROW kBackup[] = {Cmd(20080), Cmd(20081)};
constexpr MENU_ROW kSpreadClip[] = {Cmd(20033), Cmd(20029, T(A_SPREADCLIP))};
constexpr MENU_ROW kAlbumUse[] = {
    Cmd(20515, T(T_WEB_PLUGIN), EASY), Shared(CM_SLIDE_SHOW, 20672), Cmd(20345), Cmd(20082, 0, EASY),
    Cmd(20553, T(T_CLIP_ART) | T(A_SPREAD) | T(T_PLAN_9_76), T(A_FIXED)),
};
constexpr MENU_ROW kEditAll[] = {Cmd(20469)};
constexpr MENU_ROW kBookmark[] = {
    Cmd(20352), Cmd(20357, T(A_BOOKMARKS)), Cmd(20599, T(A_BOOKMARKS) | T(A_INDEX_CLOSED)),
};
constexpr MENU_ROW kPageCount[] = {
    Cmd(20062), Cmd(20063, 0, T(A_PASSWORD)), Cmd(20064, T(T_MANY_ALBUMS), T(A_LINKED) | T(A_PASSWORD)),
};
constexpr MENU_ROW kTidy[] = {
    Shared(CM_SORT, 20095), Cmd(20513, T(A_FIXED)), Shared(CM_CONVERT_ALL, 20124, EDIT, REF),
    Sub(20061, kPageCount), Cmd(20091),
};
constexpr MENU_ROW kRotateUndo[] = {Cmd(20804)};
constexpr MENU_ROW kTextBatch[] = {Cmd(30230, 0, P4), Cmd(20602)};

constexpr MENU_ROW kAlbum[] = {
    Special(ROW_ALBUM_PLUGIN, 0), Cmd(20547), Cmd(30016, 0, P4), Sep(), Shared(CM_ADD_IMAGE, 20021), Sep(),
    Cmd(20549, T(A_LINKED)), Sep(T(A_LINKED)),
    Sub(20536, kPageLayout, T(A_SPREAD)), Sub(20561, kPageInsert, T(A_SPREAD)), Sep(T(A_SPREAD)),
    Sub(20079, kBackup), Sep(),
    Sub(20032, kSpreadClip, T(A_SPREAD), EASY), Sep(T(A_SPREAD), EASY),
    Sub(20610, kAlbumUse), Sep(),
    Sub(20125, kEditAll, EDIT, EASY | REF), Sep(EDIT, EASY | REF),
    Sub(20358, kBookmark, T(A_FRAME), P4), Sep(T(A_FRAME), P4_31),
    Cmd(20668), Cmd(20062, EASY), Sub(20612, kTidy, 0, EASY), Cmd(20666),
    Sub(20805, kRotateUndo, T(T_MENUTYPE2)), Sep(0, EASY), Sub(20613, kTextBatch, 0, EASY), Sep(0, EASY),
    Shared(CM_DELETE_ALL, 20451, 0, EASY),
};

constexpr MENU_ROW kImageEdit[] = {
    Cmd(20611, T(T_ADDON)), Sep(T(T_ADDON)), Cmd(20806), Sep(), Sub(20344, kRotateMirrorRows), Cmd(20408), Cmd(20409),
    Cmd(20328), Cmd(30900), Sep(), Sub(20411, kEffectRows), Sub(20478, kDeformationRows),
};
constexpr MENU_ROW kImageUse[] = {Cmd(20603), Cmd(20607, 0, EASY), Cmd(20041, 0, EASY)};
constexpr MENU_ROW kFrameClip[] = {Cmd(20031, T(A_FILE)), Cmd(20025, T(A_IMGCLIP))};
constexpr MENU_ROW kFrameBookmark[] = {Cmd(20352)};
constexpr MENU_ROW kRotate[] = {Cmd(20802, T(A_FILE)), Cmd(20803, T(A_FILE)), Cmd(20804)};
constexpr MENU_ROW kFormat[] = {Cmd(20039), Cmd(20044), Cmd(20040), Cmd(20042)};
constexpr MENU_ROW kText[] = {
    Cmd(20059), Cmd(30240, T(A_FILE), P4), Cmd(20601, T(A_FILE), EASY | RES), Cmd(20060, T(A_FILE)),
};
constexpr MENU_ROW kInsertFrame[] = {Cmd(20108, T(A_FRAME_OR_UNFIXED)), Cmd(20109, T(A_FRAME))};

constexpr MENU_ROW kFrame[] = {
    Special(ROW_IMAGE_PLUGIN, 0, T(A_STILL) | EDIT, EASY),
    Special(ROW_VIEWER_PRG, 0, T(A_FILE_PRESENT) | EDIT, RES),
    Cmd(20652, T(A_FRAME)), Sep(T(A_FRAME)),
    Sub(20107, kInsertFrame, T(A_FRAME_OR_UNFIXED)),
    Sep(T(A_STILL) | EDIT, REF), Sub(20105, kImageEdit, T(A_STILL) | EDIT, REF | RES),
    Sep(T(A_IMAGE), RES), Sub(20609, kImageUse, T(A_IMAGE), RES),
    Sep(T(A_FILE_OR_IMGCLIP), EASY | RES), Sub(20030, kFrameClip, T(A_FILE_OR_IMGCLIP), EASY),
    Sep(T(A_FRAME)), Sub(20358, kFrameBookmark, T(A_FRAME), P4), Sep(T(A_FRAME), P4_31),
    Sub(20801, kRotate, T(A_FILE_OR_NOFRAME)), Cmd(20592, T(A_FRAME)), Sep(T(A_FILE)),
    Cmd(20084, T(A_FILE), RES), Sub(20043, kFormat, T(A_IMAGE) | EDIT, EASY | REF | RES),
    Cmd(20100, T(A_FILE), RES), Cmd(20101, T(A_FILE), RES), Sep(T(A_FILE), RES),
    Shared(CM_SOUND, 20054, T(A_FILE), RES), Sep(T(A_FRAME), RES),
    Sub(20058, kText, T(A_TEXT_MENU)),
    Cmd(20065, T(A_FRAME) | T(A_MEMO)), Cmd(20066, T(A_FRAME), T(A_MEMO)),
    Sep(T(A_FILE), RES), Cmd(20027, T(A_FILE)),
};

constexpr MENU_ROW kNormal[] = {
    Cmd(20948, RES), Sep(RES),
    Sub(30010, kPhotoInfo, T(A_STILL_OR_EMPTY), DRAW | P4), Sep(T(A_STILL_OR_EMPTY), DRAW | P4_31),
    Cmd(30032, T(A_STILL) | T(A_PHOTOXML) | P4, DRAW), Sep(T(A_STILL) | T(A_PHOTOXML) | P4, DRAW),
    Cmd(20304), Cmd(20950), Sep(),
    Sub(20049, kThumb, T(A_NONIMAGE), RES), Cmd(20559, T(A_URL)), Cmd(20687, T(A_CTRL) | T(T_VARIANT2)),
    Sep(T(A_NONIMAGE), RES),
    Sub(20078, kAlbum), Sep(), Sub(20028, kFrame), Sep(), Cmd(20094), Sep(),
    Sub(20432, kSearch, 0, EASY), Sep(0, EASY), Special(ROW_ONLINE), Sep(), Shared(CM_HELP, 20308), Sep(),
    Cmd(20331), Special(ROW_RECENT),
};

constexpr MENU_ROW kDigitalFrame[] = {
    Special(ROW_IMAGE_PLUGIN, 1, T(A_STILL) | T(A_KIND_LT2), EASY), Cmd(20652, T(A_FRAME)), Sep(T(A_FRAME)),
    Cmd(20055, T(A_FILE)),
};
constexpr MENU_ROW kDigital[] = {
    Special(ROW_ALBUM_PLUGIN, 1), Cmd(20548), Sep(), Cmd(20110, T(A_KIND_LT2)), Cmd(20345), Sep(),
    Sub(20028, kDigitalFrame, T(A_FILE)), Sep(T(A_FILE)), Cmd(20094), Sep(),
    Sub(20432, kSearchShort, 0, EASY), Sep(0, EASY), Special(ROW_ONLINE), Sep(), Shared(CM_HELP, 20308), Sep(),
    Cmd(20331),
};

constexpr MENU_ROW kMultiUse[] = {Cmd(20515, T(T_WEB_PLUGIN), EASY), Cmd(20110), Cmd(20083, 0, EASY), Cmd(20603)};
constexpr MENU_ROW kMultiEdit[] = {Cmd(20439)};
constexpr MENU_ROW kMulti[] = {
    Special(ROW_ALBUM_PLUGIN, -1), Cmd(20304), Cmd(20950), Sep(), Cmd(20031, 0, EASY), Sep(0, EASY),
    Sub(20610, kMultiUse), Sep(), Sub(20125, kMultiEdit, T(A_STILL) | EDIT, EASY), Sep(T(A_STILL) | EDIT, EASY),
    Cmd(20027), Sep(T(A_STILL), EASY), Cmd(20130), Sep(), Cmd(20094), Sep(), Special(ROW_ONLINE), Sep(),
    Shared(CM_HELP, 20308), Sep(), Cmd(20331),
};

constexpr MENU_ROW kDeleted[] = {
    Cmd(20537, 0, EASY), Sep(0, EASY), Cmd(20077), Sep(), Cmd(20027, T(A_FILE)), Sep(T(A_FILE)), Cmd(20094), Sep(),
    Cmd(20652, T(A_FRAME)), Sep(T(A_FRAME)), Special(ROW_ONLINE), Sep(), Shared(CM_HELP, 20308), Sep(), Cmd(20331),
};

constexpr MENU_ROW kViewerFrame[] = {Cmd(20652, T(A_FRAME)), Sep(T(A_IMAGE)), Sub(20609, kImageUse, T(A_IMAGE))};
constexpr MENU_ROW kViewer[] = {
    Cmd(20094), Sep(), Cmd(20053, T(A_STILL), DRAW | P4_31), Sep(T(A_STILL), DRAW | P4_31),
    Cmd(20548, T(A_DIGITAL)), Sep(T(A_DIGITAL)), Cmd(20110, T(A_KIND_LT2)), Cmd(20345),
    Cmd(20304, 0, T(A_DIGITAL)), Cmd(20082, 0, T(A_DIGITAL) | EASY), Sep(),
    Sub(20028, kViewerFrame, T(A_FRAME), T(A_DIGITAL)), Sep(T(A_FILE), T(A_DIGITAL)),
    Cmd(20031, T(A_IMAGE), T(A_DIGITAL) | EASY), Sep(T(A_IMAGE), T(A_DIGITAL) | EASY),
    Sub(20432, kSearch, 0, EASY), Sep(), Shared(CM_HELP, 20308), Sep(), Cmd(20331),
};

// The form of a request, first match wins.
constexpr MENU_FORM kForms[] = {
    FORM(kViewer, T(T_VIEWER), 0), FORM(kDeleted, T(A_DELETED), 0), FORM(kMulti, T(A_MULTI), 0),
    FORM(kDigital, T(A_DIGITAL), 0), FORM(kNormal, 0, 0),
};

struct TERM_FIELD {
    bool ABM_MENU_STATE::*field;
    int term;
};
constexpr TERM_FIELD kFields[] = {
    {&ABM_MENU_STATE::frame, A_FRAME}, {&ABM_MENU_STATE::reserved, A_RESERVED},
    {&ABM_MENU_STATE::linkedFolder, A_LINKED}, {&ABM_MENU_STATE::password, A_PASSWORD},
    {&ABM_MENU_STATE::multiSelection, A_MULTI}, {&ABM_MENU_STATE::bookmarks, A_BOOKMARKS},
    {&ABM_MENU_STATE::fixedFrames, A_FIXED}, {&ABM_MENU_STATE::indexWindowClosed, A_INDEX_CLOSED},
    {&ABM_MENU_STATE::deletedImages, A_DELETED}, {&ABM_MENU_STATE::spreadShown, A_SPREAD},
};

uint64_t AbmTerms(const ABM_MENU_STATE &s, uint64_t global)
{
    uint64_t t = global;
    for (const TERM_FIELD &f : kFields)
        if (s.*f.field) t |= T(f.term);
    auto set = [&](int term, bool on) {
        if (on) t |= T(term);
    };
    bool viewer = global & T(T_VIEWER);
    bool frame = s.frame, file = frame && s.file, nonImage = file && s.nonImage, image = file && !nonImage;
    bool multiInViewer = (s.multiSelection || s.selectionCleared) && viewer;
    bool still = multiInViewer ? false : s.multiSelection ? s.stillSelection : image && !s.animated;
    bool empty = frame && (s.reserved || !s.file);
    bool photoXml = !s.multiSelection && s.photoXml && !multiInViewer;
    bool drawingXml = !s.multiSelection && !photoXml && s.drawingXml && !multiInViewer;
    set(A_FILE, file);
    set(A_FILE_PRESENT, file && s.filePresent);
    set(A_NONIMAGE, nonImage);
    set(A_URL, nonImage && s.urlLink);
    set(A_CTRL, nonImage && !s.urlLink && s.controlFile);
    set(A_IMAGE, image);
    set(A_STILL, still);
    set(A_STILL_OR_EMPTY, still || empty);
    set(A_PHOTOXML, photoXml);
    set(A_DRAWXML, drawingXml);
    set(A_MEMO, frame && s.memoShown);
    set(A_IMGCLIP, frame && s.imageOnClipboard);
    set(A_FILE_OR_IMGCLIP, file || (frame && s.imageOnClipboard));
    set(A_SPREADCLIP, s.spreadShown && s.spreadOnClipboard);
    set(A_DIGITAL, s.nKind != 0);
    set(A_KIND_LT2, s.nKind < 2);
    set(A_FRAME_OR_UNFIXED, frame || !s.fixedFrames);
    set(A_FILE_OR_NOFRAME, file || !frame);
    set(A_TEXT_MENU, (global & T(T_PLAN_31)) ? !drawingXml : frame);
    if (viewer) t &= ~T(A_MULTI);  // the viewer form clears the selection
    return t;
}

} // namespace

HMENU BuildAbmMenu(HWND hwnd, const ABM_MENU_STATE &s)
{
    MENU_REQUEST_STATE state = {hwnd, AbmTerms(s, GlobalMenuTerms()), s.nKind};
    return BuildMenuForm(kForms, state);
}

void ShowAbmPopupMenu(HWND hwnd, POINT *pt, const ABM_MENU_STATE *s)
{
    SHEET_CONTEXT ctx = {};
    ctx.nOwnerKind = 1;
    ctx.albumTarget = s->frame || s->multiSelection;
    ctx.abmMulti = s->multiSelection;
    ctx.emptyFrame = s->frame && !s->file;
    ctx.reservedFrame = s->reserved;
    ctx.pagesShown = s->spreadShown;
    ctx.frameSound = s->frameSound;
    ctx.albumKindNormal = s->nKind == 0;
    SetSheetCaptions(ctx, s->pszAlbumTitle, s->nKind, s->multiSelection ? 3108 : ctx.emptyFrame ? 3107 : 3106,
                     s->pszFrameFile, s->pszProtNames[0], s->pszProtNames[1]);
    SetMenuSheetContext(ctx);
    ShowBuiltMenu(hwnd, pt, [&] { return BuildAbmMenu(hwnd, *s); });
}
