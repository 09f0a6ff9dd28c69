// The two output procedures of a delivery: which writer runs when, the media numbering, the
// capacity checks, the questions for removable media and every failure.
#include "main/photoinfo/delivery_output.h"
#include "shared/editions/editions.h"
#include "main/photoinfo/delivery_folders.h"
#include "main/photoinfo/delivery_handoff.h"
#include "main/startup/globals.h"
#include "main/startup/message_boxes.h"
#include "main/startup/progress.h"
#include "platform/Corvell/corvell.h"
#include "shared/caldrix.h"
#include <cwchar>
#include <iterator>

// Writes a delivery to a folder or to removable media and returns whether it was stopped, failed
// or finished. OutputIndexEdition lets BeginIndexOutput check the room, create the XML and count
// the media; it then creates the medium folders, copies the other deliverables of a support-tool
// edition and last the photos, batch by batch. OutputBuildingRepair has no batches: one library
// call copies a whole medium. The batch loops resume from g_nDeliveryCopyPos, so it must be 0
// before a copy starts. Options come from the choices and from the hand-off file.
int g_nDeliveryCopyPos;

namespace {

void CapacityError(HWND owner, const wchar_t *text) { MessageBoxW(owner, text, L"エラー", MB_OK | MB_ICONERROR); }

// These editions also get the path of "CALS.mdb" in the hand-off file and a copy of the other
// deliverables, and they number their media differently in the loops below.
bool IsSupportTool(int p) { return p == 21 || p == 25 || p == 73 || p == 81; }
// The support tool's DTD and stylesheet folder of an edition (its editions are 21, 25, 73, 81).
const wchar_t *SupportIssuer(int p)
{
    // An edition that is not found, or has another issuer, falls to MAFF, so the result means
    // something only for the support-tool flags; CopyOthers runs for no others.
    const DeliveryEdition *e = FindDeliveryEdition(p);
    return e && e->issuer == DeliveryIssuer::Mlit ? L"MLIT" : L"MAFF";
}

// buf must hold MAX_PATH characters. "D:\OUT" with m = 2 gives "D:\OUT\DISK2".
void MediumFolder(const wchar_t *out, int m, wchar_t *buf) { swprintf(buf, MAX_PATH, L"%ls\\DISK%d", out, m); }

// Removes the medium folders this output made, never anything else of the chosen folder.
void DeleteWrittenMedia(const wchar_t *out, int first, int last)
{
    // Both ends are included. A number whose folder does not exist is passed over, and each folder
    // is emptied first because RemoveDirectoryW refuses one that still holds something.
    for (int m = first; m <= last; ++m) {
        wchar_t f[MAX_PATH];
        MediumFolder(out, m, f);
        if (CheckFileExistence(f) == 2) {
            DeleteAllFilesUnderDir(f);
            RemoveDirectoryW(f);
        }
    }
}

// One XML pass; BeginIndexOutput calls it before and after the media count. Only the first pass
// stores the database path, ahead of the XML creation. Both failures are shown here, so the caller
// just stops.
bool XmlPasses(HWND, DELIVERY_CHOICES &c, const wchar_t *vurud, bool first)
{
    const int p = c.nPlanFlag;
    if (first && IsSupportTool(p)) {
        wchar_t out[MAX_PATH];
        HandOffPath(kOutputXmlDat, out);
        if (!WritePrivateProfileStringW(L"OPTION", L"calsmdb", c.szCalsMdb, out)) {
            KZMessage(L"ＸＭＬ出力に失敗しました");
            return false;
        }
    }
    if (!KXPhotoXmlCreate(vurud, p, c.nEdition)) {
        KZMessage(L"ＸＭＬ出力に失敗しました");
        return false;
    }
    return true;
}

int CountMedia(DELIVERY_CHOICES &c, int kind)
{
    const int p = c.nPlanFlag;
    // A missing "folder" key counts as 1, so a support-tool edition is counted together with its
    // database unless the hand-off file says otherwise.
    if (IsSupportTool(p) && GetOutputXmlInt(L"OPTION", L"folder", 1) == 1)
        return KXMediaCountEx(c.nMediaMB, p, kind, c.szCalsMdb);
    return KXMediaCount(c.nMediaMB, p, kind);
}

// The other deliverables of a support-tool edition onto medium folder `medium`:
// KXOTHERCOPY_* of the library.
int CopyOthers(DELIVERY_CHOICES &c, const wchar_t *medium)
{
    wchar_t dtd[MAX_PATH], xsl[MAX_PATH], choice[8] = {};
    swprintf(dtd, MAX_PATH, L"%ls\\DTD\\CALS\\%ls", g.szInstallDir, SupportIssuer(c.nPlanFlag));
    swprintf(xsl, MAX_PATH, L"%ls\\XSLT\\CALS\\%ls", g.szInstallDir, SupportIssuer(c.nPlanFlag));
    // Six units take the five digits of the default and the terminator.
    GetOutputXmlString(L"OPTION", L"othrsDataCreateFlag", L"00000", choice, 6);
    return KXOtherFileCopy(c.szCalsMdb, medium, dtd, xsl, GetOutputXmlInt(L"OPTION", L"folder", 1), choice, c.nPlanFlag);
}

// The message of a library result that means the delivery is not complete; true when shown.
bool ReportCopyFailure(HWND owner, int r, bool others)
{
    if (r == KXFILECOPY_COPY_FAILED) {
        MessageBoxW(owner, others ? L"その他の成果品のファイルを出力できませんでした。処理を中断します。"
                                  : L"写真ファイルを出力できませんでした。処理を中断します。",
                    L"エラー", MB_OK | MB_ICONERROR);
        return true;
    }
    if (r == KXFILECOPY_DB_ERROR) {
        MessageBoxW(owner, others ? L"その他の成果品のデータベースを読み込めませんでした。処理を中断します。"
                                  : L"写真情報の読み込みに失敗しました。処理を中断します。",
                    L"エラー", MB_OK | MB_ICONERROR);
        return true;
    }
    return false;
}

// How many serials further one KXmlFileCopy call may go, about a tenth of the photos, so that the
// progress can move between calls. With 25 photos it is 2; with 7 the division gives 0 and the
// floor of 1 keeps the copy advancing.
int Batch(int photos)
{
    int b = int(photos / 10 + 0.9);
    return b < 1 ? 1 : b;
}

bool AskMedium(HWND owner, UINT id) { return ShowQuestion(owner, id) != 0; }

bool CheckMediumSpace(HWND owner, const wchar_t *root, int mediaMB)
{
    for (;;) {
        int free = 0;
        // Five percent less than the first medium's free space is accepted, since media of one
        // kind differ a little: with 700 MB measured, 665 MB free is enough. A drive that cannot
        // be read is asked for again like a full one, until the user gives up.
        if (GetMediumFreeMB(root, &free) && !(mediaMB * 0.95 > free)) return true;
        if (!AskMedium(owner, 32703)) return false;
    }
}

// What both index-edition outputs begin with: room for the whole delivery in the output
// folder (a folder output only: a delivery on removable media may take several media, each
// checked for room when it is set), the two XML passes around counting the media of `kind` the
// files take, and the progress started. The media count (and the photo count in *photos), or 0
// when the output stops (the reason shown).
int BeginIndexOutput(HWND owner, DELIVERY_CHOICES &c, const wchar_t *vurud, const wchar_t *folder, int kind,
                     int *photos)
{
    // One megabyte more than the estimate is required. KZMessage reports the shortage before
    // anything is written.
    if (kind == 1 && c.nTotalMB + 1 > GetFreeDiskSpace(folder)) {
        KZMessage(L"ＸＭＬ出力するための容量が足りません");
        return 0;
    }
    if (!XmlPasses(owner, c, vurud, true)) return 0;
    const int n = CountMedia(c, kind);
    // A count below 1 means that some file is larger than one medium, so no split can work.
    if (n < 1) {
        CapacityError(owner, L"分割サイズより大きなファイルが存在します。分割サイズを再度指定してください。");
        g_nDeliveryCopyPos = 0;
        return 0;
    }
    if (!XmlPasses(owner, c, vurud, false)) return 0;
    *photos = GetOutputXmlInt(L"OPTION", L"uiSerialNo", 0);
    // Every return of 0 lies before this line, so a caller must call EndProgress only after a
    // count of 1 or more. The maximum is at least 1 even for a delivery without photos.
    StartProgress(nullptr, *photos > 0 ? *photos : 1, 0);
    return n;
}

DELIVERY_OUTCOME IndexFolder(HWND owner, DELIVERY_CHOICES &c, const wchar_t *vurud)
{
    const int p = c.nPlanFlag;
    int photos = 0;
    const int n = BeginIndexOutput(owner, c, vurud, c.szFolder, 1, &photos);
    if (n < 1) return DELIVERY_STOPPED;
    const int first = KXmlIndexMediaKaisiNoSet();
    // m means two things after the folder loop: without the support tool it is the medium being
    // written, with it the number after that one. Starting at 1, a support-tool run that fills no
    // medium leaves the loop with m = 2 and puts its photos on DISK1.
    int m = first;
    const bool tool = IsSupportTool(p);
    bool failed = false;
    wchar_t medium[MAX_PATH];
    // Media folders and the other deliverables.
    for (;;) {
        // DoCreateDirectory takes the position within this output, counted from 0, not the medium
        // number.
        if (!DoCreateDirectory(1, c.szFolder, m - first, p, n)) {
            EndProgress();
            return DELIVERY_STOPPED;
        }
        if (!tool) break;
        // Without other deliverables one medium folder is enough, but m still moves on so that the
        // photo loop finds it at m - 1.
        if (GetOutputXmlInt(L"OPTION", L"othrsData", 1) != 1) {
            ++m;
            break;
        }
        MediumFolder(c.szFolder, m, medium);
        int r = CopyOthers(c, medium);
        if (r == KXOTHERCOPY_TOO_LARGE) {
            CapacityError(owner, L"分割サイズよりも大きなファイルが存在します。分割サイズを大きくして再度実行してください。");
            // Takes back every medium folder of this run, the one just created included. The copy
            // failures reported below leave the media as they are.
            DeleteWrittenMedia(c.szFolder, first, m);
            failed = true;
            break;
        }
        if (ReportCopyFailure(owner, r, true)) {
            failed = true;
            break;
        }
        ++m;
        // Only a full medium brings another round, which creates the next folder and continues
        // there. The photos later start on the last medium used here.
        if (r != KXOTHERCOPY_MEDIUM_FULL) break;
    }
    // Photo files.
    bool full = false;
    while (!failed && g_nDeliveryCopyPos < photos) {
        // The next folder is created only when photos remain for it, so a medium that fills with
        // the last photo leaves no empty one behind. The support tool counts m up after creating
        // the folder, the others did so when the medium filled up; both then write to the new
        // folder.
        if (full) {
            if (!DoCreateDirectory(1, c.szFolder, m - first, p, n)) {
                EndProgress();
                g_nDeliveryCopyPos = 0;
                return DELIVERY_STOPPED;
            }
            if (tool) ++m;
            full = false;
        }
        // An XML-only output ends here with its folders made and no photo copied, and still counts
        // as finished.
        if (c.bXmlOnly) break;
        const int photoMedium = tool ? m - 1 : m;
        wchar_t photoDir[MAX_PATH];
        MediumFolder(c.szFolder, photoMedium, medium);
        swprintf(photoDir, MAX_PATH, L"%ls\\PHOTO", medium);
        int r = KXFILECOPY_FINISHED;
        while (g_nDeliveryCopyPos < photos && r == KXFILECOPY_FINISHED) {
            r = KXmlFileCopy(g_nDeliveryCopyPos + Batch(photos), c.nMediaMB, medium, photoDir, c.nPhotoType,
                             &g_nDeliveryCopyPos);
            if (r == KXFILECOPY_NEXT_MEDIUM) {
                if (!tool) ++m;
                full = true;
            } else if (r == KXFILECOPY_TOO_LARGE) {
                CapacityError(owner, L"指定された分割サイズより大きなファイルが存在する為、出力できません。処理を中断します。");
                DeleteAllFilesUnderDir(medium);
                failed = true;
            } else if (ReportCopyFailure(owner, r, false)) {
                failed = true;
            }
            StepProgress(g_nDeliveryCopyPos - 1);
        }
        if (failed) break;
        // A pass that copied nothing and opened no medium cannot get further.
        if (r == KXFILECOPY_FINISHED && g_nDeliveryCopyPos < photos) break;
    }
    g_nDeliveryCopyPos = 0;
    // Also after a failed copy: the media already written say how many media were written.
    if (m > n) {
        // Brings m to one past the last medium for both numberings. If 2 media were counted but
        // the photos ended on DISK3, m becomes 4, and DISK1 to DISK3 each get the total 3.
        if (!tool) ++m;
        int first2 = KXmlIndexMediaKaisiNoSet();
        for (int s = first2; s <= m - 1; ++s) {
            MediumFolder(c.szFolder, s, medium);
            KXmlIndexMediaTotalNoSet(medium, m - first2, n, p);
        }
    }
    EndProgress();
    return failed ? DELIVERY_FAILED : DELIVERY_FINISHED;
}

DELIVERY_OUTCOME IndexRemovable(HWND owner, DELIVERY_CHOICES &c, const wchar_t *vurud)
{
    const int p = c.nPlanFlag;
    wchar_t root[8];
    swprintf(root, 8, L"%lc:\\", c.szFolder[0]);
    // The chosen folder is cut down to the drive root in the caller's choices too: "E:\DATA"
    // becomes "E:\".
    wcscpy(c.szFolder, root);
    int mediaMB = 0;
    for (;;) {
        // Repeats until the drive can be read. Giving up here leaves nothing written.
        if (!AskMedium(owner, 32701)) return DELIVERY_STOPPED;
        if (GetMediumFreeMB(root, &mediaMB)) break;
    }
    // The free space of the first medium becomes the media size for the whole output, and it is in
    // the hand-off file before the first XML pass.
    c.nMediaMB = mediaMB;
    wchar_t out[MAX_PATH], num[16];
    HandOffPath(kOutputXmlDat, out);
    swprintf(num, 16, L"%d", mediaMB);
    WritePrivateProfileStringW(L"XMLOUT", L"size", num, out);
    int photos = 0;
    const int n = BeginIndexOutput(owner, c, vurud, root, 2, &photos);
    if (n < 1) return DELIVERY_STOPPED;
    const int first = KXmlIndexMediaKaisiNoSet();
    int m = first;
    // Rounded up: 1500 MB on media of 700 MB gives (1500 + 699) / 700 = 3. An empty reading gives
    // 1 and avoids a division by zero.
    const int total = mediaMB > 0 ? int((c.nTotalMB + mediaMB - 1) / unsigned(mediaMB)) : 1;
    const bool tool = IsSupportTool(p);
    bool failed = false;
    // For giving up once the progress runs; the returns above come before it starts and need no
    // EndProgress.
    auto stop = [&] {
        EndProgress();
        g_nDeliveryCopyPos = 0;
        return DELIVERY_STOPPED;
    };
    for (;;) {
        // Medium 1 was already set for the question above, so only a higher number asks for a
        // change.
        if (m > 1 && !AskMedium(owner, 32702)) return stop();
        if (!CheckMediumSpace(owner, root, mediaMB)) return stop();
        if (!DoCreateDirectory(2, root, m - first, p, total)) return stop();
        if (!tool || GetOutputXmlInt(L"OPTION", L"othrsData", 1) != 1) {
            if (tool) ++m;
            break;
        }
        wchar_t medium[MAX_PATH];
        swprintf(medium, MAX_PATH, L"%lc:\\DISK%d", root[0], m);
        int r = CopyOthers(c, medium);
        if (r == KXOTHERCOPY_TOO_LARGE) {
            CapacityError(owner, L"分割サイズよりも大きなファイルが存在します。分割サイズを大きくして再度実行してください。");
            failed = true;
            break;
        }
        if (ReportCopyFailure(owner, r, true)) {
            failed = true;
            break;
        }
        ++m;
        if (r != KXOTHERCOPY_MEDIUM_FULL) break;
    }
    bool full = false, firstRound = true;
    while (!failed && g_nDeliveryCopyPos < photos) {
        if (!firstRound) {
            if (!AskMedium(owner, 32702)) return stop();
            if (!CheckMediumSpace(owner, root, mediaMB)) return stop();
        }
        firstRound = false;
        if (full) {
            if (!DoCreateDirectory(2, root, m - first, p, total)) return stop();
            if (tool) ++m;
            full = false;
        }
        if (GetOutputXmlInt(L"OPTION", L"xml", 0) == 1) break;
        wchar_t medium[MAX_PATH], photoDir[MAX_PATH];
        swprintf(medium, MAX_PATH, L"%ls\\", root);
        swprintf(photoDir, MAX_PATH, L"%lsPHOTO", root);
        int r = KXmlFileCopy(g_nDeliveryCopyPos + Batch(photos), mediaMB, medium, photoDir, c.nPhotoType,
                             &g_nDeliveryCopyPos);
        if (r == KXFILECOPY_NEXT_MEDIUM) {
            full = true;
            if (!tool) ++m;
        } else if (r == KXFILECOPY_TOO_LARGE) {
            // A photo no medium can take: asking for further media would never end.
            CapacityError(owner, L"指定された分割サイズより大きなファイルが存在する為、出力できません。処理を中断します。");
            failed = true;
        } else if (ReportCopyFailure(owner, r, false)) {
            failed = true;
        }
        StepProgress(g_nDeliveryCopyPos - 1);
    }
    g_nDeliveryCopyPos = 0;
    EndProgress();
    return failed ? DELIVERY_FAILED : DELIVERY_FINISHED;
}

} // namespace

