// The design settings dialog "DESIGNDIALOG": one total design for every window at once, or a
// pack of each kind, with a preview of each choice; packs deleted here go only on OK.
#include "main/design/design_settings.h"
#include "main/albumwindow/album_buttons.h"
#include "main/design/design_ids.h"
#include "main/design/design_packs.h"
#include "main/menus/design_pack.h"
#include "main/menus/settings.h"
#include "main/shelfwindow/shelf_bookend.h"
#include "main/shelfwindow/shelf_paint.h"
#include "main/shelfwindow/shelf_skin.h"
#include "main/startup/globals.h"
#include "main/startup/help_commands.h"
#include "main/startup/message_boxes.h"
#include "main/startup/modal.h"
#include "main/startup/profile_writers.h"
#include "main/storage/abm_wnd.h"
#include "platform/Corvell/corvell.h"
#include "platform/Corvell/picture_ops.h"
#include "platform/scoped_handles.h"
#include <cstdio>
#include <iterator>

namespace {

// The kinds in the order the dialog fills, paints and applies them, with their controls.
struct KIND_CONTROLS {
    DESIGN_KIND kind;
    int list, remove, preview;
};
constexpr KIND_CONTROLS kKinds[] = {
    {DESIGN_BOOKSHELF, IDC_DESIGN_BKS_LIST, IDC_DESIGN_BKS_DELETE, IDC_DESIGN_BKS_PREVIEW},
    {DESIGN_ALBUM, IDC_DESIGN_ABM_LIST, IDC_DESIGN_ABM_DELETE, IDC_DESIGN_ABM_PREVIEW},
    {DESIGN_BOOKEND, IDC_DESIGN_BKEND_LIST, IDC_DESIGN_BKEND_DELETE, IDC_DESIGN_BKEND_PREVIEW},
    {DESIGN_MS, IDC_DESIGN_MS_LIST, IDC_DESIGN_MS_DELETE, IDC_DESIGN_MS_PREVIEW},
    {DESIGN_PC, IDC_DESIGN_PC_LIST, IDC_DESIGN_PC_DELETE, IDC_DESIGN_PC_PREVIEW},
    {DESIGN_WIZARD, IDC_DESIGN_WIZ_LIST, IDC_DESIGN_WIZ_DELETE, IDC_DESIGN_WIZ_PREVIEW},
};
constexpr int kKindCount = int(std::size(kKinds));
constexpr int kBookshelf = 0, kBookend = 2;

struct KIND_STATE {
    DESIGN_LIST_ENTRY *lpList;
    int nCount;
    int nSel;
    wchar_t szPath[MAX_PATH];      // the selected entry's
    wchar_t szOpenPath[MAX_PATH];  // the choice in force when the dialog opened
    int nOpenSel;
    RECT rcPreview;
};

struct DESIGN_DIALOG {
    TOTAL_DESIGN_ENTRY *lpTotal;
    int nTotal;
    int nTotalSel;
    KIND_STATE kind[kKindCount];
    wchar_t szBksKey[MAX_PATH];  // the bookshelf choice key as stored when the dialog opened
    HBITMAP hbmBks;              // the bookshelf painted with the selected pack
    int nBksCached;
    SIZE szBks;
    int bInit;
    HWND hOwner;
};

DESIGN_DIALOG *State(HWND dlg) { return reinterpret_cast<DESIGN_DIALOG *>(GetWindowLongPtrW(dlg, DWLP_USER)); }

bool OneByOne(HWND dlg) { return IsDlgButtonChecked(dlg, IDC_DESIGN_SINGLE) == BST_CHECKED; }

// The text of an entry: its file name, or "デザイン n" for a total design's member.
void EntryText(const DESIGN_DIALOG *d, const KIND_STATE &k, int i, wchar_t *out, int cch)
{
    const DESIGN_LIST_ENTRY &e = k.lpList[i];
    if (!e.bTotalDesign) {
        lstrcpynW(out, GetFileName(e.szPath), cch);
        return;
    }
    wchar_t word[64] = L"";
    LoadStringW(g.hInst, 1087, word, 64);
    _snwprintf(out, size_t(cch) - 1, L"%ls %d", word, i - (k.nCount - d->nTotal) + 1);
    out[cch - 1] = 0;
}

void Select(KIND_STATE &k, int i)
{
    k.nSel = i >= 0 && i < k.nCount ? i : (k.nCount > 0 ? 0 : -1);
    lstrcpynW(k.szPath, k.nSel >= 0 ? k.lpList[k.nSel].szPath : L"", MAX_PATH);
}

void ShowKindControls(HWND dlg, const DESIGN_DIALOG *d)
{
    const bool single = OneByOne(dlg);
    EnableWindow(GetDlgItem(dlg, IDC_DESIGN_TOTAL_LIST), !single);
    for (int i = 0; i < kKindCount; ++i) {
        ShowWindow(GetDlgItem(dlg, kKinds[i].list), single ? SW_SHOW : SW_HIDE);
        ShowWindow(GetDlgItem(dlg, kKinds[i].remove), single && d->kind[i].nCount > 1 ? SW_SHOW : SW_HIDE);
    }
}

// Every kind's entry of total design n.
void ApplyTotalDesign(HWND dlg, DESIGN_DIALOG *d, int n)
{
    if (n < 0 || n >= d->nTotal) return;
    d->nTotalSel = n;
    for (int i = 0; i < kKindCount; ++i) {
        KIND_STATE &k = d->kind[i];
        const int at = k.nCount + n - d->nTotal;
        if (at < 0 || at >= k.nCount) continue;
        Select(k, at);
        SendDlgItemMessageW(dlg, kKinds[i].list, CB_SETCURSEL, WPARAM(at), 0);
    }
    InvalidateRect(dlg, nullptr, TRUE);
}

BOOL OnInit(HWND dlg, DESIGN_DIALOG *d)
{
    SetWindowLongPtrW(dlg, DWLP_USER, LONG_PTR(d));
    d->bInit = 1;
    d->nBksCached = -1;
    ClearDesignDeletionList();
    EnumTotalDesigns(&d->nTotal, &d->lpTotal);
    int current = -1;
    const bool total = d->nTotal > 0 && GetCurrentTotalDesign(&current) && current < d->nTotal;
    d->nTotalSel = total ? current : 0;
    for (int n = 0; n < d->nTotal; ++n)
        SendDlgItemMessageW(dlg, IDC_DESIGN_TOTAL_LIST, CB_ADDSTRING, 0, LPARAM(d->lpTotal[n].szName));
    if (d->nTotal > 0) SendDlgItemMessageW(dlg, IDC_DESIGN_TOTAL_LIST, CB_SETCURSEL, WPARAM(d->nTotalSel), 0);
    EnableWindow(GetDlgItem(dlg, IDC_DESIGN_TOTAL), d->nTotal > 0);
    CheckRadioButton(dlg, IDC_DESIGN_TOTAL, IDC_DESIGN_SINGLE, total ? IDC_DESIGN_TOTAL : IDC_DESIGN_SINGLE);

    RECT client{};
    if (g.hwndMain && IsWindow(g.hwndMain)) GetClientRect(g.hwndMain, &client);
    d->szBks = SIZE{client.right, client.bottom};
    if (g.szBksProf[0]) GetPrivateProfileStringW(L"common", L"bksres", L"", d->szBksKey, MAX_PATH, g.szBksProf);

    for (int i = 0; i < kKindCount; ++i) {
        KIND_STATE &k = d->kind[i];
        EnumDesigns(kKinds[i].kind, &k.nCount, &k.lpList);
        ResolveDesignFile(kKinds[i].kind, k.szOpenPath);
        HWND list = GetDlgItem(dlg, kKinds[i].list);
        int sel = -1;
        for (int e = 0; e < k.nCount; ++e) {
            wchar_t text[MAX_PATH];
            EntryText(d, k, e, text, MAX_PATH);
            SendMessageW(list, CB_ADDSTRING, 0, LPARAM(text));
            if (sel < 0 && _wcsicmp(k.lpList[e].szPath, k.szOpenPath) == 0) sel = e;
        }
        Select(k, sel);
        k.nOpenSel = k.nSel;
        SendMessageW(list, CB_SETCURSEL, WPARAM(k.nSel), 0);
        HWND area = GetDlgItem(dlg, kKinds[i].preview);
        GetWindowRect(area, &k.rcPreview);
        MapWindowPoints(nullptr, dlg, reinterpret_cast<POINT *>(&k.rcPreview), 2);
        ShowWindow(area, SW_HIDE);
    }
    ShowKindControls(dlg, d);
    d->bInit = 0;
    CenterWindow(dlg);
    BeginModal();
    return TRUE;
}

void OnDelete(HWND dlg, DESIGN_DIALOG *d, int i)
{
    KIND_STATE &k = d->kind[i];
    if (!OneByOne(dlg) || k.nSel < 0 || k.nSel >= k.nCount) return;
    DESIGN_LIST_ENTRY &e = k.lpList[k.nSel];
    if (e.bTotalDesign) {
        ShowInformation(dlg, 1210);
        return;
    }
    wchar_t format[128] = L"", text[MAX_PATH + 128];
    LoadStringW(g.hInst, 1457, format, 128);
    _snwprintf(text, std::size(text) - 1, format, GetFileName(e.szPath));
    text[std::size(text) - 1] = 0;
    if (!ConfirmOperationDN3(dlg, text, nullptr, 0)) return;
    MarkDesignFileForDeletion(e.szPath);
    FreeDesignListEntry(&e);
    const int at = k.nSel;
    memmove(&k.lpList[at], &k.lpList[at + 1], sizeof(DESIGN_LIST_ENTRY) * size_t(k.nCount - at - 1));
    --k.nCount;
    SendDlgItemMessageW(dlg, kKinds[i].list, CB_DELETESTRING, WPARAM(at), 0);
    Select(k, at - 1);
    SendDlgItemMessageW(dlg, kKinds[i].list, CB_SETCURSEL, WPARAM(k.nSel), 0);
    if (k.nCount <= 1) ShowWindow(GetDlgItem(dlg, kKinds[i].remove), SW_HIDE);
    if (i == kBookshelf) d->nBksCached = -1;  // the cache's index names another entry now
    InvalidateRect(dlg, &k.rcPreview, TRUE);
}

void OnOk(HWND dlg, DESIGN_DIALOG *d)
{
    // A kind is applied when its selection is another pack than the one in force; comparing
    // paths also applies the next pack when the one in force was deleted.
    auto changed = [&](int i) {
        const KIND_STATE &k = d->kind[i];
        return k.nSel >= 0 && _wcsicmp(k.szPath, k.szOpenPath) != 0;
    };
    if (changed(0)) SelectBookshelfDesignFile(d->kind[0].szPath);
    if (changed(1)) {
        SelectAlbumDesignFile(d->kind[1].szPath);
        ABM_WND *albums = static_cast<ABM_WND *>(g.lpAbm);
        for (int a = 0; albums && a < g.nAbm; ++a) {
            if (albums[a].hWnd) InvalidateRect(albums[a].hWnd, nullptr, FALSE);
            InvalidateAbmButtons(&albums[a]);
        }
    }
    if (changed(2)) SelectBookendFile(d->kind[2].szPath);
    if (changed(3)) ChangeMsResourceFile(d->kind[3].szPath);
    if (changed(4)) SetPcResourceFile(d->kind[4].szPath);
    if (changed(5)) SetWizardDesignFile(d->kind[5].szPath);
    DeleteMarkedDesignFiles();
    SaveSettings();
    if (g.hwndMain && IsWindow(g.hwndMain)) InvalidateRect(g.hwndMain, nullptr, FALSE);
    EndDialog(dlg, 1);
}

void OnCommand(HWND dlg, DESIGN_DIALOG *d, int id, int code)
{
    if (!d) return;
    switch (id) {
    case IDOK: OnOk(dlg, d); return;
    case IDCANCEL: EndDialog(dlg, 0); return;
    case IDC_DESIGN_HELP: OpenHelpPage(dlg, L"a\\a-2.html"); return;
    case IDC_DESIGN_TOTAL_LIST:
        if (code == CBN_SELCHANGE && !d->bInit)
            ApplyTotalDesign(dlg, d, int(SendDlgItemMessageW(dlg, id, CB_GETCURSEL, 0, 0)));
        return;
    case IDC_DESIGN_TOTAL:
    case IDC_DESIGN_SINGLE:
        if (code != BN_CLICKED || d->bInit) return;
        if (id == IDC_DESIGN_TOTAL && d->nTotal > 0)
            ApplyTotalDesign(dlg, d, d->nTotalSel < 0 ? 0 : (d->nTotalSel >= d->nTotal ? d->nTotal - 1 : d->nTotalSel));
        ShowKindControls(dlg, d);
        InvalidateRect(dlg, nullptr, TRUE);
        return;
    }
    for (int i = 0; i < kKindCount; ++i) {
        if (id == kKinds[i].remove && code == BN_CLICKED) OnDelete(dlg, d, i);
        if (id == kKinds[i].list && code == CBN_SELCHANGE && !d->bInit) {
            Select(d->kind[i], int(SendDlgItemMessageW(dlg, id, CB_GETCURSEL, 0, 0)));
            InvalidateRect(dlg, &d->kind[i].rcPreview, TRUE);
        }
    }
}

// The bookshelf painted with the selected pack. The pack is in force only while the picture is
// made: the pack and the stored choice in force before come back whatever happens.
void PaintBookshelfPreview(DESIGN_DIALOG *d, HDC like)
{
    KIND_STATE &k = d->kind[kBookshelf];
    if ((d->hbmBks && d->nBksCached == k.nSel) || k.nSel < 0 || d->szBks.cx <= 0 || d->szBks.cy <= 0) return;
    if (d->hbmBks) DeleteObject(d->hbmBks);
    d->hbmBks = CreateCompatibleBitmap(like, d->szBks.cx, d->szBks.cy);
    d->nBksCached = k.nSel;
    if (!d->hbmBks) return;
    BitmapDC dc(like, d->hbmBks);
    RECT all = {0, 0, d->szBks.cx, d->szBks.cy};
    FillRect(dc, &all, HBRUSH(GetStockObject(WHITE_BRUSH)));
    const bool other = _wcsicmp(k.szPath, d->kind[kBookshelf].szOpenPath) != 0;
    if (!other || SelectBookshelfDesignFile(k.szPath)) PaintBookshelf(dc, -1, 0, nullptr);
    if (!other) return;
    const bool back = SelectBookshelfDesignFile(d->kind[kBookshelf].szOpenPath);
    if (g.szBksProf[0]) SetProfileString(L"common", L"bksres", d->szBksKey[0] ? d->szBksKey : nullptr, g.szBksProf);
    if (!back) {
        // The pack in force could not be loaded again: the skin comes from the stored choice.
        FreeBookshelfDesign();
        LoadBookshelfDesign();
    }
}

void StretchInto(HDC dc, const RECT &area, HBITMAP bm)
{
    BITMAP info{};
    if (!bm || !GetObjectW(bm, sizeof info, &info) || info.bmWidth <= 0 || info.bmHeight <= 0) return;
    RECT fit = {0, 0, info.bmWidth, info.bmHeight};
    const int aw = area.right - area.left, ah = area.bottom - area.top;
    GetJustifyedRect(&fit, aw, ah, 1);
    BitmapDC src(dc, bm);
    SetStretchBltMode(dc, COLORONCOLOR);
    StretchBlt(dc, area.left + (aw - fit.right) / 2, area.top + (ah - fit.bottom) / 2, fit.right, fit.bottom, src, 0, 0,
               info.bmWidth, info.bmHeight, SRCCOPY);
}

void OnPaint(HWND dlg, DESIGN_DIALOG *d)
{
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(dlg, &ps);
    if (d) {
        PaintBookshelfPreview(d, dc);
        for (int i = 0; i < kKindCount; ++i) {
            const KIND_STATE &k = d->kind[i];
            if (k.nSel < 0 || k.nSel >= k.nCount) continue;
            const DESIGN_LIST_ENTRY &e = k.lpList[k.nSel];
            if (i == kBookshelf) {
                StretchInto(dc, k.rcPreview, d->hbmBks);
            } else if (i == kBookend) {
                int w = 0, h = 0;
                if (!e.lpPreviewDib || !GetDibSize(e.lpPreviewDib, &w, &h)) continue;
                RECT fit = {0, 0, w, h};
                const int aw = k.rcPreview.right - k.rcPreview.left, ah = k.rcPreview.bottom - k.rcPreview.top;
                GetJustifyedRect(&fit, aw, ah, 1);
                // Composed on white: white is its ground.
                MyDibBlt(dc, k.rcPreview.left + (aw - fit.right) / 2, k.rcPreview.top + (ah - fit.bottom) / 2, fit.right,
                         fit.bottom, e.lpPreviewDib, 0, 0, w, h, 100, LONG(RGB(255, 255, 255)), 0);
            } else {
                StretchInto(dc, k.rcPreview, e.hbmPreview);
            }
        }
    }
    EndPaint(dlg, &ps);
}

void OnDestroy(HWND dlg, DESIGN_DIALOG *d)
{
    if (!d) return;
    FreePtr(&d->lpTotal);
    d->nTotal = 0;
    for (KIND_STATE &k : d->kind) FreeDesignList(&k.nCount, &k.lpList);
    if (d->hbmBks) DeleteObject(d->hbmBks);
    d->hbmBks = nullptr;
    ClearDesignDeletionList();
    d->bInit = 0;
    SetWindowLongPtrW(dlg, DWLP_USER, 0);
    EndModal(d->hOwner);
}

} // namespace

