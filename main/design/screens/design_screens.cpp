// Decoration and design as pictures: an album with its covers, skin and bookmark tabs, the
// frame settings dialog, the clip-art library, the text and date stamps, the cover catalogue,
// the design settings dialog and the book-cover editor.
#include "main/albumwindow/album_open.h"
#include "main/albumwindow/album_view.h"
#include "main/albumwindow/tests/album_fixture.h"
#include "main/design/album_covers.h"
#include "main/design/album_skin.h"
#include "main/design/clip_art.h"
#include "main/design/cover_catalog.h"
#include "main/design/cover_editor.h"
#include "main/design/design_ids.h"
#include "main/design/design_settings.h"
#include "main/design/frame_setting.h"
#include "main/shelfwindow/shelf_skin.h"
#include "main/shelfwindow/shelf_state.h"
#include "main/shelfwindow/shelf_window.h"
#include "main/shelfwindow/tests/shelf_scratch.h"
#include "main/startup/globals.h"
#include "main/storage/abm_paths.h"
#include "shared/testing/program_folder.h"
#include "shared/testing/drop_files.h"
#include "shared/testing/screens.h"
#include <atomic>
#include <cstdio>
#include <functional>
#include <thread>
#include <vector>

namespace {

std::atomic<int> s_failures;

void Save(HWND hwnd, const wchar_t *name)
{
    if (!hwnd || !orvtest::SaveWindowPng(hwnd, name)) {
        fwprintf(stderr, L"design_screens: %ls not saved\n", name);
        s_failures++;
    }
}

HWND WaitFor(const wchar_t *caption)
{
    for (int k = 0; k < 200; ++k) {
        HWND h = FindWindowW(L"#32770", caption);
        if (h && IsWindowVisible(h)) return h;
        Sleep(50);
    }
    fwprintf(stderr, L"design_screens: no window %ls\n", caption);
    s_failures++;
    return nullptr;
}

// Runs a modal dialog with `open` while a second thread fills it in as `prepare` says, saves
// its picture and cancels it.
void ShootDialog(const wchar_t *caption, const wchar_t *name, std::function<void()> open,
                 std::function<void(HWND)> prepare = nullptr)
{
    std::thread user([caption, name, prepare] {
        HWND dlg = WaitFor(caption);
        if (!dlg) return;
        Sleep(300);
        if (prepare) prepare(dlg);
        Sleep(300);
        Save(dlg, name);
        PostMessageW(dlg, WM_COMMAND, IDCANCEL, 0);
    });
    open();
    user.join();
}

// The album window with its bookmark tabs, which stand outside it, as the screen shows them.
void SaveAlbumWithTabs(ABM_WND &a, const wchar_t *name)
{
    RedrawWindow(a.hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    orvtest::PumpFor(300);
    RECT all{};
    GetWindowRect(a.hWnd, &all);
    if (ABM_VIEW *v = GetAbmView(&a))
        for (HWND tab : v->hBookmarkTab) {
            RECT r;
            if (tab && IsWindowVisible(tab) && GetWindowRect(tab, &r)) UnionRect(&all, &all, &r);
        }
    const RECT screenRect = {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    IntersectRect(&all, &all, &screenRect);
    const int w = all.right - all.left, h = all.bottom - all.top;
    std::vector<DWORD> px(size_t(w) * size_t(h));
    HDC screen = GetDC(nullptr);
    HDC mem = CreateCompatibleDC(screen);
    HBITMAP bmp = CreateCompatibleBitmap(screen, w, h);
    HGDIOBJ old = SelectObject(mem, bmp);
    BitBlt(mem, 0, 0, w, h, screen, all.left, all.top, SRCCOPY | CAPTUREBLT);
    SelectObject(mem, old);
    BITMAPINFO bi{};
    bi.bmiHeader = {sizeof bi.bmiHeader, w, -h, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    GetDIBits(mem, bmp, 0, UINT(h), px.data(), &bi, DIB_RGB_COLORS);
    DeleteObject(bmp);
    DeleteDC(mem);
    ReleaseDC(nullptr, screen);
    const std::wstring dir = orvtest::ScreensDir();
    CreateDirectoryW(dir.c_str(), nullptr);
    if (!orvtest::detail::WritePng(dir + L"\\" + name + L".png", w, h, px)) {
        fwprintf(stderr, L"design_screens: %ls not saved\n", name);
        s_failures++;
    }
}

void Key(HWND hwnd, UINT vk)
{
    SendMessageW(hwnd, WM_KEYDOWN, vk, 0);
    orvtest::PumpFor(300);
}

void Put(ABM_WND &a, int slot, int frame, const wchar_t *text, int colour)
{
    lstrcpynW(a.bookmark[slot].szText, text, 128);
    a.bookmark[slot].nFrame = uint16_t(frame);
    a.bookmark[slot].nStyle = uint16_t(colour);
}

// A program folder of the build's packs with a bookend of its own and a cover catalogue made
// of the album's covers, for the catalogue and the design dialog.
void ShootProgramFolderDialogs(HWND owner, ABM_WND &a)
{
    testing_util::ScratchDir scratch(L"design_screens_prog");
    const std::wstring build = testing_util::ProgramDir(), prog = scratch.path;
    for (const wchar_t *f : {L"RESABM.GPT", L"RESBKS.GPT", L"RESMS.GPT", L"RESKJWIZ.GPT", L"RESPC.GPT", L"RESWIZ.GPT"})
        CopyFileW((build + L"\\" + f).c_str(), (prog + L"\\" + f).c_str(), FALSE);
    CopyFileW((build + L"\\DEFDESIGN\\0\\BOOKEND.BMP").c_str(), (prog + L"\\bookend.bmp").c_str(), FALSE);
    CopyFileW((build + L"\\RESABM.GPT").c_str(), (prog + L"\\resabm_2.gpt").c_str(), FALSE);
    for (const wchar_t *part : {L"\\COVER", L"\\COVER\\FRONT", L"\\COVER\\SPINE", L"\\COVER\\BACK"})
        CreateDirectoryW((prog + part).c_str(), nullptr);
    for (int cover : {1, 3, 5, 6}) {
        wchar_t f[MAX_PATH], s[MAX_PATH], b[MAX_PATH];
        if (!GetAlbumCoverPaths(&a, f, s, b)) continue;
        for (const wchar_t *old : {f, s, b}) DeleteFileW(old);  // a new album's covers are only made when missing
        a.nCover = cover;
        CreateDefaultAlbumCovers(&a);
        const std::wstring name = L"橋梁" + std::to_wstring(cover) + L".jpg";
        CopyFileW(f, (prog + L"\\COVER\\FRONT\\" + name).c_str(), FALSE);
        CopyFileW(s, (prog + L"\\COVER\\SPINE\\" + name).c_str(), FALSE);
        CopyFileW(b, (prog + L"\\COVER\\BACK\\" + name).c_str(), FALSE);
    }
    wchar_t keptInstall[MAX_PATH], keptProf[MAX_PATH];
    wcscpy(keptInstall, g.szInstallDir);
    wcscpy(keptProf, g.szBksProf);
    wcscpy(g.szInstallDir, prog.c_str());
    wcscpy(g.szBksProf, (prog + L"\\BKSPROF.DAT").c_str());
    ShootDialog(L"ブックカバーの選択と管理", L"design_cover_catalog", [owner] { BookCoverListDialog(owner); });
    wcscpy(g.szInstallDir, keptInstall);
    wcscpy(g.szBksProf, keptProf);
    // The design dialog paints the bookshelf into its preview: the bookshelf window stands behind
    // it, as in the program.
    {
        const GLOBAL_DATA kept = g;
        const shelftest::ScratchShelf bks =
            shelftest::SetUpScratchShelf(L"design_screens_shelf", prog, L"市道改良工事", L"ORVDSGNSCR", L"工事写真");
        const wchar_t *titles[] = {L"着工前", L"基礎工", L"橋脚工", L"上部工", L"舗装工", L"完成"};
        for (int i = 0; i < 6; ++i) shelftest::WriteScratchAlbum(bks, i, titles[i], 4 + 3 * i);
        g_shelf = BKS_SHELF{};
        SetRect(&g_shelf.rcBksWnd, 20, 20, 20 + 760, 20 + 520);
        HWND shelfWindow = CreateBookshelfWindow(2);
        if (!shelfWindow) {
            fwprintf(stderr, L"design_screens: the bookshelf window did not open\n");
            s_failures++;
        }
        orvtest::PumpFor(600);
        ShootDialog(L"デザインの設定", L"design_settings_dialog", [shelfWindow] { DesignSettingCmdProc(shelfWindow); });
        if (shelfWindow) DestroyWindow(shelfWindow);
        orvtest::PumpFor(100);
        FreePtr(&g.lpAbm);
        FreeBookshelfDesign();
        shelftest::TearDownScratchShelf(bks);
        g = kept;
    }
}

// The book-cover editor over the album's cover with a photo dropped on the front cover.
void ShootCoverEditor(ABM_WND &a, const std::wstring &photo)
{
    std::thread user([&photo] {
        HWND surface = nullptr;
        for (int k = 0; k < 200 && !(surface && IsWindowVisible(surface)); ++k, Sleep(50)) surface = GetCoverEditorSurface();
        if (!surface) {
            fwprintf(stderr, L"design_screens: the cover editor did not open\n");
            s_failures++;
            return;
        }
        SendMessageW(surface, WM_DROPFILES, WPARAM(testing_util::MakeDrop({photo})), 0);
        Sleep(300);
        Save(GetCoverEditorFrame(), L"design_cover_editor");
        PostMessageW(GetCoverEditorFrame(), WM_COMMAND, 108, 0);  // Cancel
    });
    RunBookCoverEditor(nullptr, &a, 3);
    user.join();
}

void TypeStampText(HWND dlg)
{
    HWND edit = GetDlgItem(dlg, IDC_CLIPART_TEXT);
    SetFocus(edit);
    orvtest::TypeText(edit, L"橋脚P1 基礎コンクリート打設");
}

} // namespace

int wmain()
{
    g.hInst = GetModuleHandleW(nullptr);
    wcscpy_s(g.szInstallDir, testing_util::ProgramDir().c_str());
    CoInitialize(nullptr);
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &g.rcWork, 0);
    LoadAlbumDesign();
    {
        abmwtest::ScratchShelf shelf(24);
        ABM_WND &a = shelf[0];
        lstrcpynW(a.szName, L"国道１２号線 橋梁補修工事", 128);
        a.nCover = 2;
        CreateDefaultAlbumCovers(&a);
        Put(a, 0, 2, L"着工前", 0);
        Put(a, 1, 9, L"基礎工", 3);
        Put(a, 2, 15, L"橋脚P1", 6);
        Put(a, 3, 21, L"完成", 9);
        FreePtr(&a.lpFrame);  // the window reads the profile itself
        if (OpenAlbumWindow(nullptr, &a, 1) != 1 || !IsWindow(a.hWnd)) {
            fwprintf(stderr, L"design_screens: the album window did not open\n");
            return 1;
        }
        SetWindowPos(a.hWnd, HWND_TOP, 60, 20, 0, 0, SWP_NOSIZE);  // room for the tabs on the left
        orvtest::PumpFor(400);
        Save(a.hWnd, L"design_album_cover");
        Key(a.hWnd, VK_RIGHT);
        SaveAlbumWithTabs(a, L"design_album_bookmark_tabs");
        Key(a.hWnd, VK_NEXT);
        Key(a.hWnd, VK_NEXT);
        SaveAlbumWithTabs(a, L"design_album_bookmark_tabs_2");

        HWND w = a.hWnd;
        ShootDialog(L"フレームの設定", L"design_frame_settings", [&] { FrameSettingDialog(w, &a, a.nPageAtom, 0); });
        ShootDialog(L"クリップアートの選択", L"design_clipart_library", [&] { AddClipArtCmdProc(w, &a, 0, nullptr, 0); });
        ShootDialog(L"クリップアートの編集", L"design_text_stamp", [&] { AddClipArtCmdProc(w, &a, 0, nullptr, 3); },
                    TypeStampText);
        ShootDialog(L"クリップアートの編集", L"design_vertical_text_stamp", [&] { AddClipArtCmdProc(w, &a, 0, nullptr, 2); },
                    TypeStampText);
        ShootDialog(L"日付スタンプの作成", L"design_date_stamp", [&] { AddClipArtCmdProc(w, &a, 0, nullptr, 5); });
        ShootProgramFolderDialogs(w, a);
        ShootCoverEditor(a, shelf.Folder(0) + L"\\IMG_3.BMP");
        DestroyWindow(a.hWnd);
        orvtest::PumpFor(100);
    }
    FreeAlbumDesign();
    CoUninitialize();
    return s_failures ? 1 : 0;
}
