/*
 * Fills a tree view with the folders of a building-repair delivery and turns its checked items
 * into album records. BuildTargetTree copies the hierarchy template to the temporary folder and
 * lets Builder walk the disk, which adds an item and a database row for folders down to level 3
 * and a row alone at level 4. Marks toggled by TreeClick are kept as the items' state images.
 * CollectAlbums reads them through Collector, which takes the folder names back out of the labels
 * and counts the photos on disk afresh, so the tree has to be built first.
 */
#include "VC_MODULE/Quillin/quillin_tree.h"
#include <windows.h>
#include <commctrl.h>
#include <string>
#include <vector>
#include "VC_MODULE/Daride/kaisou_master_db.h"
#include "VC_MODULE/Quillin/quillin_core.h"

namespace {

const wchar_t kTooLong[] = L"指定されたフォルダ名の長さが１２８バイトを超えました。処理を中止しました。";

// An item that can't be read gives an empty string, as the buffer starts empty. 600 characters
// leave ample room for a name of at most 128 and its photo count.
std::wstring ItemText(HWND tree, HTREEITEM item)
{
    wchar_t text[600] = L"";
    TVITEMW tv{};
    tv.mask = TVIF_TEXT;
    tv.hItem = item;
    tv.pszText = text;
    tv.cchTextMax = 600;
    TreeView_GetItem(tree, &tv);
    return text;
}

// A box drawn into the image list: dotted for level 3, a check mark (grey when dotted).
HBITMAP DrawMarks()
{
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    // Made from the screen DC: a new memory DC holds a monochrome bitmap, and one compatible with
    // it would lose the grey.
    HBITMAP bmp = CreateCompatibleBitmap(screen, 80, 16);
    ReleaseDC(nullptr, screen);
    HGDIOBJ old = SelectObject(dc, bmp);
    RECT all{0, 0, 80, 16};
    FillRect(dc, &all, HBRUSH(GetStockObject(WHITE_BRUSH)));
    // Four of the five 16-pixel cells are drawn; the last, x 64 to 79, stays white and becomes the
    // blank image.
    for (int i = 0; i < 4; ++i) {
        const int x = i * 16;
        HPEN pen = CreatePen(i >= 2 ? PS_DOT : PS_SOLID, 1, RGB(0, 0, 0));
        HGDIOBJ op = SelectObject(dc, pen);
        HGDIOBJ ob = SelectObject(dc, GetStockObject(NULL_BRUSH));
        Rectangle(dc, x + 2, 2, x + 14, 14);
        SelectObject(dc, ob);
        SelectObject(dc, op);
        DeleteObject(pen);
        if (i == 1 || i == 3) {
            HPEN mark = CreatePen(PS_SOLID, 2, i == 1 ? RGB(0, 0, 0) : RGB(128, 128, 128));
            op = SelectObject(dc, mark);
            MoveToEx(dc, x + 4, 8, nullptr);
            LineTo(dc, x + 7, 11);
            LineTo(dc, x + 12, 4);
            SelectObject(dc, op);
            DeleteObject(mark);
        }
    }
    // The bitmap must be out of the DC before the caller hands it to the image list.
    SelectObject(dc, old);
    DeleteDC(dc);
    return bmp;
}

LRESULT CALLBACK TreeClick(HWND h, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR, DWORD_PTR)
{
    if (msg == WM_LBUTTONDOWN) {
        TVHITTESTINFO hit{};
        hit.pt = {short(LOWORD(lp)), short(HIWORD(lp))};
        HTREEITEM item = TreeView_HitTest(h, &hit);
        if (item && (hit.flags & TVHT_ONITEMICON)) {
            TVITEMW tv{};
            tv.mask = TVIF_IMAGE;
            tv.hItem = item;
            TreeView_GetItem(h, &tv);
            tv.mask = TVIF_IMAGE | TVIF_SELECTEDIMAGE;
            // The images lie in pairs, so flipping the lowest bit switches the mark and keeps the
            // frame: 0 and 1 are solid, 2 and 3 dotted.
            tv.iImage ^= 1;
            tv.iSelectedImage = tv.iImage;
            TreeView_SetItem(h, &tv);
            // The icon is only what the user sees; CollectAlbums goes by the state image, so both
            // must change together.
            SetItemChecked(h, item, !IsItemChecked(h, item));
            TreeView_SelectItem(h, item);
            SetFocus(h);
            return 0;
        }
    }
    if (msg == WM_NCDESTROY) RemoveWindowSubclass(h, TreeClick, 1);
    return DefSubclassProc(h, msg, wp, lp);
}

struct Builder {
    HWND owner, tree;
    const QuillinState &s;
    CKaisouMasterDB db;
    bool skipped = false;
    bool rows = false; // the root row was written

