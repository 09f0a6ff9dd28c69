// Layouts of the user's own: the shown spread saved as a layout file (its empty frames as the
// layout's frames, the pictures of a mixed spread as its background pictures), the file names
// given, and the background pictures of a page configuration drawn where they belong.
#include <gtest/gtest.h>
#include <windows.h>
#include <cstring>
#include "ledger_fixture.h"
#include "main/albumprint/page_config_file.h"
#include "main/albumprint/page_config.h"
#include "main/albumprint/page_layout.h"
#include "main/albumprint/spread_ops.h"
#include "main/albumprint/user_layout.h"
#include "main/albumwindow/album_geometry.h"
#include "main/albumwindow/album_open.h"
#include "main/albumwindow/album_view.h"
#include "main/startup/globals.h"
#include "main/storage/abm_paths.h"
#include "main/storage/album_profile_ops.h"
#include "platform/Corvell/corvell.h"
#include "platform/Corvell/pictures.h"
#include "shared/album_profile/album_records.h"
#include "shared/testing/message_boxes.h"
#include "shared/testing/scratch.h"

using namespace ledgertest;

namespace {

// The album's window opened on its first spread (`spreads` pages turned after the cover).
void ShowSpread(ABM_WND &a, int spreads)
{
    ASSERT_EQ(OpenAlbumWindow(nullptr, &a, 1), 1);
    for (int i = 0; i <= spreads; ++i) SendMessageW(a.hWnd, WM_KEYDOWN, VK_RIGHT, 0);
    abmwtest::Pump(50);
    ASSERT_FALSE(GetAbmView(&a)->bFrontCover);
}

void Close(ABM_WND &a)
{
    if (a.hWnd) DestroyWindow(a.hWnd);
    abmwtest::Pump(20);
}

void NoPicture(ABM_WND &a, int k) { a.lpFrame[k].szFile[0] = 0; }

std::vector<uint8_t> PictureBytes(int w, int h, COLORREF fill, COLORREF centre = CLR_INVALID)
{
    void *dib = CreateDib(w, h, 24, fill);
    if (centre != CLR_INVALID) {
        // A centre square of another colour (the picture's transparent colour in a test).
        auto *bi = static_cast<BITMAPINFOHEADER *>(dib);
        auto *bits = reinterpret_cast<uint8_t *>(bi) + bi->biSize;
        const int stride = (w * 3 + 3) & ~3;
        for (int y = h / 4; y < h * 3 / 4; ++y)
            for (int x = w / 4; x < w * 3 / 4; ++x) {
                uint8_t *p = bits + y * stride + x * 3;
                p[0] = GetBValue(centre), p[1] = GetGValue(centre), p[2] = GetRValue(centre);
            }
    }
    testing_util::ScratchDir dir{L"layoutpic"};
    const std::wstring path = dir.path + L"\\p.png";
    std::vector<uint8_t> out;
    if (SaveImage(path.c_str(), dib, CORVELL_IMG_PNG, 0, -1, 0)) {
        void *bytes = LoadFile(path.c_str(), nullptr);
        if (bytes) {
            const auto *p = static_cast<const uint8_t *>(bytes);
            out.assign(p, p + GetPtrLen(bytes));
            FreePtr(&bytes);
        }
    }
    FreePtr(&dib);
    return out;
}

// One frame record over the whole spread: a layout file holds one frame at least.
std::vector<uint8_t> WholeSpreadRecord()
{
    ABM_FRAME f{};
    SetSrect(&f.rcFrame, 0, 0, 1000, 1000);
    std::vector<uint8_t> rec(kPageCfgRecordSize);
    FrameToFileRecord(rec.data(), &f);
    return rec;
}

SRECT Srect(int l, int t, int r, int b)
{
    SRECT s;
    SetSrect(&s, l, t, r, b);
    return s;
}

} // namespace

TEST(UserLayout, TheFirstFreeNumberIsTaken)
{
    testing_util::ScratchDir dir{L"userlayout"};
    wchar_t path[MAX_PATH];
    ASSERT_EQ(NextUserLayoutName(dir.path.c_str(), path), 1);
    EXPECT_EQ(std::wstring(path), dir.path + L"\\USER0000.gll");
    for (const wchar_t *n : {L"\\USER0000.gll", L"\\USER0002.gll"}) testing_util::WriteString(dir.path + n, "x");
    ASSERT_EQ(NextUserLayoutName(dir.path.c_str(), path), 1);
    EXPECT_EQ(std::wstring(path), dir.path + L"\\USER0001.gll");
}

