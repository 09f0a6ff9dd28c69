// Commands the album window carries out itself, sent as the menus and the command sheet send
// them: the nudge step, the rotation reset of the sheet's album page, the media-kind cache after
// many pictures turned, and the plug-in call with its parameter block by plug-in type.
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "abmcmd_test_util.h"
#include "box_answerer.h"
#include "main/albumcommands/abm_window_commands.h"
#include "main/albumwindow/album_open.h"
#include "main/albumwindow/album_view.h"
#include "main/entry/plugins.h"
#include "main/menus/menu_sheet.h"
#include "main/menus/menu_sheet_buttons.h"
#include "main/menus/plugin_table.h"
#include "main/startup/media_types.h"
#include "main/storage/album_profile_ops.h"
#include "platform/Corvell/album_files.h"

using namespace abmcmdtest;

namespace {

struct OpenAlbum {
    Shelf &shelf;
    int i;
    HWND hwnd = nullptr;
    OpenAlbum(Shelf &s, std::initializer_list<int> pictures) : shelf(s)
    {
        wcscpy(g.szClsAlbum, L"C00TEST_abmwincmd");
        wcscpy(g.szClsAbmList, L"C00TEST_abmwincmdlist");
        g.set.MenuRec = 10;
        g.recentAbm = RECENT_CMDS{};
        i = shelf.AddAlbum(L"工事写真", 6);
        for (int k : pictures) {
            const std::wstring name = L"P" + std::to_wstring(k) + L".JPG";
            WritePicture(shelf.Folder(i) + L"\\" + name);
            wcscpy(A().lpFrame[k].szFile, name.c_str());
            A().lpFrame[k].nKind = 1;
        }
        SaveAlbumProfile(&A(), 1, 0, 1);
        OpenAlbumWindow(nullptr, &A(), 1);
        hwnd = A().hWnd;
    }
    ~OpenAlbum()
    {
        if (IsWindow(hwnd)) DestroyWindow(hwnd);
        MSG m;
        while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&m);
    }
    ABM_WND &A() const { return Shelf::Album(i); }
    void Cmd(int id) const { SendMessageW(hwnd, WM_COMMAND, MAKEWPARAM(id, 0), 0); }
    int Recent() const { return g.recentAbm.nCmd[0]; }
};

std::wstring ReadUtf8File(const std::wstring &path)
{
    HANDLE h = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (h == INVALID_HANDLE_VALUE) return L"";
    std::string s(GetFileSize(h, nullptr), '\0');
    DWORD n = 0;
    ReadFile(h, s.data(), DWORD(s.size()), &n, nullptr);
    CloseHandle(h);
    if (s.size() >= 3 && s.compare(0, 3, "\xEF\xBB\xBF") == 0) s.erase(0, 3);
    std::wstring w(s.size(), L'\0');
    w.resize(size_t(MultiByteToWideChar(CP_UTF8, 0, s.data(), int(s.size()), w.data(), int(w.size()))));
    return w;
}

std::string Bytes(const std::wstring &path) { return testing_util::ReadString(path); }

} // namespace

// One press of a nudge key moves the focus frame by one per mille whatever the zoom (a product
// of page width and zoom at most 100000 is the Part's step 1; beyond it a zero step would leave
// the frame in place); with the mirrored layout the horizontal keys swap.
TEST(AbmWindowCommands, NudgingMovesTheFocusFrameOnePerMille)
{
    Shelf shelf;
    OpenAlbum w(shelf, {0});
    ABM_WND &a = w.A();
    ASSERT_TRUE(IsWindow(w.hwnd));
    const struct {
        int zoom, mirrored, cmd, dx, dy;
    } cases[] = {
        {25, 0, 20555, 1, 0}, {25, 0, 20556, -1, 0}, {25, 0, 20557, 0, 1}, {25, 0, 20558, 0, -1},
        {400, 0, 20555, 1, 0}, {400, 0, 20558, 0, -1}, {25, 1, 20555, -1, 0}, {25, 1, 20556, 1, 0},
    };
    for (const auto &c : cases) {
        a.nZoom = c.zoom;
        a.PgngOrdr = c.mirrored;
        a.nFocus = 0;
        const SRECT before = a.lpFrame[0].rcFrame;
        w.Cmd(c.cmd);
        const SRECT &r = a.lpFrame[0].rcFrame;
        EXPECT_EQ(r.left - before.left, c.dx) << c.cmd << " at " << c.zoom;
        EXPECT_EQ(r.right - before.right, c.dx) << c.cmd << " at " << c.zoom;
        EXPECT_EQ(r.top - before.top, c.dy) << c.cmd << " at " << c.zoom;
        EXPECT_EQ(r.bottom - before.bottom, c.dy) << c.cmd << " at " << c.zoom;
    }
    a.PgngOrdr = 0;
}

// The rotation reset acts on the selected frame, except when it was chosen on the command
// sheet's album page: then on every frame.
TEST(AbmWindowCommands, TheRotationResetOfTheSheetsAlbumPageResetsEveryFrame)
{
    Shelf shelf;
    OpenAlbum w(shelf, {0, 1, 2});
    ABM_WND &a = w.A();
    const struct {
        const char *what;
        int sheetPage;  // 0: not from the sheet
        std::vector<int> after;
    } cases[] = {
        {"from the menu", 0, {90, 180, 0}},
        {"from the sheet's album page", SHEET_ABM, {0, 0, 0}},
        {"from the sheet's frame page", SHEET_FRAME, {90, 180, 0}},
    };
    for (const auto &c : cases) {
        a.lpFrame[0].nRotation = 90;
        a.lpFrame[1].nRotation = 180;
        a.lpFrame[2].nRotation = 270;
        a.nSelect = 2;
        SetMenuSheetPostedTarget(c.sheetPage);
        g.bMenuSheetCmdPending = c.sheetPage != 0;
        w.Cmd(20804);
        EXPECT_EQ(g.bMenuSheetCmdPending, 0);
        for (int k = 0; k < 3; ++k) EXPECT_EQ(a.lpFrame[k].nRotation, c.after[size_t(k)]) << c.what << " frame " << k;
        EXPECT_EQ(a.nFocus, 2) << c.what;
    }
    SetMenuSheetPostedTarget(0);
}

