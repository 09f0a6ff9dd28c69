// The title, photo-organising and display pages of the album settings dialogs.
#include "main/albumcommands/abm_setting_pages.h"
#include "main/startup/colour_dialog.h"
#include "main/albumcommands/abm_setting_ids.h"
#include "main/albumcommands/abm_setting_state.h"
#include "main/albumcommands/creatabm_settings.h"
#include "main/albumprint/page_layout.h"
#include "main/design/album_skin.h"
#include "main/design/cover_catalog.h"
#include "main/startup/font_size_hook.h"
#include "main/startup/globals.h"
#include "main/startup/message_boxes.h"
#include "main/storage/abm_paths.h"
#include "main/viewer/quality_dialog.h"
#include "shared/caldrix/zedir.h"
#include "platform/Corvell/corvell.h"
#include "platform/Corvell/pictures.h"
#include <commctrl.h>
#include <commdlg.h>

namespace {

// The page procedures show one ABM_WND record in their controls and write changes straight back
// into it, so there is no separate apply step. SetAbsPageTarget names that record and must run
// before a page is created, because the pages use the pointer without testing it. In the defaults
// dialog, changes to the checked title and the display values are also copied to g_creatAbm
// through Changed. The organising page works on g_abmSetting instead. Previews are drawn on demand
// from the current values, so a change only has to invalidate them.
ABM_WND *s_target;
// Nonzero in the new-album defaults dialog. It turns on the copying in Changed and makes the
// layout functions use g_creatAbm instead of the album.
int s_bDefaults;
int s_bFilling;  // a page is putting values into its controls: no change is taken

void Check(HWND page, int id, bool on) { CheckDlgButton(page, id, on ? BST_CHECKED : BST_UNCHECKED); }
bool Checked(HWND page, int id) { return IsDlgButtonChecked(page, id) == BST_CHECKED; }

// Call this after a value has been put into the target. For an existing album it does nothing, and
// the values stay in the target.
void Changed()
{
    if (s_bDefaults) SyncCreatAbmFromTarget();
}

// A packed DIB drawn scaled into the rectangle, keeping its proportions, centred.
void DrawDibFitted(HDC dc, const RECT &rc, const void *dib)
{
    // The background is painted before the tests, so a missing or unusable picture leaves a plain
    // field and no remains of the last one.
    FillRect(dc, &rc, GetSysColorBrush(COLOR_BTNFACE));
    if (!dib) return;
    const BITMAPINFOHEADER *bi = static_cast<const BITMAPINFOHEADER *>(dib);
    // A negative height marks a bitmap stored from the top down; its size is the absolute value.
    const int w = bi->biWidth, h = bi->biHeight < 0 ? -bi->biHeight : bi->biHeight;
    // Leaves a margin of 2 pixels on each side.
    const int cw = rc.right - rc.left - 4, ch = rc.bottom - rc.top - 4;
    if (w <= 0 || h <= 0 || cw <= 0 || ch <= 0) return;
    // The width is filled first, and the height decides if it would overflow. In a 100 x 80 area,
    // a 200 x 100 picture becomes 100 x 50. A 100 x 200 picture would be 200 high, so it becomes
    // 40 x 80.
    int dw = cw, dh = MulDiv(h, cw, w);
    if (dh > ch) {
        dh = ch;
        dw = MulDiv(w, ch, h);
    }
    // The pixels of a packed DIB follow the header and the colour table. The table is measured by
    // biClrUsed, so that field must hold the real number of entries.
    const BYTE *bits = reinterpret_cast<const BYTE *>(bi) + bi->biSize + bi->biClrUsed * sizeof(RGBQUAD);
    SetStretchBltMode(dc, HALFTONE);
    StretchDIBits(dc, rc.left + (rc.right - rc.left - dw) / 2, rc.top + (rc.bottom - rc.top - dh) / 2, dw, dh, 0, 0, w,
                  h, bits, reinterpret_cast<const BITMAPINFO *>(bi), DIB_RGB_COLORS, SRCCOPY);
}

void DrawBitmapFitted(HDC dc, const RECT &rc, HBITMAP bmp)
{
    FillRect(dc, &rc, GetSysColorBrush(COLOR_BTNFACE));
    BITMAP bm;
    // A null handle or a failed query ends here, with the background already painted.
    if (!bmp || !GetObjectW(bmp, sizeof bm, &bm) || bm.bmWidth <= 0 || bm.bmHeight <= 0) return;
    const int cw = rc.right - rc.left - 4, ch = rc.bottom - rc.top - 4;
    int dw = cw, dh = MulDiv(bm.bmHeight, cw, bm.bmWidth);
    if (dh > ch) {
        dh = ch;
        dw = MulDiv(bm.bmWidth, ch, bm.bmHeight);
    }
    HDC mem = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(mem, bmp);
    SetStretchBltMode(dc, HALFTONE);
    StretchBlt(dc, rc.left + (rc.right - rc.left - dw) / 2, rc.top + (rc.bottom - rc.top - dh) / 2, dw, dh, mem, 0, 0,
               bm.bmWidth, bm.bmHeight, SRCCOPY);
    // The bitmap must leave the memory DC before the caller deletes it, since GDI does not delete
    // a bitmap that is still selected.
    SelectObject(mem, old);
    DeleteDC(mem);
}

// Font heights are kept negative and for 96 dpi, so -16 gives 12 points.
int PointsOf(const LOGFONTW &lf) { return -MulDiv(72, lf.lfHeight, 96); }

void ShowFont(HWND page, int nameId, int sizeId, const LOGFONTW &lf)
{
    SetDlgItemTextW(page, nameId, lf.lfFaceName);
    // A sizeId of 0 means that the page has no size box.
    if (sizeId) {
        wchar_t t[16];
        swprintf(t, 16, L"%d", PointsOf(lf));
        SetDlgItemTextW(page, sizeId, t);
    }
}

int ScreenDpi()
{
    HDC dc = GetDC(nullptr);
    const int dpi = GetDeviceCaps(dc, LOGPIXELSY);
    ReleaseDC(nullptr, dc);
    return dpi;
}

// The system font dialog over a 96-dpi font record; true when the user chose a font.
bool ChooseAlbumFont(HWND page, LOGFONTW *lf, int minSize, int maxSize, bool hook)
{
    const int dpi = ScreenDpi();
    LOGFONTW work = *lf;
    // The dialog works in screen pixels, so the stored height is converted through whole points.
    // On a 120 dpi screen, -16 becomes 12 points and then -20.
    work.lfHeight = -MulDiv(-MulDiv(lf->lfHeight, 72, 96), dpi, 72);
    CHOOSEFONTW cf{};
    cf.lStructSize = sizeof cf;
    cf.hwndOwner = page;
    cf.lpLogFont = &work;
    // CF_INITTOLOGFONTSTRUCT opens the dialog on the current font, and CF_LIMITSIZE puts the two
    // size limits into force.
    cf.Flags = CF_SCREENFONTS | CF_INITTOLOGFONTSTRUCT | CF_LIMITSIZE | CF_TTONLY | CF_NOVERTFONTS;
    cf.nSizeMin = minSize;
    cf.nSizeMax = maxSize;
    if (hook) {
        cf.Flags |= CF_ENABLEHOOK;
        cf.lpfnHook = FontSizeListHookProc;
    }
    // The dialog worked on a copy, so a cancel leaves the caller's font as it was.
    if (!ChooseFontW(&cf)) return false;
    // The way back to 96 dpi: -20 on a 120 dpi screen is 12 points again, stored as -16. The
    // record therefore does not depend on the screen where it was chosen.
    work.lfHeight = -MulDiv(-MulDiv(work.lfHeight, 72, dpi), 96, 72);
    *lf = work;
    return true;
}

const wchar_t kForbidden[] = L"\\ / : , ; * ? \" < > |";

void ShowForbiddenChars(HWND page, UINT id, const wchar_t *chars)
{
    wchar_t text[512];
    wsprintfW(text, LoadMyString(g.hInst, id), chars);
    ShowErrorMessage3(page, text, nullptr, 0);
}

// Looks into the queue without taking the message out. TitleChanged uses it to hold back its
// message box while more typed characters are waiting.
bool CharWaiting(HWND hwnd)
{
    MSG m;
    return PeekMessageW(&m, hwnd, WM_CHAR, WM_CHAR, PM_NOREMOVE) != 0;
}

// Title edit shared by the name page and display page 1: the text is taken when it is empty or
// a valid file name, else the edit returns to the last accepted title.
void TitleChanged(HWND page)
{
    if (s_bFilling) return;
    HWND edit = GetDlgItem(page, IDC_ABS_TITLE);
    wchar_t text[128] = {};
    GetWindowTextW(edit, text, 128);
    // "." and ".." are refused separately because they stand for folders, even where their
    // characters are allowed. Empty text is accepted, so the user can clear the box and type a new
    // title.
    if (!text[0] || (IsValidFileName(text) && wcscmp(text, L".") && wcscmp(text, L".."))) {
        MakeCertainOfDBCS(text);
        lstrcpynW(s_target->szName, text, 128);
        Changed();
        return;
    }
    // SetWindowTextW makes the edit send EN_CHANGE before it returns. Without the flag, this
    // function would be entered again from its own correction.
    s_bFilling = 1;
    SetWindowTextW(edit, s_target->szName);
    // 128 lies past the longest title of 127 characters, so the caret lands at the end.
    SendMessageW(edit, EM_SETSEL, 128, 128);
    s_bFilling = 0;
    if (!CharWaiting(edit)) ShowForbiddenChars(page, 1450, kForbidden);
}

void FillTitle(HWND page)
{
    s_bFilling = 1;
    // 127 characters and the terminator fill the 128 characters that the title is read into.
    SendDlgItemMessageW(page, IDC_ABS_TITLE, EM_LIMITTEXT, 127, 0);
    SetDlgItemTextW(page, IDC_ABS_TITLE, s_target->szName);
    s_bFilling = 0;
}

void LayoutPreviewFile(wchar_t *path)
{
    // The path stays empty when no branch finds a file, and the preview is then drawn blank.
    path[0] = 0;
    if (s_bDefaults) {
        if (CheckFileExistence(g_creatAbm.llistfile) == 1) {
            lstrcpynW(path, g_creatAbm.llistfile, MAX_PATH);
        } else {
            // The lookup also reports a group, which the preview does not need.
            int group = 0;
            GetCreatAbmLayoutFile(&group, path);
        }
        return;
    }
    // A layout chosen in this dialog is shown before it is applied. Without one, the preview uses
    // the album's own page file.
    if (CheckFileExistence(g_abmSetting.szLayoutFile) == 1)
        lstrcpynW(path, g_abmSetting.szLayoutFile, MAX_PATH);
    else if (g_abmSetting.abm_w)
        GetAbmPageCfgPath(g_abmSetting.abm_w, path);
}

void ChooseLayout(HWND page)
{
    if (s_bDefaults) {
        // No album exists yet, so the list gets a zeroed record that carries only the page's
        // window.
        ABM_WND empty{};
        empty.hWnd = page;
        // The list serves the new-album defaults: the group chosen is stored with the file.
        SetLayoutListNewAlbumMode(1);
        if (SelectLayoutFile(&empty, g_creatAbm.llistfile)) InvalidateRect(GetDlgItem(page, IDC_ABS_LAYOUT_VIEW), nullptr, TRUE);
        return;
    }
    // Asked only for an existing album, whose pictures may move to other places. The defaults
    // above affect no pictures.
    if (MessageBoxW(page,
                    L"レイアウトを変更します。\n\nこの結果、画像の順序が変更され、\n\nアルバム上の位置が変わる場合があります。\n\nよろしいですか？",
                    L"レイアウト変更確認", MB_OKCANCEL | MB_ICONWARNING) != IDOK)
        return;
    // The list gives 1 also when it is closed without a choice (the path then stays as it was):
    // only a path that changed is a layout the user chose, and only that lays the album out again.
    wchar_t before[MAX_PATH];
    lstrcpynW(before, g_abmSetting.szLayoutFile, MAX_PATH);
    // Both ways set the mode before opening the list, so neither depends on what an earlier call
    // left behind.
    SetLayoutListNewAlbumMode(0);
    if (SelectLayoutFile(g_abmSetting.abm_w, g_abmSetting.szLayoutFile) && g_abmSetting.szLayoutFile[0] &&
        _wcsicmp(before, g_abmSetting.szLayoutFile)) {
        g_abmSetting.bLayoutChosen = 1;
        // Repainting the page makes the preview ask LayoutPreviewFile again, which now finds the
        // chosen file.
        InvalidateRect(page, nullptr, TRUE);
    }
}

} // namespace

