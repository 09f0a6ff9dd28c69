// The bookshelf window as a user sees it: a scratch bookshelf of 30 albums in 3 BOXes, built in
// this process and saved as pictures with its BOXes closed, one BOX open, a selection, scrolled
// to the end and in a wide window, the deletion and password questions, then the tree form with
// the bookshelf, a BOX and an album selected, and the album with pictures, one selected.
#include "main/menus/menu_sheet.h"
#include "main/menus/window_menus.h"
#include "main/shelfwindow/shelf_bks_services.h"
#include "main/storage/bks_password.h"
#include "main/shelfwindow/shelf_layout.h"
#include "main/shelfwindow/shelf_outputs.h"
#include "main/shelfwindow/shelf_paint.h"
#include "main/shelfwindow/shelf_state.h"
#include "main/shelfwindow/shelf_window.h"
#include "main/shelfwindow/tree_frame.h"
#include "main/shelfwindow/tree_drag.h"
#include "main/shelfwindow/tree_selection.h"
#include <shlobj.h>
#include <commctrl.h>
#include "main/startup/globals.h"
#include "main/storage/abm_wnd.h"
#include "main/storage/abm_paths.h"
#include "main/viewer/photo_window.h"
#include "shared/caldrix/photodb.h"
#include "main/storage/box_profile.h"
#include "main/storage/tests/bookshelf_test_util.h"
#include "shared/testing/drop_files.h"
#include "main/shelfwindow/tests/shelf_scratch.h"
#include "platform/Corvell/corvell.h"
#include "shared/testing/program_folder.h"
#include "shared/testing/screens.h"
#include <string>

