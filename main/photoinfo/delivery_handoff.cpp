#include "main/photoinfo/delivery_handoff.h"
#include "main/photoinfo/delivery_commands.h"
#include "main/shelfwindow/shelf_layout.h"
#include "main/entry/bks_selection.h"
#include "main/startup/cloud_sync.h"
#include "main/startup/cloud_sync_guard.h"
#include "main/startup/globals.h"
#include "main/startup/profile_writers.h"
#include "main/storage/bks_commands.h"
#include "main/storage/abm_wnd.h"
#include "main/storage/bookshelf_folders.h"
#include "main/storage/box_storage.h"
#include "main/storage/netprof_file.h"
#include "platform/Corvell/corvell.h"
#include <cwchar>
#include <vector>

void HandOffPath(const wchar_t *name, wchar_t *out)
{
    wchar_t tmp[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, tmp);
    size_t n = wcslen(tmp);
    if (n && tmp[n - 1] == L'\\') tmp[n - 1] = 0;
    swprintf(out, MAX_PATH, L"%ls\\%ls", tmp, name);
}

int GetOutputXmlInt(const wchar_t *section, const wchar_t *key, int def)
{
    wchar_t path[MAX_PATH];
    HandOffPath(kOutputXmlDat, path);
    return int(GetPrivateProfileIntW(section, key, def, path));
}

void GetOutputXmlString(const wchar_t *section, const wchar_t *key, const wchar_t *def, wchar_t *out, DWORD units)
{
    wchar_t path[MAX_PATH];
    HandOffPath(kOutputXmlDat, path);
    GetPrivateProfileStringW(section, key, def, out, units, path);
}

int WriteAlbumList(HWND owner)
{
    wchar_t path[MAX_PATH];
    HandOffPath(kAlbumListDat, path);
    // The root that holds the bookshelf folders, where the wizard's tree starts.
    SetProfileString(L"COMMON", L"DataDir", g.szAppDataDir, path);
    wchar_t num[16];
    swprintf(num, 16, L"%d", g.bks.nActive);
    WritePrivateProfileStringW(L"COMMON", L"SelectedBks", num, path);
    std::vector<int> candidates;
    // The albums the user pointed at (a multi-selection, or the album of the menu or window the
    // command came from); without any, the whole bookshelf.
    if (IsAlbumMultiSelected() || GetShelfContextAlbum() >= 0) {
        // Exactly the chosen albums, in shelf order: the focused one and the multi-selection.
        int chosen = 0;
        for (int i = 0; i < g.nAbm; ++i)
            if (i == g.bks.nFocusAbm || IsAlbumSelected(i)) ++chosen;
        for (int n = 0; n < chosen; ++n) candidates.push_back(GetNthSelectedAlbum(n));
    } else {
        for (int i = 0; i < g.nAbm; ++i) candidates.push_back(i);
    }
    std::vector<int32_t> list;
    ABM_WND *albums = static_cast<ABM_WND *>(g.lpAbm);
    for (int a : candidates) {
        if (a < 0 || a >= g.nAbm) continue;
        if (g.bks.nSyncType == 3 && g.bks.nSyncFolder == 1 && BoxDownloadAlbum(g.szInstallDir, g.bks.szDataDir, a) < 0) {
            ReturnToBksSelection(owner);
            return 0;
        }
        if (!ExistAbmPassword(&albums[a])) list.push_back(a);
    }
    swprintf(num, 16, L"%d", int(list.size()));
    SetProfileString(L"COMMON", L"SelectedAbmNum", num, path);
    // No album is still a block, of no ints (a null block would take the key away).
    static const int32_t kNone = 0;
    SetProfileStruct(L"COMMON", L"SelectedAbm", list.empty() ? &kNone : list.data(), UINT(list.size() * sizeof(int32_t)),
                     path);
    return 1;
}

int ReleaseXmlOutLocks()
{
    wchar_t out[MAX_PATH];
    HandOffPath(kOutputXmlDat, out);
    if (CheckFileExistence(out) == 1) {
        int n = int(GetPrivateProfileIntW(L"BOOKSHELF", L"LockedBksNum", 0, out));
        std::vector<int32_t> locked(n > 0 && n < 10000 ? n : 0);
        if (!locked.empty() &&
            !GetPrivateProfileStructW(L"BOOKSHELF", L"LockedBks", locked.data(), UINT(locked.size() * 4), out))
            locked.clear();
        // Every lock that needs no synchronisation check is released, whatever another
        // bookshelf's check gives, so that no lock outlives the hand-off file.
        bool syncFailed = false;
        for (int32_t b : locked) {
            wchar_t folder[MAX_PATH] = {}, netprof[MAX_PATH];
            GetBksDataDir(b, folder);
            int type = IsInDropboxFolder(folder) ? 1 : IsInBoxSyncFolder(folder) ? 2 : IsInBoxDriveFolder(folder) ? 4 : 0;
            if (type) {
                int keep = g.bks.nSyncType;
                g.bks.nSyncType = type;
                int ok = CheckCloudSyncRunning();
                g.bks.nSyncType = keep;
                if (!ok) {
                    syncFailed = true;
                    continue;
                }
            }
            swprintf(netprof, MAX_PATH, L"%ls\\netprof.dat", folder);
            SetBksLock(netprof, 0);
            if (b != g.bks.nActive) RemoveNetProfUser(netprof);
        }
        if (syncFailed) {
            ReturnToBksSelection(g.hwndMain);
            return 0;
        }
        DeleteFileW(out);
    }
    for (const wchar_t *name : {kPhotoMdb, kAlbumListDat}) {
        wchar_t p[MAX_PATH];
        HandOffPath(name, p);
        DeleteFileW(p);
    }
    return 1;
}
