// The scrap store: scrap files and scrap atom files read into albums as linked frames.
#include "main/composer/scrapbook.h"
#include "main/composer/composer_files.h"
#include "main/composer/pc_file_format.h"
#include "main/storage/abm_facts.h"
#include "main/storage/album_empty.h"
#include "main/albumcommands/frame_ops.h"
#include "main/albumprint/page_config.h"
#include "main/albumwindow/album_geometry.h"
#include "main/albumwindow/album_thumbs.h"
#include "main/albumwindow/album_view.h"
#include "main/albumwindow/album_window.h"
#include "main/startup/globals.h"
#include "main/startup/message_boxes.h"
#include "main/startup/paths.h"
#include "main/startup/progress.h"
#include "main/storage/abm_wnd.h"
#include "main/storage/album_animation_thread.h"
#include "main/storage/album_profile_ops.h"
#include "main/storage/bookshelf_album_array.h"
#include "platform/Corvell/pictures.h"
#include "platform/scoped_handles.h"
#include "shared/confined_path/confined_path.h"
#include "shared/le_bytes.h"
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr UINT kMsgNotScrap = 1698, kMsgNoMemory = 1602, kAskFreeFrames = 2009, kScrapbookName = 2541,
               kMsgAtomsKept = 2096;
// Seven letters and the closing zero make eight units, or 16 bytes. ReadScrapFileTag compares the
// zero too, and the picture count follows at byte 16.
constexpr wchar_t kScrapTag[] = L"MMscrap";
constexpr wchar_t kAtomTags[][11] = {L"Scrap_Atom", L"ScrapAtom1"};
constexpr uint32_t kMaxRecord = 256u << 20;  // no picture of a scrap record is larger

// Gives null for an index outside the array. The pointer leads into the shared array, so it is
// fetched again by index after an album has been inserted.
ABM_WND *AlbumAt(int i) { return i >= 0 && i < g.nAbm ? static_cast<ABM_WND *>(g.lpAbm) + i : nullptr; }

// ReadFile also succeeds at the end of a file with fewer bytes than asked for, so the count has to
// be compared as well.
bool ReadExact(HANDLE f, void *p, DWORD n)
{
    DWORD got = 0;
    return ReadFile(f, p, n, &got, nullptr) && got == n;
}

// The first frame from `from` on that holds no picture; -1 for none.
int NextFreeFrame(const ABM_WND *a, int from)
{
    for (int k = std::max(from, 0); k < a->nNum; ++k)
        if (!HasFrameImage(a, k)) return k;
    return -1;
}

// Frames per spread of the album's page configuration (at least one).
int FramesPerSpread(const ABM_WND *a)
{
    const int n = LoadPageConfig(a, nullptr, nullptr);
    return n > 0 ? n : 4;
}

// The album grows by whole spreads until `missing` more frames are free.
bool GrowBy(HWND owner, ABM_WND *a, int missing)
{
    const int per = FramesPerSpread(a);
    // Rounds up to whole spreads: 5 missing frames at 4 per spread give (5 + 3) / 4 * 4 = 8.
    const int add = (missing + per - 1) / per * per;
    return SetAbmFrameCount(owner, a, a->nNum + add, 0) != 0;
}

// The picture stored as frame k's: a linked frame naming its source.
void StorePicture(ABM_WND *a, int k, void *picture, const wchar_t *source)
{
    // The picture belongs to the frame from here on; both callers give up their pointer and must
    // not free it.
    SetFrameThumb(a, k, picture);
    ABM_FRAME &f = a->lpFrame[k];
    SetFrameFlag(&f, FRMFLAG_ANIMATED, IsThisAnimation(picture));
    f.nKind = ABM_KIND_LINK;
    wcsncpy(f.szFile, source, 259);
    // wcsncpy writes no closing zero when the source fills all 259 characters.
    f.szFile[259] = 0;
    // The view is refreshed only if the album's window is open, neither cover is showing and frame
    // k lies on the page shown. Filling other pages does not turn the book.
    const ABM_VIEW *v = GetAbmView(a);
    if (a->hWnd && v && !v->bFrontCover && !v->bBackCover && GetPageTopFrame(a, k) == a->nPageAtom) JumpToFrame(a, k);
}

std::wstring ScrapFolder() { return std::wstring(g.szInstallDir) + L"\\Scrap"; }

