/*
 * Runs the pages of the import wizard over one shared QuillinState: each page shows the state when
 * it becomes active, stores the user's choices in it, and names the next page or returns -1 to
 * stay. The root page splits the path: a standard delivery goes through its construction data,
 * photo list and album division, a building repair delivery through a notice and a folder tree.
 * Both meet again at the bookshelf folder page and end at the summary, where Finish writes the
 * hand-off file. Flags in the state record which slow steps are done, and a changed root path
 * clears those that depend on it.
 */
#include "VC_MODULE/Quillin/quillin_pages.h"
#include <shlobj.h>
#include <cstdio>
#include <algorithm>
#include <cwchar>
#include "platform/Brisova/brisova.h"
#include "platform/ClassLib/files.h"
#include "platform/scoped_handles.h"
#include "shared/caldrix.h"
#include "VC_MODULE/Daride/kaisou_master_db.h"
#include "VC_MODULE/Quillin/quillin_core.h"
#include "VC_MODULE/Quillin/quillin_tree.h"

namespace {

const wchar_t kNotRecognised[] = L"電子納品データの要領が判定できません。";
// The NEXCO edition of 平成24年7月, whose photos carry no Japanese file names. Its name ends in
// a full-width bracket as the import listing writes it; a half-width one is taken as well.
bool IsNexco24(const std::wstring &standard)
{
    return standard == L"NEXCO 工事記録写真等撮影要領（平成２４年７月版準拠）" ||
           standard == L"NEXCO 工事記録写真等撮影要領（平成２４年７月版準拠)";
}

void Say(HWND owner, const std::wstring &text) { MessageBoxW(owner, text.c_str(), L"", MB_OK); }

std::wstring WithPath(SwprintfFormat<const wchar_t *> format, const std::wstring &path)
{
    // Sized from the path, so a path of any length fits as long as the message text around it
    // stays below 400 characters.
    std::vector<wchar_t> t(path.size() + 400);
    swprintf(t.data(), t.size(), format, path.c_str());
    return t.data();
}

// Returns an empty string when the user cancels, and also for a chosen item that has no file
// system path, since the buffer starts empty.
std::wstring BrowseFolder(HWND owner, const wchar_t *title, UINT flags, BFFCALLBACK cb)
{
    BROWSEINFOW bi{};
    bi.hwndOwner = owner;
    bi.lpszTitle = title;
    bi.ulFlags = flags;
    bi.lpfn = cb;
    PIDLIST_ABSOLUTE pidl = SHBrowseForFolderW(&bi);
    if (!pidl) return L"";
    wchar_t path[MAX_PATH] = L"";
    SHGetPathFromIDListW(pidl, path);
    // The shell hands over ownership of the item list, so it has to be freed here.
    CoTaskMemFree(pidl);
    return path;
}

// A field's text; empty when the row set has no such field (the photo database's 写真情報
// lacks some of the fields the page shows).
std::wstring Field(const JETDAO::CDaoRecordset &rs, const wchar_t *name)
{
    JETDAO::CDaoVariant v;
    try {
        v = rs.GetFieldValue(name);
    } catch (JETDAO::CDaoException *e) {
        // The exception object belongs to the handler and must be deleted once it is dealt with.
        e->Delete();
        return L"";
    }
    // Other types, a database null among them, come out as empty text. A double loses its
    // fraction: 3.7 becomes 3.
    if (v.vt == VT_BSTR) return v.bstrVal;
    if (v.vt == VT_I4) return std::to_wstring(v.lVal);
    if (v.vt == VT_I2) return std::to_wstring(v.iVal);
    if (v.vt == VT_R8) return std::to_wstring(long(v.dblVal));
    return L"";
}

long Number(const JETDAO::CDaoRecordset &rs, const wchar_t *name)
{
    // An empty or missing field counts as 0, because wcstol finds no digits in it.
    return wcstol(Field(rs, name).c_str(), nullptr, 10);
}

// Searching backwards from position 0 can match only at the very start, so this is a prefix test.
bool IsNexco(const std::wstring &standard) { return standard.rfind(L"NEXCO", 0) == 0; }

} // namespace

CWizSheet::CWizSheet(QuillinState &s)
    : CPropertySheet(L"", nullptr, true), m_a(s), m_7(s), m_b(s), m_2(s), m_3(s), m_4(s), m_9(s), m_10(s)
{
    // The pages are members of the sheet and are added by address, so they live as long as the
    // sheet does.
    for (CQuillinPage *p : std::initializer_list<CQuillinPage *>{&m_a, &m_7, &m_b, &m_2, &m_3, &m_4, &m_9, &m_10}) AddPage(p);
}

