/*
 * Gives each program folder one running copy by turning g.szInstallDir into a name that is both
 * the mutex name and the start of the window class names. MakeWindowClassNames has to run before
 * CreateInstanceMutex and HandOverToRunningInstance, because both read g.szInstanceName. A second
 * start finds the first copy's window by its class and posts the request as global atoms, since a
 * pointer would mean nothing in the other process. ParseStillImageCommandLine must come before the
 * hand-over too, which takes the still-image route when g.szStiDevice is filled.
 */
#include "main/entry/single_instance.h"
#include "main/startup/app_log.h"
#include "main/entry/command_file.h"
#include "main/startup/globals.h"
#include "platform/Corvell/corvell.h"
#include <string>

namespace {

// The text after `marker`, at most 255 characters, cut directly after its first "}".
void TakeIdentifier(const wchar_t *from, const wchar_t *marker, wchar_t *out)
{
    out[0] = 0;
    const wchar_t *p = wcsstr(from, marker);
    if (!p) return;
    p += wcslen(marker);
    size_t n = 0;
    // Stopping at 255 leaves one place for the terminator, so out must hold at least 256
    // characters.
    for (; n < 255 && p[n]; ++n) {
        out[n] = p[n];
        if (p[n] == L'}') {
            ++n;
            break;
        }
    }
    out[n] = 0;
}

// Posts one hand-over; the atoms go again when the message cannot be posted.
void PostHandOver(HWND hwnd, UINT msg, ATOM wAtom, ATOM lAtom)
{
    // Once posted, the atoms belong to the receiver: deleting them here would take the text from a
    // message still waiting in its queue.
    if (!PostMessageW(hwnd, msg, wAtom, lAtom)) {
        if (wAtom) GlobalDeleteAtom(wAtom);
        if (lAtom) GlobalDeleteAtom(lAtom);
    }
}

} // namespace

wchar_t *MakeInstanceName(wchar_t *name, int chars)
{
    for (int i = 0; i < chars && name[i]; ++i) {
        wchar_t &c = name[i];
        // A backslash has a meaning of its own in a mutex name, so it cannot stay. "c:\Foo"
        // becomes "C00FOO".
        if (c == L'\\' || c == L':') c = L'0';
        else if (c >= L'a' && c <= L'z') c = wchar_t(c - L'a' + L'A');
    }
    return name;
}

void ParseStillImageCommandLine(const wchar_t *cmdLine)
{
    g.szStiDevice[0] = g.szStiEvent[0] = 0;
    if (!cmdLine || wcsncmp(cmdLine, L"/StiDevice:", 11) != 0) return;
    TakeIdentifier(cmdLine, L"/StiDevice:", g.szStiDevice);
    TakeIdentifier(cmdLine, L"/StiEvent:", g.szStiEvent);
}

void MakeWindowClassNames()
{
    // The program folder is already in its short form (the start takes it so from the current
    // folder): asking for it again walked every folder of the path once more.
    wchar_t name[512] = L"";
    wcsncpy(name, g.szInstallDir, 259);
    MakeInstanceName(name, 512);
    wcscpy(g.szInstanceName, name);
    struct {
        wchar_t *cls;
        const wchar_t *suffix;
    } classes[] = {{g.szClsItiran, L"_itiran"}, {g.szClsTv, L"_tv"},     {g.szClsAlbum, L"_album"},
                   {g.szClsPhoto, L"_photo"},   {g.szClsGazo, L"_gazo"}, {g.szClsAbmList, L"_abmlist"}};
    for (auto &c : classes) swprintf(c.cls, 256, L"%ls%ls", g.szInstanceName, c.suffix);
}

int CreateInstanceMutex()
{
    HANDLE h = CreateMutexW(nullptr, FALSE, g.szInstanceName);
    if (!h) return -1;
    // CreateMutexW returns a valid handle for an existing mutex as well; the last error tells the
    // two cases apart and has to be read before another call changes it.
    if (GetLastError() == ERROR_ALREADY_EXISTS) {
        CloseHandle(h);
        return 0;
    }
    g.hMutex = h;
    return 1;
}

int HandOverToRunningInstance(const wchar_t *cmdLine)
{
    std::wstring cls = std::wstring(g.szInstanceName) + L"_itiran";
    HWND hwnd = MyFindWindow(cls.c_str());
    if (!hwnd) hwnd = MyFindWindow((std::wstring(g.szInstanceName) + L"_tv").c_str());
    // A running copy inside a modal state takes nothing.
    if (!hwnd || !IsWindowEnabled(hwnd)) return 0;
    if (IsIconic(hwnd)) ShowWindow(hwnd, SW_RESTORE);
    SetForegroundWindow(hwnd);

    int result = 0;
    std::wstring line = cmdLine ? cmdLine : L"";
    if (!line.empty()) {
        wchar_t work[512] = L"";
        // The bound leaves room for the terminator in work; a longer line leaves work empty, and
        // its files are still parsed from line below.
        if (line.size() < 512) {
            std::wstring w = line;
            if (w.size() >= 2 && w.front() == L'"' && w.back() == L'"') w = w.substr(1, w.size() - 2);
            wcscpy(work, w.c_str());
        }
        if (g.szStiDevice[0]) {
            ATOM event = GlobalAddAtomW(g.szStiEvent);
            ATOM device = GlobalAddAtomW(g.szStiDevice);
            PostHandOver(hwnd, WM_HANDOVER_STILLIMAGE, device, event);
        } else if (MakeCommandFile(work)) {
            SetForegroundWindow(hwnd);
            PostHandOver(hwnd, WM_HANDOVER_CMDFILE, GlobalAddAtomW(work), 0);
        } else {
            result = ParseCommandLineFiles(line.c_str());
            if (result >= 0 && g.nFileList > 0) {
                PostHandOver(hwnd, WM_HANDOVER_FILE, GlobalAddAtomW(g.lpFileList), 0);
                FreeCommandLineFiles();
            }
        }
    }
    WriteDebugTrace(L"InitApplication", L"ERROR_ALREADY_EXISTS");
    return result < 0 ? result : 0;
}