// What the saved layout holds for spreads of empty frames, of pictures only, and mixed.
TEST(UserLayout, EmptyFramesBecomeTheLayoutAndAMixedSpreadsPicturesItsBackground)
{
    const struct {
        const char *spread;
        std::vector<int> empty;  // frames of the first spread without a picture
        int frames, images;
    } cases[] = {
        {"four empty frames", {0, 1, 2, 3}, 4, 0},
        {"pictures only", {}, 4, 0},
        {"two of four with pictures", {1, 2}, 2, 2},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.spread);
        LedgerShelf shelf(8);
        ABM_WND &a = shelf.abm[0];
        for (int k : c.empty) NoPicture(a, k);
        ShowSpread(a, 0);
        const std::wstring path = shelf.data.path + L"\\mine.gll";
        testing_util::BoxAnswerer yes(IDYES);
        EXPECT_EQ(SaveSpreadAsLayout(&a, path.c_str(), nullptr), 1);
        EXPECT_EQ(yes.Finish().size(), 1u);
        PAGE_CONFIG_FILE out;
        ASSERT_EQ(ReadPageConfigFile(path.c_str(), &out, 1), PAGECFG_OK);
        EXPECT_EQ(out.hdr.nFrames, c.frames);
        EXPECT_EQ(out.hdr.nImages, c.images);
        EXPECT_FALSE(out.thumb.empty());
        if (c.images == 2) {
            // From the last picture frame to the first, each where its frame was.
            for (int i = 0; i < 2; ++i) {
                const int k = i == 0 ? 3 : 0;
                const SRECT &r = out.hdr.entry[i].rc, &f = a.lpFrame[k].rcFrame;
                EXPECT_EQ(std::vector<int>({r.left, r.top, r.right, r.bottom}),
                          std::vector<int>({f.left, f.top, f.right, f.bottom}))
                    << "image " << i;
                void *dib = DibFromMemoryImage(out.images[size_t(i)].data(), DWORD(out.images[size_t(i)].size()));
                EXPECT_NE(dib, nullptr) << "image " << i;
                FreePtr(&dib);
            }
        }
        Close(a);
    }
}

// A saved layout holds the places of the spread's frames: their layout flags, never the marks
// (sound, memo, animation, links, rich text, information, drawing) or the names of what they hold.
TEST(UserLayout, TheSavedLayoutHoldsOnlyTheFramesPlaces)
{
    LedgerShelf shelf(8);
    ABM_WND &a = shelf.abm[0];
    ShowSpread(a, 0);
    for (int k = 0; k < 4; ++k)
        for (int b : {0, 1, 2, 4, 14, 16, 17, 23}) SetFrameFlag(&a.lpFrame[k], b, TRUE);
    const std::wstring path = shelf.data.path + L"\\places.gll";
    testing_util::BoxAnswerer yes(IDYES);
    ASSERT_EQ(SaveSpreadAsLayout(&a, path.c_str(), nullptr), 1);
    yes.Finish();
    PAGE_CONFIG_FILE out;
    ASSERT_EQ(ReadPageConfigFile(path.c_str(), &out, 1), PAGECFG_OK);
    ASSERT_EQ(out.hdr.nFrames, 4);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        ABM_FRAME f{};
        FrameFromFileRecord(&f, out.records[size_t(i)].data());
        EXPECT_STREQ(f.szFile, L"") << "a photo's name in the layout";
        for (int b = 0; b < FRAME_FLAG_COUNT; ++b)
            EXPECT_EQ(GetFrameFlag(&f, b) != 0, IsLayoutFrameFlag(b) && GetFrameFlag(&a.lpFrame[i], b) != 0) << "flag " << b;
    }
    Close(a);
}

