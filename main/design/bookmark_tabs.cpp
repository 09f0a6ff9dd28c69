// The bookmark windows: the tabs beside the page edge with their scroll buttons, the index
// window with a line per bookmark, their places, painting and mouse handling.
#include "main/design/bookmark_tabs.h"
#include "main/design/album_skin.h"
#include "main/design/bookmarks.h"
#include "main/albumcommands/abm_commands.h"
#include "main/albumwindow/album_geometry.h"
#include "main/albumwindow/album_view.h"
#include "main/albumwindow/album_window.h"
#include "main/menus/bookmark_menu.h"
#include "main/menus/menu_items.h"
#include "main/entry/drag_drop.h"
#include "main/startup/globals.h"
#include "main/startup/sound_effects.h"
#include "main/startup/message_boxes.h"
#include "main/storage/abm_wnd.h"
#include "platform/Corvell/corvell.h"
#include "platform/Corvell/picture_ops.h"
#include "platform/scoped_handles.h"
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr COLORREF kHighlight = RGB(255, 64, 64), kTextShadow = RGB(192, 192, 192), kSeparator = RGB(128, 128, 128);
constexpr UINT_PTR kDragTimer = 14;
constexpr UINT kDragTimerMs = 1000;

// The tag files of the bookmarks dragged out, each with the tab it was dragged from: the tab's
// timer deletes only its own, so a second drag from another tab or album within the second
// keeps its file until its own time.
struct DragTag {
    HWND tab;
    std::wstring path;
};
std::vector<DragTag> s_dragTags;

void DeleteDragTags(HWND tab)
{
    for (auto it = s_dragTags.begin(); it != s_dragTags.end();) {
        if (it->tab != tab) {
            ++it;
            continue;
        }
        DeleteFileW(it->path.c_str());
        it = s_dragTags.erase(it);
    }
}

int Dpi() { return g.nDpi > 0 ? g.nDpi : 96; }
// Scaled from 96 dpi: at 144 the height is 20 * 144 / 96 = 30 pixels.
int TabHeight() { return 20 * Dpi() / 96; }
bool IndexStyle(const ABM_WND *a) { return a->TagDisp == 1; }
ABM_WND *Albums() { return static_cast<ABM_WND *>(g.lpAbm); }

// The bookmark font of the skin, or the default font while no skin is loaded.
class BookmarkFont {
public:
    BookmarkFont()
    {
        // m_ownFont is set only when a font is created here, so the destructor never deletes the
        // skin's font. The copy operations are deleted because two copies would delete the same
        // handle.
        m_font = GetAlbumSkin().hBookmarkFont;
        if (!m_font) {
            LOGFONTW lf;
            GetDefFont(&lf, 14 * Dpi() / 96);
            m_font = m_ownFont = CreateFontIndirectW(&lf);
        }
    }
    ~BookmarkFont()
    {
        if (m_ownFont) DeleteObject(m_ownFont);
    }
    BookmarkFont(const BookmarkFont &) = delete;
    BookmarkFont &operator=(const BookmarkFont &) = delete;
    HFONT get() const { return m_font; }

private:
    HFONT m_font = nullptr, m_ownFont = nullptr;
};

COLORREF Palette(int n) { return GetBookmarkPalette()[n >= 0 && n < BOOKMARK_COLOURS ? n : 0]; }

// The text as the tab shows it: without a trailing comma.
void ShownText(const ABM_BOOKMARK &b, wchar_t *out)
{
    lstrcpynW(out, b.szText, 128);
    size_t n = wcslen(out);
    if (n && out[n - 1] == L',') out[n - 1] = 0;
}

SIZE TextSize(HDC dc, const wchar_t *text)
{
    SIZE sz{};
    GetTextExtentPoint32W(dc, text, int(wcslen(text)), &sz);
    return sz;
}

// The bookmarked frame is on the shown spread when the top frame of its page is the one the album
// is open at; without loaded frames the answer is no.
bool OnShownSpread(const ABM_WND *a, int frame) { return a->lpFrame && GetPageTopFrame(a, frame) == a->nPageAtom; }

bool LaterPage(const ABM_WND *a, int frame) { return GetCurPage(a) < GetFramePageNumber(a, frame); }

int UsedBefore(const ABM_WND *a, int s)
{
    int n = 0;
    for (int i = 0; i < s && i < ABM_BOOKMARK_MAX; ++i) n += a->bookmark[i].szText[0] != 0;
    return n;
}

