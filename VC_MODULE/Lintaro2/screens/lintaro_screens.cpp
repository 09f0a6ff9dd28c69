// The two sorting-information editors with a card holding a file of their generation: the main
// dialog after reading the card, then (the older one) the pick dialog on a bookshelf hierarchy.
#include "shared/testing/screens.h"
#include "VC_MODULE/Lintaro2/card_drives.h"
#include "VC_MODULE/Lintaro2/sortinfo_fixed.h"
#include "VC_MODULE/Lintaro3/sortinfo_group.h"
#include "platform/Brisova/brisova.h"
#include "shared/testing/removable_drive.h"
#include <commctrl.h>
#include <cstdio>

using namespace JETDAO;

namespace {

// The 1 serves both as wmain's exit code and as an amount to add to a failure count.
int Fail(const wchar_t *what)
{
    orvtest::Log(L"lintaro_screens: %ls\n", what);
    return 1;
}

void WriteBytes(const std::wstring &path, const std::vector<uint8_t> &bytes)
{
    // CREATE_ALWAYS empties an existing file, so the second editor's card file keeps nothing of
    // the first one's.
    HANDLE h = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD done = 0;
    WriteFile(h, bytes.data(), DWORD(bytes.size()), &done, nullptr);
    CloseHandle(h);
}

PeskNode Node(const wchar_t *name, std::vector<PeskNode> children = {}) { return PeskNode{name, std::move(children)}; }

// Polls about 100 times at 100 ms, so roughly ten seconds, then gives null. All dialogs share the
// class #32770, so a control id that the wanted dialog holds tells it from the others of the
// process; id 0 or a null caption skips that test.
HWND WaitForDialog(HANDLE process, int id, const wchar_t *caption = nullptr)
{
    for (int i = 0; i < 100; ++i) {
        orvtest::PumpFor(100);
        for (HWND w : orvtest::WindowsOf(GetProcessId(process)))
            if (orvtest::ClassOf(w) == L"#32770" && IsWindowVisible(w) && (!id || GetDlgItem(w, id)) &&
                (!caption || orvtest::TextOf(w) == caption))
                return w;
    }
    return nullptr;
}

// Walks the siblings in the loop and the children by recursion. The messages carry only handles
// and numbers, no pointers, so they work on a tree in another process.
void ExpandAll(HWND tree, HTREEITEM item)
{
    for (; item; item = HTREEITEM(SendMessageW(tree, TVM_GETNEXTITEM, TVGN_NEXT, LPARAM(item)))) {
        SendMessageW(tree, TVM_EXPAND, TVE_EXPAND, LPARAM(item));
        ExpandAll(tree, HTREEITEM(SendMessageW(tree, TVM_GETNEXTITEM, TVGN_CHILD, LPARAM(item))));
    }
}

// Starts the editor, reads the card through its drive dialog and shoots the main dialog; with
// `pick`, the pick dialog on the hierarchy too. The failures.
int Shoot(const wchar_t *exe, const std::wstring &args, const wchar_t *mainShot, const wchar_t *pickShot)
{
    HANDLE process = orvtest::StartProgram(exe, args.c_str());
    if (!process) return Fail(L"the program did not start");
    int failures = 0;
    // Control 1000 is the sorting tree, which marks the main dialog.
    HWND dlg = WaitForDialog(process, 1000);
    if (!dlg) {
        orvtest::EndProgram(process, 1000);
        return Fail(L"no main dialog");
    }
    orvtest::PressButton(GetDlgItem(dlg, 1012));  // read the card
    HWND drives = WaitForDialog(process, 1019);
    if (!drives) {
        // The run goes on without the card, so the main dialog is still shot and the program still
        // closed.
        ++failures;
        Fail(L"no drive dialog");
    } else {
        SendDlgItemMessageW(drives, 1019, LB_SETCURSEL, 0, 0);
        // LB_SETCURSEL sends no LBN_SELCHANGE, so the notification is posted by hand for the
        // dialog to learn of the choice. It is given time to be handled before OK is posted.
        PostMessageW(drives, WM_COMMAND, MAKEWPARAM(1019, LBN_SELCHANGE), LPARAM(GetDlgItem(drives, 1019)));
        orvtest::PumpFor(300);
        PostMessageW(drives, WM_COMMAND, IDOK, 0);
    }
    // Nothing signals that the card has been read, so the wait is a fixed second.
    orvtest::PumpFor(1000);
    HWND tree = GetDlgItem(dlg, 1000);
    ExpandAll(tree, HTREEITEM(SendMessageW(tree, TVM_GETNEXTITEM, TVGN_ROOT, 0)));
    orvtest::PumpFor(500);
    // Lintaro2's tree is a lone root before the card is read. The file written for it holds eight
    // folders, so a full read gives nine items.
    if (SendMessageW(tree, TVM_GETCOUNT, 0, 0) < 3) failures += Fail(L"the card's names are not in the tree");
    if (!orvtest::SaveWindowPng(dlg, mainShot)) ++failures;
    if (pickShot) {
        const auto root = HTREEITEM(SendMessageW(tree, TVM_GETNEXTITEM, TVGN_ROOT, 0));
        // The pick button follows the selection, and the root can take folders while it has fewer
        // than nine.
        SendMessageW(tree, TVM_SELECTITEM, TVGN_CARET, LPARAM(root));
        orvtest::PumpFor(200);
        orvtest::PressButton(GetDlgItem(dlg, 1003));
        HWND pick = WaitForDialog(process, 1020);
        if (!pick) {
            failures += Fail(L"no pick dialog");
        } else {
            HWND picks = GetDlgItem(pick, 1020);
            ExpandAll(picks, HTREEITEM(SendMessageW(picks, TVM_GETNEXTITEM, TVGN_ROOT, 0)));
            orvtest::PumpFor(800);
            if (!orvtest::SaveWindowPng(pick, pickShot)) ++failures;
            // The pick dialog is closed before the main dialog is told to close below.
            PostMessageW(pick, WM_COMMAND, IDCANCEL, 0);
            orvtest::PumpFor(500);
        }
    }
    PostMessageW(dlg, WM_COMMAND, IDCANCEL, 0);
    // Stays 99 when the program has not ended within ten seconds, so a hang counts as a failure
    // like any other code than 0.
    DWORD code = 99;
    if (WaitForSingleObject(process, 10000) == WAIT_OBJECT_0) GetExitCodeProcess(process, &code);
    if (code != 0) {
        orvtest::Log(L"lintaro_screens: %ls ended with %lu\n", exe, code);
        ++failures;
    }
    orvtest::EndProgram(process, 1000);
    return failures;
}

} // namespace

