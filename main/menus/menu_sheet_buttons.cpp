// The fixed table of the command sheet's buttons, their pre-conditions and candidate commands.
#include "main/menus/menu_sheet_buttons.h"
#include "main/menus/common_menus.h"
#include "main/menus/recent_commands.h"
#include "main/startup/globals.h"
#include "main/startup/paths.h"
#include "platform/Corvell/corvell.h"
#include <cstdio>

const int kSheetGroupSize[SHEET_GROUPS] = {15, 14, 13};

namespace {

// Pre-conditions of a button for one target.
enum PRE : uint8_t {
    P_NO, P_YES, P_KEPT, P_RESERVED, P_EMPTY, P_EMPTY_OR_IMGWND, P_PAGES, P_ALBUM_TARGET, P_MULTI, P_SHELF_PLUGIN,
    P_ALBUM_PLUGIN, P_FRAME_PLUGIN, P_VIEWER_PRG, P_NOT_PENDING, P_SOUND, P_CAMERA, P_ONLINE, P_IMGWND, P_TRASH,
};
// Conditions of one candidate.
enum COND : uint8_t {
    C_ALL, C_NOT4, C_MULTI, C_NOMULTI, C_SHELFMULTI, C_NOSHELFMULTI, C_FOCUSBOX_SINGLE, C_PLAN976, C_NOTPLAN976,
    C_NOTRESERVED, C_EMPTY, C_NOTEMPTY, C_IMGWND, C_ABMWND_SINGLE, C_ABMWND_MULTI, C_NOTVIEWER, C_PLANWASNOT4,
    C_BOXPRINT, C_NOBOXPRINT, C_NOTEMPTY_NOTRES, C_RESERVED, C_RESERVED_EMPTY, C_FRAME_ABMWND, C_FRAME_IMGWND,
    C_NOTEMPTY_FRAME,
};

struct CAND {
    int id;
    COND cond;
};
struct CANDS {
    const CAND *c;
    int n;
};
struct SHEET_BUTTON {
    int id;
    int icon;
    PRE pre[3];     // B, A, F
    CANDS cand[3];  // B, A, F
};

#define L(name) CANDS{name, int(sizeof name / sizeof name[0])}
constexpr CANDS NONE = {nullptr, 0};

// Group 1.
constexpr CAND k113[] = {{20948, C_ALL}};
constexpr CAND k100[] = {{30100, C_ALL}};
constexpr CAND k101[] = {{20076, C_ALL}};
constexpr CAND k102B[] = {{20695, C_ALL}, {20697, C_ALL}, {20965, C_NOT4}};
constexpr CAND k102A[] = {{20022, C_ALL}, {20023, C_ALL}, {20964, C_NOT4}};
constexpr CAND k102F[] = {{20022, C_ALL}, {20023, C_ALL}};
constexpr CAND k114[] = {{20967, C_ALL}};
constexpr CAND k103B[] = {{20699, C_ALL}};
constexpr CAND k103A[] = {{20026, C_ALL}};
constexpr CAND k104B[] = {{20698, C_ALL}};
constexpr CAND k104A[] = {{20024, C_ALL}};
constexpr CAND k106[] = {{20025, C_ALL}, {20029, C_ALL}};
constexpr CAND k107[] = {{20050, C_ALL}, {20036, C_ALL}};
constexpr CAND k108[] = {{20352, C_ALL}, {20599, C_ALL}};
constexpr CAND k109[] = {{20108, C_ALL}};
constexpr CAND k110[] = {{20531, C_ALL}};
constexpr CAND k111[] = {{20553, C_ALL}};
constexpr CAND k112[] = {{20080, C_ALL}, {20564, C_ALL}, {20200, C_ALL}};

// Group 2.
constexpr CAND k200[] = {{30101, C_ALL}};
constexpr CAND k201[] = {{20110, C_ALL}, {20671, C_ALL}, {20345, C_ALL}};
constexpr CAND k203[] = {{20515, C_ALL}};
constexpr CAND k204B[] = {{20950, C_ALL}};
constexpr CAND k204A[] = {{20950, C_BOXPRINT}, {20304, C_NOBOXPRINT}, {20951, C_NOBOXPRINT}};
constexpr CAND k204F[] = {{20950, C_BOXPRINT}, {20304, C_ABMWND_MULTI}, {20603, C_NOBOXPRINT}, {20607, C_NOBOXPRINT}};
constexpr CAND k205A[] = {{20082, C_ALL}, {20083, C_ALL}};
constexpr CAND k205F[] = {{20082, C_MULTI}, {20083, C_MULTI}, {20041, C_NOMULTI}};
constexpr CAND k206[] = {{20031, C_ALL}, {20033, C_ALL}};
constexpr CAND k207B[] = {{20498, C_ALL}};
constexpr CAND k207A[] = {{20497, C_ALL}};
constexpr CAND k207F[] = {{20497, C_MULTI}, {20496, C_ALL}};
constexpr CAND k208B[] = {{20092, C_ALL}, {20563, C_ALL}};
constexpr CAND k208A[] = {{20092, C_FOCUSBOX_SINGLE}, {20081, C_NOSHELFMULTI}, {20092, C_SHELFMULTI}, {20563, C_SHELFMULTI}};
constexpr CAND k208F[] = {{20081, C_ALL}, {20563, C_ALL}};
constexpr CAND k209A[] = {{20541, C_ALL}, {20469, C_ALL}};
constexpr CAND k209F[] = {
    {20325, C_IMGWND}, {20611, C_FRAME_IMGWND}, {20806, C_FRAME_IMGWND}, {20344, C_FRAME_IMGWND},
    {20408, C_FRAME_IMGWND}, {20409, C_FRAME_IMGWND}, {20328, C_FRAME_IMGWND}, {30900, C_FRAME_IMGWND},
    {20411, C_FRAME_IMGWND}, {20478, C_FRAME_IMGWND}, {20359, C_IMGWND}, {20430, C_IMGWND},
    {20541, C_ABMWND_MULTI}, {20439, C_ABMWND_MULTI},
};
constexpr CAND k212[] = {{30510, C_ALL}};
constexpr CAND k213[] = {{20433, C_ALL}, {20711, C_ALL}, {20710, C_ALL}, {30213, C_ALL}};

// Group 3.
constexpr CAND k300B[] = {{20548, C_ALL}, {20454, C_ALL}};
constexpr CAND k300A[] = {
    {20337, C_SHELFMULTI}, {20668, C_ALL}, {20548, C_ALL}, {20612, C_ALL}, {20337, C_NOSHELFMULTI}, {20666, C_ALL},
    {20805, C_ALL}, {20536, C_ALL}, {20549, C_ALL}, {20068, C_PLANWASNOT4}, {20070, C_ALL},
};
constexpr CAND k300F[] = {
    {20118, C_ALL}, {20477, C_ALL}, {20678, C_ALL}, {20801, C_NOTEMPTY}, {20592, C_ALL}, {20049, C_ALL},
    {20559, C_ALL}, {20084, C_ALL}, {20043, C_ALL}, {20020, C_ALL}, {20654, C_ALL}, {20330, C_ALL}, {20101, C_ALL},
    {20100, C_ALL},
};
constexpr CAND k301[] = {{30001, C_ALL}, {30005, C_ALL}, {30211, C_ALL}, {30006, C_ALL}, {30003, C_ALL}, {30014, C_ALL}};
constexpr CAND k302A[] = {{30016, C_ALL}};
constexpr CAND k302F[] = {{30010, C_ALL}};
constexpr CAND k303[] = {{30032, C_ALL}, {30520, C_ALL}};
constexpr CAND k304[] = {{30520, C_ALL}};
constexpr CAND k305[] = {{30060, C_ALL}, {20003, C_ALL}, {20634, C_ALL}, {20433, C_ALL}, {20710, C_PLAN976}, {20711, C_NOTPLAN976}};
constexpr CAND k306A[] = {{20602, C_ALL}, {30230, C_ALL}};
constexpr CAND k306F[] = {
    {20059, C_ALL}, {20601, C_NOTEMPTY_NOTRES}, {20066, C_ALL}, {20065, C_ALL}, {20060, C_NOTEMPTY}, {30240, C_NOTEMPTY},
};
constexpr CAND k307[] = {{20055, C_ALL}};
constexpr CAND k308[] = {{30604, C_ALL}, {30603, C_ALL}, {30602, C_ALL}};
constexpr CAND k309[] = {{20455, C_ALL}};
constexpr CAND k310[] = {{20308, C_ALL}};
constexpr CAND k311A[] = {
    {20077, C_ALL}, {20538, C_ALL}, {20074, C_ALL}, {20453, C_ALL}, {20452, C_ALL}, {30013, C_NOT4}, {20357, C_ALL},
};
constexpr CAND k311F[] = {
    {20109, C_EMPTY}, {20027, C_NOTEMPTY_FRAME}, {20130, C_NOTEMPTY_FRAME}, {20060, C_NOTEMPTY_FRAME},
    {20057, C_NOTEMPTY_NOTRES}, {20119, C_NOTEMPTY_NOTRES}, {20109, C_RESERVED_EMPTY},
};
constexpr CAND k312B[] = {{20329, C_ALL}};
constexpr CAND k312AF[] = {{20331, C_ALL}};

constexpr SHEET_BUTTON kGroup1[] = {
    {113, 9, {P_KEPT, P_NO, P_RESERVED}, {L(k113), L(k113), L(k113)}},
    {100, 15, {P_YES, P_NO, P_NO}, {L(k100), NONE, NONE}},
    {101, 0, {P_YES, P_NO, P_NO}, {L(k101), NONE, NONE}},
    {102, 3, {P_YES, P_YES, P_EMPTY}, {L(k102B), L(k102A), L(k102F)}},
    {114, 1, {P_YES, P_NO, P_NO}, {L(k114), NONE, NONE}},
    {103, 4, {P_YES, P_YES, P_EMPTY}, {L(k103B), L(k103A), L(k103A)}},
    {104, 28, {P_YES, P_YES, P_EMPTY}, {L(k104B), L(k104A), L(k104A)}},
    {105, 9, {P_NO, P_NO, P_NO}, {NONE, NONE, NONE}},
    {106, 5, {P_YES, P_YES, P_EMPTY_OR_IMGWND}, {L(k106), L(k106), L(k106)}},
    {107, 6, {P_NO, P_YES, P_EMPTY}, {NONE, L(k107), L(k107)}},
    {108, 7, {P_NO, P_PAGES, P_ALBUM_TARGET}, {NONE, L(k108), L(k108)}},
    {109, 30, {P_NO, P_PAGES, P_ALBUM_TARGET}, {NONE, L(k109), L(k109)}},
    {110, 32, {P_NO, P_PAGES, P_NO}, {NONE, L(k110), NONE}},
    {111, 37, {P_NO, P_PAGES, P_YES}, {NONE, L(k111), L(k111)}},
    {112, 2, {P_YES, P_YES, P_NO}, {L(k112), L(k112), NONE}},
};
constexpr SHEET_BUTTON kGroup2[] = {
    {200, 15, {P_YES, P_YES, P_NO}, {L(k200), L(k200), NONE}},
    {201, 11, {P_NO, P_YES, P_MULTI}, {NONE, L(k201), L(k201)}},
    {202, 0, {P_NO, P_NO, P_NO}, {NONE, NONE, NONE}},
    {203, 13, {P_NO, P_YES, P_MULTI}, {NONE, L(k203), L(k203)}},
    {204, 14, {P_YES, P_YES, P_YES}, {L(k204B), L(k204A), L(k204F)}},
    {205, 17, {P_NO, P_YES, P_YES}, {NONE, L(k205A), L(k205F)}},
    {206, 5, {P_NO, P_NO, P_YES}, {NONE, NONE, L(k206)}},
    {207, 20, {P_SHELF_PLUGIN, P_ALBUM_PLUGIN, P_FRAME_PLUGIN}, {L(k207B), L(k207A), L(k207F)}},
    {208, 2, {P_YES, P_YES, P_MULTI}, {L(k208B), L(k208A), L(k208F)}},
    {209, 23, {P_NO, P_YES, P_NOT_PENDING}, {NONE, L(k209A), L(k209F)}},
    {210, 0, {P_NO, P_NO, P_NO}, {NONE, NONE, NONE}},
    {211, 18, {P_NO, P_NO, P_VIEWER_PRG}, {NONE, NONE, NONE}},
    {212, 35, {P_YES, P_YES, P_YES}, {L(k212), L(k212), L(k212)}},
    {213, 16, {P_YES, P_YES, P_NO}, {L(k213), L(k213), NONE}},
};
constexpr SHEET_BUTTON kGroup3[] = {
    {300, 25, {P_YES, P_YES, P_YES}, {L(k300B), L(k300A), L(k300F)}},
    {301, 40, {P_YES, P_YES, P_NO}, {L(k301), NONE, L(k301)}},
    {302, 33, {P_NO, P_YES, P_YES}, {NONE, L(k302A), L(k302F)}},
    {303, 33, {P_NO, P_NO, P_YES}, {NONE, NONE, L(k303)}},
    {304, 34, {P_KEPT, P_KEPT, P_YES}, {L(k304), L(k304), L(k304)}},
    {305, 21, {P_YES, P_YES, P_NO}, {L(k305), L(k305), NONE}},
    {306, 8, {P_NO, P_YES, P_YES}, {NONE, L(k306A), L(k306F)}},
    {307, 24, {P_NO, P_NO, P_SOUND}, {NONE, NONE, L(k307)}},
    {308, 10, {P_CAMERA, P_NO, P_NO}, {L(k308), NONE, NONE}},
    {309, 19, {P_ONLINE, P_ONLINE, P_ONLINE}, {L(k309), L(k309), L(k309)}},
    {310, 29, {P_YES, P_YES, P_YES}, {L(k310), L(k310), L(k310)}},
    {311, 22, {P_NO, P_YES, P_TRASH}, {NONE, L(k311A), L(k311F)}},
    {312, 27, {P_YES, P_YES, P_IMGWND}, {L(k312B), L(k312AF), L(k312AF)}},
};
#undef L

struct GROUP {
    const SHEET_BUTTON *b;
    int n;
};
constexpr GROUP kGroups[SHEET_GROUPS] = {{kGroup1, 15}, {kGroup2, 14}, {kGroup3, 13}};
static_assert(sizeof kGroup1 / sizeof kGroup1[0] == 15 && sizeof kGroup2 / sizeof kGroup2[0] == 14 &&
              sizeof kGroup3 / sizeof kGroup3[0] == 13);

int TargetIndex(int target) { return target == SHEET_BKS ? 0 : target == SHEET_ABM ? 1 : 2; }

bool CondHolds(COND c, const SHEET_CONTEXT &x)
{
    int plan = g.bks.nPlanFlag;
    bool imgWnd = x.nOwnerKind == 2, abmWnd = x.nOwnerKind == 1;
    bool boxPrint = x.shelfMulti || x.focusedBox;
    switch (c) {
    case C_ALL: return true;
    case C_NOT4: return plan != 4;
    case C_MULTI: return x.abmMulti;
    case C_NOMULTI: return !x.abmMulti;
    case C_SHELFMULTI: return x.shelfMulti;
    case C_NOSHELFMULTI: return !x.shelfMulti;
    case C_FOCUSBOX_SINGLE: return !x.shelfMulti && x.focusedBox;
    case C_PLAN976: return plan == 9 || plan == 76;
    case C_NOTPLAN976: return plan != 9 && plan != 76;
    case C_NOTRESERVED: return !x.reservedFrame;
    case C_EMPTY: return !x.reservedFrame && x.emptyFrame;
    case C_NOTEMPTY: return !x.emptyFrame || x.reservedFrame || imgWnd;
    case C_IMGWND: return imgWnd;
    case C_ABMWND_SINGLE: return abmWnd && !x.abmMulti;
    case C_ABMWND_MULTI: return abmWnd && x.abmMulti;
    case C_NOTVIEWER: return !g.bViewer;
    case C_PLANWASNOT4: return !x.planWas4;
    case C_BOXPRINT: return boxPrint;
    case C_NOBOXPRINT: return !boxPrint;
    case C_NOTEMPTY_NOTRES: return (imgWnd || !x.emptyFrame) && !x.reservedFrame;
    case C_RESERVED: return x.reservedFrame;
    case C_RESERVED_EMPTY: return x.reservedFrame && x.emptyFrame;
    case C_FRAME_ABMWND: return abmWnd && !x.abmMulti;
    case C_FRAME_IMGWND: return imgWnd || (abmWnd && !x.abmMulti);
    case C_NOTEMPTY_FRAME: return imgWnd || x.reservedFrame || !x.emptyFrame;
    }
    return false;
}

bool PreHolds(PRE p, const SHEET_CONTEXT &x)
{
    bool imgWnd = x.nOwnerKind == 2;
    switch (p) {
    case P_NO: return false;
    case P_YES: return true;
    case P_KEPT: return false;  // handled by the caller
    case P_RESERVED: return x.albumTarget && x.reservedFrame;
    case P_EMPTY: return x.albumTarget && !x.abmMulti && x.emptyFrame;
    case P_EMPTY_OR_IMGWND: return (x.albumTarget && !x.abmMulti && x.emptyFrame) || imgWnd;
    case P_PAGES: return x.nOwnerKind == 1 && x.pagesShown;
    case P_ALBUM_TARGET: return x.albumTarget;
    case P_MULTI: return x.abmMulti;
    case P_SHELF_PLUGIN: return GetCommonMenu(CM_SHELF_PLUGIN) != nullptr;
    case P_ALBUM_PLUGIN: return GetCommonMenu(CM_ALBUM_PLUGIN) != nullptr;
    case P_FRAME_PLUGIN: return GetCommonMenu(CM_IMAGE_PLUGIN) || GetCommonMenu(CM_ALBUM_PLUGIN);
    case P_VIEWER_PRG: return GetCommonMenu(CM_VIEWER_PRG) != nullptr;
    case P_NOT_PENDING: return !(imgWnd && x.pendingItems);
    case P_SOUND: return imgWnd || x.albumKindNormal || x.frameSound;
    case P_CAMERA: return g.set.PeskMenu == 0;
    case P_ONLINE: return GetCommonMenu(CM_ONLINE_SERVICE) != nullptr;
    case P_IMGWND: return imgWnd;
    case P_TRASH: return x.albumTarget || (imgWnd && x.pendingItems);
    }
    return false;
}

void Add(HMENU menu, int id, SHEET_COMMAND_LIST *out)
{
    if (out->nCount >= SHEET_MAX_COMMANDS) return;
    MENUITEMINFOW mii;
    if (!FindMenuCommand(menu, id, &mii)) return;
    out->nCmd[out->nCount] = id;
    out->hSub[out->nCount] = mii.hSubMenu;
    out->nCount++;
}

// A command offered whether the built menu holds it or not.
void Put(int id, SHEET_COMMAND_LIST *out)
{
    if (out->nCount >= SHEET_MAX_COMMANDS) return;
    out->nCmd[out->nCount] = id;
    out->hSub[out->nCount] = nullptr;
    out->nCount++;
}

int TargetSettingsCommand(const SHEET_CONTEXT &x, int target, int *ids)
{
    int n = 0;
    ids[n++] = 20088;
    if (target == SHEET_BKS) return n;
    ids[n++] = 20547;
    if (target == SHEET_FRAME) ids[n++] = x.nOwnerKind == 2 ? 20034 : 20652;
    return n;
}

} // namespace

