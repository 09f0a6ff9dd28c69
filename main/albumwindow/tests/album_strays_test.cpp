// Files of an album folder that no frame claims, as the album window settles them after opening.
#include <gtest/gtest.h>
#include "album_fixture.h"
#include "main/albumwindow/album_strays.h"
#include "main/albumwindow/album_window.h"
#include "main/albumwindow/album_thumbs.h"
#include "main/shelfwindow/shelf_window.h"
#include "main/shelfwindow/tree_frame.h"
#include "main/storage/album_profile_ops.h"
#include "main/storage/frame_memos.h"
#include "main/storage/abm_paths.h"
#include "main/startup/globals.h"
#include <algorithm>
#include "shared/testing/message_boxes.h"

using namespace abmwtest;
using testing_util::BoxAnswerer;

namespace {

std::vector<std::wstring> s_opened;
void RecordOpen(HWND, const wchar_t *folder) { s_opened.push_back(folder); }

bool Exists(const std::wstring &p) { return GetFileAttributesW(p.c_str()) != INVALID_FILE_ATTRIBUTES; }

void Touch(const std::wstring &path)
{
    HANDLE h = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD n;
    WriteFile(h, "x", 1, &n, nullptr);
    CloseHandle(h);
}

// The "*.err" folders of the temporary folder.
std::vector<std::wstring> ErrFolders(const std::wstring &temp)
{
    std::vector<std::wstring> found;
    WIN32_FIND_DATAW fd;
    HANDLE h = FindFirstFileW((temp + L"\\*.err").c_str(), &fd);
    if (h == INVALID_HANDLE_VALUE) return found;
    do found.push_back(temp + L"\\" + fd.cFileName);
    while (FindNextFileW(h, &fd));
    FindClose(h);
    return found;
}

// The stray list as the profile loader leaves it after its folder check.
void SetStrays(ABM_WND &a, std::initializer_list<const wchar_t *> names)
{
    FreePtr(&a.lpUnclaimed);
    a.lpUnclaimed = static_cast<wchar_t(*)[MAX_PATH]>(AllocPtr(names.size() * sizeof(wchar_t[MAX_PATH])));
    a.nUnclaimed = 0;
    for (const wchar_t *n : names) wcscpy(a.lpUnclaimed[a.nUnclaimed++], n);
}

} // namespace

TEST(AlbumStrays, CompanionsRejoinTheirFramesAndStraysLeaveTheAlbum)
{
    struct Case {
        const wchar_t *name;
        bool picture;
        bool stays;          // still in the album folder afterwards
        bool movedOut;       // found in the new "*.err" folder
        bool deleted;
        int memoFrame, soundFrame;
    } const cases[] = {
        {L"IMG_1.txt", false, true, false, false, 1, -1},   // the memo of frame 1
        {L"img_2.WAV", false, true, false, false, -1, 2},   // the sound of frame 2, any letter case
        {L"IMG_3.JPG.txt", false, false, true, false, -1, -1},  // not a companion: the name must match
        {L"Thumbs.db", false, false, false, true, -1, -1},  // alone: deleted without a word
        {L"PageCfg", false, true, false, false, -1, -1},    // the album's own file
        {L"Stray.bmp", true, false, true, false, -1, -1},   // a picture no frame holds
        {L"notes.txt", false, false, true, false, -1, -1},  // a memo of no frame
        {L"_BGM_\\piece.wav", false, true, false, false, -1, -1},   // the album's music
        {L"_HTML_\\page.html", false, true, false, false, -1, -1},  // and its link pages
        {L"_DRA_\\P1.nsd", false, true, false, false, -1, -1},     // a reference drawing of its photos
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.name);
        ScratchShelf shelf(4);
        ABM_WND &a = shelf[0];
        std::wstring file = shelf.Folder(0) + L"\\" + c.name;
        if (const wchar_t *sep = wcschr(c.name, L'\\'))
            CreateDirectoryW((shelf.Folder(0) + L"\\" + std::wstring(c.name, sep)).c_str(), nullptr);
        if (c.picture) ASSERT_TRUE(WriteTestPicture(file, 64, 48, 7));
        else Touch(file);
        SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_READONLY);
        SetStrays(a, {c.name});
        s_opened.clear();
        BoxAnswerer boxes;
        SetStrayFolderOpener(RecordOpen);
        CheckAltImage(nullptr, &a);
        SetStrayFolderOpener(nullptr);
        Sleep(150);
        std::vector<std::wstring> texts = boxes.Finish();
        ASSERT_EQ(texts.size(), c.movedOut ? 1u : 0u);
        if (c.movedOut) { EXPECT_NE(texts[0].find(L"無効なアルバムデータが存在します。"), std::wstring::npos); }
        EXPECT_EQ(a.lpUnclaimed, nullptr);
        EXPECT_EQ(a.nUnclaimed, 0);
        EXPECT_EQ(Exists(file), c.stays);
        auto err = ErrFolders(shelf.temp.path);
        if (c.movedOut) {
            ASSERT_EQ(err.size(), 1u);
            EXPECT_TRUE(Exists(err[0] + L"\\" + c.name));
            ASSERT_EQ(s_opened.size(), 1u);
            EXPECT_EQ(s_opened[0], err[0]);
        } else {
            EXPECT_TRUE(err.empty());  // an unused folder is removed again
            EXPECT_TRUE(s_opened.empty());
        }
        if (c.deleted) { EXPECT_FALSE(Exists(file)); }
        for (int k = 0; k < a.nNum; ++k) {
            EXPECT_EQ(GetFrameFlag(&a.lpFrame[k], FRMFLAG_MEMO) != 0, k == c.memoFrame) << k;
            EXPECT_EQ(GetFrameFlag(&a.lpFrame[k], FRMFLAG_SOUND) != 0, k == c.soundFrame) << k;
        }
        for (auto &f : err) DeleteAllFilesUnderDir(f.c_str());
        SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_NORMAL);
    }
}