// Makes the window of slot s and keeps its handle in the view. An index line is a child of the
// index window, which must exist already; a tab is a popup owned by the album window. An empty
// slot gives no window, as GetBookmarkTabRect refuses it.
HWND CreateBookmarkWindow(ABM_WND *a, int s, bool shown)
{
    ABM_VIEW *v = GetAbmView(a);
    RECT r;
    if (!a->hWnd || !v || !GetBookmarkTabRect(a, s, &r)) return nullptr;
    const bool index = IndexStyle(a);
    HWND parent = index ? v->hBookmarkList : a->hWnd;
    if (!parent) return nullptr;
    // r.right and r.bottom carry width and height here, as GetBookmarkTabRect fills them, not the
    // far corner.
    HWND tab = CreateWindowExW(index ? 0 : WS_EX_TOOLWINDOW, BOOKMARK_WND_CLASS, L"",
                               index ? WS_CHILD : WS_POPUP, r.left, r.top, r.right, r.bottom, parent, nullptr, g.hInst,
                               nullptr);
    if (!tab) return nullptr;
    // Stored before the window is shown: painting and mouse handling find album and slot by
    // looking for this handle.
    v->hBookmarkTab[s] = tab;
    if (shown) ShowWindow(tab, SW_SHOWNOACTIVATE);
    return tab;
}

// BeginPaint and EndPaint only mark the window as painted, without which WM_PAINT would keep
// coming; the drawing then covers the whole client area through a DC of its own.
LRESULT BookmarkMsgPaint(HWND hwnd, UINT, WPARAM, LPARAM)
{
    PAINTSTRUCT ps;
    BeginPaint(hwnd, &ps);
    EndPaint(hwnd, &ps);
    DrawBookmarkTab(hwnd);
    return 0;
}

LRESULT BookmarkMsgMousemove(HWND, UINT, WPARAM, LPARAM)
{
    SetCursor(ProgramCursor(CUR_HAND, IDC_HAND));
    return 0;
}

// The tab was clicked: the album turns to the bookmarked frame.
void TurnToBookmark(ABM_WND *a, int s)
{
    ABM_VIEW *v = GetAbmView(a);
    const int frame = a->bookmark[s].nFrame;
    PlaySoundEffect(L"pushbtn.wav");
    if (!v || !a->lpFrame || frame >= a->nNum) return;
    if (v->bFrontCover || v->bBackCover) {
        v->bFrontCover = v->bBackCover = 0;
        a->nFocus = frame;
        a->nPageAtom = GetPageTopFrame(a, frame);
        RedrawAlbumWindow(a, nullptr);
    } else {
        // The turn happens as if the pointer stood on the bookmarked frame, which becomes the
        // focus; afterwards the pointer stands on no frame of the new spread.
        v->bFocusIdle = 0;
        v->nLastHover = frame;
        JumpToFrame(a, frame);
        if ((v = GetAbmView(a)) != nullptr) v->bFocusIdle = 1;
    }
}

// The tab dragged out: a tag file of the bookmark handed to an OLE drag, deleted a second later.
void DragBookmark(HWND hwnd, ABM_WND *a, int s)
{
    wchar_t tag[MAX_PATH];
    if (!CreateTolvarTempFileName(g.szTempDir, tag)) return;
    const ABM_BOOKMARK &b = a->bookmark[s];
    if (!WriteAlbumTagFile(tag, b.szText, b.nStyle, GetAbmIndex(a), s)) return;
    // Listed before the drag starts, so that BookmarkMsgDestroy can still delete the file if the
    // tab goes away meanwhile.
    s_dragTags.push_back({hwnd, tag});
    if (g.bks.nPlanFlag != 4) StartFileDrag(hwnd, 1, tag);
    // Started after StartFileDrag has returned, so the second counts from there. Without a timer
    // the file would stay until the tab is destroyed, hence the immediate deletion.
    if (!SetTimer(hwnd, kDragTimer, kDragTimerMs, nullptr)) {
        DeleteDragTags(hwnd);
        ShowErrorMessage(hwnd, 1610);
    }
}

