#include "VC_MODULE/Daride/kaisou_master_db.h"
#include "VC_MODULE/Daride/kaisou_progress.h"
#include "shared/bookshelf_data/bookshelf_data.h"
#include "platform/ClassLib/cstring.h"
#include "platform/ClassLib/files.h"
#include <cwctype>

using namespace JETDAO;

namespace {

std::wstring s_dataRoot;

int IntOf(const VARIANT &v)
{
    if (v.vt == VT_I4) return v.lVal;
    if (v.vt == VT_I8) return int(v.llVal);
    if (v.vt == VT_R8) return int(v.dblVal);
    if (v.vt == VT_BSTR && v.bstrVal) return _wtoi(v.bstrVal);
    return 0;
}

std::wstring TextOf(const VARIANT &v)
{
    if (v.vt == VT_BSTR && v.bstrVal) return std::wstring(v.bstrVal, SysStringLen(v.bstrVal));
    if (v.vt == VT_I4) return std::to_wstring(v.lVal);
    return {};
}

int Field(const CDaoRecordset &rs, const wchar_t *name) { return IntOf(rs.GetFieldValue(name)); }

std::wstring Num(int v) { return std::to_wstring(v); }

// Labels are kept to the column's 127 characters, never cut inside a surrogate pair.
std::wstring CutName(const std::wstring &name)
{
    if (name.size() <= size_t(KAISOU_NAME_CHARS)) return name;
    size_t n = KAISOU_NAME_CHARS;
    if (IS_HIGH_SURROGATE(name[n - 1])) --n;
    return name.substr(0, n);
}

void Report(CDaoException *e)
{
    e->ReportError(0, 0);
    e->Delete();
}

constexpr wchar_t kById[] = L"select * from ZEVEZEDARAZ where 項目ＩＤ = ?";

// Opens the one row with that id for change; throws when it is missing.
void OpenRow(CDaoRecordset &rs, int id)
{
    rs.Open(dbOpenDynaset, kById, dbConsistent, {id});
    if (rs.IsEOF()) throw new CDaoException(errNoCurrentRecord, L"項目 " + Num(id) + L" がありません。");
}

void SetField(CDaoRecordset &rs, const wchar_t *name, int value)
{
    rs.Edit();
    rs.SetFieldValue(name, Num(value).c_str());
    rs.Update();
}

} // namespace

void SetKaisouDataRoot(const std::wstring &dataRoot) { s_dataRoot = dataRoot; }
const std::wstring &GetKaisouDataRoot() { return s_dataRoot; }

std::wstring KaisouDatabasePath(const std::wstring &dataRoot, int shelf)
{
    const std::wstring folder = dataRoot + L"\\" + bksdata::BookshelfFolderName(shelf);
    std::wstring dataDir = bksdata::BookshelfAlbumFolderSetting(folder);
    if (dataDir.size() > MAX_PATH - 1) dataDir.resize(MAX_PATH - 1);
    return (dataDir.empty() ? folder : dataDir) + L"\\" + KAISOU_DB_FILE;
}

std::wstring CKaisouMasterDB::DatabasePath() const
{
    return m_strPath.empty() ? KaisouDatabasePath(s_dataRoot, m_nShelf) : m_strPath;
}

bool CKaisouMasterDB::OpenShelfMaster(int shelf)
{
    Close();
    try {
        m_db.Open(KaisouDatabasePath(s_dataRoot, shelf).c_str(), FALSE, TRUE, L"");
        return true;
    } catch (CDaoException *e) {
        Report(e);
        Close();
        return false;
    }
}

bool CKaisouMasterDB::OpenDB()
{
    Close();
    const std::wstring path = DatabasePath();
    if (!ClassLib::FileExists(path.c_str())) return false;
    try {
        m_db.Open(path.c_str(), FALSE, FALSE, L"");
        return true;
    } catch (CDaoException *e) {
        Report(e);
        Close();
        return false;
    }
}

void CKaisouMasterDB::Close()
{
    if (m_db.IsOpen()) m_db.Close();
}