// 137 ---------------------------------------------------------------------------------------

BOOL CDialogA::OnSetActive()
{
    SetButtons(m_strFolder.empty() ? 0 : PSWIZB_NEXT);
    // Passing through this page makes the folder tree be built anew when it is next shown, even if
    // the path stays the same.
    st.m_bTreeBuilt = false;
    return TRUE;
}

void CDialogA::OnChange()
{
    m_strFolder = GetItemText(IDC_PATH_EDIT).str();
    st.m_strDeliveryRoot = m_strFolder;
    // Everything derived from the old path is dropped: the root kind, the delivery read by
    // KXXmlRead and the photo list. Without this, Next would skip the reading and later pages
    // would show the former folder's data.
    st.m_nRootKind = 0;
    st.m_bDeliveryRead = false;
    st.m_bPhotoListFilled = false;
    SetButtons(m_strFolder.empty() ? 0 : PSWIZB_NEXT);
}

void CDialogA::OnKillFocus()
{
    const std::wstring t = GetItemText(IDC_PATH_EDIT).str();
    if (t.empty()) return;
    const unsigned long e = CheckPathExists(t);
    // Only a warning; OnWizardNext makes the binding check. A folder that denies access counts as
    // existing in both places.
    if (e && e != ERROR_ACCESS_DENIED) Say(m_hWnd, WithPath(L"パス(%ls)が存在しません。", t));
}

void CDialogA::OnBrowse()
{
    const std::wstring path = BrowseFolder(m_hWnd, L"電子納品データのルートフォルダを選択してください。", 0, nullptr);
    // A cancelled dialog leaves the path and the state alone.
    if (path.empty()) return;
    SetItemText(IDC_PATH_EDIT, path.c_str()); // the change handler takes it into the state
    m_strFolder = path;
    st.m_strDeliveryRoot = path;
    SetButtons(PSWIZB_NEXT);
}

LRESULT CDialogA::OnWizardNext()
{
    m_strFolder = GetItemText(IDC_PATH_EDIT).str();
    const unsigned long e = CheckPathExists(m_strFolder);
    if (e && e != ERROR_ACCESS_DENIED) {
        if (GetFocus() != GetItem(IDC_PATH_EDIT)) Say(m_hWnd, WithPath(L"パス(%ls)が存在しません。", m_strFolder));
        return -1;
    }
    int plan = 0;
    // m_strRoot is filled only for kind 1 and may differ from the folder entered: when that is the
    // photo folder itself, the root is its parent. plan stays 0 for the other kinds.
    st.m_nRootKind = ClassifyDeliveryRoot(m_strFolder, &m_strRoot, &plan);
    st.m_nPlanFlag = plan;
    if (st.m_nRootKind == 1) {
        // Going back and pressing Next again with an unchanged path does not read the delivery a
        // second time.
        if (st.m_bDeliveryRead) return IDD_CONSTRUCTION_PAGE;
        bool ok;
        {
            // The inner block ends the wait cursor before a message box can appear.
            WaitCursor wait;
            ok = KXXmlRead(m_strRoot.c_str(), plan);
        }
        if (!ok) {
            Say(m_hWnd, kNotRecognised);
            SetFocusItem(IDC_PATH_EDIT);
            return -1;
        }
        // Set only after a successful reading, so a failed one is tried again at the next press.
        st.m_bDeliveryRead = true;
        return IDD_CONSTRUCTION_PAGE;
    }
    if (st.m_nRootKind == 2) {
        if (m_strFolder.size() >= 2 && m_strFolder[m_strFolder.size() - 2] == L':') {
            Say(m_hWnd, L"営繕工事の場合は工事名称のフォルダを指定してください");
            return -1;
        }
        return IDD_REPAIR_NOTICE_PAGE;
    }
    Say(m_hWnd, kNotRecognised);
    return -1;
}

// 142, 138 ----------------------------------------------------------------------------------

BOOL CDialog7::OnSetActive()
{
    SetButtons(PSWIZB_BACK | PSWIZB_NEXT);
    // Coming from this page rebuilds the tree, whereas returning to the tree from the bookshelf
    // page keeps it.
    st.m_bTreeBuilt = false;
    return TRUE;
}

