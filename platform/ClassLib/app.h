// The application object of the dialog programs: start-up from the command line, the
// program's one run, and its exit code.
//
//   struct CMyApp : ClassLib::CApp { BOOL InitInstance() override { ...; return FALSE; } };
//   int WINAPI wWinMain(HINSTANCE h, HINSTANCE, LPWSTR, int) { CMyApp app; return app.Run(h); }
//
// As with the usual dialog programs, InitInstance runs the main dialog itself and returns FALSE;
// the exit code is then m_nExitCode (kDefaultExitCode unless the program sets one).
#pragma once
#include <windows.h>
#include <string>
#include <vector>

namespace ClassLib {

constexpr int kDefaultExitCode = 0;

class CApp {
public:
    CApp() = default;
    virtual ~CApp() = default;
    CApp(const CApp &) = delete;
    CApp &operator=(const CApp &) = delete;

    // Parses the command line, calls InitInstance, then ExitInstance; the exit code.
    int Run(HINSTANCE hInstance, const wchar_t *commandLine = nullptr);

    // TRUE would mean "run a message loop", which the dialog programs never want: Run then
    // pumps messages until WM_QUIT and takes its wParam as the exit code.
    virtual BOOL InitInstance() { return FALSE; }
    virtual int ExitInstance() { return m_nExitCode; }

    // The arguments after the program name, unquoted.
    int ArgCount() const { return int(m_args.size()); }
    const std::wstring &Arg(int i) const;
    bool CheckArgCount(int expected) const { return ArgCount() == expected; }

    HINSTANCE m_hInstance = nullptr;
    std::wstring m_programPath;       // argv[0] as given
    std::vector<std::wstring> m_args; // argv[1..]
    int m_nExitCode = kDefaultExitCode;
};

// Splits a command line the way the system does for argv (quotes, backslashes before quotes).
std::vector<std::wstring> SplitCommandLine(const wchar_t *commandLine);

// Registers every common-control class (tree, list view, progress, status bar, ...).
void InitCommonControlsAll();
// OLE for the process; false when it cannot start. Balanced by UninitOle.
bool InitOle();
void UninitOle();

} // namespace ClassLib
