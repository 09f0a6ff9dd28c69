// An album window filled from a folder of 50 camera photos through its menu command, with the
// folder choice, the album-name dialog and the deletion question on the way, each saved as a
// picture; then the small command dialogs (data choice, drive choice, separation, page count,
// frame position, joining, plain picture, resizing, duplication, capture, internet link, album
// choice, the animated bookend's interval).
#include "main/albumcommands/tests/abmcmd_test_util.h"
#include "main/albumcommands/abm_bks_commands.h"
#include "main/albumcommands/abm_frame_commands.h"
#include "main/albumcommands/abm_setting_dialog.h"
#include "main/albumcommands/creatabm_settings.h"
#include "main/albumwindow/album_layout.h"
#include "main/albumwindow/album_window.h"
#include "main/design/album_skin.h"
#include "main/startup/profile_writers.h"
#include "shared/testing/program_folder.h"
#include "shared/testing/screens.h"
#include <commctrl.h>
#include <commdlg.h>
#include <dlgs.h>
#include <atomic>
#include <cstdio>
#include <thread>

namespace {

std::atomic<int> s_failures;

void Save(HWND hwnd, const wchar_t *name)
{
    if (!hwnd || !orvtest::SaveWindowPng(hwnd, name)) {
        orvtest::Log(L"commands_screens: %ls not saved\n", name);
        s_failures++;
    }
}

// Acts in the dialogs from a second thread while the window thread runs them.
HWND WaitFor(const wchar_t *title)
{
    for (int k = 0; k < 200; ++k) {
        HWND h = FindWindowW(L"#32770", title);
        if (h && IsWindowVisible(h)) return h;
        Sleep(50);
    }
    orvtest::Log(L"commands_screens: no window %ls\n", title);
    s_failures++;
    return nullptr;
}

// The folder browser fills its tree after it shows; the preselected folder is waited for.
void WaitForTreeText(HWND dlg, const std::wstring &want)
{
    HWND tree = dlg ? FindWindowExW(dlg, nullptr, L"SysTreeView32", nullptr) : nullptr;
    for (int k = 0; tree && k < 1000; ++k) {
        wchar_t text[MAX_PATH] = L"";
        TVITEMW tv = {};
        tv.mask = TVIF_TEXT;
        tv.hItem = TreeView_GetSelection(tree);
        tv.pszText = text;
        tv.cchTextMax = MAX_PATH;
        if (tv.hItem && TreeView_GetItem(tree, &tv) && want == text) return;
        Sleep(10);
    }
    orvtest::Log(L"commands_screens: the folder was not preselected\n");
    s_failures++;
}

// The shell's folder browser of this process, found by its tree (its caption is the shell's).
HWND WaitForFolderBrowser()
{
    for (int k = 0; k < 200; ++k) {
        for (HWND h = FindWindowExW(nullptr, nullptr, L"#32770", nullptr); h; h = FindWindowExW(nullptr, h, L"#32770", nullptr)) {
            DWORD pid = 0;
            GetWindowThreadProcessId(h, &pid);
            if (pid == GetCurrentProcessId() && IsWindowVisible(h) && FindWindowExW(h, nullptr, L"SysTreeView32", nullptr))
                return h;
        }
        Sleep(50);
    }
    orvtest::Log(L"commands_screens: no folder browser\n");
    s_failures++;
    return nullptr;
}

void Press(HWND dlg, int id)
{
    if (dlg) PostMessageW(dlg, WM_COMMAND, id, 0);
}

// Shows tab i of the settings dialog as a click on it would.
void SelectTab(HWND dlg, int i)
{
    HWND tab = GetDlgItem(dlg, 13460);
    SendMessageW(tab, TCM_SETCURSEL, i, 0);
    NMHDR nm{tab, 13460, UINT(TCN_SELCHANGE)};
    SendMessageW(dlg, WM_NOTIFY, 13460, reinterpret_cast<LPARAM>(&nm));
    Sleep(250);
}

// Every page of the settings dialog saved as name_<n>, then Cancel.
void SaveEveryTab(const wchar_t *caption, const wchar_t *name)
{
    HWND dlg = WaitFor(caption);
    if (!dlg) return;
    Sleep(300);
    const int n = int(SendDlgItemMessageW(dlg, 13460, TCM_GETITEMCOUNT, 0, 0));
    for (int i = 0; i < n; ++i) {
        SelectTab(dlg, i);
        wchar_t file[64];
        swprintf(file, 64, L"%ls_%d", name, i + 1);
        Save(dlg, file);
    }
    Press(dlg, IDCANCEL);
}

} // namespace

