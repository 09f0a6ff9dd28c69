// The image windows as a user sees them: a site photo fitted, the same zoomed with its scroll
// bars and the magnifier beside it, the picture alone in an image-only window, a multi-page
// file with its panel on the second page, the save-changes dialogs, the quality dialog on the
// photo, the save-as dialog over a lossless JPEG and the image browser on its folder; each
// saved as a picture.
#include "main/albumcommands/tests/abmcmd_test_util.h"
#include "main/startup/globals.h"
#include "main/viewer/image_copy.h"
#include "main/viewer/image_window_open.h"
#include "main/viewer/image_windows.h"
#include "main/viewer/img_paint.h"
#include "main/viewer/magnifier.h"
#include "main/viewer/quality_dialog.h"
#include "main/viewer/save_change_dialog.h"
#include "main/viewer/viewer_commands.h"
#include "main/viewer/viewer_services.h"
#include "platform/Corvell/picture_ops.h"
#include "platform/Corvell/pictures.h"
#include "shared/testing/screens.h"
#include <wincodec.h>
#include <cstdio>
#include <string>

namespace {

// Draws site photos and a multi-page TIFF into a scratch folder, shows them in the image windows
// and dialogs, and saves each window as a PNG picture. Setup fills the globals first; the shots
// then run in a fixed order, because the quality and save-as shots read the JPEG that ShotPhoto
// leaves in the folder. Modal dialogs block their caller, so a one-shot timer set beforehand finds
// the dialog, saves it and cancels it from inside its own message loop. Failures are counted in
// s_failures and turn the exit code to 1.
int s_failures;

// The pumping lets the window finish painting before the capture. A null handle is counted as a
// failure, so the timer callbacks can pass on a search that found nothing.
void Save(HWND hwnd, const wchar_t *name)
{
    orvtest::PumpFor(400);
    if (!hwnd || !orvtest::SaveWindowPng(hwnd, name)) {
        fwprintf(stderr, L"viewer_screens: %ls not saved\n", name);
        s_failures++;
    }
}

// GetTempPathW returns a path ending in a backslash, so the name is appended directly. The folder
// may exist already, as this is called more than once; creating it again just fails without
// effect.
std::wstring Folder()
{
    wchar_t tmp[MAX_PATH];
    GetTempPathW(MAX_PATH, tmp);
    std::wstring dir = std::wstring(tmp) + L"viewer_screens";
    CreateDirectoryW(dir.c_str(), nullptr);
    return dir;
}

// A site photo: sky, a road under construction, a cone, and the blackboard with its texts.
void *SitePhoto(int w, int h, const wchar_t *line2)
{
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    BITMAPINFO bi{};
    // A positive height makes the bitmap bottom-up: its first row in memory is the lowest row of
    // the picture.
    bi.bmiHeader = {sizeof(BITMAPINFOHEADER), w, h, 1, 24, BI_RGB};
    void *bits = nullptr;
    HBITMAP bmp = CreateDIBSection(screen, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(dc, bmp);
    for (int y = 0; y < h; ++y) {
        // Sky and ground each have their own gradient. At h = 1200 the sky goes from (120, 170,
        // 235) to (169, 199, 235) in row 599, and the ground starts at (110, 100, 90) in row 600.
        const COLORREF c = y < h / 2 ? RGB(120 + y * 100 / h, 170 + y * 60 / h, 235)
                                     : RGB(110 + (y - h / 2) * 40 / h, 100 + (y - h / 2) * 30 / h, 90);
        DrawRect(dc, 0, y, w, 1, c);
    }
    DrawRect(dc, 0, h * 62 / 100, w, h / 20, RGB(70, 70, 75));           // asphalt
    DrawRect(dc, w * 70 / 100, h * 45 / 100, w / 30, h / 6, RGB(240, 110, 20));  // a cone
    DrawRect(dc, w * 70 / 100, h * 50 / 100, w / 30, h / 40, RGB(250, 250, 250));
    // At 1600 x 1200 the board spans x 133 to 773 and y 600 to 1080. The frame drawn first stands
    // out 6 pixels on each side, hence the 12 added to width and height.
    const RECT board{w / 12, h / 2, w / 12 + w * 2 / 5, h / 2 + h * 2 / 5};
    DrawRect(dc, board.left - 6, board.top - 6, board.right - board.left + 12, board.bottom - board.top + 12, RGB(120, 80, 40));
    DrawRect(dc, board.left, board.top, board.right - board.left, board.bottom - board.top, RGB(20, 80, 50));
    LOGFONTW lf{};
    GetDefFont(&lf, -h / 22);
    HFONT font = CreateFontIndirectW(&lf);
    HGDIOBJ oldFont = SelectObject(dc, font);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(250, 250, 250));
    const wchar_t *lines[] = {L"工事名　市道３号線道路改良工事", line2, L"測点　No.12+5.0", L"施工者　株式会社ミナト建設"};
    for (int i = 0; i < 4; ++i) {
        // The board's height less a margin of 32 is shared by four lines. A board 480 high gives
        // steps of 112, so at 1600 x 1200 the lines start at y = 616, 728, 840 and 952.
        RECT r{board.left + 16, board.top + 16 + i * (board.bottom - board.top - 32) / 4, board.right - 8, board.bottom};
        DrawTextW(dc, lines[i], -1, &r, DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);
    }
    // A font still selected into a device context must not be deleted, so the old one is put back
    // first; the bitmap below follows the same rule.
    SelectObject(dc, oldFont);
    DeleteObject(font);
    // Drawing calls may still be batched; they must be complete before the bitmap's bits are read.
    GdiFlush();
    void *dib = DibFromBitmap(bmp, nullptr, 24);
    SelectObject(dc, old);
    DeleteObject(bmp);
    DeleteDC(dc);
    ReleaseDC(nullptr, screen);
    return dib;
}

bool WriteJpeg(const std::wstring &path, int w, int h, const wchar_t *line2)
{
    void *dib = SitePhoto(w, h, line2);
    const BOOL ok = dib && SaveImage(path.c_str(), dib, 10, 85, -1, 1);
    // SitePhoto leaves its result to the caller, which frees it whether or not the save succeeded.
    FreePtr(&dib);
    return ok != 0;
}

// A TIFF of several pages through the system's encoder.
bool WriteTiffPages(const std::wstring &path, const wchar_t *const *lines, int n)
{
    // The imaging factory below is a COM object, and wmain does not initialise COM itself.
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    IWICImagingFactory *f = nullptr;
    IWICStream *stream = nullptr;
    IWICBitmapEncoder *enc = nullptr;
    // Each call uses the object made by the one before. The chain stops at the first failure, the
    // later pointers stay null, and the releases at the end skip them.
    bool ok = SUCCEEDED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&f))) &&
              SUCCEEDED(f->CreateStream(&stream)) && SUCCEEDED(stream->InitializeFromFilename(path.c_str(), GENERIC_WRITE)) &&
              SUCCEEDED(f->CreateEncoder(GUID_ContainerFormatTiff, nullptr, &enc)) &&
              SUCCEEDED(enc->Initialize(stream, WICBitmapEncoderNoCache));
    for (int i = 0; ok && i < n; ++i) {
        void *dib = SitePhoto(900, 640, lines[i]);
        int w = 0, hh = 0;
        GetDibSize(dib, &w, &hh);
        IWICBitmapFrameEncode *frame = nullptr;
        IPropertyBag2 *props = nullptr;
        // The encoder expects a fixed order for each frame: initialise, size, pixel format, rows,
        // commit.
        ok = dib && SUCCEEDED(enc->CreateNewFrame(&frame, &props)) && SUCCEEDED(frame->Initialize(props)) &&
             SUCCEEDED(frame->SetSize(UINT(w), UINT(hh)));
        WICPixelFormatGUID pf = GUID_WICPixelFormat24bppBGR;
        if (ok) ok = SUCCEEDED(frame->SetPixelFormat(&pf));
        // Rows of a DIB are padded to a multiple of 4 bytes: a width of 900 gives exactly 2700,
        // while 901 would give 2703, rounded up to 2704.
        const UINT stride = UINT((w * 3 + 3) / 4 * 4);
        // A 24-bit DIB has no colour table, so the pixels follow the header at once.
        auto *bits = static_cast<BYTE *>(dib) + sizeof(BITMAPINFOHEADER);
        // The encoder takes the top row first while the DIB stores the bottom row first. With 640
        // rows, y = 0 therefore reads row 639 in memory.
        for (int y = 0; ok && y < hh; ++y)
            ok = SUCCEEDED(frame->WritePixels(1, stride, stride, bits + size_t(hh - 1 - y) * stride));
        if (ok) ok = SUCCEEDED(frame->Commit());
        if (frame) frame->Release();
        if (props) props->Release();
        FreePtr(&dib);
    }
    // The file is completed only here, once the frames have been committed; after any failure this
    // step is left out.
    if (ok) ok = SUCCEEDED(enc->Commit());
    if (enc) enc->Release();
    if (stream) stream->Release();
    if (f) f->Release();
    return ok;
}

