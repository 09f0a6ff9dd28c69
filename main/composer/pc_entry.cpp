// The print composer's entry: its kinds, its state, the frame window with its own modal loop,
// and the end that puts everything back.
#include "main/composer/composer_commands.h"
#include "main/composer/pc_composer.h"
#include "main/storage/album_empty.h"
#include "main/albumwindow/album_bks_services.h"
#include "main/albumwindow/album_geometry.h"
#include "main/albumwindow/album_window.h"
#include "main/design/design_packs.h"
#include "main/entry/modal_loop.h"
#include "main/startup/message_boxes.h"
#include "main/startup/modal.h"
#include "main/storage/abm_wnd.h"
#include "main/storage/album_animation_thread.h"
#include "platform/scoped_handles.h"
#include <windowsx.h>
#include <algorithm>

namespace {

// Runs the print composer as one modal session. RunPrintComposer shows the notice for the kind,
// lets CreatePrintComposer build the state and a hidden frame, runs the modal loop on that frame,
// then calls DestroyPrintComposer to undo the rest. The handlers and helpers reach the shared
// PC_STATE through GetPcState, so it is set before a window is made and cleared after the frame is
// gone. A 250 ms timer shows the frame once its page has been filled. Destroying the frame
// releases only what belongs to the window; the state lives on until the teardown has read it.
constexpr UINT kMsgNoPictures = 1623, kMsgEndComposer = 2039;

struct KindNotice {
    int kind;
    UINT notice;
};
// The kinds that say first what they cannot print.
constexpr KindNotice kNotices[] = {{PCK_CATALOG, 1250}, {PCK_SIMPLE_ALBUM, 1252}, {PCK_ALBUM, 1251}};

// Dereferences without a check, so call it only while a state is set; PcFrameMsgSize and
// PcFrameMsgDestroy test GetPcState themselves first.
PC_STATE &Pc() { return *GetPcState(); }

bool IsAlbumPrint(int kind) { return kind == PCK_SIMPLE_ALBUM || kind == PCK_ALBUM; }

// Takes the pointer by value: the caller's own copy dangles afterwards. The global pointer is
// cleared before the memory goes, so GetPcState does not hand out a freed state.
void FreeState(PC_STATE *pc)
{
    if (!pc) return;
    FreePcResource(pc->hPack);
    SetPcState(nullptr);
    FreePtr(&pc);
}

LRESULT PcFrameMsgFocus(HWND hwnd, UINT, WPARAM, LPARAM)
{
    InvalidateRect(hwnd, nullptr, FALSE);
    return 0;
}

LRESULT PcFrameMsgGetminmaxinfo(HWND, UINT, WPARAM, LPARAM lp)
{
    // The minimum is in plain pixels and is not scaled by the dpi, unlike the starting size in
    // CreatePcFrameWindow.
    auto *mmi = reinterpret_cast<MINMAXINFO *>(lp);
    mmi->ptMinTrackSize = POINT{736, 552};
    return 0;
}

LRESULT PcFrameMsgSize(HWND, UINT, WPARAM, LPARAM)
{
    // A size message can arrive while the frame is still being created. The view is made after
    // hwndFrame has been stored, so a set hwndView also means that hwndFrame can be used below.
    if (!GetPcState() || !Pc().hwndView) return 0;
    MovePcView();
    LayoutPcControls();
    InvalidateRect(Pc().hwndFrame, nullptr, FALSE);
    return 0;
}

HCURSOR GrabCursor() { return ProgramCursor(CUR_HAND2, IDC_SIZEALL); }

// The borderless frame moves with the pointer while the button is held.
LRESULT PcFrameMsgLbuttondown(HWND hwnd, UINT, WPARAM, LPARAM)
{
    POINT start;
    GetCursorPos(&start);
    RECT wr;
    // The starting corner and pointer stay fixed for the whole drag and each move is computed from
    // them, so errors do not add up: left edge 100, pointer from 300 to 340, new left edge 140.
    GetWindowRect(hwnd, &wr);
    SetCapture(hwnd);
    SetCursor(GrabCursor());
    MSG m;
    // The drag has its own message loop inside the handler. It ends on button release, when
    // another window takes the capture, or when GetLoopMessage returns false.
    while (GetCapture() == hwnd && GetLoopMessage(m)) {
        if (m.message == WM_LBUTTONUP) break;
        if (m.message == WM_MOUSEMOVE) {
            POINT now;
            GetCursorPos(&now);
            SetWindowPos(hwnd, nullptr, wr.left + now.x - start.x, wr.top + now.y - start.y, 0, 0,
                         SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
            SetCursor(GrabCursor());
            continue;
        }
        // Only painting and timers are passed on, so a pending field is still applied during a
        // drag; other messages, keys among them, are taken from the queue and dropped.
        if (m.message == WM_PAINT || m.message == WM_TIMER) DispatchMessageW(&m);
    }
    if (GetCapture() == hwnd) ReleaseCapture();
    return 0;
}

LRESULT PcFrameMsgMousemove(HWND, UINT, WPARAM, LPARAM)
{
    SetCursor(GrabCursor());
    return 0;
}

LRESULT PcFrameMsgPaint(HWND hwnd, UINT, WPARAM, LPARAM)
{
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    PaintPcFrame(dc);
    EndPaint(hwnd, &ps);
    return 0;
}

LRESULT PcFrameMsgKeydown(HWND hwnd, UINT, WPARAM wp, LPARAM)
{
    if (wp == VK_ESCAPE) PostMessageW(hwnd, WM_CLOSE, 0, 0);
    return 0;
}

LRESULT PcFrameMsgTimer(HWND hwnd, UINT, WPARAM wp, LPARAM)
{
    PC_STATE &pc = Pc();
    if (wp == PC_SHOW_TIMER) {
        // SetTimer repeats until it is killed, so the show timer is stopped on its first tick.
        // Zeroing nShowTimer tells PcFrameMsgDestroy that there is nothing left to kill.
        KillTimer(hwnd, PC_SHOW_TIMER);
        pc.nShowTimer = 0;
        SetCursor(LoadCursorW(nullptr, IDC_ARROW));
        ShowWindow(hwnd, SW_SHOW);
        UpdateWindow(hwnd);
    } else if (wp == PC_APPLY_TIMER) {
        ApplyPcPendingField();
    }
    return 0;
}

LRESULT PcFrameMsgClose(HWND hwnd, UINT, WPARAM, LPARAM)
{
    if (ShowQuestion(hwnd, kMsgEndComposer)) DestroyWindow(hwnd);
    return 0;
}

// Releases the timers, the background and the buttons, but leaves the state to
// DestroyPrintComposer or to the failure path of CreatePrintComposer. Clearing hwndFrame keeps
// DestroyPrintComposer from destroying the window a second time.
LRESULT PcFrameMsgDestroy(HWND hwnd, UINT, WPARAM, LPARAM)
{
    PC_STATE *pc = GetPcState();
    if (!pc) return 0;
    StopPcApplyTimer();
    if (pc->nShowTimer) KillTimer(hwnd, PC_SHOW_TIMER);
    pc->nShowTimer = 0;
    FreePtr(&pc->lpCork);
    FreePcButtons();
    pc->hwndFrame = nullptr;
    return 0;
}

// Both focus messages share one handler, since gaining and losing focus each need the same
// repaint. The zero entry ends the table.
const MSG_HANDLER kPcFrameMessages[] = {
    {WM_SETFOCUS, PcFrameMsgFocus},
    {WM_KILLFOCUS, PcFrameMsgFocus},
    {WM_GETMINMAXINFO, PcFrameMsgGetminmaxinfo},
    {WM_SIZE, PcFrameMsgSize},
    {WM_LBUTTONDOWN, PcFrameMsgLbuttondown},
    {WM_MOUSEMOVE, PcFrameMsgMousemove},
    {WM_PAINT, PcFrameMsgPaint},
    {WM_DRAWITEM, PcFrameMsgDrawitem},
    {WM_KEYDOWN, PcFrameMsgKeydown},
    {WM_COMMAND, PcFrameMsgCommand},
    {WM_VSCROLL, PcFrameMsgVscroll},
    {WM_MOUSEWHEEL, PcMsgMousewheel},
    {WM_TIMER, PcFrameMsgTimer},
    {WM_CLOSE, PcFrameMsgClose},
    {WM_DESTROY, PcFrameMsgDestroy},
    {0, nullptr},
};

// The frame: 800 x 600 at 96 dpi within the work area, centred there; filled while hidden and
// shown a moment later.
BOOL CreatePcFrameWindow(HWND owner)
{
    PC_STATE &pc = Pc();
    pc.lpCork = GetDibFromRawDataRes(reinterpret_cast<HINSTANCE>(pc.hPack), L"PCCORK");
    GetDibSize(pc.lpCork, &pc.nCorkCx, &pc.nCorkCy);
    RECT work = g.rcWork;
    if (IsRectEmpty(&work)) SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    // Falls back to 96 when no dpi is known. At 144 dpi the frame is 1200 x 900; in a work area
    // 1920 wide it then starts at x = (1920 - 1200) / 2 = 360.
    const int dpi = g.nDpi > 0 ? g.nDpi : 96;
    const int w = std::min<int>(800 * dpi / 96, work.right - work.left);
    const int h = std::min<int>(600 * dpi / 96, work.bottom - work.top);
    const int x = work.left + (work.right - work.left - w) / 2, y = work.top + (work.bottom - work.top - h) / 2;
    pc.hwndFrame = CreateWindowExW(0, PC_FRAME_CLASS, L"", WS_POPUP | WS_THICKFRAME | WS_CLIPCHILDREN, x, y, w, h, owner,
                                   nullptr, g.hInst, nullptr);
    if (!pc.hwndFrame) return FALSE;
    {
        WaitCursor wait;
        if (!CreatePcViewWindow() || !CreatePcButtons()) {
            // Destroying the frame runs PcFrameMsgDestroy, which frees the background and the
            // buttons, so the caller has only the state left to free.
            DestroyWindow(pc.hwndFrame);
            pc.hwndFrame = nullptr;
            return FALSE;
        }
    }
    // The options and the extra controls of the kind must exist before the controls are laid out
    // and the page is filled.
    if (pc.nKind == PCK_CATALOG) LoadClgOption();
    if (IsAlbumPrint(pc.nKind)) CreateAlbumPrintControls();
    LayoutPcControls();
    FillPcFromSources(0);
    pc.nShowTimer = SetTimer(pc.hwndFrame, PC_SHOW_TIMER, 250, nullptr);
    return TRUE;
}

// The album area of the album prints: the album's page (or its window's picture) fitted into
// the view and centred, in thousandths.
void SetAlbumArea()
{
    PC_STATE &pc = Pc();
    int cx = 0, cy = 0;
    if (pc.nKind == PCK_SIMPLE_ALBUM) {
        if (RenderAlbumWindowPage()) GetDibSize(pc.lpAlbumImage, &cx, &cy);
    } else {
        cx = GetPageAreaUnitWidth(pc.lpAbm);
        cy = GetPageAreaUnitHeight(pc.lpAbm);
    }
    // Needs the size of the view, so the caller runs this after CreatePcFrameWindow.
    const int VW = PcViewWidth(), VH = PcViewHeight();
    // With no usable size, for instance when the album picture could not be rendered, the area
    // becomes the page less a margin of 10 thousandths, which also avoids dividing by zero.
    if (cx <= 0 || cy <= 0 || VW <= 0 || VH <= 0) {
        pc.rcAlbum = RECT{10, 10, 990, 990};
        return;
    }
    RECT fit = {0, 0, cx, cy};
    GetJustifyedRect(&fit, VW, VH, 1);
    // The free space is halved for the near edge, and view plus picture is halved for the far
    // edge. A picture 480 wide in a view of 600 gives 200 / 2 = 100 and 1800 / 2 = 900.
    pc.rcAlbum = RECT{PixelToPerMille(VW - fit.right, VW) / 2, PixelToPerMille(VH - fit.bottom, VH) / 2,
                      PixelToPerMille(VW + fit.right, VW) / 2, PixelToPerMille(VH + fit.bottom, VH) / 2};
}

} // namespace

BOOL RegisterPcClasses()
{
    WNDCLASSEXW wc = {sizeof wc};
    wc.style = CS_HREDRAW | CS_VREDRAW;
    wc.hInstance = g.hInst;
    wc.lpszClassName = PC_FRAME_CLASS;
    // A class stays registered after its windows are gone, so from the second composer on "already
    // exists" counts as success.
    if (!RegisterTableClass(wc, kPcFrameMessages) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS) return FALSE;
    wc.style = CS_DBLCLKS;
    wc.lpszClassName = PC_VIEW_CLASS;
    if (!RegisterTableClass(wc, kPcViewMessages) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS) return FALSE;
    return TRUE;
}

// Builds everything up to the hidden frame and returns 1, or releases what it made and returns 0.
// The state is published at once because the helpers called here find it through GetPcState.
int CreatePrintComposer(HWND owner, const wchar_t *source, ABM_WND *abm_w, int callerKind)
{
    auto *pc = static_cast<PC_STATE *>(AllocPtr(sizeof(PC_STATE)));
    if (!pc) return 0;
    SetPcState(pc);
    pc->hPack = LoadPcResource();
    if (!pc->hPack) {
        FreeState(pc);
        return 0;
    }
    pc->nKind = callerKind == PCC_COMPOSER_FILE ? PCK_PICTURES : callerKind == PCC_GREETING_FILE ? PCK_GREETING : callerKind;
    pc->nImageUndo = pc->nTextUndo = -1;
    // Closes the album window only if it was opened here; one that was already open stays open.
    auto fail = [&] {
        if (pc->bAbmOpened && abm_w && abm_w->hWnd) DestroyWindow(abm_w->hWnd);
        FreeState(pc);
        return 0;
    };
    if (abm_w) {
        if (IsAlbumEmpty(abm_w)) {
            if (pc->nKind == PCK_CATALOG || IsAlbumPrint(pc->nKind)) ShowErrorMessage(owner, kMsgNoPictures);
            return fail();
        }
        pc->lpAbm = abm_w;
        if (!abm_w->hWnd) {
            WaitCursor wait;
            if (!OpenAlbumWindow(owner, abm_w, 1) || !abm_w->hWnd) return fail();
            pc->bAbmOpened = 1;
            RebuildThumbs(abm_w, -1);
        }
    }
    const bool fromFile = callerKind == PCC_COMPOSER_FILE || callerKind == PCC_GREETING_FILE;
    if (source && source[0] && !fromFile) {
        wcscpy_s(pc->szSource, source);
        // A source that does not exist is accepted when an album was passed.
        if (!CheckFileExistence(source) && !abm_w) return fail();
    }
    for (COLORREF &c : pc->crCustom) c = RGB(255, 255, 255);
    pc->nPageCx = PC_PAGE_CX;
    pc->nPageCy = PC_PAGE_CY;
    pc->crPaper = RGB(255, 255, 255);
    if (!RegisterPcClasses() || !CreatePcFrameWindow(owner)) return fail();
    if (IsAlbumPrint(pc->nKind)) SetAlbumArea();
    if (abm_w) {
        // Comes after the last step that can fail, so the failure path never has to resume the
        // thread; bThreadPaused makes DestroyPrintComposer do it.
        SuspendMyThread(GetAlbumAnimationThread());
        pc->bThreadPaused = 1;
    }
    // The file is loaded into the finished frame and the result is not looked at: if loading
    // fails, the composer still opens.
    if (fromFile && source) LoadPcFile(pc->hwndFrame, source);
    return 1;
}

// The order matters: the frame goes first, since its destroy handler needs the state. Saving the
// catalogue options and freeing the album image come before FreeState, as the state must still be
// there.
void DestroyPrintComposer(HWND)
{
    PC_STATE *pc = GetPcState();
    if (!pc) return;
    if (pc->hwndFrame && IsWindow(pc->hwndFrame)) DestroyWindow(pc->hwndFrame);
    if (pc->bThreadPaused) ResumeMyThread(GetAlbumAnimationThread());
    pc->bThreadPaused = 0;
    if (pc->bAbmOpened && pc->lpAbm && pc->lpAbm->hWnd) DestroyWindow(pc->lpAbm->hWnd);
    if (pc->nKind == PCK_CATALOG) SaveClgOption();
    if (IsAlbumPrint(pc->nKind)) FreeAlbumWindowImage();
    FreeState(pc);
}

// Returns 0 at once if a composer is running or could not be built, and 1 only after the composer
// has closed and been torn down. BeginModal is reached only after a successful creation, so it is
// paired with EndModal.
int RunPrintComposer(HWND owner, const wchar_t *source, ABM_WND *abm_w, int nKind)
{
    if (GetPcState()) return 0;  // one composer at a time
    SetPcActive(TRUE);
    for (const KindNotice &n : kNotices)
        if (n.kind == nKind) ShowInformation(owner, n.notice);
    if (!CreatePrintComposer(owner, source, abm_w, nKind)) {
        SetPcActive(FALSE);
        return 0;
    }
    BeginModal();
    const ModalLoopEnd end = RunModalLoop(Pc().hwndFrame);
    DestroyPrintComposer(owner);
    SetPcActive(FALSE);
    EndModal(owner);
    if (owner) InvalidateRect(owner, nullptr, FALSE);
    // The loop's result is kept through the teardown and passed on last, when the composer no
    // longer exists.
    RepostQuit(end);
    return 1;
}
