// What a frame shows besides its picture: the shooting date, the missing-file and link marks,
// the focus with its handles, the selection and the information colours, the white border and
// the shadow, and key-file pictures.
#include <gtest/gtest.h>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>
#include "album_fixture.h"
#include "main/albumwindow/album_frame_extras.h"
#include "main/albumwindow/album_open.h"
#include "main/albumwindow/album_paint.h"
#include "main/albumwindow/album_pictures.h"
#include "main/albumwindow/album_search_view.h"
#include "main/albumwindow/album_thumbs.h"
#include "main/albumwindow/album_window.h"
#include "main/startup/globals.h"
#include "main/composer/pc_state.h"
#include "main/storage/abm_paths.h"
#include "main/storage/frame_selection.h"
#include "platform/Corvell/album_files.h"
#include "platform/Corvell/pictures.h"
#include "shared/caldrix/photodb.h"

using namespace abmwtest;

namespace {

std::wstring ExifPhoto()
{
    wchar_t dir[MAX_PATH];
    GetCurrentDirectoryW(MAX_PATH, dir);
    return std::wstring(dir) + L"\\corvell_pictures\\photo.jpg";
}

struct Settings {
    int dspDate = g.set.DspDate, dateFormat = g.set.DateFormat;
    ~Settings()
    {
        g.set.DspDate = dspDate;
        g.set.DateFormat = dateFormat;
    }
};

// The spread's frames drawn into a bitmap of the window's client size.
struct Drawn {
    HDC mem = nullptr;
    HBITMAP bmp = nullptr;
    HGDIOBJ old = nullptr;
    explicit Drawn(ABM_WND &a)
    {
        RECT rc;
        GetClientRect(a.hWnd, &rc);
        HDC screen = GetDC(a.hWnd);
        mem = CreateCompatibleDC(screen);
        bmp = CreateCompatibleBitmap(screen, rc.right, rc.bottom);
        ReleaseDC(a.hWnd, screen);
        old = SelectObject(mem, bmp);
        FillRect(mem, &rc, static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH)));
        DrawPageFrames(mem, &a);
    }
    ~Drawn()
    {
        SelectObject(mem, old);
        DeleteObject(bmp);
        DeleteDC(mem);
    }
    COLORREF At(int x, int y) const { return GetPixel(mem, x, y); }
};

void Open(ABM_WND &a)
{
    ASSERT_EQ(OpenAlbumWindow(nullptr, &a, 1), 1);
    SendMessageW(a.hWnd, WM_KEYDOWN, VK_RIGHT, 0);
    Pump(30);
    ABM_VIEW *v = GetAbmView(&a);
    v->dwActivationTick = GetTickCount();
    v->bFocusIdle = 0;
}

} // namespace

TEST(AlbumFrameDraw, ShootingDates)
{
    Settings keep;
    ScratchShelf shelf(2);
    ABM_WND &a = shelf[0];
    wchar_t out[17];
    const std::wstring photo = ExifPhoto();
    struct Case {
        int format;
        const wchar_t *want;
    } cases[] = {{1, L"2021/06/15"}, {2, L"2021/06/15 09:30"}};
    for (const Case &c : cases) {
        g.set.DateFormat = c.format;
        GetFrameShotDate(&a, 0, out, photo.c_str());
        EXPECT_STREQ(out, c.want);
    }
    // A bitmap carries no Exif; DateFormat 3 reads the photo information's date.
    g.set.DateFormat = 1;
    wchar_t path[MAX_PATH];
    ASSERT_TRUE(GetFrameFilePath(&a, 0, path));
    GetFrameShotDate(&a, 0, out, path);
    EXPECT_STREQ(out, L"");
    g.set.DateFormat = 3;
    wchar_t xml[MAX_PATH];
    ASSERT_TRUE(GetFrameXmlPath(&a, 0, xml));
    ASSERT_EQ(KXCreateXmlInfo(xml, L"IMG_0.BMP"), 1);
    ASSERT_TRUE(KXPhotoDateSet(xml, L"20190501"));
    GetFrameShotDate(&a, 0, out, path);
    EXPECT_STREQ(out, L"2019/05/01");
    GetFrameShotDate(&a, 1, out, path);
    EXPECT_STREQ(out, L"");

    // Drawn only with DspDate, never on a reserved frame.
    Open(a);
    RECT pic = GetFrameImageRect(&a, 0);
    auto dateArea = [&] {
        Drawn d(a);
        std::vector<COLORREF> px;
        for (int y = pic.bottom - (pic.bottom - pic.top) / 6; y < pic.bottom; ++y)
            for (int x = pic.left + (pic.right - pic.left) / 3; x < pic.right - 26; ++x) px.push_back(d.At(x, y));
        return px;
    };
    g.set.DspDate = 0;
    std::vector<COLORREF> plain = dateArea();
    g.set.DspDate = 1;
    EXPECT_NE(dateArea(), plain);
    a.lpFrame[0].nKind = 4108;
    EXPECT_EQ(dateArea(), plain);
    a.lpFrame[0].nKind = 0;
    DestroyWindow(a.hWnd);
    Pump(20);
}

