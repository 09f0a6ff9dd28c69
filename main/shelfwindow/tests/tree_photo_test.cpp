// The photo window for real, opened by a double click on a thumbnail of the tree-view frame:
// its panes, its list of photo management items, one window per file, Esc, the strip's scroll,
// and the programs the settings name per media kind.
#include <gtest/gtest.h>
#include <commctrl.h>
#include <string>
#include <vector>

#include "main/shelfwindow/tests/tree_fixture.h"
#include "main/shelfwindow/tree_drag.h"
#include "main/entry/balloon_help.h"
#include "main/entry/balloon_texts.h"
#include "main/viewer/image_windows.h"
#include "main/viewer/photo_window.h"
#include "main/viewer/image_window_open.h"
#include "main/viewer/img_wnd.h"
#include <atomic>
#include <thread>
#include "main/viewer/fullscreen_view.h"
#include "main/viewer/viewer_services.h"
#include "main/storage/abm_paths.h"
#include <algorithm>
#include "shared/caldrix/photodb.h"
#include "shared/testing/message_boxes.h"
#include "shared/testing/program_folder.h"

namespace {

using namespace bkstest;
using testing_util::BoxAnswerer;

class TreePhoto : public shelftest::TreeFixture {
protected:
    // Album 1 shown with two real pictures; the first has photo information.
    void ShowPictures()
    {
        Open(3);
        Select(TvFindItem(nullptr, g_tvFrame.nBks, 1));
        const std::wstring pics = Join(Join(testing_util::ProgramDir(), L"COVER\\BOX"), L"BOXBK");
        HDROP h = testing_util::MakeDrop({Join(pics, L"BOXBK_01.JPG"), Join(pics, L"BOXBK_02.JPG")});
        TvThumbPaneMsgDropfiles(g_tvFrame.hwndThumbPane, WPARAM(h), -1);
        ABM_WND &a = Album(1);
        ASSERT_TRUE(a.lpFrame && a.lpFrame[0].hCell && a.lpFrame[1].hCell);
        wchar_t xml[MAX_PATH] = L"";
        ASSERT_TRUE(GetFrameFilePath(&a, 0, xml));
        ASSERT_TRUE(ChangeFileExtension(xml, L"XML"));
        ASSERT_TRUE(KXPhotoInfSet(xml, L"施工状況写真", L"施工中", L"道路土工", L"掘削工", L""));
    }
    static void DoubleClick(int frame)
    {
        SendMessageW(Album(1).lpFrame[frame].hCell, WM_LBUTTONDBLCLK, 0, MAKELPARAM(20, 20));
    }
    static ABM_WND &Album(int i) { return static_cast<ABM_WND *>(g.lpAbm)[i]; }
    static std::vector<std::wstring> Rows(HWND list, int column)
    {
        std::vector<std::wstring> out;
        const int n = ListView_GetItemCount(list);
        for (int i = 0; i < n; ++i) {
            wchar_t text[300] = L"";
            ListView_GetItemText(list, i, column, text, 300);
            out.push_back(text);
        }
        return out;
    }
    static void Pump()
    {
        MSG m;
        for (int k = 0; k < 20; ++k) {
            while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&m);
            Sleep(10);
        }
    }
};

bool Has(const std::vector<std::wstring> &v, const std::wstring &s)
{
    return std::find(v.begin(), v.end(), s) != v.end();
}

