#include "VC_MODULE/Daride/kaisou_ref_tree.h"
#include "VC_MODULE/Daride/kaisou_images.h"
#include "VC_MODULE/Daride/kaisou_master_db.h"
#include "VC_MODULE/Daride/kaisou_progress.h"
#include "VC_MODULE/Daride/kaisou_protocol.h"
#include "VC_MODULE/Daride/kaisou_tree.h"
#include "platform/Brisova/brisova.h"
#include "shared/bookshelf_data/bookshelf_data.h"
#include <windowsx.h>
#include <map>
#include <memory>
#include <vector>

using namespace JETDAO;

namespace {

struct SelectorRow {
    std::initializer_list<int> flags;
    MasterSelector sel;
};

const SelectorRow kSelectors[] = {
    {{8, 90}, {2, 8, 1}},
    {{111}, {2, 8, 2}},
    {{801, 802}, {4, 8, 3}},
    {{15, 62, 74, 80, 81, 82, 83}, {3, 3, 0}},
    {{70, 71, 73}, {1, 3, 0}},
    {{16, 17, 18, 19, 25, 26, 27, 29, 30, 511, 521, 531, 561, 571, 581}, {3, 0, 0}},
    {{301, 304}, {3, 9, 1}},
    {{302, 303, 305, 306}, {1, 9, 1}},
};

int IntOf(const VARIANT &v)
{
    if (v.vt == VT_I4) return v.lVal;
    if (v.vt == VT_I8) return int(v.llVal);
    if (v.vt == VT_BSTR && v.bstrVal) return _wtoi(v.bstrVal);
    return 0;
}

std::wstring TextOf(const VARIANT &v)
{
    return v.vt == VT_BSTR && v.bstrVal ? std::wstring(v.bstrVal, SysStringLen(v.bstrVal)) : std::wstring();
}

// A column some master files lack (the readings): empty then.
std::wstring OptionalText(const CDaoRecordset &rs, const wchar_t *name)
{
    try {
        return TextOf(rs.GetFieldValue(name));
    } catch (CDaoException *e) {
        e->Delete();
        return {};
    }
}

// A code column as text: the masters keep codes as numbers or as text ("A01"), and a row
// belongs below the row of the level above with the same codes either way.
std::wstring CodeText(const CDaoRecordset &rs, const wchar_t *name)
{
    try {
        CDaoVariant v = rs.GetFieldValue(name);
        return v.vt == VT_BSTR && !IsEmptyText(v) ? TextOf(v) : std::to_wstring(IntOf(v));
    } catch (CDaoException *e) {
        e->Delete();
        return {};
    }
}

struct Level {
    const wchar_t *table, *name, *kana;
};
constexpr Level kClassLevels[] = {{L"tMaster1", L"name1", nullptr}, {L"tMaster2", L"name2", nullptr}, {L"tMaster3", L"name3", nullptr}};
constexpr Level kWorkLevels[] = {{L"tFolder1", L"Folder1", L"Folder1Kana"}, {L"tFolder2", L"Folder2", L"Folder2Kana"},
                                 {L"tFolder3", L"Folder3", L"Folder3Kana"}};

// A search text found in a name as the masters' like-patterns find it: literally, with the
// Latin letters of either case taken as one.
bool Contains(const std::wstring &hay, const std::wstring &needle)
{
    if (needle.empty() || needle.size() > hay.size()) return false;
    auto fold = [](wchar_t c) { return c >= L'A' && c <= L'Z' ? wchar_t(c - L'A' + L'a') : c; };
    for (size_t at = 0; at + needle.size() <= hay.size(); ++at) {
        size_t k = 0;
        while (k < needle.size() && fold(hay[at + k]) == fold(needle[k])) ++k;
        if (k == needle.size()) return true;
    }
    return false;
}

constexpr LPARAM kMatchBit = LPARAM(1) << 40;   // set on items whose own text matched a search

} // namespace

MasterSelector MasterSelectorFor(int planFlag)
{
    for (const SelectorRow &r : kSelectors)
        for (int f : r.flags)
            if (f == planFlag) return r.sel;
    return {1, 0, 0};
}

