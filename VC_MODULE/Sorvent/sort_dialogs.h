// The two progress dialogs of the photo-sorting program: ProgressDialog reads a source and
// PhotoPeskProgDialog runs the sorting, each on one worker thread of its own. The worker hands
// its progress and its end to the dialog by posted messages; "キャンセル" asks it to stop before
// its next photo, and the dialog returns only after the worker has ended.
#pragma once
#include "VC_MODULE/Sorvent/resource.h"
#include "VC_MODULE/Sorvent/sort_reading.h"
#include "VC_MODULE/Sorvent/sort_run.h"
#include "platform/ClassLib/dialog.h"
#include <atomic>
#include <thread>

// The worker of a progress dialog: started at its initialisation, stopped on request, always
// joined before the dialog ends. Messages: kRange (lParam: count), kStep, kDone (wParam: result).
class CWorkerDialog : public ClassLib::CDialog {
public:
    static constexpr UINT kRange = WM_APP + 40, kStep = WM_APP + 41, kDone = WM_APP + 42;
    CWorkerDialog(UINT templateId, HWND parent, int bar) : CDialog(templateId, parent), m_nBar(bar) {}
    ~CWorkerDialog() override;

protected:
    // Starts `work` on the worker thread; false when the thread cannot be started.
    template <class F> bool StartWorker(F work)
    {
        try {
            m_worker = std::thread([this, work]() mutable { PostMessageW(m_hWnd, kDone, WPARAM(work()), 0); });
            return true;
        } catch (...) {
            return false;
        }
    }
    bool OnMessage(UINT msg, WPARAM wp, LPARAM lp, INT_PTR &result) override;
    void OnCancel() override;
    void Post(UINT msg, WPARAM wp = 0, LPARAM lp = 0) const { PostMessageW(m_hWnd, msg, wp, lp); }
    // The dialog's result for the worker's result (called once the worker has ended).
    virtual INT_PTR Finish(INT_PTR workerResult) { return workerResult; }

    std::atomic<bool> m_stop{false};
    int m_nBar;

private:
    void Join();
    std::thread m_worker;
    bool m_bCancelled = false;
};

class ProgressDialog : public CWorkerDialog {
public:
    ProgressDialog(std::wstring source, SORT_PHOTO_LIST &list, HWND parent)
        : CWorkerDialog(IDD_READING, parent, IDC_READING_BAR), m_source(std::move(source)), m_list(list) {}
    uint64_t m_totalBytes = 0;

protected:
    BOOL OnInitDialog() override;

private:
    std::wstring m_source;
    SORT_PHOTO_LIST &m_list;
};

class PhotoPeskProgDialog : public CWorkerDialog {
public:
    PhotoPeskProgDialog(const SORT_PHOTO_LIST &list, SortRunOptions options, HWND parent)
        : CWorkerDialog(IDD_SORTING, parent, IDC_SORTING_BAR), m_list(list), m_options(std::move(options)) {}
    bool m_bPathsFit = true;
    std::wstring m_failedPath;

protected:
    BOOL OnInitDialog() override;
    INT_PTR Finish(INT_PTR workerResult) override;

private:
    const SORT_PHOTO_LIST &m_list;
    SortRunOptions m_options;
    SortRunOutcome m_outcome;
};
