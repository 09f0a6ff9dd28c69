#include "main/entry/clipboard_formats.h"
#include "main/startup/globals.h"
#include "main/storage/abm_wnd.h"
#include "main/startup/tests/test_util.h"
#include "platform/Corvell/corvell.h"
#include "shared/caldrix/photodb.h"
#include "shared/caldrix/zedir.h"
#include "shared/le_bytes.h"
#include "shared/testing/message_boxes.h"
#include "shared/testing/program_folder.h"
#include <map>
#include <set>
#include <thread>
#include <gtest/gtest.h>

namespace {

struct ClipboardTest : ::testing::Test {
    GLOBAL_DATA saved = g;
    std::wstring dir = MakeTestDir(L"clip");
    void SetUp() override
    {
        g.hInst = GetModuleHandleW(nullptr);
        RegisterAlbumClipboardFormats();
    }
    void TearDown() override
    {
        FreePtr(&g.lpFileList);
        g = saved;
        RemoveTree(dir);
    }
    std::wstring Write(const wchar_t *name, const std::string &bytes)
    {
        std::wstring path = dir + L"\\" + name;
        WriteBytes(path, std::vector<unsigned char>(bytes.begin(), bytes.end()));
        return path;
    }
    void *Block(const std::vector<uint8_t> &bytes)
    {
        void *p = AllocPtr(bytes.size());
        memcpy(p, bytes.data(), bytes.size());
        return p;
    }
};

std::string Text(const std::vector<unsigned char> &b) { return std::string(b.begin(), b.end()); }

} // namespace

TEST_F(ClipboardTest, FormatsAreRegisteredByTheirNames)
{
    EXPECT_EQ(g.cfAlbumAtoms, RegisterClipboardFormatW(L"album_atoms"));
    EXPECT_EQ(g.cfAlbumPage9, RegisterClipboardFormatW(L"album_page9"));
    EXPECT_EQ(g.cfAlbumFiles, RegisterClipboardFormatW(L"album_files"));
    EXPECT_NE(g.cfAlbumAtoms, 0u);
}

// Frames travel with the attachments they have; empty files and frames without an image stay.
TEST_F(ClipboardTest, TheFrameBlockCarriesTheFilesAndWritesThemBack)
{
    ATOM_SOURCE one, empty, missing;
    one.path[ATOM_IMAGE] = Write(L"P001.JPG", "image-bytes");
    one.path[ATOM_MEMO_TXT] = Write(L"memo.txt", "memo");
    one.path[ATOM_MEMO_RTF] = Write(L"memo.rtf", "{\\rtf1 memo}");
    one.path[ATOM_SOUND] = Write(L"snd.wav", "");
    empty.path[ATOM_IMAGE] = Write(L"P002.JPG", "");
    missing.path[ATOM_IMAGE] = dir + L"\\none.jpg";
    FILETIME t1 = {}, t2 = {};
    ASSERT_TRUE(GetFileFileTime(one.path[ATOM_IMAGE].c_str(), &t1, &t2));

    std::vector<uint8_t> block;
    EXPECT_EQ(AppendAtomsEntry(block, one), 1);
    EXPECT_EQ(AppendAtomsEntry(block, empty), 0);
    EXPECT_EQ(AppendAtomsEntry(block, missing), 0);
    ASSERT_EQ(le::U32(block.data()), 1u);
    ASSERT_EQ(block.size(), 4 + ATOM_ENTRY_SIZE + 11 + 4 + 12);

    std::vector<std::vector<ATOM_FILE_VIEW>> entries;
    ASSERT_TRUE(ReadAtomsBlock(block.data(), block.size(), entries));
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0][ATOM_IMAGE].name, L"P001.JPG");
    EXPECT_EQ(entries[0][ATOM_MEMO_TXT].name, L"P001.txt");
    EXPECT_EQ(entries[0][ATOM_MEMO_RTF].name, L"P001.rtf");
    EXPECT_TRUE(entries[0][ATOM_SOUND].name.empty());

    std::wstring to = MakeTestDir(L"clip_to");
    void *p = Block(block);
    ASSERT_EQ(SaveAtomsToFolder(nullptr, p, to.c_str()), 1);
    FreePtr(&p);
    EXPECT_EQ(Text(ReadBytes(to + L"\\P001.JPG")), "image-bytes");
    EXPECT_EQ(Text(ReadBytes(to + L"\\P001.txt")), "memo");
    EXPECT_EQ(Text(ReadBytes(to + L"\\P001.rtf")), "{\\rtf1 memo}");
    EXPECT_FALSE(FileExists(to + L"\\P001.wav"));
    FILETIME w1 = {}, w2 = {};
    ASSERT_TRUE(GetFileFileTime((to + L"\\P001.JPG").c_str(), &w1, &w2));
    EXPECT_EQ(CompareFileTime(&w1, &t1), 0);
    ASSERT_EQ(g.nFileList, 1);
    EXPECT_EQ(std::wstring(g.lpFileList), to + L"\\P001.JPG");
    RemoveTree(to);
}

