// Every page of the photo information sheet for the editions of three issuing bodies, the
// free-item and divider sets, and the drawing information dialog, as pictures.
#include "shared/testing/screens.h"
#include "main/albumcommands/tests/abmcmd_test_util.h"
#include "main/photoinfo/photo_sheet.h"
#include "main/photoinfo/sankouzu_info_dialog.h"
#include "main/photoinfo/delivery_import.h"
#include "main/photoinfo/plan_choice.h"
#include "main/photoinfo/divider_image.h"
#include "main/albumwindow/album_open.h"
#include "main/design/album_skin.h"
#include "main/design/bookmark_add.h"
#include "main/design/bookmark_tabs.h"
#include "main/storage/album_profile_ops.h"
#include "shared/testing/program_folder.h"
#include <commctrl.h>
#include <atomic>
#include <cstdio>
#include <string>
#include <thread>

namespace {

int failures;

HWND FindOurDialog(bool sheet)
{
    for (HWND h = FindWindowW(L"#32770", nullptr); h; h = FindWindowExW(nullptr, h, L"#32770", nullptr)) {
        DWORD pid = 0;
        GetWindowThreadProcessId(h, &pid);
        if (pid == GetCurrentProcessId() && IsWindowVisible(h) && (SendMessageW(h, PSM_GETTABCONTROL, 0, 0) != 0) == sheet)
            return h;
    }
    return nullptr;
}

// The album window with the bookmark tabs standing out of its sides, as the screen shows them.
void SaveAlbumWithTabs(ABM_WND *a, const std::wstring &name)
{
    RECT area;
    GetWindowRect(a->hWnd, &area);
    for (int slot = 0; slot < 30; ++slot)
        if (HWND tab = GetBookmarkTabWindow(a, slot); tab && IsWindowVisible(tab)) {
            RECT r;
            GetWindowRect(tab, &r);
            UnionRect(&area, &area, &r);
        }
    if (!orvtest::SaveScreenAreaPng(area, name.c_str())) {
        orvtest::Log(L"photoinfo_screens: %ls not saved\n", name.c_str());
        failures++;
    }
}

void Save(HWND h, const std::wstring &name)
{
    if (!orvtest::SaveWindowPng(h, name.c_str())) {
        orvtest::Log(L"photoinfo_screens: %ls not saved\n", name.c_str());
        failures++;
    }
}

// Opens the sheet of the frame and saves every page, then cancels it.
void ShootSheet(ABM_WND *a, const wchar_t *prefix)
{
    std::atomic<bool> done{false};
    std::thread t([&] {
        HWND sheet = nullptr;
        for (int i = 0; i < 1000 && !(sheet = FindOurDialog(true)); ++i) Sleep(10);
        if (!sheet) {
            orvtest::Log(L"photoinfo_screens: no sheet for %ls\n", prefix);
            failures++;
            return;
        }
        Sleep(300);
        int n = int(SendMessageW(HWND(SendMessageW(sheet, PSM_GETTABCONTROL, 0, 0)), TCM_GETITEMCOUNT, 0, 0));
        for (int i = 0; i < n; ++i) {
            SendMessageW(sheet, PSM_SETCURSEL, i, 0);
            HWND page = HWND(SendMessageW(sheet, PSM_GETCURRENTPAGEHWND, 0, 0));
            // The help line of the first field, as when it has the focus.
            for (int id : {32770, 32783, 32785, 32787, 32788, 15023, 32800})
                if (HWND c = GetDlgItem(page, id)) {
                    PostMessageW(page, WM_COMMAND, MAKEWPARAM(id, id >= 32783 || id < 32770 ? EN_SETFOCUS : CBN_SETFOCUS), LPARAM(c));
                    break;
                }
            Sleep(200);
            Save(sheet, std::wstring(prefix) + L"_page" + std::to_wstring(i + 1));
            // The photo kind's drop-down opened under its field, with the sheet around it.
            if (HWND kind = i == 0 ? GetDlgItem(page, 32772) : nullptr) {
                SendMessageW(kind, CB_SHOWDROPDOWN, TRUE, 0);
                Sleep(300);
                RECT area, list{};
                GetWindowRect(sheet, &area);
                SendMessageW(kind, CB_GETDROPPEDCONTROLRECT, 0, LPARAM(&list));
                UnionRect(&area, &area, &list);
                const std::wstring name = std::wstring(prefix) + L"_kind_dropped";
                if (!orvtest::SaveScreenAreaPng(area, name.c_str())) {
                    orvtest::Log(L"photoinfo_screens: %ls not saved\n", name.c_str());
                    failures++;
                }
                SendMessageW(kind, CB_SHOWDROPDOWN, FALSE, 0);
            }
        }
        PostMessageW(sheet, PSM_PRESSBUTTON, PSBTN_CANCEL, 0);
        done = true;
    });
    EditFramePhotoInfo(nullptr, a, 0);
    t.join();
}

void WriteInfo(const std::wstring &path)
{
    std::wstring t = L"\xFEFF<?xml version=\"1.0\" encoding=\"unicode\"?>\n<写真情報>\n<写真ファイル名>P0.JPG</写真ファイル名>\n"
                     L"<写真-大分類>工事</写真-大分類>\n<写真区分>施工状況写真</写真区分>\n<工種>道路土工</工種>\n"
                     L"<種別>掘削工</種別>\n<写真タイトル>床掘り完了</写真タイトル>\n<撮影箇所>No.12+5.0</撮影箇所>\n"
                     L"<撮影年月日>20240309</撮影年月日>\n<施工管理値>H=1.20m</施工管理値>\n<代表写真>1</代表写真>\n"
                     L"<提出頻度写真>1</提出頻度写真>\n<参考図情報>\n<参考図ファイル名>_DRA_/平面図.JPG</参考図ファイル名>\n"
                     L"<参考図タイトル>平面図</参考図タイトル>\n<付加情報予備>縮尺1/500</付加情報予備>\n</参考図情報>\n</写真情報>";
    testing_util::WriteString(path, std::string(reinterpret_cast<const char *>(t.data()), t.size() * 2));
}

} // namespace

