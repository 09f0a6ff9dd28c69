// 136: the output folder and the split size, and the checks before the summary.
#include <shlobj.h>
#include <imm.h>
#include <cwchar>
#include "platform/Brisova/brisova.h"
#include "platform/ClassLib/files.h"
#include "platform/Corvell/corvell.h"
#include "shared/caldrix.h"
#include "VC_MODULE/Quillout/quillout_pages.h"
#include "VC_MODULE/Quillout/quillout_tables.h"
#include "VC_MODULE/Quillout/resource.h"

std::wstring Field(const JETDAO::CDaoRecordset &rs, const wchar_t *name)
{
    JETDAO::CDaoVariant v = rs.GetFieldValue(name);
    if (v.vt == VT_BSTR) return v.bstrVal;
    if (v.vt == VT_I4) return std::to_wstring(v.lVal);
    if (v.vt == VT_R8) return std::to_wstring(long(v.dblVal));
    return L"";
}

namespace {

bool FolderIsEmpty(const std::wstring &dir)
{
    WIN32_FIND_DATAW fd;
    HANDLE h = FindFirstFileW((dir + L"\\*").c_str(), &fd);
    if (h == INVALID_HANDLE_VALUE) return true;
    bool empty = true;
    do {
        if (wcscmp(fd.cFileName, L".") && wcscmp(fd.cFileName, L"..")) empty = false;
    } while (empty && FindNextFileW(h, &fd));
    FindClose(h);
    return empty;
}

} // namespace

std::wstring CheckOutputPathForm(const std::wstring &p)
{
    wchar_t msg[700];
    if (p.size() < 3) {
        swprintf(msg, 700, L"入力したパス(%ls)が正しくありません。\n\n再入力してください。", p.c_str());
        return msg;
    }
    if (ClassLib::DriveFolderFormError(p.c_str()) || ClassLib::GetPathKind(p.c_str()) == 1) {
        swprintf(msg, 700,
                 L"入力したパス(%ls)が正しくありません。\nパス名に使用できない文字、もしくは環境依存文字(JIS X 0208以外の文字)が使用されている可能性があります。再入力してください。",
                 p.c_str());
        return msg;
    }
    return L"";
}

int CheckPhotoPathLengths(const QuilloutState &s, int limit, int *over)
{
    int longest = 0;
    if (over) *over = 0;
    try {
        JETDAO::CDaoDatabase db;
        db.Open(TempPath(L"G_PHOTO.mdb").c_str(), FALSE, TRUE, L"");
        JETDAO::CDaoRecordset rs(&db);
        rs.Open(JETDAO::dbOpenDynaset, L"select * from 撮影工種区分 order by シリアル番号 asc", JETDAO::dbReadOnly);
        for (; !rs.IsEOF(); rs.MoveNext()) {
            const std::wstring serial = Field(rs, L"シリアル番号");
            const std::wstring names[3] = {Field(rs, L"写真-大分類"), Field(rs, L"写真区分"), Field(rs, L"工種")};
            JETDAO::CDaoRecordset files(&db), temp(&db);
            files.Open(JETDAO::dbOpenDynaset, L"select * from 写真ファイル情報  where シリアル番号 = ? order by シリアル番号 asc",
                       JETDAO::dbReadOnly, {serial});
            temp.Open(JETDAO::dbOpenDynaset, L"select * from 写真情報Temp  where シリアル番号 = ? order by シリアル番号 asc",
                      JETDAO::dbReadOnly, {serial});
            std::wstring file, jfile, album;
            if (!files.IsEOF()) file = Field(files, L"写真ファイル名"), jfile = Field(files, L"写真ファイル日本語名");
            if (!temp.IsEOF()) album = Field(temp, L"albumpath");
            std::wstring zedir = album.substr(0, album.find_last_of(L'\\') + 1) + L"VURUD.XML";
            wchar_t name[260] = L"";
            const std::wstring construction = KXZedirInfGet2(zedir.c_str(), name) ? std::wstring(name) : zedir;
            int levels = names[0].empty() ? 0 : names[1].empty() ? 1 : names[2].empty() ? 2 : 3;
            int length = int(s.m_strOutputDir.size() + construction.size()) + 2 + levels;
            for (int i = 0; i < levels; ++i) length += int(names[i].size());
            length += int((s.m_bKeepNames == 1 ? jfile : s.m_bRenameSerial == 1 ? file : std::wstring()).size());
            longest = std::max(longest, length);
            if (length > limit) {
                if (over) *over = length;
                return longest;
            }
        }
    } catch (JETDAO::CDaoException *e) {
        e->ReportError(0, 0);
        e->Delete();
    }
    return longest;
}

