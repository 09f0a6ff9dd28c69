/*
 * Checks how a start request reaches the program, either as a command file in profile format or as
 * file names on the command line. A fixture points the globals at a fresh test folder, and the
 * tests then call the real functions and read the results back from disk, from `g_cmdFile` and
 * from `g`. A function line is first turned into a command file, whose path replaces the line in
 * the caller's buffer, and that path is then loaded. Loading also writes slide show keys into the
 * stored settings block of the profile, so several tests compare that block byte by byte.
 */
#include "main/entry/command_file.h"
#include "main/startup/globals.h"
#include "main/startup/modal.h"
#include "main/startup/tests/test_util.h"
#include "main/viewer/slideshow_settings.h"
#include "shared/le_bytes.h"
#include <gtest/gtest.h>
#include <vector>

namespace {

struct CommandFileTest : ::testing::Test {
    // Copied while the fixture is constructed, before SetUp changes the globals, so TearDown can
    // put back the untouched state.
    GLOBAL_DATA saved = g;
    std::wstring dir = MakeTestDir(L"cmdfile");
    // The name holds a blank and non-ASCII characters, so quoting and wide paths are exercised
    // wherever it is used. It is built from dir, which therefore has to be declared first.
    std::wstring photo = dir + L"\\写真 1.jpg";
    void SetUp() override
    {
        g.bDataWritable = 1;
        g.bViewer = 0;
        g.bModal = 0;
        g.hInst = GetModuleHandleW(nullptr);
        CreateDirectoryW((dir + L"\\TempDir").c_str(), nullptr);
        wcscpy(g.szTempDir, (dir + L"\\TempDir").c_str());
        wcscpy(g.szProfile, (dir + L"\\Profile.dat").c_str());
        WriteBytes(photo, "jpeg", 4);
        g_cmdFile = {};
    }
    void TearDown() override
    {
        // Both cleanups run before g is restored: the file list pointer lives in g, and restoring
        // first would overwrite it while its memory is still held.
        ClearCommandFile();
        FreeCommandLineFiles();
        g = saved;
    }
    std::wstring Ini(const wchar_t *s, const wchar_t *k, const std::wstring &f)
    {
        wchar_t buf[512] = L"";
        GetPrivateProfileStringW(s, k, L"<none>", buf, 512, f.c_str());
        return buf;
    }
    // Writes the body as UTF-16 with a byte order mark in front. Without the mark the profile
    // functions would read the bytes in the ANSI code page and the Japanese names would not
    // survive. The file name is fixed, so a second call in one test replaces the first file.
    std::wstring WriteCmdFile(const wchar_t *body)
    {
        std::wstring f = dir + L"\\CMDFILE";
        std::wstring text = std::wstring(L"\xFEFF") + body;
        WriteBytes(f, text.data(), text.size() * 2);
        return f;
    }
};

} // namespace

TEST_F(CommandFileTest, FunctionLinesBecomeACommandFileInCmdTemp)
{
    wchar_t text[MAX_PATH] = L"";
    swprintf(text, MAX_PATH, L"function=SLIDESHOW \"%ls\"", photo.c_str());
    // The buffer is both input and output: after a result of 1 it holds the path of the command
    // file, which the checks below use as their profile file name.
    ASSERT_EQ(MakeCommandFile(text), 1);
    std::wstring cmdTemp = std::wstring(g.szTempDir) + L"\\CMDTEMP";
    EXPECT_EQ(std::wstring(text), cmdTemp + L"\\CMDFILE");
    EXPECT_EQ(Ini(L"operation", L"function", text), L"SLIDESHOW");
    // src0 names the copy in CMDTEMP, not the photo that was passed in.
    EXPECT_EQ(Ini(L"file", L"src0", text), cmdTemp + L"\\写真 1.jpg");
    EXPECT_TRUE(FileExists(cmdTemp + L"\\写真 1.jpg"));
    EXPECT_EQ(MakeCommandFile(text), 1);  // names a command file already

    ASSERT_EQ(LoadCommandFile(text), 0);
    EXPECT_EQ(g_cmdFile.nCommand, CMDFILE_CMD_SLIDESHOW);
    ASSERT_EQ(g_cmdFile.nPhotoList, 1);
    EXPECT_EQ(std::wstring(g_cmdFile.lpPhotoList), cmdTemp + L"\\写真 1.jpg");
}

