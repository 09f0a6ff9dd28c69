// Composed items: pictures and shapes laid over an image window's picture that the user can
// still move, resize (past the opposite edge it mirrors), make transparent or delete, until
// they are merged into the picture for good. Items are drawn in array order, the last on top.
#include "main/viewer/img_items.h"
#include "main/entry/modal_loop.h"
#include "main/startup/globals.h"
#include "main/startup/message_boxes.h"
#include "main/entry/media_playback.h"
#include "main/startup/modal.h"
#include "main/viewer/img_edits.h"
#include "main/viewer/img_paint.h"
#include "main/viewer/img_wnd.h"
#include "platform/Corvell/picture_ops.h"
#include "platform/Corvell/pictures.h"
#include "platform/scoped_handles.h"
#include <algorithm>

UINT g_nItemPreviewMs = 500;

namespace {

constexpr int kGrab = 10;  // a corner is grabbed within 10 pixels of it
constexpr int kBar = 10390, kValue = 10410, kMinLabel = 10420, kMaxLabel = 10430, kPreviewBox = 10440;
constexpr UINT kTimer = 1, kTransparencyTitle = 1059;

IMG_WND *Rec(HWND hwnd)
{
    IMG_WND *rec = nullptr;
    return FindImageWndRec(hwnd, &rec) ? rec : nullptr;
}

// An item's rectangle in window pixels, and back.
RECT ToWindow(const IMG_WND *rec, const RECT &r)
{
    return RECT{ZoomImageValue(rec, r.left) - rec->nHScrollPos, ZoomImageValue(rec, r.top) - rec->nVScrollPos,
                ZoomImageValue(rec, r.right) - rec->nHScrollPos, ZoomImageValue(rec, r.bottom) - rec->nVScrollPos};
}
RECT ToPicture(const IMG_WND *rec, const RECT &r)
{
    return RECT{UnzoomImageValue(rec, r.left + rec->nHScrollPos), UnzoomImageValue(rec, r.top + rec->nVScrollPos),
                UnzoomImageValue(rec, r.right + rec->nHScrollPos), UnzoomImageValue(rec, r.bottom + rec->nVScrollPos)};
}

bool Near(LONG p, LONG corner) { return p >= corner - kGrab && p < corner + kGrab; }

void FreeItems(IMG_WND *rec)
{
    for (int i = 0; rec->pItems && i < rec->nItemNum; ++i) FreePtr(&rec->pItems[i].pItemDib);
    FreePtr(&rec->pItems);
    rec->nItemNum = 0;
    rec->nItemSel = -1;
}

void RedrawFrames(IMG_WND *rec, bool framesOnly)
{
    ImgWndPause pause;
    ScopedGetDC dc(rec->hWnd);
    PaintImageWindow(dc.get(), rec, 0, framesOnly ? 1 : 0, nullptr);
}

// ---- dragging

// The corner grabbed after the moved edges passed the opposite ones (codes of the hit test).
int CornerAfterCrossing(int code, bool horizontal, bool vertical)
{
    static constexpr int kBoth[5] = {0, 4, 3, 2, 1}, kH[5] = {0, 2, 1, 4, 3}, kV[5] = {0, 3, 4, 1, 2};
    if (horizontal && vertical) return kBoth[code];
    if (horizontal) return kH[code];
    if (vertical) return kV[code];
    return code;
}

HCURSOR DragCursor(int code)
{
    if (code == 1 || code == 4) return LoadCursorW(nullptr, IDC_SIZENWSE);
    if (code == 2 || code == 3) return LoadCursorW(nullptr, IDC_SIZENESW);
    return ProgramCursor(CUR_HAND2, IDC_HAND);
}

// The item's picture for the axes crossed in this drag: the starting picture mirrored.
void Mirror(COMPOSED_ITEM &item, const void *start, bool h, bool v)
{
    void *m = nullptr;
    if (h && v) {
        void *once = MirrorHorz(start);
        m = once ? MirrorVert(once) : nullptr;
        FreePtr(&once);
    } else if (h) {
        m = MirrorHorz(start);
    } else if (v) {
        m = MirrorVert(start);
    } else {
        m = GetPtrCopy(start);
    }
    if (!m) return;
    FreePtr(&item.pItemDib);
    item.pItemDib = m;
}

// One drag of item `index` by its part `code` until the button is released.
void Drag(HWND hwnd, int index, int code, POINT last)
{
    IMG_WND *rec = Rec(hwnd);
    if (!rec) return;
    RECT r = ToWindow(rec, rec->pItems[index].rcItem);
    // The picture the drag started with; mirrors are made from it.
    void *start = GetPtrCopy(rec->pItems[index].pItemDib);
    bool crossedH = false, crossedV = false;
    RECT client;
    GetClientRect(hwnd, &client);
    RECT screen = client;
    MapWindowPoints(hwnd, nullptr, reinterpret_cast<POINT *>(&screen), 2);
    ClipCursor(&screen);
    SetCapture(hwnd);
    SetCursor(DragCursor(code));
    MSG m;
    for (bool on = true; on;) {
        const BOOL got = GetMessageW(&m, nullptr, 0, 0);
        if (got <= 0) {
            if (got == 0) PostQuitMessage(int(m.wParam));
            break;
        }
        if (m.message == WM_PAINT) {
            DispatchMessageW(&m);
            continue;
        }
        if (!(rec = Rec(hwnd)) || index >= rec->nItemNum || GetCapture() != hwnd) break;
        switch (m.message) {
        case WM_MOUSEMOVE: {
            const POINT p{short(LOWORD(m.lParam)), short(HIWORD(m.lParam))};
            const LONG dx = p.x - last.x, dy = p.y - last.y;
            last = p;
            if (code == 1 || code == 3 || code == 5) r.left += dx;
            if (code == 2 || code == 4 || code == 5) r.right += dx;
            if (code == 1 || code == 2 || code == 5) r.top += dy;
            if (code == 3 || code == 4 || code == 5) r.bottom += dy;
            const bool h = r.left > r.right, v = r.top > r.bottom;
            if (h) std::swap(r.left, r.right);
            if (v) std::swap(r.top, r.bottom);
            if (h || v) {
                code = CornerAfterCrossing(code, h, v);
                // Once crossed in this drag an axis stays mirrored until the button is let go.
                const bool newH = crossedH || h, newV = crossedV || v;
                if (newH != crossedH || newV != crossedV) {
                    crossedH = newH;
                    crossedV = newV;
                    Mirror(rec->pItems[index], start, crossedH, crossedV);
                }
            }
            SetCursor(DragCursor(code));
            // At the view's edge a scrollable picture scrolls; the item moves with it, so it
            // stays under the pointer.
            if (rec->nHScrollMax > 0) {
                if (r.left <= 0 && rec->nHScrollPos > 0) SendMessageW(hwnd, WM_HSCROLL, SB_LINELEFT, 0);
                else if (r.right >= client.right && rec->nHScrollPos < rec->nHScrollMax) SendMessageW(hwnd, WM_HSCROLL, SB_LINERIGHT, 0);
            }
            if (rec->nVScrollMax > 0) {
                if (r.top <= 0 && rec->nVScrollPos > 0) SendMessageW(hwnd, WM_VSCROLL, SB_LINEUP, 0);
                else if (r.bottom >= client.bottom && rec->nVScrollPos < rec->nVScrollMax) SendMessageW(hwnd, WM_VSCROLL, SB_LINEDOWN, 0);
            }
            if (!(rec = Rec(hwnd)) || index >= rec->nItemNum) {
                on = false;
                break;
            }
            rec->pItems[index].rcItem = ToPicture(rec, r);
            RedrawFrames(rec, true);
            break;
        }
        case WM_LBUTTONUP: on = false; break;
        default: break;  // other input waits until the item is let go
        }
    }
    ReleaseCapture();
    ClipCursor(nullptr);
    FreePtr(&start);
    if ((rec = Rec(hwnd)) != nullptr) RedrawFrames(rec, false);
}

// ---- the transparency dialog

struct TRANSPARENCY_STATE {
    HWND hImg;
    int index;
    int remembered;
    bool timer;
} s_tp;
bool s_itemPreview = true;  // the preview box keeps the user's choice for the run

COMPOSED_ITEM *SelectedItem()
{
    IMG_WND *rec = Rec(s_tp.hImg);
    return rec && s_tp.index >= 0 && s_tp.index < rec->nItemNum ? &rec->pItems[s_tp.index] : nullptr;
}

void RepaintImage()
{
    if (IMG_WND *rec = Rec(s_tp.hImg)) RedrawFrames(rec, false);
}

void SetTransparency(HWND hdlg, int v)
{
    SetScrollPos(GetDlgItem(hdlg, kBar), SB_CTL, v, TRUE);
    SetDlgItemInt(hdlg, kValue, UINT(v), FALSE);
    if (COMPOSED_ITEM *it = SelectedItem()) it->nTransparency = v;
}

void EndTransparency(HWND hdlg, INT_PTR result)
{
    if (s_tp.timer) KillTimer(hdlg, kTimer);
    s_tp.timer = false;
    EndDialog(hdlg, result);
}

} // namespace

