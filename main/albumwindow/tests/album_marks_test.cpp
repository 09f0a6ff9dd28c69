// The attachment marks of frame pictures and their sound and memo buttons, the frame
// multi-selection by clicks and keys, and turned pictures, in a real album window.
#include <gtest/gtest.h>
#include "album_fixture.h"
#include "main/albumwindow/album_marks.h"
#include "main/albumwindow/album_media.h"
#include "main/albumwindow/album_open.h"
#include "main/albumwindow/album_paint.h"
#include "main/albumwindow/album_pictures.h"
#include "main/albumwindow/album_thumbs.h"
#include "main/albumwindow/album_wnd_class.h"
#include "main/storage/abm_paths.h"
#include "main/storage/frame_selection.h"
#include "main/startup/globals.h"
#include "main/entry/media_playback.h"
#include "shared/testing/message_boxes.h"
#include "platform/Corvell/pictures.h"

using namespace abmwtest;

namespace {

std::vector<std::wstring> s_opened, s_played;
void RecordOpen(HWND, const wchar_t *path) { s_opened.push_back(path); }
int RecordPlay(HWND, const wchar_t *path)
{
    s_played.push_back(path);
    return 1;
}

struct SoundDevice {
    int was = g.bSound;
    explicit SoundDevice(int on)
    {
        g.bSound = on;
        SetAbmMciOpenObserver(RecordOpen);
        SetLibraryMediaPlayer(RecordPlay);
        s_opened.clear();
        s_played.clear();
    }
    ~SoundDevice()
    {
        g.bSound = was;
        SetAbmMciOpenObserver(nullptr);
        SetLibraryMediaPlayer(nullptr);
    }
};

// Shift and Ctrl as the window thread reads them.
struct Keys {
    Keys(bool shift, bool ctrl) { Set(shift, ctrl); }
    ~Keys() { Set(false, false); }
    static void Set(bool shift, bool ctrl)
    {
        BYTE k[256];
        GetKeyboardState(k);
        k[VK_SHIFT] = shift ? 0x80 : 0;
        k[VK_CONTROL] = ctrl ? 0x80 : 0;
        SetKeyboardState(k);
    }
};

void WriteBytes(const std::wstring &path, const std::string &bytes)
{
    HANDLE h = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD n;
    WriteFile(h, bytes.data(), DWORD(bytes.size()), &n, nullptr);
    CloseHandle(h);
}

// A memo text whose rectangle is hidden, so that the picture carries the memo mark.
void GiveHiddenMemo(ScratchShelf &shelf, int k)
{
    ABM_WND &a = shelf[0];
    wchar_t txt[MAX_PATH];
    ASSERT_TRUE(GetFrameTxtPath(&a, k, txt));
    WriteBytes(txt, std::string("\xFF\xFE" "m\0e\0", 6));
    if (HasFrameMemoRect(&a, k)) InvertSrect(&a.lpFrame[k].rcMemo);
}

void OpenBook(ABM_WND &a)
{
    ASSERT_EQ(OpenAlbumWindow(nullptr, &a, 1), 1);
    SendMessageW(a.hWnd, WM_KEYDOWN, VK_RIGHT, 0);
    Pump(30);
    GetAbmView(&a)->dwActivationTick = GetTickCount() - 5000;
}

void Close(ABM_WND &a)
{
    DestroyWindow(a.hWnd);
    Pump(20);
}

// The centre of slot j (1 the right-most) of the buttons along a picture's bottom.
POINT Slot(const ABM_WND &a, int k, int j)
{
    RECT pic = GetFrameImageRect(&a, k);
    int c = GetAbmMarkCellWidth() - 2;
    return POINT{pic.right - c * j + c / 2, pic.bottom - 8};
}

void Click(ABM_WND &a, POINT at, POINT release)
{
    GetAbmView(&a)->dwActivationTick = GetTickCount() - 5000;  // not the click that activates
    PostMessageW(a.hWnd, WM_LBUTTONUP, 0, MAKELPARAM(release.x, release.y));
    SendMessageW(a.hWnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y));
    Pump(20);
}

void Click(ABM_WND &a, POINT at) { Click(a, at, at); }

POINT Centre(const ABM_WND &a, int k)
{
    RECT pic = GetFrameImageRect(&a, k);
    return POINT{(pic.left + pic.right) / 2, (pic.top + pic.bottom) / 2};
}

