// The album transfer file writer: a placeholder header, one unit per frame with the frame's
// files, the covers and the album's folders, then the real header and the checksum.
#include "main/storage/abm_export.h"
#include "main/storage/abm_facts.h"

#include <algorithm>
#include <cstring>
#include <commdlg.h>
#include <string>
#include <unordered_map>
#include <vector>

#include "main/startup/app_log.h"
#include "main/startup/file_dialogs.h"
#include "main/startup/folder_serialize.h"
#include "main/startup/globals.h"
#include "main/startup/media_types.h"
#include "main/startup/message_boxes.h"
#include "main/startup/paths.h"
#include "main/startup/profile_writers.h"
#include "main/startup/progress.h"
#include "main/storage/abm_export_header.h"
#include "main/storage/abm_password.h"
#include "main/storage/abm_paths.h"
#include "main/storage/abm_transfer_io.h"
#include "main/storage/background_flush.h"
#include "main/storage/storage_hooks.h"
#include "main/storage/album_profile_ops.h"
#include "main/storage/bks_commands.h"
#include "main/storage/frame_sound.h"
#include "main/storage/album_animation_thread.h"
#include "main/storage/abm_wnd.h"
#include "platform/Corvell/corvell.h"
#include "platform/scoped_handles.h"
#include "shared/album_profile/abm_frame.h"
#include "shared/album_profile/album_records.h"
#include "shared/phase_clock.h"

