// The bookshelf commands for real on a scratch bookshelf: deleting albums through the two
// dialogs (the pictures into the deleted-images album), the closed-BOX refusal that lets a walk
// over the selection go on, empty albums, moving albums into another bookshelf, and the
// bookmark clearing of a moved album's profile.
#include <gtest/gtest.h>
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "main/albumcommands/insert_job.h"
#include "main/shelfwindow/shelf_command_table.h"
#include "main/shelfwindow/shelf_commands.h"
#include "main/shelfwindow/shelf_layout.h"
#include "main/shelfwindow/shelf_state.h"
#include "main/shelfwindow/shelf_window.h"
#include "main/shelfwindow/tests/shelf_fixture.h"
#include "shared/testing/message_boxes.h"
#include "main/storage/abm_wnd.h"
#include "main/storage/album_profile_ops.h"
#include "main/storage/box_profile.h"
#include "main/storage/box_profile_ranges.h"
#include "shared/testing/picture_bytes.h"
#include "shared/testing/pump.h"
#include "platform/Corvell/corvell.h"
// A small real JPEG: a picture the album takes (one it cannot make a thumbnail of is refused).
static std::string TinyJpeg()
{
    const std::vector<uint8_t> b = testing_util::JpegBytes(8, 6, RGB(90, 140, 200));
    return std::string(b.begin(), b.end());
}


namespace {

using namespace bkstest;
using testing_util::BoxAnswerer;

// Presses buttons of the dialogs and message boxes this thread shows, one id per box in turn:
// 13472 and 32766 of the deletion dialogs, IDOK, IDYES or IDNO of the boxes.
class Presser {
public:
    explicit Presser(std::vector<int> ids)
    {
        s_ids = std::move(ids);
        s_seen.clear();
        s_defaults.clear();
        m_timer = SetTimer(nullptr, 0, 60, Tick);
    }
    ~Presser() { KillTimer(nullptr, m_timer); }
    static std::vector<std::wstring> s_seen;  // texts of the dialogs' captions in turn
    static std::vector<int> s_defaults;        // their default buttons in turn

private:
    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD)
    {
        if (s_ids.empty()) return;
        struct F {
            HWND found;
        } f = {nullptr};
        EnumThreadWindows(
            GetCurrentThreadId(),
            [](HWND h, LPARAM lp) -> BOOL {
                wchar_t cls[32];
                GetClassNameW(h, cls, 32);
                if (IsWindowVisible(h) && !wcscmp(cls, L"#32770")) {
                    reinterpret_cast<F *>(lp)->found = h;
                    return FALSE;
                }
                return TRUE;
            },
            LPARAM(&f));
        if (!f.found || GetPropW(f.found, L"pressed")) return;
        SetPropW(f.found, L"pressed", HANDLE(1));
        wchar_t title[128];
        GetWindowTextW(f.found, title, 128);
        s_seen.push_back(title);
        s_defaults.push_back(DefaultButton(f.found));
        int id = s_ids.front();
        s_ids.erase(s_ids.begin());
        PostMessageW(f.found, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), LPARAM(GetDlgItem(f.found, id)));
    }
    // The id of the box's push button drawn as the default one (what Enter presses).
    static int DefaultButton(HWND box)
    {
        for (HWND c = GetWindow(box, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
            wchar_t cls[16];
            GetClassNameW(c, cls, 16);
            if (!_wcsicmp(cls, L"Button") && (GetWindowLongW(c, GWL_STYLE) & 0xF) == BS_DEFPUSHBUTTON)
                return GetDlgCtrlID(c);
        }
        return 0;
    }
    static std::vector<int> s_ids;
    UINT_PTR m_timer;
};
std::vector<int> Presser::s_ids;
std::vector<std::wstring> Presser::s_seen;
std::vector<int> Presser::s_defaults;

class ShelfCommands : public shelftest::ShelfFixture {
protected:
    HWND Open(int n, int boxFirst = -1, int boxCount = 0)
    {
        if (boxCount) WriteBox(1, L"基礎工", boxFirst, boxCount, 1);
        return OpenShelf(n, 4);
    }
    void Command(HWND hwnd, int id) { SendMessageW(hwnd, WM_COMMAND, id, 0); }
    std::wstring BoxProf() { return Join(data_, L"BOXPROF.DAT"); }
    int BoxInt(const wchar_t *key) { return GetPrivateProfileIntW(L"BOX1", key, -1, BoxProf().c_str()); }
    void PutPicture(int album, const wchar_t *name)
    {
        std::wstring dir = Join(data_, std::to_wstring(album));
        WriteText(Join(dir, name), TinyJpeg());
        ALBUMPROFILEHDRG9 h = {};
        std::vector<ABM_PROFILE_FRAME> f;
        ASSERT_TRUE(ReadAbmProfileFile(Join(dir, L"MMalbum").c_str(), &h, &f));
        wcscpy(f[0].frame.szFile, name);
        ASSERT_TRUE(WriteAbmProfileFile(Join(dir, L"MMalbum").c_str(), temp_.c_str(), h, f));
    }
};

TEST_F(ShelfCommands, DeletingAnAlbumAsksTwiceAndMovesTheLaterAlbumsDown)
{
    HWND hwnd = Open(5, 3, 2);
    ASSERT_TRUE(hwnd);
    g.bks.nFocusAbm = 2;
    {
        Presser p({13472, 13472});
        Command(hwnd, 20077);
        EXPECT_EQ(Presser::s_seen, (std::vector<std::wstring>{L"データの削除", L"データの削除"}));
    }
    ASSERT_EQ(g.nAbm, 4);
    EXPECT_STREQ(Album(2).szName, L"アルバム 4");
    EXPECT_STREQ(Album(3).szName, L"アルバム 5");
    EXPECT_FALSE(Exists(Join(data_, L"4")));
    EXPECT_EQ(BoxInt(L"ABMFR"), 2);  // the BOX follows its albums
    EXPECT_EQ(BoxInt(L"ABMCNT"), 2);

    // No in the second dialog, or Cancel in the first, deletes nothing.
    g.bks.nFocusAbm = 0;
    {
        Presser p({13472, 32766});
        Command(hwnd, 20077);
    }
    {
        Presser p({32766});
        Command(hwnd, 20077);
        EXPECT_EQ(Presser::s_seen.size(), 1u);
    }
    EXPECT_EQ(g.nAbm, 4);
    EXPECT_TRUE(Exists(Join(data_, L"3")));
    EXPECT_FALSE(Album(0).lpFrame) << "the frames loaded for the count stay in memory";
}

