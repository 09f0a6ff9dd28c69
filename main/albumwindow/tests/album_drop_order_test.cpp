// Files dropped from another program: they go into the frames in the order of their paths, and
// a held Shift does not take them away from where they lie.
#include <gtest/gtest.h>
#include "album_fixture.h"
#include "main/albumwindow/album_window.h"
#include "main/albumwindow/album_paint.h"
#include "shared/testing/message_boxes.h"

using namespace abmwtest;

TEST(AlbumDropOrder, OutsideFilesGoInByPathAndAreCopiedEvenWithShift)
{
    ScratchShelf shelf(6);
    ABM_WND &a = shelf[0];
    // Outside the program's folders (the system's temporary folder is one of them).
    wchar_t cwd[MAX_PATH];
    GetCurrentDirectoryW(MAX_PATH, cwd);
    const std::wstring source = std::wstring(cwd) + L"\\droporder_" + std::to_wstring(GetCurrentProcessId());
    CreateDirectoryW(source.c_str(), nullptr);
    std::vector<std::wstring> files;
    for (const wchar_t *n : {L"c_3.bmp", L"A_1.bmp", L"b_2.bmp"}) {
        files.push_back(source + L"\\" + n);
        ASSERT_TRUE(WriteTestPicture(files.back(), 40, 30, int(files.size())));
    }
    // From the temporary folder the order stays as dropped.
    ScratchDir temp{L"droporder_tmp"};
    std::vector<std::wstring> ordered;
    for (const wchar_t *n : {L"z_9.bmp", L"y_8.bmp"}) {
        ordered.push_back(temp.path + L"\\" + n);
        ASSERT_TRUE(WriteTestPicture(ordered.back(), 40, 30, 7));
    }
    ASSERT_EQ(OpenAlbumWindow(nullptr, &a, 1), 1);
    SendMessageW(a.hWnd, WM_KEYDOWN, VK_RIGHT, 0);
    Pump(20);
    for (int k = 0; k < a.nNum; ++k) a.lpFrame[k].szFile[0] = 0;  // room from frame 0 on
    RECT r = GetFrameImageRect(&a, 0);
    BYTE keys[256] = {}, kept[256] = {};
    GetKeyboardState(kept);
    memcpy(keys, kept, sizeof keys);
    keys[VK_SHIFT] = 0x80;
    SetKeyboardState(keys);
    SendMessageW(a.hWnd, WM_DROPFILES, WPARAM(MakeDrop(files, POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2})), 0);
    SetKeyboardState(kept);
    EXPECT_STREQ(a.lpFrame[0].szFile, L"A_1.bmp");
    EXPECT_STREQ(a.lpFrame[1].szFile, L"b_2.bmp");
    EXPECT_STREQ(a.lpFrame[2].szFile, L"c_3.bmp");
    for (const std::wstring &f : files) EXPECT_NE(GetFileAttributesW(f.c_str()), INVALID_FILE_ATTRIBUTES) << f;
    for (const std::wstring &f : files) DeleteFileW(f.c_str());
    RemoveDirectoryW(source.c_str());

    r = GetFrameImageRect(&a, 3);
    SendMessageW(a.hWnd, WM_DROPFILES, WPARAM(MakeDrop(ordered, POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2})), 0);
    EXPECT_STREQ(a.lpFrame[3].szFile, L"z_9.bmp");
    EXPECT_STREQ(a.lpFrame[4].szFile, L"y_8.bmp");
    DestroyWindow(a.hWnd);
    Pump(20);
}

// Pictures dropped on a frame of a full fixed layout: the album first grows by whole spreads
// until the frames from the drop point on have room for every file, so the pictures from that
// frame on move back behind the dropped ones and none is lost or refused.
TEST(AlbumDropOrder, AFixedLayoutGrowsBeforeTakingTheDrop)
{
    ScratchShelf shelf(6);
    ABM_WND &a = shelf[0];
    ScratchDir source{L"dropfixed_src"};
    std::vector<std::wstring> files;
    for (int i = 0; i < 3; ++i) {
        files.push_back(source.path + L"\\new_" + std::to_wstring(i) + L".bmp");
        ASSERT_TRUE(WriteTestPicture(files.back(), 40, 30, 30 + i));
    }
    ASSERT_EQ(OpenAlbumWindow(nullptr, &a, 1), 1);
    SendMessageW(a.hWnd, WM_KEYDOWN, VK_RIGHT, 0);
    Pump(20);
    ASSERT_EQ(a.nNum, 6);
    for (int k = 0; k < a.nNum; ++k) ASSERT_NE(a.lpFrame[k].szFile[0], 0) << k;
    const std::wstring old4 = a.lpFrame[4].szFile, old5 = a.lpFrame[5].szFile;
    a.FixThumb = 1;
    RECT r = GetFrameImageRect(&a, 4);
    {
        testing_util::BoxAnswerer boxes(IDNO);
        SendMessageW(a.hWnd, WM_DROPFILES, WPARAM(MakeDrop(files, POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2})), 0);
        EXPECT_EQ(boxes.Finish().size(), 0u);
    }
    EXPECT_EQ(a.nNum, 12);
    EXPECT_STREQ(a.lpFrame[4].szFile, L"new_0.bmp");
    EXPECT_STREQ(a.lpFrame[5].szFile, L"new_1.bmp");
    EXPECT_STREQ(a.lpFrame[6].szFile, L"new_2.bmp");
    EXPECT_EQ(old4, a.lpFrame[7].szFile);
    EXPECT_EQ(old5, a.lpFrame[8].szFile);
    a.FixThumb = 0;
    DestroyWindow(a.hWnd);
    Pump(20);
}