// Tells a click from a drag in a loop of its own that takes only mouse messages. Releasing the
// button while the pointer is still on the tab turns the album to the bookmark; moving the pointer
// off the tab first starts a drag of the bookmark. No distance is needed, one pixel outside is
// enough.
LRESULT BookmarkMsgLbuttondown(HWND hwnd, UINT, WPARAM, LPARAM)
{
    ABM_WND *a = nullptr;
    int s = -1;
    if (!FindBookmarkWindow(hwnd, &a, &s)) return 0;
    SetFocus(a->hWnd);
    SetCapture(hwnd);
    for (;;) {
        MSG m;
        if (!PeekMessageW(&m, nullptr, WM_MOUSEFIRST, WM_MOUSELAST, PM_REMOVE)) {
            if (GetCapture() != hwnd) return 0;  // the capture went elsewhere: nothing happened
            // Waiting at most 50 ms keeps the loop from spinning and still lets it notice a lost
            // capture when no mouse message arrives.
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_MOUSE);
            continue;
        }
        if (m.message == WM_LBUTTONUP) {
            ReleaseCapture();
            TurnToBookmark(a, s);
            return 0;
        }
        if (m.message == WM_MOUSEMOVE) {
            POINT pt;
            GetCursorPos(&pt);
            if (WindowFromPoint(pt) != hwnd) break;
        }
    }
    // The capture is given up before the drag, because OLE captures the mouse itself while
    // dragging.
    ReleaseCapture();
    DragBookmark(hwnd, a, s);
    return 0;
}

LRESULT BookmarkMsgRbuttondown(HWND hwnd, UINT, WPARAM, LPARAM lp)
{
    ABM_WND *a = nullptr;
    int s = -1;
    if (!FindBookmarkWindow(hwnd, &a, &s)) return 0;
    SetFocus(a->hWnd);
    POINT pt{short(LOWORD(lp)), short(HIWORD(lp))};
    ShowBookmarkPopupMenu(&pt, a, s);
    return 0;
}

LRESULT BookmarkMsgTimer(HWND hwnd, UINT, WPARAM wp, LPARAM)
{
    if (wp != kDragTimer) return 0;
    // A window timer repeats until it is killed. A further drag from the same tab within the
    // second restarts this timer, as the id is the same, and both files then go together.
    KillTimer(hwnd, kDragTimer);
    DeleteDragTags(hwnd);
    return 0;
}

LRESULT BookmarkMsgDestroy(HWND hwnd, UINT, WPARAM, LPARAM)
{
    DeleteDragTags(hwnd);  // its timer goes with the tab
    ABM_WND *a = nullptr;
    int s = -1;
    // Clears the slot when the window was destroyed from elsewhere. A caller that emptied the slot
    // first makes this lookup fail, and nothing changes.
    if (FindBookmarkWindow(hwnd, &a, &s)) GetAbmView(a)->hBookmarkTab[s] = nullptr;
    return 0;
}

// A disabled tab keeps its place in the z-order while the program is modal.
LRESULT BookmarkMsgWindowposchanging(HWND hwnd, UINT, WPARAM, LPARAM lp)
{
    if (!IsWindowEnabled(hwnd)) reinterpret_cast<WINDOWPOS *>(lp)->flags |= SWP_NOZORDER;
    return 0;
}

// The menu's commands and its owner-drawn items are handled by the tab as well: BookmarkMsgCommand
// works out album and slot from the window that gets the message. The zero entry ends the table.
const MSG_HANDLER kBookmarkTable[] = {
    {WM_PAINT, BookmarkMsgPaint},
    {WM_MOUSEMOVE, BookmarkMsgMousemove},
    {WM_LBUTTONDOWN, BookmarkMsgLbuttondown},
    {WM_RBUTTONDOWN, BookmarkMsgRbuttondown},
    {WM_TIMER, BookmarkMsgTimer},
    {WM_COMMAND, BookmarkMsgCommand},
    {WM_DRAWITEM, MenuMsgDrawitem},
    {WM_MEASUREITEM, MenuMsgMeasureitem},
    {WM_WINDOWPOSCHANGING, BookmarkMsgWindowposchanging},
    {WM_DESTROY, BookmarkMsgDestroy},
    {0, nullptr},
};

ABM_WND *AlbumOfList(HWND hwnd)
{
    for (int i = 0; Albums() && i < g.nAbm; ++i)
        if (const ABM_VIEW *v = GetAbmView(&Albums()[i]))
            if (v->hBookmarkList == hwnd) return &Albums()[i];
    return nullptr;
}

// Windows sends WM_DESTROY to a parent before its children go, so the lines are destroyed here
// while their slots can still be found, and the view is left with no stale handles.
LRESULT BookmarkListMsgDestroy(HWND hwnd, UINT, WPARAM, LPARAM)
{
    if (ABM_WND *a = AlbumOfList(hwnd)) {
        ABM_VIEW *v = GetAbmView(a);
        for (HWND &t : v->hBookmarkTab) {
            if (t && IsWindow(t)) DestroyWindow(t);
            t = nullptr;
        }
        v->hBookmarkList = nullptr;
    }
    return 0;
}

const MSG_HANDLER kBookmarkListTable[] = {{WM_DESTROY, BookmarkListMsgDestroy}, {0, nullptr}};

