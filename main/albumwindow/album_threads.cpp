#include "main/albumwindow/album_threads.h"
#include "main/storage/abm_wnd.h"
#include "main/startup/globals.h"
#include "main/albumwindow/album_loader_thread.h"
#include <algorithm>

void StopAlbumThreads(int a, int b)
{
    ABM_WND *albums = static_cast<ABM_WND *>(g.lpAbm);
    if (!albums || g.nAbm <= 0) return;
    const int last = g.nAbm - 1;
    const int lo = std::max(0, std::min(std::min(a, b), last)), hi = std::min(std::max(a, b), last);
    // The whole stop of an album window's loader: its pass, its load timer and its job.
    for (int i = lo; i <= hi; ++i) StopAbmLoader(&albums[i]);
}
