// The image information of a picture as text: the item labels, the user's choice of items,
// the text itself and the item-choice dialog "画像情報".
#include "main/photoinfo/image_info_text.h"

#include <commctrl.h>
#include <string>

#include "main/startup/globals.h"
#include "main/startup/modal.h"
#include "main/startup/profile_reader.h"
#include "main/startup/profile_writers.h"
#include "main/viewer/viewer_services.h"
#include "platform/Corvell/corvell.h"
#include "platform/Corvell/pictures.h"

namespace {

constexpr size_t kTextUnits = 24576;

IMAGE_INFO g_info;
int g_hideNames;  // [common] hideiiname as the last confirmed dialog set it

struct ItemGroup {
    IMAGE_INFO_ITEM *items;
    int count;
    UINT firstLabel;
    const wchar_t *section;
    const wchar_t *page;
    int firstBox;
    UINT tabText;
};

const ItemGroup *Groups()
{
    static const ItemGroup groups[5] = {
        {g_info.general, IMAGE_INFO_GENERAL, 2200, L"geninf", L"IMGINFOTAB_GENERAL", 14000, 2190},
        {g_info.tiff, IMAGE_INFO_TIFF, 2220, L"tifinf", L"IMGINFOTAB_TIFF", 14100, 2191},
        {g_info.exif1, IMAGE_INFO_EXIF1, 2250, L"exf0inf", L"IMGINFOTAB_EXIF0", 14200, 2192},
        {g_info.exif2, IMAGE_INFO_EXIF2, 2280, L"exf1inf", L"IMGINFOTAB_EXIF1", 14300, 2193},
        {g_info.exif3, IMAGE_INFO_EXIF3, 2310, L"exf2inf", L"IMGINFOTAB_EXIF2", 14400, 2194},
    };
    return groups;
}
constexpr int kGroups = 5;

std::wstring Str(UINT id)
{
    const wchar_t *s = LoadMyString(g.hInst, id);
    return s ? s : L"";
}

// Columns of a text: a unit up to U+00FF counts one, "×" and every wider unit two.
int Columns(const std::wstring &s)
{
    int n = 0;
    for (wchar_t c : s) n += c <= 0xFF && c != 0xD7 ? 1 : 2;
    return n;
}

void ItemLine(std::wstring &out, const std::wstring &label, const wchar_t *value, bool hide, bool compact)
{
    if (hide) {
        out += value;
        out += L"\r\n";
        return;
    }
    std::wstring name = Str(2706);
    const size_t at = name.find(L"%s");
    if (at != std::wstring::npos) name.replace(at, 2, label);
    out += name;
    if (!compact)
        for (int c = Columns(name); c < 36; ++c) out += L' ';
    out += value;
    out += L"\r\n";
}

} // namespace

void LoadImageInfoItems()
{
    ProfileReader profile(g.szProfile);
    for (int gi = 0; gi < kGroups; ++gi) {
        const ItemGroup &grp = Groups()[gi];
        for (int k = 0; k < grp.count; ++k) {
            lstrcpynW(grp.items[k].szLabel, Str(grp.firstLabel + k).c_str(), 128);
            const int def = gi == 0 && k == 0 ? 1 : 0;
            grp.items[k].bSelected = profile.Int(grp.section, std::to_wstring(k).c_str(), def) ? 1 : 0;
        }
    }
    for (int k = 0; k < IMAGE_INFO_SORTS; ++k) lstrcpynW(g_info.sort[k].szLabel, Str(2391 + k).c_str(), 128);
}

void SaveImageInfoItems()
{
    for (int gi = 0; gi < kGroups; ++gi) {
        const ItemGroup &grp = Groups()[gi];
        for (int k = 0; k < grp.count; ++k)
            SetProfileInt(grp.section, std::to_wstring(k).c_str(), grp.items[k].bSelected, g.szProfile);
    }
}

IMAGE_INFO *GetImageInfoItems() { return &g_info; }
int IsImageInfoNameHidden() { return g_hideNames; }

wchar_t *MakeImageInfoText(const wchar_t *imagePath, const wchar_t *shootTime, int selectedOnly, int compact)
{
    if (!GetImageInfo(imagePath, shootTime, 0, &g_info)) return nullptr;
    auto taken = [&](const IMAGE_INFO_ITEM &i) { return i.szValue[0] && (!selectedOnly || i.bSelected); };
    bool general = false, additional = false;
    for (int gi = 0; gi < kGroups; ++gi)
        for (int k = 0; k < Groups()[gi].count; ++k)
            if (taken(Groups()[gi].items[k])) (gi == 0 ? general : additional) = true;
    const bool hide = g_hideNames != 0;
    std::wstring out;
    if (general) {
        if (additional && !hide) out += L"<<" + Str(2190) + L">>\r\n";
        for (int k = 0; k < IMAGE_INFO_GENERAL; ++k)
            if (taken(g_info.general[k])) ItemLine(out, g_info.general[k].szLabel, g_info.general[k].szValue, hide, compact);
    }
    if (additional) {
        if (!hide) out += L"<<" + Str(2191) + L">>\r\n";
        for (int gi = 1; gi < kGroups; ++gi)
            for (int k = 0; k < Groups()[gi].count; ++k) {
                const IMAGE_INFO_ITEM &i = Groups()[gi].items[k];
                if (taken(i)) ItemLine(out, i.szLabel, i.szValue, hide, compact);
            }
    }
    if (!selectedOnly && !compact) {
        static const int kOrder[IMAGE_INFO_SORTS] = {0, 6, 1, 7, 2, 3, 4, 5};
        for (int k : kOrder)
            if (g_info.sort[k].szValue[0])
                ItemLine(out, k == 0 ? Str(2390) : std::wstring(L"\x3000"), g_info.sort[k].szValue, false, false);
    }
    auto *text = static_cast<wchar_t *>(AllocPtr(kTextUnits * sizeof(wchar_t)));
    if (!text) return nullptr;
    lstrcpynW(text, out.c_str(), int(kTextUnits));
    return text;
}

