// Reference-drawing commands of the album window: a drawing of the album into
// the drawing master, and drawings unlinked from a photo (the drawing-tool commands are in
// sankouzu_drawing.cpp).
#include "main/photoinfo/sankouzu_commands.h"
#include "main/albumwindow/album_window.h"
#include "main/startup/globals.h"
#include "main/startup/modal.h"
#include "main/storage/abm_paths.h"
#include "main/storage/abm_wnd.h"
#include "platform/Corvell/corvell.h"
#include "shared/caldrix.h"
#include <cwchar>
#include <memory>
#include <string>

namespace {

constexpr int IDC_MASTER_BUNRUI = 31471, IDC_MASTER_KOUSYU = 31472;
constexpr int IDC_DEL_CHECK1 = 31461, IDC_DEL_NAME1 = 31464;

struct MASTER_ADD {
    wchar_t szImage[MAX_PATH];
    wchar_t szDatabase[MAX_PATH];
    wchar_t szTarget[MAX_PATH];
};

struct DRAWING_ROWS {
    wchar_t szName[3][260];
    int bChecked[3];
};

std::wstring WithExtension(const wchar_t *path, const wchar_t *ext)
{
    wchar_t p[MAX_PATH];
    lstrcpynW(p, path, MAX_PATH);
    ChangeFileExtension(p, ext);
    return p;
}

// What both dialogs do alike: the modal state from the opening to the destruction, and
// Cancel. True when the message was handled here.
bool CommonModalMessage(HWND dlg, UINT msg, WPARAM wp)
{
    if (msg == WM_INITDIALOG) {
        CenterWindow(dlg);
        BeginModal();
        return false;
    }
    if (msg == WM_DESTROY) {
        EndModal(GetWindow(dlg, GW_OWNER));
        return false;
    }
    if (msg == WM_COMMAND && LOWORD(wp) == IDCANCEL) {
        EndDialog(dlg, 0);
        return true;
    }
    return false;
}

INT_PTR CALLBACK SankouzuMasterAddDlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp)
{
    if (CommonModalMessage(dlg, msg, wp)) return TRUE;
    switch (msg) {
    case WM_INITDIALOG: {
        SetWindowLongPtrW(dlg, DWLP_USER, lp);
        MASTER_ADD *m = reinterpret_cast<MASTER_ADD *>(lp);
        swprintf(m->szDatabase, MAX_PATH, L"%ls\\MAMEZU\\PICM.mdb", g.szInstallDir);
        swprintf(m->szTarget, MAX_PATH, L"%ls\\MAMEZU\\%ls", g.szInstallDir, GetFileName(m->szImage));
        return TRUE;
    }
    case WM_COMMAND:
        if (LOWORD(wp) == IDOK) {
            MASTER_ADD *m = reinterpret_cast<MASTER_ADD *>(GetWindowLongPtrW(dlg, DWLP_USER));
            wchar_t bunrui[256] = {}, kousyu[256] = {};
            GetDlgItemTextW(dlg, IDC_MASTER_BUNRUI, bunrui, 256);
            GetDlgItemTextW(dlg, IDC_MASTER_KOUSYU, kousyu, 256);
            if (!bunrui[0] || !kousyu[0]) {
                KZMessage(L"参考図マスタへの登録する場合は、大分類と工種を必ず指定してください。");
                return TRUE;
            }
            // The master refuses the same drawing under the same classification and work type
            // (and says why); that question is put with the drawing's own name.
            if (!KMDraSet(m->szDatabase, bunrui, kousyu, GetFileName(m->szTarget))) {
                KZMessage(L"参考図マスタへの登録に失敗しました。やり直してください。");
                return TRUE;
            }
            // A drawing of the same name registered before under another classification keeps
            // its file: this one is registered under a name of its own instead.
            if (CheckFileExistence(m->szTarget) == 1 || CheckFileExistence(WithExtension(m->szTarget, L"nsd").c_str()) == 1) {
                KMDraDel(m->szDatabase, bunrui, kousyu, GetFileName(m->szTarget));
                GetUniqueFileName(m->szTarget);
                if (!KMDraSet(m->szDatabase, bunrui, kousyu, GetFileName(m->szTarget))) {
                    KZMessage(L"参考図マスタへの登録に失敗しました。やり直してください。");
                    return TRUE;
                }
            }
            const wchar_t *name = GetFileName(m->szTarget);
            if (!CopyFileW(m->szImage, m->szTarget, TRUE) ||
                !CopyFileW(WithExtension(m->szImage, L"nsd").c_str(), WithExtension(m->szTarget, L"nsd").c_str(), TRUE)) {
                // No entry is left naming files the master does not hold.
                DeleteFileW(m->szTarget);
                KMDraDel(m->szDatabase, bunrui, kousyu, name);
                KZMessage(L"参考図マスタへの登録に失敗しました。やり直してください。");
                return TRUE;
            }
            KZMessage(L"参考図マスタへの登録を完了しました。");
            EndDialog(dlg, IDOK);
            return TRUE;
        }
        break;
    }
    return FALSE;
}

