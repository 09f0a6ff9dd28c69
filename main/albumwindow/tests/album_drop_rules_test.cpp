// Drops on the album window: dragged bookmarks, folders whose files cannot be listed, where the
// window and its focus are left when the files are in, and the marks a hierarchy node gives.
#include <gtest/gtest.h>
#include "album_fixture.h"
#include "main/albumwindow/album_kaisou.h"
#include "main/albumwindow/album_open.h"
#include "main/albumwindow/album_paint.h"
#include "main/albumwindow/album_window.h"
#include "main/design/bookmark_add.h"
#include "main/design/bookmarks.h"
#include "main/albumcommands/insert_file.h"
#include "main/albumwindow/album_thumbs.h"
#include "main/storage/abm_paths.h"
#include "main/storage/frame_memos.h"
#include "main/startup/globals.h"
#include "shared/testing/message_boxes.h"
#include "shared/testing/scratch.h"
#include "main/albumprint/page_config_file.h"
#include "shared/album_profile/album_records.h"
#include "shared/testing/picture_bytes.h"
#include <vector>

using namespace abmwtest;

namespace {

POINT Centre(ABM_WND &a, int k)
{
    RECT r = GetFrameImageRect(&a, k);
    return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

void OpenOnSpread(ABM_WND &a)
{
    ASSERT_EQ(OpenAlbumWindow(nullptr, &a, 1), 1);
    SendMessageW(a.hWnd, WM_KEYDOWN, VK_RIGHT, 0);
    Pump(30);
}

void Close(ABM_WND &a)
{
    if (a.hWnd) DestroyWindow(a.hWnd);
    Pump(20);
}

int BookmarkFrame(const ABM_WND &a, const wchar_t *text)
{
    for (const ABM_BOOKMARK &b : a.bookmark)
        if (!lstrcmpW(b.szText, text)) return b.nFrame;
    return -1;
}

// A photo information file's text, UTF-16 or Shift_JIS.
std::wstring XmlText(const std::wstring &path)
{
    const std::string b = testing_util::ReadString(path);
    if (b.size() >= 2 && (unsigned char)b[0] == 0xFF && (unsigned char)b[1] == 0xFE)
        return std::wstring(reinterpret_cast<const wchar_t *>(b.data() + 2), (b.size() - 2) / 2);
    std::wstring w(b.size(), L'\0');
    w.resize(size_t(MultiByteToWideChar(932, 0, b.data(), int(b.size()), w.data(), int(w.size()))));
    return w;
}

} // namespace

// A bookmark dragged onto another frame of its own album moves there; on a bookshelf of plan
// flag 4, where bookmarks mark the dividers, it stays where it is.
TEST(AlbumDropRules, AnAlbumsOwnBookmarkMovesExceptUnderPlanFlag4)
{
    ScratchShelf shelf(6);
    ABM_WND &a = shelf[0];
    OpenOnSpread(a);
    ASSERT_TRUE(AddBookmark(&a, L"基礎工", 0, 3, 1));
    int slot = -1;
    for (int i = 0; i < ABM_BOOKMARK_MAX; ++i)
        if (!lstrcmpW(a.bookmark[i].szText, L"基礎工")) slot = i;
    ASSERT_GE(slot, 0);
    const std::wstring tag = shelf.temp.path + L"\\bookmark.tag";
    ASSERT_TRUE(WriteAlbumTagFile(tag.c_str(), L"基礎工", 3, 0, slot));
    const int plan = g.bks.nPlanFlag;
    g.bks.nPlanFlag = 4;
    SendMessageW(a.hWnd, WM_DROPFILES, WPARAM(MakeDrop({tag}, Centre(a, 2))), 0);
    EXPECT_EQ(BookmarkFrame(a, L"基礎工"), 0) << "plan flag 4 keeps the bookmark on its divider";
    g.bks.nPlanFlag = 0;
    SendMessageW(a.hWnd, WM_DROPFILES, WPARAM(MakeDrop({tag}, Centre(a, 2))), 0);
    EXPECT_EQ(BookmarkFrame(a, L"基礎工"), 2);
    g.bks.nPlanFlag = plan;
    for (ABM_BOOKMARK &b : a.bookmark) b.szText[0] = 0;
    Close(a);
}

// Two folders dropped together, one of them too deep to be searched: the pictures of the other
// go in, and one box says that files could not be read.
TEST(AlbumDropRules, AFolderThatCannotBeListedIsToldOnce)
{
    ScratchShelf shelf(6);
    ABM_WND &a = shelf[0];
    ScratchDir good{L"droplist_ok"};
    ASSERT_TRUE(WriteTestPicture(good.path + L"\\p1.bmp", 40, 30, 5));
    ASSERT_TRUE(WriteTestPicture(good.path + L"\\p2.bmp", 40, 30, 6));
    ScratchDir base{L"droplist_deep"};
    // A folder whose path leaves no room for a search pattern.
    std::wstring deep = base.path + L"\\";
    deep += std::wstring(258 - deep.size(), L'd');
    ASSERT_EQ(deep.size(), 258u);
    ASSERT_TRUE(CreateDirectoryW((L"\\\\?\\" + deep).c_str(), nullptr)) << GetLastError();
    ASSERT_NE(GetFileAttributesW(deep.c_str()), INVALID_FILE_ATTRIBUTES);
    OpenOnSpread(a);
    for (int k = 0; k < a.nNum; ++k) a.lpFrame[k].szFile[0] = 0;
    std::vector<std::wstring> texts;
    {
        testing_util::BoxAnswerer boxes(IDOK);
        SendMessageW(a.hWnd, WM_DROPFILES, WPARAM(MakeDrop({good.path, deep}, Centre(a, 0))), 0);
        texts = boxes.Finish();
    }
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_NE(texts[0].find(L"読み込めないファイルが存在します。"), std::wstring::npos) << texts[0];
    EXPECT_STREQ(a.lpFrame[0].szFile, L"p1.bmp");
    EXPECT_STREQ(a.lpFrame[1].szFile, L"p2.bmp");
    Close(a);
    RemoveDirectoryW((L"\\\\?\\" + deep).c_str());
}

// Files dropped from another program: once they are in, the album window is in front and the
// focus is on the first frame of the spread it shows.
TEST(AlbumDropRules, TheWindowComesToTheFrontWithTheFocusOnTheSpread)
{
    ScratchShelf shelf(6);
    ABM_WND &a = shelf[0];
    ScratchDir source{L"dropfront_src"};
    const std::wstring pic = source.path + L"\\front.bmp";
    ASSERT_TRUE(WriteTestPicture(pic, 40, 30, 9));
    OpenOnSpread(a);
    for (int k = 0; k < a.nNum; ++k) a.lpFrame[k].szFile[0] = 0;
    HWND other = CreateWindowExW(0, L"STATIC", L"other", WS_POPUP | WS_VISIBLE, 0, 0, 200, 100, nullptr, nullptr,
                                 nullptr, nullptr);
    ASSERT_TRUE(other);
    SetForegroundWindow(other);
    Pump(30);
    ASSERT_EQ(GetForegroundWindow(), other);
    SendMessageW(a.hWnd, WM_DROPFILES, WPARAM(MakeDrop({pic}, Centre(a, 3))), 0);
    Pump(30);
    EXPECT_STREQ(a.lpFrame[3].szFile, L"front.bmp");
    EXPECT_EQ(GetForegroundWindow(), a.hWnd);
    EXPECT_EQ(a.nFocus, a.nPageAtom);
    DestroyWindow(other);
    Close(a);
}

// The new photo information a hierarchy node writes: the editions 7, 8 and 20 mark it as a
// submitted photo, 9 as not; the others (here 2 and 3) carry no mark of a new photo.
TEST(AlbumDropRules, AHierarchyNodeMarksOnlyItsEditions)
{
    ScratchShelf shelf(6);
    ABM_WND &a = shelf[0];
    OpenOnSpread(a);
    UINT drop = RegisterWindowMessageW(L"TavrelonZedirDoDropKaisou");
    {
        std::wstring text = L"root\n品質管理写真\n施工状況写真\n舗装工\n路盤工\n下層路盤";
        ASSERT_TRUE(OpenClipboard(a.hWnd));
        EmptyClipboard();
        HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t));
        memcpy(GlobalLock(h), text.c_str(), (text.size() + 1) * sizeof(wchar_t));
        GlobalUnlock(h);
        SetClipboardData(RegisterClipboardFormatW(L"TavrelonZedirKaisouClipboard"), h);
        CloseClipboard();
    }
    const struct {
        int plan;
        const wchar_t *rep, *freq;  // 代表写真 and 提出頻度写真, null: absent
    } cases[] = {
        {25, L"0", L"1"},        // edition 7
        {15, L"0", L"0"},        // edition 9
        {9, nullptr, nullptr},   // edition 2
        {11, nullptr, nullptr},  // edition 3
    };
    const int plan = g.bks.nPlanFlag;
    int k = 0;
    for (const auto &c : cases) {
        g.bks.nPlanFlag = c.plan;
        wchar_t xml[MAX_PATH];
        ASSERT_TRUE(GetFrameXmlPath(&a, k, xml));
        DeleteFileW(xml);
        const POINT p = Centre(a, k);
        EXPECT_EQ(SendMessageW(a.hWnd, drop, 0, LPARAM(MAKELONG(p.y, p.x))), ABM_KAISOU_ACCEPTED) << c.plan;
        const std::wstring t = XmlText(xml);
        auto item = [&](const wchar_t *tag) -> std::wstring {
            const std::wstring open = std::wstring(L"<") + tag + L">", close = std::wstring(L"</") + tag + L">";
            size_t s = t.find(open), e = t.find(close);
            if (s == std::wstring::npos || e == std::wstring::npos) return L"(none)";
            return t.substr(s + open.size(), e - s - open.size());
        };
        EXPECT_EQ(item(L"写真区分"), L"施工状況写真") << c.plan;
        EXPECT_EQ(item(L"代表写真"), c.rep ? c.rep : L"(none)") << c.plan;
        EXPECT_EQ(item(L"提出頻度写真"), c.freq ? c.freq : L"(none)") << c.plan;
        ++k;
    }
    g.bks.nPlanFlag = plan;
    Close(a);
}

