// The hierarchy tool's requests to the bookshelf window: drop queries and drops of hierarchy
// nodes, the construction information and selection buttons, opening an album of a node, adding
// photos to a node, showing only a node's albums, and the photo count "kaisou.dat".
#include "main/shelfwindow/shelf_kaisou.h"
#include "main/shelfwindow/shelf_bks_services.h"
#include "main/shelfwindow/shelf_guards.h"
#include "main/shelfwindow/shelf_kaisou_text.h"
#include "main/shelfwindow/shelf_layout.h"
#include "main/shelfwindow/shelf_messages.h"
#include "main/shelfwindow/shelf_state.h"
#include "main/shelfwindow/shelf_window.h"
#include "main/albumcommands/abm_bks_commands.h"
#include "main/albumprint/ledger_print.h"
#include "main/albumcommands/frame_ops.h"
#include "main/albumcommands/insert_file.h"
#include "main/albumwindow/album_geometry.h"
#include "main/albumwindow/album_loader_thread.h"
#include "main/storage/album_animation_thread.h"
#include "main/albumwindow/album_view.h"
#include "main/albumwindow/album_window.h"
#include "main/design/bookmark_add.h"
#include "main/kjwizard/kjwiz_bks.h"
#include "main/photoinfo/divider_image.h"
#include "main/startup/app_log.h"
#include "main/startup/data_folder.h"
#include "main/startup/globals.h"
#include "main/startup/message_boxes.h"
#include "main/startup/profile_writers.h"
#include "main/storage/abm_paths.h"
#include "main/storage/abm_wnd.h"
#include "main/storage/album_profile_ops.h"
#include "main/storage/bookshelf_select_dialogs.h"
#include "main/entry/bookshelf_change.h"
#include "main/storage/box_profile.h"
#include "main/storage/netprof_album_marks.h"
#include "platform/Corvell/corvell.h"
#include "platform/scoped_handles.h"
#include "platform/Corvell/image_checks.h"
#include "shared/caldrix/photodb.h"
#include "shared/caldrix/records_util.h"
#include <cstdio>
#include <new>
#include <cwchar>
#include <string>
#include <vector>

