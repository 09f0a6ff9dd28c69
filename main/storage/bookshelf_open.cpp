#include "main/storage/bookshelf_open.h"

#include <algorithm>
#include <cwchar>
#include <iterator>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "main/storage/bookshelf_new_profile.h"
#include "main/storage/abm_wnd.h"
#include "main/storage/album_profile_ops.h"
#include "shared/album_profile/album_records.h"
#include "main/storage/bks_password.h"
#include "main/storage/bookshelf_album_folders.h"
#include "main/storage/bookshelf_datadir_ops.h"
#include "main/storage/bookshelf_folders.h"
#include "main/storage/bookshelf_fs.h"
#include "main/storage/bookshelf_profile.h"
#include "main/storage/box_profile.h"
#include "main/storage/box_profile_ranges.h"
#include "main/storage/box_storage.h"
#include "main/storage/netprof_file.h"
#include "main/storage/storage_hooks.h"
#include "main/startup/cloud_sync_guard.h"
#include "main/startup/globals.h"
#include "main/startup/message_boxes.h"
#include "main/startup/modal.h"
#include "main/startup/paths.h"
#include "main/startup/profile_writers.h"
#include "main/startup/progress.h"
#include "main/storage/album_animation_thread.h"
#include "platform/Corvell/corvell.h"
#include "shared/caldrix/records_util.h"
#include "shared/phase_clock.h"

