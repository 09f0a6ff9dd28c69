// Damaged copies of a stored file fed to its reader: the file cut at every byte, then a
// bounded number of fixed-seed mutations (bytes overwritten, flipped, inserted or removed).
// Each case has a time limit; a case that overruns it ends the whole test program with the
// case named, since a reader that hangs cannot be stopped from inside. The figures of a run
// are printed so that every CI log shows them.
#pragma once
#include <windows.h>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace damage_run {

enum class Outcome {
    Refused,   // the reader reported a failure
    Accepted,  // the reader reported success
};

struct Figures {
    int cases = 0;
    int refused = 0;              // failures reported
    int acceptedDamaged = 0;      // successes on damaged input
    int outsideChanged = 0;       // cases that changed a file outside the target
    DWORD slowestMs = 0;
};

struct Options {
    const char *format = "";
    int mutations = 200;
    uint32_t seed = 20261217;
    DWORD caseLimitMs = 2000;
    // Truncations are tried at every length below the original's when it has at most this
    // many bytes, else at evenly spread lengths this many times.
    size_t maxTruncations = 4096;
    // Bytes per character of a text format (2 for UTF-16), so that the digits some mutations
    // put in (counts far beyond what the file holds) read as digits.
    int textUnit = 1;
};

// A file's size and last write time, and whether it is there.
struct FileMark {
    std::wstring path;
    uint64_t size;
    FILETIME written;
};

// Every file under `root` (not under the `except` folders) with its size and write time: a
// case that changes one of them, adds or removes one has touched what it must not.
class OutsideWatch {
public:
    OutsideWatch(std::wstring root, std::wstring except) : root_(std::move(root))
    {
        if (!except.empty()) except_.push_back(std::move(except));
        marks_ = Take();
    }
    OutsideWatch(std::wstring root, std::vector<std::wstring> except) : root_(std::move(root)), except_(std::move(except))
    {
        marks_ = Take();
    }
    bool Changed()
    {
        std::vector<FileMark> now = Take();
        bool changed = now.size() != marks_.size();
        for (size_t i = 0; !changed && i < now.size(); ++i)
            changed = _wcsicmp(now[i].path.c_str(), marks_[i].path.c_str()) != 0 || now[i].size != marks_[i].size ||
                      CompareFileTime(&now[i].written, &marks_[i].written) != 0;
        marks_ = std::move(now);
        return changed;
    }

private:
    void Walk(const std::wstring &dir, std::vector<FileMark> &out) const
    {
        for (const std::wstring &e : except_)
            if (_wcsicmp(dir.c_str(), e.c_str()) == 0) return;
        WIN32_FIND_DATAW fd;
        HANDLE h = FindFirstFileW((dir + L"\\*").c_str(), &fd);
        if (h == INVALID_HANDLE_VALUE) return;
        do {
            if (!wcscmp(fd.cFileName, L".") || !wcscmp(fd.cFileName, L"..")) continue;
            std::wstring p = dir + L"\\" + fd.cFileName;
            if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
                Walk(p, out);
            } else {
                out.push_back({p, uint64_t(fd.nFileSizeHigh) << 32 | fd.nFileSizeLow, fd.ftLastWriteTime});
            }
        } while (FindNextFileW(h, &fd));
        FindClose(h);
    }
    std::vector<FileMark> Take() const
    {
        std::vector<FileMark> out;
        Walk(root_, out);
        return out;
    }
    std::wstring root_;
    std::vector<std::wstring> except_;
    std::vector<FileMark> marks_;
};

// Small fixed-seed generator, the same sequence on every machine.
struct Lcg {
    uint32_t state;
    uint32_t Next()
    {
        state = state * 1664525u + 1013904223u;
        return state >> 8;
    }
    uint32_t Below(uint32_t n) { return n ? Next() % n : 0; }
};

inline std::vector<uint8_t> Mutate(const std::vector<uint8_t> &original, Lcg &rng, int textUnit)
{
    std::vector<uint8_t> b = original;
    const int edits = 1 + int(rng.Below(4));
    static const uint8_t kTelling[] = {0x00, 0xFF, 0x7F, 0x80, '<', '>', '/', '\\', '.', '"', '&'};
    for (int e = 0; e < edits && !b.empty(); ++e) {
        const size_t at = rng.Below(uint32_t(b.size()));
        switch (rng.Below(7)) {
        case 0: b[at] = uint8_t(rng.Next()); break;
        case 1: b[at] ^= uint8_t(1u << rng.Below(8)); break;
        case 2: b[at] = kTelling[rng.Below(sizeof kTelling)]; break;
        case 3: b.insert(b.begin() + ptrdiff_t(at), uint8_t(rng.Next())); break;
        case 4: b.erase(b.begin() + ptrdiff_t(at)); break;
        case 5: {
            // A run of digits where a number may stand: "100000", "2147483647" or longer.
            static const char *const kNumbers[] = {"100000", "2147483647", "4294967296", "-1", "99999999999999999999"};
            const char *digits = kNumbers[rng.Below(5)];
            const size_t at2 = textUnit == 2 ? at & ~size_t(1) : at;
            std::vector<uint8_t> ins;
            for (const char *d = digits; *d; ++d) {
                ins.push_back(uint8_t(*d));
                if (textUnit == 2) ins.push_back(0);
            }
            b.insert(b.begin() + ptrdiff_t(at2), ins.begin(), ins.end());
            break;
        }
        default: {
            // A 32-bit little-endian field made huge or negative: counts and lengths.
            const size_t at4 = at & ~size_t(3);
            const uint32_t v = rng.Below(2) ? 0x7FFFFFFFu : 0xFFFFFFFFu - rng.Below(16);
            for (int k = 0; k < 4 && at4 + size_t(k) < b.size(); ++k) b[at4 + size_t(k)] = uint8_t(v >> (8 * k));
        }
        }
    }
    return b;
}

