// The hierarchy table "ZEVEZEDARAZ" of a bookshelf's "ZEVEZEDARAZ.MDB": first-child /
// next-sibling rows under the root row 1, and its progress copy "ZEVEZEDARAZ1". The store
// opens the database for each operation and closes it before returning, so the main program
// and the other tools can use the file in between; every change is one transaction, and a
// change that fails leaves the table as it was.
#pragma once
#include "VC_MODULE/Daride/kaisou_items.h"
#include "platform/Brisova/brisova.h"
#include <string>

constexpr wchar_t KAISOU_TABLE[] = L"ZEVEZEDARAZ";
constexpr wchar_t KAISOU_PROGRESS_TABLE[] = L"ZEVEZEDARAZ1";
constexpr wchar_t KAISOU_DB_FILE[] = L"ZEVEZEDARAZ.MDB";
constexpr int KAISOU_ROOT_ID = 1;
constexpr int KAISOU_NAME_CHARS = 127;

// The folder that holds the bookshelf folders ("data", "data1", ...); the hierarchy tool
// sets it from its command line before any store opens.
void SetKaisouDataRoot(const std::wstring &dataRoot);
const std::wstring &GetKaisouDataRoot();
// "ZEVEZEDARAZ.MDB" of bookshelf n: in its [COMMON] DataDir when that is set, else in its folder.
std::wstring KaisouDatabasePath(const std::wstring &dataRoot, int shelf);

class CKaisouMasterDB {
public:
    explicit CKaisouMasterDB(int shelf = 0, int nextId = 1) : m_nShelf(shelf), m_nNextID(nextId) {}
    CKaisouMasterDB(const CKaisouMasterDB &) = delete;
    CKaisouMasterDB &operator=(const CKaisouMasterDB &) = delete;

    // A fixed database file in place of the bookshelf's (a work copy); empty goes back.
    void SetDatabasePath(const std::wstring &path) { m_strPath = path; }
    std::wstring DatabasePath() const;
    int Shelf() const { return m_nShelf; }
    void SetShelf(int shelf) { m_nShelf = shelf; }
    int NextID() const { return m_nNextID; }

    // Opens another bookshelf's database read-only and leaves it open; false (reported) on failure.
    bool OpenShelfMaster(int shelf);
    // Opens this store's database when its file exists; false without a message when it does not.
    bool OpenDB();
    void Close();
    bool IsOpen() const { return m_db.IsOpen() != FALSE; }
    JETDAO::CDaoDatabase &Database() { return m_db; }

    // On an open database: the number of rows.
    int CountRecords();
    // Opens, counts, closes.
    int CountItems();
    // As CountItems, but -1 when the database cannot be opened or read (reported when it
    // exists): a count of 0 then means a table that is really empty.
    int CountItemsOrFail();
    // On an open database: every row in id order into the table.
    bool LoadItems(CKaisouItemTable &table);
    // Opens, adds 予定 to a five-column table, loads (labels trimmed unless `trimLabels` is
    // false: then as stored), sets the next id, closes.
    bool LoadItemsUpgrade(CKaisouItemTable &table, bool trimLabels = true);

    bool CreateRootItem();
    // A new last child of the parent; its id, 0 on failure.
    int AddItem(int parentId, const std::wstring &name);
    bool RenameItem(int id, const std::wstring &name);
    // The item and its whole subtree.
    bool DeleteItem(int id);
    // The item right after the target (firstChild false) or as the target's first child.
    bool MoveItem(int targetId, int id, bool firstChild);
    int GetPlanCount(int id);

    bool RebuildProgressTable();
    // On an open database: 実績 of the item in the progress copy.
    bool SetActualCount(int id, int count);

private:
    template <class F> bool Change(F &&body);
    void DeleteItemChain(int firstId);

    JETDAO::CDaoDatabase m_db;
    int m_nShelf;
    int m_nNextID;
    std::wstring m_strPath;
};
