// Flushes of written files made by a second thread while the writer goes on: a flush waits for
// the disk, and made on the writer's own thread it keeps the disk and the copying from ever
// working at once. What must be on the disk before a name or a record points to it is waited
// for with Finish().
#pragma once
#include <windows.h>
#include <atomic>
#include <vector>

class BackgroundFlusher {
public:
    BackgroundFlusher();
    ~BackgroundFlusher();  // finishes first
    BackgroundFlusher(const BackgroundFlusher &) = delete;
    BackgroundFlusher &operator=(const BackgroundFlusher &) = delete;

    // Flushes what is written to the file so far; the handle stays the caller's, and must stay
    // open until Finish(). A file still waiting for its flush is not queued again: that flush
    // takes in what was written since.
    void Flush(HANDLE h);
    // Flushes the file and closes its handle, which is the flusher's from now on.
    void FlushAndClose(HANDLE h);
    // Waits until every file given is flushed (and closed where asked); false when a flush or
    // a close failed. Afterwards the files given later are flushed on the caller's thread.
    bool Finish();

private:
    struct Job {
        HANDLE h;
        bool close;
    };
    void Run(const Job &job);
    static DWORD WINAPI ThreadMain(void *self);

    CRITICAL_SECTION lock_;
    CONDITION_VARIABLE wake_;
    HANDLE thread_ = nullptr;
    std::vector<Job> queue_;
    bool closing_ = false;
    std::atomic<bool> failed_{false};
};
