// The full-screen presentations of an album as pictures: the slide-show settings dialog, the
// title screen, a running show with its panel and a frame's memo, album play on its stage, the
// card view, the full-screen view in its three modes and the photo window with its items and
// reference drawings.
#include "main/viewer/fullscreen_view.h"
#include "main/viewer/photo_window.h"
#include "main/viewer/slideshow.h"
#include "main/viewer/viewer_services.h"
#include "main/viewer/viewer_commands.h"
#include "main/viewer/tests/show_fixture.h"
#include "main/albumwindow/album_thumbs.h"
#include "main/albumwindow/album_window.h"
#include "main/storage/abm_paths.h"
#include "main/storage/album_profile_ops.h"
#include "platform/Corvell/corvell.h"
#include "platform/Corvell/picture_ops.h"
#include "platform/Corvell/pictures.h"
#include "platform/scoped_handles.h"
#include "shared/caldrix/photodb.h"
#include "shared/testing/screens.h"
#include <cstdio>
#include <string>

using namespace showtest;

namespace {

// Builds an album of drawn photos on a scratch shelf, drives each full-screen presentation of it
// with messages and keys, and saves the windows as PNG pictures. The shots run one after another
// on the same album record, so frame files, cover and rotation set for one step carry over to the
// next. Settings dialogs and the running slide show block their caller, so a Script started
// beforehand works them from inside their message loops; the other windows are opened, messaged
// and closed directly. A failed step adds to s_failures without stopping the later shots, and the
// exit code becomes 1 if the count is not zero.
int s_failures;

// Messages are pumped first so that pending paints reach the window before it is captured. A null
// window counts as a failure, so callers hand in the result of a window search unchecked.
void Save(HWND hwnd, const wchar_t *name)
{
    orvtest::PumpFor(300);
    if (!hwnd || !orvtest::SaveWindowPng(hwnd, name)) {
        fwprintf(stderr, L"show_screens: %ls not saved\n", name);
        s_failures++;
    }
}

// A site photo drawn in code: sky, ground, a machine and the photo's number.
void WriteSitePhoto(const std::wstring &path, int w, int h, int k)
{
    ScopedGetDC screen(nullptr);
    OffScreenDC dc(screen, w, h);
    // The sky is drawn one pixel row at a time over the upper three fifths. At h = 720 it runs
    // from (90, 150, 230) at the top to (137, 185, 230) in row 431.
    for (int y = 0; y < h * 3 / 5; ++y) {
        ScopedBrush sky(CreateSolidBrush(RGB(90 + y * 80 / h, 150 + y * 60 / h, 230)));
        RECT r = {0, y, w, y + 1};
        FillRect(dc, &r, sky);
    }
    // The ground darkens with k so that the photos can be told apart. The red part stays in range
    // up to k = 16, where it is 6.
    ScopedBrush ground(CreateSolidBrush(RGB(150 - k * 9, 120 - k * 5, 80)));
    RECT g0 = {0, h * 3 / 5, w, h};
    FillRect(dc, &g0, ground);
    ScopedBrush body(CreateSolidBrush(RGB(240, 190, 30)));
    // The machine moves right with k: at 960 x 720 its left edge is at 160 for k = 0 and at 228
    // for k = 1.
    const int bx = w / 6 + k * w / 14, by = h / 2;
    RECT cab = {bx, by - h / 8, bx + w / 6, by + h / 10};
    FillRect(dc, &cab, body);
    RECT arm = {bx + w / 6, by - h / 6, bx + w / 3, by - h / 8};
    FillRect(dc, &arm, body);
    RECT track = {bx - w / 40, by + h / 10, bx + w / 6 + w / 40, by + h / 7};
    FillRect(dc, &track, static_cast<HBRUSH>(GetStockObject(DKGRAY_BRUSH)));
    LOGFONTW lf{};
    GetDefFont(&lf, -h / 12);
    ScopedFont font(CreateFontIndirectW(&lf));
    // Declared after the font, so it is destroyed before it and the font is out of the device
    // context when it is deleted.
    ScopedSelect sel(dc, font);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(255, 255, 255));
    const std::wstring label = L"No." + std::to_wstring(k + 1) + L" 掘削状況";
    TextOutW(dc, w / 20, h / 20, label.c_str(), int(label.size()));
    // GDI may hold drawing calls back in a batch; the flush completes them before the bitmap is
    // read.
    GdiFlush();
    MemBlock dib(DibFromBitmap(dc.bitmap(), nullptr, 24));
    SaveImage(path.c_str(), dib.get(), CORVELL_KIND_JPEG, 90, -1, 1);
}

