// The delivery-standard edition choice.
#include "main/photoinfo/plan_choice.h"
#include "main/kjwizard/kjwiz_bks.h"
#include "main/startup/globals.h"
#include "main/startup/modal.h"
#include "main/storage/bookshelf_folders.h"
#include "platform/Corvell/corvell.h"
#include "shared/caldrix.h"
#include "shared/caldrix/zedir.h"
#include <cwchar>
#include <iterator>
#include <memory>

namespace {

constexpr int IDC_BASIS_LIST = 14820, IDC_BASIS_WARN = 14822, IDC_BASIS_CANCEL = 14823, IDC_BASIS_OK = 14824;
constexpr int IDC_SELKJYR_LIST = 12204;


// Tables 1 to 8 in list order; table 10 is 1, 2, 4, 5, 6, 7 and 8 together.
const int kFlags1[] = {511, 16, 521, 17, 531, 18}, kFlags2[] = {561, 26, 571, 27, 581, 29}, kFlags3[] = {31},
          kFlags4[] = {80, 70, 71, 82, 83, 15}, kFlags5[] = {81, 73, 74, 62}, kFlags6[] = {802, 801, 90},
          kFlags7[] = {301, 302, 303}, kFlags8[] = {304, 305, 306};
const wchar_t *const kNames1[] = {L"［国交省 設計 H28.3］",      L"［国交省 設計 H20.5］",     L"［国交省 設計 電気 H28.3］",
                                  L"［国交省 設計 電気 H22.9］", L"［国交省 設計 機械 H28.3］", L"［国交省 設計 機械 H24.12］"};
const wchar_t *const kNames2[] = {L"［国交省 工事 H28.3］",      L"［国交省 工事 H22.9］",     L"［国交省 工事 電気 H28.3］",
                                  L"［国交省 工事 電気 H22.9］", L"［国交省 工事 機械 H28.3］", L"［国交省 工事 機械 H24.12］"};
const wchar_t *const kNames3[] = {L"［国交省 営繕 H28］"};
const wchar_t *const kNames4[] = {L"［農水省 設計 H23.3］",      L"［農水省 設計 H17.4］",     L"［農水省 設計 電気 H17.4］",
                                  L"［農水省 設計 電気 H25.3］", L"［農水省 設計 機械 H26.3］", L"［農水省 設計 機械 H19.4］"};
const wchar_t *const kNames5[] = {L"［農水省 工事 H23.3］", L"［農水省 工事 H17.4］", L"［農水省 工事 電気 H17.4］",
                                  L"［農水省 工事 機械 H19.4］"};
const wchar_t *const kNames6[] = {L"［NEXCO H29.7］", L"［NEXCO H28.7］", L"［NEXCO H24.7］"};
const wchar_t *const kNames7[] = {L"［首都高 設計 H23.3］", L"［首都高 設計 電気 H23.3］", L"［首都高 設計 機械 H23.3］"};
const wchar_t *const kNames8[] = {L"［首都高 工事 H23.3］", L"［首都高 工事 電気 H23.3］", L"［首都高 工事 機械 H23.3］"};

struct Family {
    int number;
    std::initializer_list<int> selectors;
    const int *flags;
    const wchar_t *const *names;
    int count;
};
const Family kFamilies[] = {
    {1, {16, 17, 18, 511, 521, 531}, kFlags1, kNames1, 6}, {2, {26, 27, 29, 561, 571, 581}, kFlags2, kNames2, 6},
    {3, {28, 31, 76}, kFlags3, kNames3, 1},                {4, {15, 70, 71, 80, 82, 83}, kFlags4, kNames4, 6},
    {5, {62, 73, 74, 81}, kFlags5, kNames5, 4},             {6, {90, 801, 802}, kFlags6, kNames6, 3},
    {7, {301, 302, 303}, kFlags7, kNames7, 3},              {8, {304, 305, 306}, kFlags8, kNames8, 3},
};

// Table 10: the rows of tables 1, 2, 4, 5, 6, 7 and 8 in that order.
struct Table10 {
    int flags[31];
    const wchar_t *names[31];
    int count = 0;
    Table10()
    {
        for (const Family &f : kFamilies) {
            if (f.number == 3) continue;
            for (int i = 0; i < f.count; ++i) {
                flags[count] = f.flags[i];
                names[count++] = f.names[i];
            }
        }
    }
};
const Table10 &AllNewer()
{
    static const Table10 t;
    return t;
}

// The table SELKJYRDIALOG filled last: OK looks the chosen row up there.
int g_nSelTable = 0;

} // namespace

int GetPlanChangeCandidates(int planFlag, const int **flags, const wchar_t *const **names, int *count)
{
    if (planFlag == 9) {
        *flags = AllNewer().flags;
        *names = AllNewer().names;
        *count = AllNewer().count;
        return 10;
    }
    for (const Family &f : kFamilies)
        for (int s : f.selectors)
            if (s == planFlag) {
                *flags = f.flags;
                *names = f.names;
                *count = f.count;
                return f.number;
            }
    *flags = nullptr;
    *names = nullptr;
    *count = 0;
    return 0;
}

int SetBksPlanFlag(int nBks, int nPlanFlag)
{
    if (nBks < 0 || nPlanFlag < 1) return 0;
    auto set = std::make_unique<ZEDIR_INF_SET>();
    memset(set.get(), 0, sizeof *set);
    wchar_t dir[MAX_PATH] = {}, path[MAX_PATH];
    GetBksDataDir(nBks, dir);
    swprintf(path, MAX_PATH, L"%ls\\VURUD.XML", dir);
    g.bDataWritable = 1;
    // The writer takes the repeated items from the entry history: it holds only this
    // bookshelf's (none without a file), never what another bookshelf left there.
    KMInitKojiInfo();
    if (CheckFileExistence(path) != 1) return KXZedirInfSet(nPlanFlag, dir, *set) ? 1 : 0;
    KXZedirInfGet(path, &set->inf, &set->infEx, nPlanFlag);
    return KZedirXmlPlanFlagSet(path, nPlanFlag) ? 1 : 0;
}

