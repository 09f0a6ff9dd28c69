// The album list's status bar "TAVR_STBAR_WND": the focused frame's file, size and bytes.
#include "main/design/design_packs.h"
#include "main/shelfwindow/shelf_skin.h"
#include "main/startup/message_boxes.h"
#include "main/albumwindow/album_edit.h"
#include "main/albumwindow/album_search_view.h"
#include "main/albumwindow/album_media.h"
#include "main/albumwindow/album_drop.h"
#include "main/albumwindow/album_frame_drag.h"
#include "main/startup/window_kinds.h"
#include "main/albumcommands/frame_ops.h"
#include "main/albumcommands/abm_commands.h"
#include "main/albumwindow/album_list.h"
#include "main/albumwindow/album_edit.h"
#include "main/albumwindow/album_window.h"
#include "main/albumwindow/album_view.h"
#include "main/albumwindow/album_open.h"
#include "main/albumwindow/album_pictures.h"
#include "main/albumwindow/album_frame_extras.h"
#include "main/albumwindow/album_info_checks.h"
#include "main/albumwindow/album_thumbs.h"
#include "main/albumwindow/album_wnd_class.h"
#include "main/storage/abm_wnd.h"
#include "main/storage/abm_paths.h"
#include "main/storage/album_profile_ops.h"
#include "main/storage/netprof_album_marks.h"
#include "main/storage/frame_selection.h"
#include "main/startup/globals.h"
#include "main/startup/table_class.h"
#include "main/shelfwindow/shelf_paint.h"
#include "platform/Corvell/pictures.h"
#include "main/startup/shared_commands.h"
#include "main/shelfwindow/shelf_guards.h"
#include "main/startup/profile_writers.h"
#include "main/startup/ui_hooks.h"
#include "main/menus/menu_sheet.h"
#include "main/viewer/image_windows.h"
#include <cstdio>
#include <algorithm>
#include "main/albumwindow/album_list_parts.h"
#include <cstdio>
#include <algorithm>

using namespace abmlist;
namespace {

// The status line on the button face, framed sunken by one pixel.
LRESULT AbmListStBarMsgPaint(HWND hwnd, UINT, WPARAM, LPARAM)
{
    ABM_WND *a = AlbumOfChild(hwnd);
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    RECT rc;
    GetClientRect(hwnd, &rc);
    // One pixel on each side is kept for the frame. When nothing is left inside, the bitmap is
    // skipped and only the edges are drawn.
    const int w = rc.right - 2, h = rc.bottom - 2;
    if (w > 0 && h > 0) {
        HDC mem = CreateCompatibleDC(dc);
        HBITMAP bmp = CreateCompatibleBitmap(dc, w, h);
        HGDIOBJ old = SelectObject(mem, bmp);
        RECT in = {0, 0, w, h};
        FillRect(mem, &in, GetSysColorBrush(COLOR_BTNFACE));
        if (a && a->lpView->szStatus[0]) {
            HGDIOBJ of = SelectObject(mem, a->lpView->hStatusFont);
            SIZE eight, t;
            const wchar_t *text = a->lpView->szStatus;
            // The text is indented by the width of one "8", measured after the status font is
            // selected so that the indent follows that font.
            GetTextExtentPoint32W(mem, L"8", 1, &eight);
            GetTextExtentPoint32W(mem, text, int(wcslen(text)), &t);
            SetBkMode(mem, TRANSPARENT);
            SetTextColor(mem, RGB(0, 0, 0));
            // The 2 stands for the two frame rows, as the bitmap is that much lower than the
            // window. With a client height of 14 and text 10 high, y is (14 - 10 - 2) / 2 = 1.
            TextOutW(mem, eight.cx, (rc.bottom - t.cy - 2) / 2, text, int(wcslen(text)));
            SelectObject(mem, of);
        }
        // Copied to (1, 1), so the text area never covers the frame.
        BitBlt(dc, 1, 1, w, h, mem, 0, 0, SRCCOPY);
        SelectObject(mem, old);
        DeleteObject(bmp);
        DeleteDC(mem);
    }
    auto line = [&](int l, int t, int r, int b, int colour) {
        RECT e = {l, t, r, b};
        FillRect(dc, &e, GetSysColorBrush(colour));
    };
    // Shadow at the top and left with highlight at the right and bottom gives the sunken look. The
    // highlight comes later and so wins the corners where the lines meet.
    line(0, 0, rc.right, 1, COLOR_BTNSHADOW);
    line(0, 0, 1, rc.bottom, COLOR_BTNSHADOW);
    line(rc.right - 1, 0, rc.right, rc.bottom, COLOR_BTNHIGHLIGHT);
    line(0, rc.bottom - 1, rc.right, rc.bottom, COLOR_BTNHIGHLIGHT);
    EndPaint(hwnd, &ps);
    return 0;
}

LRESULT AbmListStBarMsgDestroy(HWND hwnd, UINT, WPARAM, LPARAM)
{
    ABM_WND *a = AlbumOfChild(hwnd);
    if (a) {
        a->lpView->hStatus = nullptr;
        a->lpView->szStatus[0] = 0;
        // The view owns the font made in CreateAbmListStatusBar. Clearing the handle after
        // deletion keeps a later destroy from deleting it twice.
        if (a->lpView->hStatusFont) DeleteObject(a->lpView->hStatusFont);
        a->lpView->hStatusFont = nullptr;
    }
    return 0;
}

const MSG_HANDLER kAbmListStBarMsgTable[] = {
    {WM_PAINT, AbmListStBarMsgPaint}, {WM_DESTROY, AbmListStBarMsgDestroy}, {0, nullptr},
};

// No message filter is needed here, since the table handles no mouse message.
constexpr TABLE_CLASS kAbmListStBarClass{kAbmListStBarMsgTable, nullptr, false, nullptr};

} // namespace