// Escape is tried on each question first; only their two buttons end them. The first names the
// album and counts its frames that hold a picture.
namespace escape_steps {
std::vector<std::wstring> texts;  // text 16028 of each question, or "" for the second
std::vector<bool> survived;       // still open after its Escape
std::vector<int> buttons;         // pressed after the Escape, one per question

void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD)
{
    HWND d = nullptr;
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND h, LPARAM lp) -> BOOL {
            wchar_t cls[32];
            GetClassNameW(h, cls, 32);
            if (IsWindowVisible(h) && !wcscmp(cls, L"#32770")) {
                *reinterpret_cast<HWND *>(lp) = h;
                return FALSE;
            }
            return TRUE;
        },
        LPARAM(&d));
    if (!d || GetPropW(d, L"done")) return;
    if (!GetPropW(d, L"escaped")) {
        SetPropW(d, L"escaped", HANDLE(1));
        wchar_t text[700] = L"";
        GetDlgItemTextW(d, 16028, text, 700);
        texts.push_back(text);
        HWND focus = GetDlgItem(d, 32766);
        PostMessageW(focus, WM_KEYDOWN, VK_ESCAPE, 0x00010001);
        PostMessageW(focus, WM_KEYUP, VK_ESCAPE, 0xC0010001);
        return;
    }
    SetPropW(d, L"done", HANDLE(1));
    survived.push_back(true);
    const int id = buttons.empty() ? 32766 : buttons.front();
    if (!buttons.empty()) buttons.erase(buttons.begin());
    PostMessageW(d, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), LPARAM(GetDlgItem(d, id)));
}
} // namespace escape_steps

TEST_F(ShelfCommands, TheQuestionsCountTheAlbumsPicturesAndOnlyTheirButtonsEndThem)
{
    HWND hwnd = Open(3);
    ASSERT_TRUE(hwnd);
    PutPicture(1, L"a.jpg");
    g.bks.nFocusAbm = 1;
    escape_steps::texts.clear();
    escape_steps::survived.clear();
    escape_steps::buttons = {13472, 32766};
    UINT_PTR timer = SetTimer(nullptr, 0, 80, escape_steps::Tick);
    EXPECT_EQ(DeleteAlbumCmdProc(hwnd, &Album(1), 0), DELABM_NOT_DELETED);
    KillTimer(nullptr, timer);
    ASSERT_EQ(escape_steps::texts.size(), 2u);
    EXPECT_EQ(escape_steps::texts[0],
              L"アルバム「" + std::wstring(Album(1).szName) + L"」を削除します。\n\r\n\rこのアルバムには 1 枚の画像が入っています。");
    EXPECT_EQ(escape_steps::survived, (std::vector<bool>{true, true})) << "Escape ended a question";
    EXPECT_EQ(g.nAbm, 3);
    EXPECT_FALSE(Album(1).lpFrame) << "the frames loaded for the count stay in memory";
}

// The album records' block that cannot be made smaller after a deletion: the album is gone all
// the same, and the BOX behind it moves down with its albums.
TEST_F(ShelfCommands, ADeletionWhoseRecordsCannotShrinkStillMovesTheBoxDown)
{
    HWND hwnd = Open(5, 3, 2);
    ASSERT_TRUE(hwnd);
    g.bks.nFocusAbm = 2;
    FailNextResizeForTests(g.lpAbm);
    {
        Presser p({13472, 13472});
        Command(hwnd, 20077);
    }
    FailNextResizeForTests(nullptr);
    ASSERT_EQ(g.nAbm, 4);
    EXPECT_FALSE(Exists(Join(data_, L"4")));
    EXPECT_STREQ(Album(2).szName, L"アルバム 4");
    EXPECT_STREQ(Album(3).szName, L"アルバム 5");
    EXPECT_EQ(BoxInt(L"ABMFR"), 2) << "the BOX follows its albums";
    EXPECT_EQ(BoxInt(L"ABMCNT"), 2);
}

TEST_F(ShelfCommands, AnAlbumInAClosedBoxStaysAndTheWalkGoesOn)
{
    HWND hwnd = Open(5, 3, 2);
    ASSERT_TRUE(hwnd);
    // Album 2 and the closed BOX (albums 3 and 4) selected: the BOX refuses with its message,
    // album 2 is still deleted.
    g.bks.nFocusAbm = 2;
    ASSERT_TRUE(ExtendAlbumSelection(hwnd, 3, FALSE, TRUE));
    {
        Presser p({IDOK, 13472, 13472});
        EXPECT_EQ(DeleteSelectedAlbums(hwnd, 0), 1);
        EXPECT_EQ(Presser::s_seen.front(), L"アルバムの削除");
    }
    ASSERT_EQ(g.nAbm, 4);
    EXPECT_STREQ(Album(2).szName, L"アルバム 4");
    EXPECT_EQ(BoxInt(L"ABMFR"), 2);
    // The closed BOX alone: nothing is deleted, and the caller is not told otherwise.
    ClearAlbumSelection();
    g.bks.nFocusAbm = 2;
    {
        Presser p({IDOK});
        EXPECT_EQ(DeleteAlbumCmdProc(hwnd, &Album(2), 0), DELABM_KEPT);
    }
    EXPECT_STREQ(LoadMyString(g.hInst, 16019),
                 L"BOX未展開でのアルバム削除は行なえません。\nBOX展開後、アルバムを選択してから行なってください。");
    EXPECT_EQ(g.nAbm, 4);
}

