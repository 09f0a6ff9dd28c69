// The viewer and slide-show outputs: which program files go, the albums offered, the linked
// frames brought into the copies, the output written through its dialogs, and the written
// launcher starting the copied program in viewer mode with the albums.
#include <gtest/gtest.h>
#include <ole2.h>
#include <shlobj.h>
#include <tlhelp32.h>
#include <atomic>
#include <functional>
#include <thread>
#include <string>
#include <vector>

#include "main/albumcommands/tests/abmcmd_test_util.h"
#include "main/composer/composer_commands.h"
#include "main/composer/viewer_output.h"
#include "main/photoinfo/delivery_handoff.h"
#include "main/startup/profile_writers.h"
#include "main/storage/bookshelf_folders.h"
#include "main/storage/netprof_file.h"
#include "main/startup/media_types.h"
#include "main/startup/tests/dialog_steps.h"
#include "shared/album_profile/album_profile.h"
#include "shared/testing/program_folder.h"
#include "shared/testing/screens.h"
#include "platform/scoped_handles.h"
#include "shared/caldrix/photodb.h"
#include "shared/testing/message_boxes.h"
#include <algorithm>

using namespace abmcmdtest;

namespace {

std::wstring Ini(const std::wstring &file, const wchar_t *section, const wchar_t *key)
{
    wchar_t v[512] = L"";
    GetPrivateProfileStringW(section, key, L"(none)", v, 512, file.c_str());
    return v;
}

void Mkdir(const std::wstring &p) { CreateDirectoryW(p.c_str(), nullptr); }

// Chooses the folder in the shell's folder browser and confirms it. The browser may still be
// filling or refreshing its tree, which can take the selection away: it is set again until the
// tree shows it.
void ChooseInBrowser(HWND browser, const std::wstring &folder)
{
    HWND tree = nullptr;
    EnumChildWindows(
        browser,
        [](HWND w, LPARAM p) -> BOOL {
            if (orvtest::ClassOf(w) != L"SysTreeView32") return TRUE;
            *reinterpret_cast<HWND *>(p) = w;
            return FALSE;
        },
        LPARAM(&tree));
    const std::wstring name = folder.substr(folder.find_last_of(L'\\') + 1);
    for (int tries = 0; tries < 50; ++tries) {
        SendMessageW(browser, BFFM_SETSELECTIONW, TRUE, LPARAM(folder.c_str()));
        orvtest::PumpFor(50);
        wchar_t text[MAX_PATH] = L"";
        TVITEMW item = {};
        item.mask = TVIF_TEXT;
        item.hItem = tree ? TreeView_GetSelection(tree) : nullptr;
        item.pszText = text;
        item.cchTextMax = MAX_PATH;
        if (item.hItem && TreeView_GetItem(tree, &item) && name == text) break;
    }
    PostMessageW(browser, WM_COMMAND, IDOK, 0);
}

// The steps answering one output: the album dialog (viewer output only), the size question,
// the folder browser given each of `folders` in turn (a refused one brings a box first), the
// question naming the folder and the closing information. The texts of the boxes are kept.
struct OutputSteps {
    std::vector<std::wstring> boxes;
    std::vector<DialogSteps::Step> steps;
    std::unique_ptr<DialogSteps> run;
    OutputSteps(bool viewer, const std::vector<std::wstring> &folders)
    {
        auto box = [this](int answer) {
            return DialogSteps::Step{L"#box", [this, answer](HWND b) {
                                         boxes.push_back(BoxText(b));
                                         PostMessageW(b, WM_COMMAND, answer, 0);
                                     }};
        };
        if (viewer)
            steps.push_back({L"ビューワ出力", [](HWND d) { PostMessageW(d, WM_COMMAND, 16013, 0); }, 16013});
        steps.push_back(box(IDYES));
        for (size_t i = 0; i < folders.size(); ++i) {
            const std::wstring f = folders[i];
            steps.push_back({L"フォルダの選択", [f](HWND b) { ChooseInBrowser(b, f); }});
            if (i + 1 < folders.size()) steps.push_back(box(IDOK));
        }
        steps.push_back(box(IDYES));
        steps.push_back(box(IDOK));
        run = std::make_unique<DialogSteps>(steps);
    }
};

// A bookshelf whose album 0 holds a picture and a frame linked to a file outside the album
// (with a memo beside it, and no sound).
struct OutputShelf : Shelf {
    std::wstring outside = root / L"outside";
    OutputShelf()
    {
        wcscpy(g.szAppDataDir, root.path.c_str());
        Mkdir(outside);
        OleInitialize(nullptr);
    }
    ~OutputShelf() { OleUninitialize(); }
    int AddWithPictures(const wchar_t *title, const wchar_t *picture)
    {
        const int i = AddAlbum(title, 6);
        WritePicture(Folder(i) + L"\\" + picture);
        wcscpy(Album(i).lpFrame[0].szFile, picture);
        Album(i).lpFrame[0].nKind = GetMediaFileType((Folder(i) + L"\\" + picture).c_str());
        const std::wstring link = outside + L"\\link" + std::to_wstring(i) + L".jpg";
        WritePicture(link);
        testing_util::WriteString(outside + L"\\link" + std::to_wstring(i) + L".txt", "memo");
        ABM_FRAME &f = Album(i).lpFrame[1];
        wcscpy(f.szFile, link.c_str());
        f.nKind = ABM_KIND_LINK;
        SetFrameFlag(&f, FRMFLAG_MEMO, TRUE);
        SetFrameFlag(&f, FRMFLAG_SOUND, TRUE);
        EXPECT_EQ(SaveAlbumProfile(&Album(i), 0, 0, 1), 1);
        return i;
    }
};

// The copied album's frames: the picture's and the linked frame's files are inside it.
void ExpectLinkBroughtIn(const std::wstring &album, int i)
{
    ALBUMPROFILEHDRG9 hdr;
    std::vector<ABM_PROFILE_FRAME> frames;
    ASSERT_TRUE(ReadAbmProfileFile((album + L"\\MMalbum").c_str(), &hdr, &frames)) << album;
    ASSERT_GE(frames.size(), 2u);
    const ABM_FRAME &f = frames[1].frame;
    const std::wstring name = L"link" + std::to_wstring(i) + L".jpg";
    EXPECT_EQ(std::wstring(f.szFile), name) << "a name inside the album";
    EXPECT_NE(f.nKind, unsigned(ABM_KIND_LINK));
    EXPECT_TRUE(IsJpegFormat(int(f.nKind))) << f.nKind;
    EXPECT_TRUE(Exists(album + L"\\" + name));
    EXPECT_TRUE(Exists(album + L"\\link" + std::to_wstring(i) + L".txt"));
    EXPECT_TRUE(GetFrameFlag(&f, FRMFLAG_MEMO)) << "the memo came along";
    EXPECT_FALSE(GetFrameFlag(&f, FRMFLAG_SOUND)) << "there was no sound to bring";
}

} // namespace

