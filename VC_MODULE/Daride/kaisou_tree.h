// The hierarchy tree: the bookshelf's hierarchy table shown as a tree under the construction
// name, at most five levels deep, edited through the table store. The hierarchy tool's tree
// also shows album and photo marks and counts, drags items to the main program and sends it
// requests; the hierarchy information program's tree instead carries check marks for the
// albums to create. Both are this class, told apart by KaisouTreeSettings.
#pragma once
#include "VC_MODULE/Daride/kaisou_items.h"
#include "VC_MODULE/Daride/kaisou_master_db.h"
#include "platform/ClassLib/controls.h"
#include "platform/ClassLib/modeless.h"
#include <shellapi.h>
#include <functional>
#include <string>
#include <map>
#include <vector>

constexpr int KAISOU_MAX_DEPTH = 5;
constexpr wchar_t KAISOU_NEW_ITEM[] = L"NewItem";
constexpr wchar_t KAISOU_IN_USE_TEXT[] = L"この本棚は他のコンピュータで使用中のため、\r\nこの操作を行うことはできません。";

// Item images of the hierarchy tool's tree.
enum KaisouImage { KI_PLAIN = 0, KI_OPEN = 1, KI_ALBUM = 2, KI_PHOTO = 3, KI_ALBUM_PHOTO = 4, KI_DRAG = 5 };
static_assert(KI_PLAIN == 0 && KI_OPEN == 1, "the folder toggle of KaisouFolderImageAfter");
inline bool IsAlbumImage(int image) { return image == KI_ALBUM || image == KI_ALBUM_PHOTO; }

// Context-menu and dialog commands the tree's operations answer.
enum KaisouCommand {
    KC_INSERT = 32771, KC_RENAME = 32772, KC_DELETE = 32773, KC_ALBUM_OPEN = 32774, KC_REFRESH = 32775,
    KC_ALBUMS_BELOW = 32776, KC_ALL_ALBUMS = 32777, KC_MOVE_UP = 32778, KC_MOVE_DOWN = 32779,
    KC_COPY = 57634, KC_PASTE = 57637,
};

struct KaisouTreeSettings {
    int planFlag = 0;
    bool editLock = false;
    bool checkBoxes = false;        // the information program's variant
    std::wstring rootName;          // that variant's root text (the construction name it is given)
    std::wstring zedirXml;          // the construction file, for the root text of the tool's tree
    std::wstring exchangeFile;      // "kaisou.dat" from the main program
    std::wstring albumFolder;       // the bookshelf's album data folder (folders "0", "1", ...)
    UINT menuId = 130;              // context menu resource
    HINSTANCE resources = nullptr;
    std::function<bool()> isShelfFree; // the in-use check; shows its message when it fails
};

// The transfer list that reference trees fill for the hierarchy tree (one per program).
CKaisouItemTable &RefTransferList();

// "%-30s(%d/%d)" and the narrower widths below it for plan flag 4; the bare name otherwise.
std::wstring FormatKaisouItemText(const std::wstring &name, int actual, int planned, int level, int planFlag);
// The name of a display text: the text without a count suffix "(actual/planned)" that ends it
// and the blanks before that suffix.
std::wstring KaisouItemName(const std::wstring &text);
// The actual count of a display text: the number between its last "(" and the last "/".
int KaisouShownActual(const std::wstring &text);
// The first of the ten characters a label must not hold ('\', '/', '*', '?', '|', ':', '"',
// '>', '<', ','), 0 when there is none; surrogate pairs are passed over whole.
wchar_t FindForbiddenChar(const std::wstring &label);
// The construction (or design work) name between the first "<工事名称>" / "<業務名称>" tags.
std::wstring ReadZedirNameFrom(const std::wstring &xmlPath, int planFlag);
// Five classification values of a photo-information file; false when it cannot be read.
bool ReadPhotoXmlClasses(const std::wstring &path, std::wstring (&values)[5], size_t capacity = 129);

class CKaisouTree : public ClassLib::CTreeCtrl, public ClassLib::CSubclass {
public:
    CKaisouTree() = default;
    bool Attach(HWND dialog, int id, const KaisouTreeSettings &settings);
    const KaisouTreeSettings &Settings() const { return m_set; }
    CKaisouMasterDB &Store() { return m_store; }