namespace {

constexpr wchar_t kNoMemory[] = L"メモリーが足りません。";  // message 1602
constexpr wchar_t kConvertedNotice[] =
    L"最新の形式の本棚データに変換しました。\n旧バージョンのSeldarinでは読込めません。";
constexpr int kNewAlbumFrames = 6;
constexpr wchar_t kForeignDataDir[] =
    L"本棚データフォルダ(%ls)は、この本棚のデータフォルダではないため、本棚を開くことができません。\r\n"
    L"フォルダ内のファイルは変更していません。本棚の設定を確認してください。";
constexpr wchar_t kDamagedAlbumConverted[] =
    L"アルバム「%ls」のデータの一部が壊れていたため、読み込めないコマがありました。\r\n"
    L"読み込めたコマでアルバムを開きます。\r\n"
    L"元のアルバムデータは「%ls」として残してあります。";

int s_bFirstOpen = 1;
int s_nPhase, s_nPhases;

bool IsSyncGuarded() { return g.bks.nSyncType == 1 || g.bks.nSyncType == 2 || g.bks.nSyncType == 4; }
bool IsBoxWeb() { return g.bks.nSyncType == BKS_SYNC_BOXWEB && g.bks.nSyncFolder == 1; }

ABM_WND *Albums() { return static_cast<ABM_WND *>(g.lpAbm); }

std::wstring AlbumFolder(int i) { return bksfs::Join(g.bks.szDataDir, std::to_wstring(i)); }

// One box for each album whose older profile was converted with damaged records.
void TellDamagedConversions(HWND owner)
{
    for (const ABM_DAMAGED_CONVERSION &d : TakeDamagedConversions()) {
        std::wstring name = d.nAbm >= 0 && d.nAbm < g.nAbm ? Albums()[d.nAbm].szName : L"";
        if (name.empty()) name = AlbumFolder(d.nAbm);
        const std::wstring kept = d.kept.empty() ? bksfs::Join(AlbumFolder(d.nAbm), L"MMalbum.bad") : d.kept;
        std::vector<wchar_t> text(name.size() + kept.size() + std::size(kDamagedAlbumConverted));
        _snwprintf(text.data(), text.size() - 1, kDamagedAlbumConverted, name.c_str(), kept.c_str());
        text.back() = 0;
        ShowErrorMessage3(owner, text.data(), nullptr, 0);
    }
}

void EnsureAlbumProfile(const std::wstring &folder)
{
    if (bksfs::Exists(bksfs::Join(folder, L"MMalbum"))) return;
    CreateNewAlbumProfile(folder.c_str(), kNewAlbumFrames, L"", 0, 0, 0, g.bks.nPlanFlag != 4);
}

// Asks for the bookshelf password at the program's first opening; a cancelled question opens
// the next bookshelf instead. 0 when none is left.
int AskBksPassword(HWND owner)
{
    const int opened = g.bks.nActive;
    int j = 0;
    for (;;) {
        wchar_t pw[513] = {};
        if (!ReadBksPasswordValue(g.szBksProf, pw)) break;
        QUERY_PASSWORD_PARAM q = {g.bks.nActive, pw};
        INT_PTR r = DialogBoxParamW(g.hInst, L"QUERYPASSWORDDIALOG", owner, QueryPasswordDlgProc, LPARAM(&q));
        if (r == 1) UpgradeBksPassword(g.szBksProf, pw);
        SecureZeroMemory(pw, sizeof(pw));
        if (r == 1) break;
        if (j == opened) ++j;
        wchar_t mng[MAX_PATH];
        GetBksDataMngDir(j, mng);
        if (!bksfs::IsDir(mng)) return 0;
        SetProfileInt(BKSPROF_COMMON, L"activebks", j, g.szProfile);
        InitBookshelves();
        ++j;
    }
    s_bFirstOpen = 0;
    return 1;
}

// The folder the opening would renumber must be the bookshelf's own: a damaged DataDir that
// names a parent folder or a drive would have every folder there renamed and given an album
// profile. Refused with a message before anything is touched; the choice of bookshelf follows.
bool RefuseForeignDataFolder(HWND owner)
{
    if (g.bViewer) return false;
    wchar_t foreign[MAX_PATH] = {};
    // A folder still to be made holds nothing to rename.
    if (!GetRefusedBksDataDir(g.bks.nActive, foreign) && bksfs::IsDir(g.bks.szDataDir) &&
        !IsBksOwnDataFolder(g.bks.szDataDir, g.szDataMngDir))
        lstrcpynW(foreign, g.bks.szDataDir, MAX_PATH);
    if (!foreign[0]) return false;
    wchar_t text[MAX_PATH + 200];
    _snwprintf(text, std::size(text) - 1, kForeignDataDir, foreign);
    text[std::size(text) - 1] = 0;
    ShowErrorMessage3(owner, text, nullptr, 0);
    ReturnToBookshelfChoice(owner);
    return true;
}

// The old bookshelf-wide sideways-title switch, taken over once.
int TakeOldProfileKeys()
{
    SetProfileString(BKSPROF_COMMON, BKSPROF_ABMBKFONT, nullptr, g.szBksProf);
    SetProfileString(BKSPROF_COMMON, BKSPROF_ABMTXTFONT, nullptr, g.szBksProf);
    wchar_t v[32] = {};
    int y;
    GetPrivateProfileStringW(BKSPROF_COMMON, BKSPROF_YOKOTITLE, L"", v, 32, g.szProfile);
    if (v[0]) {
        y = _wtoi(v);
        SetProfileString(BKSPROF_COMMON, BKSPROF_YOKOTITLE, nullptr, g.szProfile);
    } else {
        y = GetPrivateProfileIntW(BKSPROF_COMMON, BKSPROF_YOKOTITLE, 0, g.szBksProf);
    }
    SetProfileString(BKSPROF_COMMON, BKSPROF_YOKOTITLE, nullptr, g.szBksProf);
    return y;
}

bool MakeFolder(const wchar_t *path) { return bksfs::IsDir(path) || CreateDir(path); }

void AdjustBoxRanges(const std::vector<ABM_FOLDER_ENTRY> &list)
{
    wchar_t path[MAX_PATH] = {};
    int boxes = 0;
    if (!GetBoxProfPath(path, MAX_PATH) || !ReadBoxCount(path, &boxes) || boxes <= 0) return;
    int first = 0, count = 0;
    GetBoxAbmRange(path, boxes, &first, &count);  // BOX numbers count from 1
    for (int j : MissingAlbumNumbers(list, first + count - 1)) UpdateBoxProfForRemove(j);
}

void FailWithoutMemory(HWND owner, int bShowProgress, HCURSOR cursor)
{
    if (bShowProgress) EndProgress();
    SetCursor(cursor);
    ShowErrorMessage3(owner, kNoMemory, nullptr, 0);
}

// The albums of an opening coming in: the window told before the first and after the last
// (whichever way the loop is left), and the BOX profile, which nothing writes meanwhile, read
// once for all their lookups.
class AlbumsComing {
public:
    AlbumsComing() : m_box(BoxPath(m_path)) { ShelfAlbumsComing(); }
    ~AlbumsComing() { ShelfAlbumsIn(); }
    AlbumsComing(const AlbumsComing &) = delete;
    AlbumsComing &operator=(const AlbumsComing &) = delete;

private:
    static const wchar_t *BoxPath(wchar_t *out) { return GetBoxProfPath(out, MAX_PATH) ? out : nullptr; }
    wchar_t m_path[MAX_PATH] = L"";
    BoxProfileHold m_box;
};

// The progress bar is stepped at most once in this time: a screen shows no more steps than
// its frames, and each step costs a paint of the progress window.
constexpr ULONGLONG kProgressStepMs = 16;

bool ReturnIfBoxFails(int result)
{
    if (result >= 0) return false;
    ReturnToBookshelfChoice(g.hwndMain);
    return true;
}

} // namespace

