// "WORKSELDIALOG": one row per record of the record list file, the first five fields of each.
#include "main/storage/work_select_dialog.h"

#include <commctrl.h>
#include <cwchar>
#include <string>

#include "main/startup/globals.h"
#include "main/startup/message_boxes.h"
#include "main/startup/modal.h"
#include "platform/Corvell/corvell.h"

namespace {

constexpr int kShownFields = 5;
constexpr int kValueChars = 260;  // 259 characters and the terminator

struct WORK_SEL_COLUMN {
    const wchar_t *corins, *tecris;
    int width;
};
constexpr WORK_SEL_COLUMN kColumns[kShownFields] = {
    {L"状態", L"状態", 60},
    {L"CORINS番号", L"TECRIS番号", 140},
    {L"工事名称", L"業務名称", 280},
    {L"工期開始日", L"着手年月日", 80},
    {L"工期終了日", L"完了年月日", 80},
};

WORK_SEL_PARAM *Param(HWND hdlg) { return reinterpret_cast<WORK_SEL_PARAM *>(GetWindowLongPtrW(hdlg, DWLP_USER)); }

HWND List(HWND hdlg) { return GetDlgItem(hdlg, IDC_WORKSEL_LIST); }

void SetCell(HWND list, int row, int column, const wchar_t *text)
{
    LVITEMW it = {};
    it.iSubItem = column;
    it.pszText = const_cast<wchar_t *>(text);
    SendMessageW(list, LVM_SETITEMTEXTW, row, LPARAM(&it));
}

void Finish(HWND hdlg, int choice)
{
    if (WORK_SEL_PARAM *p = Param(hdlg)) p->nKindAndChoice = choice;
    EndDialog(hdlg, IDOK);
}

void OnOk(HWND hdlg, bool byDoubleClick)
{
    WORK_SEL_PARAM *p = Param(hdlg);
    const int sel = GetWorkSelSelection(hdlg);
    if (sel >= 0) {
        Finish(hdlg, sel);
        return;
    }
    if (byDoubleClick || !p) return;
    const bool corins = p->nKindAndChoice != 0;
    ShowMessageBox(hdlg, corins ? L"読み込み対象の工事を選択して下さい。" : L"読み込み対象の業務を選択して下さい。",
                   corins ? L"CORINS工事選択" : L"TECRIS業務選択", MB_OK | MB_ICONWARNING);
}

} // namespace

int InsertListRowText(HWND list, int row, int subItem, const wchar_t *text)
{
    LVITEMW it = {};
    it.mask = LVIF_TEXT | LVIF_PARAM;
    it.iItem = row;
    it.iSubItem = 0;
    it.pszText = const_cast<wchar_t *>(subItem == 0 ? text : L"");
    it.lParam = row;
    const int at = int(SendMessageW(list, LVM_INSERTITEMW, 0, LPARAM(&it)));
    if (at >= 0 && subItem != 0) SetCell(list, at, subItem, text);
    return at;
}

void SetupWorkSelColumns(HWND hdlg, int kind)
{
    HWND list = List(hdlg);
    SendMessageW(list, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT, LVS_EX_FULLROWSELECT);
    for (int i = 0; i < kShownFields; ++i) {
        LVCOLUMNW c = {};
        c.mask = LVCF_FMT | LVCF_TEXT | LVCF_WIDTH | LVCF_SUBITEM;
        c.fmt = LVCFMT_LEFT;
        c.cx = kColumns[i].width;
        c.pszText = const_cast<wchar_t *>(kind ? kColumns[i].corins : kColumns[i].tecris);
        c.iSubItem = i;
        SendMessageW(list, LVM_INSERTCOLUMNW, i, LPARAM(&c));
    }
}

void FillWorkSelList(HWND hdlg)
{
    WORK_SEL_PARAM *p = Param(hdlg);
    if (!p || !p->pszListFile) return;
    HWND list = List(hdlg);
    for (int k = 0;; ++k) {
        wchar_t key[16], value[kValueChars] = {};
        swprintf(key, std::size(key), L"%d", k);
        GetPrivateProfileStringW(L"ReadFd", key, L"", value, kValueChars, p->pszListFile);
        if (!value[0]) break;
        std::wstring rest = value;
        for (int field = 0; field < kShownFields; ++field) {
            const size_t comma = rest.find(L',');
            const std::wstring text = rest.substr(0, comma);
            if (field == 0)
                InsertListRowText(list, k, 0, text.c_str());
            else
                SetCell(list, k, field, text.c_str());
            if (comma == std::wstring::npos) break;
            rest.erase(0, comma + 1);
        }
    }
}

void InitWorkSelList(HWND hdlg, int kind)
{
    SetupWorkSelColumns(hdlg, kind);
    FillWorkSelList(hdlg);
}

int GetWorkSelSelection(HWND hdlg)
{
    HWND list = List(hdlg);
    const int row = int(SendMessageW(list, LVM_GETNEXTITEM, WPARAM(-1), LVNI_SELECTED));
    if (row < 0) return -1;
    LVITEMW it = {};
    it.mask = LVIF_PARAM;
    it.iItem = row;
    if (!SendMessageW(list, LVM_GETITEMW, 0, LPARAM(&it))) return -1;
    const int count = int(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
    return it.lParam >= 0 && it.lParam < count ? int(it.lParam) : -1;
}

INT_PTR CALLBACK WorkSelDlgProc(HWND hdlg, UINT msg, WPARAM wp, LPARAM lp)
{
    switch (msg) {
    case WM_INITDIALOG: {
        SetWindowLongPtrW(hdlg, DWLP_USER, lp);
        auto *p = reinterpret_cast<WORK_SEL_PARAM *>(lp);
        const int kind = p ? p->nKindAndChoice : 0;
        InitWorkSelList(hdlg, kind);
        HWND list = List(hdlg);
        SetFocus(list);
        LVITEMW it = {};
        it.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
        it.state = LVIS_SELECTED | LVIS_FOCUSED;
        SendMessageW(list, LVM_SETITEMSTATE, 0, LPARAM(&it));
        CenterWindow(hdlg);
        BeginModal();
        return FALSE;  // the focus is set
    }
    case WM_NOTIFY: {
        auto *nm = reinterpret_cast<const NMHDR *>(lp);
        if (nm->idFrom == IDC_WORKSEL_LIST && nm->code == NM_DBLCLK) OnOk(hdlg, true);
        return FALSE;
    }
    case WM_COMMAND:
        switch (LOWORD(wp)) {
        case IDOK:
        case IDC_WORKSEL_OK: OnOk(hdlg, false); return TRUE;
        case IDCANCEL:
        case IDC_WORKSEL_CANCEL: Finish(hdlg, -1); return TRUE;
        }
        return FALSE;
    case WM_CLOSE: Finish(hdlg, -1); return TRUE;
    case WM_DESTROY: EndModal(GetWindow(hdlg, GW_OWNER)); return FALSE;
    }
    return FALSE;
}

int ChooseWorkRecord(HWND owner, int kind, const wchar_t *listFile)
{
    WORK_SEL_PARAM p = {kind, listFile};
    if (DialogBoxParamW(g.hInst, L"WORKSELDIALOG", owner, WorkSelDlgProc, LPARAM(&p)) != IDOK) return -1;
    return p.nKindAndChoice;
}