    HTREEITEM Insert(HTREEITEM parent, const std::wstring &label, int image, bool checked, int id)
    {
        TVINSERTSTRUCTW ins{};
        ins.hParent = parent ? parent : TVI_ROOT;
        ins.hInsertAfter = TVI_LAST;
        ins.item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM;
        ins.item.pszText = const_cast<wchar_t *>(label.c_str());
        ins.item.iImage = ins.item.iSelectedImage = image;
        ins.item.lParam = id;
        HTREEITEM item = TreeView_InsertItem(tree, &ins);
        SetItemChecked(tree, item, checked);
        if (parent) TreeView_Expand(tree, parent, TVE_EXPAND);
        TreeView_SelectItem(tree, item);
        return item;
    }

    // The folders below `folder` at `level` (the folder's own level).
    void Build(HTREEITEM parent, const std::wstring &folder, int level)
    {
        WIN32_FIND_DATAW fd;
        HANDLE h = FindFirstFileW(JoinPath(folder, L"*.*").c_str(), &fd);
        if (h == INVALID_HANDLE_VALUE) return;
        do {
            if (!(fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) || !wcscmp(fd.cFileName, L".") || !wcscmp(fd.cFileName, L".."))
                continue;
            const std::wstring name = fd.cFileName;
            if (name.size() > 128) {
                MessageBoxW(owner, kTooLong, L"", MB_OK);
                skipped = true;
                break;
            }
            const std::wstring path = JoinPath(folder, name);
            HTREEITEM item = nullptr;
            int rowParent = 0;
            if (level <= 2) {
                int nested = 0;
                int count = CountPhotos(path, &nested);
                // The folder being added is then at level 3, the deepest with an item, so its
                // label also counts the photos further down.
                if (level == 2) count += nested;
                const bool deep = level == 2;
                TVITEMW tv{};
                tv.mask = TVIF_PARAM;
                tv.hItem = parent;
                TreeView_GetItem(tree, &tv);
                rowParent = int(tv.lParam);
                item = Insert(parent, FolderLabel(name, count), deep ? IMG_DOTTED : IMG_CHECKED, !deep, db.NextID());
            }
            // A level-4 folder gets a row under its level-3 item but no item, and what lies
            // below it is not walked: its photos count in the level-3 item.
            const int row = rows ? db.AddItem(item ? rowParent : int(lastRow), name) : 0;
            if (!item) continue;
            TVITEMW tv{};
            tv.mask = TVIF_PARAM;
            tv.hItem = item;
            // Replaces the provisional NextID by the row number, before the walk goes down: the
            // children read their parent's row from this lParam.
            tv.lParam = row;
            TreeView_SetItem(tree, &tv);
            // Level-4 rows take lastRow as their parent, so it must be put back once the subfolder
            // is done.
            const LPARAM saved = lastRow;
            lastRow = row;
            Build(item, path, level + 1);
            lastRow = saved;
            // A name that is too long further down ends the walk at every level; each level still
            // reaches its own FindClose.
            if (skipped) break;
        } while (FindNextFileW(h, &fd));
        FindClose(h);
    }
    LPARAM lastRow = 0;
};

HTREEITEM Child(HWND t, HTREEITEM i) { return TreeView_GetChild(t, i); }
HTREEITEM Next(HWND t, HTREEITEM i) { return TreeView_GetNextSibling(t, i); }

struct Collector {
    HWND tree;
    QuillinState &s;
    bool tooMany = false;

