// Album folder layout: names of frames and attachments, memo rectangles, BGM list, renumbering.
#include <gtest/gtest.h>
#include "main/storage/abm_paths.h"
#include "shared/album_profile/album_profile.h"
#include "main/startup/globals.h"
#include "shared/album_profile/tests/album_test_util.h"

using namespace abmtest;

namespace {

// Stands in for an open bookshelf: album i is abm[i] and lives in the folder named i under a
// scratch directory. The functions under test reach it through the global g, so only one shelf may
// be alive at a time.
struct PathShelf {
    ScratchDir data{L"abm_paths_"};
    std::vector<ABM_WND> abm;
    std::vector<ABM_FRAME> frames;
    explicit PathShelf(int n) : abm(size_t(n))
    {
        for (auto &a : abm) a = ABM_WND{};
        wcscpy(g.bks.szDataDir, data.path.c_str());
        g.bks.bBrowsing = 0;
        g.bDataWritable = 1;
        // g borrows the vector's storage, so abm must not be resized while the shelf exists.
        g.lpAbm = abm.data();
        g.nAbm = n;
        for (int i = 0; i < n; ++i) CreateDirectoryW(Folder(i).c_str(), nullptr);
    }
    // The body runs before the members are destroyed, so g lets go of the records before their
    // memory is freed.
    ~PathShelf()
    {
        g.lpAbm = nullptr;
        g.nAbm = 0;
    }
    std::wstring Folder(int i) const { return data / std::to_wstring(i); }
    // Album 0 with frames in memory: a picture of the folder and a link to an outside file.
    ABM_WND &WithFrames()
    {
        // The third frame stays blank to serve as the empty case. lpFrame points into this vector,
        // so the frames live as long as the shelf. Albums that skip this call keep a null lpFrame,
        // which is how the tests model a closed album.
        frames.assign(3, ABM_FRAME{});
        wcscpy(frames[0].szFile, L"IMG_0001.JPG");
        frames[0].nKind = 1;
        wcscpy(frames[1].szFile, L"E:\\DCIM\\P100.JPG");
        frames[1].nKind = ABM_KIND_LINK;
        abm[0].lpFrame = frames.data();
        abm[0].nNum = 3;
        return abm[0];
    }
};

// Runs one of the path functions on a buffer that already holds "junk". An expected empty string
// therefore proves that the function cleared the buffer itself and did not merely leave it alone.
std::wstring Path(int (*fn)(const ABM_WND *, int, wchar_t *), const ABM_WND *a, int i)
{
    wchar_t out[MAX_PATH] = L"junk";
    fn(a, i, out);
    return out;
}

} // namespace

TEST(AlbumPaths, FixedNamesOfTheAlbumFolder)
{
    PathShelf shelf(3);
    wchar_t out[MAX_PATH];
    // All records are zeroed alike, so the folder number can come only from the record's position
    // in g.lpAbm: abm[2] gives folder 2.
    ASSERT_EQ(GetAbmDir(&shelf.abm[2], out), 1);
    EXPECT_EQ(std::wstring(out), shelf.Folder(2));
    struct {
        int (*fn)(const ABM_WND *, wchar_t *);
        const wchar_t *name;
    } cases[] = {{GetAbmBgmDir, L"_BGM_"},         {GetAbmDraDir, L"_DRA_"},          {GetAbmHtmlDir, L"_HTML_"},
                 {GetAbmPasswordPath, L"Password"}, {GetAbmPageCfgPath, L"PageCfg"}, {GetAbmProfilePath, L"MMalbum"}};
    for (auto &c : cases) {
        ASSERT_EQ(c.fn(&shelf.abm[1], out), 1) << c.name;
        EXPECT_EQ(std::wstring(out), shelf.Folder(1) + L"\\" + c.name);
    }
    // The buffer is both input and output: it brings the bare file name and comes back with the
    // full path.
    wchar_t name[MAX_PATH] = L"MMalbum";
    ASSERT_EQ(MakeAbmFilePathByNum(7, name), 1);
    EXPECT_EQ(std::wstring(name), shelf.data / L"7\\MMalbum");

    // A record outside g.lpAbm has no folder number. GetAbmDir then returns -1 and leaves the
    // buffer as it was, while the functions for names inside the folder return 0 and empty it.
    ABM_WND stranger{};
    wcscpy(out, L"untouched");
    EXPECT_EQ(GetAbmDir(&stranger, out), -1);
    EXPECT_STREQ(out, L"untouched");
    EXPECT_EQ(GetAbmProfilePath(&stranger, out), 0);
    EXPECT_STREQ(out, L"");
}

