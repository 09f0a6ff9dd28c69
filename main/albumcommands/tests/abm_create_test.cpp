// Album creation and the album settings command: albums made with and without the settings
// dialog, the dialog's refusals, and what OK and Cancel leave on disk.
#include <gtest/gtest.h>
#include "main/shelfwindow/shelf_state.h"
#include "main/storage/box_profile_ranges.h"
#include "main/storage/box_profile.h"
#include "abmcmd_test_util.h"
#include "box_answerer.h"
#include "settings_dialog_driver.h"
#include "shared/testing/program_folder.h"
#include "shared/testing/utf8_text.h"
#include "main/albumcommands/abm_bks_commands.h"
#include "main/albumwindow/album_buttons.h"
#include "main/albumwindow/album_open.h"
#include "main/albumwindow/album_paint.h"
#include "main/albumwindow/album_view.h"
#include "main/albumwindow/album_window.h"
#include "main/albumcommands/abm_setting_dialog.h"
#include "main/albumcommands/abm_setting_ids.h"
#include "main/albumcommands/abm_settings_apply.h"
#include "main/albumcommands/creatabm_settings.h"
#include "main/storage/abm_password.h"
#include "main/storage/bks_commands.h"
#include "main/storage/tests/folder_snapshot.h"
#include "shared/album_profile/album_profile.h"
#include "platform/Corvell/album_files.h"

using namespace abmcmdtest;
using Driver = SettingsDialogDriver;

