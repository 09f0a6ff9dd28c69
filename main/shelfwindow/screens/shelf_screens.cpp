// The bookshelf window as a user sees it: a scratch bookshelf of 30 albums in 3 BOXes, built in
// this process and saved as pictures with its BOXes closed, one BOX open, a selection, scrolled
// to the end and in a wide window, the deletion questions, then the tree form with the bookshelf,
// a BOX and an album selected.
#include "main/shelfwindow/shelf_layout.h"
#include "main/shelfwindow/shelf_paint.h"
#include "main/shelfwindow/shelf_state.h"
#include "main/shelfwindow/shelf_window.h"
#include "main/shelfwindow/tree_frame.h"
#include <commctrl.h>
#include "main/startup/globals.h"
#include "main/storage/abm_wnd.h"
#include "main/storage/box_profile.h"
#include "main/storage/tests/bookshelf_test_util.h"
#include "platform/Corvell/corvell.h"
#include "shared/album_profile/album_profile.h"
#include "shared/testing/program_folder.h"
#include "shared/testing/screens.h"
#include <string>
#include <vector>

namespace {

using namespace bkstest;

int s_failures;

void Save(HWND hwnd, const wchar_t *name)
{
    RedrawBookshelf(-1, 0, nullptr);
    if (!hwnd || !orvtest::SaveWindowPng(hwnd, name)) {
        fwprintf(stderr, L"shelf_screens: %ls not saved\n", name);
        s_failures++;
    }
}

void Check(bool ok, const wchar_t *what)
{
    if (!ok) {
        fwprintf(stderr, L"shelf_screens: %ls\n", what);
        s_failures++;
    }
}

const wchar_t *const kTitles[30] = {
    L"着工前写真",     L"仮設工",         L"準備工",         L"基礎工 床掘り", L"基礎工 砕石",
    L"基礎工 配筋",    L"基礎工 型枠",    L"基礎工 打設",    L"躯体工 一般",   L"施工状況",
    L"安全管理",       L"品質管理",       L"躯体工 配筋",    L"躯体工 型枠",   L"躯体工 打設",
    L"躯体工 養生",    L"出来形管理",     L"材料検収",       L"使用機械",      L"段階確認",
    L"外構工 舗装",    L"外構工 縁石",    L"外構工 側溝",    L"外構工 植栽",   L"外構工 防護柵",
    L"外構工 区画線",  L"災害防止",       L"後片付け",       L"完成写真",      L"その他",
};

void MakeAlbum(const std::wstring &data, const std::wstring &temp, int i, int frames)
{
    std::wstring dir = Join(data, std::to_wstring(i));
    MakeDir(dir);
    ALBUMPROFILEHDRG9 h = {};
    h.nNum = frames;
    h.nCover = i % 6;
    wcscpy(h.szName, kTitles[i]);
    std::vector<ABM_PROFILE_FRAME> f(static_cast<size_t>(frames));
    Check(WriteAbmProfileFile(Join(dir, L"MMalbum").c_str(), temp.c_str(), h, f) != 0, L"album profile not written");
}

void WriteBox(const std::wstring &data, int n, const wchar_t *name, int first, int count, int color)
{
    std::wstring p = Join(data, L"BOXPROF.DAT"), sec = L"BOX" + std::to_wstring(n);
    if (!Exists(p)) WriteEmptyIni(p);
    WritePrivateProfileStringW(sec.c_str(), L"NAME", name, p.c_str());
    WritePrivateProfileStringW(sec.c_str(), L"ABMCNT", std::to_wstring(count).c_str(), p.c_str());
    WritePrivateProfileStringW(sec.c_str(), L"ABMFR", std::to_wstring(first).c_str(), p.c_str());
    WritePrivateProfileStringW(sec.c_str(), L"COLOR", std::to_wstring(color).c_str(), p.c_str());
    WritePrivateProfileStringW(L"COMMON", L"BOXCNT", std::to_wstring(n).c_str(), p.c_str());
}

// The construction's record, so that the header shows the delivery standard's short name.
void WriteStandard(const std::wstring &data, int flag)
{
    std::wstring text = L"\xFEFF<?xml version=\"1.0\" encoding=\"UTF-16\"?>\r\n<工事情報><電子納品基準案>" +
                        std::to_wstring(flag) + L"</電子納品基準案></工事情報>\r\n";
    HANDLE h = CreateFileW(Join(data, L"VURUD.XML").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD n = 0;
    if (h != INVALID_HANDLE_VALUE) {
        WriteFile(h, text.data(), DWORD(text.size() * sizeof(wchar_t)), &n, nullptr);
        CloseHandle(h);
    }
}

// The two questions of the album deletion, each saved, the first answered 削除, the second いいえ.
int s_dialogStep;
void CALLBACK DialogTick(HWND, UINT, UINT_PTR id, DWORD)
{
    HWND dlg = nullptr;
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND h, LPARAM lp) -> BOOL {
            wchar_t cls[32];
            GetClassNameW(h, cls, 32);
            if (!IsWindowVisible(h) || wcscmp(cls, L"#32770")) return TRUE;
            *reinterpret_cast<HWND *>(lp) = h;
            return FALSE;
        },
        LPARAM(&dlg));
    if (!dlg || GetPropW(dlg, L"shot")) return;
    SetPropW(dlg, L"shot", HANDLE(1));
    if (s_dialogStep == 0) {
        if (!orvtest::SaveWindowPng(dlg, L"shelf_delete_question")) s_failures++;
        PostMessageW(dlg, WM_COMMAND, 13472, 0);
    } else {
        if (!orvtest::SaveWindowPng(dlg, L"shelf_delete_reconfirm")) s_failures++;
        PostMessageW(dlg, WM_COMMAND, 32766, 0);
        KillTimer(nullptr, id);
    }
    s_dialogStep++;
}

} // namespace