bool HasBadExtension(const wchar_t *name)
{
    const wchar_t *dot = wcsrchr(name, L'.');
    return dot && !_wcsicmp(dot, L".bad");
}

// Returns full paths of the files directly in the folder, without its subfolders. A missing folder
// gives an empty list.
std::vector<std::wstring> FolderFiles(const std::wstring &dir)
{
    std::vector<std::wstring> out;
    WIN32_FIND_DATAW fd;
    HANDLE h = FindFirstFileW((dir + L"\\*").c_str(), &fd);
    if (h == INVALID_HANDLE_VALUE) return out;
    do {
        if (!(fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) out.push_back(dir + L"\\" + fd.cFileName);
    } while (FindNextFileW(h, &fd));
    FindClose(h);
    return out;
}

} // namespace

// Accepts only full paths, either with a drive letter or with a server and share; a relative path
// or a bare drive root is refused. The parts after the root must also pass IsConfinedName.
bool IsAcceptableScrapSource(const wchar_t *path)
{
    if (!path || !path[0]) return false;
    const std::wstring p = path;
    std::wstring rest;
    if (p.size() > 3 && iswalpha(p[0]) && p[1] == L':' && p[2] == L'\\') {
        rest = p.substr(3);
    } else if (p.size() > 2 && p[0] == L'\\' && p[1] == L'\\') {
        // \\server\share\...: the server and the share are names like any other part.
        const size_t server = p.find(L'\\', 2), share = server == std::wstring::npos ? server : p.find(L'\\', server + 1);
        // For \\srv\pics\a.jpg the separators are found at 5 and 10, so "srv\pics" is checked here
        // and "a.jpg" remains as the rest.
        if (share == std::wstring::npos || !IsConfinedName(p.substr(2, share - 2))) return false;
        rest = p.substr(share + 1);
    } else {
        return false;
    }
    if (!IsConfinedName(rest)) return false;
    // A link is moved and deleted as the album's file; none may point into the program's own
    // folders or the system's.
    wchar_t windows[MAX_PATH] = L"";
    GetWindowsDirectoryW(windows, MAX_PATH);
    // The comparison ignores case and demands a backslash right after the folder name, so a folder
    // C:\Windows does not also rule out C:\Windows2. An empty folder name is skipped, as it would
    // match the start of any path.
    for (const wchar_t *own : {static_cast<const wchar_t *>(g.szInstallDir), static_cast<const wchar_t *>(g.szAppDataDir),
                               static_cast<const wchar_t *>(windows)})
        if (own[0] && p.size() > wcslen(own) && !_wcsnicmp(p.c_str(), own, wcslen(own)) && p[wcslen(own)] == L'\\') return false;
    return true;
}

// The buffer must hold 20 bytes. After success, bytes 16 to 19 hold the record count that
// LoadScrapFileToAlbum reads, so the caller needs no second read for it.
int ReadScrapFileTag(const wchar_t *path, uint8_t *tag20)
{
    memset(tag20, 0, 20);
    ScopedHandle f = OpenFileForReading(path);
    if (!f || !ReadExact(f.get(), tag20, 20)) return 0;
    for (size_t i = 0; i < 8; ++i)
        if (le::U16(tag20 + 2 * i) != uint16_t(kScrapTag[i])) return 0;
    return 1;
}

BOOL IsScrapFile(const wchar_t *path)
{
    uint8_t tag[20];
    return path && ReadScrapFileTag(path, tag);
}

// Works at three depths: without a name buffer only the tag is checked, with one the source and
// length too, and with ppPicture the picture is loaded and handed to the caller to free. The name
// buffer needs MAX_PATH characters and may be filled even when 0 is returned.
int ReadScrapAtomFile(const wchar_t *path, wchar_t *name, void **ppPicture)
{
    if (name) name[0] = 0;
    if (ppPicture) *ppPicture = nullptr;
    ScopedHandle f = OpenFileForReading(path);
    uint8_t head[SCRAP_ATOM_HEAD];
    if (!f || !ReadExact(f.get(), head, 20)) return 0;
    bool tagged = false;
    for (const auto &tag : kAtomTags) {
        bool same = true;
        for (size_t i = 0; i < 10; ++i) same = same && le::U16(head + 2 * i) == uint16_t(tag[i]);
        tagged = tagged || same;
    }
    if (!tagged) return 0;
    if (!name) return 1;
    if (!ReadExact(f.get(), head + 20, SCRAP_ATOM_HEAD - 20)) return 0;
    // The name takes 130 units of two bytes from byte 20, which ends at byte 280, where the
    // picture length begins.
    le::GetWStr(head + 20, 130, name, MAX_PATH);
    const uint32_t len = le::U32(head + 280);
    // The length comes from the file, so it is bounded before any memory is requested for it.
    if (!IsAcceptableScrapSource(name) || len > SCRAP_ATOM_MAX_PICTURE || len == 0) return 0;
    if (!ppPicture) return 1;
    MemBlock picture(AllocPtr(len));
    if (!picture || !ReadExact(f.get(), picture.get(), len) || !IsPictureBlock(picture.get())) return 0;
    *ppPicture = picture.release();
    return 1;
}

