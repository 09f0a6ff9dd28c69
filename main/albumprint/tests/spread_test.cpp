// Whole spreads: insertion by a layout, the layout carried to later spreads, deletion, and a
// spread copied into a block and pasted into the same or another album.
#include <gtest/gtest.h>
#include <cstring>
#include <map>
#include "ledger_fixture.h"
#include "main/albumprint/page_config.h"
#include "main/albumprint/page_config_file.h"
#include "main/albumprint/page_layout.h"
#include "main/albumprint/spread_ops.h"
#include "main/albumprint/spread_page.h"
#include "main/albumcommands/frame_ops.h"
#include "main/albumwindow/album_open.h"
#include "main/viewer/edited_image.h"
#include "main/albumcommands/abm_strings.h"
#include "main/shelfwindow/shelf_state.h"
#include "main/viewer/img_wnd.h"
#include "main/viewer/image_windows.h"
#include "main/viewer/image_window_open.h"
#include "main/viewer/save_change_dialog.h"
#include "main/albumwindow/album_view.h"
#include "main/albumwindow/album_window.h"
#include "main/albumwindow/album_thumbs.h"
#include "main/startup/globals.h"
#include "main/storage/abm_paths.h"
#include "main/storage/album_profile_ops.h"
#include "platform/Corvell/picture_ops.h"
#include "platform/Corvell/pictures.h"
#include "shared/album_profile/album_records.h"
#include "shared/caldrix/photodb.h"
#include "shared/caldrix/zedir.h"
#include "shared/testing/message_boxes.h"
#include "shared/testing/scratch.h"
#include "shared/testing/picture_bytes.h"

using namespace ledgertest;