TEST(AlbumFrameDraw, FileMarksFocusSelectionAndBorders)
{
    ScratchShelf shelf(6);
    ABM_WND &a = shelf[0];
    // Frame 1's file is gone; frame 2 links a file outside the album.
    DeleteFileW((shelf.Folder(0) + L"\\IMG_1.BMP").c_str());
    std::wstring outside = shelf.temp.path + L"\\linked.bmp";
    ASSERT_TRUE(WriteTestPicture(outside, 64, 48, 9));
    lstrcpynW(a.lpFrame[2].szFile, outside.c_str(), MAX_PATH);
    a.lpFrame[2].nKind = 4100;
    EXPECT_EQ(GetFrameFileMark(&a, 0), 0);
    EXPECT_EQ(GetFrameFileMark(&a, 1), 1);
    EXPECT_EQ(GetFrameFileMark(&a, 2), 2);
    a.hidelm = 1;
    EXPECT_EQ(GetFrameFileMark(&a, 2), 0);
    a.hidelm = 0;
    a.lpFrame[1].nKind = 4100;  // a missing linked file shows only the missing-file mark
    EXPECT_EQ(GetFrameFileMark(&a, 1), 1);

    SetFrameFlag(&a.lpFrame[3], 9, TRUE);
    SetFrameFlag(&a.lpFrame[4], 10, TRUE);
    Open(a);
    a.nFocus = 0;
    ChangeAbmSelection(a.hWnd, &a, 5, FALSE, TRUE);
    ASSERT_TRUE(IsAbmFrameSelected(&a, 5));
    RECT p0 = GetFrameImageRect(&a, 0), p3 = GetFrameImageRect(&a, 3), p4 = GetFrameImageRect(&a, 4),
         p5 = GetFrameImageRect(&a, 5), p1 = GetFrameImageRect(&a, 1), p2 = GetFrameImageRect(&a, 2);
    {
        Drawn d(a);
        // The focus: red edge, blue handles in the corners.
        EXPECT_EQ(d.At((p0.left + p0.right) / 2, p0.top), RGB(255, 0, 0));
        EXPECT_EQ(d.At(p0.left + 4, p0.top + 4), RGB(0, 0, 255));
        EXPECT_EQ(d.At(p0.right - 4, p0.bottom - 4), RGB(0, 0, 255));
        // The selection's edge.
        EXPECT_EQ(d.At((p5.left + p5.right) / 2, p5.top), RGB(255, 128, 255));
        // The shadow below and right of frame 3, the white border around frame 4.
        EXPECT_NE(d.At(p3.right + 4, p3.bottom + 4), RGB(128, 128, 128));
        EXPECT_EQ(d.At(p4.left - 5, (p4.top + p4.bottom) / 2), RGB(255, 255, 255));
        // The album design's marks at the top-left corners: the missing-file mark's red cross
        // on frame 1, the link mark's blue chain on frame 2.
        EXPECT_EQ(d.At(p1.left + 8, p1.top + 8), RGB(210, 30, 30));
        EXPECT_EQ(d.At(p2.left + 8, p2.top + 9), RGB(40, 90, 190));
        EXPECT_EQ(d.At(p2.left + 1, p2.top + 1), RGB(255, 255, 255));
    }
    // An inactive window shows its focus and selection all the same.
    {
        const DWORD tick = GetAbmView(&a)->dwActivationTick;
        GetAbmView(&a)->dwActivationTick = 0;
        Drawn d(a);
        EXPECT_EQ(d.At((p0.left + p0.right) / 2, p0.top), RGB(255, 0, 0));
        EXPECT_EQ(d.At((p5.left + p5.right) / 2, p5.top), RGB(255, 128, 255));
        GetAbmView(&a)->dwActivationTick = tick;
    }
    // A spread captured as a layout picture keeps the missing-file mark, not the link mark.
    {
        GetAbmView(&a)->nLayoutCapture = 2;
        Drawn d(a);
        EXPECT_EQ(d.At(p1.left + 8, p1.top + 8), RGB(210, 30, 30));
        EXPECT_NE(d.At(p2.left + 8, p2.top + 9), RGB(40, 90, 190));
        GetAbmView(&a)->nLayoutCapture = 0;
    }
    // With the frames fixed there are no handles; with the focus hidden no focus at all.
    a.FixThumb = 1;
    {
        Drawn d(a);
        EXPECT_NE(d.At(p0.left + 4, p0.top + 4), RGB(0, 0, 255));
        EXPECT_EQ(d.At((p0.left + p0.right) / 2, p0.top), RGB(255, 0, 0));
    }
    a.ndselr = 1;
    {
        Drawn d(a);
        EXPECT_NE(d.At((p0.left + p0.right) / 2, p0.top), RGB(255, 0, 0));
        EXPECT_NE(d.At((p5.left + p5.right) / 2, p5.top), RGB(255, 128, 255));
    }
    a.ndselr = 0;
    a.FixThumb = 0;
    DestroyWindow(a.hWnd);
    Pump(20);
}