bool CRefTree::Attach(HWND dialog, int id, const RefTreeSettings &settings)
{
    m_set = settings;
    CTreeCtrl::Attach(dialog, id);
    return m_hWnd && Subclass(m_hWnd);
}

int CRefTree::ImageOf(HTREEITEM item) const
{
    int image = 0, sel = 0;
    GetItemImage(item, image, sel);
    return image;
}

std::wstring CRefTree::GetLevelCaption() const
{
    HTREEITEM sel = GetSelectedItem();
    int level = -1;
    for (HTREEITEM p = sel; p; p = GetParentItem(p)) ++level;
    switch (m_set.kind) {
    case RefKind::ClassMaster: return KaisouLevelCaption(KaisouCaptions::ClassMaster, level);
    case RefKind::WorkTypeMaster: return KaisouLevelCaption(KaisouCaptions::WorkTypeMaster, level);
    case RefKind::BuildingMaster:
        return KaisouLevelCaption(m_set.planFlag == 31 && level < 5 ? KaisouCaptions::RepairMaster : KaisouCaptions::BuildingMaster, level);
    case RefKind::GeneralBuildingMaster: return KaisouLevelCaption(KaisouCaptions::BuildingMaster, level);
    case RefKind::OtherConstructions: return OtherConstructionsCaption(m_set.planFlag, level, m_set.repairBlank);
    }
    return L"";
}

bool CRefTree::LoadTree() { return SearchTree(L""); }

bool CRefTree::SearchTree(const std::wstring &text)
{
    if (!m_images) {
        m_images = MakeKaisouCheckImages();
        SetImageList(m_images);
    }
    CKaisouProgress wait(LoadCursorW(nullptr, IDC_WAIT));
    if (m_set.kind == RefKind::WorkTypeMaster && m_loaded && m_set.selector && m_set.selector->type2 != m_loadedType2) {
        // Another set of work types: the old one, which may be large, goes without a repaint
        // per item.
        const LRESULT height = Send(TVM_GETITEMHEIGHT, 0, 0);
        Send(TVM_SETITEMHEIGHT, 1, 0);
        DeleteAllItems();
        Send(TVM_SETITEMHEIGHT, WPARAM(height), 0);
    }
    DeleteAllItems();
    bool ok = false;
    switch (m_set.kind) {
    case RefKind::ClassMaster:
    case RefKind::WorkTypeMaster: ok = LoadCodeLevels(text); break;
    case RefKind::BuildingMaster:
        ok = LoadMasterTable(m_set.planFlag == 4 ? L"建築" : L"営繕撮影対象", text);
        break;
    case RefKind::GeneralBuildingMaster: ok = LoadMasterTable(L"一般建築", text); break;
    case RefKind::OtherConstructions: ok = LoadOtherConstructions(); break;
    }
    const bool building = m_set.kind == RefKind::BuildingMaster || m_set.kind == RefKind::GeneralBuildingMaster;
    if (!ok) DeleteAllItems();
    else if (!text.empty()) {
        Prune(text);
        if (m_set.kind == RefKind::WorkTypeMaster) DropWorkTypesWithoutDetails();
    }
    else if (building)
        for (HTREEITEM c = GetRootItem(); c; c = GetNextSiblingItem(c)) Expand(c);
    if (ok && building && !GetSelectedItem() && GetRootItem()) SelectItem(GetRootItem());
    m_loaded = ok;
    m_tried = true;
    m_searched = !text.empty();
    if (m_set.selector) m_loadedType2 = m_set.selector->type2;
    InvalidateRect(m_hWnd, nullptr, TRUE);
    return ok;
}

bool CRefTree::NeedsFullLoad() const
{
    if (m_set.kind == RefKind::ClassMaster) return !m_tried || m_searched;
    if (!m_loaded || m_searched) return true;
    return m_set.kind == RefKind::WorkTypeMaster && m_set.selector && m_set.selector->type2 != m_loadedType2;
}