// OpenImageWindow reports only success, so the window's record is then looked up by the file's
// path. Null means that either the opening or the search failed.
IMG_WND *OpenFile(const std::wstring &path)
{
    if (!OpenImageWindow(nullptr, path.c_str(), -1, 0, 0, 1)) return nullptr;
    return FindImgWndByFile(path.c_str(), false);
}

// Has to run before any window is made, since it supplies the instance, class name, settings,
// temporary folder and cursors kept in the globals.
void Setup()
{
    g.hInst = GetModuleHandleW(nullptr);
    wcscpy(g.szClsGazo, L"ORVSCREENS_gazo");
    g.nDpi = 96;
    g.bDataWritable = 1;
    g.set.MoveToCenter = 1;
    g.set.CntrScrn = 1;
    g.set.AdjustImg = 1;
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &g.rcWork, 0);
    const std::wstring temp = Folder() + L"\\temp";
    CreateDirectoryW(temp.c_str(), nullptr);
    wcscpy(g.szTempDir, temp.c_str());
    // The two arrays are read in parallel: the cursor at index i goes into slot i of the second. A
    // new entry must be added to both, and the loop's count raised.
    const wchar_t *cursors[] = {L"HANDCUR", L"HANDCUR2", L"ZOOMCUR0", L"ZOOMCUR1", L"ZOOMCUR2"};
    const APP_CURSOR slots[] = {CUR_HAND, CUR_HAND2, CUR_ZOOM0, CUR_ZOOM1, CUR_ZOOM2};
    for (int i = 0; i < 5; ++i) g.hCursor[slots[i]] = LoadCursorW(g.hInst, cursors[i]);
}

