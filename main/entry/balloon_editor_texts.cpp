// What the balloon says over the print composer's page view and buttons and over the cover
// editor's buttons.
#include "main/entry/balloon_editor_texts.h"
#include "main/composer/pc_state.h"
#include "main/design/cover_editor.h"
#include "main/kjwizard/kjwiz_state.h"
#include <algorithm>
#include <climits>

namespace {

// The composer's picture buttons by their command.
constexpr struct {
    // Less PC_BUTTON_FIRST_ID it is an index into the composer's button array, so a command added
    // here has to lie within that array.
    int command;
    UINT text;
} kComposerButtons[] = {
    {PCB_TEXT, 9119},      {PCB_SAVE, 9115},      {PCB_LOAD, 9117},       {PCB_SAVE_IMAGE, 9118}, {PCB_GRID, 9113},
    {PCB_PAPER_COLOR, 9114}, {PCB_PRINT, 9123},   {PCB_CANCEL, 9121},     {PCB_PORTRAIT, 9100},   {PCB_LANDSCAPE, 9101},
    {PCB_CLOSE, 9124},     {PCB_CLG_TYPE0, 9148}, {PCB_CLG_TYPE0 + 1, 9149}, {PCB_CLG_TYPE0 + 2, 9150},
    {PCB_CLG_TYPE0 + 3, 9151}, {PCB_CLG_TYPE4, 9152}, {PCB_CLG_STIFF, 9153}, {PCB_CLG_LOOSE, 9154},
    {PCB_CLG_ORDER0, 9155}, {PCB_CLG_ORDER1, 9156},
};

// A resize grip (1 to 8) or the inside (9) of an object's rectangle.
UINT Grip(int code, UINT resize, UINT move) { return code >= 1 && code <= 8 ? resize : code == 9 ? move : 0; }

// The rectangle the guides of a text effect span.
RECT GuideBounds(const TEXTFX_OBJ &t)
{
    // The inverted start lets the first point set all four sides: (10, 20) and (40, 5) give left
    // 10, top 5, right 40, bottom 20. Without points left stays greater than right, and the result
    // is an empty rectangle.
    RECT rc = {LONG_MAX, LONG_MAX, LONG_MIN, LONG_MIN};
    auto take = [&](const POINT *p, int n) {
        // A null p adds no points, whatever its count says.
        for (int i = 0; p && i < n; ++i) {
            rc.left = std::min(rc.left, p[i].x), rc.top = std::min(rc.top, p[i].y);
            rc.right = std::max(rc.right, p[i].x), rc.bottom = std::max(rc.bottom, p[i].y);
        }
    };
    take(t.pGuide1, t.nGuide1);
    take(t.pGuide2, t.nGuide2);
    return rc.left > rc.right ? RECT{} : rc;
}

// The text of an image grip.
UINT ImageGrip(int code)
{
    if (UINT t = Grip(code, 9138, 9142)) return t;
    // Grip has taken the codes 1 to 9. Here the even codes give 9106 and the odd ones 9107, so 12
    // gives 9106.
    if (code >= 10 && code <= 17) return code % 2 ? 9107 : 9106;
    if (code == 18 || code == 19) return 9109;
    if (code == 20 || code == 21) return 9108;
    return 0;
}

// The page view, by the object under the point (first match).
void ViewTip(const PC_STATE &pc, POINT pt, EDITOR_TIP &tip)
{
    RECT rc = {};
    UINT text = 0;
    // The first lookup that finds an object decides: if the handle test on its rectangle then
    // gives no text, nothing further down is tried and the tip stays empty. The lookups and the
    // handle tests share rc.
    int n = pc.lpTextFx ? TextFxGetNumFromPoint(pt, pc.nTextFx, pc.lpTextFx) : -1;
    if (n >= 0) {
        rc = GuideBounds(pc.lpTextFx[n]);
        int code = PcHitTestHandle(pt, &rc, PCO_TEXT_EFFECT);
        text = code >= 1000 && code <= 1003 ? 9160 : code == 1004 ? 9159 : 0;
    } else if (PcTextFromPoint(pt, &rc) >= 0) {
        text = Grip(PcHitTestHandle(pt, &rc, PCO_TEXT), 9139, 9143);
    } else if (PcCatalogAreaFromPoint(pt, &rc)) {
        text = Grip(PcHitTestHandle(pt, &rc, PCO_CATALOG), 9146, 9147);
    } else if (PcAlbumAreaFromPoint(pt, &rc)) {
        text = Grip(PcHitTestHandle(pt, &rc, PCO_ALBUM), 9157, 9158);
    } else if (PcImageFromPoint(pt, &rc) >= 0) {
        text = ImageGrip(PcHitTestHandle(pt, &rc, PCO_IMAGE));
    } else if (pc.nKind != 6) {
        // Over no object the tip has two lines, as many as ids can hold; for kind 6 it stays empty
        // there.
        tip.ids[0] = 9102;
        tip.ids[1] = 9103;
        tip.n = 2;
        return;
    }
    if (text) tip.ids[tip.n++] = text;
}

} // namespace

bool ComposerTip(HWND hwnd, POINT pt, EDITOR_TIP &tip)
{
    // Cleared before the first return, so that the caller never sees ids left from an earlier
    // window.
    tip = EDITOR_TIP{};
    const PC_STATE *pc = GetPcState();
    if (!pc || !IsPcWindow(hwnd)) return false;
    if (hwnd == pc->hwndFrame) {
        tip.direct = true;
        return true;
    }
    if (hwnd == pc->hwndView) {
        ViewTip(*pc, pt, tip);
        return true;
    }
    for (const auto &b : kComposerButtons)
        if (pc->button[b.command - PC_BUTTON_FIRST_ID].hwnd == hwnd) {
            tip.ids[tip.n++] = b.text;
            break;
        }
    return true;
}

bool IsEditorWindow(HWND hwnd)
{
    if (IsPcWindow(hwnd) || IsWizardWindow(hwnd) || IsKjWizWindow(hwnd)) return true;
    const COVER_EDITOR_STATE *e = GetCoverEditorState();
    // A null hwnd would equal a button handle that is itself null, hence the test.
    return e && hwnd && (hwnd == e->hwndBack || hwnd == e->hwndNext || hwnd == e->hwndAddImage || hwnd == e->hwndAddText);
}

bool CoverEditorTip(HWND hwnd, EDITOR_TIP &tip)
{
    tip = EDITOR_TIP{};
    const COVER_EDITOR_STATE *e = GetCoverEditorState();
    // While a print composer state exists, the cover editor's buttons give no tip.
    if (GetPcState() || !e || !hwnd) return false;
    const UINT text = hwnd == e->hwndBack ? 9180 : hwnd == e->hwndNext ? 9181 : hwnd == e->hwndAddImage ? 9182
                      : hwnd == e->hwndAddText ? 9183 : 0;
    // Windows other than the four buttons give false, where ComposerTip gives true with n at 0 for
    // a composer window without a text.
    if (!text) return false;
    tip.ids[tip.n++] = text;
    return true;
}
