/*
 * Runs a long job on one worker thread while a modal dialog shows how far it is. Each OnInitDialog
 * clears m_stop and starts the worker, which reports back by posting messages. OnMessage handles
 * them on the dialog's own thread: it moves the bar and, on kDone, joins the worker before ending
 * the dialog. Finish can therefore read what the worker left in members without a lock.
 */
#include "VC_MODULE/Sorvent/sort_dialogs.h"
#include <commctrl.h>

CWorkerDialog::~CWorkerDialog()
{
    // Set before the join; otherwise a running worker would go on to its last photo while the
    // destructor waits.
    m_stop = true;
    Join();
}

void CWorkerDialog::Join()
{
    if (m_worker.joinable()) m_worker.join();
}

bool CWorkerDialog::OnMessage(UINT msg, WPARAM wp, LPARAM lp, INT_PTR &result)
{
    switch (msg) {
    // With 10 photos the reading bar runs from 0 to 10, the sorting bar from 1 to 10.
    case kRange: SendItemMessage(m_nBar, PBM_SETRANGE32, m_nBar == IDC_SORTING_BAR ? 1 : 0, lp); break;
    case kStep: SendItemMessage(m_nBar, PBM_DELTAPOS, 1); break;
    case kDone:
        Join();
        // The first outcome reached ends the dialog: a cancel came before the worker's end.
        EndDialog(m_bCancelled ? IDCANCEL : Finish(INT_PTR(wp)));
        break;
    default: return CDialog::OnMessage(msg, wp, lp, result);
    }
    result = TRUE;
    return true;
}

void CWorkerDialog::OnCancel()
{
    if (!m_worker.joinable()) {
        // Without a worker no kDone will arrive, so the dialog has to end here.
        EndDialog(IDCANCEL);
        return;
    }
    // The worker stops before its next photo; the dialog ends when it says it has.
    m_stop = true;
    m_bCancelled = true;
    EnableItem(IDCANCEL, false);
}

BOOL ProgressDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_stop = false;
    const bool started = StartWorker([this] {
        SortReadProgress progress;
        progress.range = [this](int n) { Post(kRange, 0, n); };
        progress.step = [this] { Post(kStep); };
        uint64_t total = 0;
        const SORT_READ_RESULT r = ReadSortSource(m_source, m_list, total, m_stop, progress);
        m_totalBytes = total;
        if (r == SORT_READ_DONE) Sleep(100);
        return int(r);
    });
    if (!started) EndDialog(SORT_READ_PROBLEM);
    return TRUE;
}

BOOL PhotoPeskProgDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_stop = false;
    if (!CanListFolder(m_options.destination)) {
        EndDialog(SORT_RUN_PROBLEM);
        return TRUE;
    }
    Post(kRange, 0, m_list.Count());
    const bool started = StartWorker([this] {
        m_outcome = CopySortedPhotos(m_list, m_options, m_stop, [this] { Post(kStep); });
        if (m_outcome.result == SORT_RUN_DONE) Sleep(100);
        return int(m_outcome.result);
    });
    if (!started) EndDialog(SORT_RUN_PROBLEM);
    return TRUE;
}

INT_PTR PhotoPeskProgDialog::Finish(INT_PTR workerResult)
{
    m_bPathsFit = m_outcome.pathsFit;
    m_failedPath = m_outcome.failedPath;
    return workerResult;
}
