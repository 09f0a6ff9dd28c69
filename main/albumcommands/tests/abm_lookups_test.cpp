// Albums found by a file, the default layout list an album falls back to, the link windows
// over an album page, and a picture taken from one album into another.
#include <gtest/gtest.h>
#include "abmcmd_test_util.h"
#include "box_answerer.h"
#include "main/albumcommands/abm_bks_commands.h"
#include "main/albumcommands/abm_commands.h"
#include "main/storage/album_empty.h"
#include "main/albumcommands/insert_file.h"
#include "main/albumwindow/album_paint.h"
#include "main/albumwindow/album_view.h"
#include "main/albumwindow/album_window.h"
#include "main/storage/abm_paths.h"
#include "platform/Corvell/album_files.h"
#include "platform/Corvell/media_files.h"
#include "shared/album_profile/album_profile.h"
#include "shared/caldrix.h"
#include "shared/caldrix/photodb.h"
#include "shared/caldrix/zedir.h"
#include <memory>

using namespace abmcmdtest;

namespace {

std::string ReadAll(const std::wstring &path)
{
    std::string s;
    HANDLE h = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (h == INVALID_HANDLE_VALUE) return s;
    char buf[4096];
    DWORD got = 0;
    while (ReadFile(h, buf, sizeof buf, &got, nullptr) && got) s.append(buf, got);
    CloseHandle(h);
    return s;
}

// A plain window standing in for an open album window.
struct StandInWindow {
    HWND hwnd = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 400, 300, nullptr, nullptr, nullptr, nullptr);
    ~StandInWindow() { DestroyWindow(hwnd); }
};

TEST(AbmLookups, TheAlbumOfAFileByItsFolderOrByAnOpenAlbumsLink)
{
    Shelf shelf;
    for (int k = 0; k < 13; ++k) ASSERT_EQ(shelf.AddAlbum((L"A" + std::to_wstring(k)).c_str()), k);
    std::wstring outside = shelf.root / L"outside.jpg";
    StandInWindow w;
    Shelf::Album(5).hWnd = w.hwnd;
    wcscpy(Shelf::Album(5).lpFrame[2].szFile, outside.c_str());
    Shelf::Album(5).lpFrame[2].nKind = ABM_KIND_LINK;
    struct Case {
        std::wstring path;
        const ABM_WND *album;
        int expected;
    } cases[] = {
        {shelf.Folder(12) + L"\\P.JPG", nullptr, 12},
        {shelf.Folder(12) + L"\\P.JPG", &Shelf::Album(12), 12},  // the album itself is not left out here
        {shelf.Folder(12) + L"\\_DRA_\\D.JPG", nullptr, -1},
        {shelf.data + L"\\loose.jpg", nullptr, -1},
        {shelf.data + L"\\13\\P.JPG", nullptr, -1},  // no such album
        {outside, nullptr, 5},
        {shelf.root / L"OUTSIDE.JPG", &Shelf::Album(1), 5},
        {outside, &Shelf::Album(5), -1},  // the asking album's own link
        {shelf.root / L"other.jpg", nullptr, -1},
    };
    for (const Case &c : cases) EXPECT_EQ(FindAlbumOfFile(c.album, c.path.c_str()), c.expected) << c.path;
    Shelf::Album(5).hWnd = nullptr;
    EXPECT_EQ(FindAlbumOfFile(nullptr, outside.c_str()), -1) << "only open albums are asked";
    EXPECT_EQ(GetAbmIndex(&Shelf::Album(7)), 7);
    EXPECT_EQ(GetAbmIndex(nullptr), -1);
    ABM_WND stray{};
    EXPECT_EQ(GetAbmIndex(&stray), -1);
}

