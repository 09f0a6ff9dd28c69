// The wizard's frame window: painting, tiles, the navigation buttons and the guide box.
#include "main/kjwizard/kjwiz_commands.h"
#include "main/kjwizard/kjwiz_import.h"
#include "main/kjwizard/kjwiz_input_page.h"
#include "main/kjwizard/kjwiz_pages.h"
#include "main/kjwizard/kjwiz_record.h"
#include "main/kjwizard/kjwiz_state.h"
#include "main/kjwizard/kjwiz_texts.h"
#include "main/startup/globals.h"
#include <cstring>
#include <cwchar>

namespace {

const COLORREF kBackground = RGB(236, 226, 204);  // no design pack: plain cork colour
const COLORREF kPageArea = RGB(255, 255, 255);

void FillRectColour(HDC dc, const RECT &rc, COLORREF c)
{
    HBRUSH b = CreateSolidBrush(c);
    FillRect(dc, &rc, b);
    DeleteObject(b);
}

void DrawTextIn(HDC dc, const wchar_t *text, RECT rc, int height, int weight, UINT fmt)
{
    LOGFONTW lf = {};
    lf.lfHeight = -KjWizScale(height);
    lf.lfWeight = weight;
    lf.lfCharSet = SHIFTJIS_CHARSET;
    wcscpy(lf.lfFaceName, L"ＭＳ ゴシック");
    HFONT f = CreateFontIndirectW(&lf);
    HGDIOBJ old = SelectObject(dc, f);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(0, 0, 0));
    DrawTextW(dc, text, -1, &rc, fmt);
    SelectObject(dc, old);
    DeleteObject(f);
}

RECT Scaled(const RECT &r)
{
    return {KjWizScale(r.left), KjWizScale(r.top), KjWizScale(r.right), KjWizScale(r.bottom)};
}

