// The frame picture commands on real picture files: joining, resizing into a box, rotation and
// mirror, the plain picture, a reference drawing, their dialogs' corrections of typed numbers,
// and the placing of a free-form text. The dialogs are answered as a user would.
#include <gtest/gtest.h>
#include "abmcmd_test_util.h"
#include "main/albumcommands/abm_bks_commands.h"
#include "main/storage/album_profile_ops.h"
#include "main/composer/pc_state.h"
#include "main/albumwindow/album_search_view.h"
#include "main/albumwindow/album_open.h"
#include "main/albumwindow/album_media.h"
#include "main/albumcommands/abm_command_table.h"
#include "main/albumcommands/abm_frame_commands.h"
#include "main/albumcommands/frame_full_dib.h"
#include "main/albumcommands/drawing_links.h"
#include "main/albumcommands/outside_tools.h"
#include "main/storage/abm_paths.h"
#include "shared/caldrix.h"
#include "shared/testing/program_folder.h"
#include "main/albumcommands/picture_size_dialogs.h"
#include "main/entry/media_playback.h"
#include "main/startup/globals.h"
#include "main/startup/profile_writers.h"
#include "main/startup/tests/dialog_steps.h"
#include "shared/testing/restore.h"
#include <commdlg.h>
#include <dlgs.h>
#include <functional>
#include <memory>
#include <set>

using namespace abmcmdtest;

namespace {

// A picture of w x h: the left half `left`, the right half `right`.
void WriteSized(const std::wstring &path, int w, int h, COLORREF left = RGB(200, 40, 40), COLORREF right = RGB(40, 40, 200))
{
    void *dib = CreateDib(w, h, 24, right);
    void *half = CreateDib(w / 2 > 0 ? w / 2 : 1, h, 24, left);
    RECT rc{0, 0, w / 2 > 0 ? w / 2 : 1, h};
    DibSyn(&dib, &rc, half, 100, -1);
    const bool bmp = !_wcsicmp(GetFileExtension(path.c_str()), L"bmp");
    SaveImage(path.c_str(), dib, bmp ? CORVELL_KIND_BMP : CORVELL_KIND_JPEG, 0, -1, 1);
    FreePtr(&half);
    FreePtr(&dib);
}

struct PictureShelf : Shelf {
    int i = AddAlbum(L"工事写真", 6, 0);
    ABM_WND &A() const { return Album(i); }
    std::wstring File(int k) const { return Folder(i) + L"\\" + A().lpFrame[k].szFile; }
    void Put(int k, const wchar_t *name, int w, int h)
    {
        WriteSized(Folder(i) + L"\\" + name, w, h);
        wcscpy(A().lpFrame[k].szFile, name);
        A().lpFrame[k].nKind = 1;
    }
    SIZE SizeOf(int k) const
    {
        int w = 0, h = 0;
        GetImageSize(File(k).c_str(), &w, &h);
        return SIZE{w, h};
    }
    // The frames whose file is not one of `before`.
    std::vector<int> NewFrames(const std::set<std::wstring> &before) const
    {
        std::vector<int> v;
        for (int k = 0; k < A().nNum; ++k)
            if (A().lpFrame[k].szFile[0] && !before.count(A().lpFrame[k].szFile)) v.push_back(k);
        return v;
    }
    std::set<std::wstring> Files() const
    {
        std::set<std::wstring> s;
        for (int k = 0; k < A().nNum; ++k)
            if (A().lpFrame[k].szFile[0]) s.insert(A().lpFrame[k].szFile);
        return s;
    }
};

DialogSteps::Step Press(const wchar_t *caption, int id)
{
    return {caption, [id](HWND d) { PostMessageW(d, WM_COMMAND, id, 0); }};
}

// Types the values into the fields (each an update notification, as typing gives), then OK.
DialogSteps::Step TypeAndOk(const wchar_t *caption, std::vector<std::pair<int, int>> fields, std::function<void(HWND)> more = {})
{
    return {caption, [fields, more](HWND d) {
                for (auto [id, v] : fields) SetDlgItemInt(d, id, UINT(v), TRUE);
                if (more) more(d);
                PostMessageW(d, WM_COMMAND, IDOK, 0);
            }};
}

COLORREF PixelAt(const void *dib, int x, int y)
{
    auto *bih = static_cast<const BITMAPINFOHEADER *>(dib);
    const int stride = (bih->biWidth * 3 + 3) / 4 * 4;
    const BYTE *row = reinterpret_cast<const BYTE *>(bih + 1) + size_t(bih->biHeight - 1 - y) * stride;
    const BYTE *p = row + x * 3;
    return RGB(p[2], p[1], p[0]);
}

} // namespace