TEST(ViewerOutput, TheProgramFileRule)
{
    struct Case {
        const wchar_t *name;
        int onlyJpeg, excluded;
    } cases[] = {
        {L"addrbook.dat", 0, 1}, {L"ADDRBOOK.DAT", 1, 1}, {L"LFPNG15u.DLL", 1, 1}, {L"lfkodak.dll", 1, 1},
        {L"LFPNG15u.DLL", 0, 0}, {L"CORVELL.DLL", 1, 0},  {L"ORVANTE.BIN", 1, 0},  {L"pinf.dat", 1, 0},
        {L"x.manifest", 1, 0},   {L"VBANNER", 1, 0},      {L"vplate", 1, 0},       {L"POMTREL.EXE", 1, 0},
        {L"ORVANTE.EXE", 1, 1},  {L"Code.mdb", 1, 1},     {L"readme.txt", 1, 1},   {L"BANNER", 1, 1},
    };
    for (const Case &c : cases) EXPECT_EQ(IsExcludedFromViewer(c.name, c.onlyJpeg) != 0, c.excluded != 0) << c.name;
}

TEST(ViewerOutput, OfferedAlbumsLeaveOutPasswordProtectedOnes)
{
    Shelf s;
    for (const wchar_t *t : {L"護岸工", L"舗装工", L"橋脚工"}) s.AddAlbum(t, 6);
    testing_util::WriteString(s.Folder(1) + L"\\password", "locked");
    struct Case {
        int focus;
        std::vector<int> offered;
    } cases[] = {{-1, {0, 2}}, {2, {2}}, {1, {}}};
    for (const Case &c : cases) {
        g.bks.nFocusAbm = c.focus;
        int *list = nullptr, n = 0;
        ASSERT_EQ(GetUnlockedAlbumList(&list, &n), 1);
        EXPECT_EQ(std::vector<int>(list, list + n), c.offered) << "focus " << c.focus;
        FreePtr(&list);
    }
    EXPECT_EQ(IsFolderEmpty(s.Folder(0).c_str()), 0);
    EXPECT_EQ(IsFolderEmpty(s.temp.c_str()), 1);
    EXPECT_EQ(IsFolderEmpty((s.root / L"none").c_str()), 1);
}

TEST(ViewerOutput, LinkedFramesComeIntoTheCopyAndADamagedProfileIsRefused)
{
    OutputShelf s;
    s.AddWithPictures(L"護岸工", L"P1.JPG");
    const std::wstring copy = s.root / L"copy";
    ASSERT_TRUE(RecursiveCopy(s.Folder(0).c_str(), copy.c_str(), TRUE));
    ASSERT_EQ(CopyLinkedFramesIntoAlbumCopy(copy.c_str(), 0), 1);
    ExpectLinkBroughtIn(copy, 0);
    // A second link to the same file gets a name of its own unless names are kept.
    EXPECT_EQ(CopyLinkedFramesIntoAlbumCopy(s.Folder(0).c_str(), 0), 1);
    EXPECT_TRUE(Exists(s.Folder(0) + L"\\link0.jpg"));

    // A profile cut short is left as it is.
    const std::wstring cut = s.root / L"cut";
    ASSERT_TRUE(RecursiveCopy(copy.c_str(), cut.c_str(), TRUE));
    const std::string whole = testing_util::ReadString(cut + L"\\MMalbum");
    testing_util::WriteString(cut + L"\\MMalbum", whole.substr(0, 10240 + 300));
    EXPECT_EQ(CopyLinkedFramesIntoAlbumCopy(cut.c_str(), 0), 0);
    EXPECT_EQ(testing_util::ReadString(cut + L"\\MMalbum"), whole.substr(0, 10240 + 300));
}

