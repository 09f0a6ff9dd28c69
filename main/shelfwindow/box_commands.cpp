// The BOX commands of the bookshelf and the BOX dialog.
#include "main/shelfwindow/box_commands.h"

#include <cwchar>
#include <string>
#include <memory>
#include <iterator>
#include <vector>

#include "main/shelfwindow/shelf_layout.h"
#include "main/shelfwindow/shelf_paint.h"
#include "main/shelfwindow/shelf_window.h"
#include "main/shelfwindow/tree_frame.h"
#include "main/startup/globals.h"
#include "main/startup/message_boxes.h"
#include "main/startup/modal.h"
#include "main/startup/profile_writers.h"
#include "main/storage/bks_commands.h"
#include "main/storage/bookshelf_album_array.h"
#include "main/storage/bookshelf_dialog_template.h"
#include "main/storage/box_profile_ranges.h"
#include "platform/Corvell/corvell.h"

namespace {

constexpr wchar_t kNewBoxName[] = L"新しいBOX";
constexpr wchar_t kBoxSettingsCaption[] = L"BOXの設定";  // string 20069
constexpr wchar_t kTooManyBoxes[] = L"一つの本棚に２５０個以上のＢＯＸ作成は許可されていません。";
constexpr wchar_t kTooManyBoxesCaption[] = L"ＢＯＸ作成エラー";
constexpr wchar_t kBoxNotMoved[] = L"BOXのアルバムを移動できなかったため、BOXの移動を取り消しました。";
constexpr wchar_t kBoxHalfMoved[] =
    L"BOXのアルバムを移動できず、元の並びにも戻せませんでした。\r\nBOXとアルバムの並びを確認してください。";
constexpr wchar_t kBoxNotCreated[] = L"BOXのアルバムを移動できなかったため、BOXの作成を取り消しました。";
constexpr wchar_t kBoxHalfCreated[] =
    L"BOXのアルバムを移動できず、元の並びにも戻せませんでした。\r\nBOXとアルバムの並びを確認してください。";
constexpr wchar_t kDeleteBoxQuestion[] = L"BOX「%ls」を削除します。\nよろしいですか?";  // string 16027

constexpr BKS_DLG_ITEM kBoxDialogItems[] = {
    {0xFFFF, 0x0082, L"BOXの名称:", SS_LEFT, 10, 12, 60, 10},
    {IDC_BOX_NAME, 0x0081, L"", ES_LEFT | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 72, 10, 148, 13},
    {0xFFFF, 0x0082, L"BOXのカラー:", SS_LEFT, 10, 38, 60, 10},
    {IDC_BOX_COLOR, 0x0085, L"", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 72, 36, 148, 120},
    {IDC_BOX_OK, 0x0080, L"OK", BS_DEFPUSHBUTTON | WS_TABSTOP, 104, 86, 54, 14},
    {IDC_BOX_CANCEL, 0x0080, L"キャンセル", BS_PUSHBUTTON | WS_TABSTOP, 166, 86, 54, 14},
};

const std::vector<WORD> &BoxDialogTemplate()
{
    static const std::vector<WORD> t =
        BuildBksDialogTemplate(L"BOXの作成", 230, 110, kBoxDialogItems, int(std::size(kBoxDialogItems)));
    return t;
}

void BoxProfPath(wchar_t *path) { GetBoxProfPath(path, MAX_PATH); }

// The BOX profile and the open states of its BOXes as they were, to be put back.
class BoxProfSnapshot {
public:
    explicit BoxProfSnapshot(const wchar_t *path) : path_(path), existed_(ExistFileNotDir(path) != FALSE)
    {
        if (existed_) {
            DWORD len = 0;
            void *bytes = LoadFile(path, &len);
            readable_ = bytes || len == 0;
            if (bytes) bytes_.assign(static_cast<const char *>(bytes), static_cast<const char *>(bytes) + len);
            FreePtr(&bytes);
        }
        for (int k = 1, n = GetBoxCount(path); k <= n; ++k)
            if (IsBoxOpen(k)) open_.push_back(k);
    }
    void Restore() const
    {
        if (!readable_) return;
        CloseAllBoxesOnShelf();
        if (existed_) SaveFile(path_.c_str(), bytes_.data(), DWORD(bytes_.size()), nullptr, nullptr);
        else DeleteFileW(path_.c_str());
        // The values kept in memory go back too: where the file could not be written they
        // are all the BOXes the shelf shows.
        kept_.Restore();
        InvalidateBoxCache();
        for (int k : open_) OpenBoxOnShelf(k);
    }

private:
    std::wstring path_;
    bool existed_, readable_ = true;
    std::vector<char> bytes_;
    std::vector<int> open_;
    BoxCacheCopy kept_;
};

void RepaintShelf()
{
    if (g.hwndMain) RedrawBookshelf(-1, 0, nullptr);
}

// The selected albums of the shelf (the focused one included) in ascending order.
std::vector<int> SelectedAlbums()
{
    std::vector<int> v;
    for (int i = 0; i < g.nAbm; ++i)
        if (i == g.bks.nFocusAbm || IsAlbumSelected(i)) v.push_back(i);
    return v;
}

bool TreeSelectedAlbum(int *pnAbm)
{
    HTREEITEM item = g_tvFrame.hwndTree ? TreeView_GetSelection(g_tvFrame.hwndTree) : nullptr;
    TV_NODE *node = nullptr;
    if (!item || !TvGetItemInfo(item, &node) || !node || node->nAbm < 0) return false;
    *pnAbm = node->nAbm;
    return true;
}

} // namespace