// Three pictures of 400 x 300, 300 x 300 and 200 x 400 joined side by side at height 256 give
// 341 + 256 + 128 pixels; one below the other at width 100 they give 75 + 100 + 200.
TEST(PictureCommands, JoiningScalesEachPictureToTheChosenHeightOrWidth)
{
    const struct {
        int direction, field, value;
        SIZE want;
    } cases[] = {
        {2, 13278, 256, {725, 256}},
        {1, 13278, 100, {100, 375}},
    };
    for (const auto &c : cases) {
        PictureShelf shelf;
        shelf.Put(0, L"A.JPG", 400, 300);
        shelf.Put(2, L"B.JPG", 300, 300);
        shelf.Put(3, L"C.JPG", 200, 400);
        SetProfileInt(L"common", L"ConImg", c.direction, g.szBksProf);
        const auto before = shelf.Files();
        {
            DialogSteps steps({TypeAndOk(L"画像の連結", {{c.field, c.value}})});
            EXPECT_EQ(ConnectAllImagesCmdProc(nullptr, &shelf.A()), 1);
            EXPECT_EQ(DialogSteps::Done(), 1);
        }
        auto made = shelf.NewFrames(before);
        ASSERT_EQ(made.size(), 1u) << c.direction;
        SIZE s = shelf.SizeOf(made[0]);
        EXPECT_EQ(s.cx, c.want.cx) << c.direction;
        EXPECT_EQ(s.cy, c.want.cy) << c.direction;
    }
}

TEST(PictureCommands, JoiningCancelledOrWithoutPicturesMakesNothing)
{
    PictureShelf shelf;
    shelf.Put(0, L"A.JPG", 40, 30);
    {
        DialogSteps steps({Press(L"画像の連結", IDCANCEL)});
        EXPECT_EQ(ConnectAllImagesCmdProc(nullptr, &shelf.A()), 1);
    }
    EXPECT_EQ(shelf.Files().size(), 1u);
    // A frame whose file went missing is passed over; nothing left to join is an error.
    DeleteFileW(shelf.File(0).c_str());
    {
        DialogSteps steps({Press(L"画像の連結", IDOK), Press(L"#box", IDOK)});
        EXPECT_EQ(ConnectAllImagesCmdProc(nullptr, &shelf.A()), 0);
        EXPECT_EQ(DialogSteps::Done(), 2) << "the memory message was shown";
    }
}

// With the aspect ratio kept, a picture that already fits the box exactly is left as it was;
// without, every picture takes the box's size.
TEST(PictureCommands, ResizingFitsIntoTheBoxOrTakesItsSize)
{
    for (int keep : {1, 0}) {
        PictureShelf shelf;
        shelf.Put(0, L"WIDE.JPG", 200, 100);
        shelf.Put(1, L"FITS.JPG", 100, 80);
        std::string fitsBefore = testing_util::ReadString(shelf.File(1));
        {
            DialogSteps steps({TypeAndOk(L"サイズの設定", {{10910, 100}, {10920, 80}}, [keep](HWND d) {
                CheckDlgButton(d, 10261, keep ? BST_CHECKED : BST_UNCHECKED);
            })});
            EXPECT_EQ(ResizeImagesCmdProc(nullptr, &shelf.A(), 0, 1), 1);
            EXPECT_EQ(DialogSteps::Done(), 1);
        }
        EXPECT_EQ(GetKeepAspectRatio(), keep) << "the check box is kept for the bookshelf";
        SIZE wide = shelf.SizeOf(0);
        EXPECT_EQ(wide.cx, 100) << keep;
        EXPECT_EQ(wide.cy, keep ? 50 : 80) << keep;
        SIZE fits = shelf.SizeOf(1);
        EXPECT_EQ(fits.cx, 100);
        EXPECT_EQ(fits.cy, 80);
        if (keep) { EXPECT_EQ(testing_util::ReadString(shelf.File(1)), fitsBefore) << "not saved again"; }
    }
}

// Resizing every picture asks for no selected frame: after its question it starts from the
// first frame that holds a picture.
TEST(PictureCommands, ResizingAllPicturesNeedsNoSelectedFrame)
{
    PictureShelf shelf;
    shelf.Put(1, L"WIDE.JPG", 200, 100);
    shelf.Put(3, L"TALL.JPG", 100, 200);
    shelf.A().nSelect = -1;
    shelf.A().nSelFrame = 0;
    const ABM_COMMAND *row = FindAbmCommand(20469);
    ASSERT_TRUE(row);
    {
        DialogSteps steps({Press(L"#box", IDYES), TypeAndOk(L"サイズの設定", {{10910, 50}, {10920, 50}}, [](HWND d) {
                               CheckDlgButton(d, 10261, BST_CHECKED);
                           })});
        EXPECT_EQ(row->proc(nullptr, &shelf.A(), 20469), 1);
        EXPECT_EQ(DialogSteps::Done(), 2) << "the question, then the size box";
    }
    EXPECT_EQ(shelf.SizeOf(1).cx, 50);
    EXPECT_EQ(shelf.SizeOf(1).cy, 25);
    EXPECT_EQ(shelf.SizeOf(3).cx, 25);
    EXPECT_EQ(shelf.SizeOf(3).cy, 50);
}

