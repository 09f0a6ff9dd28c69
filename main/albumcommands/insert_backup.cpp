#include "main/albumcommands/insert_backup.h"

#include <windows.h>

#include <cwchar>

#include "main/albumcommands/abm_commands.h"
#include "main/albumcommands/insert_job.h"
#include "main/startup/globals.h"
#include "main/startup/media_types.h"
#include "main/startup/message_boxes.h"
#include "main/startup/paths.h"
#include "main/storage/abm_paths.h"
#include "main/storage/abm_wnd.h"
#include "platform/Corvell/corvell.h"

namespace {

// Message 1774; its string block belongs to other resource files, so the text is given here.
constexpr wchar_t kImageBackupFailed[] = L"取り込み画像のバックアップに失敗しました。";

// Whether the file belongs to an album of the bookshelf other than the job's: it lies in that
// album's folder, or a frame of another open album links to it.
bool InOtherAlbum(const wchar_t *file, const ABM_WND *own)
{
    ABM_WND *albums = static_cast<ABM_WND *>(g.lpAbm);
    wchar_t dir[MAX_PATH];
    for (int i = 0; albums && i < g.nAbm; ++i)
        if (&albums[i] != own && GetAbmDir(&albums[i], dir) && IsPathInFolder(file, dir)) return true;
    const int holder = FindAlbumOfFile(own, file);
    return albums && holder >= 0 && holder < g.nAbm && &albums[holder] != own;
}

bool MakeBackupFolder(const wchar_t *root, wchar_t *folder)
{
    swprintf(folder, MAX_PATH, L"%ls\\%08lX.tmp", root, static_cast<unsigned long>(GetTickCount()));
    ChangeFileExtension(folder, L"");
    return GetUniqueFileName(folder) && CreateDir(folder);
}

} // namespace

int CopySourceFilesToTemp()
{
    const INSERT_JOB &job = g_insertJob;
    if (!g.set.szImageBackupDir[0] || CheckFileExistence(g.set.szImageBackupDir) != 2) return 0;
    if (g.bks.bBuildingAlbums) return 1;
    if (!job.lpFiles || job.nCount <= 0) return 0;
    if (!g.bWizardOpen && InOtherAlbum(job.lpFiles[0], job.abm_w)) return 1;

    wchar_t folder[MAX_PATH], copy[MAX_PATH];
    bool ok = MakeBackupFolder(g.set.szImageBackupDir, folder);
    for (int i = 0; ok && i < job.nCount; ++i) {
        if (!GetMediaFileType(job.lpFiles[i])) continue;
        swprintf(copy, MAX_PATH, L"%ls\\%ls", folder, GetFileName(job.lpFiles[i]));
        ok = CopyFileW(job.lpFiles[i], copy, TRUE) != 0;
    }
    if (!ok) {
        ShowErrorMessage3(job.hOwner, kImageBackupFailed, nullptr, 0);
        return 0;
    }
    return 1;
}