namespace {

// The rows a code master's load reads, for the total of the progress under which it reads them:
// the count stops at the first level without rows; 0 (reported) when a level cannot be read.
int CountMasterRows(CDaoDatabase &db, const std::wstring (&sql)[3], const CDaoParams &params)
{
    int total = 0;
    try {
        for (const std::wstring &statement : sql) {
            CDaoRecordset rs(&db);
            rs.Open(dbOpenDynaset, statement.c_str(), dbReadOnly, params);
            if (rs.IsEOF()) break;
            rs.MoveLast();
            total += int(rs.GetRecordCount());
        }
        return total;
    } catch (CDaoException *e) {
        e->ReportError(0, 0);
        e->Delete();
        return 0;
    }
}

} // namespace

bool CRefTree::LoadCodeLevels(const std::wstring &filter)
{
    const bool work = m_set.kind == RefKind::WorkTypeMaster;
    const Level *levels = work ? kWorkLevels : kClassLevels;
    MasterSelector s = m_set.selector ? *m_set.selector : MasterSelectorFor(m_set.planFlag);
    int t1 = s.type1, t2 = s.type2;
    std::wstring where0;
    CDaoParams p0;
    if (work) {
        if (s.code1 == 4 && s.type1 == 8 && filter.empty() && m_set.selector) m_set.selector->type2 = t2 = 3;
        const bool both = !(t1 == 0 || t1 == 3 || t2 == 0);
        where0 = both ? L"tFolder1.type1 = ? and tFolder1.type2 = ?" : L"tFolder1.type1 = ?";
        p0 = both ? CDaoParams{t1, t2} : CDaoParams{t1};
    } else {
        if (t1 == 3 || t1 == 9) t1 = 0;
        if (s.type1 == 9 && s.type2 == 1) t2 = 0;
        where0 = L"tMaster1.code1 = ? and tMaster1.type1 = ? and tMaster1.type2 = ?";
        p0 = {s.code1, t1, t2};
    }
    try {
        CDaoDatabase db;
        db.Open(m_set.database.c_str(), FALSE, TRUE, L"");
        std::wstring sql[3];
        const std::wstring top = levels[0].table;
        // The details go in the order of their own codes where the master has them.
        bool detailCodes = !work;
        if (work) try {
                CDaoRecordset probe(&db);
                probe.Open(dbOpenDynaset, L"select code3 from tFolder3 where 0 = 1", dbReadOnly);
                detailCodes = true;
            } catch (CDaoException *e) {
                e->Delete();
            }
        for (int k = 0; k < 3; ++k) {
            const std::wstring t = levels[k].table;
            sql[k] = k == 0 ? L"select * from " + t + L" where " + where0 + L" order by code1"
                            : L"select " + t + L".* from " + top + L" INNER JOIN " + t + L" ON " + top + L".code1 = " + t +
                                  L".code1 WHERE " + where0 + L" order by " + t + L".code1, " + t + L".code2" +
                                  (k == 2 && detailCodes ? L", " + t + L".code3" : L"");
        }
        std::unique_ptr<CKaisouProgress> progress;
        if (m_set.showProgress) progress = std::make_unique<CKaisouProgress>(CountMasterRows(db, sql, p0), L"マスタ情報を読み込み中");
        std::map<std::vector<std::wstring>, HTREEITEM> byCodes;
        for (int k = 0; k < 3; ++k) {
            CDaoRecordset rs(&db);
            rs.Open(dbOpenDynaset, sql[k].c_str(), dbReadOnly, p0);
            for (; !rs.IsEOF(); rs.MoveNext()) {
                std::vector<std::wstring> codes;
                for (int c = 0; c <= k; ++c) codes.push_back(CodeText(rs, (L"code" + std::to_wstring(c + 1)).c_str()));
                HTREEITEM parent = TVI_ROOT;
                if (k > 0) {
                    auto it = byCodes.find(std::vector<std::wstring>(codes.begin(), codes.end() - 1));
                    if (it == byCodes.end()) {
                        MessageBoxW(GetAncestor(m_hWnd, GA_ROOT), L"DBが壊れています！！", L"写真整理ツール", MB_OK);
                        return false;
                    }
                    parent = it->second;
                }
                const std::wstring name = TextOf(rs.GetFieldValue(levels[k].name));
                const int image = (k == 0 && !work) ? 2 : 0;
                LPARAM data = _wtoi(codes.back().c_str());
                if (!filter.empty() && (Contains(name, filter) || (levels[k].kana && Contains(OptionalText(rs, levels[k].kana), filter))))
                    data |= kMatchBit;
                HTREEITEM item = InsertItem(name.c_str(), parent, TVI_LAST, image, image, data);
                byCodes.emplace(codes, item);  // the first item of a code path takes its children
                if (k == 1 && !work) Expand(parent);
                if (progress) CKaisouProgress::Step();
            }
        }
        if (!work && !GetSelectedItem() && GetRootItem()) SelectItem(GetRootItem());
        return true;
    } catch (CDaoException *e) {
        e->ReportError(0, 0);
        e->Delete();
        return false;
    }
}