namespace {

using Values = std::wstring[KAISOU_LEVELS];

HCURSOR s_hCursorBeforeWait;

// The wait cursor, remembering the cursor before it for the end of the tool's work.
struct KaisouWait {
    WaitCursor wait;
    KaisouWait() { s_hCursorBeforeWait = wait.Previous(); }
};

// The request text the tool put on the clipboard; false when there is none.
bool ReadKaisouClipboard(std::wstring *out)
{
    if (!g.cfZedirKaisou || !IsClipboardFormatAvailable(g.cfZedirKaisou) || !OpenClipboard(nullptr)) return false;
    bool ok = false;
    if (HANDLE h = GetClipboardData(g.cfZedirKaisou))
        if (const auto *p = static_cast<const wchar_t *>(GlobalLock(h))) {
            out->assign(p, wcsnlen(p, GlobalSize(h) / sizeof(wchar_t)));
            GlobalUnlock(h);
            ok = true;
        }
    CloseClipboard();
    return ok;
}

bool AlbumIniPath(const ABM_WND *a, wchar_t *path)
{
    wcscpy(path, ABM_KPHOTOINF_INI);
    return GetAbmFilePath(a, path) != 0;
}

// [ALBUMXML] "0" to "4" of the album folder's "kphotoInf.ini", each cut to `chars`.
void ReadAlbumValues(const ABM_WND *a, Values &v, size_t chars, bool trim)
{
    wchar_t ini[MAX_PATH];
    bool have = AlbumIniPath(a, ini);
    for (int k = 0; k < KAISOU_LEVELS; ++k) {
        wchar_t key[2] = {wchar_t(L'0' + k), 0}, buf[300] = L"";
        if (have) GetPrivateProfileStringW(L"ALBUMXML", key, L"", buf, DWORD(chars + 1), ini);
        v[k] = trim ? TrimKaisouValue(buf) : std::wstring(buf);
    }
}

void WriteAlbumValues(const ABM_WND *a, const Values &v)
{
    wchar_t ini[MAX_PATH];
    if (!AlbumIniPath(a, ini)) return;
    for (int k = 0; k < KAISOU_LEVELS; ++k) {
        wchar_t key[2] = {wchar_t(L'0' + k), 0};
        SetProfileString(L"ALBUMXML", key, v[k].c_str(), ini);
    }
}

// The five values of a divider frame's photo information, each cut to 128 characters.
bool ReadDividerValues(const ABM_WND *a, int nFrame, Values &v)
{
    for (auto &s : v) s.clear();
    wchar_t xml[MAX_PATH];
    if (!GetFrameXmlPath(a, nFrame, xml)) return false;
    wchar_t b[KAISOU_LEVELS][256] = {};
    if (!SikiriInfGet(xml, b[0], b[1], b[2], b[3], b[4])) return false;
    for (int k = 0; k < KAISOU_LEVELS; ++k) v[k] = std::wstring(b[k]).substr(0, KAISOU_VALUE_CHARS);
    return true;
}

bool SameValues(const Values &a, const Values &b)
{
    for (int k = 0; k < KAISOU_LEVELS; ++k)
        if (a[k] != b[k]) return false;
    return true;
}

// The frames of an album, loaded from its profile for one request when they are not in memory.
// bKeep writes them back at the end (frames were added), else they are only let go.
struct AlbumFrames {
    ABM_WND *a;
    bool here = false, ok = true, keep = false;
    AlbumFrames(ABM_WND *abm, bool bKeep) : a(abm), keep(bKeep)
    {
        if (a->lpFrame) return;
        ok = LoadAlbumProfile(a, 0, bKeep ? 1 : 0, 0) != 0;
        here = ok;
    }
    ~AlbumFrames()
    {
        if (!here) return;
        // A picture put in opened the album's window, which now holds the frames: they are
        // written and stay.
        if (a->hWnd || keep)
            SaveFramesReadForRequest(a);
        else
            FreePtr(&a->lpFrame);
    }
    bool Picture(int i) const
    {
        if (i < 0 || i >= a->nNum || !a->lpFrame) return false;
        return here ? a->lpFrame[i].szFile[0] != 0 : HasFrameImage(a, i) != 0;
    }
    int PictureCount() const
    {
        int n = 0;
        for (int i = 0; i < a->nNum; ++i) n += Picture(i) ? 1 : 0;
        return n;
    }
};

bool IsDividerFrame(const ABM_WND *a, int nFrame)
{
    for (const ABM_BOOKMARK &b : a->bookmark) {
        if (!b.szText[0]) break;
        if (b.nFrame == nFrame) return true;
    }
    return false;
}

int FirstFreeBookmark(const ABM_WND *a)
{
    for (int s = 0; s < ABM_BOOKMARK_MAX; ++s)
        if (!a->bookmark[s].szText[0]) return s;
    return -1;
}

void BringToFront(HWND hwnd)
{
    HWND fg = GetForegroundWindow();
    DWORD other = fg ? GetWindowThreadProcessId(fg, nullptr) : 0, self = GetCurrentThreadId();
    bool attached = other && other != self && AttachThreadInput(self, other, TRUE);
    SetForegroundWindow(hwnd);
    if (attached) AttachThreadInput(self, other, FALSE);
}

void ShowAllAlbums()
{
    for (int i = 0; i < g.nAbm; ++i) ShelfAlbum(i)->bKaisouHidden = 0;
}

void OpenClosedBoxOf(int nAbm)
{
    wchar_t box[MAX_PATH];
    BOX_POS pos = {};
    if (GetBoxProfPath(box, MAX_PATH) && FindBoxOfAlbum(box, nAbm, &pos) && !IsBoxOpen(pos.nBox)) {
        OpenBoxOnShelf(pos.nBox);
        ClampShelfScrollPos(GetShelfScrollMax());
    }
}

// A divider with the title at frame n, its photo information and a bookmark; the title is a
// file name too, so one that would leave the album folder is refused. When the divider's
// picture cannot be made nothing is written: frame n keeps what it held, its photo information
// and the bookmarks stay, and the user is told. False then.
bool AddDivider(HWND hwnd, ABM_WND *a, int n, const std::wstring &title, const Values &levels, const wchar_t *xmlName)
{
    if (xmlName && (!IsValidFileName(xmlName) || wcsstr(xmlName, L".."))) return true;
    if (!InsertDividerImage(a->hWnd ? a->hWnd : hwnd, a, n, title.c_str())) {
        ShowMessageBox(hwnd, L"仕切りの絵を作れませんでした。写真情報としおりは変わっていません。", L"エラー",
                       MB_OK | MB_ICONWARNING);
        return false;
    }
    wchar_t xml[MAX_PATH] = L"";
    if (xmlName) {
        wcsncpy(xml, xmlName, MAX_PATH - 5);
        wcscat(xml, L".XML");
        if (!GetAbmFilePath(a, xml)) xml[0] = 0;
    } else {
        GetFrameXmlPath(a, n, xml);
    }
    if (xml[0])
        KXPhotoInfSet(xml, levels[0].c_str(), levels[1].c_str(), levels[2].c_str(), levels[3].c_str(),
                      levels[4].c_str());
    AddBookmark(a, title.c_str(), n, -1, 1);
    return true;
}

// The album a class-1 or divider insertion puts the photo files into, from the frame `at`.
void PutPhotoFiles(HWND hwnd, ABM_WND *a, int at, const std::vector<std::wstring> &files)
{
    AlbumFrames frames(a, true);
    if (!frames.ok) return;
    for (size_t j = 0; j < files.size(); ++j) {
        wchar_t file[MAX_PATH];
        wcsncpy(file, files[j].c_str(), MAX_PATH - 1);
        file[MAX_PATH - 1] = 0;
        if (!IsReserveImageFile(file)) InsertFileToFrame(hwnd, file, a, at + int(j), 0, 0, 0);
    }
}

// The shared-bookshelf guard of the add request: the album must not be used by another computer.
bool AlbumFreeForAdding(HWND hwnd, const ABM_WND *a)
{
    if (!g_shelf.bBksShared) return true;
    if (!BoxCheckOut(hwnd) || !SyncClientCheck(hwnd)) return false;
    bool free = IsAbmAvailable(a) != 0;
    BoxCheckIn(hwnd);
    if (!free) KZMessage(L"このアルバムは他のコンピュータで使用中のため、\r\nこの操作を行うことはできません。");
    return free;
}

// An album window that opened on its closed cover is opened at the divider's spread, with the
// divider focused; an album already showing its pages turns there.
void TurnToDivider(ABM_WND *a, int nFrame)
{
    ABM_VIEW *v = GetAbmView(a);
    if (v && (v->bFrontCover || v->bBackCover) && nFrame >= 0 && nFrame < a->nNum) {
        StopAbmLoader(a);
        AbmAnimationPause pause;
        v->bFrontCover = v->bBackCover = 0;
        a->nFocus = nFrame;
        a->nPageAtom = GetPageTopFrame(a, nFrame);
        SetFramePositions(a);
        RedrawAlbumWindow(a, nullptr);
        return;
    }
    JumpToFrame(a, nFrame);
}

int s_bInfoRunning, s_bSelectRunning;

} // namespace