// Keeps the pointer and not a copy, so the record must outlive the pages.
void SetAbsPageTarget(ABM_WND *work, int bDefaults)
{
    s_target = work;
    s_bDefaults = bDefaults;
}
ABM_WND *GetAbsPageTarget() { return s_target; }
int IsAbsDefaultsDialog() { return s_bDefaults; }

// Copies field by field. A setting added to a display page must be added here too, or the defaults
// dialog would lose it. The layout is missing on purpose: ChooseLayout writes it directly into
// g_creatAbm.
void SyncCreatAbmFromTarget()
{
    if (!s_target) return;
    CREATABM_INFO &c = g_creatAbm;
    const ABM_WND &w = *s_target;
    lstrcpynW(c.AbmTitle, w.szName, MAX_PATH);
    c.AbmSfc = w.AbmSfc;
    c.FixThumb = w.FixThumb;
    c.ThumbType = w.ThumbType;
    c.jpegq = w.jpegq;
    c.PgngOrdr = w.PgngOrdr;
    c.Opening = w.Opening;
    c.AbmTxtF = w.AbmTxtF;
    c.XmlView = w.XmlView;
    c.HideSldr = w.HideSldr;
    c.HideCurl = w.HideCurl;
    c.TagDisp = w.TagDisp;
    c.DspIco = w.DspIco;
    c.ndselr = w.ndselr;
    c.HidePgNum = w.HidePgNum;
    c.AbmBkTtlF = w.AbmBkTtlF;
    c.ftc = w.ftc;
    c.tc = int(w.tc);
    c.ndbktn = w.ndbktn;
    c.ndtai = w.ndtai;
    c.YokoTitle = w.YokoTitle;
    c.stdwdt = w.stdwdt;
    c.hidekm = w.hidekm;
}

