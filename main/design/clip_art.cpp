// The clip-art command: the library's categories and its catalogue of pictures in
// "CLIPARTLISTDLG", the stamp editors for the special items, and the result put into the album
// through the insertion job or composed onto an image window's picture.
#include "main/design/clip_art.h"
#include "main/albumcommands/frame_data.h"
#include "main/albumcommands/insert_job.h"
#include "main/albumprint/page_config.h"
#include "main/albumwindow/album_view.h"
#include "main/design/design_ids.h"
#include "main/design/thumb_grid.h"
#include "main/menus/menu_items.h"
#include "main/startup/globals.h"
#include "main/entry/media_playback.h"
#include "main/startup/modal.h"
#include "main/startup/progress.h"
#include "main/storage/abm_facts.h"
#include "main/storage/abm_wnd.h"
#include "main/viewer/img_edits.h"
#include "main/viewer/img_wnd.h"
#include "platform/Corvell/corvell.h"
#include "platform/Corvell/picture_ops.h"
#include "platform/Corvell/pictures.h"
#include "platform/scoped_handles.h"
#include <cstdio>
#include <cstring>

namespace {

CLIPART_STATE *StateOf(HWND hwnd) { return reinterpret_cast<CLIPART_STATE *>(GetWindowLongPtrW(hwnd, GWLP_USERDATA)); }

CLIPART_ITEM *FindItem(CLIPART_STATE *st, HWND cell, int *pIndex)
{
    for (int i = 0; st && st->lpItem && i < st->nItems; ++i)
        if (st->lpItem[i].hWnd == cell) {
            if (pIndex) *pIndex = i;
            return &st->lpItem[i];
        }
    return nullptr;
}

void FreeItemThumbs(CLIPART_STATE *st)
{
    for (int i = 0; st->lpItem && i < st->nItems; ++i) FreePtr(&st->lpItem[i].lpThumb);
}

// The item windows go with their thumbnails; the array stays until the next load or the end.
void DropItems(CLIPART_STATE *st)
{
    for (int i = 0; st->lpItem && i < st->nItems; ++i)
        if (st->lpItem[i].hWnd) DestroyWindow(st->lpItem[i].hWnd);
    FreeItemThumbs(st);
    FreePtr(&st->lpItem);
    st->nItems = 0;
}

// ---------------------------------------------------------------------------------------
// The catalogue and its cells.

LRESULT ClipArtClgMsgVscroll(HWND hwnd, UINT, WPARAM wp, LPARAM)
{
    CLIPART_STATE *st = StateOf(hwnd);
    bool known = false;
    const int pos = st ? GridScrollRequest(wp, st->nScrollPos, st->nCellCy, &known) : 0;
    if (known) ScrollGridTo(hwnd, &st->nScrollPos, st->nScrollMax, pos);
    return 0;
}

// The catalogue draws the program's owner-drawn menu entries as every window of the program does.
const MSG_HANDLER kClgTable[] = {{WM_VSCROLL, ClipArtClgMsgVscroll},
                                 {WM_PAINT, GridListMsgPaint},
                                 {WM_MEASUREITEM, MenuMsgMeasureitem},
                                 {WM_DRAWITEM, MenuMsgDrawitem},
                                 {0, nullptr}};

LRESULT ClipArtItemMsgPaint(HWND hwnd, UINT, WPARAM, LPARAM)
{
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    CLIPART_STATE *st = StateOf(hwnd);
    int index = -1;
    const CLIPART_ITEM *item = FindItem(st, hwnd, &index);
    RECT rc;
    GetClientRect(hwnd, &rc);
    OffScreenDC mem(dc, rc.right, rc.bottom);
    if (mem.ok()) {
        DrawRect(mem, 0, 0, rc.right, rc.bottom, RGB(255, 255, 255));
        if (item && st->nSelected == index) DrawWaku(mem, 0, 0, rc.right, rc.bottom, 1, RGB(255, 0, 0));
        int w = 0, h = 0;
        if (item && item->lpThumb && GetDibSize(item->lpThumb, &w, &h))
            MyDibBlt(mem, (rc.right - w) / 2, (rc.bottom - h) / 2, w, h, item->lpThumb, 0, 0, w, h, 100,
                     LONG(item->crTransparent), 0);
        if (item) DrawGridCellNumber(mem, index, rc.bottom);
        BitBlt(dc, 0, 0, rc.right, rc.bottom, mem, 0, 0, SRCCOPY);
    }
    EndPaint(hwnd, &ps);
    return 0;
}

LRESULT ClipArtItemMsgLbuttondown(HWND hwnd, UINT, WPARAM, LPARAM)
{
    CLIPART_STATE *st = StateOf(hwnd);
    int index = -1;
    if (!FindItem(st, hwnd, &index)) return 0;
    const int old = st->nSelected;
    st->nSelected = index;
    if (old >= 0 && old < st->nItems && st->lpItem[old].hWnd) InvalidateRect(st->lpItem[old].hWnd, nullptr, FALSE);
    InvalidateRect(hwnd, nullptr, FALSE);
    return 0;
}

const MSG_HANDLER kItemTable[] = {
    {WM_LBUTTONDOWN, ClipArtItemMsgLbuttondown}, {WM_PAINT, ClipArtItemMsgPaint}, {0, nullptr}};

// ---------------------------------------------------------------------------------------
// The list dialog.

// The items of category folder n: every file, with its thumbnail when it is a picture.
void LoadCategoryItems(CLIPART_STATE *st, int n)
{
    DropItems(st);
    wchar_t folder[MAX_PATH];
    wchar_t (*files)[MAX_PATH] = nullptr;
    int count = GetClipArtFolder(n, folder) ? CollectClipArtFiles(folder, &files) : 0;
    // An image window has no effect-text command and no frame for a date stamp.
    if (st->bSpecial && !st->bHasAlbum && count > 2) count = 2;
    if (count > 0) st->lpItem = static_cast<CLIPART_ITEM *>(AllocPtr(sizeof(CLIPART_ITEM) * size_t(count)));
    if (!st->lpItem) count = 0;
    st->nItems = count;
    const int thumbCx = st->nCellCx * 8 / 10, thumbCy = st->nCellCy * 8 / 10;
    if (count > 0) {
        ProgressScope progress(nullptr, count, 0);
        for (int k = 0; k < count; ++k) {
            CLIPART_ITEM &it = st->lpItem[k];
            lstrcpynW(it.szPath, files[k], MAX_PATH);
            it.crTransparent = COLORREF(GetTransparentColor(it.szPath));
            if (MemBlock dib{LoadDibFromFile(it.szPath, nullptr, nullptr)})
                it.lpThumb = GetJustifyedDib(dib.get(), thumbCx, thumbCy, 0, 0, 0);  // nearest pixels keep the transparent colour
            it.hWnd = CreateWindowExW(0, CLIPART_CELL_CLASS, L"", WS_CHILD | WS_VISIBLE, (k % 3) * (st->nCellCx + 8) + 8,
                                      (k / 3) * (st->nCellCy + 8) + 8, st->nCellCx, st->nCellCy, st->hClgWnd, nullptr,
                                      g.hInst, st);
            StepProgress(k + 1);
        }
    }
    FreePtr(&files);
    RECT rc{};
    GetClientRect(st->hClgWnd, &rc);
    const int m = (count + 2) / 3 * (st->nCellCy + 8) + 8 - rc.bottom;
    st->nScrollMax = m > 0 ? m : 0;
    st->nScrollPos = 0;
    SCROLLINFO si{sizeof si, SIF_RANGE | SIF_POS, 0, st->nScrollMax, 0, 0, 0};
    SetScrollInfo(st->hClgWnd, SB_VERT, &si, TRUE);
    InvalidateRect(st->hClgWnd, nullptr, TRUE);
}

int SelectedCategory(HWND dlg)
{
    HWND list = GetDlgItem(dlg, IDC_CLIPART_CATEGORIES);
    const LRESULT i = SendMessageW(list, LB_GETCURSEL, 0, 0);
    return i == LB_ERR ? -1 : int(i);
}

void ShowCategory(HWND dlg, CLIPART_STATE *st)
{
    HWND list = GetDlgItem(dlg, IDC_CLIPART_CATEGORIES);
    const int i = SelectedCategory(dlg);
    if (i < 0) return;
    st->bTextOnPicture = i == 1;
    st->bSpecial = i == 0;
    // The selection belongs to the category shown: the first picture of the new one.
    st->nSelected = 0;
    LoadCategoryItems(st, int(SendMessageW(list, LB_GETITEMDATA, i, 0)));
    SetFocus(st->hClgWnd);
}

BOOL ListDlgInit(HWND dlg, CLIPART_STATE *st)
{
    SetWindowLongPtrW(dlg, DWLP_USER, reinterpret_cast<LONG_PTR>(st));
    st->bSpecial = 1;
    HWND list = GetDlgItem(dlg, IDC_CLIPART_CATEGORIES);
    for (int n = CLIPART_FIRST_CATEGORY; n <= CLIPART_LAST_CATEGORY; ++n) {
        wchar_t folder[MAX_PATH], ini[MAX_PATH], name[257] = L"";
        if (!GetClipArtFolder(n, folder) || CheckFileExistence(folder) != 2) continue;
        _snwprintf(ini, MAX_PATH - 1, L"%ls\\name.ini", folder);
        ini[MAX_PATH - 1] = 0;
        GetPrivateProfileStringW(L"name", L"0", L"", name, 257, ini);
        const LRESULT at = SendMessageW(list, LB_ADDSTRING, 0, LPARAM(name));
        if (at >= 0) SendMessageW(list, LB_SETITEMDATA, at, n);
    }
    SendMessageW(list, LB_SETCURSEL, 0, 0);
    HWND place = GetDlgItem(dlg, IDC_CLIPART_AREA);
    ShowWindow(place, SW_HIDE);
    RECT area;
    GetWindowRect(place, &area);
    MapWindowPoints(nullptr, dlg, reinterpret_cast<POINT *>(&area), 2);
    RegisterClipArtClasses();
    const int aw = area.right - area.left;
    st->hClgWnd = CreateWindowExW(0, CLIPART_CATALOG_CLASS, L"", WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | WS_CLIPCHILDREN,
                                  area.left, area.top, aw, area.bottom - area.top, dlg, nullptr, g.hInst, st);
    if (!st->hClgWnd) {
        EndDialog(dlg, 0);
        return TRUE;
    }
    st->nCellCx = (aw - 40) / 3;
    st->nCellCy = st->nCellCx * 480 / 640;
    st->nSelected = 0;
    if (SelectedCategory(dlg) == 0) LoadCategoryItems(st, int(SendMessageW(list, LB_GETITEMDATA, 0, 0)));
    CenterWindow(dlg);
    BeginModal();
    return TRUE;
}

// What the command does with the special item chosen; 0 when it ends without a result.
int RunSpecialItem(HWND owner, CLIPART_STATE *st, ABM_WND *abm_w)
{
    switch (st->nSelected) {
    case CLIPART_HORZ_TEXT:
    case CLIPART_VERT_TEXT:
        st->bVertical = st->nSelected == CLIPART_VERT_TEXT;
        return DialogBoxParamW(g.hInst, L"CLIPARTEDITDLG", owner, ClipArtEditDlgProc, LPARAM(st)) == 1;
    case CLIPART_FX_TEXT:
        if (abm_w && abm_w->hWnd) PostMessageW(abm_w->hWnd, WM_COMMAND, 20705, 0);
        return 0;
    case CLIPART_DATE_STAMP: return DialogBoxParamW(g.hInst, L"DAYINFODLG", owner, DayInfoDlgProc, LPARAM(st)) == 1;
    }
    return 0;
}

// The result into the album: at the given frame (whose picture it replaces) or where the job
// puts it, the fixed-frames setting off meanwhile.
void InsertIntoAlbum(HWND owner, ABM_WND *abm_w, int nFrame, const wchar_t *path)
{
    // The job takes nothing into the albums of special kinds; the frame's picture is only
    // given up when the new one can take its place.
    if (abm_w->nAbmKind != 0) return;
    auto *list = static_cast<wchar_t(*)[MAX_PATH]>(AllocPtr(sizeof(wchar_t[MAX_PATH])));
    if (!list) return;
    lstrcpynW(list[0], path, MAX_PATH);
    // One insertion at a time: refused while another job steps, before the frame is touched.
    if (!BeginInsertJob(owner, abm_w, list, 1, nFrame)) return;
    // The frame's picture is set aside, its files where they are, and the new one goes into the
    // emptied frame; the old picture is deleted only once the new one took, and comes back
    // when it did not.
    const bool replacing = nFrame >= 0 && nFrame < abm_w->nNum && abm_w->lpFrame && HasFrameImage(abm_w, nFrame);
    ABM_FRAME old{};
    if (replacing) {
        ABM_FRAME &f = abm_w->lpFrame[nFrame];
        old = f;
        f.hImage = nullptr;
        uint8_t layout[FRAME_FLAG_AREA_SIZE];
        memcpy(layout, f.abFlags, sizeof(layout));
        KeepLayoutFrameFlags(layout);
        ClearFrameKeepingPlace(abm_w, nFrame);
        PutLayoutFrameFlags(&f, layout);
    }
    const int fixed = abm_w->FixThumb;
    abm_w->FixThumb = 0;
    RunInsertJob(0);
    abm_w->FixThumb = fixed;
    if (!replacing) return;
    if (!abm_w->lpFrame || nFrame >= abm_w->nNum) {
        if (old.hImage != ABM_THUMB_IN_FILE) FreePtr(&old.hImage);
        return;
    }
    ABM_FRAME &f = abm_w->lpFrame[nFrame];
    ABM_FRAME fresh = f;
    const HWND cell = f.hCell;
    f = old;
    f.hCell = cell;
    const bool took = fresh.szFile[0] != 0;
    ABM_WND *a = abm_w;
    // The old picture goes as a deleted frame's does (to the trash album when one is kept),
    // then the new one takes its place again. When the old one cannot go it stays, and the
    // new one with it only in the album folder.
    if (took && DeleteFrameData(owner, &a, nFrame, 0, 1) && a->lpFrame && nFrame < a->nNum) {
        fresh.hCell = a->lpFrame[nFrame].hCell;
        a->lpFrame[nFrame] = fresh;
    } else if (fresh.hImage != ABM_THUMB_IN_FILE) {
        FreePtr(&fresh.hImage);
    }
    if (a->hWnd) InvalidateRect(a->hWnd, nullptr, FALSE);
}

} // namespace

