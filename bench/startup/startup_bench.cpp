// Warm start to the first painted bookshelf window: a copy of the program folder is started
// once (the first start makes its data folder; every box is answered), its bookshelf then gets
// 200 albums, and the program is started again and timed until its bookshelf window is shown
// and has painted (the process waits for input), and until its bookshelf has every album. The
// minimal program and the floor program (what the program's first paint cannot do without, in a
// window of the program's size) are timed the same way. Each of the three also times its
// window's own first paint, which the program's thread may do well before it first answers. So
// is the first paint's fuller floor, the floor program with what the program's start cannot
// leave out before its first paint, on the program's own data folder and design.
#include "platform/Corvell/corvell.h"
#include "shared/album_profile/album_profile.h"
#include <windows.h>
#include <tlhelp32.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

std::wstring WinPath(const char *p)
{
    std::wstring s = L"Z:";
    for (; *p; ++p) s += *p == '/' ? L'\\' : wchar_t(*p);
    return s;
}

bool CopyTree(const std::wstring &from, const std::wstring &to)
{
    CreateDirectoryW(to.c_str(), nullptr);
    WIN32_FIND_DATAW fd;
    HANDLE h = FindFirstFileW((from + L"\\*").c_str(), &fd);
    if (h == INVALID_HANDLE_VALUE) return false;
    bool ok = true;
    do {
        std::wstring n = fd.cFileName;
        if (n == L"." || n == L"..") continue;
        if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) ok = CopyTree(from + L"\\" + n, to + L"\\" + n) && ok;
        else ok = CopyFileW((from + L"\\" + n).c_str(), (to + L"\\" + n).c_str(), FALSE) && ok;
    } while (FindNextFileW(h, &fd));
    FindClose(h);
    return ok;
}

void RemoveTree(const std::wstring &dir)
{
    WIN32_FIND_DATAW fd;
    HANDLE h = FindFirstFileW((dir + L"\\*").c_str(), &fd);
    if (h != INVALID_HANDLE_VALUE) {
        do {
            std::wstring n = fd.cFileName;
            if (n == L"." || n == L"..") continue;
            if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) RemoveTree(dir + L"\\" + n);
            else DeleteFileW((dir + L"\\" + n).c_str());
        } while (FindNextFileW(h, &fd));
        FindClose(h);
    }
    RemoveDirectoryW(dir.c_str());
}

// Ends what still runs from the folder: a tool the program started (the photo-sorting tool stays
// open after the program when the profile asks for it) holds its files, and the next copy of the
// folder could not replace them.
void EndProgramsIn(const std::wstring &dir)
{
    HANDLE snap = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snap == INVALID_HANDLE_VALUE) return;
    PROCESSENTRY32W pe = {sizeof pe};
    const std::wstring prefix = dir + L"\\";
    for (BOOL more = Process32FirstW(snap, &pe); more; more = Process32NextW(snap, &pe)) {
        HANDLE h = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION | PROCESS_TERMINATE | SYNCHRONIZE, FALSE,
                               pe.th32ProcessID);
        if (!h) continue;
        wchar_t image[MAX_PATH];
        DWORD n = MAX_PATH;
        if (QueryFullProcessImageNameW(h, 0, image, &n) &&
            CompareStringOrdinal(image, int(std::min<size_t>(n, prefix.size())), prefix.c_str(), int(prefix.size()),
                                 TRUE) == CSTR_EQUAL) {
            TerminateProcess(h, 0);
            WaitForSingleObject(h, 5000);
        }
        CloseHandle(h);
    }
    CloseHandle(snap);
}

