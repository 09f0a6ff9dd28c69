// The command bodies the album window's dispatcher carries out itself.
#include "main/albumcommands/abm_window_commands.h"
#include "main/albumcommands/abm_bks_commands.h"
#include "main/albumcommands/abm_commands.h"
#include "main/albumcommands/abm_frame_commands.h"
#include "main/albumcommands/drawing_links.h"
#include "main/albumcommands/frame_ops.h"
#include "main/albumcommands/insert_job.h"
#include "main/albumwindow/album_bks_services.h"
#include "main/albumwindow/album_buttons.h"
#include "main/albumwindow/album_geometry.h"
#include "main/albumwindow/album_open.h"
#include "main/albumwindow/album_thumbs.h"
#include "main/albumwindow/album_view.h"
#include "main/albumwindow/album_window.h"
#include "main/composer/composer_commands.h"
#include "main/menus/menu_sheet_buttons.h"
#include "main/menus/settings_dialog.h"
#include "main/shelfwindow/shelf_bks_services.h"
#include "main/shelfwindow/shelf_guards.h"
#include "main/shelfwindow/shelf_window.h"
#include "main/startup/globals.h"
#include "main/startup/media_types.h"
#include "main/startup/message_boxes.h"
#include "main/startup/progress.h"
#include "main/startup/shared_commands.h"
#include "main/storage/abm_paths.h"
#include "main/storage/abm_wnd.h"
#include "main/storage/album_animation_thread.h"
#include "main/storage/frame_memos.h"
#include "main/storage/frame_sound.h"
#include "main/viewer/album_loader.h"
#include "platform/Corvell/corvell.h"
#include "shared/caldrix/records_util.h"
#include <algorithm>
#include <cwchar>
#include <vector>

namespace {

void PushButton() { PlaySoundEffect(L"pushbtn.wav"); }

void FreeCoverCache(ABM_WND *a)
{
    if (ABM_VIEW *v = GetAbmView(a)) FreePtr(&v->pFrontCoverDib);
}

bool ValidFrame(const ABM_WND *a, int n) { return a->lpFrame && n >= 0 && n < a->nNum; }

// The pictures of the selection in ascending frame order, without repeats.
std::vector<int> SelectedFrames(const ABM_WND *a)
{
    std::vector<int> v;
    int n = GetSelectedFrameCount(a);
    for (int i = 0; i < n; ++i) v.push_back(GetSelectedFrameAt(a, i));
    std::sort(v.begin(), v.end());
    v.erase(std::unique(v.begin(), v.end()), v.end());
    return v;
}

int s_sheetTarget;

} // namespace

void SetAbmCommandSheetTarget(int target) { s_sheetTarget = target; }
int GetAbmCommandSheetTarget() { return s_sheetTarget; }

int TakeSelectedFrame(ABM_WND *a)
{
    if (!ValidFrame(a, a->nSelect)) return 0;
    a->nFocus = a->nSelect;
    return 1;
}

int FrameHasMemo(const ABM_WND *a, int n)
{
    if (!ValidFrame(a, n) || !a->lpFrame[n].szFile[0]) return 0;
    wchar_t path[MAX_PATH];
    return GetFrameTxtPath(a, n, path) && CheckFileExistence(path) == 1;
}

int FrameHasWav(const ABM_WND *a, int n)
{
    if (!ValidFrame(a, n) || !a->lpFrame[n].szFile[0]) return 0;
    wchar_t path[MAX_PATH];
    return GetFrameWavPath(a, n, path) && CheckFileExistence(path) == 1;
}

namespace {

int CheckFrameFile(HWND hwnd, ABM_WND *a, int n, int (*has)(ABM_WND *, int))
{
    if (!ValidFrame(a, n)) return 0;
    int yes;
    {
        AbmAnimationPause pause;
        yes = has(a, n);
    }
    if (!yes && hwnd) InvalidateRect(hwnd, nullptr, FALSE);
    return yes;
}

} // namespace

int CheckFrameMemo(HWND hwnd, ABM_WND *a, int n) { return CheckFrameFile(hwnd, a, n, HasFrameMemo); }
int CheckFrameWav(HWND hwnd, ABM_WND *a, int n) { return CheckFrameFile(hwnd, a, n, HasFrameWav); }

int GetSelectedFrameCount(const ABM_WND *a) { return a->nSelFrame > 0 && a->lpSelFrame ? a->nSelFrame + 1 : 1; }