void PlaceAbsPages(HWND hdlg, const AbsPages &pages)
{
    HWND tab = GetDlgItem(hdlg, IDC_ABS_TAB);
    RECT rc;
    GetWindowRect(tab, &rc);
    // Both corners are converted from screen to dialog coordinates, because the pages are children
    // of the dialog and not of the tab control.
    MapWindowPoints(nullptr, hdlg, reinterpret_cast<POINT *>(&rc), 2);
    // Reduces the control's rectangle to the area below the tabs. HWND_TOP then puts the pages in
    // front of the tab control, which would otherwise cover them.
    TabCtrl_AdjustRect(tab, FALSE, &rc);
    for (int i = 0; i < pages.n; ++i)
        if (pages.hwnd[i])
            SetWindowPos(pages.hwnd[i], HWND_TOP, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top, SWP_NOACTIVATE);
    ShowAbsPage(hdlg, pages);
}

void ShowAbsPage(HWND hdlg, const AbsPages &pages)
{
    const int sel = int(SendDlgItemMessageW(hdlg, IDC_ABS_TAB, TCM_GETCURSEL, 0, 0));
    // Page i belongs to tab i. Without a selected tab, sel is -1 and the pages are all hidden.
    for (int i = 0; i < pages.n; ++i)
        if (pages.hwnd[i]) ShowWindow(pages.hwnd[i], i == sel ? SW_SHOW : SW_HIDE);
}

