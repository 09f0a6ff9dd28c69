// The card view ("かるた表示"): every picture of an album as a small card thrown onto a
// desk over the whole screen, each where it overlaps the cards before it the least. Cards
// can be dragged about; a click opens the card's file in an image window; Esc or the right
// button ask to close.
#include "main/viewer/card_view.h"
#include "main/viewer/viewer_commands.h"
#include "main/viewer/image_window_open.h"
#include "main/viewer/screen_tiles.h"
#include "main/albumcommands/abm_commands.h"
#include "main/storage/album_empty.h"
#include "main/albumcommands/frame_full_dib.h"
#include "main/albumcommands/frame_ops.h"
#include "main/albumwindow/album_window.h"
#include "main/design/album_skin.h"
#include "main/startup/globals.h"
#include "main/startup/message_boxes.h"
#include "main/startup/progress.h"
#include "main/startup/table_class.h"
#include "main/storage/abm_paths.h"
#include "main/storage/abm_wnd.h"
#include "platform/Corvell/media_files.h"
#include "platform/Corvell/picture_ops.h"
#include "platform/Corvell/pictures.h"
#include "platform/scoped_handles.h"
#include <shellapi.h>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

const wchar_t kPopupClass[] = L"TAVR_ITIRAN_WND";
const wchar_t kCardClass[] = L"TAVR_ITIRANUNIT_WND";

struct CARD_VIEW {
    HWND hPopup;
    ABM_WND *abm;
    // Set when the album window was opened just for this view; ItiranMsgDestroy then destroys that
    // window and does not show it again.
    int bOpenedAlbum;
    HBITMAP hShadow;
    SIZE szShadow;
    ITIRAN_UNIT *pUnits;
    int nUnits;  // cards made
    int nSide;
} s_view;

// Searches only the first nUnits entries, the finished cards. A window whose card is not yet
// counted gives null, so callers must test the result.
ITIRAN_UNIT *FindCard(HWND hwnd)
{
    for (int i = 0; i < s_view.nUnits; ++i)
        if (s_view.pUnits[i].hWnd == hwnd) return &s_view.pUnits[i];
    return nullptr;
}

// Posted, not sent, so the key or mouse handler that asks has returned before the question appears
// and the cards may be destroyed.
void AskToClose()
{
    if (s_view.hPopup) PostMessageW(s_view.hPopup, WM_CLOSE, 0, 0);
}

LRESULT ItiranMsgPaint(HWND hwnd, UINT, WPARAM, LPARAM)
{
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    RECT rc;
    GetClientRect(hwnd, &rc);
    SIZE desk = {};
    HBITMAP bm = GetAlbumDeskBitmap(&desk);
    BitmapDC src(dc, bm);
    // The source leaves out 5 pixels at the left, right and bottom and 25 at the top: a desk of
    // 800 x 600 gives the 790 x 570 area from (5, 25). The size test keeps that area from being
    // empty or negative.
    if (src.ok() && desk.cx > 10 && desk.cy > 30) {
        SetStretchBltMode(dc, COLORONCOLOR);
        StretchBlt(dc, 0, 0, rc.right, rc.bottom, src, 5, 25, desk.cx - 10, desk.cy - 30, SRCCOPY);
    } else {
        FillRect(dc, &rc, static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH)));
    }
    EndPaint(hwnd, &ps);
    return 0;
}

// Esc and the right button, on the pop-up and on any card, ask to close.
LRESULT ItiranMsgKeydown(HWND, UINT, WPARAM wp, LPARAM)
{
    if (wp == VK_ESCAPE) AskToClose();
    return 0;
}

LRESULT ItiranMsgRbuttondown(HWND, UINT, WPARAM, LPARAM)
{
    AskToClose();
    return 0;
}

LRESULT ItiranMsgClose(HWND hwnd, UINT, WPARAM, LPARAM)
{
    if (ShowQuestion(hwnd, 2043)) DestroyWindow(hwnd);
    return 0;
}

