/*
 * Runs four dialogs whose results go back through the global g or a caller's buffer: pick a drive,
 * pick a folder, set search conditions, name a new folder. The folder dialog uses the process's
 * current directory as its position: a click changes that directory, then the drive, folder and
 * file lists are refilled from it. A per-dialog state record, hung on the window, remembers the
 * starting directory and the previous error mode so both can be put back. Drive facts come through
 * a replaceable table of functions, so the list can be filled without the machine's real drives.
 */
#include "main/startup/select_dialogs.h"
#include "main/startup/globals.h"
#include "main/startup/message_boxes.h"
#include "main/startup/modal.h"
#include "main/startup/paths.h"
#include "platform/Corvell/corvell.h"
#include <shlobj.h>
#include <winnetwk.h>
#include <cwchar>
#include <cwctype>
#include <string>

namespace {

enum : int {
    IDC_DRIVES = 14645, IDC_SRCH_ON = 14644, IDC_SRCH_EDIT = 14649, IDC_SUBFOLDERS = 14646, IDC_FORMAT_LABEL = 14648,
    IDC_FORMAT = 14647, IDC_DESKTOP = 14657, IDC_MYDOCS = 14658, IDC_SHOWN = 10700, IDC_UP = 14656,
    IDC_FOLDERS = 10470, IDC_NEWFOLDER = 10702, IDC_FILES = 10480,
    IDC_NAME_ON = 13564, IDC_NAME = 13565, IDC_EXT_ON = 13566, IDC_EXT = 13567, IDC_SIZE_ON = 13568,
    IDC_SIZE_MIN = 13569, IDC_SIZE_MAX = 13570, IDC_MKDIR_NAME = 11500,
};
constexpr UINT kNameExists = 1600, kNoFreeSpace = 1606, kNotWritable = 1608, kNotCreated = 1609,
               kFloppyName = 3335, kRemovableName = 3336;
// Its string-table block is full (the linker merges one block from two resource files at most).
constexpr wchar_t kInDataFolderText[] = L"データフォルダ内に新規フォルダを作成することはできません。";
// The value of g.nSelDirMode for which SelDirInit shrinks the dialog; other values leave its
// layout alone.
constexpr int kOutputFolderMode = 3;

BOOL MachineConnectionName(const wchar_t *root, wchar_t *out, DWORD cch)
{
    // Windows puts the structure first and the strings it points to behind it in the same buffer,
    // hence the alignment and the extra room. The name must be copied out before the function
    // returns.
    alignas(REMOTE_NAME_INFOW) BYTE buf[1024];
    DWORD size = sizeof buf;
    if (WNetGetUniversalNameW(root, REMOTE_NAME_INFO_LEVEL, buf, &size) != NO_ERROR) return FALSE;
    const wchar_t *name = reinterpret_cast<REMOTE_NAME_INFOW *>(buf)->lpConnectionName;
    // wcsncpy adds no terminator when it truncates, so the last character is set by hand. A
    // missing connection name becomes an empty string and still counts as success.
    wcsncpy(out, name ? name : L"", cch - 1);
    out[cch - 1] = 0;
    return TRUE;
}

BOOL MachineVolumeLabel(const wchar_t *root, wchar_t *out, DWORD cch)
{
    return GetVolumeInformationW(root, out, cch, nullptr, nullptr, nullptr, nullptr, 0);
}

const DRIVE_QUERY kMachine = {MyGetLogicalDriveStrings, MyGetDriveType, MachineConnectionName, MachineVolumeLabel};
// Shared by all dialogs of the process and never null: SetDriveQuery swaps a null argument for
// kMachine.
const DRIVE_QUERY *s_drives = &kMachine;

// What one dialog keeps while it is open.
struct SelDialogState {
    // The error mode belongs to the whole process, so the old value is kept here for DeleteState
    // to restore.
    UINT prevErrorMode = 0;
    // Set once BeginModal has run. A dialog that ends during initialisation leaves it false, so
    // DeleteState makes no unmatched EndModal call.
    bool modal = false;
    // The folder on display, in short form as FillFolderLists writes it. After a pick of a drive
    // without a medium it holds that drive's root, while the current directory stays where it was.
    wchar_t shown[MAX_PATH] = L"";
    // The current directory before the dialog touched it; OK, cancel and a failed start all return
    // to it.
    wchar_t startDir[MAX_PATH] = L"";
};

// Null until NewState has run and again after DeleteState, so callers that can run outside that
// span must test it.
SelDialogState *State(HWND dlg) { return reinterpret_cast<SelDialogState *>(GetWindowLongPtrW(dlg, DWLP_USER)); }

// SEM_FAILCRITICALERRORS makes a call on an empty drive fail quietly instead of raising the
// system's "insert a disk" box. The record is owned by the window and freed by DeleteState on
// WM_DESTROY.
SelDialogState *NewState(HWND dlg)
{
    auto *st = new SelDialogState;
    st->prevErrorMode = SetErrorMode(SEM_FAILCRITICALERRORS);
    SetWindowLongPtrW(dlg, DWLP_USER, LONG_PTR(st));
    return st;
}

void DeleteState(HWND dlg)
{
    SelDialogState *st = State(dlg);
    if (!st) return;
    // Cleared before the delete, so a later message finds null and not a freed record.
    SetWindowLongPtrW(dlg, DWLP_USER, 0);
    SetErrorMode(st->prevErrorMode);
    if (st->modal) EndModal(GetWindow(dlg, GW_OWNER));
    delete st;
}

// Called only after the drive list turned out not to be empty, as the last step of initialisation.
void EnterModal(HWND dlg, SelDialogState *st)
{
    SendDlgItemMessageW(dlg, IDC_DRIVES, WM_SETFONT, WPARAM(GetStockObject(SYSTEM_FIXED_FONT)), FALSE);
    BeginModal();
    st->modal = true;
    CenterWindow(dlg);
}

bool Checked(HWND dlg, int id) { return IsDlgButtonChecked(dlg, id) == BST_CHECKED; }

// The drive letter of the selected line "[-X-] name"; 0 when none is selected.
wchar_t SelectedDriveLetter(HWND dlg)
{
    LRESULT sel = SendDlgItemMessageW(dlg, IDC_DRIVES, CB_GETCURSEL, 0, 0);
    if (sel == CB_ERR) return 0;
    LRESULT len = SendDlgItemMessageW(dlg, IDC_DRIVES, CB_GETLBTEXTLEN, WPARAM(sel), 0);
    // Index 2 is read below, so at least three characters are needed: in "[-C-] name" the
    // characters 0, 1 and 2 are '[', '-' and 'C'.
    if (len < 3 || len >= 1024) return 0;
    std::wstring text(size_t(len) + 1, L'\0');
    SendDlgItemMessageW(dlg, IDC_DRIVES, CB_GETLBTEXT, WPARAM(sel), LPARAM(text.data()));
    return text[2];
}

bool SameFolder(const wchar_t *a, const wchar_t *b) { return _wcsicmp(a, b) == 0; }

std::wstring ShortForm(const wchar_t *path)
{
    wchar_t out[MAX_PATH];
    DWORD n = GetShortPathNameW(path, out, MAX_PATH);
    // GetShortPathNameW returns 0 on failure and the needed size when the buffer is too small; in
    // both cases the path is returned as it came. Comparisons therefore still work for a path that
    // has no short form.
    return n && n < MAX_PATH ? out : path;
}

std::wstring CurrentDirShort()
{
    wchar_t cur[MAX_PATH] = L"";
    GetCurrentDirectoryW(MAX_PATH, cur);
    return ShortForm(cur);
}

// After a change of the current directory: a new folder is shown and the lists refilled.
void FollowCurrentDir(HWND dlg, SelDialogState *st)
{
    // Both sides are in short form, so one folder spelled two ways does not cause a refill. With
    // "E:\" shown for an empty drive and "C:\WORK" still current, going back to C: differs from
    // the shown path and does refill.
    if (!SameFolder(CurrentDirShort().c_str(), st->shown)) FillFolderLists(dlg, st->shown);
}

// A relative name is resolved against the current directory, which is how ".." and bare names from
// the folder list work. An empty name or a folder that cannot be entered leaves the dialog as it
// is.
void GoTo(HWND dlg, SelDialogState *st, const wchar_t *folder)
{
    if (folder && *folder && SetCurrentDirectoryW(folder)) FollowCurrentDir(dlg, st);
}

bool FileIn(const std::wstring &dir, const wchar_t *name)
{
    std::wstring path = dir;
    // A drive root such as "C:\" already ends in a backslash; other folders get one added.
    if (!path.empty() && path.back() != L'\\') path += L'\\';
    return CheckFileExistence((path + name).c_str()) == 1;
}

// A folder of the program's own data, where no folder of the user's may go.
bool IsDataFolder(const std::wstring &dir)
{
    if (FileIn(dir, L"VURUD.XML") || FileIn(dir, L"MMalbum") || FileIn(dir, L"data\\BKSPROF.DAT")) return true;
    // Trailing backslashes are dropped before comparing, but the limit of 3 keeps "C:\" whole,
    // since "C:" would mean something else. The second comparison in short form catches a long and
    // a short spelling of the same folder.
    std::wstring a = dir, b = g.szAppDataDir;
    while (a.size() > 3 && a.back() == L'\\') a.pop_back();
    while (b.size() > 3 && b.back() == L'\\') b.pop_back();
    return !b.empty() && (SameFolder(a.c_str(), b.c_str()) || SameFolder(ShortForm(a.c_str()).c_str(),
                                                                          ShortForm(b.c_str()).c_str()));
}

// A name for a folder inside the shown one: a path would make it somewhere else.
bool IsPlainFolderName(const wchar_t *name)
{
    // An empty name passes this test; MakeNewFolder has already turned it away.
    return wcscmp(name, L".") && wcscmp(name, L"..") && !wcspbrk(name, L"\\/:*?\"<>|");
}

void MakeNewFolder(HWND dlg, SelDialogState *st)
{
    wchar_t cur[MAX_PATH] = L"";
    GetCurrentDirectoryW(MAX_PATH, cur);
    if (IsDataFolder(cur)) {
        ShowErrorMessage3(dlg, kInDataFolderText, nullptr, 0);
        return;
    }
    wchar_t name[MAX_PATH] = L"";
    // The dialog writes straight into name, which outlives it because DialogBoxParamW returns only
    // after it closes. Cancel or an empty name ends the command without a message.
    if (DialogBoxParamW(g.hInst, L"MKDIRDIALOG", dlg, MkDirDlgProc, LPARAM(name)) != IDOK || !name[0]) return;
    std::wstring path = cur;
    if (path.back() != L'\\') path += L'\\';
    path += name;
    if (!IsPlainFolderName(name) || path.size() >= MAX_PATH) {
        ShowErrorMessage(dlg, kNotCreated);
        return;
    }
    // A file of that name counts as well as a folder. Testing first lets the user see the specific
    // message rather than the general one for a failed creation.
    if (GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES) {
        ShowErrorMessage(dlg, kNameExists);
        return;
    }
    if (!CreateDirectoryW(path.c_str(), nullptr)) {
        ShowErrorMessage(dlg, kNotCreated);
        return;
    }
    GoTo(dlg, st, path.c_str());
}

// Takes the search-condition switches and subfolder option away, moving OK and cancel up into
// the row of the format list.
void CollapseForOutputFolder(HWND dlg)
{
    // Without SWP_NOSIZE, the zero width and height shrink each control to nothing. The controls
    // still exist, so SelDirOk can go on reading their check marks.
    for (int id : {IDC_SRCH_EDIT, IDC_SRCH_ON, IDC_SUBFOLDERS, IDC_FORMAT_LABEL})
        SetWindowPos(GetDlgItem(dlg, id), nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    HWND format = GetDlgItem(dlg, IDC_FORMAT), cancel = GetDlgItem(dlg, IDCANCEL);
    RECT rf, rc;
    GetWindowRect(format, &rf);
    GetWindowRect(cancel, &rc);
    SetWindowPos(format, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // The distance between the format row and the button row. With tops at 300 and 330, dy is 30:
    // both buttons move up by 30 and the dialog becomes 30 lower.
    int dy = rc.top - rf.top;
    for (int id : {IDOK, IDCANCEL}) {
        HWND b = GetDlgItem(dlg, id);
        RECT r;
        GetWindowRect(b, &r);
        // GetWindowRect gives screen coordinates, but a child window is placed in its parent's
        // client coordinates.
        MapWindowPoints(nullptr, dlg, reinterpret_cast<POINT *>(&r), 2);
        SetWindowPos(b, nullptr, r.left, r.top - dy, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    RECT rd;
    GetWindowRect(dlg, &rd);
    SetWindowPos(dlg, nullptr, 0, 0, rd.right - rd.left, rd.bottom - rd.top - dy,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

INT_PTR SelDirInit(HWND dlg)
{
    SelDialogState *st = NewState(dlg);
    if (g.nSelDirMode == kOutputFolderMode) CollapseForOutputFolder(dlg);
    // Must come before the first change of directory below, or the way back is lost.
    GetCurrentDirectoryW(MAX_PATH, st->startDir);
    wchar_t start[MAX_PATH];
    wcscpy_s(start, wcscmp(g.szSelDir, L".") ? g.szSelDir : st->startDir);
    // A start folder for which IsInBksDataDir holds is replaced by the temporary folder; SelDirOk
    // would refuse it anyway.
    if (IsInBksDataDir(start)) GetTempPathW(MAX_PATH, start);
    if (start[0]) SetCurrentDirectoryW(start);
    // No drive listed: the directory is put back and the dialog ends with 0 before EnterModal, so
    // nothing modal has to be undone.
    if (FillFolderLists(dlg, st->shown) == 0) {
        SetCurrentDirectoryW(st->startDir);
        EndDialog(dlg, 0);
        return TRUE;
    }
    ShowWindow(GetDlgItem(dlg, IDC_DESKTOP), SW_SHOW);
    ShowWindow(GetDlgItem(dlg, IDC_MYDOCS), SW_SHOW);
    EnterModal(dlg, st);
    return TRUE;
}

// Each failed check returns with the dialog still open and g unchanged; the globals are written
// only once all checks have passed.
void SelDirOk(HWND dlg, SelDialogState *st)
{
    if (IsInBksDataDir(st->shown)) return;
    if (GetFreeDiskSpace(st->shown) == 0) {
        ShowErrorMessage(dlg, kNoFreeSpace);
        return;
    }
    if (!IsThisDirWritable(st->shown)) {
        ShowErrorMessage(dlg, kNotWritable);
        return;
    }
    wchar_t chosen[MAX_PATH];
    // The shown path is in short form, while callers expect the long one. If the conversion fails,
    // the short form is handed over.
    if (!GetLongPath(st->shown, chosen)) wcscpy_s(chosen, st->shown);
    wcscpy_s(g.szSelDir, chosen);
    g.bSelDirSubfolders = Checked(dlg, IDC_SUBFOLDERS);
    g.bSrchCondition = Checked(dlg, IDC_SRCH_ON);
    SetCurrentDirectoryW(st->startDir);
    EndDialog(dlg, IDOK);
}

INT_PTR SelDirCommand(HWND dlg, int id, int code)
{
    SelDialogState *st = State(dlg);
    // Controls can send notifications before WM_INITDIALOG has created the state.
    if (!st) return FALSE;
    switch (id) {
    case IDC_DRIVES:
        if (code == CBN_SELCHANGE) {
            wchar_t root[4] = {SelectedDriveLetter(dlg), L':', L'\\', 0};
            // With no line selected the letter is 0, which also makes root an empty string.
            if (!root[0]) break;
            if (SetCurrentDirectoryW(root)) {
                FollowCurrentDir(dlg, st);
            } else {
                // No medium in the drive: it is shown, with nothing in it.
                wcscpy_s(st->shown, root);
                SetDlgItemTextW(dlg, IDC_SHOWN, root);
                SendDlgItemMessageW(dlg, IDC_FOLDERS, LB_RESETCONTENT, 0, 0);
                SendDlgItemMessageW(dlg, IDC_FILES, LB_RESETCONTENT, 0, 0);
            }
        }
        break;
    case IDC_FOLDERS:
        if (code == LBN_SELCHANGE) {
            LRESULT sel = SendDlgItemMessageW(dlg, IDC_FOLDERS, LB_GETCURSEL, 0, 0);
            LRESULT len = sel == LB_ERR ? 0 : SendDlgItemMessageW(dlg, IDC_FOLDERS, LB_GETTEXTLEN, WPARAM(sel), 0);
            // LB_GETTEXT takes no buffer size, so the length is checked first; it must leave room
            // for the terminator. LB_ERR is negative and is caught here too.
            if (len <= 0 || len >= MAX_PATH) break;
            wchar_t name[MAX_PATH];
            SendDlgItemMessageW(dlg, IDC_FOLDERS, LB_GETTEXT, WPARAM(sel), LPARAM(name));
            GoTo(dlg, st, name);
        }
        break;
    case IDC_FILES:
        // The files are only shown; nothing there stays selected.
        if (code != LBN_SELCHANGE) SendDlgItemMessageW(dlg, IDC_FILES, LB_SETCURSEL, WPARAM(-1), 0);
        break;
    case IDC_UP:
        GoTo(dlg, st, L"..");
        break;
    case IDC_DESKTOP: {
        wchar_t desktop[MAX_PATH] = L"";
        if (GetSystemFolderPath(CSIDL_DESKTOPDIRECTORY, desktop)) GoTo(dlg, st, desktop);
        break;
    }
    case IDC_MYDOCS:
        GoTo(dlg, st, g.szMyDocuments);
        break;
    case IDC_NEWFOLDER:
        MakeNewFolder(dlg, st);
        break;
    case IDC_SRCH_ON:
        EnableWindow(GetDlgItem(dlg, IDC_SRCH_EDIT), Checked(dlg, IDC_SRCH_ON));
        break;
    case IDC_SRCH_EDIT:
        DialogBoxParamW(g.hInst, L"SRCHCONDITIONDIALOG", dlg, SrchConditionDlgProc, 0);
        break;
    case IDOK:
        SelDirOk(dlg, st);
        break;
    case IDCANCEL:
        SetCurrentDirectoryW(st->startDir);
        EndDialog(dlg, 0);
        break;
    default:
        return FALSE;
    }
    return TRUE;
}

int ReadSignedInt(HWND dlg, int id)
{
    BOOL ok = FALSE;
    int v = int(GetDlgItemInt(dlg, id, &ok, TRUE));
    // An empty field, text that is no number and a value out of range all read as 0.
    return ok ? v : 0;
}

void EnableSearchEdits(HWND dlg)
{
    EnableWindow(GetDlgItem(dlg, IDC_NAME), Checked(dlg, IDC_NAME_ON));
    EnableWindow(GetDlgItem(dlg, IDC_EXT), Checked(dlg, IDC_EXT_ON));
    EnableWindow(GetDlgItem(dlg, IDC_SIZE_MIN), Checked(dlg, IDC_SIZE_ON));
    EnableWindow(GetDlgItem(dlg, IDC_SIZE_MAX), Checked(dlg, IDC_SIZE_ON));
}

// The size range: a negative or reversed range is corrected on screen and the dialog stays.
bool TakeSearchConditions(HWND dlg)
{
    // Each OK corrects at most one field, and nothing is stored until the range holds. From 500 to
    // 100 becomes 500 to 500 on the first OK, and the second one accepts it.
    if (Checked(dlg, IDC_SIZE_ON)) {
        int from = ReadSignedInt(dlg, IDC_SIZE_MIN), to = ReadSignedInt(dlg, IDC_SIZE_MAX);
        if (from < 0) {
            SetDlgItemInt(dlg, IDC_SIZE_MIN, 0, TRUE);
            return false;
        }
        if (to < 0) {
            SetDlgItemInt(dlg, IDC_SIZE_MAX, 0, TRUE);
            return false;
        }
        if (to < from) {
            SetDlgItemInt(dlg, IDC_SIZE_MAX, UINT(from), TRUE);
            return false;
        }
        g.nSrchMinKB = from;
        g.nSrchMaxKB = to;
    } else {
        // -1 in both means no size condition; SrchConditionDlgProc reads it back as an unticked
        // box.
        g.nSrchMinKB = g.nSrchMaxKB = -1;
    }
    // Cleared first, so an unticked condition is stored as an empty string and does not keep its
    // earlier text.
    g.szSrchName[0] = g.szSrchExt[0] = 0;
    if (Checked(dlg, IDC_NAME_ON)) GetDlgItemTextW(dlg, IDC_NAME, g.szSrchName, MAX_PATH);
    if (Checked(dlg, IDC_EXT_ON)) GetDlgItemTextW(dlg, IDC_EXT, g.szSrchExt, MAX_PATH);
    return true;
}

} // namespace

// Only the pointer is kept, so the caller's table must stay alive until another one is set.
void SetDriveQuery(const DRIVE_QUERY *query) { s_drives = query ? query : &kMachine; }

int FillDriveCombo(HWND dlg, const wchar_t *folder)
{
    // Two characters more than the query is told of, all zero, so the loop below finds its end
    // even if the buffer is filled. The list is a run of terminated strings closed by an empty
    // one: for "A:\" and "C:\" each step advances four characters.
    wchar_t drives[128 + 2] = {};
    s_drives->logicalDrives(128, drives);
    SendDlgItemMessageW(dlg, IDC_DRIVES, CB_RESETCONTENT, 0, 0);
    int lines = 0;
    for (const wchar_t *d = drives; *d; d += wcslen(d) + 1) {
        wchar_t letter = wchar_t(towupper(d[0]));
        wchar_t root[8], line[8];
        swprintf(root, 8, L"%lc:\\", letter);
        swprintf(line, 8, L"[-%lc-]", letter);
        wchar_t name[512] = L"";
        UINT type = s_drives->driveType(root);
        // A network drive stays in the list even when its name cannot be found. Floppy and
        // removable drives get a fixed name without their medium being read; only the remaining
        // types depend on a readable label.
        if (type == DRIVE_REMOTE) {
            if (!s_drives->connectionName(root, name, 512)) name[0] = 0;
        } else if (type == CORVELL_DRIVE_FLOPPY) {
            wcscpy_s(name, LoadMyString(g.hInst, kFloppyName));
        } else if (type == DRIVE_REMOVABLE) {
            wcscpy_s(name, LoadMyString(g.hInst, kRemovableName));
        } else if (!s_drives->volumeLabel(root, name, 512)) {
            continue;  // no medium in the drive
        }
        std::wstring text = std::wstring(line) + L" " + name;
        // CB_INSERTSTRING places the line at the given index without sorting, so lines is also the
        // right index for the selection. Skipped drives do not advance it.
        SendDlgItemMessageW(dlg, IDC_DRIVES, CB_INSERTSTRING, WPARAM(lines), LPARAM(text.c_str()));
        if (folder && folder[0] && towupper(folder[0]) == letter)
            SendDlgItemMessageW(dlg, IDC_DRIVES, CB_SETCURSEL, WPARAM(lines), 0);
        ++lines;
    }
    return lines;
}

int FillFolderLists(HWND dlg, wchar_t *shown)
{
    wchar_t cur[MAX_PATH] = L"";
    GetCurrentDirectoryW(MAX_PATH, cur);
    int drives = FillDriveCombo(dlg, cur);
    HCURSOR before = SetCursor(LoadCursorW(nullptr, IDC_WAIT));
    HWND folders = GetDlgItem(dlg, IDC_FOLDERS), files = GetDlgItem(dlg, IDC_FILES);
    SendMessageW(folders, LB_RESETCONTENT, 0, 0);
    SendMessageW(files, LB_RESETCONTENT, 0, 0);
    WIN32_FIND_DATAW fd;
    // The pattern is relative, so it lists the current directory; that directory must be set
    // before this function is called.
    HANDLE h = FindFirstFileW(L"*.*", &fd);
    if (h != INVALID_HANDLE_VALUE) {
        do {
            if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
                if (wcscmp(fd.cFileName, L".") && wcscmp(fd.cFileName, L".."))
                    SendMessageW(folders, LB_ADDSTRING, 0, LPARAM(fd.cFileName));
            } else {
                SendMessageW(files, LB_ADDSTRING, 0, LPARAM(fd.cFileName));
            }
        } while (FindNextFileW(h, &fd));
        FindClose(h);
    }
    SetCursor(before);
    // The short form is what FollowCurrentDir later compares with.
    wcscpy_s(shown, MAX_PATH, ShortForm(cur).c_str());
    wchar_t desktop[MAX_PATH] = L"";
    GetSystemFolderPath(CSIDL_DESKTOPDIRECTORY, desktop);
    // The button for the folder already shown is disabled. shown is in short form, so the other
    // side has to be converted as well.
    EnableWindow(GetDlgItem(dlg, IDC_MYDOCS), !SameFolder(shown, ShortForm(g.szMyDocuments).c_str()));
    // If the desktop path is unknown, the button stays enabled.
    EnableWindow(GetDlgItem(dlg, IDC_DESKTOP), !desktop[0] || !SameFolder(shown, ShortForm(desktop).c_str()));
    // A drive root is exactly three characters, as in "C:\", and has no folder above it.
    bool root = wcslen(shown) == 3 && shown[1] == L':' && shown[2] == L'\\';
    EnableWindow(GetDlgItem(dlg, IDC_UP), !root);
    wchar_t longForm[MAX_PATH];
    if (!GetLongPath(shown, longForm)) wcscpy_s(longForm, shown);
    SetDlgItemTextW(dlg, IDC_SHOWN, longForm);
    return drives;
}

INT_PTR CALLBACK SelDriveDlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM)
{
    switch (msg) {
    case WM_INITDIALOG: {
        // Reset at the start and set again only on OK, so a cancelled dialog leaves the switch at
        // 0.
        g.bSrchCondition = 0;
        SelDialogState *st = NewState(dlg);
        if (!wcscmp(g.szSelDir, L".")) GetCurrentDirectoryW(MAX_PATH, g.szSelDir);
        if (FillDriveCombo(dlg, g.szSelDir) == 0) {
            EndDialog(dlg, 0);
            return TRUE;
        }
        EnableWindow(GetDlgItem(dlg, IDC_SRCH_EDIT), FALSE);
        EnterModal(dlg, st);
        return TRUE;
    }
    case WM_COMMAND:
        switch (LOWORD(wp)) {
        case IDC_SRCH_ON:
            EnableWindow(GetDlgItem(dlg, IDC_SRCH_EDIT), Checked(dlg, IDC_SRCH_ON));
            return TRUE;
        case IDC_SRCH_EDIT:
            DialogBoxParamW(g.hInst, L"SRCHCONDITIONDIALOG", dlg, SrchConditionDlgProc, 0);
            return TRUE;
        case IDOK: {
            wchar_t letter = SelectedDriveLetter(dlg);
            // OK without a selected drive does nothing, and the dialog stays open.
            if (!letter) return TRUE;
            swprintf(g.szSelDir, MAX_PATH, L"%lc:\\", letter);
            g.bSrchCondition = Checked(dlg, IDC_SRCH_ON);
            EndDialog(dlg, IDOK);
            return TRUE;
        }
        case IDCANCEL:
            EndDialog(dlg, 0);
            return TRUE;
        }
        return FALSE;
    case WM_CLOSE:
        EndDialog(dlg, 0);
        return TRUE;
    case WM_DESTROY:
        DeleteState(dlg);
        return FALSE;
    }
    return FALSE;
}

INT_PTR CALLBACK SelDirDlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp)
{
    switch (msg) {
    case WM_INITDIALOG:
        return SelDirInit(dlg);
    case WM_COMMAND:
        return SelDirCommand(dlg, LOWORD(wp), HIWORD(wp));
    case WM_CLOSE:
        // Sent through the cancel command because that branch restores the starting directory;
        // ending the dialog here would skip it.
        PostMessageW(dlg, WM_COMMAND, IDCANCEL, 0);
        return TRUE;
    case WM_CTLCOLORLISTBOX:
        // Only the file list is greyed. The text background and the brush have the same grey, so
        // no lighter boxes show behind the names.
        if (HWND(lp) == GetDlgItem(dlg, IDC_FILES)) {
            SetBkColor(HDC(wp), RGB(192, 192, 192));
            return INT_PTR(GetStockObject(LTGRAY_BRUSH));
        }
        return FALSE;
    case WM_DESTROY:
        DeleteState(dlg);
        return FALSE;
    }
    return FALSE;
}

INT_PTR CALLBACK SrchConditionDlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM)
{
    switch (msg) {
    case WM_INITDIALOG:
        // The ticks are derived from the stored values: a non-empty text or a minimum other than
        // -1 means the condition was on.
        CheckDlgButton(dlg, IDC_NAME_ON, g.szSrchName[0] ? BST_CHECKED : BST_UNCHECKED);
        SendDlgItemMessageW(dlg, IDC_NAME, EM_LIMITTEXT, 255, 0);
        SetDlgItemTextW(dlg, IDC_NAME, g.szSrchName);
        CheckDlgButton(dlg, IDC_EXT_ON, g.szSrchExt[0] ? BST_CHECKED : BST_UNCHECKED);
        SendDlgItemMessageW(dlg, IDC_EXT, EM_LIMITTEXT, 255, 0);
        SetDlgItemTextW(dlg, IDC_EXT, g.szSrchExt);
        CheckDlgButton(dlg, IDC_SIZE_ON, g.nSrchMinKB != -1 ? BST_CHECKED : BST_UNCHECKED);
        // An unset range is offered as 0 to 1024 instead of showing -1, which TakeSearchConditions
        // would reject as negative.
        SetDlgItemInt(dlg, IDC_SIZE_MIN, UINT(g.nSrchMinKB == -1 ? 0 : g.nSrchMinKB), TRUE);
        SetDlgItemInt(dlg, IDC_SIZE_MAX, UINT(g.nSrchMaxKB == -1 ? 1024 : g.nSrchMaxKB), TRUE);
        EnableSearchEdits(dlg);
        CenterWindow(dlg);
        return TRUE;
    case WM_COMMAND:
        switch (LOWORD(wp)) {
        case IDC_NAME_ON:
        case IDC_EXT_ON:
        case IDC_SIZE_ON:
            EnableSearchEdits(dlg);
            return TRUE;
        case IDOK:
            // A false result means a field was just corrected on screen, so the dialog stays for
            // the user to see it.
            if (TakeSearchConditions(dlg)) EndDialog(dlg, IDOK);
            return TRUE;
        case IDCANCEL:
            EndDialog(dlg, 0);
            return TRUE;
        }
        return FALSE;
    case WM_CLOSE:
        EndDialog(dlg, 0);
        return TRUE;
    }
    return FALSE;
}

INT_PTR CALLBACK MkDirDlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp)
{
    switch (msg) {
    case WM_INITDIALOG: {
        // Here the window's user slot holds the caller's name buffer and not a SelDialogState, so
        // State and DeleteState must not be used on this dialog.
        SetWindowLongPtrW(dlg, DWLP_USER, lp);
        auto *name = reinterpret_cast<wchar_t *>(lp);
        // One less than the buffer size, leaving room for the terminator.
        SendDlgItemMessageW(dlg, IDC_MKDIR_NAME, EM_LIMITTEXT, MAX_PATH - 1, 0);
        if (name && name[0]) SetDlgItemTextW(dlg, IDC_MKDIR_NAME, name);
        CenterWindow(dlg);
        return TRUE;
    }
    case WM_COMMAND:
        switch (LOWORD(wp)) {
        case IDOK: {
            auto *name = reinterpret_cast<wchar_t *>(GetWindowLongPtrW(dlg, DWLP_USER));
            // The buffer is written only on OK; cancel and close leave it as the caller filled it.
            // The text is not checked here: MakeNewFolder does that afterwards.
            if (name) GetDlgItemTextW(dlg, IDC_MKDIR_NAME, name, MAX_PATH);
            EndDialog(dlg, IDOK);
            return TRUE;
        }
        case IDCANCEL:
            EndDialog(dlg, 0);
            return TRUE;
        }
        return FALSE;
    case WM_CLOSE:
        EndDialog(dlg, 0);
        return TRUE;
    }
    return FALSE;
}