int AppendComposedItem(IMG_WND *rec, void *pDib, const RECT &rc, LONG crTransparent)
{
    if (!rec || !pDib) {
        FreePtr(&pDib);
        return 0;
    }
    ImgWndPause pause;
    auto *items = static_cast<COMPOSED_ITEM *>(ReAllocPtr(rec->pItems, size_t(rec->nItemNum + 1) * sizeof(COMPOSED_ITEM)));
    if (!items) {
        FreePtr(&pDib);
        return 0;
    }
    rec->pItems = items;
    items[rec->nItemNum++] = COMPOSED_ITEM{pDib, rc, crTransparent, 0};
    // The picture before the first item is what undo brings back.
    if (!rec->pUndoDib) rec->pUndoDib = GetPtrCopy(rec->pDib);
    FreePtr(&rec->pViewDib);
    InvalidateRect(rec->hWnd, nullptr, FALSE);
    return 1;
}

int AddComposedItem(IMG_WND *rec, void *pDib, LONG crTransparent, POINT pt)
{
    if (!rec || !pDib) {
        FreePtr(&pDib);
        return 0;
    }
    const HWND hwnd = rec->hWnd;
    const int fit = GetFitZoomRounded(rec);
    if (rec->nZoom != fit) {
        // The whole picture comes into view; the item goes where the client's centre shows.
        const SIZE c = GetImgClientSize(rec);
        const POINT centre{c.cx / 2, c.cy / 2};
        ZoomImageWindow(rec, centre, IMG_ZOOM_SET, fit, 0);
        if (!(rec = Rec(hwnd))) {
            FreePtr(&pDib);
            return 0;
        }
        pt = POINT{UnzoomImageValue(rec, centre.x + rec->nHScrollPos), UnzoomImageValue(rec, centre.y + rec->nVScrollPos)};
    }
    int w = 0, h = 0;
    GetDibSize(pDib, &w, &h);
    const SIZE shown = GetImgWndImageSize(rec);
    if (w > shown.cx || h > shown.cy) {
        RECT fitted{0, 0, w, h};
        GetJustifyedRect(&fitted, shown.cx, shown.cy, 0);
        w = fitted.right;
        h = fitted.bottom;
    }
    // Centred on the point, also where that puts part of it over the picture's edge.
    const RECT rc{pt.x - w / 2, pt.y - h / 2, pt.x + w / 2, pt.y + h / 2};
    return AppendComposedItem(rec, pDib, rc, crTransparent);
}

