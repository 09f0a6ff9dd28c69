// KMGetZedirPhotoNum: a text listing of an album's frames grouped by their classification,
// one line of five levels and a count per group, in album order.
#include "construction/photodb/pdb_internal.h"
#include "shared/caldrix/photodb.h"
#include <cwchar>
#include <string>

namespace {

// Each level of a line is kept to 129 units (a 130-unit buffer); a cut never splits a
// surrogate pair.
constexpr size_t ZPN_LEVEL_UNITS = 130;
constexpr size_t ZPN_LEVELS = 5;
using ZPN_LEVELS_T = wchar_t[ZPN_LEVELS][ZPN_LEVEL_UNITS];

void CopyLevel(const wchar_t *src, wchar_t *dst)
{
    size_t n = wcslen(src);
    if (n > ZPN_LEVEL_UNITS - 1) {
        n = ZPN_LEVEL_UNITS - 1;
        if (src[n - 1] >= 0xD800 && src[n - 1] <= 0xDBFF) --n;
    }
    wmemcpy(dst, src, n);
    dst[n] = 0;
}

// The album's default classification from "kphotoInf.ini" [ALBUMXML], empty when absent.
void ReadAlbumDefaults(const wchar_t *pszAlbumDir, ZPN_LEVELS_T &levels)
{
    std::wstring ini = JoinPdbPath(pszAlbumDir, L"kphotoInf.ini");
    for (size_t i = 0; i < ZPN_LEVELS; ++i)
        GetPrivateProfileStringW(L"ALBUMXML", std::to_wstring(i).c_str(), L"", levels[i], 129, ini.c_str());
}

// The five levels of an information file; false when none was read.
bool ReadInfoLevels(const std::wstring &inf, ZPN_LEVELS_T &levels)
{
    wchar_t read[ZPN_LEVELS][256] = {};
    if (!SikiriInfGet(inf.c_str(), read[0], read[1], read[2], read[3], read[4])) return false;
    for (size_t i = 0; i < ZPN_LEVELS; ++i) CopyLevel(read[i], levels[i]);
    return true;
}

// One line in the system code page, line feed stored as CR LF (the text-mode form).
bool WriteCountLine(HANDLE h, const ZPN_LEVELS_T &levels, int count)
{
    std::wstring line;
    for (size_t i = 0; i < ZPN_LEVELS; ++i) line += std::wstring(levels[i]) + L"\t";
    line += std::to_wstring(count) + L"\r\n";
    int n = WideCharToMultiByte(CP_ACP, 0, line.data(), int(line.size()), nullptr, 0, nullptr, nullptr);
    if (n <= 0) return false;
    std::string bytes(size_t(n), '\0');
    WideCharToMultiByte(CP_ACP, 0, line.data(), int(line.size()), bytes.data(), n, nullptr, nullptr);
    DWORD written = 0;
    return WriteFile(h, bytes.data(), DWORD(bytes.size()), &written, nullptr) && written == bytes.size();
}

} // namespace

CALDRIX_API void KMGetZedirPhotoNum(const wchar_t *pszAlbumDir, const wchar_t *pszListPath)
{
    if (!pszAlbumDir || !pszListPath) return;
    HANDLE h = CreateFileW(pszListPath, GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return;
    // Frames without an information file since the last frame that had one.
    int count = 0;
    bool firstNamed = true;
    WalkAlbumFrames(pszAlbumDir, nullptr, nullptr, [&](const ALBUM_FRAME_VIEW &fr) {
        if (!fr.stored[0]) return true;
        std::wstring inf;
        if (fr.FindInfoFile(inf)) {
            ZPN_LEVELS_T levels = {};
            if (ReadInfoLevels(inf, levels)) WriteCountLine(h, levels, count);
            count = 0;
        } else {
            ++count;
            if (firstNamed) {
                ZPN_LEVELS_T levels = {};
                ReadAlbumDefaults(pszAlbumDir, levels);
                WriteCountLine(h, levels, count);
            }
        }
        firstNamed = false;
        return true;
    });
    CloseHandle(h);
}
