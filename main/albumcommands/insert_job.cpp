// The file insertion job over the shared file list.
#include "main/albumcommands/insert_job.h"
#include "main/storage/box_profile.h"
#include "main/storage/box_profile_ranges.h"
#include "main/albumcommands/insert_backup.h"
#include "main/albumcommands/abm_commands.h"
#include "main/albumcommands/abm_insert.h"
#include "main/albumcommands/abm_strings.h"
#include "main/albumcommands/abm_window_commands.h"
#include "main/albumcommands/frame_ops.h"
#include "main/albumcommands/insert_file.h"
#include "main/albumcommands/new_photo_info.h"
#include "main/albumcommands/frame_data.h"
#include "main/albumwindow/album_thumbs.h"
#include "main/albumwindow/album_view.h"
#include "main/photoinfo/nonconforming_search.h"
#include "main/shelfwindow/tree_frame.h"
#include "main/shelfwindow/shelf_window.h"
#include "main/startup/file_scan.h"
#include "main/startup/globals.h"
#include "main/startup/media_types.h"
#include "main/startup/message_boxes.h"
#include "main/startup/paths.h"
#include "main/startup/progress.h"
#include "main/storage/abm_paths.h"
#include "main/storage/abm_wnd.h"
#include "main/storage/album_profile_ops.h"
#include "main/storage/album_transfer.h"
#include "main/storage/bookshelf_file_helpers.h"
#include "main/storage/frame_attachments.h"
#include "main/storage/frame_memos.h"
#include "main/composer/composer_files.h"
#include "main/albumwindow/album_window.h"
#include "platform/Corvell/album_files.h"
#include "main/viewer/album_loader.h"
#include "main/viewer/img_edits.h"
#include "main/viewer/img_wnd.h"
#include "platform/Corvell/corvell.h"
#include "platform/Corvell/image_checks.h"
#include "shared/caldrix.h"
#include "shared/phase_clock.h"
#include <cstring>
#include <cwchar>
#include <optional>
#include <vector>

INSERT_JOB g_insertJob;
int g_bPasteFromClipboard;
int g_bCommandFilePhotos;

