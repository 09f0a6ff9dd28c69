// Album lookups by record and by file, the default layout list an album falls back to, and the
// movie and link windows laid over an album page.
#include "main/albumcommands/abm_bks_commands.h"
#include "main/albumcommands/abm_commands.h"
#include "main/albumcommands/creatabm_settings.h"
#include "main/albumcommands/frame_ops.h"
#include "main/albumprint/page_layout.h"
#include "main/composer/pc_state.h"
#include "main/startup/message_boxes.h"
#include "main/startup/modal.h"
#include "main/albumwindow/album_media.h"
#include "main/albumwindow/album_paint.h"
#include "main/albumwindow/album_thumbs.h"
#include "main/albumwindow/album_geometry.h"
#include "main/albumwindow/album_view.h"
#include "main/albumwindow/album_window.h"
#include "main/albumwindow/album_open.h"
#include "main/storage/album_profile_ops.h"
#include "main/viewer/album_loader.h"
#include "main/startup/globals.h"
#include "main/storage/abm_paths.h"
#include "main/storage/abm_wnd.h"
#include "platform/Corvell/corvell.h"
#include "platform/Corvell/media_files.h"
#include "platform/Corvell/picture_ops.h"
#include <cwctype>
#include <string>

namespace {

ABM_WND *AlbumAt(int i) { return static_cast<ABM_WND *>(g.lpAbm) + i; }

std::wstring Short(const wchar_t *path)
{
    wchar_t s[MAX_PATH];
    if (!GetShortPath(path, s)) lstrcpynW(s, path, MAX_PATH);
    return s;
}

std::wstring Long(const wchar_t *path)
{
    wchar_t s[MAX_PATH];
    if (!GetLongPath(path, s)) lstrcpynW(s, path, MAX_PATH);
    return s;
}

bool StartsWithNoCase(const std::wstring &s, const std::wstring &prefix)
{
    return s.size() >= prefix.size() && !_wcsnicmp(s.c_str(), prefix.c_str(), prefix.size());
}

std::wstring NoTrailingSlash(std::wstring s)
{
    while (s.size() > 3 && (s.back() == L'\\' || s.back() == L'/')) s.pop_back();
    return s;
}

// The default layout list of each layout type; type 2 shares type 6's list.
const wchar_t *LayoutListOfType(int type)
{
    static const wchar_t *const names[] = {L"__def015.gll", L"__def020.gll", L"__def021.gll", L"__def006.gll",
                                           L"__def011.gll", L"__def014.gll", L"__def021.gll"};
    return type >= 0 && type < 7 ? names[type] : L"__def000.gll";
}

} // namespace

int FindAlbumOfFile(const ABM_WND *abm_w, const wchar_t *path)
{
    if (!path || !path[0]) return -1;
    if (g.bks.szDataDir[0]) {
        // A file not there yet has no short form: the long forms are compared as well.
        auto inside = [](const std::wstring &file, const std::wstring &data) {
            return file.size() > data.size() + 4 && StartsWithNoCase(file, data) &&
                   (file[data.size()] == L'\\' || file[data.size()] == L'/');
        };
        // The paths as given settle it unless one of them holds a short name.
        const std::wstring data = NoTrailingSlash(g.bks.szDataDir);
        const bool plain = !wcschr(path, L'~') && data.find(L'~') == std::wstring::npos;
        if (plain ? inside(path, data)
                  : inside(Short(path), NoTrailingSlash(Short(g.bks.szDataDir))) ||
                        inside(Long(path), NoTrailingSlash(Long(g.bks.szDataDir)))) {
            // A file of the data folder belongs to the album whose numbered folder holds it
            // directly; anything else there (a sub-folder of an album, a loose file) to none.
            std::wstring longFile = plain ? std::wstring(path) : Long(path);
            std::wstring longData = plain ? data : NoTrailingSlash(Long(g.bks.szDataDir));
            if (!StartsWithNoCase(longFile, longData) || longFile.size() <= longData.size() + 1) return -1;
            std::wstring rest = longFile.substr(longData.size() + 1);
            size_t cut = rest.find_last_of(L"\\/");
            if (cut == std::wstring::npos || cut == 0) return -1;
            std::wstring folder = rest.substr(0, cut);
            if (folder.size() > 9) return -1;
            for (wchar_t c : folder)
                if (c < L'0' || c > L'9') return -1;
            int n = _wtoi(folder.c_str());
            return n < g.nAbm ? n : -1;
        }
    }
    // Outside the data folder only linked frames point at a file: the open albums are asked.
    for (int i = 0; i < g.nAbm; ++i) {
        const ABM_WND *a = AlbumAt(i);
        if (a == abm_w || !a->hWnd || !a->lpFrame) continue;
        for (int k = 0; k < a->nNum; ++k)
            if (a->lpFrame[k].szFile[0] && !_wcsicmp(a->lpFrame[k].szFile, path)) return i;
    }
    return -1;
}

