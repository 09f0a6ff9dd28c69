// Movies played through the library's player: the movie's first frame becomes the frame's
// picture after it played; without an album nothing else changes.
#include "main/entry/media_playback.h"
#include "main/startup/globals.h"
#include "main/startup/tests/test_util.h"
#include "main/storage/abm_wnd.h"
#include "platform/Corvell/corvell.h"
#include "main/startup/modal.h"
#include "main/storage/album_animation_thread.h"
#include "main/viewer/img_wnd.h"
#include "platform/Corvell/picture_ops.h"
#include "shared/testing/test_movie.h"
#include <gtest/gtest.h>
#include <atomic>
#include <thread>

TEST(PlayMovie, APlayedMovieLeavesItsFirstFrameAsTheFramesPicture)
{
    std::wstring dir = MakeTestDir(L"movie");
    const std::wstring movie = dir + L"\\工事記録.avi";
    ASSERT_TRUE(testing_util::WriteTestMovie(movie.c_str(), 40, 30, 4, RGB(10, 150, 60)));
    HWND owner = CreateWindowW(L"STATIC", L"", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);

    ABM_WND a{};
    a.nNum = 3;
    a.lpFrame = static_cast<ABM_FRAME *>(AllocPtr(3 * sizeof(ABM_FRAME)));
    ASSERT_TRUE(a.lpFrame);
    memset(a.lpFrame, 0, 3 * sizeof(ABM_FRAME));
    wcscpy(a.lpFrame[1].szFile, L"工事記録.avi");
    a.lpFrame[1].hImage = CreateDib(8, 8, 24, RGB(0, 0, 0));  // the picture the frame had

    EXPECT_EQ(PlayMovie(owner, movie.c_str(), &a, 1), 1);
    int w = 0, h = 0;
    ASSERT_TRUE(GetDibSize(a.lpFrame[1].hImage, &w, &h));
    EXPECT_EQ(w, 40);
    EXPECT_EQ(h, 30);
    EXPECT_EQ(a.lpFrame[0].hImage, nullptr);
    EXPECT_EQ(a.lpFrame[2].hImage, nullptr);

    // A frame outside the album, or no album: played, and no picture goes anywhere.
    void *kept = a.lpFrame[1].hImage;
    EXPECT_EQ(PlayMovie(owner, movie.c_str(), &a, 3), 1);
    EXPECT_EQ(PlayMovie(owner, movie.c_str(), nullptr, 0), 1);
    EXPECT_EQ(a.lpFrame[1].hImage, kept);
    EXPECT_EQ(PlayMovie(owner, (dir + L"\\none.avi").c_str(), &a, 1), 0) << "a missing movie";

    FreePtr(&a.lpFrame[1].hImage);
    FreePtr(&a.lpFrame);
    DestroyWindow(owner);
    RemoveTree(dir);
}

namespace {

// What a second thread saw of the window of the media control interface while
// PlayMovieInMciWindow ran (the player's loop hands on one message a tenth of a second, so the
// test's own timers would hardly come), and what it did then.
struct MciWatch {
    enum Act { NONE, ESCAPE, CLOSE_OWNER };
    DWORD thread = GetCurrentThreadId();
    HWND owner;
    Act act;
    HWND mci = nullptr;
    RECT rc = {};
    bool visible = false, modal = false;
    std::atomic<bool> stop{false};
    std::thread watcher;
    MciWatch(HWND o, Act a) : owner(o), act(a)
    {
        watcher = std::thread([this] {
            while (!stop && !mci) {
                EnumThreadWindows(thread, Find, LPARAM(this));
                if (!mci) Sleep(20);
            }
            if (!mci) return;
            Sleep(150);  // playing by now
            GetWindowRect(mci, &rc);
            visible = IsWindowVisible(mci);
            modal = GetModalCount() > 0;
            if (act == ESCAPE) PostMessageW(mci, WM_KEYDOWN, VK_ESCAPE, 0);
            if (act == CLOSE_OWNER) PostMessageW(owner, WM_CLOSE, 0, 0);
        });
    }
    ~MciWatch() { Join(); }
    void Join()
    {
        stop = true;
        if (watcher.joinable()) watcher.join();
    }
    static BOOL CALLBACK Find(HWND w, LPARAM lp)
    {
        auto *me = reinterpret_cast<MciWatch *>(lp);
        wchar_t cls[64] = L"";
        GetClassNameW(w, cls, 64);
        if (GetWindow(w, GW_OWNER) == me->owner && !_wcsicmp(cls, L"MCIWndClass")) me->mci = w;
        return me->mci == nullptr;
    }
};

// A window of the media control interface owned by `owner`, if one is left.
bool MciWindowLeft(HWND owner)
{
    MciWatch probe(owner, MciWatch::NONE);
    probe.Join();
    return probe.mci != nullptr;
}

} // namespace

