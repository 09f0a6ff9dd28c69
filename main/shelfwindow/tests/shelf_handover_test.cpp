// Work handed to the bookshelf window for real: command files and files from a second start,
// dropped files on spines, BOX captions and empty shelf space, and dropped design files.
#include "shared/testing/show_closer.h"
#include <gtest/gtest.h>
#include <shellapi.h>
#include <shlobj.h>
#include <algorithm>
#include <atomic>
#include <thread>
#include <string>
#include <vector>

#include "main/shelfwindow/shelf_bks_services.h"
#include "main/storage/bks_password.h"
#include "main/shelfwindow/shelf_bookend.h"
#include "main/shelfwindow/shelf_handover.h"
#include "main/shelfwindow/shelf_layout.h"
#include "main/shelfwindow/shelf_messages.h"
#include "main/shelfwindow/shelf_state.h"
#include "main/shelfwindow/shelf_window.h"
#include "main/shelfwindow/tests/shelf_fixture.h"
#include "main/entry/command_file.h"
#include "main/startup/modal.h"
#include "main/storage/abm_export.h"
#include "platform/Corvell/album_files.h"
#include "main/storage/abm_paths.h"
#include "shared/caldrix/photodb.h"
#include "main/storage/box_profile_ranges.h"
#include "platform/Devices/devices.h"
#include "shared/testing/message_boxes.h"
#include "shared/testing/drop_files.h"
#include "shared/testing/utf8_text.h"
#include "shared/testing/picture_bytes.h"
// A small real JPEG: a picture the album takes (one it cannot make a thumbnail of is refused).
static std::string TinyJpeg()
{
    const std::vector<uint8_t> b = testing_util::JpegBytes(8, 6, RGB(90, 140, 200));
    return std::string(b.begin(), b.end());
}


