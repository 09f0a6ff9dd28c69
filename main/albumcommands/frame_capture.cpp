// A window of the screen captured into a frame, or into a frame's thumbnail: a see-through
// overlay over the work area takes the click that names the window, the picture is taken with
// the album window out of the way.
#include "main/albumcommands/abm_bks_commands.h"
#include "main/albumcommands/abm_frame_commands.h"
#include "main/albumcommands/frame_ops.h"
#include "main/albumcommands/insert_file.h"
#include "main/albumwindow/album_thumbs.h"
#include "main/albumwindow/album_window.h"
#include "main/startup/globals.h"
#include "main/startup/sound_effects.h"
#include "main/startup/message_boxes.h"
#include "main/startup/modal.h"
#include "main/storage/abm_wnd.h"
#include "platform/Corvell/corvell.h"
#include "platform/Corvell/picture_ops.h"

namespace {

constexpr wchar_t kOverlayClass[] = L"ZenCapWnd";

// The overlay only covers the screen: every message goes to the default procedure.
const MSG_HANDLER kZenCapMsgTable[] = {{0, nullptr}};

// Albums of kind 2 or more are not to be copied off the screen.
bool IsProtectedAlbumWindow(HWND w)
{
    for (int i = 0; g.lpAbm && i < g.nAbm; ++i) {
        const ABM_WND *a = static_cast<const ABM_WND *>(g.lpAbm) + i;
        if (a->hWnd && (a->hWnd == w || IsChild(a->hWnd, w))) return a->nAbmKind >= 2;
    }
    return false;
}

HWND CreateOverlay()
{
    WNDCLASSEXW wc = {};
    wc.style = CS_SAVEBITS;
    wc.hInstance = g.hInst;
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(HOLLOW_BRUSH));
    wc.lpszClassName = kOverlayClass;
    RegisterTableClass(wc, kZenCapMsgTable);  // a second registration fails harmlessly
    RECT area = g.rcWork;
    if (IsRectEmpty(&area)) SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
    return CreateWindowExW(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, kOverlayClass, L"", WS_POPUP, area.left, area.top,
                           area.right - area.left, area.bottom - area.top, nullptr, nullptr, g.hInst, nullptr);
}

// The window the user clicks on; none when Escape or the right button ended the choice. Only
// clicks, keys and painting are taken from the queue meanwhile; the rest waits.
HWND PickWindow(HWND owner)
{
    HWND overlay = CreateOverlay();
    if (!overlay) return nullptr;
    ShowWindow(overlay, SW_SHOW);
    SetFocus(overlay);
    SetCapture(overlay);
    HWND ownerRoot = owner ? GetAncestor(owner, GA_ROOT) : nullptr;
    HWND chosen = nullptr;
    for (bool done = false; !done;) {
        MSG m;
        if (PeekMessageW(&m, nullptr, WM_LBUTTONDOWN, WM_LBUTTONDOWN, PM_REMOVE) ||
            PeekMessageW(&m, nullptr, WM_NCLBUTTONDOWN, WM_NCLBUTTONDOWN, PM_REMOVE)) {
            POINT pt;
            GetCursorPos(&pt);
            ShowWindow(overlay, SW_HIDE);
            HWND under = WindowFromPoint(pt);
            HWND root = under ? GetAncestor(under, GA_ROOT) : nullptr;
            if (!root || root == ownerRoot || IsProtectedAlbumWindow(root)) {
                PlaySoundEffect(L"dame.wav");
                ShowWindow(overlay, SW_SHOW);
                SetCapture(overlay);
                continue;
            }
            PlaySoundEffect(L"pushbtn.wav");
            chosen = root;
            done = true;
        } else if (PeekMessageW(&m, nullptr, WM_RBUTTONDOWN, WM_RBUTTONDOWN, PM_REMOVE) ||
                   PeekMessageW(&m, nullptr, WM_NCRBUTTONDOWN, WM_NCRBUTTONDOWN, PM_REMOVE)) {
            done = true;
        } else if (PeekMessageW(&m, nullptr, WM_KEYDOWN, WM_KEYDOWN, PM_REMOVE)) {
            done = m.wParam == VK_ESCAPE;
        } else if (PeekMessageW(&m, nullptr, WM_PAINT, WM_PAINT, PM_REMOVE)) {
            DispatchMessageW(&m);
        } else {
            // Nothing to take: wait for input rather than spin.
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
        }
    }
    ReleaseCapture();
    DestroyWindow(overlay);
    RedrawWindow(nullptr, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    return chosen;
}

// The frame's thumbnail made from the captured picture; the frame's file stays as it was.
void SetThumbFromPicture(HWND owner, ABM_WND *a, int n, const void *dib)
{
    wchar_t file[MAX_PATH];
    if (!CreateTolvarTempFileName(g.szTempDir, file) || !ChangeFileExtension(file, L"BMP") || !SaveDib(file, dib)) {
        DeleteFileW(file);
        return;
    }
    int animated = 0;
    void *thumb = CreateFrameThumb(owner, a, n, file, 0, &animated);
    DeleteFileW(file);
    if (!thumb) return;
    AbmAnimationPause pause;
    FreeFrameThumb(a, n);
    SetFrameThumb(a, n, thumb);
    DropFrameDisplayPicture(a, n);
}

void BringBack(HWND hwnd)
{
    if (!hwnd) return;
    ShowWindow(hwnd, SW_SHOWNA);
    BringWindowToTop(hwnd);
    SetForegroundWindow(hwnd);
}

} // namespace

