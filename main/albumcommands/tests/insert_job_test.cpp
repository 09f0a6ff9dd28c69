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
#include "main/albumcommands/insert_file.h"
#include "main/storage/album_profile_ops.h"
#include "shared/phase_clock.h"
#include <tlhelp32.h>
#include <algorithm>
#include <array>
#include <vector>

using namespace abmcmdtest;

namespace {

// A camera photo made at build time, copied to `to`.
void PutCameraPhoto(const std::wstring &to) { CopyFileW(Photo(L"camera.jpg").c_str(), to.c_str(), FALSE); }

int Insert(ABM_WND &a, int first, const std::vector<std::wstring> &paths, int move = 0)
{
    std::vector<std::array<wchar_t, MAX_PATH>> files(paths.size());
    for (size_t k = 0; k < paths.size(); ++k) lstrcpynW(files[k].data(), paths[k].c_str(), MAX_PATH);
    return InsertFilesToAlbum(nullptr, &a, first, reinterpret_cast<const wchar_t(*)[MAX_PATH]>(files.data()),
                              int(files.size()), move);
}

TEST(InsertJob, WithAStartFrameTheNthInsertedFileGoesToStartPlusN)
{
    Shelf shelf;
    int i = shelf.AddAlbum(L"A", 6, 1);
    ScratchDir src(L"job_start");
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

TEST(InsertJob, FilesThatTheLinkedFolderAlreadyShowsAreNotTakenTwice)
{
    Shelf shelf;
    int i = shelf.AddAlbum(L"A", 6, 1);
    ScratchDir link(L"job_link");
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

TEST(InsertJob, AMemoOrSoundGivenAloneJoinsThePictureItWasDroppedOn)
{
    Shelf shelf;
    int i = shelf.AddAlbum(L"A", 6, 1);
    shelf.PutPicture(i, 0, L"P0.JPG");
    ScratchDir src(L"job_single");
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
    ScratchDir src(L"job_xml");
    WriteFile(src / L"other.XML", "<?xml version=\"1.0\"?><memo>not photo information</memo>");
    ABM_WND &a = Shelf::Album(i);
    EXPECT_EQ(Insert(a, 0, {src / L"other.XML"}), 0);
    EXPECT_FALSE(Exists(shelf.Folder(i) + L"\\P0.XML"));
    EXPECT_FALSE(Exists(shelf.Folder(i) + L"\\P0.txt")) << "never memo text";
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
    ScratchDir src(L"job_reader");
    PutCameraPhoto(src / L"A.jpg");
    CopyFileW(Photo(L"turned.jpg").c_str(), (src / L"B.jpg").c_str(), FALSE);
    WritePicture(src / L"C.jpg");  // no Exif
    const std::string camera = testing_util::ReadString(Photo(L"camera.jpg"));
    WriteFile(src / L"D.jpg", camera.substr(0, camera.size() / 2));  // cut short: no thumbnail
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
        BoxAnswerer boxes(IDYES);  // the write failure, then go on with the others
        EXPECT_EQ(Insert(Shelf::Album(job), -1, paths), 5);
        EXPECT_EQ(boxes.Count(), 2);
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
    EXPECT_EQ(x.lpFrame[3].hImage, nullptr) << "the photo cut short has no thumbnail";
    for (int k = 0; k < x.nNum; ++k) {
        ABM_FRAME fx = x.lpFrame[k], fy = y.lpFrame[k];
        const size_t nx = fx.hImage ? GetPtrLen(fx.hImage) : 0, ny = fy.hImage ? GetPtrLen(fy.hImage) : 0;
        ASSERT_EQ(nx, ny) << k;
        if (nx) EXPECT_EQ(memcmp(fx.hImage, fy.hImage, nx), 0) << "thumbnail of frame " << k;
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
    ScratchDir src(L"job_threads");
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
} // namespace

namespace {

TEST(AddFolder, TheFolderFillsAnUnnamedAlbumWithUprightPhotosAndNamesIt)
{
    Shelf shelf;
    int i = shelf.AddAlbum(L"新しいアルバム", 6, 0);
    ScratchDir src(L"基礎工_現場");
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
