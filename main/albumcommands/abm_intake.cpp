// The intake commands' shared steps and the folder intake.
#include "main/albumcommands/abm_intake.h"
#include "main/albumcommands/file_times.h"
#include "main/albumcommands/abm_photo_lookup.h"
#include "main/albumcommands/abm_bks_commands.h"
#include "main/albumcommands/abm_commands.h"
#include "main/storage/album_empty.h"
#include "main/albumcommands/abm_strings.h"
#include "main/albumcommands/album_name_dialog.h"
#include "main/albumcommands/creatabm_settings.h"
#include "main/albumcommands/insert_file.h"
#include "main/albumcommands/insert_job.h"
#include "main/albumwindow/album_view.h"
#include "main/startup/file_scan.h"
#include "main/startup/globals.h"
#include "main/startup/message_boxes.h"
#include "main/startup/modal.h"
#include "main/startup/paths.h"
#include "main/startup/profile_writers.h"
#include "main/startup/select_dialogs.h"
#include "main/storage/abm_transfer_io.h"
#include "main/storage/abm_wnd.h"
#include "main/storage/album_profile_ops.h"
#include "platform/Corvell/corvell.h"
#include "shared/photo_inf.h"
#include <shlobj.h>
#include <algorithm>
#include <climits>
#include <cwchar>
#include <string>
#include <vector>