namespace {

constexpr wchar_t kTooLarge[] = L"アルバムのバックアップの最大サイズは４GBです。\r\nアルバムを分割してから保存を行ってください。";
constexpr wchar_t kConfirm[] = L"アルバムのバックアップを作成します。";
constexpr wchar_t kNeedSpace[] = L"この操作を完了するには、約 %d MBの空きが保存先のディスクに必要です。";
constexpr wchar_t kPartly[] = L"アルバムのバックアップを作成しましたが、一部のファイルを保存できませんでした。\r\n"
                              L"保存できなかったファイルを確認しますか？";
constexpr wchar_t kDone[] = L"アルバムのバックアップを作成しました。";
constexpr UINT kFilterId = 2502, kTitleId = 1024;  // the save dialog's filter and title strings
constexpr wchar_t kTitle[] = L"アルバムのバックアップを作成";
constexpr uint32_t kMaxMB = 4000;

bool Exists(const std::wstring &p) { return CheckFileExistence(p.c_str()) == 1; }
bool IsDir(const std::wstring &p) { return CheckFileExistence(p.c_str()) == 2; }

std::wstring WithExt(const wchar_t *path, const wchar_t *ext)
{
    wchar_t buf[MAX_PATH];
    lstrcpynW(buf, path, MAX_PATH);
    ChangeFileExtension(buf, ext);
    return buf;
}

HANDLE CreateFailureList(const wchar_t *outPath)
{
    wchar_t list[MAX_PATH];
    GetAbmExportFailureListPath(list);
    HANDLE h = CreateFileW(list, GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (h == INVALID_HANDLE_VALUE) return nullptr;
    wchar_t first[MAX_PATH + 64];
    wsprintfW(first, L"\xFEFF" L"アルバム（%s）のバックアップに失敗したファイル \r\n\r\n", GetFileName(outPath));
    DWORD done;
    WriteFile(h, first, DWORD(wcslen(first) * sizeof(wchar_t)), &done, nullptr);
    return h;
}

// The album folder listed once: whether a file lies beside a picture, how long it is and when
// it was written, which would cost a file-system round trip per question and a score of them
// per frame. A path outside the folder (a linked picture, a subfolder) is asked of the file
// system as before.
class FolderFacts {
public:
    explicit FolderFacts(const std::wstring &folder) : folder_(Key(folder))
    {
        WIN32_FIND_DATAW fd;
        HANDLE h = FindFirstFileExW((folder + L"\\*").c_str(), FindExInfoBasic, &fd, FindExSearchNameMatch, nullptr,
                                    FIND_FIRST_EX_LARGE_FETCH);
        if (h == INVALID_HANDLE_VALUE) return;
        do {
            WIN32_FILE_ATTRIBUTE_DATA a = {fd.dwFileAttributes, fd.ftCreationTime, fd.ftLastAccessTime,
                                           fd.ftLastWriteTime, fd.nFileSizeHigh, fd.nFileSizeLow};
            std::wstring name = Key(fd.cFileName);
            const size_t dot = name.rfind(L'.');
            if (!(fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && dot != std::wstring::npos &&
                IsSoundExtension(name.c_str() + dot + 1))
                ++sounds_[name.substr(0, dot)];
            names_.emplace(std::move(name), a);
        } while (FindNextFileW(h, &fd));
        listed_ = GetLastError() == ERROR_NO_MORE_FILES;
        FindClose(h);
    }
    // False when there is nothing at the path.
    bool Find(const std::wstring &path, WIN32_FILE_ATTRIBUTE_DATA *out) const
    {
        const size_t slash = path.rfind(L'\\');
        if (listed_ && slash != std::wstring::npos && Key(path.substr(0, slash)) == folder_) {
            auto it = names_.find(Key(path.substr(slash + 1)));
            if (it == names_.end()) return false;
            *out = it->second;
            return true;
        }
        return GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, out) != 0;
    }
    bool IsFile(const std::wstring &path) const
    {
        WIN32_FILE_ATTRIBUTE_DATA a;
        return Find(path, &a) && !(a.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY);
    }
    // The folder's listing says there is no sound file of the picture's name (any sound
    // extension); false when it cannot say.
    bool NoSoundBeside(const std::wstring &picture) const
    {
        const size_t slash = picture.rfind(L'\\');
        if (!listed_ || slash == std::wstring::npos || Key(picture.substr(0, slash)) != folder_) return false;
        const std::wstring name = Key(picture.substr(slash + 1));
        const size_t dot = name.rfind(L'.');
        auto it = sounds_.find(name.substr(0, dot));
        if (it == sounds_.end()) return true;
        // The picture itself is no sound beside it.
        const bool self = dot != std::wstring::npos && IsSoundExtension(name.c_str() + dot + 1);
        return it->second - (self ? 1 : 0) <= 0;
    }

private:
    static std::wstring Key(std::wstring s)
    {
        if (!s.empty()) CharUpperBuffW(s.data(), DWORD(s.size()));
        return s;
    }
    std::wstring folder_;
    std::unordered_map<std::wstring, WIN32_FILE_ATTRIBUTE_DATA> names_;
    std::unordered_map<std::wstring, int> sounds_;  // sound files by their name without extension
    bool listed_ = false;
};

uint32_t SizeOf(const WIN32_FILE_ATTRIBUTE_DATA &a) { return a.nFileSizeLow; }

// The work file is flushed each time the export has added another stretch of bytes, by a
// second thread, so the disk writes the file while the next frames' files are read, instead
// of all of it in the last flush. The export's own last flush, once every byte is written,
// stays what makes the file whole on the disk before it takes the chosen name; these only
// leave less for that one to wait for (a failure among them shows in that one too).
constexpr uint64_t kFlushStretch = 32u << 20;

// The batch album backup that is writing its albums: its flag, the frames of all its albums,
// the frames written so far and the chosen file type.
struct {
    int bOn, nTotalFrames, nDone, nFileType;
} s_batch;

// The frame's unit and the files it carries.
struct FrameOut {
    ABM_EXPORT_UNIT u = {};
    uint8_t record[ABM_FRAME_SIZE];
    const void *thumb = nullptr;
    std::wstring files[6];     // image, sound, memo text, memo rich text, XML, drawing
};

bool BuildFrameOut(HWND owner, ABM_WND *abm_w, int k, const FolderFacts &facts, FrameOut *o)
{
    ABM_FRAME f = abm_w->lpFrame[k];
    wchar_t image[MAX_PATH] = L"";
    WIN32_FILE_ATTRIBUTE_DATA picture = {};
    if (!HasFrameImage(abm_w, k) || !GetFrameFilePath(abm_w, k, image) || !facts.Find(image, &picture) ||
        (picture.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
        if (image[0]) ShowFileNotFound(owner, image);
        AbmFrameToBytes(o->record, f);
        return false;
    }
    f.ftFile[0] = picture.ftLastWriteTime;
    f.ftFile[1] = picture.ftLastAccessTime;
    f.dwMediaId = 0;
    if (f.nKind == ABM_KIND_LINK) {
        lstrcpynW(f.szFile, GetFileName(image), 260);
        f.nKind = GetMediaFileType(image);
    }
    if (f.hImage && f.hImage != ABM_THUMB_IN_FILE) {
        o->thumb = f.hImage;
        o->u.dwThumbSize = GetPtrLen(f.hImage);
    }
    o->files[0] = image;
    wchar_t p[MAX_PATH];
    // Without a sound beside the picture the frame loses its sound mark, as the sound check
    // itself would do (which asks for every sound extension in turn).
    const bool noSound = !abm_w->szLinkDir[0] && facts.NoSoundBeside(image);
    if (noSound) SetFrameFlag(&abm_w->lpFrame[k], FRMFLAG_SOUND, FALSE);
    if (!noSound && HasFrameWav(abm_w, k) && GetFrameWavPath(abm_w, k, p) && facts.IsFile(p)) {
        o->files[1] = p;
        lstrcpynW(f.szText, GetFileExtension(p), 15);
    }
    if (GetFrameTxtPath(abm_w, k, p) && facts.IsFile(p)) {
        o->files[2] = p;
        std::wstring rtf = WithExt(p, L"rtf");
        if (facts.IsFile(rtf)) o->files[3] = rtf;
    }
    if (GetFrameXmlPath(abm_w, k, p) && facts.IsFile(p)) o->files[4] = p;
    // A linked picture's drawing lies beside the linked file; the frame arrives as an ordinary
    // one, its drawing beside it.
    if (f.nKind != ABM_KIND_LINK)
        for (const wchar_t *ext : {L"xls", L"nsd", L"mpp"}) {
            std::wstring d = WithExt(image, ext);
            if (facts.IsFile(d)) {
                o->files[5] = d;
                wcscpy(o->u.szDrawExt, ext);
                break;
            }
        }
    uint32_t *sizes[6] = {&o->u.dwImageSize, &o->u.dwSoundSize, &o->u.dwMemoTxtSize,
                          &o->u.dwMemoRtfSize, &o->u.dwXmlSize, &o->u.dwDrawSize};
    for (int i = 0; i < 6; ++i) {
        WIN32_FILE_ATTRIBUTE_DATA a;
        *sizes[i] = !o->files[i].empty() && facts.Find(o->files[i], &a) ? SizeOf(a) : 0;
    }
    if (o->u.dwImageSize == 0) {   // a picture of no bytes goes as an empty frame
        AbmFrameToBytes(o->record, abm_w->lpFrame[k]);
        return false;
    }
    for (int i = 1; i < 6; ++i)
        if (*sizes[i] == 0) o->files[i].clear();
    if (!o->u.dwDrawSize) o->u.szDrawExt[0] = 0;
    AbmFrameToBytes(o->record, f);
    return true;
}

// Adds the whole file at `path` to `out`; false when it cannot be read or is no longer `len`
// bytes long (the unit already says `len`).
bool AppendFile(const std::wstring &path, uint32_t len, std::vector<uint8_t> &out)
{
    ScopedHandle h = OpenFileForReading(path.c_str());
    LARGE_INTEGER size = {};
    if (!h || !GetFileSizeEx(h.get(), &size) || size.QuadPart != LONGLONG(len)) return false;
    const size_t at = out.size();
    try {
        out.resize(at + len);
    } catch (...) {
        return false;
    }
    for (size_t done = 0; done < len;) {
        DWORD got = 0;
        const DWORD want = DWORD(std::min<size_t>(len - done, 64u << 20));
        if (!ReadFile(h.get(), out.data() + at + done, want, &got, nullptr) || got == 0) return false;
        done += got;
    }
    return true;
}

// The save dialog with the path's bare name in the path's folder.
bool SelectSavePath(HWND owner, wchar_t *path)
{
    wchar_t dir[MAX_PATH];
    lstrcpynW(dir, path, MAX_PATH);
    if (wchar_t *slash = wcsrchr(dir, L'\\')) *slash = 0;
    wchar_t name[MAX_PATH];
    lstrcpynW(name, GetFileName(path), MAX_PATH);
    if (!SelectSaveFile(owner, name, dir, kFilterId, nullptr, kTitleId)) return false;
    lstrcpynW(path, name, MAX_PATH);
    return true;
}

} // namespace

void GetAbmExportFailureListPath(wchar_t *out)
{
    wchar_t temp[MAX_PATH] = L"";
    GetTempPathW(MAX_PATH, temp);
    wsprintfW(out, L"%sERROR.TXT", temp);
}

int ConfirmAlbumBackupSize(HWND owner, const ABM_WND *abm_w, int bAsk)
{
    wchar_t dir[MAX_PATH] = L"";
    GetAbmDir(abm_w, dir);
    double mb = 0;
    int files = 0;
    GetFileSizeUnderDir(dir, &mb, &files);
    const int estimate = int(mb + files / 1024.0) + 1;
    if (estimate > int(kMaxMB)) {
        ShowErrorMessage3(owner, kTooLarge, nullptr, 0);
        return 0;
    }
    if (!bAsk) return 1;
    wchar_t need[128];
    wsprintfW(need, kNeedSpace, estimate < 1 ? 1 : estimate);
    std::wstring text = std::wstring(kConfirm) + L"\r\n" + need;
    return ConfirmOperation3(owner, text.c_str(), nullptr, 0);
}

int ExportAlbumToFile(HWND owner, wchar_t *path, ABM_WND *abm_w, int bAsk, int bProgress, int)
{
    bool bDefaultName = false;
    if (!path[0]) {
        wchar_t dir[MAX_PATH] = L"";
        GetPrivateProfileStringW(L"common", L"SaveAbmDir", g.szMyDocuments, dir, MAX_PATH, g.szProfile);
        if (!dir[0]) lstrcpynW(dir, g.szMyDocuments, MAX_PATH);
        // The default name is cut to fit the caller's MAX_PATH buffer, never written past it.
        const size_t room = MAX_PATH - 5;  // ".abm" and its terminator
        int n = _snwprintf(path, room, L"%ls\\%ls", dir, abm_w->szName);
        if (n < 0 || size_t(n) >= room) {
            path[room - 1] = 0;
            if (IS_HIGH_SURROGATE(path[room - 2])) path[room - 2] = 0;
        }
        lstrcatW(path, L".abm");
        bDefaultName = true;
    }
    ChangeFileExtension(path, L"abm");
    WriteDebugTrace(L"ExportAlbumToFile", L"in");
    HCURSOR oldCursor = SetCursor(LoadCursorW(nullptr, IDC_WAIT));
    PhaseClock prepare("export: covers, size and work file");

    CreateAlbumDefaultCovers(abm_w);
    wchar_t dir[MAX_PATH] = L"";
    GetAbmDir(abm_w, dir);
    const std::wstring folder = dir;
    const bool bHtml = IsDir(folder + L"\\" ABM_HTML_DIR), bBgm = IsDir(folder + L"\\" ABM_BGM_DIR);
    const bool bKPhoto = Exists(folder + L"\\" ABM_KPHOTOINF_INI);
    std::vector<uint8_t> password;
    if (ExistAbmPassword(abm_w)) {
        // The album's own password block travels as it is (hashed when the album was locked by
        // this version), so the file needs no readable password.
        DWORD len = 0;
        wchar_t pw[MAX_PATH];
        GetAbmPasswordPath(abm_w, pw);
        void *block = LoadFile(pw, &len);
        if (!block || len != ABM_EXPORT_PASSWORD_SIZE) {
            if (block) FreePtr(&block);
            SetCursor(oldCursor);
            ShowErrorMessage3(owner, pw, kAbmFileReadFailed, 0);
            return 0;
        }
        password.assign(static_cast<uint8_t *>(block), static_cast<uint8_t *>(block) + len);
        FreePtr(&block);
    }

    if (bAsk) {
        SetCursor(oldCursor);
        if (!SelectSavePath(owner, path)) return 0;
        ChangeFileExtension(path, L"abm");
        SetCursor(LoadCursorW(nullptr, IDC_WAIT));
    }
    if (!ConfirmAlbumBackupSize(owner, abm_w, bAsk)) {
        SetCursor(oldCursor);
        return 0;
    }
    bool bLoaded = false;
    if (!abm_w->lpFrame) {
        if (!LoadAlbumProfile(abm_w, bProgress != 0, 1, 0)) {
            SetCursor(oldCursor);
            return 0;
        }
        bLoaded = true;
    }
    AbmAnimationPause pause;

    int ok = 0, bSerializeFailed = 0;
    HANDLE hFailList = nullptr;
    // Written beside the chosen file under a name of its own and put in its place only once
    // whole, so a failed export leaves an earlier file of that name as it was.
    wchar_t work[MAX_PATH] = L"";
    HANDLE hOut = nullptr;
    if (MakeWorkFileBeside(path, L"abm", work)) {
        hOut = CreateFileW(work, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS, 0, nullptr);
        if (hOut == INVALID_HANDLE_VALUE) {
            hOut = nullptr;
            DeleteFileW(work);
        }
    }
    if (!hOut) ShowFileCreateError(owner, path);
    DWORD sum = 0;
    uint32_t units = 0;
    bool bEmptyUnits = false;
    const DWORD headLen = password.empty() ? ABM_EXPORT_HDR_SIZE : ABM_EXPORT_LOCKED_HDR_SIZE;
    bool good = hOut != nullptr;
    if (good) {
        hFailList = CreateFailureList(path);
        std::vector<uint8_t> zero(headLen, 0);
        good = WriteSummed(owner, hOut, zero.data(), headLen, nullptr);
    }
    prepare.Stop();
    if (good && bProgress) StartProgress(kTitle, abm_w->nNum, 0);
    const FolderFacts facts(folder);
    BackgroundFlusher flusher;
    uint64_t unflushed = 0;
    // A frame's unit, thumbnail and files go out in one write, through one buffer that grows
    // to the largest frame.
    std::vector<uint8_t> block;
    for (int k = 0; good && k < abm_w->nNum; ++k) {
        FrameOut o;
        uint8_t unit[ABM_EXPORT_UNIT_SIZE];
        PhaseClock factsClock("export: frame facts");
        const bool carried = BuildFrameOut(owner, abm_w, k, facts, &o);
        factsClock.Stop();
        if (!carried) {
            bEmptyUnits = true;
            BuildAbmExportUnit(unit, ABM_EXPORT_UNIT{}, o.record);
            good = WriteSummed(owner, hOut, unit, ABM_EXPORT_UNIT_SIZE, &sum);
        } else {
            BuildAbmExportUnit(unit, o.u, o.record);
            block.assign(unit, unit + ABM_EXPORT_UNIT_SIZE);
            if (o.u.dwThumbSize) {
                const uint8_t *thumb = static_cast<const uint8_t *>(o.thumb);
                block.insert(block.end(), thumb, thumb + o.u.dwThumbSize);
            }
            const uint32_t want[6] = {o.u.dwImageSize, o.u.dwSoundSize, o.u.dwMemoTxtSize,
                                      o.u.dwMemoRtfSize, o.u.dwXmlSize, o.u.dwDrawSize};
            PhaseClock reads("export: file reads");
            for (int i = 0; good && i < 6; ++i)
                // The block must be as long as the unit says.
                if (!o.files[i].empty() && !AppendFile(o.files[i], want[i], block)) {
                    ShowErrorMessage3(owner, o.files[i].c_str(), kAbmFileReadFailed, 0);
                    good = false;
                }
            reads.Stop();
            good = good && WriteSummed(owner, hOut, block.data(), DWORD(block.size()), &sum);
            if (good && (unflushed += block.size()) >= kFlushStretch) {
                flusher.Flush(hOut);
                unflushed = 0;
            }
        }
        if (good) ++units;
        if (bProgress) StepProgress(k + 1);
        if (s_batch.bOn) StepProgress(++s_batch.nDone);
    }
    PhaseClock rest("export: covers and folders");
    if (good) {
        good = WriteSummed(owner, hOut, ">>>bcrceparator<<<", 18, &sum);
        for (const wchar_t *name : {ABM_FRONT_COVER, ABM_BACK_COVER, ABM_SPINE_COVER}) {
            if (!good) break;
            std::wstring cover = folder + L"\\" + name;
            uint8_t flag[4] = {uint8_t(Exists(cover) ? 1 : 0), 0, 0, 0};
            good = WriteSummed(owner, hOut, flag, 4, &sum) && (!flag[0] || WriteFileBlock(owner, hOut, cover.c_str(), &sum, TRUE));
        }
        if (good && bKPhoto) {
            uint8_t flag[4] = {1, 0, 0, 0};
            good = WriteSummed(owner, hOut, flag, 4, &sum) &&
                   WriteFileBlock(owner, hOut, (folder + L"\\" ABM_KPHOTOINF_INI).c_str(), &sum, TRUE);
        }
    }
    struct {
        bool present;
        const char *marker;
        const wchar_t *name;
    } sections[] = {{bHtml, ">>>htmseparator<<<", ABM_HTML_DIR},
                    {bBgm, ">>>bgmseparator<<<", ABM_BGM_DIR},
                    {GetAbmDraSize(owner, abm_w, nullptr) != 0, ">>>draseparator<<<", ABM_DRA_DIR}};
    for (auto &s : sections) {
        if (!good || !s.present) continue;
        std::wstring sub = folder + L"\\" + s.name;
        good = WriteSummed(owner, hOut, s.marker, 18, &sum);
        if (good && !SerializeFolder(hOut, sub.c_str(), sub.c_str(), &sum, hFailList)) {
            bSerializeFailed = 1;
            if (!hFailList) good = false;   // without a list the file could not say what is missing
        }
    }
    const std::wstring pageCfg = folder + L"\\" ABM_PAGECFG_NAME;
    if (good && Exists(pageCfg))
        good = WriteSummed(owner, hOut, ">>>pgcfgseparator<<<", 20, &sum) &&
               WriteFileBlock(owner, hOut, pageCfg.c_str(), &sum, TRUE);
    if (good) {
        ABM_EXPORT_HDR_INFO info = {};
        info.nFrames = units;
        info.bLocked = !password.empty();
        info.bEmptyUnits = bEmptyUnits;
        info.bHtml = bHtml;
        info.bBgm = bBgm;
        info.nPlanFlag = g.bks.nPlanFlag;
        info.bKPhotoInf = bKPhoto;
        std::vector<uint8_t> head(ABM_EXPORT_LOCKED_HDR_SIZE, 0);
        BuildAbmExportHeader(head.data(), *abm_w, info);
        if (!password.empty()) memcpy(head.data() + ABM_EXPORT_HDR_SIZE, password.data(), ABM_EXPORT_PASSWORD_SIZE);
        LARGE_INTEGER zero = {};
        good = SetFilePointerEx(hOut, zero, nullptr, FILE_BEGIN) && WriteSummed(owner, hOut, head.data(), headLen, &sum) &&
               SetFilePointerEx(hOut, zero, nullptr, FILE_END);
        uint8_t tail[4] = {uint8_t(sum), uint8_t(sum >> 8), uint8_t(sum >> 16), uint8_t(sum >> 24)};
        good = good && WriteSummed(owner, hOut, tail, 4, nullptr);
        rest.Stop();
        PhaseClock flush("export: flush");
        flusher.Finish();
        ok = good && units > 0 && FlushFileBuffers(hOut);
        if (good && !ok) ShowErrorMessage3(owner, kAbmWriteFailed, nullptr, 0);
    }
    if (hFailList) {
        CloseHandle(hFailList);
        hFailList = nullptr;
    }
    // Whoever asked for the file, the user hears what it lacks.
    if (ok && bSerializeFailed &&
        ShowMessageBox(owner, kPartly, L"警告", MB_YESNO | MB_ICONWARNING) == IDYES) {
        wchar_t list[MAX_PATH], cmd[MAX_PATH + 32];
        GetAbmExportFailureListPath(list);
        wsprintfW(cmd, L"%s \"%s\" ", L"notepad", list);
        STARTUPINFOW si = {sizeof si};
        PROCESS_INFORMATION pi = {};
        if (CreateProcessW(nullptr, cmd, nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) {
            CloseHandle(pi.hThread);
            CloseHandle(pi.hProcess);
        }
    }
    flusher.Finish();  // before the handle it flushes is closed
    PhaseClock rename("export: close and rename");
    if (hOut) CloseHandle(hOut);
    if (ok && !MoveFileExW(work, path, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        ok = 0;
        ShowErrorMessage3(owner, kAbmWriteFailed, nullptr, 0);
    }
    rename.Stop();
    if (bProgress) EndProgress();
    SetCursor(oldCursor);
    if (!ok && hOut) DeleteFileW(work);
    if (bLoaded) SaveAlbumProfile(abm_w, 1, bProgress, 1);
    pause.Resume();
    if (ok && bDefaultName) {
        wchar_t outDir[MAX_PATH];
        lstrcpynW(outDir, path, MAX_PATH);
        if (wchar_t *slash = wcsrchr(outDir, L'\\')) *slash = 0;
        SetProfileString(L"common", L"SaveAbmDir", outDir, g.szProfile);
    }
    return ok;
}

AbmBatchBackupScope::AbmBatchBackupScope(int nTotalFrames, int nFileType)
{
    s_batch = {1, nTotalFrames, 0, nFileType};
}

AbmBatchBackupScope::~AbmBatchBackupScope() { s_batch = {}; }

int GetAbmBatchFramesDone() { return s_batch.bOn ? s_batch.nDone : -1; }