// A bottom-up 24-bit BMP of w x h: the left half red, the right half blue.
void WriteHalves(const std::wstring &path, int w, int h)
{
    int stride = (w * 3 + 3) & ~3;
    std::string bytes(54 + size_t(stride) * h, '\0');
    auto put32 = [&](size_t at, uint32_t v) { memcpy(&bytes[at], &v, 4); };
    bytes[0] = 'B';
    bytes[1] = 'M';
    put32(2, uint32_t(bytes.size()));
    put32(10, 54);
    put32(14, 40);
    put32(18, uint32_t(w));
    put32(22, uint32_t(h));
    bytes[26] = 1;
    bytes[28] = 24;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            char *p = &bytes[54 + size_t(y) * stride + size_t(x) * 3];
            p[0] = x < w / 2 ? 0 : char(255);  // blue
            p[2] = x < w / 2 ? char(255) : 0;  // red
        }
    WriteBytes(path, bytes);
}

// The colour of a DIB's pixel (x, y from the top).
COLORREF PixelAt(const void *dib, int x, int y)
{
    const auto *h = static_cast<const BITMAPINFOHEADER *>(dib);
    int height = h->biHeight < 0 ? -h->biHeight : h->biHeight;
    int row = h->biHeight < 0 ? y : height - 1 - y;
    int bpp = h->biBitCount / 8, stride = (h->biWidth * h->biBitCount + 31) / 32 * 4;
    const BYTE *p = reinterpret_cast<const BYTE *>(h) + h->biSize + size_t(row) * stride + size_t(x) * bpp;
    return RGB(p[2], p[1], p[0]);
}

bool Reddish(COLORREF c) { return GetRValue(c) > 160 && GetBValue(c) < 100; }
bool Bluish(COLORREF c) { return GetBValue(c) > 160 && GetRValue(c) < 100; }

int Differing(const std::vector<COLORREF> &a, const std::vector<COLORREF> &b)
{
    int n = 0;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i) n += a[i] != b[i];
    return n;
}

} // namespace

TEST(AlbumMarks, SheetCellsAndButtonSlots)
{
    ScratchShelf shelf(1);  // the program instance the picture is read from
    EXPECT_EQ(GetAbmMarkCellWidth(), 24);
    EXPECT_EQ(GetAbmMarkCellHeight(), 28);
    struct Case {
        bool sound, memo, drawing;
        int soundSlot, memoSlot;
    } cases[] = {
        {true, true, true, 2, 3}, {true, false, true, 2, 0}, {true, true, false, 1, 2},
        {false, true, true, 0, 2}, {true, false, false, 1, 0}, {false, true, false, 0, 1},
        {false, false, false, 0, 0},
    };
    for (const Case &c : cases) {
        ABM_BUTTON_SLOTS s = GetFrameButtonSlots(ABM_FRAME_ATTACHMENTS{c.sound, c.memo, c.drawing});
        EXPECT_EQ(s.sound, c.soundSlot) << c.sound << c.memo << c.drawing;
        EXPECT_EQ(s.memo, c.memoSlot) << c.sound << c.memo << c.drawing;
        EXPECT_EQ(s.drawing, c.drawing ? 1 : 0);
    }
}

