// Dropped files: they go into the frames from the one under the drop point (a closed book opens
// at its first empty frame); dropped folders are searched to a bounded depth, and the drop
// handle is always finished.
#include "main/albumwindow/album_drop.h"
#include "main/albumwindow/album_view.h"
#include "main/albumwindow/album_open.h"
#include "main/albumwindow/album_paint.h"
#include "main/albumwindow/album_window.h"
#include "main/albumwindow/album_loader_thread.h"
#include "main/albumcommands/abm_commands.h"
#include "main/albumcommands/abm_bks_commands.h"
#include "main/albumcommands/abm_insert.h"
#include "main/albumcommands/abm_intake.h"
#include "main/albumcommands/insert_job.h"
#include "main/albumwindow/album_geometry.h"
#include "main/albumcommands/frame_ops.h"
#include "main/albumwindow/album_drop_files.h"
#include "main/albumwindow/album_numbered_name.h"
#include "main/startup/paths.h"
#include "main/startup/window_kinds.h"
#include <algorithm>
#include "main/startup/message_boxes.h"
#include "main/storage/abm_wnd.h"
#include "main/startup/globals.h"
#include "main/entry/balloon_help.h"
#include "main/albumprint/layout_files.h"
#include "main/albumprint/page_layout.h"
#include "main/composer/composer_files.h"
#include "main/design/bookmark_add.h"
#include "main/design/bookmarks.h"
#include "main/design/cover_editor.h"
#include "main/design/design_packs.h"
#include "main/design/packed_cover.h"
#include "main/menus/design_pack.h"
#include "main/shelfwindow/shelf_skin.h"
#include "main/storage/abm_paths.h"
#include "main/storage/album_profile_ops.h"
#include "main/startup/media_types.h"
#include "main/startup/sound_effects.h"
#include "main/albumwindow/album_frame_drag.h"
#include "main/storage/frame_attachments.h"
#include "main/storage/frame_selection.h"
#include "main/viewer/img_wnd.h"
#include "main/albumcommands/abm_strings.h"
#include "shared/caldrix/photodb.h"
#include "shared/caldrix/records_util.h"
#include <memory>
#include "main/albumcommands/insert_file.h"
#include "main/albumcommands/frame_data.h"
#include "main/storage/frame_memos.h"
#include "main/storage/frame_sound.h"
#include "main/storage/album_transfer.h"
#include "main/storage/bookshelf_file_helpers.h"
#include "shared/caldrix.h"
#include "shared/photo_inf.h"
#include "platform/Corvell/pictures.h"
#include "platform/Corvell/album_files.h"
#include "platform/Corvell/image_checks.h"
#include "platform/scoped_handles.h"
#include "platform/Corvell/corvell.h"
#include <shellapi.h>
#include <cwchar>
#include <string>
#include <vector>
#include <array>
#include <cstdint>

namespace {

constexpr uint32_t kReservedFrame = MEDIA_KIND_RESERVED;

using PathList = std::vector<std::array<wchar_t, MAX_PATH>>;

// The files of a folder and its sub-folders, at most `bound` in the list; those found beyond
// it are counted in *leftOut. A folder that cannot be listed for another reason
// than a refused access (its path too long to search, a name the file system cannot give back,
// nested deeper than the search goes) sets *unlisted: its files would be missing without a word.
void AddFolder(const wchar_t *dir, PathList *out, int depth, bool *unlisted, int *leftOut, size_t bound)
{
    if (depth > 32) {
        if (unlisted) *unlisted = true;
        return;
    }
    wchar_t pattern[MAX_PATH];
    wcscpy(pattern, dir);
    if (!AppendPathPart(pattern, MAX_PATH, L"*")) {
        if (unlisted) *unlisted = true;
        return;
    }
    WIN32_FIND_DATAW fd;
    HANDLE h = FindFirstFileW(pattern, &fd);
    if (h == INVALID_HANDLE_VALUE) {
        const DWORD e = GetLastError();
        if (unlisted && e != ERROR_ACCESS_DENIED && e != ERROR_FILE_NOT_FOUND && e != ERROR_NO_MORE_FILES) *unlisted = true;
        return;
    }
    do {
        if (!wcscmp(fd.cFileName, L".") || !wcscmp(fd.cFileName, L"..")) continue;
        std::array<wchar_t, MAX_PATH> p{};
        wcscpy(p.data(), dir);
        if (!AppendPathPart(p.data(), MAX_PATH, fd.cFileName)) {
            if (unlisted) *unlisted = true;
            continue;
        }
        if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) AddFolder(p.data(), out, depth + 1, unlisted, leftOut, bound);
        else if (out->size() < bound) out->push_back(p);
        else ++*leftOut;
    } while (FindNextFileW(h, &fd));
    FindClose(h);
}

int FirstEmptyFrame(const ABM_WND *a)
{
    for (int k = 0; k < a->nNum; ++k)
        if (!HasFrameImage(a, k)) return k;
    return -1;
}

int AfterLastPicture(const ABM_WND *a)
{
    int first = 0;
    for (int k = 0; k < a->nNum; ++k)
        if (HasFrameImage(a, k)) first = k + 1;
    return first;
}

// Whether the rich text at `rtf` stands alone: no other file of its name, whatever the
// extension, lies beside it, and no frame of the album names a picture of that name (a frame
// whose picture is missing keeps its memo).
bool IsLoneRtf(const ABM_WND *a, const wchar_t *rtf)
{
    std::wstring pattern = rtf;
    const size_t dot = pattern.rfind(L'.');
    if (dot == std::wstring::npos) return false;
    pattern.replace(dot, std::wstring::npos, L".*");
    WIN32_FIND_DATAW fd;
    HANDLE h = FindFirstFileW(pattern.c_str(), &fd);
    if (h != INVALID_HANDLE_VALUE) {
        bool other = false;
        do other = _wcsicmp(fd.cFileName, GetFileName(rtf)) != 0;
        while (!other && FindNextFileW(h, &fd));
        FindClose(h);
        if (other) return false;
    }
    for (int k = 0; a->lpFrame && k < a->nNum; ++k) {
        wchar_t pic[MAX_PATH], memo[MAX_PATH];
        if (!a->lpFrame[k].szFile[0] || !GetFrameFilePath(a, k, pic)) continue;
        lstrcpynW(memo, pic, MAX_PATH);
        if (ChangeFileExtension(memo, L"rtf") && !_wcsicmp(memo, rtf)) return false;
    }
    return true;
}