INT_PTR CALLBACK CaptureWinDlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM)
{
    switch (msg) {
    case WM_INITDIALOG:
        CenterWindow(dlg);
        BeginModal();
        return TRUE;
    case WM_COMMAND:
        if (LOWORD(wp) == IDOK) EndDialog(dlg, 1);
        else if (LOWORD(wp) == IDCANCEL) EndDialog(dlg, 0);
        return TRUE;
    case WM_CLOSE: EndDialog(dlg, -1); return TRUE;
    case WM_DESTROY: EndModal(GetWindow(dlg, GW_OWNER)); return FALSE;
    }
    return FALSE;
}

int CaptureScreenToFrame(HWND owner, ABM_WND *a, int nCmd)
{
    if (!a) return 0;
    const bool thumbOnly = nCmd == 20051;
    // The thumbnail needs a frame to take it.
    if (thumbOnly && (!a->lpFrame || a->nSelect < 0 || a->nSelect >= a->nNum)) return 0;
    const int frame = a->nSelect;  // opening the album window below clears the selection
    ShowInformation3(owner, L"キャプチャしたいウィンドウの上でマウスをクリックしてください。", nullptr, 0);
    if (owner) UpdateWindow(owner);
    RedrawWindow(nullptr, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    HWND target = PickWindow(owner);
    if (!target) return 1;
    int whole = 0;
    if (!thumbOnly) {
        const INT_PTR r = DialogBoxParamW(g.hInst, L"CAPTUREWINDIALOG", owner, CaptureWinDlgProc, 0);
        if (r < 0) return 0;
        whole = r == 1;
    }
    if (!a->hWnd && OpenAlbumWindow(owner, a, 1) != 1) return 0;
    HWND album = a->hWnd;
    ShowWindow(album, SW_HIDE);
    if (g.hwndMain) UpdateWindow(g.hwndMain);
    BringWindowToTop(target);
    SetForegroundWindow(target);
    UpdateWindow(target);
    HCURSOR old = SetCursor(LoadCursorW(nullptr, IDC_WAIT));
    void *dib = DibFromWindow(target, whole);
    int ok = dib != nullptr;
    if (dib && !thumbOnly) ok = InsertPictureToFrame(owner, a, frame, dib);  // 1609 told on failure
    else if (dib) SetThumbFromPicture(owner, a, frame, dib);
    FreePtr(&dib);
    SetCursor(old);
    BringBack(album);
    if (album) InvalidateRect(album, nullptr, FALSE);
    return ok ? 1 : 0;
}