int wmain()
{
    InitCommonControls();
    // The album window's desk, caption buttons and bookmark tabs, which the bookshelf window
    // loads, from the program folder (the scratch shelf then points the program at its own).
    g.hInst = GetModuleHandleW(nullptr);
    wcscpy_s(g.szInstallDir, testing_util::ProgramDir().c_str());
    // The window classes the program names at its start, which the album window's buttons
    // look for to draw themselves.
    wcscpy(g.szClsAlbum, L"C00SCREENS_album");
    wcscpy(g.szClsAbmList, L"C00SCREENS_abmlist");
    if (!LoadAlbumDesign()) {
        orvtest::Log(L"photoinfo_screens: the album skin did not load\n");
        failures++;
    }
    abmcmdtest::Shelf shelf;
    int i = shelf.AddAlbum(L"写真", 6, 1);
    abmcmdtest::WritePicture(shelf.Folder(i) + L"\\P0.JPG");
    ABM_WND &a = abmcmdtest::Shelf::Album(i);
    wcscpy(a.lpFrame[0].szFile, L"P0.JPG");
    a.lpFrame[0].nKind = 1;
    WriteInfo(shelf.Folder(i) + L"\\P0.XML");
    // The photo kinds the album was given before, which its drop-down offers.
    {
        const std::wstring ini = shelf.Folder(i) + L"\\kphotoInf.ini";
        testing_util::WriteString(ini, std::string("\xFF\xFE", 2));
        const wchar_t *kinds[] = {L"施工状況写真", L"品質管理写真", L"出来形管理写真", L"着手前及び完成写真"};
        for (int k = 0; k < 4; ++k) WritePrivateProfileStringW(L"写真区分", std::to_wstring(k + 1).c_str(), kinds[k], ini.c_str());
    }
    // Land ministry (two generations), agriculture ministry, expressway company and metropolitan
    // editions, plan flag 25's, the free items of a building-repair edition and the divider of
    // the folder-tree edition.
    struct { int plan; const wchar_t *name; } sheets[] = {
        {1, L"photoinfo_sheet_mlit2004"},  {16, L"photoinfo_sheet_mlit2010"}, {80, L"photoinfo_sheet_maff"},
        {90, L"photoinfo_sheet_expressway"}, {301, L"photoinfo_sheet_metro"}, {25, L"photoinfo_sheet_plan25"},
        {28, L"photoinfo_sheet_tag"},      {4, L"photoinfo_sheet_divider"},
    };
    // The free items' names of the construction information.
    std::wstring vurud = L"\xFEFF<?xml version=\"1.0\" encoding=\"unicode\"?>\n<工事情報>\n";
    for (const wchar_t *n : {L"工事種目", L"施工箇所", L"施工内容", L"部位", L"材料", L"メモ１", L"メモ２"})
        vurud += std::wstring(L"<写真情報TAG名称>") + n + L"</写真情報TAG名称>\n";
    vurud += L"</工事情報>";
    testing_util::WriteString(std::wstring(g.bks.szDataDir) + L"\\VURUD.XML",
                              std::string(reinterpret_cast<const char *>(vurud.data()), vurud.size() * 2));
    wcscpy(a.bookmark[0].szText, L"一階");
    a.bookmark[0].nFrame = 0;
    for (auto &s : sheets) {
        g.bks.nPlanFlag = s.plan;
        ShootSheet(&a, s.name);
    }
    for (int plan : {1, 31}) {
        g.bks.nPlanFlag = plan;
        std::thread t([plan] {
            HWND dlg = nullptr;
            for (int k = 0; k < 500 && !(dlg = FindOurDialog(false)); ++k) Sleep(10);
            Sleep(200);
            Save(dlg, plan == 31 ? L"photoinfo_drawing_memos" : L"photoinfo_drawing_info");
            PostMessageW(dlg, WM_COMMAND, IDCANCEL, 0);
        });
        wchar_t title[256] = L"", reserve[512] = L"";
        ShowSankouzuInfoDialog(nullptr, title, reserve);
        t.join();
    }
    // The next-medium dialog of the delivery import, one medium of two still to be read.
    {
        IMPORT_STATE &st = ImportState();
        MEDIA_LIST media[2] = {{1, 1}, {2, 0}};
        st.pImportMedia = media;
        st.nImportMedia = 2;
        std::thread t([] {
            HWND dlg = nullptr;
            for (int k = 0; k < 500 && !(dlg = FindOurDialog(false)); ++k) Sleep(10);
            Sleep(200);
            Save(dlg, L"photoinfo_next_medium");
            PostMessageW(dlg, WM_COMMAND, IDCANCEL, 0);
        });
        wchar_t folder[MAX_PATH] = L"D:\\";
        AskNextMedia(nullptr, folder);
        t.join();
        st.pImportMedia = nullptr;
        st.nImportMedia = 0;
    }
    // The edition choices: a new bookshelf's, and the move of a plan-9 bookshelf to a newer edition.
    struct Choice { const wchar_t *tmpl, *name; int plan; DLGPROC proc; } choices[] = {
        {L"BASISPLANDIALOG", L"photoinfo_edition_basis", 16, BasisPlanDlgProc},
        {L"SELKJYRDIALOG", L"photoinfo_edition_change", 9, SelKjYrDlgProc},
    };
    for (const Choice &c : choices) {
        g.bks.nPlanFlag = c.plan;
        std::thread t([&c] {
            HWND dlg = nullptr;
            for (int k = 0; k < 500 && !(dlg = FindOurDialog(false)); ++k) Sleep(10);
            Sleep(200);
            Save(dlg, c.name);
            PostMessageW(dlg, WM_CLOSE, 0, 0);
        });
        int bks = 0;
        DialogBoxParamW(g.hInst, c.tmpl, nullptr, c.proc, reinterpret_cast<LPARAM>(&bks));
        t.join();
    }
    // An album of the folder-tree edition open at its first spread: two divider pages with
    // their bookmarks, one title long enough to be drawn smaller.
    {
        g.bks.nPlanFlag = 4;
        const int k = shelf.AddAlbum(L"本館", 6, 1);
        ABM_WND *d = &abmcmdtest::Shelf::Album(k);
        const wchar_t *titles[] = {L"一階", L"二階 東側 廊下・階段室"};
        for (int f = 0; f < 2; ++f) {
            if (!InsertDividerImage(nullptr, d, 2 * f, titles[f]) || !AddBookmark(d, titles[f], 2 * f, -1, 1)) {
                orvtest::Log(L"photoinfo_screens: divider %d not made\n", f);
                failures++;
            }
            d = &abmcmdtest::Shelf::Album(k);
        }
        SaveAlbumProfile(d, 1, 0, 1);
        d = &abmcmdtest::Shelf::Album(k);
        if (OpenAlbumWindow(nullptr, d, 1) != 1 || !IsWindow(d->hWnd)) {
            orvtest::Log(L"photoinfo_screens: the divider album did not open\n");
            failures++;
        } else {
            // Room on the left for the bookmark tabs that stand out of the window.
            SetWindowPos(d->hWnd, HWND_TOP, 240, 20, 0, 0, SWP_NOSIZE);
            orvtest::PumpFor(300);
            SendMessageW(d->hWnd, WM_KEYDOWN, VK_RIGHT, 0);  // off the cover, onto the first spread
            orvtest::PumpFor(800);
            SaveAlbumWithTabs(d, L"photoinfo_album_dividers");
            SendMessageW(d->hWnd, WM_KEYDOWN, VK_NEXT, 0);  // the spread of the second divider
            orvtest::PumpFor(800);
            SaveAlbumWithTabs(d, L"photoinfo_album_dividers_2");
            DestroyWindow(d->hWnd);
        }
    }
    return failures ? 1 : 0;
}