int wmain()
{
    g.hInst = GetModuleHandleW(nullptr);
    wcscpy_s(g.szInstallDir, testing_util::ProgramDir().c_str());
    wcscpy(g.szClsAlbum, L"C00SCREENS_album");
    wcscpy(g.szClsAbmList, L"C00SCREENS_abmlist");
    CoInitialize(nullptr);
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &g.rcWork, 0);
    {
        // The album window's desk and caption buttons, which the bookshelf window loads, from
        // the program folder (the scratch shelf then points the program at its own).
        if (!LoadAlbumDesign()) {
            orvtest::Log(L"commands_screens: the album skin did not load\n");
            s_failures++;
        }
        abmcmdtest::Shelf shelf;
        g.set.img_rotate = 1;
        int i = shelf.AddAlbum(L"新しいアルバム", 6, 0);
        // The album's own page layout, as a new album gets it.
        {
            ABM_WND &a0 = abmcmdtest::Shelf::Album(i);
            const std::vector<ABM_PAGE_SLOT> slotList = GetAbmPageSlots(&a0);
            const ABM_PAGE_SLOT *slots = slotList.data();
            const int nSlots = int(slotList.size());
            for (int k = 0; nSlots > 0 && k < a0.nNum; ++k)
                TakePageSlot(&a0.lpFrame[k], slots[k % nSlots], k / nSlots * 2);
        }
        testing_util::ScratchDir scratch(L"screens_photos");
        struct Photos {
            std::wstring path;
        } photos{scratch / L"基礎工事_2026年4月"};
        CreateDirectoryW(photos.path.c_str(), nullptr);
        auto in = [&](const wchar_t *name) { return photos.path + L"\\" + name; };
        std::wstring fixtures = testing_util::WinPath(ORV_ABMCMD_PHOTOS);
        for (int k = 1; k <= 50; ++k) {
            wchar_t name[32];
            wsprintfW(name, L"DSC%05d.JPG", k);
            const wchar_t *from = k % 3 == 2 ? L"\\turned.jpg" : L"\\camera.jpg";
            CopyFileW((fixtures + from).c_str(), in(name).c_str(), FALSE);
        }
        SetProfileString(L"common", L"LoadSelDir", photos.path.c_str(), g.szProfile);
        SetProfileInt(L"common", L"RecursiveSrch", 0, g.szProfile);
        std::wstring folderName = photos.path.substr(photos.path.find_last_of(L'\\') + 1);
        SaveAlbumProfile(&abmcmdtest::Shelf::Album(i), 1, 0, 1);
        ABM_WND *a = &abmcmdtest::Shelf::Album(i);
        if (OpenAlbumWindow(nullptr, a, 1) != 1 || !IsWindow(a->hWnd)) {
            orvtest::Log(L"commands_screens: the album window did not open\n");
            return 1;
        }
        HWND hwnd = a->hWnd;
        SetWindowPos(hwnd, HWND_TOP, 20, 20, 0, 0, SWP_NOSIZE);
        orvtest::PumpFor(300);

        std::thread user([folderName] {
            HWND browser = WaitFor(L"フォルダの選択");
            WaitForTreeText(browser, folderName);
            Sleep(200);
            Save(browser, L"album_add_folder_choice");
            Press(browser, IDOK);
            HWND name = WaitFor(L"アルバム名の入力");
            Sleep(200);
            Save(name, L"album_name_dialog");
            Press(name, IDOK);
        });
        SendMessageW(hwnd, WM_COMMAND, 20023, 0);  // "フォルダを指定して追加..."
        user.join();
        orvtest::PumpFor(500);
        SendMessageW(hwnd, WM_KEYDOWN, VK_RIGHT, 0);  // open the book at its first spread
        orvtest::PumpFor(800);
        Save(hwnd, L"album_after_folder_import");
        SendMessageW(hwnd, WM_KEYDOWN, VK_NEXT, 0);
        orvtest::PumpFor(800);
        Save(hwnd, L"album_after_folder_import_2");

        a = &abmcmdtest::Shelf::Album(i);
        a->nSelect = a->nPageAtom;
        std::thread answer([] {
            HWND del = WaitFor(L"データの削除");
            Sleep(200);
            Save(del, L"album_delete_dialog");
            Press(del, 32766);  // "キャンセル"
        });
        SendMessageW(hwnd, WM_COMMAND, 20027, 0);  // "画像を削除"
        answer.join();

        // The small dialogs of the album commands, each cancelled after its picture.
        const struct {
            const wchar_t *caption, *name;
            int cmd;
        } small[] = {
            {L"選択してください", L"album_copy_choice", 20502},       // Ctrl+C
            {L"ドライブの選択", L"album_add_drive_choice", 20509},    // "ドライブを指定して追加..."
            {L"1冊を分けて2冊にする", L"album_separate_dialog", 20063},
            {L"アルバムのページ数を調整", L"album_page_count_dialog", 20062},
            {L"フレームの位置とサイズ", L"album_frame_position_dialog", 20592},
            {L"画像の連結", L"album_join_dialog", 20470},
            {L"プレーン画像の作成", L"album_plain_picture_dialog", 20036},
            {L"サイズの設定", L"album_resize_dialog", 20469},
            {L"アルバムの複製", L"album_duplicate_dialog", 20666},
        };
        for (const auto &d : small) {
            std::thread shot([&d] {
                HWND dlg = WaitFor(d.caption);
                Sleep(200);
                Save(dlg, d.name);
                Press(dlg, IDCANCEL);
            });
            a = &abmcmdtest::Shelf::Album(i);
            if (d.cmd == 20063) SeparateAlbumCmdProc(hwnd, a);
            else if (d.cmd == 20062) ModifyPageNumCmdProc(hwnd, a);
            else if (d.cmd == 20469) ResizeImagesCmdProc(hwnd, a, a->nFocus, 1);  // without the question before
            else if (d.cmd == 20666) DuplicateAlbumCmdProc(hwnd, a);  // run by the bookshelf window
            else SendMessageW(hwnd, WM_COMMAND, d.cmd, 0);
            shot.join();
            orvtest::PumpFor(200);
        }

        // The capture's choice of what of the clicked window is taken.
        {
            std::thread shot([] {
                HWND dlg = WaitFor(L"ウィンドウのキャプチャ");
                Sleep(200);
                Save(dlg, L"album_capture_choice");
                Press(dlg, IDOK);
            });
            DialogBoxParamW(g.hInst, L"CAPTUREWINDIALOG", hwnd, CaptureWinDlgProc, 0);
            shot.join();
            orvtest::PumpFor(200);
        }

        // A link frame's URL, in the last frame of the album.
        {
            a = &abmcmdtest::Shelf::Album(i);
            const int last = a->nNum - 1;
            abmcmdtest::WriteFile(shelf.Folder(i) + L"\\LINK.URL", "[InternetShortcut]\r\nURL=https://www.example.jp/genba/\r\n");
            wcscpy(a->lpFrame[last].szFile, L"LINK.URL");
            a->lpFrame[last].nKind = CORVELL_KIND_URL_LINK;
            a->nFocus = last;
            std::thread shot([] {
                HWND dlg = WaitFor(L"インターネットリンクを変更...");
                Sleep(200);
                Save(dlg, L"album_url_link_dialog");
                Press(dlg, IDCANCEL);
            });
            SendMessageW(hwnd, WM_COMMAND, 20559, 0);  // "インターネットリンクを変更..."
            shot.join();
            orvtest::PumpFor(200);
        }

        // The output folder of the picture save.
        {
            std::thread shot([] {
                HWND dlg = WaitForFolderBrowser();
                Sleep(500);
                Save(dlg, L"album_save_images_folder");
                Press(dlg, IDCANCEL);
            });
            SendMessageW(hwnd, WM_COMMAND, 20082, 0);  // "アルバム内の画像を一括保存..."
            shot.join();
            orvtest::PumpFor(200);
        }

        // The choice of an album among those of the bookshelf.
        {
            std::thread shot([] {
                HWND dlg = WaitFor(L"アルバムを選択してください");
                Sleep(200);
                Save(dlg, L"album_choice_dialog");
                Press(dlg, IDCANCEL);
            });
            int chosen = -1;
            DialogBoxParamW(g.hInst, L"SELABMDIALOG", hwnd, SelAbmDlgProc, reinterpret_cast<LPARAM>(&chosen));
            shot.join();
            orvtest::PumpFor(200);
        }

        // The album settings of the filled album, page by page.
        std::thread settings([] { SaveEveryTab(L"アルバムの設定", L"album_settings"); });
        SendMessageW(hwnd, WM_COMMAND, 20547, 0);  // "アルバムの設定..."
        settings.join();
        orvtest::PumpFor(200);
        DestroyWindow(hwnd);
        orvtest::PumpFor(100);

        // The animated bookend's interval, on the way of the maker's key chord: two pictures of
        // one size in an album of their own, the save dialog answered with a file of the scratch
        // folder.
        {
            const int b = shelf.AddAlbum(L"ブックエンド", 6, 0);
            for (int k : {0, 1}) {
                const std::wstring name = L"P" + std::to_wstring(k) + L".JPG";
                shelf.PutPicture(b, k, name.c_str());
                abmcmdtest::WritePicture(shelf.Folder(b) + L"\\" + name);
                abmcmdtest::Shelf::Album(b).lpFrame[k].nKind = CORVELL_KIND_JPEG;
            }
            SaveAlbumProfile(&abmcmdtest::Shelf::Album(b), 1, 0, 1);
            const std::wstring out = scratch / L"bookend.abk";
            BYTE keys[256];
            GetKeyboardState(keys);
            for (int vk : {'B', 'K', 'E'}) keys[vk] = 0x80;
            SetKeyboardState(keys);
            std::thread shot([out] {
                HWND save = WaitFor(L"アニメーションブックエンドファイルを保存");
                if (save) {
                    SendMessageW(save, CDM_SETCONTROLTEXT, edt1, LPARAM(out.c_str()));
                    SetDlgItemTextW(save, cmb13, out.c_str());
                    Press(save, IDOK);
                }
                HWND dlg = WaitFor(L"アニメーションの間隔の設定");
                Sleep(200);
                Save(dlg, L"album_bookend_interval");
                Press(dlg, IDOK);
            });
            CreateAnimatedBookend(nullptr, &abmcmdtest::Shelf::Album(b));
            shot.join();
            for (int vk : {'B', 'K', 'E'}) keys[vk] = 0;
            SetKeyboardState(keys);
            orvtest::PumpFor(200);
        }

        // The new-album defaults on the same template: the count row and the cover page.
        LoadCreatAbmSettings();
        std::thread defaults([] { SaveEveryTab(L"アルバムの設定", L"new_album_defaults"); });
        RunCreatAbmSettingDialog(nullptr);
        defaults.join();
        FreeAlbumDesign();
    }
    CoUninitialize();
    return s_failures ? 1 : 0;
}
