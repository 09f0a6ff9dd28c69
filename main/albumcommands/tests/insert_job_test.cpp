// The insertion job's own rules: start frames that count only inserted files, files a linked
// folder's frames already show, and memos, sounds and photo information given alone.
#include <gtest/gtest.h>
#include "abmcmd_test_util.h"
#include "box_answerer.h"
#include "main/albumcommands/abm_bks_commands.h"
#include "main/albumcommands/abm_insert.h"
#include "main/albumcommands/album_name_dialog.h"
#include "main/startup/profile_writers.h"
#include "main/albumcommands/insert_job.h"
#include "main/albumcommands/frame_ops.h"
#include "main/albumcommands/frame_data.h"
#include "main/albumcommands/insert_file.h"
#include "main/storage/album_profile_ops.h"
#include "main/storage/abm_export.h"
#include "main/storage/box_profile.h"
#include "main/storage/box_profile_ranges.h"
#include "main/viewer/image_window_open.h"
#include "main/viewer/image_windows.h"
#include "main/viewer/img_wnd.h"
#include "platform/Corvell/image_checks.h"
#include "shared/caldrix.h"
#include "shared/phase_clock.h"
#include <tlhelp32.h>
#include <algorithm>
#include <array>
#include <memory>
#include <tuple>
#include <vector>

using namespace abmcmdtest;

namespace {

// A camera photo made at build time, copied to `to`.
void PutCameraPhoto(const std::wstring &to) { CopyFileW(Photo(L"camera.jpg").c_str(), to.c_str(), FALSE); }

// A folder outside every temporary folder (what lies there is copied, never linked, and its
// reserved pictures are taken), removed with what it holds at the end.
struct OutsideDir {
    std::wstring path;
    explicit OutsideDir(const wchar_t *name)
    {
        static int counter;
        path = std::wstring(L"C:\\orv_") + name + L"_" + std::to_wstring(GetCurrentProcessId()) + L"_" +
               std::to_wstring(++counter);
        testing_util::RemoveTree(path);
        CreateDirectoryW(path.c_str(), nullptr);
    }
    ~OutsideDir() { testing_util::RemoveTree(path); }
    std::wstring operator/(const std::wstring &part) const { return path + L"\\" + part; }
};

int Insert(ABM_WND &a, int first, const std::vector<std::wstring> &paths, int move = 0)
{
    std::vector<std::array<wchar_t, MAX_PATH>> files(paths.size());
    for (size_t k = 0; k < paths.size(); ++k) lstrcpynW(files[k].data(), paths[k].c_str(), MAX_PATH);
    return InsertFilesToAlbum(nullptr, &a, first, reinterpret_cast<const wchar_t(*)[MAX_PATH]>(files.data()),
                              int(files.size()), move);
}

// A job still stepping on its timer keeps its files: a second insertion is refused with 1752.
TEST(InsertJob, ASecondInsertionWhileOneRunsIsRefusedAndTheRunningOneKeepsItsFiles)
{
    Shelf shelf;
    int i = shelf.AddAlbum(L"A", 6, 1);
    OutsideDir src(L"job_second");
    PutCameraPhoto(src / L"A.JPG");
    auto *running = static_cast<wchar_t(*)[MAX_PATH]>(AllocPtr(sizeof(wchar_t[MAX_PATH])));
    ASSERT_TRUE(running);
    lstrcpynW(running[0], (src / L"A.JPG").c_str(), MAX_PATH);
    g_insertJob.lpFiles = running;
    g_insertJob.nCount = 1;
    g_insertJob.uTimer = 4242;  // stands for the timer of a job in steps
    {
        BoxAnswerer boxes(IDOK);
        EXPECT_EQ(Insert(Shelf::Album(i), 0, {src / L"A.JPG"}), 0);
        EXPECT_EQ(boxes.Count(), 1) << "the refusal was not told";
    }
    EXPECT_EQ(g_insertJob.lpFiles, running) << "the running job lost its files";
    EXPECT_EQ(g_insertJob.uTimer, 4242u);
    g_insertJob.uTimer = 0;
    FreePtr(&g_insertJob.lpFiles);
    g_insertJob.nCount = 0;
    EXPECT_EQ(Insert(Shelf::Album(i), 0, {src / L"A.JPG"}), 1) << "once it is done, the next one goes in";
}

TEST(InsertJob, WithAStartFrameTheNthInsertedFileGoesToStartPlusN)
{
    Shelf shelf;
    int i = shelf.AddAlbum(L"A", 6, 1);
    OutsideDir src(L"job_start");
    for (const wchar_t *n : {L"A.JPG", L"B.JPG"}) PutCameraPhoto(src / n);
    WriteFile(src / L"TOOL.exe", "MZ");
    ASSERT_EQ(Insert(Shelf::Album(i), 2, {src / L"A.JPG", src / L"TOOL.exe", src / L"B.JPG"}), 2);
    ABM_WND &a = Shelf::Album(i);
    EXPECT_STREQ(a.lpFrame[2].szFile, L"A.JPG");
    EXPECT_STREQ(a.lpFrame[3].szFile, L"B.JPG") << "the skipped program takes no frame";
    EXPECT_FALSE(Exists(shelf.Folder(i) + L"\\TOOL.exe"));
    EXPECT_EQ(a.FixThumb, 1);
    EXPECT_EQ(g_insertJob.lpFiles, nullptr) << "the job freed its list";
}

// A picture the program left in its own temporary folder moves into the album with the files
// of its name: nothing of it stays behind there.
TEST(InsertJob, APictureOfTheProgramsTemporaryFolderMovesInWithItsMemo)
{
    Shelf shelf;
    int i = shelf.AddAlbum(L"A", 6, 1);
    const std::wstring temp = g.szTempDir;
    PutCameraPhoto(temp + L"\\TMPPIC.JPG");
    WriteFile(temp + L"\\TMPPIC.txt", std::string("\xFF\xFEm\0e\0", 6));
    WriteFile(temp + L"\\TMPPIC.rtf", "{\\rtf1 m}");
    ASSERT_EQ(Insert(Shelf::Album(i), 0, {temp + L"\\TMPPIC.JPG"}), 1);
    EXPECT_STREQ(Shelf::Album(i).lpFrame[0].szFile, L"TMPPIC.JPG");
    for (const wchar_t *ext : {L"JPG", L"txt", L"rtf"}) {
        EXPECT_TRUE(Exists(shelf.Folder(i) + L"\\TMPPIC." + ext)) << ext;
        EXPECT_FALSE(Exists(temp + L"\\TMPPIC." + ext)) << ext << " left in the temporary folder";
    }
}

TEST(InsertJob, FilesThatTheLinkedFolderAlreadyShowsAreNotTakenTwice)
{
    Shelf shelf;
    int i = shelf.AddAlbum(L"A", 6, 1);
    OutsideDir link(L"job_link");
    PutCameraPhoto(link / L"X.JPG");
    PutCameraPhoto(link / L"Y.JPG");
    ABM_WND &a = Shelf::Album(i);
    wcscpy(a.szLinkDir, link.path.c_str());
    wcscpy(a.lpFrame[0].szFile, (link / L"X.JPG").c_str());
    a.lpFrame[0].nKind = ABM_KIND_LINK;
    ASSERT_EQ(StartInsertJob(nullptr, link.path.c_str(), &a, -1, 0), 1);
    ABM_WND &b = Shelf::Album(i);
    int x = 0, y = 0;
    for (int k = 0; k < b.nNum; ++k) {
        std::wstring f = b.lpFrame[k].szFile;
        if (f.find(L"X.JPG") != std::wstring::npos) ++x;
        if (f.find(L"Y.JPG") != std::wstring::npos) ++y;
    }
    EXPECT_EQ(x, 1);
    EXPECT_EQ(y, 1);
}

// A folder handed to the job is read by the shared folder scan: a reserved frame's placeholder
// outside the temporary folder, a recycle bin and the thumbnail cache bring nothing, and a
// folder of the bookshelf's own data folder brings none of its pictures.
TEST(InsertJob, AFolderIsReadByTheSharedFolderScansRules)
{
    Shelf shelf;
    int i = shelf.AddAlbum(L"A", 6, 0);
    OutsideDir src(L"job_scan");
    PutCameraPhoto(src / L"A.JPG");
    ASSERT_TRUE(CreateReserveImageFile((src / L"R.bmp").c_str()));
    CreateDirectoryW((src / L"RECYCLED").c_str(), nullptr);
    WriteFile(src / L"RECYCLED\\DESKTOP.INI", "[.ShellClassInfo]");
    PutCameraPhoto(src / L"RECYCLED\\BIN.JPG");
    CreateDirectoryW((src / L"sub").c_str(), nullptr);
    PutCameraPhoto(src / L"sub\\S.JPG");
    WriteFile(src / L"Thumbs.db", "cache");
    ASSERT_EQ(StartInsertJob(nullptr, src.path.c_str(), &Shelf::Album(i), -1, 1), 1);
    std::vector<std::wstring> names;
    const ABM_WND &a = Shelf::Album(i);
    for (int k = 0; k < a.nNum; ++k)
        if (a.lpFrame[k].szFile[0]) names.push_back(a.lpFrame[k].szFile);
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::wstring>{L"A.JPG", L"S.JPG"}));

    // Another album's folder lies in the data folder: nothing of it comes in, nothing fails.
    const int j = shelf.AddAlbum(L"B", 6, 0);
    shelf.PutPicture(j, 0, L"THERE.JPG");
    EXPECT_EQ(StartInsertJob(nullptr, shelf.Folder(j).c_str(), &Shelf::Album(i), -1, 0), 1);
    const ABM_WND &b = Shelf::Album(i);
    for (int k = 0; k < b.nNum; ++k) EXPECT_STRNE(b.lpFrame[k].szFile, L"THERE.JPG") << k;
}

