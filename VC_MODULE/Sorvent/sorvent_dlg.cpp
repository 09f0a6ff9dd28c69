/*
 * Leads the user from choosing a source to the end of a sorting run. OnChooseSource drops the old
 * source, takes a drive or a folder and lets ReadSource fill m_list through ProgressDialog;
 * OnChooseDestination sets the target folder and remembers it in Profile.dat. UpdateStart enables
 * the start once both paths are set. OnStart compares the total size with the free space, passes
 * the list and the options to PhotoPeskProgDialog, and ends the window after a completed or failed
 * run.
 */
#include "VC_MODULE/Sorvent/sorvent_dlg.h"
#include "VC_MODULE/Lintaro2/card_drives.h"
#include "VC_MODULE/Sorvent/sort_dialogs.h"
#include "platform/ClassLib/files.h"
#include <shellapi.h>
#include <shlobj.h>

namespace {

// FillList relies on this order: number, folder, file, then the levels from column 3 on.
constexpr const wchar_t *kColumns[] = {
    L"No.", L"フォルダ名", L"ファイル名", L"フォルダ名（第一階層）", L"フォルダ名（第二階層）", L"フォルダ名（第三階層）",
    L"フォルダ名（第四階層）", L"フォルダ名（第五階層）", L"フォルダ名（第六階層）",
};
constexpr int kColumnWidths[] = {35, 100, 100, 195, 195, 195, 195, 195, 195};
static_assert(std::size(kColumns) == std::size(kColumnWidths));

// The selection can be set once the browser reports that it is initialised. The data is the path
// pointer from BrowseFolder, whose string has to live until the browser closes.
int CALLBACK PreselectFolder(HWND browser, UINT msg, LPARAM, LPARAM data)
{
    if (msg == BFFM_INITIALIZED && data) SendMessageW(browser, BFFM_SETSELECTIONW, TRUE, data);
    return 0;
}

// A text longer than 259 characters is cut; an unknown id gives an empty string.
std::wstring LoadText(UINT id)
{
    wchar_t buf[260] = L"";
    LoadStringW(GetModuleHandleW(nullptr), id, buf, 260);
    return buf;
}

} // namespace

// The path fields.

bool CMyEdit::Attach(HWND dialog, int id)
{
    CCtrl::Attach(dialog, id);
    return m_hWnd && Subclass(m_hWnd);
}

// Returning true with result 0 keeps these messages from the edit control. WM_SETTEXT is not among
// them, so the program can still change the text.
bool CMyEdit::OnWindowMessage(UINT msg, WPARAM, LPARAM, LRESULT &result)
{
    switch (msg) {
    case WM_SETFOCUS:
    case WM_RBUTTONDOWN:
    case WM_CONTEXTMENU:
    case WM_PASTE:
    case WM_KEYDOWN:
    case WM_CHAR:
        result = 0;
        return true;
    default: return false;
    }
}

// The source-selection dialog.

BOOL SelectSDPathDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    EnableItem(IDOK, false);
    for (wchar_t c : ListCardDrives(ReadDriveSetting(m_profileDir), false))
        SendItemMessage(IDC_SD_DRIVES, LB_ADDSTRING, 0, LPARAM(CardDriveEntry(c).c_str()));
    return TRUE;
}

void SelectSDPathDialog::OnSelChange()
{
    const int sel = int(SendItemMessage(IDC_SD_DRIVES, LB_GETCURSEL));
    if (sel < 0) return;
    wchar_t text[128] = L"";
    // LB_GETTEXTLEN leaves out the terminating null, so a length of at most 127 fits the 128
    // characters.
    if (SendItemMessage(IDC_SD_DRIVES, LB_GETTEXTLEN, sel) < LRESULT(std::size(text)))
        SendItemMessage(IDC_SD_DRIVES, LB_GETTEXT, sel, LPARAM(text));
    m_strSelected = text;
    EnableItem(IDOK, true);
}

void SelectSDPathDialog::OnBrowse() { EndDialog(IDC_BROWSE); }

void SelectSDPathDialog::OnOK()
{
    // OnChooseSource reads the drive letter at index 4, so a shorter text must not get through.
    if (m_strSelected.size() > 4) EndDialog(IDOK);
}

// Free space.

std::wstring FreeSpaceRoot(const std::wstring &destination)
{
    if (destination.size() >= 2 && destination[0] == L'\\' && destination[1] == L'\\') {
        // Searches from the end and passes over a trailing separator. It stops at index 2, so the
        // two leading backslashes are not taken for one.
        for (size_t i = destination.size(); i-- > 2;)
            if ((destination[i] == L'\\' || destination[i] == L'/') && i + 1 < destination.size())
                return destination.substr(0, i + 1);
        return destination;
    }
    return destination.empty() ? std::wstring() : std::wstring(1, destination[0]) + L":\\";
}

