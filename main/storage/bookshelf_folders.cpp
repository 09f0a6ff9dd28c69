// Bookshelf folders of the data-management root and the bookshelf profile keys that the
// storage itself reads.
#include "main/storage/bookshelf_folders.h"

#include <algorithm>
#include <cwchar>
#include <cstdlib>
#include <iterator>
#include <map>
#include <new>
#include <string>
#include <vector>

#include "main/storage/bookshelf_album_folders.h"
#include "main/storage/bookshelf_fs.h"
#include "main/storage/bookshelf_profile.h"
#include "main/startup/globals.h"
#include "main/startup/paths.h"
#include "main/startup/profile_writers.h"
#include "shared/bookshelf_data/bookshelf_data.h"

using namespace bksfs;

namespace {

std::wstring FolderOf(const std::wstring &root, int n) { return Join(root, bksdata::BookshelfFolderName(n)); }

int NumberOfName(const std::wstring &name) { return bksdata::BookshelfNumberOfName(name, BKS_MAX_FOLDERS); }

bool IsTempDirName(const std::wstring &name) { return SameText(name, L"TempDir"); }

int FirstFreeNumber(const std::wstring &root, int from)
{
    for (int i = from; i < BKS_MAX_FOLDERS; ++i)
        if (!Exists(FolderOf(root, i))) return i;
    return -1;
}

// The root's listings for one repair: each pattern is listed once, and again only after a folder
// was moved, so that a start with nothing to repair lists the root twice rather than six times.
class RootListings {
public:
    explicit RootListings(const std::wstring &root) : root_(root) {}
    // A copy: a move while the caller walks it lists the root again.
    std::vector<Entry> Of(const wchar_t *pattern)
    {
        auto it = lists_.find(pattern);
        if (it == lists_.end()) it = lists_.emplace(pattern, List(root_, pattern)).first;
        return it->second;
    }
    void Move(const std::wstring &from, const std::wstring &to)
    {
        // Files here are the user's and stay; one that holds the name a folder moves to is put
        // aside under a name of its own, so that the folder does not stay out of the count.
        if (Exists(to) && !IsDir(to)) PutFileAside(to);
        bksfs::Move(from, to);
        lists_.clear();
    }

private:
    static void PutFileAside(const std::wstring &path)
    {
        for (int k = 1; k < BKS_MAX_FOLDERS; ++k) {
            const std::wstring aside = path + L".file" + (k > 1 ? std::to_wstring(k) : std::wstring());
            if (!Exists(aside)) {
                bksfs::Move(path, aside);
                return;
            }
        }
    }

private:
    std::wstring root_;
    std::map<std::wstring, std::vector<Entry>> lists_;
};

// A path in its full, long form without a trailing backslash (a root keeps its own); empty
// when it has none.
std::wstring FullForm(const std::wstring &path)
{
    wchar_t full[2 * MAX_PATH], longer[2 * MAX_PATH];
    DWORD n = GetFullPathNameW(path.c_str(), DWORD(std::size(full)), full, nullptr);
    if (!n || n >= std::size(full)) return {};
    DWORD m = GetLongPathNameW(full, longer, DWORD(std::size(longer)));
    std::wstring r = m && m < std::size(longer) ? longer : full;
    while (r.size() > 3 && r.back() == L'\\') r.pop_back();
    return r;
}

// "X:\..." or "\\server\share..." as written: a drive-relative or relative path is none.
bool IsFullPath(const std::wstring &p)
{
    if (p.size() >= 3 && p[1] == L':' && (p[2] == L'\\' || p[2] == L'/')) return true;
    return p.size() > 2 && p[0] == L'\\' && p[1] == L'\\';
}

// A drive root "X:\" or a share root "\\server\share".
bool IsRootFolder(const std::wstring &full)
{
    if (full.size() <= 3) return true;
    if (full.compare(0, 2, L"\\\\") != 0) return false;
    return std::count(full.begin() + 2, full.end(), L'\\') <= 1;
}

// `outer` is `inner` or one of the folders above it (both in full form).
bool HoldsFolder(const std::wstring &outer, const std::wstring &inner)
{
    if (outer.empty() || inner.empty()) return false;
    std::wstring o = outer, i = inner;
    if (o.back() != L'\\') o += L'\\';
    if (i.back() != L'\\') i += L'\\';
    return i.size() >= o.size() && _wcsnicmp(i.c_str(), o.c_str(), o.size()) == 0;
}

// Numbers of the bookshelf folders present, ascending.
std::vector<int> PresentNumbers(RootListings &lists)
{
    std::vector<int> nums;
    for (const Entry &e : lists.Of(L"data*")) {
        if (!e.isDir) continue;
        int n = NumberOfName(e.name);
        if (n >= 0) nums.push_back(n);
    }
    std::sort(nums.begin(), nums.end());
    nums.erase(std::unique(nums.begin(), nums.end()), nums.end());
    return nums;
}

// Moves the bookshelf folders down so that their numbers run 0, 1, 2, ... without gaps.
void CloseGaps(const std::wstring &root, RootListings &lists, const std::vector<int> &nums)
{
    for (size_t j = 0; j < nums.size(); ++j)
        if (nums[j] > int(j)) lists.Move(FolderOf(root, nums[j]), FolderOf(root, int(j)));
}

bool IsViewerLayout()
{
    if (!g.bViewer) return false;
    return IsDir(Join(Parent(g.szInstallDir), L"viewer")) && IsDir(Join(Parent(g.szAppDataDir), bksdata::BookshelfFolderName(0)));
}

std::wstring MngDirOf(int n)
{
    // A negative number forms a name with a minus sign, which never exists.
    if (IsViewerLayout()) return Join(Parent(g.szAppDataDir), bksdata::BookshelfFolderName(n));
    return Join(g.szAppDataDir, bksdata::BookshelfFolderName(n));
}

} // namespace

