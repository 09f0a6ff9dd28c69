// The book-cover editor: a frame drawn from the wizard design pack around one editing page, on
// which pictures, texts and free-form texts are laid over the album's cover spread (958 x 600
// canvas units: back cover, spine, front cover) and saved as the album's three cover files.
#include "main/design/cover_editor.h"
#include "main/albumwindow/album_open.h"
#include "main/composer/edit_grips.h"
#include "main/design/album_covers.h"
#include "main/design/cover_catalog.h"
#include "main/design/design_packs.h"
#include "main/startup/file_dialogs.h"
#include "main/startup/file_scan.h"
#include "main/startup/globals.h"
#include "main/entry/media_playback.h"
#include "main/entry/modal_loop.h"
#include "main/startup/media_types.h"
#include "main/startup/message_boxes.h"
#include "main/startup/modal.h"
#include "main/startup/text_dialogs.h"
#include "main/storage/abm_paths.h"
#include "main/storage/abm_wnd.h"
#include "main/storage/album_profile_ops.h"
#include "main/storage/bookshelf_view.h"
#include "platform/Corvell/corvell.h"
#include "platform/Corvell/picture_ops.h"
#include "platform/Corvell/pictures.h"
#include "platform/Corvell/text_drawing.h"
#include "platform/Corvell/text_effects.h"
#include "platform/scoped_handles.h"
#include <shellapi.h>
#include <cmath>
#include <cstdio>
#include <cwchar>

namespace {

constexpr int CW = 958, CH = 600;              // the canvas
constexpr int PANEL_SPINE = 445, PANEL_RIGHT = 513;
constexpr int PAGE_EDIT = 250;
enum : int { ID_CLOSE = 100, ID_ADD_IMAGE = 105, ID_ADD_TEXT = 106, ID_OK = 107, ID_CANCEL = 108 };
enum : int {
    CMD_IMAGE_DELETE = 20901, CMD_TEXT_ADD = 20918, CMD_TEXT_EDIT = 20919, CMD_TEXT_DELETE = 20920,
    CMD_SHADOW_ON = 20938, CMD_SHADOW_OFF = 20939, CMD_BORDER_ON = 20940, CMD_BORDER_OFF = 20941,
    CMD_TRASH_SHOW = 20942, CMD_TRASH_HIDE = 20943, CMD_CHOOSE_COVER = 20944,
};
constexpr wchar_t kFrameClass[] = L"TAVR_WIZ_FRAME", kPaneClass[] = L"TAVR_WIZ_EDITCVRWND",
                  kSurfaceClass[] = L"TAVR_WIZ_EDITCVR";
constexpr wchar_t kProfileUnreadable[] =
    L"アルバムのデータを読み込めないため、ブックカバーを保存できませんでした。\r\nアルバムのデータが壊れていないか確認してください。";

struct CVRWIZ_STATE {
    HWND hFrame;
    void *lpCork;
    SIZE szCork;
    void *lpArea;
    SIZE szArea;
    RECT rcTitle;
    LOGFONTW lfTitle;
    wchar_t szTitle[128];
    HWND hClose;
    void *lpClose;
    HWND hOk;
    void *lpOk;
    HWND hCancel;
    void *lpCancel;
    HWND hPane, hSurface;
    CVR_IMAGE_OBJ *lpImage;
    int nImage;
    CVR_TEXT_OBJ *lpText;
    int nText;
    HBITMAP hbmBack;
    int bPlacing;
    TEXTFX_OBJ fxPlace;
    int bFirstLine;
    TEXTFX_OBJ *lpFx;
    int nFx;
    POINT ptLast;
    void *lpEdBtns;
    SIZE szEdBtns;
    HWND hAddImage, hAddText;
    void *lpTrash;
    SIZE szTrash;
    void *lpBtnCaption;
    SIZE szBtnCaption;
    CVR_TEXT_OBJ title;
    wchar_t szAlbumTitle[128];
    int bRightToLeft;
    ABM_WND *abm;
    int nPage;
    int bTrashHidden;
    HMODULE hPack;
    COVER_EDITOR_STATE tips;
    int nSaveResult;  // what OK's save gave, for the caller
};

CVRWIZ_STATE *s_wiz;
COVER_EDITOR_STATE *s_testTips;

int S(int n) { return MulDiv(n, g.nDpi > 0 ? g.nDpi : 96, 96); }
int SurfaceW() { return S(749) - S(56) - 2 * S(15); }
int SurfaceH() { return S(525) - S(72) - 2 * S(15); }

SIZE DibSize(const void *dib)
{
    int w = 0, h = 0;
    GetDibSize(dib, &w, &h);
    return SIZE{w, h};
}

// ---------------------------------------------------------------------------------------
// Objects.

void FreeImage(CVR_IMAGE_OBJ &o) { FreePtr(&o.lpDib); }
void FreeText(CVR_TEXT_OBJ &o) { FreePtr(&o.lpText); }
void FreeFx(TEXTFX_OBJ &o)
{
    FreePtr(&o.pGuide1);
    FreePtr(&o.pGuide2);
    FreePtr(&o.pszText);
}

template <class T> bool Append(T **list, int *count, const T &item)
{
    void *grown = ReAllocPtr(*list, sizeof(T) * size_t(*count + 1));
    if (!grown) return false;
    *list = static_cast<T *>(grown);
    (*list)[(*count)++] = item;
    return true;
}

template <class T> void RemoveAt(T *list, int *count, int i)
{
    memmove(&list[i], &list[i + 1], sizeof(T) * size_t(*count - i - 1));
    --*count;
}

template <class T> int RaiseToTop(T *list, int count, int i)
{
    if (i < 0 || i >= count - 1) return i;
    T keep = list[i];
    memmove(&list[i], &list[i + 1], sizeof(T) * size_t(count - i - 1));
    list[count - 1] = keep;
    return count - 1;
}

wchar_t *CopyText(const wchar_t *text)
{
    const size_t n = wcslen(text ? text : L"") + 1;
    auto *copy = static_cast<wchar_t *>(AllocPtr(n * sizeof(wchar_t)));
    if (copy) memcpy(copy, text ? text : L"", n * sizeof(wchar_t));
    return copy;
}

HFONT CanvasFont(const LOGFONTW &lf)
{
    LOGFONTW f = lf;
    f.lfHeight = lf.lfHeight * CW / 640;
    f.lfQuality = NONANTIALIASED_QUALITY;  // the saved covers keep crisp letters
    return CreateFontIndirectW(&f);
}

} // namespace

SIZE MeasureCvrText(HDC dc, const CVR_TEXT_OBJ &t)
{
    ScopedFont font(CanvasFont(t.lf));
    ScopedSelect keep(dc, font);
    if (t.bVertical) {
        // As vertical writing draws it: each character in a cell one text height high.
        SIZE out{};
        MeasureMultiLineTextVertical(dc, t.lpText ? t.lpText : L"", 0, 0, &out);
        return out;
    }
    SIZE eight{};
    GetTextExtentPoint32W(dc, L"8", 1, &eight);
    const int lineH = eight.cy;
    int width = 0, lines = 0;
    const wchar_t *p = t.lpText ? t.lpText : L"";
    for (;;) {
        const wchar_t *end = wcsstr(p, L"\r\n");
        const int n = end ? int(end - p) : int(wcslen(p));
        SIZE sz{};
        if (n) GetTextExtentPoint32W(dc, p, n, &sz);
        int w = sz.cx + (t.lf.lfItalic ? eight.cx / 2 : 0);
        if (w > width) width = w;
        ++lines;
        if (!end) break;
        p = end + 2;
    }
    return SIZE{width, lines * lineH};
}

POINT WindowToCanvas(int x, int y)
{
    return POINT{int(std::floor(x * double(CW) / SurfaceW() + 0.5)), int(std::floor(y * double(CH) / SurfaceH() + 0.5))};
}

POINT CanvasToWindow(int x, int y)
{
    return POINT{int(std::floor(x * double(SurfaceW()) / CW + 0.5)), int(std::floor(y * double(SurfaceH()) / CH + 0.5))};
}

RECT SnapCvrRect(RECT rc)
{
    auto move = [&](int dx, int dy) { OffsetRect(&rc, dx, dy); };
    auto w = [&] { return rc.right - rc.left; };
    auto h = [&] { return rc.bottom - rc.top; };
    auto close10 = [](int a, int b) { return std::abs(a - b) < 10; };
    if (close10(rc.left, 0)) move(-rc.left, 0);
    if (close10(rc.left, PANEL_SPINE)) move(PANEL_SPINE - rc.left, 0);
    if (close10(rc.left, PANEL_RIGHT)) move(PANEL_RIGHT - rc.left, 0);
    if (close10(rc.right, PANEL_SPINE)) move(PANEL_SPINE - rc.right, 0);
    if (close10(rc.right, PANEL_RIGHT)) move(PANEL_RIGHT - rc.right, 0);
    if (close10(rc.right, CW)) move(CW - rc.right, 0);
    if (close10(rc.top, 0)) move(0, -rc.top);
    if (close10(rc.bottom, CH)) move(0, CH - rc.bottom);
    if (close10(rc.left, (PANEL_SPINE - w()) / 2)) move((PANEL_SPINE - w()) / 2 - rc.left, 0);
    if (close10(rc.left, (CW - w()) / 2)) move((CW - w()) / 2 - rc.left, 0);
    if (close10(rc.left, (PANEL_SPINE - w()) / 2 + PANEL_RIGHT)) move((PANEL_SPINE - w()) / 2 + PANEL_RIGHT - rc.left, 0);
    if (close10(rc.top, (CH - h()) / 2)) move(0, (CH - h()) / 2 - rc.top);
    return rc;
}