void CDialog4::DoDataExchange(ClassLib::CDataExchange &dx)
{
    if (!st.m_bCooperate) ClassLib::DdxInt(dx, IDC_SPLIT_EDIT, m_nSplit, 1, 65536);
    ClassLib::DdxText(dx, IDC_FOLDER_EDIT, m_strFolder, 256);
}

BOOL CDialog4::OnSetActive()
{
    SetButtons(PSWIZB_BACK | PSWIZB_NEXT);
    st.m_nOutputKind = 1;
    for (int id : {IDC_FOLDER_EDIT, IDC_BROWSE, IDC_FOLDER_LABEL, IDC_SPLIT_LABEL, IDC_SPLIT_MB}) EnableItem(id, true);
    m_bSyncing = true;
    UpdateData(false);
    const bool building = IsBuildingRepair(st.m_nStandard);
    if (building || st.m_bCooperate) EnableItem(IDC_SPLIT_EDIT, false);
    if (building) {
        SetItemText(IDC_PAGE_TEXT, L"出力先フォルダを指定してください。");
        for (int id : {IDC_SPLIT_EDIT, IDC_SPLIT_LABEL, IDC_SPLIT_MB}) ShowItem(id, false);
    }
    if (st.m_bCooperate) SetItemText(IDC_SPLIT_EDIT, L"");
    else if (!building) {
        EnableItem(IDC_SPLIT_EDIT, true);
        if (GetItemText(IDC_SPLIT_EDIT).IsEmpty()) {
            m_nSplit = 600;
            SetItemInt(IDC_SPLIT_EDIT, 600);
        }
    }
    m_bSyncing = false;
    return TRUE;
}

void CDialog4::OnSplitChange()
{
    // Every change is exchanged, an emptied box too.
    if (m_bSyncing || st.m_bCooperate) return;
    ClassLib::CDataExchange dx{this, true};
    int v = m_nSplit;
    ClassLib::DdxInt(dx, IDC_SPLIT_EDIT, v, 1, 65536);
    if (!dx.failed) {
        m_nSplit = st.m_nSplitMB = v;
        return;
    }
    // A number outside the range is what the exchange took: the page's size goes to 600;
    // anything else that is no number keeps the last good size.
    bool number = false;
    const int typed = GetItemInt(IDC_SPLIT_EDIT, &number);
    if (number && (typed < 1 || typed > 65536)) m_nSplit = st.m_nSplitMB = 600;
    m_bSyncing = true;
    SetItemInt(IDC_SPLIT_EDIT, m_nSplit);
    m_bSyncing = false;
    SendItemMessage(IDC_SPLIT_EDIT, EM_SETSEL, 0, -1);
}

void CDialog4::OnFolderChange()
{
    if (m_bSyncing) return;
    ClassLib::CDataExchange dx{this, true};
    ClassLib::DdxText(dx, IDC_FOLDER_EDIT, m_strFolder, 256);
    st.m_strOutputDir = m_strFolder.str();
}

void CDialog4::OnFocusEdit()
{
    if (HIMC imc = ImmGetContext(m_hWnd)) {
        ImmSetOpenStatus(imc, FALSE);
        ImmReleaseContext(m_hWnd, imc);
    }
}

