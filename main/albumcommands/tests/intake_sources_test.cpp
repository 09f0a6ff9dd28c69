// Camera-card and scanner intakes into albums on a scratch bookshelf: a card mounted as a
// removable drive, and the scanner stand-in with and without a device and with a failing save.
#include <gtest/gtest.h>
#include "abmcmd_test_util.h"
#include "box_answerer.h"
#include "main/albumcommands/abm_bks_commands.h"
#include "main/albumcommands/abm_intake.h"
#include "main/albumcommands/insert_job.h"
#include "main/storage/abm_paths.h"
#include "shared/album_profile/album_profile.h"
#include "main/startup/profile_writers.h"
#include "main/startup/tests/dialog_steps.h"
#include "shared/testing/removable_drive.h"
#include "main/storage/album_profile_ops.h"
#include <functional>
#include <memory>

using namespace abmcmdtest;

namespace {

// Stamps an existing file as last written at 09:`minutes` UTC on 1 April 2026, so that tests can
// fix an order of shooting. `minutes` must lie between 0 and 59, because SystemTimeToFileTime
// rejects other values.
void SetWriteTime(const std::wstring &path, int minutes)
{
    // The right to write attributes is enough for SetFileTime. OPEN_EXISTING creates nothing, so
    // the picture has to be written before its time is set.
    HANDLE h = CreateFileW(path.c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    // The third member is the day of the week, which the conversion ignores; the 1 after it is the
    // day of the month.
    SYSTEMTIME st{2026, 4, 0, 1, 9, WORD(minutes), 0, 0};
    FILETIME ft;
    SystemTimeToFileTime(&st, &ft);
    // The two null pointers leave the creation and last access times as they are.
    SetFileTime(h, nullptr, nullptr, &ft);
    CloseHandle(h);
}

TEST(CameraCard, TheFirstCardsPicturesComeInByShootingOrderIntoANewAlbum)
{
    Shelf shelf;
    std::wstring card = shelf.root / L"card";
    CreateDirectoryW(card.c_str(), nullptr);
    CreateDirectoryW((card + L"\\DCIM").c_str(), nullptr);
    CreateDirectoryW((card + L"\\DCIM\\100CAMRA").c_str(), nullptr);
    WritePicture(card + L"\\DCIM\\ROOT.JPG");  // only files inside DCIM's sub-folders count
    // Name and minute pair up by index: DSC003 at 9:05, DSC001 at 9:30, DSC002 at 9:10. By time
    // that gives 003, 002, 001, which is neither the order of the names nor the order in which the
    // files are written, so a sort by either of those would fail the test.
    const wchar_t *names[] = {L"DSC003.JPG", L"DSC001.JPG", L"DSC002.JPG"};
    const int minutes[] = {5, 30, 10};
    for (int k = 0; k < 3; ++k) {
        WritePicture(card + L"\\DCIM\\100CAMRA\\" + names[k]);
        // This has to follow the writing, which would otherwise set the time to the present
        // moment.
        SetWriteTime(card + L"\\DCIM\\100CAMRA\\" + names[k], minutes[k]);
    }
    ASSERT_TRUE(testing_util::MountRemovableDrive(L'R', card));
    {
        BoxAnswerer boxes(IDYES);
        EXPECT_EQ(ImportCameraMediaCmdProc(nullptr, nullptr, -1), 1);
    }
    // The drive is taken away before the first ASSERT on the result, since a failing ASSERT leaves
    // the test at once and would leave R: mounted for the tests after it.
    testing_util::MountRemovableDrive(L'R', L"");
    ASSERT_EQ(g.nAbm, 1);
    // The names are read from the album's saved profile, so this also shows that the intake wrote
    // the new album to disk.
    std::vector<std::wstring> got = ProfileNames(shelf.Folder(0));
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[0], L"DSC003.JPG");
    EXPECT_EQ(got[1], L"DSC002.JPG");
    EXPECT_EQ(got[2], L"DSC001.JPG");
    EXPECT_TRUE(Exists(card + L"\\DCIM\\100CAMRA\\DSC001.JPG")) << "the card keeps its pictures";
}

// A drive intake searches the whole drive under the conditions of its dialog; answering No to
// the search question takes nothing.
TEST(DriveIntake, TheDrivesFilesUnderTheSearchConditionsComeIn)
{
    Shelf shelf;
    int a = shelf.AddAlbum(L"新しいアルバム");
    std::wstring drive = shelf.root / L"drive";
    CreateDirectoryW(drive.c_str(), nullptr);
    CreateDirectoryW((drive + L"\\sub").c_str(), nullptr);
    for (const wchar_t *n : {L"A.JPG", L"sub\\B.jpg", L"sub\\C.png"}) WritePicture(drive + L"\\" + n);
    ASSERT_TRUE(testing_util::MountRemovableDrive(L'R', drive));
    SetProfileString(L"common", L"LoadSelDir", L"R:\\", g.szProfile);
    SetProfileInt(L"common", L"RecursiveSrch", 0, g.szProfile);  // a drive is always searched whole
    g.set.sort_type = 1;
    wcscpy_s(g.szSrchExt, L"png");  // left from an earlier search: cleared first
    {
        // First round: the drive is accepted, then the search is refused. Commands are posted, not
        // sent, so a step returns before its dialog closes or opens another one.
        DialogSteps no({{L"ドライブの選択", [](HWND dlg) { PostMessageW(dlg, WM_COMMAND, IDOK, 0); }},
                        {L"#box", [](HWND box) { PostMessageW(box, WM_COMMAND, IDNO, 0); }}});
        // A refused search still returns 1, so only the empty first frame checked below shows that
        // nothing was taken.
        EXPECT_EQ(AddImagesFromDirCmdProc(nullptr, &Shelf::Album(a), -1, 20509), 1);
        EXPECT_EQ(DialogSteps::Done(), 2);
    }
    EXPECT_STREQ(Shelf::Album(a).lpFrame[0].szFile, L"");
    std::wstring question, chosenDrive;
    // Second round, five steps in the order the dialogs appear. The drive dialog is listed twice:
    // button 14649 leads from it to the search conditions, and afterwards it still has to be
    // closed with OK. The album-name dialog comes last because the album is still empty.
    DialogSteps steps({{L"ドライブの選択",
                        [&](HWND dlg) {
                            wchar_t t[64] = L"";
                            // The text is copied out here because the dialog is gone by the time
                            // the expectations run.
                            GetDlgItemTextW(dlg, 14645, t, 64);
                            chosenDrive = t;
                            SendDlgItemMessageW(dlg, 14644, BM_CLICK, 0, 0);
                            PostMessageW(dlg, WM_COMMAND, 14649, 0);
                        }},
                       {L"検索条件",
                        [](HWND dlg) {
                            SendDlgItemMessageW(dlg, 13566, BM_CLICK, 0, 0);
                            // With this condition A.JPG and sub\B.jpg match whatever the case of
                            // their extension, and sub\C.png does not. The "png" left in
                            // g.szSrchExt would have given the opposite result.
                            SetDlgItemTextW(dlg, 13567, L"jpg");
                            PostMessageW(dlg, WM_COMMAND, IDOK, 0);
                        }},
                       {L"ドライブの選択", [](HWND dlg) { PostMessageW(dlg, WM_COMMAND, IDOK, 0); }},
                       {L"#box",
                        [&](HWND box) {
                            question = BoxText(box);
                            PostMessageW(box, WM_COMMAND, IDYES, 0);
                        }},
                       {L"アルバム名の入力", [](HWND dlg) { PostMessageW(dlg, WM_COMMAND, IDOK, 0); }}});
    EXPECT_EQ(AddImagesFromDirCmdProc(nullptr, &Shelf::Album(a), -1, 20509), 1);
    EXPECT_EQ(DialogSteps::Done(), 5);
    testing_util::MountRemovableDrive(L'R', L"");
    EXPECT_NE(chosenDrive.find(L"[-R-]"), std::wstring::npos) << chosenDrive;
    EXPECT_NE(question.find(L"ドライブの中の画像ファイルを検索します。"), std::wstring::npos);
    const ABM_WND &album = Shelf::Album(a);
    EXPECT_STREQ(album.lpFrame[0].szFile, L"A.JPG");
    EXPECT_STREQ(album.lpFrame[1].szFile, L"B.jpg") << "the sub-folder's JPEG too";
    EXPECT_STREQ(album.lpFrame[2].szFile, L"") << "no PNG";
    wchar_t dir[MAX_PATH];
    GetPrivateProfileStringW(L"common", L"LoadSelDir", L"", dir, MAX_PATH, g.szProfile);
    EXPECT_STREQ(dir, L"R:\\");
    // The default of 1 differs from the stored 0, so a deleted entry fails here just as an
    // overwritten one does.
    EXPECT_EQ(GetPrivateProfileIntW(L"common", L"RecursiveSrch", 1, g.szProfile), 0u) << "not written by a drive intake";
}

TEST(CameraCard, NoCardIsReported)
{
    Shelf shelf;
    BoxAnswerer boxes(IDYES);
    EXPECT_EQ(ImportCameraMediaCmdProc(nullptr, nullptr, -1), 0);
    // Text(1) is the second box, so the count is asserted first. The message about the missing
    // card comes only after an earlier box has been answered.
    ASSERT_EQ(boxes.Count(), 2);
    EXPECT_EQ(boxes.Text(1), L"画像ファイルが入っているメモリーカードを見つけられませんでした。");
    EXPECT_EQ(g.nAbm, 0);
}

// Sets the two environment variables that describe the scanner for as long as the object lives.
// Windows deletes a variable when it is given null, so an empty folder or an absent `failAt`
// clears what an earlier test may have set.
struct ScannerDevice {
    explicit ScannerDevice(const std::wstring &folder, const wchar_t *failAt = nullptr)
    {
        SetEnvironmentVariableW(L"CORVELL_TWAIN_DEVICE_FOLDER", folder.empty() ? nullptr : folder.c_str());
        SetEnvironmentVariableW(L"CORVELL_TWAIN_FAIL_AT", failAt);
    }
    // Both variables are deleted, not put back to earlier values, so two of these objects must not
    // overlap: the end of the inner one would disconnect the outer one's device.
    ~ScannerDevice()
    {
        SetEnvironmentVariableW(L"CORVELL_TWAIN_DEVICE_FOLDER", nullptr);
        SetEnvironmentVariableW(L"CORVELL_TWAIN_FAIL_AT", nullptr);
    }
};

TEST(Scanner, WithoutADeviceNothingIsMade)
{
    Shelf shelf;
    // The stand-in device whose folder is not there is a device not connected.
    ScannerDevice none(shelf.root / L"unplugged");
    BoxAnswerer boxes(IDOK);
    EXPECT_EQ(AcquireTwainCmdProc(nullptr, nullptr, -1), 0);
    ASSERT_EQ(boxes.Count(), 1);
    EXPECT_EQ(boxes.Text(0), L"TWAIN機器を選択できませんでした。");
    EXPECT_EQ(g.nAbm, 0);
}

TEST(Scanner, EachImageGoesIntoTheNextFrameAndOnlyTheScannedFilesComeIn)
{
    Shelf shelf;
    int a = shelf.AddAlbum(L"スキャン");
    shelf.PutPicture(a, 0, L"KEEP.JPG");
    // The album is saved with KEEP.JPG before the scan, so its profile on disk already lists the
    // picture when the album's window is opened.
    SaveAlbumProfile(&Shelf::Album(a), 1, 0, 1);
    std::wstring device = shelf.root / L"device";
    CreateDirectoryW(device.c_str(), nullptr);
    for (const wchar_t *n : {L"1.png", L"2.png", L"3.png"}) WritePicture(device + L"\\" + n);
    // An unrelated file in the temporary folder stays out of the album.
    WritePicture(shelf.temp + L"\\unrelated.jpg");
    {
        // Saving fails at image 3, so of the three images in the device folder two are expected to
        // arrive.
        ScannerDevice dev(device, L"3");
        BoxAnswerer boxes(IDOK);
        // Scanning starts at frame 1, behind KEEP.JPG. The command returns 1 although its last
        // save fails, so the number of names has to be checked separately.
        EXPECT_EQ(AcquireTwainCmdProc(nullptr, &Shelf::Album(a), 1), 1);
    }
    // The first image opened the album's window; closing it writes the album.
    ASSERT_TRUE(Shelf::Album(a).hWnd) << "the images came in without the album's window";
    // SendMessageW returns only after the window has handled the close, so the profile can be read
    // straight afterwards.
    SendMessageW(Shelf::Album(a).hWnd, WM_CLOSE, 0, 0);
    ASSERT_FALSE(Shelf::Album(a).hWnd);
    std::vector<std::wstring> got = ProfileNames(shelf.Folder(a));
    ASSERT_EQ(got.size(), 3u) << "the third save failed: two images came in";
    EXPECT_EQ(got[0], L"KEEP.JPG");
    // A position of 0 means that the name begins with TWAIN; this also rules out unrelated.jpg as
    // one of the two new entries.
    for (size_t k = 1; k < got.size(); ++k) EXPECT_EQ(got[k].find(L"TWAIN"), 0u) << k;
    EXPECT_TRUE(Exists(shelf.temp + L"\\unrelated.jpg"));
}

// An insertion stepping on its timer into album `i`: its files, its timer, its album pointer.
struct SteppingJob {
    // Room for two paths. The initialiser runs before the constructor body, which hands the block
    // to g_insertJob; from then on the job's pointer is the one to free, and `files` serves only
    // for comparison while this object lives.
    wchar_t (*files)[MAX_PATH] = static_cast<wchar_t(*)[MAX_PATH]>(AllocPtr(sizeof(wchar_t[MAX_PATH]) * 2));
    explicit SteppingJob(int i)
    {
        g_insertJob = INSERT_JOB{};
        g_insertJob.abm_w = &Shelf::Album(i);
        g_insertJob.lpFiles = files;
        g_insertJob.nCount = 2;
        g_insertJob.nCurrent = 1;
        g_insertJob.uTimer = 4242;  // stands for the timer of a job in steps
    }
    // The list is freed through the job's own pointer before the job is reset, because the reset
    // would lose the address. The album is not touched.
    ~SteppingJob()
    {
        FreePtr(&g_insertJob.lpFiles);
        g_insertJob = INSERT_JOB{};
    }
};

const wchar_t kOneAtATime[] = L"要求された処理を実行できません。\r\n現在実行中の処理を終了させて、再試行してください。";

// A camera card with a picture and a memo page of the card's own memo folders.
std::wstring MakeMemoCard(const Shelf &shelf)
{
    const std::wstring card = shelf.root / L"memocard";
    // The empty entry makes the card's root folder. Parents stand before their children because
    // CreateDirectoryW makes only the last folder of a path.
    for (const wchar_t *d : {L"", L"\\DCIM", L"\\DCIM\\100CAMRA", L"\\MSSONY", L"\\MSSONY\\CAMNET01",
                             L"\\MSSONY\\CAMNET01\\MEMO0001"})
        CreateDirectoryW((card + d).c_str(), nullptr);
    WritePicture(card + L"\\DCIM\\100CAMRA\\DSC001.JPG");
    WriteFile(card + L"\\MSSONY\\CAMNET01\\MEMO0001\\MEMO0001.HTM", "<html><body>memo</body></html>");
    WriteFile(card + L"\\MSSONY\\CAMNET01\\MEMO0001\\PIC.GIF", "GIF89a");
    return card;
}

// While an insertion steps into an album, an intake that would make a new album refuses before
// it makes one: a new album moves the album array under the running job.
TEST(IntakeWhileAJobSteps, NoNewAlbumIsMadeAndTheRunningJobKeepsItsAlbum)
{
    Shelf shelf;
    const int running = shelf.AddAlbum(L"取込中");
    const std::wstring card = MakeMemoCard(shelf);
    std::wstring device = shelf.root / L"device";
    CreateDirectoryW(device.c_str(), nullptr);
    WritePicture(device + L"\\1.png");
    ScannerDevice dev(device);
    ASSERT_TRUE(testing_util::MountRemovableDrive(L'R', card));
    // Each road is one way to a new album, called without an album to insert into; 0 means it
    // refused.
    struct Road {
        const char *name;
        std::function<int()> run;
    } roads[] = {
        {"camera card", [] { return ImportCameraMediaCmdProc(nullptr, nullptr, -1); }},
        {"scanner", [] { return AcquireTwainCmdProc(nullptr, nullptr, -1); }},
        {"album of an intake", [] { return GetIntakeAlbum(nullptr, nullptr) ? 1 : 0; }},
    };
    for (const Road &road : roads) {
        // A fresh job for each road, so damage done by one command cannot carry over into the next
        // check.
        SteppingJob job(running);
        // The job holds a pointer into this array. If adding an album moved the array, that
        // pointer would be left dangling, so the address is compared as well as the number of
        // albums.
        void *albums = g.lpAbm;
        std::vector<std::wstring> seen;
        {
            BoxAnswerer boxes(IDYES);
            EXPECT_EQ(road.run(), 0) << road.name;
            // The texts are copied because the answerer ends with this block.
            for (int k = 0; k < boxes.Count(); ++k) seen.push_back(boxes.Text(k));
        }
        EXPECT_EQ(g.nAbm, 1) << road.name << ": an album was made under the running job";
        EXPECT_EQ(g.lpAbm, albums) << road.name;
        EXPECT_EQ(g_insertJob.abm_w, &Shelf::Album(running)) << road.name;
        EXPECT_EQ(g_insertJob.lpFiles, job.files) << road.name << ": the running job lost its files";
        // This must stop the test, since back() on an empty vector is undefined. Only the last
        // text is compared, as a road may ask something before it refuses.
        ASSERT_FALSE(seen.empty()) << road.name << ": the refusal was not told";
        EXPECT_EQ(seen.back(), kOneAtATime) << road.name;
    }
    testing_util::MountRemovableDrive(L'R', L"");
}

// A camera card's memo pages are copied into the album's "_HTML_" folder for the frames that
// show them; when no job takes them (one still steps, the album's frames cannot be read) the
// album keeps nothing of them.
TEST(CameraCard, MemoPagesStayOnlyWhenTheirFramesComeIn)
{
    Shelf shelf;
    const std::wstring card = MakeMemoCard(shelf);
    ASSERT_TRUE(testing_util::MountRemovableDrive(L'R', card));
    enum { Taken, JobSteps, Unreadable };
    // Each round adds an album of its own, and the stepping job of the first round has ended by
    // then, so no album is added under a running job.
    for (int c : {JobSteps, Unreadable, Taken}) {
        const int i = shelf.AddAlbum(L"現場");
        shelf.PutPicture(i, 0, L"KEEP.JPG");  // not empty: no album-name dialog
        ASSERT_TRUE(SaveAlbumProfile(&Shelf::Album(i), 1, 0, 1));
        const std::wstring profile = shelf.Folder(i) + L"\\MMalbum";
        if (c == Unreadable) WriteFile(profile, "damaged");
        // Taken after the damage is done, so in the unreadable case the profile must still read
        // "damaged" afterwards.
        const std::string before = testing_util::ReadString(profile);
        wchar_t html[MAX_PATH] = L"";
        ASSERT_TRUE(GetAbmHtmlDir(&Shelf::Album(i), html));
        {
            // Declared outside the `if` so that the job lives until the command has returned.
            std::unique_ptr<SteppingJob> job;
            if (c == JobSteps) job = std::make_unique<SteppingJob>(i);
            BoxAnswerer boxes(IDYES);
            // Only the stepping job makes the command return 0. The unreadable album returns 1
            // just like the successful one, so the checks on the files have to tell those two
            // apart.
            EXPECT_EQ(ImportCameraMediaCmdProc(nullptr, &Shelf::Album(i), -1), c == JobSteps ? 0 : 1) << c;
        }
        // The copy keeps the page's own folder, MEMO0001, but not the MSSONY\CAMNET01 levels above
        // it.
        const std::wstring page = std::wstring(html) + L"\\MEMO0001\\MEMO0001.HTM";
        if (c == Taken) {
            EXPECT_TRUE(Exists(page)) << "the memo page was not copied";
            EXPECT_TRUE(Exists(std::wstring(html) + L"\\MEMO0001\\PIC.GIF")) << "the page came without its folder";
            std::vector<std::wstring> names = ProfileNames(shelf.Folder(i));
            EXPECT_EQ(names.size(), 3u) << "the kept picture, the card's picture and the memo page";
        } else {
            EXPECT_FALSE(Exists(std::wstring(html) + L"\\MEMO0001")) << c << ": the memo page stayed in the album";
            EXPECT_FALSE(Exists(html)) << c << ": the album's web folder was made for nothing";
            EXPECT_EQ(testing_util::ReadString(profile), before) << c;
        }
        EXPECT_TRUE(Exists(card + L"\\MSSONY\\CAMNET01\\MEMO0001\\MEMO0001.HTM")) << "the card keeps its page";
    }
    testing_util::MountRemovableDrive(L'R', L"");
}

} // namespace
