// The tree pane: the open bookshelf as one node, its BOXes and albums below it, each item
// carrying a TV_NODE; selecting an item shows what it holds.
#include "main/shelfwindow/tree_frame.h"
#include "main/albumwindow/album_strays.h"
#include "main/viewer/image_windows.h"
#include "main/shelfwindow/tree_geometry.h"
#include "main/shelfwindow/tree_drag.h"
#include "main/shelfwindow/tree_selection.h"
#include "main/shelfwindow/shelf_layout.h"
#include "main/shelfwindow/shelf_window.h"
#include "main/startup/globals.h"
#include "main/startup/profile_writers.h"
#include "main/storage/abm_wnd.h"
#include "main/storage/album_profile_ops.h"
#include "main/storage/bks_commands.h"
#include "main/storage/box_profile.h"
#include "main/storage/bookshelf_profile.h"
#include "main/storage/bookshelf_folders.h"
#include "main/storage/box_profile_ranges.h"
#include "main/shelfwindow/box_commands.h"
#include "main/startup/message_boxes.h"
#include "main/startup/shared_commands.h"
#include "main/albumcommands/abm_dispatch.h"
#include "main/shelfwindow/shelf_bks_services.h"
#include "main/shelfwindow/shelf_commands.h"
#include "main/shelfwindow/shelf_guards.h"
#include "main/startup/cloud_sync_guard.h"
#include "main/storage/netprof_album_marks.h"
#include "main/storage/bks_password.h"
#include "platform/Corvell/corvell.h"
#include <cwchar>