LRESULT CDialog7::OnWizardNext()
{
    // The folder page that follows reads the whole delivery tree: the wait shows from the press on.
    WaitCursor wait;
    return IDD_TARGET_PAGE;
}

BOOL CDialogB::OnSetActive()
{
    SetButtons(PSWIZB_BACK | PSWIZB_NEXT);
    HWND tree = GetItem(IDC_TARGET_TREE);
    EnableWindow(tree, TRUE);
    ShowWindow(tree, SW_SHOW);
    SetFocus(tree);
    // The tree built earlier stays as it is, so the user's choices in it survive going on and
    // coming back.
    if (st.m_bTreeBuilt) return TRUE;
    WaitCursor wait;
    TreeView_DeleteAllItems(tree);
    bool skipped = false;
    BuildTargetTree(m_hWnd, tree, st, &skipped);
    // Set even when entries were skipped, so the FALSE below is returned once and the next
    // activation with this tree gives TRUE.
    st.m_bTreeBuilt = true;
    return skipped ? FALSE : TRUE;
}

LRESULT CDialogB::OnWizardNext()
{
    // Declared outside the block so that the wait cursor is gone before one of the messages below
    // appears, while the result is still at hand.
    CollectResult r;
    {
        WaitCursor wait;
        r = CollectAlbums(GetItem(IDC_TARGET_TREE), st);
    }
    if (r == COLLECT_TOO_MANY) {
        // The main program takes at most 100 albums of 100 folders each.
        Say(m_hWnd, L"アルバムは100個まで、1つのアルバムのフォルダは100個までです。チェックする階層を減らしてください。");
        return -1;
    }
    if (r == COLLECT_NO_PHOTO) {
        Say(m_hWnd, L"指定した階層に写真ファイルがないので、もう一度選択してください。");
        return -1;
    }
    return IDD_FOLDER_PAGE;
}

// 130 ---------------------------------------------------------------------------------------

LRESULT CDialog2::OnWizardBack()
{
    m_bColumns = false;
    ClassLib::CListCtrl list;
    list.Attach(m_hWnd, IDC_LIST);
    // Deletes the first column until the list reports that none is left. With m_bColumns false,
    // the next filling creates the columns again and measures them for the new texts.
    while (list.Send(LVM_DELETECOLUMN, 0)) {
    }
    return IDD_ROOT_PAGE;
}

BOOL CDialog2::OnSetActive()
{
    SetButtons(PSWIZB_BACK | PSWIZB_NEXT);
    FillConstructionList();
    return TRUE;
}

// Reads the listing twice: first to find the longest item and value, which give the column widths
// and the wrapping width, then to fill the rows. If the file cannot be opened at first, the old
// rows stay, because the list is cleared only after the first pass.
void CDialog2::FillConstructionList()
{
    const std::wstring path = st.m_strTempDir + L"GXTemp";
    FILE *f = _wfopen(path.c_str(), L"r, ccs=UNICODE");
    if (!f) {
        Say(m_hWnd, WithPath(L"ファイル(%ls)のオープンに失敗しました。", path));
        return;
    }
    auto readLine = [&](std::wstring &line) {
        // A line longer than 640 characters arrives in pieces, and each piece is treated as a line
        // of its own.
        wchar_t buf[641];
        if (!fgetws(buf, 641, f)) return false;
        line = buf;
        while (!line.empty() && (line.back() == L'\n' || line.back() == L'\r')) line.pop_back();
        return true;
    };
    std::wstring line, item, value, longestItem, longestValue;
    bool standardSeen = false;
    while (readLine(line)) {
        SplitListingLine(line, &item, &value);
        if (item.size() > longestItem.size()) longestItem = item;
        // Values count up to and including the 準拠する要領 line, as the flag is set only after this
        // test. Longer values further down do not widen the column but are wrapped.
        if (!standardSeen && value.size() > longestValue.size()) longestValue = value;
        std::wstring trimmed = item;
        // For an item of nothing but blanks the search finds no position, and erase then removes
        // the whole text.
        trimmed.erase(0, trimmed.find_first_not_of(L' '));
        if (trimmed == L"準拠する要領") standardSeen = true;
    }
    // With a longest value of 30 characters, a later one of 70 is shown in rows of 30, 30 and 10.
    // If no value was found, w is 0 and WrapValue does not cut at all.
    const size_t w = longestValue.size();
    fclose(f);
    ClassLib::CListCtrl list;
    list.Attach(m_hWnd, IDC_LIST);
    list.DeleteAllItems();
    if (!m_bColumns) {
        list.InsertColumn(0, L"", int(list.Send(LVM_GETSTRINGWIDTHW, 0, LPARAM(longestItem.c_str()))) + 15);
        list.InsertColumn(1, L"", int(list.Send(LVM_GETSTRINGWIDTHW, 0, LPARAM(longestValue.c_str()))) + 60);
        m_bColumns = true;
    }
    f = _wfopen(path.c_str(), L"r, ccs=UNICODE");
    if (!f) return;
    bool first = true;
    while (readLine(line)) {
        SplitListingLine(line, &item, &value);
        // The value of the listing's first line becomes the standard's name. CDialog3 picks its
        // columns by it and the summary shows it, so this page has to be filled before those.
        if (first) st.m_strStandardName = value;
        first = false;
        bool lead = true;
        for (const std::wstring &part : WrapValue(value, w)) {
            // Only the first row of a wrapped value carries the item; the rows after it leave that
            // cell empty.
            const int row = list.InsertItem(list.GetItemCount(), lead ? item.c_str() : L"");
            list.SetItemText(row, 1, part.c_str());
            lead = false;
        }
    }
    // The end of the file and a read error both end the loop, so they are told apart here, before
    // fclose makes the stream unusable.
    if (ferror(f)) Say(m_hWnd, L"工事情報の読み込みエラーが発生しました。");
    fclose(f);
}