// A fresh program folder would start with the project list: the copy gets a bookshelf "data"
// of one album with its delivery standard, which its first start takes into the data folder,
// and a profile that opens it.
bool SeedProgramFolder(const std::wstring &program, const wchar_t *temp)
{
    const std::wstring shelf = program + L"\\data";
    CreateDirectoryW(shelf.c_str(), nullptr);
    WritePrivateProfileStringW(L"common", L"InitScrn", L"1", (program + L"\\Profile.dat").c_str());
    WritePrivateProfileStringW(L"common", L"bksname", L"起動計測", (shelf + L"\\BKSPROF.DAT").c_str());
    // A bookshelf without a delivery standard would send the start to the project list too.
    const std::wstring vurud = L"\xFEFF<VURUD><電子納品基準案>561</電子納品基準案><工事情報><工事名称>起動計測</工事名称>"
                               L"</工事情報></VURUD>";
    HANDLE file = CreateFileW((shelf + L"\\VURUD.XML").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    DWORD done = 0;
    WriteFile(file, vurud.data(), DWORD(vurud.size() * sizeof(wchar_t)), &done, nullptr);
    CloseHandle(file);
    const std::wstring dir = shelf + L"\\0";
    CreateDirectoryW(dir.c_str(), nullptr);
    ALBUMPROFILEHDRG9 h = {};
    h.nNum = 8;
    wcscpy(h.szName, L"アルバム 1");
    std::vector<ABM_PROFILE_FRAME> f(8);
    return WriteAbmProfileFile((dir + L"\\MMalbum").c_str(), temp, h, f) != 0;
}

struct Found {
    DWORD pid;
    const wchar_t *tail;
    HWND window, box;
};

BOOL CALLBACK FindProc(HWND hwnd, LPARAM lp)
{
    auto *f = reinterpret_cast<Found *>(lp);
    DWORD pid = 0;
    GetWindowThreadProcessId(hwnd, &pid);
    if (pid != f->pid || !IsWindowVisible(hwnd)) return TRUE;
    wchar_t cls[256] = L"";
    GetClassNameW(hwnd, cls, 256);
    size_t n = wcslen(cls), t = wcslen(f->tail);
    if (!wcscmp(cls, L"#32770") && IsWindowEnabled(hwnd)) f->box = hwnd;
    else if (n >= t && !_wcsicmp(cls + n - t, f->tail)) f->window = hwnd;
    return TRUE;
}

bool Idle(HWND w)
{
    DWORD_PTR r = 0;
    return SendMessageTimeoutW(w, WM_NULL, 0, 0, SMTO_NORMAL, 30000, &r) != 0;
}

// Starts the program and waits for its window of that class ending; boxes are answered. The
// seconds until the window was shown and painted, negative when it never came. With `opened`,
// also the seconds until the bookshelf window has every album (its title then names the
// bookshelf, "program - bookshelf") and is idle again; the window already answers while its
// albums are still coming in, so the first figure is that of the first paint.
double Start(const std::wstring &exe, const std::wstring &dir, HWND *out, HANDLE *process, double *opened = nullptr,
             const std::wstring &args = L"")
{
    std::wstring cmd = L"\"" + exe + L"\"" + (args.empty() ? L"" : L" " + args);
    STARTUPINFOW si = {sizeof si};
    PROCESS_INFORMATION pi = {};
    auto t0 = std::chrono::steady_clock::now();
    auto since = [&] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count(); };
    if (!CreateProcessW(nullptr, cmd.data(), nullptr, nullptr, FALSE, 0, nullptr, dir.c_str(), &si, &pi)) return -1;
    CloseHandle(pi.hThread);
    *process = pi.hProcess;
    double first = -1;
    for (int i = 0; i < 6000; ++i) {
        Found f = {pi.dwProcessId, L"_itiran", nullptr, nullptr};
        EnumWindows(FindProc, LPARAM(&f));
        if (f.box) {
            for (int id : {IDOK, IDNO, IDCANCEL})
                if (HWND b = GetDlgItem(f.box, id)) {
                    PostMessageW(b, BM_CLICK, 0, 0);
                    break;
                }
        } else if (f.window) {
            if (first < 0) {
                // Painted: a message sent after the paint returns only when the window is idle.
                Idle(f.window);
                UpdateWindow(f.window);
                Idle(f.window);
                *out = f.window;
                first = since();
                if (!opened) return first;
            }
            wchar_t title[512] = L"";
            GetWindowTextW(f.window, title, 512);
            if (wcsstr(title, L" - ")) {
                Idle(f.window);
                UpdateWindow(f.window);
                Idle(f.window);
                *opened = since();
                return first;
            }
        }
        Sleep(5);
    }
    return -1;
}

void Stop(HWND hwnd, HANDLE process)
{
    if (hwnd) PostMessageW(hwnd, WM_CLOSE, 0, 0);
    for (int i = 0; i < 200 && WaitForSingleObject(process, 50) == WAIT_TIMEOUT; ++i) {
        Found f = {GetProcessId(process), L"_itiran", nullptr, nullptr};
        EnumWindows(FindProc, LPARAM(&f));
        if (f.box)
            for (int id : {IDYES, IDOK})
                if (HWND b = GetDlgItem(f.box, id)) PostMessageW(b, BM_CLICK, 0, 0);
    }
    TerminateProcess(process, 0);
    CloseHandle(process);
}