int LoadTransparentImageFile(HWND, const wchar_t *path, void **ppDib, LONG *pcrTransparent)
{
    if (ppDib) *ppDib = nullptr;
    if (pcrTransparent) *pcrTransparent = -1;
    const LONG cr = path ? GetTransparentColor(path) : -1;
    if (cr == -1 || !ppDib) return 0;
    *ppDib = LoadDibFromFile(path, nullptr, nullptr);
    if (!*ppDib) return 0;
    if (pcrTransparent) *pcrTransparent = cr;
    return 1;
}

void PaintComposedItems(IMG_WND *rec, HDC hdc, const void *shown, int bFramesOnly)
{
    const SIZE c = GetImgClientSize(rec);
    if (c.cx <= 0 || c.cy <= 0) return;
    ScopedMemDC mem(hdc);
    HBITMAP bmp = CreateCompatibleBitmap(hdc, c.cx, c.cy);
    if (!bmp) return;
    HGDIOBJ oldBmp = SelectObject(mem.get(), bmp);
    DrawRect(mem.get(), 0, 0, c.cx, c.cy, RGB(255, 255, 255));
    const SIZE z = GetZoomedImageSize(rec);
    const int visW = std::min(c.cx, z.cx), visH = std::min(c.cy, z.cy);
    int vw = 0, vh = 0;
    if (rec->pViewDib && GetDibSize(rec->pViewDib, &vw, &vh)) {
        DibBlt(mem.get(), 0, 0, vw, vh, rec->pViewDib, 0, 0);
    } else if (shown && !rec->nRedrawTimer) {
        const int x = c.cx < z.cx ? rec->nHScrollPos : 0, y = c.cy < z.cy ? rec->nVScrollPos : 0;
        StretchDibBlt(mem.get(), 0, 0, visW, visH, shown, UnzoomImageValue(rec, x), UnzoomImageValue(rec, y),
                      UnzoomImageValue(rec, visW), UnzoomImageValue(rec, visH));
    }
    if (!bFramesOnly)
        for (int i = 0; i < rec->nItemNum; ++i) {
            const COMPOSED_ITEM &it = rec->pItems[i];
            const RECT r = ToWindow(rec, it.rcItem);
            int iw = 0, ih = 0;
            if (GetDibSize(it.pItemDib, &iw, &ih))
                MyDibBlt(mem.get(), r.left, r.top, r.right - r.left, r.bottom - r.top, it.pItemDib, 0, 0, iw, ih,
                         100 - it.nTransparency, it.crTransparent, 1);
        }
    HGDIOBJ oldBrush = SelectObject(mem.get(), GetStockObject(HOLLOW_BRUSH));
    HPEN red = CreatePen(PS_DOT, 1, RGB(255, 0, 0)), white = CreatePen(PS_DOT, 1, RGB(255, 255, 255));
    HGDIOBJ oldPen = SelectObject(mem.get(), white);
    for (int i = 0; i < rec->nItemNum; ++i) {
        const RECT r = ToWindow(rec, rec->pItems[i].rcItem);
        const bool selected = i == rec->nItemSel;
        SelectObject(mem.get(), selected ? red : white);
        Rectangle(mem.get(), r.left, r.top, r.right, r.bottom);
        if (selected) {
            const POINT corners[4] = {{r.left, r.top}, {r.right, r.top}, {r.left, r.bottom}, {r.right, r.bottom}};
            for (const POINT &p : corners) PatBlt(mem.get(), p.x - 5, p.y - 5, 10, 10, DSTINVERT);
        }
    }
    SelectObject(mem.get(), oldPen);
    SelectObject(mem.get(), oldBrush);
    DeleteObject(red);
    DeleteObject(white);
    BitBlt(hdc, 0, 0, c.cx, c.cy, mem.get(), 0, 0, SRCCOPY);
    SelectObject(mem.get(), oldBmp);
    DeleteObject(bmp);
}