// A linked picture brought into the album copy never writes over a file of the copy, with names
// kept or not: a picture of its name there, or a file of its base name (another picture's memo),
// gives it a numbered name, and its memo comes along under that name.
TEST(ViewerOutput, ALinkedPictureNeverWritesOverAFileOfTheCopy)
{
    struct Case {
        const char *what;
        const wchar_t *own;      // the album's own file of the link's base name
        const wchar_t *ownMemo;
    } cases[] = {
        {"a picture of the same name", L"link0.jpg", L"link0.txt"},
        {"another picture's memo of the same base name", L"link0.BMP", L"link0.txt"},
    };
    for (const Case &c : cases)
    for (int keep : {0, 1}) {
        SCOPED_TRACE(c.what);
        SCOPED_TRACE(keep ? "names kept" : "names made unique");
        OutputShelf s;
        s.AddWithPictures(L"護岸工", L"P1.JPG");
        WriteFile(s.Folder(0) + L"\\" + c.own, "OWN PICTURE");
        WriteFile(s.Folder(0) + L"\\" + c.ownMemo, "OWN MEMO");
        const std::wstring copy = s.root / L"copy";
        ASSERT_TRUE(RecursiveCopy(s.Folder(0).c_str(), copy.c_str(), TRUE));
        EXPECT_EQ(CopyLinkedFramesIntoAlbumCopy(copy.c_str(), keep), 1);
        EXPECT_EQ(testing_util::ReadString(copy + L"\\" + c.own), "OWN PICTURE");
        EXPECT_EQ(testing_util::ReadString(copy + L"\\" + c.ownMemo), "OWN MEMO");
        ALBUMPROFILEHDRG9 hdr;
        std::vector<ABM_PROFILE_FRAME> frames;
        ASSERT_TRUE(ReadAbmProfileFile((copy + L"\\MMalbum").c_str(), &hdr, &frames));
        ASSERT_GE(frames.size(), 2u);
        EXPECT_STREQ(frames[1].frame.szFile, L"link0(2).jpg");
        EXPECT_EQ(testing_util::ReadString(copy + L"\\link0(2).jpg"), testing_util::ReadString(s.outside + L"\\link0.jpg"));
        if (!keep) {
            EXPECT_EQ(testing_util::ReadString(copy + L"\\link0(2).txt"), "memo") << "the memo under the new name";
        }
    }
}

// The slide-show output of the focused album from a small program folder: the codec files come
// only with a picture that is not JPEG, the settings are those of the copy, no sounds and no
// BOX covers are written, and a folder that is not empty is refused before the chosen one.
TEST(ViewerOutput, SlideShowOutputOfTheFocusedAlbum)
{
    OutputShelf s;
    const std::wstring program = s.install;
    for (const wchar_t *f : {L"CORVELL.DLL", L"LFPNG15u.DLL", L"addrbook.dat", L"readme.txt", L"VBANNER", L"RESPC.GPT",
                             L"ORVANTE.EXE"})
        testing_util::WriteString(program + L"\\" + f, "file");
    for (const wchar_t *d : {L"SNDEFCT", L"TRANS", L"COVER", L"COVER\\BOX", L"Manual"}) Mkdir(program + L"\\" + d);
    testing_util::WriteString(program + L"\\SNDEFCT\\pushbtn.wav", "wav");
    testing_util::WriteString(program + L"\\TRANS\\t.dat", "trans");
    testing_util::WriteString(program + L"\\COVER\\BOX\\b.bmp", "box");
    WritePrivateProfileStringW(L"smail", L"server", L"mail.example", g.szProfile);
    WritePrivateProfileStringW(L"common", L"Bookshelf_x1", L"120", g.szProfile);
    WritePrivateProfileStringW(L"common", L"DataDir", L"D:\\elsewhere", g.szBksProf);
    WritePrivateProfileStringW(L"common", L"BksVal", L"secret", g.szBksProf);
    const int jpeg = s.AddWithPictures(L"護岸工", L"P1.JPG"), png = s.AddWithPictures(L"舗装工", L"P1.PNG");

    struct Case {
        int album;
        bool codecs;
    } cases[] = {{jpeg, false}, {png, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.album);
        const std::wstring out = s.root / (L"out" + std::to_wstring(c.album)), busy = s.root / L"busy";
        Mkdir(out);
        Mkdir(busy);
        testing_util::WriteString(busy + L"\\x", "x");
        g.bks.nFocusAbm = c.album;
        OutputSteps steps(false, {busy, out});
        ASSERT_EQ(OutputWithViewerCmdProc(nullptr, 1), 1) << (steps.boxes.empty() ? L"" : steps.boxes.back());
        ASSERT_EQ(steps.boxes.size(), 4u);
        EXPECT_NE(steps.boxes[0].find(L"MB の空き領域が必要です"), std::wstring::npos) << steps.boxes[0];
        EXPECT_NE(steps.boxes[1].find(L"空のフォルダを指定してください"), std::wstring::npos) << steps.boxes[1];
        EXPECT_NE(steps.boxes[2].find(out), std::wstring::npos) << steps.boxes[2];
        EXPECT_EQ(steps.boxes[3], L"スライドショウ出力が完了しました。");

        const std::wstring viewer = out + L"\\viewer";
        EXPECT_EQ(Exists(viewer + L"\\LFPNG15u.DLL"), c.codecs);
        for (const wchar_t *f : {L"CORVELL.DLL", L"BANNER", L"RESPC.GPT", L"Profile.dat", L"TRANS\\t.dat"})
            EXPECT_TRUE(Exists(viewer + L"\\" + f)) << f;
        for (const wchar_t *f : {L"addrbook.dat", L"readme.txt", L"VBANNER", L"ORVANTE.EXE", L"SNDEFCT", L"COVER", L"Manual"})
            EXPECT_FALSE(Exists(viewer + L"\\" + f)) << f;
        EXPECT_TRUE(Exists(out + L"\\VISTOREL.EXE"));
        const std::wstring prof = viewer + L"\\Profile.dat";
        EXPECT_EQ(Ini(prof, L"SlideShow", L"AutoPlay"), L"1");
        EXPECT_EQ(Ini(prof, L"common", L"Bookshelf_x1"), L"0");
        EXPECT_EQ(Ini(prof, L"smail", L"server"), L"(none)");
        EXPECT_EQ(Ini(prof, L"common", L"pcres"), L"RESPC.GPT");
        EXPECT_EQ(Ini(prof, L"common", L"bViewerForPOMTREL"), L"1");
        const std::wstring bks = out + L"\\data\\BKSPROF.DAT";
        EXPECT_EQ(Ini(bks, L"common", L"DataDir"), L"(none)");
        EXPECT_EQ(Ini(bks, L"common", L"BksVal"), L"(none)");
        EXPECT_EQ(Ini(g.szBksProf, L"common", L"ViewerDir"), out);
        EXPECT_FALSE(Exists(out + L"\\data\\1")) << "only the focused album";
        ExpectLinkBroughtIn(out + L"\\data\\0", c.album);
    }
}