// The album and which of its scroll buttons the window is (1 next, 2 previous).
ABM_WND *AlbumOfButton(HWND hwnd, int *pWhich)
{
    for (int i = 0; Albums() && i < g.nAbm; ++i)
        if (const ABM_VIEW *v = GetAbmView(&Albums()[i])) {
            if (v->hBookmarkNext == hwnd) return *pWhich = 1, &Albums()[i];
            if (v->hBookmarkPrev == hwnd) return *pWhich = 2, &Albums()[i];
        }
    return nullptr;
}

} // namespace

void DrawBookmarkButton(HWND hwnd)
{
    int which = 0;
    if (!AlbumOfButton(hwnd, &which)) return;
    RECT rc;
    GetClientRect(hwnd, &rc);
    if (rc.right <= 0 || rc.bottom <= 0) return;
    ScopedGetDC dc(hwnd);
    OffScreenDC mem(dc, rc.right, rc.bottom);
    if (!mem.ok()) return;
    DrawRect(mem, 0, 0, rc.right, rc.bottom, RGB(0, 0, 0));
    // Leaves a black line of one pixel at the top, bottom and right; of 100 by 20 pixels the
    // colour covers x 0 to 98 and y 1 to 18.
    DrawRect(mem, 0, 1, rc.right - 1, rc.bottom - 2, Palette(0));
    BookmarkFont font;
    ScopedSelect sel(mem, font.get());
    SetBkMode(mem, TRANSPARENT);
    SetTextColor(mem, RGB(0, 0, 0));
    DrawTextW(mem, which == 1 ? L"次のしおりへ" : L"前のしおりへ", -1, &rc, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    BitBlt(dc, 0, 0, rc.right, rc.bottom, mem, 0, 0, SRCCOPY);
}

namespace {

LRESULT BookmarkBtnMsgPaint(HWND hwnd, UINT, WPARAM, LPARAM)
{
    PAINTSTRUCT ps;
    BeginPaint(hwnd, &ps);
    EndPaint(hwnd, &ps);
    DrawBookmarkButton(hwnd);
    return 0;
}

// The pressed flags are up only during ScrollBookmarks, which makes the previous button only if
// one of them is set. The call may destroy and rebuild the very button that was clicked, so hwnd
// must not be used after it.
LRESULT BookmarkBtnMsgLbuttondown(HWND hwnd, UINT, WPARAM, LPARAM)
{
    int which = 0;
    ABM_WND *a = AlbumOfButton(hwnd, &which);
    if (!a) return 0;
    SetFocus(a->hWnd);
    BOOKMARK_NAV &nav = GetBookmarkNav();
    if (which == 1) nav.bNextPressed = 1;
    else nav.bPrevPressed = 1;
    ScrollBookmarks(a, which);
    nav.bNextPressed = nav.bPrevPressed = 0;
    return 0;
}

// Other code relies on this clearing: SortBookmarks and DeleteBookmark destroy a button and leave
// its handle for this handler to reset.
LRESULT BookmarkBtnMsgDestroy(HWND hwnd, UINT, WPARAM, LPARAM)
{
    int which = 0;
    if (ABM_WND *a = AlbumOfButton(hwnd, &which)) {
        ABM_VIEW *v = GetAbmView(a);
        (which == 1 ? v->hBookmarkNext : v->hBookmarkPrev) = nullptr;
    }
    return 0;
}

const MSG_HANDLER kBookmarkBtnTable[] = {
    {WM_PAINT, BookmarkBtnMsgPaint},
    {WM_MOUSEMOVE, BookmarkMsgMousemove},
    {WM_LBUTTONDOWN, BookmarkBtnMsgLbuttondown},
    {WM_DESTROY, BookmarkBtnMsgDestroy},
    {0, nullptr},
};

void RegisterBookmarkClasses()
{
    struct {
        const wchar_t *name;
        const MSG_HANDLER *table;
    } const kClasses[] = {{BOOKMARK_WND_CLASS, kBookmarkTable},
                          {BOOKMARKLIST_WND_CLASS, kBookmarkListTable},
                          {BKUPDOWN_WND_CLASS, kBookmarkBtnTable}};
    for (const auto &c : kClasses) {
        WNDCLASSEXW wc{};
        if (GetClassInfoExW(g.hInst, c.name, &wc)) continue;
        wc.style = CS_SAVEBITS;
        wc.hInstance = g.hInst;
        wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(HOLLOW_BRUSH));
        wc.lpszClassName = c.name;
        RegisterTableClass(wc, c.table);
    }
}

HWND CreateScrollButton(ABM_WND *a, int x, int y)
{
    RegisterBookmarkClasses();
    // Created without WS_VISIBLE: the callers decide whether the button appears. The width is 100
    // pixels at 96 dpi and 150 at 144.
    return CreateWindowExW(WS_EX_TOOLWINDOW, BKUPDOWN_WND_CLASS, L"", WS_POPUP, x, y, 100 * Dpi() / 96, TabHeight(),
                           a->hWnd, nullptr, g.hInst, nullptr);
}

} // namespace

