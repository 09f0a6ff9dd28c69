// The photo window opened on an album frame by its caller: the frame asked for (frame 0 too)
// turns the picture and gets the focus back when the window closes, and the reference drawings
// its photo information names stay inside the photos' folder.
#include <gtest/gtest.h>
#include "show_fixture.h"
#include "main/viewer/photo_window.h"
#include "main/viewer/image_window_open.h"
#include "main/viewer/img_wnd.h"
#include "main/albumwindow/album_geometry.h"
#include "main/albumwindow/album_thumbs.h"
#include "main/albumwindow/album_window.h"
#include "main/albumwindow/tests/album_fixture.h"
#include "main/shelfwindow/shelf_layout.h"
#include "main/shelfwindow/shelf_window.h"
#include "main/storage/abm_paths.h"
#include "platform/Corvell/pictures.h"
#include "shared/caldrix/photodb.h"
#include "main/startup/app_log.h"
#include "shared/testing/trace_file.h"
#include <string>

using namespace showtest;

namespace {

std::wstring ReadUtf16(const std::wstring &path)
{
    DWORD n = 0;
    void *block = LoadFile(path.c_str(), &n);
    std::wstring text;
    if (block && n >= 2) text.assign(static_cast<const wchar_t *>(block) + 1, (n - 2) / 2);
    FreePtr(&block);
    return text;
}

void WriteUtf16(const std::wstring &path, const std::wstring &text)
{
    const std::wstring body = L"\xFEFF" + text;
    SaveFile(path.c_str(), body.data(), DWORD(body.size() * sizeof(wchar_t)), nullptr, nullptr);
}

} // namespace

TEST(PhotoWindow, TheFrameAskedForTurnsThePictureAlsoWhenItIsTheFirst)
{
    ShowShelf shelf(3);
    ABM_WND &a = shelf[0];
    a.lpFrame[0].nRotation = 90;
    a.lpFrame[2].nRotation = 0;
    // The tree view shows another frame of another album.
    g_tvFrame.nSelAbm = -1;
    g_tvFrame.nFocus = 2;
    wchar_t path[MAX_PATH];
    ASSERT_TRUE(GetFrameFilePath(&a, 0, path));
    ASSERT_EQ(CreatePhotoWindow(nullptr, path, 0, 0, 0, 0), 1);
    ASSERT_EQ(GetPhotoWndCount(), 1);
    PHOTO_WND *p = GetPhotoWnd(0);
    EXPECT_EQ(p->nAbm, 0);
    EXPECT_EQ(p->nFrame, 0);
    int w = 0, h = 0;
    ASSERT_TRUE(GetDibSize(p->pDib, &w, &h));
    EXPECT_EQ(w, 240);  // 320 x 240 turned by the frame's quarter turn
    EXPECT_EQ(h, 320);
    SendMessageW(p->hWnd, WM_CLOSE, 0, 0);
    EXPECT_EQ(GetPhotoWndCount(), 0);
}

TEST(PhotoWindow, ReferenceDrawingsNamedOutsideThePhotosFolderAreNotLoaded)
{
    ShowShelf shelf(2);
    ABM_WND &a = shelf[0];
    wchar_t path[MAX_PATH], xml[MAX_PATH];
    ASSERT_TRUE(GetFrameFilePath(&a, 0, path));
    wcscpy(xml, path);
    ASSERT_TRUE(ChangeFileExtension(xml, L"XML"));
    ASSERT_TRUE(KXPhotoInfSet(xml, L"施工状況写真", L"施工中", L"道路土工", L"掘削工", L""));
    // A drawing beside the photo, and one beside the album folder that a name climbs to.
    const std::wstring folder = shelf.Folder(0);
    ASSERT_TRUE(abmwtest::WriteTestPicture(folder + L"\\ok.bmp", 64, 48, 1));
    ASSERT_TRUE(abmwtest::WriteTestPicture(shelf.data.path + L"\\outside.bmp", 64, 48, 2));
    std::wstring text = ReadUtf16(xml);
    const size_t close = text.rfind(L"</");
    ASSERT_NE(close, std::wstring::npos);
    text.insert(close, L"<参考図>..\\outside.bmp</参考図><参考図>" + shelf.data.path + L"\\outside.bmp</参考図>"
                       L"<参考図>ok.bmp</参考図>");
    WriteUtf16(xml, text);
    ASSERT_EQ(CreatePhotoWindow(nullptr, path, 0, 0, 0, 0), 1);
    PHOTO_WND *p = GetPhotoWnd(0);
    ASSERT_TRUE(p);
    ASSERT_EQ(p->nDrawNum, 1);
    EXPECT_EQ(std::wstring(p->pDraws[0].szFile), folder + L"\\ok.bmp");
    SendMessageW(p->hWnd, WM_CLOSE, 0, 0);
    EXPECT_EQ(GetPhotoWndCount(), 0);
}

