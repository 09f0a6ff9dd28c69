// The hierarchy tree's items, their display, and filling the tree from the hierarchy table.
#include "VC_MODULE/Daride/kaisou_tree.h"
#include "VC_MODULE/Daride/kaisou_captions.h"
#include "VC_MODULE/Daride/kaisou_images.h"
#include "VC_MODULE/Daride/kaisou_progress.h"
#include "VC_MODULE/Daride/kaisou_protocol.h"
#include "shared/editions/editions.h"
#include "platform/ClassLib/cstring.h"
#include <cstdio>
#include <cwctype>
#include <map>
#include <vector>

namespace {

// A whole file as UTF-16 text (a byte-order mark stays as a character); false when unreadable.
bool ReadUtf16(const std::wstring &path, std::wstring &text)
{
    // Shared for reading and writing, so a file another program still holds open for writing can
    // be read unless that program denies read sharing.
    HANDLE h = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
    if (h == INVALID_HANDLE_VALUE) return false;
    DWORD size = GetFileSize(h, nullptr), got = 0;
    std::wstring buf(size / 2, L'\0');
    // A file under two bytes counts as read and gives empty text. An odd last byte is dropped: 7
    // bytes make a buffer of 3 characters and a read of 6 bytes.
    bool ok = size == INVALID_FILE_SIZE ? false : (size < 2 || ReadFile(h, buf.data(), size & ~1u, &got, nullptr));
    CloseHandle(h);
    if (!ok) return false;
    buf.resize(got / 2);
    text.swap(buf);
    return true;
}

// Both tags are looked up from the start of the text, so only their first occurrences count. A
// missing tag, or a closing tag ahead of the opening one, gives the same empty string as an empty
// element.
std::wstring Between(const std::wstring &text, const std::wstring &open, const std::wstring &close)
{
    size_t a = text.find(open), b = text.find(close);
    if (a == std::wstring::npos || b == std::wstring::npos) return {};
    a += open.size();
    return b >= a ? text.substr(a, b - a) : std::wstring();
}

} // namespace

CKaisouItemTable &RefTransferList()
{
    // Created at the first call and kept until the program ends; callers get a reference to the
    // one list, so what one of them leaves in it the next one finds.
    static CKaisouItemTable list;
    return list;
}

std::wstring FormatKaisouItemText(const std::wstring &name, int actual, int planned, int level, int planFlag)
{
    if (planFlag != 4 || level < 1 || level > KAISOU_MAX_DEPTH) return name;
    const int width = 33 - 3 * level;   // 30, 27, 24, 21, 18
    std::wstring text = name;
    // The name is padded but never cut. At level 5 the width is 18, so "ABC" gets 15 blanks before
    // "(0/12)", while a name of 20 characters is followed by its counts directly.
    if (int(text.size()) < width) text.append(size_t(width) - text.size(), L' ');
    wchar_t counts[40];
    swprintf(counts, 40, L"(%d/%d)", actual, planned);
    return text + counts;
}

std::wstring KaisouItemName(const std::wstring &text) { return KaisouWireName(text); }

std::wstring CKaisouTree::ItemName(HTREEITEM item) const
{
    std::wstring text = GetItemText(item).c_str();
    // Counts are shown only with plan flag 4 on levels 1 to 5: elsewhere the text is the name.
    const int depth = Depth(item);
    // Where no suffix was added none may be stripped, or a name that itself ends in "(1/2)" would
    // lose that part.
    if (CountsFlag() != 4 || depth < 1 || depth > KAISOU_MAX_DEPTH) return text;
    return KaisouItemName(text);
}

// Searches from the end, so brackets within the name do no harm: "A(1)  (3/10)" gives 3. A text
// without a slash, or without a bracket before it, counts as 0.
int KaisouShownActual(const std::wstring &text)
{
    size_t slash = text.rfind(L'/');
    if (slash == std::wstring::npos) return 0;
    size_t open = text.rfind(L'(', slash);
    if (open == std::wstring::npos) return 0;
    return _wtoi(text.substr(open + 1, slash - open - 1).c_str());
}

wchar_t FindForbiddenChar(const std::wstring &label)
{
    for (size_t i = 0; i < label.size(); ++i) {
        if (IS_HIGH_SURROGATE(label[i])) {
            ++i;
            continue;
        }
        // wcschr also matches the terminating null of its list, so a null character in the label
        // has to be excluded separately.
        if (wcschr(L"\\/*?|:\"><,", label[i]) && label[i]) return label[i];
    }
    return 0;
}

