// Frame files as one unit, frame copies between albums, and the deletion of frame data.
#include "main/albumcommands/frame_data.h"
#include "main/albumcommands/file_times.h"
#include "main/albumcommands/abm_commands.h"
#include "main/storage/abm_facts.h"
#include "platform/Corvell/pictures.h"
#include "main/albumcommands/abm_strings.h"
#include "main/albumcommands/frame_ops.h"
#include "main/albumprint/page_config.h"
#include "main/albumwindow/album_open.h"
#include "main/albumwindow/album_thumbs.h"
#include "main/startup/globals.h"
#include "main/startup/media_types.h"
#include "main/startup/message_boxes.h"
#include "main/startup/paths.h"
#include "main/storage/abm_paths.h"
#include "shared/album_profile/album_profile.h"
#include "main/storage/album_profile_ops.h"
#include "main/storage/bookshelf_album_array.h"
#include "main/storage/frame_attachments.h"
#include "main/storage/photo_info_lists.h"
#include "main/storage/frame_sound.h"
#include "main/storage/frame_memos.h"
#include "main/storage/bks_commands.h"
#include "main/storage/frame_media.h"
#include "main/storage/frame_selection.h"
#include "platform/Corvell/album_files.h"
#include "main/viewer/img_edits.h"
#include "main/viewer/img_wnd.h"
#include "platform/Corvell/corvell.h"
#include "shared/caldrix.h"
#include <algorithm>
#include <cwchar>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// Key files from this kind on belong to digital books: they stay key files wherever they go.
constexpr int kFirstBookKeyKind = 1000;

ABM_WND *AlbumAt(int i) { return &static_cast<ABM_WND *>(g.lpAbm)[i]; }

// The path with another extension (without the dot).
std::wstring WithExtension(const wchar_t *path, const wchar_t *ext)
{
    wchar_t buf[MAX_PATH];
    lstrcpynW(buf, path, MAX_PATH);
    if (!ChangeFileExtension(buf, ext)) return std::wstring();
    return buf;
}

// During a job: how the attributes of a copy made normal read back in the job's target folder.
// A copy that already reads so needs no reset: under Wine a copy of a plain file reads the
// same before and after it, and the reset (an open, a write of the attributes and a close)
// cost a fifth of a millisecond a photo. Where the copy reads otherwise (Windows gives it the
// archive mark, which the reset clears) every copy is reset.
struct NormalAttributes {
    std::wstring folder;
    DWORD reads = INVALID_FILE_ATTRIBUTES;
};
bool s_attributesJob = false;
NormalAttributes s_normal;

void MakeAttributesNormal(const std::wstring &path)
{
    if (!s_attributesJob) {
        SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
        return;
    }
    const std::wstring folder(path.c_str(), GetFileName(path.c_str()) - path.c_str());
    const bool known = s_normal.reads != INVALID_FILE_ATTRIBUTES && !_wcsicmp(folder.c_str(), s_normal.folder.c_str());
    if (known && GetFileAttributesW(path.c_str()) == s_normal.reads) return;
    // Only a reset that took place tells how a normal copy reads.
    if (!SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL) || known) return;
    s_normal.folder = folder;
    s_normal.reads = GetFileAttributesW(path.c_str());
}

// bFresh: the target is a name no file has; one that came meanwhile is not overwritten. Under
// Wine a copy that may replace asks first for the target's name, which for a missing name
// reads the whole folder.
bool CopyPlain(const std::wstring &from, const std::wstring &to, bool bFresh = false)
{
    if (!CopyFileW(from.c_str(), to.c_str(), bFresh)) return false;
    MakeAttributesNormal(to);
    return true;
}

// A text attachment copied as UTF-16, an 8-bit one converted on the way.
bool CopyText(const std::wstring &from, const std::wstring &to)
{
    if (IsUnicodeTextFile(from.c_str())) return CopyPlain(from, to);
    return AnsiFile2UnicodeFile(from.c_str(), to.c_str()) != FALSE;
}

bool Exists(const std::wstring &p) { return !p.empty() && CheckFileExistence(p.c_str()) == 1; }

// Whether any other file shares the picture's base name: attachments differ from it only in
// their extension, so one search spares the probes of every kind for a photo that has none.
bool HasCompanionFilesScanned(const wchar_t *source)
{
    wchar_t pattern[MAX_PATH];
    lstrcpynW(pattern, source, MAX_PATH);
    if (!ChangeFileExtension(pattern, L"*")) return true;
    const wchar_t *name = GetFileName(source);
    WIN32_FIND_DATAW fd;
    HANDLE h = FindFirstFileW(pattern, &fd);
    if (h == INVALID_HANDLE_VALUE) return true;  // the probes decide
    bool other = false;
    do other = _wcsicmp(fd.cFileName, name) != 0;
    while (!other && FindNextFileW(h, &fd));
    FindClose(h);
    return other;
}

// During a job each source folder is listed once instead of once a photo: under Wine a
// pattern search reads the whole folder, so a fill from a large card folder grew faster than
// its photo count. A listing only answers which kinds of attachment there may be, sparing the
// probes of the others (each of them, too, read the whole folder for a missing name); the
// probes still decide, so it may say too much but never too little. It is kept while the folder's last write
// time stays, and only when that time lay well before the listing: a change within the file
// system's time step after the listing would not show. A folder that changes during the job
// (the album's own folder, sources moved away, a temporary folder being written) is searched
// per photo as without a job.
struct FolderListing {
    ULONGLONG written = 0;
    bool perPhoto = false;
    std::vector<std::wstring> names;  // upper-cased, sorted
};
bool s_listingJob = false;
std::map<std::wstring, FolderListing> s_listings;  // by the folder, upper-cased

