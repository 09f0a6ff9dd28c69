// The plug-in table: one entry per menu command a plug-in offers, built at start-up from the
// "*.plg" libraries of the program folder's "Plugin" folder.
#include "main/entry/plugins.h"
#include "main/menus/plugin_table.h"
#include "main/startup/app_log.h"
#include "main/startup/globals.h"
#include <cwchar>
#include <string>
#include <vector>

namespace {

std::vector<PLUGIN_ENTRY> g_plugins;

// Names other parts of the program load themselves, by name.
constexpr const wchar_t *kLoadedByName[] = {L"Ombrel.plg", L"FalquinEditor.plg", L"Tressim.plg"};
// Menu texts of type-1 plug-ins that are offered to image windows only.
constexpr const wchar_t *kImageOnlyMenus[] = {L"シールプリント", L"名刺", L"はがき印刷"};

template <size_t N> bool InNoCase(const wchar_t *const (&set)[N], const wchar_t *s)
{
    for (const wchar_t *m : set)
        if (!_wcsicmp(m, s)) return true;
    return false;
}
template <size_t N> bool In(const wchar_t *const (&set)[N], const wchar_t *s)
{
    for (const wchar_t *m : set)
        if (!wcscmp(m, s)) return true;
    return false;
}

std::wstring PluginFolder() { return std::wstring(g.szInstallDir) + L"\\Plugin"; }

struct Counters {
    int a = 0, b = 0, c = 0;
};

void AddEntry(const std::wstring &path, int type, int value, const wchar_t *menu, int id)
{
    PLUGIN_ENTRY e = {};
    wcsncpy(e.szPath, path.c_str(), MAX_PATH - 1);
    e.nType = type;
    e.nValue = value;
    wcsncpy(e.szMenu, menu, 127);
    e.nId = id;
    g_plugins.push_back(e);
}

void AddEntries(const std::wstring &path, int type, int value, const wchar_t *menu, Counters &n)
{
    switch (type) {
    case 1:
        if (!In(kImageOnlyMenus, menu)) AddEntry(path, 1, value, menu, PLUGIN_ID_FIRST + n.a++);
        AddEntry(path, 2, value, menu, PLUGIN_ID_FIRST + 100 + n.b++);
        break;
    case 4:
        AddEntry(path, 4, value, menu, PLUGIN_ID_FIRST + n.a++);
        AddEntry(path, 5, value, menu, PLUGIN_ID_FIRST + 100 + n.b++);
        break;
    case 10:
    case 20: AddEntry(path, type, value, menu, PLUGIN_ID_FIRST + 200 + n.c++); break;
    default: AddEntry(path, type, value, menu, PLUGIN_ID_FIRST + n.a++); break;
    }
}

// Reads one library's menu text and type; false when it is no plug-in or offers no menu.
bool ReadPlugin(const std::wstring &path, Counters &n)
{
    // Its own dependencies are looked for beside it, never along the search path first.
    HMODULE lib = LoadLibraryExW(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    if (!lib) return false;
    bool listed = false;
    auto menuFn = reinterpret_cast<PLUGIN_GET_MENU_STRING>(GetProcAddress(lib, "GetPluginMenuString"));
    auto typeFn = reinterpret_cast<PLUGIN_GET_TYPE>(GetProcAddress(lib, "GetPluginType"));
    if (menuFn && typeFn) {
        std::vector<wchar_t> menu(PLUGIN_MENU_BUFFER_CHARS + 1, L'\0');
        menuFn(menu.data());
        menu.back() = L'\0';
        if (menu[0]) {
            int type = 0, value = 0;
            typeFn(&type, &value);
            wchar_t text[128] = L"";
            wcsncpy(text, menu.data(), 127);
            AddEntries(path, type, value, text, n);
            listed = true;
        }
    }
    FreeLibrary(lib);
    return listed;
}

} // namespace

void LoadPlugins()
{
    g_plugins.clear();
    // The viewer offers no plug-in commands: none is loaded.
    if (g.bViewer) return;
    const std::wstring folder = PluginFolder();
    DWORD a = GetFileAttributesW(folder.c_str());
    if (a == INVALID_FILE_ATTRIBUTES || !(a & FILE_ATTRIBUTE_DIRECTORY)) return;
    SetCurrentDirectoryW(folder.c_str());
    Counters n;
    WIN32_FIND_DATAW fd;
    HANDLE h = FindFirstFileW((folder + L"\\*.plg").c_str(), &fd);
    if (h != INVALID_HANDLE_VALUE) {
        do {
            if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
            // "*.plg" also matches longer extensions such as "x.plgx" through their short names.
            const wchar_t *dot = wcsrchr(fd.cFileName, L'.');
            if (!dot || _wcsicmp(dot, L".plg") || InNoCase(kLoadedByName, fd.cFileName)) continue;
            if (!ReadPlugin(folder + L"\\" + fd.cFileName, n))
                WriteDebugTrace(L"LoadPlugins", fd.cFileName);
        } while (FindNextFileW(h, &fd));
        FindClose(h);
    }
    SetCurrentDirectoryW(g.szInstallDir);
}

void RestorePathEnv()
{
    g_plugins.clear();
    g_plugins.shrink_to_fit();
}

const PLUGIN_ENTRY *FindPluginEntry(int nId)
{
    int i = FindPluginByMenuId(nId);
    return i < 0 ? nullptr : &g_plugins[size_t(i)];
}

const PLUGIN_ENTRY *GetPluginEntry(int i) { return i >= 0 && i < int(g_plugins.size()) ? &g_plugins[size_t(i)] : nullptr; }

int GetPluginCount() { return int(g_plugins.size()); }
int GetPluginKind(int i) { return i >= 0 && i < GetPluginCount() ? g_plugins[size_t(i)].nType : 0; }
int GetPluginMenuId(int i) { return i >= 0 && i < GetPluginCount() ? g_plugins[size_t(i)].nId : 0; }
const wchar_t *GetPluginMenuName(int i) { return i >= 0 && i < GetPluginCount() ? g_plugins[size_t(i)].szMenu : L""; }
int FindPluginByMenuId(int id)
{
    for (size_t i = 0; i < g_plugins.size(); ++i)
        if (g_plugins[i].nId == id) return int(i);
    return -1;
}