int LoadScrapFileToAlbum(HWND owner, const wchar_t *path, ABM_WND *abm_w)
{
    uint8_t tag[20];
    if (!abm_w || !ReadScrapFileTag(path, tag)) {
        ShowErrorMessage(owner, kMsgNotScrap);
        return 0;
    }
    ScopedHandle f = OpenFileForReading(path);
    LARGE_INTEGER size = {};
    if (!f || !GetFileSizeEx(f.get(), &size) || SetFilePointer(f.get(), 20, nullptr, FILE_BEGIN) != 20) {
        ShowErrorMessage(owner, kMsgNotScrap);
        return 0;
    }
    const int32_t count = le::I32(tag + 16);
    // Counts the bytes not yet consumed after the 20-byte tag; each record is measured against it
    // before its picture is allocated.
    uint64_t left = uint64_t(size.QuadPart) - 20;
    // Every record takes its head at least: a count the file cannot hold is damage.
    if (count < 0 || uint64_t(count) * SCRAP_RECORD_HEAD > left) {
        ShowErrorMessage(owner, kMsgNotScrap);
        return 0;
    }
    ABM_WND *a = abm_w;
    // An album that already holds pictures is used only if the user agrees to fill its free
    // frames.
    if (!IsAlbumEmpty(a) && !ShowQuestion(owner, kAskFreeFrames)) {
        // No: a new album of its own takes the pictures.
        ABM_WND fresh;
        InitAbmWnd(&fresh);
        wchar_t title[MAX_PATH];
        wcscpy_s(title, GetFileName(path));
        // The file name without its extension becomes the title; if nothing is left of it, the
        // standard name is used.
        if (wchar_t *dot = wcsrchr(title, L'.')) *dot = 0;
        lstrcpynW(fresh.szName, title[0] ? title : LoadMyString(g.hInst, kScrapbookName), 128);
        const int index = g.nAbm;
        if (!InsertNewAlbum(owner, index, &fresh) || !(a = AlbumAt(index))) return 0;
    }
    if (!a->hWnd && (!OpenAlbumWindow(owner, a, 1) || !a->hWnd)) return 0;
    // With 10 pictures, 7 free frames and 4 frames per spread, 3 are missing and the album grows
    // by 4. Growing beforehand lets the loop simply walk from one free frame to the next.
    const int missing = count - CountEmptyFrames(a);
    if (missing > 0 && !GrowBy(owner, a, missing)) return 0;
    int result = 1;
    {
        ProgressScope progress(nullptr, count, 1);
        AbmAnimationPause pause;
        int target = -1;
        for (int i = 0; i < count; ++i) {
            // Stopping is no failure: the pictures stored so far stay and the result remains 1.
            if (IsProgressAborted()) break;
            target = NextFreeFrame(a, target + 1);
            uint8_t head[SCRAP_RECORD_HEAD];
            if (target < 0 || left < SCRAP_RECORD_HEAD || !ReadExact(f.get(), head, SCRAP_RECORD_HEAD)) {
                ShowErrorMessage(owner, kMsgNotScrap);
                result = 0;
                break;
            }
            left -= SCRAP_RECORD_HEAD;
            const int32_t total = le::I32(head);
            wchar_t source[MAX_PATH];
            le::GetWStr(head + 4, 260, source, MAX_PATH);
            // The record's length and source come from the file: checked before they are used.
            if (total < int32_t(SCRAP_RECORD_HEAD) || uint32_t(total) > kMaxRecord ||
                uint64_t(total) - SCRAP_RECORD_HEAD > left || !IsAcceptableScrapSource(source)) {
                ShowErrorMessage(owner, kMsgNotScrap);
                result = 0;
                break;
            }
            // The stored length includes the record's head, so the check above must have ruled out
            // smaller values before this subtraction.
            const DWORD n = DWORD(total) - SCRAP_RECORD_HEAD;
            // At least one byte is requested, so that a null block can only mean a lack of memory.
            MemBlock picture(AllocPtr(n ? n : 1));
            if (!picture) {
                ShowErrorMessage(owner, kMsgNoMemory);
                result = 0;
                break;
            }
            if (!ReadExact(f.get(), picture.get(), n) || !IsPictureBlock(picture.get())) {
                ShowErrorMessage(owner, kMsgNotScrap);
                result = 0;
                break;
            }
            left -= n;
            StorePicture(a, target, picture.release(), source);
            StepProgress(i + 1);
        }
    }
    // Also reached after a damaged record, since the pictures stored before it stay in the album.
    RedrawAlbumWindow(a, nullptr);
    return result;
}

