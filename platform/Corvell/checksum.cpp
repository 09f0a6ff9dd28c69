// Checksums of buffers and files.
#include "platform/Corvell/corvell.h"
#include <array>
#include <vector>

namespace {

// Computes two kinds of checksum: a plain byte sum, and a CRC-32 driven by a table built at
// compile time. The CRC starts from all ones and is inverted at the end; buffers and files share
// CrcUpdate, so equal bytes give equal values.
constexpr std::array<uint32_t, 256> MakeCrcTable()
{
    std::array<uint32_t, 256> t{};
    for (uint32_t i = 0; i < 256; ++i) {
        uint32_t c = i;
        for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        t[i] = c;
    }
    return t;
}
constexpr auto kCrcTable = MakeCrcTable();

// Takes and returns the running value without the final inversion, so a file can be fed in pieces
// of 65536 bytes.
uint32_t CrcUpdate(uint32_t crc, const uint8_t *p, size_t cb)
{
    for (size_t i = 0; i < cb; ++i) crc = kCrcTable[(crc ^ p[i]) & 0xFF] ^ (crc >> 8);
    return crc;
}

} // namespace

CORVELL_API DWORD CalcCheckSum(const void *pData, size_t cb)
{
    if (!pData) return 0;
    const auto *p = static_cast<const uint8_t *>(pData);
    uint32_t sum = 0;
    for (size_t i = 0; i < cb; ++i) sum += p[i];
    return sum;
}

CORVELL_API DWORD CalcCheckSum2(const void *pData, size_t cb)
{
    if (!pData) return 0;
    return ~CrcUpdate(0xFFFFFFFFu, static_cast<const uint8_t *>(pData), cb);
}

CORVELL_API DWORD CalcFileCheckSum(const wchar_t *pszPath)
{
    HANDLE h = CreateFileW(pszPath, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                           FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (h == INVALID_HANDLE_VALUE) return 0;
    std::vector<uint8_t> buf(1 << 16);
    uint32_t crc = 0xFFFFFFFFu;
    DWORD got = 0;
    bool ok = true;
    while ((ok = ReadFile(h, buf.data(), DWORD(buf.size()), &got, nullptr)) && got) crc = CrcUpdate(crc, buf.data(), got);
    CloseHandle(h);
    // An empty file gives 0 too, since inverting the untouched start value yields 0.
    return ok ? ~crc : 0;
}