// A spread saved as a layout reads back whatever places its frames and memos had: a memo the
// user hid (kept complemented), one placed beside a frame at the spread's right edge (reaching
// past it). Another album laid out by it keeps its page
// configuration, nothing is set aside, and each frame takes its place.
TEST(UserLayout, WhatTheSpreadHeldAsALayoutLaysOutAnotherAlbum)
{
    LedgerShelf shelf(8);
    ABM_WND &a = shelf.abm[0];
    ShowSpread(a, 0);
    SetSrect(&a.lpFrame[0].rcMemo, 350, 65, 480, 350);
    a.nFocus = 0;
    a.nSelect = 0;
    SendMessageW(a.hWnd, WM_COMMAND, MAKEWPARAM(20065, 0), 0);  // 文章枠を隠す
    ASSERT_LT(a.lpFrame[0].rcMemo.right, 0) << "the memo was not hidden";
    SetSrect(&a.lpFrame[1].rcFrame, 600, 100, 860, 500);
    PlaceFrameMemoRect(&a.lpFrame[1]);
    ASSERT_GT(a.lpFrame[1].rcMemo.right, 1000);
    const SRECT hidden = a.lpFrame[0].rcMemo, edge = a.lpFrame[1].rcMemo;
    const std::wstring path = shelf.data.path + L"\\memos.gll";
    {
        testing_util::BoxAnswerer yes(IDYES);
        ASSERT_EQ(SaveSpreadAsLayout(&a, path.c_str(), nullptr), 1);
        yes.Finish();
    }
    Close(a);
    ASSERT_EQ(ReadPageConfigFile(path.c_str(), nullptr, 1), PAGECFG_OK) << "our own layout does not read back";

    ABM_WND &b = shelf.abm[1];
    wchar_t cfg[MAX_PATH];
    ASSERT_TRUE(GetAbmPageCfgPath(&b, cfg));
    ASSERT_TRUE(CopyFileW(path.c_str(), cfg, FALSE));
    testing_util::BoxAnswerer boxes(IDNO);
    ASSERT_EQ(ApplyPageConfigToAlbum(&b, 0, 0), 1);
    boxes.Finish();
    EXPECT_NE(GetFileAttributesW(cfg), INVALID_FILE_ATTRIBUTES) << "the album's page configuration went";
    EXPECT_EQ(GetFileAttributesW((std::wstring(cfg) + L".bad").c_str()), INVALID_FILE_ATTRIBUTES) << "set aside";
    if (!b.lpFrame) ASSERT_TRUE(LoadAlbumProfile(&b, 0, 1, 0));
    ASSERT_GE(b.nNum, 4);
    EXPECT_EQ(memcmp(&b.lpFrame[0].rcMemo, &hidden, sizeof(SRECT)), 0) << "the hidden memo changed";
    EXPECT_FALSE(HasFrameMemoRect(&b, 0));
    EXPECT_EQ(memcmp(&b.lpFrame[1].rcMemo, &edge, sizeof(SRECT)), 0);
    EXPECT_EQ(b.lpFrame[1].rcFrame.right, 860);
    // A frame without area in a configuration is placed where the album's opening places one,
    // and the file stays.
    PAGE_CONFIG_FILE flat;
    ABM_FRAME f{};
    SetSrect(&f.rcFrame, 400, 600, 400, 900);
    flat.records.push_back(std::vector<uint8_t>(kPageCfgRecordSize));
    FrameToFileRecord(flat.records[0].data(), &f);
    ASSERT_EQ(WritePageConfigFile(cfg, flat), 1);
    SRECT *frames = nullptr, *memos = nullptr;
    int count = 0;
    ASSERT_EQ(ReadPageConfigFrames(&b, &frames, &memos, &count), 1);
    ASSERT_EQ(count, 1);
    const SRECT middle = Srect(300, 300, 700, 700);
    EXPECT_EQ(memcmp(&frames[0], &middle, sizeof(SRECT)), 0) << "a frame without area was not placed";
    FreePtr(&frames);
    FreePtr(&memos);
    EXPECT_EQ(GetFileAttributesW((std::wstring(cfg) + L".bad").c_str()), INVALID_FILE_ATTRIBUTES) << "set aside";
}

// The temporary file the layout is written through cannot be created (a folder holds its
// name): the user is told which file could not be made, and no layout appears.
TEST(UserLayout, AnUncreatableTemporaryFileIsToldByItsName)
{
    LedgerShelf shelf(8);
    ABM_WND &a = shelf.abm[0];
    ShowSpread(a, 0);
    const std::wstring path = shelf.data.path + L"\\blocked.gll";
    const std::wstring tmp = path + L".new";
    ASSERT_TRUE(CreateDirectoryW(tmp.c_str(), nullptr));
    testing_util::BoxAnswerer yes(IDYES);
    EXPECT_EQ(SaveSpreadAsLayout(&a, path.c_str(), nullptr), 0);
    const auto texts = yes.Finish();
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts.back().find(L"ファイル " + tmp + L" の作成に失敗しました。"), 0u) << texts.back();
    EXPECT_EQ(GetFileAttributesW(path.c_str()), INVALID_FILE_ATTRIBUTES);
    RemoveDirectoryW(tmp.c_str());
    Close(a);
}

