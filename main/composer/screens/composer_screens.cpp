// The print composer as a user sees it: a picture page with its memo, a greeting card with a
// free-form text, the catalogue of an album with its settings, the album print, and the view's
// context menu, the viewer output's album choice and the scrap store's questions, each saved as
// a picture.
#include "main/composer/tests/composer_fixture.h"
#include "main/albumcommands/tests/abmcmd_test_util.h"
#include "main/composer/composer_files.h"
#include "main/composer/scrapbook.h"
#include "main/composer/viewer_output.h"
#include "shared/le_bytes.h"
#include "shared/tremmel.h"
#include "main/startup/tests/dialog_steps.h"
#include "main/albumwindow/tests/album_fixture.h"
#include "main/storage/abm_paths.h"
#include "main/storage/album_profile_ops.h"
#include "platform/Corvell/picture_ops.h"
#include "platform/scoped_handles.h"
#include "shared/testing/screens.h"
#include <cstdio>

using namespace pctest;

namespace {

// Failed scenes are counted here and the run goes on to the next; wmain turns a count above zero
// into exit code 1.
int s_failures;

// Waits with the message pump running first, so that paints and timers still pending take effect
// before the window is captured. A null window counts as a failure, so callers can pass a
// FindWindowW result unchecked.
void Save(HWND hwnd, const wchar_t *name)
{
    orvtest::PumpFor(300);
    if (!hwnd || !orvtest::SaveWindowPng(hwnd, name)) {
        fwprintf(stderr, L"composer_screens: %ls not saved\n", name);
        s_failures++;
    }
}

// Unlike pctest::WriteText, this puts a byte-order mark before the UTF-16 text. An existing file
// of that name is replaced.
void WriteWide(const std::wstring &path, const std::wstring &text)
{
    const std::wstring body = L"\xFEFF" + text;
    HANDLE h = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD n;
    WriteFile(h, body.data(), DWORD(body.size() * sizeof(wchar_t)), &n, nullptr);
    CloseHandle(h);
}

// Photographs of a kind: a sky above ground, a structure in the middle.
bool WritePhoto(const std::wstring &path, int w, int h, int seed)
{
    MemBlock dib(CreateDib(w, h, 24, RGB(135, 180, 230)));
    if (!dib) return false;
    HBITMAP bm = BitmapFromDib(dib.get(), nullptr);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, bm);
    // The ground starts at three fifths of the height: for 640 x 480 that is row 288, 192 rows
    // deep. Its red value is 120 + (seed * 20) % 80, so seeds four apart share a ground colour.
    DrawRect(dc, 0, h * 3 / 5, w, h - h * 3 / 5, RGB(120 + seed * 20 % 80, 110, 80));
    // The structure shifts 7 pixels right per seed, wrapped at a quarter of the width. With seed 1
    // at 640 x 480 it starts at x = 160 + 7 and spans rows 160 to 400, across the horizon at 288.
    DrawRect(dc, w / 4 + seed * 7 % (w / 4), h / 3, w / 3, h / 2, RGB(160, 160, 150));
    DrawRect(dc, w / 4 + seed * 7 % (w / 4), h / 3, w / 3, 8, RGB(90, 90, 90));
    // The bitmap must leave the device context before its pixels are fetched and before
    // DeleteObject, which fails on a bitmap that is still selected.
    SelectObject(dc, old);
    DeleteDC(dc);
    MemBlock out(DibFromBitmap(bm, nullptr, 24));
    DeleteObject(bm);
    return out && SaveDib(path.c_str(), out.get());
}

