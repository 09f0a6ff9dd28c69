// The frame settings dialog "FRMSETTINGDIALOG": the frame's text in a rich-text editor with its
// font, partial font changes and zoom; the name of the frame's picture file; the picture's
// information. Only the information for a protected or digital-book album, in viewer mode or
// without an album.
#include "main/design/frame_setting.h"
#include "main/design/design_ids.h"
#include "main/albumcommands/frame_data.h"
#include "main/albumcommands/frame_ops.h"
#include "main/albumwindow/album_bks_services.h"
#include "main/photoinfo/image_info_text.h"
#include "main/startup/font_size_hook.h"
#include "main/startup/globals.h"
#include "main/storage/frame_media.h"
#include "main/startup/memo_files.h"
#include "main/startup/message_boxes.h"
#include "main/startup/modal.h"
#include "main/startup/progress.h"
#include "main/storage/abm_paths.h"
#include "main/storage/abm_wnd.h"
#include "main/viewer/album_loader.h"
#include "platform/Corvell/corvell.h"
#include "platform/Corvell/album_files.h"
#include "platform/Corvell/picture_ops.h"
#include "platform/scoped_handles.h"
#include "shared/caldrix/records_util.h"
#include <commctrl.h>
#include <commdlg.h>
#include <richedit.h>
#include <algorithm>
#include <cwchar>

