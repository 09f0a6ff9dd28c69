// Backing up, compacting and replacing "ZEVEZEDARAZ.MDB" of each bookshelf.
#include "VC_MODULE/Rectavo/repair.h"
#include "platform/Brisova/brisova.h"
#include "platform/Corvell/corvell.h"
#include "shared/bookshelf_data/bookshelf_data.h"
#include <windows.h>
#include <vector>

using namespace JETDAO;

namespace {

constexpr wchar_t kDatabase[] = L"ZEVEZEDARAZ.MDB";
constexpr wchar_t kBackup[] = L"ZZZ.mdb";
constexpr wchar_t kCompacted[] = L"NEW.mdb";

std::wstring WithBackslash(std::wstring path)
{
    if (!path.empty() && path.back() != L'\\') path += L'\\';
    return path;
}

bool IsFolder(const std::wstring &path)
{
    DWORD a = GetFileAttributesW(path.c_str());
    return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY);
}

bool IsFile(const std::wstring &path)
{
    DWORD a = GetFileAttributesW(path.c_str());
    return a != INVALID_FILE_ATTRIBUTES && !(a & FILE_ATTRIBUTE_DIRECTORY);
}

std::wstring SystemErrorText(DWORD code)
{
    wchar_t *text = nullptr;
    FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code, 0,
                   reinterpret_cast<wchar_t *>(&text), 0, nullptr);
    std::wstring out = text ? text : (L"error " + std::to_wstring(code));
    if (text) LocalFree(text);
    while (!out.empty() && (out.back() == L'\n' || out.back() == L'\r')) out.pop_back();
    return out;
}

// The album data folder of a bookshelf folder, in its long form.
std::wstring AlbumDataFolder(const std::wstring &shelf)
{
    std::wstring dir = bksdata::BookshelfAlbumFolderSetting(shelf);
    if (dir.empty()) dir = shelf;
    wchar_t longPath[MAX_PATH] = {};
    if (dir.size() < MAX_PATH && GetLongPath(dir.c_str(), longPath)) return longPath;
    return dir;
}

bool BackUp(const std::wstring &db, const std::wstring &backup)
{
    if (CopyFileW(db.c_str(), backup.c_str(), TRUE)) return true;
    if (IsFile(backup)) DeleteFileW(backup.c_str());
    return CopyFileW(db.c_str(), backup.c_str(), TRUE) != 0;
}

// A compacted copy is used only when the bridge opens it as a database.
void CompactAndCheck(const std::wstring &db, const std::wstring &compacted)
{
    CDaoWorkspace::CompactDatabase(db.c_str(), compacted.c_str(), nullptr, 0);
    CDaoDatabase check;
    check.Open(compacted.c_str(), FALSE, TRUE, L"");
    check.Close();
}

// False after the failure was shown.
bool Compact(const std::wstring &db, const std::wstring &compacted, const RepairMessageSink &show)
{
    try {
        CompactAndCheck(db, compacted);
        return true;
    } catch (CDaoException *e) {
        e->Delete(); // a left-over copy, most likely: once more after removing it
    }
    DeleteFileW(compacted.c_str());
    try {
        CompactAndCheck(db, compacted);
        return true;
    } catch (CDaoException *e) {
        show(e->GetErrorText());
        e->Delete();
    }
    DeleteFileW(compacted.c_str());
    show(db + L" の修復/最適化に失敗しました(2)");
    return false;
}

} // namespace

std::wstring FindRectavoDataFolder(const std::wstring &programFolder)
{
    std::wstring prog = programFolder;
    while (prog.size() > 3 && prog.back() == L'\\') prog.pop_back();
    std::wstring dir = bksdata::ChooseDataFolder(prog, nullptr);
    return WithBackslash(dir.empty() ? prog : dir);
}

std::wstring FindRectavoRoot(const std::wstring &dataFolder)
{
    std::wstring root = bksdata::BookshelfRootSetting(dataFolder);
    return root.empty() ? dataFolder : WithBackslash(root);
}

bool RepairBookshelfDatabases(const std::wstring &root, const RepairMessageSink &show)
{
    for (int i = 0;; ++i) {
        std::wstring shelf = root + bksdata::BookshelfFolderName(i);
        if (!IsFolder(shelf)) break;
        std::wstring dir = AlbumDataFolder(shelf);
        std::wstring db = dir + L"\\" + kDatabase, backup = dir + L"\\" + kBackup, compacted = dir + L"\\" + kCompacted;
        if (!IsFile(db)) continue;
        if (!BackUp(db, backup)) {
            show(db + L" のﾊﾞｯｸｱｯﾌﾟに失敗しました");
            return false;
        }
        if (!Compact(db, compacted, show)) return false;
        // One step puts the compacted copy in place: the database is never missing meanwhile,
        // and the backup stays beside it while the step may fail.
        if (!MoveFileExW(compacted.c_str(), db.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
            show(SystemErrorText(GetLastError()));
            show(db + L" の修復/最適化に失敗しました(3)");
            return false;
        }
        // The repaired database stands in place: its backup is no longer needed. One that cannot
        // be removed stays, which does no harm.
        SetFileAttributesW(backup.c_str(), FILE_ATTRIBUTE_NORMAL);
        DeleteFileW(backup.c_str());
    }
    show(L"データベースの修復を完了しました");
    return true;
}
