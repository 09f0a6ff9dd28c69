// CPeskTable: the construction hierarchy of the open bookshelf ("ZEVEZEDARAZ.MDB" in its data
// folder), read once, whole and in ascending item id, into the hierarchy tools' item list.
// Reading is all it does; a failure is shown as the database bridge's error report.
#pragma once
#include "VC_MODULE/Daride/kaisou_items.h"
#include "platform/Brisova/brisova.h"
#include <string>

class CPeskTable {
public:
    // Fills `list` with every row of table "ZEVEZEDARAZ"; on failure it holds the rows read so far.
    void LoadAll(const std::wstring &dataDir, CKaisouItemTable &list);
    // The entry with that item id, or none (id 0 always gives none).
    static KAISOU_ITEM *Find(CKaisouItemTable &list, int id) { return list.Find(id); }

private:
    JETDAO::CDaoDatabase m_db;
};
