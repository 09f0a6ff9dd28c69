// SaveAlbumProfile, LoadAlbumProfile, SaveToAlbumProfile and the conversions at bookshelf open.
#include "main/storage/album_profile_ops.h"
#include "main/storage/abm_paths.h"
#include "shared/album_profile/album_profile.h"
#include "main/storage/abm_facts.h"
#include "main/storage/storage_hooks.h"
#include "main/storage/frame_picture_blocks.h"
#include "main/startup/app_log.h"
#include "main/startup/globals.h"
#include "main/startup/message_boxes.h"
#include "main/startup/progress.h"
#include "platform/Corvell/corvell.h"
#include "main/storage/album_animation_thread.h"
#include "shared/le_bytes.h"
#include "shared/phase_clock.h"
#include <mutex>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>
#include <cwctype>

int g_bProfileConverted;

namespace {

constexpr UINT IDS_WRITE_FAILED = 1609;
constexpr int PROGRESS_MIN_FRAMES = 128;

const wchar_t *TF(int b) { return b ? L"T" : L"F"; }

HWND MessageOwner(const ABM_WND *abm_w) { return abm_w && abm_w->hWnd ? abm_w->hWnd : g.hwndMain; }

bool HasPicture(const ABM_FRAME &f) { return f.hImage && f.hImage != ABM_THUMB_IN_FILE; }

void ReleaseFrames(ABM_WND *abm_w)
{
    for (int i = 0; abm_w->lpFrame && i < abm_w->nNum; ++i)
        if (HasPicture(abm_w->lpFrame[i])) FreeFrameThumb(abm_w, i);
    FreePtr(&abm_w->lpFrame);
}

// Holds the album-animation thread still and the wait cursor up for one operation.
struct FrameArrayGuard {
    AbmAnimationPause pause;
    WaitCursor wait;
    bool progress = false;  // the progress display is up
    int nTotal = 0, nShownPercent = -1;
    // An album of more than 128 frames shows the display from the start of the read or write.
    void StartProgressFor(int bDispProg, int n)
    {
        if (!bDispProg || IsProgressShown() || n <= PROGRESS_MIN_FRAMES) return;
        nTotal = n;
        progress = StartProgress(nullptr, nTotal, 0) != 0;
    }
    void Step(int i)
    {
        if (!progress) return;
        // The bar moves by whole percents; every other step would only repaint it.
        int percent = int(int64_t(i + 1) * 100 / (nTotal > 0 ? nTotal : 1));
        if (percent == nShownPercent) return;
        nShownPercent = percent;
        StepProgress(i + 1);
    }
    ~FrameArrayGuard()
    {
        if (progress) EndProgress();
    }
};

void LogKept(const wchar_t *what, const wchar_t *path, const wchar_t *keptAs, int error)
{
    wchar_t text[3 * MAX_PATH];
    wsprintfW(text, L"%s: %s (error %d) kept as %s", what, path, error, keptAs);
    WriteDebugTrace(L"AlbumProfile", text);
    WriteAppLog(APPLOG_ERROR, L"album_profile_ops.cpp", __LINE__, L"%s", text);
}

void TraceConversion(const wchar_t *label, const wchar_t *text) { WriteDebugTrace(label, text); }

// The temporary file a profile write could not create, for the message that names it: the
// name it was to have, or the folder when no name could be had there.
std::wstring g_tempNamed;
const wchar_t *TempFileNamed(const ABM_PROFILE_WRITER &w, const wchar_t *profile, bool bInTempDir = false)
{
    if (w.szTemp[0]) g_tempNamed = w.szTemp;
    else if (!bInTempDir && profile[0] && !IsNetworkPath(profile)) g_tempNamed = std::wstring(profile) + L".tmp";
    else g_tempNamed = g.szTempDir;
    return g_tempNamed.c_str();
}

// Profiles whose last load stopped at a damaged record or count: the frames in memory are not
// all the file holds, so a save would drop the rest for good.
std::mutex g_readShortLock;
std::set<std::wstring> g_readShort;

std::wstring ProfileKey(const wchar_t *path)
{
    std::wstring k = path;
    CharUpperBuffW(k.data(), DWORD(k.size()));
    return k;
}

void MarkReadShort(const wchar_t *path, bool isShort)
{
    std::lock_guard<std::mutex> lock(g_readShortLock);
    if (isShort) g_readShort.insert(ProfileKey(path));
    else g_readShort.erase(ProfileKey(path));
}

bool WasReadShort(const wchar_t *path)
{
    std::lock_guard<std::mutex> lock(g_readShortLock);
    return g_readShort.count(ProfileKey(path)) != 0;
}

// Older profiles whose conversion failed for a passing reason at this bookshelf opening: they
// stay as they are, are neither loaded nor written over, and are converted at the next opening.
std::set<std::wstring> g_unconverted;

void MarkUnconverted(const wchar_t *path, bool unconverted)
{
    std::lock_guard<std::mutex> lock(g_readShortLock);
    if (unconverted) g_unconverted.insert(ProfileKey(path));
    else g_unconverted.erase(ProfileKey(path));
}

bool IsUnconverted(const wchar_t *path)
{
    std::lock_guard<std::mutex> lock(g_readShortLock);
    return g_unconverted.count(ProfileKey(path)) != 0;
}

// Asks before a short-read profile is written over, and keeps a copy of it beside as
// "MMalbum.bad" (or a free numbered variant). False leaves the profile as it is.
bool ConsentToSaveOverShortProfile(HWND owner, const wchar_t *path)
{
    std::wstring bad = std::wstring(path) + ABM_PROFILE_BAD_EXT;
    for (int n = 2; GetFileAttributesW(bad.c_str()) != INVALID_FILE_ATTRIBUTES && n < 1000; ++n)
        bad = std::wstring(path) + ABM_PROFILE_BAD_EXT + std::to_wstring(n);
    const std::wstring text = std::wstring(L"アルバムのファイル「") + path +
                              L"」は壊れているため、一部のコマしか読み込めませんでした。\n"
                              L"読み込めたコマだけで保存しますか？\n元のファイルは「" + bad + L"」として残します。";
    if (!ShowQuestion3(owner, text.c_str(), nullptr, 0)) {
        WriteDebugTrace(L"SaveAlbumProfile", L"short-read profile kept, not saved");
        return false;
    }
    if (!CopyFileW(path, bad.c_str(), TRUE)) {
        ShowFileCreateError(owner, bad.c_str());
        return false;
    }
    LogKept(L"SaveAlbumProfile", path, bad.c_str(), ABMERR_DAMAGED);
    return true;
}

// Paths of the album folder relative to it, for the unclaimed-file check.
void CollectAlbumFiles(const std::wstring &dir, std::vector<std::wstring> &out)
{
    int n = 0;
    void *list = CollectFilePathUnderDir(dir.c_str(), 0, 1, &n);
    auto *paths = static_cast<wchar_t(*)[MAX_PATH]>(list);
    for (int i = 0; i < n; ++i) {
        const wchar_t *p = paths[i];
        if (_wcsnicmp(p, dir.c_str(), dir.size()) == 0 && p[dir.size()] == L'\\') out.push_back(p + dir.size() + 1);
    }
    FreePtr(&list);
}

bool StartsWithNoCase(const std::wstring &s, const std::wstring &prefix)
{
    return s.size() >= prefix.size() && _wcsnicmp(s.c_str(), prefix.c_str(), prefix.size()) == 0;
}

std::wstring FoldCase(const std::wstring &s, size_t n)
{
    std::wstring k = s.substr(0, n);
    for (wchar_t &c : k) c = wchar_t(towlower(c));
    return k;
}

// The folder's files by the names that can own them, in lower case: the whole name and every
// part before a dot. Each frame looks up its own names instead of going through every file of
// the folder, which made the check grow with the square of the album.
class FileOwners {
public:
    explicit FileOwners(const std::vector<std::wstring> &files)
    {
        for (size_t k = 0; k < files.size(); ++k) {
            const std::wstring &e = files[k];
            for (size_t at = e.find(L'.'); at != std::wstring::npos; at = e.find(L'.', at + 1)) byName_.emplace(FoldCase(e, at), k);
            byName_.emplace(FoldCase(e, e.size()), k);
        }
    }
    template <class F> void ForEach(const std::wstring &name, F f) const
    {
        auto range = byName_.equal_range(FoldCase(name, name.size()));
        for (auto it = range.first; it != range.second; ++it) f(it->second);
    }

private:
    std::unordered_multimap<std::wstring, size_t> byName_;
};

// Empties the entries of the unclaimed list that the frame accounts for: those the index gives
// for its names, or without an index every entry.
void ClaimFrameFiles(std::vector<std::wstring> &files, ABM_WND *abm_w, int i, const FileOwners *owners = nullptr)
{
    auto candidates = [&](const std::wstring &name, auto test) {
        if (owners) {
            owners->ForEach(name, [&](size_t k) {
                if (!files[k].empty() && test(files[k])) files[k].clear();
            });
            return;
        }
        for (auto &e : files)
            if (!e.empty() && test(e)) e.clear();
    };
    const ABM_FRAME &f = abm_w->lpFrame[i];
    if (f.nKind != ABM_KIND_LINK) {
        std::wstring stem = f.szFile;
        size_t dot = stem.find_last_of(L'.');
        if (dot != std::wstring::npos) stem.resize(dot);
        // The picture and its companions share the name up to the extension: "IMG_1.JPG" owns
        // "IMG_1.txt" and "IMG_1.XML", not "IMG_12.JPG".
        candidates(stem, [&](const std::wstring &e) {
            return StartsWithNoCase(e, stem) && (e.size() == stem.size() || e[stem.size()] == L'.');
        });
    } else if (f.dwMediaId) {
        wchar_t p[MAX_PATH];
        std::vector<std::wstring> names;
        if (GetFrameTxtPath(abm_w, i, p)) names.push_back(GetFileName(p));
        if (GetFrameXmlPath(abm_w, i, p)) names.push_back(GetFileName(p));
        if (GetFrameWavPath(abm_w, i, p)) names.push_back(GetFileName(p));
        for (auto &n : names) candidates(n, [&](const std::wstring &e) { return _wcsicmp(e.c_str(), n.c_str()) == 0; });
    }
}

} // namespace

