// Changing the open bookshelf, and the command that lets the user choose one.
#include "main/entry/bookshelf_change.h"

#include <cwchar>

#include "main/storage/bks_password.h"
#include "main/storage/bookshelf_choice.h"
#include "main/storage/bookshelf_datadir_ops.h"
#include "main/storage/bookshelf_folders.h"
#include "main/storage/bookshelf_fs.h"
#include "main/storage/bookshelf_profile.h"
#include "main/storage/bookshelf_select_dialogs.h"
#include "main/storage/box_profile.h"
#include "main/storage/box_storage.h"
#include "main/storage/netprof_file.h"
#include "main/albumcommands/zedir_albums.h"
#include "main/shelfwindow/shelf_bks_services.h"
#include "main/shelfwindow/shelf_window.h"
#include "main/startup/app_log.h"
#include "main/entry/bks_selection.h"
#include "main/startup/globals.h"
#include "main/entry/init_app.h"
#include "main/startup/paths.h"
#include "main/startup/profile_writers.h"
#include "main/viewer/image_windows.h"
#include "shared/caldrix/records_util.h"
#include "shared/caldrix/zedir.h"
#include "shared/phase_clock.h"

namespace {

// Posted to the owner when a choosing dialog ends with a negative result.
constexpr UINT IDM_PROJECT_LIST = 10824;


// The tree-view frame takes precedence over the plain main window. The answer may be null, so
// callers test it, and they ask again after windows were closed or opened.
HWND MainWindow() { return g_tvFrame.hwndFrame ? g_tvFrame.hwndFrame : g.hwndMain; }

// Holds a bookshelf number only while the old main window is being closed, and -1 otherwise, so
// code run by that close can tell a change from a normal exit.
int s_nChangeTarget = -1;

} // namespace

int GetBookshelfChangeTarget() { return s_nChangeTarget; }

// Closes the open bookshelf and opens number n, answering 1 on success and 0 on failure. The
// management folder is made before anything closes, so a failure there leaves the open bookshelf
// untouched. Later failures come when the old windows are already gone.
int ChangeBookshelf(int n)
{
    WriteDebugTraceF(L"ChangeBookshelf", L"in.  OldBks:%d  NewBks:%d  NewBksCnt:%d", g.bks.nActive, n, g.bks.nNum);
    wchar_t mng[MAX_PATH];
    GetBksDataMngDir(n, mng);
    if (!bksfs::IsDir(mng) && !CreateDir(mng)) return 0;
    // The first start makes bookshelf 0 here: it counts, or the next new bookshelf (an
    // import) would be given its folder.
    if (n >= g.bks.nNum) g.bks.nNum = n + 1;

    PhaseClockSince("bookshelf change: management folder made");
    g.bChangingBks = 1;
    DestroyAllImageWindows();
    CloseAllAlbumWindows();
    s_nChangeTarget = n;
    // Sent, not posted: the close has to finish while the target is still set, as the next line
    // resets it.
    if (HWND main = MainWindow()) SendMessageW(main, WM_CLOSE, 0, 0);
    s_nChangeTarget = -1;
    // The start's own opening comes before the shared messages are registered: with none, the
    // broadcast was message 0 to every window of the desktop, which ends no tool.
    if (g.msgZedirEndApp) PostMessageW(HWND_BROADCAST, g.msgZedirEndApp, 0, 0);
    // Has to come before nActive is overwritten below, or the two numbers would always match and
    // the cache would never be reset.
    if (n != g.bks.nActive) ResetBoxCache();

    g.bks.nActive = n;
    wcscpy(g.szDataMngDir, mng);
    GetBksDataDir(n, g.bks.szDataDir);
    // The profile path is derived from the folder just stored, and the name and sync settings
    // below are read from that profile.
    GetBksProfPath(g.szDataMngDir, g.szBksProf);
    GetPrivateProfileStringW(BKSPROF_COMMON, BKSPROF_BKSNAME, L"", g.bks.szName, BKS_NAME_CHARS, g.szBksProf);
    WriteDebugTraceF(L"ChangeBookshelf", L"in.  g.szDataMngDir:%ls  g.bks.szDataDir:%ls", g.szDataMngDir, g.bks.szDataDir);
    g.bks.nSyncFolder = GetPrivateProfileIntW(BKSPROF_COMMON, BKSPROF_SYNCFOLDER, 0, g.szBksProf);
    g.bks.nSyncType = GetPrivateProfileIntW(BKSPROF_COMMON, BKSPROF_SYNCTYPE, 0, g.szBksProf);

    // For this sync setting the minimum is fetched first, because the standard is then determined
    // from the data folder.
    if (g.bks.nSyncType == BKS_SYNC_BOXWEB && g.bks.nSyncFolder == 1 &&
        BoxDownloadMinimum(g.szInstallDir, g.bks.szDataDir) < 0) {
        g.bChangingBks = 0;
        // The changing flag is already cleared, since this call shows the choice again and may
        // lead to another change before it returns.
        ReturnToBksSelection(g.hwndMain);
        return 0;
    }
    g.bks.nPlanFlag = KCheckStandard(g.bks.szDataDir);
    WriteDebugTraceF(L"ChangeBookshelf", L"nPlanFlag:%d  %ls", g.bks.nPlanFlag, g.bks.szDataDir);
    PhaseClockSince("bookshelf change: bookshelf settings and standard read");

    if (!OpenMainWindow(2)) {
        g.bChangingBks = 0;
        if (HWND main = MainWindow()) PostMessageW(main, WM_CLOSE, 0, 0);
        return 0;
    }
    g.bChangingBks = 0;
    // A bookshelf that opens without albums gets them built here, with the flag set only around
    // that step.
    if (g.nAbm == 0) {
        g.bks.bBuildingAlbums = 1;
        KjCreateZedirAlbums();
        g.bks.bBuildingAlbums = 0;
    }
    // The default depends on the plan flag, so this read has to follow the check of the standard.
    GetPrivateProfileStringW(BKSPROF_COMMON, BKSPROF_PHOTOXMLINFO, DefaultPhotoXmlInfo(g.bks.nPlanFlag),
                             g.bks.szPhotoXmlInfo, 24, g.szBksProf);
    return 1;
}