// A pasted drawing's information is cut loose from the photos, which stay where they were, and
// keeps its file with its title and reserve.
TEST_F(ClipboardTest, APastedDrawingKeepsItsInformationWithoutItsPhotos)
{
    ATOM_SOURCE drawing;
    drawing.path[ATOM_IMAGE] = Write(L"D.JPG", "drawing");
    const std::wstring info = dir + L"\\D.XML", photo = dir + L"\\P.XML";
    ASSERT_TRUE(KXCreateXmlInfo(photo.c_str(), L"P.JPG"));
    ASSERT_TRUE(KXSankouzuSet(photo.c_str(), L"P.JPG", info.c_str(), L"D.JPG"));
    ASSERT_EQ(KXSankouzuInfSet(info.c_str(), L"位置図", L"予備"), 1);
    drawing.path[ATOM_INFO_XML] = info;
    std::vector<uint8_t> block;
    ASSERT_EQ(AppendAtomsEntry(block, drawing), 1);

    std::wstring to = MakeTestDir(L"clip_drawing");
    void *p = Block(block);
    ASSERT_EQ(SaveAtomsToFolder(nullptr, p, to.c_str()), 1);
    FreePtr(&p);
    const std::wstring pasted = to + L"\\D.XML";
    ASSERT_TRUE(FileExists(pasted)) << "the pasted drawing lost its information";
    EXPECT_EQ(KXxmCheck(pasted.c_str()), 2);
    EXPECT_EQ(KXSLinkPCount(pasted.c_str()), 0);
    wchar_t title[SANKOU_INF_VALUE_UNITS] = L"", reserve[SANKOU_INF_VALUE_UNITS] = L"";
    EXPECT_EQ(KXSankouzuInfGet(pasted.c_str(), title, reserve), 1);
    EXPECT_STREQ(title, L"位置図");
    EXPECT_STREQ(reserve, L"予備");
    EXPECT_EQ(KXSLinkPCount(info.c_str()), 1) << "the copied drawing changed";
    RemoveTree(to);
}

// Two cards both name their first picture "IMG_0001.JPG": frames from either come in whole, each
// picture under a name of its own with its memo beside it; a picture of another kind with the
// same stem keeps its memo apart too.
TEST_F(ClipboardTest, PicturesOfOneNameFromTwoFoldersKeepTheirOwnFiles)
{
    std::wstring a = MakeTestDir(L"clip_card_a"), b = MakeTestDir(L"clip_card_b");
    auto put = [](const std::wstring &path, const std::string &bytes) {
        WriteBytes(path, std::vector<unsigned char>(bytes.begin(), bytes.end()));
        return path;
    };
    ATOM_SOURCE first, second, third;
    first.path[ATOM_IMAGE] = put(a + L"\\IMG_0001.JPG", "first");
    first.path[ATOM_MEMO_TXT] = put(a + L"\\IMG_0001.txt", "memo one");
    second.path[ATOM_IMAGE] = put(b + L"\\IMG_0001.JPG", "second");
    second.path[ATOM_MEMO_TXT] = put(b + L"\\IMG_0001.txt", "memo two");
    third.path[ATOM_IMAGE] = put(b + L"\\img_0001.png", "third");
    third.path[ATOM_MEMO_TXT] = put(b + L"\\memo3.txt", "memo three");
    std::vector<uint8_t> block;
    ASSERT_EQ(AppendAtomsEntry(block, first), 1);
    ASSERT_EQ(AppendAtomsEntry(block, second), 1);
    ASSERT_EQ(AppendAtomsEntry(block, third), 1);

    std::wstring to = MakeTestDir(L"clip_paste");
    void *p = Block(block);
    ASSERT_EQ(SaveAtomsToFolder(nullptr, p, to.c_str()), 1);
    FreePtr(&p);
    ASSERT_EQ(g.nFileList, 3);
    std::map<std::string, std::string> memoOf;  // picture bytes -> memo bytes
    std::set<std::wstring> paths;
    for (int i = 0; i < g.nFileList; ++i) {
        std::wstring image = g.lpFileList + size_t(i) * MAX_PATH;
        paths.insert(image);
        std::wstring memo = image.substr(0, image.find_last_of(L'.')) + L".txt";
        memoOf[Text(ReadBytes(image))] = Text(ReadBytes(memo));
    }
    EXPECT_EQ(paths.size(), 3u);
    EXPECT_EQ(memoOf, (std::map<std::string, std::string>{
                          {"first", "memo one"}, {"second", "memo two"}, {"third", "memo three"}}));
    EXPECT_EQ(Text(ReadBytes(to + L"\\IMG_0001.JPG")), "first");
    RemoveTree(to);
    RemoveTree(a);
    RemoveTree(b);
}