int SaveAlbumProfile(ABM_WND *abm_w, int bFreeMem, int bDispProg, int bSaveThumb)
{
    wchar_t text[128];
    wsprintfW(text, L"in   bFreeMem:%s bDispProg:%s bSaveThumb:%s", TF(bFreeMem), TF(bDispProg), TF(bSaveThumb));
    WriteDebugTrace(L"SaveAlbumProfile", text);
    FrameArrayGuard guard;
    StopAlbumLoaderThread(abm_w);
    const int n = abm_w->lpFrame ? abm_w->nNum : 0;
    guard.StartProgressFor(bDispProg, n);

    if (g.bViewer || !g.bDataWritable || !bSaveThumb) {
        if (bFreeMem) {
            for (int i = 0; i < n; ++i) {
                if (HasPicture(abm_w->lpFrame[i])) FreeFrameThumb(abm_w, i);
                guard.Step(i);
            }
            FreePtr(&abm_w->lpFrame);
        }
        return 1;
    }

    if (!abm_w->lpFrame && abm_w->nNum > 0) {
        // Frames that were never loaded are still only in the file; a save would empty it.
        WriteDebugTrace(L"SaveAlbumProfile", L"no frames in memory, nothing written");
        return 1;
    }
    wchar_t path[MAX_PATH];
    HWND owner = MessageOwner(abm_w);
    ABM_PROFILE_WRITER w;
    if (GetAbmProfilePath(abm_w, path) && IsUnconverted(path)) {
        WriteDebugTrace(L"SaveAlbumProfile", L"older profile not yet converted, not written over");
        const std::wstring said = LoadMyString(g.hInst, IDS_WRITE_FAILED);
        ShowErrorMessage3(owner, said.c_str(), nullptr, 0);
        if (bFreeMem) ReleaseFrames(abm_w);
        return 0;
    }
    if (GetAbmProfilePath(abm_w, path) && WasReadShort(path) && CheckFileExistence(path) != 0 &&
        !ConsentToSaveOverShortProfile(owner, path)) {
        if (bFreeMem) ReleaseFrames(abm_w);
        return 0;
    }
    if (!GetAbmProfilePath(abm_w, path) || !BeginAbmProfileWrite(&w, path, g.szTempDir)) {
        ShowFileCreateError(owner, TempFileNamed(w, path));
        if (bFreeMem) ReleaseFrames(abm_w);
        return 0;
    }
    ALBUMPROFILEHDRG9 h;
    AbmWndToHdr(&h, abm_w);
    h.nNum = n;
    WriteAbmHeader(&w, h);
    for (int i = 0; i < n && !w.nError; ++i) {
        ABM_FRAME &f = abm_w->lpFrame[i];
        uint32_t t = HasPicture(f) ? GetPtrLen(f.hImage) : 0;
        WriteAbmFrameRecord(&w, f, f.hImage, t);
        guard.Step(i);
    }
    if (w.bNetwork && guard.progress) {
        EndProgress();
        guard.progress = false;
    }
    if (w.bNetwork) guard.progress = StartProgress(nullptr, 100, 0) != 0;
    int ok = CommitAbmProfileWrite(&w, SaveProfileMoveProgress, nullptr);
    if (!ok) {
        if (w.nError == ABMERR_MOVE) {
            wsprintfW(text, L"MoveFileWithProgress error! :%lu", GetLastError());
            WriteDebugTrace(L"SaveAlbumProfile", text);
        }
        // The user hears of it while the frames are still there (the program may be ending),
        // with the profile that still holds what it held before.
        const std::wstring said = LoadMyString(g.hInst, IDS_WRITE_FAILED);
        ShowErrorMessage3(owner, said.c_str(), nullptr, 0);
        if (bFreeMem) ReleaseFrames(abm_w);
        return 0;
    }
    MarkReadShort(path, false);
    // Pictures are released only once the profile holding them is in place.
    if (bFreeMem) ReleaseFrames(abm_w);
    return 1;
}

