#include "VC_MODULE/Lintaro2/pesk_main_dlg.h"
#include "VC_MODULE/Lintaro2/sortinfo_fixed.h"
#include "platform/ClassLib/files.h"

namespace {

// The larger of the two generations' files; anything longer is neither.
constexpr uint64_t kLargestCardFile = sortfixed::kFileSize;

// The card file whole; false when it cannot be opened, is longer than any sorting file or
// cannot be read to its end.
bool ReadCardFile(const std::wstring &path, std::vector<uint8_t> &bytes)
{
    bytes.clear();
    HANDLE h = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return false;
    LARGE_INTEGER size{};
    bool ok = GetFileSizeEx(h, &size) && uint64_t(size.QuadPart) <= kLargestCardFile;
    if (ok) {
        bytes.resize(size_t(size.QuadPart));
        DWORD got = 0;
        ok = bytes.empty() || (ReadFile(h, bytes.data(), DWORD(bytes.size()), &got, nullptr) && got == bytes.size());
    }
    CloseHandle(h);
    if (!ok) bytes.clear();
    return ok;
}

} // namespace

CPeskMainDlg::CPeskMainDlg(PeskEditor editor, PeskFolders folders, HWND parent)
    : CDialogImpl(IDD_PESK_MAIN, parent), m_editor(editor), m_folders(std::move(folders))
{
}

BOOL CPeskMainDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_hIcon = ClassLib::SetDialogIcons(m_hWnd, GetModuleHandleW(nullptr), IDI_PESK);
    m_tree.Attach(m_hWnd, IDC_PESK_TREE, GetModuleHandleW(nullptr));
    m_tree.InitTree(m_editor);
    UpdateButtons();
    return TRUE;
}

void CPeskMainDlg::OnDestroy()
{
    // Every record goes with its item: the names under the root, then the root's own.
    if (HTREEITEM root = m_tree.Root()) {
        for (HTREEITEM c = m_tree.GetChildItem(root); c;) {
            HTREEITEM next = m_tree.GetNextSiblingItem(c);
            m_tree.FreeItemData(c);
            m_tree.DeleteItem(c);
            c = next;
        }
        m_tree.FreeItemData(root);
        m_tree.DeleteItem(root);
    }
    m_tree.Detach();
}

INT_PTR CPeskMainDlg::OnPaint(WPARAM, LPARAM)
{
    if (!ClassLib::PaintIconWhenMinimized(m_hWnd, m_hIcon)) SetMsgHandled(false);
    return 0;
}

INT_PTR CPeskMainDlg::OnQueryDragIcon(WPARAM, LPARAM) { return INT_PTR(m_hIcon); }

int CPeskMainDlg::Message(UINT text, UINT caption, UINT flags) { return ShowMessageById(m_hWnd, text, caption, flags); }

LRESULT CPeskMainDlg::OnTreeSelChanged(NMHDR *hdr)
{
    OnSelectionChanged(reinterpret_cast<NMTREEVIEWW *>(hdr)->itemNew.hItem);
    UpdateButtons();
    return 0;
}

LRESULT CPeskMainDlg::OnTreeExpanded(NMHDR *hdr)
{
    LRESULT result = 0;
    m_tree.OnNotify(hdr, result);
    return result;
}

HTREEITEM CPeskMainDlg::InsertRecord(HTREEITEM parent, PESK_ITEM *record)
{
    const bool acceptable = IsAcceptableName(record->szName);
    HTREEITEM item = m_tree.AppendItem(parent, record, acceptable ? PI_STUB : PI_WARNING);
    if (!acceptable) ++m_tree.m_nUnacceptable;
    if (PESK_ITEM *p = m_tree.Record(parent)) ++p->nCount;
    return item;
}

void CPeskMainDlg::RemoveChildren(HTREEITEM item)
{
    for (HTREEITEM c = m_tree.GetChildItem(item); c;) {
        HTREEITEM next = m_tree.GetNextSiblingItem(c);
        m_tree.FreeItemData(c);
        m_tree.DeleteItem(c);
        c = next;
    }
    if (PESK_ITEM *r = m_tree.Record(item)) r->nCount = 0;
}

void CPeskMainDlg::OnAdd()
{
    HTREEITEM parent = m_tree.GetSelectedItem();
    if (!parent) return;
    CPeskAddDlg dlg;
    dlg.m_hWndParent = m_hWnd;
    if (dlg.DoModal() != IDOK) return;
    auto *record = new PESK_ITEM;
    wcsncpy(record->szName, dlg.m_strName.c_str(), PESK_NAME_BUFFER - 1);
    m_tree.AppendItem(parent, record);
    m_tree.SetFolderImage(parent);
    if (PESK_ITEM *p = m_tree.Record(parent)) ++p->nCount;
    m_tree.Expand(parent);
    UpdateButtons();
}