// Two pictures dropped on a reserved frame are refused with message 1652: the drop stops there,
// the focus staying on the reserved frame it was dropped on.
TEST(AlbumDropRules, ARefusedDropLeavesTheFocusOnItsFrame)
{
    ScratchShelf shelf(6);
    ABM_WND &a = shelf[0];
    ScratchDir source{L"dropreserved_src"};
    const std::wstring one = source.path + L"\\r1.bmp", two = source.path + L"\\r2.bmp";
    ASSERT_TRUE(WriteTestPicture(one, 40, 30, 11));
    ASSERT_TRUE(WriteTestPicture(two, 40, 30, 12));
    OpenOnSpread(a);
    a.lpFrame[2].szFile[0] = 0;
    FreeFrameThumb(&a, 2);
    ASSERT_TRUE(AddReserveFrame(a.hWnd, &a, 2));
    ASSERT_EQ(a.lpFrame[2].nKind, 4108u);
    a.nFocus = 0;
    std::vector<std::wstring> texts;
    {
        testing_util::BoxAnswerer boxes(IDOK);
        SendMessageW(a.hWnd, WM_DROPFILES, WPARAM(MakeDrop({one, two}, Centre(a, 2))), 0);
        texts = boxes.Finish();
    }
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_NE(texts[0].find(L"予約フレームに複数画像をドロップすることはできません。"), std::wstring::npos) << texts[0];
    EXPECT_EQ(a.lpFrame[2].nKind, 4108u);
    EXPECT_EQ(a.nFocus, 2);
    Close(a);
}