// 136 ---------------------------------------------------------------------------------------

BOOL CDialog3::OnSetActive()
{
    const bool nexco24 = IsNexco24(st.m_strStandardName);
    // This one standard has no Japanese file names, so the choice between the two kinds of name is
    // disabled for it.
    for (int id : {int(IDC_NAME_TEXT), int(IDC_MODE_1), int(IDC_MODE_2)}) EnableItem(id, !nexco24);
    SetButtons(PSWIZB_BACK | PSWIZB_NEXT);
    // Filled once per root path. Only then is the choice set back to the file name; later visits
    // keep what the user picked.
    if (!st.m_bPhotoListFilled) {
        ClassLib::CListCtrl list;
        list.Attach(m_hWnd, IDC_LIST);
        list.DeleteAllItems();
        SetCheck(IDC_MODE_1, BST_CHECKED);
        SetCheck(IDC_MODE_2, BST_UNCHECKED);
        st.m_bByFileName = 1;
        st.m_bByJapaneseName = 0;
        FillPhotoList();
        list.Send(LVM_REDRAWITEMS, 1, 11);
        st.m_bPhotoListFilled = true;
    }
    return TRUE;
}

void CDialog3::OnNameChoice()
{
    st.m_bByFileName = GetCheck(IDC_MODE_1) == BST_CHECKED;
    st.m_bByJapaneseName = GetCheck(IDC_MODE_2) == BST_CHECKED;
    OnSetActive();
}