namespace {

using namespace bkstest;
using testing_util::BoxAnswerer;

class ShelfHandOver : public shelftest::ShelfFixture {
protected:
    HWND Open(int n) { return OpenShelf(n, 6); }
    std::wstring Picture(const wchar_t *name)
    {
        std::wstring src = Join(root_, L"src");
        MakeDir(src);
        std::wstring p = Join(src, name);
        WriteText(p, TinyJpeg());
        return p;
    }
    std::wstring CommandFile(const std::wstring &body)
    {
        std::wstring p = Join(root_, L"CMDFILE.ini");
        WriteEmptyIni(p);
        std::wstring text = body;
        for (size_t at = 0; (at = text.find(L'\n', at)) != std::wstring::npos; at += 2) text.replace(at, 1, L"\r\n");
        HANDLE h = CreateFileW(p.c_str(), FILE_APPEND_DATA, 0, nullptr, OPEN_EXISTING, 0, nullptr);
        DWORD done = 0;
        WriteFile(h, text.data(), DWORD(text.size() * sizeof(wchar_t)), &done, nullptr);
        CloseHandle(h);
        return p;
    }
    static bool Working()
    {
        HANDLE m = OpenMutexW(SYNCHRONIZE, FALSE, L"TavrelonIsWorkingNow");
        if (m) CloseHandle(m);
        return m != nullptr;
    }
    // Drops the files at pt; the handle must be finished on every way through the handler.
    static void Drop(HWND hwnd, POINT pt, const std::vector<std::wstring> &files)
    {
        HDROP h = testing_util::MakeDrop(files, pt);
        SendMessageW(hwnd, WM_DROPFILES, WPARAM(h), 0);
        SetLastError(0);
        EXPECT_EQ(GlobalSize(HGLOBAL(h)), 0u) << "the drop handle was not finished";
    }
    // A client point that the test finds by scanning the shelf's middle row.
    template <class F> static POINT FindPoint(HWND hwnd, F wanted)
    {
        RECT rc;
        GetClientRect(hwnd, &rc);
        for (int y = rc.bottom - 20; y > 80; y -= 4)
            for (int x = 0; x < rc.right; x += 2)
                if (wanted(POINT{x, y})) return POINT{x, y};
        return POINT{-1, -1};
    }
    static POINT SpineOf(HWND hwnd, int nAbm)
    {
        return FindPoint(hwnd, [&](POINT p) {
            int box = 0;
            return GetAlbumFromShelfPoint(p) == nAbm && !HitTestBoxArea(p, &box);
        });
    }
    static POINT EmptySpace(HWND hwnd)
    {
        return FindPoint(hwnd, [](POINT p) {
            int box = 0;
            return HitTestBookshelf(p) == SHELF_AREA_INTERIOR && GetAlbumFromShelfPoint(p) < 0 &&
                   !HitTestBoxArea(p, &box) && !IsPointOnBookend(p);
        });
    }
    // A program folder of its own for installations, holding the design pack and the default bookend.
    std::wstring ScratchProgramFolder()
    {
        std::wstring program = Join(root_, L"program"), def = Join(Join(program, L"DEFDESIGN"), L"0");
        MakeDir(program);
        MakeDir(Join(program, L"DEFDESIGN"));
        MakeDir(def);
        std::wstring from = Join(Join(testing_util::ProgramDir(), L"DEFDESIGN"), L"0");
        for (const std::wstring &name : Listing(from))
            if (name.back() != L'\\') CopyFileW(Join(from, name).c_str(), Join(def, name).c_str(), FALSE);
        CopyFileW(Join(testing_util::ProgramDir(), L"RESBKS.GPT").c_str(), Join(program, L"RESBKS.GPT").c_str(), FALSE);
        return program;
    }
    std::vector<std::wstring> Bookends(const std::wstring &program)
    {
        std::vector<std::wstring> out;
        for (const std::wstring &name : Listing(program))
            if (!_wcsnicmp(name.c_str(), L"bookend", 7)) out.push_back(name);
        return out;
    }
    // A scripted still-image device whose TWAIN source has two pictures to give.
    static DEV_TEST_DEVICE Device(const wchar_t *name, const wchar_t *event, const wchar_t *source, DEV_FAIL_STEP failAt)
    {
        DEV_TEST_DEVICE d;
        d.device = name;
        d.event = event;
        d.twainSource = source;
        d.nImages = 2;
        d.failAt = failAt;
        return d;
    }
    // The album's files, but for the page configuration an opened album takes from its layout list.
    size_t FilesIn(int nAbm)
    {
        size_t n = 0;
        for (const std::wstring &name : Listing(Join(data_, std::to_wstring(nAbm))))
            // The page configuration and the cover files (an open makes those it lacks) are
            // the album's own, not files given to it.
            if (_wcsicmp(name.c_str(), L"PageCfg") != 0 && !(name.size() > 2 && name[0] == L'@' && name.back() == L'@')) ++n;
        return n;
    }
};

TEST_F(ShelfHandOver, ACommandFileWithoutSlideShowWaitsAndIsThenDiscarded)
{
    HWND hwnd = Open(3);
    ASSERT_TRUE(hwnd);
    std::wstring pic = Picture(L"P1.JPG");
    std::wstring cmd = CommandFile(L"[file]\nsrc0=" + pic + L"\n[album]\nname=受け取り\n");
    ATOM atom = GlobalAddAtomW(cmd.c_str());
    SendMessageW(hwnd, BKSM_COMMAND_FILE_ATOM, atom, 0);
    EXPECT_EQ(GlobalFindAtomW(cmd.c_str()), 0) << "the atom goes with the hand-over";
    EXPECT_NE(g_shelf.nCmdFileTimer, 0u);
    EXPECT_EQ(g_cmdFile.nPhotoList, 1);
    EXPECT_TRUE(Working());

    SendMessageW(hwnd, BKSM_RUN_COMMAND_FILE, 0, 0);
    EXPECT_EQ(g.nAbm, 3) << "only a slide show makes an album";
    EXPECT_EQ(g_cmdFile.lpPhotoList, nullptr);
    EXPECT_EQ(g_cmdFile.nPhotoList, 0);
    EXPECT_FALSE(Working());
}

TEST_F(ShelfHandOver, ACommandFileNamingNoExistingFileStartsNothing)
{
    HWND hwnd = Open(2);
    ASSERT_TRUE(hwnd);
    std::wstring cmd = CommandFile(L"[file]\nsrc0=" + Join(root_, L"none.jpg") + L"\nsrc1=" + Picture(L"P2.JPG") +
                                   L"\n[operation]\nfunction=SLIDESHOW\n");
    SendMessageW(hwnd, BKSM_COMMAND_FILE_ATOM, GlobalAddAtomW(cmd.c_str()), 0);
    EXPECT_EQ(g_shelf.nCmdFileTimer, 0u);
    EXPECT_EQ(g_cmdFile.nPhotoList, 0);
    EXPECT_EQ(g_cmdFile.nCommand, 0) << "no pending slide show stays behind";
    EXPECT_FALSE(Working());
}

TEST_F(ShelfHandOver, ASlideShowCommandFileMakesAnAlbumOfItsPhotosAndMusic)
{
    HWND hwnd = Open(2);
    ASSERT_TRUE(hwnd);
    std::wstring a = Picture(L"A.JPG"), b = Picture(L"B.JPG"), music = Join(root_, L"曲.wav");
    WriteText(music, "RIFF");
    std::wstring cmd = CommandFile(L"[file]\nsrc0=" + a + L"\nsrc1=" + b +
                                   L"\n[album]\nname=現場の記録\ndblclk=1\ndspcvrimgtxt=0\ncoverimg=1\ndspspinetxt=0\n"
                                   L"dspspineicn=0\nspineicn=1\ndspfreesel=0\n[operation]\nfunction=slideshow\n"
                                   L"[SLDSHOW]\nBGM_MAX_T(=2\nBGM_SRC0=" + music + L"\nBGM_SRC1=" +
                                   Join(root_, L"無い曲.wav") + L"\n");
    SendMessageW(hwnd, BKSM_COMMAND_FILE_ATOM, GlobalAddAtomW(cmd.c_str()), 0);
    ASSERT_EQ(g_cmdFile.nPhotoList, 2);
    {
        BoxAnswerer boxes;  // the slide show's settings are taken as they stand
        testing_util::SlideShowCloser closer;
        SendMessageW(hwnd, BKSM_RUN_COMMAND_FILE, 0, 0);
    }
    ASSERT_EQ(g.nAbm, 3);
    EXPECT_STREQ(Album(2).szName, L"現場の記録");
    // The [album] settings, the "shown" ones stored inverted.
    const ABM_WND &made = Album(2);
    EXPECT_EQ(made.Opening, 1);
    EXPECT_EQ(made.ndtai, 1);
    EXPECT_EQ(made.nCoverFrame, 1);
    EXPECT_EQ(made.ndbktxt, 1);
    EXPECT_EQ(made.ndbktn, 1) << "no photo on the spine";
    EXPECT_EQ(made.nShelfThumbFrame, 1);
    EXPECT_EQ(made.DspIco, 1) << "the thumbnails' icons keep their default";
    EXPECT_EQ(made.ndselr, 1);
    std::wstring dir = Join(data_, L"2");
    EXPECT_TRUE(Exists(Join(dir, L"A.JPG")));
    EXPECT_TRUE(Exists(Join(dir, L"B.JPG")));
    EXPECT_TRUE(Exists(Join(Join(dir, L"_BGM_"), L"曲.wav")));
    wchar_t bgm[MAX_PATH];
    EXPECT_TRUE(GetAbmPageBgm(&Album(2), bgm, 0));
    EXPECT_FALSE(GetAbmPageBgm(&Album(2), bgm, 1)) << "a music file that was not copied takes no page";
    EXPECT_FALSE(Working());
}

TEST_F(ShelfHandOver, FilesHandedOverOneByOneAllWaitForTheListTimer)
{
    HWND hwnd = Open(2);
    ASSERT_TRUE(hwnd);
    // A bookend file from a second start, and right behind it a file that is gone by its turn.
    std::wstring program = ScratchProgramFolder();
    std::wstring bookend = Join(root_, L"bookend_夕景.bmp");
    WriteText(bookend, "BM-not-a-picture");
    std::wstring other = Join(root_, L"消えたメモ.txt");
    SendMessageW(hwnd, BKSM_FILE_ATOM, GlobalAddAtomW(bookend.c_str()), 0);
    SendMessageW(hwnd, BKSM_FILE_ATOM, GlobalAddAtomW(other.c_str()), 0);
    ASSERT_EQ(g.nFileList, 2) << "the second hand-over must not push the first one out";
    EXPECT_NE(g_shelf.nFileListTimer, 0u);
    EXPECT_STREQ(g.lpFileList, bookend.c_str());

    wcscpy(g.szInstallDir, program.c_str());
    std::vector<std::wstring> seen;
    {
        BoxAnswerer boxes;
        SendMessageW(hwnd, BKSM_OPEN_FILE_LIST, 0, 0);
        seen = boxes.Finish();
    }
    EXPECT_EQ(g.nFileList, 0);
    EXPECT_EQ(g.lpFileList, nullptr);
    EXPECT_EQ(Bookends(program), (std::vector<std::wstring>{L"bookend.bmp"}));
    wchar_t key[MAX_PATH];
    GetPrivateProfileStringW(L"common", L"BkEnd", L"", key, MAX_PATH, g.szBksProf);
    EXPECT_STREQ(key, L"bookend.bmp");
    EXPECT_EQ(seen, (std::vector<std::wstring>{L"デザインファイルが追加されました。"}));
}

TEST_F(ShelfHandOver, ABookendFileIsInstalledOnceAndOnlyWhereDataCanBeWritten)
{
    std::wstring program = ScratchProgramFolder();
    wcscpy(g.szInstallDir, program.c_str());
    std::wstring one = Join(root_, L"BOOKEND1.bmp"), same = Join(root_, L"bookend_copy.bmp");
    WriteText(one, "BM-one");
    WriteText(same, "BM-one");
    std::wstring notBookend = Join(root_, L"shelf.bmp");
    WriteText(notBookend, "BM-two");
    {
        BoxAnswerer boxes;
        EXPECT_TRUE(InstallBookendFile(nullptr, one.c_str()));
        EXPECT_FALSE(InstallBookendFile(nullptr, same.c_str())) << "the same content is installed already";
        EXPECT_FALSE(InstallBookendFile(nullptr, notBookend.c_str()));
        g.bDataWritable = 0;
        WriteText(one, "BM-changed");
        EXPECT_FALSE(InstallBookendFile(nullptr, one.c_str()));
        EXPECT_EQ(boxes.Finish().size(), 1u);
    }
    EXPECT_EQ(Bookends(program), (std::vector<std::wstring>{L"bookend.bmp"}));
}

TEST_F(ShelfHandOver, FilesDroppedOnASpineGoIntoThatAlbum)
{
    HWND hwnd = Open(3);
    ASSERT_TRUE(hwnd);
    POINT pt = SpineOf(hwnd, 1);
    ASSERT_GE(pt.x, 0);
    size_t before = FilesIn(1);
    Drop(hwnd, pt, {Picture(L"D1.JPG"), Picture(L"D2.JPG")});
    EXPECT_EQ(g.bks.nFocusAbm, 1);
    ASSERT_TRUE(Album(1).hWnd) << "the album opens for the drop";
    EXPECT_TRUE(GetWindowLongPtrW(Album(1).hWnd, GWL_EXSTYLE) & WS_EX_ACCEPTFILES) << "its drop style comes back";
    EXPECT_TRUE(Exists(Join(Join(data_, L"1"), L"D1.JPG")));
    EXPECT_TRUE(Exists(Join(Join(data_, L"1"), L"D2.JPG")));
    EXPECT_EQ(FilesIn(1), before + 2);

    // The spine of an album whose window is open takes nothing.
    Drop(hwnd, pt, {Picture(L"D3.JPG")});
    EXPECT_FALSE(Exists(Join(Join(data_, L"1"), L"D3.JPG")));
}

// A frame of an open album window dropped on another album's spine with Shift held moves there
// whole: the reference file its photo information registers goes into that album's "_DRA_" and
// the moved photo's information names it there; the source album loses the frame and its files.
TEST_F(ShelfHandOver, AFrameMovedOntoASpineTakesItsReferenceFilesAlong)
{
    HWND hwnd = Open(3);
    ASSERT_TRUE(hwnd);
    Drop(hwnd, SpineOf(hwnd, 0), {Picture(L"M1.JPG")});
    ABM_WND *a = &Album(0);
    ASSERT_TRUE(a->hWnd && a->lpFrame);
    const std::wstring fromDir = Join(data_, L"0"), toDir = Join(data_, L"1");
    const std::wstring xml = Join(fromDir, L"M1.XML"), ref = Join(Join(fromDir, L"_DRA_"), L"R1.PDF");
    ASSERT_TRUE(KXCreateXmlInfo(xml.c_str(), L"M1.JPG"));
    ASSERT_EQ(KXSanKouFileInfoSet(xml.c_str(), L"_DRA_/R1.PDF", L"平面図", L""), 1);
    MakeDir(Join(fromDir, L"_DRA_"));
    WriteText(ref, "ref1");

    const POINT spine = SpineOf(hwnd, 1);
    ASSERT_GE(spine.x, 0);
    SetActiveWindow(a->hWnd);
    ASSERT_EQ(GetActiveWindow(), a->hWnd);
    BYTE keys[256] = {}, kept[256] = {};
    GetKeyboardState(kept);
    memcpy(keys, kept, sizeof keys);
    keys[VK_SHIFT] = 0x80;
    SetKeyboardState(keys);
    Drop(hwnd, spine, {Join(fromDir, L"M1.JPG")});
    SetKeyboardState(kept);

    a = &Album(0);
    for (int k = 0; k < a->nNum; ++k) EXPECT_STRNE(a->lpFrame[k].szFile, L"M1.JPG") << "the frame stayed in the source";
    for (const std::wstring &gone : {Join(fromDir, L"M1.JPG"), xml, ref})
        EXPECT_FALSE(Exists(gone)) << "left in the source album's folder";
    ABM_WND &b = Album(1);
    ASSERT_TRUE(b.hWnd && b.lpFrame) << "the album opens for the drop";
    int moved = -1;
    for (int k = 0; k < b.nNum; ++k)
        if (!lstrcmpiW(b.lpFrame[k].szFile, L"M1.JPG")) moved = k;
    ASSERT_GE(moved, 0) << "the frame did not come";
    GLOBAL_STRING_ARRAY names = nullptr;
    const std::wstring movedXml = Join(toDir, L"M1.XML");
    ASSERT_EQ(KXSanKouFileInfoGet(movedXml.c_str(), &names, nullptr, nullptr), 1) << "the moved photo names no reference file";
    const std::wstring name = names[0];
    GlobalFree(names[0]);
    GlobalFree(names);
    EXPECT_EQ(name, L"_DRA_/R1.PDF");
    EXPECT_EQ(ReadAll(Join(Join(toDir, L"_DRA_"), L"R1.PDF")), "ref1");
}

TEST_F(ShelfHandOver, FilesDroppedOnEmptySpaceGoIntoANewAlbumAtTheEnd)
{
    MakeAlbum(0, L"一", 6);
    MakeAlbum(1, L"二", 6);
    WriteBox(1, L"基礎工", 0, 2, 1);
    HWND hwnd = CreateBookshelfWindow(2);
    ASSERT_TRUE(hwnd);
    POINT empty = EmptySpace(hwnd);
    ASSERT_GE(empty.x, 0);
    Drop(hwnd, empty, {Picture(L"N1.JPG"), Picture(L"N2.JPG")});
    ASSERT_EQ(g.nAbm, 3);
    EXPECT_EQ(g.bks.nFocusAbm, 2);
    ASSERT_TRUE(Album(2).hWnd) << "the new album opens for the drop";
    EXPECT_TRUE(Exists(Join(Join(data_, L"2"), L"N1.JPG")));
    EXPECT_TRUE(Exists(Join(Join(data_, L"2"), L"N2.JPG")));
    wchar_t boxProf[MAX_PATH];
    GetBoxProfPath(boxProf, MAX_PATH);
    int first = 0, count = 0;
    ASSERT_TRUE(GetBoxAbmRange(boxProf, 1, &first, &count));
    EXPECT_EQ(count, 2) << "the new album stands outside the BOX";
    DestroyWindow(Album(2).hWnd);

    // A folder dropped on empty space: the new album is named after it.
    std::wstring folder = Join(root_, L"現場写真");
    MakeDir(folder);
    WriteText(Join(folder, L"F1.JPG"), TinyJpeg());
    Drop(hwnd, empty, {folder});
    ASSERT_EQ(g.nAbm, 4);
    EXPECT_STREQ(Album(3).szName, L"現場写真");
}

TEST_F(ShelfHandOver, DropsThatChangeNothing)
{
    MakeAlbum(0, L"一", 6);
    MakeAlbum(1, L"二", 6);
    MakeAlbum(2, L"三", 6);
    WriteBox(1, L"基礎工", 1, 2, 1);
    HWND hwnd = CreateBookshelfWindow(2);
    ASSERT_TRUE(hwnd);
    POINT box = FindPoint(hwnd, [](POINT p) {
        int n = 0;
        return HitTestBoxArea(p, &n) && n == 1;
    });
    ASSERT_GE(box.x, 0);
    POINT spine0 = SpineOf(hwnd, 0);
    POINT empty = EmptySpace(hwnd);
    ASSERT_GE(empty.x, 0);
    std::wstring pic = Picture(L"E.JPG");

    struct Case {
        const wchar_t *what;
        POINT pt;
        std::vector<std::wstring> files;
        int planFlag;
        int answer;
        std::vector<std::wstring> boxes;
    } cases[] = {
        {L"a picture on a BOX caption", box, {pic}, 0, IDOK,
         {L"BOX上への操作では、アルバムにファイルの追加は出来ません。\nアルバムにファイルを追加する場合は、"
          L"アルバムの背表紙に直接ドロップしてください。"}},
        {L"pictures on empty space of a building-repair shelf, declined", empty, {pic}, 4, IDCANCEL,
         {L"画像取込時に作成されたアルバムには写真整理情報が設定されません。\n電子納品データ出力をご利用になる場合は、"
          L"写真整理ツールからアルバムを作成してください。\nアルバムを作成してよろしいですか？"}},
        {L"an album transfer file this version cannot read", spine0, {Join(root_, L"古い.abm")}, 0, IDOK,
         {L"指定されたアルバムのバックアップは、このTavrelonSeldarinのバージョンでは読込めません。"}},
    };
    WriteText(Join(root_, L"古い.abm"), "old album");
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.what);
        g.bks.nPlanFlag = c.planFlag;
        std::vector<std::wstring> seen;
        {
            BoxAnswerer answer(c.answer);
            Drop(hwnd, c.pt, c.files);
            seen = answer.Finish();
        }
        EXPECT_EQ(seen, c.boxes);
        EXPECT_EQ(g.nAbm, 3);
        for (int i = 0; i < 3; ++i) EXPECT_FALSE(Album(i).hWnd);
        EXPECT_FALSE(Exists(Join(Join(data_, L"0"), L"E.JPG")));
    }

    // The shelf's own drag-out dropped back on it.
    g.bks.nPlanFlag = 0;
    SetActiveWindow(hwnd);
    if (GetActiveWindow() == hwnd) {
        g_shelf.bOwnDrag = 1;
        Drop(hwnd, spine0, {pic});
        EXPECT_FALSE(Album(0).hWnd);
        EXPECT_EQ(g_shelf.bOwnDrag, 0);
    }
}