INT_PTR CALLBACK DesignDlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp)
{
    switch (msg) {
    case WM_INITDIALOG: return OnInit(dlg, reinterpret_cast<DESIGN_DIALOG *>(lp));
    case WM_COMMAND: OnCommand(dlg, State(dlg), LOWORD(wp), HIWORD(wp)); return TRUE;
    case WM_PAINT: OnPaint(dlg, State(dlg)); return TRUE;
    case WM_CLOSE: PostMessageW(dlg, WM_COMMAND, IDCANCEL, 0); return TRUE;
    case WM_DESTROY: OnDestroy(dlg, State(dlg)); return FALSE;
    }
    return FALSE;
}

int DesignSettingCmdProc(HWND owner)
{
    if (g.hwndMain && IsWindow(g.hwndMain) && IsIconic(g.hwndMain)) ShowWindow(g.hwndMain, SW_RESTORE);
    MemBlock block(AllocPtr(sizeof(DESIGN_DIALOG)));
    DESIGN_DIALOG *d = block.as<DESIGN_DIALOG>();
    if (!d) return 1;
    d->hOwner = owner;
    if (DialogBoxParamW(g.hInst, L"DESIGNDIALOG", owner, DesignDlgProc, LPARAM(d)) == 1) {
        if (owner && IsWindow(owner)) InvalidateRect(owner, nullptr, FALSE);
        if (g.hwndMain && IsWindow(g.hwndMain)) InvalidateRect(g.hwndMain, nullptr, FALSE);
    }
    return 1;
}