void CPeskMainDlg::OnRename()
{
    HTREEITEM item = m_tree.GetSelectedItem();
    PESK_ITEM *record = m_tree.Record(item);
    if (!record || item == m_tree.Root() || m_tree.IsGroup(item)) return;
    CPeskAddDlg dlg;
    dlg.m_hWndParent = m_hWnd;
    dlg.m_strName = record->szName;
    if (dlg.DoModal() != IDOK) return;
    const std::wstring name = TrimName(dlg.m_strName);
    m_tree.SetItemText(item, name.c_str());
    wcsncpy(record->szName, name.c_str(), PESK_NAME_BUFFER - 1);
    record->szName[PESK_NAME_BUFFER - 1] = 0;
    if (m_tree.ImageOf(item) == PI_WARNING && m_tree.m_nUnacceptable > 0) --m_tree.m_nUnacceptable;
    m_tree.SetImage(item, m_tree.IsExpanded(item) && m_tree.GetChildItem(item) ? PI_OPEN : PI_STUB);
    UpdateButtons();
}

void CPeskMainDlg::OnDelete()
{
    HTREEITEM item = m_tree.GetSelectedItem();
    PESK_ITEM *record = m_tree.Record(item);
    if (!record || item == m_tree.Root() || m_tree.IsGroup(item)) return;
    const std::wstring question = LoadPeskString(IDS_PESK_DELETE_QUESTION) + record->szName;
    if (MessageBoxW(m_hWnd, question.c_str(), LoadPeskString(IDS_PESK_CONFIRM).c_str(), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    HTREEITEM parent = m_tree.GetParentItem(item);
    const bool wasLast = m_tree.GetNextSiblingItem(item) == nullptr;
    m_tree.FreeItemData(item);
    m_tree.DeleteItem(item);
    if (PESK_ITEM *p = m_tree.Record(parent)) --p->nCount;
    if (wasLast && RefocusAddAfterDelete(parent)) {
        SetFocusItem(IDC_PESK_ADD);
        SendMessageW(m_hWnd, DM_SETDEFID, IDC_PESK_ADD, 0);
    }
    m_tree.SetFolderImage(parent);
    UpdateButtons();
}

void CPeskMainDlg::MoveSelected(bool up)
{
    HTREEITEM item = m_tree.GetSelectedItem();
    if (!item) return;
    HTREEITEM neighbour = up ? m_tree.GetPrevSiblingItem(item) : m_tree.GetNextSiblingItem(item);
    if (!neighbour) return;
    m_tree.MoveItem(item, neighbour, up);
    UpdateButtons();
}

void CPeskMainDlg::OnMoveUp() { MoveSelected(true); }
void CPeskMainDlg::OnMoveDown() { MoveSelected(false); }

void CPeskMainDlg::OnPick()
{
    if (HTREEITEM target = m_tree.GetSelectedItem()) PickInto(target);
}

wchar_t CPeskMainDlg::ChooseCardDrive(bool opening)
{
    const int setting = ReadDriveSetting(m_folders.profileDir);
    if (setting == 0 && !FindCardDrive(opening)) {
        Message(opening ? IDS_PESK_NO_CARD_TO_OPEN : IDS_PESK_NO_CARD_TO_SAVE, IDS_PESK_ERROR, MB_OK | MB_ICONWARNING);
        return 0;
    }
    if (opening && HasNames()) {
        if (Message(IDS_PESK_REPLACE_QUESTION, IDS_PESK_QUESTION, MB_YESNO | MB_ICONQUESTION) != IDYES) return 0;
        RemoveNames();
        EnableItem(IDC_PESK_SAVE, false);
    }
    if (opening) m_tree.SetFolderImage(m_tree.Root());
    CSelDriverDlg dlg(m_hWnd);
    dlg.bMustHoldFile = opening ? 1 : 0;
    dlg.nDriveSetting = setting;
    if (dlg.DoModal() != IDOK) return 0;
    return dlg.SelectedDrive();
}

void CPeskMainDlg::OnOpenCard()
{
    const wchar_t drive = ChooseCardDrive(true);
    if (!drive) return;
    std::vector<uint8_t> bytes;
    if (!ReadCardFile(SortInfoFilePath(drive), bytes) || !TakeCardFile(bytes))
        Message(IDS_PESK_UNSUPPORTED, IDS_PESK_ERROR, MB_OK | MB_ICONERROR);
    UpdateButtons();
}

void CPeskMainDlg::OnSaveCard()
{
    const wchar_t drive = ChooseCardDrive(false);
    if (!drive) return;
    const std::wstring path = SortInfoFilePath(drive);
    if (ClassLib::GetPathKind(path.c_str()) == 1 &&
        Message(IDS_PESK_OVERWRITE, IDS_PESK_SAVE_CAPTION, MB_YESNO | MB_ICONWARNING) != IDYES)
        return;
    // Written beside the old file and put in its place only when whole, so a failed write
    // leaves the card's file as it was.
    const std::vector<uint8_t> bytes = MakeCardFile();
    if (!ClassLib::WriteWholeFile(path.c_str(), bytes.data(), bytes.size())) {
        Message(IDS_PESK_CANNOT_SAVE, IDS_PESK_ERROR, MB_OK | MB_ICONWARNING);
        return;
    }
    Message(IDS_PESK_SAVED, IDS_PESK_INFORMATION, MB_OK | MB_ICONINFORMATION);
    EndDialog(IDOK);
}