int GetSelectedFrameAt(const ABM_WND *a, int i)
{
    if (i <= 0 || !a->lpSelFrame || i > a->nSelFrame) return a->nFocus;
    return a->lpSelFrame[i - 1];
}

// 10811 and 20331: the album window closes; a Box album goes back up first.
int CloseAbmCmd(HWND hwnd, ABM_WND *a, int nCmd)
{
    if (nCmd == 10811) PushButton();
    if (!IsDeletedImageAlbum(a)) CheckAbmDataLimit(hwnd, a);
    if (nCmd == 10811 && !BoxAlbumOut(hwnd, GetAbmIndex(a))) return 0;
    PostMessageW(hwnd, WM_CLOSE, 0, 0);
    return 1;
}

// 10813: frames fixed or free for the mouse.
int ToggleFixedFramesCmd(HWND hwnd, ABM_WND *a, int)
{
    PushButton();
    const wchar_t *text = a->FixThumb
        ? L"アルバム内のフレームの位置や大きさを非固定にして、マウス操作で自由に変更できるようにします。"
        : L"アルバム内のフレームの位置や大きさを固定して、マウス操作で変更できないようにします。";
    if (ConfirmOperation3(hwnd, text, nullptr, 0)) {
        AbmAnimationPause pause;
        a->FixThumb = !a->FixThumb;
    }
    SetFrameOrderCmdProc(a, 0);
    InvalidateAbmButtons(a);
    SetFocus(hwnd);
    return 1;
}

// 30990 and 32796: the frames show their construction photo information or their text.
int TogglePhotoInfoViewCmd(HWND hwnd, ABM_WND *a, int)
{
    if (g.bks.nPlanFlag == 4) return 0;
    a->XmlView = !a->XmlView;
    InvalidateRect(hwnd, nullptr, FALSE);
    InvalidateAbmButtons(a);
    SetFocus(hwnd);
    return 1;
}

// 20332: the bookshelf reopens in the tree view, which a synchronised folder cannot have.
int SwitchToTreeViewCmd(HWND, ABM_WND *, int)
{
    switch (g.bks.nSyncType) {
    case BKS_SYNC_DROPBOX: KZMessage(L"Drop boxの同期フォルダを使用しているため、この操作を行うことはできません。"); return 0;
    case BKS_SYNC_BOXSYNC: KZMessage(L"box syncの同期フォルダを使用しているため、この操作を行うことはできません。"); return 0;
    case BKS_SYNC_BOXDRIVE: KZMessage(L"box driveの同期フォルダを使用しているため、この操作を行うことはできません。"); return 0;
    default: break;
    }
    SwitchToTreeView();
    return 1;
}

// 20504..20507: Ctrl and Shift with the up and down keys.
int ZoomAbmCmd(HWND, ABM_WND *a, int nCmd)
{
    static const int kStep[] = {-10, -1, 10, 1};
    SetAbmZoom(a, a->nZoom + kStep[nCmd - 20504]);
    return 1;
}

// 20666: the bookshelf window duplicates the album once its window has closed.
int DuplicateFromAbmCmd(HWND hwnd, ABM_WND *, int)
{
    PostMessageW(hwnd, WM_CLOSE, 0, 0);
    if (g.hwndMain) PostMessageW(g.hwndMain, WM_COMMAND, 20666, 0);
    return 1;
}

// 20094: the hierarchy tools close while the program settings change.
int ProgramSettingsCmd(HWND hwnd, ABM_WND *, int)
{
    PostMessageW(HWND_BROADCAST, g.msgZedirEndApp, 0, 0);
    SettingCmdProc(hwnd);
    if (g.set.kptool) ExecKpTool();
    return 1;
}

int SetSpineFrameCmd(HWND, ABM_WND *a, int)
{
    if (!ValidFrame(a, a->nFocus)) return 0;
    a->nShelfThumbFrame = a->nFocus;
    a->bSpineRedraw = 1;
    if (g.hwndMain) InvalidateRect(g.hwndMain, nullptr, FALSE);
    return 1;
}

int SetCoverFrameCmd(HWND hwnd, ABM_WND *a, int)
{
    if (!ValidFrame(a, a->nFocus)) return 0;
    a->nCoverFrame = a->nFocus;
    FreeCoverCache(a);
    InvalidateRect(hwnd, nullptr, FALSE);
    return 1;
}

// 20025, 20029, 20503: the insertion knows that its files come from the clipboard.
int PasteCmd(HWND hwnd, ABM_WND *a, int nCmd)
{
    g_bPasteFromClipboard = 1;
    int ok = PasteFromClipboardCmdProc(hwnd, a, a->nFocus, nCmd);
    g_bPasteFromClipboard = 0;
    return ok;
}

