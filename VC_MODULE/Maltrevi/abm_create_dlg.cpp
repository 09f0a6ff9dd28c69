/*
 * Runs the dialog that collects an album's name and five item texts. The caller fills the public
 * fields before the dialog opens; OnInitDialog copies them into the boxes and a short timer then
 * loads the tree. A tree selection reaches the boxes through OnSet, while typed text is read back
 * by ReadBoxes. OnOK reads the boxes once more, checks them and closes the dialog, so the caller
 * finds the result in the same fields.
 */
#include "abm_create_dlg.h"
#include "resource.h"
#include "platform/Corvell/corvell.h"
#include "shared/caldrix/zedir.h"

namespace {

constexpr UINT_PTR kLoadTimer = 12345;
// Boxes and labels run in parallel: index i is item i + 1 in both arrays and in m_strItem.
constexpr int kItemBoxes[5] = {IDC_ABM_ITEM1, IDC_ABM_ITEM2, IDC_ABM_ITEM3, IDC_ABM_ITEM4, IDC_ABM_ITEM5};
constexpr int kItemLabels[5] = {IDC_ABM_LABEL1, IDC_ABM_LABEL2, IDC_ABM_LABEL3, IDC_ABM_LABEL4, IDC_ABM_LABEL5};

// Plan flag 76 has no row here because ApplyLabels takes its names from the library instead.
constexpr AbmItemLabels kLabels[] = {
    {4, {L"建物名称", L"工事種目", L"施工内容", L"ｻﾌﾞﾃﾞｨﾚｸﾄﾘ 4", L"ｻﾌﾞﾃﾞｨﾚｸﾄﾘ 5"}, false},
    {31, {L"工事種目", L"施工状況", L"詳細", nullptr, nullptr}, true},
};

using GetPhotoTagInfFn = bool (*)(const wchar_t *, PHOTO_TAG_INF *);

// The photo-tag names of the construction, bound by name from the construction-data library,
// which stays loaded once bound.
bool ReadPhotoTagNames(const std::wstring &zedirXml, PHOTO_TAG_INF &inf)
{
    // The static is set on the first call, so a failed load is remembered too and not tried again.
    static HMODULE lib = LoadLibraryW(L"Caldrix.dll");
    if (!lib) return false;
    auto fn = reinterpret_cast<GetPhotoTagInfFn>(reinterpret_cast<void *>(GetProcAddress(lib, "GetPhotoTagInf")));
    if (!fn) return false;
    // At most 259 characters are passed, which with the terminator makes 260.
    std::wstring path = zedirXml.substr(0, 259);
    return fn(path.c_str(), &inf);
}

} // namespace

const AbmItemLabels *FindAbmItemLabels(int planFlag)
{
    for (const AbmItemLabels &l : kLabels)
        if (l.planFlag == planFlag) return &l;
    return nullptr;
}

CCreateAbmDlg::CCreateAbmDlg(HWND parent, HINSTANCE resources) : CDialog(IDD_CREATE_ABM, parent, resources) {}

BOOL CCreateAbmDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_hIcon = ClassLib::SetDialogIcons(m_hWnd, m_hResources, IDR_MAINFRAME);
    SetWindowTextW(m_hWnd, L"アルバムの設定");
    // EM_LIMITTEXT restricts typing only; a longer text written by WriteBoxes is not cut by it.
    SendItemMessage(IDC_ABM_NAME, EM_LIMITTEXT, 127);
    for (int id : kItemBoxes) SendItemMessage(id, EM_LIMITTEXT, 256);
    WriteBoxes();
    EnableItem(IDC_ABM_SET, false);
    // Must follow WriteBoxes: setting a box's text can raise EN_CHANGE, which OnCommand answers by
    // enabling OK even when the album name is empty.
    EnableItem(IDOK, !m_strAlbumName.empty());
    ApplyLabels();
    m_tree.Setup(GetItem(IDC_ABM_TREE), m_strDataRoot, m_strZedirXml, m_nPlanFlag);
    // Loading waits for the timer so that the dialog can appear before the tree is filled.
    SetTimer(m_hWnd, kLoadTimer, 100, nullptr);
    return TRUE;
}

void CCreateAbmDlg::ApplyLabels()
{
    if (m_nPlanFlag == 76) {
        PHOTO_TAG_INF inf{};
        if (ReadPhotoTagNames(m_strZedirXml, inf))
            for (int i = 0; i < 5; ++i) SetItemText(kItemLabels[i], inf.szTagName[i]);
        return; // without the library the template's labels stay
    }
    const AbmItemLabels *l = FindAbmItemLabels(m_nPlanFlag);
    if (!l) return;
    for (int i = 0; i < 5; ++i)
        if (l->labels[i]) SetItemText(kItemLabels[i], l->labels[i]);
    if (l->threeItems) {
        // Indexes 3 and 4 are items 4 and 5. Hiding leaves their texts in place, so ReadBoxes
        // still reads them.
        for (int i = 3; i < 5; ++i) {
            ShowItem(kItemLabels[i], false);
            ShowItem(kItemBoxes[i], false);
        }
        // Item 1's box takes the size of item 2's box. Only differences of the screen coordinates
        // are used, so no conversion to client coordinates is needed.
        RECT r2;
        GetWindowRect(GetItem(IDC_ABM_ITEM2), &r2);
        SetWindowPos(GetItem(IDC_ABM_ITEM1), nullptr, 0, 0, r2.right - r2.left, r2.bottom - r2.top,
                     SWP_NOMOVE | SWP_NOZORDER);
    }
}

