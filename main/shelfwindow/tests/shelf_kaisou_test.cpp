// The hierarchy tool's protocol: its request texts and "kaisou.dat" lines as tables, then the
// bookshelf window answering the registered messages with the text on the clipboard.
#include <gtest/gtest.h>
#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "main/albumprint/ledger_print.h"
#include "main/albumwindow/album_geometry.h"
#include "main/albumwindow/album_view.h"
#include "main/shelfwindow/shelf_bks_services.h"
#include "shared/caldrix/photodb.h"
#include "main/shelfwindow/shelf_kaisou.h"
#include "main/shelfwindow/shelf_kaisou_text.h"
#include "main/shelfwindow/shelf_layout.h"
#include "main/shelfwindow/shelf_state.h"
#include "main/shelfwindow/shelf_window.h"
#include "main/shelfwindow/tests/shelf_fixture.h"
#include "shared/testing/message_boxes.h"
#include "shared/testing/pump.h"
#include "shared/testing/utf16_files.h"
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

TEST(KaisouText, RequestTextsAreReadBelowTheRoot)
{
    struct Case {
        const wchar_t *text, *keyword;
        int maxLines;
        int nLevels;
        bool bKeyword;
        std::vector<std::wstring> levels, lines;
    } cases[] = {
        {L"工事\n写真\n施工状況\n道路土工", nullptr, 0, 3, false, {L"写真", L"施工状況", L"道路土工"}, {}},
        {L"工事\n写真\nBOOK\nA\nB\nC", L"BOOK", 2, 1, true, {L"写真"}, {L"A", L"B"}},
        {L"工事\nFILE\nC:\\a.jpg", L"FILE", 5, 0, true, {}, {L"C:\\a.jpg"}},
        // Five levels end the path even without the keyword; a sixth line is no level.
        {L"r\n1\n2\n3\n4\n5\n6", L"BOOKMARK", 30, 5, false, {L"1", L"2", L"3", L"4", L"5"}, {}},
        {L"r\n1\n2\nBOOKMARK\na\tb\n\nc", L"BOOKMARK", 30, 2, true, {L"1", L"2"}, {L"a\tb", L"", L"c"}},
        {L"root only", nullptr, 0, 0, false, {}, {}},
        {L"", nullptr, 0, 0, false, {}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<const void *>(c.text));
        KAISOU_REQUEST r = ParseKaisouText(c.text, c.keyword, c.maxLines, KAISOU_PATH_CHARS);
        EXPECT_EQ(r.nLevels, c.nLevels);
        EXPECT_EQ(r.bKeyword, c.bKeyword);
        for (int k = 0; k < KAISOU_LEVELS; ++k)
            EXPECT_EQ(r.level[k], k < int(c.levels.size()) ? c.levels[size_t(k)] : L"");
        EXPECT_EQ(r.lines, c.lines);
    }
    // Values are cut to 128 characters, lines after the keyword to the length asked.
    std::wstring longValue(200, L'工'), longPath(300, L'a');
    KAISOU_REQUEST r = ParseKaisouText((L"r\n" + longValue + L"\nFILE\n" + longPath).c_str(), L"FILE", 1,
                                       KAISOU_PATH_CHARS);
    EXPECT_EQ(r.level[0].size(), 128u);
    ASSERT_EQ(r.lines.size(), 1u);
    EXPECT_EQ(r.lines[0].size(), 259u);
}

TEST(KaisouText, DropPointsCarryXInTheHighWord)
{
    POINT p = KaisouDropPoint(LPARAM((300 << 16) | 40));
    EXPECT_EQ(p.x, 300);
    EXPECT_EQ(p.y, 40);
    POINT swapped = KaisouDropPoint(MAKELPARAM(300, 40));  // the usual packing reads swapped
    EXPECT_EQ(swapped.x, 40);
    EXPECT_EQ(swapped.y, 300);
}