TEST(AlbumMarks, ButtonsAnswerWhereTheMarksAre)
{
    ScratchShelf shelf(6);
    ABM_WND &a = shelf[0];
    a.DspIco = 1;
    SetFrameFlag(&a.lpFrame[0], FRMFLAG_SOUND, TRUE);
    WriteBytes(shelf.Folder(0) + L"\\IMG_0.wav", "S");
    GiveHiddenMemo(shelf, 0);
    SoundDevice sound(1);
    OpenBook(a);
    int f = -1, b = -1;
    EXPECT_TRUE(HitTestFrameButton(&a, Slot(a, 0, 1), &f, &b));
    EXPECT_EQ(f, 0);
    EXPECT_EQ(b, 0);
    EXPECT_TRUE(HitTestFrameButton(&a, Slot(a, 0, 2), &f, &b));
    EXPECT_EQ(b, 2);
    EXPECT_FALSE(HitTestFrameButton(&a, Slot(a, 0, 3), &f, &b));
    EXPECT_EQ(b, -1);
    EXPECT_EQ(f, -1);
    EXPECT_FALSE(HitTestFrameButton(&a, Centre(a, 0), &f, &b));
    // The slots' edges: slot j runs from E - j c up to E - (j - 1) c, as the marks are drawn.
    {
        const RECT pic = GetFrameImageRect(&a, 0);
        const int c = GetAbmMarkCellWidth() - 2, y = pic.bottom - 8;
        const struct {
            int x, button;
        } edges[] = {{pic.right - 1, 0}, {pic.right - c, 0}, {pic.right - c - 1, 2}, {pic.right - 2 * c, 2}};
        for (const auto &e : edges) {
            EXPECT_TRUE(HitTestFrameButton(&a, POINT{e.x, y}, &f, &b)) << pic.right - e.x;
            EXPECT_EQ(b, e.button) << pic.right - e.x;
        }
        EXPECT_FALSE(HitTestFrameButton(&a, POINT{pic.right - 2 * c - 1, y}, &f, &b));
    }
    // Without a sound device the sound has no button and the memo moves into slot 1.
    g.bSound = 0;
    EXPECT_TRUE(HitTestFrameButton(&a, Slot(a, 0, 1), &f, &b));
    EXPECT_EQ(b, 2);
    g.bSound = 1;
    // The marks are drawn there, and only with the album's marks switched on.
    RECT pic = GetFrameImageRect(&a, 0);
    auto corner = [&](int on) {
        a.DspIco = on;
        return PagePixels(a, RECT{pic.right - 44, pic.bottom - 22, pic.right, pic.bottom});
    };
    EXPECT_GT(Differing(corner(0), corner(1)), 100);
    // At zoom 60 no button answers.
    SetAbmZoom(&a, 60);
    Pump(20);
    EXPECT_FALSE(HitTestFrameButton(&a, Slot(a, 0, 1), &f, &b));
    Close(a);
}

// The verification marks sit at the picture's bottom-left corner, only with the setting on and
// only for the two results that have a mark.
TEST(AlbumMarks, OnlyTheSoundAndMemoMarksAreButtons)
{
    ScratchShelf shelf(6);
    ABM_WND &a = shelf[0];
    a.DspIco = 1;
    a.XmlView = 1;
    SetFrameFlag(&a.lpFrame[0], FRMFLAG_DRAWING, TRUE);
    SoundDevice sound(1);
    OpenBook(a);
    int f = -1, b = -1;
    // A reference drawing alone: its mark in slot 1 takes no click.
    EXPECT_FALSE(HitTestFrameButton(&a, Slot(a, 0, 1), &f, &b));
    EXPECT_EQ(b, -1);
    EXPECT_EQ(f, -1);
    // With a memo the drawing's mark still takes none; the memo button is in slot 2.
    GiveHiddenMemo(shelf, 0);
    EXPECT_FALSE(HitTestFrameButton(&a, Slot(a, 0, 1), &f, &b));
    EXPECT_TRUE(HitTestFrameButton(&a, Slot(a, 0, 2), &f, &b));
    EXPECT_EQ(b, 2);
    EXPECT_TRUE(GetFrameFlag(&a.lpFrame[0], FRMFLAG_MEMO));
    // A memo file holding only the byte-order mark is no memo: no button, the file goes and the
    // frame's memo flag is cleared.
    wchar_t txt[MAX_PATH];
    ASSERT_TRUE(GetFrameTxtPath(&a, 0, txt));
    WriteBytes(txt, "\xFF\xFE");
    EXPECT_FALSE(HitTestFrameButton(&a, Slot(a, 0, 2), &f, &b));
    EXPECT_FALSE(HitTestFrameButton(&a, Slot(a, 0, 1), &f, &b));
    EXPECT_EQ(CheckFileExistence(txt), 0);
    EXPECT_FALSE(GetFrameFlag(&a.lpFrame[0], FRMFLAG_MEMO));
    Close(a);
}

