// The program itself switching its main window from the shelf to the tree view and back: it
// starts on a first start (every box answered OK, or No where a question would end it), then
// the tree-view command is chosen on the bookshelf window and the switch-back command on the
// tree-view frame; each form is saved as a picture.
#include "shared/testing/screens.h"
#include <cstdio>
#include <cwctype>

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

} // namespace

int wmain()
{
    HANDLE process = orvtest::StartProgram(L"ORVANTE.BIN");
    if (!process) return 1;
    DWORD pid = GetProcessId(process);
    int failures = 0;
    HWND shelf = WaitForForm(pid, process, L"_itiran", 90000);
    if (!shelf) {
        fwprintf(stderr, L"shelf_switch_screens: no bookshelf window\n");
        orvtest::EndProgram(process, 1000);
        return 1;
    }
    orvtest::PumpFor(800);
    if (!orvtest::SaveWindowPng(shelf, L"program_shelf_first")) ++failures;
    PostMessageW(shelf, WM_COMMAND, 20332, 0);
    HWND tree = WaitForForm(pid, process, L"_tv", 30000);
    if (!tree) {
        fwprintf(stderr, L"shelf_switch_screens: no tree-view frame\n");
        ++failures;
    } else {
        orvtest::PumpFor(1500);
        if (!orvtest::SaveWindowPng(tree, L"program_tree_view")) ++failures;
        PostMessageW(tree, WM_COMMAND, 20625, 0);
        shelf = WaitForForm(pid, process, L"_itiran", 30000);
        if (!shelf) {
            fwprintf(stderr, L"shelf_switch_screens: no bookshelf window after the tree view\n");
            ++failures;
        } else {
            orvtest::PumpFor(800);
            if (!orvtest::SaveWindowPng(shelf, L"program_shelf_again")) ++failures;
        }
    }
    if (shelf && IsWindow(shelf)) PostMessageW(shelf, WM_COMMAND, 20331, 0);
    else if (tree && IsWindow(tree)) PostMessageW(tree, WM_CLOSE, 0, 0);
    orvtest::EndProgram(process, 15000);
    return failures ? 1 : 0;
}
