// The image browser: the system's open-file dialog, titled "ImageView", without its name field
// and Open button, its Cancel button reading "閉じる", run on a thread of its own so that the
// program stays usable. The window thread only stores the folder and the placement and moves
// the dialog.
#include "main/viewer/viewer_commands.h"
#include "main/shelfwindow/shelf_window.h"
#include "main/shelfwindow/tree_frame.h"
#include "main/startup/file_dialogs.h"
#include "main/startup/globals.h"
#include "platform/Corvell/corvell.h"
#include <commdlg.h>
#include <shellapi.h>
#include <atomic>

namespace {

// StartImageBrowser stores folder and mode, then starts a thread that stays inside
// GetOpenFileNameW until the dialog closes. The hook publishes its window in s_hook, posts itself
// a set-up message, and puts the dialog's own procedure back when it is destroyed.
// PlaceImageBrowser reaches the dialog through s_hook, so a placement asked for before the hook
// exists is picked up from s_mode during set-up. s_open covers the whole span from request to
// return and decides whether a start creates a dialog or moves the present one.
constexpr UINT WM_BROWSER_SETUP = WM_USER + 1;
constexpr UINT_PTR kThumbTimer = 1;
constexpr UINT kThumbMs = 100;
constexpr int kFileList = 1121;  // the shell view's file list
constexpr int kNameEdit = 1152, kNameLabel = 1090;
constexpr int kThumbnailCommand = 28717;

// Written only while s_open is 0 and before the thread is created; the thread takes its own copy
// first, so the buffer needs no lock.
wchar_t s_folder[MAX_PATH];
std::atomic<int> s_mode{0};
std::atomic<HWND> s_hook{nullptr};
std::atomic<int> s_open{0};
WNDPROC s_dialogProc;

// Posted, not sent, because it runs on the browser's thread and must not wait for the window
// thread.
void AskMenuUpdate()
{
    if (HWND frame = g_tvFrame.hwndFrame) PostMessageW(frame, WM_TV_UPDATE_MENU, 0, 0);
}

int TaskbarHeight()
{
    APPBARDATA ab{sizeof ab};
    if (SHAppBarMessage(ABM_GETSTATE, &ab) & ABS_AUTOHIDE) return 0;
    if (!SHAppBarMessage(ABM_GETTASKBARPOS, &ab)) return 0;
    return ab.rc.bottom - ab.rc.top;
}

// The dialog is the parent of the hook's window.
HWND Dialog()
{
    HWND hook = s_hook.load();
    return hook ? GetParent(hook) : nullptr;
}

LRESULT CALLBACK ImageBrowserSubclassProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
{
    if (msg == WM_CLOSE) {
        PlaceImageBrowser(3);
        CenterWindow(hwnd);
    }
    return CallWindowProcW(s_dialogProc, hwnd, msg, wp, lp);
}

UINT_PTR CALLBACK ImageBrowserHookProc(HWND hook, UINT msg, WPARAM wp, LPARAM lp)
{
    HWND dlg = GetParent(hook);
    switch (msg) {
    case WM_INITDIALOG:
        s_hook = hook;
        // Posted so that the controls are changed only after the dialog has finished its own
        // initialisation and pumps messages.
        PostMessageW(hook, WM_BROWSER_SETUP, 0, 0);
        SetWindowTextW(dlg, L"ImageView");
        // Parked outside the screen, so the half-built dialog stays out of sight until set-up
        // places it.
        SetWindowPos(dlg, nullptr, -1000, -1000, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        s_dialogProc = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(dlg, GWLP_WNDPROC, LONG_PTR(ImageBrowserSubclassProc)));
        return TRUE;
    case WM_BROWSER_SETUP: {
        SendMessageW(dlg, CDM_HIDECONTROL, kNameEdit, 0);
        SendMessageW(dlg, CDM_HIDECONTROL, kNameLabel, 0);
        SendMessageW(dlg, CDM_HIDECONTROL, IDOK, 0);
        SendMessageW(dlg, CDM_SETCONTROLTEXT, IDCANCEL, LPARAM(L"閉じる"));
        if (HWND list = GetDlgItem(dlg, kFileList)) {
            RECT r;
            GetWindowRect(list, &r);
            SetWindowPos(list, nullptr, 0, 0, r.right - r.left, r.bottom - r.top + 28, SWP_NOMOVE | SWP_NOZORDER);
        }
        FitFileDialogLabels(dlg);
        PlaceImageBrowser(s_mode.load());
        SetTimer(hook, kThumbTimer, kThumbMs, nullptr);
        return TRUE;
    }
    case WM_TIMER:
        if (wp == kThumbTimer) {
            KillTimer(hook, kThumbTimer);
            // Only that system version switches its file list to thumbnails by this command.
            OSVERSIONINFOW v{sizeof v};
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
            const bool xp = GetVersionExW(&v) && v.dwMajorVersion == 5 && v.dwMinorVersion == 1;
#pragma GCC diagnostic pop
            if (xp) SendMessageW(GetDlgItem(dlg, kFileList), WM_COMMAND, kThumbnailCommand, 0);
        }
        return TRUE;
    case WM_NOTIFY:
        // Setting a timer with the same id restarts it, so several quick folder changes end in one
        // command, 100 ms after the last.
        if (reinterpret_cast<const NMHDR *>(lp)->code == CDN_FOLDERCHANGE) SetTimer(hook, kThumbTimer, kThumbMs, nullptr);
        return FALSE;
    case WM_DESTROY:
        if (s_dialogProc) SetWindowLongPtrW(dlg, GWLP_WNDPROC, LONG_PTR(s_dialogProc));
        s_dialogProc = nullptr;
        s_hook = nullptr;
        return FALSE;
    default: return FALSE;
    }
}

DWORD WINAPI ImageBrowserThread(LPVOID)
{
    static const wchar_t kFilter[] =
        L"Image Files(*.bmp;*.gif;*.jpg;*.j2k;*.png;*.tif)\0*.jpg;*.bmp;*.gif;*.j2k;*.tif;*.png\0All Files(*.*)\0*.*\0";
    wchar_t folder[MAX_PATH];
    lstrcpynW(folder, s_folder, MAX_PATH);
    // The chosen files are not used; the buffer is there because the dialog writes into one.
    wchar_t chosen[MAX_PATH * 4] = L"";
    OPENFILENAMEW ofn{};
    ofn.lStructSize = OPENFILENAME_SIZE_VERSION_400W;
    // s_hook is null until this dialog's own hook starts, so the dialog has no owner and disables
    // none of the program's windows.
    ofn.hwndOwner = s_hook.load();
    ofn.lpstrFile = chosen;
    ofn.nMaxFile = DWORD(std::size(chosen));
    ofn.lpstrFilter = kFilter;
    ofn.nFilterIndex = 1;
    ofn.lpstrInitialDir = folder;
    ofn.lpfnHook = ImageBrowserHookProc;
    // OFN_EXPLORER makes the hook's window a child of the dialog, which each GetParent(hook)
    // relies on; with a hook present, resizing needs OFN_ENABLESIZING.
    ofn.Flags = OFN_ENABLESIZING | OFN_EXPLORER | OFN_ALLOWMULTISELECT | OFN_ENABLEHOOK | OFN_HIDEREADONLY |
                OFN_OVERWRITEPROMPT;
    s_open = 1;
    AskMenuUpdate();
    GetOpenFileNameW(&ofn);
    s_open = 0;
    AskMenuUpdate();
    return 0;
}

} // namespace