// A frame that holds no still picture gives its shown picture; so does a picture frame whose
// shown picture is already as large as asked for. A larger size asked for reads the file.
TEST(PictureCommands, TheFullPictureFallsBackToTheShownPicture)
{
    PictureShelf shelf;
    ABM_WND &a = shelf.A();
    WriteFile(shelf.Folder(shelf.i) + L"\\M.MP4", "not a picture");
    wcscpy(a.lpFrame[0].szFile, L"M.MP4");
    a.lpFrame[0].nKind = 1;
    a.lpFrame[0].hImage = CreateDib(8, 6, 24, RGB(10, 200, 10));
    shelf.Put(1, L"WIDE.JPG", 200, 100);
    a.lpFrame[1].hImage = CreateDib(40, 20, 24, RGB(10, 200, 10));
    const SIZE small{30, 15}, large{160, 80};
    struct Case {
        int frame;
        const SIZE *want;
        int width;  // 0: no picture
        bool shown;
    } cases[] = {
        {0, nullptr, 8, true},
        {0, &large, 8, true},
        {1, &small, 40, true},
        {1, &large, 160, false},
        {1, nullptr, 200, false},
    };
    for (const Case &c : cases) {
        void *dib = GetFrameFullDib(nullptr, &a, c.frame, nullptr, c.want, nullptr, 0);
        ASSERT_NE(dib, nullptr) << c.frame << " " << (c.want ? c.want->cx : 0);
        int w = 0, h = 0;
        GetDibSize(dib, &w, &h);
        EXPECT_EQ(w, c.width) << c.frame;
        EXPECT_EQ(PixelAt(dib, 2, 2) == RGB(10, 200, 10), c.shown) << c.frame;
        FreePtr(&dib);
    }
    FreePtr(&a.lpFrame[0].hImage);
    FreePtr(&a.lpFrame[1].hImage);
}

// A turned frame's full picture is turned only when the caller asks for the turn, its corners
// then in button face (the file has no transparent colour), which is handed back as the
// picture's transparent colour; its shown picture, turned already, hands back button face too.
TEST(PictureCommands, TheFullPictureOfATurnedFrameIsTurnedWhenAskedFor)
{
    PictureShelf shelf;
    ABM_WND &a = shelf.A();
    shelf.Put(1, L"WIDE.JPG", 200, 100);
    a.lpFrame[1].nRotation = 30;
    const int face = int(GetSysColor(COLOR_BTNFACE));
    struct Case {
        const char *what;
        int turn;
        bool larger;  // turned: the picture's box grows past 200 x 100
        int transparent;
    } cases[] = {{"unturned", 0, false, -1}, {"turned", 1, true, face}};
    for (const Case &c : cases) {
        int transparent = 7;
        void *dib = GetFrameFullDib(nullptr, &a, 1, nullptr, nullptr, &transparent, c.turn);
        ASSERT_NE(dib, nullptr) << c.what;
        int w = 0, h = 0;
        GetDibSize(dib, &w, &h);
        EXPECT_EQ(w > 200 && h > 100, c.larger) << c.what << " " << w << " x " << h;
        EXPECT_EQ(transparent, c.transparent) << c.what;
        if (c.larger) EXPECT_EQ(PixelAt(dib, 0, 0), COLORREF(face)) << c.what;
        FreePtr(&dib);
    }
    a.lpFrame[1].hImage = CreateDib(40, 20, 24, RGB(10, 200, 10));
    const SIZE small{30, 15};
    int transparent = 7;
    void *dib = GetFrameFullDib(nullptr, &a, 1, nullptr, &small, &transparent, 1);
    ASSERT_NE(dib, nullptr);
    EXPECT_EQ(PixelAt(dib, 2, 2), RGB(10, 200, 10));
    EXPECT_EQ(transparent, face);
    FreePtr(&dib);
    FreePtr(&a.lpFrame[1].hImage);
}

// A quarter turn leaves no corners: the turned picture keys no colour, and photo pixels in
// button face keep their colour when the picture is laid on white, whether the file is read or
// the frame's shown picture is given.
TEST(PictureCommands, AQuarterTurnKeysNoTransparentColour)
{
    PictureShelf shelf;
    ABM_WND &a = shelf.A();
    shelf.Put(1, L"WIDE.JPG", 200, 100);
    a.lpFrame[1].nRotation = 90;
    int transparent = 7;
    void *dib = GetFrameFullDib(nullptr, &a, 1, nullptr, nullptr, &transparent, 1);
    ASSERT_NE(dib, nullptr);
    int w = 0, h = 0;
    GetDibSize(dib, &w, &h);
    EXPECT_EQ(w, 100);
    EXPECT_EQ(h, 200);
    EXPECT_EQ(transparent, -1) << "read from the file";
    FreePtr(&dib);
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    a.lpFrame[1].hImage = CreateDib(40, 20, 24, face);
    const SIZE small{30, 15};
    for (int *want : {&transparent, static_cast<int *>(nullptr)}) {
        transparent = 7;
        dib = GetFrameFullDib(nullptr, &a, 1, nullptr, &small, want, 1);
        ASSERT_NE(dib, nullptr);
        EXPECT_EQ(PixelAt(dib, 2, 2), face) << (want ? "as it is" : "on white");
        if (want) EXPECT_EQ(transparent, -1) << "the shown picture";
        FreePtr(&dib);
    }
    FreePtr(&a.lpFrame[1].hImage);
}

