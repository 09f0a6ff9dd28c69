// The file insertion job over the shared file list.
#include "main/albumcommands/insert_job.h"
#include "main/albumcommands/abm_strings.h"
#include "main/albumcommands/frame_ops.h"
#include "main/albumcommands/insert_file.h"
#include "main/startup/globals.h"
#include "main/startup/media_types.h"
#include "main/startup/message_boxes.h"
#include "main/startup/paths.h"
#include "main/startup/progress.h"
#include "main/storage/abm_wnd.h"
#include "main/viewer/album_loader.h"
#include "main/albumwindow/album_thumbs.h"
#include "platform/Corvell/corvell.h"
#include <cwchar>

INSERT_JOB g_insertJob;

namespace {

bool s_animationSuspended;

int CommonSetting(const wchar_t *key, int def)
{
    return int(GetPrivateProfileIntW(L"common", key, def, g.szProfile));
}

bool IsFrameCandidate(const wchar_t *file)
{
    const wchar_t *ext = GetFileExtension(file);
    if (!_wcsicmp(ext, L"abm") || !_wcsicmp(ext, L"exe")) return false;
    return GetMediaFileType(file) != 0;
}

int EndInsertJob()
{
    INSERT_JOB &j = g_insertJob;
    if (j.nCount > 1) EndProgress();
    FreePtr(&j.lpFiles);
    j.nCount = 0;
    if (s_animationSuspended) {
        s_animationSuspended = false;
        if (MY_THREAD *t = GetAlbumAnimationThread()) ResumeMyThread(t);
    }
    if (j.abm_w && j.abm_w->hWnd) InvalidateRect(j.abm_w->hWnd, nullptr, FALSE);
    g_insertFlags = INSERT_FILE_FLAGS{};
    return 0;
}

// A source the job was asked to move goes once its copy is in the album; the program's own
// temporary pictures always go. Files elsewhere in the system's temporary folder are the
// user's and stay.
void MoveSourceAway(const wchar_t *file)
{
    const INSERT_JOB &j = g_insertJob;
    bool ownTemp = g.szTempDir[0] && IsPathInFolder(file, g.szTempDir);
    bool copied = !j.bLink && !CommonSetting(L"Link", 0);
    if (ownTemp || (j.bMove && (copied || IsInBksDataDir(file) || (j.abm_w && j.abm_w->szLinkDir[0]))))
        MyDeleteFile(file, 0);
}

} // namespace

int RunInsertJob(int bTimer)
{
    INSERT_JOB &j = g_insertJob;
    if (!j.lpFiles || !j.abm_w) return 0;
    if (j.abm_w->nAbmKind > 0) {
        FreePtr(&j.lpFiles);
        return 0;
    }
    if (!bTimer || j.uTimer) {
        while (InsertJobStep(nullptr)) {
            MSG msg;
            if (PeekMessageW(&msg, nullptr, WM_PAINT, WM_PAINT, PM_REMOVE)) DispatchMessageW(&msg);
        }
        return 1;
    }
    HWND host = g.hwndMain;
    j.uTimer = host ? SetTimer(host, INSERT_JOB_TIMER, 0, nullptr) : 0;
    if (!j.uTimer) {
        while (InsertJobStep(nullptr)) {
        }
    }
    return 1;
}

int InsertJobStep(HWND hwnd)
{
    INSERT_JOB &j = g_insertJob;
    bool timerStep = false;
    if (j.uTimer) {
        KillTimer(hwnd, j.uTimer);
        j.uTimer = 0;
        timerStep = true;
    }
    if (!j.lpFiles || !j.abm_w) return EndInsertJob();
    if (j.nCurrent == 0) {
        StopAlbumThread(j.abm_w);
        if (MY_THREAD *t = GetAlbumAnimationThread()) {
            SuspendMyThread(t);
            s_animationSuspended = true;
        }
        if (j.nCount > 1) StartProgress(nullptr, j.nCount, 1);
    }
    if (j.nCurrent < j.nCount && !(j.nCount > 1 && IsProgressAborted())) {
        wchar_t file[MAX_PATH];
        lstrcpynW(file, j.lpFiles[j.nCurrent], MAX_PATH);
        if (IsFrameCandidate(file)) {
            int fixed = j.abm_w->FixThumb;
            if (!fixed && j.nCount > 1) j.abm_w->FixThumb = 1;  // appended behind the last picture
            int target = j.nStartFrame >= 0 ? j.nStartFrame + j.nInserted : -1;
            wchar_t source[MAX_PATH];
            lstrcpynW(source, file, MAX_PATH);
            int ok = InsertFileToFrame(j.hOwner, file, j.abm_w, target, j.nStartFrame >= 0,
                                       j.bLink && !IsInBksDataDir(file), j.bReserved);
            j.abm_w->FixThumb = fixed;
            if (ok) {
                MoveSourceAway(source);
                ++j.nInserted;
            } else if (j.nCount > 1) {
                wchar_t text[MAX_PATH + 80];
                wsprintfW(text, LoadMyString(g.hInst, IDS_INSERT_FAILED_GO_ON), source);
                if (!ShowQuestion3(j.hOwner, text, nullptr, 0)) return EndInsertJob();
            } else {
                wchar_t text[MAX_PATH + 80];
                wsprintfW(text, LoadMyString(g.hInst, IDS_INSERT_FAILED), source);
                ShowErrorMessage3(j.hOwner, text, nullptr, 0);
            }
        }
        if (j.nCount > 1) StepProgress(j.nCurrent);
        ++j.nCurrent;
        if (j.nCurrent < j.nCount) {
            if (!timerStep) return 1;
            j.uTimer = SetTimer(hwnd, INSERT_JOB_TIMER, 0, nullptr);
            if (j.uTimer) return 1;
        }
    }
    return EndInsertJob();
}

int StartInsertJob(HWND owner, const wchar_t *folder, ABM_WND *abm_w, int nStartFrame, int bRecurse)
{
    HCURSOR old = SetCursor(LoadCursorW(nullptr, IDC_WAIT));
    int n = 0;
    void *list = CollectFilePathUnderDir(folder, 0, bRecurse, &n);
    if (list) SortPathList(list, n);
    SetCursor(old);
    if (!list) return 0;
    INSERT_JOB &j = g_insertJob;
    FreePtr(&j.lpFiles);
    j = INSERT_JOB{};
    j.hOwner = owner;
    j.abm_w = abm_w;
    j.nStartFrame = nStartFrame;
    j.lpFiles = static_cast<wchar_t(*)[MAX_PATH]>(list);
    j.nCount = n;
    j.bLink = CommonSetting(L"Link", 0);
    if (abm_w->lpFrame) {
        int empty = 0;
        for (int k = 0; k < abm_w->nNum; ++k)
            if (!HasFrameImage(abm_w, k)) ++empty;
        if (empty < n && !SetAbmFrameCount(owner, abm_w, abm_w->nNum + n - empty, 0)) {
            FreePtr(&j.lpFiles);
            return 0;
        }
    }
    return RunInsertJob(0);
}
