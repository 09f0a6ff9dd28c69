// Blackboard photos taken in from a folder: with an album given all go there with their photo
// information; without one each goes into the album whose classification it carries and the
// rest into the album of unsorted photos, made for them. The metadata reader is the real one.
#include <gtest/gtest.h>
#include "abmcmd_test_util.h"
#include "box_answerer.h"
#include "main/albumcommands/abm_bks_commands.h"
#include "main/albumcommands/abm_photo_lookup.h"
#include "main/albumcommands/insert_file.h"
#include "main/albumcommands/insert_job.h"
#include "main/albumwindow/album_open.h"
#include "main/albumwindow/album_view.h"
#include "main/storage/album_profile_ops.h"
#include "shared/caldrix.h"
#include "shared/caldrix/photodb.h"
#include "shared/caldrix/zedir.h"
#include <memory>
#include "main/startup/profile_writers.h"
#include "main/storage/abm_paths.h"
#include "shared/photo_inf.h"
#include "shared/testing/restore.h"

using namespace abmcmdtest;

namespace {

// The metadata reader loaded as the program loads it at start-up.
struct Reader {
    HMODULE h = LoadLibraryW(L"Lumetra.dll");
    Reader() { g.pfnLumetra = h ? GetProcAddress(h, "Lumetra") : nullptr; }
    ~Reader()
    {
        g.pfnLumetra = nullptr;
        if (h) FreeLibrary(h);
    }
};

void SetClassification(const Shelf &shelf, int i, const wchar_t *const v[5])
{
    std::wstring ini = shelf.Folder(i) + L"\\kphotoInf.ini";
    WriteUtf16Ini(ini);
    for (int k = 0; k < 5; ++k) SetProfileString(L"ALBUMXML", std::to_wstring(k).c_str(), v[k], ini.c_str());
}

const wchar_t *const kBlackboardClass[5] = {L"工事", L"施工状況写真", L"道路土工", L"路体盛土工", L"敷均し"};
const wchar_t *const kOtherClass[5] = {L"工事", L"施工状況写真", L"舗装工", L"", L""};

struct PhotoFolder {
    ScratchDir src{L"小黒板_現場"};
    std::wstring name = src.path.substr(src.path.find_last_of(L'\\') + 1);
    PhotoFolder()
    {
        CopyFileW(Photo(L"blackboard.jpg").c_str(), (src / L"BB.jpg").c_str(), FALSE);
        CopyFileW(Photo(L"camera.jpg").c_str(), (src / L"CAM.jpg").c_str(), FALSE);
        SetProfileString(L"common", L"LoadSelDir", src.path.c_str(), g.szProfile);
    }
};

} // namespace

TEST(BlackboardIntake, EachPhotoGoesToTheAlbumOfItsClassificationAndTheRestToTheUnsortedAlbum)
{
    Shelf shelf;
    Reader reader;
    ASSERT_NE(g.pfnLumetra, nullptr);
    int road = shelf.AddAlbum(L"路体盛土", 6, 0), paving = shelf.AddAlbum(L"舗装", 6, 0);
    SetClassification(shelf, road, kBlackboardClass);
    SetClassification(shelf, paving, kOtherClass);
    PHOTO_INF inf;
    PhotoFolder photos;
    EXPECT_EQ(FindAlbumByPhotoInf((photos.src / L"BB.jpg").c_str(), &inf), road);
    EXPECT_EQ(FindAlbumByPhotoInf((photos.src / L"CAM.jpg").c_str(), &inf), -1) << "no blackboard data";
    {
        BoxAnswerer boxes(photos.name);  // the folder browser only: the albums are not named
        ASSERT_EQ(AddBlackboardPhotosCmdProc(nullptr, &Shelf::Album(road), -1, 20965), 1);  // never given one
        EXPECT_EQ(boxes.Count(), 1);
    }
    ASSERT_EQ(g.nAbm, 3);
    const int unsorted = FindUnsortedAlbum();
    EXPECT_EQ(unsorted, 2);
    EXPECT_TRUE(Exists(shelf.Folder(road) + L"\\BB.jpg"));
    EXPECT_TRUE(Exists(shelf.Folder(road) + L"\\BB.XML")) << "the blackboard's photo information came along";
    EXPECT_FALSE(Exists(shelf.Folder(road) + L"\\CAM.jpg"));
    EXPECT_TRUE(Exists(shelf.Folder(unsorted) + L"\\CAM.jpg"));
    EXPECT_FALSE(Exists(shelf.Folder(unsorted) + L"\\BB.jpg"));
    EXPECT_FALSE(Exists(shelf.Folder(paving) + L"\\BB.jpg"));

    // A second distribution finds the unsorted album and makes none.
    {
        BoxAnswerer boxes(photos.name);
        ASSERT_EQ(AddBlackboardPhotosCmdProc(nullptr, nullptr, -1, 20965), 1);
    }
    EXPECT_EQ(g.nAbm, 3);
}

