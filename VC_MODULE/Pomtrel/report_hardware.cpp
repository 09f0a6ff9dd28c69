// The hardware section: processor, its measured clock, memory and display.
#include "VC_MODULE/Pomtrel/report.h"
#include "platform/ClassLib/cstring.h"
#include <intrin.h>

using ClassLib::CString;

namespace {

constexpr DWORD kRegValueBytes = 512;
constexpr long long kLowestPlausibleMhz = 233;

bool ReadRegText(HKEY key, const wchar_t *value, std::wstring &out)
{
    wchar_t buf[kRegValueBytes / 2 + 1] = {};
    DWORD size = kRegValueBytes, type = 0;
    if (RegQueryValueExW(key, value, nullptr, &type, reinterpret_cast<BYTE *>(buf), &size) != ERROR_SUCCESS) return false;
    if (type != REG_SZ && type != REG_EXPAND_SZ) return false;
    buf[size / 2 < kRegValueBytes / 2 ? size / 2 : kRegValueBytes / 2] = 0;
    out = buf;
    return true;
}

bool IsNtPlatform()
{
    OSVERSIONINFOW vi{sizeof vi};
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    return GetVersionExW(&vi) && vi.dwPlatformId == VER_PLATFORM_WIN32_NT;
#pragma GCC diagnostic pop
}

// Time-stamp ticks over one second of the performance counter, less the cost of one counter read.
long long MeasureClockMhz()
{
    LARGE_INTEGER c1, c2, c3, f;
    QueryPerformanceCounter(&c1);
    QueryPerformanceCounter(&c2);
    unsigned long long t1 = __rdtsc();
    DWORD start = GetTickCount();
    while (GetTickCount() - start < 1000) {
    }
    QueryPerformanceCounter(&c3);
    unsigned long long t2 = __rdtsc();
    QueryPerformanceFrequency(&f);
    double seconds = double((c3.QuadPart - c2.QuadPart) - (c2.QuadPart - c1.QuadPart)) / double(f.QuadPart);
    if (seconds <= 0) return 0;
    return (long long)(double(t2 - t1) / seconds / 1000000.0);
}

double Megabytes(DWORDLONG bytes)
{
    return double(bytes >> 10) / 1024.0;
}

} // namespace

std::wstring BuildHardwareSection()
{
    const bool nt = IsNtPlatform();
    CString out(L"\r\nＣＰＵ情報\r\n");
    SYSTEM_INFO si{};
    GetSystemInfo(&si);
    out.AppendFormat(L"　プロセッサ　　　：　　x86 Family %ld Model %ld Stepping %ld\r\n", long(si.wProcessorLevel),
                     long((si.wProcessorRevision >> 8) & 0xF), long(si.wProcessorRevision & 0xF));
    HKEY key;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"HARDWARE\\DESCRIPTION\\System\\CentralProcessor\\0", 0, KEY_READ, &key) == ERROR_SUCCESS) {
        std::wstring name;
        if (ReadRegText(key, nt ? L"ProcessorNameString" : L"Identifier", name))
            out += (L"　　　　　　　　　　　　" + name + L"\r\n").c_str();
        RegCloseKey(key);
    }
    long long mhz = MeasureClockMhz();
    if (mhz >= kLowestPlausibleMhz)
        out.AppendFormat(L"　ＣＰＵクロック　：　　%I64d MHz\r\n", mhz);
    else
        out.AppendFormat(L"　ＣＰＵクロック　：　　取得できません(%I64d)\r\n", mhz);

    out += L"\r\nメモリー情報\r\n";
    MEMORYSTATUSEX ms{sizeof ms};
    GlobalMemoryStatusEx(&ms);
    out.AppendFormat(L"　メモリ利用率　　：　　%7.2f %%\r\n", double(ms.dwMemoryLoad));
    out.AppendFormat(L"　物理メモリ全容量：　　%7.2f MB\r\n", Megabytes(ms.ullTotalPhys));
    out.AppendFormat(L"　空き物理メモリ　：　　%7.2f MB\r\n", Megabytes(ms.ullAvailPhys));
    out.AppendFormat(L"　仮想メモリ全容量：　　%7.2f MB\r\n", Megabytes(ms.ullTotalPageFile));
    out.AppendFormat(L"　空き仮想メモリ　：　　%7.2f MB\r\n", Megabytes(ms.ullAvailPageFile));

    out += L"\r\nディスプレイ情報\r\n";
    HDC dc = GetDC(nullptr);
    int bits = GetDeviceCaps(dc, BITSPIXEL);
    ReleaseDC(nullptr, dc);
    out.AppendFormat(L"　画面解像度　　　：　　%d x %d ピクセル\r\n", GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
    out.AppendFormat(L"　表示可能色深度　：　　%d ビット\r\n", bits);

    const wchar_t *base = nt ? L"SYSTEM\\CurrentControlSet\\Control\\Class\\{4D36E968-E325-11CE-BFC1-08002BE10318}"
                             : L"SYSTEM\\CurrentControlSet\\Services\\Class\\DISPLAY";
    for (int n = 0; n <= 4; ++n) {
        CString path = CString::Formatted(L"%s\\%.4d", base, n);
        if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, path, 0, KEY_READ, &key) != ERROR_SUCCESS) continue;
        std::wstring desc, version;
        if (ReadRegText(key, L"DriverDesc", desc)) {
            CString line = CString::Formatted(L"　アダプタ名(%2.2d)　：　　%s", n + 1, desc.c_str());
            if (ReadRegText(key, L"DriverVersion", version))
                out.AppendFormat(L"%s(%s)\r\n", line.c_str(), version.c_str());
            else
                out.AppendFormat(L"%s\r\n", line.c_str());
        }
        RegCloseKey(key);
    }
    return out.str();
}