// Shows one row for each record of 写真情報. The standard's name decides which columns exist, and the
// same two flags steer headings and values, so the two sequences must stay in step: a column added
// to one has to be added to the other at the same place.
void CDialog3::FillPhotoList()
{
    ClassLib::CListCtrl list;
    list.Attach(m_hWnd, IDC_LIST);
    const bool jname = !IsNexco24(st.m_strStandardName);
    // One test settles the 代表写真 column and its values: any NEXCO standard hides both.
    const bool representative = !IsNexco(st.m_strStandardName);
    try {
        JETDAO::CDaoDatabase db;
        // Opened shared and read-only, since the page only displays the data.
        db.Open((st.m_strTempDir + L"G_PHOTO.mdb").c_str(), FALSE, TRUE, L"");
        JETDAO::CDaoRecordset rs(&db);
        rs.Open(JETDAO::dbOpenSnapshot, L"select * from 写真情報", JETDAO::dbReadOnly);
        auto column = [&](const wchar_t *title, int fmt = LVCFMT_LEFT) {
            // The current number of columns is the index of the next one, so each heading goes to
            // the right end.
            const int n = int(Header_GetItemCount(ListView_GetHeader(list.m_hWnd)));
            list.InsertColumn(n, title, int(list.Send(LVM_GETSTRINGWIDTHW, 0, LPARAM(title))) + 15, fmt);
        };
        if (!m_bColumns) {
            column(L"ｼﾘｱﾙ番号", LVCFMT_CENTER);
            column(L"写真ﾌｧｲﾙ名");
            if (jname) column(L"写真ﾌｧｲﾙ日本語名");
            for (const wchar_t *t : {L"写真-大分類", L"写真区分", L"工種", L"種別", L"細別", L"写真ﾀｲﾄﾙ"}) column(t);
            column(L"参考図", LVCFMT_CENTER);
            column(L"撮影箇所");
            column(L"施工管理値");
            if (representative) column(L"代表写真");
            m_bColumns = true;
        }
        int frequencyColumn = -1;
        for (; !rs.IsEOF(); rs.MoveNext()) {
            wchar_t serial[16];
            // The serial number is padded with zeros to seven digits: 12 becomes 0000012.
            swprintf(serial, 16, L"%07lu", static_cast<unsigned long>(Number(rs, L"シリアル番号")));
            const int row = list.InsertItem(list.GetItemCount(), serial);
            int c = 1;
            // Each call moves c on by one, so an empty value must still be put, or all values
            // after it would slide one column to the left.
            auto put = [&](const std::wstring &v) { list.SetItemText(row, c++, v.c_str()); };
            put(Field(rs, L"写真ファイル名"));
            if (jname) put(Field(rs, L"写真ファイル日本語名"));
            for (const wchar_t *n : {L"写真-大分類", L"写真区分", L"工種", L"種別", L"細別", L"写真タイトル"}) put(Field(rs, n));
            // Only the presence of extra information is shown, as 有 or 無, and not its text.
            put(Field(rs, L"付加情報").empty() ? L"無" : L"有");
            put(Field(rs, L"撮影箇所"));
            put(Field(rs, L"施工管理値"));
            if (representative) put(Field(rs, L"代表写真"));
            const std::wstring freq = Field(rs, L"提出頻度写真");
            if (!freq.empty()) {
                // This column comes into being with the first record that has a value. c is then
                // just past the regular columns, for example 13 when both optional columns are
                // shown. The index is kept for later rows, and a column already standing there is
                // used again.
                if (frequencyColumn < 0) {
                    frequencyColumn = c;
                    if (Header_GetItemCount(ListView_GetHeader(list.m_hWnd)) <= c) column(L"提出頻度写真");
                }
                list.SetItemText(row, frequencyColumn, freq.c_str());
            }
        }
        rs.Close();
        db.Close();
    } catch (JETDAO::CDaoException *e) {
        e->ReportError(0, 0);
        e->Delete();
    }
}

namespace {

// Level by level from 撮影工種区分, each value under its parent row.
void AddClassLevel(JETDAO::CDaoDatabase &photo, CKaisouMasterDB &tree, int parentRow, std::vector<std::wstring> &chosen)
{
    // The first name needs brackets in SQL because of its hyphen, while the record set knows the
    // field without them. Hence two lists, which must keep the same order.
    static const wchar_t *kFields[] = {L"[写真-大分類]", L"写真区分", L"工種", L"種別", L"細別"};
    static const wchar_t *kNames[] = {L"写真-大分類", L"写真区分", L"工種", L"種別", L"細別"};
    const size_t level = chosen.size();
    if (level >= 5) return;
    std::wstring sql = L"select distinct " + std::wstring(kFields[level]) + L" from 撮影工種区分";
    JETDAO::CDaoParams params;
    for (size_t i = 0; i < level; ++i) {
        sql += i ? L" and " : L" where ";
        // Values travel as parameters in the order of the question marks, so a quotation mark
        // inside a name cannot break the statement.
        sql += std::wstring(kFields[i]) + L" = ?";
        params.push_back(chosen[i]);
    }
    sql += L" order by " + std::wstring(kFields[level]);
    // All values are collected and the record set is closed before the recursion starts, so there
    // is never more than one open at a time.
    std::vector<std::wstring> values;
    {
        JETDAO::CDaoRecordset rs(&photo);
        rs.Open(JETDAO::dbOpenSnapshot, sql.c_str(), JETDAO::dbReadOnly, params);
        for (; !rs.IsEOF(); rs.MoveNext()) values.push_back(Field(rs, kNames[level]));
    }
    for (const std::wstring &v : values) {
        // An empty value ends its branch: neither a row nor anything below it is added.
        if (v.empty()) continue;
        const int row = tree.AddItem(parentRow, v);
        if (!row) continue;
        chosen.push_back(v);
        AddClassLevel(photo, tree, row, chosen);
        // Takes back the push above, so that the next value on this level starts from the same
        // parent values.
        chosen.pop_back();
    }
}

} // namespace