// Asked without the transparent colour, the full picture is a 24-bit one on white, also when
// the picture has no transparent colour; asked with it, the picture comes as it is.
TEST(PictureCommands, TheFullPictureWithoutItsTransparentColourIsTwentyFourBits)
{
    PictureShelf shelf;
    ABM_WND &a = shelf.A();
    WriteFile(shelf.Folder(shelf.i) + L"\\M.MP4", "not a picture");
    wcscpy(a.lpFrame[0].szFile, L"M.MP4");
    a.lpFrame[0].nKind = 1;
    a.lpFrame[0].hImage = CreateDib(8, 6, 32, RGB(10, 200, 10));
    auto bits = [](const void *dib) { return int(static_cast<const BITMAPINFOHEADER *>(dib)->biBitCount); };
    void *dib = GetFrameFullDib(nullptr, &a, 0, nullptr, nullptr, nullptr, 0);
    ASSERT_NE(dib, nullptr);
    EXPECT_EQ(bits(dib), 24);
    EXPECT_EQ(PixelAt(dib, 2, 2), RGB(10, 200, 10));
    FreePtr(&dib);
    int transparent = 0;
    dib = GetFrameFullDib(nullptr, &a, 0, nullptr, nullptr, &transparent, 0);
    ASSERT_NE(dib, nullptr);
    EXPECT_EQ(transparent, -1);
    EXPECT_EQ(bits(dib), 32);
    FreePtr(&dib);
    FreePtr(&a.lpFrame[0].hImage);
}

TEST(PictureCommands, ResizingAnAlbumWithoutPicturesSaysSo)
{
    PictureShelf shelf;
    DialogSteps steps({{L"#box", [](HWND b) {
                            EXPECT_EQ(BoxText(b), L"このアルバムには利用できる画像が1枚もありません。");
                            PostMessageW(b, WM_COMMAND, IDOK, 0);
                        }}});
    EXPECT_EQ(ResizeImagesCmdProc(nullptr, &shelf.A(), 0, 1), 1);
    EXPECT_EQ(DialogSteps::Done(), 1);
}

// Without an album the commands would take the loose files the tree view shows, and it shows
// none: nothing is asked and nothing made, except that all pictures of nothing are none.
TEST(PictureCommands, WithoutAnAlbumTheTreeViewHasNoFilesToTake)
{
    PictureShelf shelf;
    {
        DialogSteps none({});
        EXPECT_EQ(SaveFrameImageAsCmdProc(nullptr, nullptr, 0), 0);
        EXPECT_EQ(RotateFrameImageCmdProc(nullptr, nullptr, 0, 20339), 0);
        EXPECT_EQ(RotateFrameImageCmdProc(nullptr, nullptr, 0, 20463), 0);
        EXPECT_EQ(ResizeImagesCmdProc(nullptr, nullptr, 0, 0), 0);
        EXPECT_EQ(ConnectAllImagesCmdProc(nullptr, nullptr), 0);
        EXPECT_EQ(DialogSteps::Done(), 0);
    }
    DialogSteps steps({{L"#box", [](HWND b) {
                            EXPECT_EQ(BoxText(b), L"このアルバムには利用できる画像が1枚もありません。");
                            PostMessageW(b, WM_COMMAND, IDOK, 0);
                        }}});
    EXPECT_EQ(ResizeImagesCmdProc(nullptr, nullptr, 0, 1), 1);
    EXPECT_EQ(DialogSteps::Done(), 1);
}

// The commands for many pictures save without asking and pass over frames that hold no
// picture of their own: a link into a removable medium and an animation.
TEST(PictureCommands, RotatingEveryPictureSkipsLinksIntoMediaAndAnimations)
{
    PictureShelf shelf;
    shelf.Put(0, L"P0.BMP", 8, 6);
    shelf.Put(1, L"CARD.BMP", 8, 6);
    shelf.A().lpFrame[1].dwMediaId = 0x1234ABCD;
    shelf.Put(2, L"ANIM.BMP", 8, 6);
    SetFrameFlag(&shelf.A().lpFrame[2], 2, TRUE);
    for (int k = 0; k < 3; ++k) RotateFrameImageCmdProc(nullptr, &shelf.A(), k, 20463);
    EXPECT_EQ(shelf.SizeOf(0).cx, 6);
    EXPECT_EQ(shelf.SizeOf(0).cy, 8);
    EXPECT_EQ(shelf.SizeOf(1).cx, 8) << "a picture on a removable medium is not changed";
    EXPECT_EQ(shelf.SizeOf(2).cx, 8) << "an animation is not changed";
    EXPECT_EQ(RotateFrameImageCmdProc(nullptr, &shelf.A(), 1, 20463), 0);
    EXPECT_EQ(RotateFrameImageCmdProc(nullptr, &shelf.A(), 4, 20463), 0) << "an empty frame";

    // Left and right exchanged: the red half moves to the right.
    shelf.Put(3, L"P3.BMP", 8, 6);
    ASSERT_EQ(RotateFrameImageCmdProc(nullptr, &shelf.A(), 3, 20467), 1);
    void *dib = DibFromFile(shelf.File(3).c_str(), nullptr, nullptr);
    ASSERT_NE(dib, nullptr);
    int w = 0, h = 0;
    GetDibSize(dib, &w, &h);
    EXPECT_EQ(GetRValue(PixelAt(dib, w - 1, h - 1)), 200);
    EXPECT_EQ(GetBValue(PixelAt(dib, 0, h - 1)), 200);
    FreePtr(&dib);
}