TEST_F(CommandFileTest, LinesThatAreNoCommandFile)
{
    std::wstring quoted = L"\"" + photo + L"\"";
    // One defect per line: nothing at all, no function name, no file, blanks instead of a file, a
    // blank where the name should start, a name of 64 letters, a file that does not exist, a wrong
    // keyword, and a path that does not end in CMDFILE.
    const std::wstring lines[] = {
        L"",
        L"function=",
        L"function=SLIDESHOW",
        L"function=SLIDESHOW   ",
        L"function= " + quoted,
        L"function=" + std::wstring(64, L'A') + L" " + quoted,
        L"function=SLIDESHOW \"" + dir + L"\\missing.jpg\"",
        L"func=SLIDESHOW " + quoted,
        dir + L"\\NOTCMD",
    };
    for (const std::wstring &line : lines) {
        wchar_t text[MAX_PATH * 2];
        wcscpy(text, line.c_str());
        EXPECT_EQ(MakeCommandFile(text), 0) << line;
        // A refused line has to stay as it was, because the caller's buffer is rewritten on
        // success.
        EXPECT_EQ(std::wstring(text), line);
    }
    wchar_t ok[MAX_PATH];
    // The other side of the length limit: 63 letters are accepted where 64 were refused above.
    swprintf(ok, MAX_PATH, L"function=%ls %ls", std::wstring(63, L'A').c_str(), quoted.c_str());
    EXPECT_EQ(MakeCommandFile(ok), 1);

    // While the data folder cannot be written the command file cannot be made either.
    g.bDataWritable = 0;
    // The line is written anew because the accepted call replaced the buffer's text with a path.
    swprintf(ok, MAX_PATH, L"function=SLIDESHOW %ls", quoted.c_str());
    EXPECT_EQ(MakeCommandFile(ok), 0);
    // The accepted call used the same photo, so this also requires that no copy from it is left
    // behind.
    EXPECT_FALSE(FileExists(std::wstring(g.szTempDir) + L"\\CMDTEMP\\写真 1.jpg"));
}

// A second start comes before the temporary folder setting is read: no hand-over folder is made
// at the root of the drive, and a folder of the user's own there is left as it is.
TEST_F(CommandFileTest, NoTemporaryFolderMakesNoCommandFileAndLeavesTheDriveRootAlone)
{
    wchar_t cwd[MAX_PATH];
    GetCurrentDirectoryW(MAX_PATH, cwd);
    // A path that starts with a single backslash resolves against the current drive, so the
    // current directory is moved to the drive that holds the test folder before the root path is
    // worked out.
    SetCurrentDirectoryW(dir.c_str());
    wchar_t rootTemp[MAX_PATH];
    ASSERT_TRUE(GetFullPathNameW(L"\\CMDTEMP", MAX_PATH, rootTemp, nullptr));
    const std::wstring mine = std::wstring(rootTemp) + L"\\mine.txt";
    CreateDirectoryW(rootTemp, nullptr);
    WriteBytes(mine, "user", 4);
    // With an empty setting, appending "\CMDTEMP" would give a path at the drive root, which is
    // the folder prepared above.
    g.szTempDir[0] = 0;
    // The second pass, with writing allowed, leaves the empty folder setting as the reason for the
    // refusal.
    for (int writable : {0, 1}) {
        SCOPED_TRACE(writable ? "settings writable" : "settings not writable yet");
        g.bDataWritable = writable;
        const std::wstring line = L"function=SLIDESHOW \"" + photo + L"\"";
        wchar_t text[MAX_PATH];
        wcscpy(text, line.c_str());
        EXPECT_EQ(MakeCommandFile(text), 0);
        EXPECT_EQ(std::wstring(text), line);
        EXPECT_TRUE(FileExists(mine)) << "the user's file at the drive root is gone";
        EXPECT_FALSE(FileExists(std::wstring(rootTemp) + L"\\CMDFILE"));
        EXPECT_FALSE(FileExists(std::wstring(rootTemp) + L"\\写真 1.jpg"));
        ClearCommandFile();
        EXPECT_TRUE(FileExists(mine));
    }
    DeleteFileW(mine.c_str());
    DeleteFileW((std::wstring(rootTemp) + L"\\CMDFILE").c_str());
    DeleteFileW((std::wstring(rootTemp) + L"\\写真 1.jpg").c_str());
    // This removes a folder only when it is empty, hence the deletions before it; a folder holding
    // other files stays.
    RemoveDirectoryW(rootTemp);
    SetCurrentDirectoryW(cwd);
}