int RepairBookshelfFolders(const wchar_t *rootPath)
{
    const std::wstring root = rootPath;
    try {
        RootListings lists(root);
        // Folders "temp*" of interrupted operations get a "data" name first; the passes
        // below then give them a number. Files are the user's and stay.
        for (const Entry &e : lists.Of(L"temp*")) {
            if (!e.isDir || IsTempDirName(e.name)) continue;
            for (int k = 1; k < BKS_MAX_FOLDERS; ++k) {
                std::wstring to = Join(root, L"data~" + std::to_wstring(k));
                if (!Exists(to)) {
                    lists.Move(Join(root, e.name), to);
                    break;
                }
            }
        }
        // "data" folders without a number of their own ("data0", "dataOld") take the first
        // free number; "data7x" and the like read as a number and are left alone.
        for (const Entry &e : lists.Of(L"data*")) {
            if (!e.isDir || SameText(e.name, L"data")) continue;
            if (_wtoi(e.name.c_str() + 4) != 0) continue;
            int i = FirstFreeNumber(root, 1);
            if (i > 0) lists.Move(Join(root, e.name), FolderOf(root, i));
        }
        CloseGaps(root, lists, PresentNumbers(lists));
        // What could not be renamed above is appended behind the counted folders.
        int k = int(PresentNumbers(lists).size());
        for (const Entry &e : lists.Of(L"temp*")) {
            if (!e.isDir || IsTempDirName(e.name)) continue;
            int i = FirstFreeNumber(root, k);
            if (i < 0) break;
            lists.Move(Join(root, e.name), FolderOf(root, i));
            k = i + 1;
        }
        CloseGaps(root, lists, PresentNumbers(lists));
        // The bookshelves are the folders that now stand at 0, 1, 2, ... without a gap: one
        // that could not take its number is not counted under a name it does not have.
        int n = 0;
        while (n < BKS_MAX_FOLDERS && IsDir(FolderOf(root, n))) ++n;
        return n;
    } catch (const std::bad_alloc &) {
        return -1;
    }
}

void GetBksDataMngDir(int n, wchar_t *out) { Copy(out, MAX_PATH, MngDirOf(n)); }

bool IsBksOwnDataFolder(const wchar_t *dataDir, const wchar_t *mngDir)
{
    if (!dataDir || !dataDir[0]) return false;
    if (mngDir && SameText(dataDir, mngDir)) return true;
    const std::wstring dir = FullForm(dataDir);
    if (!IsFullPath(dataDir) || dir.empty() || IsRootFolder(dir) || !IsDir(dir)) return false;
    if (mngDir && SameText(dir, FullForm(mngDir))) return true;
    const wchar_t *const installation[] = {g.szAppDataDir, mngDir, g.szInstallDir, g.szSettingsDir};
    for (const wchar_t *own : installation)
        if (own && own[0] && HoldsFolder(dir, FullForm(own))) return false;
    for (const wchar_t *mark : {L"NetProf.dat", L"VURUD.XML", L"ZEVEZEDARAZ.MDB"})
        if (Exists(Join(dir, mark))) return true;
    for (const Entry &e : List(dir, L"*")) {
        if (!e.isDir || SameText(e.name, L"PIC") || e.name == BKS_NOTICE_FOLDER) continue;
        if (!Exists(Join(Join(dir, e.name), L"MMalbum"))) return false;
    }
    return true;
}

