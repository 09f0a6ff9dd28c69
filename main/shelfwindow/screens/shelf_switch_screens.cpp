// The program itself switching its main window from the shelf to the tree view and back. A
// fresh program folder would start with the project list, so the copy is given a bookshelf of
// six albums in two BOXes (its first start copies it into the data folder) and a profile that
// opens the last bookshelf. The program starts (every box answered OK, or No where a question
// would end it), then the tree-view command is chosen on the bookshelf window and the
// switch-back command on the tree-view frame; each form is saved as a picture, and the
// photo-sorting tool beside the bookshelf each time the bookshelf is shown.
#include "shared/album_profile/album_profile.h"
#include "shared/testing/screens.h"
#include <commctrl.h>
#include <cstdio>
#include <cwctype>
#include <vector>

namespace {

bool EndsWith(const std::wstring &s, const wchar_t *tail)
{
    size_t n = wcslen(tail);
    return s.size() >= n && _wcsicmp(s.c_str() + s.size() - n, tail) == 0;
}

void Answer(HWND box)
{
    for (int id : {IDOK, IDNO, IDCANCEL})
        if (HWND b = GetDlgItem(box, id)) {
            orvtest::PressButton(b);
            orvtest::WaitForClose(box, 5000);
            return;
        }
    PostMessageW(box, WM_CLOSE, 0, 0);
}

// The first window of the process whose class ends in `tail`; boxes met on the way are answered.
HWND WaitForForm(DWORD pid, HANDLE process, const wchar_t *tail, int ms)
{
    DWORD start = GetTickCount();
    while (WaitForSingleObject(process, 0) == WAIT_TIMEOUT && int(GetTickCount() - start) < ms) {
        orvtest::PumpFor(200);
        for (HWND w : orvtest::WindowsOf(pid)) {
            std::wstring cls = orvtest::ClassOf(w);
            if (cls == L"#32770") {
                orvtest::PumpFor(300);
                Answer(w);
                break;
            }
            if (EndsWith(cls, tail)) return w;
        }
    }
    return nullptr;
}

// Answers the boxes that come up until none has for `quietMs` (the start-up hint over a fresh
// bookshelf window), so that the window is pictured alone.
void AnswerBoxesUntilQuiet(DWORD pid, int quietMs, int limitMs)
{
    DWORD start = GetTickCount(), lastBox = start;
    while (int(GetTickCount() - lastBox) < quietMs && int(GetTickCount() - start) < limitMs) {
        orvtest::PumpFor(200);
        for (HWND w : orvtest::WindowsOf(pid))
            if (orvtest::ClassOf(w) == L"#32770") {
                orvtest::PumpFor(300);
                Answer(w);
                lastBox = GetTickCount();
                break;
            }
    }
}

void WriteUtf16(const std::wstring &path, const std::wstring &text)
{
    std::wstring all = L"\xFEFF" + text;
    HANDLE h = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (h == INVALID_HANDLE_VALUE) return;
    DWORD done = 0;
    WriteFile(h, all.data(), DWORD(all.size() * sizeof(wchar_t)), &done, nullptr);
    CloseHandle(h);
}

// The program folder's bookshelf "data" of the land-ministry works edition and a profile that
// does not ask for the project list at start.
bool PrepareProgramFolder()
{
    const std::wstring program = orvtest::ProgramFolder();
    if (program.empty()) return false;
    const std::wstring shelf = program + L"\\data", temp = program + L"\\screens-temp";
    CreateDirectoryW(shelf.c_str(), nullptr);
    CreateDirectoryW(temp.c_str(), nullptr);
    WritePrivateProfileStringW(L"common", L"InitScrn", L"1", (program + L"\\Profile.dat").c_str());
    const std::wstring bksProf = shelf + L"\\BKSPROF.DAT";
    WritePrivateProfileStringW(L"common", L"bksname", L"国道１号線道路改良工事", bksProf.c_str());
    WriteUtf16(shelf + L"\\VURUD.XML", L"<VURUD><電子納品基準案>561</電子納品基準案><工事情報>"
                                        L"<工事名称>国道１号線道路改良工事</工事名称></工事情報></VURUD>");
    const wchar_t *const titles[] = {L"着工前写真", L"仮設工", L"基礎工", L"躯体工", L"出来形管理", L"完成写真"};
    for (int i = 0; i < 6; ++i) {
        std::wstring dir = shelf + L"\\" + std::to_wstring(i);
        CreateDirectoryW(dir.c_str(), nullptr);
        ALBUMPROFILEHDRG9 h = {};
        h.nNum = 12;
        h.nCover = i % 6;
        wcsncpy(h.szName, titles[i], _countof(h.szName) - 1);
        std::vector<ABM_PROFILE_FRAME> frames(12);
        if (!WriteAbmProfileFile((dir + L"\\MMalbum").c_str(), temp.c_str(), h, frames)) return false;
    }
    const std::wstring boxProf = shelf + L"\\BOXPROF.DAT";
    const struct { const wchar_t *name; int first, count; } boxes[] = {{L"準備", 0, 2}, {L"本体", 2, 4}};
    for (int b = 0; b < 2; ++b) {
        std::wstring sec = L"BOX" + std::to_wstring(b + 1);
        WritePrivateProfileStringW(sec.c_str(), L"NAME", boxes[b].name, boxProf.c_str());
        WritePrivateProfileStringW(sec.c_str(), L"ABMCNT", std::to_wstring(boxes[b].count).c_str(), boxProf.c_str());
        WritePrivateProfileStringW(sec.c_str(), L"ABMFR", std::to_wstring(boxes[b].first).c_str(), boxProf.c_str());
        WritePrivateProfileStringW(sec.c_str(), L"COLOR", std::to_wstring(b + 1).c_str(), boxProf.c_str());
    }
    WritePrivateProfileStringW(L"COMMON", L"BOXCNT", L"2", boxProf.c_str());
    RemoveDirectoryW(temp.c_str());
    return true;
}

// The photo-sorting tool's window, which the bookshelf starts beside itself (once it is up).
HWND ToolWindow(int ms)
{
    for (DWORD start = GetTickCount(); int(GetTickCount() - start) < ms; orvtest::PumpFor(200))
        if (HWND w = FindWindowW(L"#32770", L"写真整理ツール"); w && IsWindowVisible(w)) {
            orvtest::PumpFor(1000);  // its tree fills after it shows
            return w;
        }
    return nullptr;
}

// The bookshelf window and the tool beside it, as the screen shows them.
bool SaveShelfAndTool(HWND shelf, const wchar_t *name)
{
    HWND tool = ToolWindow(30000);
    if (!tool) {
        orvtest::Log(L"shelf_switch_screens: no photo-sorting tool beside the bookshelf\n");
        return false;
    }
    RECT a, b, both;
    GetWindowRect(shelf, &a);
    GetWindowRect(tool, &b);
    UnionRect(&both, &a, &b);
    return orvtest::SaveScreenAreaPng(both, name);
}

} // namespace