double GetFreeSpaceMB(const std::wstring &destination)
{
    // Keeps Windows from showing an error box for a drive without a medium; the old mode returns
    // right after the query.
    const UINT old = SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
    ULARGE_INTEGER freeForCaller{}, total{}, totalFree{};
    const BOOL ok = GetDiskFreeSpaceExW(FreeSpaceRoot(destination).c_str(), &freeForCaller, &total, &totalFree);
    SetErrorMode(old);
    // A failed query counts as no space, so OnStart refuses a list whose size is above 0.
    return ok ? double(totalFree.QuadPart) / 1048576.0 : 0.0;
}

// The main dialog.

CSorventDlg::CSorventDlg(std::wstring profileDir, HWND parent)
    : CDialogImpl(IDD_SORVENT, parent), m_profileDir(std::move(profileDir))
{
}

BOOL CSorventDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_hIcon = ClassLib::SetDialogIcons(m_hWnd, GetModuleHandleW(nullptr), IDR_SORVENT);
    m_sourceField.Attach(m_hWnd, IDC_SOURCE);
    m_destinationField.Attach(m_hWnd, IDC_DEST);
    m_photos.Attach(m_hWnd, IDC_PHOTOS);
    SetCheck(IDC_COPY_UNSORTED, BST_CHECKED);
    CheckRadioButton(m_hWnd, IDC_DUP_RENAME, IDC_DUP_OVERWRITE, IDC_DUP_RENAME);
    EnableItem(IDC_START, false);
    m_photos.SetExtendedStyle(LVS_EX_FULLROWSELECT);
    for (size_t i = 0; i < std::size(kColumns); ++i) m_photos.InsertColumn(int(i), kColumns[i], kColumnWidths[i]);
    return TRUE;
}

INT_PTR CSorventDlg::OnPaint(WPARAM, LPARAM)
{
    // A window that is not minimised has nothing drawn here, and the message is marked as not
    // handled.
    if (!ClassLib::PaintIconWhenMinimized(m_hWnd, m_hIcon)) SetMsgHandled(false);
    return 0;
}

INT_PTR CSorventDlg::OnQueryDragIcon(WPARAM, LPARAM) { return INT_PTR(m_hIcon); }

int CSorventDlg::Message(UINT text, UINT caption, UINT icon)
{
    return MessageBoxW(m_hWnd, LoadText(text).c_str(), LoadText(caption).c_str(), MB_OK | icon);
}

bool CSorventDlg::BrowseFolder(const wchar_t *title, bool newFolderButton, const std::wstring &preselect,
                               std::wstring &chosen)
{
    chosen.clear();
    IMalloc *shellMalloc = nullptr;
    if (FAILED(SHGetMalloc(&shellMalloc)) || !shellMalloc) {
        MessageBoxW(m_hWnd, L"内部処理でエラーが発生しました。(SHGetMalloc)", LoadText(IDS_SORT_CAPTION).c_str(), MB_OK | MB_ICONSTOP);
        return false;
    }
    BROWSEINFOW bi = {};
    bi.hwndOwner = m_hWnd;
    bi.lpszTitle = title;
    bi.ulFlags = BIF_RETURNONLYFSDIRS | BIF_NEWDIALOGSTYLE | (newFolderButton ? 0 : BIF_NONEWFOLDERBUTTON);
    if (!preselect.empty()) {
        bi.lpfn = PreselectFolder;
        bi.lParam = LPARAM(preselect.c_str());
    }
    if (PIDLIST_ABSOLUTE pidl = SHBrowseForFolderW(&bi)) {
        wchar_t path[MAX_PATH] = L"";
        // An item without a file system path leaves `chosen` empty, just as a cancelled browser
        // does.
        if (SHGetPathFromIDListW(pidl, path)) chosen = path;
        // The item list belongs to the caller and goes back to the shell's allocator.
        shellMalloc->Free(pidl);
    }
    shellMalloc->Release();
    return true;
}

// Path and list go together; a path left behind would enable the start with a list that was not
// read to its end.
void CSorventDlg::ClearSource()
{
    m_strSource.clear();
    m_list.Free();
}

void CSorventDlg::UpdateStart() { EnableItem(IDC_START, !m_strSource.empty() && !m_strDestination.empty()); }

void CSorventDlg::FillList()
{
    m_photos.DeleteAllItems();
    for (int i = 0; i < m_list.Count(); ++i) {
        const SORT_PHOTO_RECORD &r = m_list.records[size_t(i)];
        const int row = m_photos.InsertItem(i, std::to_wstring(i + 1).c_str());
        m_photos.SetItemText(row, 1, r.szFolder);
        m_photos.SetItemText(row, 2, r.szFile);
        for (int level = 0; level < SORT_INFO_LEVELS; ++level) m_photos.SetItemText(row, 3 + level, r.info.szSlot[level]);
    }
}

