/*
 * Plays an album's background music and frame sounds through MCI windows, and lays a spread's
 * movies and link pages over it. Each view keeps one window handle and one temporary path for the
 * music and another pair for the frame sound; a pair is closed before it is used again. A stopped
 * player's notification is posted on as WM_ABM_MCI_STOPPED, whose handler starts the next music
 * entry or closes the frame sound. Movies and links share the program-wide g_movies, so a request
 * that comes while another is served posts itself again until it is accepted or its retries run
 * out.
 */
#include "main/albumwindow/album_media.h"
#include "main/storage/removable_media.h"
#include "main/albumwindow/album_search_view.h"
#include "main/composer/pc_state.h"
#include "platform/Corvell/album_files.h"
#include "main/albumwindow/album_view.h"
#include "main/albumwindow/album_open.h"
#include "main/albumwindow/album_paint.h"
#include "main/albumwindow/album_wnd_class.h"
#include "main/albumcommands/abm_commands.h"
#include "main/albumcommands/frame_ops.h"
#include "main/albumcommands/insert_job.h"
#include "main/storage/abm_paths.h"
#include "main/storage/abm_wnd.h"
#include "main/storage/frame_sound.h"
#include "main/startup/globals.h"
#include "main/startup/sound_effects.h"
#include "main/viewer/image_window_open.h"
#include "platform/Corvell/image_checks.h"
#include "platform/Corvell/media_files.h"
#include "platform/Corvell/url_links.h"
#include "shared/confined_path/confined_path.h"
#include <vfw.h>
#include <cwchar>
#include <string>
#include <vector>