namespace {

// The number of rows of a hierarchy table, for the total of the progress that reads them; 0
// (reported) when the database cannot be read.
int CountHierarchyRows(const std::wstring &path, const wchar_t *table)
{
    try {
        CDaoDatabase db;
        db.Open(path.c_str(), FALSE, TRUE, L"");
        CDaoRecordset rs(&db);
        rs.Open(dbOpenDynaset, (std::wstring(L"select * from ") + table).c_str(), dbReadOnly);
        if (rs.IsEOF()) return 0;
        rs.MoveLast();
        return int(rs.GetRecordCount());
    } catch (CDaoException *e) {
        e->ReportError(0, 0);
        e->Delete();
        return 0;
    }
}

bool SameFolder(std::wstring a, std::wstring b)
{
    while (!a.empty() && a.back() == L'\\') a.pop_back();
    while (!b.empty() && b.back() == L'\\') b.pop_back();
    return _wcsicmp(a.c_str(), b.c_str()) == 0;
}

} // namespace

// Every row in id order, each with its parent; every row read is a step of the running progress.
// A database that does not open gives false. A read that fails once the database is open is
// reported; `keepPartial` then keeps the rows read so far (true), else none are kept (false).
bool CRefTree::ReadHierarchyRows(const std::wstring &path, const wchar_t *table, HierarchyRows &rows, bool keepPartial)
{
    rows.items.RemoveAll();
    rows.parentOf.clear();
    CDaoDatabase db;
    try {
        db.Open(path.c_str(), FALSE, TRUE, L"");
    } catch (CDaoException *e) {
        e->ReportError(0, 0);
        e->Delete();
        return false;
    }
    try {
        CDaoRecordset rs(&db);
        rs.Open(dbOpenDynaset, (std::wstring(L"select * from ") + table + L" order by 項目ＩＤ asc").c_str(), dbReadOnly);
        for (; !rs.IsEOF(); rs.MoveNext()) {
            const int id = IntOf(rs.GetFieldValue(L"項目ＩＤ"));
            const std::wstring name = TextOf(rs.GetFieldValue(L"名称"));
            const int child = IntOf(rs.GetFieldValue(L"子ＩＤ")), next = IntOf(rs.GetFieldValue(L"弟ＩＤ"));
            const int parent = IntOf(rs.GetFieldValue(L"親ＩＤ"));
            rows.items.Add(id, name, child, next, 0);
            rows.parentOf[id] = parent;
            CKaisouProgress::Step();
        }
        return true;
    } catch (CDaoException *e) {
        e->ReportError(0, 0);
        e->Delete();
        if (keepPartial) return true;
        rows.items.RemoveAll();
        rows.parentOf.clear();
        return false;
    }
}

