// The bookshelf file ".BKS": a 1,024-byte head with the bookshelf's password, one serialised
// unit per file of the bookshelf, and a checksum. A file is read through and checked whole
// before the new bookshelf's folder is touched, and a restore that fails removes what it
// wrote, so a refused or failed import leaves no half bookshelf behind.
#include "main/storage/bks_file.h"
#include "main/storage/abm_wnd.h"

#include <algorithm>
#include <cstring>
#include <commdlg.h>
#include <string>
#include <vector>

#include "main/startup/file_dialogs.h"
#include "main/startup/folder_serialize.h"
#include "main/startup/globals.h"
#include "main/startup/message_boxes.h"
#include "main/startup/paths.h"
#include "main/startup/profile_writers.h"
#include "main/startup/progress.h"
#include "main/storage/bks_commands.h"
#include "main/storage/bks_password.h"
#include "main/storage/bookshelf_file_helpers.h"
#include "main/storage/bookshelf_folders.h"
#include "main/storage/bookshelf_profile.h"
#include "main/storage/bookshelf_select_dialogs.h"
#include "main/storage/bookshelf_view.h"
#include "main/storage/removable_copy.h"
#include "main/storage/storage_hooks.h"
#include "platform/Corvell/corvell.h"
#include "platform/Corvell/serialized_units.h"
#include "shared/caldrix/records_util.h"
#include "shared/caldrix/zedir.h"
#include "shared/confined_path/confined_path.h"
#include "shared/le_bytes.h"

