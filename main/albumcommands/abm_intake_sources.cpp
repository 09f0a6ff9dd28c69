// Intakes of chosen files, camera memory cards and TWAIN devices.
#include "main/albumcommands/abm_bks_commands.h"
#include "main/albumcommands/abm_intake.h"
#include "main/albumcommands/file_times.h"
#include "main/albumcommands/insert_job.h"
#include "main/albumcommands/abm_strings.h"
#include "main/startup/file_dialogs.h"
#include "main/startup/globals.h"
#include "main/startup/message_boxes.h"
#include "main/startup/modal.h"
#include "main/startup/progress.h"
#include "main/storage/abm_paths.h"
#include "main/storage/box_profile.h"
#include "main/storage/box_profile_ranges.h"
#include "platform/Corvell/corvell.h"
#include "platform/Corvell/twain.h"
#include <algorithm>
#include <string>
#include <vector>

namespace {

using PathEntry = wchar_t[MAX_PATH];
// The image files' filter and the dialog's title ("画像ファイルを読み込み").
constexpr UINT kImageFileFilter = 2508, kImageFileTitle = 1002;

ABM_WND *AlbumAt(int i) { return static_cast<ABM_WND *>(g.lpAbm) + i; }

// A Corvell block of MAX_PATH entries holding the paths; none when empty or out of memory.
void *ToPathBlock(const std::vector<std::wstring> &paths)
{
    if (paths.empty()) return nullptr;
    PathEntry *list = static_cast<PathEntry *>(AllocPtr(paths.size() * sizeof(PathEntry)));
    for (size_t i = 0; list && i < paths.size(); ++i) lstrcpynW(list[i], paths[i].c_str(), MAX_PATH);
    return list;
}

bool IsFolder(const std::wstring &p) { return CheckFileExistence(p.c_str()) == 2; }

// The entries of a folder: files (folders false) or sub-folders (folders true).
std::vector<std::wstring> Entries(const std::wstring &dir, bool folders)
{
    std::vector<std::wstring> out;
    WIN32_FIND_DATAW fd;
    HANDLE h = FindFirstFileW((dir + L"\\*").c_str(), &fd);
    if (h == INVALID_HANDLE_VALUE) return out;
    do {
        const bool isDir = (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
        if (isDir && (!wcscmp(fd.cFileName, L".") || !wcscmp(fd.cFileName, L".."))) continue;
        if (isDir == folders) out.push_back(fd.cFileName);
    } while (FindNextFileW(h, &fd));
    FindClose(h);
    return out;
}

bool StartsWithNoCase(const std::wstring &s, const wchar_t *prefix)
{
    return _wcsnicmp(s.c_str(), prefix, wcslen(prefix)) == 0;
}

ULONGLONG WriteTime(const std::wstring &path)
{
    ULONGLONG t = 0;
    return GetWriteTime(path.c_str(), &t) ? t : 0;
}

// Names the album when it holds no picture: the default title when it has none.
bool NameEmptyAlbum(HWND owner, ABM_WND *a)
{
    if (!a->szName[0]) lstrcpynW(a->szName, LoadMyString(g.hInst, IDS_NEW_ALBUM_TITLE), 128);
    return NameIntakeAlbum(owner, a, nullptr) != 0;
}

// What one camera card holds, in the card's order; memo pages marked.
std::vector<std::wstring> CollectCameraCard(wchar_t drive, bool *pMemoPages)
{
    std::vector<std::wstring> out;
    wchar_t root[8];
    swprintf(root, 8, L"%lc:\\", drive);
    const std::wstring dcim = std::wstring(root) + L"DCIM", mssony = std::wstring(root) + L"MSSONY";
    if (!IsFolder(dcim) && !IsFolder(mssony)) return out;
    if (IsFolder(dcim))
        for (const std::wstring &sub : Entries(dcim, true))
            for (const std::wstring &f : Entries(dcim + L"\\" + sub, false)) out.push_back(dcim + L"\\" + sub + L"\\" + f);
    if (IsFolder(mssony))
        for (const std::wstring &sub : Entries(mssony, true)) {
            const std::wstring dir = mssony + L"\\" + sub;
            if (StartsWithNoCase(sub, L"CAMNET")) {
                for (const std::wstring &memo : Entries(dir, true)) {
                    if (!StartsWithNoCase(memo, L"MEMO")) continue;
                    const std::wstring page = dir + L"\\" + memo + L"\\" + memo + L".HTM";
                    if (CheckFileExistence(page.c_str()) == 1) {
                        out.push_back(page);
                        *pMemoPages = true;
                    }
                }
            } else if (StartsWithNoCase(sub, L"MOML")) {
                for (const std::wstring &f : Entries(dir, false)) out.push_back(dir + L"\\" + f);
            }
        }
    return out;
}

// The memo pages' folders copied into an album's "_HTML_" for one intake, taken out again when
// no job takes the pages.
struct MemoPageCopies {
    std::wstring html;  // the "_HTML_" folder when this intake made it
    std::vector<std::wstring> folders;
    void Remove()
    {
        for (const std::wstring &f : folders) DeleteAllFilesUnderDir(f.c_str());
        if (!html.empty()) RemoveDirectoryW(html.c_str());  // only when nothing else is in it
        folders.clear();
        html.clear();
    }
};

// A memo page's folder copied whole into the album's "_HTML_" under a unique name; the path of
// the copied page, empty when the copy failed.
std::wstring CopyMemoPage(const ABM_WND *a, const std::wstring &page, MemoPageCopies *copies)
{
    wchar_t html[MAX_PATH];
    if (!GetAbmHtmlDir(a, html)) return L"";
    if (CreateDirectoryW(html, nullptr)) copies->html = html;
    const std::wstring folder = page.substr(0, page.find_last_of(L'\\'));
    const std::wstring name = folder.substr(folder.find_last_of(L'\\') + 1);
    wchar_t target[MAX_PATH];
    swprintf(target, MAX_PATH, L"%ls\\%ls", html, name.c_str());
    if (!GetUniqueFileName(target)) return L"";
    double kb = 0;
    if (!CopyFolderWithProgress(folder.c_str(), target, &kb)) {
        // What part of it came is no page of the album.
        if (CheckFileExistence(target) == 2) DeleteAllFilesUnderDir(target);
        return L"";
    }
    copies->folders.push_back(target);
    return std::wstring(target) + L"\\" + page.substr(page.find_last_of(L'\\') + 1);
}

struct TWAIN_ACQUIRE_REC {
    TWAIN_IMAGE_REC image;  // count, acquisition folder, image handle, saved path
    ABM_WND *abm_w;
    HWND owner;
    int nStartFrame;
};

} // namespace

int AddImageFilesCmdProc(HWND owner, ABM_WND *abm_w, int nFrame)
{
    // The program's multi-file open dialog: the files it can take, started where the user
    // keeps pictures.
    wchar_t *chosen = nullptr;
    const int n = SelectOpenFiles(owner, &chosen, nullptr, kImageFileFilter, kImageFileTitle, 0);
    if (n <= 0 || !chosen) {
        FreePtr(&chosen);
        return 0;
    }
    void *list = chosen;
    SortPathListByType(list, n);
    ABM_WND *a = abm_w;
    if (!a) {
        // A new album moves the album array under a job still stepping into one of its albums.
        if (RefuseWhileInsertJobSteps(owner)) {
            FreePtr(&list);
            return 0;
        }
        wchar_t boxPath[MAX_PATH] = {};
        GetBoxProfPath(boxPath, MAX_PATH);
        BOX_POS pos{};
        int first = 0, count = 0;
        const int cur = g.bks.nFocusAbm;
        if (cur >= 0 && cur < g.nAbm && FindBoxOfAlbum(boxPath, cur, &pos) && pos.nBox > 0 && IsBoxOpen(pos.nBox) &&
            GetBoxAbmRange(boxPath, pos.nBox, &first, &count)) {
            if (!CreateNewAlbum(owner, first, 0) || first + count >= g.nAbm) {
                FreePtr(&list);
                return 0;
            }
            g.bks.nFocusAbm = first + count;
            a = AlbumAt(first + count);
        } else {
            a = GetIntakeAlbum(owner, nullptr);
        }
        if (!a) {
            FreePtr(&list);
            return 0;
        }
    }
    if (!NameEmptyAlbum(owner, a)) {
        FreePtr(&list);
        return 1;
    }
    return HandOverListToInsertJob(owner, a, list, n, nFrame, 1, 1);
}

int ImportCameraMediaCmdProc(HWND owner, ABM_WND *abm_w, int nFrame)
{
    if (ConfirmOperation3(owner,
                          L"全てのドライブを調べて、メモリーカードリーダや\r\nメモリーカードアダプタに入っている画像ファイルを\r\n探します。",
                          nullptr, 0) == 0)
        return 0;
    HCURSOR old = SetCursor(LoadCursorW(nullptr, IDC_WAIT));
    wchar_t drives[128] = {};
    MyGetLogicalDriveStrings(127, drives);
    for (const wchar_t *d = drives; *d; d += wcslen(d) + 1) {
        if (MyGetDriveType(d) == 0) continue;
        bool memoPages = false;
        std::vector<std::wstring> files = CollectCameraCard(d[0], &memoPages);
        if (files.empty()) continue;
        std::stable_sort(files.begin(), files.end(),
                         [](const std::wstring &x, const std::wstring &y) { return WriteTime(x) < WriteTime(y); });
        // One insertion at a time: nothing is made or copied for one that would be refused.
        if (RefuseWhileInsertJobSteps(owner)) {
            SetCursor(old);
            return 0;
        }
        ABM_WND *a = abm_w;
        if (!a) {
            if (!CreateNewAlbum(owner, -1, 0) || g.nAbm <= 0) {
                SetCursor(old);
                return 0;
            }
            g.bks.nFocusAbm = g.nAbm - 1;
            a = AlbumAt(g.nAbm - 1);
        }
        SetCursor(old);
        if (!NameEmptyAlbum(owner, a)) return 1;
        MemoPageCopies copies;
        if (memoPages)
            for (std::wstring &f : files) {
                const wchar_t *name = GetFileName(f.c_str());
                const wchar_t *ext = wcsrchr(name, L'.');
                if (ext && !_wcsicmp(ext, L".htm") && !_wcsnicmp(name, L"MEMO", 4)) f = CopyMemoPage(a, f, &copies);
            }
        files.erase(std::remove(files.begin(), files.end(), std::wstring()), files.end());
        void *list = ToPathBlock(files);
        if (!list) {
            copies.Remove();
            return 0;
        }
        // Pages no job took (refused, the album's frames unreadable) leave nothing in the album.
        if (!HandOverListToInsertJob(owner, a, list, int(files.size()), nFrame, 0, 1)) copies.Remove();
        return 1;
    }
    SetCursor(old);
    ShowInformation3(owner, L"画像ファイルが入っているメモリーカードを見つけられませんでした。", nullptr, 0);
    return 0;
}

// One acquired image: saved into the acquisition folder and that one file put into the album,
// each image into the frame after the last one.
static int TwainImageCallback(int, HGLOBAL hImage, void *pRecord)
{
    TWAIN_ACQUIRE_REC *r = static_cast<TWAIN_ACQUIRE_REC *>(pRecord);
    r->image.hImage = hImage;
    if (!hImage || !SaveImageFromTwain(&r->image)) return 0;
    ++r->image.nCount;
    void *list = ToPathBlock({r->image.szSaved});
    if (!list) return 0;
    const int start = r->nStartFrame < 0 ? -1 : r->nStartFrame + r->image.nCount - 1;
    const int ok = HandOverListToInsertJob(r->owner, r->abm_w, list, 1, start, 0, 0);
    DeleteFileW(r->image.szSaved);
    return ok ? 1 : 0;
}

int AcquireTwainCmdProc(HWND owner, ABM_WND *abm_w, int nFrame)
{
    // One insertion at a time: no album is made and nothing scanned for one that is refused.
    if (RefuseWhileInsertJobSteps(owner)) return 0;
    BeginModal();
    struct {
        DWORD cb;
        HWND owner;
        BYTE rest[TWAIN_CONNECTION_SIZE - sizeof(DWORD) - sizeof(HWND)];
    } conn{};
    static_assert(sizeof conn >= TWAIN_CONNECTION_SIZE);
    conn.cb = TWAIN_CONNECTION_SIZE;
    conn.owner = owner;
    TwainInitSession(&conn);
    if (!SelectTwainDevice(&conn)) {
        TwainEndSession(&conn);
        EndModal(owner);
        ShowInformation3(owner, L"TWAIN機器を選択できませんでした。", nullptr, 0);
        return 0;
    }
    ABM_WND *a = GetIntakeAlbum(owner, abm_w);
    if (!a) {
        TwainEndSession(&conn);
        EndModal(owner);
        return 0;
    }
    if (!NameEmptyAlbum(owner, a)) {
        TwainEndSession(&conn);
        EndModal(owner);
        return 1;
    }
    TWAIN_ACQUIRE_REC rec{};
    lstrcpynW(rec.image.szFolder, g.szTempDir, MAX_PATH);
    rec.abm_w = a;
    rec.owner = owner;
    rec.nStartFrame = nFrame;
    AcquireFromTwainDevice(&conn, TwainImageCallback, &rec);
    EndModal(owner);
    if (owner) InvalidateRect(owner, nullptr, TRUE);
    TwainEndSession(&conn);
    return 1;
}