// The phases the timed starts wrote (lines "  name: N ms (count)" under a title line), averaged
// over the runs, in their order under their titles: a phase of one name may be timed both up to
// the first paint and up to the bookshelf's albums in. The steps the three programs share come
// first, side by side.
void PrintPhases(const std::wstring &log, int runs)
{
    FILE *f = _wfopen(log.c_str(), L"rb");
    if (!f) {
        wprintf(L"  (the program wrote no phases)\n");
        return;
    }
    std::vector<std::pair<std::string, std::string>> order;  // title, name
    std::map<std::pair<std::string, std::string>, double> sum;
    std::map<std::string, double> byName;  // the first paint's phases, by name alone
    std::map<std::string, double> openingByName;  // the bookshelf opening's, the program's and the floor's
    std::string title;
    char line[512];
    while (fgets(line, sizeof line, f)) {
        std::string l = line;
        while (!l.empty() && (l.back() == '\n' || l.back() == '\r')) l.pop_back();
        size_t colon = l.rfind(": ");
        if (l.rfind("  ", 0) != 0) {
            title = l;
            continue;
        }
        if (colon == std::string::npos) continue;
        std::pair<std::string, std::string> key{title, l.substr(2, colon - 2)};
        if (!sum.count(key)) order.push_back(key);
        sum[key] += atof(l.c_str() + colon + 2);
        // What comes after the first paint: the window's next paint may come before its builder
        // ends (its table then holds the opening's steps), or after it.
        if (title.rfind("bookshelf window built", 0) != 0 && title.rfind("bookshelf window's next paint", 0) != 0 &&
            title.rfind("floor program opening", 0) != 0 && title.rfind("fuller floor program opening", 0) != 0)
            byName[key.second] += atof(l.c_str() + colon + 2);
        else
            openingByName[key.second] += atof(l.c_str() + colon + 2);
    }
    fclose(f);
    struct Row {
        const char *step, *program, *floor, *minimal;
    };
    static const Row kRows[] = {
        {"own code entered", "start-up: InitApplication entered", "floor program: entered", "minimal program: entered"},
        {"window class registered", "bookshelf window: class registered", "floor program: class registered", nullptr},
        {"WM_CREATE reached", "bookshelf window: WM_CREATE reached", "floor program: WM_CREATE reached", nullptr},
        {"window created", "bookshelf window: created", "floor program: window created",
         "minimal program: window created"},
        {"first paint done", "bookshelf window: first paint done", "floor program: first paint done",
         "minimal program: first paint done"},
    };
    wprintf(L"  side by side, ms from the process's creation (mean of %d): program / floor / minimal\n", runs);
    auto cell = [&](const char *name) {
        wchar_t text[32] = L"-";
        if (name && byName.count(name)) swprintf(text, 32, L"%.1f", byName[name] / runs);
        return std::wstring(text);
    };
    for (const Row &r : kRows)
        wprintf(L"    %-24hs %8ls %8ls %8ls\n", r.step, cell(r.program).c_str(), cell(r.floor).c_str(),
                cell(r.minimal).c_str());
    // The window's own first paint, as each program times it in its WM_PAINT: the program's
    // thread may draw its window and then be busy (the opening's progress window) before it
    // first answers the benchmark.
    const Row &paint = kRows[4];
    if (byName.count(paint.program) && byName.count(paint.floor) && byName.count(paint.minimal))
        wprintf(L"  to the window's own first paint: against the minimal program ratio %.2f, against the floor %.2f\n",
                byName[paint.program] / byName[paint.minimal], byName[paint.program] / byName[paint.floor]);
    // The same against the first paint's fuller floor (what the program's start cannot leave out
    // before its first paint, done with plain calls on its own files and design), and the
    // program's steps beside the floor's and the fuller floor's phases: ms each, from the point
    // before the step to its end ("-" where a floor has no such step; a span without a start
    // runs from the process's creation).
    const char *fullerPaint = "first-paint floor: first paint done";
    if (byName.count(paint.program) && byName.count(fullerPaint))
        wprintf(L"  to the window's own first paint against the first paint's fuller floor: ratio %.2f (%.1f / %.1f ms)\n",
                byName[paint.program] / byName[fullerPaint], byName[paint.program] / runs,
                byName[fullerPaint] / runs);
    struct PaintSpan {
        const char *from, *to;
    };
    struct PaintStep {
        const char *step;
        PaintSpan program, floor, fuller;
    };
    static const PaintStep kFirstPaint[] = {
        {"own libraries loaded",
         {nullptr, "start-up: libraries loaded"},
         {nullptr, "floor program: own libraries loaded"},
         {nullptr, "first-paint floor: own libraries loaded"}},
        {"program folder, instance",
         {"start-up: libraries loaded", "start-up: instance checked"},
         {nullptr, nullptr},
         {"first-paint floor: own libraries loaded", "first-paint floor: program folder and instance mutex"}},
        {"data and program folders",
         {"start-up: instance checked", "start-up: program folder checked"},
         {nullptr, nullptr},
         {"first-paint floor: program folder and instance mutex", "first-paint floor: data folder's writable probe"}},
        {"bookshelves listed",
         {"start-up: program folder checked", "start-up: bookshelves listed"},
         {nullptr, nullptr},
         {"first-paint floor: settings files read", "first-paint floor: bookshelf list read"}},
        {"settings (to plug-ins)",
         {"start-up: bookshelves listed", "start-up: plug-ins loaded"},
         {nullptr, nullptr},
         {"first-paint floor: data folder's writable probe", "first-paint floor: settings files read"}},
        {"COM and OLE",
         {"start-up: plug-ins loaded", "start-up: COM, OLE and temporary files"},
         {"floor program: own libraries loaded", "floor program: common controls, COM and OLE"},
         {"first-paint floor: bookshelf list read", "first-paint floor: common controls, COM and OLE"}},
        {"to the design loader",
         {"start-up: COM, OLE and temporary files", "bookshelf window: design loading started"},
         {nullptr, nullptr},
         {"first-paint floor: common controls, COM and OLE", "first-paint floor: design loading started"}},
        {"class registered",
         {"bookshelf window: design loading started", "bookshelf window: class registered"},
         {"floor program: common controls, COM and OLE", "floor program: class registered"},
         {"first-paint floor: design loading started", "first-paint floor: class registered"}},
        {"class to WM_CREATE",
         {"bookshelf window: class registered", "bookshelf window: WM_CREATE reached"},
         {"floor program: class registered", "floor program: WM_CREATE reached"},
         {"first-paint floor: class registered", "first-paint floor: WM_CREATE reached"}},
        {"design taken",
         {"bookshelf window: WM_CREATE reached", "bookshelf window: design taken"},
         {nullptr, nullptr},
         {"first-paint floor: WM_CREATE reached", "first-paint floor: design taken"}},
        {"to window created",
         {"bookshelf window: design taken", "bookshelf window: created"},
         {"floor program: WM_CREATE reached", "floor program: window created"},
         {"first-paint floor: design taken", "first-paint floor: window created"}},
        {"first paint",
         {"bookshelf window: created", "bookshelf window: first paint done"},
         {"floor program: window created", "floor program: first paint done"},
         {"first-paint floor: window created", "first-paint floor: first paint done"}},
        {"total to first paint",
         {nullptr, "bookshelf window: first paint done"},
         {nullptr, "floor program: first paint done"},
         {nullptr, "first-paint floor: first paint done"}},
        {"design loader (beside)",
         {"bookshelf window: design loading started", "bookshelf window: design made on the loader thread"},
         {nullptr, nullptr},
         {"first-paint floor: design loading started", "first-paint floor: loader: design made"}},
    };
    auto paintSpan = [&](const PaintSpan &s) {
        wchar_t text[32] = L"-";
        if (s.to && byName.count(s.to) && (!s.from || byName.count(s.from)))
            swprintf(text, 32, L"%.1f", (byName[s.to] - (s.from ? byName[s.from] : 0.0)) / runs);
        return std::wstring(text);
    };
    wprintf(L"  the first paint's steps, ms (mean of %d): program / floor / fuller floor\n", runs);
    for (const PaintStep &st : kFirstPaint)
        wprintf(L"    %-28hs %8ls %8ls %8ls\n", st.step, paintSpan(st.program).c_str(), paintSpan(st.floor).c_str(),
                paintSpan(st.fuller).c_str());
    wprintf(L"    (the fuller floor reads in its one settings phase the 28 settings the program reads over its folder "
            L"steps, its settings step and its steps to the design loader)\n");
    // The opening, from the first paint on, against what the floor cannot avoid: the program's
    // steps that do the same work side by side with the floor's and the fuller floor's (ms each,
    // from the point before each step to its end; "-" where a floor has no such step).
    struct Span {
        const char *from, *to;
    };
    struct Step {
        const char *step;
        Span program, floor, fuller;
    };
    static const Step kOpening[] = {
        {"progress window made",
         {nullptr, "bookshelf open: progress window made"},
         {nullptr, nullptr},
         {"fuller floor: first paint done", "fuller floor: progress window made"}},
        {"album folders listed",
         {nullptr, "bookshelf open: data folder tidied, album folders listed and numbered"},
         {"floor program: first paint done", "floor program: album folders listed"},
         {"fuller floor: progress window made", "fuller floor: album folders listed"}},
        {"album headers read",
         {nullptr, "bookshelf open: album headers read"},
         {"floor program: album folders listed", "floor program: album headers read"},
         {"fuller floor: album folders listed", "fuller floor: album headers read"}},
        {"spines in sight drawn",
         {nullptr, "bookshelf open: spines drawn as they come in"},
         {"floor program: album headers read", "floor program: spines painted"},
         {"fuller floor: album headers read", "fuller floor: spines painted"}},
        {"progress window closed",
         {nullptr, "bookshelf open: scrapbook, progress end and shared-folder checks"},
         {nullptr, nullptr},
         {"fuller floor: spines painted", "fuller floor: progress window closed"}},
        {"photo-sorting tool started",
         {"bookshelf window: shown", "bookshelf window: photo-sorting tool started"},
         {nullptr, nullptr},
         {"fuller floor: progress window closed", "fuller floor: a process started"}},
        {"buttons made",
         {"bookshelf window: photo-sorting tool started", "bookshelf window: buttons made"},
         {nullptr, nullptr},
         {"fuller floor: button picture decoded", "fuller floor: buttons made"}},
        {"first drawing to built",
         {"bookshelf window: boxes closed, first drawing", "bookshelf window: buttons made"},
         {"floor program: first paint done", "floor program: spines painted"},
         {"fuller floor: first paint done", "fuller floor: buttons painted"}},
    };
    auto opening = [&](const char *name) { return name && openingByName.count(name) ? openingByName[name] / runs : -1.0; };
    // A span without a start is a phase of its own (a sum of times, not a point).
    auto span = [&](const Span &s) {
        wchar_t text[32] = L"-";
        const double to = opening(s.to), from = s.from ? opening(s.from) : 0.0;
        if (to >= 0 && from >= 0) swprintf(text, 32, L"%.1f", to - from);
        return std::wstring(text);
    };
    wprintf(L"  the opening after the first paint, ms (mean of %d): program / floor / fuller floor\n", runs);
    for (const Step &st : kOpening)
        wprintf(L"    %-28hs %8ls %8ls %8ls\n", st.step, span(st.program).c_str(), span(st.floor).c_str(),
                span(st.fuller).c_str());
    wprintf(L"  phases of the program's, the floor's and the minimal program's starts (mean of %d):\n", runs);
    std::string shown;
    for (const auto &k : order) {
        if (k.first != shown) wprintf(L"   %hs\n", (shown = k.first).c_str());
        wprintf(L"    %hs: %.1f\n", k.second.c_str(), sum[k] / runs);
    }
}