TEST(KaisouText, HigherNodesAndTrimmedValues)
{
    using V = std::wstring[KAISOU_LEVELS];
    V path = {L"写真", L"施工状況", L"道路土工", L"掘削工", L""};
    V same = {L"写真", L"施工状況", L"道路土工", L"掘削工", L""};
    V higher = {L"写真", L"施工状況", L"", L"", L""};
    V sibling = {L"写真", L"施工状況", L"舗装工", L"", L""};
    V otherRoot = {L"図面", L"", L"", L"", L""};
    EXPECT_EQ(CompareKaisouHigher(same, path), 1);
    EXPECT_EQ(CompareKaisouHigher(higher, path), 2);
    EXPECT_EQ(CompareKaisouHigher(sibling, path), 0);
    EXPECT_EQ(CompareKaisouHigher(otherRoot, path), 0);
    EXPECT_EQ(TrimKaisouValue(L"\x3000 掘削 工 \x3000"), L"掘削 工");
    EXPECT_EQ(TrimKaisouValue(L"\x3000"), L"");
}

TEST(KaisouText, SectionsCountPhotosBetweenDividers)
{
    const KAISOU_FRAME P{true, false, false}, E{false, false, false}, R{true, true, false}, D{true, false, true};
    struct Case {
        const char *what;
        std::vector<KAISOU_FRAME> frames;
        std::vector<std::pair<int, int>> sections;  // divider, count
    } cases[] = {
        {"seven photos, no divider", {P, P, P, P, P, P, P}, {{-1, 7}}},
        {"a divider first: the album's own line counts 0", {D, P, P}, {{-1, 0}, {0, 2}}},
        {"empty frames and placeholders are not counted", {P, E, R, P, D, E, R}, {{-1, 2}}},
        {"a divider closes its section even when empty", {P, D, D, P}, {{-1, 1}, {1, 0}, {2, 1}}},
        {"an empty frame is no divider even when bookmarked", {P, {false, false, true}, P}, {{-1, 2}}},
        {"nothing at all", {E, E}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::pair<int, int>> got;
        for (const KAISOU_SECTION &s : CountKaisouSections(c.frames)) got.emplace_back(s.nDivider, s.nCount);
        EXPECT_EQ(got, c.sections);
    }
    std::wstring v[KAISOU_LEVELS] = {L"写真", L"施工状況", L"", L"", L""};
    EXPECT_EQ(KaisouCountLine(v, 7), L"写真\t施工状況\t\t\t\t7\r\n");
}

class ShelfKaisou : public shelftest::ShelfFixture {
protected:
    void SetUp() override
    {
        ShelfFixture::SetUp();
        g.msgZedirQueryDropKaisou = RegisterWindowMessageW(L"TavrelonZedirQueryDropKaisou");
        g.msgZedirDoDropKaisou = RegisterWindowMessageW(L"TavrelonZedirDoDropKaisou");
        g.msgZedirBksDisplay = RegisterWindowMessageW(L"TavrelonZedirBksDisplay");
        g.msgZedirEndTool = RegisterWindowMessageW(L"TavrelonZedirEndTool");
        g.msgZedirPhotoCnt = RegisterWindowMessageW(L"TavrelonZedirPhotoCnt");
        g.msgZedirAlbumOpen = RegisterWindowMessageW(L"TavrelonZedirAlbumOpen");
        g.msgZedirAddPhoto = RegisterWindowMessageW(L"TavrelonZedirAddPhoto");
        g.cfZedirKaisou = RegisterClipboardFormatW(L"TavrelonZedirKaisouClipboard");
    }
    void TearDown() override
    {
        if (OpenClipboard(nullptr)) {
            EmptyClipboard();
            CloseClipboard();
        }
        ShelfFixture::TearDown();
    }
    static void PutText(const std::wstring &text)
    {
        ASSERT_TRUE(OpenClipboard(nullptr));
        EmptyClipboard();
        HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t));
        memcpy(GlobalLock(h), text.c_str(), (text.size() + 1) * sizeof(wchar_t));
        GlobalUnlock(h);
        SetClipboardData(g.cfZedirKaisou, h);
        CloseClipboard();
    }
    static LPARAM Packed(POINT p) { return LPARAM((LONG(p.x) << 16) | (p.y & 0xFFFF)); }
    // An album of `pictures` named frames among `frames`, with bookmarks on the given frames.
    void PictureAlbum(int i, int frames, int pictures, std::vector<int> marks = {}, const wchar_t *values = nullptr)
    {
        std::wstring dir = Join(data_, std::to_wstring(i));
        MakeDir(dir);
        ALBUMPROFILEHDRG9 h = {};
        h.nNum = frames;
        wcscpy(h.szName, (L"工種 " + std::to_wstring(i)).c_str());
        for (size_t s = 0; s < marks.size(); ++s) {
            wcscpy(h.bookmark[s].szText, (L"区切り" + std::to_wstring(s)).c_str());
            h.bookmark[s].nFrame = uint16_t(marks[s]);
        }
        std::vector<ABM_PROFILE_FRAME> f(static_cast<size_t>(frames));
        for (int k = 0; k < pictures; ++k) {
            swprintf(f[size_t(k)].frame.szFile, 260, L"P%04d.JPG", k + 1);
            WriteText(Join(dir, f[size_t(k)].frame.szFile), TinyJpeg());
        }
        ASSERT_TRUE(WriteAbmProfileFile(Join(dir, L"MMalbum").c_str(), temp_.c_str(), h, f));
        if (values) {
            std::wstring ini = Join(dir, L"kphotoInf.ini");
            WriteEmptyIni(ini);
            std::wstring v = values;
            for (int k = 0; k < KAISOU_LEVELS; ++k) {
                size_t tab = v.find(L'|');
                wchar_t key[2] = {wchar_t(L'0' + k), 0};
                WritePrivateProfileStringW(L"ALBUMXML", key, v.substr(0, tab).c_str(), ini.c_str());
                v = tab == std::wstring::npos ? L"" : v.substr(tab + 1);
            }
        }
    }
    std::wstring AlbumValue(int i, int k)
    {
        wchar_t key[2] = {wchar_t(L'0' + k), 0}, buf[200] = L"";
        GetPrivateProfileStringW(L"ALBUMXML", key, L"", buf, 200,
                                 Join(Join(data_, std::to_wstring(i)), L"kphotoInf.ini").c_str());
        return buf;
    }
    static POINT PointOn(HWND hwnd, int nAbm)
    {
        RECT rc;
        GetClientRect(hwnd, &rc);
        for (int y = rc.bottom / 2; y > 80; y -= 8)
            for (int x = 0; x < rc.right; x += 2) {
                int box = 0;
                POINT p{x, y};
                if (GetAlbumFromShelfPoint(p) == nAbm && !HitTestBoxArea(p, &box)) return p;
            }
        return POINT{-1, -1};
    }
};

