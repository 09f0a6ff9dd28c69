// The left button on the shelf: clicks, selections, moves of albums and BOXes along the shelf
// and the drag of an album out of the window.
#include "main/albumcommands/insert_job.h"
#include "main/shelfwindow/shelf_spine_drag.h"
#include "main/shelfwindow/shelf_guards.h"
#include "main/shelfwindow/shelf_layout.h"
#include "main/shelfwindow/shelf_messages.h"
#include "main/shelfwindow/shelf_paint.h"
#include "main/shelfwindow/shelf_state.h"
#include "main/shelfwindow/shelf_window.h"
#include "main/albumcommands/abm_frame_commands.h"
#include "main/albumwindow/album_open.h"
#include "main/menus/menu_sheet.h"
#include "main/entry/drag_drop.h"
#include "main/startup/globals.h"
#include "main/startup/sound_effects.h"
#include "main/storage/abm_export.h"
#include "main/storage/abm_wnd.h"
#include "main/storage/bookshelf_album_array.h"
#include "main/shelfwindow/box_commands.h"
#include "main/storage/box_profile.h"
#include "main/storage/box_profile_ranges.h"
#include "platform/Corvell/corvell.h"
#include <shellapi.h>
#include <cwchar>
#include <cwctype>
#include <string>
#include <vector>

namespace {

wchar_t s_dragOutFile[MAX_PATH];

bool CharAllowedInName(wchar_t c) { return c >= 32 && !wcschr(L"\\/:*?\"<>|", c); }

int Dist2(POINT a, POINT b) { return (a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y); }

bool InClient(HWND hwnd, POINT p)
{
    RECT rc;
    GetClientRect(hwnd, &rc);
    return p.x >= 0 && p.y >= 0 && p.x < rc.right && p.y < rc.bottom;
}

int DropSlot(POINT p, int r)
{
    int s = GetAlbumDropIndex(p, r);
    if (s < 0) s = 0;
    if (s > g.nAbm - 1) s = g.nAbm - 1;
    return s;
}

bool IsMoveCursor() { return ProgramCursor(CUR_DRAGMOVE) && GetCursor() == ProgramCursor(CUR_DRAGMOVE); }

void SetHandCursor() { SetCursor(ProgramCursor(CUR_HAND, IDC_ARROW)); }

// A whole BOX X dragged to slot s (the press lay on its caption). The albums move first, all
// or none, and only then the BOX entry.
void MoveBoxAlong(HWND hwnd, const wchar_t *path, int X, int r, int s, POINT up)
{
    int Y = 0;
    BOX_POS pos = {};
    if (FindBoxOfAlbum(path, s, &pos)) Y = pos.nBox;
    else HitTestBoxArea(up, &Y);
    int fx = 0, cx = 0, fy = 0, cy = 0;
    GetBoxAbmRange(path, X, &fx, &cx);
    if (cx <= 0) return;
    if (Y) GetBoxAbmRange(path, Y, &fy, &cy);
    bool left = s < r;
    std::vector<int> moves(size_t(cx) * 2);
    for (int k = 0; k < cx; ++k) {
        moves[size_t(k) * 2] = left ? fx + k : fx + cx - 1 - k;
        moves[size_t(k) * 2 + 1] = Y ? (left ? fy + k : fy + cy - 1 - k) : (left ? s + k : s - k);
    }
    MoveBoxWithAlbums(hwnd, path, X, s, reinterpret_cast<const int(*)[2]>(moves.data()), cx);
}

// The drop at the end of a drag that stayed in the window: album r (or its BOX) goes to slot s.
void MoveOnShelf(HWND hwnd, int r, int s, bool pressInBox, int pressBox, POINT up)
{
    // The albums change places: not while a job inserts into one of them.
    if (RefuseWhileInsertJobSteps(hwnd)) return;
    if (!GuardSharedShelf(hwnd)) return;
    if (RefuseWhileLedgerPrints(hwnd)) return;
    if (g.bViewer) return;
    wchar_t path[MAX_PATH];
    GetBoxProfPath(path, MAX_PATH);
    int upBox = 0;
    BOOL upInArea = HitTestBoxArea(up, &upBox);
    int upAlbum = GetAlbumFromShelfPoint(up);
    if (pressInBox && pressBox > 0) {
        MoveBoxAlong(hwnd, path, pressBox, r, s, up);
    } else if (upInArea && upBox > 0) {
        int f = 0, c = 0;
        GetBoxAbmRange(path, upBox, &f, &c);
        if (c > 0) {
            int target = s < r ? f : f + c - 1;
            if (MoveAlbum(r, target)) UpdateBoxProfForMove(path, r, target, FALSE);
        }
    } else if (MoveAlbum(r, s)) {
        UpdateBoxProfForMove(path, r, s, upAlbum >= 0 ? TRUE : FALSE);
    }
    InvalidateBoxCache();
    ClampShelfScrollPos(GetShelfScrollMax());
    InvalidateRect(hwnd, nullptr, FALSE);
}

void DeletePreviousDragOut()
{
    if (!s_dragOutFile[0] || GetFileAttributesW(s_dragOutFile) == INVALID_FILE_ATTRIBUTES) return;
    if (DeleteFileW(s_dragOutFile)) return;
    // A program that took the file may still hold it open; wait a while, not for ever.
    HCURSOR old = SetCursor(LoadCursorW(nullptr, IDC_WAIT));
    for (int i = 0; i < 100 && !DeleteFileW(s_dragOutFile); ++i) Sleep(50);
    SetCursor(old);
}

} // namespace