// A picture frame of a mixed spread whose picture cannot be read (its file damaged, no
// thumbnail) cannot become a background picture: the layout goes without it only when the user
// agrees, and No writes nothing.
TEST(UserLayout, APictureThatCannotGoIntoTheLayoutIsAskedAbout)
{
    LedgerShelf shelf(8);
    ABM_WND &a = shelf.abm[0];
    NoPicture(a, 1);
    NoPicture(a, 2);
    ShowSpread(a, 0);
    testing_util::WriteString(shelf.Folder(0) + L"\\" + a.lpFrame[3].szFile, "not a picture");
    if (a.lpFrame[3].hImage != ABM_THUMB_IN_FILE) FreePtr(&a.lpFrame[3].hImage);
    a.lpFrame[3].hImage = nullptr;
    const std::wstring path = shelf.data.path + L"\\mine.gll";
    for (int answer : {IDNO, IDYES}) {
        SCOPED_TRACE(answer == IDYES ? "saved without it" : "not saved");
        testing_util::BoxAnswerer boxes(std::vector<int>{IDYES, answer});
        EXPECT_EQ(SaveSpreadAsLayout(&a, path.c_str(), nullptr), answer == IDYES ? 1 : 0);
        const auto said = boxes.Finish();
        ASSERT_EQ(said.size(), 2u) << "the layout question, then the missing picture";
        EXPECT_NE(said[1].find(L"1 個"), std::wstring::npos);
        if (answer == IDNO) {
            EXPECT_EQ(GetFileAttributesW(path.c_str()), INVALID_FILE_ATTRIBUTES) << "nothing written";
            continue;
        }
        PAGE_CONFIG_FILE out;
        ASSERT_EQ(ReadPageConfigFile(path.c_str(), &out, 1), PAGECFG_OK);
        EXPECT_EQ(out.hdr.nImages, 1) << "the picture that could be read";
        EXPECT_EQ(out.hdr.entry[0].rc.left, a.lpFrame[0].rcFrame.left);
    }
    Close(a);
}

// The source's background pictures come first; 32 in all at most.
TEST(UserLayout, TheSourcesPicturesComeFirstAndThirtyTwoAtMost)
{
    LedgerShelf shelf(8);
    ABM_WND &a = shelf.abm[0];
    NoPicture(a, 1);
    NoPicture(a, 2);
    PAGE_CONFIG_FILE src;
    src.records.push_back(WholeSpreadRecord());
    const std::vector<uint8_t> grey = PictureBytes(8, 8, RGB(128, 128, 128));
    for (int i = 0; i < 31; ++i) {
        src.images.push_back(grey);
        src.hdr.entry[i].crTransparent = -1;
        src.hdr.entry[i].rc = Srect(i, i, 100 + i, 100 + i);
    }
    const std::wstring source = shelf.data.path + L"\\source.gll";
    ASSERT_EQ(WritePageConfigFile(source.c_str(), src), 1);
    ShowSpread(a, 0);
    const std::wstring path = shelf.data.path + L"\\mine.gll";
    testing_util::BoxAnswerer yes(IDYES);
    ASSERT_EQ(SaveSpreadAsLayout(&a, path.c_str(), source.c_str()), 1);
    yes.Finish();
    PAGE_CONFIG_FILE out;
    ASSERT_EQ(ReadPageConfigFile(path.c_str(), &out, 1), PAGECFG_OK);
    ASSERT_EQ(out.hdr.nImages, 32);
    for (int i = 0; i < 31; ++i) EXPECT_EQ(out.hdr.entry[i].rc.left, i);
    EXPECT_EQ(out.hdr.entry[31].rc.left, a.lpFrame[3].rcFrame.left) << "the last picture frame's picture";
    EXPECT_EQ(out.images[0], grey);
    Close(a);
}

