// The printed ledger's pictures decoded ahead of the page being drawn (see ledger_pictures.h).
#include "main/albumprint/ledger_pictures.h"
#include "main/albumcommands/frame_full_dib.h"
#include "main/storage/abm_paths.h"
#include "main/storage/frame_media.h"
#include "platform/Corvell/corvell.h"
#include <algorithm>

namespace {

// Cells decoded but not yet drawn: enough to keep both readers busy while a page is drawn.
// A picture at printer resolution can take tens of megabytes, so no more.
constexpr size_t kAhead = 4;

} // namespace

LedgerPicturesAhead::LedgerPicturesAhead(ABM_WND *abm_w, const std::vector<int> &frames, SIZE want)
    : m_abm(abm_w), m_frames(frames), m_want(want), m_state(frames.size(), kIdle), m_dib(frames.size(), nullptr),
      m_readHere(frames.size(), 0)
{
    // A frame that holds no still picture (a movie, an internet shortcut, a control file) has
    // only its shown picture to give, which belongs to the printing thread: such a cell is
    // never read ahead.
    for (size_t i = 0; i < frames.size(); ++i)
        m_stillOnly.push_back(frames[i] >= 0 && GetFrameImageType(abm_w, frames[i]) == 0 ? 0 : 1);
    InitializeCriticalSection(&m_lock);
    InitializeConditionVariable(&m_changed);
    if (frames.size() >= 2) m_threads.Start(ReaderMain, this);
}

LedgerPicturesAhead::~LedgerPicturesAhead()
{
    EnterCriticalSection(&m_lock);
    m_stop = true;
    WakeAllConditionVariable(&m_changed);
    LeaveCriticalSection(&m_lock);
    m_threads.Join();
    for (void *&d : m_dib) FreePtr(&d);
    DeleteCriticalSection(&m_lock);
}

void *LedgerPicturesAhead::Read(size_t i, bool *pReadHere) const
{
    *pReadHere = !m_stillOnly[i];
    if (*pReadHere) return nullptr;
    wchar_t path[MAX_PATH];
    if (m_frames[i] < 0 || !GetFrameFilePath(m_abm, m_frames[i], path)) return nullptr;
    // The rotation is read while the album's frames stand still: the print entry holds them.
    const int turn = m_abm->lpFrame && m_frames[i] < m_abm->nNum ? m_abm->lpFrame[m_frames[i]].nRotation : 0;
    return PlainFramePicture(path, &m_want, pReadHere, turn);
}

DWORD WINAPI LedgerPicturesAhead::ReaderMain(void *self)
{
    auto *p = static_cast<LedgerPicturesAhead *>(self);
    EnterCriticalSection(&p->m_lock);
    while (!p->m_stop) {
        size_t j = p->m_cursor;
        const size_t end = std::min(p->m_frames.size(), p->m_cursor + kAhead);
        while (j < end && p->m_state[j] != kIdle) ++j;
        if (j >= end) {
            SleepConditionVariableCS(&p->m_changed, &p->m_lock, INFINITE);
            continue;
        }
        p->m_state[j] = kReading;
        LeaveCriticalSection(&p->m_lock);
        bool readHere = false;
        void *dib = p->Read(j, &readHere);
        EnterCriticalSection(&p->m_lock);
        p->m_dib[j] = dib;
        p->m_readHere[j] = readHere;
        p->m_state[j] = kDone;
        WakeAllConditionVariable(&p->m_changed);
    }
    LeaveCriticalSection(&p->m_lock);
    return 0;
}

void *LedgerPicturesAhead::Take(size_t i)
{
    if (i >= m_frames.size() || m_frames[i] < 0) return nullptr;
    EnterCriticalSection(&m_lock);
    // Pictures of cells passed over (a page not printed) go.
    for (size_t k = 0; k < i; ++k)
        if (m_state[k] == kDone) {
            FreePtr(&m_dib[k]);
            m_state[k] = kIdle;
        }
    m_cursor = i;
    WakeAllConditionVariable(&m_changed);
    void *dib = nullptr;
    bool readHere = m_state[i] == kIdle;
    if (readHere) {
        m_state[i] = kReading;
    } else {
        while (m_state[i] != kDone) SleepConditionVariableCS(&m_changed, &m_lock, INFINITE);
        dib = m_dib[i];
        m_dib[i] = nullptr;
        readHere = m_readHere[i] != 0;
    }
    m_state[i] = readHere ? kReading : kIdle;
    m_cursor = i + 1;
    WakeAllConditionVariable(&m_changed);
    LeaveCriticalSection(&m_lock);
    if (!readHere) return dib;
    // Not begun yet, a key file or a frame without a still picture: read here, as without the
    // readers.
    dib = GetFrameFullDib(nullptr, m_abm, m_frames[i], nullptr, &m_want, nullptr, 1);
    EnterCriticalSection(&m_lock);
    m_state[i] = kIdle;
    LeaveCriticalSection(&m_lock);
    return dib;
}