namespace abmlist {

bool CreateAbmListStatusBar(ABM_WND *a)
{
    // The class has no background brush, so erasing draws nothing; the paint handler covers the
    // client area itself, which avoids flicker.
    if (!RegisterChildClass(kStatusClass, kAbmListStBarClass, CS_SAVEBITS | CS_HREDRAW | CS_VREDRAW, nullptr))
        return false;
    RECT rc;
    GetClientRect(a->hWnd, &rc);
    ABM_VIEW *v = a->lpView;
    // The bar takes the lowest 18 of the 20 rows the pane of cells leaves free, and spans 60
    // percent of the width.
    v->hStatus = CreateWindowExW(WS_EX_CLIENTEDGE | WS_EX_ACCEPTFILES, kStatusClass, L"", WS_CHILD | WS_VISIBLE, 0,
                                 rc.bottom - 18, rc.right * 6 / 10, 18, a->hWnd, nullptr, g.hInst, nullptr);
    LOGFONTW lf;
    // A missing font does not count as failure; only the window decides the result.
    if (GetDefFont(&lf, 12)) v->hStatusFont = CreateFontIndirectW(&lf);
    return v->hStatus != nullptr;
}

}  // namespace abmlist

// Rebuilds the stored status line from the focused frame and has both child windows repaint. The
// bar's paint handler only reads szStatus, so a change of focus or of the file shows there after
// this has run.
void UpdateAbmListStatus(ABM_WND *a)
{
    ABM_VIEW *v = GetAbmView(a);
    if (!v) return;
    // Emptied first, so a focus out of range or a missing file leaves a blank bar instead of the
    // previous frame's text.
    v->szStatus[0] = 0;
    wchar_t path[MAX_PATH];
    // The bounds are tested before the index is used, and the path is filled before the file is
    // looked up.
    if (a->nFocus >= 0 && a->nFocus < a->nNum && GetFrameFilePath(a, a->nFocus, path) &&
        GetFileAttributesW(path) != INVALID_FILE_ATTRIBUTES) {
        int w = 0, h = 0;
        if (!GetImageSize(path, &w, &h)) {
            // A key file tells its size only once decoded.
            void *dib = DibFromFrameFile(path, nullptr, nullptr);
            GetDibSize(dib, &w, &h);
            FreePtr(&dib);
        }
        wchar_t size[64];
        // Converts bytes to megabytes. The cast comes before the divisions to keep the fraction:
        // 1572864 bytes give 1.5, not 1.
        GetByteSizeString(double(GetFileLen(path)) / 1024 / 1024, size);
        swprintf(v->szStatus, 260, L"%ls (%d×%d pixels, %ls)", GetFileName(path), w, h, size);
    }
    // The handle is tested because InvalidateRect with a null window would repaint every window on
    // the screen.
    if (v->hStatus) InvalidateRect(v->hStatus, nullptr, TRUE);
    // The preview starts again at the top, as the old offset belonged to the content shown before.
    v->nPreviewScroll = 0;
    if (v->hPreview) InvalidateRect(v->hPreview, nullptr, FALSE);
}