void Paint(HWND hwnd)
{
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    RECT rc;
    GetClientRect(hwnd, &rc);
    FillRectColour(dc, rc, kBackground);
    KJWIZ_STATE *s = lpKjWiz;
    if (s) {
        RECT t = Scaled(s->rcTitle);
        t.bottom = t.top + KjWizScale(40);
        DrawTextIn(dc, s->szTitle, t, 27, FW_NORMAL, DT_LEFT | DT_SINGLELINE | DT_NOPREFIX);
        RECT st = Scaled(s->rcSubTitle);
        st.bottom = st.top + KjWizScale(40);
        DrawTextIn(dc, s->szSubTitle, st, 18, 600, DT_LEFT | DT_WORDBREAK | DT_NOPREFIX);
        if (s->nPageId == 101) {
            RECT area = Scaled(s->rcTileArea);
            FillRectColour(dc, area, kPageArea);
            for (const KJWIZ_TILE &tile : s->tiles) {
                if (!tile.bVisible) continue;
                RECT r = Scaled(tile.rc);
                InflateRect(&r, -KjWizScale(3), -KjWizScale(3));
                FillRectColour(dc, r, RGB(245, 240, 228));
                RECT txt = r;
                txt.left += KjWizScale(12);
                DrawTextIn(dc, tile.szText, txt, 16, FW_NORMAL, DT_LEFT | DT_VCENTER | DT_NOPREFIX |
                           (wcschr(tile.szText, L'\n') ? 0 : DT_SINGLELINE));
                if (tile.nKind == s->nStdKind) {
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
    }
    EndPaint(hwnd, &ps);
}

void DrawButton(const DRAWITEMSTRUCT *di)
{
    const wchar_t *text = L"";
    switch (di->CtlID) {
    case IDC_KJWIZ_CLOSE: text = L"×"; break;
    case IDC_KJWIZ_BACK: text = L"< 戻る"; break;
    case IDC_KJWIZ_NEXT: text = L"次へ >"; break;
    case IDC_KJWIZ_CORINS: text = L"CORINS"; break;
    case IDC_KJWIZ_TECRIS: text = L"TECRIS"; break;
    }
    bool down = (di->itemState & ODS_SELECTED) != 0;
    bool disabled = (di->itemState & ODS_DISABLED) != 0;
    // The first input page of a chain goes on only with a name.
    if (di->CtlID == IDC_KJWIZ_NEXT && lpKjWiz && !szKjWizNameCopy[0] && GetWizPageCtrls(lpKjWiz->nPageId) &&
        KjWizChainPrev(lpKjWiz->nPageId) == 0 && lpKjWiz->nPageId != 191)
        disabled = true;
    if (di->CtlID == IDC_KJWIZ_NEXT && lpKjWiz && lpKjWiz->nPageId == 260) text = L"完了";
    FillRectColour(di->hDC, di->rcItem, down ? RGB(200, 210, 230) : RGB(225, 232, 245));
    HBRUSH frame = CreateSolidBrush(RGB(90, 100, 130));
    FrameRect(di->hDC, &di->rcItem, frame);
    DeleteObject(frame);
    RECT r = di->rcItem;
    LOGFONTW lf = {};
    lf.lfHeight = -KjWizScale(14);
    lf.lfCharSet = SHIFTJIS_CHARSET;
    wcscpy(lf.lfFaceName, L"ＭＳ ゴシック");
    HFONT f = CreateFontIndirectW(&lf);
    HGDIOBJ old = SelectObject(di->hDC, f);
    SetBkMode(di->hDC, TRANSPARENT);
    SetTextColor(di->hDC, disabled ? RGB(150, 150, 150) : RGB(0, 0, 0));
    DrawTextW(di->hDC, text, -1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    SelectObject(di->hDC, old);
    DeleteObject(f);
}

void OnCommand(HWND hwnd, int id, int code)
{
    KJWIZ_STATE *s = lpKjWiz;
    if (!s) return;
    if (code == BN_SETFOCUS || code == EN_SETFOCUS || code == EN_KILLFOCUS || code == BN_KILLFOCUS) return;
    switch (id) {
    case IDC_KJWIZ_CLOSE:
        if (bKjWizNoCancel && s->nPageId == 101) return;
        bKjWizFinished = 0;
        CloseKjWizFrame(hwnd);
        return;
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
        // Focus notifications end here; a hierarchy tool that cannot run too.
        if (int r = KjWizPageCommand(hwnd, id, code); r != 0 || (id >= 301 && id <= 369 && (id < 350 || id > 352))) return;
        break;
    }
    if (lpKjWiz && lpKjWiz->hWnd) {
        if (lpKjWiz->hBackBtn) InvalidateRect(lpKjWiz->hBackBtn, nullptr, FALSE);
        if (lpKjWiz->hNextBtn) InvalidateRect(lpKjWiz->hNextBtn, nullptr, FALSE);
    }
}

// Labels, check boxes and radio buttons of the input pages stand on the frame's colour.
bool OnFrameColour(int id)
{
    return id == -1 || (id >= 485 && id <= 499) || id == 507 || id == 508 || (id >= 350 && id <= 352) || id == 465 ||
           id == 550 || id == 551;
}

LRESULT CALLBACK KjWizFrameWndProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
{
    switch (msg) {
    case WM_PAINT: Paint(hwnd); return 0;
    case WM_ERASEBKGND: return 1;
    case WM_DRAWITEM: DrawButton((const DRAWITEMSTRUCT *)lp); return TRUE;
    case WM_LBUTTONDOWN:
        if (lpKjWiz && lpKjWiz->nPageId == 101 && KjWizTileClick((short)LOWORD(lp), (short)HIWORD(lp))) return 0;
        SendMessageW(hwnd, WM_NCLBUTTONDOWN, HTCAPTION, 0);
        return 0;
    case WM_COMMAND: OnCommand(hwnd, LOWORD(wp), HIWORD(wp)); return 0;
    case WM_CTLCOLORSTATIC:
        if (lpKjWiz) {
            for (int i = 0; i < 4; i++)
                if ((HWND)lp == lpKjWiz->hStdSelect[i] && lpKjWiz->hbrStd[i]) {
                    static const COLORREF c[4] = {RGB(251, 223, 15), RGB(1, 220, 2), RGB(12, 220, 248),
                                                  RGB(244, 115, 121)};
                    SetBkColor((HDC)wp, c[i]);
                    return (LRESULT)lpKjWiz->hbrStd[i];
                }
            // Labels sit on the frame's own colour; the guide box and read-only fields stay white.
            if (OnFrameColour(GetDlgCtrlID((HWND)lp))) {
                static HBRUSH frameBrush = CreateSolidBrush(kBackground);
                SetBkColor((HDC)wp, kBackground);
                return (LRESULT)frameBrush;
            }
            if (lpKjWiz->hbrWhite) {
                SetBkColor((HDC)wp, RGB(255, 255, 255));
                return (LRESULT)lpKjWiz->hbrWhite;
            }
        }
        break;
    case WM_CTLCOLORBTN:
        if (lpKjWiz && OnFrameColour(GetDlgCtrlID((HWND)lp))) {
            static HBRUSH frameBrush = CreateSolidBrush(kBackground);
            SetBkColor((HDC)wp, kBackground);
            return (LRESULT)frameBrush;
        }
        if (lpKjWiz && lpKjWiz->hbrWhite) {
            SetBkColor((HDC)wp, RGB(255, 255, 255));
            return (LRESULT)lpKjWiz->hbrWhite;
        }
        break;
    case WM_CLOSE:
        if (lpKjWiz && !bKjWizNoCancel &&
            MessageBoxW(hwnd, KjWizText(2039), L"", MB_YESNO | MB_ICONQUESTION) == IDYES)
            CloseKjWizFrame(hwnd);
        return 0;
    case WM_DESTROY:
        if (lpKjWiz && lpKjWiz->hWnd == hwnd) lpKjWiz->hWnd = nullptr;
        return 0;
    }
    return DefWindowProcW(hwnd, msg, wp, lp);
}

HWND MakeButton(HWND frame, int id, int x, int y, int w, int h)
{
    return CreateWindowExW(0, L"BUTTON", L"", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, x, y, w, h, frame,
                           (HMENU)(INT_PTR)id, GetModuleHandleW(nullptr), nullptr);
}

}  // namespace

int KjWizScale(int v)
{
    int dpi = g.nDpi > 0 ? g.nDpi : 96;
    return MulDiv(v, dpi, 96);
}

HFONT KjWizCommonFont()
{
    static HFONT font;
    if (!font) {
        LOGFONTW lf = {};
        lf.lfHeight = -KjWizScale(16);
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
                                        WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | ES_MULTILINE |
                                            ES_AUTOVSCROLL | ES_READONLY,
                                        KjWizScale(140), KjWizScale(530), KjWizScale(480), KjWizScale(60), s->hWnd,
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
}

int OpenKjWizFrameWindow(HWND owner)
{
    static bool registered;
    if (!registered) {
        WNDCLASSW wc = {};
        wc.style = CS_DBLCLKS;
        wc.lpfnWndProc = KjWizFrameWndProc;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.hbrBackground = (HBRUSH)GetStockObject(NULL_BRUSH);
        wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        wc.lpszClassName = KJWIZ_FRAME_CLASS;
        RegisterClassW(&wc);  // an existing class from an earlier run is fine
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
    s->hCloseBtn = MakeButton(s->hWnd, IDC_KJWIZ_CLOSE, w - KjWizScale(40), KjWizScale(8), KjWizScale(32), KjWizScale(24));
    s->hBackBtn = MakeButton(s->hWnd, IDC_KJWIZ_BACK, 0, 0, 0, 0);
    s->hNextBtn = MakeButton(s->hWnd, IDC_KJWIZ_NEXT, 0, 0, 0, 0);
    s->hCorinsBtn = MakeButton(s->hWnd, IDC_KJWIZ_CORINS, w - KjWizScale(250), KjWizScale(90), KjWizScale(110), KjWizScale(30));
    s->hTecrisBtn = MakeButton(s->hWnd, IDC_KJWIZ_TECRIS, w - KjWizScale(130), KjWizScale(90), KjWizScale(110), KjWizScale(30));
    s->rcTitle = {30, 20, 740, 21};
    s->rcSubTitle = {30, 72, 770, 73};
    s->rcTileArea = {30, 130, 770, 510};
    static const int colX[3][2] = {{32, 272}, {275, 515}, {518, 758}};
    for (int i = 0; i < KJWIZ_TILE_COUNT; i++) {
        int c = i / 6, r = i % 6;
        s->tiles[i].rc = {colX[c][0], 130 + 64 * r, colX[c][1], 194 + 64 * r};
    }
    ShowWindow(s->hWnd, SW_SHOW);
    UpdateWindow(s->hWnd);
    return 1;
}

void CloseKjWizFrame(HWND hwnd)
{
    KJWIZ_STATE *s = lpKjWiz;
    if (s) {
        DestroyStandardSelectPage();
        DestroyMaffDesignEditionPage();
        DestroyWizPageById(s->nPageId);
        DestroyFolderSelectPage();
        DestroyPhotoSortInfoPage();
        DestroyFinishPageCtrls();
        s->hGuideEdit = nullptr;
        s->pShownDib = nullptr;
        s->hWnd = nullptr;
    }
    memset(&KjWizZedirInf, 0, sizeof KjWizZedirInf);
    memset(&KjWizZedirInfEx, 0, sizeof KjWizZedirInfEx);
    DestroyWindow(hwnd);
}