TEST_F(ShelfCommands, TheDeletedAlbumsPicturesGoToTheDeletedImagesAlbumUnlessForced)
{
    g.set.TrashAbm = 1;
    HWND hwnd = Open(3);
    ASSERT_TRUE(hwnd);
    PutPicture(1, L"P0001.JPG");
    PutPicture(2, L"P0002.JPG");
    g.bks.nFocusAbm = 1;
    {
        Presser p({13472, 13472});
        Command(hwnd, 20077);
    }
    // Album 1 went; the deleted-images album came behind the others and holds the picture.
    ASSERT_EQ(g.nAbm, 3);
    EXPECT_STREQ(Album(1).szName, L"アルバム 3");
    std::wstring trash = Join(data_, L"2");
    EXPECT_STRNE(Album(2).szName, L"アルバム 3");
    bool kept = false;
    for (const std::wstring &n : Listing(trash))
        if (n.find(L".JPG") != std::wstring::npos || n.find(L".jpg") != std::wstring::npos) kept = true;
    EXPECT_TRUE(kept);

    // Forced deletion removes the album with its picture and makes no copy.
    g.bks.nFocusAbm = 1;
    size_t trashFiles = Listing(trash).size();
    {
        Presser p({IDYES, 13472, 13472});
        Command(hwnd, 20085);
    }
    ASSERT_EQ(g.nAbm, 2);
    EXPECT_EQ(Listing(Join(data_, L"1")).size(), trashFiles);
}

TEST_F(ShelfCommands, EmptyAlbumsGoEachLookedAtOnce)
{
    HWND hwnd = Open(4);
    ASSERT_TRUE(hwnd);
    PutPicture(2, L"P0001.JPG");
    {
        Presser p({IDYES});
        Command(hwnd, 20454);
    }
    ASSERT_EQ(g.nAbm, 1);
    EXPECT_STREQ(Album(0).szName, L"アルバム 3");
    EXPECT_TRUE(Exists(Join(Join(data_, L"0"), L"P0001.JPG")));
    // A viewer never reaches the command.
    g.bViewer = 1;
    Command(hwnd, 20085);
    EXPECT_EQ(g.nAbm, 1);
    g.bViewer = 0;
}

TEST_F(ShelfCommands, AnAlbumWhoseProfileIsReadShortIsNeverTakenForEmpty)
{
    HWND hwnd = Open(3);
    ASSERT_TRUE(hwnd);
    PutPicture(2, L"P0002.JPG");
    // Album 1: an empty first frame, then a frame with a photo whose record is cut off by
    // damage; the photo is only in the file beyond the part that can be read.
    std::wstring dir = Join(data_, L"1"), p = Join(dir, L"MMalbum");
    WriteText(Join(dir, L"P0001.JPG"), TinyJpeg());
    ALBUMPROFILEHDRG9 h = {};
    std::vector<ABM_PROFILE_FRAME> f;
    ASSERT_TRUE(ReadAbmProfileFile(p.c_str(), &h, &f));
    f.resize(3);
    h.nNum = 3;
    wcscpy(f[1].frame.szFile, L"P0001.JPG");
    f[1].thumb.assign(600, 9);
    ASSERT_TRUE(WriteAbmProfileFile(p.c_str(), temp_.c_str(), h, f));
    const std::string whole = ReadAll(p);
    const std::string damaged = whole.substr(0, 10240 + 884 + f[0].thumb.size() + 884 + 100);
    testing_util::PumpFor(2500);  // the steps the new window takes on its timers are done
    WriteText(p, damaged);
    {
        BoxAnswerer boxes({IDYES, IDNO});
        Command(hwnd, 20454);
        EXPECT_EQ(boxes.Finish(), std::vector<std::wstring>{L"画像が入っていないアルバムを削除します。"})
            << "nothing asks to write over the damaged profile";
    }
    // Album 0 (empty) went; the damaged album and the album with a photo stay, untouched.
    ASSERT_EQ(g.nAbm, 2);
    EXPECT_STREQ(Album(1).szName, L"アルバム 3");
    std::wstring kept = Join(data_, L"0");
    EXPECT_TRUE(Exists(Join(kept, L"P0001.JPG")));
    EXPECT_TRUE(ReadAll(Join(kept, L"MMalbum")) == damaged) << "the damaged profile is not written over";
    EXPECT_TRUE(Exists(Join(Join(data_, L"1"), L"P0002.JPG")));
}

TEST_F(ShelfCommands, MovedAlbumsGoBehindTheTargetsAlbumsWithTheirBox)
{
    std::wstring target = Join(root_, L"data1");
    MakeDir(target);
    for (int i = 0; i < 4; ++i) MakeDir(Join(target, std::to_wstring(i)));
    g.bks.nNum = 2;
    HWND hwnd = Open(6, 4, 2);
    ASSERT_TRUE(hwnd);
    OpenBoxOnShelf(1);
    g.bks.nFocusAbm = 2;
    ASSERT_TRUE(ExtendAlbumSelection(hwnd, 5, FALSE, TRUE));
    ASSERT_EQ(MoveSelectedAlbumsToBks(hwnd, 1), 1);
    // Target: albums 2 and 5 became 4 and 5 in shelf order; the BOX of album 5 came along.
    EXPECT_TRUE(Exists(Join(Join(target, L"4"), L"MMalbum")));
    EXPECT_TRUE(Exists(Join(Join(target, L"5"), L"MMalbum")));
    std::wstring tbox = Join(target, L"BOXPROF.DAT");
    EXPECT_EQ(GetPrivateProfileIntW(L"BOX1", L"ABMFR", -1, tbox.c_str()), 5);
    EXPECT_EQ(GetPrivateProfileIntW(L"BOX1", L"ABMCNT", -1, tbox.c_str()), 1);
    // The target had no BOX: its new BOX file says which program version wrote it.
    wchar_t ver[32] = L"";
    GetPrivateProfileStringW(L"VERSION", L"VER", L"", ver, 32, tbox.c_str());
    int major = -1, minor = -1;
    wchar_t rest = 0;
    EXPECT_EQ(swscanf(ver, L"%d.%d%lc", &major, &minor, &rest), 2) << ver;
    ALBUMPROFILEHDRG9 h = {};
    std::vector<ABM_PROFILE_FRAME> f;
    ASSERT_TRUE(ReadAbmProfileFile(Join(Join(target, L"4"), L"MMalbum").c_str(), &h, &f));
    EXPECT_STREQ(h.szName, L"アルバム 3");
    // Source: four albums left, numbered without gaps; its BOX lost one album.
    ASSERT_EQ(g.nAbm, 4);
    EXPECT_STREQ(Album(2).szName, L"アルバム 4");
    EXPECT_STREQ(Album(3).szName, L"アルバム 5");
    EXPECT_FALSE(Exists(Join(data_, L"4")));
    EXPECT_EQ(BoxInt(L"ABMFR"), 3);
    EXPECT_EQ(BoxInt(L"ABMCNT"), 1);
    // The open bookshelf itself, or no choice, moves nothing.
    EXPECT_EQ(MoveSelectedAlbumsToBks(hwnd, 0), 0);
    EXPECT_EQ(MoveSelectedAlbumsToBks(hwnd, -1), 0);
    EXPECT_EQ(g.nAbm, 4);
}