// The copy's settings are those of a viewer also where the user's settings files are read-only
// or the data folder cannot be written: the copied files are the output's own.
TEST(ViewerOutput, TheCopysSettingsAreWrittenFromReadOnlySettings)
{
    OutputShelf s;
    testing_util::WriteString(s.install + L"\\CORVELL.DLL", "file");
    WritePrivateProfileStringW(L"smail", L"server", L"mail.example", g.szProfile);
    WritePrivateProfileStringW(L"common", L"Bookshelf_x1", L"120", g.szProfile);
    WritePrivateProfileStringW(L"common", L"DataDir", L"D:\\elsewhere", g.szBksProf);
    g.bks.nFocusAbm = s.AddWithPictures(L"護岸工", L"P1.JPG");
    const BOOL writable = g.bDataWritable;
    for (bool readOnlyFolder : {false, true}) {
        SCOPED_TRACE(readOnlyFolder ? "data folder not writable" : "settings files read-only");
        SetFileAttributesW(g.szProfile, FILE_ATTRIBUTE_READONLY);
        SetFileAttributesW(g.szBksProf, FILE_ATTRIBUTE_READONLY);
        g.bDataWritable = !readOnlyFolder;
        const std::wstring out = s.root / (readOnlyFolder ? L"out folder" : L"out files");
        Mkdir(out);
        int r;
        std::vector<std::wstring> boxes;
        {
            OutputSteps steps(false, {out});
            r = OutputWithViewerCmdProc(nullptr, 1);
            boxes = steps.boxes;
        }
        g.bDataWritable = writable;
        SetFileAttributesW(g.szProfile, FILE_ATTRIBUTE_NORMAL);
        SetFileAttributesW(g.szBksProf, FILE_ATTRIBUTE_NORMAL);
        ASSERT_EQ(r, 1) << (boxes.empty() ? L"" : boxes.back());
        ASSERT_FALSE(boxes.empty());
        EXPECT_EQ(boxes.back(), L"スライドショウ出力が完了しました。");
        const std::wstring prof = out + L"\\viewer\\Profile.dat";
        EXPECT_EQ(Ini(prof, L"SlideShow", L"AutoPlay"), L"1");
        EXPECT_EQ(Ini(prof, L"common", L"Bookshelf_x1"), L"0");
        EXPECT_EQ(Ini(prof, L"smail", L"server"), L"(none)");
        EXPECT_EQ(Ini(prof, L"common", L"bViewerForPOMTREL"), L"1");
        EXPECT_EQ(Ini(out + L"\\data\\BKSPROF.DAT", L"common", L"DataDir"), L"(none)")
            << "the copy never reads the user's data folder";
        EXPECT_EQ(Ini(g.szProfile, L"common", L"Bookshelf_x1"), L"120") << "the user's settings stay";
    }
}

// A program file that cannot be copied and a launcher that cannot be written are each reported,
// and the output does not claim to be finished.
TEST(ViewerOutput, AFailedCopyOrLauncherIsReportedAndNothingClaimsSuccess)
{
    OutputShelf s;
    for (const wchar_t *f : {L"CORVELL.DLL", L"ORVANTE.BIN"}) testing_util::WriteString(s.install + L"\\" + f, "file");
    g.bks.nFocusAbm = s.AddWithPictures(L"護岸工", L"P1.JPG");
    struct Case {
        const wchar_t *name;
        bool lockProgramFile;
        const wchar_t *said;
    } cases[] = {{L"copy", true, L"CORVELL.DLL"}, {L"launcher", false, L"VISTOREL.EXE を書き込めませんでした"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.name)));
        const std::wstring out = s.root / (std::wstring(L"failed ") + c.name);
        Mkdir(out);
        // Another program holds the file: it cannot be read.
        ScopedHandle held;
        if (c.lockProgramFile)
            held.reset(CreateFileW((s.install + L"\\CORVELL.DLL").c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                   OPEN_EXISTING, 0, nullptr));
        std::vector<std::wstring> boxes;
        auto box = [&boxes](int answer, std::function<void()> before = nullptr) {
            return DialogSteps::Step{L"#box", [&boxes, answer, before](HWND b) {
                                         boxes.push_back(BoxText(b));
                                         if (before) before();
                                         PostMessageW(b, WM_COMMAND, answer, 0);
                                     }};
        };
        std::vector<DialogSteps::Step> steps{box(IDYES), {L"フォルダの選択", [out](HWND b) { ChooseInBrowser(b, out); }}};
        if (c.lockProgramFile) {
            steps.push_back(box(IDYES));
        } else {
            // The launcher's name is taken by a folder once the output folder is chosen.
            steps.push_back(box(IDYES, [out] { Mkdir(out + L"\\VISTOREL.EXE"); }));
            steps.push_back(box(IDYES));
        }
        steps.push_back(box(IDOK));
        {
            DialogSteps run(steps);
            EXPECT_EQ(OutputWithViewerCmdProc(nullptr, 1), 0);
        }
        ASSERT_FALSE(boxes.empty());
        EXPECT_NE(boxes.back().find(c.said), std::wstring::npos) << testing::PrintToString(boxes.back());
        for (const std::wstring &b : boxes) EXPECT_EQ(b.find(L"完了"), std::wstring::npos) << testing::PrintToString(b);
    }
}