TEST_F(ShelfKaisou, DropQueriesAnswerWhetherAnAlbumLiesUnderThePoint)
{
    for (int i = 0; i < 3; ++i) PictureAlbum(i, 6, 2);
    HWND hwnd = CreateBookshelfWindow(2);
    ASSERT_TRUE(hwnd);
    POINT on = PointOn(hwnd, 1), right = PointOn(hwnd, -1);
    ASSERT_GE(on.x, 0);
    ASSERT_GE(right.x, 0);
    EXPECT_EQ(SendMessageW(hwnd, g.msgZedirQueryDropKaisou, 0, Packed(on)), KAISOU_ALBUM_UNDER_POINT);
    EXPECT_EQ(SendMessageW(hwnd, g.msgZedirQueryDropKaisou, 0, Packed(right)), KAISOU_NO_ALBUM_OR_WRITTEN);
    EnableWindow(hwnd, FALSE);
    EXPECT_EQ(SendMessageW(hwnd, g.msgZedirQueryDropKaisou, 0, Packed(on)), 0);
    EnableWindow(hwnd, TRUE);
}

TEST_F(ShelfKaisou, ANodeDroppedOnAnAlbumGivesItTheNodesLevels)
{
    for (int i = 0; i < 3; ++i) PictureAlbum(i, 6, 2);
    HWND hwnd = CreateBookshelfWindow(2);
    ASSERT_TRUE(hwnd);
    POINT on = PointOn(hwnd, 2);
    ASSERT_GE(on.x, 0);
    PutText(L"市道改良工事\n写真\n施工状況\n道路土工\n掘削工");
    EXPECT_EQ(SendMessageW(hwnd, g.msgZedirDoDropKaisou, 0, Packed(on)), KAISOU_NO_ALBUM_OR_WRITTEN);
    const wchar_t *want[KAISOU_LEVELS] = {L"写真", L"施工状況", L"道路土工", L"掘削工", L""};
    for (int k = 0; k < KAISOU_LEVELS; ++k) EXPECT_EQ(AlbumValue(2, k), want[k]);
    EXPECT_EQ(AlbumValue(1, 0), L"") << "only the album under the point";

    // Without the tool's text nothing changes.
    OpenClipboard(nullptr);
    EmptyClipboard();
    CloseClipboard();
    EXPECT_EQ(SendMessageW(hwnd, g.msgZedirDoDropKaisou, 0, Packed(PointOn(hwnd, 1))), 0);
    EXPECT_EQ(AlbumValue(1, 0), L"");
}