bool GetRefusedBksDataDir(int n, wchar_t *out)
{
    if (out) out[0] = 0;
    if (g.bViewer) return false;
    const std::wstring mng = MngDirOf(n);
    const std::wstring dataDir = bksdata::BookshelfAlbumFolderSetting(mng);
    if (dataDir.empty() || SameText(dataDir, mng) || !IsDir(dataDir) || IsBksOwnDataFolder(dataDir.c_str(), mng.c_str()))
        return false;
    if (out) Copy(out, MAX_PATH, dataDir);
    return true;
}

void GetBksProfPath(const wchar_t *mngDir, wchar_t *out) { Copy(out, MAX_PATH, Join(mngDir, L"BKSPROF.DAT")); }

void GetBksDataDir(int n, wchar_t *out)
{
    const std::wstring mng = MngDirOf(n);
    if (g.bViewer) {
        Copy(out, MAX_PATH, mng);
        return;
    }
    const std::wstring prof = Join(mng, L"BKSPROF.DAT");
    wchar_t dataDir[MAX_PATH] = {};
    Copy(dataDir, MAX_PATH, bksdata::BookshelfAlbumFolderSetting(mng));
    if (dataDir[0] && SameText(dataDir, mng)) {
        SetProfileString(BKSPROF_COMMON, BKSPROF_DATADIR, nullptr, prof.c_str());
        dataDir[0] = 0;
    }
    if (dataDir[0] && IsDir(dataDir) && IsBksOwnDataFolder(dataDir, mng.c_str())) {
        Copy(out, MAX_PATH, dataDir);
        return;
    }
    // A DataDir naming a missing folder, or one that is not the bookshelf's (the opening then
    // refuses, GetRefusedBksDataDir), stays in the profile but is not used this run.
    if (!IsDir(mng)) CreateDir(mng.c_str());
    Copy(out, MAX_PATH, mng);
}

void GetBksName(int n, wchar_t *out)
{
    const std::wstring prof = Join(MngDirOf(n), L"BKSPROF.DAT");
    GetPrivateProfileStringW(BKSPROF_COMMON, BKSPROF_BKSNAME, L"", out, BKS_NAME_CHARS, prof.c_str());
    g.bks.nSyncFolder = GetPrivateProfileIntW(BKSPROF_COMMON, BKSPROF_SYNCFOLDER, 0, g.szBksProf);
    g.bks.nSyncType = GetPrivateProfileIntW(BKSPROF_COMMON, BKSPROF_SYNCTYPE, 0, g.szBksProf);
}

void SetBksName(int n, const wchar_t *name)
{
    const std::wstring prof = Join(MngDirOf(n), L"BKSPROF.DAT");
    SetProfileString(BKSPROF_COMMON, BKSPROF_BKSNAME, name, prof.c_str());
}

int InitBookshelves()
{
    if (g.bViewer) {
        int n = 0;
        while (n < BKS_MAX_FOLDERS && IsDir(MngDirOf(n))) ++n;
        g.bks.nNum = n;
        g.bks.nActive = 0;
        Copy(g.szDataMngDir, MAX_PATH, MngDirOf(0));
        Copy(g.bks.szDataDir, MAX_PATH, MngDirOf(0));
    } else {
        int n = RepairBookshelfFolders(g.szAppDataDir);
        if (n < 0) return 0;
        g.bks.nNum = n;
        g.bks.nActive = GetPrivateProfileIntW(L"common", L"activebks", 0, g.szProfile);
        if (n > 0) {
            if (g.bks.nActive < 0 || !IsDir(MngDirOf(g.bks.nActive))) g.bks.nActive = 0;
            Copy(g.szDataMngDir, MAX_PATH, MngDirOf(g.bks.nActive));
            GetBksDataDir(g.bks.nActive, g.bks.szDataDir);
        }
    }
    g.bks.nLastShown = -1;
    if (g.bks.nNum > 0) {
        GetBksProfPath(g.szDataMngDir, g.szBksProf);
        GetPrivateProfileStringW(BKSPROF_COMMON, BKSPROF_BKSNAME, L"", g.bks.szName, BKS_NAME_CHARS, g.szBksProf);
        g.bks.nSyncFolder = GetPrivateProfileIntW(BKSPROF_COMMON, BKSPROF_SYNCFOLDER, 0, g.szBksProf);
        g.bks.nSyncType = GetPrivateProfileIntW(BKSPROF_COMMON, BKSPROF_SYNCTYPE, 0, g.szBksProf);
    }
    return 1;
}
