/*
 * Writes a hierarchy node taken from the clipboard into the photo information of the frame it was
 * dropped on. The query handler only answers whether the window is enabled; the drop handler reads
 * and parses the text, finds the frame under the point and then takes one of two paths. Plan flag
 * 4 inserts a divider before the frame and bookmarks it, while other flags write to the frame
 * itself, through a temporary placeholder if it is empty. The album is looked up again by window
 * handle after the steps that change its frames.
 */
#include "main/albumwindow/album_kaisou.h"
#include "main/albumwindow/album_open.h"
#include "main/albumwindow/album_paint.h"
#include "main/albumcommands/insert_file.h"
#include "main/photoinfo/photo_info_edition.h"
#include "main/albumwindow/album_window.h"
#include "main/albumwindow/album_view.h"
#include "main/albumcommands/frame_ops.h"
#include "main/design/bookmark_add.h"
#include "main/design/bookmarks.h"
#include "main/photoinfo/divider_image.h"
#include "main/startup/globals.h"
#include "main/startup/message_boxes.h"
#include "main/storage/abm_paths.h"
#include "main/storage/abm_wnd.h"
#include "main/storage/frame_memos.h"
#include "main/albumcommands/frame_data.h"
#include "main/startup/media_types.h"
#include "platform/Corvell/pictures.h"
#include "platform/Corvell/corvell.h"
#include "shared/caldrix/photodb.h"
#include "shared/caldrix/zedir.h"
#include "shared/confined_path/confined_path.h"
#include <shlwapi.h>

namespace {

constexpr int kReservedKind = MEDIA_KIND_RESERVED;  // the frame holds the reserved placeholder
// Windows gives the same format number to every program that registers this name, so the text has
// to be put on the clipboard under exactly this spelling.
constexpr wchar_t kClipboardFormat[] = L"TavrelonZedirKaisouClipboard";

bool ReadClipboardText(HWND hwnd, std::wstring *out)
{
    UINT fmt = RegisterClipboardFormatW(kClipboardFormat);
    if (!IsClipboardFormatAvailable(fmt) || !OpenClipboard(hwnd)) return false;
    bool ok = false;
    if (HANDLE h = GetClipboardData(fmt)) {
        if (const auto *p = static_cast<const wchar_t *>(GlobalLock(h))) {
            // The length is bounded by the memory block as well as by the terminator, so text
            // without a closing zero ends with the block: 20 bytes give at most 10 characters.
            size_t n = GlobalSize(h) / sizeof(wchar_t);
            size_t len = 0;
            while (len < n && p[len]) ++len;
            out->assign(p, len);
            ok = true;
            // The handle still belongs to the clipboard, so it is unlocked but not freed.
            GlobalUnlock(h);
        }
    }
    CloseClipboard();
    return ok;
}

} // namespace

ABM_KAISOU_DROP ParseAbmKaisouText(const wchar_t *text)
{
    // "head\nA\nB" gives field[0] = "A", field[1] = "B" and the node "B". Null or a text without a
    // line feed leaves everything empty, and a line feed at the end makes the last field, and so
    // the node, empty.
    ABM_KAISOU_DROP d;
    if (!text) return d;
    const wchar_t *p = wcschr(text, L'\n');
    int n = 0;
    while (p && n < 5) {
        ++p;
        // The fifth field looks for no further line feed and keeps any it contains.
        const wchar_t *end = n < 4 ? wcschr(p, L'\n') : nullptr;
        size_t len = end ? size_t(end - p) : wcslen(p);
        d.field[n++].assign(p, len < 255 ? len : 255);
        p = end;
    }
    // Fields are cut at 255 characters, the node at 127.
    if (n) d.node = d.field[n - 1].substr(0, 127);
    return d;
}

void KaisouDividerXmlPath(const wchar_t *albumDir, const std::wstring &node, const std::wstring &suffix, wchar_t *xml)
{
    // Only a file name that is just the extension, in any letter case, is replaced; a path with a
    // real name stays.
    if (_wcsicmp(PathFindFileNameW(xml), L".XML")) return;
    const std::wstring name = node + suffix + L".XML";
    std::wstring path;
    // One name of the album folder, nothing else.
    if (name.find_first_of(L"\\/") != std::wstring::npos || !ConfinePath(albumDir, name, &path) || path.size() >= MAX_PATH)
        return;
    lstrcpynW(xml, path.c_str(), MAX_PATH);
}

LRESULT AbmMsgQueryDropKaisou(HWND hwnd, UINT, WPARAM, LPARAM)
{
    // A window disabled, for example by a modal dialog, refuses the drop.
    return IsWindowEnabled(hwnd) ? ABM_KAISOU_ACCEPTED : 0;
}

