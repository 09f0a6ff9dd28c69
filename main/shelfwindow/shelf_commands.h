// The bookshelf window's own command procedures.
#pragma once
#include <windows.h>

struct ABM_WND;

// Moves the selected albums into another bookshelf; 1 when the move ran (also when a copy
// failed part-way), 0 when refused, cancelled or abandoned.
int MoveAlbumToAnotherBksCmdProc(HWND hwnd);
// The move after the target bookshelf was chosen.
int MoveSelectedAlbumsToBks(HWND hwnd, int nTarget);
// Clears the 30 bookmarks of an album profile in place; 1 when it was rewritten.
int DeleteBookmarkToAnotherBks(const wchar_t *pszAlbumDir);

// Results of DeleteAlbumCmdProc.
enum : int {
    DELABM_NOT_DELETED = 0,   // the user said no, or it failed: a walk over the selection stops
    DELABM_DELETED = 1,
    DELABM_KEPT = 2,          // in a closed BOX, or its emptying was stopped: the walk goes on
};
int DeleteAlbumCmdProc(HWND hwnd, ABM_WND *abm_w, int bForce);
// Removes every ordinary album without a picture; 1 when all were removed (or none was empty).
int DeleteEmptyAlbums(HWND hwnd);
// The second question before a deletion ("IDD_DEL_REKAKUNIN", parameter the owner window): an
// album's, and a whole bookshelf's from the project list. The painted question is the dialog's
// property kReconfirmQuestionProp; the font it is painted in comes from CreateReconfirmFont.
INT_PTR CALLBACK DelReconfirmDlgProc(HWND hdlg, UINT msg, WPARAM wp, LPARAM lp);
INT_PTR CALLBACK DelBksReconfirmDlgProc(HWND hdlg, UINT msg, WPARAM wp, LPARAM lp);
inline constexpr wchar_t kReconfirmQuestionProp[] = L"OrvanteReconfirmQuestion";
HFONT CreateReconfirmFont();

// The image program of the settings, or the image browser on the Documents folder.
void RunPicTool(HWND hwnd);
// Cover editing of the focused album.
int EditBookCoverCmdProc(HWND hwnd, ABM_WND *abm_w);
// A new album at slot nPos (-1 at the end) after its dialog; a building-repair bookshelf
// (plan flag 4) is told to make its albums from the hierarchy tool instead, which starts, and 0
// comes back.
int CreateShelfAlbumAt(HWND hwnd, int nPos);
