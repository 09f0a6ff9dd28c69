// The environment check as the help menu starts it from the program folder: its report window
// over a data folder with one registered bookshelf, and the dialog of its save command.
#include "shared/testing/screens.h"
#include <shlobj.h>
#include <string>

namespace {

int Fail(const wchar_t *what)
{
    orvtest::Log(L"pomtrel_screens: %ls\n", what);
    return 1;
}

void WriteUtf16(const std::wstring &path, const std::wstring &text)
{
    HANDLE h = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD done = 0;
    const wchar_t bom = 0xFEFF;
    WriteFile(h, &bom, sizeof bom, &done, nullptr);
    WriteFile(h, text.data(), DWORD(text.size() * sizeof(wchar_t)), &done, nullptr);
    CloseHandle(h);
}

HWND WaitForDialog(HANDLE process, int id, int tries = 200)
{
    for (int i = 0; i < tries; ++i) {
        orvtest::PumpFor(50);
        for (HWND w : orvtest::WindowsOf(GetProcessId(process)))
            if (orvtest::ClassOf(w) == L"#32770" && IsWindowVisible(w) && GetDlgItem(w, id)) return w;
    }
    return nullptr;
}

HWND WaitForCaption(HANDLE process, const wchar_t *caption)
{
    for (int i = 0; i < 100; ++i) {
        orvtest::PumpFor(100);
        for (HWND w : orvtest::WindowsOf(GetProcessId(process)))
            if (IsWindowVisible(w) && orvtest::TextOf(w) == caption) return w;
    }
    return nullptr;
}

} // namespace

int wmain()
{
    // The per-user data folder with one bookshelf whose construction information is registered.
    const std::wstring data = orvtest::DataFolder();
    if (data.empty()) return Fail(L"no data folder");
    SHCreateDirectoryExW(nullptr, (data + L"\\data\\0").c_str(), nullptr);
    WriteUtf16(data + L"\\data\\VURUD.XML",
               L"<?xml version=\"1.0\" encoding=\"UTF-16\"?>\r\n<工事情報><基礎情報><電子納品基準案>1</電子納品基準案></基礎情報>"
               L"<工事件名等><工事名称>国道１２号線道路改良工事</工事名称></工事件名等></工事情報>\r\n");

    int failures = 0;
    HANDLE process = orvtest::StartProgram(L"POMTREL.EXE");
    if (!process) return Fail(L"the program did not start");
    HWND dlg = WaitForDialog(process, 1001);
    if (!dlg) {
        orvtest::EndProgram(process, 1000);
        return Fail(L"no report window");
    }
    orvtest::PumpFor(800);
    const std::wstring report = orvtest::TextOf(GetDlgItem(dlg, 1001));
    if (report.find(L"工事名（国道１２号線道路改良工事）") == std::wstring::npos) failures += Fail(L"the report lists no bookshelf");
    if (!orvtest::SaveWindowPng(dlg, L"pomtrel_report")) ++failures;

    orvtest::PressButton(GetDlgItem(dlg, 1000));
    if (HWND save = WaitForCaption(process, L"保存先ファイルを指定")) {
        orvtest::PumpFor(800);
        if (!orvtest::SaveWindowPng(save, L"pomtrel_save_dialog")) ++failures;
        PostMessageW(save, WM_COMMAND, IDCANCEL, 0);
        orvtest::PumpFor(500);
    } else {
        failures += Fail(L"no save dialog");
    }
    PostMessageW(dlg, WM_COMMAND, IDOK, 0);
    if (WaitForSingleObject(process, 10000) != WAIT_OBJECT_0) failures += Fail(L"the window did not close");
    orvtest::EndProgram(process, 1000);
    return failures;
}
