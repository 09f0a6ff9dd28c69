// The frame walk of the photo-database fills: the album profile read through the album
// storage's reader, each frame's folder and name, and its photo information file.
#include "construction/photodb/pdb_internal.h"
#include "shared/album_profile/album_profile.h"
#include "shared/le_bytes.h"
#include "construction/photodb/pdb_read_ahead.h"
#include <commctrl.h>
#include <cwchar>

namespace {

bool EqualAsciiFolded(const wchar_t *a, const wchar_t *b)
{
    for (;; ++a, ++b) {
        wchar_t x = *a, y = *b;
        if (x >= L'a' && x <= L'z') x = wchar_t(x - 32);
        if (y >= L'a' && y <= L'z') y = wchar_t(y - 32);
        if (x != y) return false;
        if (!x) return true;
    }
}

// The entries of one folder, read once per album rather than once per frame.
struct FOLDER_LISTING {
    std::wstring folder;
    std::vector<std::wstring> names;
    bool read = false;
};

const std::vector<std::wstring> &ListFolder(FOLDER_LISTING &cache, const std::wstring &folder)
{
    if (cache.read && cache.folder == folder) return cache.names;
    cache.folder = folder;
    cache.names.clear();
    cache.read = true;
    WIN32_FIND_DATAW fd;
    HANDLE h = FindFirstFileW((folder + L"\\*.*").c_str(), &fd);
    if (h != INVALID_HANDLE_VALUE) {
        do cache.names.push_back(fd.cFileName);
        while (FindNextFileW(h, &fd));
        FindClose(h);
    }
    return cache.names;
}

// The photo information file beside a frame's picture, whatever the case of its name.
bool FindInfoFileIn(FOLDER_LISTING &cache, const std::wstring &folder, const std::wstring &name, std::wstring &out)
{
    std::wstring want = name.substr(0, name.find_last_of(L'.')) + L".xml";
    for (const std::wstring &entry : ListFolder(cache, folder))
        if (EqualAsciiFolded(entry.c_str(), want.c_str())) {
            out = JoinPdbPath(folder, entry);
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
        album.jobs.push_back(std::move(job));
        return true;
    });
}
