/*
 * Gives each test a program profile of its own for as long as its shelf lives, and runs scripted
 * steps from a thread timer. Each timer message looks its script up by timer id and tries the
 * current step once, so a script advances only while the thread dispatches messages, as a modal
 * loop does. The window finders search the calling thread's top-level windows alone.
 */
#include "show_fixture.h"
#include <map>

namespace showtest {

ShowShelf::ShowShelf(int nPictures) : abmwtest::ScratchShelf(nPictures)
{
    oldProfile = g.szProfile;
    profile = data.path + L"\\Profile.dat";
    wcscpy(g.szProfile, profile.c_str());
    g.nScreenCx = GetSystemMetrics(SM_CXSCREEN);
    g.nScreenCy = GetSystemMetrics(SM_CYSCREEN);
}

ShowShelf::~ShowShelf() { wcscpy(g.szProfile, oldProfile.c_str()); }

namespace {
// SetTimer without a window hands the callback nothing but the timer id, so this map leads back to
// the object.
std::map<UINT_PTR, Script *> &Running()
{
    static std::map<UINT_PTR, Script *> m;
    return m;
}
} // namespace

Script::Script(int ms, std::function<void()> onTimeout) : ms_(ms), onTimeout_(std::move(onTimeout)) {}

Script::~Script()
{
    // A WM_TIMER still queued after KillTimer finds no entry in Tick and is dropped.
    if (timer_) {
        KillTimer(nullptr, timer_);
        Running().erase(timer_);
    }
}

Script &Script::Then(std::function<bool()> step)
{
    steps_.push_back(std::move(step));
    return *this;
}

Script &Script::Wait(int ms)
{
    // The step keeps `this`, so a script must not be copied or moved once it has a wait.
    return Then([this, ms] { return int(GetTickCount() - stepStart_) >= ms; });
}

void Script::Start()
{
    start_ = stepStart_ = GetTickCount();
    timer_ = SetTimer(nullptr, 0, 20, Tick);
    Running()[timer_] = this;
}

void CALLBACK Script::Tick(HWND, UINT, UINT_PTR id, DWORD)
{
    auto it = Running().find(id);
    if (it == Running().end()) return;
    Script *s = it->second;
    if (s->Done() || s->busy_) return;
    // Past the limit next_ jumps to the end, so Done() is true as well and TimedOut() alone tells
    // failure.
    if (int(GetTickCount() - s->start_) > s->ms_) {
        if (!s->timedOut_ && s->onTimeout_) s->onTimeout_();
        s->timedOut_ = true;
        s->next_ = s->steps_.size();
        return;
    }
    s->busy_ = true;
    const bool done = s->steps_[s->next_]();
    s->busy_ = false;
    if (done) {
        ++s->next_;
        s->stepStart_ = GetTickCount();
    }
}

namespace {
// The first window of this thread with the class (and the caption, when given and visible).
HWND FindOwn(const wchar_t *cls, const wchar_t *caption)
{
    struct Args {
        const wchar_t *cls, *caption;
        HWND found;
    } a = {cls, caption, nullptr};
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND h, LPARAM lp) -> BOOL {
            auto *a = reinterpret_cast<Args *>(lp);
            wchar_t c[128] = L"", text[128] = L"";
            GetClassNameW(h, c, 128);
            if (wcscmp(c, a->cls)) return TRUE;
            if (a->caption) {
                GetWindowTextW(h, text, 128);
                if (!IsWindowVisible(h) || wcscmp(text, a->caption)) return TRUE;
            }
            a->found = h;
            return FALSE;
        },
        LPARAM(&a));
    return a.found;
}
} // namespace

HWND FindDialog(const wchar_t *caption) { return FindOwn(L"#32770", caption); }
HWND FindThreadWindow(const wchar_t *cls) { return FindOwn(cls, nullptr); }

} // namespace showtest
