// The design wizards' windows are told by their class names.
#include "main/design/cover_editor.h"
#include <cwchar>

namespace {

bool WizardClass(HWND hwnd)
{
    wchar_t cls[64] = L"";
    return hwnd && GetClassNameW(hwnd, cls, 64) && !wcsncmp(cls, L"TAVR_WIZ_", 9);
}

} // namespace

BOOL IsWizardWindow(HWND hwnd) { return WizardClass(hwnd) || WizardClass(GetParent(hwnd)); }
