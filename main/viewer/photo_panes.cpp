// The photo window's panes: the picture fitted into the image pane, the photo management items
// of the photo-information file in a two-column list, and the reference drawings as thumbnails
// in a strip scrolled sideways. A double click on the picture or a drawing opens it in an image
// window; Esc in the picture or the list closes the photo window.
#include "main/viewer/photo_window.h"
#include "main/albumwindow/album_pictures.h"
#include "main/photoinfo/photo_info_edition.h"
#include "main/shelfwindow/photo_info_rows.h"
#include "main/shelfwindow/shelf_layout.h"
#include "main/startup/app_log.h"
#include "main/startup/globals.h"
#include "main/startup/table_class.h"
#include "main/entry/media_playback.h"
#include "main/startup/media_types.h"
#include "main/startup/message_boxes.h"
#include "main/storage/abm_paths.h"
#include "main/storage/abm_wnd.h"
#include "main/viewer/image_window_open.h"
#include "platform/Corvell/corvell.h"
#include "platform/Corvell/picture_ops.h"
#include "platform/Corvell/pictures.h"
#include "platform/Corvell/image_checks.h"
#include "shared/caldrix/photodb.h"
#include "shared/confined_path/confined_path.h"
#include <commctrl.h>
#include <cwchar>
#include <memory>
#include <string>