// A rich-text memo left alone in the album folder under the name the next picture of the first
// file's name would get would be taken as that picture's memo: it goes. One that belongs to a
// picture of that name with another extension, or to a frame, is a memo and stays.
void RemoveLeftoverRtfMemo(const ABM_WND *a, const wchar_t *firstName)
{
    wchar_t path[MAX_PATH];
    lstrcpynW(path, firstName, MAX_PATH);
    if (!path[0] || !GetAbmFilePath(a, path)) return;
    MakeNumberedFileName(path);
    if (!ChangeFileExtension(path, L"rtf")) return;
    if (GetFileAttributesW(path) != INVALID_FILE_ATTRIBUTES && IsLoneRtf(a, path)) {
        SetFileAttributesW(path, FILE_ATTRIBUTE_NORMAL);
        DeleteFileW(path);
    }
}

} // namespace

bool TakeFirstOfTooMany(HWND owner, int taken, int leftOut)
{
    if (leftOut <= 0) return true;
    wchar_t text[400];
    _snwprintf(text, 400,
               L"ドロップされたファイルは %d 個ありますが、一度に取り込めるのは %d 個までです。\n"
               L"最初の %d 個だけを取り込み、残りの %d 個は取り込みません。よろしいですか?\n"
               L"(「いいえ」を選ぶと何も取り込みません)",
               taken + leftOut, taken, taken, leftOut);
    text[399] = 0;
    return ShowQuestion3(owner, text, nullptr, 0) != 0;
}

static int CollectFilesUpTo(const wchar_t *const *paths, int n, wchar_t (**ppOut)[MAX_PATH], bool *pUnlisted,
                            int *pLeftOut, size_t bound);

