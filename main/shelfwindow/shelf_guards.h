// The shared-use guards of the bookshelf commands. A bookshelf whose albums lie in a shared,
// cloud-synchronised or Box folder is used by several computers: before a change the guards
// make sure that the sync client runs and that no other computer uses the bookshelf or the
// album, and mark what this computer uses in "NetProf.dat". Each returns false when the
// command must end; a refusal has then shown its message, and a failed Box or sync step has
// gone back to the bookshelf choice.
#pragma once
#include <windows.h>

struct ABM_WND;

bool IsBoxMode();       // Box storage through the transfer program
bool IsCloudMode();     // a folder a sync client keeps
// Box steps; nothing outside Box mode.
bool BoxCheckOut(HWND hwnd);
bool BoxCheckIn(HWND hwnd);
bool BoxAlbumIn(HWND hwnd, int nAbm);
bool BoxAlbumOut(HWND hwnd, int nAbm);
bool BoxShelfIn(HWND hwnd);
bool BoxShelfOut(HWND hwnd);
bool BoxMinimumIn(HWND hwnd);
// The sync client runs (always true outside cloud mode).
bool SyncClientCheck(HWND hwnd);

bool GuardSharedAlbum(HWND hwnd, const ABM_WND *abm_w);
// nBoxAlbumIn 0 or more: that album is downloaded from Box between the sync-client check and
// the end of the mark.
bool ReleaseSharedAlbum(HWND hwnd, const ABM_WND *abm_w, int nBoxAlbumIn = -1);
// `bShelfWarning`: a refusal gives the bookshelf's in-use warning (the deleted-images album's test).
bool CheckSharedAlbum(HWND hwnd, const ABM_WND *abm_w, bool bShelfWarning = false);
// bTestUse 0 skips the test that nobody else uses the bookshelf; bLockMessage shows the lock
// failure (and ends the command) when this computer's lock cannot be written.
bool LockSharedShelf(HWND hwnd, int bTestUse, int bLockMessage);
bool UnlockSharedShelf(HWND hwnd);

void ShowShelfInUse();
void ShowAlbumInUse();
// A photo ledger is being printed: tells so and is true.
bool RefuseWhileLedgerPrints(HWND hwnd);