TEST(AlbumPaths, FrameAndAttachmentNames)
{
    PathShelf shelf(1);
    ABM_WND &a = shelf.WithFrames();
    std::wstring dir = shelf.Folder(0);
    EXPECT_EQ(Path(GetFrameFilePath, &a, 0), dir + L"\\IMG_0001.JPG");
    EXPECT_EQ(Path(GetFrameFilePath, &a, 1), L"E:\\DCIM\\P100.JPG") << "a link keeps its full path";
    EXPECT_EQ(Path(GetFrameFilePath, &a, 2), L"") << "empty frame";
    EXPECT_EQ(Path(GetFrameFilePath, &a, 3), L"") << "past the last frame";
    EXPECT_EQ(Path(GetFrameFilePath, &a, -1), L"");
    EXPECT_EQ(Path(GetFrameTxtPath, &a, 0), dir + L"\\IMG_0001.txt");
    EXPECT_EQ(Path(GetFrameXmlPath, &a, 0), dir + L"\\IMG_0001.XML");
    EXPECT_EQ(Path(GetFrameTxtPath, &a, 1), L"E:\\DCIM\\P100.txt") << "beside the linked picture";
    EXPECT_EQ(Path(GetFrameTxtPath, &a, 2), L"");
    EXPECT_EQ(Path(GetFrameWavPath, &a, 0), dir + L"\\IMG_0001.wav") << "no sound file yet";
    // The order matters: the .wav default is checked before any sound file exists, and only then
    // is an .mp3 created to take its place. The drawing link below follows the same pattern, from
    // .NSD to .XLS.
    WriteAll(dir + L"\\IMG_0001.mp3", {1});
    EXPECT_EQ(Path(GetFrameWavPath, &a, 0), dir + L"\\IMG_0001.mp3") << "the existing sound file";
    EXPECT_EQ(Path(GetFrameDrawLinkPath, &a, 0), dir + L"\\IMG_0001.NSD");
    WriteAll(dir + L"\\IMG_0001.XLS", {1});
    EXPECT_EQ(Path(GetFrameDrawLinkPath, &a, 0), dir + L"\\IMG_0001.XLS");

    wchar_t p[MAX_PATH];
    // ExistDrawLinkFile rewrites its argument in place, replacing the picture's name. When it
    // returns 0 the buffer has still changed, to the default .NSD name, so a caller that needs the
    // picture path must keep a copy.
    wcscpy(p, (dir + L"\\IMG_0001.JPG").c_str());
    EXPECT_EQ(ExistDrawLinkFile(p), 1);
    EXPECT_EQ(std::wstring(p), dir + L"\\IMG_0001.XLS");
    wcscpy(p, (dir + L"\\NONE.JPG").c_str());
    EXPECT_EQ(ExistDrawLinkFile(p), 0);
    EXPECT_EQ(std::wstring(p), dir + L"\\NONE.NSD");

    // A browsed bookshelf finds every frame's texts in the album folder by the bare name.
    g.bks.bBrowsing = 1;
    EXPECT_EQ(Path(GetFrameTxtPath, &a, 1), dir + L"\\P100.txt");
    EXPECT_EQ(Path(GetFrameXmlPath, &a, 1), dir + L"\\P100.XML");
    // While browsing, the drawing link takes the .XML name, although no such file exists here and
    // the default above was .NSD.
    EXPECT_EQ(Path(GetFrameDrawLinkPath, &a, 1), dir + L"\\P100.XML");
    EXPECT_EQ(Path(GetFrameWavPath, &a, 1), L"E:\\DCIM\\P100.wav") << "the sound keeps the ordinary rule";
    g.bks.bBrowsing = 0;
}