TEST(BlackboardIntake, AGivenAlbumTakesEveryPhotoAndTheBlackboardsInformation)
{
    Shelf shelf;
    Reader reader;
    int i = shelf.AddAlbum(L"新しいアルバム", 6, 0);
    SetClassification(shelf, i, kOtherClass);  // a classification of its own does not matter
    PhotoFolder photos;
    {
        BoxAnswerer boxes(photos.name);  // the folder browser, then the album-name dialog
        ASSERT_EQ(AddBlackboardPhotosCmdProc(nullptr, &Shelf::Album(i), -1, 20964), 1);
        EXPECT_EQ(boxes.Count(), 2);
    }
    EXPECT_EQ(g.nAbm, 1);
    EXPECT_EQ(std::wstring(Shelf::Album(i).szName), photos.name);
    EXPECT_TRUE(Exists(shelf.Folder(i) + L"\\BB.jpg"));
    EXPECT_TRUE(Exists(shelf.Folder(i) + L"\\CAM.jpg"));
    std::string xml = testing_util::ReadString(shelf.Folder(i) + L"\\BB.XML");
    ASSERT_GT(xml.size(), 2u);
    std::wstring text(reinterpret_cast<const wchar_t *>(xml.data() + 2), (xml.size() - 2) / 2);
    EXPECT_NE(text.find(L"<写真タイトル>路体盛土 敷均し状況</写真タイトル>"), std::wstring::npos);
    EXPECT_NE(text.find(L"<工種>道路土工</工種>"), std::wstring::npos) << "the blackboard's, not the album's";
}

// A blackboard whose texts hold "&", "<" and ">" gives a photo-information file that is well
// formed and reads back with the same texts through the photo database's readers.
TEST(BlackboardIntake, MarkupCharactersOfTheBlackboardComeBackUnchanged)
{
    Shelf shelf;
    Reader reader;
    ASSERT_TRUE(g.pfnLumetra);
    int i = shelf.AddAlbum(L"A", 6, 0);
    ScratchDir src(L"bb_marks");
    std::wstring pic = src / L"BBM.jpg";
    ASSERT_TRUE(CopyFileW(Photo(L"blackboard_marks.jpg").c_str(), pic.c_str(), FALSE));
    g_insertFlags.bBlackboard = 1;
    wchar_t file[MAX_PATH];
    wcscpy(file, pic.c_str());
    const int ok = InsertFileToFrame(nullptr, file, &Shelf::Album(i), -1, 0, 0, 0);
    g_insertFlags.bBlackboard = 0;
    ASSERT_EQ(ok, 1);
    std::wstring xml = shelf.Folder(i) + L"\\BBM.XML";
    EXPECT_EQ(KXxmCheck(xml.c_str()), 1) << "a photo's information, well formed";
    auto back = std::make_unique<PHOTO_INF>();
    ASSERT_EQ(KXPhotoInfGet(xml.c_str(), back.get()), 1);
    EXPECT_STREQ(back->写真タイトル, L"A&B <測点3> 完了");
    EXPECT_STREQ(back->工種, L"道路&土工");
    wchar_t d[255], k[255], s1[255], s2[255], s3[255];
    ASSERT_EQ(SikiriInfGet(xml.c_str(), d, k, s1, s2, s3), 1);
    EXPECT_STREQ(s1, L"道路&土工");
}

