// Shelf painting. Everything is composed in the back buffer and copied to the window at once.
#include "main/shelfwindow/shelf_paint.h"
#include "main/shelfwindow/shelf_layout.h"
#include "main/shelfwindow/shelf_skin.h"
#include "main/shelfwindow/shelf_state.h"
#include "main/shelfwindow/shelf_window.h"
#include "main/startup/globals.h"
#include "main/albumwindow/album_open.h"
#include "main/design/album_covers.h"
#include "main/storage/abm_paths.h"
#include "main/storage/abm_wnd.h"
#include "main/storage/frame_picture_blocks.h"
#include "main/storage/box_profile.h"
#include "main/storage/box_profile_ranges.h"
#include "platform/Corvell/corvell.h"
#include "platform/scoped_handles.h"
#include "platform/Corvell/picture_ops.h"
#include "platform/Corvell/text_drawing.h"
#include "shared/caldrix/zedir.h"
#include "shared/phase_clock.h"
#include <cmath>
#include <cwchar>
#include <cstring>
#include <utility>
#include <vector>

namespace {

int Width() { return g_shelf.rcBksWnd.right - g_shelf.rcBksWnd.left; }
int Height() { return g_shelf.rcBksWnd.bottom - g_shelf.rcBksWnd.top; }

// What the back buffer holds after a whole paint of the shelf: the spines of the first nAbm
// albums, drawn at that scroll position with that focus and selection, and the bookend after
// them at nBookendX. An album that comes in at the end of such a shelf is then drawn alone over
// the bookend. Forgotten with the buffer, the spine pictures (a design or cover change) and
// after a paint of part of the window.
struct BACK_CONTENT {
    int nAbm = -1;
    LONG nSize = 0;
    int nScroll = 0, nBookendX = 0, nFocus = 0, nSelect = 0, bMarksHidden = 0;
};
BACK_CONTENT s_back;

// The header's bar stretched to the window's width, kept while the design and the size stay:
// dropped with the spine pictures (a design change) and with the back buffer.
struct HEADER_BAR {
    HBITMAP hbm = nullptr;
    int w = 0, h = 0;
};
HEADER_BAR s_header;

void DropHeaderBar()
{
    if (s_header.hbm) DeleteObject(s_header.hbm);
    s_header = HEADER_BAR{};
}


SIZE BitmapSize(HBITMAP hbm)
{
    BITMAP bm = {};
    if (hbm) GetObjectW(hbm, sizeof bm, &bm);
    return SIZE{bm.bmWidth, bm.bmHeight};
}

void Stretch(HDC dst, int x, int y, int w, int h, HBITMAP src, int sx, int sy, int sw, int sh)
{
    if (!src || w <= 0 || h <= 0 || sw <= 0 || sh <= 0) return;
    BitmapDC s(nullptr, src);
    SetStretchBltMode(dst, COLORONCOLOR);
    StretchBlt(dst, x, y, w, h, s.get(), sx, sy, sw, sh, SRCCOPY);
}

void Transparent(HDC dst, int x, int y, HBITMAP src, int sx, int sy, int w, int h, COLORREF key)
{
    if (!src || w <= 0 || h <= 0) return;
    BitmapDC s(nullptr, src);
    TransparentBlt(dst, x, y, w, h, s.get(), sx, sy, w, h, key);
}

// The built-in spines by cover number, decoded once for all the albums that show one; dropped
// with the spine pictures.
HBITMAP s_builtInSpine[7];

HBITMAP BuiltInSpine(int cover)
{
    HBITMAP &h = s_builtInSpine[cover];
    if (!h) {
        wchar_t name[16];
        swprintf(name, 16, L"SPINE%d", cover);
        h = GetBitmapFromRawDataRes(g.hInst, name);
    }
    return h;
}

// A slot's own picture goes with it; a built-in spine stays for the other albums.
void DropSpinePhoto(SPINE_CACHE *s)
{
    if (s->hbmPhoto) DeleteObject(s->hbmPhoto);
    s->hbmPhoto = nullptr;
    s->szProfile[0] = 0;
}

void DropSpinePicture(SPINE_CACHE *s)
{
    bool shared = false;
    for (HBITMAP b : s_builtInSpine) shared = shared || (b && b == s->hbm);
    if (s->hbm && !shared) DeleteObject(s->hbm);
    s->hbm = nullptr;
    DropSpinePhoto(s);
}

SPINE_CACHE *SpineSlot(int nAbm)
{
    if (nAbm < 0) return nullptr;
    if (nAbm >= g_shelf.nSpine) {
        int n = nAbm + 16;
        void *p = ReAllocPtr(g_shelf.pSpine, sizeof(SPINE_CACHE) * size_t(n));
        if (!p) return nullptr;
        g_shelf.pSpine = static_cast<SPINE_CACHE *>(p);
        g_shelf.nSpine = n;
    }
    return g_shelf.pSpine + nAbm;
}

// The album's spine cover: its "@SpCvr@", else the built-in spine of its cover number.
SPINE_CACHE *LoadSpineCover(int nAbm)
{
    ABM_WND *a = ShelfAlbum(nAbm);
    SPINE_CACHE *s = SpineSlot(nAbm);
    if (!a || !s) return nullptr;
    wchar_t path[MAX_PATH] = ABM_SPINE_COVER;
    if (!GetAbmFilePath(a, path)) path[0] = 0;
    WIN32_FILE_ATTRIBUTE_DATA fa = {};
    if (!path[0] || !GetFileAttributesExW(path, GetFileExInfoStandard, &fa) ||
        (fa.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
        fa = WIN32_FILE_ATTRIBUTE_DATA{};
    ULONGLONG len = (ULONGLONG(fa.nFileSizeHigh) << 32) | fa.nFileSizeLow;
    int cover = a->nCover < 0 || a->nCover > 6 ? 0 : a->nCover;
    ULONGLONG key = len ? len : ULONGLONG(1000 + cover);
    if (!len) fa.ftLastWriteTime = FILETIME{};
    if (s->hbm && s->cbFile == key && !CompareFileTime(&s->ftWrite, &fa.ftLastWriteTime) && !wcscmp(s->szPath, path))
        return s;
    DropSpinePicture(s);
    wcscpy(s->szPath, path);
    s->cbFile = key;
    s->ftWrite = fa.ftLastWriteTime;
    if (len) {
        SIZE want = {g_shelf.nSpinePhotoBox * 4, g_shelf.nShelfHeight};
        void *dib = DibFromFile(path, nullptr, &want);
        s->hbm = BitmapFromDib(dib, nullptr);
        FreePtr(&dib);
    }
    if (!s->hbm) s->hbm = BuiltInSpine(cover);
    SIZE sz = BitmapSize(s->hbm);
    s->cx = sz.cx;
    s->cy = sz.cy;
    return s;
}

// The spine photo of an ordinary closed album: the picture of its spine-photo frame (frame 0
// when that index is past the frames or gives no picture) read from its profile and fitted into
// the spine-photo box. Kept until the frame, the profile or the box changes, or the album asks
// for its spine again (a new spine-photo frame, changed settings).
SPINE_CACHE *LoadSpinePhoto(int nAbm)
{
    ABM_WND *a = ShelfAlbum(nAbm);
    SPINE_CACHE *s = SpineSlot(nAbm);
    if (!a || !s || a->nAbmKind != 0 || a->hWnd) return nullptr;
    const int box = g_shelf.nSpinePhotoBox;
    if (box <= 0) return nullptr;
    int frame = a->nShelfThumbFrame >= 0 && a->nShelfThumbFrame < a->nNum ? a->nShelfThumbFrame : 0;
    wchar_t profile[MAX_PATH] = L"";
    WIN32_FILE_ATTRIBUTE_DATA fa = {};
    if (!GetAbmProfilePath(a, profile) || !GetFileAttributesExW(profile, GetFileExInfoStandard, &fa)) {
        DropSpinePhoto(s);
        return nullptr;
    }
    const ULONGLONG len = (ULONGLONG(fa.nFileSizeHigh) << 32) | fa.nFileSizeLow;
    if (a->bSpineRedraw) {
        a->bSpineRedraw = 0;
        DropSpinePhoto(s);
    }
    if (s->szProfile[0] && s->nPhotoFrame == frame && s->nPhotoBox == box && s->cbProfile == len &&
        !CompareFileTime(&s->ftProfile, &fa.ftLastWriteTime) && !wcscmp(s->szProfile, profile))
        return s->hbmPhoto ? s : nullptr;
    DropSpinePhoto(s);
    wcscpy(s->szProfile, profile);
    s->nPhotoFrame = frame;
    s->nPhotoBox = box;
    s->cbProfile = len;
    s->ftProfile = fa.ftLastWriteTime;
    void *dib = a->nNum > 0 ? ReadFrameThumbFromProfile(a, frame) : nullptr;
    if (!dib && frame != 0 && a->nNum > 0) dib = ReadFrameThumbFromProfile(a, 0);
    if (!dib) return nullptr;
    void *fitted = GetJustifyedDib(dib, box, box, 1, 1, 0);
    FreePtr(&dib);
    if (!fitted) return nullptr;
    s->hbmPhoto = BitmapFromDib(fitted, nullptr);
    FreePtr(&fitted);
    SIZE sz = BitmapSize(s->hbmPhoto);
    s->photoCx = sz.cx;
    s->photoCy = sz.cy;
    return s->hbmPhoto ? s : nullptr;
}

HBITMAP BoxImage(int nBox, int kind)  // kind 0 back, 1 front, 2 side
{
    if (nBox < 1 || nBox > BKS_MAX_BOX) return nullptr;
    wchar_t path[MAX_PATH];
    GetBoxProfPath(path, MAX_PATH);
    int color = 0;
    if (!GetBoxColor(path, nBox, &color) || color >= 100 || color < 0) return nullptr;
    BOX_IMAGES &e = g_shelf.box[nBox];
    if (e.nColor != color + 1) {
        for (HBITMAP &h : e.hbm) {
            if (h) DeleteObject(h);
            h = nullptr;
        }
        e.nColor = color + 1;
        static const wchar_t *const kDir[3] = {L"BOXBK", L"BOXFR", L"BOXSD"};
        for (int k = 0; k < 3; ++k) {
            wchar_t file[MAX_PATH];
            _snwprintf(file, MAX_PATH - 1, L"%ls\\COVER\\BOX\\%ls\\%ls_%02d.JPG", g.szInstallDir, kDir[k], kDir[k], color);
            file[MAX_PATH - 1] = 0;
            if (CheckFileExistence(file) != 1) continue;
            void *dib = DibFromFile(file, nullptr, nullptr);
            e.hbm[k] = BitmapFromDib(dib, nullptr);
            FreePtr(&dib);
        }
    }
    return e.hbm[kind];
}

// Channel averages of 32 pixels along a line of the surface.
COLORREF SampleTextColor(HDC dc, int x0, int y0, int x1, int y1)
{
    long r = 0, gg = 0, b = 0;
    for (int i = 0; i < 32; ++i) {
        COLORREF c = GetPixel(dc, x0 + (x1 - x0) * i / 31, y0 + (y1 - y0) * i / 31);
        if (c == CLR_INVALID) c = 0;
        r += GetRValue(c);
        gg += GetGValue(c);
        b += GetBValue(c);
    }
    return ShelfTextColorFor(int(r / 32), int(gg / 32), int(b / 32));
}

// The album's spine-title font as it is set, or the common library's default; written across.
void AlbumTitleFont(const ABM_WND *a, LOGFONTW *lf)
{
    if (a && a->AbmBkTtlF.lfFaceName[0])
        *lf = a->AbmBkTtlF;
    else
        GetDefAbmBkTitleFont(lf);
    if (!lf->lfHeight) lf->lfHeight = -16;
    if (lf->lfHeight > 0) lf->lfHeight = -lf->lfHeight;
    lf->lfEscapement = lf->lfOrientation = 0;
}

void SpineTitleFont(const ABM_WND *a, LOGFONTW *lf)
{
    AlbumTitleFont(a, lf);
    int shelfH = g_shelf.nShelfHeight;
    if (shelfH < 256) {
        lf->lfWeight = FW_NORMAL;
        lf->lfItalic = 0;
    }
    int h = lf->lfHeight < 0 ? -lf->lfHeight : lf->lfHeight;
    if (h == 0) h = 16;
    h = int(h * std::sqrt(double(shelfH) / BKS_REF_HEIGHT));
    lf->lfHeight = -(h > 4 ? h : 4);
    lf->lfEscapement = lf->lfOrientation = 0;
}

// The title in columns from the right (the common library's vertical writing), upright or with
// whole lines turned sideways; the font is lowered one step at a time while its columns are wider
// than the box, and the columns stand centred across it.
void DrawTitleColumns(HDC dc, const RECT &box, const wchar_t *text, LOGFONTW lf, COLORREF color, COLORREF shadow,
                      bool bShadow, bool sideways)
{
    const int bw = box.right - box.left, bh = box.bottom - box.top;
    if (!text[0] || bw <= 0 || bh <= 0) return;
    const UINT flags = sideways ? CORVELL_VT_SIDEWAYS : 0;
    if (sideways) {
        // A face named for vertical writing would stand the turned characters up again.
        if (lf.lfFaceName[0] == L'@') memmove(lf.lfFaceName, lf.lfFaceName + 1, sizeof lf.lfFaceName - sizeof(wchar_t));
        lf.lfEscapement = lf.lfOrientation = 0;
    }
    HFONT f = nullptr;
    SIZE need = {};
    for (;;) {
        f = CreateFontIndirectW(&lf);
        HGDIOBJ o = SelectObject(dc, f);
        MeasureMultiLineTextVertical(dc, text, flags, bh, &need);
        SelectObject(dc, o);
        const int cell = lf.lfHeight < 0 ? -lf.lfHeight : lf.lfHeight;
        if (need.cx <= bw || cell <= 6) break;
        DeleteObject(f);
        lf.lfHeight = -(cell - 1);
    }
    RECT r = box;
    if (need.cx > 0 && need.cx < bw) {
        r.left += (bw - need.cx) / 2;
        r.right = r.left + need.cx;
    }
    HGDIOBJ o = SelectObject(dc, f);
    SetBkMode(dc, TRANSPARENT);
    if (bShadow) {
        RECT sh = r;
        OffsetRect(&sh, 1, 1);
        SetTextColor(dc, shadow);
        DrawMultiLineTextVertical(dc, &sh, text, flags);
    }
    SetTextColor(dc, color);
    DrawMultiLineTextVertical(dc, &r, text, flags);
    SelectObject(dc, o);
    DeleteObject(f);
}

// y0 is the top of the spine surface, the header's foot (the spine begins the frame band below it);
// x0, w the spine's slot.
void DrawSpineTitle(HDC dc, int x0, int y0, int w, const ABM_WND *a, int nAbm, bool closedBox, int nBox)
{
    int shelfH = g_shelf.nShelfHeight;
    wchar_t text[BOX_NAME_CHARS + 128] = L"";
    wchar_t boxPath[MAX_PATH];
    GetBoxProfPath(boxPath, MAX_PATH);
    if (closedBox) {
        GetBoxName(boxPath, nBox, text);
    } else {
        if (!a->szName[0]) wcscpy(const_cast<ABM_WND *>(a)->szName, GetDefAbmName());
        wcscpy(text, a->szName);
    }
    LOGFONTW lf;
    SpineTitleFont(a, &lf);
    RECT box;
    if (closedBox)
        SetRect(&box, x0, y0 + shelfH / 5, x0 + w, y0 + shelfH * 3 / 4);
    else
        SetRect(&box, x0, y0 + 52 * shelfH / BKS_REF_HEIGHT, x0 + w, y0 + shelfH * 4 / 5);
    int cx = x0 + w / 2;
    COLORREF color = SampleTextColor(dc, cx, y0 + shelfH / 2 - 16, cx, y0 + shelfH / 2 + 15);
    bool shadow = true;
    if (a->ftc) {
        color = a->tc;
        shadow = false;
    }
    DrawTitleColumns(dc, box, text, lf, color, RGB(32, 32, 32), shadow, a->YokoTitle != 0);
    if (closedBox) {
        int first = 0, count = 0;
        GetBoxAbmRange(boxPath, nBox, &first, &count);
        // The title's font, lowered until the word "アルバム" takes less than nine tenths of a
        // box 8/10 of the spine wide and shelfH/20 high; the count goes in the box below it.
        const int fitW = (w * 9 / 10 - w / 10) * 9 / 10, fitH = shelfH / 20 * 9 / 10;
        RECT cnt = {x0 + w / 10, y0 + shelfH * 3 / 4 + shelfH / 20, x0 + w * 9 / 10, y0 + shelfH * 3 / 4 + shelfH / 8};
        int fh = lf.lfHeight < 0 ? -lf.lfHeight : lf.lfHeight;
        if (fh < 1) fh = 1;
        HFONT f;
        for (;;) {
            lf.lfHeight = -fh;
            f = CreateFontIndirectW(&lf);
            HGDIOBJ o = SelectObject(dc, f);
            SIZE sz;
            GetTextExtentPoint32W(dc, L"アルバム", 4, &sz);
            SelectObject(dc, o);
            if ((sz.cx < fitW && sz.cy < fitH) || fh <= 1) break;
            DeleteObject(f);
            --fh;
        }
        wchar_t n[32];
        swprintf(n, 32, L"%d冊", count);
        HGDIOBJ o = SelectObject(dc, f);
        SetBkMode(dc, TRANSPARENT);
        if (shadow) {
            SetTextColor(dc, RGB(32, 32, 32));
            RECT s = cnt;
            OffsetRect(&s, 1, 1);
            DrawTextW(dc, n, -1, &s, DT_CENTER | DT_SINGLELINE | DT_VCENTER);
        }
        SetTextColor(dc, color);
        DrawTextW(dc, n, -1, &cnt, DT_CENTER | DT_SINGLELINE | DT_VCENTER);
        SelectObject(dc, o);
        DeleteObject(f);
    }
    (void)nAbm;
}

bool HasDeliveryData(const ABM_WND *a)
{
    wchar_t ini[MAX_PATH] = ABM_KPHOTOINF_INI;
    if (!GetAbmFilePath(a, ini) || CheckFileExistence(ini) != 1) return false;
    for (int k = 0; k < 5; ++k) {
        wchar_t key[2] = {wchar_t(L'0' + k), 0}, v[8] = L"";
        GetPrivateProfileStringW(L"ALBUMXML", key, L"", v, 8, ini);
        if (v[0]) return true;
    }
    return false;
}

bool HasPassword(const ABM_WND *a)
{
    wchar_t p[MAX_PATH];
    return GetAbmPasswordPath(a, p) && CheckFileExistence(p) == 1;
}

void WriteMissingCoverFiles(ABM_WND *a)
{
    for (const wchar_t *name : {ABM_FRONT_COVER, ABM_BACK_COVER, ABM_SPINE_COVER}) {
        wchar_t path[MAX_PATH];
        wcscpy(path, name);
        if (!GetAbmFilePath(a, path)) return;
        if (CheckFileExistence(path) != 1) {
            CreateDefaultAlbumCovers(a);
            return;
        }
    }
}

void DrawMark(HDC dc, HBITMAP mark, int cx, int top)
{
    SIZE s = BitmapSize(mark);
    Transparent(dc, cx - s.cx / 2, top, mark, 0, 0, s.cx, s.cy, RGB(255, 255, 255));
}

void DrawSpine(HDC dc, int i, int x, int w)
{
    ABM_WND *a = ShelfAlbum(i);
    int W = Width(), H = Height(), m = g_shelf.nMargin, Hh = Dpi96(BKS_HEADER_HEIGHT), c = g_shelf.nSpineBase;
    int top = Hh + m, innerH = H - 2 * m - Hh;
    PhaseClock boxLookup("bookshelf paint: spines' BOX lookups");
    wchar_t boxPath[MAX_PATH];
    GetBoxProfPath(boxPath, MAX_PATH);
    BOX_POS pos = {};
    bool inBox = FindBoxOfAlbum(boxPath, i, &pos) != 0;
    bool open = inBox && IsBoxOpen(pos.nBox);
    bool closedFirst = inBox && !open && pos.bFirst;
    if (inBox && !open && !pos.bFirst) return;
    // The built-in spines are 0 to 5; the deleted-images album has one of its own, 6.
    if (IsDeletedImageAlbum(a)) a->nCover = 6;
    else if (a->nCover > 5) a->nCover = 0;
    int sx = x, sw = w, extra = BoxSpineExtra(c);
    if (open) {
        if (pos.bFirst) sx += extra, sw -= extra;
        if (pos.bLast) sw -= extra;
    }
    boxLookup.Stop();
    PhaseClock cover("bookshelf paint: spines' pictures");
    // A closed album lacking a cover file gets the files of its built-in cover first.
    if (!a->hWnd) WriteMissingCoverFiles(a);
    HRGN clip = CreateRectRgn(m, top, W - m, H - m);
    SelectClipRgn(dc, clip);
    RECT slot = {x, top, x + w, top + innerH};
    FillRect(dc, &slot, HBRUSH(GetStockObject(BLACK_BRUSH)));
    if (a->hWnd) {
        SIZE es = BitmapSize(g_shelf.hbmEmptySlot);
        Stretch(dc, x, top, w, innerH, g_shelf.hbmEmptySlot, 0, 0, es.cx < w ? es.cx : w, es.cy);
    } else if (closedFirst) {
        HBITMAP back = BoxImage(pos.nBox, 0);
        SIZE bs = BitmapSize(back);
        Stretch(dc, x + 1, top + 1, w - 2, innerH - 2, back, 0, 0, bs.cx, bs.cy);
    } else if (SPINE_CACHE *s = LoadSpineCover(i)) {
        Stretch(dc, sx + 1, top + 1, sw - 2, innerH - 2, s->hbm, 0, 0, s->cx, s->cy);
    }
    cover.Stop();
    if (!a->hWnd && (a->nAbmKind == 0 || closedFirst)) {
        PhaseClock title("bookshelf paint: spines' titles");
        // The title's and the marks' rows are measured from the top of the spine surface, which
        // stands at the header's foot (the spine itself begins the frame band lower).
        DrawSpineTitle(dc, closedFirst ? x : sx, Hh, closedFirst ? w : sw, a, i, closedFirst, pos.nBox);
        title.Stop();
        PhaseClock marks("bookshelf paint: spines' marks");
        int markTop = Hh + 32 * H / BKS_REF_HEIGHT;
        int cx = sx + sw / 2;
        bool pw = HasPassword(a);
        // The spine photo near the spine's foot, on a black rim.
        if (!inBox && !pw && !a->ndbktn && a->nAbmKind == 0)
            if (SPINE_CACHE *p = LoadSpinePhoto(i)) {
                int bottom = Hh + g_shelf.nSpinePhotoBottom, px = cx - p->photoCx / 2, py = bottom - p->photoCy;
                RECT rim = {px - 1, py - 1, px + p->photoCx + 1, bottom + 1};
                FillRect(dc, &rim, HBRUSH(GetStockObject(BLACK_BRUSH)));
                Stretch(dc, px, py, p->photoCx, p->photoCy, p->hbmPhoto, 0, 0, p->photoCx, p->photoCy);
            }
        if (pw && !a->hidekm) {
            if (!closedFirst) DrawMark(dc, g_shelf.hbmKey, cx, markTop);
        } else {
            bool db = HasDeliveryData(a), link = a->szLinkDir[0] && !a->hidelam;
            if (db && link)
                DrawMark(dc, g_shelf.hbmDbAbm2, cx, markTop);
            else if (db && !closedFirst)
                DrawMark(dc, g_shelf.hbmDbAbm, cx, markTop);
            else if (link)
                DrawMark(dc, g_shelf.hbmLinkAbm, cx, markTop);
        }
    }
    if (open) {
        HBITMAP side = BoxImage(pos.nBox, 2), front = BoxImage(pos.nBox, 1);
        SIZE ss = BitmapSize(side), fs = BitmapSize(front);
        int panelTop = top + innerH - innerH / 4;
        if (pos.bFirst) Stretch(dc, x, top, extra, innerH, side, 0, 0, ss.cx, ss.cy);
        if (pos.bLast) Stretch(dc, x + w - extra, top, extra, innerH, side, 0, 0, ss.cx, ss.cy);
        // The front panel spans the whole BOX; each album draws its own part of it.
        int first = 0, count = 0;
        GetBoxAbmRange(boxPath, pos.nBox, &first, &count);
        int bx = GetAlbumSpineX(first) - g.bks.nScrollPos, bw = GetAlbumSpineX(first + count) - GetAlbumSpineX(first);
        HRGN part = CreateRectRgn(x > m ? x : m, panelTop, x + w < W - m ? x + w : W - m, top + innerH);
        SelectClipRgn(dc, part);
        // Without a front picture the panel is left as it is.
        if (front) Stretch(dc, bx + extra, panelTop, bw - 2 * extra, innerH / 4, front, 0, 0, fs.cx, fs.cy);
        wchar_t name[BOX_NAME_CHARS];
        GetBoxName(boxPath, pos.nBox, name);
        // The album's own spine-title font, at its own size: only the loop below fits it.
        LOGFONTW lf;
        AlbumTitleFont(a, &lf);
        int limit = (H - 2 * m) / 8;
        RECT tr = {bx + bw / 20, panelTop + innerH / 8, bx + bw - bw / 20, top + innerH};
        for (int guard = 0; guard < 64; ++guard) {
            HFONT f = CreateFontIndirectW(&lf);
            HGDIOBJ o = SelectObject(dc, f);
            RECT calc = {0, 0, tr.right - tr.left, 0};
            DrawTextW(dc, name, -1, &calc, DT_CALCRECT | DT_WORDBREAK | DT_CENTER);
            SelectObject(dc, o);
            DeleteObject(f);
            int h = calc.bottom;
            if (h <= limit || -lf.lfHeight <= 4) break;
            lf.lfHeight = h > 2 * limit ? lf.lfHeight / 2 : lf.lfHeight + 1;
        }
        COLORREF col = SampleTextColor(dc, bx + bw / 4, panelTop + innerH / 6, bx + bw * 3 / 4, panelTop + innerH / 6);
        HFONT f = CreateFontIndirectW(&lf);
        HGDIOBJ o = SelectObject(dc, f);
        SetBkMode(dc, TRANSPARENT);
        // The album's own title colour stands without a shadow, as on its spine.
        if (!a->ftc) {
            RECT sh = tr;
            OffsetRect(&sh, 1, 1);
            SetTextColor(dc, RGB(32, 32, 32));
            DrawTextW(dc, name, -1, &sh, DT_WORDBREAK | DT_CENTER);
        }
        SetTextColor(dc, a->ftc ? a->tc : col);
        DrawTextW(dc, name, -1, &tr, DT_WORDBREAK | DT_CENTER);
        SelectObject(dc, o);
        DeleteObject(f);
        SelectClipRgn(dc, clip);
        DeleteObject(part);
    }
    if (!g_shelf.bSelMarksHidden && g_shelf.hbmFocus) {
        bool focused = i == g.bks.nFocusAbm, selected = IsAlbumSelected(i);
        if (focused || selected) {
            SIZE fs = BitmapSize(g_shelf.hbmFocus);
            int half = fs.cx / 2;
            Transparent(dc, sx + sw / 2 - half / 2, top, g_shelf.hbmFocus, focused ? 0 : half, 0, half, fs.cy, RGB(0, 0, 0));
        }
    }
    SelectClipRgn(dc, nullptr);
    DeleteObject(clip);
}

void DrawBookend(HDC dc)
{
    g_shelf.bBookendVisible = 0;
    if (!g_shelf.nBookend) return;
    int W = Width(), H = Height(), m = g_shelf.nMargin, Hh = Dpi96(BKS_HEADER_HEIGHT);
    int R = g_shelf.nShelfHeight - 2 * m;
    int x0 = GetAlbumSpineX(g.nAbm) - g.bks.nScrollPos;
    {
        // Whether the bookend's picture band meets the visible shelf: its animation plays only
        // then (the bookend animation thread reads this between paints).
        const int S = g_shelf.nBookendHeight, K = g_shelf.nShelfHeight;
        const RECT band = {x0, H - m - S, x0 + K - 2 * m - int((K - 2 * m) / 3.14159265359), m + S};
        const RECT shelf = {m, m, W - m, H - m};
        RECT meet;
        g_shelf.bBookendVisible = IntersectRect(&meet, &band, &shelf) ? 1 : 0;
    }
    HBITMAP fr = g_shelf.phbmBookend[g_shelf.nBookendIndex < g_shelf.nBookend ? g_shelf.nBookendIndex : 0];
    SIZE s = BitmapSize(fr);
    const double pi = 3.14159265359;
    HRGN clip = CreateRectRgn(m, Hh + m, W - m, H - m);
    SelectClipRgn(dc, clip);
    if (x0 + R < W) {
        int tail = int(s.cx / pi), rtail = int(R / pi);
        Stretch(dc, x0, Hh + m, R - rtail, H - m - (Hh + m), fr, 0, 0, s.cx - tail, s.cy);
        Stretch(dc, x0 + R - rtail, Hh + m, W - (x0 + R - rtail), H - m - (Hh + m), fr, s.cx - tail, 0, tail, s.cy);
    } else {
        Stretch(dc, x0, Hh + m, R, H - m - (Hh + m), fr, 0, 0, s.cx, s.cy);
    }
    SelectClipRgn(dc, nullptr);
    DeleteObject(clip);
}

void DrawHeader(HDC dc)
{
    int W = Width(), Hh = Dpi96(BKS_HEADER_HEIGHT);
    SIZE bs = BitmapSize(g_shelf.hbmBar);
    if (bs.cx > 20) {
        auto bar = [&](HDC to) {
            Stretch(to, 0, 0, 10, Hh, g_shelf.hbmBar, 0, 0, 10, bs.cy);
            Stretch(to, W - 10, 0, 10, Hh, g_shelf.hbmBar, bs.cx - 10, 0, 10, bs.cy);
            Stretch(to, 10, 0, W - 20, Hh, g_shelf.hbmBar, 10, 0, bs.cx - 20, bs.cy);
        };
        if (bs.cx == W && bs.cy == Hh) {
            // The design made the bar at the window's size: its three parts would be copied
            // one to one, so the bar is drawn as it is (the first paint makes no kept bar).
            BitmapDC made(dc, g_shelf.hbmBar);
            if (made.ok())
                BitBlt(dc, 0, 0, W, Hh, made, 0, 0, SRCCOPY);
            else
                bar(dc);
        } else {
            if (!s_header.hbm || s_header.w != W || s_header.h != Hh) {
                DropHeaderBar();
                s_header.hbm = CreateCompatibleBitmap(dc, W, Hh);
                BitmapDC kept(dc, s_header.hbm);
                if (kept.ok()) {
                    s_header.w = W;
                    s_header.h = Hh;
                    bar(kept);
                } else {
                    DropHeaderBar();
                }
            }
            if (s_header.hbm) {
                BitmapDC kept(dc, s_header.hbm);
                BitBlt(dc, 0, 0, W, Hh, kept, 0, 0, SRCCOPY);
            } else {
                bar(dc);
            }
        }
    }
    LOGFONTW lf = {};
    lf.lfHeight = -Dpi96(12);
    lf.lfWeight = FW_NORMAL;
    lf.lfCharSet = SHIFTJIS_CHARSET;
    wcscpy(lf.lfFaceName, L"ＭＳ ゴシック");
    HFONT f = CreateFontIndirectW(&lf);
    HGDIOBJ old = SelectObject(dc, f);
    if (g_shelf.hFontHeader) DeleteObject(g_shelf.hFontHeader);
    g_shelf.hFontHeader = f;
    if (!g_shelf.hFontHeaderOld) g_shelf.hFontHeaderOld = HFONT(old);
    GetStandardShortName(g.bks.nPlanFlag, g_shelf.szStdName);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(255, 255, 255));
    SIZE sw = {};
    GetTextExtentPoint32W(dc, g_shelf.szStdName, int(wcslen(g_shelf.szStdName)), &sw);
    TextOutW(dc, W - Dpi96(7) - sw.cx, Dpi96(54), g_shelf.szStdName, int(wcslen(g_shelf.szStdName)));
    int room = W - Dpi96(7) - sw.cx - Dpi96(20) - 25;
    wchar_t name[300];
    wcsncpy(name, g.bks.szName, 255);
    name[255] = 0;
    int len = int(wcslen(name));
    SIZE ns = {};
    GetTextExtentPoint32W(dc, name, len, &ns);
    if (ns.cx > room && len > 0) {
        len = int(len * (long long)(room > 0 ? room : 0) / ns.cx);
        while (len > 0) {
            GetTextExtentPoint32W(dc, name, len, &ns);
            if (ns.cx <= room) break;
            --len;
        }
        if (len > 0) --len;
        wcscpy(name + len, L"...");
        len += 3;
    }
    TextOutW(dc, Dpi96(20), Dpi96(54), name, len);
    if (g_shelf.hbmPlate) {
        bool browsing = g.bks.bBrowsing && !g.bViewer;
        BitmapDC p(nullptr, g_shelf.hbmPlate);
        BitBlt(dc, Dpi96(17), Dpi96(6), g_shelf.nPlateW, g_shelf.nPlateH, p.get(), 0, browsing ? g_shelf.nPlateH : 0,
               SRCCOPY);
    }
}

bool EnsureBackBuffer(HDC dc)
{
    int W = Width(), H = Height();
    LONG size = LONG(H) * 65536 + W;
    if (g_shelf.hdcBack && g_shelf.nBackSize == size) return true;
    ReleaseShelfBackBuffer();
    g_shelf.hdcBack = CreateCompatibleDC(dc);
    g_shelf.hbmBackBuf = CreateCompatibleBitmap(dc, W, H);
    if (!g_shelf.hdcBack || !g_shelf.hbmBackBuf) {
        ReleaseShelfBackBuffer();
        return false;
    }
    g_shelf.hbmBackOld = HBITMAP(SelectObject(g_shelf.hdcBack, g_shelf.hbmBackBuf));
    SetStretchBltMode(g_shelf.hdcBack, COLORONCOLOR);
    g_shelf.nBackSize = size;
    return true;
}

} // namespace

COLORREF ShelfTextColorFor(int r, int gg, int b)
{
    auto ch = [](int v) { return v <= 128 ? 255 : 383 - v; };
    return RGB(ch(r), ch(gg), ch(b));
}

// The header shows the short name of the standard's own row; no row shows no name.
BOOL GetStandardShortName(int nPlanFlag, wchar_t *out)
{
    out[0] = 0;
    wchar_t name[260];
    for (int pos = 0;; ++pos) {
        int flag = ExchangeBaseName(1, pos, 1, name);
        if (flag == -1) return FALSE;
        if (flag == nPlanFlag) {
            wcscpy(out, name);
            return TRUE;
        }
    }
}

int GetStandardNameWidth()
{
    if (!g_shelf.hdcBack || !g_shelf.szStdName[0]) return 0;
    SIZE s = {};
    GetTextExtentPoint32W(g_shelf.hdcBack, g_shelf.szStdName, int(wcslen(g_shelf.szStdName)), &s);
    return s.cx;
}

BOOL GetSpineCoverSize(int nAbm, int *pcx, int *pcy)
{
    ABM_WND *a = ShelfAlbum(nAbm);
    if (!a) return FALSE;
    wchar_t path[MAX_PATH] = ABM_SPINE_COVER;
    if (!GetAbmFilePath(a, path) || CheckFileExistence(path) != 1) return FALSE;
    SPINE_CACHE *s = LoadSpineCover(nAbm);
    if (!s || !s->hbm || !s->cy) return FALSE;
    *pcx = s->cx;
    *pcy = s->cy;
    return TRUE;
}

void FreeSpineCaches()
{
    s_back = BACK_CONTENT{};
    DropHeaderBar();
    for (int i = 0; i < g_shelf.nSpine; ++i) DropSpinePicture(&g_shelf.pSpine[i]);
    for (HBITMAP &h : s_builtInSpine) {
        if (h) DeleteObject(h);
        h = nullptr;
    }
    FreePtr(&g_shelf.pSpine);
    g_shelf.nSpine = 0;
}

// The pictures of BOX numbers above the count go; those below stay for their BOXes.
void SizeBoxImages(int nBox)
{
    if (nBox < 0) nBox = 0;
    for (int n = nBox + 1; n <= BKS_MAX_BOX; ++n) {
        BOX_IMAGES &e = g_shelf.box[n];
        for (HBITMAP &h : e.hbm) {
            if (h) DeleteObject(h);
            h = nullptr;
        }
        e.nColor = 0;
    }
}

void FreeBoxImages()
{
    for (BOX_IMAGES &e : g_shelf.box) {
        for (HBITMAP &h : e.hbm) {
            if (h) DeleteObject(h);
            h = nullptr;
        }
        e.nColor = 0;
    }
}

void ReleaseShelfBackBuffer()
{
    s_back = BACK_CONTENT{};
    DropHeaderBar();
    if (g_shelf.hdcBack) {
        if (g_shelf.hFontHeaderOld) SelectObject(g_shelf.hdcBack, g_shelf.hFontHeaderOld);
        if (g_shelf.hbmBackOld) SelectObject(g_shelf.hdcBack, g_shelf.hbmBackOld);
        DeleteDC(g_shelf.hdcBack);
    }
    if (g_shelf.hbmBackBuf) DeleteObject(g_shelf.hbmBackBuf);
    if (g_shelf.hFontHeader) DeleteObject(g_shelf.hFontHeader);
    g_shelf.hdcBack = nullptr;
    g_shelf.hbmBackBuf = g_shelf.hbmBackOld = nullptr;
    g_shelf.hFontHeader = g_shelf.hFontHeaderOld = nullptr;
    g_shelf.nBackSize = 0;
}

void DrawShelfSlider(HDC dc)
{
    int W = Width(), H = Height(), m = g_shelf.nMargin;
    int x = g_shelf.nSliderSide == 1 ? m : W - m - SHELF_SLIDER_TRACK - SHELF_SLIDER_THUMB;
    int y = m < SHELF_SLIDER_BAR ? H - SHELF_SLIDER_BAR : H - (m - SHELF_SLIDER_BAR) / 2 - SHELF_SLIDER_BAR;
    int thumb = g_shelf.nScrollMax ? g.bks.nScrollPos * SHELF_SLIDER_TRACK / g_shelf.nScrollMax : 0;
    BitmapDC s(nullptr, g.slider.hbm);
    BitBlt(dc, x + 4, y + 5, SHELF_SLIDER_TRACK, SHELF_SLIDER_TRACK_H, s.get(), 0, 0, SRCCOPY);
    BitBlt(dc, x + thumb, y, SHELF_SLIDER_THUMB, SHELF_SLIDER_BAR, s.get(), 0, SHELF_SLIDER_TRACK_H, SRCCOPY);
    g_shelf.nSliderX = x;
    g_shelf.nSliderY = y;
    g_shelf.nSliderThumbX = x + thumb;
}

void DrawShelfFrame(HDC dc, int bBottomOnly)
{
    if (!g_shelf.hbmFrame) return;
    int W = Width(), H = Height(), m = g_shelf.nMargin, Wf = g_shelf.nFrameWidth, Hh = Dpi96(BKS_HEADER_HEIGHT);
    int shelfH = g_shelf.nShelfHeight;
    BitmapDC fr(nullptr, g_shelf.hbmFrame);
    auto band = [&](int k, int x, int y) { BitBlt(dc, x, y, Wf, m, fr.get(), 0, shelfH + k * m, SRCCOPY); };
    if (!bBottomOnly) {
        for (int i = 0; i <= W / Wf; ++i) {
            band(0, i * Wf, Hh);
            band(0, i * Wf, H - m);
        }
    } else {
        for (int i = 0; i < W / Wf - 1; ++i) band(0, m + i * Wf, H - m);
    }
    if (g_shelf.nScrollMax) {
        if (g_shelf.dwSliderTick && g_shelf.nSliderTimer && g_shelf.nSliderSide)
            DrawShelfSlider(dc);
        else {
            if (g.bks.nScrollPos > 0) band(1, m, H - m);
            if (g.bks.nScrollPos < g_shelf.nScrollMax) band(2, W - m - Wf, H - m);
        }
    }
    if (!bBottomOnly) {
        BitBlt(dc, 0, Hh, m, shelfH, fr.get(), 0, 0, SRCCOPY);
        BitBlt(dc, W - m, Hh, m, shelfH, fr.get(), m, 0, SRCCOPY);
    }
    if (ShelfAlbum(g.bks.nFocusAbm)) {
        wchar_t text[512];
        POINT cur = {};
        GetCursorPos(&cur);
        if (g.hwndMain) ScreenToClient(g.hwndMain, &cur);
        GetBksStatusText(text, 512, cur);
        TakeBookshelfStatusFont();
        HGDIOBJ o = SelectObject(dc, g_shelf.hFontStatus ? HGDIOBJ(g_shelf.hFontStatus) : GetStockObject(SYSTEM_FONT));
        int len = int(wcslen(text));
        SIZE s = {};
        GetTextExtentPoint32W(dc, text, len, &s);
        if (s.cx > W - 6 * m && s.cx > 0) {
            len = int((long long)len * (W - 6 * m) / s.cx) - 1;
            if (len < 0) len = 0;
            if (len > 0 && IS_HIGH_SURROGATE(text[len - 1])) --len;
            GetTextExtentPoint32W(dc, text, len, &s);
        }
        for (int i = 2; i <= W / Wf - 3; ++i) band(0, i * Wf, H - m);
        SetBkMode(dc, TRANSPARENT);
        int x = (W - s.cx) / 2 + 1, y = H - (m + s.cy) / 2 + 1;
        SetTextColor(dc, RGB(255, 255, 255));
        TextOutW(dc, x, y, text, len);
        SetTextColor(dc, RGB(0, 0, 0));
        TextOutW(dc, x - 1, y - 1, text, len);
        SelectObject(dc, o);
    }
    if (!g.bViewer && g_shelf.hbmKey) {
        wchar_t v[64] = L"";
        GetPrivateProfileStringW(L"common", L"BksVal", L"", v, 64, g.szBksProf);
        if (v[0]) {
            SIZE ks = BitmapSize(g_shelf.hbmKey);
            int k = (m - ks.cy) / 2 > 0 ? (m - ks.cy) / 2 : 0;
            Transparent(dc, k, Hh + k, g_shelf.hbmKey, 0, 0, ks.cx, ks.cy, RGB(255, 255, 255));
        }
    }
}

namespace {

// The focused album and the one focused before drawn again in the back buffer; their rows of the
// focus mark, the side strips of an open BOX they begin or end and the bottom band (the status
// text follows the focus) are copied to the window.
void PaintFocusChange(HDC dc, HDC b, const wchar_t *boxPath)
{
    const int W = Width(), H = Height(), m = g_shelf.nMargin, Hh = Dpi96(BKS_HEADER_HEIGHT);
    const int top = Hh + m, innerH = H - 2 * m - Hh, scroll = g.bks.nScrollPos;
    const int markH = g_shelf.hbmFocus ? int(BitmapSize(g_shelf.hbmFocus).cy) : 0;
    const int extra = BoxSpineExtra(g_shelf.nSpineBase);
    auto copy = [&](int x0, int y, int x1, int h) {
        if (x0 < m) x0 = m;
        if (x1 > W - m) x1 = W - m;
        if (x1 > x0 && h > 0) BitBlt(dc, x0, y, x1 - x0, h, b, x0, y, SRCCOPY);
    };
    const int albums[2] = {g_shelf.nPrevFocus, g.bks.nFocusAbm};
    for (int k = 0; k < 2; ++k) {
        const int i = albums[k];
        if (i < 0 || i >= g.nAbm || (k == 1 && i == albums[0])) continue;
        const int w = GetAlbumSpineWidth(i), sx = GetAlbumSpineX(i) - scroll;
        if (!w || sx > W - m || sx + w <= m) continue;
        DrawSpine(b, i, sx, w);
        copy(sx, top, sx + w, markH);
        BOX_POS pos = {};
        if (FindBoxOfAlbum(boxPath, i, &pos) && IsBoxOpen(pos.nBox)) {
            if (pos.bFirst) copy(sx, top, sx + extra, innerH);
            if (pos.bLast) copy(sx + w - extra, top, sx + w, innerH);
        }
    }
    DrawShelfFrame(b, 1);
    BitBlt(dc, 0, H - m, W, m, b, 0, H - m, SRCCOPY);
}

} // namespace

BOOL PaintBookshelf(HDC dc, int nStart, int bFocusOnly, const RECT *prcClip)
{
    if (IsTreeViewMode() || (g.hwndMain && IsIconic(g.hwndMain))) return TRUE;
    if (!dc || g_shelf.bPainting || !g_shelf.bSkinLoaded) return FALSE;
    g_shelf.bPainting = 1;
    ShelfLayoutFreeze frozen;
    // Every spine asks the BOX profile where its album stands: the file is looked at once, here,
    // and taken as read for the rest of the paint, which writes none of it.
    wchar_t boxPath[MAX_PATH] = L"";
    GetBoxProfPath(boxPath, MAX_PATH);
    BoxProfileHold boxesAsRead(boxPath);
    PhaseClock buffer("bookshelf paint: back buffer");
    if (!EnsureBackBuffer(dc)) {
        g_shelf.bPainting = 0;
        return FALSE;
    }
    buffer.Stop();
    HDC b = g_shelf.hdcBack;
    int W = Width(), H = Height(), m = g_shelf.nMargin;
    ClampBksCurrentAlbum(g.nAbm);
    const int scroll = g.bks.nScrollPos;
    // A focus change without a multi-selection, over a buffer that holds the shelf as it stands:
    // only the two spines are drawn again, and only their top rows and the bottom band go out.
    if (bFocusOnly && !prcClip && !IsAlbumMultiSelected() && s_back.nAbm == g.nAbm && s_back.nAbm >= 0 &&
        s_back.nSize == g_shelf.nBackSize && s_back.nScroll == scroll &&
        s_back.nSelect == g_shelf.nAbmSelect && s_back.bMarksHidden == g_shelf.bSelMarksHidden &&
        s_back.nBookendX == GetAlbumSpineX(g.nAbm) - scroll) {
        PaintFocusChange(dc, b, boxPath);
        s_back.nFocus = g.bks.nFocusAbm;
        g_shelf.nPrevFocus = g.bks.nFocusAbm;
        g_shelf.bPainting = 0;
        return TRUE;
    }
    // Albums coming in at the end while a bookshelf opens: the ones before them are in the
    // buffer already, unless anything they were drawn with changed since.
    const bool kept = nStart > 0 && !prcClip && nStart == s_back.nAbm && nStart <= g.nAbm &&
                      s_back.nSize == g_shelf.nBackSize && s_back.nScroll == scroll &&
                      s_back.nFocus == g.bks.nFocusAbm && s_back.nSelect == g_shelf.nAbmSelect &&
                      s_back.bMarksHidden == g_shelf.bSelMarksHidden &&
                      s_back.nBookendX == GetAlbumSpineX(nStart) - scroll;
    s_back = BACK_CONTENT{};
    if (!kept) {
        PhaseClock header("bookshelf paint: back panel and header");
        RECT all = {0, 0, W, H};
        FillRect(b, &all, HBRUSH(GetStockObject(BLACK_BRUSH)));
        DrawHeader(b);
    }
    PhaseClock spines("bookshelf paint: spines");
    int x = m;
    g_shelf.nVisFirst = -1;
    g_shelf.nVisLast = -1;
    for (int i = 0; i < g.nAbm; ++i) {
        int w = GetAlbumSpineWidth(i);
        int sx = x - g.bks.nScrollPos;
        if (w && sx <= W - m && sx + w > m) {
            if (g_shelf.nVisFirst < 0) g_shelf.nVisFirst = i;
            g_shelf.nVisLast = i;
            RECT slot = {sx, 0, sx + w, H}, tmp;
            if ((!kept || i >= nStart) && (!prcClip || IntersectRect(&tmp, &slot, prcClip))) DrawSpine(b, i, sx, w);
        }
        x += w;
        if (sx > W) break;
    }
    spines.Stop();
    PhaseClock bookend("bookshelf paint: bookend");
    DrawBookend(b);
    bookend.Stop();
    // The frame too: its arrows and status text follow the album count.
    PhaseClock frame("bookshelf paint: frame and status bar");
    DrawShelfFrame(b, 0);
    frame.Stop();
    PhaseClock copy("bookshelf paint: copy to the window");
    if (prcClip) {
        BitBlt(dc, prcClip->left, prcClip->top, prcClip->right - prcClip->left, prcClip->bottom - prcClip->top, b,
               prcClip->left, prcClip->top, SRCCOPY);
    } else if (kept) {
        // Albums come in behind the ones the window shows already: the strip from the first one
        // drawn now to the shelf's right edge goes out, and the bottom band, whose arrows and
        // status text follow the album count.
        int x0 = GetAlbumSpineX(nStart) - scroll;
        if (x0 < 0) x0 = 0;
        if (x0 < W - m) BitBlt(dc, x0, m, W - m - x0, H - 2 * m, b, x0, m, SRCCOPY);
        BitBlt(dc, 0, H - m, W, m, b, 0, H - m, SRCCOPY);
    } else {
        BitBlt(dc, 0, 0, W, H, b, 0, 0, SRCCOPY);
    }
    if (!prcClip) {
        s_back.nAbm = g.nAbm;
        s_back.nSize = g_shelf.nBackSize;
        s_back.nScroll = scroll;
        s_back.nBookendX = GetAlbumSpineX(g.nAbm) - scroll;
        s_back.nFocus = g.bks.nFocusAbm;
        s_back.nSelect = g_shelf.nAbmSelect;
        s_back.bMarksHidden = g_shelf.bSelMarksHidden;
    }
    g_shelf.nPrevFocus = g.bks.nFocusAbm;
    g_shelf.bPainting = 0;
    return TRUE;
}

BOOL RedrawBookshelf(int nStart, int bFocusOnly, const RECT *prcClip)
{
    if (IsTreeViewMode() || !g.hwndMain || IsIconic(g.hwndMain)) return TRUE;
    HDC dc = GetDC(g.hwndMain);
    if (!dc) return FALSE;
    BOOL ok = PaintBookshelf(dc, nStart, bFocusOnly, prcClip);
    ReleaseDC(g.hwndMain, dc);
    return ok;
}