void SetOpenBksProgressPhase(int k, int m)
{
    s_nPhase = k;
    s_nPhases = m;
}

int OpenBookshelf(HWND owner, int bShowProgress)
{
    g_bProfileConverted = 0;
    TakeDamagedConversions();  // none of another opening's albums
    PhaseClock checks("bookshelf open: password, data folder and old settings");
    const int opened = g.bks.nActive;
    if (s_bFirstOpen && g.hwndMain && IsWindow(g.hwndMain) && !g.bViewer && !AskBksPassword(owner)) return 0;
    if (g.bks.nActive != opened) {
        if (!ReloadShelfDesign()) return 0;
        if (g.hwndMain) InvalidateRect(g.hwndMain, nullptr, TRUE);
    }
    if (RefuseForeignDataFolder(owner)) return 0;
    const int yoko = TakeOldProfileKeys();

    if (!g.bViewer && (!MakeFolder(g.szTempDir) || !MakeFolder(g.szDataMngDir) || !MakeFolder(g.bks.szDataDir))) {
        ShowErrorMessage(owner, 1609);
        return 0;
    }
    checks.Stop();
    PhaseClock progressStart("bookshelf open: progress window made");
    if (bShowProgress) StartProgress(nullptr, 100, 0);
    progressStart.Stop();
    HCURSOR cursor = SetCursor(LoadCursorW(nullptr, IDC_WAIT));

    PhaseClock folders("bookshelf open: data folder tidied, album folders listed and numbered");
    CleanBksDataFolderFiles(g.bks.szDataDir, g.szDataMngDir, g.bPlanMenus);
    std::vector<ABM_FOLDER_ENTRY> list;
    try {
        list = CollectAlbumFolders(g.bks.szDataDir, g.bDataWritable);
    } catch (const std::bad_alloc &) {
        FailWithoutMemory(owner, bShowProgress, cursor);
        return 0;
    }
    for (const ABM_FOLDER_ENTRY &e : list) EnsureAlbumProfile(bksfs::Join(g.bks.szDataDir, e.oldName));
    if (!RenumberAlbumFolders(g.bks.szDataDir, list)) {
        // Records follow the folders' numbers: a gap left open would hide the albums after it.
        if (bShowProgress) EndProgress();
        SetCursor(cursor);
        ShowErrorMessage(owner, 1609);
        return 0;
    }
    const int n = int(list.size());
    // Folders that kept their numbers were given their profiles just above.
    bool renumbered = false;
    for (int i = 0; i < n; ++i) renumbered = renumbered || !bksfs::SameText(list[size_t(i)].oldName, std::to_wstring(i));
    if (renumbered)
        for (int i = 0; i < n; ++i) EnsureAlbumProfile(AlbumFolder(i));
    AdjustBoxRanges(list);
    list.clear();
    folders.Stop();

    PhaseClock fonts("bookshelf open: default fonts and the album animation paused");
    LOGFONTW defTitle = {}, defText = {};
    GetDefAbmBkTitleFont(&defTitle);
    GetDefAbmTxtFont(&defText);
    // The album array is built anew: the album animation, which reads it, waits meanwhile.
    g.nAbm = 0;
    bool drawing = true;
    std::vector<uint8_t> hdrBytes(ABM_HDR_G9_SIZE);
    std::optional<AbmAnimationPause> paused;
    paused.emplace();
    int lastStep = -1;
    ULONGLONG lastStepTick = GetTickCount64();
    std::optional<AlbumsComing> coming;
    coming.emplace();
    fonts.Stop();
    for (int i = 0; i < n; ++i) {
        PhaseClock grow("bookshelf open: album array grown");
        // The room for every album is taken at the first: the array grows by one album each
        // time without being moved (it was copied whole at each album).
        void *grown = ReAllocPtr2(g.lpAbm, size_t(i + 1) * sizeof(ABM_WND), size_t(n) * sizeof(ABM_WND));
        if (!grown) {
            FailWithoutMemory(owner, bShowProgress, cursor);
            return 0;
        }
        g.lpAbm = grown;
        ABM_WND *abm = &Albums()[i];
        *abm = ABM_WND{};
        grow.Stop();
        // A profile that cannot be read was moved aside by the reader; a new one takes its place.
        // One that failed for a passing reason is still there, kept as it is: the album stays
        // empty at this opening.
        ALBUMPROFILEHDRG9 hdr = {};
        PhaseClock read("bookshelf open: album headers read");
        if (!ReadAbmProfileHdr(hdrBytes.data(), i)) {
            const bool keptInPlace = bksfs::Exists(bksfs::Join(AlbumFolder(i), L"MMalbum"));
            if (!keptInPlace) EnsureAlbumProfile(AlbumFolder(i));
            if (keptInPlace || !ReadAbmProfileHdr(hdrBytes.data(), i)) std::fill(hdrBytes.begin(), hdrBytes.end(), 0);
        }
        if (hdrBytes[0]) AbmHdrG9FromBytes(hdr, hdrBytes.data());
        read.Stop();
        PhaseClock take("bookshelf open: album headers taken");
        int rebuild = 0;
        TakeAbmHdrAtOpen(abm, &hdr, g.nDpi, g.set.JpegTnQuality, &defTitle, &defText, &rebuild);
        if (rebuild) RebuildAlbumThumbs(abm, -1);
        abm->bSpineRedraw = 1;
        g.nAbm = i + 1;
        if (yoko) abm->YokoTitle = 1;
        take.Stop();
        PhaseClock draw("bookshelf open: spines drawn as they come in");
        if (drawing) {
            if (IsAlbumSpineInSight(i))
                DrawShelfAlbums(i);
            else
                drawing = false;
        }
        draw.Stop();
        PhaseClock scroll("bookshelf open: scroll range");
        ShelfScrollMax();
        scroll.Stop();
        PhaseClock step("bookshelf open: progress steps");
        if (bShowProgress) {
            // The bar moves by whole hundredths: an album that leaves it where it stands does
            // not step it (with more albums than a hundred, most do not), nor one that comes in
            // within a screen frame of the last step; the bar stands at 100 after the loop.
            const int pos = s_nPhase && s_nPhases ? s_nPhase * 100 / s_nPhases + i * 100 / s_nPhases / n : i * 100 / n;
            const ULONGLONG now = GetTickCount64();
            if (pos != lastStep && now - lastStepTick >= kProgressStepMs) {
                StepProgress(pos);
                lastStep = pos;
                lastStepTick = now;
            }
        }
    }
    coming.reset();
    paused.reset();
    PhaseClock after("bookshelf open: scrapbook, progress end and shared-folder checks");
    s_nPhase = s_nPhases = 0;
    CreateScrapbookAlbum(nullptr);
    ShelfScrollMax();
    if (bShowProgress) {
        StepProgress(100);
        EndProgress();
    }
    TellDamagedConversions(owner);
    // The thumbnail form the settings took over once from the program profile goes to every
    // album of the first bookshelf opened after it (protected books keep none).
    if (g.set.JpegThumb != -1) {
        for (int i = 0; i < g.nAbm; ++i) Albums()[i].ThumbType = Albums()[i].nAbmKind ? 2 : g.set.JpegThumb;
        g.set.JpegThumb = -1;
    }

    if (IsBoxWeb() && ReturnIfBoxFails(BoxLockAndDownloadNetProf(g.szInstallDir, g.bks.szDataDir))) return 0;
    if (IsSyncGuarded() && !CheckCloudSyncRunning()) {
        ReturnToBookshelfChoice(owner);
        return 0;
    }
    if (g_bProfileConverted) {
        // Shown when more than one other computer works on the same data folder.
        wchar_t netProf[MAX_PATH];
        swprintf(netProf, MAX_PATH, L"%ls\\NetProf.dat", g.bks.szDataDir);
        if (CountOtherNetProfUsers(netProf) > 1) {
            KZMessage(kConvertedNotice);
            if (IsSyncGuarded() && !CheckCloudSyncRunning()) {
                ReturnToBookshelfChoice(owner);
                return 0;
            }
        }
    }
    SetSharedBksLock(0);
    if (IsBoxWeb() && ReturnIfBoxFails(BoxUploadNetProfAndUnlock(g.szInstallDir, g.bks.szDataDir))) return 0;
    if (g.hwndMain && IsWindow(g.hwndMain) && g.nAbm == 0) RemakeShelfButtons();
    SetCursor(cursor);
    return 1;
}