namespace {

// Creates the photo window's three child panes, fills them and handles their messages. Each Create
// function stores its pane's handle in the PHOTO_WND, and the handlers search the open photo
// windows for that handle to get back to the record. FillDtlTxtList and LoadPhotoDrawings both
// start from the information file that InfoFile picks, and both need their pane to exist already.
// Each drawing becomes a child window of the strip, with its picture owned by the pDraws array.
// RedrawThumbWnd paints the large picture and the thumbnails alike.
const wchar_t kImgClass[] = L"TAVR_DTLIMG_WND";
const wchar_t kLstClass[] = L"TAVR_DTLLST_WND";
const wchar_t kThumbClass[] = L"TAVR_DTLDTHUMB_WND";
// Thumbnails 202 wide every 220 pixels leave gaps of 18.
constexpr int kThumbPitch = 220, kThumbSide = 202;

// The member pointer says which pane handle to compare, so one search serves all three panes. It
// finds nothing while a pane is still being created, because the handle is stored only afterwards.
PHOTO_WND *FindBy(HWND hwnd, HWND PHOTO_WND::*pane)
{
    for (int i = 0; i < GetPhotoWndCount(); ++i)
        if (GetPhotoWnd(i)->*pane == hwnd) return GetPhotoWnd(i);
    return nullptr;
}

// Writes the index only on a hit, so it means nothing when the result is null.
PHOTO_WND *FindPhotoWndByThumb(HWND hwnd, int *pIndex)
{
    for (int i = 0; i < GetPhotoWndCount(); ++i) {
        PHOTO_WND *p = GetPhotoWnd(i);
        for (int k = 0; k < p->nDrawNum; ++k)
            if (p->pDraws[k].hWnd == hwnd) {
                *pIndex = k;
                return p;
            }
    }
    return nullptr;
}

// The album frame whose file is path (case-sensitive), -1 none.
int FindAbmFrameByPath(const PHOTO_WND *p, const wchar_t *path)
{
    // A negative nAbm means that the photo belongs to no album, and the loop then does not run.
    ABM_WND *a = p->nAbm >= 0 ? ShelfAlbum(p->nAbm) : nullptr;
    for (int k = 0; a && a->lpFrame && k < a->nNum; ++k) {
        wchar_t f[MAX_PATH] = L"";
        if (GetFrameFilePath(a, k, f) && !wcscmp(f, path)) return k;
    }
    return -1;
}

// Takes the window out of the paint queue without drawing. A WM_PAINT handler that returned
// without this would be called again and again.
void Validate(HWND hwnd)
{
    PAINTSTRUCT ps;
    BeginPaint(hwnd, &ps);
    EndPaint(hwnd, &ps);
}

bool Register(const wchar_t *cls, UINT style, const MSG_HANDLER *table)
{
    // A system colour number plus 1 is the Windows convention for a class background brush.
    return RegisterTableClassOnce(cls, style, LoadCursorW(nullptr, IDC_ARROW), HBRUSH(COLOR_BTNFACE + 1),
                                  TABLE_CLASS{table, nullptr, false, nullptr});
}

// Image pane.
LRESULT DtlImgMsgCreate(HWND, UINT, WPARAM, LPARAM)
{
    WriteDebugTrace(L"DtlImgMsgCreate", L"in");
    return 0;
}
LRESULT DtlImgMsgDestroy(HWND, UINT, WPARAM, LPARAM)
{
    WriteDebugTrace(L"DtlImgMsgDestroy", L"in");
    return 0;
}
LRESULT DtlImgMsgLbuttondblclk(HWND hwnd, UINT, WPARAM, LPARAM)
{
    PHOTO_WND *p = FindBy(hwnd, &PHOTO_WND::hDtlImg);
    if (!p) {
        WriteDebugTrace(L"DtlImgMsgLbuttondblclk", L"err");
        return 0;
    }
    if (!IsReserveImageFile(p->szFile)) OpenImageWindow(p->hWnd, p->szFile, p->nAbm, p->nFrame, 0, 0);
    return 0;
}
LRESULT DtlImgMsgKeydown(HWND hwnd, UINT, WPARAM wp, LPARAM)
{
    PHOTO_WND *p = FindBy(hwnd, &PHOTO_WND::hDtlImg);
    if (!p) {
        WriteDebugTrace(L"DtlImgMsgKeydown", L"err");
        return 0;
    }
    if (wp == VK_ESCAPE) {
        WriteDebugTrace(L"DtlImgMsgKeydown", L"VK_ESCAPE");
        // Posted, not sent, so this handler returns before the photo window and this pane are
        // destroyed.
        PostMessageW(p->hWnd, WM_CLOSE, 0, 0);
    }
    return 0;
}
LRESULT DtlImgMsgPaint(HWND hwnd, UINT, WPARAM, LPARAM)
{
    PHOTO_WND *p = FindBy(hwnd, &PHOTO_WND::hDtlImg);
    if (!p) {
        WriteDebugTrace(L"DtlImgMsgPaint", L"err");
        Validate(hwnd);
        return 0;
    }
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    // A null picture is allowed: RedrawThumbWnd logs it and draws nothing.
    RedrawThumbWnd(hwnd, dc, p->pDib);
    EndPaint(hwnd, &ps);
    return 0;
}
constexpr MSG_HANDLER kImgTable[] = {{WM_CREATE, DtlImgMsgCreate},  {WM_LBUTTONDBLCLK, DtlImgMsgLbuttondblclk},
                                     {WM_KEYDOWN, DtlImgMsgKeydown}, {WM_PAINT, DtlImgMsgPaint},
                                     {WM_DESTROY, DtlImgMsgDestroy}, {0, nullptr}};

// The list: Esc closes the photo window, everything goes on to the control.
LRESULT CALLBACK DtlTxtWndProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
{
    // Null once the record has gone, although the list may still receive messages; the missing
    // record is therefore tested before the Esc branch uses p.
    PHOTO_WND *p = FindBy(hwnd, &PHOTO_WND::hDtlTxt);
    // The list is subclassed once it exists, so its creation is seldom seen here.
    if (msg == WM_CREATE) WriteDebugTrace(L"DtlTxtMsgCreate", L"in");
    else if (msg == WM_DESTROY) WriteDebugTrace(L"DtlTxtMsgDestroy", L"in");
    else if (msg == WM_KEYDOWN && !p) {
        WriteDebugTrace(L"DtlTxtMsgKeydown", L"err");
    } else if (msg == WM_KEYDOWN && wp == VK_ESCAPE) {
        WriteDebugTrace(L"DtlTxtMsgKeydown", L"VK_ESCAPE");
        PostMessageW(p->hWnd, WM_CLOSE, 0, 0);
    }
    WNDPROC own = p ? p->pfnTxtProc : reinterpret_cast<WNDPROC>(GetPropW(hwnd, L"OrvDtlTxtProc"));
    // Runs for Esc as well: the close is only posted, and the control still sees the key.
    return own ? CallWindowProcW(own, hwnd, msg, wp, lp) : DefWindowProcW(hwnd, msg, wp, lp);
}

// Strip.
void SetStripScroll(PHOTO_WND *p, int pos, int delta)
{
    p->nScrollPos = pos;
    // Not redrawn here; the SetScrollPos that follows redraws the bar once with both values.
    SetScrollRange(p->hDtlLst, SB_HORZ, 0, p->nScrollMax, FALSE);
    SetScrollPos(p->hDtlLst, SB_HORZ, pos, TRUE);
    ScrollWindowEx(p->hDtlLst, delta, 0, nullptr, nullptr, nullptr, nullptr, SW_INVALIDATE | SW_SCROLLCHILDREN);
}

LRESULT DtlLstMsgHscroll(HWND hwnd, UINT, WPARAM wp, LPARAM)
{
    PHOTO_WND *p = FindBy(hwnd, &PHOTO_WND::hDtlLst);
    if (!p) {
        WriteDebugTrace(L"DtlLstMsgHscroll", L"err");
        return 0;
    }
    const int old = p->nScrollPos, max = p->nScrollMax;
    int pos;
    switch (LOWORD(wp)) {
    case SB_LINELEFT: pos = old < 1 ? 0 : old - 1; break;
    case SB_PAGELEFT: pos = old < 10 ? 0 : old - 10; break;
    case SB_LINERIGHT: pos = max - old < 1 ? max : old + 1; break;
    // Steps are in pixels and stop at the ends: from 90 with a maximum of 95 only 5 are left, so
    // the page step lands on 95.
    case SB_PAGERIGHT: pos = max - old < 10 ? max : old + 10; break;
    case SB_THUMBPOSITION:
    // The dragged position arrives in the high word of wp.
    case SB_THUMBTRACK: pos = HIWORD(wp); break;
    // Other codes, such as SB_ENDSCROLL, leave the position alone.
    default: return 0;
    }
    SetStripScroll(p, pos, old - pos);
    InvalidateRect(hwnd, nullptr, FALSE);
    return 0;
}
constexpr MSG_HANDLER kLstTable[] = {{WM_HSCROLL, DtlLstMsgHscroll}, {WM_PAINT, ButtonFaceMsgPaint}, {0, nullptr}};

// Thumbnails.
LRESULT DtlThumbMsgLbuttondblclk(HWND hwnd, UINT, WPARAM, LPARAM)
{
    int k = -1;
    PHOTO_WND *p = FindPhotoWndByThumb(hwnd, &k);
    if (!p) {
        WriteDebugTrace(L"DtlThumbMsgLbuttondblclk", L"err");
        return 0;
    }
    const PHOTO_DRAWING &d = p->pDraws[k];
    // With -1 the drawing is no frame of the album, so it is opened without one.
    if (d.nFrame != -1) OpenImageWindow(p->hWnd, d.szFile, d.nAbm, d.nFrame, 0, 0);
    else OpenImageWindow(p->hWnd, d.szFile, -1, 0, 0, 0);
    return 0;
}
LRESULT DtlThumbMsgPaint(HWND hwnd, UINT, WPARAM, LPARAM)
{
    int k = -1;
    PHOTO_WND *p = FindPhotoWndByThumb(hwnd, &k);
    if (!p) {
        WriteDebugTraceF(L"DtlThumbMsgPaint", L"err  hWnd:%d g.photo.nNum:%d", int(reinterpret_cast<INT_PTR>(hwnd)),
                         GetPhotoWndCount());
        Validate(hwnd);
        return 0;
    }
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    if (!RedrawThumbWnd(hwnd, dc, p->pDraws[k].pDib)) {
        std::wstring line = L"参考図描画失敗  " + std::wstring(p->pDraws[k].szFile);
        WriteDebugTrace(L"DtlThumbMsgPaint", line.c_str());
    }
    EndPaint(hwnd, &ps);
    return 0;
}
constexpr MSG_HANDLER kThumbTable[] = {{WM_LBUTTONDBLCLK, DtlThumbMsgLbuttondblclk}, {WM_PAINT, DtlThumbMsgPaint}, {0, nullptr}};

// A client rectangle starts at (0, 0), so right and bottom are the size.
SIZE ClientSize(HWND hwnd)
{
    RECT rc;
    GetClientRect(hwnd, &rc);
    return SIZE{rc.right, rc.bottom};
}

// The photo's information file: the delivered layout's own name, else beside the picture.
std::wstring InfoFile(const PHOTO_WND *p, int nAbm, int nFrame)
{
    wchar_t path[MAX_PATH] = L"";
    ABM_WND *a = nAbm >= 0 ? ShelfAlbum(nAbm) : nullptr;
    if (g.bDeliveryLayout && a && GetFrameXmlPath(a, nFrame, path)) return path;
    // Reached also when the delivered name cannot be had. P001.JPG becomes P001.XML in the same
    // folder; an empty result means no usable name, and both callers test for it.
    lstrcpynW(path, p->szFile, MAX_PATH);
    return ChangeFileExtension(path, L"XML") ? path : L"";
}

// The array and its strings are separate global memory blocks. n must be the count that came with
// the array; a null array and null entries are skipped.
void FreeStringArray(GLOBAL_STRING_ARRAY a, int n)
{
    if (!a) return;
    for (int i = 0; i < n; ++i)
        if (a[i]) GlobalFree(a[i]);
    GlobalFree(a);
}

// A row with text in the first column only; the row counter advances for the next line.
void Heading(HWND list, int *row, const wchar_t *text) { AddListViewRow(list, (*row)++, text, nullptr); }
void Tag(HWND list, const wchar_t *xml, int *row, const wchar_t *tag, const wchar_t *label = nullptr)
{
    wchar_t first[261] = L"";
    AddXmlTagRows(list, xml, row, 2, tag, first, 261, label);
}
void Row(HWND list, int *row, const wchar_t *label, const wchar_t *value) { AddListViewRow(list, (*row)++, label, value); }

// Loads one drawing, turns it as its album frame is turned, and appends it with a thumbnail window
// of its own. Every failure frees the picture, leaves nDrawNum unchanged and returns 0.
int CreateDwawingWindow(PHOTO_WND *p, const wchar_t *path)
{
    WriteDebugTrace(L"CreateDwawingWindow", L"in");
    HCURSOR old = SetCursor(LoadCursorW(nullptr, IDC_WAIT));
    PHOTO_DRAWING d = {};
    lstrcpynW(d.szFile, path, MAX_PATH);
    d.pDib = LoadDibFromFile(path, nullptr, nullptr);
    if (!d.pDib) {
        SetCursor(old);
        WriteDebugTrace(L"CreateDwawingWindow", L"Error Dib create");
        return 0;
    }
    // A drawing that is also a frame of the photo's album takes over that frame's rotation.
    d.nFrame = FindAbmFrameByPath(p, path);
    ABM_WND *a = p->nAbm >= 0 ? ShelfAlbum(p->nAbm) : nullptr;
    if (d.nFrame >= 0 && a) {
        // RotateDib gets hundredths of a degree: 90 is passed as 9000, while 360 becomes 0 and
        // skips the turn. If turning fails, the picture is shown unturned.
        const int degrees = a->lpFrame[d.nFrame].nRotation % 360;
        if (degrees)
            if (void *turned = RotateDib(d.pDib, degrees * 100, RGB(255, 255, 255))) {
                FreePtr(&d.pDib);
                d.pDib = turned;
            }
    }
    d.nAbm = p->nAbm;
    SetCursor(old);
    // The array grows before the window is made, so nothing after the window's creation can fail.
    // An array one entry too large does no harm while nDrawNum is unchanged.
    void *grown = ReAllocPtr(p->pDraws, size_t(p->nDrawNum + 1) * sizeof(PHOTO_DRAWING));
    if (!grown) {
        FreePtr(&d.pDib);
        ShowErrorMessage(p->hWnd, 1602);
        return 0;
    }
    p->pDraws = static_cast<PHOTO_DRAWING *>(grown);
    // Child positions are relative to the strip as it is scrolled now: the third thumbnail at
    // scroll position 100 goes to 440 - 100 = 340.
    const int x = kThumbPitch * p->nDrawNum - p->nScrollPos;
    d.hWnd = CreateWindowExW(WS_EX_CLIENTEDGE, kThumbClass, L"", WS_CHILD | WS_VISIBLE, x, 5, kThumbSide, kThumbSide,
                             p->hDtlLst, nullptr, g.hInst, nullptr);
    if (!d.hWnd) {
        // No window to show it in: the drawing is not added.
        FreePtr(&d.pDib);
        WriteDebugTrace(L"CreateDwawingWindow", L"Err CreateWindowEx()");
        return 0;
    }
    // From here the array owns the picture, and FindPhotoWndByThumb can find the new window.
    p->pDraws[p->nDrawNum++] = d;
    const int R = ClientSize(p->hDtlLst).cx, left = kThumbPitch * (p->nDrawNum - 1);
    // Four thumbnails put the last at 660; in a strip 600 wide the maximum is 660 + 200 - 600 =
    // 260. Two thumbnails end at 420, so there is nothing to scroll.
    p->nScrollMax = R < left + 200 ? left + 200 - R : 0;
    SetStripScroll(p, p->nScrollPos, 0);
    WriteDebugTraceF(L"CreateDwawingWindow", L"out  hWnd:%d   hDtlLst.right:%d left:%d",
                     int(reinterpret_cast<INT_PTR>(d.hWnd)), R, left + kThumbPitch);
    return 1;
}

} // namespace