namespace {

using PathEntry = wchar_t[MAX_PATH];

ABM_WND *AlbumAt(int i) { return static_cast<ABM_WND *>(g.lpAbm) + i; }

ULONGLONG WriteTime(const wchar_t *path)
{
    ULONGLONG t = 0;
    return GetWriteTime(path, &t) ? t : 0;
}

// LoadSelDir and RecursiveSrch of an older bookshelf profile move to the program settings.
void MoveLegacyKey(const wchar_t *key)
{
    wchar_t value[MAX_PATH];
    GetPrivateProfileStringW(L"common", key, L"\x1", value, MAX_PATH, g.szBksProf);
    if (value[0] == L'\x1') return;
    SetProfileString(L"common", key, value, g.szProfile);
    SetProfileString(L"common", key, nullptr, g.szBksProf);
}

void ReadLoadSelDir(wchar_t *dir)
{
    MoveLegacyKey(L"LoadSelDir");
    GetPrivateProfileStringW(L"common", L"LoadSelDir", L"", dir, MAX_PATH, g.szProfile);
    if (!dir[0] || !CheckFileExistence(dir)) GetSystemFolderPath(CSIDL_PERSONAL, dir);
}

int ReadRecursive()
{
    MoveLegacyKey(L"RecursiveSrch");
    return int(GetPrivateProfileIntW(L"common", L"RecursiveSrch", 1, g.szProfile));
}

// The shell's folder browser over the computer's drives; `dir` preselected and replaced.
bool BrowseFolder(HWND owner, const wchar_t *title, wchar_t *dir)
{
    BROWSEINFOW bi = {};
    bi.hwndOwner = owner;
    bi.pidlRoot = nullptr;
    SHGetSpecialFolderLocation(owner, CSIDL_DRIVES, const_cast<PIDLIST_ABSOLUTE *>(&bi.pidlRoot));
    bi.lpszTitle = title;
    bi.ulFlags = BIF_RETURNONLYFSDIRS | BIF_DONTGOBELOWDOMAIN;
    bi.lpfn = CenteredFolderBrowseProc;
    bi.lParam = LPARAM(dir);
    PIDLIST_ABSOLUTE pidl = SHBrowseForFolderW(&bi);
    if (bi.pidlRoot) CoTaskMemFree(const_cast<PIDLIST_ABSOLUTE>(bi.pidlRoot));
    if (!pidl) return false;
    wchar_t path[MAX_PATH];
    bool ok = SHGetPathFromIDListW(pidl, path) != FALSE;
    CoTaskMemFree(pidl);
    if (ok) lstrcpynW(dir, path, MAX_PATH);
    return ok;
}

void ErrorBox(HWND owner, const wchar_t *text)
{
    if (owner) UpdateWindow(owner);
    ShowMessageBox(owner, text, L"エラー", MB_ICONERROR | MB_OK);
}

// The last component of the folder's long path, cut to 127 units without splitting a pair.
void FolderTitle(const wchar_t *dir, wchar_t *out)
{
    wchar_t longPath[MAX_PATH];
    if (!GetLongPath(dir, longPath)) lstrcpynW(longPath, dir, MAX_PATH);
    std::wstring s = longPath;
    while (s.size() > 3 && (s.back() == L'\\' || s.back() == L'/')) s.pop_back();
    size_t cut = s.find_last_of(L"\\/");
    std::wstring name = cut == std::wstring::npos ? s : s.substr(cut + 1);
    if (name.size() > 127) {
        name.resize(127);
        if (IS_HIGH_SURROGATE(name.back())) name.pop_back();
    }
    lstrcpynW(out, name.c_str(), 128);
}

// Paths inside the open bookshelf's data folder are the bookshelf's own pictures.
int RemoveDataFolderPaths(PathEntry *list, int n)
{
    wchar_t data[MAX_PATH];
    if (!g.bks.szDataDir[0] || !GetLongPath(g.bks.szDataDir, data)) return n;
    size_t len = wcslen(data);
    int kept = 0;
    for (int k = 0; k < n; ++k) {
        wchar_t longPath[MAX_PATH];
        if (!GetLongPath(list[k], longPath)) lstrcpynW(longPath, list[k], MAX_PATH);
        bool inside = !_wcsnicmp(longPath, data, len) && (longPath[len] == L'\\' || longPath[len] == 0);
        if (inside) continue;
        if (kept != k) memcpy(list[kept], list[k], sizeof(PathEntry));
        ++kept;
    }
    return kept;
}

// Only the drive dialog offers search conditions; every folder or drive intake starts without.
void ClearSearchConditions()
{
    g.bSrchCondition = 0;
    g.szSrchName[0] = g.szSrchExt[0] = 0;
    g.nSrchMinKB = g.nSrchMaxKB = -1;
}

std::vector<std::wstring> SplitConditions(const wchar_t *text)
{
    std::vector<std::wstring> parts;
    std::wstring s = text;
    size_t at = 0;
    while (at <= s.size() && parts.size() < 256) {
        size_t end = s.find(L';', at);
        if (end == std::wstring::npos) end = s.size();
        if (end > at) parts.push_back(s.substr(at, end - at));
        at = end + 1;
    }
    return parts;
}

int KBytes(int kb) { return kb < 0 ? -1 : kb > INT_MAX / 1024 ? INT_MAX : kb * 1024; }

// The folder's files through the shared folder scan, under the search conditions when they are
// switched on; the list is the caller's (FreePtr), null when it could not be made.
void *ScanIntakeFolder(const wchar_t *dir, int recurse, int *count)
{
    *count = 0;
    FreePtr(&g.lpFileList);
    g.lpFileList = static_cast<wchar_t *>(AllocPtr(1024 * 1024));
    g.nFileList = 0;
    if (!g.lpFileList) return nullptr;
    ResetFileScan();
    g_fileScan.bRecurse = recurse;
    if (g.bSrchCondition) {
        g_fileScan.nMinSize = KBytes(g.nSrchMinKB);
        g_fileScan.nMaxSize = KBytes(g.nSrchMaxKB);
        if (g.szSrchName[0]) g_fileScan.names = SplitConditions(g.szSrchName);
        if (g.szSrchExt[0]) g_fileScan.exts = SplitConditions(g.szSrchExt);
    }
    HCURSOR old = SetCursor(LoadCursorW(nullptr, IDC_WAIT));
    CollectFolderFiles(dir);
    SetCursor(old);
    g_fileScan.names.clear();
    g_fileScan.exts.clear();
    void *list = g.lpFileList;
    *count = g.nFileList;
    g.lpFileList = nullptr;
    g.nFileList = 0;
    return list;
}

// The volume label of a drive root, cut like a folder title.
void DriveTitle(const wchar_t *root, wchar_t *out)
{
    wchar_t label[MAX_PATH] = L"";
    if (!GetVolumeInformationW(root, label, MAX_PATH, nullptr, nullptr, nullptr, nullptr, 0)) label[0] = 0;
    std::wstring name = label;
    if (name.size() > 127) {
        name.resize(127);
        if (IS_HIGH_SURROGATE(name.back())) name.pop_back();
    }
    lstrcpynW(out, name.c_str(), 128);
}


// The folder browser of the folder intakes, in the modal state the caller entered: 1 chosen
// (an unlistable folder is told about and still taken), -1 cancelled, 0 refused for lying in
// the data folder (the modal state is then left).
int ChooseIntakeFolder(HWND owner, const wchar_t *title, wchar_t *dir)
{
    if (!BrowseFolder(owner, title, dir)) return -1;
    if (g.bks.szDataDir[0] && IsPathInFolder(dir, g.bks.szDataDir)) {
        ErrorBox(owner, L"データフォルダ及びデータフォルダ内のフォルダは指定できません。");
        EndModal(owner);
        return 0;
    }
    WIN32_FIND_DATAW fd;
    HANDLE h = FindFirstFileW((std::wstring(dir) + L"\\*").c_str(), &fd);
    if (h == INVALID_HANDLE_VALUE) {
        if (GetLastError() != ERROR_ACCESS_DENIED)
            ShowErrorMessage3(owner,
                              L"このドライブまたはフォルダは書き込み禁止です。\nフォルダへの書き込み権限がないか、パス名に環境依存文字(JIS X 0208以外の文字)が使用されている可能性があります。",
                              nullptr, 0);
    } else {
        FindClose(h);
    }
    return 1;
}

// The folder's files with the paths inside the open bookshelf's data folder taken out (told
// about); null when the list could not be made.
void *ScanIntakeFolderOutsideData(HWND owner, const wchar_t *dir, int recurse, int *count)
{
    int n = 0;
    void *list = ScanIntakeFolder(dir, recurse, &n);
    *count = 0;
    if (!list) return nullptr;
    *count = RemoveDataFolderPaths(static_cast<PathEntry *>(list), n);
    if (*count != n) ErrorBox(owner, L"表示中の本棚の画像は取込み対象外となります。");
    return list;
}

bool AskPlanFlagAlbumCreation(HWND owner)
{
    return g.bks.nPlanFlag != 4 ||
           ShowMessageBox(owner,
                          L"画像取込時に作成されたアルバムには写真整理情報が設定されません。\n"
                          L"電子納品データ出力をご利用になる場合は、写真整理ツールからアルバムを作成してください。\n"
                          L"アルバムを作成してよろしいですか？",
                          L"確認", MB_OKCANCEL | MB_ICONQUESTION | MB_SETFOREGROUND) == IDOK;
}

} // namespace

