// The wizard's frame window: painting, tiles, the navigation buttons and the guide box.
#include "main/kjwizard/kjwiz_commands.h"
#include "main/kjwizard/kjwiz_design.h"
#include "main/kjwizard/kjwiz_guide.h"
#include "main/kjwizard/kjwiz_import.h"
#include "main/kjwizard/kjwiz_input_page.h"
#include "main/kjwizard/kjwiz_pages.h"
#include "main/kjwizard/kjwiz_record.h"
#include "main/kjwizard/kjwiz_state.h"
#include "main/startup/globals.h"
#include "main/startup/message_boxes.h"
#include "platform/Corvell/corvell.h"
#include <cstring>
#include <cwchar>
#include <initializer_list>
#include <string>
#include <algorithm>
#include <vector>

namespace {

const COLORREF kBackground = RGB(236, 226, 204);  // under the cork picture, and without one
const int kMaxTextLines = 32;                       // of a header or a tile caption

void FillRectColour(HDC dc, const RECT &rc, COLORREF c)
{
    HBRUSH b = CreateSolidBrush(c);
    FillRect(dc, &rc, b);
    DeleteObject(b);
}

HFONT MakeFont(int height, int weight)
{
    LOGFONTW lf = {};
    lf.lfHeight = -KjWizScale(height);
    lf.lfWeight = weight;
    lf.lfCharSet = SHIFTJIS_CHARSET;
    wcscpy(lf.lfFaceName, L"ＭＳ ゴシック");
    return CreateFontIndirectW(&lf);
}

// Text broken into at most 32 lines of the given width (the common library's line breaking),
// written from (x, y); the height the lines take (0 for no text). With measure nothing is drawn.
int WriteLines(HDC dc, const wchar_t *text, int x, int y, int width, int height, int weight, bool measure = false)
{
    if (!text[0]) return 0;
    HFONT f = MakeFont(height, weight);
    HGDIOBJ old = SelectObject(dc, f);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(0, 0, 0));
    TEXTMETRICW tm = {};
    GetTextMetricsW(dc, &tm);
    std::vector<wchar_t> buffer(wcslen(text) + kMaxTextLines + 1);
    wchar_t *lines[kMaxTextLines];
    int n = 0;
    GetTextArray(dc, width, text, lines, &n, kMaxTextLines, buffer.data());
    for (int i = 0; i < n && !measure; i++) TextOutW(dc, x, y + tm.tmHeight * i, lines[i], (int)wcslen(lines[i]));
    SelectObject(dc, old);
    DeleteObject(f);
    return tm.tmHeight * n;
}

RECT Scaled(const RECT &r)
{
    return {KjWizScale(r.left), KjWizScale(r.top), KjWizScale(r.right), KjWizScale(r.bottom)};
}

}  // namespace

int PaintWizHeaderText(HDC dc, const wchar_t *text, const RECT &place, int height, int weight)
{
    RECT r = Scaled(place);
    // A header is one line on its note: a text longer than the note is written smaller rather
    // than broken onto a second line that the next note would cover.
    // Only a one-line text that is a little too long: broken lines stay, and a text that would
    // need a much smaller font wraps at the full size.
    const int line = WriteLines(dc, L"X", r.left, r.top, r.right - r.left, height, weight, true);
    if (!wcspbrk(text, L"\r\n")) {
        int smaller = height;
        while (smaller > height * 3 / 5 && WriteLines(dc, text, r.left, r.top, r.right - r.left, smaller, weight, true) > line)
            smaller--;
        if (WriteLines(dc, text, r.left, r.top, r.right - r.left, smaller, weight, true) <= line) height = smaller;
    }
    int h = WriteLines(dc, text, r.left, r.top, r.right - r.left, height, weight, true);
    if (h <= 0) return 0;
    // The smaller text stands in the middle of a note of the full line's height.
    const int offset = h < line ? (line - h) / 2 : 0;
    r.bottom = r.top + std::max(h, line);
    DrawWizNoteBox(dc, r);
    WriteLines(dc, text, r.left, r.top + offset, r.right - r.left, height, weight);
    return r.bottom - r.top;
}