    // Names of the item's folders below the root, outermost first.
    std::vector<std::wstring> Names(HTREEITEM item)
    {
        std::vector<std::wstring> names;
        // Stops at the item without a parent, so the root's name is left out. The number of names
        // is thus the item's level, 0 for the root.
        for (HTREEITEM i = item; TreeView_GetParent(tree, i); i = TreeView_GetParent(tree, i))
            names.insert(names.begin(), LabelName(ItemText(tree, i)));
        return names;
    }
    std::wstring PathOf(const std::vector<std::wstring> &names, size_t depth)
    {
        std::wstring p = s.m_strDeliveryRoot;
        for (size_t i = 0; i < depth && i < names.size(); ++i) p = JoinPath(p, names[i]);
        return p;
    }
    // Looks at the item, its later siblings and all below them; called with a first child, it
    // covers everything under the parent.
    bool HasChecked(HTREEITEM item)
    {
        for (HTREEITEM i = item; i; i = Next(tree, i))
            if (IsItemChecked(tree, i) || HasChecked(Child(tree, i))) return true;
        return false;
    }
    void AddEntry(ImportAlbum &r, const std::wstring &path, int hasChild)
    {
        // 100 folders fit; the 101st sets tooMany, which stops the walk.
        if (r.folders.size() >= size_t(kMaxAlbumFolders)) {
            tooMany = true;
            return;
        }
        r.folders.push_back(path);
        r.hasChild.push_back(hasChild);
    }
    void CollectFolders(ImportAlbum &r, HTREEITEM j)
    {
        for (; j && !tooMany; j = Next(tree, j)) {
            const std::vector<std::wstring> names = Names(j);
            const std::wstring g = PathOf(names, names.size());
            int nested = 0;
            s.m_nPhotoCount += CountPhotos(g, &nested);
            // A folder without child items but with photos deeper down stands for its whole
            // subtree. Elsewhere the nested photos are left to the recursion, or they would count
            // twice.
            const bool flag = !Child(tree, j) && nested != 0;
            if (flag) s.m_nPhotoCount += nested;
            AddEntry(r, g, flag ? 1 : 0);
            CollectFolders(r, Child(tree, j));
        }
    }
    void MakeAlbum(HTREEITEM item)
    {
        const std::vector<std::wstring> names = Names(item);
        const int level = int(names.size());
        const std::wstring f = PathOf(names, names.size());
        int nested = 0;
        const int d = CountPhotos(f, &nested);
        const int c = level == 3 ? d + nested : d;
        // Can be added before the album is decided on: c is 0 in each case that makes none.
        s.m_nPhotoCount += c;
        ImportAlbum r;
        r.albumname = level == 0 ? LabelName(ItemText(tree, item)) : names.back();
        std::wstring *cls[] = {&r.szBunrui, &r.szKubun, &r.szKousyu, &r.szSyubetu, &r.szSaibetu};
        for (size_t i = 0; i < names.size() && i < 5; ++i) *cls[i] = names[i];
        r.box = level == 0 ? L"" : PathOf(names, 1);
        HTREEITEM first = Child(tree, item);
        bool made = false;
        // With a checked item below, the album takes just the folder's own photos, as the checked
        // ones make their own albums. With none, it takes over the whole subtree: 2 photos here
        // and 4 in an unchecked subfolder give one album of 6.
        if (HasChecked(first)) {
            if (c != 0) {
                r.photonum = c;
                AddEntry(r, f, 0);
                made = true;
            }
        } else if (!first && c != 0 && nested != 0) {
            r.photonum = d + nested;
            AddEntry(r, f, 1);
            made = true;
        } else if (!((!first && c == 0) || d + nested == 0)) {
            r.photonum = d + nested;
            // A folder without photos of its own is not listed, only its subfolders are.
            if (d != 0) AddEntry(r, f, 0);
            CollectFolders(r, first);
            made = true;
        }
        if (!made) return;
        if (s.m_nAlbumCount >= kMaxImportAlbums) {
            tooMany = true;
            return;
        }
        // Must be read before the move in the next line empties the record.
        r.foldernum = int(r.folders.size());
        s.m_albums.push_back(std::move(r));
        ++s.m_nAlbumCount;
    }
    void Walk(HTREEITEM item)
    {
        for (; item && !tooMany; item = Next(tree, item)) {
            if (IsItemChecked(tree, item)) MakeAlbum(item);
            Walk(Child(tree, item));
        }
    }
};

} // namespace