// Lets the user choose a bookshelf and answers its number, -1 when cancelled, refused or failed,
// or -2 when the user chose to end the program. Number 0 is a valid choice, so callers must not
// treat 0 as failure.
int SelectBookshelfCmdProc(HWND owner, int mode)
{
    WriteDebugTrace(L"SelectBookshelfCmdProc", L"in.");
    // Goes into the dialog as the mode and comes back as the chosen number.
    int s = mode;
    if (mode == BKSSEL_BACKUP || mode == BKSSEL_MOVE) {
        INT_PTR r = ShowSelectBksDialog(owner, &s);
        if (r < 0) {
            PostMessageW(owner, WM_COMMAND, IDM_PROJECT_LIST, 0);
            return -1;
        }
        if (r == 0) return -1;
        // The bookshelf folder as the root holds it, whatever the viewer layout.
        wchar_t mng[MAX_PATH];
        // Bookshelf 0 has no number in its folder name: 0 gives "data", 3 gives "data3".
        if (s == 0) swprintf(mng, MAX_PATH, L"%ls\\data", g.szAppDataDir);
        else swprintf(mng, MAX_PATH, L"%ls\\data%d", g.szAppDataDir, s);
        if (!bksfs::IsDir(mng)) return -1;
        wchar_t prof[MAX_PATH], dataDir[MAX_PATH] = {};
        GetBksProfPath(mng, prof);
        GetPrivateProfileStringW(BKSPROF_COMMON, BKSPROF_DATADIR, L"", dataDir, MAX_PATH, prof);
        if (dataDir[0]) {
            std::wstring netProf = bksfs::Join(dataDir, L"Netprof.dat");
            // A shared bookshelf in use on another computer is refused for backup and move.
            // Without a data folder in its profile there is nothing to check.
            if (CountOtherNetProfUsers(netProf.c_str()) > 0) {
                KZMessage(L"共有している本棚が他のコンピュータで使用中のため、\r\nこの操作を行うことはできません。");
                return -1;
            }
        }
    } else {
        s = 0;
        INT_PTR r = DialogBoxParamW(g.hInst, L"WORKLISTDIALOG", owner, WorkListDlgProc, LPARAM(&s));
        if (r < 0) {
            PostMessageW(owner, WM_COMMAND, IDM_PROJECT_LIST, 0);
            return -1;
        }
        if (r == 0) return -1;
        if (s == -1) {
            if (HWND main = MainWindow()) PostMessageW(main, WM_CLOSE, 0, 0);
            return -2;
        }
    }

    // Choosing the open bookshelf ends here in every mode: no password is asked and nothing is
    // closed or reopened.
    if (s == g.bks.nActive) {
        WriteDebugTraceF(L"SelectBookshelfCmdProc", L"%ls  %ls:%d %ls:%d", L"out.", L"nSel", s, L"== g.bks.nActive", g.bks.nActive);
        if (GetPrivateProfileIntW(L"VURUD", L"kptool", 0, g.szProfile)) {
            g.bks.nPlanFlag = KCheckStandard(g.bks.szDataDir);
            ExecKpTool();
        }
        return g.bks.nActive;
    }
    wchar_t password[513] = {};
    // The dialog appears only when a password is stored; any result other than 1 cancels the
    // choice.
    if (GetBksPassword(s, password)) {
        QUERY_PASSWORD_PARAM q = {s, password};
        if (DialogBoxParamW(g.hInst, L"QUERYPASSWORDDIALOG", owner, QueryPasswordDlgProc, LPARAM(&q)) != 1) {
            SecureZeroMemory(password, sizeof(password));
            return -1;
        }
        wchar_t mng[MAX_PATH], prof[MAX_PATH];
        GetBksDataMngDir(s, mng);
        swprintf(prof, MAX_PATH, L"%ls\\BKSPROF.DAT", mng);
        // Needs the password in the buffer, so the wipe comes after it.
        UpgradeBksPassword(prof, password);
    }
    SecureZeroMemory(password, sizeof(password));
    // Only this mode opens the chosen bookshelf; the others just report its number to the caller.
    if (mode == BKSSEL_SWITCH) {
        WriteDebugTraceF(L"SelectBookshelfCmdProc", L"%ls  %ls:%d", L"Call. ChangeBookshelf()", L"nSel", s);
        // A bookshelf that did not open is not the one to start with next time (the choice
        // made on the way back, if any, was remembered by its own call).
        if (!ChangeBookshelf(s)) return -1;
    }
    SetProfileInt(L"common", L"activebks", s, g.szProfile);
    WriteDebugTraceF(L"SelectBookshelfCmdProc", L"out  nSel:%d g.bks.nNum:%d   profile:%ls", s, g.bks.nNum, g.szProfile);
    return s;
}
