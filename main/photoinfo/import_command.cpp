// The delivery import command: the import wizard, the work folder with the
// construction and per-photo information, the new bookshelf and its albums, medium by medium.
#include "main/photoinfo/delivery_commands.h"
#include "main/photoinfo/delivery_handoff.h"
#include "main/photoinfo/delivery_import.h"
#include "main/shelfwindow/shelf_bookend.h"
#include "main/shelfwindow/shelf_buttons.h"
#include "main/shelfwindow/shelf_state.h"
#include "main/kjwizard/kjwiz_record.h"
#include "main/entry/bks_selection.h"
#include "main/startup/cloud_sync.h"
#include "main/startup/cloud_sync_guard.h"
#include "main/startup/globals.h"
#include "main/startup/launchers.h"
#include "main/startup/message_boxes.h"
#include "main/startup/paths.h"
#include "main/startup/profile_writers.h"
#include "main/shelfwindow/project_list.h"
#include "main/storage/abm_wnd.h"
#include "main/entry/bookshelf_change.h"
#include "main/storage/bookshelf_folders.h"
#include "main/storage/netprof_album_marks.h"
#include "platform/Corvell/corvell.h"
#include "shared/caldrix.h"
#include <cwchar>
#include <iterator>

namespace {

constexpr wchar_t kInputXmlDat[] = L"G_INPUTXML.dat";

struct IMPORT_CHOICES {
    int nMode = 1;
    wchar_t szBsFolder[MAX_PATH] = {};
    wchar_t szFolder[MAX_PATH] = {};
    int nType = 1;
    int nSize = 1;
    int nFileName = 1;
};

void ReadImportChoices(const wchar_t *dat, IMPORT_CHOICES &c)
{
    c.nMode = GetPrivateProfileIntW(L"XMLIN", L"importmode", 1, dat);
    if (c.nMode == 1) GetPrivateProfileStringW(L"XMLIN", L"bsfolder", L"", c.szBsFolder, MAX_PATH, dat);
    GetPrivateProfileStringW(L"XMLIN", L"folder", L"", c.szFolder, MAX_PATH, dat);
    c.nType = GetPrivateProfileIntW(L"XMLIN", L"TYPE", 1, dat);
    c.nSize = GetPrivateProfileIntW(L"XMLIN", L"size", 1, dat);
    if (c.nType == 1 || c.nType == 2) {
        c.nFileName = GetPrivateProfileIntW(L"XMLIN", L"filename", 1, dat);
        if (c.nMode == 2) c.nFileName = 1;
    } else {
        c.nFileName = GetPrivateProfileIntW(L"XMLIN", L"filename", 0, dat);
    }
}

// The delivery root of a chosen folder: its parent when it is the delivery's PHOTO folder.
void DeliveryRoot(const wchar_t *folder, wchar_t *root)
{
    lstrcpynW(root, folder, MAX_PATH);
    size_t n = wcslen(root);
    while (n > 3 && root[n - 1] == L'\\') root[--n] = 0;
    if (CheckPhotoFolder(root))
        if (wchar_t *s = wcsrchr(root, L'\\')) *s = 0;
}

void SubFolder(const wchar_t *root, const wchar_t *sub, wchar_t *out) { swprintf(out, MAX_PATH, L"%ls\\%ls", root, sub); }

double TreeMB(const wchar_t *folder)
{
    double mb = 0;
    int files = 0;
    if (!GetFileSizeUnderDir(folder, &mb, &files)) return 0;
    return mb;
}

// Megabytes the albums of one medium take: PHOTO.XML, the photos and the drawings.
unsigned long RequiredMB(const IMPORT_CHOICES &c, const wchar_t *root, const wchar_t *dat)
{
    if (c.nType == 3) return static_cast<unsigned long>(EstimateFolderImportSize(dat));
    wchar_t xml[MAX_PATH], pic[MAX_PATH], dra[MAX_PATH];
    SubFolder(root, L"PHOTO\\PHOTO.XML", xml);
    SubFolder(root, L"PHOTO\\PIC", pic);
    SubFolder(root, L"PHOTO\\DRA", dra);
    double mb = 0;
    WIN32_FILE_ATTRIBUTE_DATA fa{};
    if (GetFileAttributesExW(xml, GetFileExInfoStandard, &fa))
        mb += double(((static_cast<ULONGLONG>(fa.nFileSizeHigh) << 32) | fa.nFileSizeLow) >> 20);
    mb += TreeMB(pic) + TreeMB(dra);
    return static_cast<unsigned long>(mb);
}

// Message 1407 when the target's drive has no room for required + 1 MB.
bool SpaceShort(HWND owner, const wchar_t *target, unsigned long required)
{
    const unsigned long free = static_cast<unsigned long>(GetFreeDiskSpace(target));
    if (required + 1 <= free) return false;
    wchar_t text[400];
    swprintf(text, std::size(text),
             L"現在の %lc ドライブの空きディスクスペースは %lu MB です。\r\nこの操作を完了するには、約 %lu MB の空きディスクスペースが必要です。",
             target[0], free, required + 1);
    ShowErrorMessage3(owner, text, L"", 0);
    return true;
}

// The browse bookshelf of an earlier import goes; so does the import's mark of it.
void DropBrowseBookshelf()
{
    if (g.bks.nNum <= 1) return;
    DeleteLastBookshelf();
    g.bBrowseBks = 0;
}

// The work folder: a new "*.tmp" folder in the program's temporary folder.
bool MakeWorkFolder(wchar_t *work)
{
    wchar_t base[MAX_PATH];
    swprintf(base, MAX_PATH, L"%ls", g.szTempDir);
    CreateDirectoryW(base, nullptr);
    if (!CreateTolvarTempFileName(base, work) || !GetUniqueFileName(work)) return false;
    return CreateDirectoryW(work, nullptr) != 0;
}

void EmptyWorkFolder(HWND owner, const wchar_t *work)
{
    if (!DeleteAllFilesUnderDir(work)) ShowErrorMessage3(owner, L"削除に失敗しました。", L"", 0);
    RemoveDirectoryW(work);
}

// Type 3: the construction information the command writes itself.
bool WriteFolderTreeZedir(const IMPORT_CHOICES &c, const wchar_t *work, int *planFlag)
{
    ZEDIR_INF_SET *set = new ZEDIR_INF_SET{};
    const wchar_t *name = wcsrchr(c.szFolder, L'\\');
    lstrcpynW(set->inf.工事名称, name ? name + 1 : c.szFolder, 256);
    if (c.nFileName == 31) {
        *planFlag = 31;
        SYSTEMTIME t;
        GetLocalTime(&t);
        swprintf(set->inf.発注年度, 5, L"%04d", t.wYear);
        swprintf(set->inf.工期開始日, 11, L"%04d/%02d/%02d", t.wYear, t.wMonth, t.wDay);
        lstrcpynW(set->inf.工期終了日, set->inf.工期開始日, 11);
    } else {
        *planFlag = 4;
    }
    const int ok = KXZedirInfSet(*planFlag, work, *set);
    delete set;
    return ok != 0;
}

int ReadMediaNo(int planFlag, const wchar_t *root, const wchar_t *indexName)
{
    wchar_t no[260] = {}, path[MAX_PATH];
    bool ok;
    if (planFlag == 3 || planFlag == 7) {
        SubFolder(root, L"PHOTO\\PIC", path);
        ok = KXGetMediaNoFromPIC(path, no);
    } else {
        SubFolder(root, indexName, path);
        ok = (planFlag == 90 || planFlag == 801 || planFlag == 802) ? KXGetMediaNo2407(path, no) : KXGetMediaNo(path, no);
    }
    return ok ? _wtoi(no) : 0;
}

// Step 17.3: the album data in a folder of the user's choice.
bool MoveDataToChosenFolder(const IMPORT_CHOICES &c, const wchar_t *bksName)
{
    wchar_t prof[MAX_PATH], mng[MAX_PATH];
    GetBksDataMngDir(g.bks.nActive, mng);
    GetBksProfPath(mng, prof);
    wchar_t oldData[MAX_PATH];
    lstrcpynW(oldData, g.bks.szDataDir, MAX_PATH);
    // The construction information goes to the chosen folder before the bookshelf is pointed
    // there: when it cannot, the bookshelf keeps its data in its own folder and the import stops.
    wchar_t from[MAX_PATH], to[MAX_PATH];
    swprintf(from, MAX_PATH, L"%ls\\VURUD.XML", oldData);
    swprintf(to, MAX_PATH, L"%ls\\VURUD.XML", c.szBsFolder);
    if (!CopyFileW(from, to, FALSE)) {
        wchar_t text[400];
        swprintf(text, std::size(text), L"（%ls）の作成に失敗しました。", to);
        KZMessage(text);
        return false;
    }
    lstrcpynW(g.bks.szDataDir, c.szBsFolder, MAX_PATH);
    g.bDataWritable = 1;
    SetProfileString(L"common", L"DataDir", c.szBsFolder, prof);
    swprintf(g.szNetProf, MAX_PATH, L"%ls\\NetProf.dat", c.szBsFolder);
    SetProfileString(L"common", L"bksname", bksName, g.szNetProf);
    g.bSharedBks = 1;
    g_shelf.bBksShared = 1;
    int folder = 0, type = 0;
    if (IsInDropboxFolder(c.szBsFolder)) folder = 1, type = 1;
    else if (IsInBoxSyncFolder(c.szBsFolder)) folder = 1, type = 2;
    else if (IsInBoxDriveFolder(c.szBsFolder)) folder = 1, type = 4;
    g.bks.nSyncFolder = folder;
    g.bks.nSyncType = type;
    if (folder) {
        SetProfileInt(L"common", L"syncFolder", 1, prof);
        SetProfileInt(L"common", L"syncType", type, prof);
        if (!CheckCloudSyncRunning()) {
            ReturnToBksSelection(g.hwndMain);
            return false;
        }
    }
    ResetNetProfUse(1);
    DeleteFileW(from);
    return true;
}

void BuildMediumAlbums(HWND owner, const IMPORT_CHOICES &c, int nPhotos, const wchar_t *root, const wchar_t *work,
                       const wchar_t *dat)
{
    wchar_t pic[MAX_PATH], dra[MAX_PATH];
    SubFolder(root, L"PHOTO\\PIC", pic);
    SubFolder(root, L"PHOTO\\DRA", dra);
    IMPORT_STATE &s = ImportState();
    if (c.nType == 1) {
        CreateCountAlbumsFromImport(owner, nPhotos, c.nSize, pic, work, dra, c.nFileName);
    } else if (c.nType == 2) {
        if (!s.pImportBunruiList) s.nImportBunruiList = KXGetBunruiList(c.nSize, &s.pImportBunruiList);
        CreateBunruiAlbumsFromImport(owner, nPhotos, c.nSize, pic, work, dra, c.nFileName);
    } else {
        CreateAlbumsFromImport(owner, nPhotos, c.nSize, c.szBsFolder, dat);
    }
}

void EndAlbumCreation()
{
    if (g.nAbm > 0) {
        ABM_WND *last = static_cast<ABM_WND *>(g.lpAbm) + (g.nAbm - 1);
        if (last->hWnd && IsWindow(last->hWnd)) DestroyWindow(last->hWnd);
    }
    FreeImportLists();
    g.bAutoAlbum = 0;
    g.bks.bBuildingAlbums = 0;
}

} // namespace