void ShotPhoto(const std::wstring &dir)
{
    const std::wstring photo = dir + L"\\P1010023.JPG";
    if (!WriteJpeg(photo, 1600, 1200, L"工種　舗装工　路盤工")) {
        s_failures++;
        return;
    }
    IMG_WND *rec = OpenFile(photo);
    if (!rec) {
        s_failures++;
        return;
    }
    HWND hwnd = rec->hWnd;
    SetForegroundWindow(hwnd);
    Save(hwnd, L"viewer_image_fitted");

    // At 100 per cent the window scrolls, and the magnifier shows where the view lies.
    SetWindowPos(hwnd, nullptr, 260, 220, 820, 620, SWP_NOZORDER);
    // The window handle is what stays valid here; the record is fetched again by it after steps
    // that may have changed it.
    rec = nullptr;
    FindImageWndRec(hwnd, &rec);
    RECT cr;
    GetClientRect(hwnd, &cr);
    // The zoom point is the middle of the client area, measured after the resizing above.
    ZoomImageWindow(rec, POINT{cr.right / 2, cr.bottom / 2}, IMG_ZOOM_SET, 100, 0);
    FindImageWndRec(hwnd, &rec);
    // The scroll limits depend on the zoom, so the positions can only be worked out now: a third
    // of the way across and half of the way down.
    rec->nHScrollPos = rec->nHScrollMax / 3;
    rec->nVScrollPos = rec->nVScrollMax / 2;
    // The ranges are brought up to date first, because SetScrollPos keeps the position within the
    // current range.
    UpdateImgWndScrollBars(rec);
    SetScrollPos(hwnd, SB_HORZ, rec->nHScrollPos, TRUE);
    SetScrollPos(hwnd, SB_VERT, rec->nVScrollPos, TRUE);
    SetForegroundWindow(hwnd);
    ShowScopeWindow(rec);
    InvalidateRect(hwnd, nullptr, FALSE);
    orvtest::PumpFor(1300);  // the smooth redraw after the fast one
    Save(hwnd, L"viewer_image_zoomed");
    Save(GetScopeWindow(), L"viewer_magnifier");

    // The picture alone, at half its size.
    FindImageWndRec(hwnd, &rec);
    // At 50 per cent the 1600 x 1200 photo becomes 800 x 600.
    ZoomImageWindow(rec, POINT{0, 0}, IMG_ZOOM_SET, 50, 0);
    SendMessageW(hwnd, WM_COMMAND, MAKEWPARAM(20656, 0), 0);
    orvtest::PumpFor(300);
    Save(hwnd, L"viewer_image_only");
    DestroyWindow(hwnd);
}