int HitTestComposedItem(IMG_WND *rec, POINT client, int *pIndex)
{
    if (pIndex) *pIndex = -1;
    if (!rec || !rec->pItems) return 0;
    for (int i = rec->nItemNum - 1; i >= 0; --i) {
        const RECT r = ToWindow(rec, rec->pItems[i].rcItem);
        int code = 0;
        if (Near(client.x, r.left) && Near(client.y, r.top)) code = 1;
        else if (Near(client.x, r.right) && Near(client.y, r.top)) code = 2;
        else if (Near(client.x, r.left) && Near(client.y, r.bottom)) code = 3;
        else if (Near(client.x, r.right) && Near(client.y, r.bottom)) code = 4;
        else if (PtInRect(&r, client)) code = 5;
        if (code) {
            if (pIndex) *pIndex = i;
            return code;
        }
    }
    return 0;
}

int DragComposedItem(IMG_WND *rec, POINT client)
{
    if (!rec || rec->nItemNum <= 0) return 0;
    int index = -1;
    const int code = HitTestComposedItem(rec, client, &index);
    if (!code || index < 0) return 0;
    rec->nItemSel = index;
    Drag(rec->hWnd, index, code, client);
    return 1;
}

INT_PTR CALLBACK ItemTransparencyDialogProc(HWND hdlg, UINT msg, WPARAM wp, LPARAM lp)
{
    switch (msg) {
    case WM_INITDIALOG: {
        auto *rec = reinterpret_cast<IMG_WND *>(lp);
        s_tp = TRANSPARENCY_STATE{rec->hWnd, rec->nItemSel, rec->pItems[rec->nItemSel].nTransparency, false};
        SetWindowTextW(hdlg, LoadMyString(g.hInst, kTransparencyTitle));
        SCROLLINFO si{sizeof si, SIF_RANGE | SIF_POS, 0, 100, 0, s_tp.remembered, 0};
        SetScrollInfo(GetDlgItem(hdlg, kBar), SB_CTL, &si, TRUE);
        SetDlgItemInt(hdlg, kValue, UINT(s_tp.remembered), FALSE);
        SetDlgItemInt(hdlg, kMinLabel, 0, FALSE);
        SetDlgItemInt(hdlg, kMaxLabel, 100, FALSE);
        CheckDlgButton(hdlg, kPreviewBox, s_itemPreview ? BST_CHECKED : BST_UNCHECKED);
        if (s_itemPreview) RepaintImage();
        CenterWindow(hdlg);
        BeginModal();
        return TRUE;
    }
    case WM_HSCROLL: {
        if (!lp) return TRUE;
        SCROLLINFO si{sizeof si, SIF_ALL, 0, 0, 0, 0, 0};
        GetScrollInfo(HWND(lp), SB_CTL, &si);
        int v = si.nPos;
        switch (LOWORD(wp)) {
        case SB_LINELEFT: v -= 1; break;
        case SB_LINERIGHT: v += 1; break;
        case SB_PAGELEFT: v -= 10; break;
        case SB_PAGERIGHT: v += 10; break;
        case SB_THUMBPOSITION:
        case SB_THUMBTRACK: v = int(HIWORD(wp)); break;
        default: break;
        }
        SetTransparency(hdlg, std::clamp(v, 0, 100));
        SetTimer(hdlg, kTimer, g_nItemPreviewMs, nullptr);
        s_tp.timer = true;
        return TRUE;
    }
    case WM_TIMER:
        if (wp != kTimer) return FALSE;
        KillTimer(hdlg, kTimer);
        s_tp.timer = false;
        if (s_itemPreview) RepaintImage();
        return TRUE;
    case WM_COMMAND:
        switch (LOWORD(wp)) {
        case kPreviewBox:
            s_itemPreview = IsDlgButtonChecked(hdlg, kPreviewBox) == BST_CHECKED;
            if (s_tp.timer) KillTimer(hdlg, kTimer);
            s_tp.timer = false;
            if (s_itemPreview) RepaintImage();
            return TRUE;
        case IDOK: {
            ModalLoopHooks hooks;
            hooks.going = [] { return s_tp.timer; };
            hooks.balloonHelp = false;
            RepostQuit(RunModalLoop(hdlg, hooks));
            EndTransparency(hdlg, IDOK);
            return TRUE;
        }
        case IDCANCEL:
            if (COMPOSED_ITEM *it = SelectedItem()) it->nTransparency = s_tp.remembered;
            RepaintImage();
            EndTransparency(hdlg, 0);
            return TRUE;
        default: return TRUE;
        }
    case WM_CLOSE: PostMessageW(hdlg, WM_COMMAND, IDCANCEL, 0); return TRUE;
    case WM_DESTROY: EndModal(s_tp.hImg); return FALSE;
    default: return FALSE;
    }
}