// The rows below `under`; the rows whose parent is 0 are the top, in the order of their
// sibling chain. Six levels at most from the top of the tree.
void CRefTree::PlaceHierarchyRows(HierarchyRows &rows, HTREEITEM under, const std::wstring &filter)
{
    CKaisouItemTable &items = rows.items;
    for (int i = 0; i < items.GetCount(); ++i) items[i].pData = nullptr;
    const bool merge = m_set.kind == RefKind::OtherConstructions;
    std::unique_ptr<CKaisouProgress> progress;
    if (!filter.empty()) {
        int hits = 0;
        for (int i = 0; i < items.GetCount(); ++i) hits += Contains(items[i].strName, filter);
        progress = std::make_unique<CKaisouProgress>(hits, L"マスタ情報を読み込み中");
    }
    struct Walker {
        CRefTree &t;
        CKaisouItemTable &tab;
        const std::wstring &filter;
        bool merge;
        void Walk(KAISOU_ITEM *e, HTREEITEM parent, int depth)
        {
            for (; e && !e->pData && depth <= KAISOU_MAX_DEPTH; e = tab.Find(e->nNextID)) {
                // The top items of a master's whole table carry no id.
                LPARAM data = parent == TVI_ROOT && filter.empty() ? 0 : e->nID;
                if (!filter.empty() && Contains(e->strName, filter)) {
                    data |= kMatchBit;
                    CKaisouProgress::Step();
                }
                // Below a construction, equally named items of several constructions are one;
                // a master shows each of its rows.
                HTREEITEM item = nullptr;
                if (merge && parent != TVI_ROOT)
                    for (HTREEITEM c = t.GetChildItem(parent); c && !item; c = t.GetNextSiblingItem(c))
                        if (std::wstring(t.GetItemText(c).c_str()) == e->strName) item = c;
                if (!item) item = t.InsertItem(e->strName.c_str(), parent, TVI_LAST, 0, 0, data);
                e->pData = item;
                Walk(tab.Find(e->nChildID), item, depth + 1);
            }
        }
    } walker{*this, items, filter, merge};
    // The top chain starts at the first row without a parent that no row names as next sibling.
    std::map<int, bool> isNext;
    for (int i = 0; i < items.GetCount(); ++i) isNext[items[i].nNextID] = true;
    for (int i = 0; i < items.GetCount(); ++i)
        if (rows.parentOf[items[i].nID] == 0 && !isNext[items[i].nID]) {
            KAISOU_ITEM *start = &items[i];
            if (under != TVI_ROOT && start->nID == KAISOU_ROOT_ID) start = items.Find(start->nChildID);   // the ROOT row
            walker.Walk(start, under, under == TVI_ROOT ? 0 : 1);
            break;
        }
}

// A master's table is read once, under its progress, and kept for the run: a search or the
// full tree again is built from memory.
bool CRefTree::LoadMasterTable(const wchar_t *table, const std::wstring &filter)
{
    if (m_master.items.GetCount() == 0 || m_masterTable != table) {
        m_masterTable.clear();
        CKaisouProgress progress(CountHierarchyRows(m_set.database, table), L"マスタ情報を読み込み中");
        if (!ReadHierarchyRows(m_set.database, table, m_master, false)) return false;
        m_masterTable = table;
    }
    PlaceHierarchyRows(m_master, TVI_ROOT, filter);
    return true;
}

// Every other bookshelf of the data root whose construction follows the same plan flag: one
// pass finds them and counts their rows, so that the progress of the pass that builds the tree
// is right.
bool CRefTree::LoadOtherConstructions()
{
    using KCheckStandardFn = int (*)(const wchar_t *);
    HMODULE lib = LoadLibraryW(L"Caldrix.dll");
    auto check = lib ? reinterpret_cast<KCheckStandardFn>(reinterpret_cast<void *>(GetProcAddress(lib, "KCheckStandard"))) : nullptr;
    struct Construction {
        std::wstring dataDir;
        bool hasDb;
    };
    std::vector<Construction> found;
    int total = 0;
    for (int n = 0; n < 1000; ++n) {
        if (n == m_set.ownShelf) continue;
        const std::wstring folder = m_set.database + L"\\" + bksdata::BookshelfFolderName(n);
        if (GetFileAttributesW(folder.c_str()) == INVALID_FILE_ATTRIBUTES) break;
        std::wstring dataDir = bksdata::BookshelfAlbumFolderSetting(folder);
        if (dataDir.empty()) dataDir = folder;
        if (GetFileAttributesW(dataDir.c_str()) == INVALID_FILE_ATTRIBUTES) break;
        if (!m_set.ownDataFolder.empty() && SameFolder(dataDir, m_set.ownDataFolder)) continue;
        if (check && check(dataDir.c_str()) != m_set.planFlag) continue;
        const std::wstring db = dataDir + L"\\" + KAISOU_DB_FILE;
        const bool hasDb = GetFileAttributesW(db.c_str()) != INVALID_FILE_ATTRIBUTES;
        if (hasDb) total += CountHierarchyRows(db, KAISOU_TABLE);
        found.push_back({dataDir, hasDb});
    }
    CKaisouProgress progress(total, L"他工事の写真整理情報を読み込み中");
    for (const Construction &c : found) {
        HierarchyRows rows;
        // A construction without a hierarchy database is shown with no items; one whose
        // database does not open is left out; one whose rows cannot all be read shows those read.
        if (c.hasDb && !ReadHierarchyRows(c.dataDir + L"\\" + KAISOU_DB_FILE, KAISOU_TABLE, rows, true)) {
            InvalidateRect(m_hWnd, nullptr, TRUE);
            continue;
        }
        const std::wstring name = ReadZedirNameFrom(c.dataDir + L"\\VURUD.XML", m_set.planFlag);
        HTREEITEM top = nullptr;
        for (HTREEITEM t = GetRootItem(); t && !top; t = GetNextSiblingItem(t))
            if (std::wstring(GetItemText(t).c_str()) == name) top = t;
        if (!top) top = InsertItem(name.c_str(), TVI_ROOT, TVI_LAST, 2, 2, KAISOU_ROOT_ID);
        PlaceHierarchyRows(rows, top, L"");
        if (GetChildItem(top)) Expand(top);
    }
    if (!GetSelectedItem() && GetRootItem()) SelectItem(GetRootItem());
    return true;
}