void SortPathListByType(void *pList, int nCount)
{
    if (!pList || nCount < 2) return;
    auto *list = static_cast<PathEntry *>(pList);
    int type = g.set.sort_type;
    if (type == 1 || type == 2) {
        SortPathList(pList, nCount);
        if (type == 2)
            for (int a = 0, b = nCount - 1; a < b; ++a, --b) std::swap_ranges(list[a], list[a] + MAX_PATH, list[b]);
        return;
    }
    if (type != 3 && type != 4) return;
    std::vector<std::pair<ULONGLONG, std::wstring>> v;
    v.reserve(size_t(nCount));
    for (int k = 0; k < nCount; ++k) v.emplace_back(WriteTime(list[k]), list[k]);
    std::stable_sort(v.begin(), v.end(), [type](const auto &a, const auto &b) {
        return type == 3 ? a.first < b.first : a.first > b.first;
    });
    for (int k = 0; k < nCount; ++k) lstrcpynW(list[k], v[size_t(k)].second.c_str(), MAX_PATH);
}

ABM_WND *GetIntakeAlbum(HWND owner, ABM_WND *a)
{
    if (a) return a;
    // A new album moves the album array under a job still stepping into one of its albums.
    if (RefuseWhileInsertJobSteps(owner)) return nullptr;
    if (!AskPlanFlagAlbumCreation(owner)) return nullptr;
    if (!CreateNewAlbum(owner, -1, 0) || g.nAbm <= 0) return nullptr;
    g.bks.nFocusAbm = g.nAbm - 1;
    return AlbumAt(g.nAbm - 1);
}

int NameIntakeAlbum(HWND owner, ABM_WND *a, const wchar_t *proposal)
{
    if (!IsAlbumEmpty(a)) return 1;
    wchar_t title[128];
    lstrcpynW(title, a->szName, 128);
    const wchar_t *def = LoadMyString(g.hInst, IDS_NEW_ALBUM_TITLE);
    wchar_t creat[MAX_PATH];
    GetCreatAbmTitle(creat);
    if (proposal && proposal[0] && (!title[0] || !wcscmp(title, def) || !wcscmp(title, creat)))
        lstrcpynW(title, proposal, 128);
    if (!title[0]) lstrcpynW(title, def, 128);
    if (!AskAlbumName(owner, title)) return 0;
    lstrcpynW(a->szName, title, 128);
    if (a->hWnd) InvalidateRect(a->hWnd, nullptr, FALSE);
    // The spine on the shelf shows the new title at once, not after the album was opened.
    if (g.hwndMain) InvalidateRect(g.hwndMain, nullptr, FALSE);
    return 1;
}