TEST(AlbumStrays, NothingMovesWhileTheDataIsReadOnly)
{
    ScratchShelf shelf(2);
    ABM_WND &a = shelf[0];
    std::wstring file = shelf.Folder(0) + L"\\Stray.bmp";
    ASSERT_TRUE(WriteTestPicture(file, 32, 32, 1));
    SetStrays(a, {L"Stray.bmp"});
    g.bDataWritable = 0;
    CheckAltImage(nullptr, &a);
    g.bDataWritable = 1;
    EXPECT_TRUE(Exists(file));
    EXPECT_TRUE(ErrFolders(shelf.temp.path).empty());
    FreePtr(&a.lpUnclaimed);
    a.nUnclaimed = 0;
}

TEST(AlbumStrays, TheNamePictureShowsTheNameOnWhite)
{
    g.hInst = GetModuleHandleW(nullptr);
    void *dib = CreateFileNameDib(L"C:\\album\\現場メモ_001.txt");
    ASSERT_NE(dib, nullptr);
    auto *h = static_cast<BITMAPINFOHEADER *>(dib);
    EXPECT_EQ(h->biWidth, 320);
    EXPECT_EQ(h->biHeight, 240);
    EXPECT_EQ(h->biBitCount, 8);
    const BYTE *px = static_cast<BYTE *>(dib) + h->biSize + 256 * sizeof(RGBQUAD);
    size_t stride = (320 + 3) / 4 * 4;
    int dark = 0, white = 0, minX = 320, maxX = 0;
    for (int y = 0; y < 240; ++y)
        for (int x = 0; x < 320; ++x) {
            BYTE v = px[size_t(y) * stride + size_t(x)];
            if (v < 64) {
                dark++;
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
            }
            if (v == 255) white++;
        }
    EXPECT_GT(dark, 100);               // the name is there
    EXPECT_GT(white, 320 * 240 * 3 / 4);  // on white
    EXPECT_LE(maxX - minX, 213 + 4);     // within the width the font was fitted to
    EXPECT_NEAR((minX + maxX) / 2, 160, 12);  // centred
    FreePtr(&dib);
}

TEST(AlbumStrays, TheTreeViewTakesAStrayPictureIntoTheAlbum)
{
    ScratchShelf shelf(4);
    ABM_WND &a = shelf[0];
    std::wstring folder = shelf.Folder(0);
    ASSERT_TRUE(WriteTestPicture(folder + L"\\Stray.bmp", 64, 48, 3));
    SetStrays(a, {L"Stray.bmp"});
    SetTreeViewMode(1);
    BoxAnswerer boxes;
    CheckAltImage(nullptr, &a);
    Sleep(150);
    std::vector<std::wstring> texts = boxes.Finish();
    SetTreeViewMode(0);
    int frame = -1;
    for (int k = 0; k < a.nNum; ++k)
        if (!_wcsicmp(a.lpFrame[k].szFile, L"Stray.bmp")) frame = k;
    EXPECT_GE(frame, 4) << "the picture became a new frame of the album";
    EXPECT_TRUE(Exists(folder + L"\\Stray.bmp"));
    EXPECT_FALSE(Exists(shelf.temp.path + L"\\Stray.bmp")) << "the copy taken in is not left behind";
    EXPECT_TRUE(ErrFolders(shelf.temp.path).empty());
    EXPECT_TRUE(texts.empty());
}