namespace {

constexpr int kFlagPlainTextBack = 4;  // the text is drawn without its white ground
constexpr UINT kMsgWriteFailed = 1609;
constexpr UINT WM_FRMSET_FOCUS_TEXT = 29697;
constexpr UINT WM_FRMSET_INFO = 0x7400;
constexpr UINT_PTR kZoomTimer = 1;
constexpr int kMaxPages = 16;

enum PAGE_KIND { PAGE_TEXT, PAGE_NAME, PAGE_INFO };

// The dialog's state, cleared at every opening; the text zoom lives on for the whole run.
struct FRMSET_STATE {
    ABM_WND *abm_w;
    int nFrame;
    wchar_t szPath[MAX_PATH];       // the picture file
    wchar_t szShownName[MAX_PATH];  // the name shown for it
    wchar_t szEnteredName[MAX_PATH];
    wchar_t szFormerName[MAX_PATH]; // the file's name as it was
    int bOpenOnText;
    int bPartialFont;
    LOGFONTW lf;
    COLORREF cr;
    wchar_t *lpInfo;
    HWND hPage[kMaxPages];
    PAGE_KIND kind[kMaxPages];
    int nPages, nCurPage;
    int bInfoOnly;
    int bApplyAll;
    int bShowText, bTextBack, bZoom, nZoomPos;
};
FRMSET_STATE s;
int s_nTextZoom;  // kept between dialogs; 0 follows the album's zoom

bool FileThere(const wchar_t *p) { return p[0] && CheckFileExistence(p) == 1; }

ABM_FRAME *Frame() { return s.abm_w && s.abm_w->lpFrame && s.nFrame >= 0 && s.nFrame < s.abm_w->nNum ? &s.abm_w->lpFrame[s.nFrame] : nullptr; }

HWND PageOf(PAGE_KIND k)
{
    for (int i = 0; i < s.nPages; ++i)
        if (s.kind[i] == k) return s.hPage[i];
    return nullptr;
}

HWND RichEdit() { return GetDlgItem(PageOf(PAGE_TEXT), IDC_FRMSET_RICHEDIT); }

int AlbumZoom() { return s.abm_w && s.abm_w->nZoom > 0 ? s.abm_w->nZoom : 100; }

// ---------------------------------------------------------------------------------------
// Fonts of the rich text.

constexpr int kPointSizes[] = {4, 5, 6, 7, 8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72};

void CharFormatFromFont(const LOGFONTW &lf, COLORREF cr, LONG twips, CHARFORMATW *cf)
{
    *cf = CHARFORMATW{};
    cf->cbSize = sizeof *cf;
    cf->dwMask = CFM_FACE | CFM_CHARSET | CFM_COLOR | CFM_SIZE | CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE | CFM_STRIKEOUT;
    lstrcpynW(cf->szFaceName, lf.lfFaceName, LF_FACESIZE);
    cf->bCharSet = lf.lfCharSet;
    cf->bPitchAndFamily = lf.lfPitchAndFamily;
    cf->crTextColor = cr;
    cf->yHeight = twips;
    if (lf.lfWeight >= FW_BOLD) cf->dwEffects |= CFE_BOLD;
    if (lf.lfItalic) cf->dwEffects |= CFE_ITALIC;
    if (lf.lfUnderline) cf->dwEffects |= CFE_UNDERLINE;
    if (lf.lfStrikeOut) cf->dwEffects |= CFE_STRIKEOUT;
}

void SetCompositionColours(HWND rich)
{
    COMPCOLOR colours[4] = {};
    const COLORREF window = GetSysColor(COLOR_WINDOW), text = GetSysColor(COLOR_WINDOWTEXT);
    colours[0] = COMPCOLOR{text, window, 0};
    colours[1] = COMPCOLOR{RGB(255, 255, 255), RGB(0, 0, 128), CFE_UNDERLINE};
    colours[2] = COMPCOLOR{text, window, 0};
    colours[3] = COMPCOLOR{text, RGB(0, 0, 128), 0};
    SendMessageW(rich, EM_SETIMECOLOR, 0, LPARAM(colours));
}

void ShowFailure(HWND owner, const wchar_t *text) { MessageBoxW(owner, text, L"Error", MB_OK | MB_ICONERROR); }

INT_PTR CALLBACK FrmTxtTabDlgProc(HWND page, UINT msg, WPARAM wp, LPARAM lp);
INT_PTR CALLBACK FrmNameTabDlgProc(HWND page, UINT msg, WPARAM wp, LPARAM lp);
INT_PTR CALLBACK FrmInfoTabDlgProc(HWND page, UINT msg, WPARAM wp, LPARAM lp);

// ---------------------------------------------------------------------------------------
// The text page.

void EnableTextBack(HWND page) { EnableWindow(GetDlgItem(page, IDC_FRMSET_TEXTBACK), IsDlgButtonChecked(page, IDC_FRMSET_SHOWTEXT)); }

void SetRichZoom(HWND rich, int percent)
{
    // The rich text's zoom as a fraction; 100 % is none.
    if (percent == 100) SendMessageW(rich, EM_SETZOOM, 0, 0);
    else SendMessageW(rich, EM_SETZOOM, WPARAM(percent), 100);
}

void TextPageInit(HWND page)
{
    ABM_FRAME *f = Frame();
    HWND rich = GetDlgItem(page, IDC_FRMSET_RICHEDIT);
    CheckDlgButton(page, IDC_FRMSET_SHOWTEXT, HasFrameMemoRect(s.abm_w, s.nFrame) ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(page, IDC_FRMSET_TEXTBACK, f && !GetFrameFlag(f, kFlagPlainTextBack) ? BST_CHECKED : BST_UNCHECKED);
    EnableTextBack(page);
    SendMessageW(rich, EM_SETEVENTMASK, 0, ENM_MOUSEEVENTS);
    if (f) {
        s.lf = f->lfMemo;
        s.cr = f->crMemo;
    }
    SendMessageW(rich, EM_SETTARGETDEVICE, 0, 0);  // lines break at the control's width
    SendMessageW(rich, EM_SETTYPOGRAPHYOPTIONS, TO_SIMPLELINEBREAK, TO_SIMPLELINEBREAK);
    SendMessageW(rich, EM_SETWORDWRAPMODE, WBF_WORDWRAP | WBF_WORDBREAK, 0);
    ApplyMemoFont(rich, 1);
    if (HasFrameImage(s.abm_w, s.nFrame)) {
        wchar_t txt[MAX_PATH], rtf[MAX_PATH];
        GetFrameTxtPath(s.abm_w, s.nFrame, txt);
        lstrcpynW(rtf, txt, MAX_PATH);
        ChangeFileExtension(rtf, L"rtf");
        s.bPartialFont = FileThere(rtf);
        LoadMemoFile(rich, txt);
        if (!s.bPartialFont) ApplyMemoFont(rich, 1);
    } else {
        EnableWindow(rich, FALSE);
        s.bPartialFont = 0;
    }
    CheckDlgButton(page, IDC_FRMSET_PARTIAL, s.bPartialFont ? BST_CHECKED : BST_UNCHECKED);
    EnableWindow(GetDlgItem(page, IDC_FRMSET_PARTIAL_FONT), s.bPartialFont);
    HWND bar = GetDlgItem(page, IDC_FRMSET_ZOOM_BAR);
    SendMessageW(bar, TBM_SETRANGE, TRUE, MAKELPARAM(50, 400));
    for (int t = 75; t <= 375; t += 25) SendMessageW(bar, TBM_SETTIC, 0, t);
    const int pos = s_nTextZoom ? s_nTextZoom : AlbumZoom();
    SendMessageW(bar, TBM_SETPOS, TRUE, pos);
    SetRichZoom(rich, pos);
    CheckDlgButton(page, IDC_FRMSET_ZOOM, s_nTextZoom ? BST_CHECKED : BST_UNCHECKED);
    EnableWindow(bar, s_nTextZoom != 0);
}

void UpdateMemoEditMenuAndTrack(HWND page, POINT screen)
{
    HMENU menu = LoadMenuW(g.hInst, L"RTFEDIT_POPUP");
    if (!menu) return;
    HMENU popup = GetSubMenu(menu, 0);
    HWND rich = GetDlgItem(page, IDC_FRMSET_RICHEDIT);
    UpdateMemoEditMenu(rich, popup);
    const UINT cmd = TrackPopupMenu(popup, TPM_RETURNCMD | TPM_RIGHTBUTTON, screen.x, screen.y, 0, page, nullptr);
    DestroyMenu(menu);
    switch (cmd) {
    case 20501: SendMessageW(rich, WM_CUT, 0, 0); break;
    case 20502: SendMessageW(rich, WM_COPY, 0, 0); break;
    case 20503: SendMessageW(rich, WM_PASTE, 0, 0); break;
    }
}

INT_PTR CALLBACK FrmTxtTabDlgProc(HWND page, UINT msg, WPARAM wp, LPARAM lp)
{
    switch (msg) {
    case WM_INITDIALOG: TextPageInit(page); return TRUE;
    case WM_FRMSET_FOCUS_TEXT: SetFocus(GetDlgItem(page, IDC_FRMSET_RICHEDIT)); return TRUE;
    case WM_COMMAND:
        switch (LOWORD(wp)) {
        case IDC_FRMSET_SHOWTEXT: EnableTextBack(page); return TRUE;
        case IDC_FRMSET_PARTIAL:
            s.bPartialFont = IsDlgButtonChecked(page, IDC_FRMSET_PARTIAL) == BST_CHECKED;
            ApplyMemoFont(GetDlgItem(page, IDC_FRMSET_RICHEDIT), 1);
            EnableWindow(GetDlgItem(page, IDC_FRMSET_PARTIAL_FONT), s.bPartialFont);
            return TRUE;
        case IDC_FRMSET_PARTIAL_FONT: ChooseMemoFont(GetDlgItem(page, IDC_FRMSET_RICHEDIT)); return TRUE;
        case IDC_FRMSET_ZOOM: {
            const bool on = IsDlgButtonChecked(page, IDC_FRMSET_ZOOM) == BST_CHECKED;
            HWND bar = GetDlgItem(page, IDC_FRMSET_ZOOM_BAR);
            EnableWindow(bar, on);
            SetRichZoom(GetDlgItem(page, IDC_FRMSET_RICHEDIT), on ? int(SendMessageW(bar, TBM_GETPOS, 0, 0)) : AlbumZoom());
            return TRUE;
        }
        }
        return FALSE;
    case WM_HSCROLL:
        if (reinterpret_cast<HWND>(lp) == GetDlgItem(page, IDC_FRMSET_ZOOM_BAR)) SetTimer(page, kZoomTimer, 500, nullptr);
        return TRUE;
    case WM_TIMER:
        if (wp != kZoomTimer) return FALSE;
        KillTimer(page, kZoomTimer);
        SetRichZoom(GetDlgItem(page, IDC_FRMSET_RICHEDIT), int(SendDlgItemMessageW(page, IDC_FRMSET_ZOOM_BAR, TBM_GETPOS, 0, 0)));
        return TRUE;
    case WM_NOTIFY: {
        const NMHDR *nm = reinterpret_cast<const NMHDR *>(lp);
        if (nm->idFrom == IDC_FRMSET_ZOOM_BAR && nm->code == NM_RELEASEDCAPTURE) {
            KillTimer(page, kZoomTimer);
            SetRichZoom(GetDlgItem(page, IDC_FRMSET_RICHEDIT), int(SendDlgItemMessageW(page, IDC_FRMSET_ZOOM_BAR, TBM_GETPOS, 0, 0)));
            return TRUE;
        }
        if (nm->idFrom == IDC_FRMSET_RICHEDIT && nm->code == EN_MSGFILTER) {
            const MSGFILTER *mf = reinterpret_cast<const MSGFILTER *>(lp);
            if (mf->msg == WM_RBUTTONDOWN) {
                POINT pt;
                GetCursorPos(&pt);
                UpdateMemoEditMenuAndTrack(page, pt);
                SetWindowLongPtrW(page, DWLP_MSGRESULT, 1);
                return TRUE;
            }
        }
        return FALSE;
    }
    case WM_DESTROY: KillTimer(page, kZoomTimer); return FALSE;
    }
    return FALSE;
}

// ---------------------------------------------------------------------------------------
// The name and information pages.

INT_PTR CALLBACK FrmNameTabDlgProc(HWND page, UINT msg, WPARAM, LPARAM)
{
    if (msg != WM_INITDIALOG) return FALSE;
    SendDlgItemMessageW(page, IDC_FRMSET_NAME, EM_LIMITTEXT, MAX_PATH - 1, 0);
    SetDlgItemTextW(page, IDC_FRMSET_NAME, s.szShownName);
    EnableWindow(GetDlgItem(page, IDC_FRMSET_NAME), g.bDataWritable && !g.bViewer);
    return TRUE;
}

INT_PTR CALLBACK FrmInfoTabDlgProc(HWND page, UINT msg, WPARAM, LPARAM)
{
    switch (msg) {
    case WM_INITDIALOG: return TRUE;
    case WM_PAINT:
        // The information is gathered once, after the page is first seen.
        if (!s.lpInfo && !GetPropW(page, L"orv_info_asked")) {
            SetPropW(page, L"orv_info_asked", HANDLE(1));
            PostMessageW(page, WM_FRMSET_INFO, 0, 0);
        }
        return FALSE;
    case WM_FRMSET_INFO: {
        if (s.lpInfo) return TRUE;
        wchar_t time[15] = L"";
        if (ABM_FRAME *f = Frame()) {
            if (!IsCorrectImgTime(f->szShootDate)) {
                ImageTimeStr(s.szPath, f->szShootDate);
                f->szShootDate[14] = 0;
            }
            lstrcpynW(time, f->szShootDate, 15);
        }
        s.lpInfo = MakeImageInfoText(s.szPath, time[0] ? time : nullptr, 0, 0);
        SetDlgItemTextW(page, IDC_FRMSET_INFO, s.lpInfo ? s.lpInfo : L"");
        return TRUE;
    }
    case WM_DESTROY: RemovePropW(page, L"orv_info_asked"); return FALSE;
    }
    return FALSE;
}

// ---------------------------------------------------------------------------------------
// The main dialog.

void AddPage(HWND dlg, PAGE_KIND kind, const wchar_t *tmpl, DLGPROC proc, UINT caption)
{
    if (s.nPages >= kMaxPages) return;
    HWND tab = GetDlgItem(dlg, IDC_FRMSET_TAB);
    TCITEMW item{};
    item.mask = TCIF_TEXT;
    wchar_t text[64];
    lstrcpynW(text, LoadMyString(g.hInst, caption), 64);
    item.pszText = text;
    SendMessageW(tab, TCM_INSERTITEMW, s.nPages, LPARAM(&item));
    HWND page = CreateDialogParamW(g.hInst, tmpl, dlg, proc, 0);
    TabBkgroundColor(page);
    s.hPage[s.nPages] = page;
    s.kind[s.nPages] = kind;
    ++s.nPages;
}

void ShowPage(HWND dlg, int index)
{
    s.nCurPage = index;
    TabCtrl_SetCurSel(GetDlgItem(dlg, IDC_FRMSET_TAB), index);
    for (int i = 0; i < s.nPages; ++i) ShowWindow(s.hPage[i], i == index ? SW_SHOW : SW_HIDE);
}

void PlacePages(HWND dlg)
{
    HWND tab = GetDlgItem(dlg, IDC_FRMSET_TAB);
    RECT rc;
    GetWindowRect(tab, &rc);
    MapWindowPoints(nullptr, dlg, reinterpret_cast<POINT *>(&rc), 2);
    TabCtrl_AdjustRect(tab, FALSE, &rc);
    for (int i = 0; i < s.nPages; ++i)
        SetWindowPos(s.hPage[i], HWND_TOP, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top, SWP_NOACTIVATE);
}

void MainInit(HWND dlg)
{
    CenterWindow(dlg);
    if (s.bInfoOnly) {
        SetWindowTextW(dlg, LoadMyString(g.hInst, 1142));
        ShowWindow(GetDlgItem(dlg, IDC_FRMSET_APPLY_ALL), SW_HIDE);
    } else {
        AddPage(dlg, PAGE_TEXT, L"FRMSETTINGTAB_TXT", FrmTxtTabDlgProc, 2456);
        if (FileThere(s.szPath) && IsKeyFile(s.szPath) == 0)
            AddPage(dlg, PAGE_NAME, L"FRMSETTINGTAB_NAME", FrmNameTabDlgProc, 2457);
    }
    if (FileThere(s.szPath))
        AddPage(dlg, PAGE_INFO, g.nDpi == 96 ? L"FRMSETTINGTAB_INFO" : L"FRMSETTINGTAB_INFO1", FrmInfoTabDlgProc, 2458);
    PlacePages(dlg);
    int first = 0;
    if (s.bOpenOnText && PageOf(PAGE_NAME)) {
        for (int i = 0; i < s.nPages; ++i)
            if (s.kind[i] == PAGE_TEXT) first = i;
        PostMessageW(PageOf(PAGE_TEXT), WM_FRMSET_FOCUS_TEXT, 0, 0);
    }
    ShowPage(dlg, first);
    BeginModal();
}

// The shown, hidden or newly placed text rectangle, as the show-text check box asks.
void ApplyTextRect(ABM_FRAME &f, bool show)
{
    SRECT &r = f.rcMemo;
    const bool shown = r.right >= r.left && r.bottom >= r.top;
    const bool hidden = r.left > 1000 || r.top > 1000 || r.right < 0 || r.bottom < 0;
    if (!show) {
        if (shown && !hidden) InvertSrect(&r);
        return;
    }
    if (hidden) InvertSrect(&r);
    const bool outside = r.left > 1000 || r.top > 1000 || r.right < 0 || r.bottom < 0;
    if (outside || IsSrectEmpty(&r)) PlaceFrameMemoRect(&f);
}

// The text page's settings on one frame; its vertical-text setting stays as it is.
void ApplyTextSettings(ABM_FRAME &f)
{
    ApplyTextRect(f, s.bShowText != 0);
    SetFrameFlag(&f, kFlagPlainTextBack, !s.bTextBack);
    f.lfMemo = s.lf;
    f.crMemo = s.cr;
}

// False when the text could not be written: the files stay as they were and the box says so.
bool SaveTheText(HWND dlg, HWND rich)
{
    wchar_t txt[MAX_PATH];
    if (!GetFrameTxtPath(s.abm_w, s.nFrame, txt)) return true;
    if (!SaveMemoFile(rich, MEMO_PLAIN_TEXT, txt)) {
        ShowErrorMessage(dlg, kMsgWriteFailed);
        return false;
    }
    ConvertFileCRLF(txt, 0);
    // A text that came back empty (nothing after the byte-order mark) is no text.
    if (GetFileLen(txt) <= 2) DeleteFileW(txt);
    wchar_t rtf[MAX_PATH];
    lstrcpynW(rtf, txt, MAX_PATH);
    ChangeFileExtension(rtf, L"rtf");
    if (s.bPartialFont) {
        if (!SaveMemoFile(rich, MEMO_RICH_TEXT, txt)) {
            ShowErrorMessage(dlg, kMsgWriteFailed);
            return false;
        }
    } else if (FileThere(rtf)) {
        DeleteFileW(rtf);
    }
    return true;
}

// False when the dialog stays open: the text could not be saved and is still in the control.
bool MainOk(HWND dlg, bool *keepOpen)
{
    *keepOpen = false;
    if (s.bInfoOnly) return false;
    HWND text = PageOf(PAGE_TEXT), rich = RichEdit();
    if (HasFrameImage(s.abm_w, s.nFrame) && !SaveTheText(dlg, rich)) {
        *keepOpen = true;
        return false;
    }
    if (HWND name = PageOf(PAGE_NAME)) GetDlgItemTextW(name, IDC_FRMSET_NAME, s.szEnteredName, MAX_PATH);
    s.bShowText = IsDlgButtonChecked(text, IDC_FRMSET_SHOWTEXT) == BST_CHECKED;
    s.bTextBack = IsDlgButtonChecked(text, IDC_FRMSET_TEXTBACK) == BST_CHECKED;
    s.bApplyAll = IsDlgButtonChecked(dlg, IDC_FRMSET_APPLY_ALL) == BST_CHECKED;
    if (s.bApplyAll && s.abm_w->lpFrame) {
        ProgressScope progress(L"", s.abm_w->nNum, 1);
        for (int k = 0; k < s.abm_w->nNum && !IsProgressAborted(); ++k) {
            if (k != s.nFrame) ApplyTextSettings(s.abm_w->lpFrame[k]);
            StepProgress(k + 1);
        }
    }
    if (ABM_FRAME *f = Frame()) ApplyTextSettings(*f);
    const bool zoom = IsDlgButtonChecked(text, IDC_FRMSET_ZOOM) == BST_CHECKED;
    s_nTextZoom = zoom ? int(SendDlgItemMessageW(text, IDC_FRMSET_ZOOM_BAR, TBM_GETPOS, 0, 0)) : 0;
    return true;
}

INT_PTR CALLBACK FrameSettingDlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp)
{
    switch (msg) {
    case WM_INITDIALOG: MainInit(dlg); return TRUE;
    case WM_NOTIFY: {
        const NMHDR *nm = reinterpret_cast<const NMHDR *>(lp);
        if (nm->idFrom == IDC_FRMSET_TAB && nm->code == TCN_SELCHANGE)
            ShowPage(dlg, TabCtrl_GetCurSel(GetDlgItem(dlg, IDC_FRMSET_TAB)));
        return TRUE;
    }
    case WM_COMMAND:
        if (LOWORD(wp) == IDOK) {
            bool keepOpen;
            const bool done = MainOk(dlg, &keepOpen);
            if (!keepOpen) EndDialog(dlg, done ? 1 : 0);
            return TRUE;
        }
        if (LOWORD(wp) == IDCANCEL) {
            EndDialog(dlg, 0);
            return TRUE;
        }
        return FALSE;
    case WM_CLOSE: EndDialog(dlg, 0); return TRUE;
    case WM_DESTROY:
        for (int i = 0; i < s.nPages; ++i) s.hPage[i] = nullptr;
        s.nPages = 0;
        EndModal(GetWindow(dlg, GW_OWNER));
        return FALSE;
    }
    return FALSE;
}

// The entered name with the extension the file must keep.
void NameWithExtension(const wchar_t *entered, wchar_t *out)
{
    lstrcpynW(out, entered, MAX_PATH);
    const wchar_t *former = GetFileExtension(s.szFormerName), *now = GetFileExtension(entered);
    if (former[0] && !_wcsicmp(former, now)) return;
    wchar_t real[16] = L"";
    const wchar_t *ext = former[0] ? former : (DefineFileExtension(s.szPath, real) ? real : L"");
    if (!ext[0]) return;
    const size_t n = wcslen(out);
    if (n + 1 + wcslen(ext) < MAX_PATH) swprintf(out + n, MAX_PATH - n, L".%ls", ext);
}

} // namespace

