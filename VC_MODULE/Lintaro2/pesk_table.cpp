/*
 * Copies the hierarchy table into the caller's item list through the DAO classes, one entry for
 * each row, with two small converters turning column VARIANTs into ids and texts. A DAO exception
 * ends the loop, is reported and is then deleted here.
 */
#include "VC_MODULE/Lintaro2/pesk_table.h"
#include "VC_MODULE/Daride/kaisou_master_db.h"

using namespace JETDAO;

namespace {

// Types other than these three, a null column included, give 0; a double is cut towards zero, so
// 12.0 gives 12.
int IdOf(const VARIANT &v)
{
    if (v.vt == VT_I4) return v.lVal;
    if (v.vt == VT_I8) return int(v.llVal);
    if (v.vt == VT_R8) return int(v.dblVal);
    return 0;
}

std::wstring TextOf(const VARIANT &v)
{
    return v.vt == VT_BSTR && v.bstrVal ? std::wstring(v.bstrVal, SysStringLen(v.bstrVal)) : std::wstring();
}

} // namespace

void CPeskTable::LoadAll(const std::wstring &dataDir, CKaisouItemTable &list)
{
    const std::wstring path = dataDir + L"\\" + KAISOU_DB_FILE;
    try {
        m_db.Open(path.c_str(), FALSE, FALSE, L"");
        if (!m_db.IsOpen()) return;
        CDaoRecordset rs(&m_db);
        rs.Open(dbOpenDynaset, L"select * from ZEVEZEDARAZ order by 項目ＩＤ asc", dbReadOnly);
        for (; !rs.IsEOF(); rs.MoveNext()) {
            const int id = IdOf(rs.GetFieldValue(L"項目ＩＤ"));
            std::wstring name = TextOf(rs.GetFieldValue(L"名称"));
            const int child = IdOf(rs.GetFieldValue(L"子ＩＤ"));
            const int next = IdOf(rs.GetFieldValue(L"弟ＩＤ"));
            const int parent = IdOf(rs.GetFieldValue(L"親ＩＤ"));
            list[list.Add(id, name, child, next, 0)].nParentID = parent;
        }
    } catch (CDaoException *e) {
        e->ReportError(0, 0);
        e->Delete();
    }
    // Reached after a caught error too, so an open database does not stay open in the member.
    if (m_db.IsOpen()) m_db.Close();
}
