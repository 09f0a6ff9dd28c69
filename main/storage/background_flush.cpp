#include "main/storage/background_flush.h"

BackgroundFlusher::BackgroundFlusher()
{
    InitializeCriticalSection(&lock_);
    InitializeConditionVariable(&wake_);
    thread_ = CreateThread(nullptr, 0, ThreadMain, this, 0, nullptr);
}

BackgroundFlusher::~BackgroundFlusher()
{
    Finish();
    DeleteCriticalSection(&lock_);
}

void BackgroundFlusher::Flush(HANDLE h)
{
    if (!thread_) {  // no second thread: flushed here
        Run({h, false});
        return;
    }
    EnterCriticalSection(&lock_);
    bool waiting = false;
    for (const Job &j : queue_) waiting = waiting || (j.h == h && !j.close);
    if (!waiting) queue_.push_back({h, false});
    LeaveCriticalSection(&lock_);
    if (!waiting) WakeConditionVariable(&wake_);
}

void BackgroundFlusher::FlushAndClose(HANDLE h)
{
    if (!thread_) {
        Run({h, true});
        return;
    }
    EnterCriticalSection(&lock_);
    queue_.push_back({h, true});
    LeaveCriticalSection(&lock_);
    WakeConditionVariable(&wake_);
}

bool BackgroundFlusher::Finish()
{
    if (thread_) {
        EnterCriticalSection(&lock_);
        closing_ = true;
        LeaveCriticalSection(&lock_);
        WakeConditionVariable(&wake_);
        WaitForSingleObject(thread_, INFINITE);
        CloseHandle(thread_);
        thread_ = nullptr;
    }
    return !failed_;
}

void BackgroundFlusher::Run(const Job &job)
{
    if (!FlushFileBuffers(job.h)) failed_ = true;
    if (job.close && !CloseHandle(job.h)) failed_ = true;
}

DWORD WINAPI BackgroundFlusher::ThreadMain(void *self)
{
    auto *f = static_cast<BackgroundFlusher *>(self);
    EnterCriticalSection(&f->lock_);
    for (;;) {
        while (f->queue_.empty() && !f->closing_) SleepConditionVariableCS(&f->wake_, &f->lock_, INFINITE);
        if (f->queue_.empty()) break;  // closing, with every job done
        const Job job = f->queue_.front();
        f->queue_.erase(f->queue_.begin());
        LeaveCriticalSection(&f->lock_);
        f->Run(job);
        EnterCriticalSection(&f->lock_);
    }
    LeaveCriticalSection(&f->lock_);
    return 0;
}
