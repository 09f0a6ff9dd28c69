// Scratch albums for the full-screen views, and a script of steps run by a timer on the
// test's thread, so that it goes on inside the modal loops of dialogs and shows.
#pragma once
#include <windows.h>
#include <functional>
#include <string>
#include <vector>
#include "main/albumwindow/tests/album_fixture.h"
#include "main/startup/globals.h"

namespace showtest {

// A scratch shelf with a program profile of its own and the screen size the program keeps.
struct ShowShelf : abmwtest::ScratchShelf {
    explicit ShowShelf(int nPictures);
    ~ShowShelf();
    std::wstring profile;
    std::wstring oldProfile;
};

// Steps run in turn every 20 ms, each until it answers true; the script fails (and runs
// `onTimeout`) when the whole takes longer than `ms`.
class Script {
public:
    explicit Script(int ms, std::function<void()> onTimeout = nullptr);
    ~Script();
    Script &Then(std::function<bool()> step);
    // A step that waits `ms` milliseconds from when it starts.
    Script &Wait(int ms);
    void Start();
    bool Done() const { return next_ >= steps_.size(); }
    bool TimedOut() const { return timedOut_; }

private:
    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD);
    std::vector<std::function<bool()>> steps_;
    size_t next_ = 0;
    DWORD start_ = 0, stepStart_ = 0;
    int ms_;
    bool timedOut_ = false;
    bool busy_ = false;  // a step that lets messages run is not entered again meanwhile
    std::function<void()> onTimeout_;
    UINT_PTR timer_ = 0;
};

// The visible dialog of this process with the caption, or none.
HWND FindDialog(const wchar_t *caption);
// The top-level window of this thread with the class, or none.
HWND FindThreadWindow(const wchar_t *cls);

} // namespace showtest