std::wstring ReadZedirNameFrom(const std::wstring &xmlPath, int planFlag)
{
    std::wstring text;
    // Only an unreadable file gives this placeholder; a readable one without the tags gives an
    // empty name.
    if (!ReadUtf16(xmlPath, text)) return L"工事情報未登録";
    return InEditionGroups(planFlag, kGroupDesign) ? Between(text, L"<業務名称>", L"</業務名称>") : Between(text, L"<工事名称>", L"</工事名称>");
}

bool ReadPhotoXmlClasses(const std::wstring &path, std::wstring (&values)[5], size_t capacity)
{
    // Cleared before the file is opened, so after a false return the caller holds five empty
    // strings and no values of an earlier file.
    for (auto &v : values) v.clear();
    FILE *f = _wfopen(path.c_str(), L"r, ccs=UNICODE");
    if (!f) return false;
    std::wstring text;
    wchar_t line[256];
    while (fgetws(line, 256, f)) text += line;
    fclose(f);
    if (text.empty()) return false;
    static const wchar_t *const kTags[] = {L"写真-大分類", L"写真区分", L"工種", L"種別", L"細別"};
    for (int k = 0; k < 5; ++k) {
        std::wstring tag = kTags[k];
        values[k] = Between(text, L"<" + tag + L">", L"</" + tag + L">");
        // The capacity includes room for a terminator: the default 129 keeps at most 128
        // characters.
        if (values[k].size() > capacity - 1) values[k].resize(capacity - 1);
    }
    return true;
}

bool CKaisouTree::Attach(HWND dialog, int id, const KaisouTreeSettings &settings)
{
    m_set = settings;
    CTreeCtrl::Attach(dialog, id);
    if (!m_hWnd) return false;
    if (!m_set.checkBoxes) SetWindowLongW(m_hWnd, GWL_EXSTYLE, GetWindowLongW(m_hWnd, GWL_EXSTYLE) | WS_EX_ACCEPTFILES);
    if (!m_set.checkBoxes) DragAcceptFiles(m_hWnd, TRUE);
    return Subclass(m_hWnd);
}

int CKaisouTree::Depth(HTREEITEM item) const
{
    // Starting at -1 makes the root 0 and its children level 1, the levels of the hierarchy table;
    // a null item gives -1.
    int d = -1;
    for (; item; item = GetParentItem(item)) ++d;
    return d;
}

int CKaisouTree::ItemImage(HTREEITEM item) const
{
    int image = 0, selected = 0;
    GetItemImage(item, image, selected);
    return image;
}

HTREEITEM CKaisouTree::FindChildByName(HTREEITEM first, const std::wstring &name) const
{
    // Compares names without their counts, so a changed count does not hide an item. Of siblings
    // with the same name the first one wins.
    for (HTREEITEM it = first; it; it = GetNextSiblingItem(it))
        if (ItemName(it) == name) return it;
    return nullptr;
}

HTREEITEM CKaisouTree::InsertTableItem(const KAISOU_ITEM &entry, HTREEITEM parent, int level)
{
    // A name that holds a slash is shown bare, with no counts. Other items start with an actual
    // count of 0, to which ImportKaisouCounts adds later.
    std::wstring text = entry.strName.find(L'/') != std::wstring::npos
                            ? entry.strName
                            : FormatKaisouItemText(entry.strName, 0, entry.nPlan, level, CountsFlag());
    HTREEITEM item = InsertItem(text.c_str(), parent, TVI_LAST, 0, 0, LPARAM(entry.nID));
    // Runs only for level 2 and deeper, where the parent is not the root: the parent's line is
    // redrawn now that it has a child.
    if (item && parent && GetParentItem(parent)) {
        RECT r;
        // TVM_GETITEMRECT expects the item handle at the start of the rectangle it fills. It fails
        // for an item that is not visible, and then nothing is redrawn.
        memcpy(&r, &parent, sizeof(HTREEITEM));  // the item goes in the rectangle
        if (Send(TVM_GETITEMRECT, FALSE, LPARAM(&r))) InvalidateRect(m_hWnd, &r, TRUE);
    }
    return item;
}

HTREEITEM CKaisouTree::AddChildItem(HTREEITEM parent, const std::wstring &name)
{
    const std::wstring bare = ClassLib::TrimWhite(name);
    // The store comes first because the tree item carries the new row's id as its data; id 0 means
    // the row was not added, and the tree stays as it was.
    const int id = m_store.AddItem(int(GetItemData(parent)), bare);
    if (!id) return nullptr;
    std::wstring text = FormatKaisouItemText(bare, 0, 0, Depth(parent) + 1, CountsFlag());
    return InsertItem(text.c_str(), parent, TVI_LAST, 0, 0, LPARAM(id));
}

