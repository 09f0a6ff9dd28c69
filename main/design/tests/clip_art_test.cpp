// Clip art: the library's files and categories in the list dialog, what the command puts into
// an album, and the stamp editors driven as a user does: the date stamp's text and settings,
// the text stamp moved about its preview, and the PNGs they leave with a transparent ground.
#include <gtest/gtest.h>

#include "main/menus/menu_items.h"
#include "main/design/clip_art.h"
#include "main/design/design_ids.h"
#include "main/startup/profile_writers.h"
#include "design_fixture.h"
#include "shared/testing/message_boxes.h"
#include "platform/scoped_handles.h"
#include <commctrl.h>
#include <functional>

using namespace designtest;

namespace {

// Holds for folders as well as files, since the attributes of either can be read.
bool Exists(const std::wstring &p) { return GetFileAttributesW(p.c_str()) != INVALID_FILE_ATTRIBUTES; }

// Runs `run` (which shows the dialog) while `drive` works the dialog from another thread.
void Driven(const wchar_t *caption, const std::function<void(HWND)> &drive, const std::function<void()> &run)
{
    // The dialog is modal, so `run` returns only once it is closed. Each `drive` therefore ends by
    // posting IDOK or IDCANCEL.
    const bool tidy = testing_util::RunDriven(run, [&] {
        HWND dlg = testing_util::WaitForDialog(caption);
        // A failed assertion leaves only this lambda, so `drive` is never handed a null window.
        ASSERT_TRUE(dlg) << "no dialog";
        drive(dlg);
    });
    EXPECT_TRUE(tidy) << "the dialog was left open";
}

// A 24-bit picture's pixel, counted from the top-left.
void SetPixel24(void *dib, int x, int y, COLORREF c)
{
    // Works only for a bottom-up picture without a palette: the pixels are taken to begin right
    // behind the header, and the height to be positive.
    auto *h = static_cast<BITMAPINFOHEADER *>(dib);
    // Rows are padded to a multiple of four bytes: 40 pixels need 120 bytes and stay at 120, 41
    // pixels need 123 and take 124.
    const size_t stride = (size_t(h->biWidth) * 3 + 3) & ~size_t(3);
    // The last row is stored first. In a picture 40 by 30, the pixel (10, 10) lies in stored row
    // 19, at byte 19 * 120 + 30 = 2310 of the pixels.
    uint8_t *p = reinterpret_cast<uint8_t *>(h + 1) + size_t(h->biHeight - 1 - y) * stride + size_t(x) * 3;
    // The bytes of a pixel run blue, green, red, the reverse of a COLORREF.
    p[0] = GetBValue(c);
    p[1] = GetGValue(c);
    p[2] = GetRValue(c);
}

// A category folder of the library with its display name and pictures a0.png, a1.png, ... (a
// red block on a transparent magenta ground); name.ini sorts after them.
void PutCategory(const FolderFiles &prog, int n, const wchar_t *name, int pictures)
{
    const std::wstring folder = L"CLIPART\\" + std::to_wstring(n) + L"\\";
    prog.Write(folder + L"name.ini", "");
    // The display name goes into the file just created, under key 0 of its section; the list
    // dialog shows this name, not the folder's number.
    WritePrivateProfileStringW(L"name", L"0", name, prog.Path(folder + L"name.ini").c_str());
    for (int k = 0; k < pictures; ++k) {
        const std::wstring rel = folder + L"a" + std::to_wstring(k) + L".png";
        prog.Write(rel, "");
        // The picture has to be 24-bit, as SetPixel24 writes three bytes a pixel.
        void *dib = CreateDib(40, 30, 24, RGB(255, 0, 255));
        // The block covers columns 10 to 29 and rows 10 to 19, so the ground stays visible on
        // every side of it.
        for (int y = 10; y < 20; ++y)
            for (int x = 10; x < 30; ++x) SetPixel24(dib, x, y, RGB(200, 30, 30));
        // The ground's colour is also handed over as the transparent one; the list test expects to
        // read it back from the file.
        SaveImage(prog.Path(rel).c_str(), dib, CORVELL_IMG_PNG, 0, LONG(RGB(255, 0, 255)), 0);
        FreePtr(&dib);
    }
}

void Select(HWND dlg, int index)
{
    // Sent rather than posted: the call returns after the dialog has dealt with the message, so
    // the driving thread can read the changed state straight away.
    SendDlgItemMessageW(dlg, IDC_CLIPART_CATEGORIES, LB_SETCURSEL, index, 0);
    // A list box does not notify its parent when its selection is set by message, so the
    // notification a click would cause is sent by hand.
    SendMessageW(dlg, WM_COMMAND, MAKEWPARAM(IDC_CLIPART_CATEGORIES, LBN_SELCHANGE),
                 LPARAM(GetDlgItem(dlg, IDC_CLIPART_CATEGORIES)));
}

void FreeItems(CLIPART_STATE &st)
{
    // The thumbnails go before the array that holds their pointers. An item that is no picture has
    // a null thumbnail, so FreePtr gets nulls here too, and a null array skips the loop.
    for (int i = 0; st.lpItem && i < st.nItems; ++i) FreePtr(&st.lpItem[i].lpThumb);
    FreePtr(&st.lpItem);
}

std::wstring Key(const wchar_t *key)
{
    // A missing key and an empty value both come back as an empty string.
    wchar_t v[256] = L"";
    GetPrivateProfileStringW(L"clipart", key, L"", v, 256, g.szProfile);
    return v;
}

// The album's frames whose file has the extension.
int FramesWith(const ABM_WND &a, const wchar_t *ext)
{
    int n = 0;
    // Frames without a file are passed over. The extension is given without its dot and case is
    // ignored, so L"jpg" also counts OLD.JPG.
    for (int k = 0; k < a.nNum; ++k)
        if (a.lpFrame[k].szFile[0] && !_wcsicmp(GetFileExtension(a.lpFrame[k].szFile), ext)) ++n;
    return n;
}

} // namespace

