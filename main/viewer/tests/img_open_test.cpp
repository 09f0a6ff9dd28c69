// Files going out of the image window for real: a link's address reaches the browser as one
// argument and an album page link stays inside the album's "_HTML_" folder; a key file never
// goes to an outside program; a program that changes a frame's file rebuilds its thumbnail; the
// paint program's pass and the image plug-in keep undo only for a picture they changed.
#include <gtest/gtest.h>
#include "viewer_fixture.h"
#include "main/startup/globals.h"
#include "main/entry/plugins.h"
#include "main/startup/tests/dialog_steps.h"
#include "main/storage/abm_password.h"
#include "main/viewer/image_window_open.h"
#include "main/viewer/image_windows.h"
#include "platform/Corvell/album_files.h"
#include "platform/Corvell/corvell.h"
#include "platform/Corvell/pictures.h"
#include "shared/testing/message_boxes.h"
#include <shellapi.h>
#include <cstring>

using namespace viewertest;

namespace {

// The current folder is the root for the helper programs, plug-ins and sample files, so a test
// that lets it change has to set it back before calling this or Tool again.
std::wstring TestDir()
{
    wchar_t dir[MAX_PATH];
    GetCurrentDirectoryW(MAX_PATH, dir);
    return dir;
}

std::wstring Tool(const wchar_t *name) { return TestDir() + L"\\viewer_tools\\" + name; }

// The command lines the test program was started with, one per line.
std::vector<std::wstring> Logged(const std::wstring &log)
{
    // The log is read as UTF-8 bytes and widened in one go, so a character of several bytes is not
    // split. An empty log gives an empty list, which the key file test reads as "the program was
    // not started".
    std::vector<std::wstring> out;
    std::string bytes;
    for (uint8_t b : testing_util::ReadBytes(log)) bytes += char(b);
    // The first call only measures. The length is passed explicitly, so n counts no terminator and
    // the string gets exactly n characters.
    int n = MultiByteToWideChar(CP_UTF8, 0, bytes.data(), int(bytes.size()), nullptr, 0);
    std::wstring text(size_t(n), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, bytes.data(), int(bytes.size()), text.data(), n);
    size_t at = 0;
    // A leading byte order mark would otherwise become part of the first command line.
    if (!text.empty() && text[0] == 0xFEFF) at = 1;
    while (at < text.size()) {
        size_t end = text.find(L'\n', at);
        // A last line without a line feed still counts. Carriage returns are trimmed and blank
        // lines dropped: "a\r\n\r\nb" gives "a" and "b".
        if (end == std::wstring::npos) end = text.size();
        size_t stop = end;
        while (stop > at && (text[stop - 1] == L'\r')) --stop;
        if (stop > at) out.push_back(text.substr(at, stop - at));
        at = end + 1;
    }
    return out;
}

// Splits a command line by the system's own rules, the program itself being entry 0. A program
// started with one argument therefore gives two entries.
std::vector<std::wstring> Arguments(const std::wstring &line)
{
    int n = 0;
    wchar_t **argv = CommandLineToArgvW(line.c_str(), &n);
    std::vector<std::wstring> out(argv, argv + n);
    // The pointer array and its strings are one block, freed by this one call; the strings were
    // copied into the vector before it.
    LocalFree(argv);
    return out;
}

// Writes the shortcut as UTF-16 with a byte order mark. The size is in bytes, two per character,
// and no terminator is written.
void WriteUrl(const std::wstring &path, const std::wstring &url)
{
    std::wstring text = L"\xFEFF[InternetShortcut]\r\nURL=" + url + L"\r\n";
    SaveFile(path.c_str(), text.data(), DWORD(text.size() * sizeof(wchar_t)), nullptr, nullptr);
}

// Points the helper programs at a log file through the environment, which child processes inherit.
// A test sets a helper as browser, paint program or program for a file kind, opens something, and
// reads from the log or the window records what happened.
class ImgOpen : public ::testing::Test, public ViewerFixture {
protected:
    // The fixture base is constructed before this member, so its folder path is ready here.
    std::wstring log = loose.path + L"\\tool.log";
    void SetUp() override { SetEnvironmentVariableW(L"VIEWER_TOOL_LOG", log.c_str()); }
    // The environment and the settings in g outlast a test, so they are emptied for the next one.
    // Kanren is not reset here; the tests that set it clear it themselves.
    void TearDown() override
    {
        SetEnvironmentVariableW(L"VIEWER_TOOL_LOG", nullptr);
        SetEnvironmentVariableW(L"VIEWER_TOOL_KEEP", nullptr);
        g.szBrowser[0] = 0;
        g.set.PaintPrg[0] = 0;
    }
};

TEST_F(ImgOpen, ALinksAddressReachesTheBrowserAsOneArgument)
{
    MakeAlbums(1, {L"link.url", L"page.url", L"out.url"});
    lstrcpynW(g.szBrowser, Tool(L"viewer_tool.exe").c_str(), MAX_PATH);
    // Put between plain quotes, this address would end the argument at its own quote, and
    // --new-window would arrive as a separate option. It has to come back from Arguments character
    // for character.
    const std::wstring tricky = L"http://example.jp/a\" --new-window \"c:\\x";
    WriteUrl(AlbumFolder(0) + L"\\link.url", tricky);
    // A page of the album: "file:" and a name inside its "_HTML_" folder; a name that leaves
    // it is not followed, even when that file exists.
    CreateDirectoryW((AlbumFolder(0) + L"\\_HTML_").c_str(), nullptr);
    // The content does not matter, only that a file of this name exists, so a one-pixel picture
    // serves as the page.
    WritePicture(AlbumFolder(0) + L"\\_HTML_\\index.html", 1, 1, CORVELL_IMG_BMP, Plain);
    WritePicture(data.path + L"\\secret.html", 1, 1, CORVELL_IMG_BMP, Plain);
    WriteUrl(AlbumFolder(0) + L"\\page.url", L"file:index.html");
    WriteUrl(AlbumFolder(0) + L"\\out.url", L"file:..\\..\\secret.html");
    // The links are opened in frame order, so log line k belongs to frame k. The result is 1 each
    // time although no image window appears, as the count at the end checks.
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(OpenImageWindow(nullptr, (AlbumFolder(0) + L"\\" + Album(0).lpFrame[k].szFile).c_str(), 0, k, 0, 0), 1);
    const std::vector<std::wstring> lines = Logged(log);
    ASSERT_EQ(lines.size(), 3u);
    const auto first = Arguments(lines[0]);
    ASSERT_EQ(first.size(), 2u) << "the address cannot add arguments";
    EXPECT_EQ(first[1], tricky);
    const auto page = Arguments(lines[1]);
    ASSERT_EQ(page.size(), 2u);
    wchar_t html[MAX_PATH];
    // The expected and the received path go through the same conversion, so two spellings of one
    // path do not fail the comparison.
    GetLongPath((AlbumFolder(0) + L"\\_HTML_\\index.html").c_str(), html);
    wchar_t got[MAX_PATH];
    GetLongPath(page[1].c_str(), got);
    EXPECT_STREQ(got, html);
    const auto out = Arguments(lines[2]);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[1], L"file:..\\..\\secret.html") << "outside the album: the address as written";
    EXPECT_EQ(GetImgWndCount(), 0);
}