LRESULT BksMsgQueryDropKaisou(HWND hwnd, UINT, WPARAM, LPARAM lp)
{
    if (!IsWindowEnabled(hwnd)) return 0;
    return GetAlbumFromShelfPoint(KaisouDropPoint(lp)) >= 0 ? KAISOU_ALBUM_UNDER_POINT : KAISOU_NO_ALBUM_OR_WRITTEN;
}

LRESULT BksMsgDoDropKaisou(HWND hwnd, UINT, WPARAM, LPARAM lp)
{
    if (g.bViewer || !GuardSharedShelf(hwnd)) return 0;
    KaisouWait wait;
    std::wstring text;
    if (!ReadKaisouClipboard(&text)) return 0;
    KAISOU_REQUEST r = ParseKaisouText(text.c_str(), L"BOOKMARK", ABM_BOOKMARK_MAX, 36 * KAISOU_VALUE_CHARS);
    const std::wstring leaf = r.nLevels ? r.level[r.nLevels - 1] : std::wstring();
    Values levels;
    for (int k = 0; k < KAISOU_LEVELS; ++k) levels[k] = r.level[k];

    const POINT pt = KaisouDropPoint(lp);
    int box = 0;
    if (HitTestBoxArea(pt, &box)) {
        ShowMessageBox(hwnd, LoadMyString(g.hInst, 16018), L"写真整理ツール", MB_OK | MB_ICONWARNING);
        return 0;
    }
    ABM_WND *a = ShelfAlbum(GetAlbumFromShelfPoint(pt));
    if (!a) {
        if (!CreateNewAlbum(hwnd, -1, 0)) return 0;
        a = ShelfAlbum(g.nAbm - 1);
        if (!a) return 0;
        wcsncpy(a->szName, leaf.c_str(), _countof(a->szName) - 1);
        a->szName[_countof(a->szName) - 1] = 0;
        const int children = int(r.lines.size());
        SetAbmFrameCount(hwnd, a, children > a->nNum ? children : a->nNum, 0);
        OpenAlbumWindow(hwnd, a, 1);
        {
            AlbumFrames frames(a, true);
            for (int j = 0; frames.ok && j < children; ++j) {
                if (r.lines[size_t(j)].empty()) continue;
                Values child;
                for (int k = 0; k < KAISOU_LEVELS; ++k) child[k] = levels[k];
                std::vector<std::wstring> pieces;
                const std::wstring &line = r.lines[size_t(j)];
                for (size_t at = 0;;) {
                    size_t tab = line.find(L'\t', at);
                    pieces.push_back(line.substr(at, tab == std::wstring::npos ? std::wstring::npos : tab - at));
                    if (tab == std::wstring::npos) break;
                    at = tab + 1;
                }
                for (size_t q = 0, k = size_t(r.nLevels); q < pieces.size() && k < KAISOU_LEVELS; ++q, ++k)
                    child[k] = pieces[q].substr(0, KAISOU_VALUE_CHARS);
                while (pieces.size() > 1 && pieces.back().empty()) pieces.pop_back();
                const std::wstring piece = pieces.back();
                if (!AddDivider(hwnd, a, j, piece.substr(0, 127), child, nullptr)) break;
            }
        }
        SaveToAlbumProfile(hwnd, a);
    } else if (g.bks.nPlanFlag == 4) {
        Values v;
        ReadAlbumValues(a, v, KAISOU_VALUE_CHARS, false);
        if (CompareKaisouHigher(v, levels) == 2 && FirstFreeBookmark(a) >= 0) {
            AlbumFrames frames(a, true);
            if (frames.ok && AddDivider(hwnd, a, frames.PictureCount(), leaf, levels, leaf.c_str()))
                SaveToAlbumProfile(hwnd, a);
        }
        InvalidateRect(hwnd, nullptr, FALSE);
        return KAISOU_BUILDING_REPAIR;
    }
    WriteAlbumValues(a, levels);
    InvalidateRect(hwnd, nullptr, FALSE);
    return KAISOU_NO_ALBUM_OR_WRITTEN;
}