RECT RecentreIfOutside(RECT rc)
{
    const int w = rc.right - rc.left, h = rc.bottom - rc.top;
    if (rc.left >= CW - 10 || rc.top >= CH - 6 || rc.right <= 9 || rc.bottom <= 6)
        rc = RECT{(CW - w) / 2, (CH - h) / 2, (CW - w) / 2 + w, (CH - h) / 2 + h};
    return rc;
}

namespace {

// ---------------------------------------------------------------------------------------
// The canvas.

void InvertSquare(HDC dc, int x, int y, int side) { PatBlt(dc, x, y, side, side, DSTINVERT); }

void DrawCvrImages(HDC dc, bool marks)
{
    for (int i = 0; i < s_wiz->nImage; ++i) {
        const CVR_IMAGE_OBJ &o = s_wiz->lpImage[i];
        const int x = o.rc.left, y = o.rc.top, w = o.rc.right - o.rc.left, h = o.rc.bottom - o.rc.top;
        const SIZE sz = DibSize(o.lpDib);
        if (o.crTransparent == -1) {
            if (o.bBorder) {
                RECT white = {x - 10, y - 10, x + w + 10, y + h + 10};
                FillRect(dc, &white, HBRUSH(GetStockObject(WHITE_BRUSH)));
            }
            SetStretchBltMode(dc, HALFTONE);
            StretchDibBlt(dc, x, y, w, h, o.lpDib, 0, 0, sz.cx, sz.cy);
            const int grow = o.bBorder ? 10 : 0;
            if (o.bShadow) DrawRectShadow(dc, x - grow, y - grow, x + w + grow, y + h + grow, 8, 8);
        } else {
            MyDibBlt(dc, x, y, w, h, o.lpDib, 0, 0, sz.cx, sz.cy, 100, o.crTransparent, 0);
        }
        if (!marks) continue;
        for (POINT c : {POINT{x, y}, POINT{x + w - 8, y}, POINT{x, y + h - 8}, POINT{x + w - 8, y + h - 8}}) InvertSquare(dc, c.x, c.y, 8);
        const POINT turn[] = {{x + 8, y - 4},      {x - 4, y + 8},     {x + w - 12, y - 4}, {x + w, y + 8},
                              {x - 4, y + h - 12}, {x + 8, y + h},     {x + w, y + h - 12}, {x + w - 12, y + h},
                              {x + w / 2 - 2, y - 8}, {x - 8, y + h / 2 - 2}, {x + w + 4, y + h / 2 - 2}, {x + w / 2 - 2, y + h + 4}};
        for (POINT c : turn) InvertSquare(dc, c.x, c.y, 4);
    }
}

void DrawOneText(HDC dc, CVR_TEXT_OBJ &t)
{
    const SIZE sz = MeasureCvrText(dc, t);
    ScopedFont font(CanvasFont(t.lf));
    ScopedSelect keep(dc, font);
    SetTextColor(dc, t.cr);
    SetBkMode(dc, TRANSPARENT);
    if (t.bVertical) {
        const RECT r = {t.rc.left, t.rc.top, t.rc.left + sz.cx, t.rc.top + sz.cy};
        DrawMultiLineTextVertical(dc, &r, t.lpText ? t.lpText : L"", 0);
    } else {
        SIZE eight{};
        GetTextExtentPoint32W(dc, L"8", 1, &eight);
        int y = t.rc.top;
        for (const wchar_t *p = t.lpText ? t.lpText : L"";; y += eight.cy) {
            const wchar_t *end = wcsstr(p, L"\r\n");
            TextOutW(dc, t.rc.left, y, p, end ? int(end - p) : int(wcslen(p)));
            if (!end) break;
            p = end + 2;
        }
    }
    t.rc.right = t.rc.left + sz.cx;
    t.rc.bottom = t.rc.top + sz.cy;
}

void DrawCvrTexts(HDC dc, bool marks)
{
    for (int i = 0; i < s_wiz->nText; ++i) {
        CVR_TEXT_OBJ &t = s_wiz->lpText[i];
        DrawOneText(dc, t);
        if (!marks) continue;
        ScopedGdiObject<HPEN> pen(CreatePen(PS_DOT, 1, RGB(255, 0, 0)));
        ScopedSelect keepPen(dc, pen);
        ScopedSelect keepBrush(dc, GetStockObject(NULL_BRUSH));
        Rectangle(dc, t.rc.left, t.rc.top, t.rc.right, t.rc.bottom);
        for (POINT c : {POINT{t.rc.left, t.rc.top}, POINT{t.rc.right - 8, t.rc.top}, POINT{t.rc.left, t.rc.bottom - 8},
                        POINT{t.rc.right - 8, t.rc.bottom - 8}})
            InvertSquare(dc, c.x, c.y, 8);
    }
}

void DrawCvrFxTexts(HDC dc, bool marks)
{
    const RECT canvas = {0, 0, CW, CH};
    for (int i = 0; i < s_wiz->nFx; ++i) {
        if (marks) TextFxShowGuide(dc, &s_wiz->lpFx[i]);
        TextFx(dc, &s_wiz->lpFx[i], &canvas, &canvas);
    }
}

} // namespace

int DrawCoverCanvas(HDC dc, int bToWindow, int bDragging)
{
    if (!s_wiz || !s_wiz->hbmBack) return 0;
    OffScreenDC mem(dc, CW, CH);
    if (!mem.ok()) return 0;
    {
        BitmapDC back(dc, s_wiz->hbmBack);
        BitBlt(mem, 0, 0, CW, CH, back, 0, 0, SRCCOPY);
    }
    const bool marks = bToWindow != 0;
    DrawCvrImages(mem, marks);
    DrawCvrTexts(mem, marks);
    DrawCvrFxTexts(mem, marks);
    if (bToWindow && s_wiz->title.lpText) DrawOneText(mem, s_wiz->title);
    if (bToWindow && bDragging && !s_wiz->bTrashHidden && s_wiz->lpTrash) {
        const SIZE t = s_wiz->szTrash;
        // The bin's ground (its top-left colour) is left out.
        MyDibBlt(mem, CW - t.cx, CH - t.cy, t.cx, t.cy, s_wiz->lpTrash, 0, 0, t.cx, t.cy, 100,
                 LONG(GetDibTopLeftColor(s_wiz->lpTrash)), 0);
    }
    if (!bToWindow) return BitBlt(dc, 0, 0, CW, CH, mem, 0, 0, SRCCOPY);
    const int wv = SurfaceW(), hv = SurfaceH();
    if (bDragging) {
        SetStretchBltMode(dc, COLORONCOLOR);
        return StretchBlt(dc, 0, 0, wv, hv, mem, 0, 0, CW, CH, SRCCOPY);
    }
    SelectObject(mem, GetStockObject(NULL_BRUSH));  // the bitmap is read below
    MemBlock whole(DibFromBitmap(mem.bitmap(), nullptr, 24));
    MemBlock fitted(whole ? GetModifyedDib(whole.get(), wv, hv, 1, 1) : nullptr);
    return fitted ? DibBlt(dc, 0, 0, wv, hv, fitted.get(), 0, 0) : 0;
}

namespace {

// Puts each written file in the place of its target: all of them, or none. The targets are
// first moved aside (".old"), then the new files take their names; when a step fails, what
// was done is undone and every target is as it was. A target that cannot be put back stays
// under its ".old" name rather than being lost.
bool ReplaceFilesTogether(const wchar_t *const *temps, const wchar_t *const *targets, int n)
{
    std::vector<std::wstring> aside(static_cast<size_t>(n));
    std::vector<bool> moved(size_t(n), false), placed(size_t(n), false);
    auto undo = [&] {
        for (int i = n - 1; i >= 0; --i) {
            if (placed[size_t(i)]) DeleteFileW(targets[i]);
            if (moved[size_t(i)]) MoveFileExW(aside[size_t(i)].c_str(), targets[i], MOVEFILE_REPLACE_EXISTING);
        }
    };
    for (int i = 0; i < n; ++i) {
        aside[size_t(i)] = std::wstring(targets[i]) + L".old";
        if (GetFileAttributesW(targets[i]) == INVALID_FILE_ATTRIBUTES) continue;
        DeleteFileW(aside[size_t(i)].c_str());  // left by an earlier run that could not finish
        if (!MoveFileExW(targets[i], aside[size_t(i)].c_str(), 0)) {
            undo();
            return false;
        }
        moved[size_t(i)] = true;
    }
    for (int i = 0; i < n; ++i) {
        if (!MoveFileExW(temps[i], targets[i], 0)) {
            undo();
            return false;
        }
        placed[size_t(i)] = true;
    }
    for (int i = 0; i < n; ++i)
        if (moved[size_t(i)]) DeleteFileW(aside[size_t(i)].c_str());
    return true;
}

} // namespace