// A single dropped file that cannot be opened for reading (another program holds it) is named
// in the box that says so, on a spine as on empty shelf space.
TEST_F(ShelfHandOver, AnUnreadableDroppedFileIsNamed)
{
    MakeAlbum(0, L"一", 6);
    HWND hwnd = CreateBookshelfWindow(1);
    ASSERT_TRUE(hwnd);
    const POINT spine = SpineOf(hwnd, 0), empty = EmptySpace(hwnd);
    ASSERT_GE(spine.x, 0);
    ASSERT_GE(empty.x, 0);
    const std::wstring pic = Picture(L"使用中.JPG");
    struct Case {
        const char *what;
        POINT pt;
    } cases[] = {{"on a spine", spine}, {"on empty space", empty}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        HANDLE held = CreateFileW(pic.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
        ASSERT_NE(held, INVALID_HANDLE_VALUE);
        std::vector<std::wstring> seen;
        {
            BoxAnswerer answer(IDOK);
            Drop(hwnd, c.pt, {pic});
            seen = answer.Finish();
        }
        CloseHandle(held);
        size_t told = 0;
        for (const std::wstring &t : seen)
            if (t.find(L"読み込めないファイルが存在します。") != std::wstring::npos) {
                ++told;
                EXPECT_NE(t.find(pic), std::wstring::npos) << "the box does not name the file";
            }
        EXPECT_EQ(told, 1u) << seen.size() << " boxes";
        for (int i = 0; i < g.nAbm; ++i)
            if (Album(i).hWnd) DestroyWindow(Album(i).hWnd);
    }
}

TEST_F(ShelfHandOver, StillImageEventsWithoutADeviceOrInAModalStateChangeNothing)
{
    HWND hwnd = Open(2);
    ASSERT_TRUE(hwnd);
    auto send = [&] {
        ATOM dev = GlobalAddAtomW(L"カメラ-1"), ev = GlobalAddAtomW(L"撮影");
        SendMessageW(hwnd, BKSM_STI_EVENT, dev, ev);
        EXPECT_EQ(GlobalFindAtomW(L"カメラ-1"), 0) << "both atoms go";
        EXPECT_EQ(GlobalFindAtomW(L"撮影"), 0);
    };
    struct Case {
        const char *what;
        bool scripted;
        DEV_FAIL_STEP failAt;
        int modal;
        std::vector<std::wstring> boxes;
    } cases[] = {
        {"no still-image device", false, DEV_FAIL_NONE, 0, {}},
        {"no launch information", true, DEV_FAIL_LAUNCH, 0, {}},
        {"no TWAIN source value", true, DEV_FAIL_VALUE, 0, {}},
        {"no TWAIN manager", true, DEV_FAIL_MANAGER, 0, {}},
        {"a dialog is up", true, DEV_FAIL_NONE, 1,
         {L"要求された処理を実行できません。\r\n現在実行中の処理を終了させて、再試行してください。"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        DEV_TEST_DEVICE device = Device(L"カメラ-1", L"撮影", L"テストスキャナ", c.failAt);
        DevSetTestDevice(c.scripted ? &device : nullptr);
        g.bModal = c.modal;
        std::vector<std::wstring> seen;
        {
            BoxAnswerer boxes;
            send();
            seen = boxes.Finish();
        }
        g.bModal = 0;
        EXPECT_EQ(seen, c.boxes);
        EXPECT_EQ(g.nAbm, 2);
        EXPECT_STREQ(g.szStiDevice, L"カメラ-1");
        EXPECT_TRUE(DevGetTestLog().calls.empty()) << "no TWAIN call was made";
    }
    DevSetTestDevice(nullptr);
}

// A device event with a scripted scanner: a new album at the end named after the TWAIN source,
// holding what arrived; the album stays whether or not pictures came.
TEST_F(ShelfHandOver, StillImageEventsFillANewAlbumWithTheScannedPictures)
{
    HWND hwnd = Open(2);
    ASSERT_TRUE(hwnd);
    struct Case {
        const char *what;
        DEV_FAIL_STEP failAt;
        int pictures;
        bool enabled;
    } cases[] = {
        {"both pictures arrive", DEV_FAIL_NONE, 2, true},
        {"the second transfer fails", DEV_FAIL_TRANSFER, 1, true},
        {"the source does not open", DEV_FAIL_OPENDS, 0, false},
    };
    int n = 2;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        DEV_TEST_DEVICE device = Device(L"スキャナ-1", L"スキャン", L"TestScanner", c.failAt);
        DevSetTestDevice(&device);
        SendMessageW(hwnd, BKSM_STI_EVENT, GlobalAddAtomW(L"スキャナ-1"), GlobalAddAtomW(L"スキャン"));
        ASSERT_EQ(g.nAbm, n + 1);
        ABM_WND &a = Album(n);
        EXPECT_STREQ(a.szName, L"TestScanner");
        EXPECT_EQ(GetModalCount(), 0) << "the source's loop leaves the modal state";
        int got = 0;
        wchar_t path[MAX_PATH];
        for (int i = 0; i < 4; ++i)
            if (GetFrameFilePath(&a, i, path) && Exists(path)) ++got;
        EXPECT_EQ(got, c.pictures);
        DEV_TEST_LOG log = DevGetTestLog();
        EXPECT_EQ(log.openedSource, c.enabled ? "TestScanner" : "");
        const DWORD enable = DWORD(DAT_USERINTERFACE) << 16 | MSG_ENABLEDS;
        const DWORD closeDsm = DWORD(DAT_PARENT) << 16 | MSG_CLOSEDSM;
        EXPECT_EQ(std::count(log.calls.begin(), log.calls.end(), enable), c.enabled ? 1 : 0);
        ASSERT_FALSE(log.calls.empty());
        EXPECT_EQ(log.calls.back(), closeDsm) << "the manager is closed last";
        if (a.hWnd) DestroyWindow(a.hWnd);
        ++n;
    }
    DevSetTestDevice(nullptr);
}

// The user of a scripted source, on a thread of its own (it puts nothing into the program's
// queue): closes the source's window once `closeAfter` pictures have come, or, for a source
// that never transfers (0), after a while; never later than the deadline (the only close for -1).
struct SourceUser {
    std::atomic<bool> stop{false}, asked{false};
    std::thread t;
    SourceUser(int closeAfter)
    {
        t = std::thread([this, closeAfter] {
            const DWORD start = GetTickCount();
            while (!stop) {
                const DWORD ms = GetTickCount() - start;
                if ((closeAfter > 0 && DevGetTestTransferCount() >= closeAfter) || (closeAfter == 0 && ms > 600) ||
                    ms > 30000) {
                    Sleep(200);  // the user looks at the last picture first
                    asked = true;
                    DevRequestTestSourceClose();
                    return;
                }
                Sleep(20);
            }
        });
    }
    ~SourceUser()
    {
        stop = true;
        t.join();
    }
};

// A source whose user scans several batches before closing its window: every batch is taken in
// the one loop, which ends only when the source asks to be closed; the pending transfers are
// reset after transfers, a failed transfer is ended with those still pending, and a source
// closed without a transfer gets no reset.
TEST_F(ShelfHandOver, StillImageEventsTakeEveryBatchUntilTheSourceAsksToBeClosed)
{
    HWND hwnd = Open(2);
    ASSERT_TRUE(hwnd);
    const DWORD getImage = DWORD(DAT_IMAGENATIVEXFER) << 16 | MSG_GET;
    const DWORD endXfer = DWORD(DAT_PENDINGXFERS) << 16 | MSG_ENDXFER;
    const DWORD reset = DWORD(DAT_PENDINGXFERS) << 16 | MSG_RESET;
    const DWORD disable = DWORD(DAT_USERINTERFACE) << 16 | MSG_DISABLEDS;
    const DWORD closeDs = DWORD(DAT_IDENTITY) << 16 | MSG_CLOSEDS;
    const DWORD closeDsm = DWORD(DAT_PARENT) << 16 | MSG_CLOSEDSM;
    struct Case {
        const char *what;
        int images, batches;
        DEV_FAIL_STEP failAt;
        int closeAfter, pictures;
        std::vector<DWORD> tail;  // the last calls the source received
        bool userCloses = true;
    } cases[] = {
        {"five pictures in three batches", 5, 3, DEV_FAIL_NONE, 5, 5, {getImage, endXfer, reset, disable, closeDs, closeDsm}},
        {"the second of three fails", 3, 1, DEV_FAIL_TRANSFER, 1, 1,
         {getImage, endXfer, endXfer, reset, disable, closeDs, closeDsm}},
        {"closed without a scan", 0, 1, DEV_FAIL_NONE, 0, 0, {disable, closeDs, closeDsm}},
        // A source that cannot end its transfers never asks to be closed: the loop does not wait.
        {"a count that never goes down", 3, 1, DEV_FAIL_STUCK_COUNT, -1, 3,
         {getImage, endXfer, endXfer, reset, disable, closeDs, closeDsm}, false},
    };
    int n = 2;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        DEV_TEST_DEVICE device = Device(L"スキャナ-1", L"スキャン", L"TestScanner", c.failAt);
        device.nImages = c.images;
        device.nBatches = c.batches;
        device.closeOnRequest = true;
        DevSetTestDevice(&device);
        bool asked = false;
        {
            SourceUser user(c.closeAfter);
            SendMessageW(hwnd, BKSM_STI_EVENT, GlobalAddAtomW(L"スキャナ-1"), GlobalAddAtomW(L"スキャン"));
            asked = user.asked;
        }
        EXPECT_EQ(asked, c.userCloses) << (c.userCloses ? "the loop ended before the source asked to be closed"
                                                         : "the loop waited for a source that cannot end");
        ASSERT_EQ(g.nAbm, n + 1);
        ABM_WND &a = Album(n);
        EXPECT_STREQ(a.szName, L"TestScanner");
        EXPECT_EQ(GetModalCount(), 0);
        int got = 0;
        wchar_t path[MAX_PATH];
        for (int i = 0; i < 8 && a.lpFrame; ++i)
            if (GetFrameFilePath(&a, i, path) && Exists(path)) ++got;
        EXPECT_EQ(got, c.pictures);
        const DEV_TEST_LOG log = DevGetTestLog();
        ASSERT_GE(log.calls.size(), c.tail.size());
        EXPECT_EQ(std::vector<DWORD>(log.calls.end() - c.tail.size(), log.calls.end()), c.tail);
        EXPECT_EQ(std::count(log.calls.begin(), log.calls.end(), reset), c.pictures ? 1 : 0)
            << "the pending transfers are reset once, after transfers only";
        if (a.hWnd) DestroyWindow(a.hWnd);
        ++n;
    }
    DevSetTestDevice(nullptr);
}

// The password question of a locked bookshelf: typed passwords in turn, each answered by OK; the
// refusal boxes are answered too (a box answerer of its own thread would press the question's OK).
struct PasswordTyping {
    std::vector<std::wstring> typed, prompts, boxes;
    size_t next = 0;
};
PasswordTyping *s_typing;

void CALLBACK TypePassword(HWND, UINT, UINT_PTR, DWORD)
{
    HWND dlg = FindWindowW(L"#32770", L"パスワードの入力");
    if (!dlg || !IsWindowVisible(dlg)) return;
    HWND box = nullptr;
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND h, LPARAM lp) -> BOOL {
            wchar_t cls[32], title[64];
            GetClassNameW(h, cls, 32);
            GetWindowTextW(h, title, 64);
            if (IsWindowVisible(h) && !wcscmp(cls, L"#32770") && wcscmp(title, L"パスワードの入力")) {
                *reinterpret_cast<HWND *>(lp) = h;
                return FALSE;
            }
            return TRUE;
        },
        LPARAM(&box));
    if (box) {
        if (GetPropW(box, L"answered")) return;
        SetPropW(box, L"answered", HANDLE(1));
        wchar_t text[256] = L"";
        GetDlgItemTextW(box, 0xFFFF, text, 256);
        s_typing->boxes.push_back(text);
        PostMessageW(box, WM_COMMAND, IDOK, 0);
        return;
    }
    if (!IsWindowEnabled(dlg) || s_typing->next >= s_typing->typed.size()) return;
    wchar_t prompt[256] = L"";
    GetDlgItemTextW(dlg, 11243, prompt, 256);
    s_typing->prompts.push_back(prompt);
    SetDlgItemTextW(dlg, 11240, s_typing->typed[s_typing->next++].c_str());
    PostMessageW(dlg, WM_COMMAND, IDOK, 0);
}