namespace {

// The page area's note box, and on page 101 the tiles: icon, caption on a note and the red
// frame of the chosen one. Nothing without the page's picture.
void PaintWizTiles(HDC dc, const KJWIZ_STATE *s)
{
    if (!s->pShownDib || IsRectEmpty(&s->rcTileArea)) return;
    if (s->nPageId != 101) DrawWizNoteBox(dc, Scaled(s->rcTileArea));
    int cw = s->nAreaWidth / 3 > 0 ? s->nAreaWidth / 3 : 1, ch = s->nAreaHeight / 3 > 0 ? s->nAreaHeight / 3 : 1;
    for (const KJWIZ_TILE &tile : s->tiles) {
        if (!tile.bVisible) continue;
        RECT r = Scaled(tile.rc);
        DrawWizIcon(dc, s->pShownDib, tile.nKind, r.left, r.top);
        int w = r.right - r.left - KjWizScale(84), h = r.bottom - r.top - KjWizScale(14);
        RECT note = {r.left + KjWizScale(74), r.top + KjWizScale(5), 0, 0};
        note.right = note.left + (w + cw - 1) / cw * cw;
        note.bottom = note.top + (h + ch - 1) / ch * ch;
        FillWizNote(dc, note);
        // The caption stays on its note, clear of the next column's icons.
        int x = r.left + KjWizScale(78), width = note.right - KjWizScale(2) - x;
        int lines = WriteLines(dc, tile.szText, x, r.top, width, 18, FW_NORMAL, true);
        WriteLines(dc, tile.szText, x, r.top + (KjWizScale(64) - lines) / 2, width, 18, FW_NORMAL);
        if (s->nPageId == 101 && tile.nKind == s->nStdKind) {
            HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
            RECT o = r;
            for (int i = 0; i < 2; i++) {
                FrameRect(dc, &o, red);
                InflateRect(&o, -1, -1);
            }
            DeleteObject(red);
        }
    }
}

// The title and, when it was drawn, the subtitle, each on its note.
void PaintWizHeader(HDC dc, const KJWIZ_STATE *s)
{
    if (IsRectEmpty(&s->rcTitle)) return;
    if (PaintWizHeaderText(dc, s->szTitle, s->rcTitle, 27, FW_NORMAL))
        PaintWizHeaderText(dc, s->szSubTitle, s->rcSubTitle, 18, 600);
}

// The whole board, drawn off screen and copied in one go.
void PaintKjWizFrame(HWND hwnd, HDC wdc)
{
    RECT rc;
    GetClientRect(hwnd, &rc);
    HDC dc = CreateCompatibleDC(wdc);
    HBITMAP bmp = dc ? CreateCompatibleBitmap(wdc, rc.right, rc.bottom) : nullptr;
    if (bmp) {
        HGDIOBJ old = SelectObject(dc, bmp);
        FillRectColour(dc, rc, kBackground);
        DrawWizCork(dc, rc);
        if (KJWIZ_STATE *s = lpKjWiz) {
            PaintWizHeader(dc, s);
            PaintWizTiles(dc, s);
        }
        BitBlt(wdc, 0, 0, rc.right, rc.bottom, dc, 0, 0, SRCCOPY);
        SelectObject(dc, old);
        DeleteObject(bmp);
    }
    if (dc) DeleteDC(dc);
}

bool InList(int v, std::initializer_list<int> list)
{
    for (int x : list)
        if (x == v) return true;
    return false;
}

// The buttons are cells of their pictures, which carry their words.
void DrawButton(const DRAWITEMSTRUCT *di)
{
    KJWIZ_STATE *s = lpKjWiz;
    if (!s) return;
    bool down = (di->itemState & ODS_SELECTED) != 0;
    int page = s->nPageId;
    const void *pic = nullptr;
    int cells = 2, cell = down ? 1 : 0;
    switch (di->CtlID) {
    case IDC_KJWIZ_CLOSE: pic = s->pCloseDib; break;
    case IDC_KJWIZ_BACK:
        pic = s->pBackDib, cells = 3;
        if (bKjWizEditBks && InList(page, {111, 121, 131, 140, 170, 180})) cell = 2;
        break;
    case IDC_KJWIZ_NEXT:
        pic = s->pNextDib, cells = 5;
        // The first input page of a chain goes on only with a name.
        if (!szKjWizNameCopy[0] && GetWizPageCtrls(page) && KjWizChainPrev(page) == 0 && page != 191) cell = 2;
        else if (page == 260) cell = down ? 4 : 3;
        break;
    case IDC_KJWIZ_CORINS: pic = s->pCorinsDib; break;
    case IDC_KJWIZ_TECRIS: pic = s->pTecrisDib; break;
    default: return;  // not a frame button
    }
    FillRectColour(di->hDC, di->rcItem, kBackground);
    if (pic) DrawWizCell(di->hDC, pic, cell, cells, di->rcItem, di->CtlID == IDC_KJWIZ_CLOSE);  // none: no face
}

// The result goes back to the sender: the entry fields' focus notifications answer 1, or 0 when
// their guidance could not be shown; every other command answers 0.
LRESULT OnCommand(HWND hwnd, int id, int code)
{
    KJWIZ_STATE *s = lpKjWiz;
    if (!s) return 0;
    const bool field = id >= 301 && id <= 369 && (id < 350 || id > 352);
    // A focus change only moves the guidance: the page's fields and buttons show theirs, and the
    // frame's own buttons, which act on any notification, are left alone.
    if (code == BN_SETFOCUS || code == EN_SETFOCUS || code == EN_KILLFOCUS || code == BN_KILLFOCUS) {
        if (id == IDC_KJWIZ_CLOSE || id == IDC_KJWIZ_NEXT || id == IDC_KJWIZ_BACK || id == IDC_KJWIZ_CORINS ||
            id == IDC_KJWIZ_TECRIS)
            return 0;
        int r = KjWizPageCommand(hwnd, id, code);
        if (field) return r;
        // A button whose guidance cannot be shown ends here.
        if (code == BN_SETFOCUS && r == 0) return 0;
    } else {
        switch (id) {
        case IDC_KJWIZ_CLOSE:
            // A new bookshelf that must be finished keeps its wizard on every page.
            if (bKjWizNoCancel && !bKjWizEditBks) break;
            bKjWizFinished = 0;
            CloseKjWiz(hwnd);
            return 0;
        case IDC_KJWIZ_NEXT: KjWizNext(); break;
        case IDC_KJWIZ_BACK: KjWizBack(); break;
        case IDC_KJWIZ_CORINS: ImportKojiRecordCmdProc(hwnd, KJWIZ_IMPORT_CORINS); break;
        case IDC_KJWIZ_TECRIS: ImportKojiRecordCmdProc(hwnd, KJWIZ_IMPORT_TECRIS); break;
        default:
            if (id >= 371 && id <= 377 && code == BN_CLICKED) {
                KjWizEditionClick(id);
                break;
            }
            if ((id == 505 || id == 506) && code == CBN_SELCHANGE) {
                KjWizMetroListChange(id);
                break;
            }
            {
                int r = KjWizPageCommand(hwnd, id, code);
                // The combo boxes' focus notifications answer as the fields'.
                if (field && (code == CBN_SETFOCUS || code == CBN_KILLFOCUS)) return r;
                // A hierarchy tool that cannot run ends here.
                if (r < 0) return 0;
            }
            break;
        }
    }
    if (lpKjWiz && lpKjWiz->hWnd) {
        if (lpKjWiz->hBackBtn) InvalidateRect(lpKjWiz->hBackBtn, nullptr, FALSE);
        if (lpKjWiz->hNextBtn) InvalidateRect(lpKjWiz->hNextBtn, nullptr, FALSE);
    }
    return 0;
}

LRESULT OnWizPaint(HWND hwnd, UINT, WPARAM, LPARAM)
{
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    PaintKjWizFrame(hwnd, dc);
    EndPaint(hwnd, &ps);
    return 0;
}

LRESULT KjWizFrameMsgEraseBkgnd(HWND, UINT, WPARAM, LPARAM) { return 1; }

LRESULT OnWizDrawItem(HWND, UINT, WPARAM, LPARAM lp)
{
    DrawButton((const DRAWITEMSTRUCT *)lp);
    return 0;
}

// The cursor of the board: the pointing hand over a tile that can be chosen, else the open hand.
void SetBoardCursor(HWND hwnd, int x, int y)
{
    (void)hwnd;
    bool tile = lpKjWiz && lpKjWiz->pShownDib && !IsRectEmpty(&lpKjWiz->rcTileArea) && KjWizTileAt(x, y);
    HCURSOR c = ProgramCursor(tile ? CUR_HAND : CUR_HAND2);
    SetCursor(c ? c : LoadCursorW(nullptr, tile ? IDC_HAND : IDC_ARROW));
}

// Drags the frame with the mouse until the button is released: the frame follows the
// cursor's offset from the press point, its size unchanged; paint requests are served while
// no mouse message waits.
void DragWizFrame(HWND hwnd, POINT press)
{
    ClientToScreen(hwnd, &press);
    RECT start;
    GetWindowRect(hwnd, &start);
    SetCapture(hwnd);
    HCURSOR drag = ProgramCursor(CUR_HAND2);
    for (;;) {
        MSG m;
        if (PeekMessageW(&m, nullptr, WM_MOUSEMOVE, WM_XBUTTONDBLCLK, PM_REMOVE)) {
            SetCursor(drag ? drag : LoadCursorW(nullptr, IDC_ARROW));
            if (m.message == WM_LBUTTONUP) break;
            if (m.message == WM_MOUSEMOVE && m.hwnd == hwnd) {
                POINT pt = {(short)LOWORD(m.lParam), (short)HIWORD(m.lParam)};
                ClientToScreen(hwnd, &pt);
                SetWindowPos(hwnd, nullptr, start.left + pt.x - press.x, start.top + pt.y - press.y, 0, 0,
                             SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
            }
            continue;
        }
        while (PeekMessageW(&m, nullptr, WM_PAINT, WM_PAINT, PM_REMOVE)) DispatchMessageW(&m);
        // The capture taken away (another window, a system dialog) or the button already up
        // with its message gone elsewhere: nothing more will end the drag.
        if (GetCapture() != hwnd || !IsWindow(hwnd)) break;
        if (!(GetAsyncKeyState(GetSystemMetrics(SM_SWAPBUTTON) ? VK_RBUTTON : VK_LBUTTON) & 0x8000)) break;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_MOUSE | QS_PAINT);
    }
    if (GetCapture() == hwnd) ReleaseCapture();
}

LRESULT OnWizLButtonDown(HWND hwnd, UINT, WPARAM, LPARAM lp)
{
    if (lpKjWiz && lpKjWiz->nPageId == 101 && KjWizTileClick((short)LOWORD(lp), (short)HIWORD(lp))) return 0;
    DragWizFrame(hwnd, {(short)LOWORD(lp), (short)HIWORD(lp)});
    return 0;
}

LRESULT OnWizMouseMove(HWND hwnd, UINT, WPARAM, LPARAM lp)
{
    SetBoardCursor(hwnd, (short)LOWORD(lp), (short)HIWORD(lp));
    return 0;
}

LRESULT OnWizKeyDown(HWND hwnd, UINT, WPARAM wp, LPARAM)
{
    // Esc asks to close; the wizard's own loop takes Esc away before it gets here.
    if (wp == VK_ESCAPE) PostMessageW(hwnd, WM_CLOSE, 0, 0);
    return 0;
}

LRESULT KjWizFrameMsgCommand(HWND hwnd, UINT, WPARAM wp, LPARAM)
{
    return OnCommand(hwnd, LOWORD(wp), HIWORD(wp));
}

LRESULT OnWizNotify(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
{
    const NMHDR *nm = (const NMHDR *)lp;
    if (lpKjWiz && (nm->idFrom == 314 || nm->idFrom == 315) && nm->code == DTN_DATETIMECHANGE)
        NoteWizUserChange(nm->hwndFrom);
    if (lpKjWiz && (nm->idFrom == 314 || nm->idFrom == 315))
        return ShowDateGuide(hwnd, (int)nm->idFrom, lpKjWiz->nPlanFlag);
    return DefWindowProcW(hwnd, msg, wp, lp);
}

LRESULT OnWizGetMinMaxInfo(HWND, UINT, WPARAM, LPARAM lp)
{
    ((MINMAXINFO *)lp)->ptMinTrackSize = {736, 552};
    return 0;
}

LRESULT KjWizFrameMsgSetCursor(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
{
    // The pointing hand over a tile that can be chosen, the open hand elsewhere on the board.
    if ((HWND)wp == hwnd && LOWORD(lp) == HTCLIENT && lpKjWiz) {
        POINT pt;
        GetCursorPos(&pt);
        ScreenToClient(hwnd, &pt);
        SetBoardCursor(hwnd, pt.x, pt.y);
        return TRUE;
    }
    // The frame's own buttons show the pointing hand (their class is the common one, whose
    // cursor other windows share).
    if (lpKjWiz && LOWORD(lp) == HTCLIENT && GetParent((HWND)wp) == hwnd) {
        const int id = GetDlgCtrlID((HWND)wp);
        if (id >= IDC_KJWIZ_CLOSE && id <= IDC_KJWIZ_TECRIS) {
            HCURSOR c = ProgramCursor(CUR_HAND);
            SetCursor(c ? c : LoadCursorW(nullptr, IDC_HAND));
            return TRUE;
        }
    }
    return DefWindowProcW(hwnd, msg, wp, lp);
}

LRESULT OnWizCtlColorStatic(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
{
    if (lpKjWiz) {
        for (int i = 0; i < 4; i++)
            if ((HWND)lp == lpKjWiz->hStdSelect[i] && lpKjWiz->hbrStd[i]) {
                static const COLORREF c[4] = {RGB(251, 223, 15), RGB(1, 220, 2), RGB(12, 220, 248),
                                              RGB(244, 115, 121)};
                SetBkColor((HDC)wp, c[i]);
                return (LRESULT)lpKjWiz->hbrStd[i];
            }
        // Labels, check boxes and the guide box stand on the page area's white note.
        if (lpKjWiz->hbrWhite) {
            SetBkColor((HDC)wp, RGB(255, 255, 255));
            return (LRESULT)lpKjWiz->hbrWhite;
        }
    }
    return DefWindowProcW(hwnd, msg, wp, lp);
}

LRESULT OnWizCtlColorEdit(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
{
    if (lpKjWiz) return (LRESULT)KjWizFieldColour(hwnd, (HWND)lp, (HDC)wp);
    return DefWindowProcW(hwnd, msg, wp, lp);
}

LRESULT OnWizClose(HWND hwnd, UINT, WPARAM, LPARAM)
{
    if (lpKjWiz && !(bKjWizNoCancel && !bKjWizEditBks) && ShowQuestion(hwnd, 2039)) CloseKjWiz(hwnd);
    return 0;
}

// The pages' windows and pictures and the frame's pictures go; the record stays.
void ReleaseKjWizPages(KJWIZ_STATE *s)
{
    DestroyStandardSelectPage();
    DestroyMaffDesignEditionPage();
    DestroyWizPageById(s->nPageId);
    DestroyFolderSelectPage();
    DestroyPhotoSortInfoPage();
    DestroyFinishPageCtrls();
    s->hGuideEdit = nullptr;
    FreeKjWizFramePictures();
}

// A frame destroyed by any other road than the close (its owner going, say) still lets its
// pages and pictures go, and ends the wizard's loop.
LRESULT OnWizDestroy(HWND hwnd, UINT, WPARAM, LPARAM)
{
    if (lpKjWiz && lpKjWiz->hWnd == hwnd) {
        ReleaseKjWizPages(lpKjWiz);
        lpKjWiz->hWnd = nullptr;
    }
    return 0;
}

// The frame's messages, looked up in this order. The last two keep the board from being
// erased before it is painted and the cursor from going back to the class's arrow.
const MSG_HANDLER kKjWizFrameMsgTable[] = {
    {WM_GETMINMAXINFO, OnWizGetMinMaxInfo},
    {WM_LBUTTONDOWN, OnWizLButtonDown},
    {WM_MOUSEMOVE, OnWizMouseMove},
    {WM_PAINT, OnWizPaint},
    {WM_DRAWITEM, OnWizDrawItem},
    {WM_KEYDOWN, OnWizKeyDown},
    {WM_COMMAND, KjWizFrameMsgCommand},
    {WM_CTLCOLORBTN, OnWizCtlColorStatic},
    {WM_CTLCOLORSTATIC, OnWizCtlColorStatic},
    {WM_CTLCOLOREDIT, OnWizCtlColorEdit},
    {WM_CTLCOLORLISTBOX, OnWizCtlColorEdit},
    {WM_CLOSE, OnWizClose},
    {WM_DESTROY, OnWizDestroy},
    {WM_NOTIFY, OnWizNotify},
    {WM_ERASEBKGND, KjWizFrameMsgEraseBkgnd},
    {WM_SETCURSOR, KjWizFrameMsgSetCursor},
    {0, nullptr},
};

HWND MakeButton(HWND frame, int id, int x, int y, int w, int h)
{
    return CreateWindowExW(0, L"BUTTON", L"", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, x, y, w, h, frame,
                           (HMENU)(INT_PTR)id, GetModuleHandleW(nullptr), nullptr);
}

}  // namespace

// A 96-dpi length at the screen's dpi, rounded down: a position written as a sum scales each
// of its terms so, and the pages keep their rows the same whole number of pixels apart.
int KjWizScale(int v)
{
    int dpi = g.nDpi > 0 ? g.nDpi : 96;
    return v * dpi / 96;
}

int KjWizGridX(int x) { return x >= 30 ? KjWizScale(30) + KjWizScale(x - 30) : KjWizScale(x); }

int KjWizGridY(int y, bool bGuide)
{
    if (bGuide && y >= 145) return KjWizScale(145) + KjWizScale(y - 145);
    return y >= 135 ? KjWizScale(120) + KjWizScale(15) + KjWizScale(y - 135) : KjWizScale(y);
}

int KjWizGridWidth(int w) { return w > 0 && w <= 740 ? KjWizScale(740) - KjWizScale(740 - w) : KjWizScale(w); }

int KjWizGridHeight(int h, bool bRowPlusRest)
{
    return bRowPlusRest && h > 22 ? KjWizScale(22) + KjWizScale(h - 22) : KjWizScale(h);
}

HFONT KjWizCommonFont()
{
    static HFONT font;
    if (!font) {
        LOGFONTW lf = {};
        lf.lfHeight = KjWizScale(16);  // the cell height, its character a little smaller
        lf.lfCharSet = SHIFTJIS_CHARSET;
        wcscpy(lf.lfFaceName, L"ＭＳ ゴシック");
        font = CreateFontIndirectW(&lf);
    }
    return font;
}

HWND EnsureWizGuideBox()
{
    KJWIZ_STATE *s = lpKjWiz;
    if (!s->hGuideEdit) {
        s->hGuideEdit = CreateWindowExW(0, L"EDIT", L"",
                                        WS_CHILD | WS_VISIBLE | KJWIZ_GUIDE_STYLE_WHEN_MISSING,
                                        KjWizGridX(140), KjWizGridY(530, true), KjWizGridWidth(480), KjWizScale(60), s->hWnd,
                                        (HMENU)(INT_PTR)IDC_KJWIZ_GUIDE, GetModuleHandleW(nullptr), nullptr);
        if (s->hGuideEdit) SendMessageW(s->hGuideEdit, WM_SETFONT, (WPARAM)KjWizCommonFont(), TRUE);
    }
    return s->hGuideEdit;
}

int SetWizGuideText(const wchar_t *pszText)
{
    if (!lpKjWiz || !lpKjWiz->hGuideEdit) return 0;
    if (!SetWindowTextW(lpKjWiz->hGuideEdit, pszText)) return 0;
    if (lpKjWiz->hWnd) InvalidateRect(lpKjWiz->hWnd, nullptr, FALSE);
    return 1;
}

void GetZedirInfoText(const wchar_t *pszSection, const wchar_t *pszKey, wchar_t *pszOut, int cch)
{
    wchar_t ini[MAX_PATH];
    _snwprintf(ini, MAX_PATH, L"%ls\\zedirInfo.ini", g.szInstallDir);
    ini[MAX_PATH - 1] = 0;
    GetPrivateProfileStringW(pszSection, pszKey, L"", pszOut, cch, ini);
    // The escapes \r and \n of a value are a carriage return and a line feed; the guide box
    // breaks a line only at CR LF, so a line feed without its return gets one.
    std::wstring text;
    for (const wchar_t *p = pszOut; *p; ++p) {
        if (p[0] == L'\\' && (p[1] == L'n' || p[1] == L'r')) {
            if (p[1] == L'r') text += L'\r';
            else text += (!text.empty() && text.back() == L'\r') ? L"\n" : L"\r\n";
            ++p;
        } else {
            text += *p;
        }
    }
    if (cch > 0) lstrcpynW(pszOut, text.c_str(), cch);
}

int CreateKjWizFrameWindow(HWND owner)
{
    static bool registered;
    if (!registered) {
        WNDCLASSEXW wc = {};
        wc.style = CS_DBLCLKS;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.hbrBackground = (HBRUSH)GetStockObject(NULL_BRUSH);
        wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        wc.lpszClassName = KJWIZ_FRAME_CLASS;
        RegisterTableClass(wc, kKjWizFrameMsgTable);  // an existing class from an earlier run is fine
        registered = true;
    }
    KJWIZ_STATE *s = lpKjWiz;
    int w = KjWizScale(800), h = KjWizScale(600);
    RECT work;
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    int x = work.left + (work.right - work.left - w) / 2, y = work.top + (work.bottom - work.top - h) / 2;
    s->hWnd = CreateWindowExW(0, KJWIZ_FRAME_CLASS, L"", WS_POPUP | WS_CLIPCHILDREN, x, y, w, h, owner, nullptr,
                              GetModuleHandleW(nullptr), nullptr);
    if (!s->hWnd) return 0;
    // A button that cannot be made leaves the frame working without it.
    CreateWizFrameButtons();
    LayoutWizTiles();
    ShowWindow(s->hWnd, SW_SHOW);
    UpdateWindow(s->hWnd);
    return 1;
}

int CreateWizFrameButtons()
{
    KJWIZ_STATE *s = lpKjWiz;
    LoadKjWizFramePictures();
    // The close button is one state of the right half of its picture, 16 from the right edge.
    int cw = 64, ch = 48;
    if (s->pCloseDib) GetDibSize(s->pCloseDib, &cw, &ch);
    RECT client;
    GetClientRect(s->hWnd, &client);
    int closeW = KjWizScale(cw / 2), closeH = KjWizScale(ch / 2);
    s->hCloseBtn = MakeButton(s->hWnd, IDC_KJWIZ_CLOSE, client.right - KjWizScale(16) - closeW, KjWizScale(6), closeW, closeH);
    s->hBackBtn = MakeButton(s->hWnd, IDC_KJWIZ_BACK, 0, 0, 0, 0);
    s->hNextBtn = MakeButton(s->hWnd, IDC_KJWIZ_NEXT, 0, 0, 0, 0);
    // The import buttons share the place left of the guide box; a page shows one at most.
    s->hCorinsBtn = MakeButton(s->hWnd, IDC_KJWIZ_CORINS, KjWizScale(30), KjWizScale(530), KjWizScale(100), KjWizScale(32));
    s->hTecrisBtn = MakeButton(s->hWnd, IDC_KJWIZ_TECRIS, KjWizScale(30), KjWizScale(530), KjWizScale(100), KjWizScale(32));
    s->rcTitle = {30, 20, 740, 21};
    s->rcSubTitle = {30, 72, 770, 73};
    return s->hCloseBtn && s->hBackBtn && s->hNextBtn && s->hCorinsBtn && s->hTecrisBtn ? 1 : 0;
}

int LayoutWizTiles()
{
    KJWIZ_STATE *s = lpKjWiz;
    s->rcTileArea = {30, 130, 770, 510};
    static const int colX[3][2] = {{32, 272}, {275, 515}, {518, 758}};
    for (int i = 0; i < KJWIZ_TILE_COUNT; i++) {
        int c = i / 6, r = i % 6;
        s->tiles[i].rc = {colX[c][0], 130 + 64 * r, colX[c][1], 194 + 64 * r};
    }
    return 1;
}

void CloseKjWiz(HWND hwnd)
{
    KJWIZ_STATE *s = lpKjWiz;
    if (s) {
        ReleaseKjWizPages(s);
        s->hWnd = nullptr;
    }
    memset(&KjWizZedirInf, 0, sizeof KjWizZedirInf);
    memset(&KjWizZedirInfEx, 0, sizeof KjWizZedirInfEx);
    DestroyWindow(hwnd);
}
