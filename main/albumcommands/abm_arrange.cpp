// Arranging the bookshelf by the albums' photo-organising information, and sorting its albums
// by title.
#include "main/albumcommands/abm_arrange.h"
#include "main/albumcommands/abm_bks_commands.h"
#include "main/albumcommands/abm_strings.h"
#include "main/albumwindow/album_sort.h"
#include "main/shelfwindow/shelf_bks_services.h"
#include "main/shelfwindow/shelf_window.h"
#include "main/shelfwindow/tree_frame.h"
#include "main/startup/globals.h"
#include "main/startup/message_boxes.h"
#include "main/startup/progress.h"
#include "main/storage/abm_paths.h"
#include "main/storage/abm_wnd.h"
#include "main/storage/bookshelf_album_array.h"
#include "main/storage/bookshelf_datadir_ops.h"
#include "main/storage/bookshelf_open.h"
#include "main/storage/box_profile.h"
#include "main/storage/box_profile_ranges.h"
#include "shared/caldrix/records_util.h"
#include "platform/Corvell/corvell.h"
#include <shlwapi.h>
#include <algorithm>

namespace {

ABM_WND *AlbumAt(int i) { return static_cast<ABM_WND *>(g.lpAbm) + i; }

const wchar_t *KeyOf(int nCmd) { return nCmd == 20947 ? L"2" : L"1"; }

std::vector<std::wstring> HierarchyNames(int level)
{
    std::vector<std::wstring> names;
    std::wstring mdb = std::wstring(g.bks.szDataDir) + L"\\ZEVEZEDARAZ.MDB";
    wchar_t *block = nullptr;
    const int n = KMSeiriInfo(mdb.c_str(), &block, level);
    for (int k = 0; block && k < n; ++k) names.emplace_back(block + size_t(k) * 255);
    if (block) GlobalFree(block);
    return names;
}

BOOL(WINAPI *s_move)(const wchar_t *, const wchar_t *) = MoveFileW;


// The album folders renumbered to the new order: every folder first moves aside to "temp<n>",
// then each takes its new number. A failure in either step puts every folder back where it
// was, so that no album is lost under a "temp" name. True when every folder moved.
bool RenumberFolders(const std::vector<int> &order)
{
    const int count = int(order.size());
    std::vector<ABM_ORDER_ENTRY> to(static_cast<size_t>(count)), back(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        to[size_t(i)].nAbm = order[size_t(i)];
        back[size_t(order[size_t(i)])].nAbm = i;  // folder i goes back to "temp<order[i]>"
    }
    if (!RenameAbmDirs(nullptr, L"", L"temp", 1, s_move)) {
        RenameAbmDirs(nullptr, L"temp", L"", 0, s_move);
        return false;
    }
    if (RenameAbmDirs(to.data(), L"temp", L"", 1, s_move)) return true;
    // What was placed goes aside again, then every folder back to its own number; the renames
    // of folders that are not there fail and change nothing.
    RenameAbmDirs(back.data(), L"", L"temp", 0, s_move);
    RenameAbmDirs(nullptr, L"temp", L"", 0, s_move);
    return false;
}

} // namespace

void SetArrangeFolderMover(BOOL(WINAPI *mover)(const wchar_t *from, const wchar_t *to)) { s_move = mover ? mover : MoveFileW; }

int ReadAlbumXmlValue(int nAbm, wchar_t *buf, const wchar_t *key)
{
    buf[0] = 0;
    if (nAbm < 0 || nAbm >= g.nAbm || !g.lpAbm) return 1;
    wchar_t ini[MAX_PATH] = ABM_KPHOTOINF_INI;
    if (GetAbmFilePath(AlbumAt(nAbm), ini)) GetPrivateProfileStringW(L"ALBUMXML", key, L"", buf, 256, ini);
    return 1;
}

std::vector<int> OrderByHierarchy(const std::vector<std::wstring> &values, std::vector<std::wstring> hierarchy)
{
    const size_t n = values.size();
    // The hierarchy's names rank in tree order, values it lacks after them as they come, empty
    // values last.
    wchar_t(*names)[255] = nullptr;
    int count = 0;
    for (const std::wstring &name : hierarchy) AddUniqueString(nullptr, name.c_str(), &names, &count);
    std::vector<int> rank(n);
    for (size_t k = 0; k < n; ++k) rank[k] = AddUniqueString(nullptr, values[k].c_str(), &names, &count);
    FreePtr(&names);
    std::vector<int> order(n);
    for (size_t k = 0; k < n; ++k) order[k] = int(k);
    std::stable_sort(order.begin(), order.end(), [&rank](int a, int b) { return rank[size_t(a)] < rank[size_t(b)]; });
    return order;
}

