/*
 * Keeps the edits of a hierarchy away from its database until they are confirmed. ParseStrativArgs
 * comes first, since the other steps use the paths it derives; PrepareWorkCopy then makes the copy
 * the dialog edits, and CommitWorkCopy puts it in place or removes the database. CheckFloorCounts
 * stands apart and works on the entered texts alone. Nothing here shows a message: callers get a
 * result or the texts to show.
 */
#include "VC_MODULE/Strativ/strativ_state.h"
#include <windows.h>
#include <cwctype>

bool ParseStrativArgs(const std::vector<std::wstring> &a, StrativState &s)
{
    // Any other count is refused before s is touched.
    if (a.size() != 5) return false;
    s.planFlag = _wtoi(a[0].c_str());
    s.kojiName = a[1];
    s.dataRoot = a[2];
    s.shelfRoot = a[2] + L"\\data";
    s.workFolder = a[3];
    s.masterFolder = a[4];
    s.classMaster = a[4] + L"\\分類.mdb";
    s.workMaster = a[4] + L"\\工種.mdb";
    s.buildingMaster = a[4] + L"\\建築.mdb";
    s.database = a[3] + L"\\ZEVEZEDARAZ.MDB";
    s.workCopy = a[3] + L"\\~ZEVEZEDARAZ.MDB";
    s.albumList = a[3] + L"\\new.dat";
    s.selector = MasterSelectorFor(s.planFlag);
    return true;
}

static bool Exists(const std::wstring &p) { return GetFileAttributesW(p.c_str()) != INVALID_FILE_ATTRIBUTES; }

bool PrepareWorkCopy(const StrativState &s, const std::wstring &programFolder)
{
    // Makes one level only. A failure is not tested here, because the copies below then fail and
    // report it.
    if (!Exists(s.workFolder)) CreateDirectoryW(s.workFolder.c_str(), nullptr);
    if (!Exists(s.database) && !CopyFileW((programFolder + L"\\ZEVEZEDARAZ").c_str(), s.database.c_str(), FALSE)) return false;
    // FALSE lets the copy overwrite a work copy left by an earlier run.
    return CopyFileW(s.database.c_str(), s.workCopy.c_str(), FALSE) != 0;
}

// The work copy over the database: copied beside it first, then moved over it, so that a copy
// that fails half-way leaves the database whole.
static bool ReplaceWithCopy(const std::wstring &from, const std::wstring &to)
{
    const DWORD attributes = GetFileAttributesW(to.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY)) return false;
    const std::wstring folder = to.substr(0, to.find_last_of(L'\\'));
    wchar_t temp[MAX_PATH] = L"";
    // Made in the database's own folder, so the move stays on one volume. The call creates the
    // file, which is why a failure below deletes it.
    if (!GetTempFileNameW(folder.c_str(), L"zev", 0, temp)) return false;
    if (!CopyFileW(from.c_str(), temp, FALSE) ||
        !MoveFileExW(temp, to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        DeleteFileW(temp);
        return false;
    }
    return true;
}

bool CommitWorkCopy(const StrativState &s, int workCopyRows)
{
    if (Exists(s.database)) {
        // Nothing is known of a work copy that cannot be read: the database stays.
        if (workCopyRows < 0) return false;
        // The root is one row: a count of 2 replaces the database, a count of 1 deletes it.
        if (workCopyRows > 1) {
            if (!ReplaceWithCopy(s.workCopy, s.database)) return false;
        } else if (!DeleteFileW(s.database.c_str())) {
            return false;
        }
    }
    // Reached only on success; a failed commit keeps the work copy for another try.
    DeleteFileW(s.workCopy.c_str());
    return true;
}

// Works in three steps: empty, letters, range. out is filled before the range check, so "129"
// leaves 129 in it beside the message; use it only when no message comes back.
std::vector<std::wstring> CheckFloorCounts(const std::wstring &above, const std::wstring &below, bool rangeToo,
                                           FloorCounts &out)
{
    const std::wstring aboveRange = L"地上階数は 0 から 128 までの整数を入力してください";
    const std::wstring belowRange = L"地下階数は 0 から 10 までの整数を入力してください";
    std::vector<std::wstring> said;
    // Each step names what is wrong with either count before the copy stops.
    if (above.empty()) said.push_back(aboveRange);
    if (below.empty()) said.push_back(belowRange);
    if (!said.empty()) return said;
    // Finds letters only: "3a" stops here, while "-1" passes and is caught by the range check when
    // that is asked for.
    auto alpha = [](const std::wstring &t) {
        for (wchar_t c : t)
            if (iswalpha(c) && !iswdigit(c)) return true;
        return false;
    };
    if (alpha(above)) said.push_back(L"地上階数は数値のみを入力してください");
    if (alpha(below)) said.push_back(L"地下階数は数値のみを入力してください");
    if (!said.empty()) return said;
    out.above = _wtoi(above.c_str());
    out.below = _wtoi(below.c_str());
    if (rangeToo && (out.above > 128 || out.above < 0)) said.push_back(aboveRange);
    if (rangeToo && (out.below > 10 || out.below < 0)) said.push_back(belowRange);
    return said;
}