// The copy keeps the bookshelf's boxes; where their file cannot be written the output says so
// and does not claim to be finished.
TEST(ViewerOutput, TheBoxesOfTheCopyAreWrittenOrTheOutputFails)
{
    OutputShelf s;
    testing_util::WriteString(s.install + L"\\CORVELL.DLL", "file");
    s.AddWithPictures(L"護岸工", L"P1.JPG");
    const std::wstring boxProf = s.data + L"\\boxprof.dat";
    WritePrivateProfileStringW(L"COMMON", L"BOXCNT", L"1", boxProf.c_str());
    WritePrivateProfileStringW(L"BOX1", L"NAME", L"第一工区", boxProf.c_str());
    WritePrivateProfileStringW(L"BOX1", L"ABMFR", L"0", boxProf.c_str());
    WritePrivateProfileStringW(L"BOX1", L"ABMCNT", L"1", boxProf.c_str());
    g.bks.nFocusAbm = -1;
    for (bool blocked : {false, true}) {
        SCOPED_TRACE(blocked ? "box file cannot be written" : "box file written");
        const std::wstring out = s.root / (blocked ? L"boxes blocked" : L"boxes written");
        Mkdir(out);
        std::vector<std::wstring> boxes;
        auto box = [&boxes](int answer, std::function<void()> before = nullptr) {
            return DialogSteps::Step{L"#box", [&boxes, answer, before](HWND b) {
                                         boxes.push_back(BoxText(b));
                                         if (before) before();
                                         PostMessageW(b, WM_COMMAND, answer, 0);
                                     }};
        };
        std::vector<DialogSteps::Step> steps{
            {L"ビューワ出力", [](HWND d) { PostMessageW(d, WM_COMMAND, 16013, 0); }, 16013},
            box(IDYES),
            {L"フォルダの選択", [out](HWND b) { ChooseInBrowser(b, out); }},
            box(IDYES), box(IDOK), box(IDOK)};
        // The name of the box file is taken by a folder as soon as the copy's data folder is made.
        std::atomic<bool> stop{false};
        std::thread taker;
        if (blocked)
            taker = std::thread([&stop, out] {
                const std::wstring data = out + L"\\data";
                while (!stop && GetFileAttributesW(data.c_str()) == INVALID_FILE_ATTRIBUTES) Sleep(0);
                if (!stop) Mkdir(data + L"\\BOXPROF.DAT");
            });
        int r;
        {
            DialogSteps run(steps);
            r = OutputWithViewerCmdProc(nullptr, 0);
        }
        stop = true;
        if (taker.joinable()) taker.join();
        ASSERT_FALSE(boxes.empty());
        if (!blocked) {
            EXPECT_EQ(r, 1) << testing::PrintToString(boxes.back());
            EXPECT_EQ(boxes.back(), L"ビューワ出力が完了しました。");
            const std::wstring copy = out + L"\\data\\BOXPROF.DAT";
            EXPECT_EQ(Ini(copy, L"COMMON", L"BOXCNT"), L"1");
            EXPECT_EQ(Ini(copy, L"BOX1", L"NAME"), L"第一工区");
            EXPECT_EQ(Ini(copy, L"BOX1", L"ABMCNT"), L"1");
            continue;
        }
        EXPECT_EQ(r, 0);
        EXPECT_NE(boxes.back().find(L"BOXPROF.DAT"), std::wstring::npos) << testing::PrintToString(boxes.back());
        for (const std::wstring &b : boxes) EXPECT_EQ(b.find(L"完了"), std::wstring::npos) << testing::PrintToString(b);
    }
}

