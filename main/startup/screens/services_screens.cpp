// The drive and folder selection dialogs, the search conditions, the new-folder name, the text
// entry dialogs, the save-changes dialog of an edited picture, the movie player, the hidden
// picture window, a balloon over a scratch bookshelf, the progress window, the version and
// rights boxes of the help menu and the backup reminder, each saved as a picture.
#include "main/shelfwindow/shelf_layout.h"
#include "main/shelfwindow/shelf_window.h"
#include "main/shelfwindow/tests/shelf_scratch.h"
#include "main/entry/backup_reminder.h"
#include "main/entry/balloon_help.h"
#include "main/menus/menu_sheet.h"
#include "main/startup/globals.h"
#include "main/startup/hidden_picture.h"
#include "main/startup/progress.h"
#include "main/startup/resource.h"
#include "main/startup/shared_commands.h"
#include "main/startup/select_dialogs.h"
#include "main/startup/text_dialogs.h"
#include "main/viewer/save_change_dialog.h"
#include "platform/Corvell/corvell.h"
#include "platform/Corvell/media_files.h"
#include "main/startup/message_boxes.h"
#include "shared/testing/program_folder.h"
#include "shared/testing/screens.h"
#include "shared/testing/test_movie.h"
#include <cstdio>
#include <functional>

namespace {

int s_failures;
std::function<void()> s_onTimer;

void CALLBACK Tick(HWND, UINT, UINT_PTR id, DWORD)
{
    KillTimer(nullptr, id);
    auto f = std::move(s_onTimer);
    s_onTimer = nullptr;
    if (f) f();
}

void Later(int ms, std::function<void()> f)
{
    s_onTimer = std::move(f);
    SetTimer(nullptr, 0, UINT(ms), Tick);
}

void Save(HWND hwnd, const wchar_t *name)
{
    if (!hwnd || !orvtest::SaveWindowPng(hwnd, name)) {
        orvtest::Log(L"services_screens: %ls not saved\n", name);
        s_failures++;
    }
}

// Shows the dialog, lets `fill` set it up, saves it and cancels it.
void Shoot(const wchar_t *templ, const wchar_t *caption, DLGPROC proc, const wchar_t *name,
           std::function<void(HWND)> fill = {}, LPARAM lp = 0)
{
    static const wchar_t *s_caption, *s_name;
    static std::function<void(HWND)> s_fill;
    s_caption = caption;
    s_name = name;
    s_fill = std::move(fill);
    Later(700, [] {
        HWND dlg = FindWindowW(L"#32770", s_caption);
        if (dlg && s_fill) s_fill(dlg);
        orvtest::PumpFor(300);
        Save(dlg, s_name);
        if (dlg) PostMessageW(dlg, WM_COMMAND, IDCANCEL, 0);
    });
    DialogBoxParamW(g.hInst, templ, nullptr, proc, lp);
}

} // namespace