TEST_F(ImgOpen, AKeyFileNeverGoesToAnOutsideProgram)
{
    MakeAlbums(1, {L"P0.BMP"});
    ASSERT_TRUE(WritePicture(AlbumFolder(0) + L"\\P0.BMP", 40, 30, CORVELL_IMG_BMP, Halves));
    ASSERT_EQ(LockAbmKeyFiles(nullptr, &Album(0), L"pw", TRUE), 1);
    // The name is read from the frame after locking, so the path follows whatever file name the
    // frame carries by then.
    const std::wstring key = AlbumFolder(0) + L"\\" + Album(0).lpFrame[0].szFile;
    lstrcpynW(g.set.Kanren[1], Tool(L"viewer_tool.exe").c_str(), MAX_PATH);  // bitmaps
    std::vector<std::wstring> texts;
    {
        // A message box holds up the call that shows it until it is answered, so the answerer must
        // exist before the picture is opened. Its texts are collected before it goes out of scope.
        testing_util::BoxAnswerer ok;
        EXPECT_EQ(OpenImageWindow(nullptr, key.c_str(), 0, 0, 0, 0), 1);
        texts = ok.Finish();
    }
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_NE(texts[0].find(L"暗号化"), std::wstring::npos);
    EXPECT_TRUE(Logged(log).empty()) << "the program never saw it";
    EXPECT_EQ(GetImgWndCount(), 1) << "shown in the standard window";
    // A plain picture of that kind does go to the program.
    const std::wstring plain = Loose(L"plain.bmp");
    ASSERT_TRUE(WritePicture(plain, 40, 30, CORVELL_IMG_BMP, Halves));
    // Album -1 stands for a loose picture. This is also the counter-check: the same setting does
    // start the program here, so the empty log above was not due to a wrong tool path. The window
    // count stays at 1 because the program took the picture.
    EXPECT_EQ(OpenImageWindow(nullptr, plain.c_str(), -1, 0, 0, 0), 1);
    EXPECT_EQ(Logged(log).size(), 1u);
    EXPECT_EQ(GetImgWndCount(), 1);
    g.set.Kanren[1][0] = 0;
    DestroyAllImageWindows();
    UnlockAbmKeyFiles(&Album(0));
}