namespace {

// The album animation stays paused from the job's first step to its end.
std::optional<AbmAnimationPause> s_animationPause;
std::vector<INSERT_CONFORMITY> s_results;
// The job's progress display is up (from its first step of several files to its end).
bool s_progressShown;
// The window whose timer the job steps on.
HWND s_timerHost;
// A job over several albums: the album whose files the job takes now, and whether the job read
// its frames itself (they are written back when its last file was taken).
int s_shareAlbum = -1;
bool s_shareLoaded;

ABM_WND *JobAlbum(int i) { return g.lpAbm && i >= 0 && i < g.nAbm ? static_cast<ABM_WND *>(g.lpAbm) + i : nullptr; }

// The album of a share is done with: frames the job read are written back, and let go unless
// a window or the tree view shows the album by now.
void EndShare()
{
    ABM_WND *a = JobAlbum(s_shareAlbum);
    if (a) {
        if (ABM_VIEW *v = GetAbmView(a)) v->bLoaderOff = 0;
        if (a->hWnd) InvalidateRect(a->hWnd, nullptr, FALSE);
        if (s_shareLoaded && a->lpFrame) {
            const bool shown = a->hWnd || (IsTreeViewMode() && g_tvFrame.nSelAbm == s_shareAlbum);
            SaveAlbumProfile(a, shown ? 0 : 1, 0, 1);
        }
    }
    s_shareAlbum = -1;
    s_shareLoaded = false;
}

// The album of the file the job takes next, its frames in memory; null when it cannot take it.
ABM_WND *ShareAlbumFor(int k)
{
    INSERT_JOB &j = g_insertJob;
    const int i = j.lpAlbumOf[k];
    if (i != s_shareAlbum) {
        EndShare();
        s_shareAlbum = i;
        if (ABM_WND *a = JobAlbum(i)) {
            StopAlbumThread(a);
            // An album without a window takes its new frames from its own origin, never from
            // the point of the album before it.
            j.ptStart = POINT{0, 0};
            if (ABM_VIEW *v = GetAbmView(a)) {
                v->bLoaderOff = 1;
                j.ptStart = v->ptDrop;
            }
        }
    }
    ABM_WND *a = JobAlbum(i);
    if (!a) return nullptr;
    j.abm_w = a;
    // A window closed in between took its frames along: they are read again.
    if (!a->lpFrame && !a->hWnd) {
        if (!LoadAlbumProfile(a, 0, 1, 0)) return nullptr;
        s_shareLoaded = true;
    }
    return a;
}

int CommonSetting(const wchar_t *key, int def)
{
    return int(GetPrivateProfileIntW(L"common", key, def, g.szProfile));
}

bool IsExt(const wchar_t *file, const wchar_t *ext) { return !_wcsicmp(GetFileExtension(file), ext); }

// *pKind, when the media kind was read, gets it with the key-file answer, and *head the first
// bytes of the file that the kind check read.
bool IsFrameCandidate(const ABM_WND *a, const wchar_t *file, INSERT_SOURCE_KIND *pKind = nullptr,
                      MEDIA_FILE_HEAD *head = nullptr)
{
    if (IsExt(file, L"abm") || IsExt(file, L"exe")) return false;
    // Memos, photo information and sounds have no media kind: they come in only alone, to the
    // frame they were given to.
    INSERT_SOURCE_KIND k = {};
    k.kind = pKind ? GetMediaFileType(file, &k.key, head) : GetMediaFileType(file);
    if (pKind) *pKind = k;
    return k.kind != 0 || IsInAbmHtmlDir(a, file);
}

// A file that a frame of an album with a linked folder already shows is not taken twice.
bool ShownByLinkFrame(const ABM_WND *a, const wchar_t *file)
{
    if (!a->szLinkDir[0] || !a->lpFrame) return false;
    for (int k = 0; k < a->nNum; ++k) {
        if (!a->lpFrame[k].szFile[0]) continue;
        wchar_t path[MAX_PATH];
        if (GetFrameFilePath(a, k, path) && !_wcsicmp(path, file)) return true;
    }
    return false;
}

int Scaled(int n) { return g_insertJob.nCount > 102400 ? n / 1024 : n; }

// The pictures that do not conform, in the search-result dialog with their reasons.
void ShowResults()
{
    static_assert(sizeof(INSERT_CONFORMITY) == sizeof(NONCONFORMING_HIT), "one entry, one hit");
    std::vector<NONCONFORMING_HIT> hits(s_results.size());
    for (size_t i = 0; i < hits.size(); ++i) memcpy(&hits[i], s_results[i].v, sizeof hits[i]);
    ShowNonconformingHitList(hits.data(), int(hits.size()));
}

int EndInsertJob()
{
    INSERT_JOB &j = g_insertJob;
    // A job ended before its first step showed no progress display.
    if (s_progressShown) EndProgress();
    s_progressShown = false;
    EndFramePictureReader();
    EndAttachmentListings();
    KeepDefaultPhotoInfoForJob(false);
    if (j.lpAlbumOf) EndShare();
    FreePtr(&j.lpFiles);
    FreePtr(&j.lpAlbumOf);
    j.nCount = 0;
    // A job ended as its bookshelf goes may point at an album no longer in the array.
    const ABM_WND *albums = static_cast<const ABM_WND *>(g.lpAbm);
    ABM_WND *a = albums && j.abm_w >= albums && j.abm_w < albums + g.nAbm ? j.abm_w : nullptr;
    if (a)
        if (ABM_VIEW *v = GetAbmView(a)) v->bLoaderOff = 0;
    s_animationPause.reset();
    if (a && a->hWnd) InvalidateRect(a->hWnd, nullptr, FALSE);
    if (IsTreeViewMode() && g_tvFrame.hwndFrame) TvShowAlbumThumbs();
    g_insertFlags = INSERT_FILE_FLAGS{};
    if (g.set.VerifyWhileReading && !s_results.empty()) ShowResults();
    s_results.clear();
    return 0;
}

// A file the job still has to take stays for its own turn.
bool StillQueued(const wchar_t *path)
{
    const INSERT_JOB &j = g_insertJob;
    for (int k = j.nCurrent + 1; j.lpFiles && k < j.nCount; ++k)
        if (!_wcsicmp(j.lpFiles[k], path)) return true;
    return false;
}

void DropTempCompanions(const wchar_t *file)
{
    auto drop = [file](const wchar_t *companion) {
        if (_wcsicmp(companion, file) && CheckFileExistence(companion) == 1 && !StillQueued(companion))
            MyDeleteFile(companion, 0);
    };
    for (const wchar_t *ext : {L"txt", L"rtf", L"XML"}) {
        wchar_t companion[MAX_PATH];
        lstrcpynW(companion, file, MAX_PATH);
        if (ChangeFileExtension(companion, ext)) drop(companion);
    }
    // The drawing link the copy took: a spreadsheet before a drawing, as the copy chose.
    wchar_t draw[MAX_PATH];
    lstrcpynW(draw, file, MAX_PATH);
    if (ExistDrawLinkFile(draw)) drop(draw);
    wchar_t sound[MAX_PATH];
    if (FindSoundFile(file, sound)) drop(sound);
}

// Whether a frame of the album links to the file where it lies.
bool LinkedInPlace(const ABM_WND *a, const wchar_t *file)
{
    if (!a || !a->lpFrame) return false;
    for (int k = 0; k < a->nNum; ++k)
        if (a->lpFrame[k].nKind == ABM_KIND_LINK && !_wcsicmp(a->lpFrame[k].szFile, file)) return true;
    return false;
}

// The image windows showing a file that is about to go take their composed items and close, as
// those of a deleted frame do: left open they would go on editing, and saving, a file that is
// no longer there.
void CloseImageWindowsOf(const wchar_t *file)
{
    for (int i = GetImgWndCount() - 1; i >= 0; --i) {
        IMG_WND *rec = GetImgWnd(i);
        if (!rec || lstrcmpiW(rec->szFile, file)) continue;
        const HWND hwnd = rec->hWnd;
        CommitImageEdits(hwnd, rec, 0);
        if (IsWindow(hwnd)) DestroyWindow(hwnd);
    }
}

// A source the job was asked to move goes once its copy is in the album; so does a picture of
// a temporary folder (the program's own or the system's), which moves into the album with the
// files of its name. Nothing goes before the frame holds its copy. The photos of a command
// file and the albums' own files stay.
void MoveSourceAway(const wchar_t *file)
{
    const INSERT_JOB &j = g_insertJob;
    bool ownTemp = g.szTempDir[0] && IsPathInFolder(file, g.szTempDir);
    // The program's own files (clip art, designs) never move, wherever the program was put.
    if (!ownTemp && !g_bCommandFilePhotos && IsInSystemTempFolder(file) && !IsInBksDataDir(file) &&
        !(g.szInstallDir[0] && IsPathInFolder(file, g.szInstallDir)))
        ownTemp = true;
    // The profile is asked only when the answer counts: a read of it per photo is felt in a fill.
    if (!ownTemp && !j.bMove) return;
    // A page of the album's web folder came in as a link to it: it stays.
    if (IsInAbmHtmlDir(j.abm_w, file)) return;
    // A file the album took as a link to its own place (one in the album's linked folder, any
    // file of a scrapbook album) is the frame's picture: it stays, and so does all beside it.
    if (LinkedInPlace(j.abm_w, file)) return;
    bool copied = !j.bLink && !CommonSetting(L"Link", 0);
    if (ownTemp || copied || IsInBksDataDir(file) || (j.abm_w && j.abm_w->szLinkDir[0])) {
        CloseImageWindowsOf(file);
        MyDeleteFile(file, 0);
    }
    // A picture of a temporary folder moved into the album: the files of its name beside it
    // (memo, rich memo, photo information, drawing link, sound) were copied with it and go as
    // well. A reserved frame takes the picture only and keeps its own prepared files: what lies
    // beside the picture was copied nowhere and stays.
    if (ownTemp && !j.bReserved) DropTempCompanions(file);
}

// The new frame's picture against the delivery standard. False when the result list cannot
// grow (the job then ends).
bool CheckConformity(const wchar_t *source)
{
    INSERT_JOB &j = g_insertJob;
    ABM_WND *a = j.abm_w;
    // A picture of an album of the bookshelf was checked when it came in there.
    if (!g.set.VerifyWhileReading || g_bPasteFromClipboard || FindAlbumOfFile(nullptr, source) >= 0) return true;
    int n = j.nStartFrame >= 0 ? j.nStartFrame + j.nInserted : -1;
    if (n < 0) {
        if (a->FixThumb) {
            n = a->nNum - 1;
            while (n >= 0 && !HasFrameImage(a, n)) --n;
        } else {
            n = a->nFocus >= 0 ? a->nFocus : a->nPageAtom;
        }
    }
    if (n < 0 || n >= a->nNum || !a->lpFrame[n].szFile[0]) return true;
    wchar_t path[MAX_PATH];
    if (!GetFrameFilePath(a, n, path)) return true;
    DWORD r = GetPicUnstandardItem(path, g.bks.nPlanFlag, 0);
    if (!r || r == 0x80 || r == 0x200) return true;
    INSERT_CONFORMITY e = {};
    const DWORD bits[] = {0x01, 0x08, 0x10, 0x20, 0x02, 0, 0x40, 0x04, 0};
    for (int k = 0; k < 9; ++k) e.v[k] = int(r & bits[k]);
    e.v[9] = (r & 0x80) ? 1 : (r & 0x100) ? 2 : (r & 0x200) ? 3 : 0;
    e.v[10] = IsTreeViewMode() ? g_tvFrame.nSelAbm : GetAbmIndex(a);
    e.v[11] = n;
    e.v[12] = int(s_results.size()) + 1;
    if (g.set.ShowVerifyResult) {
        if (e.v[9] == 1) SetFrameFlag(&a->lpFrame[n], 18, TRUE);
        if (e.v[9] == 2) SetFrameFlag(&a->lpFrame[n], 19, TRUE);
    }
    try {
        s_results.push_back(e);
    } catch (...) {
        s_results.clear();
        ShowErrorMessage(j.hOwner, IDS_NO_MEMORY);
        return false;
    }
    return true;
}

// A memo or photo-information file given off a picture is told where it belongs when it is
// one the user could give: a folder, a file that can be read, or one closed to this user. A
// file that cannot be opened for any other reason (held by another program) is passed over.
bool WorthTellingOffPicture(const wchar_t *file)
{
    if (CheckFileExistence(file) == 2) return true;
    HANDLE h = CreateFileW(file, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                           OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h != INVALID_HANDLE_VALUE) {
        CloseHandle(h);
        return true;
    }
    return GetLastError() == ERROR_ACCESS_DENIED;
}

// A memo or sound file given alone goes to the frame it was dropped on.
void AttachSingleFile(const wchar_t *file)
{
    INSERT_JOB &j = g_insertJob;
    ABM_WND *a = j.abm_w;
    const ABM_VIEW *v = GetAbmView(a);
    bool cover = v && (v->bFrontCover || v->bBackCover);
    int n = j.nStartFrame;
    bool onPicture = n >= 0 && n < a->nNum && a->lpFrame && HasFrameImage(a, n) && !cover;
    bool text = IsExt(file, L"txt"), xml = IsExt(file, L"XML");
    bool sound = !text && !xml && IsSoundExtension(GetFileExtension(file));
    if (!text && !xml && !sound) return;
    if (!onPicture) {
        if (!sound && WorthTellingOffPicture(file)) ShowErrorMessage3(j.hOwner, L"縮小画像の上に落としてください。", nullptr, 0);
        return;
    }
    wchar_t target[MAX_PATH];
    int has = 0;
    const wchar_t *question = nullptr;
    if (text) {
        has = FrameHasMemo(a, n) && GetFrameTxtPath(a, n, target);
        question = L"文章を上書きしてよろしいですか?";
    } else if (xml) {
        // A photo-information file becomes the frame's photo information, never memo text.
        has = GetFrameXmlPath(a, n, target) && CheckFileExistence(target) == 1;
        question = L"工事写真情報を上書きしてよろしいですか?";
    } else {
        has = FrameHasWav(a, n) && GetFrameWavPath(a, n, target);
        question = L"音声を上書きしてよろしいですか?";
    }
    if (has && !_wcsicmp(target, file)) return;
    if (xml && has && KXxmCheck(target) == 2) return;  // a drawing's information is no photo's
    if (has && !ShowQuestion3(j.hOwner, question, nullptr, 0)) return;
    if (xml && KXxmCheck(file) != 1) return;
    // The frame's own setters: a sound of another kind takes its own extension and the old
    // sound goes, a memo brings its rich text or loses the old one, and photo information
    // keeps the frame's drawings and names its picture.
    AbmAnimationPause pause;
    int done;
    if (text) done = SetFrameMemo(j.hOwner, a, n, file);
    else if (sound) done = SetFrameWav(j.hOwner, a, n, file);
    else done = ImportFrameXml(j.hOwner, a, n, file) && GetFrameXmlPath(a, n, target) && CheckFileExistence(target) == 1;
    if (!done) return;
    if (xml) {
        SetFrameFlag(&a->lpFrame[n], FRMFLAG_PHOTOXML, TRUE);
        DateImportedFrameXml(a, n, file);
    }
    ++j.nInserted;
}

// Timer 17 comes here through its own procedure, whichever window hosts it.
void CALLBACK InsertJobTimerProc(HWND hwnd, UINT, UINT_PTR id, DWORD)
{
    if (g_insertJob.uTimer && id == g_insertJob.uTimer) InsertJobStep(hwnd);
    else KillTimer(hwnd, id);
}

// A single file that is no picture: an album transfer file becomes an album, a scrap file's
// pictures come in, and memos, sounds and photo information join the frame they were given to.
void TakeSingleFile(const wchar_t *file)
{
    INSERT_JOB &j = g_insertJob;
    if (IsExt(file, L"abm") || IsExt(file, L"exe")) {
        int kind = IsAlbumFile(file);
        if (kind > 0) {
            const int at = GetAbmIndex(j.abm_w), count = g.nAbm;
            ABM_WND *filled = j.abm_w;
            if (ImportAlbumFromFile(j.hOwner, file, &filled)) ++j.nInserted;
            // A new album made at the job's album's place moves that one up (and may move the
            // array); it joins that album's BOX, and the later BOXes begin one album later.
            if (at >= 0 && g.nAbm == count + 1) {
                j.abm_w = &static_cast<ABM_WND *>(g.lpAbm)[at + 1];
                wchar_t boxProf[MAX_PATH];
                if (GetBoxProfPath(boxProf, MAX_PATH)) UpdateBoxProfForInsert(boxProf, at, TRUE);
            }
            return;
        }
        if (kind == 0) return;
    }
    if (GetBksFileType(file) > 0 || GetBackupFileType(file) > 0) return;
    if (IsScrapFile(file)) {
        if (!j.abm_w->hWnd) OpenAlbumWindow(j.hOwner, j.abm_w, 1);
        if (LoadScrapFileToAlbum(j.hOwner, file, j.abm_w)) ++j.nInserted;
        return;
    }
    AttachSingleFile(file);
}

} // namespace

