/*
 * Routes progress calls to one of two displays: a status bar drawn through a registered callback,
 * or the progress library's own window. Each call makes the choice anew from whether the
 * registered window still exists. An operation's start and end must therefore fall in the same
 * mode, because only the window mode pairs BeginModal with EndModal. The folder copy feeds the
 * same display with a running total in KB, unless a phase range leaves the stepping to its caller.
 */
#include "main/startup/progress.h"
#include "main/startup/modal.h"
#include "main/startup/ui_hooks.h"
#include "platform/PROG/prog.h"
#include <string>
#include <vector>

namespace {

// Used in status-bar mode only; zero means no operation is running, so steps are ignored.
int s_nMax;
int s_bAbortAllowed;
int s_nLastDrawn;
int s_nPhase, s_nPhases, s_bPhaseFlag;
HWND s_hwndStatus;
void (*s_pfnShowInStatus)(int nPercent, bool bRedraw);
int s_nPercent;

bool InStatusBar() { return s_hwndStatus && IsWindow(s_hwndStatus) && s_pfnShowInStatus; }

void ShowInStatusBar(int percent, bool redraw)
{
    s_nPercent = percent;
    s_pfnShowInStatus(percent, redraw);
}

} // namespace

void SetProgressStatusBar(HWND hwndStatus, void (*pfnShow)(int nPercent, bool bRedraw))
{
    s_hwndStatus = hwndStatus;
    s_pfnShowInStatus = hwndStatus ? pfnShow : nullptr;
    if (!hwndStatus) s_nPercent = 0;
}

int StartProgress(const wchar_t *caption, int nMax, int bAbortAllowed)
{
    CloseShownBalloonHelp();
    if (InStatusBar()) {
        s_nMax = nMax;
        s_bAbortAllowed = bAbortAllowed;
        s_nLastDrawn = 0;
        ShowInStatusBar(s_nPercent, true);
        return 1;
    }
    BeginModal();
    return SetProgBar(caption, nMax, bAbortAllowed);
}

int StepProgress(int nPos)
{
    if (!InStatusBar()) return ProgProgBar(nPos);
    if (s_nMax == 0) return 0;
    // Goes to the next multiple of five above the whole percentage: 45 of 200 is 22, shown as 25.
    // The 64-bit product cannot overflow for large positions.
    int pct = int((static_cast<long long>(nPos) * 100 / s_nMax + 5) / 5 * 5);
    // A position within the same five percent still reaches the callback, but without a redraw.
    const bool redraw = pct - s_nLastDrawn > 4;
    ShowInStatusBar(pct, redraw);
    if (redraw) s_nLastDrawn = pct;
    return 1;
}

int EndProgress()
{
    if (InStatusBar()) {
        s_nMax = 0;
        s_bAbortAllowed = 0;
        ShowInStatusBar(0, true);
        return 1;
    }
    EndModal(nullptr);
    return ResetProgBar();
}

int IsProgressAborted()
{
    if (!InStatusBar()) return ChckProgBarAbort();
    if (!s_bAbortAllowed) return 0;
    MSG msg;
    // A right click anywhere in this thread's windows aborts too, and is consumed.
    if (PeekMessageW(&msg, nullptr, WM_RBUTTONDOWN, WM_RBUTTONDOWN, PM_REMOVE)) return 1;
    // Only an Esc is taken; the other keys pressed meanwhile are put back for whoever reads the
    // keys after the work, and an Esc behind them still counts.
    std::vector<MSG> others;
    bool esc = false;
    while (PeekMessageW(&msg, nullptr, WM_KEYDOWN, WM_KEYDOWN, PM_REMOVE)) {
        if (msg.wParam == VK_ESCAPE) {
            esc = true;
            break;
        }
        others.push_back(msg);
    }
    // Posted only after the loop, which would otherwise fetch the same keys again without end.
    for (const MSG &m : others) PostMessageW(m.hwnd, m.message, m.wParam, m.lParam);
    return esc ? 1 : 0;
}

int IsProgressShown()
{
    if (!InStatusBar()) return IsProgBar();
    return s_nMax != 0;
}

int CopyFolderWithProgress(const wchar_t *src, const wchar_t *dst, double *pdTotalKB)
{
    // An existing target is merged into, overwriting files of the same name; a new one needs its
    // parent folder to exist.
    if (GetFileAttributesW(dst) == INVALID_FILE_ATTRIBUTES && !CreateDirectoryW(dst, nullptr)) return 0;
    std::wstring from = src, to = dst;
    WIN32_FIND_DATAW fd;
    HANDLE h = FindFirstFileW((from + L"\\*.*").c_str(), &fd);
    if (h == INVALID_HANDLE_VALUE) {
        // A source that is not there has nothing to copy; one that is there but cannot be
        // read (in use, access denied) is not copied, and that is no success.
        const DWORD err = GetLastError();
        return err == ERROR_FILE_NOT_FOUND || err == ERROR_PATH_NOT_FOUND;
    }
    int ok = 1;
    do {
        if (!wcscmp(fd.cFileName, L".") || !wcscmp(fd.cFileName, L"..")) continue;
        std::wstring s = from + L"\\" + fd.cFileName, d = to + L"\\" + fd.cFileName;
        if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
            // The subfolder adds to the same total, and its failure ends this loop as well; files
            // already copied stay.
            ok = CopyFolderWithProgress(s.c_str(), d.c_str(), pdTotalKB);
        } else if (!CopyFileW(s.c_str(), d.c_str(), FALSE)) {
            ok = 0;
        } else {
            // A file of 1536 bytes adds 1.5; the display's maximum must therefore be in KB.
            if (pdTotalKB) *pdTotalKB += double(fd.nFileSizeLow) / 1024.0;
            if (s_nPhase == 0 || s_nPhases == 0) {
                s_bPhaseFlag = 0;
                StepProgress(pdTotalKB ? int(*pdTotalKB) : 0);
            } else {
                s_bPhaseFlag = 1;
            }
        }
    } while (ok && FindNextFileW(h, &fd));
    FindClose(h);
    return ok;
}

void SetProgressPhase(int nPhase, int nPhases)
{
    s_nPhase = nPhase;
    s_nPhases = nPhases;
}

int GetProgressPhaseFlag() { return s_bPhaseFlag; }
int GetProgressDrawnPercent() { return s_nLastDrawn; }
