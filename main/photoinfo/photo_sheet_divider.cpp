// The divider page (plan flag 4): a divider frame's name, which is its bookmark and its
// picture, and the five levels of the folder tree it starts.
#include "main/photoinfo/photo_sheet.h"
#include "main/photoinfo/photo_sheet_checks.h"
#include "main/photoinfo/divider_image.h"
#include "main/albumcommands/frame_data.h"
#include "main/design/bookmark_add.h"
#include "main/design/bookmarks.h"
#include "main/startup/globals.h"
#include "main/startup/message_boxes.h"
#include "main/storage/abm_paths.h"
#include "main/storage/abm_wnd.h"
#include <cwchar>
#include <iterator>

namespace {

constexpr const wchar_t *kLabels[6] = {L"仕切り名称", L"建物名称", L"工事種目", L"施工内容", L"ｻﾌﾞﾃﾞｨﾚｸﾄﾘ4", L"ｻﾌﾞﾃﾞｨﾚｸﾄﾘ5"};

void FillDividerPage(HWND page)
{
    PHOTO_SHEET_STATE &s = PhotoSheet();
    s.szDividerName[0] = 0;
    if (s.nBookmark >= 0) lstrcpynW(s.szDividerName, s.album->bookmark[s.nBookmark].szText, 128);
    wchar_t v[5][255] = {};
    SikiriInfGet(s.szInfoPath, v[0], v[1], v[2], v[3], v[4]);
    SetDlgItemTextW(page, 32800, s.szDividerName);
    for (int i = 0; i < 5; ++i) SetDlgItemTextW(page, 32801 + i, v[i]);
    for (int id = 32800; id <= 32805; ++id) SendDlgItemMessageW(page, id, EM_LIMITTEXT, 126, 0);
    if (s.bReadOnly) {
        for (int id = 32800; id <= 32805; ++id) EnableWindow(GetDlgItem(page, id), FALSE);
        return;
    }
    // The levels the album itself stands for stay as they are on its dividers.
    wchar_t ini[MAX_PATH] = ABM_KPHOTOINF_INI;
    GetAbmFilePath(s.album, ini);
    for (int i = 0; i < 5; ++i) {
        wchar_t key[4], value[261] = {};
        swprintf(key, 4, L"%d", i);
        GetPrivateProfileStringW(L"ALBUMXML", key, L"", value, 261, ini);
        if (!value[0] || wcscmp(value, v[i])) break;
        EnableWindow(GetDlgItem(page, 32801 + i), FALSE);
    }
}

bool Apply(HWND page)
{
    // A viewer or a browsing bookshelf shows the divider's name and levels only.
    if (g.bViewer || PhotoSheet().bReadOnly) return true;
    PHOTO_SHEET_STATE &s = PhotoSheet();
    wchar_t t[6][128] = {};
    for (int i = 0; i < 6; ++i) GetDlgItemTextW(page, 32800 + i, t[i], 127);
    if (!t[0][0]) {
        ShowMessageBox(page, L"仕切り名称を入力してください。", L"エラー", MB_OK | MB_ICONWARNING);
        return false;
    }
    for (int i = 0; i < 6; ++i) {
        wchar_t probe[128];
        wcscpy(probe, t[i]);
        if (FindDividerNameChar(probe)) continue;
        wchar_t msg[256];
        swprintf(msg, std::size(msg), L"%lsに%lsは入力できません。", kLabels[i], probe);
        ShowMessageBox(page, msg, L"エラー", MB_OK | MB_ICONWARNING);
        return false;
    }
    if (wcscmp(t[0], s.szDividerName) && s.nBookmark >= 0) {
        const int frame = s.album->bookmark[s.nBookmark].nFrame;
        ABM_WND *a = s.album;
        // The new divider goes in before the old one, which leaves only once it is there: a
        // picture that cannot be made (a full disk) leaves the album as it was, and no other
        // frame takes the divider's bookmark or levels.
        wchar_t oldFile[MAX_PATH] = {};
        if (a->lpFrame && frame < a->nNum) lstrcpynW(oldFile, a->lpFrame[frame].szFile, MAX_PATH);
        if (!InsertDividerImage(a->hWnd, a, frame, t[0])) {
            ShowMessageBox(page, L"仕切りの絵を作れませんでした。仕切り名称は変わっていません。", L"エラー",
                           MB_OK | MB_ICONWARNING);
            return false;
        }
        int old = -1;
        for (int k = 0; oldFile[0] && k < a->nNum && old < 0; ++k)
            if (k != frame && !_wcsicmp(a->lpFrame[k].szFile, oldFile)) old = k;
        if (old >= 0) {
            DeleteFileW(s.szInfoPath);
            DeleteFrameData(a->hWnd, &a, old, 1, 0);
            s.album = a;
        }
        GetFrameXmlPath(a, frame, s.szInfoPath);
        for (int i = 0; i < ABM_BOOKMARK_MAX; ++i)
            if (a->bookmark[i].szText[0] && a->bookmark[i].nFrame == frame) {
                DeleteBookmark(a, i);
                break;
            }
        AddBookmark(a, t[0], frame, -1, 1);
        SortBookmarks(a);
        // The rename is done: a second OK after a failed write below writes the levels only.
        lstrcpynW(s.szDividerName, t[0], 128);
        for (int i = 0; i < ABM_BOOKMARK_MAX; ++i)
            if (a->bookmark[i].szText[0] && a->bookmark[i].nFrame == frame) s.nBookmark = i;
    }
    if (!KXPhotoInfSet(s.szInfoPath, t[1], t[2], t[3], t[4], t[5])) {
        ShowMessageBox(page, L"工事写真情報を保存できませんでした。", L"エラー", MB_OK | MB_ICONWARNING);
        return false;
    }
    return true;
}

} // namespace

INT_PTR CALLBACK SikiriPageProc(HWND page, UINT msg, WPARAM wp, LPARAM lp)
{
    switch (msg) {
    case WM_INITDIALOG: FillDividerPage(page); return TRUE;
    case WM_COMMAND:
        if (HIWORD(wp) == EN_CHANGE) ReportSheetChange(page);
        if (HIWORD(wp) == EN_SETFOCUS) SetImeOpenStatus(HWND(lp), 1);
        return FALSE;
    case WM_NOTIFY:
        if (reinterpret_cast<const NMHDR *>(lp)->code == PSN_APPLY) {
            SetWindowLongPtrW(page, DWLP_MSGRESULT, Apply(page) ? PSNRET_NOERROR : PSNRET_INVALID);
            return TRUE;
        }
        return FALSE;
    }
    return FALSE;
}