// While the print composer lays the album out, the pictures and their memos show no focus,
// selection or handles; an empty frame keeps its focus edge.
TEST(AlbumFrameDraw, NoMarksOnPicturesWhileThePrintComposerIsOpen)
{
    ScratchShelf shelf(6);
    ABM_WND &a = shelf[0];
    a.lpFrame[2].szFile[0] = 0;  // frame 2 holds no picture
    Open(a);
    a.nFocus = 0;
    ChangeAbmSelection(a.hWnd, &a, 1, FALSE, TRUE);
    ASSERT_TRUE(IsAbmFrameSelected(&a, 1));
    ASSERT_TRUE(HasFrameMemoRect(&a, 0));
    const RECT p0 = GetFrameImageRect(&a, 0), p1 = GetFrameImageRect(&a, 1), m0 = GetFrameMemoRect(&a, 0);
    auto marks = [&](bool expected, const char *when) {
        Drawn d(a);
        EXPECT_EQ(d.At((p0.left + p0.right) / 2, p0.top) == RGB(255, 0, 0), expected) << when;
        EXPECT_EQ(d.At(p0.left + 4, p0.top + 4) == RGB(0, 0, 255), expected) << when;
        EXPECT_EQ(d.At((p1.left + p1.right) / 2, p1.top) == RGB(255, 128, 255), expected) << when;
        EXPECT_EQ(d.At((m0.left + m0.right) / 2, m0.top) == RGB(0, 128, 0), expected) << when;
    };
    marks(true, "composer shut");
    PC_STATE composer{};
    SetPcStateForTests(&composer);
    marks(false, "composer open");
    a.nFocus = 2;
    {
        Drawn d(a);
        const RECT e = GetFrameImageRect(&a, 2);
        EXPECT_EQ(d.At((e.left + e.right) / 2, e.top), RGB(255, 0, 0)) << "the empty frame's focus";
    }
    SetPcStateForTests(nullptr);
    a.nFocus = 0;
    marks(true, "composer shut again");
    DestroyWindow(a.hWnd);
    Pump(20);
}

// A picture a few pixels larger than its drawn size is drawn as it is, centred, not resampled:
// its one-pixel edge stays one pixel wide.
TEST(AlbumFrameDraw, APictureWithinFourPixelsOfItsSizeIsNotResampled)
{
    ScratchShelf shelf(6);
    ABM_WND &a = shelf[0];
    Open(a);
    ABM_VIEW *v = GetAbmView(&a);
    const RECT drawn = GetFrameImageRect(&a, 3);
    const int w = drawn.right - drawn.left, h = drawn.bottom - drawn.top;
    ASSERT_GT(w, 20);
    // The shown picture: 3 and 2 pixels larger, white with a black edge of one pixel.
    void *dib = CreateDib(w + 3, h + 2, 24, RGB(255, 255, 255));
    ASSERT_NE(dib, nullptr);
    auto *bih = static_cast<BITMAPINFOHEADER *>(dib);
    BYTE *bits = reinterpret_cast<BYTE *>(bih) + bih->biSize;
    const int stride = ((w + 3) * 3 + 3) / 4 * 4;
    for (int y = 0; y < h + 2; ++y)
        for (int x = 0; x < w + 3; ++x)
            if (x == 0 || y == 0 || x == w + 2 || y == h + 1) memset(bits + y * stride + x * 3, 0, 3);
    ABM_LOAD_ENTRY &e = v->load[3 - a.nPageAtom];
    FreePtr(&e.pDisplay);
    e.pDisplay = dib;
    e.pSource = a.lpFrame[3].hImage;
    e.nFrame = 3;
    const RECT shown = GetFrameImageRect(&a, 3);
    EXPECT_EQ(shown.right - shown.left, w + 3);
    EXPECT_EQ(shown.bottom - shown.top, h + 2);
    EXPECT_LE(std::abs((shown.left + shown.right) / 2 - (drawn.left + drawn.right) / 2), 1);
    Drawn d(a);
    const int my = (shown.top + shown.bottom) / 2;
    EXPECT_EQ(d.At(shown.left, my), RGB(0, 0, 0));
    EXPECT_EQ(d.At(shown.left + 1, my), RGB(255, 255, 255));
    EXPECT_EQ(d.At(shown.right - 1, my), RGB(0, 0, 0));
    EXPECT_EQ(d.At(shown.right - 2, my), RGB(255, 255, 255));
    DestroyWindow(a.hWnd);
    Pump(20);
}