int SaveFramesReadForRequest(ABM_WND *abm_w)
{
    return SaveAlbumProfile(abm_w, abm_w->hWnd ? 0 : 1, 0, 1);
}

DWORD CALLBACK SaveProfileMoveProgress(LARGE_INTEGER total, LARGE_INTEGER moved, LARGE_INTEGER, LARGE_INTEGER, DWORD,
                                       DWORD, HANDLE, HANDLE, LPVOID)
{
    if (total.QuadPart > 0) StepProgress(int(moved.QuadPart * 100 / total.QuadPart));
    return PROGRESS_CONTINUE;
}

int LoadAlbumProfile(ABM_WND *abm_w, int bDispProg, int bLoadThumb, int bCheck)
{
    wchar_t text[160];
    wsprintfW(text, L"in. abm_w->nNum:%d  bDispProg:%s bLoadThumb:%s bCheck:%s", abm_w->nNum, TF(bDispProg),
              TF(bLoadThumb), TF(bCheck));
    WriteDebugTrace(L"LoadAlbumProfile", text);
    FrameArrayGuard guard;
    abm_w->nPageAtom = 0;
    abm_w->nFocus = 0;

    wchar_t path[MAX_PATH];
    ABM_PROFILE_READER r{};
    if (GetAbmProfilePath(abm_w, path) && IsUnconverted(path)) {
        // Its header was never taken: frames loaded now would be saved under a blank one.
        WriteDebugTrace(L"LoadAlbumProfile", L"older profile not yet converted, not loaded");
        return 0;
    }
    if (!GetAbmProfilePath(abm_w, path) || !OpenAbmProfile(&r, path)) {
        // Never deleted: a profile that cannot be read now may be whole the next time, or be a
        // newer version's.
        if (path[0] && r.nError != ABMERR_OPEN) LogKept(L"LoadAlbumProfile", path, path, r.nError);
        CloseAbmProfile(&r);
        return 0;
    }
    const bool current = r.layout->layout == ABM_LAYOUT_G9;
    const uint32_t head = current ? ABM_RECORD_HEAD : ABM_OLD_RECORD_HEAD;
    // A count the file cannot hold is damage; it must not size the frame array.
    const int nStored = std::max(0, int(le::I32(r.hdr + abm_off::nNum)));
    const int64_t fits = int64_t((r.nFileSize - r.layout->nHdrSize) / head);
    const int nNum = int(std::min<int64_t>(nStored, fits));
    const int nBefore = abm_w->nNum;

    void *frames = nNum ? ReAllocPtr2(abm_w->lpFrame, size_t(nNum) * sizeof(ABM_FRAME), sizeof(ABM_FRAME))
                        : abm_w->lpFrame;
    if (nNum && !frames) {
        CloseAbmProfile(&r);
        ShowErrorMessage(MessageOwner(abm_w), IDS_NO_MEMORY);
        return 0;
    }
    abm_w->lpFrame = static_cast<ABM_FRAME *>(frames);
    abm_w->nNum = nNum;
    guard.StartProgressFor(bDispProg, nNum);

    int read = 0;
    if (current && r.nFileSize == uint64_t(ABM_HDR_G9_SIZE) + uint64_t(ABM_RECORD_HEAD) * uint64_t(nNum)) {
        // No thumbnail stored: the records are taken as they are, whatever the layout type, so
        // that a later save writes the frames back instead of empty ones.
        for (; read < nNum; ++read) {
            uint32_t t = 0;
            if (!ReadAbmFrameHead(&r, &abm_w->lpFrame[read], &t)) break;
            guard.Step(read);
        }
    } else {
        for (; read < nNum; ++read) {
            ABM_FRAME &f = abm_w->lpFrame[read];
            uint32_t t = 0;
            if (!ReadAbmFrameHead(&r, &f, &t)) break;
            SetFrameFlag(&f, FRMFLAG_LOADED_A, TRUE);
            SetFrameFlag(&f, FRMFLAG_LOADED_B, TRUE);
            void *thumb = nullptr;
            if (t == 0) {
                if (!f.szFile[0] || bLoadThumb == ABM_LOAD_STORED_THUMBS) continue;
                wchar_t pic[MAX_PATH];
                int animated = 0;
                if (!GetFrameFilePath(abm_w, read, pic) || CheckFileExistence(pic) == 0 ||
                    !(thumb = CreateFrameThumb(MessageOwner(abm_w), abm_w, read, pic, 0, &animated)))
                    continue;
                SetFrameFlag(&f, FRMFLAG_ANIMATED, animated);
            } else if (bLoadThumb) {
                PhaseClock allocating("album profile: thumbnail blocks allocated");
                thumb = AllocPtr(t);
                allocating.Stop();
                if (!thumb) break;
                PhaseClock reading("album profile: thumbnail bytes read");
                if (!ReadAbmBytes(&r, thumb, t)) {
                    FreePtr(&thumb);
                    break;
                }
                reading.Stop();
            } else {
                if (!SkipAbmBytes(&r, t)) break;
                thumb = ABM_THUMB_IN_FILE;
            }
            SetFrameThumb(abm_w, read, thumb);
            guard.Step(read);
        }
    }
    // Fewer frames than counted, or bytes after the last one: a record length or the count is
    // damaged, and the frames beyond the damage are only in the file.
    const bool readShort = read < nStored || AbmProfileBytesLeft(&r) != 0;
    CloseAbmProfile(&r);
    MarkReadShort(path, readShort);
    if (readShort) LogKept(L"LoadAlbumProfile", path, path, ABMERR_DAMAGED);

    if (nStored > 0 && read == 0) {
        // Not one record readable: the profile stays for a later try or a repair.
        LogKept(L"LoadAlbumProfile", path, path, ABMERR_NOFRAMES);
        FreePtr(&abm_w->lpFrame);
        abm_w->nNum = nBefore;
        return 0;
    }
    abm_w->nNum = read;

    FreePtr(&abm_w->lpUnclaimed);
    abm_w->nUnclaimed = 0;
    if (bCheck && bLoadThumb) CollectUnclaimedAlbumFiles(abm_w);

    if (abm_w->nThumbCx == 0) abm_w->nThumbCx = g.nDpi * 136 / 96;
    if (abm_w->nThumbCy == 0) abm_w->nThumbCy = g.nDpi * 96 / 96;
    if (current) {
        ALBUMPROFILEHDRG9 h;
        AbmHdrG9FromBytes(h, r.hdr);
        abm_w->jpegq = h.jpegq ? h.jpegq : (g.set.JpegTnQuality != -1 ? g.set.JpegTnQuality : 0);  // -1: no older setting
        abm_w->j2kq = h.j2kq;
        abm_w->rcWnd = h.rcWnd;
        abm_w->XmlView = h.XmlView;
    }
    RestoreAlbumLayoutFile(abm_w);
    LayOutAlbumFrames(abm_w);
    return 1;
}