std::wstring Upper(const wchar_t *s, size_t n)
{
    std::wstring u(s, n);
    if (n && !LCMapStringEx(LOCALE_NAME_INVARIANT, LCMAP_UPPERCASE, s, int(n), &u[0], int(n), nullptr, nullptr, 0))
        CharUpperBuffW(&u[0], DWORD(n));
    return u;
}

bool FolderWriteTime(const std::wstring &folder, ULONGLONG *t)
{
    WIN32_FILE_ATTRIBUTE_DATA d;
    return GetWriteTime(folder.c_str(), t, &d) && (d.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY);
}

// The folder's listing, taken again when the folder changed; null when the folder is to be
// searched per photo.
const FolderListing *ListingOf(const std::wstring &folder)
{
    ULONGLONG written = 0;
    if (!FolderWriteTime(folder, &written)) return nullptr;
    FolderListing &l = s_listings[Upper(folder.data(), folder.size())];
    if (l.perPhoto) return nullptr;
    if (!l.names.empty() && l.written == written) return &l;
    l.names.clear();
    l.perPhoto = true;
    if (!IsSettledWriteTime(written)) return nullptr;
    WIN32_FIND_DATAW fd;
    HANDLE h = FindFirstFileExW((folder + L"\\*").c_str(), FindExInfoBasic, &fd, FindExSearchNameMatch, nullptr, 0);
    if (h == INVALID_HANDLE_VALUE) return nullptr;
    do {
        if (wcscmp(fd.cFileName, L".") && wcscmp(fd.cFileName, L".."))
            l.names.push_back(Upper(fd.cFileName, wcslen(fd.cFileName)));
    } while (FindNextFileW(h, &fd));
    FindClose(h);
    ULONGLONG after = 0;
    if (!FolderWriteTime(folder, &after) || after != written || l.names.empty()) {
        l.names.clear();
        return nullptr;
    }
    std::sort(l.names.begin(), l.names.end());
    l.written = written;
    l.perPhoto = false;
    return &l;
}

// Which kinds of attachment the photo may have, as far as its folder's listing tells: memo,
// rich memo, photo information, or any other (drawing link, sound). Without a listing every
// kind may be there when the search finds a companion at all.
enum : unsigned { kMayMemo = 1, kMayRtf = 2, kMayXml = 4, kMayOther = 8, kMayAll = 15 };

unsigned CompanionKinds(const wchar_t *source)
{
    const wchar_t *name = GetFileName(source);
    if (!s_listingJob || name - source < 3 || name[-1] != L'\\' || name[-2] == L':')
        return HasCompanionFilesScanned(source) ? kMayAll : 0;  // no folder of its own to list
    const FolderListing *l = ListingOf(std::wstring(source, size_t(name - source - 1)));
    if (!l) return HasCompanionFilesScanned(source) ? kMayAll : 0;
    const std::wstring self = Upper(name, wcslen(name));
    const wchar_t *dot = wcsrchr(name, L'.');
    const std::wstring stem = Upper(name, dot ? size_t(dot - name) : wcslen(name));
    unsigned kinds = 0;
    if (stem != self && std::binary_search(l->names.begin(), l->names.end(), stem)) kinds |= kMayOther;
    const std::wstring prefix = stem + L".";
    for (auto it = std::lower_bound(l->names.begin(), l->names.end(), prefix);
         it != l->names.end() && !it->compare(0, prefix.size(), prefix); ++it) {
        if (*it == self) continue;
        const std::wstring ext = it->substr(prefix.size());
        kinds |= ext == L"TXT" ? kMayMemo : ext == L"RTF" ? kMayRtf : ext == L"XML" ? kMayXml : kMayOther;
    }
    return kinds;
}

} // namespace

void BeginAttachmentListings()
{
    s_listings.clear();
    s_listingJob = true;
    s_normal = NormalAttributes{};
    s_attributesJob = true;
}

void EndAttachmentListings()
{
    s_listingJob = false;
    s_listings.clear();
    s_attributesJob = false;
    s_normal = NormalAttributes{};
}

