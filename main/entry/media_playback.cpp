// Frame media kinds and playback of sounds and movies.
#include "main/entry/media_playback.h"
#include "main/entry/balloon_help.h"
#include "main/startup/globals.h"
#include "main/startup/launchers.h"
#include "main/startup/media_types.h"
#include "main/startup/message_boxes.h"
#include "main/startup/modal.h"
#include "main/storage/abm_paths.h"
#include "main/storage/abm_wnd.h"
#include "main/albumcommands/frame_ops.h"
#include "main/albumwindow/album_thumbs.h"
#include "main/storage/album_animation_thread.h"
#include "platform/Corvell/album_files.h"
#include "platform/Corvell/corvell.h"
#include "platform/Corvell/media_files.h"
#include "platform/Corvell/picture_ops.h"
#include "main/viewer/img_wnd.h"
#include <mmsystem.h>
#include <vfw.h>
#include <shlobj.h>
#include <cwchar>
#include <string>

namespace {

std::wstring ProgramFilesFolder()
{
    wchar_t dir[MAX_PATH] = L"";
    SHGetFolderPathW(nullptr, CSIDL_PROGRAM_FILES, nullptr, 0, dir);
    return dir;
}

} // namespace

void *LoadDibFromFile(const wchar_t *path, int *pbAnimation, const SIZE *pWant)
{
    AbmAnimationPause paused;
    ImgWndPause imgPaused;
    wchar_t decoded[MAX_PATH] = L"";
    if (!path || IsKeyFile(path) <= 0 || !GetKeyDecodedFile(path, decoded)) return DibFromFile(path, pbAnimation, pWant);
    void *dib = DibFromFile(decoded, pbAnimation, pWant);
    DeleteFileW(decoded);
    return dib;
}

namespace {

// Closes the device and the window of the media control interface.
void CloseMciWindow(HWND mci)
{
    MCIWndStop(mci);
    MCIWndClose(mci);
    DestroyWindow(mci);
}

} // namespace

int PlayMovieInMciWindow(HWND owner, const wchar_t *path)
{
    MCIWndRegisterClass();
    HWND mci = CreateWindowExW(0, MCIWND_WINDOW_CLASS, nullptr, WS_OVERLAPPEDWINDOW | MCIWNDF_NOMENU | MCIWNDF_NOERRORDLG,
                               CW_USEDEFAULT, CW_USEDEFAULT, 320, 240, owner, nullptr, GetModuleHandleW(nullptr), nullptr);
    if (!mci) return 0;
    if (SendMessageW(mci, MCIWNDM_OPENW, 0, LPARAM(path)) != 0) {
        DestroyWindow(mci);
        return 0;
    }
    CenterWindow(mci);
    ShowWindow(mci, SW_SHOWNA);
    const LONG length = MCIWndGetLength(mci);
    if (MCIWndSeek(mci, MCIWND_START) != 0 || MCIWndPlay(mci) != 0) {
        CloseMciWindow(mci);
        return 0;
    }
    ShowWindow(mci, SW_SHOWNORMAL);
    BeginModal();
    BringWindowToTop(mci);
    CloseBalloonHelp();
    RestartBalloonHelpIdle();
    // One look a tenth of a second: the end, Escape, the owner gone; messages meanwhile. A device
    // that stopped short of its length (the last frame's position is length - 1) has ended too.
    while (IsWindow(mci)) {
        if (MCIWndGetPosition(mci) >= length || SendMessageW(mci, MCIWNDM_GETMODEW, 0, 0) == MCI_MODE_STOP) break;
        MSG m;
        if (PeekMessageW(&m, nullptr, WM_KEYDOWN, WM_KEYDOWN, PM_REMOVE) && m.wParam == VK_ESCAPE) break;
        if (owner && !IsWindow(owner)) break;
        if (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
            if (m.message == WM_QUIT) {
                PostQuitMessage(int(m.wParam));
                break;
            }
            TranslateMessage(&m);
            DispatchMessageW(&m);
        }
        Sleep(100);
    }
    if (IsWindow(mci)) CloseMciWindow(mci);
    EndModal(owner);
    return 1;
}