LRESULT CDialog3::OnWizardNext()
{
    // Works on a copy in the temporary folder, so the program's own database stays unchanged. A
    // copy from an earlier run is overwritten.
    const std::wstring copy = st.m_strTempDir + L"ZEVEZEDARAZ.MDB";
    if (!CopyFileW((st.m_strProgramDir + L"ZEVEZEDARAZ").c_str(), copy.c_str(), FALSE)) {
        Say(m_hWnd, L"動作環境に問題があるためＸＭＬ入力を中断します。");
        return IDD_DIVISION_PAGE;
    }
    // CopyFileW carries the attributes over. A read-only mark would keep rows from being added and
    // would block the overwriting next time.
    SetFileAttributesW(copy.c_str(), FILE_ATTRIBUTE_NORMAL);
    WaitCursor wait;
    CKaisouMasterDB tree(0, 1);
    tree.SetDatabasePath(copy);
    try {
        JETDAO::CDaoDatabase photo;
        photo.Open((st.m_strTempDir + L"G_PHOTO.mdb").c_str(), FALSE, TRUE, L"");
        if (tree.CreateRootItem()) {
            std::vector<std::wstring> chosen;
            // Hangs the first level under row 1, so the root item has to be created beforehand.
            AddClassLevel(photo, tree, 1, chosen);
        }
        photo.Close();
    } catch (JETDAO::CDaoException *e) {
        e->ReportError(0, 0);
        e->Delete();
    }
    // Stands outside the try block so that the database is closed after an error as well. Rows
    // added up to then remain, and the wizard goes on.
    tree.Close();
    return IDD_DIVISION_PAGE;
}

// 134 ---------------------------------------------------------------------------------------

BOOL CDialog4::OnSetActive()
{
    SetButtons(PSWIZB_BACK | PSWIZB_NEXT);
    const bool byCount = st.m_nAlbumMode == 1;
    SetCheck(IDC_MODE_1, byCount ? BST_CHECKED : BST_UNCHECKED);
    SetCheck(IDC_MODE_2, byCount ? BST_UNCHECKED : BST_CHECKED);
    // Button i stands for classification i + 1, which requires the five control ids to be
    // consecutive.
    for (int i = 0; i < 5; ++i) SetCheck(IDC_CLASS_1 + i, st.m_nClassification == i + 1 ? BST_CHECKED : BST_UNCHECKED);
    EnableItem(IDC_COUNT_TEXT, byCount);
    EnableItem(IDC_COUNT_EDIT, byCount);
    // Exactly one group can be used at a time: the count box for mode 1, the five classifications
    // otherwise.
    for (int i = 0; i < 5; ++i) EnableItem(IDC_CLASS_1 + i, !byCount);
    // The box is rewritten only when its text differs from the stored count. Refused text is thus
    // replaced by the last good count, and 007 becomes 7.
    if (!m_bShown || GetItemText(IDC_COUNT_EDIT).str() != std::to_wstring(m_nCount)) SetItemInt(IDC_COUNT_EDIT, m_nCount);
    m_bShown = true;
    return TRUE;
}

bool CDialog4::ReadCount()
{
    // Text that is no whole number is refused with the class library's prompt and the focus
    // goes back to the box; the count stays what it was.
    ClassLib::CDataExchange dx{this, true};
    ClassLib::DdxInt(dx, IDC_COUNT_EDIT, m_nCount);
    return !dx.failed;
}

void CDialog4::OnCountKillFocus()
{
    // The result is not needed here: after a refused entry m_nCount still holds the last good
    // number, and that is what is stored. The range is checked only on Next.
    ReadCount();
    st.m_nPhotoCount = m_nCount;
    OnSetActive();
}

void CDialog4::OnMode()
{
    ReadCount();
    if (GetCheck(IDC_MODE_1) == BST_CHECKED) {
        st.m_nAlbumMode = 1;
        st.m_nPhotoCount = m_nCount;
    } else {
        st.m_nAlbumMode = 2;
    }
    OnSetActive();
}

void CDialog4::OnClass()
{
    for (int i = 0; i < 5; ++i)
        if (GetCheck(IDC_CLASS_1 + i) == BST_CHECKED) st.m_nClassification = i + 1;
    OnSetActive();
}