namespace {

constexpr DWORD kMciStyle = 0xF410A;  // no play bar, no menu, mode notifications, no error boxes
constexpr LPARAM kModeStopped = 525;
// The limit holds for movies and for links separately; a ninth of either kind on a spread is left
// out.
constexpr int kMaxOverlays = 8;
constexpr int kMaxRetries = 10;

void (*g_mciObserver)(HWND, const wchar_t *);
ABM_MOVIE_PLAYER g_moviePlayer;

// The one request for movies and links the program serves at a time.
struct MOVIE_STATE {
    // Set for the whole of AbmMsgOpenHtml, while bRunning covers only the part from creating the
    // link windows until the player returns. nStop is the flag the player is handed by address,
    // and nRetry counts the requests refused since the last accepted one.
    int bBusy;
    int nRetry;
    volatile LONG nStop;
    int bRunning;
} g_movies;

HWND CreateMciWindow(HWND owner)
{
    // The class must be registered before a window can be created by its name.
    MCIWndRegisterClass();
    return CreateWindowExW(0, L"MCIWndClass", nullptr, kMciStyle, 0, 0, 0, 0, owner, nullptr, g.hInst, nullptr);
}

bool MciOpen(HWND mci, const wchar_t *path)
{
    if (g_mciObserver) g_mciObserver(mci, path);
    // MCIWNDM_OPENW answers zero on success.
    return SendMessageW(mci, MCIWNDM_OPENW, 0, reinterpret_cast<LPARAM>(path)) == 0;
}

void CloseMciWindow(HWND *mci, wchar_t *temp)
{
    // The window may already have been destroyed together with its owner; the handle is cleared
    // either way.
    if (*mci && IsWindow(*mci)) {
        MCIWndStop(*mci);
        MCIWndClose(*mci);
        SendMessageW(*mci, WM_CLOSE, 0, 0);
    }
    *mci = nullptr;
    // Deleted only after the player is closed, since an open device can keep the file in use. The
    // attributes are reset because a read-only file cannot be deleted.
    if (temp[0] && CheckFileExistence(temp) == 1) {
        SetFileAttributesW(temp, FILE_ATTRIBUTE_NORMAL);
        DeleteFileW(temp);
    }
    temp[0] = 0;
}

// Plays a sound file or CD track in the MCI window. A file plays from a copy in the temporary
// folder (opened by its short form with bShort), written to `temp`; a track link opens its
// device, or with bFirstTrack the device's first track file.
void PlayInMci(HWND mci, const wchar_t *file, bool bShort, bool bFirstTrack, wchar_t *temp)
{
    // Cleared first and filled only for a real copy, so CloseMciWindow never deletes a track link
    // or the album's own file.
    temp[0] = 0;
    wchar_t dev[MAX_PATH];
    int first = 0, last = -1;
    if (GetTrackNumberFromCDDAtrackLinkFile(file, dev, &first, &last)) {
        if (bFirstTrack && !CatPath(dev, L"track01.cda")) return;
        if (!MciOpen(mci, dev)) return;
        // The time format must be set before the calls below, whose positions are packed as track,
        // minute, second and frame.
        SendMessageW(mci, MCIWNDM_SETTIMEFORMATW, 0, reinterpret_cast<LPARAM>(L"tmsf"));
        MCIWndSetRepeat(mci, FALSE);
        // A last track of -1 plays on to the end of the disc. Otherwise play stops where the
        // following track begins: tracks 3 to 5 run from the start of 3 to the start of 6.
        if (last == -1) {
            MCIWndPlayFrom(mci, LONG(MCI_MAKE_TMSF(first, 0, 0, 0)));
        } else {
            MCIWndSeek(mci, LONG(MCI_MAKE_TMSF(first, 0, 0, 0)));
            MCIWndPlayTo(mci, LONG(MCI_MAKE_TMSF(last + 1, 0, 0, 0)));
        }
        return;
    }
    wchar_t copy[MAX_PATH];
    // The copy takes over the source's extension because MCI picks its device by it.
    if (!CreateTolvarTempFileName(g.szTempDir, copy) || !ChangeFileExtension(copy, GetFileExtension(file))) return;
    if (!CopyFileW(file, copy, FALSE)) return;
    SetFileAttributesW(copy, FILE_ATTRIBUTE_NORMAL);
    wchar_t open[MAX_PATH];
    if (!bShort || !GetShortPath(copy, open)) wcscpy(open, copy);
    // Noted before opening, so the copy is deleted later even when MCI refuses it.
    wcscpy(temp, open);
    if (MciOpen(mci, open)) MCIWndPlay(mci);
}

ABM_WND *AlbumOf(HWND hwnd)
{
    ABM_WND *a = nullptr;
    GetAbmWndFromHwnd(hwnd, &a);
    // A record without a view counts as no album, so the handlers can use lpView without testing
    // it.
    return a && a->lpView ? a : nullptr;
}

bool CoverShown(const ABM_WND *a) { return a->lpView->bFrontCover || a->lpView->bBackCover; }

bool InsertJobRunning() { return g_insertJob.lpFiles != nullptr && g_insertJob.nCount > 0; }

// The local page of a "file:" link inside the album's "_HTML_" folder, when it is there.
void ResolveLocalLink(const ABM_WND *a, wchar_t *target)
{
    if (_wcsnicmp(target, L"file:", 5) != 0) return;
    wchar_t dir[MAX_PATH];
    std::wstring local;
    // The part after "file:" is resolved below the folder: "file:a.htm" is looked up as "a.htm".
    // If any step fails the target stays as it was.
    if (!GetAbmHtmlDir(a, dir) || !ConfinePath(dir, target + 5, &local)) return;
    if (local.size() < MAX_PATH && CheckFileExistence(local.c_str()) == 1) wcscpy(target, local.c_str());
}

} // namespace

void SetAbmMciOpenObserver(void (*fn)(HWND, const wchar_t *)) { g_mciObserver = fn; }
void SetAbmMoviePlayer(ABM_MOVIE_PLAYER fn) { g_moviePlayer = fn; }

void StopFrameSound(ABM_WND *a)
{
    if (ABM_VIEW *v = a ? a->lpView : nullptr) CloseMciWindow(&v->hSoundWnd, v->szSoundTemp);
}

void StopAbmBgm(ABM_WND *a)
{
    if (ABM_VIEW *v = a ? a->lpView : nullptr) CloseMciWindow(&v->hBgmWnd, v->szBgmTemp);
}

