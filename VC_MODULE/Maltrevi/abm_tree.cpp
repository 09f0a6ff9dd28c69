/*
 * Fills a tree control with a bookshelf's stored hierarchy, marks the items that albums belong to,
 * and reports the selected item's path. Setup has to come first, since it attaches the control and
 * stores the paths that Load reads. Load builds the items and then calls MarkAlbums, which finds
 * items by comparing their texts with names in the album folders. OnSelection and OnItemExpanded
 * are driven by the owner's notifications and work on the items already in the control.
 */
#include "abm_tree.h"
#include "resource.h"
#include "VC_MODULE/Daride/kaisou_images.h"
#include "VC_MODULE/Daride/kaisou_tree.h"
#include "shared/bookshelf_data/bookshelf_data.h"
#include "platform/ClassLib/cstring.h"

namespace maltrevi {

namespace {

// Positions in the image list; the order of the pictures in the bitmap must agree with them.
constexpr int kImageAlbum = 2, kImagePhoto = 3, kImageAlbumPhoto = 4;

// Blanks, tabs, line ends and the ideographic space.
std::wstring Trimmed(const std::wstring &s) { return ClassLib::TrimChars(s, L" \t\r\n\x3000"); }

bool FolderExists(const std::wstring &p)
{
    DWORD a = GetFileAttributesW(p.c_str());
    return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY);
}

// The tree's images from bitmap 1131 of this library, black transparent: stub, open stub,
// album, photos, album with photos, small photos mark. Without the bitmap, the hierarchy
// tool's own pictures.
HIMAGELIST MakeAbmTreeImages()
{
    // Looks up the module that contains this function, so the bitmap comes from the library and
    // not from the host program. The reference count is unchanged, so the handle needs no
    // FreeLibrary.
    HMODULE self = nullptr;
    GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<LPCWSTR>(&MakeAbmTreeImages), &self);
    if (HBITMAP bmp = HBITMAP(LoadImageW(self, MAKEINTRESOURCEW(IDB_KAISOU_IMAGES), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION))) {
        HIMAGELIST list = ImageList_Create(16, 16, ILC_COLOR24 | ILC_MASK, 6, 0);
        // The bitmap is cut into pictures 16 pixels wide, so it must be 96 pixels wide to give the
        // six expected. Any other count drops the list and uses the fallback.
        const bool ok = list && ImageList_AddMasked(list, bmp, RGB(0, 0, 0)) != -1 && ImageList_GetImageCount(list) == 6;
        // The list holds its own copy of the pictures, so the bitmap is released on success and on
        // failure alike.
        DeleteObject(bmp);
        if (ok) return list;
        if (list) ImageList_Destroy(list);
    }
    return MakeKaisouItemImages();
}

} // namespace

CKaisouTree::~CKaisouTree()
{
    Detach();
    // A tree control does not destroy its normal image list, so the list is released here, after
    // the control is detached.
    if (m_images) ImageList_Destroy(m_images);
}

bool CKaisouTree::OnWindowMessage(UINT msg, WPARAM, LPARAM, LRESULT &result)
{
    // The middle button does nothing in this tree.
    if (msg == WM_MBUTTONDOWN) return result = 0, true;
    return false;
}

void CKaisouTree::OnItemExpanded(const NMTREEVIEWW &nm)
{
    int image = 0, selected = 0;
    if (!nm.itemNew.hItem || !GetItemImage(nm.itemNew.hItem, image, selected)) return;
    const int next = KaisouFolderImageAfter(image, nm.action);
    // The same picture is set for the normal and the selected state, so selecting an item does not
    // change its look.
    if (next != image) SetItemImage(nm.itemNew.hItem, next, next);
}

void CKaisouTree::Setup(HWND tree, const std::wstring &dataRoot, const std::wstring &zedirXml, int planFlag)
{
    Attach(tree);
    Subclass(tree);
    m_strDataRoot = dataRoot;
    m_strZedirXml = zedirXml;
    m_nPlanFlag = planFlag;
}

// Counts the steps up to the top: 0 for a root, 1 for its children, -1 for a null item.
int CKaisouTree::Depth(HTREEITEM item) const
{
    int d = -1;
    for (HTREEITEM i = item; i; i = GetParentItem(i)) ++d;
    return d;
}

