// The composer's frame: its entry with its own modal loop, the panel of each kind, the frame
// commands, saving and opening its files through the frame, and the catalogue and album prints.
#include <gtest/gtest.h>
#include "composer_fixture.h"
#include "main/albumwindow/tests/album_fixture.h"
#include "main/composer/composer_commands.h"
#include "main/composer/composer_files.h"
#include "main/composer/pc_file_format.h"
#include "main/startup/tests/dialog_steps.h"
#include "main/storage/album_profile_ops.h"
#include "platform/Corvell/picture_ops.h"
#include "shared/testing/message_boxes.h"
#include <commdlg.h>
#include <dlgs.h>

using namespace pctest;

namespace {

bool HasButton(int id) { return Pc().button[id - PC_BUTTON_FIRST_ID].hwnd != nullptr; }
bool ButtonShown(int id)
{
    HWND b = Pc().button[id - PC_BUTTON_FIRST_ID].hwnd;
    RECT r;
    return b && IsWindowVisible(b) && GetWindowRect(b, &r) && r.right > r.left;
}

// An album of n pictures (closed: its frames left to the album window to read).
struct Album {
    abmwtest::ScratchShelf shelf;
    ABM_WND &a;
    explicit Album(int n) : shelf(n, 2), a(shelf[0])
    {
        for (int k = 0; k < a.nNum; ++k)
            if (a.lpFrame[k].hImage != ABM_THUMB_IN_FILE) FreePtr(&a.lpFrame[k].hImage);
        FreePtr(&a.lpFrame);
    }
};

TEST(ComposerFrame, EachKindShowsItsButtonsAndFields)
{
    ComposerEnv env;
    const std::wstring pic = env.dir / L"p.bmp";
    ASSERT_TRUE(WritePicture(pic, 100, 150, RGB(10, 200, 10)));
    ASSERT_TRUE(Open(pic.c_str(), nullptr, PCK_PICTURES));
    for (int id : {PCB_TEXT, PCB_SAVE, PCB_LOAD, PCB_SAVE_IMAGE, PCB_GRID, PCB_PAPER_COLOR, PCB_PRINT, PCB_CANCEL,
                   PCB_PORTRAIT, PCB_LANDSCAPE, PCB_CLOSE})
        EXPECT_TRUE(ButtonShown(id)) << id;
    EXPECT_FALSE(HasButton(PCB_CLG_TYPE0)) << "the catalogue's buttons are the catalogue's";
    EXPECT_EQ(Pc().hwndPageField, nullptr);
    // The grid button toggles the grid.
    SendMessageW(Pc().hwndFrame, WM_COMMAND, PCB_GRID, 0);
    EXPECT_EQ(Pc().nGrid, 4);
    SendMessageW(Pc().hwndFrame, WM_COMMAND, PCB_GRID, 0);
    EXPECT_EQ(Pc().nGrid, 0);
    // The frame keeps its smallest size; a panel with no room left shows no button.
    SetWindowPos(Pc().hwndFrame, nullptr, 0, 0, 120, 90, SWP_NOMOVE | SWP_NOZORDER);
    RECT wr;
    GetWindowRect(Pc().hwndFrame, &wr);
    EXPECT_GE(wr.right - wr.left, 736);
    Pc().rcView.left = 0;
    LayoutPcControls();
    EXPECT_FALSE(ButtonShown(PCB_TEXT));
    MovePcView();
    LayoutPcControls();
    EXPECT_TRUE(ButtonShown(PCB_TEXT));
    ComposerEnv::Close();

    ASSERT_TRUE(Open(nullptr, nullptr, PCK_GREETING));
    for (int id : {PCB_SAVE, PCB_LOAD, PCB_SAVE_IMAGE}) EXPECT_FALSE(ButtonShown(id)) << id;
    EXPECT_TRUE(ButtonShown(PCB_TEXT));
    EXPECT_EQ(Pc().hwndPageField, nullptr);
}

TEST(ComposerFrame, EscapeAsksTheCloseButtonsDoNot)
{
    ComposerEnv env;
    ASSERT_TRUE(Open(nullptr, nullptr, PCK_GREETING));
    {
        testing_util::BoxAnswerer no(IDNO);
        SendMessageW(Pc().hwndFrame, WM_KEYDOWN, VK_ESCAPE, 0);
        Pump(100);
        EXPECT_EQ(no.Finish().size(), 1u);
    }
    ASSERT_TRUE(IsWindow(Pc().hwndFrame)) << "No keeps the composer";
    for (int id : {PCB_CANCEL, PCB_CLOSE}) {
        if (!GetPcState() || !Pc().hwndFrame) {
            ASSERT_TRUE(Open(nullptr, nullptr, PCK_GREETING));
        }
        testing_util::BoxAnswerer boxes(IDYES);
        HWND frame = Pc().hwndFrame;
        SendMessageW(frame, WM_COMMAND, id, 0);
        EXPECT_FALSE(IsWindow(frame)) << id;
        EXPECT_TRUE(boxes.Finish().empty()) << "no question for " << id;
        ComposerEnv::Close();
    }
}

TEST(ComposerFrame, RunOnAClosedAlbumOpensItsWindowAndClosesItAtTheEnd)
{
    ComposerEnv env;
    Album album(6);
    ASSERT_EQ(album.a.hWnd, nullptr);
    // The modal loop ends when the cancel button closes the frame.
    UINT_PTR t = SetTimer(nullptr, 0, 300, [](HWND, UINT, UINT_PTR id, DWORD) {
        KillTimer(nullptr, id);
        if (GetPcState()) PostMessageW(Pc().hwndFrame, WM_COMMAND, PCB_CANCEL, 0);
    });
    testing_util::BoxAnswerer boxes(IDOK);  // the catalogue's notice
    EXPECT_EQ(RunPrintComposer(nullptr, nullptr, &album.a, PCK_CATALOG), 1);
    KillTimer(nullptr, t);
    EXPECT_EQ(boxes.Finish().size(), 1u);
    EXPECT_EQ(GetPcState(), nullptr);
    EXPECT_FALSE(IsPcActive());
    EXPECT_EQ(album.a.hWnd, nullptr) << "the window the composer opened is closed again";
    // The program ending meanwhile (WM_QUIT) ends the composer, which posts the quit again
    // for the program's own loop.
    t = SetTimer(nullptr, 0, 300, [](HWND, UINT, UINT_PTR id, DWORD) {
        KillTimer(nullptr, id);
        PostQuitMessage(5);
    });
    testing_util::BoxAnswerer notice(IDOK);
    EXPECT_EQ(RunPrintComposer(nullptr, nullptr, &album.a, PCK_CATALOG), 1);
    KillTimer(nullptr, t);
    notice.Finish();
    EXPECT_EQ(GetPcState(), nullptr);
    EXPECT_FALSE(IsPcActive());
    EXPECT_FALSE(g.bModal);
    MSG quit{};
    ASSERT_TRUE(PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) << "the quit was swallowed";
    EXPECT_EQ(quit.wParam, 5u);
    // An album without a picture: the catalogue says so and does not start; a picture page
    // does not start either, without a word.
    testing_util::BoxAnswerer refusal(IDOK);
    EXPECT_EQ(RunPrintComposer(nullptr, nullptr, &album.shelf[1], PCK_CATALOG), 0);
    EXPECT_EQ(RunPrintComposer(nullptr, nullptr, &album.shelf[1], PCK_PICTURES), 0);
    const auto said = refusal.Finish();
    ASSERT_EQ(said.size(), 2u) << "the notice and the refusal";
    EXPECT_NE(said[1].find(L"1枚もありません"), std::wstring::npos);
    EXPECT_EQ(GetPcState(), nullptr);
}

TEST(ComposerFrame, SavedFilesOpenAgainAndDamagedOnesLeaveThePage)
{
    ComposerEnv env;
    const std::wstring pic = env.dir / L"p.bmp", file = env.dir / L"page.cpt";
    ASSERT_TRUE(WritePicture(pic, 120, 160, RGB(200, 100, 0)));
    ASSERT_TRUE(WriteText(env.dir / L"p.txt", L"メモ"));
    ASSERT_TRUE(Open(pic.c_str(), nullptr, PCK_PICTURES));
    Pc().crPaper = RGB(250, 250, 200);
    {
        DialogSteps steps({{L"Tavrelon印刷ファイルを保存", [file](HWND d) {
                                SendMessageW(d, CDM_SETCONTROLTEXT, edt1, LPARAM(file.c_str()));
                                SetDlgItemTextW(d, edt1, file.c_str());
                                SetDlgItemTextW(d, cmb13, file.c_str());
                                PostMessageW(d, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), LPARAM(GetDlgItem(d, IDOK)));
                            }}});
        SendMessageW(Pc().hwndFrame, WM_COMMAND, PCB_SAVE, 0);
    }
    ASSERT_EQ(GetCptFileVersion(file.c_str()), 5);
    const RECT rc = Pc().lpImage[0].rc;
    ComposerEnv::Close();
    // Opened as the bookshelf window opens it: a picture page with the file's page.
    ASSERT_TRUE(Open(file.c_str(), nullptr, PCC_COMPOSER_FILE));
    ASSERT_EQ(Pc().nImage, 1);
    ASSERT_EQ(Pc().nText, 1);
    EXPECT_TRUE(EqualRect(&Pc().lpImage[0].rc, &rc));
    EXPECT_STREQ(Pc().lpText[0].lpText, L"メモ");
    EXPECT_EQ(Pc().crPaper, RGB(250, 250, 200));
    // A damaged file is refused with a message and the page stays as it was.
    std::vector<uint8_t> bytes = testing_util::ReadBytes(file);
    bytes.resize(bytes.size() / 2);
    const std::wstring bad = env.dir / L"bad.cpt";
    HANDLE h = CreateFileW(bad.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD done = 0;
    WriteFile(h, bytes.data(), DWORD(bytes.size()), &done, nullptr);
    CloseHandle(h);
    testing_util::BoxAnswerer boxes(IDOK);
    EXPECT_EQ(LoadPcFile(Pc().hwndFrame, bad.c_str()), 0);
    const auto texts = boxes.Finish();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_NE(texts[0].find(L"壊れて"), std::wstring::npos);
    EXPECT_EQ(Pc().nImage, 1);
    EXPECT_EQ(Pc().nText, 1);
    ASSERT_NE(Pc().lpImage[0].lpDib, nullptr);
    // A composer file given to a greeting card is refused by the card's own message.
    ComposerEnv::Close();
    ASSERT_TRUE(Open(nullptr, nullptr, PCK_GREETING));
    testing_util::BoxAnswerer card(IDOK);
    EXPECT_EQ(LoadPcFile(Pc().hwndFrame, file.c_str()), 0);
    const auto cardTexts = card.Finish();
    ASSERT_EQ(cardTexts.size(), 1u);
    EXPECT_NE(cardTexts[0].find(L"グリーティングカード"), std::wstring::npos);
}

TEST(ComposerFrame, TheCataloguePagesItsAlbum)
{
    ComposerEnv env;
    Album album(17);
    char keep[4] = {'k', 'e', 'e', 'p'};
    WritePrivateProfileStructW(L"PrntAbm", L"Option", keep, 4, (env.dir / L"BKSPROF.DAT").c_str());
    wcscpy_s(g.szBksProf, (env.dir / L"BKSPROF.DAT").c_str());
    ASSERT_TRUE(Open(nullptr, &album.a, PCK_CATALOG));
    CLG_OPTION &o = Pc().clg;
    EXPECT_EQ(o.nColumns, 4);
    EXPECT_EQ(o.nRows, 4);
    EXPECT_EQ(Pc().nPages, 2) << "17 pictures in 4 x 4 cells";
    char kept[8] = {};
    EXPECT_TRUE(GetPrivateProfileStructW(L"PrntAbm", L"Option", kept, 4, g.szBksProf)) << "the ledger's settings stay";
    // Repetition gives a page per picture; blank cells follow the frames.
    SendMessageW(Pc().hwndFrame, WM_COMMAND, PCB_CLG_ORDER1, 0);
    EXPECT_EQ(Pc().nPages, 17);
    SendMessageW(Pc().hwndFrame, WM_COMMAND, PCB_CLG_ORDER0, 0);
    EXPECT_EQ(Pc().nPages, 2);
    // Typing 0 rows gives one row once the typed value is taken.
    SetWindowTextW(GetDlgItem(Pc().hwndFrame, PCF_ROWS), L"0");
    ApplyPcPendingField();
    EXPECT_EQ(o.nRows, 1);
    EXPECT_EQ(Pc().nPages, 5);
    wchar_t text[8];
    GetDlgItemTextW(Pc().hwndFrame, PCF_ROWS, text, 8);
    EXPECT_STREQ(text, L"1") << "the field shows the value taken";
    // The page field beyond the last page shows the last.
    SetWindowTextW(GetDlgItem(Pc().hwndFrame, PCF_PAGE), L"9");
    ApplyPcPendingField();
    EXPECT_EQ(Pc().nPage, 4);
    // The options go back to the program's settings at the end.
    ComposerEnv::Close();
    uint8_t stored[CLG_OPTION_SIZE];
    ASSERT_TRUE(GetPrivateProfileStructW(L"Clg", L"Option", stored, CLG_OPTION_SIZE, g.szProfile));
    CLG_OPTION back;
    CLG_OPTION_FromBytes(back, stored);
    EXPECT_EQ(back.nRows, 1);
    // A stored line count of 0 comes back in range.
    back.nTextLines = 0;
    CLG_OPTION_ToBytes(stored, back);
    WritePrivateProfileStructW(L"Clg", L"Option", stored, CLG_OPTION_SIZE, g.szProfile);
    ASSERT_TRUE(Open(nullptr, &album.a, PCK_CATALOG));
    EXPECT_EQ(Pc().clg.nTextLines, 1);
    Pc().clg.nType = 3;
    EXPECT_FALSE(PagePixels(200, 280).empty()) << "draws with its memo rules";
}

TEST(ComposerFrame, AlbumPrintsCountTheirPages)
{
    ComposerEnv env;
    Album album(12);
    ASSERT_TRUE(Open(nullptr, &album.a, PCK_ALBUM));
    Pump(60);
    const int spreads = GetAlbumPrintPageCount();
    EXPECT_GT(spreads, 1);
    EXPECT_EQ(Pc().nOrientation, 1) << "album prints start in landscape";
    SetWindowTextW(Pc().hwndPageField, L"99");
    ApplyPcPendingField();
    EXPECT_EQ(Pc().nPage, spreads - 1) << "a typed page is held to the last";
    ComposerEnv::Close();
    ASSERT_TRUE(Open(nullptr, &album.a, PCK_SIMPLE_ALBUM));
    Pump(60);
    EXPECT_EQ(GetAlbumPrintPageCount(), spreads + 2) << "with the two covers";
    SetAlbumPrintPage(2);
    const RECT small = {0, 0, 40, 30};
    HDC dc = GetDC(nullptr);
    RenderPcObjects(dc, &small, PCR_PICTURE);
    ReleaseDC(nullptr, dc);
    EXPECT_EQ(album.a.nPageAtom, GetSpreadTopFrame(&album.a, 2)) << "the album window shows the page taken";
}

// A page typed just before the paper colour is chosen still goes in a second later, whether
// the colour dialog ends with OK or with Cancel.
TEST(ComposerFrame, ATypedPageSurvivesThePaperColourDialog)
{
    ComposerEnv env;
    Album album(12);
    ASSERT_TRUE(Open(nullptr, &album.a, PCK_ALBUM));
    Pump(60);
    ASSERT_GT(GetAlbumPrintPageCount(), 2);
    for (int button : {IDOK, IDCANCEL}) {
        SCOPED_TRACE(button == IDOK ? "OK" : "Cancel");
        SetAlbumPrintPage(0);
        SetWindowTextW(Pc().hwndPageField, L"2");  // typed: the value waits for its second
        static int s_button;
        s_button = button;
        UINT_PTR t = SetTimer(nullptr, 0, 200, [](HWND, UINT, UINT_PTR id, DWORD) {
            struct Find {
                static BOOL CALLBACK Dialog(HWND w, LPARAM out)
                {
                    wchar_t cls[16] = L"";
                    if (IsWindowVisible(w) && GetClassNameW(w, cls, 16) && !wcscmp(cls, L"#32770")) {
                        *reinterpret_cast<HWND *>(out) = w;
                        return FALSE;
                    }
                    return TRUE;
                }
            };
            HWND dlg = nullptr;
            EnumThreadWindows(GetCurrentThreadId(), Find::Dialog, LPARAM(&dlg));
            if (!dlg) return;
            KillTimer(nullptr, id);
            PostMessageW(dlg, WM_COMMAND, s_button, 0);
        });
        SendMessageW(Pc().hwndFrame, WM_COMMAND, PCB_PAPER_COLOR, 0);
        KillTimer(nullptr, t);
        Pump(1400);
        EXPECT_EQ(Pc().nPage, 1) << "the typed page is taken";
    }
}

} // namespace