// A moved file that the album took as a link to where it lies (a file of the album's linked
// folder, any file of a scrapbook album) is the new frame's picture: it stays where it is, with
// its memo, while a moved file that was copied goes.
TEST(InsertJob, AMovedFileLinkedInItsOwnPlaceStays)
{
    struct Case {
        const wchar_t *what;
        bool linkedFolder;
        const wchar_t *title;
    };
    for (const Case &c : {Case{L"linked folder", true, L"A"}, Case{L"scrapbook", false, L"スクラップブック"}}) {
        Shelf shelf;
        int i = shelf.AddAlbum(c.title, 6, 1);
        OutsideDir place(L"job_move_link");
        PutCameraPhoto(place / L"KEEP.JPG");
        WriteFile(place / L"KEEP.txt", std::string("\xFF\xFEm\0", 4));
        ABM_WND &a = Shelf::Album(i);
        if (c.linkedFolder) wcscpy(a.szLinkDir, place.path.c_str());
        ASSERT_EQ(Insert(a, -1, {place / L"KEEP.JPG"}, 1), 1) << c.what;
        const ABM_WND &b = Shelf::Album(i);
        int shown = -1;
        for (int k = 0; k < b.nNum; ++k)
            if (!_wcsicmp(b.lpFrame[k].szFile, (place / L"KEEP.JPG").c_str())) shown = k;
        ASSERT_GE(shown, 0) << c.what << ": the frame links to the file where it lies";
        EXPECT_EQ(b.lpFrame[shown].nKind, unsigned(ABM_KIND_LINK)) << c.what;
        EXPECT_TRUE(Exists(place / L"KEEP.JPG")) << c.what << ": the frame's own picture was deleted";
        EXPECT_TRUE(Exists(place / L"KEEP.txt")) << c.what;
    }
    // A moved file copied into an album with a linked folder goes from where it was.
    Shelf shelf;
    int i = shelf.AddAlbum(L"A", 6, 1);
    OutsideDir link(L"job_move_linkdir"), card(L"job_move_card");
    PutCameraPhoto(card / L"GO.JPG");
    wcscpy(Shelf::Album(i).szLinkDir, link.path.c_str());
    ASSERT_EQ(Insert(Shelf::Album(i), -1, {card / L"GO.JPG"}, 1), 1);
    EXPECT_FALSE(Exists(card / L"GO.JPG")) << "a copied source is moved";
    EXPECT_TRUE(Exists(link / L"GO.JPG")) << "the copy lies in the linked folder";
}