int CKaisouMasterDB::CountRecords()
{
    try {
        CDaoRecordset rs(&m_db);
        rs.Open(dbOpenDynaset, L"select * from ZEVEZEDARAZ", dbReadOnly);
        long n = rs.GetRecordCount();
        if (n > 0) {
            rs.MoveLast();
            n = rs.GetRecordCount();
        }
        return int(n);
    } catch (CDaoException *e) {
        Report(e);
        return 0;
    }
}

int CKaisouMasterDB::CountItems()
{
    const int n = CountItemsOrFail();
    return n < 0 ? 0 : n;
}

int CKaisouMasterDB::CountItemsOrFail()
{
    if (!OpenDB()) return -1;
    int n = 0;
    try {
        CDaoRecordset rs(&m_db);
        rs.Open(dbOpenDynaset, L"select * from ZEVEZEDARAZ", dbReadOnly);
        if (!rs.IsEOF()) {
            rs.MoveLast();
            n = int(rs.GetRecordCount());
        }
    } catch (CDaoException *e) {
        Report(e);
        n = -1;
    }
    Close();
    return n;
}

bool CKaisouMasterDB::LoadItems(CKaisouItemTable &table)
{
    try {
        CDaoRecordset rs(&m_db);
        rs.Open(dbOpenDynaset, L"select * from ZEVEZEDARAZ order by 項目ＩＤ asc", dbReadOnly);
        for (; !rs.IsEOF(); rs.MoveNext()) {
            table.Add(Field(rs, L"項目ＩＤ"), TextOf(rs.GetFieldValue(L"名称")), Field(rs, L"子ＩＤ"),
                      Field(rs, L"弟ＩＤ"), ClampPlan(Field(rs, L"予定")));
            CKaisouProgress::Step();
        }
        return true;
    } catch (CDaoException *e) {
        Report(e);
        return false;
    }
}

bool CKaisouMasterDB::LoadItemsUpgrade(CKaisouItemTable &table, bool trimLabels)
{
    if (!OpenDB()) return false;
    bool ok = true;
    try {
        CDaoTableDef td(&m_db);
        td.Open(KAISOU_TABLE);
        const short columns = td.GetFieldCount();
        if (columns == 5) {
            CDaoFieldInfo f;
            f.m_strName = L"予定";
            f.m_nType = dbLong;
            f.m_lSize = 4;
            f.m_lAttributes = dbFixedField | dbUpdatableField;
            f.m_nOrdinalPosition = 6;
            f.m_strDefaultValue = L"0";
            td.CreateField(f);
            td.Close();
            CDaoRecordset up(&m_db);
            up.Open(dbOpenDynaset, L"select * from ZEVEZEDARAZ order by 項目ＩＤ asc", dbConsistent);
            for (; !up.IsEOF(); up.MoveNext()) SetField(up, L"予定", 0);
        } else {
            td.Close();
        }
        CDaoRecordset rs(&m_db);
        rs.Open(dbOpenDynaset, L"select * from ZEVEZEDARAZ order by 項目ＩＤ asc", dbReadOnly);
        for (; !rs.IsEOF(); rs.MoveNext()) {
            const int id = Field(rs, L"項目ＩＤ");
            const std::wstring name = TextOf(rs.GetFieldValue(L"名称"));
            table.Add(id, trimLabels ? ClassLib::TrimWhite(name) : name, Field(rs, L"子ＩＤ"), Field(rs, L"弟ＩＤ"),
                      ClampPlan(Field(rs, L"予定")));
            m_nNextID = id + 1;
            CKaisouProgress::Step();
        }
    } catch (CDaoException *e) {
        Report(e);
        ok = false;
    }
    Close();
    return ok;
}

// Runs one change in a transaction on a freshly opened database. Any failure rolls the
// transaction back, so the table is exactly as before the call.
template <class F> bool CKaisouMasterDB::Change(F &&body)
{
    if (!OpenDB()) return false;
    bool ok = false;
    bool inTrans = false;
    try {
        m_db.m_pWorkspace->BeginTrans();
        inTrans = true;
        body();
        m_db.m_pWorkspace->CommitTrans();
        inTrans = false;
        ok = true;
    } catch (CDaoException *e) {
        if (inTrans) {
            try {
                m_db.m_pWorkspace->Rollback();
            } catch (CDaoException *r) {
                r->Delete();
            }
        }
        Report(e);
    }
    Close();
    return ok;
}