const INSERT_CONFORMITY *GetInsertConformityResults(int *pnCount)
{
    if (pnCount) *pnCount = int(s_results.size());
    return s_results.empty() ? nullptr : s_results.data();
}

int RunInsertJob(int bTimer)
{
    INSERT_JOB &j = g_insertJob;
    if (!j.lpFiles || !j.abm_w) return 0;
    // A job over several albums passes over the files of a protected one.
    if (!j.lpAlbumOf && j.abm_w->nAbmKind > 0) {
        FreePtr(&j.lpFiles);
        j.nCount = 0;
        // The options set for this job (blackboard information, titles) go with it.
        g_insertFlags = INSERT_FILE_FLAGS{};
        return 0;
    }
    SetCursor(LoadCursorW(nullptr, IDC_ARROW));
    if (!bTimer || j.uTimer) {
        while (InsertJobStep(nullptr)) {
            MSG msg;
            if (PeekMessageW(&msg, nullptr, WM_PAINT, WM_PAINT, PM_REMOVE)) DispatchMessageW(&msg);
        }
        return 1;
    }
    HWND host = g.hwndMain ? g.hwndMain : g_tvFrame.hwndFrame;
    j.uTimer = host ? SetTimer(host, INSERT_JOB_TIMER, 0, InsertJobTimerProc) : 0;
    s_timerHost = j.uTimer ? host : nullptr;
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
        if (!s_animationPause) s_animationPause.emplace();
        if (ABM_VIEW *v = GetAbmView(j.abm_w)) v->bLoaderOff = 1;
        if (j.nCount > 1) {
            if (!s_progressShown) StartProgress(nullptr, Scaled(j.nCount), 1);
            s_progressShown = true;
            StartFramePictureReader();
            BeginAttachmentListings();
            KeepDefaultPhotoInfoForJob(true);
        }
    }
    const bool aborted = j.nCurrent < j.nCount && j.nCount > 1 && IsProgressAborted();
    if (aborted) j.bStopped = 1;
    if (j.nCurrent < j.nCount && !aborted) {
        wchar_t file[MAX_PATH];
        lstrcpynW(file, j.lpFiles[j.nCurrent], MAX_PATH);
        ABM_WND *a = j.abm_w;
        // A job over several albums takes each file into its own album.
        bool passOver = false;
        if (j.lpAlbumOf) {
            const ABM_WND *of = JobAlbum(j.lpAlbumOf[j.nCurrent]);
            passOver = of && of->nAbmKind > 0;
            if (!passOver) a = ShareAlbumFor(j.nCurrent);
        }
        // The kind read here is handed on: a second read of the same file would tell the same.
        INSERT_SOURCE_KIND kind = {0, -1};
        PhaseClock kinds("album fill: file kinds (bookshelf, backup, picture)");
        // The bookshelf and backup marks are looked for in the head the kind check read (an
        // open less a file), else in the file.
        MEDIA_FILE_HEAD head;
        const bool picture = !passOver && a && IsFrameCandidate(a, file, &kind, &head);
        static_assert(sizeof head.bytes >= BKS_OR_BACKUP_HEAD_SIZE, "the head holds both marks");
        const bool shelfFile = head.read ? IsBookshelfOrBackupHead(head.bytes, head.n) : IsBookshelfOrBackupFile(file);
        const bool candidate = !shelfFile && picture;
        kinds.Stop();
        if (passOver) {
            // a protected album takes nothing
        } else if (!a) {
            // The album's frames could not be read: the file is told as not taken, a job of one
            // file with the plain error.
            wchar_t text[MAX_PATH + 80];
            wsprintfW(text, LoadMyString(g.hInst, j.nCount > 1 ? IDS_INSERT_FAILED_GO_ON : IDS_INSERT_FAILED), file);
            if (j.nCount == 1) {
                ShowErrorMessage3(j.hOwner, text, nullptr, 0);
            } else if (!ShowQuestion3(j.hOwner, text, nullptr, 0)) {
                j.bStopped = 1;
                return EndInsertJob();
            }
        } else if (shelfFile) {
            // bookshelf and backup files are never pictures of a frame
        } else if (candidate) {
            if (!ShownByLinkFrame(a, file)) {
                bool inData = IsInBksDataDir(file) != 0;
                int fixed = a->FixThumb;
                if (ABM_VIEW *v = GetAbmView(a)) v->ptDrop = j.ptStart;
                if (!fixed && j.nCount > 1) a->FixThumb = 1;  // appended behind the last picture
                int target = j.nStartFrame >= 0 ? j.nStartFrame + j.nInserted : -1;
                wchar_t source[MAX_PATH];
                lstrcpynW(source, file, MAX_PATH);
                int ok = InsertKnownFileToFrame(j.hOwner, file, a, target, j.nStartFrame >= 0, j.bLink && !inData,
                                                j.bReserved, kind.kind ? &kind : nullptr);
                // A window the picture opened keeps its image loader stopped until the job is done
                // with the album, between the steps as well.
                if (ABM_VIEW *v = GetAbmView(a)) v->bLoaderOff = 1;
                PhaseClock conformity("album fill: delivery standard checks");
                bool listOk = !ok || CheckConformity(source);
                conformity.Stop();
                a->FixThumb = fixed;
                if (!listOk) {
                    j.bStopped = 1;
                    return EndInsertJob();
                }
                if (ok) {
                    MoveSourceAway(source);
                    ++j.nInserted;
                } else if (j.nCount > 1) {
                    wchar_t text[MAX_PATH + 80];
                    wsprintfW(text, LoadMyString(g.hInst, IDS_INSERT_FAILED_GO_ON), source);
                    if (!ShowQuestion3(j.hOwner, text, nullptr, 0)) {
                        j.bStopped = 1;
                        return EndInsertJob();
                    }
                } else {
                    wchar_t text[MAX_PATH + 80];
                    wsprintfW(text, LoadMyString(g.hInst, IDS_INSERT_FAILED), source);
                    ShowErrorMessage3(j.hOwner, text, nullptr, 0);
                }
            }
        } else if (j.nCount == 1) {
            TakeSingleFile(file);
        }
        if (j.nCount > 1) StepProgress(Scaled(j.nCurrent));
        ++j.nCurrent;
        if (j.nCurrent < j.nCount) {
            if (!timerStep) return 1;
            j.uTimer = SetTimer(hwnd, INSERT_JOB_TIMER, 0, InsertJobTimerProc);
            s_timerHost = j.uTimer ? hwnd : nullptr;
            if (j.uTimer) return 1;
        }
    }
    return EndInsertJob();
}