// A picture kept as a key file shows as the picture it stands for.
TEST(AlbumFrameDraw, KeyFilePictures)
{
    ScratchShelf shelf(2);
    ABM_WND &a = shelf[0];
    std::wstring plain = shelf.Folder(0) + L"\\IMG_0.BMP";
    ASSERT_TRUE(WriteTestPicture(plain, 200, 100, 3));
    wchar_t key[MAX_PATH];
    ASSERT_TRUE(ConvertToKeyfile(plain.c_str(), key, nullptr, 0));
    lstrcpynW(a.lpFrame[0].szFile, GetFileName(key), MAX_PATH);
    int w = 0, h = 0;
    void *dib = DibFromFrameFile(key, nullptr, nullptr);
    ASSERT_NE(dib, nullptr);
    GetDibSize(dib, &w, &h);
    EXPECT_EQ(w, 200);
    EXPECT_EQ(h, 100);
    FreePtr(&dib);
    FreeFrameThumb(&a, 0);
    MakeFrameThumbFromFile(&a, 0);
    void *thumb = DibFromFramePicture(a.lpFrame[0].hImage);
    ASSERT_NE(thumb, nullptr);
    GetDibSize(thumb, &w, &h);
    EXPECT_EQ(w, 2 * h);
    FreePtr(&thumb);
    // No decoded copy is left behind in the temporary folder.
    wchar_t tmp[MAX_PATH];
    MyGetTempPath(tmp);
    WIN32_FIND_DATAW fd;
    HANDLE f = FindFirstFileW((std::wstring(tmp) + L"tmp*.BMP").c_str(), &fd);
    EXPECT_EQ(f, INVALID_HANDLE_VALUE);
    if (f != INVALID_HANDLE_VALUE) FindClose(f);
}

