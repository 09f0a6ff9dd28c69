// The image window's handlers other than painting, commands and saving: sizing, keys, the
// mouse and wheel, scroll bars, timers, dropped files and the teardown with its save question.
#include "main/albumcommands/abm_commands.h"
#include "main/albumcommands/frame_ops.h"
#include "main/albumwindow/album_geometry.h"
#include "main/menus/menu_sheet.h"
#include "main/menus/window_menus.h"
#include "main/photoinfo/image_search.h"
#include "main/shelfwindow/shelf_bks_services.h"
#include "main/shelfwindow/shelf_window.h"
#include "main/shelfwindow/tree_frame.h"
#include "main/entry/balloon_help.h"
#include "main/entry/clipboard_formats.h"
#include "main/entry/drag_drop.h"
#include "main/startup/globals.h"
#include "main/entry/media_playback.h"
#include "main/storage/frame_media.h"
#include "main/startup/message_boxes.h"
#include "main/startup/paths.h"
#include "main/startup/shared_commands.h"
#include "main/startup/window_kinds.h"
#include "main/storage/abm_paths.h"
#include "main/storage/abm_wnd.h"
#include "main/storage/frame_attachments.h"
#include "main/storage/frame_sound.h"
#include "main/viewer/album_loader.h"
#include "main/viewer/edited_image.h"
#include "main/viewer/image_copy.h"
#include "main/viewer/img_edits.h"
#include "main/viewer/img_handlers.h"
#include "main/viewer/img_items.h"
#include "main/viewer/img_paint.h"
#include "main/viewer/viewer_commands.h"
#include "main/viewer/img_wnd.h"
#include "main/viewer/viewer_services.h"
#include "main/viewer/magnifier.h"
#include "main/viewer/multipage_panel.h"
#include "main/viewer/save_change_dialog.h"
#include "platform/Corvell/image_checks.h"
#include "platform/Corvell/media_files.h"
#include "platform/Corvell/picture_ops.h"
#include "platform/Corvell/pictures.h"
#include "main/startup/media_types.h"
#include "platform/scoped_handles.h"
#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Message strings: the first three are only told to the user, the last is a question put while the
// window is being destroyed.
constexpr UINT kNoMemory = 1602, kUnchangeable = 1241, kUnreadable = 1778, kKeepTempPicture = 2019;
constexpr int kHelpCommand = 20319;
constexpr UINT_PTR kHoldTimer = 31;     // the press-and-hold zoom step after holding still
constexpr UINT kHoldMs = 100;
constexpr DWORD kWindowMoveDelay = 76;  // an image-only window follows the mouse after this

// Program-wide guards and the wheel's accumulator.
bool s_inSize, s_inWheel, s_inDestroy;
// Wheel movement not yet used up, carried from one message to the next and shared by all image
// windows.
int s_wheel;

// The left button held in an image window.
enum PRESS_KIND { PRESS_NONE, PRESS_MOVE_WINDOW, PRESS_PAN, PRESS_HOLD };
// There is one press for the whole program, so the handlers compare hwnd before they act on it.
// The button-down handler fills it; release, loss of the capture or a drag out of the window sets
// the kind back to PRESS_NONE.
struct PRESS {
    PRESS_KIND kind;
    HWND hwnd;
    POINT client;      // where it was pressed
    POINT screen;
    POINT last;        // the last point seen (client for panning, screen for moving)
    RECT rcWindow;     // the window where it was pressed (moving)
    DWORD tick;
    // Once set it stays set for the press: coming back to the starting point does not turn a drag
    // into a click again.
    bool moved;
    bool stepped;      // the one zoom step of this press was made
    bool shift;
} s_press;

// A move within the system's drag distance of the press is no move (a hand is never still).
bool MovedFrom(POINT a, POINT b)
{
    // With a system drag width of 4, a shift of 2 pixels still counts as holding still and 3
    // counts as a move.
    return std::abs(a.x - b.x) > GetSystemMetrics(SM_CXDRAG) / 2 || std::abs(a.y - b.y) > GetSystemMetrics(SM_CYDRAG) / 2;
}

// Gives null when the window has no record any more. Saving, committing edits, zooming and
// dragging may leave the window gone, so the handlers call this again after such steps instead of
// keeping the old pointer.
IMG_WND *Rec(HWND hwnd)
{
    IMG_WND *rec = nullptr;
    return FindImageWndRec(hwnd, &rec) ? rec : nullptr;
}

// The casts to short keep the sign. With the mouse captured, a point left of the client area
// arrives as 65531 in the low word and must become -5.
POINT LParamPoint(LPARAM lp) { return {short(LOWORD(lp)), short(HIWORD(lp))}; }

bool Shift() { return GetKeyState(VK_SHIFT) < 0; }
bool Ctrl() { return GetKeyState(VK_CONTROL) < 0; }

// A maximum of 0 means that the picture fits in that direction, so there is nothing to pan.
bool Scrollable(const IMG_WND *rec) { return rec->nHScrollMax > 0 || rec->nVScrollMax > 0; }

// The cursor of a window without composed items.
void SetPlainCursor(const IMG_WND *rec)
{
    // Shift is tested first, so the zoom cursor also shows in an image-only window and while Ctrl
    // is held.
    if (Shift())
        SetCursor(ProgramCursor(CUR_ZOOM0, IDC_CROSS));
    else if (rec->bImageOnly || (Ctrl() && Scrollable(rec)))
        SetCursor(ProgramCursor(CUR_HAND2, IDC_HAND));
    else
        SetCursor(LoadCursorW(nullptr, IDC_ARROW));
}

// The timer is set when a pan ends, for one full-quality redraw. Whatever moves or resizes the
// picture before then stops it, since the view it was meant for is out of date.
void StopRedrawTimer(IMG_WND *rec)
{
    KillTimer(rec->hWnd, IMG_TIMER_REDRAW);
    rec->nRedrawTimer = 0;
}

