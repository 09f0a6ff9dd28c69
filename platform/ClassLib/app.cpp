// The application object: command line, InitInstance/ExitInstance, exit code.
#include "platform/ClassLib/app.h"
#include <commctrl.h>
#include <ole2.h>
#include <shellapi.h>

namespace ClassLib {

// Takes a program from its command line to its exit code: Run splits the line, stores the instance
// handle, program path and arguments, and only then calls InitInstance, the message loop if one is
// asked for, and ExitInstance. An empty line is turned away before CommandLineToArgvW, which would
// answer it with the path of the running executable.
std::vector<std::wstring> SplitCommandLine(const wchar_t *commandLine)
{
    std::vector<std::wstring> out;
    if (!commandLine || !*commandLine) return out;
    int n = 0;
    LPWSTR *argv = CommandLineToArgvW(commandLine, &n);
    if (!argv) return out;
    for (int i = 0; i < n; ++i) out.emplace_back(argv[i]);
    LocalFree(argv);
    return out;
}

// An index out of range gives a static empty text, so the returned reference is valid for any i.
const std::wstring &CApp::Arg(int i) const
{
    static const std::wstring empty;
    return (i >= 0 && i < ArgCount()) ? m_args[size_t(i)] : empty;
}

int CApp::Run(HINSTANCE hInstance, const wchar_t *commandLine)
{
    m_hInstance = hInstance;
    std::vector<std::wstring> argv = SplitCommandLine(commandLine ? commandLine : GetCommandLineW());
    if (!argv.empty()) {
        m_programPath = argv.front();
        m_args.assign(argv.begin() + 1, argv.end());
    }
    if (InitInstance()) {
        MSG msg;
        // GetMessageW returns 0 for WM_QUIT and -1 on an error. Both end the loop, but only
        // WM_QUIT sets the exit code.
        while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
        if (msg.message == WM_QUIT) m_nExitCode = int(msg.wParam);
    }
    return ExitInstance();
}

void InitCommonControlsAll()
{
    INITCOMMONCONTROLSEX icc{sizeof icc, ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES | ICC_DATE_CLASSES | ICC_USEREX_CLASSES};
    InitCommonControlsEx(&icc);
}

bool InitOle()
{
    return SUCCEEDED(OleInitialize(nullptr));
}

void UninitOle()
{
    OleUninitialize();
}

} // namespace ClassLib