// A moved picture that an image window shows: the window closes before its file goes, so that
// nothing goes on editing (and saving) a file that is not there; another picture's stays.
TEST(InsertJob, AMovedSourceShownInAnImageWindowClosesItsWindowFirst)
{
    Shelf shelf;
    int i = shelf.AddAlbum(L"A", 6, 1);
    OutsideDir card(L"job_move_shown");
    PutCameraPhoto(card / L"GO.JPG");
    PutCameraPhoto(card / L"STAY.JPG");
    ASSERT_TRUE(OpenImageWindow(nullptr, (card / L"GO.JPG").c_str(), -1, 0, 0, 0));
    ASSERT_TRUE(OpenImageWindow(nullptr, (card / L"STAY.JPG").c_str(), -1, 0, 0, 0));
    ASSERT_EQ(GetImgWndCount(), 2);
    ASSERT_EQ(Insert(Shelf::Album(i), -1, {card / L"GO.JPG"}, 1), 1);
    EXPECT_FALSE(Exists(card / L"GO.JPG")) << "the source is moved";
    EXPECT_EQ(FindImgWndByFile((card / L"GO.JPG").c_str(), true), nullptr) << "its window was left on a deleted file";
    EXPECT_NE(FindImgWndByFile((card / L"STAY.JPG").c_str(), true), nullptr);
    DestroyAllImageWindows();
}

