// The pictures of a printed ledger, read and decoded ahead. Decoding a camera photo takes
// about as long as the printer driver takes to draw it, so while a page is drawn two threads
// decode the pictures of the cells to come (a few pages ahead at most, which bounds the
// memory). Each picture is what GetFrameFullDib would give at the printed size, turned as the
// album shows it; a locked album's key files, frames that hold no still picture (their shown
// picture is what they give), and any picture not yet begun when it is wanted, are read on
// the printing thread as before.
#pragma once
#include <windows.h>
#include <vector>
#include "platform/scoped_handles.h"

struct ABM_WND;

class LedgerPicturesAhead {
public:
    // `frames`: the frames of the cells in print order (-1 for a cell without a picture);
    // `want` the printed picture size.
    LedgerPicturesAhead(ABM_WND *abm_w, const std::vector<int> &frames, SIZE want);
    ~LedgerPicturesAhead();
    LedgerPicturesAhead(const LedgerPicturesAhead &) = delete;
    LedgerPicturesAhead &operator=(const LedgerPicturesAhead &) = delete;

    // The picture of cell i (the caller frees it with FreePtr), none when its file cannot be
    // read. Cells may be taken in any order (a skipped page, another copy), each as often as
    // needed; the readers follow the last cell taken.
    void *Take(size_t i);

private:
    enum State : char { kIdle, kReading, kDone };
    static DWORD WINAPI ReaderMain(void *self);
    // The picture of cell i on a reader; *pReadHere true, and none, when only the printing
    // thread can read it.
    void *Read(size_t i, bool *pReadHere) const;

    ABM_WND *m_abm;
    std::vector<int> m_frames;
    SIZE m_want;
    std::vector<State> m_state;
    std::vector<void *> m_dib;
    std::vector<char> m_stillOnly;  // 0: the cell is read on the printing thread only
    std::vector<char> m_readHere;
    size_t m_cursor = 0;  // the next cell the printing thread is expected to take
    bool m_stop = false;
    CRITICAL_SECTION m_lock;
    CONDITION_VARIABLE m_changed;
    ThreadGroup<2> m_threads;
};