void ShotPages(const std::wstring &dir)
{
    const std::wstring tif = dir + L"\\図面一式.tif";
    const wchar_t *lines[] = {L"平面図　1/3", L"縦断図　2/3", L"横断図　3/3"};
    if (!WriteTiffPages(tif, lines, 3)) {
        fwprintf(stderr, L"viewer_screens: no multi-page picture\n");
        s_failures++;
        return;
    }
    IMG_WND *rec = OpenFile(tif);
    // Without the panel the file was not opened as several pages, so there is nothing to show here
    // and the shot counts as failed.
    if (!rec || !rec->hMpCpl) {
        s_failures++;
        return;
    }
    HWND hwnd = rec->hWnd, panel = rec->hMpCpl;
    // The panel receives the same message that a click on its button would send, so the page turns
    // by the usual path.
    SendMessageW(panel, WM_COMMAND, MAKEWPARAM(101, BN_CLICKED), 0);
    orvtest::PumpFor(300);
    Save(hwnd, L"viewer_image_pages");
    Save(panel, L"viewer_pages_panel");
    DestroyWindow(hwnd);
}

// The save-changes dialog, saved and closed from a timer while it runs.
void ShotSaveChanges(bool inAlbum, const wchar_t *name)
{
    // A timer callback must be a plain function, so the lambda cannot capture and the name reaches
    // it through a static. The next call may overwrite it, because AskSaveChanges returns only
    // when the dialog has closed.
    static const wchar_t *s_name;
    s_name = name;
    SetTimer(nullptr, 0, 600, [](HWND, UINT, UINT_PTR id, DWORD) {
        // Killed first: the waiting and saving below pump messages, and a timer still running
        // would enter this callback again. Without a window the system picks the timer's id, so
        // the one passed in is used.
        KillTimer(nullptr, id);
        HWND dlg = orvtest::WaitForWindow(L"#32770", L"編集された画像の扱い", 2000);
        Save(dlg, s_name);
        // Posted, so that the callback returns before the dialog handles the cancel.
        if (dlg) PostMessageW(dlg, WM_COMMAND, IDCANCEL, 0);
    });
    SAVE_CHANGE_ANSWER answer{SAVE_CHANGE_OVERWRITE, inAlbum ? 1 : 0, 0};
    AskSaveChanges(nullptr, &answer);
}

// The quality dialog on the photo (the album compression form with an album), saved from a
// timer once its previews are drawn and, with an album, the compressed duplicate is measured;
// then cancelled, which removes the duplicate.
void ShotQualityDialog(const std::wstring &photo, ABM_WND *album, const wchar_t *caption, const wchar_t *name)
{
    static const wchar_t *s_caption, *s_name;
    s_caption = caption;
    s_name = name;
    SetQualityDialogDelayForTest(50);
    SetTimer(nullptr, 0, 600, [](HWND, UINT, UINT_PTR id, DWORD) {
        KillTimer(nullptr, id);
        HWND dlg = orvtest::WaitForWindow(L"#32770", s_caption, 2000);
        orvtest::PumpFor(500);
        // This control's text marks the end of the measuring. If the dialog lacks the control the
        // handle is null and the loop is skipped; otherwise it waits up to 100 times 100 ms, about
        // 10 seconds.
        HWND after = dlg ? GetDlgItem(dlg, 13268) : nullptr;
        for (int k = 0; after && k < 100 && !GetWindowTextLengthW(after); ++k) orvtest::PumpFor(100);
        Save(dlg, s_name);
        if (dlg) PostMessageW(dlg, WM_COMMAND, IDCANCEL, 0);
    });
    QUALITY_DIALOG_PARAM p{};
    p.nKind = QUALITY_KIND_JPEG;
    // Only a pointer is stored. It stays valid because the string belongs to the caller, which
    // waits until the dialog is closed.
    p.pszFile = photo.c_str();
    p.nQuality = 80;
    p.pAbm = album;
    RunQualityDialog(nullptr, &p);
}