INT_PTR CALLBACK AbmSettingTabAbmNameDlgProc(HWND page, UINT msg, WPARAM wp, LPARAM)
{
    if (msg == WM_INITDIALOG) {
        FillTitle(page);
        return TRUE;
    }
    if (msg == WM_COMMAND && LOWORD(wp) == IDC_ABS_TITLE && HIWORD(wp) == EN_CHANGE && !s_bFilling) {
        // The text is taken as typed, without the file name test of TitleChanged.
        GetDlgItemTextW(page, IDC_ABS_TITLE, s_target->szName, 128);
        return TRUE;
    }
    return FALSE;
}

INT_PTR CALLBACK AbmSettingTabAtypeDlgProc(HWND page, UINT msg, WPARAM wp, LPARAM)
{
    ABM_SETTING_STATE &st = g_abmSetting;
    const int plan = g.bks.nPlanFlag;
    // Plan 31 has three values; the others use the full set. The same count limits both the
    // filling and the edits taken below.
    const int count = plan == 31 ? 3 : ABM_SEIRI_VALUES;
    if (msg == WM_INITDIALOG) {
        if (plan == 76) {
            PHOTO_TAG_INF tags{};
            wchar_t path[MAX_PATH];
            swprintf(path, MAX_PATH, L"%ls\\VURUD.XML", g.bks.szDataDir);
            // Under plan 76 the captions come from the bookshelf's tag file. If it cannot be read,
            // the template's own captions stay.
            if (GetPhotoTagInf(path, &tags))
                for (int i = 0; i < ABM_SEIRI_VALUES; ++i) SetDlgItemTextW(page, IDC_ABS_SEIRI_LABEL_FIRST + i, tags.szTagName[i]);
        }
        // Filling an edit sends EN_CHANGE, which would otherwise be taken as typing and read
        // straight back.
        s_bFilling = 1;
        for (int i = 0; i < count; ++i) SetDlgItemTextW(page, IDC_ABS_SEIRI_FIRST + i, st.szSeiri[i]);
        s_bFilling = 0;
        return TRUE;
    }
    if (msg == WM_COMMAND && HIWORD(wp) == EN_CHANGE && !s_bFilling) {
        // The edits have consecutive ids, so the distance from the first is the index of the
        // value. Other controls fall outside the range and are left to the dialog manager.
        const int i = LOWORD(wp) - IDC_ABS_SEIRI_FIRST;
        if (i < 0 || i >= count) return FALSE;
        // The first four values of plan 4 keep 128 characters, one more than the limit of 127 in
        // CheckSeiriValues. The rest keep 259, which with the terminator fills a MAX_PATH buffer.
        const int keep = plan == 4 && i < 4 ? 128 : 259;
        GetDlgItemTextW(page, LOWORD(wp), st.szSeiri[i], keep + 1);
        return TRUE;
    }
    return FALSE;
}

