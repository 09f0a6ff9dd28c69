// Hierarchy nodes dropped on the album window.
#include <gtest/gtest.h>
#include "album_fixture.h"
#include "main/albumwindow/album_kaisou.h"
#include "main/albumwindow/album_open.h"
#include "main/albumwindow/album_paint.h"
#include "main/albumwindow/album_thumbs.h"
#include "main/storage/abm_paths.h"
#include "main/startup/globals.h"
#include "shared/testing/message_boxes.h"

using namespace abmwtest;

namespace {

void Key(HWND hwnd, UINT vk) { SendMessageW(hwnd, WM_KEYDOWN, vk, 0); }

void PutKaisouText(HWND owner, const std::wstring &text)
{
    ASSERT_TRUE(OpenClipboard(owner));
    EmptyClipboard();
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t));
    memcpy(GlobalLock(h), text.c_str(), (text.size() + 1) * sizeof(wchar_t));
    GlobalUnlock(h);
    SetClipboardData(RegisterClipboardFormatW(L"TavrelonZedirKaisouClipboard"), h);
    CloseClipboard();
}

} // namespace

TEST(AlbumKaisou, ClipboardText)
{
    struct Case {
        const wchar_t *text;
        std::vector<std::wstring> fields;
        std::wstring node;
    } cases[] = {
        {L"root\nA\nB\nC\nD\nE", {L"A", L"B", L"C", L"D", L"E"}, L"E"},
        {L"root\nA\nB", {L"A", L"B", L"", L"", L""}, L"B"},
        {L"root\nA\nB\nC\nD\nE\nmore", {L"A", L"B", L"C", L"D", L"E\nmore"}, L"E\nmore"},  // the fifth runs to the end
        {L"root only", {L"", L"", L"", L"", L""}, L""},
    };
    for (const Case &c : cases) {
        ABM_KAISOU_DROP d = ParseAbmKaisouText(c.text);
        for (int i = 0; i < 5; ++i) EXPECT_EQ(d.field[i], c.fields[size_t(i)]) << c.text << " " << i;
        EXPECT_EQ(d.node, c.node) << c.text;
    }
    std::wstring longName(300, L'x');
    ABM_KAISOU_DROP d = ParseAbmKaisouText((L"r\n" + longName).c_str());
    EXPECT_EQ(d.field[0].size(), 255u);
    EXPECT_EQ(d.node.size(), 127u);
}