// The minimal program runs unmanaged, as every program of the build's bench folder does: without a
// window manager (Xvfb has none) Wine waits at a managed window's mapping and unmapping for an
// answer that a desktop's window manager gives at once. The program is run the same way for the
// benchmark's time; the setting is taken off again unless it was there before.
class UnmanagedProgram {
public:
    UnmanagedProgram()
    {
        if (RegOpenKeyExW(HKEY_CURRENT_USER, kKey, 0, KEY_READ, &m_key) == ERROR_SUCCESS) {
            RegCloseKey(m_key);
            m_key = nullptr;
            return;  // set by someone else: left as it is
        }
        if (RegCreateKeyExW(HKEY_CURRENT_USER, kKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &m_key, nullptr) !=
            ERROR_SUCCESS) {
            m_key = nullptr;
            return;
        }
        RegSetValueExW(m_key, L"Managed", 0, REG_SZ, reinterpret_cast<const BYTE *>(L"N"), 2 * sizeof(wchar_t));
    }
    ~UnmanagedProgram()
    {
        if (!m_key) return;
        RegCloseKey(m_key);
        RegDeleteKeyW(HKEY_CURRENT_USER, kKey);
    }
    UnmanagedProgram(const UnmanagedProgram &) = delete;
    UnmanagedProgram &operator=(const UnmanagedProgram &) = delete;

private:
    static constexpr const wchar_t *kKey = L"Software\\Wine\\AppDefaults\\ORVANTE.BIN\\X11 Driver";
    HKEY m_key = nullptr;
};

} // namespace

