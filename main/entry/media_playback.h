// Pictures loaded for editing, and playback: sound files through the configured player, movies.
#pragma once
#include <windows.h>

struct ABM_WND;

// The picture of a file as a packed DIB (DibFromFile), with the album's and the image windows'
// animations paused meanwhile.
void *LoadDibFromFile(const wchar_t *path, int *pbAnimation, const SIZE *pWant);

// Plays a movie in a window of its own until it ends, Escape is pressed or the owner goes.
// 1 when it played.
int PlayMovie(HWND owner, const wchar_t *path, ABM_WND *abm_w, int nFrame);
// The last of PlayMovie's players: a window of the media control interface, centred, owned by
// the owner, while the program is modal; it plays until the movie's length is reached, Escape is
// pressed or the owner goes, looking a tenth of a second apart. 1 when it played, 0 when the
// file could not be opened or played (no window is left).
int PlayMovieInMciWindow(HWND owner, const wchar_t *path);
// Checks the installed media player's version once, at the first start.
void CheckMediaPlayerVersion();

// Plays a sound or media file: with the player program the settings name for its sound kind
// ("Kanren" 29 to 35 and 37) when that program exists, else with the common library's player
// while the album's and the image windows' animations wait. 0 without a sound device or when nothing played.
int PlayMediaFile(HWND owner, const wchar_t *path);
// How many files the library's player is playing now (album play waits while it is not 0).
int GetMediaPlayingCount();
// The player settings entry of a sound file's extension, -1 for none.
int GetSoundPlayerEntry(const wchar_t *path);
// Seam for tests: the library's player (null: the common library's own).
void SetLibraryMediaPlayer(int (*fn)(HWND owner, const wchar_t *path));
