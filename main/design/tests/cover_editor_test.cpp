// The book-cover editor driven as a user does: when it refuses to start, pictures dropped on
// the canvas and dragged (snapping to the panels, corners keeping the proportions, the trash),
// turned, and saved as the album's three covers; a save that fails keeps the old covers and
// settings; Esc asks first and the close button saves nothing.
#include <gtest/gtest.h>
#include "main/design/album_covers.h"
#include "main/design/cover_editor.h"
#include "main/startup/globals.h"
#include "design_fixture.h"
#include "platform/scoped_handles.h"
#include "shared/testing/drop_files.h"
#include <functional>
#include <thread>

using namespace designtest;
using testing_util::ReadBytes;

namespace {

struct EditorShelf : DesignShelf {
    int i;
    EditorShelf() : DesignShelf(L"cvredit")
    {
        prog.CopyFromBuild(L"RESWIZ.GPT", L"RESWIZ.GPT");
        i = AddAlbum(L"橋梁補修", 6, 2);
        CreateDefaultAlbumCovers(&Album(i));
    }
    ABM_WND &A() { return Album(i); }
    std::wstring Cover(const wchar_t *name) { return File(i, name); }
};

HWND Frame()
{
    return WaitForWindow([] {
        HWND w = FindWindowW(L"TAVR_WIZ_FRAME", nullptr);
        return w && IsWindowVisible(w) ? w : HWND(nullptr);
    });
}

// Waits until the editor's thread has handled the mouse input posted so far: nothing holds
// the mouse any more (a drag holds it from the press to the release).
void Settle(HWND surface)
{
    if (!surface) return;
    const DWORD tid = GetWindowThreadProcessId(surface, nullptr);
    testing_util::WaitPostedHandled(surface);
    testing_util::WaitUntil([tid] {
        GUITHREADINFO gti{sizeof gti};
        return GetGUIThreadInfo(tid, &gti) && !gti.hwndCapture;
    });
    SendMessageW(surface, WM_NULL, 0, 0);
}

// Runs the editor while `drive` works it from another thread and closes it.
int RunEditor(ABM_WND &a, std::function<void(HWND frame, HWND surface)> drive)
{
    std::thread user([&] {
        HWND frame = Frame();
        HWND surface = WaitForWindow([] {
            HWND s = GetCoverEditorSurface();
            return s && IsWindowVisible(s) ? s : HWND(nullptr);
        });
        Settle(surface);
        EXPECT_TRUE(frame && surface);
        if (frame && surface) drive(frame, surface);
        // Whatever the driver left open goes, so that a failed case ends: once what it posted
        // has been handled, a box over the editor first, then the editor by its close button.
        if (HWND f = GetCoverEditorFrame()) testing_util::WaitPostedHandled(f);
        for (DWORD start = GetTickCount(); GetTickCount() - start < DWORD(testing_util::kDialogWaitMs);) {
            HWND f = GetCoverEditorFrame();
            if (!f) break;
            if (IsWindowEnabled(f)) {
                PostMessageW(f, WM_COMMAND, 100, 0);
                testing_util::WaitPostedHandled(f);
            } else {
                testing_util::CancelOurDialogs();
                Sleep(200);
            }
        }
    });
    const int r = RunBookCoverEditor(nullptr, &a, 3);
    user.join();
    return r;
}

LPARAM At(int cx, int cy)
{
    const POINT p = CanvasToWindow(cx, cy);
    return MAKELPARAM(p.x, p.y);
}

// A press at canvas point `from`, moves through `to`, and the release there.
void Drag(HWND surface, POINT from, POINT to, WPARAM keys = 0)
{
    PostMessageW(surface, WM_LBUTTONDOWN, MK_LBUTTON | keys, At(from.x, from.y));
    for (int k = 1; k <= 4; ++k)
        PostMessageW(surface, WM_MOUSEMOVE, MK_LBUTTON | keys,
                     At(from.x + (to.x - from.x) * k / 4, from.y + (to.y - from.y) * k / 4));
    PostMessageW(surface, WM_LBUTTONUP, keys, At(to.x, to.y));
    Settle(surface);
}

CVR_IMAGE_OBJ *Images(int *n)
{
    CVR_IMAGE_OBJ *list = nullptr;
    GetCoverEditorObjects(&list, n, nullptr, nullptr);
    return list;
}

void DropPicture(HWND surface, const std::wstring &path)
{
    SendMessageW(surface, WM_DROPFILES, WPARAM(testing_util::MakeDrop({path})), 0);
}

} // namespace

