// Plan flag 4: one folder per item of the construction hierarchy, nested as the items are;
// the topmost folder takes the construction name at the end.
#include "construction/delivery_out/foldertree/tree_internal.h"
#include "construction/records/fileutil_paths.h"
#include "platform/Brisova/brisova.h"
#include "platform/Corvell/corvell.h"
#include "platform/Corvell/image_checks.h"
#include <map>
#include <set>
#include <vector>

namespace {

constexpr int kRootItemId = 1;

struct HIERARCHY_ITEM {
    long id;
    long parent;
    std::wstring name;
};

std::vector<HIERARCHY_ITEM> ReadHierarchy(const std::wstring &path)
{
    JETDAO::CDaoDatabase db;
    db.Open(path.c_str(), FALSE, TRUE, L"");
    JETDAO::CDaoRecordset rs(&db);
    rs.Open(JETDAO::dbOpenSnapshot, L"SELECT 項目ＩＤ, 親ＩＤ, 名称 FROM ZEVEZEDARAZ ORDER BY 項目ＩＤ", JETDAO::dbReadOnly);
    std::vector<HIERARCHY_ITEM> items;
    for (; !rs.IsEOF(); rs.MoveNext())
        items.push_back({TreeFieldInt(rs.GetFieldValue(L"項目ＩＤ")), TreeFieldInt(rs.GetFieldValue(L"親ＩＤ")),
                         TreeFieldText(rs.GetFieldValue(L"名称"))});
    rs.Close();
    db.Close();
    return items;
}

// The item's folder below the output folder, from its name and its ancestors' names. False
// when the chain names a missing item, comes back to an item it passed, or holds a refused name.
bool ItemRelativePath(const std::map<long, const HIERARCHY_ITEM *> &byId, const HIERARCHY_ITEM &item,
                      std::wstring &relative)
{
    std::set<long> passed;
    std::wstring path;
    for (const HIERARCHY_ITEM *cur = &item;;) {
        std::wstring component;
        if (!passed.insert(cur->id).second || !MakeTreeComponent(cur->name, component)) return false;
        path = path.empty() ? component : component + L"\\" + path;
        if (cur->parent <= 0) break;
        auto it = byId.find(cur->parent);
        if (it == byId.end()) return false;
        cur = it->second;
    }
    relative = path;
    return true;
}

std::wstring Plan4Extension(const std::wstring &source)
{
    // The photo keeps its format; a TIFF is not to be named as a JPEG.
    std::wstring ext = TreePathExtension(source);
    return (!_wcsicmp(ext.c_str(), L"tif") || !_wcsicmp(ext.c_str(), L"tiff")) ? L"TIF" : L"JPG";
}

void CopyItemPhotos(TREE_RUN &run, JETDAO::CDaoDatabase &photoDb, const HIERARCHY_ITEM &item, const std::wstring &folder)
{
    JETDAO::CDaoRecordset rs(&photoDb);
    rs.Open(JETDAO::dbOpenSnapshot,
            L"SELECT 写真ファイル名, 写真ファイル日本語名 FROM 写真ファイル情報 "
            L"WHERE 写真ファイル情報予備 = ? AND メディア番号 = ? ORDER BY シリアル番号",
            JETDAO::dbReadOnly, {std::to_wstring(TreeStoredMedium(run, true)), item.id});
    for (; !rs.IsEOF(); rs.MoveNext()) {
        std::wstring source = TreeFieldText(rs.GetFieldValue(L"写真ファイル日本語名"));
        if (IsReserveImageFile(source.c_str())) continue;
        std::wstring name;
        if (!MakeTreeComponent(run.nPhotoType == 1 ? TreeFieldText(rs.GetFieldValue(L"写真ファイル名"))
                                                   : std::wstring(GetFileName(source.c_str())),
                               name)) {
            run.bIncomplete = true;
            continue;
        }
        CopyTreePhoto(run, source, TreeWithExtension(folder + L"\\" + name, Plan4Extension(source).c_str()));
    }
    rs.Close();
}

} // namespace

void BuildHierarchyTree(TREE_RUN &run, JETDAO::CDaoDatabase &photoDb, const std::wstring &kojiName)
{
    std::vector<HIERARCHY_ITEM> items = ReadHierarchy(TempFolder() + L"ZEVEZEDARAZ.MDB");
    std::map<long, const HIERARCHY_ITEM *> byId;
    for (const HIERARCHY_ITEM &it : items) byId.emplace(it.id, &it);

    const HIERARCHY_ITEM *root = nullptr;
    for (const HIERARCHY_ITEM &item : items) {
        if (item.id == kRootItemId) root = &item;
        // An item whose chain is broken cannot be placed, nor can its photos; the items whose
        // chains are sound still are. Missing ancestor folders (an item moved below one with a
        // higher ID) are made on the way.
        std::wstring relative;
        if (!ItemRelativePath(byId, item, relative)) {
            run.bIncomplete = true;
            continue;
        }
        std::wstring folder = run.outputFolder + L"\\" + relative;
        if (!CreateTreeFolder(run, folder)) {
            run.bIncomplete = true;
            continue;
        }
        CopyItemPhotos(run, photoDb, item, folder);
    }
    if (!root) return;

    std::wstring rootName, koji;
    if (!MakeTreeComponent(root->name, rootName) || !MakeTreeComponent(kojiName, koji)) {
        run.bIncomplete = true;
        return;
    }
    if (rootName == koji) return;
    std::wstring from = run.outputFolder + L"\\" + rootName, to = run.outputFolder + L"\\" + koji;
    // A folder of the construction name from an earlier run stays; the new tree keeps the root's name.
    if (!MoveFileW(from.c_str(), to.c_str())) run.bIncomplete = true;
}