// After a search only the matching items and their paths stay (and, below a match, its
// subtree). The building masters open the path down to every match, a match below another
// one included; the work-type master opens nothing.
void CRefTree::Prune(const std::wstring &)
{
    struct P {
        CRefTree &t;
        bool open;
        // True when the item or one below it matched; `inHit`: it lies below a match and stays.
        bool Keep(HTREEITEM item, bool inHit)
        {
            const bool hit = (t.GetItemData(item) & kMatchBit) != 0;
            bool below = false;
            for (HTREEITEM c = t.GetChildItem(item), next; c; c = next) {
                next = t.GetNextSiblingItem(c);
                if (Keep(c, inHit || hit)) below = true;
                else if (!inHit && !hit) t.DeleteItem(c);
            }
            if (below && open) t.Expand(item);
            return hit || below;
        }
    } p{*this, m_set.kind != RefKind::WorkTypeMaster};
    for (HTREEITEM c = GetRootItem(), next; c; c = next) {
        next = GetNextSiblingItem(c);
        if (!p.Keep(c, false)) DeleteItem(c);
    }
}

// A work-type search shows the details whose path holds the text, with their kinds and work
// types: a kind left without a detail, and a work type left without a kind, are no result.
void CRefTree::DropWorkTypesWithoutDetails()
{
    for (HTREEITEM w = GetRootItem(), nextW; w; w = nextW) {
        nextW = GetNextSiblingItem(w);
        for (HTREEITEM k = GetChildItem(w), nextK; k; k = nextK) {
            nextK = GetNextSiblingItem(k);
            if (!GetChildItem(k)) DeleteItem(k);
        }
        if (!GetChildItem(w)) DeleteItem(w);
    }
}

void CRefTree::SetCheckUpward(HTREEITEM item, bool tick)
{
    const int image = ImageOf(item);
    SetItemImage(item, tick ? image | 1 : image & ~1, tick ? image | 1 : image & ~1);
    HTREEITEM parent = GetParentItem(item);
    if (tick) {
        for (HTREEITEM p = parent; p; p = GetParentItem(p)) SetItemImage(p, ImageOf(p) | 1, ImageOf(p) | 1);
    } else if (parent && (ImageOf(parent) & 2)) {
        bool any = false;
        for (HTREEITEM c = GetChildItem(parent); c && !any; c = GetNextSiblingItem(c)) any = IsTicked(c);
        const int pi = any ? ImageOf(parent) | 1 : ImageOf(parent) & ~1;
        SetItemImage(parent, pi, pi);
    }
}