int ArrangeAlbumsByHierarchy(HWND owner, int nCmd)
{
    const int count = g.nAbm;
    StartProgress(nullptr, 100, 0);
    (void)owner;
    std::vector<std::wstring> values;
    for (int i = 0; i < count; ++i) {
        wchar_t v[256];
        ReadAlbumXmlValue(i, v, KeyOf(nCmd));
        values.emplace_back(v);
        StepProgress(40 * i / (count > 0 ? count : 1));
    }
    const std::vector<int> order = OrderByHierarchy(values, HierarchyNames(nCmd == 20947 ? 2 : 1));
    for (int i = 0; i < count; ++i) StepProgress(40 + 30 * i / count);
    StepProgress(70);
    if (!RenumberFolders(order)) {
        EndProgress();
        ShowErrorMessage(owner, IDS_WRITE_FAILED);
        return 0;
    }
    wchar_t boxProf[MAX_PATH];
    if (GetBoxProfPath(boxProf, MAX_PATH) && (GetFileAttributesW(boxProf) & FILE_ATTRIBUTE_DIRECTORY) == 0)
        DeleteFileW(boxProf);
    ResetBoxCache();
    CloseAllBoxesOnShelf();
    // One BOX for each run of albums of one value; the albums without a value come last.
    for (int i = 0; i < count;) {
        const std::wstring &v = values[size_t(order[size_t(i)])];
        if (v.empty()) break;
        int end = i + 1;
        while (end < count && values[size_t(order[size_t(end)])] == v) ++end;
        InsertBox(boxProf, v.substr(0, 32).c_str(), i, 1, end - i, FALSE);
        StepProgress(70 + 30 * end / count);
        i = end;
    }
    g.bks.nFocusAbm = 0;
    g.bks.nScrollPos = 0;
    StepProgress(100);
    EndProgress();
    return 1;
}

int ApplySeiriInfoCmdProc(HWND owner, int nCmd)
{
    bool any = false;
    for (int i = 0; !any && i < g.nAbm; ++i) {
        wchar_t v[256];
        ReadAlbumXmlValue(i, v, KeyOf(nCmd));
        any = v[0] != 0;
    }
    if (!any) {
        ShowMessageBox(owner,
                       L"BOXを作成するための情報が登録されているアルバムが見つからないため\r\nBOXを作成してアルバムを整頓することができませんでした。",
                       L"情報", MB_OK | MB_ICONINFORMATION);
        return 0;
    }
    if (ShowMessageBox(owner,
                       L"この操作を実行すると、作成されているBOXを削除して作り直します。\r\nまた、BOXにアルバムを整頓した結果、アルバムの順序も変わります。\r\n実行してもよろしいですか？",
                       L"警告", MB_YESNO | MB_DEFBUTTON2 | MB_ICONWARNING) != IDYES)
        return 0;
    CloseAllAlbumWindows();
    const bool tool = FindWindowW(nullptr, L"写真整理ツール") != nullptr;
    if (tool) PostMessageW(HWND_BROADCAST, RegisterWindowMessageW(L"TavrelonZedirEndApp"), 0, 0);
    const int ok = ArrangeAlbumsByHierarchy(owner, nCmd);
    if (ok) OpenBookshelf(g.hwndMain, 1);
    if (tool) ExecKpTool();
    if (g.hwndMain) InvalidateRect(g.hwndMain, nullptr, TRUE);
    return ok;
}

int SortAlbumsCmdProc(HWND owner, int nCmd)
{
    bool open = false;
    for (int i = 0; !open && i < g.nAbm; ++i) open = AlbumAt(i)->hWnd != nullptr;
    if (open) {
        if (!ShowQuestion3(owner, L"この操作を実行するには、全てのアルバムを閉じる必要があります。\r\n続行してよろしいですか?", nullptr, 0)) return 1;
        CloseAllAlbumWindows();
    }
    const int sign = nCmd == 20597 ? -1 : 1;
    HCURSOR old = SetCursor(LoadCursorW(nullptr, IDC_WAIT));
    int ok = 1;
    for (int j = 0; ok && j < g.nAbm; ++j)
        for (int k = j + 1; ok && k < g.nAbm; ++k)
            if (CompareAbmTitle(k, j, sign < 0) < 0 && !MoveAlbum(k, j)) {
                ShowErrorMessage3(owner, L"並べ替えの操作の途中に、エラーが発生しました。", nullptr, 0);
                ok = 0;
            }
    SetCursor(old);
    if (IsTreeViewMode()) TvRefreshTree();
    if (g.hwndMain) InvalidateRect(g.hwndMain, nullptr, TRUE);
    return ok;
}
