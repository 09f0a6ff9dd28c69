// The bookshelf window's right-button menu: five forms, each a table of rows.
#include "main/menus/common_menus.h"
#include "main/menus/menu_forms.h"
#include "main/menus/menu_sheet.h"
#include "main/menus/window_menus.h"
#include "main/startup/globals.h"
#include "platform/Corvell/corvell.h"

namespace {

enum : int {
    B_ON_ALBUM = T_WINDOW_FIRST, B_SEVERAL, B_DIGITAL, B_KIND_LT2, B_LINKED, B_PASSWORD, B_DELETED, B_FIXED,
    B_NONE_IN_BOX, B_IN_CLOSED_BOX, B_BOX_CLICK, B_FOCUS_OPEN_BOX, B_GROUP,
};

constexpr uint64_t P4 = T(T_PLAN_4), P0 = T(T_PLAN_0), EASY = T(T_EASY), REF = T(T_REFERENCE),
                   ON = T(B_ON_ALBUM), ALB = T(T_ALBUMS), XL = T(T_SPREADSHEET);

constexpr MENU_ROW kSearch[] = {
    Cmd(30060, 0, P4), Cmd(20003), Cmd(20634), Cmd(20433), Cmd(20710, T(T_PLAN_9_76)), Cmd(20711, 0, T(T_PLAN_9_76)),
};
constexpr MENU_ROW kSearchShort[] = {Cmd(20003), Cmd(20634)};

constexpr MENU_ROW kBatchInput[] = {Cmd(30210, ALB, P4 | P0), Cmd(30212, ALB, P0)};
constexpr MENU_ROW kDataUse[] = {
    Cmd(30515, ALB, P4 | P0), Cmd(30516, ALB, P0), Cmd(30511, ALB), Cmd(30512), Cmd(30517, T(T_CHECKLIST_OK), REF),
    Cmd(30213, ALB, P4 | P0),
};
constexpr MENU_ROW kGroupDataUse[] = {Cmd(30515, ALB, P4 | P0), Cmd(30516, ALB, P0), Cmd(30213, ALB, P4 | P0)};
constexpr MENU_ROW kRotateUndo[] = {Cmd(20804)};
constexpr MENU_ROW kFrame[] = {Sub(20805, kRotateUndo, ON)};
constexpr MENU_ROW kCameraLink[] = {Cmd(30604), Cmd(30603), Cmd(30602)};

constexpr MENU_ROW kShelfBackup[] = {Cmd(20564), Cmd(20563, ALB), Cmd(20200)};
constexpr MENU_ROW kShelf[] = {
    Special(ROW_SHELF_PLUGIN, 0), Cmd(20088, 0, REF), Sep(0, REF), Cmd(20076), Cmd(20077, ON), Sep(0, EASY | REF),
    Sub(20565, kShelfBackup, 0, EASY | REF), Sep(ALB, EASY), Shared(CM_TIDY_SHELF, 20454, ALB, EASY),
};

constexpr MENU_ROW kAlbumBackup[] = {Cmd(20080), Cmd(20081, ON), Cmd(20092, ALB)};
constexpr MENU_ROW kAlbumUse[] = {
    Cmd(20515, ON | T(T_WEB_PLUGIN), EASY), Shared(CM_SLIDE_SHOW, 20672, ON), Cmd(20345, ON), Cmd(20082, ON, EASY),
};
constexpr MENU_ROW kPageCount[] = {Cmd(20062), Cmd(20063), Cmd(20064, T(T_MANY_ALBUMS), T(B_LINKED))};
constexpr MENU_ROW kTidy[] = {
    Shared(CM_SORT, 20095), Cmd(20513, T(B_FIXED)), Shared(CM_CONVERT_ALL, 20124, T(T_EDIT_STD), REF),
    Sub(20061, kPageCount), Cmd(20091),
};
constexpr MENU_ROW kTextBatch[] = {Cmd(30230, 0, P4), Cmd(20602)};
constexpr MENU_ROW kAlbum[] = {
    Special(ROW_ALBUM_PLUGIN, 0, ON), Cmd(20547, ON), Sep(ON), Shared(CM_ADD_IMAGE, 20021, ON),
    Sep(ON | T(B_LINKED)), Cmd(20549, ON | T(B_LINKED)), Sep(ON),
    Sub(20079, kAlbumBackup), Sep(ON), Sub(20610, kAlbumUse, ALB), Sep(ON),
    Cmd(20668, ON), Cmd(20062, EASY), Sub(20612, kTidy, ON, EASY), Cmd(20337, ON, EASY | REF), Cmd(20666, ON),
    Sep(ON, EASY | P4), Cmd(30016, 0, P4), Sep(ON, EASY), Sub(20613, kTextBatch, ON, EASY), Sep(ON, EASY),
    Shared(CM_DELETE_ALL, 20451, ON, EASY), Sep(ON | T(B_NONE_IN_BOX), P4), Cmd(20068, ON | T(B_NONE_IN_BOX), P4),
};

constexpr MENU_ROW kNormal[] = {
    Cmd(30001), Cmd(30101, T(T_OUTPUT_OK), REF), Sub(30520, kBatchInput, XL, REF), Sub(30510, kDataUse, XL, REF),
    Cmd(20304, ON), Cmd(20950, ALB), Cmd(20951, 0, P4), Cmd(30031), Cmd(30005),
    Cmd(30211, T(T_PLAN_73_81) | T(T_ANSI_USER)), Cmd(30006), Cmd(30003), Cmd(30014), Cmd(30100, 0, REF), Sep(),
    Shared(CM_NEW_ALBUM, 20694), Shared(CM_BLACKBOARD_IMPORT, 20966), Sep(),
    Sub(20335, kShelf), Sep(), Sub(20078, kAlbum), Sep(), Sub(20028, kFrame, ON), Sep(ON),
    Cmd(20094), Sep(), Sub(20432, kSearch, ALB, EASY), Sep(ALB, EASY),
    Sub(30600, kCameraLink, T(T_CAMERA_MENU), REF), Sep(T(T_CAMERA_MENU), REF),
    Special(ROW_ONLINE), Sep(), Cmd(20332, 0, EASY), Sep(0, EASY), Shared(CM_HELP, 20308), Sep(), Cmd(20329),
    Special(ROW_RECENT),
};

constexpr MENU_ROW kDigitalBackup[] = {Cmd(20563), Cmd(20564), Cmd(20200)};
constexpr MENU_ROW kDigitalShelf[] = {
    Cmd(20088, 0, REF), Sep(0, REF), Cmd(20076), Cmd(20077), Sep(), Sub(20565, kDigitalBackup, 0, EASY | REF),
};
constexpr MENU_ROW kDigital[] = {
    Special(ROW_ALBUM_PLUGIN, 1), Cmd(20548), Sep(), Cmd(20110, T(B_KIND_LT2)), Cmd(20345), Sep(),
    Cmd(20337, 0, EASY | REF), Sep(0, EASY | REF), Shared(CM_NEW_ALBUM, 20694), Sep(), Sub(20335, kDigitalShelf),
    Sep(), Cmd(20094), Sep(), Cmd(30031), Sep(), Sub(20432, kSearchShort, 0, EASY), Sep(0, EASY),
    Special(ROW_ONLINE), Sep(), Cmd(20332, 0, EASY), Sep(0, EASY), Shared(CM_HELP, 20308), Sep(), Cmd(20329),
};

constexpr MENU_ROW kDeleted[] = {
    Cmd(20537, 0, EASY), Sep(0, EASY), Cmd(20077), Sep(), Cmd(20094), Sep(), Cmd(30031), Sep(), Special(ROW_ONLINE),
    Sep(), Cmd(20332, 0, EASY), Sep(0, EASY), Shared(CM_HELP, 20308), Sep(), Cmd(20329),
};

constexpr MENU_ROW kBox[] = {Cmd(20069, 0, EASY), Cmd(20070, T(B_FOCUS_OPEN_BOX))};
constexpr MENU_ROW kGroup[] = {
    Sub(30520, kBatchInput, XL, REF), Sub(30510, kGroupDataUse, XL, REF), Cmd(30101, T(T_OUTPUT_OK), REF), Sep(),
    Cmd(20337, 0, EASY | REF), Sep(0, EASY | REF), Cmd(20077, 0, T(B_IN_CLOSED_BOX)), Sep(0, T(B_IN_CLOSED_BOX)),
    Cmd(20950), Sep(), Cmd(20092), Cmd(20563, T(B_BOX_CLICK), REF),
    Cmd(20068, T(B_NONE_IN_BOX), T(B_BOX_CLICK) | P4), Sep(T(B_NONE_IN_BOX), T(B_BOX_CLICK) | P4),
    Sub(20067, kBox, T(B_BOX_CLICK), REF), Sep(T(B_BOX_CLICK), EASY | REF),
    Cmd(20094), Sep(), Cmd(30031), Sep(), Special(ROW_ONLINE), Sep(), Cmd(20332, 0, EASY), Sep(0, EASY),
    Shared(CM_HELP, 20308), Sep(), Cmd(20329),
};

constexpr uint64_t kOpenAlbum = ON;
constexpr MENU_ROW kViewer[] = {
    Cmd(30001), Cmd(30031, T(T_SEVERAL_BKS)), Sep(), Cmd(20094), Sep(), Cmd(20548, T(B_DIGITAL)), Sep(T(B_DIGITAL)),
    Cmd(20110, T(B_KIND_LT2) | kOpenAlbum, T(B_PASSWORD)), Cmd(20345, kOpenAlbum, T(B_PASSWORD)),
    Cmd(20304, kOpenAlbum, T(B_DIGITAL) | T(B_PASSWORD)), Cmd(20082, kOpenAlbum, T(B_DIGITAL) | T(B_PASSWORD) | EASY),
    Sep(kOpenAlbum, T(B_PASSWORD)), Sub(20432, kSearch, ALB, EASY), Sep(), Shared(CM_HELP, 20308), Sep(),
    Cmd(20329),
};

constexpr MENU_FORM kForms[] = {
    FORM(kViewer, T(T_VIEWER), 0), FORM(kGroup, T(B_GROUP), 0), FORM(kDeleted, T(B_DELETED), 0),
    FORM(kDigital, T(B_DIGITAL), 0), FORM(kNormal, 0, 0),
};

uint64_t BksTerms(const BKS_MENU_STATE &s, uint64_t global)
{
    uint64_t t = global;
    auto set = [&](int term, bool on) {
        if (on) t |= T(term);
    };
    bool on = s.onAlbum && (global & T(T_ALBUMS));
    bool single = on && !s.severalSelected;
    set(B_ON_ALBUM, on);
    set(B_SEVERAL, s.severalSelected);
    set(B_DIGITAL, single && s.nKind != 0);
    set(B_KIND_LT2, single && s.nKind < 2);
    set(B_LINKED, single && s.linkedFolder);
    set(B_PASSWORD, single && s.password);
    set(B_DELETED, single && s.deletedImages);
    set(B_FIXED, single && s.fixedFrames);
    set(B_NONE_IN_BOX, s.noneInBox);
    set(B_IN_CLOSED_BOX, s.inClosedBox);
    bool boxClick = !s.severalSelected && s.boxClick;
    set(B_BOX_CLICK, boxClick);
    set(B_FOCUS_OPEN_BOX, s.focusInOpenBox);
    set(B_GROUP, s.severalSelected || (single && s.password) || boxClick);
    return t;
}

} // namespace