TEST(InsertJob, AMemoOrSoundGivenAloneJoinsThePictureItWasDroppedOn)
{
    Shelf shelf;
    int i = shelf.AddAlbum(L"A", 6, 1);
    shelf.PutPicture(i, 0, L"P0.JPG");
    OutsideDir src(L"job_single");
    WriteFile(src / L"note.txt", "first");
    WriteFile(src / L"other.txt", "second");
    WriteFile(src / L"voice.wav", "RIFF");
    ABM_WND &a = Shelf::Album(i);
    std::wstring memo = shelf.Folder(i) + L"\\P0.txt";
    {
        BoxAnswerer boxes(IDNO);
        EXPECT_EQ(Insert(a, 0, {src / L"note.txt"}), 1);
        EXPECT_EQ(Insert(a, 0, {src / L"voice.wav"}), 1);
        EXPECT_EQ(boxes.Count(), 0);
        // A second memo asks before it replaces the first; No keeps it.
        EXPECT_EQ(Insert(a, 0, {src / L"other.txt"}), 0);
        EXPECT_EQ(boxes.Count(), 1);
        // On a frame without a picture the user is told where to drop it.
        EXPECT_EQ(Insert(a, 3, {src / L"other.txt"}), 0);
        EXPECT_EQ(boxes.Count(), 2);
        EXPECT_NE(boxes.Text(1).find(L"縮小画像の上に落としてください。"), std::wstring::npos);
        // One that another program holds is no memo the user gave: nothing is said.
        HANDLE held = CreateFileW((src / L"other.txt").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
        ASSERT_NE(held, INVALID_HANDLE_VALUE);
        EXPECT_EQ(Insert(a, 3, {src / L"other.txt"}), 0);
        CloseHandle(held);
        EXPECT_EQ(boxes.Count(), 2);
    }
    EXPECT_TRUE(IsUnicodeTextFile(memo.c_str()));
    std::string bytes = testing_util::ReadString(memo);
    ASSERT_GE(bytes.size(), 2u);
    std::wstring text(reinterpret_cast<const wchar_t *>(bytes.data() + 2), (bytes.size() - 2) / 2);
    EXPECT_EQ(text.find(L"first"), 0u) << "the first memo, not the second";
    EXPECT_TRUE(GetFrameFlag(&a.lpFrame[0], FRMFLAG_MEMO));
    EXPECT_TRUE(Exists(shelf.Folder(i) + L"\\P0.wav"));
    EXPECT_TRUE(GetFrameFlag(&a.lpFrame[0], FRMFLAG_SOUND));
    EXPECT_STREQ(a.lpFrame[1].szFile, L"") << "no frame was taken by the memo";
    EXPECT_TRUE(Exists(src / L"note.txt"));
}

TEST(InsertJob, AnXmlFileGivenAloneIsTakenOnlyAsPhotoInformation)
{
    Shelf shelf;
    int i = shelf.AddAlbum(L"A", 6, 1);
    shelf.PutPicture(i, 0, L"P0.JPG");
    OutsideDir src(L"job_xml");
    WriteFile(src / L"other.XML", "<?xml version=\"1.0\"?><memo>not photo information</memo>");
    ABM_WND &a = Shelf::Album(i);
    EXPECT_EQ(Insert(a, 0, {src / L"other.XML"}), 0);
    EXPECT_FALSE(Exists(shelf.Folder(i) + L"\\P0.XML"));
    EXPECT_FALSE(Exists(shelf.Folder(i) + L"\\P0.txt")) << "never memo text";
}


// Photo information given alone to a photo without a shooting date: one that brings a date
// leaves the frame dated by its picture's own time, one without a date leaves it undated, as a
// drop of the same file on the album window does.
TEST(InsertJob, PhotoInformationGivenAloneTakesThePicturesShootingDate)
{
    const struct {
        const char *what;
        const wchar_t *date;  // the given file's
        const wchar_t *expected;
    } cases[] = {{"dated", L"20251224", L"20260401"}, {"undated", L"", L""}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        Shelf shelf;
        const int i = shelf.AddAlbum(L"A", 6, 1);
        shelf.PutPicture(i, 0, L"CAM.JPG", testing_util::ReadString(Photo(L"camera.jpg")));
        OutsideDir src(L"job_xml_date");
        const std::wstring given = src / L"info.XML";
        ASSERT_TRUE(KXPhotoInfSet(given.c_str(), L"工事", L"施工状況写真", L"道路土工", L"掘削工", L"土砂掘削"));
        ASSERT_TRUE(KXPhotoDateSet(given.c_str(), c.date));
        ABM_WND &a = Shelf::Album(i);
        EXPECT_EQ(Insert(a, 0, {given}), 1);
        auto inf = std::make_unique<PHOTO_INF>();
        ASSERT_TRUE(KXPhotoInfGet((shelf.Folder(i) + L"\\CAM.XML").c_str(), inf.get()));
        EXPECT_EQ(std::wstring(inf->撮影年月日).substr(0, 8), c.expected);
    }
}

// A sound, memo or photo information given alone to a frame that has one already replaces it
// as the frame's own setters do: a sound of another kind comes under its own extension and the
// old sound goes; a plain memo takes the old rich text away, one with rich text brings it; photo
// information keeps the frame's drawing and names the frame's picture. Given in a list (a drop
// on a cell) or as the only file of a folder.
TEST(InsertJob, AnAttachmentGivenAloneReplacesTheFramesOwnThroughItsSetter)
{
    enum Kind { SOUND, PLAIN_MEMO, RICH_MEMO, PHOTO_INFO };
    struct Case {
        const char *what;
        Kind kind;
        bool fromFolder;
    } cases[] = {
        {"sound of another kind", SOUND, false},       {"sound of another kind, from a folder", SOUND, true},
        {"plain memo over a rich one", PLAIN_MEMO, false}, {"rich memo", RICH_MEMO, false},
        {"photo information", PHOTO_INFO, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Shelf shelf;
        const int i = shelf.AddAlbum(L"A", 6, 1);
        shelf.PutPicture(i, 0, L"P0.JPG");
        const std::wstring dir = shelf.Folder(i);
        OutsideDir src(L"job_setters");
        ABM_WND &a = Shelf::Album(i);
        // What the frame has.
        WriteFile(dir + L"\\P0.wav", "RIFF the old wave sound");
        SetFrameFlag(&a.lpFrame[0], FRMFLAG_SOUND, TRUE);
        const std::wstring oldMemo = L"\xFEFFold memo";
        WriteFile(dir + L"\\P0.txt", std::string(reinterpret_cast<const char *>(oldMemo.data()), oldMemo.size() * 2));
        WriteFile(dir + L"\\P0.rtf", "{\\rtf1 old memo}");
        SetFrameFlag(&a.lpFrame[0], FRMFLAG_MEMO, TRUE);
        ASSERT_TRUE(KXCreateXmlInfo((dir + L"\\P0.XML").c_str(), L"P0.JPG"));
        ASSERT_TRUE(KXSankouzuSet((dir + L"\\P0.XML").c_str(), L"P0.JPG", (dir + L"\\D.XML").c_str(), L"D.JPG"));
        // What is given.
        std::wstring given;
        switch (c.kind) {
        case SOUND:
            given = src / L"voice.mp3";
            WriteFile(given, "ID3 the new mp3 sound");
            break;
        case PLAIN_MEMO:
        case RICH_MEMO:
            given = src / L"note.txt";
            WriteFile(given, "new memo");
            if (c.kind == RICH_MEMO) WriteFile(src / L"note.rtf", "{\\rtf1 new memo}");
            break;
        case PHOTO_INFO:
            given = src / L"DSC9.XML";
            ASSERT_TRUE(KXCreateXmlInfo(given.c_str(), L"DSC9.JPG"));
            break;
        }
        {
            BoxAnswerer yes(IDYES);
            if (c.fromFolder) EXPECT_EQ(StartInsertJob(nullptr, src.path.c_str(), &a, 0, 0), 1);
            else EXPECT_EQ(Insert(a, 0, {given}), 1);
            EXPECT_EQ(yes.Count(), 1) << "asked once before replacing";
        }
        ABM_WND &b = Shelf::Album(i);
        switch (c.kind) {
        case SOUND: {
            EXPECT_EQ(testing_util::ReadString(dir + L"\\P0.mp3"), "ID3 the new mp3 sound");
            EXPECT_FALSE(Exists(dir + L"\\P0.wav")) << "the old sound goes, no MP3 bytes under .wav";
            wchar_t sound[MAX_PATH];
            ASSERT_TRUE(GetFrameWavPath(&b, 0, sound));
            EXPECT_EQ(_wcsicmp(GetFileExtension(sound), L"mp3"), 0) << sound;
            EXPECT_TRUE(GetFrameFlag(&b.lpFrame[0], FRMFLAG_SOUND));
            break;
        }
        case PLAIN_MEMO:
        case RICH_MEMO: {
            const std::string memo = testing_util::ReadString(dir + L"\\P0.txt");
            ASSERT_GE(memo.size(), 2u);
            const std::wstring text(reinterpret_cast<const wchar_t *>(memo.data() + 2), (memo.size() - 2) / 2);
            EXPECT_EQ(text.find(L"new memo"), 0u);
            if (c.kind == PLAIN_MEMO) EXPECT_FALSE(Exists(dir + L"\\P0.rtf")) << "the old rich text no longer shows";
            else EXPECT_EQ(testing_util::ReadString(dir + L"\\P0.rtf"), "{\\rtf1 new memo}");
            break;
        }
        case PHOTO_INFO: {
            auto inf = std::make_unique<PHOTO_INF>();
            ASSERT_TRUE(KXPhotoInfGet((dir + L"\\P0.XML").c_str(), inf.get()));
            EXPECT_STREQ(inf->写真ファイル名, L"P0.JPG");
            auto list = std::make_unique<TAG_VALUE_LIST>();
            ASSERT_EQ(KXPLinkSListGet((dir + L"\\P0.XML").c_str(), list.get()), 1);
            EXPECT_STREQ(list->szValue[0], L"D.JPG") << "the frame's drawing stays linked";
            break;
        }
        }
        EXPECT_TRUE(Exists(given)) << "the given file stays";
    }
}


// The names and bytes of the files of a folder, in the order of the listing.
std::vector<std::pair<std::wstring, std::string>> FolderFiles(const std::wstring &dir)
{
    std::vector<std::pair<std::wstring, std::string>> files;
    WIN32_FIND_DATAW fd;
    HANDLE h = FindFirstFileW((dir + L"\\*").c_str(), &fd);
    if (h == INVALID_HANDLE_VALUE) return files;
    do {
        if (!(fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
            files.emplace_back(fd.cFileName, testing_util::ReadString(dir + L"\\" + fd.cFileName));
    } while (FindNextFileW(h, &fd));
    FindClose(h);
    return files;
}

TEST(InsertJob, PhotosReadOnTheSecondThreadMakeTheAlbumOneThreadMakes)
{
    Shelf shelf;
    g.set.img_rotate = 1;
    OutsideDir src(L"job_reader");
    PutCameraPhoto(src / L"A.jpg");
    CopyFileW(Photo(L"turned.jpg").c_str(), (src / L"B.jpg").c_str(), FALSE);
    WritePicture(src / L"C.jpg");  // no Exif
    const std::string camera = testing_util::ReadString(Photo(L"camera.jpg"));
    WriteFile(src / L"D.jpg", camera.substr(0, camera.size() / 2));  // cut short: no thumbnail, refused
    // A photo whose memo cannot be read fails once its picture is copied.
    PutCameraPhoto(src / L"E.jpg");
    WriteFile(src / L"E.txt", "memo");
    CopyFileW(Photo(L"picture.png").c_str(), (src / L"F.png").c_str(), FALSE);
    const std::vector<std::wstring> paths = {src / L"A.jpg", src / L"B.jpg", src / L"C.jpg",
                                             src / L"D.jpg", src / L"E.jpg", src / L"F.png"};
    HANDLE held = CreateFileW((src / L"E.txt").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);

    const int job = shelf.AddAlbum(L"J", 6, 0), plain = shelf.AddAlbum(L"J", 6, 0);
    PhaseClockEnable(true);
    PhaseClockReset();
    {
        // The refused photo and the write failure, each asking to go on with the others, and
        // the write failure's own message.
        BoxAnswerer boxes(IDYES);
        EXPECT_EQ(Insert(Shelf::Album(job), -1, paths), 4);
        EXPECT_EQ(boxes.Count(), 3);
    }
    const std::string phases = PhaseClockText();
    PhaseClockEnable(false);
    EXPECT_NE(phases.find("second thread"), std::string::npos) << "the job read its photos on the second thread";
    // The same photos one by one on this thread alone.
    {
        BoxAnswerer boxes(IDYES);
        ABM_WND &a = Shelf::Album(plain);
        a.FixThumb = 1;
        for (const std::wstring &p : paths) {
            wchar_t file[MAX_PATH];
            lstrcpynW(file, p.c_str(), MAX_PATH);
            InsertFileToFrame(nullptr, file, &Shelf::Album(plain), -1, 0, 0, 0);
        }
        a.FixThumb = 0;
        EXPECT_EQ(boxes.Count(), 1);
    }
    CloseHandle(held);

    const ABM_WND &x = Shelf::Album(job), &y = Shelf::Album(plain);
    ASSERT_EQ(x.nNum, y.nNum);
    EXPECT_EQ(x.lpFrame[1].nRotation, 90);
    ASSERT_NE(x.lpFrame[0].hImage, nullptr);
    for (int k = 0; k < x.nNum; ++k) EXPECT_STRNE(x.lpFrame[k].szFile, L"D.jpg") << "the photo cut short is not taken";
    EXPECT_FALSE(Exists(shelf.Folder(job) + L"\\D.jpg"));
    for (int k = 0; k < x.nNum; ++k) {
        ABM_FRAME fx = x.lpFrame[k], fy = y.lpFrame[k];
        const size_t nx = fx.hImage ? GetPtrLen(fx.hImage) : 0, ny = fy.hImage ? GetPtrLen(fy.hImage) : 0;
        ASSERT_EQ(nx, ny) << k;
        if (nx) {
            EXPECT_EQ(memcmp(fx.hImage, fy.hImage, nx), 0) << "thumbnail of frame " << k;
        }
        fx.hImage = fy.hImage = nullptr;
        EXPECT_EQ(memcmp(&fx, &fy, sizeof fx), 0) << "record of frame " << k;
    }
    ASSERT_TRUE(SaveAlbumProfile(&Shelf::Album(job), 0, 0, 1));
    ASSERT_TRUE(SaveAlbumProfile(&Shelf::Album(plain), 0, 0, 1));
    const auto filled = FolderFiles(shelf.Folder(job)), single = FolderFiles(shelf.Folder(plain));
    EXPECT_EQ(filled, single) << "the album folders, profile included, hold the same files";
    EXPECT_TRUE(std::any_of(filled.begin(), filled.end(), [](const auto &f) { return f.first == L"MMalbum"; }));
}

std::vector<DWORD> ThreadsOfThisProcess()
{
    std::vector<DWORD> ids;
    HANDLE snap = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
    if (snap == INVALID_HANDLE_VALUE) return ids;
    THREADENTRY32 te{};
    te.dwSize = sizeof te;
    for (BOOL more = Thread32First(snap, &te); more; more = Thread32Next(snap, &te))
        if (te.th32OwnerProcessID == GetCurrentProcessId()) ids.push_back(te.th32ThreadID);
    CloseHandle(snap);
    return ids;
}

TEST(InsertJob, TheSecondThreadEndsWithTheJob)
{
    Shelf shelf;
    OutsideDir src(L"job_threads");
    for (const wchar_t *n : {L"A.jpg", L"B.jpg", L"C.jpg"}) PutCameraPhoto(src / n);
    const int i = shelf.AddAlbum(L"A", 6, 0);
    // A first job makes whatever the process keeps for later (its decoders' threads, if any).
    ASSERT_EQ(Insert(Shelf::Album(i), -1, {src / L"A.jpg", src / L"B.jpg"}), 2);
    const std::vector<DWORD> before = ThreadsOfThisProcess();
    ASSERT_FALSE(before.empty());
    ASSERT_EQ(Insert(Shelf::Album(i), -1, {src / L"B.jpg", src / L"C.jpg"}), 2);
    // Threads of the process that end meanwhile do not matter; none may have come.
    for (DWORD id : ThreadsOfThisProcess())
        EXPECT_NE(std::find(before.begin(), before.end(), id), before.end()) << "thread " << id << " is left";
}

// Sets a folder's last write time an hour back, as a card folder copied long before the job.
void AgeFolder(const std::wstring &dir)
{
    HANDLE h = CreateFileW(dir.c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                           nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    FILETIME now;
    GetSystemTimeAsFileTime(&now);
    ULARGE_INTEGER t{{now.dwLowDateTime, now.dwHighDateTime}};
    t.QuadPart -= 3600ULL * 10000000ULL;
    FILETIME old{t.LowPart, t.HighPart};
    EXPECT_TRUE(SetFileTime(h, nullptr, nullptr, &old));
    CloseHandle(h);
}

// Photos with and without attachments: several to one photo, names differing only in case,
// another photo of the same base name, names that share only the start of the base name.
std::vector<std::wstring> PutPhotosWithAttachments(const OutsideDir &src)
{
    for (const wchar_t *n : {L"A.JPG", L"B.JPG", L"c.jpg", L"D.JPG", L"D.PNG", L"E.JPG", L"F.JPG", L"G.JPG", L"H.JPG", L"写真1.JPG"})
        WritePicture(src / n);
    WriteFile(src / L"B.txt", "memo B");
    WriteFile(src / L"B.rtf", "{\\rtf1 B}");
    WriteFile(src / L"B.wav", "RIFF");
    WriteFile(src / L"B.XLS", "drawing link");
    WriteFile(src / L"C.TXT", "memo c");  // another case than its photo
    WriteFile(src / L"c.WAV", "RIFF");
    WriteFile(src / L"D.txt", "memo D");  // shared by D.JPG and D.PNG
    WriteFile(src / L"E.JPG.txt", "not a memo of E");
    WriteFile(src / L"FX.txt", "not a memo of F");
    WriteFile(src / L"写真1.txt", "メモ");
    WriteFile(src / L"G.XML", "<?xml version=\"1.0\"?><photo/>");  // photo information alone
    WriteFile(src / L"h.nsd", "drawing link");                       // a drawing link alone
    AgeFolder(src.path);
    std::vector<std::wstring> paths;
    for (const wchar_t *n : {L"A.JPG", L"B.JPG", L"c.jpg", L"D.JPG", L"D.PNG", L"E.JPG", L"F.JPG", L"G.JPG", L"H.JPG", L"写真1.JPG"})
        paths.push_back(src / n);
    return paths;
}

TEST(InsertJob, AttachmentsFromTheFoldersListingAreThoseEachPhotoFinds)
{
    Shelf shelf;
    OutsideDir one(L"job_list_one"), each(L"job_list_each"), moved(L"job_list_moved");
    const auto oneFiles = PutPhotosWithAttachments(one), eachFiles = PutPhotosWithAttachments(each),
               movedFiles = PutPhotosWithAttachments(moved);
    const int job = shelf.AddAlbum(L"J", 6, 0), plain = shelf.AddAlbum(L"J", 6, 0), move = shelf.AddAlbum(L"J", 6, 0);
    ASSERT_EQ(Insert(Shelf::Album(job), -1, oneFiles), 10);
    Shelf::Album(plain).FixThumb = 1;  // appended as the job appends
    for (const std::wstring &p : eachFiles) {
        wchar_t file[MAX_PATH];
        lstrcpynW(file, p.c_str(), MAX_PATH);
        ASSERT_EQ(InsertFileToFrame(nullptr, file, &Shelf::Album(plain), -1, 0, 0, 0), 1) << "outside a job";
    }
    Shelf::Album(plain).FixThumb = 0;
    ASSERT_EQ(Insert(Shelf::Album(move), -1, movedFiles, 1), 10);
    EXPECT_FALSE(Exists(moved / L"A.JPG")) << "the moving job took its sources away";

    // The filled frames in order: picture name, sound and memo flags.
    auto framesOf = [](const ABM_WND &a) {
        std::vector<std::tuple<std::wstring, int, int>> v;
        for (int k = 0; k < a.nNum; ++k)
            if (a.lpFrame[k].szFile[0])
                v.emplace_back(a.lpFrame[k].szFile, GetFrameFlag(&a.lpFrame[k], 0), GetFrameFlag(&a.lpFrame[k], 1));
        return v;
    };
    const auto single = framesOf(Shelf::Album(plain));
    ASSERT_EQ(single.size(), 10u);
    EXPECT_EQ(framesOf(Shelf::Album(job)), single);
    EXPECT_EQ(framesOf(Shelf::Album(move)), single);
    EXPECT_EQ(single[1], std::make_tuple(std::wstring(L"B.JPG"), 1, 1)) << "B has its sound and memo";
    EXPECT_EQ(single[0], std::make_tuple(std::wstring(L"A.JPG"), 0, 0));
    const auto filled = FolderFiles(shelf.Folder(job));
    EXPECT_EQ(filled, FolderFiles(shelf.Folder(plain)));
    EXPECT_EQ(FolderFiles(shelf.Folder(move)), FolderFiles(shelf.Folder(plain)));
    std::vector<std::wstring> names;
    for (const auto &f : filled) names.push_back(f.first);
    auto has = [&](const wchar_t *n) {
        return std::any_of(names.begin(), names.end(), [&](const std::wstring &m) { return !_wcsicmp(m.c_str(), n); });
    };
    for (const wchar_t *n : {L"B.txt", L"B.rtf", L"B.wav", L"B.XLS", L"c.txt", L"c.WAV", L"D.txt", L"G.XML", L"H.nsd",
                           L"写真1.txt"})
        EXPECT_TRUE(has(n)) << n;
    for (const wchar_t *n : {L"A.txt", L"E.txt", L"E.JPG.txt", L"F.txt", L"FX.txt"}) EXPECT_FALSE(has(n)) << n;
}

TEST(InsertJob, AnAttachmentThatComesDuringTheJobIsFound)
{
    Shelf shelf;
    OutsideDir src(L"job_list_late");
    for (const wchar_t *n : {L"P.JPG", L"Q.JPG", L"R.JPG"}) WritePicture(src / n);
    WriteFile(src / L"P.txt", "memo P");
    AgeFolder(src.path);
    const int i = shelf.AddAlbum(L"J", 6, 0);
    const std::wstring dir = shelf.Folder(i);
    BeginAttachmentListings();
    ABM_WND &a = Shelf::Album(i);
    EXPECT_EQ(CopyFrameFileWithAttachments(&a, 0, (src / L"P.JPG").c_str(), (dir + L"\\P.JPG").c_str(), 0, 0), 1);
    EXPECT_TRUE(Exists(dir + L"\\P.txt"));
    EXPECT_EQ(CopyFrameFileWithAttachments(&a, 1, (src / L"Q.JPG").c_str(), (dir + L"\\Q.JPG").c_str(), 0, 0), 1);
    EXPECT_FALSE(Exists(dir + L"\\Q.txt"));
    // The folder changes after its listing: a memo of the next photo comes in.
    WriteFile(src / L"R.txt", "memo R");
    EXPECT_EQ(CopyFrameFileWithAttachments(&a, 2, (src / L"R.JPG").c_str(), (dir + L"\\R.JPG").c_str(), 0, 0), 1);
    EXPECT_TRUE(Exists(dir + L"\\R.txt")) << "the changed folder is searched again";
    // Settled again, and changed by a file of another case than the listing knew.
    AgeFolder(src.path);
    EXPECT_EQ(CopyFrameFileWithAttachments(&a, 1, (src / L"Q.JPG").c_str(), (dir + L"\\Q2.JPG").c_str(), 0, 0), 1);
    WriteFile(src / L"q.TXT", "memo q");
    EXPECT_EQ(CopyFrameFileWithAttachments(&a, 1, (src / L"Q.JPG").c_str(), (dir + L"\\Q3.JPG").c_str(), 0, 0), 1);
    EndAttachmentListings();
    EXPECT_FALSE(Exists(dir + L"\\Q2.txt"));
    EXPECT_TRUE(Exists(dir + L"\\Q3.txt"));
}

TEST(InsertJob, EveryCopyReadsAsANormalFileWhateverItsSourceWas)
{
    Shelf shelf;
    OutsideDir src(L"job_attributes");
    const DWORD marked = FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN;
    // The first copy of the job is a marked one, then a plain one, then marked ones again.
    const std::vector<std::pair<const wchar_t *, DWORD>> files = {
        {L"A.jpg", marked}, {L"B.jpg", 0}, {L"B.rtf", FILE_ATTRIBUTE_READONLY}, {L"C.jpg", FILE_ATTRIBUTE_READONLY},
        {L"D.jpg", 0}, {L"E.jpg", FILE_ATTRIBUTE_HIDDEN}};
    std::vector<std::wstring> photos;
    for (const auto &[name, attributes] : files) {
        if (wcsstr(name, L".jpg")) {
            WritePicture(src / name);
            photos.push_back(src / name);
        } else {
            WriteFile(src / name, "{\\rtf1 memo}");
        }
        if (attributes) {
            ASSERT_TRUE(SetFileAttributesW((src / name).c_str(), attributes));
        }
    }
    AgeFolder(src.path);
    const int i = shelf.AddAlbum(L"J", 6, 0);
    const std::wstring dir = shelf.Folder(i);
    WriteFile(dir + L"\\reference.dat", "x");
    ASSERT_TRUE(SetFileAttributesW((dir + L"\\reference.dat").c_str(), FILE_ATTRIBUTE_NORMAL));
    const DWORD normal = GetFileAttributesW((dir + L"\\reference.dat").c_str());
    ASSERT_EQ(Insert(Shelf::Album(i), -1, photos), int(photos.size()));
    for (const auto &[name, attributes] : files)
        EXPECT_EQ(GetFileAttributesW((dir + L"\\" + name).c_str()), normal) << name;

    // A target that a file has meanwhile is not replaced.
    WriteFile(dir + L"\\taken.jpg", "kept");
    EXPECT_EQ(CopyFrameFileWithAttachments(&Shelf::Album(i), 0, (src / L"D.jpg").c_str(), (dir + L"\\taken.jpg").c_str(),
                                           0, 0),
              0);
    EXPECT_EQ(testing_util::ReadString(dir + L"\\taken.jpg"), "kept");
}

TEST(InsertJob, BookshelfAndBackupFilesAreNotTakenWhateverTheirName)
{
    Shelf shelf;
    OutsideDir src(L"job_shelf_files");
    WritePicture(src / L"A.jpg");
    WritePicture(src / L"D.jpg");
    // Named as movies, which are told by their name alone; the marks are read at the start.
    WriteFile(src / L"B.avi", std::string("Tolvar_BookshelfFileHeader") + std::string(100, '\0'));
    WriteFile(src / L"C.mp4", std::string("Dorvik_BackupFileHeadG4") + std::string(100, '\0'));
    WriteFile(src / L"E.mov", "Dorvik_BackupFileHeade2");  // the mark alone
    const int i = shelf.AddAlbum(L"J", 6, 0);
    ASSERT_EQ(StartInsertJob(nullptr, src.path.c_str(), &Shelf::Album(i), -1, 0), 1);
    std::vector<std::wstring> taken;
    const ABM_WND &a = Shelf::Album(i);
    for (int k = 0; k < a.nNum; ++k)
        if (a.lpFrame[k].szFile[0]) taken.push_back(a.lpFrame[k].szFile);
    EXPECT_EQ(taken, (std::vector<std::wstring>{L"A.jpg", L"D.jpg"}));
}

TEST(InsertJob, TheAlbumsClassificationReadOnceGoesToEveryPhotoOfTheJob)
{
    Shelf shelf;
    const int i = shelf.AddAlbum(L"A", 6, 0);
    OutsideDir src(L"job_classified");
    for (const wchar_t *n : {L"K1.JPG", L"K2.JPG"}) WritePicture(src / n);
    // Without the settings file no photo gets information.
    ASSERT_EQ(Insert(Shelf::Album(i), -1, {src / L"K1.JPG", src / L"K2.JPG"}), 2);
    EXPECT_FALSE(Exists(shelf.Folder(i) + L"\\K1.XML"));
    EXPECT_FALSE(Exists(shelf.Folder(i) + L"\\K2.XML"));
    // Made after that job, it is read by the next one, for each of its photos.
    const std::wstring ini = shelf.Folder(i) + L"\\kphotoInf.ini";
    WriteUtf16Ini(ini);
    SetProfileString(L"ALBUMXML", L"0", L"工事", ini.c_str());
    SetProfileString(L"ALBUMXML", L"1", L"施工状況写真", ini.c_str());
    ASSERT_EQ(Insert(Shelf::Album(i), -1, {src / L"K1.JPG", src / L"K2.JPG"}), 2);
    const ABM_WND &a = Shelf::Album(i);
    int given = 0;
    for (int k = 0; k < a.nNum; ++k) {
        if (!a.lpFrame[k].szFile[0]) continue;
        auto p = std::make_unique<PHOTO_INF>();
        std::wstring xml = shelf.Folder(i) + L"\\" + a.lpFrame[k].szFile;
        xml = xml.substr(0, xml.rfind(L'.')) + L".XML";
        if (KXPhotoInfGet(xml.c_str(), p.get()) != 1) continue;
        EXPECT_STREQ(p->写真区分, L"施工状況写真") << xml;
        ++given;
    }
    EXPECT_EQ(given, 2) << "both photos of the second job";
}
} // namespace

namespace {

TEST(AddFolder, TheFolderFillsAnUnnamedAlbumWithUprightPhotosAndNamesIt)
{
    Shelf shelf;
    int i = shelf.AddAlbum(L"新しいアルバム", 6, 0);
    OutsideDir src(L"基礎工_現場");
    ASSERT_TRUE(CopyFileW(Photo(L"camera.jpg").c_str(), (src / L"A.jpg").c_str(), FALSE));
    ASSERT_TRUE(CopyFileW(Photo(L"turned.jpg").c_str(), (src / L"B.jpg").c_str(), FALSE));
    ASSERT_TRUE(CopyFileW(Photo(L"picture.png").c_str(), (src / L"C.png").c_str(), FALSE));
    ASSERT_TRUE(CopyFileW(Photo(L"picture.tif").c_str(), (src / L"D.tif").c_str(), FALSE));
    SetProfileString(L"common", L"LoadSelDir", src.path.c_str(), g.szProfile);
    SetProfileInt(L"common", L"RecursiveSrch", 0, g.szProfile);
    g.set.img_rotate = 1;
    g.set.sort_type = 1;
    std::wstring folderName = src.path.substr(src.path.find_last_of(L'\\') + 1);
    {
        BoxAnswerer boxes(folderName);  // OK in the folder browser and in the album-name dialog
        ASSERT_EQ(AddImagesFromDirCmdProc(nullptr, &Shelf::Album(i), -1, 20023), 1);
        EXPECT_EQ(boxes.Count(), 2);
    }
    ABM_WND &a = Shelf::Album(i);
    EXPECT_EQ(std::wstring(a.szName), folderName);
    const wchar_t *names[] = {L"A.jpg", L"B.jpg", L"C.png", L"D.tif"};
    for (int k = 0; k < 4; ++k) {
        EXPECT_STREQ(a.lpFrame[k].szFile, names[k]) << k;
        EXPECT_TRUE(Exists(shelf.Folder(i) + L"\\" + names[k])) << k;
        EXPECT_TRUE(Exists(src / names[k])) << "the source stays";
    }
    EXPECT_EQ(a.lpFrame[0].nRotation, 0);
    EXPECT_EQ(a.lpFrame[1].nRotation, 90) << "turned in the camera, shown upright";
    EXPECT_STREQ(a.lpFrame[0].szShootDate, L"20260401093000");
    wchar_t dir[MAX_PATH];
    GetPrivateProfileStringW(L"common", L"LoadSelDir", L"", dir, MAX_PATH, g.szProfile);
    EXPECT_EQ(_wcsicmp(dir, src.path.c_str()), 0);
}

TEST(AddFolder, TheBookshelfsOwnDataFolderIsRefused)
{
    Shelf shelf;
    int i = shelf.AddAlbum(L"A", 6, 0);
    shelf.PutPicture(i, 0, L"P0.JPG");
    const std::wstring data = shelf.Folder(i);
    SetProfileString(L"common", L"LoadSelDir", data.c_str(), g.szProfile);
    // OK only once the browser has selected the data folder: a folder browser answered before
    // it has would hand over whatever it shows first, on a slow machine the whole drive.
    BoxAnswerer boxes(data.substr(data.find_last_of(L'\\') + 1));
    EXPECT_EQ(AddImagesFromDirCmdProc(nullptr, &Shelf::Album(i), -1, 20023), 0);
    EXPECT_EQ(boxes.Count(), 2);
    EXPECT_NE(boxes.Text(1).find(L"データフォルダ及びデータフォルダ内のフォルダは指定できません。"), std::wstring::npos);
    EXPECT_STREQ(Shelf::Album(i).lpFrame[1].szFile, L"");
}

TEST(AlbumName, ForbiddenCharactersAreRefusedOnOk)
{
    const struct {
        const wchar_t *name;
        int ok;
    } cases[] = {{L"基礎工 第1工区", 1}, {L"A:B", 0}, {L"A/B", 0}, {L"..", 0}, {L".", 0}, {L"a|b", 0}, {L"", 0}};
    for (const auto &c : cases) EXPECT_EQ(IsValidAlbumName(c.name), c.ok) << c.name;
}

} // namespace

// An album transfer file given to an album that has photos becomes a new album at that album's
// place: it joins that album's BOX, and a later BOX keeps its own albums.
TEST(InsertJob, AnAlbumFileMakesANewAlbumAndTheBoxesFollow)
{
    Shelf shelf;
    const int a = shelf.AddAlbum(L"A", 6, 1);
    shelf.PutPicture(a, 0, L"P0.JPG");
    SaveAlbumProfile(&Shelf::Album(a), 0, 0, 1);
    const int b = shelf.AddAlbum(L"B", 6, 1);
    shelf.PutPicture(b, 0, L"Q0.JPG");
    SaveAlbumProfile(&Shelf::Album(b), 1, 0, 1);
    OutsideDir src(L"job_abm");
    wchar_t file[MAX_PATH];
    wcscpy(file, (src / L"sent.abm").c_str());
    ASSERT_EQ(ExportAlbumToFile(nullptr, file, &Shelf::Album(b), 0, 0, 0), 1);
    wchar_t prof[MAX_PATH];
    ASSERT_TRUE(GetBoxProfPath(prof, MAX_PATH));
    ASSERT_GT(InsertBox(prof, L"BOX", 1, 0, 1, TRUE), 0);
    {
        BoxAnswerer boxes(IDOK);
        Insert(Shelf::Album(a), -1, {file});
    }
    ASSERT_EQ(g.nAbm, 3) << "a new album";
    EXPECT_STREQ(Shelf::Album(1).szName, L"A") << "the album given moved up";
    EXPECT_STREQ(Shelf::Album(2).szName, L"B");
    int first = 0, count = 0;
    ASSERT_TRUE(GetBoxAbmRange(prof, 1, &first, &count));
    EXPECT_EQ(first, 2) << "the BOX keeps its album";
    EXPECT_EQ(count, 1);
}
