// The layout-list dialog "LAYOUTLISTDLG": the layouts of one group as a scrolling catalogue of
// thumbnails, to choose one or to remove layouts from the groups that allow it.
#include "main/albumprint/page_layout.h"
#include "main/albumprint/layout_list.h"
#include "main/albumcommands/creatabm_settings.h"
#include "main/startup/globals.h"
#include "main/startup/message_boxes.h"
#include "main/startup/modal.h"
#include "main/startup/progress.h"
#include "main/storage/abm_wnd.h"
#include "platform/Corvell/corvell.h"
#include "platform/Corvell/picture_ops.h"
#include "platform/Corvell/pictures.h"
#include <algorithm>
#include <cwchar>
#include <string>
#include <vector>

namespace {

// Shows the layout files of one group as numbered thumbnails, three to a row, and copies the path
// of the chosen one into the caller's buffer. SelectLayoutFile holds the state on its stack and
// runs the modal dialog; DlgInit publishes that state through s_state, where the message handlers
// find it. A posted WM_LOAD_GROUP loads a group: it refills the item list and makes a child window
// for each thumbnail. The delete button only marks an item; marked files are dealt with when the
// group changes, a layout is chosen or the dialog closes, before the items are freed.
constexpr UINT WM_LOAD_GROUP = 0x0401;  // the number DM_SETDEFID has too: told apart by wParam
constexpr WPARAM kLoadMarker = 0x4C4C;
constexpr int kCatalogId = 10265, kChooseId = 10266, kDeleteId = 10267, kCloseId = 10268, kGroupId = 10269;
constexpr const wchar_t *kUserGroup = L"Personal\\LList";
constexpr const wchar_t kCatalogClass[] = L"TAVR_LLCLG_WND";
constexpr const wchar_t kThumbClass[] = L"TAVR_LLCLGTN_WND";

// For a file without a thumbnail, hwnd and dib stay null: it keeps its index and number in the
// list but takes no place in the grid and cannot be chosen.
struct LAYOUT_LIST_ITEM {
    HWND hwnd = nullptr;
    std::wstring path;
    bool marked = false;
    void *dib = nullptr;
};

// `groups` and `names` share their indexes, which are also taken as the combo box's positions;
// `group` is such an index. `w` and `h` are the size of one thumbnail window, `windows` counts the
// grid places used, and `wheel` holds wheel travel not yet turned into a page.
struct LAYOUT_LIST_STATE {
    wchar_t chosen[MAX_PATH] = L"";
    const wchar_t *current = nullptr;  // the caller's layout
    HWND dlg = nullptr, owner = nullptr, catalog = nullptr;
    int scroll = 0, range = -1, selected = 0, windows = 0;  // range: -1 until a group is shown
    std::vector<LAYOUT_LIST_ITEM> items;
    int w = 0, h = 0;
    int group = 0;
    std::vector<std::wstring> groups, names;
    bool newAlbumMode = false;
    int savedType = 0;
    wchar_t savedPath[MAX_PATH] = L"";
    int wheel = 0;
    bool inWheel = false;
};

int s_newAlbumMode;
LAYOUT_LIST_STATE *s_state;

// The result points into the argument's own buffer. With a temporary, as when CanMark passes
// s.current, it is good only to the end of that full expression.
const wchar_t *FileNameOf(const std::wstring &path)
{
    const size_t slash = path.find_last_of(L"\\/");
    return path.c_str() + (slash == std::wstring::npos ? 0 : slash + 1);
}

void ReadGroupName(const std::wstring &folder, wchar_t *out)
{
    const std::wstring ini = folder + L"\\name.ini";
    GetPrivateProfileStringW(L"name", L"0", L"", out, 257, ini.c_str());
}

bool HasLayouts(const std::wstring &folder)
{
    WIN32_FIND_DATAW fd;
    HANDLE h = FindFirstFileW((folder + L"\\*.gll").c_str(), &fd);
    if (h == INVALID_HANDLE_VALUE) return false;
    FindClose(h);
    return true;
}

// The group folder names: the program's groups, the user's layouts when there are any, sorted;
// then "." (the layout folder itself).
void CollectGroups(LAYOUT_LIST_STATE &s)
{
    s.groups.clear();
    s.names.clear();
    const std::wstring base = std::wstring(g.szInstallDir) + L"\\LList";
    WIN32_FIND_DATAW fd;
    HANDLE h = FindFirstFileW((base + L"\\*").c_str(), &fd);
    if (h != INVALID_HANDLE_VALUE) {
        do {
            // Skipping names that begin with a dot drops the "." and ".." entries, so the "."
            // added below is the only one.
            if (!(fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) || fd.cFileName[0] == L'.') continue;
            if (HasLayouts(base + L"\\" + fd.cFileName)) s.groups.push_back(fd.cFileName);
        } while (FindNextFileW(h, &fd));
        FindClose(h);
    }
    wchar_t user[MAX_PATH];
    GetLayoutGroupFolder(kUserGroup, user);
    if (HasLayouts(user)) s.groups.push_back(kUserGroup);
    std::sort(s.groups.begin(), s.groups.end(), [](const std::wstring &a, const std::wstring &b) {
        return _wcsicmp(a.c_str(), b.c_str()) < 0;
    });
    // Added after the sort to stay last. The names are looked up only after this, in the same
    // order, so that both lists keep matching indexes.
    s.groups.push_back(L".");
    for (const std::wstring &grp : s.groups) {
        wchar_t name[260] = L"";
        if (grp == L".") LoadStringW(GetModuleHandleW(nullptr), 1066, name, 260);
        else if (!_wcsicmp(grp.c_str(), kUserGroup)) LoadStringW(GetModuleHandleW(nullptr), 1067, name, 260);
        else ReadGroupName(base + L"\\" + grp, name);
        s.names.push_back(name);
    }
}

// Compares displayed names, not folders, and falls back to group 0. If the saved type is 2 but the
// user has no layouts left, string 1067 is not among the names and the first group is shown.
int GroupOfName(const LAYOUT_LIST_STATE &s, UINT idName)
{
    wchar_t name[260] = L"";
    LoadStringW(GetModuleHandleW(nullptr), idName, name, 260);
    for (size_t i = 0; i < s.names.size(); ++i)
        if (s.names[i] == name) return int(i);
    return 0;
}

// Window procedures find their item by searching this list, so windows, pictures and list go
// together. Resetting `windows` makes the next group start again at the first grid place.
void FreeItems(LAYOUT_LIST_STATE &s)
{
    for (LAYOUT_LIST_ITEM &it : s.items) {
        if (it.hwnd) DestroyWindow(it.hwnd);
        FreePtr(&it.dib);
    }
    s.items.clear();
    s.windows = 0;
}

// The marked files are deleted once the user agrees; the thumbnails go in any case.
void DealWithMarked(LAYOUT_LIST_STATE &s)
{
    // One question covers all the marks, and it is asked only if there is one. After a "no" the
    // marks are lost with the items. References into s.items must not be used after this call.
    bool any = false;
    for (const LAYOUT_LIST_ITEM &it : s.items) any = any || it.marked;
    if (any && ShowQuestion(s.dlg, 2002))
        for (const LAYOUT_LIST_ITEM &it : s.items)
            if (it.marked) DeleteFileW(it.path.c_str());
    FreeItems(s);
}

// Refuses names that start with "__def" and the layout the caller is using. Only file names are
// compared, without regard to case, so a file of the same name in another group is refused too.
bool CanMark(const LAYOUT_LIST_STATE &s, const LAYOUT_LIST_ITEM &it)
{
    const wchar_t *name = FileNameOf(it.path);
    if (!_wcsnicmp(name, L"__def", 5)) return false;
    if (s.current && s.current[0] && !_wcsicmp(name, FileNameOf(s.current))) return false;
    return true;
}

void SetScroll(LAYOUT_LIST_STATE &s, int pos)
{
    // While no group is shown the range is -1, and the outer max still turns that into position 0.
    pos = std::max(0, std::min(pos, s.range));
    const int dy = s.scroll - pos;
    s.scroll = pos;
    SCROLLINFO si{sizeof si, SIF_POS | SIF_RANGE | SIF_PAGE, 0, 0, 0, 0, 0};
    RECT rc;
    GetClientRect(s.catalog, &rc);
    // Windows lets the scroll box go as far as nMax - nPage + 1, and this makes that equal to the
    // range. With a range of 300 and a height of 400, nMax is 699 and the last position is 699 -
    // 400 + 1 = 300.
    si.nMax = s.range + rc.bottom - 1;
    si.nPage = UINT(rc.bottom);
    si.nPos = s.scroll;
    SetScrollInfo(s.catalog, SB_VERT, &si, TRUE);
    // Old minus new position: going down from 0 to 150 gives -150, which moves the thumbnail
    // windows up. Their places follow s.scroll only because they are moved along here.
    if (dy) ScrollWindowEx(s.catalog, 0, dy, nullptr, nullptr, nullptr, nullptr, SW_INVALIDATE | SW_SCROLLCHILDREN);
    // CatalogPaint draws its frame round the area being painted, so the whole client area is made
    // due for painting.
    InvalidateRect(s.catalog, nullptr, TRUE);
}

int ItemOfWindow(const LAYOUT_LIST_STATE &s, HWND hwnd)
{
    for (size_t i = 0; i < s.items.size(); ++i)
        if (s.items[i].hwnd == hwnd) return int(i);
    return -1;
}

// --- the catalogue window ---------------------------------------------------------------

LRESULT CatalogVScroll(HWND, UINT, WPARAM wp, LPARAM)
{
    if (!s_state) return 0;
    LAYOUT_LIST_STATE &s = *s_state;
    int pos = s.scroll;
    // A line is a tenth of a thumbnail's height and a page is one thumbnail's height, not the
    // height of the catalogue: 15 and 150 for thumbnails 150 high. SetScroll does the clamping.
    switch (LOWORD(wp)) {
    case SB_LINEUP: pos -= s.h / 10; break;
    case SB_LINEDOWN: pos += s.h / 10; break;
    case SB_PAGEUP: pos -= s.h; break;
    case SB_PAGEDOWN: pos += s.h; break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: pos = HIWORD(wp); break;
    default: return 0;
    }
    SetScroll(s, pos);
    return 0;
}

LRESULT CatalogPaint(HWND hwnd, UINT, WPARAM, LPARAM)
{
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(128, 128, 128));
    HGDIOBJ oldPen = SelectObject(dc, pen), oldBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
    Rectangle(dc, ps.rcPaint.left, ps.rcPaint.top, ps.rcPaint.right, ps.rcPaint.bottom);
    SelectObject(dc, oldPen);
    SelectObject(dc, oldBrush);
    DeleteObject(pen);
    EndPaint(hwnd, &ps);
    return 0;
}