// The bookshelf locks that the album tree registered in the hand-off file are given up when
// the output ends, also when the user cancels its album choice.
TEST(ViewerOutput, ACancelledOutputReleasesTheTreesBookshelfLocks)
{
    OutputShelf s;
    s.AddWithPictures(L"護岸工", L"P1.JPG");
    if (!g.szComputerId[0]) wcscpy(g.szComputerId, L"PC-TEST");
    wchar_t folder[MAX_PATH] = L"", handoff[MAX_PATH];
    GetBksDataDir(g.bks.nActive, folder);
    CreateDirectoryW(folder, nullptr);
    const std::wstring netprof = std::wstring(folder) + L"\\netprof.dat";
    ASSERT_TRUE(SetBksLock(netprof.c_str(), 1));
    ASSERT_EQ(Ini(netprof, L"LOCK", L"CAN'T_OPEN"), g.szComputerId);
    HandOffPath(kOutputXmlDat, handoff);
    const int32_t locked[] = {g.bks.nActive};
    WritePrivateProfileStringW(L"BOOKSHELF", L"LockedBksNum", L"1", handoff);
    ASSERT_TRUE(SetProfileStruct(L"BOOKSHELF", L"LockedBks", locked, sizeof locked, handoff));
    {
        DialogSteps steps({{L"ビューワ出力", [](HWND d) { PostMessageW(d, WM_COMMAND, IDCANCEL, 0); }, 16013}});
        EXPECT_EQ(OutputWithViewerCmdProc(nullptr, 0), 0);
        EXPECT_EQ(DialogSteps::Done(), 1);
    }
    EXPECT_EQ(Ini(netprof, L"LOCK", L"CAN'T_OPEN"), L"(none)") << "the lock is given up";
    EXPECT_FALSE(Exists(handoff)) << "and the hand-off file with it";
    DeleteFileW(handoff);
}

namespace {

// Windows of other processes, with their class and text.
struct Foreign {
    HWND hwnd;
    DWORD pid;
    std::wstring cls, text;
};
std::vector<Foreign> ForeignWindows()
{
    std::vector<Foreign> out;
    EnumWindows(
        [](HWND w, LPARAM p) -> BOOL {
            DWORD pid = 0;
            GetWindowThreadProcessId(w, &pid);
            if (pid != GetCurrentProcessId() && IsWindowVisible(w))
                reinterpret_cast<std::vector<Foreign> *>(p)->push_back({w, pid, orvtest::ClassOf(w), orvtest::TextOf(w)});
            return TRUE;
        },
        LPARAM(&out));
    return out;
}

// The program started from the output, ended with the test however it ends.
struct StartedViewer {
    HANDLE launcher = nullptr;
    DWORD program = 0;
    ~StartedViewer()
    {
        if (program)
            if (HANDLE h = OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, program)) {
                TerminateProcess(h, 1);
                WaitForSingleObject(h, 5000);
                CloseHandle(h);
            }
        orvtest::EndProgram(launcher, 5000);
    }
};

} // namespace

// The viewer output of the whole bookshelf with the real program folder: the password album is
// not written, the launcher written out starts the copied program in viewer mode, which shows
// the written bookshelf and opens its album.
TEST(ViewerOutput, TheWrittenFolderRunsAsAViewerWithTheAlbums)
{
    OutputShelf s;
    wcscpy(g.szInstallDir, testing_util::ProgramDir().c_str());
    // The bookshelf's construction information, without which the program asks for it first.
    const std::wstring vurud = L"\xFEFF<VURUD><電子納品基準案>561</電子納品基準案><工事名称>出力工事</工事名称></VURUD>";
    testing_util::WriteString(s.data + L"\\VURUD.XML", std::string(reinterpret_cast<const char *>(vurud.data()), vurud.size() * 2));
    s.AddWithPictures(L"出力する護岸工", L"P1.JPG");
    s.AddAlbum(L"鍵付きの舗装工", 6);
    testing_util::WriteString(s.Folder(1) + L"\\password", "locked");
    s.AddWithPictures(L"出力する橋脚工", L"P1.JPG");
    g.bks.nFocusAbm = -1;
    const std::wstring out = s.root / L"viewer out";
    Mkdir(out);
    {
        OutputSteps steps(true, {out});
        ASSERT_EQ(OutputWithViewerCmdProc(nullptr, 0), 1) << (steps.boxes.empty() ? L"" : steps.boxes.back());
        ASSERT_EQ(steps.boxes.size(), 3u);
        EXPECT_EQ(steps.boxes[2], L"ビューワ出力が完了しました。");
    }
    const std::wstring data = out + L"\\data";
    ExpectLinkBroughtIn(data + L"\\0", 0);
    ExpectLinkBroughtIn(data + L"\\1", 2);
    EXPECT_FALSE(Exists(data + L"\\2")) << "the password album stays out";
    EXPECT_TRUE(Exists(out + L"\\viewer\\ORVANTE.BIN"));
    EXPECT_TRUE(Exists(out + L"\\viewer\\RESPC.GPT"));
    EXPECT_TRUE(Exists(data + L"\\VURUD.XML"));
    EXPECT_FALSE(Exists(out + L"\\viewer\\Code.mdb"));
    {
        HRSRC res = FindResourceW(g.hInst, L"VIEWERLAUNCHER", RT_RCDATA);
        ASSERT_TRUE(res);
        const std::string bytes(static_cast<const char *>(LockResource(LoadResource(g.hInst, res))), SizeofResource(g.hInst, res));
        EXPECT_EQ(testing_util::ReadString(out + L"\\VISTOREL.EXE"), bytes);
    }

    StartedViewer viewer;
    std::wstring cmd = L"\"" + out + L"\\VISTOREL.EXE\"";
    STARTUPINFOW si = {sizeof si};
    PROCESS_INFORMATION pi = {};
    ASSERT_TRUE(CreateProcessW(nullptr, cmd.data(), nullptr, nullptr, FALSE, 0, nullptr, out.c_str(), &si, &pi));
    CloseHandle(pi.hThread);
    viewer.launcher = pi.hProcess;
    // The launcher ends once it has started the program: its child is the program.
    ASSERT_EQ(WaitForSingleObject(pi.hProcess, 30000), WAIT_OBJECT_0);
    DWORD code = 1;
    GetExitCodeProcess(pi.hProcess, &code);
    EXPECT_EQ(code, 0u);
    if (HANDLE snap = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0); snap != INVALID_HANDLE_VALUE) {
        PROCESSENTRY32W pe = {sizeof pe};
        for (BOOL more = Process32FirstW(snap, &pe); more; more = Process32NextW(snap, &pe))
            if (pe.th32ParentProcessID == pi.dwProcessId) viewer.program = pe.th32ProcessID;
        CloseHandle(snap);
    }
    ASSERT_NE(viewer.program, 0u) << "the launcher started nothing";
    // The shelf window of the program started from the output; boxes on the way are answered.
    auto waitFor = [&](const std::function<bool(const Foreign &)> &wanted, DWORD ms) -> HWND {
        const DWORD start = GetTickCount();
        std::vector<std::wstring> seen;
        while (GetTickCount() - start < ms) {
            for (const Foreign &w : ForeignWindows()) {
                if (w.pid != viewer.program) continue;
                if (wanted(w)) return w.hwnd;
                if (w.cls == L"#32770" && GetDlgItem(w.hwnd, 0xFFFF)) {
                    seen.push_back(BoxText(w.hwnd));
                    PostMessageW(w.hwnd, WM_COMMAND, GetDlgItem(w.hwnd, IDOK) ? IDOK : IDYES, 0);
                }
            }
            orvtest::PumpFor(200);
        }
        for (const std::wstring &t : seen) ADD_FAILURE() << "box: " << testing::PrintToString(t);
        return nullptr;
    };
    HWND shelf = waitFor([](const Foreign &w) { return w.cls.size() > 7 && w.cls.ends_with(L"_itiran"); }, 90000);
    ASSERT_TRUE(shelf) << "no bookshelf window of the viewer";
    // The program is the copy in the output, in viewer mode.
    if (HANDLE h = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, viewer.program)) {
        wchar_t image[MAX_PATH] = L"";
        DWORD n = MAX_PATH;
        QueryFullProcessImageNameW(h, 0, image, &n);
        CloseHandle(h);
        EXPECT_EQ(_wcsicmp(image, (out + L"\\viewer\\ORVANTE.BIN").c_str()), 0) << image;
    }
    PostMessageW(shelf, WM_KEYDOWN, VK_RETURN, 0);
    HWND album = waitFor([](const Foreign &w) { return w.text.find(L"出力する護岸工") != std::wstring::npos; }, 30000);
    EXPECT_TRUE(album) << "the first album of the output did not open";
}