int CopyFrameFileWithAttachments(ABM_WND *abm_w, int n, const wchar_t *source, const wchar_t *target, int bLink,
                                 int bPictureOnly)
{
    if (!bLink && !CopyPlain(source, target, true)) return 0;
    const unsigned kinds = bPictureOnly ? 0 : CompanionKinds(source);
    if (!kinds) return 1;
    ABM_FRAME *f = abm_w && abm_w->lpFrame && n >= 0 && n < abm_w->nNum ? &abm_w->lpFrame[n] : nullptr;
    std::wstring memo = WithExtension(source, L"txt");
    if ((kinds & kMayMemo) && Exists(memo)) {
        if (!bLink && !CopyText(memo, WithExtension(target, L"txt"))) return 0;
        if (f) SetFrameFlag(f, FRMFLAG_MEMO, TRUE);
    }
    if (bLink) {
        wchar_t sound[MAX_PATH];
        if (f && (kinds & kMayOther) && FindSoundFile(source, sound)) SetFrameFlag(f, FRMFLAG_SOUND, TRUE);
        return 1;
    }
    std::wstring rtf = WithExtension(source, L"rtf");
    if ((kinds & kMayRtf) && Exists(rtf) && !CopyPlain(rtf, WithExtension(target, L"rtf"))) return 0;
    std::wstring xml = WithExtension(source, L"XML");
    if ((kinds & kMayXml) && Exists(xml)) {
        const std::wstring copy = WithExtension(target, L"XML");
        if (!CopyText(xml, copy)) return 0;
        // The photo information names the picture it now belongs to.
        if (KXxmCheck(copy.c_str()) == 1 && _wcsicmp(GetFileName(source), GetFileName(target)))
            KXPhotoInfoRename(copy.c_str(), GetFileName(target));
    }
    if (!(kinds & kMayOther)) return 1;
    wchar_t draw[MAX_PATH];
    lstrcpynW(draw, source, MAX_PATH);
    if (ExistDrawLinkFile(draw) && !CopyPlain(draw, WithExtension(target, GetFileExtension(draw)))) return 0;
    wchar_t sound[MAX_PATH];
    if (FindSoundFile(source, sound)) {
        if (!CopyPlain(sound, WithExtension(target, GetFileExtension(sound)))) return 0;
        if (f) SetFrameFlag(f, FRMFLAG_SOUND, TRUE);
    }
    return 1;
}

DRA_FILES_RESULT CopyDraFilesOf(HWND owner, const wchar_t *sourceFolder, const wchar_t *targetFolder,
                                const wchar_t *photoXml, int bCopy, std::vector<std::function<void()>> *undo)
{
    std::vector<std::wstring> entries;
    {
        GLOBAL_STRING_ARRAY names = nullptr;
        const int n = KXSanKouFileInfoGet(photoXml, &names, nullptr, nullptr);
        for (int i = 0; names && i < n; ++i) {
            if (names[i]) {
                entries.push_back(names[i]);
                GlobalFree(names[i]);
            }
        }
        if (names) GlobalFree(names);
    }
    if (entries.empty()) return DRA_FILES_NONE;
    auto remember = [undo](std::function<void()> step) {
        if (undo) undo->push_back(std::move(step));
    };
    const std::wstring fromDra = std::wstring(sourceFolder) + L"\\" ABM_DRA_DIR, toDra = std::wstring(targetFolder) + L"\\" ABM_DRA_DIR;
    const std::wstring xml = photoXml;
    for (const std::wstring &entry : entries) {
        std::wstring name = entry;
        if (!_wcsnicmp(name.c_str(), L"_DRA_/", 6) || !_wcsnicmp(name.c_str(), L"_DRA_\\", 6)) name.erase(0, 6);
        if (name.empty() || name.find_first_of(L"\\/:") != std::wstring::npos || name == L"." || name == L"..") continue;
        const std::wstring from = fromDra + L"\\" + name;
        if (CheckFileExistence(from.c_str()) != 1) continue;
        if (CheckFileExistence(toDra.c_str()) != 2) {
            // Without the folder the file cannot follow: the caller must not go on as if it
            // had (a move would delete what it thinks it moved).
            if (!CreateDirectoryW(toDra.c_str(), nullptr)) {
                ShowErrorMessage(owner, IDS_WRITE_FAILED);
                return DRA_FILES_FAILED;
            }
            remember([toDra] { RemoveDirectoryW(toDra.c_str()); });  // only when empty again
        }
        wchar_t to[MAX_PATH];
        if (swprintf(to, MAX_PATH, L"%ls\\%ls", toDra.c_str(), name.c_str()) < 0 || !GetUniqueFileName(to))
            return DRA_FILES_FAILED;
        const std::wstring target = to;
        if (_wcsicmp(GetFileName(to), name.c_str())) {
            // The copy takes a name of its own; the photo information names it so.
            const std::wstring renamed = std::wstring(L"_DRA_/") + GetFileName(to);
            if (!KXModifySanKouXmlInfo(photoXml, entry.c_str(), renamed.c_str())) return DRA_FILES_FAILED;
            remember([xml, entry, renamed] { KXModifySanKouXmlInfo(xml.c_str(), renamed.c_str(), entry.c_str()); });
        }
        if (bCopy) {
            if (!CopyFileW(from.c_str(), target.c_str(), TRUE)) return DRA_FILES_FAILED;
            remember([target] { DeleteFileW(target.c_str()); });
        } else {
            if (!MoveFileExW(from.c_str(), target.c_str(), MOVEFILE_COPY_ALLOWED | MOVEFILE_WRITE_THROUGH))
                return DRA_FILES_FAILED;
            remember([from, target] { MoveFileExW(target.c_str(), from.c_str(), MOVEFILE_COPY_ALLOWED | MOVEFILE_WRITE_THROUGH); });
        }
    }
    // The source folder goes when nothing but the thumbnail cache is left in it.
    DeleteFileW((fromDra + L"\\THUMBS.DB").c_str());
    if (CheckFileExistence(fromDra.c_str()) == 2 && RemoveDirectoryW(fromDra.c_str()))  // only an empty one
        remember([fromDra] { CreateDirectoryW(fromDra.c_str(), nullptr); });
    return DRA_FILES_DONE;
}

int CopyDraFiles(HWND owner, const wchar_t *sourceFolder, const wchar_t *targetFolder, const wchar_t *photoXml, int bCopy)
{
    return CopyDraFilesOf(owner, sourceFolder, targetFolder, photoXml, bCopy, nullptr) == DRA_FILES_DONE;
}

