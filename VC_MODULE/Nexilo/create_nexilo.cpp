// CreateNexilo: links the tables of a master database into a link database.
#include "VC_MODULE/Nexilo/nexilo.h"
#include "VC_MODULE/Nexilo/link_table.h"
#include "platform/ClassLib/files.h"
#include <string>
#include <vector>

using namespace JETDAO;

namespace {

enum { kModeAdd = 0, kModeRenew = 1, kModeNewOnly = 2 };

std::wstring FullPath(const wchar_t *path)
{
    wchar_t buf[MAX_PATH * 2] = {};
    DWORD n = GetFullPathNameW(path, DWORD(std::size(buf)), buf, nullptr);
    return (n > 0 && n < std::size(buf)) ? std::wstring(buf, n) : std::wstring(path);
}

bool SameName(const std::wstring &a, const std::wstring &b)
{
    return CompareStringOrdinal(a.c_str(), int(a.size()), b.c_str(), int(b.size()), TRUE) == CSTR_EQUAL;
}

// A table that the target has already (gathering several masters into one file, two may
// carry the same table) stays as it is; the caller's start-up goes on without it.
void ReportSkippedTable(const std::wstring &table, const std::wstring &source, const std::wstring &target)
{
    std::wstring line = L"Nexilo: \"" + table + L"\" of " + source + L" is in " + target + L" already; not linked again\n";
    OutputDebugStringW(line.c_str());
}

// Adds the links of every linkable table of the source to the open target; the names linked.
std::vector<std::wstring> LinkTables(CDaoDatabase &target, const std::wstring &targetPath, const std::wstring &sourcePath)
{
    std::vector<std::wstring> tables;
    {
        CDaoDatabase source;
        source.Open(sourcePath.c_str(), TRUE, TRUE, L"");
        tables = nexilo::LinkableTables(source);
    }
    nexilo::EnsureLinkTable(target);
    std::vector<std::wstring> known = nexilo::KnownTableNames(target), linked;
    for (const std::wstring &table : tables) {
        bool taken = false;
        for (const std::wstring &k : known)
            if (SameName(k, table)) { taken = true; break; }
        if (taken) {
            ReportSkippedTable(table, sourcePath, targetPath);
            continue;
        }
        nexilo::AddLink(target, table, sourcePath, table);
        known.push_back(table);
        linked.push_back(table);
    }
    return linked;
}

// Opens the link database afresh, as its users will, and reaches every new link through it.
void CheckLinks(const std::wstring &path, const std::vector<std::wstring> &names)
{
    CDaoDatabase db;
    db.Open(path.c_str(), FALSE, TRUE, L"");
    for (const std::wstring &n : names) nexilo::CheckLink(db, n);
}

int AddToExisting(const std::wstring &target, const std::wstring &source)
{
    std::vector<std::wstring> linked;
    {
        CDaoDatabase db;
        db.Open(target.c_str(), FALSE, FALSE, L"");
        if (!ClassLib::FileExists(source.c_str())) return 0;
        linked = LinkTables(db, target, source);
    }
    CheckLinks(target, linked);
    return 1;
}

// The new database is made beside the old one, which is replaced only once every link is in
// and answers; a failure leaves the old file as it was.
int MakeNew(const std::wstring &target, const std::wstring &source, bool replace)
{
    const std::wstring building = target + L".new";
    DeleteFileW(building.c_str());
    try {
        std::vector<std::wstring> linked;
        {
            CDaoDatabase db;
            db.Create(building.c_str());
            if (!ClassLib::FileExists(source.c_str())) {
                db.Close();
                DeleteFileW(building.c_str());
                return 0;
            }
            linked = LinkTables(db, target, source);
        }
        CheckLinks(building, linked);
    } catch (...) {
        DeleteFileW(building.c_str());
        throw;
    }
    DWORD flags = replace ? MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH : MOVEFILE_WRITE_THROUGH;
    if (!MoveFileExW(building.c_str(), target.c_str(), flags)) {
        DeleteFileW(building.c_str());
        return 0;
    }
    return 1;
}

} // namespace

NEXILO_API int CreateNexilo(const wchar_t *target, const wchar_t *source, int mode)
{
    if (!target || !*target || !source || !*source) return 0;
    if (mode != kModeAdd && mode != kModeRenew && mode != kModeNewOnly) return 0;
    const std::wstring targetPath = FullPath(target), sourcePath = FullPath(source);
    const bool exists = GetFileAttributesW(targetPath.c_str()) != INVALID_FILE_ATTRIBUTES;
    try {
        if (mode == kModeAdd) return AddToExisting(targetPath, sourcePath);
        if (mode == kModeNewOnly && exists) return 0;
        return MakeNew(targetPath, sourcePath, mode == kModeRenew);
    } catch (CDaoException *e) {
        e->Delete();
        return 0;
    }
}