HMENU BuildBksMenu(HWND hwnd, const BKS_MENU_STATE &s)
{
    MENU_REQUEST_STATE state = {hwnd, BksTerms(s, GlobalMenuTerms()), s.nKind};
    return BuildMenuForm(kForms, state);
}

void ShowBksPopupMenu(HWND hwnd, POINT *pt, const BKS_MENU_STATE *s)
{
    SHEET_CONTEXT ctx = {};
    ctx.nOwnerKind = 0;
    ctx.shelfTarget = s->onAlbum || s->severalSelected;
    ctx.shelfMulti = s->severalSelected;
    ctx.focusedBox = s->focusedBox;
    ctx.allInClosedBox = s->allInClosedBox;
    ctx.planWas4 = s->planWas4;
    ctx.albumKindNormal = s->nKind == 0;
    SetSheetCaptions(ctx, s->pszAlbumTitle, s->nKind, 0, nullptr, s->pszProtNames[0], s->pszProtNames[1]);
    if (s->severalSelected || (s->focusedBox && s->szBoxName[0])) ctx.protectedCaption = false;
    if (s->severalSelected) {
        wcscpy_s(ctx.szCaption[1], LoadMyString(g.hInst, s->allInClosedBox ? 15051 : 3105));
    } else if (s->focusedBox && s->szBoxName[0]) {
        // The albums of the focused BOX: the BOX's name.
        wchar_t format[64];
        wcscpy_s(format, LoadMyString(g.hInst, 15054));
        wsprintfW(ctx.szCaption[1], format, s->szBoxName);  // the text holds %s for wide text
    }
    SetMenuSheetContext(ctx);
    ShowBuiltMenu(hwnd, pt, [&] { return BuildBksMenu(hwnd, *s); });
}