// Ends the program when one case overruns its limit: a hang is a fault the run must show.
class CaseWatchdog {
public:
    CaseWatchdog(const char *format, DWORD limitMs) : format_(format), limit_(limitMs)
    {
        InitializeCriticalSection(&lock_);
        thread_ = CreateThread(nullptr, 0, &CaseWatchdog::Main, this, 0, nullptr);
    }
    ~CaseWatchdog()
    {
        quit_ = true;
        WaitForSingleObject(thread_, INFINITE);
        CloseHandle(thread_);
        DeleteCriticalSection(&lock_);
    }
    void Start(const std::string &what)
    {
        EnterCriticalSection(&lock_);
        what_ = what;
        started_ = GetTickCount();
        running_ = true;
        LeaveCriticalSection(&lock_);
    }
    void Stop()
    {
        EnterCriticalSection(&lock_);
        running_ = false;
        LeaveCriticalSection(&lock_);
    }

private:
    static DWORD WINAPI Main(void *p)
    {
        auto *self = static_cast<CaseWatchdog *>(p);
        while (!self->quit_) {
            Sleep(50);
            EnterCriticalSection(&self->lock_);
            const bool over = self->running_ && GetTickCount() - self->started_ > self->limit_;
            if (over) {
                std::printf("[damage] %s: case \"%s\" ran past its %lu ms limit\n", self->format_,
                            self->what_.c_str(), self->limit_);
                std::fflush(stdout);
                ExitProcess(3);
            }
            LeaveCriticalSection(&self->lock_);
        }
        return 0;
    }
    const char *format_;
    DWORD limit_;
    CRITICAL_SECTION lock_;
    HANDLE thread_;
    volatile bool quit_ = false;
    bool running_ = false;
    DWORD started_ = 0;
    std::string what_;
};

// Runs `attempt` on every truncation and mutation of `original`. `attempt` writes the bytes
// where the reader finds them, reads, and says what the reader reported; `outside` (may be
// empty) tells whether the case changed a file it must not have touched. `damaged` decides
// whether given bytes count as damaged (by default every truncation and every mutation that
// changed something). The figures are printed and returned.
inline Figures RunDamage(const Options &opt, const std::vector<uint8_t> &original,
                         const std::function<Outcome(const std::vector<uint8_t> &)> &attempt,
                         const std::function<bool()> &outside = {},
                         const std::function<bool(const std::vector<uint8_t> &, bool truncated)> &damaged = {})
{
    Figures f;
    CaseWatchdog watchdog(opt.format, opt.caseLimitMs);
    auto one = [&](const std::vector<uint8_t> &bytes, bool truncated, const std::string &what) {
        const bool isDamaged = damaged ? damaged(bytes, truncated) : bytes != original;
        watchdog.Start(what);
        const DWORD start = GetTickCount();
        const Outcome o = attempt(bytes);
        const DWORD took = GetTickCount() - start;
        watchdog.Stop();
        if (took > f.slowestMs) f.slowestMs = took;
        ++f.cases;
        if (o == Outcome::Refused) ++f.refused;
        else if (isDamaged) ++f.acceptedDamaged;
        if (outside && outside()) ++f.outsideChanged;
    };
    const size_t n = original.size();
    const size_t step = n <= opt.maxTruncations ? 1 : (n + opt.maxTruncations - 1) / opt.maxTruncations;
    for (size_t len = 0; len < n; len += step)
        one(std::vector<uint8_t>(original.begin(), original.begin() + ptrdiff_t(len)), true,
            "cut at " + std::to_string(len) + " of " + std::to_string(n));
    Lcg rng{opt.seed};
    for (int m = 0; m < opt.mutations; ++m)
        one(Mutate(original, rng, opt.textUnit), false, "mutation " + std::to_string(m) + " (seed " + std::to_string(opt.seed) + ")");
    std::printf("[damage] %s: %d cases, %d failures reported, %d successes on damaged input, "
                "%d with files changed outside the target, slowest case %lu ms\n",
                opt.format, f.cases, f.refused, f.acceptedDamaged, f.outsideChanged, f.slowestMs);
    std::fflush(stdout);
    return f;
}

} // namespace damage_run
