// Photo-information list rows: one row, or the rows of one tag of a photo-information file.
#include "main/shelfwindow/photo_info_rows.h"
#include "main/photoinfo/photo_info_edition.h"
#include "main/startup/globals.h"
#include "shared/caldrix/zedir.h"
#include <commctrl.h>
#include <cwchar>
#include <memory>
#include <string>

namespace {

constexpr int kMaxValues = 20;
const wchar_t *const kRenamed[] = {L"写真-大分類", L"写真区分", L"工種", L"種別", L"細別", L"メモ１", L"メモ２"};

} // namespace

int AddListViewRow(HWND hwndList, int nRow, const wchar_t *label, const wchar_t *value)
{
    LVITEMW item = {};
    item.mask = LVIF_TEXT;
    item.iItem = nRow;
    item.pszText = const_cast<wchar_t *>(label ? label : L"");
    int at = int(SendMessageW(hwndList, LVM_INSERTITEMW, 0, LPARAM(&item)));
    LVITEMW sub = {};
    sub.iSubItem = 1;
    sub.pszText = const_cast<wchar_t *>(value ? value : L"");
    SendMessageW(hwndList, LVM_SETITEMTEXTW, WPARAM(at >= 0 ? at : nRow), LPARAM(&sub));
    return 1;
}

int AddXmlTagRows(HWND hwndList, const wchar_t *xmlPath, int *pnRow, int nLevel, const wchar_t *tag,
                  wchar_t *firstValue, int cch, const wchar_t *label)
{
    if (!tag || !pnRow) return 0;
    std::wstring name = std::wstring(label ? label : tag).substr(0, 19);
    std::wstring text = nLevel == 1 ? L"\x3000" + name : nLevel == 2 ? L"\x3000\x3000" + name : name;
    if (nLevel == 10) {
        for (int k = 0; k < 7; ++k) {
            if (wcscmp(tag, kRenamed[k])) continue;
            wchar_t vurud[MAX_PATH];
            _snwprintf(vurud, MAX_PATH - 1, L"%ls\\VURUD.xml", g.bks.szDataDir);
            vurud[MAX_PATH - 1] = 0;
            auto inf = std::make_unique<PHOTO_TAG_INF>();
            if (!GetPhotoTagInf(vurud, inf.get())) inf->szTagName[k][0] = 0;
            text = std::wstring(L"\x3000\x3000") + inf->szTagName[k];
            break;
        }
    }
    auto list = std::make_unique<TAG_VALUE_LIST>();
    int n = KvXmlListGet(xmlPath, tag, list.get());
    if (n > 0 && firstValue && cch > 0) {
        wcsncpy(firstValue, list->szValue[0], size_t(cch) - 1);
        firstValue[cch - 1] = 0;
    }
    const bool rep = !wcscmp(tag, L"代表写真"), freq = !wcscmp(tag, L"提出頻度写真");
    int row = *pnRow;
    for (int i = 0; i < n && i < kMaxValues; ++i) {
        if ((rep || freq) && !wcscmp(list->szValue[0], L"0")) break;
        if (freq && GetPhotoInfoEdition(g.bks.nPlanFlag) == 9) break;
        AddListViewRow(hwndList, row++, i == 0 ? text.c_str() : L"", list->szValue[i]);
    }
    *pnRow = row;
    return n;
}