// All ways out once s_view.hPopup is set end here: the answered question, a failed allocation and
// a stopped build. It must therefore cope with any number of finished cards, including none.
LRESULT ItiranMsgDestroy(HWND hwnd, UINT, WPARAM, LPARAM)
{
    ABM_WND *a = s_view.abm;
    if (g.hwndMain) ShowWindow(g.hwndMain, SW_SHOWNA);
    if (a && a->hWnd) {
        if (s_view.bOpenedAlbum) DestroyWindow(a->hWnd);
        else ShowWindow(a->hWnd, SW_SHOWNA);
    }
    for (int i = 0; i < s_view.nUnits; ++i) {
        // The window goes before its picture, so no card can be painted from freed memory.
        if (s_view.pUnits[i].hWnd) DestroyWindow(s_view.pUnits[i].hWnd);
        FreePtr(&s_view.pUnits[i].pDib);
    }
    FreePtr(&s_view.pUnits);
    s_view.nUnits = 0;
    if (s_view.hShadow) DeleteObject(s_view.hShadow);
    s_view.hShadow = nullptr;
    s_view.hPopup = nullptr;
    s_view.abm = nullptr;
    EnableIME(hwnd, TRUE);
    return 0;
}

constexpr MSG_HANDLER kPopupTable[] = {
    {WM_PAINT, ItiranMsgPaint},          {WM_KEYDOWN, ItiranMsgKeydown}, {WM_RBUTTONDOWN, ItiranMsgRbuttondown},
    {WM_CLOSE, ItiranMsgClose},          {WM_DESTROY, ItiranMsgDestroy}, {0, nullptr},
};

// The icon of the file's own type, else that of an installed player, else null. The caller owns
// the icon and must destroy it.
HICON MovieIcon(const wchar_t *file)
{
    wchar_t copy[MAX_PATH];
    // ExtractAssociatedIconW may write another path into its buffer, so it gets a copy and the
    // card's file name stays as it was.
    lstrcpynW(copy, file, MAX_PATH);
    WORD index = 0;
    if (HICON icon = ExtractAssociatedIconW(g.hInst, copy, &index)) return icon;
    wchar_t programs[MAX_PATH];
    if (!GetSystemFolderPath(0x26, programs)) return nullptr;  // CSIDL_PROGRAM_FILES
    for (const wchar_t *player : {L"Windows Media Player\\wmplayer.exe", L"Windows Media Player\\mplayer2.exe"}) {
        wchar_t path[MAX_PATH];
        lstrcpynW(path, programs, MAX_PATH);
        if (!CatPath(path, player) || CheckFileExistence(path) != 1) continue;
        HICON icon = ExtractIconW(g.hInst, path, 0);
        // ExtractIconW returns 1 for a file that is no program, library or icon file; that is no
        // handle and must not be drawn or destroyed.
        if (icon && icon != reinterpret_cast<HICON>(1)) return icon;
    }
    return nullptr;
}

LRESULT ItiranUnitMsgPaint(HWND hwnd, UINT, WPARAM, LPARAM)
{
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    if (const ITIRAN_UNIT *u = FindCard(hwnd)) {
        // Only the size of rc is used, so a card that was dragged away from rc still paints
        // correctly.
        const int w = u->rc.right - u->rc.left, h = u->rc.bottom - u->rc.top;
        if (u->pDib) MyDibBlt(dc, 0, 0, w, h, u->pDib, 0, 0, w, h, 100, -1, 1);
        if (u->bMovie) {
            const POINT at = MovieIconPlace(w, h);
            const int side = MovieIconSide(w, h);
            if (HICON icon = MovieIcon(u->szFile)) {
                DrawIconEx(dc, at.x, at.y, icon, side, side, 0, nullptr, DI_NORMAL);
                DestroyIcon(icon);
            }
        }
    }
    EndPaint(hwnd, &ps);
    return 0;
}

