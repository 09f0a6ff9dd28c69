// The slide show's sound and movies: the album's music played in turn through its list, each
// frame's own sound, and movie frames played in the show window. Music and sounds play in
// hidden MCI windows of the show window, which report the end of a piece to it.
#include "main/viewer/slideshow.h"
#include "main/startup/globals.h"
#include "main/storage/abm_paths.h"
#include "main/storage/abm_wnd.h"
#include "platform/Corvell/media_files.h"
#include "platform/Corvell/picture_ops.h"
#include <vfw.h>

namespace {

// No play bar, no menu, mode notifications, no error boxes; never visible.
constexpr DWORD kMciStyle = 0x000F410A;
HWND CreateMci()
{
    return MCIWndCreateW(g_sld.hWnd, g.hInst, kMciStyle, nullptr);
}

// Opens the file (or the CD track a link names) in the MCI window and plays it; true when
// the play command was taken.
bool OpenAndPlay(HWND mci, const wchar_t *file)
{
    wchar_t device[MAX_PATH] = L"";
    int first = 0, last = -1;
    const bool track = IsCDDAtrackLinkFile(file) && GetTrackNumberFromCDDAtrackLinkFile(file, device, &first, &last);
    const wchar_t *open = file;
    if (track) {
        if (IsWin95()) lstrcpynW(device, L"cdaudio", MAX_PATH);
        else if (!CatPath(device, L"track01.cda")) return false;
        open = device;
    }
    if (SendMessageW(mci, MCIWNDM_OPENW, 0, reinterpret_cast<LPARAM>(open)) != 0) return false;
    if (!track) return MCIWndPlay(mci) == 0;
    SendMessageW(mci, MCIWNDM_SETTIMEFORMATW, 0, reinterpret_cast<LPARAM>(L"tmsf"));
    MCIWndValidateMedia(mci);
    if (last == -1) return MCIWndPlayFrom(mci, LONG(MCI_MAKE_TMSF(first, 0, 0, 0))) == 0;
    MCIWndSeek(mci, LONG(MCI_MAKE_TMSF(first, 0, 0, 0)));
    return MCIWndPlayTo(mci, LONG(MCI_MAKE_TMSF(last + 1, 0, 0, 0))) == 0;
}

void CloseDevice(HWND mci)
{
    MCIWndStop(mci);
    MCIWndClose(mci);
}

int CurrentFrame() { return g_sld.nPos >= 0 && g_sld.nPos < g_sld.nList ? g_sld.pList[g_sld.nPos] : -1; }

// The music's next piece in the same window: the list starts again after its last entry.
void NextPiece()
{
    CloseDevice(g_sld.hBgm);
    wchar_t path[MAX_PATH];
    ++g_sld.nBgmIndex;
    if (!GetSlideBgmFile(path, g_sld.nBgmIndex)) g_sld.nBgmIndex = 0;
    if (!GetSlideBgmFile(path, g_sld.nBgmIndex) || CheckFileExistence(path) != 1) return;
    OpenAndPlay(g_sld.hBgm, path);
}

} // namespace

int GetSlideBgmFile(wchar_t *path, int n) { return g_sld.abm ? GetAbmPageBgm(g_sld.abm, path, n) : 0; }

int CountSlideBgm(ABM_WND *abm_w)
{
    wchar_t path[MAX_PATH];
    int n = 0;
    while (abm_w && n < 1000 && GetAbmPageBgm(abm_w, path, n)) ++n;
    return n;
}

void StartSlideBgm()
{
    wchar_t path[MAX_PATH];
    if (g_sld.hBgm || !GetSlideBgmFile(path, g_sld.nBgmIndex)) return;
    g_sld.hBgm = CreateMci();
    if (g_sld.hBgm && OpenAndPlay(g_sld.hBgm, path)) SaveVolume();
}

void StopSlideBgm(int bFade)
{
    if (!g_sld.hBgm) return;
    const HWND mci = g_sld.hBgm;
    if (bFade) FadeOutVolume(3000);
    CloseDevice(mci);
    g_sld.hBgm = nullptr;
    SendMessageW(mci, WM_CLOSE, 0, 0);
    if (bFade) RestoreVolume();
    g_sld.nBgmIndex = 0;
}

LRESULT SlideShowMsgNotifyMode(HWND hwnd, UINT, WPARAM wp, LPARAM lp)
{
    if (lp == MCI_MODE_STOP) PostMessageW(hwnd, WM_SLD_MCI_STOPPED, wp, 0);
    return 0;
}

LRESULT SlideShowMsgMciStopped(HWND, UINT, WPARAM wp, LPARAM)
{
    const HWND mci = reinterpret_cast<HWND>(wp);
    if (!mci) return 0;
    if (mci == g_sld.hBgm && g_sld.set.bBgm) {
        NextPiece();
    } else if (mci == g_sld.hVoice) {
        CloseDevice(mci);
        g_sld.bVoicePlaying = 0;
    }
    return 0;
}

int PlayFrameVoice()
{
    if (!g_sld.bSound || !g_sld.abm) return 0;
    wchar_t path[MAX_PATH] = L"";
    const int k = CurrentFrame();
    if (k < 0 || !GetFrameWavPath(g_sld.abm, k, path)) return 0;
    if (g_sld.bVoicePlaying) StopFrameVoice(0);
    if (CheckFileExistence(path) != 1 || !g_sld.set.bVoice) return 0;
    if (!g_sld.hVoice) g_sld.hVoice = CreateMci();
    if (!g_sld.hVoice) return 0;
    if (OpenAndPlay(g_sld.hVoice, path)) {
        g_sld.bVoicePlaying = 1;
        return 1;
    }
    CloseDevice(g_sld.hVoice);
    return 0;
}

void StopFrameVoice(int bCloseWindow)
{
    g_sld.bVoicePlaying = 0;
    if (!g_sld.hVoice) return;
    CloseDevice(g_sld.hVoice);
    if (bCloseWindow) {
        const HWND mci = g_sld.hVoice;
        g_sld.hVoice = nullptr;
        SendMessageW(mci, WM_CLOSE, 0, 0);
    }
}

void PlaySlideMovie(const wchar_t *path)
{
    RECT wr;
    if (!g_sld.hWnd || !GetWindowRect(g_sld.hWnd, &wr)) return;
    const int W = wr.right - wr.left, H = wr.bottom - wr.top;
    if (HDC dc = GetDC(g_sld.hWnd)) {
        DrawRect(dc, 0, 0, W, H, g_sld.set.clrBack);
        ReleaseDC(g_sld.hWnd, dc);
    }
    int w = 0, h = 0;
    if (!GetMovInfo(path, &w, &h)) return;
    RECT r = {(W - w) / 2, (H - h) / 2, (W + w) / 2, (H + h) / 2};
    if ((g_sld.set.bResizeSmall && w < W && h < H) || w > W || h > H) r = RECT{0, 0, W, H};
    void *mov = nullptr;
    if (!PreparePlayMov(g_sld.hWnd, path, nullptr, &mov, &r, 0)) return;
    g_sld.nMovStop = 0;
    g_sld.hMov = mov;
    PlayMov(mov, &g_sld.nMovStop);
    g_sld.hMov = nullptr;
    g_sld.nMovStop = 0;
}