void StartAbmBgm(ABM_WND *a)
{
    if (!a || !a->lpView || !a->hWnd || !a->bBgmOnOpen) return;
    wchar_t music[MAX_PATH];
    // Asked before anything is silenced: an album without music leaves the others playing.
    if (!GetAbmPageBgm(a, music, 0)) return;
    ABM_WND *abm = static_cast<ABM_WND *>(g.lpAbm);
    for (int i = 0; abm && i < g.nAbm; ++i)
        if (abm[i].lpView && abm[i].lpView->hBgmWnd) StopAbmBgm(&abm[i]);
    StopAbmBgm(a);
    ABM_VIEW *v = a->lpView;
    v->nBgmIndex = 0;
    v->hBgmWnd = CreateMciWindow(a->hWnd);
    // Only this first start passes bFirstTrack; AbmMsgMciStopped passes false for the entries that
    // follow.
    if (v->hBgmWnd) PlayInMci(v->hBgmWnd, music, false, true, v->szBgmTemp);
}

BOOL AbmMoviesPlaying() { return g_movies.bRunning != 0; }

BOOL AbmOpenHtmlBusy() { return g_movies.bBusy != 0; }

void StopAbmMovies()
{
    // This only raises the flag and returns; the batch may still be running afterwards.
    if (g_movies.bRunning) g_movies.nStop = 1;
}

LRESULT AbmMsgMciNotifyMode(HWND hwnd, UINT, WPARAM wp, LPARAM lp)
{
    // The MCI window is still inside its notification: it is closed once that has returned.
    if (lp == kModeStopped) PostMessageW(hwnd, WM_ABM_MCI_STOPPED, wp, 0);
    return 0;
}

LRESULT AbmMsgMciStopped(HWND hwnd, UINT, WPARAM wp, LPARAM)
{
    ABM_WND *a = AlbumOf(hwnd);
    HWND mci = reinterpret_cast<HWND>(wp);
    // A null handle is refused here because it would equal the empty hBgmWnd or hSoundWnd of a
    // silent view.
    if (!a || !mci) return 0;
    ABM_VIEW *v = a->lpView;
    // A late message from a player that has since been closed or replaced matches neither handle
    // and is dropped.
    if (mci == v->hBgmWnd) {
        StopAbmBgm(a);
        wchar_t music[MAX_PATH];
        int next = v->nBgmIndex + 1;
        // The list wraps: with three entries the index runs 0, 1, 2, and the failed lookup of 3
        // leads back to 0. A single entry therefore repeats.
        if (!GetAbmPageBgm(a, music, next)) {
            next = 0;
            if (!GetAbmPageBgm(a, music, 0)) return 0;
        }
        v->nBgmIndex = next;
        v->hBgmWnd = CreateMciWindow(hwnd);
        if (v->hBgmWnd) PlayInMci(v->hBgmWnd, music, false, false, v->szBgmTemp);
    } else if (mci == v->hSoundWnd) {
        StopFrameSound(a);
    }
    return 0;
}

LRESULT AbmMsgPlaySound(HWND hwnd, UINT, WPARAM wp, LPARAM)
{
    ABM_WND *a = AlbumOf(hwnd);
    int k = int(wp);
    // Silent while the print composer runs or a search's hits are being shown.
    if (!a || CoverShown(a) || !a->lpFrame || k < 0 || k >= a->nNum || GetPcState() || GetSearchResultDialog() ||
        !SoundAvailable())
        return 0;
    if (!HasFrameWav(a, k)) return 0;
    wchar_t sound[MAX_PATH];
    if (!GetFrameWavPath(a, k, sound) || CheckFileExistence(sound) != 1) {
        DeleteFrameWav(a, k);
        return 0;
    }
    // The view has room for one frame sound; without this the former window and its copy would be
    // lost track of.
    StopFrameSound(a);
    ABM_VIEW *v = a->lpView;
    v->hSoundWnd = CreateMciWindow(hwnd);
    if (!v->hSoundWnd) return 0;
    PlayInMci(v->hSoundWnd, sound, true, false, v->szSoundTemp);
    // Tells that a player window was made, not that the file could be opened in it.
    return 1;
}