int SaveCoverCanvas(ABM_WND *abm_w)
{
    if (!s_wiz || !abm_w) return 0;
    wchar_t front[MAX_PATH], spine[MAX_PATH], back[MAX_PATH];
    if (!GetAlbumCoverPaths(abm_w, front, spine, back)) return 0;
    ScopedGetDC screen(nullptr);
    OffScreenDC mem(screen, CW, CH);
    if (!mem.ok() || !DrawCoverCanvas(mem, 0, 0)) return 0;
    MemBlock spread(DibFromBitmap(mem.bitmap(), nullptr, 24));
    if (!spread) return 0;
    const bool rtl = s_wiz->bRightToLeft != 0;
    struct {
        RECT part;
        const wchar_t *path;
        wchar_t temp[MAX_PATH];
    } cuts[] = {{{0, 0, PANEL_SPINE, CH}, rtl ? front : back, L""},
                {{PANEL_RIGHT, 0, CW, CH}, rtl ? back : front, L""},
                {{PANEL_SPINE, 0, PANEL_RIGHT, CH}, spine, L""}};
    // Each part is written beside its file first: the album's covers change all three or not at all.
    bool ok = true;
    for (auto &c : cuts) {
        _snwprintf(c.temp, MAX_PATH - 1, L"%ls.new", c.path);
        c.temp[MAX_PATH - 1] = 0;
        void *part = nullptr;
        ok = CropDib(spread.get(), &c.part, &part) && SaveDibWithJFIF(c.temp, part, g.set.JpegQuality > 0 ? g.set.JpegQuality : 85);
        FreePtr(&part);
        if (!ok) break;
    }
    if (ok) {
        const wchar_t *temps[] = {cuts[0].temp, cuts[1].temp, cuts[2].temp};
        const wchar_t *targets[] = {cuts[0].path, cuts[1].path, cuts[2].path};
        ok = ReplaceFilesTogether(temps, targets, 3);
    }
    for (auto &c : cuts) DeleteFileW(c.temp);
    return ok ? 1 : 0;
}