double EstimateFolderImportSize(const wchar_t *dat)
{
    double mb = 0;
    int folders = 0;
    // Each count is bounded by the sections and keys the file holds: a damaged count asks
    // for nothing that is not there.
    const int n = CountImportAlbums(dat, GetPrivateProfileIntW(L"XMLIN", L"size", 0, dat));
    for (int i = 1; i <= n; ++i) {
        wchar_t sec[32];
        swprintf(sec, 32, L"ALBUM%d", i);
        const int m = CountImportAlbumFolders(dat, sec, GetPrivateProfileIntW(sec, L"foldernum", 0, dat));
        folders += m;
        for (int j = 1; j <= m; ++j) {
            wchar_t key[32], dir[MAX_PATH] = {};
            swprintf(key, 32, L"%d", j);
            GetPrivateProfileStringW(sec, key, L"", dir, MAX_PATH, dat);
            swprintf(key, 32, L"%dHasChild", j);
            if (GetPrivateProfileIntW(sec, key, 0, dat) == 1) mb += TreeMB(dir);
            else GetFolderFileSizeMB(dir, &mb);
        }
    }
    ImportState().nFolderTotal = folders;
    return mb;
}

void GetFolderFileSizeMB(const wchar_t *folder, double *sum)
{
    wchar_t pattern[MAX_PATH + 4];
    swprintf(pattern, std::size(pattern), L"%ls\\*", folder);
    WIN32_FIND_DATAW fd;
    HANDLE h = FindFirstFileW(pattern, &fd);
    if (h == INVALID_HANDLE_VALUE) return;
    do {
        if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
        *sum += double((static_cast<ULONGLONG>(fd.nFileSizeHigh) << 32) | fd.nFileSizeLow) / 1048576.0;
    } while (FindNextFileW(h, &fd));
    FindClose(h);
}