int HandOverToInsertJob(HWND owner, ABM_WND *a, void *pList, int nCount, int nStartFrame, int bFileIntake)
{
    if (pList && nCount > 0) SortPathListByType(pList, nCount);
    return HandOverListToInsertJob(owner, a, pList, nCount, nStartFrame, bFileIntake, 1);
}

int HandOverListToInsertJob(HWND owner, ABM_WND *a, void *pList, int nCount, int nStartFrame, int bFileIntake,
                            int bStepwise, int bReserved)
{
    // No job takes this intake's request for blackboard information: the next one must not
    // find it (a job still stepping keeps its own).
    auto dropRequest = [] {
        if (!InsertJobStepping()) g_insertFlags.bBlackboard = 0;
    };
    if (!pList || nCount <= 0) {
        FreePtr(&pList);
        dropRequest();
        return 1;
    }
    const int index = GetAbmIndex(a);
    bool loadedHere = false;
    if (!a->lpFrame) {
        if (!LoadAlbumProfile(a, 0, 1, 0)) {
            FreePtr(&pList);
            dropRequest();
            return 0;
        }
        loadedHere = true;
    }
    INSERT_JOB *job = BeginInsertJob(owner, a, static_cast<PathEntry *>(pList), nCount, nStartFrame);
    if (!job) {
        if (loadedHere) FreeAlbumFrames(a);
        return 0;
    }
    job->bLink = g.set.Link;
    job->bReserved = bReserved;
    g_insertFlags.bTitleFromName = bFileIntake;
    // An album without a window is filled at once and written back; an open one fills on the
    // timer while the windows stay usable.
    int r = RunInsertJob(loadedHere || !bStepwise ? 0 : 1);
    // The first picture opened the album's window, which keeps the frames from now on.
    if (loadedHere && index >= 0) SaveAlbumProfile(AlbumAt(index), AlbumAt(index)->hWnd ? 0 : 1, 0, 1);
    return r;
}

int AddImagesFromDirCmdProc(HWND owner, ABM_WND *a, int nFrame, int nCmd)
{
    const bool drive = nCmd == 20509 || nCmd == 20696;
    wchar_t dir[MAX_PATH];
    ReadLoadSelDir(dir);
    int recurse = ReadRecursive();
    ClearSearchConditions();
    BeginModal();
    bool chosen;
    if (drive) {
        lstrcpynW(g.szSelDir, dir, MAX_PATH);
        chosen = DialogBoxParamW(g.hInst, L"SELDRIVEDIALOG", owner, SelDriveDlgProc, 0) == IDOK;
        if (chosen) lstrcpynW(dir, g.szSelDir, MAX_PATH);
    } else {
        const int choice = ChooseIntakeFolder(owner, L"追加する画像が格納されているフォルダを選択してください。", dir);
        if (choice == 0) return 0;
        chosen = choice > 0;
    }
    EndModal(owner);
    if (!chosen) return 1;
    if (drive &&
        !ShowQuestionDN3(owner, L"ドライブの中の画像ファイルを検索します。\r\nこの操作には数分間かかる可能性があります。\r\n実行してよろしいですか?",
                         nullptr, 0))
        return 1;
    SetProfileString(L"common", L"LoadSelDir", dir, g.szProfile);
    if (!drive) SetProfileInt(L"common", L"RecursiveSrch", recurse, g.szProfile);

    a = GetIntakeAlbum(owner, a);
    if (!a) return 0;
    const int index = GetAbmIndex(a);
    wchar_t proposal[128];
    if (drive)
        DriveTitle(dir, proposal);
    else
        FolderTitle(dir, proposal);
    if (!NameIntakeAlbum(owner, a, proposal)) return 1;
    a = AlbumAt(index);

    int kept = 0;
    void *list = ScanIntakeFolderOutsideData(owner, dir, drive ? 1 : recurse, &kept);
    if (!list) return 0;
    return HandOverToInsertJob(owner, a, list, kept, nFrame, 1);
}