TEST(CoverEditor, ItStartsOnlyForAnAlbumInModeThreeWithAWritableDataFolderAndItsPack)
{
    EditorShelf shelf;
    struct {
        const char *what;
        std::function<void()> set, undo;
        int mode;
        bool album;
    } cases[] = {
        {"viewer mode", [] { g.bViewer = 1; }, [] { g.bViewer = 0; }, 3, true},
        {"auto-play", [] { g.bSlideAutoPlay = 1; }, [] { g.bSlideAutoPlay = 0; }, 3, true},
        {"read-only data", [] { g.bDataWritable = 0; }, [] { g.bDataWritable = 1; }, 3, true},
        {"another mode", [] {}, [] {}, 2, true},
        {"no album", [] {}, [] {}, 3, false},
        {"no design pack", [&] { DeleteFileW(shelf.prog.Path(L"RESWIZ.GPT").c_str()); }, [] {}, 3, true},
    };
    for (auto &c : cases) {
        c.set();
        EXPECT_EQ(RunBookCoverEditor(nullptr, c.album ? &shelf.A() : nullptr, c.mode), 0) << c.what;
        EXPECT_FALSE(FindWindowW(L"TAVR_WIZ_FRAME", nullptr)) << c.what;
        EXPECT_FALSE(g.bWizardOpen) << c.what;
        c.undo();
    }
}

TEST(CoverEditor, PicturesAreFittedSnappedResizedInProportionTurnedAndThrownAway)
{
    EditorShelf shelf;
    const std::wstring picture = shelf.root.path + L"\\photo.bmp";
    ASSERT_TRUE(WriteColourPicture(picture, 400, 300, RGB(200, 60, 40)));
    EXPECT_EQ(RunEditor(shelf.A(),
                        [&](HWND frame, HWND surface) {
                            EXPECT_TRUE(g.bWizardOpen);
                            ASSERT_TRUE(GetCoverEditorState());
                            EXPECT_TRUE(GetCoverEditorState()->hwndAddImage);
                            DropPicture(surface, picture);
                            int n = 0;
                            CVR_IMAGE_OBJ *img = Images(&n);
                            ASSERT_EQ(n, 1);
                            EXPECT_EQ(img[0].rc.left, 119);
                            EXPECT_EQ(img[0].rc.top, 30);
                            EXPECT_EQ(img[0].rc.right - img[0].rc.left, 720) << "fitted into 862 x 540, enlarged";
                            EXPECT_EQ(img[0].rc.bottom - img[0].rc.top, 540);

                            // A click that stays within 4 units changes nothing.
                            Drag(surface, {300, 300}, {302, 301});
                            img = Images(&n);
                            EXPECT_EQ(img[0].rc.left, 119);

                            // Moved so that its left edge comes within 9 units of the front cover.
                            Drag(surface, {300, 300}, {300 + 505 - 119, 300});
                            img = Images(&n);
                            EXPECT_EQ(img[0].rc.left, 513) << "snapped to the front cover's edge";

                            // Made smaller by its bottom-right corner: the proportions stay 4 : 3.
                            const RECT before = img[0].rc;
                            Drag(surface, {before.right - 2, before.bottom - 2}, {before.right - 300, before.bottom - 100});
                            img = Images(&n);
                            const int w = img[0].rc.right - img[0].rc.left, h = img[0].rc.bottom - img[0].rc.top;
                            EXPECT_LT(w, 720);
                            EXPECT_NEAR(double(w) / h, 4.0 / 3.0, 0.02) << w << " x " << h;
                            EXPECT_EQ(img[0].rc.left, before.left);
                            EXPECT_EQ(img[0].rc.top, before.top);

                            // Turned a quarter about its centre by the command of its turn mark.
                            const RECT r0 = img[0].rc;
                            PostMessageW(surface, WM_LBUTTONDOWN, MK_LBUTTON, At((r0.left + r0.right) / 2, (r0.top + r0.bottom) / 2));
                            PostMessageW(surface, WM_LBUTTONUP, 0, At((r0.left + r0.right) / 2, (r0.top + r0.bottom) / 2));
                            Settle(surface);
                            SendMessageW(surface, WM_COMMAND, 20928, 0);
                            img = Images(&n);
                            EXPECT_EQ(img[0].rc.right - img[0].rc.left, r0.bottom - r0.top);
                            EXPECT_EQ(img[0].rc.bottom - img[0].rc.top, r0.right - r0.left);
                            int tw = 0, th = 0;
                            GetDibSize(img[0].lpDib, &tw, &th);
                            EXPECT_EQ(tw, 300) << "the picture itself turned";

                            // Dragged onto the trash in the bottom-right corner: deleted.
                            const RECT r1 = img[0].rc;
                            Drag(surface, {(r1.left + r1.right) / 2, (r1.top + r1.bottom) / 2}, {950, 594});
                            testing_util::WaitUntil([&] { return Images(&n), n == 0; });  // the deletion is posted
                            EXPECT_EQ(n, 0);
                            PostMessageW(frame, WM_COMMAND, 100, 0);  // the close button
                        }),
              1);
    EXPECT_FALSE(g.bWizardOpen);
    EXPECT_EQ(GetCoverEditorState(), nullptr);
}