namespace {

// Frame s of a closed album, read from its profile: the record and its thumbnail.
int ReadProfileFrame(const ABM_WND *src, int s, ABM_FRAME *out, std::vector<uint8_t> *thumb)
{
    wchar_t path[MAX_PATH];
    if (GetAbmProfilePath(src, path) <= 0) return 0;
    ABM_PROFILE_READER r{};
    if (!OpenAbmProfile(&r, path)) return 0;
    int ok = 0;
    for (int k = 0;; ++k) {
        ABM_FRAME f{};
        uint32_t len = 0;
        if (!ReadAbmFrameHead(&r, &f, &len)) break;  // a short or impossible length ends it
        if (k < s) {
            if (!SkipAbmBytes(&r, len)) break;
            continue;
        }
        thumb->resize(len);
        if (len && !ReadAbmBytes(&r, thumb->data(), len)) break;
        *out = f;
        ok = 1;
        break;
    }
    CloseAbmProfile(&r);
    return ok;
}

// Whether a file or folder of the folder has the stem as its name or as its name up to an
// extension. A folder that cannot be searched counts as taken.
bool StemTaken(const std::wstring &base)
{
    if (GetFileAttributesW(base.c_str()) != INVALID_FILE_ATTRIBUTES) return true;
    WIN32_FIND_DATAW fd;
    HANDLE h = FindFirstFileW((base + L".*").c_str(), &fd);
    if (h == INVALID_HANDLE_VALUE) {
        const DWORD e = GetLastError();
        return e != ERROR_FILE_NOT_FOUND && e != ERROR_NO_MORE_FILES && e != ERROR_PATH_NOT_FOUND;
    }
    FindClose(h);
    return true;
}

// The path in `dir` for a picture named `name` whose stem no file there has yet, numbered
// "P1(2).PNG", "P1(3).PNG", ... like every unique name of the album: the picture's memo, rich
// memo, photo information and sound are written under its stem and must find no file of
// another picture there ("P1.PNG" beside "P1.JPG" would take over its attachments).
bool FreeStemPathIn(const wchar_t *dir, const wchar_t *name, wchar_t *out)
{
    const std::wstring n = name;
    const size_t dot = n.find_last_of(L'.');
    const std::wstring stem = dot == std::wstring::npos ? n : n.substr(0, dot);
    const std::wstring ext = dot == std::wstring::npos ? L"" : n.substr(dot);
    for (int k = 1; k < 10000; ++k) {
        const std::wstring base = std::wstring(dir) + L"\\" + (k == 1 ? stem : stem + L"(" + std::to_wstring(k) + L")");
        // Room is kept for the longest attachment extension.
        if (base.size() + std::max<size_t>(ext.size(), 5) >= MAX_PATH) return false;
        if (StemTaken(base)) continue;
        lstrcpynW(out, (base + ext).c_str(), MAX_PATH);
        return true;
    }
    return false;
}

} // namespace

bool FreeStemPath(const wchar_t *dir, const wchar_t *name, wchar_t *out)
{
    return FreeStemPathIn(dir, name, out);
}