TEST_F(ShelfKaisou, ANodeDroppedOnABoxCaptionIsRefused)
{
    for (int i = 0; i < 3; ++i) PictureAlbum(i, 6, 2);
    WriteBox(1, L"基礎工", 1, 2, 1);
    HWND hwnd = CreateBookshelfWindow(2);
    ASSERT_TRUE(hwnd);
    RECT rc;
    GetClientRect(hwnd, &rc);
    POINT caption{-1, -1};
    for (int y = rc.bottom - 10; y > 80 && caption.x < 0; y -= 2)
        for (int x = 0; x < rc.right && caption.x < 0; x += 2) {
            int box = 0;
            if (HitTestBoxArea(POINT{x, y}, &box) && box == 1) caption = POINT{x, y};
        }
    ASSERT_GE(caption.x, 0);
    PutText(L"r\n写真\n施工状況");
    std::vector<std::wstring> seen;
    {
        BoxAnswerer boxes;
        EXPECT_EQ(SendMessageW(hwnd, g.msgZedirDoDropKaisou, 0, Packed(caption)), 0);
        seen = boxes.Finish();
    }
    EXPECT_EQ(seen, std::vector<std::wstring>{L"BOX上への操作では、工事写真情報の変更、アルバム作成等は行なえません。\n"
                                              L"BOXを展開後、アルバムに対して操作を行なってください。"});
    EXPECT_EQ(AlbumValue(1, 0), L"");
}

// On a building-repair bookshelf a photo for the album's own node goes before its first
// divider; the free bookmark slots (which hold frame 0) do not count.
TEST_F(ShelfKaisou, APhotoForTheAlbumsOwnNodeGoesBeforeItsFirstDivider)
{
    PictureAlbum(0, 6, 4, {2}, L"写真|施工状況|||");
    HWND hwnd = CreateBookshelfWindow(2);
    ASSERT_TRUE(hwnd);
    g.bks.nPlanFlag = 4;
    const std::wstring photo = Join(root_, L"NEW.JPG");
    ASSERT_TRUE(CopyFileW(Join(Join(g.szInstallDir, L"COVER\\BOX\\BOXBK"), L"BOXBK_01.JPG").c_str(), photo.c_str(), FALSE));
    PutText(L"工事\n写真\n施工状況\nFILE\n" + photo);
    SendMessageW(hwnd, g.msgZedirAddPhoto, 0, 1);
    ALBUMPROFILEHDRG9 h = {};
    std::vector<ABM_PROFILE_FRAME> f;
    ASSERT_TRUE(ReadAbmProfileFile(Join(Join(data_, L"0"), L"MMalbum").c_str(), &h, &f));
    ASSERT_GE(f.size(), 4u);
    EXPECT_STREQ(f[0].frame.szFile, L"P0001.JPG");
    EXPECT_STREQ(f[1].frame.szFile, L"P0002.JPG");
    EXPECT_STREQ(f[2].frame.szFile, L"NEW.JPG") << "before the divider of frame 2";
    g.bks.nPlanFlag = 0;
}