int SetItemTransparencyCmdProc(HWND owner, IMG_WND *rec)
{
    if (!rec || rec->nItemNum <= 0 || rec->nItemSel < 0 || rec->nItemSel >= rec->nItemNum) return 0;
    const HWND hwnd = rec->hWnd;
    const INT_PTR r = DialogBoxParamW(g.hInst, L"SETFILTERPARAMDIALOG", owner, ItemTransparencyDialogProc, LPARAM(rec));
    if (r == IDOK && (rec = Rec(hwnd)) != nullptr) InvalidateRect(hwnd, nullptr, FALSE);
    return r == IDOK;
}

int MergeComposedItems(IMG_WND *rec)
{
    if (!rec) return 0;
    void *copy = GetPtrCopy(rec->pDib);
    if (!copy) return 0;
    for (int i = 0; i < rec->nItemNum; ++i) {
        const COMPOSED_ITEM &it = rec->pItems[i];
        if (!DibSyn(&copy, &it.rcItem, it.pItemDib, 100 - it.nTransparency, it.crTransparent)) {
            // One item that cannot go into the picture keeps them all, and the picture as it was.
            FreePtr(&copy);
            ShowMessageBox(rec->hWnd, L"合成できない画像があるため、確定できませんでした。\r\n合成中の画像はそのまま残っています。",
                           L"エラー", MB_OK | MB_ICONWARNING);
            return 0;
        }
    }
    ImgWndPause pause;
    FreePtr(&rec->pScopeDib);
    FreePtr(&rec->pViewDib);
    FreePtr(&rec->pUndoDib);
    rec->pUndoDib = rec->pDib;
    rec->pDib = copy;
    SetImageWindowIcon(rec->hWnd, rec->pDib);
    ClearComposedItems(rec, 0);
    return 1;
}

int RevertImageEdits(HWND, IMG_WND *rec)
{
    if (!rec || !rec->pUndoDib) return 0;
    {
        ImgWndPause pause;
        FreePtr(&rec->pDib);
        FreePtr(&rec->pScopeDib);
        FreePtr(&rec->pViewDib);
        FreeItems(rec);
        rec->pDib = rec->pUndoDib;
        rec->pUndoDib = nullptr;
        SetImageWindowIcon(rec->hWnd, rec->pDib);
    }
    FitImageWindowSize(rec, GetZoomedImageSize(rec), g.set.MoveToCenter);
    InvalidateRect(rec->hWnd, nullptr, FALSE);
    return 1;
}

void CloseAllImageWindows()
{
    for (int i = 0; i < GetImgWndCount(); ++i)
        if (IMG_WND *rec = GetImgWnd(i)) PostMessageW(rec->hWnd, WM_CLOSE, 0, 0);
}

void *GetImageWndDibCopy(const IMG_WND *rec)
{
    if (!rec || !rec->pDib) return nullptr;
    if (rec->bAnimation && IsThisAnimation(rec->pDib)) return GetDibFromAnimation(rec->pDib, 0, 0);
    return GetPtrCopy(rec->pDib);
}
