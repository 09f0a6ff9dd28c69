// KMPhotomdb: one album into the photo database. The frames are walked in album order;
// each frame with a readable photo information file becomes one photo under the next serial.
#include "construction/photodb/pdb_internal.h"
#include "main/storage/album_profile.h"
#include "shared/caldrix/photodb.h"
#include "shared/le_bytes.h"
#include <commctrl.h>
#include <cwchar>
#include <vector>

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
bool FindInfoFile(FOLDER_LISTING &cache, const std::wstring &folder, const std::wstring &name, std::wstring &out)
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

void ProgressStart(HWND h, uint32_t frames)
{
    if (!h) return;
    SendMessageW(h, PBM_SETRANGE, 0, MAKELPARAM(0, frames & 0xFFFF));
    SendMessageW(h, PBM_SETPOS, 1, 0);
}

void ProgressStep(HWND h)
{
    if (h) SendMessageW(h, PBM_SETPOS, WPARAM(SendMessageW(h, PBM_GETPOS, 0, 0) + 1), 0);
}

} // namespace

int FillPhotoDatabase(const wchar_t *pszDbPath, const wchar_t *pszAlbumDir, int nSerial, wchar_t *pszAlbumItem,
                      int bLocked, int nPlanFlag, const wchar_t *pszBksLabel, HWND hProgress)
{
    const int nStart = nSerial;
    std::wstring profile = std::wstring(pszAlbumDir) + L"\\" ABM_PROFILE_NAME;
    JETDAO::CDaoDatabase db;
    bool dated = nPlanFlag == 8;
    bool outer = false;
    try {
        db.Open(pszDbPath, FALSE, FALSE, L"");
        // Date order: the album and its renumbering stand or fall together, so a failure
        // leaves the database as the previous album left it.
        if (dated) {
            db.m_pWorkspace->BeginTrans();
            outer = true;
        }
        ABM_PROFILE_READER r{};
        if (OpenAbmProfile(&r, profile.c_str())) {
            wchar_t albumName[260];
            le::GetWStr(r.hdr + 12, 259, albumName, 260);
            if (pszAlbumItem) wcscpy(pszAlbumItem, albumName);
            ProgressStart(hProgress, le::U32(r.hdr + 8));
            FOLDER_LISTING cache;
            bool first = true;
            for (;;) {
                if (!first) ProgressStep(hProgress);
                first = false;
                ABM_FRAME f;
                uint32_t thumb = 0;
                if (!ReadAbmFrameHead(&r, &f, &thumb)) break;
                bool more = SkipAbmBytes(&r, thumb) != 0;
                std::wstring folder, name, info;
                FrameFolderAndName(pszAlbumDir, f.szFile, folder, name);
                if (f.szFile[0] && FindInfoFile(cache, folder, name, info)) {
                    PHOTO_INF inf{};
                    if (KXPhotoInfGet(info.c_str(), &inf) && !bLocked) {
                        ++nSerial;
                        if (!WritePhotoRecords(folder.c_str(), name.c_str(), info.c_str(), &db, &inf, uint32_t(nSerial),
                                               nPlanFlag, albumName, false, pszBksLabel)) {
                            --nSerial;
                            break;
                        }
                    }
                }
                if (!more) break;
            }
            CloseAbmProfile(&r);
        }
        if (dated) {
            RenumberPhotosByDate(&db, uint32_t(nStart));
            db.m_pWorkspace->CommitTrans();
            outer = false;
        }
        db.Close();
        return nSerial;
    } catch (JETDAO::CDaoException *e) {
        if (outer) {
            // The renumbering failed: the user hears of it and the fill reports failure.
            try {
                db.m_pWorkspace->Rollback();
            } catch (JETDAO::CDaoException *e2) {
                e2->Delete();
            }
            e->ReportError(0, 0);
        }
        e->Delete();
        return 0;
    }
}

CALDRIX_API int KMPhotomdb(const wchar_t *pszAlbumDir, int nSerial, wchar_t *pszAlbumItem, int bLocked, int nReserved,
                           int nPlanFlag, const wchar_t *pszBksLabel, HWND hProgress)
{
    (void)nReserved;
    wchar_t temp[MAX_PATH];
    DWORD n = GetTempPathW(MAX_PATH, temp);
    if (n == 0 || n + 12 >= MAX_PATH) return 0;
    std::wstring db = std::wstring(temp) + L"G_PHOTO.mdb";
    return FillPhotoDatabase(db.c_str(), pszAlbumDir, nSerial, pszAlbumItem, bLocked, nPlanFlag, pszBksLabel,
                             hProgress);
}