namespace {

// bReferenceFiles: for a copy whose source is deleted afterwards (the deleted-images album, a
// move), everything the deletion takes goes along: the reference files the photo information
// registers (into the target album's "_DRA_") and the drawing files of the picture's name.
int CopyFrameInto(HWND owner, ABM_WND *src, int s, ABM_WND *dst, int t, bool bReferenceFiles)
{
    AbmAnimationPause pause;
    if (!dst->lpFrame || t < 0) return 0;
    // A copy that fails part-way takes back what it made in the target album: the files it
    // wrote, the frame it filled, the empty frame it put in and the frames it added.
    const int numBefore = dst->nNum;
    bool inserted = false, recordAdded = false;
    auto undoSlot = [&] {
        if (inserted) TakeBackEmptyFrame(owner, dst, t, numBefore, recordAdded);
        else if (dst->nNum > numBefore) SetAbmFrameCount(owner, dst, numBefore, 0);
        return 0;
    };
    if (t >= dst->nNum && !SetAbmFrameCount(owner, dst, t + 1, 0)) return undoSlot();
    if (HasFrameImage(dst, t)) {
        recordAdded = InsertEmptyFrameAddsRecord(dst);
        if (!InsertEmptyFrame(owner, dst, t)) return undoSlot();
        inserted = true;
    }

    ABM_FRAME from{};
    void *picture = nullptr;
    if (src->lpFrame) {
        if (s < 0 || s >= src->nNum) return undoSlot();
        from = src->lpFrame[s];
        if (from.hImage && from.hImage != ABM_THUMB_IN_FILE) picture = GetPtrCopy(from.hImage);
    } else {
        std::vector<uint8_t> thumb;
        if (!ReadProfileFrame(src, s, &from, &thumb)) return undoSlot();
        if (!thumb.empty()) {
            picture = AllocPtr(thumb.size());
            if (!picture) {
                ShowErrorMessage(owner, IDS_NO_MEMORY);
                return undoSlot();
            }
            memcpy(picture, thumb.data(), thumb.size());
        }
    }
    if (!from.szFile[0]) {
        FreePtr(&picture);
        return undoSlot();
    }
    // The source picture: a link's full path, else the name in the source album folder.
    wchar_t srcPath[MAX_PATH], srcDir[MAX_PATH], dstPath[MAX_PATH];
    if (from.nKind == ABM_KIND_LINK) {
        lstrcpynW(srcPath, from.szFile, MAX_PATH);
    } else if (GetAbmDir(src, srcDir) <= 0 || (lstrcpynW(srcPath, srcDir, MAX_PATH), !CatPath(srcPath, from.szFile))) {
        FreePtr(&picture);
        return undoSlot();
    }
    wchar_t dstDir[MAX_PATH];
    if (GetAbmDir(dst, dstDir) <= 0 || !FreeStemPath(dstDir, GetFileName(srcPath), dstPath)) {
        FreePtr(&picture);
        return undoSlot();
    }
    // The stem the copy's attachments are written under: no file of another picture has it.
    const std::wstring freeStem = WithExtension(dstPath, L"");
    if (!CopyPlain(srcPath, dstPath, true)) {
        FreePtr(&picture);
        return undoSlot();
    }
    const uint32_t copiedKind = GetMediaFileType(dstPath);
    // A locked album keeps its pictures as key files, an open one as pictures.
    const bool locked = ExistAbmPassword(dst) != FALSE;
    const int key = IsKeyFile(dstPath);
    bool restored = false;  // a key file's picture takes its own kind; a new key file keeps the picture's
    if (!locked && key > 0 && key < kFirstBookKeyKind) {
        wchar_t plain[MAX_PATH];
        if (!RetlieveFromKeyfile(dstPath, plain)) {
            DeleteFileW(dstPath);
            FreePtr(&picture);
            return undoSlot();
        }
        // The picture comes back under the name it stands for, which may be another picture's
        // stem there: it takes the free stem chosen for the copy.
        std::wstring free = WithExtension(plain, L"");
        if (_wcsicmp(free.c_str(), freeStem.c_str())) {
            const wchar_t *ext = GetFileExtension(plain);
            free = freeStem + (ext[0] ? L"." + std::wstring(ext) : L"");
            if (free.size() >= MAX_PATH || !MoveFileExW(plain, free.c_str(), MOVEFILE_COPY_ALLOWED)) {
                DeleteFileW(plain);
                FreePtr(&picture);
                return undoSlot();
            }
            lstrcpynW(plain, free.c_str(), MAX_PATH);
        }
        lstrcpynW(dstPath, plain, MAX_PATH);
        restored = true;
    } else if (locked && key == 0 && GetStillImageType(dstPath)) {
        wchar_t encoded[MAX_PATH];
        if (!ConvertToKeyfile(dstPath, encoded, nullptr, 0)) {
            DeleteFileW(dstPath);
            FreePtr(&picture);
            return undoSlot();
        }
        lstrcpynW(dstPath, encoded, MAX_PATH);
    }
    ABM_FRAME &f = dst->lpFrame[t];
    ABM_FRAME layout = f;
    f = from;
    f.nPage = layout.nPage;
    f.rcFrame = layout.rcFrame;
    f.rcMemo = layout.rcMemo;
    f.lfMemo = layout.lfMemo;
    f.crMemo = layout.crMemo;
    f.hCell = layout.hCell;
    f.hImage = picture;
    f.dwMediaId = 0;
    lstrcpynW(f.szFile, GetFileName(dstPath), MAX_PATH);
    if (restored) f.nKind = GetMediaFileType(dstPath);
    else if (from.nKind == ABM_KIND_LINK || (src->lpFrame && CheckAbmLinkFolder(src))) f.nKind = copiedKind;
    // The copy's own shooting time; a picture that states none keeps the time its frame had.
    wchar_t shot[15] = L"";
    if (ImageTimeStr(dstPath, shot) && shot[0]) {
        shot[14] = 0;
        lstrcpynW(f.szShootDate, shot, ARRAYSIZE(f.szShootDate));
    }

    // Attachments beside the picture: sound, memo and rich memo, photo information.
    std::vector<std::wstring> made = {dstPath};
    auto undoCopy = [&] {
        for (const std::wstring &m : made) {
            SetFileAttributesW(m.c_str(), FILE_ATTRIBUTE_NORMAL);
            DeleteFileW(m.c_str());
        }
        FreePtr(&dst->lpFrame[t].hImage);
        dst->lpFrame[t] = layout;
        return undoSlot();
    };
    // The sound and the memo go along when the frame has them (a closed album's frame by the
    // flags of its record). The information file goes whatever it holds: the deletion and the
    // moves that copy a frame first delete it from the source afterwards.
    const bool open = src->lpFrame != nullptr;
    const bool withSound = GetFrameFlag(&from, FRMFLAG_SOUND) || (open && HasFrameWav(src, s));
    const bool withMemo = open ? HasFrameMemo(src, s) != 0 : GetFrameFlag(&from, FRMFLAG_MEMO) != 0;
    bool soundCopied = false, memoCopied = false, infoCopied = false;
    wchar_t sound[MAX_PATH];
    if (withSound && FindSoundFile(srcPath, sound)) {
        const std::wstring to = WithExtension(dstPath, GetFileExtension(sound));
        if (!CopyPlain(sound, to)) return undoCopy();
        made.push_back(to);
        soundCopied = true;
    }
    const struct {
        const wchar_t *ext;
        bool wanted;
        bool *copied;
    } attachments[] = {{L"txt", withMemo, &memoCopied}, {L"rtf", withMemo, nullptr}, {L"XML", true, &infoCopied}};
    for (const auto &at : attachments) {
        std::wstring a = WithExtension(srcPath, at.ext);
        if (!at.wanted || !Exists(a)) continue;
        const std::wstring to = WithExtension(dstPath, at.ext);
        if (!CopyPlain(a, to)) return undoCopy();
        made.push_back(to);
        if (at.copied) *at.copied = true;
    }
    if (bReferenceFiles) {
        // What the deletion takes besides: the spreadsheet of the picture's name, a reference
        // drawing's drawing link and its schedule.
        std::vector<std::wstring> extra;
        const std::wstring xls = WithExtension(srcPath, L"xls"), srcXml = WithExtension(srcPath, L"XML");
        if (Exists(xls)) extra.push_back(xls);
        if (Exists(srcXml) && KXxmCheck(srcXml.c_str()) == 2) {
            wchar_t link[MAX_PATH];
            lstrcpynW(link, srcPath, MAX_PATH);
            if (ExistDrawLinkFile(link) && _wcsicmp(GetFileExtension(link), L"xls")) extra.push_back(link);
            const std::wstring mpp = WithExtension(srcPath, L"mpp");
            if (Exists(mpp)) extra.push_back(mpp);
        }
        for (const std::wstring &e : extra) {
            const std::wstring to = WithExtension(dstPath, GetFileExtension(e.c_str()));
            if (!CopyPlain(e, to)) return undoCopy();
            made.push_back(to);
        }
    }
    ABM_FRAME &copied = dst->lpFrame[t];
    SetFrameFlag(&copied, FRMFLAG_SOUND, soundCopied);
    SetFrameFlag(&copied, FRMFLAG_MEMO, memoCopied);
    std::wstring xml = WithExtension(dstPath, L"XML");
    if (infoCopied && KXxmCheck(xml.c_str()) == 1) {
        KXPhotoInfoRename(xml.c_str(), copied.szFile);
        if (bReferenceFiles) {
            wchar_t fromDir[MAX_PATH];
            std::vector<std::function<void()>> undo;
            if (GetAbmDir(src, fromDir) <= 0 ||
                CopyDraFilesOf(owner, fromDir, dstDir, xml.c_str(), 1, &undo) == DRA_FILES_FAILED) {
                for (auto it = undo.rbegin(); it != undo.rend(); ++it) (*it)();
                return undoCopy();
            }
        }
    }
    return 1;
}

} // namespace

