// Sound in the album window (the album's background music, the frame sounds), the movies and
// link pages laid over a spread, and opening a frame's file in an image window.
#pragma once
#include <windows.h>

struct ABM_WND;

// Stop and close the MCI window and delete its temporary copy.
void StopFrameSound(ABM_WND *abm_w);
void StopAbmBgm(ABM_WND *abm_w);
// Starts the album's play list at its first entry, silencing every other album window.
void StartAbmBgm(ABM_WND *abm_w);
// Asks a running movie batch to end (the window goes away).
void StopAbmMovies();
// TRUE while a movie batch plays over a spread.
BOOL AbmMoviesPlaying();
// TRUE while the handler that opens a spread's movies and links runs (0x7408).
BOOL AbmOpenHtmlBusy();

// MCIWNDM_NOTIFYMODE from one of the album's MCI windows (wParam the window, lParam the mode).
LRESULT AbmMsgMciNotifyMode(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
// The stop of an MCI window, handled after its notification has returned.
LRESULT AbmMsgMciStopped(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
// 0x7404: plays the sound of frame wParam; 1 when the window's player took it, 0 when the
// window plays nothing (its cover shown, the print composer open, a search showing its hits, no
// sound).
LRESULT AbmMsgPlaySound(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
// 0x7408: plays the movies and opens the links of the shown spread.
LRESULT AbmMsgOpenHtml(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);

// Opens the frame's file in an image window; what the image window answered, 0 when nothing
// was opened (no album, no picture, a missing file, a reserved-frame placeholder).
int OpenFrameInViewer(HWND owner, ABM_WND *abm_w, int nFrame, int nOption1, int nOption2);

// Seams for tests: each path an MCI window is asked to open, and the movie player.
typedef int (*ABM_MOVIE_PLAYER)(HWND owner, const wchar_t (*files)[MAX_PATH], const RECT *rects, int n,
                                volatile LONG *pnStop);
void SetAbmMciOpenObserver(void (*fn)(HWND mci, const wchar_t *path));
void SetAbmMoviePlayer(ABM_MOVIE_PLAYER fn);  // null: the common library's
