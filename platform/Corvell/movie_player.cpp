// The library's movie player: a movie is opened in a window of the media control interface,
// with its first frame as the poster picture when the file can give one, and then played
// until it ends, Escape is pressed, the caller's stop word is set or the owner goes.
#include "platform/Corvell/media_files.h"
#include "platform/Corvell/dib_ops.h"
#include "platform/Corvell/picture_codec.h"
#include <vfw.h>
#include <cstring>

namespace {

// One prepared movie. PreparePlayMov makes the record and hands it out as an opaque handle, and
// PlayMov deletes it through Close on every path once it has been given one, so a handle serves
// for a single playing and must not be used afterwards.
struct MOV_PLAYER {
    HWND hOwner;
    HWND hWnd;
    // True when the caller gave a rectangle. PlayMov then shows the window in place without
    // activating it, instead of centring it and bringing it to the front.
    bool child;
};

// The first frame of an AVI file as a 24-bit picture block; null when the file has no video
// stream the system can decode.
void *PosterFrame(const wchar_t *path)
{
    void *poster = nullptr;
    // Paired with AVIFileExit at the end. The failing steps fall through rather than return, so
    // the pair stays balanced.
    AVIFileInit();
    PAVISTREAM stream = nullptr;
    if (AVIStreamOpenFromFileW(&stream, path, streamtypeVIDEO, 0, OF_READ | OF_SHARE_DENY_NONE, nullptr) == 0) {
        if (PGETFRAME frames = AVIStreamGetFrameOpen(stream, nullptr)) {
            // The frame is a packed picture block that belongs to the frame reader, so it must be
            // copied before AVIStreamGetFrameClose. The stream's own start is asked for because
            // its first sample need not be number 0.
            const auto *h = static_cast<const BITMAPINFOHEADER *>(AVIStreamGetFrame(frames, AVIStreamStart(stream)));
            // Only uncompressed frames pass, since the size below is worked out from width and bit
            // depth. The lower limit on the height lets top-down frames, whose height is negative,
            // through while keeping the negation below in range.
            if (h && h->biSize >= sizeof(BITMAPINFOHEADER) && h->biCompression == BI_RGB && h->biWidth > 0 &&
                h->biHeight != 0 && h->biWidth <= 16384 && h->biHeight <= 16384 && h->biHeight >= -16384) {
                const int bits = h->biBitCount;
                // A colour count of 0 in an 8-bit frame means the full table: 256 entries of 4
                // bytes, so 1024 bytes lie between header and rows.
                const size_t colours = bits == 8 ? (h->biClrUsed && h->biClrUsed <= 256 ? h->biClrUsed : 256) : 0;
                const size_t rows = size_t(h->biHeight < 0 ? -h->biHeight : h->biHeight);
                // The size is computed from the header's fields and not taken from biSizeImage,
                // which may be 0 for uncompressed pictures. A 24-bit frame 10 pixels wide has rows
                // of 32 bytes: 30 of colour and 2 of padding.
                const size_t size = h->biSize + colours * 4 + cvpic::DibStride(h->biWidth, bits) * rows;
                if (void *copy = AllocPtr(size)) {
                    memcpy(copy, h, size);
                    poster = cvpic::CopyAs24(copy);
                    FreePtr(&copy);
                }
            }
            AVIStreamGetFrameClose(frames);
        }
        AVIStreamRelease(stream);
    }
    AVIFileExit();
    return poster;
}

// The window's client area: the movie at its own size above the play bar.
void FitToMovie(HWND hwnd)
{
    RECT movie = {};
    // A file without a usable picture size, such as one with sound only, still gets a window of
    // 320 by 240.
    if (MCIWndGetSource(hwnd, &movie) != 0 || movie.right <= movie.left || movie.bottom <= movie.top)
        SetRect(&movie, 0, 0, 320, 240);
    int bar = 0;
    // The tallest visible child counts as the bar. With a bar of 28 pixels, a 320 by 240 movie
    // needs a client area of 320 by 268.
    for (HWND c = GetWindow(hwnd, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
        RECT r;
        if (IsWindowVisible(c) && GetWindowRect(c, &r) && r.bottom - r.top > bar) bar = r.bottom - r.top;
    }
    RECT want = {0, 0, movie.right - movie.left, movie.bottom - movie.top + bar};
    // The sizes so far are for the client area. This adds the frame and caption that the window's
    // present styles call for, so the movie itself is not cut.
    AdjustWindowRectEx(&want, DWORD(GetWindowLongW(hwnd, GWL_STYLE)), FALSE, DWORD(GetWindowLongW(hwnd, GWL_EXSTYLE)));
    SetWindowPos(hwnd, nullptr, 0, 0, want.right - want.left, want.bottom - want.top, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // The destination leaves out the bar's height, so the movie keeps its own size and is not
    // stretched over the whole client area.
    RECT dest = {0, 0, movie.right - movie.left, movie.bottom - movie.top};
    MCIWndPutDest(hwnd, &dest);
}

// Ends the use of a record, whatever state it is in: the window may never have been made, or may
// already have gone with its owner, and the record is deleted all the same. The device is stopped
// and closed while its window still exists, because these requests are messages to that window.
void Close(MOV_PLAYER *p)
{
    if (p->hWnd && IsWindow(p->hWnd)) {
        MCIWndStop(p->hWnd);
        MCIWndClose(p->hWnd);
        DestroyWindow(p->hWnd);
    }
    delete p;
}

} // namespace

// Opens the movie without showing it, and leaves the playing to PlayMov. A rectangle asks for a
// child window inside the owner, and no rectangle for a top-level window sized to the movie. Both
// outputs are cleared first, so after FALSE there is nothing for the caller to free or close.
CORVELL_API BOOL PreparePlayMov(HWND hOwner, const wchar_t *pszPath, void **ppPoster, void **phMov, const RECT *prc,
                                int nFlags)
{
    (void)nFlags;
    if (ppPoster) *ppPoster = nullptr;
    if (!phMov) return FALSE;
    *phMov = nullptr;
    if (!pszPath || !pszPath[0] || GetFileAttributesW(pszPath) == INVALID_FILE_ATTRIBUTES) return FALSE;
    // A child window cannot exist without a parent, so the rectangle form needs a live owner. The
    // top-level form accepts none.
    if (prc && (!hOwner || !IsWindow(hOwner))) return FALSE;
    MCIWndRegisterClass();
    auto *p = new MOV_PLAYER{hOwner, nullptr, prc != nullptr};
    const DWORD mci = MCIWNDF_NOMENU | MCIWNDF_NOERRORDLG;
    if (prc) {
        p->hWnd = CreateWindowExW(0, L"MCIWndClass", nullptr,
                                  WS_CHILD | WS_CLIPSIBLINGS | mci | MCIWNDF_NOPLAYBAR | MCIWNDF_NOAUTOSIZEWINDOW |
                                      MCIWNDF_NOAUTOSIZEMOVIE,
                                  prc->left, prc->top, prc->right - prc->left, prc->bottom - prc->top, hOwner,
                                  nullptr, GetModuleHandleW(nullptr), nullptr);
    } else {
        p->hWnd = CreateWindowExW(0, L"MCIWndClass", nullptr,
                                  WS_OVERLAPPEDWINDOW | mci | MCIWNDF_NOPLAYBAR | MCIWNDF_NOAUTOSIZEWINDOW, 0, 0, 320,
                                  240, hOwner, nullptr, GetModuleHandleW(nullptr), nullptr);
    }
    // The open message answers 0 for success. Close copes with a window that was not made, so one
    // exit serves both failures.
    if (!p->hWnd || SendMessageW(p->hWnd, MCIWNDM_OPENW, 0, reinterpret_cast<LPARAM>(pszPath)) != 0) {
        Close(p);
        return FALSE;
    }
    if (prc) {
        // The rectangle is applied once more after the open, so the caller's size holds whatever
        // the opening did to the window.
        MoveWindow(p->hWnd, prc->left, prc->top, prc->right - prc->left, prc->bottom - prc->top, FALSE);
    } else {
        FitToMovie(p->hWnd);
        SetWindowTextW(p->hWnd, GetFileName(pszPath));
    }
    // Made last, when nothing can fail any more. A null poster does not fail the call: the movie
    // can still be played without one.
    if (ppPoster) *ppPoster = PosterFrame(pszPath);
    *phMov = p;
    return TRUE;
}

// Plays to the end on the calling thread and returns only then, while still serving that thread's
// messages. The result is 1 once playing has started, whatever ended it, and 0 for a null handle
// or a refused start.
CORVELL_API int PlayMov(void *hMov, volatile LONG *pnStop)
{
    auto *p = static_cast<MOV_PLAYER *>(hMov);
    if (!p) return 0;
    if (p->child) {
        ShowWindow(p->hWnd, SW_SHOWNA);
    } else {
        CenterWindow(p->hWnd);
        ShowWindow(p->hWnd, SW_SHOWNORMAL);
        SetForegroundWindow(p->hWnd);
    }
    if (MCIWndPlay(p->hWnd) != 0) {
        Close(p);
        return 0;
    }
    for (bool on = true; on;) {
        // Tested anew on each pass and before the mode is asked for, because the messages
        // dispatched below may have destroyed the player or its owner. The stop word is only read
        // here, never reset.
        if (!IsWindow(p->hWnd) || (p->hOwner && !IsWindow(p->hOwner)) || (pnStop && *pnStop)) break;
        // Anything but the playing mode ends the loop, so a movie that was paused or stopped
        // through its window counts as finished too.
        if (SendMessageW(p->hWnd, MCIWNDM_GETMODEW, 0, 0) != MCI_MODE_PLAY) break;
        MSG m;
        // No window filter, so the messages of all this thread's windows are served and the owner
        // keeps painting and answering.
        while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
            // The quit message has been taken from the queue here, so it is posted again for the
            // caller's own message loop. Without this the program would not learn that it should
            // end.
            if (m.message == WM_QUIT) PostQuitMessage(int(m.wParam));
            // Escape ends the movie whichever window of this thread has the focus, and the key
            // press itself is not passed on.
            if (m.message == WM_QUIT || (m.message == WM_KEYDOWN && m.wParam == VK_ESCAPE)) {
                on = false;
                break;
            }
            TranslateMessage(&m);
            DispatchMessageW(&m);
        }
        // Sleeps until a message comes or 20 ms have passed. The limit makes sure that the end of
        // the movie and the stop word are noticed even when no message arrives.
        if (on) MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
    }
    Close(p);
    return 1;
}

CORVELL_API void *DibFromMovFile(const wchar_t *pszPath)
{
    // The value 1 stands for a plain file, so a folder whose name looks like a movie's is turned
    // away before the video library is asked. The caller owns the block returned.
    return pszPath && IsMovFile(pszPath) && CheckFileExistence(pszPath) == 1 ? PosterFrame(pszPath) : nullptr;
}

// Learns the movie's size by opening it in a player window that is never shown. Either output may
// be null, and both read 0 after a failure.
CORVELL_API BOOL GetMovInfo(const wchar_t *pszPath, int *pnWidth, int *pnHeight)
{
    if (pnWidth) *pnWidth = 0;
    if (pnHeight) *pnHeight = 0;
    if (!pszPath || GetFileAttributesW(pszPath) == INVALID_FILE_ATTRIBUTES) return FALSE;
    MCIWndRegisterClass();
    HWND mci = CreateWindowExW(0, L"MCIWndClass", nullptr, MCIWNDF_NOMENU | MCIWNDF_NOERRORDLG | MCIWNDF_NOPLAYBAR, 0, 0,
                               0, 0, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    if (!mci) return FALSE;
    BOOL ok = FALSE;
    RECT src = {};
    // Opening alone is not enough: a file without a picture area opens but has an empty source
    // rectangle, and gives FALSE.
    if (SendMessageW(mci, MCIWNDM_OPENW, 0, reinterpret_cast<LPARAM>(pszPath)) == 0 && MCIWndGetSource(mci, &src) == 0 &&
        src.right > src.left && src.bottom > src.top) {
        if (pnWidth) *pnWidth = src.right - src.left;
        if (pnHeight) *pnHeight = src.bottom - src.top;
        ok = TRUE;
    }
    MCIWndClose(mci);
    DestroyWindow(mci);
    return ok;
}