int FrameSettingDialog(HWND owner, ABM_WND *abm_w, int nFrame, int nPage)
{
    FreePtr(&s.lpInfo);
    s = FRMSET_STATE{};
    s.abm_w = abm_w;
    s.nFrame = nFrame;
    s.bOpenOnText = nPage == 1;
    s.bInfoOnly = !abm_w || abm_w->nAbmKind != 0 || g.bViewer;
    if (abm_w) {
        GetFrameFilePath(abm_w, nFrame, s.szPath);
        StopAlbumThread(abm_w);
    }
    const ABM_FRAME *f = Frame();
    if (f && f->szFile[0] && FileThere(s.szPath) && IsKeyFile(s.szPath) == 0) {
        lstrcpynW(s.szShownName, GetFileName(f->szFile), MAX_PATH);
        lstrcpynW(s.szFormerName, s.szShownName, MAX_PATH);
        wchar_t real[16] = L"";
        const wchar_t *ext = GetFileExtension(s.szShownName);
        if ((DefineFileExtension(s.szPath, real) && !_wcsicmp(real, ext)) || f->nKind == ABM_KIND_RESERVED)
            ChangeFileExtension(s.szShownName, L"");
    }
    HMODULE riched = LoadLibraryW(L"RICHED20.DLL");
    const INT_PTR ok = DialogBoxParamW(g.hInst, L"FRMSETTINGDIALOG", owner, FrameSettingDlgProc, 0);
    if (riched) FreeLibrary(riched);
    FreePtr(&s.lpInfo);
    if (ok != 1) return 0;
    if (GetFrameImageType(abm_w, nFrame)) RebuildThumbs(abm_w, nFrame);
    if (s.szEnteredName[0] && wcscmp(s.szEnteredName, s.szShownName) != 0) {
        wchar_t name[MAX_PATH];
        NameWithExtension(s.szEnteredName, name);
        RenameFrameFile(owner, abm_w, nFrame, name, 0);
    }
    if (abm_w->hWnd) InvalidateRect(abm_w->hWnd, nullptr, FALSE);
    if (owner && owner != abm_w->hWnd) InvalidateRect(owner, nullptr, FALSE);
    return 1;
}