// Prepares the folders, the hierarchy database and the card, then runs both editors in turn on the
// same card. The exit code is the number of failures, or 1 when the preparation fails.
int wmain()
{
    const std::wstring program = orvtest::ProgramFolder();
    const std::wstring root = orvtest::DataFolder() + L"\\lintaro";
    CreateDirectoryW(orvtest::DataFolder().c_str(), nullptr);
    CreateDirectoryW(root.c_str(), nullptr);
    const std::wstring profile = root + L"\\profile", shelf = root + L"\\data", card = root + L"\\card";
    for (const std::wstring &d : {profile, shelf, card}) CreateDirectoryW(d.c_str(), nullptr);
    const std::wstring db = shelf + L"\\ZEVEZEDARAZ.MDB";
    // Each run starts from a fresh copy of the template, so the fixed ids below do not meet rows
    // of an earlier run.
    DeleteFileW(db.c_str());
    if (!CopyFileW((program + L"\\ZEVEZEDARAZ").c_str(), db.c_str(), FALSE)) return Fail(L"no template database");
    try {
        CDaoDatabase d;
        d.Open(db.c_str());
        // Child is the first child's id and next the following sibling's, with 0 for none. Row 3
        // has child 5 and next 4: 5 leads on to 7, so 3 holds 5 and 7, while 4 stands beside 3
        // under 2.
        const struct { int id; const wchar_t *name; int child, next, parent; } rows[] = {
            {1, L"ROOT", 2, 0, 0},        {2, L"工事", 3, 0, 1},       {3, L"施工状況写真", 5, 4, 2},
            {4, L"品質管理写真", 0, 0, 2}, {5, L"道路土工", 6, 7, 3},   {6, L"掘削工", 0, 0, 5},
            {7, L"舗装工", 8, 0, 3},       {8, L"表層工", 0, 0, 7},
        };
        for (auto &r : rows)
            d.Execute(L"INSERT INTO ZEVEZEDARAZ (項目ＩＤ, 名称, 子ＩＤ, 弟ＩＤ, 親ＩＤ, 予定) VALUES (?, ?, ?, ?, ?, 0)", dbFailOnError,
                      {r.id, r.name, r.child, r.next, r.parent});
    } catch (CDaoException *e) {
        e->Delete();
        return Fail(L"hierarchy rows not written");
    }
    wchar_t letter = 0;
    // Takes the first letter from R to Y that is unused and can be mounted; a failed mount moves
    // on to the next letter.
    for (wchar_t c = L'R'; c <= L'Y' && !letter; ++c) {
        const wchar_t r[] = {c, L':', L'\\', 0};
        if (GetDriveTypeW(r) == DRIVE_NO_ROOT_DIR && testing_util::MountRemovableDrive(c, card)) letter = c;
    }
    if (!letter) return Fail(L"no drive letter for the card");
    // Profile folder first, then data folder, each quoted so that a space in a path does not split
    // it.
    const std::wstring args = L"\"" + profile + L"\" \"" + shelf + L"\"";
    // The file is written into the folder behind the drive, so the letter is not needed here.
    const std::wstring file = card + L"\\" + SORTINFO_FILE_NAME;

    WriteBytes(file, WriteFixedSortFile(Node(L"", {Node(L"工事", {Node(L"施工状況写真", {Node(L"道路土工", {Node(L"掘削工")}),
                                                                                     Node(L"舗装工")}),
                                                                Node(L"品質管理写真")}),
                                                Node(L"出来形管理写真", {Node(L"舗装工")})})));
    int failures = Shoot(L"Lintaro2.exe", args, L"lintaro2_main", L"lintaro2_pick");

    PeskNode groups;
    // Position decides the group: the first six children are the groups and the seventh the other
    // names. The empty ones have to stay, or the last name would land in the third group.
    groups.children = {Node(L"", {Node(L"着手前"), Node(L"施工中"), Node(L"完成")}), Node(L"", {Node(L"道路土工"), Node(L"舗装工")}),
                       Node(L""), Node(L""), Node(L""), Node(L""), Node(L"", {Node(L"備考")})};
    WriteBytes(file, WriteGroupSortFile(groups));
    failures += Shoot(L"Lintaro3.exe", args, L"lintaro3_main", nullptr);
    testing_util::MountRemovableDrive(letter, L"");
    return failures;
}