INT_PTR CALLBACK AbmSettingTabSet1DlgProc(HWND page, UINT msg, WPARAM wp, LPARAM lp)
{
    ABM_WND *w = s_target;
    switch (msg) {
    case WM_INITDIALOG:
        FillTitle(page);
        Check(page, IDC_ABS_FIXTHUMB, w->FixThumb != 0);
        // A stored design outside 0 to 7 shows the first button, but the value itself changes only
        // when the user clicks one.
        CheckRadioButton(page, IDC_ABS_SFC_FIRST, IDC_ABS_SFC_FIRST + 7,
                         IDC_ABS_SFC_FIRST + (w->AbmSfc >= 0 && w->AbmSfc < 8 ? w->AbmSfc : 0));
        return TRUE;
    case WM_DRAWITEM: {
        const DRAWITEMSTRUCT *di = reinterpret_cast<const DRAWITEMSTRUCT *>(lp);
        if (di->CtlID == IDC_ABS_LAYOUT_VIEW) {
            wchar_t path[MAX_PATH];
            LayoutPreviewFile(path);
            // The thumbnail is loaded for each painting and deleted right after, so no bitmap is
            // held between paintings.
            HBITMAP bmp = path[0] ? LoadLayoutThumbnail(path) : nullptr;
            DrawBitmapFitted(di->hDC, di->rcItem, bmp);
            if (bmp) DeleteObject(bmp);
            return TRUE;
        }
        if (di->CtlID == IDC_ABS_SFC_VIEW) {
            void *dib = ComposeMountDesignImage(w->AbmSfc);
            DrawDibFitted(di->hDC, di->rcItem, dib);
            FreePtr(&dib);
            return TRUE;
        }
        return FALSE;
    }
    case WM_COMMAND: {
        const int id = LOWORD(wp);
        if (id == IDC_ABS_TITLE && HIWORD(wp) == EN_CHANGE) {
            TitleChanged(page);
        } else if (id == IDC_ABS_LAYOUT_BTN) {
            ChooseLayout(page);
        } else if (id == IDC_ABS_FIXTHUMB) {
            w->FixThumb = Checked(page, id);
            Changed();
        } else if (id >= IDC_ABS_SFC_FIRST && id < IDC_ABS_SFC_FIRST + 8 && HIWORD(wp) == BN_CLICKED) {
            w->AbmSfc = id - IDC_ABS_SFC_FIRST;
            Changed();
            // The design preview is owner-drawn, so invalidating it is what makes the new choice
            // visible.
            InvalidateRect(GetDlgItem(page, IDC_ABS_SFC_VIEW), nullptr, TRUE);
        } else {
            return FALSE;
        }
        return TRUE;
    }
    }
    return FALSE;
}