// A memo kept as rich text is drawn from its runs, in their colour; the plain text beside it is
// not used. Without a picture only the paper shows.
TEST(AlbumFrameDraw, RichTextMemo)
{
    ScratchShelf shelf(3);
    ABM_WND &a = shelf[0];
    wchar_t txt[MAX_PATH];
    for (int k : {0, 1}) {
        ASSERT_TRUE(GetFrameTxtPath(&a, k, txt));
        std::wstring rtf(txt);
        rtf.replace(rtf.size() - 3, 3, L"rtf");
        std::string body = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red0\\green160\\blue0;}"
                           "\\pard\\f0\\fs40\\cf1 WWWW MMMM\\par}";
        ASSERT_TRUE(SaveFile(rtf.c_str(), body.data(), DWORD(body.size()), nullptr, nullptr));
        // The rich text is the memo's: its plain text lies beside it.
        const wchar_t memo[] = L"\xFEFFWWWW MMMM";
        ASSERT_TRUE(SaveFile(txt, memo, DWORD(wcslen(memo) * sizeof(wchar_t)), nullptr, nullptr));
        ASSERT_TRUE(HasFrameMemoRect(&a, k));
    }
    a.lpFrame[1].szFile[0] = 0;  // frame 1 holds no picture
    Open(a);
    a.nFocus = 2;  // the focus marks of a memo are green too
    auto greens = [&](int k) {
        Drawn d(a);
        RECT m = GetFrameMemoRect(&a, k);
        int n = 0;
        for (int y = m.top; y < m.bottom; ++y)
            for (int x = m.left; x < m.right; ++x) {
                COLORREF c = d.At(x, y);
                n += GetGValue(c) > 100 && GetRValue(c) < 80 && GetBValue(c) < 80;
            }
        return n;
    };
    EXPECT_GT(greens(0), 20);
    EXPECT_EQ(greens(1), 0);
    // The photo-information display shows no memo.
    a.XmlView = 1;
    EXPECT_EQ(greens(0), 0);
    a.XmlView = 0;
    // A rich-text file left beside a memo that is empty (no file, none at all, or only its
    // byte-order mark) is not shown, and the paint leaves it where it is.
    ASSERT_TRUE(GetFrameTxtPath(&a, 0, txt));
    std::wstring rtf0(txt);
    rtf0.replace(rtf0.size() - 3, 3, L"rtf");
    const std::string memo0 = testing_util::ReadString(txt);
    for (const std::string &empty : {std::string(), std::string("\xFF\xFE", 2)}) {
        testing_util::WriteString(txt, empty);
        EXPECT_EQ(greens(0), 0) << empty.size();
        EXPECT_NE(GetFileAttributesW(rtf0.c_str()), INVALID_FILE_ATTRIBUTES);
        EXPECT_NE(GetFileAttributesW(txt), INVALID_FILE_ATTRIBUTES);
    }
    DeleteFileW(txt);
    EXPECT_EQ(greens(0), 0) << "no memo file";
    testing_util::WriteString(txt, memo0);
    EXPECT_GT(greens(0), 20);

    // While this window shows a search's current hit, the focused frame's memo is red, rich
    // text or plain, and the other memos keep their colour.
    ASSERT_TRUE(GetFrameTxtPath(&a, 2, txt));
    const wchar_t plain[] = L"\xFEFFWWWW MMMM";
    ASSERT_TRUE(SaveFile(txt, plain, DWORD(wcslen(plain) * sizeof(wchar_t)), nullptr, nullptr));
    SetFrameFlag(&a.lpFrame[2], FRMFLAG_MEMO, TRUE);
    auto reds = [&](int k) {
        Drawn d(a);
        RECT m = GetFrameMemoRect(&a, k);
        int n = 0;
        for (int y = m.top + 3; y < m.bottom - 3; ++y)
            for (int x = m.left + 3; x < m.right - 3; ++x) n += d.At(x, y) == RGB(255, 0, 0);
        return n;
    };
    HWND dialog = CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    for (int focus : {0, 2}) {
        a.nFocus = focus;
        EXPECT_EQ(reds(focus), 0) << focus;
        SetSearchResultWindows(dialog, a.hWnd);
        EXPECT_GT(reds(focus), 20) << focus;
        EXPECT_EQ(reds(2 - focus), 0) << focus;
        SetSearchResultWindows(dialog, nullptr);  // another window shows the hit
        EXPECT_EQ(reds(focus), 0) << focus;
        SetSearchResultWindows(nullptr, nullptr);
    }
    DestroyWindow(dialog);
    DestroyWindow(a.hWnd);
    Pump(20);
}

// The layout capture that leaves the memos out draws no memo paper beside a picture; an empty
// frame keeps its memo's place, and the ordinary paint draws both.
TEST(AlbumFrameDraw, TheLayoutCaptureWithoutMemosLeavesThePictureMemosOut)
{
    ScratchShelf shelf(3);
    ABM_WND &a = shelf[0];
    a.lpFrame[1].szFile[0] = 0;  // frame 1 holds no picture
    Open(a);
    ASSERT_TRUE(HasFrameMemoRect(&a, 0) && HasFrameMemoRect(&a, 1));
    auto whites = [&](int k) {
        Drawn d(a);
        RECT m = GetFrameMemoRect(&a, k);
        int n = 0;
        for (int y = m.top + 3; y < m.bottom - 3; ++y)
            for (int x = m.left + 3; x < m.right - 3; ++x) n += d.At(x, y) == RGB(255, 255, 255);
        return n;
    };
    EXPECT_GT(whites(0), 20) << "the paper of a picture's memo";
    EXPECT_GT(whites(1), 20);
    GetAbmView(&a)->nLayoutCapture = 2;
    EXPECT_EQ(whites(0), 0) << "left out of the capture";
    EXPECT_GT(whites(1), 20) << "an empty frame keeps its memo's place";
    GetAbmView(&a)->nLayoutCapture = 0;
    DestroyWindow(a.hWnd);
    Pump(20);
}