int SheetButtonId(int group, int order) { return kGroups[group - 1].b[order].id; }
int SheetButtonIcon(int group, int order) { return group == 0 ? 26 : kGroups[group - 1].b[order].icon; }

int SheetButtonOrder(int id, int *group)
{
    for (int gi = 0; gi < SHEET_GROUPS; gi++)
        for (int i = 0; i < kGroups[gi].n; i++)
            if (kGroups[gi].b[i].id == id) {
                *group = gi + 1;
                return i;
            }
    return -1;
}

void CollectMenuSheetCommands(HMENU menu, const SHEET_CONTEXT &ctx, int target, int buttonId, int strip,
                              SHEET_COMMAND_LIST *out)
{
    *out = SHEET_COMMAND_LIST{};
    out->nButton = buttonId;
    int t = TargetIndex(target);
    if (buttonId == 350 || (buttonId == 300 && strip)) {
        int settings[3];
        int n = TargetSettingsCommand(ctx, target, settings);
        // The design's settings belong to no window's menu: the settings button offers them over
        // every window. The rest comes only as far as the built menu holds it.
        if (buttonId == 350) Add(menu, 30031, out);
        Add(menu, 20094, out);
        if (g.bViewer) Add(menu, 20099, out);
        else Put(20099, out);
        for (int i = 0; i < n; i++) Add(menu, settings[i], out);
        if (buttonId == 350) Add(menu, 20069, out);
        if (!g.bViewer) Add(menu, 20332, out);
        if (buttonId == 350) return;
    }
    if (buttonId == 211) {
        for (int n = 0; n < g.set.nViewerPrg && n < 500; n++) Add(menu, VIEWER_CMD_FIRST + n, out);
    } else {
        int group = 0;
        int order = SheetButtonOrder(buttonId, &group);
        if (order < 0) return;
        const CANDS &c = kGroups[group - 1].b[order].cand[t];
        for (int i = 0; i < c.n; i++)
            if (CondHolds(c.c[i].cond, ctx)) Add(menu, c.c[i].id, out);
    }
    if (out->nCount == 1 && out->hSub[0]) {
        HMENU sub = out->hSub[0];
        *out = SHEET_COMMAND_LIST{};
        out->nButton = buttonId;
        for (int pos = 0; pos < GetMenuItemCount(sub); pos++) {
            MENUITEMINFOW mii = {sizeof mii};
            mii.fMask = MIIM_ID | MIIM_SUBMENU | MIIM_DATA | MIIM_FTYPE;
            if (!GetMenuItemInfoW(sub, UINT(pos), TRUE, &mii) || (mii.fType & MFT_SEPARATOR)) continue;
            Add(sub, mii.hSubMenu ? int(HIWORD(mii.dwItemData)) : int(mii.wID), out);
        }
    }
}