TEST(AbmLookups, AnAlbumGetsTheDefaultLayoutListOfItsLayoutType)
{
    Shelf shelf;
    std::wstring lists = shelf.install + L"\\LList";
    CreateDirectoryW(lists.c_str(), nullptr);
    lists += L"\\000";
    CreateDirectoryW(lists.c_str(), nullptr);
    // The lists are real layouts (of six and of three frames), as they are read when applied.
    const std::wstring list21 = lists + L"\\__def021.gll", list0 = lists + L"\\__def000.gll";
    ASSERT_TRUE(testing_util::WriteTestLayoutFile(list21.c_str(), 6));
    ASSERT_TRUE(testing_util::WriteTestLayoutFile(list0.c_str(), 3));
    int i = shelf.AddAlbum(L"A");
    ABM_WND &a = Shelf::Album(i);
    wchar_t cfg[MAX_PATH];
    ASSERT_TRUE(GetAbmPageCfgPath(&a, cfg));

    a.nLayout = 2;  // shares the list of type 6
    a.FixThumb = a.DspIco = 0;
    WriteFile(cfg, "old page configuration");
    EXPECT_NE(RestoreAbmLayoutFile(&a), 0);
    EXPECT_EQ(ReadAll(cfg), ReadAll(list21));
    EXPECT_EQ(a.nLayout, 7);
    EXPECT_EQ(a.FixThumb, 1);
    EXPECT_EQ(a.DspIco, 1);

    // Its own configuration now: kept as it is, and made again from the default list when gone.
    WriteFile(cfg, "edited");
    EXPECT_NE(RestoreAbmLayoutFile(&a), 0);
    EXPECT_EQ(ReadAll(cfg), "edited");
    DeleteFileW(cfg);
    EXPECT_NE(RestoreAbmLayoutFile(&a), 0);
    EXPECT_EQ(ReadAll(cfg), ReadAll(list0));

    // A type whose list is not installed keeps the album's configuration.
    a.nLayout = 4;
    WriteFile(cfg, "mine");
    EXPECT_NE(RestoreAbmLayoutFile(&a), 0);
    EXPECT_EQ(ReadAll(cfg), "mine");
    EXPECT_EQ(a.nLayout, 7);
}

// The link windows over an open album's spread go; with Shift held a link frame keeps what its
// window showed as its thumbnail.
TEST(AbmLookups, ClosingTheFloatingWindowsOfAnOpenAlbum)
{
    Shelf shelf;
    wcscpy(g.szClsAlbum, L"C00TEST_abmlookup");
    wcscpy(g.szClsAbmList, L"C00TEST_abmlookuplist");
    int i = shelf.AddAlbum(L"リンク");
    shelf.PutPicture(i, 0, L"P0.JPG");
    shelf.PutPicture(i, 1, L"P1.JPG");
    SaveAlbumProfile(&Shelf::Album(i), 1, 0, 1);
    ASSERT_TRUE(OpenAlbumWindow(nullptr, &Shelf::Album(i), 1));
    ABM_WND &a = Shelf::Album(i);
    HWND hwnd = a.hWnd;
    ASSERT_TRUE(hwnd);
    EXPECT_FALSE(CloseFloatWindows(1)) << "nothing open";

    const wchar_t targets[2][MAX_PATH] = {L"https://example.invalid/a", L"https://example.invalid/b"};
    RECT rects[2] = {GetFrameImageRect(&a, 0), GetFrameImageRect(&a, 1)};
    ASSERT_EQ(CreateBrowserWindows(hwnd, targets, rects, 2), 2);
    EXPECT_TRUE(CloseFloatWindows(1));
    EXPECT_EQ(GetBrowserWindowCount(hwnd), 0);

    ASSERT_EQ(CreateBrowserWindows(hwnd, targets, rects, 1), 1);
    void *before = a.lpFrame[0].hImage;
    BYTE keys[256];
    GetKeyboardState(keys);
    keys[VK_SHIFT] = 0x80;
    SetKeyboardState(keys);
    EXPECT_TRUE(CloseFloatWindows(1));
    keys[VK_SHIFT] = 0;
    SetKeyboardState(keys);
    EXPECT_EQ(GetBrowserWindowCount(hwnd), 0);
    EXPECT_NE(a.lpFrame[0].hImage, nullptr);
    EXPECT_NE(a.lpFrame[0].hImage, before) << "the captured page is the frame's thumbnail";
    DestroyWindow(hwnd);
    MSG m;
    while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&m);
}