// Returns 1 only when the picture reached dc. After a failure dc is untouched and shows what the
// background erase left.
int RedrawThumbWnd(HWND hwnd, HDC dc, const void *pDib)
{
    const SIZE c = ClientSize(hwnd);
    HDC mem = CreateCompatibleDC(dc);
    // Without a memory context there is no bitmap either, so one test covers both failures.
    HBITMAP bmp = mem ? CreateCompatibleBitmap(dc, c.cx, c.cy) : nullptr;
    if (!bmp) {
        if (mem) DeleteDC(mem);
        WriteDebugTrace(L"RedrawThumbWnd", L"Err CreateCompatibleBitmap()");
        return 0;
    }
    HGDIOBJ old = SelectObject(mem, bmp);
    RECT rc = {0, 0, c.cx, c.cy};
    // The margins left by the fitted picture keep the button face colour.
    FillRect(mem, &rc, GetSysColorBrush(COLOR_BTNFACE));
    int drawn = 0;
    RECT whole = {};
    if (!GetDibRect(pDib, &whole)) {
        WriteDebugTrace(L"RedrawThumbWnd", pDib ? L"Err GetDibRect pDib:T  " : L"Err GetDibRect pDib:NULL  ");
    } else {
        // A copy fitted into the client, stretched without blending into the rectangle fitted
        // around it, centred.
        void *fitted = GetJustifyedDib(pDib, c.cx, c.cy, 1, 1, 0);
        int dw = 0, dh = 0;
        if (fitted && GetDibSize(fitted, &dw, &dh) && dw > 0 && dh > 0) {
            RECT r = {0, 0, dw, dh};
            GetJustifyedRect(&r, c.cx, c.cy, 1);
            const int rw = r.right - r.left, rh = r.bottom - r.top;
            SetStretchBltMode(mem, COLORONCOLOR);
            // Centred: a picture 150 wide in a client area of 200 starts at x 25.
            StretchDibBlt(mem, (c.cx - rw) / 2, (c.cy - rh) / 2, rw, rh, fitted, 0, 0, dw, dh);
            FreePtr(&fitted);
            BitBlt(dc, 0, 0, c.cx, c.cy, mem, 0, 0, SRCCOPY);
            drawn = 1;
        } else {
            FreePtr(&fitted);
            wchar_t line[96];
            swprintf(line, 96, L"Err GetJustifyedDib() pDib:T  (w,h)=(%d,%d)", int(whole.right), int(whole.bottom));
            WriteDebugTrace(L"RedrawThumbWnd", line);
        }
    }
    // The bitmap has to be deselected before it can be deleted.
    SelectObject(mem, old);
    DeleteObject(bmp);
    DeleteDC(mem);
    return drawn;
}