int CopyFrameToAlbum(HWND owner, ABM_WND *src, int s, ABM_WND *dst, int t)
{
    return CopyFrameInto(owner, src, s, dst, t, false);
}

int CopyFrameToAlbumForMove(HWND owner, ABM_WND *src, int s, ABM_WND *dst, int t)
{
    if (!CopyFrameInto(owner, src, s, dst, t, true)) return 0;
    // The frames linked with the copy stay in the source album, and forget it when its frame is
    // deleted there: the copy's links to them go. A drawing keeps its information file (its
    // title and reserve) with no photo left.
    wchar_t xml[MAX_PATH];
    if (GetFrameXmlPath(dst, t, xml) && CheckFileExistence(xml) == 1) {
        const int kind = KXxmCheck(xml);
        if (kind == 1)
            for (const std::wstring &d : LinkedDrawingNames(xml)) KXSankouzuDel(xml, d.c_str());
        else if (kind == 2)
            for (const std::wstring &p : LinkedPhotoNames(xml)) KXSLinkPListRemove(xml, p.c_str());
    }
    return 1;
}

void RelinkFramesMovedTogether(ABM_WND *src, const std::vector<int> &from, ABM_WND *dst, const std::vector<int> &to)
{
    struct Moved {
        std::wstring was, now, srcXml, dstXml;
        int kind = 0;
    };
    std::vector<Moved> moved;
    for (size_t i = 0; i < from.size() && i < to.size(); ++i) {
        wchar_t a[MAX_PATH], b[MAX_PATH], ax[MAX_PATH], bx[MAX_PATH];
        if (!src->lpFrame || !dst->lpFrame || !GetFrameFilePath(src, from[i], a) || !GetFrameFilePath(dst, to[i], b) ||
            !GetFrameXmlPath(src, from[i], ax) || !GetFrameXmlPath(dst, to[i], bx) || CheckFileExistence(ax) != 1 ||
            CheckFileExistence(bx) != 1)
            continue;
        const int kind = KXxmCheck(ax);
        if ((kind == 1 || kind == 2) && KXxmCheck(bx) == kind) moved.push_back({GetFileName(a), GetFileName(b), ax, bx, kind});
    }
    auto names = [](const std::vector<std::wstring> &list, const std::wstring &name) {
        for (const std::wstring &n : list)
            if (!lstrcmpiW(n.c_str(), name.c_str())) return true;
        return false;
    };
    // A pair linked both ways in the source is linked again under the copies' names, once.
    for (const Moved &d : moved) {
        if (d.kind != 2) continue;
        const std::vector<std::wstring> photos = LinkedPhotoNames(d.srcXml.c_str());
        for (const Moved &p : moved)
            if (p.kind == 1 && names(photos, p.was) && names(LinkedDrawingNames(p.srcXml.c_str()), d.was))
                KXSankouzuSet(p.dstXml.c_str(), p.now.c_str(), d.dstXml.c_str(), d.now.c_str());
    }
}