// The album choice refuses an album of the other kind with a message and stays open; OK on a
// plain album gives its index, and no movie window means nothing floats and nothing is posted.
TEST(AbmLookups, TheAlbumChoiceTakesOnlyAPlainAlbum)
{
    Shelf shelf;
    const int other = shelf.AddAlbum(L"別種");
    const int plain = shelf.AddAlbum(L"工事写真");
    Shelf::Album(other).nAbmKind = 1;
    EXPECT_FALSE(ExistFloatWindow());
    EXPECT_FALSE(PostAbmHtmlMsg(&Shelf::Album(plain))) << "the album has no window";

    BoxAnswerer boxes(IDOK, L"アルバムを選択してください");
    std::atomic<int> seenCount{-1};
    std::atomic<bool> stayedOpen{false};
    std::thread user([&] {
        HWND dlg = nullptr;
        for (int k = 0; k < 1000 && !dlg; ++k) {
            dlg = FindWindowW(L"#32770", L"アルバムを選択してください");
            if (!dlg || !IsWindowVisible(dlg)) dlg = nullptr, Sleep(10);
        }
        if (!dlg) return;
        HWND list = GetDlgItem(dlg, 12203);
        seenCount = int(SendMessageW(list, LB_GETCOUNT, 0, 0));
        SendMessageW(list, LB_SETCURSEL, WPARAM(other), 0);
        SendMessageW(dlg, WM_COMMAND, IDOK, 0);
        stayedOpen = IsWindow(dlg) != 0;
        SendMessageW(list, LB_SETCURSEL, WPARAM(plain), 0);
        PostMessageW(dlg, WM_COMMAND, IDOK, 0);
    });
    int chosen = -1;
    const INT_PTR r = DialogBoxParamW(g.hInst, L"SELABMDIALOG", nullptr, SelAbmDlgProc, reinterpret_cast<LPARAM>(&chosen));
    user.join();
    EXPECT_EQ(r, IDOK);
    EXPECT_EQ(chosen, plain);
    EXPECT_EQ(seenCount.load(), g.nAbm);
    EXPECT_TRUE(stayedOpen.load());
    ASSERT_EQ(boxes.Count(), 1);
    EXPECT_NE(boxes.Text(0).find(L"選択できません"), std::wstring::npos) << boxes.Text(0);
}

// A picture of album A put into album B brings its thumbnail and turn; its photo information
// keeps its values (no defaults of B) but not A's drawing links, which stay in A.
TEST(AbmLookups, APictureOfAnotherAlbumBringsItsThumbnailTurnAndPhotoInformation)
{
    Shelf shelf;
    int ia = shelf.AddAlbum(L"A"), ib = shelf.AddAlbum(L"B");
    std::wstring pic = shelf.Folder(ia) + L"\\P.JPG";
    WritePicture(pic);
    ABM_WND &a = Shelf::Album(ia);
    wcscpy(a.lpFrame[0].szFile, L"P.JPG");
    a.lpFrame[0].nKind = CORVELL_KIND_JPEG;
    a.lpFrame[0].nRotation = 90;
    a.lpFrame[0].hImage = CreateDib(4, 3, 24, RGB(10, 200, 10));
    std::wstring xml = shelf.Folder(ia) + L"\\P.XML";
    ASSERT_TRUE(KXPhotoInfSet(xml.c_str(), L"工事", L"施工状況写真", L"舗装工", L"", L""));
    std::wstring dra = shelf.Folder(ia) + L"\\_DRA_";
    CreateDirectoryW(dra.c_str(), nullptr);
    ASSERT_TRUE(KXSankouzuSet(xml.c_str(), L"P.JPG", (dra + L"\\D.xml").c_str(), L"D.JPG"));
    auto links = std::make_unique<TAG_VALUE_LIST>();
    ASSERT_GT(KXPLinkSListGet(xml.c_str(), links.get()), 0);
    std::wstring ini = shelf.Folder(ib) + L"\\kphotoInf.ini";
    WritePrivateProfileStringW(L"ALBUMXML", L"0", L"品質", ini.c_str());

    wchar_t file[MAX_PATH];
    wcscpy(file, pic.c_str());
    StandInWindow w;  // a picture of another album comes out of its open window
    a.hWnd = w.hwnd;
    ASSERT_EQ(InsertFileToFrame(nullptr, file, &Shelf::Album(ib), 0, 1, 0, 0), 1);
    a.hWnd = nullptr;
    ABM_WND &b = Shelf::Album(ib);
    EXPECT_STREQ(b.lpFrame[0].szFile, L"P.JPG");
    EXPECT_EQ(b.lpFrame[0].nRotation, 90);
    ASSERT_NE(b.lpFrame[0].hImage, nullptr);
    EXPECT_NE(b.lpFrame[0].hImage, a.lpFrame[0].hImage);
    EXPECT_EQ(GetPtrLen(b.lpFrame[0].hImage), GetPtrLen(a.lpFrame[0].hImage)) << "a copy of A's thumbnail";
    std::wstring copied = shelf.Folder(ib) + L"\\P.XML";
    PHOTO_INF inf{};
    ASSERT_TRUE(KXPhotoInfGet(copied.c_str(), &inf));
    EXPECT_STREQ(inf.写真_大分類, L"工事") << "B's defaults are not laid over it";
    EXPECT_EQ(KXPLinkSListGet(copied.c_str(), links.get()), 0);
    EXPECT_GT(KXPLinkSListGet(xml.c_str(), links.get()), 0) << "A keeps its links";
    EXPECT_TRUE(Exists(pic));
}

