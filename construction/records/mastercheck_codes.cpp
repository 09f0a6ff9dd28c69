// Code lookups: each check opens its database, runs one parameterised query and closes it.
#include "construction/records/mastercheck_codes.h"
#include "shared/caldrix/records_util.h"
#include <cstdio>
#include <string>

namespace {

// The library's one path buffer of the database checks.
wchar_t s_dbPath[kMasterPathChars];

// Joins the parts with a backslash. A null or empty folder is replaced by the directory of the
// running program, not that of a library loaded into it.
void BuildMdbPath(const wchar_t *folder, const wchar_t *file, wchar_t path[kMasterPathChars])
{
    // The zero fill also supplies the terminator: the copy below writes at most 511 characters, so
    // a longer path is cut but still ends in a null.
    wmemset(path, 0, kMasterPathChars);
    std::wstring p;
    if (folder && *folder) {
        p = std::wstring(folder) + L"\\" + file;
    } else {
        wchar_t exe[MAX_PATH * 2] = {};
        GetModuleFileNameW(nullptr, exe, DWORD(std::size(exe)));
        p = exe;
        // Keeps the text through the last backslash, so C:\App\run.exe gives C:\App\Code.mdb.
        // Without a backslash, npos + 1 wraps to 0 and the bare file name remains.
        p = p.substr(0, p.find_last_of(L'\\') + 1) + file;
    }
    wcsncpy(path, p.c_str(), kMasterPathChars - 1);
}

// Ties a plan flag to the type1 and type2 values its tFolder1 rows must carry; 801, for instance,
// selects rows with 8 and 3.
struct WorkTypeSet { int planFlag; int type1, type2; };
constexpr WorkTypeSet WorkTypeSets[] = {{8, 8, 1}, {90, 8, 1}, {801, 8, 3}, {802, 8, 3}};

WorkTypeSet WorkTypeSetOf(int planFlag)
{
    for (const WorkTypeSet &s : WorkTypeSets)
        if (s.planFlag == planFlag) return s;
    // An unlisted flag is not refused: it searches with 0 and 0 and so matches just the rows that
    // hold both zeros.
    return {planFlag, 0, 0};
}

void FormatCheckMessage(wchar_t *message, int size, const wchar_t *format, const wchar_t *a, const wchar_t *b = nullptr,
                   const wchar_t *c = nullptr)
{
    if (!message || size < 1) return;
    // Each "%s" of the format takes the next value; the values themselves are never scanned.
    std::wstring text;
    const wchar_t *values[] = {a, b, c};
    size_t next = 0;
    for (const wchar_t *p = format; *p; ++p) {
        // A null value stops the substitution, because next stays on it; that mark and the later
        // ones are copied as plain text.
        if (p[0] == L'%' && p[1] == L's' && next < std::size(values) && values[next]) {
            text += values[next++];
            ++p;
        } else {
            text += *p;
        }
    }
    // Leaves room for the terminator: with size 10, a text of 25 characters gives 9 characters and
    // the null.
    size_t n = std::min(text.size(), size_t(size) - 1);
    wmemcpy(message, text.data(), n);
    message[n] = 0;
}

} // namespace

void GetCodeMdbPath(const wchar_t *folder, wchar_t path[kMasterPathChars]) { BuildMdbPath(folder, L"Code.mdb", path); }
void GetKousyuMdbPath(const wchar_t *folder, wchar_t path[kMasterPathChars]) { BuildMdbPath(folder, L"工種.mdb", path); }

bool FileExists(const wchar_t *path)
{
    WIN32_FIND_DATAW fd;
    HANDLE h = FindFirstFileW(path, &fd);
    if (h == INVALID_HANDLE_VALUE) return false;
    FindClose(h);
    return true;
}

// The params fill the question marks of the query from left to right, so their order must follow
// the SQL text.
bool CheckPhotoInfo(const wchar_t *databasePath, const wchar_t *sql, const JETDAO::CDaoParams &params)
{
    if (!FileExists(databasePath)) return false;
    try {
        JETDAO::CDaoDatabase db;
        db.Open(databasePath, FALSE, TRUE, L"");
        JETDAO::CDaoRecordset rs(&db);
        rs.Open(JETDAO::dbOpenDynaset, sql, JETDAO::dbReadOnly, params);
        bool found = !rs.IsEOF();
        rs.Close();
        db.Close();
        return found;
    } catch (JETDAO::CDaoException *e) {
        wchar_t text[1024];
        e->GetErrorMessage(text, 1024, nullptr);
        // The exception arrives as a pointer, so the handler has to free it with Delete; rs and db
        // were already destroyed by the unwinding.
        e->Delete();
        return false;
    }
}

