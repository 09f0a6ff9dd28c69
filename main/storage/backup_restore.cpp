// Restoring a backup file ".gbk" in place of every bookshelf of the installation. The whole
// file is read through first (checksum, every unit header, every name, time and length); the
// old bookshelves are replaced only when all of it can be restored, and are moved aside
// rather than deleted while the restore runs: a failed restore puts them back, and after a
// file without a checksum, which cannot show that it is whole, they stay aside and the user
// is told where. The settings in force survive a restore.
#include "main/storage/backup_restore.h"

#include <algorithm>
#include <commdlg.h>
#include <cstring>
#include <set>

#include "main/startup/app_log.h"
#include "main/startup/file_dialogs.h"
#include "main/startup/globals.h"
#include "main/startup/message_boxes.h"
#include "main/startup/progress.h"
#include "main/storage/album_transfer.h"
#include "main/storage/backup_conversions.h"
#include "main/storage/bks_commands.h"
#include "main/storage/bks_file.h"
#include "main/storage/bookshelf_album_array.h"
#include "main/storage/bookshelf_open.h"
#include "main/storage/storage_hooks.h"
#include "main/storage/bookshelf_datadir_ops.h"
#include "main/storage/bookshelf_folders.h"
#include "main/storage/removable_copy.h"
#include "main/storage/bookshelf_file_helpers.h"
#include "platform/Corvell/corvell.h"
#include "platform/Corvell/serialized_units.h"
#include "shared/bookshelf_data/bookshelf_data.h"
#include "shared/confined_path/confined_path.h"
#include "shared/le_bytes.h"