void MakeAlbumDragOutPath(const wchar_t *dir, const wchar_t *title, wchar_t *out)
{
    std::wstring name;
    for (const wchar_t *p = title ? title : L""; *p; ++p) name += CharAllowedInName(*p) ? *p : L'_';
    size_t b = 0;
    while (b < name.size() && (name[b] == L' ' || name[b] == L'.')) ++b;
    name.erase(0, b);
    while (!name.empty() && (name.back() == L' ' || name.back() == L'.')) name.pop_back();
    if (name.empty()) name = L"album";
    std::wstring folder = dir ? dir : L"";
    if (!folder.empty() && folder.back() != L'\\') folder += L'\\';
    const size_t room = MAX_PATH - 1 - folder.size() - 4;  // ".abm"
    if (folder.size() + 4 + 1 >= MAX_PATH) {
        out[0] = 0;
        return;
    }
    if (name.size() > room) name.resize(room);
    while (!name.empty() && (name.back() == L' ' || name.back() == L'.')) name.pop_back();
    if (name.empty()) name = L"a";
    std::wstring full = folder + name + L".abm";
    wcscpy(out, full.c_str());
}

int DragAlbumOut(HWND src, ABM_WND *abm_w)
{
    if (!abm_w || abm_w->nAbmKind != 0) return 0;
    DeletePreviousDragOut();
    s_dragOutFile[0] = 0;
    wchar_t path[MAX_PATH];
    MakeAlbumDragOutPath(g.szTempDir, abm_w->szName, path);
    if (!path[0]) return 0;
    if (!ExportAlbumToFile(src, path, abm_w, 0, 0, 0)) return 0;
    g_shelf.bOwnDrag = 1;
    wcscpy(s_dragOutFile, path);
    StartFileDrag(src, 1, path);
    return 1;
}

const wchar_t *GetDragOutFile() { return s_dragOutFile; }

void RemoveDragOutFile()
{
    // The program the file was dropped on may still be reading it: tried again every 50 ms,
    // for at most kDragOutWaitMs, since a file held open for ever must not keep the window up.
    if (s_dragOutFile[0] && !DeleteFileW(s_dragOutFile) && CheckFileExistence(s_dragOutFile) == 1) {
        HCURSOR old = SetCursor(LoadCursorW(nullptr, IDC_WAIT));
        for (DWORD start = GetTickCount(); GetTickCount() - start < kDragOutWaitMs;) {
            Sleep(50);
            if (DeleteFileW(s_dragOutFile) || CheckFileExistence(s_dragOutFile) != 1) break;
        }
        SetCursor(old);
    }
    s_dragOutFile[0] = 0;
}

BOOL IsBookendWebAddress(const wchar_t *url)
{
    if (!url) return FALSE;
    size_t skip = 0;
    if (!_wcsnicmp(url, L"http://", 7)) skip = 7;
    else if (!_wcsnicmp(url, L"https://", 8)) skip = 8;
    else return FALSE;
    // A host must follow, and nothing that a shell would take for a second argument or command.
    if (!url[skip] || url[skip] == L'/') return FALSE;
    for (const wchar_t *p = url; *p; ++p)
        if (*p <= 32 || *p == L'"' || *p == L'\\' || *p == 0x7F) return FALSE;
    return TRUE;
}

BOOL GetBookendLink(wchar_t *url, wchar_t *name)
{
    wchar_t u[MAX_PATH] = L"", n[MAX_PATH] = L"";
    GetPrivateProfileStringW(L"common", L"BkeUrl", L"", u, MAX_PATH, g.szBksProf);
    GetPrivateProfileStringW(L"common", L"BkeUrlName", L"", n, MAX_PATH, g.szBksProf);
    if (url) wcscpy(url, u);
    if (name) wcscpy(name, n);
    return u[0] && n[0];
}

int OpenBookendUrl(HWND hwnd)
{
    wchar_t url[MAX_PATH] = L"";
    if (!GetBookendLink(url, nullptr) || !IsBookendWebAddress(url)) return 0;
    PlaySoundEffect(L"pushbtn.wav");
    ShellExecuteW(hwnd, L"open", url, nullptr, nullptr, SW_SHOWNORMAL);
    return 1;
}