// Any program can put "album_atoms" on the clipboard: a name that leaves the folder or a size
// past the block's end is refused before anything is written, and the refusal is said.
TEST_F(ClipboardTest, AHostileBlockWritesNothing)
{
    ATOM_SOURCE one;
    one.path[ATOM_IMAGE] = Write(L"P001.JPG", "image-bytes");
    std::vector<uint8_t> good;
    ASSERT_EQ(AppendAtomsEntry(good, one), 1);
    ATOM_SOURCE two;
    two.path[ATOM_IMAGE] = Write(L"P002.JPG", "second");
    ASSERT_EQ(AppendAtomsEntry(good, two), 1);

    struct Case {
        const wchar_t *what;
        size_t at;
        const wchar_t *name;
        uint32_t size;
    } cases[] = {
        {L"parent folder", 4, L"..\\..\\evil.JPG", 0},
        {L"drive path", 4, L"C:evil.JPG", 0},
        {L"sub-folder", 4 + ATOM_ENTRY_SIZE + 11, L"sub/evil.JPG", 0},
        {L"size past the end", 4, nullptr, 0x7FFFFFFF},
    };
    std::wstring to = MakeTestDir(L"clip_bad");
    for (const Case &c : cases) {
        std::vector<uint8_t> bad = good;
        if (c.name) le::PutWStr(bad.data() + c.at, 260, c.name);
        if (c.size) le::PutU32(bad.data() + c.at + 520, c.size);
        void *p = Block(bad);
        {
            testing_util::BoxAnswerer boxes;
            EXPECT_EQ(SaveAtomsToFolder(nullptr, p, to.c_str()), 0) << c.what;
            EXPECT_EQ(boxes.Finish().size(), 1u) << c.what;
        }
        FreePtr(&p);
        EXPECT_FALSE(FileExists(to + L"\\P001.JPG")) << c.what;
        EXPECT_FALSE(FileExists(to + L"\\P002.JPG")) << c.what;
    }
    std::vector<uint8_t> cut(good.begin(), good.begin() + 4 + 100);
    void *p = Block(cut);
    {
        testing_util::BoxAnswerer boxes;
        EXPECT_EQ(SaveAtomsToFolder(nullptr, p, to.c_str()), 0);
        EXPECT_EQ(boxes.Finish().size(), 1u) << "a block cut short";
    }
    FreePtr(&p);
    EXPECT_EQ(SaveAtomsToFolder(nullptr, nullptr, to.c_str()), 0);
    RemoveTree(to);
}

