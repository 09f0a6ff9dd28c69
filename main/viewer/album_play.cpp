// Album play: the album window is taken onto a topmost full-screen stage, shown from its front
// cover, and sent Page Down every few seconds until its back cover has been shown (or again
// and again when repeating); any key or mouse button ends it and gives the window back.
#include "main/viewer/viewer_commands.h"
#include "main/viewer/interval_edit.h"
#include "main/viewer/screen_tiles.h"
#include "main/albumcommands/abm_bks_commands.h"
#include "main/storage/album_empty.h"
#include "main/albumwindow/album_animation.h"
#include "main/albumwindow/album_buttons.h"
#include "main/albumwindow/album_geometry.h"
#include "main/albumwindow/album_media.h"
#include "main/albumwindow/album_nav.h"
#include "main/albumwindow/album_view.h"
#include "main/albumwindow/album_window.h"
#include "main/startup/globals.h"
#include "main/entry/media_playback.h"
#include "main/startup/message_boxes.h"
#include "main/startup/modal.h"
#include "main/startup/profile_writers.h"
#include "main/startup/table_class.h"
#include "main/storage/abm_wnd.h"

namespace {

const wchar_t kStageClass[] = L"TAVRELON_V10_PLAYABM_WND";
constexpr UINT_PTR kPageTimer = 1;
constexpr UINT kWaitMs = 250;

// The one play that can run at a time. PlayAlbum fills it, and PlayAbmMsgDestroy clears hStage,
// hTile and abm again; a non-null hStage means that a play is on. nInterval and bLoop also carry
// the settings into the dialog and back.
struct PLAY_STATE {
    HWND hStage;
    ABM_WND *abm;
    HWND hOldParent;
    RECT rcOld;          // the album window's place before the play
    // Set by the first HandBack, so that the call from WM_DESTROY changes nothing after the one
    // from WM_CLOSE.
    int bHandedBack;
    HBITMAP hTile;
    SIZE szTile;
    int nInterval, bLoop;
} s_play;

// An interval of 5 gives 5000 ms; zero or less gives the shortest period a Windows timer accepts.
UINT IntervalMs() { return s_play.nInterval > 0 ? UINT(s_play.nInterval) * 1000 : USER_TIMER_MINIMUM; }

bool CoverShown(const ABM_WND *a, bool back)
{
    const ABM_VIEW *v = a ? a->lpView : nullptr;
    return v && (back ? v->bBackCover : v->bFrontCover);
}

void ShowFrontCover(ABM_WND *a)
{
    if (!a || !a->hWnd) return;
    CloseOntoFrontCover(a);
    RedrawAlbumWindow(a, nullptr);
}

// The album window back where it was, in its front-cover state, with its buttons.
void HandBack()
{
    ABM_WND *a = s_play.abm;
    if (s_play.bHandedBack || !a) return;
    s_play.bHandedBack = 1;
    // The album window can be destroyed while the play runs; then there is nothing to give back,
    // and the flag set above keeps later calls out as well.
    if (!a->hWnd || !IsWindow(a->hWnd)) return;
    ShowFrontCover(a);
    StopAbmBgm(a);
    StopFrameSound(a);
    SetParent(a->hWnd, s_play.hOldParent);
    SetWindowPos(a->hWnd, nullptr, s_play.rcOld.left, s_play.rcOld.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    // Undoes the disabling in PlayAlbum; without it the album would take no more input from the
    // user.
    EnableWindow(a->hWnd, TRUE);
    ShowAbmButtons(a, 1);
}

LRESULT PlayAbmMsgPaint(HWND hwnd, UINT, WPARAM, LPARAM)
{
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    RECT rc;
    GetClientRect(hwnd, &rc);
    DrawTiledBitmap(dc, s_play.hTile, s_play.szTile, rc.right, rc.bottom);
    EndPaint(hwnd, &ps);
    return 0;
}

// Each tick kills the timer and sets it again at its end, so the wait can differ from tick to
// tick: kWaitMs while the page is held, the full interval after a step.
LRESULT PlayAbmMsgTimer(HWND hwnd, UINT, WPARAM wp, LPARAM)
{
    if (wp != kPageTimer) return 0;
    KillTimer(hwnd, kPageTimer);
    ABM_WND *a = s_play.abm;
    if (!a || !a->hWnd || !a->lpFrame || a->nNum <= 0) {
        PostMessageW(hwnd, WM_CLOSE, 0, 0);
        return 0;
    }
    // A sound, a movie over the page or a playing animation keeps the page a little longer.
    const bool busy = GetMediaPlayingCount() != 0 || (a->lpView && a->lpView->hSoundWnd) || ExistFloatWindow() ||
                      IsPageAnimationPlaying(a);
    if (busy) {
        SetTimer(hwnd, kPageTimer, kWaitMs, nullptr);
        return 0;
    }
    // Both covers are read before anything changes, so one tick makes one step. If the last frame
    // lies on page 12, the tick that finds page 12 closes onto the back cover, and the next one,
    // an interval later, returns to the front cover or ends the play.
    const bool front = CoverShown(a, false), back = CoverShown(a, true);
    if (!front && !back && GetCurPage(a) == a->lpFrame[a->nNum - 1].nPage) {
        CloseOntoBackCover(a);
        RedrawAlbumWindow(a, nullptr);
    } else if (back) {
        if (s_play.bLoop) ShowFrontCover(a);
        else PostMessageW(hwnd, WM_CLOSE, 0, 0);
    } else {
        // Disabling a window only stops the user's input, so this posted key still reaches the
        // album. From the front cover it starts the paging.
        PostMessageW(a->hWnd, WM_KEYDOWN, VK_NEXT, 0);
    }
    // This also runs after WM_CLOSE was posted above; PlayAbmMsgDestroy kills the timer left over.
    SetTimer(hwnd, kPageTimer, IntervalMs(), nullptr);
    return 0;
}

LRESULT PlayAbmMsgEnd(HWND hwnd, UINT, WPARAM, LPARAM)
{
    PostMessageW(hwnd, WM_CLOSE, 0, 0);
    return 0;
}

LRESULT PlayAbmMsgClose(HWND hwnd, UINT, WPARAM, LPARAM)
{
    // The album window leaves the stage before the stage goes, or it would go with it.
    HandBack();
    DestroyWindow(hwnd);
    return 0;
}

// Also covers a stage destroyed without WM_CLOSE. Windows sends WM_DESTROY to a parent before its
// children are destroyed, so HandBack can still take the album window off the stage here. It needs
// s_play.abm, which is therefore cleared last.
LRESULT PlayAbmMsgDestroy(HWND hwnd, UINT, WPARAM, LPARAM)
{
    ReleaseCapture();
    KillTimer(hwnd, kPageTimer);
    if (s_play.hTile) DeleteObject(s_play.hTile);
    s_play.hTile = nullptr;
    s_play.hStage = nullptr;
    EnableIME(hwnd, TRUE);
    // The cursor has a display count, so this call must match the one ShowCursor(FALSE) in
    // PlayAlbum.
    ShowCursor(TRUE);
    HandBack();
    s_play.abm = nullptr;
    return 0;
}

constexpr MSG_HANDLER kStageTable[] = {
    {WM_PAINT, PlayAbmMsgPaint},         {WM_TIMER, PlayAbmMsgTimer},     {WM_KEYDOWN, PlayAbmMsgEnd},
    {WM_LBUTTONDOWN, PlayAbmMsgEnd},     {WM_RBUTTONDOWN, PlayAbmMsgEnd}, {WM_CLOSE, PlayAbmMsgClose},
    {WM_DESTROY, PlayAbmMsgDestroy},     {0, nullptr},
};

bool RegisterStageClass()
{
    // The class paints no background of its own; PlayAbmMsgPaint tiles the whole client area
    // instead.
    return RegisterTableClassOnce(kStageClass, 0, nullptr, static_cast<HBRUSH>(GetStockObject(NULL_BRUSH)), TABLE_CLASS{kStageTable, nullptr, false, nullptr});
}

// PLAYABMCONFIGDIALOG.
struct DIALOG_STATE {
    INTERVAL_EDIT interval;
    HWND hOwner;
} s_dlg;

LRESULT PlayDlgInit(HWND dlg, UINT, WPARAM, LPARAM)
{
    s_dlg.hOwner = GetWindow(dlg, GW_OWNER);
    InitIntervalEdit(s_dlg.interval, dlg, 13707, s_play.nInterval);
    CheckDlgButton(dlg, 13709, s_play.bLoop ? BST_CHECKED : BST_UNCHECKED);
    CenterWindow(dlg);
    // Paired with EndModal in PlayDlgDestroy, which runs however the dialog ends.
    BeginModal();
    return TRUE;
}

LRESULT PlayDlgCommand(HWND dlg, UINT, WPARAM wp, LPARAM)
{
    switch (LOWORD(wp)) {
    case 13707:
        if (HIWORD(wp) == EN_UPDATE) OnIntervalEditUpdate(s_dlg.interval);
        break;
    case IDOK:
        // The flush comes first because nPending is read below. Only OK copies the values to
        // s_play; Cancel leaves those read from the profile.
        FlushIntervalEdit(s_dlg.interval);
        s_play.bLoop = IsDlgButtonChecked(dlg, 13709) == BST_CHECKED;
        s_play.nInterval = s_dlg.interval.nPending;
        EndDialog(dlg, 1);
        break;
    case IDCANCEL:
        FlushIntervalEdit(s_dlg.interval);
        EndDialog(dlg, 0);
        break;
    default: break;
    }
    return TRUE;
}

LRESULT PlayDlgTimer(HWND, UINT, WPARAM wp, LPARAM)
{
    if (wp == INTERVAL_EDIT_TIMER) OnIntervalEditTimer(s_dlg.interval);
    return TRUE;
}

LRESULT PlayDlgClose(HWND dlg, UINT, WPARAM, LPARAM)
{
    PostMessageW(dlg, WM_COMMAND, IDCANCEL, 0);
    return TRUE;
}

LRESULT PlayDlgDestroy(HWND, UINT, WPARAM, LPARAM)
{
    EndModal(s_dlg.hOwner);
    return FALSE;
}

constexpr MSG_HANDLER kPlayDlgTable[] = {
    {WM_INITDIALOG, PlayDlgInit}, {WM_COMMAND, PlayDlgCommand}, {WM_TIMER, PlayDlgTimer},
    {WM_CLOSE, PlayDlgClose},     {WM_DESTROY, PlayDlgDestroy}, {0, nullptr},
};

INT_PTR CALLBACK PlayAbmConfigDlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp)
{
    LRESULT r = 0;
    return WalkMsgTable(kPlayDlgTable, dlg, msg, wp, lp, &r) ? INT_PTR(r) : FALSE;
}

} // namespace