    // Display and lookup.
    int Depth(HTREEITEM item) const;
    std::wstring ItemName(HTREEITEM item) const;
    int ItemImage(HTREEITEM item) const;
    void SetImage(HTREEITEM item, int image) { SetItemImage(item, image, image); }
    HTREEITEM FindChildByName(HTREEITEM first, const std::wstring &name) const;
    HTREEITEM InsertTableItem(const KAISOU_ITEM &entry, HTREEITEM parent, int level);
    HTREEITEM AddChildItem(HTREEITEM parent, const std::wstring &name);
    // The names from the root down to the item.
    std::vector<std::wstring> PathNames(HTREEITEM item) const;
    std::wstring GetLevelCaption() const;

    // Loading.
    void FirstLoad(int shelf);
    void Refresh(int shelf);
    bool LoadTree(int shelf);
    std::wstring ReadZedirName() const;
    // The photo counts of the exchange file "kaisou.dat" added to the items it names, and the
    // file deleted (plan flag 4).
    void ImportKaisouDat();
    // The same from the file's text, the planned counts taken from `plans` (item id to count)
    // where it has them.
    void ImportKaisouCounts(const std::wstring &text, const std::map<int, int> &plans);
    void NotifyPhotoCount();
    void AddAlbumPaths();
    void UpdateAlbumMarks();
    void SaveActualCounts();

    // Editing.
    void InsertNewItem();
    void BeginEdit();
    void DeleteSelectedItem();
    void MoveSelected(bool up);
    void CopyItems();
    void PasteItems();
    bool MergeItemTable(CKaisouItemTable &table);
    bool MergeItemTableBelow(HTREEITEM item, CKaisouItemTable &table);
    void UpdateMoveFlags(HTREEITEM item);
    bool CanMoveUp() const { return m_bPrev; }
    bool CanMoveDown() const { return m_bNext; }
    // The dialog's command for the tree, or false when it is none of the tree's.
    bool OnCommand(UINT id);
    // Reflected notifications of the tree (the dialog passes them on).
    bool OnNotify(NMHDR *hdr, LRESULT &result);

    // Requests to the main program.
    void RequestAlbumOpen();
    void ShowAlbumsBelow();
    void ShowAllAlbums();
    bool AlbumsShown() const { return m_bAlbumsShown; }
    // The drop text of an item for the answer the target gave (path, and for plan flag 4 the
    // "BOOKMARK" listing), cut to 32 lines before the path is added.
    std::wstring DropText(HTREEITEM item, LRESULT answer) const;

    // Check marks of the information program's variant, and the album list it writes.
    bool IsChecked(HTREEITEM item) const { return (ItemImage(item) & 1) != 0; }
    void SetChecked(HTREEITEM item, bool on);
    bool WriteAlbumList(const std::wstring &path);

    int m_nCopiedLevel = 0;

protected:
    bool OnWindowMessage(UINT msg, WPARAM wp, LPARAM lp, LRESULT &result) override;

private:
    void OnContextMenu(LPARAM lp);
    void OnEndLabelEdit(NMTVDISPINFOW *info);
    void ReopenEdit(HTREEITEM item);
    bool OnBeginDrag(NMTREEVIEWW *nm);
    void OnDragMove();
    void OnDragDrop();
    void OnDropFiles(HDROP drop);
    bool MergeChain(CKaisouItemTable &table, KAISOU_ITEM *first, HTREEITEM under, int level);
    void CopySubtree(HTREEITEM from, HTREEITEM to);
    void WalkAlbums(const std::function<void(const std::wstring &folder, const std::wstring (&values)[5])> &fn);
    HTREEITEM WalkValues(const std::wstring (&values)[5], bool albumRule) const;
    HWND DropTargetAt(POINT screen) const;
    // The plan flag whose count suffixes the tree shows; the check-mark variant shows none.
    int CountsFlag() const { return m_set.checkBoxes ? 0 : m_set.planFlag; }
    bool SendClipboardRequest(UINT msg, const std::wstring &text, LPARAM lp, bool broadcast);

    KaisouTreeSettings m_set;
    CKaisouMasterDB m_store;
    HIMAGELIST m_images = nullptr;
    HIMAGELIST m_dragImages = nullptr;
    HTREEITEM m_dragItem = nullptr;
    bool m_dragging = false;
    bool m_firstFill = true;
    bool m_bPrev = false, m_bNext = false;
    bool m_bAlbumsShown = false;
    int m_shelf = 0;
    CKaisouItemTable m_copy;
};