// Walks one open composer through three pictures: the plain page, the page with its grid, and the
// context menu. The steps share that composer's state, so their order matters.
void PicturePage(ComposerEnv &env)
{
    const std::wstring pic = env.dir / L"bridge.bmp";
    WritePhoto(pic, 640, 480, 1);
    // The text file has the picture's base name; that is how the page comes to show it as the
    // memo.
    WriteText(env.dir / L"bridge.txt", L"橋脚P1 基礎配筋状況\r\n主筋 D25 @200 かぶり 70mm");
    if (!Open(pic.c_str(), nullptr, PCK_PICTURES)) {
        fwprintf(stderr, L"composer_screens: the picture page did not open\n");
        s_failures++;
        return;
    }
    Save(Pc().hwndFrame, L"composer_picture_page");
    // The grid on, and a second picture dropped on the page's lower corner.
    SendMessageW(Pc().hwndFrame, WM_COMMAND, PCB_GRID, 0);
    Save(Pc().hwndFrame, L"composer_picture_page_grid");
    // The command is a toggle: this second one switches the grid off again before the menu is
    // shown.
    SendMessageW(Pc().hwndFrame, WM_COMMAND, PCB_GRID, 0);
    // The context menu over the picture: its entries as the owner draws them.
    const RECT r = ViewRect(Pc().lpImage[0].rc);
    // The timer must be set before ShowPcContextMenu, which does not return while the menu is up;
    // the menu's own message loop delivers the tick. Having no window, the timer is known only by
    // the id passed to the callback, which kills it at once so that it fires a single time.
    SetTimer(nullptr, 0, 600, [](HWND, UINT, UINT_PTR id, DWORD) {
        KillTimer(nullptr, id);
        // "#32768" is the window class Windows gives to popup menus.
        HWND menu = FindWindowW(L"#32768", nullptr);
        Save(menu, L"composer_context_menu");
        // Closes the menu so that ShowPcContextMenu returns; without this the run would wait here
        // for a user.
        EndMenu();
    });
    // The middle of the picture in view pixels. The view's commands look for the picture under
    // ptClick, so it is set along with the point handed to the menu.
    Pc().ptClick = POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    ShowPcContextMenu(Pc().hwndView, Pc().ptClick);
    ComposerEnv::Close();
}

// The unnamed parameter is not used, but it makes the caller hold a ComposerEnv, whose constructor
// fills the globals the composer reads.
void GreetingCard(ComposerEnv &)
{
    if (!Open(nullptr, nullptr, PCK_GREETING)) {
        s_failures++;
        return;
    }
    PC_STATE &pc = Pc();
    PC_TEXT t = {};
    const wchar_t *text = L"謹んで新春のお慶びを\r\n申し上げます";
    // The size is in bytes and includes the terminator that wcscpy writes.
    t.lpText = static_cast<wchar_t *>(AllocPtr((wcslen(text) + 1) * sizeof(wchar_t)));
    wcscpy(t.lpText, text);
    GetDefFont(&t.lf, 36);
    t.cr = RGB(160, 20, 20);
    // An empty box at 12% of the page's width and height, in thousandths. Only the corner matters,
    // since drawing measures the text and grows the box to fit.
    t.rc = RECT{120, 120, 120, 120};
    AppendPcText(t);
    PC_FXTEXT fx = {};
    const int VW = PcViewWidth(), VH = PcViewHeight();
    fx.nGuide1 = fx.nGuide2 = 12;
    fx.pGuide1 = static_cast<POINT *>(AllocPtr(12 * sizeof(POINT)));
    fx.pGuide2 = static_cast<POINT *>(AllocPtr(12 * sizeof(POINT)));
    for (int i = 0; i < 12; ++i) {
        // Twelve points run from a tenth to nine tenths of the view width: at 500 pixels, i = 0
        // gives 50 and i = 11 gives 50 + 400 = 450.
        const int x = VW / 10 + i * VW * 8 / 10 / 11;
        // A parabola with its zero at i = 6. The ends lie lower on the screen, by 36/400 (9%) of
        // the height at i = 0 and 25/400 at i = 11, so the text arches upwards.
        const int bend = (i - 6) * (i - 6) * VH / 400;
        // Both guides use the same bend, which keeps them 11% of the view height apart along the
        // whole curve. These points are view pixels, unlike the thousandths of the text box above.
        fx.pGuide1[i] = POINT{x, VH * 55 / 100 + bend};
        fx.pGuide2[i] = POINT{x, VH * 66 / 100 + bend};
    }
    fx.pszText = static_cast<wchar_t *>(AllocPtr(32 * sizeof(wchar_t)));
    wcscpy(fx.pszText, L"令和九年 元旦");
    GetDefFont(&fx.lf, 20);
    fx.cr = RGB(20, 60, 140);
    AppendPcFxText(fx);
    // Written straight into the state, so nothing repaints until the view is invalidated below.
    pc.crPaper = RGB(255, 250, 235);
    InvalidateRect(pc.hwndView, nullptr, FALSE);
    Save(pc.hwndFrame, L"composer_greeting_card");
    ComposerEnv::Close();
}