LRESULT BksMsgZedirInfo(HWND hwnd, UINT, WPARAM, LPARAM)
{
    if (s_bInfoRunning) return 0;
    s_bInfoRunning = 1;
    BringToFront(hwnd);
    if (GuardSharedShelf(hwnd)) {
        PostMessageW(HWND_BROADCAST, g.msgZedirEndApp, 0, 0);
        EditOpenBksConstruction(hwnd);
        if (g.set.kptool) ExecKpTool();
    }
    s_bInfoRunning = 0;
    return 0;
}

LRESULT BksMsgZedirSelect(HWND hwnd, UINT, WPARAM, LPARAM)
{
    if (s_bSelectRunning) return 0;
    s_bSelectRunning = 1;
    for (int i = 0; i < g.nAbm; ++i)
        if (ABM_WND *a = ShelfAlbum(i))
            if (a->hWnd) DestroyWindow(a->hWnd);
    if (HWND ledger; PhotoLedgerDialogState(&ledger) && ledger) PostMessageW(ledger, WM_COMMAND, IDCANCEL, 0);
    PostMessageW(HWND_BROADCAST, g.msgZedirEndApp, 0, 0);
    BringToFront(hwnd);
    ShowWindow(hwnd, SW_HIDE);
    int r = SelectBookshelfCmdProc(hwnd, 0);
    if (r != -2 && g.hwndMain && IsWindow(g.hwndMain)) ShowWindow(g.hwndMain, SW_SHOW);
    s_bSelectRunning = 0;
    return 0;
}

