// One file into one frame: frame choice, copy or link, unique names, attachments, thumbnail,
// blackboard photo information and the album's default photo information.
#include "main/albumcommands/insert_file.h"
#include "main/albumcommands/file_times.h"
#include "main/albumcommands/abm_commands.h"
#include "main/albumcommands/drawing_links.h"
#include "main/albumcommands/insert_job.h"
#include "main/viewer/img_convert.h"
#include "main/composer/frame_moves.h"
#include "main/albumwindow/album_geometry.h"
#include "main/albumwindow/album_list.h"
#include "main/albumwindow/album_window.h"
#include "main/albumwindow/album_paint.h"
#include "main/albumwindow/album_view.h"
#include "main/albumwindow/album_open.h"
#include "main/storage/frame_picture_blocks.h"
#include "main/storage/bookshelf_view.h"
#include "main/storage/abm_import.h"
#include "main/albumcommands/abm_strings.h"
#include "main/albumcommands/frame_data.h"
#include "main/albumcommands/frame_ops.h"
#include "main/albumcommands/photo_inf_xml.h"
#include "main/albumcommands/new_photo_info.h"
#include "main/albumwindow/album_thumbs.h"
#include "main/startup/globals.h"
#include "main/startup/sound_effects.h"
#include "main/startup/media_types.h"
#include "main/startup/message_boxes.h"
#include "main/startup/paths.h"
#include "main/storage/abm_facts.h"
#include "main/storage/abm_paths.h"
#include "main/storage/abm_wnd.h"
#include "main/storage/bks_commands.h"
#include "main/storage/frame_attachments.h"
#include "main/storage/frame_media.h"
#include "main/storage/removable_media.h"
#include "main/viewer/album_loader.h"
#include "platform/Corvell/corvell.h"
#include "platform/Corvell/album_files.h"
#include "platform/Corvell/image_checks.h"
#include "platform/Corvell/picture_ops.h"
#include "platform/Corvell/pictures.h"
#include "platform/Corvell/url_links.h"
#include "shared/caldrix.h"
#include "shared/caldrix/photodb.h"
#include "shared/caldrix/zedir.h"
#include "shared/phase_clock.h"
#include "shared/photo_inf.h"
#include <cwchar>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

INSERT_FILE_FLAGS g_insertFlags;

namespace {

constexpr uint32_t kReservedKind = ABM_KIND_RESERVED;
constexpr int kConvertJ2k = 164;  // ConvertFrameImage's JPEG 2000


// The blackboard photo information of the picture through the metadata reader; none when the
// reader is not there or the picture carries none.
std::unique_ptr<PHOTO_INF> ReadBlackboard(const wchar_t *file)
{
    const LUMETRA_PROC reader = BlackboardReader();
    if (!reader) return nullptr;
    auto inf = std::make_unique<PHOTO_INF>();
    *inf = PHOTO_INF{};
    if (!reader(file, inf.get())) return nullptr;
    return inf;
}

std::wstring FolderOf(const wchar_t *path)
{
    std::wstring s(path, GetFileName(path) - path);
    if (s.size() > 3 && (s.back() == L'\\' || s.back() == L'/')) s.pop_back();
    return s;
}

std::wstring WithoutTrailingSlash(std::wstring s)
{
    if (s.size() > 3 && (s.back() == L'\\' || s.back() == L'/')) s.pop_back();
    return s;
}

// The target of a copy: the album folder and the file's name, shortened to fit, numbered until
// no file of the folder has its stem. A name free in itself is not enough: a picture of the
// same stem with another extension ("P1.PNG" beside a new "P1.JPG") owns the memo, rich memo,
// photo information and sound the new picture's would be written over or would take over.
bool MakeCopyTarget(const ABM_WND *abm_w, const wchar_t *file, wchar_t *out)
{
    wchar_t dir[MAX_PATH];
    if (GetAbmDir(abm_w, dir) <= 0) return false;
    std::wstring name = GetFileName(file), ext = GetFileExtension(file);
    std::wstring path = std::wstring(dir) + L"\\" + name;
    if (path.size() >= MAX_PATH - 4) {
        std::wstring stem = path.substr(0, path.size() - (ext.empty() ? 0 : ext.size() + 1));
        size_t keep = 256 - (ext.size() + 1) - 4;
        if (stem.size() > keep) {
            stem.resize(keep);
            if (!stem.empty() && IS_HIGH_SURROGATE(stem.back())) stem.pop_back();
        }
        path = stem + (ext.empty() ? L"" : L"." + ext);
    }
    if (path.size() >= MAX_PATH) return false;
    const size_t slash = path.find_last_of(L'\\');
    return FreeStemPath(path.substr(0, slash).c_str(), path.c_str() + slash + 1, out);
}

// Whether a copy to the target failed because a file or folder has that name (asked right after
// the failure).
bool TakenName(const wchar_t *target)
{
    const DWORD e = GetLastError();
    return e == ERROR_FILE_EXISTS || e == ERROR_ALREADY_EXISTS || CheckFileExistence(target) == 2;
}

} // namespace