int EnsureDeletedImageAlbum(HWND owner, ABM_WND **pp)
{
    const int index = pp && *pp ? GetAbmIndex(*pp) : -1;
    for (int i = 0; i < g.nAbm; ++i)
        if (IsDeletedImageAlbum(AlbumAt(i))) return i;
    ABM_WND rec;
    InitAbmWnd(&rec);
    rec.nCover = 6;  // the built-in cover of the deleted images
    lstrcpynW(rec.szName, LoadMyString(g.hInst, IDS_TRASH_ALBUM_TITLE), ARRAYSIZE(rec.szName));
    if (!AddNewAlbum(owner, &rec)) return -1;
    if (index >= 0) *pp = AlbumAt(index);
    return g.nAbm - 1;
}

namespace {

// Copies frame n into the deleted-images album, making that album when there is none. *pp
// follows the album when the album array moved. 1 when the picture is safe there.
int MoveFrameToTrash(HWND owner, ABM_WND **pp, int n)
{
    if (GetAbmIndex(*pp) < 0) return 0;
    const int t = EnsureDeletedImageAlbum(owner, pp);
    if (t < 0) return 0;
    ABM_WND *trash = AlbumAt(t);
    bool loadedHere = false;
    if (!trash->lpFrame) {
        if (!LoadAlbumProfile(trash, 0, 1, 0)) return 0;
        loadedHere = true;
    }
    int slot = 0;
    while (slot < trash->nNum && HasFrameImage(trash, slot)) ++slot;
    int ok = 1;
    if (slot >= trash->nNum) ok = SetAbmFrameCount(owner, trash, trash->nNum + 1, 0);
    trash = AlbumAt(t);
    if (ok) ok = CopyFrameInto(owner, *pp, n, trash, slot, true);
    if (loadedHere) {
        if (!SaveAlbumProfile(trash, 1, 0, 1)) ok = 0;
    } else if (trash->hWnd) {
        InvalidateRect(trash->hWnd, nullptr, FALSE);
    }
    return ok;
}

// bPictureTrash: the picture itself goes to the recycle bin where the system keeps one.
// bMoved: the frame went to another album; the drawings that stay here keep their
// information files when it was their last photo.
void DeleteFrameFiles(ABM_WND *abm_w, int n, int bPictureTrash, int bMoved)
{
    ABM_FRAME &f = abm_w->lpFrame[n];
    wchar_t pic[MAX_PATH];
    if (!GetFrameFilePath(abm_w, n, pic)) return;
    wchar_t albumDir[MAX_PATH];
    GetAbmDir(abm_w, albumDir);
    // Only what is the frame's own goes with it: the memo, the sound and the spreadsheet of any
    // picture, the drawing link and the schedule beside a reference drawing, a photo's or a
    // drawing's information. Files of the same name that are neither ("NSD", "mpp" beside a
    // photo, an XML of another kind) belong to the user and stay.
    std::wstring xml = WithExtension(pic, L"XML");
    const int info = Exists(xml) ? KXxmCheck(xml.c_str()) : 0;
    if (info == 2) {
        wchar_t link[MAX_PATH];
        lstrcpynW(link, pic, MAX_PATH);
        if (ExistDrawLinkFile(link)) MyDeleteFile(link, 0);
    }
    const std::wstring xls = WithExtension(pic, L"xls");
    if (Exists(xls)) MyDeleteFile(xls.c_str(), 0);
    for (const wchar_t *ext : {L"txt", L"rtf"}) {
        std::wstring a = WithExtension(pic, ext);
        if (Exists(a)) MyDeleteFile(a.c_str(), 0);
    }
    wchar_t sound[MAX_PATH];
    if (FindSoundFile(pic, sound)) MyDeleteFile(sound, 0);
    if (info == 1 || info == 2) {
        // The drawings it is linked with forget the photo, the photos forget the drawing.
        UnlinkFrameDrawings(abm_w, n, false, bMoved != 0);
        if (info == 1) {
            std::wstring dra = std::wstring(albumDir) + L"\\_DRA_";
            for (const std::wstring &name : RegisteredDrawings(xml.c_str())) {
                std::wstring p = dra + L"\\" + name;
                SetFileAttributesW(p.c_str(), FILE_ATTRIBUTE_NORMAL);
                MyDeleteFile(p.c_str(), 0);
            }
            MyDeleteFile((dra + L"\\THUMBS.DB").c_str(), 0);
            RemoveDirectoryW(dra.c_str());  // only when empty
        }
        MyDeleteFile(xml.c_str(), 0);
        std::wstring mpp = WithExtension(pic, L"mpp");
        if (info == 2 && Exists(mpp)) MyDeleteFile(mpp.c_str(), 0);
    }
    if (f.nKind == ABM_KIND_URL) {
        wchar_t html[MAX_PATH];
        if (GetHtmlLinkDir(abm_w, pic, html)) DeleteAllFilesUnderDir(html);
    }
    MyDeleteFile(pic, bPictureTrash);
}

// Whether the frame's picture lies in a folder of the album's own: its album folder or its
// linked folder.
bool InAlbumsOwnFolders(ABM_WND *abm_w, const wchar_t *pic)
{
    wchar_t albumDir[MAX_PATH];
    if (abm_w->szLinkDir[0] && IsPathInFolder(pic, abm_w->szLinkDir)) return true;
    return GetAbmDir(abm_w, albumDir) > 0 && IsPathInFolder(pic, albumDir);
}

// A picture kept on a removable medium is there to be deleted only while that very medium is
// in the drive and can be written: another medium may hold a file of the same path.
bool MediumPresentAndWritable(const ABM_FRAME &f, const wchar_t *pic)
{
    return f.dwMediaId && GetMediaId2(pic) == f.dwMediaId && IsThisDriveWritable(pic);
}

// Whether a frame other than n shows the picture at `pic`.
bool OtherFrameShows(ABM_WND *abm_w, int n, const wchar_t *pic)
{
    for (int k = 0; k < abm_w->nNum; ++k) {
        wchar_t p[MAX_PATH];
        if (k != n && HasFrameImage(abm_w, k) && GetFrameFilePath(abm_w, k, p) && !lstrcmpiW(p, pic)) return true;
    }
    return false;
}

// The image windows that show frame n of album `index` take their composed items into the
// picture and close.
void CloseFrameImageWindows(ABM_WND *abm_w, int index, int n)
{
    wchar_t pic[MAX_PATH];
    if (!HasFrameImage(abm_w, n) || !GetFrameFilePath(abm_w, n, pic)) return;
    for (int i = GetImgWndCount() - 1; i >= 0; --i) {
        IMG_WND *rec = GetImgWnd(i);
        if (!rec || rec->nAbm != index || lstrcmpiW(rec->szFile, pic)) continue;
        const HWND hwnd = rec->hWnd;
        CommitImageEdits(hwnd, rec, 0);
        if (IsWindow(hwnd)) DestroyWindow(hwnd);
    }
}

} // namespace