void CSorventDlg::OnChooseSource()
{
    // The old source goes before the new choice is made, so cancelling the choice leaves no source
    // and the start disabled.
    ClearSource();
    m_strSourceText.clear();
    m_sourceField.SetWindowText(L"");
    m_photos.DeleteAllItems();
    EnableItem(IDC_START, false);

    SelectSDPathDialog pick(m_profileDir, m_hWnd);
    const INT_PTR choice = pick.DoModal();
    if (choice == IDOK) {
        m_strSourceText = pick.m_strSelected;
        // An entry with "E" at index 4 gives "E:".
        m_strSource = std::wstring(1, pick.m_strSelected[4]) + L":";
    } else if (choice == IDC_BROWSE) {
        std::wstring folder;
        if (!BrowseFolder(L"振り分け写真格納フォルダ", false, L"", folder)) return;
        m_strSourceText = m_strSource = folder;
    }
    if (!m_strSource.empty()) ReadSource();
}

void CSorventDlg::ReadSource()
{
    ProgressDialog reading(m_strSource, m_list, m_hWnd);
    // Returns after the worker has ended, so m_list is no longer being written.
    const INT_PTR result = reading.DoModal();
    switch (result) {
    case SORT_READ_DONE:
        m_totalBytes = reading.m_totalBytes;
        // Shown only after a complete reading; a cancelled one leaves the field empty.
        m_sourceField.SetWindowText(m_strSourceText.c_str());
        FillList();
        break;
    case SORT_READ_NO_PHOTO:
        ClearSource();
        Message(IDS_NO_PHOTO, IDS_NOTICE, MB_ICONEXCLAMATION);
        return;
    case SORT_READ_PROBLEM:
        m_list.Free();
        Message(IDS_READ_PROBLEM, IDS_ERROR, MB_ICONSTOP);
        EndDialog(IDCANCEL);
        return;
    default:  // cancelled
        ClearSource();
        break;
    }
    UpdateStart();
    // After a cancelled reading the list is empty, and the focus stays where it was.
    if (m_list.Count() > 0) {
        SetFocusItem(IDC_CHOOSE_DEST);
        SendMessageW(m_hWnd, DM_SETDEFID, IDC_CHOOSE_DEST, 0);
    }
}

void CSorventDlg::OnChooseDestination()
{
    const std::wstring profile = m_profileDir + L"\\Profile.dat";
    wchar_t last[MAX_PATH] = L"";
    GetPrivateProfileStringW(L"PESK", L"Dir", L"", last, MAX_PATH, profile.c_str());
    // A remembered folder that has since gone is not preselected.
    const std::wstring preselect = last[0] && ClassLib::FolderExists(last) ? last : L"";
    std::wstring folder;
    // Cancelling keeps the earlier destination.
    if (!BrowseFolder(L"振り分け先フォルダ", true, preselect, folder) || folder.empty()) return;
    m_strDestination = folder;
    m_destinationField.SetWindowText(folder.c_str());
    WritePrivateProfileStringW(L"PESK", L"Dir", folder.c_str(), profile.c_str());
    UpdateStart();
}

void CSorventDlg::OnStart()
{
    // Compared in megabytes: 5242880 bytes are 5.0. A total equal to the free space is let
    // through.
    if (double(m_totalBytes) / 1048576.0 > GetFreeSpaceMB(m_strDestination)) {
        Message(IDS_NO_SPACE, IDS_SORT_CAPTION2, MB_ICONEXCLAMATION);
        return;
    }
    SortRunOptions options;
    options.destination = m_strDestination;
    options.copyUnsorted = GetCheck(IDC_COPY_UNSORTED) == BST_CHECKED;
    options.writeText = GetCheck(IDC_WRITE_TEXT) == BST_CHECKED;
    options.policy = GetCheck(IDC_DUP_SKIP) == BST_CHECKED        ? SORT_SKIP
                     : GetCheck(IDC_DUP_OVERWRITE) == BST_CHECKED ? SORT_OVERWRITE
                                                                  : SORT_RENAME;
    PhotoPeskProgDialog sorting(m_list, options, m_hWnd);
    // A cancelled run returns IDCANCEL, which matches none of the branches below: the window stays
    // open with its list.
    const INT_PTR result = sorting.DoModal();
    // A path too long also comes back as SORT_RUN_DONE, so it has to be told apart first. The
    // window stays open for another destination.
    if (result == SORT_RUN_DONE && !sorting.m_bPathsFit) {
        Message(IDS_PATH_TOO_LONG, IDS_SORT_CAPTION2, MB_ICONEXCLAMATION);
    } else if (result == SORT_RUN_DONE) {
        Message(IDS_SORT_DONE, IDS_SORT_CAPTION, MB_ICONINFORMATION);
        ShellExecuteW(m_hWnd, nullptr, m_strDestination.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
        m_list.Free();
        EndDialog(IDOK);
    } else if (result == SORT_RUN_PROBLEM) {
        Message(IDS_SORT_PROBLEM, IDS_ERROR, MB_ICONSTOP);
        m_list.Free();
        EndDialog(IDCANCEL);
    }
}
