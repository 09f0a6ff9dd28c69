// The TAG pages of the photo information sheet (plan flags 28, 31 and 76): the user's free
// items with their names from the construction information, and the two memos.
#include "main/photoinfo/photo_sheet.h"
#include "main/photoinfo/photo_sheet_checks.h"
#include "main/startup/globals.h"
#include "main/startup/message_boxes.h"
#include <cwchar>
#include <iterator>

namespace {

void InitPage(HWND page)
{
    PHOTO_SHEET_STATE &s = PhotoSheet();
    wmemset(s.szLoadedMemo[0], 0, 256);
    wmemset(s.szLoadedMemo[1], 0, 256);
    if (g.bks.nPlanFlag == 31) {
        // The building-repair sheet starts from an empty record, but what a delivered or
        // imported photo carries about its file stays with it.
        PHOTO_INF kept = PHOTO_INF{};
        lstrcpynW(kept.写真ファイル日本語名, s.loaded.写真ファイル日本語名, int(std::size(kept.写真ファイル日本語名)));
        lstrcpynW(kept.メディア番号, s.loaded.メディア番号, int(std::size(kept.メディア番号)));
        kept.写真整理フラグ = s.loaded.写真整理フラグ;
        lstrcpynW(kept.写真ファイル情報予備, s.loaded.写真ファイル情報予備, int(std::size(kept.写真ファイル情報予備)));
        s.working = kept;
        s.bDateSet = false;
    } else {
        wchar_t vurud[MAX_PATH];
        swprintf(vurud, MAX_PATH, L"%ls\\VURUD.XML", g.bks.szDataDir);
        GetPhotoTagInf(vurud, &s.tags);
    }
    PHOTO_MEMO_INF memo{};
    if (GetPebPhotoMemoTagInf(s.szInfoPath, &memo)) {
        lstrcpynW(s.szLoadedMemo[0], memo.szMemo1, 256);
        lstrcpynW(s.szLoadedMemo[1], memo.szMemo2, 256);
    }
    if (g.bks.nPlanFlag != 31)
        for (int i = 0; i < 7; ++i) SetDlgItemTextW(page, 15014 + i, s.tags.szTagName[i]);
    const wchar_t *values[] = {s.loaded.写真_大分類, s.loaded.写真区分, s.loaded.工種, s.loaded.種別, s.loaded.細別};
    for (int i = 0; i < 5; ++i) SetDlgItemTextW(page, 15023 + i, values[i]);
    SetDlgItemTextW(page, 15021, s.szLoadedMemo[0]);
    SetDlgItemTextW(page, 15022, s.szLoadedMemo[1]);
    if (s.bReadOnly)
        for (int id = 15021; id <= 15027; ++id) EnableWindow(GetDlgItem(page, id), FALSE);
}

bool Apply(HWND page)
{
    // Nothing is written from a viewer or a browsing bookshelf: the fields are shown only.
    if (g.bViewer || PhotoSheet().bReadOnly) return true;
    if (!CheckTagPage(page)) return false;
    if (g.bks.nPlanFlag == 31 && !CheckTagFolderNames(page)) return false;
    PHOTO_SHEET_STATE &s = PhotoSheet();
    const PHOTO_INF &w = s.working;
    PHOTO_MEMO_INF memo{};
    lstrcpynW(memo.szMemo1, s.szWorkingMemo[0], 256);
    lstrcpynW(memo.szMemo2, s.szWorkingMemo[1], 256);
    // A file that cannot be written (held, read-only, a full disk) keeps the sheet open with
    // what was entered, so that nothing typed is lost unseen.
    if (!KXPhotoInfSet(s.szInfoPath, w.写真_大分類, w.写真区分, w.工種, w.種別, w.細別) ||
        !SetPebPhotoMemoTagInf(s.szInfoPath, &memo)) {
        ShowMessageBox(page, L"工事写真情報を保存できませんでした。", L"エラー", MB_OK | MB_ICONWARNING);
        return false;
    }
    return true;
}

} // namespace

INT_PTR CALLBACK TagPageProc(HWND page, UINT msg, WPARAM wp, LPARAM lp)
{
    switch (msg) {
    case WM_INITDIALOG: InitPage(page); return TRUE;
    case WM_COMMAND:
        if (HIWORD(wp) == EN_CHANGE) ReportSheetChange(page);
        if (HIWORD(wp) == EN_SETFOCUS) SetImeOpenStatus(HWND(lp), 1);
        return FALSE;
    case WM_NOTIFY:
        if (reinterpret_cast<const NMHDR *>(lp)->code == PSN_APPLY) {
            SetWindowLongPtrW(page, DWLP_MSGRESULT, Apply(page) ? PSNRET_NOERROR : PSNRET_INVALID_NOCHANGEPAGE);
            return TRUE;
        }
        return FALSE;
    }
    return FALSE;
}