TEST_F(ShelfHandOver, ThePasswordQuestionTakesOnlyTheExactPassword)
{
    HWND hwnd = Open(1);
    ASSERT_TRUE(hwnd);
    PasswordTyping typing;
    typing.typed = {L"Genba-2024", L"genba-2024x", L"genba-2024"};
    s_typing = &typing;
    QUERY_PASSWORD_PARAM q = {g.bks.nActive, L"genba-2024"};
    UINT_PTR t = SetTimer(nullptr, 0, 150, TypePassword);
    INT_PTR r = DialogBoxParamW(g.hInst, L"QUERYPASSWORDDIALOG", hwnd, QueryPasswordDlgProc, LPARAM(&q));
    KillTimer(nullptr, t);
    EXPECT_EQ(r, IDOK);
    EXPECT_EQ(typing.next, 3u) << "a wrong password leaves the question open";
    EXPECT_EQ(typing.boxes, (std::vector<std::wstring>{L"パスワードが間違っています。", L"パスワードが間違っています。"}));
    ASSERT_FALSE(typing.prompts.empty());
    EXPECT_EQ(typing.prompts[0],
              L"この本棚「試験本棚」には鍵がかかっています。\r\nパスワードを入力してください。");
    EXPECT_EQ(GetModalCount(), 0) << "the question leaves the modal state";
    s_typing = nullptr;
}