// Prepares an album on disk, drops its frames from memory, then opens it in three kinds of
// composer. It takes no parameter but still needs the ComposerEnv that wmain holds around the
// call.
void AlbumKinds()
{
    abmwtest::ScratchShelf shelf(10);
    ABM_WND &a = shelf[0];
    static const wchar_t *const kMemos[] = {L"橋脚P1 基礎配筋状況", L"型枠組立完了", L"コンクリート打設前 清掃状況",
                                            L"橋台A2 埋戻し 締固め状況", L"排水工 U字溝 据付状況"};
    for (int k = 0; k < a.nNum; ++k) {
        // Picture and memo share the stem IMG_k, which ties the text to its picture. The memos
        // repeat after five: k = 7 takes kMemos[2].
        WritePhoto(shelf.Folder(0) + L"\\IMG_" + std::to_wstring(k) + L".BMP", 320, 240, k);
        WriteWide(shelf.Folder(0) + L"\\IMG_" + std::to_wstring(k) + L".txt", kMemos[k % 5]);
        SetFrameFlag(&a.lpFrame[k], FRMFLAG_MEMO, TRUE);
        GetDefAbmTxtFont(&a.lpFrame[k].lfMemo);
    }
    // The profile has to be written while the frames are still in memory, because they are freed
    // just below and the album is then read back from its files.
    SaveAlbumProfile(&a, 0, 0, 1);
    // ABM_THUMB_IN_FILE is a marker and not a block, so it must not reach FreePtr. The thumbnails
    // go first, since the array freed after them holds their pointers.
    for (int k = 0; k < a.nNum; ++k)
        if (a.lpFrame[k].hImage != ABM_THUMB_IN_FILE) FreePtr(&a.lpFrame[k].hImage);
    FreePtr(&a.lpFrame);
    struct Kind {
        int kind;
        const wchar_t *name;
    } kinds[] = {{PCK_CATALOG, L"composer_catalogue"}, {PCK_ALBUM, L"composer_album_print"},
                 {PCK_SIMPLE_ALBUM, L"composer_simple_album_print"}};
    for (const Kind &k : kinds) {
        if (!Open(nullptr, &a, k.kind)) {
            fwprintf(stderr, L"composer_screens: %ls did not open\n", k.name);
            s_failures++;
            // A kind that does not open is counted, and the remaining kinds are still tried.
            continue;
        }
        Pump(200);
        if (k.kind == PCK_CATALOG) {
            // The layout is written directly into the options, so the page count, the controls and
            // the window have to be refreshed by the calls that follow. Ten pictures in 3 x 2
            // cells need two pages.
            Pc().clg.nType = 3;
            Pc().clg.nColumns = 3;
            Pc().clg.nRows = 2;
            CalcCatalogPages(&Pc().nPages, &Pc().nPage, &Pc().clg.nColumns, &Pc().clg.nRows);
            LayoutPcControls();
            InvalidateRect(Pc().hwndFrame, nullptr, TRUE);
        } else {
            // Page indexes start at 0, so this shows the second page.
            SetAlbumPrintPage(1);
        }
        Save(Pc().hwndFrame, k.name);
        ComposerEnv::Close();
    }
}

// The viewer output's album choice over a bookshelf of four albums, one of them locked.
void ViewerOutputDialog()
{
    abmcmdtest::Shelf shelf;
    // No ComposerEnv is alive here, and the global still holds the path the previous one stored,
    // so it is pointed at this shelf.
    wcscpy(g.szAppDataDir, shelf.root.path.c_str());
    const std::wstring vurud = L"\xFEFF<VURUD><電子納品基準案>561</電子納品基準案><工事名称>一般国道改良工事</工事名称></VURUD>";
    // WriteString takes bytes, so the UTF-16 text is passed as raw memory; wchar_t is two bytes on
    // Windows, hence size() * 2. The mark at its start tells an XML reader the encoding.
    testing_util::WriteString(shelf.data + L"\\VURUD.XML",
                              std::string(reinterpret_cast<const char *>(vurud.data()), vurud.size() * 2));
    for (const wchar_t *t : {L"護岸工", L"舗装工 (鍵付き)", L"橋脚工", L"排水構造物工"}) shelf.AddAlbum(t, 6);
    // A file named "password" in the folder is what makes the second album the locked one.
    testing_util::WriteString(shelf.Folder(1) + L"\\password", "locked");
    g.bks.nFocusAbm = -1;
    // The step is registered before DialogBoxParamW, which blocks until the dialog ends. The
    // command is posted, not sent, so the callback returns before the dialog acts on it.
    DialogSteps steps({{L"ビューワ出力", [](HWND d) {
                            Save(d, L"composer_viewer_output");
                            PostMessageW(d, WM_COMMAND, 16014, 0);
                        }, 16013}});
    SEL_BKS_INFO *list = nullptr;
    // The return value tells how the dialog ended, and Done() that the step taking the picture
    // really ran; both are needed.
    if (DialogBoxParamW(g.hInst, L"IDD_VIEWER_DIALOG", nullptr, ViewerOutputDlgProc, LPARAM(&list)) != 0 ||
        DialogSteps::Done() != 1) {
        fwprintf(stderr, L"composer_screens: the viewer output dialog was not shown\n");
        s_failures++;
    }
}