// A numbered folder the target already has behind its albums: the moved albums go past it in
// their shelf order, the folder is left as it was, and their BOX covers them, not it.
TEST_F(ShelfCommands, MovedAlbumsPassAFolderTheTargetHasAndTheirBoxCoversThem)
{
    std::wstring target = Join(root_, L"data1");
    MakeDir(target);
    for (int i = 0; i < 4; ++i) MakeDir(Join(target, std::to_wstring(i)));
    MakeDir(Join(target, L"5"));
    WriteText(Join(Join(target, L"5"), L"own.txt"), "kept");
    g.bks.nNum = 2;
    HWND hwnd = Open(6, 4, 2);
    ASSERT_TRUE(hwnd);
    OpenBoxOnShelf(1);
    g.bks.nFocusAbm = 4;
    ASSERT_TRUE(ExtendAlbumSelection(hwnd, 5, FALSE, TRUE));
    ASSERT_EQ(MoveSelectedAlbumsToBks(hwnd, 1), 1);
    EXPECT_EQ(Listing(Join(target, L"5")), std::vector<std::wstring>{L"own.txt"});
    struct Case {
        const wchar_t *folder, *name;
    } cases[] = {{L"6", L"アルバム 5"}, {L"7", L"アルバム 6"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.folder);
        ALBUMPROFILEHDRG9 h = {};
        std::vector<ABM_PROFILE_FRAME> f;
        ASSERT_TRUE(ReadAbmProfileFile(Join(Join(target, c.folder), L"MMalbum").c_str(), &h, &f));
        EXPECT_STREQ(h.szName, c.name);
    }
    std::wstring tbox = Join(target, L"BOXPROF.DAT");
    EXPECT_EQ(GetPrivateProfileIntW(L"BOX1", L"ABMFR", -1, tbox.c_str()), 6);
    EXPECT_EQ(GetPrivateProfileIntW(L"BOX1", L"ABMCNT", -1, tbox.c_str()), 2);
}