TEST_F(TreePhoto, ADoubleClickedThumbnailOpensItsPhotoWindowOnce)
{
    ShowPictures();
    DoubleClick(0);
    ASSERT_EQ(GetPhotoWndCount(), 1);
    PHOTO_WND *p = GetPhotoWnd(0);
    EXPECT_EQ(g_tvFrame.nFocus, 0);
    wchar_t title[MAX_PATH] = L"";
    GetWindowTextW(p->hWnd, title, MAX_PATH);
    EXPECT_EQ(std::wstring(title), GetFileName(p->szFile));
    EXPECT_TRUE(p->pDib);

    // The panes: picture top left, list top right beyond a 4-pixel splitter, strip below.
    RECT rc;
    GetClientRect(p->hWnd, &rc);
    auto rect = [&](HWND h) {
        RECT r;
        GetWindowRect(h, &r);
        MapWindowPoints(nullptr, p->hWnd, reinterpret_cast<POINT *>(&r), 2);
        return r;
    };
    const RECT img = rect(p->hDtlImg), txt = rect(p->hDtlTxt), lst = rect(p->hDtlLst);
    EXPECT_EQ(img.right, rc.right / 2);
    EXPECT_EQ(img.bottom, rc.bottom / 2);
    EXPECT_EQ(txt.left, img.right + 4);
    EXPECT_EQ(txt.right, rc.right);
    EXPECT_EQ(lst.top, img.bottom + 2);
    EXPECT_EQ(lst.bottom, rc.bottom / 2 * 2) << "H/2 + 2 down, H/2 - 2 high, as made";

    // The photo management items, headed and indented.
    const std::vector<std::wstring> labels = Rows(p->hDtlTxt, 0), values = Rows(p->hDtlTxt, 1);
    ASSERT_FALSE(labels.empty());
    EXPECT_EQ(labels[0], L"写真ファイル情報");
    EXPECT_TRUE(Has(labels, L"撮影工種区分"));
    EXPECT_TRUE(Has(labels, L"撮影情報"));
    EXPECT_TRUE(Has(values, L"施工状況写真"));
    EXPECT_TRUE(Has(values, L"道路土工"));
    EXPECT_TRUE(Has(labels, L"　　写真-大分類"));

    // A resized window keeps the picture pane's size; the list and the strip take the rest.
    SetWindowPos(p->hWnd, nullptr, 0, 0, 700, 560, SWP_NOMOVE | SWP_NOZORDER);
    GetClientRect(p->hWnd, &rc);
    const RECT img2 = rect(p->hDtlImg);
    EXPECT_EQ(img2.right - img2.left, img.right - img.left);
    EXPECT_EQ(rect(p->hDtlTxt).right, rc.right);
    EXPECT_EQ(rect(p->hDtlLst).bottom, rc.bottom);

    // The same file again: the same window; Esc in the list closes it.
    DoubleClick(0);
    EXPECT_EQ(GetPhotoWndCount(), 1);
    SendMessageW(p->hDtlTxt, WM_KEYDOWN, VK_ESCAPE, 0);
    Pump();
    EXPECT_EQ(GetPhotoWndCount(), 0);

    // A picture without photo information shows an empty list under its two column headings.
    DoubleClick(1);
    ASSERT_EQ(GetPhotoWndCount(), 1);
    p = GetPhotoWnd(0);
    EXPECT_EQ(ListView_GetItemCount(p->hDtlTxt), 0);
    HWND header = ListView_GetHeader(p->hDtlTxt);
    EXPECT_EQ(Header_GetItemCount(header), 2);
    // Another album shown in the tree: the photo windows close.
    Select(TvFindItem(nullptr, g_tvFrame.nBks, 2));
    Pump();
    EXPECT_EQ(GetPhotoWndCount(), 0);
}

// A bookshelf only browsed (as in the viewer) gives the photo window the album and frame, and
// the window then goes by that album: one of the kinds whose pictures stay closed opens none.
// Otherwise the window is given no album and goes by the tree's.
TEST_F(TreePhoto, ABrowsedBookshelfNamesTheAlbumAndFrameToThePhotoWindow)
{
    ShowPictures();
    Album(1).nAbmKind = 2;
    for (int browsing : {1, 0}) {
        SCOPED_TRACE(browsing);
        g.bks.bBrowsing = browsing;
        DoubleClick(0);
        EXPECT_EQ(GetPhotoWndCount(), browsing ? 0 : 1);
        if (PHOTO_WND *p = GetPhotoWnd(0)) SendMessageW(p->hWnd, WM_CLOSE, 0, 0);
        Pump();
        EXPECT_EQ(GetPhotoWndCount(), 0);
    }
    Album(1).nAbmKind = 0;
    g.bks.bBrowsing = 0;
}