// A node dropped on a frame's picture writes the frame's photo information; under plan flag 4
// the frame becomes a divider with a bookmark of the node's name, and a full set of bookmarks
// refuses the drop with a message.
TEST(AlbumKaisou, DropsOnAFrame)
{
    ScratchShelf shelf(6);
    ABM_WND &a = shelf[0];
    ASSERT_EQ(OpenAlbumWindow(nullptr, &a, 1), 1);
    Key(a.hWnd, VK_RIGHT);
    Pump(30);
    UINT query = RegisterWindowMessageW(L"TavrelonZedirQueryDropKaisou");
    UINT drop = RegisterWindowMessageW(L"TavrelonZedirDoDropKaisou");
    EXPECT_EQ(SendMessageW(a.hWnd, query, 0, 0), ABM_KAISOU_ACCEPTED);
    auto dropOn = [&](int k) {
        RECT r = GetFrameImageRect(&a, k);
        int x = (r.left + r.right) / 2, y = (r.top + r.bottom) / 2;
        return SendMessageW(a.hWnd, drop, 0, LPARAM(MAKELONG(y, x)));
    };
    PutKaisouText(a.hWnd, L"root\n品質管理写真\n施工状況写真\n舗装工\n路盤工\n下層路盤");
    int plan = g.bks.nPlanFlag;
    g.bks.nPlanFlag = 0;
    wchar_t xml[MAX_PATH];
    ASSERT_TRUE(GetFrameXmlPath(&a, 1, xml));
    EXPECT_EQ(GetFileAttributesW(xml), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(dropOn(1), ABM_KAISOU_ACCEPTED);
    EXPECT_NE(GetFileAttributesW(xml), INVALID_FILE_ATTRIBUTES);
    // An empty frame takes the reserved placeholder, and keeps it with its photo information.
    a.lpFrame[4].szFile[0] = 0;
    FreeFrameThumb(&a, 4);
    EXPECT_EQ(dropOn(4), ABM_KAISOU_ACCEPTED);
    EXPECT_EQ(a.lpFrame[4].nKind, 4108);
    ASSERT_TRUE(GetFrameXmlPath(&a, 4, xml));
    EXPECT_NE(GetFileAttributesW(xml), INVALID_FILE_ATTRIBUTES);

    g.bks.nPlanFlag = 4;
    EXPECT_EQ(dropOn(2), ABM_KAISOU_ACCEPTED);
    bool marked = false;
    for (const ABM_BOOKMARK &b : a.bookmark)
        if (!lstrcmpW(b.szText, L"下層路盤") && b.nFrame == 2) marked = true;
    EXPECT_TRUE(marked);
    for (int i = 0; i < ABM_BOOKMARK_MAX; ++i)
        if (!a.bookmark[i].szText[0]) wsprintfW(a.bookmark[i].szText, L"b%d", i);
    {
        testing_util::BoxAnswerer boxes(IDOK);
        EXPECT_EQ(dropOn(3), 0);
        std::vector<std::wstring> texts = boxes.Finish();
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_NE(texts[0].find(L"30"), std::wstring::npos) << texts[0];
    }
    g.bks.nPlanFlag = plan;
    for (ABM_BOOKMARK &b : a.bookmark) b.szText[0] = 0;
    DestroyWindow(a.hWnd);
    Pump(20);
}

// The node name of a divider's information file comes from the hierarchy tool's clipboard text:
// only a plain name of the album folder is taken; anything that would lead elsewhere keeps the
// frame's own information path.
TEST(AlbumKaisou, ADividerInformationNameStaysInTheAlbumFolder)
{
    const std::wstring dir = L"C:\\shelf\\3", own = dir + L"\\.XML";
    struct Case {
        const wchar_t *node, *suffix, *xml;
        std::wstring expected;
    } cases[] = {
        {L"下層路盤", L"", own.c_str(), dir + L"\\下層路盤.XML"},
        {L"下層路盤", L"1", own.c_str(), dir + L"\\下層路盤1.XML"},
        {L"..\\..\\Windows\\win", L"", own.c_str(), own},
        {L"sub/../../x", L"", own.c_str(), own},
        {L"C:\\Users\\x", L"", own.c_str(), own},
        {L"C:x", L"", own.c_str(), own},
        {L"\\\\server\\share\\x", L"", own.c_str(), own},
        {L"CON", L"", own.c_str(), own},
        {L"a\x0001", L"", own.c_str(), own},
        {L"..", L"\\x", own.c_str(), own},
        {L"下層路盤", L"", L"C:\\shelf\\3\\IMG.XML", L"C:\\shelf\\3\\IMG.XML"},  // a named file stays
    };
    for (const Case &c : cases) {
        wchar_t xml[MAX_PATH];
        lstrcpynW(xml, c.xml, MAX_PATH);
        KaisouDividerXmlPath(dir.c_str(), c.node, c.suffix, xml);
        EXPECT_EQ(std::wstring(xml), c.expected) << c.node << c.suffix;
    }
    wchar_t xml[MAX_PATH];
    lstrcpynW(xml, own.c_str(), MAX_PATH);
    KaisouDividerXmlPath(dir.c_str(), std::wstring(300, L'x'), L"", xml);
    EXPECT_EQ(std::wstring(xml), own) << "too long for a path";
}

// Under plan flag 4 a node dropped on a photo makes a divider in front of it; when the divider's
// picture cannot be made (no usable temporary folder), the photo keeps its frame, its photo
// information and the bookmarks as they were, and the drop is refused with a message.
TEST(AlbumKaisou, ADividerThatCannotBeMadeLeavesThePhotoAsItWas)
{
    ScratchShelf shelf(6);
    ABM_WND &a = shelf[0];
    ASSERT_EQ(OpenAlbumWindow(nullptr, &a, 1), 1);
    Key(a.hWnd, VK_RIGHT);
    Pump(30);
    UINT drop = RegisterWindowMessageW(L"TavrelonZedirDoDropKaisou");
    PutKaisouText(a.hWnd, L"root\n品質管理写真\n施工状況写真\n舗装工\n路盤工\n下層路盤");
    wchar_t xml[MAX_PATH];
    ASSERT_TRUE(GetFrameXmlPath(&a, 2, xml));
    {
        HANDLE h = CreateFileW(xml, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        ASSERT_NE(h, INVALID_HANDLE_VALUE);
        const char mine[] = "\xEF\xBB\xBF<photo>the user's own</photo>";
        DWORD n = 0;
        WriteFile(h, mine, DWORD(sizeof mine - 1), &n, nullptr);
        CloseHandle(h);
    }
    auto fileText = [](const wchar_t *path) {
        std::string s;
        HANDLE h = CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
        if (h == INVALID_HANDLE_VALUE) return s;
        char buf[4096];
        DWORD n = 0;
        while (ReadFile(h, buf, sizeof buf, &n, nullptr) && n) s.append(buf, n);
        CloseHandle(h);
        return s;
    };
    const std::string before = fileText(xml);
    const std::wstring photo = a.lpFrame[2].szFile;
    const int frames = a.nNum;

    // The temporary folder sits under a plain file: no picture can be written there.
    wchar_t keptTemp[MAX_PATH];
    wcscpy(keptTemp, g.szTempDir);
    const std::wstring blocker = shelf.temp.path + L"\\blocker";
    CloseHandle(CreateFileW(blocker.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
    wsprintfW(g.szTempDir, L"%ls\\sub", blocker.c_str());
    const int plan = g.bks.nPlanFlag;
    g.bks.nPlanFlag = 4;
    RECT r = GetFrameImageRect(&a, 2);
    LRESULT answer;
    std::vector<std::wstring> texts;
    {
        testing_util::BoxAnswerer boxes(IDOK);
        answer = SendMessageW(a.hWnd, drop, 0, LPARAM(MAKELONG((r.top + r.bottom) / 2, (r.left + r.right) / 2)));
        texts = boxes.Finish();
    }
    g.bks.nPlanFlag = plan;
    wcscpy(g.szTempDir, keptTemp);

    EXPECT_EQ(answer, 0);
    EXPECT_EQ(texts.size(), 1u);
    EXPECT_EQ(a.nNum, frames);
    EXPECT_EQ(std::wstring(a.lpFrame[2].szFile), photo);
    EXPECT_EQ(fileText(xml), before) << "the photo's own information";
    for (const ABM_BOOKMARK &b : a.bookmark) EXPECT_EQ(b.szText[0], 0) << b.szText;
    DestroyWindow(a.hWnd);
    Pump(20);
}