int AddDrawingLinkCmd(HWND hwnd, ABM_WND *a, int)
{
    if (ValidFrame(a, a->nSelect)) a->nFocus = a->nSelect;
    g_bDrawingLink = 1;
    SetLinkDraAddCmdProc(hwnd, a, a->nFocus);
    g_bDrawingLink = 0;
    return 1;
}

// 20108: an empty frame before the selected frame, or where the album puts it.
int InsertFrameCmd(HWND hwnd, ABM_WND *a, int)
{
    int at = -1;
    if (ValidFrame(a, a->nSelect)) at = a->nFocus = a->nSelect;
    if (!InsertEmptyFrame(hwnd, a, at)) return 0;
    if (!a->FixThumb) SetFrameOrderCmdProc(a, 1);
    a->nFocus = a->nPageAtom;
    SetFramePositions(a);
    InvalidateRect(hwnd, nullptr, FALSE);
    return 1;
}

// 20130: the memos of every selected frame, after one question.
int DeleteSelectionMemosCmd(HWND hwnd, ABM_WND *a, int)
{
    std::vector<int> frames = SelectedFrames(a);
    bool any = false;
    for (int k : frames)
        if (CheckFrameMemo(hwnd, a, k)) {
            any = true;
            break;
        }
    if (!any || !ConfirmOperationDN3(hwnd, L"画像に付属している文章を削除します。", nullptr, 0)) return 0;
    for (int k : frames) {
        a->nSelect = k;
        DeleteFrameMemoCmdProc(hwnd, a, k);
    }
    return 1;
}

// 20065 hides the focus frame's memo rectangle (kept in complemented form), 20066 shows it.
int MemoRectCmd(HWND hwnd, ABM_WND *a, int nCmd)
{
    if (!ValidFrame(a, a->nFocus)) return 0;
    ABM_FRAME &f = a->lpFrame[a->nFocus];
    SRECT &r = f.rcMemo;
    AbmAnimationPause pause;
    if (nCmd == 20065) {
        if (r.right >= r.left && r.bottom >= r.top) InvertSrect(&r);
    } else {
        auto outside = [](const SRECT &m) { return m.left > 1000 || m.top > 1000 || m.right < 0 || m.bottom < 0; };
        if (r.left == 0 && r.top == 0 && r.right == 0 && r.bottom == 0) {
            PlaceFrameMemoRect(&f);
        } else if (outside(r)) {
            InvertSrect(&r);
            if (outside(r)) PlaceFrameMemoRect(&f);
        }
    }
    InvalidateRect(hwnd, nullptr, FALSE);
    return 1;
}

// 20555..20558: the focus frame one per mille further (with the mirrored layout the horizontal
// moves swap). Where the page area times the zoom passes 100000, a whole quotient 100000 / size
// is 0 and would leave the frame in place: the step stays 1 there too.
int NudgeFrameCmd(HWND hwnd, ABM_WND *a, int nCmd)
{
    if (!ValidFrame(a, a->nFocus)) return 0;
    const bool horizontal = nCmd == 20555 || nCmd == 20556;
    const int step = 1;
    int sign = (nCmd == 20555 || nCmd == 20557) ? 1 : -1;
    if (horizontal && a->PgngOrdr == 1) sign = -sign;
    SRECT &r = a->lpFrame[a->nFocus].rcFrame;
    AbmAnimationPause pause;
    if (horizontal) {
        r.left = int16_t(r.left + sign * step);
        r.right = int16_t(r.right + sign * step);
    } else {
        r.top = int16_t(r.top + sign * step);
        r.bottom = int16_t(r.bottom + sign * step);
    }
    SetFramePositions(a);
    InvalidateRect(hwnd, nullptr, FALSE);
    return 1;
}

// 20590 grows the focus frame by one per mille on every side, 20591 shrinks it.
int GrowFrameCmd(HWND hwnd, ABM_WND *a, int nCmd)
{
    if (!ValidFrame(a, a->nFocus)) return 0;
    int d = nCmd == 20590 ? 1 : -1;
    SRECT &r = a->lpFrame[a->nFocus].rcFrame;
    {
        AbmAnimationPause pause;
        r.left = int16_t(r.left - d);
        r.top = int16_t(r.top - d);
        r.right = int16_t(r.right + d);
        r.bottom = int16_t(r.bottom + d);
    }
    ABM_VIEW *v = GetAbmView(a);
    int slot = a->nFocus - a->nPageAtom;
    if (v && slot >= 0 && slot < ABM_SPREAD_MAX_FRAMES) FreePtr(&v->load[slot].pDisplay);
    SetFramePositions(a);
    InvalidateRect(hwnd, nullptr, FALSE);
    return 1;
}