namespace {

void Mark(ABM_WND &a, int slot, int frame, const wchar_t *text)
{
    wcscpy(a.bookmark[slot].szText, text);
    a.bookmark[slot].nFrame = uint16_t(frame);
}

int BookmarkFrame(const ABM_WND &a, const wchar_t *text)
{
    for (const ABM_BOOKMARK &b : a.bookmark)
        if (!wcscmp(b.szText, text)) return b.nFrame;
    return -1;
}

std::wstring Name(const ABM_WND &a, int k) { return a.lpFrame[k].szFile; }

// A layout file of `n` frames, frame i at (100 i, 100) .. (100 i + 90, 500).
std::wstring WriteLayout(const std::wstring &path, int n)
{
    PAGE_CONFIG_FILE pc;
    for (int i = 0; i < n; ++i) {
        ABM_FRAME f{};
        SetSrect(&f.rcFrame, int16_t(100 * i), 100, int16_t(100 * i + 90), 500);
        SetFrameFlag(&f, 9, TRUE);
        std::vector<uint8_t> rec(kPageCfgRecordSize);
        FrameToFileRecord(rec.data(), &f);
        pc.records.push_back(rec);
    }
    // The thumbnail is a picture: a layout is applied only when its pictures decode.
    pc.thumb = testing_util::JpegBytes(24, 16, RGB(250, 246, 236));
    WritePageConfigFile(path.c_str(), pc);
    return path;
}

TEST(SpreadInsert, WithoutAConfigurationFourDefaultFramesGoBeforeTheShownSpread)
{
    LedgerShelf shelf(8);
    ABM_WND &a = shelf[0];
    a.nPageAtom = 4;  // the second spread, page 2
    Mark(a, 0, 4, L"二番目");
    Mark(a, 1, 1, L"一番目");
    ASSERT_EQ(InsertLayoutPages(&a, nullptr, 0), 1);
    ASSERT_EQ(a.nNum, 12);
    FRAME_GEOM def[kDefaultPageConfigFrames];
    GetDefaultPageConfig(def);
    for (int i = 0; i < 4; ++i) {
        const ABM_FRAME &f = a.lpFrame[4 + i];
        EXPECT_EQ(f.szFile[0], 0) << i;
        EXPECT_EQ(f.nPage, 2) << i;
        EXPECT_EQ(memcmp(&f.rcFrame, &def[i].rcFrame, sizeof(SRECT)), 0) << i;
    }
    for (int k = 8; k < 12; ++k) {
        EXPECT_EQ(Name(a, k), L"IMG_" + std::to_wstring(k - 4) + L".BMP");
        EXPECT_EQ(a.lpFrame[k].nPage, 4);
    }
    EXPECT_EQ(Name(a, 0), L"IMG_0.BMP");
    EXPECT_EQ(BookmarkFrame(a, L"二番目"), 8);  // follows its picture
    EXPECT_EQ(BookmarkFrame(a, L"一番目"), 1);
}

TEST(SpreadInsert, FramesComeFromTheLayoutFile)
{
    LedgerShelf shelf(4);
    ABM_WND &a = shelf[0];
    const std::wstring layout = WriteLayout(shelf.Folder(0) + L"\\three.gll", 3);
    a.AbmTxtF.lfHeight = -17;
    ASSERT_EQ(InsertLayoutPages(&a, layout.c_str(), 0), 1);
    ASSERT_EQ(a.nNum, 7);
    for (int i = 0; i < 3; ++i) {
        const ABM_FRAME &f = a.lpFrame[i];
        EXPECT_EQ(f.rcFrame.left, 100 * i);
        EXPECT_EQ(f.nPage, 0);
        EXPECT_EQ(f.lfMemo.lfHeight, -17);
        EXPECT_TRUE(GetFrameFlag(&f, 5));
        EXPECT_TRUE(GetFrameFlag(&f, 9));
        EXPECT_EQ(f.szFile[0], 0);
    }
    EXPECT_EQ(Name(a, 3), L"IMG_0.BMP");
    EXPECT_EQ(a.lpFrame[3].nPage, 2);
}

// A layout saved with a frame the user dragged partly off the spread inserts its spread, the
// frame where the layout has it; the album's own configuration likewise, and it stays in place.
TEST(SpreadInsert, AFramePartlyOffTheSpreadIsInserted)
{
    LedgerShelf shelf(4);
    ABM_WND &a = shelf[0];
    const std::wstring layout = WriteLayout(shelf.Folder(0) + L"\\off.gll", 3);
    std::string bytes;
    {
        DWORD len = 0;
        void *data = LoadFile(layout.c_str(), &len);
        bytes.assign(static_cast<char *>(data), len);
        FreePtr(&data);
    }
    const int16_t left = -60;
    memcpy(&bytes[8224 + 332 + 2], &left, 2);  // the first frame starts left of the spread
    testing_util::WriteString(layout, bytes);
    wchar_t cfg[MAX_PATH];
    ASSERT_TRUE(GetAbmPageCfgPath(&a, cfg));
    testing_util::WriteString(cfg, bytes);
    for (const wchar_t *source : {layout.c_str(), static_cast<const wchar_t *>(nullptr)}) {
        SCOPED_TRACE(source ? "a layout file" : "the album's own configuration");
        const int before = a.nNum;
        testing_util::BoxAnswerer boxes(IDOK);
        ASSERT_EQ(InsertLayoutPages(&a, source, 0), 1);
        EXPECT_TRUE(boxes.Finish().empty());
        ASSERT_EQ(a.nNum, before + 3);
        EXPECT_EQ(a.lpFrame[0].rcFrame.left, -60);
        EXPECT_EQ(a.lpFrame[0].rcFrame.right, 90);
        EXPECT_EQ(a.lpFrame[1].rcFrame.left, 100);
    }
    EXPECT_EQ(testing_util::ReadString(cfg), bytes) << "the album's configuration stays";
}

TEST(SpreadInsert, AnUnreadableLayoutChangesNothing)
{
    LedgerShelf shelf(8);
    ABM_WND &a = shelf[0];
    a.nPageAtom = 4;
    const std::wstring layout = WriteLayout(shelf.Folder(0) + L"\\cut.gll", 3);
    std::string bytes;
    {
        DWORD len = 0;
        void *data = LoadFile(layout.c_str(), &len);
        bytes.assign(static_cast<char *>(data), len);
        FreePtr(&data);
    }
    testing_util::WriteString(layout, bytes.substr(0, 8224 + 432 + 100));  // the second record cut
    std::vector<ABM_FRAME> before(a.lpFrame, a.lpFrame + a.nNum);
    EXPECT_EQ(InsertLayoutPages(&a, layout.c_str(), 0), 0);
    ASSERT_EQ(a.nNum, 8);
    for (int k = 0; k < 8; ++k) {
        EXPECT_EQ(Name(a, k), std::wstring(before[size_t(k)].szFile)) << k;
        EXPECT_EQ(a.lpFrame[k].nPage, before[size_t(k)].nPage) << k;
    }
}

TEST(SpreadLayout, LaterSpreadsTakeTheShownArrangementAndTheAlbumGrowsToWholeSpreads)
{
    LedgerShelf shelf(10);
    ABM_WND &a = shelf[0];
    for (int i = 0; i < 4; ++i) SetSrect(&a.lpFrame[i].rcFrame, int16_t(10 * i), 11, int16_t(10 * i + 5), 22);
    SetFrameFlag(&a.lpFrame[2], 10, TRUE);
    SetFrameFlag(&a.lpFrame[2], 1, FALSE);  // content flags stay with their frames
    ASSERT_EQ(ApplySpreadLayoutToRest(&a, 0), 1);
    ASSERT_EQ(a.nNum, 12);
    for (int k = 4; k < 12; ++k) {
        EXPECT_EQ(a.lpFrame[k].rcFrame.left, 10 * (k % 4)) << k;
        EXPECT_EQ(a.lpFrame[k].nPage, k < 8 ? 2 : 4) << k;
        EXPECT_EQ(GetFrameFlag(&a.lpFrame[k], 10) != 0, k % 4 == 2) << k;
    }
    for (int k = 4; k < 10; ++k) {
        EXPECT_EQ(Name(a, k), L"IMG_" + std::to_wstring(k) + L".BMP");
        EXPECT_TRUE(GetFrameFlag(&a.lpFrame[k], 1)) << k;
    }
    // The last spread shown: nothing to do, and no question.
    a.nPageAtom = 8;
    testing_util::BoxAnswerer boxes(IDOK);
    EXPECT_EQ(ApplySpreadLayoutToRest(&a, 1), 1);
    EXPECT_EQ(boxes.Finish().size(), 0u);
}

struct EmptyAlbum : LedgerShelf {
    explicit EmptyAlbum(int n) : LedgerShelf(n)
    {
        for (int k = 0; k < n; ++k) {
            FreeFrameThumb(&abm[0], k);
            abm[0].lpFrame[k].szFile[0] = 0;
            abm[0].lpFrame[k].nKind = 0;
        }
        g.set.TrashAbm = 0;
    }
};

TEST(SpreadDelete, TheShownSpreadGoesAndBookmarksFollow)
{
    EmptyAlbum shelf(12);
    ABM_WND &a = shelf[0];
    for (int k = 0; k < 12; ++k) a.lpFrame[k].rcFrame.left = int16_t(k);
    a.nPageAtom = 4;
    Mark(a, 0, 5, L"消える");
    Mark(a, 1, 9, L"残る");
    Mark(a, 2, 2, L"前");
    ASSERT_EQ(DeleteSpreadCmdProc(nullptr, &a, 0), 1);
    ASSERT_EQ(a.nNum, 8);
    EXPECT_EQ(BookmarkFrame(a, L"消える"), -1);
    EXPECT_EQ(BookmarkFrame(a, L"残る"), 5);  // the same frame as before
    EXPECT_EQ(BookmarkFrame(a, L"前"), 2);
    for (int k = 4; k < 8; ++k) {
        EXPECT_EQ(a.lpFrame[k].rcFrame.left, k + 4);
        EXPECT_EQ(a.lpFrame[k].nPage, 2);
    }
    // The last spread: the album is cut there.
    a.nPageAtom = 4;
    ASSERT_EQ(DeleteSpreadCmdProc(nullptr, &a, 0), 1);
    EXPECT_EQ(a.nNum, 4);
    // The only spread: the album is emptied but keeps its frames.
    a.nPageAtom = 0;
    ASSERT_EQ(DeleteSpreadCmdProc(nullptr, &a, 0), 1);
    EXPECT_EQ(a.nNum, 4);
}

TEST(SpreadDelete, PicturesAreDeletedOnlyAfterTwoYeses)
{
    LedgerShelf shelf(8);
    ABM_WND &a = shelf[0];
    g.set.TrashAbm = 0;
    a.nPageAtom = 0;
    {
        testing_util::BoxAnswerer boxes({IDYES, IDNO});
        EXPECT_EQ(DeleteSpreadCmdProc(nullptr, &a, 1), 1);
        EXPECT_EQ(boxes.Finish().size(), 2u);
    }
    EXPECT_EQ(a.nNum, 8);
    EXPECT_EQ(Name(a, 0), L"IMG_0.BMP");
    {
        testing_util::BoxAnswerer boxes({IDNO});
        EXPECT_EQ(DeleteSpreadCmdProc(nullptr, &a, 1), 1);
        EXPECT_EQ(boxes.Finish().size(), 1u);
    }
    EXPECT_EQ(a.nNum, 8);
}

TEST(PageConfiguration, FramesWithPicturesAreCutOnlyAfterTheUserAgrees)
{
    for (int answer : {IDNO, IDYES}) {
        LedgerShelf shelf(8);
        ABM_WND &a = shelf[0];
        wchar_t cfg[MAX_PATH];
        GetAbmPageCfgPath(&a, cfg);
        WriteLayout(cfg, 3);
        testing_util::BoxAnswerer boxes(answer);
        const int r = ApplyPageConfigToAlbum(&a, 0, 2);  // one spread of three frames
        EXPECT_EQ(boxes.Finish().size(), 1u);
        if (answer == IDNO) {
            EXPECT_EQ(r, 0);
            ASSERT_EQ(a.nNum, 8);
            EXPECT_EQ(Name(a, 7), L"IMG_7.BMP");
        } else {
            EXPECT_EQ(r, 1);
            EXPECT_EQ(a.nNum, 3);
        }
    }
    // Growing asks nothing: five frames become two whole spreads of four.
    LedgerShelf shelf(5);
    testing_util::BoxAnswerer boxes(IDNO);
    EXPECT_EQ(ApplyPageConfigToAlbum(&shelf[0], 0, 0), 1);
    EXPECT_EQ(boxes.Finish().size(), 0u);
    EXPECT_EQ(shelf[0].nNum, 8);
    EXPECT_EQ(shelf[0].lpFrame[7].nPage, 2);
    EXPECT_EQ(Name(shelf[0], 4), L"IMG_4.BMP");
}

// A layout file of four frames whose records carry the marks of attachments (sound, memo,
// animation, rich text, photo information, reference drawing) beside the layout flag 4.
void WriteMarkedLayout(const std::wstring &path)
{
    PAGE_CONFIG_FILE pc;
    for (int i = 0; i < 4; ++i) {
        ABM_FRAME f{};
        SetSrect(&f.rcFrame, int16_t(200 * i), 100, int16_t(200 * i + 150), 500);
        for (int b : {0, 1, 2, 4, 16, 17, 23}) SetFrameFlag(&f, b, TRUE);
        std::vector<uint8_t> rec(kPageCfgRecordSize);
        FrameToFileRecord(rec.data(), &f);
        pc.records.push_back(rec);
    }
    pc.thumb = testing_util::JpegBytes(24, 16, RGB(250, 246, 236));
    WritePageConfigFile(path.c_str(), pc);
}

// Frame k's flags, as a bit mask.
unsigned Flags(const ABM_FRAME &f)
{
    unsigned m = 0;
    for (int b = 0; b < FRAME_FLAG_COUNT; ++b)
        if (GetFrameFlag(&f, b)) m |= 1u << b;
    return m;
}

unsigned LayoutMask()
{
    unsigned m = 0;
    for (int b = 0; b < FRAME_FLAG_COUNT; ++b)
        if (IsLayoutFrameFlag(b)) m |= 1u << b;
    return m;
}

// The frames back from the album profile, as a later opening reads them.
void StoreAndRelease(ABM_WND &a)
{
    SaveAlbumProfile(&a, 0, 0, 1);
    for (int k = 0; k < a.nNum; ++k) FreeFrameThumb(&a, k);
    FreePtr(&a.lpFrame);
}

} // namespace