namespace {

// The size and last write time of a file, by which a copy is told to hold what its source held
// when it was read (CopyFileW keeps the time).
struct FileStamp {
    ULONGLONG size = 0;
    FILETIME written{};
    bool known = false;
    bool operator==(const FileStamp &o) const
    {
        return known && o.known && size == o.size && written.dwLowDateTime == o.written.dwLowDateTime &&
               written.dwHighDateTime == o.written.dwHighDateTime;
    }
};

FileStamp StampOf(HANDLE h)
{
    // Not GetFileInformationByHandle: under Wine its volume query costs more than the rest.
    FileStamp s;
    LARGE_INTEGER size;
    if (h == INVALID_HANDLE_VALUE || !GetFileSizeEx(h, &size) || !GetFileTime(h, nullptr, nullptr, &s.written))
        return s;
    s.size = ULONGLONG(size.QuadPart);
    s.known = true;
    return s;
}

// The same of a closed file, without opening it (under Wine an open and close are two calls
// to the server; this is one look at the file).
FileStamp StampOf(const wchar_t *path)
{
    FileStamp s;
    WIN32_FILE_ATTRIBUTE_DATA d;
    if (!GetFileAttributesExW(path, GetFileExInfoStandard, &d) || (d.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
        return s;
    s.size = ULONGLONG(d.nFileSizeHigh) << 32 | d.nFileSizeLow;
    s.written = d.ftLastWriteTime;
    s.known = true;
    return s;
}

// What the reader thread is asked about one photo, and its answer. The answer counts only for a
// copy with the stamp the source had all through the reading.
struct PictureFacts {
    wchar_t path[MAX_PATH] = L"";
    FRAME_THUMB_RECIPE recipe{};  // the frame's turn before the Exif turn is applied
    int imgRotate = 0;
    bool wantThumb = false;
    wchar_t date[14] = {};        // the frame's time, kept when the file states none
    // The answer.
    FileStamp stamp;
    int exif = 0, orientation = 0;
    void *thumb = nullptr;
    int animated = 0;
    ~PictureFacts() { FreePtr(&thumb); }
};

// The Exif turn of a photo as the frame's rotation, from the frame's own.
int TurnedByExif(int rotation, int exif, int orientation, int imgRotate)
{
    if (!exif || imgRotate != 1) return rotation;
    switch (orientation) {
    case 3: return 180;
    case 6: return 90;
    case 8: return 270;
    default: return rotation;
    }
}

void ReadPictureFacts(PictureFacts *p)
{
    PhaseClock clock("album fill: second thread (Exif, thumbnail)");
    HANDLE h = CreateFileW(p->path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                           OPEN_EXISTING, 0, nullptr);
    if (h == INVALID_HANDLE_VALUE) return;
    const FileStamp before = StampOf(h);
    p->exif = GetExifShootingFacts(p->path, p->date, &p->orientation);
    if (p->wantThumb) {
        FRAME_THUMB_RECIPE r = p->recipe;
        r.nRotation = TurnedByExif(r.nRotation, p->exif, p->orientation, p->imgRotate);
        p->thumb = CreateThumbByRecipe(r, p->path, &p->animated);
    }
    // A file that changed while it was read answers nothing.
    if (StampOf(h) == before) p->stamp = before;
    CloseHandle(h);
}

// One thread that answers one photo at a time for the calling thread.
class PictureReader {
public:
    PictureReader()
    {
        InitializeCriticalSection(&lock_);
        InitializeConditionVariable(&wake_);
        thread_ = CreateThread(nullptr, 0, Run, this, 0, nullptr);
    }
    ~PictureReader()
    {
        if (thread_) {
            EnterCriticalSection(&lock_);
            closing_ = true;
            LeaveCriticalSection(&lock_);
            WakeAllConditionVariable(&wake_);
            WaitForSingleObject(thread_, INFINITE);
            CloseHandle(thread_);
        }
        DeleteCriticalSection(&lock_);
    }
    PictureReader(const PictureReader &) = delete;
    PictureReader &operator=(const PictureReader &) = delete;
    bool Running() const { return thread_ != nullptr; }
    // Hands the photo over; it belongs to the thread until Wait.
    void Ask(PictureFacts *p)
    {
        EnterCriticalSection(&lock_);
        asked_ = p;
        LeaveCriticalSection(&lock_);
        WakeAllConditionVariable(&wake_);
    }
    void Wait()
    {
        PhaseClock clock("album fill: waits for the second thread");
        EnterCriticalSection(&lock_);
        while (asked_) SleepConditionVariableCS(&wake_, &lock_, INFINITE);
        LeaveCriticalSection(&lock_);
    }

private:
    static DWORD WINAPI Run(void *self)
    {
        auto *r = static_cast<PictureReader *>(self);
        const HRESULT co = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        EnterCriticalSection(&r->lock_);
        for (;;) {
            while (!r->asked_ && !r->closing_) SleepConditionVariableCS(&r->wake_, &r->lock_, INFINITE);
            if (!r->asked_) break;
            PictureFacts *p = r->asked_;
            LeaveCriticalSection(&r->lock_);
            try {
                ReadPictureFacts(p);
            } catch (...) {
                // Nothing known: the calling thread reads the copy itself and meets what went wrong.
                p->stamp = FileStamp{};
            }
            EnterCriticalSection(&r->lock_);
            r->asked_ = nullptr;
            WakeAllConditionVariable(&r->wake_);
        }
        LeaveCriticalSection(&r->lock_);
        if (SUCCEEDED(co)) CoUninitialize();
        return 0;
    }
    CRITICAL_SECTION lock_;
    CONDITION_VARIABLE wake_;
    HANDLE thread_ = nullptr;
    PictureFacts *asked_ = nullptr;
    bool closing_ = false;
};

PictureReader *s_reader;

// A photo handed to the reader, taken back (waited for) at the latest when it goes out of scope.
class PictureReadAhead {
public:
    PictureFacts facts;
    ~PictureReadAhead() { Take(); }
    void Ask(PictureReader *r)
    {
        reader_ = r;
        reader_->Ask(&facts);
    }
    bool Asked() const { return reader_ != nullptr || taken_; }
    // The answer, once the thread has given it.
    PictureFacts &Take()
    {
        if (reader_) {
            reader_->Wait();
            reader_ = nullptr;
            taken_ = true;
        }
        return facts;
    }

private:
    PictureReader *reader_ = nullptr;
    bool taken_ = false;
};

} // namespace

// The frame of another open album that shows the file (a picture dragged out of an album):
// its index and that of its album, or -1 and -1.
struct SourceFrame {
    int album = -1, frame = -1;
    ABM_WND *Album() const { return album >= 0 ? static_cast<ABM_WND *>(g.lpAbm) + album : nullptr; }
};

// `i` is the album that holds the file (FindAlbumOfFile).
SourceFrame FindSourceFrame(const ABM_WND *target, const wchar_t *file, int i)
{
    SourceFrame s;
    if (g.bWizardOpen) return s;
    if (i < 0 || i >= g.nAbm) return s;
    const ABM_WND *a = static_cast<const ABM_WND *>(g.lpAbm) + i;
    if (a == target || !a->lpFrame) return s;
    int k = FindFrameByFile(a, file);
    if (k >= 0) s.album = i, s.frame = k;
    return s;
}

// Whether a file of the folder has the base name of `path` (its name without extension),
// whatever its extension.
static bool BaseNameTaken(const wchar_t *path)
{
    wchar_t pattern[MAX_PATH];
    lstrcpynW(pattern, path, MAX_PATH);
    if (!ChangeFileExtension(pattern, L"*")) return true;
    std::wstring base = GetFileName(path);
    base = base.substr(0, base.find_last_of(L'.'));
    WIN32_FIND_DATAW fd;
    HANDLE h = FindFirstFileW(pattern, &fd);
    bool taken = false;
    if (h != INVALID_HANDLE_VALUE) {
        do {
            std::wstring b = fd.cFileName;
            taken = !_wcsicmp(b.substr(0, b.find_last_of(L'.')).c_str(), base.c_str());
        } while (!taken && FindNextFileW(h, &fd));
        FindClose(h);
    }
    return taken || CheckFileExistence(path) != 0;
}

// A reserved frame takes the picture in its place, with the placeholder's prepared files: the
// picture is copied beside the placeholder first, then the placeholder and its files (photo
// information, memo, sound) take the picture's name, and the copy replaces the placeholder.
// Whatever fails leaves the frame and its files as they were (after a message). `target` is
// the picture's name in the album folder; it becomes one whose base no file has.
static int FillReservedFrame(HWND owner, ABM_WND *abm_w, int n, const wchar_t *file, wchar_t *target)
{
    if (BaseNameTaken(target)) {
        const std::wstring name = GetFileName(target), ext = GetFileExtension(target);
        const std::wstring stem = std::wstring(target).substr(0, wcslen(target) - (ext.empty() ? 0 : ext.size() + 1));
        bool found = false;
        for (int k = 2; k < 100000 && !found; ++k) {
            const std::wstring cand = stem + L"(" + std::to_wstring(k) + L")" + (ext.empty() ? L"" : L"." + ext);
            if (cand.size() >= MAX_PATH) break;
            lstrcpynW(target, cand.c_str(), MAX_PATH);
            found = !BaseNameTaken(target);
        }
        if (!found) {
            ShowErrorMessage(owner, IDS_NAME_TOO_LONG);
            return 0;
        }
    }
    wchar_t dir[MAX_PATH], side[MAX_PATH];
    lstrcpynW(dir, FolderOf(target).c_str(), MAX_PATH);
    if (!CreateTolvarTempFileName(dir, side) || !CopyFileW(file, side, TRUE)) {
        DeleteFileW(side);
        ShowErrorMessage(owner, IDS_WRITE_FAILED);
        return 0;
    }
    const std::wstring placeholder = abm_w->lpFrame[n].szFile;
    if (!RenameFrameFile(owner, abm_w, n, GetFileName(target), 0)) {
        DeleteFileW(side);
        return 0;
    }
    if (!MoveFileExW(side, target, MOVEFILE_REPLACE_EXISTING)) {
        DeleteFileW(side);
        RenameFrameFile(owner, abm_w, n, placeholder.c_str(), 0);
        ShowErrorMessage(owner, IDS_WRITE_FAILED);
        return 0;
    }
    SetFileAttributesW(target, FILE_ATTRIBUTE_NORMAL);
    return 1;
}

// A file of the temporary folder made for one insertion, removed when the insertion ends.
struct TemporaryFile {
    wchar_t path[MAX_PATH] = L"";
    ~TemporaryFile()
    {
        if (path[0]) DeleteFileW(path);
    }
};

// A page of the album's "_HTML_" folder as an internet shortcut in the temporary folder whose
// target is "file:" and the page's path below "_HTML_" (upper case, as the album's links are
// written). 1 with the shortcut's path in `link`; -1 after message 1254 for a page directly in
// "_HTML_" (nothing to put into a frame, nothing failed); 0 when the shortcut cannot be made.
static int MakeLocalPageLink(HWND owner, const ABM_WND *abm_w, const wchar_t *page, wchar_t *link)
{
    // The page's path below the album's own "_HTML_", both in their long forms.
    wchar_t dir[MAX_PATH], longDir[MAX_PATH], longPage[MAX_PATH];
    if (!GetAbmHtmlDir(abm_w, dir) || !GetLongPathNameW(dir, longDir, MAX_PATH) ||
        !GetLongPathNameW(page, longPage, MAX_PATH))
        return 0;
    const size_t n = wcslen(longDir);
    if (wcslen(longPage) <= n + 1 || _wcsnicmp(longPage, longDir, n) || (longPage[n] != L'\\' && longPage[n] != L'/'))
        return 0;
    std::wstring relative = longPage + n + 1;
    CharUpperBuffW(relative.data(), DWORD(relative.size()));
    if (relative.find_first_of(L"\\/") == std::wstring::npos) {
        ShowInformation(owner, IDS_LOCAL_HTML_IN_SUBFOLDER);
        return -1;
    }
    std::wstring name = GetFileName(page);
    const size_t dot = name.find_last_of(L'.');
    if (dot != std::wstring::npos && dot > 0) name.resize(dot);
    wchar_t path[MAX_PATH];
    if (swprintf(path, MAX_PATH, L"%ls\\%ls.url", WithoutTrailingSlash(g.szTempDir).c_str(), name.c_str()) < 0 ||
        !GetUniqueFileName(path))
        return 0;
    if (!CreateUrlLinkFile(path, (L"file:" + relative).c_str())) {
        DeleteFileW(path);
        return 0;
    }
    lstrcpynW(link, path, MAX_PATH);
    return 1;
}

// One frame of the shown spread drawn again where it is, its picture, focus border and memo
// area, and nothing else of the window.
static void DrawShownFrame(ABM_WND *abm_w, int n)
{
    if (n < 0 || n >= abm_w->nNum) return;
    RECT p = GetFrameImageRect(abm_w, n), m = GetFrameMemoRect(abm_w, n), r;
    InflateRect(&p, 4, 4);  // the focus border and the shadow
    if (!IsRectEmpty(&m)) InflateRect(&m, 2, 2);
    UnionRect(&r, &p, &m);
    const RECT area = {GetPageAreaLeft(abm_w), GetPageAreaTop(abm_w), GetPageAreaRight(abm_w), GetPageAreaBottom(abm_w)};
    RECT x;
    if (IntersectRect(&x, &r, &area)) RedrawAlbumWindow(abm_w, &x);
}

// The new frame brought into view: a cover shown gives way to the spread; a picture on another
// spread than the shown one turns the pages to it (during a job only for its first file, later
// ones there are not drawn), else only the frame is drawn again where it is, with the frame
// that had the focus before. Nothing moves while a bookshelf changes or delivered data comes
// in, in tree-view mode or while the album turns into its list.
static void ShowInsertedFrame(ABM_WND *abm_w, int n, int focusBefore)
{
    ABM_VIEW *v = GetAbmView(abm_w);
    if (!v || !abm_w->hWnd) return;
    const bool cover = v->bFrontCover || v->bBackCover;
    v->bFrontCover = v->bBackCover = 0;
    if (g.bChangingBks || g.bAutoAlbum || IsTreeViewMode() || v->bSwitchToList) return;
    const INSERT_JOB &j = g_insertJob;
    const bool job = j.lpFiles && j.abm_w == abm_w;
    const int top = GetPageTopFrame(abm_w, n);
    if (cover || (!job && top != abm_w->nPageAtom) || (job && j.nInserted == 0)) {
        abm_w->nPageAtom = top;
        SetFramePositions(abm_w);
        RedrawAlbumWindow(abm_w, nullptr);
    } else if (!job || top == abm_w->nPageAtom) {
        if (focusBefore != n && focusBefore >= 0 && focusBefore < abm_w->nNum &&
            GetPageTopFrame(abm_w, focusBefore) == abm_w->nPageAtom)
            DrawShownFrame(abm_w, focusBefore);
        DrawShownFrame(abm_w, n);
    }
}

// Whether the animation in the file is an animated JPEG (a JPEG stream of several pictures)
// rather than a GIF.
static bool IsAnimationJpgImage(const wchar_t *path)
{
    wchar_t found[16] = L"";
    return DefineFileExtension(path, found) && (!_wcsicmp(found, L"jpg") || !_wcsicmp(found, L"jpeg"));
}

// Names a copy cannot keep: a temporary ".tmp" of an animation becomes ".gaj" for an animated
// JPEG, else ".gif"; a name without extension takes the one its content calls for, or ".gas"
// when nothing is known of it. The frame's files follow the picture.
static void RepairFrameFileName(HWND owner, ABM_WND *abm_w, int n)
{
    const ABM_FRAME &f = abm_w->lpFrame[n];
    const wchar_t *ext = GetFileExtension(f.szFile);
    wchar_t path[MAX_PATH], found[16] = L"";
    if (!GetFrameFilePath(abm_w, n, path)) return;
    std::wstring want;
    if (!_wcsicmp(ext, L"tmp") && GetFrameFlag(&f, FRMFLAG_ANIMATED))
        want = IsAnimationJpgImage(path) ? L"gaj" : L"gif";
    else if (!ext[0])
        want = DefineFileExtension(path, found) && found[0] ? found : L"gas";
    if (want.empty()) return;
    std::wstring name = GetFileName(path);
    const size_t dot = name.find_last_of(L'.');
    if (dot != std::wstring::npos) name.resize(dot);
    RenameFrameFile(owner, abm_w, n, (name + L"." + want).c_str(), 0);
}

// The copy of a picture and the files of its name the copy brings with it (memo, rich memo,
// sound, photo information), as far as they were not there before; MoveToTemp takes them to
// the temporary folder, all under one new name with their own extensions.
class CopiedCompanions {
public:
    void Note(const wchar_t *target)
    {
        paths_.clear();
        target_ = target;
        targetWas_ = CheckFileExistence(target) != 0;
        for (const wchar_t *ext : {L"txt", L"rtf", L"XML"}) {
            wchar_t p[MAX_PATH];
            lstrcpynW(p, target, MAX_PATH);
            if (ChangeFileExtension(p, ext) && CheckFileExistence(p) == 0) paths_.push_back(p);
        }
        wchar_t sound[MAX_PATH];
        hadSound_ = FindSoundFile(target, sound) != 0;
    }
    void MoveToTemp()
    {
        // A file that was there before the copy is not this insertion's.
        if (target_.empty() || targetWas_ || CheckFileExistence(target_.c_str()) != 1) return;
        std::vector<std::wstring> moving = {target_};
        for (const std::wstring &p : paths_)
            if (CheckFileExistence(p.c_str()) == 1) moving.push_back(p);
        wchar_t sound[MAX_PATH];
        if (!hadSound_ && FindSoundFile(target_.c_str(), sound)) moving.push_back(sound);
        wchar_t base[MAX_PATH];
        if (!CreateTolvarTempFileName(g.szTempDir, base)) return;
        DeleteFileW(base);
        for (const std::wstring &p : moving) {
            wchar_t to[MAX_PATH];
            lstrcpynW(to, base, MAX_PATH);
            const wchar_t *ext = GetFileExtension(p.c_str());
            if (!ChangeFileExtension(to, ext[0] ? ext : L"tmp")) continue;
            SetFileAttributesW(p.c_str(), FILE_ATTRIBUTE_NORMAL);
            MoveFileExW(p.c_str(), to, MOVEFILE_COPY_ALLOWED);
        }
    }

private:
    std::wstring target_;
    std::vector<std::wstring> paths_;
    bool hadSound_ = false, targetWas_ = false;
};

// A photo that says it carries shooting data of which the picture's facts cannot be read (an
// Exif block over a damaged picture) is not taken.
static bool ShootingInfoUnreadable(const wchar_t *path, int exif)
{
    if (exif != 1) return false;
    auto info = std::make_unique<IMAGE_INFO>();
    return !GetImageInfo(path, nullptr, 0, info.get());
}

// A plain picture decoded here for the insertion, removed when the insertion ends.
struct DecodedCopy {
    wchar_t path[MAX_PATH] = L"";
    ~DecodedCopy()
    {
        if (path[0]) DeleteFileW(path);
    }
};

int InsertFileToFrame(HWND owner, wchar_t *file, ABM_WND *abm_w, int frame, int bFrameGiven, int bLink, int bReserved)
{
    return InsertKnownFileToFrame(owner, file, abm_w, frame, bFrameGiven, bLink, bReserved, nullptr);
}

int InsertKnownFileToFrame(HWND owner, wchar_t *file, ABM_WND *abm_w, int frame, int bFrameGiven, int bLink,
                           int bReserved, const INSERT_SOURCE_KIND *known)
{
    if (!file || !file[0] || !abm_w) return 0;
    struct Kept {
        void *reservedThumb = nullptr;  // a reserved frame's thumbnail, made before its files move
        int reservedAnimated = 0;
        ~Kept() { FreePtr(&reservedThumb); }
    } kept;
    PhaseClock checks("album fill: source checks (blackboard, key, kind, source album)");
    std::unique_ptr<PHOTO_INF> blackboard;
    if (g_insertFlags.bBlackboard) blackboard = ReadBlackboard(file);
    // A file already in the target frame is refused once the frames are in memory (below).
    wchar_t asGiven[MAX_PATH];
    lstrcpynW(asGiven, file, MAX_PATH);
    const bool targetFrameKnown = abm_w->lpFrame && frame >= 0 && frame < abm_w->nNum && HasFrameImage(abm_w, frame);
    if (targetFrameKnown) {
        wchar_t there[MAX_PATH];
        if (GetFrameFilePath(abm_w, frame, there) && !_wcsicmp(there, asGiven)) return 0;  // already there
    }
    int key = 0;
    // A page of the album's own web folder comes in as an internet shortcut to it.
    TemporaryFile pageLink;
    if (IsInAbmHtmlDir(abm_w, file)) {
        const int made = MakeLocalPageLink(owner, abm_w, file, pageLink.path);
        if (made <= 0) return made < 0 ? 1 : 0;
        lstrcpynW(file, pageLink.path, MAX_PATH);
        known = nullptr;
    }
    unsigned kind = known ? known->kind : GetMediaFileType(file, &key);  // the copy has the same content
    if (known) key = known->key;
    if (!kind) return 0;
    if (key < 0 || key >= 1000) return 0;  // damaged, or of a digital book
    const int holder = g.bWizardOpen && key <= 0 ? -1 : FindAlbumOfFile(abm_w, file);
    const SourceFrame source = FindSourceFrame(abm_w, file, holder);
    // A link to a page of another album's own web folder means nothing outside it.
    if (source.frame >= 0 && kind == ABM_KIND_URL && IsLocalUrlLinkFile(file, nullptr)) return 1;
    // A file of another album of the bookshelf comes only out of that album's open window, and
    // a key file only out of an open album. An album without password takes the plain picture,
    // decoded from a copy so that the key file stays as it was where it lies.
    DecodedCopy decoded;
    {
        const ABM_WND *of = holder >= 0 && holder < g.nAbm ? static_cast<ABM_WND *>(g.lpAbm) + holder : nullptr;
        const bool closedOther = of && of != abm_w && !of->hWnd;
        if (closedOther || (key > 0 && (!of || !of->hWnd))) {
            PlaySoundEffect(L"dame.wav");
            return 0;
        }
    }
    if (key > 0) {
        if (frame >= 0 && !ExistAbmPassword(abm_w)) {
            wchar_t copy[MAX_PATH];
            if (!CreateTolvarTempFileName(g.szTempDir, copy)) return 0;
            if (!CopyFileW(file, copy, FALSE) || !RetlieveFromKeyfile(copy, decoded.path)) {
                DeleteFileW(copy);
                decoded.path[0] = 0;
                return 0;
            }
            lstrcpynW(file, decoded.path, MAX_PATH);
            kind = GetMediaFileType(file);
            if (!kind) return 0;
        }
    }
    // Only a file that passed the checks above opens the album: the new picture shows in the
    // album's window, opened when it is not (its window loads the frames, or takes those a
    // caller already has in memory). The tree view shows the albums without their windows:
    // there the frames in memory take the picture.
    const bool treeFrames = IsTreeViewMode() && abm_w->lpFrame;
    if (!abm_w->hWnd && !treeFrames && !OpenAlbumWindow(owner, abm_w, 1)) return 0;
    // A window whose frames were let go has nothing to put the picture into.
    if (!abm_w->lpFrame) return 0;
    if (abm_w->hWnd && IsIconic(abm_w->hWnd)) ShowWindow(abm_w->hWnd, SW_RESTORE);
    if (bReserved)
        bReserved = frame >= 0 && frame < abm_w->nNum && HasFrameImage(abm_w, frame) &&
                    abm_w->lpFrame[frame].nKind == kReservedKind;
    if (!targetFrameKnown && frame >= 0 && frame < abm_w->nNum && HasFrameImage(abm_w, frame)) {
        wchar_t there[MAX_PATH];
        if (GetFrameFilePath(abm_w, frame, there) && !_wcsicmp(there, asGiven)) return 0;  // already there
    }
    checks.Stop();
    PhaseClock frames("album fill: frame made");
    StopAlbumThread(abm_w);
    // The cover shown will show the new picture: its cached picture goes.
    if (ABM_VIEW *v = GetAbmView(abm_w)) {
        if (frame == 0 && v->bFrontCover) FreePtr(&v->pFrontCoverDib);
        if (frame == abm_w->nNum && v->bBackCover) FreePtr(&v->pBackCoverDib);
    }

    bool inLinkDir = false;
    if (abm_w->szLinkDir[0]) {
        if (CheckFileExistence(abm_w->szLinkDir) == 2) {
            inLinkDir = !_wcsicmp(FolderOf(file).c_str(), WithoutTrailingSlash(abm_w->szLinkDir).c_str());
        } else {
            // The user is told once: the setting goes with the folder.
            wchar_t text[MAX_PATH + 200];
            wsprintfW(text, LoadMyString(g.hInst, IDS_LINK_FOLDER_GONE), abm_w->szLinkDir);
            abm_w->szLinkDir[0] = 0;
            ShowInformation3(owner, text, nullptr, 0);
        }
    }

    AbmAnimationPause pause;
    // The frame.
    int n = frame;
    if (n < 0) {
        if (abm_w->FixThumb) {
            n = abm_w->nNum;
            while (n > 0 && !HasFrameImage(abm_w, n - 1)) --n;
        } else {
            n = abm_w->nPageAtom;
        }
    }
    // How the frame was come by, so that a failure further on can give it back as it was.
    const int numBefore = abm_w->nNum, pageBefore = abm_w->nPageAtom, focusBefore = abm_w->nFocus;
    enum class Came { Used, Grown, Inserted } came = Came::Used;
    bool recordAdded = false;
    if (n >= abm_w->nNum) {
        if (!SetAbmFrameCount(owner, abm_w, n + 1, 0)) return 0;
        came = Came::Grown;
    } else if (HasFrameImage(abm_w, n) && !bReserved) {
        recordAdded = InsertEmptyFrameAddsRecord(abm_w);
        if (!InsertEmptyFrame(owner, abm_w, n)) return 0;
        came = Came::Inserted;
    }
    const ABM_FRAME usedBefore = abm_w->lpFrame[n];  // the empty frame the file goes into
    auto giveFrameBack = [&]() {
        // A reserved frame is refused before its files take the picture's name.
        if (bReserved || !abm_w->lpFrame || n >= abm_w->nNum) return;
        // The record as the frame choice left it (the empty frame, marks of copied memos and
        // sounds not yet set), then the frame made for the file goes again.
        const HWND cell = abm_w->lpFrame[n].hCell;
        abm_w->lpFrame[n] = usedBefore;
        abm_w->lpFrame[n].hCell = cell;
        if (came == Came::Used) return;
        if (came == Came::Inserted) TakeBackEmptyFrame(owner, abm_w, n, numBefore, recordAdded);
        else if (abm_w->nNum > numBefore) SetAbmFrameCount(owner, abm_w, numBefore, 0);
        abm_w->nPageAtom = pageBefore < abm_w->nNum ? pageBefore : 0;
        abm_w->nFocus = focusBefore < abm_w->nNum ? focusBefore : 0;
        if (abm_w->hWnd) SetFramePositions(abm_w);
    };

    // Copy or link. A reserved frame's prepared files lie in the album folder, where its
    // picture goes too.
    bool link = (IsScrapbookAlbum(abm_w) || g.set.Link || bLink) && !IsInBksDataDir(file) && !IsInTempFolder(file) &&
                !IsInSystemTempFolder(file) && !abm_w->szLinkDir[0];
    if (inLinkDir) link = true;
    if (bReserved) link = false;
    wchar_t target[MAX_PATH];
    if (link) lstrcpynW(target, file, MAX_PATH);
    else if (!MakeCopyTarget(abm_w, file, target)) {
        ShowErrorMessage(owner, IDS_NAME_TOO_LONG);
        return 0;
    }
    // A picture named ".key" that is no key file is named after what it holds.
    if (!link && key == 0 && !_wcsicmp(GetFileExtension(target), L"key")) {
        wchar_t ext[16];
        if (DefineFileExtension(file, ext) && ext[0]) ChangeFileExtension(target, ext);
    }
    // A photo's Exif facts and thumbnail are read from its source on the reader thread while
    // it is copied; they are used only if the copy holds what was read.
    PictureReadAhead ahead;
    if (s_reader && key == 0 && IsJpegFormat(int(kind)) && source.frame < 0 && !bReserved) {
        PictureFacts &p = ahead.facts;
        lstrcpynW(p.path, file, MAX_PATH);
        p.recipe = GetFrameThumbRecipe(abm_w, n);
        p.imgRotate = g.set.img_rotate;
        // A drawing turned into JPEG after the copy gets its thumbnail from the new file.
        p.wantThumb = p.recipe.nThumbType != 2 && !(g_bDrawingLink && !link);
        memcpy(p.date, abm_w->lpFrame[n].szShootDate, sizeof p.date);
        ahead.Ask(s_reader);
    }
    frames.Stop();
    if (!link) ForgetKeptDefaultPhotoInfo(target);
    PhaseClock copying("album fill: copies with attachments");
    if (bReserved) {
        // A reserved frame gives its prepared files to the picture: a picture of which no
        // thumbnail can be made is refused before they are touched.
        if (GetStillImageType(file) != 0 && !kept.reservedThumb) {
            int anim = 0;
            kept.reservedThumb = CreateThumbByRecipe(GetFrameThumbRecipe(abm_w, n), file, &anim);
            kept.reservedAnimated = anim;
            if (!kept.reservedThumb) return 0;
        }
        if (ShootingInfoUnreadable(file, IsExifFile(file))) return 0;
        if (!FillReservedFrame(owner, abm_w, n, file, target)) return 0;
    }
    // The companions the copy may bring that are not there yet: only what this insertion made
    // is taken away again when it fails.
    CopiedCompanions made;
    if (!link && !bReserved) made.Note(target);
    bool copied = bReserved || CopyFrameFileWithAttachments(abm_w, n, file, target, link, 0) != 0;
    if (!copied && !link && TakenName(target)) {
        // Someone took the name since it was chosen: the next stem free now.
        wchar_t again[MAX_PATH];
        const std::wstring folder = FolderOf(target);
        if (!FreeStemPath(folder.c_str(), GetFileName(target), again)) {
            ahead.Take();  // before the message box lets other commands run
            giveFrameBack();
            ShowErrorMessage(owner, IDS_NAME_TOO_LONG);
            return 0;
        }
        lstrcpynW(target, again, MAX_PATH);
        ForgetKeptDefaultPhotoInfo(target);
        made.Note(target);
        copied = CopyFrameFileWithAttachments(abm_w, n, file, target, link, 0) != 0;
    }
    if (!copied) {
        // What was copied before the failure goes aside with the rest: nothing of a picture that
        // did not come in stays in the album folder.
        ahead.Take();
        if (!link) made.MoveToTemp();
        giveFrameBack();
        ShowErrorMessage(owner, IDS_WRITE_FAILED);
        return 0;
    }

    copying.Stop();
    PictureFacts *facts = ahead.Asked() ? &ahead.Take() : nullptr;
    PhaseClock heads("album fill: picture heads (check, blackboard, Exif time and turn)");
    ABM_FRAME &f = abm_w->lpFrame[n];
    const FileStamp copy = StampOf(target);
    if (!copy.known) {
        // The copy cannot be read back: what was copied goes aside as for any refused picture.
        if (!link) made.MoveToTemp();
        giveFrameBack();
        return 0;
    }
    if (facts && !(facts->stamp == copy)) facts = nullptr;
    if (blackboard) {
        AdjustPhotoInfoForStd(blackboard.get(), g.bks.nPlanFlag);
        wchar_t xml[MAX_PATH];
        lstrcpynW(xml, target, MAX_PATH);
        if (ChangeFileExtension(xml, L"XML")) WritePhotoInfXml(xml, *blackboard);
    }
    int animated = 0;
    f.nKind = kind;
    int orientation = 0, exif = 0;
    // A file the reader found without Exif is asked again here: its answer may stand for a
    // read that failed.
    if (facts && facts->exif) {
        exif = facts->exif;
        orientation = facts->orientation;
        memcpy(f.szShootDate, facts->date, sizeof facts->date);
    } else {
        exif = GetExifShootingFacts(target, f.szShootDate, &orientation);
    }
    // A reserved frame's picture was asked before its prepared files took its name.
    if (!bReserved && ShootingInfoUnreadable(target, exif)) {
        if (!link) made.MoveToTemp();
        giveFrameBack();
        return 0;
    }
    if (exif) {
        f.szShootDate[14] = 0;
        // Photos turned in the camera are shown upright.
        f.nRotation = uint16_t(TurnedByExif(f.nRotation, exif, orientation, g.set.img_rotate));
    } else {
        ImageTimeStr(target, f.szShootDate);  // no time: the block is cleared
    }
    wchar_t shootTime[15] = {};
    wmemcpy(shootTime, f.szShootDate, 14);
    // The prepared information of a reserved frame takes the photo's shooting date.
    if (bReserved && shootTime[0]) {
        wchar_t xml[MAX_PATH];
        if (GetFrameXmlPath(abm_w, n, xml) && CheckFileExistence(xml) == 1) KXPhotoDateSet(xml, shootTime);
    }
    lstrcpynW(f.szFile, link ? target : GetFileName(target), MAX_PATH);
    if (link) {
        f.nKind = ABM_KIND_LINK;
        wchar_t root[4] = {target[0], L':', L'\\', 0};
        DWORD id = target[1] == L':' && MyGetDriveType(root) == DRIVE_REMOVABLE ? GetMediaId2(target) : 0;
        f.dwMediaId = id != DWORD(-1) ? id : 0;
        // A medium seen for the first time is named.
        wchar_t medium[256];
        if (f.dwMediaId && (FindMediaName(f.dwMediaId, medium), !medium[0])) RegisterMediaName(owner, target, 0);
    }
    // A reference drawing made in the spreadsheet program is kept as JPEG, in the quality the
    // user last chose for a conversion, else the program's; its thumbnail is made from the JPEG.
    if (g_bDrawingLink && !link && ConvertFrameImage(owner, abm_w, n, CONVERT_ANY_JPEG, 0, 0, 0, -1))
        GetFrameFilePath(abm_w, n, target);
    // A picture out of another album brings its thumbnail, animation and turn with it. No
    // thumbnail yet is no failure: the album window makes it when it shows the frame.
    const ABM_FRAME *from = source.frame >= 0 ? &source.Album()->lpFrame[source.frame] : nullptr;
    heads.Stop();
    PhaseClock thumbs("album fill: thumbnails");
    void *thumb = nullptr;
    if (from && from->hImage && from->hImage != ABM_THUMB_IN_FILE) {
        thumb = GetPtrCopy(from->hImage);
        if (!thumb) {
            // The source's thumbnail cannot be copied (memory ran out): the picture is refused
            // as one of which no thumbnail can be made.
            if (!link) made.MoveToTemp();
            giveFrameBack();
            return 0;
        }
        animated = GetFrameFlag(from, FRMFLAG_ANIMATED);
    }
    if (!thumb && facts && facts->thumb) {
        FRAME_THUMB_RECIPE made = facts->recipe;
        made.nRotation = TurnedByExif(made.nRotation, facts->exif, facts->orientation, facts->imgRotate);
        if (made == GetFrameThumbRecipe(abm_w, n)) {
            thumb = std::exchange(facts->thumb, nullptr);
            animated = facts->animated;
        }
    }
    if (!thumb && kept.reservedThumb) {
        thumb = std::exchange(kept.reservedThumb, nullptr);
        animated = kept.reservedAnimated;
    }
    if (!thumb) thumb = CreateFrameThumb(owner, abm_w, n, target, 0, &animated);
    // An album that keeps no pictures of its still images (the null marker) reads them from
    // their files whenever it draws them: a picture that cannot be read at all would be a
    // frame that never shows one, and is refused as one of which no thumbnail can be made.
    if (thumb && !from && GetFramePictureKind(thumb, GetPtrLen(thumb)) == FRMPIC_NULLMARK && GetStillImageType(target) != 0) {
        const SIZE probeSize = {160, 120};
        void *probe = DibFromFrameFile(target, nullptr, &probeSize);
        if (probe) FreePtr(&probe);
        else FreePtr(&thumb);
    }
    // A picture of which no thumbnail can be made is not taken: what was copied for it goes to
    // the temporary folder under one new name, the frame is given back as it was, and the
    // picture where it lies stays untouched.
    if (!thumb && !from && GetStillImageType(target) != 0) {
        if (!link) made.MoveToTemp();
        giveFrameBack();
        return 0;
    }
    if (from && from->nRotation) f.nRotation = from->nRotation;
    FreeFrameThumb(abm_w, n);  // a reserved frame's placeholder picture
    SetFrameThumb(abm_w, n, thumb);
    SetFrameFlag(&f, FRMFLAG_ANIMATED, animated != 0);
    const int focusWas = abm_w->nFocus;
    abm_w->nFocus = n;
    ShowInsertedFrame(abm_w, n, focusWas);

    thumbs.Stop();
    // A copied picture becomes JPEG (or JPEG 2000) when the settings ask for it, unless it is
    // animated or has a transparent colour, which the conversion would lose.
    if (!link && !g_bDrawingLink && !animated && (g.set.Jpeg == 1 || g.set.Jpeg == 2) &&
        GetTransparentColor(target) == -1) {
        if (g.set.Jpeg == 1 && !IsJpegFormat(int(f.nKind))) ConvertFrameImage(owner, abm_w, n, CONVERT_ANY_JPEG, 0, 0, 0, -1);
        if (g.set.Jpeg == 2 && IsImage(target) != CORVELL_IMG_J2K) ConvertFrameImage(owner, abm_w, n, kConvertJ2k, 0, 0, 0, -1);
    }
    if (!link) RepairFrameFileName(owner, abm_w, n);
    // An album shown as its list gets the cell of the new frame.
    if (IsAbmListViewSwitch(abm_w)) CreateThumbWindows(abm_w);
    // A blackboard photo goes out with its photo information, written above.
    if (abm_w->szLinkDir[0]) MoveFrameFileOut(abm_w, n, abm_w->szLinkDir, 1);
    PhaseClock info("album fill: photo information");
    // A blackboard photo's information is its blackboard's, fitted above.
    if (f.nKind != kReservedKind && !blackboard) {
        NEW_PHOTO photo;
        photo.shootTime = shootTime;
        photo.fromOtherAlbum = source.frame >= 0 && !bReserved;
        photo.reserved = bReserved != 0;
        photo.titleWanted = g_insertFlags.bTitleFromName != 0 && FindAlbumOfFile(nullptr, file) < 0 && source.frame < 0;
        photo.pasted = g_bPasteFromClipboard != 0;
        GiveNewPhotoDefaults(abm_w, n, photo);
    }
    return 1;
}

int IsInAbmHtmlDir(const ABM_WND *abm_w, const wchar_t *path)
{
    if (!abm_w || !path || !path[0]) return 0;
    // Asked for every file a job takes: a path that names no "_HTML_" at all is answered before
    // the file system is (a look for a missing folder reads the album folder under Wine).
    std::wstring upper = path;
    CharUpperBuffW(upper.data(), DWORD(upper.size()));
    if (upper.find(L"_HTML_") == std::wstring::npos) return 0;
    if (CheckFileExistence(path) == 0) return 0;
    wchar_t dir[MAX_PATH];
    if (!GetAbmHtmlDir(abm_w, dir) || CheckFileExistence(dir) != 2) return 0;
    wchar_t shortPath[MAX_PATH], shortDir[MAX_PATH];
    if (!GetShortPathNameW(path, shortPath, MAX_PATH) || !GetShortPathNameW(dir, shortDir, MAX_PATH)) return 0;
    const size_t n = wcslen(shortDir);
    return wcslen(shortPath) > n + 1 && !_wcsnicmp(shortPath, shortDir, n) && (shortPath[n] == L'\\' || shortPath[n] == L'/');
}

int AddReserveFrame(HWND owner, ABM_WND *a, int k)
{
    if (!a || !a->lpFrame || k < 0 || k >= a->nNum) return 0;
    if (HasFrameImage(a, k)) return 1;
    wchar_t reserve[MAX_PATH];
    if (!CreateTolvarTempFileName(g.szTempDir, reserve)) return 0;
    // The placeholder's own extension makes the frame a reserved one, not a plain picture.
    ChangeFileExtension(reserve, L"TPI");
    const int ok = CreateReserveImageFile(reserve) && InsertFileToFrame(owner, reserve, a, k, 0, 0, 0);
    DeleteFileW(reserve);
    if (owner) InvalidateRect(owner, nullptr, FALSE);
    return ok && HasFrameImage(a, k);
}

void StartFramePictureReader()
{
    if (s_reader) return;
    auto *r = new PictureReader();
    if (r->Running()) s_reader = r;
    else delete r;
}

void EndFramePictureReader()
{
    delete s_reader;
    s_reader = nullptr;
}