LRESULT BksMsgAlbumOpen(HWND hwnd, UINT, WPARAM, LPARAM)
{
    std::wstring text;
    if (!ReadKaisouClipboard(&text)) return 0;
    KAISOU_REQUEST r = ParseKaisouText(text.c_str(), nullptr, 0, 0);
    Values path;
    // The albums' values are trimmed, the path levels compared as the tool sent them.
    for (int k = 0; k < KAISOU_LEVELS; ++k) path[k] = r.level[k];
    const std::wstring leaf = r.nLevels ? r.level[r.nLevels - 1] : std::wstring();
    const bool repair = g.bks.nPlanFlag == 4;
    bool higher = false;
    for (int i = 0; i < g.nAbm; ++i) {
        ABM_WND *a = ShelfAlbum(i);
        Values v;
        ReadAlbumValues(a, v, KAISOU_VALUE_CHARS, true);
        int c = repair ? CompareKaisouHigher(v, path) : SameValues(v, path) ? 1 : 0;
        if (c == 1) {
            // The tool asked from in front: the album comes before it, also when it was open.
            if (OpenAlbumWindow(hwnd, a, 1) && a->hWnd) BringToFront(a->hWnd);
            OpenClosedBoxOf(i);
            InvalidateRect(hwnd, nullptr, FALSE);
            return 0;
        }
        if (c == 2) higher = true;
        if (!repair || !higher || leaf.empty()) continue;
        for (const ABM_BOOKMARK &b : a->bookmark) {
            Values d;
            if (!b.szText[0] || !ReadDividerValues(a, b.nFrame, d) || !SameValues(d, path)) continue;
            if (!OpenAlbumWindow(hwnd, a, 1) || !a->hWnd) {
                OpenClosedBoxOf(i);
                InvalidateRect(hwnd, nullptr, FALSE);
            } else {
                BringToFront(a->hWnd);
                TurnToDivider(a, b.nFrame);
            }
            return 0;
        }
    }
    if (!higher) ShowErrorMessage(hwnd, 1766);
    return 0;
}

LRESULT BksMsgAddPhoto(HWND hwnd, UINT, WPARAM, LPARAM lp)
{
    KaisouWait wait;
    std::wstring text;
    if (!ReadKaisouClipboard(&text)) return 0;
    const int n = int(lp) > 0 ? int(lp) : 0;
    KAISOU_REQUEST r = ParseKaisouText(text.c_str(), L"FILE", n, KAISOU_PATH_CHARS);
    const std::wstring leaf = r.nLevels ? r.level[r.nLevels - 1] : std::wstring();
    Values path;
    for (int k = 0; k < KAISOU_LEVELS; ++k) path[k] = r.level[k];
    bool taken = false;
    for (int i = 0; i < g.nAbm && !taken; ++i) {
        ABM_WND *a = ShelfAlbum(i);
        Values v;
        ReadAlbumValues(a, v, 260, false);
        if (v[0] != path[0]) continue;
        int cls = 0;
        if (path[1] != v[1] && v[1].empty()) cls = 2;
        else if (path[2] != v[2] && v[2].empty()) cls = 3;
        else if (path[3] != v[3] && v[3].empty()) cls = 4;
        else if (path[4] == v[4]) cls = 1;
        else if (v[4].empty()) cls = 5;
        if (!cls) continue;
        if (!AlbumFreeForAdding(hwnd, a)) return 0;
        int at = -1;
        {
            AlbumFrames frames(a, false);
            if (!frames.ok) continue;
            if (cls == 1) {
                if (g.bks.nPlanFlag == 4) {
                    // Before the first divider; slots without a bookmark hold no frame of the album.
                    at = a->nNum;
                    for (const ABM_BOOKMARK &b : a->bookmark)
                        if (b.szText[0] && b.nFrame < at) at = b.nFrame;
                } else {
                    at = a->nNum;
                    while (at > 0 && !frames.Picture(at - 1)) --at;
                }
            } else {
                const ABM_BOOKMARK *mark = nullptr;
                for (const ABM_BOOKMARK &b : a->bookmark) {
                    Values d;
                    if (b.szText[0] && leaf == b.szText && ReadDividerValues(a, b.nFrame, d) && SameValues(d, path)) {
                        mark = &b;
                        break;
                    }
                }
                if (!mark) continue;
                at = a->nNum;
                for (const ABM_BOOKMARK &b : a->bookmark)
                    if (b.szText[0] && b.nFrame > mark->nFrame && b.nFrame < at) at = b.nFrame;
                while (at > mark->nFrame + 1 && !frames.Picture(at - 1)) --at;
            }
        }
        PutPhotoFiles(hwnd, a, at, r.lines);
        taken = true;
    }
    if (!taken) KZMessage(L"画像を追加できません。");
    InvalidateRect(hwnd, nullptr, FALSE);
    return 0;
}