void ZoomAt(IMG_WND *rec, POINT client, int kind, int value)
{
    ZoomImageWindow(rec, client, kind, value, 0);
}

// Tab: the next image window that is not minimised, else the main window, an album window, or
// an image window before this one.
void FocusNextWindow(HWND hwnd)
{
    IMG_WND *rec = Rec(hwnd);
    // With image windows 0, 1 and 2 and the focus in 1, the order tried is 2, the main window, the
    // albums, then 0. The first that qualifies takes the focus; if none does, the focus stays
    // here.
    const int me = GetImgWndIndex(rec);
    for (int i = me + 1; i < GetImgWndCount(); ++i)
        if (!IsIconic(GetImgWnd(i)->hWnd)) {
            SetForegroundWindow(GetImgWnd(i)->hWnd);
            SetFocus(GetImgWnd(i)->hWnd);
            return;
        }
    if (g.hwndMain && !IsIconic(g.hwndMain) && IsWindowEnabled(g.hwndMain)) {
        SetForegroundWindow(g.hwndMain);
        SetFocus(g.hwndMain);
        return;
    }
    for (int i = 0; i < g.nAbm; ++i) {
        ABM_WND *a = static_cast<ABM_WND *>(g.lpAbm) + i;
        if (a->hWnd && !IsIconic(a->hWnd)) {
            SetForegroundWindow(a->hWnd);
            SetFocus(a->hWnd);
            return;
        }
    }
    for (int i = 0; i < me; ++i)
        if (!IsIconic(GetImgWnd(i)->hWnd)) {
            SetForegroundWindow(GetImgWnd(i)->hWnd);
            SetFocus(GetImgWnd(i)->hWnd);
            return;
        }
}

// The next album frame from nFrame in the direction that holds an existing picture, wrapping
// once; -1 when there is none.
int StepAlbumFrame(ABM_WND *a, int nFrame, int dir, wchar_t *path)
{
    if (!a || !a->lpFrame || a->nNum <= 0) return -1;
    for (int n = 1; n <= a->nNum; ++n) {
        // The remainder of a negative number is negative in C++, so the count is added and the
        // remainder taken again. From frame 0 of 5 going back, -1 becomes 4.
        const int k = ((nFrame + dir * n) % a->nNum + a->nNum) % a->nNum;
        // Back at the start: every other frame has been tried.
        if (k == nFrame) break;
        if (!HasFrameImage(a, k) || !GetFrameFilePath(a, k, path)) continue;
        // A frame whose file is a reserve image or cannot be found is passed over, so the arrows
        // never stop on it. On success path holds the file of the returned frame.
        if (IsReserveImageFile(path) || CheckFileExistence(path) != 1) continue;
        return k;
    }
    return -1;
}

void ShowNextPicture(HWND hwnd, UINT key)
{
    IMG_WND *rec = Rec(hwnd);
    if (!rec) return;
    ABM_WND *a = ImgWndAlbum(rec);
    if (!a) return;  // loose files: the tree view shows no folder of them to step through
    // Right-to-left albums swap the meaning of the Left and Right keys only; Down is forward and
    // Up is back in both orders.
    const bool rtl = a->PgngOrdr == 1;
    const bool forward = key == VK_DOWN || (key == VK_RIGHT && !rtl) || (key == VK_LEFT && rtl);
    wchar_t path[MAX_PATH];
    const int k = StepAlbumFrame(a, rec->nFrame, forward ? 1 : -1, path);
    if (k < 0) return;
    if (!ShowImageInWindow(hwnd, path, k)) return;
    // Replacing the picture may have asked about unsaved changes, so both the window and its album
    // are looked up again before sound or movie is started.
    rec = Rec(hwnd);
    if (!rec || !(a = ImgWndAlbum(rec))) return;
    // The frame's sound plays when the setting asks for it; a movie always plays.
    if (g.set.ImageSnd && HasFrameWav(a, k)) {
        Sleep(500);
        wchar_t wav[MAX_PATH];
        if (GetFrameWavPath(a, k, wav)) PlayMediaFile(hwnd, wav);
    }
    if (IsMovExtension(GetFileExtension(path)) && IsMovFile(path)) {
        PlayMovie(hwnd, path, a, k);
        SetFocus(hwnd);
    }
}

// Gathers what the popup menu needs to know about the window at this moment. The fields that
// depend on an album stay false for a picture without one. The file name is a pointer into the
// record, so the result is good only as long as the record is.
IMG_MENU_STATE MenuState(IMG_WND *rec, POINT client)
{
    IMG_MENU_STATE s{};
    s.animated = rec->bAnimation != 0;
    s.albumAnimation = rec->bAbmMulti != 0;
    s.composing = rec->nItemNum > 0;
    s.itemSelected = rec->nItemSel >= 0 && rec->nItemSel < rec->nItemNum;
    int hit = -1;
    // Counts as a hit only while an item is selected; a point over an item with no selection
    // leaves this false.
    s.itemHit = s.itemSelected && HitTestComposedItem(rec, client, &hit) != 0;
    s.stillType = GetStillImageType(rec->szFile) != 0;
    // 8 bits per pixel or fewer means that the picture has a colour table; animations are left out
    // whatever their depth.
    s.palettePicture = rec->pDib && !rec->bAnimation && static_cast<const BITMAPINFOHEADER *>(rec->pDib)->biBitCount <= 8;
    // The undo picture doubles as the mark of unsaved changes: it exists exactly when this flag,
    // the drag and the closing question treat the picture as changed.
    s.changed = rec->pUndoDib != nullptr;
    s.zoomNot100 = rec->nZoom != 100;
    s.digitalBook = rec->nAbmKind != 0;
    if (ABM_WND *a = ImgWndAlbum(rec)) {
        s.photoXml = IsFrameXmlPhoto(a, rec->nFrame) != 0;
        s.drawingXml = IsFrameXmlSankouzu(a, rec->nFrame) != 0;
    }
    s.imageOnClipboard = IsImageOnClipboard(rec->hWnd) != 0;
    s.pszFile = rec->szFile;
    return s;
}