namespace {

// A picture object for a loaded picture, fitted into 862 x 540 and centred.
void AddImageObject(void *dib, const wchar_t *path)
{
    const SIZE sz = DibSize(dib);
    RECT fit = {0, 0, sz.cx, sz.cy};
    GetJustifyedRect(&fit, 862, 540, 1);
    CVR_IMAGE_OBJ o{};
    o.lpDib = dib;
    o.crTransparent = GetTransparentColor(path);
    const int x = (CW - fit.right) / 2, y = (CH - fit.bottom) / 2;
    o.rc = RECT{x, y, x + fit.right, y + fit.bottom};
    if (!Append(&s_wiz->lpImage, &s_wiz->nImage, o)) FreePtr(&o.lpDib);
}

void Repaint()
{
    if (s_wiz && s_wiz->hSurface) InvalidateRect(s_wiz->hSurface, nullptr, FALSE);
}

void AddCvrImageFromFile()
{
    wchar_t path[MAX_PATH] = L"", dir[MAX_PATH] = L"";
    GetAbmDir(s_wiz->abm, dir);
    if (!SelectImportFileAnywhere(s_wiz->hSurface, path, dir, 2508, 1002)) return;
    void *dib = LoadDibFromFile(path, nullptr, nullptr);
    if (!dib) return;
    AddImageObject(dib, path);
    Repaint();
}

void EndPlacement()
{
    if (!s_wiz->bPlacing) return;
    TextFxDelTemp();
    FreeFx(s_wiz->fxPlace);
    s_wiz->fxPlace = TEXTFX_OBJ{};
    s_wiz->bPlacing = 0;
    ClipCursor(nullptr);
}

void CentreText(CVR_TEXT_OBJ &t)
{
    ScopedGetDC screen(nullptr);
    const SIZE sz = MeasureCvrText(screen, t);
    t.rc = RECT{(CW - sz.cx) / 2, (CH - sz.cy) / 2, (CW - sz.cx) / 2 + sz.cx, (CH - sz.cy) / 2 + sz.cy};
}

void AddCvrText()
{
    TEXT_DIALOG_PARAM p{};
    p.lpText = static_cast<wchar_t *>(AllocPtr(sizeof(wchar_t)));
    GetDefFont(&p.lf, 20);
    p.cr = RGB(0, 0, 0);
    p.nSizePercent = 100;
    p.nKind = TEXT_KIND_ASK;
    const INT_PTR ok = DialogBoxParamW(g.hInst, L"ADDTEXTDIALOG", s_wiz->hFrame, AddTextDlgProc, LPARAM(&p));
    if (ok != IDOK || !p.lpText || !p.lpText[0]) {
        FreePtr(&p.lpText);
        return;
    }
    if (p.nKind == TEXT_KIND_FREE) {
        EndPlacement();
        ShowInformation(s_wiz->hFrame, 1244);
        s_wiz->bPlacing = 1;
        s_wiz->bFirstLine = 1;
        s_wiz->fxPlace.pszText = p.lpText;
        s_wiz->fxPlace.lf = p.lf;
        s_wiz->fxPlace.cr = p.cr;
        RECT r;
        GetClientRect(s_wiz->hSurface, &r);
        MapWindowPoints(s_wiz->hSurface, nullptr, reinterpret_cast<POINT *>(&r), 2);
        SetCursorPos((r.left + r.right) / 2, (r.top + r.bottom) / 2);
        ClipCursor(&r);
        SetFocus(s_wiz->hSurface);
        return;
    }
    CVR_TEXT_OBJ t{};
    t.lpText = p.lpText;
    t.lf = p.lf;
    t.cr = p.cr;
    t.bVertical = p.nKind == TEXT_KIND_VERTICAL;
    CentreText(t);
    if (!Append(&s_wiz->lpText, &s_wiz->nText, t)) FreeText(t);
    Repaint();
}

void AddDroppedFiles(HDROP drop)
{
    bool unreadable = false;
    const UINT n = DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
    for (UINT i = 0; i < n; ++i) {
        wchar_t name[MAX_PATH] = L"";
        if (!DragQueryFileW(drop, i, name, MAX_PATH)) continue;
        const int kind = CheckFileExistence(name);
        if (!kind) {
            unreadable = true;
            continue;
        }
        FreePtr(&g.lpFileList);
        g.nFileList = 0;
        if (kind == 2) {
            WaitCursor wait;
            ResetFileScan();
            g_fileScan.bRecurse = 1;
            g_fileScan.exts.clear();
            if (!CheckDirExistence(name, 1) && GetLastError() != ERROR_ACCESS_DENIED) unreadable = true;
            else CollectFolderFiles(name);
            unreadable = unreadable || g_fileScan.bUnreadable;
        } else {
            ScopedHandle probe = OpenFileForReading(name);
            if (!probe) {
                unreadable = true;
                continue;
            }
            g.lpFileList = static_cast<wchar_t *>(AllocPtr(MAX_PATH * sizeof(wchar_t)));
            if (g.lpFileList) {
                lstrcpynW(g.lpFileList, name, MAX_PATH);
                g.nFileList = 1;
            }
        }
        for (int f = 0; f < g.nFileList; ++f) {
            const wchar_t *file = g.lpFileList + size_t(f) * MAX_PATH;
            if (!GetMediaFileType(file)) continue;
            if (void *dib = LoadDibFromFile(file, nullptr, nullptr)) {
                AddImageObject(dib, file);
                InvalidateRect(s_wiz->hSurface, nullptr, FALSE);
                UpdateWindow(s_wiz->hSurface);
            }
        }
        FreePtr(&g.lpFileList);
        g.nFileList = 0;
    }
    if (unreadable) ShowErrorMessage(s_wiz->hFrame, 1778);
    Repaint();
}

// ---------------------------------------------------------------------------------------
// Finding and editing objects.

struct HIT {
    int kind;   // EOK_IMAGE, EOK_TEXT, EOK_FREE_TEXT; -1 none
    int index;
};

HIT FindObjectAt(POINT pt)
{
    const int fx = s_wiz->nFx ? TextFxGetNumFromPoint(pt, s_wiz->nFx, s_wiz->lpFx) : -1;
    if (fx >= 0) return {EOK_FREE_TEXT, fx};
    for (int i = s_wiz->nText - 1; i >= 0; --i) {
        const RECT &r = s_wiz->lpText[i].rc;
        if (PtInRect(&r, pt) || HitTestGrip(pt, r, EOK_TEXT)) return {EOK_TEXT, i};
    }
    for (int i = s_wiz->nImage - 1; i >= 0; --i) {
        const RECT &r = s_wiz->lpImage[i].rc;
        if (PtInRect(&r, pt) || HitTestGrip(pt, r, EOK_IMAGE)) return {EOK_IMAGE, i};
    }
    return {-1, -1};
}

RECT *ObjectRect(const HIT &h)
{
    if (h.kind == EOK_TEXT) return &s_wiz->lpText[h.index].rc;
    if (h.kind == EOK_IMAGE) return &s_wiz->lpImage[h.index].rc;
    return nullptr;
}

int HitCode(POINT pt, const HIT &h)
{
    if (h.kind == EOK_FREE_TEXT) return TextFxPortionFromPoint2(pt, s_wiz->nFx, s_wiz->lpFx);
    const RECT *r = ObjectRect(h);
    return r ? HitTestGrip(pt, *r, h.kind) : 0;
}

bool InTrash(POINT pt)
{
    return !s_wiz->bTrashHidden && pt.x >= CW - s_wiz->szTrash.cx && pt.x < CW && pt.y >= CH - s_wiz->szTrash.cy && pt.y < CH;
}

POINT MsgPoint(LPARAM lp) { return WindowToCanvas(short(LOWORD(lp)), short(HIWORD(lp))); }

void ConfinePointer(HWND hwnd, int code, const RECT &rc0)
{
    RECT c = GripConfinement(code, rc0, CW, CH);
    POINT a = CanvasToWindow(c.left, c.top), b = CanvasToWindow(c.right, c.bottom);
    RECT screen = {a.x, a.y, b.x, b.y};
    MapWindowPoints(hwnd, nullptr, reinterpret_cast<POINT *>(&screen), 2);
    ClipCursor(&screen);
}

void PaintDragging(HWND hwnd)
{
    ScopedGetDC dc(hwnd);
    DrawCoverCanvas(dc, 1, 1);
}

// The next mouse message of the surface while the button is held (others are dispatched);
// false when the button came up, the capture went or the program is ending.
bool NextDragMessage(HWND hwnd, MSG &m)
{
    while (GetLoopMessage(m)) {
        if (m.hwnd == hwnd && m.message == WM_MOUSEMOVE) return true;
        if (m.message == WM_LBUTTONUP) return false;
        TranslateMessage(&m);
        DispatchMessageW(&m);
        if (GetCapture() != hwnd) return false;
    }
    return false;
}

void DragObject(HWND hwnd, POINT start, HIT hit)
{
    if (hit.kind == EOK_TEXT) hit.index = RaiseToTop(s_wiz->lpText, s_wiz->nText, hit.index);
    if (hit.kind == EOK_IMAGE) hit.index = RaiseToTop(s_wiz->lpImage, s_wiz->nImage, hit.index);
    SetCapture(hwnd);
    const int code = HitCode(start, hit);
    s_wiz->ptLast = start;
    if (int cmd = hit.kind == EOK_IMAGE ? GripCommand(code) : 0) {
        ReleaseCapture();
        PostMessageW(hwnd, WM_COMMAND, WPARAM(cmd), 0);
        return;
    }
    RECT *prc = ObjectRect(hit);
    const RECT rc0 = prc ? *prc : RECT{0, 0, CW, CH};
    ConfinePointer(hwnd, code, rc0);
    MSG m{};
    POINT pt = start;
    bool moved = false;
    while (NextDragMessage(hwnd, m)) {
        pt = MsgPoint(m.lParam);
        if (PastDragThreshold(start, pt)) {
            moved = true;
            break;
        }
    }
    if (!moved) {
        ClipCursor(nullptr);
        if (GetCapture() == hwnd) ReleaseCapture();
        Repaint();
        return;
    }
    SetCursor(ProgramCursor(CUR_HAND2));
    const int fontHeight = hit.kind == EOK_TEXT ? s_wiz->lpText[hit.index].lf.lfHeight : 0;
    POINT prev = start;
    bool more = true;
    do {
        pt = MsgPoint(m.lParam);
        if (code >= GRIP_TOP_LEFT && code <= GRIP_BOTTOM_RIGHT) {
            double x = pt.x, y = pt.y;
            ProjectOnDiagonal(code, rc0, pt.x, pt.y, &x, &y);
            pt = POINT{int(x), int(y)};
        }
        SetCursor((code == GRIP_INSIDE || code == TEXTFX_BODY) && InTrash(pt) ? ProgramCursor(CUR_HAND3) : GripCursor(code));
        const bool shift = (m.wParam & MK_SHIFT) != 0;
        if (hit.kind == EOK_FREE_TEXT) {
            TEXTFX_OBJ &fx = s_wiz->lpFx[hit.index];
            if (code == TEXTFX_BODY) {
                POINT d = {pt.x - prev.x, pt.y - prev.y};
                if (shift) (std::abs(d.x) >= std::abs(d.y) ? d.y : d.x) = 0;
                TextFxMargeGuideOffset(d, code, &fx);
            } else if (code >= TEXTFX_GUIDE1_START && code <= TEXTFX_GUIDE2_END) {
                TextFxMargeGuideOffset(pt, code, &fx);
            }
        } else if (prc) {
            RECT rc = code == GRIP_INSIDE ? MoveByOffset(rc0, pt.x - start.x, pt.y - start.y, shift) : ResizeByGrip(code, rc0, pt);
            rc = SnapCvrRect(rc);
            if (hit.kind == EOK_TEXT && code != GRIP_INSIDE)
                s_wiz->lpText[hit.index].lf.lfHeight = ScaleFontHeight(fontHeight, rc.bottom - rc.top, rc0.bottom - rc0.top);
            *prc = rc;
        }
        prev = pt;
        PaintDragging(hwnd);
        more = NextDragMessage(hwnd, m);
    } while (more);
    ClipCursor(nullptr);
    if (GetCapture() == hwnd) ReleaseCapture();
    if (m.message == WM_LBUTTONUP) pt = MsgPoint(m.lParam);
    s_wiz->ptLast = pt;
    if (prc) *prc = RecentreIfOutside(*prc);
    if ((code == GRIP_INSIDE || code == TEXTFX_BODY) && InTrash(pt))
        PostMessageW(hwnd, WM_COMMAND, WPARAM(hit.kind == EOK_IMAGE ? CMD_IMAGE_DELETE : CMD_TEXT_DELETE), 0);
    Repaint();
}

void PlaceGuideLine(HWND hwnd)
{
    TEXTFX_OBJ &p = s_wiz->fxPlace;
    const bool first = s_wiz->bFirstLine != 0;
    if (TextFxGetGuideLine(hwnd, first ? &p.pGuide1 : &p.pGuide2, first ? &p.nGuide1 : &p.nGuide2, first ? 1 : 2)) {
        s_wiz->bFirstLine = !first;
        if (first) return;  // the second line is awaited
    }
    if (p.nGuide1 > 3 && p.nGuide2 > 3) {
        TEXTFX_OBJ copy = p;
        const int wv = SurfaceW(), hv = SurfaceH();
        for (POINT *line : {p.pGuide1, p.pGuide2})
            for (int i = 0; i < (line == p.pGuide1 ? p.nGuide1 : p.nGuide2); ++i)
                line[i] = POINT{line[i].x * CW / wv, line[i].y * CH / hv};
        p = TEXTFX_OBJ{};  // the copy owns the points and the text now
        if (!Append(&s_wiz->lpFx, &s_wiz->nFx, copy)) FreeFx(copy);
    }
    EndPlacement();
    Repaint();
}

// ---------------------------------------------------------------------------------------
// The context menu and the commands.

void AddItem(HMENU menu, UINT id, UINT flags = MF_STRING)
{
    const wchar_t *text = LoadMyString(g.hInst, id);
    if (IsTreeViewMode()) AppendMenuW(menu, flags, id, text);
    else {
        AppendMenuW(menu, (flags & ~MF_STRING) | MF_OWNERDRAW, id, reinterpret_cast<const wchar_t *>(ULONG_PTR(id) << 16));
    }
}

void ShowEditCvrMenu(HWND hwnd, POINT client)
{
    const POINT pt = WindowToCanvas(client.x, client.y);
    s_wiz->ptLast = pt;
    const HIT hit = FindObjectAt(pt);
    HMENU menu = CreatePopupMenu();
    HMENU image = nullptr;
    if (hit.kind == EOK_IMAGE) {
        image = CreatePopupMenu();
        const CVR_IMAGE_OBJ &o = s_wiz->lpImage[hit.index];
        if (o.crTransparent == -1) {
            AddItem(image, o.bBorder ? CMD_BORDER_OFF : CMD_BORDER_ON);
            AddItem(image, o.bShadow ? CMD_SHADOW_OFF : CMD_SHADOW_ON);
        }
        AddItem(image, CMD_IMAGE_DELETE);
        AppendMenuW(menu, MF_POPUP | MF_STRING, UINT_PTR(image), LoadMyString(g.hInst, 20900));
    }
    HMENU text = CreatePopupMenu();
    AddItem(text, CMD_TEXT_ADD);
    if (hit.kind == EOK_TEXT || hit.kind == EOK_FREE_TEXT) {
        AddItem(text, CMD_TEXT_EDIT);
        AddItem(text, CMD_TEXT_DELETE);
    }
    AppendMenuW(menu, MF_POPUP | MF_STRING, UINT_PTR(text), LoadMyString(g.hInst, 20058));
    AddItem(menu, CMD_CHOOSE_COVER);
    AddItem(menu, s_wiz->bTrashHidden ? CMD_TRASH_SHOW : CMD_TRASH_HIDE);
    POINT screen = client;
    ClientToScreen(hwnd, &screen);
    TrackPopupMenu(menu, TPM_RIGHTBUTTON, screen.x, screen.y, 0, hwnd, nullptr);
    DestroyMenu(menu);  // with its submenus
    if (s_wiz && s_wiz->hFrame) SetFocus(s_wiz->hFrame);
}

void ChooseCover()
{
    MemBlock block(AllocPtr(sizeof(BKCVR_CATALOG)));
    BKCVR_CATALOG *cat = block.as<BKCVR_CATALOG>();
    if (!cat) return;
    if (DialogBoxParamW(g.hInst, L"BOOKCVRLISTDLG", s_wiz->hFrame, BookCoverListDlgProc, LPARAM(cat)) == 1 &&
        cat->nSelected >= 0 && cat->nSelected < cat->nEntries) {
        MemBlock picture(cat->nSelected < BUILTIN_COVER_COUNT ? ComposeBuiltinCoverImage(cat->nSelected)
                                                              : ComposeCatalogCover(cat->lpEntry[cat->nSelected].szPath, CW));
        if (picture) {
            const SIZE sz = DibSize(picture.get());
            ScopedGetDC screen(nullptr);
            BitmapDC back(screen, s_wiz->hbmBack);
            SetStretchBltMode(back, COLORONCOLOR);
            StretchDibBlt(back, 0, 0, CW, CH, picture.get(), 0, 0, sz.cx, sz.cy);
        }
    }
    FreeBkCvrCatalogEntries(cat);
}

void EditText(const HIT &hit)
{
    TEXT_DIALOG_PARAM p{};
    TEXTFX_OBJ *fx = hit.kind == EOK_FREE_TEXT ? &s_wiz->lpFx[hit.index] : nullptr;
    CVR_TEXT_OBJ *t = hit.kind == EOK_TEXT ? &s_wiz->lpText[hit.index] : nullptr;
    p.lpText = CopyText(fx ? fx->pszText : t->lpText);
    p.lf = fx ? fx->lf : t->lf;
    p.cr = fx ? fx->cr : t->cr;
    p.nSizePercent = 100;
    p.nKind = fx ? TEXT_KIND_FREE : (t->bVertical ? TEXT_KIND_VERTICAL : TEXT_KIND_HORIZONTAL);
    if (DialogBoxParamW(g.hInst, L"EDITTEXTDIALOG", s_wiz->hFrame, EditTextDlgProc, LPARAM(&p)) != IDOK) {
        FreePtr(&p.lpText);
        return;
    }
    if (!p.lpText || !p.lpText[0]) {
        FreePtr(&p.lpText);
        if (fx) {
            FreeFx(*fx);
            RemoveAt(s_wiz->lpFx, &s_wiz->nFx, hit.index);
        } else {
            FreeText(*t);
            RemoveAt(s_wiz->lpText, &s_wiz->nText, hit.index);
        }
        return;
    }
    LOGFONTW &lf = fx ? fx->lf : t->lf;
    const LONG height = lf.lfHeight;
    lf = p.lf;
    lf.lfHeight = height;
    if (fx) {
        FreePtr(&fx->pszText);
        fx->pszText = p.lpText;
        fx->cr = p.cr;
    } else {
        FreePtr(&t->lpText);
        t->lpText = p.lpText;
        t->cr = p.cr;
    }
}

void TurnImage(CVR_IMAGE_OBJ &o, int cmd)
{
    void *turned = cmd == CMD_TURN_CW ? Rotate90CW(o.lpDib)
                   : cmd == CMD_TURN_CCW ? Rotate90CCW(o.lpDib)
                   : cmd == CMD_MIRROR_LR ? MirrorHorz(o.lpDib)
                                          : MirrorVert(o.lpDib);
    if (!turned) return;
    FreePtr(&o.lpDib);
    o.lpDib = turned;
    if (cmd == CMD_TURN_CW || cmd == CMD_TURN_CCW) o.rc = TurnRectQuarterKeepSize(o.rc);
}

void RunCommand(int cmd)
{
    const HIT hit = FindObjectAt(s_wiz->ptLast);
    CVR_IMAGE_OBJ *img = hit.kind == EOK_IMAGE ? &s_wiz->lpImage[hit.index] : nullptr;
    switch (cmd) {
    case CMD_IMAGE_DELETE:
        if (!img) return;
        FreeImage(*img);
        RemoveAt(s_wiz->lpImage, &s_wiz->nImage, hit.index);
        break;
    case CMD_TEXT_ADD: AddCvrText(); break;
    case CMD_TEXT_EDIT:
        if (hit.kind != EOK_TEXT && hit.kind != EOK_FREE_TEXT) return;
        EditText(hit);
        break;
    case CMD_TEXT_DELETE:
        if (hit.kind == EOK_FREE_TEXT) {
            FreeFx(s_wiz->lpFx[hit.index]);
            RemoveAt(s_wiz->lpFx, &s_wiz->nFx, hit.index);
        } else if (hit.kind == EOK_TEXT) {
            FreeText(s_wiz->lpText[hit.index]);
            RemoveAt(s_wiz->lpText, &s_wiz->nText, hit.index);
        } else {
            return;
        }
        break;
    case CMD_TURN_CW:
    case CMD_TURN_CCW:
    case CMD_MIRROR_LR:
    case CMD_MIRROR_TB:
        if (!img) return;
        TurnImage(*img, cmd);
        break;
    case CMD_SHADOW_ON:
    case CMD_SHADOW_OFF:
        if (!img) return;
        img->bShadow = !img->bShadow;
        break;
    case CMD_BORDER_ON:
    case CMD_BORDER_OFF:
        if (!img) return;
        img->bBorder = !img->bBorder;
        break;
    case CMD_TRASH_SHOW: s_wiz->bTrashHidden = 0; break;
    case CMD_TRASH_HIDE: s_wiz->bTrashHidden = 1; break;
    case CMD_CHOOSE_COVER: ChooseCover(); break;
    default: return;
    }
    Repaint();
}

// ---------------------------------------------------------------------------------------
// The editing surface and its pane.

LRESULT EditCvrMsgCreate(HWND hwnd, UINT, WPARAM, LPARAM)
{
    CVR_TEXT_OBJ &t = s_wiz->title;
    t.lpText = CopyText(s_wiz->szAlbumTitle);
    t.bVertical = 1;
    GetDefAbmBkTitleFont(&t.lf);
    t.lf.lfHeight = 28;
    t.cr = RGB(0, 0, 0);
    ScopedGetDC screen(nullptr);
    const SIZE sz = MeasureCvrText(screen, t);
    t.rc = RECT{(CW - sz.cx) / 2, 32, (CW - sz.cx) / 2 + sz.cx, 32 + sz.cy};
    DragAcceptFiles(hwnd, TRUE);
    return 0;
}

LRESULT EditCvrMsgPaint(HWND hwnd, UINT, WPARAM, LPARAM)
{
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    DrawCoverCanvas(dc, 1, 0);
    EndPaint(hwnd, &ps);
    return 0;
}

LRESULT EditCvrMsgMousemove(HWND, UINT, WPARAM, LPARAM lp)
{
    if (s_wiz->bPlacing) return 0;
    const POINT pt = MsgPoint(lp);
    const HIT hit = FindObjectAt(pt);
    const int code = hit.kind >= 0 ? HitCode(pt, hit) : 0;
    if (code) SetGripCursor(code);
    else SetCursor(LoadCursorW(nullptr, IDC_ARROW));
    return 0;
}

LRESULT EditCvrMsgLbuttondown(HWND hwnd, UINT, WPARAM, LPARAM lp)
{
    if (s_wiz->bPlacing) {
        PlaceGuideLine(hwnd);
        return 0;
    }
    const POINT start = MsgPoint(lp);
    const HIT hit = FindObjectAt(start);
    if (hit.kind >= 0) DragObject(hwnd, start, hit);
    return 0;
}

LRESULT EditCvrMsgRbuttondown(HWND hwnd, UINT, WPARAM, LPARAM lp)
{
    EndPlacement();
    ShowEditCvrMenu(hwnd, POINT{short(LOWORD(lp)), short(HIWORD(lp))});
    return 0;
}

LRESULT EditCvrMsgCommand(HWND, UINT, WPARAM wp, LPARAM)
{
    RunCommand(LOWORD(wp));
    return 0;
}

LRESULT EditCvrMsgDropfiles(HWND, UINT, WPARAM wp, LPARAM)
{
    DropHandle drop(reinterpret_cast<HDROP>(wp));
    AddDroppedFiles(drop.get());
    return 0;
}

LRESULT EditCvrMsgMeasureitem(HWND, UINT, WPARAM, LPARAM lp)
{
    auto *mi = reinterpret_cast<MEASUREITEMSTRUCT *>(lp);
    LOGFONTW lf;
    GetDefFont(&lf, 16);
    ScopedFont font(CreateFontIndirectW(&lf));
    ScopedGetDC screen(nullptr);
    ScopedSelect keep(screen, font);
    const wchar_t *text = LoadMyString(g.hInst, UINT(mi->itemData >> 16));
    SIZE sz{};
    GetTextExtentPoint32W(screen, text, int(wcslen(text)), &sz);
    mi->itemWidth = UINT(sz.cx + 2);
    mi->itemHeight = UINT(sz.cy + 2);
    return TRUE;
}

LRESULT EditCvrMsgDrawitem(HWND, UINT, WPARAM, LPARAM lp)
{
    auto *di = reinterpret_cast<DRAWITEMSTRUCT *>(lp);
    const bool selected = (di->itemState & ODS_SELECTED) != 0, disabled = (di->itemState & (ODS_DISABLED | ODS_GRAYED)) != 0;
    FillRect(di->hDC, &di->rcItem, GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_MENU));
    LOGFONTW lf;
    GetDefFont(&lf, 16);
    ScopedFont font(CreateFontIndirectW(&lf));
    ScopedSelect keep(di->hDC, font);
    SetBkMode(di->hDC, TRANSPARENT);
    SetTextColor(di->hDC, GetSysColor(disabled ? COLOR_GRAYTEXT : selected ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT));
    RECT r = di->rcItem;
    r.left += 1;
    const wchar_t *text = LoadMyString(g.hInst, UINT(di->itemData >> 16));
    DrawTextW(di->hDC, text, -1, &r, DT_SINGLELINE | DT_VCENTER | DT_LEFT);
    return TRUE;
}

