// MY_THREAD worker threads with a nesting pause that waits for the body's acknowledgement.
#include "platform/Corvell/corvell.h"

namespace {

DWORD WINAPI ThreadEntry(void *p)
{
    auto *t = static_cast<MY_THREAD *>(p);
    return DWORD(t->pfnBody(t));
}

bool Running(const MY_THREAD *t)
{
    return t->hThread && WaitForSingleObject(t->hThread, 0) == WAIT_TIMEOUT;
}

// Waits up to a millisecond for the thread to end, answering messages that other threads send
// to this thread's windows meanwhile: a body that sends to a window of the waiting thread
// would otherwise never reach its acknowledgement or its end.
void WaitTurn(HANDLE hThread)
{
    DWORD r = MsgWaitForMultipleObjects(1, &hThread, FALSE, 1, QS_SENDMESSAGE);
    if (r == WAIT_OBJECT_0 + 1) {
        MSG m;
        PeekMessageW(&m, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
    }
}

// The threads running the step loop, which sleeps alertably: a pause or a stop then takes
// effect at once instead of after its sleep. Other bodies never wait alertably and get
// nothing queued. A step loop beyond the table's size only wakes at the end of its sleep.
volatile LONG s_stepThreads[64];

void MarkStepThread(DWORD id, bool in)
{
    for (volatile LONG &slot : s_stepThreads)
        if (InterlockedCompareExchange(&slot, in ? LONG(id) : 0, in ? 0 : LONG(id)) == (in ? 0 : LONG(id))) return;
}

bool IsStepThread(DWORD id)
{
    for (volatile LONG &slot : s_stepThreads)
        if (id && DWORD(slot) == id) return true;
    return false;
}

void CALLBACK Wake(ULONG_PTR) {}

void WakeBody(MY_THREAD *t)
{
    if (IsStepThread(t->dwThreadId) && Running(t)) QueueUserAPC(Wake, t->hThread, 0);
}

} // namespace

CORVELL_API BOOL IsMyThreadRunning(const MY_THREAD *t) { return t && Running(t); }

CORVELL_API BOOL CreateMyThread(MY_THREAD *t)
{
    if (!t || !t->pfnBody) return FALSE;
    if (t->hThread) {
        if (Running(t)) return FALSE;  // one body per record
        CloseHandle(t->hThread);       // it ended by itself
        t->hThread = nullptr;
    }
    if (!t->dwCsReady) {
        InitializeCriticalSection(&t->cs);
        t->dwCsReady = 1;
    }
    t->dwStop = 0;
    t->dwPauseAck = 0;
    // A suspension that is still open holds for the new thread as well.
    t->dwPause = t->nSuspend > 0 ? 1 : 0;
    MemoryBarrier();
    DWORD id = 0;
    HANDLE h = CreateThread(nullptr, 0, ThreadEntry, t, 0, &id);
    if (!h) return FALSE;
    t->dwThreadId = id;
    t->hThread = h;
    return TRUE;
}

CORVELL_API void SuspendMyThread(MY_THREAD *t)
{
    if (!t) return;
    if (InterlockedIncrement(&t->nSuspend) == 1) {
        // An acknowledgement left from an earlier pause must not count: the body may have seen
        // the resume and be about to work.
        InterlockedExchange(reinterpret_cast<volatile LONG *>(&t->dwPauseAck), 0);
    }
    InterlockedExchange(reinterpret_cast<volatile LONG *>(&t->dwPause), 1);
    // The body itself must not wait for its own acknowledgement.
    if (t->dwThreadId == GetCurrentThreadId()) return;
    if (!t->dwPauseAck) WakeBody(t);
    while (Running(t) && !t->dwPauseAck) WaitTurn(t->hThread);
}

CORVELL_API void ResumeMyThread(MY_THREAD *t)
{
    if (!t) return;
    LONG n = t->nSuspend;
    while (n > 0) {
        LONG seen = InterlockedCompareExchange(&t->nSuspend, n - 1, n);
        if (seen == n) break;
        n = seen;
    }
    if (n <= 1) InterlockedExchange(reinterpret_cast<volatile LONG *>(&t->dwPause), 0);
}

CORVELL_API void KillMyThread(MY_THREAD *t)
{
    if (!t || !t->hThread) return;
    InterlockedExchange(reinterpret_cast<volatile LONG *>(&t->dwStop), 1);
    if (t->dwThreadId != GetCurrentThreadId()) WakeBody(t);
    while (Running(t)) WaitTurn(t->hThread);
    CloseHandle(t->hThread);
    t->hThread = nullptr;
    t->dwThreadId = 0;
    t->dwPauseAck = 0;
    if (t->dwCsReady) {
        DeleteCriticalSection(&t->cs);
        t->dwCsReady = 0;
    }
}

CORVELL_API int RunMyThreadSteps(MY_THREAD *t, void (*step)(MY_THREAD *t, void *pCtx), void *pCtx, DWORD dwSleepMs)
{
    const DWORD self = GetCurrentThreadId();
    MarkStepThread(self, true);
    while (!t->dwStop) {
        if (t->dwPause) {
            t->dwPauseAck = 1;
            SleepEx(10, TRUE);
            continue;
        }
        t->dwPauseAck = 0;
        EnterCriticalSection(&t->cs);
        step(t, pCtx);
        LeaveCriticalSection(&t->cs);
        SleepEx(dwSleepMs, TRUE);
    }
    MarkStepThread(self, false);
    return 0;
}