int CollectUnclaimedAlbumFiles(ABM_WND *abm_w)
{
    FreePtr(&abm_w->lpUnclaimed);
    abm_w->nUnclaimed = 0;
    wchar_t dir[MAX_PATH];
    if (g.bViewer || !g.bDataWritable || GetAbmIndex(abm_w) < 0 || GetAbmDir(abm_w, dir) <= 0) return 0;
    std::vector<std::wstring> files;
    CollectAlbumFiles(dir, files);
    // A frame's files are its own whether or not a thumbnail can be had of them.
    if (abm_w->lpFrame && !files.empty()) {
        const FileOwners owners(files);
        for (int i = 0; i < abm_w->nNum; ++i) ClaimFrameFiles(files, abm_w, i, &owners);
        // What is left is moved out of the album: every frame looks at it the long way first,
        // so that no frame's file is taken for a stray by a name the index did not fold alike.
        std::vector<std::wstring> left;
        std::vector<size_t> at;
        for (size_t k = 0; k < files.size(); ++k)
            if (!files[k].empty()) left.push_back(files[k]), at.push_back(k);
        for (int i = 0; i < abm_w->nNum && !left.empty(); ++i) ClaimFrameFiles(left, abm_w, i);
        for (size_t j = 0; j < left.size(); ++j) files[at[j]] = left[j];
    }
    size_t left = 0;
    for (auto &e : files) left += !e.empty();
    if (left) {
        auto *list = static_cast<wchar_t(*)[MAX_PATH]>(AllocPtr(left * sizeof(wchar_t[MAX_PATH])));
        if (list) {
            size_t k = 0;
            for (auto &e : files)
                if (!e.empty()) wcscpy(list[k++], e.c_str());
            abm_w->lpUnclaimed = list;
            abm_w->nUnclaimed = int(left);
        }
    }
    return 1;
}