// Blackboard photos without a given album: each goes into the album its classification
// matches, the others into the album of unsorted photos, made when the first of them comes
// and none exists. One job takes them all on the timer, album by album in the order the albums
// first come, each album's share in the intake's order; the user's stop ends it whole.
static int DistributeBlackboardPhotos(HWND owner, PathEntry *list, int n)
{
    std::vector<std::pair<int, std::vector<int>>> groups;
    int unsorted = FindUnsortedAlbum();
    for (int k = 0; k < n; ++k) {
        PHOTO_INF inf;
        int i = FindAlbumByPhotoInf(list[k], &inf);
        if (i < 0) {
            if (unsorted < 0) {
                if (!CreateNewAlbum(owner, -1, 0) || g.nAbm <= 0) {
                    FreePtr(&list);
                    return 0;
                }
                unsorted = g.nAbm - 1;
                lstrcpynW(AlbumAt(unsorted)->szName, kUnsortedAlbumTitle, 128);
                g.bks.nFocusAbm = unsorted;
            }
            i = unsorted;
        }
        auto at = std::find_if(groups.begin(), groups.end(), [i](const auto &gr) { return gr.first == i; });
        if (at == groups.end()) at = groups.insert(groups.end(), {i, {}});
        at->second.push_back(k);
    }
    if (groups.empty()) {
        FreePtr(&list);
        g_insertFlags.bBlackboard = 0;
        return 1;
    }
    auto *files = static_cast<PathEntry *>(AllocPtr(sizeof(PathEntry) * size_t(n)));
    auto *albumOf = static_cast<int *>(AllocPtr(sizeof(int) * size_t(n)));
    if (!files || !albumOf) {
        FreePtr(&files);
        FreePtr(&albumOf);
        FreePtr(&list);
        ShowErrorMessage(owner, IDS_NO_MEMORY);
        return 0;
    }
    int m = 0;
    for (const auto &gr : groups) {
        const int first = m;
        for (int k : gr.second) {
            memcpy(files[m], list[k], sizeof(PathEntry));
            albumOf[m++] = gr.first;
        }
        SortPathListByType(files + first, m - first);
    }
    FreePtr(&list);
    INSERT_JOB *job = BeginSharedInsertJob(owner, files, albumOf, m);
    if (!job) return 0;
    job->bLink = g.set.Link;
    g_insertFlags.bBlackboard = 1;  // the job clears it when it ends
    g_insertFlags.bTitleFromName = 1;
    const int r = RunInsertJob(1);
    if (owner) InvalidateRect(owner, nullptr, FALSE);
    return r;
}

int AddBlackboardPhotosCmdProc(HWND owner, ABM_WND *a, int nFrame, int nCmd)
{
    if (nCmd == 20965) a = nullptr;  // the distribution always chooses the albums itself
    wchar_t dir[MAX_PATH];
    ReadLoadSelDir(dir);
    const int recurse = ReadRecursive();
    ClearSearchConditions();
    BeginModal();
    const int choice = ChooseIntakeFolder(owner, L"追加する小黒板情報対応写真が格納されているフォルダを選択してください。", dir);
    if (choice == 0) return 0;
    EndModal(owner);
    if (choice < 0) return 1;
    SetProfileString(L"common", L"LoadSelDir", dir, g.szProfile);
    SetProfileInt(L"common", L"RecursiveSrch", recurse, g.szProfile);
    int kept = 0;
    void *list = ScanIntakeFolderOutsideData(owner, dir, 1, &kept);
    if (!list) return 0;
    const bool reader = BlackboardReader() != nullptr;
    if (a || !reader) {
        a = GetIntakeAlbum(owner, a);
        if (!a) {
            FreePtr(&list);
            return 0;
        }
        const int index = GetAbmIndex(a);
        wchar_t proposal[128];
        FolderTitle(dir, proposal);
        if (!NameIntakeAlbum(owner, a, proposal)) {
            FreePtr(&list);
            return 1;
        }
        if (InsertJobStepping()) {
            FreePtr(&list);
            ShowErrorMessage(owner, 1752);
            return 0;
        }
        // Only a loaded reader can read the photos' blackboards.
        g_insertFlags.bBlackboard = reader ? 1 : 0;
        return HandOverToInsertJob(owner, AlbumAt(index), list, kept, nFrame, 1);
    }
    // The distribution may make the album of unsorted photos.
    if (RefuseWhileInsertJobSteps(owner)) {
        FreePtr(&list);
        return 0;
    }
    if (!AskPlanFlagAlbumCreation(owner)) {
        FreePtr(&list);
        return 0;
    }
    return DistributeBlackboardPhotos(owner, static_cast<PathEntry *>(list), kept);
}
