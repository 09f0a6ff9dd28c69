// Whether a bookshelf has other deliverables registered, and the documents the support tool
// stored for them.
#include "shared/caldrix/delivery_others.h"
#include "construction/delivery_out/common/delivery_options.h"
#include "construction/delivery_out/others/others_internal.h"
#include <windows.h>
#include <string>

using namespace others_out;

namespace {

bool WriteStoredDocument(const std::wstring &path, const std::wstring &text)
{
    HANDLE h = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return false;
    DWORD done = 0;
    BOOL ok = text.empty() || WriteFile(h, text.data(), DWORD(text.size() * sizeof(wchar_t)), &done, nullptr);
    CloseHandle(h);
    return ok != FALSE;
}

} // namespace

CALDRIX_API int CheckOthersData(const wchar_t *pszCalsMdb)
{
    // The support tool's own file format cannot be read here, so it registers nothing.
    if (ProbeCalsFile(pszCalsMdb) != CalsFile::Database) return 0;
    int found = 0;
    try {
        JETDAO::CDaoDatabase db;
        db.Open(pszCalsMdb, FALSE, FALSE, L"");
        JETDAO::CDaoRecordset rs(&db);
        rs.Open(JETDAO::dbOpenSnapshot, L"select * from XML", JETDAO::dbReadOnly);
        found = rs.GetRecordCount() > 0 ? 1 : 0;
        rs.Close();
        db.Close();
    } catch (JETDAO::CDaoException *e) {
        e->ReportError(0, 0);
        e->Delete();
    }
    return found;
}

CALDRIX_API int KXOtherXmlCreate(const wchar_t *pszCalsMdb)
{
    switch (ProbeCalsFile(pszCalsMdb)) {
    case CalsFile::Missing: return 0;
    case CalsFile::Foreign: ReportForeignCalsFile(pszCalsMdb); return 0;
    case CalsFile::Database: break;
    }
    int result = 1;
    try {
        JETDAO::CDaoDatabase db;
        db.Open(pszCalsMdb, FALSE, FALSE, L"");
        JETDAO::CDaoRecordset rs(&db);
        // Rows of one kind keep the table's order, so the later one is the file that stays.
        rs.Open(JETDAO::dbOpenSnapshot, L"select * from Xml order by ResultType, rowid", JETDAO::dbReadOnly);
        for (; !rs.IsEOF(); rs.MoveNext()) {
            const OtherKind *kind = OtherKindOfResultType(CalsField(rs, L"ResultType"));
            if (!kind) continue;
            if (!WriteStoredDocument(TempFilePath(kind->pszDocument), CalsField(rs, L"XML"))) result = -1;
        }
        rs.Close();
        db.Close();
    } catch (JETDAO::CDaoException *e) {
        e->ReportError(0, 0);
        e->Delete();
        result = -1;
    }
    return result;
}
