// Run once at the start of a Wine session, before any test: shows the shell's folder browser
// over the drives, preselects the temporary folder and closes the browser once it shows that
// folder selected (or after five seconds). The first folder browser of a fresh session does
// not always take the folder it is told to preselect; the browsers after it do.
#include <windows.h>
#include <commctrl.h>
#include <shlobj.h>
#include <string>

namespace {

wchar_t g_target[MAX_PATH];
DWORD g_start;

std::wstring SelectedText(HWND browser)
{
    HWND tree = FindWindowExW(browser, nullptr, L"SysTreeView32", nullptr);
    wchar_t text[MAX_PATH] = L"";
    TVITEMW tv = {};
    tv.mask = TVIF_TEXT;
    tv.hItem = tree ? TreeView_GetSelection(tree) : nullptr;
    tv.pszText = text;
    tv.cchTextMax = MAX_PATH;
    if (tv.hItem) TreeView_GetItem(tree, &tv);
    return text;
}

void CALLBACK Check(HWND browser, UINT, UINT_PTR id, DWORD)
{
    std::wstring want = g_target;
    while (!want.empty() && want.back() == L'\\') want.pop_back();
    want = want.substr(want.find_last_of(L'\\') + 1);
    if (_wcsicmp(SelectedText(browser).c_str(), want.c_str()) == 0 || GetTickCount() - g_start > 5000) {
        KillTimer(browser, id);
        PostMessageW(browser, WM_COMMAND, IDCANCEL, 0);
        return;
    }
    SendMessageW(browser, BFFM_SETSELECTIONW, TRUE, LPARAM(g_target));
}

int CALLBACK Callback(HWND browser, UINT msg, LPARAM, LPARAM)
{
    if (msg == BFFM_INITIALIZED) {
        SendMessageW(browser, BFFM_SETSELECTIONW, TRUE, LPARAM(g_target));
        g_start = GetTickCount();
        SetTimer(browser, 1, 100, Check);
    }
    return 0;
}

} // namespace

int wmain()
{
    CoInitialize(nullptr);
    GetTempPathW(MAX_PATH, g_target);
    BROWSEINFOW bi = {};
    PIDLIST_ABSOLUTE root = nullptr;
    SHGetSpecialFolderLocation(nullptr, CSIDL_DRIVES, &root);
    bi.pidlRoot = root;
    bi.ulFlags = BIF_RETURNONLYFSDIRS | BIF_DONTGOBELOWDOMAIN;
    bi.lpfn = Callback;
    if (PIDLIST_ABSOLUTE chosen = SHBrowseForFolderW(&bi)) CoTaskMemFree(chosen);
    if (root) CoTaskMemFree(root);
    CoUninitialize();
    return 0;
}