// A page layout sets and clears only its own flags: the marks of the frames' sound, memo,
// animation, information and drawings stay what the frames hold, on every road a layout takes
// into the album (laying the album out again, a spread inserted by it, frames added by it).
TEST(PageConfiguration, ALayoutGivesTheFramesOnlyItsOwnFlags)
{
    LedgerShelf shelf(4);
    ABM_WND &a = shelf[0];
    wchar_t cfg[MAX_PATH];
    GetAbmPageCfgPath(&a, cfg);
    WriteMarkedLayout(cfg);
    SetFrameFlag(&a.lpFrame[0], 9, TRUE);  // a shadow the new layout does not have
    SetFrameFlag(&a.lpFrame[1], 3, TRUE);  // the frame's own setting
    std::vector<unsigned> before;
    for (int k = 0; k < a.nNum; ++k) before.push_back(Flags(a.lpFrame[k]));
    const unsigned layout = LayoutMask(), four = 1u << 4, five = 1u << 5;
    StoreAndRelease(a);
    ASSERT_EQ(ApplyPageConfigToAlbum(&a, 0, 0), 1);
    if (a.lpFrame) StoreAndRelease(a);
    ASSERT_TRUE(LoadAlbumProfile(&a, 0, 1, 0));
    ASSERT_EQ(a.nNum, 4);
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(Flags(a.lpFrame[k]) & ~layout, before[size_t(k)] & ~layout) << "marks not the frame's own";
        EXPECT_EQ(Flags(a.lpFrame[k]) & layout, four) << "the layout's flags, set and cleared";
    }
    // A spread inserted by the album's layout: empty frames with the layout's flags only.
    a.nPageAtom = 0;
    ASSERT_EQ(InsertLayoutPages(&a, nullptr, 0), 1);
    ASSERT_EQ(a.nNum, 8);
    for (int k = 0; k < 4; ++k) EXPECT_EQ(Flags(a.lpFrame[k]), four | five) << "inserted frame " << k;
    // Frames added by a larger frame count: a whole spread of the layout.
    StoreAndRelease(a);
    ASSERT_EQ(SetAbmFrameCount(nullptr, &a, 9, 0), 1);
    ASSERT_TRUE(a.lpFrame || LoadAlbumProfile(&a, 0, 1, 0));
    ASSERT_EQ(a.nNum, 12);
    for (int k = 8; k < 12; ++k) EXPECT_EQ(Flags(a.lpFrame[k]), four | five) << "added frame " << k;
}

// Without a configuration file the album is laid out by the built-in one, whose flag words are
// clear: the layout flags an earlier layout gave the frames go, the frames' own marks stay.
TEST(PageConfiguration, TheBuiltInLayoutClearsTheLayoutFlags)
{
    LedgerShelf shelf(4);
    ABM_WND &a = shelf[0];
    wchar_t cfg[MAX_PATH];
    GetAbmPageCfgPath(&a, cfg);
    DeleteFileW(cfg);
    const unsigned layout = LayoutMask();
    ASSERT_NE(layout, 0u);
    for (int k = 0; k < a.nNum; ++k)
        for (int b = 0; b < FRAME_FLAG_COUNT; ++b)
            if (IsLayoutFrameFlag(b) || b == 3) SetFrameFlag(&a.lpFrame[k], b, TRUE);
    std::vector<unsigned> before;
    for (int k = 0; k < a.nNum; ++k) before.push_back(Flags(a.lpFrame[k]));
    StoreAndRelease(a);
    ASSERT_EQ(ApplyPageConfigToAlbum(&a, 0, 0), 1);
    if (a.lpFrame) StoreAndRelease(a);
    ASSERT_TRUE(LoadAlbumProfile(&a, 0, 1, 0));
    ASSERT_EQ(a.nNum, 4);
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(Flags(a.lpFrame[k]) & layout, 0u) << "the layout's flags are cleared";
        EXPECT_EQ(Flags(a.lpFrame[k]) & ~layout, before[size_t(k)] & ~layout) << "the frame's own marks stay";
        EXPECT_EQ(a.lpFrame[k].rcFrame.left, std::vector<int>({23, 170, 520, 667})[size_t(k)]);
    }
}

// Frames cut off by a smaller page count give up their pictures and cell windows, taken before
// the array shrinks: none is read from memory the shrink has given back.
TEST(PageConfiguration, TheCutFramesPicturesAreFreedFromWhatTheyHeld)
{
    LedgerShelf shelf(4);
    ABM_WND &a = shelf[0];
    wchar_t cfg[MAX_PATH];
    GetAbmPageCfgPath(&a, cfg);
    WriteLayout(cfg, 4);
    // Many empty frames, each holding a picture block: a shrink to one spread gives most of the
    // array back to the heap.
    const int total = 700;
    void *grown = ReAllocPtr2(a.lpFrame, sizeof(ABM_FRAME) * size_t(total), 0x40000);
    ASSERT_NE(grown, nullptr);
    a.lpFrame = static_cast<ABM_FRAME *>(grown);
    std::vector<void *> pictures;
    std::vector<HWND> cells;
    for (int k = a.nNum; k < total; ++k) {
        a.lpFrame[k] = ABM_FRAME{};
        a.lpFrame[k].nPage = uint16_t(k / 4 * 2);
        a.lpFrame[k].hImage = AllocPtr(64);
        pictures.push_back(a.lpFrame[k].hImage);
        if (k % 100 == 0) {
            a.lpFrame[k].hCell = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 8, 8, nullptr, nullptr, nullptr, nullptr);
            cells.push_back(a.lpFrame[k].hCell);
        }
    }
    a.nNum = total;
    testing_util::BoxAnswerer boxes(IDYES);
    ASSERT_EQ(ApplyPageConfigToAlbum(&a, 0, 2), 1);
    boxes.Finish();
    EXPECT_EQ(a.nNum, 4);
    EXPECT_TRUE(HeapValidate(GetProcessHeap(), 0, nullptr)) << "the heap is damaged";
    int stillHeld = 0;
    for (void *p : pictures)
        if (HeapValidate(GetProcessHeap(), 0, static_cast<uint8_t *>(p) - 32)) ++stillHeld;
    EXPECT_LE(stillHeld, int(pictures.size()) / 20) << "pictures of cut frames are never freed";
    for (HWND cell : cells) EXPECT_FALSE(IsWindow(cell)) << "a cut frame's cell window is left";
    for (HWND cell : cells)
        if (IsWindow(cell)) DestroyWindow(cell);
}

