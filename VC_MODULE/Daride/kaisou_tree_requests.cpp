// The hierarchy tree's side of the protocol with the main program: dragging items to its
// windows, album requests, dropped image files, and the album list of the information
// program's variant.
#include "VC_MODULE/Daride/kaisou_tree.h"
#include "VC_MODULE/Daride/kaisou_progress.h"
#include "VC_MODULE/Daride/kaisou_protocol.h"
#include <shellapi.h>
#include "platform/scoped_handles.h"

namespace {

constexpr size_t kDropLines = 32;
constexpr int kBookmarks = 30;
constexpr DWORD kPostedReadMs = 1000;

bool Ask(HWND owner, const wchar_t *text)
{
    return MessageBoxW(GetAncestor(owner, GA_ROOT), text, L"写真整理情報", MB_YESNO | MB_ICONQUESTION) == IDYES;
}

void Tell(HWND owner, const wchar_t *text)
{
    MessageBoxW(GetAncestor(owner, GA_ROOT), text, L"写真整理ツール", MB_OK | MB_ICONEXCLAMATION);
}

} // namespace

HWND CKaisouTree::DropTargetAt(POINT screen) const
{
    return WindowFromPoint(screen);
}

std::wstring CKaisouTree::DropText(HTREEITEM item, LRESULT answer) const
{
    std::wstring text = ItemName(item);
    if (m_set.planFlag == 4 && answer != KAISOU_ANSWER_ALBUM_WINDOW && GetChildItem(item)) {
        text += L"\nBOOKMARK";
        struct Lister {
            const CKaisouTree &t;
            std::wstring &out;
            void List(HTREEITEM first, const std::wstring &prefix)
            {
                for (HTREEITEM c = first; c; c = t.GetNextSiblingItem(c)) {
                    const std::wstring line = prefix.empty() ? t.ItemName(c) : prefix + L"\t" + t.ItemName(c);
                    out += L"\n" + line;
                    List(t.GetChildItem(c), line);
                }
            }
        } lister{*this, text};
        lister.List(GetChildItem(item), L"");
        text = CutKaisouLines(text, kDropLines);
    }
    for (HTREEITEM p = GetParentItem(item); p; p = GetParentItem(p)) text = ItemName(p) + L"\n" + text;
    return text;
}

bool CKaisouTree::OnBeginDrag(NMTREEVIEWW *nm)
{
    if (CKaisouProgress::Depth() > 0 || m_set.editLock) return false;
    HTREEITEM item = nm->itemNew.hItem;
    if (!item || !GetParentItem(item)) return false;
    SelectItem(item);
    for (HTREEITEM p = item; p; p = GetParentItem(p))
        if (ItemName(p) == KAISOU_NEW_ITEM) {
            Tell(m_hWnd, L"不正な名称が有ります!!");
            Send(TVM_EDITLABELW, 0, LPARAM(p));
            return false;
        }
    m_dragItem = item;
    const int image = ItemImage(item);
    if (image <= KI_OPEN) SetImage(item, KI_DRAG);
    m_dragImages = TreeView_CreateDragImage(m_hWnd, item);
    SetImage(item, image);
    RECT r;
    memcpy(&r, &item, sizeof(HTREEITEM));  // the item goes in the rectangle
    Send(TVM_GETITEMRECT, TRUE, LPARAM(&r));
    POINT pt = nm->ptDrag;
    if (pt.y > r.bottom) pt.y -= r.bottom - r.top;
    if (m_dragImages) ImageList_BeginDrag(m_dragImages, 0, pt.x - r.left + 19, pt.y - r.top);
    POINT screen = nm->ptDrag;
    ClientToScreen(m_hWnd, &screen);
    ImageList_DragEnter(nullptr, screen.x, screen.y);
    m_dragging = true;
    SetCapture(m_hWnd);
    return true;
}

void CKaisouTree::OnDragMove()
{
    POINT pt;
    GetCursorPos(&pt);
    ImageList_DragMove(pt.x, pt.y);
    HWND target = DropTargetAt(pt);
    bool ok = false;
    if (target) {
        POINT c = pt;
        ScreenToClient(target, &c);
        ok = KaisouDropAccepted(SendMessageW(target, KaisouMsg().queryDropKaisou, 0, KaisouPackPoint(c.x, c.y)));
    }
    SetCursor(LoadCursorW(nullptr, ok ? IDC_ARROW : IDC_NO));
}