BOOL GetClipArtFolder(int n, wchar_t *out)
{
    const int len = _snwprintf(out, MAX_PATH, L"%ls\\CLIPART\\%d", g.szInstallDir, n);
    if (len < 0 || len >= MAX_PATH) {
        out[0] = 0;
        return FALSE;
    }
    return TRUE;
}

int CollectClipArtFiles(const wchar_t *folder, wchar_t (**ppList)[MAX_PATH])
{
    *ppList = nullptr;
    int n = 0;
    auto *list = static_cast<wchar_t(*)[MAX_PATH]>(CollectFilePathUnderDir(folder, 0, 0, &n));
    if (!list) return 0;
    int kept = 0;
    for (int i = 0; i < n; ++i)
        if (_wcsicmp(GetFileName(list[i]), L"thumbs.db") != 0) memmove(list[kept++], list[i], sizeof list[i]);
    if (kept <= 0) {
        FreePtr(&list);
        return 0;
    }
    SortPathList(list, kept);
    *ppList = list;
    return kept;
}

void RegisterClipArtClasses()
{
    RegisterGridClasses(CLIPART_CATALOG_CLASS, ClipArtClgWndProc, CLIPART_CELL_CLASS, ClipArtClgTnWndProc);
}

LRESULT CALLBACK ClipArtClgWndProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) { return GridWndProc(kClgTable, hwnd, msg, wp, lp); }

