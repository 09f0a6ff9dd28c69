// Attachment marks and the sound and memo buttons of frame pictures.
#include "main/albumwindow/album_marks.h"
#include "main/albumwindow/album_page_background.h"
#include "main/albumwindow/album_edit.h"
#include "main/albumwindow/album_mouse_loop.h"
#include "main/albumwindow/album_paint.h"
#include "main/albumwindow/album_view.h"
#include "main/albumwindow/album_wnd_class.h"
#include "main/albumcommands/frame_ops.h"
#include "main/composer/pc_state.h"
#include "main/startup/globals.h"
#include "main/entry/media_playback.h"
#include "main/startup/sound_effects.h"
#include "main/startup/shared_commands.h"
#include "main/storage/abm_paths.h"
#include "main/storage/abm_wnd.h"
#include "main/albumcommands/frame_memo_edit.h"
#include "main/storage/frame_memos.h"
#include "main/storage/frame_selection.h"
#include "main/storage/frame_sound.h"
#include "platform/Corvell/media_files.h"
#include "platform/Corvell/picture_ops.h"
#include "platform/Corvell/pictures.h"
#include "platform/Corvell/corvell.h"
#include <shlobj.h>
#include <shellapi.h>
#include <string>

using namespace abm_mouse;

namespace {

// Pure green reads the same in RGB and BGR byte order, so one constant serves both MyBitBlt and
// the COLORREF brush in DrawIconMark.
constexpr LONG kMarkTransparent = 0x00FF00;
constexpr int kMarkOpacity = 75;

const SkinPicture &Sheet()
{
    // Loaded on the first call and kept for the program's life; a load that failed is kept too and
    // not tried again.
    static const SkinPicture sheet = LoadSkinPicture(L"ABMBTN");
    return sheet;
}

// The icon of a movie frame: the file's own, else the media player's.
HICON MovieIcon(const wchar_t *path)
{
    // ExtractAssociatedIconW may write the icon's module path back into its buffer, so it gets a
    // copy rather than the caller's string.
    wchar_t copy[MAX_PATH];
    lstrcpynW(copy, path, MAX_PATH);
    WORD index = 0;
    if (HICON icon = ExtractAssociatedIconW(g.hInst, copy, &index)) return icon;
    for (const wchar_t *exe : {L"Windows Media Player\\wmplayer.exe", L"Windows Media Player\\mplayer2.exe"}) {
        wchar_t dir[MAX_PATH];
        if (FAILED(SHGetFolderPathW(nullptr, CSIDL_PROGRAM_FILES, nullptr, 0, dir))) break;
        std::wstring p = std::wstring(dir) + L"\\" + exe;
        HICON icon = ExtractIconW(g.hInst, p.c_str(), 0);
        // ExtractIconW answers 1 for a file that is no program, library or icon file, and null
        // when it holds no icon; either way the next player is tried. An icon returned from here
        // belongs to the caller.
        if (icon && icon != HICON(1)) return icon;
    }
    return nullptr;
}

bool Zoomed70(const ABM_WND *a) { return a->nZoom >= 70; }

// Frame flags 18 to 20 keep the verification result found when the picture came in or a
// search checked it.
constexpr int kVerifyFlag[3] = {18, 19, 20};

} // namespace

// Layout height (h / 6) and the row step in the sheet (h / 7) differ: a sheet 168 high gives cells
// of 28, marks 22 high and rows 24 apart.
int GetAbmMarkCellWidth() { return Sheet().w / 4; }
int GetAbmMarkCellHeight() { return Sheet().h / 6; }

void DrawAbmMark(HDC hdc, int nMark, int x, int y)
{
    const SkinPicture &s = Sheet();
    int bw = s.w / 4, bh = s.h / 6;
    // The last two tests keep the drawn size, bw - 2 by bh - 6, above zero.
    if (!s.hbm || nMark < 0 || nMark > ABMMARK_WARNING || bw <= 2 || bh <= 6) return;
    // Multiplying before dividing keeps rounding from adding up over the rows. With h = 168, the
    // memo row (2) starts at 48 + 1 = 49 and the warning row (6) at 144 + 2 = 146, where its 22
    // lines end exactly at the sheet's edge.
    int sy = nMark * s.h / 7 + (nMark == ABMMARK_WARNING ? 2 : 1);
    MyBitBlt(hdc, x, y, bw - 2, bh - 6, s.hbm, 1, sy, kMarkOpacity, kMarkTransparent);
}

int GetFrameVerifyResult(const ABM_WND *a, int k)
{
    if (!a || !a->lpFrame || k < 0 || k >= a->nNum) return 0;
    // The first flag set wins, flag 18 giving 1 and flag 20 giving 3. The file is read only when
    // none is set, and what it yields is not stored in the flags.
    for (int j = 0; j < 3; ++j)
        if (GetFrameFlag(&a->lpFrame[k], kVerifyFlag[j])) return j + 1;
    wchar_t path[MAX_PATH];
    if (!GetFrameFilePath(a, k, path)) return 0;
    int v = GetPicProperty(path);
    return v >= 1 && v <= 3 ? v : 0;
}