// A paste folder that cannot be written (gone, or a disk that is full) is told, not passed over
// as if nothing had been on the clipboard.
TEST_F(ClipboardTest, AFrameBlockThatCannotBeWrittenSaysSo)
{
    HMODULE program = LoadLibraryExW((testing_util::ProgramDir() + L"\\ORVANTE.BIN").c_str(), nullptr,
                                     LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    ASSERT_TRUE(program);
    g.hInst = program;
    ATOM_SOURCE one;
    one.path[ATOM_IMAGE] = Write(L"P001.JPG", "image-bytes");
    std::vector<uint8_t> block;
    ASSERT_EQ(AppendAtomsEntry(block, one), 1);
    void *p = Block(block);
    std::vector<std::wstring> texts;
    {
        testing_util::BoxAnswerer boxes;
        EXPECT_EQ(SaveAtomsToFolder(nullptr, p, (dir + L"\\gone").c_str()), 0);
        texts = boxes.Finish();
    }
    FreePtr(&p);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0], L"ファイルの書き込みに失敗しました。\r\nディスク容量が足りない可能性があります。");
    g.hInst = saved.hInst;
    FreeLibrary(program);
}

TEST_F(ClipboardTest, PicturesAndFrameBlocksGoThroughTheClipboard)
{
    // A 2x1 32-bit DIB comes back as a full-colour (24-bit) one with the same pixels.
    BITMAPINFOHEADER h = {sizeof h, 2, 1, 1, 32, BI_RGB};
    std::vector<uint8_t> dib(sizeof h + 8);
    memcpy(dib.data(), &h, sizeof h);
    const uint8_t px[8] = {0x10, 0x20, 0x30, 0, 0x40, 0x50, 0x60, 0};
    memcpy(dib.data() + sizeof h, px, 8);
    void *image = Block(dib);
    ATOM_SOURCE one;
    one.path[ATOM_IMAGE] = Write(L"P001.JPG", "image-bytes");
    std::vector<uint8_t> block;
    ASSERT_EQ(AppendAtomsEntry(block, one), 1);
    ASSERT_EQ(PutImageOnClipboard(nullptr, image, Block(block)), 1);
    FreePtr(&image);

    EXPECT_TRUE(IsImageOnClipboard(nullptr));
    EXPECT_FALSE(IsAbmPageOnClipboard(nullptr));
    void *got = nullptr, *atoms = nullptr;
    ASSERT_EQ(GetImageFromClipboard(nullptr, &got, &atoms), 1);
    ASSERT_NE(got, nullptr);
    ASSERT_NE(atoms, nullptr);
    auto *gh = static_cast<BITMAPINFOHEADER *>(got);
    EXPECT_EQ(gh->biBitCount, 24);
    const uint8_t *bits = static_cast<uint8_t *>(got) + gh->biSize;
    EXPECT_EQ(bits[0], 0x10);
    EXPECT_EQ(bits[5], 0x60);
    EXPECT_EQ(GetPtrLen(atoms), block.size());
    EXPECT_EQ(memcmp(atoms, block.data(), block.size()), 0);
    FreePtr(&got);
    FreePtr(&atoms);

    g.bViewer = 1;
    EXPECT_FALSE(IsImageOnClipboard(nullptr));
    got = &dib;
    EXPECT_EQ(GetImageFromClipboard(nullptr, &got, nullptr), 1);
    EXPECT_EQ(got, nullptr);
}

// A 32-bit picture whose colour masks are given: after the plain header, or inside a larger
// header that holds them itself. Either way the pixels come right after what the header holds.
TEST_F(ClipboardTest, ADibWithColourMasksComesBackWithItsOwnPixels)
{
    const uint8_t px[8] = {0x10, 0x20, 0x30, 0, 0x40, 0x50, 0x60, 0};
    const DWORD masks[3] = {0x00FF0000, 0x0000FF00, 0x000000FF};
    for (DWORD size : {DWORD(sizeof(BITMAPINFOHEADER)), DWORD(sizeof(BITMAPV4HEADER)), DWORD(sizeof(BITMAPV5HEADER))}) {
        SCOPED_TRACE(size);
        const bool inside = size > sizeof(BITMAPINFOHEADER);
        std::vector<uint8_t> dib(size + (inside ? 0 : sizeof masks) + sizeof px);
        BITMAPV5HEADER h = {};
        h.bV5Size = size;
        h.bV5Width = 2;
        h.bV5Height = 1;
        h.bV5Planes = 1;
        h.bV5BitCount = 32;
        h.bV5Compression = BI_BITFIELDS;
        if (inside) {
            h.bV5RedMask = masks[0];
            h.bV5GreenMask = masks[1];
            h.bV5BlueMask = masks[2];
            h.bV5CSType = LCS_sRGB;
        }
        memcpy(dib.data(), &h, size);
        if (!inside) memcpy(dib.data() + size, masks, sizeof masks);
        memcpy(dib.data() + dib.size() - sizeof px, px, sizeof px);
        ASSERT_TRUE(OpenClipboard(nullptr));
        EmptyClipboard();
        HGLOBAL mem = GlobalAlloc(GMEM_MOVEABLE, dib.size());
        memcpy(GlobalLock(mem), dib.data(), dib.size());
        GlobalUnlock(mem);
        ASSERT_TRUE(SetClipboardData(CF_DIB, mem));
        CloseClipboard();

        void *got = nullptr;
        ASSERT_EQ(GetImageFromClipboard(nullptr, &got, nullptr), 1);
        ASSERT_NE(got, nullptr);
        auto *gh = static_cast<BITMAPINFOHEADER *>(got);
        EXPECT_EQ(gh->biBitCount, 24);
        ASSERT_GE(GetPtrLen(got), gh->biSize + 6);
        const uint8_t *bits = static_cast<uint8_t *>(got) + gh->biSize;
        EXPECT_EQ(std::vector<uint8_t>(bits, bits + 6), (std::vector<uint8_t>{0x10, 0x20, 0x30, 0x40, 0x50, 0x60}));
        FreePtr(&got);
    }
}