INT_PTR CALLBACK AbmSettingTabSet2DlgProc(HWND page, UINT msg, WPARAM wp, LPARAM)
{
    ABM_WND *w = s_target;
    switch (msg) {
    case WM_INITDIALOG:
        // A value outside 0 to 2 is shown as 1, the JPEG choice. The buttons have consecutive ids,
        // so the value is the distance from the first.
        CheckRadioButton(page, IDC_ABS_THUMB_BMP, IDC_ABS_THUMB_NONE,
                         IDC_ABS_THUMB_BMP + (w->ThumbType >= 0 && w->ThumbType <= 2 ? w->ThumbType : 1));
        // The quality button goes with the JPEG type alone, and it is switched again below
        // whenever the type changes.
        EnableWindow(GetDlgItem(page, IDC_ABS_JPEGQ), w->ThumbType == 1);
        CheckRadioButton(page, IDC_ABS_TURN_LEFT, IDC_ABS_TURN_RIGHT, w->PgngOrdr ? IDC_ABS_TURN_RIGHT : IDC_ABS_TURN_LEFT);
        CheckRadioButton(page, IDC_ABS_OPEN_SINGLE, IDC_ABS_OPEN_DOUBLE, w->Opening ? IDC_ABS_OPEN_DOUBLE : IDC_ABS_OPEN_SINGLE);
        ShowFont(page, IDC_ABS_TXTF_NAME, IDC_ABS_TXTF_SIZE, w->AbmTxtF);
        CheckRadioButton(page, IDC_ABS_XML_TEXT, IDC_ABS_XML_PHOTO, w->XmlView ? IDC_ABS_XML_PHOTO : IDC_ABS_XML_TEXT);
        if (g.bks.nPlanFlag == 4) EnableWindow(GetDlgItem(page, IDC_ABS_XML_PHOTO), FALSE);
        Check(page, IDC_ABS_HIDESLDR, w->HideSldr != 0);
        Check(page, IDC_ABS_HIDECURL, w->HideCurl != 0);
        Check(page, IDC_ABS_TAGDISP, w->TagDisp != 0);
        Check(page, IDC_ABS_DSPICO, w->DspIco != 0);
        // ndselr is stored the other way round: a tick means 0. The click below therefore stores
        // the negated state.
        Check(page, IDC_ABS_SHOWFOCUS, w->ndselr == 0);
        Check(page, IDC_ABS_HIDEPGNUM, w->HidePgNum != 0);
        return TRUE;
    case WM_COMMAND: {
        const int id = LOWORD(wp);
        // Setting checks from code sends no BN_CLICKED, so this page needs no s_bFilling guard
        // while it is being filled.
        if (HIWORD(wp) != BN_CLICKED) return FALSE;
        switch (id) {
        case IDC_ABS_THUMB_BMP:
        case IDC_ABS_THUMB_JPEG:
        case IDC_ABS_THUMB_NONE:
            w->ThumbType = id - IDC_ABS_THUMB_BMP;
            EnableWindow(GetDlgItem(page, IDC_ABS_JPEGQ), w->ThumbType == 1);
            break;
        case IDC_ABS_JPEGQ: {
            const int q = AskPictureQuality(page, QUALITY_KIND_JPEG, 2, w->jpegq);
            // A negative answer means that no quality was chosen, and the old one stays.
            if (q >= 0) w->jpegq = q;
            break;
        }
        case IDC_ABS_TURN_LEFT:
        case IDC_ABS_TURN_RIGHT: w->PgngOrdr = id == IDC_ABS_TURN_RIGHT; break;
        case IDC_ABS_OPEN_SINGLE:
        case IDC_ABS_OPEN_DOUBLE: w->Opening = id == IDC_ABS_OPEN_DOUBLE; break;
        case IDC_ABS_TXTF_BTN:
            // The text font is limited to 4 to 24 points and uses the size list hook; the spine
            // title font of the other page takes 8 to 32 without it.
            if (ChooseAlbumFont(page, &w->AbmTxtF, 4, 24, true)) ShowFont(page, IDC_ABS_TXTF_NAME, IDC_ABS_TXTF_SIZE, w->AbmTxtF);
            break;
        case IDC_ABS_XML_TEXT:
        case IDC_ABS_XML_PHOTO: w->XmlView = id == IDC_ABS_XML_PHOTO; break;
        case IDC_ABS_HIDESLDR: w->HideSldr = Checked(page, id); break;
        case IDC_ABS_HIDECURL: w->HideCurl = Checked(page, id); break;
        case IDC_ABS_TAGDISP: w->TagDisp = Checked(page, id); break;
        case IDC_ABS_DSPICO: w->DspIco = Checked(page, id); break;
        case IDC_ABS_SHOWFOCUS: w->ndselr = !Checked(page, id); break;
        case IDC_ABS_HIDEPGNUM: w->HidePgNum = Checked(page, id); break;
        default: return FALSE;
        }
        // Reached from every case that handled a control. After a cancelled sub-dialog it copies
        // unchanged values again.
        Changed();
        return TRUE;
    }
    }
    return FALSE;
}