bool GetMediumFreeMB(const wchar_t *root, int *pMB)
{
    DWORD spc = 0, bps = 0, freeClusters = 0, total = 0;
    if (!GetDiskFreeSpaceW(root, &spc, &bps, &freeClusters, &total)) return false;
    // The cast makes the whole product 64-bit. 1,048,576 free clusters of 8 sectors with 512 bytes
    // are 4096 MB, which 32 bits would wrap to 0.
    unsigned long long bytes = static_cast<unsigned long long>(freeClusters) * spc * bps;
    unsigned long long mb = bytes / 1048576ull;
    *pMB = mb > 0x7FFFFFFF ? 0x7FFFFFFF : int(mb);
    return true;
}

namespace {

// Windows compares file names without regard to case, so the keys are upper-cased before they go
// into or are looked up in the set. They hold the path as given: listing and removal must start
// from the same folder text.
std::wstring FolderKey(const wchar_t *path)
{
    std::wstring key = path;
    if (!key.empty()) CharUpperBuffW(&key[0], DWORD(key.size()));
    return key;
}

// Calls `f` with the full path of every sub-folder directly below `folder`.
template <class F> void ForEachSubFolder(const wchar_t *folder, F f)
{
    wchar_t pattern[MAX_PATH];
    swprintf(pattern, MAX_PATH, L"%ls\\*", folder);
    WIN32_FIND_DATAW fd;
    HANDLE h = FindFirstFileW(pattern, &fd);
    if (h == INVALID_HANDLE_VALUE) return;
    do {
        // "." and ".." must be left out, or the recursive callers would walk the same folder and
        // its parents without end.
        if (!(fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) || !wcscmp(fd.cFileName, L".") || !wcscmp(fd.cFileName, L".."))
            continue;
        wchar_t sub[MAX_PATH];
        swprintf(sub, MAX_PATH, L"%ls\\%ls", folder, fd.cFileName);
        f(sub);
    } while (FindNextFileW(h, &fd));
    FindClose(h);
}

void AddFoldersBelow(const wchar_t *folder, std::set<std::wstring> &into)
{
    ForEachSubFolder(folder, [&](const wchar_t *sub) {
        into.insert(FolderKey(sub));
        AddFoldersBelow(sub, into);
    });
}

} // namespace