namespace {

constexpr char kMagicG9[] = "Tolvar_BookshelfFileHeadG9";
constexpr wchar_t kWriteFailed[] = L"ファイルの書き込みに失敗しました。\r\nディスク容量が足りない可能性があります。";
constexpr wchar_t kTooLarge[] = L"本棚のバックアップの最大サイズは４GBです。\r\n本棚を分割してから保存を行ってください。";
constexpr wchar_t kConfirm[] =
    L"本棚のバックアップを作成します。\r\nこの操作を完了するには、約 %d MBの空きが保存先のディスクに必要です。";
constexpr wchar_t kNoSpace[] = L"現在の %lc ドライブの空きディスクスペースは %lu MB です。\r\n"
                               L"この操作を完了するには、約 %lu MB の空きディスクスペースが必要です。";
constexpr wchar_t kWritten[] = L"本棚のバックアップを作成しました。";
constexpr wchar_t kBadAfterWrite[] = L"本棚のバックアップに失敗しました。";
constexpr wchar_t kBroken[] = L"この本棚のバックアップは壊れています。";
constexpr wchar_t kNotBackup[] = L"このファイルはバックアップファイルではありません。";
constexpr wchar_t kLoadFailed[] = L"本棚のバックアップの読み込みに失敗しました。";
constexpr wchar_t kNoMemory[] = L"メモリーが足りません。";
constexpr wchar_t kSaveTitle[] = L"本棚のバックアップを作成";
constexpr wchar_t kOpenTitle[] = L"本棚のバックアップを読み込み";
// The file dialogs' filters and titles, strings of the program's resources.
constexpr UINT kSaveFilterId = 2501, kSaveTitleId = 1108, kOpenFilterId = 32751, kOpenTitleId = 1109;
constexpr wchar_t kDataText[] = L"新しい本棚を作って、本棚のバックアップを読み込みます。";
constexpr DWORD kBlock = 10485760;

bool IsDir(const std::wstring &p) { return CheckFileExistence(p.c_str()) == 2; }
bool IsFile(const std::wstring &p) { return CheckFileExistence(p.c_str()) == 1; }

struct File {
    HANDLE h = INVALID_HANDLE_VALUE;
    ~File()
    {
        if (h != INVALID_HANDLE_VALUE) CloseHandle(h);
    }
    bool Seek(uint64_t at)
    {
        LARGE_INTEGER li;
        li.QuadPart = LONGLONG(at);
        return SetFilePointerEx(h, li, nullptr, FILE_BEGIN) != 0;
    }
    bool Read(void *buf, DWORD len)
    {
        DWORD got = 0;
        return !len || (ReadFile(h, buf, len, &got, nullptr) && got == len);
    }
    bool Write(const void *buf, DWORD len, DWORD *sum)
    {
        DWORD done = 0;
        if (len && (!WriteFile(h, buf, len, &done, nullptr) || done != len)) return false;
        if (sum) *sum += CalcCheckSum(buf, len);
        return true;
    }
};

// The head's password field: the bytes complemented up to their terminator, ANSI.
void PutHeadPassword(uint8_t *head, const wchar_t *value)
{
    char a[129] = {};
    if (value && value[0] && WideCharToMultiByte(CP_ACP, 0, value, -1, a, 129, nullptr, nullptr) <= 0) a[0] = 0;
    a[128] = 0;
    for (int i = 0; a[i]; ++i) head[32 + i] = uint8_t(~uint8_t(a[i]));
}

std::wstring HeadPassword(const uint8_t *head)
{
    char a[130] = {};
    for (int i = 0; i < 129 && head[32 + i]; ++i) a[i] = char(~head[32 + i]);
    wchar_t w[259] = L"";
    if (a[0] && MultiByteToWideChar(CP_ACP, 0, a, -1, w, 258) <= 0) w[0] = 0;
    return w;
}

// Every file of the bookshelf: the album data folder, then the bookshelf folder when that is
// another folder.
std::vector<std::wstring> ListBksFiles(double *pMB)
{
    std::vector<std::wstring> out;
    *pMB = 0;
    std::vector<std::wstring> dirs = {g.bks.szDataDir};
    if (_wcsicmp(g.bks.szDataDir, g.szDataMngDir) != 0 && g.szDataMngDir[0]) dirs.push_back(g.szDataMngDir);
    for (const std::wstring &d : dirs) {
        double mb = 0;
        int files = 0;
        GetFileSizeUnderDir(d.c_str(), &mb, &files);
        *pMB += mb;
        int n = 0;
        auto *list = static_cast<wchar_t(*)[MAX_PATH]>(CollectFilePathUnderDir(d.c_str(), 0, 1, &n));
        for (int i = 0; i < n; ++i) out.push_back(list[i]);
        if (list) FreePtr(&list);
    }
    return out;
}

std::wstring RelativeName(const std::wstring &full)
{
    size_t m = wcslen(g.szDataMngDir);
    if (m && full.size() > m && _wcsnicmp(full.c_str(), g.szDataMngDir, m) == 0 && full[m] == L'\\')
        return full.substr(m + 1);
    size_t d = wcslen(g.bks.szDataDir);
    if (full.size() > d && _wcsnicmp(full.c_str(), g.bks.szDataDir, d) == 0) return full.substr(d + 1);
    return GetFileName(full.c_str());
}

void TodayText(wchar_t *out)
{
    SYSTEMTIME st;
    GetLocalTime(&st);
    swprintf(out, 16, L"%04d/%02d/%02d", st.wYear, st.wMonth, st.wDay);
}

// The data of older versions a bookshelf file may bring. The old construction database gives
// the construction information file, when the file brought none (a current one is never taken
// over by an older record), and, in the backup layout, the hierarchy exchange file; that one
// fills a hierarchy database made from the program's template, which takes the place of one the
// file brought only once it is filled. True when the bookshelf is to convert its photo
// information at its next opening.
bool TakeOlderConstructionData(const std::wstring &dir, int nType, bool bBbk)
{
    const std::wstring oldDb = dir + L"\\VURUD.MDB", zedir = dir + L"\\VURUD.XML", master = dir + L"\\VURUD-MASTER.XML";
    if (IsFile(oldDb) && !IsFile(zedir) && KMZedirRecCpy(oldDb.c_str(), zedir.c_str(), 0) && nType == BKSFILE_TYPE9)
        KMKaisouRecCpy(oldDb.c_str(), master.c_str(), 0);
    if (!IsFile(master)) return false;
    FillHierarchyDbFromExchange(dir.c_str(), g.szInstallDir, false);
    return !bBbk;
}

} // namespace