int wmain()
{
    shelftest::ScratchShelf shelf = shelftest::SetUpScratchShelf(L"services_screens", testing_util::ProgramDir(),
                                                                 L"県道改良工事", L"SVCSCREEN", L"Orvante");
    GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof g.lfDefault, &g.lfDefault);
    wcscpy_s(g.szMyDocuments, shelf.root.c_str());
    CreateDirectoryW((shelf.root + L"\\工事写真").c_str(), nullptr);
    CreateDirectoryW((shelf.root + L"\\納品データ").c_str(), nullptr);
    HANDLE f = CreateFileW((shelf.root + L"\\写真一覧.txt").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0,
                           nullptr);
    CloseHandle(f);

    wcscpy_s(g.szSelDir, L"C:\\");
    g.nSrchMinKB = g.nSrchMaxKB = -1;
    Shoot(L"SELDRIVEDIALOG", L"ドライブの選択", SelDriveDlgProc, L"services_select_drive");
    wcscpy_s(g.szSrchName, L"現場;基礎");
    wcscpy_s(g.szSrchExt, L"jpg;tif");
    g.nSrchMinKB = 10;
    g.nSrchMaxKB = 8000;
    Shoot(L"SRCHCONDITIONDIALOG", L"検索条件", SrchConditionDlgProc, L"services_search_conditions");
    wcscpy_s(g.szSelDir, shelf.root.c_str());
    g.nSelDirMode = 3;
    Shoot(L"SELDIRDIALOG", L"フォルダの選択", SelDirDlgProc, L"services_select_folder");
    static wchar_t name[MAX_PATH] = L"新しいフォルダ";
    Shoot(L"MKDIRDIALOG", L"フォルダの作成", MkDirDlgProc, L"services_new_folder", {}, LPARAM(name));

    // The text entry dialogs: editing a page text, adding one with the kind to choose, and the
    // free-form text.
    static TEXT_DIALOG_PARAM text = {};
    text.lf = g.lfDefault;
    text.nSizePercent = 100;
    text.lpText = static_cast<wchar_t *>(AllocPtr(64 * sizeof(wchar_t)));
    if (text.lpText) wcscpy(text.lpText, L"第1工区 掘削状況");
    Shoot(L"EDITTEXTDIALOG", L"テキストを編集", EditTextDlgProc, L"services_text_edit", {}, LPARAM(&text));
    text.nKind = TEXT_KIND_ASK;
    Shoot(L"ADDTEXTDIALOG", L"テキストを入力", AddTextDlgProc, L"services_text_add", {}, LPARAM(&text));
    text.nKind = TEXT_KIND_FREE;
    Shoot(L"ADDFXTEXTDIALOG", L"自由型の文章を追加", AddTextDlgProc, L"services_text_free", {}, LPARAM(&text));
    FreePtr(&text.lpText);

    // How an edited picture is kept: of an album frame, and in tree-view form (no album choice).
    static SAVE_CHANGE_ANSWER answer = {SAVE_CHANGE_OVERWRITE, 1, 1};
    Shoot(L"SAVECHANGEDIALOG", L"編集された画像の扱い", SaveChangeDlgProc, L"services_save_changes", {}, LPARAM(&answer));
    answer.bInAlbum = 0;
    Shoot(L"SAVECHANGEDIALOG2", L"編集された画像の扱い", SaveChangeDlgProc, L"services_save_changes_tree", {},
          LPARAM(&answer));

    // The overwrite of a camera photo whose shooting data the new picture keeps: the question
    // that follows OK says so.
    SetMessageBoxCaption(LoadMyString(g.hInst, IDS_APP_TITLE));  // as start-up sets it
    static SAVE_CHANGE_ANSWER kept = {SAVE_CHANGE_OVERWRITE, 1, 1, 1};
    Shoot(L"SAVECHANGEDIALOG", L"編集された画像の扱い", SaveChangeDlgProc, L"services_save_changes_overwrite",
          [](HWND dlg) {
              CheckRadioButton(dlg, 13463, 13465, 13463);
              Later(700, [] {
                  HWND box = nullptr;
                  for (HWND w = FindWindowW(L"#32770", nullptr); w && !box; w = FindWindowExW(nullptr, w, L"#32770", nullptr))
                      if (IsWindowVisible(w) && GetDlgItem(w, 0xFFFF) && GetWindowThreadProcessId(w, nullptr) == GetCurrentThreadId())
                          box = w;
                  orvtest::PumpFor(300);
                  Save(box, L"services_overwrite_keeps_shooting_data");
                  if (box) PostMessageW(box, WM_COMMAND, IDNO, 0);
              });
              PostMessageW(dlg, WM_COMMAND, IDOK, 0);
          },
          LPARAM(&kept));

    // Files that cannot be read, named in one box.
    {
        const std::wstring a = shelf.root + L"\\工事写真\\第3工区 橋梁下部工 P3橋脚 フーチング配筋状況.JPG",
                           b = shelf.root + L"\\工事写真\\IMG_0042.JPG";
        const wchar_t *files[] = {a.c_str(), b.c_str()};
        Later(700, [] {
            HWND box = nullptr;
            for (HWND w = FindWindowW(L"#32770", nullptr); w && !box; w = FindWindowExW(nullptr, w, L"#32770", nullptr))
                if (IsWindowVisible(w) && GetWindowThreadProcessId(w, nullptr) == GetCurrentThreadId()) box = w;
            orvtest::PumpFor(300);
            Save(box, L"services_unreadable_files");
            if (box) PostMessageW(box, WM_COMMAND, IDOK, 0);
        });
        ShowUnreadableFiles(nullptr, files, 2);
    }

    // The library's movie player, while it plays.
    const std::wstring movie = shelf.root + L"\\現場記録.avi";
    static void *s_mov = nullptr;
    static volatile LONG s_stop = 0;
    if (testing_util::WriteTestMovie(movie.c_str(), 160, 120, 100, RGB(60, 120, 200), true) &&
        PreparePlayMov(nullptr, movie.c_str(), nullptr, &s_mov, nullptr, 0)) {
        Later(1500, [] {  // the block is well into the picture by then
            Save(FindWindowW(L"MCIWndClass", nullptr), L"services_movie_player");
            s_stop = 1;
        });
        PlayMov(s_mov, &s_stop);
    } else {
        orvtest::Log(L"services_screens: no movie to play\n");
        s_failures++;
    }

    // The hidden picture window, a moment after its keys were held.
    BYTE keys[256] = {};
    for (BYTE k : {'H', 'U', 'M', 'A'}) keys[k] = 0x80;
    SetKeyboardState(keys);
    const int egg = ShowEasterEggWindow();
    memset(keys, 0, sizeof keys);
    SetKeyboardState(keys);
    if (egg) {
        orvtest::PumpFor(900);
        HWND w = FindWindowW(L"TAVR_HUMA_WND", nullptr);
        Save(w, L"services_hidden_picture");
        if (w) SendMessageW(w, WM_KEYDOWN, VK_ESCAPE, 0);
        orvtest::PumpFor(100);
    } else {
        orvtest::Log(L"services_screens: no hidden picture window\n");
        s_failures++;
    }

    // A balloon over the second album of a small bookshelf.
    for (int i = 0; i < 4; ++i)
        shelftest::WriteScratchAlbum(shelf, i, (L"第" + std::to_wstring(i + 1) + L"工区").c_str(), 6);
    g.set.BHelp = g.set.TiBh = g.set.FiBh = 1;
    g.set.DspMenuBtn = 0;
    g.set.bhlpwait = 800;
    HWND hwnd = CreateBookshelfWindow(2);
    if (hwnd) {
        ShowWindow(hwnd, SW_SHOW);
        SetForegroundWindow(hwnd);
        SetFocus(hwnd);
        orvtest::PumpFor(500);
        CreateBalloonHelpTimerWindow();
        RECT rc;
        GetClientRect(hwnd, &rc);
        POINT at = {-1, -1};
        for (int y = rc.bottom / 2; y < rc.bottom && at.x < 0; y += 4)
            for (int x = 0; x < rc.right; x += 2) {
                POINT pt = {x, y};
                if (GetAlbumFromShelfPoint(pt) == 1 && HitTestBookshelf(pt) == 0) {
                    at = pt;
                    break;
                }
            }
        ClientToScreen(hwnd, &at);
        // The pointer moved over the shelf onto the spine, then rests.
        for (int dx : {-2, 0}) {
            SetCursorPos(at.x + dx, at.y);
            MSG move = {hwnd, WM_MOUSEMOVE, 0, 0};
            TrackBalloonHelp(&move);
        }
        DWORD start = GetTickCount();
        while (!HasBalloonHelp() && GetTickCount() - start < 4000) orvtest::PumpFor(50);
        orvtest::PumpFor(300);
        if (HasBalloonHelp()) {
            Save(GetBalloonHelpWindow(), L"services_balloon");
            // The balloon with the bookshelf behind it.
            RECT wr;
            GetWindowRect(hwnd, &wr);
            Save(hwnd, L"services_balloon_shelf");
        } else {
            orvtest::Log(L"services_screens: no balloon opened\n");
            s_failures++;
        }
        // The tip of a picture button of the bar (the settings button).
        CloseBalloonHelp();
        if (HWND button = GetDlgItem(hwnd, 10824)) {
            RECT br;
            GetWindowRect(button, &br);
            for (int dx : {-2, 0}) {
                SetCursorPos((br.left + br.right) / 2 + dx, (br.top + br.bottom) / 2);
                MSG move = {button, WM_MOUSEMOVE, 0, 0};
                TrackBalloonHelp(&move);
            }
            start = GetTickCount();
            while (!HasBalloonHelp() && GetTickCount() - start < 4000) orvtest::PumpFor(50);
            orvtest::PumpFor(300);
            if (HasBalloonHelp()) {
                // The balloon may stand above the bar, outside the window: the picture is the
                // part of the screen that holds both.
                RECT wr, br, both;
                GetWindowRect(hwnd, &wr);
                GetWindowRect(GetBalloonHelpWindow(), &br);
                UnionRect(&both, &wr, &br);
                orvtest::PumpFor(300);
                if (!orvtest::SaveScreenAreaPng(both, L"services_balloon_button")) {
                    orvtest::Log(L"services_screens: services_balloon_button not saved\n");
                    s_failures++;
                }
            } else {
                orvtest::Log(L"services_screens: no balloon over the settings button\n");
                s_failures++;
            }
        }
        // A spine's balloon with the commands of the bookshelf's menu as a strip of small icons.
        CloseBalloonHelp();
        g.set.DspMenuBtn = 1;
        RegisterMenuSheetClasses();
        static bool s_stripSaved;
        s_stripSaved = false;
        const UINT_PTR stripTimer = SetTimer(nullptr, 0, 300, [](HWND, UINT, UINT_PTR id, DWORD) {
            HWND sheet = GetMenuSheetWindow();
            if (!sheet || !GetBalloonHelpWindow()) return;
            KillTimer(nullptr, id);
            RECT br;
            GetWindowRect(GetBalloonHelpWindow(), &br);
            s_stripSaved = orvtest::SaveScreenAreaPng(br, L"services_balloon_strip");
            PostMessageW(sheet, WM_CLOSE, 0, 0);
        });
        for (int dx : {-2, 0}) {
            SetCursorPos(at.x + dx, at.y);
            MSG move = {hwnd, WM_MOUSEMOVE, 0, 0};
            TrackBalloonHelp(&move);
        }
        start = GetTickCount();
        while (!s_stripSaved && GetTickCount() - start < 6000) orvtest::PumpFor(50);
        KillTimer(nullptr, stripTimer);
        if (!s_stripSaved) {
            orvtest::Log(L"services_screens: no strip of small icons in the balloon\n");
            s_failures++;
        }
        CloseBalloonHelp();
        FreeMenuSheet();
        DestroyBalloonHelpTimerWindow();
        DestroyWindow(hwnd);
    } else {
        orvtest::Log(L"services_screens: no bookshelf window\n");
        s_failures++;
    }
    // The progress window of a long operation, part way, with its abort button.
    if (StartProgress(L"アルバムのバックアップを作成しています", 200, 1)) {
        StepProgress(90);
        orvtest::PumpFor(400);
        Save(FindWindowW(L"ProgBarWindow", nullptr), L"services_progress");
        EndProgress();
    } else {
        orvtest::Log(L"services_screens: no progress window\n");
        s_failures++;
    }

    // The help menu's version box and rights box.
    GetProgramVersion((testing_util::ProgramDir() + L"\\ORVANTE.BIN").c_str(), &g.dwVersionMS, &g.dwVersionLS);
    SetMessageBoxCaption(LoadMyString(g.hInst, IDS_APP_TITLE));  // as start-up sets it
    for (auto [command, name] : {std::pair<int, const wchar_t *>{20320, L"services_version_box"}, {20321, L"services_rights_box"}}) {
        static const wchar_t *s_boxName;
        s_boxName = name;
        Later(700, [] {
            HWND box = nullptr;
            for (HWND w = FindWindowW(L"#32770", nullptr); w && !box; w = FindWindowExW(nullptr, w, L"#32770", nullptr))
                if (IsWindowVisible(w) && GetWindowThreadProcessId(w, nullptr) == GetCurrentThreadId()) box = w;
            orvtest::PumpFor(300);
            Save(box, s_boxName);
            if (box) PostMessageW(box, WM_COMMAND, IDOK, 0);
        });
        HelpCmdProc(nullptr, command, nullptr);
    }

    // The start-up's reminder of a bookshelf with albums that was never backed up.
    {
        const std::wstring xml = L"\xFEFF<?xml version=\"1.0\" encoding=\"UTF-16\"?>\r\n<工事情報><工事件名等><工事名称>県道改良工事"
                                 L"</工事名称></工事件名等></工事情報>\r\n";
        HANDLE file = CreateFileW((shelf.data + L"\\VURUD.xml").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        DWORD done = 0;
        WriteFile(file, xml.data(), DWORD(xml.size() * sizeof(wchar_t)), &done, nullptr);
        CloseHandle(file);
        Shoot(L"BACKUPLISTDLG", L"本棚バックアップ促進", BackupListDlgProc, L"services_backup_reminder");
    }
    shelftest::TearDownScratchShelf(shelf);
    return s_failures ? 1 : 0;
}