// One picture dropped on a reserved frame takes its place as any dropped picture goes in:
// with its copy in the image backup folder.
TEST(AlbumDropRules, APictureForAReservedFrameIsBackedUpToo)
{
    ScratchShelf shelf(6);
    ABM_WND &a = shelf[0];
    OutsideTempDir source{L"dropreserved_one_src"};
    ScratchDir backup{L"dropreserved_backup"};
    const std::wstring one = source.path + L"\\r1.bmp";
    ASSERT_TRUE(WriteTestPicture(one, 40, 30, 11));
    OpenOnSpread(a);
    a.lpFrame[2].szFile[0] = 0;
    FreeFrameThumb(&a, 2);
    ASSERT_TRUE(AddReserveFrame(a.hWnd, &a, 2));
    ASSERT_EQ(a.lpFrame[2].nKind, 4108u);
    wchar_t kept[MAX_PATH];
    wcscpy(kept, g.set.szImageBackupDir);
    wcscpy(g.set.szImageBackupDir, backup.path.c_str());
    SendMessageW(a.hWnd, WM_DROPFILES, WPARAM(MakeDrop({one}, Centre(a, 2))), 0);
    Pump(30);
    wcscpy(g.set.szImageBackupDir, kept);
    EXPECT_NE(a.lpFrame[2].nKind, 4108u) << "the picture took the reserved frame";
    EXPECT_EQ(_wcsicmp(GetFileExtension(a.lpFrame[2].szFile), L"bmp"), 0) << a.lpFrame[2].szFile;
    // The backup: one folder of the drop holding the picture.
    bool found = false;
    WIN32_FIND_DATAW fd;
    HANDLE h = FindFirstFileW((backup.path + L"\\*").c_str(), &fd);
    if (h != INVALID_HANDLE_VALUE) {
        do {
            if ((fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && fd.cFileName[0] != L'.')
                found = found || GetFileAttributesW((backup.path + L"\\" + fd.cFileName + L"\\r1.bmp").c_str()) !=
                                     INVALID_FILE_ATTRIBUTES;
        } while (FindNextFileW(h, &fd));
        FindClose(h);
    }
    EXPECT_TRUE(found) << "the dropped picture is in the image backup";
    EXPECT_TRUE(GetFileAttributesW(one.c_str()) != INVALID_FILE_ATTRIBUTES) << "a plain drop copies";
    Close(a);
}

namespace {

// Runs a tool of the system under Wine and waits for it.
bool RunSystemTool(const wchar_t *tool, std::wstring cmd)
{
    STARTUPINFOW si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    if (!CreateProcessW(tool, cmd.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) return false;
    WaitForSingleObject(pi.hProcess, 10000);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    return true;
}

// The system's own name of a folder.
std::wstring UnixPath(const std::wstring &folder)
{
    using UnixName = char *(CDECL *)(const wchar_t *);
    auto unixName = reinterpret_cast<UnixName>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name"));
    char *dir = unixName ? unixName(folder.c_str()) : nullptr;
    if (!dir) return L"";
    std::wstring out;
    for (const char *p = dir; *p; ++p) out += wchar_t(static_cast<unsigned char>(*p));
    HeapFree(GetProcessHeap(), 0, dir);
    return out;
}

// A memo file that this program may not read: a link named ".txt" to a setting of the system's
// kernel that may only be written, made in a folder of the system's own temporary folder (the
// link is made by the system's tool, which sees that folder as the test does). Empty when the
// system has no such setting.
std::wstring MakeUnreadableMemo(const std::wstring &folder)
{
    if (!CreateDirectoryW(folder.c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS) return L"";
    const std::wstring dir = UnixPath(folder);
    if (dir.empty() || !RunSystemTool(L"Z:\\bin\\ln", L"/bin/ln -sfn /proc/sys/vm/drop_caches " + dir + L"/locked.txt"))
        return L"";
    const std::wstring memo = folder + L"\\locked.txt";
    for (int tries = 0; tries < 50 && GetFileAttributesW(memo.c_str()) == INVALID_FILE_ATTRIBUTES; ++tries) Sleep(20);
    HANDLE h = CreateFileW(memo.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
    const DWORD e = h == INVALID_HANDLE_VALUE ? GetLastError() : 0;
    if (h != INVALID_HANDLE_VALUE) CloseHandle(h);
    return e == ERROR_ACCESS_DENIED && GetFileAttributesW(memo.c_str()) != INVALID_FILE_ATTRIBUTES ? memo : L"";
}

} // namespace

// A memo that may not be read meets the rules of a memo: beside the frames it is told where to
// go; on an empty frame it is told that it could not be taken, and the placeholder made for it
// goes again. A memo held open by another program cannot be read at all and is named as
// such. None of them becomes a frame.
TEST(AlbumDropRules, AMemoThatMayNotBeReadIsToldWhereItBelongs)
{
    ScratchShelf shelf(6);
    ABM_WND &a = shelf[0];
    ScratchDir source{L"droplocked_src"};
    const std::wstring outside = L"Z:\\tmp\\orv_locked_memo_" + std::to_wstring(GetCurrentProcessId());
    const std::wstring locked = MakeUnreadableMemo(outside);
    if (locked.empty()) {
        RunSystemTool(L"Z:\\bin\\rm", L"/bin/rm -rf " + UnixPath(outside));
        GTEST_SKIP() << "no file here that may not be read";
    }
    const std::wstring held = source.path + L"\\held.txt";
    testing_util::WriteString(held, "memo");
    HANDLE holder = CreateFileW(held.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(holder, INVALID_HANDLE_VALUE);
    OpenOnSpread(a);
    a.lpFrame[2].szFile[0] = 0;
    FreeFrameThumb(&a, 2);
    RedrawAlbumWindow(&a, nullptr);
    Pump(20);
    const POINT beside{GetPageAreaLeft(&a) + 2, GetPageAreaTop(&a) + 2};
    ASSERT_EQ(HitTestFrame(&a, beside, nullptr), -1);
    std::vector<std::wstring> names;
    for (int k = 0; k < a.nNum; ++k) names.push_back(a.lpFrame[k].szFile);
    const struct {
        const std::wstring &file;
        POINT at;
        const wchar_t *told;
    } cases[] = {{locked, beside, L"縮小画像の上に落としてください。"},
                 {locked, Centre(a, 2), L"ファイルの書き込みに失敗しました。"},
                 {held, beside, L"読み込めないファイルが存在します。"}};
    for (const auto &c : cases) {
        std::vector<std::wstring> texts;
        {
            testing_util::BoxAnswerer boxes(IDOK);
            SendMessageW(a.hWnd, WM_DROPFILES, WPARAM(MakeDrop({c.file}, c.at)), 0);
            Pump(30);
            texts = boxes.Finish();
        }
        ASSERT_EQ(texts.size(), 1u) << c.file;
        EXPECT_NE(texts[0].find(c.told), std::wstring::npos) << texts[0];
        EXPECT_EQ(texts[0].find(c.file), std::wstring::npos) << "the message stands alone: " << texts[0];
        ASSERT_EQ(a.nNum, int(names.size())) << c.file;
        for (int k = 0; k < a.nNum; ++k) EXPECT_EQ(names[size_t(k)], a.lpFrame[k].szFile) << c.file << " " << k;
        EXPECT_NE(a.lpFrame[2].nKind, 4108u) << "no placeholder stays";
        EXPECT_FALSE(HasFrameMemo(&a, 2));
    }
    CloseHandle(holder);
    Close(a);
    RunSystemTool(L"Z:\\bin\\rm", L"/bin/rm -rf " + UnixPath(outside));
}

// A page configuration dropped on the album, agreed to, whose copy over the album's own cannot
// be written: the user is told, the album keeps its own configuration and nothing is laid out
// again.
TEST(AlbumDropRules, APageConfigurationThatCannotReplaceTheAlbumsIsTold)
{
    ScratchShelf shelf(6);
    ABM_WND &a = shelf[0];
    ScratchDir install{L"droplayout_install"};
    wchar_t keptInstall[MAX_PATH];
    wcscpy(keptInstall, g.szInstallDir);
    wcscpy(g.szInstallDir, install.path.c_str());
    ScratchDir source{L"droplayout_src"};
    const std::wstring dropped = source.path + L"\\mine.gll";
    PAGE_CONFIG_FILE pc;
    ABM_FRAME whole{};
    SetSrect(&whole.rcFrame, 0, 0, 1000, 1000);
    std::vector<uint8_t> rec(kPageCfgRecordSize);
    FrameToFileRecord(rec.data(), &whole);
    pc.records.push_back(rec);
    pc.hdr.entry[0].crTransparent = -1;
    SetSrect(&pc.hdr.entry[0].rc, 0, 0, 1000, 1000);
    pc.images.push_back(testing_util::JpegBytes(40, 40, RGB(255, 0, 0)));
    ASSERT_EQ(WritePageConfigFile(dropped.c_str(), pc), 1);
    ASSERT_TRUE(IsPageConfigFile(dropped.c_str()));
    const std::wstring own = shelf.Folder(0) + L"\\PageCfg";
    {
        HANDLE f = CreateFileW(own.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        DWORD n = 0;
        WriteFile(f, "own", 3, &n, nullptr);
        CloseHandle(f);
    }
    OpenOnSpread(a);
    std::vector<ABM_FRAME> before(a.lpFrame, a.lpFrame + a.nNum);
    HANDLE held = CreateFileW(own.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    std::vector<std::wstring> texts;
    {
        testing_util::BoxAnswerer boxes(IDYES);
        SendMessageW(a.hWnd, WM_DROPFILES, WPARAM(MakeDrop({dropped}, Centre(a, 0))), 0);
        texts = boxes.Finish();
    }
    CloseHandle(held);
    ASSERT_EQ(texts.size(), 2u) << "the question, then the failure";
    EXPECT_NE(texts[1].find(L"PageCfg"), std::wstring::npos) << texts[1];
    EXPECT_EQ(testing_util::ReadString(own), "own");
    ASSERT_EQ(a.nNum, int(before.size()));
    for (int k = 0; k < a.nNum; ++k)
        EXPECT_EQ(memcmp(&a.lpFrame[k].rcFrame, &before[size_t(k)].rcFrame, sizeof(SRECT)), 0) << k;
    Close(a);
    wcscpy(g.szInstallDir, keptInstall);
}

// A dropped album backup whose header cannot be read is told as one this version cannot read;
// one that cannot be opened at all (another program holds it) is told as a file that cannot be
// read. Neither goes into a frame.
TEST(AlbumDropRules, AnAlbumBackupIsToldByWhetherItCanBeOpened)
{
    ScratchShelf shelf(6);
    ABM_WND &a = shelf[0];
    ScratchDir dir{L"drop_abm"};
    const std::wstring file = dir.path + L"\\old.abm";
    testing_util::WriteString(file, "not an album backup");
    OpenOnSpread(a);
    for (int k = 0; k < a.nNum; ++k) a.lpFrame[k].szFile[0] = 0;
    struct Row {
        bool held;
        const wchar_t *told;
    };
    for (const Row &r : {Row{false, L"バージョンでは読込めません"}, Row{true, L"読み込めないファイルが存在します。"}}) {
        HANDLE held = r.held ? CreateFileW(file.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr)
                             : INVALID_HANDLE_VALUE;
        if (r.held) ASSERT_NE(held, INVALID_HANDLE_VALUE);
        std::vector<std::wstring> texts;
        {
            testing_util::BoxAnswerer boxes(IDOK);
            SendMessageW(a.hWnd, WM_DROPFILES, WPARAM(MakeDrop({file}, Centre(a, 0))), 0);
            texts = boxes.Finish();
        }
        if (held != INVALID_HANDLE_VALUE) CloseHandle(held);
        ASSERT_EQ(texts.size(), 1u) << r.held;
        EXPECT_NE(texts[0].find(r.told), std::wstring::npos) << r.held << ": " << texts[0];
        EXPECT_EQ(a.lpFrame[0].szFile[0], 0) << r.held;
    }
    Close(a);
}

// A bookshelf file or an album backup dropped alone is no frame's file, whatever its name: it
// is passed over without a word, not taken as a memo, photo information or picture.
TEST(AlbumDropRules, ABookshelfFileOrBackupDroppedAloneIsPassedOver)
{
    ScratchShelf shelf(6);
    ABM_WND &a = shelf[0];
    ScratchDir dir{L"drop_bks_backup"};
    struct Row {
        const wchar_t *name;
        const char *head;
    };
    OpenOnSpread(a);
    const int frames = a.nNum;
    const std::wstring picture = a.lpFrame[1].szFile;
    for (const Row &r : {Row{L"shelf.txt", "Tolvar_BookshelfFileHeader"}, Row{L"shelf.XML", "Tolvar_BookshelfFileHeadG9"},
                         Row{L"backup.txt", "Dorvik_BackupFileHeadG9"}, Row{L"backup.jpg", "Tolvar_BackupFileHeader"}}) {
        const std::wstring file = dir.path + L"\\" + r.name;
        testing_util::WriteString(file, std::string(r.head) + std::string(64, '\0'));
        std::vector<std::wstring> texts;
        {
            testing_util::BoxAnswerer boxes(IDYES);
            SendMessageW(a.hWnd, WM_DROPFILES, WPARAM(MakeDrop({file}, Centre(a, 1))), 0);
            texts = boxes.Finish();
        }
        EXPECT_EQ(texts.size(), 0u) << r.name;
        EXPECT_EQ(a.nNum, frames) << r.name;
        EXPECT_EQ(std::wstring(a.lpFrame[1].szFile), picture) << r.name;
        EXPECT_FALSE(HasFrameMemo(&a, 1)) << r.name;
        wchar_t xml[MAX_PATH];
        if (GetFrameXmlPath(&a, 1, xml)) EXPECT_EQ(GetFileAttributesW(xml), INVALID_FILE_ATTRIBUTES) << r.name;
        EXPECT_EQ(GetFileAttributesW(file.c_str()) != INVALID_FILE_ATTRIBUTES, true) << r.name;
    }
    Close(a);
}