TEST_F(ShelfCommands, AMoveWhoseCopyFailsGivesTheTargetABoxOfTheAlbumsThatCame)
{
    std::wstring target = Join(root_, L"data1");
    MakeDir(target);
    g.bks.nNum = 2;
    HWND hwnd = Open(6, 4, 2);
    ASSERT_TRUE(hwnd);
    OpenBoxOnShelf(1);
    g.bks.nFocusAbm = 4;
    ASSERT_TRUE(ExtendAlbumSelection(hwnd, 5, FALSE, TRUE));
    // Album 4's folder holds a file no one may read: its copy fails after album 5 went.
    HANDLE held = CreateFileW(Join(Join(data_, L"4"), L"held.jpg").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    std::vector<std::wstring> seen;
    {
        testing_util::BoxAnswerer boxes;
        MoveSelectedAlbumsToBks(hwnd, 1);
        seen = boxes.Finish();
    }
    CloseHandle(held);
    EXPECT_EQ(seen.size(), 1u) << "the failed copy is reported";
    EXPECT_TRUE(Exists(Join(Join(target, L"1"), L"MMalbum"))) << "album 5 arrived";
    EXPECT_FALSE(Exists(Join(Join(target, L"0"), L"MMalbum"))) << "album 4 did not";
    // The BOX of albums 4 and 5 comes with the one album that arrived.
    std::wstring tbox = Join(target, L"BOXPROF.DAT");
    EXPECT_EQ(GetPrivateProfileIntW(L"COMMON", L"BOXCNT", 0, tbox.c_str()), 1);
    EXPECT_EQ(GetPrivateProfileIntW(L"BOX1", L"ABMFR", -1, tbox.c_str()), 1);
    EXPECT_EQ(GetPrivateProfileIntW(L"BOX1", L"ABMCNT", -1, tbox.c_str()), 1);
    EXPECT_TRUE(Exists(Join(Join(data_, L"4"), L"MMalbum"))) << "the album that did not go stays";
}

// A file of a moved album that another program holds (it can be read, not deleted): the album
// stays here whole, with the files its deletion had taken already, and the target gets no copy.
TEST_F(ShelfCommands, AnAlbumWhoseFolderCannotGoStaysWholeWhereItWas)
{
    std::wstring target = Join(root_, L"data1");
    MakeDir(target);
    g.bks.nNum = 2;
    HWND hwnd = Open(6, 4, 2);
    ASSERT_TRUE(hwnd);
    OpenBoxOnShelf(1);
    g.bks.nFocusAbm = 4;
    ASSERT_TRUE(ExtendAlbumSelection(hwnd, 5, FALSE, TRUE));
    const std::wstring four = Join(data_, L"4");
    const wchar_t *const files[] = {L"a.jpg", L"b.txt", L"c.wav", L"held.jpg", L"x.jpg", L"y.txt"};
    for (const wchar_t *name : files) WriteText(Join(four, name), std::string("bytes of ") + char(name[0]));
    MakeDir(Join(four, L"_DRA_"));
    WriteText(Join(Join(four, L"_DRA_"), L"d.xml"), "drawing");
    HANDLE held = CreateFileW(Join(four, L"held.jpg").c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    std::vector<std::wstring> seen;
    {
        testing_util::BoxAnswerer boxes;
        EXPECT_EQ(MoveSelectedAlbumsToBks(hwnd, 1), 1);
        seen = boxes.Finish();
    }
    CloseHandle(held);
    ASSERT_EQ(seen.size(), 1u) << "the album that could not go is told";
    EXPECT_NE(seen[0].find(four), std::wstring::npos) << seen[0];
    EXPECT_TRUE(Exists(Join(Join(target, L"1"), L"MMalbum"))) << "album 5 arrived";
    EXPECT_FALSE(Exists(Join(target, L"0"))) << "no copy of album 4 is left in the target";
    // Album 4 keeps every file.
    EXPECT_TRUE(Exists(Join(four, L"MMalbum")));
    for (const wchar_t *name : files) EXPECT_EQ(ReadAll(Join(four, name)), std::string("bytes of ") + char(name[0]));
    EXPECT_EQ(ReadAll(Join(Join(four, L"_DRA_"), L"d.xml")), "drawing");
    ASSERT_EQ(g.nAbm, 5);
    EXPECT_STREQ(Album(4).szName, L"アルバム 5");
    std::wstring tbox = Join(target, L"BOXPROF.DAT");
    EXPECT_EQ(GetPrivateProfileIntW(L"BOX1", L"ABMFR", -1, tbox.c_str()), 1);
    EXPECT_EQ(GetPrivateProfileIntW(L"BOX1", L"ABMCNT", -1, tbox.c_str()), 1);
}

TEST_F(ShelfCommands, BookmarksOfAMovedProfileAreClearedAndAShortProfileIsLeftAlone)
{
    std::wstring dir = Join(root_, L"moved");
    MakeDir(dir);
    ALBUMPROFILEHDRG9 h = {};
    h.nNum = 3;
    wcscpy(h.szName, L"移動");
    std::vector<ABM_PROFILE_FRAME> f(3);
    wcscpy(f[1].frame.szFile, L"P1.JPG");
    f[2].thumb.assign(40, 7);
    std::wstring p = Join(dir, L"MMalbum");
    ASSERT_TRUE(WriteAbmProfileFile(p.c_str(), temp_.c_str(), h, f));
    std::string bytes = ReadAll(p);
    for (size_t i = 280; i < 280 + 30 * 260; i += 97) bytes[i] = 'x';
    WriteText(p, bytes);

    EXPECT_EQ(DeleteBookmarkToAnotherBks(dir.c_str()), 1);
    std::string after = ReadAll(p);
    ASSERT_EQ(after.size(), bytes.size());
    EXPECT_EQ(after.substr(280, 30 * 260), std::string(30 * 260, '\0'));
    EXPECT_EQ(after.substr(0, 280), bytes.substr(0, 280));
    EXPECT_EQ(after.substr(280 + 30 * 260), bytes.substr(280 + 30 * 260));

    // Frame records that stop short of the header's count: the profile stays as it was.
    WriteText(p, bytes.substr(0, bytes.size() - 50));
    EXPECT_EQ(DeleteBookmarkToAnotherBks(dir.c_str()), 0);
    EXPECT_EQ(ReadAll(p), bytes.substr(0, bytes.size() - 50));
    EXPECT_EQ(DeleteBookmarkToAnotherBks(Join(root_, L"none").c_str()), 0);

    // A temporary folder too deep for a name of its own: the box names that folder, and the
    // profile stays as it was.
    WriteText(p, bytes);
    std::wstring deep = temp_;
    while (deep.size() < MAX_PATH - 8) deep += L"\\d";
    wcscpy(g.szTempDir, deep.c_str());
    std::vector<std::wstring> seen;
    {
        testing_util::BoxAnswerer boxes;
        EXPECT_EQ(DeleteBookmarkToAnotherBks(dir.c_str()), 0);
        seen = boxes.Finish();
    }
    wcscpy(g.szTempDir, temp_.c_str());
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_NE(seen[0].find(deep.substr(deep.size() - 40)), std::wstring::npos) << seen[0];
    EXPECT_EQ(ReadAll(p), bytes);
}

TEST_F(ShelfCommands, TheBookmarkClearingKeepsEveryByteItDoesNotOwn)
{
    std::wstring dir = Join(root_, L"moved2");
    MakeDir(dir);
    std::wstring p = Join(dir, L"MMalbum");
    ALBUMPROFILEHDRG9 h = {};
    h.nNum = 2;
    std::vector<ABM_PROFILE_FRAME> f(2);
    f[1].thumb.assign(40, 7);
    ASSERT_TRUE(WriteAbmProfileFile(p.c_str(), temp_.c_str(), h, f));
    const std::string good = ReadAll(p);
    const size_t second = 10240 + 884;  // the second frame's record length
    auto withLength = [&](uint32_t len) {
        std::string b = good;
        memcpy(&b[second], &len, 4);
        return b;
    };
    std::string older(10240 + 300, '\x11');
    memcpy(&older[0], "MMalbuG", 8);  // the previous layout's magic with its zero
    memset(&older[8], 0, 4);          // no frames counted
    const struct {
        const char *what;
        std::string bytes;
    } kept[] = {
        {"a header of an older layout", older},
        {"a record length beyond the file", withLength(0xFFFFFF00u)},
        {"a record length past the last byte", withLength(884 + 41)},
        {"a record shorter than its frame", withLength(100)},
    };
    for (const auto &c : kept) {
        WriteText(p, c.bytes);
        EXPECT_EQ(DeleteBookmarkToAnotherBks(dir.c_str()), 0) << c.what;
        EXPECT_TRUE(ReadAll(p) == c.bytes) << c.what << ": the profile stays as it was";
    }
    // Bytes after the counted records (a count that is damaged) go along unchanged.
    const std::string tail(123, 'z');
    WriteText(p, good + tail);
    EXPECT_EQ(DeleteBookmarkToAnotherBks(dir.c_str()), 1);
    const std::string after = ReadAll(p);
    ASSERT_EQ(after.size(), good.size() + tail.size());
    EXPECT_TRUE(after.substr(280 + 30 * 260) == (good + tail).substr(280 + 30 * 260));
}

// Sorting and tidying an album rearrange its pictures: on a shared bookshelf the album is
// marked around the one question, whose answer No leaves the album and gives the mark back;
// the tidying, which also removes pages, asks with No as the default.
TEST_F(ShelfCommands, ReorderingAnAlbumOfASharedBookshelfAsksOnceAndGivesTheMarkBack)
{
    HWND hwnd = Open(2);
    ASSERT_TRUE(hwnd);
    std::wstring net = Join(data_, L"NetProf.dat");
    WriteText(net, "");
    wcscpy(g.szNetProf, net.c_str());
    wcscpy(g.szComputerId, L"PC-A");
    g_shelf.bBksShared = 1;
    auto mark = [&] {
        wchar_t v[64] = L"";
        GetPrivateProfileStringW(L"USEDABM", L"1", L"", v, 64, net.c_str());
        return std::wstring(v);
    };
    g.bks.nFocusAbm = 1;
    struct Case {
        int id;
        int defaultButton;
    } cases[] = {{20513, IDNO}, {20097, IDYES}, {20128, IDYES}};
    for (const Case &c : cases) {
        Presser p({IDNO});
        Command(hwnd, c.id);
        ASSERT_EQ(Presser::s_defaults.size(), 1u) << c.id;
        EXPECT_EQ(Presser::s_defaults[0], c.defaultButton) << c.id;
        EXPECT_EQ(mark(), L"") << c.id << ": the album stayed marked after No";
    }
    g_shelf.bBksShared = 0;
}

TEST_F(ShelfCommands, TheTableNamesEachCommandOnceAndRefusesBeforeAnyStep)
{
    std::vector<int> ids;
    for (int id = 10000; id < 40000; ++id)
        if (FindBksCommand(id)) ids.push_back(id);
    EXPECT_GT(ids.size(), 80u);
    EXPECT_EQ(FindBksCommand(20501), nullptr);  // Ctrl+X: no bookshelf command
    EXPECT_EQ(FindBksCommand(20011), nullptr);
    // Refused commands run nothing: a protected album, a viewer, an empty shelf.
    HWND hwnd = Open(2);
    ASSERT_TRUE(hwnd);
    Album(0).nAbmKind = 1;
    g.bks.nFocusAbm = 0;
    EXPECT_FALSE(RunBksCommand(hwnd, *FindBksCommand(20452), &Album(0)));
    // Emptying a protected album is no refusal: its question comes, and No empties nothing.
    for (int id : {20074, 20537}) {
        Presser p({IDNO});
        EXPECT_FALSE(RunBksCommand(hwnd, *FindBksCommand(id), &Album(0))) << id;
        EXPECT_EQ(Presser::s_seen.size(), 1u) << id;
        EXPECT_EQ(Album(0).nAbmKind, 1) << id;
    }
    g.bViewer = 1;
    EXPECT_FALSE(RunBksCommand(hwnd, *FindBksCommand(20091), &Album(1)));
    g.bViewer = 0;
    int n = g.nAbm;
    g.nAbm = 0;
    EXPECT_FALSE(RunBksCommand(hwnd, *FindBksCommand(20454), nullptr));
    g.nAbm = n;
    // A command whose work is not there yet says so and is not taken for done.
    {
        Presser p({IDOK});
        SendMessageW(hwnd, WM_COMMAND, 20088, 0);
        EXPECT_EQ(Presser::s_seen.size(), 1u);
    }
    // Ids no table names do nothing.
    SendMessageW(hwnd, WM_COMMAND, 20501, 0);
    SendMessageW(hwnd, WM_COMMAND, 19005, 0);
    EXPECT_EQ(g.nAbm, 2);
}

} // namespace

namespace {

const wchar_t kConnectorEntry[] = L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Linkora";

void SetConnector(const std::wstring &program)
{
    HKEY k;
    ASSERT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, kConnectorEntry, 0, nullptr, 0, KEY_WRITE, nullptr, &k, nullptr),
              ERROR_SUCCESS);
    RegSetValueExW(k, L"DisplayIcon", 0, REG_SZ, reinterpret_cast<const BYTE *>(program.c_str()),
                   DWORD((program.size() + 1) * sizeof(wchar_t)));
    RegCloseKey(k);
}

