// Finding, recognising, installing and cutting command-sheet design packs.
#include "main/menus/design_pack.h"
#include "main/menus/menu_sheet_buttons.h"
#include "main/design/design_packs.h"
#include "main/startup/globals.h"
#include "main/startup/message_boxes.h"
#include "main/startup/profile_writers.h"
#include "platform/Corvell/corvell.h"
#include "shared/le_bytes.h"
#include <cstdio>
#include <vector>

namespace {

// Indexed by button, group after group, with the settings button last. Null means that no icon was
// cut for that button.
HBITMAP s_full[SHEET_BUTTON_COUNT], s_small[SHEET_BUTTON_COUNT];
wchar_t s_tip[SHEET_BUTTON_COUNT][64];
// Icons to be cut at the first ask, from the pack chosen when they were asked for.
bool s_pending;
wchar_t s_pendingPack[MAX_PATH];

int CutIcons(HMODULE pack);

void TakePendingIcons()
{
    if (!s_pending) return;
    // Cleared before cutting, so a pack that fails to load is tried once and not again at every
    // ask.
    s_pending = false;
    CutIcons(LoadDesignPackFile(s_pendingPack));
}

} // namespace

BOOL IsMsResourceFile(const wchar_t *path) { return IsDesignPackFile(DESIGN_MS, path); }

BOOL GetMsResourceFile(wchar_t *out) { return ResolveDesignFile(DESIGN_MS, out); }

HMODULE LoadMsResourceFile() { return LoadDesignPack(DESIGN_MS); }

void FreeMsResource(HMODULE pack) { FreeDesignPack(pack); }

void SaveMsResourceName(const wchar_t *path) { SaveDesignChoice(DESIGN_MS, path); }

int ChangeMsResourceFile(const wchar_t *path)
{
    // A file that is not a pack changes nothing. Otherwise the choice is saved first, because
    // LoadMenuSheetIcons loads the chosen pack, and the old bitmaps are freed before CutIcons
    // overwrites their handles.
    if (!IsMsResourceFile(path)) return 0;
    SaveMsResourceName(path);
    FreeMenuSheetIcons();
    return LoadMenuSheetIcons();
}

BOOL FindInstalledMsResource(const wchar_t *path, wchar_t *out) { return FindInstalledDesign(DESIGN_MS, path, out); }

void InstallMsResourceFile(const wchar_t *path)
{
    InstallDesignPack(DESIGN_MS, GetFocus(), path, nullptr, [](const wchar_t *p) { return BOOL(ChangeMsResourceFile(p)); });
}

int LoadMenuSheetIcons()
{
    // An immediate load replaces a postponed one; a flag left set would cut the icons a second
    // time at the next ask.
    s_pending = false;
    return CutIcons(LoadMsResourceFile());
}

void LoadMenuSheetIconsLater()
{
    // Has to come first, since it also resets `s_pending`.
    FreeMenuSheetIcons();
    s_pending = GetMsResourceFile(s_pendingPack) != FALSE;
}

namespace {

// Takes over `pack` and frees it whether or not the strip is found. Existing bitmaps must already
// be freed, because the handles are simply overwritten. Returns 0 when there is no pack or no
// strip.
int CutIcons(HMODULE pack)
{
    if (!pack) return 0;
    HBITMAP strip = GetBitmapFromRawDataRes(reinterpret_cast<HINSTANCE>(pack), L"MSICONS");
    FreeMsResource(pack);
    if (!strip) return 0;
    BITMAP bm = {};
    GetObjectW(strip, sizeof bm, &bm);
    // A cell is as wide as half the strip's height: 2688 x 128 gives 2688 / 64 = 42 cells. The
    // height test avoids a division by zero.
    int cells = bm.bmHeight >= 2 ? bm.bmWidth / (bm.bmHeight / 2) : 0;
    int s = g.set.siconw > 0 ? g.set.siconw : 32;
    HDC screen = GetDC(nullptr);
    HDC src = CreateCompatibleDC(screen), dst = CreateCompatibleDC(screen);
    HGDIOBJ oldSrc = SelectObject(src, strip);
    int index = 0;
    for (int group = 1; group <= SHEET_GROUPS + 1; group++) {
        int n = group <= SHEET_GROUPS ? kSheetGroupSize[group - 1] : 1;
        for (int order = 0; order < n; order++, index++) {
            int cell = group <= SHEET_GROUPS ? SheetButtonIcon(group, order) : SheetButtonIcon(0, 0);
            UINT textId = group == 1 ? 3000 : group == 2 ? 3030 : group == 3 ? 3060 : 3090;
            // Set before the cell test, so a button beyond the end of a short strip still has its
            // tip. Group 2, order 4 takes text 3034.
            wcscpy_s(s_tip[index], LoadMyString(g.hInst, textId + (group <= SHEET_GROUPS ? UINT(order) : 0)));
            if (cell >= cells) continue;
            s_full[index] = CreateCompatibleBitmap(screen, 64, 128);
            HGDIOBJ old = SelectObject(dst, s_full[index]);
            BitBlt(dst, 0, 0, 64, 128, src, 64 * cell, 0, SRCCOPY);
            // The settings button gets no small icon; GetMenuSheetSmallIcon returns null for it.
            if (group <= SHEET_GROUPS) {
                s_small[index] = CreateCompatibleBitmap(screen, s, s);
                SelectObject(dst, s_small[index]);
                SetStretchBltMode(dst, HALFTONE);
                StretchBlt(dst, 0, 0, s, s, src, 64 * cell, 0, 64, 64, SRCCOPY);
            }
            SelectObject(dst, old);
        }
    }
    // A bitmap cannot be deleted while it is selected into a device context, so the strip is taken
    // out before DeleteObject.
    SelectObject(src, oldSrc);
    DeleteDC(src);
    DeleteDC(dst);
    ReleaseDC(nullptr, screen);
    DeleteObject(strip);
    return 1;
}

} // namespace

void FreeMenuSheetIcons()
{
    s_pending = false;
    for (int i = 0; i < SHEET_BUTTON_COUNT; i++) {
        if (s_full[i]) DeleteObject(s_full[i]);
        if (s_small[i]) DeleteObject(s_small[i]);
        s_full[i] = s_small[i] = nullptr;
    }
}

// The first call after LoadMenuSheetIconsLater cuts the whole set. The bitmap stays owned here and
// is valid until FreeMenuSheetIcons, so callers must not delete it.
HBITMAP GetMenuSheetIcon(int index)
{
    TakePendingIcons();
    return index >= 0 && index < SHEET_BUTTON_COUNT ? s_full[index] : nullptr;
}
HBITMAP GetMenuSheetSmallIcon(int index)
{
    TakePendingIcons();
    return index >= 0 && index < SHEET_BUTTON_COUNT ? s_small[index] : nullptr;
}
const wchar_t *GetMenuSheetTip(int index)
{
    TakePendingIcons();
    // Points into `s_tip`, whose text is rewritten by the next cut; an index out of range gives an
    // empty string.
    return index >= 0 && index < SHEET_BUTTON_COUNT ? s_tip[index] : L"";
}