namespace {

// The common library's player; after a full playing, the movie's first frame becomes the
// frame's picture. 1 when it played, 0 when it could not (the other players are tried).
int PlayWithLibrary(HWND owner, const wchar_t *path, ABM_WND *abm_w, int nFrame)
{
    void *poster = nullptr, *mov = nullptr;
    if (!PreparePlayMov(owner, path, &poster, &mov, nullptr, 0)) return 0;
    BeginModal();
    CloseBalloonHelp();
    const int played = PlayMov(mov, nullptr);
    mov = nullptr;
    EndModal(owner);
    if (played == 1 && poster && abm_w && abm_w->lpFrame && nFrame >= 0 && nFrame < abm_w->nNum) {
        if (HasFrameImage(abm_w, nFrame)) FreeFrameThumb(abm_w, nFrame);
        SetFrameThumb(abm_w, nFrame, poster);
        poster = nullptr;
    }
    FreePtr(&poster);
    if (owner) InvalidateRect(owner, nullptr, FALSE);
    return played == 1;
}

} // namespace

int PlayMovie(HWND owner, const wchar_t *path, ABM_WND *abm_w, int nFrame)
{
    if (CheckFileExistence(path) != 1) return 0;
    if (PlayWithLibrary(owner, path, abm_w, nFrame)) return 1;
    // What the library cannot open: the associated program for "mov", then the system's
    // player, then a window of the media control interface.
    if (!_wcsicmp(GetFileExtension(path), L"mov") && RunAssociatedProgram(path, SW_SHOWNORMAL) == 0) return 1;
    std::wstring wmp = ProgramFilesFolder() + L"\\Windows Media Player\\wmplayer.exe";
    if (CheckFileExistence(wmp.c_str()) == 1) {
        wchar_t shortPlayer[MAX_PATH] = L"", shortMovie[MAX_PATH] = L"";
        if (!GetShortPathNameW(wmp.c_str(), shortPlayer, MAX_PATH)) wcscpy(shortPlayer, wmp.c_str());
        if (!GetShortPathNameW(path, shortMovie, MAX_PATH)) wcsncpy(shortMovie, path, MAX_PATH - 1);
        std::wstring cmd = std::wstring(shortPlayer) + L" " + shortMovie;
        if (RunProgramAndWait(owner, cmd.c_str(), SW_SHOWNORMAL)) return 1;
    }
    const int r = PlayMovieInMciWindow(owner, path);
    if (owner && IsWindow(owner)) InvalidateRect(owner, nullptr, FALSE);
    return r;
}

namespace {

// The file version of the program, 0 when it has none.
DWORDLONG FileVersion(const std::wstring &path)
{
    DWORD dummy = 0, n = GetFileVersionInfoSizeW(path.c_str(), &dummy);
    if (!n) return 0;
    std::string buf(n, '\0');
    if (!GetFileVersionInfoW(path.c_str(), 0, n, buf.data())) return 0;
    VS_FIXEDFILEINFO *fi = nullptr;
    UINT len = 0;
    if (!VerQueryValueW(buf.data(), L"\\", reinterpret_cast<void **>(&fi), &len) || !fi) return 0;
    return (DWORDLONG(fi->dwFileVersionMS) << 32) | fi->dwFileVersionLS;
}

} // namespace

// The lowest player version the system needs, 0 when any version will do.
DWORDLONG NeededMediaPlayerVersion(DWORD major, DWORD minor, DWORD platform)
{
    const bool ninetyEight = platform == VER_PLATFORM_WIN32_WINDOWS && minor > 0;
    const bool ntFive = platform == VER_PLATFORM_WIN32_NT && major == 5 && minor <= 1;
    const bool ninetyFive = platform == VER_PLATFORM_WIN32_WINDOWS && minor == 0;
    const bool ntFour = platform == VER_PLATFORM_WIN32_NT && major == 4;
    if (ninetyEight || ntFive) return DWORDLONG(7) << 48;
    if (ninetyFive || ntFour) return (DWORDLONG(6) << 48) | (DWORDLONG(4) << 32);
    return 0;
}

void CheckMediaPlayerVersion()
{
    OSVERSIONINFOW os = {sizeof(os)};
    GetVersionExW(&os);
    const DWORDLONG need = NeededMediaPlayerVersion(os.dwMajorVersion, os.dwMinorVersion, os.dwPlatformId);
    if (!need) return;
    const std::wstring base = ProgramFilesFolder();
    for (const wchar_t *p : {L"\\windows media player\\Mplayer2.exe", L"\\windows media player\\wmplayer.exe"}) {
        DWORDLONG v = FileVersion(base + p);
        if (v && v >= need) return;
    }
    // The player maker's download page is a setting of the installation's "url.dat".
    wchar_t url[256] = L"", fmt[512] = L"", text[1024] = L"";
    GetPrivateProfileStringW(L"mediaplayer", L"url", L"", url, 256, g.szUrlDat);
    LoadStringW(g.hInst, 1224, fmt, 512);
    _snwprintf(text, 1023, fmt, url);
    ShowInformation3(nullptr, text, nullptr, 0);
}
