#include "VC_MODULE/Daride/app/daride_place.h"
#include <string>

namespace {

constexpr wchar_t kSection[] = L"Window";
constexpr wchar_t kBehind[] = L"Daride.Behind", kBehindTicks[] = L"Daride.BehindTicks";
constexpr UINT_PTR kBehindTimer = 0x4442;

// Whether a window of this width at (x, y) shows the start of its caption whole on a screen.
bool OnAScreen(int x, int y, int width)
{
    const int grip = 40;
    RECT caption = {x, y, x + (width < grip ? width : grip), y + GetSystemMetrics(SM_CYCAPTION)};
    HMONITOR m = MonitorFromRect(&caption, MONITOR_DEFAULTTONULL);
    MONITORINFO mi{sizeof mi};
    RECT seen;
    return m && GetMonitorInfoW(m, &mi) && IntersectRect(&seen, &caption, &mi.rcWork) && EqualRect(&seen, &caption);
}

bool IsDialog(HWND w)
{
    wchar_t cls[16] = L"";
    GetClassNameW(w, cls, 16);
    return wcscmp(cls, L"#32770") == 0;
}

// A window shown is raised over all others once more when the display maps it, a moment after
// it was shown: for its first second the tool is put back behind the box the user answers, as
// long as that box is still in front.
void CALLBACK KeepBehind(HWND tool, UINT, UINT_PTR id, DWORD)
{
    HWND front = HWND(GetPropW(tool, kBehind));
    const INT_PTR ticks = INT_PTR(GetPropW(tool, kBehindTicks)) + 1;
    SetPropW(tool, kBehindTicks, HANDLE(ticks));
    if (!front || !IsWindow(front) || !IsWindowVisible(front) || GetForegroundWindow() != front || ticks > 10) {
        KillTimer(tool, id);
        RemovePropW(tool, kBehind);
        RemovePropW(tool, kBehindTicks);
        return;
    }
    SetWindowPos(tool, front, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

} // namespace

void PutToolWindowInPlace(HWND tool, const DarideState &s)
{
    int x = 0, y = 0;
    RECT r;
    GetWindowRect(tool, &r);
    const wchar_t *file = s.placeFile.c_str();
    if (!s.placeFile.empty() && GetPrivateProfileIntW(kSection, L"Kept", 0, file) == 1) {
        const int left = int(GetPrivateProfileIntW(kSection, L"Left", 0, file));
        const int top = int(GetPrivateProfileIntW(kSection, L"Top", 0, file));
        if (OnAScreen(left, top, r.right - r.left)) x = left, y = top;
    }
    SetWindowPos(tool, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void RememberToolWindowPlace(HWND tool, const DarideState &s)
{
    if (s.placeFile.empty() || !IsWindow(tool) || IsIconic(tool)) return;
    RECT r;
    if (!GetWindowRect(tool, &r)) return;
    const wchar_t *file = s.placeFile.c_str();
    WritePrivateProfileStringW(kSection, L"Left", std::to_wstring(r.left).c_str(), file);
    WritePrivateProfileStringW(kSection, L"Top", std::to_wstring(r.top).c_str(), file);
    WritePrivateProfileStringW(kSection, L"Kept", L"1", file);
}

void ShowToolWindow(HWND tool, HWND focus)
{
    HWND front = GetForegroundWindow();
    DWORD pid = 0;
    if (front) GetWindowThreadProcessId(front, &pid);
    const bool answering = front && pid != GetCurrentProcessId() && IsWindowVisible(front) &&
                           (GetWindow(front, GW_OWNER) || IsDialog(front));
    if (!answering) {
        ShowWindow(tool, SW_SHOW);
        if (focus) SetFocus(focus);
        return;
    }
    SetWindowPos(tool, front, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    SetPropW(tool, kBehind, front);
    SetTimer(tool, kBehindTimer, 100, KeepBehind);
}
