// Appending, labelling, measuring and drawing the entries of the right-button menus.
#include "main/menus/menu_items.h"
#include "main/menus/plugin_table.h"
#include "main/menus/recent_commands.h"
#include "main/shelfwindow/shelf_window.h"
#include "main/startup/globals.h"
#include "main/startup/window_kinds.h"
#include "platform/Corvell/corvell.h"
#include "shared/caldrix.h"
#include <cstdio>

namespace {

// The search is linear, so the order is free. An id listed here turns its entry red, except while
// the entry is selected or disabled.
constexpr int kRemovingCommands[] = {20027, 20057, 20060, 20074, 20077, 20109, 20130,
                                     20452, 20453, 20538, 30012, 30013, 30023};

const wchar_t *ProgramString(int id) { return LoadMyString(g.hInst, UINT(id)); }

// The tidy commands name the photo item the albums are grouped by.
void TidyLabel(int id, wchar_t *out)
{
    const wchar_t *item = id == 20946 ? L"写真区分" : L"工種";
    // Declared outside the branch because `item` may point into it until the label is formatted at
    // the end.
    wchar_t tag[256] = L"";
    if (g.bks.nPlanFlag == 76) {
        PHOTO_TAG_INF inf = {};
        wchar_t path[MAX_PATH];
        swprintf(path, MAX_PATH, L"%ls\\VURUD.XML", g.bks.szDataDir);
        if (GetPhotoTagInf(path, &inf)) wcscpy_s(tag, inf.szTagName[id == 20946 ? 1 : 2]);
        item = tag;
    } else if (g.bks.nPlanFlag == 31) {
        item = id == 20946 ? L"施工状況" : L"詳細";
    }
    wchar_t format[256];
    wcscpy_s(format, ProgramString(id));
    wsprintfW(out, format, item);  // the text holds %s for wide text
}

// The caller owns the font and must delete it. The fallback height is 16 pixels at 96 dpi and
// grows with the screen: at 144 dpi it is 144 * 16 / 96 = 24.
HFONT CreateMenuFont()
{
    // Settings not read yet leave no face name, which would give a font without Japanese.
    HFONT font = g.set.MenuFont.lfFaceName[0] ? CreateFontIndirectW(&g.set.MenuFont) : nullptr;
    if (font) return font;
    LOGFONTW lf = {};
    GetDefFont(&lf, (g.nDpi > 0 ? g.nDpi : 96) * 16 / 96);
    return CreateFontIndirectW(&lf);
}

} // namespace

bool IsRemovingCommand(int id)
{
    for (int c : kRemovingCommands)
        if (c == id) return true;
    return false;
}

// The id alone decides where the text comes from, tested in this order: plug-in, viewer program,
// tidy command, program string. `mark` matters only for plug-ins in the recent list.
void GetMenuItemLabel(int id, int mark, wchar_t *out)
{
    // Emptied first because the viewer branch writes nothing when the id lies beyond the
    // registered programs.
    out[0] = 0;
    if (IsPluginCommand(id)) {
        int p = FindPluginByMenuId(id);
        wcscpy_s(out, 512, p >= 0 ? GetPluginMenuName(p) : L"");
        // Recent plug-ins get a suffix by id range: below 19100 string 1114, from 19100 to 19199
        // string 1115, and from 19200 none.
        if (mark == MENU_MARK_RECENT && id < 19100) wcscat_s(out, 512, ProgramString(1114));
        else if (mark == MENU_MARK_RECENT && id < 19200) wcscat_s(out, 512, ProgramString(1115));
        return;
    }
    if (id >= VIEWER_CMD_FIRST && id <= VIEWER_CMD_LAST) {
        int n = id - VIEWER_CMD_FIRST;
        if (n < g.set.nViewerPrg) wcscpy_s(out, 512, g.set.lpViewerPrg[n].name);
        return;
    }
    if (id == 20946 || id == 20947) return TidyLabel(id, out);
    wcscpy_s(out, 512, ProgramString(id));
}

// Outside tree-view mode no text is stored: the item data carries the id, and the label is looked
// up again at each measure and draw. Id 20027 (0x4E3B) with mark 0 is stored as 0x4E3B0000.
void AppendMenuCmd(HMENU menu, int id)
{
    if (!IsMenu(menu)) return;
    if (IsTreeViewMode()) {
        wchar_t label[512];
        GetMenuItemLabel(id, 0, label);
        AppendMenuW(menu, MF_STRING, UINT_PTR(id), label);
    } else {
        AppendMenuW(menu, MF_OWNERDRAW, UINT_PTR(id), reinterpret_cast<LPCWSTR>(MenuItemData(id, MENU_MARK_COMMAND)));
    }
}

// `name` is used only in tree-view mode. An owner-drawn entry finds its label through
// GetMenuItemLabel, so the id must give the right text there too.
void AppendMenuNamed(HMENU menu, int id, const wchar_t *name)
{
    if (!IsMenu(menu)) return;
    if (IsTreeViewMode())
        AppendMenuW(menu, MF_STRING, UINT_PTR(id), name);
    else
        AppendMenuW(menu, MF_OWNERDRAW, UINT_PTR(id), reinterpret_cast<LPCWSTR>(MenuItemData(id, MENU_MARK_COMMAND)));
}

// Once attached, `sub` is destroyed together with `menu`. When either handle is refused nothing is
// attached, and `sub` stays with the caller.
void AppendMenuSub(HMENU menu, HMENU sub, int titleId)
{
    if (!IsMenu(menu) || !IsMenu(sub)) return;
    if (IsTreeViewMode())
        AppendMenuW(menu, MF_POPUP, UINT_PTR(sub), ProgramString(titleId));
    else
        AppendMenuW(menu, MF_OWNERDRAW | MF_POPUP, UINT_PTR(sub),
                    reinterpret_cast<LPCWSTR>(MenuItemData(titleId, MENU_MARK_SUBMENU)));
}