void PrepareTargetTree(HWND tree)
{
    if (!TreeView_GetImageList(tree, TVSIL_NORMAL)) {
        HIMAGELIST list = ImageList_Create(16, 16, ILC_COLOR24 | ILC_MASK, 5, 0);
        HBITMAP marks = DrawMarks();
        ImageList_AddMasked(list, marks, RGB(255, 255, 255));
        DeleteObject(marks);
        TreeView_SetImageList(tree, list, TVSIL_NORMAL);
        SetWindowSubclass(tree, TreeClick, 1, 0);
    }
}

bool IsItemChecked(HWND tree, HTREEITEM item)
{
    // The state image index sits in bits 12 to 15: 1 is unchecked, 2 checked. An item without a
    // state image gives 0 and counts as unchecked.
    return (TreeView_GetItemState(tree, item, TVIS_STATEIMAGEMASK) >> 12) == 2;
}

void SetItemChecked(HWND tree, HTREEITEM item, bool checked)
{
    TreeView_SetItemState(tree, item, INDEXTOSTATEIMAGEMASK(checked ? 2 : 1), TVIS_STATEIMAGEMASK);
}

void BuildTargetTree(HWND owner, HWND tree, const QuillinState &s, bool *skipped)
{
    PrepareTargetTree(tree);
    Builder b{owner, tree, s, CKaisouMasterDB(0, 1)};
    const std::wstring copy = s.m_strTempDir + L"ZEVEZEDARAZ.MDB";
    // Overwrites an earlier copy, so each build starts from the untouched template.
    if (!CopyFileW((s.m_strProgramDir + L"ZEVEZEDARAZ").c_str(), copy.c_str(), FALSE)) {
        MessageBoxW(owner, L"動作環境に問題があるためＸＭＬ入力を中断します。", L"", MB_OK);
        return;
    }
    // CopyFile carries a read-only attribute over to the copy, which would keep rows from being
    // written.
    SetFileAttributesW(copy.c_str(), FILE_ATTRIBUTE_NORMAL);
    b.db.SetDatabasePath(copy);
    const std::wstring &root = s.m_strDeliveryRoot;
    int nested = 0;
    const int count = CountPhotos(root, &nested);
    const size_t cut = root.find_last_of(L'\\');
    std::wstring name = cut == std::wstring::npos ? root : root.substr(cut + 1);
    // "D:\" leaves nothing after its last separator. The root row then goes by ROOT, and the
    // rename below is passed over.
    if (name.empty()) name = L"ROOT";
    if (name.size() > 128) {
        MessageBoxW(owner, kTooLong, L"", MB_OK);
        *skipped = true;
        b.db.Close();
        return;
    }
    // Each row change opens the copy itself and reports its own failures.
    b.rows = b.db.CreateRootItem() && (name == L"ROOT" || b.db.RenameItem(1, name));
    if (b.rows) {
        HTREEITEM top = b.Insert(nullptr, FolderLabel(name, count), IMG_CHECKED, true, 1);
        TreeView_Expand(tree, top, TVE_EXPAND);
        b.lastRow = 1;
        b.Build(top, root, 0);
        TreeView_SelectItem(tree, top);
    }
    *skipped = b.skipped;
    b.db.Close();
}

CollectResult CollectAlbums(HWND tree, QuillinState &s)
{
    // Starts from zero so that a second Next does not add to the first. This also drops the
    // default of 200 in m_nPhotoCount.
    s.m_nAlbumCount = 0;
    s.m_nPhotoCount = 0;
    s.m_albums.clear();
    Collector c{tree, s};
    c.Walk(TreeView_GetRoot(tree));
    if (c.tooMany) return COLLECT_TOO_MANY;
    return s.m_nPhotoCount ? COLLECT_OK : COLLECT_NO_PHOTO;
}