// One picture: the user is asked how to keep the edit; "保存しない" keeps the original.
TEST(PictureCommands, RotatingOnePictureAsksFirst)
{
    PictureShelf shelf;
    shelf.Put(0, L"P0.BMP", 8, 6);
    {
        DialogSteps steps({Press(L"編集された画像の扱い", IDCANCEL)});
        EXPECT_EQ(RotateFrameImageCmdProc(nullptr, &shelf.A(), 0, 20339), 1);
        EXPECT_EQ(DialogSteps::Done(), 1);
    }
    EXPECT_EQ(shelf.SizeOf(0).cx, 8);
    {
        DialogSteps steps({{L"編集された画像の扱い", [](HWND d) {
                                CheckRadioButton(d, 13463, 13465, 13463);  // "元画像に反映する"
                                PostMessageW(d, WM_COMMAND, IDOK, 0);
                            }}});
        EXPECT_EQ(RotateFrameImageCmdProc(nullptr, &shelf.A(), 0, 20341), 1);
        EXPECT_EQ(DialogSteps::Done(), 1);
    }
    EXPECT_EQ(shelf.SizeOf(0).cx, 6);
}

TEST(PictureCommands, APlainPictureTakesTheChosenSizeAndColour)
{
    PictureShelf shelf;
    const auto before = shelf.Files();
    {
        DialogSteps steps({TypeAndOk(L"プレーン画像の作成", {{10910, 64}, {10920, 40}})});
        EXPECT_EQ(CreatePlaneImageCmdProc(nullptr, &shelf.A(), 1), 1);
    }
    auto made = shelf.NewFrames(before);
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0], 1);
    EXPECT_EQ(shelf.SizeOf(1).cx, 64);
    EXPECT_EQ(shelf.SizeOf(1).cy, 40);
    void *dib = GetFrameFullDib(nullptr, &shelf.A(), 1, nullptr, nullptr, nullptr, 0);
    ASSERT_NE(dib, nullptr);
    EXPECT_EQ(PixelAt(dib, 10, 10), RGB(255, 255, 255));
    FreePtr(&dib);
    WIN32_FIND_DATAW fd;
    HANDLE h = FindFirstFileW((std::wstring(g.szTempDir) + L"\\*.BMP").c_str(), &fd);
    EXPECT_EQ(h, INVALID_HANDLE_VALUE) << "the temporary picture went";
    if (h != INVALID_HANDLE_VALUE) FindClose(h);
}

// Typed numbers are looked at a second after the typing stops: small values are raised, large
// pictures are confirmed first and a refusal brings back the value before.
TEST(PictureCommands, TheDialogsCorrectTypedNumbers)
{
    Shelf shelf;
    // A width of 10 becomes 32 once the timer has fired.
    {
        PLANE_IMAGE_SPEC spec{RGB(255, 255, 255), 480, 480};
        int shown = 0;
        DialogSteps steps({{L"プレーン画像の作成", [](HWND d) { SetDlgItemInt(d, 10910, 10, TRUE); }},
                           {L"プレーン画像の作成", [&shown](HWND d) {
                                for (int k = 0; k < 40 && int(GetDlgItemInt(d, 10910, nullptr, TRUE)) != 32; ++k) {
                                    MSG m;
                                    while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&m);
                                    Sleep(50);
                                }
                                shown = int(GetDlgItemInt(d, 10910, nullptr, TRUE));
                                PostMessageW(d, WM_COMMAND, IDOK, 0);
                            }}});
        EXPECT_EQ(AskPlaneImage(nullptr, &spec), 1);
        EXPECT_EQ(shown, 32) << "the field shows the raised value";
        EXPECT_EQ(spec.nWidth, 32);
    }
    // 4096 x 3072 is confirmed; 4095 x 3072 is not.
    for (int w : {4096, 4095}) {
        PLANE_IMAGE_SPEC spec{RGB(255, 255, 255), 480, 480};
        std::vector<DialogSteps::Step> list{TypeAndOk(L"プレーン画像の作成", {{10910, w}, {10920, 3072}})};
        if (w == 4096) list.push_back(Press(L"#box", IDNO));
        DialogSteps steps(list);
        EXPECT_EQ(AskPlaneImage(nullptr, &spec), 1);
        EXPECT_EQ(DialogSteps::Done(), int(list.size()));
        EXPECT_EQ(spec.nWidth, w == 4096 ? 480 : 4095) << "a refusal brings back the size before";
        EXPECT_EQ(spec.nHeight, w == 4096 ? 480 : 3072);
    }
    // A join height of 700 is confirmed; refused, the height before stays.
    {
        SetProfileInt(L"common", L"ConImg", 2, g.szBksProf);
        CONNECT_IMAGE_SIZE size{256, 256};
        DialogSteps steps({TypeAndOk(L"画像の連結", {{13278, 700}}), Press(L"#box", IDNO)});
        EXPECT_EQ(AskConnectImageSize(nullptr, &size), 1);
        EXPECT_EQ(size.nHeight, 256);
        EXPECT_EQ(size.nWidth, 0);
    }
    // The resize box opened with 0 x 0 shows 1 x 1.
    {
        RESIZE_BOX box{0, 0};
        int w = -1, h = -1;
        DialogSteps steps({{L"サイズの設定", [&](HWND d) {
                                w = int(GetDlgItemInt(d, 10910, nullptr, TRUE));
                                h = int(GetDlgItemInt(d, 10920, nullptr, TRUE));
                                PostMessageW(d, WM_COMMAND, IDCANCEL, 0);
                            }}});
        EXPECT_EQ(AskResizeBox(nullptr, &box), 0);
        EXPECT_EQ(w, 1);
        EXPECT_EQ(h, 1);
    }
}

