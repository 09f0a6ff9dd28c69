// What the two wizard stand-ins share: the user's temporary folder, where the hand-off files
// lie, and the answers a test leaves for a stand-in in its control file there.
#pragma once
#include <windows.h>
#include <string>

namespace wizard_double {

inline std::wstring Temp(const wchar_t *name)
{
    wchar_t t[MAX_PATH];
    GetTempPathW(MAX_PATH, t);
    return std::wstring(t) + name;
}

// [ANSWER] `key` of the control file `control` in the temporary folder.
inline std::wstring Answer(const wchar_t *control, const wchar_t *key, const wchar_t *def)
{
    wchar_t v[MAX_PATH] = {};
    GetPrivateProfileStringW(L"ANSWER", key, def, v, MAX_PATH, Temp(control).c_str());
    return v;
}

} // namespace wizard_double