std::set<std::wstring> ListFoldersBelow(const wchar_t *folder)
{
    std::set<std::wstring> folders;
    AddFoldersBelow(folder, folders);
    return folders;
}

void RemoveEmptyFolders(const wchar_t *folder, const std::set<std::wstring> &kept)
{
    ForEachSubFolder(folder, [&](const wchar_t *sub) {
        double mb = 0;
        int files = 0;
        // `kept` lists the earlier folders at every depth, so a folder missing from it cannot
        // contain one that is listed, and its tree can go as a whole. The others are searched
        // further down for empty folders of this output.
        GetFileSizeUnderDir(sub, &mb, &files);
        // A folder the user had there stays even when empty; only this output's own go.
        if (files == 0 && !kept.count(FolderKey(sub))) {
            DeleteAllFilesUnderDir(sub);
            RemoveDirectoryW(sub);
        } else {
            RemoveEmptyFolders(sub, kept);
        }
    });
}

DELIVERY_OUTCOME OutputIndexEdition(HWND owner, DELIVERY_CHOICES &c)
{
    wchar_t vurud[MAX_PATH];
    swprintf(vurud, MAX_PATH, L"%ls\\VURUD.XML", g.bks.szDataDir);
    // A position left from an earlier output would make the copy loops skip photos up to that
    // serial.
    g_nDeliveryCopyPos = 0;
    DELIVERY_OUTCOME r = c.nKind == 2 ? IndexRemovable(owner, c, vurud) : IndexFolder(owner, c, vurud);
    g_nDeliveryCopyPos = 0;
    return r;
}