void CopyStringByChars(const wchar_t *src, wchar_t *dst, int n)
{
    for (int chars = 0; chars < n && *src; ++chars) {
        if (*src >= 0xD800 && *src <= 0xDBFF && src[1] >= 0xDC00 && src[1] <= 0xDFFF) *dst++ = *src++;
        *dst++ = *src++;
    }
}

int ReadBoxColorNames(wchar_t (*names)[256], int max)
{
    wchar_t ini[MAX_PATH];
    swprintf(ini, MAX_PATH, L"%ls\\COVER\\BOX\\BOX.ini", g.szInstallDir);
    int n = 0;
    for (; n < max; ++n) {
        wchar_t key[12];
        swprintf(key, 12, L"%d", n);
        GetPrivateProfileStringW(L"COLOR", key, L"", names[n], 256, ini);
        if (!names[n][0]) break;
    }
    return n;
}

INT_PTR CALLBACK CreateBoxDlgProc(HWND hdlg, UINT msg, WPARAM wp, LPARAM lp)
{
    switch (msg) {
    case WM_INITDIALOG: {
        SetWindowLongPtrW(hdlg, DWLP_USER, lp);
        auto *p = reinterpret_cast<BOX_DIALOG_PARAM *>(lp);
        if (p->nMode == 1) {
            SetDlgItemTextW(hdlg, IDC_BOX_NAME, p->szName);
            SetWindowTextW(hdlg, kBoxSettingsCaption);
        } else {
            SetDlgItemTextW(hdlg, IDC_BOX_NAME, kNewBoxName);
        }
        static wchar_t names[100][256];
        int n = ReadBoxColorNames(names, int(std::size(names)));
        for (int i = 0; i < n; ++i) SendDlgItemMessageW(hdlg, IDC_BOX_COLOR, CB_ADDSTRING, 0, LPARAM(names[i]));
        int sel = p->nMode == 1 ? p->nColor - 1 : 0;
        if (n > 0) SendDlgItemMessageW(hdlg, IDC_BOX_COLOR, CB_SETCURSEL, sel >= 0 && sel < n ? sel : 0, 0);
        CenterWindow(hdlg);
        BeginModal();
        return TRUE;
    }
    case WM_COMMAND:
        switch (LOWORD(wp)) {
        case IDC_BOX_OK:
        case IDOK: {
            auto *p = reinterpret_cast<BOX_DIALOG_PARAM *>(GetWindowLongPtrW(hdlg, DWLP_USER));
            wchar_t text[65] = {};
            GetDlgItemTextW(hdlg, IDC_BOX_NAME, text, int(std::size(text)));
            wmemset(p->szName, 0, BOX_NAME_CHARS);
            CopyStringByChars(text, p->szName, BOX_NAME_MAX_CHARS);
            LRESULT pos = SendDlgItemMessageW(hdlg, IDC_BOX_COLOR, CB_GETCURSEL, 0, 0);
            // With no colour listed the BOX gets colour number 0.
            p->nColor = pos == CB_ERR ? -1 : int(pos);
            EndDialog(hdlg, IDOK);
            return TRUE;
        }
        case IDC_BOX_CANCEL:
        case IDCANCEL:
            EndDialog(hdlg, 0);
            return TRUE;
        }
        return FALSE;
    case WM_CLOSE:
        EndDialog(hdlg, 0);
        return TRUE;
    case WM_DESTROY:
        EndModal(GetWindow(hdlg, GW_OWNER));
        return FALSE;
    }
    return FALSE;
}