int VerifyTrailingChecksum(HWND owner, const wchar_t *path, int pass, int passes, const wchar_t *badText,
                           const wchar_t *unopenedText)
{
    HCURSOR old = SetCursor(LoadCursorW(nullptr, IDC_WAIT));
    auto fail = [&](const wchar_t *text) {
        SetCursor(old);
        ShowErrorMessage3(owner ? owner : GetFocus(), text, nullptr, 0);
        return 0;
    };
    std::vector<uint8_t> buf;
    try {
        buf.resize(kBlock);
    } catch (...) {
        return fail(kNoMemory);
    }
    File f;
    f.h = CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (f.h == INVALID_HANDLE_VALUE) {
        if (unopenedText) return fail(unopenedText);
        SetCursor(old);
        ShowFileCreateError(owner, path);
        return 0;
    }
    LARGE_INTEGER size = {};
    if (!GetFileSizeEx(f.h, &size) || size.QuadPart < 4) return fail(badText);
    const uint64_t body = uint64_t(size.QuadPart) - 4;
    const int maxMB = int(body / 1048576) + 1;
    // The check fills the pass-th of passes stretches of a bar of the summed length; it brings
    // its own bar when none is up (the writer's has ended with the writing).
    const bool bOwnBar = passes > 0 && !IsProgressShown() && StartProgress(L"", maxMB, 0);
    const bool bProgress = passes > 0 && IsProgressShown();
    const int base = pass >= 2 && passes > 0 ? maxMB * (pass - 1) / passes : 0;
    struct BarEnd {
        bool own;
        ~BarEnd()
        {
            if (own) EndProgress();
        }
    } barEnd{bOwnBar};
    if (bProgress) StepProgress(base);
    DWORD sum = 0;
    for (uint64_t at = 0; at < body;) {
        DWORD n = DWORD(std::min<uint64_t>(kBlock, body - at));
        if (!f.Read(buf.data(), n)) return fail(badText);
        sum += CalcCheckSum(buf.data(), n);
        at += n;
        if (bProgress) StepProgress(base + int(at / 1048576) / (passes ? passes : 1));
    }
    uint8_t tail[4];
    if (!f.Read(tail, 4) || le::U32(tail) != sum) return fail(badText);
    SetCursor(old);
    return 1;
}

int VerifyBksFileChecksum(HWND owner, const wchar_t *path, int purpose, int pass, int passes)
{
    return VerifyTrailingChecksum(owner, path, pass, passes, purpose == 1 ? kBadAfterWrite : kBroken, nullptr);
}

