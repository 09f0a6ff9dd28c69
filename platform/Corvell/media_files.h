// Sound, movie and link files of album frames: telling them apart, the CD track link files
// that stand for tracks of an audio CD, and the windows that play movies and show linked pages
// over an album window.
#pragma once
#include "platform/Corvell/corvell.h"

// A movie the media control interface plays (by its extension: avi, mpg, mpeg, m1v, wmv, asf,
// mov, mp4).
CORVELL_API BOOL IsMovFile(const wchar_t *pszPath);
// The same test of an extension alone ("avi", ".avi", any case).
CORVELL_API BOOL IsMovExtension(const wchar_t *pszExt);
// An Internet shortcut (".url").
CORVELL_API BOOL IsUrlLinkFile(const wchar_t *pszPath);

// A control file (".ctl", file kind 4106) names a command of the album window for its frame:
// a UTF-16 text of the form
//   [Control]
//   Command=20688
//   Page=3      (0 when missing)
// Its value is the command in the low word and the page in the high word.
constexpr int CORVELL_KIND_CONTROL = 4106;
CORVELL_API BOOL IsCtrlFile(const wchar_t *pszPath);
// FALSE when the file is no control file or its values are out of range (1..65535, 0..65535).
CORVELL_API BOOL GetCtrlFromCtrlFile(const wchar_t *pszPath, DWORD *pdwValue);
CORVELL_API BOOL CreateCtrlFile(const wchar_t *pszPath, int nCommand, int nPage);

// A CD track link file is a UTF-16 text of the form
//   [CDDATrack]
//   Device=D:
//   First=3
//   Last=5      (-1, or missing: only the first track plays)
//   MediaId=1A2B3C4D   (the disc's media id in hex; missing when it is not known)
CORVELL_API BOOL IsCDDAtrackLinkFile(const wchar_t *pszPath);
// The device (at least MAX_PATH units), the first track (1 or above) and the last track (-1 for
// one track). FALSE when the file is no track link or its values are out of range.
CORVELL_API BOOL GetTrackNumberFromCDDAtrackLinkFile(const wchar_t *pszPath, wchar_t *pszDevice, int *pnFirst,
                                                    int *pnLast);
CORVELL_API BOOL CreateCDDAtrackLinkFile(const wchar_t *pszPath, const wchar_t *pszDevice, int nFirst, int nLast,
                                         DWORD dwMediaId = 0);

// Plays the movies (at most 8) in windows laid over the rectangles (client pixels of the owner)
// and returns when every movie has ended, the stop word has become non-zero, or the owner is
// gone. Messages are served meanwhile. The number of movies that could be opened.
CORVELL_API int PlayMovs(HWND hOwner, const wchar_t (*pszFiles)[MAX_PATH], const RECT *prcs, int n,
                         volatile LONG *pnStop);
// Opens a movie for PlayMov: in a window of its own owned by hOwner, or, with a rectangle
// (client pixels of hOwner), in a child window over it. *ppPoster (when asked) gets the first
// frame as a picture block when the file can give one, else null. nFlags: 0. FALSE when the
// movie cannot be opened; *phMov is then null.
CORVELL_API BOOL PreparePlayMov(HWND hOwner, const wchar_t *pszPath, void **ppPoster, void **phMov, const RECT *prc,
                                int nFlags);
// Plays the movie PreparePlayMov opened and returns when it has ended, Escape was pressed, the
// stop word (when given) has become non-zero, its window was closed or the owner is gone;
// messages are served meanwhile. The movie is closed in every case. 1 when it played.
CORVELL_API int PlayMov(void *hMov, volatile LONG *pnStop);
// Plays the sound or media file in a hidden window of the media control interface and returns
// when it has ended, Escape was pressed, or the owner is gone; messages are served meanwhile.
// 1 when it played, 0 when it could not be opened.
CORVELL_API int PlaySoundMediaFile(HWND hOwner, const wchar_t *pszPath);
// Shows each link target (at most 8) in a window laid over its rectangle of the owner; a click
// in it opens the target in the shell. The windows go with the owner or the next call for the
// same owner. The number of windows made.
CORVELL_API int CreateBrowserWindows(HWND hOwner, const wchar_t (*pszTargets)[MAX_PATH], const RECT *prcs, int n);
// The link windows now over the owner.
CORVELL_API int GetBrowserWindowCount(HWND hOwner);
// The link windows now over the owner, at most nMax of them into phWnds; their number.
CORVELL_API int ListBrowserWindows(HWND hOwner, HWND *phWnds, int nMax);

// The pixel size of a movie as the media control interface reports it; FALSE when the file
// cannot be opened or tells none.
// The first frame of a movie as a picture block (free with FreePtr); null when the file is no
// movie or gives no frame.
CORVELL_API void *DibFromMovFile(const wchar_t *pszPath);
CORVELL_API BOOL GetMovInfo(const wchar_t *pszPath, int *pnWidth, int *pnHeight);

// The wave output volume: SaveVolume remembers it, FadeOutVolume lowers it to silence over
// about nMs milliseconds (returning afterwards), RestoreVolume sets the remembered one again.
// Without a sound device each does nothing.
CORVELL_API void SaveVolume(void);
CORVELL_API void FadeOutVolume(int nMs);
CORVELL_API void RestoreVolume(void);