// The scrap store's question when the album has pictures already, and its message for a record
// that is damaged (its length is shorter than its head).
void ScrapQuestions()
{
    abmcmdtest::Shelf shelf;
    wcscpy(g.szAppDataDir, shelf.root.path.c_str());
    wcscpy(g.szClsAlbum, L"C00SCREENS_album");
    wcscpy(g.szClsAbmList, L"C00SCREENS_abmlist");
    const int index = shelf.AddAlbum(L"現場写真", 3);
    ABM_WND &a = abmcmdtest::Shelf::Album(index);
    // The album gets three real pictures, because the store asks its question only of an album
    // that has some.
    for (int k = 0; k < 3; ++k) {
        const std::wstring name = L"P" + std::to_wstring(k) + L".BMP";
        WritePhoto(shelf.Folder(index) + L"\\" + name, 160, 120, k);
        wcscpy(a.lpFrame[k].szFile, name.c_str());
        a.lpFrame[k].nKind = CORVELL_KIND_BMP;
    }
    SaveAlbumProfile(&a, 0, 0, 1);
    // One 20-byte file head and one record head of 524 bytes, 544 in all, with no picture data
    // behind them.
    std::vector<uint8_t> b(20 + SCRAP_RECORD_HEAD, 0);
    // Eight UTF-16 units, the seven letters and a terminator, fill the 16 bytes of
    // SCRAP_TAG_BYTES.
    le::PutWStr(b.data(), 8, L"MMscrap");
    le::PutI32(b.data() + 16, 1);
    // The record claims a length of 8, below the 524 bytes its head alone takes, which makes it
    // damaged.
    le::PutI32(b.data() + 20, 8);
    // The path follows the record's 4-byte length at offset 20. 4 + 260 * 2 gives the 524 of
    // SCRAP_RECORD_HEAD.
    le::PutWStr(b.data() + 24, 260, L"D:\\写真\\P1.JPG");
    const std::wstring file = shelf.root / L"現場.scp";
    testing_util::WriteString(file, std::string(b.begin(), b.end()));
    // The steps follow the order of the boxes: the question has to be answered with Yes before the
    // store gets as far as the record and reports the damage.
    DialogSteps steps({{L"#box", [](HWND d) {
                            Save(d, L"composer_scrap_question");
                            PostMessageW(d, WM_COMMAND, IDYES, 0);
                        }},
                       {L"#box", [](HWND d) {
                            Save(d, L"composer_scrap_damaged");
                            PostMessageW(d, WM_COMMAND, IDOK, 0);
                        }}});
    // With its single record damaged the load must return 0, and both boxes must have been seen.
    if (LoadScrapFileToAlbum(nullptr, file.c_str(), &a) != 0 || DialogSteps::Done() != 2) {
        fwprintf(stderr, L"composer_screens: the scrap store's questions were not shown\n");
        s_failures++;
    }
    // Loading can leave the album's window open. It is destroyed while the shelf that the album
    // belongs to still exists.
    if (a.hWnd) DestroyWindow(a.hWnd);
}

} // namespace

// The blocks limit the life of each ComposerEnv: its destructor closes a composer left open, and
// the next one sets the globals afresh with its own scratch folder.
int wmain()
{
    {
        ComposerEnv env;
        PicturePage(env);
        GreetingCard(env);
    }
    {
        ComposerEnv env;
        AlbumKinds();
    }
    ViewerOutputDialog();
    {
        ComposerEnv env;
        ScrapQuestions();
    }
    return s_failures ? 1 : 0;
}