const COLORREF *GetBookmarkPalette()
{
    static const COLORREF kPalette[BOOKMARK_COLOURS] = {
        RGB(208, 208, 255), RGB(208, 255, 208), RGB(255, 208, 208), RGB(255, 255, 255),
        RGB(255, 224, 192), RGB(192, 255, 224), RGB(224, 192, 255), RGB(255, 192, 224),
        RGB(224, 255, 192), RGB(192, 224, 255), RGB(255, 208, 208), RGB(208, 255, 208),
        RGB(208, 208, 255), RGB(255, 255, 160), RGB(160, 255, 255), RGB(255, 160, 255),
    };
    return kPalette;
}

HWND GetBookmarkTabWindow(const ABM_WND *a, int s)
{
    const ABM_VIEW *v = a ? GetAbmView(a) : nullptr;
    return v && s >= 0 && s < ABM_BOOKMARK_MAX ? v->hBookmarkTab[s] : nullptr;
}

// Goes by the class name, so it also recognises a tab whose slot has been cleared, which
// FindBookmarkWindow no longer finds. The index window and the scroll buttons have other classes.
int IsBookmarkWindow(HWND hwnd)
{
    wchar_t cls[64] = L"";
    return hwnd && GetClassNameW(hwnd, cls, 64) && !wcscmp(cls, BOOKMARK_WND_CLASS);
}

int FindBookmarkWindow(HWND hwnd, ABM_WND **ppAbm, int *pnSlot)
{
    // Empty slots hold null, so a null window would otherwise match the first of them.
    if (!hwnd) return 0;
    for (int i = 0; Albums() && i < g.nAbm; ++i) {
        ABM_WND *a = &Albums()[i];
        const ABM_VIEW *v = a->hWnd ? GetAbmView(a) : nullptr;
        for (int s = 0; v && s < ABM_BOOKMARK_MAX; ++s)
            if (v->hBookmarkTab[s] == hwnd) {
                if (ppAbm) *ppAbm = a;
                if (pnSlot) *pnSlot = s;
                return 1;
            }
    }
    return 0;
}

// Measures the text in the bookmark font and works out the place from the style, cover state, page
// order and distance to the shown spread. Besides filling prc it can change the album: it cuts an
// unterminated text and may lower nBookmarkFit.
int GetBookmarkTabRect(ABM_WND *a, int s, RECT *prc)
{
    if (!a || s < 0 || s >= ABM_BOOKMARK_MAX || !a->bookmark[s].szText[0]) return 0;
    ABM_BOOKMARK &b = a->bookmark[s];
    if (wmemchr(b.szText, 0, 128) == nullptr) {
        b.szText[127] = 0;
        // Refused for this call although the text is now terminated; MoveBookmarkWindows takes the
        // refusal as a reason to drop the bookmark.
        return 0;
    }
    ABM_VIEW *v = GetAbmView(a);
    ScopedGetDC dc(nullptr);
    BookmarkFont font;
    ScopedSelect sel(dc, font.get());
    wchar_t text[128];
    ShownText(b, text);
    const SIZE sz = TextSize(dc, text);
    const int line = TextSize(dc, L"8").cy;
    if (IndexStyle(a)) {
        int widest = 0;
        for (const ABM_BOOKMARK &o : a->bookmark)
            if (o.szText[0]) {
                ShownText(o, text);
                widest = std::max<int>(widest, TextSize(dc, text).cx);
            }
        *prc = RECT{0, UsedBefore(a, s) * line, widest + 2, line};
        return 1;
    }
    RECT W{};
    if (!a->hWnd || !GetWindowRect(a->hWnd, &W)) return 0;
    POINT origin{0, 0};
    ClientToScreen(a->hWnd, &origin);
    const int Cy = origin.y, PT = GetPageAreaTop(a), PL = GetPageAreaLeft(a), H = TabHeight(), w = sz.cx + 16;
    const int frame = b.nFrame;
    const bool onSpread = OnShownSpread(a, frame);
    // The offset from the page edge. A tab of the shown spread reaches 6 pixels over the page; the
    // others stand 2 pixels further out per spread of distance, 8 at most: pages 4 and 10 are 3
    // spreads apart and give -6.
    int o = 6;
    if (!onSpread && a->lpFrame && frame < a->nNum) {
        const int pages = std::abs((int(a->lpFrame[frame].nPage) - int(a->lpFrame[a->nPageAtom].nPage)) / 2);
        o = -2 * std::min(pages, 4);
    }
    const bool later = LaterPage(a, frame), rtl = a->PgngOrdr == 1;
    const int edge = ScaleAbmValue(a, 4);
    // A closed book's tabs stand at the cover's outer edge, not at the window's (the cover is
    // half the window wide): its right edge for the front cover, its left one for the back.
    const int Cx = origin.x, page = GetPageWidth(a);
    int x;
    if (v && v->bFrontCover) x = rtl ? Cx + GetBackCoverEdgeX(a) + edge - w : Cx + GetCoverEdgeX(a) - edge;
    else if (v && v->bBackCover) x = rtl ? Cx + page - GetBackCoverEdgeX(a) - edge : Cx + page - GetCoverEdgeX(a) + edge - w;
    else if (later) x = rtl ? W.left + PL + o - w : W.right - PL - o;
    else x = rtl ? W.right - PL - o : W.left + PL + o - w;
    // The first tab starts below the band of the page numbers in the pages' top corners.
    const int top = Cy + PT + std::max(8, ScaleAbmValue(a, 18) + 2);
    *prc = RECT{x, top + s * (H + 8), w, H};
    // Lowers the number of fitting tabs by one per call, so it settles over several placements.
    // With top 100, H 20 and the window's bottom at 300, 7 fails (280 < 296) and 6 holds (280 >=
    // 268).
    if (v && W.bottom - H < top + (H + 8) * v->nBookmarkFit) --v->nBookmarkFit;
    return 1;
}