INT_PTR CALLBACK AbmSettingTabSet4DlgProc(HWND page, UINT msg, WPARAM wp, LPARAM)
{
    ABM_WND *w = s_target;
    switch (msg) {
    case WM_INITDIALOG:
        ShowFont(page, IDC_ABS_BKTTLF_NAME, 0, w->AbmBkTtlF);
        CheckRadioButton(page, IDC_ABS_TC_AUTO, IDC_ABS_TC_FIXED, w->ftc ? IDC_ABS_TC_FIXED : IDC_ABS_TC_AUTO);
        // A colour can be picked only while the fixed colour is selected.
        EnableWindow(GetDlgItem(page, IDC_ABS_TC_BTN), w->ftc != 0);
        // ndbktn, ndtai, stdwdt and hidekm are stored the other way round, so a tick means 0;
        // YokoTitle is stored directly. The click cases below must keep the same sense, or a box
        // would change its meaning when the page is opened again.
        Check(page, IDC_ABS_SPINE_THUMB, w->ndbktn == 0);
        Check(page, IDC_ABS_COVER_TITLE, w->ndtai == 0);
        Check(page, IDC_ABS_YOKOTITLE, w->YokoTitle != 0);
        Check(page, IDC_ABS_SPINE_WIDTH, w->stdwdt == 0);
        Check(page, IDC_ABS_KEYMARK, w->hidekm == 0);
        return TRUE;
    case WM_COMMAND: {
        const int id = LOWORD(wp);
        if (HIWORD(wp) != BN_CLICKED) return FALSE;
        switch (id) {
        case IDC_ABS_BKTTLF_BTN:
            if (ChooseAlbumFont(page, &w->AbmBkTtlF, 8, 32, false)) ShowFont(page, IDC_ABS_BKTTLF_NAME, 0, w->AbmBkTtlF);
            break;
        case IDC_ABS_TC_AUTO:
        case IDC_ABS_TC_FIXED:
            w->ftc = id == IDC_ABS_TC_FIXED;
            EnableWindow(GetDlgItem(page, IDC_ABS_TC_BTN), w->ftc != 0);
            break;
        case IDC_ABS_TC_BTN: {
            // The colour is written straight into the record by the call, and Changed below passes
            // it on in the defaults dialog.
            ChooseColourFromWhite(page, &w->tc);
            break;
        }
        case IDC_ABS_SPINE_THUMB: w->ndbktn = !Checked(page, id); break;
        case IDC_ABS_COVER_TITLE: w->ndtai = !Checked(page, id); break;
        case IDC_ABS_YOKOTITLE: w->YokoTitle = Checked(page, id); break;
        case IDC_ABS_SPINE_WIDTH: w->stdwdt = !Checked(page, id); break;
        case IDC_ABS_KEYMARK: w->hidekm = !Checked(page, id); break;
        default: return FALSE;
        }
        Changed();
        return TRUE;
    }
    }
    return FALSE;
}
