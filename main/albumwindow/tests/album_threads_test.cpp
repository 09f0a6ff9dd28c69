// Stopping the loader threads of a run of albums: the run is taken in either order and clamped
// to the bookshelf's albums; albums outside it keep their threads.
#include <gtest/gtest.h>
#include <vector>
#include "main/albumwindow/album_threads.h"
#include "main/storage/abm_wnd.h"
#include "main/startup/globals.h"
#include "album_fixture.h"
#include "main/albumwindow/album_open.h"
#include "main/albumwindow/album_view.h"
#include "main/albumwindow/album_window.h"

namespace {

int RunUntilStopped(MY_THREAD *t)
{
    while (!t->dwStop) Sleep(1);
    return 0;
}

// A bookshelf of `n` albums, each with a running loader thread.
struct ShelfWithLoaders {
    std::vector<ABM_WND> abm;
    void *savedAbm = g.lpAbm;
    int savedCount = g.nAbm;
    explicit ShelfWithLoaders(int n) : abm(size_t(n))
    {
        for (ABM_WND &a : abm) {
            a.thread.pfnBody = RunUntilStopped;
            CreateMyThread(&a.thread);
        }
        g.lpAbm = abm.data();
        g.nAbm = n;
    }
    ~ShelfWithLoaders()
    {
        for (ABM_WND &a : abm) KillMyThread(&a.thread);
        g.lpAbm = savedAbm;
        g.nAbm = savedCount;
    }
    std::vector<int> Running() const
    {
        std::vector<int> r;
        for (size_t i = 0; i < abm.size(); ++i)
            if (abm[i].thread.hThread) r.push_back(int(i));
        return r;
    }
};

} // namespace

TEST(AlbumThreads, StopAlbumThreadsStopsTheClampedRunInEitherOrder)
{
    struct Case {
        int a, b;
        std::vector<int> left;
    } cases[] = {
        {5, 2, {0, 1}},        // past the end: 2 and 3 stop
        {2, 5, {0, 1}},
        {1, 1, {0, 2, 3}},
        {3, 0, {}},
        {9, 7, {0, 1, 2}},     // both past the end: only the last album
        {-3, 0, {1, 2, 3}},
    };
    for (const Case &c : cases) {
        ShelfWithLoaders shelf(4);
        ASSERT_EQ(shelf.Running().size(), 4u);
        StopAlbumThreads(c.a, c.b);
        EXPECT_EQ(shelf.Running(), c.left) << c.a << ", " << c.b;
    }
}

TEST(AlbumThreads, StopAlbumThreadsOnAnEmptyShelfDoesNothing)
{
    ShelfWithLoaders shelf(0);
    StopAlbumThreads(0, 3);
    EXPECT_TRUE(shelf.Running().empty());
}

// An open album's loader stops with its load timer, so no pass starts on a record that moves.
TEST(AlbumThreads, StopAlbumThreadsEndsTheLoadTimerOfAnOpenAlbum)
{
    abmwtest::ScratchShelf shelf(6, 2);
    ABM_WND &a = shelf[1];
    ASSERT_EQ(OpenAlbumWindow(nullptr, &a, 1), 1);
    SendMessageW(a.hWnd, WM_KEYDOWN, VK_RIGHT, 0);
    RedrawAlbumWindow(&a, nullptr);
    ASSERT_NE(GetAbmView(&a)->uLoadTimer, 0u);
    StopAlbumThreads(0, 0);
    EXPECT_NE(GetAbmView(&a)->uLoadTimer, 0u);
    StopAlbumThreads(3, 1);
    EXPECT_EQ(GetAbmView(&a)->uLoadTimer, 0u);
    DestroyWindow(a.hWnd);
    abmwtest::Pump(20);
}