LRESULT CALLBACK ClipArtClgTnWndProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
{
    return GridWndProc(kItemTable, hwnd, msg, wp, lp);
}

INT_PTR CALLBACK ClipArtListDlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp)
{
    CLIPART_STATE *st = reinterpret_cast<CLIPART_STATE *>(GetWindowLongPtrW(dlg, DWLP_USER));
    switch (msg) {
    case WM_INITDIALOG: return ListDlgInit(dlg, reinterpret_cast<CLIPART_STATE *>(lp));
    case WM_COMMAND:
        switch (LOWORD(wp)) {
        case IDC_CLIPART_CATEGORIES:
            if (HIWORD(wp) == LBN_SELCHANGE && st) ShowCategory(dlg, st);
            return TRUE;
        case IDOK:
            EndDialog(dlg, st && st->nSelected >= 0 && st->nSelected < st->nItems ? 1 : 0);
            return TRUE;
        case IDCANCEL: EndDialog(dlg, 0); return TRUE;
        }
        return FALSE;
    case WM_MOUSEWHEEL:
        if (st && st->hClgWnd) WheelGridPages(st->hClgWnd, &st->nWheel, &st->bInWheel, wp);
        return TRUE;
    case WM_CLOSE: EndDialog(dlg, 0); return TRUE;
    case WM_DESTROY:
        if (st && st->hClgWnd) EndModal(GetWindow(dlg, GW_OWNER));
        return FALSE;
    }
    return FALSE;
}