TEST(ClipArt, TheFilesOfACategoryAreEveryFileButThumbsDbSorted)
{
    ProgramFolder prog(L"clip_files");
    for (const wchar_t *f : {L"CLIPART\\3\\b.png", L"CLIPART\\3\\A.jpg", L"CLIPART\\3\\Thumbs.db", L"CLIPART\\3\\name.ini",
                             L"CLIPART\\3\\sub\\x.png"})
        prog.Touch(f);
    wchar_t folder[MAX_PATH];
    ASSERT_TRUE(GetClipArtFolder(3, folder));
    // One block of fixed-width rows, which is why a single FreePtr releases the whole list.
    wchar_t (*list)[MAX_PATH] = nullptr;
    // Of the five files, Thumbs.db and the one in the subfolder are left out. The name.ini stays
    // in, so a category made by PutCategory has one item more than it has pictures.
    ASSERT_EQ(CollectClipArtFiles(folder, &list), 3);
    EXPECT_STREQ(GetFileName(list[0]), L"A.jpg");
    EXPECT_STREQ(GetFileName(list[1]), L"b.png");
    EXPECT_STREQ(GetFileName(list[2]), L"name.ini");
    FreePtr(&list);
    // The folder's path is made even though no such folder exists; it is the collecting that finds
    // nothing, and it must then leave the list null.
    ASSERT_TRUE(GetClipArtFolder(-1, folder));
    EXPECT_EQ(CollectClipArtFiles(folder, &list), 0) << "a missing category";
    EXPECT_EQ(list, nullptr);
}