void WriteMemo(const std::wstring &path, const std::wstring &text)
{
    // The byte order mark goes first, so the file is UTF-16 text that can be recognised as such.
    // The size written below is therefore in bytes, two for each wide character.
    std::wstring body = L"\xFEFF" + text;
    HANDLE h = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD n;
    WriteFile(h, body.data(), DWORD(body.size() * sizeof(wchar_t)), &n, nullptr);
    CloseHandle(h);
}

// The album's frames as site photos, frame 1 with a memo.
void MakePhotos(ABM_WND &a)
{
    wchar_t dir[MAX_PATH];
    GetAbmDir(&a, dir);
    for (int k = 0; k < a.nNum; ++k) {
        // The old file has to go while szFile still names it, since the record is given the new
        // name a few lines down.
        DeleteFileW((std::wstring(dir) + L"\\" + a.lpFrame[k].szFile).c_str());
        const std::wstring name = L"SITE_" + std::to_wstring(k) + L".JPG";
        WriteSitePhoto(std::wstring(dir) + L"\\" + name, 960, 720, k);
        wcscpy(a.lpFrame[k].szFile, name.c_str());
        // The frame now points to another picture, so a thumbnail held for the old one must not be
        // kept.
        FreeFrameThumb(&a, k);
    }
    wchar_t memo[MAX_PATH];
    GetFrameTxtPath(&a, 1, memo);
    WriteMemo(memo, L"道路土工　掘削工\r\n北側法面の掘削状況（平成の森工区）");
    wcscpy(a.szName, L"令和6年度 市道改良工事 工事写真");
    // Saved after the file names and the title are set, so that the stored profile agrees with the
    // record.
    SaveAlbumProfile(&a, 0, 0, 1);
}

// Sent rather than posted, so the window has handled the key when this returns. No key-up follows.
void Key(HWND hwnd, UINT vk) { SendMessageW(hwnd, WM_KEYDOWN, vk, 0); }

// RunSlideShow returns only when the show is over, so all steps are queued in the script before
// the call. The first step holds the script back until the settings dialog exists.
void ShotSlideShow(ABM_WND &a, const std::wstring &profile)
{
    SLIDESHOW_SETTINGS st;
    DefaultSlideShowSettings(st);
    st.bResizeSmall = 1;
    WriteSlideShowProfile(profile.c_str(), st);
    // The time-out handler closes whichever window is still up, the dialog or the show. Without it
    // a step that never comes true would leave RunSlideShow blocked.
    Script s(30000, [] {
        if (HWND d = FindDialog(L"設定")) EndDialog(d, IDCANCEL);
        if (g_sld.hWnd) PostMessageW(g_sld.hWnd, WM_CLOSE, 0, 0);
    });
    s.Then([] { return FindDialog(L"設定") != nullptr; })
        .Then([] {
            Save(FindDialog(L"設定"), L"slideshow_dialog");
            // IDOK makes the dialog store its controls and call EndDialog, which closes it only
            // after this message returns; hence the wait before the title is saved.
            SendMessageW(FindDialog(L"設定"), WM_COMMAND, IDOK, 0);
            return true;
        })
        .Wait(500)
        .Then([] {
            Save(g_sld.hWnd, L"slideshow_title");
            Key(g_sld.hWnd, VK_RIGHT);
            Key(g_sld.hWnd, VK_RIGHT);
            return true;
        })
        .Wait(500)
        .Then([] {
            Save(g_sld.hWnd, L"slideshow_running");
            // Ends the run, so that the blocked call to RunSlideShow below returns.
            Key(g_sld.hWnd, VK_ESCAPE);
            return true;
        });
    s.Start();
    RunSlideShow(nullptr, 0, &a);
    if (s.TimedOut()) {
        fwprintf(stderr, L"show_screens: the slide show did not run through\n");
        s_failures++;
    }
}