int SaveToAlbumProfile(HWND owner, ABM_WND *abm_w)
{
    WriteDebugTrace(L"SaveToAlbumProfile", L"in");
    if (g.bViewer || !g.bDataWritable || abm_w->lpFrame) return 1;
    HCURSOR hOld = SetCursor(LoadCursorW(nullptr, IDC_WAIT));
    wchar_t path[MAX_PATH];
    ABM_PROFILE_READER r{};
    int ok = 0;
    if (GetAbmProfilePath(abm_w, path) && OpenAbmProfile(&r, path)) {
        if (r.layout->layout != ABM_LAYOUT_G9) {
            // Current fields written over another layout's header would garble it: nothing is
            // written, and the user is told as for every other failed save.
            LogKept(L"SaveToAlbumProfile", path, path, ABMERR_MAGIC);
            ShowErrorMessage(owner, IDS_WRITE_FAILED);
        } else {
            // The album's fields over the header as it was read: its magic, the reserved
            // bytes and what lies behind the last field stay as they are.
            ALBUMPROFILEHDRG9 h, read;
            AbmWndToHdr(&h, abm_w);
            AbmHdrG9FromBytes(read, r.hdr);
            memcpy(h.reserved8848, read.reserved8848, sizeof h.reserved8848);
            std::vector<uint8_t> fields(ABM_HDR_G9_SIZE), hdr(r.hdr, r.hdr + ABM_HDR_G9_SIZE);
            AbmHdrG9ToBytes(fields.data(), h);
            constexpr size_t kFieldsFrom = 8, kFieldsEnd = 9512;
            memcpy(hdr.data() + kFieldsFrom, fields.data() + kFieldsFrom, kFieldsEnd - kFieldsFrom);
            ABM_PROFILE_WRITER w;
            // The frame records are copied as raw bytes in chunks of at most 1 MB.
            constexpr uint32_t kChunk = 1 << 20;
            void *buf = AllocPtr(kChunk);
            if (!buf) {
                ShowErrorMessage(owner, IDS_NO_MEMORY);
            } else if (!BeginAbmProfileWrite(&w, path, g.szTempDir, TRUE)) {
                ShowFileCreateError(owner, TempFileNamed(w, path, true));
            } else {
                WriteAbmBytes(&w, hdr.data(), ABM_HDR_G9_SIZE);
                uint64_t left = r.nFileSize - ABM_HDR_G9_SIZE;
                while (left && !w.nError) {
                    uint32_t chunk = uint32_t(std::min<uint64_t>(left, kChunk));
                    if (!ReadAbmBytes(&r, buf, chunk)) {
                        w.nError = ABMERR_WRITE;
                        break;
                    }
                    WriteAbmBytes(&w, buf, chunk);
                    left -= chunk;
                }
                CloseAbmProfile(&r);
                ok = CommitAbmProfileWrite(&w);
                if (!ok) ShowErrorMessage(owner, IDS_WRITE_FAILED);
            }
            FreePtr(&buf);
        }
    } else if (path[0] && r.nError != ABMERR_OPEN) {
        LogKept(L"SaveToAlbumProfile", path, path, r.nError);
    }
    CloseAbmProfile(&r);
    SetCursor(hOld);
    return ok;
}