// A press on the shelf interior: a click opens the album (or closes its open window), a drag
// moves it or its BOX along the shelf, and leaving the window with it drags it out; a press
// elsewhere moves or sizes the window.
LRESULT BksMsgLButtonDown(HWND hwnd, UINT, WPARAM wp, LPARAM lp)
{
    if (IsMenuSheetOpen()) return 0;
    POINT pt = {short(LOWORD(lp)), short(HIWORD(lp))};
    int code = HitTestBookshelf(pt);
    if (code != SHELF_AREA_INTERIOR) {
        TrackBookshelfFrame(hwnd, pt, code);
        return 0;
    }
    // The click that brought the window forward does nothing more.
    if (g_shelf.dwBksFocusTick && GetTickCount() - g_shelf.dwBksFocusTick <= 99) return 0;
    return PressOnShelf(hwnd, wp, pt);
}

LRESULT PressOnShelf(HWND hwnd, WPARAM wp, POINT pt)
{
    int r = GetAlbumFromShelfPoint(pt), pressBox = 0;
    bool pressInBox = HitTestBoxArea(pt, &pressBox) != 0;
    if (r < 0) {
        ClearAlbumSelection();
        if (g.szBrowser[0] && IsPointOnBookend(pt)) OpenBookendUrl(hwnd);
        return 0;
    }
    bool shift = (wp & MK_SHIFT) != 0, ctrl = (wp & MK_CONTROL) != 0;
    if (IsAlbumMultiSelected() || shift || ctrl) {
        if (shift || ctrl) {
            ExtendAlbumSelection(hwnd, r, shift, ctrl);
        } else {
            ClearAlbumSelection();
            g.bks.nFocusAbm = r;
        }
        RedrawBookshelf(-1, 0, nullptr);
        return 0;
    }
    ABM_WND *a = ShelfAlbum(r);
    if (a->hWnd && !pressInBox) {
        if (!IsDeletedImageAlbum(a)) CheckAbmDataLimit(hwnd, a);
        PostMessageW(a->hWnd, WM_CLOSE, 0, 0);
        return 0;
    }
    if (g.bks.nFocusAbm != r) {
        g.bks.nFocusAbm = r;
        RedrawBookshelf(-1, 1, nullptr);
    }

    SetCapture(hwnd);
    POINT prev = pt, up = pt;
    DWORD soundTick = 0;
    bool dragging = false, leftWindow = false;
    int s = r;
    for (;;) {
        if (GetCapture() != hwnd) break;
        MSG m;
        if (PeekMessageW(&m, nullptr, WM_MOUSEMOVE, WM_XBUTTONDBLCLK, PM_REMOVE)) {
            POINT p = {short(LOWORD(m.lParam)), short(HIWORD(m.lParam))};
            if (m.message == WM_LBUTTONUP) {
                up = p;
                s = DropSlot(p, r);
                if (dragging && !g.bViewer && IsMoveCursor()) PlaySoundEffect(L"drop.wav");
                break;
            }
            if (m.message != WM_MOUSEMOVE) continue;
            s = DropSlot(p, r);
            DWORD now = GetTickCount();
            if (Dist2(p, prev) > 40 * 40 && !g.bViewer && (!soundTick || now - soundTick > 1000)) {
                PlaySoundEffect(L"drag.wav");
                dragging = true;
                soundTick = now;
            }
            prev = p;
            up = p;
            if (!(m.wParam & MK_LBUTTON)) break;
            if (!InClient(hwnd, p)) {
                leftWindow = true;
                break;
            }
        } else if (PeekMessageW(&m, nullptr, WM_PAINT, WM_PAINT, PM_REMOVE)) {
            SendMessageW(m.hwnd, WM_PAINT, 0, 0);
        } else {
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_MOUSE | QS_PAINT);
        }
    }
    if (GetCapture() == hwnd) ReleaseCapture();

    if (leftWindow && !g.bViewer) {
        if (pressInBox) return 0;
        if (!GuardSharedShelf(hwnd)) return 0;
        if ((a = ShelfAlbum(r)) != nullptr) DragAlbumOut(hwnd, a);
        return 0;
    }
    if (s == r) {
        int upBox = 0;
        if (HitTestBoxArea(up, &upBox) && GetAlbumFromShelfPoint(up) >= 0) {
            g_shelf.nHoverBox = upBox;
            RedrawBookshelf(-1, 1, nullptr);
            return 0;
        }
        if (Dist2(up, pt) <= 81) {
            g.bks.nFocusAbm = s;
            PlaySoundEffect(L"pushbtn.wav");
            OpenShelfAlbum(hwnd, s);
            return 0;
        }
    }
    g.bks.nFocusAbm = s;
    if (!IsMoveCursor() || g.bViewer) {
        SetHandCursor();
        return 0;
    }
    MoveOnShelf(hwnd, r, s, pressInBox, pressBox, up);
    SetHandCursor();
    return 0;
}