TEST(AlbumMarks, VerificationMarks)
{
    ScratchShelf shelf(6);
    ABM_WND &a = shelf[0];
    a.DspIco = 1;
    SetFrameFlag(&a.lpFrame[0], 18, TRUE);
    SetFrameFlag(&a.lpFrame[1], 19, TRUE);
    SetFrameFlag(&a.lpFrame[2], 20, TRUE);
    EXPECT_EQ(GetFrameVerifyResult(&a, 0), 1);
    EXPECT_EQ(GetFrameVerifyResult(&a, 1), 2);
    EXPECT_EQ(GetFrameVerifyResult(&a, 2), 3);
    EXPECT_EQ(GetFrameVerifyResult(&a, 3), 0);
    const int was = g.set.ShowVerifyResult;
    OpenBook(a);
    auto corner = [&](int k, int show) {
        g.set.ShowVerifyResult = show;
        RECT pic = GetFrameImageRect(&a, k);
        return PagePixels(a, RECT{pic.left, pic.bottom - 22, pic.left + 22, pic.bottom});
    };
    EXPECT_GT(Differing(corner(0, 0), corner(0, 1)), 50);
    EXPECT_GT(Differing(corner(1, 0), corner(1, 1)), 50);
    EXPECT_EQ(Differing(corner(2, 0), corner(2, 1)), 0);
    EXPECT_EQ(Differing(corner(3, 0), corner(3, 1)), 0);
    g.set.ShowVerifyResult = was;
    Close(a);
}

TEST(AlbumMarks, PressingTheButtons)
{
    ScratchShelf shelf(6);
    ABM_WND &a = shelf[0];
    a.DspIco = 1;
    std::wstring wav = shelf.Folder(0) + L"\\IMG_0.wav";
    SetFrameFlag(&a.lpFrame[0], FRMFLAG_SOUND, TRUE);
    WriteBytes(wav, "S");
    GiveHiddenMemo(shelf, 0);
    SoundDevice sound(1);
    OpenBook(a);
    a.nFocus = 3;

    // Released on the sound button: the sound plays through the media player and the frame is
    // the focus.
    Click(a, Slot(a, 0, 1));
    EXPECT_EQ(a.nFocus, 0);
    ASSERT_EQ(s_played.size(), 1u);
    EXPECT_EQ(s_played[0], wav);
    EXPECT_TRUE(s_opened.empty());
    // A player program set for the sound kind (here a bare name on the search path) is used
    // instead.
    {
        lstrcpynW(g.set.Kanren[GetSoundPlayerEntry(wav.c_str())], L"hostname.exe", MAX_PATH);
        s_played.clear();
        Click(a, Slot(a, 0, 1));
        EXPECT_TRUE(s_played.empty());
        g.set.Kanren[29][0] = 0;
    }
    EXPECT_EQ(GetSoundPlayerEntry(L"a.WAV"), 29);
    EXPECT_EQ(GetSoundPlayerEntry(L"a.mid"), 35);
    EXPECT_EQ(GetSoundPlayerEntry(L"a.wma"), 37);
    EXPECT_EQ(GetSoundPlayerEntry(L"a.jpg"), -1);
    s_played.clear();

    // Pressed and moved off the button before the release: nothing happens.
    s_opened.clear();
    s_played.clear();
    {
        testing_util::BoxAnswerer boxes;
        POINT from = Slot(a, 0, 1), off = Centre(a, 0);
        PostMessageW(a.hWnd, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(off.x, off.y));
        Click(a, from, off);
        Pump(20);
        EXPECT_EQ(boxes.Finish().size(), 0u);
    }
    EXPECT_TRUE(s_opened.empty());
    EXPECT_TRUE(s_played.empty());

    // The memo button opens the memo editor (which says it is not available yet).
    {
        testing_util::BoxAnswerer boxes;
        Click(a, Slot(a, 0, 2));
        EXPECT_EQ(boxes.Finish().size(), 1u);
    }
    EXPECT_TRUE(s_opened.empty());

    // A sound file deleted behind the album's back: the press removes the sound mark and plays
    // nothing.
    DeleteFileW(wav.c_str());
    {
        testing_util::BoxAnswerer boxes;  // the press goes on as a click that opens the frame
        Click(a, Slot(a, 0, 1));
        boxes.Finish();
    }
    EXPECT_FALSE(GetFrameFlag(&a.lpFrame[0], FRMFLAG_SOUND));
    EXPECT_TRUE(s_opened.empty());
    Close(a);
}