TEST_F(ShelfKaisou, BuildingRepairDropsAnswerWithoutWritingTheAlbumsLevels)
{
    PictureAlbum(0, 6, 3, {}, L"写真|施工状況|||");   // sits higher than the node
    PictureAlbum(1, 6, 3, {}, L"写真|施工状況|舗装工||");  // a sibling
    HWND hwnd = CreateBookshelfWindow(2);
    ASSERT_TRUE(hwnd);
    g.bks.nPlanFlag = 4;
    PutText(L"r\n写真\n施工状況\n道路土工");
    EXPECT_EQ(SendMessageW(hwnd, g.msgZedirDoDropKaisou, 0, Packed(PointOn(hwnd, 1))), KAISOU_BUILDING_REPAIR);
    EXPECT_EQ(AlbumValue(1, 2), L"舗装工");
    EXPECT_EQ(SendMessageW(hwnd, g.msgZedirDoDropKaisou, 0, Packed(PointOn(hwnd, 0))), KAISOU_BUILDING_REPAIR);
    EXPECT_EQ(AlbumValue(0, 2), L"") << "a higher album keeps its own levels";
    EXPECT_STREQ(Album(0).bookmark[0].szText, L"道路土工");
    EXPECT_EQ(Album(0).bookmark[0].nFrame, 3) << "the divider follows the album's pictures";
    EXPECT_STREQ(Album(1).bookmark[0].szText, L"");
    EXPECT_TRUE(Exists(Join(Join(data_, L"0"), L"道路土工.XML")));

    // A leaf name is a file name of the album folder too: one that would leave the folder or
    // is no file name adds nothing at all.
    for (const wchar_t *leaf : {L"..\\..\\外", L"..", L"a\\b", L"C:\\外", L"a/b", L"x:y"}) {
        PutText(std::wstring(L"r\n写真\n施工状況\n") + leaf);
        EXPECT_EQ(SendMessageW(hwnd, g.msgZedirDoDropKaisou, 0, Packed(PointOn(hwnd, 0))), KAISOU_BUILDING_REPAIR);
        EXPECT_STREQ(Album(0).bookmark[1].szText, L"") << leaf;
    }
    EXPECT_FALSE(Exists(Join(data_, L"外.XML")));
    EXPECT_FALSE(Exists(Join(root_, L"外.XML")));
    EXPECT_FALSE(Exists(L"C:\\外.XML"));
    g.bks.nPlanFlag = 0;
}

// A divider whose picture cannot be made (no usable temporary folder) writes nothing: on a
// building-repair shelf the album keeps its frames and bookmarks, no photo information
// of the node is made, and the user is told.
TEST_F(ShelfKaisou, ADividerThatCannotBeMadeWritesNothing)
{
    PictureAlbum(0, 6, 3, {}, L"写真|施工状況|||");
    HWND hwnd = CreateBookshelfWindow(1);
    ASSERT_TRUE(hwnd);
    const std::wstring dir = Join(data_, L"0");
    const int frames = Album(0).nNum;
    wchar_t keptTemp[MAX_PATH];
    wcscpy(keptTemp, g.szTempDir);
    const std::wstring blocker = Join(temp_, L"blocker");
    WriteText(blocker, "a file, not a folder");
    wsprintfW(g.szTempDir, L"%ls\\sub", blocker.c_str());

    g.bks.nPlanFlag = 4;
    PutText(L"r\n写真\n施工状況\n道路土工");
    LRESULT answer;
    std::vector<std::wstring> texts;
    {
        BoxAnswerer boxes(IDOK);
        answer = SendMessageW(hwnd, g.msgZedirDoDropKaisou, 0, Packed(PointOn(hwnd, 0)));
        texts = boxes.Finish();
    }
    g.bks.nPlanFlag = 0;
    EXPECT_EQ(answer, KAISOU_BUILDING_REPAIR);
    EXPECT_EQ(texts.size(), 1u);
    EXPECT_EQ(Album(0).nNum, frames);
    for (const ABM_BOOKMARK &b : Album(0).bookmark) EXPECT_STREQ(b.szText, L"");
    EXPECT_FALSE(Exists(Join(dir, L"道路土工.XML")));

    wcscpy(g.szTempDir, keptTemp);
}