TEST(PhotoWindow, ClosingItClosesTheImageWindowsOfItsPhotoAndTurnsTheAlbumToIt)
{
    ShowShelf shelf(12);
    ABM_WND &a = shelf[0];
    for (int k = 0; k < a.nNum; ++k) FreeFrameThumb(&a, k);
    FreePtr(&a.lpFrame);
    ASSERT_EQ(OpenAlbumWindow(nullptr, &a, 1), 1);
    const int last = a.nNum - 1;
    wchar_t photo[MAX_PATH], other[MAX_PATH];
    ASSERT_TRUE(GetFrameFilePath(&a, last, photo));
    ASSERT_TRUE(GetFrameFilePath(&a, 1, other));
    ASSERT_EQ(CreatePhotoWindow(nullptr, photo, 0, last, 0, 0), 1);
    PHOTO_WND *p = GetPhotoWnd(0);
    ASSERT_TRUE(p);
    ASSERT_EQ(OpenImageWindow(p->hWnd, photo, 0, last, 0, 0), 1);
    ASSERT_EQ(OpenImageWindow(p->hWnd, other, 0, 1, 0, 0), 1);
    ASSERT_EQ(GetImgWndCount(), 2);
    const HWND kept = GetImgWnd(1)->hWnd;
    SendMessageW(p->hWnd, WM_CLOSE, 0, 0);
    abmwtest::Pump(50);
    EXPECT_EQ(GetPhotoWndCount(), 0);
    ASSERT_EQ(GetImgWndCount(), 1);
    EXPECT_EQ(GetImgWnd(0)->hWnd, kept);
    // The album shows the photo's spread with its frame focused.
    EXPECT_EQ(a.nFocus, last);
    EXPECT_EQ(a.nPageAtom, GetPageTopFrame(&a, last));
    DestroyWindow(kept);
}

namespace {

struct Drag {
    HWND capturer;
    POINT to;
};

// Lets go of a splitter drag from outside the window's thread: waits for the drag's capture,
// moves the cursor and posts the release the drag loop takes.
DWORD WINAPI MoveAndRelease(void *param)
{
    const Drag *d = static_cast<const Drag *>(param);
    const DWORD tid = GetWindowThreadProcessId(d->capturer, nullptr);
    for (int i = 0; i < 2000; ++i) {
        GUITHREADINFO gi = {sizeof gi};
        if (GetGUIThreadInfo(tid, &gi) && gi.hwndCapture == d->capturer) break;
        Sleep(1);
    }
    // The display may still report an earlier position for a moment.
    SetCursorPos(d->to.x, d->to.y);
    for (int seen = 0, i = 0; seen < 5 && i < 1000; ++i) {
        POINT at;
        GetCursorPos(&at);
        seen = at.x == d->to.x && at.y == d->to.y ? seen + 1 : 0;
        Sleep(2);
    }
    PostMessageW(d->capturer, WM_LBUTTONUP, 0, 0);
    return 0;
}

RECT ChildRect(HWND parent, HWND child)
{
    RECT r;
    GetWindowRect(child, &r);
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT *>(&r), 2);
    return r;
}

} // namespace