TEST(PictureCommands, AFreeFormTextWaitsForItsGuideLines)
{
    PictureShelf shelf;
    {
        DialogSteps steps({Press(L"自由型の文章を追加", IDCANCEL)});
        EXPECT_EQ(AddFxTextCmdProc(nullptr, &shelf.A()), 1);
    }
    EXPECT_EQ(shelf.A().fxPlacing.nState, 0) << "cancelled: nothing waits";
    {
        DialogSteps steps({{L"自由型の文章を追加", [](HWND d) {
                                SetDlgItemTextW(d, 13620, L"床掘り完了");
                                PostMessageW(d, WM_COMMAND, IDOK, 0);
                            }},
                           {L"#box", [](HWND b) {
                                EXPECT_EQ(BoxText(b), L"マウスで２本の線を引いてください。\r\nそれらの線の間に文章が入ります。");
                                PostMessageW(b, WM_COMMAND, IDOK, 0);
                            }}});
        EXPECT_EQ(AddFxTextCmdProc(nullptr, &shelf.A()), 1);
        EXPECT_EQ(DialogSteps::Done(), 2);
    }
    const auto &fx = shelf.A().fxPlacing;
    EXPECT_EQ(fx.nState, 1);
    EXPECT_EQ(fx.bSecond, 1);
    ASSERT_NE(fx.lpText, nullptr);
    EXPECT_STREQ(fx.lpText, L"床掘り完了");
    EXPECT_EQ(fx.cr, RGB(0, 0, 0));
    FreePtr(&shelf.A().fxPlacing.lpText);
}

// The free-form text's dialog takes a long text as typed: it is drawn between the guide lines,
// not kept in a short field.
TEST(PictureCommands, AFreeFormTextMayBeLongerThanAShortCaption)
{
    PictureShelf shelf;
    std::wstring text;
    for (int k = 0; k < 30; ++k) text += L"床掘り完了、";  // 180 characters, 360 bytes
    DialogSteps steps({{L"自由型の文章を追加", [&](HWND d) {
                            SetDlgItemTextW(d, 13620, text.c_str());
                            PostMessageW(d, WM_COMMAND, IDOK, 0);
                        }},
                       {L"#box", [](HWND b) {
                            EXPECT_EQ(BoxText(b), L"マウスで２本の線を引いてください。\r\nそれらの線の間に文章が入ります。");
                            PostMessageW(b, WM_COMMAND, IDOK, 0);
                        }}});
    EXPECT_EQ(AddFxTextCmdProc(nullptr, &shelf.A()), 1);
    EXPECT_EQ(DialogSteps::Done(), 2);
    EXPECT_EQ(shelf.A().fxPlacing.nState, 1);
    ASSERT_NE(shelf.A().fxPlacing.lpText, nullptr);
    EXPECT_EQ(std::wstring(shelf.A().fxPlacing.lpText), text);
    FreePtr(&shelf.A().fxPlacing.lpText);
}

namespace {
std::vector<std::wstring> s_played;
int RecordPlay(HWND, const wchar_t *path)
{
    s_played.push_back(path);
    return 1;
}
} // namespace