// A picture another program put on the clipboard that is shorter than its header says is not
// read past its end: it is refused as unreadable, and nothing is pasted.
TEST_F(ClipboardTest, APictureShorterThanItsHeaderSaysIsRefused)
{
    struct Case {
        const char *what;
        LONG width, height;
        WORD bits;
        size_t pixelBytes;  // what the block holds after the header (and colour table)
    } cases[] = {
        {"32 bits, one row of two", 2, 2, 32, 8},
        {"16 bits, no pixels", 4, 4, 16, 0},
        {"32 bits, a height that overflows the size", 0x10000, 0x10000, 32, 16},
        {"top-down 32 bits, short", 2, -3, 32, 16},
        {"8 bits, rows missing", 4, 4, 8, 8},
        {"24 bits, one byte short", 3, 1, 24, 11},
        {"no width", 0, 1, 32, 8},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        BITMAPINFOHEADER h = {sizeof h, c.width, c.height, 1, c.bits, BI_RGB};
        const size_t table = c.bits <= 8 ? (size_t(1) << c.bits) * sizeof(RGBQUAD) : 0;
        std::vector<uint8_t> dib(sizeof h + table + c.pixelBytes, 0x55);
        memcpy(dib.data(), &h, sizeof h);
        ASSERT_TRUE(OpenClipboard(nullptr));
        EmptyClipboard();
        HGLOBAL mem = GlobalAlloc(GMEM_MOVEABLE, dib.size());
        memcpy(GlobalLock(mem), dib.data(), dib.size());
        GlobalUnlock(mem);
        ASSERT_TRUE(SetClipboardData(CF_DIB, mem));
        CloseClipboard();
        ASSERT_TRUE(IsImageOnClipboard(nullptr));
        void *got = nullptr, *atoms = nullptr;
        std::vector<std::wstring> texts;
        {
            testing_util::BoxAnswerer ok(IDOK);
            EXPECT_EQ(GetImageFromClipboard(nullptr, &got, &atoms), 0);
            texts = ok.Finish();
        }
        EXPECT_EQ(got, nullptr);
        EXPECT_EQ(atoms, nullptr);
        EXPECT_EQ(texts.size(), 1u) << "the picture is told unreadable";
        FreePtr(&got);
    }
    // Whole, with room to spare after the last row: taken.
    BITMAPINFOHEADER h = {sizeof h, 3, 2, 1, 24, BI_RGB};
    std::vector<uint8_t> dib(sizeof h + 2 * 12 + 4, 0x40);
    memcpy(dib.data(), &h, sizeof h);
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    HGLOBAL mem = GlobalAlloc(GMEM_MOVEABLE, dib.size());
    memcpy(GlobalLock(mem), dib.data(), dib.size());
    GlobalUnlock(mem);
    ASSERT_TRUE(SetClipboardData(CF_DIB, mem));
    CloseClipboard();
    void *got = nullptr;
    EXPECT_EQ(GetImageFromClipboard(nullptr, &got, nullptr), 1);
    EXPECT_NE(got, nullptr);
    FreePtr(&got);
}