void CKaisouTree::Load(int shelf)
{
    m_nShelf = shelf;
    // The pictures are made once and kept for later loads until the destructor.
    if (!m_images) m_images = MakeAbmTreeImages();
    SetImageList(m_images);
    m_nSelectedDepth = -1;
    CKaisouMasterDB store(shelf);
    store.SetDatabasePath(KaisouDatabasePath(m_strDataRoot, shelf));
    CKaisouItemTable table;
    // A table that could not be read is not an empty one: it is never given a second root.
    // The labels are shown as they are stored.
    const bool loaded = store.LoadItemsUpgrade(table, false);
    std::wstring name = ReadZedirNameFrom(m_strZedirXml, m_nPlanFlag);
    // An empty table gets a root in memory in either case, so the tree can be shown after a failed
    // read; the root is stored only when the read succeeded.
    if (table.GetCount() == 0) {
        if (loaded) store.CreateRootItem();
        table.Add(KAISOU_ROOT_ID, name, 0, 0, 0);
    }
    HTREEITEM root = nullptr;
    // A top-level item that already bears the name is reused, so no second root of that name is
    // inserted.
    for (HTREEITEM it = GetRootItem(); it && !root; it = GetNextSiblingItem(it))
        if (std::wstring(GetItemText(it).c_str()) == name) root = it;
    if (!root) root = InsertItem(name.c_str(), TVI_ROOT, TVI_LAST, 0, 0, KAISOU_ROOT_ID);
    PlaceKaisouItems(
        table, root, KAISOU_MAX_DEPTH,
        [this](const KAISOU_ITEM &e, void *parent, int) -> void * {
            // The returned handle is passed back as the parent when the item's children are
            // placed.
            return InsertItem(e.strName.c_str(), static_cast<HTREEITEM>(parent), TVI_LAST, 0, 0, e.nID);
        },
        [this](void *item) { Expand(static_cast<HTREEITEM>(item)); });
    Expand(root);
    SelectItem(root);
    // Comes last because it only changes pictures of items that already exist.
    MarkAlbums();
}

void CKaisouTree::MarkAlbums()
{
    const std::wstring shelfFolder = m_strDataRoot + L"\\" + bksdata::BookshelfFolderName(m_nShelf);
    std::wstring albums = bksdata::BookshelfAlbumFolderSetting(shelfFolder);
    if (albums.empty()) albums = shelfFolder;
    HTREEITEM root = GetRootItem();
    // Album folders are numbered from 0, and the first missing number ends the search. A folder
    // without the ini file is skipped and the count goes on.
    for (int k = 0;; ++k) {
        const std::wstring folder = albums + L"\\" + std::to_wstring(k);
        if (!FolderExists(folder)) break;
        const std::wstring ini = folder + L"\\kphotoInf.ini";
        if (GetFileAttributesW(ini.c_str()) == INVALID_FILE_ATTRIBUTES) continue;
        std::wstring names[5];
        bool any = false;
        for (int d = 0; d < 5; ++d) {
            wchar_t buf[260] = L"";
            // Keys "0" to "4" hold the names for depths 1 to 5; a missing key reads as empty, and
            // the buffer holds 259 characters.
            GetPrivateProfileStringW(L"ALBUMXML", std::to_wstring(d).c_str(), L"", buf, 260, ini.c_str());
            names[d] = Trimmed(buf);
            any = any || !names[d].empty();
        }
        if (!any || !root) continue;
        HTREEITEM at = root;
        // Descends one level per name and stops once no names remain. "A", "B" ends at B under A;
        // "A", "", "C" has a gap, so at becomes null and nothing is marked.
        for (int d = 0; d < 5 && at; ++d) {
            bool deeper = false;
            for (int e = d; e < 5; ++e) deeper = deeper || !names[e].empty();
            if (!deeper) break;
            HTREEITEM child = nullptr;
            for (HTREEITEM c = GetChildItem(at); c && !child; c = GetNextSiblingItem(c))
                if (KaisouItemName(std::wstring(GetItemText(c).c_str())) == names[d]) child = c;
            at = names[d].empty() ? nullptr : child;
        }
        // The root itself is never marked, nor is anything when a name was not found.
        if (!at || at == root) continue;
        int image = 0, selected = 0;
        GetItemImage(at, image, selected);
        // An item showing photos changes to the combined picture and keeps it when a second album
        // names the same item; other items get the plain album picture.
        int mark = (image == kImagePhoto || image == kImageAlbumPhoto) ? kImageAlbumPhoto : kImageAlbum;
        SetItemImage(at, mark, mark);
    }
}

void CKaisouTree::OnSelection(HTREEITEM item)
{
    m_nSelectedDepth = -1;
    // The old path is cleared first, so levels below the new selection, or all of them for a null
    // item, are left empty.
    for (std::wstring &p : m_strPath) p.clear();
    if (!item) return;
    m_nSelectedDepth = Depth(item);
    for (HTREEITEM i = item; i; i = GetParentItem(i)) {
        // The walk goes from the selected item up to the root, and the depth gives each text its
        // index, so the path reads from the root down.
        int d = Depth(i);
        if (d >= 0 && d < 6) m_strPath[d] = KaisouItemName(std::wstring(GetItemText(i).c_str()));
    }
}

} // namespace maltrevi
