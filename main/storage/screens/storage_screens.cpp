// The storage dialogs as a user sees them: the BOX dialog when a BOX is made and when one is
// edited, the publisher code question, the album password question, the bookshelf choice in
// its modes, the folder dialog of a new bookshelf, the choice of the batch album backup, the
// project list with its add choice and delete question, the record choice, a memo shown
// read-only and the note after a backup restore that kept the old data aside. Each is saved as
// a picture while it is up.
#include <cstdio>
#include <functional>

#include "main/storage/abm_facts.h"
#include "main/startup/globals.h"
#include "main/storage/abm_password.h"
#include "main/storage/abm_wnd.h"
#include "main/shelfwindow/album_batch_backup.h"
#include "main/storage/bookshelf_album_array.h"
#include "platform/Corvell/corvell.h"
#include "main/storage/album_identity.h"
#include "main/storage/bks_commands.h"
#include "main/storage/bookshelf_folders.h"
#include "main/storage/bookshelf_select_dialogs.h"
#include "main/shelfwindow/box_commands.h"
#include "main/shelfwindow/project_list.h"
#include "main/shelfwindow/shelf_commands.h"
#include "main/storage/work_select_dialog.h"
#include "main/albumcommands/frame_memo_edit.h"
#include "main/albumcommands/del_data_dialog.h"
#include "shared/caldrix/zedir.h"
#include "platform/Corvell/serialized_units.h"
#include "shared/testing/program_folder.h"
#include "shared/testing/screens.h"

namespace {

// Counts the pictures that could not be saved, and at the end a restore that put nothing aside.
// Anything but 0 makes wmain return 1.
int s_failures;
const wchar_t *s_name;
// A timer callback takes no argument of the caller's, so Capture leaves the picture's name and the
// optional fill step in these two for CaptureTimer.
std::function<void(HWND)> s_fill;

// EnumThreadWindows callback: `out` receives the first visible window of class #32770, the
// system's class for dialogs and message boxes alike. Without one, `out` keeps the null its caller
// put there.
BOOL CALLBACK FindDialog(HWND hwnd, LPARAM out)
{
    if (orvtest::ClassOf(hwnd) == L"#32770" && IsWindowVisible(hwnd)) {
        *reinterpret_cast<HWND *>(out) = hwnd;
        // Ends the enumeration; going on would let a later dialog overwrite the one found.
        return FALSE;
    }
    return TRUE;
}

// Runs inside the modal dialog's own message loop, which dispatches the thread's timer messages
// while Capture is still blocked in `show`. A tick that comes before the dialog is visible does
// nothing, and the next one looks again.
void CALLBACK CaptureTimer(HWND, UINT, UINT_PTR id, DWORD)
{
    HWND dlg = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), FindDialog, LPARAM(&dlg));
    if (!dlg) return;
    // The timer is stopped before the fill and the wait, so that no further tick captures the same
    // dialog a second time.
    KillTimer(nullptr, id);
    if (s_fill) s_fill(dlg);
    orvtest::PumpFor(400);
    if (!orvtest::SaveWindowPng(dlg, s_name)) {
        orvtest::Log(L"storage_screens: %ls not saved\n", s_name);
        s_failures++;
    }
    // Reached even when the picture was not saved. The timer is gone by now, so nothing else would
    // close the dialog and let the modal call in Capture return.
    EndDialog(dlg, 0);
}

// N comes from the array itself. lstrcpynW copies at most N - 1 characters and ends the text with
// a zero, so a field of 8 takes 7 characters and longer text is cut.
template <size_t N> void Put(wchar_t (&f)[N], const wchar_t *t) { lstrcpynW(f, t, int(N)); }

// Construction information of bookshelf n.
void WriteProject(int n, int plan, const wchar_t *year, const wchar_t *number, const wchar_t *name,
                  const wchar_t *start, const wchar_t *end)
{
    // The braces clear the record, so fields not filled below do not carry chance contents into
    // the file.
    ZEDIR_INF_SET *s = new ZEDIR_INF_SET{};
    Put(s->inf.発注年度, year);
    Put(s->inf.工事番号, number);
    Put(s->inf.工事名称, name);
    Put(s->inf.工期開始日, start);
    Put(s->inf.工期終了日, end);
    Put(s->inf.発注者_大分類, L"国土交通省");
    Put(s->inf.発注者_中分類, L"関東地方整備局");
    Put(s->inf.発注者_小分類, L"利根川上流河川事務所");
    wchar_t mng[MAX_PATH];
    GetBksDataMngDir(n, mng);
    KXZedirInfSet(plan, mng, *s);
    delete s;
}

