// What a fill keeps around its photos: the recordsets, opened once for all of them (opening
// one looks up its table and columns, nine times per photo otherwise), and its own
// transaction, committed a batch of photos at a time.
#include "construction/photodb/pdb_internal.h"

struct PDB_KEPT_SETS {
    JETDAO::CDaoDatabase *db;
    JETDAO::CDaoRecordset files, drawings, classes, shooting, values, others, errors, marks, spare, temp;
    PDB_PHOTO_SETS sets;
    bool opened = false;

    explicit PDB_KEPT_SETS(JETDAO::CDaoDatabase *pDb)
        : db(pDb), files(pDb), drawings(pDb), classes(pDb), shooting(pDb), values(pDb), others(pDb), errors(pDb),
          marks(pDb), spare(pDb), temp(pDb),
          sets{&files, &drawings, &classes, &shooting, &values, &others, &errors, &marks, &spare}
    {
    }
    // Opened at the first photo; the sets read no rows, so they hold nothing of any transaction.
    void OpenOnce()
    {
        if (opened) return;
        OpenPhotoSets(sets);
        OpenAppendSet(temp, L"写真情報Temp");
        opened = true;
    }
};

const PDB_PHOTO_TABLE kPdbPhotoTables[8] = {
    {&PDB_PHOTO_SETS::pFiles, L"写真ファイル情報"}, {&PDB_PHOTO_SETS::pDrawings, L"付加情報"},
    {&PDB_PHOTO_SETS::pClasses, L"撮影工種区分"},   {&PDB_PHOTO_SETS::pShooting, L"撮影情報"},
    {&PDB_PHOTO_SETS::pValues, L"施工管理値"},      {&PDB_PHOTO_SETS::pOthers, L"その他"},
    {&PDB_PHOTO_SETS::pErrors, L"エラーリスト"},    {&PDB_PHOTO_SETS::pMarks, L"代表写真"},
};

void OpenPhotoSets(const PDB_PHOTO_SETS &sets)
{
    for (const PDB_PHOTO_TABLE &t : kPdbPhotoTables) OpenAppendSet(*(sets.*t.set), t.name);
}

namespace {

// The fill running on this thread (fills do not nest, but a kept set is only used for its
// own database).
thread_local PDB_KEPT_SETS *t_kept = nullptr;

} // namespace

PdbKeptSets::PdbKeptSets(JETDAO::CDaoDatabase *pDb) : m_prev(t_kept), m_sets(new PDB_KEPT_SETS(pDb))
{
    t_kept = m_sets;
}

PdbKeptSets::~PdbKeptSets()
{
    t_kept = m_prev;
    delete m_sets;
}

const PDB_PHOTO_SETS *KeptPhotoSets(JETDAO::CDaoDatabase *pDb)
{
    if (!t_kept || t_kept->db != pDb) return nullptr;
    t_kept->OpenOnce();
    return &t_kept->sets;
}

JETDAO::CDaoRecordset *KeptTempSet(JETDAO::CDaoDatabase *pDb)
{
    if (!t_kept || t_kept->db != pDb) return nullptr;
    t_kept->OpenOnce();
    return &t_kept->temp;
}

bool NextFillBatch(BrisovaTransaction &fill, JETDAO::CDaoException *&failure)
{
    try {
        fill.Commit();
        fill.Begin();
        return true;
    } catch (JETDAO::CDaoException *e) {
        failure = e;
        return false;
    }
}

void PrepareFillConnection(JETDAO::CDaoDatabase &db)
{
    // The engine keeps what a nested level must be able to undo in a temporary file once it
    // outgrows a few pages, which most photos do (their rows touch the pages of many
    // indexes): a file made and dropped for every photo.
    db.Execute(L"PRAGMA temp_store = MEMORY");
    // Still the rollback journal (a network share has no shared memory for any other), only
    // emptied at a commit instead of deleted and made again for the next batch.
    db.Execute(L"PRAGMA journal_mode = TRUNCATE");
    // No flushes at the commits. A killed or crashed fill loses nothing of this: the system
    // keeps what the process wrote, the journal is written before the file, and the engine
    // undoes an unfinished batch at the next open, so the file holds whole photos only. Only
    // a power cut could leave it damaged, and the database is a working copy made anew from
    // its template for every delivery.
    db.Execute(L"PRAGMA synchronous = OFF");
}
