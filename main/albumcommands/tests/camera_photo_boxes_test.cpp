// A camera photo in an album window, under the commands that would lose or keep its shooting
// data: the boxes that come up are answered with the mouse, as a user answers them, and the
// photo's file is read back.
#include <gtest/gtest.h>
#include "abmcmd_test_util.h"
#include "main/albumwindow/album_window.h"
#include "main/storage/album_profile_ops.h"
#include "platform/Corvell/pictures.h"
#include "shared/testing/real_input.h"
#include <fstream>
#include <iterator>

using namespace abmcmdtest;

namespace {

std::string Bytes(const std::wstring &path)
{
    std::ifstream f(path.c_str(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
}

std::wstring ShootingTime(const std::wstring &path)
{
    wchar_t t[15] = {};
    return ImageTimeStr(path.c_str(), t) ? std::wstring(t, 14) : L"";
}

// An album window whose frame 0 holds the camera photo of the tests (shooting time and camera).
struct CameraAlbum {
    Shelf shelf;
    int i = -1;
    HWND hwnd = nullptr;
    CameraAlbum()
    {
        wcscpy(g.szClsAlbum, L"C00TEST_camerabox");
        wcscpy(g.szClsAbmList, L"C00TEST_cameraboxlist");
        i = shelf.AddAlbum(L"工事写真", 6);
        CopyFileW(Photo(L"camera.jpg").c_str(), File().c_str(), FALSE);
        wcscpy(A().lpFrame[0].szFile, L"P0.JPG");
        A().lpFrame[0].nKind = 1;
        SaveAlbumProfile(&A(), 1, 0, 1);
        OpenAlbumWindow(nullptr, &A(), 1);
        hwnd = A().hWnd;
        A().nFocus = 0;
        A().nSelect = 0;
    }
    ~CameraAlbum()
    {
        if (IsWindow(hwnd)) DestroyWindow(hwnd);
        MSG m;
        while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&m);
    }
    ABM_WND &A() const { return Shelf::Album(i); }
    std::wstring File() const { return shelf.Folder(i) + L"\\P0.JPG"; }
};

// The text of the message box that comes up next, and a click on its button `id`.
std::wstring ClickBox(int id)
{
    HWND box = testing_util::WaitForWindow([] {
        HWND h = testing_util::FindOurDialog(nullptr);
        return testing_util::Ready(h) && GetDlgItem(h, 0xFFFF) ? h : HWND(nullptr);
    }, 20000);
    if (!box) return L"(no box)";
    Sleep(100);
    wchar_t text[1024] = L"";
    GetDlgItemTextW(box, 0xFFFF, text, 1024);
    if (HWND b = GetDlgItem(box, id)) testing_util::RealClick(b);
    testing_util::WaitGone(box, 10000);
    return text;
}

} // namespace

// PNG, GIF and bitmap hold no shooting data: the command refuses at once with the notice, and
// asks nothing before it; the photo stays as it was.
TEST(CameraPhotoBoxes, AConversionThatWouldDropTheShootingDataIsRefusedBeforeItIsAsked)
{
    CameraAlbum w;
    ASSERT_TRUE(w.hwnd);
    const std::string before = Bytes(w.File());
    for (int cmd : {20044, 20040, 20042}) {
        std::wstring first, more;
        testing_util::RunDriven([&] { SendMessageW(w.hwnd, WM_COMMAND, MAKEWPARAM(cmd, 0), 0); },
                                [&] {
                                    first = ClickBox(IDOK);
                                    HWND next = testing_util::WaitForWindow([] { return testing_util::FindOurDialog(nullptr); }, 1500);
                                    if (next) more = ClickBox(IDCANCEL);
                                });
        EXPECT_EQ(first, L"この画像には撮影日時や小黒板の情報が含まれています。\r\nそれらを残せない形式には変換しません。")
            << cmd << ": the first box is not the refusal";
        EXPECT_EQ(more, L"") << cmd << ": a box after the refusal";
        EXPECT_EQ(Bytes(w.File()), before) << cmd;
        EXPECT_STREQ(w.A().lpFrame[0].szFile, L"P0.JPG") << cmd;
    }
}

// A camera photo turned and kept over its own file (元画像に反映する): the question says that
// the shooting data stays, and after yes the turned picture holds it still.
TEST(CameraPhotoBoxes, OverwritingATurnedCameraPhotoSaysItsShootingDataStaysAndKeepsIt)
{
    CameraAlbum w;
    ASSERT_TRUE(w.hwnd);
    ASSERT_EQ(ShootingTime(w.File()), L"20260401093000");
    const std::string before = Bytes(w.File());
    std::wstring question;
    testing_util::RunDriven([&] { SendMessageW(w.hwnd, WM_COMMAND, MAKEWPARAM(20339, 0), 0); },
                            [&] {
                                HWND d = testing_util::WaitForDialog(L"編集された画像の扱い", 20000);
                                if (!d) return;
                                testing_util::RealClick(GetDlgItem(d, 13463));
                                testing_util::RealClick(GetDlgItem(d, IDOK));
                                question = ClickBox(IDYES);
                            });
    EXPECT_NE(question.find(L"撮影日時"), std::wstring::npos) << question;
    EXPECT_NE(question.find(L"そのまま残ります"), std::wstring::npos) << question;
    EXPECT_EQ(question.find(L"消去"), std::wstring::npos) << "the question says the data goes: " << question;
    EXPECT_NE(Bytes(w.File()), before) << "the turned picture was not written";
    EXPECT_EQ(IsExifFile(w.File().c_str()), 1);
    EXPECT_EQ(ShootingTime(w.File()), L"20260401093000") << "the shooting time went with the overwrite";
}
