// The reference-drawing page of the photo information sheet: the photo's drawings as a list
// that the user edits, carried out on OK after the photo information file was written.
#include "main/photoinfo/photo_sheet.h"
#include "main/photoinfo/sankouzu_info_dialog.h"
#include "main/startup/file_dialogs.h"
#include "main/startup/globals.h"
#include "main/startup/launchers.h"
#include "main/startup/message_boxes.h"
#include "main/startup/media_types.h"
#include "platform/Corvell/corvell.h"
#include <commctrl.h>
#include <cwchar>
#include <iterator>
#include <memory>

namespace {

// Shows a photo's reference drawings as rows of a list view and lets the user add, edit, open and
// delete them; the edits stay in the list until OK. A row carries its kind in lParam: 0 for a
// drawing linked by name in the album folder, 1 for one kept under _DRA_, 2 for one picked in this
// session, whose first column is a full path. InitPage fills the list and takes a snapshot of it.
// On PSN_APPLY the information file is first written with the snapshot's drawings, then
// ApplySankouzuList compares list and snapshot and carries out the differences.
constexpr int kList = 32799, kAdd = 32793, kChange = 32794, kShow = 32795, kDelete = 32798;

// In these editions AddFile also accepts files of media type 0; the answer is handed on to
// AddSankouzuToPhoto on OK as well.
bool CopiesDrawings()
{
    int e = PhotoSheet().edition;
    return e == 7 || e == 8 || e == 9 || e == 12 || e == 20;
}

HWND List(HWND page) { return GetDlgItem(page, kList); }

// Appends a row and returns the index the control gave it. The kind travels in lParam, so it stays
// with its row when other rows are deleted. The list view takes its own copy of the texts, so
// callers may pass local buffers.
int AddRow(HWND list, const wchar_t *text, const wchar_t *title, const wchar_t *reserve, int kind)
{
    LVITEMW it{};
    it.mask = LVIF_TEXT | LVIF_PARAM;
    it.iItem = ListView_GetItemCount(list);
    it.pszText = const_cast<wchar_t *>(text);
    it.lParam = kind;
    int row = int(SendMessageW(list, LVM_INSERTITEMW, 0, LPARAM(&it)));
    ListView_SetItemText(list, row, 1, const_cast<wchar_t *>(title));
    ListView_SetItemText(list, row, 2, const_cast<wchar_t *>(reserve));
    return row;
}

int RowKind(HWND list, int row)
{
    LVITEMW it{};
    it.mask = LVIF_PARAM;
    it.iItem = row;
    SendMessageW(list, LVM_GETITEMW, 0, LPARAM(&it));
    return int(it.lParam);
}

// The buffer is emptied first, so a cell that yields nothing reads as an empty string.
void RowText(HWND list, int row, int col, wchar_t *out, int units)
{
    out[0] = 0;
    ListView_GetItemText(list, row, col, out, units);
}

// Setting the state makes the list send LVN_ITEMCHANGED, through which UpdateButtons switches the
// buttons for the new selection.
void SelectRow(HWND list, int row)
{
    SetFocus(list);
    ListView_SetItemState(list, row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    ListView_EnsureVisible(list, row, FALSE);
}

// A linked drawing has its own information file beside it: the name A.JPG gives A.XML in the album
// folder.
void DrawingInfoPath(const wchar_t *name, wchar_t *out)
{
    swprintf(out, MAX_PATH, L"%ls\\%ls", PhotoSheet().szAbmDir, name);
    ChangeFileExtension(out, L"XML");
}

void FillSankouzuList(HWND list)
{
    PHOTO_SHEET_STATE &s = PhotoSheet();
    const int plan = g.bks.nPlanFlag;
    auto links = std::make_unique<TAG_VALUE_LIST>();
    int n = KXPLinkSListGet(s.szInfoPath, links.get());
    // The second bound caps the walk at 256 names, whatever count the reader returns.
    for (int i = 0; i < n && i < 256; ++i) {
        const wchar_t *name = links->szValue[i];
        if (!name[0]) continue;
        wchar_t title[SANKOU_INF_VALUE_UNITS] = {}, reserve[SANKOU_INF_VALUE_UNITS] = {}, drawInfo[MAX_PATH];
        DrawingInfoPath(name, drawInfo);
        int got = plan == 31 ? KXSankouzuInfGet1(drawInfo, title, reserve) : KXSankouzuInfGet(drawInfo, title, reserve);
        // Any result but 1 drops both texts, so a half-read information file leaves no stray title
        // in the row.
        if (got != 1) title[0] = reserve[0] = 0;
        AddRow(list, name, title, reserve, 0);
        // With plan 31 one linked drawing fills the photo's place: InitPage then keeps the add
        // button off, and the shooting page does not tick its proposed date.
        if (plan == 31) s.bReserve = true;
    }
    // The second source is the drawing entries inside the photo's own file. Their names carry the
    // _DRA_/ prefix, which GetFileName strips for display and which is put back whenever the entry
    // is written or deleted.
    GLOBAL_STRING_ARRAY names = nullptr, titles = nullptr, reserves = nullptr;
    int m = KXSanKouFileInfoGet(s.szInfoPath, &names, &titles, &reserves);
    for (int i = 0; i < m; ++i) {
        if (names && names[i] && names[i][0])
            AddRow(list, GetFileName(names[i]), titles && titles[i] ? titles[i] : L"",
                   reserves && reserves[i] ? reserves[i] : L"", 1);
    }
    // The three arrays and their strings belong to the caller, so each string is freed before the
    // array that holds it. An array can be null on its own, hence the separate test.
    for (GLOBAL_STRING_ARRAY a : {names, titles, reserves}) {
        if (!a) continue;
        for (int i = 0; i < m; ++i)
            if (a[i]) GlobalFree(a[i]);
        GlobalFree(a);
    }
}

// Records the rows as they stood at opening. The XML writer takes its drawings from here and
// ApplySankouzuList its comparison, so rows edited later must not be copied in. A failed
// allocation counts as no drawings.
void SnapshotSankouzuList(HWND list)
{
    PHOTO_SHEET_STATE &s = PhotoSheet();
    int n = ListView_GetItemCount(list);
    FreePtr(&s.drawings);
    s.drawings = n ? static_cast<SANKOUZU_LIST_ENTRY *>(AllocPtr(sizeof(SANKOUZU_LIST_ENTRY) * n)) : nullptr;
    s.nDrawings = s.drawings ? n : 0;
    for (int i = 0; i < s.nDrawings; ++i) {
        SANKOUZU_LIST_ENTRY &e = s.drawings[i];
        RowText(list, i, 0, e.szName, 260);
        RowText(list, i, 1, e.szTitle, 256);
        RowText(list, i, 2, e.szReserve, 512);
        e.nKind = RowKind(list, i);
    }
}

// Builds the path by kind and checks that the file exists; on false, out may still hold the last
// path tried. A kind 2 row already holds its full path.
bool ResolveSankouzuPath(HWND list, int row, wchar_t *out)
{
    const PHOTO_SHEET_STATE &s = PhotoSheet();
    wchar_t name[MAX_PATH];
    RowText(list, row, 0, name, MAX_PATH);
    int kind = RowKind(list, row);
    if (kind == 1) swprintf(out, MAX_PATH, L"%ls\\_DRA_\\%ls", s.szAbmDir, name);
    else if (kind == 0) swprintf(out, MAX_PATH, L"%ls\\%ls", s.szAbmDir, name);
    else lstrcpynW(out, name, MAX_PATH);
    if (CheckFileExistence(out) == 1) return true;
    // A photo of a delivered folder: its drawings lie in "DRA" beside its "PIC" folder.
    wchar_t asInfo[MAX_PATH];
    lstrcpynW(asInfo, s.szPhotoPath, MAX_PATH);
    ChangeFileExtension(asInfo, L"XML");
    // An information file next to the photo under the same base name means there is no separate
    // delivered folder to search.
    if (!_wcsicmp(asInfo, s.szInfoPath)) return false;
    // Cuts the file name, its folder name and one separator by length. For D:\X\PIC\P1.JPG, 15
    // characters long, cut is 3 + 1 + 6 = 10, so base keeps the first 5, D:\X\, and the result
    // starts with D:\X\DRA\. The folder's name is not compared, only its three letters are
    // counted.
    size_t cut = wcslen(L"PIC") + 1 + wcslen(GetFileName(s.szPhotoPath));
    size_t len = wcslen(s.szPhotoPath);
    if (len <= cut) return false;
    wchar_t base[MAX_PATH];
    lstrcpynW(base, s.szPhotoPath, int(len - cut + 1));
    swprintf(out, MAX_PATH, L"%lsDRA\\%ls", base, GetFileName(name));
    return CheckFileExistence(out) == 1;
}

// Opening a drawing needs just a selection, so it also works in the viewer and on a read-only
// sheet; changing and deleting need an editable one.
void UpdateButtons(HWND page)
{
    const PHOTO_SHEET_STATE &s = PhotoSheet();
    bool sel = ListView_GetNextItem(List(page), -1, LVNI_SELECTED) >= 0;
    bool edit = !s.bReadOnly && !g.bViewer;
    EnableWindow(GetDlgItem(page, kShow), sel);
    EnableWindow(GetDlgItem(page, kDelete), sel && edit);
    EnableWindow(GetDlgItem(page, kChange), sel && edit);
}

void InitPage(HWND page)
{
    PHOTO_SHEET_STATE &s = PhotoSheet();
    HWND list = List(page);
    ListView_SetExtendedListViewStyle(list, LVS_EX_FULLROWSELECT);
    const bool memo = g.bks.nPlanFlag == 31;
    const wchar_t *cols[] = {L"ファイル名", memo ? L"メモ１" : L"参考図タイトル", memo ? L"メモ２" : L"付加情報予備"};
    for (int i = 0; i < 3; ++i) {
        LVCOLUMNW c{};
        c.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT;
        c.fmt = LVCFMT_LEFT;
        c.cx = 195;
        c.pszText = const_cast<wchar_t *>(cols[i]);
        SendMessageW(list, LVM_INSERTCOLUMNW, i, LPARAM(&c));
    }
    FillSankouzuList(list);
    EnableWindow(GetDlgItem(page, kAdd), !s.bReserve);
    // Nothing is selected yet; UpdateButtons turns these on with the first selection.
    for (int id : {kChange, kShow, kDelete}) EnableWindow(GetDlgItem(page, id), FALSE);
    // Without editing there is no OK step to compare against, so no snapshot is taken.
    if (g.bViewer || s.bReadOnly) {
        EnableWindow(GetDlgItem(page, kAdd), FALSE);
        return;
    }
    SnapshotSankouzuList(list);
}

void ChangeRow(HWND page)
{
    HWND list = List(page);
    int row = ListView_GetNextItem(list, -1, LVNI_SELECTED);
    if (row < 0) return;
    // The same sizes as in the snapshot entry, so an untouched long text is cut at the same place
    // in both and still compares equal on OK.
    wchar_t title[256], reserve[512];
    RowText(list, row, 1, title, 256);
    RowText(list, row, 2, reserve, 512);
    if (ShowSankouzuInfoDialog(page, title, reserve)) {
        ListView_SetItemText(list, row, 1, title);
        ListView_SetItemText(list, row, 2, reserve);
        ReportSheetChange(page);
    }
    SelectRow(list, row);
}

// Each check returns before the list is touched, so a refused file or a cancelled dialog leaves it
// as it was. The new row keeps the full source path until OK.
void AddFile(HWND page)
{
    const int plan = g.bks.nPlanFlag;
    wchar_t path[MAX_PATH] = {};
    if (!SelectOpenFileNoLock(page, path, nullptr, plan == 90 ? 2598 : plan == 31 ? 2599 : 2596, 2597)) return;
    int type = GetMediaFileType(path);
    if (type == MEDIA_KIND_RESERVED) {
        ShowMessageBox(page, L"選択した画像は参考図として登録することはできません。", L"エラー", MB_OK | MB_ICONWARNING);
        return;
    }
    if (type == 0 && !CopiesDrawings()) {
        ShowMessageBox(page, L"画像ファイルを指定してください。", L"エラー", MB_OK | MB_ICONWARNING);
        return;
    }
    wchar_t title[256] = {}, reserve[512] = {};
    if (!ShowSankouzuInfoDialog(page, title, reserve)) return;
    // Plan 31 allows one drawing; DeleteRow switches the button back on.
    if (plan == 31) EnableWindow(GetDlgItem(page, kAdd), FALSE);
    int row = AddRow(List(page), path, title, reserve, 2);
    SelectRow(List(page), row);
    ReportSheetChange(page);
}

void ShowFile(HWND page)
{
    HWND list = List(page);
    int row = ListView_GetNextItem(list, -1, LVNI_SELECTED);
    if (row < 0) return;
    wchar_t path[MAX_PATH], name[MAX_PATH], shown[MAX_PATH + 4];
    RowText(list, row, 0, name, MAX_PATH);
    // Two brackets and the terminator fit into the four extra units of the buffer.
    swprintf(shown, std::size(shown), L"(%ls)", name);
    if (!ResolveSankouzuPath(list, row, path)) {
        ShowErrorMessage3(page, L"参考図ファイルが存在しません。", shown, 0);
        return;
    }
    if (RunAssociatedProgram(path, 1) != 0) {
        ShowErrorMessage3(page, L"このファイルを開けません。", shown, 0);
        return;
    }
    SelectRow(list, row);
}

// Takes away the row alone. The drawing, its links and its entry go on OK, when the snapshot entry
// finds no partner, so Cancel loses nothing.
void DeleteRow(HWND page)
{
    HWND list = List(page);
    int row = ListView_GetNextItem(list, -1, LVNI_SELECTED);
    if (row < 0) return;
    ListView_DeleteItem(list, row);
    if (ListView_GetItemCount(list) > 0) SelectRow(list, 0);
    if (g.bks.nPlanFlag == 31) EnableWindow(GetDlgItem(page, kAdd), TRUE);
    ReportSheetChange(page);
    // Called directly because an emptied list gets no new selection that would switch the buttons
    // off.
    UpdateButtons(page);
}

// Writes changed texts where the kind keeps them: kind 0 in the drawing's own information file,
// kind 1 in the photo's file. The entry name there uses a forward slash, unlike the path on disk.
void UpdateSheetSankouzuInfo(const wchar_t *name, const wchar_t *title, const wchar_t *reserve, int kind)
{
    const PHOTO_SHEET_STATE &s = PhotoSheet();
    if (kind == 0) {
        wchar_t drawInfo[MAX_PATH];
        DrawingInfoPath(name, drawInfo);
        if (g.bks.nPlanFlag == 31) KXSankouzuInfSet1(drawInfo, title, reserve);
        else KXSankouzuInfSet(drawInfo, title, reserve);
    } else if (kind == 1) {
        wchar_t dra[MAX_PATH + 8];
        swprintf(dra, std::size(dra), L"_DRA_/%ls", name);
        KXSanKouFileInfoSet(s.szInfoPath, dra, title, reserve);
    }
}

// For kind 0 the link is taken out on both sides, the photo's list and the drawing's list of
// photos, and the drawing file stays. For kind 1 the copy under _DRA_ is deleted as well.
void RemoveSheetSankouzu(const SANKOUZU_LIST_ENTRY &e)
{
    const PHOTO_SHEET_STATE &s = PhotoSheet();
    if (e.nKind == 0) {
        KXSankouzuDel(s.szInfoPath, e.szName);
        wchar_t drawInfo[MAX_PATH];
        DrawingInfoPath(e.szName, drawInfo);
        KXSLinkPListDel(drawInfo, GetFileName(s.szPhotoPath));
    } else if (e.nKind == 1) {
        wchar_t dra[MAX_PATH + 8];
        swprintf(dra, std::size(dra), L"_DRA_/%ls", e.szName);
        KXSanKouFileInfoDel(s.szInfoPath, dra);
        wchar_t folder[MAX_PATH], file[MAX_PATH];
        swprintf(folder, MAX_PATH, L"%ls\\_DRA_", s.szAbmDir);
        swprintf(file, MAX_PATH, L"%ls\\%ls", folder, e.szName);
        // DeleteFileW refuses a file with the read-only attribute, so it is cleared first.
        SetFileAttributesW(file, FILE_ATTRIBUTE_NORMAL);
        DeleteFileW(file);
        // The thumbnail cache Windows may leave behind would count as a file and keep the
        // otherwise empty folder alive.
        swprintf(file, MAX_PATH, L"%ls\\THUMBS.DB", folder);
        SetFileAttributesW(file, FILE_ATTRIBUTE_NORMAL);
        DeleteFileW(file);
        double mb = 0;
        int files = 0;
        GetFileSizeUnderDir(folder, &mb, &files);
        if (files == 0) RemoveDirectoryW(folder);
    }
    if (KXXmlDel(s.szInfoPath)) {
        SetFileAttributesW(s.szInfoPath, FILE_ATTRIBUTE_NORMAL);
        DeleteFileW(s.szInfoPath);
    }
}

// Pairs each snapshot entry with a row of the same kind and name. With A and B in the snapshot and
// A (new title), C (added) in the list, A is updated, B removed and C added.
void ApplySankouzuList(HWND page)
{
    PHOTO_SHEET_STATE &s = PhotoSheet();
    HWND list = List(page);
    for (int i = 0; i < s.nDrawings; ++i) {
        const SANKOUZU_LIST_ENTRY &e = s.drawings[i];
        bool found = false;
        for (int row = 0, n = ListView_GetItemCount(list); row < n && !found; ++row) {
            int kind = RowKind(list, row);
            wchar_t name[260];
            RowText(list, row, 0, name, 260);
            if (kind == 2 || kind != e.nKind || wcscmp(name, e.szName)) continue;
            wchar_t title[256], reserve[512];
            RowText(list, row, 1, title, 256);
            RowText(list, row, 2, reserve, 512);
            if (wcscmp(title, e.szTitle) || wcscmp(reserve, e.szReserve))
                UpdateSheetSankouzuInfo(e.szName, title, reserve, e.nKind);
            // A matched row leaves the list, so two entries of the same name cannot claim one row,
            // and the rows left for the last loop are the additions. The search ends here, so the
            // outdated count n is not used again.
            ListView_DeleteItem(list, row);
            found = true;
        }
        if (!found) RemoveSheetSankouzu(e);
    }
    for (int row = 0, n = ListView_GetItemCount(list); row < n; ++row) {
        wchar_t text[MAX_PATH], title[256], reserve[512];
        RowText(list, row, 0, text, MAX_PATH);
        RowText(list, row, 1, title, 256);
        RowText(list, row, 2, reserve, 512);
        AddSankouzuToPhoto(text, title, reserve, CopiesDrawings(), s.album, s.frame);
    }
}

} // namespace

// The sheet reads the answer to PSN_APPLY from DWLP_MSGRESULT and only when TRUE is returned, so
// both steps belong together.
INT_PTR CALLBACK SankouzuPageProc(HWND page, UINT msg, WPARAM wp, LPARAM lp)
{
    const PHOTO_SHEET_STATE &s = PhotoSheet();
    switch (msg) {
    case WM_INITDIALOG: InitPage(page); return TRUE;
    case WM_COMMAND:
        if (HIWORD(wp) != BN_CLICKED) return FALSE;
        switch (LOWORD(wp)) {
        case kAdd: AddFile(page); break;
        case kChange: ChangeRow(page); break;
        case kShow: ShowFile(page); break;
        case kDelete: DeleteRow(page); break;
        }
        return FALSE;
    case WM_NOTIFY: {
        const NMHDR *n = reinterpret_cast<const NMHDR *>(lp);
        if (n->idFrom == kList && n->code == LVN_ITEMCHANGED) UpdateButtons(page);
        if (n->idFrom == kList && n->code == NM_DBLCLK && !g.bViewer && !s.bReadOnly) ChangeRow(page);
        if (n->code == PSN_APPLY) {
            if (!g.bViewer && !s.bReadOnly) {
                // A file that could not be written keeps the sheet open with what was entered.
                if (!SaveSheetPhotoInfoXml()) {
                    ShowMessageBox(page, L"工事写真情報を保存できませんでした。", L"エラー", MB_OK | MB_ICONWARNING);
                    SetWindowLongPtrW(page, DWLP_MSGRESULT, PSNRET_INVALID_NOCHANGEPAGE);
                    return TRUE;
                }
                // Must follow the save, which writes the file anew with the snapshot's drawings:
                // links added or removed earlier would be overwritten.
                ApplySankouzuList(page);
            }
            SetWindowLongPtrW(page, DWLP_MSGRESULT, PSNRET_NOERROR);
            return TRUE;
        }
        return FALSE;
    }
    }
    return FALSE;
}