int ScanBksFile(const wchar_t *path, BKS_FILE_SCAN *scan, int bProgress)
{
    scan->nType = GetBksFileType(path);
    scan->units.clear();
    scan->password.clear();
    if (scan->nType == BKSFILE_NONE) return BKS_SCAN_NOT_BKS;
    File f;
    f.h = CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    LARGE_INTEGER size = {};
    if (f.h == INVALID_HANDLE_VALUE || !GetFileSizeEx(f.h, &size)) return BKS_SCAN_NOT_BKS;
    const uint64_t total = uint64_t(size.QuadPart);
    uint64_t pos = scan->nType == BKSFILE_TYPE1 ? 26 : scan->nType == BKSFILE_TYPE9 ? 23 : BKS_FILE_HEAD_SIZE;
    if (total < pos + 4) return BKS_SCAN_DAMAGED;
    if (pos == BKS_FILE_HEAD_SIZE) {
        uint8_t head[BKS_FILE_HEAD_SIZE];
        if (!f.Seek(0) || !f.Read(head, sizeof head)) return BKS_SCAN_DAMAGED;
        scan->password = HeadPassword(head);
    }
    // The checksum first: nothing of a damaged file is trusted.
    const uint64_t end = total - 4;
    std::vector<uint8_t> buf(size_t(std::min<uint64_t>(1 << 20, end ? end : 1)));
    DWORD sum = 0;
    if (!f.Seek(0)) return BKS_SCAN_DAMAGED;
    const int maxMB = int(end / 1048576) + 1;
    for (uint64_t at = 0; at < end;) {
        DWORD n = DWORD(std::min<uint64_t>(buf.size(), end - at));
        if (!f.Read(buf.data(), n)) return BKS_SCAN_DAMAGED;
        sum += CalcCheckSum(buf.data(), n);
        at += n;
        // The second of the import's four stretches.
        if (bProgress) StepProgress(maxMB / 4 + int(at / 1048576) / 4);
    }
    uint8_t tail[4];
    if (!f.Read(tail, 4) || le::U32(tail) != sum) return BKS_SCAN_DAMAGED;
    while (pos < end) {
        SERIALIZEDFILEUNITHDR hdr;
        uint8_t bytes[kSerializedUnitHdrSize];
        if (end - pos < sizeof bytes || !f.Seek(pos) || !f.Read(bytes, sizeof bytes)) return BKS_SCAN_DAMAGED;
        // Units of the older 384-byte form are not read: their layout is not known here.
        if (SerializedFileUnitHdrFromBytes(bytes, &hdr) != SU_HDR_OK) return BKS_SCAN_DAMAGED;
        if (!IsSafeUnitPath(hdr.szPath) || !IsConfinedName(hdr.szPath)) return BKS_SCAN_BAD_NAME;
        if (hdr.dwSize > end - pos - sizeof hdr) return BKS_SCAN_DAMAGED;
        scan->units.push_back({pos, hdr.szPath, hdr.dwSize});
        pos += sizeof hdr + hdr.dwSize;
    }
    return BKS_SCAN_OK;
}