// A clipboard another program holds open, and a spread that cannot be copied or pasted, are
// each told by their own message.
TEST_F(ClipboardTest, AClipboardHeldElsewhereAndAFailedSpreadSayWhy)
{
    // The texts the user reads are the program's own.
    HMODULE program = LoadLibraryExW((testing_util::ProgramDir() + L"\\ORVANTE.BIN").c_str(), nullptr,
                                     LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    ASSERT_TRUE(program);
    g.hInst = program;
    HANDLE held = CreateEventW(nullptr, TRUE, FALSE, nullptr), release = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    std::thread holder([&] {
        HWND w = CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
        BOOL open = OpenClipboard(w);
        SetEvent(held);
        WaitForSingleObject(release, 10000);
        if (open) CloseClipboard();
        DestroyWindow(w);
    });
    WaitForSingleObject(held, 10000);
    std::vector<std::wstring> texts;
    {
        testing_util::BoxAnswerer boxes;
        EXPECT_FALSE(IsImageOnClipboard(nullptr));
        EXPECT_FALSE(IsAbmPageOnClipboard(nullptr));
        texts = boxes.Finish();
    }
    SetEvent(release);
    holder.join();
    CloseHandle(held);
    CloseHandle(release);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0], L"クリップボードのオープンに失敗しました。");
    EXPECT_EQ(texts[1], L"クリップボードのオープンに失敗しました。");

    // No spread shown: nothing to copy; a spread block the album cannot take is refused.
    ABM_WND none{};
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    HGLOBAL junk = GlobalAlloc(GMEM_MOVEABLE, 16);
    memset(GlobalLock(junk), 0x5A, 16);
    GlobalUnlock(junk);
    ASSERT_TRUE(SetClipboardData(g.cfAlbumPage9, junk));
    CloseClipboard();
    {
        testing_util::BoxAnswerer boxes;
        EXPECT_EQ(CopyAbmPageToClipboard(nullptr, &none), 0);
        EXPECT_EQ(PasteAbmPageFromClipboard(nullptr, &none), 0);
        texts = boxes.Finish();
    }
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0], L"見開き2ページのデータの作成に失敗しました。");
    EXPECT_EQ(texts[1], L"見開き2ページのデータの取り込みに失敗しました。");
    g.hInst = saved.hInst;
    FreeLibrary(program);
}