TEST(AlbumMarks, ClicksAndKeysChangeTheSelection)
{
    ScratchShelf shelf(6);
    ABM_WND &a = shelf[0];
    OpenBook(a);
    ASSERT_EQ(a.nFocus, 0);
    {
        Keys ctrl(false, true);
        Click(a, Centre(a, 2));
        Click(a, Centre(a, 4));
    }
    EXPECT_EQ(a.nFocus, 0);
    EXPECT_TRUE(IsAbmFrameSelected(&a, 2));
    EXPECT_TRUE(IsAbmFrameSelected(&a, 4));
    EXPECT_FALSE(IsAbmFrameSelected(&a, 3));
    {
        // Ctrl on a selected frame takes it out again.
        Keys ctrl(false, true);
        Click(a, Centre(a, 2));
    }
    EXPECT_FALSE(IsAbmFrameSelected(&a, 2));
    EXPECT_TRUE(IsAbmFrameSelected(&a, 4));
    {
        Keys shift(true, false);
        Click(a, Centre(a, 3));
    }
    EXPECT_TRUE(IsAbmFrameSelected(&a, 1));
    EXPECT_TRUE(IsAbmFrameSelected(&a, 3));
    EXPECT_FALSE(IsAbmFrameSelected(&a, 4));
    // A plain press on an unselected frame clears the selection and leaves the focus.
    Click(a, Centre(a, 5));
    EXPECT_FALSE(HasAbmMultiSelection(&a));
    EXPECT_EQ(a.nFocus, 0);
    // A plain click now makes the frame the focus.
    {
        testing_util::BoxAnswerer boxes;  // the click opens the picture
        Click(a, Centre(a, 5));
        boxes.Finish();
    }
    EXPECT_EQ(a.nFocus, 5);
    // Shift with the arrow keys walks the selection from the focus.
    {
        Keys shift(true, false);
        SendMessageW(a.hWnd, WM_KEYDOWN, VK_LEFT, 0);
        SendMessageW(a.hWnd, WM_KEYDOWN, VK_LEFT, 0);
    }
    EXPECT_EQ(a.nFocus, 5);
    EXPECT_TRUE(IsAbmFrameSelected(&a, 3));
    EXPECT_TRUE(IsAbmFrameSelected(&a, 4));
    EXPECT_FALSE(IsAbmFrameSelected(&a, 2));
    // Without Shift the keys clear it.
    SendMessageW(a.hWnd, WM_KEYDOWN, VK_LEFT, 0);
    EXPECT_FALSE(HasAbmMultiSelection(&a));
    Close(a);
}

// A frame turned by a quarter (a photo the camera stored on its side) shows its picture
// upright, in its thumbnail and in the picture the loader reads.
TEST(AlbumMarks, TurnedFramesShowTurnedPictures)
{
    ScratchShelf shelf(6);
    ABM_WND &a = shelf[0];
    a.nZoom = 200;
    std::wstring path = shelf.Folder(0) + L"\\IMG_0.BMP";
    WriteHalves(path, 320, 160);
    a.lpFrame[0].nRotation = 90;
    FreeFrameThumb(&a, 0);
    SetFrameThumb(&a, 0, CreateFrameThumb(nullptr, &a, 0, path.c_str(), 0, nullptr));
    void *thumb = DibFromFramePicture(a.lpFrame[0].hImage);
    ASSERT_NE(thumb, nullptr);
    int w = 0, h = 0;
    GetDibSize(thumb, &w, &h);
    EXPECT_GT(h, w);
    // Turned clockwise: the left half comes on top.
    EXPECT_TRUE(Reddish(PixelAt(thumb, w / 2, h / 4)));
    EXPECT_TRUE(Bluish(PixelAt(thumb, w / 2, h * 3 / 4)));
    FreePtr(&thumb);

    OpenBook(a);
    ABM_VIEW *v = GetAbmView(&a);
    RECT pic = GetFrameImageRect(&a, 0);
    EXPECT_GT(pic.bottom - pic.top, pic.right - pic.left);
    SendMessageW(a.hWnd, WM_TIMER, ABM_TIMER_LOAD, 0);
    for (int i = 0; i < 200 && v->load[0].bNeedsLoading; ++i) Pump(10);
    ASSERT_NE(v->load[0].pDisplay, nullptr);
    GetDibSize(v->load[0].pDisplay, &w, &h);
    EXPECT_GT(h, w);
    EXPECT_TRUE(Reddish(PixelAt(v->load[0].pDisplay, w / 2, h / 4)));
    EXPECT_TRUE(Bluish(PixelAt(v->load[0].pDisplay, w / 2, h * 3 / 4)));
    Close(a);
}