// Files waiting at start-up for another bookshelf: the choice is checked, and the switch runs
// once the first window's builder has finished; the new window then gets the list timer and the
// files, and the first window is gone.
TEST_F(ShelfHandOver, FilesWaitingAtStartUpGoToTheChosenBookshelfAfterTheFirstWindowIsBuilt)
{
    HWND first = Open(2);
    ASSERT_TRUE(first);
    // The choices that keep the files here, and a bookshelf whose data folder is missing.
    EXPECT_EQ(HandOverTarget(first, -1), -1);
    EXPECT_EQ(g_shelf.bStartBksAccepted, 0) << "a cancelled choice refuses album files";
    EXPECT_EQ(HandOverTarget(first, 0), -1);
    EXPECT_EQ(g_shelf.bStartBksAccepted, 1);
    {
        BoxAnswerer boxes;
        EXPECT_EQ(HandOverTarget(first, 2), -1);
        std::vector<std::wstring> texts = boxes.Finish();
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_NE(texts[0].find(L"本棚データフォルダ("), std::wstring::npos) << texts[0];
        EXPECT_NE(texts[0].find(L"data2"), std::wstring::npos) << texts[0];
    }
    EXPECT_EQ(g_shelf.bStartBksAccepted, 0);

    // Bookshelf 1 with an album of its own.
    std::wstring other = Join(root_, L"data1");
    MakeDir(other);
    MakeDir(Join(other, L"0"));
    CopyFileW(Join(Join(data_, L"0"), L"MMalbum").c_str(), Join(Join(other, L"0"), L"MMalbum").c_str(), FALSE);
    WriteEmptyIni(Join(other, L"BKSPROF.DAT"));
    WritePrivateProfileStringW(L"common", L"bksname", L"受け取り本棚", Join(other, L"BKSPROF.DAT").c_str());
    g.bks.nNum = 2;
    EXPECT_EQ(HandOverTarget(first, 1), 1);
    EXPECT_EQ(g_shelf.bStartBksAccepted, 1);

    wchar_t list[MAX_PATH] = L"C:\\受け取り.jpg";
    g.lpFileList = static_cast<wchar_t *>(AllocPtr(sizeof list));
    wcscpy(g.lpFileList, list);
    g.nFileList = 1;
    SendMessageW(first, BKSM_HANDOVER_SWITCH, 1, 0);
    g.bChangingBks = 1;
    EXPECT_FALSE(IsWindow(first));
    ASSERT_TRUE(g.hwndMain);
    EXPECT_NE(g.hwndMain, first);
    EXPECT_EQ(g.bks.nActive, 1);
    EXPECT_EQ(g.nAbm, 1);
    EXPECT_EQ(g.nFileList, 1) << "the files wait for the new window";
    EXPECT_NE(g_shelf.nFileListTimer, 0u);
    EXPECT_EQ(g_shelf.bStartBksAccepted, 1);
    KillTimer(g.hwndMain, BKS_TIMER_FILELIST);
    FreePtr(&g.lpFileList);
    g.nFileList = 0;
}