TEST_F(ImgOpen, AProgramThatChangesAFramesFileRebuildsItsThumbnail)
{
    MakeAlbums(1, {L"P0.BMP"});
    ASSERT_TRUE(WritePicture(AlbumFolder(0) + L"\\P0.BMP", 40, 30, CORVELL_IMG_BMP, Halves));
    lstrcpynW(g.set.Kanren[1], Tool(L"viewer_paint.exe").c_str(), MAX_PATH);
    // The frame starts without a thumbnail, so one found right after the call must have been made
    // during it; no messages are pumped in between.
    ASSERT_FALSE(Album(0).lpFrame[0].hImage);
    EXPECT_EQ(OpenImageWindow(nullptr, (AlbumFolder(0) + L"\\P0.BMP").c_str(), 0, 0, 0, 0), 1);
    EXPECT_TRUE(Album(0).lpFrame[0].hImage) << "rebuilt from the changed file";
    g.set.Kanren[1][0] = 0;
}

TEST_F(ImgOpen, ThePaintProgramsChangeIsKeptWithUndoAndWrittenBackOnClosing)
{
    const std::wstring file = Loose(L"paint.bmp");
    ASSERT_TRUE(WritePicture(file, 40, 30, CORVELL_IMG_BMP, Halves));
    lstrcpynW(g.set.PaintPrg, Tool(L"viewer_paint.exe").c_str(), MAX_PATH);
    IMG_WND *rec = Open(file);
    ASSERT_TRUE(rec);
    HWND hwnd = rec->hWnd;
    // Closed without saving: nothing changes and the working copy goes.
    SetEnvironmentVariableW(L"VIEWER_TOOL_KEEP", L"1");
    {
        testing_util::BoxAnswerer ok;  // the warning before the program starts
        // SendMessageW returns only when the command has been handled, so the results can be
        // checked at once.
        SendMessageW(hwnd, WM_COMMAND, MAKEWPARAM(20806, 0), 0);
    }
    // The record is looked up again by window handle after each command, because records can move
    // and an older pointer may no longer belong to this window.
    rec = Rec(hwnd);
    EXPECT_FALSE(rec->pUndoDib);
    EXPECT_EQ(rec->nExtEditNum, 0);
    EXPECT_FALSE(rec->szExtEditFile[0]) << "the untouched copy is gone";
    SetEnvironmentVariableW(L"VIEWER_TOOL_KEEP", nullptr);
    {
        testing_util::BoxAnswerer ok;
        SendMessageW(hwnd, WM_COMMAND, MAKEWPARAM(20806, 0), 0);
    }
    rec = Rec(hwnd);
    ASSERT_TRUE(rec->pUndoDib);
    EXPECT_EQ(rec->nExtEditNum, 1);
    EXPECT_EQ(DibPixel(rec->pDib, 5, 5), RGB(0, 255, 255)) << "red inverted";
    // The path is copied out of the record and the bytes are read now, because closing the window
    // ends the record and removes the copy.
    const std::wstring copy = rec->szExtEditFile;
    ASSERT_EQ(CheckFileExistence(copy.c_str()), 1);
    const auto edited = testing_util::ReadBytes(copy);
    {
        // Closing asks what to do with the edited picture, and DestroyWindow does not return until
        // that is answered. OK is posted, not sent, so the step returns before the dialog starts
        // to close.
        DialogSteps steps({{L"編集された画像の扱い", [](HWND d) { PostMessageW(d, WM_COMMAND, IDOK, 0); }}});
        DestroyWindow(hwnd);
    }
    // Comparing bytes, not pixels, shows that the result was not encoded again on its way back.
    EXPECT_EQ(testing_util::ReadBytes(file), edited) << "the program's file itself is put in place";
    EXPECT_EQ(CheckFileExistence(copy.c_str()), 0);
}