int CreateDtlImgWindow(PHOTO_WND *p)
{
    WriteDebugTrace(L"CreateDtlImgWindow", L"in");
    // Without CS_DBLCLKS the pane would never receive the double click that opens the picture.
    if (!Register(kImgClass, CS_SAVEBITS | CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW, kImgTable)) return 0;
    const SIZE c = ClientSize(p->hWnd);
    // The top left quarter of the photo window: 500 x 350 in a client area of 1000 x 700.
    p->hDtlImg = CreateWindowExW(WS_EX_CLIENTEDGE, kImgClass, L"", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, c.cx / 2,
                                 c.cy / 2, p->hWnd, nullptr, g.hInst, nullptr);
    WriteDebugTrace(L"CreateDtlImgWindow", L"out");
    return p->hDtlImg ? 1 : 0;
}

int CreateDtlTxtWindow(PHOTO_WND *p)
{
    WriteDebugTrace(L"CreateDtlTxtWindow", L"in");
    INITCOMMONCONTROLSEX icc = {sizeof icc, ICC_LISTVIEW_CLASSES};
    // The list view class must be registered before the list can be created.
    InitCommonControlsEx(&icc);
    const SIZE c = ClientSize(p->hWnd);
    // Leaves a gap of 4 pixels beside the middle: in a width of 1000 the list is 496 wide and runs
    // from 504 to 1000.
    const int L = c.cx / 2 - 4;
    HWND list = CreateWindowExW(WS_EX_CLIENTEDGE, WC_LISTVIEWW, L"", WS_CHILD | WS_VISIBLE | LVS_REPORT, c.cx / 2 + 4, 0, L,
                                c.cy / 2, p->hWnd, nullptr, g.hInst, nullptr);
    if (!list) return 0;
    p->hDtlTxt = list;
    // Returns the control's own procedure, which DtlTxtWndProc needs for passing messages on.
    p->pfnTxtProc = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(list, GWLP_WNDPROC, LONG_PTR(DtlTxtWndProc)));
    // While the photo window is going the record may be gone: the control's own procedure stays at hand.
    SetPropW(list, L"OrvDtlTxtProc", reinterpret_cast<HANDLE>(p->pfnTxtProc));
    LVCOLUMNW col = {};
    col.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT;
    col.fmt = LVCFMT_LEFT;
    col.pszText = const_cast<wchar_t *>(L"写真管理項目");
    // Together the two columns stay 5 pixels below L: for 496 they are 243 and 248.
    col.cx = L / 2 - 5;
    SendMessageW(list, LVM_INSERTCOLUMNW, 0, LPARAM(&col));
    col.pszText = const_cast<wchar_t *>(L"");
    col.cx = L / 2;
    SendMessageW(list, LVM_INSERTCOLUMNW, 1, LPARAM(&col));
    WriteDebugTrace(L"CreateDtlTxtWindow", L"out");
    return 1;
}