int StartInsertJob(HWND owner, const wchar_t *folder, ABM_WND *abm_w, int nStartFrame, int bRecurse)
{
    return SetUpInsertJob(owner, folder, abm_w, nStartFrame, bRecurse) && RunInsertJob(0);
}

int SetUpInsertJob(HWND owner, const wchar_t *folder, ABM_WND *abm_w, int nStartFrame, int bRecurse)
{
    // The folder's files through the shared folder scan with its options reset: its rules
    // (no listing, thumbnail cache, recycle bin or excluded kinds; nothing of the bookshelf's
    // data folder; reserved pictures only from the temporary folder) hold here as for every
    // intake. The job takes the list's block over and frees it at its end.
    HCURSOR old = SetCursor(LoadCursorW(nullptr, IDC_WAIT));
    PhaseClock listing("album fill: file listing");
    ResetFileScan();
    g_fileScan.bRecurse = bRecurse;
    g.nFileList = 0;
    if (!g.lpFileList) g.lpFileList = static_cast<wchar_t *>(AllocPtr(1024 * 1024));
    const bool whole = g.lpFileList && CollectFolderFiles(folder);
    void *list = g.lpFileList;
    const int n = g.nFileList;
    g.lpFileList = nullptr;
    g.nFileList = 0;
    listing.Stop();
    SetCursor(old);
    if (!whole) {
        // Part of a folder would be taken as if it were all of it.
        FreePtr(&list);
        ShowErrorMessage(owner, IDS_NO_MEMORY);
        return 0;
    }
    INSERT_JOB *job = BeginInsertJob(owner, abm_w, static_cast<wchar_t(*)[MAX_PATH]>(list), n, nStartFrame);
    if (!job) return 0;
    INSERT_JOB &j = *job;
    if (abm_w->lpFrame) {
        int empty = 0;
        for (int k = 0; k < abm_w->nNum; ++k)
            if (!HasFrameImage(abm_w, k)) ++empty;
        if (empty < n && !SetAbmFrameCount(owner, abm_w, abm_w->nNum + n - empty, 0)) {
            FreePtr(&j.lpFiles);
            return 0;
        }
    }
    return 1;
}