int wmain()
{
    UnmanagedProgram unmanaged;
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    std::wstring program = std::wstring(temp) + L"OrvStartupBench";
    EndProgramsIn(program);
    if (!CopyTree(WinPath(ORV_PROGRAM_DIR), program)) {
        fwprintf(stderr, L"startup_bench: the program folder could not be copied\n");
        return 1;
    }
    // The data folder the program makes at its first start for this program folder.
    wchar_t perUser[MAX_PATH] = L"";
    GetMyDataDir(program.c_str(), perUser);
    std::wstring data = perUser;
    RemoveTree(data);
    if (!SeedProgramFolder(program, temp)) {
        fwprintf(stderr, L"startup_bench: the program folder's bookshelf could not be written\n");
        return 1;
    }
    HWND w = nullptr;
    HANDLE p = nullptr;
    std::wstring exe = program + L"\\ORVANTE.BIN";
    if (Start(exe, program, &w, &p) < 0) {
        fwprintf(stderr, L"startup_bench: the first start showed no bookshelf window\n");
        return 1;
    }
    Stop(w, p);
    // The backup reminder is turned off, as the program's settings let a user turn it off: the
    // bookshelf was never backed up, so every start would show its list (28-32 ms, a dialog that
    // waits for the user) before the bookshelf, and the benchmark would time its own answer.
    const std::wstring settings = data + L"\\Profile.dat";
    WritePrivateProfileStringW(L"common", L"AllBackupSet", L"0", settings.c_str());
    WritePrivateProfileStringW(L"common", L"BKSBackupSetYuse", L"0", settings.c_str());
    std::wstring shelf = data + L"\\data";
    for (int i = 0; i < 200; ++i) {
        std::wstring dir = shelf + L"\\" + std::to_wstring(i);
        CreateDirectoryW(dir.c_str(), nullptr);
        ALBUMPROFILEHDRG9 h = {};
        h.nNum = 8;
        h.nCover = i % 6;
        swprintf(h.szName, 128, L"アルバム %d", i + 1);
        std::vector<ABM_PROFILE_FRAME> f(8);
        if (!WriteAbmProfileFile((dir + L"\\MMalbum").c_str(), temp, h, f)) {
            fwprintf(stderr, L"startup_bench: album %d not written in %ls\n", i, shelf.c_str());
            return 1;
        }
    }
    double program_s = 0, minimal_s = 0, floor_s = 0, opened_s = 0, floorOpened_s = 0, fullerOpened_s = 0,
           paintFloor_s = 0;
    const int runs = 3;
    wchar_t self[MAX_PATH];
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    std::wstring here = self;
    here = here.substr(0, here.find_last_of(L'\\'));
    // Both baselines run from the program folder, the floor beside the program's own libraries.
    std::wstring minimal = program + L"\\startup_minimal.exe", floor = program + L"\\startup_floor.exe";
    CopyFileW((here + L"\\startup_minimal.exe").c_str(), minimal.c_str(), FALSE);
    CopyFileW((here + L"\\startup_floor.exe").c_str(), floor.c_str(), FALSE);
    // The timed starts write where their time went.
    const std::wstring phaseLog = std::wstring(temp) + L"OrvStartupBench.phases";
    DeleteFileW(phaseLog.c_str());
    SetEnvironmentVariableW(L"ORV_PHASE_LOG", phaseLog.c_str());
    for (int r = 0; r < runs; ++r) {
        double o = -1;
        double t = Start(exe, program, &w, &p, &o);
        RECT rc = {};
        GetWindowRect(w, &rc);
        Stop(w, p);
        double m = Start(minimal, program, &w, &p);
        Stop(w, p);
        // The floor's window takes the place and size the program's window had.
        wchar_t args[64];
        swprintf(args, 64, L"%ld %ld %ld %ld", rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top);
        double fl = Start(floor, program, &w, &p, nullptr, args);
        Stop(w, p);
        // Once more with the bookshelf to open, timed until it is open: started apart, since the
        // floor's thread reads the albums without answering, and its first figure would wait.
        swprintf(args, 64, L"%ld %ld %ld %ld", rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top);
        double fo = -1;
        Start(floor, program, &w, &p, &fo, std::wstring(args) + L" \"" + shelf + L"\"");
        Stop(w, p);
        // And the fuller floor: the same with the opening's progress window, the program's spine
        // pictures, the start of a process and the nine buttons.
        double ff = -1;
        Start(floor, program, &w, &p, &ff, std::wstring(args) + L" \"" + shelf + L"\" full");
        Stop(w, p);
        // And the first paint's fuller floor: what the start cannot leave out before the first
        // paint, on the program's data folder and design.
        double fp = Start(floor, program, &w, &p, nullptr, std::wstring(args) + L" \"" + data + L"\" paint");
        Stop(w, p);
        if (t < 0 || m < 0 || o < 0 || fl < 0 || fo < 0 || ff < 0 || fp < 0) {
            fwprintf(stderr, L"startup_bench: run %d failed (%f, %f, %f)\n", r, t, m, fl);
            return 1;
        }
        program_s += t;
        opened_s += o;
        minimal_s += m;
        floor_s += fl;
        floorOpened_s += fo;
        fullerOpened_s += ff;
        paintFloor_s += fp;
    }
    paintFloor_s /= runs;
    floorOpened_s /= runs;
    fullerOpened_s /= runs;
    program_s /= runs;
    minimal_s /= runs;
    floor_s /= runs;
    opened_s /= runs;
    wprintf(L"startup_bench: the backup reminder is off in the program's settings (its dialog waits for the user)\n");
    wprintf(L"startup_bench: warm start until the painted bookshelf of 200 albums first answers %.3f s, minimal program %.3f s, ratio %.2f\n",
            program_s, minimal_s, program_s / minimal_s);
    wprintf(L"startup_bench: floor program %.3f s, program against the floor: ratio %.2f\n", floor_s,
            program_s / floor_s);
    // The floor of the first paint with what the start cannot leave out before it: the program
    // folder and instance mutex, the data folder's probe, the settings files, the bookshelf list,
    // the design's pictures made on a loader thread beside the window and drawn, the header's
    // texts in the program's face.
    wprintf(L"startup_bench: first paint's fuller floor (program folder and instance mutex, data folder probe, "
            L"settings files and bookshelf list read, the design pack's pictures made on a loader thread and painted "
            L"with the header's texts) %.3f s, program against it: ratio %.2f\n",
            paintFloor_s, program_s / paintFloor_s);
    wprintf(L"startup_bench: to the opened bookshelf (every album in, window idle) %.3f s, ratio %.2f\n", opened_s,
            opened_s / minimal_s);
    // What the opening cannot avoid under Wine: the floor program's window, the album folders
    // listed, every album's header read and the spines in sight painted.
    wprintf(L"startup_bench: floor program with the bookshelf opened %.3f s, itself against the minimal program: ratio "
            L"%.2f (the floor Wine and the files set); the program's opened bookshelf against it: ratio %.2f\n",
            floorOpened_s, floorOpened_s / minimal_s, opened_s / floorOpened_s);
    // The same with what the opened bookshelf shows and starts besides: the opening's progress
    // window, the program's own spine pictures decoded and drawn, a process started as the
    // photo-sorting tool is, and the header's nine owner-drawn buttons made and painted from the
    // design's button picture.
    wprintf(L"startup_bench: fuller floor with the bookshelf opened (the opening's progress window, the program's "
            L"spine pictures decoded and drawn, a process started as the photo-sorting tool is, the nine owner-drawn "
            L"buttons made and painted) %.3f s, "
            L"itself against the minimal program: ratio %.2f; the program's opened bookshelf against it: ratio %.2f\n",
            fullerOpened_s, fullerOpened_s / minimal_s, opened_s / fullerOpened_s);
    PrintPhases(phaseLog, runs);
    EndProgramsIn(program);
    return 0;
}
