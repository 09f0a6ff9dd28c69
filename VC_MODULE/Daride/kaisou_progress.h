// The busy and progress scope of the hierarchy programs. A long operation opens a scope with
// its number of steps and calls Step after each; the target dialog shows the text and the
// percentage and keeps the user out of other commands until the outermost scope closes.
#pragma once
#include <windows.h>

// What a dialog offers to show a progress; only the progress state calls it.
struct IKaisouProgressTarget {
    virtual void BeginProgress(const wchar_t *text) = 0;
    virtual void EndProgress() = 0;
    virtual void SetProgress(int percent) = 0;

protected:
    ~IKaisouProgressTarget() = default;
};

// Draws a status-bar pane of a progress: the filled part red, the percentage centred. With
// `inverse` the text over the red part is white and the rest black; else it is drawn plain.
// Nothing is drawn at 0 percent.
void DrawProgressPane(const DRAWITEMSTRUCT &d, int percent, bool inverse);

class CKaisouProgress {
public:
    // A plain scope: nothing shown, nothing restored.
    CKaisouProgress() = default;
    // A cursor scope: the cursor until the scope ends.
    explicit CKaisouProgress(HCURSOR cursor);
    // A progress scope of `total` steps (0 counts as 1) with the text of the running operation.
    CKaisouProgress(int total, const wchar_t *text);
    ~CKaisouProgress();
    CKaisouProgress(const CKaisouProgress &) = delete;
    CKaisouProgress &operator=(const CKaisouProgress &) = delete;

    static void SetTarget(IKaisouProgressTarget *target);
    static void Step();
    static int Depth();
    static int Percent();
    // A quit request that came while busy; the closing of the outermost scope posts WM_QUIT.
    static void SetQuitPending(HWND dialog);
    static bool QuitPending();

private:
    HCURSOR m_restore = nullptr;
    bool m_cursor = false;
    bool m_active = false;
};