// The card follows the pointer from where it was taken until the button is let go.
void DragCard(HWND hwnd, POINT last)
{
    ReleaseCapture();
    SetCapture(hwnd);
    SetCursor(ProgramCursor(CUR_HAND2, IDC_SIZEALL));
    for (;;) {
        MSG m;
        // Paint messages are served first, so the desk and cards uncovered by the moving card are
        // redrawn during the drag.
        if (PeekMessageW(&m, nullptr, WM_PAINT, WM_PAINT, PM_REMOVE)) {
            DispatchMessageW(&m);
            continue;
        }
        if (!PeekMessageW(&m, nullptr, WM_MOUSEFIRST, WM_MOUSELAST, PM_REMOVE)) {
            // Without this test, a capture taken by another window would leave the loop waiting
            // for a button release that never comes here.
            if (GetCapture() != hwnd || !IsWindow(hwnd)) break;
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
            continue;
        }
        if (m.message == WM_LBUTTONUP) break;
        if (m.message != WM_MOUSEMOVE) continue;
        POINT cur;
        GetCursorPos(&cur);
        RECT r;
        GetWindowRect(hwnd, &r);
        // SetWindowPos places a child in its parent's client coordinates, while GetWindowRect
        // gives screen coordinates.
        MapWindowPoints(nullptr, GetParent(hwnd), reinterpret_cast<POINT *>(&r), 2);
        // The card moves by the pointer's step since the last move: left 300 and a pointer going
        // from 500 to 512 give 312. As the first step counts from the press, the distance that
        // decided on a drag is not lost.
        SetWindowPos(hwnd, nullptr, r.left + cur.x - last.x, r.top + cur.y - last.y, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        last = cur;
        SetCursor(ProgramCursor(CUR_HAND2, IDC_SIZEALL));
    }
    ReleaseCapture();
}

// Decides between click and drag in its own message loop: a release before IsCardDrag says yes
// opens the file, and a lost capture ends it with neither.
LRESULT ItiranUnitMsgLbuttondown(HWND hwnd, UINT, WPARAM, LPARAM)
{
    SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    POINT press;
    GetCursorPos(&press);
    SetCapture(hwnd);
    for (;;) {
        MSG m;
        if (PeekMessageW(&m, nullptr, WM_MOUSEFIRST, WM_MOUSELAST, PM_REMOVE)) {
            if (m.message == WM_LBUTTONUP) {
                // The capture is released before the image window opens, so that the new window
                // can receive the mouse.
                ReleaseCapture();
                if (const ITIRAN_UNIT *u = FindCard(hwnd))
                    OpenImageWindow(s_view.hPopup, u->szFile, GetAbmIndex(s_view.abm), u->nFrame, 1, 0);
                return 0;
            }
        } else {
            if (GetCapture() != hwnd) return 0;
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
        }
        POINT cur;
        GetCursorPos(&cur);
        if (IsCardDrag(press, cur)) break;
    }
    DragCard(hwnd, press);
    return 0;
}

constexpr MSG_HANDLER kCardTable[] = {
    {WM_PAINT, ItiranUnitMsgPaint},
    {WM_KEYDOWN, ItiranMsgKeydown},
    {WM_LBUTTONDOWN, ItiranUnitMsgLbuttondown},
    {WM_RBUTTONDOWN, ItiranMsgRbuttondown},
    {0, nullptr},
};

bool Register(const wchar_t *cls, HCURSOR cursor, const MSG_HANDLER *table)
{
    return RegisterTableClassOnce(cls, 0, cursor, static_cast<HBRUSH>(GetStockObject(NULL_BRUSH)), TABLE_CLASS{table, nullptr, false, nullptr});
}

int CrtRand() { return rand(); }

} // namespace

int CardSide(int W, int H, int n)
{
    // With 20 pictures on 1920 x 1080, each gets 103680 pixels and the side is 321. No pictures
    // give 16, which also avoids a division by zero.
    if (n <= 0) return 16;
    const long long area = (long long)W * H / n;
    const int s = int(std::sqrt(double(area)));
    return s < 16 ? 16 : s;
}