ABM_FRAME_ATTACHMENTS GetFrameAttachments(const ABM_WND *a, int k)
{
    ABM_FRAME_ATTACHMENTS at{};
    if (!a || !a->lpFrame || k < 0 || k >= a->nNum) return at;
    const ABM_FRAME &f = a->lpFrame[k];
    // Only the flag is tested, not the sound file; TrackFrameButton finds out on the press whether
    // the file is still there.
    at.sound = GetFrameFlag(&f, FRMFLAG_SOUND) && SoundAvailable();
    wchar_t txt[MAX_PATH];
    // A frame that shows its memo gets no mark for it: its file need not be looked for.
    at.memo = !HasFrameMemoRect(a, k) && GetFrameTxtPath(a, k, txt) && (CheckFileExistence(txt) != 0);
    at.drawing = GetFrameFlag(&f, FRMFLAG_DRAWING) && a->XmlView;
    return at;
}

ABM_BUTTON_SLOTS GetFrameButtonSlots(const ABM_FRAME_ATTACHMENTS &at)
{
    ABM_BUTTON_SLOTS s{};
    // Slots are handed out from the right without gaps: sound and memo alone get 1 and 2, and with
    // a drawing they move to 2 and 3. Drawing and hit testing both use this order, so a button
    // lies under its mark.
    int next = 1;
    if (at.drawing) s.drawing = next++;
    if (at.sound) s.sound = next++;
    if (at.memo) s.memo = next++;
    return s;
}

namespace {

// An icon drawn as the marks are: laid on the transparent colour in a bitmap of the mark's
// size, then blended at the marks' opacity.
void DrawIconMark(HDC hdc, HICON icon, int x, int y, int w, int h)
{
    HDC mem = CreateCompatibleDC(hdc);
    // Made from hdc and not from mem: a new memory context holds a monochrome bitmap, and a bitmap
    // compatible with it would lose the icon's colours.
    HBITMAP bm = mem ? CreateCompatibleBitmap(hdc, w, h) : nullptr;
    if (bm) {
        HGDIOBJ old = SelectObject(mem, bm);
        RECT all = {0, 0, w, h};
        HBRUSH key = CreateSolidBrush(COLORREF(kMarkTransparent));
        FillRect(mem, &all, key);
        DeleteObject(key);
        DrawIconEx(mem, 0, 0, icon, w, h, 0, nullptr, DI_NORMAL);
        // The bitmap must leave mem before it is passed on and deleted: it can be selected into
        // only one context at a time, and a selected one cannot be deleted.
        SelectObject(mem, old);
        MyBitBlt(hdc, x, y, w, h, bm, 0, 0, kMarkOpacity, kMarkTransparent);
        DeleteObject(bm);
    }
    if (mem) DeleteDC(mem);
}

} // namespace

void DrawFrameAttachmentMarks(HDC hdc, ABM_WND *a, int k, const RECT &pic)
{
    // A page the print composer lays out shows the pictures without their marks.
    if (!a->DspIco || a->nAbmKind != 0 || GetPcState()) return;
    int bw = GetAbmMarkCellWidth(), bh = GetAbmMarkCellHeight();
    if (bw <= 2 || bh <= 6) return;
    ABM_FRAME_ATTACHMENTS at = GetFrameAttachments(a, k);
    ABM_BUTTON_SLOTS slots = GetFrameButtonSlots(at);
    // The step c equals a mark's width, so marks touch, and y puts their lower edge on pic.bottom.
    // With pic.right = 500 and bw = 30, slot 1 starts at 472 and slot 2 at 444.
    int c = bw - 2, y = pic.bottom - bh + 6;
    if (g.set.ShowVerifyResult) {
        int v = GetFrameVerifyResult(a, k);
        // Result 3 draws nothing. This mark is placed from the left edge and takes no slot.
        if (v == 1 || v == 2) DrawAbmMark(hdc, v == 1 ? ABMMARK_VERIFY1 : ABMMARK_VERIFY2, pic.left + bw - 23, y);
    }
    auto slotX = [&](int j) { return pic.right - c * j; };
    if (slots.drawing) DrawAbmMark(hdc, ABMMARK_DRAWING, slotX(slots.drawing), y);
    if (slots.sound) DrawAbmMark(hdc, ABMMARK_SOUND, slotX(slots.sound), y);
    if (slots.memo) DrawAbmMark(hdc, ABMMARK_MEMO, slotX(slots.memo), y);
    wchar_t path[MAX_PATH];
    if (GetFrameFilePath(a, k, path) && IsMovFile(path)) {
        // The movie icon takes the first slot left of those in use, for example 3 beside a sound
        // and a memo. It is not in ABM_BUTTON_SLOTS because it takes no clicks.
        int j = 1 + (slots.drawing != 0) + (slots.sound != 0) + (slots.memo != 0);
        if (HICON icon = MovieIcon(path)) {
            DrawIconMark(hdc, icon, slotX(j), y, c, bh - 6);
            DestroyIcon(icon);
        }
    }
}

