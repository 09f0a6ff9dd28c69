// Frames of the shown spread: mount, picture from the page load list, memo on ruled paper and
// the photo-information mark.
#include "main/albumwindow/album_paint.h"
#include "main/albumwindow/album_marks.h"
#include "main/albumwindow/album_view.h"
#include "main/albumwindow/album_pictures.h"
#include "main/albumwindow/album_thumbs.h"
#include "main/storage/abm_wnd.h"
#include "main/storage/abm_paths.h"
#include "main/startup/globals.h"

namespace {

constexpr COLORREF kRule = 0xC0C0C0;
constexpr COLORREF kFocus = 0x008000;
constexpr COLORREF kSelected = 0x00FF00;

bool IsSelected(const ABM_WND *a, int k)
{
    for (int i = 0; a->lpSelFrame && i < a->nSelFrame; ++i)
        if (a->lpSelFrame[i] == k) return true;
    return false;
}

bool HasPicture(const ABM_WND *a, int k) { return a->lpFrame[k].szFile[0] != 0; }

void Fill(HDC dc, const RECT &rc, COLORREF c)
{
    HBRUSH br = CreateSolidBrush(c);
    FillRect(dc, &rc, br);
    DeleteObject(br);
}

RECT FrameRect(const ABM_WND *a, int k)
{
    const ABM_VIEW *v = GetAbmView(a);
    int place = k - a->nPageAtom;
    POINT p = v && place >= 0 && place < v->nFramePositions ? v->ptFrame[place] : POINT{0, 0};
    return RECT{p.x, p.y, p.x + GetFrameWidth(a, k), p.y + GetFrameHeight(a, k)};
}

void DrawMemo(HDC dc, ABM_WND *a, int k)
{
    if (!HasFrameMemoRect(a, k)) return;
    RECT rc = GetFrameMemoRect(a, k);
    const ABM_FRAME &f = a->lpFrame[k];
    LOGFONTW lf = f.lfMemo;
    if (!lf.lfFaceName[0]) GetDefAbmTxtFont(&lf);
    if (!lf.lfHeight) lf.lfHeight = -12;
    int dpi = g.nDpi > 0 ? g.nDpi : 96;
    lf.lfHeight = lf.lfHeight * dpi / 96;
    if (GetFrameFlag(&f, 5)) lf.lfHeight = lf.lfHeight * a->nZoom / 100;
    HFONT font = CreateFontIndirectW(&lf);
    HGDIOBJ old = SelectObject(dc, font);
    SIZE eight{};
    GetTextExtentPoint32W(dc, L"8", 1, &eight);
    int cy = eight.cy > 0 ? eight.cy : 12;
    int h = rc.bottom - rc.top, w = rc.right - rc.left;
    if (!GetFrameFlag(&f, 4)) {
        Fill(dc, rc, RGB(255, 255, 255));
        HPEN pen = CreatePen(PS_SOLID, 1, kRule);
        HGDIOBJ oldPen = SelectObject(dc, pen);
        for (int y = cy; y < h; y += cy) {
            MoveToEx(dc, rc.left, rc.top + y, nullptr);
            LineTo(dc, rc.right, rc.top + y);
        }
        SelectObject(dc, oldPen);
        DeleteObject(pen);
    }
    const ABM_VIEW *v = GetAbmView(a);
    bool focusShown = a->nAbmKind == 0 && v && !v->bFocusIdle && !v->nLayoutCapture;
    if (focusShown && (k == a->nFocus || IsSelected(a, k))) DrawWaku(dc, rc.left, rc.top, rc.right, rc.bottom, 2, k == a->nFocus ? kFocus : kSelected);
    if (HasPicture(a, k) && !(v && v->nLayoutCapture)) {
        wchar_t path[MAX_PATH];
        void *text = nullptr;
        if (GetFrameTxtPath(a, k, path)) text = LoadFrameText(path);
        if (text) {
            wchar_t *t = static_cast<wchar_t *>(text);
            size_t n = wcslen(t);
            if (n && t[n - 1] == 0x1A) t[n - 1] = 0;
            wchar_t *lines[50];
            int nLines = 0;
            size_t cb = (2 * wcslen(t) + 1) * sizeof(wchar_t);
            wchar_t *buf = static_cast<wchar_t *>(AllocPtr(cb));
            int maxLines = h / cy;
            if (maxLines > 50) maxLines = 50;
            if (buf && maxLines > 0 && GetTextArray(dc, w - 2, t, lines, &nLines, maxLines, buf)) {
                SetBkMode(dc, TRANSPARENT);
                SetTextColor(dc, f.crMemo);
                for (int j = 0; j < nLines; ++j) TextOutW(dc, rc.left + 1, rc.top + 1 + j * cy, lines[j], int(wcslen(lines[j])));
            }
            FreePtr(&buf);
            FreePtr(&text);
        }
    }
    SelectObject(dc, old);
    DeleteObject(font);
}

// The mark of a frame with photo information: green when its information file is there,
// orange when the frame says it has some but the file is missing.
void DrawPhotoInfoMark(HDC dc, ABM_WND *a, int k, const RECT &frame)
{
    if (!GetFrameFlag(&a->lpFrame[k], FRMFLAG_PHOTOXML)) return;
    wchar_t xml[MAX_PATH];
    bool present = GetFrameXmlPath(a, k, xml) && GetFileAttributesW(xml) != INVALID_FILE_ATTRIBUTES;
    int s = ScaleAbmValue(a, 12);
    // Bottom left: the bottom-right corner holds the attachment marks.
    RECT m = {frame.left + 2, frame.bottom - s - 2, frame.left + s + 2, frame.bottom - 2};
    HBRUSH br = CreateSolidBrush(present ? RGB(40, 160, 60) : RGB(230, 140, 20));
    HGDIOBJ oldBrush = SelectObject(dc, br);
    HGDIOBJ oldPen = SelectObject(dc, GetStockObject(WHITE_PEN));
    Ellipse(dc, m.left, m.top, m.right, m.bottom);
    SelectObject(dc, oldPen);
    SelectObject(dc, oldBrush);
    DeleteObject(br);
}

void DrawFrame(HDC dc, ABM_WND *a, int k, const ABM_LOAD_ENTRY *e)
{
    RECT fr = FrameRect(a, k);
    const ABM_VIEW *v = GetAbmView(a);
    bool capture = v && v->nLayoutCapture == 1;
    if (!HasPicture(a, k) || capture) {
        Fill(dc, fr, RGB(236, 232, 222));
        HPEN pen = CreatePen(PS_DOT, 1, RGB(160, 150, 140));
        HGDIOBJ oldPen = SelectObject(dc, pen);
        HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
        Rectangle(dc, fr.left, fr.top, fr.right, fr.bottom);
        SelectObject(dc, oldBrush);
        SelectObject(dc, oldPen);
        DeleteObject(pen);
    } else {
        RECT pic = GetFrameImageRect(a, k);
        RECT shadow = pic;
        OffsetRect(&shadow, 3, 3);
        Fill(dc, shadow, RGB(190, 184, 170));
        if (e && e->pDisplay) {
            DrawDib(dc, e->pDisplay, pic.left, pic.top, pic.right - pic.left, pic.bottom - pic.top);
        } else {
            Fill(dc, pic, RGB(210, 210, 210));
            SetBkMode(dc, TRANSPARENT);
            SetTextColor(dc, RGB(90, 90, 90));
            DrawTextW(dc, GetFileName(a->lpFrame[k].szFile), -1, &pic,
                      DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX);
        }
        DrawPhotoInfoMark(dc, a, k, pic);
        if (!(v && v->nLayoutCapture)) DrawFrameAttachmentMarks(dc, a, k, pic);
    }
    if (v && v->dwActivationTick && !v->bFocusIdle && k == a->nFocus && a->nAbmKind == 0)
        DrawWaku(dc, fr.left - 2, fr.top - 2, fr.right + 2, fr.bottom + 2, 2, RGB(220, 60, 40));
    else if (IsSelected(a, k))
        DrawWaku(dc, fr.left - 2, fr.top - 2, fr.right + 2, fr.bottom + 2, 2, kSelected);
}

} // namespace