namespace {

// The reference-drawing names a photo information file registers, in file order.
std::vector<std::wstring> RegisteredNames(const std::wstring &xml)
{
    GLOBAL_STRING_ARRAY names = nullptr;
    const int n = KXSanKouFileInfoGet(xml.c_str(), &names, nullptr, nullptr);
    std::vector<std::wstring> out;
    for (int i = 0; i < n; ++i) {
        if (names && names[i]) {
            out.push_back(names[i]);
            GlobalFree(names[i]);
        }
    }
    if (names) GlobalFree(names);
    return out;
}

} // namespace

// The drawings a photo information file lists come into the album's "_DRA_" folder from where
// the list names them: relative to the photo's own folder (a linked photo's lies outside the
// album) or by full path. An entry is named anew only once its file is in "_DRA_": one whose
// file is missing stays as it was, and one whose file cannot be copied stays and is said.
TEST(ViewerOutput, ReferenceDrawingsComeFromWhereThePhotoListsThem)
{
    OutputShelf s;
    const std::wstring photo = s.outside, elsewhere = s.root / L"elsewhere";
    Mkdir(elsewhere);
    Mkdir(photo + L"\\drawings");
    WriteFile(photo + L"\\drawings\\ok.nsd", "DRAWING");
    WriteFile(elsewhere + L"\\abs.nsd", "ABSOLUTE");
    WriteFile(s.root / L"up.nsd", "UP");
    WriteFile(photo + L"\\locked.nsd", "LOCKED");
    for (bool locked : {true, false}) {
        SCOPED_TRACE(locked ? "one drawing held by another program" : "every drawing free");
        const std::wstring album = s.root / (locked ? L"copy1" : L"copy2"), xml = album + L"\\P1.xml";
        Mkdir(album);
        WriteFile(album + L"\\ok.nsd", "NOT THIS ONE");
        ASSERT_TRUE(KXCreateXmlInfo(xml.c_str(), L"P1.JPG"));
        const std::wstring absolute = elsewhere + L"\\abs.nsd";
        for (const std::wstring &name : {std::wstring(L"drawings/ok.nsd"), absolute, std::wstring(L"..\\up.nsd"),
                                         std::wstring(L"missing.nsd"), std::wstring(L"locked.nsd")})
            ASSERT_TRUE(KXSanKouFileInfoSet(xml.c_str(), name.c_str(), L"図面", L""));
        HANDLE hold = locked ? CreateFileW((photo + L"\\locked.nsd").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr)
                             : INVALID_HANDLE_VALUE;
        EXPECT_EQ(CopyRefDrawingsToAlbumFolder(xml.c_str(), album.c_str(), photo.c_str()), locked ? 0 : 1);
        if (hold != INVALID_HANDLE_VALUE) CloseHandle(hold);
        EXPECT_EQ(testing_util::ReadString(album + L"\\_DRA_\\ok.nsd"), "DRAWING") << "from the photo's folder";
        EXPECT_EQ(testing_util::ReadString(album + L"\\_DRA_\\abs.nsd"), "ABSOLUTE");
        EXPECT_EQ(testing_util::ReadString(album + L"\\_DRA_\\up.nsd"), "UP");
        EXPECT_EQ(Exists(album + L"\\_DRA_\\locked.nsd"), !locked);
        std::vector<std::wstring> names = RegisteredNames(xml);
        std::sort(names.begin(), names.end());
        std::vector<std::wstring> expected = {L"_DRA_\\abs.nsd", L"_DRA_\\ok.nsd", L"_DRA_\\up.nsd", L"missing.nsd",
                                              locked ? L"locked.nsd" : L"_DRA_\\locked.nsd"};
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(names, expected);
    }
}