// 20802, 20803: the selected frame's picture turns by a quarter; nothing without a selection.
int RotateSelectedFrameCmd(HWND hwnd, ABM_WND *a, int nCmd)
{
    if (!TakeSelectedFrame(a)) return 0;
    {
        AbmAnimationPause pause;
        ABM_FRAME &f = a->lpFrame[a->nFocus];
        f.nRotation = uint16_t((f.nRotation + (nCmd == 20802 ? 90 : 270)) % 360);
    }
    RebuildThumbs(a, a->nFocus);
    InvalidateRect(hwnd, nullptr, FALSE);
    return 1;
}

// 20804: the rotation of the selected frame, or of every frame, back to 0. Chosen on the command
// sheet's album page it is the album's: every frame, whatever is selected.
int ResetRotationCmd(HWND hwnd, ABM_WND *a, int)
{
    if (a->nAbmKind > 0) return 0;
    int index = GetAbmIndex(a);
    if (!BoxAlbumIn(hwnd, index)) return 0;
    const bool all = !ValidFrame(a, a->nSelect) || GetAbmCommandSheetTarget() == SHEET_ABM;
    if (all) {
        for (int n = 0; a->lpFrame && n < a->nNum; ++n) {
            {
                AbmAnimationPause pause;
                a->lpFrame[n].nRotation = 0;
            }
            RebuildThumbs(a, n);
        }
    } else {
        a->nFocus = a->nSelect;
        {
            AbmAnimationPause pause;
            a->lpFrame[a->nFocus].nRotation = 0;
        }
        RebuildThumbs(a, a->nFocus);
    }
    if (!BoxAlbumOut(hwnd, index)) return 0;
    FreeCoverCache(a);
    InvalidateRect(hwnd, nullptr, FALSE);
    return 1;
}

// The eight sort commands: ascending and descending of name, size, file time, shooting time.
int SortCmd(HWND hwnd, ABM_WND *a, int nCmd)
{
    if (!ConfirmOperationDN3(hwnd, L"この操作を実行すると、画像の順序が変更されるのでアルバム上の画像の位置が変わります。", nullptr, 0) ||
        !ShowQuestionDN3(hwnd, L"本当に実行してよろしいですか?", nullptr, 0))
        return 0;
    return SortFramesCmdProc(hwnd, a, nCmd);
}

// 20463..20467 every picture, 20542..20546 the selection: rotated or mirrored in turn.
int RotateManyCmd(HWND hwnd, ABM_WND *a, int nCmd)
{
    if (!ConfirmOperation3(hwnd, L"この操作によって編集された画像は、元に戻せません。", nullptr, 0)) return 0;
    bool selection = a->nSelFrame > 0;
    std::vector<int> frames;
    if (selection) frames = SelectedFrames(a);
    int count = selection ? int(frames.size()) : a->nNum;
    StopAlbumThread(a);
    StartProgress(nullptr, count, 1);
    for (int k = 0; k < count && !IsProgressAborted(); ++k) {
        RotateFrameImageCmdProc(hwnd, a, selection ? frames[size_t(k)] : k, nCmd);  // saved without asking
        StepProgress(k + 1);
    }
    if (nCmd <= 20467) FreeCoverCache(a);
    // The kinds and sizes kept for the run were those of the pictures before they turned.
    FlushMFbuf();
    InvalidateRect(hwnd, nullptr, FALSE);
    EndProgress();
    return 1;
}

// 20603 pictures, 20607 picture information.
int PrintImagesCmd(HWND hwnd, ABM_WND *a, int nCmd)
{
    if (a->nSelFrame <= 0) TakeSelectedFrame(a);
    return PrintFrameImagesCmdProc(hwnd, a, nCmd == 20607);
}

// 20074, 20537: every frame emptied after the question that names the album, a protected
// album's too (the bookshelf asks the same).
int ClearAlbumCmd(HWND hwnd, ABM_WND *a, int)
{
    wchar_t text[512];
    _snwprintf(text, 511, L"アルバム「%ls」の内容を全て削除します。", a->szName);
    text[511] = 0;
    if (!ConfirmOperationDN3(hwnd, text, nullptr, 0)) return 0;
    return ClearAlbumCmdProc(hwnd, a, 1) != 0;
}