void PopupMenu(HWND hwnd, POINT client)
{
    IMG_WND *rec = Rec(hwnd);
    // While the album's card view is open its cards take the clicks: no menu over an image.
    if (!rec || IsItiranWndOpen()) return;
    // Kept in the record, in client coordinates, so that a command chosen from the menu can still
    // find the point where it was opened.
    rec->ptMenu = client;
    IMG_MENU_STATE s = MenuState(rec, client);
    POINT pt = client;
    ShowImgPopupMenu(hwnd, &pt, &s);
}

} // namespace

void ShowImageMenuAt(HWND hwnd, POINT client) { PopupMenu(hwnd, client); }

namespace {

// The window's file dragged out of it (the mouse left the window with the button held).
void DragOut(HWND hwnd)
{
    // The drag needs the mouse for itself. The caller has already set the press to PRESS_NONE, so
    // losing the capture here finds no press to end.
    ReleaseCapture();
    IMG_WND *rec = Rec(hwnd);
    if (!rec) return;
    // Items still lying on the picture are merged first, so that the file handed over shows them.
    // This can itself create the undo picture tested below.
    if (rec->bAbmMulti || rec->nItemNum > 0) CommitImageEdits(hwnd, rec, 0);
    rec = Rec(hwnd);
    if (!rec) return;
    // A changed picture goes as a copy saved in a work folder of its own in the temporary
    // folder, under the picture's name. The folder's name is one the program's clean-up of
    // temporary work files removes: a program the copy was dropped on may read it after the
    // drag has ended.
    wchar_t work[MAX_PATH] = L"", temp[MAX_PATH] = L"";
    // Does nothing when no work folder was made, so the exits below can call it for changed and
    // unchanged pictures alike.
    auto dropWork = [&] {
        if (!work[0]) return;
        DeleteAllFilesUnderDir(work);
        RemoveDirectoryW(work);
    };
    if (rec->pUndoDib) {
        if (!CreateTolvarTempFileName(g.szTempDir, work) || !CreateDirectoryW(work, nullptr)) return;
        lstrcpynW(temp, work, MAX_PATH);
        if (!CatPath(temp, GetFileName(rec->szFile)) ||
            !SaveImage(temp, rec->pDib, int(rec->nFileType), g.set.JpegQuality, GetTransparentColor(rec->szFile), 1)) {
            dropWork();
            return;
        }
    }
    // Room for the picture and, with Ctrl, its sound and memo files, one MAX_PATH each.
    auto *list = static_cast<wchar_t *>(AllocPtr(sizeof(wchar_t) * MAX_PATH * 3));
    if (!list) {
        dropWork();
        ShowErrorMessage(hwnd, kNoMemory);
        return;
    }
    int n = 0;
    // The first entry is the saved copy if there is one, else the window's own file.
    lstrcpynW(&list[0], temp[0] ? temp : rec->szFile, MAX_PATH);
    ++n;
    ABM_WND *a = ImgWndAlbum(rec);
    if (Ctrl() && a) {
        // The frame is found by the file name rather than by the record's frame number; with no
        // match the picture goes alone.
        const int k = FindFrameByFile(a, rec->szFile);
        wchar_t extra[MAX_PATH];
        // The index grows only when a file is really added, so the list has no gaps: a memo
        // without a sound takes the second place, with both it takes the third.
        if (k >= 0 && GetFrameFlag(&a->lpFrame[k], FRMFLAG_SOUND) && GetFrameWavPath(a, k, extra) &&
            CheckFileExistence(extra) == 1)
            lstrcpynW(&list[size_t(n++) * MAX_PATH], extra, MAX_PATH);
        if (k >= 0 && GetFrameFlag(&a->lpFrame[k], FRMFLAG_MEMO) && GetFrameTxtPath(a, k, extra) &&
            CheckFileExistence(extra) == 1)
            lstrcpynW(&list[size_t(n++) * MAX_PATH], extra, MAX_PATH);
    }
    int effect = -1;  // no drop
    // Pictures with a nonzero nAbmKind are not dragged out. The effect then stays -1 and the
    // clean-up below runs as for a refused drop.
    if (!rec->nAbmKind) {
        ImgWndPause pause;
        // Lets ImgMsgDropfiles recognise this window's own file when it is dropped back on it.
        rec->bDragOut = 1;
        effect = StartAbmItemDrag(hwnd, n, list);
    }
    FreePtr(&list);
    // Nobody took the copy: it goes at once.
    if (effect <= 0) dropWork();
    // The receiver may have moved the file instead of copying it. The timer checks a little later
    // and closes the window if its file is gone.
    if ((rec = Rec(hwnd)) != nullptr)
        rec->nCloseCheckTimer = int(SetTimer(hwnd, IMG_TIMER_CLOSE_CHECK, IMG_CLOSE_CHECK_MS, nullptr));
}

// One press-and-hold zoom step at the pointer.
void HoldZoomStep(IMG_WND *rec)
{
    // nClickZoom holds the direction: 1 zooms in, anything else zooms out. The button-up handler
    // flips its sign, so successive presses alternate.
    if (rec->nClickZoom == 1) {
        ZoomAt(rec, s_press.client, IMG_ZOOM_IN, 20);
        return;
    }
    if (!Scrollable(rec)) return;
    const int fit = GetFitZoomRounded(rec);
    // Zooming out stops at the fitting size. At zoom 100 a step of 20 would give 80: with a fit of
    // 85 the zoom is set to 85, with a fit of 60 the normal step is made.
    if (int(std::floor(rec->nZoom * 0.8 + 0.5)) < fit) {
        ZoomAt(rec, s_press.client, IMG_ZOOM_SET, fit);
        // At the fitting zoom nothing is left to scroll, so positions and ranges are cleared
        // before the scroll bars are updated from them.
        rec->nHScrollPos = rec->nHScrollMax = rec->nVScrollPos = rec->nVScrollMax = 0;
        UpdateImgWndScrollBars(rec);
        InvalidateRect(rec->hWnd, nullptr, FALSE);
    } else {
        ZoomAt(rec, s_press.client, IMG_ZOOM_OUT, 20);
    }
}

// The kind is cleared before the capture is released, because ReleaseCapture sends
// WM_CAPTURECHANGED at once and that handler must find no press to cancel. The capture is released
// only if this window still has it.
void EndPress(HWND hwnd)
{
    KillTimer(hwnd, kHoldTimer);
    s_press.kind = PRESS_NONE;
    if (GetCapture() == hwnd) ReleaseCapture();
}

} // namespace