int CreateDtlLstWindow(PHOTO_WND *p)
{
    WriteDebugTrace(L"CreateDtlLstWindow", L"in");
    if (!Register(kLstClass, CS_SAVEBITS | CS_HREDRAW | CS_VREDRAW, kLstTable)) return 0;
    const SIZE c = ClientSize(p->hWnd);
    // The lower half below a gap of 2 pixels: with a height of 700 it starts at 352 and is 348
    // high.
    p->hDtlLst = CreateWindowExW(WS_EX_CLIENTEDGE, kLstClass, L"", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_HSCROLL, 0,
                                 c.cy / 2 + 2, c.cx, c.cy / 2 - 2, p->hWnd, nullptr, g.hInst, nullptr);
    if (!p->hDtlLst) return 0;
    // The strip starts empty; each CreateDwawingWindow call recomputes the scroll range.
    p->nScrollPos = p->nScrollMax = 0;
    SetScrollRange(p->hDtlLst, SB_HORZ, 0, 0, FALSE);
    SetScrollPos(p->hDtlLst, SB_HORZ, 0, TRUE);
    WriteDebugTrace(L"CreateDtlLstWindow", L"out");
    return 1;
}

int FillDtlTxtList(PHOTO_WND *p, int nAbm, int nFrame)
{
    HWND list = p->hDtlTxt;
    const std::wstring xml = InfoFile(p, nAbm, nFrame);
    auto inf = std::make_unique<PHOTO_INF>();
    // All tests come before the first row, so a result of 0 means the list was not touched. The
    // contents of inf are not used below; the call decides whether the file can be read.
    if (!list || xml.empty() || !KXPhotoInfGet(xml.c_str(), inf.get())) return 0;
    const wchar_t *x = xml.c_str();
    int row = 0;
    Heading(list, &row, L"写真ファイル情報");
    Tag(list, x, &row, L"写真ファイル名");
    Heading(list, &row, L"撮影工種区分");
    for (const wchar_t *t : {L"写真-大分類", L"写真区分", L"工種", L"種別", L"細別", L"写真タイトル", L"工種区分予備"})
        Tag(list, x, &row, t);
    // The linked drawings that have an information file of their own, beside the photo.
    std::wstring folder = p->szFile;
    // Keeps the final backslash. A name without a backslash gives npos, and npos + 1 is 0, so the
    // folder becomes empty.
    folder.resize(folder.find_last_of(L'\\') + 1);
    auto links = std::make_unique<TAG_VALUE_LIST>();
    const int n = KXPLinkSListGet(x, links.get());
    // No link beyond the first 256 is read, whatever count comes back.
    for (int i = 0; i < n && i < 256; ++i) {
        wchar_t own[MAX_PATH];
        // Only the file name of the link is used, so the information file is looked for in the
        // photo's own folder.
        lstrcpynW(own, (folder + GetFileName(links->szValue[i])).c_str(), MAX_PATH);
        if (!ChangeFileExtension(own, L"XML") || CheckFileExistence(own) != 1) continue;
        Heading(list, &row, L"付加情報");
        wchar_t name[261] = L"";
        // If the linked file yields no name row, the name in the link is shown instead.
        if (!AddXmlTagRows(list, own, &row, 2, L"参考図ファイル名", name, 261, nullptr))
            Row(list, &row, L"　　参考図ファイル名", GetFileName(links->szValue[i]));
        Tag(list, own, &row, L"参考図タイトル");
        Tag(list, own, &row, L"付加情報予備");
    }
    GLOBAL_STRING_ARRAY names = nullptr, titles = nullptr, reserves = nullptr;
    // The three arrays run in parallel: index i in each belongs to the same block. Missing or
    // empty texts get no row, but the heading is still added.
    const int m = KXSanKouFileInfoGet(x, &names, &titles, &reserves);
    for (int i = 0; i < m; ++i) {
        Heading(list, &row, L"付加情報");
        if (names && names[i] && names[i][0]) Row(list, &row, L"　　参考図ファイル名", GetFileName(names[i]));
        if (titles && titles[i] && titles[i][0]) Row(list, &row, L"　　参考図タイトル", titles[i]);
        if (reserves && reserves[i] && reserves[i][0]) Row(list, &row, L"　　付加情報予備", reserves[i]);
    }
    // Freed with the same count m that filled them.
    for (GLOBAL_STRING_ARRAY a : {names, titles, reserves}) FreeStringArray(a, m);
    Heading(list, &row, L"撮影情報");
    Tag(list, x, &row, L"撮影箇所");
    Tag(list, x, &row, L"撮影年月日");
    const int plan = g.bks.nPlanFlag;
    // Plan 8 has its own set and order of rows; every other value takes the second branch.
    if (plan == 8) {
        Tag(list, x, &row, L"撮影情報予備");
        Heading(list, &row, L"施工管理値情報");
        Tag(list, x, &row, L"施工管理値");
        Tag(list, x, &row, L"施工管理値予備");
        Heading(list, &row, L"状況説明");
        Tag(list, x, &row, L"状況説明予備");
        Heading(list, &row, L"その他");
    } else {
        Heading(list, &row, L"その他");
        Tag(list, x, &row, L"代表写真");
        Tag(list, x, &row, L"提出頻度写真");
        Tag(list, x, &row, L"施工管理値");
    }
    const int edition = GetPhotoInfoEdition(plan);
    // The tag looked up is the same in every edition; only the label shown changes, for editions 8
    // and 11.
    Tag(list, x, &row, L"請負者説明文", edition == 8 || edition == 11 ? L"受注者説明文" : L"請負者説明文");
    if (plan == 8) Tag(list, x, &row, L"写真情報予備");
    return 1;
}