int WriteBksFile(HWND owner, const wchar_t *pathIn, int bAsk)
{
    if (g.nAbm <= 0) return 0;
    std::vector<uint8_t> head(BKS_FILE_HEAD_SIZE, 0);
    {
        // The stored value travels: a hash text, or the password of an older value.
        wchar_t pw[BKS_PASSWORD_BUFFER] = L"";
        if (GetBksPassword(g.bks.nActive, pw)) PutHeadPassword(head.data(), pw);
        SecureZeroMemory(pw, sizeof pw);
    }
    for (int i = 0; i < g.nAbm; ++i) {
        ABM_WND *a = &static_cast<ABM_WND *>(g.lpAbm)[i];
        if (a->hWnd) {
            DestroyWindow(a->hWnd);
            a->hWnd = nullptr;
        }
    }
    wchar_t path[MAX_PATH] = L"";
    if (pathIn && pathIn[0]) {
        lstrcpynW(path, pathIn, MAX_PATH);
    } else {
        swprintf(path, MAX_PATH, L"%ls.BKS", g.bks.szName[0] ? g.bks.szName : L"BOOKSHELF");
    }
    if (bAsk && !SelectSaveFile(owner, path, nullptr, kSaveFilterId, nullptr, kSaveTitleId)) return 0;
    double folderMB = 0;
    std::vector<std::wstring> files = ListBksFiles(&folderMB);
    const int sizeMB = int(folderMB + files.size() / 1024.0) + 1;
    if (sizeMB > 4000) {
        ShowErrorMessage3(owner, kTooLarge, nullptr, 0);
        return 0;
    }
    if (bAsk) {
        wchar_t text[256];
        swprintf(text, 256, kConfirm, sizeMB < 1 ? 1 : sizeMB);
        if (!ConfirmOperation3(owner, text, nullptr, 0)) return 0;
    }
    memcpy(head.data(), kMagicG9, sizeof kMagicG9 - 1);
    const double freeMB = GetFreeDiskSpace(path);
    if (freeMB < folderMB + 1.0) {
        wchar_t text[512];
        swprintf(text, 512, kNoSpace, path[0], (unsigned long)(freeMB + 0.5), (unsigned long)(sizeMB < 1 ? 1 : sizeMB));
        ShowErrorMessage3(owner, text, nullptr, 0);
        return 0;
    }
    PostMessageW(HWND_BROADCAST, RegisterWindowMessageW(L"TavrelonZedirEndApp"), 0, 0);
    Sleep(100);
    HCURSOR old = SetCursor(LoadCursorW(nullptr, IDC_WAIT));
    // Written beside the chosen file under a name of its own and put in its place only once
    // whole and checked, so a failed backup leaves an earlier file of that name as it was.
    wchar_t work[MAX_PATH] = L"";
    File out;
    if (MakeWorkFileBeside(path, L"bks", work))
        out.h = CreateFileW(work, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (out.h == INVALID_HANDLE_VALUE) {
        if (work[0]) DeleteFileW(work);
        SetCursor(old);
        ShowFileCreateError(owner, path);
        return 0;
    }
    DWORD sum = 0;
    bool ok = out.Write(head.data(), BKS_FILE_HEAD_SIZE, &sum);
    StartProgress(kSaveTitle, int(folderMB * 1024), 0);
    uint64_t written = 0;
    for (size_t i = 0; ok && i < files.size(); ++i) {
        SERIALIZEDFILEUNITHDR hdr;
        InitSerializedFileUnitHdr(&hdr);
        GetFileFileTime(files[i].c_str(), &hdr.ftTime1, &hdr.ftTime2);
        lstrcpynW(hdr.szPath, RelativeName(files[i]).c_str(), 260);
        DWORD len = 0;
        void *data = LoadFile(files[i].c_str(), &len);
        if (!data) {
            ok = false;
            break;
        }
        hdr.dwSize = len;
        uint8_t bytes[kSerializedUnitHdrSize];
        SerializedFileUnitHdrToBytes(&hdr, bytes);
        ok = out.Write(bytes, sizeof bytes, &sum) && out.Write(data, len, &sum);
        FreePtr(&data);
        written += sizeof hdr + len;
        StepProgress(int(written / 2048));
    }
    uint8_t tail[4] = {uint8_t(sum), uint8_t(sum >> 8), uint8_t(sum >> 16), uint8_t(sum >> 24)};
    ok = ok && out.Write(tail, 4, nullptr) && FlushFileBuffers(out.h);
    EndProgress();
    CloseHandle(out.h);
    out.h = INVALID_HANDLE_VALUE;
    SetCursor(old);
    if (!ok) {
        DeleteFileW(work);
        ShowErrorMessage3(GetFocus(), kWriteFailed, nullptr, 0);
        return 0;
    }
    if (!VerifyBksFileChecksum(owner, work, 1, 2, 2)) {
        DeleteFileW(work);
        return 0;
    }
    if (!MoveFileExW(work, path, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        DeleteFileW(work);
        ShowErrorMessage3(GetFocus(), kWriteFailed, nullptr, 0);
        return 0;
    }
    // The date of the last backup is the one of a backup that is in place.
    wchar_t today[16], xml[MAX_PATH];
    TodayText(today);
    swprintf(xml, MAX_PATH, L"%ls\\VURUD.XML", g.bks.szDataDir);
    if (IsFile(xml)) KXZedirInfSetDate(xml, today, L"工事日付");
    if (bAsk) ShowInformation3(g.hwndMain ? g.hwndMain : owner, kWritten, nullptr, 0);
    return 1;
}

int ReadBksFile(HWND owner, const wchar_t *pathIn, const wchar_t *folder, int bAsk, int bOpen)
{
    wchar_t path[MAX_PATH] = L"";
    bool bBbk = false;
    if (pathIn && pathIn[0]) {
        lstrcpynW(path, pathIn, MAX_PATH);
    } else {
        if (!SelectOpenFile(owner, path, nullptr, kOpenFilterId, kOpenTitleId)) return 0;
        bBbk = _wcsicmp(GetFileExtension(path), L"BBK") == 0;
    }
    if (GetBksFileType(path) == BKSFILE_NONE) {
        ShowErrorMessage3(owner, kNotBackup, nullptr, 0);
        return 0;
    }
    // A file on a removable magneto-optical disk is read from a copy, which goes at the end.
    std::wstring diskCopy;
    if (!CopyFromRemovableDisk(owner, path, 4, &diskCopy)) return 0;
    RemovableCopyGoes copyGoes{diskCopy};
    if (!diskCopy.empty()) lstrcpynW(path, diskCopy.c_str(), MAX_PATH);
    BKS_FILE_SCAN scan;
    // One bar of the file's length in MB for the check and the restore, its second and third
    // quarters (the removable-disk copy had the first, the opening has the last).
    const double fileMB = GetFileSizeMB(path);
    const int barMB = int(fileMB) + 1;
    struct Bar {
        bool up = false;
        void End()
        {
            if (up) EndProgress();
            up = false;
        }
        ~Bar() { End(); }
    } bar;
    bar.up = StartProgress(kOpenTitle, barMB, 0) != 0;
    if (int e = ScanBksFile(path, &scan, bar.up)) {
        bar.End();
        ShowErrorMessage3(owner, e == BKS_SCAN_BAD_NAME ? kLoadFailed : kBroken, nullptr, 0);
        return 0;
    }
    bar.End();
    if (!scan.password.empty()) {
        QUERY_PASSWORD_PARAM q = {-1, scan.password.c_str()};
        if (DialogBoxParamW(g.hInst, L"QUERYPASSWORDDIALOG", owner, QueryPasswordDlgProc, LPARAM(&q)) != 1) return 0;
    }
    // The new bookshelf's folders; whatever this import makes is removed again on failure.
    const int n = g.bks.nNum;
    wchar_t mng[MAX_PATH], proposed[MAX_PATH];
    GetBksDataMngDir(n, mng);
    const bool bMngExisted = IsDir(mng);
    GetBksDataDir(n, proposed);
    std::wstring chosen = folder && folder[0] ? folder : proposed;
    std::vector<std::wstring> madeDirs;
    if (!bMngExisted) madeDirs.push_back(mng);
    auto undoDirs = [&] {
        for (auto it = madeDirs.rbegin(); it != madeDirs.rend(); ++it) DeleteAllFilesUnderDir(it->c_str());
    };
    if (bAsk) {
        BKS_DATA_DLG_PARAM p = {};
        lstrcpynW(p.szCaption, kOpenTitle, 128);
        lstrcpynW(p.szFolder, proposed, 260);
        lstrcpynW(p.szMessage, kDataText, 512);
        p.dSizeMB = GetFileSizeMB(path) + 1.0;
        if (ShowBksDataDialog(owner, &p) != 1) {
            undoDirs();
            return 0;
        }
        chosen = p.szResult;
    }
    if (!IsDir(chosen)) {
        if (!CreateDirectoryW(chosen.c_str(), nullptr)) {
            undoDirs();
            ShowErrorMessage3(owner, kWriteFailed, nullptr, 0);
            return 0;
        }
        madeDirs.push_back(chosen);
    }
    std::vector<std::wstring> written;
    bool ok = true;
    if (scan.nType == BKSFILE_TYPE9 && !IsDir(chosen + L"\\PIC")) {
        // Only what this import made goes again: a folder the user chose keeps its files.
        if (!CreateDirectoryW((chosen + L"\\PIC").c_str(), nullptr)) {
            undoDirs();
            ShowErrorMessage3(owner, kWriteFailed, nullptr, 0);
            return 0;
        }
        madeDirs.push_back(chosen + L"\\PIC");
    }
    File src;
    src.h = CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (src.h == INVALID_HANDLE_VALUE) {
        undoDirs();
        ShowFileCreateError(owner, path);
        return 0;
    }
    bar.up = StartProgress(kOpenTitle, barMB, 0) != 0;
    StepProgress(barMB / 2);
    std::vector<uint8_t> data;
    bool bNoMemory = false;
    uint64_t read = 0;
    for (const BKS_FILE_UNIT &u : scan.units) {
        if (!ok) break;
        // The third quarter: half the bar, then the MB read over four.
        read += kSerializedUnitHdrSize + u.len;
        StepProgress(barMB / 2 + int(read / 1048576) / 4);
        std::wstring rel = u.path;
        if (scan.nType == BKSFILE_TYPE9) {
            bool inAlbum = (rel.size() > 1 && rel[1] == L'\\') || (rel.size() > 2 && rel[2] == L'\\') ||
                           (rel.size() > 3 && rel[3] == L'\\');
            bool top = !_wcsicmp(rel.c_str(), L"VURUD.MDB") || !_wcsicmp(rel.c_str(), L"PHOT.MDB") ||
                       !_wcsicmp(rel.c_str(), L"BKSPROF.DAT") || !_wcsicmp(rel.c_str(), L"Profile.dat");
            if (!inAlbum && !top) rel = L"PIC\\" + rel;
        }
        std::wstring target;
        SERIALIZEDFILEUNITHDR hdr;
        uint8_t bytes[kSerializedUnitHdrSize];
        if (!ConfinePath(chosen, rel, &target) || IsFile(target) || !src.Seek(u.at) || !src.Read(bytes, sizeof bytes) ||
            SerializedFileUnitHdrFromBytes(bytes, &hdr) != SU_HDR_OK) {
            ok = false;
            break;
        }
        // The buffer grows to the largest unit; a unit too large for memory ends the import,
        // which then removes what it wrote.
        try {
            if (data.size() < u.len || data.empty()) data.resize(u.len ? u.len : 1);
        } catch (const std::exception &) {
            bNoMemory = true;
            ok = false;
            break;
        }
        if (!src.Read(data.data(), u.len)) {
            ok = false;
            break;
        }
        // Folders on the way are made as needed.
        for (size_t s = chosen.size() + 1; (s = target.find(L'\\', s)) != std::wstring::npos; ++s) {
            std::wstring d = target.substr(0, s);
            if (!IsDir(d) && CreateDirectoryW(d.c_str(), nullptr)) madeDirs.push_back(d);
        }
        if (!SaveFile(target.c_str(), data.data(), u.len, &hdr.ftTime1, &hdr.ftTime2)) {
            ok = false;
            break;
        }
        written.push_back(target);
        const wchar_t *ext = GetFileExtension(target.c_str());
        if ((!_wcsicmp(ext, L"TXT") || !_wcsicmp(ext, L"XML") || !_wcsicmp(ext, L"INI")) &&
            !IsUnicodeTextFile(target.c_str()))
            AnsiFile2UnicodeFile(target.c_str(), target.c_str());
    }
    bar.End();
    if (src.h != INVALID_HANDLE_VALUE) {
        CloseHandle(src.h);
        src.h = INVALID_HANDLE_VALUE;
    }
    auto undoImport = [&](const wchar_t *text) {
        for (auto it = written.rbegin(); it != written.rend(); ++it) DeleteFileW(it->c_str());
        undoDirs();
        ShowErrorMessage3(GetFocus(), text, nullptr, 0);
        return 0;
    };
    if (!ok) return undoImport(bNoMemory ? kNoMemory : kLoadFailed);
    const bool bV8 = TakeOlderConstructionData(chosen, scan.nType, bBbk);
    const std::wstring chosenProf = chosen + L"\\BKSPROF.DAT";
    if (IsFile(chosenProf)) SetProfileString(BKSPROF_COMMON, BKSPROF_DATADIR, nullptr, chosenProf.c_str());
    const wchar_t *mark = bV8 ? L"V8" : bBbk ? (scan.nType == BKSFILE_TYPE9 ? L"G1" : L"G2") : nullptr;
    if (mark) SetProfileString(L"VURUD", L"VERUP", mark, chosenProf.c_str());

    // The bookshelf folder keeps the profile; the album data folder may be another folder.
    std::wstring mngProf = std::wstring(mng) + L"\\BKSPROF.DAT";
    wchar_t longChosen[MAX_PATH] = L"";
    GetLongPath(chosen.c_str(), longChosen);
    wchar_t longMng[MAX_PATH] = L"";
    GetLongPath(mng, longMng);
    const bool bApart = _wcsicmp(longChosen, longMng) != 0;
    wchar_t name[BKS_NAME_CHARS] = L"";
    if (bApart) {
        // The profile holds the bookshelf's name and settings: a bookshelf folder that cannot
        // take it (the album data folder may lie on another drive) ends the import.
        CreateDirectoryW(mng, nullptr);
        if (IsFile(chosenProf) &&
            !MoveFileExW(chosenProf.c_str(), mngProf.c_str(),
                         MOVEFILE_REPLACE_EXISTING | MOVEFILE_COPY_ALLOWED | MOVEFILE_WRITE_THROUGH))
            return undoImport(kLoadFailed);
        SetProfileString(BKSPROF_COMMON, BKSPROF_DATADIR, chosen.c_str(), mngProf.c_str());
    } else {
        SetProfileString(BKSPROF_COMMON, BKSPROF_DATADIR, nullptr, mngProf.c_str());
    }
    GetPrivateProfileStringW(BKSPROF_COMMON, L"bksname", L"", name, BKS_NAME_CHARS, mngProf.c_str());
    const std::wstring netProf = chosen + L"\\NetProf.dat";
    DeleteFileW(netProf.c_str());
    if (bApart) {
        HANDLE h = CreateFileW(netProf.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
        if (h != INVALID_HANDLE_VALUE) {
            DWORD done;
            WriteFile(h, "\xFF\xFE", 2, &done, nullptr);
            CloseHandle(h);
        }
        SetProfileString(BKSPROF_COMMON, L"bksname", name, netProf.c_str());
    }
    wchar_t today[16], guid[40], xml[MAX_PATH];
    TodayText(today);
    CreateGuidString(guid);
    SetProfileString(BKSPROF_COMMON, L"GUID", guid, mngProf.c_str());
    swprintf(xml, MAX_PATH, L"%ls\\VURUD.XML", chosen.c_str());
    if (IsFile(xml)) {
        KXZedirInfSetDate(xml, today, L"工事日付");
        KXZedirInfSetGuid(xml, guid, L"GUID");
    }
    if (!bOpen) {
        ++g.bks.nNum;
        return 1;
    }
    if (!InitBookshelves()) {
        if (owner) PostMessageW(owner, WM_CLOSE, 0, 0);
        return 0;
    }
    // The tree view shows the new bookshelf at once; the shelf goes on with the progress bar
    // over its last quarter while the bookshelf opens.
    if (IsTreeViewMode()) ShowAddedBookshelf(g.bks.nNum - 1);
    else SetProgressPhase(3, 4);
    int opened = OpenChangedBookshelf(g.bks.nNum - 1);
    SetProgressPhase(0, 0);
    return opened ? 1 : 0;
}

int CreateBksBackup(HWND owner) { return WriteBksFile(owner, L"", 1); }

int LoadBksBackup(HWND owner, const wchar_t *pszFile) { return ReadBksFile(owner, pszFile, L"", 1, 1); }