int CreateBookmarkTab(ABM_WND *a, int s)
{
    ABM_VIEW *v = a ? GetAbmView(a) : nullptr;
    if (!v || !a->hWnd) return 0;
    RegisterBookmarkClasses();
    BOOKMARK_NAV &nav = GetBookmarkNav();
    if (IndexStyle(a)) {
        if (!CreateBookmarkWindow(a, s, true)) return 0;
        nav.bAtEnd = 0;
        return 1;
    }
    // Tabs beyond the fitting number are created hidden, so that DeleteBookmark can show one when
    // it moves up.
    if (!CreateBookmarkWindow(a, s, s < v->nBookmarkFit && !g.bAutoAlbum)) return 0;
    // Placing the tab may just have lowered nBookmarkFit, so the limit is read afresh. The next
    // button is made at the first slot that does not fit, and only from the seventh bookmark on.
    if (s == v->nBookmarkFit && s > 5) {
        nav.bAtEnd = 0;
        CreateNextBookmarksButton(a);
    }
    // Counts the used slots up to the first gap. The first and last frame are right only while the
    // slots are in frame order, so scrolled tabs go through CreateScrolledBookmarkTab instead.
    int n = 0;
    while (n < ABM_BOOKMARK_MAX && a->bookmark[n].szText[0]) ++n;
    if (n > 0) {
        nav.nFirstFrame = a->bookmark[0].nFrame;
        nav.nLastFrame = a->bookmark[n - 1].nFrame;
    }
    return 1;
}

int CreateScrolledBookmarkTab(ABM_WND *a, int s)
{
    ABM_VIEW *v = a ? GetAbmView(a) : nullptr;
    if (!v || !a->hWnd) return 0;
    RegisterBookmarkClasses();
    if (IndexStyle(a)) {
        GetBookmarkNav().bAtEnd = 0;
        return CreateBookmarkWindow(a, s, true) != nullptr;
    }
    const int frame = a->bookmark[s].nFrame;
    // After a rotation the slots are not in frame order. Bookmarks that wrapped round to the end
    // have a frame below slot 0's and stay hidden: with 20, 30, 10 in the slots, the tab for 10 is
    // not shown.
    const bool shown = s < v->nBookmarkFit && frame >= a->bookmark[0].nFrame && frame <= GetBookmarkNav().nLastFrame;
    return CreateBookmarkWindow(a, s, shown) != nullptr;
}