TEST(CoverEditor, OkSavesTheCanvasAsTheThreeCoversAndAFailedSaveKeepsTheOldOnes)
{
    EditorShelf shelf;
    wchar_t front[MAX_PATH], spine[MAX_PATH], back[MAX_PATH];
    ASSERT_TRUE(GetAlbumCoverPaths(&shelf.A(), front, spine, back));
    const auto oldFront = ReadBytes(front), oldSpine = ReadBytes(spine), oldBack = ReadBytes(back);
    const std::wstring picture = shelf.root.path + L"\\photo.bmp";
    ASSERT_TRUE(WriteColourPicture(picture, 400, 300, RGB(20, 160, 40)));
    shelf.A().ndtai = 0;
    shelf.A().stdwdt = 0;

    // The back cover's new file cannot be written: nothing changes and the editor stays.
    const std::wstring blocker = std::wstring(back) + L".new";
    ASSERT_TRUE(CreateDirectoryW(blocker.c_str(), nullptr));
    EXPECT_EQ(RunEditor(shelf.A(),
                        [&](HWND frame, HWND surface) {
                            DropPicture(surface, picture);
                            PostMessageW(frame, WM_COMMAND, 107, 0);
                            EXPECT_EQ(AnswerBox(frame, IDOK),
                                      L"ファイルの書き込みに失敗しました。\r\nディスク容量が足りない可能性があります。");
                            EXPECT_TRUE(IsWindow(frame)) << "the work is not lost";
                            PostMessageW(frame, WM_COMMAND, 108, 0);
                        }),
              1);
    EXPECT_EQ(ReadBytes(front), oldFront);
    EXPECT_EQ(ReadBytes(spine), oldSpine);
    EXPECT_EQ(ReadBytes(back), oldBack);
    EXPECT_EQ(shelf.A().ndtai, 0);
    RemoveDirectoryW(blocker.c_str());

    EXPECT_EQ(RunEditor(shelf.A(),
                        [&](HWND frame, HWND surface) {
                            DropPicture(surface, picture);
                            PostMessageW(frame, WM_COMMAND, 107, 0);
                        }),
              1);
    const struct {
        const wchar_t *path;
        int w;
    } parts[] = {{front, 445}, {spine, 68}, {back, 445}};
    for (const auto &p : parts) {
        void *dib = DibFromFile(p.path, nullptr, nullptr);
        int w = 0, h = 0;
        EXPECT_TRUE(GetDibSize(dib, &w, &h)) << p.path;
        EXPECT_EQ(w, p.w);
        EXPECT_EQ(h, 600);
        FreePtr(&dib);
    }
    EXPECT_NE(ReadBytes(front), oldFront);
    EXPECT_EQ(shelf.A().ndtai, 1);
    EXPECT_EQ(shelf.A().ndbktxt, 0);
    EXPECT_EQ(shelf.A().stdwdt, 1);
}