LRESULT BksMsgBksDisplay(HWND hwnd, UINT, WPARAM, LPARAM lp)
{
    KaisouWait wait;
    const int n = int(lp);
    std::wstring text;
    if (n == 0) {
        ShowAllAlbums();
    } else if (n > 0 && ReadKaisouClipboard(&text)) {
        KAISOU_REQUEST r = ParseKaisouText(text.c_str(), L"BOOK", n, KAISOU_VALUE_CHARS);
        for (int i = 0; i < g.nAbm; ++i) {
            ABM_WND *a = ShelfAlbum(i);
            Values v;
            ReadAlbumValues(a, v, 260, false);
            Values want;
            for (int k = 0; k < KAISOU_LEVELS; ++k) want[k] = r.level[k];
            bool shown = false;
            if (r.nLevels >= KAISOU_LEVELS) {
                shown = SameValues(v, want);
            } else {
                for (const std::wstring &name : r.lines) {
                    want[r.nLevels] = name;
                    if (SameValues(v, want)) shown = true;
                }
            }
            a->bKaisouHidden = shown ? 0 : 1;
        }
    }
    InvalidateRect(hwnd, nullptr, FALSE);
    return 0;
}

LRESULT BksMsgEndTool(HWND hwnd, UINT, WPARAM, LPARAM)
{
    ShowAllAlbums();
    InvalidateRect(hwnd, nullptr, FALSE);
    SetCursor(s_hCursorBeforeWait ? s_hCursorBeforeWait : LoadCursorW(nullptr, IDC_ARROW));
    return 0;
}

BOOL WriteKaisouCountFile(const wchar_t *path)
{
    FILE *f = _wfopen(path, L"wb");
    if (!f) return FALSE;
    std::wstring out = L"\xFEFF";
    for (int i = 0; i < g.nAbm; ++i) {
        ABM_WND *a = ShelfAlbum(i);
        AlbumFrames frames(a, false);
        if (!frames.ok) continue;
        Values own;
        ReadAlbumValues(a, own, KAISOU_VALUE_CHARS, false);
        std::vector<KAISOU_FRAME> list(size_t(a->nNum));
        for (int k = 0; k < a->nNum; ++k)
            list[size_t(k)] = {frames.Picture(k), a->lpFrame[k].nKind == ABM_KIND_RESERVED, IsDividerFrame(a, k)};
        for (const KAISOU_SECTION &s : CountKaisouSections(list)) {
            Values v;
            if (s.nDivider < 0)
                for (int k = 0; k < KAISOU_LEVELS; ++k) v[k] = own[k];
            else
                ReadDividerValues(a, s.nDivider, v);
            out += KaisouCountLine(v, s.nCount);
        }
    }
    bool ok = fwrite(out.data(), sizeof(wchar_t), out.size(), f) == out.size();
    ok = fclose(f) == 0 && ok;
    return ok;
}

LRESULT BksMsgPhotoCnt(HWND, UINT, WPARAM, LPARAM)
{
    wchar_t path[MAX_PATH];
    _snwprintf(path, MAX_PATH - 1, L"%ls\\kaisou.dat", g.szTempDir);
    path[MAX_PATH - 1] = 0;
    return WriteKaisouCountFile(path) ? KAISOU_COUNT_WRITTEN : 0;
}