void WriteDllLog(const wchar_t *, const wchar_t *, const wchar_t *, const wchar_t *, int) {}

// Works in a local buffer, which leaves a path returned by CodeMdbPathFor intact. Opening the
// query is enough: rows are not looked at, so an empty JyusyoShi passes.
bool CodeMdbReadable(const wchar_t *folder)
{
    wchar_t path[kMasterPathChars];
    GetCodeMdbPath(folder, path);
    if (!FileExists(path)) return false;
    try {
        JETDAO::CDaoDatabase db;
        db.Open(path, FALSE, TRUE, L"");
        JETDAO::CDaoRecordset rs(&db);
        // The address table is the one every delivery's code checks read.
        rs.Open(JETDAO::dbOpenSnapshot, L"SELECT JyusyoCode FROM JyusyoShi", JETDAO::dbReadOnly);
        rs.Close();
        db.Close();
        return true;
    } catch (JETDAO::CDaoException *e) {
        e->Delete();
        return false;
    }
}

// Hands out the shared buffer itself; the next call here or of MCPKouxyuContent overwrites the
// text.
const wchar_t *CodeMdbPathFor(const wchar_t *folder)
{
    GetCodeMdbPath(folder, s_dbPath);
    return s_dbPath;
}

// Returns 1 when the names are accepted and 0 with a message otherwise. The deepest complete chain
// from the top decides which query runs, and the message buffer is left untouched on success.
CALDRIX_API int MCPKouxyuContent(int planFlag, const wchar_t *kousyu, const wchar_t *shubetsu, const wchar_t *saibetsu,
                                 wchar_t *message, int messageSize, const wchar_t *folder)
{
    const wchar_t *k = kousyu ? kousyu : L"", *s = shubetsu ? shubetsu : L"", *d = saibetsu ? saibetsu : L"";
    WorkTypeSet set = WorkTypeSetOf(planFlag);
    GetKousyuMdbPath(folder, s_dbPath);
    if (*k && *s && *d) {
        // The nested EXISTS tie the names to one branch: tFolder2 must share code1 with the
        // tFolder1 row, and tFolder3 both code1 and code2. Names that exist separately under
        // different parents therefore fail.
        if (CheckPhotoInfo(s_dbPath,
                           L"SELECT f1.Folder1 FROM tFolder1 f1 WHERE f1.Folder1 = ? AND f1.type1 = ? AND f1.type2 = ? "
                           L"AND EXISTS (SELECT 1 FROM tFolder2 f2 WHERE f2.Folder2 = ? AND f2.code1 = f1.code1 "
                           L"AND EXISTS (SELECT 1 FROM tFolder3 f3 WHERE f3.Folder3 = ? AND f3.code1 = f1.code1 "
                           L"AND f3.code2 = f2.code2))",
                           {k, set.type1, set.type2, s, d}))
            return 1;
        FormatCheckMessage(message, messageSize,
                      L"工種／種別／細別の関連が間違っています。『工種：%s』／『種別：%s』／『細別：%s』", k, s, d);
        return 0;
    }
    if (*k && *s) {
        if (CheckPhotoInfo(s_dbPath,
                           L"SELECT f1.Folder1 FROM tFolder1 f1 WHERE f1.Folder1 = ? AND f1.type1 = ? AND f1.type2 = ? "
                           L"AND EXISTS (SELECT 1 FROM tFolder2 f2 WHERE f2.Folder2 = ? AND f2.code1 = f1.code1)",
                           {k, set.type1, set.type2, s}))
            return 1;
        FormatCheckMessage(message, messageSize, L"工種／種別の関連が間違っています。『工種：%s』／『種別：%s』", k, s);
        return 0;
    }
    // Also reached when saibetsu is given without shubetsu; the saibetsu is then ignored and
    // kousyu alone is checked.
    if (*k) {
        if (CheckPhotoInfo(s_dbPath, L"SELECT Folder1 FROM tFolder1 WHERE Folder1 = ? AND type1 = ? AND type2 = ?",
                           {k, set.type1, set.type2}))
            return 1;
        FormatCheckMessage(message, messageSize, L"工種が間違っています。『工種：%s』", k);
        return 0;
    }
    // Without a kousyu nothing is looked up, and the item passes even if the lower levels are
    // filled.
    return 1;
}