// OK on a closed album whose profile cannot be read: its cover settings live in that profile,
// so nothing is saved (covers, settings, the profile itself), the user is told and the editor
// stays with the work.
TEST(CoverEditor, OkOnAnAlbumWhoseProfileCannotBeReadSavesNothingAndSaysSo)
{
    EditorShelf shelf;
    wchar_t front[MAX_PATH], spine[MAX_PATH], back[MAX_PATH];
    ASSERT_TRUE(GetAlbumCoverPaths(&shelf.A(), front, spine, back));
    const auto oldFront = ReadBytes(front), oldSpine = ReadBytes(spine), oldBack = ReadBytes(back);
    const std::wstring picture = shelf.root.path + L"\\photo.bmp";
    ASSERT_TRUE(WriteColourPicture(picture, 400, 300, RGB(20, 160, 40)));
    shelf.A().ndtai = 0;
    shelf.A().stdwdt = 0;
    FreeAlbumFrames(&shelf.A());
    const std::wstring profile = shelf.Cover(L"MMalbum");
    testing_util::WriteString(profile, "not an album profile");
    const auto damaged = ReadBytes(profile);
    EXPECT_EQ(RunEditor(shelf.A(),
                        [&](HWND frame, HWND surface) {
                            DropPicture(surface, picture);
                            PostMessageW(frame, WM_COMMAND, 107, 0);
                            EXPECT_EQ(AnswerBox(frame, IDOK),
                                      L"アルバムのデータを読み込めないため、ブックカバーを保存できませんでした。\r\n"
                                      L"アルバムのデータが壊れていないか確認してください。");
                            EXPECT_TRUE(IsWindow(frame)) << "the work is not lost";
                            PostMessageW(frame, WM_COMMAND, 108, 0);
                        }),
              1);
    EXPECT_EQ(ReadBytes(front), oldFront);
    EXPECT_EQ(ReadBytes(spine), oldSpine);
    EXPECT_EQ(ReadBytes(back), oldBack);
    EXPECT_EQ(shelf.A().ndtai, 0);
    EXPECT_EQ(shelf.A().stdwdt, 0);
    EXPECT_EQ(ReadBytes(profile), damaged);
}