int wmain()
{
    if (!PrepareProgramFolder()) {
        orvtest::Log(L"shelf_switch_screens: the program folder could not be given a bookshelf\n");
        return 1;
    }
    HANDLE process = orvtest::StartProgram(L"ORVANTE.BIN");
    if (!process) return 1;
    DWORD pid = GetProcessId(process);
    int failures = 0;
    HWND shelf = WaitForForm(pid, process, L"_itiran", 90000);
    if (!shelf) {
        orvtest::Log(L"shelf_switch_screens: no bookshelf window\n");
        orvtest::EndProgram(process, 1000);
        return 1;
    }
    AnswerBoxesUntilQuiet(pid, 4000, 30000);
    if (!orvtest::SaveWindowPng(shelf, L"program_shelf_first")) ++failures;
    if (!SaveShelfAndTool(shelf, L"program_shelf_and_tool")) ++failures;
    PostMessageW(shelf, WM_COMMAND, 20332, 0);
    HWND tree = WaitForForm(pid, process, L"_tv", 30000);
    if (!tree) {
        orvtest::Log(L"shelf_switch_screens: no tree-view frame\n");
        ++failures;
    } else {
        // The frame is pictured once it has finished opening: its menu bar set, its tree
        // filled, and no other window of the program (a progress box) left in front of it.
        const DWORD opened = GetTickCount();
        bool ready = false;
        while (!ready && GetTickCount() - opened < 30000) {
            orvtest::PumpFor(250);
            HWND treeCtl = FindWindowExW(tree, nullptr, L"SysTreeView32", nullptr);
            bool others = false;
            for (HWND w : orvtest::WindowsOf(pid))
                if (w != tree) others = true;
            ready = GetMenu(tree) && treeCtl && TreeView_GetCount(treeCtl) > 1 && !others;
        }
        orvtest::PumpFor(500);
        if (!ready) {
            orvtest::Log(L"shelf_switch_screens: the tree-view frame did not finish opening\n");
            ++failures;
        }
        if (!orvtest::SaveWindowPng(tree, L"program_tree_view")) ++failures;
        PostMessageW(tree, WM_COMMAND, 20625, 0);
        shelf = WaitForForm(pid, process, L"_itiran", 30000);
        if (!shelf) {
            orvtest::Log(L"shelf_switch_screens: no bookshelf window after the tree view\n");
            ++failures;
        } else {
            orvtest::PumpFor(800);
            if (!orvtest::SaveWindowPng(shelf, L"program_shelf_again")) ++failures;
            // The tool, ended for the tree view, is back where it stood.
            if (!SaveShelfAndTool(shelf, L"program_shelf_and_tool_again")) ++failures;
        }
    }
    if (shelf && IsWindow(shelf)) PostMessageW(shelf, WM_COMMAND, 20331, 0);
    else if (tree && IsWindow(tree)) PostMessageW(tree, WM_CLOSE, 0, 0);
    orvtest::EndProgram(process, 15000);
    return failures ? 1 : 0;
}