// Shows a modal dialog through `show`, fills it with `fill` and saves it as `name`.
void Capture(const wchar_t *name, std::function<void()> show, std::function<void(HWND)> fill = {})
{
    s_name = name;
    // Also assigned when `fill` is empty; otherwise the previous dialog's fill would run on this
    // one.
    s_fill = std::move(fill);
    // Started before `show`, which blocks. With no window the system chooses the timer's id itself
    // and passes it to CaptureTimer, which needs it for KillTimer.
    SetTimer(nullptr, 0, 100, CaptureTimer);
    show();
}

// The boxes of a restore: yes to its two questions, the note of where the old data went saved.
void CALLBACK RestoreBoxTimer(HWND, UINT, UINT_PTR, DWORD)
{
    static bool busy;
    // The waits below can dispatch further ticks of this timer. They turn back here, so that one
    // box is not handled by two calls at once.
    if (busy) return;
    HWND box = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), FindDialog, LPARAM(&box));
    wchar_t text[1024] = L"";
    // 0xFFFF is the id of the text in a system message box. A dialog without such a control, or
    // with an empty text, gives 0 and is left for a later tick.
    if (!box || !GetDlgItemTextW(box, 0xFFFF, text, 1024)) return;
    busy = true;
    if (wcsstr(text, L"復元前のデータ")) {
        orvtest::PumpFor(300);
        if (!orvtest::SaveWindowPng(box, L"storage_restore_kept_aside")) {
            orvtest::Log(L"storage_screens: storage_restore_kept_aside not saved\n");
            s_failures++;
        }
        // Posted rather than sent, so the box takes the answer from the message queue while the
        // loop below waits.
        PostMessageW(box, WM_COMMAND, IDOK, 0);
    } else {
        PostMessageW(box, WM_COMMAND, IDYES, 0);
    }
    // Until the box is gone, so that it is answered once.
    for (int i = 0; i < 100 && IsWindow(box) && IsWindowVisible(box); ++i) orvtest::PumpFor(20);
    busy = false;
}

// One entry of a backup file: the header as it lies in memory, directly followed by the file's
// bytes. dwSize counts those bytes without the header, so "[common]\r\n" gives 10. Both times are
// one fixed value, which keeps them the same on each run.
std::string RestoreUnit(const wchar_t *path, const std::string &bytes)
{
    SERIALIZEDFILEUNITHDR h;
    InitSerializedFileUnitHdr(&h);
    wcsncpy(h.szPath, path, 259);
    h.dwSize = uint32_t(bytes.size());
    h.ftTime1 = h.ftTime2 = {0x5A000000u, 0x01D9A000u};
    return std::string(reinterpret_cast<const char *>(&h), sizeof h) + bytes;
}

} // namespace

