// Recognising album transfer files by their header.
#include "platform/Corvell/album_files.h"

#include <cstring>

namespace {

constexpr DWORD kHeaderSize = 10248, kPasswordSize = 1024;

// The first bytes of the file, as many as it has up to cb; -1 when it cannot be read.
long ReadHead(const wchar_t *path, void *buf, DWORD cb)
{
    if (!path || !path[0]) return -1;
    HANDLE h = CreateFileW(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return -1;
    DWORD got = 0, total = 0;
    auto *p = static_cast<BYTE *>(buf);
    while (total < cb && ReadFile(h, p + total, cb - total, &got, nullptr) && got) total += got;
    CloseHandle(h);
    return long(total);
}

// The layout code of each version's magic; the locked form has "EXlka" for "EXalb". The first
// versions counted themselves, the generations after them were named, two came by year.
struct MagicRow {
    char tail[3];
    int code;
};
constexpr MagicRow kMagics[] = {
    {"01", 1}, {"02", 2}, {"03", 3}, {"04", 4}, {"05", 5}, {"06", 6}, {"07", 7}, {"08", 8}, {"09", 9}, {"10", 10},
    {"G2", 100}, {"G3", 101}, {"G4", 102}, {"G5", 103}, {"G7", 104}, {"G9", 106}, {"Y5", 2005}, {"Y6", 2006},
};

int CodeOfMagic(const char *m)
{
    if (memcmp(m, "EXalb", 5) && memcmp(m, "EXlka", 5)) return 0;
    for (const MagicRow &r : kMagics)
        if (!memcmp(m + 5, r.tail, 3)) return r.code;
    return 0;
}

int KindOfMagic(const char *m)
{
    const int code = CodeOfMagic(m);
    return code == ALBUM_FILE_LAYOUT_CURRENT ? 1 : code ? 0 : -1;
}

} // namespace

namespace cvpic {
// IsAlbumFile's answer from the file's first bytes.
int AlbumKindOfBytes(const BYTE *p, size_t n) { return n < 8 ? -1 : KindOfMagic(reinterpret_cast<const char *>(p)); }
} // namespace cvpic

CORVELL_API int GetAlbumFileLayout(const void *pMagic8) { return pMagic8 ? CodeOfMagic(static_cast<const char *>(pMagic8)) : 0; }

CORVELL_API int IsAlbumFile(const wchar_t *pszPath)
{
    char magic[8];
    if (ReadHead(pszPath, magic, 8) != 8) return -1;
    return KindOfMagic(magic);
}

CORVELL_API BOOL GetAlbumFileHeader(const wchar_t *pszPath, void *pHeader, wchar_t *pszName)
{
    if (pszName) pszName[0] = 0;
    if (!pHeader) return FALSE;
    auto *h = static_cast<BYTE *>(pHeader);
    memset(h, 0, ALBUM_FILE_HEADER_SIZE);
    long got = ReadHead(pszPath, h, kHeaderSize + kPasswordSize);
    if (got < long(kHeaderSize) || KindOfMagic(reinterpret_cast<const char *>(h)) != 1) return FALSE;
    const bool locked = !memcmp(h, "EXlkaG9", 8);
    if (locked && got < long(kHeaderSize + kPasswordSize)) return FALSE;
    if (!locked) memset(h + kHeaderSize, 0, kPasswordSize);
    if (pszName) {
        // 128 UTF-16 characters at byte 12, little-endian.
        for (int i = 0; i < 128; ++i) pszName[i] = wchar_t(h[12 + 2 * i] | (h[13 + 2 * i] << 8));
        pszName[128] = 0;
    }
    return TRUE;
}