// An intake that no job takes (the album's frames cannot be read, the album is protected)
// leaves no request for blackboard information behind: the next insertion, of any photos,
// would read their blackboards.
TEST(BlackboardIntake, AnIntakeNoJobTakesLeavesNoBlackboardRequest)
{
    Shelf shelf;
    Reader reader;
    ASSERT_TRUE(g.pfnLumetra);
    PhotoFolder photos;
    enum { Unreadable, Protected };
    for (int c : {Unreadable, Protected}) {
        const int i = shelf.AddAlbum(L"現場", 6, 0);
        shelf.PutPicture(i, 0, L"KEEP.JPG");  // not empty: no album-name dialog
        const std::wstring profile = shelf.Folder(i) + L"\\MMalbum";
        if (c == Unreadable) {
            ASSERT_TRUE(SaveAlbumProfile(&Shelf::Album(i), 1, 0, 1));
            testing_util::WriteString(profile, "damaged");
        } else {
            Shelf::Album(i).nAbmKind = 1;
        }
        const std::string before = testing_util::ReadString(profile);
        g_insertFlags = INSERT_FILE_FLAGS{};
        {
            BoxAnswerer boxes(photos.name);
            EXPECT_EQ(AddBlackboardPhotosCmdProc(nullptr, &Shelf::Album(i), -1, 20964), 0) << c;
        }
        EXPECT_EQ(g_insertFlags.bBlackboard, 0) << c << ": the request outlived the intake";
        EXPECT_EQ(testing_util::ReadString(profile), before) << c;
        EXPECT_FALSE(Exists(shelf.Folder(i) + L"\\BB.jpg")) << c;
        EXPECT_FALSE(g_insertJob.lpFiles) << c;
        Shelf::Album(i).nAbmKind = 0;
    }
}

// A distribution over two albums that the user stops on its progress display early in the
// first album's share ends there: the second album takes none of its photos.
TEST(BlackboardIntake, AStoppedDistributionTakesNoFurtherAlbumsShare)
{
    Shelf shelf;
    Reader reader;
    ASSERT_TRUE(g.pfnLumetra);
    const int road = shelf.AddAlbum(L"路体盛土", 6, 0);
    SetClassification(shelf, road, kBlackboardClass);
    ScratchDir src(L"小黒板_中止");
    const std::wstring name = src.path.substr(src.path.find_last_of(L'\\') + 1);
    for (int k = 1; k <= 4; ++k) {
        ASSERT_TRUE(CopyFileW(Photo(L"blackboard.jpg").c_str(), (src / (L"BB" + std::to_wstring(k) + L".jpg")).c_str(), FALSE));
        ASSERT_TRUE(CopyFileW(Photo(L"camera.jpg").c_str(), (src / (L"CAM" + std::to_wstring(k) + L".jpg")).c_str(), FALSE));
    }
    SetProfileString(L"common", L"LoadSelDir", src.path.c_str(), g.szProfile);
    // The user presses 中止 on the first progress display that offers it.
    std::atomic<bool> done{false}, clicked{false};
    std::thread user([&] {
        while (!done && !clicked) {
            HWND bar = FindWindowW(L"ProgBarWindow", nullptr);
            DWORD pid = 0;
            if (bar) GetWindowThreadProcessId(bar, &pid);
            HWND abort = bar && pid == GetCurrentProcessId() ? GetDlgItem(bar, IDCANCEL) : nullptr;
            if (abort && IsWindowEnabled(abort)) {
                SendMessageW(abort, BM_CLICK, 0, 0);
                clicked = true;
            }
            Sleep(1);
        }
    });
    int r;
    {
        BoxAnswerer boxes(name);
        r = AddBlackboardPhotosCmdProc(nullptr, nullptr, -1, 20965);
    }
    done = true;
    user.join();
    ASSERT_TRUE(clicked);
    EXPECT_EQ(r, 1);
    ASSERT_EQ(g.nAbm, 2) << "the unsorted album was made before the photos came";
    auto taken = [&](int i, const wchar_t *stem) {
        int n = 0;
        for (int k = 1; k <= 4; ++k) n += Exists(shelf.Folder(i) + L"\\" + stem + std::to_wstring(k) + L".jpg");
        return n;
    };
    const int bb = taken(road, L"BB"), cam = taken(1, L"CAM");
    // The share stopped took at most some of its photos; the other never began.
    EXPECT_TRUE(bb == 0 || cam == 0) << bb << " " << cam;
    EXPECT_LT(bb + cam, 4) << bb << " " << cam;
    for (int k = 1; k <= 4; ++k) EXPECT_TRUE(Exists(src / (L"CAM" + std::to_wstring(k) + L".jpg"))) << "sources stay";
}