void FilterMenuSheetButtons(HMENU menu, const SHEET_CONTEXT &ctx, int target, int strip, int *visible,
                            const int *keep)
{
    int t = TargetIndex(target);
    int k = 0;
    for (int gi = 0; gi < SHEET_GROUPS; gi++) {
        for (int i = 0; i < kGroups[gi].n; i++, k++) {
            const SHEET_BUTTON &b = kGroups[gi].b[i];
            if (b.pre[t] == P_KEPT) {
                visible[k] = keep ? keep[k] : 1;
                continue;
            }
            visible[k] = 0;
            if (!PreHolds(b.pre[t], ctx)) continue;
            SHEET_COMMAND_LIST list;
            CollectMenuSheetCommands(menu, ctx, target, b.id, strip, &list);
            visible[k] = list.nCount;
        }
    }
    SHEET_COMMAND_LIST list;
    CollectMenuSheetCommands(menu, ctx, target, 350, strip, &list);
    visible[k] = g.bViewer || strip ? 0 : list.nCount;
}

void SheetGroupTitles(const SHEET_CONTEXT &ctx, int target, int titles[3])
{
    static constexpr int kB[3] = {3109, 3200, 3201}, kA[3] = {3202, 3203, 3204}, kBox[3] = {15052, 15053, 15055},
                         kF[3] = {3205, 3206, 3207};
    const int *src = target == SHEET_BKS ? kB : target == SHEET_FRAME ? kF : kA;
    if (target == SHEET_ABM && ((ctx.shelfMulti && ctx.allInClosedBox) || (ctx.focusedBox && !ctx.shelfMulti)))
        src = kBox;
    for (int i = 0; i < 3; i++) titles[i] = src[i];
}