void TakeNewPicture(IMG_WND *rec, void *pDib, int bAnimation, const wchar_t *path)
{
    // Held to the end of the function, so the animation thread does not meet a record whose old
    // pictures are freed and whose new ones are not yet in place.
    ImgWndPause pause;
    FreePtr(&rec->pUndoDib);
    FreePtr(&rec->pDib);
    FreePtr(&rec->pScopeDib);
    FreePtr(&rec->pViewDib);
    DestroyMpCplWindow(rec);
    // The record owns the picture from here on; the caller must not free it or use it as its own.
    rec->pDib = pDib;
    SetImageWindowIcon(rec->hWnd, pDib);
    rec->bAnimation = bAnimation;
    // An animation counts as one page. For other files the count is raised to at least 1, so a
    // file whose pages cannot be counted still has its page 0.
    rec->nPageNum = bAnimation ? 1 : std::max(1, GetTotalPageNum(path));
    rec->nPage = 0;
    ClearComposedItems(rec, 0);
    if (rec->bAbmMulti) ReleaseAbmMultiFile(rec);
    lstrcpynW(rec->szFile, path, MAX_PATH);
    rec->nFileType = GetMediaFileType(path);
}

int ShowImageInWindow(HWND hwnd, const wchar_t *path, int nFrame)
{
    IMG_WND *rec = Rec(hwnd);
    if (!rec) return 0;
    int animation = 0;
    void *dib = nullptr;
    {
        WaitCursor wait;
        ABM_WND *a = ImgWndAlbum(rec);
        if (a) StopAlbumThread(a);
        // The new picture is loaded before the old one is touched: if it cannot be read, the
        // function returns 0 and the window goes on showing what it had.
        dib = LoadDibFromFile(path, &animation, nullptr);
        // A movie frame shows the movie's first frame (and plays afterwards).
        if (!dib && nFrame >= 0 && IsMovFile(path)) dib = DibFromMovFile(path);
        if (!dib) return 0;
        animation = animation && IsThisAnimation(dib);
        // The album keeps a frame's rotation apart from its file, so it is applied after loading.
        // RotateDib takes hundredths of a degree: 450 is reduced to 90 and passed as 9000.
        // Animations are not turned, and if turning fails the picture is shown as loaded.
        if (a && !animation && a->lpFrame && nFrame >= 0 && nFrame < a->nNum && a->lpFrame[nFrame].nRotation % 360) {
            if (void *turned = RotateDib(dib, (a->lpFrame[nFrame].nRotation % 360) * 100, RGB(255, 255, 255))) {
                FreePtr(&dib);
                dib = turned;
            }
        }
    }
    // Committing comes before the test of pUndoDib, because merged items are changes that must be
    // asked about too.
    CommitImageEdits(hwnd, rec, 0);
    if ((rec = Rec(hwnd)) && rec->pUndoDib) AskAndSaveImgWndEdits(hwnd, rec);
    if (!(rec = Rec(hwnd))) {
        // The window went away during the question, so nobody has taken the loaded picture and it
        // is freed here.
        FreePtr(&dib);
        return 0;
    }
    TakeNewPicture(rec, dib, animation, path);
    // A window that belongs to no album keeps its frame number.
    if (rec->nAbm >= 0) rec->nFrame = nFrame;
    FreePtr(&rec->pViewDib);
    GetInitialZoom(rec);
    // A maximised window cannot be sized to the picture, so the picture is fitted to the window if
    // the setting allows it. This must come before the zoomed size is worked out in the next step.
    if (!rec->bImageOnly && IsZoomed(hwnd) && g.set.AdjustImg) rec->nZoom = GetFitZoom(rec);
    FitImageWindowSize(rec, GetZoomedImageSize(rec), g.set.MoveToCenter);
    if (rec->nPageNum > 1) CreateMpCplWindow(rec);
    InvalidateRect(hwnd, nullptr, FALSE);
    RefreshScopeWindow(rec);
    return 1;
}