// Another image window closing while the warning is up moves the windows' records: the paint
// program still gets this window's copy, and its change comes back to this window alone.
TEST_F(ImgOpen, ThePaintProgramsPassFollowsItsWindowWhenAnotherClosesMeanwhile)
{
    lstrcpynW(g.set.PaintPrg, Tool(L"viewer_paint.exe").c_str(), MAX_PATH);
    // The command goes to the middle window. If the records close up after the first is gone, the
    // place that held the second now holds the third, so a pointer kept across the warning would
    // change the wrong picture.
    HWND windows[3] = {};
    const wchar_t *names[3] = {L"first.bmp", L"second.bmp", L"third.bmp"};
    for (int k = 0; k < 3; ++k) {
        ASSERT_TRUE(WritePicture(Loose(names[k]), 40, 30, CORVELL_IMG_BMP, Halves));
        IMG_WND *rec = Open(Loose(names[k]));
        ASSERT_TRUE(rec);
        windows[k] = rec->hWnd;
    }
    {
        DialogSteps steps({{L"Tavrelon Seldarin", [&](HWND box) {
                                DestroyWindow(windows[0]);
                                PostMessageW(box, WM_COMMAND, IDOK, 0);
                            }}});
        SendMessageW(windows[1], WM_COMMAND, MAKEWPARAM(20806, 0), 0);
        // Shows that the warning did appear and the first window was closed during it; without
        // this the test could pass without the records having moved.
        EXPECT_EQ(DialogSteps::Done(), 1);
    }
    ASSERT_EQ(GetImgWndCount(), 2);
    IMG_WND *second = Rec(windows[1]), *third = Rec(windows[2]);
    ASSERT_TRUE(second && third);
    EXPECT_EQ(second->nExtEditNum, 1);
    EXPECT_EQ(DibPixel(second->pDib, 5, 5), RGB(0, 255, 255)) << "the window the command came to is changed";
    EXPECT_EQ(third->nExtEditNum, 0);
    EXPECT_FALSE(third->pUndoDib);
    EXPECT_EQ(DibPixel(third->pDib, 5, 5), RGB(255, 0, 0)) << "the other window is not";
    EXPECT_FALSE(third->szExtEditFile[0]);
    {
        // One step is enough for two windows: only the second was edited, so the third has nothing
        // to ask.
        DialogSteps steps({{L"編集された画像の扱い", [](HWND d) { PostMessageW(d, WM_COMMAND, IDOK, 0); }}});
        DestroyAllImageWindows();
    }
    EXPECT_EQ(GetImgWndCount(), 0);
}

TEST_F(ImgOpen, AWriteBackThatCannotBeMadeKeepsTheEditedCopy)
{
    const std::wstring file = Loose(L"paintgone.bmp");
    ASSERT_TRUE(WritePicture(file, 40, 30, CORVELL_IMG_BMP, Halves));
    lstrcpynW(g.set.PaintPrg, Tool(L"viewer_paint.exe").c_str(), MAX_PATH);
    IMG_WND *rec = Open(file);
    ASSERT_TRUE(rec);
    HWND hwnd = rec->hWnd;
    {
        testing_util::BoxAnswerer ok;  // the warning before the program starts
        SendMessageW(hwnd, WM_COMMAND, MAKEWPARAM(20806, 0), 0);
    }
    rec = Rec(hwnd);
    ASSERT_TRUE(rec->pUndoDib);
    // Kept as a string of its own, since the record is gone when the path is checked after
    // closing.
    const std::wstring copy = rec->szExtEditFile;
    ASSERT_EQ(CheckFileExistence(copy.c_str()), 1);
    const auto edited = testing_util::ReadBytes(copy);
    // The program's file went meanwhile: the edits cannot be written back to it.
    ASSERT_TRUE(DeleteFileW(file.c_str()));
    {
        // Two helpers are needed: the steps answer OK to the question about the edited picture,
        // and the answerer takes the message box that follows when the file is missing.
        testing_util::BoxAnswerer ok;  // the box that says the file is not there
        DialogSteps steps({{L"編集された画像の扱い", [](HWND d) { PostMessageW(d, WM_COMMAND, IDOK, 0); }}});
        DestroyWindow(hwnd);
    }
    EXPECT_EQ(CheckFileExistence(copy.c_str()), 1) << "the copy holding the edits stays";
    EXPECT_EQ(testing_util::ReadBytes(copy), edited);
    // The copy stays on purpose here, so the test removes it itself.
    DeleteFileW(copy.c_str());
}