LRESULT EditCvrMsgDestroy(HWND, UINT, WPARAM, LPARAM)
{
    EndPlacement();
    for (int i = 0; i < s_wiz->nFx; ++i) FreeFx(s_wiz->lpFx[i]);
    for (int i = 0; i < s_wiz->nImage; ++i) FreeImage(s_wiz->lpImage[i]);
    for (int i = 0; i < s_wiz->nText; ++i) FreeText(s_wiz->lpText[i]);
    FreePtr(&s_wiz->lpFx);
    FreePtr(&s_wiz->lpImage);
    FreePtr(&s_wiz->lpText);
    FreeText(s_wiz->title);
    s_wiz->nFx = s_wiz->nImage = s_wiz->nText = 0;
    s_wiz->hSurface = nullptr;
    return 0;
}

const MSG_HANDLER kSurfaceTable[] = {
    {WM_CREATE, EditCvrMsgCreate},           {WM_COMMAND, EditCvrMsgCommand},       {WM_LBUTTONDOWN, EditCvrMsgLbuttondown},
    {WM_RBUTTONDOWN, EditCvrMsgRbuttondown}, {WM_MOUSEMOVE, EditCvrMsgMousemove},   {WM_PAINT, EditCvrMsgPaint},
    {WM_DROPFILES, EditCvrMsgDropfiles},     {WM_MEASUREITEM, EditCvrMsgMeasureitem}, {WM_DRAWITEM, EditCvrMsgDrawitem},
    {WM_DESTROY, EditCvrMsgDestroy},         {0, nullptr}};