constexpr MSG_HANDLER kCatalogTable[] = {{WM_VSCROLL, CatalogVScroll}, {WM_PAINT, CatalogPaint}, {0, nullptr}};

// --- the thumbnail windows --------------------------------------------------------------

LRESULT ThumbButtonDown(HWND hwnd, UINT, WPARAM, LPARAM)
{
    if (!s_state) return 0;
    LAYOUT_LIST_STATE &s = *s_state;
    const int k = ItemOfWindow(s, hwnd);
    if (k < 0) return 0;
    const int before = s.selected;
    s.selected = k;
    // The old index is checked against the present list before its window is repainted without the
    // red frame; an item without a window is passed over.
    if (before >= 0 && before < int(s.items.size()) && s.items[size_t(before)].hwnd)
        InvalidateRect(s.items[size_t(before)].hwnd, nullptr, FALSE);
    InvalidateRect(hwnd, nullptr, FALSE);
    SetFocus(s.catalog);
    return 0;
}

LRESULT ThumbPaint(HWND hwnd, UINT, WPARAM, LPARAM)
{
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    RECT rc;
    GetClientRect(hwnd, &rc);
    // Everything is drawn into a memory bitmap and copied once at the end. The class has no
    // background brush, so the white fill below must cover the whole window.
    HDC mem = CreateCompatibleDC(dc);
    HBITMAP bm = CreateCompatibleBitmap(dc, rc.right, rc.bottom);
    HGDIOBJ oldBm = SelectObject(mem, bm);
    FillRect(mem, &rc, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(128, 128, 128));
    HGDIOBJ oldPen = SelectObject(mem, pen), oldBrush = SelectObject(mem, GetStockObject(NULL_BRUSH));
    Rectangle(mem, 0, 0, rc.right, rc.bottom);
    SelectObject(mem, oldPen);
    SelectObject(mem, oldBrush);
    DeleteObject(pen);
    const int k = s_state ? ItemOfWindow(*s_state, hwnd) : -1;
    if (k >= 0) {
        const LAYOUT_LIST_ITEM &it = s_state->items[size_t(k)];
        if (k == s_state->selected) DrawWaku(mem, 0, 0, rc.right, rc.bottom, 1, RGB(255, 0, 0));
        // A marked item loses its picture but keeps its number, which shows the pending deletion
        // until the marks are dealt with.
        if (!it.marked && it.dib) {
            const auto *bi = static_cast<const BITMAPINFOHEADER *>(it.dib);
            const int w = bi->biWidth, h = std::abs(bi->biHeight);
            const int x = (rc.right - w) / 2, y = (rc.bottom - h) / 2;
            DrawRectShadow(mem, x, y, x + w, y + h, 8, 8);
            // The pixels follow the header and the palette of 4-byte entries: with a 40-byte
            // header and biClrUsed 0 they begin at byte 40.
            const uint8_t *bits = reinterpret_cast<const uint8_t *>(bi) + bi->biSize + bi->biClrUsed * 4;
            StretchDIBits(mem, x, y, w, h, 0, 0, w, h, bits, reinterpret_cast<const BITMAPINFO *>(bi), DIB_RGB_COLORS, SRCCOPY);
        }
        wchar_t text[32];
        // The number counts list items, not windows: if the third file has no thumbnail, the grid
        // goes from <2> to <4>.
        _snwprintf(text, 32, L" <%d>", k + 1);
        LOGFONTW lf{};
        GetDefFont(&lf, rc.bottom / 10);
        HFONT font = CreateFontIndirectW(&lf);
        HGDIOBJ oldFont = SelectObject(mem, font);
        SetBkMode(mem, TRANSPARENT);
        SetTextColor(mem, RGB(0, 0, 0));
        TextOutW(mem, 1, 1, text, int(wcslen(text)));
        SelectObject(mem, oldFont);
        DeleteObject(font);
    }
    BitBlt(dc, 0, 0, rc.right, rc.bottom, mem, 0, 0, SRCCOPY);
    SelectObject(mem, oldBm);
    DeleteObject(bm);
    DeleteDC(mem);
    EndPaint(hwnd, &ps);
    return 0;
}