// Albums of thumbnail type 1 keep JFIF thumbnails; tiny pictures and type 0 keep the fitted
// picture.
TEST(AlbumFrameDraw, JfifThumbnails)
{
    ScratchShelf shelf(2);
    ABM_WND &a = shelf[0];
    std::wstring big = shelf.Folder(0) + L"\\IMG_0.BMP", tiny = shelf.Folder(0) + L"\\IMG_1.BMP";
    ASSERT_TRUE(WriteTestPicture(big, 320, 240, 2));
    // Too thin to be encoded even when fitted up to the box.
    ASSERT_TRUE(WriteTestPicture(tiny, 2, 200, 2));
    struct Case {
        int type;
        const std::wstring *path;
        int kind;
    } cases[] = {{1, &big, FRMPIC_JFIF}, {1, &tiny, FRMPIC_DIB}, {0, &big, FRMPIC_DIB}};
    for (const Case &c : cases) {
        a.ThumbType = c.type;
        void *block = CreateFrameThumb(nullptr, &a, 0, c.path->c_str(), 0, nullptr);
        ASSERT_NE(block, nullptr);
        EXPECT_EQ(GetFramePictureKind(block, GetPtrLen(block)), c.kind) << c.type;
        void *dib = DibFromFramePicture(block);
        int w = 0, h = 0;
        GetDibSize(dib, &w, &h);
        if (c.path == &big) {  // a closed album's block: at most 256 x 256
            EXPECT_EQ(w, 256) << c.type;
            EXPECT_EQ(h, 192) << c.type;
        }
        FreePtr(&dib);
        FreePtr(&block);
    }
}

// The block of a picture handed over as a DIB (the DIB stays the caller's), and of a turned
// frame: type 1 keeps a turned picture as it is, whatever the turn; type 2 encodes a picture of
// no file as JFIF and keeps the null marker for one that stands for a still-image file.
TEST(AlbumFrameDraw, ThumbnailsOfPicturesHandedOverAndOfTurnedFrames)
{
    ScratchShelf shelf(1);
    ABM_WND &a = shelf[0];
    const std::wstring file = shelf.Folder(0) + L"\\IMG_0.BMP";
    ASSERT_TRUE(WriteTestPicture(file, 320, 240, 4));
    void *dib = CreateDib(320, 240, 24, RGB(30, 120, 200));
    ASSERT_NE(dib, nullptr);
    struct Case {
        int type, rotation;
        bool fromDib, withFile;
        int kind;
    } cases[] = {
        {2, 0, true, false, FRMPIC_JFIF},
        {2, 0, true, true, FRMPIC_NULLMARK},
        {1, 0, true, false, FRMPIC_JFIF},
        {1, 90, true, false, FRMPIC_DIB},
        {1, 90, false, true, FRMPIC_DIB},
        {1, 180, false, true, FRMPIC_DIB},
        {1, 0, false, true, FRMPIC_JFIF},
        {0, 0, true, false, FRMPIC_DIB},
    };
    for (const Case &c : cases) {
        a.ThumbType = c.type;
        a.lpFrame[0].nRotation = uint16_t(c.rotation);
        void *block = CreateFrameThumb(nullptr, &a, 0, c.withFile ? file.c_str() : nullptr, c.fromDib ? dib : nullptr, nullptr);
        ASSERT_NE(block, nullptr) << c.type << " " << c.rotation;
        EXPECT_EQ(GetFramePictureKind(block, GetPtrLen(block)), c.kind) << c.type << " " << c.rotation << " " << c.fromDib;
        if (c.kind != FRMPIC_NULLMARK) {
            void *back = DibFromFramePicture(block);
            int w = 0, h = 0;
            GetDibSize(back, &w, &h);
            EXPECT_LE(w, 256) << "fitted into a closed album's 256 x 256";
            EXPECT_LE(h, 256);
            if (c.rotation == 90) {
                EXPECT_GT(h, w) << "turned";
            }
            FreePtr(&back);
        }
        FreePtr(&block);
    }
    int w = 0, h = 0;
    EXPECT_TRUE(GetDibSize(dib, &w, &h) && w == 320 && h == 240) << "the DIB stays the caller's, as it was";
    FreePtr(&dib);
    a.lpFrame[0].nRotation = 0;
    a.ThumbType = 0;
}