RECT PlaceCard(const RECT *placed, int n, int w, int h, int W, int H, int (*rnd)())
{
    RECT best = {0, 0, w, h};
    long long least = LLONG_MAX;
    for (int t = 0; t < 10000; ++t) {
        // Scales 0 .. 32767 to 0 .. W - w, both ends included: with W = 1920 and w = 320, 32767
        // gives 1600 and the card ends exactly at the screen's edge. The 64-bit product cannot
        // overflow for such sizes.
        const int x = int((long long)rnd() * (W - w) / 32767);
        const int y = int((long long)rnd() * (H - h) / 32767);
        const RECT cand = {x, y, x + w, y + h};
        long long sum = 0;
        // Stops adding once the sum exceeds the best so far, as that place can no longer win.
        // Equal sums do not replace the earlier place.
        for (int j = 0; j < n && sum <= least; ++j) {
            RECT cut;
            // IntersectRect is false for an empty rectangle, so entries still zero add nothing. A
            // 100 x 100 card shifted by 50 both ways against another adds 2500; an area covered by
            // two placed cards counts twice.
            if (IntersectRect(&cut, &placed[j], &cand)) sum += (long long)(cut.right - cut.left) * (cut.bottom - cut.top);
        }
        if (sum < least) {
            best = cand;
            least = sum;
            if (least == 0) break;
        }
    }
    return best;
}

bool IsCardDrag(POINT press, POINT now)
{
    const long long dx = now.x - press.x, dy = now.y - press.y;
    // Compares squares to avoid a root: a move of (2, 0) gives 4 and is still a click, (2, 1)
    // gives 5 and drags.
    return dx * dx + dy * dy > 4;
}

int MovieIconSide(int w, int h) { return w <= 32 || h <= 32 ? 16 : 32; }

POINT MovieIconPlace(int w, int h)
{
    const int side = MovieIconSide(w, h);
    // A 200 x 150 card puts its 32 pixel icon at (168, 118). On a 12 x 40 card the 16 pixel icon
    // is wider than the card, so x stays 0 and y is 24.
    return POINT{w - side > 0 ? w - side : 0, h - side > 0 ? h - side : 0};
}

int IsItiranWndOpen() { return s_view.hPopup != nullptr; }

HWND GetItiranWindow() { return s_view.hPopup; }

// The array belongs to the view and is freed when the pop-up is destroyed, so the pointer must not
// be kept beyond that.
const ITIRAN_UNIT *GetItiranUnits(int *pnCount)
{
    if (pnCount) *pnCount = s_view.nUnits;
    return s_view.pUnits;
}