// A blackboard photo put into an album with a linked folder goes out into that folder with the
// photo information its blackboard gave, as any other new picture does.
TEST(BlackboardIntake, ABlackboardPhotoGoesOutToTheLinkedFolder)
{
    Shelf shelf;
    Reader reader;
    ASSERT_TRUE(g.pfnLumetra);
    const int i = shelf.AddAlbum(L"A", 6, 0);
    ScratchDir src(L"bb_linked_src"), linked(L"bb_linked_dir");
    ASSERT_TRUE(CopyFileW(Photo(L"blackboard.jpg").c_str(), (src / L"BB.jpg").c_str(), FALSE));
    ABM_WND &a = Shelf::Album(i);
    lstrcpynW(a.szLinkDir, linked.path.c_str(), MAX_PATH);
    g_insertFlags.bBlackboard = 1;
    wchar_t file[MAX_PATH];
    wcscpy(file, (src / L"BB.jpg").c_str());
    const int ok = InsertFileToFrame(nullptr, file, &a, 0, 0, 0, 0);
    g_insertFlags.bBlackboard = 0;
    ASSERT_EQ(ok, 1);
    EXPECT_EQ(a.lpFrame[0].nKind, unsigned(ABM_KIND_LINK));
    EXPECT_EQ(std::wstring(a.lpFrame[0].szFile), linked / L"BB.jpg");
    EXPECT_TRUE(Exists(linked / L"BB.jpg"));
    EXPECT_TRUE(Exists(linked / L"BB.XML")) << "the blackboard's photo information went along";
    EXPECT_FALSE(Exists(shelf.Folder(i) + L"\\BB.jpg"));
    EXPECT_FALSE(Exists(shelf.Folder(i) + L"\\BB.XML"));
    EXPECT_TRUE(Exists(src / L"BB.jpg")) << "the source stays";
}