void CKaisouTree::OnDragDrop()
{
    CKaisouProgress wait(LoadCursorW(nullptr, IDC_WAIT));
    m_dragging = false;
    ReleaseCapture();
    ImageList_EndDrag();
    ImageList_DragLeave(nullptr);
    if (m_dragImages) ImageList_Destroy(m_dragImages);
    m_dragImages = nullptr;
    POINT pt;
    GetCursorPos(&pt);
    HWND target = DropTargetAt(pt);
    HTREEITEM item = m_dragItem;
    if (!target || !item) return;
    POINT c = pt;
    ScreenToClient(target, &c);
    const LPARAM packed = KaisouPackPoint(c.x, c.y);
    const LRESULT answer = SendMessageW(target, KaisouMsg().queryDropKaisou, 0, packed);
    if (!KaisouDropAccepted(answer)) return;
    if (m_set.planFlag == 4 && answer == KAISOU_ANSWER_NO_ALBUM) {
        bool above = false, below = false;
        for (HTREEITEM p = GetParentItem(item); p; p = GetParentItem(p)) above |= IsAlbumImage(ItemImage(p));
        struct Scan {
            const CKaisouTree &t;
            bool Any(HTREEITEM first) const
            {
                for (HTREEITEM x = first; x; x = t.GetNextSiblingItem(x))
                    if (IsAlbumImage(t.ItemImage(x)) || Any(t.GetChildItem(x))) return true;
                return false;
            }
        } scan{*this};
        below = scan.Any(GetChildItem(item));
        if (IsAlbumImage(ItemImage(item)) && !Ask(m_hWnd, L"既にアルバムが存在しますが、アルバムを作成しますか？")) return;
        if (above && !Ask(m_hWnd, L"上位にアルバムが存在しますが、アルバムを作成しますか？")) return;
        if (below && !Ask(m_hWnd, L"下位にアルバムが存在しますが、アルバムを作成しますか？")) return;
    }
    if (!PutKaisouClipboard(m_hWnd, DropText(item, answer))) return;
    SendMessageW(target, KaisouMsg().doDropKaisou, 0, packed);
    ClearKaisouClipboard(m_hWnd);
    UpdateAlbumMarks();
}

bool CKaisouTree::SendClipboardRequest(UINT msg, const std::wstring &text, LPARAM lp, bool broadcast)
{
    if (!PutKaisouClipboard(m_hWnd, text)) return false;
    if (broadcast) {
        PostMessageW(HWND_BROADCAST, msg, 0, lp);
        // The receivers read the clipboard while handling the posted request.
        const DWORD until = GetTickCount() + kPostedReadMs;
        while (int(until - GetTickCount()) > 0) {
            MsgWaitForMultipleObjects(0, nullptr, FALSE, until - GetTickCount(), QS_ALLINPUT);
            MSG m;
            while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
                if (m.message == WM_QUIT) {
                    PostQuitMessage(int(m.wParam));
                    ClearKaisouClipboard(m_hWnd);
                    return true;
                }
                TranslateMessage(&m);
                DispatchMessageW(&m);
            }
        }
    } else {
        SendDownZOrder(GetAncestor(m_hWnd, GA_ROOT), msg, 0, lp);
    }
    ClearKaisouClipboard(m_hWnd);
    return true;
}

void CKaisouTree::RequestAlbumOpen()
{
    HTREEITEM item = GetSelectedItem();
    if (!item) return;
    bool album = false;
    for (HTREEITEM p = item; p; p = GetParentItem(p)) album |= IsAlbumImage(ItemImage(p));
    if (!album) return;
    SendClipboardRequest(KaisouMsg().albumOpen, JoinKaisouLines(PathNames(item)), 0, true);
}

void CKaisouTree::ShowAlbumsBelow()
{
    if (m_set.planFlag != 4) return;
    HTREEITEM item = GetSelectedItem();
    if (!item) return;
    std::vector<std::wstring> lines = PathNames(item);
    lines.push_back(L"BOOK");
    int n = 0;
    for (HTREEITEM c = GetChildItem(item); c; c = GetNextSiblingItem(c))
        if (IsAlbumImage(ItemImage(c))) {
            lines.push_back(ItemName(c));
            ++n;
        }
    if (!n) {
        Tell(m_hWnd, L"直下にアルバムがありません");
        return;
    }
    // Only a request that went out shows the albums below (and offers all of them again).
    if (SendClipboardRequest(KaisouMsg().bksDisplay, JoinKaisouLines(lines), n, false)) m_bAlbumsShown = true;
}

void CKaisouTree::ShowAllAlbums()
{
    SendDownZOrder(GetAncestor(m_hWnd, GA_ROOT), KaisouMsg().bksDisplay, 0, 0);
    m_bAlbumsShown = false;
}

