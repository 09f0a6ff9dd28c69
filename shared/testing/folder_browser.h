// Working the shell's folder browser ("フォルダの選択") from a driver thread as a user does: a
// folder is chosen by a click on its item once the tree shows it, else by asking the browser
// for it until the tree shows it (the tree fills after the browser shows, and shows a folder's
// sub-folders only once it is opened).
#pragma once
#include <windows.h>
#include <commctrl.h>
#include <shlobj.h>
#include <string>
#include <vector>
#include "shared/testing/dialog_user.h"
#include "shared/testing/real_input.h"

namespace testing_util {

inline std::wstring &LastSelected()  // the tree's selection when last asked
{
    static std::wstring text;
    return text;
}

// The folder dialog's tree.
inline HWND TreeOf(HWND browser)
{
    HWND tree = nullptr;
    EnumChildWindows(
        browser,
        [](HWND w, LPARAM p) -> BOOL {
            wchar_t cls[32] = L"";
            GetClassNameW(w, cls, 32);
            if (wcscmp(cls, L"SysTreeView32")) return TRUE;
            *reinterpret_cast<HWND *>(p) = w;
            return FALSE;
        },
        LPARAM(&tree));
    return tree;
}

inline std::wstring ItemText(HWND tree, HTREEITEM item)
{
    wchar_t text[MAX_PATH] = L"";
    TVITEMW it = {};
    it.mask = TVIF_TEXT;
    it.hItem = item;
    it.pszText = text;
    it.cchTextMax = MAX_PATH;
    TreeView_GetItem(tree, &it);
    return text;
}

// Whether the folder dialog's tree shows an item of that name as its selection.
inline bool Selected(HWND browser, const std::wstring &name)
{
    HWND tree = TreeOf(browser);
    HTREEITEM item = tree ? TreeView_GetSelection(tree) : nullptr;
    if (!item) return false;
    LastSelected() = ItemText(tree, item);
    return !_wcsicmp(LastSelected().c_str(), name.c_str());
}

// The item the tree shows for the folder `path` (an item of its name under an item of its
// parent's name); null when none is shown.
inline HTREEITEM ShownItem(HWND tree, const std::wstring &path)
{
    const size_t cut = path.find_last_of(L'\\');
    const std::wstring name = path.substr(cut + 1), parentPath = path.substr(0, cut);
    const std::wstring parent = parentPath.substr(parentPath.find_last_of(L'\\') + 1);
    for (HTREEITEM it = TreeView_GetRoot(tree); it; it = TreeView_GetNextVisible(tree, it)) {
        HTREEITEM up = TreeView_GetParent(tree, it);
        if (up && !_wcsicmp(ItemText(tree, it).c_str(), name.c_str()) &&
            !_wcsicmp(ItemText(tree, up).c_str(), parent.c_str()))
            return it;
    }
    return nullptr;
}

// The folder dialog of the data-folder choice, worked from a second thread: each folder of
// `visits` is selected in turn as a user selects it, by a click on its item when the tree shows
// it, else by asking the dialog for it until the tree shows it (the tree fills after the dialog
// shows, and shows a folder's sub-folders only once it is opened); once the dialog has taken
// the selection, whether OK may be pressed for it is recorded. Then Cancel is clicked.
inline void DriveFolderDialog(const std::vector<std::wstring> &visits, std::vector<int> *okEnabled,
                              std::vector<std::wstring> *shown)
{
    HWND browser = WaitForDialog(L"フォルダの選択");
    if (!browser) return;
    for (const std::wstring &want : visits) {
        const std::wstring name = want.substr(want.find_last_of(L'\\') + 1);
        WaitUntil(
            [&] {
                if (Selected(browser, name)) return true;
                HWND tree = TreeOf(browser);
                if (HTREEITEM item = tree ? ShownItem(tree, want) : nullptr) {
                    TreeView_EnsureVisible(tree, item);
                    RECT r = {};
                    if (TreeView_GetItemRect(tree, item, &r, TRUE))
                        RealClickAt(tree, POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
                } else {
                    SendMessageW(browser, BFFM_SETSELECTIONW, TRUE, LPARAM(want.c_str()));
                    Sleep(100);
                }
                return Selected(browser, name);
            },
            30000);
        WaitPostedHandled(browser);
        shown->push_back(LastSelected());
        okEnabled->push_back(IsWindowEnabled(GetDlgItem(browser, IDOK)) ? 1 : 0);
    }
    RealClick(GetDlgItem(browser, IDCANCEL));
}

} // namespace testing_util