// An internet shortcut's or a control file's picture fills its whole frame box; a photo is
// fitted into it.
TEST(AlbumFrameDraw, LinkPicturesFillTheFrameBox)
{
    MemAlbum m(3);
    ABM_WND &a = m.a;
    const SIZE box = {200, 100}, kept = {50, 50};
    a.lpFrame[0].nKind = 4103;
    wcscpy(a.lpFrame[0].szFile, L"site.url");
    a.lpFrame[1].nKind = 4106;
    wcscpy(a.lpFrame[1].szFile, L"next.ctl");
    a.lpFrame[2].nKind = 10;
    SIZE s = GetFrameDrawSize(&a, 0, kept, box);
    EXPECT_EQ(s.cx, 200);
    EXPECT_EQ(s.cy, 100);
    s = GetFrameDrawSize(&a, 1, kept, box);
    EXPECT_EQ(s.cx, 200);
    EXPECT_EQ(s.cy, 100);
    s = GetFrameDrawSize(&a, 2, kept, box);
    EXPECT_EQ(s.cx, 100);
    EXPECT_EQ(s.cy, 100);
}

// Type 2 keeps the null marker for a still picture; the picture is read from the frame's file,
// at the frame's size and turned, whenever it is asked for.
TEST(AlbumFrameDraw, NullMarkersReadTheFile)
{
    ScratchShelf shelf(1);
    ABM_WND &a = shelf[0];
    std::wstring big = shelf.Folder(0) + L"\\IMG_0.BMP";
    ASSERT_TRUE(WriteTestPicture(big, 320, 240, 2));
    a.ThumbType = 2;
    void *block = CreateFrameThumb(nullptr, &a, 0, big.c_str(), 0, nullptr);
    ASSERT_EQ(GetFramePictureKind(block, GetPtrLen(block)), FRMPIC_NULLMARK);
    FreeFrameThumb(&a, 0);
    SetFrameThumb(&a, 0, block);
    SIZE box = {GetFrameWidth(&a, 0), GetFrameHeight(&a, 0)};
    for (int rotation : {0, 90}) {
        a.lpFrame[0].nRotation = rotation;
        void *dib = GetFrameDib(&a, 0, nullptr);
        ASSERT_NE(dib, nullptr) << rotation;
        int w = 0, h = 0;
        GetDibSize(dib, &w, &h);
        SIZE fit = FitPictureSize(rotation ? SIZE{240, 320} : SIZE{320, 240}, box);
        EXPECT_NEAR(w, fit.cx, 1) << rotation;
        EXPECT_NEAR(h, fit.cy, 1) << rotation;
        FreePtr(&dib);
    }
    a.lpFrame[0].nRotation = 0;
    // A file that is gone gives no picture, and nothing breaks.
    DeleteFileW(big.c_str());
    EXPECT_EQ(GetFrameDib(&a, 0, nullptr), nullptr);
}

// An empty frame has the white border and the shadow its settings ask for around its box; a
// spread captured as a layout picture keeps the attachment marks.
TEST(AlbumFrameDraw, EmptyFramesBordersAndMarksInALayoutPicture)
{
    ScratchShelf shelf(6);
    ABM_WND &a = shelf[0];
    for (int k : {3, 4}) {
        a.lpFrame[k].szFile[0] = 0;
        FreeFrameThumb(&a, k);
    }
    SetFrameFlag(&a.lpFrame[3], 10, TRUE);
    SetFrameFlag(&a.lpFrame[4], 9, TRUE);
    a.DspIco = 1;
    SetFrameFlag(&a.lpFrame[0], 18, TRUE);  // verification result 1
    const int verify = g.set.ShowVerifyResult;
    Open(a);
    a.nFocus = 1;
    const RECT e3 = GetFrameImageRect(&a, 3), e4 = GetFrameImageRect(&a, 4);
    const RECT p0 = GetFrameImageRect(&a, 0);
    {
        Drawn d(a);
        EXPECT_EQ(d.At(e3.left - 5, (e3.top + e3.bottom) / 2), RGB(255, 255, 255)) << "white border";
        EXPECT_EQ(d.At((e3.left + e3.right) / 2, (e3.top + e3.bottom) / 2), RGB(255, 255, 255));
        EXPECT_NE(d.At(e4.right + 4, e4.bottom + 4), RGB(128, 128, 128)) << "shadow";
        EXPECT_EQ(d.At(e4.left - 5, (e4.top + e4.bottom) / 2), RGB(128, 128, 128)) << "no border";
    }
    auto corner = [&](int show) {
        g.set.ShowVerifyResult = show;
        Drawn d(a);
        std::vector<COLORREF> px;
        for (int y = p0.bottom - 22; y < p0.bottom; ++y)
            for (int x = p0.left; x < p0.left + 22; ++x) px.push_back(d.At(x, y));
        return px;
    };
    GetAbmView(&a)->nLayoutCapture = 2;
    const std::vector<COLORREF> without = corner(0), with = corner(1);
    GetAbmView(&a)->nLayoutCapture = 0;
    int differing = 0;
    for (size_t i = 0; i < with.size(); ++i) differing += with[i] != without[i];
    EXPECT_GT(differing, 50) << "the verification mark is in the layout picture";
    g.set.ShowVerifyResult = verify;
    DestroyWindow(a.hWnd);
    Pump(20);
}