void CKaisouTree::OnDropFiles(HDROP drop)
{
    DropHandle finish{drop};
    if (m_set.editLock) {
        Tell(m_hWnd, L"画像を追加できません。");
        return;
    }
    POINT pt;
    DragQueryPoint(drop, &pt);
    TVHITTESTINFO hit = {pt};
    HTREEITEM item = HTREEITEM(Send(TVM_HITTEST, 0, LPARAM(&hit)));
    if (item) SelectItem(item);
    SetForegroundWindow(GetAncestor(m_hWnd, GA_ROOT));
    const int image = item ? ItemImage(item) : -1;
    if (m_set.planFlag == 4 ? !(image == KI_ALBUM || image == KI_PHOTO || image == KI_ALBUM_PHOTO) : !IsAlbumImage(image)) {
        Tell(m_hWnd, m_set.planFlag == 4 ? L"しおりがありません" : L"アルバムではありません");
        return;
    }
    std::vector<std::wstring> lines = PathNames(item);
    lines.push_back(L"FILE");
    const UINT count = DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
    UINT taken = 0;
    for (UINT i = 0; i < count; ++i) {
        wchar_t path[MAX_PATH] = L"";
        // A path longer than 259 characters would be cut into the name of another file: it is
        // left out (its length is asked first; 259 itself fits with its end).
        if (DragQueryFileW(drop, i, nullptr, 0) >= MAX_PATH) continue;
        DragQueryFileW(drop, i, path, MAX_PATH);
        lines.push_back(path);
        ++taken;
    }
    // A request without files would still open the album and add nothing.
    if (!taken) {
        Tell(m_hWnd, L"ファイル名が長すぎるため画像を追加できません。");
        return;
    }
    SendClipboardRequest(KaisouMsg().addPhoto, JoinKaisouLines(lines), LPARAM(taken), true);
}

bool CKaisouTree::WriteAlbumList(const std::wstring &path)
{
    // A list left from before that cannot be removed would be taken for this one.
    bool written = DeleteFileW(path.c_str()) || GetFileAttributesW(path.c_str()) == INVALID_FILE_ATTRIBUTES;
    HTREEITEM root = GetRootItem();
    std::vector<HTREEITEM> checked;
    struct Walker {
        const CKaisouTree &t;
        std::vector<HTREEITEM> &out;
        void Walk(HTREEITEM first)
        {
            for (HTREEITEM c = first; c; c = t.GetNextSiblingItem(c)) {
                Walk(t.GetChildItem(c));
                if (t.IsChecked(c)) out.push_back(c);
            }
        }
    } walker{*this, checked};
    if (root) walker.Walk(GetChildItem(root));
    auto failed = [&] {
        MessageBoxW(GetAncestor(m_hWnd, GA_ROOT), L"アルバム作成情報の作成に失敗しました。", L"写真整理情報", MB_OK | MB_ICONSTOP);
        DeleteFileW(path.c_str());
        return false;
    };
    if (checked.empty()) return written ? true : failed();
    // A UTF-16 file from the start, so the profile writer keeps every name as it is rather
    // than turning characters outside the code page into "?".
    if (HANDLE h = written ? CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr) : INVALID_HANDLE_VALUE;
        h != INVALID_HANDLE_VALUE) {
        DWORD done = 0;
        written = WriteFile(h, "\xFF\xFE", 2, &done, nullptr) && done == 2;
        CloseHandle(h);
    } else {
        written = false;
    }
    // Every entry must reach the file: a list that lost a later album would be taken as whole.
    auto put = [&](const std::wstring &section, const std::wstring &key, const std::wstring &value) {
        if (written && !WritePrivateProfileStringW(section.c_str(), key.c_str(), value.c_str(), path.c_str())) written = false;
    };
    int album = 0;
    for (HTREEITEM item : checked) {
        std::vector<std::wstring> names = PathNames(item);
        names.erase(names.begin());
        std::wstring kaisou;
        for (const std::wstring &n : names) kaisou += (kaisou.empty() ? L"" : L"\\") + n;
        const std::wstring section = L"album" + std::to_wstring(album);
        put(section, L"kaisou", kaisou);
        if (m_set.planFlag == 4) {
            int mark = 0;
            struct Marks {
                const CKaisouTree &t;
                const std::wstring &section;
                decltype(put) &put;
                int &n;
                void Walk(HTREEITEM first, const std::wstring &prefix)
                {
                    for (HTREEITEM c = first; c && n < kBookmarks; c = t.GetNextSiblingItem(c)) {
                        const std::wstring rel = prefix.empty() ? t.ItemName(c) : prefix + L"\\" + t.ItemName(c);
                        put(section, L"bookmark" + std::to_wstring(n), rel);
                        ++n;
                        Walk(t.GetChildItem(c), rel);
                    }
                }
            } marks{*this, section, put, mark};
            marks.Walk(GetChildItem(item), L"");
        }
        ++album;
    }
    wchar_t first[8] = L"";
    GetPrivateProfileStringW(L"album0", L"kaisou", L"", first, 8, path.c_str());
    if (!written || GetFileAttributesW(path.c_str()) == INVALID_FILE_ATTRIBUTES || !first[0]) return failed();
    return true;
}