INT_PTR CALLBACK SankouzuDelDlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp)
{
    if (CommonModalMessage(dlg, msg, wp)) return TRUE;
    switch (msg) {
    case WM_INITDIALOG: {
        SetWindowLongPtrW(dlg, DWLP_USER, lp);
        DRAWING_ROWS *r = reinterpret_cast<DRAWING_ROWS *>(lp);
        for (int i = 0; i < 3; ++i) {
            r->bChecked[i] = 0;
            SetDlgItemTextW(dlg, IDC_DEL_NAME1 + i, r->szName[i]);
            EnableWindow(GetDlgItem(dlg, IDC_DEL_CHECK1 + i), r->szName[i][0] != 0);
        }
        return TRUE;
    }
    case WM_COMMAND: {
        const int id = LOWORD(wp);
        DRAWING_ROWS *r = reinterpret_cast<DRAWING_ROWS *>(GetWindowLongPtrW(dlg, DWLP_USER));
        if (id >= IDC_DEL_CHECK1 && id < IDC_DEL_CHECK1 + 3) {
            r->bChecked[id - IDC_DEL_CHECK1] = IsDlgButtonChecked(dlg, id) == BST_CHECKED;
            return TRUE;
        }
        if (id == IDOK) {
            EndDialog(dlg, IDOK);
            return TRUE;
        }
        break;
    }
    }
    return FALSE;
}

} // namespace

int AddSankouzuMasterCmdProc(HWND hwnd, ABM_WND *abm_w, int nFrame)
{
    MASTER_ADD m{};
    if (!GetFrameFilePath(abm_w, nFrame, m.szImage) || CheckFileExistence(WithExtension(m.szImage, L"nsd").c_str()) != 1) {
        KZMessage(L"参考図マスタへ登録できるのは、作図ツールで編集可能な画像だけです。");
        return 1;
    }
    if (DialogBoxParamW(g.hInst, L"SANKOUZUMASTERADD", hwnd, SankouzuMasterAddDlgProc, reinterpret_cast<LPARAM>(&m)) == IDOK)
        RedrawAlbumWindow(abm_w, nullptr);
    return 1;
}

int DeleteSankouzuCmdProc(HWND hwnd, ABM_WND *abm_w, int nFrame)
{
    wchar_t info[MAX_PATH] = {};
    auto inf = std::make_unique<PHOTO_INF>();
    *inf = PHOTO_INF{};
    if (!GetFrameXmlPath(abm_w, nFrame, info) || !KXPhotoInfGet(info, inf.get())) return 0;
    // The rows: the drawings the photo links, at most three.
    DRAWING_ROWS rows{};
    auto links = std::make_unique<TAG_VALUE_LIST>();
    const int n = KXPLinkSListGet(info, links.get());
    for (int i = 0; i < n && i < 3; ++i) lstrcpynW(rows.szName[i], links->szValue[i], 260);
    if (DialogBoxParamW(g.hInst, L"SANKOUZUDELDAILOG", hwnd, SankouzuDelDlgProc, reinterpret_cast<LPARAM>(&rows)) != IDOK)
        return 1;
    wchar_t dir[MAX_PATH] = {}, pic[MAX_PATH] = {};
    GetAbmDir(abm_w, dir);
    GetFrameFilePath(abm_w, nFrame, pic);
    for (int i = 0; i < 3; ++i) {
        if (!rows.bChecked[i] || !rows.szName[i][0]) continue;
        if (!KXSankouzuDel(info, rows.szName[i])) continue;
        wchar_t drawInfo[MAX_PATH];
        swprintf(drawInfo, MAX_PATH, L"%ls\\%ls", dir, rows.szName[i]);
        ChangeFileExtension(drawInfo, L"XML");
        KXSLinkPListDel(drawInfo, GetFileName(pic));
    }
    RedrawAlbumWindow(abm_w, nullptr);
    return 1;
}