// A stored name that leads out of the album folder gives no path at all, so that nothing of
// another folder is read, moved or deleted as the frame's picture or attachments.
TEST(AlbumPaths, StoredNamesStayInsideTheAlbumFolder)
{
    PathShelf shelf(1);
    ABM_WND &a = shelf.WithFrames();
    const std::wstring dir = shelf.Folder(0);
    // Both kinds of slash have to be caught, and climbing has to be judged over the whole path:
    // "sub/../../x.jpg" goes down one level and up two, ending above the album folder. "C:x.jpg"
    // has no "..", but it is relative to the current directory of drive C, and "NUL.jpg" can name
    // a device.
    for (const wchar_t *name : {L"..\\..\\x.jpg", L"../../x.jpg", L"sub/../../x.jpg", L"./../x.jpg", L"NUL.jpg", L"C:x.jpg"}) {
        wcscpy(a.lpFrame[0].szFile, name);
        EXPECT_EQ(Path(GetFrameFilePath, &a, 0), L"") << std::wstring(name);
        EXPECT_EQ(Path(GetFrameTxtPath, &a, 0), L"") << std::wstring(name);
        EXPECT_EQ(Path(GetFrameWavPath, &a, 0), L"") << std::wstring(name);
    }
    // A subfolder is allowed as long as the path stays inside. The file need not exist, and the
    // forward slash comes back as a backslash.
    wcscpy(a.lpFrame[0].szFile, L"sub/IMG_0001.JPG");
    EXPECT_EQ(Path(GetFrameFilePath, &a, 0), dir + L"\\sub\\IMG_0001.JPG");
}

// Frames of a closed album are found in its profile.
TEST(AlbumPaths, FramePathOfAClosedAlbum)
{
    PathShelf shelf(1);
    ALBUMPROFILEHDRG9 h{};
    std::vector<ABM_PROFILE_FRAME> frames(3);
    for (auto &f : frames) f.frame = ABM_FRAME{};
    wcscpy(frames[0].frame.szFile, L"A.JPG");
    frames[0].thumb.assign(100, 1);
    wcscpy(frames[2].frame.szFile, L"C.JPG");
    ASSERT_EQ(WriteAbmProfileFile((shelf.Folder(0) + L"\\MMalbum").c_str(), shelf.data.path.c_str(), h, frames), 1);
    ABM_WND &a = shelf.abm[0];
    // The count is set but lpFrame stays null, so the names can come only from the MMalbum file
    // written above. Frame 1 was stored with a blank name and gives an empty path.
    a.nNum = 3;
    EXPECT_EQ(Path(GetFrameFilePath, &a, 2), shelf.Folder(0) + L"\\C.JPG");
    EXPECT_EQ(Path(GetFrameFilePath, &a, 1), L"");
}

