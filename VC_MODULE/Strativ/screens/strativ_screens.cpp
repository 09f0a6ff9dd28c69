// The hierarchy information program for a new bookshelf: its window with the other
// constructions, then with the classification master, the building layout of plan flag 4 and
// the general building layout of plan flag 28.
#include "shared/testing/screens.h"
#include <commctrl.h>
#include <cstdio>

namespace {

// Returns the number of failures, which wmain adds up. A program that cannot start or shows no
// window gives 1 at once, because the later steps need the window.
int Shoot(const std::wstring &planFlag, const std::wstring &work, const wchar_t *first, int radio, const wchar_t *second)
{
    const std::wstring program = orvtest::ProgramFolder();
    const std::wstring root = orvtest::DataFolder() + L"\\strativ";
    // The order is the one ParseStrativArgs reads: plan flag, construction name, data root, work
    // folder, master folder. Each is quoted so that a path with spaces stays one argument.
    const std::wstring args = L"\"" + planFlag + L"\" \"新庁舎建設工事\" \"" + root + L"\" \"" + work + L"\" \"" + program + L"\"";
    HANDLE process = orvtest::StartProgram(L"Strativ.exe", args.c_str());
    if (!process) return 1;
    HWND dlg = nullptr;
    // Up to 150 rounds of 200 ms, so the window has about 30 seconds to appear.
    for (int i = 0; i < 150 && !dlg; ++i) {
        orvtest::PumpFor(200);
        // Message boxes have the class #32770 too; control 1000 tells the program's own dialog
        // from them.
        for (HWND w : orvtest::WindowsOf(GetProcessId(process)))
            if (orvtest::ClassOf(w) == L"#32770" && GetDlgItem(w, 1000)) dlg = w;
    }
    if (!dlg) {
        orvtest::Log(L"strativ_screens: no window\n");
        orvtest::EndProgram(process, 1000);
        return 1;
    }
    // The hierarchy is loaded by a timer after the window is up, so it needs this time before its
    // items are counted.
    orvtest::PumpFor(1500);
    int failures = 0;
    if (SendMessageW(GetDlgItem(dlg, 1000), TVM_GETCOUNT, 0, 0) < 1) {
        orvtest::Log(L"strativ_screens: the hierarchy is empty\n");
        ++failures;
    }
    if (!orvtest::SaveWindowPng(dlg, first)) ++failures;
    orvtest::PressButton(GetDlgItem(dlg, radio));
    orvtest::PumpFor(1500);
    if (!orvtest::SaveWindowPng(dlg, second)) ++failures;
    orvtest::PressButton(GetDlgItem(dlg, IDCANCEL));
    // 99 stays when the program has not ended within 10 seconds, so a hang counts as a failure as
    // well.
    DWORD code = 99;
    if (WaitForSingleObject(process, 10000) == WAIT_OBJECT_0) GetExitCodeProcess(process, &code);
    if (code != 0) {
        orvtest::Log(L"strativ_screens: cancel ended with %lu\n", code);
        ++failures;
    }
    orvtest::EndProgram(process, 1000);
    return failures;
}

} // namespace

int wmain()
{
    const std::wstring root = orvtest::DataFolder() + L"\\strativ";
    CreateDirectoryW(orvtest::DataFolder().c_str(), nullptr);
    CreateDirectoryW(root.c_str(), nullptr);
    int failures = Shoot(L"0", root + L"\\data1", L"strativ_main", 1007, L"strativ_class_master");
    failures += Shoot(L"4", root + L"\\data2", L"strativ_building", 1009, L"strativ_building_master");
    failures += Shoot(L"28", root + L"\\data3", L"strativ_general", 1012, L"strativ_general_master");
    return failures;
}
