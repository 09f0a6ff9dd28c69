// The frame walk of the photo-database fills: the album profile read through the album
// storage's reader, each frame's folder and name, and its photo information file.
#include "construction/photodb/pdb_internal.h"
#include "shared/album_profile/album_profile.h"
#include "shared/le_bytes.h"
#include "construction/photodb/pdb_read_ahead.h"
#include <commctrl.h>
#include <cwchar>
#include <unordered_map>

namespace {

std::wstring AsciiUpper(std::wstring s)
{
    for (wchar_t &c : s)
        if (c >= L'a' && c <= L'z') c = wchar_t(c - 32);
    return s;
}

// The entries of one folder with their attributes, times and sizes, read once per album
// rather than once per frame.
struct FOLDER_ENTRY {
    std::wstring name;
    WIN32_FILE_ATTRIBUTE_DATA facts;
};
struct FOLDER_LISTING {
    std::wstring folder;
    std::vector<FOLDER_ENTRY> entries;
    // Entry indexes by the name with ASCII letters upper-cased, in listing order.
    std::unordered_map<std::wstring, std::vector<size_t>> byName;
    bool read = false;
};

const FOLDER_LISTING &ListFolder(FOLDER_LISTING &cache, const std::wstring &folder)
{
    if (cache.read && cache.folder == folder) return cache;
    cache.folder = folder;
    cache.entries.clear();
    cache.byName.clear();
    cache.read = true;
    WIN32_FIND_DATAW fd;
    HANDLE h = FindFirstFileW((folder + L"\\*.*").c_str(), &fd);
    if (h != INVALID_HANDLE_VALUE) {
        do cache.entries.push_back({fd.cFileName, {fd.dwFileAttributes, fd.ftCreationTime, fd.ftLastAccessTime,
                                                   fd.ftLastWriteTime, fd.nFileSizeHigh, fd.nFileSizeLow}});
        while (FindNextFileW(h, &fd));
        FindClose(h);
    }
    for (size_t i = 0; i < cache.entries.size(); ++i) cache.byName[AsciiUpper(cache.entries[i].name)].push_back(i);
    return cache;
}

// The entry of that name, whatever the case of its ASCII letters; of names that differ in
// case only, the one written exactly so, else the first listed.
const FOLDER_ENTRY *FindEntry(const FOLDER_LISTING &listing, const std::wstring &name)
{
    auto it = listing.byName.find(AsciiUpper(name));
    if (it == listing.byName.end()) return nullptr;
    for (size_t i : it->second)
        if (listing.entries[i].name == name) return &listing.entries[i];
    return &listing.entries[it->second.front()];
}

// The photo information file beside a frame's picture, whatever the case of its name.
bool FindInfoFileIn(FOLDER_LISTING &cache, const std::wstring &folder, const std::wstring &name, std::wstring &out)
{
    std::wstring want = name.substr(0, name.find_last_of(L'.')) + L".xml";
    if (const FOLDER_ENTRY *e = FindEntry(ListFolder(cache, folder), want)) {
        out = JoinPdbPath(folder, e->name);
        return true;
    }
    return false;
}

// Splits a frame's stored name into the folder and the name the writer takes.
void FrameFolderAndName(const wchar_t *pszAlbumDir, const wchar_t *pszStored, std::wstring &folder, std::wstring &name)
{
    wchar_t drive[_MAX_DRIVE], dir[_MAX_DIR], base[_MAX_FNAME], ext[_MAX_EXT];
    _wsplitpath(pszStored, drive, dir, base, ext);
    if (drive[0]) {
        folder = std::wstring(drive) + dir;
        name = std::wstring(base) + ext;
    } else {
        folder = pszAlbumDir;
        name = pszStored;
    }
}

} // namespace

void PdbProgressStart(HWND h, uint32_t frames)
{
    if (!h) return;
    SendMessageW(h, PBM_SETRANGE, 0, MAKELPARAM(0, frames & 0xFFFF));
    SendMessageW(h, PBM_SETPOS, 1, 0);
}

