// The menus of the three windows in their forms, the command sheet over an album and a
// bookshelf window, every page of the program and bookshelf settings dialogs and the layout
// change of every album, each shown in this process and saved as a picture.
#include "main/albumwindow/album_window.h"
#include "main/albumwindow/tests/album_fixture.h"
#include "main/menus/bks_settings.h"
#include "main/menus/common_menus.h"
#include "main/menus/command_sheet.h"
#include "main/menus/menu_items.h"
#include "main/menus/menu_sheet.h"
#include "main/menus/settings.h"
#include "main/menus/settings_dialog.h"
#include "main/menus/window_menus.h"
#include "main/shelfwindow/shelf_window.h"
#include "main/shelfwindow/tests/shelf_scratch.h"
#include "main/startup/globals.h"
#include "main/startup/text_dialogs.h"
#include "main/storage/frame_picture_blocks.h"
#include "platform/Corvell/corvell.h"
#include "shared/testing/program_folder.h"
#include "shared/testing/screens.h"
#include "main/design/album_skin.h"
#include <commctrl.h>
#include <functional>
#include <string>
#include <vector>

namespace {

// Runs the program's own menu, sheet and dialog code and saves a picture of what appears. Menu
// tracking and modal dialogs hold the thread in their own message loops, so a callback is queued
// with Later before the blocking call; it fires inside that loop, finds the window, saves it and
// closes it, which lets the call return. This variable is the single slot for that callback, so
// one must have fired before the next is queued. wmain fills the globals by hand, then goes
// through menus, dialogs and finally the sheets over real windows.
std::function<void()> s_onTimer;
// Pictures that could not be saved, windows that did not open and sheets without a tile; the run
// goes on after them, and a count above zero makes the exit code 1.
int s_failures;

// Makes the repeating Windows timer fire once. The callback is moved out and the slot emptied
// before the call, because the callback may itself call Later, as the steps of ShootTabs do;
// clearing afterwards would wipe the step just queued.
void CALLBACK Tick(HWND, UINT, UINT_PTR id, DWORD)
{
    KillTimer(nullptr, id);
    if (s_onTimer) {
        auto f = std::move(s_onTimer);
        s_onTimer = nullptr;
        f();
    }
}

void Later(int ms, std::function<void()> f)
{
    s_onTimer = std::move(f);
    // Without a window the id 0 is ignored and Windows makes a new one, which Tick receives and
    // kills. The timer needs a running message loop to fire: the menu's, the dialog's or
    // PumpFor's.
    SetTimer(nullptr, 0, UINT(ms), Tick);
}

void Save(HWND hwnd, const wchar_t *name)
{
    // A null window counts as a failure too, so callers can pass on the result of FindWindowW
    // unchecked.
    if (!hwnd || !orvtest::SaveWindowPng(hwnd, name)) {
        orvtest::Log(L"menus_screens: %ls not saved\n", name);
        s_failures++;
    }
}

LRESULT OwnerMsgMeasure(HWND h, UINT m, WPARAM w, LPARAM l) { return MenuMsgMeasureitem(h, m, w, l); }
LRESULT OwnerMsgDraw(HWND h, UINT m, WPARAM w, LPARAM l) { return MenuMsgDrawitem(h, m, w, l); }
constexpr MSG_HANDLER kOwnerTable[] = {{WM_MEASUREITEM, OwnerMsgMeasure}, {WM_DRAWITEM, OwnerMsgDraw}, {0, nullptr}};

HWND MakeOwner(const wchar_t *cls, const wchar_t *title)
{
    WNDCLASSEXW wc = {sizeof wc};
    wc.hInstance = g.hInst;
    wc.hbrBackground = GetSysColorBrush(COLOR_APPWORKSPACE);
    wc.lpszClassName = cls;
    RegisterTableClass(wc, kOwnerTable);
    HWND hwnd = CreateWindowW(cls, title, WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 40, 900, 700, nullptr, nullptr,
                              g.hInst, nullptr);
    orvtest::PumpFor(200);
    return hwnd;
}

// Tracks the menu and saves the menu window once it is up.
void ShotMenu(HWND owner, HMENU menu, const wchar_t *name)
{
    // Queued before TrackPopupMenu, which does not return until EndMenu closes the menu. #32768 is
    // the system's window class for menus.
    Later(600, [name] {
        HWND popup = FindWindowW(L"#32768", nullptr);
        Save(popup, name);
        EndMenu();
    });
    TrackPopupMenu(menu, TPM_RIGHTBUTTON, 60, 60, 0, owner, nullptr);
    // The menu belongs to this function once passed in: it is attached to no window, so nothing
    // else would destroy it.
    DestroyMenu(menu);
}

// Saves every tab page of the dialog with the caption, then cancels it.
void ShootTabs(const wchar_t *caption, std::vector<std::wstring> names)
{
    // Static because ShootTabs returns before the dialog even opens: the steps run later from the
    // timer, when locals would be gone. A new call overwrites them, so the previous dialog must
    // have been closed first.
    static int page;
    static std::vector<std::wstring> s_names;
    static const wchar_t *s_caption;
    static std::function<void()> next;
    page = 0;
    s_names = std::move(names);
    s_caption = caption;
    next = [] {
        HWND dlg = FindWindowW(L"#32770", s_caption);
        // The dialog may still be starting up; look again in 300 ms.
        if (!dlg) {
            Later(300, next);
            return;
        }
        HWND tab = GetDlgItem(dlg, 13100);
        // Stops at the shorter of tabs and names. With one name, page 0 is saved, then 1 < 1 fails
        // and the dialog is cancelled, whatever further tabs it has.
        if (page < TabCtrl_GetItemCount(tab) && page < int(s_names.size())) {
            TabCtrl_SetCurSel(tab, page);
            // TabCtrl_SetCurSel sends no notification, so the dialog would keep showing the old
            // page; TCN_SELCHANGE is sent by hand, as a click on the tab would cause it.
            NMHDR nm = {tab, 13100, UINT(TCN_SELCHANGE)};
            SendMessageW(dlg, WM_NOTIFY, 13100, LPARAM(&nm));
            orvtest::PumpFor(300);
            Save(dlg, s_names[size_t(page)].c_str());
            page++;
            Later(100, next);
            return;
        }
        // Posted, not sent, so that the dialog closes from its own loop after this callback has
        // returned.
        PostMessageW(dlg, WM_COMMAND, IDCANCEL, 0);
    };
    Later(500, next);
}

// The active preview tile stands on its shadow, drawn only under a tile that has a picture of
// its window: the sheet's centre is not left empty.
bool HasTilePicture(HWND sheet)
{
    int w = 0, h = 0;
    std::vector<DWORD> px;
    if (!sheet || !orvtest::detail::GrabPixels(sheet, false, w, h, px)) return false;
    RECT wr;
    GetWindowRect(sheet, &wr);
    POINT origin = {0, 0};
    ClientToScreen(sheet, &origin);
    // The grabbed pixels cover the whole window with its frame, while the search area is in client
    // coordinates. With a client origin 8 right of and 31 below the window's corner, client point
    // (218, 130) is read at (226, 161).
    const int ox = origin.x - wr.left, oy = origin.y - wr.top;
    // The upper bounds also stop at the picture's edge, so a smaller sheet is not read past its
    // pixels. The mask drops the top byte, leaving just the colour to compare.
    for (int y = 130; y < 410 && oy + y < h; ++y)
        for (int x = 218; x < 500 && ox + x < w; ++x)
            if ((px[size_t(oy + y) * w + ox + x] & 0xFFFFFF) == 0x787882) return true;
    return false;
}

void SaveSheet(const wchar_t *name)
{
    HWND sheet = GetMenuSheetWindow();
    Save(sheet, name);
    // A missing sheet was already counted by Save, so the tile check is left out for it.
    if (sheet && !HasTilePicture(sheet)) {
        orvtest::Log(L"menus_screens: %ls shows no preview tile\n", name);
        s_failures++;
    }
    PostMessageW(sheet, WM_CLOSE, 0, 0);
}

// The command sheet over a real album window with a frame chosen, and over a real bookshelf
// window with an album chosen: its tiles show those windows as they draw themselves.
void ShootCommandSheets()
{
    g.set.menutype = 2;
    shelftest::ScratchShelf shelf =
        shelftest::SetUpScratchShelf(L"menus_screens", testing_util::ProgramDir(), L"市道改良工事", L"MENUSCREEN", L"Orvante");
    const wchar_t *const titles[] = {L"着工前", L"基礎工事", L"躯体工", L"完成"};
    for (int i = 0; i < 4; ++i) shelftest::WriteScratchAlbum(shelf, i, titles[i], 6);
    // Index 1 is 基礎工事 in the titles above, the same album that the menu state below names, so the
    // window and the sheet's caption agree.
    g.bks.nFocusAbm = 1;
    HWND bks = CreateBookshelfWindow(2);
    if (bks) {
        ShowWindow(bks, SW_SHOW);
        orvtest::PumpFor(800);
        RegisterMenuSheetClasses();
        BKS_MENU_STATE b = {};
        b.onAlbum = true;
        b.noneInBox = true;
        b.pszAlbumTitle = L"基礎工事";
        // Queued first because the window is destroyed right after ShowBksPopupMenu: that call has
        // to last until SaveSheet has taken its picture and posted WM_CLOSE.
        Later(1200, [] { SaveSheet(L"command_sheet_shelf"); });
        POINT pt = {400, 300};
        // The popup functions are given screen coordinates, so the point is converted from the
        // window's client area.
        ClientToScreen(bks, &pt);
        ShowBksPopupMenu(bks, &pt, &b);
        DestroyWindow(bks);
        orvtest::PumpFor(100);
    } else {
        orvtest::Log(L"menus_screens: no bookshelf window\n");
        s_failures++;
    }
    // The first scratch shelf is taken down before the second is set up in the block below, whose
    // end destroys it.
    shelftest::TearDownScratchShelf(shelf);
    {
        abmwtest::ScratchShelf scratch(8);
        ABM_WND &a = scratch[0];
        lstrcpynW(a.szName, L"基礎工事", 128);
        for (int k = 0; k < a.nNum; ++k) FreeFrameThumb(&a, k);
        FreePtr(&a.lpFrame);  // the window reads the profile itself
        // Both the result and the handle are checked, since the lines below send messages straight
        // to the window.
        if (OpenAlbumWindow(nullptr, &a, 1) == 1 && IsWindow(a.hWnd)) {
            SetWindowPos(a.hWnd, HWND_TOP, 20, 20, 0, 0, SWP_NOSIZE);
            SendMessageW(a.hWnd, WM_KEYDOWN, VK_RIGHT, 0);  // the first spread
            orvtest::PumpFor(600);
            RegisterMenuSheetClasses();
            a.nFocus = 1;
            // The sheet's tile shows the window as it draws itself, so the chosen frame has to be
            // redrawn and the messages pumped before the sheet opens.
            RedrawAlbumWindow(&a, nullptr);
            orvtest::PumpFor(300);
            ABM_MENU_STATE s = {};
            s.spreadShown = s.frame = s.file = s.filePresent = s.photoXml = true;
            s.pszAlbumTitle = a.szName;
            s.pszFrameFile = L"IMG_1.BMP";
            Later(1200, [] { SaveSheet(L"command_sheet_album_frame"); });
            POINT pt = {400, 300};
            ClientToScreen(a.hWnd, &pt);
            ShowAbmPopupMenu(a.hWnd, &pt, &s);
            DestroyWindow(a.hWnd);
            orvtest::PumpFor(100);
        } else {
            orvtest::Log(L"menus_screens: the album window did not open\n");
            s_failures++;
        }
    }
}

} // namespace