// A picture with a transparent colour lets the page show through it; an animation's picture is
// laid over white instead.
TEST(AlbumFrameDraw, AnAnimationWithATransparentColourIsLaidOverWhite)
{
    ScratchShelf shelf(6);
    ABM_WND &a = shelf[0];
    {
        // A solid magenta picture: every pixel is the transparent colour.
        const int w = 64, h = 48, stride = (w * 3 + 3) & ~3;
        std::string bmp(size_t(54 + stride * h), '\0');
        auto put32 = [&](size_t at, uint32_t v) { memcpy(&bmp[at], &v, 4); };
        bmp[0] = 'B', bmp[1] = 'M';
        put32(2, uint32_t(bmp.size()));
        put32(10, 54);
        put32(14, 40);
        put32(18, uint32_t(w));
        put32(22, uint32_t(h));
        bmp[26] = 1, bmp[28] = 24;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                char *p = &bmp[size_t(54 + y * stride + x * 3)];
                p[0] = char(255), p[1] = 0, p[2] = char(255);
            }
        ASSERT_TRUE(testing_util::WriteString(shelf.Folder(0) + L"\\IMG_0.BMP", bmp));
    }
    FreeFrameThumb(&a, 0);
    Open(a);
    a.nFocus = 2;
    ABM_LOAD_ENTRY &e = GetAbmView(&a)->load[0];
    ASSERT_NE(e.pDisplay, nullptr);
    ASSERT_EQ(e.bTransparentKnown, 1);
    e.crTransparent = RGB(255, 0, 255);
    const RECT p0 = GetFrameImageRect(&a, 0);
    const int cx = (p0.left + p0.right) / 2, cy = (p0.top + p0.bottom) / 2;
    {
        Drawn d(a);
        EXPECT_EQ(d.At(cx, cy), RGB(128, 128, 128)) << "the page shows through";
    }
    SetFrameFlag(&a.lpFrame[0], FRMFLAG_ANIMATED, TRUE);
    {
        Drawn d(a);
        EXPECT_EQ(d.At(cx, cy), RGB(255, 255, 255)) << "the animation is over white";
    }
    SetFrameFlag(&a.lpFrame[0], FRMFLAG_ANIMATED, FALSE);
    DestroyWindow(a.hWnd);
    Pump(20);
}

// A memo that needs more lines than its box holds shows its first lines as they are broken: the
// last one shown is drawn as it stands, as wide as every other line of the same text.
TEST(AlbumFrameDraw, AMemoLongerThanItsBoxShowsItsFirstLinesAsTheyStand)
{
    ScratchShelf shelf(3);
    ABM_WND &a = shelf[0];
    wchar_t txt[MAX_PATH];
    ASSERT_TRUE(GetFrameTxtPath(&a, 0, txt));
    ASSERT_TRUE(HasFrameMemoRect(&a, 0));
    a.lpFrame[0].crMemo = RGB(0, 0, 255);
    Open(a);
    a.nFocus = 2;
    // The rightmost blue pixel of the memo's box, with the memo holding `lines` lines "ＡＡ".
    auto rightmost = [&](int lines) {
        std::wstring memo = L"\xFEFF";
        for (int j = 0; j < lines; ++j) memo += j ? L"\r\nＡＡ" : L"ＡＡ";
        EXPECT_TRUE(SaveFile(txt, memo.data(), DWORD(memo.size() * sizeof(wchar_t)), nullptr, nullptr));
        Drawn d(a);
        RECT m = GetFrameMemoRect(&a, 0);
        int right = -1;
        for (int y = m.top; y < m.bottom; ++y)
            for (int x = m.left; x < m.right; ++x) {
                COLORREF c = d.At(x, y);
                if (GetBValue(c) > 150 && GetRValue(c) < 110 && GetGValue(c) < 110) right = std::max(right, x);
            }
        return right;
    };
    const int one = rightmost(1);
    ASSERT_GT(one, 0) << "the memo is drawn";
    EXPECT_EQ(rightmost(80), one) << "no mark was added to the last line shown";
    DestroyWindow(a.hWnd);
    Pump(20);
}