namespace {

// Reads the header back from the album's MMalbum on disk, so that a test compares what was saved
// and not what is still in memory. The header starts zeroed and the result of the read is not
// looked at.
ALBUMPROFILEHDRG9 ReadHeader(const std::wstring &folder)
{
    ALBUMPROFILEHDRG9 hdr{};
    std::vector<ABM_PROFILE_FRAME> frames;
    ReadAbmProfileFile((folder + L"\\MMalbum").c_str(), &hdr, &frames);
    return hdr;
}

// The default of -99 tells a key that was never written from a stored 0 or 1. The profile call
// returns an unsigned number, and the cast brings the negative default back.
int BksProfInt(const wchar_t *key, int def = -99)
{
    return int(GetPrivateProfileIntW(L"CreatAbm", key, def, g.szBksProf));
}

TEST(CreateAlbum, WithoutTheDialogAnAlbumWithTheDefaultsIsAppended)
{
    Shelf shelf;
    shelf.AddAlbum(L"First");
    SaveAlbumProfile(&Shelf::Album(0), 1, 0, 1);
    // With 1 the values set here in g_creatAbm are the ones the new album takes. With 0 the
    // factory values would be used and neither HideSldr nor AbmSfc would reach the album.
    g_creatAbm.SetType = 1;
    lstrcpyW(g_creatAbm.AbmTitle, L"工事写真");
    g_creatAbm.HideSldr = 1;
    g_creatAbm.AbmSfc = 5;
    SaveCreatAbmSettings();
    // The last argument chooses the road: 0 makes the album straight from the saved settings, 1
    // shows the dialog first. The result is 1 when albums were made and 0 when the user cancelled.
    ASSERT_EQ(CreateNewAlbum(nullptr, -1, 0), 1);
    // Asserted, not just expected, because the next line takes the album at index 1.
    ASSERT_EQ(g.nAbm, 2);
    ABM_WND &a = Shelf::Album(1);
    EXPECT_STREQ(a.szName, L"工事写真");
    EXPECT_EQ(a.HideSldr, 1);
    EXPECT_EQ(a.AbmSfc, 5);
    EXPECT_EQ(a.lpFrame, nullptr) << "the frames read for the creation are released";
    EXPECT_EQ(g.bks.nFocusAbm, 1);
    EXPECT_TRUE(Exists(shelf.Folder(1) + L"\\MMalbum"));
    EXPECT_EQ(BksProfInt(L"HideSldr"), 1) << "the display settings are recorded in the bookshelf's [CreatAbm]";
    EXPECT_EQ(BksProfInt(L"AbmSfc"), 5);
    ALBUMPROFILEHDRG9 hdr = ReadHeader(shelf.Folder(1));
    EXPECT_STREQ(hdr.szName, L"工事写真");
}

TEST(CreateAlbum, CancellingTheDialogLeavesTheShelfAsItWas)
{
    Shelf shelf;
    shelf.AddAlbum(L"First");
    SaveAlbumProfile(&Shelf::Album(0), 1, 0, 1);
    // The driver has to exist before the command is called: the command returns only when the
    // dialog is closed, so the steps are carried out while the call is still running.
    Driver d({Driver::Press(IDCANCEL)});
    EXPECT_EQ(CreateNewAlbum(nullptr, -1, 1), 0);
    EXPECT_EQ(g.nAbm, 1);
    // Index 1 is the place the second album would have taken, so its folder must not have been
    // made before the dialog was confirmed.
    EXPECT_FALSE(Exists(shelf.Folder(1)));
    EXPECT_EQ(d.tabs, L"表示１|表示２|表示３|表示４") << "a new album has no photo-organising, password or file-name page";
}

TEST(CreateAlbum, CountsOutOfRangeAreRefusedAndTheDialogStays)
{
    Shelf shelf;
    // Each row has one value just outside its range and the other one valid: 1 and 1001 pages
    // against 2 to 1000, 0 and 101 albums against 1 to 100. The message therefore shows which of
    // the two checks refused.
    struct Case {
        const wchar_t *pages, *albums, *message;
    } cases[] = {
        {L"1", L"1", L"ページ数には2から1000までの値を入力してください。"},
        {L"1001", L"1", L"ページ数には2から1000までの値を入力してください。"},
        {L"8", L"0", L"アルバムの数には1から100までの値を入力してください。"},
        {L"8", L"101", L"アルバムの数には1から100までの値を入力してください。"},
    };
    for (const Case &c : cases) {
        // OK is refused and leaves the dialog up, so a Cancel step must follow or the command
        // would not return. The 0 expected below is the result of that Cancel.
        Driver d({Driver::Type(IDC_ABS_PAGES, c.pages), Driver::Type(IDC_ABS_ALBUMS, c.albums), Driver::Press(IDOK),
                  Driver::Press(IDCANCEL)});
        EXPECT_EQ(CreateNewAlbum(nullptr, -1, 1), 0) << c.pages << " " << c.albums;
        ASSERT_GE(d.BoxCount(), 1);
        EXPECT_EQ(d.Box(0), c.message);
        // One shelf serves all the rows, so an album made by any refused row would show here.
        EXPECT_EQ(g.nAbm, 0);
    }
}

TEST(CreateAlbum, TheDialogsCountsMakeCopiesAndAreRecorded)
{
    Shelf shelf;
    shelf.AddAlbum(L"Before");
    SaveAlbumProfile(&Shelf::Album(0), 1, 0, 1);
    Driver d({Driver::Type(IDC_ABS_TITLE, L"現場A"), Driver::Type(IDC_ABS_PAGES, L"7"), Driver::Type(IDC_ABS_ALBUMS, L"3"),
              Driver::Click(IDC_ABS_HIDECURL), Driver::Press(IDOK)});
    ASSERT_EQ(CreateNewAlbum(nullptr, -1, 1), 1);
    // The text streamed after a check is evaluated only when the check fails, so Box(0) is asked
    // for only when there is a box to show.
    EXPECT_EQ(d.BoxCount(), 0) << d.Box(0);
    EXPECT_EQ(BksProfInt(L"PageNum"), 8) << "the page count goes up to an even number";
    EXPECT_EQ(BksProfInt(L"AbmNum"), 3);
    // One album was there before and three copies were asked for, 1 + 3 = 4. The copies take the
    // indexes 1 to 3, which the loop below goes through.
    ASSERT_EQ(g.nAbm, 4);
    for (int i = 1; i < 4; ++i) {
        EXPECT_STREQ(Shelf::Album(i).szName, L"現場A") << i;
        EXPECT_EQ(Shelf::Album(i).HideCurl, 1) << i;
        EXPECT_TRUE(Exists(shelf.Folder(i) + L"\\MMalbum")) << i;
        // The title is checked in each copy's own file as well as in memory, since every copy has
        // a folder and a profile of its own.
        EXPECT_STREQ(ReadHeader(shelf.Folder(i)).szName, L"現場A") << i;
    }
    EXPECT_STREQ(Shelf::Album(0).szName, L"Before");
    // The new-album form ends with the creation: a later layout list or settings dialog is not
    // taken for one of a new album (and does not write the new-album defaults).
    EXPECT_EQ(IsCreatingNewAlbum(), 0);
}

// The Insert key with the pointer on a BOX's caption: the new album takes the place of that
// BOX's first album, in front of the BOX, which keeps its albums.
TEST(CreateAlbum, InsertOverABoxCaptionMakesTheAlbumAtTheBoxsFirstPlace)
{
    Shelf shelf;
    for (const wchar_t *t : {L"A0", L"A1", L"A2"}) {
        const int i = shelf.AddAlbum(t);
        SaveAlbumProfile(&Shelf::Album(i), 1, 0, 1);
    }
    wchar_t prof[MAX_PATH];
    ASSERT_TRUE(GetBoxProfPath(prof, MAX_PATH));
    // The BOX takes in A1 and A2, at the indexes 1 and 2, while A0 stays in front of it. The new
    // album goes in at index 1 and pushes them to 2 and 3, so the range read at the end starts at
    // 2 and still counts 2.
    ASSERT_GT(InsertBox(prof, L"BOX", 1, 0, 2, TRUE), 0);
    // The hovered BOX is what gives the new album its place: the arguments of the call below are
    // the same as in the tests that append.
    g_shelf.nHoverBox = 1;
    Driver d({Driver::Type(IDC_ABS_TITLE, L"新規"), Driver::Press(IDOK)});
    const int made = CreateNewAlbum(nullptr, -1, 1);
    // Put back before the first assertion, because a failing ASSERT leaves the test at once and
    // the global would keep the hovered BOX for the tests after it.
    g_shelf.nHoverBox = 0;
    ASSERT_EQ(made, 1);
    ASSERT_EQ(g.nAbm, 4);
    EXPECT_STREQ(Shelf::Album(1).szName, L"新規");
    EXPECT_STREQ(Shelf::Album(2).szName, L"A1");
    int first = 0, count = 0;
    ASSERT_TRUE(GetBoxAbmRange(prof, 1, &first, &count));
    EXPECT_EQ(first, 2);
    EXPECT_EQ(count, 2);
}

TEST(CreateAlbum, ATitleWithAForbiddenCharacterKeepsTheLastGoodTitle)
{
    Shelf shelf;
    // The first title is accepted and becomes the one to fall back on; the second holds a slash
    // and is refused. The field is read between the refusal and OK, so it shows the fallback
    // itself and not just the name the album ends up with.
    Driver d({Driver::Type(IDC_ABS_TITLE, L"現場"), Driver::Type(IDC_ABS_TITLE, L"現場/B"),
              Driver::Inspect([](HWND dlg) {
                  wchar_t t[128] = {};
                  GetWindowTextW(FindDescendant(dlg, IDC_ABS_TITLE), t, 128);
                  EXPECT_STREQ(t, L"現場");
              }),
              Driver::Press(IDOK)});
    ASSERT_EQ(CreateNewAlbum(nullptr, -1, 1), 1);
    ASSERT_GE(d.BoxCount(), 1);
    // Only a part of the message is looked for, so the rest of its wording may change without
    // breaking the test.
    EXPECT_NE(d.Box(0).find(L"アルバム名に使用できません"), std::wstring::npos) << d.Box(0);
    EXPECT_STREQ(Shelf::Album(0).szName, L"現場");
}

TEST(CreateAlbum, OnPlanFourTheAlbumShowsNoConstructionPhotoInformation)
{
    Shelf shelf;
    g.bks.nPlanFlag = 4;
    g_creatAbm.SetType = 1;
    // The saved settings ask for the information to be shown. The plan must win over them: the
    // dialog's control is disabled and the album made gets 0.
    g_creatAbm.XmlView = 1;
    SaveCreatAbmSettings();
    Driver d({Driver::Inspect([](HWND dlg) { EXPECT_FALSE(IsWindowEnabled(FindDescendant(dlg, IDC_ABS_XML_PHOTO))); }),
              Driver::Press(IDOK)});
    ASSERT_EQ(CreateNewAlbum(nullptr, -1, 1), 1);
    EXPECT_EQ(Shelf::Album(0).XmlView, 0);
    g.bks.nPlanFlag = 0;
}

// A new album made with the factory settings on the program's default layout: its frames' text
// font is the size the layout's memo boxes are drawn for (the program's own 9 points), not one
// that fits five characters a line there, and the frames keep their memo boxes.
TEST(CreateAlbum, ANewAlbumsFramesTakeATextFontTheirMemoBoxesAreMadeFor)
{
    Shelf shelf;
    const std::wstring layouts = std::wstring(g.szInstallDir) + L"\\LList";
    // CreateDirectoryW makes one level at a time, so LList has to be made before the folder 000
    // inside it. The default layout is then copied to the place under g.szInstallDir where the
    // creation looks for it.
    CreateDirectoryW(layouts.c_str(), nullptr);
    CreateDirectoryW((layouts + L"\\000").c_str(), nullptr);
    ASSERT_TRUE(CopyFileW((testing_util::ProgramDir() + L"\\LList\\000\\__def000.gll").c_str(),
                          (layouts + L"\\000\\__def000.gll").c_str(), FALSE));
    g_creatAbm.SetType = 0;  // the factory values, the default layout among them
    SaveCreatAbmSettings();
    ASSERT_EQ(CreateNewAlbum(nullptr, -1, 0), 1);
    ABM_WND &a = Shelf::Album(0);
    // The creation releases the frames it read, so they are loaded from the new album's profile
    // before they can be looked at.
    ASSERT_TRUE(LoadAlbumProfile(&a, 0, 1, 0));
    ASSERT_GT(a.nNum, 0);
    LOGFONTW dialog{};
    // A negative height is the height of the characters in pixels: 9 points at 96 dots per inch
    // are 9 * 96 / 72 = 12, hence -12.
    ASSERT_TRUE(GetDefFont(&dialog, -12));
    // Frames without a memo box are passed over, so the count proves that the loop compared at
    // least one font. Without it a layout that had lost all its memo boxes would pass.
    int memos = 0;
    for (int k = 0; k < a.nNum; ++k) {
        if (IsSrectEmpty(&a.lpFrame[k].rcMemo)) continue;
        ++memos;
        EXPECT_EQ(a.lpFrame[k].lfMemo.lfHeight, -12) << k;
        EXPECT_STREQ(a.lpFrame[k].lfMemo.lfFaceName, dialog.lfFaceName) << k;
    }
    EXPECT_GT(memos, 0);
    EXPECT_EQ(a.AbmTxtF.lfHeight, -12);
}

TEST(ChangeSettings, CancelLeavesTheAlbumAndOkAppliesTheEdits)
{
    Shelf shelf;
    int i = shelf.AddAlbum(L"Old");
    SaveAlbumProfile(&Shelf::Album(i), 1, 0, 1);
    {
        Driver d({Driver::Type(IDC_ABS_TITLE, L"Changed"), Driver::Press(IDCANCEL)});
        // The result is 1 after Cancel as well as after OK, so it cannot tell the two apart. The
        // album's name and profile are what show whether the edits were applied.
        EXPECT_EQ(ChangeAbmSettings(nullptr, &Shelf::Album(i)), 1);
        EXPECT_EQ(d.tabs, L"写真整理情報|表示１|表示２|表示３|表示４|パスワード|ファイル名|情報");
    }
    EXPECT_STREQ(Shelf::Album(i).szName, L"Old");
    EXPECT_EQ(Shelf::Album(i).lpFrame, nullptr);
    {
        // The first photo-organising value is typed with a full-width space in front and a
        // half-width one behind. It is read back below from key 0 of ALBUMXML without either.
        Driver d({Driver::Type(IDC_ABS_TITLE, L"New title"), Driver::Type(IDC_ABS_SEIRI_FIRST, L"　工事写真 "),
                  Driver::Click(IDC_ABS_YOKOTITLE), Driver::Press(IDOK)});
        EXPECT_EQ(ChangeAbmSettings(nullptr, &Shelf::Album(i)), 1);
        EXPECT_EQ(d.BoxCount(), 0) << d.Box(0);
    }
    EXPECT_STREQ(Shelf::Album(i).szName, L"New title");
    EXPECT_STREQ(ReadHeader(shelf.Folder(i)).szName, L"New title") << "the profile was written back";
    wchar_t v[260] = {};
    GetPrivateProfileStringW(L"ALBUMXML", L"0", L"", v, 260, (shelf.Folder(i) + L"\\kphotoInf.ini").c_str());
    EXPECT_STREQ(v, L"工事写真") << "half- and full-width spaces are trimmed";
    EXPECT_EQ(Shelf::Album(i).YokoTitle, 1);
}

// Every page of the dialog lies on the tab control's body: the page and its texts and buttons
// take the window colour (each was a grey patch on the white tab).
TEST(ChangeSettings, EveryPageTakesTheTabsGround)
{
    Shelf shelf;
    int i = shelf.AddAlbum(L"Ground");
    SaveAlbumProfile(&Shelf::Album(i), 1, 0, 1);
    // Declared outside the block because the step below fills it by reference while the dialog is
    // up, and it is read after the dialog has gone.
    std::vector<HBRUSH> grounds;
    {
        Driver d({[&](HWND dlg) {
                      // Each page is a child window of the system's dialog class, #32770. Passing
                      // the last page found back to FindWindowExW goes on to the next one, until
                      // null ends the loop.
                      for (HWND page = FindWindowExW(dlg, nullptr, L"#32770", nullptr); page;
                           page = FindWindowExW(dlg, page, L"#32770", nullptr)) {
                          HDC dc = GetDC(page);
                          // The reply to each of these messages is the brush for the background,
                          // so the pages can be asked directly without reading pixels. The page
                          // handle is also passed where the control's would be.
                          for (UINT msg : {WM_CTLCOLORDLG, WM_CTLCOLORSTATIC, WM_CTLCOLORBTN})
                              grounds.push_back(HBRUSH(SendMessageW(page, msg, WPARAM(dc), LPARAM(page))));
                          ReleaseDC(page, dc);
                      }
                  },
                  Driver::Press(IDCANCEL)});
        EXPECT_EQ(ChangeAbmSettings(nullptr, &Shelf::Album(i)), 1);
    }
    ASSERT_EQ(grounds.size(), 8u * 3u) << "eight pages";
    // GetSysColorBrush gives the system's own shared brush, so comparing handles is enough. Three
    // replies were stored per page: k = 7 is page 7 / 3 + 1 = 3, message 7 % 3 = 1, which is
    // WM_CTLCOLORSTATIC.
    for (size_t k = 0; k < grounds.size(); ++k)
        EXPECT_EQ(grounds[k], GetSysColorBrush(COLOR_WINDOW)) << "page " << k / 3 + 1 << ", message " << k % 3;
}

TEST(ChangeSettings, PasswordEntriesAreCheckedAndTheLockFollowsTheSwitch)
{
    Shelf shelf;
    int i = shelf.AddAlbum(L"A");
    SaveAlbumProfile(&Shelf::Album(i), 1, 0, 1);
    {
        // The first OK meets empty fields and gives the first box. The second meets "abc" against
        // "abd" and gives the other. The keys "\bc" then rub out the d and type a c, so both
        // fields hold "abc" and the third OK goes through.
        Driver d({Driver::Click(IDC_ABS_PW_ON), Driver::Press(IDOK), Driver::Keys(IDC_ABS_PW_EDIT, L"abc"),
                  Driver::Keys(IDC_ABS_PW_CONFIRM, L"abd"), Driver::Press(IDOK), Driver::Keys(IDC_ABS_PW_CONFIRM, L"\bc"),
                  Driver::Press(IDOK)});
        EXPECT_EQ(ChangeAbmSettings(nullptr, &Shelf::Album(i)), 1);
        EXPECT_FALSE(d.leftOpen);
        ASSERT_EQ(d.BoxCount(), 2);
        EXPECT_EQ(d.Box(0), L"パスワードを入力してください。");
        EXPECT_EQ(d.Box(1), L"確認用パスワードが間違っています。\r\nもう一度入力してください。");
    }
    EXPECT_TRUE(ExistAbmPassword(&Shelf::Album(i)));
    EXPECT_EQ(CheckAbmPassword(&Shelf::Album(i), L"abc"), 1);
    {
        // Left empty, the password stays as it was.
        Driver d({Driver::Type(IDC_ABS_TITLE, L"A2"), Driver::Press(IDOK)});
        EXPECT_EQ(ChangeAbmSettings(nullptr, &Shelf::Album(i)), 1);
        EXPECT_EQ(d.BoxCount(), 0) << d.Box(0);
    }
    EXPECT_EQ(CheckAbmPassword(&Shelf::Album(i), L"abc"), 1);
    {
        Driver d({Driver::Click(IDC_ABS_PW_OFF), Driver::Press(IDOK)});
        EXPECT_EQ(ChangeAbmSettings(nullptr, &Shelf::Album(i)), 1);
    }
    EXPECT_FALSE(ExistAbmPassword(&Shelf::Album(i)));
    // Removing the password must also take its file away, not only make the album answer that it
    // has none.
    EXPECT_FALSE(Exists(shelf.Folder(i) + L"\\Password"));
}

// A bookshelf kept apart from the program's data root: an album whose linked folder lies
// inside that bookshelf's data folder is refused at OK, and only Cancel leaves the dialog.
TEST(ChangeSettings, ALinkedFolderInsideTheBookshelfsDataFolderIsRefused)
{
    Shelf shelf;
    // With the data root set to the install folder, shelf.data is neither the root nor inside it.
    // The refusal can then come only from the check of the bookshelf's own data folder.
    wcscpy(g.szAppDataDir, shelf.install.c_str());
    const std::wstring linked = shelf.data + L"\\写真";
    CreateDirectoryW(linked.c_str(), nullptr);
    int i = shelf.AddAlbum(L"Linked");
    lstrcpynW(Shelf::Album(i).szLinkDir, linked.c_str(), MAX_PATH);
    SaveAlbumProfile(&Shelf::Album(i), 1, 0, 1);
    {
        Driver d({Driver::Type(IDC_ABS_TITLE, L"Changed"), Driver::Press(IDOK), Driver::Press(IDCANCEL)});
        EXPECT_EQ(ChangeAbmSettings(nullptr, &Shelf::Album(i)), 1);
        ASSERT_EQ(d.BoxCount(), 1);
        EXPECT_EQ(d.Box(0), L"プログラムをインストールしているフォルダを直接指定しないで下さい。");
    }
    // The title was edited in the same dialog as the refused OK, so it must have reached neither
    // the album in memory nor its profile.
    EXPECT_STREQ(Shelf::Album(i).szName, L"Linked");
    EXPECT_STREQ(ReadHeader(shelf.Folder(i)).szName, L"Linked");
    g.szAppDataDir[0] = 0;
}

// "ﾚｲｱｳﾄを選択" confirmed, then the layout list closed without a choice: after OK the album's
// frames keep the places and text fonts the user gave them, and no layout choice is recorded.
TEST(ChangeSettings, ALayoutListClosedWithoutAChoiceLaysNothingOut)
{
    Shelf shelf;
    const std::wstring layouts = std::wstring(g.szInstallDir) + L"\\LList";
    CreateDirectoryW(layouts.c_str(), nullptr);
    CreateDirectoryW((layouts + L"\\000").c_str(), nullptr);
    ASSERT_TRUE(CopyFileW((testing_util::ProgramDir() + L"\\LList\\000\\__def000.gll").c_str(),
                          (layouts + L"\\000\\__def000.gll").c_str(), FALSE));
    int i = shelf.AddAlbum(L"配置");
    ABM_WND &a = Shelf::Album(i);
    // This place and the font height below are the marks the test looks for after OK. If the album
    // were laid out again, the layout's own values would replace them.
    a.lpFrame[0].rcFrame = SRECT{31, 42, 253, 364};
    a.lpFrame[0].lfMemo.lfHeight = -31;
    SaveAlbumProfile(&a, 1, 0, 1);
    std::vector<std::wstring> seen;
    // Runs as a step of the driver with the settings dialog up. A failing ASSERT inside it leaves
    // only this function and not the test, so each stage reached is noted in seen and the count is
    // checked after the command.
    auto chooseThenClose = [&seen](HWND dlg) {
        // Posted, not sent: the click opens a modal question, and a sent message would return only
        // after that question was answered, which the lines below still have to do.
        PostMessageW(FindDescendant(dlg, IDC_ABS_LAYOUT_BTN), BM_CLICK, 0, 0);
        HWND ask = testing_util::WaitForDialog(L"レイアウト変更確認");
        ASSERT_NE(ask, nullptr);
        seen.push_back(L"asked");
        PostMessageW(ask, WM_COMMAND, IDOK, 0);
        HWND list = testing_util::WaitForDialog(L"レイアウトの選択と管理");
        ASSERT_NE(list, nullptr);
        seen.push_back(L"list");
        PostMessageW(list, WM_COMMAND, IDCANCEL, 0);
        // The list must be gone before the next step presses OK, because the settings dialog can
        // go on only when the list has closed.
        testing_util::WaitGone(list);
    };
    {
        Driver d({chooseThenClose, Driver::Press(IDOK)});
        EXPECT_EQ(ChangeAbmSettings(nullptr, &a), 1);
        EXPECT_FALSE(d.leftOpen);
    }
    ASSERT_EQ(seen.size(), 2u);
    ALBUMPROFILEHDRG9 hdr{};
    std::vector<ABM_PROFILE_FRAME> frames;
    ASSERT_TRUE(ReadAbmProfileFile((shelf.Folder(i) + L"\\MMalbum").c_str(), &hdr, &frames));
    ASSERT_GE(frames.size(), 1u);
    EXPECT_EQ(frames[0].frame.rcFrame.left, 31);
    EXPECT_EQ(frames[0].frame.rcFrame.bottom, 364);
    EXPECT_EQ(frames[0].frame.lfMemo.lfHeight, -31) << "the frame's text font stays";
    wchar_t name[MAX_PATH] = {};
    GetPrivateProfileStringW(L"Layout", L"Name", L"", name, MAX_PATH, g.szProfile);
    EXPECT_STREQ(name, L"") << "no layout choice is recorded";
}

// Gives the picture name that the stored album holds for frame k, counted from 0. An empty name
// stands both for a frame without a picture and for a k past the last stored frame.
std::wstring FrameFileOnDisk(const std::wstring &folder, int k)
{
    ALBUMPROFILEHDRG9 hdr{};
    std::vector<ABM_PROFILE_FRAME> frames;
    ReadAbmProfileFile((folder + L"\\MMalbum").c_str(), &hdr, &frames);
    return k < int(frames.size()) ? frames[size_t(k)].frame.szFile : L"";
}

// With the password kept (its fields left empty) the encryption box still turns the pictures
// into key files and back; the password stays.
TEST(ChangeSettings, TheEncryptionBoxIsCarriedOutWithTheKeptPassword)
{
    Shelf shelf;
    int i = shelf.AddAlbum(L"暗号");
    shelf.PutPicture(i, 0, L"P0.JPG", "JPEG-0");
    // The last argument says whether the pictures are turned into key files at once. With FALSE
    // the album gets the password only, so the first pass finds the encryption box unchecked.
    ASSERT_EQ(LockAbmKeyFiles(nullptr, &Shelf::Album(i), L"pw", FALSE), 1);
    SaveAlbumProfile(&Shelf::Album(i), 1, 0, 1);
    // The passes depend on each other. The first finds the box unchecked and its click turns
    // P0.JPG into P0.key; the second starts from there, finds it checked, and its click brings
    // P0.JPG back.
    for (int on : {1, 0}) {
        Driver d({Driver::Inspect([on](HWND dlg) {
                      // IsDlgButtonChecked looks only among the direct children of the window it
                      // is given. The box sits on a page of the dialog, so its parent is asked and
                      // not the dialog itself.
                      EXPECT_EQ(IsDlgButtonChecked(GetParent(FindDescendant(dlg, IDC_ABS_PW_ENCRYPT)), IDC_ABS_PW_ENCRYPT),
                                UINT(on ? BST_UNCHECKED : BST_CHECKED));
                  }),
                  Driver::Click(IDC_ABS_PW_ENCRYPT), Driver::Press(IDOK)});
        EXPECT_EQ(ChangeAbmSettings(nullptr, &Shelf::Album(i)), 1);
        EXPECT_EQ(d.BoxCount(), 0) << d.Box(0);
        const std::wstring file = FrameFileOnDisk(shelf.Folder(i), 0);
        EXPECT_EQ(file, on ? L"P0.key" : L"P0.JPG") << on;
        const int kind = IsKeyFile((shelf.Folder(i) + L"\\" + file).c_str());
        EXPECT_EQ(kind > 0, on == 1) << on;
        EXPECT_EQ(CheckAbmPassword(&Shelf::Album(i), L"pw"), 1) << "the password stays";
    }
    // After the way there and back the picture must hold the same bytes as at the start, not just
    // have its old name.
    EXPECT_EQ(testing_util::ReadString(shelf.Folder(i) + L"\\P0.JPG"), "JPEG-0");
}

// A password that cannot be written is told, and the album stays without one.
TEST(ChangeSettings, APasswordThatCannotBeWrittenIsTold)
{
    Shelf shelf;
    int i = shelf.AddAlbum(L"鍵");
    SaveAlbumProfile(&Shelf::Album(i), 1, 0, 1);
    // A folder of this name stands where the password's new file would be written, and a folder
    // cannot be opened for writing as a file. This makes the write fail without a full disk.
    ASSERT_TRUE(CreateDirectoryW((shelf.Folder(i) + L"\\Password.new").c_str(), nullptr));
    Driver d({Driver::Click(IDC_ABS_PW_ON), Driver::Keys(IDC_ABS_PW_EDIT, L"abc"), Driver::Keys(IDC_ABS_PW_CONFIRM, L"abc"),
              Driver::Press(IDOK)});
    EXPECT_EQ(ChangeAbmSettings(nullptr, &Shelf::Album(i)), 1);
    // The failure may be recorded a moment after the command returns, so up to two seconds are
    // allowed before the boxes are counted.
    testing_util::WaitUntil([&] { return d.BoxCount() > 0; }, 2000);
    ASSERT_EQ(d.BoxCount(), 1);
    EXPECT_EQ(d.Box(0), L"ファイルの書き込みに失敗しました。\r\nディスク容量が足りない可能性があります。");
    EXPECT_FALSE(ExistAbmPassword(&Shelf::Album(i)));
}

// A closed album's frames are written back at the end of the command. When that write fails
// (the save tells it), every picture the password's walk turned into a key file or back is
// under its old name again, as is every picture and attachment the renaming moved (alone or
// after a walk), and "Password" is as it was: the stored album names its files.
TEST(ChangeSettings, AClosedAlbumWhoseFramesCannotBeWrittenKeepsItsFilesAndPassword)
{
    // The three roads in the middle start from an album locked with "pw", the first and the last
    // from one without a password. Each is run with and without renaming, on a fresh shelf.
    enum Road { NewPasswordEncrypting, KeptPasswordEncrypting, KeptPasswordDecrypting, PasswordRemoved, NoPassword };
    for (Road road : {NewPasswordEncrypting, KeptPasswordEncrypting, KeptPasswordDecrypting, PasswordRemoved, NoPassword})
    for (bool renaming : {false, true}) {
        // Without a password and without renaming no file would be moved, so there would be
        // nothing to put back.
        if (road == NoPassword && !renaming) continue;
        SCOPED_TRACE(testing::Message() << "road " << int(road) << (renaming ? ", renaming" : ""));
        Shelf shelf;
        int i = shelf.AddAlbum(L"保存失敗");
        shelf.PutPicture(i, 0, L"P0.JPG", "JPEG-0");
        shelf.PutPicture(i, 1, L"P1.JPG", "JPEG-1");
        // The memo shares the stem of P1.JPG and is renamed along with it, so the rollback has to
        // bring back the attachment as well as the picture.
        WriteFile(shelf.Folder(i) + L"\\P1.txt", "memo-1");
        // The pictures begin as key files on the roads that decrypt or remove the password. They
        // stay plain on the road that is to encrypt them.
        if (road != NewPasswordEncrypting && road != NoPassword)
            ASSERT_EQ(LockAbmKeyFiles(nullptr, &Shelf::Album(i), L"pw", road != KeptPasswordEncrypting), 1);
        ASSERT_EQ(SaveAlbumProfile(&Shelf::Album(i), 1, 0, 1), 1);
        const std::wstring dir = shelf.Folder(i);
        // Taken after the good save and before the blocker is made. It is the state the folder
        // must come back to, and the blocker is not part of it.
        const auto files = testing_util::Snapshot(dir);
        // A folder in the place of MMalbum.tmp keeps the save from writing its frames, while the
        // other files in the album's folder can still be renamed and written.
        const std::wstring blocker = dir + L"\\MMalbum.tmp";
        ASSERT_TRUE(CreateDirectoryW(blocker.c_str(), nullptr));
        std::vector<Driver::Step> steps;
        switch (road) {
        case NewPasswordEncrypting:
            steps = {Driver::Click(IDC_ABS_PW_ON), Driver::Keys(IDC_ABS_PW_EDIT, L"abc"),
                     Driver::Keys(IDC_ABS_PW_CONFIRM, L"abc"), Driver::Click(IDC_ABS_PW_ENCRYPT), Driver::Press(IDOK)};
            break;
        case KeptPasswordEncrypting:
        case KeptPasswordDecrypting: steps = {Driver::Click(IDC_ABS_PW_ENCRYPT), Driver::Press(IDOK)}; break;
        case PasswordRemoved: steps = {Driver::Click(IDC_ABS_PW_OFF), Driver::Press(IDOK)}; break;
        case NoPassword: steps = {Driver::Press(IDOK)}; break;
        }
        // The last step is the OK press on every road, so the renaming switch goes in just before
        // it: off, OK becomes off, rename, OK.
        if (renaming) steps.insert(steps.end() - 1, Driver::Click(IDC_ABS_RENAME_ON));
        int r = -1;
        {
            Driver d(steps);
            r = ChangeAbmSettings(nullptr, &Shelf::Album(i));
            testing_util::WaitUntil([&] { return d.BoxCount() > 0; }, 2000);
            EXPECT_GE(d.BoxCount(), 1) << "the failed write is told";
        }
        // Removed before the second snapshot, or the blocker itself could be counted as something
        // the command had made.
        RemoveDirectoryW(blocker.c_str());
        EXPECT_EQ(r, 0);
        EXPECT_EQ(Shelf::Album(i).lpFrame, nullptr);
        // The photo-organising values are the dialog's own file, written apart from the frames.
        auto after = testing_util::Snapshot(dir);
        after.erase(L"kphotoInf.ini");
        // Two comparisons are needed. This one finds files that were left behind, such as a key
        // file; the next one finds old files that are missing or whose bytes have changed.
        for (auto &[name, bytes] : after) EXPECT_TRUE(files.count(name)) << "made: " << name;
        for (auto &[name, bytes] : files) {
            auto it = after.find(name);
            EXPECT_TRUE(it != after.end() && it->second == bytes) << name;
        }
        // Ties the two halves together: the names in the stored album must be names of files that
        // are there, whichever names those are.
        for (int k : {0, 1}) EXPECT_TRUE(Exists(dir + L"\\" + FrameFileOnDisk(dir, k))) << FrameFileOnDisk(dir, k);
        // The password is there exactly on the roads that began with one. That includes
        // PasswordRemoved, where the removal has to be undone.
        EXPECT_EQ(ExistAbmPassword(&Shelf::Album(i)) != 0, road != NewPasswordEncrypting && road != NoPassword);
    }
}

TEST(ChangeSettings, RenamingNumbersThePicturesInFrameOrder)
{
    Shelf shelf;
    int i = shelf.AddAlbum(L"A");
    shelf.PutPicture(i, 0, L"IMG_9.JPG");
    WriteFile(shelf.Folder(i) + L"\\IMG_9.txt", "memo");
    // Frame 1 stays empty. The numbers count pictures and not frames, so the picture in frame 2
    // gets P0000002 and not P0000003, and IMG_9 comes before IMG_3 because its frame does.
    shelf.PutPicture(i, 2, L"IMG_3.JPG");
    SaveAlbumProfile(&Shelf::Album(i), 1, 0, 1);
    Driver d({Driver::Click(IDC_ABS_RENAME_ON), Driver::Press(IDOK)});
    EXPECT_EQ(ChangeAbmSettings(nullptr, &Shelf::Album(i)), 1);
    EXPECT_EQ(d.BoxCount(), 0) << d.Box(0);
    EXPECT_TRUE(Exists(shelf.Folder(i) + L"\\P0000001.JPG"));
    EXPECT_TRUE(Exists(shelf.Folder(i) + L"\\P0000001.txt")) << "the memo goes with its picture";
    EXPECT_TRUE(Exists(shelf.Folder(i) + L"\\P0000002.JPG"));
    EXPECT_FALSE(Exists(shelf.Folder(i) + L"\\IMG_9.JPG"));
    ALBUMPROFILEHDRG9 hdr{};
    std::vector<ABM_PROFILE_FRAME> frames;
    ReadAbmProfileFile((shelf.Folder(i) + L"\\MMalbum").c_str(), &hdr, &frames);
    ASSERT_GE(frames.size(), 3u);
    EXPECT_STREQ(frames[0].frame.szFile, L"P0000001.JPG");
    EXPECT_STREQ(frames[1].frame.szFile, L"");
    EXPECT_STREQ(frames[2].frame.szFile, L"P0000002.JPG");
}

TEST(ChangeSettings, APrefixWithAFullStopFallsBackToTheDefault)
{
    Shelf shelf;
    int i = shelf.AddAlbum(L"A");
    SaveAlbumProfile(&Shelf::Album(i), 1, 0, 1);
    Driver d({Driver::Click(IDC_ABS_RENAME_ON), Driver::Type(IDC_ABS_PREFIX, L"A.B"),
              Driver::Inspect([](HWND dlg) {
                  wchar_t t[16] = {};
                  GetWindowTextW(FindDescendant(dlg, IDC_ABS_PREFIX), t, 16);
                  // The refused prefix is replaced by P000, the beginning of the names P0000001
                  // and P0000002 that the renaming test gets without typing a prefix.
                  EXPECT_STREQ(t, L"P000");
                  GetWindowTextW(FindDescendant(dlg, IDC_ABS_PREFIX_SAMPLE), t, 16);
              }),
              Driver::Press(IDCANCEL)});
    ChangeAbmSettings(nullptr, &Shelf::Album(i));
    ASSERT_GE(d.BoxCount(), 1);
    EXPECT_NE(d.Box(0).find(L"ファイル名に使用できません"), std::wstring::npos);
}

TEST(ChangeSettings, BackgroundMusicFolderFollowsTheList)
{
    Shelf shelf;
    int i = shelf.AddAlbum(L"A");
    SaveAlbumProfile(&Shelf::Album(i), 1, 0, 1);
    std::wstring bgm = shelf.Folder(i) + L"\\_BGM_";
    CreateDirectoryW(bgm.c_str(), nullptr);
    WriteFile(bgm + L"\\one.mp3", "ONE");
    WriteFile(bgm + L"\\two.mp3", "TWO");
    WriteFile(bgm + L"\\stray.wav", "X");
    // The file is made as UTF-16 first, because WritePrivateProfileStringW keeps the encoding of a
    // file that exists and would otherwise make an ANSI one.
    WriteUtf16Ini(bgm + L"\\BGM.DAT");
    WritePrivateProfileStringW(L"BGM", L"0", L"one.mp3", (bgm + L"\\BGM.DAT").c_str());
    WritePrivateProfileStringW(L"BGM", L"1", L"two.mp3", (bgm + L"\\BGM.DAT").c_str());
    {
        // The first entry goes down and stays; the stray file goes.
        Driver d({Driver::Inspect([](HWND dlg) { SendMessageW(FindDescendant(dlg, IDC_ABS_BGM_LIST), LB_SETCURSEL, 0, 0); }),
                  Driver::Click(IDC_ABS_BGM_DOWN), Driver::Press(IDOK)});
        EXPECT_EQ(ChangeAbmSettings(nullptr, &Shelf::Album(i)), 1);
        EXPECT_NE(d.tabs.find(L"BGM"), std::wstring::npos);
    }
    wchar_t v[MAX_PATH] = {};
    GetPrivateProfileStringW(L"BGM", L"0", L"", v, MAX_PATH, (bgm + L"\\BGM.DAT").c_str());
    EXPECT_STREQ(v, L"two.mp3");
    GetPrivateProfileStringW(L"BGM", L"1", L"", v, MAX_PATH, (bgm + L"\\BGM.DAT").c_str());
    EXPECT_STREQ(v, L"one.mp3");
    EXPECT_FALSE(Exists(bgm + L"\\stray.wav"));
    EXPECT_TRUE(Exists(bgm + L"\\one.mp3"));
    EXPECT_FALSE(Exists(bgm + L"\\one(1).mp3")) << "a file already in the folder is not copied again";
    {
        // One click for each of the two entries. Nothing is selected between them, so the test
        // also relies on the dialog keeping an entry chosen after the first is deleted.
        Driver d({Driver::Click(IDC_ABS_BGM_DEL), Driver::Click(IDC_ABS_BGM_DEL), Driver::Press(IDOK)});
        EXPECT_EQ(ChangeAbmSettings(nullptr, &Shelf::Album(i)), 1);
    }
    EXPECT_FALSE(Exists(bgm + L"\\one.mp3"));
    EXPECT_FALSE(Exists(bgm + L"\\two.mp3"));
    EXPECT_FALSE(Exists(bgm + L"\\BGM.DAT")) << "an empty list empties the folder";
}

// The checks of OK, without the dialog.
TEST(SettingChecks, PhotoOrganisingValues)
{
    // Lays the strings out as the fixed rows that the check takes. The array is static so that it
    // outlives the call, which means that the next call overwrites the last result. It is cleared
    // each time, or a short list would keep values of the case before. A list must not be longer
    // than ABM_SEIRI_VALUES.
    auto values = [](std::initializer_list<std::wstring> v) {
        static wchar_t out[ABM_SEIRI_VALUES][MAX_PATH];
        memset(out, 0, sizeof out);
        int k = 0;
        for (const auto &s : v) lstrcpynW(out[k++], s.c_str(), MAX_PATH);
        return out;
    };
    struct Case {
        int plan;
        std::initializer_list<std::wstring> v;
        const wchar_t *message;  // none: passes
    };
    // A full-width character counts as two: 128 of them make 256 and are too long, while 127 make
    // 254 and pass, as do 254 half-width letters.
    const std::wstring full128(128, L'あ'), full127(127, L'あ'), half254(254, L'a');
    // On plan 4 a value may not be empty when a later one is filled, and the first gap is the one
    // named: "a", "", "", "d" complains about the second. On plan 31 the third value is still
    // measured but the fourth is not. On plan 8 already 128 half-width letters are too many.
    const Case cases[] = {
        {0, {full128}, L"写真-大分類への入力文字数が長すぎます。(全角で128文字)"},
        {0, {full127, half254}, nullptr},
        {0, {L"", L"", L"", L"", full128}, L"細別への入力文字数が長すぎます。(全角で128文字)"},
        {4, {L"", L"x"}, L"建物名称を入力してください"},
        {4, {L"a", L"", L"", L"d"}, L"工事種目を入力してください"},
        {4, {L"a", L"b", L"c", L"", L"e"}, L"ｻﾌﾞﾃﾞｨﾚｸﾄﾘ4を入力してください"},
        {4, {L"a", full128}, L"工事種目への入力文字数が長すぎます。(全角で128文字)"},
        {31, {L"a", L"b", full128}, L"詳細への入力文字数が長すぎます。(全角で128文字)"},
        {31, {L"a", L"b", L"c", full128}, nullptr},
        {8, {std::wstring(128, L'a')}, L"写真-大分類への入力文字数が長すぎます。(128文字)"},
    };
    for (const Case &c : cases) {
        // Made anew for each case so that the count starts at zero. It answers the message box,
        // which would otherwise hold up the test.
        BoxAnswerer boxes(IDOK);
        const int refused = CheckSeiriValues(nullptr, values(c.v), c.plan);
        EXPECT_EQ(refused, c.message ? 1 : 0) << c.plan;
        if (c.message) {
            ASSERT_EQ(boxes.Count(), 1) << c.plan;
            EXPECT_EQ(boxes.Text(0), c.message);
        }
    }
}

TEST(SettingChecks, LinkFolder)
{
    Shelf shelf;
    std::wstring file = shelf.root / L"file.txt";
    WriteFile(file, "x");
    // The bookshelf's data folder is kept apart from the program's data root.
    wcscpy(g.szAppDataDir, shelf.install.c_str());
    CreateDirectoryW((shelf.data + L"\\linked").c_str(), nullptr);
    CreateDirectoryW((shelf.install + L"\\linked").c_str(), nullptr);
    // The forbidden folders are tried both as the folder itself and as one inside it. The rows
    // after them are a path that does not exist, a file in place of a folder, and a folder outside
    // the forbidden ones, which passes.
    struct Case {
        std::wstring folder;
        const wchar_t *message;
    } cases[] = {
        {L"", L"リンクフォルダを入力してください。"},
        {shelf.data + L"\\linked", L"プログラムをインストールしているフォルダを直接指定しないで下さい。"},
        {shelf.data, L"プログラムをインストールしているフォルダを直接指定しないで下さい。"},
        {shelf.install + L"\\linked", L"プログラムをインストールしているフォルダを直接指定しないで下さい。"},
        {shelf.root / L"missing", L"存在しないフォルダです。"},
        {file, L"フォルダを指定してください。"},
        {shelf.temp, nullptr},
    };
    for (const Case &c : cases) {
        BoxAnswerer boxes(IDOK);
        EXPECT_EQ(CheckAbmLinkFolderEntry(nullptr, 1, c.folder.c_str()), c.message ? 1 : 0) << c.folder.c_str();
        if (c.message) {
            ASSERT_EQ(boxes.Count(), 1);
            EXPECT_EQ(boxes.Text(0), c.message);
        }
    }
    EXPECT_EQ(CheckAbmLinkFolderEntry(nullptr, 0, L""), 0) << "nothing is checked without a linked folder";
    g.szAppDataDir[0] = 0;
}

TEST(SettingChecks, TrimmingTakesHalfAndFullWidthSpaces)
{
    // Both kinds of space are mixed at each end, so trimming has to go on past a change of kind.
    // The space between a and b stays. A string of spaces alone, as below, becomes empty.
    wchar_t t[32] = L" 　a b　 ";
    TrimSeiriValue(t);
    EXPECT_STREQ(t, L"a b");
    wchar_t e[8] = L"　 ";
    TrimSeiriValue(e);
    EXPECT_STREQ(e, L"");
}

} // namespace