LRESULT AbmMsgOpenHtml(HWND hwnd, UINT msg, WPARAM, LPARAM)
{
    ABM_WND *a = AlbumOf(hwnd);
    if (!a || !a->lpFrame || CoverShown(a) || InsertJobRunning() || GetSearchResultDialog()) return 0;
    if (g_movies.bBusy) {
        // A waiting request posts itself again up to nine times, asking a running batch to stop
        // each time; the tenth refusal drops it.
        if (++g_movies.nRetry < kMaxRetries) {
            if (g_movies.bRunning) g_movies.nStop = 1;
            PostMessageW(hwnd, msg, 0, 0);
        }
        return 0;
    }
    g_movies.bBusy = 1;
    g_movies.nRetry = 0;
    // Kept now, to find out after the movies whether the main window still exists.
    HWND shelf = g.hwndMain;
    ABM_VIEW *v = a->lpView;
    wchar_t movies[kMaxOverlays][MAX_PATH], links[kMaxOverlays][MAX_PATH];
    RECT movieRects[kMaxOverlays], linkRects[kMaxOverlays];
    int nMovies = 0, nLinks = 0;
    // A locked album keeps its movies and links as key files: they are played and read from
    // decoded copies, which go once the movies have played.
    std::vector<std::wstring> decoded;
    // The range is cut at the album's end: first frame 12 with 8 positions in an album of 15
    // frames visits 12 to 14.
    int end = a->nPageAtom + v->nFramePositions;
    for (int k = a->nPageAtom; k < end && k < a->nNum; ++k) {
        if (!HasFrameImage(a, k)) continue;
        wchar_t file[MAX_PATH];
        if (!GetFrameFilePath(a, k, file)) continue;
        bool copy = false;
        if (IsKeyFile(file) > 0) {
            wchar_t plain[MAX_PATH];
            if (!GetKeyDecodedFile(file, plain)) continue;
            lstrcpynW(file, plain, MAX_PATH);
            copy = true;
        }
        bool joined = false;
        const ABM_FRAME &f = a->lpFrame[k];
        if (GetFrameFlag(&f, FRMFLAG_MOVIE) && IsMovFile(file) && nMovies < kMaxOverlays) {
            wcscpy(movies[nMovies], file);
            movieRects[nMovies++] = GetFrameImageRect(a, k);
            joined = true;
        } else if (GetFrameFlag(&f, FRMFLAG_WEBLINK) && IsUrlLinkFile(file) && nLinks < kMaxOverlays &&
                   GetUrlFromUrlLinkFile(file, links[nLinks])) {
            ResolveLocalLink(a, links[nLinks]);
            linkRects[nLinks++] = GetFrameImageRect(a, k);
            joined = true;
        }
        // A decoded copy that joined neither list is deleted at once; the others must last until
        // the player returns.
        if (copy && joined) decoded.push_back(file);
        else if (copy) DeleteFileW(file);
    }
    g_movies.bRunning = 1;
    CreateBrowserWindows(hwnd, links, linkRects, nLinks);
    if (nMovies) {
        // Cleared just before playing, or a stop meant for an earlier batch would end this one.
        g_movies.nStop = 0;
        (g_moviePlayer ? g_moviePlayer : PlayMovs)(hwnd, movies, movieRects, nMovies, &g_movies.nStop);
    }
    // From here on the album record is not used, as it may have gone while the movies played.
    for (const std::wstring &d : decoded) DeleteFileW(d.c_str());
    g_movies.bRunning = 0;
    g_movies.bBusy = 0;
    if (shelf && !IsWindow(shelf)) PostQuitMessage(0);  // the program was closed meanwhile
    return 0;
}

int OpenFrameInViewer(HWND owner, ABM_WND *a, int k, int nOption1, int nOption2)
{
    if (!a || !HasFrameImage(a, k)) return 0;
    wchar_t file[MAX_PATH];
    if (!GetFrameFilePath(a, k, file) || CheckFileExistence(file) != 1) return 0;
    // A file on a removable medium waits for its medium when the setting asks for it.
    const uint32_t media = a->lpFrame[k].dwMediaId;
    // Frames with a media number of 0 are not tied to a medium and skip the wait.
    if (media && g.set.IdMedia && !WaitForAbmMedia(owner, file, media)) return 0;
    // A key file opens under its own path: the viewer reads it decoded and writes edits back
    // encoded again.
    if (IsReserveImageFile(file)) return 0;
    return OpenImageWindow(owner, file, GetAbmIndex(a), k, nOption1, nOption2);
}