BOOL CDialog4::OnKillActive()
{
    // Leaving the page, either way, exchanges the folder and (unless cooperating) the split size;
    // a folder too long or a size out of range keeps the wizard here with the prompt.
    ClassLib::CDataExchange dx{this, true};
    int v = m_nSplit;
    if (!st.m_bCooperate) ClassLib::DdxInt(dx, IDC_SPLIT_EDIT, v, 1, 65536);
    ClassLib::CString folder = m_strFolder;
    ClassLib::DdxText(dx, IDC_FOLDER_EDIT, folder, 256);
    if (dx.failed) return FALSE;
    if (!st.m_bCooperate) m_nSplit = st.m_nSplitMB = v;
    m_strFolder = folder;
    st.m_strOutputDir = m_strFolder.str();
    return TRUE;
}

void CDialog4::OnBrowse()
{
    IMalloc *shellMalloc = nullptr;
    if (FAILED(SHGetMalloc(&shellMalloc)) || !shellMalloc) {
        MessageBoxW(m_hWnd, L"内部処理でエラーが発生しました。(SHGetMalloc)", L"", MB_OK);
        return;
    }
    BROWSEINFOW bi{};
    bi.hwndOwner = m_hWnd;
    bi.lpszTitle = L"出力先のフォルダを選択してください。";
    bi.ulFlags = BIF_RETURNONLYFSDIRS | BIF_DONTGOBELOWDOMAIN | BIF_NEWDIALOGSTYLE;
    PIDLIST_ABSOLUTE pidl = SHBrowseForFolderW(&bi);
    if (!pidl) {
        shellMalloc->Release();
        return;
    }
    wchar_t path[MAX_PATH] = L"";
    if (SHGetPathFromIDListW(pidl, path)) {
        m_strFolder = path;
        st.m_strOutputDir = path;
        SetItemText(IDC_FOLDER_EDIT, path);
    }
    shellMalloc->Free(pidl);
    shellMalloc->Release();
}

LRESULT CDialog4::OnWizardNext()
{
    const std::wstring &dir = st.m_strOutputDir;
    auto stay = [&](const std::wstring &msg, int focus) {
        MessageBoxW(m_hWnd, msg.c_str(), L"", MB_OK);
        if (focus) SetFocusItem(focus);
        return LRESULT(-1);
    };
    if (dir.empty()) return stay(L"出力先フォルダを選択してください", IDC_FOLDER_EDIT);
    if (std::wstring m = CheckOutputPathForm(dir); !m.empty()) return stay(m, IDC_FOLDER_EDIT);
    if (!IsThisDriveWritable(dir.c_str())) return stay(L"選択されたフォルダへの書き込みは出来ません。", 0);
    if (!ClassLib::FolderExists(dir.c_str())) {
        wchar_t ask[700];
        swprintf(ask, 700, L"パス(%ls)を\n\n新規に作成しますか？", dir.c_str());
        if (MessageBoxW(m_hWnd, ask, L"", MB_YESNO) != IDYES) {
            SetFocusItem(IDC_FOLDER_EDIT);
            return -1;
        }
        // A folder that could not be made is said so, not passed as empty.
        if (!CreateDirectoryW(dir.c_str(), nullptr) && !ClassLib::FolderExists(dir.c_str()))
            return stay(L"選択されたフォルダへの書き込みは出来ません。", IDC_FOLDER_EDIT);
    }
    if (!FolderIsEmpty(dir))
        return stay(L"指定されたフォルダに既存データがあります。データのないフォルダを選択してください。", IDC_BROWSE);
    int over = 0;
    CheckPhotoPathLengths(st, 260, &over);
    if (over) {
        wchar_t msg[300];
        swprintf(msg, 300, L"出力するフォルダ名を含めたファイル名が最大値260文字を超えているため出力処理を続行できません。現在[%d]文字", over);
        return stay(msg, 0);
    }
    if (m_nSplit < 1 || m_nSplit > 65535) {
        SetItemText(IDC_SPLIT_EDIT, L"600");
        return stay(L"1から65535までの整数を入力してください。", IDC_SPLIT_EDIT);
    }
    return 0;
}