// A new album whose settings dialog is cancelled leaves the shelf as it was and is no command
// to offer again; one made is offered.
TEST_F(ShelfCommands, ACancelledNewAlbumIsNotARecentCommand)
{
    HWND hwnd = Open(2);
    ASSERT_TRUE(hwnd);
    g.bks.nPlanFlag = 0;
    g.set.MenuRec = 5;
    g.bks.recent = RECENT_CMDS{};
    g.bks.nRClickAbm = -1;
    {
        BoxAnswerer boxes(IDCANCEL);
        Command(hwnd, 20076);
        EXPECT_GE(boxes.Seen(), 1) << "no settings dialog was shown";
        boxes.Finish();
    }
    EXPECT_EQ(g.nAbm, 2);
    EXPECT_NE(g.bks.recent.nCmd[0], 20076) << "a cancelled creation was pushed";
    {
        BoxAnswerer boxes(IDOK);
        Command(hwnd, 20076);
        boxes.Finish();
    }
    EXPECT_EQ(g.nAbm, 3);
    EXPECT_EQ(g.bks.recent.nCmd[0], 20076);
    if (IsWindow(hwnd)) DestroyWindow(hwnd);
}

// While an insertion job steps on its timer it holds its album's record: every command that
// adds, removes or reorders the shelf's albums is refused with the one-insertion message and
// leaves the shelf as it was.
TEST_F(ShelfCommands, CommandsThatChangeTheAlbumsWaitForASteppingInsertion)
{
    HWND hwnd = Open(3);
    ASSERT_TRUE(hwnd);
    g.bks.nPlanFlag = 0;
    g.bks.nFocusAbm = 1;
    g.bks.nRClickAbm = -1;
    const std::vector<std::wstring> names = {Album(0).szName, Album(1).szName, Album(2).szName};
    const UINT_PTR timerWas = g_insertJob.uTimer;
    auto filesWas = g_insertJob.lpFiles;
    g_insertJob.uTimer = 17;
    g_insertJob.lpFiles = static_cast<wchar_t(*)[MAX_PATH]>(AllocPtr(sizeof(wchar_t[MAX_PATH])));
    for (int id : {20076, 20077, 20085, 20080, 20337, 20597, 20598, 20666, 20063, 20064, 20454}) {
        SCOPED_TRACE(id);
        std::vector<std::wstring> seen;
        {
            BoxAnswerer boxes(IDOK);
            Command(hwnd, id);
            seen = boxes.Finish();
        }
        ASSERT_EQ(seen.size(), 1u) << "not refused at once";
        EXPECT_NE(seen[0].find(L"現在実行中の処理を終了させて"), std::wstring::npos) << seen[0].c_str();
        ASSERT_EQ(g.nAbm, 3);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(std::wstring(Album(i).szName), names[size_t(i)]);
    }
    FreePtr(&g_insertJob.lpFiles);
    g_insertJob.lpFiles = filesWas;
    g_insertJob.uTimer = timerWas;
    if (IsWindow(hwnd)) DestroyWindow(hwnd);
}