// An album transfer file that cannot be read into the album it was dropped on: the user is
// told, and the BOX holding the album counts no album that never came.
TEST_F(ShelfHandOver, AFailedImportIntoAnAlbumIsReportedAndLeavesTheBoxAsItWas)
{
    for (int i = 0; i < 3; ++i) MakeAlbum(i, (L"アルバム " + std::to_wstring(i + 1)).c_str(), 6);
    // Album 3 holds a picture, so that a whole import would count in its BOX.
    std::wstring dir = Join(data_, L"2");
    WriteText(Join(dir, L"P1.JPG"), TinyJpeg());
    ALBUMPROFILEHDRG9 h = {};
    std::vector<ABM_PROFILE_FRAME> f;
    ASSERT_TRUE(ReadAbmProfileFile(Join(dir, L"MMalbum").c_str(), &h, &f));
    wcscpy(f[0].frame.szFile, L"P1.JPG");
    ASSERT_TRUE(WriteAbmProfileFile(Join(dir, L"MMalbum").c_str(), temp_.c_str(), h, f));
    WriteBox(1, L"基礎工", 1, 2, 1);
    HWND hwnd = CreateBookshelfWindow(2);
    ASSERT_TRUE(hwnd);
    OpenBoxOnShelf(1);
    ClampShelfScrollPos(GetShelfScrollMax());

    // A transfer file of album 1, cut short after its header.
    wchar_t file[MAX_PATH];
    wcscpy(file, Join(root_, L"途中.abm").c_str());
    ASSERT_TRUE(ExportAlbumToFile(hwnd, file, &Album(0), 0, 0, 0));
    std::string whole = ReadAll(file);
    ASSERT_GT(whole.size(), 200u);
    WriteText(file, whole.substr(0, whole.size() * 2 / 3));
    ASSERT_GE(IsAlbumFile(file), 1);

    POINT on = SpineOf(hwnd, 2);
    ASSERT_GE(on.x, 0);
    std::vector<std::wstring> seen;
    {
        BoxAnswerer answer(IDOK);
        Drop(hwnd, on, {file});
        seen = answer.Finish();
    }
    ASSERT_FALSE(seen.empty()) << "the failure is told";
    EXPECT_EQ(seen.back(), L"アルバムのバックアップの読み込みに失敗しました。処理を中断します。");
    EXPECT_EQ(g.nAbm, 3);
    std::wstring box = Join(data_, L"BOXPROF.DAT");
    EXPECT_EQ(GetPrivateProfileIntW(L"BOX1", L"ABMFR", -1, box.c_str()), 1);
    EXPECT_EQ(GetPrivateProfileIntW(L"BOX1", L"ABMCNT", -1, box.c_str()), 2);
}