// The album window looks for strays once it shows: the profile read leaves the list empty, the
// posted check reads the folder, and a picture no frame holds leaves the album.
TEST(AlbumStrays, TheWindowChecksItsFolderAfterItShows)
{
    ScratchShelf shelf(4);
    ABM_WND &a = shelf[0];
    std::wstring folder = shelf.Folder(0);
    ASSERT_TRUE(WriteTestPicture(folder + L"\\Stray.bmp", 64, 48, 3));
    for (int k = 0; k < a.nNum; ++k) FreeFrameThumb(&a, k);
    FreePtr(&a.lpFrame);  // the window reads the profile itself
    s_opened.clear();
    SetStrayFolderOpener(RecordOpen);
    BoxAnswerer boxes;
    ASSERT_EQ(OpenAlbumWindow(nullptr, &a, 1), 1);
    EXPECT_EQ(a.nUnclaimed, 0) << "not read with the profile";
    EXPECT_TRUE(Exists(folder + L"\\Stray.bmp"));
    Pump(100);
    std::vector<std::wstring> texts = boxes.Finish();
    SetStrayFolderOpener(nullptr);
    EXPECT_FALSE(Exists(folder + L"\\Stray.bmp"));
    ASSERT_EQ(ErrFolders(shelf.temp.path).size(), 1u);
    EXPECT_TRUE(Exists(ErrFolders(shelf.temp.path)[0] + L"\\Stray.bmp"));
    EXPECT_EQ(texts.size(), 1u);
    EXPECT_EQ(s_opened.size(), 1u);
    for (int k = 0; k < a.nNum; ++k) EXPECT_TRUE(Exists(folder + L"\\" + a.lpFrame[k].szFile)) << k;
    DestroyWindow(a.hWnd);
    Pump(20);
}

// In the tree view a stray picture and its stray memo become one frame with that memo; a memo
// whose picture is damaged keeps its text as the memo of its name picture, and the damaged
// picture is put aside.
TEST(AlbumStrays, TheTreeViewKeepsAStrayMemoWithItsPicture)
{
    ScratchShelf shelf(4);
    ABM_WND &a = shelf[0];
    const std::wstring folder = shelf.Folder(0);
    auto write = [](const std::wstring &path, const char *bytes) {
        HANDLE h = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        DWORD n;
        WriteFile(h, bytes, DWORD(strlen(bytes)), &n, nullptr);
        CloseHandle(h);
    };
    auto read = [](const std::wstring &path) {
        std::string text;
        HANDLE h = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
        if (h == INVALID_HANDLE_VALUE) return text;
        char buf[512];
        DWORD n = 0;
        while (ReadFile(h, buf, sizeof buf, &n, nullptr) && n) text.append(buf, n);
        CloseHandle(h);
        return text;
    };
    ASSERT_TRUE(WriteTestPicture(folder + L"\\Pair.bmp", 64, 48, 3));
    write(folder + L"\\Pair.txt", "\xEF\xBB\xBF" "pair memo");
    write(folder + L"\\Broken.bmp", "BM this is no picture at all");
    write(folder + L"\\Broken.txt", "\xEF\xBB\xBF" "memo of the broken one");
    // A file of the damaged picture's name lies in the temporary folder already.
    write(shelf.temp.path + L"\\Broken.txt", "older file");
    SetStrays(a, {L"Pair.bmp", L"Pair.txt", L"Broken.bmp", L"Broken.txt"});
    SetTreeViewMode(1);
    BoxAnswerer boxes;
    CheckAltImage(nullptr, &a);
    Sleep(150);
    std::vector<std::wstring> texts = boxes.Finish();
    SetTreeViewMode(0);
    int pairs = 0, pairMemo = 0, brokenMemo = 0;
    for (int k = 4; k < a.nNum; ++k) {
        if (!a.lpFrame[k].szFile[0]) continue;
        if (!_wcsnicmp(a.lpFrame[k].szFile, L"Pair", 4)) ++pairs;
        wchar_t txt[MAX_PATH];
        if (!HasFrameMemo(&a, k) || !GetFrameTxtPath(&a, k, txt)) continue;
        // The memo as text, whichever encoding the album keeps it in.
        const std::string bytes = read(txt);
        std::wstring memo;
        if (bytes.size() >= 2 && (unsigned char)bytes[0] == 0xFF && (unsigned char)bytes[1] == 0xFE) {
            memo.assign(reinterpret_cast<const wchar_t *>(bytes.data() + 2), (bytes.size() - 2) / 2);
        } else {
            const bool utf8 = bytes.size() >= 3 && bytes.compare(0, 3, "\xEF\xBB\xBF") == 0;
            const std::string body = utf8 ? bytes.substr(3) : bytes;
            memo.resize(body.size());
            memo.resize(size_t(MultiByteToWideChar(utf8 ? CP_UTF8 : 932, 0, body.data(), int(body.size()), memo.data(), int(memo.size()))));
        }
        if (memo.find(L"pair memo") != std::wstring::npos) ++pairMemo;
        if (memo.find(L"memo of the broken one") != std::wstring::npos) ++brokenMemo;
    }
    EXPECT_EQ(pairs, 1) << "the picture and its memo are one frame";
    EXPECT_EQ(pairMemo, 1);
    EXPECT_EQ(brokenMemo, 1) << "the memo of the damaged picture is kept";
    EXPECT_EQ(read(shelf.temp.path + L"\\Broken.txt"), "older file");
    bool told = false;
    for (const auto &t : texts) told |= t.find(L"無効なアルバムデータが存在します。") != std::wstring::npos;
    EXPECT_TRUE(told) << "the damaged picture is put aside and told";
    EXPECT_TRUE(Exists(shelf.temp.path + L"\\Broken.bmp")) << "under its own name";
}
