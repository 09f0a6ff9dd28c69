// The cover catalogue: its folders and naming, the album cover taken from it, the list and cell
// windows of its grid and the catalogue dialog "BOOKCVRLISTDLG".
#include "main/design/cover_catalog.h"
#include "main/design/album_covers.h"
#include "main/design/design_ids.h"
#include "main/design/thumb_grid.h"
#include "main/startup/globals.h"
#include "main/startup/message_boxes.h"
#include "main/startup/progress.h"
#include "main/storage/abm_paths.h"
#include "main/storage/abm_wnd.h"
#include "platform/Corvell/corvell.h"
#include "platform/Corvell/picture_ops.h"
#include "platform/scoped_handles.h"
#include <cstdio>

namespace {

BKCVR_CATALOG *Catalog(HWND hwnd) { return reinterpret_cast<BKCVR_CATALOG *>(GetWindowLongPtrW(hwnd, GWLP_USERDATA)); }

// The entry whose cell is the window, and its index.
BKCVR_CATALOG_ENTRY *FindBkCvrClgEntry(BKCVR_CATALOG *cat, HWND cell, int *pIndex)
{
    for (int i = 0; cat && cat->lpEntry && i < cat->nEntries; ++i)
        if (cat->lpEntry[i].hWnd == cell) {
            if (pIndex) *pIndex = i;
            return &cat->lpEntry[i];
        }
    return nullptr;
}

void CatalogFile(const wchar_t *part, const wchar_t *front, wchar_t *out)
{
    wchar_t folder[MAX_PATH];
    GetCatalogFolder(part, folder);
    _snwprintf(out, MAX_PATH - 1, L"%ls\\%ls", folder, GetFileName(front));
    out[MAX_PATH - 1] = 0;
}

// ---------------------------------------------------------------------------------------
// The list window: white ground, vertical scrolling that moves the cells, the wheel in pages.

LRESULT ClgMsgVscroll(HWND hwnd, UINT, WPARAM wp, LPARAM)
{
    BKCVR_CATALOG *cat = Catalog(hwnd);
    bool known = false;
    const int pos = cat ? GridScrollRequest(wp, cat->nScrollPos, cat->nCellCy, &known) : 0;
    if (known) ScrollGridTo(hwnd, &cat->nScrollPos, cat->nScrollMax, pos);
    return 0;
}

LRESULT ClgMsgMousewheel(HWND hwnd, UINT, WPARAM wp, LPARAM)
{
    if (BKCVR_CATALOG *cat = Catalog(hwnd)) WheelGridPages(hwnd, &cat->nWheel, &cat->bInWheel, wp);
    return 0;
}

const MSG_HANDLER kClgTable[] = {
    {WM_PAINT, GridListMsgPaint}, {WM_VSCROLL, ClgMsgVscroll}, {WM_MOUSEWHEEL, ClgMsgMousewheel}, {0, nullptr}};

// ---------------------------------------------------------------------------------------
// A cell: the thumbnail on white with a shadow, a red frame when selected, its number.

LRESULT ClgTnMsgPaint(HWND hwnd, UINT, WPARAM, LPARAM)
{
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    BKCVR_CATALOG *cat = Catalog(hwnd);
    int index = -1;
    const BKCVR_CATALOG_ENTRY *e = FindBkCvrClgEntry(cat, hwnd, &index);
    RECT rc;
    GetClientRect(hwnd, &rc);
    OffScreenDC mem(dc, rc.right, rc.bottom);
    if (mem.ok()) {
        DrawRect(mem, 0, 0, rc.right, rc.bottom, RGB(255, 255, 255));
        if (e && cat->nSelected == index) DrawWaku(mem, 0, 0, rc.right, rc.bottom, 2, RGB(255, 0, 0));
        int w = 0, h = 0;
        if (e && !e->bMarked && e->lpThumb && GetDibSize(e->lpThumb, &w, &h)) {
            const int x = (rc.right - w) / 2, y = (rc.bottom - h) / 2;
            DrawRectShadow(mem, x, y, x + w, y + h, 8, 8);
            DibBlt(mem, x, y, w, h, e->lpThumb, 0, 0);
        }
        if (e) DrawGridCellNumber(mem, index, cat->nCellCy);
        BitBlt(dc, 0, 0, rc.right, rc.bottom, mem, 0, 0, SRCCOPY);
    }
    EndPaint(hwnd, &ps);
    return 0;
}

LRESULT ClgTnMsgLbuttondown(HWND hwnd, UINT, WPARAM, LPARAM)
{
    BKCVR_CATALOG *cat = Catalog(hwnd);
    int index = -1;
    if (!FindBkCvrClgEntry(cat, hwnd, &index)) return 0;
    const int old = cat->nSelected;
    cat->nSelected = index;
    // The dialog that shows the grid (the list window's parent) offers deletion of catalogue
    // covers only.
    HWND dlg = GetParent(GetParent(hwnd));
    if (HWND del = dlg ? GetDlgItem(dlg, IDC_BKCVR_DELETE) : nullptr) EnableWindow(del, index >= BUILTIN_COVER_COUNT);
    if (old >= 0 && old < cat->nEntries && cat->lpEntry[old].hWnd) InvalidateRect(cat->lpEntry[old].hWnd, nullptr, FALSE);
    InvalidateRect(hwnd, nullptr, FALSE);
    return 0;
}

const MSG_HANDLER kClgTnTable[] = {{WM_PAINT, ClgTnMsgPaint}, {WM_LBUTTONDOWN, ClgTnMsgLbuttondown}, {0, nullptr}};

// ---------------------------------------------------------------------------------------
// The catalogue dialog.

void PaintDeleteButton(HWND dlg, const BKCVR_CATALOG *cat)
{
    HWND del = GetDlgItem(dlg, IDC_BKCVR_DELETE);
    EnableWindow(del, cat->nSelected >= BUILTIN_COVER_COUNT);
    if (cat->bHideDelete) ShowWindow(del, SW_HIDE);
}

BOOL CatalogDlgInit(HWND dlg, BKCVR_CATALOG *cat)
{
    SetWindowLongPtrW(dlg, DWLP_USER, reinterpret_cast<LONG_PTR>(cat));
    wchar_t (*names)[MAX_PATH] = nullptr;
    int m = 0;
    if (!cat || ListCatalogCovers(&names, &m) <= 0) {
        FreePtr(&names);
        ShowErrorMessage(dlg, 1613);
        EndDialog(dlg, 0);
        return TRUE;
    }
    FreeBkCvrCatalogEntries(cat);
    cat->lpEntry = static_cast<BKCVR_CATALOG_ENTRY *>(AllocPtr(sizeof(BKCVR_CATALOG_ENTRY) * size_t(m + BUILTIN_COVER_COUNT)));
    if (!cat->lpEntry) {
        FreePtr(&names);
        EndDialog(dlg, 0);
        return TRUE;
    }
    cat->nEntries = m + BUILTIN_COVER_COUNT;
    for (int i = 0; i < m; ++i) lstrcpynW(cat->lpEntry[BUILTIN_COVER_COUNT + i].szPath, names[i], MAX_PATH);
    FreePtr(&names);
    HWND place = GetDlgItem(dlg, IDC_BKCVR_LIST_AREA);
    RECT area;
    GetWindowRect(place, &area);
    MapWindowPoints(nullptr, dlg, reinterpret_cast<POINT *>(&area), 2);
    ShowWindow(place, SW_HIDE);
    RegisterBkCvrClgClasses();
    const int aw = area.right - area.left, ah = area.bottom - area.top;
    cat->hWnd = CreateWindowExW(0, BKCVR_CATALOG_CLASS, L"", WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | WS_CLIPCHILDREN,
                                area.left, area.top, aw, ah, dlg, nullptr, g.hInst, cat);
    if (!cat->hWnd) {
        EndDialog(dlg, 0);
        return TRUE;
    }
    const BKCVR_GRID grid = GetCoverGrid(aw);
    cat->nCellCx = grid.nCellCx;
    cat->nCellCy = grid.nCellCy;
    {
        ProgressScope progress(L"", cat->nEntries, 0);
        for (int i = 0; i < cat->nEntries; ++i) {
            BKCVR_CATALOG_ENTRY &e = cat->lpEntry[i];
            if (i < BUILTIN_COVER_COUNT) {
                MemBlock full(ComposeBuiltinCoverImage(i));
                e.lpThumb = full ? GetModifyedDib(full.get(), grid.nThumbCx, grid.nThumbCy, 1, 1) : nullptr;
            } else {
                e.lpThumb = ComposeCatalogCover(e.szPath, grid.nThumbCx);
            }
            const POINT o = GetCoverCellOrigin(grid, i);
            e.hWnd = CreateWindowExW(0, BKCVR_CELL_CLASS, L"", WS_CHILD | WS_VISIBLE, o.x, o.y, grid.nCellCx, grid.nCellCy,
                                     cat->hWnd, nullptr, g.hInst, cat);
            StepProgress(i + 1);
        }
    }
    cat->nScrollMax = GetCoverScrollMax(grid, cat->nEntries, ah);
    cat->nScrollPos = 0;
    SCROLLINFO si{sizeof si, SIF_RANGE | SIF_POS, 0, cat->nScrollMax, 0, 0, 0};
    SetScrollInfo(cat->hWnd, SB_VERT, &si, TRUE);
    if (cat->nSelected < 0 || cat->nSelected >= cat->nEntries) cat->nSelected = 0;
    PaintDeleteButton(dlg, cat);
    CenterWindow(dlg);
    return TRUE;
}

} // namespace