namespace {

std::mutex s_damagedMutex;
std::vector<ABM_DAMAGED_CONVERSION> s_damaged;

int ConvertProfile(const wchar_t *out, const wchar_t *in, int nAbm, int *pError)
{
    int converted = 0, dummy = 0;
    int &error = pError ? *pError : dummy;
    wchar_t kept[MAX_PATH] = L"";
    int ok = ConvertAbmProfileToG9(out, in, g.szTempDir, &converted, &error, TraceConversion, kept, MAX_PATH);
    if (!ok && error == ABMERR_CREATE) ShowFileCreateError(g.hwndMain, g.szTempDir);
    if (ok && error == ABMERR_DAMAGED) {
        LogKept(L"MMalbum8ToMMalbum9", in, kept[0] ? kept : L"\"MMalbum.bad\" beside it", error);
        // Told once the bookshelf is open, where the album's name is known and no progress
        // window stands in front.
        std::lock_guard<std::mutex> lock(s_damagedMutex);
        s_damaged.push_back({nAbm, kept});
    }
    if (converted) {
        g_bProfileConverted = 1;
        ConvertAbmTextsToUnicode(nAbm);
    }
    return ok;
}

} // namespace

std::vector<ABM_DAMAGED_CONVERSION> TakeDamagedConversions()
{
    std::lock_guard<std::mutex> lock(s_damagedMutex);
    std::vector<ABM_DAMAGED_CONVERSION> taken;
    taken.swap(s_damaged);
    return taken;
}