int ImportDeliveryDataCmdProc(HWND owner)
{
    IMPORT_STATE &s = ImportState();
    s.nImportMediaNo = 0;
    s.szImportZedirNo[0] = s.szImportZedirNoTag[0] = 0;
    wchar_t templ[MAX_PATH], mdb[MAX_PATH], dat[MAX_PATH];
    swprintf(templ, MAX_PATH, L"%ls\\G_PHOTO.mdb", g.szInstallDir);
    HandOffPath(kPhotoMdb, mdb);
    HandOffPath(kInputXmlDat, dat);
    if (!CopyFileW(templ, mdb, FALSE)) return 0;
    SetFileAttributesW(mdb, FILE_ATTRIBUTE_NORMAL);
    // The folder that holds the bookshelf folders (where GetBksDataMngDir forms "data<n>").
    const wchar_t *mngRoot = g.szAppDataDir;
    wchar_t cmd[MAX_PATH + 64];
    swprintf(cmd, std::size(cmd), L"%ls \"%ls\" \"%d\" \"%d\"", L"Quillin.exe", mngRoot, g.bks.nNum, 0);
    if (RunProgramGetExitCode(owner, cmd, SW_SHOWNORMAL) != 1) {
        DeleteFileW(mdb);
        return 0;
    }
    HCURSOR before = SetCursor(LoadCursor(nullptr, IDC_WAIT));
    IMPORT_CHOICES c;
    ReadImportChoices(dat, c);
    wchar_t root[MAX_PATH];
    DeliveryRoot(c.szFolder, root);
    // Where the album data goes: the chosen folder, else the open bookshelf's folder (kept, as
    // the bookshelf opened later is another).
    wchar_t target[MAX_PATH];
    lstrcpynW(target, c.szBsFolder[0] ? c.szBsFolder : g.szDataMngDir[0] ? g.szDataMngDir : mngRoot, MAX_PATH);
    if (SpaceShort(owner, target, RequiredMB(c, root, dat))) {
        SetCursor(before);
        return 0;
    }
    Sleep(10);
    wchar_t work[MAX_PATH];
    if (!MakeWorkFolder(work)) {
        KZMessage(L"作業領域の確保に失敗しました");
        SetCursor(before);
        return 0;
    }
    int planFlag = 0, nPhotos = 0;
    wchar_t indexName[MAX_PATH] = {};
    if (c.nType != 3) {
        planFlag = GetPlanFlag(root, indexName);
        // Without a known edition nothing of the delivery can be read; saying that the photo
        // information is missing would send the user looking in the wrong place.
        nPhotos = planFlag ? KXXmlRead2(root, work, c.nFileName, planFlag) : -1;
        if (nPhotos < 0) {
            KZMessage(planFlag ? L"写真情報がないため取り込むことができません"
                               : L"電子納品データの要領・基準の版を判別できないため取り込むことができません");
            EmptyWorkFolder(owner, work);
            Sleep(5);
            SetCursor(before);
            return 0;
        }
    } else {
        if (!WriteFolderTreeZedir(c, work, &planFlag)) {
            KZMessage(L"動作環境に問題があるためＸＭＬ入力を中断します。");
            EmptyWorkFolder(owner, work);
            Sleep(5);
            SetCursor(before);
            return 0;
        }
        wchar_t vurud[MAX_PATH];
        SubFolder(work, L"VURUD.XML", vurud);
        if (!KXZedirInfSetDate(vurud, KjWizJapaneseInput() ? L"1" : L"0", L"日本語入力")) {
            KZMessage(L"動作環境に問題があるためＸＭＬ入力を中断します。");
            Sleep(5);
            SetCursor(before);
            return 0;
        }
        nPhotos = GetPrivateProfileIntW(L"XMLIN", L"photonum", 0, dat);
    }
    if (g.bBrowseBks || g.bks.bBrowsing) DropBrowseBookshelf();
    wchar_t bksDir[MAX_PATH];
    GetBksDataMngDir(g.bks.nNum, bksDir);
    // The new bookshelf gets a folder of its own: one already standing under its number (left
    // by an earlier import that stopped, or put there by the user) is not taken over, and
    // nothing in it is replaced.
    if (!CreateDirectoryW(bksDir, nullptr)) {
        const bool there = GetLastError() == ERROR_ALREADY_EXISTS;
        wchar_t text[400];
        if (there)
            swprintf(text, std::size(text), L"（%ls）が既にあるため、取り込みを中止しました。フォルダの中身は変更していません。",
                     bksDir);
        else
            swprintf(text, std::size(text), L"（%ls）の作成に失敗しました。", bksDir);
        KZMessage(text);
        SetCursor(before);
        return 0;
    }
    Sleep(5);
    {
        wchar_t from[MAX_PATH], to[MAX_PATH];
        SubFolder(work, L"VURUD.XML", from);
        SubFolder(bksDir, L"VURUD.XML", to);
        if (!MoveFileExW(from, to, MOVEFILE_COPY_ALLOWED)) {
            wchar_t text[400];
            swprintf(text, std::size(text), L"（%ls）の作成に失敗しました。", to);
            KZMessage(text);
            RemoveDirectoryW(bksDir);
            EmptyWorkFolder(owner, work);
            SetCursor(before);
            return 0;
        }
    }
    ++g.bks.nNum;
    wchar_t bksName[BKS_NAME_CHARS] = {};
    {
        wchar_t vurud[MAX_PATH];
        SubFolder(bksDir, L"VURUD.XML", vurud);
        if (KXZedirInfGet2(vurud, bksName) && bksName[0]) SetBksName(g.bks.nNum - 1, bksName);
    }
    if (!InitBookshelves()) {
        // The program cannot go on without its bookshelves.
        PostMessageW(owner, WM_CLOSE, 0, 0);
        SetCursor(before);
        return 0;
    }
    const int kptool = g.set.kptool;
    g.set.kptool = 0;
    ChangeBookshelf(g.bks.nNum - 1);
    Sleep(30);
    auto leave = [&] {
        g.set.kptool = kptool;
        SetCursor(before);
        return 0;
    };
    wchar_t hierarchyTo[MAX_PATH];
    if (c.nMode == 1) {
        if (!bksName[0]) ShowInformation(GetFocus(), 1277);
        wchar_t vurud[MAX_PATH];
        SubFolder(g.bks.szDataDir, L"VURUD.XML", vurud);
        KXZedirInfGetNum(vurud, s.szImportZedirNo, s.szImportZedirNoTag);
        if (c.szBsFolder[0] && !MoveDataToChosenFolder(c, bksName)) return leave();
        SubFolder(g.bks.szDataDir, L"ZEVEZEDARAZ.MDB", hierarchyTo);
        g.bBrowseBks = 0;
        g.bks.bBrowsing = 0;
    } else {
        SelectBrowsingBookend();
        SubFolder(bksDir, L"ZEVEZEDARAZ.MDB", hierarchyTo);
        g.bBrowseBks = 1;
        g.bks.bBrowsing = 1;
    }
    {
        wchar_t from[MAX_PATH];
        HandOffPath(L"ZEVEZEDARAZ.MDB", from);
        if (CopyFileW(from, hierarchyTo, FALSE)) DeleteFileW(from);
    }
    SetCursor(before);
    if (!g.hwndMain) {
        KZMessage(L"本棚切り替えは失敗しました。");
        return leave();
    }
    HWND main = g.hwndMain;
    s.nImportFrame = 0;
    g.bAutoAlbum = 1;
    g.bks.bBuildingAlbums = 1;
    s.bImportProgress = false;
    s.nImportStep = 0;
    s.bBrowse = c.nMode == 2;
    s.nImportMissing = 0;
    s.nImportMedia = KXGetMediaList(&s.pImportMedia);
    if (s.nImportMedia < 0) s.nImportMedia = 0;
    s.nImportMediaNo = ReadMediaNo(g.bks.nPlanFlag, root, indexName);
    MarkMediaImported(s.nImportMediaNo);
    const bool askMore = c.nType != 3 && c.nMode == 1 && nPhotos > 0 && s.nImportMedia >= 2;
    BuildMediumAlbums(main, c, nPhotos, root, work, dat);
    while (askMore && AskNextMedia(main, c.szFolder)) {
        DeliveryRoot(c.szFolder, root);
        if (SpaceShort(main, target, RequiredMB(c, root, dat))) {
            EndAlbumCreation();
            return leave();
        }
        BuildMediumAlbums(main, c, nPhotos, root, work, dat);
    }
    if ((c.nType == 2 && c.nSize != 1 && c.nSize != 5) || (c.nType == 3 && g.bks.nPlanFlag == 31)) {
        CreateImportBoxes(g.nAbm, c.nSize);
        InvalidateRect(main, nullptr, TRUE);
    }
    EndAlbumCreation();
    g.set.kptool = kptool;
    if (c.nMode == 2) DeleteTempWorkFiles();
    wchar_t guid[64] = {}, vurud[MAX_PATH], prof[MAX_PATH];
    CreateGuidString(guid);
    SubFolder(g.bks.szDataDir, L"VURUD.XML", vurud);
    KXZedirInfSetGuid(vurud, guid, L"GUID");
    GetBksProfPath(bksDir, prof);
    g.bDataWritable = 1;
    SetProfileString(L"common", L"GUID", guid, prof);
    Sleep(10);
    // Photos or drawings the delivery names but does not hold are not in the albums.
    if (s.nImportMissing > 0) {
        wchar_t text[160];
        swprintf(text, std::size(text), L"納品データに見つからない写真・参考図のファイルが%d件あったため、取り込まれていません。",
                 s.nImportMissing);
        MessageBoxW(main, text, L"警告", MB_OK | MB_ICONWARNING);
    }
    ShowInformation(main, 1273);
    DestroyBksButtons();
    CreateBksButtons();
    return 0;
}