TEST(PhotoWindow, TheSplittersStopAtTheWindowsEdges)
{
    ShowShelf shelf(1);
    wchar_t path[MAX_PATH];
    ASSERT_TRUE(GetFrameFilePath(&shelf[0], 0, path));
    ASSERT_EQ(CreatePhotoWindow(nullptr, path, 0, 0, 0, 0), 1);
    PHOTO_WND *p = GetPhotoWnd(0);
    ASSERT_TRUE(p);
    const HWND hwnd = p->hWnd;
    SetWindowPos(hwnd, HWND_TOPMOST, 200, 200, 640, 480, SWP_SHOWWINDOW);
    RECT rc;
    GetClientRect(hwnd, &rc);
    const int W = rc.right, H = rc.bottom;
    // Each drag starts on the splitter where the last one left it; the targets lie beyond the
    // window on every side.
    struct Case {
        bool strip;
        POINT to;  // client coordinates
        int imgW, imgH;
    } cases[] = {
        {false, {W + 150, H / 4}, W - 4, -1},
        {false, {-150, H / 4}, 0, -1},
        {true, {W / 4, H + 100}, -1, H - 2},
        {true, {W / 4, -150}, -1, 0},
    };
    for (const Case &c : cases) {
        const RECT img = ChildRect(hwnd, p->hDtlImg);
        POINT press = c.strip ? POINT{W / 4, img.bottom + 1} : POINT{img.right + 2, img.bottom / 2};
        ClientToScreen(hwnd, &press);
        SetCursorPos(press.x, press.y);
        abmwtest::Pump(50);
        Drag d = {hwnd, c.to};
        ClientToScreen(hwnd, &d.to);
        HANDLE t = CreateThread(nullptr, 0, MoveAndRelease, &d, 0, nullptr);
        SendMessageW(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, 0);
        WaitForSingleObject(t, 5000);
        CloseHandle(t);
        const RECT i2 = ChildRect(hwnd, p->hDtlImg), t2 = ChildRect(hwnd, p->hDtlTxt), l2 = ChildRect(hwnd, p->hDtlLst);
        SCOPED_TRACE(testing::Message() << "strip " << c.strip << " to " << c.to.x << "," << c.to.y);
        if (c.imgW >= 0) {
            EXPECT_EQ(i2.right - i2.left, c.imgW);
            EXPECT_EQ(t2.left, c.imgW + 4);
            EXPECT_EQ(t2.right, W);
        }
        if (c.imgH >= 0) {
            EXPECT_EQ(i2.bottom - i2.top, c.imgH);
            EXPECT_EQ(t2.bottom - t2.top, c.imgH);
            EXPECT_EQ(l2.top, c.imgH + 2);
            EXPECT_EQ(l2.bottom, H);
        }
        EXPECT_EQ(GetCapture(), nullptr);
    }
    SendMessageW(hwnd, WM_CLOSE, 0, 0);
    EXPECT_EQ(GetPhotoWndCount(), 0);
}

TEST(PhotoWindow, ItsSizeFollowsTheScreensDpiWithinTheWorkArea)
{
    ShowShelf shelf(1);
    wchar_t path[MAX_PATH];
    ASSERT_TRUE(GetFrameFilePath(&shelf[0], 0, path));
    const int dpi = g.nDpi;
    const RECT work = g.rcWork;
    struct Case {
        int dpi;
        RECT work;
        int w, h;
    } cases[] = {
        {96, {0, 0, 1280, 1000}, 800, 600},
        {120, {0, 0, 1280, 1000}, 1000, 750},
        {144, {0, 40, 1100, 800}, 1100, 760},  // never larger than the work area
    };
    for (const Case &c : cases) {
        g.nDpi = c.dpi;
        g.rcWork = c.work;
        ASSERT_EQ(CreatePhotoWindow(nullptr, path, 0, 0, 0, 0), 1);
        PHOTO_WND *p = GetPhotoWnd(0);
        ASSERT_TRUE(p);
        RECT r;
        GetWindowRect(p->hWnd, &r);
        EXPECT_EQ(r.right - r.left, c.w) << "dpi " << c.dpi;
        EXPECT_EQ(r.bottom - r.top, c.h) << "dpi " << c.dpi;
        SendMessageW(p->hWnd, WM_CLOSE, 0, 0);
        ASSERT_EQ(GetPhotoWndCount(), 0);
    }
    g.nDpi = dpi;
    g.rcWork = work;
}