// A separator parts two groups of entries: none leads a menu and none follows another (the rows
// between them may all have been left out).
void AppendMenuSep(HMENU menu)
{
    if (!IsMenu(menu)) return;
    // GetMenuItemCount returns -1 on failure, which the next test treats like an empty menu.
    const int n = GetMenuItemCount(menu);
    if (n <= 0) return;
    MENUITEMINFOW last = {sizeof last};
    last.fMask = MIIM_FTYPE;
    if (GetMenuItemInfoW(menu, UINT(n - 1), TRUE, &last) && (last.fType & MFT_SEPARATOR)) return;
    AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
}

void MeasureMenuItem(MEASUREITEMSTRUCT *mis, int id, int mark)
{
    wchar_t label[512];
    GetMenuItemLabel(id, mark, label);
    // Measured as drawn: a recent entry, a plug-in's too, is shown as "<...>".
    if (mark == MENU_MARK_RECENT) {
        wchar_t wrapped[520];
        swprintf(wrapped, 520, L"<%ls>", label);
        wcscpy_s(label, wrapped);
    }
    // The text is measured on a screen DC with the same font that DrawMenuItem uses; a different
    // font in either place would make the labels misfit their rows.
    HDC dc = GetDC(nullptr);
    HFONT font = CreateMenuFont();
    HGDIOBJ old = SelectObject(dc, font);
    SIZE sz = {};
    GetTextExtentPoint32W(dc, label, int(wcslen(label)), &sz);
    SelectObject(dc, old);
    DeleteObject(font);
    ReleaseDC(nullptr, dc);
    // The 6 extra pixels leave 3 on each side, matching the left offset of 3 in DrawMenuItem; the
    // 2 extra in height leave one above and one below.
    mis->itemWidth = UINT(sz.cx + 6);
    mis->itemHeight = UINT(sz.cy + 2);
}

// The DC belongs to the menu, so its font, text colour and background mode are all put back before
// returning.
void DrawMenuItem(const DRAWITEMSTRUCT *dis, int id, int mark)
{
    HDC dc = dis->hDC;
    HFONT font = CreateMenuFont();
    HGDIOBJ old = SelectObject(dc, font);
    int oldMode = SetBkMode(dc, TRANSPARENT);
    bool selected = dis->itemState & ODS_SELECTED;
    bool disabled = dis->itemState & (ODS_GRAYED | ODS_DISABLED);
    FillRect(dc, &dis->rcItem, GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_MENU));
    wchar_t label[512];
    GetMenuItemLabel(id, mark, label);
    COLORREF color;
    // The order sets the priority: grey for disabled wins over the highlight colour, which wins
    // over red and the recent colour.
    if (disabled) {
        color = GetSysColor(COLOR_GRAYTEXT);
    } else if (selected) {
        color = GetSysColor(COLOR_HIGHLIGHTTEXT);
    } else if (mark == MENU_MARK_RECENT) {
        color = IsRemovingCommand(id) ? RGB(255, 0, 0) : RGB(96, 0, 96);
    } else {
        color = IsRemovingCommand(id) ? RGB(255, 0, 0) : GetSysColor(COLOR_MENUTEXT);
    }
    // The brackets are left out while the entry is selected or disabled. The row was measured with
    // them, so the shorter text still fits.
    if (mark == MENU_MARK_RECENT && !disabled && !selected) {
        wchar_t wrapped[520];
        swprintf(wrapped, 520, L"<%ls>", label);
        wcscpy_s(label, wrapped);
    }
    COLORREF oldColor = SetTextColor(dc, color);
    SIZE sz = {};
    GetTextExtentPoint32W(dc, label, int(wcslen(label)), &sz);
    // Centres the text vertically: in a row 22 pixels high, text 20 high starts 1 pixel below the
    // top.
    int h = dis->rcItem.bottom - dis->rcItem.top;
    TextOutW(dc, dis->rcItem.left + 3, dis->rcItem.top + (h - sz.cy) / 2, label, int(wcslen(label)));
    SetTextColor(dc, oldColor);
    SetBkMode(dc, oldMode);
    // The old font goes back first, because a font must not be deleted while it is selected into a
    // DC.
    SelectObject(dc, old);
    DeleteObject(font);
}

LRESULT MenuMsgMeasureitem(HWND, UINT, WPARAM, LPARAM lp)
{
    auto *mis = reinterpret_cast<MEASUREITEMSTRUCT *>(lp);
    // Undoes MenuItemData: the high word is the id, so ids must fit in 16 bits. The low byte of
    // MENU_MARK_SUBMENU (0x0100) is 0, so sub-menu titles are measured like plain commands.
    if (mis->CtlType == ODT_MENU) MeasureMenuItem(mis, int(HIWORD(mis->itemData)), int(LOBYTE(mis->itemData)));
    return 1;
}

LRESULT MenuMsgDrawitem(HWND, UINT, WPARAM, LPARAM lp)
{
    auto *dis = reinterpret_cast<DRAWITEMSTRUCT *>(lp);
    // Must unpack the item data just as the measuring handler does, or the size and the drawn
    // label would belong to different entries.
    if (dis->CtlType == ODT_MENU) DrawMenuItem(dis, int(HIWORD(dis->itemData)), int(LOBYTE(dis->itemData)));
    return 1;
}