BOOL GetCatalogFolder(const wchar_t *part, wchar_t *out)
{
    int n = _snwprintf(out, MAX_PATH, L"%ls\\COVER\\%ls", g.szInstallDir, part);
    if (n < 0 || n >= MAX_PATH) {
        out[0] = 0;
        return FALSE;
    }
    return TRUE;
}

void GetCatalogSpinePath(const wchar_t *front, wchar_t *out)
{
    CatalogFile(L"SPINE", front, out);
    if (CheckFileExistence(out) == 1) return;
    wchar_t name[MAX_PATH];
    lstrcpynW(name, GetFileName(front), MAX_PATH);
    if (wchar_t *at = IsStrStr(name, L"cover")) {
        wcscpy(at, L"spine");
        CatalogFile(L"SPINE", name, out);
    }
}

int ListCatalogCovers(wchar_t (**ppNames)[MAX_PATH], int *pnCount)
{
    if (ppNames) *ppNames = nullptr;
    if (pnCount) *pnCount = 0;
    wchar_t folder[MAX_PATH];
    if (!GetCatalogFolder(L"FRONT", folder)) return 0;
    int n = 0;
    void *list = CollectFilePathUnderDir(folder, 0, 0, &n);
    if (!list || n <= 0) {
        FreePtr(&list);
        return 0;
    }
    SortPathList(list, n);
    if (ppNames) *ppNames = static_cast<wchar_t(*)[MAX_PATH]>(list);
    else FreePtr(&list);
    if (pnCount) *pnCount = n;
    return n;
}