bool InsertJobStepping() { return g_insertJob.uTimer && g_insertJob.lpFiles; }

bool RefuseWhileInsertJobSteps(HWND owner)
{
    if (!InsertJobStepping()) return false;
    ShowErrorMessage(owner, 1752);
    return true;
}

void EndSteppingInsertJob(HWND host, bool bTakeRest)
{
    INSERT_JOB &j = g_insertJob;
    if (!InsertJobStepping()) return;
    // A job stepping on another window's timer goes on there.
    if (host && s_timerHost && host != s_timerHost) return;
    KillTimer(s_timerHost ? s_timerHost : host, j.uTimer);
    j.uTimer = 0;
    s_timerHost = nullptr;
    // Files can go only into frames still in memory (a job over several albums reads them).
    if (!bTakeRest || !j.abm_w || (!j.lpAlbumOf && !j.abm_w->lpFrame)) {
        EndInsertJob();
        return;
    }
    while (InsertJobStep(nullptr)) {
        MSG msg;
        if (PeekMessageW(&msg, nullptr, WM_PAINT, WM_PAINT, PM_REMOVE)) DispatchMessageW(&msg);
    }
}

INSERT_JOB *BeginInsertJob(HWND owner, ABM_WND *abm_w, wchar_t (*files)[MAX_PATH], int nCount, int nStartFrame)
{
    INSERT_JOB &j = g_insertJob;
    if (RefuseWhileInsertJobSteps(owner)) {
        FreePtr(&files);
        return nullptr;
    }
    // A job waiting for its next step is replaced; the frames it read for an album are written.
    if (j.lpAlbumOf) EndShare();
    FreePtr(&j.lpFiles);
    FreePtr(&j.lpAlbumOf);
    j = INSERT_JOB{};
    j.hOwner = owner;
    j.abm_w = abm_w;
    j.lpFiles = files;
    j.nCount = nCount;
    j.nStartFrame = nStartFrame;
    j.bLink = CommonSetting(L"Link", 0);
    if (const ABM_VIEW *v = GetAbmView(abm_w)) j.ptStart = v->ptDrop;
    return &j;
}