// The dropped paths with their folders searched through, however many files they hold; a
// folder that cannot be listed is told once (message 1778). Each dropped file is opened for
// reading once, as the shell's own file would be read.
static int FilesOfDrop(HWND hwnd, HDROP h, wchar_t (**ppOut)[MAX_PATH])
{
    UINT n = DragQueryFileW(h, 0xFFFFFFFF, nullptr, 0);
    std::vector<std::array<wchar_t, MAX_PATH>> names(n);
    std::vector<const wchar_t *> ptrs;
    for (UINT i = 0; i < n; ++i) {
        DragQueryFileW(h, i, names[i].data(), MAX_PATH);
        ptrs.push_back(names[i].data());
        const DWORD attr = GetFileAttributesW(names[i].data());
        if (attr != INVALID_FILE_ATTRIBUTES && !(attr & FILE_ATTRIBUTE_DIRECTORY)) {
            // What fails here is only noted: the insertion tells of a file it cannot take.
            HANDLE f = CreateFileW(names[i].data(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                   OPEN_EXISTING, 0, nullptr);
            if (f != INVALID_HANDLE_VALUE) CloseHandle(f);
        }
    }
    bool unlisted = false;
    const HCURSOR was = SetCursor(LoadCursorW(nullptr, IDC_WAIT));
    const int n2 = CollectFilesUpTo(ptrs.data(), int(ptrs.size()), ppOut, &unlisted, nullptr, SIZE_MAX);
    SetCursor(was);
    if (unlisted) ShowErrorMessage(hwnd, 1778);
    return n2;
}

// Files into the album from frame `first` on; the list is taken over.
static int InsertDroppedFiles(HWND hwnd, ABM_WND *a, int first, wchar_t (*files)[MAX_PATH], int count, bool move,
                              int bDropMark = 0, bool *pRan = nullptr, const wchar_t *lastDropped = nullptr)
{
    if (pRan) *pRan = false;
    // A reserved frame takes one picture in its place, never several; pictures of another
    // album of the bookshelf go in before it like any others.
    int reserved = 0;
    // A placeholder file that belongs to no album of the bookshelf is no picture to take in.
    int kept = 0;
    for (int i = 0; i < count; ++i)
        if (!IsReserveImageFile(files[i]) || FindAlbumOfFile(a, files[i]) >= 0) {
            if (kept != i) memcpy(files[kept], files[i], sizeof files[i]);
            ++kept;
        }
    count = kept;
    if (!count) return FreePtr(&files), 0;
    const int holder = FindAlbumOfFile(a, files[0]);
    const bool fromOtherAlbum = holder >= 0 && holder != GetAbmIndex(a);
    if (first >= 0 && first < a->nNum && a->lpFrame[first].nKind == kReservedFrame && !fromOtherAlbum) {
        if (count > 1) {
            ShowErrorMessage(hwnd, 1652);
            FreePtr(&files);
            return 0;
        }
        reserved = 1;
    }
    // A placeholder frame takes a picture, never a sound (a drop on the list names its last path).
    if (lastDropped && first >= 0 && first < a->nNum && a->lpFrame[first].nKind == kReservedFrame &&
        IsSoundExtension(GetFileExtension(lastDropped)))
        return FreePtr(&files), 0;
    if (pRan) *pRan = true;
    // The one picture for a reserved frame goes in as any dropped file does: moved when the drop
    // moves, with the drop mark and the image backup.
    if (reserved) {
        const int done = InsertFilesToAlbum(hwnd, a, first, files, count, move, bDropMark, 1, 1);
        FreePtr(&files);
        return done;
    }
    const bool ontoPlaceholder = first >= 0 && first < a->nNum && a->lpFrame[first].nKind == kReservedFrame;
    wchar_t firstName[MAX_PATH];
    lstrcpynW(firstName, GetFileName(files[0]), MAX_PATH);
    int done = InsertFilesToAlbum(hwnd, a, first, files, count, move, bDropMark, 1);
    FreePtr(&files);
    if (!ontoPlaceholder) RemoveLeftoverRtfMemo(a, firstName);
    return done;
}

// The list's own cells dragged out as files and dropped back on the list (its pane or a cell):
// every dropped path is one of the drag's. Their frames are in the album already.
static bool IsOwnListDragBack(const ABM_WND *a, HDROP drop)
{
    const ABM_VIEW *v = GetAbmView(a);
    if (!v || !v->bFrameDragRunning || !v->lpDragFiles || v->nDragFiles <= 0) return false;
    const UINT n = DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
    if (!n) return false;
    for (UINT i = 0; i < n; ++i) {
        wchar_t p[MAX_PATH] = L"";
        DragQueryFileW(drop, i, p, MAX_PATH);
        bool listed = false;
        for (int d = 0; d < v->nDragFiles && !listed; ++d) listed = !_wcsicmp(p, v->lpDragFiles[d]);
        if (!listed) return false;
    }
    return true;
}

int DropFilesToAbmList(HWND target, HDROP hDrop, ABM_WND *a, int nFrame)
{
    DropHandle drop{hDrop};
    if (!a || !a->lpFrame || g.bViewer || a->nAbmKind != 0) return 0;
    // The drag came back: it ends as a drag let go inside the list does, and nothing is
    // copied in again under new names.
    if (IsOwnListDragBack(a, drop.get())) {
        a->lpView->bFrameDragRunning = 0;
        return 0;
    }
    // A path that is gone or a file that does not open is told about once; the others still
    // go in. An album transfer file is never a frame's picture.
    const UINT n = DragQueryFileW(drop.get(), 0xFFFFFFFF, nullptr, 0);
    std::vector<std::array<wchar_t, MAX_PATH>> names(n);
    std::vector<const wchar_t *> taken, unreadable;
    for (UINT i = 0; i < n; ++i) {
        wchar_t *p = names[i].data();
        DragQueryFileW(drop.get(), i, p, MAX_PATH);
        const DWORD attr = GetFileAttributesW(p);
        if (attr == INVALID_FILE_ATTRIBUTES) {
            unreadable.push_back(p);
            continue;
        }
        if (!(attr & FILE_ATTRIBUTE_DIRECTORY)) {
            HANDLE f = CreateFileW(p, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
            if (f == INVALID_HANDLE_VALUE) {
                unreadable.push_back(p);
                continue;
            }
            CloseHandle(f);
            if (IsAlbumFile(p) >= 1) continue;
        }
        taken.push_back(p);
    }
    if (!unreadable.empty()) ShowUnreadableFiles(target, unreadable.data(), int(unreadable.size()));
    wchar_t(*files)[MAX_PATH] = nullptr;
    bool unlisted = false;
    int leftOut = 0;
    const int count = CollectDroppedFiles(taken.data(), int(taken.size()), &files, &unlisted, &leftOut);
    if (unlisted) ShowErrorMessage(target, 1778);
    if (!count) return 0;
    if (!TakeFirstOfTooMany(target, count, leftOut)) return FreePtr(&files), 0;
    // Files dropped on the list are copied in: a drop never deletes the user's sources.
    return InsertDroppedFiles(target, a, nFrame >= 0 ? nFrame : AfterLastPicture(a), files, count, 0, 0, nullptr,
                              names[n - 1].data());
}

int CollectDroppedFiles(const wchar_t *const *paths, int n, wchar_t (**ppOut)[MAX_PATH], bool *pUnlisted, int *pLeftOut)
{
    return CollectFilesUpTo(paths, n, ppOut, pUnlisted, pLeftOut, ABM_DROP_MAX_FILES);
}

static int CollectFilesUpTo(const wchar_t *const *paths, int n, wchar_t (**ppOut)[MAX_PATH], bool *pUnlisted,
                            int *pLeftOut, size_t bound)
{
    if (pUnlisted) *pUnlisted = false;
    int leftOut = 0;
    if (pLeftOut) *pLeftOut = 0;
    PathList list;
    for (int i = 0; i < n; ++i) {
        DWORD attr = GetFileAttributesW(paths[i]);
        if (attr == INVALID_FILE_ATTRIBUTES) continue;
        if (attr & FILE_ATTRIBUTE_DIRECTORY) {
            AddFolder(paths[i], &list, 0, pUnlisted, &leftOut, bound);
        } else if (list.size() >= bound) {
            ++leftOut;
        } else {
            std::array<wchar_t, MAX_PATH> p{};
            wcsncpy(p.data(), paths[i], MAX_PATH - 1);
            list.push_back(p);
        }
    }
    if (pLeftOut) *pLeftOut = leftOut;
    *ppOut = nullptr;
    if (list.empty()) return 0;
    auto *out = static_cast<wchar_t(*)[MAX_PATH]>(AllocPtr(sizeof(wchar_t[MAX_PATH]) * list.size()));
    if (!out) return 0;
    for (size_t i = 0; i < list.size(); ++i) memcpy(out[i], list[i].data(), sizeof(wchar_t[MAX_PATH]));
    *ppOut = out;
    return int(list.size());
}

static int DropListToAlbum(HWND hwnd, HWND source, ABM_WND *a, wchar_t (*files)[MAX_PATH], int count, POINT pt, int bClosed);

namespace {

bool IsReservedFrame(const ABM_WND *a, int k) { return a->lpFrame[k].nKind == kReservedFrame; }

bool CanOpenForReading(const wchar_t *path)
{
    HANDLE f = CreateFileW(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
    if (f == INVALID_HANDLE_VALUE) return false;
    CloseHandle(f);
    return true;
}

// A picture without photo information dropped on a photo with it becomes, when the user agrees
// (question 32441), a reference drawing of that photo; true when the drop was taken so (the
// frame then stays where it is), false when the frame is to move instead.
bool LinkDroppedDrawing(HWND hwnd, ABM_WND *a, int d, int t)
{
    if (IsFrameXmlPhoto(a, d) || IsReservedFrame(a, d)) return false;
    if (!HasFrameImage(a, t) || IsReservedFrame(a, t) || g.bks.nPlanFlag == 4 || !IsFrameXmlPhoto(a, t)) return false;
    wchar_t photoXml[MAX_PATH], photo[MAX_PATH], drawXml[MAX_PATH], drawing[MAX_PATH];
    if (!GetFrameXmlPath(a, t, photoXml) || !GetFrameFilePath(a, t, photo) || !GetFrameXmlPath(a, d, drawXml) ||
        !GetFrameFilePath(a, d, drawing))
        return false;
    auto links = std::make_unique<TAG_VALUE_LIST>();
    const int n = KXPLinkSListGet(photoXml, links.get());
    for (int k = 0; k < n && k < 256; ++k)
        if (!_wcsicmp(links->szValue[k], GetFileName(drawing))) return false;
    if (g.bks.nPlanFlag == 31 && n > 0) return false;
    if (!ConfirmOperationDN(hwnd, IDS_LINK_DROPPED_DRAWING)) return false;
    if (!KXSankouzuSet(photoXml, GetFileName(photo), drawXml, GetFileName(drawing)))
        KZMessage(L"参考図の登録に失敗しました");
    return true;
}

// Whether the window is an image window showing a picture of the album.
bool ShowsPictureOfAlbum(HWND w, const ABM_WND *a)
{
    IMG_WND *rec = nullptr;
    return FindImageWndRec(w, &rec) && rec && rec->nAbm >= 0 && rec->nAbm == GetAbmIndex(a);
}

} // namespace

// The frames of a drag that ends on its own album window. With fixed frames the frame under the
// drop point is the target slot: selected frames after it move there and to the slots behind,
// selected frames before it are put in before it; a single frame moves there or becomes the
// reference drawing of the photo there. In a free layout the frames go to the shown page at the
// drop point.
static void MoveFramesInAlbum(HWND hwnd, ABM_WND *a, POINT pt)
{
    ABM_VIEW *v = GetAbmView(a);
    const bool multi = HasAbmMultiSelection(a) != 0;
    const std::vector<int> chosen = DraggedFrames(a);
    const int dragged = v->nDragFrame >= 0 && v->nDragFrame < a->nNum ? v->nDragFrame : a->nFocus;
    if (a->FixThumb) {
        const int t = HitTestFrame(a, pt, nullptr);
        if (t < 0) return;
        if (multi && !chosen.empty()) {
            if (chosen.front() > t) {
                for (size_t i = 0; i < chosen.size(); ++i)
                    if (!MoveFrame(a, chosen[i], t + int(i))) break;
            } else if (chosen.back() < t) {
                int slot = t;
                for (int k : chosen) {
                    if (HasFrameImage(a, slot) && !InsertEmptyFrame(hwnd, a, slot)) break;
                    MoveFrame(a, k, slot++);
                }
            }
        } else if (dragged >= 0 && dragged < a->nNum && dragged != t) {
            if (!LinkDroppedDrawing(hwnd, a, dragged, t)) MoveFrame(a, dragged, t);
        }
    } else {
        std::vector<int> frames = multi ? chosen : std::vector<int>{};
        if (!multi && dragged >= 0 && dragged < a->nNum) frames.push_back(dragged);
        int page = GetFramePage(a, multi ? a->nPageAtom : a->nFocus);
        // Going to a later page the last goes first, so that the records still to move keep
        // their places; going back, the first.
        if (!frames.empty() && GetFramePage(a, dragged) < page) std::reverse(frames.begin(), frames.end());
        for (int k : frames) {
            // A frame already on the page stays and leaves the focus where it was; a moved one
            // is the focus, and its page (renumbered when a page emptied) is the target on.
            const bool moves = k >= 0 && k < a->nNum && a->lpFrame[k].nPage != page;
            if (!MoveFrameToPage(a, k, page, pt)) break;
            if (moves) page = GetFramePage(a, a->nFocus);
        }
    }
    ClearAbmSelection(a);
    FreeAbmPageCache(a);
    SetFramePositions(a);
    RedrawAlbumWindow(a, nullptr);
}

namespace {

// The tag file of a dragged bookmark: "text,colour,album,slot".
void DropBookmarkTag(HWND hwnd, ABM_WND *a, const wchar_t *tag, int k)
{
    wchar_t text[MAX_PATH];
    lstrcpynW(text, tag, MAX_PATH);
    wchar_t *fields[4] = {};
    int n = 0;
    for (wchar_t *p = text; n < 4; ++n) {
        fields[n] = p;
        wchar_t *comma = wcschr(p, L',');
        if (!comma) {
            ++n;
            break;
        }
        *comma = 0;
        p = comma + 1;
    }
    if (n < 4) return;
    const int colour = _wtoi(fields[1]), album = _wtoi(fields[2]), slot = _wtoi(fields[3]);
    if (wcslen(fields[0]) >= 128 || colour < 0 || colour >= 16 || album < 0 || album >= g.nAbm || slot < 0 || slot >= 30)
        return;
    ABM_WND *from = &static_cast<ABM_WND *>(g.lpAbm)[album];
    // A bookmark of this very album moves to the frame (when the tag still names that slot's
    // bookmark), except on a bookshelf of plan flag 4, whose bookmarks mark its dividers;
    // another album's is copied.
    if (k >= 0 && from == a) {
        if (g.bks.nPlanFlag != 4 && !wcscmp(a->bookmark[slot].szText, fields[0])) MoveBookmark(a, slot, k);
    } else if (k >= 0) {
        AddBookmark(a, fields[0], k, colour, 1);
    }
    SetCursor(LoadCursorW(nullptr, IDC_ARROW));
    if (GetActiveWindow() == hwnd) RedrawAlbumWindow(a, nullptr);
}

// A memo or photo information dropped where no frame takes it: told when the file is there (a
// folder, or one that may not be read, too).
void RefuseAttachmentDrop(HWND hwnd, const wchar_t *file)
{
    HANDLE h = CreateFileW(file, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
    const DWORD e = h == INVALID_HANDLE_VALUE ? GetLastError() : 0;
    if (h != INVALID_HANDLE_VALUE) CloseHandle(h);
    if (h != INVALID_HANDLE_VALUE || CheckFileExistence(file) == 2 || e == ERROR_ACCESS_DENIED)
        ShowErrorMessage3(hwnd, L"縮小画像の上に落としてください。", nullptr, 0);
}

// An empty frame takes a reserved placeholder, so that what is dropped has a frame to belong
// to; false when it cannot. *added tells whether one was made.
bool GiveFramePlaceholder(HWND hwnd, ABM_WND *a, int k, bool *added)
{
    *added = false;
    if (HasFrameImage(a, k)) return true;
    if (!AddReserveFrame(hwnd, a, k)) return false;
    *added = true;
    return true;
}

// A placeholder made for a drop that brought nothing goes again, its slot staying.
void TakeBackPlaceholder(HWND hwnd, ABM_WND **pa, int k)
{
    DeleteFrameXml(*pa, k);
    DeleteFrameData(hwnd, pa, k, 0, 0);
}

// A sound dropped on a frame's picture (not a placeholder) becomes the frame's sound, after a
// question when the frame has another one.
void DropSoundOnFrame(HWND hwnd, ABM_WND *a, int k, const wchar_t *file)
{
    if (k < 0 || !HasFrameImage(a, k) || a->lpFrame[k].nKind == kReservedFrame) return;
    wchar_t had[MAX_PATH];
    if (HasFrameWav(a, k) && GetFrameWavPath(a, k, had)) {
        if (!_wcsicmp(had, file)) return;
        if (!ShowQuestion3(hwnd, L"音声を上書きしてよろしいですか?", nullptr, 0)) return;
    }
    SetFrameWav(hwnd, a, k, file);
    RedrawAlbumWindow(a, nullptr);
}

// A text dropped on a frame becomes its memo; an empty frame takes a placeholder for it, which
// goes again when no memo came of it. The deleted-images album takes no memo.
void DropMemoOnFrame(HWND hwnd, ABM_WND *a, int k, const wchar_t *file)
{
    if (k < 0) return RefuseAttachmentDrop(hwnd, file);
    if (IsDeletedImageAlbum(a)) return;
    bool added = false;
    if (!GiveFramePlaceholder(hwnd, a, k, &added)) return;
    wchar_t had[MAX_PATH];
    bool take = true;
    if (HasFrameMemo(a, k) && GetFrameTxtPath(a, k, had)) {
        take = _wcsicmp(had, file) && ShowQuestion3(hwnd, L"文章を上書きしてよろしいですか?", nullptr, 0);
    }
    if (take) SetFrameMemo(hwnd, a, k, file);
    if (added && !HasFrameMemo(a, k)) TakeBackPlaceholder(hwnd, &a, k);
    if (a->hWnd) RedrawAlbumWindow(a, nullptr);
}

// A photo information file dropped on a frame becomes its photo information (a placeholder
// first for an empty frame); the photo's shooting date fills in one the information lacks.
// A reference drawing's information file attaches to no frame, and the deleted-images album
// takes none: the window is only repainted.
void DropInfoOnFrame(HWND hwnd, ABM_WND *a, int k, const wchar_t *file)
{
    if (k < 0 || (g.bks.nPlanFlag == 4 && !HasFrameImage(a, k))) return RefuseAttachmentDrop(hwnd, file);
    if (IsDeletedImageAlbum(a) || KXxmCheck(file) == 2) {
        if (a->hWnd) RedrawAlbumWindow(a, nullptr);
        return;
    }
    bool added = false;
    if (!GiveFramePlaceholder(hwnd, a, k, &added)) return;
    if (!HasFrameImage(a, k)) return;
    wchar_t xml[MAX_PATH];
    bool take = GetFrameXmlPath(a, k, xml) != 0;
    if (take && IsFrameXmlPhoto(a, k))
        take = _wcsicmp(xml, file) && ShowQuestion3(hwnd, L"工事写真情報を上書きしてよろしいですか?", nullptr, 0);
    if (take && ImportFrameXml(hwnd, a, k, file)) DateImportedFrameXml(a, k, file);
    if (added && CheckFileExistence(xml) != 1) TakeBackPlaceholder(hwnd, &a, k);
    if (a->hWnd) RedrawAlbumWindow(a, nullptr);
}

// A single dropped file that is installed, changes the album's bookmarks or layout, or
// attaches to the frame under the point rather than going into a frame of its own; false when
// it is of no such kind. Nothing here opens a closed book or adds frames.
bool DropSingleFileOnAlbum(HWND hwnd, ABM_WND *a, const wchar_t *file, POINT pt)
{
    const bool cover = a->lpView->bFrontCover || a->lpView->bBackCover;
    const int k = cover ? -1 : HitTestFrame(a, pt, nullptr);
    if (IsTotalDesignFile(file)) return InstallTotalDesignFile(hwnd, file), true;
    if (IsAlbumDesignFile(file)) return InstallAlbumDesignFile(hwnd, file), true;
    if (IsBookshelfDesignFile(file)) return InstallBookshelfDesignFile(hwnd, file), true;
    if (IsMsResourceFile(file)) return InstallMsResourceFile(file), true;
    if (IsPcResourceFile(file)) return InstallPcResourceFile(hwnd, file), true;
    if (IsWizardDesignFile(file)) return InstallWizardDesignFile(hwnd, file), true;
    if (GetBackupFileType(file) > 0 || GetBksFileType(file) > 0) return true;  // neither is a frame's
    wchar_t tag[MAX_PATH];
    if (ReadAlbumTagFile(file, tag)) return DropBookmarkTag(hwnd, a, tag, k), true;
    if (IsPageConfigFile(file)) {
        if (ShowQuestion3(hwnd, L"このアルバムの全てのページのレイアウトを変更します。\nよろしいですか?", nullptr, 0) && InstallLayoutFile(hwnd, file)) {
            // The album's own configuration is replaced before the album is laid out by it:
            // one that cannot be written is told, and the album stays as it was.
            wchar_t cfg[MAX_PATH];
            if (!GetAbmPageCfgPath(a, cfg) || !CopyFileW(file, cfg, FALSE)) {
                ShowFileCreateError(hwnd, GetAbmPageCfgPath(a, cfg) ? cfg : L"PageCfg");
                return true;
            }
            ApplyPageConfigToAlbum(a, 1, 0);
            if (a->hWnd) RedrawAlbumWindow(a, nullptr);
        }
        return true;
    }
    if (IsScrapFile(file)) return LoadScrapFileToAlbum(hwnd, file, a), true;
    const wchar_t *ext = GetFileExtension(file);
    if (IsSoundExtension(ext)) return DropSoundOnFrame(hwnd, a, k, file), true;
    if (!_wcsicmp(ext, L"txt")) return DropMemoOnFrame(hwnd, a, k, file), true;
    if (!_wcsicmp(ext, L"XML")) return DropInfoOnFrame(hwnd, a, k, file), true;
    return false;
}

} // namespace

LRESULT AbmMsgDropfiles(HWND hwnd, UINT, WPARAM wp, LPARAM)
{
    // Finished at every return here, unless handed over to the drop of many files.
    DropHandle drop(reinterpret_cast<HDROP>(wp));
    // The window the files come from: the program's window that is active at the drop; none
    // for a drop from another program, or when it is this window itself without a frame drag
    // of its own running.
    HWND source = GetActiveWindow();
    CloseBalloonHelp();
    ABM_WND *a = nullptr;
    const bool found = GetAbmWndFromHwnd(hwnd, &a) && a->lpView;
    if (source == hwnd && !(found && a->lpView->bFrameDragRunning)) source = nullptr;
    if (found) a->lpView->bFrameDragRunning = 0;
    if (!found || g.bViewer || a->nAbmKind != 0) return 0;
    CloseFloatWindows(1);
    const UINT n = DragQueryFileW(drop.get(), 0xFFFFFFFF, nullptr, 0);
    wchar_t first[MAX_PATH] = L"";
    if (n) DragQueryFileW(drop.get(), 0, first, MAX_PATH);
    // An album file whose header this program cannot read (an older version, or no album at
    // all) is told so, not put into a frame. One that cannot be opened at all goes on to the
    // rules of files that cannot be read.
    if (n && !_wcsicmp(GetFileExtension(first), L"abm") && CanOpenForReading(first)) {
        std::vector<BYTE> header(ALBUM_FILE_HEADER_SIZE);
        if (!GetAlbumFileHeader(first, header.data(), nullptr)) {
            drop.Finish();
            ShowErrorMessage(hwnd, 1777);
            return 0;
        }
    }
    if (n == 1) {
        HANDLE f = CreateFileW(first, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
        const DWORD err = f == INVALID_HANDLE_VALUE ? GetLastError() : 0;
        if (f != INVALID_HANDLE_VALUE) CloseHandle(f);
        const bool folder = (GetFileAttributesW(first) & FILE_ATTRIBUTE_DIRECTORY) && GetFileAttributesW(first) != INVALID_FILE_ATTRIBUTES;
        if (f == INVALID_HANDLE_VALUE && !folder && err != ERROR_ACCESS_DENIED && err != ERROR_PATH_NOT_FOUND &&
            err != ERROR_FILE_NOT_FOUND) {
            drop.Finish();
            ShowUnreadableFiles(hwnd, nullptr, 0);
            return 0;
        }
        POINT pt{};
        DragQueryPoint(drop.get(), &pt);
        // A file that may not be read still meets the rules of a single file: a memo or photo
        // information that may not be read is told where it belongs. One that is gone since the
        // drag began asks nothing of the user; it goes, as any other, on to the drop of many
        // files, which passes over what it cannot find.
        if (!folder && err == ERROR_ACCESS_DENIED && DropSingleFileOnAlbum(hwnd, a, first, pt)) return 0;
        if (!folder && f != INVALID_HANDLE_VALUE) {
            drop.Finish();  // every rule of a single file ends the drop
            if (DropSingleFileOnAlbum(hwnd, a, first, pt)) return 0;
            // Not one of the special kinds: it goes into a frame as any file would.
            auto *list = static_cast<wchar_t(*)[MAX_PATH]>(AllocPtr(sizeof(wchar_t[MAX_PATH])));
            if (!list) return 0;
            lstrcpynW(list[0], first, MAX_PATH);
            StopAbmLoader(a);
            DropListToAlbum(hwnd, source, a, list, 1, pt, a->lpView->bFrontCover || a->lpView->bBackCover);
            return 0;
        }
    }
    StopAbmLoader(a);
    DropFilesToAlbum(hwnd, source, drop.release(), a, a->lpView->bFrontCover || a->lpView->bBackCover);
    return 0;
}

int DropFilesToAlbum(HWND hwnd, HWND source, HDROP hDrop, ABM_WND *a, int bClosed)
{
    DropHandle drop{hDrop};
    if (!a || !a->lpFrame || !GetAbmView(a)) return 0;
    POINT pt{};
    DragQueryPoint(drop.get(), &pt);
    // Frames dragged within their own album move whatever files the drag carries (an empty
    // frame carries none).
    if (source && source == hwnd && !GetAbmView(a)->bDragMemo) {
        drop.Finish();
        MoveFramesInAlbum(hwnd, a, pt);
        return 0;
    }
    wchar_t(*files)[MAX_PATH] = nullptr;
    int count = FilesOfDrop(hwnd, drop.get(), &files);
    if (!count) return 0;
    return DropListToAlbum(hwnd, source, a, files, count, pt, bClosed);
}

namespace {

// The album of the window a drop comes from, when that is another album window of the
// bookshelf with its frames in memory.
ABM_WND *SourceAlbumOf(HWND source, const ABM_WND *target)
{
    ABM_WND *s = nullptr;
    if (!source || !GetAbmWndFromHwnd(source, &s) || !s || s == target || !s->lpFrame || s->nAbmKind != 0) return nullptr;
    return s;
}

// Frames of another album window moved onto this one: each goes over whole, as a frame moved
// to another album does everywhere, its picture with the memo, sound, photo information (and
// the reference files it registers), spreadsheet and drawing link of its name, into the frames
// from `first` on. Once this album is saved with them, the source frames are deleted there for
// good; a move that fails leaves that frame and the ones after it in the source as they were.
// The moved pictures and their dragged companions leave the list; the number moved.
int MoveFramesFromAlbum(HWND hwnd, ABM_WND *src, ABM_WND *a, int first, wchar_t (*files)[MAX_PATH], int *count)
{
    ABM_VIEW *v = GetAbmView(a);
    const POINT pt = v ? v->ptDrop : POINT{0, 0};
    std::vector<std::wstring> moved, handled;
    std::vector<int> frames;
    for (int i = 0; i < *count; ++i) {
        const int k = FindFrameByFile(src, files[i]);
        if (k >= 0) frames.push_back(k);
    }
    std::sort(frames.begin(), frames.end());
    frames.erase(std::unique(frames.begin(), frames.end()), frames.end());
    if (frames.empty()) return 0;
    // The source frames' pictures and dragged companions are not taken in as files, moved or
    // not: only the frame as a whole moves.
    for (int k : frames) {
        wchar_t p[MAX_PATH];
        if (GetFrameFilePath(src, k, p)) handled.push_back(p);
        if (GetFrameWavPath(src, k, p)) handled.push_back(p);
        if (GetFrameTxtPath(src, k, p)) handled.push_back(p);
        if (GetFrameXmlPath(src, k, p)) handled.push_back(p);
    }
    const int fixed = a->FixThumb;
    // Several frames go in one after another from the target frame, as several files do.
    if (!fixed && frames.size() > 1) a->FixThumb = 1;
    for (int k : frames) {
        wchar_t pic[MAX_PATH] = L"";
        if (!GetFrameFilePath(src, k, pic)) break;
        if (v) v->ptDrop = pt;
        if (!CopyFrameToAlbumForMove(hwnd, src, k, a, first + int(moved.size()))) {
            wchar_t text[MAX_PATH + 80];
            wsprintfW(text, LoadMyString(g.hInst, IDS_INSERT_FAILED), pic);
            ShowErrorMessage3(hwnd, text, nullptr, 0);
            break;
        }
        moved.push_back(pic);
    }
    a->FixThumb = fixed;
    if (v) v->ptDrop = POINT{0, 0};
    int kept = 0;
    for (int i = 0; i < *count; ++i) {
        bool taken = false;
        for (const std::wstring &h : handled) taken = taken || !_wcsicmp(h.c_str(), files[i]);
        if (taken) continue;
        if (kept != i) memcpy(files[kept], files[i], sizeof files[i]);
        ++kept;
    }
    *count = kept;
    if (moved.empty()) return 0;
    std::vector<int> into;
    for (size_t i = 0; i < moved.size(); ++i) into.push_back(first + int(i));
    RelinkFramesMovedTogether(src, std::vector<int>(frames.begin(), frames.begin() + moved.size()), a, into);
    SetFramePositions(a);
    // The moved frames are on disk with this album before their source goes; an album that
    // cannot be written (its save said why) leaves the source as it was, a copy made.
    if (!SaveAlbumProfile(a, 0, 0, 1)) return int(moved.size());
    const int trash = g.set.TrashAbm;
    g.set.TrashAbm = 0;
    const HWND from = src->hWnd;
    for (const std::wstring &m : moved) {
        const int k = FindFrameByFile(src, m.c_str());
        if (k < 0) continue;
        ABM_WND *self = src;
        DeleteFrameData(from, &self, k, 1, 0, 1);
        src = self;
    }
    g.set.TrashAbm = trash;
    if (src && src->lpFrame) {
        // The moved frames' files are gone from the source now: a source profile that could not
        // be written still names them on disk, and its save tells the user which one.
        SaveAlbumProfile(src, 0, 0, 1);
        if (src->hWnd && GetAbmView(src)) {
            SetFramePositions(src);
            InvalidateRect(src->hWnd, nullptr, FALSE);
        }
    }
    return int(moved.size());
}

} // namespace

static int DropListToAlbum(HWND hwnd, HWND source, ABM_WND *a, wchar_t (*files)[MAX_PATH], int count, POINT pt, int bClosed)
{
    ABM_VIEW *v = GetAbmView(a);
    if (!v) return FreePtr(&files), 0;
    // Frames dragged within their own album move; their files are not taken in again.
    if (source && source == hwnd && !v->bDragMemo) {
        FreePtr(&files);
        MoveFramesInAlbum(hwnd, a, pt);
        return 0;
    }
    // A picture of this album shown in an image window is already here.
    if (source && ShowsPictureOfAlbum(source, a)) {
        FreePtr(&files);
        PlaySoundEffect(L"dame.wav");
        return 0;
    }
    // Files come in the order of their paths, unless they come from the program's own folders,
    // whose order is the frames' own.
    if (count > 1 && !IsInWorkFolder(files[0])) {
        std::vector<std::array<wchar_t, MAX_PATH>> sorted(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i) memcpy(sorted[size_t(i)].data(), files[i], sizeof files[i]);
        std::stable_sort(sorted.begin(), sorted.end(), [](const auto &x, const auto &y) { return _wcsicmp(x.data(), y.data()) < 0; });
        for (int i = 0; i < count; ++i) memcpy(files[i], sorted[size_t(i)].data(), sizeof files[i]);
    }
    // Files are moved rather than copied only from another window of the program, with Shift.
    const bool move = source && IsProgramWindow(source) && GetKeyState(VK_SHIFT) < 0 && !g.bViewer && a->nAbmKind == 0;
    // A book shown closed takes the files from its first empty frame, a spread larger when it
    // is full, and opens there.
    bool closed = bClosed || v->bFrontCover || v->bBackCover;
    int first = -1;
    if (closed) {
        first = FirstEmptyFrame(a);
        if (first < 0) {
            int before = a->nNum;
            if (SetAbmFrameCount(hwnd, a, a->nNum + 1, 0) && a->nNum > before) first = before;
        }
        if (first < 0) return FreePtr(&files), 0;
        a->nFocus = first;
        v->bFrontCover = v->bBackCover = 0;
        JumpToFrame(a, first);
        SetFramePositions(a);
        RECT r = GetFrameImageRect(a, first);
        pt = POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    } else {
        first = HitTestFrame(a, pt, nullptr);
    }
    // A fixed layout first grows by whole spreads until the frames from the drop point on have
    // room for every file.
    if (a->FixThumb && (source != hwnd || count > 1)) {
        auto room = [&] {
            int empty = 0;
            for (int k = first > 0 ? first : 0; k < a->nNum; ++k)
                if (!HasFrameImage(a, k)) ++empty;
            return empty;
        };
        while (room() < count) {
            const int before = a->nNum;
            if (!SetAbmFrameCount(hwnd, a, a->nNum + 1, 0) || a->nNum <= before) break;
        }
    }
    // Kept in window pixels, as the right-button menu keeps its point: a frame made for a
    // picture goes there, and the one place that turns the point into a position on the page
    // mirrors it for an album paging right to left.
    v->ptDrop = pt;
    if (first >= 0 && !closed) a->nFocus = first;
    if (first < 0) first = AfterLastPicture(a);
    // The drop mark counts only on an open book.
    const int dropMark = !closed && HitTestDropMark(a, pt) != -1;
    const int index = GetAbmIndex(a);
    // Frames moved out of another album window go over whole; other files go in behind them.
    ABM_WND *from = move ? SourceAlbumOf(source, a) : nullptr;
    const int movedHere = from ? MoveFramesFromAlbum(hwnd, from, a, first, files, &count) : 0;
    bool ran = movedHere > 0;
    int done = movedHere;
    if (count > 0) {
        bool took = false;
        done += InsertDroppedFiles(hwnd, a, first + movedHere, files, count, move, dropMark, &took);
        ran = ran || took;
    } else {
        FreePtr(&files);
    }
    if (!ran) return done;  // nothing to take in, or refused (message 1652)
    // The job may have made albums (the record array moves then): the album is taken only when
    // it is still the one at its place. Its window comes to the front, the focus on the first
    // frame of the spread shown.
    ABM_WND *still = index >= 0 && index < g.nAbm && g.lpAbm ? static_cast<ABM_WND *>(g.lpAbm) + index : nullptr;
    if (still != a) still = nullptr;
    if (still && still->hWnd && GetAbmView(still)) {
        SetFramePositions(still);
        SetForegroundWindow(still->hWnd);
        BringWindowToTop(still->hWnd);
        still->nFocus = still->nPageAtom;
        RedrawAlbumWindow(still, nullptr);
    }
    if (closed && hwnd && IsWindow(hwnd) && (!still || hwnd != still->hWnd)) InvalidateRect(hwnd, nullptr, FALSE);
    return done;
}

namespace {

// Pictures handed over by image windows whose messages are still on their way, each with the
// picture of the frame it is to follow.
struct HandOver {
    ATOM atom;
    std::wstring follows;
};
std::vector<HandOver> s_handOvers;

} // namespace

void NoteHandOverFollows(ATOM atom, const wchar_t *picture)
{
    if (atom && picture && picture[0]) s_handOvers.push_back({atom, picture});
}

LRESULT AbmMsgAddFileAtom(HWND hwnd, UINT, WPARAM wp, LPARAM lp)
{
    wchar_t path[MAX_PATH] = {};
    ATOM atom = ATOM(lp);
    std::wstring follows;
    for (auto it = s_handOvers.begin(); atom && it != s_handOvers.end(); ++it)
        if (it->atom == atom) {
            follows = it->follows;
            s_handOvers.erase(it);
            break;
        }
    if (atom) {
        GlobalGetAtomNameW(atom, path, MAX_PATH);
        GlobalDeleteAtom(atom);
    }
    ABM_WND *a = nullptr;
    if (!GetAbmWndFromHwnd(hwnd, &a) || !a->lpView || !a->lpFrame || g.bViewer || a->nAbmKind != 0 || !path[0] ||
        GetFileAttributesW(path) == INVALID_FILE_ATTRIBUTES)
        return 0;
    auto *list = static_cast<wchar_t(*)[MAX_PATH]>(AllocPtr(sizeof(wchar_t[MAX_PATH])));
    if (!list) return 0;
    lstrcpynW(list[0], path, MAX_PATH);
    // One insertion at a time: while another job steps, the handed file stays where it lies.
    INSERT_JOB *job = BeginInsertJob(hwnd, a, list, 1, a->FixThumb ? int(wp) : a->nPageAtom);
    if (!job) return 0;
    INSERT_JOB &j = *job;
    j.bLink = 0;  // the handed file is a copy of an edit: it goes into the album, never as a link
    // Frames may have moved or gone since the message was posted (a spread deleted while its
    // image windows closed): the picture follows its frame where that frame is now, and comes
    // behind the last picture when the frame is gone.
    if (a->FixThumb && !follows.empty()) {
        const int k = FindFrameByFile(a, follows.c_str());
        j.nStartFrame = k >= 0 ? k + 1 : -1;
    }
    j.ptStart = POINT{(GetPageAreaLeft(a) + GetPageAreaRight(a)) / 2, (GetPageAreaTop(a) + GetPageAreaBottom(a)) / 2};
    // The handed file goes only once a frame took it: a picture that could not go in (the
    // job told the user) is kept where it lies, it may be the only copy of an edit.
    const bool taken = RunInsertJob(0) && j.nInserted > 0;
    if (GetAbmView(a)) RedrawAlbumWindow(a, nullptr);
    if (taken && GetFileAttributesW(path) != INVALID_FILE_ATTRIBUTES) DeleteFileW(path);
    return 0;
}
