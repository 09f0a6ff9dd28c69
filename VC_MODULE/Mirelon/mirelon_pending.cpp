// Temporary bodies until the online service client is built (PENDING.md). This build reaches
// no service: the notice fetch ends with "no notice", and the notice window and the updater
// say that the online service cannot be reached. Nothing is downloaded.
#include "shared/mirelon.h"
#include <cstring>

namespace {

ONLINE_CLIENT_PARAM g_copy;

DWORD WINAPI FetchThread(void *)
{
    int r = GetInformationSync(&g_copy);
    if (g_copy.pfnCompletion) g_copy.pfnCompletion(r);
    memset(&g_copy, 0, sizeof g_copy);
    return DWORD(r);
}

void SayUnavailable(HWND owner, const wchar_t *what)
{
    wchar_t text[256];
    wcscpy(text, what);
    wcscat(text, L"\r\nオンラインサービスに接続できません。");
    MessageBoxW(owner, text, L"Tavrelon", MB_OK | MB_ICONERROR);
}

} // namespace

MIRELON_API int GetInformationAsync(ONLINE_CLIENT_PARAM *param)
{
    if (!param) return ONLINE_NOT_STARTED;
    memcpy(&g_copy, param, sizeof g_copy);
    HANDLE t = CreateThread(nullptr, 0, FetchThread, nullptr, 0, nullptr);
    if (!t) return ONLINE_NOT_STARTED;
    CloseHandle(t);
    return ONLINE_OK;
}

MIRELON_API int GetInformationSync(ONLINE_CLIENT_PARAM *) { return ONLINE_NO_NOTICE; }

MIRELON_API void OpenInformation(ONLINE_CLIENT_PARAM *param)
{
    SayUnavailable(param ? param->hWndOwner : nullptr, L"お知らせを表示できません。");
}

MIRELON_API int OpenInformationNewArrival(ONLINE_CLIENT_PARAM *) { return 0; }

MIRELON_API int GetUpdater(ONLINE_CLIENT_PARAM *param)
{
    SayUnavailable(param ? param->hWndOwner : nullptr, L"アップデータを取得できません。");
    return 1;  // reported in the box above
}