// Coordinates run from 0 to 1000 across the page. The memo is 200 deep or wide and keeps a gap of
// 32: right of a frame ending at 500 it spans 532 to 732. A frame ending at 900 would need 1132,
// so the memo goes left, from 700 - 232 = 468 to 668.
TEST(AlbumPaths, MemoRectanglePlacement)
{
    // Below and above use the same sums: a bottom of 400 gives 432 to 632, and a top of 300 gives
    // 68 to 268. When no side has room for 232, the memo touches the frame without a gap and may
    // run past the page, as 950 to 1150 does.
    struct {
        SRECT frame, memo;
    } cases[] = {
        {{100, 100, 500, 400}, {532, 100, 732, 400}},  // right of the frame
        {{700, 100, 900, 400}, {468, 100, 668, 400}},  // no room right: left
        {{0, 100, 900, 400}, {0, 432, 900, 632}},      // below
        {{0, 300, 1000, 900}, {0, 68, 1000, 268}},     // above
        {{0, 0, 950, 1000}, {950, 0, 1150, 1000}},     // touching on the right
        {{0, 0, 1000, 1000}, {1, 2, 3, 4}},            // page filled: unchanged
    };
    for (auto &c : cases) {
        ABM_FRAME f{};
        f.rcFrame = c.frame;
        // The preset 1, 2, 3, 4 makes the last case meaningful, since it shows that a full page
        // leaves the old rectangle alone.
        SetSrect(&f.rcMemo, 1, 2, 3, 4);
        PlaceFrameMemoRect(&f);
        EXPECT_EQ(f.rcMemo.left, c.memo.left) << c.frame.left << "," << c.frame.right;
        EXPECT_EQ(f.rcMemo.top, c.memo.top) << c.frame.left << "," << c.frame.right;
        EXPECT_EQ(f.rcMemo.right, c.memo.right) << c.frame.left << "," << c.frame.right;
        EXPECT_EQ(f.rcMemo.bottom, c.memo.bottom) << c.frame.left << "," << c.frame.right;
    }
}

TEST(AlbumPaths, HiddenMemoRectangle)
{
    PathShelf shelf(1);
    ABM_WND &a = shelf.WithFrames();
    SetSrect(&a.lpFrame[0].rcMemo, 532, 100, 732, 400);
    EXPECT_EQ(HasFrameMemoRect(&a, 0), 1);
    // Inverting hides the memo without losing its place: a second inversion brings back the same
    // coordinates, as the checks on 532 and 400 show.
    InvertSrect(&a.lpFrame[0].rcMemo);
    EXPECT_EQ(HasFrameMemoRect(&a, 0), 0);
    InvertSrect(&a.lpFrame[0].rcMemo);
    EXPECT_EQ(a.lpFrame[0].rcMemo.left, 532);
    EXPECT_EQ(a.lpFrame[0].rcMemo.bottom, 400);
    EXPECT_EQ(HasFrameMemoRect(&a, 0), 1);
    SetSrect(&a.lpFrame[0].rcMemo, 1001, 100, 1200, 400);
    EXPECT_EQ(HasFrameMemoRect(&a, 0), 0) << "off the page";
    EXPECT_EQ(HasFrameMemoRect(&a, 1), 0) << "empty";
    EXPECT_EQ(HasFrameMemoRect(&a, 9), 0);
}

TEST(AlbumPaths, PageBgmList)
{
    PathShelf shelf(1);
    ABM_WND &a = shelf.abm[0];
    std::wstring bgm = shelf.Folder(0) + L"\\_BGM_";
    CreateDirectoryW(bgm.c_str(), nullptr);
    WriteAll(bgm + L"\\song.mid", {1});
    // Only the file name of the given path counts. The song is looked up in the album's own _BGM_
    // folder, where it must exist for GetAbmPageBgm to return it.
    ASSERT_EQ(SetAbmPageBgm(&a, L"C:\\somewhere\\song.mid", 3), 1);
    wchar_t out[MAX_PATH];
    ASSERT_EQ(GetAbmPageBgm(&a, out, 3), 1);
    EXPECT_EQ(std::wstring(out), bgm + L"\\song.mid");
    EXPECT_EQ(GetAbmPageBgm(&a, out, 4), 0);
    auto dat = ReadAll(bgm + L"\\BGM.DAT");
    ASSERT_GE(dat.size(), 2u);
    // The mark has to be there from the start, because the Windows profile functions write Unicode
    // text only to a file that already begins with it; otherwise they convert to the ANSI code
    // page.
    EXPECT_EQ(dat[0], 0xFF) << "UTF-16 with its mark";

    DeleteFileW((bgm + L"\\song.mid").c_str());
    // This getter also writes: finding that the song is gone, it deletes the entry for page 3 from
    // BGM.DAT. The raw read below bypasses it to look at the file itself.
    EXPECT_EQ(GetAbmPageBgm(&a, out, 3), 0);
    wchar_t raw[MAX_PATH] = L"";
    GetPrivateProfileStringW(L"BGM", L"3", L"", raw, MAX_PATH, (bgm + L"\\BGM.DAT").c_str());
    EXPECT_STREQ(raw, L"") << "a stale entry is removed";
}