INSERT_JOB *BeginSharedInsertJob(HWND owner, wchar_t (*files)[MAX_PATH], int *albumOf, int nCount)
{
    ABM_WND *first = albumOf && nCount > 0 ? JobAlbum(albumOf[0]) : nullptr;
    if (!first) {
        FreePtr(&files);
        FreePtr(&albumOf);
        return nullptr;
    }
    INSERT_JOB *job = BeginInsertJob(owner, first, files, nCount, -1);
    if (!job) {
        FreePtr(&albumOf);
        return nullptr;
    }
    job->lpAlbumOf = albumOf;
    s_shareAlbum = -1;
    s_shareLoaded = false;
    return job;
}

int InsertFilesToAlbum(HWND hOwner, ABM_WND *abm_w, int nFirstFrame, const wchar_t (*files)[MAX_PATH], int nFiles,
                       int bMove, int bDropMark, int bBackup, int bReserved)
{
    if (!abm_w || !files || nFiles <= 0) return 0;
    auto *copy = static_cast<wchar_t(*)[MAX_PATH]>(AllocPtr(sizeof(wchar_t[MAX_PATH]) * size_t(nFiles)));
    if (!copy) return 0;
    memcpy(copy, files, sizeof(wchar_t[MAX_PATH]) * size_t(nFiles));
    INSERT_JOB *job = BeginInsertJob(hOwner, abm_w, copy, nFiles, nFirstFrame);
    if (!job) return 0;
    INSERT_JOB &j = *job;
    j.bMove = bMove;
    j.bDropMark = bDropMark;
    j.bReserved = bReserved;
    if (bBackup) CopySourceFilesToTemp();  // a failed backup is told; the pictures still go in
    if (!RunInsertJob(0)) return 0;
    return j.nInserted;
}
