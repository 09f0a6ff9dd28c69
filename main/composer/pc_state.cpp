// The composer's one state pointer, its windows and the hit tests of its page view.
#include "main/composer/pc_state.h"
#include "main/composer/pc_composer.h"
#include <cstring>

namespace {
PC_STATE *s_pc;
int s_active;

bool ClassIsPc(HWND hwnd)
{
    wchar_t cls[64] = L"";
    return hwnd && GetClassNameW(hwnd, cls, 64) && wcsncmp(cls, L"TAVR_PC", 7) == 0;
}

// The view's size in pixels; hit tests work in the view's own coordinates.
RECT ViewArea(const PC_STATE &pc) { return RECT{0, 0, pc.rcView.right - pc.rcView.left, pc.rcView.bottom - pc.rcView.top}; }

bool HitsObject(POINT pt, const RECT &rc, int type)
{
    return PtInRect(&rc, pt) || PcHitTestHandle(pt, &rc, type) != GRIP_NONE;
}

BOOL AreaFromPoint(POINT pt, RECT *out, const RECT &pm, int type)
{
    const PC_STATE *pc = s_pc;
    const RECT rc = PerMilleRectToPixels(pm, ViewArea(*pc));
    if (out) *out = rc;
    return HitsObject(pt, rc, type);
}

// The last object of the array whose rectangle or a grip of it lies under the point.
template <class T, class Wanted> int TopmostAt(POINT pt, RECT *out, const T *objects, int n, int type, Wanted wanted)
{
    if (!objects) return -1;
    const RECT view = ViewArea(*s_pc);
    for (int i = n - 1; i >= 0; --i) {
        if (!wanted(objects[i])) continue;
        const RECT rc = PerMilleRectToPixels(objects[i].rc, view);
        if (HitsObject(pt, rc, type)) {
            if (out) *out = rc;
            return i;
        }
    }
    return -1;
}

} // namespace

PC_STATE *GetPcState() { return s_pc; }
void SetPcState(PC_STATE *state) { s_pc = state; }
void SetPcStateForTests(PC_STATE *state) { s_pc = state; }
BOOL IsPcActive() { return s_active; }
void SetPcActive(BOOL on) { s_active = on ? 1 : 0; }

BOOL IsPcWindow(HWND hwnd)
{
    if (!hwnd) return FALSE;
    if (ClassIsPc(hwnd) || ClassIsPc(GetParent(hwnd))) return TRUE;
    // A state a test stands in names its windows itself.
    const PC_STATE *pc = s_pc;
    if (!pc) return FALSE;
    if (hwnd == pc->hwndFrame || hwnd == pc->hwndView) return TRUE;
    for (const PC_BUTTON &b : pc->button)
        if (b.hwnd && b.hwnd == hwnd) return TRUE;
    return FALSE;
}

int GetFxTextPage(const PC_FXTEXT &t)
{
    int32_t page;
    memcpy(&page, t.reserved, sizeof page);
    return page;
}

void SetFxTextPage(PC_FXTEXT &t, int page)
{
    const int32_t v = page;
    memcpy(t.reserved, &v, sizeof v);
}

int PcHitTestHandle(POINT pt, const RECT *rc, int nType)
{
    if (nType == PCO_TEXT_EFFECT) {
        const PC_STATE *pc = s_pc;
        return pc && pc->lpTextFx ? TextFxPortionFromPoint2(pt, pc->nTextFx, pc->lpTextFx) : 0;
    }
    return rc ? HitTestGrip(pt, *rc, nType) : 0;
}

int PcTextFromPoint(POINT pt, RECT *out)
{
    const PC_STATE *pc = s_pc;
    return pc ? TopmostAt(pt, out, pc->lpText, pc->nText, PCO_TEXT, [](const PC_TEXT &) { return true; }) : -1;
}

int PcImageFromPoint(POINT pt, RECT *out)
{
    const PC_STATE *pc = s_pc;
    // Only the pictures of the shown page can be seen, so only they are found.
    const int page = pc ? pc->nPage : 0;
    return pc ? TopmostAt(pt, out, pc->lpImage, pc->nImage, PCO_IMAGE, [page](const PC_IMAGE &o) { return o.nPage == page; })
              : -1;
}

BOOL PcCatalogAreaFromPoint(POINT pt, RECT *rc)
{
    const PC_STATE *pc = s_pc;
    if (!pc || pc->nKind != PCK_CATALOG) return FALSE;
    return AreaFromPoint(pt, rc, pc->rcCatalog, PCO_CATALOG);
}

BOOL PcAlbumAreaFromPoint(POINT pt, RECT *rc)
{
    const PC_STATE *pc = s_pc;
    if (!pc || (pc->nKind != PCK_SIMPLE_ALBUM && pc->nKind != PCK_ALBUM)) return FALSE;
    return AreaFromPoint(pt, rc, pc->rcAlbum, PCO_ALBUM);
}