int CreateScrapbookFromScrapFolder(HWND owner)
{
    const std::wstring folder = ScrapFolder();
    std::vector<std::wstring> atoms, others;
    // Only the tag is read for sorting. A file with the right tag but a damaged body still counts
    // as an atom and is refused later, instead of being deleted among the others.
    for (const std::wstring &file : FolderFiles(folder)) {
        if (HasBadExtension(file.c_str())) continue;  // kept aside by an earlier opening
        (ReadScrapAtomFile(file.c_str(), nullptr, nullptr) ? atoms : others).push_back(file);
    }
    std::vector<std::wstring> imported, refused;
    bool stopped = false;
    if (!atoms.empty()) {
        ABM_WND fresh;
        InitAbmWnd(&fresh);
        lstrcpynW(fresh.szName, LoadMyString(g.hInst, kScrapbookName), 128);
        // The new album goes in at index 0, which is why it is fetched from there next.
        if (!InsertNewAlbum(owner, 0, &fresh)) return 0;
        ABM_WND *a = AlbumAt(0);
        ProgressScope progress(nullptr, int(atoms.size()), 0);
        if (!a || !LoadAlbumProfile(a, 0, 1, 0)) return 0;
        {
            AbmAnimationPause pause;
            int step = 0;
            for (const std::wstring &file : atoms) {
                wchar_t source[MAX_PATH];
                void *picture = nullptr;
                if (!ReadScrapAtomFile(file.c_str(), source, &picture)) {
                    refused.push_back(file);
                    continue;
                }
                int k = NextFreeFrame(a, 0);
                if (k < 0) {
                    if (!GrowBy(owner, a, 1) || (k = NextFreeFrame(a, 0)) < 0) {
                        // No frame has taken the picture yet, so it has to be freed here. This
                        // atom and those after it enter no list, and their files stay untouched;
                        // the ones already imported are still saved.
                        FreePtr(&picture);
                        stopped = true;
                        break;
                    }
                }
                StorePicture(a, k, picture, source);
                imported.push_back(file);
                StepProgress(++step);
            }
        }
        // The atom files go only once the profile holding their pictures is written; when it
        // cannot be (the save says why) they stay for the next opening.
        if (!SaveAlbumProfile(a, 1, 0, 1)) return 0;
    }
    // The folder is emptied of what was taken in and of what is no scrap; a file that could not
    // be read stays, renamed aside, and so does everything when the album could not grow.
    for (const std::wstring &file : imported) DeleteFileW(file.c_str());
    if (!stopped)
        for (const std::wstring &file : others) DeleteFileW(file.c_str());
    for (const std::wstring &file : refused) {
        // The ending is appended to the whole name, and HasBadExtension then skips the file at the
        // next opening, so it is not reported again.
        std::wstring aside = file + L".bad";
        wchar_t unique[MAX_PATH];
        wcscpy_s(unique, aside.c_str());
        GetUniqueFileName(unique);
        MoveFileW(file.c_str(), unique);
    }
    if (!refused.empty()) {
        wchar_t text[1024];
        _snwprintf(text, 1023, LoadMyString(g.hInst, kMsgAtomsKept), folder.c_str());
        // _snwprintf leaves out the closing zero when the text fills the buffer.
        text[1023] = 0;
        ShowErrorMessage3(owner, text, nullptr, 0);
    }
    // Success is also reported when there were no atoms, in which case no album was made, and when
    // some files were refused.
    return 1;
}
