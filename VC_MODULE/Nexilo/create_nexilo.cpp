// CreateNexilo: links the tables of a master database into a link database.
#include "VC_MODULE/Nexilo/nexilo.h"
#include "platform/Brisova/brisova.h"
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

// The source's own tables, the engine's aside, in their order.
std::vector<std::wstring> LinkableTables(const std::wstring &sourcePath)
{
    CDaoDatabase source;
    source.Open(sourcePath.c_str(), TRUE, TRUE, L"");
    std::vector<std::wstring> tables;
    for (int i = 0, n = source.GetTableDefCount(); i < n; ++i) {
        CDaoTableDefInfo info;
        source.GetTableDefInfo(i, info);
        if (!(info.m_lAttributes & (dbSystemObject | dbAttachedTable))) tables.push_back(info.m_strName);
    }
    return tables;
}

// Links every table of the source into the open target, each reached through the bridge
// once appended. A name the target holds already cannot be appended: that throws, and the
// links made before it stay.
void LinkTables(CDaoDatabase &target, const std::wstring &sourcePath)
{
    const std::wstring connect = L";database=" + sourcePath;
    for (const std::wstring &table : LinkableTables(sourcePath)) {
        CDaoTableDef link(&target);
        link.Create(table.c_str(), 0, table.c_str(), connect.c_str());
        link.Append();
        link.RefreshLink();
        link.Close();
    }
}

// Every link is a few small writes of its own. The file is flushed once when all are in
// instead of twice for each.
void FlushFile(const std::wstring &path)
{
    HANDLE h = CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0,
                           nullptr);
    if (h == INVALID_HANDLE_VALUE) return;
    FlushFileBuffers(h);
    CloseHandle(h);
}

int AddToExisting(const std::wstring &target, const std::wstring &source)
{
    {
        CDaoDatabase db;
        db.Open(target.c_str(), FALSE, FALSE, L"");
        if (!ClassLib::FileExists(source.c_str())) return 0;
        // The journal stays on the disk (a killed process loses nothing of the file); only
        // the flushes wait for the end.
        db.Execute(L"PRAGMA synchronous = OFF");
        LinkTables(db, source);
        db.Close();
    }
    FlushFile(target);
    return 1;
}

// The new database is made beside the old one, which is replaced only once every link is in
// and answers; a failure leaves the old file as it was.
int MakeNew(const std::wstring &target, const std::wstring &source, bool replace)
{
    const std::wstring building = target + L".new";
    DeleteFileW(building.c_str());
    try {
        CDaoDatabase db;
        db.Create(building.c_str());
        if (!ClassLib::FileExists(source.c_str())) {
            db.Close();
            DeleteFileW(building.c_str());
            return 0;
        }
        // Nobody uses the file before it is whole and moved into place, and a failure throws
        // it away: it needs no journal on the disk and no flush until the end.
        db.Execute(L"PRAGMA journal_mode = MEMORY");
        db.Execute(L"PRAGMA synchronous = OFF");
        LinkTables(db, source);
        db.Close();
        FlushFile(building);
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