LRESULT AbmMsgDoDropKaisou(HWND hwnd, UINT, WPARAM, LPARAM lp)
{
    if (g.bViewer) return 0;
    std::wstring text;
    if (!ReadClipboardText(hwnd, &text)) return 0;
    ABM_KAISOU_DROP d = ParseAbmKaisouText(text.c_str());
    ABM_WND *a = nullptr;
    if (!GetAbmWndFromHwnd(hwnd, &a) || !a->lpView || !a->lpFrame || IsDeletedImageAlbum(a)) return 0;
    // The casts to short keep the sign: a word of 0xFFF6 means -10, not 65526.
    POINT pt = {short(HIWORD(lp)), short(LOWORD(lp))};
    int part = 0, k = HitTestFrame(a, pt, &part);
    if (k < 0 || part != 1) return 0;
    const wchar_t *f[5];
    for (int i = 0; i < 5; ++i) f[i] = d.field[i].c_str();
    wchar_t xml[MAX_PATH];
    if (g.bks.nPlanFlag == 4) {
        // used counts the bookmarks that have a name, same those already named like this node.
        int used = 0, same = 0;
        for (const ABM_BOOKMARK &b : a->bookmark) {
            if (!b.szText[0]) continue;
            ++used;
            if (d.node == b.szText) ++same;
        }
        // The limit is tested before the divider goes in, so a full bookmark table leaves the
        // album unchanged.
        if (used >= ABM_BOOKMARK_MAX) {
            wchar_t fmt[128] = {}, msg[160];
            LoadStringW(g.hInst, 1438, fmt, 128);
            _snwprintf(msg, 159, fmt, ABM_BOOKMARK_MAX);
            // _snwprintf writes no terminator when the text fills the space, so one is set by
            // hand.
            msg[159] = 0;
            ShowErrorMessage3(hwnd, msg, nullptr, 0);
            return 0;
        }
        // The first divider of a name gets no suffix, the second "0", the third "1", which keeps
        // their information files apart.
        std::wstring suffix = same ? std::to_wstring(same - 1) : L"";
        // The divider goes in before frame k; when it cannot be made, frame k is still the
        // user's own photo, and its information and the bookmarks stay as they were.
        if (!InsertDividerImage(hwnd, a, k, d.node.c_str())) {
            ShowMessageBox(hwnd, L"仕切りの絵を作れませんでした。写真情報としおりは変わっていません。", L"エラー",
                           MB_OK | MB_ICONWARNING);
            if (GetAbmWndFromHwnd(hwnd, &a)) RedrawAlbumWindow(a, nullptr);
            return 0;
        }
        // The pointer from before the insertion is not relied on; k now names the divider itself.
        if (!GetAbmWndFromHwnd(hwnd, &a) || !a->lpFrame) return 0;
        wchar_t dir[MAX_PATH];
        if (GetFrameXmlPath(a, k, xml) && GetAbmDir(a, dir) > 0) {
            KaisouDividerXmlPath(dir, d.node, suffix, xml);
            KXPhotoInfSet(xml, f[0], f[1], f[2], f[3], f[4]);
        }
        AddBookmark(a, d.node.c_str(), k, -1, 1);
        SortBookmarks(a);
    } else {
        // An empty frame takes a reserved placeholder first, which goes again when no photo
        // information came of it.
        bool added = false;
        if (!HasFrameImage(a, k)) {
            if (!AddReserveFrame(hwnd, a, k)) return 0;
            added = true;
        }
        // Tests for the information file itself, so it can run on success too, where the existing
        // file keeps the frame. A frame that had an image before is never deleted here.
        auto undo = [&]() {
            if (added && a->lpFrame && !(GetFrameXmlPath(a, k, xml) && (CheckFileExistence(xml) != 0))) DeleteFrameData(hwnd, &a, k, 0, 0);
        };
        if (!GetFrameXmlPath(a, k, xml)) return undo(), 0;
        // Has to be read before KXPhotoInfSet, which may create the file: only new information
        // gets a date and edition marks below.
        bool existed = (CheckFileExistence(xml) != 0);
        // Information of a reference drawing is not overwritten with photo items.
        if (existed && KXxmCheck(xml) == 2) return 0;
        KXPhotoInfSet(xml, f[0], f[1], f[2], f[3], f[4]);
        wchar_t pic[MAX_PATH], when[15] = {};
        if (!existed) {
            // The date comes from the picture's own time, so a reserved placeholder gets none.
            if (a->lpFrame[k].nKind != kReservedKind && GetFrameFilePath(a, k, pic) && ImageTimeStr(pic, when))
                KXPhotoDateSet(xml, when);
            // The new information of a hierarchy node carries the marks of the editions whose
            // node photos count as submitted ones; the other editions take none here.
            const int edition = GetPhotoInfoEdition(g.bks.nPlanFlag);
            if (edition == 7 || edition == 8 || edition == 20) KXPhotoInfSetNew(xml, 2);
            else if (edition == 9) KXPhotoInfSetNew(xml, 3);
        }
        undo();
    }
    if (GetAbmWndFromHwnd(hwnd, &a)) RedrawAlbumWindow(a, nullptr);
    return ABM_KAISOU_ACCEPTED;
}