namespace {
int s_filesKept;
} // namespace

FrameFilesKept::FrameFilesKept() { ++s_filesKept; }
FrameFilesKept::~FrameFilesKept() { --s_filesKept; }

int DeleteFrameData(HWND owner, ABM_WND **pp, int n, int bRemove, int bTrash, int bMoved)
{
    ABM_WND *abm_w = *pp;
    bool loadedHere = false;
    if (!abm_w->lpFrame) {
        if (!LoadAlbumProfile(abm_w, 0, 1, 0)) return 0;
        loadedHere = true;
    }
    const int index = GetAbmIndex(abm_w);
    if (index < 0 || n < 0 || n >= abm_w->nNum) {
        // Nothing to empty: frames read only for this go again, as they were.
        if (loadedHere) FreeAlbumFrames(abm_w);
        return 0;
    }
    CloseFrameImageWindows(abm_w, index, n);
    if (bRemove) {
        // The removal may move the album list (its picture going to the trash album): the
        // caller's pointer follows.
        int removed = RemoveFrame(owner, abm_w, n, bMoved);
        *pp = abm_w = AlbumAt(index);
        // Frames loaded for the removal are written back: the frame's files are gone, and the
        // album must no longer name them.
        if (loadedHere && abm_w->lpFrame && !SaveAlbumProfile(abm_w, 1, 0, 1)) removed = 0;
        return removed;
    }
    int ok = 1;
    {
        AbmAnimationPause pause;
        if (HasFrameImage(abm_w, n)) {
            if (bTrash && g.set.TrashAbm && !IsDeletedImageAlbum(abm_w)) {
                if (!MoveFrameToTrash(owner, &abm_w, n)) {
                    *pp = abm_w = AlbumAt(index);
                    ShowErrorMessage(owner, IDS_TRASH_FAILED);
                    ok = 0;
                }
                *pp = abm_w = AlbumAt(index);
            }
            if (ok) {
                const ABM_FRAME &f = abm_w->lpFrame[n];
                wchar_t pic[MAX_PATH] = L"";
                GetFrameFilePath(abm_w, n, pic);
                // A link's picture is the user's own file outside the album; only a file in
                // the album's linked folder belongs to the album. A picture of a removable
                // medium goes only from the album's own folders, and only from that medium.
                bool own = !s_filesKept && (f.nKind != ABM_KIND_LINK ||
                                            (f.dwMediaId ? InAlbumsOwnFolders(abm_w, pic)
                                                         : abm_w->szLinkDir[0] && IsPathInFolder(pic, abm_w->szLinkDir)));
                if (own && f.dwMediaId && !MediumPresentAndWritable(f, pic)) own = false;
                if (own) DeleteFrameFiles(abm_w, n, f.dwMediaId ? g.set.TrashAbm : 0, bMoved);
                // The user's own picture and information stay where they are, but the frame
                // leaves the album: its drawings and photos in the album forget it, unless
                // another frame still shows the same picture. Information files outside the
                // album (beside the user's picture) are the user's too and stay as they are.
                else if (!OtherFrameShows(abm_w, n, pic)) UnlinkFrameDrawings(abm_w, n, true, bMoved != 0);
                FreeFrameThumb(abm_w, n);
                // The emptied frame stays where it is: it only leaves the multi-selection.
                RemoveAbmSelection(abm_w, n, FALSE);
            }
        }
        if (ok) {
            // The emptied frame keeps what belongs to its place (background, fixed memo font,
            // not hit by the pointer): only what came with its picture goes.
            uint8_t layout[FRAME_FLAG_AREA_SIZE];
            memcpy(layout, abm_w->lpFrame[n].abFlags, sizeof(layout));
            KeepLayoutFrameFlags(layout);
            ClearFrameKeepingPlace(abm_w, n);
            PutLayoutFrameFlags(&abm_w->lpFrame[n], layout);
        }
    }
    if (loadedHere && !SaveAlbumProfile(abm_w, 1, 0, 1)) ok = 0;
    return ok;
}