void ApplyMemoFont(HWND rich, int bAll)
{
    ScopedGetDC dc(rich);
    CHARFORMATW cf;
    CharFormatFromFont(s.lf, s.cr, SnapPointSize(dc, s.lf.lfHeight), &cf);
    if (!SendMessageW(rich, EM_SETCHARFORMAT, bAll ? SCF_ALL : SCF_SELECTION, LPARAM(&cf)))
        ShowFailure(GetParent(rich), L"EM_SETCHARFORMAT失敗です");
    SetCompositionColours(rich);
}

void ChooseMemoFont(HWND rich)
{
    CHARFORMATW cf{};
    cf.cbSize = sizeof cf;
    SendMessageW(rich, EM_GETCHARFORMAT, SCF_SELECTION, LPARAM(&cf));
    ScopedGetDC dc(rich);
    LOGFONTW lf{};
    lf.lfHeight = -MulDiv(cf.yHeight, GetDeviceCaps(dc, LOGPIXELSY), 1440);
    lf.lfWeight = (cf.dwEffects & CFE_BOLD) ? FW_BOLD : FW_NORMAL;
    lf.lfItalic = (cf.dwEffects & CFE_ITALIC) ? 1 : 0;
    lf.lfUnderline = (cf.dwEffects & CFE_UNDERLINE) ? 1 : 0;
    lf.lfStrikeOut = (cf.dwEffects & CFE_STRIKEOUT) ? 1 : 0;
    lf.lfCharSet = cf.bCharSet;
    lf.lfPitchAndFamily = cf.bPitchAndFamily;
    lstrcpynW(lf.lfFaceName, cf.szFaceName, LF_FACESIZE);
    CHOOSEFONTW c{};
    c.lStructSize = sizeof c;
    c.hwndOwner = GetParent(rich);
    c.lpLogFont = &lf;
    c.rgbColors = cf.crTextColor;
    c.Flags = CF_SCREENFONTS | CF_TTONLY | CF_NOVERTFONTS | CF_EFFECTS | CF_LIMITSIZE | CF_INITTOLOGFONTSTRUCT |
              CF_ENABLEHOOK;
    c.nSizeMin = 4;
    c.nSizeMax = 24;
    c.lpfnHook = FontSizeListHookProc;
    if (ChooseFontW(&c)) {
        CHARFORMATW chosen;
        CharFormatFromFont(lf, c.rgbColors, c.iPointSize * 2, &chosen);
        if (!SendMessageW(rich, EM_SETCHARFORMAT, SCF_SELECTION, LPARAM(&chosen))) ShowFailure(GetParent(rich), L"失敗です");
    }
    SetFocus(rich);
}

LONG SnapPointSize(HDC dc, LONG lfHeight)
{
    const int dpi = GetDeviceCaps(dc, LOGPIXELSY) > 0 ? GetDeviceCaps(dc, LOGPIXELSY) : 96;
    const int screen = g.nDpi > 0 ? g.nDpi : 96;
    const LONG twips = LONG(lfHeight) * -1440 / dpi * screen / 96;
    int best = kPointSizes[0];
    for (int p : kPointSizes)
        if (std::abs(p * 20 - twips) < std::abs(best * 20 - twips)) best = p;
    return best * 20;
}

void UpdateMemoEditMenu(HWND rich, HMENU menu)
{
    CHARRANGE sel{};
    SendMessageW(rich, EM_EXGETSEL, 0, LPARAM(&sel));
    const UINT empty = sel.cpMin == sel.cpMax ? MF_GRAYED : MF_ENABLED;
    EnableMenuItem(menu, 20501, MF_BYCOMMAND | empty);
    EnableMenuItem(menu, 20502, MF_BYCOMMAND | empty);
    EnableMenuItem(menu, 20503, MF_BYCOMMAND | (SendMessageW(rich, EM_CANPASTE, 0, 0) ? MF_ENABLED : MF_GRAYED));
}