void FillBasisPlanList(HWND dlg)
{
    HWND list = GetDlgItem(dlg, IDC_BASIS_LIST);
    SendMessageW(list, LB_RESETCONTENT, 0, 0);
    int select = 0, widest = 0;
    HDC dc = GetDC(list);
    HGDIOBJ font = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(list, WM_GETFONT, 0, 0)));
    for (int row = 0;; ++row) {
        wchar_t name[260] = {};
        const int flag = ExchangeBaseName(1, row, 0, name);
        if (flag < 0) break;
        if (flag == 28) continue;
        const LRESULT at = SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name));
        if (at < 0) continue;
        SendMessageW(list, LB_SETITEMDATA, at, flag);
        SIZE ext{};
        if (GetTextExtentPoint32W(dc, name, int(wcslen(name)), &ext) && ext.cx > widest) widest = ext.cx;
        if (g.bks.nPlanFlag > 0 && flag == g.bks.nPlanFlag) select = int(at);
    }
    SelectObject(dc, font);
    ReleaseDC(list, dc);
    // The long names are wider than the list: it scrolls sideways.
    SendMessageW(list, LB_SETHORIZONTALEXTENT, widest + 8, 0);
    SendMessageW(list, LB_SETCURSEL, select, 0);
}

INT_PTR CALLBACK BasisPlanDlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp)
{
    switch (msg) {
    case WM_INITDIALOG:
        SetWindowLongPtrW(dlg, DWLP_USER, lp);
        SetDlgItemTextW(dlg, IDC_BASIS_WARN,
                        L"選択した要領を、後で変更することはできません。また、新バージョンのTavrelonで本棚を開くと、\r\n旧バージョンのTavrelonで開くことはできなくなります。");
        FillBasisPlanList(dlg);
        CenterWindow(dlg);
        BeginModal();
        return TRUE;
    case WM_COMMAND:
        switch (LOWORD(wp)) {
        case IDC_BASIS_LIST:
            if (HIWORD(wp) == LBN_DBLCLK) PostMessageW(dlg, WM_COMMAND, IDC_BASIS_OK, 0);
            return TRUE;
        case IDC_BASIS_OK: {
            int *param = reinterpret_cast<int *>(GetWindowLongPtrW(dlg, DWLP_USER));
            HWND list = GetDlgItem(dlg, IDC_BASIS_LIST);
            const LRESULT sel = SendMessageW(list, LB_GETCURSEL, 0, 0);
            if (sel < 0 || !param) return TRUE;
            const int flag = int(SendMessageW(list, LB_GETITEMDATA, sel, 0));
            const int bks = *param;
            *param = flag;
            EndDialog(dlg, IDOK);
            SetBksPlanFlag(bks, flag);
            return TRUE;
        }
        case IDC_BASIS_CANCEL:
            EndDialog(dlg, 0);
            return TRUE;
        }
        break;
    case WM_CLOSE:
        PostMessageW(dlg, WM_COMMAND, IDC_BASIS_CANCEL, 0);
        return TRUE;
    case WM_DESTROY:
        EndModal(GetWindow(dlg, GW_OWNER));
        break;
    }
    return FALSE;
}

INT_PTR CALLBACK SelKjYrDlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM)
{
    switch (msg) {
    case WM_INITDIALOG: {
        HWND list = GetDlgItem(dlg, IDC_SELKJYR_LIST);
        SendMessageW(list, LB_RESETCONTENT, 0, 0);
        const int *flags;
        const wchar_t *const *names;
        int n;
        g_nSelTable = GetPlanChangeCandidates(g.bks.nPlanFlag, &flags, &names, &n);
        for (int i = 0; i < n; ++i) SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(names[i]));
        CenterWindow(dlg);
        return TRUE;
    }
    case WM_COMMAND:
        switch (LOWORD(wp)) {
        case IDOK: {
            // Only a row of the shown table counts; without a selection the edition stays.
            const LRESULT sel = SendDlgItemMessageW(dlg, IDC_SELKJYR_LIST, LB_GETCURSEL, 0, 0);
            const int *flags;
            const wchar_t *const *names;
            int n = 0;
            if (g_nSelTable) {
                int probe = g_nSelTable == 10 ? 9 : 0;
                if (!probe)
                    for (const Family &f : kFamilies)
                        if (f.number == g_nSelTable) probe = *f.selectors.begin();
                GetPlanChangeCandidates(probe, &flags, &names, &n);
            }
            if (sel >= 0 && sel < n) {
                g.bks.nPlanFlag = flags[sel];
                SetBksPlanFlag(g.bks.nActive, flags[sel]);
            }
            EndDialog(dlg, IDOK);
            return TRUE;
        }
        case IDCANCEL:
            EndDialog(dlg, 0);
            return TRUE;
        }
        break;
    case WM_CLOSE:
        PostMessageW(dlg, WM_COMMAND, IDCANCEL, 0);
        return TRUE;
    }
    return FALSE;
}

int AskBookshelfPlanFlag(HWND owner, int nBks)
{
    int value = nBks;
    return DialogBoxParamW(g.hInst, L"BASISPLANDIALOG", owner, BasisPlanDlgProc, reinterpret_cast<LPARAM>(&value)) == IDOK
               ? value
               : 0;
}
