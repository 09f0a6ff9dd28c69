// Temporary body: the header sum of the album's page configuration, read here until the page
// configuration file's own readers exist.
#include "main/albumprint/page_config_sum.h"
#include "main/storage/abm_paths.h"
#include <windows.h>
#include <vector>

namespace {
constexpr DWORD kHeaderSize = 8224;
}

uint16_t PageConfigHeaderSum(const unsigned char *header)
{
    uint16_t sum = 0;
    for (DWORD i = 0; i < kHeaderSize; ++i) sum = uint16_t(sum + int(int8_t(header[i])) * int(i));
    return sum;
}

uint16_t GetPageConfigSum(const ABM_WND *abm_w)
{
    wchar_t path[MAX_PATH];
    if (!abm_w || !GetAbmPageCfgPath(abm_w, path)) return 0;
    HANDLE f = CreateFileW(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
    if (f == INVALID_HANDLE_VALUE) return 0;
    std::vector<unsigned char> header(kHeaderSize);
    DWORD got = 0;
    const BOOL ok = ReadFile(f, header.data(), kHeaderSize, &got, nullptr);
    CloseHandle(f);
    return ok && got == kHeaderSize ? PageConfigHeaderSum(header.data()) : 0;
}