TEST_F(CommandFileTest, PhotosStopAtTheFirstGapAndAlbumKeysHaveTheirDefaults)
{
    // src1 is left out on purpose: reading stops there, so src2 is not counted although its photo
    // exists.
    std::wstring f = WriteCmdFile((L"[file]\r\nsrc0=" + photo + L"\r\nsrc2=" + photo +
                                   L"\r\n[album]\r\nname=現場\r\nmag=80\r\nslider=0\r\npagecurl=5\r\n")
                                      .c_str());
    ASSERT_EQ(LoadCommandFile(f.c_str()), 0);
    EXPECT_EQ(g_cmdFile.nPhotoList, 1);
    EXPECT_EQ(g_cmdFile.nCommand, 0);
    const CMDFILE_ALBUM &a = g_cmdFile.album;
    EXPECT_STREQ(a.szName, L"現場");
    EXPECT_EQ(a.nMag, 80);
    // From here on, values whose keys are absent from the file show the defaults, such as 3 here
    // and 1 for the thumbnail type.
    EXPECT_EQ(a.nSfc, 3);
    EXPECT_EQ(a.nThumbType, 1);
    EXPECT_EQ(a.bHideSldr, 1);  // slider=0 kept inverted
    EXPECT_EQ(a.bHideCurl, 0);  // any nonzero value shows it
    EXPECT_EQ(a.bHidePgNum, 0);
    EXPECT_EQ(a.bFixFreeImg, 1);
    EXPECT_EQ(a.bHideFreeSel, 0);
    EXPECT_EQ(LoadCommandFile(L""), -1);
}

TEST_F(CommandFileTest, SlideShowKeysOverwriteTheStoredSettingsBlock)
{
    uint8_t block[SLIDESHOW_SETTINGS_BYTES];
    // A pattern without zeros makes kept bytes recognisable: bytes 8 to 11 hold A8, A9, AA and AB,
    // which neither clearing nor a default would produce.
    for (size_t i = 0; i < SLIDESHOW_SETTINGS_BYTES; ++i) block[i] = uint8_t(0xA0 + i % 16);
    WritePrivateProfileStructW(L"SlideShow", L"Data1", block, sizeof block, g.szProfile);
    // The function name is in lower case here and still has to select the slide show command.
    std::wstring body = L"[operation]\r\nfunction=slideshow\r\n[SLDSHOW]\r\nTIME=4\r\nFONT_BOLD=1\r\nFONT_ITARIC=1\r\n"
                        L"FONT=" + std::wstring(40, L'字') + L"\r\nBACK_COLOR_R=1\r\nBACK_COLOR_G=2\r\nBACK_COLOR_B=3\r\n"
                        L"BGM_MAX_T(=12\r\nCTRL_PANEL=1\r\n";
    for (int i = 0; i < 12; ++i) body += L"BGM_SRC" + std::to_wstring(i) + L"=C:\\bgm" + std::to_wstring(i) + L".wav\r\n";
    std::wstring f = WriteCmdFile(body.c_str());
    ASSERT_EQ(LoadCommandFile(f.c_str()), 0);
    EXPECT_EQ(g_cmdFile.nCommand, CMDFILE_CMD_SLIDESHOW);

    uint8_t back[SLIDESHOW_SETTINGS_BYTES] = {};
    // The call fails when the stored size or checksum does not match, so it also proves that the
    // block was written back at its full size.
    ASSERT_TRUE(GetPrivateProfileStructW(L"SlideShow", L"Data1", back, sizeof back, g.szProfile));
    EXPECT_EQ(le::I32(back + 0), 4);
    EXPECT_EQ(le::I32(back + 4), 0);                    // REPEAT default
    EXPECT_EQ(le::U32(back + 8), le::U32(block + 8));   // bytes 8 to 11 keep their value
    EXPECT_EQ(le::I32(back + 12), 1);                   // EFFECT default
    EXPECT_EQ(le::I32(back + 44), FW_BOLD);
    EXPECT_EQ(back[48], 1);
    wchar_t face[40];
    le::GetWStr(back + 56, 32, face, 40);
    // The field takes 32 characters including the terminator, so the 40 characters of the FONT key
    // are cut to 31.
    EXPECT_EQ(std::wstring(face), std::wstring(31, L'字'));
    EXPECT_EQ(le::U32(back + 120), RGB(1, 2, 3));
    EXPECT_EQ(le::U32(back + 124), RGB(255, 255, 255));
    EXPECT_EQ(le::I32(back + 132), 1);  // music was read
    EXPECT_EQ(le::I32(back + 136), 0);  // CTRL_PANEL stored inverted
    EXPECT_EQ(le::I32(back + 144), 1);
    EXPECT_STREQ(g_cmdFile.szBgm[9], L"C:\\bgm9.wav");
}

