// ORVANTE.BIN itself refusing command lines before it takes the single-instance lock.
#include "main/entry/single_instance.h"
#include "main/startup/tests/test_util.h"
#include <gtest/gtest.h>
#include <string>

namespace {

// The build's program folder as Wine sees it (the build gives a Unix path).
std::wstring ProgramDir()
{
    std::string dir = ORV_PROGRAM_DIR;
    std::wstring w(dir.begin(), dir.end());
    for (wchar_t &c : w)
        if (c == L'/') c = L'\\';
    return w.size() && w[0] == L'\\' ? L"Z:" + w : w;
}

struct BOX_SEARCH {
    DWORD pid;
    HWND box;
};

BOOL CALLBACK FindProcessBox(HWND hwnd, LPARAM lp)
{
    auto *s = reinterpret_cast<BOX_SEARCH *>(lp);
    DWORD pid = 0;
    GetWindowThreadProcessId(hwnd, &pid);
    wchar_t cls[16];
    if (pid == s->pid && GetClassNameW(hwnd, cls, 16) && !wcscmp(cls, L"#32770") && IsWindowVisible(hwnd)) {
        s->box = hwnd;
        return FALSE;
    }
    return TRUE;
}

std::wstring ProgramString(UINT id)
{
    HMODULE bin = LoadLibraryExW((ProgramDir() + L"\\ORVANTE.BIN").c_str(), nullptr,
                                 LOAD_LIBRARY_AS_DATAFILE);
    wchar_t text[1024] = L"";
    if (bin) {
        LoadStringW(bin, id, text, 1024);
        FreeLibrary(bin);
    }
    return text;
}

// Starts ORVANTE.BIN with the argument, reads the text of the box it shows and closes it.
// Returns false when the program shows no box in time.
enum RUN_RESULT { RUN_BOX, RUN_NO_BOX, RUN_CANNOT_LOAD };

RUN_RESULT RunAndReadBox(const std::wstring &args, std::wstring &text, bool &mutexSeen)
{
    std::wstring dir = ProgramDir(), bin = dir + L"\\ORVANTE.BIN";
    std::wstring line = L"\"" + bin + L"\" " + args;
    STARTUPINFOW si = {sizeof si};
    PROCESS_INFORMATION pi = {};
    if (!CreateProcessW(bin.c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr, dir.c_str(), &si, &pi))
        return RUN_CANNOT_LOAD;
    BOX_SEARCH s = {pi.dwProcessId, nullptr};
    DWORD early = STILL_ACTIVE;
    for (int i = 0; i < 300 && !s.box; ++i) {
        if (WaitForSingleObject(pi.hProcess, 100) == WAIT_OBJECT_0) {
            GetExitCodeProcess(pi.hProcess, &early);
            break;
        }
        EnumWindows(FindProcessBox, LPARAM(&s));
    }
    if (s.box) {
        wchar_t buf[1024] = L"";
        GetDlgItemTextW(s.box, 0xFFFF, buf, 1024);
        text = buf;
        wchar_t name[512] = L"";
        GetShortPathNameW(dir.c_str(), name, 512);
        MakeInstanceName(name, 512);
        HANDLE m = OpenMutexW(SYNCHRONIZE, FALSE, name);
        mutexSeen = m != nullptr;
        if (m) CloseHandle(m);
        PostMessageW(s.box, WM_COMMAND, IDOK, 0);
    }
    bool ended = WaitForSingleObject(pi.hProcess, 20000) == WAIT_OBJECT_0;
    if (!ended) TerminateProcess(pi.hProcess, 1);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    // A program folder whose libraries are not all built yet cannot start the program.
    if (!s.box && early == 0xC0000135) return RUN_CANNOT_LOAD;
    return s.box && ended ? RUN_BOX : RUN_NO_BOX;
}

} // namespace

TEST(StartupProcess, TransferFilesAreRefusedBeforeTheLockIsTaken)
{
    // An incomplete program folder is a failure, not a reason to pass.
    ASSERT_TRUE(FileExists(ProgramDir() + L"\\ORVANTE.BIN")) << "ORVANTE.BIN is not in the program folder";
    struct {
        const wchar_t *args;
        UINT id;
    } cases[] = {{L"C:\\backup\\現場.ABM", 17015}, {L"\"C:\\backup\\a b.bks\"", 17016}};
    for (auto &c : cases) {
        std::wstring text;
        bool mutexSeen = true;
        RUN_RESULT r = RunAndReadBox(c.args, text, mutexSeen);
        ASSERT_NE(r, RUN_CANNOT_LOAD) << "ORVANTE.BIN cannot be loaded from the program folder";
        ASSERT_EQ(r, RUN_BOX) << c.args;
        std::wstring expected = ProgramString(c.id);
        ASSERT_FALSE(expected.empty());
        EXPECT_EQ(text, expected) << c.args;
        EXPECT_FALSE(mutexSeen) << c.args;
    }
}