void SetSheetCaptions(SHEET_CONTEXT &ctx, const wchar_t *albumTitle, int albumKind, int frameText,
                      const wchar_t *file, const wchar_t *protName1, const wchar_t *protName2)
{
    wcscpy_s(ctx.szCaption[0], LoadMyString(g.hInst, 3103));
    wchar_t format[256];
    ctx.protectedCaption = albumKind != 0;
    if (albumKind == 0) {
        wcscpy_s(format, LoadMyString(g.hInst, 3104));
        wsprintfW(ctx.szCaption[1], format, albumTitle ? albumTitle : L"");
    } else if (protName1 && protName1[0] && protName2 && protName2[0]) {
        _snwprintf(ctx.szCaption[1], MAX_PATH - 1, L"%ls (%ls)", protName1, protName2);
        ctx.szCaption[1][MAX_PATH - 1] = 0;
    } else if (protName1 && protName1[0]) {
        wcscpy_s(ctx.szCaption[1], protName1);
    } else {
        wcscpy_s(ctx.szCaption[1], LoadMyString(g.hInst, 1006));
    }
    if (frameText) {
        wcscpy_s(format, LoadMyString(g.hInst, UINT(frameText)));
        // A path in its long form; a file of the open bookshelf's data folder by its name alone.
        wchar_t longPath[MAX_PATH] = L"";
        const wchar_t *name = file ? file : L"";
        if (wcschr(name, L'\\') && GetLongPath(name, longPath)) name = longPath;
        if (IsInBksDataDir(name) && wcsrchr(name, L'\\')) name = wcsrchr(name, L'\\') + 1;
        wsprintfW(ctx.szCaption[2], format, name);
    }
}