int wmain()
{
    std::wstring program = orvtest::ProgramFolder();
    if (program.empty()) program = testing_util::ProgramDir();
    std::wstring root = NewDir(L"shelf_screens"), data = Join(root, L"data"), temp = Join(root, L"TempDir");
    MakeDir(data);
    MakeDir(temp);
    for (int i = 0; i < 30; ++i) MakeAlbum(data, temp, i, 4 + (i * 7) % 40);
    WriteBox(data, 1, L"基礎工", 3, 5, 1);
    WriteBox(data, 2, L"躯体工", 12, 4, 2);
    WriteBox(data, 3, L"外構工", 20, 6, 3);
    WriteStandard(data, 26);

    g.hInst = GetModuleHandleW(nullptr);
    wcscpy(g.szInstallDir, program.c_str());
    SetInstallFolder(g.szInstallDir);
    wcscpy(g.szAppDataDir, root.c_str());
    wcscpy(g.szDataMngDir, data.c_str());
    wcscpy(g.bks.szDataDir, data.c_str());
    wcscpy(g.szBksProf, Join(data, L"BKSPROF.DAT").c_str());
    wcscpy(g.szProfile, Join(root, L"Profile.dat").c_str());
    wcscpy(g.szTempDir, temp.c_str());
    WriteEmptyIni(g.szBksProf);
    WriteEmptyIni(g.szProfile);
    WritePrivateProfileStringW(L"common", L"bksname", L"市道改良工事", g.szBksProf);
    wcscpy(g.bks.szName, L"市道改良工事");
    wcscpy(g.szClsItiran, L"ORVSCREENS_itiran");
    wcscpy(g.szTitle, L"工事写真");
    g.bDataWritable = 1;
    g.bChangingBks = 1;  // the driver ends the window itself
    g.bks.nNum = 1;
    g.nDpi = 96;
    GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof g.lfDefault, &g.lfDefault);
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &g.rcWork, 0);
    g.hCursor[CUR_HAND] = g.hCursor[CUR_HAND2] = g.hCursor[CUR_DRAGMOVE] = LoadCursorW(nullptr, IDC_HAND);
    g.slider.hbm = GetBitmapFromRawDataRes(g.hInst, L"SLIDER");
    SetRect(&g_shelf.rcBksWnd, 40, 40, 40 + 760, 40 + 560);

    HWND hwnd = CreateBookshelfWindow(2);
    Check(hwnd != nullptr, L"the bookshelf window did not open");
    if (!hwnd) return 1;
    Check(g.nAbm == 30, L"the bookshelf does not hold 30 albums");
    orvtest::PumpFor(800);
    Save(hwnd, L"shelf_boxes_closed");

    OpenBoxOnShelf(1);
    g.bks.nFocusAbm = 5;
    Save(hwnd, L"shelf_box_open");

    // Albums 0 and 2 selected beside the focused album 1.
    g.bks.nFocusAbm = 1;
    Check(ExtendAlbumSelection(hwnd, 0, FALSE, TRUE) && ExtendAlbumSelection(hwnd, 2, FALSE, TRUE),
          L"the albums were not selected");
    Save(hwnd, L"shelf_selection");
    ClearAlbumSelection();

    OpenBoxOnShelf(2);
    OpenBoxOnShelf(3);
    RedrawBookshelf(-1, 0, nullptr);
    SendMessageW(hwnd, WM_HSCROLL, MAKEWPARAM(SB_THUMBPOSITION, GetShelfScrollMax()), 0);
    g.bks.nFocusAbm = 29;
    Save(hwnd, L"shelf_scrolled_to_end");

    CloseAllBoxesOnShelf();
    SendMessageW(hwnd, WM_HSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 0), 0);
    MoveWindow(hwnd, 0, 0, 1200, 700, TRUE);
    orvtest::PumpFor(300);
    g.bks.nFocusAbm = 0;
    Save(hwnd, L"shelf_wide");

    // Deleting the focused album: both questions are shown, the second declines.
    g.bks.nFocusAbm = 1;
    SetTimer(nullptr, 0, 700, DialogTick);
    SendMessageW(hwnd, WM_COMMAND, 20077, 0);
    Check(s_dialogStep == 2 && g.nAbm == 30, L"the deletion questions did not come as expected");

    DestroyWindow(hwnd);
    orvtest::PumpFor(100);

    // The tree form of the same bookshelf.
    wcscpy(g.szClsTv, L"ORVSCREENS_tv");
    INITCOMMONCONTROLSEX icc = {sizeof icc, ICC_TREEVIEW_CLASSES};
    InitCommonControlsEx(&icc);
    SetTreeViewMode(1);
    HWND frame = CreateTvFrameWindow();
    Check(frame != nullptr, L"the tree-view frame did not open");
    if (frame) {
        orvtest::PumpFor(1500);  // the menu bar comes after a second
        if (!orvtest::SaveWindowPng(frame, L"tree_bookshelf")) s_failures++;
        HWND tree = g_tvFrame.hwndTree;
        HTREEITEM album = TvFindItem(nullptr, g.bks.nActive, 4);
        if (album) TreeView_SelectItem(tree, TreeView_GetParent(tree, album));
        orvtest::PumpFor(300);
        if (!orvtest::SaveWindowPng(frame, L"tree_box")) s_failures++;
        TreeView_SelectItem(tree, album);
        Check(g_tvFrame.nSelAbm == 4, L"the tree did not show album 5");
        orvtest::PumpFor(300);
        if (!orvtest::SaveWindowPng(frame, L"tree_album")) s_failures++;
        DestroyWindow(frame);
        orvtest::PumpFor(100);
    }
    SetTreeViewMode(0);
    if (g.slider.hbm) DeleteObject(g.slider.hbm);
    RemoveTree(root);
    return s_failures ? 1 : 0;
}