int FindFrameByFile(const ABM_WND *abm_w, const wchar_t *path)
{
    if (!abm_w || !abm_w->lpFrame || !path || !path[0]) return -1;
    std::wstring wanted = Short(path);
    for (int k = 0; k < abm_w->nNum; ++k) {
        wchar_t file[MAX_PATH];
        if (!HasFrameImage(abm_w, k) || !GetFrameFilePath(abm_w, k, file)) continue;
        if (!_wcsicmp(Short(file).c_str(), wanted.c_str())) return k;
    }
    return -1;
}

int RestoreAbmLayoutFile(ABM_WND *abm_w)
{
    if (!abm_w) return 0;
    wchar_t cfg[MAX_PATH];
    if (!GetAbmPageCfgPath(abm_w, cfg)) return 0;
    if (abm_w->nLayout == 7) {
        if (CheckFileExistence(cfg) == 1) return 1;
        wchar_t def[MAX_PATH];
        GetDefaultLayoutListPath(def);
        return def[0] && CheckFileExistence(def) == 1 && CopyFileW(def, cfg, FALSE);
    }
    std::wstring list = std::wstring(g.szInstallDir) + L"\\LList\\000\\" + LayoutListOfType(abm_w->nLayout);
    const bool own = abm_w->nLayout >= 0 && abm_w->nLayout < 7;
    bool copied = false;
    if (CheckFileExistence(list.c_str()) == 1) {
        // The album's own page configuration is replaced only by a list that is there to take
        // its place, and is written over, never deleted first: a copy that fails leaves it.
        SetFileAttributesW(cfg, FILE_ATTRIBUTE_NORMAL);
        copied = CopyFileW(list.c_str(), cfg, FALSE) != FALSE;
    }
    abm_w->nLayout = 7;
    abm_w->FixThumb = 1;
    abm_w->DspIco = 1;
    if (!copied) return 1;
    return ApplyPageConfigToAlbum(abm_w, own ? 1 : 0, 0);
}

