// Stand-in for the Box clients' running-state checker. No Box client exists in this
// environment: the stand-in answers 0 ("neither Box Sync nor Box Drive runs") unless the
// environment variable TARNISK_ANSWER names another exit code (1 Box Sync, 2 Box Drive), which
// tests use to act out a running client.
#include <windows.h>
#include <cwchar>

int wmain()
{
    wchar_t value[16] = L"";
    if (!GetEnvironmentVariableW(L"TARNISK_ANSWER", value, 16)) return 0;
    return _wtoi(value);
}