int MMalbum8ToMMalbum9(const wchar_t *out, const wchar_t *in, int nAbm) { return ConvertProfile(out, in, nAbm, nullptr); }

DWORD MMalbum9ToMMalbum8(void **ppBlock, const wchar_t *path, int)
{
    *ppBlock = nullptr;
    std::vector<uint8_t> bytes;
    int error = 0;
    if (!ConvertAbmProfileToG(&bytes, path, &error, TraceConversion)) return 0;
    void *block = AllocPtr(bytes.size());
    if (!block) return 0;
    memcpy(block, bytes.data(), bytes.size());
    *ppBlock = block;
    return DWORD(bytes.size());
}

void ConvertAbmTextsToUnicode(int nAbm)
{
    wchar_t dir[MAX_PATH] = L"";
    if (!MakeAbmFilePathByNum(nAbm, dir)) return;
    WIN32_FIND_DATAW fd;
    HANDLE h = FindFirstFileW((std::wstring(dir) + L"\\*").c_str(), &fd);
    if (h == INVALID_HANDLE_VALUE) return;
    do {
        if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
        const wchar_t *ext = GetFileExtension(fd.cFileName);
        if (_wcsicmp(ext, L"TXT") != 0 && _wcsicmp(ext, L"XML") != 0) continue;
        std::wstring p = std::wstring(dir) + L"\\" + fd.cFileName;
        if (!IsUnicodeTextFile(p.c_str())) AnsiFile2UnicodeFile(p.c_str(), p.c_str());
    } while (FindNextFileW(h, &fd));
    FindClose(h);
}