LRESULT CDialog4::OnWizardNext()
{
    if (st.m_nAlbumMode == 1) {
        if (!ReadCount()) return -1;
        st.m_nPhotoCount = m_nCount;
        // Applies to division by count only. 1 and 800 are accepted, 0 and 801 are refused; with
        // division by classification the box is not looked at.
        if (m_nCount < 1 || m_nCount > 800) {
            Say(m_hWnd, L"1から800までの整数を入力してください。");
            SetFocusItem(IDC_COUNT_EDIT);
            return -1;
        }
    }
    return IDD_FOLDER_PAGE;
}

// 133 ---------------------------------------------------------------------------------------

namespace {

int CALLBACK BrowseCallback(HWND h, UINT msg, LPARAM lp, LPARAM)
{
    if (msg != BFFM_SELCHANGED) return 0;
    wchar_t path[MAX_PATH] = L"";
    SHGetPathFromIDListW(PCIDLIST_ABSOLUTE(lp), path);
    const int mode = 2;
    // The result steers both buttons: nonzero allows creating a folder below the selected one, and
    // only 2 allows choosing it.
    const int r = CheckFolderChangeable(path, &mode);
    // The New Folder button of the new dialog style is control 14150.
    EnableWindow(GetDlgItem(h, 14150), r != 0);
    SendMessageW(h, BFFM_ENABLEOK, 0, r == 2);
    return 0;
}

bool FolderHasEntries(const std::wstring &path, int mode)
{
    // Mode 0 asks merely whether the path exists. Any other mode asks whether the folder contains
    // something besides "." and "..", and a folder that cannot be listed counts as empty.
    if (mode == 0) return ClassLib::GetPathKind(path.c_str()) != 0;
    bool any = false;
    WIN32_FIND_DATAW fd;
    HANDLE h = FindFirstFileW(JoinPath(path, L"*.*").c_str(), &fd);
    if (h == INVALID_HANDLE_VALUE) return false;
    do any = wcscmp(fd.cFileName, L".") && wcscmp(fd.cFileName, L"..");
    while (!any && FindNextFileW(h, &fd));
    FindClose(h);
    return any;
}

} // namespace

BOOL CDialog9::OnSetActive()
{
    // Setting the path text below triggers OnChange, which would call this method again. The flag
    // makes OnChange return at once until the controls agree with the state.
    m_bSyncing = true;
    if (st.m_bCreateBookshelf) SetCheck(IDC_MODE_1, BST_CHECKED);
    if (st.m_bReferenceOnly) SetCheck(IDC_MODE_2, BST_CHECKED);
    if (st.m_bCreateBookshelf == 1) {
        SetButtons(PSWIZB_BACK | PSWIZB_NEXT);
        EnableItem(IDC_PATH_EDIT, true);
        EnableItem(IDC_BROWSE, true);
        // The default path is put in only on the first visit with a new bookshelf, so a path
        // entered by the user is not replaced when the page is shown again.
        if (!st.m_bDefaultDirMade) {
            st.m_bDefaultDirMade = true;
            st.m_strDefaultBookshelfDir = DefaultBookshelfDir(st);
            st.m_strBookshelfDir = st.m_strDefaultBookshelfDir;
            SetItemText(IDC_PATH_EDIT, st.m_strBookshelfDir.c_str());
        }
    }
    if (st.m_bReferenceOnly == 1) {
        SetButtons(PSWIZB_BACK | PSWIZB_NEXT);
        EnableItem(IDC_PATH_EDIT, false);
        EnableItem(IDC_BROWSE, false);
    }
    // Comes after both branches so that the start argument has the last word: no new bookshelf can
    // be chosen then.
    if (st.m_bNoNewBookshelf) EnableItem(IDC_MODE_1, false);
    m_bSyncing = false;
    return TRUE;
}

void CDialog9::OnMode()
{
    st.m_bCreateBookshelf = GetCheck(IDC_MODE_1) == BST_CHECKED;
    st.m_bReferenceOnly = GetCheck(IDC_MODE_2) == BST_CHECKED;
    // Runs the page update again, which enables or disables the path box and the browse button to
    // suit the choice.
    OnSetActive();
}

void CDialog9::OnChange()
{
    if (m_bSyncing) return;
    st.m_strBookshelfDir = GetItemText(IDC_PATH_EDIT).str();
    OnSetActive();
}

void CDialog9::OnBrowse()
{
    const std::wstring path = BrowseFolder(m_hWnd, L"本棚作成フォルダパスを選択してください",
                                           BIF_NEWDIALOGSTYLE | BIF_RETURNONLYFSDIRS | BIF_DONTGOBELOWDOMAIN, BrowseCallback);
    if (path.empty()) return;
    st.m_strBookshelfDir = path;
    // The state already holds the path, so the change message caused by setting the text is
    // ignored.
    m_bSyncing = true;
    SetItemText(IDC_PATH_EDIT, path.c_str());
    m_bSyncing = false;
    OnSetActive();
}