// The three covers are replaced together: when one of them cannot be replaced (another program
// holds it open), the others keep their old pictures too and nothing is left beside them.
TEST(CoverEditor, ACoverThatCannotBeReplacedKeepsAllThreeOld)
{
    EditorShelf shelf;
    wchar_t front[MAX_PATH], spine[MAX_PATH], back[MAX_PATH];
    ASSERT_TRUE(GetAlbumCoverPaths(&shelf.A(), front, spine, back));
    const auto oldFront = ReadBytes(front), oldSpine = ReadBytes(spine), oldBack = ReadBytes(back);
    const std::wstring picture = shelf.root.path + L"\\photo.bmp";
    ASSERT_TRUE(WriteColourPicture(picture, 400, 300, RGB(20, 160, 40)));
    shelf.A().ndtai = 0;
    for (const wchar_t *held : {spine, front}) {
        SCOPED_TRACE(held == spine ? "the spine held open" : "the front cover held open");
        HANDLE file = CreateFileW(held, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
        ASSERT_NE(file, INVALID_HANDLE_VALUE);
        EXPECT_EQ(RunEditor(shelf.A(),
                            [&](HWND frame, HWND surface) {
                                DropPicture(surface, picture);
                                PostMessageW(frame, WM_COMMAND, 107, 0);
                                EXPECT_EQ(AnswerBox(frame, IDOK),
                                          L"ファイルの書き込みに失敗しました。\r\nディスク容量が足りない可能性があります。");
                                EXPECT_TRUE(IsWindow(frame)) << "the work is not lost";
                                PostMessageW(frame, WM_COMMAND, 108, 0);
                            }),
                  1);
        CloseHandle(file);
        EXPECT_TRUE(ReadBytes(front) == oldFront) << "the front cover changed";
        EXPECT_TRUE(ReadBytes(spine) == oldSpine) << "the spine changed";
        EXPECT_TRUE(ReadBytes(back) == oldBack) << "the back cover changed";
        EXPECT_EQ(shelf.A().ndtai, 0);
        for (const wchar_t *p : {front, spine, back})
            for (const wchar_t *ext : {L".new", L".old"})
                EXPECT_EQ(GetFileAttributesW((std::wstring(p) + ext).c_str()), INVALID_FILE_ATTRIBUTES) << ext;
    }
}

// The program ending while the editor is open (WM_QUIT): the editor goes, windows first, and
// the quit is posted again for the program's own loop.
TEST(CoverEditor, AQuitEndsTheEditorAndReachesTheProgramsLoop)
{
    EditorShelf shelf;
    wchar_t front[MAX_PATH], spine[MAX_PATH], back[MAX_PATH];
    ASSERT_TRUE(GetAlbumCoverPaths(&shelf.A(), front, spine, back));
    const auto oldFront = ReadBytes(front);
    const DWORD self = GetCurrentThreadId();
    HWND editorFrame = nullptr;
    EXPECT_EQ(RunEditor(shelf.A(),
                        [&](HWND frame, HWND) {
                            editorFrame = frame;
                            PostThreadMessageW(self, WM_QUIT, 7, 0);
                        }),
              1);
    EXPECT_FALSE(IsWindow(editorFrame));
    EXPECT_EQ(GetCoverEditorFrame(), nullptr);
    EXPECT_FALSE(g.bWizardOpen);
    EXPECT_FALSE(g.bModal);
    MSG m{};
    ASSERT_TRUE(PeekMessageW(&m, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) << "the quit was swallowed";
    EXPECT_EQ(m.wParam, 7u);
    EXPECT_TRUE(ReadBytes(front) == oldFront) << "nothing is saved";
}

// What the screen shows of the OK and Cancel buttons is their pictures (they were moved into
// place without being drawn: the user saw the cork and could not find them), and the album's
// title on the spine is whole, in black ink whatever the spine's colour.
TEST(CoverEditor, ItsButtonsAreOnTheScreenAndTheSpineTitleIsWholeAndBlack)
{
    EditorShelf shelf;
    lstrcpynW(shelf.A().szName, L"国道１２号線　橋梁補修工事", 64);
    const std::wstring navy = shelf.root.path + L"\\navy.bmp";
    ASSERT_TRUE(WriteColourPicture(navy, 200, 600, RGB(20, 30, 90)));
    double okSame = 0, cancelSame = 0;
    int titleInk = -1, titleOnSpine = 0;
    EXPECT_EQ(RunEditor(shelf.A(),
                        [&](HWND frame, HWND surface) {
                            // A navy picture over the whole canvas, the title's guide above it.
                            DropPicture(surface, navy);
                            int n = 0;
                            CVR_IMAGE_OBJ *im = Images(&n);
                            ASSERT_EQ(n, 1);
                            im[0].rc = RECT{0, 0, 958, 600};
                            InvalidateRect(surface, nullptr, FALSE);
                            UpdateWindow(surface);
                            // The pack's button pictures: a white mark on a coloured ground. What
                            // the screen shows there holds both (a button never drawn shows one
                            // ground only).
                            auto same = [&](int id) {
                                HWND b = GetDlgItem(frame, id);
                                RECT r{};
                                GetClientRect(b, &r);
                                HDC screen = GetDC(b);
                                int white = 0, coloured = 0, all = 0;
                                for (int y = 0; y < r.bottom; y += 2)
                                    for (int x = 0; x < r.right; x += 2, ++all) {
                                        const COLORREF c = GetPixel(screen, x, y);
                                        const int hi = std::max({GetRValue(c), GetGValue(c), GetBValue(c)});
                                        const int lo = std::min({GetRValue(c), GetGValue(c), GetBValue(c)});
                                        white += lo > 220;
                                        coloured += hi - lo > 60;
                                    }
                                ReleaseDC(b, screen);
                                return all && white * 50 > all ? double(coloured) / all : 0.0;
                            };
                            okSame = same(107);
                            cancelSame = same(108);
                            // The title: black ink on the navy spine, down to its last character.
                            RECT s;
                            GetClientRect(surface, &s);
                            HDC dc = GetDC(surface);
                            const POINT top = CanvasToWindow(445, 0), bottom = CanvasToWindow(513, 600);
                            titleInk = 0;
                            int lowest = 0;
                            for (int y = top.y; y < bottom.y; ++y)
                                for (int x = top.x; x < bottom.x; ++x) {
                                    const COLORREF c = GetPixel(dc, x, y);
                                    if (GetRValue(c) < 8 && GetGValue(c) < 8 && GetBValue(c) < 8) {
                                        ++titleInk;
                                        lowest = y;
                                    }
                                }
                            ReleaseDC(surface, dc);
                            titleOnSpine = lowest;
                            PostMessageW(frame, WM_COMMAND, 108, 0);
                        }),
              1);
    EXPECT_GT(okSame, 0.5) << "the OK button as the screen shows it";
    EXPECT_GT(cancelSame, 0.5) << "the Cancel button as the screen shows it";
    EXPECT_GT(titleInk, 200) << "black title on navy";
    // Thirteen characters from 32 down at 28 canvas pixels a character or more: the last one
    // lies below 32 + 12 x 28 canvas pixels.
    EXPECT_GT(titleOnSpine, CanvasToWindow(0, 32 + 12 * 28).y);
}

// While a picture is dragged the bin stands in the canvas's corner without its ground (the
// colour of its top-left pixel, magenta).
TEST(CoverEditor, TheBinIsDrawnWithoutItsGround)
{
    EditorShelf shelf;
    int magenta = -1, bin = -1;
    EXPECT_EQ(RunEditor(shelf.A(),
                        [&](HWND frame, HWND surface) {
                            RECT s;
                            GetClientRect(surface, &s);
                            HDC screen = GetDC(surface);
                            HDC mem = CreateCompatibleDC(screen);
                            HBITMAP bm = CreateCompatibleBitmap(screen, s.right, s.bottom);
                            HGDIOBJ old = SelectObject(mem, bm);
                            DrawCoverCanvas(mem, 1, 1);  // as a drag draws it
                            const POINT corner = CanvasToWindow(958 - 60, 600 - 60);
                            magenta = bin = 0;
                            for (int y = corner.y; y < s.bottom; ++y)
                                for (int x = corner.x; x < s.right; ++x) {
                                    const COLORREF c = GetPixel(mem, x, y);
                                    magenta += c == RGB(255, 0, 255);
                                    bin += GetRValue(c) < 160 && GetGValue(c) < 160 && GetBValue(c) < 160;
                                }
                            SelectObject(mem, old);
                            DeleteObject(bm);
                            DeleteDC(mem);
                            ReleaseDC(surface, screen);
                            PostMessageW(frame, WM_COMMAND, 108, 0);
                        }),
              1);
    EXPECT_EQ(magenta, 0) << "the bin's ground shows";
    EXPECT_GT(bin, 20) << "the bin itself is drawn";
}

TEST(CoverEditor, EscapeAsksFirstAndTheCloseButtonSavesNothing)
{
    EditorShelf shelf;
    wchar_t front[MAX_PATH], spine[MAX_PATH], back[MAX_PATH];
    ASSERT_TRUE(GetAlbumCoverPaths(&shelf.A(), front, spine, back));
    const auto oldFront = ReadBytes(front);
    EXPECT_EQ(RunEditor(shelf.A(),
                        [&](HWND frame, HWND) {
                            PostMessageW(frame, WM_KEYDOWN, VK_ESCAPE, 0);
                            EXPECT_EQ(AnswerBox(frame, IDNO), L"終了してよろしいですか?");
                            Sleep(100);
                            EXPECT_TRUE(IsWindow(frame)) << "No keeps the editor";
                            PostMessageW(frame, WM_KEYDOWN, VK_ESCAPE, 0);
                            EXPECT_EQ(AnswerBox(frame, IDYES), L"終了してよろしいですか?");
                        }),
              1);
    EXPECT_EQ(ReadBytes(front), oldFront);
}

TEST(CoverEditor, SnappingMeasuringAndRecentring)
{
    const struct {
        RECT in, out;
    } snaps[] = {
        {{505, 100, 705, 200}, {513, 100, 713, 200}},   // left to the front cover
        {{3, 100, 203, 200}, {0, 100, 200, 200}},       // left to the canvas edge
        {{245, 100, 437, 200}, {253, 100, 445, 200}},   // right to the spine
        {{115, 100, 315, 200}, {122, 100, 322, 200}},   // centred on the back cover
        {{400, 590, 500, 605}, {400, 585, 500, 600}},   // bottom to the canvas foot
        {{200, 20, 300, 60}, {200, 20, 300, 60}},       // nothing near
    };
    for (const auto &s : snaps) {
        const RECT r = SnapCvrRect(s.in);
        EXPECT_TRUE(EqualRect(&r, &s.out)) << s.in.left << "," << s.in.top << " -> " << r.left << "," << r.top;
    }
    RECT gone = RecentreIfOutside(RECT{-100, 50, 5, 150});
    EXPECT_EQ(gone.left, (958 - 105) / 2);
    EXPECT_EQ(gone.top, (600 - 100) / 2);
    RECT kept = RecentreIfOutside(RECT{-100, 50, 10, 150});
    EXPECT_EQ(kept.left, -100);

    ScopedGetDC screen(nullptr);
    CVR_TEXT_OBJ t{};
    wchar_t abc[] = L"ABC";
    t.lpText = abc;
    GetDefFont(&t.lf, 20);
    const SIZE h = MeasureCvrText(screen, t);
    t.bVertical = 1;
    const SIZE v = MeasureCvrText(screen, t);
    EXPECT_EQ(v.cx, h.cy) << "one line is one line height wide";
    EXPECT_EQ(v.cy, 3 * h.cy) << "each character in a cell one text height high, as vertical writing draws it";
}

TEST(CoverEditor, ItsTextsAreAmongTheProgramsStrings)
{
    // String blocks shared by several resource files are easily lost when they are linked.
    for (UINT id : {1244u, 3321u, 3330u, 3331u, 3332u, 20900u, 20901u, 20918u, 20938u, 20944u})
        EXPECT_STRNE(LoadMyString(g.hInst, id), L"") << id;
}

TEST(CoverEditor, TextsAreAddedScaledByTheirCornersAndThrownAwayOnlyWhileTheTrashShows)
{
    EditorShelf shelf;
    auto texts = [] {
        int n = 0;
        CVR_TEXT_OBJ *list = nullptr;
        GetCoverEditorObjects(nullptr, nullptr, &list, &n);
        return std::make_pair(list, n);
    };
    EXPECT_EQ(RunEditor(shelf.A(),
                        [&](HWND, HWND surface) {
                            PostMessageW(surface, WM_COMMAND, 20918, 0);  // "入力..."
                            HWND dlg = WaitForWindow([] {
                                HWND w = FindWindowW(L"#32770", L"テキストを入力");
                                return w && IsWindowVisible(w) ? w : HWND(nullptr);
                            });
                            ASSERT_TRUE(dlg);
                            SetDlgItemTextW(dlg, 13620, L"橋梁");
                            PostMessageW(dlg, WM_COMMAND, IDOK, 0);
                            testing_util::WaitUntil([&] { return texts().second != 0; });
                            ASSERT_EQ(texts().second, 1);
                            Settle(surface);
                            RECT r0 = texts().first[0].rc;
                            EXPECT_NEAR((r0.left + r0.right) / 2, 479, 2) << "centred on the canvas";
                            EXPECT_NEAR((r0.top + r0.bottom) / 2, 300, 2);
                            const LONG height0 = texts().first[0].lf.lfHeight;

                            // Made 1.5 times higher by its bottom-right corner.
                            const int w = r0.right - r0.left, h = r0.bottom - r0.top;
                            Drag(surface, {r0.right - 2, r0.bottom - 2}, {r0.left + w * 3 / 2, r0.top + h * 3 / 2});
                            const LONG height1 = texts().first[0].lf.lfHeight;
                            EXPECT_NEAR(double(height1) / height0, 1.5, 0.1) << height0 << " -> " << height1;

                            // With the trash hidden, a text dropped in the corner stays.
                            SendMessageW(surface, WM_COMMAND, 20943, 0);
                            RECT r1 = texts().first[0].rc;
                            Drag(surface, {(r1.left + r1.right) / 2, (r1.top + r1.bottom) / 2}, {905, 548});
                            EXPECT_EQ(texts().second, 1);
                            SendMessageW(surface, WM_COMMAND, 20942, 0);
                            RECT r2 = texts().first[0].rc;
                            Drag(surface, {(r2.left + r2.right) / 2, (r2.top + r2.bottom) / 2}, {950, 594});
                            testing_util::WaitUntil([&] { return texts().second == 0; });  // the deletion is posted
                            EXPECT_EQ(texts().second, 0) << "thrown into the trash";
                        }),
              1);
}