// A key file is taken only out of an open album of the bookshelf; an album without password
// gets the plain picture, and the key file stays as it was in its album.
TEST(AbmLookups, AKeyFileComesOnlyOutOfAnOpenAlbumAndIsTakenInPlain)
{
    Shelf shelf;
    int ia = shelf.AddAlbum(L"鍵"), ib = shelf.AddAlbum(L"B");
    std::wstring pic = shelf.Folder(ia) + L"\\K.JPG";
    WritePicture(pic);
    wchar_t key[MAX_PATH];
    ASSERT_TRUE(ConvertToKeyfile(pic.c_str(), key, nullptr, 0));
    ASSERT_GT(IsKeyFile(key), 0);
    const std::string keyBytes = ReadAll(key);
    ABM_WND &a = Shelf::Album(ia);
    wcscpy(a.lpFrame[0].szFile, GetFileName(key));
    a.lpFrame[0].nKind = CORVELL_KIND_JPEG;
    std::wstring loose = shelf.root / L"loose.key";
    ASSERT_TRUE(CopyFileW(key, loose.c_str(), FALSE));

    wchar_t file[MAX_PATH];
    wcscpy(file, key);
    EXPECT_EQ(InsertFileToFrame(nullptr, file, &Shelf::Album(ib), 0, 1, 0, 0), 0) << "its album is closed";
    wcscpy(file, loose.c_str());
    EXPECT_EQ(InsertFileToFrame(nullptr, file, &Shelf::Album(ib), 0, 1, 0, 0), 0) << "of no album";
    EXPECT_FALSE(Shelf::Album(ib).lpFrame[0].szFile[0]);

    StandInWindow w;
    a.hWnd = w.hwnd;
    // Into a given frame, whatever the caller's spare argument (the paste and the dividers give 0).
    for (int spare : {1, 0}) {
        const int frame = spare ? 0 : 2;
        wcscpy(file, key);
        ASSERT_EQ(InsertFileToFrame(nullptr, file, &Shelf::Album(ib), frame, spare, 0, 0), 1) << spare;
        ABM_WND &b = Shelf::Album(ib);
        const std::wstring plain = shelf.Folder(ib) + L"\\" + b.lpFrame[frame].szFile;
        EXPECT_EQ(_wcsicmp(GetFileExtension(b.lpFrame[frame].szFile), L"JPG"), 0) << spare << " " << b.lpFrame[frame].szFile;
        EXPECT_EQ(b.lpFrame[frame].nKind, unsigned(CORVELL_KIND_JPEG)) << spare;
        EXPECT_EQ(IsKeyFile(plain.c_str()), 0) << spare;
    }
    a.hWnd = nullptr;
    EXPECT_STREQ(Shelf::Album(ib).lpFrame[0].szFile, L"K.JPG");
    EXPECT_EQ(ReadAll(key), keyBytes) << "the album's key file is untouched";
}

