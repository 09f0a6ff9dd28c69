// The export wizard as the main program starts it, page by page: the albums, the options, the
// check report, the photo list, the output folder and the summary, and its exit code.
#include <commctrl.h>
#include <prsht.h>
#include <cstdio>
#include "shared/testing/screens.h"
#include "VC_MODULE/Tremmel/tests/tremmel_fixture.h"

using namespace tremmel_test;

namespace {

HWND SheetOf(DWORD pid)
{
    for (HWND w : orvtest::WindowsOf(pid))
        if (orvtest::ClassOf(w) == L"#32770" && IsWindowVisible(w) && FindWindowExW(w, nullptr, WC_TABCONTROLW, nullptr)) return w;
    return nullptr;
}

HWND Page(HWND sheet) { return HWND(SendMessageW(sheet, PSM_GETCURRENTPAGEHWND, 0, 0)); }

// Waits for another page than `from`, answering the wizard's message boxes with Yes or OK.
HWND NextPage(HWND sheet, DWORD pid, HWND from)
{
    for (int i = 0; i < 600; ++i) {
        orvtest::PumpFor(50);
        for (HWND w : orvtest::WindowsOf(pid))
            if (orvtest::ClassOf(w) == L"#32770" && IsWindowVisible(w) && GetDlgItem(w, 0xFFFF))
                PostMessageW(w, WM_COMMAND, GetDlgItem(w, IDYES) ? IDYES : IDOK, 0);
        HWND p = Page(sheet);
        if (p && p != from && IsWindowEnabled(sheet)) return p;
    }
    return nullptr;
}

std::wstring TempPath(const wchar_t *name)
{
    wchar_t t[MAX_PATH] = L"";
    GetTempPathW(MAX_PATH, t);
    return std::wstring(t) + name;
}

std::vector<Photo> Photos(int n)
{
    std::vector<Photo> p;
    for (int i = 0; i < n; ++i) p.push_back({L"P" + std::to_wstring(i + 1) + L".JPG", L"工事"});
    return p;
}

} // namespace

int wmain()
{
    DataRoot root;
    const std::wstring shelf = root.AddBks(0, L"河川改修工事", 16, L"K-1");
    root.AddAlbum(shelf, 0, L"着手前", Photos(3));
    root.AddAlbum(shelf, 1, L"施工状況", Photos(4));
    root.AddAlbum(shelf, 2, L"完成", Photos(2));
    const std::wstring list = TempPath(L"G_ALBUMLIST.dat"), out = TempPath(L"G_OUTPUTXML.dat");
    WritePrivateProfileStringW(L"COMMON", L"DataDir", root.dir.path.c_str(), list.c_str());
    WritePrivateProfileStringW(L"COMMON", L"SelectedBks", L"0", list.c_str());
    WritePrivateProfileStringW(L"COMMON", L"SelectedAbmNum", L"2", list.c_str());
    int32_t abm[2] = {0, 1};
    WritePrivateProfileStructW(L"COMMON", L"SelectedAbm", abm, sizeof abm, list.c_str());
    testing_util::WriteBytes(out, testing_util::Utf16Bytes(L"[OPTION]\r\nphototype=1\r\n"));

    const std::wstring args = L"\"" + shelf + L"\" \"0\" \"16\" \"0\" \"0\" \"\" \"\" \"" + shelf + L"\" \"" + shelf + L"\"";
    HANDLE process = orvtest::StartProgram(L"Quillout.exe", args.c_str());
    if (!process) return 1;
    const DWORD pid = GetProcessId(process);
    HWND sheet = nullptr;
    for (int i = 0; i < 200 && !sheet; ++i) {
        orvtest::PumpFor(100);
        sheet = SheetOf(pid);
    }
    int failures = 0;
    if (!sheet) {
        fwprintf(stderr, L"quillout_screens: no wizard\n");
        orvtest::EndProgram(process, 1000);
        return 1;
    }
    orvtest::PumpFor(1000);
    const wchar_t *shots[] = {L"quillout_albums", L"quillout_options", L"quillout_report", L"quillout_photos",
                              L"quillout_folder", L"quillout_summary"};
    HWND page = Page(sheet);
    for (int i = 0; i < 6 && page; ++i) {
        if (i == 4) {
            const std::wstring folder = root.dir.path + L"\\納品データ";
            SetDlgItemTextW(page, 1014, folder.c_str());
        }
        orvtest::PumpFor(300);
        if (!orvtest::SaveWindowPng(sheet, shots[i])) ++failures;
        if (i == 5) break;
        PostMessageW(sheet, PSM_PRESSBUTTON, PSBTN_NEXT, 0);
        page = NextPage(sheet, pid, page);
        if (!page) {
            fwprintf(stderr, L"quillout_screens: stuck after page %d\n", i);
            ++failures;
        }
    }
    PostMessageW(sheet, PSM_PRESSBUTTON, PSBTN_FINISH, 0);
    DWORD code = 99;
    if (WaitForSingleObject(process, 20000) == WAIT_OBJECT_0) GetExitCodeProcess(process, &code);
    if (code != 1) {
        fwprintf(stderr, L"quillout_screens: Finish ended with %lu\n", code);
        ++failures;
    }
    orvtest::EndProgram(process, 1000);
    return failures;
}