// Without a given album the distribution is one job on the bookshelf window's timer: the
// command returns with the job stepping over every album's share (one count, one progress
// display), the window is served between the files, and each photo reaches its own album.
// An album whose frames were not in memory has them read and written back with its photos.
TEST(BlackboardIntake, TheDistributionStepsAsOneJobOverEveryAlbumsShare)
{
    Shelf shelf;
    Reader reader;
    ASSERT_TRUE(g.pfnLumetra);
    const int road = shelf.AddAlbum(L"路体盛土", 6, 0);
    SetClassification(shelf, road, kBlackboardClass);
    ASSERT_TRUE(SaveAlbumProfile(&Shelf::Album(road), 1, 0, 1));  // closed, frames written and let go
    ASSERT_FALSE(Shelf::Album(road).lpFrame);
    ScratchDir src(L"小黒板_一括");
    const std::wstring name = src.path.substr(src.path.find_last_of(L'\\') + 1);
    for (int k = 1; k <= 2; ++k) {
        ASSERT_TRUE(CopyFileW(Photo(L"blackboard.jpg").c_str(), (src / (L"BB" + std::to_wstring(k) + L".jpg")).c_str(), FALSE));
        ASSERT_TRUE(CopyFileW(Photo(L"camera.jpg").c_str(), (src / (L"CAM" + std::to_wstring(k) + L".jpg")).c_str(), FALSE));
    }
    SetProfileString(L"common", L"LoadSelDir", src.path.c_str(), g.szProfile);
    HWND host = CreateWindowW(L"STATIC", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ASSERT_TRUE(host);
    testing_util::RestoreOnExit<HWND> keepMain(g.hwndMain);
    g.hwndMain = host;
    int r;
    {
        BoxAnswerer boxes(name);
        r = AddBlackboardPhotosCmdProc(host, nullptr, -1, 20965);
    }
    EXPECT_EQ(r, 1);
    ASSERT_TRUE(InsertJobStepping()) << "the distribution waited for its photos";
    EXPECT_EQ(g_insertJob.nCount, 4) << "one job over both albums' shares";
    EXPECT_EQ(g_insertJob.nCurrent, 0);
    ASSERT_EQ(g.nAbm, 2);
    const int unsorted = FindUnsortedAlbum();
    EXPECT_EQ(unsorted, 1);
    // The window's message loop takes the files, one per timer tick.
    bool servedBetween = false;
    const DWORD until = GetTickCount() + 60000;
    while (InsertJobStepping() && GetTickCount() < until) {
        MSG msg;
        if (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            DispatchMessageW(&msg);
            if (InsertJobStepping() && g_insertJob.nCurrent > 0) servedBetween = true;
        } else {
            Sleep(1);
        }
    }
    EXPECT_FALSE(InsertJobStepping());
    EXPECT_TRUE(servedBetween) << "the loop ran between the job's files";
    EXPECT_FALSE(g_insertJob.lpFiles);
    EXPECT_FALSE(g_insertJob.lpAlbumOf);
    EXPECT_EQ(g_insertFlags.bBlackboard, 0) << "the job's end clears the request";
    for (int k = 1; k <= 2; ++k) {
        const std::wstring bb = L"BB" + std::to_wstring(k) + L".jpg", cam = L"CAM" + std::to_wstring(k) + L".jpg";
        EXPECT_TRUE(Exists(shelf.Folder(road) + L"\\" + bb)) << k;
        EXPECT_FALSE(Exists(shelf.Folder(road) + L"\\" + cam)) << k;
        EXPECT_TRUE(Exists(shelf.Folder(unsorted) + L"\\" + cam)) << k;
        EXPECT_FALSE(Exists(shelf.Folder(unsorted) + L"\\" + bb)) << k;
    }
    // Each album's profile holds its share, in the intake's order.
    EXPECT_EQ(ProfileNames(shelf.Folder(road)), (std::vector<std::wstring>{L"BB1.jpg", L"BB2.jpg"}));
    EXPECT_EQ(ProfileNames(shelf.Folder(unsorted)), (std::vector<std::wstring>{L"CAM1.jpg", L"CAM2.jpg"}));
    for (int i = 0; i < g.nAbm; ++i)
        if (Shelf::Album(i).hWnd) DestroyWindow(Shelf::Album(i).hWnd);
    DestroyWindow(host);
}

// An album closed when its share comes gets its window from the share's first photo. That
// window starts its frames from its own origin, not from the point the user gave in the album
// before it, and its image loader stays stopped across the job's ticks until the share ends.
TEST(BlackboardIntake, AnAlbumOpenedByItsShareKeepsItsOwnPointAndItsLoaderStopped)
{
    Shelf shelf;
    Reader reader;
    ASSERT_TRUE(g.pfnLumetra);
    const int road = shelf.AddAlbum(L"路体盛土", 6, 0);
    SetClassification(shelf, road, kBlackboardClass);
    ABM_WND &open = Shelf::Album(road);
    ASSERT_EQ(OpenAlbumWindow(nullptr, &open, 1), 1);
    ASSERT_TRUE(GetAbmView(&open));
    GetAbmView(&open)->ptDrop = POINT{300, 200};  // a point right-clicked in that album
    ScratchDir src(L"小黒板_起点");
    const std::wstring name = src.path.substr(src.path.find_last_of(L'\\') + 1);
    for (int k = 1; k <= 3; ++k) {
        ASSERT_TRUE(CopyFileW(Photo(L"blackboard.jpg").c_str(), (src / (L"BB" + std::to_wstring(k) + L".jpg")).c_str(), FALSE));
        ASSERT_TRUE(CopyFileW(Photo(L"camera.jpg").c_str(), (src / (L"CAM" + std::to_wstring(k) + L".jpg")).c_str(), FALSE));
    }
    SetProfileString(L"common", L"LoadSelDir", src.path.c_str(), g.szProfile);
    HWND host = CreateWindowW(L"STATIC", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ASSERT_TRUE(host);
    testing_util::RestoreOnExit<HWND> keepMain(g.hwndMain);
    g.hwndMain = host;
    {
        BoxAnswerer boxes(name);
        ASSERT_EQ(AddBlackboardPhotosCmdProc(host, nullptr, -1, 20965), 1);
    }
    ASSERT_TRUE(InsertJobStepping());
    ASSERT_EQ(g.nAbm, 2);
    const int unsorted = FindUnsortedAlbum();
    ASSERT_GE(unsorted, 0);
    ASSERT_FALSE(Shelf::Album(unsorted).hWnd);
    int ticksInShare = 0, loaderFreeTicks = 0;
    const DWORD until = GetTickCount() + 60000;
    while (InsertJobStepping() && GetTickCount() < until) {
        MSG msg;
        if (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            DispatchMessageW(&msg);
            const ABM_VIEW *v = GetAbmView(&Shelf::Album(unsorted));
            if (InsertJobStepping() && g_insertJob.abm_w == &Shelf::Album(unsorted) && v) {
                ++ticksInShare;
                if (!v->bLoaderOff) ++loaderFreeTicks;
            }
        } else {
            Sleep(1);
        }
    }
    ASSERT_FALSE(InsertJobStepping());
    EXPECT_GT(ticksInShare, 0) << "the share stepped with the window it opened";
    EXPECT_EQ(loaderFreeTicks, 0) << "the image loader could start between the share's files";
    ABM_WND &opened = Shelf::Album(unsorted);
    ASSERT_TRUE(opened.hWnd) << "the share's first photo opened the album";
    const ABM_VIEW *v = GetAbmView(&opened);
    ASSERT_TRUE(v);
    EXPECT_EQ(v->ptDrop.x, 0);
    EXPECT_EQ(v->ptDrop.y, 0);
    EXPECT_EQ(v->bLoaderOff, 0) << "the loader runs again once the job is done";
    // The album made for the unsorted photos moved the album array.
    ASSERT_TRUE(GetAbmView(&Shelf::Album(road)));
    EXPECT_EQ(GetAbmView(&Shelf::Album(road))->ptDrop.x, 300) << "the other album keeps its own point";
    EXPECT_EQ(ProfileNames(shelf.Folder(unsorted)), (std::vector<std::wstring>{L"CAM1.jpg", L"CAM2.jpg", L"CAM3.jpg"}));
    for (int i = 0; i < g.nAbm; ++i)
        if (Shelf::Album(i).hWnd) DestroyWindow(Shelf::Album(i).hWnd);
    DestroyWindow(host);
}