// The image program of the settings starts by its whole path: a folder with a space in its
// name cannot start the program named by the path's first part instead.
TEST_F(ShelfCommands, TheImageProgramIsStartedByItsWholePath)
{
    HWND hwnd = Open(2);
    ASSERT_TRUE(hwnd);
    wchar_t sys[MAX_PATH];
    GetSystemDirectoryW(sys, MAX_PATH);
    // "<root>\画像.exe" is what an unquoted "<root>\画像 管理\tool.exe" would start.
    ASSERT_TRUE(CopyFileW((std::wstring(sys) + L"\\hostname.exe").c_str(), Join(root_, L"画像.exe").c_str(), FALSE));
    std::wstring tool = Join(Join(root_, L"画像 管理"), L"tool.exe");
    wcscpy(g.set.PicTool, tool.c_str());
    wcscpy(g.set.PicToolPara, L"");
    BoxAnswerer boxes;
    RunPicTool(hwnd);
    std::vector<std::wstring> texts = boxes.Finish();
    ASSERT_EQ(texts.size(), 1u) << "the missing program was reported";
    EXPECT_EQ(texts[0], L"画像管理プログラム実行をできません。");
    g.set.PicTool[0] = 0;
}

} // namespace

TEST_F(ShelfCommands, TheConnectorKeepsTheSharedLockItIsHandedAndAFailedStartGivesItBack)
{
    HWND hwnd = Open(1);
    ASSERT_TRUE(hwnd);
    std::wstring net = Join(data_, L"NetProf.dat");
    WriteText(net, "");
    wcscpy(g.szNetProf, net.c_str());
    wcscpy(g.szComputerId, L"PC-A");
    g.bShared = 1;
    g.bDataWritable = 1;
    auto holder = [&] {
        wchar_t v[64] = L"";
        GetPrivateProfileStringW(L"LOCK", L"CAN'T_OPEN", L"", v, 64, net.c_str());
        return std::wstring(v);
    };
    // The program that ends once the connector runs is a stand-in window here.
    HWND shelfWindow = g.hwndMain;
    g.hwndMain = CreateWindowW(L"STATIC", L"main", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    wchar_t sys[MAX_PATH];
    GetSystemDirectoryW(sys, MAX_PATH);
    SetConnector(std::wstring(sys) + L"\\hostname.exe");
    EXPECT_TRUE(RunBksCommand(hwnd, *FindBksCommand(20967), nullptr));
    EXPECT_EQ(holder(), L"PC-A") << "the connector works on the bookshelf under this computer's lock";

    // A connector that does not start: its message, and the bookshelf is free again.
    WritePrivateProfileStringW(L"LOCK", nullptr, nullptr, net.c_str());
    if (!IsWindow(g.hwndMain))
        g.hwndMain = CreateWindowW(L"STATIC", L"main", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    std::wstring notProgram = Join(temp_, L"connector.txt");
    WriteText(notProgram, "");
    SetConnector(notProgram);
    {
        Presser p({IDOK});
        EXPECT_TRUE(RunBksCommand(hwnd, *FindBksCommand(20967), nullptr));
        EXPECT_EQ(Presser::s_seen.size(), 1u);
    }
    EXPECT_EQ(holder(), L"");
    RegDeleteKeyW(HKEY_LOCAL_MACHINE, kConnectorEntry);
    if (IsWindow(g.hwndMain)) DestroyWindow(g.hwndMain);
    g.hwndMain = shelfWindow;
}

namespace {

// A Box web bookshelf whose transfer program answers with `results`, one exit code per run.
class BoxShelfCommands : public ShelfCommands {
protected:
    void UseBox(const char *results)
    {
        wchar_t self[MAX_PATH];
        GetModuleFileNameW(nullptr, self, MAX_PATH);
        std::wstring testDir = self;
        testDir.resize(testDir.rfind(L'\\'));
        install_ = Join(root_, L"install");
        MakeDir(install_);
        ASSERT_TRUE(CopyFileW(Join(testDir, L"cloventa_stand_in.exe").c_str(), Join(install_, L"Cloventa.exe").c_str(), FALSE));
        WriteText(Join(install_, L"results.txt"), results);
        installWas_ = g.szInstallDir;
        wcscpy(g.szInstallDir, install_.c_str());
        WritePrivateProfileStringW(L"common", L"GUID", L"00112233445566778899AABBCCDDEEFF", g.szBksProf);
        g.bks.nSyncType = BKS_SYNC_BOXWEB;
        g.bks.nSyncFolder = 1;
    }
    void TearDown() override
    {
        g.bks.nSyncType = 0;
        g.bks.nSyncFolder = 0;
        if (!installWas_.empty()) wcscpy(g.szInstallDir, installWas_.c_str());
        ShelfCommands::TearDown();
    }
    // The transfer program's runs, by their verbs.
    std::vector<std::string> Verbs()
    {
        const std::string calls = ReadAll(Join(install_, L"calls.txt")), mark = "Cloventa.exe\" ";
        std::vector<std::string> verbs;
        for (size_t at = calls.find(mark); at != std::string::npos; at = calls.find(mark, at + 1)) {
            const size_t from = at + mark.size();
            verbs.push_back(calls.substr(from, calls.find(' ', from) - from));
        }
        return verbs;
    }
    std::wstring install_, installWas_;
};

} // namespace

// A table command whose procedure gives the bookshelf up (a thumbnail rebuild whose Box transfer
// fails) does nothing more: no further transfer, no mark given back, no recent command.
TEST_F(BoxShelfCommands, ACommandThatGivesUpTheBookshelfEndsThere)
{
    HWND hwnd = Open(2);
    ASSERT_TRUE(hwnd);
    UseBox("-2\n");
    g.set.MenuRec = 5;
    g.bks.recent = RECENT_CMDS{};
    g.bks.nFocusAbm = 0;
    {
        BoxAnswerer boxes(std::vector<int>{IDOK, IDCANCEL});
        Command(hwnd, 20091);
        boxes.Finish();
    }
    EXPECT_EQ(Verbs(), (std::vector<std::string>{"/download"}));
    EXPECT_NE(g.bks.recent.nCmd[0], 20091) << "the command was pushed after the bookshelf was given up";
    if (IsWindow(hwnd)) DestroyWindow(hwnd);
}

// Turning an album's frames back (20804) on a Box bookshelf: when the rebuild of one frame's
// thumbnail gives the bookshelf up, the walk ends there; the other frames are not rebuilt, the
// album is not written and nothing more goes up.
TEST_F(BoxShelfCommands, ResettingRotationsEndsWhereARebuildGaveTheBookshelfUp)
{
    HWND hwnd = Open(2);
    ASSERT_TRUE(hwnd);
    const std::wstring dir = Join(data_, L"0"), profile = Join(dir, L"MMalbum");
    {
        ALBUMPROFILEHDRG9 h = {};
        std::vector<ABM_PROFILE_FRAME> f;
        ASSERT_TRUE(ReadAbmProfileFile(profile.c_str(), &h, &f));
        ASSERT_GE(f.size(), 2u);
        for (int k : {0, 1}) {
            const std::wstring name = L"P" + std::to_wstring(k) + L".JPG";
            WriteText(Join(dir, name), TinyJpeg());
            wcscpy(f[k].frame.szFile, name.c_str());
            f[k].frame.nRotation = 90;
        }
        ASSERT_TRUE(WriteAbmProfileFile(profile.c_str(), temp_.c_str(), h, f));
    }
    const std::string before = ReadAll(profile);
    ASSERT_FALSE(Album(0).lpFrame);
    UseBox("0\n0\n0\n0\n0\n-2\n");
    // The cloud copy of the album, which its download brings down.
    const std::wstring store = Join(install_, L"store"), cloud = Join(store, L"0");
    MakeDir(store);
    MakeDir(cloud);
    for (const wchar_t *name : {L"MMalbum", L"P0.JPG", L"P1.JPG"})
        ASSERT_TRUE(CopyFileW(Join(dir, name).c_str(), Join(cloud, name).c_str(), FALSE));
    g.bks.nFocusAbm = 0;
    {
        BoxAnswerer boxes(std::vector<int>{IDOK, IDCANCEL});
        Command(hwnd, 20804);
        boxes.Finish();
    }
    // The shelf's check-out and check-in, the album's own download, then the first frame's
    // rebuild, whose download fails.
    EXPECT_EQ(Verbs(), (std::vector<std::string>{"/lock", "/download", "/upload", "/unlock", "/download", "/download"}));
    EXPECT_TRUE(ReadAll(profile) == before) << "the album of the bookshelf given up was written";
    if (IsWindow(hwnd)) DestroyWindow(hwnd);
}

// Saving an album's pictures on a shared Box bookshelf: the album comes in from Box inside the
// release of its mark, after the check-out and before the check-in; on a Box bookshelf that is
// not shared it comes in alone after the save.
TEST_F(BoxShelfCommands, SavingPicturesTakesTheAlbumInInsideTheRelease)
{
    HWND hwnd = Open(2);
    ASSERT_TRUE(hwnd);
    UseBox("0\n");
    std::wstring net = Join(data_, L"NetProf.dat");
    WriteText(net, "");
    wcscpy(g.szNetProf, net.c_str());
    wcscpy(g.szComputerId, L"PC-A");
    g.bks.nFocusAbm = 1;
    g_shelf.bBksShared = 1;
    {
        BoxAnswerer boxes(IDOK);  // the album holds no picture
        Command(hwnd, 20082);
        boxes.Finish();
    }
    g_shelf.bBksShared = 0;
    EXPECT_EQ(Verbs(), (std::vector<std::string>{"/lock", "/download", "/upload", "/unlock", "/lock", "/download",
                                                 "/download", "/upload", "/unlock"}));
    wchar_t v[64] = L"";
    GetPrivateProfileStringW(L"USEDABM", L"1", L"", v, 64, net.c_str());
    EXPECT_STREQ(v, L"") << "the album stayed marked";

    DeleteFileW(Join(install_, L"calls.txt").c_str());
    {
        BoxAnswerer boxes(IDOK);
        Command(hwnd, 20082);
        boxes.Finish();
    }
    EXPECT_EQ(Verbs(), (std::vector<std::string>{"/download"}));
    if (IsWindow(hwnd)) DestroyWindow(hwnd);
}