// The selected frames of an album go on the clipboard with their attachments; frames whose
// picture is missing or empty stay behind, and a selection of only such frames puts no block.
TEST_F(ClipboardTest, AnAlbumSelectionIsCopiedWithItsAttachments)
{
    std::wstring data = MakeTestDir(L"clip_shelf");
    CreateDirectoryW((data + L"\\0").c_str(), nullptr);
    wcscpy_s(g.bks.szDataDir, data.c_str());
    g.bks.bBrowsing = 0;
    auto put = [&](const wchar_t *name, const std::string &bytes) {
        WriteBytes(data + L"\\0\\" + name, std::vector<unsigned char>(bytes.begin(), bytes.end()));
    };
    put(L"P001.JPG", "first");
    put(L"P001.txt", "memo");
    put(L"P001.rtf", "{\\rtf1 memo}");
    put(L"P003.JPG", "");
    std::vector<ABM_FRAME> frames(3, ABM_FRAME{});
    const wchar_t *names[] = {L"P001.JPG", L"P002.JPG", L"P003.JPG"};
    for (int i = 0; i < 3; ++i) {
        wcscpy_s(frames[i].szFile, names[i]);
        frames[i].nKind = 1;
    }
    ABM_WND abm{};
    // A multi-selection exists while the album window is open.
    abm.hWnd = CreateWindowW(L"STATIC", L"", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    abm.lpFrame = frames.data();
    abm.nNum = 3;
    int selected[] = {0, 1, 2};
    abm.nFocus = 1;
    abm.lpSelFrame = selected;
    abm.nSelFrame = 2;
    abm.lpSelFrame[0] = 0;
    abm.lpSelFrame[1] = 2;
    g.lpAbm = &abm;
    g.nAbm = 1;

    ASSERT_EQ(CopyImageToClipboard(nullptr, nullptr, &abm), 1);
    void *atoms = nullptr;
    ASSERT_EQ(GetImageFromClipboard(nullptr, nullptr, &atoms), 1);
    std::vector<std::vector<ATOM_FILE_VIEW>> entries;
    ASSERT_TRUE(ReadAtomsBlock(atoms, GetPtrLen(atoms), entries));
    FreePtr(&atoms);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0][ATOM_IMAGE].name, L"P001.JPG");
    EXPECT_EQ(entries[0][ATOM_MEMO_TXT].name, L"P001.txt");
    EXPECT_EQ(entries[0][ATOM_MEMO_RTF].name, L"P001.rtf");
    EXPECT_EQ(entries[0][ATOM_MEMO_RTF].size, 12u);
    EXPECT_TRUE(entries[0][ATOM_SOUND].name.empty());

    // Only the missing and the empty picture: the given picture goes alone.
    abm.nFocus = 1;
    abm.nSelFrame = 1;
    abm.lpSelFrame[0] = 2;
    BITMAPINFOHEADER h = {sizeof h, 1, 1, 1, 24, BI_RGB};
    std::vector<uint8_t> dib(sizeof h + 4);
    memcpy(dib.data(), &h, sizeof h);
    void *image = Block(dib);
    ASSERT_EQ(CopyImageToClipboard(nullptr, image, &abm), 1);
    FreePtr(&image);
    void *got = nullptr;
    ASSERT_EQ(GetImageFromClipboard(nullptr, &got, &atoms), 1);
    EXPECT_NE(got, nullptr);
    EXPECT_EQ(atoms, nullptr);
    FreePtr(&got);

    // No spread on the clipboard: nothing pasted and nothing said.
    {
        BoxAnswerer ok(IDOK);
        EXPECT_EQ(PasteAbmPageFromClipboard(nullptr, &abm), 0);
        EXPECT_EQ(BoxAnswerer::s_seen, 0);
    }
    DestroyWindow(abm.hWnd);
    g.lpAbm = nullptr;
    g.nAbm = 0;
    RemoveTree(data);
}

// Files beside a picture go along only as the frame's own attachments: a memo holding only the
// byte-order mark is no memo (nor is its rich-text companion), an information file of neither
// kind and a spreadsheet that is no reference-drawing link stay behind.
TEST_F(ClipboardTest, OnlyTheFramesOwnAttachmentsGoAlong)
{
    std::wstring data = MakeTestDir(L"clip_own");
    CreateDirectoryW((data + L"\\0").c_str(), nullptr);
    wcscpy_s(g.bks.szDataDir, data.c_str());
    g.bks.bBrowsing = 0;
    auto put = [&](const wchar_t *name, const std::string &bytes) {
        WriteBytes(data + L"\\0\\" + name, std::vector<unsigned char>(bytes.begin(), bytes.end()));
    };
    put(L"P001.JPG", "first");
    put(L"P001.txt", std::string("\xFF\xFE", 2));
    put(L"P001.rtf", "{\\rtf1 }");
    put(L"P001.XML", "<?xml version=\"1.0\"?><other/>");
    put(L"P001.XLS", "not a drawing link");
    ABM_FRAME frame{};
    wcscpy_s(frame.szFile, L"P001.JPG");
    frame.nKind = 1;
    ABM_WND abm{};
    abm.lpFrame = &frame;
    abm.nNum = 1;
    g.lpAbm = &abm;
    g.nAbm = 1;

    ASSERT_EQ(CopyImageToClipboard(nullptr, nullptr, &abm), 1);
    void *atoms = nullptr;
    ASSERT_EQ(GetImageFromClipboard(nullptr, nullptr, &atoms), 1);
    std::vector<std::vector<ATOM_FILE_VIEW>> entries;
    ASSERT_TRUE(ReadAtomsBlock(atoms, GetPtrLen(atoms), entries));
    FreePtr(&atoms);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0][ATOM_IMAGE].name, L"P001.JPG");
    for (int r : {ATOM_MEMO_TXT, ATOM_MEMO_RTF, ATOM_INFO_XML, ATOM_DRAW_LINK})
        EXPECT_TRUE(entries[0][r].name.empty()) << "record " << r << " went along";
    g.lpAbm = nullptr;
    g.nAbm = 0;
    RemoveTree(data);
}