LRESULT CALLBACK EditCvrWndProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
{
    LRESULT r = 0;
    if (s_wiz && WalkMsgTable(kSurfaceTable, hwnd, msg, wp, lp, &r)) return r;
    return DefWindowProcW(hwnd, msg, wp, lp);
}

LRESULT EditCvrPaneMsgPaint(HWND hwnd, UINT, WPARAM, LPARAM)
{
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    RECT rc;
    GetClientRect(hwnd, &rc);
    SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
    ScopedBrush hatch(CreateHatchBrush(HS_DIAGCROSS, RGB(192, 192, 192)));
    FillRect(dc, &rc, hatch);
    LOGFONTW lf;
    GetDefFont(&lf, S(15));
    ScopedFont font(CreateFontIndirectW(&lf));
    ScopedSelect keep(dc, font);
    SetTextColor(dc, RGB(64, 96, 255));
    SetBkMode(dc, TRANSPARENT);
    const int m = S(15), wv = SurfaceW(), panel = wv * PANEL_SPINE / CW;
    const UINT left = s_wiz->bRightToLeft ? 3330 : 3331, right = s_wiz->bRightToLeft ? 3331 : 3330;
    const struct {
        UINT id;
        int x, w;
    } labels[] = {{left, 0, panel}, {3332, 0, wv}, {right, wv * PANEL_RIGHT / CW, panel}};
    for (const auto &l : labels) {
        RECT r = {m + l.x, 0, m + l.x + l.w, m};
        DrawTextW(dc, LoadMyString(g.hInst, l.id), -1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
    EndPaint(hwnd, &ps);
    return 0;
}

LRESULT CALLBACK EditCvrPaneWndProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
{
    if (msg == WM_PAINT && s_wiz) return EditCvrPaneMsgPaint(hwnd, msg, wp, lp);
    return DefWindowProcW(hwnd, msg, wp, lp);
}

void RegisterPlainClass(const wchar_t *name, WNDPROC proc, UINT style = 0)
{
    WNDCLASSW wc{};
    wc.hInstance = g.hInst;
    wc.lpszClassName = name;
    if (GetClassInfoW(g.hInst, name, &wc)) return;
    wc.style = style;
    wc.lpfnWndProc = proc;
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    RegisterClassW(&wc);
}

void DestroyEditCvrWindows()
{
    for (HWND *w : {&s_wiz->hAddImage, &s_wiz->hAddText, &s_wiz->hSurface, &s_wiz->hPane}) {
        if (*w && IsWindow(*w)) DestroyWindow(*w);
        *w = nullptr;
    }
    if (s_wiz->hbmBack) DeleteObject(s_wiz->hbmBack);
    s_wiz->hbmBack = nullptr;
    FreePtr(&s_wiz->lpEdBtns);
    FreePtr(&s_wiz->lpTrash);
    FreePtr(&s_wiz->lpBtnCaption);
}

HWND OwnerDrawnButton(HWND parent, int id, int x, int y, int w, int h, bool visible)
{
    return CreateWindowExW(0, L"BUTTON", L"", WS_CHILD | BS_OWNERDRAW | (visible ? WS_VISIBLE : 0), x, y, w, h, parent,
                           reinterpret_cast<HMENU>(INT_PTR(id)), g.hInst, nullptr);
}

int CreateEditCvrWindows()
{
    CVRWIZ_STATE &w = *s_wiz;
    MemBlock spread(ComposeAlbumCoverSpread(w.abm));
    w.bRightToLeft = w.abm->PgngOrdr == 1;
    lstrcpynW(w.szAlbumTitle, w.abm->szName, 128);
    ScopedGetDC screen(nullptr);
    w.hbmBack = CreateCompatibleBitmap(screen, CW, CH);
    if (!w.hbmBack) return DestroyEditCvrWindows(), 0;
    {
        BitmapDC back(screen, w.hbmBack);
        RECT all = {0, 0, CW, CH};
        FillRect(back, &all, HBRUSH(GetStockObject(GRAY_BRUSH)));
        if (spread) {
            const SIZE sz = DibSize(spread.get());
            SetStretchBltMode(back, COLORONCOLOR);
            StretchDibBlt(back, 0, 0, CW, CH, spread.get(), 0, 0, sz.cx, sz.cy);
        }
    }
    RegisterPlainClass(kPaneClass, EditCvrPaneWndProc);
    w.hPane = CreateWindowExW(0, kPaneClass, L"", WS_CHILD | WS_CLIPCHILDREN, S(56), S(72), S(749) - S(56), S(525) - S(72),
                              w.hFrame, nullptr, g.hInst, nullptr);
    RegisterPlainClass(kSurfaceClass, EditCvrWndProc);
    w.hSurface = w.hPane ? CreateWindowExW(WS_EX_ACCEPTFILES, kSurfaceClass, L"", WS_CHILD | WS_VISIBLE, S(15), S(15), SurfaceW(),
                                           SurfaceH(), w.hPane, nullptr, g.hInst, nullptr)
                         : nullptr;
    HINSTANCE pack = reinterpret_cast<HINSTANCE>(w.hPack);
    w.lpEdBtns = GetDibFromRawDataRes(pack, L"WIZECVRBTNBMP");
    w.szEdBtns = DibSize(w.lpEdBtns);
    w.lpTrash = GetDibFromRawDataRes(g.hInst, L"TRASH");
    w.szTrash = DibSize(w.lpTrash);
    w.lpBtnCaption = GetDibFromRawDataRes(pack, L"WIZECVRRBTNBMP");  // a pack may leave it out
    w.szBtnCaption = DibSize(w.lpBtnCaption);
    w.hAddImage = OwnerDrawnButton(w.hFrame, ID_ADD_IMAGE, S(32), S(532), S(60), S(60), false);
    w.hAddText = OwnerDrawnButton(w.hFrame, ID_ADD_TEXT, S(100), S(532), S(60), S(60), false);
    if (!w.hPane || !w.hSurface || !w.lpEdBtns || !w.lpTrash || !w.hAddImage || !w.hAddText) return DestroyEditCvrWindows(), 0;
    w.tips.hwndAddImage = w.hAddImage;
    w.tips.hwndAddText = w.hAddText;
    return 1;
}

void ShowEditCvrWindows(int show)
{
    for (HWND h : {s_wiz->hPane, s_wiz->hSurface, s_wiz->hAddImage, s_wiz->hAddText})
        if (h) ShowWindow(h, show);
}

// ---------------------------------------------------------------------------------------
// The frame.

void TileDib(HDC dc, const void *dib, int sx, int sy, int sw, int sh, const RECT &to)
{
    if (!dib || sw <= 0 || sh <= 0) return;
    for (int y = to.top; y < to.bottom; y += sh)
        for (int x = to.left; x < to.right; x += sw)
            DibBlt(dc, x, y, std::min<int>(sw, to.right - x), std::min<int>(sh, to.bottom - y), dib, sx, sy);
}

void DrawCvrWizTitle(HDC dc)
{
    CVRWIZ_STATE &w = *s_wiz;
    if (!w.szTitle[0] || w.rcTitle.right <= w.rcTitle.left) return;  // its height follows the text
    ScopedFont font(CreateFontIndirectW(&w.lfTitle));
    ScopedSelect keep(dc, font);
    RECT text = w.rcTitle;
    DrawTextW(dc, w.szTitle, -1, &text, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
    TEXTMETRICW tm{};
    GetTextMetricsW(dc, &tm);
    const int lineH = tm.tmHeight > 0 ? tm.tmHeight : 1;
    const int lines = std::max(1, std::min(32, int((text.bottom - text.top + lineH - 1) / lineH)));
    w.rcTitle.bottom = w.rcTitle.top + lines * lineH;
    const RECT &r = w.rcTitle;
    const int t = w.szArea.cx / 3, u = w.szArea.cy / 3;
    if (w.lpArea && t > 0 && u > 0) {
        TileDib(dc, w.lpArea, t, u, t, u, r);
        TileDib(dc, w.lpArea, t, 0, t, u, RECT{r.left, r.top - u, r.right, r.top});
        TileDib(dc, w.lpArea, t, 2 * u, t, u, RECT{r.left, r.bottom, r.right, r.bottom + u});
        TileDib(dc, w.lpArea, 0, u, t, u, RECT{r.left - t, r.top, r.left, r.bottom});
        TileDib(dc, w.lpArea, 2 * t, u, t, u, RECT{r.right, r.top, r.right + t, r.bottom});
        DibBlt(dc, r.left - t, r.top - u, t, u, w.lpArea, 0, 0);
        DibBlt(dc, r.right, r.top - u, t, u, w.lpArea, 2 * t, 0);
        DibBlt(dc, r.left - t, r.bottom, t, u, w.lpArea, 0, 2 * u);
        DibBlt(dc, r.right, r.bottom, t, u, w.lpArea, 2 * t, 2 * u);
    }
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(0, 0, 0));
    RECT draw = r;
    DrawTextW(dc, w.szTitle, -1, &draw, DT_WORDBREAK | DT_NOPREFIX | DT_LEFT);
}

void DrawCvrWizButtonCaption(HDC dc)
{
    CVRWIZ_STATE &w = *s_wiz;
    if (w.nPage != PAGE_EDIT) return;
    if (w.lpBtnCaption) {
        const SIZE sz = w.szBtnCaption;
        MyDibBlt(dc, S(178), S(562) - sz.cy / 2, sz.cx, sz.cy, w.lpBtnCaption, 0, 0, sz.cx, sz.cy, 100,
                 LONG(RGB(247, 231, 214)), 0);
        return;
    }
    // A pack without the caption picture: the buttons are named in words.
    LOGFONTW lf;
    GetDefFont(&lf, S(16));
    lf.lfWeight = FW_BOLD;
    ScopedFont font(CreateFontIndirectW(&lf));
    ScopedSelect keep(dc, font);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(64, 40, 16));
    RECT r = {S(178), S(562) - S(12), S(560), S(562) + S(12)};
    DrawTextW(dc, L"← 画像を追加／文章を追加", -1, &r, DT_SINGLELINE | DT_VCENTER | DT_LEFT);
}

void PaintCvrWizFrame(HDC target)
{
    CVRWIZ_STATE &w = *s_wiz;
    RECT rc;
    GetClientRect(w.hFrame, &rc);
    OffScreenDC dc(target, rc.right, rc.bottom);
    if (!dc.ok()) return;
    FillRect(dc, &rc, GetSysColorBrush(COLOR_BTNFACE));
    const int cw = w.szCork.cx, ch = w.szCork.cy, b = 5;
    if (w.lpCork && cw > 2 * b && ch > 2 * b) {
        TileDib(dc, w.lpCork, b, b, cw - 2 * b, ch - 2 * b, rc);
        TileDib(dc, w.lpCork, b, 0, cw - 2 * b, b, RECT{b, 0, rc.right - b, b});
        TileDib(dc, w.lpCork, b, ch - b, cw - 2 * b, b, RECT{b, rc.bottom - b, rc.right - b, rc.bottom});
        TileDib(dc, w.lpCork, 0, b, b, ch - 2 * b, RECT{0, b, b, rc.bottom - b});
        TileDib(dc, w.lpCork, cw - b, b, b, ch - 2 * b, RECT{rc.right - b, b, rc.right, rc.bottom - b});
        DibBlt(dc, 0, 0, b, b, w.lpCork, 0, 0);
        DibBlt(dc, rc.right - b, 0, b, b, w.lpCork, cw - b, 0);
        DibBlt(dc, 0, rc.bottom - b, b, b, w.lpCork, 0, ch - b);
        DibBlt(dc, rc.right - b, rc.bottom - b, b, b, w.lpCork, cw - b, ch - b);
    }
    DrawCvrWizTitle(dc);
    DrawCvrWizButtonCaption(dc);
    BitBlt(target, 0, 0, rc.right, rc.bottom, dc, 0, 0, SRCCOPY);
}

void ShowCvrWizPage(int page)
{
    CVRWIZ_STATE &w = *s_wiz;
    if (w.nPage == page) return;
    if (page == PAGE_EDIT && w.nPage < PAGE_EDIT && !CreateEditCvrWindows()) return;
    w.nPage = page;
    RECT rc;
    GetClientRect(w.hFrame, &rc);
    const SIZE ok = DibSize(w.lpOk);
    const int bw = S(ok.cx), bh = S(ok.cy / 2);
    // Drawn where they land: the frame's painting leaves its child windows alone.
    MoveWindow(w.hOk, rc.right - 2 * S(16) - 2 * bw, rc.bottom - S(8) - bh, bw, bh, TRUE);
    MoveWindow(w.hCancel, rc.right - S(16) - bw, rc.bottom - S(8) - bh, bw, bh, TRUE);
    if (page == PAGE_EDIT) {
        lstrcpynW(w.szTitle, LoadMyString(g.hInst, 3321), 128);
        ShowEditCvrWindows(SW_SHOW);
    }
    InvalidateRect(w.hFrame, nullptr, TRUE);
}

void CreateCvrWizButtons()
{
    CVRWIZ_STATE &w = *s_wiz;
    HINSTANCE pack = reinterpret_cast<HINSTANCE>(w.hPack);
    MemBlock both(GetDibFromRawDataRes(pack, L"WIZBTNS"));
    const SIZE bs = DibSize(both.get());
    RECT right = {bs.cx / 2, 0, bs.cx, bs.cy};
    if (both) CropDib(both.get(), &right, &w.lpClose);
    const SIZE cs = DibSize(w.lpClose);
    RECT rc;
    GetClientRect(w.hFrame, &rc);
    w.hClose = OwnerDrawnButton(w.hFrame, ID_CLOSE, rc.right - S(6) - S(cs.cx), S(6), S(cs.cx), S(cs.cy / 2), true);
    w.lpOk = GetDibFromRawDataRes(pack, L"WIZOK");
    w.lpCancel = GetDibFromRawDataRes(pack, L"WIZCANCEL");
    w.hOk = OwnerDrawnButton(w.hFrame, ID_OK, 0, 0, 1, 1, true);
    w.hCancel = OwnerDrawnButton(w.hFrame, ID_CANCEL, 0, 0, 1, 1, true);
    w.tips.hwndNext = w.hOk;
    w.tips.hwndBack = w.hCancel;
    w.lpArea = GetDibFromRawDataRes(pack, L"WIZAREABMP");
    w.szArea = DibSize(w.lpArea);
    GetDefFont(&w.lfTitle, S(30));
    w.rcTitle = RECT{S(30), S(20), S(740), S(20)};
}

bool CreateCvrWizFrame(HWND owner)
{
    CVRWIZ_STATE &w = *s_wiz;
    w.lpCork = GetDibFromRawDataRes(reinterpret_cast<HINSTANCE>(w.hPack), L"WIZCORK");
    w.szCork = DibSize(w.lpCork);
    RECT work = g.rcWork;
    if (IsRectEmpty(&work)) SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    const int fw = S(800), fh = S(600);
    w.hFrame = CreateWindowExW(0, kFrameClass, LoadMyString(g.hInst, 3321), WS_POPUP | WS_CLIPCHILDREN,
                               work.left + (work.right - work.left - fw) / 2, work.top + (work.bottom - work.top - fh) / 2, fw, fh,
                               owner, nullptr, g.hInst, nullptr);
    if (!w.hFrame) return false;
    CreateCvrWizButtons();
    ShowWindow(w.hFrame, SW_SHOW);
    UpdateWindow(w.hFrame);
    return true;
}

void DrawButtonItem(const DRAWITEMSTRUCT *di)
{
    CVRWIZ_STATE &w = *s_wiz;
    const void *dib = nullptr;
    int sx = 0, cellW = 0, cellH = 0;
    switch (di->CtlID) {
    case ID_CLOSE: dib = w.lpClose; break;
    case ID_OK: dib = w.lpOk; break;
    case ID_CANCEL: dib = w.lpCancel; break;
    case ID_ADD_IMAGE:
    case ID_ADD_TEXT:
        dib = w.lpEdBtns;
        cellW = w.szEdBtns.cx / 2;
        sx = di->CtlID == ID_ADD_TEXT ? cellW : 0;
        break;
    }
    if (!dib) return;
    const SIZE sz = DibSize(dib);
    if (!cellW) cellW = sz.cx;
    cellH = sz.cy / 2;
    const bool pressed = (di->itemState & ODS_SELECTED) != 0;
    SetStretchBltMode(di->hDC, COLORONCOLOR);
    StretchDibBlt(di->hDC, di->rcItem.left, di->rcItem.top, S(cellW), S(cellH), dib, sx, pressed ? cellH : 0, cellW, cellH);
}

LRESULT CvrWizFrameMsgCommand(HWND hwnd, UINT, WPARAM wp, LPARAM)
{
    CVRWIZ_STATE &w = *s_wiz;
    switch (LOWORD(wp)) {
    case ID_ADD_IMAGE: AddCvrImageFromFile(); break;
    case ID_ADD_TEXT: AddCvrText(); break;
    case ID_OK: {
        ABM_WND *a = w.abm;
        const bool open = a->hWnd && IsWindow(a->hWnd);
        // A closed album keeps its cover settings in its profile: one that cannot be read would
        // take them in memory only, so nothing is saved and the editor stays with the work.
        const bool loaded = !open && LoadAlbumProfile(a, 1, 1, 0);
        if (!open && !loaded) {
            w.nSaveResult = 0;
            ShowErrorMessage3(hwnd, kProfileUnreadable, L"", 0);
            break;
        }
        // A cover that could not be written leaves the album's covers and settings as they were.
        w.nSaveResult = SaveCoverCanvas(a);
        if (!w.nSaveResult) {
            if (loaded) FreeAlbumFrames(a);
            ShowErrorMessage(hwnd, 1609);
            break;
        }
        const int ndtai = a->ndtai, ndbktxt = a->ndbktxt, stdwdt = a->stdwdt;
        a->ndtai = 1;
        a->ndbktxt = 0;
        a->stdwdt = 1;
        if (loaded && !SaveAlbumProfile(a, 1, 0, 1)) {
            // Said by the profile writer; the settings stay what the profile holds.
            a->ndtai = ndtai;
            a->ndbktxt = ndbktxt;
            a->stdwdt = stdwdt;
            if (a->lpFrame) FreeAlbumFrames(a);
            w.nSaveResult = 0;
            break;
        }
        if (g.hwndMain && IsWindow(g.hwndMain)) InvalidateRect(g.hwndMain, nullptr, FALSE);
        if (open) {
            DropAlbumCoverPictures(a, 0);
            InvalidateRect(a->hWnd, nullptr, FALSE);
        }
        DestroyWindow(hwnd);
        break;
    }
    case ID_CLOSE:
    case ID_CANCEL: DestroyWindow(hwnd); break;
    }
    return 0;
}

LRESULT CvrWizFrameMsgLbuttondown(HWND hwnd, UINT, WPARAM, LPARAM lp)
{
    // The frame has no caption: any free point of it moves it.
    POINT grab = {short(LOWORD(lp)), short(HIWORD(lp))};
    SetCapture(hwnd);
    SetCursor(ProgramCursor(CUR_HAND2));
    MSG m;
    while (GetCapture() == hwnd && GetLoopMessage(m)) {
        if (m.message == WM_LBUTTONUP) break;
        if (m.message == WM_MOUSEMOVE && m.hwnd == hwnd) {
            POINT at = {short(LOWORD(m.lParam)), short(HIWORD(m.lParam))};
            ClientToScreen(hwnd, &at);
            SetWindowPos(hwnd, nullptr, at.x - grab.x, at.y - grab.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
            continue;
        }
        TranslateMessage(&m);
        DispatchMessageW(&m);
    }
    if (GetCapture() == hwnd) ReleaseCapture();
    return 0;
}

LRESULT CALLBACK CvrWizFrameWndProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
{
    if (!s_wiz) return DefWindowProcW(hwnd, msg, wp, lp);
    switch (msg) {
    case WM_GETMINMAXINFO:
        reinterpret_cast<MINMAXINFO *>(lp)->ptMinTrackSize = POINT{736, 552};
        return 0;
    case WM_LBUTTONDOWN: return CvrWizFrameMsgLbuttondown(hwnd, msg, wp, lp);
    case WM_MOUSEMOVE: SetCursor(ProgramCursor(CUR_HAND2)); return 0;
    case WM_MOUSEWHEEL: return 0;
    case WM_SETCURSOR:
        if (HWND(wp) != hwnd && GetParent(HWND(wp)) == hwnd && ProgramCursor(CUR_HAND)) {
            SetCursor(ProgramCursor(CUR_HAND));  // the buttons
            return TRUE;
        }
        break;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        PaintCvrWizFrame(dc);
        EndPaint(hwnd, &ps);
        return 0;
    }
    case WM_ERASEBKGND: return 1;
    case WM_DRAWITEM: DrawButtonItem(reinterpret_cast<const DRAWITEMSTRUCT *>(lp)); return TRUE;
    case WM_KEYDOWN:
        if (wp == VK_ESCAPE) PostMessageW(hwnd, WM_CLOSE, 0, 0);
        return 0;
    case WM_COMMAND: return CvrWizFrameMsgCommand(hwnd, msg, wp, lp);
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORSTATIC: return 0;
    case WM_CLOSE:
        if (DispQuestion(hwnd, g.hInst, 2039)) DestroyWindow(hwnd);
        return 0;
    case WM_DESTROY:
        DestroyEditCvrWindows();
        for (void **p : {&s_wiz->lpCork, &s_wiz->lpArea, &s_wiz->lpClose, &s_wiz->lpOk, &s_wiz->lpCancel}) FreePtr(p);
        s_wiz->hFrame = nullptr;
        return 0;
    }
    return DefWindowProcW(hwnd, msg, wp, lp);
}

bool StartCvrWiz(HWND owner)
{
    RegisterPlainClass(kFrameClass, CvrWizFrameWndProc, CS_DBLCLKS);
    s_wiz->hPack = LoadWizardDesign();
    if (!s_wiz->hPack) return false;
    if (!CreateCvrWizFrame(owner)) {
        FreeResourceLibrary(s_wiz->hPack);
        s_wiz->hPack = nullptr;
        return false;
    }
    ShowCvrWizPage(PAGE_EDIT);
    if (!s_wiz->hSurface) {
        DestroyWindow(s_wiz->hFrame);
        FreeResourceLibrary(s_wiz->hPack);
        s_wiz->hPack = nullptr;
        return false;
    }
    g.bWizardOpen = 1;
    return true;
}

void EndCvrWiz()
{
    FreeResourceLibrary(s_wiz->hPack);
    s_wiz->hPack = nullptr;
    g.bWizardOpen = 0;
}

} // namespace