void CRefTree::SetCheckSubtree(HTREEITEM first, bool tick)
{
    for (HTREEITEM c = first; c; c = GetNextSiblingItem(c)) {
        const int image = tick ? ImageOf(c) | 1 : ImageOf(c) & ~1;
        SetItemImage(c, image, image);
        SetCheckSubtree(GetChildItem(c), tick);
    }
}

void CRefTree::Toggle(HTREEITEM item)
{
    const bool tick = !IsTicked(item);
    SetCheckUpward(item, tick);
    SetCheckSubtree(GetChildItem(item), tick);
}

void CRefTree::CollectChecked(CKaisouItemTable &table) const
{
    struct C {
        const CRefTree &t;
        CKaisouItemTable &tab;
        std::vector<std::wstring> floors;
        // Adds an entry below `parent` after `prev` (the last entry of this level so far).
        int Link(const std::wstring &name, int parent, int &prev)
        {
            const int idx = tab.Add(tab.GetCount(), name, 0, 0, 0);
            if (prev >= 0) tab[prev].nNextID = idx;
            else if (parent >= 0) tab[parent].nChildID = idx;
            prev = idx;
            return idx;
        }
        void Chain(HTREEITEM first, int parent)
        {
            int prev = -1;
            for (HTREEITEM c = first; c; c = t.GetNextSiblingItem(c)) {
                if (!t.IsTicked(c)) continue;
                const std::wstring text = t.GetItemText(c).c_str();
                if (t.m_set.perFloor && text == L"（各階毎）") {
                    // One copy of the marker's ticked subtree per floor; no floors, nothing.
                    for (const std::wstring &f : floors) Chain(t.GetChildItem(c), Link(f, parent, prev));
                    continue;
                }
                Chain(t.GetChildItem(c), Link(text, parent, prev));
            }
        }
    } c{*this, table, {}};
    for (int i = 1; i <= m_floorsAbove; ++i) c.floors.push_back(std::to_wstring(i) + L"F");
    for (int i = 1; i <= m_floorsBelow; ++i) c.floors.push_back(L"B" + std::to_wstring(i) + L"F");
    c.Chain(GetRootItem(), -1);
}

void CRefTree::TransferChecked(HWND target, UINT msg)
{
    CKaisouProgress wait(LoadCursorW(nullptr, IDC_WAIT));
    CKaisouItemTable &list = RefTransferList();
    list.RemoveAll();
    CollectChecked(list);
    if (m_set.kind == RefKind::ClassMaster && m_set.selector) {
        int n = 1;
        for (HTREEITEM c = GetRootItem(); c; c = GetNextSiblingItem(c), ++n)
            if (IsTicked(c)) {
                m_set.selector->type2 = n;
                break;
            }
    }
    {
        CKaisouProgress progress(list.GetCount(), m_set.kind == RefKind::OtherConstructions ? L"他工事よりチェック付き項目を転送中"
                                                                                          : L"マスタよりチェック付き項目を転送中");
        SendMessageW(target, msg, 0, 0);
    }
    list.RemoveAll();
}

void CRefTree::CollectDragged(HTREEITEM item, CKaisouItemTable &table) const
{
    std::vector<HTREEITEM> path;
    for (HTREEITEM p = item; p; p = GetParentItem(p)) path.insert(path.begin(), p);
    int last = -1;
    for (HTREEITEM p : path) {
        const int idx = table.Add(table.GetCount(), std::wstring(GetItemText(p).c_str()), 0, 0, 0);
        if (last >= 0) table[last].nChildID = idx;
        last = idx;
    }
    struct S {
        const CRefTree &t;
        CKaisouItemTable &tab;
        void Chain(HTREEITEM first, int parent)
        {
            int prev = -1;
            for (HTREEITEM c = first; c; c = t.GetNextSiblingItem(c)) {
                const int idx = tab.Add(tab.GetCount(), std::wstring(t.GetItemText(c).c_str()), 0, 0, 0);
                if (prev >= 0) tab[prev].nNextID = idx;
                else tab[parent].nChildID = idx;
                prev = idx;
                Chain(t.GetChildItem(c), idx);
            }
        }
    } s{*this, table};
    if (last >= 0) s.Chain(GetChildItem(item), last);
}