int CreateNextBookmarksButton(ABM_WND *a)
{
    ABM_VIEW *v = a ? GetAbmView(a) : nullptr;
    if (!v || !a->hWnd) return 0;
    if (v->hBookmarkNext) DestroyWindow(v->hBookmarkNext);
    RECT W;
    GetWindowRect(a->hWnd, &W);
    v->hBookmarkNext = CreateScrollButton(a, W.right, W.bottom - TabHeight());
    if (!v->hBookmarkNext) return 0;
    BOOKMARK_NAV &nav = GetBookmarkNav();
    // bAtEnd is used up here: it keeps this one button hidden and is then reset, so a caller has
    // to set it again before the next call.
    if (nav.bAtEnd || g.bAutoAlbum) nav.bAtEnd = 0;
    else ShowWindow(v->hBookmarkNext, SW_SHOWNOACTIVATE);
    return 1;
}

int CreatePrevBookmarksButton(ABM_WND *a)
{
    ABM_VIEW *v = a ? GetAbmView(a) : nullptr;
    if (!v || !a->hWnd) return 0;
    if (v->hBookmarkPrev) DestroyWindow(v->hBookmarkPrev);
    v->hBookmarkPrev = nullptr;
    RECT W;
    GetWindowRect(a->hWnd, &W);
    HWND b = CreateScrollButton(a, W.right, W.top);
    if (!b) return 0;
    BOOKMARK_NAV &nav = GetBookmarkNav();
    if (nav.bAtStart) nav.bAtStart = 0;
    else ShowWindow(b, SW_SHOWNOACTIVATE);
    v->hBookmarkPrev = b;
    return 1;
}

void DestroyBookmarkButtons(ABM_WND *a)
{
    ABM_VIEW *v = a ? GetAbmView(a) : nullptr;
    if (!v) return;
    if (v->hBookmarkNext) DestroyWindow(v->hBookmarkNext);
    if (v->hBookmarkPrev) DestroyWindow(v->hBookmarkPrev);
    v->hBookmarkNext = v->hBookmarkPrev = nullptr;
}

int CreateBookmarkListWindow(ABM_WND *a, const POINT *)
{
    ABM_VIEW *v = a ? GetAbmView(a) : nullptr;
    if (!v || !a->hWnd) return 0;
    RegisterBookmarkClasses();
    DestroyBookmarkButtons(a);
    const DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN, exStyle = WS_EX_TOOLWINDOW;
    // Made at 1 by 1 and hidden, then sized from the lines. RefreshBookmarks creates the lines
    // afterwards, as they need this window as their parent.
    v->hBookmarkList = CreateWindowExW(exStyle, BOOKMARKLIST_WND_CLASS, a->szName, style, 0, 0, 1, 1, a->hWnd, nullptr,
                                       g.hInst, nullptr);
    if (!v->hBookmarkList) return 0;
    int width = 0, height = 0;
    for (int s = 0; s < ABM_BOOKMARK_MAX; ++s) {
        RECT r;
        if (!GetBookmarkTabRect(a, s, &r)) continue;
        width = std::max<int>(width, r.right);
        height += r.bottom;
    }
    RECT W;
    GetWindowRect(a->hWnd, &W);
    // The frame and caption around the lines; never less than the lines need.
    RECT need = {0, 0, width, height};
    AdjustWindowRectEx(&need, style, FALSE, exStyle);
    const int cx = std::max<int>(width + 2 * Dpi() / 96, need.right - need.left);
    const int cy = std::max<int>(height + 24 * Dpi() / 96, need.bottom - need.top);
    MoveWindow(v->hBookmarkList, 15, W.top, cx, cy, FALSE);
    ShowWindow(v->hBookmarkList, SW_SHOWNOACTIVATE);
    return 1;
}

void MoveBookmarkWindows(ABM_WND *a)
{
    ABM_VIEW *v = a ? GetAbmView(a) : nullptr;
    if (!v || !a->hWnd || IndexStyle(a)) return;
    for (int s = 0; s < ABM_BOOKMARK_MAX; ++s) {
        HWND t = v->hBookmarkTab[s];
        if (!t) continue;
        if (IsIconic(a->hWnd)) {
            // While the album is minimised its tabs shrink to nothing instead of being hidden, so
            // their shown or hidden state survives.
            SetWindowPos(t, nullptr, 0, 0, 0, 0, SWP_NOZORDER | SWP_NOACTIVATE);
            continue;
        }
        RECT r;
        if (!GetBookmarkTabRect(a, s, &r)) {
            // A text that cannot be shown loses its bookmark; the rest are placed afresh.
            a->bookmark[s].szText[0] = 0;
            v->hBookmarkTab[s] = nullptr;
            DestroyWindow(t);
            SortBookmarks(a);
            // The increment brings s to 0: the sort may have put other bookmarks into the slots
            // already placed.
            s = -1;
            continue;
        }
        SetWindowPos(t, nullptr, r.left, r.top, r.right, r.bottom, SWP_NOZORDER | SWP_NOACTIVATE);
        InvalidateRect(t, nullptr, FALSE);
    }
}