void PdbProgressStep(HWND h)
{
    if (h) SendMessageW(h, PBM_SETPOS, WPARAM(SendMessageW(h, PBM_GETPOS, 0, 0) + 1), 0);
}

struct ALBUM_WALK_STATE {
    FOLDER_LISTING cache;
};

bool ALBUM_FRAME_VIEW::FindInfoFile(std::wstring &out) const { return FindInfoFileIn(walk->cache, folder, name, out); }

bool ALBUM_FRAME_VIEW::FindListedPicture(WIN32_FILE_ATTRIBUTE_DATA &out) const
{
    // Only a plain name: one with a folder in it is not an entry of the listing.
    if (!walk->cache.read || walk->cache.folder != folder || name.find_first_of(L"\\/") != std::wstring::npos)
        return false;
    const FOLDER_ENTRY *e = FindEntry(walk->cache, name);
    if (!e) return false;
    out = e->facts;
    return true;
}

namespace {

bool WalkFrames(const wchar_t *pszAlbumDir, wchar_t *pszAlbumItem, HWND hProgress, uint32_t *pHeaderFrames,
                const std::function<bool(const ALBUM_FRAME_VIEW &)> &visit)
{
    std::wstring profile = std::wstring(pszAlbumDir) + L"\\" ABM_PROFILE_NAME;
    ABM_PROFILE_READER r{};
    if (!OpenAbmProfile(&r, profile.c_str())) return false;
    wchar_t albumName[260];
    le::GetWStr(r.hdr + 12, 259, albumName, 260);
    if (pszAlbumItem) wcscpy(pszAlbumItem, albumName);
    if (pHeaderFrames) *pHeaderFrames = le::U32(r.hdr + 8);
    PdbProgressStart(hProgress, le::U32(r.hdr + 8));
    ALBUM_WALK_STATE state;
    bool first = true;
    for (;;) {
        if (!first) PdbProgressStep(hProgress);
        first = false;
        ABM_FRAME f;
        uint32_t thumb = 0;
        if (!ReadAbmFrameHead(&r, &f, &thumb)) break;
        bool more = SkipAbmBytes(&r, thumb) != 0;
        ALBUM_FRAME_VIEW view{&state, f.szFile, albumName, {}, {}, {}};
        FrameFolderAndName(pszAlbumDir, f.szFile, view.folder, view.name);
        view.fullPath = f.szFile[0] && f.szFile[1] == L':' ? std::wstring(f.szFile) : JoinPdbPath(pszAlbumDir, f.szFile);
        if (!visit(view) || !more) break;
    }
    CloseAbmProfile(&r);
    return true;
}

} // namespace

bool WalkAlbumFrames(const wchar_t *pszAlbumDir, wchar_t *pszAlbumItem, HWND hProgress,
                     const std::function<bool(const ALBUM_FRAME_VIEW &)> &visit)
{
    return WalkFrames(pszAlbumDir, pszAlbumItem, hProgress, nullptr, visit);
}

bool ReadAlbumFrameJobs(const wchar_t *pszAlbumDir, wchar_t *pszAlbumItem, PDB_ALBUM_FRAMES &album)
{
    album = PDB_ALBUM_FRAMES{};
    return WalkFrames(pszAlbumDir, pszAlbumItem, nullptr, &album.headerFrames, [&](const ALBUM_FRAME_VIEW &fr) {
        if (album.jobs.empty()) album.albumName = fr.albumName;
        PDB_FRAME_JOB job{fr.folder, fr.name, {}};
        if (fr.stored[0] && !fr.FindInfoFile(job.info)) job.info.clear();
        if (!job.info.empty()) job.listed = fr.FindListedPicture(job.facts);
        album.jobs.push_back(std::move(job));
        return true;
    });
}
