#include "main/storage/bookshelf_album_folders.h"

#include <algorithm>
#include <cwchar>

#include "main/storage/bookshelf_fs.h"
#include "platform/Corvell/corvell.h"

using namespace bksfs;

namespace {

// Files of the album data folder that belong to the bookshelf.
constexpr const wchar_t *kKeptFiles[] = {
    L"BKSPROF.DAT", L"VURUD.XML", L"VURUD-MASTER.XML", L"NetProf.dat", L"PHOT.MDB",
    L"VURUD.MDB",   L"zevezedaraz.mdb", L"new.dat", L"CALS.MDB",
};

bool IsKeptFile(const std::wstring &name, bool boxGroups)
{
    if (SameText(name, L"BoxProf.dat")) return boxGroups;
    for (const wchar_t *k : kKeptFiles)
        if (SameText(name, k)) return true;
    return false;
}

bool HasExtension(const std::wstring &name, const wchar_t *ext)
{
    size_t dot = name.find_last_of(L'.');
    return dot != std::wstring::npos && SameText(name.substr(dot + 1), ext);
}

void SetAttributesUnder(const std::wstring &dir)
{
    for (const Entry &e : List(dir, L"*")) {
        std::wstring p = Join(dir, e.name);
        SetFileAttributesW(p.c_str(), FILE_ATTRIBUTE_NORMAL);
        if (e.isDir) SetAttributesUnder(p);
    }
}

bool AllDigits(const std::wstring &s)
{
    if (s.empty()) return false;
    for (wchar_t c : s)
        if (c < L'0' || c > L'9') return false;
    return true;
}

// A numeric name sorts by its value, also beyond 10000 where the other folders' keys begin;
// a value too large for the key stands at the largest one.
constexpr int kLargestNumericKey = 999999999;

int NumericValue(const std::wstring &s)
{
    long long v = 0;
    for (wchar_t c : s) {
        v = v * 10 + (c - L'0');
        if (v > kLargestNumericKey) return kLargestNumericKey;
    }
    return int(v);
}

} // namespace

void CleanBksDataFolderFiles(const wchar_t *dataDirPath, const wchar_t *mngDir, int bBoxGroups)
{
    const std::wstring dataDir = dataDirPath;
    const bool ownFolder = SameText(dataDir, mngDir);
    for (const Entry &e : List(dataDir, L"*")) {
        if (e.isDir) continue;
        const std::wstring path = Join(dataDir, e.name);
        if (!IsKeptFile(e.name, bBoxGroups != 0)) {
            // Only the bookshelf's own folder is ours to tidy; a folder the user chose or
            // shares with others may hold anybody's files.
            if (ownFolder) {
                SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
                DeleteFileW(path.c_str());
            }
            continue;
        }
        if (HasExtension(e.name, L"TXT") || HasExtension(e.name, L"XML")) {
            SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
            if (!IsUnicodeTextFile(path.c_str())) AnsiFile2UnicodeFile(path.c_str(), path.c_str());
        }
    }
}

std::vector<ABM_FOLDER_ENTRY> CollectAlbumFolders(const wchar_t *dataDirPath, int bWritable)
{
    const std::wstring dataDir = dataDirPath;
    std::vector<ABM_FOLDER_ENTRY> list;
    int others = 0;
    for (const Entry &e : List(dataDir, L"*")) {
        if (!e.isDir || SameText(e.name, L"PIC")) continue;
        const std::wstring path = Join(dataDir, e.name);
        if (e.name == BKS_NOTICE_FOLDER) {
            RemoveDirectoryW(path.c_str());  // only when empty
            continue;
        }
        DWORD attr = GetFileAttributesW(path.c_str());
        if (bWritable && attr != INVALID_FILE_ATTRIBUTES && (attr & FILE_ATTRIBUTE_READONLY)) SetAttributesUnder(path);
        int key = AllDigits(e.name) ? NumericValue(e.name) : 10000 + others++;
        list.push_back({e.name, key});
    }
    std::stable_sort(list.begin(), list.end(),
                     [](const ABM_FOLDER_ENTRY &a, const ABM_FOLDER_ENTRY &b) { return a.sortKey < b.sortKey; });
    return list;
}

bool RenumberAlbumFolders(const wchar_t *dataDirPath, const std::vector<ABM_FOLDER_ENTRY> &list)
{
    const std::wstring dataDir = dataDirPath;
    std::vector<std::pair<std::wstring, std::wstring>> moved;
    for (size_t i = 0; i < list.size(); ++i) {
        const std::wstring from = Join(dataDir, list[i].oldName), to = Join(dataDir, std::to_wstring(i));
        if (SameText(from, to)) continue;
        SetFileAttributesW(from.c_str(), FILE_ATTRIBUTE_NORMAL);
        if (!Move(from, to)) {
            // The folders keep the names they had, so that no album is hidden behind a gap.
            for (auto it = moved.rbegin(); it != moved.rend(); ++it) Move(it->second, it->first);
            return false;
        }
        moved.emplace_back(from, to);
    }
    return true;
}

std::vector<int> MissingAlbumNumbers(const std::vector<ABM_FOLDER_ENTRY> &list, int lastBoxAlbum)
{
    // Only numbered folders were albums before: a folder of another name (a "temp" left by an
    // interrupted move, say) held no album number, so it neither fills a number nor is one missing.
    std::vector<int> numbers;
    for (const ABM_FOLDER_ENTRY &e : list)
        if (AllDigits(e.oldName)) numbers.push_back(NumericValue(e.oldName));
    std::stable_sort(numbers.begin(), numbers.end());
    std::vector<int> missing;
    int t = lastBoxAlbum;
    if (!numbers.empty()) t = std::max(t, numbers.back());
    int w = int(numbers.size()) - 1;
    // Numbers above the last BOX's last album change no BOX: the walk passes them only to keep
    // its place in the list, jumping to the next listed number (a folder named with a large
    // number would otherwise cost a step for every number below it).
    for (int j = t; j > lastBoxAlbum;) {
        const int next = w >= 0 ? numbers[size_t(w)] : -1;
        if (next == j) {
            --w;
            --j;
        } else {
            j = next < j ? std::max(next, lastBoxAlbum) : lastBoxAlbum;
        }
    }
    for (int j = std::min(t, lastBoxAlbum); j >= 0; --j) {
        if (w >= 0 && numbers[size_t(w)] == j)
            --w;
        else
            missing.push_back(j);
    }
    return missing;
}