// The program asked to end while the scanner's loop runs: the loop ends, and the request is
// still there for the program's own loop afterwards.
TEST_F(ShelfHandOver, AQuitDuringTheScannersLoopStillEndsTheProgram)
{
    HWND hwnd = Open(1);
    ASSERT_TRUE(hwnd);
    DEV_TEST_DEVICE device = Device(L"スキャナ-1", L"スキャン", L"TestScanner", DEV_FAIL_NONE);
    DevSetTestDevice(&device);
    PostQuitMessage(7);
    SendMessageW(hwnd, BKSM_STI_EVENT, GlobalAddAtomW(L"スキャナ-1"), GlobalAddAtomW(L"スキャン"));
    DevSetTestDevice(nullptr);
    EXPECT_EQ(GetModalCount(), 0);
    MSG m;
    bool quit = false;
    // Other messages are handed on: a paint left undispatched would come back for ever.
    while (!quit && PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
        if (m.message == WM_QUIT) {
            quit = true;
            EXPECT_EQ(m.wParam, 7u);
        } else {
            DispatchMessageW(&m);
        }
    }
    EXPECT_TRUE(quit) << "the scanner's loop swallowed the quit";
    for (int i = 1; i < g.nAbm; ++i)
        if (Album(i).hWnd) DestroyWindow(Album(i).hWnd);
}

} // namespace