int IsPlayAlbumActive() { return s_play.hStage != nullptr; }

int PlayAlbum(HWND owner, ABM_WND *abm_w)
{
    if (!abm_w || s_play.hStage) return 0;
    if (IsAlbumEmpty(abm_w)) {
        ShowErrorMessage(owner, 1623);
        return 0;
    }
    s_play.nInterval = int(GetPrivateProfileIntW(L"PlyAbm", L"interval", 5, g.szProfile));
    s_play.bLoop = int(GetPrivateProfileIntW(L"PlyAbm", L"loop", 0, g.szProfile));
    // Cancel leaves with 1 although no stage was made, so this result does not prove that a play
    // is running; IsPlayAlbumActive tells. The profile is written only after OK.
    if (DialogBoxParamW(g.hInst, L"PLAYABMCONFIGDIALOG", owner, PlayAbmConfigDlgProc, 0) != 1) return 1;
    SetProfileInt(L"PlyAbm", L"interval", s_play.nInterval, g.szProfile);
    SetProfileInt(L"PlyAbm", L"loop", s_play.bLoop, g.szProfile);
    if (!abm_w->hWnd && !OpenAlbumWindow(owner, abm_w, 1)) return 0;
    if (!abm_w->hWnd) return 0;
    s_play.hTile = GetBitmapFromRawDataRes(nullptr, L"SHADOWBK");
    if (!s_play.hTile || !GetBitmapSize(s_play.hTile, &s_play.szTile)) {
        if (s_play.hTile) DeleteObject(s_play.hTile);
        s_play.hTile = nullptr;
        return 0;
    }
    const SIZE screen = ProgramScreenSize();
    // WS_CLIPCHILDREN keeps the tiled background from being painted over the album window once
    // that is a child of the stage.
    HWND stage = RegisterStageClass() ? CreateWindowExW(WS_EX_TOPMOST, kStageClass, L"", WS_POPUP | WS_CLIPCHILDREN, 0, 0,
                                                        screen.cx, screen.cy, nullptr, nullptr, g.hInst, nullptr)
                                      : nullptr;
    if (!stage) {
        DeleteObject(s_play.hTile);
        s_play.hTile = nullptr;
        ShowErrorMessage(owner, 1605);
        return 0;
    }
    s_play.hStage = stage;
    EnableIME(stage, FALSE);
    ShowCursor(FALSE);
    s_play.abm = abm_w;
    s_play.bHandedBack = 0;
    ShowWindow(stage, SW_SHOWNORMAL);
    UpdateWindow(stage);
    HWND album = abm_w->hWnd;
    // Must be read before the move below, since HandBack returns the window to this place.
    GetWindowRect(album, &s_play.rcOld);
    const RECT &r = s_play.rcOld;
    // Centres the album without resizing it: on a screen 1920 wide, a window from 100 to 900 goes
    // to (1920 + 100 - 900) / 2 = 560.
    SetWindowPos(album, nullptr, (screen.cx + r.left - r.right) / 2, (screen.cy + r.top - r.bottom) / 2, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    ShowAbmButtons(abm_w, 0);
    ShowFrontCover(abm_w);
    // A window that is no child has no parent to go back to: it goes back to the desktop.
    s_play.hOldParent = (GetWindowLongW(album, GWL_STYLE) & WS_CHILD) ? GetParent(album) : nullptr;
    SetParent(album, stage);
    // With the album disabled and the focus and capture on the stage, keys and mouse buttons
    // arrive at kStageTable, where they end the play, and not at the album's own handlers.
    EnableWindow(album, FALSE);
    SetFocus(stage);
    SetCapture(stage);
    SetTimer(stage, kPageTimer, IntervalMs(), nullptr);
    return 1;
}
