// Numbered file names, and the leftover rich-text memo a drop removes under such a name.
#include <gtest/gtest.h>
#include "album_fixture.h"
#include "main/albumwindow/album_numbered_name.h"
#include "main/albumwindow/album_window.h"
#include "main/albumwindow/album_paint.h"
#include "main/albumwindow/album_list.h"
#include "main/albumwindow/album_thumbs.h"
#include "main/albumwindow/album_view.h"
#include "platform/Corvell/pictures.h"
#include "shared/testing/scratch.h"
#include <fstream>

using namespace abmwtest;

namespace {

void Touch(const std::wstring &p)
{
    HANDLE h = CreateFileW(p.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    CloseHandle(h);
}

bool Exists(const std::wstring &p) { return GetFileAttributesW(p.c_str()) != INVALID_FILE_ATTRIBUTES; }

} // namespace

TEST(NumberedFileName, FirstFreeVariantOfTheName)
{
    struct Case {
        std::vector<const wchar_t *> present;
        const wchar_t *name;
        const wchar_t *expected;  // nullptr: the path stays
    } cases[] = {
        {{L"IMG5.jpg", L"IMG6.jpg"}, L"IMG5.jpg", L"IMG7.jpg"},
        {{L"IMG.jpg"}, L"IMG.jpg", L"IMG0.jpg"},
        {{}, L"IMG.jpg", nullptr},                          // nothing of the name: unchanged
        {{L"IMG.png"}, L"IMG.jpg", L"IMG0.jpg"},            // any extension counts as taken
        {{L"IMG0.jpg"}, L"IMG0.png", L"IMG1.png"},
        {{L"P009.jpg", L"P10.jpg"}, L"P009.jpg", L"P11.jpg"},  // the digits' value goes on
        {{L"5.jpg"}, L"5.jpg", L"50.jpg"},                  // a lone digit is the name itself
        {{L"memo"}, L"memo", L"memo0"},                     // no extension, none added
        {{L"IMG.", L"IMG0"}, L"IMG.", L"IMG1"},             // a trailing point goes
        {{L"写真12.jpg", L"写真13.jpg", L"写真14.jpg"}, L"写真12.jpg", L"写真15.jpg"},
    };
    int n = 0;
    for (const Case &c : cases) {
        const std::wstring tag = L"numbered_" + std::to_wstring(n++);
        ScratchDir dir{tag.c_str()};
        for (const wchar_t *p : c.present) Touch(dir.path + L"\\" + p);
        std::wstring in = dir.path + L"\\" + c.name;
        wchar_t path[MAX_PATH];
        wcscpy(path, in.c_str());
        const int changed = MakeNumberedFileName(path);
        const std::wstring want = c.expected ? dir.path + L"\\" + c.expected : in;
        EXPECT_EQ(std::wstring(path), want) << c.name;
        EXPECT_EQ(changed, c.expected ? 1 : 0) << c.name;
    }
}

TEST(NumberedFileName, NoVariantBeyondTheLongestPath)
{
    ScratchDir dir{L"numbered_long"};
    // A name that just fits: its numbered variant would not.
    std::wstring name(MAX_PATH - 2 - dir.path.size() - 4, L'a');
    std::wstring in = dir.path + L"\\" + name + L".jpg";
    ASSERT_EQ(in.size(), size_t(MAX_PATH - 1));
    Touch(in);
    wchar_t path[MAX_PATH];
    wcscpy(path, in.c_str());
    EXPECT_EQ(MakeNumberedFileName(path), 0);
    EXPECT_EQ(std::wstring(path), in);
}

// A dropped picture: the rich-text memo lying in the album folder under the next numbered
// name of the picture's name is removed, another one stays; not so on a reserved frame.
TEST(NumberedFileName, ADropRemovesTheLeftoverRichTextMemoOfTheNextName)
{
    ScratchShelf shelf(6);
    ABM_WND &a = shelf[0];
    ScratchDir source{L"numbered_src"};
    const std::wstring pic = source.path + L"\\shot_0.bmp";
    ASSERT_TRUE(WriteTestPicture(pic, 64, 48, 3));
    const std::wstring leftover = shelf.Folder(0) + L"\\shot_1.rtf", other = shelf.Folder(0) + L"\\shot_7.rtf";
    Touch(leftover);
    Touch(other);
    ASSERT_EQ(OpenAlbumWindow(nullptr, &a, 1), 1);
    SendMessageW(a.hWnd, WM_KEYDOWN, VK_RIGHT, 0);  // open the book
    Pump(20);
    ASSERT_FALSE(GetAbmView(&a)->bFrontCover);
    RECT r = GetFrameImageRect(&a, 1);
    POINT on = {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    SendMessageW(a.hWnd, WM_DROPFILES, WPARAM(MakeDrop({pic}, on)), 0);
    EXPECT_TRUE(Exists(shelf.Folder(0) + L"\\shot_0.bmp"));
    EXPECT_FALSE(Exists(leftover));
    EXPECT_TRUE(Exists(other));

    // Onto a reserved frame the picture takes the frame's place and the memo stays.
    Touch(leftover);
    a.lpFrame[3].nKind = 4108;
    r = GetFrameImageRect(&a, 3);
    on = {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    const std::wstring pic2 = source.path + L"\\shot_0.bmp";
    SendMessageW(a.hWnd, WM_DROPFILES, WPARAM(MakeDrop({pic2}, on)), 0);
    Pump(50);
    EXPECT_TRUE(Exists(leftover));
    DestroyWindow(a.hWnd);
    Pump(20);
}

// The next numbered name is free only for the dropped picture's extension: a rich-text memo
// under it that belongs to a picture of that name with another extension, or to a frame, is a
// memo and stays, byte for byte; only one standing alone goes. Dropped on the album window and
// on the list view's pane.
TEST(NumberedFileName, ADropKeepsTheRichTextMemoOfAnotherPicture)
{
    struct Case {
        const char *what;
        bool picture, frame, memoText;
        bool kept;
    } cases[] = {
        {"memo of a framed picture with another extension", true, true, true, true},
        {"memo of a frame whose picture is missing", false, true, true, true},
        {"rich text beside a picture no frame shows", true, false, false, true},
        {"rich text standing alone", false, false, false, false},
    };
    for (bool list : {false, true}) {
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(c.what) + (list ? ", on the list" : ", on the album window"));
            ScratchShelf shelf(4);
            ABM_WND &a = shelf[0];
            ScratchDir source{L"numbered_keep"};
            const std::wstring dropped = source.path + L"\\IMG5.bmp", dir = shelf.Folder(0);
            ASSERT_TRUE(WriteTestPicture(dropped, 64, 48, 5));
            if (c.picture) {
                void *dib = CreateDib(32, 24, 24, RGB(20, 120, 200));
                ASSERT_TRUE(SaveImage((dir + L"\\IMG6.png").c_str(), dib, CORVELL_IMG_PNG, 0, -1, 1));
                FreePtr(&dib);
            }
            if (c.frame) {
                wcscpy(a.lpFrame[2].szFile, L"IMG6.png");
                a.lpFrame[2].nKind = CORVELL_IMG_PNG;
                FreeFrameThumb(&a, 2);
            }
            const std::string rich = "{\\rtf1 the memo of IMG6}";
            testing_util::WriteString(dir + L"\\IMG6.rtf", rich);
            if (c.memoText) testing_util::WriteString(dir + L"\\IMG6.txt", std::string("\xFF\xFEm\0e\0m\0o\0", 10));
            ASSERT_EQ(OpenAlbumWindow(nullptr, &a, 1), 1);
            SendMessageW(a.hWnd, WM_KEYDOWN, VK_RIGHT, 0);  // open the book
            Pump(20);
            if (list) {
                SwitchAbmToListView(&a);
                Pump(200);
                ASSERT_TRUE(IsAbmListWindow(a.hWnd));
                SendMessageW(GetAbmView(&a)->hListPane, WM_DROPFILES, WPARAM(MakeDrop({dropped}, POINT{300, 400})), 0);
            } else {
                RECT r = GetFrameImageRect(&a, 3);
                SendMessageW(a.hWnd, WM_DROPFILES, WPARAM(MakeDrop({dropped}, {(r.left + r.right) / 2, (r.top + r.bottom) / 2})), 0);
            }
            Pump(20);
            EXPECT_TRUE(Exists(dir + L"\\IMG5.bmp")) << "the picture came in";
            if (c.kept) EXPECT_EQ(testing_util::ReadString(dir + L"\\IMG6.rtf"), rich);
            else EXPECT_FALSE(Exists(dir + L"\\IMG6.rtf"));
            if (c.picture) EXPECT_TRUE(Exists(dir + L"\\IMG6.png"));
            if (list) SendMessageW(a.hWnd, WM_CLOSE, 0, 0);
            else DestroyWindow(a.hWnd);
            Pump(20);
        }
    }
}