// The last of the movie players: a centred window of its own, owned by the owner, while the
// program is modal; it ends at the movie's end, on Escape, or when the owner goes, and leaves
// no window. A file it cannot open plays nothing.
TEST(PlayMovie, TheMciWindowPlaysCentredUntilTheEndEscapeOrTheOwnerGoes)
{
    std::wstring dir = MakeTestDir(L"mciwnd");
    const std::wstring shortMovie = dir + L"\\短い.avi", longMovie = dir + L"\\長い.avi";
    ASSERT_TRUE(testing_util::WriteTestMovie(shortMovie.c_str(), 40, 30, 6, RGB(10, 150, 60)));    // 0.6 s
    ASSERT_TRUE(testing_util::WriteTestMovie(longMovie.c_str(), 40, 30, 300, RGB(10, 150, 60)));  // 30 s
    WriteBytes(dir + L"\\broken.avi", "RIFF\4\0\0\0AVI ", 12);

    const struct {
        const char *name;
        const std::wstring *movie;
        MciWatch::Act act;
    } cases[] = {
        {"to its end", &shortMovie, MciWatch::NONE},
        {"Escape", &longMovie, MciWatch::ESCAPE},
        {"the owner goes", &longMovie, MciWatch::CLOSE_OWNER},
    };
    for (const auto &c : cases) {
        HWND owner =
            CreateWindowW(L"STATIC", L"", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 80, 600, 500, nullptr, nullptr, nullptr,
                          nullptr);
        MciWatch watch(owner, c.act);
        const DWORD t0 = GetTickCount();
        EXPECT_EQ(PlayMovieInMciWindow(owner, c.movie->c_str()), 1) << c.name;
        const DWORD took = GetTickCount() - t0;
        watch.Join();
        EXPECT_LT(took, 10000u) << c.name;
        if (c.act == MciWatch::NONE) EXPECT_GE(took, 400u) << "played for its length";
        ASSERT_TRUE(watch.mci) << c.name << ": no window of the media control interface";
        EXPECT_TRUE(watch.visible) << c.name;
        EXPECT_TRUE(watch.modal) << c.name;
        EXPECT_EQ(GetModalCount(), 0) << c.name;
        RECT ro;
        if (GetWindowRect(owner, &ro)) {
            const RECT &rm = watch.rc;
            EXPECT_LE(abs((rm.left + rm.right) - (ro.left + ro.right)), 2) << c.name << ": centred across the owner";
            EXPECT_LE(abs((rm.top + rm.bottom) - (ro.top + ro.bottom)), 2) << c.name << ": centred down the owner";
        }
        EXPECT_FALSE(IsWindow(watch.mci)) << c.name << ": the window stayed";
        EXPECT_EQ(IsWindow(owner) != FALSE, c.act != MciWatch::CLOSE_OWNER) << c.name;
        if (IsWindow(owner)) DestroyWindow(owner);
    }

    // A file the media control interface cannot open: nothing played, no window left.
    HWND owner = CreateWindowW(L"STATIC", L"", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(PlayMovieInMciWindow(owner, (dir + L"\\broken.avi").c_str()), 0);
    EXPECT_EQ(PlayMovieInMciWindow(owner, (dir + L"\\none.avi").c_str()), 0);
    EXPECT_FALSE(MciWindowLeft(owner));
    EXPECT_EQ(GetModalCount(), 0);
    DestroyWindow(owner);
    RemoveTree(dir);
}

// While the library's player plays a sound, the album's and the image windows' animations wait.
TEST(PlayMediaFile, TheAlbumAndImageWindowAnimationsWaitWhileItPlays)
{
    std::wstring dir = MakeTestDir(L"mediapause");
    const std::wstring sound = dir + L"\\voice.wav";
    WriteBytes(sound, "RIFF....WAVE", 12);
    MY_THREAD *abm = GetAlbumAnimationThread();
    const bool abmStarted = abm->hThread == nullptr;
    if (abmStarted) {
        abm->pfnBody = [](MY_THREAD *t) { return RunMyThreadSteps(t, [](MY_THREAD *, void *) {}, nullptr, 5); };
        ASSERT_TRUE(CreateMyThread(abm));
    }
    ASSERT_FALSE(g_img.thread.hThread);
    g_img.thread.pfnBody = [](MY_THREAD *t) { return RunMyThreadSteps(t, [](MY_THREAD *, void *) {}, nullptr, 5); };
    ASSERT_TRUE(CreateMyThread(&g_img.thread));

    static LONG s_abm, s_img;
    s_abm = s_img = -1;
    SetLibraryMediaPlayer([](HWND, const wchar_t *) {
        s_abm = GetAlbumAnimationThread()->nSuspend;
        s_img = g_img.thread.nSuspend;
        return 1;
    });
    const int had = g.bSound;
    g.bSound = 1;
    EXPECT_EQ(PlayMediaFile(nullptr, sound.c_str()), 1);
    g.bSound = had;
    SetLibraryMediaPlayer(nullptr);
    EXPECT_GT(s_abm, 0) << "the album's animation played on";
    EXPECT_GT(s_img, 0) << "the image windows' animation played on";
    EXPECT_EQ(g_img.thread.nSuspend, 0);
    EXPECT_EQ(abm->nSuspend, 0);

    KillMyThread(&g_img.thread);
    g_img.thread.pfnBody = nullptr;
    if (abmStarted) KillMyThread(abm);
    RemoveTree(dir);
}