// A page configuration that is there but cannot be opened (another program holds it) is no
// missing one: the album keeps its layout, nothing is put aside, and the reader says so.
TEST(PageConfiguration, AConfigurationThatCannotBeOpenedIsNotTakenForNone)
{
    LedgerShelf shelf(6);
    ABM_WND &a = shelf[0];
    wchar_t cfg[MAX_PATH];
    GetAbmPageCfgPath(&a, cfg);
    WriteLayout(cfg, 3);
    std::vector<SRECT> before;
    for (int k = 0; k < a.nNum; ++k) before.push_back(a.lpFrame[k].rcFrame);
    HANDLE held = CreateFileW(cfg, GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    EXPECT_EQ(LoadPageConfig(&a, nullptr, nullptr), 0) << "taken for the built-in four frames";
    {
        testing_util::BoxAnswerer boxes(IDOK);
        EXPECT_EQ(ApplyPageConfigToAlbum(&a, 0, 0), 0);
        SRECT *frames = nullptr, *memos = nullptr;
        int count = -1;
        EXPECT_EQ(ReadPageConfigFrames(&a, &frames, &memos, &count), 0);
        FreePtr(&frames);
        FreePtr(&memos);
        a.nPageAtom = 0;
        EXPECT_EQ(InsertLayoutPages(&a, nullptr, 0), 0);
        EXPECT_GE(boxes.Finish().size(), 2u) << "the readers that tell the user said nothing";
    }
    ASSERT_EQ(a.nNum, 6);
    for (int k = 0; k < a.nNum; ++k) {
        EXPECT_EQ(a.lpFrame[k].rcFrame.left, before[size_t(k)].left) << k;
        EXPECT_EQ(a.lpFrame[k].rcFrame.right, before[size_t(k)].right) << k;
    }
    CloseHandle(held);
    EXPECT_NE(GetFileAttributesW(cfg), INVALID_FILE_ATTRIBUTES) << "the configuration was put aside";
    EXPECT_EQ(LoadPageConfig(&a, nullptr, nullptr), 3);
}

// Asked only for its frames per spread, the configuration answers from its header: records
// cut short or out of place behind it do not matter there (the full read refuses them and puts
// the file aside); a header that is cut short or carries another tag gives 0 and goes aside.
TEST(PageConfiguration, TheCountAloneComesFromTheHeader)
{
    const struct {
        const char *name;
        size_t keep;        // bytes of the written file kept (0: all)
        bool foreign;       // the tag damaged
        int count;          // the count-only answer
        bool putAside;      // by the count-only call
    } cases[] = {
        {"whole", 0, false, 3, false},
        {"records cut short", kPageCfgHeaderSize + kPageCfgRecordSize + 10, false, 3, false},
        {"header only", kPageCfgHeaderSize, false, 3, false},
        {"header cut short", kPageCfgHeaderSize - 1, false, 0, true},
        {"another tag", 0, true, 0, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        LedgerShelf shelf(6);
        ABM_WND &a = shelf[0];
        wchar_t cfg[MAX_PATH];
        GetAbmPageCfgPath(&a, cfg);
        WriteLayout(cfg, 3);
        std::vector<uint8_t> bytes = testing_util::ReadBytes(cfg);
        if (c.keep) bytes.resize(c.keep);
        if (c.foreign) bytes[3] ^= 0x20;
        ASSERT_TRUE(testing_util::WriteBytes(cfg, bytes));
        const std::wstring aside = std::wstring(cfg) + L".bad";
        testing_util::BoxAnswerer boxes(IDOK);
        EXPECT_EQ(LoadPageConfig(&a, nullptr, nullptr), c.count);
        EXPECT_EQ(GetFileAttributesW(aside.c_str()) != INVALID_FILE_ATTRIBUTES, c.putAside);
        if (c.count && c.keep) {
            // The frames themselves cannot be had from it: the full read fails as a whole.
            FRAME_GEOM *geoms = nullptr;
            uint8_t *flags = nullptr;
            EXPECT_EQ(LoadPageConfig(&a, &geoms, &flags), 0);
            EXPECT_EQ(geoms, nullptr);
            EXPECT_EQ(flags, nullptr);
            EXPECT_NE(GetFileAttributesW(aside.c_str()), INVALID_FILE_ATTRIBUTES);
        }
        // Once aside, the album goes on with the built-in four frames.
        if (c.putAside) EXPECT_EQ(LoadPageConfig(&a, nullptr, nullptr), 4);
    }
}

namespace {

// --- copy and paste -------------------------------------------------------------------------

struct OpenSpread {
    ABM_WND &a;
    explicit OpenSpread(ABM_WND &album) : a(album)
    {
        SaveAlbumProfile(&a, 0, 0, 1);
        for (int k = 0; k < a.nNum; ++k) FreeFrameThumb(&a, k);
        FreePtr(&a.lpFrame);
        OpenAlbumWindow(nullptr, &a, 1);
        if (a.hWnd) SendMessageW(a.hWnd, WM_KEYDOWN, VK_RIGHT, 0);
        abmwtest::Pump(50);
    }
    ~OpenSpread()
    {
        if (a.hWnd) DestroyWindow(a.hWnd);
        abmwtest::Pump(20);
    }
    bool ok() const { return a.hWnd && GetAbmView(&a) && !GetAbmView(&a)->bFrontCover; }
};

// The names of the frames that hold pictures, in frame order; a picture of another name than
// the album's own "IMG_" ones shows as "*".
std::vector<std::wstring> Pictures(const ABM_WND &a)
{
    std::vector<std::wstring> out;
    for (int k = 0; k < a.nNum; ++k)
        if (a.lpFrame[k].szFile[0]) out.push_back(Name(a, k).rfind(L"IMG_", 0) == 0 ? Name(a, k) : L"*");
    return out;
}

// The album's image windows close before its spread goes; a picture saved from one "as another
// picture in the album" is handed over in a posted message and comes in after the deletion. It
// follows its frame where that frame is now, or comes behind the last picture when its frame
// went with the spread.
TEST(SpreadDelete, APictureSavedAsANewFrameMeanwhileFollowsItsFrame)
{
    using Names = std::vector<std::wstring>;
    struct Case {
        const char *what;
        int saved;
        Names after;
    } cases[] = {
        {"its frame moved forward", 9,
         {L"IMG_0.BMP", L"IMG_1.BMP", L"IMG_2.BMP", L"IMG_3.BMP", L"IMG_8.BMP", L"IMG_9.BMP", L"*", L"IMG_10.BMP", L"IMG_11.BMP"}},
        {"its frame went with the spread", 5,
         {L"IMG_0.BMP", L"IMG_1.BMP", L"IMG_2.BMP", L"IMG_3.BMP", L"IMG_8.BMP", L"IMG_9.BMP", L"IMG_10.BMP", L"IMG_11.BMP", L"*"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        LedgerShelf shelf(12);
        ABM_WND &a = shelf[0];
        g.set.TrashAbm = 0;
        a.FixThumb = 1;
        OpenSpread open(a);
        ASSERT_TRUE(open.ok());
        ASSERT_EQ(a.FixThumb, 1);
        wchar_t shown[MAX_PATH];
        ASSERT_TRUE(GetFrameFilePath(&a, c.saved, shown));
        void *dib = CreateDib(40, 30, 24, RGB(200, 30, 30));
        SAVE_CHANGE_ANSWER answer{SAVE_CHANGE_NEW_FRAME, 1, 0};
        ASSERT_EQ(SaveEditedImage(nullptr, shown, dib, CORVELL_IMG_BMP, 0, &answer), 1);
        FreePtr(&dib);
        a.nPageAtom = 4;
        ASSERT_EQ(DeleteSpreadCmdProc(nullptr, &a, 0), 1);
        abmwtest::Pump(100);  // the handed-over picture arrives
        EXPECT_EQ(Pictures(a), c.after);
    }
}

// The image windows on the deleted spread's pictures take in their edits and close without a
// question (their pictures go); a changed window on a later frame stays open, still changed,
// and names its frame where that frame is now.
TEST(SpreadDelete, TheSpreadsImageWindowsCloseUnaskedAndOthersFollowTheirFrames)
{
    LedgerShelf shelf(12);
    ABM_WND &a = shelf[0];
    g.set.TrashAbm = 0;
    const int index = GetAbmIndex(&a);
    ASSERT_GE(index, 0);
    wchar_t gone[MAX_PATH], kept[MAX_PATH];
    ASSERT_TRUE(GetFrameFilePath(&a, 5, gone));
    ASSERT_TRUE(GetFrameFilePath(&a, 9, kept));
    ASSERT_TRUE(OpenImageWindow(nullptr, gone, index, 5, 0, 0));
    ASSERT_TRUE(OpenImageWindow(nullptr, kept, index, 9, 0, 0));
    for (const wchar_t *file : {gone, kept}) {
        IMG_WND *rec = FindImgWndByFile(file, true);
        ASSERT_NE(rec, nullptr);
        rec->pUndoDib = CreateDib(8, 8, 24, RGB(0, 0, 0));   // an edit not saved yet
    }
    a.nPageAtom = 4;
    {
        testing_util::BoxAnswerer boxes(IDCANCEL);   // a save question ends unsaved
        ASSERT_EQ(DeleteSpreadCmdProc(nullptr, &a, 0), 1);
        abmwtest::Pump(50);
        EXPECT_EQ(boxes.Finish(), std::vector<std::wstring>{}) << "a window of the spread asked to save";
    }
    EXPECT_EQ(FindImgWndByFile(gone, true), nullptr);
    IMG_WND *later = FindImgWndByFile(kept, true);
    ASSERT_NE(later, nullptr) << "a window of a later spread was closed";
    EXPECT_NE(later->pUndoDib, nullptr);
    EXPECT_EQ(later->nFrame, 5);
    EXPECT_EQ(Name(a, 5), L"IMG_9.BMP");
    FreePtr(&later->pUndoDib);
    {
        testing_util::BoxAnswerer boxes(IDCANCEL);
        DestroyAllImageWindows();
        abmwtest::Pump(50);
    }
}

// On a shared bookshelf the spread's pictures go into the deleted-images album only where
// that can be done: without that album the bookshelf must be this computer's alone; once it is
// there, another computer on the bookshelf is no hindrance unless it uses that album.
TEST(SpreadDelete, OnASharedBookshelfTheDeletedImagesAlbumMustBeFree)
{
    LedgerShelf shelf(16);
    ABM_WND &a = shelf[0];
    g.set.TrashAbm = 1;
    const std::wstring trashTitle = LoadMyString(g.hInst, IDS_TRASH_ALBUM_TITLE);
    ASSERT_FALSE(trashTitle.empty());
    const std::wstring net = std::wstring(g.bks.szDataDir) + L"\\NetProf.dat";
    testing_util::WriteBytes(net, "", 0);
    WritePrivateProfileStringW(L"USED", L"0", L"PC-A", net.c_str());
    WritePrivateProfileStringW(L"USED", L"1", L"PC-B", net.c_str());
    const std::wstring keptNet = g.szNetProf, keptId = g.szComputerId;
    wcscpy(g.szNetProf, net.c_str());
    wcscpy(g.szComputerId, L"PC-A");
    g_shelf.bBksShared = 1;
    const struct {
        const char *what;
        bool trash;        // album 1 is the deleted-images album
        bool trashInUse;   // marked by PC-B
        bool refused;
    } steps[] = {
        {"no deleted-images album, another computer on the bookshelf", false, false, true},
        {"the album there, another computer on the bookshelf", true, false, false},
        {"the album in use on another computer", true, true, true},
    };
    for (const auto &st : steps) {
        SCOPED_TRACE(st.what);
        lstrcpynW(shelf[1].szName, st.trash ? trashTitle.c_str() : L"別のアルバム", _countof(shelf[1].szName));
        WritePrivateProfileStringW(L"USEDABM", L"1", st.trashInUse ? L"PC-B" : nullptr, net.c_str());
        a.nPageAtom = 0;
        const int before = a.nNum;
        const std::wstring first = Name(a, 0);
        std::vector<std::wstring> boxes;
        {
            testing_util::BoxAnswerer answer(IDOK);
            EXPECT_EQ(DeleteSpreadCmdProc(nullptr, &a, 0), st.refused ? 0 : 1);
            boxes = answer.Finish();
        }
        ASSERT_EQ(boxes.size(), st.refused ? 1u : 0u) << testing::PrintToString(boxes);
        if (st.refused) EXPECT_NE(boxes[0].find(L"この本棚は他のコンピュータで使用中"), std::wstring::npos) << testing::PrintToString(boxes);
        EXPECT_EQ(a.nNum, st.refused ? before : before - 4);
        if (st.refused) EXPECT_EQ(Name(a, 0), first) << "a refused deletion changed the album";
    }
    g_shelf.bBksShared = 0;
    wcscpy(g.szNetProf, keptNet.c_str());
    wcscpy(g.szComputerId, keptId.c_str());
    g.set.TrashAbm = 0;
}

// A frame array that cannot be made smaller after frames were taken out of it keeps its room,
// but the count comes down all the same: no two frames are left naming the same picture.
TEST(SpreadDelete, AFailedShrinkLeavesNoFrameTwice)
{
    using Names = std::vector<std::wstring>;
    struct Case {
        const char *what;
        bool spread;
        Names after;
    } cases[] = {
        {"spread deleted", true,
         {L"IMG_0.BMP", L"IMG_1.BMP", L"IMG_2.BMP", L"IMG_3.BMP", L"IMG_8.BMP", L"IMG_9.BMP", L"IMG_10.BMP", L"IMG_11.BMP"}},
        {"frame removed", false,
         {L"IMG_0.BMP", L"IMG_1.BMP", L"IMG_2.BMP", L"IMG_3.BMP", L"IMG_4.BMP", L"IMG_6.BMP", L"IMG_7.BMP", L"IMG_8.BMP",
          L"IMG_9.BMP", L"IMG_10.BMP", L"IMG_11.BMP"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        LedgerShelf shelf(12);
        ABM_WND &a = shelf[0];
        g.set.TrashAbm = 0;
        a.FixThumb = 0;
        a.nPageAtom = 4;
        FailNextResizeForTests(a.lpFrame);
        if (c.spread) EXPECT_EQ(DeleteSpreadCmdProc(nullptr, &a, 0), 1);
        else EXPECT_EQ(RemoveFrame(nullptr, &a, 5), 1);
        FailNextResizeForTests(nullptr);
        EXPECT_EQ(a.nNum, int(c.after.size()));
        EXPECT_EQ(Pictures(a), c.after);
        EXPECT_EQ(size_t(GetPtrLen(a.lpFrame)), 12 * sizeof(ABM_FRAME)) << "the block kept its size: the shrink failed";
        auto exists = [&](const std::wstring &n) { return CheckFileExistence((shelf.Folder(0) + L"\\" + n).c_str()) == 1; };
        EXPECT_FALSE(exists(L"IMG_5.BMP")) << "the deleted picture is gone";
        for (const std::wstring &n : c.after) EXPECT_TRUE(exists(n)) << std::string(n.begin(), n.end());
    }
}

struct Block {
    void *p = nullptr;
    ~Block() { FreePtr(&p); }
    size_t size() const { return GetPtrLen(p); }
    const uint8_t *bytes() const { return static_cast<const uint8_t *>(p); }
};

TEST(SpreadPaste, ABlockIsReadOnlyWithinItsLengths)
{
    LedgerShelf shelf(4);
    OpenSpread open(shelf[0]);
    ASSERT_TRUE(open.ok());
    Block b;
    ASSERT_EQ(CopySpreadPage(&shelf[0], &b.p), 1);
    SPREAD_BLOCK parsed;
    ASSERT_TRUE(ParseSpreadBlock(b.p, b.size(), &parsed));
    ASSERT_EQ(parsed.items.size(), 5u);  // four frames and the background
    EXPECT_TRUE(parsed.items[0].hasPicture);
    EXPECT_GT(parsed.items[0].len[1], 0u);  // the image file
    EXPECT_GT(parsed.items[0].len[2], 0u);  // the memo
    // Every cut of the block is refused.
    for (size_t len : {size_t(0), size_t(55), size_t(56), size_t(56 + 879), b.size() / 2, b.size() - 1})
        EXPECT_FALSE(ParseSpreadBlock(b.p, len, &parsed)) << len;
    // Lengths and counts that run past the end.
    std::vector<uint8_t> m(b.bytes(), b.bytes() + b.size());
    auto put = [&](size_t off, uint32_t v) { memcpy(&m[off], &v, 4); };
    std::vector<uint8_t> keep = m;
    put(56 + 880, 0xFFFFFFF0u);  // the first part's length
    EXPECT_FALSE(ParseSpreadBlock(m.data(), m.size(), &parsed));
    m = keep;
    put(48, 6);  // one item more than there is
    EXPECT_FALSE(ParseSpreadBlock(m.data(), m.size(), &parsed));
    put(48, 0);
    EXPECT_FALSE(ParseSpreadBlock(m.data(), m.size(), &parsed));
    put(48, 0x7FFFFFFF);
    EXPECT_FALSE(ParseSpreadBlock(m.data(), m.size(), &parsed));
    m = keep;
    m[0] = 'T';  // another tag
    EXPECT_FALSE(ParseSpreadBlock(m.data(), m.size(), &parsed));
    // A block that is refused changes nothing.
    void *foreign = AllocPtr(m.size());
    memcpy(foreign, m.data(), m.size());
    const int before = shelf[0].nNum;
    EXPECT_EQ(PasteSpreadPage(&shelf[0], foreign), 0);
    EXPECT_EQ(shelf[0].nNum, before);
    FreePtr(&foreign);
}

// The copied spread's background is the album window's background pixel for pixel, in a file
// whose name says what it is; pasted elsewhere it becomes that file.
TEST(SpreadPaste, TheBackgroundIsCopiedExactly)
{
    LedgerShelf shelf(4);
    ABM_WND &src = shelf[0];
    Block b;
    void *window = nullptr;
    {
        OpenSpread open(src);
        ASSERT_TRUE(open.ok());
        ASSERT_EQ(CopySpreadPage(&src, &b.p), 1);
        ABM_VIEW *v = GetAbmView(&src);
        ASSERT_TRUE(v && v->hPageBack);
        window = DibFromBitmap(v->hPageBack, nullptr, 24);
    }
    ASSERT_NE(window, nullptr);
    SPREAD_BLOCK parsed;
    ASSERT_TRUE(ParseSpreadBlock(b.p, b.size(), &parsed));
    const SPREAD_ITEM &back = parsed.items.back();
    ABM_FRAME f{};
    AbmFrameFromBytes(f, back.frame);
    EXPECT_EQ(std::wstring(f.szFile), L"back.jpg");
    void *copied = DibFromMemoryImage(back.part[1], back.len[1]);
    ASSERT_NE(copied, nullptr);
    int w = 0, h = 0, cw = 0, ch = 0;
    GetDibSize(window, &w, &h);
    GetDibSize(copied, &cw, &ch);
    ASSERT_EQ(std::make_pair(cw, ch), std::make_pair(w, h));
    const size_t bytes = size_t((w * 3 + 3) / 4 * 4) * size_t(h);
    EXPECT_EQ(memcmp(static_cast<const uint8_t *>(copied) + sizeof(BITMAPINFOHEADER),
                     static_cast<const uint8_t *>(window) + sizeof(BITMAPINFOHEADER), bytes), 0);
    FreePtr(&copied);
    FreePtr(&window);

    ABM_WND &dst = shelf[1];
    wchar_t cfg[MAX_PATH];
    GetAbmPageCfgPath(&dst, cfg);
    WriteLayout(cfg, 2);
    OpenSpread open(dst);
    ASSERT_TRUE(open.ok());
    const int before = dst.nNum;
    void *copy = GetPtrCopy(b.p);
    ASSERT_EQ(PasteSpreadPage(&dst, copy), 1);
    FreePtr(&copy);
    ASSERT_EQ(dst.nNum, before + 5);
    wchar_t path[MAX_PATH];
    ASSERT_TRUE(GetFrameFilePath(&dst, 4, path));
    EXPECT_EQ(std::wstring(dst.lpFrame[4].szFile), L"back.jpg");
    EXPECT_EQ(IsImage(path), CORVELL_KIND_LOSSLESS_JPEG);
}

TEST(SpreadPaste, IntoTheSameAlbumWithoutTheBackgroundUnderFreeNames)
{
    LedgerShelf shelf(4);
    OpenSpread open(shelf[0]);
    ASSERT_TRUE(open.ok());
    ABM_WND &a = shelf[0];
    Block b;
    ASSERT_EQ(CopySpreadPage(&a, &b.p), 1);
    ASSERT_EQ(PasteSpreadPage(&a, b.p), 1);
    ASSERT_EQ(a.nNum, 8);  // the same configuration: no background frame
    for (int k = 0; k < 4; ++k) {
        const std::wstring pasted = Name(a, k), original = Name(a, k + 4);
        EXPECT_EQ(original, L"IMG_" + std::to_wstring(k) + L".BMP");
        EXPECT_NE(pasted, original);
        wchar_t path[MAX_PATH];
        ASSERT_TRUE(GetFrameFilePath(&a, k, path));
        EXPECT_EQ(GetFileAttributesW(path) != INVALID_FILE_ATTRIBUTES, true) << k;
        ASSERT_TRUE(GetFrameTxtPath(&a, k, path));
        EXPECT_EQ(GetFileAttributesW(path) != INVALID_FILE_ATTRIBUTES, true) << "the memo follows the new name " << k;
        EXPECT_EQ(a.lpFrame[k].nPage, 0);
        EXPECT_EQ(a.lpFrame[k + 4].nPage, 2);
    }
}

TEST(SpreadPaste, IntoAnotherConfigurationWithTheBackgroundAndConfinedToTheAlbumFolder)
{
    LedgerShelf shelf(4);
    ABM_WND &src = shelf[0];
    Block b;
    {
        OpenSpread open(src);
        ASSERT_TRUE(open.ok());
        ASSERT_EQ(CopySpreadPage(&src, &b.p), 1);
    }
    // A frame name that tries to leave the album folder.
    std::vector<uint8_t> m(b.bytes(), b.bytes() + b.size());
    const wchar_t *evil = L"..\\..\\evil.bmp";
    memset(&m[56 + 4], 0, 520);
    memcpy(&m[56 + 4], evil, wcslen(evil) * 2);
    void *block = AllocPtr(m.size());
    memcpy(block, m.data(), m.size());

    ABM_WND &dst = shelf[1];
    wchar_t cfg[MAX_PATH];
    GetAbmPageCfgPath(&dst, cfg);
    WriteLayout(cfg, 2);
    OpenSpread open(dst);
    ASSERT_TRUE(open.ok());
    const int before = dst.nNum;
    ASSERT_EQ(PasteSpreadPage(&dst, block), 1);
    FreePtr(&block);
    ASSERT_EQ(dst.nNum, before + 5);
    EXPECT_EQ(Name(dst, 0), L"evil.bmp");
    wchar_t path[MAX_PATH];
    ASSERT_TRUE(GetFrameFilePath(&dst, 0, path));
    EXPECT_EQ(std::wstring(path), shelf.Folder(1) + L"\\evil.bmp");
    EXPECT_EQ(GetFileAttributesW((shelf.data.path + L"\\..\\evil.bmp").c_str()), INVALID_FILE_ATTRIBUTES);
    const ABM_FRAME &back = dst.lpFrame[4];
    EXPECT_EQ(std::wstring(back.szFile).substr(0, 4), L"back");
    EXPECT_TRUE(GetFrameFlag(&back, 12));
    EXPECT_EQ(back.rcFrame.right, 1000);
}

// The block with item i's frame record naming `name`; the rest as it was.
void *Renamed(const Block &b, const std::vector<std::pair<int, std::wstring>> &names)
{
    SPREAD_BLOCK parsed;
    if (!ParseSpreadBlock(b.p, b.size(), &parsed)) return nullptr;
    void *out = AllocPtr(b.size());
    memcpy(out, b.p, b.size());
    for (const auto &n : names) {
        uint8_t *rec = static_cast<uint8_t *>(out) + (parsed.items[size_t(n.first)].frame - b.bytes());
        memset(rec + 4, 0, 520);
        memcpy(rec + 4, n.second.c_str(), n.second.size() * 2);
    }
    return out;
}

// Every file of the folder (not its subfolders) with its bytes.
std::map<std::wstring, std::string> FolderFiles(const std::wstring &dir)
{
    std::map<std::wstring, std::string> files;
    WIN32_FIND_DATAW fd;
    HANDLE h = FindFirstFileW((dir + L"\\*").c_str(), &fd);
    if (h == INVALID_HANDLE_VALUE) return files;
    do
        if (!(fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
            files[fd.cFileName] = testing_util::ReadString(dir + L"\\" + fd.cFileName);
    while (FindNextFileW(h, &fd));
    FindClose(h);
    return files;
}

std::wstring StemOf(const std::wstring &name) { return name.substr(0, name.find_last_of(L'.')); }

// A pasted picture takes a base name that no file of the target folder has, so that its memo
// and information saved beside it replace nothing: neither the memo of an album frame whose
// picture has another extension, nor the user's own files in an album's linked outside folder
// that sit beside no picture of that name.
TEST(SpreadPaste, APastedPictureTakesABaseNameNoFileOfTheFolderHas)
{
    const struct {
        bool linked;
        const wchar_t *stem;
    } kCases[] = {{false, L"IMG_1"}, {true, L"Report"}, {true, L""}};  // the last: a picture named ".JPG"
    for (const auto &c : kCases) {
        SCOPED_TRACE(c.linked ? "linked folder" : "album folder");
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.stem)));
        LedgerShelf shelf(4);
        ABM_WND &src = shelf[0];
        wchar_t xml[MAX_PATH];
        ASSERT_TRUE(GetFrameXmlPath(&src, 0, xml));
        ASSERT_TRUE(KXCreateXmlInfo(xml, Name(src, 0).c_str()));
        Block b;
        {
            OpenSpread open(src);
            ASSERT_TRUE(open.ok());
            ASSERT_EQ(CopySpreadPage(&src, &b.p), 1);
        }
        SPREAD_BLOCK parsed;
        ASSERT_TRUE(ParseSpreadBlock(b.p, b.size(), &parsed));
        ASSERT_GT(parsed.items[0].len[2], 0u);
        ASSERT_GT(parsed.items[0].len[7], 0u);
        const std::string memo(reinterpret_cast<const char *>(parsed.items[0].part[2]), parsed.items[0].len[2]);
        void *block = Renamed(b, {{0, std::wstring(c.stem) + L".JPG"}});
        ASSERT_NE(block, nullptr);

        ABM_WND &dst = shelf[1];
        const std::wstring stem = c.stem;
        std::wstring dir = shelf.Folder(1);
        if (c.linked) {
            dir = shelf.data.path + L"\\outside";
            ASSERT_TRUE(CreateDirectoryW(dir.c_str(), nullptr));
            testing_util::WriteString(dir + L"\\" + stem + L".txt", "the user's report");
            testing_util::WriteString(dir + L"\\" + stem + L".xml", "<the user's own file/>");
        } else {
            ASSERT_TRUE(abmwtest::WriteTestPicture(dir + L"\\IMG_1.BMP", 64, 48, 9));
            ABM_FRAME &f = dst.lpFrame[5];
            wcscpy(f.szFile, L"IMG_1.BMP");
            f.nKind = 1;
            SetFrameFlag(&f, 1, TRUE);
            SetFrameFlag(&f, 17, TRUE);
            testing_util::WriteString(dir + L"\\IMG_1.txt", "frame 5's memo");
            ASSERT_TRUE(KXCreateXmlInfo((dir + L"\\IMG_1.xml").c_str(), L"IMG_1.BMP"));
        }
        testing_util::BoxAnswerer boxes(IDOK);
        OpenSpread open(dst);
        ASSERT_TRUE(open.ok());
        if (c.linked) wcscpy(dst.szLinkDir, dir.c_str());
        const auto before = FolderFiles(dir);
        ASSERT_EQ(PasteSpreadPage(&dst, block), 1);
        FreePtr(&block);
        const auto shown = boxes.Finish();
        EXPECT_TRUE(shown.empty()) << testing::PrintToString(shown);
        const auto after = FolderFiles(dir);
        for (const auto &f : before) {
            auto it = after.find(f.first);
            ASSERT_NE(it, after.end()) << "lost " << testing::PrintToString(f.first);
            EXPECT_EQ(it->second, f.second) << "changed " << testing::PrintToString(f.first);
        }
        if (!c.linked) {
            int holder = 0;
            for (int k = 0; k < dst.nNum; ++k) holder += Name(dst, k) == L"IMG_1.BMP";
            EXPECT_EQ(holder, 1) << "the frame keeps its picture";
        }
        // The pasted picture and its parts under a base name of their own.
        const std::wstring pasted = StemOf(Name(dst, 0));
        EXPECT_NE(_wcsicmp(pasted.c_str(), stem.c_str()), 0) << testing::PrintToString(pasted);
        EXPECT_EQ(after.count(pasted + L".JPG"), 1u) << testing::PrintToString(pasted);
        EXPECT_EQ(testing_util::ReadString(dir + L"\\" + pasted + L".txt"), memo);
        EXPECT_EQ(KXxmCheck((dir + L"\\" + pasted + L".xml").c_str()), 1);
    }
}

TEST(SpreadPaste, AFailurePartWayLeavesNoFrameNamingAnotherOnesFile)
{
    LedgerShelf shelf(4);
    Block b;
    {
        OpenSpread open(shelf[0]);
        ASSERT_TRUE(open.ok());
        ASSERT_EQ(CopySpreadPage(&shelf[0], &b.p), 1);
    }
    ABM_WND &dst = shelf[1];
    // The second picture fits the album's linked folder, but its memo's name, with a longer
    // extension, does not.
    const std::wstring dir = shelf.data.path + L"\\" + std::wstring(MAX_PATH - 2 - 1 - 102 - shelf.data.path.size() - 1, L'D');
    ASSERT_TRUE(CreateDirectoryW(dir.c_str(), nullptr));
    const std::wstring longStem(100, L'L');  // the picture's path is MAX_PATH - 2 long
    void *block = Renamed(b, {{1, longStem + L".B"}});
    ASSERT_NE(block, nullptr);
    OpenSpread open(dst);
    ASSERT_TRUE(open.ok());
    wcscpy(dst.szLinkDir, dir.c_str());
    const auto files = FolderFiles(dir);
    const int before = dst.nNum;
    testing_util::BoxAnswerer boxes(IDOK);
    EXPECT_EQ(PasteSpreadPage(&dst, block), 0);
    FreePtr(&block);
    // What the paste wrote for the failed picture went again; the first picture stays.
    for (const auto &f : FolderFiles(dir))
        EXPECT_TRUE(files.count(f.first) || f.first.rfind(L"IMG_0", 0) == 0) << "left " << testing::PrintToString(f.first);
    EXPECT_EQ(boxes.Finish().size(), 1u);
    ASSERT_EQ(dst.nNum, before + 4);  // the same (built-in) configuration: no background
    EXPECT_EQ(Name(dst, 0), L"IMG_0.BMP");
    for (int k = 1; k < 4; ++k) EXPECT_EQ(dst.lpFrame[k].szFile[0], 0) << k;
    for (int i = 0; i < dst.nNum; ++i)
        for (int j = i + 1; j < dst.nNum; ++j)
            if (dst.lpFrame[i].szFile[0]) {
                EXPECT_NE(Name(dst, i), Name(dst, j)) << i << " " << j;
            }
}

// A drawing link goes as the file it is: a drawing file as the drawing part, and nothing of a
// browsed bookshelf, whose link path names the frame's own information file (that goes as the
// information part, once). Pasted, no information lands under a drawing file's name, and the
// pasted drawing information, linked to no photo there, keeps its title and reserve.
TEST(SpreadPaste, ADrawingLinkGoesAsItsOwnKindOfFile)
{
    LedgerShelf shelf(4);
    ABM_WND &src = shelf[0];
    const std::wstring photo = shelf.data.path + L"\\photo.XML";
    ASSERT_TRUE(KXCreateXmlInfo(photo.c_str(), L"P.JPG"));
    wchar_t xml[MAX_PATH], link[MAX_PATH];
    // Frame 0: drawing information as its own information file; frame 1: in a drawing file.
    ASSERT_TRUE(GetFrameXmlPath(&src, 0, xml));
    ASSERT_TRUE(KXSankouzuSet(photo.c_str(), L"P.JPG", xml, Name(src, 0).c_str()));
    ASSERT_EQ(KXSankouzuInfSet(xml, L"位置図", L"予備"), 1);
    ASSERT_TRUE(GetFrameDrawLinkPath(&src, 1, link));
    ASSERT_EQ(std::wstring(GetFileExtension(link)), L"NSD");
    ASSERT_TRUE(KXSankouzuSet(photo.c_str(), L"P.JPG", link, Name(src, 1).c_str()));
    const std::string drawing = testing_util::ReadString(link);
    enum { XLS = 4, NSD = 5, XML = 7 };
    const struct {
        int browsing;
        uint32_t nsd1;  // the drawing part of frame 1
    } kCases[] = {
        {0, uint32_t(drawing.size())},
        {1, 0},
    };
    for (const auto &c : kCases) {
        SCOPED_TRACE(c.browsing ? "browsed" : "own bookshelf");
        Block b;
        g.bks.bBrowsing = c.browsing;
        {
            OpenSpread open(src);
            ASSERT_TRUE(open.ok());
            EXPECT_EQ(CopySpreadPage(&src, &b.p), 1);
        }
        g.bks.bBrowsing = 0;
        SPREAD_BLOCK parsed;
        ASSERT_TRUE(ParseSpreadBlock(b.p, b.size(), &parsed));
        EXPECT_EQ(parsed.items[0].len[NSD], 0u);
        EXPECT_EQ(parsed.items[0].len[XLS], 0u);
        EXPECT_GT(parsed.items[0].len[XML], 0u) << "the information goes as itself";
        EXPECT_EQ(parsed.items[1].len[NSD], c.nsd1);
        EXPECT_EQ(parsed.items[1].len[XLS], 0u);
        // Pasted into the user's own album: a drawing file only where the copy had one.
        ABM_WND &dst = shelf[1];
        OpenSpread open(dst);
        ASSERT_TRUE(open.ok());
        ASSERT_EQ(PasteSpreadPage(&dst, b.p), 1);
        for (int k = 0; k < 2; ++k) {
            wchar_t nsd[MAX_PATH];
            ASSERT_TRUE(GetFrameFilePath(&dst, k, nsd));
            ChangeFileExtension(nsd, L"NSD");
            const bool made = GetFileAttributesW(nsd) != INVALID_FILE_ATTRIBUTES;
            EXPECT_EQ(made, k == 1 && !c.browsing) << "frame " << k;
            if (made) EXPECT_EQ(testing_util::ReadString(nsd), drawing);
        }
        wchar_t pasted[MAX_PATH];
        ASSERT_TRUE(GetFrameXmlPath(&dst, 0, pasted));
        ASSERT_NE(GetFileAttributesW(pasted), INVALID_FILE_ATTRIBUTES) << "the pasted drawing lost its information";
        EXPECT_EQ(KXxmCheck(pasted), 2);
        EXPECT_EQ(KXSLinkPCount(pasted), 0) << "the pasted drawing names a photo it was not pasted with";
        wchar_t title[SANKOU_INF_VALUE_UNITS] = L"", reserve[SANKOU_INF_VALUE_UNITS] = L"";
        EXPECT_EQ(KXSankouzuInfGet(pasted, title, reserve), 1);
        EXPECT_STREQ(title, L"位置図");
        EXPECT_STREQ(reserve, L"予備");
    }
}

} // namespace