TEST_F(TreePhoto, WithoutPhotoInformationTheImageViewerOpensInstead)
{
    ShowPictures();
    // The building-repair standard keeps no photo information: the image viewer opens.
    g.bks.nPlanFlag = 4;
    std::vector<std::wstring> seen;
    {
        BoxAnswerer boxes;
        DoubleClick(0);
        seen = boxes.Finish();
    }
    EXPECT_EQ(GetPhotoWndCount(), 0);
    EXPECT_TRUE(seen.empty());
    ASSERT_EQ(GetImgWndCount(), 1);
    EXPECT_EQ(GetImgWnd(0)->nAbm, 1);
    DestroyAllImageWindows();
    g.bks.nPlanFlag = 0;
}

// The balloon over a thumbnail whose information file is a drawing's names the drawing's
// title, however long its title and reserve are.
TEST_F(TreePhoto, TheBalloonOverADrawingsThumbnailShowsItsLongTitle)
{
    ShowPictures();
    ABM_WND &a = Album(1);
    wchar_t photo[MAX_PATH] = L"", drawing[MAX_PATH] = L"";
    ASSERT_TRUE(GetFrameXmlPath(&a, 0, photo));
    ASSERT_TRUE(GetFrameXmlPath(&a, 1, drawing));
    ASSERT_TRUE(KXSankouzuSet(photo, L"BOXBK_01.JPG", drawing, L"BOXBK_02.JPG"));
    const std::wstring longText(3000, L'図');
    ASSERT_EQ(KXSankouzuInfSet(drawing, longText.c_str(), longText.c_str()), 1);
    const int wasTips = g.set.TiBh;
    g.set.TiBh = 1;
    RECT rc;
    GetWindowRect(a.lpFrame[1].hCell, &rc);
    SetCursorPos((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
    Pump();
    ASSERT_EQ(WindowFromPoint(POINT{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2}), a.lpFrame[1].hCell);
    ASSERT_TRUE(CreateBalloonHelpTimerWindow());
    BuildBalloonHelpText();
    EXPECT_STREQ(GetBalloonHelpLabel(0), L"【参考図タイトル】");
    EXPECT_EQ(std::wstring(GetBalloonHelpValue(0)).substr(0, 100), longText.substr(0, 100));
    DestroyBalloonHelpTimerWindow();
    g.set.TiBh = wasTips;
}

TEST_F(TreePhoto, TheDrawingStripScrollsByItsSteps)
{
    ShowPictures();
    DoubleClick(0);
    ASSERT_EQ(GetPhotoWndCount(), 1);
    PHOTO_WND *p = GetPhotoWnd(0);
    p->nScrollMax = 140;
    struct Case {
        int from;
        WPARAM code;
        int to;
    } cases[] = {
        {4, SB_PAGELEFT, 0},    {12, SB_PAGELEFT, 2},    {0, SB_LINELEFT, 0},  {135, SB_PAGERIGHT, 140},
        {139, SB_LINERIGHT, 140}, {50, SB_LINERIGHT, 51}, {50, MAKEWPARAM(SB_THUMBTRACK, 77), 77}, {50, SB_ENDSCROLL, 50},
    };
    for (const Case &c : cases) {
        p->nScrollPos = c.from;
        SendMessageW(p->hDtlLst, WM_HSCROLL, c.code, 0);
        EXPECT_EQ(p->nScrollPos, c.to) << c.from << " " << LOWORD(c.code);
    }
    SendMessageW(p->hWnd, WM_CLOSE, 0, 0);
    EXPECT_EQ(GetPhotoWndCount(), 0);
}

// Delivered data: the picture in "PIC", its drawing in "DRA" beside it, and the photo
// information the album frame's own; an album otherwise keeps both beside the picture.
TEST_F(TreePhoto, TheDeliveryLayoutTakesTheFramesInformationAndTheDrawingsBesideThePictures)
{
    ShowPictures();
    ABM_WND &a = Album(1);
    wchar_t frameXml[MAX_PATH] = L"";
    ASSERT_TRUE(GetFrameXmlPath(&a, 0, frameXml));
    ASSERT_TRUE(KXSanKouFileInfoSet(frameXml, L"D0001.JPG", L"位置図", L""));
    const std::wstring jpg = Join(Join(testing_util::ProgramDir(), L"COVER\\BOX\\BOXBK"), L"BOXBK_01.JPG");
    const std::wstring delivered = Join(root_, L"PHOTO"), pic = Join(Join(delivered, L"PIC"), L"P0000001.JPG");
    MakeDir(delivered);
    for (const wchar_t *d : {L"PIC", L"DRA"}) MakeDir(Join(delivered, d));
    ASSERT_TRUE(CopyFileW(jpg.c_str(), pic.c_str(), FALSE));
    ASSERT_TRUE(CopyFileW(jpg.c_str(), Join(Join(delivered, L"DRA"), L"D0001.JPG").c_str(), FALSE));
    struct Case {
        int layout;
        bool information;
        int drawings;
    } cases[] = {{1, true, 1}, {0, false, 0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.layout);
        g.bDeliveryLayout = c.layout;
        ASSERT_EQ(CreatePhotoWindow(nullptr, pic.c_str(), 1, 0, 0, 0), 1);
        PHOTO_WND *p = GetPhotoWnd(0);
        ASSERT_TRUE(p);
        EXPECT_EQ(GetPhotoWndIndex(p), 0);
        EXPECT_NE(SendMessageW(p->hWnd, WM_GETICON, ICON_BIG, 0), 0) << "the window's icon is not the picture";
        EXPECT_EQ(Has(Rows(p->hDtlTxt, 1), L"施工状況写真"), c.information);
        EXPECT_EQ(p->nDrawNum, c.drawings);
        if (c.drawings) { EXPECT_EQ(std::wstring(p->pDraws[0].szFile), Join(Join(delivered, L"DRA"), L"D0001.JPG")); }
        SendMessageW(p->hWnd, WM_CLOSE, 0, 0);
        EXPECT_EQ(GetPhotoWndCount(), 0);
    }
    g.bDeliveryLayout = 0;
}

TEST_F(TreePhoto, AnAlbumWaitingForItsMultiFrameFileTakesThePhotoWindowShowingIt)
{
    Open(3);
    const std::wstring jpg = Join(Join(testing_util::ProgramDir(), L"COVER\\BOX\\BOXBK"), L"BOXBK_01.JPG");
    const std::wstring path = Join(root_, L"multi.jpg");
    ASSERT_TRUE(CopyFileW(jpg.c_str(), path.c_str(), FALSE));
    struct Case {
        int album;
        bool waits, taken;
    } cases[] = {{1, true, true}, {2, false, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.album);
        ABM_WND &a = Album(c.album);
        a.hWnd = g_tvFrame.hwndFrame;  // stands in for the album's open window
        a.bWaitMultiImg = c.waits;
        std::wstring upper = path;
        CharUpperW(upper.data());
        lstrcpynW(a.szMultiImgFile, upper.c_str(), MAX_PATH);
        ASSERT_EQ(CreatePhotoWindow(nullptr, path.c_str(), -1, 0, 0, 0), 1);
        const HWND photo = GetPhotoWnd(0)->hWnd;
        EXPECT_EQ(a.hwndMultiImg == photo, c.taken);
        SendMessageW(photo, WM_CLOSE, 0, 0);
        EXPECT_EQ(a.hwndMultiImg, nullptr) << "no album keeps a closed window";
        a.hWnd = nullptr;
        a.bWaitMultiImg = 0;
        a.szMultiImgFile[0] = 0;
    }
}

TEST_F(TreePhoto, APictureOfTheTemporaryFolderIsOfferedForSavingWhenItsWindowCloses)
{
    Open(2);
    const std::wstring jpg = Join(Join(testing_util::ProgramDir(), L"COVER\\BOX\\BOXBK"), L"BOXBK_01.JPG");
    const std::wstring inTemp = Join(temp_, L"capture.jpg"), elsewhere = Join(root_, L"kept.jpg");
    ASSERT_TRUE(CopyFileW(jpg.c_str(), inTemp.c_str(), FALSE));
    ASSERT_TRUE(CopyFileW(jpg.c_str(), elsewhere.c_str(), FALSE));
    struct Case {
        const std::wstring *path;
        int viewer;
        size_t questions;
    } cases[] = {{&inTemp, 0, 1}, {&elsewhere, 0, 0}, {&inTemp, 1, 0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(*c.path + (c.viewer ? L" viewer" : L""));
        g.bViewer = c.viewer;
        ASSERT_EQ(CreatePhotoWindow(nullptr, c.path->c_str(), -1, 0, 0, 0), 1);
        BoxAnswerer boxes(IDNO);
        SendMessageW(GetPhotoWnd(0)->hWnd, WM_CLOSE, 0, 0);
        std::vector<std::wstring> seen = boxes.Finish();
        ASSERT_EQ(seen.size(), c.questions);
        if (c.questions) { EXPECT_EQ(seen[0], L"この画像を保存しますか?\r\nここで保存しない場合、この画像は削除されます。"); }
        EXPECT_EQ(GetPhotoWndCount(), 0);
    }
    g.bViewer = 0;

    // With the full-screen view chosen for pictures, that view opens instead.
    const int was = g.set.ImgWndType;
    g.set.ImgWndType = 2;
    EXPECT_EQ(CreatePhotoWindow(nullptr, elsewhere.c_str(), -1, 0, 0, 0), 1);
    EXPECT_EQ(GetPhotoWndCount(), 0);
    HWND view = GetZenImgWindow();
    EXPECT_TRUE(IsFullScreenWindow(view));
    SendMessageW(view, WM_KEYDOWN, VK_ESCAPE, 0);
    Pump();
    EXPECT_FALSE(IsWindow(view));
    g.set.ImgWndType = was;
}

// A 1 x 1 GIF of two pictures, 20 ms each, played without end.
std::string TwoPictureGif()
{
    using namespace std::string_literals;
    const std::string frame = "\x21\xf9\x04\x00\x02\x00\x00\x00"s + "\x2c\0\0\0\0\x01\0\x01\0\0"s;
    return "GIF89a\x01\0\x01\0\x80\0\0"s + "\xff\0\0\0\0\xff"s + "\x21\xff\x0bNETSCAPE2.0\x03\x01\0\0\0"s +
           frame + "\x02\x02\x44\x01\0"s + frame + "\x02\x02\x4c\x01\0"s + "\x3b"s;
}

TEST_F(TreePhoto, AnAnimationWhoseFileHasGoneIsClosedByThePhotoThread)
{
    Open(2);
    struct Case {
        const wchar_t *name;
        bool animated, removed, closed;
    } cases[] = {
        {L"moving.gif", true, true, true},
        {L"moving_kept.gif", true, false, false},
        {L"still.jpg", false, true, false},
    };
    const std::wstring jpg = Join(Join(testing_util::ProgramDir(), L"COVER\\BOX\\BOXBK"), L"BOXBK_01.JPG");
    for (const Case &c : cases) {
        const std::wstring path = Join(root_, c.name);
        if (c.animated) WriteText(path, TwoPictureGif());
        else ASSERT_TRUE(CopyFileW(jpg.c_str(), path.c_str(), FALSE));
        ASSERT_EQ(CreatePhotoWindow(nullptr, path.c_str(), -1, 0, 0, 0), 1) << c.name;
        PHOTO_WND *p = GetPhotoWnd(GetPhotoWndCount() - 1);
        ASSERT_TRUE(p);
        EXPECT_EQ(p->bAnimation != 0, c.animated) << c.name;
        const HWND hwnd = p->hWnd;
        if (c.removed) { ASSERT_TRUE(DeleteFileW(path.c_str())); }
        for (DWORD end = GetTickCount() + 1500; IsWindow(hwnd) && GetTickCount() < end;) Pump();
        EXPECT_EQ(!IsWindow(hwnd), c.closed) << c.name;
        if (IsWindow(hwnd)) SendMessageW(hwnd, WM_CLOSE, 0, 0);
        EXPECT_EQ(GetPhotoWndCount(), 0) << c.name;
    }
}

TEST(PhotoPrograms, TheSettingsKeyOfEachMediaKind)
{
    struct Case {
        unsigned kind;
        const wchar_t *path;
        bool jpeg;
        int key;
    } cases[] = {
        {2, L"a.jpg", true, 3},     {1, L"a.bmp", false, 5},   {6, L"a.x", false, 1},     {14, L"a", false, 12},
        {74, L"a", false, 12},      {68, L"a", false, 21},     {4096, L"a", false, 7},    {59, L"m.AVI", false, 26},
        {4097, L"m.mov", false, 28}, {4098, L"m.mpg", false, 36}, {59, L"m.wmv", false, 38}, {59, L"m.asf", false, 39},
        {59, L"m.mp4", false, 27},  {3, L"a.gif", false, 0},
    };
    for (const Case &c : cases) EXPECT_EQ(GetPhotoProgramKey(c.kind, c.path, c.jpeg), c.key) << c.kind << " " << c.path;
}

} // namespace

namespace {

// The frame's messages in the order they came, of the two that tell whether it was brought to
// the front before it was hidden.
std::vector<std::wstring> s_frameSteps;
LRESULT CALLBACK WatchFrame(int code, WPARAM wp, LPARAM lp)
{
    auto *m = reinterpret_cast<CWPSTRUCT *>(lp);
    if (code == HC_ACTION && m->hwnd == g_tvFrame.hwndFrame) {
        if (m->message == WM_ACTIVATE && LOWORD(m->wParam) != WA_INACTIVE) s_frameSteps.push_back(L"front");
        if (m->message == WM_SHOWWINDOW && !m->wParam) s_frameSteps.push_back(L"hidden");
    }
    return CallNextHookEx(nullptr, code, wp, lp);
}

// What stood open when the bookshelf choice came up; the choice is cancelled.
struct AtTheChoice {
    static inline int photos = -1, images = -1;
    static inline bool frameVisible = true, seen = false;
    static BOOL CALLBACK Find(HWND h, LPARAM out)
    {
        wchar_t cls[16] = L"";
        GetClassNameW(h, cls, 16);
        if (IsWindowVisible(h) && !wcscmp(cls, L"#32770")) *reinterpret_cast<HWND *>(out) = h;
        return TRUE;
    }
    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD)
    {
        HWND dlg = nullptr;
        EnumThreadWindows(GetCurrentThreadId(), Find, LPARAM(&dlg));
        if (!dlg) return;
        if (!seen) {
            seen = true;
            photos = GetPhotoWndCount();
            images = GetImgWndCount();
            frameVisible = IsWindowVisible(g_tvFrame.hwndFrame) != FALSE;
        }
        PostMessageW(dlg, WM_COMMAND, IDCANCEL, 0);
    }
};

} // namespace

// Switching the bookshelf from the frame closes the photo and image windows, brings the frame
// to the front (another program's window was in front) and only then hides it for the choice.
TEST_F(TreePhoto, SwitchingTheBookshelfClosesTheViewersAndFrontsTheFrameBeforeHiding)
{
    Open(2);
    if (!g.msgZedirSelect) g.msgZedirSelect = RegisterWindowMessageW(L"TavrelonZedirSelect");
    const std::wstring jpg = Join(Join(testing_util::ProgramDir(), L"COVER\\BOX\\BOXBK"), L"BOXBK_01.JPG");
    const std::wstring pic = Join(root_, L"loose.jpg");
    ASSERT_TRUE(CopyFileW(jpg.c_str(), pic.c_str(), FALSE));
    ASSERT_EQ(CreatePhotoWindow(nullptr, pic.c_str(), -1, 0, 0, 0), 1);
    ASSERT_EQ(GetPhotoWndCount(), 1);
    ASSERT_NE(OpenImageWindow(g_tvFrame.hwndFrame, pic.c_str(), -1, 0, 0, 0), 0);
    ASSERT_EQ(GetImgWndCount(), 1);
    // Another thread's window in front.
    std::atomic<HWND> other{nullptr};
    std::atomic<bool> stop{false};
    std::thread front([&] {
        HWND w = CreateWindowExW(WS_EX_TOPMOST, L"STATIC", L"他のプログラム", WS_POPUP | WS_VISIBLE, 10, 10, 200, 100, nullptr,
                                 nullptr, nullptr, nullptr);
        SetForegroundWindow(w);
        other = w;
        while (!stop) {
            MSG m;
            while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&m);
            Sleep(10);
        }
        DestroyWindow(w);
    });
    while (!other) Sleep(10);
    s_frameSteps.clear();
    AtTheChoice::seen = false;
    HHOOK hook = SetWindowsHookExW(WH_CALLWNDPROC, WatchFrame, nullptr, GetCurrentThreadId());
    const UINT_PTR timer = SetTimer(nullptr, 0, 50, AtTheChoice::Tick);
    SendMessageW(g_tvFrame.hwndFrame, g.msgZedirSelect, 0, 0);
    KillTimer(nullptr, timer);
    UnhookWindowsHookEx(hook);
    stop = true;
    front.join();
    ASSERT_TRUE(AtTheChoice::seen) << "no bookshelf choice came";
    EXPECT_EQ(AtTheChoice::photos, 0) << "a photo window stayed open";
    EXPECT_EQ(AtTheChoice::images, 0) << "an image window stayed open";
    EXPECT_FALSE(AtTheChoice::frameVisible);
    ASSERT_GE(s_frameSteps.size(), 2u);
    EXPECT_EQ(s_frameSteps[0], L"front");
    EXPECT_EQ(s_frameSteps[1], L"hidden");
    // Cancelling the project list ends the program: the close it posted to the frame is taken back.
    MSG m;
    while (PeekMessageW(&m, g_tvFrame.hwndFrame, WM_CLOSE, WM_CLOSE, PM_REMOVE)) {}
}

// Keys the frame itself gets: Tab and the tree's keys give the tree the focus; any other key
// leaves the focus where it is.
TEST_F(TreePhoto, OnlyTheTreesKeysMoveTheFocusToTheTree)
{
    Open(2);
    HWND frame = g_tvFrame.hwndFrame;
    SetForegroundWindow(frame);
    const struct {
        UINT key;
        bool toTree;
    } cases[] = {{'A', false}, {VK_RIGHT, false}, {VK_F5, false}, {VK_TAB, true}, {VK_DOWN, true}, {VK_F1, true}};
    for (const auto &c : cases) {
        SetFocus(g_tvFrame.hwndThumbPane);
        ASSERT_EQ(GetFocus(), g_tvFrame.hwndThumbPane);
        SendMessageW(frame, WM_KEYDOWN, c.key, 0);
        EXPECT_EQ(GetFocus() == g_tvFrame.hwndTree, c.toTree) << c.key;
        MSG m;
        while (PeekMessageW(&m, g_tvFrame.hwndTree, WM_KEYDOWN, WM_KEYDOWN, PM_REMOVE)) {}
    }
}