namespace {
DWORD s_createdStyle = 0;
LRESULT CALLBACK RecordCreation(int code, WPARAM wp, LPARAM lp)
{
    if (code == HCBT_CREATEWND) {
        const CBT_CREATEWNDW *c = reinterpret_cast<const CBT_CREATEWNDW *>(lp);
        wchar_t cls[64] = L"";
        GetClassNameW(HWND(wp), cls, 64);
        if (c->lpcs->hwndParent == nullptr && !s_createdStyle && GetPhotoWndCount() == 0 &&
            !IsWindowVisible(HWND(wp)) && (c->lpcs->style & WS_CAPTION) == WS_CAPTION &&
            !lstrcmpW(cls, g.szClsPhoto[0] ? g.szClsPhoto : L"ORVANTE_photo"))
            s_createdStyle = DWORD(c->lpcs->style);
    }
    return CallNextHookEx(nullptr, code, wp, lp);
}
} // namespace

// The window is made visible from its creation, with its children clipped.
TEST(PhotoWindow, ItIsCreatedVisible)
{
    ShowShelf shelf(1);
    wchar_t path[MAX_PATH];
    ASSERT_TRUE(GetFrameFilePath(&shelf[0], 0, path));
    s_createdStyle = 0;
    HHOOK hook = SetWindowsHookExW(WH_CBT, RecordCreation, nullptr, GetCurrentThreadId());
    ASSERT_EQ(CreatePhotoWindow(nullptr, path, 0, 0, 0, 0), 1);
    UnhookWindowsHookEx(hook);
    EXPECT_EQ(s_createdStyle & (WS_OVERLAPPEDWINDOW | WS_VISIBLE | WS_CLIPCHILDREN),
              DWORD(WS_OVERLAPPEDWINDOW | WS_VISIBLE | WS_CLIPCHILDREN));
    if (PHOTO_WND *p = GetPhotoWnd(0)) SendMessageW(p->hWnd, WM_CLOSE, 0, 0);
    EXPECT_EQ(GetPhotoWndCount(), 0);
}

// The program rows are taken in order, each when its program is set: a JPEG kind with a row
// of its own reaches that row when no JPEG program is set.
TEST(PhotoWindow, TheProgramOfAKindFollowsTheRowsThatAreSet)
{
    wchar_t kept[4][MAX_PATH];
    const int keys[4] = {0, 3, 15, 27};
    for (int i = 0; i < 4; ++i) lstrcpynW(kept[i], g.set.Kanren[keys[i]], MAX_PATH);
    auto set = [](int key, const wchar_t *v) { lstrcpynW(g.set.Kanren[key], v, MAX_PATH); };
    struct Case {
        const wchar_t *k0, *k3, *k15;
        unsigned kind;
        const wchar_t *want;
    } cases[] = {
        {L"any.exe", L"", L"five.exe", 5, L"five.exe"},
        {L"any.exe", L"jpeg.exe", L"five.exe", 5, L"jpeg.exe"},
        {L"any.exe", L"", L"", 5, L"any.exe"},
        {L"any.exe", L"", L"five.exe", 10, L"any.exe"},
        {L"any.exe", L"jpeg.exe", L"", 10, L"jpeg.exe"},
    };
    for (const Case &c : cases) {
        set(0, c.k0);
        set(3, c.k3);
        set(15, c.k15);
        EXPECT_STREQ(GetPhotoProgram(c.kind, L"a.jpg"), c.want) << c.kind << " " << c.k3 << " " << c.k15;
    }
    set(27, L"");
    EXPECT_STREQ(GetPhotoProgram(59, L"m.avi"), L"") << "a movie without a program takes key 27, empty";
    for (int i = 0; i < 4; ++i) set(keys[i], kept[i]);
}