namespace {

using namespace bkstest;
using namespace shelftest;

int s_failures;

void Save(HWND hwnd, const wchar_t *name)
{
    RedrawBookshelf(-1, 0, nullptr);
    if (!hwnd || !orvtest::SaveWindowPng(hwnd, name)) {
        orvtest::Log(L"shelf_screens: %ls not saved\n", name);
        s_failures++;
    }
}

void Check(bool ok, const wchar_t *what)
{
    if (!ok) {
        orvtest::Log(L"shelf_screens: %ls\n", what);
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

// The password question of a locked bookshelf, saved with a typed password, then cancelled.
void CALLBACK PasswordTick(HWND, UINT, UINT_PTR id, DWORD)
{
    HWND dlg = FindWindowW(L"#32770", L"パスワードの入力");
    if (!dlg || !IsWindowVisible(dlg)) return;
    KillTimer(nullptr, id);
    SetDlgItemTextW(dlg, 11240, L"secret");
    orvtest::PumpFor(200);
    if (!orvtest::SaveWindowPng(dlg, L"shelf_password_query")) s_failures++;
    PostMessageW(dlg, WM_COMMAND, IDCANCEL, 0);
}

// The visible dialog of this title, once it is up: its timer ends and the dialog is saved.
HWND SaveDialogWhenUp(UINT_PTR id, const wchar_t *title, const wchar_t *png)
{
    HWND dlg = FindWindowW(L"#32770", title);
    if (!dlg || !IsWindowVisible(dlg)) return nullptr;
    KillTimer(nullptr, id);
    orvtest::PumpFor(200);
    if (!orvtest::SaveWindowPng(dlg, png)) s_failures++;
    return dlg;
}

// The camera tools' notice, saved and closed with its close box.
void CALLBACK NoticeTick(HWND, UINT, UINT_PTR id, DWORD)
{
    if (HWND dlg = SaveDialogWhenUp(id, L"Draskel連携について", L"shelf_camera_notice")) PostMessageW(dlg, WM_CLOSE, 0, 0);
}

// The scope of the nonconforming-image search, saved and cancelled.
void CALLBACK SearchScopeTick(HWND, UINT, UINT_PTR id, DWORD)
{
    if (HWND dlg = SaveDialogWhenUp(id, L"要領・基準に準拠しない画像を検索", L"shelf_search_scope"))
        PostMessageW(dlg, WM_COMMAND, IDCANCEL, 0);
}

// The right-button menu as a pop-up menu, saved and closed.
void CALLBACK PopupMenuTick(HWND, UINT, UINT_PTR id, DWORD)
{
    HWND menu = FindWindowW(L"#32768", nullptr);
    if (!menu || !IsWindowVisible(menu)) return;
    KillTimer(nullptr, id);
    orvtest::PumpFor(200);
    if (!orvtest::SaveWindowPng(menu, L"shelf_menu_album")) s_failures++;
    EndMenu();
}

// The right-button menu as the command sheet, saved and closed.
void CALLBACK MenuSheetTick(HWND, UINT, UINT_PTR id, DWORD)
{
    HWND sheet = GetMenuSheetWindow();
    if (!sheet || !IsWindowVisible(sheet)) return;
    KillTimer(nullptr, id);
    orvtest::PumpFor(400);
    if (!orvtest::SaveWindowPng(sheet, L"shelf_menu_sheet_box")) s_failures++;
    PostMessageW(sheet, WM_CLOSE, 0, 0);
}

// 画像を登録 over an empty bookshelf: the sheet, then the box that says what it is for.
void CALLBACK RegisterBoxTick(HWND, UINT, UINT_PTR id, DWORD)
{
    if (HWND box = SaveDialogWhenUp(id, nullptr, L"shelf_register_picture_box")) PostMessageW(box, WM_COMMAND, IDOK, 0);
}

void CALLBACK EmptyShelfSheetTick(HWND, UINT, UINT_PTR id, DWORD)
{
    HWND sheet = GetMenuSheetWindow();
    if (!sheet || !IsWindowVisible(sheet)) return;
    KillTimer(nullptr, id);
    orvtest::PumpFor(400);
    if (!orvtest::SaveWindowPng(sheet, L"shelf_menu_sheet_empty_shelf")) s_failures++;
    POINT pt;
    if (GetMenuSheetClickPoint(113, &pt)) {
        SetTimer(nullptr, 0, 300, RegisterBoxTick);
        SendMessageW(sheet, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
    } else {
        Check(false, L"画像を登録 is not on the sheet");
    }
    PostMessageW(sheet, WM_CLOSE, 0, 0);
}

} // namespace

int wmain()
{
    std::wstring program = orvtest::ProgramFolder();
    if (program.empty()) program = testing_util::ProgramDir();
    ScratchShelf shelf = SetUpScratchShelf(L"shelf_screens", program, L"市道改良工事", L"ORVSCREENS", L"工事写真");
    for (int i = 0; i < 30; ++i)
        Check(WriteScratchAlbum(shelf, i, kTitles[i], 4 + (i * 7) % 40), L"album profile not written");
    WriteScratchBox(shelf, 1, L"基礎工", 3, 5, 1);
    WriteScratchBox(shelf, 2, L"躯体工", 12, 4, 2);
    WriteScratchBox(shelf, 3, L"外構工", 20, 6, 3);
    WriteStandard(shelf.data, 26);
    GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof g.lfDefault, &g.lfDefault);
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

    // Titles lying sideways along the spines of the first albums.
    for (int i = 0; i < 3; ++i) static_cast<ABM_WND *>(g.lpAbm)[i].YokoTitle = 1;
    Save(hwnd, L"shelf_sideways_titles");
    for (int i = 0; i < 3; ++i) static_cast<ABM_WND *>(g.lpAbm)[i].YokoTitle = 0;

    // The right button over an album: the menu's normal form as a pop-up menu; over a closed
    // BOX: its group form as the command sheet.
    {
        const int was = g.set.menutype;
        RegisterMenuSheetClasses();
        RECT rc;
        GetClientRect(hwnd, &rc);
        g.set.menutype = 1;
        SetTimer(nullptr, 0, 300, PopupMenuTick);
        int x = GetAlbumSpineX(1) - g.bks.nScrollPos + 5;
        SendMessageW(hwnd, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(x, rc.bottom / 3));
        Check(!GetCurrentPopupMenu(), L"the pop-up menu stayed");
        g.set.menutype = 2;
        SetTimer(nullptr, 0, 300, MenuSheetTick);
        x = GetAlbumSpineX(3) - g.bks.nScrollPos + 5;
        SendMessageW(hwnd, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(x, rc.bottom / 3));
        Check(!IsMenuSheetOpen(), L"the command sheet stayed");
        g.set.menutype = was;
    }

    // Deleting the focused album: both questions are shown, the second declines.
    g.bks.nFocusAbm = 1;
    SetTimer(nullptr, 0, 700, DialogTick);
    SendMessageW(hwnd, WM_COMMAND, 20077, 0);
    Check(s_dialogStep == 2 && g.nAbm == 30, L"the deletion questions did not come as expected");

    QUERY_PASSWORD_PARAM q = {g.bks.nActive, L"pass"};
    SetTimer(nullptr, 0, 300, PasswordTick);
    Check(DialogBoxParamW(g.hInst, L"QUERYPASSWORDDIALOG", hwnd, QueryPasswordDlgProc, LPARAM(&q)) == 0,
          L"the password question did not end with its cancel");

    // The notice before the first start of a camera photo-sorting tool, from the program
    // folder as a user gets it.
    {
        g.set.PeskMessage = g.set.PeskMenu = 0;
        SetTimer(nullptr, 0, 300, NoticeTick);
        Check(RunSorventCmdProc(hwnd) == 0, L"the camera notice did not end with its close box");
    }
    SetTimer(nullptr, 0, 300, SearchScopeTick);
    Check(SearchEditedImagesCmdProc(hwnd, ShelfAlbum(0), 20711) == 0, L"the search scope did not end with its cancel");

    DestroyWindow(hwnd);
    orvtest::PumpFor(100);

    // The tree form of the same bookshelf.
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
        // Pictures dropped into the album, one of them selected besides the focused one.
        std::wstring pics = Join(Join(program, L"COVER\\BOX"), L"BOXBK");
        std::vector<std::wstring> files;
        for (const wchar_t *name : {L"BOXBK_01.JPG", L"BOXBK_02.JPG", L"BOXBK_03.JPG"}) files.push_back(Join(pics, name));
        HDROP h = testing_util::MakeDrop(files);
        TvThumbPaneMsgDropfiles(g_tvFrame.hwndThumbPane, WPARAM(h), -1);
        g_tvFrame.nFocus = 0;
        SelectTvThumb(2, false, true);
        TvShowAlbumThumbs();
        TvUpdateStatusText();
        if (ABM_WND *shown = ShelfAlbum(g_tvFrame.nSelAbm); shown && shown->lpFrame && shown->lpFrame[0].hCell)
            SetFocus(shown->lpFrame[0].hCell);
        orvtest::PumpFor(300);
        Check(HasTvThumbSelection(), L"the thumbnail selection was not made");
        if (!orvtest::SaveWindowPng(frame, L"tree_album_pictures")) s_failures++;
        // The first picture in its photo window, with photo information beside it.
        if (ABM_WND *shown = ShelfAlbum(g_tvFrame.nSelAbm); shown && shown->lpFrame && shown->lpFrame[0].hCell) {
            wchar_t xml[MAX_PATH] = L"";
            if (GetFrameFilePath(shown, 0, xml) && ChangeFileExtension(xml, L"XML")) {
                KXPhotoInfSet(xml, L"施工状況写真", L"施工中", L"道路土工", L"掘削工", L"");
                KXPhotoTitleSet(xml, L"基礎 砕石 敷均し状況");
            }
            SendMessageW(shown->lpFrame[0].hCell, WM_LBUTTONDBLCLK, 0, MAKELPARAM(20, 20));
            Check(GetPhotoWndCount() == 1, L"the photo window did not open");
            if (PHOTO_WND *photo = GetPhotoWnd(0)) {
                orvtest::PumpFor(400);
                if (!orvtest::SaveWindowPng(photo->hWnd, L"photo_window")) s_failures++;
                DestroyWindow(photo->hWnd);
            }
        }
        DestroyWindow(frame);
        orvtest::PumpFor(100);
    }
    SetTreeViewMode(0);
    TearDownScratchShelf(shelf);

    // A bookshelf without albums, its command sheet and 画像を登録 on it.
    shelf = SetUpScratchShelf(L"shelf_screens_empty", program, L"市道改良工事", L"ORVSCREENE", L"工事写真");
    WriteStandard(shelf.data, 26);
    hwnd = CreateBookshelfWindow(2);
    Check(hwnd != nullptr && g.nAbm == 0, L"the empty bookshelf did not open");
    if (hwnd) {
        orvtest::PumpFor(500);
        const int was = g.set.menutype;
        RegisterMenuSheetClasses();
        g.set.menutype = 2;
        RECT rc;
        GetClientRect(hwnd, &rc);
        SetTimer(nullptr, 0, 300, EmptyShelfSheetTick);
        SendMessageW(hwnd, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(rc.right - 40, rc.bottom / 2));
        Check(!IsMenuSheetOpen(), L"the command sheet stayed");
        g.set.menutype = was;
        DestroyWindow(hwnd);
        orvtest::PumpFor(100);
    }
    TearDownScratchShelf(shelf);
    return s_failures ? 1 : 0;
}