// A plain picture of another album of the bookshelf is taken only while that album's window is
// open; one lying in the target album's own folder is taken whatever its window.
TEST(AbmLookups, AFileOfAnotherAlbumComesOnlyOutOfItsOpenWindow)
{
    Shelf shelf;
    int ia = shelf.AddAlbum(L"元"), ib = shelf.AddAlbum(L"先");
    shelf.PutPicture(ia, 0, L"P.JPG");
    WritePicture(shelf.Folder(ia) + L"\\P.JPG");
    Shelf::Album(ia).lpFrame[0].hImage = CreateDib(4, 3, 24, RGB(10, 200, 10));
    const std::wstring own = shelf.Folder(ib) + L"\\STRAY.JPG";
    WritePicture(own);
    wchar_t file[MAX_PATH];
    wcscpy(file, (shelf.Folder(ia) + L"\\P.JPG").c_str());
    EXPECT_EQ(InsertFileToFrame(nullptr, file, &Shelf::Album(ib), 0, 1, 0, 0), 0) << "its album is closed";
    EXPECT_FALSE(Shelf::Album(ib).lpFrame[0].szFile[0]);
    wcscpy(file, own.c_str());
    EXPECT_EQ(InsertFileToFrame(nullptr, file, &Shelf::Album(ib), 0, 1, 0, 0), 1) << "a file of the album's own folder";
    {
        StandInWindow w;
        Shelf::Album(ia).hWnd = w.hwnd;
        wcscpy(file, (shelf.Folder(ia) + L"\\P.JPG").c_str());
        EXPECT_EQ(InsertFileToFrame(nullptr, file, &Shelf::Album(ib), 1, 1, 0, 0), 1) << "its album is open";
        Shelf::Album(ia).hWnd = nullptr;
    }
    EXPECT_STREQ(Shelf::Album(ib).lpFrame[1].szFile, L"P.JPG");
    EXPECT_TRUE(Exists(shelf.Folder(ia) + L"\\P.JPG")) << "the other album keeps its picture";
}

// Empty frames and the data size, from memory and from the profile of a closed album; a missing
// picture and its memo count for nothing.
TEST(AbmLookups, EmptyFramesAndDataSizeOfAnOpenAndAClosedAlbum)
{
    Shelf shelf;
    int i = shelf.AddAlbum(L"A", 6);
    shelf.PutPicture(i, 0, L"P0.JPG", "12345");
    shelf.PutPicture(i, 1, L"P1.JPG", "1234567");
    WriteFile(shelf.Folder(i) + L"\\P0.txt", "abc");
    wcscpy(Shelf::Album(i).lpFrame[4].szFile, L"GONE.JPG");
    Shelf::Album(i).lpFrame[4].nKind = CORVELL_KIND_JPEG;
    WriteFile(shelf.Folder(i) + L"\\GONE.txt", "not counted");
    EXPECT_EQ(CountEmptyFrames(&Shelf::Album(i)), 3);
    EXPECT_EQ(GetAbmDataSize(&Shelf::Album(i)), 15u);
    SaveAlbumProfile(&Shelf::Album(i), 1, 0, 1);
    ASSERT_EQ(Shelf::Album(i).lpFrame, nullptr);
    EXPECT_EQ(CountEmptyFrames(&Shelf::Album(i)), 3);
    EXPECT_EQ(GetAbmDataSize(&Shelf::Album(i)), 15u);
    EXPECT_EQ(Shelf::Album(i).lpFrame, nullptr) << "the frames read for it are released";
    DeleteFileW((shelf.Folder(i) + L"\\MMalbum").c_str());
    EXPECT_EQ(CountEmptyFrames(&Shelf::Album(i)), 0) << "no profile to count in";
}