bool CKaisouMasterDB::CreateRootItem()
{
    m_nNextID = 1;
    bool ok = Change([&] {
        CDaoRecordset rs(&m_db);
        rs.Open(dbOpenDynaset, L"select * from ZEVEZEDARAZ", dbConsistent);
        rs.AddNew();
        rs.SetFieldValue(L"項目ＩＤ", Num(m_nNextID).c_str());
        rs.SetFieldValue(L"名称", L"ROOT");
        rs.SetFieldValue(L"子ＩＤ", L"0");
        rs.SetFieldValue(L"弟ＩＤ", L"0");
        rs.SetFieldValue(L"親ＩＤ", L"0");
        rs.Update();
    });
    if (ok) ++m_nNextID;
    return ok;
}

int CKaisouMasterDB::AddItem(int parentId, const std::wstring &name)
{
    int newId = 0;
    bool ok = Change([&] {
        // Another program may have added rows since this store last looked: the new id is
        // never below the table's largest + 1.
        {
            CDaoRecordset mx(&m_db);
            mx.Open(dbOpenSnapshot, L"select max(項目ＩＤ) as m from ZEVEZEDARAZ", dbReadOnly);
            const int top = mx.IsEOF() ? 0 : IntOf(mx.GetFieldValue(L"m"));
            newId = top + 1 > m_nNextID ? top + 1 : m_nNextID;
        }
        {
            CDaoRecordset parent(&m_db);
            OpenRow(parent, parentId);
        }
        CDaoRecordset last(&m_db);
        last.Open(dbOpenDynaset, L"select * from ZEVEZEDARAZ where 弟ＩＤ = ? and 親ＩＤ = ?", dbConsistent, {0, parentId});
        if (!last.IsEOF()) {
            SetField(last, L"弟ＩＤ", newId);
        } else {
            CDaoRecordset parent(&m_db);
            OpenRow(parent, parentId);
            SetField(parent, L"子ＩＤ", newId);
        }
        CDaoRecordset rs(&m_db);
        rs.Open(dbOpenDynaset, L"select * from ZEVEZEDARAZ", dbConsistent);
        rs.AddNew();
        rs.SetFieldValue(L"項目ＩＤ", Num(newId).c_str());
        rs.SetFieldValue(L"名称", CutName(name).c_str());
        rs.SetFieldValue(L"子ＩＤ", L"0");
        rs.SetFieldValue(L"弟ＩＤ", L"0");
        rs.SetFieldValue(L"親ＩＤ", Num(parentId).c_str());
        rs.Update();
    });
    if (!ok) return 0;
    m_nNextID = newId + 1;
    return newId;
}

bool CKaisouMasterDB::RenameItem(int id, const std::wstring &name)
{
    return Change([&] {
        CDaoRecordset rs(&m_db);
        OpenRow(rs, id);
        rs.Edit();
        rs.SetFieldValue(L"名称", CutName(name).c_str());
        rs.Update();
    });
}

void CKaisouMasterDB::DeleteItemChain(int firstId)
{
    // A damaged table can loop its chains; a row is deleted once, so a loop ends at a missing row.
    for (int id = firstId; id != 0;) {
        CDaoRecordset rs(&m_db);
        rs.Open(dbOpenDynaset, kById, dbConsistent, {id});
        if (rs.IsEOF()) return;
        const int child = Field(rs, L"子ＩＤ"), next = Field(rs, L"弟ＩＤ");
        CKaisouProgress::Step();
        rs.Delete();
        rs.Close();
        if (child) DeleteItemChain(child);
        id = next;
    }
}

bool CKaisouMasterDB::DeleteItem(int id)
{
    return Change([&] {
        int child, next, parent;
        {
            CDaoRecordset rs(&m_db);
            OpenRow(rs, id);
            child = Field(rs, L"子ＩＤ");
            next = Field(rs, L"弟ＩＤ");
            parent = Field(rs, L"親ＩＤ");
            rs.Delete();
        }
        CDaoRecordset prev(&m_db);
        prev.Open(dbOpenDynaset, L"select * from ZEVEZEDARAZ where 弟ＩＤ = ?", dbConsistent, {id});
        if (!prev.IsEOF()) {
            SetField(prev, L"弟ＩＤ", next);
        } else if (parent) {
            CDaoRecordset up(&m_db);
            OpenRow(up, parent);
            SetField(up, L"子ＩＤ", next);
        }
        CKaisouProgress::Step();
        DeleteItemChain(child);
    });
}

