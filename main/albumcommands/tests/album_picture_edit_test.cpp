// The album window's picture edits: an effect, the resize dialog and the save-changes dialog
// they end with, run on the focused frame through an image window, and read back from the
// frame's file; a protected album's picture is not touched.
#include <gtest/gtest.h>
#include "abmcmd_test_util.h"
#include "main/albumwindow/album_window.h"
#include "main/startup/tests/dialog_steps.h"
#include "main/storage/album_profile_ops.h"
#include "main/viewer/img_effects.h"
#include "main/viewer/img_wnd.h"
#include "platform/Corvell/picture_ops.h"
#include "platform/Corvell/pictures.h"

using namespace abmcmdtest;

namespace {

struct EditedFrames {
    Shelf shelf;
    int i = -1;
    HWND hwnd = nullptr;
    EditedFrames()
    {
        wcscpy(g.szClsAlbum, L"C00TEST_picedit");
        wcscpy(g.szClsAbmList, L"C00TEST_piceditlist");
        wcscpy(g.szClsGazo, L"C00TEST_picedit_gazo");
        g_nEffectPreviewMs = 30;
        i = shelf.AddAlbum(L"工事写真", 6);
        WritePicture(File(L"P0.PNG"));
        wcscpy(A().lpFrame[0].szFile, L"P0.PNG");
        A().lpFrame[0].nKind = 1;
        SaveAlbumProfile(&A(), 1, 0, 1);
        OpenAlbumWindow(nullptr, &A(), 1);
        hwnd = A().hWnd;
        A().nFocus = A().nSelect = 0;
    }
    ~EditedFrames()
    {
        g_nEffectPreviewMs = 1000;
        if (IsWindow(hwnd)) DestroyWindow(hwnd);
        MSG m;
        while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&m);
    }
    ABM_WND &A() const { return Shelf::Album(i); }
    std::wstring File(const wchar_t *name) const { return shelf.Folder(i) + L"\\" + name; }
    void Command(int id) { SendMessageW(hwnd, WM_COMMAND, MAKEWPARAM(id, 0), 0); }
    // The frame's picture as its file holds it now.
    COLORREF Pixel(SIZE *size = nullptr) const
    {
        void *dib = DibFromFile(File(L"P0.PNG").c_str(), nullptr, nullptr);
        int w = 0, h = 0;
        GetDibSize(dib, &w, &h);
        if (size) *size = {w, h};
        void *cut = nullptr;
        const RECT one{0, 0, 1, 1};
        CropDib(dib, &one, &cut);
        const auto *p = static_cast<const uint8_t *>(cut) + sizeof(BITMAPINFOHEADER);
        const COLORREF c = cut ? RGB(p[2], p[1], p[0]) : CLR_INVALID;
        FreePtr(&cut);
        FreePtr(&dib);
        return c;
    }
};

// The save-changes dialog answered with the radio and the button.
DialogSteps::Step SaveAnswer(int radio, int button)
{
    return {L"編集された画像の扱い", [=](HWND dlg) {
                for (int id : {13463, 13464, 13465}) CheckDlgButton(dlg, id, id == radio ? BST_CHECKED : BST_UNCHECKED);
                PostMessageW(dlg, WM_COMMAND, button, 0);
            }};
}

FILETIME WriteTime(const std::wstring &path)
{
    FILETIME w{}, a{};
    GetFileFileTime(path.c_str(), &w, &a);
    return w;
}

} // namespace

TEST(AlbumPictureEdit, AnEffectOnTheFocusedFrameIsSavedOverItsFileWithItsTimes)
{
    EditedFrames e;
    ASSERT_TRUE(e.hwnd);
    const FILETIME before = WriteTime(e.File(L"P0.PNG"));
    {
        DialogSteps steps({SaveAnswer(13463, IDOK)});
        e.Command(20424);  // "反転": no dialog of its own
        EXPECT_EQ(DialogSteps::Done(), 1);
    }
    EXPECT_EQ(e.Pixel(), RGB(215, 135, 55));
    const FILETIME after = WriteTime(e.File(L"P0.PNG"));
    EXPECT_EQ(CompareFileTime(&before, &after), 0);
    MSG m;
    while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&m);
    EXPECT_EQ(GetImgWndCount(), 0) << "the image window closes after the save";
}

TEST(AlbumPictureEdit, TheResizeDialogThenNotSavingLeavesTheFileAlone)
{
    EditedFrames e;
    ASSERT_TRUE(e.hwnd);
    {
        DialogSteps steps({{L"拡大・縮小", [](HWND dlg) {
                               SendMessageW(GetDlgItem(dlg, 10150), BM_CLICK, 0, 0);  // 2 times
                               PostMessageW(dlg, WM_COMMAND, IDOK, 0);
                           }},
                           SaveAnswer(13463, IDCANCEL)});
        e.Command(20408);
        EXPECT_EQ(DialogSteps::Done(), 2);
    }
    SIZE s{};
    EXPECT_EQ(e.Pixel(&s), RGB(40, 120, 200));
    EXPECT_EQ(s.cx, 8) << "not saved";
    MSG m;
    while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&m);  // the window closes
    {
        DialogSteps steps({{L"拡大・縮小", [](HWND dlg) {
                               SendMessageW(GetDlgItem(dlg, 10150), BM_CLICK, 0, 0);
                               PostMessageW(dlg, WM_COMMAND, IDOK, 0);
                           }},
                           SaveAnswer(13463, IDOK)});
        e.Command(20408);
    }
    e.Pixel(&s);
    EXPECT_EQ(s.cx, 16);
    EXPECT_EQ(s.cy, 12);
}

TEST(AlbumPictureEdit, AProtectedAlbumsPictureIsNotEdited)
{
    EditedFrames e;
    ASSERT_TRUE(e.hwnd);
    e.A().nAbmKind = 1;
    e.Command(20424);
    e.Command(20412);
    EXPECT_EQ(GetImgWndCount(), 0);
    EXPECT_EQ(e.Pixel(), RGB(40, 120, 200));
    e.A().nAbmKind = 0;
}

// The shapes of the command sheet's and the menu's "図形描画..." on an album frame: the frame
// opens in an image window, whose shape tool asks for the shape; cancelled, the file stays.
TEST(AlbumPictureEdit, ShapeDrawingOpensTheFrameWithTheShapeTool)
{
    EditedFrames e;
    ASSERT_TRUE(e.hwnd);
    {
        DialogSteps steps({{L"図形描画", [](HWND dlg) { PostMessageW(dlg, WM_COMMAND, IDCANCEL, 0); }}});
        e.Command(30900);
        for (DWORD start = GetTickCount(); DialogSteps::Done() < 1 && GetTickCount() - start < 10000;) {
            MSG m;
            while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&m);
            Sleep(20);
        }
        EXPECT_EQ(DialogSteps::Done(), 1) << "the shape tool did not ask";
    }
    EXPECT_EQ(GetImgWndCount(), 1);
    EXPECT_EQ(e.Pixel(), RGB(40, 120, 200));
}