TEST_F(ShelfKaisou, ThePhotoCountListsEverySection)
{
    PictureAlbum(0, 12, 7, {}, L"写真|施工状況|道路土工||");
    PictureAlbum(1, 6, 4, {0}, L"写真|着手前|||");
    HWND hwnd = CreateBookshelfWindow(2);
    ASSERT_TRUE(hwnd);
    EXPECT_EQ(SendMessageW(hwnd, g.msgZedirPhotoCnt, 0, 0), KAISOU_COUNT_WRITTEN);
    std::wstring text = testing_util::ReadUtf16Text(Join(temp_, L"kaisou.dat"));
    // The divider of album 2 has no photo information: its section's values are empty.
    EXPECT_EQ(text, L"写真\t施工状況\t道路土工\t\t\t7\r\n"
                    L"写真\t着手前\t\t\t\t0\r\n"
                    L"\t\t\t\t\t3\r\n");
    EXPECT_FALSE(Album(0).lpFrame) << "closed albums are let go after the count";

    wcscpy(g.szTempDir, Join(root_, L"missing").c_str());
    EXPECT_EQ(SendMessageW(hwnd, g.msgZedirPhotoCnt, 0, 0), 0);
}

TEST_F(ShelfKaisou, ADisplayRequestKeepsOnlyTheNodesAlbumsOnABuildingRepairShelf)
{
    PictureAlbum(0, 6, 1, {}, L"写真|施工状況|道路土工||");
    PictureAlbum(1, 6, 1, {}, L"写真|施工状況|舗装工||");
    PictureAlbum(2, 6, 1, {}, L"写真|着手前|||");
    HWND hwnd = CreateBookshelfWindow(2);
    ASSERT_TRUE(hwnd);
    g.bks.nPlanFlag = 4;
    PutText(L"r\n写真\n施工状況\nBOOK\n道路土工\n舗装工");
    SendMessageW(hwnd, g.msgZedirBksDisplay, 0, 2);
    EXPECT_GT(GetAlbumSpineWidth(0), 0);
    EXPECT_GT(GetAlbumSpineWidth(1), 0);
    EXPECT_EQ(GetAlbumSpineWidth(2), 0);
    g.bks.nPlanFlag = 0;
    EXPECT_GT(GetAlbumSpineWidth(2), 0) << "only a building-repair shelf hides albums";
    g.bks.nPlanFlag = 4;
    SendMessageW(hwnd, g.msgZedirBksDisplay, 0, 0);
    EXPECT_GT(GetAlbumSpineWidth(2), 0);
    SendMessageW(hwnd, g.msgZedirBksDisplay, 0, 1);
    EXPECT_EQ(GetAlbumSpineWidth(2), 0);
    SendMessageW(hwnd, g.msgZedirEndTool, 0, 0);
    EXPECT_GT(GetAlbumSpineWidth(2), 0);
}