TEST(AlbumPaths, FrameTextWithoutItsMark)
{
    ScratchDir dir(L"abm_text_");
    // The file has no terminating zero, yet the result compares equal to "ab", so the loader skips
    // the two mark bytes and ends the text itself. A file of one byte, too short for a mark, loads
    // as an empty text and not as null.
    WriteAll(dir / L"m.txt", {0xFF, 0xFE, 'a', 0, 'b', 0});
    WriteAll(dir / L"short.txt", {0xFF});
    WriteAll(dir / L"m.rtf", {'{', '\\'});
    void *t = LoadFrameText((dir / L"m.txt").c_str());
    ASSERT_NE(t, nullptr);
    EXPECT_STREQ(static_cast<wchar_t *>(t), L"ab");
    FreePtr(&t);
    t = LoadFrameText((dir / L"short.txt").c_str());
    ASSERT_NE(t, nullptr);
    EXPECT_STREQ(static_cast<wchar_t *>(t), L"");
    FreePtr(&t);
    t = LoadFrameText((dir / L"m.rtf").c_str());
    ASSERT_NE(t, nullptr);
    // The length is that of the file, 2 bytes, with no terminator counted. Null is kept for a file
    // that cannot be loaded, as the last check shows.
    EXPECT_EQ(GetPtrLen(t), 2u) << "other files as loaded";
    FreePtr(&t);
    EXPECT_EQ(LoadFrameText((dir / L"none.txt").c_str()), nullptr);
}

TEST(AlbumPaths, RemovingAnAlbumFolderRenumbersTheRest)
{
    PathShelf shelf(5);
    // Each folder carries its first number in a file, so its identity can still be read after it
    // has been renamed.
    for (int i = 0; i < 5; ++i) WriteAll(shelf.Folder(i) + L"\\id", {uint8_t(i)});
    CreateDirectoryW((shelf.Folder(2) + L"\\_BGM_").c_str(), nullptr);
    WriteAll(shelf.Folder(2) + L"\\_BGM_\\x.mid", {9});
    ASSERT_EQ(RemoveAbmFolder(2), 1);
    // After folder 2 goes, 3 becomes 2 and 4 becomes 3, so folder 2 must hold id 3 and folder 3 id
    // 4. Folders 0 and 1 stay.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(ReadAll(shelf.Folder(i) + L"\\id"), std::vector<uint8_t>({uint8_t(i < 2 ? i : i + 1)}));
    EXPECT_FALSE(Exists(shelf.Folder(4)));
    ASSERT_EQ(RenameAbmFolder(3, 9), 1);
    EXPECT_EQ(ReadAll(shelf.Folder(9) + L"\\id"), std::vector<uint8_t>({4}));
}

