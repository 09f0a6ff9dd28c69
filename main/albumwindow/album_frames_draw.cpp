// Frames of the shown spread: mount, picture from the page load list, the information colour,
// memo on ruled paper and its incomplete-information mark.
#include "main/albumwindow/album_search_view.h"
#include "main/albumwindow/album_paint.h"
#include "main/albumwindow/album_marks.h"
#include "main/albumwindow/album_info_checks.h"
#include "main/albumwindow/album_frame_extras.h"
#include "main/albumcommands/insert_job.h"
#include "main/composer/pc_state.h"
#include "main/viewer/viewer_commands.h"
#include "platform/Corvell/picture_ops.h"
#include "main/albumwindow/album_view.h"
#include "main/albumwindow/album_pictures.h"
#include "main/albumwindow/album_thumbs.h"
#include "main/storage/abm_wnd.h"
#include "main/storage/abm_paths.h"
#include "main/startup/globals.h"
#include "main/startup/memo_files.h"
#include "main/startup/text_lines.h"
#include "shared/phase_clock.h"
#include <algorithm>
#include <string>

namespace {

constexpr COLORREF kRule = 0xC0C0C0;
constexpr COLORREF kFocus = 0x008000;
constexpr COLORREF kSelected = 0x00FF00;
constexpr COLORREF kFocusFrame = 0x0000FF, kSelectedFrame = 0xFF80FF, kHandle = 0xFF0000;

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

// Focus, selection and handles are not shown while the album's focus is hidden, an insertion
// job runs, the album plays, a layout is captured, the album is a protected book or the pointer
// rests on no frame; on the pictures and the memos (not the empty frames) neither while the
// print composer is open. An inactive window shows them as an active one does.
bool MarksForbidden(const ABM_WND *a, const ABM_VIEW *v, bool onPicture = true)
{
    bool shown = IsAbmShowingSearchResult(a) != 0;
    return a->ndselr || g_insertJob.lpFiles || a->nAbmKind != 0 || !v || v->nLayoutCapture || (v->nDragState >> 16) == 2 ||
           IsPlayAlbumActive() || (onPicture && GetPcState()) || (v->bFocusIdle && !shown);
}

// The fonts of a memo: F follows the album's zoom when frame flag 5 is set, F0 never; cy and
// cy0 are the heights of "8" in them, s the scale of line spacing. The frames of a spread mostly
// share one memo font, so the last few pairs made are kept (painting is on the window thread).
struct MemoFonts {
    HFONT f = nullptr, f0 = nullptr;
    int cy = 12, cy0 = 12;
    double s = 1;
    MemoFonts(HDC dc, const ABM_WND *a, const ABM_FRAME &fr)
    {
        LOGFONTW lf = fr.lfMemo;
        if (!lf.lfFaceName[0]) GetDefAbmTxtFont(&lf);
        if (!lf.lfHeight) lf.lfHeight = -12;
        int dpi = g.nDpi > 0 ? g.nDpi : 96;
        lf.lfHeight = lf.lfHeight * dpi / 96;
        LOGFONTW zoomed = lf;
        if (GetFrameFlag(&fr, 5)) {
            s = a->nZoom / 100.0;
            zoomed.lfHeight = lf.lfHeight * a->nZoom / 100;
        }
        const Pair &p = Find(dc, lf, zoomed);
        f0 = p.f0;
        f = p.f;
        cy = p.cy;
        cy0 = p.cy0;
    }
    bool ok() const { return f && f0; }

private:
    struct Pair {
        LOGFONTW lf0, lf;
        HFONT f0, f;
        int cy0, cy;
    };
    static constexpr int kKept = 4;
    static Pair s_kept[kKept];
    static int s_next;
    static const Pair &Find(HDC dc, const LOGFONTW &lf0, const LOGFONTW &lf)
    {
        for (const Pair &p : s_kept)
            if (p.f0 && p.f && !memcmp(&p.lf0, &lf0, sizeof lf0) && !memcmp(&p.lf, &lf, sizeof lf)) return p;
        Pair &p = s_kept[s_next];
        s_next = (s_next + 1) % kKept;
        if (p.f0) DeleteObject(p.f0);
        if (p.f) DeleteObject(p.f);
        p.lf0 = lf0;
        p.lf = lf;
        p.f0 = CreateFontIndirectW(&lf0);
        p.f = CreateFontIndirectW(&lf);
        p.cy0 = Height(dc, p.f0);
        p.cy = Height(dc, p.f);
        return p;
    }
    static int Height(HDC dc, HFONT font)
    {
        if (!font) return 12;
        HGDIOBJ old = SelectObject(dc, font);
        SIZE eight{};
        GetTextExtentPoint32W(dc, L"8", 1, &eight);
        SelectObject(dc, old);
        return eight.cy > 0 ? eight.cy : 12;
    }
};
MemoFonts::Pair MemoFonts::s_kept[MemoFonts::kKept];
int MemoFonts::s_next;

int Round(double v) { return int(v + 0.5); }

// Ruled paper: white, with a line at the bottom of each text line (heights given per line).
// White paper over the memo rectangle with a ruled line after each line's height, up to
// nLines lines or the rectangle's bottom.
template <class LineHeight> void DrawRuledPaper(HDC dc, const RECT &rc, int nLines, LineHeight height)
{
    int w = rc.right - rc.left, h = rc.bottom - rc.top;
    FillRect(dc, &rc, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    HPEN pen = CreatePen(PS_SOLID, 1, kRule);
    HGDIOBJ oldPen = SelectObject(dc, pen);
    int y = 0;
    for (int j = 0; j < nLines; ++j) {
        y = Round(y + height(j));
        if (y >= h) break;
        MoveToEx(dc, rc.left, rc.top + y, nullptr);
        LineTo(dc, rc.left + w, rc.top + y);
    }
    SelectObject(dc, oldPen);
    DeleteObject(pen);
}

// The focused frame's memo is red while this window shows the current hit of a search.
COLORREF MemoColour(const ABM_WND *a, int k, COLORREF own)
{
    return k == a->nFocus && IsAbmShowingSearchResult(a) ? RGB(255, 0, 0) : own;
}

void DrawMemoMarks(HDC dc, ABM_WND *a, int k, const RECT &rc)
{
    if (!MarksForbidden(a, GetAbmView(a)) && (k == a->nFocus || IsSelected(a, k)))
        DrawWaku(dc, rc.left, rc.top, rc.right, rc.bottom, 2, k == a->nFocus ? kFocus : kSelected);
}

// The rich-text file of the frame's memo, when there is one.
bool GetFrameRtfPath(const ABM_WND *a, int k, wchar_t *rtf)
{
    wchar_t txt[MAX_PATH];
    if (!GetFrameTxtPath(a, k, txt)) return false;
    lstrcpynW(rtf, txt, MAX_PATH);
    return ChangeFileExtension(rtf, L"rtf") && CheckFileExistence(rtf) == 1;
}

// The memo rectangle, false when the frame has none or it lies outside the clip.
bool MemoRectInClip(const ABM_WND *a, int k, const RECT *clip, RECT *rc)
{
    if (!HasFrameMemoRect(a, k)) return false;
    *rc = GetFrameMemoRect(a, k);
    RECT x;
    return !clip || IntersectRect(&x, rc, clip);
}

} // namespace

// The memo's rich-text file, laid out by runs.
void DrawFrameRtfMemo(HDC dc, ABM_WND *a, int k, const RECT *clip)
{
    wchar_t rtf[MAX_PATH];
    RECT rc;
    if (!a || !a->lpFrame || k < 0 || k >= a->nNum || !GetFrameRtfPath(a, k, rtf) || !MemoRectInClip(a, k, clip, &rc)) return;
    const ABM_FRAME &f = a->lpFrame[k];
    MemoFonts mf(dc, a, f);
    if (!mf.ok()) return;
    int w = rc.right - rc.left, h = rc.bottom - rc.top;
    DWORD len = 0;
    char *bytes = static_cast<char *>(LoadFile(rtf, &len));
    std::string text(bytes ? bytes : "", bytes ? len : 0);
    FreePtr(&bytes);
    if (!text.empty() && text.back() == 0x1A) text.pop_back();
    int n = 0;
    HGDIOBJ old = SelectObject(dc, mf.f0);
    GetRTFArray(dc, Round(w / mf.s), Round(h / mf.s), text.c_str(), nullptr, &n, GetFrameFlag(&f, 5), 100,
                GetDeviceCaps(dc, LOGPIXELSY), FALSE);
    RTF_RUN *runs = GetRTFRuns();
    if (n > RTF_RUN_MAX) n = RTF_RUN_MAX;
    int tallest[RTF_LINE_MAX + 2] = {}, lastLine = -1;
    for (int i = 0; runs && i < n; ++i) {
        int line = runs[i].nLine;
        if (line < 0 || line > RTF_LINE_MAX) continue;
        if (runs[i].nHeight > tallest[line]) tallest[line] = runs[i].nHeight;
        if (line > lastLine) lastLine = line;
    }
    auto lineHeight = [&](int j) { return (j <= RTF_LINE_MAX && tallest[j] ? tallest[j] : mf.cy0) * mf.s; };
    if (!GetFrameFlag(&f, 4)) {
        DrawRuledPaper(dc, rc, 49, lineHeight);
        DrawMemoMarks(dc, a, k, rc);
    }
    const ABM_VIEW *v = GetAbmView(a);
    if (runs && HasPicture(a, k) && !(v && v->nLayoutCapture)) {
        SetBkMode(dc, TRANSPARENT);
        double bottoms[RTF_LINE_MAX + 2] = {}, y = 0;
        for (int j = 0; j <= lastLine && j <= RTF_LINE_MAX; ++j) bottoms[j] = y += lineHeight(j);
        for (int i = 0; i < n; ++i) {
            const RTF_RUN &r = runs[i];
            if (!r.lpszText || r.nLine < 0 || r.nLine > RTF_LINE_MAX) continue;
            LOGFONTW lf = r.lf;
            lf.lfHeight = Round(lf.lfHeight * mf.s);
            HFONT font = CreateFontIndirectW(&lf);
            if (!font) continue;
            HGDIOBJ of = SelectObject(dc, font);
            SetTextColor(dc, MemoColour(a, k, r.crText));
            TextOutW(dc, rc.left + Round(r.nLeft * mf.s), rc.top + Round(bottoms[r.nLine] - r.nHeight * mf.s), r.lpszText,
                     int(wcslen(r.lpszText)));
            SelectObject(dc, of);
            DeleteObject(font);
        }
    }
    for (int i = 0; runs && i < RTF_RUN_MAX; ++i) FreePtr(&runs[i].lpszText);
    SelectObject(dc, old);
}

namespace {

// Whether the frame's picture has a memo with text, as the memo test counts it (an empty file,
// or one holding only the byte-order mark, is none), without the test's tidying: a paint
// deletes nothing.
bool HasMemoText(const ABM_WND *a, int k)
{
    wchar_t memo[MAX_PATH];
    if (!HasPicture(a, k) || !GetFrameTxtPath(a, k, memo)) return false;
    WIN32_FILE_ATTRIBUTE_DATA fa;
    if (!GetFileAttributesExW(memo, GetFileExInfoStandard, &fa) || (fa.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
        return false;
    const uint64_t len = (uint64_t(fa.nFileSizeHigh) << 32) | fa.nFileSizeLow;
    if (len == 0) return false;
    if (len != 2) return true;
    unsigned char b[2] = {};
    DWORD got = 0;
    HANDLE h = CreateFileW(memo, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
    if (h == INVALID_HANDLE_VALUE) return true;
    const bool read = ReadFile(h, b, 2, &got, nullptr) && got == 2;
    CloseHandle(h);
    return !(read && b[0] == 0xFF && b[1] == 0xFE);
}

} // namespace

void DrawFrameMemo(HDC dc, ABM_WND *a, int k, const RECT *clip)
{
    if (!a || !a->lpFrame || k < 0 || k >= a->nNum) return;
    wchar_t rtf[MAX_PATH];
    // The rich-text file is the memo's only while there is a memo: left beside an empty one it
    // is not shown.
    if (!a->XmlView && HasMemoText(a, k) && GetFrameRtfPath(a, k, rtf)) return DrawFrameRtfMemo(dc, a, k, clip);
    RECT rc;
    if (!MemoRectInClip(a, k, clip, &rc)) return;
    const ABM_FRAME &f = a->lpFrame[k];
    MemoFonts mf(dc, a, f);
    if (!mf.ok()) return;
    int h = rc.bottom - rc.top, w = rc.right - rc.left;
    int n = 1;
    for (int j = 0; j <= 48; ++j) n += h >= (j + 1) * mf.cy ? 1 : 0;
    if (!GetFrameFlag(&f, 4)) {
        DrawRuledPaper(dc, rc, n - 1, [&](int) { return mf.cy0 * mf.s; });
        DrawMemoMarks(dc, a, k, rc);
    }
    const ABM_VIEW *v = GetAbmView(a);
    if (!HasPicture(a, k) || (v && v->nLayoutCapture)) return;
    wchar_t path[MAX_PATH];
    void *text = nullptr;
    if (a->XmlView) text = MakeFrameInfoText(a, k);
    else if (GetFrameTxtPath(a, k, path)) text = LoadFrameText(path);
    if (text) {
        wchar_t *t = static_cast<wchar_t *>(text);
        size_t len = wcslen(t);
        if (len && t[len - 1] == 0x1A) t[len - 1] = 0;
        // Lines are broken at zoom 100 when the memo's font follows the zoom (the same breaks at
        // every zoom); a font that does not follow it is broken at the width it is drawn in, so
        // no line runs past the memo. A memo longer than the box shows the lines that fit, the
        // last as it stands.
        const int w100 = Round(w / mf.s);
        const int maxLines = std::min(std::min(n, 50), Round(h / mf.s) / mf.cy0);
        HGDIOBJ old = SelectObject(dc, mf.f0);
        const TextLines laid = BreakTextLines(dc, w100, t, maxLines, false);
        SelectObject(dc, mf.f);
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, MemoColour(a, k, f.crMemo));
        int d = 1;
        for (const std::wstring &line : laid.lines) {
            TextOutW(dc, rc.left, rc.top + d, line.c_str(), int(line.size()));
            d = Round(d + mf.cy0 * mf.s);
        }
        SelectObject(dc, old);
        FreePtr(&text);
    }
    // Photo information that lacks an item the delivery standard requires.
    if (a->XmlView && IsFrameInfoIncomplete(a, k)) {
        int bw = GetAbmMarkCellWidth(), bh = GetAbmMarkCellHeight();
        DrawAbmMark(dc, ABMMARK_WARNING, rc.right - bw + 2, rc.bottom - bh + 6);
    }
}

namespace {

// The colour a frame's picture is edged with for its information file: yellow for a reference
// drawing, blue for photo information; CLR_INVALID for none.
COLORREF InfoColour(const ABM_WND *a, int k)
{
    const ABM_FRAME &f = a->lpFrame[k];
    if (GetFrameFlag(&f, FRMFLAG_DRAWING)) return 0x00FFFF;
    if (!GetFrameFlag(&f, FRMFLAG_PHOTOXML)) return CLR_INVALID;
    wchar_t xml[MAX_PATH];
    return GetFrameXmlPath(a, k, xml) && GetFileAttributesW(xml) != INVALID_FILE_ATTRIBUTES ? 0xFF0000 : CLR_INVALID;
}

static void DrawFrameAs(HDC dc, ABM_WND *a, int k, const ABM_LOAD_ENTRY *e, LONG transparent);

static void DrawFrameAs(HDC dc, ABM_WND *a, int k, const ABM_LOAD_ENTRY *e, LONG transparent)
{
    RECT fr = FrameRect(a, k);
    const ABM_VIEW *v = GetAbmView(a);
    const ABM_FRAME &f = a->lpFrame[k];
    bool capture = v && v->nLayoutCapture == 1;
    bool forbidden = MarksForbidden(a, v);
    bool focus = k == a->nFocus, selected = IsSelected(a, k);
    // White border and shadow, as the frame's settings ask: not around a picture the page shows
    // through (an animation excepted), a turned one, or while a picture is being resized. An
    // empty frame has them around its box.
    auto borderAndShadow = [&](const RECT &pic) {
        const bool plain = (transparent == -1 || GetFrameFlag(&f, 2)) && f.nRotation == 0 && !(v && (v->nDragState >> 16) == 2);
        bool border = plain && GetFrameFlag(&f, 10) != 0;
        if (plain && GetFrameFlag(&f, 9)) {
            int m = border ? 10 : 0;
            DrawRectShadow(dc, pic.left - m, pic.top - m, pic.right + m, pic.bottom + m, 8, 8);
        }
        if (border) DrawWaku(dc, pic.left - 10, pic.top - 10, pic.right + 10, pic.bottom + 10, 10, RGB(255, 255, 255));
    };
    if (!HasPicture(a, k) || capture) {
        Fill(dc, fr, RGB(255, 255, 255));
        if (!MarksForbidden(a, v, false) && (focus || selected)) DrawWaku(dc, fr.left, fr.top, fr.right, fr.bottom, 2, focus ? kFocusFrame : kSelectedFrame);
        borderAndShadow(fr);
        return;
    }
    RECT pic = GetFrameImageRect(a, k);
    borderAndShadow(pic);
    if (e && e->pDisplay && transparent != -1) {
        // The page shows through the picture's transparent colour; an animation's pictures are
        // laid over white instead, as each of them is when it plays.
        if (GetFrameFlag(&f, 2)) Fill(dc, pic, RGB(255, 255, 255));
        const auto *h = static_cast<const BITMAPINFOHEADER *>(e->pDisplay);
        MyDibBlt(dc, pic.left, pic.top, pic.right - pic.left, pic.bottom - pic.top, e->pDisplay, 0, 0, h->biWidth,
                 h->biHeight < 0 ? -h->biHeight : h->biHeight, 100, transparent, 0);
    } else if (e && e->pDisplay) {
        DrawDib(dc, e->pDisplay, pic.left, pic.top, pic.right - pic.left, pic.bottom - pic.top);
    } else {
        // No picture could be made (its file is gone and no thumbnail was kept, or it cannot
        // be read): a tile with the file's name stands in, with the missing-file mark below,
        // so that the user sees which picture the frame holds.
        Fill(dc, pic, RGB(210, 210, 210));
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, RGB(90, 90, 90));
        DrawTextW(dc, GetFileName(f.szFile), -1, &pic, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX);
    }
    if (!DrawFrameShotDate(dc, a, k, pic)) return;
    DrawFrameAttachmentMarks(dc, a, k, pic);
    // A layout picture shows no link marks; a missing file is marked all the same.
    if (!(v && v->nLayoutCapture)) {
        DrawFrameFileMark(dc, a, k, pic.left, pic.top);
    } else if (GetFrameFileMark(a, k) == 1) {
        DrawFrameFileMark(dc, a, k, pic.left, pic.top);
    }
    COLORREF info = InfoColour(a, k);
    if (!forbidden && focus) {
        DrawWaku(dc, pic.left, pic.top, pic.right, pic.bottom, 2, kFocusFrame);
        if (!a->FixThumb && !IsAbmShowingSearchResult(a)) {
            for (POINT c : {POINT{pic.left, pic.top}, POINT{pic.right - 8, pic.top}, POINT{pic.left, pic.bottom - 8},
                            POINT{pic.right - 8, pic.bottom - 8}})
                DrawRect(dc, c.x, c.y, 8, 8, kHandle);
        }
    } else if (!forbidden && selected) {
        DrawWaku(dc, pic.left, pic.top, pic.right, pic.bottom, 2, kSelectedFrame);
    } else if (info != CLR_INVALID) {
        DrawWaku(dc, pic.left, pic.top, pic.right, pic.bottom, 2, info);
    }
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
    SIZE kept{}, s{};
    if (dib) {
        // The picture the spread shows, at the size it was made.
        const auto *h = static_cast<const BITMAPINFOHEADER *>(dib);
        kept = SIZE{h->biWidth, h->biHeight < 0 ? -h->biHeight : h->biHeight};
        s = GetFrameDrawSize(a, k, kept, SIZE{fr.right - fr.left, fr.bottom - fr.top});
    } else if (!HasPicture(a, k) || !GetFrameDrawSize(a, k, &s, &kept)) {
        // Not made yet: the size of the frame's own picture; without one, the whole box.
        return fr;
    }
    int x = fr.left + (fr.right - fr.left - s.cx) / 2, y = fr.top + (fr.bottom - fr.top - s.cy) / 2;
    // A picture at most 4 pixels larger than its drawn size each way is drawn as it is, centred
    // on the drawn place, not resampled.
    const int ex = kept.cx - s.cx, ey = kept.cy - s.cy;
    if (ex >= 0 && ex <= 4 && ey >= 0 && ey <= 4) {
        const int l = x + (s.cx - kept.cx) / 2, t = y + (s.cy - kept.cy) / 2;
        return RECT{l, t, l + kept.cx, t + kept.cy};
    }
    return RECT{x, y, x + s.cx, y + s.cy};
}

// The transparent colour the painter drew the frame at this place with (-1 none), without
// opening its file again: a hit test runs at every pointer move.
static LONG DrawnTransparentColor(const ABM_WND *a, const ABM_VIEW *v, int place)
{
    int k = a->nPageAtom + place;
    if (k >= a->nNum || !HasPicture(a, k) || place >= ABM_SPREAD_MAX_FRAMES) return -1;
    const ABM_LOAD_ENTRY &e = v->load[place];
    return e.bTransparentKnown && e.nFrame == k && e.pSource == a->lpFrame[k].hImage ? e.crTransparent : -1;
}

// The frames are searched in the order opposite to the painter's: the pictures the page shows
// through first (they are drawn over the others), then the rest from the first place on (an
// earlier frame lies on a later one).
int HitTestFrame(const ABM_WND *a, POINT pt, int *pnPart)
{
    if (pnPart) *pnPart = 0;
    const ABM_VIEW *v = GetAbmView(a);
    if (!a->lpFrame || !v || v->bFrontCover || v->bBackCover) return -1;
    if (pt.x < GetPageAreaLeft(a) || pt.y < GetPageAreaTop(a) || pt.x >= GetPageAreaRight(a) || pt.y >= GetPageAreaBottom(a))
        return -1;
    const int places = v->nFramePositions < ABM_SPREAD_MAX_FRAMES ? v->nFramePositions : ABM_SPREAD_MAX_FRAMES;
    for (int pass = 0; pass < 2; ++pass)
        for (int place = 0; place < places; ++place) {
            const int k = a->nPageAtom + place;
            if (k >= a->nNum) continue;
            const bool seeThrough = DrawnTransparentColor(a, v, place) != -1;
            if (seeThrough != (pass == 0)) continue;
            if (HasFrameMemoRect(a, k)) {
                RECT m = GetFrameMemoRect(a, k);
                if (PtInRect(&m, pt)) {
                    if (pnPart) *pnPart = 2;
                    return k;
                }
            }
            RECT fr = FrameRect(a, k);
            if (!PtInRect(&fr, pt)) continue;
            if (!seeThrough && !HasPicture(a, k)) {
                if (pnPart) *pnPart = 1;
                return k;
            }
            // Beside the drawn picture the page shows: the search goes on.
            RECT pic = GetFrameImageRect(a, k);
            if (!PtInRect(&pic, pt)) continue;
            if (!seeThrough && GetFrameFlag(&a->lpFrame[k], 12)) return -1;
            if (pnPart) *pnPart = 1;
            return k;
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
            e.bTransparentKnown = 0;
        }
        if (!f.szFile[0]) {
            FreePtr(&e.pDisplay);
            e.pSource = nullptr;
            e.bNeedsLoading = 0;
            continue;
        }
        // A frame without its thumbnail gets one now, or the null marker when none can be made.
        void *fitted = nullptr;
        PhaseClock making("album paint: thumbnails made from the pictures");
        if (!f.hImage || f.hImage == ABM_THUMB_IN_FILE) MakeFrameThumbFromFile(a, k, &fitted);
        making.Stop();
        if (e.pSource != f.hImage || !e.pDisplay) {
            PhaseClock decoding("album paint: stored thumbnails decoded, transparent colours read");
            FreePtr(&e.pDisplay);
            // A thumbnail just made shows its picture as it was before encoding.
            e.pDisplay = fitted ? fitted : GetFrameDib(a, k, nullptr);
            fitted = nullptr;
            // Read from the file once per picture, not at every paint.
            e.crTransparent = GetFrameTransparentColor(a, k);
            e.bTransparentKnown = 1;
            e.pSource = f.hImage;
            e.bNeedsLoading = e.pDisplay ? 1 : 0;
        }
        FreePtr(&fitted);
    }
    v->bPageCacheValid = 1;
}

void DrawPageFrames(HDC dc, ABM_WND *a)
{
    ABM_VIEW *v = GetAbmView(a);
    if (!v || !a->lpFrame) return;
    // A drag keeps the spread without the dragged frames (the focused and selected ones) as a
    // layer: the paint that makes it draws the others, the paints over it only the dragged ones;
    // a drag that moves no frame draws none over it.
    const int rebuild = v->nDragState >> 16, mode = v->nDragState & 0xFFFF;
    if (!rebuild && mode != 0 && mode != 1 && mode != 2) return;
    auto admitted = [&](int k) {
        if (mode != 1 && mode != 2) return true;
        const bool dragged = k == a->nFocus || IsSelected(a, k);
        return rebuild ? !dragged : dragged;
    };
    // Last to first, so that an earlier frame lies on a later one, and the pictures with a
    // transparent colour after all the opaque ones, on top of them.
    LONG transparent[ABM_SPREAD_MAX_FRAMES];
    for (int place = 0; place < v->nFramePositions && place < ABM_SPREAD_MAX_FRAMES; ++place) {
        int k = a->nPageAtom + place;
        const ABM_LOAD_ENTRY &e = v->load[place];
        if (k >= a->nNum || !HasPicture(a, k)) transparent[place] = -1;
        else if (e.bTransparentKnown && e.nFrame == k && e.pSource == a->lpFrame[k].hImage) transparent[place] = e.crTransparent;
        else transparent[place] = GetFrameTransparentColor(a, k);
    }
    for (int pass = 0; pass < 2; ++pass)
        for (int place = v->nFramePositions - 1; place >= 0; --place) {
            int k = a->nPageAtom + place;
            if (k >= a->nNum || (transparent[place] != -1) != (pass == 1) || !admitted(k)) continue;
            PhaseClock frames("album paint: frames drawn");
            DrawFrameAs(dc, a, k, &v->load[place], transparent[place]);
            frames.Stop();
            PhaseClock memos("album paint: memos drawn");
            // A spread captured as a layout picture without its memos shows no memo beside a
            // picture: only the empty slots keep theirs.
            if (!(v->nLayoutCapture == 2 && HasPicture(a, k))) DrawFrameMemo(dc, a, k, nullptr);
        }
}