// The panes say in the trace when they are made and destroyed, what each drawing's thumbnail
// took, the Esc that closes the window and a message that finds no photo; the window's making
// traces its result once.
TEST(PhotoWindow, ThePanesTraceTheirMakingAndTheEscape)
{
    ShowShelf shelf(1);
    ABM_WND &a = shelf[0];
    wchar_t path[MAX_PATH], xml[MAX_PATH];
    ASSERT_TRUE(GetFrameFilePath(&a, 0, path));
    wcscpy(xml, path);
    ASSERT_TRUE(ChangeFileExtension(xml, L"XML"));
    ASSERT_TRUE(KXPhotoInfSet(xml, L"施工状況写真", L"施工中", L"道路土工", L"掘削工", L""));
    const std::wstring folder = shelf.Folder(0);
    ASSERT_TRUE(abmwtest::WriteTestPicture(folder + L"\\d1.bmp", 64, 48, 1));
    ASSERT_TRUE(abmwtest::WriteTestPicture(folder + L"\\d2.bmp", 64, 48, 2));
    std::wstring text = ReadUtf16(xml);
    const size_t close = text.rfind(L"</");
    ASSERT_NE(close, std::wstring::npos);
    text.insert(close, L"<参考図>d1.bmp</参考図><参考図>d2.bmp</参考図>");
    WriteUtf16(xml, text);
    testing_util::ScratchDir dir{L"photo_trace"};
    std::string trace;
    {
        testing_util::ScopedTraceFile traced(dir.path + L"\\trace.txt", ResetDebugTrace);
        ASSERT_EQ(CreatePhotoWindow(nullptr, path, 0, 0, 0, 0), 1);
        PHOTO_WND *p = GetPhotoWnd(0);
        ASSERT_TRUE(p);
        ASSERT_EQ(p->nDrawNum, 2);
        const HWND photo = p->hWnd;
        SendMessageW(p->hDtlTxt, WM_KEYDOWN, VK_ESCAPE, 0);
        for (DWORD end = GetTickCount() + 2000; IsWindow(photo) && GetTickCount() < end;) {
            MSG m;
            while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&m);
            Sleep(5);
        }
        EXPECT_FALSE(IsWindow(photo)) << "Esc in the list closes the window";
        // Panes whose photo window is gone find no record: they say so and do nothing.
        for (const wchar_t *cls : {L"TAVR_DTLIMG_WND", L"TAVR_DTLLST_WND", L"TAVR_DTLDTHUMB_WND"}) {
            HWND orphan = CreateWindowExW(0, cls, L"", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr, g.hInst, nullptr);
            ASSERT_TRUE(orphan) << cls;
            SendMessageW(orphan, WM_LBUTTONDBLCLK, 0, MAKELPARAM(5, 5));
            SendMessageW(orphan, WM_HSCROLL, SB_LINERIGHT, 0);
            DestroyWindow(orphan);
        }
        trace = traced.Text();
    }
    ResetDebugTrace();
    for (const char *want : {"CreateDtlImgWindow\tin", "CreateDtlImgWindow\tout", "CreateDtlTxtWindow\tin",
                             "CreateDtlTxtWindow\tout", "CreateDtlLstWindow\tin", "CreateDtlLstWindow\tout",
                             "CreateDwawingWindow\tin", "CreateDwawingWindow\tout  hWnd:", "DtlTxtMsgKeydown\tVK_ESCAPE",
                             "DtlImgMsgCreate\tin", "DtlImgMsgDestroy\tin", "DtlTxtMsgDestroy\tin",
                             "DtlImgMsgLbuttondblclk\terr", "DtlLstMsgHscroll\terr", "DtlThumbMsgLbuttondblclk\terr"})
        EXPECT_NE(trace.find(want), std::string::npos) << want;
    // The call's result is traced once, at its end.
    const std::string made = "CreatePhotoWindow\tout   TRUE  g.photo.nNum:1";
    const size_t first = trace.find(made);
    EXPECT_NE(first, std::string::npos);
    EXPECT_EQ(trace.find(made, first + 1), std::string::npos) << "traced twice";
    // "参考図 2/2" in the trace's code page: the second of two linked names.
    EXPECT_NE(trace.find(" 2/2  "), std::string::npos);
    // The drawings' lines go under the window's own name.
    const size_t drawing = trace.find(" 2/2  ");
    if (drawing != std::string::npos) {
        const size_t nl = trace.rfind('\n', drawing), start = nl == std::string::npos ? 0 : nl + 1;
        const std::string head = trace.substr(start, drawing - start);
        EXPECT_NE(head.find("CreatePhotoWindow\t"), std::string::npos) << head;
    }
    EXPECT_EQ(trace.find("LoadPhotoDrawings"), std::string::npos);
    EXPECT_EQ(GetPhotoWndCount(), 0);
}