// A file of the removed album held open by another program: its folder stays, and no folder
// after it moves, so every album keeps its own folder. Folders beyond the albums never move.
TEST(AlbumPaths, AnAlbumFolderThatCannotGoLeavesTheNumberingAsItWas)
{
    PathShelf shelf(5);
    for (int i = 0; i < 5; ++i) WriteAll(shelf.Folder(i) + L"\\id", {uint8_t(i)});
    const std::wstring held = shelf.Folder(2) + L"\\held.jpg";
    WriteAll(held, {7});
    // A share mode of 0 keeps everyone else from opening or deleting the file, so the folder
    // cannot be emptied until the handle is closed.
    HANDLE h = CreateFileW(held.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    EXPECT_EQ(RemoveAbmFolder(2), 0);
    CloseHandle(h);
    EXPECT_TRUE(Exists(held));
    for (int i = 3; i < 5; ++i) EXPECT_EQ(ReadAll(shelf.Folder(i) + L"\\id"), std::vector<uint8_t>({uint8_t(i)})) << i;

    // With five albums, the last album folder is 4. Folder 5 exists on disk but lies beyond
    // g.nAbm, so the second removal must stop before it and leave number 4 vacant.
    CreateDirectoryW(shelf.Folder(5).c_str(), nullptr);
    WriteAll(shelf.Folder(5) + L"\\id", {5});
    ASSERT_EQ(RemoveAbmFolder(2), 1);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(ReadAll(shelf.Folder(i) + L"\\id"), std::vector<uint8_t>({uint8_t(i < 2 ? i : i + 1)}));
    EXPECT_EQ(ReadAll(shelf.Folder(5) + L"\\id"), std::vector<uint8_t>({5})) << "not an album's folder";
}

// A later folder that cannot move down (here one gone meanwhile): those moved before it go
// back, and the removal reports failure so that no album record shifts over another's folder.
TEST(AlbumPaths, ALaterFolderThatCannotMoveUndoesTheRenumbering)
{
    PathShelf shelf(5);
    for (int i = 0; i < 5; ++i) WriteAll(shelf.Folder(i) + L"\\id", {uint8_t(i)});
    // RemoveDirectoryW takes only an empty folder, so the id file has to go first.
    DeleteFileW((shelf.Folder(3) + L"\\id").c_str());
    ASSERT_TRUE(RemoveDirectoryW(shelf.Folder(3).c_str()));
    // Folder 1 is deleted and 2 moves to 1, then the move of 3 to 2 fails and 1 goes back to 2. A
    // result of 0 therefore does not mean that the folder is still there: number 1 stays vacant.
    EXPECT_EQ(RemoveAbmFolder(1), 0);
    EXPECT_EQ(ReadAll(shelf.Folder(0) + L"\\id"), std::vector<uint8_t>({0}));
    EXPECT_FALSE(Exists(shelf.Folder(1)));
    EXPECT_EQ(ReadAll(shelf.Folder(2) + L"\\id"), std::vector<uint8_t>({2})) << "moved back";
    EXPECT_EQ(ReadAll(shelf.Folder(4) + L"\\id"), std::vector<uint8_t>({4})) << "never moved";
}

TEST(AlbumPaths, LocalWebLinksPointIntoTheHtmlFolder)
{
    PathShelf shelf(1);
    std::wstring dir = shelf.Folder(0), html = dir + L"\\_HTML_";
    CreateDirectoryW(html.c_str(), nullptr);
    CreateDirectoryW((html + L"\\site").c_str(), nullptr);
    testing_util::WriteString(html + L"\\site\\index.htm", "<html></html>");
    // target is the expected return value of GetHtmlLinkTarget, path its output and folder the
    // output of GetHtmlLinkDir. The two differ for a page that does not exist: there is no target,
    // but the folder is still given.
    struct Case {
        const char *what, *url;
        int target;
        std::wstring path, folder;
    } cases[] = {
        {"local page", "file:site/index.htm", 1, html + L"\\site\\index.htm", html + L"\\site"},
        {"local page not there", "file:site\\gone.htm", 0, L"", html + L"\\site"},
        {"web page", "https://example.jp/", 0, L"", L""},
        {"absolute file", "file:C:\\x.htm", 0, L"", L""},
        {"climbs out", "file:..\\..\\secret.htm", 0, L"", L""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        std::wstring link = dir + L"\\link.url";
        testing_util::WriteString(link, std::string("[InternetShortcut]\r\nURL=") + c.url + "\r\n");
        wchar_t out[MAX_PATH] = L"junk";
        EXPECT_EQ(GetHtmlLinkTarget(&shelf.abm[0], link.c_str(), out), c.target);
        EXPECT_EQ(std::wstring(out), c.path);
        // The buffer still holds the result of the call before, so for the first case the folder
        // must replace a full path, not just fill an empty buffer.
        GetHtmlLinkDir(&shelf.abm[0], link.c_str(), out);
        EXPECT_EQ(std::wstring(out), c.folder);
    }
}