TEST(ClipArt, TheListShowsTheCategoriesByNameAndTheirPicturesInRowsOfThree)
{
    DesignShelf shelf(L"clip_list", false);
    PutCategory(shelf.prog, -1, L"スタンプ", 4);
    PutCategory(shelf.prog, 0, L"文字入れ", 2);
    PutCategory(shelf.prog, 5, L"標識", 7);
    PutCategory(shelf.prog, 200, L"範囲外", 1);
    for (int hasAlbum : {1, 0}) {
        CLIPART_STATE st{};
        // Set before the dialog opens, because it decides what the special category offers.
        st.bHasAlbum = hasAlbum;
        Driven(
            L"クリップアートの選択",
            [&](HWND dlg) {
                HWND list = GetDlgItem(dlg, IDC_CLIPART_CATEGORIES);
                // The list follows the category numbers, so from here on index 0 means category
                // -1, index 1 category 0 and index 2 category 5.
                ASSERT_EQ(SendMessageW(list, LB_GETCOUNT, 0, 0), 3) << "-1, 0 and 5; 200 is beyond the library";
                wchar_t name[64];
                SendMessageW(list, LB_GETTEXT, 2, LPARAM(name));
                EXPECT_STREQ(name, L"標識");
                // Nothing has been selected yet: the dialog opens on its first entry, the special
                // category. Its five items are four pictures and name.ini.
                EXPECT_TRUE(st.bSpecial);
                EXPECT_EQ(st.nItems, hasAlbum ? 5 : 2) << "an image window is offered only the two text stamps";
                Select(dlg, 2);
                EXPECT_FALSE(st.bSpecial);
                EXPECT_FALSE(st.bTextOnPicture);
                ASSERT_EQ(st.nItems, 8) << "seven pictures and name.ini";
                RECT client;
                GetClientRect(st.hClgWnd, &client);
                // Eight items in threes make three rows, each a cell and an 8-pixel gap, with one
                // more gap at the end. Cells 100 high in a client area 250 high would give 3 * 108
                // + 8 - 250 = 82; where all rows fit, the range is 0.
                EXPECT_EQ(st.nScrollMax, std::max(0, 3 * (int(st.nCellCy) + 8) + 8 - int(client.bottom))) << "three rows";
                EXPECT_GT(st.nScrollMax, 0) << "more than the catalogue shows";
                // Owner-drawn menu entries are measured there as in every window of the program.
                MEASUREITEMSTRUCT mis = {};
                // The structure starts zeroed, so a width and height above zero can only have been
                // filled in by the catalogue window.
                mis.CtlType = ODT_MENU;
                mis.itemData = MenuItemData(20088, MENU_MARK_COMMAND);
                EXPECT_EQ(SendMessageW(st.hClgWnd, WM_MEASUREITEM, 0, LPARAM(&mis)), 1);
                EXPECT_GT(mis.itemWidth, 0u);
                EXPECT_GT(mis.itemHeight, 0u);
                RECT cell;
                // Item 4 stands in the second row and second column (4 / 3 = 1, 4 % 3 = 1), so one
                // cell and two gaps of 8 lie before it both ways.
                GetWindowRect(st.lpItem[4].hWnd, &cell);
                MapWindowPoints(nullptr, st.hClgWnd, reinterpret_cast<POINT *>(&cell), 2);
                EXPECT_EQ(cell.left, st.nCellCx + 16);
                EXPECT_EQ(cell.top, st.nCellCy + 16);
                EXPECT_TRUE(st.lpItem[0].lpThumb);
                EXPECT_EQ(st.lpItem[0].crTransparent, RGB(255, 0, 255));
                // It sorts behind a0.png to a6.png and so takes the last index, 7.
                EXPECT_FALSE(st.lpItem[7].lpThumb) << "name.ini is no picture";
                // Item 6 is picked because the category selected next has only three items: an
                // index carried over would point past their end.
                SendMessageW(st.lpItem[6].hWnd, WM_LBUTTONDOWN, MK_LBUTTON, 0);
                EXPECT_EQ(st.nSelected, 6);
                Select(dlg, 1);
                EXPECT_TRUE(st.bTextOnPicture);
                EXPECT_EQ(st.nItems, 3);
                EXPECT_EQ(st.nSelected, 0) << "the selection of another category does not carry over";
                // Posted, so that the driving thread does not wait inside the dialog's own
                // closing.
                PostMessageW(dlg, WM_COMMAND, IDOK, 0);
            },
            [&] { EXPECT_EQ(DialogBoxParamW(g.hInst, L"CLIPARTLISTDLG", nullptr, ClipArtListDlgProc, LPARAM(&st)), 1); });
        // The items are still in the caller's state after the dialog has gone, and each round
        // starts with a fresh state.
        FreeItems(st);
    }
}