void *ComposeCatalogCover(const wchar_t *front, int w)
{
    if (!front || !front[0]) return nullptr;
    wchar_t f[MAX_PATH], s[MAX_PATH], b[MAX_PATH];
    CatalogFile(L"FRONT", front, f);
    GetCatalogSpinePath(front, s);
    CatalogFile(L"BACK", front, b);
    return ComposeCoverSpread(nullptr, f, s, b, w);
}

int SetAlbumCoverFromCatalog(ABM_WND *a, const wchar_t *front)
{
    if (!a || !front || !front[0]) return 0;
    wchar_t af[MAX_PATH], as[MAX_PATH], ab[MAX_PATH];
    if (!GetAlbumCoverPaths(a, af, as, ab)) return 0;
    wchar_t f[MAX_PATH], s[MAX_PATH], b[MAX_PATH];
    CatalogFile(L"FRONT", front, f);
    GetCatalogSpinePath(front, s);
    CatalogFile(L"BACK", front, b);
    CopyFileW(f, af, FALSE);
    CopyFileW(s, as, FALSE);
    CopyFileW(b, ab, FALSE);
    RepaintAlbumCover(a);
    return 1;
}

BKCVR_GRID GetCoverGrid(int areaWidth)
{
    BKCVR_GRID g{};
    g.nCellCx = (areaWidth - 48) / 3;
    g.nCellCy = g.nCellCx * 480 / 640;
    g.nThumbCx = g.nCellCx * 8 / 10;
    g.nThumbCy = g.nCellCy * 8 / 10;
    return g;
}