// A linked photo's information and drawings come into the copy with it; a linked photo that
// cannot be copied keeps its link in the copy and the copy is said to have failed.
TEST(ViewerOutput, LinkedPhotosBringTheirDrawingsAndOneThatCannotComeFailsTheCopy)
{
    OutputShelf s;
    s.AddWithPictures(L"護岸工", L"P1.JPG");
    const std::wstring info = s.outside + L"\\link0.xml";
    ASSERT_TRUE(KXCreateXmlInfo(info.c_str(), L"link0.jpg"));
    WriteFile(s.outside + L"\\d.nsd", "DRAWING");
    ASSERT_TRUE(KXSanKouFileInfoSet(info.c_str(), L"d.nsd", L"図面", L""));
    for (bool locked : {true, false}) {
        SCOPED_TRACE(locked ? "the linked photo held by another program" : "the linked photo free");
        const std::wstring copy = s.root / (locked ? L"copy1" : L"copy2");
        ASSERT_TRUE(RecursiveCopy(s.Folder(0).c_str(), copy.c_str(), TRUE));
        HANDLE hold = locked ? CreateFileW((s.outside + L"\\link0.jpg").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr)
                             : INVALID_HANDLE_VALUE;
        EXPECT_EQ(CopyLinkedFramesIntoAlbumCopy(copy.c_str(), 1), locked ? 0 : 1);
        if (hold != INVALID_HANDLE_VALUE) CloseHandle(hold);
        ALBUMPROFILEHDRG9 hdr;
        std::vector<ABM_PROFILE_FRAME> frames;
        ASSERT_TRUE(ReadAbmProfileFile((copy + L"\\MMalbum").c_str(), &hdr, &frames));
        ASSERT_GE(frames.size(), 2u);
        if (locked) {
            EXPECT_EQ(frames[1].frame.nKind, unsigned(ABM_KIND_LINK)) << "the frame keeps its link";
            EXPECT_FALSE(Exists(copy + L"\\link0.jpg"));
            continue;
        }
        EXPECT_STREQ(frames[1].frame.szFile, L"link0.jpg");
        EXPECT_EQ(testing_util::ReadString(copy + L"\\_DRA_\\d.nsd"), "DRAWING");
        EXPECT_EQ(RegisteredNames(copy + L"\\link0.xml"), std::vector<std::wstring>{L"_DRA_\\d.nsd"});
        EXPECT_EQ(RegisteredNames(info), std::vector<std::wstring>{L"d.nsd"}) << "the photo's own information stays";
    }
}

// With names kept (a browsed bookshelf keeps each frame's memo and photo information in the
// album folder under its picture's bare name), the linked picture keeps its name beside its
// own companions, and the drawings its photo information lists come into "_DRA_".
TEST(ViewerOutput, ALinkedPictureWithNamesKeptStaysWithItsOwnCompanions)
{
    OutputShelf s;
    s.AddWithPictures(L"護岸工", L"P1.JPG");
    WriteFile(s.Folder(0) + L"\\link0.txt", "OWN MEMO");
    const std::wstring own = s.Folder(0) + L"\\link0.XML";
    ASSERT_TRUE(KXCreateXmlInfo(own.c_str(), L"link0.jpg"));
    WriteFile(s.outside + L"\\d2.nsd", "DRAWING");
    ASSERT_TRUE(KXSanKouFileInfoSet(own.c_str(), (s.outside + L"\\d2.nsd").c_str(), L"図面", L""));
    const std::wstring copy = s.root / L"copy";
    ASSERT_TRUE(RecursiveCopy(s.Folder(0).c_str(), copy.c_str(), TRUE));
    EXPECT_EQ(CopyLinkedFramesIntoAlbumCopy(copy.c_str(), 1), 1);
    ALBUMPROFILEHDRG9 hdr;
    std::vector<ABM_PROFILE_FRAME> frames;
    ASSERT_TRUE(ReadAbmProfileFile((copy + L"\\MMalbum").c_str(), &hdr, &frames));
    ASSERT_GE(frames.size(), 2u);
    EXPECT_STREQ(frames[1].frame.szFile, L"link0.jpg") << "its own memo and information do not push it aside";
    EXPECT_FALSE(Exists(copy + L"\\link0(2).jpg"));
    EXPECT_EQ(testing_util::ReadString(copy + L"\\link0.txt"), "OWN MEMO");
    EXPECT_EQ(testing_util::ReadString(copy + L"\\_DRA_\\d2.nsd"), "DRAWING");
    EXPECT_EQ(RegisteredNames(copy + L"\\link0.XML"), std::vector<std::wstring>{L"_DRA_\\d2.nsd"});
}
