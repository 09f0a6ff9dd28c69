// What a first start shows: each box and dialog in turn, answered as a user would (OK, or No
// where a question would end start-up), then the main window, closed by its caption button.
// A program folder without any bookshelf starts with the project list instead: it is pictured
// and the program ended from it.
#include "shared/testing/screens.h"
#include <cstdio>
#include <set>

namespace {

// Box texts start with these; the picture is named for the box.
struct BoxName {
    const wchar_t *start;
    const wchar_t *name;
};
constexpr BoxName kBoxNames[] = {
    {L"＜基本的な操作について＞", L"startup_box_first_hint"},
};

std::wstring BoxTextOf(HWND box)
{
    std::wstring text;
    for (HWND c = GetWindow(box, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
        if (lstrcmpiW(orvtest::ClassOf(c).c_str(), L"Static") == 0) text += orvtest::TextOf(c);
    return text;
}

std::wstring NameFor(HWND box, int n)
{
    std::wstring text = BoxTextOf(box);
    for (const BoxName &b : kBoxNames)
        if (text.rfind(b.start, 0) == 0) return b.name;
    wchar_t name[64];
    swprintf(name, 64, L"startup_box_%d", n);
    return name;
}

// OK where there is one, otherwise the answer that changes nothing.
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

} // namespace

int wmain()
{
    HANDLE process = orvtest::StartProgram(L"ORVANTE.BIN");
    if (!process) {
        orvtest::Log(L"startup_screens: ORVANTE.BIN did not start (%lu)\n", GetLastError());
        return 1;
    }
    DWORD pid = GetProcessId(process);
    int failures = 0, boxes = 0;
    bool mainSeen = false, listSeen = false;
    std::set<HWND> done;
    DWORD start = GetTickCount();
    while (WaitForSingleObject(process, 0) == WAIT_TIMEOUT && GetTickCount() - start < 90000) {
        orvtest::PumpFor(200);
        std::vector<HWND> windows = orvtest::WindowsOf(pid);
        if (windows.empty()) continue;
        HWND w = windows.front();
        if (orvtest::ClassOf(w) == L"ProgBarWindow") continue;
        if (done.count(w)) continue;
        orvtest::PumpFor(500); // let it finish drawing
        if (orvtest::ClassOf(w) == L"#32770" && orvtest::TextOf(w) == L"工事一覧") {
            if (!orvtest::SaveWindowPng(w, L"startup_project_list")) {
                orvtest::Log(L"startup_screens: the project list is blank\n");
                ++failures;
            }
            listSeen = true;
            done.insert(w);
            orvtest::PressButton(GetDlgItem(w, 14806));  // プログラムを終了
            continue;
        }
        if (orvtest::ClassOf(w) == L"#32770") {
            std::wstring name = NameFor(w, ++boxes);
            orvtest::Log(L"startup_screens: %ls: %ls\n", name.c_str(), BoxTextOf(w).c_str());
            if (!orvtest::SaveWindowPng(w, name.c_str())) {
                orvtest::Log(L"startup_screens: %ls is blank\n", name.c_str());
                ++failures;
            }
            done.insert(w);
            Answer(w);
            continue;
        }
        if (!orvtest::SaveWindowPng(w, L"startup_main_window")) {
            orvtest::Log(L"startup_screens: the main window is blank\n");
            ++failures;
        }
        mainSeen = true;
        done.insert(w);
        PostMessageW(w, WM_SYSCOMMAND, SC_CLOSE, 0);
    }
    if (!mainSeen && !listSeen) {
        orvtest::Log(L"startup_screens: no main window\n");
        ++failures;
    }
    orvtest::EndProgram(process, 15000);
    return failures ? 1 : 0;
}