namespace {

// Runs the bookshelf window's messages until the files handed to it have been taken and a
// moment more; the texts of the boxes that came up meanwhile.
std::vector<std::wstring> WorkThroughHandedFiles(BoxAnswerer &boxes)
{
    const DWORD start = GetTickCount();
    DWORD emptySince = 0;
    while (GetTickCount() - start < 15000) {
        MSG m;
        while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&m);
            DispatchMessageW(&m);
        }
        if (g.nFileList) emptySince = 0;
        else if (!emptySince) emptySince = GetTickCount();
        else if (GetTickCount() - emptySince > 800) break;
        Sleep(20);
    }
    // Only message boxes: dialogs that the opening of the bookshelf shows carry no box text.
    std::vector<std::wstring> texts;
    for (const std::wstring &t : boxes.Finish())
        if (!t.empty()) texts.push_back(t);
    return texts;
}

} // namespace

// A file handed to the program that it cannot read, on its command line or from a second start:
// the user is told which file it is, whatever its name says it is; a sound, which the program
// plays elsewhere, is passed over.
TEST_F(ShelfHandOver, AnUnreadableFileHandedToTheProgramIsNamed)
{
    const std::wstring text = Join(root_, L"現場メモ.JPG");
    WriteText(text, "This is a text file, not a photo.\r\n");
    std::vector<std::wstring> seen;
    {
        ASSERT_EQ(ParseCommandLineFiles(text.c_str()), 0);
        ASSERT_EQ(g.nFileList, 1);
        BoxAnswerer boxes;
        HWND hwnd = Open(1);
        ASSERT_TRUE(hwnd);
        seen = WorkThroughHandedFiles(boxes);
    }
    std::string said;
    for (const std::wstring &t : seen) said += testing_util::Utf8Of(t) + "\n";
    ASSERT_EQ(seen.size(), 1u) << "the command line's file: nothing or more than one box:\n" << said;
    EXPECT_NE(seen[0].find(L"読み込めないファイルが存在します。"), std::wstring::npos) << testing::PrintToString(seen[0]);
    EXPECT_NE(seen[0].find(text), std::wstring::npos) << "the box does not name the file";

    // A photo whose picture breaks off is told by the image window it opens in.
    enum Answer { NAMED, TOLD, NONE };
    struct Case {
        const wchar_t *name;
        const char *bytes;
        Answer answer;
    } cases[] = {
        {L"P0001.jpg", "", NAMED},
        {L"破損.JPG", "\xFF\xD8\xFF\xE0garbage", TOLD},
        {L"録音.wav", "RIFF", NONE},
    };
    for (const Case &c : cases) {
        const std::wstring path = Join(root_, c.name);
        WriteText(path, c.bytes);
        BoxAnswerer boxes;
        PostMessageW(g.hwndMain, BKSM_FILE_ATOM, WPARAM(GlobalAddAtomW(path.c_str())), 0);
        const std::vector<std::wstring> texts = WorkThroughHandedFiles(boxes);
        const std::string name = testing::PrintToString(std::wstring(c.name));
        std::string said;
        for (const std::wstring &t : texts) said += testing_util::Utf8Of(t) + "\n";
        EXPECT_EQ(texts.size(), c.answer == NONE ? 0u : 1u) << name << "\n" << said;
        if (c.answer == NAMED && !texts.empty())
            EXPECT_NE(texts[0].find(path), std::wstring::npos) << name << ": the box does not name the file:\n" << said;
    }
}