INT_PTR ShowBoxDialog(HWND owner, BOX_DIALOG_PARAM *param)
{
    return DialogBoxIndirectParamW(g.hInst, reinterpret_cast<LPCDLGTEMPLATEW>(BoxDialogTemplate().data()), owner,
                                   CreateBoxDlgProc, LPARAM(param));
}

BOOL CreateBoxAt(const wchar_t *path, const wchar_t *name, int nFirst, int *others, int nOthers, int nColor)
{
    if (!ExistFileNotDir(path)) SetProfileString(L"VERSION", L"VER", L"8.0", path);
    if (!InsertBox(path, name, nFirst, nColor, 1, TRUE)) return FALSE;
    UpdateBoxProfForMoveList(path, others, nOthers, nFirst, TRUE);
    return TRUE;
}

int CreateBoxFromSelection()
{
    wchar_t path[MAX_PATH];
    BoxProfPath(path);
    if (GetBoxCount(path) >= BOX_MAX_COUNT) {
        ShowMessageBox(g.hwndMain, kTooManyBoxes, kTooManyBoxesCaption, MB_ICONEXCLAMATION | MB_OK);
        return FALSE;
    }
    std::vector<int> albums;
    bool tree = IsTreeViewMode() != 0;
    if (tree) {
        int a = 0;
        if (!TreeSelectedAlbum(&a)) return FALSE;
        albums.push_back(a);
    } else {
        albums = SelectedAlbums();
    }
    if (albums.empty()) return FALSE;
    for (int a : albums) {
        BOX_POS pos = {};
        if (FindBoxOfAlbum(path, a, &pos)) return FALSE;
    }
    BOX_DIALOG_PARAM p = {};
    if (ShowBoxDialog(g.hwndMain, &p) != IDOK) return FALSE;
    int first = albums[0];
    std::vector<int> others(albums.begin() + 1, albums.end());
    BoxProfSnapshot before(path);
    if (!CreateBoxAt(path, p.szName, first, others.data(), int(others.size()), p.nColor + 1)) return FALSE;
    // The other albums come to stand behind the first one, in their former order. When they
    // cannot, the BOX would group albums nobody chose: it is taken back.
    if (!tree && !others.empty()) {
        const int count = int(others.size());
        std::unique_ptr<int[][2]> moves(new int[count][2]);
        for (int i = 0; i < count; ++i) {
            moves[i][0] = others[size_t(i)];
            moves[i][1] = first + i + 1;
        }
        int moved = MoveAlbumsInTurn(moves.get(), count);
        if (moved != 1) {
            if (moved == 0) before.Restore();
            RepaintShelf();
            ShowErrorMessage3(g.hwndMain, moved == 0 ? kBoxNotCreated : kBoxHalfCreated, nullptr, 0);
            return FALSE;
        }
    }
    ClearAlbumSelection();
    g.bks.nFocusAbm = first;
    RepaintShelf();
    return TRUE;
}

int EditBoxProperties(int nBox)
{
    wchar_t path[MAX_PATH];
    BoxProfPath(path);
    if (nBox < 1 || nBox > GetBoxCount(path)) return FALSE;
    BOX_DIALOG_PARAM p = {};
    p.nMode = 1;
    GetBoxName(path, nBox, p.szName);
    GetBoxColor(path, nBox, &p.nColor);
    if (ShowBoxDialog(g.hwndMain, &p) != IDOK) return FALSE;
    SetBoxName(path, nBox, p.szName);
    SetBoxColor(path, nBox, p.nColor + 1);
    RepaintShelf();
    return TRUE;
}