int CreateItiranWindow(HWND owner, ABM_WND *abm_w)
{
    if (!abm_w || s_view.hPopup) return 0;
    if (IsAlbumEmpty(abm_w)) {
        ShowErrorMessage(owner, 1623);
        return 0;
    }
    s_view = CARD_VIEW{};
    if (!abm_w->hWnd) {
        if (!OpenAlbumWindow(owner, abm_w, 1) || !abm_w->hWnd) return 0;
        s_view.bOpenedAlbum = 1;
    }
    s_view.hShadow = GetBitmapFromRawDataRes(g.hInst, L"SHADOWBK");
    if (!s_view.hShadow) return 0;
    GetBitmapSize(s_view.hShadow, &s_view.szShadow);
    const SIZE screen = ProgramScreenSize();
    HWND popup = Register(kPopupClass, LoadCursorW(nullptr, IDC_ARROW), kPopupTable)
                     ? CreateWindowExW(0, kPopupClass, L"", WS_POPUP | WS_CLIPCHILDREN, 0, 0, screen.cx, screen.cy,
                                       nullptr, nullptr, g.hInst, nullptr)
                     : nullptr;
    if (!popup) {
        DeleteObject(s_view.hShadow);
        s_view.hShadow = nullptr;
        ShowErrorMessage(owner, 1605);
        return 0;
    }
    // Recorded before the cards are made, because ItiranMsgDestroy works from s_view if the build
    // has to be undone.
    s_view.hPopup = popup;
    s_view.abm = abm_w;
    EnableIME(popup, FALSE);
    Register(kCardClass, ProgramCursor(CUR_HAND, IDC_HAND), kCardTable);
    int n = 0;
    for (int i = 0; i < abm_w->nNum; ++i)
        if (HasFrameImage(abm_w, i)) ++n;
    const int s = s_view.nSide = CardSide(screen.cx, screen.cy, n);
    // At least one entry is asked for, so an album without a usable picture is not taken for a
    // lack of memory.
    s_view.pUnits = static_cast<ITIRAN_UNIT *>(AllocPtr(sizeof(ITIRAN_UNIT) * size_t(n > 0 ? n : 1)));
    if (!s_view.pUnits) {
        DestroyWindow(popup);
        ShowErrorMessage(owner, 1602);
        return 0;
    }
    srand(GetTickCount());
    std::vector<RECT> placed(size_t(n > 0 ? n : 1), RECT{});
    bool aborted = false;
    {
        // The braces end the progress display before the pop-up is shown or destroyed.
        ProgressScope progress(nullptr, n, 1);
        int c = 0;
        for (int i = 0; i < abm_w->nNum && c < n; ++i) {
            if (!HasFrameImage(abm_w, i)) continue;
            const SIZE want = {s, s};
            MemBlock pic(GetFrameFullDib(popup, abm_w, i, nullptr, &want, nullptr, 0));
            // A picture that cannot be read is skipped without advancing c, so the next one uses
            // the same entry and the array has no gaps.
            if (!pic) continue;
            ITIRAN_UNIT &u = s_view.pUnits[c];
            u = ITIRAN_UNIT{};
            u.hWnd = CreateWindowExW(0, kCardClass, L"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, 0, 0, 0, 0, popup, nullptr,
                                     g.hInst, nullptr);
            if (!u.hWnd) continue;
            // If fitting fails, the unfitted picture is kept; the card's size is therefore read
            // from the picture below and not assumed to be s.
            if (void *fitted = GetJustifyedDib(pic.get(), s, s, 1, 1, 0)) pic.reset(fitted);
            int w = 0, h = 0;
            GetDibSize(pic.get(), &w, &h);
            // All n entries are passed although only c are filled; the rest are empty rectangles.
            // The new card's own entry is still empty while its place is sought.
            u.rc = placed[size_t(c)] = PlaceCard(placed.data(), n, w, h, screen.cx, screen.cy, CrtRand);
            // Ownership passes from pic to the card, and ItiranMsgDestroy frees it.
            u.pDib = pic.release();
            u.nFrame = i;
            GetFrameFilePath(abm_w, i, u.szFile);
            u.bMovie = IsMovFile(u.szFile);
            ++c;
            // Raised only when the entry is complete, so FindCard and ItiranMsgDestroy never meet
            // a half-filled card.
            s_view.nUnits = c;
            MoveWindow(u.hWnd, u.rc.left, u.rc.top, w, h, FALSE);
            StepProgress(c);
            if (IsProgressAborted()) {
                aborted = true;
                break;
            }
        }
    }
    // A build the user stopped shows nothing: the cards made so far go with the pop-up, so
    // that no invisible pop-up stays open.
    if (aborted) {
        DestroyWindow(popup);
        return 1;
    }
    // Hidden only now that the view is ready; ItiranMsgDestroy shows these windows again, or
    // destroys the album window if the view had opened it.
    if (abm_w->hWnd) ShowWindow(abm_w->hWnd, SW_HIDE);
    if (g.hwndMain) ShowWindow(g.hwndMain, SW_HIDE);
    ShowWindow(popup, SW_SHOWNORMAL);
    UpdateWindow(popup);
    SetFocus(popup);
    return 1;
}