// Modes 1, 2 and 3 are the left half, the lower half and a smaller window; another value moves
// nothing. On a 1920 x 1080 screen with a 40-pixel taskbar h is 1044, so mode 2 gives 1920 x 522
// at y 522 and mode 3 gives 480 x 522 at (480, 261).
void PlaceImageBrowser(int nMode)
{
    HWND dlg = Dialog();
    if (!dlg) return;
    const int cx = GetSystemMetrics(SM_CXSCREEN), h = GetSystemMetrics(SM_CYSCREEN) - TaskbarHeight() + 4;
    int x, y, w, hh;
    switch (nMode) {
    case 1: x = 0, y = 0, w = cx / 2, hh = h; break;
    case 2: x = 0, y = h / 2, w = cx, hh = h / 2; break;
    case 3: x = cx / 4, y = h / 4, w = cx / 4, hh = h / 2; break;
    default: return;
    }
    SetWindowPos(dlg, nullptr, x, y, w, hh, SWP_NOZORDER | SWP_SHOWWINDOW);
}

int IsImageBrowserOpen() { return s_open.load(); }

// Returns without waiting for the dialog: 1 means that one is open or on its way, 0 that the
// thread could not be created. A null folder leaves the initial folder empty.
int StartImageBrowser(int nMode, const wchar_t *pszFolder)
{
    s_mode = nMode;
    if (s_open.load()) {
        PlaceImageBrowser(nMode);
        return 1;
    }
    wmemset(s_folder, 0, MAX_PATH);
    if (pszFolder) lstrcpynW(s_folder, pszFolder, MAX_PATH);
    s_open = 1;  // a second start before the thread's dialog is up only moves it
    HANDLE thread = CreateThread(nullptr, 0, ImageBrowserThread, nullptr, 0, nullptr);
    if (!thread) {
        // Left at 1, it would turn each later start into a move of a dialog that does not exist.
        s_open = 0;
        return 0;
    }
    CloseHandle(thread);
    return 1;
}
