// Reference drawings made and edited in the spreadsheet program, for real on an open album
// window: the workbook opens in a stand-in program process (a text editor), the test plays the
// workbook's part (the drawing on the clipboard, then a marker file beside the workbook) and
// the album's frames, files and photo information are read back.
#include <gtest/gtest.h>
#include "abmcmd_test_util.h"
#include "box_answerer.h"
#include "main/albumcommands/drawing_links.h"
#include "main/albumwindow/album_open.h"
#include "main/albumwindow/album_paint.h"
#include "main/albumwindow/album_marks.h"
#include "main/entry/clipboard_formats.h"
#include "main/storage/abm_paths.h"
#include "main/storage/frame_attachments.h"
#include "shared/caldrix.h"
#include "shared/testing/program_folder.h"
#include "shared/testing/restore.h"
#include <fstream>
#include <sstream>
#include <thread>

using namespace abmcmdtest;

namespace {

// What the workbook does once it is open.
struct SHEET_PLAY {
    const wchar_t *markers = L"loc";  // "loc", "lc2", "both" or "" (the user closes the program)
    int w = 50, h = 40;               // the drawing put on the clipboard
    const char *edit = "drawn workbook";
    // Seen by the stand-in.
    std::wstring workbook;
    std::string bookBefore;
    PROCESS_INFORMATION pi{};
    int opened = 0;
} g_play;

std::string ReadAll(const std::wstring &path)
{
    std::ifstream f(path.c_str(), std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

HWND g_found;
BOOL CALLBACK FindSheetWindow(HWND wnd, LPARAM)
{
    DWORD pid = 0;
    GetWindowThreadProcessId(wnd, &pid);
    if (pid == g_play.pi.dwProcessId && IsWindowVisible(wnd)) {
        g_found = wnd;
        return FALSE;
    }
    return TRUE;
}

HWND OpenSheet(const wchar_t *workbook)
{
    ++g_play.opened;
    g_play.workbook = workbook;
    g_play.bookBefore = ReadAll(workbook);
    wchar_t cmd[] = L"notepad.exe";
    STARTUPINFOW si = {sizeof si};
    if (!CreateProcessW(nullptr, cmd, nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &g_play.pi)) return nullptr;
    WaitForInputIdle(g_play.pi.hProcess, 10000);
    g_found = nullptr;
    for (int i = 0; i < 200 && !g_found; ++i) {
        EnumWindows(FindSheetWindow, 0);
        if (!g_found) Sleep(50);
    }
    const std::wstring markers = g_play.markers;
    if (markers.empty()) {
        TerminateProcess(g_play.pi.hProcess, 3);  // closed by the user before any drawing
        return g_found;
    }
    WriteFile(workbook, g_play.edit);
    void *dib = CreateDib(g_play.w, g_play.h, 24, RGB(30, 160, 60));
    PutImageOnClipboard(nullptr, dib, nullptr);
    FreePtr(&dib);
    wchar_t marker[MAX_PATH];
    for (const wchar_t *ext : {L"loc", L"lc2"}) {
        if (markers != L"both" && markers != ext) continue;
        lstrcpynW(marker, workbook, MAX_PATH);
        ChangeFileExtension(marker, ext);
        WriteFile(marker, "");
    }
    return g_found;
}

bool StillRunning()
{
    DWORD code = 0;
    return g_play.pi.hProcess && GetExitCodeProcess(g_play.pi.hProcess, &code) && code == STILL_ACTIVE;
}

void EndSheet()
{
    if (!g_play.pi.hProcess) return;
    if (StillRunning()) TerminateProcess(g_play.pi.hProcess, 9);
    WaitForSingleObject(g_play.pi.hProcess, 10000);
    CloseHandle(g_play.pi.hProcess);
    CloseHandle(g_play.pi.hThread);
    g_play.pi = {};
}

// The class of the workbooks: the program of the tests' tool, so that one is associated.
struct XlsAssociation {
    explicit XlsAssociation(bool on)
    {
        Remove();
        if (!on) return;
        const std::wstring exe = testing_util::TestExeFolder() + L"abmcmd_tool.exe";
        const std::wstring command = L"\"" + exe + L"\" \"%1\"";
        RegSetValueW(HKEY_CLASSES_ROOT, L".xls", REG_SZ, L"OrvTest.Sheet", 0);
        RegSetValueW(HKEY_CLASSES_ROOT, L"OrvTest.Sheet\\shell\\open\\command", REG_SZ, command.c_str(), 0);
    }
    ~XlsAssociation() { Remove(); }
    static void Remove()
    {
        RegDeleteTreeW(HKEY_CLASSES_ROOT, L"OrvTest.Sheet");
        RegDeleteTreeW(HKEY_CLASSES_ROOT, L".xls");
    }
};

// An album open in its window: the photo P0.JPG in frame 0 with its photo information, the
// workbook templates in the program folder.
struct DrawingAlbum : Shelf {
    int i = -1;
    HWND hwnd = nullptr;
    wchar_t cwd[MAX_PATH] = L"";
    DrawingAlbum()
    {
        GetCurrentDirectoryW(MAX_PATH, cwd);
        for (const wchar_t *name : {L"unicode_list.dat", L"NeedTransformation.dat"})
            CopyFileW((testing_util::ProgramDir() + L"\\" + name).c_str(), (testing_util::TestExeFolder() + name).c_str(), FALSE);
        wcscpy(g.szClsAlbum, L"C00TEST_abmdraw");
        wcscpy(g.szClsAbmList, L"C00TEST_abmdrawlist");
        i = AddAlbum(L"工事写真", 6, 0);
        WritePicture(Folder(i) + L"\\P0.JPG");
        wcscpy(A().lpFrame[0].szFile, L"P0.JPG");
        A().lpFrame[0].nKind = 1;
        KXCreateXmlInfo((Folder(i) + L"\\P0.XML").c_str(), L"P0.JPG");
        const std::wstring templates = install + L"\\EXTEMPLATE";
        CreateDirectoryW(templates.c_str(), nullptr);
        WriteFile(templates + L"\\mamezu.xls", "mamezu");
        WriteFile(templates + L"\\EXLTEMPLATE5", "template five");
        SaveAlbumProfile(&A(), 1, 0, 1);
        OpenAlbumWindow(nullptr, &A(), 1);
        hwnd = A().hWnd;
        SetWorkbookOpenerForTests(OpenSheet);
        g_play = SHEET_PLAY{};
    }
    ~DrawingAlbum()
    {
        EndSheet();
        SetWorkbookOpenerForTests(nullptr);
        if (IsWindow(hwnd)) DestroyWindow(hwnd);
        MSG m;
        while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&m);
        SetCurrentDirectoryW(cwd);
    }
    ABM_WND &A() const { return Album(i); }
    std::wstring File(int k) const { return Folder(i) + L"\\" + A().lpFrame[k].szFile; }
    int Pictures() const
    {
        int n = 0;
        for (int k = 0; k < A().nNum; ++k) n += A().lpFrame[k].szFile[0] != 0;
        return n;
    }
    SIZE SizeOf(int k) const
    {
        int w = 0, h = 0;
        GetImageSize(File(k).c_str(), &w, &h);
        return SIZE{w, h};
    }
    // The files of the album folder and of the temporary folder with the extension.
    int CountFiles(const std::wstring &dir, const wchar_t *pattern) const
    {
        WIN32_FIND_DATAW fd;
        HANDLE h = FindFirstFileW((dir + L"\\" + pattern).c_str(), &fd);
        if (h == INVALID_HANDLE_VALUE) return 0;
        int n = 0;
        do n += !(fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY);
        while (FindNextFileW(h, &fd));
        FindClose(h);
        return n;
    }
    void NewDrawing() const
    {
        A().nSelect = 0;
        SendMessageW(hwnd, WM_COMMAND, MAKEWPARAM(30513, 0), 0);
    }
};

} // namespace

// The command opens a working copy of the template; the workbook's markers decide how the
// watch ends: "loc" pastes once and ends the program, "lc2" pastes and leaves it open, both
// together paste once, and a program closed before any marker changes nothing.
TEST(DrawingLinks, ANewDrawingComesInAfterThePhotoAsTheMarkersSay)
{
    const struct {
        const wchar_t *markers;
        int pictures;
        bool runsOn;
    } cases[] = {
        {L"loc", 2, false},
        {L"both", 2, false},
        {L"lc2", 2, true},
        {L"", 1, false},
    };
    XlsAssociation xls(true);
    for (const auto &c : cases) {
        DrawingAlbum s;
        ASSERT_TRUE(IsWindow(s.hwnd));
        g_play.markers = c.markers;
        s.NewDrawing();
        EXPECT_EQ(g_play.opened, 1) << c.markers;
        EXPECT_EQ(GetFileName(g_play.workbook.c_str()), std::wstring(L"Template5.xls"));
        EXPECT_EQ(g_play.bookBefore, "template five");
        EXPECT_EQ(s.Pictures(), c.pictures) << c.markers;
        EXPECT_EQ(StillRunning(), c.runsOn) << c.markers;
        // The working copies and the markers are gone.
        EXPECT_EQ(s.CountFiles(s.temp, L"*.xls") + s.CountFiles(s.temp, L"*.loc") + s.CountFiles(s.temp, L"*.lc2") +
                      s.CountFiles(s.temp, L"*.bmp"),
                  0)
            << c.markers;
        if (c.pictures == 1) {
            EXPECT_FALSE(HasFrameSankouzuLink(&s.A(), 0));
            continue;
        }
        // The drawing: a JPEG of the pasted picture under a base name of its own (the photo and
        // its attachments untouched), the drawn workbook beside it, linked with the photo both
        // ways.
        EXPECT_EQ(s.SizeOf(0).cx, 8);
        EXPECT_STREQ(s.A().lpFrame[1].szFile, L"P0(2).JPG");
        EXPECT_STREQ(GetFileExtension(s.A().lpFrame[1].szFile), L"JPG") << c.markers;
        EXPECT_EQ(s.SizeOf(1).cx, 50);
        EXPECT_EQ(s.SizeOf(1).cy, 40);
        wchar_t book[MAX_PATH];
        GetFrameDrawLinkPath(&s.A(), 1, book);
        EXPECT_STREQ(GetFileExtension(book), L"XLS");
        EXPECT_EQ(ReadAll(book), "drawn workbook");
        EXPECT_TRUE(HasFrameSankouzuLink(&s.A(), 0));
        EXPECT_TRUE(IsFrameSankouzu(&s.A(), 1));
        EXPECT_EQ(IsExecDrawPr(&s.A(), 1), g.bExcel == 1 ? 1 : 0);
        EXPECT_EQ(s.CountFiles(s.Folder(s.i), L"*.bmp"), 0);
    }
}

// Frames copied from another album come in after the frame; a block of frames that is damaged
// (or another program's) pastes nothing, says so and is no paste.
TEST(DrawingLinks, AFrameBlockPastesItsFramesAndADamagedOneIsNoPaste)
{
    DrawingAlbum s;
    RegisterAlbumClipboardFormats();
    const std::wstring copied = s.root / L"copied.JPG";
    WritePicture(copied);
    std::vector<uint8_t> good(4, 0);
    ATOM_SOURCE frame;
    frame.path[ATOM_IMAGE] = copied;
    ASSERT_EQ(AppendAtomsEntry(good, frame), 1);
    std::vector<uint8_t> damaged = good;
    damaged.resize(4 + 100);
    for (bool whole : {false, true}) {
        SCOPED_TRACE(whole ? "a whole block" : "a block cut short");
        const std::vector<uint8_t> &bytes = whole ? good : damaged;
        void *block = AllocPtr(bytes.size());
        memcpy(block, bytes.data(), bytes.size());
        ASSERT_EQ(PutImageOnClipboard(nullptr, nullptr, block), 1);
        BoxAnswerer boxes(IDOK);
        EXPECT_EQ(KjPasteFromCBCmdProc(s.hwnd, &s.A(), 0, 20025, nullptr), whole ? 1 : 0);
        EXPECT_EQ(s.Pictures(), whole ? 2 : 1);
        if (whole) {
            EXPECT_EQ(boxes.Count(), 0);
        } else {
            ASSERT_EQ(boxes.Count(), 1) << "the damaged block is said";
            EXPECT_NE(boxes.Text(0).find(L"読み込みに失敗"), std::wstring::npos);
        }
    }
}

// Without a program for workbooks nothing opens; a missing template is reported and nothing
// opens either.
TEST(DrawingLinks, NoSpreadsheetProgramOrNoTemplateOpensNothing)
{
    {
        XlsAssociation none(false);
        DrawingAlbum s;
        s.NewDrawing();
        EXPECT_EQ(g_play.opened, 0);
        EXPECT_EQ(s.Pictures(), 1);
    }
    XlsAssociation xls(true);
    DrawingAlbum s;
    DeleteFileW((s.install + L"\\EXTEMPLATE\\EXLTEMPLATE5").c_str());
    BoxAnswerer boxes(IDOK);
    s.NewDrawing();
    EXPECT_EQ(g_play.opened, 0);
    EXPECT_EQ(s.Pictures(), 1);
    ASSERT_EQ(boxes.Count(), 1);
    EXPECT_EQ(boxes.Text(0), L"ファイルのコピーに失敗しました。");
    EXPECT_EQ(s.CountFiles(s.temp, L"*.xls"), 0);
}

// Editing a drawing whose picture is a JPEG: the workbook opens on a copy, and the drawing
// comes back as the frame's one picture file, JPEG again, with the edited workbook beside it.
// A program closed before any marker leaves the drawing as it was.
TEST(DrawingLinks, AnEditedDrawingReplacesTheFramesPictureAndWorkbook)
{
    XlsAssociation xls(true);
    DrawingAlbum s;
    s.NewDrawing();
    ASSERT_EQ(s.Pictures(), 2);
    EndSheet();
    const std::wstring name = s.A().lpFrame[1].szFile;
    wchar_t book[MAX_PATH];
    GetFrameDrawLinkPath(&s.A(), 1, book);

    g_play = SHEET_PLAY{};
    g_play.markers = L"";
    EXPECT_EQ(EditAlbumDrawCmdProc(s.hwnd, &s.A(), 1), 1);
    EXPECT_EQ(g_play.bookBefore, "drawn workbook");
    EXPECT_EQ(s.SizeOf(1).cx, 50);
    EXPECT_EQ(ReadAll(book), "drawn workbook");
    EndSheet();

    // A double-click on the drawing opens its workbook (in an album that opens its frames by
    // a double click; otherwise the click before it did).
    s.A().Opening = 1;
    g_play = SHEET_PLAY{};
    g_play.w = 70;
    g_play.h = 20;
    g_play.edit = "edited workbook";
    const int savedExcel = g.bExcel;
    testing_util::RestoreOnExit restoreExcel(g.bExcel);
    g.bExcel = 1;
    RECT r = GetFrameImageRect(&s.A(), 1);
    POINT at = {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    int part = 0;
    if (HitTestFrame(&s.A(), at, &part) != 1) {
        SendMessageW(s.hwnd, WM_KEYDOWN, VK_RIGHT, 0);  // from the cover to the first spread
        r = GetFrameImageRect(&s.A(), 1);
    }
    SendMessageW(s.hwnd, WM_LBUTTONDBLCLK, 0, MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2));
    g.bExcel = savedExcel;
    EXPECT_EQ(g_play.opened, 1);
    EXPECT_EQ(s.A().lpFrame[1].szFile, name);
    EXPECT_EQ(s.SizeOf(1).cx, 70);
    EXPECT_EQ(s.SizeOf(1).cy, 20);
    EXPECT_EQ(ReadAll(book), "edited workbook");
    EXPECT_EQ(s.CountFiles(s.Folder(s.i), L"*.bmp"), 0);
    EXPECT_EQ(s.CountFiles(s.temp, L"*.*"), 0);
    EXPECT_TRUE(HasFrameSankouzuLink(&s.A(), 0));
    EXPECT_EQ(s.Pictures(), 2);

    // So does a click on the picture, in an album that opens its frames by a click: on the
    // drawing's mark too, which is no button of its own.
    s.A().Opening = 0;
    s.A().DspIco = 1;
    s.A().XmlView = 1;
    SetFrameFlag(&s.A().lpFrame[1], FRMFLAG_DRAWING, TRUE);
    RedrawAlbumWindow(&s.A(), nullptr);
    g_play = SHEET_PLAY{};
    g_play.w = 30;
    g_play.h = 60;
    g.bExcel = 1;
    r = GetFrameImageRect(&s.A(), 1);
    POINT mark = {r.right - (GetAbmMarkCellWidth() - 2) / 2, r.bottom - 12};
    int f = -1, b = -1;
    EXPECT_FALSE(HitTestFrameButton(&s.A(), mark, &f, &b));
    EXPECT_EQ(b, -1);
    PostMessageW(s.hwnd, WM_LBUTTONUP, 0, MAKELPARAM(mark.x, mark.y));
    SendMessageW(s.hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(mark.x, mark.y));
    EXPECT_EQ(g_play.opened, 1);
    EXPECT_EQ(s.SizeOf(1).cx, 30);
    EXPECT_EQ(s.SizeOf(1).cy, 60);
    EndSheet();

    // A protected album opens nothing.
    g_play = SHEET_PLAY{};
    s.A().nAbmKind = 1;
    EXPECT_EQ(EditAlbumDrawCmdProc(s.hwnd, &s.A(), 1), 0);
    EXPECT_EQ(g_play.opened, 0);
    s.A().nAbmKind = 0;
}
