// Album and photo marks of the hierarchy tool's tree, the items that albums name but the
// table lacks, and the shown counts handed to the progress copy.
#include "VC_MODULE/Daride/kaisou_tree.h"
#include "VC_MODULE/Daride/kaisou_progress.h"
#include "platform/ClassLib/cstring.h"
#include "platform/ClassLib/files.h"
#include <cwctype>

namespace {

using KXxmCheckFn = int (*)(const wchar_t *);

// Bound by name each time the marks are set; the library stays loaded.
KXxmCheckFn BindXmlKindCheck()
{
    HMODULE lib = LoadLibraryW(L"Caldrix.dll");
    return lib ? reinterpret_cast<KXxmCheckFn>(reinterpret_cast<void *>(GetProcAddress(lib, "KXxmCheck"))) : nullptr;
}

} // namespace

void CKaisouTree::WalkAlbums(const std::function<void(const std::wstring &, const std::wstring (&)[5])> &fn)
{
    for (int n = 0;; ++n) {
        const std::wstring folder = m_set.albumFolder + L"\\" + std::to_wstring(n);
        DWORD a = GetFileAttributesW(folder.c_str());
        if (a == INVALID_FILE_ATTRIBUTES) break;
        const std::wstring ini = folder + L"\\kphotoInf.ini";
        std::wstring values[5];
        if (ClassLib::FileExists(ini.c_str()))
            for (int k = 0; k < 5; ++k) {
                wchar_t key[2] = {wchar_t(L'0' + k), 0}, buf[260] = L"";
                GetPrivateProfileStringW(L"ALBUMXML", key, L"", buf, 260, ini.c_str());
                values[k] = ClassLib::TrimWhite(buf);
            }
        else
            values[0].clear();
        fn(folder, values);
    }
}

void CKaisouTree::AddAlbumPaths()
{
    if (m_set.checkBoxes || m_set.albumFolder.empty()) return;
    WalkAlbums([&](const std::wstring &, const std::wstring (&v)[5]) {
        HTREEITEM item = GetRootItem();
        if (!item || v[0].empty()) return;
        for (int k = 0; k < 5 && !v[k].empty(); ++k) {
            HTREEITEM found = FindChildByName(GetChildItem(item), v[k]);
            if (!found) {
                found = AddChildItem(item, v[k]);
                if (!found) return;
                Expand(item);
            }
            item = found;
        }
    });
}

// The item at the end of a classification path from the root. The album rule keeps walking
// while any later value is set (an empty value in between then finds nothing); the photo
// rule goes one level deeper only while the next value is set.
HTREEITEM CKaisouTree::WalkValues(const std::wstring (&v)[5], bool albumRule) const
{
    HTREEITEM root = GetRootItem();
    if (!root || v[0].empty()) return nullptr;
    HTREEITEM item = FindChildByName(GetChildItem(root), v[0]);
    for (int k = 1; item && k < 5; ++k) {
        bool more = false;
        for (int j = k; j < 5; ++j) more |= !v[j].empty();
        if (albumRule ? !more : v[k].empty()) break;
        if (v[k].empty()) return nullptr;
        item = FindChildByName(GetChildItem(item), v[k]);
    }
    return item;
}

void CKaisouTree::UpdateAlbumMarks()
{
    if (m_set.checkBoxes || m_set.albumFolder.empty()) return;
    KXxmCheckFn kind = m_set.planFlag == 4 ? BindXmlKindCheck() : nullptr;
    WalkAlbums([&](const std::wstring &folder, const std::wstring (&v)[5]) {
        if (HTREEITEM item = WalkValues(v, true)) {
            const int image = ItemImage(item);
            SetImage(item, image == KI_PHOTO || image == KI_ALBUM_PHOTO ? KI_ALBUM_PHOTO : KI_ALBUM);
        }
        if (m_set.planFlag != 4 || !kind) return;
        WIN32_FIND_DATAW fd;
        HANDLE h = FindFirstFileW((folder + L"\\*.XML").c_str(), &fd);
        if (h == INVALID_HANDLE_VALUE) return;
        do {
            const std::wstring path = folder + L"\\" + fd.cFileName;
            std::wstring p[5];
            if (kind(path.c_str()) != 1 || !ReadPhotoXmlClasses(path, p)) continue;
            if (HTREEITEM item = WalkValues(p, false)) {
                const int image = ItemImage(item);
                SetImage(item, image == KI_ALBUM || image == KI_ALBUM_PHOTO ? KI_ALBUM_PHOTO : KI_PHOTO);
            }
        } while (FindNextFileW(h, &fd));
        FindClose(h);
    });
}

void CKaisouTree::SaveActualCounts()
{
    if (m_set.planFlag != 4) return;
    m_store.SetShelf(m_shelf);
    CKaisouProgress progress(m_store.CountItems(), L"写真整理情報を読み込み中");
    CKaisouItemTable table;
    m_store.LoadItemsUpgrade(table);
    CKaisouMasterDB second(m_shelf);
    second.SetDatabasePath(m_store.DatabasePath());
    if (table.GetCount() == 0 || !second.OpenDB()) return;
    struct Walker {
        CKaisouTree &t;
        CKaisouItemTable &tab;
        CKaisouMasterDB &db;
        void Walk(int firstId, HTREEITEM firstItem, int level)
        {
            if (level > KAISOU_MAX_DEPTH) return;
            HTREEITEM from = firstItem;
            int guard = 0;
            for (KAISOU_ITEM *e = tab.Find(firstId); e && guard++ < 100000; e = tab.Find(e->nNextID)) {
                HTREEITEM item = t.FindChildByName(from, e->strName);
                if (!item) return;
                from = item;
                db.SetActualCount(e->nID, KaisouShownActual(std::wstring(t.GetItemText(item).c_str())));
                if (e->nChildID) Walk(e->nChildID, t.GetChildItem(item), level + 1);
            }
        }
    } walker{*this, table, second};
    if (HTREEITEM root = GetRootItem()) walker.Walk(table[0].nChildID, GetChildItem(root), 1);
    second.Close();
}