int HitTestFrameButton(ABM_WND *a, POINT pt, int *pnFrame, int *pnButton)
{
    // Set before any test, so that every early return leaves -1 in both.
    if (pnFrame) *pnFrame = -1;
    if (pnButton) *pnButton = -1;
    const ABM_VIEW *v = GetAbmView(a);
    if (!v || v->bFrontCover || v->bBackCover || !Zoomed70(a)) return 0;
    if (!a->DspIco && a->nAbmKind == 0) return 0;
    int part = 0, k = HitTestFrame(a, pt, &part);
    if (k < 0 || part != 1 || !HasFrameImage(a, k)) return 0;
    ABM_FRAME_ATTACHMENTS at = GetFrameAttachments(a, k);
    // An empty memo file is no memo (and goes); a frame showing its memo has no mark for it.
    at.memo = HasFrameMemo(a, k) && !HasFrameMemoRect(a, k);
    if (!at.sound && !at.memo) return 0;
    int bw = GetAbmMarkCellWidth(), bh = GetAbmMarkCellHeight();
    if (bw <= 2 || bh <= 2) return 0;
    RECT pic = GetFrameImageRect(a, k);
    int c = bw - 2;
    // The band is four pixels taller than the drawn mark. No left limit is needed, since a point
    // further left gets a slot number that matches no button.
    if (pt.y < pic.bottom - (bh - 2) || pt.y >= pic.bottom || pt.x >= pic.right) return 0;
    // Slot j is drawn from E - j c up to E - (j - 1) c.
    int slot = (pic.right - pt.x - 1) / c + 1;
    ABM_BUTTON_SLOTS slots = GetFrameButtonSlots(at);
    // Slots found here start at 1, so an attachment that is absent (slot 0) cannot match.
    int button = slot == slots.sound ? 0 : slot == slots.memo ? 2 : -1;
    if (button < 0) return 0;
    if (pnFrame) *pnFrame = k;
    if (pnButton) *pnButton = button;
    return 1;
}

int TrackFrameButton(ABM_WND *a, POINT pt, int *pnFrame, int *pnButton)
{
    if (pnButton) *pnButton = -1;
    if (pnFrame) *pnFrame = -1;
    if (!a || !a->hWnd || (!a->DspIco && a->nAbmKind == 0)) return 0;
    int f = -1, b = -1;
    if (!HitTestFrameButton(a, pt, &f, &b)) return 0;
    HWND hwnd = a->hWnd;
    // Selection and focus change before the file checks below, and stay changed even when the
    // press is then refused with 0.
    if (HasAbmMultiSelection(a)) ClearAbmSelection(a);
    if (a->nFocus != f) {
        a->nFocus = f;
        InvalidateRect(hwnd, nullptr, FALSE);
    }
    if (!HasFrameImage(a, f)) return 0;
    if (b == 0) {
        if (!GetFrameFlag(&a->lpFrame[f], FRMFLAG_SOUND)) return 0;
        PlaySoundEffect(L"pushbtn.wav");
        SetCursor(ProgramCursor(CUR_HAND, IDC_HAND));
        wchar_t wav[MAX_PATH];
        if (!GetFrameWavPath(a, f, wav) || !CheckFileExistence(wav)) {
            // The sound went away behind the album's back: its mark goes too.
            DeleteFrameWav(a, f);
            InvalidateRect(hwnd, nullptr, FALSE);
            return 0;
        }
    } else {
        if (g.bViewer || a->nAbmKind != 0) {
            wchar_t txt[MAX_PATH];
            if (!GetFrameTxtPath(a, f, txt) || !CheckFileExistence(txt)) return 0;
        }
        PlaySoundEffect(L"pushbtn.wav");
        SetCursor(ProgramCursor(CUR_HAND, IDC_HAND));
    }
    // Filled before the mouse loop, so the caller learns the button even if the pointer leaves it.
    if (pnFrame) *pnFrame = f;
    if (pnButton) *pnButton = b;
    POINT p = pt;
    Step s;
    {
        // The block destroys the capture object before the sound plays or the memo editor opens.
        Capture cap(hwnd);
        while ((s = NextMouse(hwnd, &p)) == Step::Move) {
            int f2 = -1, b2 = -1;
            HitTestFrameButton(a, p, &f2, &b2);
            if (f2 != f || b2 != b) return 1;  // left the button: nothing happens
        }
    }
    // After a cancelled press, or once the window is gone, the album record is not touched again.
    if (s != Step::Up || !IsWindow(hwnd)) return 1;
    int f2 = -1, b2 = -1;
    // The loop body tests moves only, so the release point needs its own test.
    HitTestFrameButton(a, p, &f2, &b2);
    if (f2 == f && b2 == b) {
        if (b == 0) {
            wchar_t wav[MAX_PATH];
            if (GetFrameWavPath(a, f, wav)) PlayMediaFile(hwnd, wav);
        } else {
            EditFrameMemo(hwnd, a, f);
        }
    }
    InvalidateRect(hwnd, nullptr, FALSE);
    return 1;
}