// Rotating the album's pictures forgets the kinds and sizes the run kept.
TEST(AbmWindowCommands, RotatingManyPicturesFlushesTheMediaKindCache)
{
    Shelf shelf;
    OpenAlbum w(shelf, {0, 1});
    const std::wstring elsewhere = shelf.root / L"locked.jpg";
    WritePicture(elsewhere);
    wchar_t key[MAX_PATH] = L"";
    ASSERT_TRUE(ConvertToKeyfile(elsewhere.c_str(), key, nullptr, 0));
    GetMediaFileType(key);
    ASSERT_TRUE(FindFromMFbuf(key, nullptr, nullptr));
    {
        BoxAnswerer boxes(IDYES);
        w.Cmd(20463);
        EXPECT_EQ(boxes.Count(), 1) << "the question comes first";
    }
    EXPECT_FALSE(FindFromMFbuf(key, nullptr, nullptr));
}

// The album window runs the album and picture plug-ins only. A picture plug-in (types 2 and 5)
// gets the focus frame's picture at once, one item at index 0; the frame's file is written
// again when the plug-in changed the picture and kept its call, and it is not called at all
// for an empty frame. Types 1 and 4 get the frames with index -1, type 3 the frame count and the
// record's zoom; every album caller gets the mirrored layout flag. Any other type does nothing.
TEST(AbmWindowCommands, PluginsByTypeWithTheirBlockAndPicture)
{
    Shelf shelf;
    const std::wstring plugins = shelf.install + L"\\Plugin";
    CreateDirectoryW(plugins.c_str(), nullptr);
    wchar_t here[MAX_PATH];
    GetCurrentDirectoryW(MAX_PATH, here);
    const struct {
        int kind;
        const wchar_t *name;
    } installed[] = {{0, L"a_turn.plg"}, {5, L"b_cancel.plg"}, {6, L"c_three.plg"}, {7, L"d_seven.plg"}};
    for (const auto &p : installed)
        ASSERT_TRUE(CopyFileW((std::wstring(here) + L"\\test_plugins\\test_plugin_" + std::to_wstring(p.kind) + L".plg").c_str(),
                              (plugins + L"\\" + p.name).c_str(), FALSE))
            << p.kind;
    LoadPlugins();
    SetCurrentDirectoryW(here);
    auto id = [](int type, const wchar_t *menu) {
        for (int i = 0; i < GetPluginCount(); ++i)
            if (GetPluginKind(i) == type && !wcscmp(GetPluginMenuName(i), menu)) return GetPluginMenuId(i);
        return -1;
    };
    OpenAlbum w(shelf, {0, 1, 2});
    ABM_WND &a = w.A();
    a.PgngOrdr = 1;
    a.nZoom = 100;
    const std::wstring picture = shelf.Folder(w.i) + L"\\P1.JPG";
    const std::string original = Bytes(picture);
    const std::wstring called = plugins + L"\\called.txt";
    const std::wstring count = std::to_wstring(a.nNum);
    const struct {
        const char *what;
        int id, focus;
        std::wstring line;  // empty: the plug-in is not called
        bool pictureChanged;
    } cases[] = {
        {"a picture plug-in", id(2, L"テスト加工"), 1,
         L"type=2 name=工事写真 count=1 index=0 inst=1 load=1 show=1 bgm=1 covers=1 export=1 worklist=0 path=" + picture +
             L" image=changed", true},
        {"a picture plug-in that cancels", id(2, L"取り消し"), 1, L"type=2 name=工事写真 count=1 index=0", false},
        {"a picture plug-in over an empty frame", id(2, L"テスト加工"), 4, L"", false},
        {"an album plug-in", id(1, L"テスト加工"), 1, L"type=1 name=工事写真 count=" + count + L" index=-1", false},
        {"type 3", id(3, L"種別三"), 1, L"type=3 name=工事写真 count=" + count + L" index=100", false},
        {"type 7", id(7, L"種別七"), 1, L"", false},
    };
    for (const auto &c : cases) {
        ASSERT_GE(c.id, PLUGIN_ID_FIRST) << c.what;
        DeleteFileW(called.c_str());
        g.recentAbm = RECENT_CMDS{};
        a.nFocus = a.nSelect = c.focus;
        const std::string before = Bytes(picture);
        w.Cmd(c.id);
        SetCurrentDirectoryW(here);
        const std::wstring seen = ReadUtf8File(called);
        if (c.line.empty()) {
            EXPECT_TRUE(seen.empty()) << c.what << ": called";
            EXPECT_EQ(w.Recent(), 0) << c.what;
        } else {
            EXPECT_NE(seen.find(c.line), std::wstring::npos) << c.what << "\n" << seen.c_str();
            EXPECT_NE(seen.find(L"mirror=1"), std::wstring::npos) << c.what;
            EXPECT_EQ(w.Recent(), c.id) << c.what;
        }
        EXPECT_EQ(Bytes(picture) != before, c.pictureChanged) << c.what;
    }
    EXPECT_NE(Bytes(picture), original);
    RestorePathEnv();
}
