// Frames dragged out of an album window and dropped back on it: they move inside the album
// (fixed frames to the slot under the point, a free layout to the shown page) and nothing is
// copied; a picture dropped on a photo with photo information may become its reference
// drawing; a picture of the album shown in an image window dropped back changes nothing.
#include <gtest/gtest.h>
#include "album_fixture.h"
#include "main/albumwindow/album_window.h"
#include "main/albumwindow/album_paint.h"
#include "main/albumwindow/album_geometry.h"
#include "main/albumwindow/album_view.h"
#include "main/albumwindow/album_wnd_class.h"
#include "main/albumcommands/abm_commands.h"
#include "main/storage/abm_paths.h"
#include "main/storage/frame_attachments.h"
#include "main/storage/photo_info_lists.h"
#include "main/viewer/image_windows.h"
#include "main/viewer/img_wnd.h"
#include "main/albumwindow/album_media.h"
#include "main/albumwindow/album_open.h"
#include "main/startup/globals.h"
#include "shared/caldrix/photodb.h"
#include "shared/caldrix/zedir.h"
#include "shared/testing/message_boxes.h"
#include "shared/testing/real_input.h"
#include <atomic>
#include <memory>
#include <set>

using namespace abmwtest;

namespace {

std::set<std::wstring> FilesOf(const std::wstring &dir)
{
    std::set<std::wstring> names;
    WIN32_FIND_DATAW fd;
    HANDLE h = FindFirstFileW((dir + L"\\*").c_str(), &fd);
    if (h == INVALID_HANDLE_VALUE) return names;
    do
        if (!(fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) names.insert(fd.cFileName);
    while (FindNextFileW(h, &fd));
    FindClose(h);
    return names;
}

std::vector<std::wstring> FrameNames(const ABM_WND &a)
{
    std::vector<std::wstring> n;
    for (int k = 0; k < a.nNum; ++k) n.push_back(a.lpFrame[k].szFile);
    return n;
}

POINT Centre(ABM_WND &a, int k)
{
    RECT r = GetFrameImageRect(&a, k);
    return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

std::wstring FramePath(ABM_WND &a, int k)
{
    wchar_t p[MAX_PATH] = {};
    GetFrameFilePath(&a, k, p);
    return p;
}

// What the drag out leaves in the album for the drop: the frame it started from and its
// running flag; then the files of the dragged frames land on the album window while it is the
// active window, as a drop of the program's own drag does.
void DropDraggedFrames(ABM_WND &a, int from, POINT at)
{
    ABM_VIEW *v = GetAbmView(&a);
    v->nDragFrame = from;
    v->bDragMemo = 0;
    v->bFrameDragRunning = 1;
    std::vector<std::wstring> files;
    for (int k = 0; k < a.nNum; ++k) {
        bool chosen = k == a.nFocus;
        for (int i = 0; a.lpSelFrame && i < a.nSelFrame; ++i) chosen = chosen || a.lpSelFrame[i] == k;
        if (chosen && a.lpFrame[k].szFile[0]) files.push_back(FramePath(a, k));
    }
    SetActiveWindow(a.hWnd);
    ASSERT_EQ(GetActiveWindow(), a.hWnd);
    SendMessageW(a.hWnd, WM_DROPFILES, WPARAM(MakeDrop(files, at)), 0);
    EXPECT_EQ(v->bFrameDragRunning, 0) << "the drop took the flag";
}

void Select(ABM_WND &a, int focus, std::initializer_list<int> others)
{
    a.nFocus = focus;
    FreePtr(&a.lpSelFrame);
    a.nSelFrame = 0;
    a.lpSelFrame = static_cast<int *>(AllocPtr(sizeof(int) * others.size()));
    for (int k : others) a.lpSelFrame[a.nSelFrame++] = k;
}

// A press at the screen point p0 of `w`, the pointer moved in steps to p1 and let go there,
// through the system's input queue while this thread runs its messages (the drag and drop
// loop among them); the messages the drop posts are run too.
void RealDrag(HWND w, POINT p0, POINT p1)
{
    std::atomic<bool> done{false};
    testing_util::RunDriven(
        [&] {
            for (DWORD start = GetTickCount(); !done && GetTickCount() - start < 20000;) Pump(20);
            Pump(400);  // the drop posted at the end of the drag, and timer 11 after it
        },
        [&] {
            testing_util::BringToFront(w);
            Sleep(250);  // a press just after the activation would be the activating click
            testing_util::RealMoveTo(p0);
            testing_util::WaitInputTaken(w);
            INPUT down = testing_util::realinput::Mouse(MOUSEEVENTF_LEFTDOWN);
            testing_util::realinput::Send(&down, 1);
            Sleep(150);  // the press loop takes mouse input only: no marker key to wait for
            for (int i = 1; i <= 12; ++i) {
                testing_util::RealMoveTo(POINT{p0.x + (p1.x - p0.x) * i / 12 + (i == 1 ? 6 : 0), p0.y + (p1.y - p0.y) * i / 12});
                Sleep(60);
            }
            testing_util::RealMoveTo(p1);
            Sleep(300);
            INPUT up = testing_util::realinput::Mouse(MOUSEEVENTF_LEFTUP);
            testing_util::realinput::Send(&up, 1);
            Sleep(800);
            // The pointer goes back to the middle of the screen, where the display starts it.
            testing_util::RealMoveTo(POINT{GetSystemMetrics(SM_CXSCREEN) / 2, GetSystemMetrics(SM_CYSCREEN) / 2});
            Sleep(100);
            done = true;
        });
}

} // namespace

// Fixed frames: a frame dropped on a filled slot takes that slot and the frames between move up
// by one; selected frames after the target move to it and the slots behind; selected frames
// before an empty target move into it in order. The frame count stays and no file is added.
TEST(AlbumFrameDrop, FixedFramesMoveWithinTheAlbum)
{
    ScratchShelf shelf(6);
    ABM_WND &a = shelf[0];
    ASSERT_EQ(OpenAlbumWindow(nullptr, &a, 1), 1);
    SendMessageW(a.hWnd, WM_KEYDOWN, VK_RIGHT, 0);
    Pump(20);
    a.FixThumb = 1;
    const auto files = FilesOf(shelf.Folder(0));
    a.nFocus = 1;
    DropDraggedFrames(a, 1, Centre(a, 4));
    EXPECT_EQ(a.nNum, 6);
    EXPECT_EQ(FrameNames(a), (std::vector<std::wstring>{L"IMG_0.BMP", L"IMG_2.BMP", L"IMG_3.BMP", L"IMG_4.BMP",
                                                         L"IMG_1.BMP", L"IMG_5.BMP"}));
    EXPECT_EQ(FilesOf(shelf.Folder(0)), files) << "no copy was made";

    // Frames 4 and 5 selected (4 the focus), dropped on frame 1: they become frames 1 and 2.
    Select(a, 4, {5});
    DropDraggedFrames(a, 4, Centre(a, 1));
    EXPECT_EQ(FrameNames(a), (std::vector<std::wstring>{L"IMG_0.BMP", L"IMG_1.BMP", L"IMG_5.BMP", L"IMG_2.BMP",
                                                         L"IMG_3.BMP", L"IMG_4.BMP"}));
    EXPECT_EQ(a.nSelFrame, 0) << "the selection went";

    // Frames 0 and 1 selected, dropped on the empty frame 4 (5 is empty too).
    for (int k : {4, 5}) {
        DeleteFileW(FramePath(a, k).c_str());
        a.lpFrame[k].szFile[0] = 0;
        a.lpFrame[k].nKind = 0;
        FreePtr(&a.lpFrame[k].hImage);
    }
    Select(a, 0, {1});
    DropDraggedFrames(a, 0, Centre(a, 4));
    EXPECT_EQ(a.nNum, 6);
    EXPECT_EQ(FrameNames(a), (std::vector<std::wstring>{L"", L"", L"IMG_5.BMP", L"IMG_2.BMP", L"IMG_0.BMP",
                                                         L"IMG_1.BMP"}));

    // An empty frame dragged alone moves too: onto frame 3, the frames between move up by one.
    Select(a, 0, {});
    DropDraggedFrames(a, 0, Centre(a, 3));
    EXPECT_EQ(FrameNames(a), (std::vector<std::wstring>{L"", L"IMG_5.BMP", L"IMG_2.BMP", L"", L"IMG_0.BMP",
                                                         L"IMG_1.BMP"}));
    EXPECT_EQ(a.nNum, 6);
    a.FixThumb = 0;
    DestroyWindow(a.hWnd);
    Pump(20);
}

// Fixed frames moved with the mouse: pressed on a frame, dragged onto another frame of the
// spread and let go there, the frame takes that slot as a drop of its files does; the drag
// runs through the system's drag and drop and its drop reaches the album. Let go on the frame
// it came from, nothing moves.
TEST(AlbumFrameDrop, AFrameDraggedWithTheMouseMovesToTheFrameItIsLetGoOn)
{
    ASSERT_TRUE(SUCCEEDED(OleInitialize(nullptr)));
    ScratchShelf shelf(6);
    ABM_WND &a = shelf[0];
    ASSERT_EQ(OpenAlbumWindow(nullptr, &a, 1), 1);
    SendMessageW(a.hWnd, WM_KEYDOWN, VK_RIGHT, 0);
    Pump(20);
    a.FixThumb = 1;
    const auto files = FilesOf(shelf.Folder(0));
    auto drag = [&](int from, int to) {
        POINT p0 = Centre(a, from), p1 = Centre(a, to);
        ClientToScreen(a.hWnd, &p0);
        ClientToScreen(a.hWnd, &p1);
        RealDrag(a.hWnd, p0, p1);
    };
    drag(1, 4);
    EXPECT_EQ(FrameNames(a), (std::vector<std::wstring>{L"IMG_0.BMP", L"IMG_2.BMP", L"IMG_3.BMP", L"IMG_4.BMP",
                                                         L"IMG_1.BMP", L"IMG_5.BMP"}))
        << "the frame let go on frame 4 went there";
    EXPECT_EQ(a.nNum, 6);
    EXPECT_EQ(FilesOf(shelf.Folder(0)), files) << "no copy was made, nothing was removed";
    EXPECT_EQ(GetAbmView(&a)->bFrameDragRunning, 0);

    const std::vector<std::wstring> moved = FrameNames(a);
    drag(2, 2);
    EXPECT_EQ(FrameNames(a), moved) << "let go where it came from";
    EXPECT_EQ(FilesOf(shelf.Folder(0)), files);
    a.FixThumb = 0;
    DestroyWindow(a.hWnd);
    Pump(20);
    OleUninitialize();
}

// A frame dragged with the mouse from one album window onto an empty frame of another: the
// other album takes a copy of its picture there, and the first keeps its frame and file.
TEST(AlbumFrameDrop, AFrameDraggedOntoAnotherAlbumIsCopiedThere)
{
    ASSERT_TRUE(SUCCEEDED(OleInitialize(nullptr)));
    ScratchShelf shelf(6, 2);
    ABM_WND &a = shelf[0];
    ASSERT_EQ(OpenAlbumWindow(nullptr, &a, 1), 1);
    ASSERT_EQ(OpenAlbumWindow(nullptr, &shelf[1], 1), 1);
    ABM_WND &b = shelf[1];
    for (ABM_WND *w : {&a, &b}) {
        SendMessageW(w->hWnd, WM_KEYDOWN, VK_RIGHT, 0);
        w->FixThumb = 1;
    }
    // Side by side, the second beside the first (their places are given back at the end:
    // a closed album window leaves its place to the next one).
    RECT ra, rb;
    GetWindowRect(a.hWnd, &ra);
    GetWindowRect(b.hWnd, &rb);
    SetWindowPos(a.hWnd, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    SetWindowPos(b.hWnd, nullptr, ra.right - ra.left, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    Pump(100);
    const auto filesA = FilesOf(shelf.Folder(0));
    POINT p0 = Centre(a, 2), p1 = Centre(b, 0);
    ClientToScreen(a.hWnd, &p0);
    ClientToScreen(b.hWnd, &p1);
    ASSERT_EQ(WindowFromPoint(p1), b.hWnd) << "the second album is not under the point";
    RealDrag(a.hWnd, p0, p1);
    EXPECT_EQ(FilesOf(shelf.Folder(0)), filesA) << "the first album's files changed";
    EXPECT_STREQ(a.lpFrame[2].szFile, L"IMG_2.BMP");
    ASSERT_TRUE(b.lpFrame);
    EXPECT_NE(b.lpFrame[0].szFile[0], 0) << "the other album took nothing";
    EXPECT_EQ(FilesOf(shelf.Folder(1)).count(b.lpFrame[0].szFile), 1u);
    SetWindowPos(a.hWnd, nullptr, ra.left, ra.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    SetWindowPos(b.hWnd, nullptr, rb.left, rb.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    for (ABM_WND *w : {&a, &b}) {
        w->FixThumb = 0;
        DestroyWindow(w->hWnd);
    }
    Pump(20);
    OleUninitialize();
}

// Drops the pictures of frames `frames` of album `from` on album `to`'s window with Shift held
// (a move).
void ShiftDropFrames(ABM_WND &from, const std::vector<int> &frames, ABM_WND &to)
{
    std::vector<std::wstring> pictures;
    for (int k : frames) pictures.push_back(FramePath(from, k));
    SetActiveWindow(from.hWnd);
    BYTE keys[256] = {}, kept[256] = {};
    GetKeyboardState(kept);
    memcpy(keys, kept, sizeof keys);
    keys[VK_SHIFT] = 0x80;
    SetKeyboardState(keys);
    SendMessageW(to.hWnd, WM_DROPFILES, WPARAM(MakeDrop(pictures, Centre(to, 0))), 0);
    SetKeyboardState(kept);
    Pump(50);
}

void ShiftDropFrame(ABM_WND &from, int k, ABM_WND &to) { ShiftDropFrames(from, {k}, to); }

// A frame of one album window dropped on another album's window with Shift held moves there
// whole: the reference file its photo information registers goes into the target's "_DRA_" (a
// name taken there by the target's own file made unique) and the moved photo's information
// names it there; the drawing it linked to stays behind and is no longer named. The source
// loses the frame with its picture, information and reference file.
TEST(AlbumFrameDrop, AFrameMovedOntoAnotherAlbumTakesItsReferenceFilesAlong)
{
    ScratchShelf shelf(6, 2);
    ABM_WND &a = shelf[0];
    ABM_WND &b = shelf[1];
    ASSERT_EQ(OpenAlbumWindow(nullptr, &a, 1), 1);
    ASSERT_EQ(OpenAlbumWindow(nullptr, &b, 1), 1);
    for (ABM_WND *w : {&a, &b}) {
        SendMessageW(w->hWnd, WM_KEYDOWN, VK_RIGHT, 0);
        w->FixThumb = 1;
    }
    Pump(20);
    const std::wstring fromDir = shelf.Folder(0), toDir = shelf.Folder(1);
    const std::wstring picture = FramePath(a, 2);
    wchar_t xml[MAX_PATH], drawingXml[MAX_PATH];
    ASSERT_TRUE(GetFrameXmlPath(&a, 2, xml));
    ASSERT_TRUE(GetFrameXmlPath(&a, 4, drawingXml));
    ASSERT_TRUE(KXCreateXmlInfo(xml, a.lpFrame[2].szFile));
    ASSERT_EQ(KXSanKouFileInfoSet(xml, L"_DRA_/R1.PDF", L"平面図", L""), 1);
    ASSERT_TRUE(KXSankouzuSet(xml, a.lpFrame[2].szFile, drawingXml, a.lpFrame[4].szFile));
    const std::wstring ref = fromDir + L"\\_DRA_\\R1.PDF";
    CreateDirectoryW((fromDir + L"\\_DRA_").c_str(), nullptr);
    CreateDirectoryW((toDir + L"\\_DRA_").c_str(), nullptr);
    ASSERT_TRUE(testing_util::WriteString(ref, "ref1"));
    ASSERT_TRUE(testing_util::WriteString(toDir + L"\\_DRA_\\R1.PDF", "theirs"));

    SetActiveWindow(a.hWnd);
    ASSERT_EQ(GetActiveWindow(), a.hWnd);
    ShiftDropFrame(a, 2, b);

    for (int k = 0; k < a.nNum; ++k) EXPECT_NE(FramePath(a, k), picture) << "the frame stayed in the source";
    for (const std::wstring &gone : {picture, std::wstring(xml), ref})
        EXPECT_EQ(GetFileAttributesW(gone.c_str()), INVALID_FILE_ATTRIBUTES) << "left in the source album: " << gone;
    wchar_t movedXml[MAX_PATH];
    ASSERT_TRUE(GetFrameXmlPath(&b, 0, movedXml));
    GLOBAL_STRING_ARRAY names = nullptr;
    ASSERT_EQ(KXSanKouFileInfoGet(movedXml, &names, nullptr, nullptr), 1) << "the moved photo names no reference file";
    const std::wstring name = names[0];
    GlobalFree(names[0]);
    GlobalFree(names);
    ASSERT_EQ(name.compare(0, 6, L"_DRA_/"), 0) << name;
    EXPECT_NE(name, L"_DRA_/R1.PDF") << "the target's own file of that name was taken";
    EXPECT_EQ(testing_util::ReadString(toDir + L"\\_DRA_\\" + name.substr(6)), "ref1");
    EXPECT_EQ(testing_util::ReadString(toDir + L"\\_DRA_\\R1.PDF"), "theirs");
    auto links = std::make_unique<TAG_VALUE_LIST>();
    EXPECT_EQ(KXPLinkSListGet(movedXml, links.get()), 0) << "the moved photo still links the source's drawing";
    for (ABM_WND *w : {&a, &b}) {
        w->FixThumb = 0;
        DestroyWindow(w->hWnd);
    }
    Pump(20);
}

namespace {

// Two album windows side by side, each showing its first spread with fixed frames.
void OpenBoth(ABM_WND &a, ABM_WND &b)
{
    ASSERT_EQ(OpenAlbumWindow(nullptr, &a, 1), 1);
    ASSERT_EQ(OpenAlbumWindow(nullptr, &b, 1), 1);
    for (ABM_WND *w : {&a, &b}) {
        SendMessageW(w->hWnd, WM_KEYDOWN, VK_RIGHT, 0);
        w->FixThumb = 1;
    }
    Pump(20);
}

void CloseBoth(ABM_WND &a, ABM_WND &b)
{
    for (ABM_WND *w : {&a, &b}) {
        w->FixThumb = 0;
        DestroyWindow(w->hWnd);
    }
    Pump(20);
}

} // namespace

// A move whose source album cannot be written afterwards (its profile is a folder now): the
// pictures are gone from there already, so the user is told once that the write failed.
TEST(AlbumFrameDrop, AMoveWhoseSourceProfileCannotBeWrittenIsToldOnce)
{
    ScratchShelf shelf(6, 2);
    ABM_WND &a = shelf[0];
    ABM_WND &b = shelf[1];
    OpenBoth(a, b);
    wchar_t profile[MAX_PATH];
    ASSERT_TRUE(GetAbmProfilePath(&a, profile));
    SetFileAttributesW(profile, FILE_ATTRIBUTE_NORMAL);
    ASSERT_TRUE(DeleteFileW(profile));
    ASSERT_TRUE(CreateDirectoryW(profile, nullptr));
    const std::wstring picture = FramePath(a, 2);
    std::vector<std::wstring> texts;
    {
        testing_util::BoxAnswerer boxes(IDOK);
        ShiftDropFrame(a, 2, b);
        texts = boxes.Finish();
    }
    RemoveDirectoryW(profile);
    EXPECT_EQ(GetFileAttributesW(picture.c_str()), INVALID_FILE_ATTRIBUTES) << "the target took the frame";
    int told = 0;
    for (const std::wstring &t : texts) {
        if (t.find(L"ファイルの書き込みに失敗しました") == std::wstring::npos) continue;
        ++told;
        EXPECT_EQ(t.find(profile), std::wstring::npos) << "the failed write is told by its message alone";
    }
    EXPECT_EQ(told, 1) << "the failed write is told once (" << texts.size() << " boxes)";
    CloseBoth(a, b);
}

// A reference drawing moved onto another album's window keeps, in its copied information, only
// the links to photos moved along with it, and its information file with its title when no
// photo went along; a photo moved with it stays linked with it there. A photo left behind no
// longer names the drawing.
TEST(AlbumFrameDrop, AMovedDrawingKeepsOnlyThePhotosMovedWithIt)
{
    const struct {
        const char *what;
        std::vector<int> frames;  // 2 and 3 are photos linked with the drawing 4
        bool photoAlong;
    } cases[] = {{"the drawing alone", {4}, false}, {"the drawing with photo 3", {3, 4}, true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        ScratchShelf shelf(6, 2);
        ABM_WND &a = shelf[0];
        ABM_WND &b = shelf[1];
        OpenBoth(a, b);
        wchar_t drawingXml[MAX_PATH], photoXml[2][MAX_PATH];
        ASSERT_TRUE(GetFrameXmlPath(&a, 4, drawingXml));
        for (int i = 0; i < 2; ++i) {
            ASSERT_TRUE(GetFrameXmlPath(&a, 2 + i, photoXml[i]));
            ASSERT_TRUE(KXCreateXmlInfo(photoXml[i], a.lpFrame[2 + i].szFile));
            ASSERT_TRUE(KXSankouzuSet(photoXml[i], a.lpFrame[2 + i].szFile, drawingXml, a.lpFrame[4].szFile));
        }
        ASSERT_EQ(KXSankouzuInfSet(drawingXml, L"位置図", L""), 1);
        const std::wstring stayed = a.lpFrame[2].szFile;

        ShiftDropFrames(a, c.frames, b);

        // The moved frames take the target's first frames, in their order.
        const int d = c.photoAlong ? 1 : 0;
        wchar_t movedDrawing[MAX_PATH], movedPhoto[MAX_PATH];
        ASSERT_TRUE(GetFrameXmlPath(&b, d, movedDrawing));
        ASSERT_EQ(CheckFileExistence(movedDrawing), 1) << "the moved drawing lost its information file";
        EXPECT_EQ(KXxmCheck(movedDrawing), 2);
        wchar_t title[SANKOU_INF_VALUE_UNITS] = L"", reserve[SANKOU_INF_VALUE_UNITS] = L"";
        EXPECT_EQ(KXSankouzuInfGet(movedDrawing, title, reserve), 1);
        EXPECT_STREQ(title, L"位置図");
        const std::vector<std::wstring> photos = LinkedPhotoNames(movedDrawing);
        for (const std::wstring &p : photos) EXPECT_NE(p, stayed) << "the moved drawing links the photo that stayed";
        if (c.photoAlong) {
            EXPECT_EQ(photos, std::vector<std::wstring>{b.lpFrame[0].szFile}) << "the photo moved along lost its link";
            ASSERT_TRUE(GetFrameXmlPath(&b, 0, movedPhoto));
            EXPECT_EQ(LinkedDrawingNames(movedPhoto), std::vector<std::wstring>{b.lpFrame[d].szFile});
        } else {
            EXPECT_TRUE(photos.empty());
        }
        EXPECT_EQ(CheckFileExistence(photoXml[0]), 1);
        EXPECT_TRUE(LinkedDrawingNames(photoXml[0]).empty()) << "the photo that stayed names the moved drawing";
        CloseBoth(a, b);
    }
}

// The only photo of a reference drawing moved onto another album's window: the drawing that
// stays keeps its information file with its title and reserve, lists no photo and is still a
// drawing. Moved together with its drawing, the photo first, the drawing's information, drawing
// link and schedule all leave the source folder (they go along with the drawing).
TEST(AlbumFrameDrop, TheDrawingOfAPhotoMovedAwayKeepsItsInformation)
{
    const struct {
        const char *what;
        std::vector<int> frames;  // 2 is the only photo of the drawing 4
    } cases[] = {{"the photo with its drawing", {2, 4}}, {"the photo alone", {2}}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        ScratchShelf shelf(6, 2);
        ABM_WND &a = shelf[0];
        ABM_WND &b = shelf[1];
        OpenBoth(a, b);
        wchar_t photoXml[MAX_PATH], drawingXml[MAX_PATH];
        ASSERT_TRUE(GetFrameXmlPath(&a, 2, photoXml));
        ASSERT_TRUE(GetFrameXmlPath(&a, 4, drawingXml));
        ASSERT_TRUE(KXCreateXmlInfo(photoXml, a.lpFrame[2].szFile));
        ASSERT_TRUE(KXSankouzuSet(photoXml, a.lpFrame[2].szFile, drawingXml, a.lpFrame[4].szFile));
        ASSERT_EQ(KXSankouzuInfSet(drawingXml, L"位置図", L"予備"), 1);
        const std::wstring drawing = a.lpFrame[4].szFile, picture = FramePath(a, 4);
        const std::wstring stem = picture.substr(0, picture.rfind(L'.'));
        for (const wchar_t *ext : {L".NSD", L".mpp"}) ASSERT_TRUE(testing_util::WriteString(stem + ext, "drawing's"));
        const bool drawingAlong = c.frames.size() > 1;

        ShiftDropFrames(a, c.frames, b);

        ASSERT_TRUE(b.lpFrame[0].szFile[0]) << "nothing moved";
        if (!drawingAlong) {
            ASSERT_EQ(CheckFileExistence(drawingXml), 1) << "the drawing that stays lost its information file";
            EXPECT_EQ(KXxmCheck(drawingXml), 2);
            EXPECT_TRUE(LinkedPhotoNames(drawingXml).empty()) << "the drawing names the photo moved away";
            wchar_t title[SANKOU_INF_VALUE_UNITS] = L"", reserve[SANKOU_INF_VALUE_UNITS] = L"";
            EXPECT_EQ(KXSankouzuInfGet(drawingXml, title, reserve), 1);
            EXPECT_STREQ(title, L"位置図");
            EXPECT_STREQ(reserve, L"予備");
            int d = -1;
            for (int k = 0; k < a.nNum; ++k)
                if (drawing == a.lpFrame[k].szFile) d = k;
            ASSERT_GE(d, 0) << "the drawing left the source";
            EXPECT_EQ(IsFrameXmlSankouzu(&a, d), 1);
            for (const wchar_t *ext : {L".NSD", L".mpp"}) EXPECT_EQ(CheckFileExistence((stem + ext).c_str()), 1) << ext;
        } else {
            for (const wchar_t *ext : {L".XML", L".NSD", L".mpp"})
                EXPECT_EQ(GetFileAttributesW((stem + ext).c_str()), INVALID_FILE_ATTRIBUTES) << "left in the source: " << ext;
            wchar_t movedDrawing[MAX_PATH];
            ASSERT_TRUE(GetFrameXmlPath(&b, 1, movedDrawing));
            EXPECT_EQ(KXxmCheck(movedDrawing), 2);
            EXPECT_EQ(LinkedPhotoNames(movedDrawing), std::vector<std::wstring>{b.lpFrame[0].szFile});
            const std::wstring moved = FramePath(b, 1), movedStem = moved.substr(0, moved.rfind(L'.'));
            for (const wchar_t *ext : {L".NSD", L".mpp"})
                EXPECT_EQ(testing_util::ReadString(movedStem + ext), "drawing's") << "not moved along: " << ext;
        }
        CloseBoth(a, b);
    }
}

// What a drag out of the window leaves for timer 11 when the drop target (a folder) took the
// picture: the dragged file is gone, and the timer removes the frames that showed it.
namespace {
void DropTargetTakes(ABM_WND &a, const std::wstring &picture)
{
    ABM_VIEW *v = GetAbmView(&a);
    ASSERT_NE(v, nullptr);
    v->lpDragFiles = static_cast<wchar_t(*)[MAX_PATH]>(AllocPtr(sizeof(wchar_t[MAX_PATH])));
    lstrcpynW(v->lpDragFiles[0], picture.c_str(), MAX_PATH);
    v->nDragFiles = 1;
    ASSERT_TRUE(DeleteFileW(picture.c_str()));
    SendMessageW(a.hWnd, WM_TIMER, ABM_TIMER_MOVED_FRAMES, 0);
    Pump(20);
}
} // namespace

// The only photo of a reference drawing dragged out of the album window and taken by the drop
// target (a folder): the drawing that stays keeps its information file with its title and
// reserve, listing no photo, as for a move onto another album.
TEST(AlbumFrameDrop, ThePhotoOfADrawingTakenByADragOutLeavesTheDrawingItsInformation)
{
    ScratchShelf shelf(6);
    ABM_WND &a = shelf[0];
    ASSERT_EQ(OpenAlbumWindow(nullptr, &a, 1), 1);
    Pump(50);
    wchar_t photoXml[MAX_PATH], drawingXml[MAX_PATH];
    ASSERT_TRUE(GetFrameXmlPath(&a, 2, photoXml));
    ASSERT_TRUE(GetFrameXmlPath(&a, 4, drawingXml));
    ASSERT_TRUE(KXCreateXmlInfo(photoXml, a.lpFrame[2].szFile));
    ASSERT_TRUE(KXSankouzuSet(photoXml, a.lpFrame[2].szFile, drawingXml, a.lpFrame[4].szFile));
    ASSERT_EQ(KXSankouzuInfSet(drawingXml, L"位置図", L"予備"), 1);
    const std::wstring photo = FramePath(a, 2), drawing = a.lpFrame[4].szFile;
    ASSERT_NO_FATAL_FAILURE(DropTargetTakes(a, photo));
    for (int k = 0; k < a.nNum; ++k) EXPECT_NE(FramePath(a, k), photo) << "the photo's frame stayed";
    ASSERT_EQ(CheckFileExistence(drawingXml), 1) << "the drawing lost its information file";
    EXPECT_EQ(KXxmCheck(drawingXml), 2);
    EXPECT_TRUE(LinkedPhotoNames(drawingXml).empty());
    wchar_t title[SANKOU_INF_VALUE_UNITS] = L"", reserve[SANKOU_INF_VALUE_UNITS] = L"";
    EXPECT_EQ(KXSankouzuInfGet(drawingXml, title, reserve), 1);
    EXPECT_STREQ(title, L"位置図");
    EXPECT_STREQ(reserve, L"予備");
    int d = -1;
    for (int k = 0; k < a.nNum; ++k)
        if (drawing == a.lpFrame[k].szFile) d = k;
    ASSERT_GE(d, 0);
    EXPECT_EQ(IsFrameXmlSankouzu(&a, d), 1);
    SendMessageW(a.hWnd, WM_CLOSE, 0, 0);
    Pump(20);
}

// A picture two frames show (as two link frames of one outside picture do), taken away by the
// drop target of a drag out: both frames go, none is left naming the missing file.
TEST(AlbumFrameDrop, EveryFrameOfAPictureTakenByADragOutGoes)
{
    ScratchShelf shelf(6);
    ABM_WND &a = shelf[0];
    ASSERT_EQ(OpenAlbumWindow(nullptr, &a, 1), 1);
    Pump(50);
    const std::wstring photo = FramePath(a, 2);
    wcscpy(a.lpFrame[4].szFile, a.lpFrame[2].szFile);
    ASSERT_EQ(FramePath(a, 4), photo);
    const int before = a.nNum;
    ASSERT_NO_FATAL_FAILURE(DropTargetTakes(a, photo));
    EXPECT_EQ(a.nNum, before - 2);
    for (int k = 0; k < a.nNum; ++k) EXPECT_NE(FramePath(a, k), photo) << k;
    SendMessageW(a.hWnd, WM_CLOSE, 0, 0);
    Pump(20);
}

// Fixed frames: a picture without photo information dropped on a photo with it asks whether it
// is to be that photo's reference drawing; yes links the two and moves nothing, and a second
// drop of the same picture (already linked) moves it without asking. No moves it too.
TEST(AlbumFrameDrop, APictureDroppedOnAPhotoMayBecomeItsReferenceDrawing)
{
    ScratchShelf shelf(6);
    ABM_WND &a = shelf[0];
    ASSERT_EQ(OpenAlbumWindow(nullptr, &a, 1), 1);
    SendMessageW(a.hWnd, WM_KEYDOWN, VK_RIGHT, 0);
    Pump(20);
    a.FixThumb = 1;
    g.bks.nPlanFlag = 0;
    wchar_t xml[MAX_PATH];
    ASSERT_TRUE(GetFrameXmlPath(&a, 5, xml));
    ASSERT_TRUE(KXPhotoInfSet(xml, L"写真", L"施工状況写真", L"道路土工", L"掘削工", L"土砂掘削"));
    const auto before = FrameNames(a);
    a.nFocus = 2;
    {
        testing_util::BoxAnswerer boxes(IDYES);
        DropDraggedFrames(a, 2, Centre(a, 5));
        auto texts = boxes.Finish();
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_NE(texts[0].find(L"「参考図」として登録します"), std::wstring::npos);
    }
    EXPECT_EQ(FrameNames(a), before) << "linked, not moved";
    auto links = std::make_unique<TAG_VALUE_LIST>();
    ASSERT_EQ(KXPLinkSListGet(xml, links.get()), 1);
    EXPECT_STREQ(links->szValue[0], L"IMG_2.BMP");
    wchar_t drawXml[MAX_PATH];
    ASSERT_TRUE(GetFrameXmlPath(&a, 2, drawXml));
    EXPECT_EQ(KXSLinkPCount(drawXml), 1) << "the drawing lists its photo";
    {
        testing_util::BoxAnswerer boxes(IDYES);
        DropDraggedFrames(a, 2, Centre(a, 5));
        EXPECT_EQ(boxes.Finish().size(), 0u) << "already a drawing of that photo: no question";
    }
    EXPECT_STREQ(a.lpFrame[5].szFile, L"IMG_2.BMP");
    EXPECT_STREQ(a.lpFrame[4].szFile, L"IMG_5.BMP");

    // The photo is now frame 4; frame 0 dropped on it, answering No, just moves.
    a.nFocus = 0;
    {
        testing_util::BoxAnswerer boxes(IDNO);
        DropDraggedFrames(a, 0, Centre(a, 4));
        EXPECT_EQ(boxes.Finish().size(), 1u);
    }
    EXPECT_STREQ(a.lpFrame[4].szFile, L"IMG_0.BMP");
    EXPECT_EQ(KXPLinkSListGet(xml, links.get()), 1) << "no second link";
    EXPECT_EQ(a.nNum, 6);
    a.FixThumb = 0;
    DestroyWindow(a.hWnd);
    Pump(20);
}

// A free layout: the frame dragged from the first spread and dropped on the second (where the
// drag turned the page) moves to that page at the drop point; no file is added.
TEST(AlbumFrameDrop, AFreeLayoutMovesTheFrameToTheShownPage)
{
    ScratchShelf shelf(12);
    ABM_WND &a = shelf[0];
    ASSERT_EQ(OpenAlbumWindow(nullptr, &a, 1), 1);
    SendMessageW(a.hWnd, WM_KEYDOWN, VK_RIGHT, 0);
    Pump(20);
    a.FixThumb = 0;
    ASSERT_EQ(a.nPageAtom, 0);
    const auto files = FilesOf(shelf.Folder(0));
    const int secondPage = a.lpFrame[6].nPage;
    ASSERT_NE(a.lpFrame[0].nPage, secondPage);
    a.nFocus = 0;
    GetAbmView(&a)->nDragFrame = 0;
    JumpToFrame(&a, 6);  // the page turned under the drag
    ASSERT_EQ(a.nPageAtom, 6);
    const POINT at = {(GetPageAreaLeft(&a) + GetPageAreaRight(&a)) / 2, (GetPageAreaTop(&a) + GetPageAreaBottom(&a)) / 2};
    DropDraggedFrames(a, 0, at);
    EXPECT_EQ(a.nNum, 12);
    int moved = -1;
    for (int k = 0; k < a.nNum; ++k)
        if (!lstrcmpiW(a.lpFrame[k].szFile, L"IMG_0.BMP")) moved = k;
    ASSERT_GE(moved, 0);
    EXPECT_EQ(GetFramePage(&a, moved), GetFramePage(&a, a.nPageAtom)) << "on the shown spread";
    EXPECT_EQ(GetPageTopFrame(&a, moved), GetPageTopFrame(&a, a.nPageAtom));
    EXPECT_EQ(FilesOf(shelf.Folder(0)), files);
    DestroyWindow(a.hWnd);
    Pump(20);
}

// A free layout with a multi-selection: one selected frame already lies on the shown page and
// stays; the others still go to that page, not to the page the focus happens to be on.
TEST(AlbumFrameDrop, AFreeLayoutMovesEverySelectedFrameToTheShownPage)
{
    ScratchShelf shelf(18);
    ABM_WND &a = shelf[0];
    ASSERT_EQ(OpenAlbumWindow(nullptr, &a, 1), 1);
    SendMessageW(a.hWnd, WM_KEYDOWN, VK_RIGHT, 0);
    Pump(20);
    a.FixThumb = 0;
    const int lastPage = a.lpFrame[12].nPage;
    ASSERT_NE(a.lpFrame[0].nPage, lastPage);
    ASSERT_NE(a.lpFrame[6].nPage, lastPage);
    JumpToFrame(&a, 12);  // the page turned under the drag
    ASSERT_EQ(a.nPageAtom, 12);
    Select(a, 0, {6, 12});
    const POINT at = {(GetPageAreaLeft(&a) + GetPageAreaRight(&a)) / 2, (GetPageAreaTop(&a) + GetPageAreaBottom(&a)) / 2};
    DropDraggedFrames(a, 0, at);
    EXPECT_EQ(a.nNum, 18);
    for (const wchar_t *name : {L"IMG_0.BMP", L"IMG_6.BMP", L"IMG_12.BMP"}) {
        int k = -1;
        for (int i = 0; i < a.nNum; ++i)
            if (!lstrcmpiW(a.lpFrame[i].szFile, name)) k = i;
        ASSERT_GE(k, 0) << name;
        EXPECT_EQ(GetPageTopFrame(&a, k), GetPageTopFrame(&a, a.nPageAtom)) << name << " on the shown spread";
    }
    DestroyWindow(a.hWnd);
    Pump(20);
}

// A picture of this album shown in an image window, dropped from there back on the album:
// refused, nothing added or moved.
TEST(AlbumFrameDrop, APictureOfTheAlbumFromAnImageWindowIsRefused)
{
    ScratchShelf shelf(6);
    ABM_WND &a = shelf[0];
    ASSERT_EQ(OpenAlbumWindow(nullptr, &a, 1), 1);
    SendMessageW(a.hWnd, WM_KEYDOWN, VK_RIGHT, 0);
    Pump(20);
    const auto files = FilesOf(shelf.Folder(0));
    const auto names = FrameNames(a);
    {
        testing_util::BoxAnswerer boxes;
        ASSERT_EQ(OpenFrameInViewer(nullptr, &a, 0, 0, 0), 1);
        boxes.Finish();
    }
    Pump(20);
    HWND image = nullptr;
    for (int i = 0; i < GetImgWndCount(); ++i)
        if (GetImgWnd(i) && GetImgWnd(i)->nAbm == 0) image = GetImgWnd(i)->hWnd;
    ASSERT_TRUE(image);
    SetActiveWindow(image);
    ASSERT_EQ(GetActiveWindow(), image);
    for (int k : {0, 3}) {
        testing_util::BoxAnswerer boxes;
        SendMessageW(a.hWnd, WM_DROPFILES, WPARAM(MakeDrop({FramePath(a, 0)}, Centre(a, k))), 0);
        EXPECT_EQ(boxes.Finish().size(), 0u);
    }
    EXPECT_EQ(a.nNum, 6);
    EXPECT_EQ(FrameNames(a), names);
    EXPECT_EQ(FilesOf(shelf.Folder(0)), files);
    DestroyAllImageWindows();
    DestroyWindow(a.hWnd);
    Pump(20);
}