namespace {

struct ImageInfoDialog {
    HWND pages[kGroups] = {};
    bool confirmed = false;
};

INT_PTR CALLBACK ImageInfoTabDlgProc(HWND dlg, UINT msg, WPARAM, LPARAM lp)
{
    if (msg != WM_INITDIALOG) return FALSE;
    const ItemGroup &grp = Groups()[lp];
    for (int k = 0; k < 16; ++k) {
        HWND box = GetDlgItem(dlg, grp.firstBox + k);
        if (!box) continue;
        if (k >= grp.count) {
            ShowWindow(box, SW_HIDE);
            continue;
        }
        SetWindowTextW(box, grp.items[k].szLabel);
        CheckDlgButton(dlg, grp.firstBox + k, grp.items[k].bSelected ? BST_CHECKED : BST_UNCHECKED);
    }
    return TRUE;
}

void ShowPage(HWND dlg, ImageInfoDialog *d)
{
    const int cur = TabCtrl_GetCurSel(GetDlgItem(dlg, 13998));
    for (int i = 0; i < kGroups; ++i)
        if (d->pages[i]) ShowWindow(d->pages[i], i == cur ? SW_SHOW : SW_HIDE);
}

// The choices of the pages into the items.
void TakePages(ImageInfoDialog *d)
{
    for (int gi = 0; gi < kGroups; ++gi) {
        const ItemGroup &grp = Groups()[gi];
        for (int k = 0; d->pages[gi] && k < grp.count; ++k)
            grp.items[k].bSelected = IsDlgButtonChecked(d->pages[gi], grp.firstBox + k) == BST_CHECKED ? 1 : 0;
    }
}

} // namespace

INT_PTR CALLBACK ImageInfoDlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp)
{
    auto *d = reinterpret_cast<ImageInfoDialog *>(GetWindowLongPtrW(dlg, DWLP_USER));
    switch (msg) {
    case WM_INITDIALOG: {
        d = new ImageInfoDialog;
        SetWindowLongPtrW(dlg, DWLP_USER, LONG_PTR(d));
        CenterWindow(dlg);
        HWND tab = GetDlgItem(dlg, 13998);
        RECT rc;
        GetWindowRect(tab, &rc);
        MapWindowPoints(nullptr, dlg, reinterpret_cast<POINT *>(&rc), 2);
        for (int i = 0; i < kGroups; ++i) {
            std::wstring text = Str(Groups()[i].tabText);
            TCITEMW item{};
            item.mask = TCIF_TEXT;
            item.pszText = &text[0];
            TabCtrl_InsertItem(tab, i, &item);
        }
        TabCtrl_AdjustRect(tab, FALSE, &rc);
        for (int i = 0; i < kGroups; ++i) {
            d->pages[i] = CreateDialogParamW(g.hInst, Groups()[i].page, dlg, ImageInfoTabDlgProc, i);
            TabBkgroundColor(d->pages[i]);
            if (d->pages[i])
                SetWindowPos(d->pages[i], HWND_TOP, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top, SWP_NOACTIVATE);
        }
        ShowPage(dlg, d);
        const int hide = GetPrivateProfileIntW(L"common", L"hideiiname", 0, g.szProfile);
        g_hideNames = hide ? 1 : 0;
        CheckDlgButton(dlg, 13999, hide ? BST_CHECKED : BST_UNCHECKED);
        BeginModal();
        return TRUE;
    }
    case WM_NOTIFY:
        if (reinterpret_cast<NMHDR *>(lp)->idFrom == 13998 && reinterpret_cast<NMHDR *>(lp)->code == TCN_SELCHANGE)
            ShowPage(dlg, d);
        return TRUE;
    case WM_CLOSE:
        PostMessageW(dlg, WM_COMMAND, IDCANCEL, 0);
        return TRUE;
    case WM_COMMAND:
        if (LOWORD(wp) == IDOK) {
            g_hideNames = IsDlgButtonChecked(dlg, 13999) == BST_CHECKED ? 1 : 0;
            SetProfileInt(L"common", L"hideiiname", g_hideNames, g.szProfile);
            TakePages(d);
            d->confirmed = true;
            EndDialog(dlg, IDOK);
        } else if (LOWORD(wp) == IDCANCEL) {
            EndDialog(dlg, 0);
        }
        return TRUE;
    case WM_DESTROY:
        if (d && d->confirmed) SaveImageInfoItems();
        delete d;
        SetWindowLongPtrW(dlg, DWLP_USER, 0);
        EndModal(GetWindow(dlg, GW_OWNER));
        return TRUE;
    }
    return FALSE;
}

int AskImageInfoItems(HWND owner)
{
    return DialogBoxParamW(g.hInst, L"IMGINFODIALOG", owner, ImageInfoDlgProc, 0) == IDOK ? 1 : 0;
}