// The sound of a frame of an album whose window is closed plays through the media player; a
// sound removed outside the program clears the frame's sound and plays nothing.
TEST(PictureCommands, PlayingAFrameSoundWithoutTheAlbumWindow)
{
    PictureShelf shelf;
    const int was = g.bSound;
    g.bSound = 1;
    SetLibraryMediaPlayer(RecordPlay);
    s_played.clear();
    shelf.Put(0, L"P0000001.JPG", 64, 48);
    const std::wstring wav = shelf.Folder(shelf.i) + L"\\P0000001.wav";
    {
        std::vector<char> bytes(200, 1);
        HANDLE h = CreateFileW(wav.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        DWORD n = 0;
        WriteFile(h, bytes.data(), DWORD(bytes.size()), &n, nullptr);
        CloseHandle(h);
    }
    SetFrameFlag(&shelf.A().lpFrame[0], FRMFLAG_SOUND, TRUE);
    EXPECT_EQ(PlayFrameWavCmdProc(nullptr, &shelf.A(), 0), 1);
    ASSERT_EQ(s_played.size(), 1u);
    EXPECT_EQ(_wcsicmp(s_played[0].c_str(), wav.c_str()), 0) << s_played[0];

    DeleteFileW(wav.c_str());
    s_played.clear();
    EXPECT_EQ(PlayFrameWavCmdProc(nullptr, &shelf.A(), 0), 0);
    EXPECT_TRUE(s_played.empty());
    EXPECT_FALSE(GetFrameFlag(&shelf.A().lpFrame[0], FRMFLAG_SOUND));
    SetLibraryMediaPlayer(nullptr);
    g.bSound = was;
}

namespace {
std::vector<std::wstring> s_mciOpened;
void RecordMciOpen(HWND, const wchar_t *path) { s_mciOpened.push_back(path); }
} // namespace

// The command hands the sound of a frame of an open album to the media player too (which takes
// the player set for the sound's kind), never to the window's own frame-sound player: with the
// book open, its cover shown, the print composer open or a search showing its hits.
TEST(PictureCommands, PlayingAFrameSoundOfAnOpenAlbum)
{
    struct Case {
        const char *what;
        bool cover;
        int holder;  // 1 the print composer is open, 2 a search shows its hits
        bool byWindow;
    } cases[] = {
        {"the book open", false, 0, false},
        {"its cover shown", true, 0, false},
        {"the print composer open", false, 1, false},
        {"a search showing its hits", false, 2, false},
    };
    const int was = g.bSound;
    g.bSound = 1;
    SetLibraryMediaPlayer(RecordPlay);
    SetAbmMciOpenObserver(RecordMciOpen);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        PictureShelf shelf;
        wcscpy(g.szClsAlbum, L"C00TEST_playsound");
        wcscpy(g.szClsAbmList, L"C00TEST_playsoundlist");
        shelf.Put(0, L"P0000001.JPG", 64, 48);
        const std::wstring wav = shelf.Folder(shelf.i) + L"\\P0000001.wav";
        WriteFile(wav, std::string(200, '\x01'));
        SetFrameFlag(&shelf.A().lpFrame[0], FRMFLAG_SOUND, TRUE);
        SaveAlbumProfile(&shelf.A(), 1, 0, 1);
        ASSERT_EQ(OpenAlbumWindow(nullptr, &shelf.A(), 1), 1);
        ABM_WND &a = shelf.A();
        if (!c.cover) {
            SendMessageW(a.hWnd, WM_KEYDOWN, VK_RIGHT, 0);  // the book opens at its first spread
            MSG m;
            while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&m);
        }
        PC_STATE composer{};
        HWND search = c.holder == 2 ? CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                                      nullptr, nullptr)
                                    : nullptr;
        if (c.holder == 1) SetPcStateForTests(&composer);
        if (search) SetSearchResultWindows(search, nullptr);
        s_played.clear();
        s_mciOpened.clear();
        EXPECT_EQ(PlayFrameWavCmdProc(a.hWnd, &a, 0), 1);
        SetPcStateForTests(nullptr);
        if (search) SetSearchResultWindows(nullptr, nullptr), DestroyWindow(search);
        EXPECT_EQ(s_mciOpened.size(), c.byWindow ? 1u : 0u);
        ASSERT_EQ(s_played.size(), c.byWindow ? 0u : 1u);
        if (!c.byWindow) EXPECT_EQ(_wcsicmp(s_played[0].c_str(), wav.c_str()), 0) << s_played[0];
        DestroyWindow(a.hWnd);
        MSG m;
        while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&m);
    }
    SetAbmMciOpenObserver(nullptr);
    SetLibraryMediaPlayer(nullptr);
    g.bSound = was;
}

namespace {

// Types the path into the open dialog's file name box and presses its OK button.
DialogSteps::Step OpenFile(const std::wstring &path)
{
    return {L"ファイルを開く", [path](HWND d) {
                SendMessageW(d, CDM_SETCONTROLTEXT, edt1, LPARAM(path.c_str()));
                SetDlgItemTextW(d, edt1, path.c_str());
                SetDlgItemTextW(d, cmb13, path.c_str());
                PostMessageW(d, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), LPARAM(GetDlgItem(d, IDOK)));
            }};
}

// The texts are checked against the character tables, which are looked for beside the tests.
// The open dialog moves the current folder into the shelf, which goes at the end: it is put back.
struct DrawingShelf : PictureShelf {
    wchar_t cwd[MAX_PATH] = L"";
    ~DrawingShelf() { SetCurrentDirectoryW(cwd); }
    DrawingShelf()
    {
        GetCurrentDirectoryW(MAX_PATH, cwd);
        for (const wchar_t *name : {L"unicode_list.dat", L"NeedTransformation.dat"})
            CopyFileW((testing_util::ProgramDir() + L"\\" + name).c_str(), (testing_util::TestExeFolder() + name).c_str(), FALSE);
        Put(0, L"P0.JPG", 64, 48);
        A().nSelect = 0;
    }
};

DialogSteps::Step DrawingTexts(const wchar_t *title, const wchar_t *memo, int button = IDOK)
{
    return {L"付加情報", [=](HWND d) {
                SetDlgItemTextW(d, 31473, title);
                SetDlgItemTextW(d, 31474, memo);
                PostMessageW(d, WM_COMMAND, button, 0);
            }};
}

} // namespace