namespace {

// Failures of the moment, not of the file: the profile is whole and may convert next time.
bool IsPassingProfileError(int error)
{
    switch (error) {
    case ABMERR_OPEN:
    case ABMERR_MEMORY:
    case ABMERR_CREATE:
    case ABMERR_WRITE:
    case ABMERR_MOVE:
    case ABMERR_REPLACE:
        return true;
    default:
        return false;
    }
}

} // namespace

int ReadAbmProfileHdr(uint8_t *hdr10240, int nAbm)
{
    wchar_t path[MAX_PATH] = ABM_PROFILE_NAME;
    if (!MakeAbmFilePathByNum(nAbm, path)) return 0;
    MarkUnconverted(path, false);
    if (CheckFileExistence(path) == 0) return 0;
    ABM_PROFILE_READER r{};
    // A profile of the current layout, all but those an older version wrote, needs no
    // conversion: its header is taken from this one read. Any other goes through the
    // conversion, which opens it itself, and is read after it.
    if (OpenAbmProfile(&r, path) && r.layout->layout == ABM_LAYOUT_G9) {
        memcpy(hdr10240, r.hdr, ABM_HDR_G9_SIZE);
        CloseAbmProfile(&r);
        return 1;
    }
    CloseAbmProfile(&r);
    int error = ABMERR_NONE;
    int ok = ConvertProfile(path, path, nAbm, &error);
    if (ok && OpenAbmProfile(&r, path) && r.layout->layout == ABM_LAYOUT_G9) {
        memcpy(hdr10240, r.hdr, ABM_HDR_G9_SIZE);
        CloseAbmProfile(&r);
        return 1;
    }
    if (ok) error = r.nError;
    CloseAbmProfile(&r);
    if (IsPassingProfileError(error)) {
        // A good profile that could not be converted now (no temporary file, a copy or a
        // replace that failed, the file in use) stays where it is, untouched, for the next
        // opening; the album is left out of this one's loads and saves.
        MarkUnconverted(path, true);
        LogKept(L"ReadAbmProfileHdr", path, path, error);
        if (error != ABMERR_CREATE) {
            const std::wstring text = std::wstring(L"アルバムのファイル「") + path +
                                      L"」を読み込めませんでした。\n"
                                      L"ファイルはそのまま残し、次に本棚を開くときにもう一度読み込みます。";
            ShowErrorMessage3(g.hwndMain, text.c_str(), nullptr, 0);
        }
        return 0;
    }
    // Whatever could not be read is moved aside, never deleted, so that the new profile the
    // bookshelf opening makes does not take the place of its frames.
    wchar_t kept[MAX_PATH];
    if (KeepBadAbmProfile(path, kept, MAX_PATH)) LogKept(L"ReadAbmProfileHdr", path, kept, error);
    else LogKept(L"ReadAbmProfileHdr", path, path, error);
    return 0;
}

void FreeAlbumFrames(ABM_WND *abm_w)
{
    if (abm_w) ReleaseFrames(abm_w);
}

bool IsAbmProfileReadShort(const ABM_WND *abm_w)
{
    wchar_t path[MAX_PATH];
    return abm_w && GetAbmProfilePath(abm_w, path) && WasReadShort(path);
}