LRESULT ThumbSetCursor(HWND, UINT, WPARAM, LPARAM)
{
    SetCursor(LoadCursorW(nullptr, IDC_HAND));
    return TRUE;
}

constexpr MSG_HANDLER kThumbTable[] = {
    {WM_LBUTTONDOWN, ThumbButtonDown}, {WM_PAINT, ThumbPaint}, {WM_SETCURSOR, ThumbSetCursor}, {0, nullptr}};

void RegisterClasses()
{
    static bool done = false;
    if (done) return;
    WNDCLASSEXW wc{sizeof wc};
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    wc.lpszClassName = kCatalogClass;
    RegisterTableClass(wc, kCatalogTable);
    // The same structure serves the second class; without a brush the thumbnails are not erased
    // before ThumbPaint draws over them.
    wc.hbrBackground = nullptr;
    wc.lpszClassName = kThumbClass;
    RegisterTableClass(wc, kThumbTable);
    done = true;
}

// --- the dialog ---------------------------------------------------------------------------

void LoadGroup(LAYOUT_LIST_STATE &s)
{
    wchar_t *list = nullptr;
    int count = 0;
    GetLayoutGroupFiles(&list, &count, s.groups[size_t(s.group)].c_str(), nullptr);
    if (count <= 0 || !list) {
        FreePtr(&list);
        ShowErrorMessage(s.dlg, 1611);
        EndDialog(s.dlg, 0);
        return;
    }
    s.selected = 0;
    for (int i = 0; i < count; ++i) {
        LAYOUT_LIST_ITEM it;
        // The list is one block of MAX_PATH-sized slots: item 2 begins at character 520.
        it.path = list + size_t(i) * MAX_PATH;
        if (s.newAlbumMode && !_wcsicmp(it.path.c_str(), s.savedPath)) s.selected = i;
        // All items are added before any window is made, so the references taken in the loop below
        // are not upset by the vector growing.
        s.items.push_back(std::move(it));
    }
    FreePtr(&list);
    StartProgress(nullptr, count, 0);
    const int fw = s.w * 8 / 10, fh = s.h * 8 / 10;
    for (int i = 0; i < count; ++i) {
        LAYOUT_LIST_ITEM &it = s.items[size_t(i)];
        void *thumb = LoadLayoutThumbnailDib(it.path.c_str());
        if (thumb) {
            it.dib = GetModifyedDib(thumb, fw, fh, 1, 0);
            FreePtr(&thumb);
        }
        if (it.dib) {
            auto *bi = static_cast<BITMAPINFOHEADER *>(it.dib);
            // The sharpening works on 24-bit pixels, so pictures of other depths are left as they
            // are.
            if (bi->biBitCount == 24)
                SharpenDib24(reinterpret_cast<uint8_t *>(bi) + bi->biSize, bi->biWidth, std::abs(bi->biHeight), 1, 1.6);
            // Grid places are counted apart from list indexes, so a file without a thumbnail
            // leaves no hole. With windows 200 by 150, k = 4 goes to column 1, row 1: x = 216, y =
            // 166.
            const int k = s.windows++;
            it.hwnd = CreateWindowExW(0, kThumbClass, L"", WS_CHILD, (k % 3) * (s.w + 8) + 8, (k / 3) * (s.h + 8) + 8,
                                      s.w, s.h, s.catalog, nullptr, GetModuleHandleW(nullptr), nullptr);
        }
        StepProgress(i + 1);
    }
    EndProgress();
    RECT rc;
    GetClientRect(s.catalog, &rc);
    // Rows are rounded up, with an 8-pixel gap above each and one below the last. Seven windows
    // 150 high make 3 rows, 3 * 158 + 8 = 482; in a catalogue 400 high the range is 82. If
    // everything fits, it is 0.
    s.range = std::max(0, (s.windows + 2) / 3 * (s.h + 8) + 8 - int(rc.bottom));
    s.scroll = 0;
    SetScroll(s, 0);
    for (LAYOUT_LIST_ITEM &it : s.items)
        if (it.hwnd) ShowWindow(it.hwnd, SW_SHOW);
    // In the new-album mode the row of the selected item comes to the top edge (its thumbnail
    // window's row: a file without a thumbnail takes no place), as far as the range goes.
    int row = -1;
    if (s.newAlbumMode && s.selected >= 0 && s.selected < int(s.items.size()) && s.items[size_t(s.selected)].hwnd) {
        int k = 0;
        for (int i = 0; i < s.selected; ++i) k += s.items[size_t(i)].hwnd != nullptr;
        row = k / 3;
    }
    if (row >= 0) {
        const int pos = std::min(s.range, row * (s.h + 8));
        // Set before the SetScroll call below, which then finds no difference and only updates the
        // scroll bar; the loop here has already moved the windows, and they must not move twice.
        s.scroll = pos;
        for (LAYOUT_LIST_ITEM &it : s.items) {
            if (!it.hwnd) continue;
            RECT r;
            GetWindowRect(it.hwnd, &r);
            MapWindowPoints(nullptr, s.catalog, reinterpret_cast<POINT *>(&r), 2);
            // The additional 8 takes off the gap above the row. For row 2 with a height of 150 and
            // enough range, pos is 316 and the top goes from 324 to 0.
            SetWindowPos(it.hwnd, nullptr, r.left, r.top - pos - 8, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        }
        SetScroll(s, pos);
    }
}

LRESULT DlgInit(HWND dlg, UINT, WPARAM, LPARAM lp)
{
    LAYOUT_LIST_STATE &s = *reinterpret_cast<LAYOUT_LIST_STATE *>(lp);
    s_state = &s;
    s.dlg = dlg;
    EnableWindow(GetDlgItem(dlg, kDeleteId), FALSE);
    CollectGroups(s);
    for (const std::wstring &name : s.names) SendDlgItemMessageW(dlg, kGroupId, CB_ADDSTRING, 0, LPARAM(name.c_str()));
    GetCreatAbmLayoutFile(&s.savedType, s.savedPath);
    int savedGroup = 0;
    if (s.savedType == 1) savedGroup = GroupOfName(s, 1066);
    else if (s.savedType == 2) savedGroup = GroupOfName(s, 1067);
    // Copied into the state, so clearing the global flag later does not change an open dialog.
    // Outside this mode the saved group is ignored and the first one is shown.
    s.newAlbumMode = s_newAlbumMode || IsCreatingNewAlbum();
    s.group = s.newAlbumMode ? savedGroup : 0;
    SendDlgItemMessageW(dlg, kGroupId, CB_SETCURSEL, WPARAM(s.group), 0);
    EnableWindow(GetDlgItem(dlg, kDeleteId), s.group != 0);
    // The control from the dialog template only marks the place: its rectangle is converted to
    // dialog coordinates for the catalogue window and the control itself is hidden.
    HWND place = GetDlgItem(dlg, kCatalogId);
    RECT rc;
    GetWindowRect(place, &rc);
    MapWindowPoints(nullptr, dlg, reinterpret_cast<POINT *>(&rc), 2);
    ShowWindow(place, SW_HIDE);
    RegisterClasses();
    s.catalog = CreateWindowExW(0, kCatalogClass, L"", WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL, rc.left, rc.top,
                                rc.right - rc.left, rc.bottom - rc.top, dlg, nullptr, GetModuleHandleW(nullptr), nullptr);
    RECT client;
    GetClientRect(s.catalog, &client);
    // Three columns share the width left after 48 pixels for the gaps, in a 4:3 shape: a client
    // width of 648 gives 200 by 150.
    s.w = (client.right - 48) / 3;
    s.h = s.w * 480 / 640;
    SetFocus(s.catalog);
    // Posted, so that loading starts only after the initialisation has returned; by then the
    // catalogue and the thumbnail size it needs are set.
    PostMessageW(dlg, WM_LOAD_GROUP, kLoadMarker, 0);
    RECT wr, ow;
    GetWindowRect(dlg, &wr);
    if (s.owner && GetWindowRect(s.owner, &ow))
        SetWindowPos(dlg, nullptr, (ow.left + ow.right - (wr.right - wr.left)) / 2,
                     (ow.top + ow.bottom - (wr.bottom - wr.top)) / 2, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    BeginModal();
    // FALSE keeps the focus set on the catalogue above; with TRUE the dialog manager would give it
    // to a control.
    return FALSE;
}

LRESULT DlgLoadGroup(HWND, UINT, WPARAM wp, LPARAM)
{
    if (wp != kLoadMarker || !s_state) return FALSE;
    LAYOUT_LIST_STATE &s = *s_state;
    FreeItems(s);
    // If LoadGroup finds no files it ends the dialog, and the range stays -1.
    s.range = -1;  // until the group is shown
    LoadGroup(s);
    return TRUE;
}

LRESULT DlgCommand(HWND dlg, UINT, WPARAM wp, LPARAM)
{
    LAYOUT_LIST_STATE &s = *s_state;
    switch (LOWORD(wp)) {
    case kChooseId: {
        if (s.selected < 0 || s.selected >= int(s.items.size())) return TRUE;
        LAYOUT_LIST_ITEM &it = s.items[size_t(s.selected)];
        if (it.marked || !it.dib) return TRUE;
        // Copied before DealWithMarked, which frees the items and their paths. The chosen file is
        // not among those deleted, since a marked item was turned away above.
        lstrcpynW(s.chosen, it.path.c_str(), MAX_PATH);
        if (s.newAlbumMode) {
            int type = 0;
            wchar_t other[260] = L"", user[260] = L"";
            LoadStringW(GetModuleHandleW(nullptr), 1066, other, 260);
            LoadStringW(GetModuleHandleW(nullptr), 1067, user, 260);
            // The saved type is found from the displayed name: 1 for the layout folder itself, 2
            // for the user's layouts, 0 for the rest and for whatever group stands first.
            if (s.group != 0 && s.names[size_t(s.group)] == other) type = 1;
            else if (s.group != 0 && s.names[size_t(s.group)] == user) type = 2;
            SetCreatAbmLayoutFile(type, s.chosen);
        }
        DealWithMarked(s);
        EndDialog(dlg, IDOK);
        return TRUE;
    }
    case kDeleteId:
        // Group 0 allows no removal, as the button's enabled state also shows. The file itself
        // stays until DealWithMarked.
        if (s.group != 0 && s.selected >= 0 && s.selected < int(s.items.size())) {
            LAYOUT_LIST_ITEM &it = s.items[size_t(s.selected)];
            if (CanMark(s, it)) {
                it.marked = true;
                if (it.hwnd) InvalidateRect(it.hwnd, nullptr, FALSE);
            }
        }
        return TRUE;
    case kCloseId:
    case IDCANCEL:
        DealWithMarked(s);
        EndDialog(dlg, 0);
        return TRUE;
    case kGroupId:
        if (HIWORD(wp) == CBN_SELCHANGE) {
            const int k = int(SendDlgItemMessageW(dlg, kGroupId, CB_GETCURSEL, 0, 0));
            if (k < 0 || k >= int(s.groups.size())) return TRUE;
            s.group = k;
            EnableWindow(GetDlgItem(dlg, kDeleteId), s.group != 0);
            // Must come before the reload: DlgLoadGroup frees the items without asking, and the
            // marks would be lost.
            DealWithMarked(s);
            PostMessageW(dlg, WM_LOAD_GROUP, kLoadMarker, 0);
            SetFocus(s.catalog);
        }
        return TRUE;
    }
    return FALSE;
}

LRESULT DlgWheel(HWND, UINT, WPARAM wp, LPARAM)
{
    LAYOUT_LIST_STATE &s = *s_state;
    if (s.inWheel) return TRUE;
    s.inWheel = true;
    // Travel adds up until it makes a notch of 120, and the rest is kept: 300 scrolls up two pages
    // and leaves 60 for the next message. `inWheel` ignores a wheel message that arrives while one
    // is being worked off.
    s.wheel += GET_WHEEL_DELTA_WPARAM(wp);
    for (; s.wheel >= 120; s.wheel -= 120) SendMessageW(s.catalog, WM_VSCROLL, SB_PAGEUP, 0);
    for (; s.wheel <= -120; s.wheel += 120) SendMessageW(s.catalog, WM_VSCROLL, SB_PAGEDOWN, 0);
    s.inWheel = false;
    return TRUE;
}

LRESULT DlgClose(HWND dlg, UINT, WPARAM, LPARAM)
{
    if (s_state) DealWithMarked(*s_state);
    EndDialog(dlg, 0);
    return TRUE;
}

LRESULT DlgDestroy(HWND, UINT, WPARAM, LPARAM)
{
    if (!s_state) return 0;
    // The dialog gets WM_DESTROY before its child windows are destroyed, so the thumbnail handles
    // are still good here.
    FreeItems(*s_state);  // the marked ones were dealt with when the dialog was closed or a layout chosen
    EndModal(s_state->owner);
    return 0;
}

constexpr MSG_HANDLER kDlgTable[] = {
    {WM_INITDIALOG, DlgInit}, {WM_LOAD_GROUP, DlgLoadGroup}, {WM_COMMAND, DlgCommand}, {WM_MOUSEWHEEL, DlgWheel},
    {WM_CLOSE, DlgClose},     {WM_DESTROY, DlgDestroy},      {0, nullptr},
};

INT_PTR CALLBACK LayoutListDlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp)
{
    // Messages sent before WM_INITDIALOG find no state yet; handlers such as DlgCommand use
    // s_state unchecked and rely on this test.
    if (!s_state && msg != WM_INITDIALOG) return FALSE;
    LRESULT r = 0;
    return WalkMsgTable(kDlgTable, dlg, msg, wp, lp, &r) ? INT_PTR(r) : FALSE;
}

} // namespace

