// Commands 20710 and 20711, the search of pictures that do not conform to the delivery
// standard; 30014, the change of the bookshelf's delivery-standard edition; 30003, the rules
// that replace prohibited characters. The work is photo information's; these arrange the scope
// and what happens around the dialogs.
#include "main/shelfwindow/shelf_outputs.h"
#include "main/shelfwindow/shelf_bks_services.h"
#include "main/photoinfo/nonconforming_search.h"
#include "main/photoinfo/plan_choice.h"
#include "main/startup/globals.h"
#include "main/storage/abm_wnd.h"

namespace {

constexpr int IDC_THIS_ALBUM = 11550, IDC_ALL_ALBUMS = 11560, IDC_SEARCH = 11820;
enum : INT_PTR { SCOPE_CANCEL = 0, SCOPE_ALBUM = 1, SCOPE_ALL = 2 };

// The window that ran a dialog, or the bookshelf window when it went meanwhile.
void ActivateAfter(HWND hwnd)
{
    if (IsWindow(hwnd)) SetActiveWindow(hwnd);
    else if (g.hwndMain && IsWindow(g.hwndMain)) SetActiveWindow(g.hwndMain);
}

int RunRuleDialog(HWND hwnd, const wchar_t *name, DLGPROC proc)
{
    if (DialogBoxParamW(g.hInst, name, hwnd, proc, 0) == 0) return 1;
    ActivateAfter(hwnd);
    return 0;
}

} // namespace

// "SRCHCHANGEIMGDIALOG": this album (the parameter says whether there is one) or all albums.
INT_PTR CALLBACK SrchChangeImgDlgProc(HWND hdlg, UINT msg, WPARAM wp, LPARAM lp)
{
    switch (msg) {
    case WM_INITDIALOG:
        EnableWindow(GetDlgItem(hdlg, IDC_THIS_ALBUM), lp != 0);
        CheckRadioButton(hdlg, IDC_THIS_ALBUM, IDC_ALL_ALBUMS, lp ? IDC_THIS_ALBUM : IDC_ALL_ALBUMS);
        return TRUE;
    case WM_COMMAND:
        if (LOWORD(wp) == IDC_SEARCH)
            EndDialog(hdlg, IsDlgButtonChecked(hdlg, IDC_ALL_ALBUMS) == BST_CHECKED ? SCOPE_ALL : SCOPE_ALBUM);
        else if (LOWORD(wp) == IDCANCEL)
            EndDialog(hdlg, SCOPE_CANCEL);
        return TRUE;
    default: return FALSE;
    }
}

int SearchEditedImagesCmdProc(HWND hwnd, ABM_WND *abm_w, int)
{
    const INT_PTR scope = DialogBoxParamW(g.hInst, L"SRCHCHANGEIMGDIALOG", hwnd, SrchChangeImgDlgProc, LPARAM(abm_w));
    if (scope != SCOPE_ALBUM && scope != SCOPE_ALL) return 0;
    int hits = 0;
    const int r = SearchNonconformingImages(hwnd, scope == SCOPE_ALL ? nullptr : abm_w, &hits);
    if (r) {
        if (g.msgZedirEndApp) PostMessageW(HWND_BROADCAST, g.msgZedirEndApp, 0, 0);
        if (hits > 0) {
            ShowNonconformingHits();
            if (IsWindow(hwnd)) InvalidateRect(hwnd, nullptr, TRUE);
        } else {
            const int plan = g.bks.nPlanFlag;
            MessageBoxW(hwnd,
                        plan == 9 || plan == 76 ? L"編集・加工された画像は見つかりませんでした。"
                                                : L"全ての画像は要領・基準に準拠しています。",
                        L"情報", MB_ICONINFORMATION);
        }
        if (g.set.kptool) ExecKpTool();
    }
    FreeNonconformingHits();
    ActivateAfter(hwnd);
    return r;
}

int SelectDeliveryStandardCmdProc(HWND hwnd) { return RunRuleDialog(hwnd, L"SELKJYRDIALOG", SelKjYrDlgProc); }
int KinsokuRuleCmdProc(HWND hwnd) { return RunRuleDialog(hwnd, L"IDD_KINSOKU_DLGRULE", KinsokuRuleListDlgProc); }