RECT GetFrameMemoRect(const ABM_WND *a, int k)
{
    int l = GetPageAreaLeft(a) + GetFrameSubRectLeft(a, k), t = GetPageAreaTop(a) + GetFrameSubRectTop(a, k);
    return RECT{l, t, l + GetFrameSubRectWidth(a, k), t + GetFrameSubRectHeight(a, k)};
}

RECT GetFrameImageRect(const ABM_WND *a, int k)
{
    RECT fr = FrameRect(a, k);
    const ABM_VIEW *v = GetAbmView(a);
    int place = k - a->nPageAtom;
    const void *dib = v && place >= 0 && place < ABM_SPREAD_MAX_FRAMES ? v->load[place].pDisplay : nullptr;
    if (!dib) return fr;
    const auto *h = static_cast<const BITMAPINFOHEADER *>(dib);
    SIZE s = FitPictureSize(SIZE{h->biWidth, h->biHeight < 0 ? -h->biHeight : h->biHeight},
                            SIZE{fr.right - fr.left, fr.bottom - fr.top});
    int x = fr.left + (fr.right - fr.left - s.cx) / 2, y = fr.top + (fr.bottom - fr.top - s.cy) / 2;
    return RECT{x, y, x + s.cx, y + s.cy};
}

int HitTestFrame(const ABM_WND *a, POINT pt, int *pnPart)
{
    if (pnPart) *pnPart = 0;
    const ABM_VIEW *v = GetAbmView(a);
    if (!a->lpFrame || !v || v->bFrontCover || v->bBackCover) return -1;
    int end = a->nPageAtom + v->nFramePositions;
    // The last drawn frame lies on top.
    for (int k = end - 1; k >= a->nPageAtom; --k) {
        if (k >= a->nNum) continue;
        RECT fr = FrameRect(a, k);
        if (PtInRect(&fr, pt)) {
            if (pnPart) *pnPart = 1;
            return k;
        }
        if (HasFrameMemoRect(a, k)) {
            RECT m = GetFrameMemoRect(a, k);
            if (PtInRect(&m, pt)) {
                if (pnPart) *pnPart = 2;
                return k;
            }
        }
    }
    return -1;
}

