// The fill's reader threads: each takes the next frame not yet taken, at most a window
// ahead of the frame being written, and reads it (see pdb_read_ahead.h).
#include "construction/photodb/pdb_read_ahead.h"
#include "construction/photodb/pdb_internal.h"
#include "construction/photodb/photoinf_file.h"
#include "shared/editions/editions.h"
#include "platform/Corvell/image_checks.h"
#include "shared/phase_clock.h"
#include <cwchar>
#include <iterator>

namespace {

// Frames read but not yet written: enough to keep the readers busy while a few photos are
// written, few enough that a large album does not hold its whole information in memory.
constexpr size_t kWindow = 32;

// The frame read the file row of this thread may use, and which of its answers are still
// unused (each is used once).
struct KEPT_FRAME {
    const PDB_FRAME_READ *read = nullptr;
    bool exists = false, info = false, check = false;
};
thread_local KEPT_FRAME t_frame;

} // namespace

PdbReadAhead::PdbReadAhead(const std::vector<PDB_FRAME_JOB> &jobs, int nPlanFlag, bool checkPictures)
    : m_jobs(jobs), m_reads(jobs.size()), m_ready(jobs.size(), 0), m_plan(nPlanFlag), m_checkPictures(checkPictures),
      m_gps(EditionHas(nPlanFlag, kTraitJhModern))
{
    InitializeCriticalSection(&m_lock);
    InitializeConditionVariable(&m_changed);
    if (jobs.size() < 2) return;  // nothing to read ahead of
    m_threads.Start(ReaderMain, this);
}

PdbReadAhead::~PdbReadAhead()
{
    EnterCriticalSection(&m_lock);
    m_stop = true;
    WakeAllConditionVariable(&m_changed);
    LeaveCriticalSection(&m_lock);
    m_threads.Join();
    DeleteCriticalSection(&m_lock);
}

DWORD WINAPI PdbReadAhead::ReaderMain(void *self)
{
    auto *p = static_cast<PdbReadAhead *>(self);
    EnterCriticalSection(&p->m_lock);
    for (;;) {
        while (!p->m_stop && p->m_next < p->m_jobs.size() && p->m_next >= p->m_released + kWindow)
            SleepConditionVariableCS(&p->m_changed, &p->m_lock, INFINITE);
        if (p->m_stop || p->m_next >= p->m_jobs.size()) break;
        size_t i = p->m_next++;
        LeaveCriticalSection(&p->m_lock);
        p->ReadFrame(i);
        EnterCriticalSection(&p->m_lock);
        p->m_ready[i] = 1;
        WakeAllConditionVariable(&p->m_changed);
    }
    LeaveCriticalSection(&p->m_lock);
    return 0;
}

void PdbReadAhead::ReadFrame(size_t i)
{
    const PDB_FRAME_JOB &job = m_jobs[i];
    PDB_FRAME_READ &r = m_reads[i];
    if (job.info.empty()) return;
    PhaseClock info("fill readers (each thread): information files read");
    PHOTOINF_FILE f;
    if (!OpenPhotoInfFile(job.info.c_str(), false, f)) return;
    r.text = std::move(f.text);
    ClosePhotoInfFile(f);
    info.Stop();
    PhaseClock parse("fill readers (each thread): information parsed");
    r.inf = std::make_unique<PHOTO_INF>();
    r.parsed = ParsePhotoInfText(r.text, r.inf.get());
    parse.Stop();
    if (!r.parsed || !m_checkPictures) return;
    r.file = JoinPdbPath(job.folder, job.name);
    // The album's folder listing has told already whether the file is there; its facts are
    // read from the opened file.
    r.exists = job.listed || GetFileAttributesW(r.file.c_str()) != INVALID_FILE_ATTRIBUTES;
    r.infoRead = ReadPhotoFileInfo(r.file.c_str(), r.full, r.time, r.size, std::size(r.size), &r.timeFault);
    if (!r.infoRead) return;
    r.picture = r.full;
    r.plan = m_plan;
    r.gps = m_gps ? TRUE : FALSE;
    PhaseClock picture("fill readers (each thread): pictures checked");
    r.placeholder = CheckPhotoFile(r.picture.c_str(), r.plan, r.gps, &r.mask);
    r.checked = true;
}

PDB_FRAME_READ &PdbReadAhead::Take(size_t i)
{
    EnterCriticalSection(&m_lock);
    if (m_threads.Count() == 0 && !m_ready[i]) {
        // No reader could be started: the frame is read now, on this thread.
        LeaveCriticalSection(&m_lock);
        ReadFrame(i);
        EnterCriticalSection(&m_lock);
        m_ready[i] = 1;
        if (m_next <= i) m_next = i + 1;
    }
    while (!m_ready[i]) SleepConditionVariableCS(&m_changed, &m_lock, INFINITE);
    LeaveCriticalSection(&m_lock);
    return m_reads[i];
}

void PdbReadAhead::Release(size_t i)
{
    m_reads[i] = PDB_FRAME_READ{};
    EnterCriticalSection(&m_lock);
    m_released = i + 1;
    WakeAllConditionVariable(&m_changed);
    LeaveCriticalSection(&m_lock);
}

void KeepFrameRead(const PDB_FRAME_READ &read)
{
    t_frame = KEPT_FRAME{};
    if (read.file.empty()) return;
    t_frame = KEPT_FRAME{&read, true, read.infoRead, read.checked};
}

void ForgetFrameRead() { t_frame = KEPT_FRAME{}; }

bool PathExistsKept(const std::wstring &path)
{
    if (t_frame.exists && t_frame.read->file == path) {
        t_frame.exists = false;
        return t_frame.read->exists;
    }
    return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

bool ReadPhotoFileInfoKept(const wchar_t *pszPath, wchar_t *pszFullPath, wchar_t *pszTime, wchar_t *pszSize,
                           size_t nSizeUnits, bool *pbTimeFault)
{
    const PDB_FRAME_READ *r = t_frame.read;
    if (pbTimeFault) *pbTimeFault = false;
    if (t_frame.info && pszPath && r->file == pszPath && wcslen(r->size) + 1 <= nSizeUnits) {
        t_frame.info = false;
        wcscpy(pszFullPath, r->full);
        wcscpy(pszTime, r->time);
        wcscpy(pszSize, r->size);
        return true;
    }
    if (r && pszPath && r->file == pszPath && r->timeFault) {
        if (pbTimeFault) *pbTimeFault = true;
        return false;
    }
    return ReadPhotoFileInfo(pszPath, pszFullPath, pszTime, pszSize, nSizeUnits, pbTimeFault);
}

BOOL CheckPhotoFileKept(const wchar_t *pszPath, int nPlanFlag, BOOL bSizeAndGps, DWORD *pdwMask)
{
    const PDB_FRAME_READ *r = t_frame.read;
    if (t_frame.check && pszPath && r->picture == pszPath && r->plan == nPlanFlag &&
        (r->gps != FALSE) == (bSizeAndGps != FALSE)) {
        t_frame.check = false;
        if (pdwMask) *pdwMask = r->mask;
        return r->placeholder;
    }
    return CheckPhotoFile(pszPath, nPlanFlag, bSizeAndGps, pdwMask);
}
