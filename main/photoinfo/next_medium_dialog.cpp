// The next medium of a delivery spread over several: the dialog "媒体の入替",
// the checks of an offered root and the record of the media read.
#include "main/photoinfo/delivery_import.h"
#include "main/startup/globals.h"
#include "platform/Corvell/corvell.h"
#include <shlobj.h>
#include <cwchar>

namespace {

constexpr int IDC_READPATH = 1862;
constexpr int IDC_READPATH_BROWSE = 1863;

void Join(const wchar_t *root, const wchar_t *name, wchar_t *out) { swprintf(out, MAX_PATH, L"%ls\\%ls", root, name); }

bool IsPhotoOnly(int plan) { return plan == 3 || plan == 7; }
bool Is2407(int plan) { return plan == 90 || plan == 801 || plan == 802; }

void BrowseDeliveryRootFolder(HWND dlg)
{
    BROWSEINFOW bi{};
    bi.hwndOwner = dlg;
    bi.lpszTitle = L"電子納品データのルートフォルダを選択してください";
    PIDLIST_ABSOLUTE id = SHBrowseForFolderW(&bi);
    if (!id) return;
    wchar_t path[MAX_PATH] = {}, lng[MAX_PATH] = {};
    if (SHGetPathFromIDListW(id, path)) {
        if (!GetLongPath(path, lng)) lstrcpynW(lng, path, MAX_PATH);
        SetDlgItemTextW(dlg, IDC_READPATH, lng);
    }
    CoTaskMemFree(id);
}

} // namespace

void MarkMediaImported(int nMediaNo)
{
    IMPORT_STATE &s = ImportState();
    for (int i = 0; s.pImportMedia && i < s.nImportMedia; ++i)
        if (s.pImportMedia[i].nMediaNo == nMediaNo) {
            s.pImportMedia[i].bDone = 1;
            return;
        }
}

BOOL FindDeliveryIndexFile(const wchar_t *root, wchar_t *file)
{
    bool taken = false, photo = false;
    wchar_t pattern[MAX_PATH], path[MAX_PATH];
    Join(root, L"INDEX_*.XML", pattern);
    WIN32_FIND_DATAW fd;
    HANDLE h = FindFirstFileW(pattern, &fd);
    if (h != INVALID_HANDLE_VALUE) {
        do {
            if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
            Join(root, fd.cFileName, file);
            taken = true;
            break;
        } while (FindNextFileW(h, &fd));
        FindClose(h);
    }
    Join(root, L"PHOTO_JH.XML", path);
    if (CheckFileExistence(path) == 1) {
        lstrcpynW(file, path, MAX_PATH);
        taken = true;
    }
    Join(root, L"PHOTO\\PHOTO.XML", path);
    if (CheckFileExistence(path) == 1) {
        photo = true;
        if (IsPhotoOnly(g.bks.nPlanFlag)) {
            lstrcpynW(file, path, MAX_PATH);
            taken = true;
        }
    }
    return taken && photo;
}

BOOL CheckNextMediaFolder(const wchar_t *path)
{
    if (!path || !path[0] || CheckFileExistence(path) != 2) {
        KZMessage(L"指定したフォルダは存在しません。");
        return FALSE;
    }
    wchar_t root[MAX_PATH];
    lstrcpynW(root, path, MAX_PATH);
    size_t n = wcslen(root);
    while (n > 3 && root[n - 1] == L'\\') root[--n] = 0;
    if (CheckPhotoFolder(root))
        if (wchar_t *cut = wcsrchr(root, L'\\')) *cut = 0;
    wchar_t file[MAX_PATH] = {};
    if (!FindDeliveryIndexFile(root, file)) {
        KZMessage(L"指定したフォルダに、工事／業務管理ファイルが存在しません。");
        return FALSE;
    }
    IMPORT_STATE &s = ImportState();
    const int plan = g.bks.nPlanFlag;
    wchar_t no[260] = {}, tag[260] = {};
    if (Is2407(plan)) KXZedirInfGetNum_UTF8(file, no, tag);
    else KXZedirInfGetNum(file, no, tag);
    if (wcscmp(no, s.szImportZedirNo)) {
        KZMessage(L"異なる工事のデータです。");
        return FALSE;
    }
    wchar_t media[260] = {};
    bool ok;
    if (IsPhotoOnly(plan)) {
        wchar_t pic[MAX_PATH];
        lstrcpynW(pic, file, MAX_PATH);
        if (wchar_t *cut = wcsrchr(pic, L'\\')) *cut = 0;
        wcsncat(pic, L"\\PIC", MAX_PATH - wcslen(pic) - 1);
        ok = KXGetMediaNoFromPIC(pic, media);
    } else {
        ok = Is2407(plan) ? KXGetMediaNo2407(file, media) : KXGetMediaNo(file, media);
    }
    const int number = ok ? _wtoi(media) : 0;
    for (int i = 0; s.pImportMedia && i < s.nImportMedia; ++i) {
        if (s.pImportMedia[i].nMediaNo != number) continue;
        if (s.pImportMedia[i].bDone) {
            KZMessage(L"処理済の媒体です。");
            return FALSE;
        }
        s.pImportMedia[i].bDone = 1;
        s.nImportMediaNo = number;
        return TRUE;
    }
    KZMessage(L"工事写真が格納されているメディアを指定してください");
    return FALSE;
}

INT_PTR CALLBACK ReadPathDlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp)
{
    switch (msg) {
    case WM_INITDIALOG: {
        CenterWindow(dlg);
        SetWindowLongPtrW(dlg, DWLP_USER, lp);
        const wchar_t *folder = reinterpret_cast<const wchar_t *>(lp);
        wchar_t lng[MAX_PATH] = {};
        if (folder && !GetLongPath(folder, lng)) lstrcpynW(lng, folder, MAX_PATH);
        SetDlgItemTextW(dlg, IDC_READPATH, lng);
        return TRUE;
    }
    case WM_COMMAND:
        switch (LOWORD(wp)) {
        case IDOK: {
            wchar_t text[MAX_PATH] = {};
            GetDlgItemTextW(dlg, IDC_READPATH, text, MAX_PATH);
            if (CheckNextMediaFolder(text)) {
                wchar_t *folder = reinterpret_cast<wchar_t *>(GetWindowLongPtrW(dlg, DWLP_USER));
                if (folder) lstrcpynW(folder, text, MAX_PATH);
                EndDialog(dlg, IDOK);
            }
            return TRUE;
        }
        case IDCANCEL:
            EndDialog(dlg, 0);
            return TRUE;
        case IDC_READPATH_BROWSE:
            BrowseDeliveryRootFolder(dlg);
            return TRUE;
        }
        break;
    case WM_CLOSE:
        EndDialog(dlg, 0);
        return TRUE;
    }
    return FALSE;
}

BOOL AskNextMedia(HWND owner, wchar_t *folder)
{
    IMPORT_STATE &s = ImportState();
    bool open = false;
    for (int i = 0; s.pImportMedia && i < s.nImportMedia; ++i)
        if (!s.pImportMedia[i].bDone) open = true;
    if (!open) return FALSE;
    return DialogBoxParamW(g.hInst, L"IDD_READPATH_DIALOG", owner, ReadPathDlgProc, reinterpret_cast<LPARAM>(folder)) ==
           IDOK;
}
