// Whole-album commands on closed albums: tidying, and deleting every photo information, with
// the files checked on disk and the profile read back.
#include <gtest/gtest.h>
#include "abmcmd_test_util.h"
#include "box_answerer.h"
#include "main/albumcommands/abm_bks_commands.h"
#include "main/albumcommands/abm_frame_commands.h"
#include "main/shelfwindow/shelf_state.h"
#include "main/albumcommands/photo_inf_xml.h"
#include "shared/caldrix.h"
#include "shared/album_profile/album_profile.h"
#include "main/startup/app_log.h"
#include "shared/testing/trace_file.h"
#include "main/albumwindow/album_open.h"
#include "main/storage/abm_paths.h"
#include "main/storage/album_profile_ops.h"
#include <atomic>
#include <thread>
#include <vector>

using namespace abmcmdtest;

namespace {

std::vector<std::wstring> ProfileFiles(const std::wstring &folder)
{
    ALBUMPROFILEHDRG9 hdr{};
    std::vector<ABM_PROFILE_FRAME> frames;
    ReadAbmProfileFile((folder + L"\\MMalbum").c_str(), &hdr, &frames);
    std::vector<std::wstring> names;
    for (const auto &f : frames) names.push_back(f.frame.szFile);
    return names;
}

TEST(WholeAlbum, TidyingPacksThePicturesAndDropsTheEmptySpreads)
{
    Shelf shelf;
    int i = shelf.AddAlbum(L"A", 12, 0);
    shelf.PutPicture(i, 1, L"P1.JPG");
    shelf.PutPicture(i, 4, L"P4.JPG");
    shelf.PutPicture(i, 9, L"P9.JPG");
    SaveAlbumProfile(&Shelf::Album(i), 1, 0, 1);
    ASSERT_EQ(TidyAlbumCmdProc(nullptr, &Shelf::Album(i)), 1);
    EXPECT_EQ(Shelf::Album(i).lpFrame, nullptr) << "the frames read for the command are released";
    std::vector<std::wstring> names = ProfileFiles(shelf.Folder(i));
    ASSERT_GE(names.size(), 3u);
    EXPECT_LT(names.size(), 12u);
    EXPECT_EQ(names[0], L"P1.JPG");
    EXPECT_EQ(names[1], L"P4.JPG");
    EXPECT_EQ(names[2], L"P9.JPG");
    for (size_t k = 3; k < names.size(); ++k) EXPECT_EQ(names[k], L"") << k;
}

// With fixed frames the pictures move forward through the slots and the album ends with the
// spread that holds the last of them: no empty spread is kept after it.
TEST(WholeAlbum, TidyingEndsTheAlbumWithTheSpreadOfItsLastPicture)
{
    Shelf shelf;
    int i = shelf.AddAlbum(L"A", 12, 1);  // six spreads of two frames
    shelf.PutPicture(i, 1, L"P1.JPG");
    shelf.PutPicture(i, 4, L"P4.JPG");
    shelf.PutPicture(i, 9, L"P9.JPG");
    SaveAlbumProfile(&Shelf::Album(i), 1, 0, 1);
    ASSERT_EQ(TidyAlbumCmdProc(nullptr, &Shelf::Album(i)), 1);
    ALBUMPROFILEHDRG9 hdr{};
    std::vector<ABM_PROFILE_FRAME> frames;
    ASSERT_TRUE(ReadAbmProfileFile((shelf.Folder(i) + L"\\MMalbum").c_str(), &hdr, &frames));
    ASSERT_EQ(frames.size(), 4u) << "the pictures fill spreads 0 and 2, nothing after them";
    const wchar_t *names[] = {L"P1.JPG", L"P4.JPG", L"P9.JPG", L""};
    const int pages[] = {0, 0, 2, 2};
    for (size_t k = 0; k < 4; ++k) {
        EXPECT_STREQ(frames[k].frame.szFile, names[k]) << k;
        EXPECT_EQ(frames[k].frame.nPage, pages[k]) << k;
    }
}

TEST(WholeAlbum, DeletingAllPhotoInformationKeepsOtherXmlFiles)
{
    Shelf shelf;
    int i = shelf.AddAlbum(L"A", 6, 0);
    shelf.PutPicture(i, 0, L"P0.JPG");
    shelf.PutPicture(i, 1, L"P1.JPG");
    PHOTO_INF inf{};
    wcscpy(inf.写真_大分類, L"工事");
    wcscpy(inf.写真タイトル, L"床掘り <完了> & 検測");
    inf.代表写真 = inf.提出頻度写真 = 32;
    std::wstring info = shelf.Folder(i) + L"\\P0.XML", other = shelf.Folder(i) + L"\\P1.XML";
    ASSERT_EQ(WritePhotoInfXml(info.c_str(), inf), 1);
    ASSERT_EQ(KXxmCheck(info.c_str()), 1);
    WriteFile(other, "<?xml version=\"1.0\"?><notes>keep</notes>");
    SaveAlbumProfile(&Shelf::Album(i), 1, 0, 1);
    {
        BoxAnswerer boxes(IDNO);
        EXPECT_EQ(DeleteAllPhotoInfoCmdProc(nullptr, &Shelf::Album(i)), 1);
        EXPECT_EQ(boxes.Count(), 1);
    }
    EXPECT_TRUE(Exists(info)) << "No keeps everything";
    {
        BoxAnswerer boxes(IDYES);
        EXPECT_EQ(DeleteAllPhotoInfoCmdProc(nullptr, &Shelf::Album(i)), 1);
    }
    EXPECT_FALSE(Exists(info));
    EXPECT_TRUE(Exists(other));
    EXPECT_TRUE(Exists(shelf.Folder(i) + L"\\P0.JPG"));
}

TEST(WholeAlbum, DeletingAllMemosTakesTheRichTextMemosToo)
{
    Shelf shelf;
    int i = shelf.AddAlbum(L"A", 6, 0);
    shelf.PutPicture(i, 0, L"P0.JPG");
    shelf.PutPicture(i, 1, L"P1.JPG");
    const std::wstring dir = shelf.Folder(i);
    for (const wchar_t *name : {L"P0", L"P1"}) {
        WriteFile(dir + L"\\" + name + L".txt", std::string("\xFF\xFE" "m\0", 4));
        WriteFile(dir + L"\\" + name + L".rtf", "{\\rtf1 m}");
    }
    for (int k = 0; k < 2; ++k) SetFrameFlag(&Shelf::Album(i).lpFrame[k], FRMFLAG_MEMO, TRUE);
    SaveAlbumProfile(&Shelf::Album(i), 1, 0, 1);
    {
        BoxAnswerer boxes(IDYES);
        EXPECT_EQ(DeleteAllMemosCmdProc(nullptr, &Shelf::Album(i)), 1);
    }
    for (const wchar_t *name : {L"P0", L"P1"}) {
        EXPECT_FALSE(Exists(dir + L"\\" + name + L".txt")) << name;
        EXPECT_FALSE(Exists(dir + L"\\" + name + L".rtf")) << name << ": would still be drawn as the memo";
        EXPECT_TRUE(Exists(dir + L"\\" + name + L".JPG")) << name;
    }
}

// A sound or memo whose file went outside the program: deleting them all leaves no mark of it
// in the profile, and no rich-text companion of a memo to come back with a new one.
TEST(WholeAlbum, DeletingAllTakesTheMarksOfFilesThatWentAlready)
{
    struct Case {
        const char *what;
        int flag;
        int (*command)(HWND, ABM_WND *);
        const wchar_t *leftover;  // a file of the frame still there, or none
    } cases[] = {
        {"sounds", FRMFLAG_SOUND, DeleteAllSoundsCmdProc, nullptr},
        {"memos", FRMFLAG_MEMO, DeleteAllMemosCmdProc, L"P0.rtf"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Shelf shelf;
        int i = shelf.AddAlbum(L"A", 6, 0);
        shelf.PutPicture(i, 0, L"P0.JPG");
        const std::wstring dir = shelf.Folder(i);
        if (c.leftover) WriteFile(dir + L"\\" + c.leftover, "{\\rtf1 old}");
        SetFrameFlag(&Shelf::Album(i).lpFrame[0], c.flag, TRUE);
        SetFrameFlag(&Shelf::Album(i).lpFrame[3], c.flag, TRUE);  // an empty frame with the mark
        SaveAlbumProfile(&Shelf::Album(i), 1, 0, 1);
        {
            BoxAnswerer boxes(IDYES);
            EXPECT_EQ(c.command(nullptr, &Shelf::Album(i)), 1);
        }
        ALBUMPROFILEHDRG9 hdr{};
        std::vector<ABM_PROFILE_FRAME> frames;
        ASSERT_TRUE(ReadAbmProfileFile((dir + L"\\MMalbum").c_str(), &hdr, &frames));
        ASSERT_GE(frames.size(), 4u);
        EXPECT_FALSE(GetFrameFlag(&frames[0].frame, c.flag));
        EXPECT_FALSE(GetFrameFlag(&frames[3].frame, c.flag));
        if (c.leftover) EXPECT_FALSE(Exists(dir + L"\\" + c.leftover));
        EXPECT_TRUE(Exists(dir + L"\\P0.JPG"));
    }
}

// On a shared bookshelf the deleted-images album is made only while this computer uses the
// bookshelf alone: emptying an album while another one uses it is refused before anything goes.
TEST(WholeAlbum, EmptyingOnASharedBookshelfInUseElsewhereIsRefused)
{
    Shelf shelf;
    g.set.TrashAbm = 1;
    int i = shelf.AddAlbum(L"A", 6, 0);
    shelf.PutPicture(i, 0, L"P0.JPG");
    SaveAlbumProfile(&Shelf::Album(i), 1, 0, 1);
    const int j = shelf.AddAlbum(L"B", 6, 0);
    shelf.PutPicture(j, 1, L"P1.JPG");
    SaveAlbumProfile(&Shelf::Album(j), 1, 0, 1);
    const std::wstring net = shelf.Folder(i) + L"\\..\\NetProf.dat";
    WriteFile(net, "");
    WritePrivateProfileStringW(L"USED", L"0", L"PC-A", net.c_str());
    WritePrivateProfileStringW(L"USED", L"1", L"PC-B", net.c_str());
    const std::wstring keptNet = g.szNetProf, keptId = g.szComputerId;
    wcscpy(g.szNetProf, net.c_str());
    wcscpy(g.szComputerId, L"PC-A");
    g_shelf.bBksShared = 1;
    {
        BoxAnswerer boxes(IDYES);
        EXPECT_EQ(ClearAlbumCmdProc(nullptr, &Shelf::Album(i), 1), 0);
        ASSERT_EQ(boxes.Count(), 1);
        EXPECT_NE(boxes.Text(0).find(L"この本棚は他のコンピュータで使用中"), std::wstring::npos) << boxes.Text(0);
    }
    EXPECT_TRUE(Exists(shelf.Folder(i) + L"\\P0.JPG")) << "nothing was deleted";
    EXPECT_EQ(g.nAbm, 2) << "no deleted-images album was made";
    // Alone on the bookshelf: the picture goes into the deleted-images album.
    WritePrivateProfileStringW(L"USED", L"1", nullptr, net.c_str());
    {
        BoxAnswerer boxes(IDYES);
        EXPECT_EQ(ClearAlbumCmdProc(nullptr, &Shelf::Album(i), 1), 1);
    }
    EXPECT_FALSE(Exists(shelf.Folder(i) + L"\\P0.JPG"));
    EXPECT_EQ(g.nAbm, 3);
    // The deleted-images album in use by another computer: the same shelf warning, nothing goes.
    WritePrivateProfileStringW(L"USEDABM", L"2", L"PC-B", net.c_str());
    {
        BoxAnswerer boxes(IDYES);
        EXPECT_EQ(ClearAlbumCmdProc(nullptr, &Shelf::Album(j), 1), 0);
        ASSERT_EQ(boxes.Count(), 1);
        EXPECT_EQ(boxes.Text(0), L"この本棚は他のコンピュータで使用中のため、\r\nこの操作を行うことはできません。");
    }
    EXPECT_TRUE(Exists(shelf.Folder(j) + L"\\P1.JPG")) << "nothing was deleted";
    g_shelf.bBksShared = 0;
    wcscpy(g.szNetProf, keptNet.c_str());
    wcscpy(g.szComputerId, keptId.c_str());
    g.set.TrashAbm = 0;
}

// Emptying an album takes its pictures and loose files, its bookmarks, link, page files and
// music, and keeps the settings files, covers and reference drawings. No takes nothing.
TEST(WholeAlbum, EmptyingTakesThePicturesAndLooseFilesAndKeepsTheSettings)
{
    Shelf shelf;
    g.set.TrashAbm = 0;
    int i = shelf.AddAlbum(L"A", 6, 0);
    shelf.PutPicture(i, 0, L"P0.JPG");
    shelf.PutPicture(i, 3, L"P3.JPG");
    const std::wstring dir = shelf.Folder(i);
    WriteFile(dir + L"\\stray.dat", "left over");
    WriteFile(dir + L"\\kphotoInf.ini", "[ALBUMXML]");
    WriteFile(dir + L"\\@FrCvr@", "cover");
    for (const wchar_t *sub : {L"_HTML_", L"_BGM_", L"_DRA_"}) {
        CreateDirectoryW((dir + L"\\" + sub).c_str(), nullptr);
        WriteFile(dir + L"\\" + sub + L"\\f.dat", "x");
    }
    ABM_WND &a = Shelf::Album(i);
    wcscpy(a.bookmark[0].szText, L"掘削");
    a.bookmark[0].nFrame = 3;
    wcscpy(a.szLinkDir, L"C:\\photos");
    a.nCoverFrame = 3;
    SaveAlbumProfile(&a, 1, 0, 1);
    {
        BoxAnswerer boxes(IDNO);
        EXPECT_EQ(ClearAlbumCmdProc(nullptr, &Shelf::Album(i), 1), 0);
        ASSERT_EQ(boxes.Count(), 1);
        EXPECT_EQ(boxes.Text(0), L"本当に削除してよろしいですか?");
    }
    EXPECT_TRUE(Exists(dir + L"\\P0.JPG"));
    {
        BoxAnswerer boxes(IDYES);
        EXPECT_EQ(ClearAlbumCmdProc(nullptr, &Shelf::Album(i), 1), 1);
    }
    for (const wchar_t *gone : {L"P0.JPG", L"P3.JPG", L"stray.dat", L"_HTML_\\f.dat", L"_BGM_\\f.dat"})
        EXPECT_FALSE(Exists(dir + L"\\" + gone)) << gone;
    for (const wchar_t *kept : {L"MMalbum", L"kphotoInf.ini", L"@FrCvr@", L"_DRA_\\f.dat"})
        EXPECT_TRUE(Exists(dir + L"\\" + kept)) << kept;
    const ABM_WND &e = Shelf::Album(i);
    EXPECT_EQ(e.bookmark[0].szText[0], 0);
    EXPECT_EQ(e.szLinkDir[0], 0);
    EXPECT_EQ(e.nCoverFrame, 0);
    for (const std::wstring &name : ProfileFiles(dir)) EXPECT_EQ(name, L"");
}

// An album whose frames cannot be read is not emptied: the question comes again, so the user sees
// that nothing happened and may stop there, and the command answers failure whatever the user
// said. The album folder stays as it was.
TEST(WholeAlbum, EmptyingAnAlbumWhoseFramesCannotBeReadAsksAgain)
{
    Shelf shelf;
    g.set.TrashAbm = 0;
    int i = shelf.AddAlbum(L"A", 6, 0);
    shelf.PutPicture(i, 0, L"P0.JPG");
    SaveAlbumProfile(&Shelf::Album(i), 1, 0, 1);
    const std::wstring dir = shelf.Folder(i);
    WriteFile(dir + L"\\MMalbum", "MMabmG9 damaged");
    WriteFile(dir + L"\\stray.dat", "left over");
    {
        BoxAnswerer boxes(std::vector<int>{IDYES, IDYES, IDNO});
        EXPECT_EQ(ClearAlbumCmdProc(nullptr, &Shelf::Album(i), 1), 0);
        ASSERT_EQ(boxes.Count(), 3) << "asked once, then again after each failed read";
        for (int k = 0; k < 3; ++k) EXPECT_EQ(boxes.Text(k), L"本当に削除してよろしいですか?") << k;
    }
    for (const wchar_t *kept : {L"P0.JPG", L"stray.dat"}) EXPECT_TRUE(Exists(dir + L"\\" + kept)) << kept;
    // Called without its question (as the album deletion does), the repeat still asks.
    {
        BoxAnswerer boxes(IDNO);
        EXPECT_EQ(ClearAlbumCmdProc(nullptr, &Shelf::Album(i), 0), 0);
        EXPECT_EQ(boxes.Count(), 1);
    }
    EXPECT_TRUE(Exists(dir + L"\\P0.JPG"));
}

// The commands that read a closed album's frames for the whole album show the progress of the
// reading; tidying reads them quietly.
TEST(WholeAlbum, ReadingTheFramesShowsProgressExceptForTidying)
{
    struct Row {
        const char *what;
        int (*run)(ABM_WND *a);
        bool progress;
    };
    const Row rows[] = {
        {"emptying", [](ABM_WND *a) { return ClearAlbumCmdProc(nullptr, a, 1); }, true},
        {"deleting every memo", [](ABM_WND *a) { return DeleteAllMemosCmdProc(nullptr, a); }, true},
        {"tidying", [](ABM_WND *a) { return TidyAlbumCmdProc(nullptr, a); }, false},
    };
    for (const Row &r : rows) {
        Shelf shelf;
        g.set.TrashAbm = 0;
        int i = shelf.AddAlbum(L"A", 6, 0);
        shelf.PutPicture(i, 1, L"P1.JPG");
        SaveAlbumProfile(&Shelf::Album(i), 1, 0, 1);
        ScratchDir dir{L"abmcmd_progress_trace"};
        const std::wstring file = dir.path + L"\\trace.txt";
        testing_util::ScopedTraceFile trace(file, ResetDebugTrace);
        {
            BoxAnswerer boxes(IDYES);
            EXPECT_EQ(r.run(&Shelf::Album(i)), 1) << r.what;
        }
        const std::string text = trace.Text();
        const size_t at = text.find("LoadAlbumProfile\t");
        ASSERT_NE(at, std::string::npos) << r.what;
        const std::string line = text.substr(at, text.find('\n', at) - at);
        EXPECT_NE(line.find(r.progress ? "bDispProg:T " : "bDispProg:F "), std::string::npos) << r.what << ": " << line;
    }
}

// Emptying an album reads the deleted-images album once for all its pictures and writes it back
// once, with every picture in it.
TEST(WholeAlbum, EmptyingReadsTheDeletedImagesAlbumOnce)
{
    Shelf shelf;
    g.set.TrashAbm = 1;
    int i = shelf.AddAlbum(L"A", 6, 0);
    for (int k = 0; k < 4; ++k) shelf.PutPicture(i, k, (L"P" + std::to_wstring(k) + L".JPG").c_str());
    SaveAlbumProfile(&Shelf::Album(i), 1, 0, 1);
    ScratchDir dir{L"abmcmd_clear_trace"};
    const std::wstring file = dir.path + L"\\trace.txt";
    testing_util::ScopedTraceFile trace(file, ResetDebugTrace);
    {
        BoxAnswerer boxes(IDYES);
        EXPECT_EQ(ClearAlbumCmdProc(nullptr, &Shelf::Album(i), 1), 1);
    }
    const std::string text = trace.Text();
    int loads = 0;
    for (size_t at = 0; (at = text.find("LoadAlbumProfile\t", at)) != std::string::npos; ++at) ++loads;
    EXPECT_LE(loads, 2) << "the album and the deleted-images album, each once:\n" << text;
    ASSERT_EQ(g.nAbm, 2);
    int t = IsDeletedImageAlbum(&Shelf::Album(0)) ? 0 : 1;
    wchar_t trashDir[MAX_PATH];
    ASSERT_GT(GetAbmDir(&Shelf::Album(t), trashDir), 0);
    int kept = 0;
    for (const std::wstring &name : ProfileFiles(trashDir)) kept += !name.empty();
    EXPECT_EQ(kept, 4) << "every picture is in the deleted-images album";
    EXPECT_EQ(Shelf::Album(t).lpFrame, nullptr) << "its frames were written back and let go";
    for (int k = 0; k < 4; ++k) EXPECT_FALSE(Exists(shelf.Folder(i) + L"\\P" + std::to_wstring(k) + L".JPG"));
    g.set.TrashAbm = 0;
}

} // namespace

namespace {

// A frame's sound whose file cannot be deleted (another program holds it) stays the frame's
// sound: deleting it from the frame says so, and deleting every sound of the album clears only
// the marks of the sounds that went.
TEST(WholeAlbum, ASoundThatCannotBeDeletedStaysTheFramesSound)
{
    Shelf shelf;
    int i = shelf.AddAlbum(L"A", 6, 0);
    shelf.PutPicture(i, 0, L"P0.JPG");
    shelf.PutPicture(i, 1, L"P1.JPG");
    const std::wstring dir = shelf.Folder(i);
    std::string wav = std::string("RIFF") + std::string(4, '\0') + "WAVEfmt " + std::string(180, '\x01');
    for (const wchar_t *name : {L"P0", L"P1"}) WriteFile(dir + L"\\" + name + L".wav", wav);
    ABM_WND &a = Shelf::Album(i);
    for (int k = 0; k < 2; ++k) SetFrameFlag(&a.lpFrame[k], FRMFLAG_SOUND, TRUE);
    HANDLE held = CreateFileW((dir + L"\\P0.wav").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    {
        BoxAnswerer boxes(IDOK);
        EXPECT_EQ(DeleteFrameWavCmdProc(nullptr, &a, 0), 0);
        EXPECT_EQ(boxes.Count(), 1);
    }
    EXPECT_TRUE(Exists(dir + L"\\P0.wav"));
    EXPECT_TRUE(GetFrameFlag(&a.lpFrame[0], FRMFLAG_SOUND)) << "the sound is still there";
    SaveAlbumProfile(&a, 1, 0, 1);
    {
        BoxAnswerer boxes(IDYES);
        DeleteAllSoundsCmdProc(nullptr, &Shelf::Album(i));
    }
    CloseHandle(held);
    ALBUMPROFILEHDRG9 hdr{};
    std::vector<ABM_PROFILE_FRAME> frames;
    ReadAbmProfileFile((dir + L"\\MMalbum").c_str(), &hdr, &frames);
    ASSERT_GE(frames.size(), 2u);
    EXPECT_TRUE(Exists(dir + L"\\P0.wav"));
    EXPECT_TRUE(GetFrameFlag(&frames[0].frame, FRMFLAG_SOUND)) << "the held sound keeps its mark";
    EXPECT_FALSE(Exists(dir + L"\\P1.wav"));
    EXPECT_FALSE(GetFrameFlag(&frames[1].frame, FRMFLAG_SOUND));
}

// Deleting every memo, sound or photo-information file of an album while another program holds
// one of the files: the others go, the held one keeps its mark, and the user is told which file
// stayed; the command does not answer as done. The reference drawings stay while an information
// file that names them does.
TEST(WholeAlbum, DeletingAllTellsOfAFileThatStayed)
{
    static const std::string wav = std::string("RIFF") + std::string(4, '\0') + "WAVEfmt " + std::string(180, '\x01');
    struct Case {
        const char *what;
        int flag;
        int (*command)(HWND, ABM_WND *);
        const wchar_t *ext;
        void (*write)(const std::wstring &path);
        const wchar_t *message;
        // The information file is read before it is deleted: the other program lets it be read.
        DWORD share;
    } cases[] = {
        {"memos", FRMFLAG_MEMO, DeleteAllMemosCmdProc, L".txt",
         [](const std::wstring &p) { WriteFile(p, std::string("\xFF\xFE" "m\0", 4)); }, L"文章を削除できませんでした。", 0},
        {"sounds", FRMFLAG_SOUND, DeleteAllSoundsCmdProc, L".wav", [](const std::wstring &p) { WriteFile(p, wav); },
         L"音声ファイルを削除できませんでした。", 0},
        {"photo information", FRMFLAG_PHOTOXML, DeleteAllPhotoInfoCmdProc, L".XML",
         [](const std::wstring &p) {
             PHOTO_INF inf{};
             wcscpy(inf.写真_大分類, L"工事");
             ASSERT_EQ(WritePhotoInfXml(p.c_str(), inf), 1);
             ASSERT_EQ(KXxmCheck(p.c_str()), 1);
         },
         L"ファイルを削除できませんでした。", FILE_SHARE_READ},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Shelf shelf;
        const int i = shelf.AddAlbum(L"A", 6, 0);
        shelf.PutPicture(i, 0, L"P0.JPG");
        shelf.PutPicture(i, 1, L"P1.JPG");
        const std::wstring dir = shelf.Folder(i);
        for (const wchar_t *name : {L"P0", L"P1"}) c.write(dir + L"\\" + name + c.ext);
        for (int k = 0; k < 2; ++k) SetFrameFlag(&Shelf::Album(i).lpFrame[k], c.flag, TRUE);
        CreateDirectoryW((dir + L"\\_DRA_").c_str(), nullptr);
        WriteFile(dir + L"\\_DRA_\\D0001.JPG", "drawing");
        SaveAlbumProfile(&Shelf::Album(i), 1, 0, 1);
        const std::wstring heldPath = dir + L"\\P0" + c.ext;
        HANDLE held = CreateFileW(heldPath.c_str(), GENERIC_READ, c.share, nullptr, OPEN_EXISTING, 0, nullptr);
        ASSERT_NE(held, INVALID_HANDLE_VALUE);
        {
            BoxAnswerer boxes(IDYES);
            EXPECT_EQ(c.command(nullptr, &Shelf::Album(i)), 0) << "a file stayed: not done";
            ASSERT_EQ(boxes.Count(), 2) << "the question, then the failure";
            EXPECT_NE(boxes.Text(1).find(c.message), std::wstring::npos) << boxes.Text(1);
            EXPECT_NE(boxes.Text(1).find(L"P0"), std::wstring::npos) << boxes.Text(1);
        }
        CloseHandle(held);
        ALBUMPROFILEHDRG9 hdr{};
        std::vector<ABM_PROFILE_FRAME> frames;
        ASSERT_TRUE(ReadAbmProfileFile((dir + L"\\MMalbum").c_str(), &hdr, &frames));
        ASSERT_GE(frames.size(), 2u);
        EXPECT_TRUE(Exists(heldPath));
        EXPECT_TRUE(GetFrameFlag(&frames[0].frame, c.flag)) << "the held file keeps its mark";
        EXPECT_FALSE(Exists(dir + L"\\P1" + c.ext));
        EXPECT_FALSE(GetFrameFlag(&frames[1].frame, c.flag));
        EXPECT_TRUE(Exists(dir + L"\\_DRA_\\D0001.JPG")) << "only deleted with the last information file";
    }
}

} // namespace

namespace {

// A memo or sound mark whose file has gone, and a memo that holds nothing, are cleared by the
// frame's delete commands: the mark goes with the file that is no longer there.
TEST(WholeAlbum, DeletingAMemoOrSoundWhoseFileIsGoneClearsItsMark)
{
    Shelf shelf;
    const int i = shelf.AddAlbum(L"A", 6, 0);
    shelf.PutPicture(i, 0, L"P0.JPG");
    shelf.PutPicture(i, 1, L"P1.JPG");
    ABM_WND &a = Shelf::Album(i);
    WriteFile(shelf.Folder(i) + L"\\P1.txt", std::string("\xFF\xFE", 2));  // only its byte-order mark
    for (int k = 0; k < 2; ++k) {
        SetFrameFlag(&a.lpFrame[k], FRMFLAG_MEMO, TRUE);
        SetFrameFlag(&a.lpFrame[k], FRMFLAG_SOUND, TRUE);
        EXPECT_EQ(DeleteFrameMemoCmdProc(nullptr, &a, k), 1) << k;
        EXPECT_FALSE(GetFrameFlag(&a.lpFrame[k], FRMFLAG_MEMO)) << k;
    }
    EXPECT_FALSE(Exists(shelf.Folder(i) + L"\\P1.txt")) << "the empty memo went";
    EXPECT_EQ(DeleteFrameWavCmdProc(nullptr, &a, 0), 1);
    EXPECT_FALSE(GetFrameFlag(&a.lpFrame[0], FRMFLAG_SOUND));
}

} // namespace

namespace {

// The advice to split a large album is shown on the album's window, also when another window
// (the bookshelf's spine click) closes it.
TEST(WholeAlbum, TheAdviceOnALargeAlbumIsShownOnItsWindow)
{
    Shelf shelf;
    const int i = shelf.AddAlbum(L"A", 6, 0);
    WriteFile(shelf.Folder(i) + L"\\BIG.bin", std::string(2 * 1024 * 1024 + 100, 'x'));
    ABM_WND &a = Shelf::Album(i);
    ASSERT_EQ(OpenAlbumWindow(nullptr, &a, 1), 1);
    ASSERT_TRUE(a.hWnd);
    HWND other = CreateWindowW(L"STATIC", L"", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, nullptr, nullptr, nullptr, nullptr);
    const int limit = g.set.AbmDataLimit;
    g.set.AbmDataLimit = 1;
    std::atomic<bool> stop{false};
    std::atomic<HWND> owner{nullptr};
    std::thread user([&] {
        while (!stop) {
            HWND box = FindWindowW(L"#32770", nullptr);
            DWORD pid = 0;
            if (box) GetWindowThreadProcessId(box, &pid);
            if (box && pid == GetCurrentProcessId() && IsWindowVisible(box)) {
                owner = GetWindow(box, GW_OWNER);
                PostMessageW(box, WM_COMMAND, IDOK, 0);
                break;
            }
            Sleep(10);
        }
    });
    EXPECT_EQ(CheckAbmDataLimit(other, &a), 0);
    stop = true;
    user.join();
    g.set.AbmDataLimit = limit;
    EXPECT_EQ(owner.load(), a.hWnd);
    DestroyWindow(other);
    DestroyWindow(a.hWnd);
}

} // namespace