// The command: the user layout folder made, the next number, the notice; No saves nothing,
// and a cover is no spread.
TEST(UserLayout, TheCommandSavesTheNextUserLayoutOnlyWhenTheUserAgrees)
{
    LedgerShelf shelf(8);
    ABM_WND &a = shelf.abm[0];
    ASSERT_EQ(OpenAlbumWindow(nullptr, &a, 1), 1);
    abmwtest::Pump(30);
    {
        testing_util::BoxAnswerer any(IDYES);
        EXPECT_EQ(SaveUserLayoutCmdProc(&a), 0) << "the cover is shown";
        EXPECT_TRUE(any.Finish().empty());
    }
    SendMessageW(a.hWnd, WM_KEYDOWN, VK_RIGHT, 0);
    abmwtest::Pump(30);
    const std::wstring folder = std::wstring(g.szAppDataDir) + L"\\Personal\\LList";
    {
        testing_util::BoxAnswerer no(IDNO);
        EXPECT_EQ(SaveUserLayoutCmdProc(&a), 0);
        EXPECT_EQ(no.Finish().size(), 1u);
        EXPECT_EQ(GetFileAttributesW((folder + L"\\USER0000.gll").c_str()), INVALID_FILE_ATTRIBUTES);
    }
    for (const wchar_t *name : {L"\\USER0000.gll", L"\\USER0001.gll"}) {
        testing_util::BoxAnswerer yes(IDYES);
        EXPECT_EQ(SaveUserLayoutCmdProc(&a), 1);
        const auto said = yes.Finish();
        ASSERT_EQ(said.size(), 2u);
        EXPECT_EQ(said[1], L"レイアウトデータを保存しました。");
        EXPECT_TRUE(IsPageConfigFile((folder + name).c_str())) << name;
    }
    Close(a);
}