void CCreateAbmDlg::ReadBoxes()
{
    m_strAlbumName = GetItemText(IDC_ABM_NAME).c_str();
    for (int i = 0; i < 5; ++i) m_strItem[i] = GetItemText(kItemBoxes[i]).c_str();
}

void CCreateAbmDlg::WriteBoxes()
{
    SetItemText(IDC_ABM_NAME, m_strAlbumName.c_str());
    for (int i = 0; i < 5; ++i) SetItemText(kItemBoxes[i], m_strItem[i].c_str());
}

bool CCreateAbmDlg::OnMessage(UINT msg, WPARAM wp, LPARAM lp, INT_PTR &result)
{
    switch (msg) {
    case WM_TIMER:
        if (wp == kLoadTimer) {
            // A window timer repeats until killed; stopping it first keeps the tree from being
            // loaded a second time.
            KillTimer(m_hWnd, kLoadTimer);
            m_tree.Load(m_nShelf);
            result = 0;
            return true;
        }
        break;
    case WM_PAINT:
        if (ClassLib::PaintIconWhenMinimized(m_hWnd, m_hIcon)) {
            result = 0;
            return true;
        }
        break;
    case WM_QUERYDRAGICON:
        result = INT_PTR(m_hIcon);
        return true;
    }
    return CDialog::OnMessage(msg, wp, lp, result);
}

bool CCreateAbmDlg::OnNotify(NMHDR *hdr, LRESULT &result)
{
    if (hdr->idFrom == IDC_ABM_TREE && hdr->code == TVN_ITEMEXPANDEDW) {
        m_tree.OnItemExpanded(*reinterpret_cast<NMTREEVIEWW *>(hdr));
        result = 0;
        return true;
    }
    if (hdr->idFrom == IDC_ABM_TREE && hdr->code == TVN_SELCHANGEDW) {
        m_tree.OnSelection(reinterpret_cast<NMTREEVIEWW *>(hdr)->itemNew.hItem);
        // The root has depth 0 and supplies no item text, so the button needs a selection below
        // it.
        EnableItem(IDC_ABM_SET, m_tree.m_nSelectedDepth > 0);
        result = 0;
        return true;
    }
    return CDialog::OnNotify(hdr, result);
}

bool CCreateAbmDlg::OnCommand(UINT id, UINT code, HWND control)
{
    if (id == IDC_ABM_SET && code == BN_CLICKED) {
        OnSet();
        return true;
    }
    // The range test relies on the five item box identifiers being consecutive in the resource
    // header.
    if (code == EN_CHANGE && (id == IDC_ABM_NAME || (id >= IDC_ABM_ITEM1 && id <= IDC_ABM_ITEM5))) {
        EnableItem(IDOK, true);
        return true;
    }
    return CDialog::OnCommand(id, code, control);
}

void CCreateAbmDlg::OnSet()
{
    if (m_tree.m_nSelectedDepth <= 0) return;
    // Keeps an album name typed by the user, which WriteBoxes would otherwise overwrite with the
    // old field value.
    ReadBoxes();
    // Path index 0 is the root, hence i + 1. With an item at depth 2 selected, items 1 and 2 get
    // its path and items 3 to 5 become empty; an empty album name becomes the text at depth 2.
    for (int i = 0; i < 5; ++i) m_strItem[i] = m_tree.m_strPath[i + 1];
    if (m_strAlbumName.empty()) m_strAlbumName = m_tree.m_strPath[m_tree.m_nSelectedDepth];
    EnableItem(IDOK, true);
    WriteBoxes();
}

bool CCreateAbmDlg::Warn(const wchar_t *text, int focusId)
{
    MessageBoxW(m_hWnd, text, L"警告", MB_OK | MB_ICONWARNING);
    SetFocusItem(focusId);
    return false;
}

void CCreateAbmDlg::OnOK()
{
    // Each failed check below returns without EndDialog, so the dialog stays open with the focus
    // on the box to correct.
    ReadBoxes();
    if (!IsValidFileName(m_strAlbumName.c_str())) {
        MessageBoxW(m_hWnd,
                    L"\\/:,;*?\"<>|\nなどの文字は、アルバム名に使用できません。\nまた、「.」、「..」という文字列は使用できません。",
                    L"エラー", MB_OK | MB_ICONERROR);
        SetFocusItem(IDC_ABM_NAME);
        return;
    }
    if (m_nPlanFlag == 4) {
        // True when item i or a later one has text.
        auto filledFrom = [&](int i) {
            for (int k = i; k < 5; ++k)
                if (!m_strItem[k].empty()) return true;
            return false;
        };
        static const wchar_t *const kMissing[4] = {L"建物名称を入力してください", L"工事種目を入力してください",
                                                  L"施工内容を入力してください", L"ｻﾌﾞﾃﾞｨﾚｸﾄﾘ4を入力してください"};
        if (!filledFrom(0)) {
            Warn(L"営繕工事のアルバムを作成する場合は、写真整理情報を必ず設定してください。", IDC_ABM_ITEM1);
            return;
        }
        // Items must be filled from the first without a gap. "A", "", "B" stops at i = 1 because
        // item 3 is filled, whereas "A", "B" passes. Item 5 has nothing after it, so four messages
        // suffice.
        for (int i = 0; i < 4; ++i)
            if (m_strItem[i].empty() && filledFrom(i + 1)) {
                Warn(kMissing[i], kItemBoxes[i]);
                return;
            }
    }
    EndDialog(IDOK);
}