TEST_F(ImgOpen, AnImagePlugInThatChangesNothingLeavesNothingToSave)
{
    // Remembered so that it can be set again after loading and after each plug-in command;
    // relative lookups through TestDir depend on it.
    wchar_t cwd[MAX_PATH];
    GetCurrentDirectoryW(MAX_PATH, cwd);
    // A private install folder holding just the test plug-in keeps the search below from finding
    // another one. The plug-in must be copied in before LoadPlugins runs.
    const std::wstring install = loose.path + L"\\program", plugins = install + L"\\Plugin";
    CreateDirectoryW(install.c_str(), nullptr);
    CreateDirectoryW(plugins.c_str(), nullptr);
    ASSERT_TRUE(CopyFileW((TestDir() + L"\\viewer_plugins\\imgtest.plg").c_str(), (plugins + L"\\imgtest.plg").c_str(), FALSE));
    const std::wstring keptInstall = g.szInstallDir;
    lstrcpynW(g.szInstallDir, install.c_str(), MAX_PATH);
    LoadPlugins();
    SetCurrentDirectoryW(cwd);
    int id = 0;
    // Stops at the first entry of type 2, the image plug-ins. An id of 0 means none was found, and
    // numbers without an entry are skipped.
    for (int i = PLUGIN_ID_FIRST; i <= PLUGIN_ID_LAST && !id; ++i)
        if (const PLUGIN_ENTRY *e = FindPluginEntry(i); e && e->nType == 2) id = i;
    ASSERT_TRUE(id) << "the image plug-in is listed";
    const std::wstring file = Loose(L"plug.bmp");
    ASSERT_TRUE(WritePicture(file, 40, 30, CORVELL_IMG_BMP, Halves));
    IMG_WND *rec = Open(file);
    ASSERT_TRUE(rec);
    HWND hwnd = rec->hWnd;
    // Tells the plug-in what to do on its next run through a text file beside it, written without
    // a terminator.
    auto mode = [&](const char *m) {
        SaveFile((plugins + L"\\mode.txt").c_str(), m, DWORD(strlen(m)), nullptr, nullptr);
    };
    mode("same");
    SendMessageW(hwnd, WM_COMMAND, MAKEWPARAM(id, 0), 0);
    SetCurrentDirectoryW(cwd);
    EXPECT_FALSE(Rec(hwnd)->pUndoDib) << "the same picture back: no change";
    EXPECT_EQ(DibPixel(Rec(hwnd)->pDib, 5, 5), RGB(255, 0, 0));
    mode("invert");
    SendMessageW(hwnd, WM_COMMAND, MAKEWPARAM(id, 0), 0);
    SetCurrentDirectoryW(cwd);
    ASSERT_TRUE(Rec(hwnd)->pUndoDib);
    EXPECT_EQ(DibPixel(Rec(hwnd)->pDib, 5, 5), RGB(0, 255, 255));
    // The undo picture holds the state before the command: red here, while the shown picture is
    // its inverse, cyan.
    EXPECT_EQ(DibPixel(Rec(hwnd)->pUndoDib, 5, 5), RGB(255, 0, 0));
    FreePtr(&Rec(hwnd)->pUndoDib);
    // The path environment and the install folder belong to the whole process, so both are put
    // back for the tests that follow.
    RestorePathEnv();
    lstrcpynW(g.szInstallDir, keptInstall.c_str(), MAX_PATH);
}