// The album compression form on a scratch bookshelf's album of three photos.
void ShotAlbumQuality()
{
    abmcmdtest::Shelf shelf;
    const int i = shelf.AddAlbum(L"市道３号線　舗装工", 6);
    if (i < 0) {
        s_failures++;
        return;
    }
    const wchar_t *names[] = {L"P0001.JPG", L"P0002.JPG", L"P0003.JPG"};
    const wchar_t *works[] = {L"工種　舗装工　路盤工", L"工種　舗装工　表層工", L"工種　区画線工"};
    // The records take bare file names, while the files themselves go into the album's folder
    // under the same names. Both must agree before the profile is saved.
    for (int k = 0; k < 3; ++k) {
        WriteJpeg(shelf.Folder(i) + L"\\" + names[k], 1200, 900, works[k]);
        wcscpy(abmcmdtest::Shelf::Album(i).lpFrame[k].szFile, names[k]);
        abmcmdtest::Shelf::Album(i).lpFrame[k].nKind = 1;
    }
    SaveAlbumProfile(&abmcmdtest::Shelf::Album(i), 1, 0, 1);
    ShotQualityDialog(shelf.Folder(i) + L"\\" + names[0], &abmcmdtest::Shelf::Album(i), L"アルバムの圧縮",
                      L"viewer_album_quality");
}

// The save-as dialog over a lossless JPEG: it starts on the lossless entry of the type list.
void ShotSaveAs(const std::wstring &dir)
{
    const std::wstring file = dir + L"\\P1010024.JPG";
    // Reads back the photo written by ShotPhoto; if that is absent, this shot fails too.
    void *dib = DibFromFile((dir + L"\\P1010023.JPG").c_str(), nullptr, nullptr);
    if (!dib || !SaveImage(file.c_str(), dib, CORVELL_KIND_LOSSLESS_JPEG, 0, -1, 1)) {
        FreePtr(&dib);
        s_failures++;
        return;
    }
    // The timer is set only after the file is ready, so the early return above leaves none behind
    // to fire during a later shot.
    SetTimer(nullptr, 0, 600, [](HWND, UINT, UINT_PTR id, DWORD) {
        KillTimer(nullptr, id);
        HWND dlg = orvtest::WaitForWindow(L"#32770", L"名前を付けて保存", 3000);
        Save(dlg, L"viewer_save_as");
        if (dlg) PostMessageW(dlg, WM_COMMAND, IDCANCEL, 0);
    });
    SaveImageAs(nullptr, dib, file.c_str(), nullptr, 1);
    // The picture must live until the dialog has returned, and is freed here afterwards.
    FreePtr(&dib);
}

// The image browser runs on its own thread; it is closed as its button does.
void ShotBrowser(const std::wstring &dir)
{
    if (!StartImageBrowser(3, dir.c_str())) {
        s_failures++;
        return;
    }
    // As the browser has its own thread, this one is free to wait for it and needs no timer.
    HWND dlg = orvtest::WaitForWindow(L"#32770", L"ImageView", 5000);
    orvtest::PumpFor(800);  // the file list fills after the dialog shows
    Save(dlg, L"viewer_browser");
    if (dlg) PostMessageW(dlg, WM_COMMAND, IDCANCEL, 0);
    // Waits up to 5 seconds for the browser to be gone, so that it is not still running when the
    // image windows are destroyed.
    for (int i = 0; i < 100 && IsImageBrowserOpen(); ++i) orvtest::PumpFor(50);
}

} // namespace

int wmain()
{
    Setup();
    CreateScopeWindow();
    const std::wstring dir = Folder();
    ShotPhoto(dir);
    ShotPages(dir);
    ShotSaveChanges(true, L"viewer_save_changes");
    ShotSaveChanges(false, L"viewer_save_changes_loose");
    ShotQualityDialog(dir + L"\\P1010023.JPG", nullptr, L"JPEGの品質の設定", L"viewer_quality");
    ShotSaveAs(dir);
    ShotBrowser(dir);
    DestroyAllImageWindows();
    ShotAlbumQuality();
    DestroyAllImageWindows();
    return s_failures ? 1 : 0;
}