std::vector<std::wstring> CKaisouTree::PathNames(HTREEITEM item) const
{
    std::vector<std::wstring> names;
    for (; item; item = GetParentItem(item)) names.insert(names.begin(), ItemName(item));
    return names;
}

std::wstring CKaisouTree::GetLevelCaption() const
{
    HTREEITEM sel = GetSelectedItem();
    if (!sel) return L"";
    const int level = Depth(sel);
    return KaisouLevelCaption(HierarchyCaptionsFor(m_set.planFlag, level), level);
}

std::wstring CKaisouTree::ReadZedirName() const
{
    return m_set.checkBoxes ? m_set.rootName : ReadZedirNameFrom(m_set.zedirXml, m_set.planFlag);
}

void CKaisouTree::FirstLoad(int shelf)
{
    if (!m_firstFill) return;
    // Cleared before the load, so a later call returns at once whatever the load's outcome; from
    // then on Refresh refills the tree.
    m_firstFill = false;
    CKaisouProgress wait(LoadCursorW(nullptr, IDC_WAIT));
    if (!m_images) {
        m_images = m_set.checkBoxes ? MakeKaisouCheckImages() : MakeKaisouItemImages();
        SetImageList(m_images);
    }
    if (m_set.checkBoxes) {
        LoadTree(shelf);
        return;
    }
    // Must precede LoadTree, which reads the exchange file this request has the main program
    // write.
    if (m_set.planFlag == 4) NotifyPhotoCount();
    LoadTree(shelf);
    AddAlbumPaths();
    UpdateAlbumMarks();
}

void CKaisouTree::Refresh(int shelf)
{
    // LoadTree reuses a root of the same name and InsertTableItem appends without looking for an
    // existing item, so the old items have to go first or they would appear twice.
    DeleteAllItems();
    if (m_set.planFlag == 4) NotifyPhotoCount();
    LoadTree(shelf);
    AddAlbumPaths();
    UpdateAlbumMarks();
}

namespace {

// The exchange file whole, and how many reads of a line it took: the progress counts them.
std::wstring ReadExchangeFile(const std::wstring &path, int *lines)
{
    std::wstring text;
    *lines = 0;
    // A missing file gives empty text and 0 lines. A line longer than 1023 characters takes
    // several reads and is counted once for each.
    if (FILE *f = _wfopen(path.c_str(), L"r, ccs=UNICODE")) {
        wchar_t buf[1024];
        while (fgetws(buf, 1024, f)) {
            text += buf;
            ++*lines;
        }
        fclose(f);
    }
    return text;
}

} // namespace

bool CKaisouTree::LoadTree(int shelf)
{
    m_shelf = shelf;
    m_store.SetShelf(shelf);
    // The exchange file is read once, here: its lines step the progress with the items.
    int lines = 0;
    const std::wstring exchange = m_set.checkBoxes ? std::wstring() : ReadExchangeFile(m_set.exchangeFile, &lines);
    CKaisouProgress progress(lines + m_store.CountItems(), L"写真整理情報を読み込み中");
    CKaisouItemTable table;
    // A table that could not be read is not an empty one: it is never given a second root.
    const bool loaded = m_store.LoadItemsUpgrade(table);
    const std::wstring name = ReadZedirName();
    if (table.GetCount() == 0) {
        if (loaded) m_store.CreateRootItem();
        // The root row is added to the table in memory even when the read failed, so the tree
        // still has its root while the store stays untouched.
        table.Add(KAISOU_ROOT_ID, name, 0, 0, 0);
    }
    HTREEITEM root = FindChildByName(GetRootItem(), name);
    // Image 2 has bit 0 clear, so the root of the check-mark variant starts unchecked.
    if (!root) root = InsertItem(name.c_str(), TVI_ROOT, TVI_LAST, m_set.checkBoxes ? 2 : 0, m_set.checkBoxes ? 2 : 0, KAISOU_ROOT_ID);
    PlaceKaisouItems(
        table, root, KAISOU_MAX_DEPTH,
        [this](const KAISOU_ITEM &e, void *parent, int level) -> void * {
            KAISOU_ITEM shown = e;
            if (m_set.checkBoxes) shown.strName = ClassLib::TrimWhite(shown.strName);
            return InsertTableItem(shown, static_cast<HTREEITEM>(parent), level);
        },
        [this](void *item) { Expand(static_cast<HTREEITEM>(item)); });
    Expand(root);
    SelectItem(root);
    if (!m_set.checkBoxes && m_set.planFlag == 4) {
        std::map<int, int> plans;
        // Spares ImportKaisouCounts a store query for each item the table already holds.
        for (int i = 0; i < table.GetCount(); ++i) plans[table[i].nID] = table[i].nPlan;
        ImportKaisouCounts(exchange, plans);
    }
    return true;
}