COVER_EDITOR_STATE *GetCoverEditorState() { return s_testTips ? s_testTips : (s_wiz ? &s_wiz->tips : nullptr); }
void SetCoverEditorStateForTests(COVER_EDITOR_STATE *state) { s_testTips = state; }

int RunBookCoverEditor(HWND owner, ABM_WND *abm_w, int nMode)
{
    if (g.bViewer || g.bSlideAutoPlay || !g.bDataWritable || nMode != 3 || !abm_w || s_wiz) return 0;
    s_wiz = static_cast<CVRWIZ_STATE *>(AllocPtr(sizeof(CVRWIZ_STATE)));
    if (!s_wiz) return 0;
    s_wiz->abm = abm_w;
    if (!StartCvrWiz(owner)) {
        FreePtr(&s_wiz);
        return 0;
    }
    BeginModal();
    const ModalLoopEnd end = RunModalLoop(s_wiz->hFrame);
    // The program is ending: the editor goes without saving, its windows before its state.
    if (s_wiz->hFrame && IsWindow(s_wiz->hFrame)) DestroyWindow(s_wiz->hFrame);
    EndCvrWiz();
    FreePtr(&s_wiz);
    EndModal(owner);
    if (owner && IsWindow(owner)) InvalidateRect(owner, nullptr, FALSE);
    HWND focus = GetFocus();
    if (focus && focus != owner) InvalidateRect(focus, nullptr, FALSE);
    RepostQuit(end);
    return 1;
}

int GetCoverEditorObjects(CVR_IMAGE_OBJ **ppImages, int *pnImages, CVR_TEXT_OBJ **ppTexts, int *pnTexts)
{
    if (!s_wiz) return 0;
    if (ppImages) *ppImages = s_wiz->lpImage;
    if (pnImages) *pnImages = s_wiz->nImage;
    if (ppTexts) *ppTexts = s_wiz->lpText;
    if (pnTexts) *pnTexts = s_wiz->nText;
    return 1;
}

HWND GetCoverEditorSurface() { return s_wiz ? s_wiz->hSurface : nullptr; }
HWND GetCoverEditorFrame() { return s_wiz ? s_wiz->hFrame : nullptr; }