// Where the edition copies drawings (plan flag 25) the chosen file, even one that is no
// picture, goes into the album's drawing folder; elsewhere (plan flag 1) a picture becomes the
// next frame, linked to the selected photo with its title and memo.
TEST(ReferenceDrawing, ChosenFileIsCopiedOrBecomesTheNextFrame)
{
    testing_util::RestoreOnExit restorePlan(g.bks.nPlanFlag);
    {
        DrawingShelf s;
        const std::wstring notes = s.Folder(s.i) + L"_notes.txt";
        WriteFile(notes, "drawing notes");
        g.bks.nPlanFlag = 25;
        DialogSteps steps({OpenFile(notes), DrawingTexts(L"配筋図", L"")});
        EXPECT_EQ(AddReferenceDrawingCmd(nullptr, &s.A(), 30514), 1);
        EXPECT_EQ(DialogSteps::Done(), 2);
        EXPECT_NE(GetFileAttributesW((s.Folder(s.i) + L"\\_DRA_\\" + GetFileName(notes.c_str())).c_str()), INVALID_FILE_ATTRIBUTES);
        EXPECT_FALSE(s.A().lpFrame[1].szFile[0]) << "a copied drawing takes no frame";
    }
    {
        DrawingShelf s;
        const std::wstring drawing = s.Folder(s.i) + L"_plan.jpg";
        WriteSized(drawing, 80, 60);
        g.bks.nPlanFlag = 1;
        s.A().nFocus = 3;
        DialogSteps steps({OpenFile(drawing), DrawingTexts(L"平面図", L"北側")});
        EXPECT_EQ(AddReferenceDrawingCmd(nullptr, &s.A(), 30514), 1);
        ASSERT_TRUE(s.A().lpFrame[1].szFile[0]) << "the drawing follows the selected frame, not the focus";
        wchar_t photoInfo[MAX_PATH], drawInfo[MAX_PATH], title[256] = L"", memo[512] = L"";
        GetFrameXmlPath(&s.A(), 0, photoInfo);
        GetFrameXmlPath(&s.A(), 1, drawInfo);
        auto links = std::make_unique<TAG_VALUE_LIST>();
        EXPECT_EQ(KXPLinkSListGet(photoInfo, links.get()), 1);
        EXPECT_EQ(KXSLinkPCount(drawInfo), 1);
        KXSankouzuInfGet(drawInfo, title, memo);
        EXPECT_STREQ(title, L"平面図");
        EXPECT_STREQ(memo, L"北側");
    }
}

// A file that is no picture is refused where drawings become frames, and a cancelled open or
// texts dialog registers nothing.
TEST(ReferenceDrawing, NoPictureOrCancelRegistersNothing)
{
    testing_util::RestoreOnExit restorePlan(g.bks.nPlanFlag);
    DrawingShelf s;
    g.bks.nPlanFlag = 1;
    const std::wstring notes = s.Folder(s.i) + L"_notes.txt", drawing = s.Folder(s.i) + L"_plan.jpg";
    WriteFile(notes, "drawing notes");
    WriteSized(drawing, 80, 60);
    std::wstring message;
    {
        DialogSteps steps({OpenFile(notes), {L"#box", [&](HWND b) {
                                                  message = BoxText(b);
                                                  PostMessageW(b, WM_COMMAND, IDOK, 0);
                                              }}});
        EXPECT_EQ(AddReferenceDrawingCmd(nullptr, &s.A(), 30514), 0);
    }
    EXPECT_EQ(message, L"画像ファイルを指定してください。");
    {
        DialogSteps steps({Press(L"ファイルを開く", IDCANCEL)});
        EXPECT_EQ(AddReferenceDrawingCmd(nullptr, &s.A(), 30514), 0);
    }
    {
        DialogSteps steps({OpenFile(drawing), DrawingTexts(L"平面図", L"", IDCANCEL)});
        EXPECT_EQ(AddReferenceDrawingCmd(nullptr, &s.A(), 30514), 0);
        EXPECT_EQ(DialogSteps::Done(), 2);
    }
    EXPECT_FALSE(s.A().lpFrame[1].szFile[0]);
}

// A drawing frame's workbook opens in the spreadsheet program only when the frame is a
// drawing, its link is a workbook and the program is installed.
TEST(ReferenceDrawing, OnlyADrawingWithAWorkbookOpensInTheSpreadsheetProgram)
{
    testing_util::RestoreOnExit restoreExcel(g.bExcel);
    DrawingShelf s;
    s.Put(1, L"D1.JPG", 40, 30);
    wchar_t photoInfo[MAX_PATH], drawInfo[MAX_PATH];
    GetFrameXmlPath(&s.A(), 0, photoInfo);
    GetFrameXmlPath(&s.A(), 1, drawInfo);
    ASSERT_TRUE(KXCreateXmlInfo(photoInfo, L"P0.JPG"));
    ASSERT_TRUE(KXSankouzuSet(photoInfo, L"P0.JPG", drawInfo, L"D1.JPG"));
    const std::wstring book = s.Folder(s.i) + L"\\D1.XLS", photoBook = s.Folder(s.i) + L"\\P0.XLS";
    WriteFile(photoBook, "workbook");
    const struct {
        int frame, excel;
        bool workbook;
        int expected;
    } cases[] = {
        {1, 1, true, 1},
        {1, 0, true, 0},   // no spreadsheet program
        {1, 2, true, 0},   // only the check's 1 counts
        {1, 1, false, 0},  // no workbook beside the drawing
        {0, 1, true, 0},   // the photo is no drawing, though a workbook lies beside it
    };
    for (const auto &c : cases) {
        g.bExcel = c.excel;
        if (c.workbook) WriteFile(book, "workbook");
        else DeleteFileW(book.c_str());
        EXPECT_EQ(IsExecDrawPr(&s.A(), c.frame), c.expected) << c.frame << " " << c.excel << " " << c.workbook;
    }
}