int AddClipArtCmdProc(HWND owner, ABM_WND *abm_w, int nFrame, IMG_WND *img, int nMode)
{
    MemBlock block(AllocPtr(sizeof(CLIPART_STATE)));
    CLIPART_STATE *st = block.as<CLIPART_STATE>();
    if (!st) return 1;
    st->bHasAlbum = abm_w != nullptr;
    if (nMode >= 2 && nMode <= 5) {
        static const int kItem[] = {CLIPART_VERT_TEXT, CLIPART_HORZ_TEXT, CLIPART_FX_TEXT, CLIPART_DATE_STAMP};
        st->bSpecial = 1;
        st->nSelected = kItem[nMode - 2];
    } else if (DialogBoxParamW(g.hInst, L"CLIPARTLISTDLG", owner, ClipArtListDlgProc, LPARAM(st)) != 1) {
        DropItems(st);
        return 1;
    }
    // A file that is no picture (the category's "name.ini") has no thumbnail and is not taken.
    const bool picture = st->nSelected >= 0 && st->nSelected < st->nItems && st->lpItem[st->nSelected].lpThumb;
    FreeItemThumbs(st);
    int go = 1;
    if (st->bTextOnPicture) {
        const CLIPART_ITEM &it = st->lpItem[st->nSelected];
        st->lpPicture = picture ? LoadDibFromFile(it.szPath, nullptr, nullptr) : nullptr;
        st->crPicture = it.crTransparent;
        go = st->lpPicture && DialogBoxParamW(g.hInst, L"CLIPARTEDITDLG", owner, ClipArtEditDlgProc, LPARAM(st)) == 1;
        FreePtr(&st->lpPicture);
    } else if (st->bSpecial) {
        go = RunSpecialItem(owner, st, abm_w);
    } else if (picture) {
        lstrcpynW(st->szResult, st->lpItem[st->nSelected].szPath, MAX_PATH);
    }
    FreePtr(&st->lpItem);
    st->nItems = 0;
    if (!go || !st->szResult[0] || CheckFileExistence(st->szResult) != 1) return 1;
    if (abm_w) {
        InsertIntoAlbum(owner, abm_w, nFrame, st->szResult);
    } else if (img) {
        DropFileOnImage(img->hWnd ? img->hWnd : owner, img, st->szResult, img->ptMenu);
    }
    return 1;
}