TEST_F(ShelfKaisou, TheToolStartsOnlyWithItsDatabase)
{
    g.bViewer = 1;
    EXPECT_EQ(ExecKpTool(), 1);
    EXPECT_FALSE(Exists(Join(data_, L"ZEVEZEDARAZ.MDB")));
    g.bViewer = 0;
    std::wstring program = Join(root_, L"program");
    MakeDir(program);
    wcscpy(g.szInstallDir, program.c_str());
    {
        BoxAnswerer boxes;
        EXPECT_EQ(ExecKpTool(), 0);
        EXPECT_EQ(boxes.Finish(), std::vector<std::wstring>{L"動作環境に問題があるため写真整理ツールを起動できません。"});
    }
    WriteText(Join(program, L"ZEVEZEDARAZ"), "hierarchy");
    // The real tool lies in the build's program folder, which is on the search path; a tool
    // started here would outlive the test and keep its output open. Without it on the path
    // the start finds nothing, and that is a failure the user is told about.
    wchar_t path[4096] = L"";
    GetEnvironmentVariableW(L"PATH", path, 4096);
    SetEnvironmentVariableW(L"PATH", L"C:\\windows\\system32;C:\\windows");
    {
        BoxAnswerer boxes;
        EXPECT_EQ(ExecKpTool(), 0);
        EXPECT_EQ(boxes.Finish(), std::vector<std::wstring>{L"写真整理ツールを起動できませんでした。"});
    }
    SetEnvironmentVariableW(L"PATH", path);
    EXPECT_EQ(ReadAll(Join(data_, L"ZEVEZEDARAZ.MDB")), "hierarchy");
}

} // namespace

// The album the hierarchy tool asks to open comes in front of the tool's window, also when the
// album was open already behind it (the tool's window stayed over the album window).
TEST_F(ShelfKaisou, AnAlbumOpenedForTheToolComesInFrontOfIt)
{
    PictureAlbum(0, 6, 2, {}, L"写真|施工状況|道路土工|掘削工|");
    PictureAlbum(1, 6, 2);
    HWND hwnd = CreateBookshelfWindow(2);
    ASSERT_TRUE(hwnd);
    // The bookshelf's start timer brings it to the front once, 100 ms after it was built: long
    // before a user works the tool, so it has run before the tool is clicked here.
    for (int k = 0; k < 100 && g_shelf.nStartTimer; ++k) testing_util::PumpFor(20);
    ASSERT_FALSE(g_shelf.nStartTimer);
    // The tool: a window of another thread.
    std::atomic<HWND> tool{nullptr};
    std::atomic<bool> stop{false};
    std::thread t([&] {
        HWND w = CreateWindowExW(0, L"STATIC", L"写真整理ツール", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 50, 50, 300, 500,
                                 nullptr, nullptr, nullptr, nullptr);
        tool = w;
        while (!stop) {
            MSG m;
            while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&m);
            Sleep(10);
        }
        DestroyWindow(w);
    });
    auto above = [](HWND a, HWND b) {
        for (HWND w = GetTopWindow(nullptr); w; w = GetWindow(w, GW_HWNDNEXT)) {
            if (w == a) return true;
            if (w == b) return false;
        }
        return false;
    };
    for (int round = 0; round < 2; ++round) {
        // The user clicks the tool: it comes to the front.
        for (int k = 0; k < 100 && (!tool || GetForegroundWindow() != tool); ++k) {
            if (tool) SetForegroundWindow(tool);
            testing_util::PumpFor(20);
        }
        ASSERT_EQ(GetForegroundWindow(), tool.load()) << "the tool is in front";
        PutText(L"市道改良工事\n写真\n施工状況\n道路土工\n掘削工");
        SendMessageW(hwnd, g.msgZedirAlbumOpen, 0, 0);
        testing_util::PumpFor(200);
        ASSERT_TRUE(Album(0).hWnd) << round;
        EXPECT_TRUE(above(Album(0).hWnd, tool)) << (round ? "opened before" : "opened now");
        EXPECT_EQ(GetForegroundWindow(), Album(0).hWnd) << round;
    }
    stop = true;
    t.join();
    DestroyWindow(Album(0).hWnd);
}

