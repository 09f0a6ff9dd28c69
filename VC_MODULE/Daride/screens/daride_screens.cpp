// The hierarchy tool on a bookshelf with a small hierarchy: its narrow main window, then the
// reference pane with the classification master and with the work-type master.
#include "shared/testing/screens.h"
#include "platform/Brisova/brisova.h"
#include <commctrl.h>
#include <cstdio>

using namespace JETDAO;

namespace {

// Stores the text as UTF-16 with a byte order mark in front, replacing a file of that name. A
// wchar_t is two bytes here, so "AB" becomes three units and six bytes. False means the file could
// not be opened.
bool WriteUtf16(const std::wstring &path, const std::wstring &text)
{
    std::wstring all = L"\xFEFF" + text;
    HANDLE h = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (h == INVALID_HANDLE_VALUE) return false;
    DWORD done = 0;
    WriteFile(h, all.data(), DWORD(all.size() * 2), &done, nullptr);
    CloseHandle(h);
    return true;
}

int Fail(const wchar_t *what)
{
    orvtest::Log(L"daride_screens: %ls\n", what);
    return 1;
}

} // namespace

// Until the main window is found, a failed step ends the run with 1, since the later steps build
// on it. After that, failures are only counted, so one bad screen does not cost the remaining
// pictures. The exit code is that count, 0 when everything held.
int wmain()
{
    const std::wstring program = orvtest::ProgramFolder();
    const std::wstring root = orvtest::DataFolder() + L"\\daride";
    CreateDirectoryW(orvtest::DataFolder().c_str(), nullptr);
    CreateDirectoryW(root.c_str(), nullptr);
    const std::wstring shelf = root + L"\\data";
    CreateDirectoryW(shelf.c_str(), nullptr);
    const std::wstring db = shelf + L"\\ZEVEZEDARAZ.MDB";
    DeleteFileW(db.c_str());
    if (!CopyFileW((program + L"\\ZEVEZEDARAZ").c_str(), db.c_str(), FALSE)) return Fail(L"no template database");
    try {
        // The database object lives only inside the try block, so it is destroyed before the tool
        // starts on the same file.
        CDaoDatabase d;
        d.Open(db.c_str());
        // The numbers link the rows: first child, next sibling, parent, with 0 for none. Row 2
        // names 3 as its child and 3 names 4 as its sibling, so 工事 holds 3 and 4; below 3 come 5
        // and then 6.
        const struct { int id; const wchar_t *name; int child, next, parent; } rows[] = {
            {1, L"ROOT", 2, 0, 0},       {2, L"工事", 3, 0, 1},         {3, L"施工状況写真", 5, 4, 2},
            {4, L"品質管理写真", 0, 0, 2}, {5, L"道路土工", 6, 0, 3},     {6, L"掘削工", 0, 0, 5},
        };
        for (auto &r : rows)
            d.Execute(L"INSERT INTO ZEVEZEDARAZ (項目ＩＤ, 名称, 子ＩＤ, 弟ＩＤ, 親ＩＤ, 予定) VALUES (?, ?, ?, ?, ?, 0)", dbFailOnError,
                      {r.id, r.name, r.child, r.next, r.parent});
    } catch (CDaoException *e) {
        e->Delete();
        return Fail(L"hierarchy rows not written");
    }
    WriteUtf16(shelf + L"\\VURUD.XML", L"<?xml version=\"1.0\"?>\r\n<工事情報><工事名称>国道１号舗装補修工事</工事名称></工事情報>\r\n");
    CreateDirectoryW((shelf + L"\\0").c_str(), nullptr);
    // The keys spell the album's path one level each, matching rows 2 and 3. The folder must exist
    // first, because this call creates the file but no folder.
    WritePrivateProfileStringW(L"ALBUMXML", L"0", L"工事", (shelf + L"\\0\\kphotoInf.ini").c_str());
    WritePrivateProfileStringW(L"ALBUMXML", L"1", L"施工状況写真", (shelf + L"\\0\\kphotoInf.ini").c_str());

    const std::wstring args = L"0 \"" + shelf + L"\" \"" + root + L"\" \"0\" \"0\" \"1\" \"0\" \"" + program + L"\"";
    HANDLE process = orvtest::StartProgram(L"Daride.exe", args.c_str());
    if (!process) return Fail(L"Daride.exe did not start");
    HWND dlg = orvtest::WaitForWindow(L"#32770", L"写真整理ツール", 30000);
    if (!dlg) {
        orvtest::EndProgram(process, 1000);
        return Fail(L"no main window");
    }
    orvtest::PumpFor(2500);
    int failures = 0;
    HWND tree = GetDlgItem(dlg, 1000);
    // The count covers collapsed items as well, so all six rows are expected, ROOT included.
    const int count = int(SendMessageW(tree, TVM_GETCOUNT, 0, 0));
    if (count != 6) {
        orvtest::Log(L"daride_screens: the tree shows %d items, not 6\n", count);
        ++failures;
    }
    if (!orvtest::SaveWindowPng(dlg, L"daride_main")) ++failures;
    orvtest::PressButton(GetDlgItem(dlg, 1003));
    orvtest::PumpFor(1500);
    orvtest::PressButton(GetDlgItem(dlg, 1006));
    orvtest::PumpFor(1500);
    // A filled but hidden tree fails too, as it would be absent from the picture; so does a
    // missing control.
    if (!IsWindowVisible(GetDlgItem(dlg, 1013)) || SendMessageW(GetDlgItem(dlg, 1013), TVM_GETCOUNT, 0, 0) == 0) {
        orvtest::Log(L"daride_screens: the classification master is empty\n");
        ++failures;
    }
    if (!orvtest::SaveWindowPng(dlg, L"daride_reference_class")) ++failures;
    orvtest::PressButton(GetDlgItem(dlg, 1015));
    orvtest::PumpFor(1500);
    if (!orvtest::SaveWindowPng(dlg, L"daride_reference_worktype")) ++failures;
    orvtest::PressButton(GetDlgItem(dlg, IDOK));
    // The tool has to end by itself after the button, within ten seconds.
    if (WaitForSingleObject(process, 10000) != WAIT_OBJECT_0) {
        orvtest::Log(L"daride_screens: 終了 did not end the tool\n");
        ++failures;
    }
    orvtest::EndProgram(process, 1000);
    return failures;
}