// The background pictures of a page configuration: fitted into their places keeping their
// proportions and centred there, a transparent colour left out, mirrored for an album that
// pages from right to left, and nothing after a picture that cannot be read.
TEST(LayoutImages, BackgroundPicturesAreFittedIntoTheirPlaces)
{
    LedgerShelf shelf(2);
    ABM_WND &a = shelf.abm[0];
    PAGE_CONFIG_FILE pc;
    pc.records.push_back(WholeSpreadRecord());
    const auto add = [&](std::vector<uint8_t> bytes, LONG transparent, SRECT rc) {
        pc.hdr.entry[pc.images.size()].crTransparent = transparent;
        pc.hdr.entry[pc.images.size()].rc = rc;
        pc.images.push_back(std::move(bytes));
    };
    add(PictureBytes(40, 20, RGB(255, 0, 0)), -1, Srect(0, 0, 500, 500));  // wide: letterboxed
    add(PictureBytes(40, 40, RGB(0, 0, 255), RGB(255, 255, 255)), LONG(RGB(255, 255, 255)), Srect(500, 500, 1000, 1000));
    add(std::vector<uint8_t>(64, 0x11), -1, Srect(0, 500, 500, 1000));     // no picture: the end
    add(PictureBytes(20, 20, RGB(0, 255, 0)), -1, Srect(500, 0, 1000, 500));
    const std::wstring path = shelf.data.path + L"\\bg.gll";
    ASSERT_EQ(WritePageConfigFile(path.c_str(), pc), 1);
    // The album window's skin gives the page area.
    ASSERT_EQ(OpenAlbumWindow(nullptr, &a, 1), 1);
    a.nZoom = 100;
    const int uw = GetPageAreaUnitWidth(&a), uh = GetPageAreaUnitHeight(&a);
    ASSERT_GT(uw, 0);
    ASSERT_GT(uh, 0);
    for (int rtl : {0, 1}) {
        SCOPED_TRACE(rtl ? "right to left" : "left to right");
        a.PgngOrdr = rtl;
        const int W = std::max(uw, GetPageAreaWidth(&a)), H = uh;
        HDC dc = CreateCompatibleDC(nullptr);
        BITMAPINFO bi{{sizeof(BITMAPINFOHEADER), W, -H, 1, 32, BI_RGB}};
        void *bits = nullptr;
        HBITMAP bm = CreateDIBSection(dc, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
        HGDIOBJ old = SelectObject(dc, bm);
        const RECT all{0, 0, W, H};
        HBRUSH grey = CreateSolidBrush(RGB(100, 100, 100));
        FillRect(dc, &all, grey);
        DeleteObject(grey);
        DrawLayoutImages(dc, &a, path.c_str());
        GdiFlush();
        // Mirrored x for an album that pages from right to left.
        auto X = [&](int x) { return rtl ? GetPageAreaWidth(&a) - 1 - x : x; };
        auto at = [&](int x, int y) { return GetPixel(dc, X(x), y); };
        const int hw = int(uw * 0.5 + 0.5), hh = int(uh * 0.5 + 0.5);
        // The red picture, twice as wide as high, fitted into its place and centred there.
        const double scale = std::min(hw / 40.0, hh / 20.0);
        const int fw = int(40 * scale), fh = int(20 * scale), fl = (hw - fw) / 2, ft = (hh - fh) / 2;
        EXPECT_EQ(at(hw / 2, hh / 2), RGB(255, 0, 0));
        EXPECT_EQ(at(fl + 2, ft + fh / 2), RGB(255, 0, 0));
        EXPECT_EQ(at(fl + fw / 2, ft + 2), RGB(255, 0, 0));
        if (ft > 3) {
            EXPECT_EQ(at(hw / 2, ft - 3), RGB(100, 100, 100)) << "above the fitted picture";
        }
        if (fl > 3) {
            EXPECT_EQ(at(fl - 3, hh / 2), RGB(100, 100, 100)) << "beside the fitted picture";
        }
        // The blue one with its white centre left out.
        const int side = std::min(uw - hw, uh - hh), bx = hw + (uw - hw - side) / 2, by = hh + (uh - hh - side) / 2;
        EXPECT_EQ(at(bx + side / 8, by + side / 8), RGB(0, 0, 255));
        EXPECT_EQ(at(bx + side / 2, by + side / 2), RGB(100, 100, 100)) << "the transparent colour";
        // Nothing after the picture that is none.
        EXPECT_EQ(at(hw + (uw - hw) / 2, hh / 2), RGB(100, 100, 100)) << "the green one is not drawn";
        SelectObject(dc, old);
        DeleteObject(bm);
        DeleteDC(dc);
    }
    a.PgngOrdr = 0;
    Close(a);
}

namespace {

// A configuration of three background pictures, red top left, blue bottom right, green top
// right; `damage` then cuts or spoils it from the given picture on, places the second one
// partly past the spread's right edge, or changes the header's tag.
enum class Damage { None, CutInThird, SecondSpoilt, SecondPastTheSpread, OtherTag };
std::wstring WriteThreePictures(const std::wstring &path, Damage damage)
{
    PAGE_CONFIG_FILE pc;
    pc.records.push_back(WholeSpreadRecord());
    const std::pair<COLORREF, SRECT> pictures[] = {{RGB(255, 0, 0), Srect(0, 0, 500, 500)},
                                                   {RGB(0, 0, 255), damage == Damage::SecondPastTheSpread
                                                                        ? Srect(500, 500, 1100, 1000)
                                                                        : Srect(500, 500, 1000, 1000)},
                                                   {RGB(0, 255, 0), Srect(500, 0, 1000, 500)}};
    for (const auto &p : pictures) {
        pc.hdr.entry[pc.images.size()].crTransparent = -1;
        pc.hdr.entry[pc.images.size()].rc = p.second;
        pc.images.push_back(PictureBytes(20, 20, p.first));
    }
    EXPECT_EQ(WritePageConfigFile(path.c_str(), pc), 1);
    std::string bytes = testing_util::ReadString(path);
    const size_t second = size_t(pc.hdr.entry[1].nOffset), third = size_t(pc.hdr.entry[2].nOffset);
    if (damage == Damage::CutInThird) bytes.resize(third + pc.images[2].size() / 2);
    if (damage == Damage::SecondSpoilt) memset(&bytes[second], 0x5A, pc.images[1].size());
    if (damage == Damage::OtherTag) bytes[3] = 'X';
    testing_util::WriteString(path, bytes);
    return path;
}

} // namespace

// A damaged background picture hides only itself and those after it: the pictures before it
// are drawn.
TEST(LayoutImages, ThePicturesBeforeADamagedOneAreDrawn)
{
    LedgerShelf shelf(2);
    ABM_WND &a = shelf.abm[0];
    ASSERT_EQ(OpenAlbumWindow(nullptr, &a, 1), 1);
    a.nZoom = 100;
    const int uw = GetPageAreaUnitWidth(&a), uh = GetPageAreaUnitHeight(&a);
    ASSERT_GT(uw, 0);
    const struct {
        const char *what;
        Damage damage;
        bool blue, green;
    } kCases[] = {
        {"whole", Damage::None, true, true},
        {"cut in the third picture", Damage::CutInThird, true, false},
        {"the second picture spoilt", Damage::SecondSpoilt, false, false},
        {"the second picture partly past the spread", Damage::SecondPastTheSpread, true, true},
        {"another tag", Damage::OtherTag, true, true},
    };
    for (const auto &c : kCases) {
        SCOPED_TRACE(c.what);
        const std::wstring path = WriteThreePictures(shelf.data.path + L"\\bg.gll", c.damage);
        const std::string before = testing_util::ReadString(path);
        HDC dc = CreateCompatibleDC(nullptr);
        BITMAPINFO bi{{sizeof(BITMAPINFOHEADER), uw, -uh, 1, 32, BI_RGB}};
        void *bits = nullptr;
        HBITMAP bm = CreateDIBSection(dc, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
        HGDIOBJ old = SelectObject(dc, bm);
        const RECT all{0, 0, uw, uh};
        HBRUSH grey = CreateSolidBrush(RGB(100, 100, 100));
        FillRect(dc, &all, grey);
        DeleteObject(grey);
        DrawLayoutImages(dc, &a, path.c_str());
        GdiFlush();
        const COLORREF bg = RGB(100, 100, 100);
        EXPECT_EQ(GetPixel(dc, uw / 4, uh / 4), RGB(255, 0, 0));
        EXPECT_EQ(GetPixel(dc, uw * 3 / 4, uh * 3 / 4), c.blue ? RGB(0, 0, 255) : bg);
        EXPECT_EQ(GetPixel(dc, uw * 3 / 4, uh / 4), c.green ? RGB(0, 255, 0) : bg);
        SelectObject(dc, old);
        DeleteObject(bm);
        DeleteDC(dc);
        EXPECT_EQ(testing_util::ReadString(path), before) << "the file is only read";
    }
    Close(a);
}

// A layout saved from a damaged source: the user is told how many of its pictures are lost;
// No saves nothing, Yes saves the pictures that were read before the damage.
TEST(UserLayout, ASourceThatLostPicturesIsSavedOnlyWhenTheUserAgrees)
{
    LedgerShelf shelf(8);
    ABM_WND &a = shelf.abm[0];
    const std::wstring source = WriteThreePictures(shelf.data.path + L"\\source.gll", Damage::CutInThird);
    ShowSpread(a, 0);
    const std::wstring path = shelf.data.path + L"\\mine.gll";
    {
        testing_util::BoxAnswerer answers({IDYES, IDNO});
        EXPECT_EQ(SaveSpreadAsLayout(&a, path.c_str(), source.c_str()), 0);
        const auto said = answers.Finish();
        ASSERT_EQ(said.size(), 2u);
        EXPECT_NE(said[1].find(L"1 枚が読み込めません"), std::wstring::npos) << said[1];
        EXPECT_EQ(GetFileAttributesW(path.c_str()), INVALID_FILE_ATTRIBUTES) << "nothing saved";
    }
    {
        testing_util::BoxAnswerer yes(IDYES);
        EXPECT_EQ(SaveSpreadAsLayout(&a, path.c_str(), source.c_str()), 1);
        EXPECT_EQ(yes.Finish().size(), 2u);
    }
    PAGE_CONFIG_FILE out;
    ASSERT_EQ(CheckPageConfigFile(path.c_str(), &out), PAGECFG_OK) << "the new layout is whole";
    ASSERT_EQ(out.hdr.nImages, 2);
    EXPECT_EQ(out.hdr.entry[0].rc.left, 0);
    EXPECT_EQ(out.hdr.entry[1].rc.left, 500);
    // A whole source is saved without a question beyond the first.
    WriteThreePictures(source, Damage::None);
    {
        testing_util::BoxAnswerer yes(IDYES);
        EXPECT_EQ(SaveSpreadAsLayout(&a, path.c_str(), source.c_str()), 1);
        EXPECT_EQ(yes.Finish().size(), 1u);
    }
    ASSERT_EQ(ReadPageConfigFile(path.c_str(), &out, 1), PAGECFG_OK);
    EXPECT_EQ(out.hdr.nImages, 3);
    Close(a);
}