// An album frame's picture handed to an image plug-in goes with the frame's memo and sound
// files; a loose picture has neither.
TEST_F(ImgOpen, AnImagePlugInGetsTheFramesMemoAndSound)
{
    wchar_t cwd[MAX_PATH];
    GetCurrentDirectoryW(MAX_PATH, cwd);
    const std::wstring install = loose.path + L"\\program", plugins = install + L"\\Plugin";
    CreateDirectoryW(install.c_str(), nullptr);
    CreateDirectoryW(plugins.c_str(), nullptr);
    ASSERT_TRUE(CopyFileW((TestDir() + L"\\viewer_plugins\\imgtest.plg").c_str(), (plugins + L"\\imgtest.plg").c_str(), FALSE));
    const std::wstring keptInstall = g.szInstallDir;
    lstrcpynW(g.szInstallDir, install.c_str(), MAX_PATH);
    LoadPlugins();
    SetCurrentDirectoryW(cwd);
    int id = 0;
    for (int i = PLUGIN_ID_FIRST; i <= PLUGIN_ID_LAST && !id; ++i)
        if (const PLUGIN_ENTRY *e = FindPluginEntry(i); e && e->nType == 2) id = i;
    ASSERT_TRUE(id);
    SaveFile((plugins + L"\\mode.txt").c_str(), "paths", 5, nullptr, nullptr);
    MakeAlbums(1, {L"frame.bmp"});
    const std::wstring picture = AlbumFolder(0) + L"\\frame.bmp";
    // Memo and sound share the picture's base name and differ in extension. The flags set below
    // mark the frame as having them.
    const std::wstring memo = AlbumFolder(0) + L"\\frame.txt", sound = AlbumFolder(0) + L"\\frame.wav";
    ASSERT_TRUE(WritePicture(picture, 40, 30, CORVELL_IMG_BMP, Halves));
    SaveFile(memo.c_str(), "memo", 4, nullptr, nullptr);
    SaveFile(sound.c_str(), "RIFF", 4, nullptr, nullptr);
    SetFrameFlag(&Album(0).lpFrame[0], FRMFLAG_MEMO, TRUE);
    SetFrameFlag(&Album(0).lpFrame[0], FRMFLAG_SOUND, TRUE);
    // Opens the picture, runs the plug-in on it, returns the lines it wrote and closes the window
    // again. If the picture does not open, the list is empty and the caller's size check fails.
    auto handed = [&](const std::wstring &file, int nAbm) {
        IMG_WND *rec = Open(file, nAbm);
        std::vector<std::wstring> lines;
        if (!rec) return lines;
        HWND hwnd = rec->hWnd;
        // Removes the result of an earlier run, so a plug-in that writes nothing cannot pass with
        // old lines.
        DeleteFileW((plugins + L"\\paths.txt").c_str());
        SendMessageW(hwnd, WM_COMMAND, MAKEWPARAM(id, 0), 0);
        SetCurrentDirectoryW(cwd);
        const auto bytes = testing_util::ReadBytes(plugins + L"\\paths.txt");
        std::wstring text(reinterpret_cast<const wchar_t *>(bytes.data()), bytes.size() / sizeof(wchar_t));
        // Unlike Logged this keeps empty lines, since an empty line is how a missing memo or sound
        // shows. "a.bmp\n\n\n" gives three entries, the last two empty; text after the last line
        // feed is ignored.
        for (size_t at = 0, nl; (nl = text.find(L'\n', at)) != std::wstring::npos; at = nl + 1)
            lines.push_back(text.substr(at, nl - at));
        DestroyWindow(hwnd);
        return lines;
    };
    const auto frame = handed(picture, 0);
    ASSERT_EQ(frame.size(), 3u);
    // Compared without regard to case, as Windows file names are.
    EXPECT_EQ(_wcsicmp(frame[0].c_str(), picture.c_str()), 0) << frame[0];
    EXPECT_EQ(_wcsicmp(frame[1].c_str(), memo.c_str()), 0) << frame[1];
    EXPECT_EQ(_wcsicmp(frame[2].c_str(), sound.c_str()), 0) << frame[2];
    const std::wstring file = Loose(L"alone.bmp");
    ASSERT_TRUE(WritePicture(file, 40, 30, CORVELL_IMG_BMP, Halves));
    const auto alone = handed(file, -1);
    ASSERT_EQ(alone.size(), 3u);
    EXPECT_EQ(alone[1], L"");
    EXPECT_EQ(alone[2], L"");
    RestorePathEnv();
    lstrcpynW(g.szInstallDir, keptInstall.c_str(), MAX_PATH);
}

} // namespace