int SetAbmLayoutType(ABM_WND *abm_w, int nType, int nOpenMode)
{
    if (!abm_w) return 0;
    const int index = GetAbmIndex(abm_w);
    if (abm_w->hWnd && IsWindow(abm_w->hWnd) && index >= 0) {
        // The window is made again on the new layout where it stood, showing the same frame;
        // the frames stay in memory in between.
        StopAlbumThread(abm_w);
        RECT rc;
        GetWindowRect(abm_w->hWnd, &rc);
        const int focus = abm_w->nFocus;
        const ABM_VIEW *old = GetAbmView(abm_w);
        const int front = old ? old->bFrontCover : 0, back = old ? old->bBackCover : 0;
        {
            AbmAnimationPause pause;
            if (ABM_VIEW *v = GetAbmView(abm_w)) v->bRecreating = 1;
        }
        DestroyWindow(abm_w->hWnd);
        ABM_WND *a = AlbumAt(index);
        a->rcWnd = rc;
        a->nLayout = nType;
        g_abmRecreate = ABM_RECREATE_STATE{front, back, focus};
        g_bAbmRecreating = 1;
        const int opened = OpenAlbumWindow(g.hwndMain, a, nOpenMode);
        g_bAbmRecreating = 0;
        if (opened && a->hWnd) {
            SetWindowPos(a->hWnd, nullptr, rc.left, rc.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
            AbmAnimationPause pause;
            if (ABM_VIEW *v = GetAbmView(a)) v->bFrontCover = front, v->bBackCover = back;
            if (a->lpFrame && focus >= 0 && focus < a->nNum) {
                a->nFocus = focus;
                a->nPageAtom = GetPageTopFrame(a, focus);
            }
            SetFramePositions(a);
            InvalidateRect(a->hWnd, nullptr, FALSE);
        }
        abm_w = a;
    } else {
        // The profile says which layout the album has: one it could not take keeps the old one.
        const int old = abm_w->nLayout;
        abm_w->nLayout = nType;
        if (!SaveToAlbumProfile(nullptr, abm_w)) {
            abm_w->nLayout = old;
            return 0;
        }
    }
    wchar_t cfg[MAX_PATH], def[MAX_PATH];
    if (nType == 7 && GetAbmPageCfgPath(abm_w, cfg) && CheckFileExistence(cfg) != 1) {
        GetDefaultLayoutListPath(def);
        if (def[0] && CheckFileExistence(def) == 1) CopyFileW(def, cfg, FALSE);
    }
    return 1;
}

BOOL CloseFloatWindows(int)
{
    // Movies end by themselves once their stop word is raised; they count as closed.
    BOOL closed = ExistFloatWindow();
    StopAbmMovies();
    const bool keepPicture = GetKeyState(VK_SHIFT) < 0;
    for (int i = 0; i < g.nAbm; ++i) {
        ABM_WND *a = AlbumAt(i);
        if (!a->hWnd || !IsWindow(a->hWnd)) continue;
        HWND links[8];
        int n = ListBrowserWindows(a->hWnd, links, 8);
        if (n <= 0) continue;
        closed = TRUE;
        // With Shift held, each link frame keeps what its page showed as its thumbnail.
        const ABM_VIEW *v = GetAbmView(a);
        for (int w = 0; keepPicture && v && a->lpFrame && w < n; ++w) {
            RECT r;
            GetWindowRect(links[w], &r);
            MapWindowPoints(nullptr, a->hWnd, reinterpret_cast<POINT *>(&r), 2);
            int end = a->nPageAtom + v->nFramePositions;
            for (int k = a->nPageAtom; k < end && k < a->nNum; ++k) {
                RECT fr = GetFrameImageRect(a, k);
                if (!EqualRect(&r, &fr)) continue;
                if (void *pic = DibFromWindow(links[w], 1)) {
                    if (HasFrameImage(a, k)) FreeFrameThumb(a, k);
                    SetFrameThumb(a, k, pic);
                }
                break;
            }
        }
        CreateBrowserWindows(a->hWnd, nullptr, nullptr, 0);
    }
    return closed;
}

BOOL ExistFloatWindow() { return AbmMoviesPlaying(); }

BOOL PostAbmHtmlMsg(ABM_WND *abm_w)
{
    if (!abm_w || !abm_w->hWnd || GetPcState()) return FALSE;
    return PostMessageW(abm_w->hWnd, 0x7408, 0, 0);
}

INT_PTR CALLBACK SelAbmDlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp)
{
    constexpr int kList = 12203;
    switch (msg) {
    case WM_INITDIALOG: {
        SetWindowLongPtrW(dlg, DWLP_USER, lp);
        HWND list = GetDlgItem(dlg, kList);
        for (int i = 0; i < g.nAbm; ++i) SendMessageW(list, LB_ADDSTRING, 0, LPARAM(AlbumAt(i)->szName));
        SendMessageW(list, LB_SETCURSEL, 0, 0);
        CenterWindow(dlg);
        BeginModal();
        return TRUE;
    }
    case WM_COMMAND:
        if (LOWORD(wp) == IDOK || (LOWORD(wp) == kList && HIWORD(wp) == LBN_DBLCLK)) {
            const int i = int(SendDlgItemMessageW(dlg, kList, LB_GETCURSEL, 0, 0));
            if (i < 0 || i >= g.nAbm) return TRUE;
            if (AlbumAt(i)->nAbmKind != 0) {
                ShowErrorMessage3(dlg, L"Velmoraは選択できません。", nullptr, 0);
                return TRUE;
            }
            if (int *out = reinterpret_cast<int *>(GetWindowLongPtrW(dlg, DWLP_USER))) *out = i;
            EndDialog(dlg, IDOK);
        } else if (LOWORD(wp) == IDCANCEL) {
            EndDialog(dlg, 0);
        }
        return TRUE;
    case WM_CLOSE: EndDialog(dlg, 0); return TRUE;
    case WM_DESTROY: EndModal(GetWindow(dlg, GW_OWNER)); return FALSE;
    }
    return FALSE;
}