void FillPageLoadList(ABM_WND *a)
{
    ABM_VIEW *v = GetAbmView(a);
    if (!v || !a->lpFrame) return;
    if (v->nLoadSpread != a->nPageAtom || v->nLoadZoom != a->nZoom) {
        for (ABM_LOAD_ENTRY &e : v->load) {
            FreePtr(&e.pDisplay);
            e = ABM_LOAD_ENTRY{nullptr, nullptr, 0, a->nNum};
        }
        v->nLoadSpread = a->nPageAtom;
        v->nLoadZoom = a->nZoom;
        ++v->nLoaderGeneration;
    }
    for (int place = 0; place < v->nFramePositions; ++place) {
        int k = a->nPageAtom + place;
        ABM_LOAD_ENTRY &e = v->load[place];
        ABM_FRAME &f = a->lpFrame[k];
        if (e.nFrame != k) {
            FreePtr(&e.pDisplay);
            e.nFrame = k;
            e.pSource = nullptr;
        }
        if (!f.szFile[0]) {
            FreePtr(&e.pDisplay);
            e.pSource = nullptr;
            e.bNeedsLoading = 0;
            continue;
        }
        // A frame without its thumbnail gets one now, or the null marker when none can be made.
        if (!f.hImage || f.hImage == ABM_THUMB_IN_FILE) MakeFrameThumbFromFile(a, k);
        if (e.pSource != f.hImage || !e.pDisplay) {
            FreePtr(&e.pDisplay);
            e.pDisplay = GetFrameDib(a, k, nullptr);
            e.pSource = f.hImage;
            e.bNeedsLoading = e.pDisplay ? 1 : 0;
        }
    }
    v->bPageCacheValid = 1;
}

void DrawPageFrames(HDC dc, ABM_WND *a)
{
    ABM_VIEW *v = GetAbmView(a);
    if (!v || !a->lpFrame) return;
    // Every paint composes the whole spread, so a drag draws the dragged frames in place too.
    for (int place = v->nFramePositions - 1; place >= 0; --place) {
        int k = a->nPageAtom + place;
        if (k >= a->nNum) continue;
        DrawFrame(dc, a, k, &v->load[place]);
        DrawMemo(dc, a, k);
    }
}