void InvalidateBookmarks(ABM_WND *a)
{
    ABM_VIEW *v = a ? GetAbmView(a) : nullptr;
    if (!v || !IndexStyle(a)) return;
    for (HWND t : v->hBookmarkTab)
        if (t) InvalidateRect(t, nullptr, FALSE);
}

void FollowShownSpread(ABM_WND *a)
{
    ABM_VIEW *v = a ? GetAbmView(a) : nullptr;
    if (!v) return;
    // Packs frame and cover state into one number: frame 12 with the front cover gives 48 + 1 + 1
    // = 50. The final 1 keeps the key of frame 0 from being 0, so a zero field matches no state.
    const int key = a->nPageAtom * 4 + (v->bFrontCover ? 1 : 0) + (v->bBackCover ? 2 : 0) + 1;
    if (v->nBookmarkPlacedFor == key) return;
    // Stored before the windows move, so a paint caused by the move finds the key unchanged and
    // stops.
    v->nBookmarkPlacedFor = key;
    if (IndexStyle(a)) InvalidateBookmarks(a);
    else MoveBookmarkWindows(a);
}

void DestroyBookmarkWindows(ABM_WND *a)
{
    ABM_VIEW *v = a ? GetAbmView(a) : nullptr;
    if (!v) return;
    for (HWND &t : v->hBookmarkTab) {
        // The slot is emptied before the window goes, so BookmarkMsgDestroy finds no album for it.
        // IsWindow covers handles whose window has already gone, for instance together with its
        // owner.
        HWND w = t;
        t = nullptr;
        if (w && IsWindow(w)) DestroyWindow(w);
    }
    if (v->hBookmarkList && IsWindow(v->hBookmarkList)) DestroyWindow(v->hBookmarkList);
    v->hBookmarkList = nullptr;
}

void DrawBookmarkTab(HWND hwnd)
{
    ABM_WND *a = nullptr;
    int s = -1;
    if (!FindBookmarkWindow(hwnd, &a, &s)) return;
    RECT rc;
    GetClientRect(hwnd, &rc);
    const int cw = rc.right, ch = rc.bottom;
    const bool index = IndexStyle(a);
    if (cw <= 0 || ch <= 0 || (!index && IsIconic(a->hWnd))) return;
    ABM_BOOKMARK &b = a->bookmark[s];
    if (b.nStyle > 15) b.nStyle = 0;
    const ABM_VIEW *v = GetAbmView(a);
    const bool onSpread = OnShownSpread(a, b.nFrame), open = v && !v->bFrontCover && !v->bBackCover;
    ScopedGetDC dc(hwnd);
    OffScreenDC mem(dc, cw, ch);
    if (!mem.ok()) return;
    if (index) {
        DrawRect(mem, 0, 0, cw, ch, onSpread && open ? kHighlight : Palette(b.nStyle));
    } else {
        DrawRect(mem, 0, 0, cw, ch, RGB(0, 0, 0));
        const bool later = LaterPage(a, b.nFrame), rtl = a->PgngOrdr == 1;
        // The side that touches the page is open on the shown spread.
        const bool openLeft = later != rtl;
        const int x = openLeft ? (onSpread ? 1 : 0) : 1, x2 = openLeft ? cw - 1 : (onSpread ? cw - 1 : cw);
        DrawRect(mem, x, 1, x2 - x, ch - 2, Palette(b.nStyle));
    }
    wchar_t text[128];
    ShownText(b, text);
    BookmarkFont font;
    ScopedSelect sel(mem, font.get());
    SetBkMode(mem, TRANSPARENT);
    if (index) {
        RECT tr = {2, 0, cw, ch};
        SetTextColor(mem, RGB(0, 0, 0));
        DrawTextW(mem, text, -1, &tr, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
        DrawRect(mem, 0, ch - 1, cw, 1, kSeparator);
    } else {
        // Shifted by 2 pixels both ways and drawn first, so the black text lies over its shadow.
        // DT_NOPREFIX shows an ampersand as typed.
        RECT shadow = {2, 2, cw + 2, ch + 2};
        SetTextColor(mem, kTextShadow);
        DrawTextW(mem, text, -1, &shadow, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
        SetTextColor(mem, RGB(0, 0, 0));
        DrawTextW(mem, text, -1, &rc, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    }
    BitBlt(dc, 0, 0, cw, ch, mem, 0, 0, SRCCOPY);
}