// What the keys do not name (bytes 8 to 11 and, without music keys, the music flag) is taken
// from whichever form the profile still stores, never from a block read as zeros.
TEST_F(CommandFileTest, SlideShowKeysKeepWhatAnOlderStoredFormHolds)
{
    struct Case {
        const wchar_t *key;
        size_t bytes;
        size_t bgmAt;       // where the form keeps the music flag
        uint32_t reserved;  // bytes 8 to 11 afterwards
        int32_t bgm;        // the music flag stored and kept
    } cases[] = {
        {L"Data1", SLIDESHOW_DATA1_OLD_BYTES, 2732, 0x5A5A1234u, 1},
        {L"Data0", SLIDESHOW_DATA0_BYTES, 132, 0x0BADF00Du, 0},
        {nullptr, 0, 0, 0, 1},  // nothing stored: the slide show's own defaults
    };
    std::wstring f = WriteCmdFile(L"[operation]\r\nfunction=SLIDESHOW\r\n[SLDSHOW]\r\nTIME=7\r\n");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.key ? c.key : L"none");
        // Loading writes a Data1 block itself, so without this deletion the next case would find
        // the previous result instead of its own older form.
        DeleteFileW(g.szProfile);
        if (c.key) {
            std::vector<uint8_t> old(c.bytes, 0);
            le::PutU32(old.data() + 8, c.reserved);
            // The flag sits at byte 2732 in one form and at 132 in the other, yet it is expected
            // at 132 of the new block in both cases.
            le::PutI32(old.data() + c.bgmAt, c.bgm);
            ASSERT_TRUE(WritePrivateProfileStructW(L"SlideShow", c.key, old.data(), UINT(old.size()), g.szProfile));
        }
        ASSERT_EQ(LoadCommandFile(f.c_str()), 0);
        uint8_t back[SLIDESHOW_SETTINGS_BYTES] = {};
        ASSERT_TRUE(GetPrivateProfileStructW(L"SlideShow", L"Data1", back, sizeof back, g.szProfile));
        EXPECT_EQ(le::I32(back + 0), 7);
        EXPECT_EQ(le::U32(back + 8), c.reserved);
        EXPECT_EQ(le::I32(back + 132), c.bgm);
        ClearCommandFile();
    }
}

TEST_F(CommandFileTest, ARequestInTheModalStateIsRefusedWithABox)
{
    std::wstring f = WriteCmdFile((L"[file]\r\nsrc0=" + photo + L"\r\n").c_str());
    // Two levels are opened and one is closed, which shows that the state is counted: a plain flag
    // would already be off at the load below.
    BeginModal();
    BeginModal();
    EndModal(nullptr);  // still inside the outer level
    {
        // The box would wait for a user, so the answerer has to exist before the load that raises
        // it.
        BoxAnswerer answer(IDOK);
        EXPECT_EQ(LoadCommandFile(f.c_str()), -1);
        EXPECT_EQ(BoxAnswerer::s_seen, 1);
    }
    EndModal(nullptr);
    EXPECT_EQ(g_cmdFile.nPhotoList, 0);
    EXPECT_EQ(LoadCommandFile(f.c_str()), 0);
    EXPECT_EQ(g_cmdFile.nPhotoList, 1);
}

TEST_F(CommandFileTest, CommandLinesNameFilesByBlanksOrAsAWhole)
{
    std::wstring a = dir + L"\\a.jpg", b = dir + L"\\b.jpg", c = dir + L"\\c.jpg";
    // The files must exist, since a name without a file is left out of the list, as the cases with
    // missing.jpg show.
    for (auto *p : {&a, &b, &c}) WriteBytes(*p, "x", 1);
    struct {
        std::wstring line;
        std::vector<std::wstring> files;
    } cases[] = {
        {a + L" " + b + L" " + c, {a, b, c}},
        {photo, {photo}},  // one path holding a blank
        {a + L" " + dir + L"\\missing.jpg", {a}},
        {dir + L"\\missing.jpg", {}},
        {dir, {dir}},  // a folder
    };
    for (auto &t : cases) {
        EXPECT_EQ(ParseCommandLineFiles(t.line.c_str()), 0);
        ASSERT_EQ(g.nFileList, int(t.files.size())) << t.line;
        // The list is one flat array with MAX_PATH characters per entry, so the third name starts
        // at character 520.
        for (size_t i = 0; i < t.files.size(); ++i) EXPECT_EQ(std::wstring(g.lpFileList + i * MAX_PATH), t.files[i]);
        if (t.files.empty()) { EXPECT_EQ(g.lpFileList, nullptr); }
    }
    FreeCommandLineFiles();
    EXPECT_EQ(ParseCommandLineFiles(L""), 0);
    EXPECT_EQ(g.nFileList, 0);
}