// A new layout type: an open window is made again where it stood, on the same frame, its
// pictures kept; a closed album gets it in its profile, and type 7 its own page configuration.
TEST(AbmLookups, ANewLayoutTypeReopensTheWindowInPlaceOrGoesIntoTheProfile)
{
    Shelf shelf;
    wcscpy(g.szClsAlbum, L"C00TEST_abmlayout");
    wcscpy(g.szClsAbmList, L"C00TEST_abmlayoutlist");
    std::wstring lists = shelf.install + L"\\LList";
    CreateDirectoryW(lists.c_str(), nullptr);
    CreateDirectoryW((lists + L"\\000").c_str(), nullptr);
    WriteFile(lists + L"\\000\\__def000.gll", "list 0");
    int i = shelf.AddAlbum(L"配置", 12, 1);
    DeleteFileW((shelf.Folder(i) + L"\\PageCfg").c_str());  // type 7 below makes its own
    for (int k = 0; k < 8; ++k) shelf.PutPicture(i, k, (L"F" + std::to_wstring(k) + L".JPG").c_str());
    Shelf::Album(i).nLayout = 0;
    SaveAlbumProfile(&Shelf::Album(i), 1, 0, 1);
    ASSERT_TRUE(OpenAlbumWindow(nullptr, &Shelf::Album(i), 1));
    ABM_WND &a = Shelf::Album(i);
    SetWindowPos(a.hWnd, nullptr, 40, 30, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    a.nFocus = 5;
    RECT before;
    GetWindowRect(a.hWnd, &before);
    ASSERT_EQ(SetAbmLayoutType(&a, 3, 1), 1);
    ASSERT_TRUE(a.hWnd && IsWindow(a.hWnd));
    EXPECT_EQ(a.nLayout, 3);
    EXPECT_EQ(a.nFocus, 5);
    RECT after;
    GetWindowRect(a.hWnd, &after);
    EXPECT_EQ(after.left, before.left);
    EXPECT_EQ(after.top, before.top);
    ASSERT_TRUE(a.lpFrame);
    EXPECT_STREQ(a.lpFrame[7].szFile, L"F7.JPG");
    DestroyWindow(a.hWnd);
    MSG m;
    while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&m);
    ASSERT_EQ(a.hWnd, nullptr);

    ASSERT_EQ(SetAbmLayoutType(&a, 7, 1), 1);
    ALBUMPROFILEHDRG9 hdr{};
    std::vector<ABM_PROFILE_FRAME> frames;
    ASSERT_GT(ReadAbmProfileFile((shelf.Folder(i) + L"\\MMalbum").c_str(), &hdr, &frames), 0);
    EXPECT_EQ(hdr.nLayout, 7);
    EXPECT_EQ(ReadAll(shelf.Folder(i) + L"\\PageCfg"), "list 0");
    EXPECT_STREQ(frames[7].frame.szFile, L"F7.JPG");
}

// A closed album whose profile cannot take the new layout type (gone, or of an older layout):
// the album keeps its type, gets no page configuration of its own, and the call says so; the
// user is told of the older profile that was not written, as of any failed write.
TEST(AbmLookups, ANewLayoutTypeAClosedAlbumsProfileCannotTakeIsRefused)
{
    std::string older(10240 + 300, '\x11');
    memcpy(&older[0], "MMalbuG", 8);  // the previous layout's magic with its zero
    memset(&older[8], 0, 4);
    const struct {
        const char *what;
        bool older;  // an older layout's profile, else none
    } cases[] = {{"no profile", false}, {"an older layout's profile", true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        Shelf shelf;
        std::wstring lists = shelf.install + L"\\LList";
        CreateDirectoryW(lists.c_str(), nullptr);
        CreateDirectoryW((lists + L"\\000").c_str(), nullptr);
        WriteFile(lists + L"\\000\\__def000.gll", "list 0");
        int i = shelf.AddAlbum(L"配置", 6, 0);
        Shelf::Album(i).nLayout = 2;
        SaveAlbumProfile(&Shelf::Album(i), 1, 0, 1);
        const std::wstring profile = shelf.Folder(i) + L"\\MMalbum", cfg = shelf.Folder(i) + L"\\PageCfg";
        DeleteFileW(cfg.c_str());
        DeleteFileW(profile.c_str());
        if (c.older) WriteFile(profile, older);
        ABM_WND &a = Shelf::Album(i);
        ASSERT_EQ(a.lpFrame, nullptr);
        {
            BoxAnswerer boxes(IDOK);
            EXPECT_EQ(SetAbmLayoutType(&a, 7, 1), 0);
            EXPECT_EQ(boxes.Count(), c.older ? 1 : 0);
        }
        EXPECT_EQ(a.nLayout, 2);
        EXPECT_FALSE(Exists(cfg)) << "no page configuration for a type it does not have";
        if (c.older) EXPECT_TRUE(ReadAll(profile) == older) << "the profile stays as it was";
    }
}

} // namespace