int DeleteBox(const wchar_t *pszBoxProf)
{
    int n = GetShelfFocusedBox();
    if (n < 1 || n > GetBoxCount(pszBoxProf)) return FALSE;
    wchar_t name[BOX_NAME_CHARS] = {}, text[BOX_NAME_CHARS + 64];
    GetBoxName(pszBoxProf, n, name);
    swprintf(text, std::size(text), kDeleteBoxQuestion, name);
    if (ShowMessageBox(g.hwndMain, text, L"確認", MB_YESNO | MB_DEFBUTTON2 | MB_ICONQUESTION) != IDYES) return FALSE;
    RemoveBoxSection(pszBoxProf, n);
    RepaintShelf();
    return TRUE;
}

int MoveBox(const wchar_t *path, int nBox, int nTarget)
{
    if (nBox < 1 || nBox > GetBoxCount(path)) return 0;
    bool wasOpen = IsBoxOpen(nBox) != 0;
    CloseBoxOnShelf(nBox);
    BOX_POS b = {};
    FindBoxOfAlbum(path, nTarget, &b);
    if (b.nBox == nBox) return 0;
    wchar_t name[BOX_NAME_CHARS] = {};
    int first = 0, count = 0, color = 0, bFirst = 0, bCount = 0;
    GetBoxName(path, nBox, name);
    GetBoxAbmRange(path, nBox, &first, &count);
    GetBoxColor(path, nBox, &color);
    if (b.nBox) GetBoxAbmRange(path, b.nBox, &bFirst, &bCount);
    if (nTarget < 0 || nTarget >= g.nAbm) return 0;
    std::vector<int> members;
    for (int i = 0; i < count; ++i) members.push_back(first + i);
    UpdateBoxProfForMoveList(path, members.data(), count, nTarget, FALSE);
    int newFirst;
    if (first > nTarget) newFirst = b.nBox ? bFirst : nTarget;
    else newFirst = b.nBox ? bFirst + bCount - count : nTarget - count + 1;
    return InsertBox(path, name, newFirst, color, count, wasOpen);
}

int MoveBoxWithAlbums(HWND owner, const wchar_t *path, int nBox, int nTarget, const int (*moves)[2], int count)
{
    if (nBox < 1 || nBox > GetBoxCount(path) || nTarget < 0 || nTarget >= g.nAbm || count <= 0) return 0;
    BOX_POS at = {};
    FindBoxOfAlbum(path, nTarget, &at);
    if (at.nBox == nBox) return 0;
    int moved = MoveAlbumsInTurn(moves, count);
    if (moved == 1) {
        if (int nb = MoveBox(path, nBox, nTarget)) return nb;
        // The entry could not follow: the albums go back where the entry still says they are.
        std::unique_ptr<int[][2]> back(new int[count][2]);
        for (int i = 0; i < count; ++i) {
            back[i][0] = moves[count - 1 - i][1];
            back[i][1] = moves[count - 1 - i][0];
        }
        moved = MoveAlbumsInTurn(back.get(), count) == 1 ? 0 : -1;
    }
    ShowErrorMessage3(owner, moved == 0 ? kBoxNotMoved : kBoxHalfMoved, nullptr, 0);
    return 0;
}

int CollectSelectedBoxes(BOX_INFO **ppInfo)
{
    *ppInfo = nullptr;
    wchar_t path[MAX_PATH];
    BoxProfPath(path);
    std::vector<int> albums = SelectedAlbums();
    std::vector<BOX_INFO> out;
    int p = 0;
    for (size_t i = 0; i < albums.size();) {
        BOX_POS pos = {};
        if (!FindBoxOfAlbum(path, albums[i], &pos)) {
            ++p, ++i;
            continue;
        }
        BOX_INFO info = {};
        GetBoxName(path, pos.nBox, info.szName);
        GetBoxColor(path, pos.nBox, &info.nColor);
        info.nFirst = p;
        int first = 0, count = 0;
        GetBoxAbmRange(path, pos.nBox, &first, &count);
        while (i < albums.size() && albums[i] >= first && albums[i] < first + count) ++info.nCount, ++i;
        p += info.nCount;
        out.push_back(info);
    }
    if (out.empty()) return 0;
    *ppInfo = static_cast<BOX_INFO *>(AllocPtr(out.size() * sizeof(BOX_INFO)));
    if (!*ppInfo) return 0;
    std::copy(out.begin(), out.end(), *ppInfo);
    return int(out.size());
}