bool CKaisouMasterDB::MoveItem(int targetId, int id, bool firstChild)
{
    if (targetId == id) return false;
    return Change([&] {
        int next;
        {
            CDaoRecordset rs(&m_db);
            OpenRow(rs, id);
            next = Field(rs, L"弟ＩＤ");
        }
        {
            CDaoRecordset pred(&m_db);
            pred.Open(dbOpenDynaset, L"select * from ZEVEZEDARAZ where 弟ＩＤ = ? or 子ＩＤ = ?", dbConsistent, {id, id});
            if (pred.IsEOF()) throw new CDaoException(errNoCurrentRecord, L"項目 " + Num(id) + L" の前の項目がありません。");
            SetField(pred, Field(pred, L"弟ＩＤ") == id ? L"弟ＩＤ" : L"子ＩＤ", next);
        }
        int remembered;
        {
            CDaoRecordset target(&m_db);
            OpenRow(target, targetId);
            const wchar_t *column = firstChild ? L"子ＩＤ" : L"弟ＩＤ";
            remembered = Field(target, column);
            SetField(target, column, id);
        }
        CDaoRecordset rs(&m_db);
        OpenRow(rs, id);
        SetField(rs, L"弟ＩＤ", remembered);
    });
}

int CKaisouMasterDB::GetPlanCount(int id)
{
    if (!OpenDB()) return 0;
    int plan = 0;
    try {
        CDaoRecordset rs(&m_db);
        rs.Open(dbOpenDynaset, kById, dbReadOnly, {id});
        if (!rs.IsEOF()) plan = ClampPlan(Field(rs, L"予定"));
    } catch (CDaoException *e) {
        Report(e);
        plan = 0;
    }
    Close();
    return plan;
}

bool CKaisouMasterDB::RebuildProgressTable()
{
    if (!OpenDB()) return false;
    bool ok = true;
    try {
        try {
            m_db.DeleteTableDef(KAISOU_PROGRESS_TABLE);
        } catch (CDaoException *e) {
            e->Delete();   // there was none yet
        }
        CDaoTableDef td(&m_db);
        td.Create(KAISOU_PROGRESS_TABLE);
        td.CreateField(L"項目ＩＤ", dbLong, 4, dbFixedField);
        td.CreateField(L"名称", dbText, KAISOU_NAME_CHARS, dbVariableField);
        for (const wchar_t *c : {L"子ＩＤ", L"弟ＩＤ", L"親ＩＤ", L"予定", L"実績"}) td.CreateField(c, dbLong, 4, dbFixedField);
        td.Append();
        td.Close();
        CDaoRecordset src(&m_db);
        src.Open(dbOpenDynaset, L"select * from ZEVEZEDARAZ order by 項目ＩＤ asc", dbReadOnly);
        CDaoRecordset dst(&m_db);
        dst.Open(dbOpenDynaset, L"select * from ZEVEZEDARAZ1 ", dbConsistent);
        for (; !src.IsEOF(); src.MoveNext()) {
            dst.AddNew();
            for (const wchar_t *c : {L"項目ＩＤ", L"子ＩＤ", L"弟ＩＤ", L"親ＩＤ", L"予定"})
                dst.SetFieldValue(c, Num(Field(src, c)).c_str());
            dst.SetFieldValue(L"名称", TextOf(src.GetFieldValue(L"名称")).c_str());
            dst.SetFieldValue(L"実績", L"0");
            dst.Update();
        }
    } catch (CDaoException *e) {
        Report(e);
        ok = false;
    }
    Close();
    return ok;
}

bool CKaisouMasterDB::SetActualCount(int id, int count)
{
    try {
        CDaoRecordset rs(&m_db);
        rs.Open(dbOpenDynaset, L"select * from ZEVEZEDARAZ1 where 項目ＩＤ = ?", dbConsistent, {id});
        if (rs.IsEOF()) return false;
        SetField(rs, L"実績", count);
        return true;
    } catch (CDaoException *e) {
        Report(e);
        return false;
    }
}