// On a building-repair bookshelf the tool's open request for a divider's node opens the album
// that holds it at the divider's spread, with the divider focused, though the album window
// opens on its closed cover.
TEST_F(ShelfKaisou, AnAlbumOpenedForADividerShowsTheDividersSpread)
{
    PictureAlbum(0, 12, 10, {6}, L"写真|施工状況|||");
    const std::wstring xml = Join(Join(data_, L"0"), L"P0007.XML");
    ASSERT_TRUE(KXPhotoInfSet(xml.c_str(), L"写真", L"施工状況", L"道路土工", L"", L""));
    HWND hwnd = CreateBookshelfWindow(2);
    ASSERT_TRUE(hwnd);
    g.bks.nPlanFlag = 4;
    PutText(L"市道改良工事\n写真\n施工状況\n道路土工");
    SendMessageW(hwnd, g.msgZedirAlbumOpen, 0, 0);
    testing_util::PumpFor(100);
    ABM_WND &a = Album(0);
    ASSERT_TRUE(a.hWnd);
    ABM_VIEW *v = GetAbmView(&a);
    ASSERT_TRUE(v);
    EXPECT_FALSE(v->bFrontCover) << "the book is open";
    EXPECT_FALSE(v->bBackCover);
    EXPECT_EQ(a.nFocus, 6);
    EXPECT_EQ(a.nPageAtom, GetPageTopFrame(&a, 6));
    EXPECT_GT(a.nPageAtom, 0) << "the divider lies on a later spread";
    DestroyWindow(a.hWnd);
    g.bks.nPlanFlag = 0;
}

// The tool's open request compares the album's values trimmed of blanks with the path as the
// tool sent it: a level with a blank at its edge names no album.
TEST_F(ShelfKaisou, AnOpenRequestComparesThePathAsSent)
{
    PictureAlbum(0, 6, 2, {}, L" 写真|施工状況 |||");
    HWND hwnd = CreateBookshelfWindow(2);
    ASSERT_TRUE(hwnd);
    g.bks.nPlanFlag = 0;
    {
        BoxAnswerer boxes;
        PutText(L"市道改良工事\n写真 \n施工状況");
        SendMessageW(hwnd, g.msgZedirAlbumOpen, 0, 0);
        testing_util::PumpFor(100);
        EXPECT_EQ(Album(0).hWnd, nullptr);
        EXPECT_EQ(boxes.Finish(), std::vector<std::wstring>{L"アルバムがありません。"});
    }
    PutText(L"市道改良工事\n写真\n施工状況");
    SendMessageW(hwnd, g.msgZedirAlbumOpen, 0, 0);
    testing_util::PumpFor(100);
    ASSERT_TRUE(Album(0).hWnd) << "the album's own blanks are not compared";
    DestroyWindow(Album(0).hWnd);
}

namespace {
int g_ledgerCancels;
LRESULT CALLBACK LedgerStandIn(HWND h, UINT msg, WPARAM wp, LPARAM lp)
{
    if (msg == WM_COMMAND && LOWORD(wp) == IDCANCEL) ++g_ledgerCancels;
    return DefWindowProcW(h, msg, wp, lp);
}
} // namespace

// The tool's request to choose another construction cancels a running ledger print before the
// bookshelf choice comes up.
TEST_F(ShelfKaisou, ChoosingAnotherConstructionCancelsTheLedgerPrint)
{
    if (!g.msgZedirSelect) g.msgZedirSelect = RegisterWindowMessageW(L"TavrelonZedirSelect");
    PictureAlbum(0, 6, 2);
    HWND hwnd = CreateBookshelfWindow(2);
    ASSERT_TRUE(hwnd);
    HWND ledger = CreateWindowW(L"STATIC", L"", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    SetWindowLongPtrW(ledger, GWLP_WNDPROC, LONG_PTR(LedgerStandIn));
    g_ledgerCancels = 0;
    SetPhotoLedgerDialogForTests(ledger);
    {
        BoxAnswerer boxes(IDCANCEL);
        SendMessageW(hwnd, g.msgZedirSelect, 0, 0);
        SetPhotoLedgerDialogForTests(nullptr);
        testing_util::PumpFor(100);
    }
    // Told by the request itself and again by the project list as it opens.
    EXPECT_EQ(g_ledgerCancels, 2);
    // Cancelling the choice ends the program: that close is taken back here.
    MSG m;
    if (g.hwndMain) while (PeekMessageW(&m, g.hwndMain, WM_CLOSE, WM_CLOSE, PM_REMOVE)) {}
    DestroyWindow(ledger);
}
