// Where the time of a long operation goes: named phases add their time into one table of the
// module (the program or a library), read by the benchmarks. Timing is off unless a benchmark
// turns it on, in its own process with PhaseClockEnable or in a program it starts with the
// environment variable ORV_PHASE_LOG (a file the program appends its table to, see
// PhaseClockWrite); off, a phase costs one load and a branch. A benchmark whose work runs in a
// library as well puts PHASE_CLOCK_ONE_TABLE in its program: every module of the process then
// adds into the program's table, and turning the clock on turns it on in all of them.
#pragma once
#include <windows.h>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <string>

namespace phase_clock_detail {

struct Slot {
    const char *name;
    double ms;
    long count;
};

struct Table {
    std::atomic<int> state{-1};  // -1 not yet asked, 0 off, 1 on
    CRITICAL_SECTION lock;
    Slot slots[64];
    int used = 0;
    LARGE_INTEGER freq{};
    ULONGLONG start = 0;  // 100 ns units of the system clock: the process's creation
    Table()
    {
        InitializeCriticalSection(&lock);
        QueryPerformanceFrequency(&freq);
        FILETIME created, a, b, c;
        if (GetProcessTimes(GetCurrentProcess(), &created, &a, &b, &c))
            start = ULARGE_INTEGER{{created.dwLowDateTime, created.dwHighDateTime}}.QuadPart;
    }
};

inline Table &OwnTable()
{
    static Table t;
    return t;
}

// The program's table when the program offers one (PHASE_CLOCK_ONE_TABLE), else the module's.
inline Table &Get()
{
    static Table *t = [] {
        using Offer = Table *(*)();
        if (auto offer = reinterpret_cast<Offer>(
                reinterpret_cast<void *>(GetProcAddress(GetModuleHandleW(nullptr), "OrvPhaseClockTable"))))
            return offer();
        return &OwnTable();
    }();
    return *t;
}

inline double MsBetween(LARGE_INTEGER a, LARGE_INTEGER b)
{
    return double(b.QuadPart - a.QuadPart) * 1000.0 / double(Get().freq.QuadPart);
}

inline ULONGLONG Now()
{
    FILETIME now;
    GetSystemTimeAsFileTime(&now);
    return ULARGE_INTEGER{{now.dwLowDateTime, now.dwHighDateTime}}.QuadPart;
}

inline void Add(const char *name, double ms)
{
    Table &t = Get();
    EnterCriticalSection(&t.lock);
    int i = 0;
    while (i < t.used && strcmp(t.slots[i].name, name) != 0) ++i;
    if (i == t.used && t.used < 64) t.slots[t.used++] = Slot{name, 0, 0};
    if (i < t.used) {
        t.slots[i].ms += ms;
        ++t.slots[i].count;
    }
    LeaveCriticalSection(&t.lock);
}

} // namespace phase_clock_detail

// In one source of a program: the program's table offered to the libraries it loads.
#define PHASE_CLOCK_ONE_TABLE                                                                       \
    extern "C" __declspec(dllexport) phase_clock_detail::Table *OrvPhaseClockTable()              \
    {                                                                                              \
        return &phase_clock_detail::OwnTable();                                                    \
    }

inline bool PhaseClockOn()
{
    phase_clock_detail::Table &t = phase_clock_detail::Get();
    int s = t.state.load(std::memory_order_relaxed);
    if (s < 0) {
        s = GetEnvironmentVariableW(L"ORV_PHASE_LOG", nullptr, 0) > 0 ? 1 : 0;
        t.state.store(s);
    }
    return s == 1;
}

inline void PhaseClockEnable(bool on) { phase_clock_detail::Get().state.store(on ? 1 : 0); }

// Empties the table, and makes now the start that PhaseClockSince measures from.
inline void PhaseClockReset()
{
    phase_clock_detail::Table &t = phase_clock_detail::Get();
    EnterCriticalSection(&t.lock);
    t.used = 0;
    t.start = phase_clock_detail::Now();
    LeaveCriticalSection(&t.lock);
}

// Adds the time of its own life to the phase `name` (a literal: it is kept by its address's text).
class PhaseClock {
public:
    explicit PhaseClock(const char *name) : name_(PhaseClockOn() ? name : nullptr)
    {
        if (name_) QueryPerformanceCounter(&t0_);
    }
    ~PhaseClock() { Stop(); }
    PhaseClock(const PhaseClock &) = delete;
    PhaseClock &operator=(const PhaseClock &) = delete;
    void Stop()
    {
        if (!name_) return;
        LARGE_INTEGER t1;
        QueryPerformanceCounter(&t1);
        phase_clock_detail::Add(name_, phase_clock_detail::MsBetween(t0_, t1));
        name_ = nullptr;
    }

private:
    const char *name_;
    LARGE_INTEGER t0_{};
};

// A point of a sequence (the start-up): the time from the process's creation, or from the last
// PhaseClockReset, to now, recorded under `name`.
inline void PhaseClockSince(const char *name)
{
    if (!PhaseClockOn()) return;
    const ULONGLONG now = phase_clock_detail::Now(), start = phase_clock_detail::Get().start;
    phase_clock_detail::Add(name, now > start ? double(now - start) / 10000.0 : 0.0);
}

// The table as lines "  name: N ms (count)", in the order the phases first ended.
inline std::string PhaseClockText()
{
    phase_clock_detail::Table &t = phase_clock_detail::Get();
    std::string out;
    EnterCriticalSection(&t.lock);
    for (int i = 0; i < t.used; ++i) {
        char line[200];
        snprintf(line, sizeof line, "  %s: %.1f ms (%ld)\n", t.slots[i].name, t.slots[i].ms, t.slots[i].count);
        out += line;
    }
    LeaveCriticalSection(&t.lock);
    return out;
}

// Appends the table to the file ORV_PHASE_LOG names, under a line `title`, and empties it
// (the start PhaseClockSince measures from stays).
inline void PhaseClockWrite(const char *title)
{
    if (!PhaseClockOn()) return;
    wchar_t path[MAX_PATH];
    if (!GetEnvironmentVariableW(L"ORV_PHASE_LOG", path, MAX_PATH)) return;
    std::string text = std::string(title) + "\n" + PhaseClockText();
    HANDLE f = CreateFileW(path, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS, 0, nullptr);
    if (f == INVALID_HANDLE_VALUE) return;
    DWORD done = 0;
    WriteFile(f, text.data(), DWORD(text.size()), &done, nullptr);
    CloseHandle(f);
    EnterCriticalSection(&phase_clock_detail::Get().lock);
    phase_clock_detail::Get().used = 0;
    LeaveCriticalSection(&phase_clock_detail::Get().lock);
}