void CKaisouTree::ImportKaisouDat()
{
    int lines = 0;
    ImportKaisouCounts(ReadExchangeFile(m_set.exchangeFile, &lines), {});
}

void CKaisouTree::ImportKaisouCounts(const std::wstring &text, const std::map<int, int> &plans)
{
    // One pass over the lines: each item is found through an index of its parent's children
    // made once, its counts are added up, and its text is set once at the end with the planned
    // count the loaded table holds (the store is asked only for an item it lacks).
    HTREEITEM root = GetRootItem();
    std::map<HTREEITEM, std::map<std::wstring, HTREEITEM>> children;
    auto child = [&](HTREEITEM parent, const std::wstring &name) -> HTREEITEM {
        if (name.find(L'/') != std::wstring::npos) return FindChildByName(GetChildItem(parent), name);
        auto it = children.find(parent);
        if (it == children.end()) {
            it = children.emplace(parent, std::map<std::wstring, HTREEITEM>()).first;
            // emplace keeps the first of equal names, as FindChildByName does. The index stays
            // valid because item texts are changed only after the last line is read.
            for (HTREEITEM c = GetChildItem(parent); c; c = GetNextSiblingItem(c)) it->second.emplace(ItemName(c), c);
        }
        auto found = it->second.find(name);
        return found == it->second.end() ? nullptr : found->second;
    };
    std::vector<std::pair<HTREEITEM, int>> added;
    std::map<HTREEITEM, size_t> slot;
    for (size_t at = 0;;) {
        size_t end = text.find(L'\n', at);
        if (end == std::wstring::npos) break;
        std::wstring rest = text.substr(at, end - at);
        at = end + 1;
        if (!rest.empty() && rest.back() == L'\r') rest.pop_back();
        std::wstring values[5];
        // Each tab closes one value and what is left is the count: "A", "B", three empty values
        // and "3" name item B under A with 3 photos.
        for (auto &v : values) {
            size_t tab = rest.find(L'\t');
            if (tab == std::wstring::npos) continue;
            v = rest.substr(0, tab);
            rest.erase(0, tab + 1);
        }
        // Stepped before lines are skipped, since the progress total counts those lines too.
        CKaisouProgress::Step();
        if (values[0].empty() || !root) continue;
        HTREEITEM item = child(root, values[0]);
        // The first empty value ends the path. A name not found makes the item null, and the line
        // is dropped rather than credited to the parent.
        for (int k = 1; item && k < 5 && !values[k].empty(); ++k) item = child(item, values[k]);
        if (!item) continue;
        auto s = slot.find(item);
        if (s == slot.end()) {
            s = slot.emplace(item, added.size()).first;
            added.emplace_back(item, 0);
        }
        added[s->second].second += _wtoi(rest.c_str());
    }
    for (const auto &[item, count] : added) {
        const int id = int(GetItemData(item));
        auto p = plans.find(id);
        const int planned = p != plans.end() ? p->second : m_store.GetPlanCount(id);
        const std::wstring text0 = GetItemText(item).c_str();
        const int actual = KaisouShownActual(text0) + count;
        // The sum is added to the count already shown: "(3/10)" with lines of 2 and 4 becomes
        // "(9/10)".
        SetItemText(item, FormatKaisouItemText(KaisouItemName(text0), actual, planned, Depth(item), CountsFlag()).c_str());
    }
    // Deleted even when some lines matched no item; since counts are added to those shown, reading
    // the same file again would count its photos twice.
    DeleteFileW(m_set.exchangeFile.c_str());
}

void CKaisouTree::NotifyPhotoCount()
{
    // The request starts from the top-level window that holds the tree, not from the tree control
    // itself.
    HWND top = GetAncestor(m_hWnd, GA_ROOT);
    SendDownZOrder(top, KaisouMsg().photoCnt, 0, 0, false, KAISOU_ANSWER_COUNTS_WRITTEN);
}