// Here the script covers only the settings dialog. PlayAlbum returns with its stage still open, so
// the stage is looked up by class and driven directly afterwards.
void ShotAlbumPlay(ABM_WND &a)
{
    Script s(5000, [] {
        if (HWND d = FindDialog(L"設定")) EndDialog(d, IDCANCEL);
    });
    s.Then([] { return FindDialog(L"設定") != nullptr; }).Then([] {
        Save(FindDialog(L"設定"), L"album_play_dialog");
        SendMessageW(FindDialog(L"設定"), WM_COMMAND, IDOK, 0);
        return true;
    });
    s.Start();
    if (!PlayAlbum(nullptr, &a)) {
        s_failures++;
        return;
    }
    HWND stage = FindThreadWindow(L"TAVRELON_V10_PLAYABM_WND");
    // The timer message is sent by hand so that the shot does not depend on when the real timer
    // fires.
    SendMessageW(stage, WM_TIMER, 1, 0);  // the first spread
    orvtest::PumpFor(600);
    Save(stage, L"album_play");
    SendMessageW(stage, WM_KEYDOWN, VK_ESCAPE, 0);
    orvtest::PumpFor(200);
}

// The full-screen view in its three modes on the album's frames, stepped once in the first.
void ShotFullScreen(ABM_WND &a)
{
    g.set.FulBkClr = RGB(255, 255, 255);  // the program's default around the picture
    struct Shot {
        int mode;
        const wchar_t *name;
    } shots[] = {{ZEN_MODE_SHADOW, L"fullscreen_shadow"}, {ZEN_MODE_FIT, L"fullscreen_fit"}, {ZEN_MODE_TILE, L"fullscreen_tile"}};
    for (const Shot &s : shots) {
        wchar_t path[MAX_PATH];
        GetFrameFilePath(&a, 1, path);
        if (!CreateZenImgWindow(nullptr, path, &a, 1, s.mode)) {
            s_failures++;
            // A mode that does not open is counted, and the remaining modes are still tried.
            continue;
        }
        HWND view = GetZenImgWindow();
        if (s.mode == ZEN_MODE_SHADOW) {
            // wmain has turned frame 2 by 90 degrees, so the step on from frame 1 brings up a
            // rotated picture.
            SendMessageW(view, WM_KEYDOWN, VK_RIGHT, 0);
            orvtest::PumpFor(200);
        }
        Save(view, s.name);
        // The view is closed before the next mode opens, so that GetZenImgWindow then answers with
        // the new one.
        SendMessageW(view, WM_KEYDOWN, VK_ESCAPE, 0);
        orvtest::PumpFor(200);
    }
}

void ShotCardView(ABM_WND &a)
{
    if (!CreateItiranWindow(nullptr, &a)) {
        s_failures++;
        return;
    }
    HWND pop = FindThreadWindow(L"TAVR_ITIRAN_WND");
    Save(pop, L"card_view");
    DestroyWindow(pop);
}