DELIVERY_OUTCOME OutputBuildingRepair(HWND owner, DELIVERY_CHOICES &c)
{
    const int p = c.nPlanFlag;
    wchar_t vurud[MAX_PATH], name[260] = {};
    swprintf(vurud, MAX_PATH, L"%ls\\VURUD.XML", g.bks.szDataDir);
    KXZedirInfGet2(vurud, name);
    HCURSOR keep = nullptr;
    bool ok = true;
    if (c.nKind != 2) {
        if (c.nTotalMB + 1 > GetFreeDiskSpace(c.szFolder)) {
            KZMessage(L"ＸＭＬ出力するための容量が足りません");
            return DELIVERY_STOPPED;
        }
        // The count serves only as a check that every file fits; a folder output is then written
        // by one call as medium 1.
        if (KXMediaCount(c.nMediaMB, p, 1) < 1) {
            CapacityError(owner, L"分割サイズより大きなファイルが存在します。分割サイズを再度指定してください。");
            g_nDeliveryCopyPos = 0;
            return DELIVERY_STOPPED;
        }
        keep = SetCursor(LoadCursor(nullptr, IDC_WAIT));
        // Must be taken before the copy, since afterwards the user's own empty folders could not
        // be told from new ones.
        const std::set<std::wstring> before = ListFoldersBelow(c.szFolder);
        ok = KCreateDirectoryFileCopy(c.szFolder, 1, c.nPhotoType, name, p) != 0;
        // Plan flag 31 drops the empty folders without asking; otherwise they stay only on a Yes.
        // This also runs after a failed copy, before the error is shown.
        if (p == 31)
            RemoveEmptyFolders(c.szFolder, before);
        else if (MessageBoxW(owner, L"出力先のフォルダに一枚も写真が格納されない空のフォルダも作成しますか？", L"電子納品形式出力",
                             MB_YESNO | MB_ICONQUESTION) != IDYES)
            RemoveEmptyFolders(c.szFolder, before);
        SetCursor(keep);
        if (!ok) {
            MessageBoxW(owner, L"電子納品データの出力中にエラーが発生したため、一部のデータが出力されていません。", L"エラー",
                        MB_OK | MB_ICONERROR);
            FinishDeliveryReport(owner, c.szFolder, true, 0);
            return DELIVERY_FAILED;
        }
        // The completion is said once, with the error report offered when the check left one.
        FinishDeliveryReport(owner, c.szFolder, false, 1275);
        return DELIVERY_FINISHED;
    }
    wchar_t drive[4];
    // The copy below takes the drive without a backslash ("E:"), the free-space query takes the
    // root with one ("E:\").
    swprintf(drive, 4, L"%lc:", c.szFolder[0]);
    wchar_t root[8];
    swprintf(root, 8, L"%ls\\", drive);
    int mediaMB = 0;
    for (;;) {
        if (!AskMedium(owner, 32701)) return DELIVERY_STOPPED;
        if (GetMediumFreeMB(root, &mediaMB)) break;
    }
    int n = KXMediaCount(mediaMB, p, 2);
    if (n < 1) {
        CapacityError(owner, L"分割サイズより大きなファイルが存在します。分割サイズを再度指定してください。");
        g_nDeliveryCopyPos = 0;
        return DELIVERY_STOPPED;
    }
    keep = SetCursor(LoadCursor(nullptr, IDC_WAIT));
    // One call per medium, ending at the first failure. Giving up between two media returns
    // without a completion message and leaves the media already written; each way out first
    // restores the cursor.
    for (int k = 1; k <= n && ok; ++k) {
        if (k > 1 && !AskMedium(owner, 32702)) {
            SetCursor(keep);
            return DELIVERY_STOPPED;
        }
        if (!CheckMediumSpace(owner, root, mediaMB)) {
            SetCursor(keep);
            return DELIVERY_STOPPED;
        }
        ok = KCreateDirectoryFileCopy(drive, k, c.nPhotoType, name, p) != 0;
    }
    SetCursor(keep);
    if (!ok) {
        MessageBoxW(owner, L"電子納品データの出力中にエラーが発生したため、一部のデータが出力されていません。", L"エラー",
                    MB_OK | MB_ICONERROR);
        return DELIVERY_FAILED;
    }
    ShowInformation(owner, 1275);
    return DELIVERY_FINISHED;
}