bool HandleKaisouMessage(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, LRESULT *pResult)
{
    if (g.bViewer || msg < 0xC000) return false;
    struct Entry {
        UINT id;
        LRESULT (*handler)(HWND, UINT, WPARAM, LPARAM);
    } const table[] = {
        {g.msgZedirQueryDropKaisou, BksMsgQueryDropKaisou}, {g.msgZedirDoDropKaisou, BksMsgDoDropKaisou},
        {g.msgZedirInfo, BksMsgZedirInfo},                 {g.msgZedirSelect, BksMsgZedirSelect},
        {g.msgZedirAlbumOpen, BksMsgAlbumOpen},           {g.msgZedirAddPhoto, BksMsgAddPhoto},
        {g.msgZedirBksDisplay, BksMsgBksDisplay},         {g.msgZedirEndTool, BksMsgEndTool},
        {g.msgZedirPhotoCnt, BksMsgPhotoCnt},
    };
    for (const Entry &e : table)
        if (e.id && e.id == msg) {
            *pResult = e.handler(hwnd, msg, wp, lp);
            return true;
        }
    return false;
}

namespace {

// The tool's command line, its database copied first; false (the user told) when it cannot be
// had.
bool KpToolCommand(wchar_t (&cmd)[2048])
{
    wchar_t db[MAX_PATH], tmpl[MAX_PATH];
    _snwprintf(db, MAX_PATH - 1, L"%ls\\ZEVEZEDARAZ.MDB", g.bks.szDataDir);
    db[MAX_PATH - 1] = 0;
    _snwprintf(tmpl, MAX_PATH - 1, L"%ls\\ZEVEZEDARAZ", g.szInstallDir);
    tmpl[MAX_PATH - 1] = 0;
    if (CheckFileExistence(db) != 1 && !CopyFileW(tmpl, db, FALSE)) {
        KZMessage(L"動作環境に問題があるため写真整理ツールを起動できません。");
        return false;
    }
    _snwprintf(cmd, _countof(cmd) - 1, L"%ls %d \"%ls\" \"%ls\" \"%d\" \"%d\" \"%d\" \"%d\" \"%ls\"", L"Daride.exe",
               g.bks.nActive, g.bks.szDataDir, g.szAppDataDir, g.bks.nPlanFlag, g.bks.bBrowsing, g_shelf.bBksShared,
               1, MasterDataFolder());
    cmd[_countof(cmd) - 1] = 0;
    WriteDebugTrace(L"ExecKpTool", cmd);
    return true;
}

struct KpToolStart {
    HWND hwnd;
    wchar_t cmd[2048];
};

DWORD WINAPI KpToolStartBody(void *p)
{
    auto *start = static_cast<KpToolStart *>(p);
    if (!WinExecUC(start->cmd, SW_SHOWNORMAL)) PostMessageW(start->hwnd, BKSM_KPTOOL_FAILED, 0, 0);
    delete start;
    return 0;
}

} // namespace

void TellKpToolNotStarted()
{
    // The caller goes on as if the tool were open; without it there is nothing to talk to.
    KZMessage(L"写真整理ツールを起動できませんでした。");
}

int ExecKpTool()
{
    if (g.bViewer || IsTreeViewMode()) return 1;
    wchar_t cmd[2048];
    if (!KpToolCommand(cmd)) return 0;
    if (!WinExecUC(cmd, SW_SHOWNORMAL)) {
        TellKpToolNotStarted();
        return 0;
    }
    return 1;
}

void StartKpToolForBuilder(HWND hwnd)
{
    if (g.bViewer || IsTreeViewMode()) return;
    auto *start = new (std::nothrow) KpToolStart{hwnd, {}};
    if (!start || !KpToolCommand(start->cmd)) {
        delete start;
        if (!start) ExecKpTool();
        return;
    }
    // Under Wine the start of a process holds its caller about 20 ms, until the new process is
    // under way; the window's thread goes on meanwhile.
    HANDLE t = CreateThread(nullptr, 0, KpToolStartBody, start, 0, nullptr);
    if (t) {
        CloseHandle(t);
        return;
    }
    if (!WinExecUC(start->cmd, SW_SHOWNORMAL)) TellKpToolNotStarted();
    delete start;
}
