#include "main/startup/design_files.h"
#include "platform/Corvell/corvell.h"
#include "shared/le_bytes.h"
#include <cstdio>
#include <cstring>

BOOL FindFirstFileIn(const wchar_t *folder, const wchar_t *pattern, wchar_t *out)
{
    wchar_t spec[MAX_PATH];
    _snwprintf(spec, MAX_PATH - 1, L"%ls\\%ls", folder, pattern);
    spec[MAX_PATH - 1] = 0;
    wcscpy(out, spec);
    WIN32_FIND_DATAW fd;
    HANDLE h = FindFirstFileW(spec, &fd);
    if (h == INVALID_HANDLE_VALUE) return FALSE;
    BOOL found = FALSE;
    do {
        if (!(fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
            _snwprintf(out, MAX_PATH - 1, L"%ls\\%ls", folder, fd.cFileName);
            out[MAX_PATH - 1] = 0;
            found = TRUE;
        }
    } while (!found && FindNextFileW(h, &fd));
    FindClose(h);
    return found;
}

BOOL FileExportsAnyOf(const wchar_t *path, const char *const *names, int count)
{
    DWORD len = 0;
    uint8_t *f = static_cast<uint8_t *>(LoadFile(path, &len));
    if (!f) return FALSE;
    BOOL found = FALSE;
    auto in = [&](size_t off, size_t n) { return off <= len && n <= len - off; };
    do {
        if (!in(0, 64) || f[0] != 'M' || f[1] != 'Z') break;
        uint32_t pe = le::U32(f + 60);
        if (!in(pe, 24) || memcmp(f + pe, "PE\0\0", 4) != 0) break;
        uint16_t nSections = le::U16(f + pe + 6), optSize = le::U16(f + pe + 20);
        size_t opt = pe + 24;
        if (!in(opt, optSize) || optSize < 2) break;
        uint16_t magic = le::U16(f + opt);
        size_t dirOff = magic == 0x20b ? opt + 112 : magic == 0x10b ? opt + 96 : 0;
        if (!dirOff || !in(dirOff, 8) || dirOff + 8 > opt + optSize) break;
        uint32_t expRva = le::U32(f + dirOff);
        size_t sect = opt + optSize;
        // The file offset of an address of the image; false when no section holds it.
        auto toOff = [&](uint32_t rva, size_t *out) {
            for (uint16_t i = 0; i < nSections; ++i) {
                size_t s = sect + size_t(i) * 40;
                if (!in(s, 40)) return false;
                uint32_t va = le::U32(f + s + 12), vsize = le::U32(f + s + 8), raw = le::U32(f + s + 20),
                         rsize = le::U32(f + s + 16);
                uint32_t span = vsize > rsize ? vsize : rsize;
                if (rva >= va && rva - va < span) {
                    *out = size_t(raw) + (rva - va);
                    return true;
                }
            }
            return false;
        };
        size_t exp;
        if (!expRva || !toOff(expRva, &exp) || !in(exp, 40)) break;
        uint32_t nNames = le::U32(f + exp + 24), namesRva = le::U32(f + exp + 32);
        size_t table;
        if (!toOff(namesRva, &table) || !in(table, size_t(nNames) * 4)) break;
        for (uint32_t i = 0; i < nNames && !found; ++i) {
            size_t nameOff;
            if (!toOff(le::U32(f + table + 4 * i), &nameOff)) continue;
            for (int k = 0; k < count && !found; ++k) {
                size_t n = strlen(names[k]) + 1;
                if (in(nameOff, n) && memcmp(f + nameOff, names[k], n) == 0) found = TRUE;
            }
        }
    } while (false);
    FreePtr(&f);
    return found;
}