// Takes the pictures one after another on a single thread. Each block sets the fields of `g` its
// dialogs read, and order matters inside a block: the project list uses the bookshelf folders that
// were made for the selection dialogs.
int wmain()
{
    g.hInst = GetModuleHandleW(nullptr);
    wcscpy_s(g.szInstallDir, testing_util::ProgramDir().c_str());
    Capture(L"storage_box_create", [] {
        BOX_DIALOG_PARAM p = {};
        ShowBoxDialog(nullptr, &p);
    });
    Capture(L"storage_box_settings", [] {
        BOX_DIALOG_PARAM p = {1, L"第２工区 橋脚工", 5};
        ShowBoxDialog(nullptr, &p);
    });
    Capture(L"storage_publisher_code", [] {
        // One character more than the code has, for the terminating zero.
        wchar_t code[PUBLISHER_CODE_CHARS + 1] = {};
        ShowPublisherCodeDialog(nullptr, code);
    }, [](HWND d) { SetDlgItemTextW(d, 1001, L"K7QX"); });
    {
        // A locked album of a scratch bookshelf for the password question.
        wchar_t temp[MAX_PATH];
        GetTempPathW(MAX_PATH, temp);
        swprintf(g.bks.szDataDir, MAX_PATH, L"%lsorv_storage_screens", temp);
        CreateDirectoryW(g.bks.szDataDir, nullptr);
        std::wstring folder = std::wstring(g.bks.szDataDir) + L"\\0";
        CreateDirectoryW(folder.c_str(), nullptr);
        // Static, so that the lambdas below can use it without a capture; the other static locals
        // in this function serve the same end.
        static ABM_WND album = {};
        g.lpAbm = &album;
        g.nAbm = 1;
        g.bDataWritable = 1;
        LockAbmKeyFiles(nullptr, &album, L"Kouji-7", FALSE);
        // The typed text is there for the picture only. CaptureTimer ends the dialog with 0 and
        // nobody presses OK, so it need not be the password set above.
        Capture(L"storage_album_password", [] { QueryAbmPassword(nullptr, &album); },
                [](HWND d) { SetDlgItemTextW(d, IDC_QUERYPW_EDIT, L"Kouji"); });
        // RemoveDirectoryW takes only an empty folder, so the lock is undone first, and the
        // album's folder goes before the bookshelf's.
        UnlockAbmKeyFiles(&album);
        RemoveDirectoryW(folder.c_str());
        RemoveDirectoryW(g.bks.szDataDir);
        // The pointer leads to a static record, not to an allocated array. It is cleared before
        // AddNewAlbum is used further down and FreePtr is called on g.lpAbm.
        g.lpAbm = nullptr;
        g.nAbm = 0;
    }
    {
        // Three bookshelves of a scratch data folder, the second one without a name.
        wchar_t temp[MAX_PATH];
        GetTempPathW(MAX_PATH, temp);
        swprintf(g.szAppDataDir, MAX_PATH, L"%lsorv_storage_screens_bks", temp);
        CreateDirectoryW(g.szAppDataDir, nullptr);
        const wchar_t *names[] = {L"国道１２号 橋梁補修工事", L"", L"第３工区 護岸工事（その２）"};
        for (int n = 0; n < 3; ++n) {
            wchar_t mng[MAX_PATH], prof[MAX_PATH];
            GetBksDataMngDir(n, mng);
            CreateDirectoryW(mng, nullptr);
            GetBksProfPath(mng, prof);
            HANDLE h = CreateFileW(prof, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
            DWORD done = 0;
            // The UTF-16 byte order mark. WritePrivateProfileStringW keeps a file in Unicode only
            // when it already starts as one; otherwise it writes in the system's code page, where
            // these names could be lost.
            WriteFile(h, "\xFF\xFE", 2, &done, nullptr);
            CloseHandle(h);
            // For the nameless bookshelf the key is left out altogether instead of being written
            // empty.
            if (names[n][0]) WritePrivateProfileStringW(L"common", L"bksname", names[n], prof);
        }
        g.bks.nNum = 3;
        g.bks.nActive = 0;
        for (int mode : {BKSSEL_SWITCH, BKSSEL_BACKUP, BKSSEL_MOVE}) {
            static int param;
            // Assigned apart from the declaration, because a static's initialiser runs only once
            // and each round would then show BKSSEL_SWITCH.
            param = mode;
            const wchar_t *shot = mode == BKSSEL_SWITCH ? L"storage_select_bks"
                                  : mode == BKSSEL_BACKUP ? L"storage_select_bks_backup"
                                                          : L"storage_select_bks_move";
            Capture(shot, [] { ShowSelectBksDialog(nullptr, &param); });
        }
        for (const wchar_t *caption : {L"本棚の追加", L"本棚のバックアップを読み込み"}) {
            static BKS_DATA_DLG_PARAM p;
            p = BKS_DATA_DLG_PARAM{};
            lstrcpynW(p.szCaption, caption, 128);
            // Bookshelves 0 to 2 exist, so the folder shown for the new one carries the number 3.
            swprintf(p.szFolder, 260, L"%ls\\data3", g.szAppDataDir);
            lstrcpynW(p.szMessage, L"新しい本棚を作って、本棚のバックアップを読み込みます。", 512);
            p.dSizeMB = 12;
            // wcscmp gives 0 for equal texts, so the caption 本棚の追加 takes the second name,
            // storage_bks_data_add.
            Capture(wcscmp(caption, L"本棚の追加") ? L"storage_bks_data_import" : L"storage_bks_data_add",
                    [] { ShowBksDataDialog(nullptr, &p); });
        }
        // The batch backup's choice of albums, two of them in the open bookshelf.
        GetBksDataMngDir(0, g.bks.szDataDir);
        wcscpy(g.szDataMngDir, g.bks.szDataDir);
        GetBksProfPath(g.szDataMngDir, g.szBksProf);
        g.bDataWritable = 1;
        for (const wchar_t *name : {L"第１工区 掘削工", L"第２工区 護岸工"}) {
            ABM_WND rec;
            InitAbmWnd(&rec);
            wcscpy(rec.szName, name);
            AddNewAlbum(nullptr, &rec);
        }
        g.bks.nFocusAbm = 0;
        Capture(L"storage_album_save", [] {
            static ALBUMSAVE_SELECTION sel;
            sel = ALBUMSAVE_SELECTION{};
            ShowAlbumSaveDialog(nullptr, &sel);
        });
        if (g.lpAbm) FreePtr(&g.lpAbm);
        // The count goes to 0 together with the array, so that no later dialog looks for albums
        // that have been freed.
        g.nAbm = 0;

        // The project list: two projects with construction information, one without, and
        // one whose data folder is missing.
        WriteProject(0, 2, L"2024", L"K-2024-0112", L"国道１２号 橋梁補修工事", L"2024-04-01", L"2025-03-31");
        // The start date has no dashes here and the end date is empty, so the list is pictured
        // with both forms and with a gap.
        WriteProject(2, 581, L"2025", L"K-2025-0031", L"第３工区 護岸工事（その２）", L"20250601", L"");
        {
            wchar_t mng[MAX_PATH], prof[MAX_PATH];
            GetBksDataMngDir(3, mng);
            CreateDirectoryW(mng, nullptr);
            GetBksProfPath(mng, prof);
            WritePrivateProfileStringW(L"common", L"DataDir", L"Q:\\現場写真\\第４工区", prof);
        }
        // Bookshelf 3, just made, now counts too. Bookshelf 1 is the one without construction
        // information.
        g.bks.nNum = 4;
        Capture(L"storage_project_list", [] {
            static int choice;
            choice = 0;
            DialogBoxParamW(g.hInst, L"WORKLISTDIALOG", nullptr, WorkListDlgProc, LPARAM(&choice));
        });
        Capture(L"storage_project_list_add", [] { DialogBoxParamW(g.hInst, L"IDD_ADD_WORKLIST", nullptr, AddWorkListDlgProc, 0); });
        Capture(L"storage_project_list_delete", [] {
            // Count and size are fixed text for the picture, and the answer is dropped, so nothing
            // is deleted here.
            AskDeleteData(nullptr, L"DELABM", L"選択した本棚を削除します。\n\r\n\r国道１２号 橋梁補修工事(2 冊,    0.02 MB)", true);
        });
        Capture(L"storage_project_list_reconfirm",
                [] { DialogBoxParamW(g.hInst, L"IDD_DEL_REKAKUNIN", nullptr, DelBksReconfirmDlgProc, 0); });
        {
            static wchar_t list[MAX_PATH];
            swprintf(list, MAX_PATH, L"%ls\\readfd.ini", g.szAppDataDir);
            WritePrivateProfileStringW(L"ReadFd", L"0", L"登録済,4012345678,一般国道１２号 橋梁補修工事,2024/04/01,2025/03/31", list);
            // Record 0 has five fields between its commas; this one has a sixth, 余分, as a surplus
            // at the end.
            WritePrivateProfileStringW(L"ReadFd", L"1", L"変更,4012349999,第３工区 護岸工事（その２）,2025/06/01,2026/02/28,余分", list);
            Capture(L"storage_work_select", [] { ChooseWorkRecord(nullptr, 1, list); });
        }
        {
            // A frame's memo as a viewer shows it.
            static wchar_t memo[MAX_PATH];
            swprintf(memo, MAX_PATH, L"%ls\\P001.txt", g.szAppDataDir);
            // The leading character is the byte order mark. A hex escape runs on as long as hex
            // digits follow, so a text starting with a letter such as A would have to be split off
            // from it.
            const std::wstring text = L"\xFEFF第３工区 護岸工事\r\n既設護岸の撤去後、基礎コンクリートを打設。\r\n天候：晴れ";
            HANDLE h = CreateFileW(memo, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
            DWORD done = 0;
            // Two bytes per character; the terminating zero is not written.
            WriteFile(h, text.data(), DWORD(text.size() * 2), &done, nullptr);
            CloseHandle(h);
            // Loading this library registers the rich edit window class, which must exist before a
            // dialog that uses it is created. It stays loaded until the dialog is gone, since the
            // class's code lives in it.
            HMODULE rich = LoadLibraryW(L"RICHED20.DLL");
            Capture(L"storage_memo_view", [] {
                DialogBoxParamW(g.hInst, L"OPENUNEDITABLETEXTDIALOG", nullptr, ReadOnlyMemoDlgProc, LPARAM(memo));
            });
            if (rich) FreeLibrary(rich);
        }
        DeleteAllFilesUnderDir(g.szAppDataDir);
        RemoveDirectoryW(g.szAppDataDir);
    }
    {
        // A backup file without a checksum restored over one bookshelf: the note that says
        // where the bookshelf that was replaced now lies.
        wchar_t temp[MAX_PATH], install[MAX_PATH];
        GetTempPathW(MAX_PATH, temp);
        // Kept because the restore runs with the install folder pointed at the scratch folder; the
        // old path is put back at the end of the block.
        wcscpy_s(install, g.szInstallDir);
        swprintf(g.szAppDataDir, MAX_PATH, L"%lsorv_storage_screens_restore", temp);
        // Clears what an interrupted earlier run may have left, which could otherwise pass for
        // data this restore kept aside.
        DeleteAllFilesUnderDir(g.szAppDataDir);
        CreateDirectoryW(g.szAppDataDir, nullptr);
        wcscpy_s(g.szSettingsDir, g.szAppDataDir);
        wcscpy_s(g.szInstallDir, g.szAppDataDir);
        swprintf(g.szProfile, MAX_PATH, L"%ls\\Profile.dat", g.szAppDataDir);
        WritePrivateProfileStringW(L"common", L"activebks", L"0", g.szProfile);
        g.bViewer = 0;
        g.bDataWritable = 1;
        // Drops the four bookshelves and the paths of the block above, whose folders have been
        // deleted.
        g.bks = BKS_INFO{};
        g.bks.nNum = 1;
        GetBksDataMngDir(0, g.szDataMngDir);
        CreateDirectoryW(g.szDataMngDir, nullptr);
        CreateDirectoryW((std::wstring(g.szDataMngDir) + L"\\0").c_str(), nullptr);
        GetBksProfPath(g.szDataMngDir, g.szBksProf);
        WritePrivateProfileStringW(L"common", L"bksname", L"国道１２号 橋梁補修工事", g.szBksProf);
        // 23 is the length of the head without its terminating zero; the three units follow it
        // back to back. The bookshelf name inside differs from the one written above, so old and
        // restored data can be told apart.
        const std::string bytes = std::string("Dorvik_BackupFileHeadG9", 23) + RestoreUnit(L"Profile.dat", "[common]\r\n") +
                                  RestoreUnit(L"data\\BKSPROF.DAT", "[common]\r\nbksname=restored\r\n") +
                                  RestoreUnit(L"data\\0\\P0000001.JPG", "jpeg");
        const std::wstring file = std::wstring(temp) + L"orv_storage_screens_restore.gbk";
        HANDLE h = CreateFileW(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        DWORD done = 0;
        WriteFile(h, bytes.data(), DWORD(bytes.size()), &done, nullptr);
        // The file was opened without sharing, so it has to be closed before the restore can open
        // it.
        CloseHandle(h);
        // Remembered so that a note whose picture already failed is not counted a second time by
        // the check below.
        const int before = s_failures;
        const UINT_PTR timer = SetTimer(nullptr, 0, 150, RestoreBoxTimer);
        RestoreAllAlbumsCmdProc(nullptr, file.c_str());
        KillTimer(nullptr, timer);
        // The replaced bookshelf's profile must now lie in the folder for kept data; a failed
        // attribute query counts as missing.
        if (s_failures == before && GetFileAttributesW((std::wstring(g.szAppDataDir) + L"\\復元前のデータ\\data\\BKSPROF.DAT").c_str()) ==
                                         INVALID_FILE_ATTRIBUTES) {
            orvtest::Log(L"storage_screens: the restore kept nothing aside\n");
            s_failures++;
        }
        // The backup file lies beside the scratch folder, not in it, so it is deleted separately.
        DeleteFileW(file.c_str());
        DeleteAllFilesUnderDir(g.szAppDataDir);
        wcscpy_s(g.szInstallDir, install);
    }
    return s_failures ? 1 : 0;
}
