// The album list's preview "TAVR_ABMLISTPREVIEW_WND": the focused frame's whole picture over its text.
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

// The focused frame's whole picture over its text, scrolled by the preview's position.
void DrawAbmListPreview(HDC mem, ABM_WND *a, HWND hwnd, const RECT &rc)
{
    FillRect(mem, &rc, GetSysColorBrush(COLOR_BTNFACE));
    if (a->nFocus < 0 || a->nFocus >= a->nNum) return;
    ABM_VIEW *v = a->lpView;
    int k = a->nFocus;
    wchar_t path[MAX_PATH];
    // The picture gets the upper 40 percent of the preview: 200 of 500 pixels. Without a picture
    // fittedH stays 0 and the text moves up to the top.
    int picH = rc.bottom * 4 / 10, fittedH = 0;
    void *dib = GetFrameFilePath(a, k, path) ? DibFromFrameFile(path, nullptr, nullptr) : nullptr;
    // The turned picture takes the place of dib, so the size read below and the final FreePtr both
    // concern the turned one.
    if (dib && a->lpFrame[k].nRotation)
        dib = TurnFramePicture(dib, a->lpFrame[k].nRotation, SIZE{0, 0}, GetPictureFileTransparentColor(path));
    if (dib) {
        const auto *bih = static_cast<const BITMAPINFOHEADER *>(dib);
        // A DIB stored top-down has a negative biHeight, so its sign is dropped before fitting.
        SIZE s = FitPictureSize(SIZE{bih->biWidth, bih->biHeight < 0 ? -bih->biHeight : bih->biHeight},
                                SIZE{rc.right - 2, picH});
        // Centres the picture in its box, then shifts it up by the scroll position. A fitted 300
        // by 150 picture in a box 400 wide and 200 high goes to x = 50 and y = 25 at scroll 0, and
        // to y = -15 at scroll 40.
        DrawDib(mem, dib, (rc.right - s.cx) / 2, (picH - s.cy) / 2 - v->nPreviewScroll, s.cx, s.cy);
        fittedH = s.cy;
        FreePtr(&dib);
    }
    // Either text is a block owned by this function and freed at its end; a null one simply counts
    // as no lines.
    void *text = v->bListPhotoInfo ? MakeFrameInfoText(a, k) : FrameMemoText(a, k);
    HFONT font = MinchoFont(15, 500);
    HGDIOBJ of = SelectObject(mem, font);
    SetBkMode(mem, TRANSPARENT);
    // Lengths are given for 96 dpi and scaled: at 144 dpi step is 30 and fontH is 22.
    int step = 20 * Dpi() / 96, fontH = 15 * Dpi() / 96;
    int lines = text ? DrawTextLines(mem, static_cast<wchar_t *>(text), rc.right * 9 / 10, 5,
                                     fittedH - v->nPreviewScroll + step, step, 256)
                     : 0;
    // The pane scrolls over the picture and all its lines.
    int content = fittedH + (fontH + 5) * lines + fontH;
    // The range can be worked out only after drawing, because the number of lines depends on how
    // the text wraps. At 96 dpi a picture 150 high with 20 lines makes 150 + 20 * 20 + 15 = 565,
    // so a preview 500 high scrolls by 65.
    v->nPreviewRange = content > rc.bottom ? content - rc.bottom : 0;
    if (v->nPreviewScroll > v->nPreviewRange) v->nPreviewScroll = v->nPreviewRange;
    // The window is created without WS_VSCROLL, so this call governs the bar: a range of 0 to 0
    // hides it and a larger one shows it.
    SetScrollRange(hwnd, SB_VERT, 0, v->nPreviewRange, FALSE);
    SetScrollPos(hwnd, SB_VERT, v->nPreviewScroll, TRUE);
    // The font must leave the device context before it is deleted, as GDI does not delete a
    // selected one.
    SelectObject(mem, of);
    DeleteObject(font);
    FreePtr(&text);
}