LRESULT ImgMsgSetfocus(HWND hwnd, UINT, WPARAM, LPARAM)
{
    // Posted rather than sent, so the sheet closes after this focus change has been dealt with.
    if (HWND sheet = GetMenuSheetWindow()) PostMessageW(sheet, WM_CLOSE, 0, 0);
    // The search dialog is raised above the image but not activated, so the focus stays with the
    // image window.
    if (HWND search = SearchState().hSrchDlg; search && IsWindow(search))
        SetWindowPos(search, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    InvalidateRect(hwnd, nullptr, FALSE);
    return 0;
}

LRESULT ImgMsgKillfocus(HWND, UINT, WPARAM, LPARAM) { return 0; }

// A disabled image window keeps its place in the z-order.
LRESULT ImgMsgWindowposchanging(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
{
    // Only the z-order part of the change is suppressed; a move or resize of the disabled window
    // still goes through.
    if (!IsWindowEnabled(hwnd)) reinterpret_cast<WINDOWPOS *>(lp)->flags |= SWP_NOZORDER;
    return DefWindowProcW(hwnd, msg, wp, lp);
}

LRESULT ImgMsgGetminmaxinfo(HWND, UINT, WPARAM, LPARAM lp)
{
    auto *mmi = reinterpret_cast<MINMAXINFO *>(lp);
    // Limits dragging of the frame only; the other fields keep the values the system filled in.
    mmi->ptMinTrackSize = {IMG_MIN_TRACK, IMG_MIN_TRACK};
    return 0;
}

LRESULT ImgMsgSize(HWND hwnd, UINT, WPARAM wp, LPARAM lp)
{
    RestartBalloonHelpIdle();
    IMG_WND *rec = Rec(hwnd);
    // Updating the scroll bars below can change the client area and send another WM_SIZE from
    // inside this one, which s_inSize turns away. While bZooming is set, the zoom code is sizing
    // the window and looks after the picture itself.
    if (!rec || wp == SIZE_MINIMIZED || s_inSize || rec->bZooming) return 0;
    s_inSize = true;
    StopRedrawTimer(rec);
    // The cached view was made for the old size.
    FreeImgViewDib(rec);
    const SIZE client{LOWORD(lp), HIWORD(lp)};
    // The fitting zoom follows the window's size; a scroll bar that only came or went leaves it.
    static SIZE s_lastWindow;
    RECT wr{};
    GetWindowRect(hwnd, &wr);
    const SIZE window{wr.right - wr.left, wr.bottom - wr.top};
    const bool resized = window.cx != s_lastWindow.cx || window.cy != s_lastWindow.cy;
    s_lastWindow = window;
    if (client.cx != g_img.lastClient.cx || client.cy != g_img.lastClient.cy) {
        // Holding Shift or Ctrl while resizing keeps the current zoom, as does the setting when it
        // is off. The scroll bars are updated afterwards because their ranges depend on the zoom.
        if (resized && !rec->bImageOnly && !Shift() && !Ctrl() && g.set.AdjustImg) rec->nZoom = GetFitZoom(rec);
        UpdateImgWndScrollBars(rec);
        g_img.lastClient = client;
        // A window that is not shown yet, or will be painted whole anyway, is not drawn twice.
        if (IsWindowVisible(hwnd) && !GetUpdateRect(hwnd, nullptr, FALSE)) RedrawImageWindowFast(rec);
        else InvalidateRect(hwnd, nullptr, FALSE);
    }
    s_inSize = false;
    return 0;
}

LRESULT ImgMsgKeyup(HWND hwnd, UINT, WPARAM, LPARAM)
{
    // With composed items on the picture the cursor depends on the item under the pointer, so it
    // is left to the mouse-move handler.
    if (IMG_WND *rec = Rec(hwnd); rec && rec->nItemNum == 0) SetPlainCursor(rec);
    return 0;
}

LRESULT ImgMsgKeydown(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
{
    IMG_WND *rec = Rec(hwnd);
    if (!rec) return 0;
    if (rec->nItemNum == 0) SetPlainCursor(rec);
    switch (wp) {
    case VK_TAB: FocusNextWindow(hwnd); break;
    // Posted, so that the window is not destroyed while this key is still being handled.
    case VK_ESCAPE: PostMessageW(hwnd, WM_CLOSE, 0, 0); break;
    case VK_SPACE:
        // The menu opens at the mouse pointer, not at a fixed place, and only if none is open
        // already.
        if (!GetCurrentPopupMenu()) {
            POINT pt;
            GetCursorPos(&pt);
            ScreenToClient(hwnd, &pt);
            PopupMenu(hwnd, pt);
        }
        break;
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN:
        // The wheel arrives here too, as Up and Down, so turning it with Ctrl held changes
        // nothing.
        if (!Shift() && !Ctrl()) ShowNextPicture(hwnd, UINT(wp));
        break;
    case VK_DELETE:
        if (!g.bViewer && rec->nItemSel >= 0) {
            DeleteSelectedItem(hwnd, rec);
            InvalidateRect(hwnd, nullptr, FALSE);
        }
        break;
    case VK_F1: HelpCmdProc(hwnd, kHelpCommand, ImgWndAlbum(rec)); break;
    // Keys not used here keep their default handling.
    default: return DefWindowProcW(hwnd, msg, wp, lp);
    }
    return 0;
}

LRESULT ImgMsgMousewheel(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
{
    // While balloon help is shown the wheel belongs to it, and nothing is added to the
    // accumulator.
    if (IsBalloonHelpShown()) {
        if (HWND tip = GetBalloonHelpWindow()) PostMessageW(tip, msg, wp, lp);
        return 0;
    }
    IMG_WND *rec = Rec(hwnd);
    // A step can save, ask or load a picture and so let further wheel messages in; those are
    // dropped while it runs.
    if (!rec || s_inWheel) return 0;
    s_inWheel = true;
    // Fine wheels send less than one notch (120) at a time. Three messages of 50 add up to 150:
    // one step is made and 30 is kept for the next message.
    s_wheel += GET_WHEEL_DELTA_WPARAM(wp);
    POINT pt = LParamPoint(lp);
    // Wheel messages carry screen coordinates, unlike the other mouse messages, and the zoom wants
    // a client point.
    ScreenToClient(hwnd, &pt);
    const bool zoom = (GET_KEYSTATE_WPARAM(wp) & MK_SHIFT) != 0 || Shift();
    while (s_wheel >= WHEEL_DELTA) {
        // The notch is taken off before the step is made, so it is not repeated if the window goes
        // away and the loop is left.
        s_wheel -= WHEEL_DELTA;
        if (!(rec = Rec(hwnd))) break;
        if (zoom) ZoomAt(rec, pt, IMG_ZOOM_IN, 20);
        else SendMessageW(hwnd, WM_KEYDOWN, VK_UP, 0);
    }
    while (s_wheel <= -WHEEL_DELTA) {
        s_wheel += WHEEL_DELTA;
        if (!(rec = Rec(hwnd))) break;
        if (zoom) ZoomAt(rec, pt, IMG_ZOOM_OUT, 20);
        else SendMessageW(hwnd, WM_KEYDOWN, VK_DOWN, 0);
    }
    s_inWheel = false;
    return 0;
}

LRESULT ImgMsgMousemove(HWND hwnd, UINT, WPARAM, LPARAM lp)
{
    IMG_WND *rec = Rec(hwnd);
    if (!rec) return 0;
    const POINT pt = LParamPoint(lp);
    // All three conditions are needed: a press recorded for another window, or one whose capture
    // was lost, must not move or scroll this one.
    if (s_press.kind != PRESS_NONE && s_press.hwnd == hwnd && GetCapture() == hwnd) {
        if (s_press.kind == PRESS_MOVE_WINDOW) {
            POINT now;
            // Screen coordinates are used because client coordinates shift with the window as it
            // moves.
            GetCursorPos(&now);
            if (MovedFrom(now, s_press.screen)) s_press.moved = true;
            // The place is worked out from the press, not from the last step, so errors do not add
            // up: a window at 200 pressed at 500 stands at 230 when the pointer is at 530. The
            // short delay keeps a quick click from shifting it.
            if (GetTickCount() - s_press.tick >= kWindowMoveDelay)
                SetWindowPos(hwnd, nullptr, s_press.rcWindow.left + now.x - s_press.screen.x,
                             s_press.rcWindow.top + now.y - s_press.screen.y, 0, 0,
                             SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        } else if (s_press.kind == PRESS_PAN) {
            if (pt.x != s_press.last.x || pt.y != s_press.last.y) {
                s_press.moved = true;
                // The picture follows the hand: moving 5 pixels right lowers the position by 5.
                // Clamping keeps it between 0 and the maximum, so dragging past an edge has no
                // effect.
                rec->nHScrollPos = std::clamp(rec->nHScrollPos - int(pt.x - s_press.last.x), 0, rec->nHScrollMax);
                rec->nVScrollPos = std::clamp(rec->nVScrollPos - int(pt.y - s_press.last.y), 0, rec->nVScrollMax);
                s_press.last = pt;
                SetScrollPos(hwnd, SB_HORZ, rec->nHScrollPos, TRUE);
                SetScrollPos(hwnd, SB_VERT, rec->nVScrollPos, TRUE);
                // Set for this one redraw only. The full-quality drawing comes from the redraw
                // timer that the button-up handler starts.
                rec->bFastDraw = 1;
                RedrawImageWindow(rec, 0);
                rec->bFastDraw = 0;
                InvalidateScopeWindow();
            }
        } else if (s_press.kind == PRESS_HOLD) {
            if (MovedFrom(pt, s_press.client)) {
                s_press.moved = true;
                // A moving pointer is on its way to a drag, so the hold step no longer applies.
                KillTimer(hwnd, kHoldTimer);
            }
            RECT client;
            GetClientRect(hwnd, &client);
            if (!PtInRect(&client, pt)) {
                // The press ends before the drag begins. The button is released during the drag,
                // so a press left standing would have no proper end, and a later move would start
                // a second drag.
                s_press.kind = PRESS_NONE;
                KillTimer(hwnd, kHoldTimer);
                DragOut(hwnd);
            }
        }
        return 0;
    }
    if (rec->nItemNum > 0) {
        int index = -1;
        const int hit = HitTestComposedItem(rec, pt, &index);
        // Hits 1 to 4 are the sizing corners, with 1 opposite 4 and 2 opposite 3, so each pair
        // shares a diagonal cursor. Hit 5 gets the hand.
        if (hit == 1 || hit == 4) SetCursor(LoadCursorW(nullptr, IDC_SIZENWSE));
        else if (hit == 2 || hit == 3) SetCursor(LoadCursorW(nullptr, IDC_SIZENESW));
        else if (hit == 5 || rec->bImageOnly) SetCursor(ProgramCursor(CUR_HAND2, IDC_HAND));
        else SetCursor(LoadCursorW(nullptr, IDC_ARROW));
        // Pointing at an item is enough to select it, without a click. The last one stays selected
        // when the pointer leaves it, and the repaint happens only when the selection changes.
        if (hit && index >= 0 && index != rec->nItemSel) {
            rec->nItemSel = index;
            InvalidateRect(hwnd, nullptr, FALSE);
        }
        return 0;
    }
    SetPlainCursor(rec);
    return 0;
}

LRESULT ImgMsgRbuttondown(HWND hwnd, UINT, WPARAM wp, LPARAM lp)
{
    IMG_WND *rec = Rec(hwnd);
    if (!rec) return 0;
    const POINT pt = LParamPoint(lp);
    // Uses the Shift state of the message itself, that is, of the moment the button was pressed.
    if (wp & MK_SHIFT) ZoomAt(rec, pt, IMG_ZOOM_OUT, 20);
    else PopupMenu(hwnd, pt);
    return 0;
}

LRESULT ImgMsgLbuttondown(HWND hwnd, UINT, WPARAM wp, LPARAM lp)
{
    IMG_WND *rec = Rec(hwnd);
    if (!rec) return 0;
    const POINT pt = LParamPoint(lp);
    // A composed item under the pointer takes the press for itself, and no press is recorded for
    // the window.
    if (DragComposedItem(rec, pt)) return 0;
    if (!(rec = Rec(hwnd))) return 0;
    s_press = {};
    s_press.hwnd = hwnd;
    s_press.client = s_press.last = pt;
    s_press.screen = pt;
    ClientToScreen(hwnd, &s_press.screen);
    s_press.tick = GetTickCount();
    s_press.shift = (wp & MK_SHIFT) != 0;
    GetWindowRect(hwnd, &s_press.rcWindow);
    // The kind is still PRESS_NONE here and is set only after the capture is taken, so messages
    // caused by the change of capture find no press under way.
    SetCapture(hwnd);
    if (rec->bImageOnly) {
        s_press.kind = PRESS_MOVE_WINDOW;
    } else if ((wp & MK_CONTROL) && Scrollable(rec)) {
        s_press.kind = PRESS_PAN;
        // A full-quality redraw left over from an earlier pan would only get in the way of this
        // one.
        StopRedrawTimer(rec);
    } else {
        s_press.kind = PRESS_HOLD;
        // With Shift there is no hold step: the zoom in is made on release, and only if the
        // pointer has not moved.
        if (!s_press.shift) {
            SetCursor(rec->nClickZoom == 1 ? ProgramCursor(CUR_ZOOM2, IDC_CROSS) : ProgramCursor(CUR_ZOOM1, IDC_CROSS));
            SetTimer(hwnd, kHoldTimer, kHoldMs, nullptr);
        }
    }
    return 0;
}

LRESULT ImgMsgLbuttonup(HWND hwnd, UINT, WPARAM, LPARAM lp)
{
    if (s_press.kind == PRESS_NONE || s_press.hwnd != hwnd) return 0;
    // EndPress clears the kind, so the handler works from a copy.
    const PRESS press = s_press;
    EndPress(hwnd);
    IMG_WND *rec = Rec(hwnd);
    if (!rec) return 0;
    const POINT pt = LParamPoint(lp);
    switch (press.kind) {
    case PRESS_MOVE_WINDOW:
        // An image-only window uses a plain click for moving, so a click zooms only with Shift.
        if (press.shift && !press.moved) ZoomAt(rec, pt, IMG_ZOOM_IN, 20);
        break;
    case PRESS_PAN:
        // The pan was drawn in the fast way; this replaces it with a full-quality picture once the
        // hand has rested.
        rec->nRedrawTimer = int(SetTimer(hwnd, IMG_TIMER_REDRAW, IMG_REDRAW_MS, nullptr));
        break;
    case PRESS_HOLD:
        if (press.shift && !press.moved) ZoomAt(rec, pt, IMG_ZOOM_IN, 20);
        // Flipped after every hold press, whether or not a step was made, so the next press goes
        // the other way. A press that ended in a drag out of the window never gets here and keeps
        // the direction.
        if ((rec = Rec(hwnd)) != nullptr) rec->nClickZoom = -rec->nClickZoom;
        break;
    default: break;
    }
    if ((rec = Rec(hwnd)) != nullptr && rec->nItemNum == 0) SetPlainCursor(rec);
    return 0;
}

LRESULT ImgMsgCapturechanged(HWND hwnd, UINT, WPARAM, LPARAM lp)
{
    // The capture was lost in the middle of a press, to another window or to none. The press is
    // dropped without the zoom or the change of direction that a release would bring.
    if (s_press.kind != PRESS_NONE && s_press.hwnd == hwnd && HWND(lp) != hwnd) {
        KillTimer(hwnd, kHoldTimer);
        s_press.kind = PRESS_NONE;
    }
    return 0;
}

LRESULT ImgMsgTimer(HWND hwnd, UINT, WPARAM wp, LPARAM)
{
    IMG_WND *rec = Rec(hwnd);
    if (!rec) return 0;
    if (wp == IMG_TIMER_CLOSE_CHECK) {
        // Win32 timers repeat until they are killed, so each branch kills its own first and acts
        // once.
        KillTimer(hwnd, IMG_TIMER_CLOSE_CHECK);
        rec->nCloseCheckTimer = 0;
        Sleep(10);
        if (CheckFileExistence(rec->szFile) != 1) PostMessageW(hwnd, WM_CLOSE, 0, 0);
    } else if (wp == IMG_TIMER_REDRAW) {
        StopRedrawTimer(rec);
        FreeImgViewDib(rec);
        RedrawImageWindow(rec, 1);
    } else if (wp == kHoldTimer) {
        KillTimer(hwnd, kHoldTimer);
        // A timer message may still be waiting when the press it was set for has ended, moved or
        // become another kind, so everything is checked again before zooming.
        if (s_press.kind == PRESS_HOLD && s_press.hwnd == hwnd && !s_press.moved && !s_press.stepped && !s_press.shift) {
            s_press.stepped = true;
            HoldZoomStep(rec);
        }
    }
    return 0;
}

namespace {

void Scroll(HWND hwnd, int bar, WPARAM wp)
{
    IMG_WND *rec = Rec(hwnd);
    if (!rec) return;
    StopRedrawTimer(rec);
    // The cached view shows the old position, and the timer that would have refreshed it is
    // stopped as well.
    FreeImgViewDib(rec);
    // A reference, so the cases below write straight into the record. The horizontal codes have
    // the same values as the vertical ones, and one switch serves both bars.
    int &pos = bar == SB_HORZ ? rec->nHScrollPos : rec->nVScrollPos;
    const int max = bar == SB_HORZ ? rec->nHScrollMax : rec->nVScrollMax;
    switch (LOWORD(wp)) {
    case SB_LINEUP: pos = std::max(0, pos - 10); break;
    case SB_PAGEUP: pos = std::max(0, pos - 100); break;
    // Steps are limited by the range: from 95 with a maximum of 100, a line step gives 100, not
    // 105.
    case SB_LINEDOWN: pos = std::min(max, pos + 10); break;
    case SB_PAGEDOWN: pos = std::min(max, pos + 100); break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: {
        // The position in the message has only 16 bits; GetScrollInfo gives the full one, which
        // matters for pictures zoomed beyond 65535 pixels.
        SCROLLINFO si{sizeof si, SIF_TRACKPOS};
        GetScrollInfo(hwnd, bar, &si);
        pos = std::clamp(si.nTrackPos, 0, max);
        break;
    }
    default: break;
    }
    SetScrollPos(hwnd, bar, pos, TRUE);
    RedrawImageWindowFast(rec);
    InvalidateScopeWindow();
}

} // namespace

LRESULT ImgMsgHscroll(HWND hwnd, UINT, WPARAM wp, LPARAM)
{
    Scroll(hwnd, SB_HORZ, wp);
    return 0;
}

LRESULT ImgMsgVscroll(HWND hwnd, UINT, WPARAM wp, LPARAM)
{
    Scroll(hwnd, SB_VERT, wp);
    return 0;
}

LRESULT ImgMsgDropfiles(HWND hwnd, UINT, WPARAM wp, LPARAM)
{
    // Held for the whole handler, as the file name and the drop point are both read through it.
    DropHandle drop(reinterpret_cast<HDROP>(wp));
    CloseBalloonHelp();
    IMG_WND *rec = Rec(hwnd);
    if (!rec) return 0;
    ABM_WND *a = ImgWndAlbum(rec);
    if (g.bViewer || rec->nAbmKind || (a && a->nAbmKind)) {
        ShowInformation(hwnd, kUnchangeable);
        return 0;
    }
    const bool own = GetActiveWindow() == hwnd && rec->bDragOut;
    // Cleared by whichever drop comes first, so a later drop from elsewhere is not mistaken for
    // the window's own file.
    rec->bDragOut = 0;
    if (own) return 0;
    wchar_t path[MAX_PATH] = L"";
    // Only the first of the dropped files is used.
    if (!DragQueryFileW(drop.get(), 0, path, MAX_PATH)) return 0;
    POINT pt{};
    DragQueryPoint(drop.get(), &pt);
    ScopedHandle f(CreateFileW(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr));
    if (!f && CheckFileExistence(path) != 2 && GetLastError() != ERROR_ACCESS_DENIED) ShowErrorMessage(hwnd, kUnreadable);
    // The file was opened only to see whether it can be read. The handle does not share deletion,
    // so it is closed before the file is passed on.
    f.Close();
    DropFileOnImage(hwnd, rec, path, pt);
    InvalidateRect(hwnd, nullptr, FALSE);
    return 0;
}

LRESULT ImgMsgDestroy(HWND hwnd, UINT, WPARAM, LPARAM)
{
    // The questions asked below let messages through, so a second destroy can arrive before this
    // one has finished. The guard covers all image windows and must be cleared on every way out.
    if (s_inDestroy) return 0;
    s_inDestroy = true;
    IMG_WND *rec = Rec(hwnd);
    if (!rec) {
        s_inDestroy = false;
        return 0;
    }
    KillTimer(hwnd, IMG_TIMER_CLOSE_CHECK);
    KillTimer(hwnd, IMG_TIMER_REDRAW);
    if (s_press.hwnd == hwnd) s_press.kind = PRESS_NONE;
    // Merging the items comes first: it can create the undo picture on which the question below
    // depends.
    CommitImageEdits(hwnd, rec, 0);
    rec = Rec(hwnd);
    bool wroteBack = false;
    if (rec && rec->pUndoDib) {
        // The picture was being edited through a working copy, so the changes go back from that
        // copy into the original file rather than through the ordinary save.
        if (rec->szExtEditFile[0]) {
            SAVE_CHANGE_ANSWER answer = ImgWndAnswer(rec);
            bool keepCopy = false;
            if (AskSaveChanges(hwnd, &answer)) {
                wroteBack = ReplaceEditedImageFile(hwnd, rec->szFile, rec->szExtEditFile, rec->pDib, int(rec->nFileType),
                                                   rec->nAbm, &answer) != 0;
                // The user asked for the edits: where they could not be written back (the box said
                // why), the working copy that holds them stays.
                keepCopy = !wroteBack && answer.nAnswer != SAVE_CHANGE_DONT_SAVE;
            }
            if ((rec = Rec(hwnd)) != nullptr) {
                if (!keepCopy) DeleteFileW(rec->szExtEditFile);
                rec->szExtEditFile[0] = 0;
            }
        } else {
            AskAndSaveImgWndEdits(hwnd, rec);
        }
        rec = Rec(hwnd);
    }
    // A picture that lies in the temporary folder may not last, so the user is offered a copy
    // elsewhere while the file still exists.
    if (rec && !g.bViewer && !rec->nAbmKind && IsPathInFolder(rec->szFile, g.szTempDir) && CheckFileExistence(rec->szFile) == 1 &&
        ShowQuestion(hwnd, kKeepTempPicture))
        SaveImageCopyAs(hwnd, rec->szFile);
    // Run only when an externally edited file was really written back, and after all questions are
    // over.
    if (wroteBack && g.set.kptool) ExecKpTool();
    rec = Rec(hwnd);
    if (!rec) {
        s_inDestroy = false;
        return 0;
    }
    {
        // The animation thread stands still while the pictures are freed. The pause has its own
        // block so that it ends before the album is brought up to date.
        ImgWndPause pause;
        ClearComposedItems(rec, 1);
        if (rec->bAbmMulti) ReleaseAbmMultiFile(rec);
        HideScopeWindow(hwnd);
        rec->bAnimation = 0;
        FreePtr(&rec->pDib);
        FreePtr(&rec->pScopeDib);
        FreePtr(&rec->pUndoDib);
        FreePtr(&rec->pViewDib);
        FreePtr(&rec->effect.pPreviewDib);
        rec->nExtEditNum = 0;
        DestroyMpCplWindow(rec);
    }
    // The album's focus and page follow the picture last shown here, which the arrow keys may have
    // changed. The frame number is checked against the present count, as the album may have shrunk
    // since.
    if (ABM_WND *a = ImgWndAlbum(rec); a && a->hWnd && a->lpFrame && rec->nFrame >= 0 && rec->nFrame < a->nNum &&
                                       a->nFocus != rec->nFrame) {
        a->nFocus = rec->nFrame;
        a->nPageAtom = GetPageTopFrame(a, rec->nFrame);
        InvalidateRect(a->hWnd, nullptr, FALSE);
    }
    {
        ImgWndPause pause;
        // This comes last, since everything above still reads the record and rec must not be used
        // afterwards.
        RemoveImgWnd(GetImgWndIndex(rec));
    }
    // When no image window is left, the scope window is hidden without naming an owner.
    if (!GetImgWndCount()) HideScopeWindow(nullptr);
    s_inDestroy = false;
    return 0;
}