void CRefTree::OnBeginDrag(NMTREEVIEWW *nm)
{
    if (!m_set.allowDrag || CKaisouProgress::Depth() > 0 || !nm->itemNew.hItem) return;
    m_dragItem = nm->itemNew.hItem;
    SelectItem(m_dragItem);
    const int image = ImageOf(m_dragItem);
    SetItemImage(m_dragItem, 4, 4);   // the box does not show in the drag image
    m_dragImages = TreeView_CreateDragImage(m_hWnd, m_dragItem);
    SetItemImage(m_dragItem, image, image);
    RECT r;
    memcpy(&r, &m_dragItem, sizeof(HTREEITEM));  // the item goes in the rectangle
    Send(TVM_GETITEMRECT, TRUE, LPARAM(&r));
    if (m_dragImages) ImageList_BeginDrag(m_dragImages, 0, nm->ptDrag.x - r.left + 19, nm->ptDrag.y - r.top);
    POINT screen = nm->ptDrag;
    ClientToScreen(m_hWnd, &screen);
    ImageList_DragEnter(nullptr, screen.x, screen.y);
    m_dragging = true;
    SetCapture(m_hWnd);
}

void CRefTree::EndDrag(bool drop)
{
    m_dragging = false;
    ReleaseCapture();
    ImageList_EndDrag();
    ImageList_DragLeave(nullptr);
    if (m_dragImages) ImageList_Destroy(m_dragImages);
    m_dragImages = nullptr;
    if (!drop || !m_dragItem) return;
    POINT pt;
    GetCursorPos(&pt);
    HWND target = WindowFromPoint(pt);
    const KaisouMessages &m = KaisouMsg();
    if (!target || SendMessageW(target, m.queryDropRef, 0, 0) != KAISOU_ANSWER_REF_ACCEPTED) return;
    CKaisouProgress wait(LoadCursorW(nullptr, IDC_WAIT));
    CKaisouItemTable &list = RefTransferList();
    list.RemoveAll();
    CollectDragged(m_dragItem, list);
    {
        CKaisouProgress progress(list.GetCount(), m_set.kind == RefKind::OtherConstructions ? L"他工事より階層情報を転送中"
                                                                                          : L"マスタより階層情報を転送中");
        SendMessageW(target, m.doDropRefTree, 0, 0);
    }
    list.RemoveAll();
}

bool CRefTree::OnWindowMessage(UINT msg, WPARAM, LPARAM lp, LRESULT &result)
{
    if (m_dragging && msg == WM_MOUSEMOVE) {
        POINT pt;
        GetCursorPos(&pt);
        ImageList_DragMove(pt.x, pt.y);
        HWND target = WindowFromPoint(pt);
        const bool ok = target && SendMessageW(target, KaisouMsg().queryDropRef, 0, 0) == KAISOU_ANSWER_REF_ACCEPTED;
        SetCursor(LoadCursorW(nullptr, ok ? IDC_ARROW : IDC_NO));
        return false;
    }
    if (m_dragging && msg == WM_LBUTTONUP) {
        EndDrag(true);
        return false;
    }
    if ((msg == WM_RBUTTONDOWN || msg == WM_MBUTTONDOWN) && m_set.allowDrag && m_set.kind != RefKind::WorkTypeMaster) {
        if (!m_dragging) SetFocus(m_hWnd);
        return result = 0, true;
    }
    if (msg != WM_LBUTTONDOWN && msg != WM_LBUTTONDBLCLK) return false;
    TVHITTESTINFO hit = {{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)}};
    HTREEITEM item = HTREEITEM(Send(TVM_HITTEST, 0, LPARAM(&hit)));
    if (!item || !(hit.flags & TVHT_ONITEMICON)) return false;
    if (msg == WM_LBUTTONDBLCLK) {
        if (m_set.kind == RefKind::WorkTypeMaster) return false;
        return result = 0, true;
    }
    // A click on a box shows the wait cursor; while a progress operation runs it does nothing
    // more (no tick, no selection, no focus).
    SetCursor(LoadCursorW(nullptr, IDC_WAIT));
    if (CKaisouProgress::Depth() > 0) return result = 0, true;
    Toggle(item);
    SelectItem(item);
    SetFocus(m_hWnd);
    return result = 0, true;
}