LRESULT AbmListPreviewMsgPaint(HWND hwnd, UINT, WPARAM, LPARAM)
{
    ABM_WND *a = AlbumOfChild(hwnd);
    PAINTSTRUCT ps;
    // BeginPaint runs even without an album, since it validates the window; otherwise WM_PAINT
    // would keep coming back.
    HDC dc = BeginPaint(hwnd, &ps);
    RECT rc;
    GetClientRect(hwnd, &rc);
    HDC mem = CreateCompatibleDC(dc);
    // Made from dc and not from mem: a new memory context holds a monochrome bitmap of one pixel,
    // and a bitmap compatible with it would lose the colours.
    HBITMAP bmp = CreateCompatibleBitmap(dc, rc.right, rc.bottom);
    HGDIOBJ old = SelectObject(mem, bmp);
    FillRect(mem, &rc, GetSysColorBrush(COLOR_BTNFACE));
    if (a) DrawAbmListPreview(mem, a, hwnd, rc);
    BitBlt(dc, 0, 0, rc.right, rc.bottom, mem, 0, 0, SRCCOPY);
    SelectObject(mem, old);
    DeleteObject(bmp);
    DeleteDC(mem);
    EndPaint(hwnd, &ps);
    return 0;
}

LRESULT AbmListPreviewMsgVscroll(HWND hwnd, UINT, WPARAM wp, LPARAM)
{
    ABM_WND *a = AlbumOfChild(hwnd);
    if (a) {
        Scroll(hwnd, &a->lpView->nPreviewScroll, a->lpView->nPreviewRange, LOWORD(wp), HIWORD(wp));
        // No erase is asked for, because the paint handler copies a full picture over the client
        // area. UpdateWindow then paints at once, so the view keeps up with a dragged scroll bar.
        InvalidateRect(hwnd, nullptr, FALSE);
        UpdateWindow(hwnd);
    }
    return 0;
}

LRESULT AbmListPreviewMsgLbuttondown(HWND hwnd, UINT, WPARAM, LPARAM)
{
    SetFocus(hwnd);  // the wheel then scrolls the preview
    return 0;
}

LRESULT AbmListPreviewMsgMousewheel(HWND hwnd, UINT, WPARAM wp, LPARAM)
{
    ABM_WND *a = AlbumOfChild(hwnd);
    // The preview has its own wheel remainder and busy flag, so part turns here do not add to
    // those of the pane of cells. Three deltas of 40 make one page.
    if (a) WheelPane(hwnd, &a->lpView->nPreviewWheelAcc, &a->lpView->bPreviewInWheel, short(HIWORD(wp)));
    return 0;
}

LRESULT AbmListPreviewMsgDestroy(HWND hwnd, UINT, WPARAM, LPARAM)
{
    ABM_WND *a = AlbumOfChild(hwnd);
    // UpdateAbmListStatus tests this handle before it invalidates the preview, so it must not
    // outlive the window.
    if (a) a->lpView->hPreview = nullptr;
    return 0;
}

// There is no entry for WM_SIZE: the class styles repaint the whole window on a size change, and
// painting works out the range anew.
const MSG_HANDLER kAbmListPreviewMsgTable[] = {
    {WM_DESTROY, AbmListPreviewMsgDestroy},         {WM_VSCROLL, AbmListPreviewMsgVscroll},
    {WM_PAINT, AbmListPreviewMsgPaint},             {WM_LBUTTONDOWN, AbmListPreviewMsgLbuttondown},
    {WM_MOUSEWHEEL, AbmListPreviewMsgMousewheel},   {0, nullptr},
};

constexpr TABLE_CLASS kAbmListPreviewClass{kAbmListPreviewMsgTable, HeldBack, false, nullptr};

} // namespace

namespace abmlist {

bool CreateAbmListPreview(ABM_WND *a)
{
    if (!RegisterChildClass(kPreviewClass, kAbmListPreviewClass, CS_SAVEBITS | CS_HREDRAW | CS_VREDRAW,
                            (HBRUSH)(COLOR_BTNFACE + 1)))
        return false;
    RECT rc;
    GetClientRect(a->hWnd, &rc);
    // In a client area of 1000 by 620 the preview starts at x = 596, where the pane of cells ends,
    // and is 396 wide and 600 high.
    a->lpView->hPreview = CreateWindowExW(WS_EX_CLIENTEDGE | WS_EX_ACCEPTFILES, kPreviewClass, L"",
                                          WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, rc.right - rc.right * 4 / 10 - 4, 0,
                                          rc.right * 4 / 10 - 4, rc.bottom - 20, a->hWnd, nullptr, g.hInst, nullptr);
    return a->lpView->hPreview != nullptr;
}

}  // namespace abmlist