LRESULT CDialog9::OnWizardNext()
{
    const std::wstring f = st.m_strBookshelfDir;
    // The checks are only for a folder the user chose. With reference only, an empty path or the
    // default folder the summary follows directly; for an empty path it shows the default.
    if (st.m_bCreateBookshelf != 1 || f.empty() || f == st.m_strDefaultBookshelfDir) return IDD_SUMMARY_PAGE;
    if (const std::wstring m = CheckBookshelfPathForm(f); !m.empty()) {
        Say(m_hWnd, m);
        SetFocusItem(IDC_PATH_EDIT);
        return -1;
    }
    // The form was checked before, so a malformed path is refused without the question whether to
    // create it.
    if (!FolderHasEntries(f, 0)) {
        if (MessageBoxW(m_hWnd, WithPath(L"パス(%ls)を\n\n新規に作成しますか？", f).c_str(), L"", MB_YESNO) != IDYES) {
            SetFocusItem(IDC_PATH_EDIT);
            return -1;
        }
        // Creates the last level only: D:\A\B fails when D:\A is missing. Success is judged by
        // looking for the folder afterwards, not by the return value.
        CreateDirectoryW(f.c_str(), nullptr);
        const unsigned long e = CheckPathExists(f);
        if (e && e != ERROR_ACCESS_DENIED) {
            MessageBoxW(nullptr,
                        WithPath(L"パス(%ls)が存在しません。\nパス名に使用できない文字、もしくは環境依存文字(JIS X 0208以外の文字)が使用されている可能性があります。", f)
                            .c_str(),
                        L"エラー", MB_OK | MB_ICONERROR | MB_SETFOREGROUND);
            return -1;
        }
    }
    // Asked for folders that existed before and for newly made ones alike; a new one is empty and
    // passes.
    if (FolderHasEntries(f, 1)) {
        Say(m_hWnd, L"指定されたフォルダに既存データがあります。データのないフォルダを選択してください。");
        SetFocusItem(IDC_BROWSE);
        return -1;
    }
    return IDD_SUMMARY_PAGE;
}

// 141 ---------------------------------------------------------------------------------------

BOOL CDialog10::OnSetActive()
{
    SetButtons(PSWIZB_BACK | PSWIZB_FINISH);
    ClassLib::CListCtrl list;
    list.Attach(m_hWnd, IDC_SUMMARY_LIST);
    list.DeleteAllItems();
    if (!m_bColumns) {
        // The widths start at 0 and are set once all rows have been measured.
        list.InsertColumn(0, L"", 0);
        list.InsertColumn(1, L"", 0);
        m_bColumns = true;
    }
    // The item column as wide as 35 blanks and 15 more, the values as the longest of the four
    // folder and standard texts and 45 more; either wider where one of its texts would be cut.
    auto width = [&](const std::wstring &t) { return int(list.Send(LVM_GETSTRINGWIDTHW, 0, LPARAM(t.c_str()))); };
    int labels = width(std::wstring(35, L' ')) + 15;
    int values = 0;
    for (const std::wstring *t : {&st.m_strBookshelfDir, &st.m_strDefaultBookshelfDir, &st.m_strStandardName, &st.m_strDeliveryRoot})
        values = std::max(values, width(*t) + 45);
    for (const auto &[a, b] : ImportSummaryRows(st)) {
        const int row = list.InsertItem(list.GetItemCount(), a.c_str());
        list.SetItemText(row, 1, b.c_str());
        labels = std::max(labels, width(a) + 20);
        values = std::max(values, width(b) + 15);
    }
    list.Send(LVM_SETCOLUMNWIDTH, 0, labels);
    list.Send(LVM_SETCOLUMNWIDTH, 1, values);
    return TRUE;
}

BOOL CDialog10::OnWizardFinish()
{
    const std::wstring path = InputHandOffPath(st);
    // TRUE is returned only when every line was written and the file was closed without error.
    if (WriteInputHandOff(st, path)) return TRUE;
    // The main program would find no usable file: the wizard stays, the user may try again
    // or cancel.
    Say(m_hWnd, WithPath(L"ファイル(%ls)のオープンに失敗しました。", path));
    return FALSE;
}
