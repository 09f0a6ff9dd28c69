// The database repair program as the user starts it from the program folder: its dialog, the
// about box of its system menu, and the completion message after the repair of a bookshelf's
// hierarchy database.
#include "shared/testing/screens.h"
#include "platform/Brisova/brisova.h"
#include <shlobj.h>
#include <string>

namespace {

int Fail(const wchar_t *what)
{
    orvtest::Log(L"rectavo_screens: %ls\n", what);
    return 1;
}

HWND WaitForCaption(HANDLE process, const wchar_t *caption, int tries = 100)
{
    for (int i = 0; i < tries; ++i) {
        orvtest::PumpFor(100);
        for (HWND w : orvtest::WindowsOf(GetProcessId(process)))
            if (IsWindowVisible(w) && orvtest::TextOf(w) == caption) return w;
    }
    return nullptr;
}

bool Exists(const std::wstring &path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

} // namespace

int wmain()
{
    // One bookshelf of the per-user data folder with its hierarchy database.
    const std::wstring data = orvtest::DataFolder();
    if (data.empty()) return Fail(L"no data folder");
    const std::wstring shelf = data + L"\\data", db = shelf + L"\\ZEVEZEDARAZ.MDB";
    SHCreateDirectoryExW(nullptr, shelf.c_str(), nullptr);
    try {
        JETDAO::CDaoDatabase hierarchy;
        hierarchy.Create(db.c_str());
        hierarchy.Execute(L"CREATE TABLE ZEVEZEDARAZ (項目ＩＤ INTEGER, 名称 VARCHAR(255), 子ＩＤ INTEGER, 弟ＩＤ INTEGER, 親ＩＤ INTEGER)");
        hierarchy.Execute(L"INSERT INTO ZEVEZEDARAZ VALUES (1, '道路改良', 0, 0, 0)");
        hierarchy.Close();
    } catch (JETDAO::CDaoException *e) {
        e->Delete();
        return Fail(L"the hierarchy database could not be made");
    }

    int failures = 0;
    HANDLE process = orvtest::StartProgram(L"Rectavo.exe");
    if (!process) return Fail(L"the program did not start");
    HWND dlg = WaitForCaption(process, L"データベースの修復");
    if (!dlg) {
        orvtest::EndProgram(process, 1000);
        return Fail(L"no repair dialog");
    }
    orvtest::PumpFor(800);
    if (!orvtest::SaveWindowPng(dlg, L"rectavo_dialog")) ++failures;

    PostMessageW(dlg, WM_SYSCOMMAND, 0x0010, 0);
    if (HWND about = WaitForCaption(process, L"Rectavo のﾊﾞｰｼﾞｮﾝ情報")) {
        orvtest::PumpFor(500);
        if (!orvtest::SaveWindowPng(about, L"rectavo_about")) ++failures;
        PostMessageW(about, WM_COMMAND, IDOK, 0);
        orvtest::WaitForClose(about, 5000);
    } else {
        failures += Fail(L"no about box");
    }

    orvtest::PressButton(GetDlgItem(dlg, IDOK));
    if (HWND done = WaitForCaption(process, L"Rectavo", 300)) {
        orvtest::PumpFor(500);
        if (orvtest::TextOf(GetDlgItem(done, 0xFFFF)) != L"データベースの修復を完了しました")
            failures += Fail(L"the repair did not end with its completion message");
        if (!orvtest::SaveWindowPng(done, L"rectavo_done")) ++failures;
        PostMessageW(done, WM_COMMAND, IDOK, 0);
    } else {
        failures += Fail(L"no completion message");
    }
    if (WaitForSingleObject(process, 10000) != WAIT_OBJECT_0) failures += Fail(L"the program did not end");
    orvtest::EndProgram(process, 1000);
    if (!Exists(db) || Exists(shelf + L"\\ZZZ.mdb") || Exists(shelf + L"\\NEW.mdb"))
        failures += Fail(L"the repaired database is not in place alone");
    return failures;
}