namespace {

// Runs the tree control that shows the bookshelf, where each item's lParam points to a heap
// TV_NODE the item owns. CreateTvTreeCtrl makes the window and puts in an unfilled bookshelf node;
// its first expansion goes through TvExpandItem, which may ask for a password and then adds the
// BOXes and albums. The control's notices reach TvFrameMsgNotify, while messages for the tree
// window pass TreeProc before the control's own procedure. TvRefreshTree rebuilds the children
// after a change and brings BOX states and selection back. Records are freed together with their
// items, so TvFreeTreeRecords has to run while the window still exists.
HTREEITEM s_bksItem;
// The control's own window procedure, kept when TreeProc replaces it; TreeProc hands on to it
// whatever it has not fully handled.
WNDPROC s_treeProc;

// Wheel movement not yet turned into lines. It survives between messages, and after TreeWheel it
// lies between -119 and 119.
int s_wheelTotal;
// Set while TreeWheel scrolls, so that a wheel message arriving inside its SendMessageW calls is
// dropped instead of changing the total under the running loops.
bool s_inWheel;
bool s_passwordRefused;  // the last expansion of the bookshelf node was refused its password

// Whole notches of the running wheel total scroll the tree by one line each.
void TreeWheel(HWND hwnd, WPARAM wp)
{
    if (s_inWheel) return;
    s_inWheel = true;
    // The cast keeps the sign: a high word of 0xFF88 counts as -120. Fine-grained wheels add up
    // over several messages: three turns of 50 make 150, which scrolls one line up and leaves 30
    // for the next.
    s_wheelTotal += short(HIWORD(wp));
    while (s_wheelTotal >= WHEEL_DELTA) {
        s_wheelTotal -= WHEEL_DELTA;
        SendMessageW(hwnd, WM_VSCROLL, SB_LINEUP, 0);
    }
    while (s_wheelTotal <= -WHEEL_DELTA) {
        s_wheelTotal += WHEEL_DELTA;
        SendMessageW(hwnd, WM_VSCROLL, SB_LINEDOWN, 0);
    }
    s_inWheel = false;
}

// A right press on the selected node makes it the commands' node; elsewhere it selects.
void TreeRightButton(HWND hwnd, LPARAM lp)
{
    TVHITTESTINFO ht = {};
    ht.pt = POINT{short(LOWORD(lp)), short(HIWORD(lp))};
    HTREEITEM item = TreeView_HitTest(hwnd, &ht);
    TV_NODE *n = nullptr;
    // A press beside the items, or on one without a record, changes neither the selection nor the
    // commands' node.
    if (!item || !TvGetItemInfo(item, &n)) return;
    // The record has to match the shown state and the item has to be the control's selection; a
    // BOX and the bookshelf both have nAbm -1, so the numbers alone could not tell them apart.
    if (n->nBks == g_tvFrame.nBks && n->nAbm == g_tvFrame.nSelAbm && item == TreeView_GetSelection(hwnd))
        g_tvFrame.hCmdItem = item;
    else
        TreeView_SelectItem(hwnd, item);
}

// The tree's own keys: Tab goes to the thumbnails, Esc asks to end the program, F1 the manual.
void TreeKey(HWND hwnd, WPARAM key)
{
    HTREEITEM item = TreeView_GetSelection(hwnd);
    TV_NODE *n = nullptr;
    // With nothing selected no key is handled here, Esc and F1 included; the control still gets
    // the key from TreeProc.
    if (!TvGetItemInfo(item, &n)) return;
    ABM_WND *shown = g_tvFrame.nSelAbm >= 0 ? ShelfAlbum(g_tvFrame.nSelAbm) : nullptr;
    if (key == VK_TAB) {
        const int f = g_tvFrame.nFocus;
        // The focused thumbnail can take the focus only when the album's frames are loaded, the
        // index lies within nNum and the cell has a window. Otherwise Tab leaves the focus where
        // it is.
        if (shown && shown->lpFrame && f >= 0 && f < shown->nNum && shown->lpFrame[f].hCell) {
            SetFocus(shown->lpFrame[f].hCell);
            InvalidateRect(shown->lpFrame[f].hCell, nullptr, FALSE);
            InvalidateRect(hwnd, nullptr, FALSE);
        }
    } else if (key == VK_ESCAPE) {
        // The close is posted, not sent: TreeProc still passes this key to the control afterwards,
        // and the window must not be destroyed before that call returns.
        if (ShowQuestion(hwnd, 2039) && g_tvFrame.hwndFrame) PostMessageW(g_tvFrame.hwndFrame, WM_CLOSE, 0, 0);
    } else if (key == VK_F1) {
        HelpCmdProc(hwnd, 20319, GetTvItemKind(item) == TVK_ALBUM ? ShelfAlbum(n->nAbm) : nullptr);
    }
}

// Commands sent to the tree act on the node they were chosen for: the bookshelf's or the album's.
void TreeCommand(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
{
    TV_NODE *n = nullptr;
    // The node comes from hCmdItem, not from the current selection. A null item gives TVK_NO_NODE,
    // so a command without a node does nothing, and neither does one for a BOX.
    const int kind = GetTvItemKind(g_tvFrame.hCmdItem);
    if (kind == TVK_BOOKSHELF) BksMsgCommand(hwnd, msg, wp, lp);
    else if (kind == TVK_ALBUM && TvGetItemInfo(g_tvFrame.hCmdItem, &n)) {
        ABM_WND *a = ShelfAlbum(n->nAbm);
        if (a && a->hWnd) AbmMsgCommand(a->hWnd, msg, wp, lp);
    }
}

// Returning 0 keeps a message from the control, while a break lets the control handle it as well.
// The wheel has to end here, or the control would scroll a second time on its own; keys and right
// presses go on to it.
LRESULT CALLBACK TreeProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
{
    switch (msg) {
    case WM_SETFOCUS: TvRedrawThumbs(); break;
    case WM_TIMER:
        if (TvTreeMsgTimer(hwnd, wp)) return 0;
        break;
    case WM_LBUTTONDOWN:
        if (TvTreeMsgLbuttondown(hwnd, wp, lp)) return 0;
        break;
    case WM_RBUTTONDOWN: TreeRightButton(hwnd, lp); break;
    case WM_MOUSEWHEEL: TreeWheel(hwnd, wp); return 0;
    case WM_COMMAND: TreeCommand(hwnd, msg, wp, lp); break;
    case WM_KEYDOWN: TreeKey(hwnd, wp); break;
    default: break;
    }
    return CallWindowProcW(s_treeProc, hwnd, msg, wp, lp);
}

// Writes the text into the record first and then gives the control that same buffer, so record and
// label stay alike. Text beyond 511 characters is cut.
void SetLabel(HTREEITEM item, TV_NODE *n, const wchar_t *text)
{
    lstrcpynW(n->szName, text, 512);
    TVITEMW it = {};
    it.mask = TVIF_TEXT;
    it.hItem = item;
    it.pszText = n->szName;
    it.cchTextMax = 127;
    SendMessageW(g_tvFrame.hwndTree, TVM_SETITEMW, 0, LPARAM(&it));
}

void RefuseName(HWND owner)
{
    wchar_t text[512];
    _snwprintf(text, 511, LoadMyString(g.hInst, 1450), L"\\/:,;*?\"<>|");
    // _snwprintf writes no terminator when the text fills the given count, so the last element is
    // set by hand.
    text[511] = 0;
    ShowErrorMessage3(owner, text, L"", 0);
}

// Positions in the list built by CreateTvImageList. They depend on the order in which it adds the
// icons, so a change in one place needs the same change in the other.
constexpr int IMAGE_BOOKSHELF = 1, IMAGE_ALBUM = 2, IMAGE_BOX = 16;
HIMAGELIST s_images;

// The tree's icons: 17 of the small-icon size, the bookshelf, the album and the BOX among them.
HIMAGELIST CreateTvImageList()
{
    const int cx = GetSystemMetrics(SM_CXSMICON), cy = GetSystemMetrics(SM_CYSMICON);
    HIMAGELIST list = ImageList_Create(cx, cy, ILC_COLOR8 | ILC_MASK, 17, 0);
    if (!list) return nullptr;
    // The loop index becomes the image index: 0 and 1 take ALBUMA, 2 takes ALBUMB, 3 to 15 take
    // TV3ICO to TV15ICO and 16 takes ALBUMBOX.
    for (int i = 0; i < 17; ++i) {
        wchar_t name[16];
        if (i < 3) wcscpy(name, i < 2 ? L"ALBUMA" : L"ALBUMB");
        else if (i < 16) _snwprintf(name, 16, L"TV%dICO", i);
        else wcscpy(name, L"ALBUMBOX");
        HICON icon = HICON(LoadImageW(g.hInst, name, IMAGE_ICON, cx, cy, 0));
        ImageList_AddIcon(list, icon);
        // The image list holds its own copy of the picture, so the loaded icon is released at
        // once.
        if (icon) DestroyIcon(icon);
    }
    return list;
}

// The BOX is tested first: its node also has nAbm -1 and would otherwise get the bookshelf's icon.
int ImageOf(const TV_NODE &node)
{
    if (node.nBox > 0) return IMAGE_BOX;
    return node.nAbm >= 0 ? IMAGE_ALBUM : IMAGE_BOOKSHELF;
}

// Copies the given node into a heap record and hangs it on the new item, which owns it from then
// on. Siblings keep the order of insertion because of TVI_LAST, and a null parent puts the item at
// the top level. Returns null when either the record or the item cannot be made.
HTREEITEM InsertNode(HTREEITEM parent, int children, int image, int selectedImage, const TV_NODE &node)
{
    auto *rec = static_cast<TV_NODE *>(AllocPtr(sizeof(TV_NODE)));
    if (!rec) return nullptr;
    *rec = node;
    TVINSERTSTRUCTW is = {};
    is.hParent = parent ? parent : TVI_ROOT;
    is.hInsertAfter = TVI_LAST;
    is.item.mask = TVIF_TEXT | TVIF_PARAM | TVIF_CHILDREN | TVIF_IMAGE | TVIF_SELECTEDIMAGE;
    is.item.iImage = image;
    is.item.iSelectedImage = selectedImage;
    is.item.pszText = rec->szName;
    // A count of 1 makes the control draw the expand button even before any child exists, which is
    // what lets an unfilled bookshelf be opened.
    is.item.cChildren = children;
    is.item.lParam = LPARAM(rec);
    HTREEITEM item = reinterpret_cast<HTREEITEM>(SendMessageW(g_tvFrame.hwndTree, TVM_INSERTITEMW, 0, LPARAM(&is)));
    // No item took over the record, so it is freed here.
    if (!item) FreePtr(&rec);
    return item;
}

HTREEITEM Insert(HTREEITEM parent, int children, const TV_NODE &node)
{
    return InsertNode(parent, children, ImageOf(node), ImageOf(node), node);
}

// Makes a record that counts as filled, as albums and BOXes have nothing to load later. The
// callers that make a bookshelf node set bFilled back to 0.
TV_NODE Node(int nBks, int nAbm, int nBox, const wchar_t *name)
{
    TV_NODE n = {};
    n.nBks = nBks;
    n.nAbm = nAbm;
    n.nBox = nBox;
    n.bFilled = 1;
    lstrcpynW(n.szName, name, 512);
    return n;
}

// The node of the open bookshelf, filled by its first expansion.
void InsertBksItem()
{
    TV_NODE n = Node(g.bks.nActive, -1, 0, g.bks.szName[0] ? g.bks.szName : LoadMyString(g.hInst, 2480));
    // With bFilled at 0, TvExpandItem loads the albums at the first expansion.
    n.bFilled = 0;
    s_bksItem = Insert(nullptr, 1, n);
    if (!s_bksItem) return;
    // Cleared before the expansion, so that the flag read below speaks of this attempt and not of
    // an earlier one.
    s_passwordRefused = false;
    TreeView_Expand(g_tvFrame.hwndTree, s_bksItem, TVE_EXPAND);
    // A tree control that gives no expanding notice for a programmatic expansion still gets its albums.
    TV_NODE *rec = nullptr;
    // The node is filled directly only if the expansion did not do it and no password was refused;
    // without the second test, a user who had just cancelled would be asked again by this call.
    if (TvGetItemInfo(s_bksItem, &rec) && !rec->bFilled && !s_passwordRefused) TvExpandItem(s_bksItem);
    // The first call may have run before there were children to show, so the node is opened again
    // now; a node already open stays as it is.
    TreeView_Expand(g_tvFrame.hwndTree, s_bksItem, TVE_EXPAND);
}

// Frees the records and deletes the items below the given one, deepest first, and leaves the item
// itself alone. The control knows nothing of what lParam points to, so deleting an item without
// this would leak its record.
void FreeRecords(HTREEITEM item)
{
    for (HTREEITEM c = TreeView_GetChild(g_tvFrame.hwndTree, item); c;) {
        // The sibling is fetched before the deletion, since a deleted item can no longer be asked
        // for its neighbour.
        HTREEITEM next = TreeView_GetNextSibling(g_tvFrame.hwndTree, c);
        FreeRecords(c);
        TV_NODE *n = nullptr;
        // The record can only be reached through its item, so it goes before the item does.
        if (TvGetItemInfo(c, &n)) FreePtr(&n);
        TreeView_DeleteItem(g_tvFrame.hwndTree, c);
        c = next;
    }
}

} // namespace

// Gives the caller the item's own record, not a copy: writes through it change the node, and it is
// valid only until the item is freed. Each call also brings bExpanded up to date from the control.
// On failure *pp is null.
BOOL TvGetItemInfo(HTREEITEM item, TV_NODE **pp)
{
    *pp = nullptr;
    if (!item || !g_tvFrame.hwndTree) return FALSE;
    TVITEMW it = {};
    it.mask = TVIF_HANDLE | TVIF_STATE | TVIF_PARAM;
    it.hItem = item;
    it.stateMask = 0xFF;
    if (!SendMessageW(g_tvFrame.hwndTree, TVM_GETITEMW, 0, LPARAM(&it)) || !it.lParam) return FALSE;
    *pp = reinterpret_cast<TV_NODE *>(it.lParam);
    (*pp)->bExpanded = (it.state & TVIS_EXPANDED) ? 1 : 0;
    return TRUE;
}

// Derives the kind from the three numbers of the record. With nBks 0, nAbm 5 and nBox 0 it is an
// album, with 0, -1 and 3 a BOX, and with 0, -1 and 0 the bookshelf. The BOX test has to come
// before the nAbm test, because a BOX node also has nAbm -1.
int GetTvItemKind(HTREEITEM item)
{
    TV_NODE *n = nullptr;
    if (!TvGetItemInfo(item, &n)) return TVK_NO_NODE;
    if (n->nBks == -1 && n->nAbm == -1) return TVK_NONE;
    if (n->nBks < 0) return TVK_NO_NODE;
    if (n->nBox > 0) return TVK_BOX;
    return n->nAbm == -1 ? TVK_BOOKSHELF : TVK_ALBUM;
}

// Searches depth first, below the given item or, with null, from the top level, folded nodes
// included. A parent is compared before its children, so a search from the top with nAbm -1 meets
// the bookshelf before its BOXes, which carry the same two numbers.
HTREEITEM TvFindItem(HTREEITEM start, int nBks, int nAbm)
{
    HTREEITEM c = start ? TreeView_GetChild(g_tvFrame.hwndTree, start) : TreeView_GetRoot(g_tvFrame.hwndTree);
    for (; c; c = TreeView_GetNextSibling(g_tvFrame.hwndTree, c)) {
        TV_NODE *n = nullptr;
        if (TvGetItemInfo(c, &n) && n->nBks == nBks && n->nAbm == nAbm) return c;
        if (HTREEITEM f = TvFindItem(c, nBks, nAbm)) return f;
    }
    return nullptr;
}

void TvDeleteChildItems(HTREEITEM item) { FreeRecords(item); }

HTREEITEM TvInsertTreeItem(HTREEITEM parent, int children, int image, int selectedImage, const TV_NODE &node)
{
    return InsertNode(parent, children, image, selectedImage, node);
}

// Reads the name from that bookshelf's own profile, so it need not be the open one to get a label;
// string 2480 stands in for an empty name. The node goes in unfilled and is selected directly.
void TvAddBookshelfItem(int nBks)
{
    if (!g_tvFrame.hwndTree) return;
    wchar_t mng[MAX_PATH], prof[MAX_PATH], name[BKS_NAME_CHARS] = L"";
    GetBksDataMngDir(nBks, mng);
    GetBksProfPath(mng, prof);
    GetPrivateProfileStringW(BKSPROF_COMMON, BKSPROF_BKSNAME, L"", name, BKS_NAME_CHARS, prof);
    TV_NODE n = Node(nBks, -1, 0, name[0] ? name : LoadMyString(g.hInst, 2480));
    n.bFilled = 0;
    if (HTREEITEM item = TvInsertTreeItem(nullptr, 1, IMAGE_BOOKSHELF, IMAGE_BOOKSHELF, n)) TvChangeSelection(item);
}

// Adds the albums after whatever children the node already has, so callers empty it first with
// TvDeleteChildItems. With album 0 outside and albums 1 and 2 in BOX 1, the bookshelf gets two
// children, album 0 and the BOX, and the BOX holds the other two.
void TvInsertAlbumItems(HTREEITEM bks)
{
    TV_NODE *rec = nullptr;
    if (GetTvItemKind(bks) != TVK_BOOKSHELF || !TvGetItemInfo(bks, &rec)) return;
    const int nBks = rec->nBks;
    // The albums are those of the node's bookshelf: it is opened first.
    if (nBks != g.bks.nActive && !TvChangeCurBks(nBks)) return;
    wchar_t path[MAX_PATH];
    GetBoxProfPath(path, MAX_PATH);
    HTREEITEM box = nullptr;
    for (int i = 0; i < g.nAbm; ++i) {
        ABM_WND *a = ShelfAlbum(i);
        BOX_POS pos = {};
        HTREEITEM parent = bks;
        if (FindBoxOfAlbum(path, i, &pos) && pos.nBox > 0) {
            // The first album of a BOX starts its node and the following ones go below it. Testing
            // for a missing node also covers a run of BOX albums that does not begin with a first
            // one.
            if (pos.bFirst || !box) {
                wchar_t name[BOX_NAME_CHARS] = L"";
                GetBoxName(path, pos.nBox, name);
                box = Insert(bks, 1, Node(nBks, -1, pos.nBox, name));
            }
            parent = box;
        }
        Insert(parent, 0, Node(nBks, i, 0, a->szName[0] ? a->szName : GetDefAbmName()));
    }
}

// Selects the item whatever its kind, then fills it if it is a bookshelf not yet filled. A refused
// password leaves bFilled at 0, so a later expansion can ask again.
void TvExpandItem(HTREEITEM item)
{
    TreeView_SelectItem(g_tvFrame.hwndTree, item);
    TV_NODE *n = nullptr;
    if (!TvGetItemInfo(item, &n) || n->bFilled || GetTvItemKind(item) != TVK_BOOKSHELF) return;
    s_passwordRefused = false;
    wchar_t password[BKS_PASSWORD_BUFFER] = {};
    if (GetBksPassword(n->nBks, password)) {
        QUERY_PASSWORD_PARAM q = {n->nBks, password};
        const INT_PTR r = DialogBoxParamW(g.hInst, L"QUERYPASSWORDDIALOG", g_tvFrame.hwndFrame, QueryPasswordDlgProc,
                                          LPARAM(&q));
        // The buffer is wiped before the answer is looked at, so both the accepted and the refused
        // path leave no password on the stack.
        SecureZeroMemory(password, sizeof password);
        if (r != IDOK) {
            s_passwordRefused = true;
            return;
        }
    }
    TvDeleteChildItems(item);
    TvInsertAlbumItems(item);
    // The record is fetched anew after the insertion, and the node counts as filled only from here
    // on.
    if (TvGetItemInfo(item, &n)) n->bFilled = 1;
}

// Walks the items in the order they are displayed, starting below the root, and stops at the first
// match. The meaning of nNumber follows the kind: an album index or a BOX number. Without a match
// the selection stays.
void TvSelectAlbumItem(int nNumber, int kind)
{
    HWND tree = g_tvFrame.hwndTree;
    for (HTREEITEM c = TreeView_GetChild(tree, TreeView_GetRoot(tree)); c; c = TreeView_GetNextVisible(tree, c)) {
        TV_NODE *n = nullptr;
        if (GetTvItemKind(c) != kind || !TvGetItemInfo(c, &n)) continue;
        if ((kind == TVK_ALBUM && n->nAbm == nNumber) || (kind == TVK_BOX && n->nBox == nNumber)) {
            TreeView_SelectItem(tree, c);
            return;
        }
    }
}

void TvExpandBoxItems()
{
    HTREEITEM root = TreeView_GetRoot(g_tvFrame.hwndTree);
    for (HTREEITEM c = TreeView_GetChild(g_tvFrame.hwndTree, root); c; c = TreeView_GetNextSibling(g_tvFrame.hwndTree, c))
        if (GetTvItemKind(c) == TVK_BOX) TreeView_Expand(g_tvFrame.hwndTree, c, TVE_EXPAND);
}

// Builds the tree in the left quarter of the frame's client area: 1000 pixels of width give 250.
// The window must exist before the procedure is replaced, and the images must be attached before
// the first node goes in. Returns FALSE when the window, the image list or the bookshelf node
// cannot be made.
BOOL CreateTvTreeCtrl()
{
    SetProfileInt(L"common", L"activebks", g.bks.nActive, g.szProfile);
    INITCOMMONCONTROLSEX icc = {sizeof icc, ICC_TREEVIEW_CLASSES};
    InitCommonControlsEx(&icc);
    RECT rc;
    GetClientRect(g_tvFrame.hwndFrame, &rc);
    g_tvFrame.hwndTree = CreateWindowExW(WS_EX_CLIENTEDGE, WC_TREEVIEWW, L"",
                                         WS_CHILD | WS_VISIBLE | TVS_HASBUTTONS | TVS_HASLINES | TVS_EDITLABELS,
                                         0,
                                         0, rc.right / 4, rc.bottom - TV_PANE_BOTTOM_GAP, g_tvFrame.hwndFrame, nullptr,
                                         g.hInst, nullptr);
    if (!g_tvFrame.hwndTree) return FALSE;
    SendMessageW(g_tvFrame.hwndTree, WM_SETFONT, WPARAM(GetStockObject(DEFAULT_GUI_FONT)), FALSE);
    s_treeProc = WNDPROC(SetWindowLongPtrW(g_tvFrame.hwndTree, GWLP_WNDPROC, LONG_PTR(TreeProc)));
    // A tree control does not destroy its image list, so the list made once serves later trees
    // too.
    if (!s_images) s_images = CreateTvImageList();
    if (!s_images) return FALSE;
    TreeView_SetImageList(g_tvFrame.hwndTree, s_images, TVSIL_NORMAL);
    InsertBksItem();
    return s_bksItem != nullptr;
}

void TvRefreshTree()
{
    if (!g_tvFrame.hwndTree || !s_bksItem) return;
    // The album selected before comes back selected (where a command moved it, there); with the
    // bookshelf or a BOX selected, the bookshelf is selected again: no album the tree does not
    // show is taken, nor marked in use.
    int keep = g_tvFrame.nSelAbm >= 0 ? g.bks.nFocusAbm : -1;
    TvReleaseShownAlbum();
    TV_NODE *bks = nullptr;
    // A bookshelf node still waiting for its password stays empty.
    if (!TvGetItemInfo(s_bksItem, &bks) || !bks->bFilled) return;
    TvDeleteChildItems(s_bksItem);
    TvInsertAlbumItems(s_bksItem);
    TreeView_Expand(g_tvFrame.hwndTree, s_bksItem, TVE_EXPAND);
    // The BOX nodes open as the user left them on the shelf: a BOX folded stays folded.
    TvRestoreBoxStates();
    // After a deletion the remembered index may lie past the last album; then, or when no node
    // matches, the bookshelf is selected.
    HTREEITEM item = keep >= 0 && keep < g.nAbm ? TvFindItem(nullptr, g.bks.nActive, keep) : nullptr;
    TreeView_SelectItem(g_tvFrame.hwndTree, item ? item : s_bksItem);
    // The control sends no notice when the item was selected already, so the shown contents are
    // brought up to date by a direct call.
    TvChangeSelection(TreeView_GetSelection(g_tvFrame.hwndTree));
}

void TvRestoreBoxStates()
{
    HWND tree = g_tvFrame.hwndTree;
    HTREEITEM root = TreeView_GetRoot(tree);
    for (HTREEITEM c = TreeView_GetChild(tree, root); c; c = TreeView_GetNextSibling(tree, c)) {
        TV_NODE *n = nullptr;
        if (GetTvItemKind(c) == TVK_BOX && TvGetItemInfo(c, &n))
            TreeView_Expand(tree, c, IsBoxOpen(n->nBox) ? TVE_EXPAND : TVE_COLLAPSE);
    }
}

// A null text, which the control sends when editing is cancelled, changes nothing. Otherwise the
// label is rewritten from the stored name, so a refused entry falls back to the old one. An empty
// text passes without the check for valid names.
void TvRenameItem(HTREEITEM item, const wchar_t *text)
{
    TV_NODE *n = nullptr;
    if (!text || !TvGetItemInfo(item, &n)) return;
    int kind = GetTvItemKind(item);
    if (kind == TVK_ALBUM) {
        ABM_WND *a = ShelfAlbum(n->nAbm);
        if (!a) return;
        if (text[0] && !IsValidFileName(text)) {
            // An album with another nAbmKind than 0 keeps its name without a message.
            RefuseName(g_tvFrame.hwndTree);
        } else if (a->nAbmKind == 0) {
            lstrcpynW(a->szName, text, int(_countof(a->szName)));
            SaveToAlbumProfile(g_tvFrame.hwndFrame, a);
        }
        SetLabel(item, n, a->szName);
    } else if (kind == TVK_BOX) {
        wchar_t path[MAX_PATH], cut[65] = {}, name[BOX_NAME_CHARS] = L"";
        GetBoxProfPath(path, MAX_PATH);
        CopyStringByChars(text, cut, 32);
        if (!cut[0] || IsValidFileName(cut)) {
            SetBoxName(path, n->nBox, cut);
            // The box cache is dropped after the profile has the new name, so that it cannot go on
            // giving the old one.
            InvalidateBoxCache();
        } else {
            RefuseName(g_tvFrame.hwndTree);
        }
        // The name is read back from the profile, so the label shows what is stored there, whether
        // the entry was taken or refused.
        GetBoxName(path, n->nBox, name);
        SetLabel(item, n, name);
    }
}

LRESULT TvFrameMsgNotify(HWND, UINT, WPARAM, LPARAM lp)
{
    auto *nm = reinterpret_cast<NMHDR *>(lp);
    if (!nm || nm->hwndFrom != g_tvFrame.hwndTree) return 0;
    switch (nm->code) {
    case NM_CUSTOMDRAW: {
        // The selected node keeps the highlight colours while the tree has no focus (a tree
        // control that will not drop-highlight its selected item still shows it so).
        auto *cd = reinterpret_cast<NMTVCUSTOMDRAW *>(lp);
        // Only this answer makes the control ask again for each item, which is where the colours
        // are set.
        if (cd->nmcd.dwDrawStage == CDDS_PREPAINT) return CDRF_NOTIFYITEMDRAW;
        if (cd->nmcd.dwDrawStage == CDDS_ITEMPREPAINT && GetFocus() != nm->hwndFrom &&
            HTREEITEM(cd->nmcd.dwItemSpec) == TreeView_GetSelection(nm->hwndFrom)) {
            cd->clrText = GetSysColor(COLOR_HIGHLIGHTTEXT);
            cd->clrTextBk = GetSysColor(COLOR_HIGHLIGHT);
        }
        return CDRF_DODEFAULT;
    }
    case TVN_SELCHANGEDW: TvChangeSelection(reinterpret_cast<NMTREEVIEWW *>(lp)->itemNew.hItem); return 0;
    case TVN_BEGINLABELEDITW: {
        int kind = GetTvItemKind(reinterpret_cast<NMTVDISPINFOW *>(lp)->item.hItem);
        // A nonzero answer cancels the editing, so only albums and BOXes can be renamed in place.
        return kind == TVK_ALBUM || kind == TVK_BOX ? 0 : 1;
    }
    case TVN_ENDLABELEDITW: {
        auto *di = reinterpret_cast<NMTVDISPINFOW *>(lp);
        TvRenameItem(di->item.hItem, di->item.pszText);
        // Returning 0 tells the control not to take the typed text; TvRenameItem has already set
        // the label.
        return 0;
    }
    case TVN_ITEMEXPANDINGW: {
        auto *tv = reinterpret_cast<NMTREEVIEWW *>(lp);
        // The bookshelf node stays open; a BOX node's state is the BOX's state on the shelf.
        if ((tv->action & TVE_COLLAPSE) && tv->itemNew.hItem == s_bksItem) return 1;
        TV_NODE *n = nullptr;
        if (GetTvItemKind(tv->itemNew.hItem) == TVK_BOX && TvGetItemInfo(tv->itemNew.hItem, &n)) {
            if (tv->action & TVE_COLLAPSE) CloseBoxOnShelf(n->nBox);
            else if (tv->action & TVE_EXPAND) OpenBoxOnShelf(n->nBox);
        }
        TvExpandItem(tv->itemNew.hItem);
        return 0;
    }
    default: return 0;
    }
}

// Frees the records below the root and then the root's own, which FreeRecords leaves alone.
// Clearing s_bksItem makes a later TvRefreshTree return at once.
void TvFreeTreeRecords()
{
    if (!g_tvFrame.hwndTree) return;
    if (HTREEITEM root = TreeView_GetRoot(g_tvFrame.hwndTree)) {
        FreeRecords(root);
        TV_NODE *n = nullptr;
        if (TvGetItemInfo(root, &n)) FreePtr(&n);
        TreeView_DeleteItem(g_tvFrame.hwndTree, root);
    }
    s_bksItem = nullptr;
}