POINT GetCoverCellOrigin(const BKCVR_GRID &g, int i)
{
    return POINT{(i % 3) * (g.nCellCx + 8) + 8, (i / 3) * (g.nCellCy + 8) + 8};
}

int GetCoverScrollMax(const BKCVR_GRID &g, int nEntries, int areaHeight)
{
    const int rows = (nEntries + 2) / 3;
    const int m = rows * (g.nCellCy + 8) + 8 - areaHeight;
    return m > 0 ? m : 0;
}

void RegisterBkCvrClgClasses()
{
    RegisterGridClasses(BKCVR_CATALOG_CLASS, BkCvrClgWndProc, BKCVR_CELL_CLASS, BkCvrClgTnWndProc);
}

LRESULT CALLBACK BkCvrClgWndProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
{
    return GridWndProc(kClgTable, hwnd, msg, wp, lp);
}

LRESULT CALLBACK BkCvrClgTnWndProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
{
    return GridWndProc(kClgTnTable, hwnd, msg, wp, lp);
}

void FreeBkCvrCatalogEntries(BKCVR_CATALOG *cat)
{
    if (!cat) return;
    for (int i = 0; cat->lpEntry && i < cat->nEntries; ++i) FreePtr(&cat->lpEntry[i].lpThumb);
    FreePtr(&cat->lpEntry);
    cat->nEntries = 0;
}

INT_PTR CALLBACK BookCoverListDlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp)
{
    BKCVR_CATALOG *cat = reinterpret_cast<BKCVR_CATALOG *>(GetWindowLongPtrW(dlg, DWLP_USER));
    switch (msg) {
    case WM_INITDIALOG: return CatalogDlgInit(dlg, reinterpret_cast<BKCVR_CATALOG *>(lp));
    case WM_COMMAND:
        switch (LOWORD(wp)) {
        case IDOK: EndDialog(dlg, 1); return TRUE;
        case IDCANCEL: EndDialog(dlg, 0); return TRUE;
        case IDC_BKCVR_DELETE:
            if (cat && cat->nSelected >= BUILTIN_COVER_COUNT && cat->nSelected < cat->nEntries) {
                cat->lpEntry[cat->nSelected].bMarked = 1;
                InvalidateRect(cat->lpEntry[cat->nSelected].hWnd, nullptr, FALSE);
            }
            return TRUE;
        }
        return FALSE;
    case WM_MOUSEWHEEL:
        if (cat && cat->hWnd) SendMessageW(cat->hWnd, msg, wp, lp);
        return TRUE;
    case WM_CLOSE: EndDialog(dlg, 0); return TRUE;
    }
    return FALSE;
}

int BookCoverListDialog(HWND owner)
{
    MemBlock block(AllocPtr(sizeof(BKCVR_CATALOG)));
    BKCVR_CATALOG *cat = block.as<BKCVR_CATALOG>();
    if (!cat) return 1;
    const INT_PTR ok = DialogBoxParamW(g.hInst, L"BOOKCVRLISTDLG", owner, BookCoverListDlgProc, LPARAM(cat));
    bool marked = false;
    for (int i = 0; ok == 1 && i < cat->nEntries; ++i) marked = marked || cat->lpEntry[i].bMarked;
    const bool yes = marked && ShowQuestion(owner, 2002);
    for (int i = BUILTIN_COVER_COUNT; yes && i < cat->nEntries; ++i) {
        const BKCVR_CATALOG_ENTRY &e = cat->lpEntry[i];
        if (!e.bMarked) continue;
        wchar_t spine[MAX_PATH], back[MAX_PATH];
        GetCatalogSpinePath(e.szPath, spine);
        CatalogFile(L"BACK", e.szPath, back);
        DeleteFileW(e.szPath);
        if (CheckFileExistence(spine) == 1) DeleteFileW(spine);
        if (CheckFileExistence(back) == 1) DeleteFileW(back);
    }
    FreeBkCvrCatalogEntries(cat);
    return 1;
}