// A change of the settings composes an open album's closed cover again: with the title and
// picture switched off, the cover frame's picture is gone from it at once.
TEST(ChangeSettings, AnOpenAlbumsCoverIsComposedAgain)
{
    Shelf shelf;
    const int i = shelf.AddAlbum(L"表紙の写真");
    ABM_WND &a = Shelf::Album(i);
    const COLORREF cover = RGB(200, 30, 30), photo = RGB(40, 120, 200);
    // The cover and the photo are each of one plain colour, so a single pixel tells which of the
    // two is showing.
    void *dib = CreateDib(200, 445, 24, cover);
    ASSERT_TRUE(SaveDib((shelf.Folder(i) + L"\\@FrCvr@").c_str(), dib));
    FreePtr(&dib);
    dib = CreateDib(320, 240, 24, photo);
    ASSERT_TRUE(SaveDib((shelf.Folder(i) + L"\\P0.BMP").c_str(), dib));
    FreePtr(&dib);
    wcscpy(a.lpFrame[0].szFile, L"P0.BMP");
    a.lpFrame[0].nKind = 1;
    SaveAlbumProfile(&a, 1, 0, 1);
    wcscpy(g.szClsAlbum, L"C00TEST_abmsetcover");
    wcscpy(g.szClsAbmList, L"C00TEST_abmsetcoverlist");
    ASSERT_EQ(OpenAlbumWindow(nullptr, &a, 1), 1);
    ASSERT_TRUE(GetAbmView(&a)->bFrontCover);
    RedrawAlbumWindow(&a, nullptr);
    // Read after the window has been drawn. The middle of this rectangle is kept as a fixed point,
    // so the same spot can be read again when the picture is no longer on the cover.
    const RECT at = GetAbmView(&a)->rcCoverPhoto;
    ASSERT_FALSE(IsRectEmpty(&at));
    const POINT p = {(at.left + at.right) / 2, (at.top + at.bottom) / 2};
    auto pixel = [&] {
        HDC dc = GetDC(a.hWnd);
        const COLORREF c = GetPixel(dc, p.x, p.y);
        ReleaseDC(a.hWnd, dc);
        return c;
    };
    EXPECT_EQ(pixel(), photo);
    {
        Driver d({Driver::Click(IDC_ABS_COVER_TITLE), Driver::Press(IDOK)});
        EXPECT_EQ(ChangeAbmSettings(nullptr, &a), 1);
        EXPECT_EQ(d.BoxCount(), 0) << d.Box(0);
    }
    ASSERT_EQ(a.ndtai, 1);
    RedrawAlbumWindow(&a, nullptr);
    EXPECT_EQ(pixel(), cover);
    // The window is destroyed while the album is still there, since the shelf goes only when the
    // test ends.
    DestroyWindow(a.hWnd);
}

