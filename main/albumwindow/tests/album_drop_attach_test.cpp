// A single memo, sound or photo information file dropped on an album window attaches to the
// frame under the point: an empty frame takes a reserved placeholder for a memo or photo
// information (and loses it again when nothing came of it), the photo information gets the
// picture's shooting date when it has none, and on a closed book nothing opens or grows.
#include <gtest/gtest.h>
#include "album_fixture.h"
#include "main/albumwindow/album_window.h"
#include "main/albumwindow/album_paint.h"
#include "main/albumwindow/album_geometry.h"
#include "main/albumwindow/album_view.h"
#include "main/storage/abm_paths.h"
#include "main/storage/frame_memos.h"
#include "main/storage/frame_picture_blocks.h"
#include "main/startup/globals.h"
#include "main/albumcommands/abm_strings.h"
#include "platform/Corvell/corvell.h"
#include "shared/caldrix.h"
#include "shared/caldrix/photodb.h"
#include "shared/caldrix/zedir.h"
#include "shared/testing/message_boxes.h"
#include <memory>

using namespace abmwtest;

namespace {

POINT Centre(ABM_WND &a, int k)
{
    RECT r = GetFrameImageRect(&a, k);
    return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

void WriteBytes(const std::wstring &path, const std::string &bytes)
{
    HANDLE h = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD n = 0;
    WriteFile(h, bytes.data(), DWORD(bytes.size()), &n, nullptr);
    CloseHandle(h);
}

void Empty(ABM_WND &a, int k)
{
    wchar_t p[MAX_PATH];
    if (GetFrameFilePath(&a, k, p)) DeleteFileW(p);
    a.lpFrame[k].szFile[0] = 0;
    a.lpFrame[k].nKind = 0;
    FreeFrameThumb(&a, k);
}

int Pictures(const ABM_WND &a)
{
    int n = 0;
    for (int k = 0; k < a.nNum; ++k) n += a.lpFrame[k].szFile[0] != 0;
    return n;
}

// The shooting date of the photo camera.jpg beside the tests (made by the album commands'
// fixture), copied over a frame's picture.
std::wstring CameraPhoto()
{
    wchar_t dir[MAX_PATH];
    GetCurrentDirectoryW(MAX_PATH, dir);
    return std::wstring(dir) + L"\\abmcmd_photos\\camera.jpg";
}

} // namespace

TEST(AlbumDropAttach, MemoAndPhotoInformationOnAnEmptyFrameTakeAPlaceholder)
{
    ScratchShelf shelf(6);
    ABM_WND &a = shelf[0];
    ScratchDir source{L"dropattach_src"};
    const std::wstring memo = source.path + L"\\note.txt", info = source.path + L"\\info.XML",
                       drawing = source.path + L"\\drawing.XML";
    WriteBytes(memo, "\xEF\xBB\xBF" "法面 整形状況");
    ASSERT_TRUE(KXPhotoInfSet(info.c_str(), L"工事", L"施工状況写真", L"道路土工", L"掘削工", L"土砂掘削"));
    {
        const std::wstring text = L"\xFEFF<?xml version=\"1.0\" encoding=\"UTF-16\"?>\r\n<参考図情報><写真ファイル名>IMG_1.BMP</写真ファイル名></参考図情報>";
        WriteBytes(drawing, std::string(reinterpret_cast<const char *>(text.data()), text.size() * sizeof(wchar_t)));
    }
    ASSERT_EQ(KXxmCheck(drawing.c_str()), 2);
    ASSERT_EQ(OpenAlbumWindow(nullptr, &a, 1), 1);
    SendMessageW(a.hWnd, WM_KEYDOWN, VK_RIGHT, 0);
    Pump(20);
    Empty(a, 4);
    Empty(a, 5);
    SendMessageW(a.hWnd, WM_DROPFILES, WPARAM(MakeDrop({memo}, Centre(a, 4))), 0);
    EXPECT_EQ(a.lpFrame[4].nKind, 4108u) << "a placeholder holds the memo";
    EXPECT_TRUE(HasFrameMemo(&a, 4));
    SendMessageW(a.hWnd, WM_DROPFILES, WPARAM(MakeDrop({info}, Centre(a, 5))), 0);
    EXPECT_EQ(a.lpFrame[5].nKind, 4108u);
    wchar_t xml[MAX_PATH];
    ASSERT_TRUE(GetFrameXmlPath(&a, 5, xml));
    auto p = std::make_unique<PHOTO_INF>();
    ASSERT_EQ(KXPhotoInfGet(xml, p.get()), 1);
    EXPECT_STREQ(p->工種, L"道路土工");
    EXPECT_STREQ(p->撮影年月日, L"") << "a placeholder has no shooting date";
    // A drawing's information is no photo's: the empty frame takes no placeholder for it.
    Empty(a, 5);
    SendMessageW(a.hWnd, WM_DROPFILES, WPARAM(MakeDrop({drawing}, Centre(a, 5))), 0);
    EXPECT_EQ(a.lpFrame[5].szFile[0], 0);
    EXPECT_EQ(a.nNum, 6);
    DestroyWindow(a.hWnd);
    Pump(20);
}

// Photo information dropped on a photo without a shooting date: one that brings a date gets the
// photo's own date in its place; one without a date leaves the frame undated.
TEST(AlbumDropAttach, PhotoInformationGetsThePhotosShootingDate)
{
    ScratchShelf shelf(6);
    ABM_WND &a = shelf[0];
    ScratchDir source{L"dropattach_date"};
    const std::wstring info = source.path + L"\\info.XML", dated = source.path + L"\\dated.XML";
    ASSERT_TRUE(KXPhotoInfSet(info.c_str(), L"工事", L"施工状況写真", L"道路土工", L"掘削工", L"土砂掘削"));
    ASSERT_TRUE(KXPhotoInfSet(dated.c_str(), L"工事", L"施工状況写真", L"道路土工", L"掘削工", L"土砂掘削"));
    ASSERT_TRUE(KXPhotoDateSet(dated.c_str(), L"20251224"));
    // Frames 1 and 2 show the camera's photo.
    for (int k : {1, 2}) {
        const std::wstring name = L"CAM_" + std::to_wstring(k) + L".JPG";
        ASSERT_TRUE(CopyFileW(CameraPhoto().c_str(), (shelf.Folder(0) + L"\\" + name).c_str(), FALSE)) << "abmcmd_photos";
        wcscpy(a.lpFrame[k].szFile, name.c_str());
    }
    ASSERT_EQ(OpenAlbumWindow(nullptr, &a, 1), 1);
    SendMessageW(a.hWnd, WM_KEYDOWN, VK_RIGHT, 0);
    Pump(20);
    SendMessageW(a.hWnd, WM_DROPFILES, WPARAM(MakeDrop({info}, Centre(a, 1))), 0);
    SendMessageW(a.hWnd, WM_DROPFILES, WPARAM(MakeDrop({dated}, Centre(a, 2))), 0);
    auto p = std::make_unique<PHOTO_INF>();
    wchar_t xml[MAX_PATH];
    ASSERT_TRUE(GetFrameXmlPath(&a, 1, xml));
    ASSERT_EQ(KXPhotoInfGet(xml, p.get()), 1);
    EXPECT_STREQ(p->撮影年月日, L"") << "an undated drop was dated";
    ASSERT_TRUE(GetFrameXmlPath(&a, 2, xml));
    ASSERT_EQ(KXPhotoInfGet(xml, p.get()), 1);
    EXPECT_EQ(std::wstring(p->撮影年月日).substr(0, 8), L"20260401") << "the dropped date stayed";
    DestroyWindow(a.hWnd);
    Pump(20);
}

// A drawing's information dropped on a photo whose own information has no shooting date is
// refused, overwrite question or not: the photo's information stays as it was, no date
// filled in from the picture.
TEST(AlbumDropAttach, ARefusedDrawingInformationFillsInNoShootingDate)
{
    ScratchShelf shelf(6);
    ABM_WND &a = shelf[0];
    ScratchDir source{L"dropattach_refused"};
    const std::wstring drawing = source.path + L"\drawing.XML";
    {
        const std::wstring text = L"\xFEFF<?xml version=\"1.0\" encoding=\"UTF-16\"?>\r\n<参考図情報><写真ファイル名>IMG_1.BMP</写真ファイル名></参考図情報>";
        WriteBytes(drawing, std::string(reinterpret_cast<const char *>(text.data()), text.size() * sizeof(wchar_t)));
    }
    ASSERT_EQ(KXxmCheck(drawing.c_str()), 2);
    ASSERT_TRUE(CopyFileW(CameraPhoto().c_str(), (shelf.Folder(0) + L"\\CAM_1.JPG").c_str(), FALSE)) << "abmcmd_photos";
    wcscpy(a.lpFrame[1].szFile, L"CAM_1.JPG");
    wchar_t xml[MAX_PATH];
    ASSERT_TRUE(GetFrameXmlPath(&a, 1, xml));
    ASSERT_TRUE(KXPhotoInfSet(xml, L"工事", L"施工状況写真", L"道路土工", L"掘削工", L"土砂掘削"));
    ASSERT_EQ(OpenAlbumWindow(nullptr, &a, 1), 1);
    SendMessageW(a.hWnd, WM_KEYDOWN, VK_RIGHT, 0);
    Pump(20);
    {
        testing_util::BoxAnswerer boxes(IDYES);
        SendMessageW(a.hWnd, WM_DROPFILES, WPARAM(MakeDrop({drawing}, Centre(a, 1))), 0);
        EXPECT_EQ(boxes.Finish().size(), 0u) << "a drawing's information asks no overwrite question";
    }
    auto p = std::make_unique<PHOTO_INF>();
    ASSERT_EQ(KXPhotoInfGet(xml, p.get()), 1);
    EXPECT_STREQ(p->撮影年月日, L"") << "the refused drop filled in the photo's date";
    EXPECT_STREQ(p->工種, L"道路土工");
    EXPECT_EQ(KXxmCheck(xml), 1);
    DestroyWindow(a.hWnd);
    Pump(20);
}

// On a book shown closed a single memo, sound or photo information file has no frame to go
// to: the book stays closed and keeps its frames; a memo and photo information are refused
// with the message.
TEST(AlbumDropAttach, AttachmentsOnAClosedBookOpenNothing)
{
    ScratchShelf shelf(6);
    ABM_WND &a = shelf[0];
    ScratchDir source{L"dropattach_closed"};
    const std::wstring memo = source.path + L"\\note.txt", info = source.path + L"\\info.XML",
                       sound = source.path + L"\\voice.wav";
    WriteBytes(memo, "memo");
    ASSERT_TRUE(KXPhotoInfSet(info.c_str(), L"工事", L"施工状況写真", L"道路土工", L"掘削工", L"土砂掘削"));
    {
        const unsigned char wav[] = {'R', 'I', 'F', 'F', 40, 0, 0, 0, 'W', 'A', 'V', 'E', 'f', 'm', 't', ' ', 16, 0, 0, 0, 1, 0, 1, 0,
                                     0x40, 0x1F, 0, 0, 0x40, 0x1F, 0, 0, 1, 0, 8, 0, 'd', 'a', 't', 'a', 4, 0, 0, 0, 128, 128, 128, 128};
        WriteBytes(sound, std::string(reinterpret_cast<const char *>(wav), sizeof wav));
    }
    ASSERT_EQ(OpenAlbumWindow(nullptr, &a, 1), 1);
    ASSERT_TRUE(GetAbmView(&a)->bFrontCover);
    const int before = Pictures(a);
    for (const std::wstring &f : {memo, info, sound}) {
        testing_util::BoxAnswerer boxes;
        SendMessageW(a.hWnd, WM_DROPFILES, WPARAM(MakeDrop({f}, POINT{60, 60})), 0);
        const auto texts = boxes.Finish();
        if (f == sound) {
            EXPECT_EQ(texts.size(), 0u);
        } else {
            ASSERT_EQ(texts.size(), 1u) << f;
            EXPECT_NE(texts[0].find(L"縮小画像の上に落としてください"), std::wstring::npos);
        }
        EXPECT_TRUE(GetAbmView(&a)->bFrontCover) << f;
        EXPECT_EQ(a.nNum, 6) << f;
        EXPECT_EQ(Pictures(a), before) << f;
    }
    DestroyWindow(a.hWnd);
    Pump(20);
}

// The deleted-images album takes no memo and no photo information by a drop: neither a frame
// with a picture nor an empty one changes, and no placeholder is made.
TEST(AlbumDropAttach, TheDeletedImagesAlbumTakesNoMemoOrPhotoInformation)
{
    ScratchShelf shelf(6);
    ABM_WND &a = shelf[0];
    ScratchDir source{L"dropattach_trash"};
    const std::wstring memo = source.path + L"\\note.txt", info = source.path + L"\\info.XML";
    WriteBytes(memo, "\xEF\xBB\xBF" "法面 整形状況");
    ASSERT_TRUE(KXPhotoInfSet(info.c_str(), L"工事", L"施工状況写真", L"道路土工", L"掘削工", L"土砂掘削"));
    const int keptTrash = g.set.TrashAbm;
    wchar_t keptName[sizeof a.szName / sizeof a.szName[0]];
    wcscpy(keptName, a.szName);
    g.set.TrashAbm = 1;
    lstrcpynW(a.szName, LoadMyString(g.hInst, IDS_TRASH_ALBUM_TITLE), int(sizeof a.szName / sizeof a.szName[0]));
    ASSERT_EQ(OpenAlbumWindow(nullptr, &a, 1), 1);
    SendMessageW(a.hWnd, WM_KEYDOWN, VK_RIGHT, 0);
    Pump(20);
    Empty(a, 4);
    const int before = Pictures(a);
    for (const std::wstring &f : {memo, info}) {
        for (int k : {1, 4}) {
            testing_util::BoxAnswerer boxes(IDYES);
            SendMessageW(a.hWnd, WM_DROPFILES, WPARAM(MakeDrop({f}, Centre(a, k))), 0);
            EXPECT_EQ(boxes.Finish().size(), 0u) << f << " on " << k;
            EXPECT_FALSE(HasFrameMemo(&a, k)) << f << " on " << k;
            wchar_t xml[MAX_PATH];
            if (GetFrameXmlPath(&a, k, xml))
                EXPECT_EQ(GetFileAttributesW(xml), INVALID_FILE_ATTRIBUTES) << f << " on " << k;
            EXPECT_NE(a.lpFrame[k].nKind, 4108u) << f << " on " << k;
        }
    }
    EXPECT_EQ(Pictures(a), before);
    EXPECT_EQ(a.nNum, 6);
    DestroyWindow(a.hWnd);
    Pump(20);
    g.set.TrashAbm = keptTrash;
    wcscpy(a.szName, keptName);
}