TEST(ClipArt, TheCommandPutsTheChosenPictureIntoTheAlbumAndTheEffectTextAsksTheWindow)
{
    DesignShelf shelf(L"clip_insert", false);
    g.set.TrashAbm = 0;
    PutCategory(shelf.prog, -1, L"スタンプ", 4);
    PutCategory(shelf.prog, 0, L"文字入れ", 1);
    PutCategory(shelf.prog, 1, L"矢印", 2);
    const int i = shelf.AddAlbum(L"A", 6);
    ABM_WND &a = DesignShelf::Album(i);
    // `category` is an index in the list box, not a folder number, and `item` is a place in the
    // catalogue in reading order.
    auto choose = [&](int category, int item) {
        Driven(
            L"クリップアートの選択",
            [&](HWND dlg) {
                Select(dlg, category);
                HWND cat = FindWindowExW(dlg, nullptr, CLIPART_CATALOG_CLASS, nullptr);
                std::vector<HWND> cells;
                // The command is given no CLIPART_STATE, so the cells are found through their
                // windows. This walk follows the stacking order, which need not be the order on
                // screen; sorting by top and then by left makes cells[n] the nth item.
                for (HWND c = GetWindow(cat, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) cells.push_back(c);
                std::sort(cells.begin(), cells.end(), [](HWND x, HWND y) {
                    RECT rx, ry;
                    GetWindowRect(x, &rx);
                    GetWindowRect(y, &ry);
                    return rx.top != ry.top ? rx.top < ry.top : rx.left < ry.left;
                });
                ASSERT_GT(cells.size(), size_t(item));
                SendMessageW(cells[size_t(item)], WM_LBUTTONDOWN, MK_LBUTTON, 0);
                PostMessageW(dlg, WM_COMMAND, IDOK, 0);
            },
            [&] { EXPECT_EQ(AddClipArtCmdProc(nullptr, &a, -1, nullptr, 0), 1); });
    };
    // Index 2 is folder 1 here, and item 1 is its a1.png.
    choose(2, 1);
    EXPECT_EQ(FramesWith(DesignShelf::Album(i), L"png"), 1);
    EXPECT_TRUE(Exists(shelf.File(i, L"a1.png")));
    EXPECT_TRUE(Exists(shelf.prog.Path(L"CLIPART\\1\\a1.png"))) << "the library keeps its picture";
    // The command still returns 1, as `choose` expects; only the frames show that the file was
    // turned down.
    choose(2, 2);  // name.ini
    EXPECT_EQ(FramesWith(DesignShelf::Album(i), L"png"), 1) << "a file that is no picture is not taken";
    EXPECT_EQ(FramesWith(DesignShelf::Album(i), L"ini"), 0);

    // A message-only window stands in for the album's own. It belongs to this thread, so a command
    // posted to it waits in the queue until it is looked for below.
    HWND window = CreateWindowW(L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
    ABM_WND &b = DesignShelf::Album(i);
    // The album has the window only while the command runs, and loses it before the window is
    // destroyed.
    b.hWnd = window;
    choose(0, CLIPART_FX_TEXT);
    b.hWnd = nullptr;
    MSG msg{};
    // The filter takes only a WM_COMMAND for this window, and finding one shows that the command
    // was posted, not carried out on the spot.
    ASSERT_TRUE(PeekMessageW(&msg, window, WM_COMMAND, WM_COMMAND, PM_REMOVE));
    EXPECT_EQ(LOWORD(msg.wParam), 20705);
    EXPECT_EQ(FramesWith(DesignShelf::Album(i), L"png"), 1) << "the effect text inserts nothing itself";
    DestroyWindow(window);
}

TEST(ClipArt, ADateStampForAFrameReplacesItsPictureUnlessTheAlbumTakesNone)
{
    DesignShelf shelf(L"clip_date", false);
    g.set.TrashAbm = 0;
    const int i = shelf.AddAlbum(L"A", 6);
    shelf.PutPicture(i, 2, L"OLD.JPG");
    auto stamp = [&] {
        // The last argument, 5, leads straight to the date stamp's editor; the tests that pass 0
        // or choose from the catalogue meet the list dialog first.
        Driven(
            L"日付スタンプの作成", [](HWND dlg) { PostMessageW(dlg, WM_COMMAND, IDOK, 0); },
            [&] { EXPECT_EQ(AddClipArtCmdProc(nullptr, &DesignShelf::Album(i), 2, nullptr, 5), 1); });
    };
    // The refused case comes first, while OLD.JPG is still there to be kept. The editor opens and
    // the command returns 1 all the same, so only the frame and the file tell the two cases apart.
    DesignShelf::Album(i).nAbmKind = 1;
    stamp();
    EXPECT_STREQ(DesignShelf::Album(i).lpFrame[2].szFile, L"OLD.JPG") << "an album the job refuses keeps its picture";
    EXPECT_TRUE(Exists(shelf.File(i, L"OLD.JPG")));
    DesignShelf::Album(i).nAbmKind = 0;
    stamp();
    const ABM_WND &a = DesignShelf::Album(i);
    // Only the extension is compared, as the stamp's file name is the program's choice.
    EXPECT_EQ(_wcsicmp(GetFileExtension(a.lpFrame[2].szFile), L"png"), 0) << a.lpFrame[2].szFile;
    EXPECT_EQ(FramesWith(a, L"jpg"), 0);
    EXPECT_EQ(GetTransparentColor(shelf.File(i, a.lpFrame[2].szFile).c_str()), LONG(RGB(255, 255, 255)))
        << "black text on a white ground that is transparent";
}

// A frame's picture replaced by clip art that cannot be taken in (another program holds the
// library's file once the list shows it) stays in its frame with its file; once the file is
// free the clip art takes the frame and the old picture goes.
TEST(ClipArt, AFramesPictureStaysWhenTheClipArtCannotBeTakenIn)
{
    DesignShelf shelf(L"clip_frame", false);
    g.set.TrashAbm = 0;
    PutCategory(shelf.prog, -1, L"スタンプ", 1);
    PutCategory(shelf.prog, 0, L"文字入れ", 1);
    PutCategory(shelf.prog, 1, L"矢印", 2);
    const int i = shelf.AddAlbum(L"A", 6);
    shelf.PutPicture(i, 2, L"OLD.JPG");
    const std::wstring library = shelf.prog.Path(L"CLIPART\\1\\a1.png");
    auto choose = [&](bool held) {
        // Opened inside the dialog but kept out here, so that the file stays held until the
        // command has finished with it.
        HANDLE hold = INVALID_HANDLE_VALUE;
        Driven(
            L"クリップアートの選択",
            [&](HWND dlg) {
                // The category is shown before the file is locked, so its cell is already in the
                // catalogue when the file becomes unreadable.
                Select(dlg, 2);
                // With a share mode of 0, any other attempt to open the file fails until this
                // handle is closed.
                if (held) hold = CreateFileW(library.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
                HWND cat = FindWindowExW(dlg, nullptr, CLIPART_CATALOG_CLASS, nullptr);
                std::vector<HWND> cells;
                for (HWND c = GetWindow(cat, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) cells.push_back(c);
                std::sort(cells.begin(), cells.end(), [](HWND x, HWND y) {
                    RECT rx, ry;
                    GetWindowRect(x, &rx);
                    GetWindowRect(y, &ry);
                    return rx.top != ry.top ? rx.top < ry.top : rx.left < ry.left;
                });
                ASSERT_GT(cells.size(), size_t(1));
                SendMessageW(cells[1], WM_LBUTTONDOWN, MK_LBUTTON, 0);
                PostMessageW(dlg, WM_COMMAND, IDOK, 0);
            },
            [&] {
                // Message boxes are answered with OK; otherwise one would block the command for
                // good.
                testing_util::BoxAnswerer boxes(IDOK);  // whatever the job says of the file
                EXPECT_EQ(AddClipArtCmdProc(nullptr, &DesignShelf::Album(i), 2, nullptr, 0), 1);
            });
        // Closed before the second attempt, which has to find the file free.
        if (hold != INVALID_HANDLE_VALUE) CloseHandle(hold);
        // Tells whether the lock was really obtained. Without it the first half of the test would
        // prove nothing.
        return held ? hold != INVALID_HANDLE_VALUE : true;
    };
    ASSERT_TRUE(choose(true)) << "the library's file was held";
    const ABM_WND &a = DesignShelf::Album(i);
    EXPECT_STREQ(a.lpFrame[2].szFile, L"OLD.JPG") << "the frame keeps its picture";
    EXPECT_TRUE(HasFrameImage(&a, 2));
    EXPECT_TRUE(Exists(shelf.File(i, L"OLD.JPG")));
    EXPECT_EQ(FramesWith(a, L"png"), 0);
    // The same choice for the same frame, with only the lock gone, so the different outcome is due
    // to the lock alone.
    choose(false);
    EXPECT_STREQ(DesignShelf::Album(i).lpFrame[2].szFile, L"a1.png");
    EXPECT_FALSE(Exists(shelf.File(i, L"OLD.JPG"))) << "the replaced picture goes";
    EXPECT_EQ(FramesWith(DesignShelf::Album(i), L"jpg"), 0);
}

TEST(DateStamp, TheTextFollowsTheFormatAndTheShownParts)
{
    // The weather numbers used are 0 for fine, 2 for rain and 3 for snow. The fifth row asks for a
    // comment but has none, and its text ends without a trailing blank; the last does the same
    // with everything else hidden and leaves 3/3.
    const struct {
        int type, year, week, weather, nWeather, comment;
        const wchar_t *text, *expected;
    } kCases[] = {
        {2, 1, 1, 1, 2, 0, L"北工区", L"2023/3/3(金) 雨"},
        {2, 1, 1, 1, 2, 1, L"北工区", L"2023/3/3(金) 雨 北工区"},
        {1, 0, 1, 0, 2, 1, L"北工区", L"3月3日金曜日 北工区"},
        {0, 1, 1, 1, 0, 0, L"", L"2023年3月3日(金) 晴れ"},
        {3, 1, 1, 1, 3, 1, L"", L"2023/3/3金曜日 雪"},
        {3, 0, 0, 0, 0, 1, L"", L"3/3"},
    };
    for (const auto &c : kCases) {
        // A new state for each row, so no text or flag of the row before can show through.
        CLIPART_STATE st{};
        st.nYear = 2023;
        st.nMonth = 3;
        st.nDay = 3;
        // Weekdays count from Sunday as 0, and 3 March 2023 was a Friday.
        st.nWeek = 5;
        st.nFormat = c.type;
        st.bShowYear = c.year;
        st.bShowWeek = c.week;
        st.bShowWeather = c.weather;
        st.nWeather = c.nWeather;
        st.bShowComment = c.comment;
        lstrcpynW(st.szComment, c.text, 128);
        BuildDayInfoText(&st);
        EXPECT_STREQ(st.szDayText, c.expected);
    }
}

TEST(DateStamp, TheEditorKeepsMonthAndDayAndSavesItsChoicesWithTheStamp)
{
    DesignShelf shelf(L"clip_dayinfo", false);
    // The white text set here is what makes the editor choose a black ground, checked on the saved
    // stamp.
    SetProfileInt(L"clipart", L"hdfontcr", int(RGB(255, 255, 255)), g.szProfile);
    SetProfileInt(L"clipart", L"TYPE", 2, g.szProfile);
    SetProfileInt(L"clipart", L"BWEATHER", 0, g.szProfile);
    SetProfileString(L"clipart", L"COMMENT", L"北工区", g.szProfile);
    CLIPART_STATE st{};
    Driven(
        L"日付スタンプの作成",
        [&](HWND dlg) {
            // The format buttons have consecutive ids, so the stored TYPE is added to the first
            // one.
            EXPECT_EQ(IsDlgButtonChecked(dlg, IDC_DAYINFO_TYPE0 + 2), BST_CHECKED);
            EXPECT_EQ(IsDlgButtonChecked(dlg, IDC_DAYINFO_WEATHER), BST_UNCHECKED);
            EXPECT_EQ(IsDlgButtonChecked(dlg, IDC_DAYINFO_YEAR), BST_CHECKED) << "shown when never set";
            wchar_t comment[128] = L"";
            GetDlgItemTextW(dlg, IDC_DAYINFO_COMMENT, comment, 128);
            EXPECT_STREQ(comment, L"北工区");
            // A click would normally clear a ticked box; the editor has to put the tick back for
            // the month and the day.
            SendMessageW(GetDlgItem(dlg, IDC_DAYINFO_MONTH), BM_CLICK, 0, 0);
            SendMessageW(GetDlgItem(dlg, IDC_DAYINFO_DAY), BM_CLICK, 0, 0);
            EXPECT_EQ(IsDlgButtonChecked(dlg, IDC_DAYINFO_MONTH), BST_CHECKED) << "the month is always on the stamp";
            EXPECT_EQ(IsDlgButtonChecked(dlg, IDC_DAYINFO_DAY), BST_CHECKED);
            // Unlike those two, the weekday can be switched off, and this click is what leaves
            // BWEEK at 0.
            SendMessageW(GetDlgItem(dlg, IDC_DAYINFO_WEEK), BM_CLICK, 0, 0);
            NMSELCHANGE pick{};
            pick.nmhdr = {GetDlgItem(dlg, IDC_DAYINFO_CALENDAR), IDC_DAYINFO_CALENDAR, UINT(MCN_SELECT)};
            // The third member of a SYSTEMTIME is the weekday and the fourth the day, so this is
            // Friday the 3rd, not the 5th.
            pick.stSelStart = SYSTEMTIME{2023, 3, 5, 3, 0, 0, 0, 0};
            pick.stSelEnd = pick.stSelStart;
            // The notification is made by hand, which fixes the date whatever day the test runs
            // on. It must be sent, not posted, as it points to a local structure.
            SendMessageW(dlg, WM_NOTIFY, IDC_DAYINFO_CALENDAR, LPARAM(&pick));
            PostMessageW(dlg, WM_COMMAND, IDOK, 0);
        },
        [&] { EXPECT_EQ(DialogBoxParamW(g.hInst, L"DAYINFODLG", nullptr, DayInfoDlgProc, LPARAM(&st)), 1); });
    // Format 2 with weekday and weather off leaves the date and the comment, joined by one blank.
    EXPECT_STREQ(st.szDayText, L"2023/3/3 北工区");
    ASSERT_TRUE(Exists(st.szResult));
    EXPECT_EQ(GetTransparentColor(st.szResult), LONG(RGB(0, 0, 0))) << "white text on a black ground";
    EXPECT_EQ(Key(L"NYWAR"), L"2023");
    EXPECT_EQ(Key(L"NMONTH"), L"3");
    EXPECT_EQ(Key(L"NDAY"), L"3");
    EXPECT_EQ(Key(L"NWEEK"), L"5");
    EXPECT_EQ(Key(L"BWEEK"), L"0");
    EXPECT_EQ(Key(L"TYPE"), L"2");
    EXPECT_EQ(Key(L"COMMENT"), L"北工区");
    // The font is stored as a whole LOGFONTW rather than as separate keys.
    LOGFONTW lf{};
    EXPECT_TRUE(GetProfileStructExact(L"clipart", L"hdfont", &lf, sizeof lf, g.szProfile));
}

TEST(TextStamp, TheTextMovedOutOfThePreviewComesBackToTheMiddleAndIsSavedCut)
{
    DesignShelf shelf(L"clip_text", false);
    for (const wchar_t *text : {L"", L"基礎工事\r\n第2工区"}) {
        CLIPART_STATE st{};
        // Filled in while the dialog is open, since the preview window no longer exists when they
        // are checked.
        RECT afterSmallMove{}, afterDrag{}, preview{};
        Driven(
            L"クリップアートの編集",
            [&](HWND dlg) {
                HWND pv = FindWindowExW(dlg, nullptr, CLIPART_PREVIEW_CLASS, nullptr);
                ASSERT_TRUE(pv);
                SendDlgItemMessageW(dlg, IDC_CLIPART_TEXT, EM_REPLACESEL, TRUE, LPARAM(text));  // as typed
                // Pending painting is done now, before the text's rectangle is read.
                UpdateWindow(pv);
                GetClientRect(pv, &preview);
                const RECT t = st.rcText;
                // Two pixels inside the corner, so that the press lands on the text itself.
                const POINT in{t.left + 2, t.top + 2};
                POINT screen = in;  // the pointer where the press is, as confining it keeps it there
                ClientToScreen(pv, &screen);
                SetCursorPos(screen.x, screen.y);
                SendMessageW(pv, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(in.x, in.y));
                SendMessageW(pv, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(in.x + 2, in.y + 1));
                SendMessageW(pv, WM_LBUTTONUP, 0, MAKELPARAM(in.x + 2, in.y + 1));
                afterSmallMove = st.rcText;
                // The same point is still on the text, because the small move before it changed
                // nothing.
                SendMessageW(pv, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(in.x, in.y));
                // Moved right by the preview's full width, the text would lie wholly outside,
                // wherever it stood before.
                SendMessageW(pv, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(in.x + preview.right, in.y));
                SendMessageW(pv, WM_LBUTTONUP, 0, MAKELPARAM(in.x + preview.right, in.y));
                afterDrag = st.rcText;
                PostMessageW(dlg, WM_COMMAND, IDOK, 0);
            },
            [&] { EXPECT_EQ(DialogBoxParamW(g.hInst, L"CLIPARTEDITDLG", nullptr, ClipArtEditDlgProc, LPARAM(&st)), 1); });
        // The dialog still ends with 1 for an empty text, so the empty result path is what tells a
        // caller that there is no stamp.
        if (!text[0]) {
            EXPECT_EQ(st.szResult[0], 0) << "an empty text makes no stamp";
            continue;
        }
        EXPECT_EQ(afterSmallMove.left, 32) << "a move under four pixels leaves the text";
        const int w = afterDrag.right - afterDrag.left, h = afterDrag.bottom - afterDrag.top;
        // In a preview 400 wide, a text 100 wide would come back to (400 - 100) / 2 = 150.
        EXPECT_EQ(afterDrag.left, (preview.right - w) / 2) << "dragged out, it comes back to the middle";
        EXPECT_EQ(afterDrag.top, (preview.bottom - h) / 2);
        ASSERT_TRUE(Exists(st.szResult));
        // Here the text is black and the ground is the dialog's face colour, unlike the white and
        // black grounds of the date stamps.
        EXPECT_EQ(GetTransparentColor(st.szResult), LONG(GetSysColor(COLOR_BTNFACE) & 0xFFFFFF));
        int pw = 0, ph = 0;
        ASSERT_TRUE(GetImageSize(st.szResult, &pw, &ph));
        // The bounds leave room for trimming and a small margin: a text 100 wide on screen may
        // give a picture 201 to 408 wide. One saved at the preview's own scale would fall below
        // the lower bound.
        EXPECT_LE(pw, w * 4 + 8) << "cut to the text drawn four times as large";
        EXPECT_GT(pw, w * 2);
        EXPECT_LE(ph, h * 4 + 8);
        EXPECT_GT(ph, h * 2);
        EXPECT_EQ(Key(L"hdfontcr"), L"0");
    }
}

// Vertical text goes on in a next column to the left where it reaches the bottom of the
// preview: every character is shown, none runs out of the preview.
TEST(TextStamp, VerticalTextGoesOnInTheNextColumnAtTheBottom)
{
    DesignShelf shelf(L"clip_vtext", false);
    CLIPART_STATE st{};
    RECT preview{}, text{};
    int inkRight = 0, inkLeft = 0;
    Driven(
        L"クリップアートの編集",
        [&](HWND dlg) {
            HWND pv = FindWindowExW(dlg, nullptr, CLIPART_PREVIEW_CLASS, nullptr);
            ASSERT_TRUE(pv);
            // Switched to vertical before the text goes in, so the text is laid out in columns
            // from the start.
            SendMessageW(GetDlgItem(dlg, IDC_CLIPART_VERT), BM_CLICK, 0, 0);
            SendDlgItemMessageW(dlg, IDC_CLIPART_TEXT, EM_REPLACESEL, TRUE, LPARAM(L"橋脚P1 基礎コンクリート打設"));
            UpdateWindow(pv);
            GetClientRect(pv, &preview);
            text = st.rcText;
            // Ink in the right column (the start) and in the one left of it (the rest).
            HDC dc = GetDC(pv);
            // With two columns, the middle of the text's rectangle is the border between them.
            const int mid = (text.left + text.right) / 2;
            for (int y = text.top; y < std::min(text.bottom, preview.bottom); ++y)
                for (int x = text.left; x < text.right; ++x) {
                    // Only pixels dark in all three colours count as ink, which leaves out the
                    // lighter ground and the faint edges of smoothed characters.
                    const COLORREF c = GetPixel(dc, x, y);
                    if (GetRValue(c) < 80 && GetGValue(c) < 80 && GetBValue(c) < 80) ++(x < mid ? inkLeft : inkRight);
                }
            ReleaseDC(pv, dc);
            // Cancelled, since only the preview matters here; that is also why the dialog's result
            // is not checked.
            PostMessageW(dlg, WM_COMMAND, IDCANCEL, 0);
        },
        [&] { DialogBoxParamW(g.hInst, L"CLIPARTEDITDLG", nullptr, ClipArtEditDlgProc, LPARAM(&st)); });
    EXPECT_LE(text.bottom, preview.bottom) << "the text stays in the preview";
    // As many columns as the sixteen characters need at the preview's height.
    ScopedGetDC screen(nullptr);
    // The dialog left its font description in the state, so the same font can be measured after it
    // has closed. The three objects are undone in reverse order: the font is deselected, then
    // deleted, and the screen's context goes last.
    ScopedFont font(CreateFontIndirectW(&st.lfStamp));
    ScopedSelect keep(screen, font.get());
    TEXTMETRICW tm{};
    GetTextMetricsW(screen, &tm);
    // Eight pixels at the bottom are kept free. The lower limit of 1 keeps the division below from
    // dividing by zero.
    const int perColumn = std::max(1, int((preview.bottom - text.top - 8) / tm.tmHeight));
    // Rounds up, so a part-filled column counts as a whole one: with nine to a column, (16 + 8) /
    // 9 = 2.
    const int columns = (16 + perColumn - 1) / perColumn;
    // With a single column there would be nothing to wrap, and the ink counts below would only
    // compare two halves of the same characters.
    EXPECT_GE(columns, 2);
    // Each column is as wide as a line of text is high, leading included.
    EXPECT_EQ(text.right - text.left, columns * (tm.tmHeight + tm.tmExternalLeading));
    EXPECT_GT(inkRight, 50);
    EXPECT_GT(inkLeft, 50) << "the text after the first column is drawn";
}