// With the album window open, a change of the settings repaints its caption buttons (the
// frames-fixed button shows the new state) and starts its music again from the first entry.
TEST(ChangeSettings, AnOpenAlbumsButtonsAreRepaintedAndItsMusicStartsAgain)
{
    Shelf shelf;
    const int i = shelf.AddAlbum(L"窓");
    ABM_WND &a = Shelf::Album(i);
    std::wstring bgm = shelf.Folder(i) + L"\\_BGM_";
    CreateDirectoryW(bgm.c_str(), nullptr);
    WriteFile(bgm + L"\\one.mp3", "ONE");
    WriteFile(bgm + L"\\two.mp3", "TWO");
    WriteUtf16Ini(bgm + L"\\BGM.DAT");
    WritePrivateProfileStringW(L"BGM", L"0", L"one.mp3", (bgm + L"\\BGM.DAT").c_str());
    WritePrivateProfileStringW(L"BGM", L"1", L"two.mp3", (bgm + L"\\BGM.DAT").c_str());
    a.bBgmOnOpen = 0;
    SaveAlbumProfile(&a, 1, 0, 1);
    g.set.AbmLayout = 1;
    wcscpy(g.szClsAlbum, L"C00TEST_abmsetbuttons");
    wcscpy(g.szClsAbmList, L"C00TEST_abmsetbuttonslist");
    ASSERT_EQ(OpenAlbumWindow(nullptr, &a, 1), 1);
    HWND fix = FindDescendant(a.hWnd, IDC_ABM_FIXFRAME);
    ASSERT_NE(fix, nullptr);
    // Puts the music at the second entry, so that the 0 expected after OK can only come from the
    // music being started again.
    GetAbmView(&a)->nBgmIndex = 1;
    const int fixed = a.FixThumb;
    {
        Driver d({Driver::Click(IDC_ABS_FIXTHUMB), Driver::Press(IDOK)});
        EXPECT_EQ(ChangeAbmSettings(nullptr, &a), 1);
        EXPECT_EQ(d.BoxCount(), 0) << d.Box(0);
    }
    EXPECT_NE(a.FixThumb, fixed);
    RECT r{};
    // The button has an update region only while a repaint is still due. It is asked for straight
    // after the command, because painting the button would empty the region.
    EXPECT_TRUE(GetUpdateRect(fix, &r, FALSE)) << "the frames-fixed button is drawn again";
    EXPECT_EQ(GetAbmView(&a)->nBgmIndex, 0);
    DestroyWindow(a.hWnd);
    g.set.AbmLayout = 0;
}