int wmain()
{
    g.hInst = GetModuleHandleW(nullptr);
    g.nDpi = 96;
    wcscpy_s(g.szInstallDir, testing_util::ProgramDir().c_str());
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    swprintf(g.szProfile, MAX_PATH, L"%lsmenus_screens_Profile.dat", temp);
    swprintf(g.szBksProf, MAX_PATH, L"%lsmenus_screens_BKSPROF.DAT", temp);
    wcscpy_s(g.szAppDataDir, temp);
    wcscpy_s(g.szSettingsDir, temp);
    // Removes the profile an earlier run may have left in the temp folder, before LoadSettings
    // reads it; otherwise the pictures could depend on old settings.
    DeleteFileW(g.szProfile);
    g.bDataWritable = 1;
    GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof g.lfDefault, &g.lfDefault);
    LoadSettings();
    g.bks.nPlanFlag = 30;
    g.bks.nNum = 1;
    g.nAbm = 3;
    // The settings dialogs hold a tab control, whose class must be registered before such a dialog
    // can be created.
    INITCOMMONCONTROLSEX icc = {sizeof icc, ICC_TAB_CLASSES};
    InitCommonControlsEx(&icc);

    HWND album = MakeOwner(L"ALBUMB", L"アルバム");
    HWND shelf = MakeOwner(L"menus_screens_itiran", L"本棚");
    HWND image = MakeOwner(L"menus_screens_gazo", L"画像");

    struct ABM_SHOT {
        const wchar_t *name;
        std::function<void(ABM_MENU_STATE &)> set;
    } abmShots[] = {
        {L"menu_album_normal_frame", [](ABM_MENU_STATE &s) { s.frame = s.file = s.filePresent = s.photoXml = true; }},
        {L"menu_album_normal_page", [](ABM_MENU_STATE &) {}},
        {L"menu_album_multi", [](ABM_MENU_STATE &s) { s.frame = s.file = s.multiSelection = s.stillSelection = true; }},
        {L"menu_album_deleted", [](ABM_MENU_STATE &s) { s.frame = s.file = s.deletedImages = true; }},
        {L"menu_album_digital", [](ABM_MENU_STATE &s) { s.frame = s.file = true; s.nKind = 1; }},
    };
    for (auto &shot : abmShots) {
        ABM_MENU_STATE s = {};
        s.spreadShown = true;
        // Starts from a zeroed state with a spread shown, so an entry of the table names just the
        // flags in which its menu differs.
        shot.set(s);
        // The common menus are made before the menu is built and kept until it has been shown and
        // destroyed.
        CreateCommonMenus();
        ShotMenu(album, BuildAbmMenu(album, s), shot.name);
        DestroyCommonMenus();
    }
    struct BKS_SHOT {
        const wchar_t *name;
        std::function<void(BKS_MENU_STATE &)> set;
    } bksShots[] = {
        {L"menu_shelf_normal", [](BKS_MENU_STATE &s) { s.onAlbum = true; }},
        {L"menu_shelf_group", [](BKS_MENU_STATE &s) { s.onAlbum = s.severalSelected = true; }},
        {L"menu_shelf_deleted", [](BKS_MENU_STATE &s) { s.onAlbum = s.deletedImages = true; }},
        {L"menu_shelf_digital", [](BKS_MENU_STATE &s) { s.onAlbum = true; s.nKind = 1; }},
    };
    for (auto &shot : bksShots) {
        BKS_MENU_STATE s = {};
        s.noneInBox = true;
        shot.set(s);
        CreateCommonMenus();
        ShotMenu(shelf, BuildBksMenu(shelf, s), shot.name);
        DestroyCommonMenus();
    }
    {
        IMG_MENU_STATE s = {};
        s.stillType = true;
        CreateCommonMenus();
        ShotMenu(image, BuildImgMenu(image, s), L"menu_image_normal");
        // The state is reused, so stillType stays set for the composing menu as well.
        s.composing = s.itemSelected = s.itemHit = true;
        ShotMenu(image, BuildImgMenu(image, s), L"menu_image_composing");
        DestroyCommonMenus();
    }
    // Affects the three menus built in the block below; it is put back to 0 before the settings
    // dialogs open.
    g.bViewer = 1;
    {
        ABM_MENU_STATE s = {};
        s.spreadShown = s.frame = s.file = true;
        CreateCommonMenus();
        ShotMenu(album, BuildAbmMenu(album, s), L"menu_album_viewer");
        BKS_MENU_STATE b = {};
        b.onAlbum = true;
        ShotMenu(shelf, BuildBksMenu(shelf, b), L"menu_shelf_viewer");
        IMG_MENU_STATE i = {};
        i.stillType = true;
        ShotMenu(image, BuildImgMenu(image, i), L"menu_image_viewer");
        DestroyCommonMenus();
    }
    g.bViewer = 0;

    // Every page of the program settings dialog.
    ShootTabs(L"設定", {L"settings_disp", L"settings_menu", L"settings_img", L"settings_imgtori", L"settings_dataadm",
                        L"settings_backup", L"settings_checkexif", L"settings_alt"});
    // Returns once the last step of ShootTabs has cancelled the dialog, which frees the static
    // state for the next call.
    SettingCmdProc(shelf);

    // The bookshelf settings: the three photo pages by plan flag, then the other pages.
    wchar_t shelfDir[MAX_PATH];
    // Points the bookshelf's data folders at a directory in the temp folder, so the dialogs work
    // on that and not on a real shelf.
    swprintf(shelfDir, MAX_PATH, L"%lsmenus_screens_shelf", temp);
    CreateDirectoryW(shelfDir, nullptr);
    wcscpy_s(g.szDataMngDir, shelfDir);
    wcscpy_s(g.bks.szDataDir, shelfDir);
    g.nAbm = 0;
    g.bks.nPlanFlag = 30;
    ShootTabs(L"本棚の設定", {L"bks_settings_photo", L"bks_settings_datadir", L"bks_settings_backup",
                              L"bks_settings_password"});
    BksSettingCmdProc(shelf);
    // The flag is changed between dialogs, not while one is open. A single name is given here and
    // for 76, so just the first page is saved again.
    g.bks.nPlanFlag = 31;
    ShootTabs(L"本棚の設定", {L"bks_settings_photo_repair"});
    BksSettingCmdProc(shelf);
    g.bks.nPlanFlag = 76;
    ShootTabs(L"本棚の設定", {L"bks_settings_photo_building"});
    BksSettingCmdProc(shelf);

    // The layout change of every album, both changes on, with the album design's mount papers.
    LoadAlbumDesign();
    Later(800, [] {
        HWND dlg = FindWindowW(L"#32770", L"レイアウト一括変更");
        // The page with the controls is a dialog of its own inside the outer one, hence the same
        // window class. Without it the clicks are skipped, but the outer dialog is still saved and
        // closed.
        HWND page = dlg ? FindWindowExW(dlg, nullptr, L"#32770", nullptr) : nullptr;
        if (page) {
            // BM_CLICK works like a user's click and notifies the page, so its handlers run;
            // setting the check mark alone would send no notification.
            SendDlgItemMessageW(page, 14846, BM_CLICK, 0, 0);
            SendDlgItemMessageW(page, 14842, BM_CLICK, 0, 0);
            SendDlgItemMessageW(page, 12167, BM_CLICK, 0, 0);
            orvtest::PumpFor(300);
        }
        Save(dlg, L"layout_all_change");
        if (dlg) PostMessageW(dlg, WM_COMMAND, IDCANCEL, 0);
    });
    ChangeAllLayoutCmdProc(shelf);
    // The design stays loaded until the dialog that shows its mount papers has closed.
    FreeAlbumDesign();

    // The text entry dialogs of the album pages, pictures and covers.
    struct TEXT_SHOT {
        const wchar_t *templ, *caption, *name;
        DLGPROC proc;
        int kind;
    } textShots[] = {
        {L"ADDTEXTDIALOG", L"テキストを入力", L"text_add", AddTextDlgProc, TEXT_KIND_ASK},
        {L"ADDFXTEXTDIALOG", L"自由型の文章を追加", L"text_add_free", AddTextDlgProc, TEXT_KIND_FREE},
        {L"EDITTEXTDIALOG", L"テキストを編集", L"text_edit", EditTextDlgProc, TEXT_KIND_HORIZONTAL},
    };
    for (auto &t : textShots) {
        // Static so that the lambda can reach the entry without capturing it. The pointer stays
        // good because DialogBoxParamW returns only after the dialog has closed, within the same
        // pass of the loop.
        static const TEXT_SHOT *s_shot;
        s_shot = &t;
        TEXT_DIALOG_PARAM p = {};
        // Heap memory, matched by the FreePtr after the dialog. FreePtr is given the pointer's
        // address and so frees what p.lpText holds at that time.
        p.lpText = static_cast<wchar_t *>(AllocPtr(64 * sizeof(wchar_t)));
        wcscpy_s(p.lpText, 64, L"基礎工事　配筋状況");
        p.nSizePercent = 100;
        p.nKind = t.kind;
        Later(800, [] {
            HWND dlg = FindWindowW(L"#32770", s_shot->caption);
            if (dlg && s_shot->kind == TEXT_KIND_ASK) SetDlgItemTextW(dlg, 13620, L"基礎工事　配筋状況");
            orvtest::PumpFor(200);
            Save(dlg, s_shot->name);
            if (dlg) PostMessageW(dlg, WM_COMMAND, IDCANCEL, 0);
        });
        DialogBoxParamW(g.hInst, t.templ, shelf, t.proc, LPARAM(&p));
        FreePtr(&p.lpText);
    }

    DestroyWindow(album);
    DestroyWindow(shelf);
    DestroyWindow(image);
    ShootCommandSheets();
    return s_failures ? 1 : 0;
}