namespace {


struct Magic {
    const char *text;
    int type;
};
// In the order they are compared.
constexpr Magic kMagics[] = {
    {"Tolvar_BackupFileHeader", GBK_TYPE1},  {"Dorvik_BackupFileHeade2", GBK_TYPE2},
    {"Dorvik_BackupFileHeadeG", GBK_TYPE9},  {"Dorvik_BackupFileHeadG3", GBK_TYPE10},
    {"Dorvik_BackupFileHeadG4", GBK_TYPE11}, {"Dorvik_BackupFileHeadG9", GBK_TYPE16},
};

constexpr UINT kOpenFilterId = 2500, kOpenTitleId = 1027;
constexpr wchar_t kTitle[] = L"バックアップファイルを読み込み";
constexpr wchar_t kAllDeleted[] = L"この操作を行うと、Tavrelonに登録されている全てのデータが削除されます。";
constexpr wchar_t kReallyDelete[] = L"本当に削除してよろしいですか?";
constexpr wchar_t kNotBackup[] = L"このファイルはバックアップファイルではありません。";
constexpr wchar_t kBadAfterWrite[] = L"バックアップファイルの保存に失敗しました。";
constexpr wchar_t kBroken[] = L"このバックアップファイルは壊れています。";
constexpr wchar_t kUnreadable[] = L"ファイルの読み込みに失敗しました。\r\nファイルが壊れているか、メモリ-が足りません。";
constexpr wchar_t kNoMemory[] = L"メモリーが足りません。";
constexpr wchar_t kNoSpace[] = L"現在の %lc ドライブの空きディスクスペースは %lu MB です。\r\n"
                               L"この操作を完了するには、約 %lu MB の空きディスクスペースが必要です。";
constexpr wchar_t kGoOn[] = L"処理を続行しますか?";
constexpr wchar_t kRestoreFailed[] = L"バックアップファイルの読み込みに失敗しました。";
constexpr wchar_t kBadName[] =
    L"このバックアップファイルには、データフォルダの外を指すファイル名が含まれています。\r\n読み込みを中止しました。";
constexpr wchar_t kLongName[] =
    L"このバックアップファイルには、データフォルダに書き込めない長さのファイル名が含まれています。\r\n読み込みを中止しました。";
constexpr wchar_t kAsideFolder[] = L"復元前のデータ";
constexpr wchar_t kCannotSetAside[] =
    L"今のデータを退避できないため、バックアップファイルを読み込めませんでした。\r\nデータは変更していません。";
// The folder's name and the data folder on lines of their own, so that neither is broken.
constexpr wchar_t kKeptAside[] =
    L"このバックアップファイルには、全体が揃っているかを確かめる検査値がありません。\r\n"
    L"読み込む前のデータは削除せず、データフォルダの次のフォルダに移してあります。\r\n「%ls」\r\n"
    L"データフォルダ：\r\n%ls";
constexpr wchar_t kFailedKeptAside[] =
    L"読み込む前のデータは、データフォルダの次のフォルダに移してあります。\r\n「%ls」\r\nデータフォルダ：\r\n%ls";
constexpr wchar_t kPutBack[] = L"データは読み込む前の状態に戻しました。";

bool IsDir(const std::wstring &p) { return CheckFileExistence(p.c_str()) == 2; }
bool IsFile(const std::wstring &p) { return CheckFileExistence(p.c_str()) == 1; }

struct File {
    HANDLE h = INVALID_HANDLE_VALUE;
    ~File() { Close(); }
    void Close()
    {
        if (h != INVALID_HANDLE_VALUE) CloseHandle(h);
        h = INVALID_HANDLE_VALUE;
    }
    bool Open(const wchar_t *path)
    {
        h = CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
        return h != INVALID_HANDLE_VALUE;
    }
    uint64_t Size() const
    {
        LARGE_INTEGER s = {};
        return GetFileSizeEx(h, &s) ? uint64_t(s.QuadPart) : 0;
    }
    bool Seek(uint64_t at)
    {
        LARGE_INTEGER li;
        li.QuadPart = LONGLONG(at);
        return SetFilePointerEx(h, li, nullptr, FILE_BEGIN) != 0;
    }
    bool Read(void *buf, DWORD len)
    {
        DWORD got = 0;
        return !len || (ReadFile(h, buf, len, &got, nullptr) && got == len);
    }
};

// The sum of every byte before the last four, against the last four.
int SumMatches(File &f, std::vector<uint8_t> &buf)
{
    const uint64_t size = f.Size();
    if (size < 4 || !f.Seek(0)) return 0;
    const uint64_t body = size - 4;
    DWORD sum = 0;
    for (uint64_t at = 0; at < body;) {
        DWORD n = DWORD(std::min<uint64_t>(buf.size(), body - at));
        if (!f.Read(buf.data(), n)) return 0;
        sum += CalcCheckSum(buf.data(), n);
        at += n;
    }
    uint8_t tail[4];
    return f.Read(tail, 4) && le::U32(tail) == sum ? 1 : 0;
}

// Where a unit's file goes: the settings folder for the settings file, else below the data
// folder. False when the name would leave it.
bool UnitTarget(const std::wstring &rel, std::wstring *out)
{
    if (rel == L"Profile.dat") {
        *out = std::wstring(g.szSettingsDir) + L"\\" + rel;
        return true;
    }
    return ConfinePath(g.szAppDataDir, rel, out);
}

// The program's open dialog: its filter and title from the string table, the folder of the
// last file opened remembered, and the program's modal state while it is up.
bool AskPath(HWND owner, wchar_t *path)
{
    return SelectOpenFile(owner, path, nullptr, kOpenFilterId, kOpenTitleId) != 0;
}

// A settings file moved to a name of its own beside it for the time of the restore.
struct SetAside {
    std::wstring path, aside;
    void Take(const std::wstring &p)
    {
        if (!IsFile(p)) return;
        wchar_t t[MAX_PATH];
        lstrcpynW(t, p.c_str(), MAX_PATH);
        if (!GetUniqueFileName(t) || !MoveFileExW(p.c_str(), t, 0)) return;
        path = p;
        aside = t;
    }
    void PutBack()
    {
        if (aside.empty() || !IsFile(aside)) return;
        DeleteFileW(path.c_str());
        MoveFileExW(aside.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING);
        aside.clear();
    }
};

bool SameFolder(const wchar_t *a, const wchar_t *b) { return _wcsicmp(a, b) == 0; }

// The bookshelves of the installation, measured (MB) where their album data lie in their
// own folders.
double MeasureBookshelves()
{
    double total = 0;
    for (int n = 0; n < g.bks.nNum; ++n) {
        wchar_t data[MAX_PATH], mng[MAX_PATH];
        GetBksDataDir(n, data);
        GetBksDataMngDir(n, mng);
        if (!SameFolder(data, mng)) continue;
        double mb = 0;
        int files = 0;
        if (GetFileSizeUnderDir(mng, &mb, &files)) total += mb;
    }
    return total;
}

// Everything below each bookshelf folder; an album data folder elsewhere stays.
void DeleteBookshelves()
{
    for (int n = 0; n < g.bks.nNum; ++n) {
        wchar_t mng[MAX_PATH];
        GetBksDataMngDir(n, mng);
        if (!IsDir(mng)) continue;
        std::vector<std::wstring> entries;
        WIN32_FIND_DATAW fd;
        HANDLE h = FindFirstFileW((std::wstring(mng) + L"\\*").c_str(), &fd);
        if (h == INVALID_HANDLE_VALUE) continue;
        do {
            if (wcscmp(fd.cFileName, L".") && wcscmp(fd.cFileName, L".."))
                entries.push_back(std::wstring(mng) + L"\\" + fd.cFileName);
        } while (FindNextFileW(h, &fd));
        FindClose(h);
        for (const std::wstring &e : entries) {
            if (IsDir(e))
                DeleteAllFilesUnderDir(e.c_str());
            else {
                SetFileAttributesW(e.c_str(), FILE_ATTRIBUTE_NORMAL);
                DeleteFileW(e.c_str());
            }
        }
    }
}

void MakeFoldersFor(const std::wstring &target, size_t from, std::vector<std::wstring> *made = nullptr)
{
    for (size_t s = from; (s = target.find(L'\\', s)) != std::wstring::npos; ++s) {
        std::wstring d = target.substr(0, s);
        if (!IsDir(d) && CreateDirectoryW(d.c_str(), nullptr) && made) made->push_back(d);
    }
}

// Removes the folders of a tree that hold no file, the tree's own folder included.
void RemoveEmptyFolders(const std::wstring &dir)
{
    WIN32_FIND_DATAW fd;
    HANDLE h = FindFirstFileW((dir + L"\\*").c_str(), &fd);
    if (h != INVALID_HANDLE_VALUE) {
        do {
            if ((fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && wcscmp(fd.cFileName, L".") && wcscmp(fd.cFileName, L".."))
                RemoveEmptyFolders(dir + L"\\" + fd.cFileName);
        } while (FindNextFileW(h, &fd));
        FindClose(h);
    }
    RemoveDirectoryW(dir.c_str());
}

void RemovePath(const std::wstring &p)
{
    if (IsDir(p)) {
        DeleteAllFilesUnderDir(p.c_str());
    } else {
        SetFileAttributesW(p.c_str(), FILE_ATTRIBUTE_NORMAL);
        DeleteFileW(p.c_str());
    }
}

// What a restore replaces, moved into a folder of its own below the data folder instead of
// being deleted: every bookshelf folder whole, and any other file or folder of the data
// folder that a unit would write over or through. The folder's name is none that the
// bookshelf folders are repaired into, so the bookshelves never take it in. A failed restore
// puts it all back; a file that cannot show it is whole leaves it there for the user.
struct ReplacedData {
    std::wstring folder;
    struct Move {
        std::wstring from, to;
    };
    std::vector<Move> moves;

    bool MoveAside(const std::wstring &from, const std::wstring &rel)
    {
        const std::wstring to = folder + L"\\" + rel;
        if (to.size() >= MAX_PATH) return false;
        MakeFoldersFor(to, folder.size() + 1);
        if (!MoveFileExW(from.c_str(), to.c_str(), 0)) return false;
        moves.push_back({from, to});
        return true;
    }
    // False when something could not be moved; what was moved then stays listed for PutBack.
    bool Take(const std::vector<GBK_UNIT> &units)
    {
        const std::wstring data = g.szAppDataDir;
        // A name neither in the data folder nor at the head of a unit's path.
        auto taken = [&](const std::wstring &name) {
            if (IsDir(data + L"\\" + name) || IsFile(data + L"\\" + name)) return true;
            for (const GBK_UNIT &u : units)
                if (!_wcsicmp(u.path.substr(0, u.path.find(L'\\')).c_str(), name.c_str())) return true;
            return false;
        };
        std::wstring name = kAsideFolder;
        for (int n = 2; taken(name); ++n) name = std::wstring(kAsideFolder) + L"(" + std::to_wstring(n) + L")";
        folder = data + L"\\" + name;
        if (!CreateDirectoryW(folder.c_str(), nullptr)) {
            folder.clear();
            return false;
        }
        for (int n = 0; n < g.bks.nNum; ++n) {
            wchar_t mng[MAX_PATH];
            GetBksDataMngDir(n, mng);
            if (IsDir(mng) && !MoveAside(mng, bksdata::BookshelfFolderName(n))) return false;
        }
        // A unit outside the bookshelf folders: what lies at its place or on its way.
        for (const GBK_UNIT &u : units) {
            std::wstring target;
            if (u.path == L"Profile.dat" || !UnitTarget(u.path, &target)) continue;
            for (size_t at = data.size() + 1;; ++at) {
                at = target.find(L'\\', at);
                const std::wstring part = at == std::wstring::npos ? target : target.substr(0, at);
                const bool last = at == std::wstring::npos;
                if ((last ? IsFile(part) || IsDir(part) : IsFile(part)) && !MoveAside(part, part.substr(data.size() + 1)))
                    return false;
                if (last) break;
            }
        }
        return true;
    }
    // Removes what the restore wrote, then moves everything back. True when all of it went back.
    bool PutBack(const std::vector<std::wstring> &written, const std::vector<std::wstring> &made)
    {
        for (auto it = written.rbegin(); it != written.rend(); ++it) RemovePath(*it);
        for (auto it = made.rbegin(); it != made.rend(); ++it) RemoveDirectoryW(it->c_str());
        bool all = true;
        for (auto it = moves.rbegin(); it != moves.rend(); ++it) {
            if (IsDir(it->from) || IsFile(it->from)) RemovePath(it->from);
            all = MoveFileExW(it->to.c_str(), it->from.c_str(), 0) && all;
        }
        if (all && !folder.empty()) RemoveEmptyFolders(folder);
        return all;
    }
    std::wstring Name() const { return folder.substr(folder.find_last_of(L'\\') + 1); }
    void Discard()
    {
        if (!folder.empty()) DeleteAllFilesUnderDir(folder.c_str());
    }
};

// A file time that SetFileTime takes: any value below 2^63, and "all bits set".
bool SettableFileTime(const FILETIME &t)
{
    return !(t.dwHighDateTime & 0x80000000u) || (t.dwHighDateTime == 0xFFFFFFFFu && t.dwLowDateTime == 0xFFFFFFFFu);
}

// A target that SaveFile can write (it writes beside it under a longer name first) in a
// folder that CreateDirectory can make.
bool WritableTarget(const std::wstring &target)
{
    const size_t slash = target.find_last_of(L'\\');
    return target.size() + 5 < MAX_PATH && (slash == std::wstring::npos || slash < MAX_PATH - 12);
}

std::wstring Lower(std::wstring s)
{
    if (!s.empty()) CharLowerBuffW(&s[0], DWORD(s.size()));
    return s;
}

} // namespace

int BackupFileTypeOfHead(const char *head, size_t n)
{
    if (!head || n < size_t(GBK_MAGIC_SIZE)) return GBK_NONE;
    for (const Magic &m : kMagics)
        if (memcmp(head, m.text, GBK_MAGIC_SIZE) == 0) return m.type;
    return GBK_NONE;
}

int GetBackupFileType(const wchar_t *path)
{
    if (!path || !path[0]) return GBK_NONE;
    File f;
    if (!f.Open(path)) return GBK_NONE;
    char head[GBK_MAGIC_SIZE];
    if (!f.Read(head, sizeof head)) return GBK_NONE;
    return BackupFileTypeOfHead(head, sizeof head);
}

static_assert(BKS_OR_BACKUP_HEAD_SIZE == std::max(BKS_FILE_MAGIC_SIZE, size_t(GBK_MAGIC_SIZE)),
              "the head holds the longer of the two marks");

bool IsBookshelfOrBackupFile(const wchar_t *path)
{
    if (!path || !path[0]) return false;
    // Both readers open the file alike and read its first bytes in one read.
    File f;
    if (!f.Open(path)) return false;
    char head[BKS_OR_BACKUP_HEAD_SIZE];
    DWORD got = 0;
    if (!ReadFile(f.h, head, sizeof head, &got, nullptr)) return false;
    return IsBookshelfOrBackupHead(head, got);
}

bool IsBookshelfOrBackupHead(const char *head, size_t n)
{
    return BksFileTypeOfHead(head, n) > 0 || BackupFileTypeOfHead(head, n) > 0;
}

bool BackupTypeHasChecksum(int t)
{
    return t == GBK_TYPE2 || t == GBK_TYPE9 || t == GBK_TYPE10 || t == GBK_TYPE11;
}

int VerifyBackupFileChecksum(HWND owner, const wchar_t *path, int purpose, int pass, int passes)
{
    return VerifyTrailingChecksum(owner, path, pass, passes, purpose == 1 ? kBadAfterWrite : kBroken, kUnreadable);
}

int ScanBackupFile(const wchar_t *path, GBK_SCAN *scan, bool bChecksum)
{
    scan->units.clear();
    scan->nType = GetBackupFileType(path);
    if (scan->nType == GBK_NONE) return GBK_SCAN_NOT_GBK;
    File f;
    if (!f.Open(path)) return GBK_SCAN_NOT_GBK;
    const uint64_t size = f.Size();
    const bool bSum = BackupTypeHasChecksum(scan->nType);
    if (bSum && size < GBK_MAGIC_SIZE + 4) return GBK_SCAN_DAMAGED;
    if (bSum && bChecksum) {
        std::vector<uint8_t> buf(1 << 20);
        if (!SumMatches(f, buf)) return GBK_SCAN_DAMAGED;
    }
    const uint64_t end = bSum ? size - 4 : size;
    scan->dataEnd = end;
    // Without a checksum every byte is read here, so that nothing unreadable turns up once
    // the old data are gone.
    std::vector<uint8_t> data(bSum ? 0 : 1 << 20);
    std::set<std::wstring> files, folders;
    // Every unit is whole and names a file inside the data folder, up to exactly the end.
    for (uint64_t pos = GBK_MAGIC_SIZE; pos < end;) {
        SERIALIZEDFILEUNITHDR hdr;
        uint8_t bytes[kSerializedUnitHdrSize];
        if (end - pos < sizeof bytes || !f.Seek(pos) || !f.Read(bytes, sizeof bytes)) return GBK_SCAN_DAMAGED;
        // Units of the older 384-byte form are not read: their layout is not known here.
        if (SerializedFileUnitHdrFromBytes(bytes, &hdr) != SU_HDR_OK) return GBK_SCAN_DAMAGED;
        std::wstring rel = hdr.szPath, target;
        if (!IsConfinedName(rel) || !UnitTarget(rel, &target)) return GBK_SCAN_BAD_NAME;
        if (!WritableTarget(target)) return GBK_SCAN_LONG_NAME;
        // Times that no backup writer stores and that the restore could not give back.
        if (!SettableFileTime(hdr.ftTime1) || !SettableFileTime(hdr.ftTime2)) return GBK_SCAN_DAMAGED;
        if (hdr.dwSize > end - pos - sizeof hdr) return GBK_SCAN_DAMAGED;
        // One name both a file and a folder on the way to another file: never both written.
        const std::wstring low = Lower(target);
        if (folders.count(low)) return GBK_SCAN_DAMAGED;
        files.insert(low);
        for (size_t at = 0; (at = low.find(L'\\', at + 1)) != std::wstring::npos;) {
            const std::wstring part = low.substr(0, at);
            if (files.count(part)) return GBK_SCAN_DAMAGED;
            folders.insert(part);
        }
        for (uint32_t done = 0; !bSum && done < hdr.dwSize;) {
            const DWORD n = DWORD(std::min<uint64_t>(data.size(), hdr.dwSize - done));
            if (!f.Read(data.data(), n)) return GBK_SCAN_DAMAGED;
            done += n;
        }
        scan->units.push_back({pos, rel, hdr.dwSize});
        pos += sizeof hdr + hdr.dwSize;
    }
    // A file of no units would only delete: no backup is written so.
    if (scan->units.empty()) return GBK_SCAN_DAMAGED;
    return bSum || BackupUnitsAreComplete(scan->units) ? GBK_SCAN_OK : GBK_SCAN_DAMAGED;
}

bool BackupUnitsAreComplete(const std::vector<GBK_UNIT> &units)
{
    // A backup holds the settings file, the first bookshelf and, for every bookshelf folder it
    // holds anything of, that bookshelf's profile, in whatever order. A file of a layout
    // without a checksum or an end mark that lacks one of them ends short. (One that has them
    // all may still end short: the restore keeps what it replaces.)
    bool settings = false;
    std::vector<std::wstring> shelves, profiled;
    for (const GBK_UNIT &u : units) {
        if (u.path == L"Profile.dat") {
            settings = true;
            continue;
        }
        const size_t slash = u.path.find(L'\\');
        if (slash == std::wstring::npos) continue;
        const std::wstring shelf = u.path.substr(0, slash);
        if (bksdata::BookshelfNumberOfName(shelf, BKS_MAX_FOLDERS) < 0) continue;
        shelves.push_back(shelf);
        if (!_wcsicmp(u.path.c_str() + slash + 1, L"BKSPROF.DAT")) profiled.push_back(shelf);
    }
    if (!settings) return false;
    bool first = false;
    for (const std::wstring &p : profiled) first = first || bksdata::BookshelfNumberOfName(p, BKS_MAX_FOLDERS) == 0;
    if (!first) return false;
    for (const std::wstring &shelf : shelves) {
        bool found = false;
        for (const std::wstring &p : profiled) found = found || !_wcsicmp(p.c_str(), shelf.c_str());
        if (!found) return false;
    }
    return true;
}

int RestoreAllAlbumsCmdProc(HWND owner, const wchar_t *pathIn)
{
    wchar_t trace[MAX_PATH + 16];
    swprintf(trace, MAX_PATH + 16, L"%ls  %ls", L"in.", pathIn ? pathIn : L"");
    WriteDebugTrace(L"RestoreAllAlbumsCmdProc", trace);
    const double measured = MeasureBookshelves();
    wchar_t path[MAX_PATH] = L"";
    if (pathIn && pathIn[0])
        lstrcpynW(path, pathIn, MAX_PATH);
    else if (!AskPath(owner, path))
        return 0;
    if (!ConfirmOperationDN3(owner, kAllDeleted, nullptr, 0)) return 0;
    if (!ShowQuestionDN3(owner, kReallyDelete, nullptr, 0)) return 0;
    const int nType = GetBackupFileType(path);
    if (nType == GBK_NONE) {
        ShowErrorMessage3(owner, kNotBackup, nullptr, 0);
        return 0;
    }
    swprintf(trace, MAX_PATH + 16, L"%ls  %d", L"nType.", nType);
    WriteDebugTrace(L"RestoreAllAlbumsCmdProc", trace);

    wchar_t source[MAX_PATH];
    lstrcpynW(source, path, MAX_PATH);
    File f;
    if (!f.Open(source)) {
        ShowErrorMessage3(owner, kUnreadable, nullptr, 0);
        return 0;
    }
    const uint64_t fileSize = f.Size();
    const unsigned long freeMB = static_cast<unsigned long>(GetFreeDiskSpace(g.szDataMngDir));
    const unsigned long delMB = static_cast<unsigned long>(measured);
    const double fileMB = double(fileSize) / 1048576.0;
    // The old data are kept aside during the restore when the drive has room for both; a
    // file with a checksum may otherwise take the place of the old data deleted. One without
    // can never show that it is whole: the old data must stay.
    const bool bChecksum = BackupTypeHasChecksum(nType);
    const uint64_t needMB = fileSize / 1048576 + 1;
    const bool bKeepOld = needMB <= uint64_t(freeMB);
    if (!bKeepOld && (!bChecksum || needMB > uint64_t(freeMB) + delMB)) {
        wchar_t text[512];
        const unsigned long wanted = static_cast<unsigned long>(bChecksum ? fileMB - measured : fileMB) + 1;
        swprintf(text, 512, kNoSpace, g.szDataMngDir[0], freeMB, wanted);
        ShowErrorMessage3(owner, text, nullptr, 0);
        return 0;
    }
    // A file on a removable magneto-optical disk is read from a copy, which goes at the end.
    f.Close();
    std::wstring diskCopy;
    if (!CopyFromRemovableDisk(owner, source, 4, &diskCopy)) return 0;
    RemovableCopyGoes copyGoes{diskCopy};
    if (!diskCopy.empty()) lstrcpynW(path, diskCopy.c_str(), MAX_PATH);
    if (!f.Open(path)) {
        ShowErrorMessage3(owner, kUnreadable, nullptr, 0);
        return 0;
    }
    // Every unit and the checksum are checked before anything is replaced: a file cut short,
    // damaged, naming a path outside the data folder or one that cannot be written there
    // leaves the installation as it was.
    GBK_SCAN scan;
    if (int e = ScanBackupFile(path, &scan, false)) {
        ShowErrorMessage3(owner, e == GBK_SCAN_BAD_NAME ? kBadName : e == GBK_SCAN_LONG_NAME ? kLongName : kBroken,
                          nullptr, 0);
        return 0;
    }
    StartProgress(kTitle, int(fileSize / 1048576) + 1, 0);
    if (bChecksum && !VerifyBackupFileChecksum(owner, path, 2, 2, 4)) {
        EndProgress();
        return 0;
    }

    SetAside profile, installProfile;
    profile.Take(g.szProfile);
    if (wcscmp(g.szInstallDir, g.szSettingsDir) != 0)
        installProfile.Take(std::wstring(g.szInstallDir) + L"\\Profile.dat");

    if (g.msgZedirEndApp) PostMessageW(HWND_BROADCAST, g.msgZedirEndApp, 0, 0);
    Sleep(100);
    HCURSOR oldCursor = SetCursor(LoadCursorW(nullptr, IDC_WAIT));
    CloseAllAlbumWindows();
    if (g.lpAbm) FreePtr(&g.lpAbm);
    g.nAbm = 0;
    ReplacedData old;
    bool bTaken = true;
    if (!bKeepOld) DeleteBookshelves();
    else if (!old.Take(scan.units)) bTaken = false;

    // The units, into one buffer that grows to the largest.
    bool ok = bTaken, bAnyFailed = false, bStopped = false;
    int selected = BACKUP_CONVERT_NONE;
    std::vector<uint8_t> data;
    std::vector<std::wstring> written, made;
    const int maxMB = int(scan.dataEnd / 1048576) + 1;
    StepProgress(maxMB / 2);
    for (const GBK_UNIT &u : scan.units) {
        if (!ok) break;
        SERIALIZEDFILEUNITHDR hdr;
        uint8_t bytes[kSerializedUnitHdrSize];
        if (!f.Seek(u.at) || !f.Read(bytes, sizeof bytes) || SerializedFileUnitHdrFromBytes(bytes, &hdr) != SU_HDR_OK) {
            ok = false;
            break;
        }
        try {
            if (data.size() < u.len) data.resize(u.len);
        } catch (...) {
            ShowErrorMessage3(owner, kNoMemory, nullptr, 0);
            ok = false;
            break;
        }
        std::wstring target;
        UnitTarget(u.path, &target);
        if (nType == GBK_TYPE2 && selected == BACKUP_CONVERT_NONE) {
            swprintf(trace, MAX_PATH + 16, L"%ls:%ls ", L"su.szFileName", u.path.c_str());
            WriteDebugTrace(L"RestoreAllAlbumsCmdProc", trace);
            if (!_wcsicmp(u.path.c_str(), L"data\\VURUD.MDB")) selected = BACKUP_CONVERT_OLD_DB;
            else if (!_wcsicmp(u.path.c_str(), L"data\\VURUD.XML")) selected = BACKUP_CONVERT_XML;
        }
        bool unitOk = f.Read(data.data(), u.len);
        if (unitOk) {
            const bool settings = u.path == L"Profile.dat";
            if (!settings) MakeFoldersFor(target, wcslen(g.szAppDataDir) + 1, &made);
            unitOk = SaveFile(target.c_str(), data.data(), u.len, &hdr.ftTime1, &hdr.ftTime2) != 0;
            if (unitOk && !settings) written.push_back(target);
        }
        if (unitOk) {
            const wchar_t *ext = GetFileExtension(target.c_str());
            if ((!_wcsicmp(ext, L"txt") || !_wcsicmp(ext, L"XML")) && !IsUnicodeTextFile(target.c_str()))
                AnsiFile2UnicodeFile(target.c_str(), target.c_str());
        } else {
            // The user may skip the file; the restore then is not complete and says so.
            bAnyFailed = true;
            if (!ShowQuestion3(owner, kGoOn, nullptr, 0)) {
                bStopped = true;
                break;
            }
        }
        StepProgress(maxMB / 2 + int((u.at + sizeof hdr + u.len) / 1048576) / 4);
    }
    // A restore that stopped short gives the old data back when they were kept.
    bool bPutBack = false;
    if (bKeepOld && (!ok || bStopped)) bPutBack = old.PutBack(written, made);
    if (ok && !bPutBack) {
        ConvertRestoredBookshelves(selected, nType);
        StampRestoredBookshelves();
    }
    EndProgress();
    f.Close();
    profile.PutBack();
    installProfile.PutBack();
    SetCursor(oldCursor);
    const bool bComplete = ok && !bAnyFailed;
    wchar_t text[MAX_PATH + 512];
    if (bPutBack) {
        swprintf(text, sizeof text / sizeof text[0], L"%ls\r\n%ls", kRestoreFailed, kPutBack);
        ShowErrorMessage3(GetFocus(), bTaken ? text : kCannotSetAside, nullptr, 0);
    } else if (!bComplete) {
        // What the restore replaced stays where the user can take it back.
        std::wstring t = kRestoreFailed;
        if (bKeepOld && !old.moves.empty()) {
            swprintf(text, sizeof text / sizeof text[0], kFailedKeptAside, old.Name().c_str(), g.szAppDataDir);
            t += std::wstring(L"\r\n") + text;
        }
        ShowErrorMessage3(GetFocus(), t.c_str(), nullptr, 0);
    } else if (bKeepOld && bChecksum) {
        old.Discard();
    } else if (bKeepOld && !old.moves.empty()) {
        swprintf(text, sizeof text / sizeof text[0], kKeptAside, old.Name().c_str(), g.szAppDataDir);
        ShowInformation3(GetFocus(), text, nullptr, 0);
    } else if (bKeepOld) {
        RemoveEmptyFolders(old.folder);
    }
    if (!InitBookshelves()) {
        if (owner) PostMessageW(owner, WM_CLOSE, 0, 0);
        return 0;
    }
    SetProgressPhase(3, 4);
    SetOpenBksProgressPhase(3, 4);  // the opening fills the last quarter of the bar
    OpenChangedBookshelf(g.bks.nActive);
    SetProgressPhase(0, 0);
    return bPutBack ? 0 : 1;
}