// Adds thumbnails from two sources in the information file: first the linked names, then the names
// in the reference drawing blocks. It appends to what the strip already holds.
void LoadPhotoDrawings(PHOTO_WND *p)
{
    if (!p->hDtlLst) return;
    const std::wstring xml = InfoFile(p, p->nAbm, p->nFrame);
    if (xml.empty() || CheckFileExistence(xml.c_str()) != 1) return;
    auto links = std::make_unique<TAG_VALUE_LIST>();
    const int n = KXPLinkSListGet(xml.c_str(), links.get());
    GLOBAL_STRING_ARRAY names = nullptr;
    const int m = KXSanKouFileInfoGet(xml.c_str(), &names, nullptr, nullptr);
    std::wstring base = p->szFile;
    base.resize(base.find_last_of(L'\\') + 1);
    if (g.bDeliveryLayout && base.size() > 1) {
        base.pop_back();
        base.resize(base.find_last_of(L'\\') + 1);
    }
    if ((n > 0 || m > 0) && !Register(kThumbClass, CS_SAVEBITS | CS_DBLCLKS, kThumbTable)) {
        // The names are already allocated here, so this early return has to free them.
        FreeStringArray(names, m);
        return;
    }
    // "thumbnails so far / total": the linked names, then the blocks still counted.
    auto loaded = [&](const std::wstring &path, int total) {
        wchar_t line[MAX_PATH + 32];
        _snwprintf(line, MAX_PATH + 31, L"参考図 %d/%d  %ls", p->nDrawNum, total, path.c_str());
        // _snwprintf writes no terminator when the text fills the buffer, so the last place is set
        // by hand.
        line[MAX_PATH + 31] = 0;
        WriteDebugTrace(L"CreatePhotoWindow", line);
    };
    for (int i = 0; i < n && i < 256; ++i) {
        // A name from the photo information stays inside the photos' folder.
        std::wstring path;
        if (!ConfinePath(base, links->szValue[i], &path)) {
            WriteDebugTrace(L"LoadPhotoDrawings", L"refused");
            // A refused name skips only that drawing, while one that cannot be loaded ends this
            // loop. The second loop runs in both cases.
            continue;
        }
        if (!CreateDwawingWindow(p, path.c_str())) {
            WriteDebugTrace(L"CreatePhotoWindow", L"error");
            break;
        }
        loaded(path, n);
    }
    const std::wstring dra = base + (g.bDeliveryLayout ? L"DRA\\" : L"_DRA_\\");
    int blocks = m;
    for (int i = 0; i < m; ++i) {
        const std::wstring path = names && names[i] && names[i][0] ? dra + GetFileName(names[i]) : std::wstring();
        // Blocks without a name or with an unknown file type leave the total. With three blocks,
        // no links and the second unusable, the log reads 1/3 and then 2/2.
        if (path.empty() || !GetMediaFileType(path.c_str())) {
            --blocks;
            continue;
        }
        if (!CreateDwawingWindow(p, path.c_str())) {
            WriteDebugTrace(L"CreatePhotoWindow", L"error");
            break;
        }
        loaded(path, blocks);
    }
    FreeStringArray(names, m);
}

// Frees the pictures before the array that holds their pointers. The thumbnail windows are not
// destroyed here; with nDrawNum at 0 their handlers no longer find a record and only validate.
void FreePhotoDrawings(PHOTO_WND *p)
{
    for (int k = 0; k < p->nDrawNum; ++k) FreePtr(&p->pDraws[k].pDib);
    FreePtr(&p->pDraws);
    p->nDrawNum = 0;
}