// Has to be called before each SelectLayoutFile that wants the mode, since that call clears it on
// every way out.
void SetLayoutListNewAlbumMode(int bOn) { s_newAlbumMode = bOn; }

int SelectLayoutFile(ABM_WND *abm_w, wchar_t *path)
{
    LAYOUT_LIST_STATE state;
    state.current = path;
    state.owner = abm_w && abm_w->hWnd ? abm_w->hWnd : g.hwndMain;
    // DlgInit replaces s_state, so the earlier value is put back once the dialog is gone: null, or
    // the state of a dialog this one was opened over.
    LAYOUT_LIST_STATE *outer = s_state;
    // The defaults mode asked for serves this call only.
    struct EndMode {
        ~EndMode() { s_newAlbumMode = 0; }
    } endMode;
    const INT_PTR r = DialogBoxParamW(GetModuleHandleW(nullptr), L"LAYOUTLISTDLG", state.owner, LayoutListDlgProc,
                                      LPARAM(&state));
    s_state = outer;
    for (LAYOUT_LIST_ITEM &it : state.items) FreePtr(&it.dib);
    // A cancel also returns 1 and leaves `path` as it was; 0 means that the chosen file is no
    // longer there. A null `path` is accepted, and the choice is then not handed back.
    if (r != IDOK || !state.chosen[0]) return 1;
    if (GetFileAttributesW(state.chosen) == INVALID_FILE_ATTRIBUTES) return 0;
    if (path) lstrcpynW(path, state.chosen, MAX_PATH);
    return 1;
}

HWND GetLayoutListDialog() { return s_state ? s_state->dlg : nullptr; }
// 0 means a group is shown and fits without scrolling; -1 means there is no dialog or no group
// shown yet.
int GetLayoutListScrollRange() { return s_state ? s_state->range : -1; }