// A reference drawing: a plan of the road on white paper with its title.
void WriteDrawing(const std::wstring &path, const wchar_t *title, int k)
{
    const int w = 800, h = 560;
    ScopedGetDC screen(nullptr);
    OffScreenDC dc(screen, w, h);
    RECT all = {0, 0, w, h};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    ScopedGdiObject<HPEN> frame(CreatePen(PS_SOLID, 3, RGB(30, 30, 30))), road(CreatePen(PS_SOLID, 2, RGB(40, 60, 160)));
    {
        ScopedSelect pen(dc, frame);
        // The hollow brush makes Rectangle draw the border alone and leave the white paper as it
        // is.
        ScopedSelect hollow(dc, GetStockObject(NULL_BRUSH));
        Rectangle(dc, 20, 20, w - 20, h - 20);
    }
    {
        ScopedSelect pen(dc, road);
        for (int i = 0; i < 2; ++i) {
            // The slope depends on k, so the drawings differ: the upper line runs from y = 200 to
            // 160 for k = 0 and from 220 to 200 for k = 1.
            MoveToEx(dc, 60, 200 + i * 90 + k * 20, nullptr);
            LineTo(dc, w - 60, 160 + i * 90 + k * 40);
        }
    }
    LOGFONTW lf{};
    GetDefFont(&lf, -36);
    ScopedFont font(CreateFontIndirectW(&lf));
    ScopedSelect sel(dc, font);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(0, 0, 0));
    TextOutW(dc, 60, h - 90, title, int(wcslen(title)));
    GdiFlush();
    MemBlock dib(DibFromBitmap(dc.bitmap(), nullptr, 24));
    SaveImage(path.c_str(), dib.get(), CORVELL_KIND_JPEG, 90, -1, 1);
}

// The second frame's photo in its photo window: its photo management items and two
// reference drawings beside it in the photo's folder.
void ShotPhotoWindow(ABM_WND &a)
{
    wchar_t photo[MAX_PATH], xml[MAX_PATH];
    if (!GetFrameFilePath(&a, 1, photo)) {
        s_failures++;
        return;
    }
    wcscpy(xml, photo);
    ChangeFileExtension(xml, L"XML");
    KXPhotoInfSet(xml, L"施工状況写真", L"施工中", L"道路土工", L"掘削工", L"");
    KXPhotoTitleSet(xml, L"北側法面 掘削状況");
    wchar_t dir[MAX_PATH];
    GetAbmDir(&a, dir);
    const struct {
        const wchar_t *file, *title;
    } drawings[] = {{L"PLAN_01.JPG", L"平面図 No.0～No.5"}, {L"SECT_01.JPG", L"横断図 No.3"}};
    for (int k = 0; k < 2; ++k) {
        const std::wstring path = std::wstring(dir) + L"\\" + drawings[k].file;
        WriteDrawing(path, drawings[k].title, k);
        // Cutting three characters relies on a three-letter extension: PLAN_01.JPG becomes
        // PLAN_01.XML.
        std::wstring inf = path.substr(0, path.size() - 3) + L"XML";
        KXSankouzuSet(xml, GetFileName(photo), inf.c_str(), drawings[k].file);
        KXSankouzuInfSet(inf.c_str(), drawings[k].title, L"");
    }
    // Exactly one photo window must be open, so that index 0 below is surely this one.
    if (CreatePhotoWindow(nullptr, photo, 0, 1, 0, 0) != 1 || GetPhotoWndCount() != 1) {
        s_failures++;
        return;
    }
    HWND hwnd = GetPhotoWnd(0)->hWnd;
    SetForegroundWindow(hwnd);
    Save(hwnd, L"photo_window_drawings");
    DestroyWindow(hwnd);
    for (const auto &d : drawings) {
        const std::wstring path = std::wstring(dir) + L"\\" + d.file;
        DeleteFileW(path.c_str());
        DeleteFileW((path.substr(0, path.size() - 3) + L"XML").c_str());
    }
}

} // namespace

int wmain()
{
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    {
        // The inner block destroys the shelf before COM is shut down.
        ShowShelf shelf(6);
        ABM_WND &a = shelf[0];
        MakePhotos(a);
        a.nCoverFrame = 2;
        ShotSlideShow(a, shelf.profile);
        a.lpFrame[2].nRotation = 90;
        ShotFullScreen(a);
        ShotCardView(a);
        // The frame records are given up before the album window opens on the same album; the
        // shots that follow need them filled again by that opening.
        FreePtr(&a.lpFrame);
        if (OpenAlbumWindow(nullptr, &a, 1)) ShotAlbumPlay(a);
        else s_failures++;
        // Last: the album window would take the drawings beside the photos for strays.
        ShotPhotoWindow(a);
    }
    CoUninitialize();
    return s_failures ? 1 : 0;
}
